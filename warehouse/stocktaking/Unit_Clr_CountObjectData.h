#pragma once

// The data layer of a tag's counts (TForm_Clr_CountObject): the server saves the counted rows and entries
// with the record version (Clr.SP_SaveDetailSupplyTag, Clr.SP_SaveCountEntries), erases a count, deletes a
// row and issues the excess and lack documents (Clr.Sp_SaveConflictCellar). Every call throws SqlError
// unless it says otherwise.

#include "data/Unit_Sql.h"

#include <QJsonArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

// The period's tags with their warehouse, place, method, state and documents.
SqlStatement fClrCountTags(int period);
// The rows count n lists, with the quantities of that count, titled.
SqlStatement fClrCountRows(int tag, int n, const QString &title);
// True when an item of the tag takes a compulsory attribute per row; false also when the check could not
// be made.
bool fClrCountTakesAttributes(int tag);
// The item a barcode names; empty when none. Does not throw.
QString fClrItemOfBarcode(const QString &barcode);
// The typed quantities of a count's rows (a JSON text), as read at version.
void pClrSaveCountRows(int tag, int n, const QString &rows, const QVariant &version);
void pClrEraseCount(int tag, int n);
void pClrDeleteCountRow(int tag, int n, int row);
// Issues the count's excess and lack documents on a date in one transaction; their keys (0 when not).
void pClrIssueCountDocuments(int tag, int costCenter, int project, const QString &date, int *excess,
                             int *lack);
// The entries' rows already counted: key, item title, counted quantity.
struct ClrCountedEntry
{
    int row = 0;
    QString name, counted;
};
QList<ClrCountedEntry> fClrCountedEntries(int tag, int n, const QString &entries);
// Saves the entries (a JSON text), the counted rows replaced (checked against the tag's version read with
// the sheet); the refused lines (from 1) with the reason.
QList<QPair<int, QString>> fClrSaveCountEntries(int tag, int n, const QString &entries,
                                                const QList<int> &replaced, const QVariant &version);
// The scanner's records not yet taken, each in the unit of its barcode (ID, BarCode, PriValue or ForValue).
QJsonArray fClrScannedEntries();
// The tag's counts compared with the stock (count 0: the final one).
SqlStatement fClrCountCompare(int tag, int count);
