#pragma once

// The data layer of sale documents, which the sale document window (and any code that drives it) calls.
// Every write goes through the server functions of database/objects/sales on the main connection, for the
// session's own company and user, which the server takes from the session: they check the process rights
// and the form's rules, read the stored state again under the header's lock, lock the master rows the
// document names, number last under the series' lock and write header, rows and factors in one
// transaction. Calls that write run in the caller's transaction when one is open (the caller commits or
// rolls back; a refusal leaves that transaction usable), else in their own.
//
// The row buffer (Sal.Tbl_TempExportation) is the rows of the document on screen: each session's own (a
// second session of the same user keeps its own buffer), so the window reads and writes it as it likes;
// its columns are those of patches 1705 and 1900.
//
// A refusal throws SaleDocumentRefused: the message to show as it stands, the row at fault (its position
// among the lines sent, or in the buffer's Row order, from 1; 0 for the header), the header field at fault
// (a column name of Sal.Tbl_HeadDocument, or of the row for a row), and, for a check the user may pass by
// answering Yes, the question's name: the caller asks the message as a question and, on Yes, sends the save
// again with that name in the header's "Accept" list. Any other database failure throws SqlError.

#include "data/Unit_Connections.h"
#include "data/Unit_Sql.h"
#include "pricing/Unit_Sal_FactorEvaluation.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>
#include <utility>

class SaleDocumentRefused : public SqlError
{
public:
    SaleDocumentRefused(const QString &message, int line = 0, const QString &field = {},
                        const QString &question = {}, const QString &detail = {})
        : SqlError(message), Line(line), Field(field), Question(question), Detail(detail)
    {
    }
    int Line;
    QString Field;
    // Empty for a refusal; else the name of the question (e.g. "ZeroPrice", "RepeatedItem").
    QString Question;
    QString Detail;
};

struct SaleSavedDocument
{
    int RecNo = 0;
    int DocumentNo = 0;
    QString FinalNo;
    int DayNo = 0;
    int SerialNo = 0;
    int IndexStatus = 0;
};

// A row the copy refused, as the error list shows it (RNDocument, NoDetection, DateDetection, DesError).
struct SaleCopyError
{
    int RNDocument = 1;
    QString NoDetection;
    QString DateDetection;
    QString DesError;
};

struct SaleCopyResult
{
    SaleSavedDocument Saved;     // RecNo 0 when the copy was refused
    QList<SaleCopyError> Errors; // why it was refused, empty when it was made
};

class SaleDocumentsData
{
public:
    // One call of a sales server function in one round trip, under a savepoint inside an open transaction;
    // a refusal throws SaleDocumentRefused, any other failure SqlError.
    static PgResult fCall(const QString &sql, const QVariantList &values);
    // A row, or rows, as the JSON text the server functions take (keys in lower case).
    static QString fJson(const QVariantMap &row);
    static QString fJson(const QList<QVariantMap> &rows);

    // The session's row buffer: whether it holds rows, emptying it ("{DelTemp}").
    static bool fBufferInUse();
    static void pClearBuffer();
    // Loads a stored document ("{DelTemp}{Fetch}"): its header row (empty when the user may not view it or
    // it is gone) and, in the buffer, its rows with their display columns, UseRecNo, EditRate and
    // EditCurRate.
    static QVariantMap fLoad(int recNo);

