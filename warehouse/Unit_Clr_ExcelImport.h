#pragma once

// Rows from a workbook into warehouse documents, as every warehouse window reads them: a blank workbook
// with the expected columns offered first, the sheet read from its fourth row to the first row whose first
// two cells are empty, the rows handed to the server's import in one transaction, and every row it
// refused shown with its reason.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <utility>

class DataSet;
class QWidget;
class TMyDBGrid;

namespace ClrExcelImport {
using Columns = QList<std::pair<QString, QString>>;

// The first sheet's rows from firstRow (counted from 1), each with its sheet row (Row) and the columns'
// fields in order; blanks inside a text stay, what a cell cannot show goes. False with the reason when the
// file cannot be read. The rows end at the first whose first two cells are empty, or, with untilBlankRow, at
// the first with every column empty (so that a faulty row in the middle is read and refused, not an end).
bool fReadRows(const QString &path, const Columns &columns, QList<QVariantMap> &rows, QString &error,
               int firstRow = 4, bool untilBlankRow = false);

// The whole run from the window's action: the blank workbook when the user asks for it, the file, the
// import (which returns the refused rows: RNDocument, NoDetection, DateDetection, DesError; a row without
// NoDetection is told by its sheet row alone) in one transaction, and the outcome. True when the import ran.
// With a guide file name the blank workbook is written as that file into the user's folder of passing files
// and opened, instead of going through the export window.
// The guide, when given, is shown after a sheet that could not be read, an import that failed, or refused
// rows.
// What a workbook without a valid row and a failed import are told, where an import has texts of its own.
struct Texts
{
    QString noRows = QStringLiteral("هیچ سطر معتبری وجود ندارد") + QLatin1Char('\n');
    QString failure = QStringLiteral("مشکلی در اجرای عملیات بوجود آمده است!");
};
// The rate windows' texts.
Texts fRateTexts();
bool fRun(QWidget *owner, const Columns &columns, const QString &templateTitle,
          const std::function<QList<QVariantMap>(const QList<QVariantMap> &)> &import, int firstRow = 4,
          const QString &guideFile = QString(), const std::function<void()> &guide = {},
          const Texts &texts = Texts());

// Per column of a blank workbook: the group index (adjacent columns with the same index above 0 share
// the group's caption) and the group caption.
using TemplateGroups = QList<std::pair<int, QString>>;
// The hidden grid of a blank workbook over rows, which it opens with no record: the columns' captions,
// under their group captions when given.
TMyDBGrid *fTemplateGrid(QWidget *owner, DataSet *rows, const Columns &columns,
                         const TemplateGroups &groups = {});
// The blank workbook through the export window, shown modally: the grid above over no rows; the sheet
// named by the title unless a sheet name is given.
void pOfferTemplate(QWidget *owner, const Columns &columns, const QString &title,
                    const TemplateGroups &groups = {}, const QString &sheetName = QString());

// The blank workbook: the title on the first row, the columns' captions on the third, so that the rows
// start on the fourth. With a guide line, the sheet is named by the title and the first row holds the
// guide, green across the columns, the captions boxed. False with the reason.
bool fWriteGuide(const QString &path, const Columns &columns, const QString &title, QString &error,
                 const QString &guideLine = QString());
// The guide written as fileName into the user's folder of passing files and opened; its path, empty when
// it could not be written (the user was told).
QString fOpenGuide(const Columns &columns, const QString &title, const QString &fileName,
                   const QString &guideLine = QString());
// A text guide of lines written as fileName into the user's folder of passing files and opened; its path,
// empty when it could not be written (the user was told).
QString fOpenTextGuide(const QStringList &lines, const QString &fileName);

// The workbook of carriage rows: its columns in order (A to X), each under the field the server reads.
const Columns &fCarryColumns();

// The workbook of warehouse documents: its columns in order (A to AG), each under the field the server reads.
const Columns &fDocumentColumns();

// The rows a grid shows to a workbook through the export window (right 30), titled and named as given.
void pExportGrid(QWidget *owner, DataSet *rows, TMyDBGrid *grid, const QString &title);

// The outcome of an import: the success box without refused lines, else the error box with them.
void pShowOutcome(const QStringList &refused);
} // namespace ClrExcelImport
