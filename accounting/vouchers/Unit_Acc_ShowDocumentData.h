#pragma once

// The data layer of the read-only voucher viewer (TForm_Acc_ShowDocument): one voucher's header and its
// lines with the names behind their codes, by fiscal year and reference number (AdvertNo), in the ledger
// the viewer reads.

#include "data/Unit_Sql.h"

// The ledger a viewer reads: the header view and the header and line tables (the group ledger's share the
// accounting ledger's columns but the currency code, which its lines take from the currency).
struct VoucherViewTables
{
    const char *HeadView;
    const char *HeadTable;
    const char *DetailTable;
    const char *CodeValuta;
};
inline constexpr VoucherViewTables AccountingTables{"VIEW_Acc_HeadDocumentAccounting",
                                                    "Tbl_Acc_HeadDocumentAccounting",
                                                    "Tbl_Acc_DetailDocumentAccounting", "d.CodeValuta"};

SqlStatement fVoucherShownHead(const VoucherViewTables &tables, const QString &fiscalYear, int advertNo);
// The lines in their order; every join outer, so a line whose Moein, Kol or group is gone still shows.
SqlStatement fVoucherShownLines(const VoucherViewTables &tables, const QString &fiscalYear, int advertNo);
