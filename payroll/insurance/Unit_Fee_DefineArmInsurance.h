#pragma once

// The branches of an insurance kind with their contract rows ("تعريف شعب بيمه و شماره هاي رديف پيمان"):
// name, branch code, city, telephone, address and the insurer's company account, and the list of contract
// rows, stored with the branch in one transaction. The server keeps a branch unique by kind, name and
// city, its city and account the company's, the contract rows text, and a branch named by decrees or
// lists from deletion; a deleted branch takes its contract rows with it (dbo.Trg_Fee_ArmInsurance_Rules).

#include "forms/FormBase.h"

class DataSet;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QTableWidget;
class TMyDBGrid;
class TMyEdit;

class TForm_Fee_DefineArmInsurance : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Fee_DefineArmInsurance(QWidget *parent = nullptr);
    ~TForm_Fee_DefineArmInsurance() override;

    void pSetInsurance(int code);

    DataSet *ADO_DefineArmInsurance;
    TMyDBGrid *MyDBGrid_ListArm;
    QLabel *Label_NameInsurance;
    TMyEdit *MyEdit_NameArm;
    TMyEdit *MyEdit_NoArm;
    QComboBox *ComboBox_City;
    QLabel *Label_PreNumber;
    TMyEdit *MyEdit_TeleArm;
    QPlainTextEdit *Memo_AddressArm;
    QComboBox *ComboBox_Company;
    QTableWidget *Grid_PromiseNO;
    QAction *AclAddRow;
    QAction *AclDeleteRow;
    int vCodeInsurance = 0;
    int vCodeArm = 0;

    // The contract rows of the list, trimmed, empty ones left out.
    QStringList fPromiseRows() const;
    // True when a number is entered twice.
    bool RepeatValue() const;

protected:
    void AclFetchExecute() override;
    void AclClearExecute() override;
    bool fErrorInsert() override;
    void pSave() override;
    void pDelete() override;
    QVariantList fSavedKey() const override;
    void pDone(Verb verb) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void pSetPromiseRows(const QStringList &rows);
};
