#pragma once

// The macro module's data reception without its window: a template's rows staged in the user's rows of
// Tbl_Mac_TempImportFromExcel (a workbook's, the sale documents' or the shop invoices'), then each staged
// document issued, one transaction a document: with the production process its daily production report
// with the product receipt and the consumption issue (IMacroProduction, registered by production), then
// with the sales or warehouse process its sale document and delivery through the sales module's saves
// (IMacroSales, registered by sales). A refused document leaves nothing written and its rows come back with
// the reason; the others go in.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

// Send kinds: 1 a workbook (or an outside system), 2 sale documents, 3 shop invoices.
enum class MacroSend
{
    Workbook = 1,
    SaleDocuments = 2,
    ShopInvoices = 3
};

struct MacroRefusal
{
    int Row = 0;
    int DocumentNo = 0;
    QString DocumentDate;
    QString Text;
};

struct MacroOutcome
{
    int Staged = 0;              // rows staged
    int Documents = 0;           // documents made (or delivered)
    QList<MacroRefusal> Refused; // the documents' refusals, by their rows
    QStringList StagingFailures; // rows that could not be staged, with the reason
    QStringList Issued;          // the warehouse documents of the production reports made
};

namespace MacroReception {
// The session user's template of the company (its columns by name); empty when there is none.
QVariantMap fTemplate(int rowId);
// The first sheet's rows from the fourth down to the first whose column A or B is empty, under the staging
// columns of the workbook's columns A to S (Row the sheet row when column F is empty). Cells keep their text
// as typed (codes keep their leading zeros); tabs, line breaks and NULs go, and spaces too except from the
// description. False with the reason when the file cannot be read.
bool fReadWorkbook(const QString &path, QList<QVariantMap> &rows, QString &error);
// Empties the user's staging rows and stages the rows with the template's references, each row on its own:
// one that the server refuses is told in failures and the others go on. Returns the rows staged.
int fStage(const QVariantMap &macro, const QList<QVariantMap> &rows, QStringList &failures);
// The process the template must apply for the send kind and does not ("اعمال فرایند فروش" for documents
// to make, "اعمال فرایند انبار" for sale documents to deliver); empty when it applies it or the production
// process.
QString fMissingProcess(const QVariantMap &macro, MacroSend send);
// Issues the user's staged documents of the send kind, one transaction each, and empties the staging rows.
// Throws SqlError when the template applies none of the send kind's processes, a module whose process it
// applies is not part of the program or the staging rows cannot be read.
MacroOutcome fIssue(const QVariantMap &macro, MacroSend send);
// A whole reception: the rows staged and issued (nothing issued when no row was staged). A reception of the
// same user running in another session meanwhile refuses it (SqlError).
MacroOutcome fReceive(const QVariantMap &macro, MacroSend send, const QList<QVariantMap> &rows);
// The outside system's lines between two dates (no end date: all from the start) staged for the template
// on the server (dbo.SP_Mac_ReceiveDataFromPelorinSystem) and issued as a workbook's are.
MacroOutcome fReceiveOutside(const QVariantMap &macro, const QString &from, const QString &to);
// The rows of the sale documents and shop invoices between two dates, from the sales module.
QList<QVariantMap> fSaleDocumentRows(const QVariantMap &macro, const QString &from, const QString &to);
QList<QVariantMap> fShopInvoiceRows(const QString &from, const QString &to);
// The refusals as lines for the message's details.
QStringList fRefusalLines(const MacroOutcome &outcome);
} // namespace MacroReception
