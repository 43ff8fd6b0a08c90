#pragma once

// The save of treasury documents imported from a workbook (Unit_Exr_ImportDocuments): one transaction,
// each document under its own savepoint on the server (Exr.SP_SaveDocumentFromExcell).

#include <QList>
#include <QString>
#include <QVariantMap>

// A workbook row the import refused: its row on the sheet, its document's number and date, and why.
struct ExrImportRefusal
{
    int Row = 0;
    QString DocumentNo;
    QString DocumentDate;
    QString Address;
};

// Saves the rows' documents; the rows refused. Throws SqlError when the import as a whole is refused (no
// right, for one).
QList<ExrImportRefusal> fExrImportDocuments(int IndexDocument, const QList<QVariantMap> &rows);
