#pragma once

// The data layer of the items (TForm_Clr_DefineObject) and of their picture (TForm_Clr_ObjectCompleteInfo).
// The server holds the rules for every writer: the unique indexes (code; title and description, spaces
// ignored), a used item's code, title and units (dbo.Trg_Clr_DefineObject_Use, dbo.Fun_Clr_ObjectUse), the
// primary company's rule, and the record version of an item's save (Clr.SP_UpdateObject,
// Clr.SP_UpdateObjectSpecials). Every call throws SqlError unless it says otherwise.

#include "data/Unit_Sql.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>

// The items of a kind's code (empty: every kind) from the server's list function, with barcodes of the
// priority and, with sales on, each item's sale goods group path: for the window's list, each item with
// the version its save sends back, and for the printed lists, in code order.
SqlStatement fClrItemRows(int priority, const QString &codeKind);
SqlStatement fClrItemReportRows(int priority, const QString &codeKind);
// The barcode priorities the company uses, in order.
QList<int> fClrBarcodePriorities();
// The item's stored picture; empty when none.
QByteArray fClrItemPicture(int item);
// One row per item: a second save replaces the picture.
void pClrSaveItemPicture(int item, const QByteArray &picture);
// True when the group has sub-groups; false also when the check could not be made.
bool fClrGroupHasChildren(int group);
// The largest number after prefix among the items' codes of digits of the company's item code length;
// empty when none.
QString fClrLargestItemNumber(const QString &prefix);
// A group of the item kind's code with its path; false when there is none.
struct ClrItemGroup
{
    int recNo = 0;
    QString code, name, path;
};
bool fClrKindGroup(int group, const QString &codeKind, ClrItemGroup *found);
// The group listing the item; false when none does.
bool fClrGroupOfItem(int item, ClrItemGroup *found);
// The group when it has fixed specials; false otherwise.
bool fClrGroupWithFixedSpecials(int group, ClrItemGroup *found);
// True when another item (RecNo other than recNo) has the code, or the title and description (spaces
// ignored); false also when the check could not be made.
bool fClrItemCodeHeld(const QString &code, int recNo);
bool fClrItemNameHeld(const QString &name, const QString &des, int recNo);
// True when the item is counted in the unit in documents; false also when the check could not be made.
bool fClrItemUnitInUse(int item, int unit);
// What holds the item (for a delete when deleting): the message, and whether it is a membership only (to
// be told, not refused). False when nothing holds it.
struct ClrItemUse
{
    QString message;
    bool membership = false;
};
bool fClrItemUse(int item, bool deleting, ClrItemUse *use);
// The columns a save writes.
struct ClrItem
{
    QString code, name, latinName, technicalSpecs, nationalCode;
    int unit = 0;
    QVariant secondUnit; // null for none
    QString each, equal; // quantities as text, read as numeric
    bool activeTolerance = false;
    int tolerance = 0, toleranceOut = 0;
    bool active = false;
    int goodsType = 0;
    QList<int> limits; // MinBacklog, MaxBacklog, AceOrdered, AmountOrdered, AceNick
};
// A new item; listed in the group (non-zero) in the same transaction as the caller's.
void pClrInsertItem(int recNo, const ClrItem &item, const QVariant &stylePrice, int group);
// Writes an item read at version; the server refuses one changed since.
void pClrUpdateItem(int recNo, const ClrItem &item, const QVariant &version);
void pClrDeleteItem(int recNo);
void pClrSetGoodsType(const QStringList &items, int goodsType);
// The item's name, description and code from its specials, read at version.
void pClrSetItemSpecials(int item, const QString &name, const QString &des, const QString &code,
                         const QVariant &version);
// The user's picked items for the printed lists: cleared, or set to keys.
void pClrClearPickedItems();
void pClrPickItems(const QList<int> &keys);
// The group picker's tail: the groups of a kind (the code's length and the kind's code bound after).
const char *fClrKindGroupsTail();
// The code list's condition: a group's active items by code (the group's code bound twice after).
QString fClrGroupItemsCondition();
