#pragma once

// The accounting voucher window's own statements over the user's staging rows of the voucher in hand
// (Tbl_Acc_AccountingDocumentIssueTemp), beside what the shared line entry (Unit_Acc_DocumentLines) writes:
// the empty line the grid keeps at hand dropped before a save, and the staged lines made new lines for a
// copy. Both throw SqlError.

// Drops the user's empty staged line (no Moein, amounts or description).
void pAccDropEmptyStagedLine();
// Makes the user's staged lines new lines, to be saved as another voucher's.
void pAccStageLinesAsNew();
