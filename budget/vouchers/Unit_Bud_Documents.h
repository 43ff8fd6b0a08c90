#pragma once

// Budget vouchers issued from forecast days. TForm_Bud_Documents lists, for one standard period,
// responsibility centre, forecast kind, budget kind and branch, the forecast rows of each day not yet
// issued, or issued, as a budget voucher (dbo.SP_Bud_ListDocuments); it opens the issue on the chosen days
// and takes an issued voucher back whole (the voucher's delete, which clears every mark it set).
// TForm_Bud_SendToBudget shows the lines the chosen days would be issued as, grouped under its options and
// with their faults (dbo.SP_Bud_ForecastDocumentLines), and issues them as one voucher
// (dbo.SP_Bud_IssueForecastDocument) in one transaction. The branch is asked only when the company budgets
// by branch; the take-back («حذف») follows the delete question. The issue window shows the fault of the
// current line in red, regroups on «به روز رساني», proposes the last chosen day as the date and is spent once
// it issued.

#include "data/DataSet.h"
#include "forms/FormBase.h"
#include "vouchers/Unit_Bud_DocumentsData.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class TMyDBGrid;
class TMyEdit;

class TForm_Bud_Documents : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Bud_Documents(QWidget *parent = nullptr);

    void pSetPeriod(int period, const QString &name);
    void pSetCentre(int centre, const QString &code, const QString &name);
    // Lists the rows of the choice (nothing until period and centre are chosen).
    void pRefresh();
    // The choice with the days selected in the day list (the current day when fewer than two are).
    BudForecastChoice fChoice() const;
    // Opens the issue on the chosen days; refreshes when it issued.
    void AclSendExecute();
    // Takes back the voucher of the current row, after the question; false (told) when refused.
    bool AclTakeBackExecute();

    QComboBox *Combo_Kind;
    QComboBox *Combo_BudgetKind;
    QRadioButton *Radio_NotIssued;
    QRadioButton *Radio_Issued;
    QLabel *Label_Period;
    QLabel *Label_Centre;
    QLabel *Label_Arm;
    QAction *AclSend;
    QAction *AclTakeBack;
    TMyDBGrid *MyDBGrid_Days;
    TMyDBGrid *MyDBGrid_Rows;
    DataSet ADO_Days;
    DataSet ADO_Rows;

private:
    ForecastRows fRows() const;
    void pShowRows();
    void pShowColumns();
    BudForecastChoice vChoice;
    bool vArmBudget = false;
};

class TForm_Bud_SendToBudget : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Bud_SendToBudget(const BudForecastChoice &choice, QWidget *parent = nullptr);

    // Builds the lines under the options.
    void pBuild();
    // Checks the date and the lines and issues them; false (told) when refused.
    bool pIssue();
    bool fSendDocument() const { return vIssued; }

    QRadioButton *Radio_AllItems;
    QRadioButton *Radio_PerItem;
    QCheckBox *Check_Increasing;
    QCheckBox *Check_Decreasing;
    TMyEdit *MyEdit_Date;
    QLineEdit *Edit_Des;
    QLabel *Label_Error;
    QAction *AclIssue;
    QAction *AclRefresh;
    TMyDBGrid *MyDBGrid_Lines;
    DataSet ADO_Lines;

private:
    BudForecastGrouping fGrouping() const;
    BudForecastChoice vChoice;
    bool vIssued = false;
};
