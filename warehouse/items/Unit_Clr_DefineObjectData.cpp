#include "items/Unit_Clr_DefineObjectData.h"

#include "Unit_Clr_Settings.h"
#include "data/Session.h"
#include "data/Unit_RecordVersion.h"
#include "data/Unit_Transactions.h"

#include <QSqlQuery>

namespace {
// The item list of the server's list function, for one kind code ("" for every kind) and a barcode priority.
// With sales on, each item's sale goods group (its path of titles) beside; sales' own tables, read only
// when the module is on.
QString fObjectListSql()
{
    return QStringLiteral("SELECT o.*, ") +
           (Session.ModuleFlags.ShowSale
                ? QStringLiteral("(SELECT Sal.Fun_Router(g.Company, g.Router, 'Object') FROM "
                                 "Sal.Tbl_GroupObjectDetail m JOIN Sal.Tbl_GroupObject g ON g.Company = "
                                 "m.Company AND g.RecNo = m.RefGroup WHERE m.Company = o.Company AND "
                                 "m.RefObject = o.RecNo ORDER BY m.RecNo LIMIT 1)")
                : QStringLiteral("NULL::text")) +
           QStringLiteral(" AS GroupObjectSale FROM Clr.SP_Objects(?, ?, ?, ?) o");
}

QVariantList fItemListValues(int priority, const QString &codeKind)
{
    return {Session.CompanyCode, ClrSession.ClrLenKind, priority, codeKind};
}

QVariantList fItemFields(const ClrItem &item)
{
    return QVariantList{item.code,           item.name,
                        item.latinName,      item.technicalSpecs,
                        item.nationalCode,   item.unit,
                        item.secondUnit,     item.each,
                        item.equal,          item.activeTolerance ? 1 : 0,
                        item.tolerance,      item.toleranceOut,
                        item.active ? 1 : 0, item.goodsType} +
           [&] {
               QVariantList limits;
               for (int limit : item.limits)
                   limits << limit;
               return limits;
           }();
}
} // namespace

SqlStatement fClrItemRows(int priority, const QString &codeKind)
{
    return {QStringLiteral("SELECT l.*, ") +
                fRecordVersionSql(QStringLiteral("clr.object"), QStringLiteral("l.Company"),
                                  {QStringLiteral("l.RecNo")}) +
                QStringLiteral(" FROM (") + fObjectListSql() + QStringLiteral(") l"),
            fItemListValues(priority, codeKind)};
}

SqlStatement fClrItemReportRows(int priority, const QString &codeKind)
{
    return {fObjectListSql() + QStringLiteral(" ORDER BY o.CodeObject"), fItemListValues(priority, codeKind)};
}

QList<int> fClrBarcodePriorities()
{
    QList<int> priorities;
    QSqlQuery q = fOpenQuery(
        QStringLiteral(
            "SELECT DISTINCT Priority FROM Tbl_Clr_ObjectBarCode WHERE Company = ? ORDER BY Priority"),
        {Session.CompanyCode});
    while (q.next())
        priorities << q.value(0).toInt();
    return priorities;
}

QByteArray fClrItemPicture(int item)
{
    QSqlQuery stored = fOpenQuery(
        QStringLiteral("SELECT Picture FROM Tbl_Clr_PictureObject WHERE Company = ? AND RNObject = ?"),
        {Session.CompanyCode, item});
    return stored.next() ? stored.value(0).toByteArray() : QByteArray();
}

void pClrSaveItemPicture(int item, const QByteArray &picture)
{
    pExecSQL(QStringLiteral("INSERT INTO Tbl_Clr_PictureObject (RecNo, Company, RNObject, Picture) VALUES "
                            "(?, ?, ?, ?) ON CONFLICT (Company, RNObject) DO UPDATE SET Picture = "
                            "EXCLUDED.Picture"),
             {fGeneratePK(QStringLiteral("dbo"), QStringLiteral("Tbl_Clr_PictureObject")),
              Session.CompanyCode, item, picture});
}

