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

#include <QColor>
#include <array>

class QCheckBox;
class QGroupBox;
class QRadioButton;
class QToolButton;

// The print levels, in their fixed order.
enum class VoucherPrintLevel
{
    Total,
    Moein,
    Formal,
    CostCenter,
    Project
};

struct VoucherPrintOptions
{
    // The priority position (1..5) of each level in VoucherPrintLevel order; 0 leaves the level out.
    std::array<int, 5> position{1, 2, 3, 4, 5};
    enum class Order
    {
        Row,      // the voucher's line order
        Account,  // debit rows first, then the levels' codes, then the debit
        Debtor,   // debit ascending, then the codes
        Creditor, // credit ascending, then the codes
    } order = Order::Row;
    bool printState = true;
    bool printAdvertNo = true;
    bool printDaysNo = true;
    bool printSpecies = true;
    bool tracking = false; // the lines' tracking date and number
    bool latin = false;    // the accounts' Latin names
    bool debtorLeft = false;
    bool creditorLeft = false;
    bool detailLeft = false;
    // Set for a summary voucher: its vouchers print together under its number and date, their lines added
    // up across them, without their own header items.
    int summaryNo = 0;
    QString summaryDate;
    // The group ledger's vouchers of the session company's group, their lines in the head company's
    // standard chart (dbo.Fun_Arm_PrintLines), printed by the Rep_Arm_ExportationDocument_ templates.
    bool group = false;
    // The budget ledger's vouchers of the session company, on the budget chart, printed by the
    // Rep_Bud_ExportationDocument_ templates.
    bool budget = false;
};

// The outer joins that name a voucher line d: its Moein m, the Moein's Kol t and the Kol's group g, its
// detail account f (the first of its detail references), cost centre c, project p, currency v, and the
// groups of its detail account gf, cost centre gc and project gp.
QString fVoucherLineJoins();
// The same joins on the budget chart (a budget voucher line d).
QString fBudgetLineJoins();

// The chosen levels by rank (dense: rank 1 first); false when two levels share a position.
bool fVoucherPrintRanks(const VoucherPrintOptions &options, QList<VoucherPrintLevel> *ranks);

// Opens the print rows of the session company's vouchers of that fiscal year and those reference numbers,
// ordered by voucher number and the chosen order; lines without a Moein, Kol or group are printed too.
// Columns besides the voucher's header items: Code1..Code5 and Name1..Name5 by rank (joined in Codes and
// Names), GroupName3..5 (groups of the detail account, cost centre and project), Debtor1/Creditor1 (a row's
// amount; on the first row of a run of one Kol and side the run's total), KolDebtor/KolCreditor (the run's
// total on its first row only), Detail6 (the row's amount), Detail2 (the rank-2 subtotal on the first row of
// its sub-run), VoucherDebtor and VoucherCreditor (the voucher's totals) and Harf (the voucher's debit total
// in words), and the company's print colours (Tbl_ColorDocument, kind 1, a summary's 3) of the rank-1 level
// (KolColor), of the row's deepest level (LevelColor) and of the lines (LineColor). Amounts are numeric
// without trailing zeros; the totals that only some rows carry are their exact text, empty elsewhere. Throws
// SqlError; false (nothing opened) on duplicate priorities.
bool fOpenVoucherPrintRows(DataSet &rows, const QString &fiscalYear, const QList<int> &advertNos,
                           const VoucherPrintOptions &options);

// The template for the options: tracking data, orientation and the report language; the group ledger's
// vouchers print by templates of their own.
QString fVoucherPrintTemplate(bool tracking, bool landscape, bool latin, bool group = false,
                              bool budget = false);

// The company's print colours of a kind (Acc.Tbl_ColorDocument: 1 vouchers, 3 summary vouchers, 2 and 4
// the analytical report's levels 1 to 6 and 7 to 10): colour n (invalid for the default), one stored, the
// first count cleared; false when the server refused (told already).
QColor fPrintColour(int kind, int n);
bool fStorePrintColour(int kind, int n, const QColor &color);
bool fClearPrintColours(int kind, int count);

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
