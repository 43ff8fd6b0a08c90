#pragma once

// The read the statement and reconciliation windows' helpers (Unit_Exr_BankWindow) make: a bank account
// shown by its code and name.

#include <QString>
#include <optional>

// The company's bank account of that record, as the chart lists it: its code, name, currency's name and
// bank-format number. None when there is none the user may read.
struct ExrBankAccountNames
{
    QString CodeFormal;
    QString NameFormal;
    QString NameValuta;
    int IndexInvoice = 0;
};
std::optional<ExrBankAccountNames> fExrBankAccountNames(int recNo);
