#pragma once

// The data layer of a count sheet's entry (TForm_Clr_InCountObject): the items a line may take, the
// server's reading of the lines' specials (Clr.Fun_CountEntrySpecials) and the items a workbook row or a
// scan names. Every call throws SqlError unless it says otherwise.

#include "data/Unit_Sql.h"

#include <QJsonArray>
#include <QList>
#include <QString>
#include <QVariant>

// The entry lines' columns (a per-user list kept in the window), no row read.
QString fClrCountLinesSql();
// An item of the code among the sheet's free items (keys): key, title, main and second unit, technical
// code; false when none.
struct ClrCountItem
{
    int recNo = 0;
    QString code, name;
    int mainUnit = 0, secondUnit = 0;
    QString technicalSpecs;
};
bool fClrCountItem(const QString &code, const QList<int> &free, ClrCountItem *item);
// An active item of the code among the sheet's items (keys as an array text); false when none.
bool fClrActiveCountItem(const QString &code, const QString &sheetItems, ClrCountItem *item);
// The lines' specials as the server reads them: per line (from 1), its serial, special unit and refusal
// (null when none).
struct ClrCountLineSpecials
{
    int line = 0;
    QString serial;
    int specialUnit = 0;
    QVariant refusal;
};
QList<ClrCountLineSpecials> fClrCountEntrySpecials(const QJsonArray &rows);
// An item's technical code; the code of the item a barcode or a technical code names (empty when none).
// They do not throw.
QString fClrItemTechnicalSpecs(const QVariant &item);
QString fClrItemCodeByBarcode(const QString &barcode);
QString fClrItemCodeByTechnicalSpecs(const QString &specs);
// The pick lists' conditions: the active items of a key list, the scans not in a list of their IDs (each
// list bound after as one array), the scans of barcodes an item has.
QString fClrListedItemsCondition();
QString fClrScansNotListedCondition();
QString fClrScansOfItemsCondition();
