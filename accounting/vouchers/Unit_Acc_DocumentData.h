#pragma once

// The data layer of the accounting voucher window (TForm_Acc_Document), its header and list side: the
// company's levels in use, the list's vouchers and advanced filter, the branches a user may see or change,
// the reasons the server gives for refusing a voucher's change, and the header's own calls (a closing
// voucher's delete, the check mark, the attachments' count, every note made temporary). The lines go by the
// shared line entry (Unit_Acc_DocumentLines) and Unit_Acc_DocumentRowsData, the exports by
// Unit_Acc_DocumentExportData. Every call throws SqlError unless it says otherwise; those that do not give
// fSqlValue's failure value.

#include "data/Unit_Sql.h"
#include "vouchers/Unit_DM_AccountancyData.h"

#include <QList>
#include <QString>
#include <QVariantList>

// An item of the voucher list's advanced filter: the column, its caption, whether it is a column of the
// lines, how it compares, and whether only the ledgers that name it offer it.
struct VoucherFilterItem
{
    enum class Match
    {
        Equal,
        Contains,
        Arm
    };
    const char *column;
    const char *caption;
    bool line;
    Match match;
    bool extra = false;
};
// The filter's items in the dialog's order.
const QList<VoucherFilterItem> &fVoucherFilterItems();
// The filter's conditions (" AND ...", values bound) on the voucher header h and, together on one of its
// lines of lineTable, d. Throws SqlError for a column that is no item.
QString fVoucherFilterSql(const ColumnFilter &filter, const QString &lineTable, QVariantList &values);

// Whether the company has branches; whether an active Moein of it requires a currency; whether an active
// Moein of it has follow-up numbers; whether it is a branch of a transfer set-up. They do not throw.
bool fActiveArm();
bool fActiveValuta();
bool fActiveDetection();
bool fAccTransferBranch();
// The branches the user may see.
IdNames fAccViewableArms();
// The list's vouchers of the fiscal year ("SELECT h.* ..."; no order), the values appended: those of the
// session's voucher mode (classification adjustments or the others), of the issuers whose vouchers the user
// may see, of the branches the user may see (with branches), meeting filter.
QString fAccVoucherListSql(const ColumnFilter &filter, const QString &fiscalYear, QVariantList &values);
// Whether the user holds the branch's edit (or delete) right; the branch's title. They do not throw.
bool fAccArmRight(int arm, bool edit);
QString fAccArmName(int arm);
// The year end's refusal of a change of the voucher (a closed year, a closing voucher under the next year's
// opening voucher); empty when none, found false when the server gave no row.
QString fAccYearEndRefusal(const QString &fiscalYear, int arm, int recNo, bool *found);
// The first inactive code of the voucher's lines; the refusal of a voucher tied to another company's. They do
// not throw.
QString fAccInactiveCodeRefusal(int recNo);
QString fAccTransferredRefusal(int recNo);
// Whether a final voucher of the fiscal year is dated after date. Does not throw.
bool fAccFinalAfter(const QString &fiscalYear, const QString &date);
// Deletes a closing voucher by its own function; sets the check mark of a voucher (or takes it away).
void pAccDeleteClosingVoucher(int recNo);
void pAccCheckVoucher(int recNo, bool checked);
// Writes the attachments' count to the voucher's header unless it holds it; false when that failed. Does not
// throw.
bool fAccSetAttachCount(int recNo, int count);
// Makes every note voucher of the session's fiscal year temporary.
void pAccInterimAllNotes();
// The species of the year's voucher of that number, as text (empty when none). Does not throw.
QString fAccVoucherSpecies(const QString &fiscalYear, int documentNo);
// The voucher list's order (after fAccVoucherListSql): by date, then number.
QString fAccVoucherListOrder();
