#pragma once

// The statements of the treasury data module (Unit_DM_Exchequer): the document lists of the bank-advice
// window and of the guarantee-letter windows, each of a kind's documents in the session's company and fiscal
// year, with the issuer's (Issuant) and the state's (State) names and the reference of the voucher each is
// posted in (AccAdvertNo), ordered by number. vUsers "%%" lists every issuer's; otherwise the user's own and
// those of users the user may view (system 500).

#include "data/Unit_Sql.h"

#include <optional>

// The bank-advice window's date range and operation (deposit 0, withdrawal 1), all optional.
struct ExrAdviceFilter
{
    std::optional<int> IndexKind;
    QString FromDate;
    QString ToDate;
};

// Bank advices, with their counter party (CodeFormal1, NameFormal: the person, company, bank account or cash
// box), Operation, Kind, Modifier and ModifyTime; vFilter keeps those with a line in its range.
SqlStatement fExrAdviceListSql(int indexDocument, const ExrAdviceFilter &vFilter, const QString &vUsers);
// Guarantee letters given (220), extended (221) and returned (222): one row per line, with NameFormal,
// NameAccount, CodeProject, NameProject, NameRouter, Title and the line's AggreementNumber.
SqlStatement fExrGivenLettersSql(int indexDocument, const QString &vUsers);
// Guarantee letters received (225), cashed (226), extended (227) and returned (228), with NameFormal, Title,
// NameCash and NameCashier, and NameBank (225) or NameAccount (226).
SqlStatement fExrReceivedLettersSql(int indexDocument, const QString &vUsers);
