#pragma once

// Treasury documents imported from a workbook (bank advices, cash receipts and payments, other receipts): the
// first sheet's rows from row 4 to the first whose required cells are empty, read as texts, saved by
// Exr.SP_SaveDocumentFromExcell in one transaction, each document under its own savepoint, and every
// refused row reported with its sheet row and reason. The save is in Unit_Exr_ImportDocumentsData.

#include "operations/Unit_Exr_ImportDocumentsData.h"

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
    // The columns whose empty cell ends the reading.
    QList<int> required = {0, 1, 2};
    // Lines of the guide beside the columns (how codes are typed).
    QStringList guide;
};

ExrImportLayout fExrAdviceImport();
ExrImportLayout fExrCashImport(int IndexDocument);
// Other receipts: each row one payment of the payer to a receiver, whose code is the last column.
ExrImportLayout fExrReceiptOtherImport();

// The rows of a sheet by the layout's keys (spaces taken out of codes and numbers, not of names and
// descriptions), each with its sheet row.
QList<QVariantMap> fExrImportRows(const XlsxSheet &sheet, const ExrImportLayout &layout);
// The window's import: the template offered, a workbook chosen and read, its documents saved, the list read
// again and every refused row shown with its reason.
void pExrImportDocuments(TForm_Exr_Instrument &form, const ExrImportLayout &layout);
