#pragma once

// The data layer of the stocktaking tags (TForm_Clr_SupplyTag): the server chooses the candidate items
// (Clr.Fun_TagCandidates), saves a tag's items with the record version (Clr.SP_SaveSupplyTag) and issues
// and deletes the tag numbers. Every call throws SqlError unless it says otherwise.

#include "data/Unit_Sql.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>

// The warehouses of the period's method, one row per root place, with the place's tag.
SqlStatement fClrTagCellarRows(int period);
// The warehouse's items that meet the first count's condition.
QSet<int> fClrTagFirstCountItems(int period, const QVariant &cellar);
// The warehouse's candidate items and those on the tag, ticked, with their numbers.
struct ClrTagItem
{
    QVariant recNo;
    QString name;
    bool onTag = false;
};
QList<ClrTagItem> fClrTagItems(int tag, int period, const QVariant &cellar);
// True when the tag's numbers were issued; false also when the check could not be made.
bool fClrTagNumbered(int tag);
// Saves the items (keys) of a place's tag in the period, as read at version.
void pClrSaveSupplyTag(int period, int place, const QStringList &items, const QVariant &version);
void pClrIssueTagNumbers(int tag, bool byPlace);
void pClrDeleteTagNumbers(int tag);
// The tag's numbered items for its print.
SqlStatement fClrTagPrintRows(int tag);