bool fClrGroupHasChildren(int group)
{
    return !fSqlIsEmpty(
        QStringLiteral("SELECT 1 FROM Tbl_Clr_DefineGroupObject WHERE Company = ? AND RNChild = ?"),
        {Session.CompanyCode, group});
}

QString fClrLargestItemNumber(const QString &prefix)
{
    return fSqlValue(
        QStringLiteral(
            "SELECT max(substr(CodeObject, ? + 1)) FROM Tbl_Clr_DefineObject WHERE Company = ? AND "
            "left(CodeObject, ?) = ? AND CodeObject ~ '^[0-9]+$' AND length(CodeObject) = ?"),
        {int(prefix.size()), Session.CompanyCode, int(prefix.size()), prefix, ClrSession.ClrLenObject});
}

bool fClrKindGroup(int group, const QString &codeKind, ClrItemGroup *found)
{
    QSqlQuery q = fOpenQuery(
        QStringLiteral(
            "SELECT g.CodeGroup, dbo.Fun_Clr_Router(g.Company, g.Router, 'Group') FROM "
            "Tbl_Clr_DefineGroupObject g WHERE g.Company = ? AND g.RecNo = ? AND left(g.CodeGroup, ?) = ?"),
        {Session.CompanyCode, group, ClrSession.ClrLenKind, codeKind});
    if (!q.next()) return false;
    *found = {group, q.value(0).toString(), QString(), q.value(1).toString()};
    return true;
}

bool fClrGroupOfItem(int item, ClrItemGroup *found)
{
    QSqlQuery group = fOpenQuery(
        QStringLiteral("SELECT g.RecNo, g.CodeGroup, g.NameGroup FROM Tbl_Clr_GroupObject m JOIN "
                       "Tbl_Clr_DefineGroupObject g ON g.Company = m.Company AND g.RecNo = m.RNGroup "
                       "WHERE m.Company = ? AND m.RNObject = ?"),
        {Session.CompanyCode, item});
    if (!group.next()) return false;
    *found = {group.value(0).toInt(), group.value(1).toString(), group.value(2).toString(), QString()};
    return true;
}

bool fClrGroupWithFixedSpecials(int group, ClrItemGroup *found)
{
    QSqlQuery q = fOpenQuery(
        QStringLiteral(
            "SELECT g.CodeGroup, g.NameGroup FROM Tbl_Clr_DefineGroupObject g WHERE g.Company = ? "
            "AND g.RecNo = ? AND EXISTS (SELECT 1 FROM Clr.Tbl_DefineGroupObjectSpec s WHERE "
            "s.Company = g.Company AND s.RNGroup = g.RecNo AND s.SpecType = 1 AND s.RNSpecial > 0)"),
        {Session.CompanyCode, group});
    if (!q.next()) return false;
    *found = {group, q.value(0).toString(), q.value(1).toString(), QString()};
    return true;
}

bool fClrItemCodeHeld(const QString &code, int recNo)
{
    return !fSqlIsEmpty(
        QStringLiteral(
            "SELECT 1 FROM Tbl_Clr_DefineObject WHERE Company = ? AND RecNo <> ? AND CodeObject = ?"),
        {Session.CompanyCode, recNo, code});
}

bool fClrItemNameHeld(const QString &name, const QString &des, int recNo)
{
    return !fSqlIsEmpty(
        QStringLiteral("SELECT 1 FROM Tbl_Clr_DefineObject WHERE Company = ? AND RecNo <> ? AND "
                       "replace(NameObject, ' ', '') = replace(?, ' ', '') AND "
                       "replace(coalesce(DesObject, ''), ' ', '') = replace(?, ' ', '')"),
        {Session.CompanyCode, recNo, name, des});
}

bool fClrItemUnitInUse(int item, int unit)
{
    return fSqlValue(QStringLiteral("SELECT dbo.Fun_Clr_ScrupleInUse(?, ?, ?)"),
                     {Session.CompanyCode, item, unit}) == u"true";
}

