#pragma once

// The data layer of the receipts window (TForm_Sal_ReceiptAndRefined): the fiscal year's receipts (each with
// the version its save sends back), the session's scratch rows and documents it edits and their writes, the
// pickers' sources, the summaries, and the server's fetch, delete and save. Every call throws SqlError
// unless it says otherwise.

#include "data/Unit_Sql.h"

#include <functional>
#include <optional>

// A refusal of the receipt functions (a row's check, a rule of the tables, a missing right, a lock not had)
// in the server's words, with the row it names (its position, from 1; 0 for none).
struct SalReceiptRefusal
{
    QString text;
    int row = 0;
};

// The company's default currency of new rows (its code and name): the default one, else the base currency.
std::optional<KeyName> fSalReceiptDefaultCurrency();
// The session's scratch rows and settled documents, in entry order (the documents by date).
SqlStatement fSalReceiptScratchRows();
SqlStatement fSalReceiptScratchDocuments();
// The fiscal year's receipts, in number order; condition the search dialog's, written against T2 the
// receipt, T3 its rows and T5 the sale documents it settles (none when empty).
SqlStatement fSalReceipts(const SqlStatement &condition);

// Sal.SP_ListReceiptAndRefined's steps on the scratch rows ({DelTemp}, {Fetch}, {Del}) for receipt recNo;
// throws SalReceiptRefusal for the server's refusals.
void pSalReceiptOperation(int recNo, const QString &tags);
// Saves the header (a JSON object) with the scratch rows; the receipt's key. Throws SalReceiptRefusal.
int fSalSaveReceipt(const QString &header);
// Whether the treasury holds the receipt (false when the read fails).
bool fSalReceiptHeld(int recNo);

// A scratch row (its AutoNumber) given a kind: kinds 5 and 8 take the customer's receivables, kind 6 the
// opening receivable, at rate 1.
void pSalReceiptRowKind(const QVariant &row, int kind, const QString &kindName, int customer, int group);
// A typed bank name, bank account code or currency name (field NameBank, RefAccount or NameValuta; any other
// field changes nothing) taking the first of the company's that starts with it; none empties the cells.
void pSalReceiptRowTyped(const QVariant &row, const QString &field);
// The row's rials at its rate, or with typedRials its amount from the rials (never through a rate of 0).
void pSalReceiptRowAmounts(const QVariant &row, bool typedRials);
// A row given a bank, a bank account (code, key, name and currency), a cash box or a currency (code, name,
// key; the base currency at rate 1) chosen from their lists.
void pSalReceiptRowBank(const QVariant &row, const QVariant &bank, const QVariant &name);
void pSalReceiptRowAccount(const QVariant &row, const QVariant &code, const QVariant &account, const QVariant &name,
                           const QVariant &currency);
void pSalReceiptRowCash(const QVariant &row, const QVariant &cash, const QVariant &name);
void pSalReceiptRowCurrency(const QVariant &row, const QVariant &code, const QVariant &name, const QVariant &currency);
// A row filled from a returned document (kind 0: its number as the serial, its key as the series) or a
// note's line (kind 7: the note's number as the serial, the line's key), at rate 1.
struct SalReceiptRowFill
{
    QVariant date, kindName, serial, key, armName, amount, currencyCode, currencyName;
};
void pSalReceiptRowReturned(const QVariant &row, const SalReceiptRowFill &fill);
void pSalReceiptRowNoteLine(const QVariant &row, const SalReceiptRowFill &fill);
// A document chosen to settle, by its value of each field of Sal.Fun_ReceiptDocuments.
void pSalReceiptAddDocument(const std::function<QVariant(const char *)> &value);
// Whether a scratch row clears receivables (kind 8), so that the receipt settles no invoice.
bool fSalReceiptClearsReceivables();

// The customer's debt, receivables, opening debt and opening receivable (of a goods group, or all for 0).
std::optional<QVariantList> fSalReceiptSummary(int customer, int group);
// The scratch rows' rials by kind (bank advices, cash, cheques, notes, receivables, notes' lines, returned
// documents, opening receivables) and the documents' settled total.
QVariantList fSalReceiptScratchSums();
// The active customer of a code, none when there is none.
std::optional<IdName> fSalReceiptCustomer(const QString &code);

// The pickers' sources: the kinds of receipt; the company's active bank accounts the user may read; the
// customer's returned documents, notes' lines and documents to settle. The cash boxes' condition (boxes of
// which the user is a cashier) and the currencies' (a cash row's box's own, or a bank row's account's own;
// else every active one) for the shared list.
QString fSalReceiptKindsSource();
QString fSalReceiptAccountsSource();
SqlStatement fSalReceiptReturnedSource(int customer);
SqlStatement fSalReceiptNoteLinesSource(int customer);
SqlStatement fSalReceiptDocumentsSource(int customer);
SqlStatement fSalReceiptCashCondition();
SqlStatement fSalReceiptCurrencyCondition(int kind, const QVariant &cash, const QVariant &accountCurrency);
// The goods group picker's order over Sal.Tbl_GroupObject.
QString fSalReceiptGroupsOrder();
