#pragma once

// The data layer of finalising vouchers (TForm_Acc_DocumentDefinite): the run (Acc.SP_DefiniteDocuments:
// row locks, one run of a company at a time, refused inside a summary voucher's range when going back) and
// the checks that word its questions first, on the fiscal year's vouchers but the closing ones (species 200)
// by number.

// Finalises the checked voucher (definite) or takes the final one back; cascade: the user agreed that the
// checked vouchers below it (or the final ones above it) change with it. Returns the number changed;
// throws SqlError with the server's refusal, nothing changed.
int fDefiniteDocuments(int recNo, bool definite, bool cascade);

// A voucher numbered below number is not checked yet; one below is checked, not final; one above is final.
// Each true also when the check could not be made.
bool fAccUncheckedBefore(int number);
bool fAccCheckedBefore(int number);
bool fAccFinalAfter(int number);
// A summary voucher covers the number (Acc.Fun_FinalInSummary); true also when the check could not be made.
bool fAccFinalInSummary(int number);
