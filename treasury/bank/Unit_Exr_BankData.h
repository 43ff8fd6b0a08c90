#pragma once

// The server calls of bank statements and reconciliations, one transaction's work each (the caller's
// open transaction, or one of its own): statements and opening records saved and deleted whole, the
// lines of a bank's file that are new, and the steps of a reconciliation on the user's work area. A
// refusal throws SqlError with the server's text (ExrLineRefused for a statement's line).

#include "bank/Unit_Exr_BankFile.h"
#include "data/Unit_Sql.h"

#include <QList>
#include <QStringList>
#include <QVariantMap>

// IndexState of a statement header.
enum class ExrInvoiceKind
{
    Book = 0,    // open items of the books at the start
    Opening = 1, // the bank's opening statement
    Statement = 2
};

// Header: RecNo (0 new), IndexState, FiscalYear, DocumentDate, RNAccountBank, FullDes, Debris; lines:
// DRecNo (0 new), DocumentNo, DocumentDate, Debtor, Creditor, Des, IndexKind. Returns the RecNo.
int fExrSaveInvoice(const QVariantMap &header, const QList<QVariantMap> &lines);
void pExrDeleteInvoice(int recNo);
// The bank's balance brought forward to a statement of the account dated p_date.
QString fExrBroughtForward(int account, const QString &date);
// Of the lines read from a file, those neither a statement of the account nor `present` (the lines on
// screen, DocumentNo/DocumentDate/Debtor/Creditor) already holds.
QList<ExrStatementLine> fExrNewStatementLines(int account, const QList<ExrStatementLine> &read,
                                              const QList<QVariantMap> &present);

enum class ExrMatchKind
{
    BankBook = 1,
    BankBank = 2,
    BookBook = 3
};

struct ExrVarianceBalances
{
    QString DebrisBook, DebrisBank, RSumTop, LSumTop, RSumBottom, LSumBottom, RSum, LSum;
};

int fExrVarianceFill(int recNo, int account, int invoice, const QString &date);
void pExrVarianceLoad(int recNo);
int fExrVarianceAuto(bool byNumber);
int fExrVarianceMatch(ExrMatchKind kind, const QList<int> &bank, const QList<int> &book);
void pExrVarianceUnmatch(int item);
int fExrSaveVariance(int documentNo);
void pExrDeleteVariance(int recNo);
ExrVarianceBalances fExrVarianceBalances();

// The windows' reads. Each throws SqlError.
// The bank statements (IndexState 2), opening balances of the book (1) or the bank: company, fiscal year and
// kind bound; a statement's lines with their book kinds' names (the statement bound).
QString fExrInvoiceListSql();
QString fExrInvoiceLinesSql();
// The book line kinds (RecNo, NameKind) for their picker.
QString fExrInvoiceBookKindsSql();
// The bank accounts that already have a record of the kind, other than recNo.
QList<int> fExrAccountsWithInvoice(int kind, int recNo);
// True when a variance uses the statement (for the book's opening, a book line of kind 301).
bool fExrInvoiceInVariance(int recNo, bool book);
// The variances of the fiscal year (company and fiscal year bound).
QString fExrVarianceListSql();
// True when the account has a variance after the date other than recNo.
bool fExrLaterVarianceExists(int account, int recNo, const QString &date);
// The statement's number and date when it is the account's and open (states 1 and 2); empty otherwise.
QStringList fExrOpenInvoice(int recNo, int account);
// The statements' picker condition: the account's open ones that no other variance (the variance bound) took.
QString fExrFreeInvoicesFilter();
// The user's work rows of a side (0 bank, 1 book), all (0), matched (1) or not (2); the unmatched rows of
// both for the print.
SqlStatement fExrVarianceItems(int side, int shown);
SqlStatement fExrUnmatchedVarianceItems();
