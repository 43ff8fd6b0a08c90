#pragma once

// The automatic allocation of cost factors: a giving cost centre's wage and overhead costs of a standard
// period go to the activities booked on it, by each activity's driver value (its forecast time at the
// station, which the user may change), issued as one voucher of code 115 by Acc.SP_SaveDocumentPortion
// (right 7179) and taken back with the allocation (7180). The activities and the accounts of each
// cost-factor type are the user's own working rows of this window, so a warehouse document or another
// allocation window open beside it keeps its own.
// Opened from the costing menu and the accounting menu's 575. The branch is one of the user's
// (Tbl_Main_ArmUsers; «شعبه نباید خالی باشد» where the company has branch users and none is chosen); every
// allocation voucher's server function refuses a branch the company lacks or the user may not post on
// (dbo.Fun_Cos_RequireVoucherArm), and so does the ledger's posting under code 115 for every caller. A double
// click changes an activity's driver value.

#include "data/DataSet.h"
#include "forms/FormBase.h"

class QButtonGroup;
class QLabel;
class QComboBox;
class QTabWidget;
class TMyDBGrid;
class TMyEdit;

class TForm_Acc_CostSharing : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Acc_CostSharing(QWidget *parent = nullptr);
    ~TForm_Acc_CostSharing() override;

    // What the pickers set.
    void pSetPeriod(int recNo, const QString &name, const QString &start, const QString &end);
    void pSetCostCenter(const QString &code, const QString &name);
    void pSetPortion(int recNo, const QString &name, int type);
    void pSetAccountKind(int kind);
    // A mapping row's giving (false) or receiving (true) account.
    void pSetMoein(bool receiving, int recNo, const QString &code, const QString &name);
    void pTickProject(bool selected, bool all);
    void pSetProjectValue(double value);

    QLabel *Label_Period;
    TMyEdit *MyEdit_CodeCostCenter;
    QLabel *Label_NameCostCenter;
    QLabel *Label_Portion;
    QButtonGroup *RadioGroup_TypeAccount;
    TMyEdit *MyEdit_StartDate;
    TMyEdit *MyEdit_EndDate;
    TMyEdit *MyEdit_Des;
    QComboBox *DBLookup_Arm;
    QTabWidget *PageControl;
    TMyDBGrid *MyDBGrid_ListProject;
    TMyDBGrid *MyDBGrid_ListMoein;
    TMyDBGrid *MyDBGrid_Lines;
    TMyDBGrid *MyDBGrid_CostPortion;

    DataSet ADO_CostPortion;
    DataSet ADO_ListProject;
    DataSet ADO_ListMoein;
    DataSet ADO_Lines;

protected:
    void AclFetchExecute() override;
    void AclClearExecute() override;
    bool fErrorInsert() override;
    void pSave() override;
    void pDelete() override;
    void pDone(Verb verb) override;
    QVariantList fSavedKey() const override;

private:
    void pRefresh();
    void pReopen();

    int vRNPeriod = 0;
    int vPortion = 0;
    int vTypePortion = 0;
    int vSavedRecNo = 0;
    int vAdvertNo = 0;
    int vState = 0;
};
