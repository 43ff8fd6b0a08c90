#pragma once

// Treasury documents imported from a workbook (bank advices, cash receipts and payments): the first sheet's
// rows from row 4 to the first whose A, B or C is empty, read as texts, saved by
// Exr.SP_SaveDocumentFromExcell in one transaction, each document under its own savepoint, and every
// refused row reported with its sheet row and reason.

#include <QList>
#include <QString>
#include <QVariantMap>

class TForm_Exr_Instrument;
class XlsxSheet;

// The workbook of a kind: its columns' titles (A on) and the keys the server reads them by (an empty key is
// read and left), the template's title and what the reading guide says the user must have access to.
struct ExrImportLayout
{
    int IndexDocument = 0;
    QList<std::pair<QString, QString>> columns;
    QString templateTitle;
    QString access;
};

ExrImportLayout fExrAdviceImport();
ExrImportLayout fExrCashImport(int IndexDocument);

// A workbook row the import refused: its row on the sheet, its document's number and date, and why.
struct ExrImportRefusal
{
    int Row = 0;
    QString DocumentNo;
    QString DocumentDate;
    QString Address;
};

// The rows of a sheet by the layout's keys (spaces taken out of every column but the last, the
// description), each with its sheet row.
QList<QVariantMap> fExrImportRows(const XlsxSheet &sheet, const ExrImportLayout &layout);
// Saves the rows' documents; the rows refused. Throws SqlError when the import as a whole is refused (no
// right, for one).
QList<ExrImportRefusal> fExrImportDocuments(int IndexDocument, const QList<QVariantMap> &rows);
// The window's import: the template offered, a workbook chosen and read, its documents saved, the list read
// again and every refused row shown with its reason.
void pExrImportDocuments(TForm_Exr_Instrument &form, const ExrImportLayout &layout);
