#pragma once

// The data layer of a customer's credit entries (TForm_Sal_CreditCustomer), written directly under rights
// 3031-3033; Sal.Trg_Sal_CreditCustomer_Rules keeps the dates of one customer, currency and kind increasing and
// the opening debt and claims fixed once the opening balance is settled. Every call throws SqlError unless it
// says otherwise.

#include "data/Unit_Sql.h"

#include <QVariant>

// The customer's entries with their currency and kind's title, by date.
SqlStatement fSalCreditRows(int customer);
// True when the customer's opening balance is settled (Sal.Fun_CreditOpeningSettled); false also when unread.
bool fSalCreditOpeningSettled(int customer);
// True when another entry (RecNo other than recNo) of the customer, currency and kind is dated on or after date;
// and when the check could not be made.
bool fSalCreditDateHeld(int customer, int valuta, int kind, const QString &date, int recNo);
struct SalCreditEntry
{
    int valuta = 0, kind = 0;
    QString date;
    QString amount, debtor, creditor, rate; // plain numbers, as the server reads numeric
};
void pSalInsertCredit(int recNo, int customer, const SalCreditEntry &entry);
void pSalUpdateCredit(int recNo, const SalCreditEntry &entry);
void pSalDeleteCredit(const QVariant &recNo);
