#pragma once

// The budget ledger's reads and writes for its voucher window, its kinds window and the voucher workbook's
// export and import: the only code of these windows that touches the database. Every write is one server
// function that asks the action's right and holds the ledger's rules for every writer (dbo.SP_Bud_...);
// users' roles only read the headers and lines (Pol_Bud_Documents) and write their own scratch rows
// (Tbl_Bud_TempExportation). Each function throws SqlError.

#include "coding/Unit_Bud_CodingData.h"
#include "data/Unit_Sql.h"
#include "vouchers/Unit_Acc_DocumentLines.h"
#include "vouchers/Unit_DM_AccountancyData.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

class DataSet;

// The voucher's budget kind («نوع اطلاعات»), BudgetKind of the header and of every line.
enum class BudgetKind
{
    Approved = 0,  // مصوب
    Amendment = 1, // اصلاحی
};

// DocumentStateNo of Tbl_Bud_HeadDocumentAccounting.
enum class BudDocumentState
{
    Note = 1,      // ياداشت
    Temporary = 2, // موقت
    Reviewed = 3,  // بررسي شده
    Permanent = 4, // دائمي
};

// BuildID of Tbl_Bud_HeadDocumentAccounting: where a voucher was made. Only the budget's own and the
// auxiliary systems' are edited and deleted in the voucher window (dbo.Fun_Bud_ChangeableDocument); one
// issued from forecasts is taken back whole by the forecast vouchers' window.
enum class BudBuild
{
    Budget = 2,
    Forecast = 3,
    Auxiliary = 9, // سیستم های جانبی
};

// The rights of the budget ledger's vouchers (the window's New, Edit and Delete; the kinds window's own).
static constexpr int RightBudDocumentNew = 7099;
static constexpr int RightBudDocumentEdit = 7114;
static constexpr int RightBudDocumentDelete = 7115;

// The branches the session's user may view.
KeyNames fBudViewedArms();
// The company's budget voucher kinds.
KeyNames fBudDocumentSpecies();
// The standard periods of the session's fiscal year.
KeyNames fBudStandardPeriods();

// The kinds window's list as the voucher-form mode shows it: "0" all but 200, "1" only 200, "2" all.
void pOpenBudSpeciesList(DataSet &list, const QString &voucherFormMode);

// The chart the lines' codes are looked up in; its detail accounts have no Latin name or group.
VoucherChart fBudgetChart();

// Whether an active budget Moein asks for a currency ("{8}") or for tracking data: the lines grid shows
// those columns only then.
bool fBudActiveValuta();
bool fBudActiveDetection();

// Whether the fiscal year has a numbering range for budget vouchers (numbering kind 100 «سند بودجه»);
// without one no new voucher can be saved.
bool fBudNumberingRange();

// The fiscal year's voucher headers the user sees, under the list's advanced filter (line conditions
// through listLines).
void pOpenBudDocumentHeads(DataSet &heads, const ColumnFilter &filter, const QString &listLines);

// The voucher a save made.
struct BudSavedVoucher
{
    int recNo = 0;
    QString number;
};
// The session's scratch lines (a voucher's, fetched before) saved as a new note dated date, of the kind,
// branch, standard period and budget kind given (dbo.SP_Bud_SaveDocument, in the caller's transaction).
// Empty when the server returned no row.
BudSavedVoucher fBudSaveScratchAsNote(const QString &date, int species, int arm, const QVariant &period,
                                      BudgetKind kind);

// The workbook export's choice: a date range and, when not 0, a kind, branch (the header's) and period.
struct BudExportChoice
{
    QString start, end;
    int species = 0;
    int arm = 0;
    int period = 0;
};
// The lines of the chosen vouchers in the 28 fields of the export, a voucher without lines once with its
// line's columns empty.
void pOpenBudExportLines(DataSet &lines, const BudExportChoice &choice);

// The workbook's rows (maps "Line" and "A" to "O") checked by the server for the period, one status row per
// workbook row: Line, DocumentNo, Status (0 correct), DateStatus (1 valid), StatusText, DateText.
void pOpenBudImportCheck(DataSet &statuses, int period, const QVariantList &rows);
// The rows issued as one temporary voucher per voucher number, in one unit of work; the reference numbers.
QStringList fBudImportDocuments(int period, const QVariantList &rows);
