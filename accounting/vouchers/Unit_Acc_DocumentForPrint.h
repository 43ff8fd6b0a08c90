#pragma once

// Printing vouchers: the user picks the account levels and their priority, the order of the lines, the
// header items and the layout; the print rows are read by one query (lines grouped by the chosen levels,
// the run totals of each Kol and side by window functions, the amounts exact) and handed to one of the
// eight voucher templates. A voucher is found by its fiscal year and reference number (AdvertNo): the
// caller names the year of the vouchers it shows, so another year's voucher prints itself.
//
// Registered as the hook "TForm_Acc_DocumentForPrint.pManagerForm" {fiscal year, list of AdvertNo}. A summary
// voucher prints through the same window (pManagerSummary) with its own template.

#include "data/DataSet.h"
#include "forms/FormBase.h"
#include "vouchers/Unit_Acc_DocumentForPrintData.h"

#include <QColor>
#include <array>

class QCheckBox;
class QGroupBox;
class QRadioButton;
class QToolButton;

class TForm_Acc_DocumentForPrint : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Acc_DocumentForPrint(QWidget *parent = nullptr);
    ~TForm_Acc_DocumentForPrint() override;

    // The vouchers to print: their fiscal year and reference numbers.
    void pManagerForm(const QString &fiscalYear, const QList<int> &advertNos);
    // The same for the group ledger's vouchers of the session company's group.
    void pManagerGroup(const QString &fiscalYear, const QList<int> &advertNos);
    // The same for the budget ledger's vouchers of the session company.
    void pManagerBudget(const QString &fiscalYear, const QList<int> &advertNos);
    // The summary voucher of that number and date over those vouchers: the levels (the Kol alone at first),
    // the order and the alignment are offered, and its own template prints. With group, a summary of the
    // group ledger (its vouchers' lines in the head company's chart).
    void pManagerSummary(const QString &fiscalYear, const QList<int> &advertNos, int summaryNo,
                         const QString &summaryDate, bool group = false);
    // The options as the form shows them.
    VoucherPrintOptions fOptions() const;

    std::array<QCheckBox *, 5> CheckBox_Level; // Kol, Moein, detail, cost centre, project
    std::array<std::array<QRadioButton *, 5>, 5> RadioButton_Priority; // [level][position - 1]
    QCheckBox *CheckBox_Brief;
    // The company's print colours of this kind of print: the five levels and the voucher lines.
    std::array<QToolButton *, 6> Shape_Color;
    QToolButton *Label_Color; // back to the default colours
    // Chooses the colour of box n (1 to 6) and keeps it for the company.
    void pColorClicked(int n);
    void pDefaultColors();
    // The stored colour of box n, invalid for the default.
    QColor fColor(int n) const;
    QRadioButton *RadioButton_Row;
    QRadioButton *RadioButton_Account;
    QRadioButton *RadioButton_Debtor;
    QRadioButton *RadioButton_Creditor;
    QRadioButton *RadioButton_Portrait;
    QRadioButton *RadioButton_Landscape;
    QCheckBox *CheckBox_DebtorLeft;
    QCheckBox *CheckBox_CreditorLeft;
    QCheckBox *CheckBox_DetailLeft;
    QCheckBox *CheckBox_State;
    QCheckBox *CheckBox_AdvertNo;
    QCheckBox *CheckBox_DaysNo;
    QCheckBox *CheckBox_Species;
    QCheckBox *CheckBox_Detection;
    QCheckBox *CheckBox_Latin;
    QAction *AclPrintPreview;
    QAction *AclPrintSetup;

    DataSet ADO_Print;

    // Print (1), preview (2) or design (3) the vouchers.
    void pConfPrint(int mode);

    // The template's values of a summary voucher's print (code 423): its number, date and range.
    QVariantMap fSummaryHeader() const;

protected:
    void AclPrintingExecute() override;

private:
    void pLevelClicked(int level);
    void pBriefClicked();
    void pReadOptions();
    void pWriteOptions() const;
    int fColorKind() const { return vSummaryNo > 0 ? 3 : 1; }
    void pPaintColors();

    QString vFiscalYear;
    QList<int> vListAdvert;
    int vSummaryNo = 0;
    bool vGroup = false;
    bool vBudget = false;
    QString vSummaryDate;
    QGroupBox *vLayoutBox;
};

// The print window on those vouchers of that fiscal year, modal.
void pShowVoucherPrint(const QString &fiscalYear, const QList<int> &advertNos, QWidget *parent = nullptr);
// The print window on the summary voucher of that number and date over those vouchers, modal.
void pShowSummaryPrint(const QString &fiscalYear, const QList<int> &advertNos, int summaryNo,
                       const QString &summaryDate, QWidget *parent = nullptr, bool group = false);
