#pragma once

// The accounting voucher window's exports of every voucher (TForm_Acc_Document): the lines of the listed
// vouchers, or of the whole year, each with its header, and the company's storage folder the file export
// writes in. The print goes by the print window's hook (Unit_Acc_DocumentForPrintData).

#include "data/Unit_Sql.h"
#include "vouchers/Unit_DM_AccountancyData.h"

#include <QString>

// Every line, with its header's number, reference, daily number, date, species, state and description, of
// the fiscal year's vouchers the list holds under filter (fAccVoucherListSql), in date, number and row order.
SqlStatement fAccAllVouchersRows(const ColumnFilter &filter, const QString &fiscalYear);
// The company's storage folder (Acc_Comon_Path), trimmed; empty when none. Does not throw.
QString fAccStorageFolder();
