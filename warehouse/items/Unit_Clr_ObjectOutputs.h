#pragma once

// What the item window writes out and reads in besides its own rows: the 32-column item workbook (the
// export window's sheet, whose captions in row 3 the import checks), the import of new items from such a
// workbook, the two guide files of unit keys and kind codes, and the printed lists.
//
// The import checks every row on its own and lists each refused row with its reason; the rows that pass
// are stored together in one transaction, so a failure of the whole leaves none of them.

#include <QString>
#include <QStringList>
#include <functional>

class DataSet;
class TMyDBGrid;
struct XlsxSheet;

// The workbook's columns A to AF: field and caption, a "*" marking those the import requires.
struct ObjectColumn
{
    const char *field;
    const char *caption;
};
constexpr int ObjectColumnCount = 32;
extern const ObjectColumn ObjectColumns[ObjectColumnCount];

// Gives the empty grid the 32 export columns over data (the dates' switches written as "*").
void pAddObjectExportColumns(TMyDBGrid *grid, DataSet *data);

struct ObjectImport
{
    QString error;        // a refusal of the whole file (nothing stored), else empty
    QStringList refused;  // one line per refused row, in row order
    int taken = 0;        // rows stored
    bool stopped = false; // the user ended the run after a row's database error
};
// Imports the items of the sheet (header in row 3, items from row 4) into the session's company. A row
// the database refuses asks `goOn` with the error whether to carry on; the rows taken stay either way.
ObjectImport fImportObjects(const XlsxSheet &sheet, const std::function<bool(const QString &)> &goOn);
// The same for the first sheet of a workbook file.
ObjectImport fImportObjectsFile(const QString &path, const std::function<bool(const QString &)> &goOn);

// Writes "Scruples.txt" and "CellarKind.txt" into the folder: the company's unit keys and kind codes with
// their titles, tab-separated under a caption line, in UTF-8. False when either could not be written.
bool fWriteGuideFiles(const QString &folder);
