#pragma once

// Sale documents from a workbook: the first sheet's rows from the fourth down, each row a sale row and the
// rows of one number and date one document, made on the server by Sal.SP_SaveDocumentFromExcell through the
// sale save, all or none. The sale document window's action (SaleImport::fAddAction) runs it for the
// window's form and process. The server's side is the twin's (Unit_Sal_ImportDocumentsData).

#include "documents/Unit_Sal_ImportDocumentsData.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>

class QAction;
class QWidget;
class TForm_Sal_SaleDocuments;

namespace SaleImport {
// The workbook's columns A to X in order under the keys the server reads (W is not read: empty key).
const QStringList &fColumnKeys();
// The captions of the template's columns, a star on those that must be filled.
const QStringList &fColumnCaptions();
// The first sheet's rows from the fourth down to the first whose column A or B is empty, each with its
// sheet row (Row) and its cells as text: tabs, line breaks and NULs go from every cell, spaces too except
// from the description. False with the reason when the file cannot be read.
bool fReadWorkbook(const QString &path, QList<QVariantMap> &rows, QString &error);
// Writes the empty template (the captions on row 3) to path; false with the reason.
bool fWriteTemplate(const QString &path, QString &error);
// What the document workbooks of sales and service purchases share: the rows read as fReadWorkbook tells,
// under the keys of their columns (an empty key is not read), the description's column keeping its spaces;
// and the template with its title on row 1, the keys on row 2 (blankKey for the empty one) and the captions
// on row 3.
bool fReadDocumentRows(const QString &path, const QStringList &keys, int descriptionColumn,
                       QList<QVariantMap> &rows, QString &error);
bool fWriteDocumentTemplate(const QString &path, const QString &sheetName, const QString &title,
                            const QStringList &keys, const QStringList &captions, const QString &blankKey,
                            QString &error);

// The first steps of a workbook import, sales and service purchases alike: the template offered on the
// first import of the run (the question, its file in the temporary folder, its writer), the workbook chosen
// and read (readError told when it cannot be). False when there is nothing to import (told).
bool fChooseWorkbook(QWidget *owner, bool &offerTemplate, const QString &question,
                     const QString &templateFile,
                     const std::function<bool(const QString &, QString &)> &writeTemplate,
                     const std::function<bool(const QString &, QList<QVariantMap> &, QString &)> &read,
                     const QString &readError, QList<QVariantMap> &rows);
// The refused rows as lines: row, document number and date, the reason.
QStringList fRefusedLines(const Outcome &outcome);
// The import's outcome told: the lines of what was refused, or that it succeeded.
void pTellOutcome(bool refused, const QStringList &lines);
// The window's action: the template on the first import of the run, the file, the import, its outcome.
// True when documents were made (the window reads its list again).
bool fRunImport(QWidget *owner, int process, int form);
// The action on the window's title bar: enabled while no document is being edited.
QAction *fAddAction(TForm_Sal_SaleDocuments *window);
} // namespace SaleImport

// The sale document exchange's hooks and windows.
void pRegisterSalDocumentExchangeForms();
