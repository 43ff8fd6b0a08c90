#pragma once

// The branches of an insurance kind with their contract rows ("تعريف شعب بيمه و شماره هاي رديف پيمان"):
// name, branch code, city, telephone, address and the insurer's company account, and the list of contract
// rows, stored with the branch in one transaction. The server keeps a branch unique by kind, name and
// city, its city and account the company's, the contract rows text, and a branch named by decrees or
// lists from deletion; a deleted branch takes its contract rows with it (dbo.Trg_Fee_ArmInsurance_Rules).
//
// The contract rows stand in a list beside the branch ("+" adds, "-" deletes while editing): empty rows left
// out, a number twice refused.

#include "insurance/Unit_Fee_DefineArm.h"

class DataSet;
class QTableWidget;

// Branches of an insurance kind: new, edit, delete.
static constexpr int RightInsuranceArmNew = 630;
static constexpr int RightInsuranceArmEdit = 631;
static constexpr int RightInsuranceArmDelete = 632;

class TForm_Fee_DefineArmInsurance : public TFee_DefineArmForm
{
    Q_OBJECT

public:
    explicit TForm_Fee_DefineArmInsurance(QWidget *parent = nullptr);

    void pSetInsurance(int code);

    DataSet *ADO_DefineArmInsurance;
    QLabel *Label_NameInsurance;
    QTableWidget *Grid_PromiseNO;
    QAction *AclAddRow;
    QAction *AclDeleteRow;
    int vCodeInsurance = 0;

    // The contract rows of the list, trimmed, empty ones left out.
    QStringList fPromiseRows() const;
    // True when a number is entered twice.
    bool RepeatValue() const;

protected:
    void AclFetchExecute() override;
    void AclClearExecute() override;
    bool fErrorInsert() override;
    void pSave() override;
    void pDone(Verb verb) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void pSetPromiseRows(const QStringList &rows);
};
