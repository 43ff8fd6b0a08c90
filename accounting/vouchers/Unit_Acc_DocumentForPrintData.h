#pragma once

// The data layer of the voucher print (TForm_Acc_DocumentForPrint): the print rows' query over the chosen
// levels, the lines' joins, the templates, the company's print colours and a summary voucher's range. Every
// call throws SqlError unless it says otherwise.

#include "data/DataSet.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QVariantList>
#include <array>

// The print levels, in their fixed order.
enum class VoucherPrintLevel
{
    Total,
    Moein,
    Formal,
    CostCenter,
    Project
};
constexpr int VoucherPrintLevelCount = 5;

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
// The summary voucher's dates and numbers of its range (StartDate, EndDate, StartNo, EndNo); empty when none.
QVariantList fAccSummaryVoucherRange(const QString &fiscalYear, int summaryNo);
