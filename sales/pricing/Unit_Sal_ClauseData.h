#pragma once

// The data layer of a factor's conditions window (TForm_Sal_Clause): the conditions of a factor, the items
// and tiers of one, the look-ups and pickers' sources of its grids, the first use that holds a condition and
// the server's save and delete (Sal.SP_SaveClause, Sal.SP_DeleteClause), which check rights and rules. Every
// call throws SqlError, so a check that cannot run lets nothing through.

#include "data/Unit_Sql.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <optional>

namespace SalClauseData {
// The conditions of factor belong with their customer and the version each save sends back.
SqlStatement fClauses(int belong);
// The items of condition recNo, numbered as the window keeps them (AutoNumber), with what each names.
SqlStatement fItems(int recNo);
// The tiers of condition recNo with their item's key, the gift's warehouse, item and unit.
SqlStatement fTiers(int recNo);
// The same tiers as rows, each keyed by its column's name in lower case.
QList<QVariantMap> fTierRows(int recNo);

// The row of a code of the relation (2, 4 and 0 items or services by kind, 3 customers, 5 delivery sites,
// 6 sale centres, else sale methods): key, name, main unit and its name; an invalid key when not found.
struct Found
{
    QVariant ref;
    QString name;
    QVariant unit;
    QString unitName;
};
Found fFind(int relation, int kind, const QString &code);
// The pick list's source of the relation's rows (key, Code, Name).
QString fPickSource(int relation, int kind);
// The pick list's source of the groups of customers (relation 3), goods (kind 1) or services.
QString fGroupSource(int relation, int kind);
// The members of group's subtree (customers, goods or services as fGroupSource): key, code, name, group.
struct Member
{
    QVariant recNo;
    QString code, name;
    QVariant groupName;
};
QList<Member> fGroupMembers(int relation, int kind, int group);
// The pick list's source of the units of the item (kind 1) or service object.
QString fUnitSource(int object, int kind);
// The units of an item and how many of the main unit make the second (Each of it are Equal of the other).
struct UnitRatio
{
    int mainUnit = 0;
    QVariant secondUnit;
    QString each, equal;
};
std::optional<UnitRatio> fUnitRatio(const QVariant &object);

// The first date on which a sale document used factor belong inside start..end (for that relation's item
// and kind, when given); empty when none did.
QString fFirstUse(int belong, const QVariant &start, const QVariant &end);
QString fFirstItemUse(int belong, const QVariant &start, const QVariant &end, int relation, const QVariant &item,
                      const QVariant &kind);

// Condition recNo (0: a new one) of factor belong saved with its items (JSON) at the version held: its key.
struct Save
{
    int recNo = 0, belong = 0, typeBase = 0;
    QString title, startDate, endDate;
    QVariant customer;
    QString itemsJson;
    QVariant version;
};
int fSave(const Save &save);
void pDelete(const QVariant &recNo);
} // namespace SalClauseData
