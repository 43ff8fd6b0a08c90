#pragma once

// The shared treasury routines' statements: every write of a treasury document goes through the server
// functions these call, inside the caller's transaction on the main connection (each routine throws SqlError
// on a refusal or failure, with the server's message, and the caller rolls back). Values travel as bound
// parameters. Unit_Exr_Functions holds the routines that also speak to the user.

#include "data/Unit_Sql.h"
#include "posting/Unit_Acc_PostingRunData.h"

#include <QJsonArray>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <optional>

struct ExrDocumentNumbers
{
    int RecNo = 0;
    int DocumentNo = 0;
    int AdvertNo = 0;
    int DayNo = 0;
    // Why the document's automatic articles are incomplete; empty when they are complete or it has none.
    QString ArticleMessage;
};

// A save refused because of one of its lines (its position among the lines sent, from 1).
class ExrLineRefused : public SqlError
{
public:
    ExrLineRefused(int line, const QString &message) : SqlError(message), Line(line) {}
    int Line;
};

// Saves a document: the header's columns (RecNo 0 for a new one, DocumentNo 0 for the next number), its
// lines in order (a stored line keeps its DRecNo) and, when given, its accounting articles, which replace
// the stored ones, and, when given, the payment request lines a payment pays (their Ids), which replace the
// stored ones. Column names in any letter case. A refusal of one line throws ExrLineRefused.
ExrDocumentNumbers fExrSaveDocument(const QVariantMap &header, const QList<QVariantMap> &lines,
                                    const std::optional<QList<QVariantMap>> &articles = std::nullopt,
                                    const std::optional<QList<int>> &purposes = std::nullopt);
// The article editor's scratch rows of the session user: operation holds the tags "{Defalut}" (the
// document's entries deleted, back to its automatic articles), "{DelTemp}" (the rows cleared) and "{Fetch}"
// (the document's articles copied in), run in that order.
void pExrManageTempDetailAccounting(const QString &operation, int recNo);
// Saves the session user's scratch rows as the document's articles with the state 2 (note) or 3 (temporary,
// complete and balanced); the server refuses a posted document or a change it does not allow.
void pExrSaveAccounting(int recNo, int state);
// Appends rows of a sheet (columns A to L as texts: account, detail account, cost centre, project, debit,
// credit, currency, rate, currency debit, currency credit, description, branch; the first being the sheet's
// row firstRow) to the session user's scratch rows as manual articles. Returns the report of the refused
// rows, one line each, empty when none was refused.
QString fExrImportArticles(const QList<QStringList> &rows, int firstRow);
// The lines of a voucher (bound values: company, voucher RecNo) with the codes and names of their accounts.
QString fExrVoucherLinesSql();
// Appends the lines of a voucher (its RecNo) to the session user's scratch rows as manual articles,
// numbered on after the last row; returns how many.
int fExrCopyVoucherLines(int voucherRecNo);
// One line of a voucher (its DRecNo) into the session user's manual scratch row of that AutoNumber.
void pExrPasteVoucherLine(int voucherRecNo, int lineDRecNo, const QVariant &autoNumber);
// Deletes a document with its lines and articles.
void pExrDeleteDocument(int recNo);

// The edit mark of a document: take takes it for this session, otherwise it is freed. Returns the refusal
// naming the user who holds it when another session does, empty when it went.
QString fExrMarkDocument(int recNo, bool take);
// Whether the session's user is linked to a person.
bool fExrUserHasPersona();

// Posts temporary documents to one voucher of the treasury; returns the voucher's reference number. An empty
// date takes the documents' latest date.
struct ExrPostOptions
{
    QString DocumentDate;
    int Attach = 0;
    QString Des;
    int Arm = 0;
    bool Sort = true;
    bool Selected = true;
};
int fExrPostDocuments(const QList<int> &recNos, const ExrPostOptions &options);
// Takes back the treasury voucher of that reference number in the session's fiscal year: 7 when it went
// (its documents temporary again), otherwise the refusal's code with its message in message.
int fExrTakeBackVoucher(int advertNo, QString &message);
// The treasury's configuration of the shared posting run: its take-back (Exr.SP_DeleteDocuments) and its
// rights (323 issue, 325 take-back); the treasury's send is its own (fExrPostDocuments), not of staged lines.
const PostingModule &fExrPostingModule();

// Renumbers the documents of the kinds in the session's fiscal year; returns how many numbers changed.
int fExrSortDocuments(const QList<int> &kinds);

// Imports documents of the kind (received cheques, 207) from spreadsheet rows (the staging table's columns
// by name, Row the sheet's row number): the rows replace the session user's staged ones and the server saves
// one document per document number, date, counter party, box and currency. Returns the report of every
// refused row and document, empty when all were written; the caller commits or rolls back.
QString fExrImportChequeDocuments(int indexDocument, const QList<QVariantMap> &rows, bool established);

// The standard description of an article of the treasury operation item (1 to 63), debit or credit side,
// from the company's template, with the fields taken from valueOf.
QString fExrStandardDescription(int indexItems, bool debit,
                                const std::function<QVariant(const QString &field)> &valueOf);

// The boxes the session user's person keeps as cashier on the date: a condition on the box key the text
// names (box), with its values.
SqlStatement fExrKeptBoxesTerm(const QString &box, const QString &date);
// The boxes' picker condition: those the user keeps as cashier on the date, open by then.
SqlStatement fExrCashierBoxesFilter(const QString &date);
// The currencies' picker condition: those the box holds.
SqlStatement fExrCashCurrenciesFilter(int cash);
