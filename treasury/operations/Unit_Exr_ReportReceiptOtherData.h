#pragma once

// The data layer of the commitments report of other receipts (TForm_Exr_ReportReceiptOther).

#include <QString>

// The commitments of other receipts (kind 250) in a period with what was paid of each and its status, hidden
// with a bank account hidden from the user; bound: today, start and end as columns, company, start, end.
QString fExrCommitmentsSql();
