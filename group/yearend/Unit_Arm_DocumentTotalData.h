#pragma once

// The data layer of the group ledger's summary vouchers window (Unit_Arm_DocumentTotal): the delete of
// chosen summaries. Issuing and reading them is the accounting ledger's summary machinery over
// fArmSummaryLedger. The call throws SqlError.

#include <QList>

// The summaries of the keys deleted by dbo.SP_Arm_DeleteDocumentTotal, all or none.
void pArmDeleteSummaries(const QList<int> &keys);
