#pragma once

// Renumbering of the session's fiscal year: the question, the refusal naming the note or temporary voucher
// that holds it up, and the server's one-transaction renumbering (dbo.SP_Acc_SortDocument), which also
// rewrites the reference numbers other modules keep. Reached through the hook
// "TForm_Acc_Document.SortDocument" (optional argument: the date up to which checked and final vouchers
// count; empty for the whole year) by the voucher list, the menu and the finalising window. The hook
// answers true or false as below, or nothing when the user answered No to the question.

#include <QString>

// True when the renumbering ran; every refusal and failure has been shown. declined, when given, tells
// whether the user answered No to the question.
bool SortDocument(const QString &vDate = {}, bool *declined = nullptr);

void pRegisterSortDocument();
