#pragma once

// The treasury data module: the list of a kind's documents in the session's fiscal year that the treasury
// windows show and move in. Created at start with the other data modules (the hooks "TDM_Exchequer.Create"
// and ".Free"); the list stays closed until CADO_Documents reads it.

#include "data/DataSet.h"

class TDM_Exchequer
{
public:
    // The newest data module becomes the one DM_Exchequer() answers.
    TDM_Exchequer();
    ~TDM_Exchequer();
    TDM_Exchequer(const TDM_Exchequer &) = delete;
    TDM_Exchequer &operator=(const TDM_Exchequer &) = delete;

    // The company's documents of the kind in the session's fiscal year, in number order, with their state's
    // name (State) and the reference of the voucher each is posted in (AccAdvertNo, empty when none).
    // vUsers "%%" lists every issuer's; otherwise the user's own and those of users the user may view
    // (system 500). False, the standard SQL message shown and the list closed, on failure.
    bool CADO_Documents(int indexDocument, const QString &vUsers = QStringLiteral("%%"));
    DataSet ADO_Documents;
};

TDM_Exchequer *DM_Exchequer();
void pRegisterExchequerHooks();
