#pragma once

// The data layer of the treasury's voucher batches (TForm_Exr_Documents): the batches of the fiscal year with
// their vouchers, the documents ready for a voucher or in one, the user's staged articles and the documents'
// lines. Every call throws SqlError.

#include "data/Unit_Sql.h"

#include <QList>
#include <QString>
#include <QVariant>

// The fiscal year's batches with their vouchers.
SqlStatement fExrBatchVoucherRows();
// The user's staged articles (Tbl_Exr_TempDetailAccounting).
SqlStatement fExrBatchTempLines();
// No lines, for a list that shows none yet.
QString fExrNoLinesSql();
// One row per document with a line, of the users whose treasury documents the user may see: those of the
// batch voucher (0 none), else issued or not yet; the filter's condition names the document t1, its lines dd
// and its voucher t3.
SqlStatement fExrReadyDocuments(int voucher, bool issued, const QString &filterSql,
                                const QVariantList &filterValues);
// The batch's voucher reference, 0 none.
int fExrBatchAdvertNo(int batch);
// The batch's documents by date.
QList<int> fExrBatchDocuments(const QVariant &batch);
// The documents' lines, numbered 1 to n over them by their own numbers.
SqlStatement fExrDocumentLines(const QList<int> &documents);
// The list filter's pickers' conditions: bank accounts among the detail accounts, the treasury's document
// kinds.
QString fExrBankAccountsCondition();
QString fExrTreasuryKindsCondition();
