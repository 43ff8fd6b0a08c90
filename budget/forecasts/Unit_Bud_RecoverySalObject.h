#pragma once

// The instalment schedule of one sales day, purchase day, resource row (principal and interest, each with its
// repayment account) or use row (its instalment part): the period's calendar days after the forecast day
// (holidays included) in the session's temporary table TempRecoveryInstallMents, equal instalments placed
// from a first due day every 1, 30, 90 or 180 days (dbo.Fun_Bud_InstalmentPlan: the last the amount less the
// earlier ones) or amounts typed against days, the remaining amount shown in red (over), blue (left) or green
// (none); saved as the day's schedule (dbo.SP_Bud_SaveRecoveryInstallMents, keyed by the period's own
// calendar through dbo.Fun_Bud_InstalmentDay). Instalments booked into a budget voucher are shown and kept.

#include "data/DataSet.h"
#include "forecasts/Unit_Bud_RecoverySalObjectData.h"
#include "forms/FormBase.h"

// Saving a schedule and deleting it: the forecasts' new and delete rights, held by the tables too.
static constexpr int RightNewInstalments = 402;
static constexpr int RightDeleteInstalments = 404;

class QComboBox;
class QFormLayout;
class QLabel;
class QPushButton;
class TMyDBGrid;
class TMyEdit;

class TForm_Bud_RecoverySalObject : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Bud_RecoverySalObject(QWidget *parent = nullptr);
    ~TForm_Bud_RecoverySalObject() override;

    // The forecast row recNo of the kind, and for a day's schedule its day on calendarDay; false (told) when
    // it is not found.
    bool SetupForm(int period, int recNo, int calendarDay, BudInstalmentKind kind);
    // "محاسبه": false (told) when a check refused.
    bool fCalculate();
    // The amount left to schedule: the day's deferred part (a resource's interest when asked) less every
    // instalment shown.
    QString fRemaining(bool interest = false) const;
    // The repayment account of a resource's principal (1) or interest (2).
    void pSetMoein(int which, int moein, const QString &name);

    QLabel *Label_Alarm;
    DataSet *ADO_Days;
    TMyDBGrid *MyDBGrid_Days;
    QComboBox *ComboBox_Step, *ComboBox_FirstDue;
    TMyEdit *MyEdit_Count;
    QLabel *Label_Share, *MyEdit_Value1, *MyEdit_Value2;
    QPushButton *Button_Moein1, *Button_Moein2;
    QPushButton *Button_Calculate;

protected:
    bool fErrorInsert() override;
    void pSave() override;
    void pDelete() override;
    void pReadList() override;
    void AclEditExecute() override;
    void AclUndoExecute() override;

private:
    void pRebuild();
    void pShowRemaining();

    int vPeriod = 0;
    int vRecNo = 0;
    int vDRecNo = 0;
    BudInstalmentKind vKind = BudInstalmentKind::SaleDay;
    QString vDate;
    QString vTotal;
    QString vInterest;
    int vMoein1 = 0;
    int vMoein2 = 0;
    // The period's schedules' version, read with the days.
    QVariant vVersion;
    QFormLayout *vAccountRows = nullptr;
};
