#pragma once

// The reads of the treasury's print fills (Unit_Exr_Main): the bank's deposit form of handed-over cheques.

#include <QString>
#include <QVariant>
#include <optional>

// The company's bank account of that code: its branch's name and its number.
struct ExrDepositAccount
{
    QString NameArm;
    QString NumberAccount;
};
std::optional<ExrDepositAccount> fExrDepositAccount(const QString &codeAccount);

// A cheque as its receipt (207) gave it, the earliest line of that serial and series: its bank's and
// branch's names in one text, and its account number.
struct ExrReceivedChequeBank
{
    QString BankAndArm;
    QString NumberAccount;
};
std::optional<ExrReceivedChequeBank> fExrReceivedChequeBank(qlonglong serial, const QVariant &series);
