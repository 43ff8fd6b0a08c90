#pragma once

// The data layer of an item's special values (TForm_Clr_NewObjectSpecial): the server writes the values and
// the item's name, description and code from them (Clr.SP_SetSpecialsDesObject) and deletes them
// (Clr.SP_DeleteSpecialsObject). Every call throws SqlError unless it says otherwise.

#include "data/Unit_Sql.h"

#include <QHash>
#include <QJsonArray>
#include <QString>
#include <QVariant>

// The group's fixed specials (informational ones when info) in priority order; the items with values in
// the group; a special's list values in the group.
SqlStatement fClrGroupFixedSpecials(int group, bool info);
SqlStatement fClrItemsWithValues(int group);
SqlStatement fClrSpecialListValues(int special, int group);
// An item's values in the group, by special.
QHash<int, QString> fClrItemSpecialValues(int group, int item);
// Writes the values (RNSpecial, Value) of an item (0: none yet) in the group; the names the server made
// from them.
struct ClrSpecialNames
{
    bool read = false;
    QString name, des, code, previousName;
};
ClrSpecialNames fClrSetItemSpecials(int item, int group, bool info, const QJsonArray &values);
void pClrDeleteItemSpecials(int item);
