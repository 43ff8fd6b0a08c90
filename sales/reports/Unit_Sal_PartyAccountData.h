#pragma once

// The data layer of the trading parties' account and statement windows (TForm_Sal_CustomersAccount,
// TForm_Sal_CustomersStatement and their party's lines, TForm_Sal_CustomerAccount): the summaries, a party's
// splits and lines with their totals, the prints' rows and the documents a line opens. Every call throws
// SqlError unless it says otherwise.

#include "data/Unit_Sql.h"

#include <optional>

// The filter's lists: the company's sellers, and its customer groups that have no sub-group.
KeyNames fSalPartySellers();
KeyNames fSalPartyLeafGroups();

// The account report's parties (Sal.SP_CustomersAccount) and one party's split by Moein (by 1) or by
// currency (by 2) (Sal.SP_CustomersAccountDetail).
SqlStatement fSalPartyAccounts(const QString &start, const QString &end, int seller, int group, int customersOnly);
SqlStatement fSalPartyAccountSplit(int party, const QString &start, const QString &end, int by);
// The split's five sums (opening debit and credit, debit, credit, balance), added by the server over the
// same call; none when the split has no line.
std::optional<QList<double>> fSalPartyAccountSplitSums(const SqlStatement &split);
// A party's account lines (Sal.SP_CustomerAccount) to end, of one Moein's code when moein is not null.
SqlStatement fSalPartyAccountLines(int party, const QString &start, const QString &end);
SqlStatement fSalPartyAccountLines(int party, const QString &start, const QString &end, const QString &moein);

// The statement's parties (Sal.SP_CustomersStatement) with each one's telephone, mobile and address: its
// person's, else its company's. values are the function's nine arguments.
SqlStatement fSalPartyStatements(const QVariantList &values);
// The sale forms a statement may narrow to, in code order: the normal forms (normal true) or the invoice
// and return forms.
struct SalStatementForm
{
    QVariant recNo;
    QString code, name;
};
QList<SalStatementForm> fSalStatementForms(bool normal);

// A party's statement lines (Sal.SP_CustomerStatement over values: party, start, end, level, opening,
// kinds, forms): all of them, or those up to the date the server chooses for rows (every line for a null
// rows); the statement's details print, each row with its line's form and the document's amount.
SqlStatement fSalStatementLines(const QVariantList &values);
SqlStatement fSalStatementScreen(const QVariantList &values, const QVariant &rows);
SqlStatement fSalStatementDetails(const QVariantList &values);

// The credit limit and the rial and currency balances of a party's lines: lines' sums (each side rounded
// to whole rials before the difference), or a statement's (Sal.SP_CustomerStatementTotals over its values).
struct SalPartyTotals
{
    QVariant credit, remain, currencyRemain;
};
std::optional<SalPartyTotals> fSalPartyLinesTotals(const SqlStatement &lines);
std::optional<SalPartyTotals> fSalPartyStatementTotals(const QVariantList &values);

// The sale document of a line (form, process, record number, fiscal year: the sale window's hook's
// arguments); none when the company has no such document.
std::optional<QVariantList> fSalPartySaleDocument(int recNo);
// The kind of a line's warehouse (warehouse true) or treasury document of the line's number and date, 0
// when there is none of the kinds a line may open or the read fails.
int fSalPartyLineDocumentKind(bool warehouse, int recNo, const QVariant &number, const QVariant &date);
// A customer's trading party, 0 when the company has no such customer or the read fails.
int fSalCustomerParty(int customer);