    // Saves a document in one server call (Sal.SP_SaveDocument), as one transaction:
    // - header: the columns of Sal.Tbl_HeadDocument by name. RecNo 0 or missing for a new document;
    //   DocumentNo 0 or missing for the next number when the form numbers automatically; IndexStatus the
    //   status the window loaded (a stored one changed meanwhile is refused); "Accept": the questions the
    //   user answered Yes (a list of names).
    // - lines: the buffer's columns by name, in order (a stored row keeps its DRecNo; stored rows not sent
    //   are deleted; the gift rows of quantity factors are the server's and are not taken). None: the
    //   session's buffer rows in Row order, whose new keys are written back.
    // - choices: what the user chose in the factor windows (rows named by the buffer's AutoNumber, or by
    //   Row for lines without one). The server values the document's factors again over the rows it stores
    //   with them (Sal.SP_BelongTODetailDocument), and writes the factor rows, the gift rows and the totals;
    //   none: the choices the stored factors hold. Typed prices are held to the declarations' final ones.
    static SaleSavedDocument fSave(const QVariantMap &header,
                                   const std::optional<QList<QVariantMap>> &lines = std::nullopt,
                                   const std::optional<QList<SaleFactorChoice>> &choices = std::nullopt);

    // Saves the factors of a stored temporary document alone (Sal.SP_SaveBelong): valued again over its
    // stored rows with the choices (rows named by their DRecNo; none: the choices its factors hold) and
    // written, with its gift rows and totals, by the save above with all its rights and checks.
    static SaleSavedDocument
    fSaveFactors(int recNo, const std::optional<QList<SaleFactorChoice>> &choices = std::nullopt,
                 const QStringList &accept = {});

    // The choices a stored document's factors hold (Sal.Fun_DocumentFactorChoices: its optional factors and
    // the parameters set by hand, a row by its DRecNo; parameters only with an amounts right): what the
    // factor windows start from.
    static QList<SaleFactorChoice> fFactorChoices(int recNo);

    // The checks of one row as the grid runs them on leaving it (the save runs the same on every row): the
    // refusal or question, or nothing when the row passes. header gives the form and the header's defaults.
    static std::optional<SaleDocumentRefused> fCheckRow(const QVariantMap &header, const QVariantMap &line);
    // Before a save whose rows hold an item and attribute (a serial) more than once: the rows together
    // against the warehouse's stock of it, as the save weighs them; the refusal, or nothing.
    static std::optional<SaleDocumentRefused> fCheckRepeatedSerials(const QVariantMap &header,
                                                                    const QList<QVariantMap> &lines);

    // Why a stored document may not be deleted (the inactive process, the process's delete right, its
    // state, a receipt, a later sale document, a warehouse document other than its delivery, a goods
    // request, a weighing, a shop document), empty when it may; the delete asks the same again.
    static QString fDeleteRefusal(int recNo);
    // Deletes a stored document with its rows, factors, one-off buyer data, serials and attributes, and
    // opens its basis for delivery again; loadedStatus is the status the window shows.
    static void pDelete(int recNo, int loadedStatus);

    // A new temporary document of the same form and process copied from a stored one, for a customer and
    // date, with its own numbers; refusals come back as error rows (and are also in the user's error list
    // Tbl_Clr_TempAccounting, which the copy dialog shows).
    static SaleCopyResult fCopy(int recNo, const QString &documentDate, int refCustomer,
                                int refGroupCustomer);
    // The customer's code and name, empty for none.
    static std::pair<QString, QString> fCustomerCodeName(int customer);
    // The copy's customer picker's source: each active customer once a group it is in (RecNo the group
    // membership's, RefCustomer, CodeFormal, NameFormal, RefGroup, GroupName).
    static QString fCopyCustomerCandidates();

    // The number a new document would take now, as a proposal only (the save takes the real one last,
    // under the series' lock); 0 without a numbering row.
    static int fProposedDocumentNo(int refForm, int refProcess, int refSaleCenter, int refSaleMethod);

    // Values a stored document's factors again by their conditions and writes them
    // (Sal.SP_AutoBelongToDetailDocument, "محاسبه عوامل").
    static void pEvaluateFactors(int recNo);
    // The tax numbers of the taxpayers' system's accepted invoices written into the form's documents of the
    // process in the fiscal year (Sal.SP_SetTaxNumbers); false when the installation has no such system.
    static bool fSetTaxNumbers(int process, int form, const QString &fiscalYear);
};