bool fClrItemUse(int item, bool deleting, ClrItemUse *use)
{
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT Message, Membership FROM dbo.Fun_Clr_ObjectUse(?, ?, ?)"),
                             {Session.CompanyCode, item, deleting});
    if (!q.next()) return false;
    *use = {q.value(0).toString(), q.value(1).toBool()};
    return true;
}

void pClrInsertItem(int recNo, const ClrItem &item, const QVariant &stylePrice, int group)
{
    pExecSQL(QStringLiteral(
                 "INSERT INTO Tbl_Clr_DefineObject (CodeObject, NameObject, LatinNameObject, "
                 "TechnicalSpecs, NationalCode, RNScruple, RNSecScruple, Each, Equal, "
                 "ActiveTolerance, Tolerance, ToleranceOut, Active, TTMS_GoodsType, MinBacklog, "
                 "MaxBacklog, AceOrdered, AmountOrdered, AceNick, Company, RecNo, StylePrice) "
                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?::numeric, ?::numeric, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                 "?, ?)"),
             fItemFields(item) + QVariantList{Session.CompanyCode, recNo, stylePrice});
    if (group == 0) return;
    pExecSQL(QStringLiteral("DELETE FROM Tbl_Clr_GroupObject WHERE Company = ? AND RNObject = ?"),
             {Session.CompanyCode, recNo});
    pExecSQL(QStringLiteral(
                 "INSERT INTO Tbl_Clr_GroupObject (RecNo, Company, RNObject, RNGroup) VALUES (?, ?, ?, ?)"),
             {fGeneratePK(QStringLiteral("dbo"), QStringLiteral("Tbl_Clr_GroupObject")), Session.CompanyCode,
              recNo, group});
}

void pClrUpdateItem(int recNo, const ClrItem &item, const QVariant &version)
{
    pExecSQL(QStringLiteral("SELECT Clr.SP_UpdateObject(?, ?, ?, ?, ?, ?, ?, ?, ?::integer, ?::numeric,"
                            " ?::numeric, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?::bigint)"),
             QVariantList{Session.CompanyCode, recNo} + fItemFields(item) + QVariantList{version});
}

void pClrDeleteItem(int recNo)
{
    pExecSQL(QStringLiteral("DELETE FROM Tbl_Clr_DefineObject WHERE Company = ? AND RecNo = ?"),
             {Session.CompanyCode, recNo});
}

void pClrSetGoodsType(const QStringList &items, int goodsType)
{
    pExecSQL(
        QStringLiteral("UPDATE Tbl_Clr_DefineObject SET TTMS_GoodsType = ? WHERE Company = ? AND RecNo = "
                       "ANY (?::integer[])"),
        {goodsType, Session.CompanyCode, QStringLiteral("{%1}").arg(items.join(u','))});
}

void pClrSetItemSpecials(int item, const QString &name, const QString &des, const QString &code,
                         const QVariant &version)
{
    pExecSQL(QStringLiteral("SELECT Clr.SP_UpdateObjectSpecials(?, ?, ?, ?, ?, ?::bigint)"),
             {Session.CompanyCode, item, name, des, code, version});
}

void pClrClearPickedItems()
{
    pExecSQL(QStringLiteral("DELETE FROM Tbl_Clr_TempListRecNo WHERE Company = ? AND UserID = ?"),
             {Session.CompanyCode, Session.UserCode});
}

void pClrPickItems(const QList<int> &keys)
{
    for (int key : keys)
        pExecSQL(
            QStringLiteral("INSERT INTO Tbl_Clr_TempListRecNo (RecNo, Company, UserID) VALUES (?, ?, ?)"),
            {key, Session.CompanyCode, Session.UserCode});
}

const char *fClrKindGroupsTail()
{
    return " AND left(K1.CodeGroup, ?) = ?";
}

QString fClrGroupItemsCondition()
{
    return QStringLiteral(" AND Active = 1 AND left(CodeObject, length(?)) = ? ORDER BY CodeObject");
}
