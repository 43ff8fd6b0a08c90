#pragma once

// The data layer of the cheque and note step window's rows (TForm_Exr_Instrument): what a typed cell names
// (an operation, a bank, a currency, a row's counter party or bank account), a row's account and its
// balance, the currencies a cash box keeps, and the cheques of a kind's list a row takes. Every call throws
// SqlError.

#include "cheques/Unit_Exr_InstrumentData.h"

#include <QSqlRecord>

// The first of the operations whose name begins with the text, with its default account (null for none).
struct ExrOperationName
{
    int id = 0;
    QVariant moein;
    QString name;
};
std::optional<ExrOperationName> fExrOperationNamed(const QList<int> &operations, const QString &text);
// The first bank whose name begins with the text (empty: one beginning with 0): its key and name.
std::optional<std::pair<QVariant, QString>> fExrBankNamed(const QString &text);
// The currencies the box keeps, active: a condition on Tbl_Acc_DefineValuta with its values.
SqlStatement fExrCashValutaFilter(int cash);
// The first of the box's currencies whose name begins with the text (empty: one beginning with 0).
std::optional<ExrValuta> fExrCashValutaNamed(int cash, const QString &text);
// The first active counter party of the kinds whose code is the text (byCode), or whose name begins with it:
// its kind and key.
std::optional<std::pair<int, int>> fExrRowPartyFound(const QList<int> &kinds, bool byCode,
                                                     const QString &text);
// The key of the active bank account of the code open by the date (0 none).
int fExrOpenAccountByCode(const QString &code, const QString &date);
// A row's bank account: its code, name, currency (the base one when it names none) with the currency's name
// and code, and its own rate.
struct ExrRowAccount
{
    QString code, name;
    QVariant valuta;
    QString valutaName, valutaCode;
    QVariant rate;
};
std::optional<ExrRowAccount> fExrRowAccount(int recNo, int baseValuta);
// The bank account's balance at the date.
QVariant fExrRowAccountStock(const QString &date, const QVariant &account);
// The cheque of the kind's list by its serial and series, or (series null) the first by its serial; an
// empty record when the list has none.
QSqlRecord fExrCandidateCheque(const ExrCandidateCall &call, const QVariant &serial,
                               const std::optional<QString> &series);
// A line per cheque book with free leaves among the leaves' call: its first leaf no row holds (rows a JSON
// array of [series, serial]), its size and what is left.
ExrCandidateCall fExrFreeLeafBooks(const ExrCandidateCall &leaves, const QString &rows);
// The operation picker's condition (one value): the kind's operations, rial and active.
SqlStatement fExrKindOperationsCondition(const QList<int> &operations);
