#pragma once

// The data layer of the workbook exchange of detail accounts (Unit_Acc_ExcelFormals): each kind's sheet
// columns and the import of its rows, every row checked on its own and written under a savepoint of the
// import's one transaction.

#include "chart/Unit_Acc_FormalKinds.h"

#include <QList>
#include <QPair>
#include <QStringList>

#include <functional>

// The exchange columns of a kind, in sheet order: field of the list and caption ("*" marks a required one).
QList<QPair<QString, QString>> fExchangeColumns(const FormalKind &kind);

struct FormalImport
{
    bool read = false; // the sheet could be taken (layout, at least one row)
    int imported = 0;  // rows written
    QStringList lines; // one line per refused or failed row, and notices
};

// A filled row of a sheet: its number there, its cells A onwards trimmed and as read.
struct FormalImportRow
{
    int number;
    QStringList cells;
    QStringList raw;
};
// Whether an import goes on after a row that failed with that text.
using FormalImportGoOn = std::function<bool(const QString &error)>;
// The rows as new detail accounts of the kind, in one transaction (its opening throws SqlError; nothing else
// does): an empty report line for a row taken without a note, one line per refused or failed row; a row
// that fails unexpectedly asks goOn whether to go on. A failed commit takes nothing and says so.
FormalImport fAccImportFormalRows(const FormalKind &kind, const QList<FormalImportRow> &rows,
                                  const FormalImportGoOn &goOn);
