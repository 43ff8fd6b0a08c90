#pragma once

// The data layer of the statutory accounts worksheet, which the worksheet calls: the session's balance
// tables as a level's list, their refill under the account review's special filter, the accounts picked
// into a formula and the account keys of the turnover request. Reads and writes throw SqlError. Picking
// writes every row of both years in one unit of work: an account chosen twice stands once, and a refused
// row leaves none.

#include "data/Unit_Sql.h"

struct PerusalSpecialFilter;

// The worksheet's levels: general accounts, general accounts with their Moeins, Moeins with their detail
// accounts (the numbers the worksheet has always used for them).
enum class AccountLevel
{
    Total = 10,
    Moein = 20,
    Formal = 30
};

// Comparison-year value boxes of the element's page, for a current-year element (none for another).
IdNames fFinCompareElements(int element);
bool fFinElementIsCompareYear(int element);

// The level's list of the balance table: its code and name columns, then the three rial pairs.
struct Fin6020List
{
    bool previousYear = false;
    AccountLevel level = AccountLevel::Total;
    // Picking into a formula: what the booklet's boxes of the element's year already read is left out.
    bool picking = false;
    int element = 0;
    QString codeTotal, codeMoein; // the drill-down's filters; empty for all
};
QString fFin6020ListSql(const Fin6020List &list, QVariantList &values);

// The balance table of the year read again for the level ("Total", "Moein", "Formal") over the period,
// under the filter; the detail level keeps the Moeins the unfiltered balances list.
void pFin6020RefillBalances(bool previousYear, const QString &level, const QString &from, const QString &to,
                            const PerusalSpecialFilter &filter);

// A row picked: its first and third columns as shown (general or Moein code, and Moein or detail code).
struct Fin6020Picked
{
    QString first, third;
};
// The rows of the current list into the element, those of the previous list into the comparison element
// (0: none), with the nature (1 debit); the element becomes a formula when a row was written. Gives how many
// rows were written.
int fFin6020AddAccounts(AccountLevel level, const QList<Fin6020Picked> &current, int element,
                        const QList<Fin6020Picked> &previous, int compareElement, int nature);

// The key of a general account, Moein or detail account by its code, empty when none.
QString fFin6020AccountKey(AccountLevel level, const QString &code);
