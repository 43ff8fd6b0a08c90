#include "pricing/Unit_Sal_ClauseData.h"

#include "data/Session.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace SalClauseData {
namespace {
// The items of a saved condition, numbered as the window keeps them (AutoNumber), with what each names.
const QString ItemsSql = QStringLiteral(
    "SELECT (row_number() OVER (ORDER BY i.DRecNo))::integer AS AutoNumber, i.DRecNo,"
    " coalesce(i.RefObject, i.RefCustomer, i.RefDeliverySite, i.RefSaleCenter, i.RefSaleMethod) AS RefRecNo,"
    " i.KindOfService,"
    " coalesce(o.CodeObject, s.ServiceCode, c.CustomerCode, d.SiteCode, sc.SaleCenterCode, "
    "m.MethodCode)::varchar(100)"
    "  AS Code,"
    " coalesce(o.NameObject, s.ServiceName, c.CustomerName, d.SiteName, sc.SaleCenterName, "
    "m.MethodName)::varchar(1000)"
    "  AS Name,"
    " i.RefScruple, u.NameScruple::varchar(100) AS ScrupleName,"
    " (CASE WHEN i.KindOfService = 1 THEN (SELECT g.GroupName FROM Sal.Tbl_GroupObjectDetail x JOIN"
    "   Sal.Tbl_GroupObject g ON g.Company = x.Company AND g.RecNo = x.RefGroup WHERE x.Company = i.Company "
    "AND"
    "   x.RefObject = i.RefObject)"
    "  WHEN i.KindOfService = 2 THEN (SELECT g.GroupName FROM Sal.Tbl_GroupServiceDetail x JOIN"
    "   Sal.Tbl_GroupService g ON g.Company = x.Company AND g.RecNo = x.RefGroup WHERE x.Company = i.Company "
    "AND"
    "   x.RefService = i.RefObject)"
    "  WHEN i.RefCustomer IS NOT NULL THEN (SELECT min(g.GroupName) FROM Sal.Tbl_GroupCustomerDetail x JOIN"
    "   Sal.Tbl_GroupCustomer g ON g.Company = x.Company AND g.RecNo = x.RefGroup AND g.IndexKind = 1 WHERE"
    "   x.Company = i.Company AND x.RefCustomer = i.RefCustomer) END)::varchar(1000) AS GroupName,"
    " coalesce(o.CodeObject, s.ServiceCode, c.CustomerCode, d.SiteCode, sc.SaleCenterCode, "
    "m.MethodCode)::varchar(100)"
    "  AS FoundCode"
    " FROM Sal.Tbl_DetailClause i"
    " LEFT JOIN Tbl_Clr_DefineObject o ON i.KindOfService = 1 AND o.Company = i.Company AND o.RecNo = "
    "i.RefObject"
    " LEFT JOIN Sal.Tbl_DefineService s ON i.KindOfService = 2 AND s.Company = i.Company AND s.RecNo = "
    "i.RefObject"
    " LEFT JOIN Sal.View_DefineCustomer c ON c.Company = i.Company AND c.RecNo = i.RefCustomer"
    " LEFT JOIN Sal.Tbl_DefineDeliverySite d ON d.Company = i.Company AND d.RecNo = i.RefDeliverySite"
    " LEFT JOIN Sal.View_DefineSaleCenter sc ON sc.Company = i.Company AND sc.RecNo = i.RefSaleCenter"
    " LEFT JOIN Sal.Tbl_DefineSaleMethod m ON m.Company = i.Company AND m.RecNo = i.RefSaleMethod"
    " LEFT JOIN Tbl_Clr_DefineScruple u ON u.Company = i.Company AND u.RecNo = i.RefScruple"
    " WHERE i.Company = ? AND i.RefRecNo = ? ORDER BY i.DRecNo");

// The tiers of a saved condition with their item's key, the gift's warehouse, item and unit.
const QString TiersSql = QStringLiteral(
    "SELECT i.DRecNo AS ItemDRecNo, t.RecNo, t.Low, t.High, t.EachBelong, t.Amount, t.RefCellar,"
    " cl.CodeCellar::varchar(100) AS CellarCode, t.RefObject AS RefRecNo, t.KindOfService,"
    " coalesce(o.CodeObject, s.ServiceCode)::varchar(100) AS Code,"
    " coalesce(o.NameObject, s.ServiceName)::varchar(1000) AS Name, t.RefScruple,"
    " u.NameScruple::varchar(100) AS ScrupleName, t.PriLow, t.ForLow, t.PriHigh, t.ForHigh, t.PriAmount,"
    " t.ForAmount, coalesce(o.CodeObject, s.ServiceCode)::varchar(100) AS FoundCode,"
    " cl.CodeCellar::varchar(100) AS FoundCellar"
    " FROM Sal.Tbl_DetailStepwise t"
    " JOIN Sal.Tbl_DetailClause i ON i.Company = t.Company AND i.DRecNo = t.RefDRecNo"
    " LEFT JOIN Tbl_Clr_DefineCellar cl ON cl.Company = t.Company AND cl.RecNo = t.RefCellar"
    " LEFT JOIN Tbl_Clr_DefineObject o ON t.KindOfService = 1 AND o.Company = t.Company AND o.RecNo = "
    "t.RefObject"
    " LEFT JOIN Sal.Tbl_DefineService s ON t.KindOfService = 2 AND s.Company = t.Company AND s.RecNo = "
    "t.RefObject"
    " LEFT JOIN Tbl_Clr_DefineScruple u ON u.Company = t.Company AND u.RecNo = t.RefScruple"
    " WHERE i.Company = ? AND i.RefRecNo = ? ORDER BY i.DRecNo, t.Low, t.RecNo");

// Where a code of each relation (and kind) is found: table, key, code and name columns, main unit.
struct Lookup
{
    QString table, code, name, unit;
};
Lookup fClauseLookup(int relation, int kind)
{
    if ((relation == 2 || relation == 4 || relation == 0) && kind == 1)
        return {QStringLiteral("Tbl_Clr_DefineObject"), QStringLiteral("CodeObject"),
                QStringLiteral("NameObject"), QStringLiteral("RNScruple")};
    if (relation == 2 || relation == 4 || relation == 0)
        return {QStringLiteral("Sal.Tbl_DefineService"), QStringLiteral("ServiceCode"),
                QStringLiteral("ServiceName"), QStringLiteral("RNScruple")};
    if (relation == 3)
        return {QStringLiteral("Sal.View_DefineCustomer"), QStringLiteral("CustomerCode"),
                QStringLiteral("CustomerName"), QString()};
    if (relation == 5)
        return {QStringLiteral("Sal.Tbl_DefineDeliverySite"), QStringLiteral("SiteCode"),
                QStringLiteral("SiteName"), QString()};
    if (relation == 6)
        return {QStringLiteral("Sal.View_DefineSaleCenter"), QStringLiteral("SaleCenterCode"),
                QStringLiteral("SaleCenterName"), QString()};
    return {QStringLiteral("Sal.Tbl_DefineSaleMethod"), QStringLiteral("MethodCode"),
            QStringLiteral("MethodName"), QString()};
}

// The first date of a use, empty when none.
QString fClauseFirstUse(const QString &sql, const QVariantList &values)
{
    QSqlQuery q = fOpenQuery(sql, values);
    return q.next() ? q.value(0).toString() : QString();
}
} // namespace

Found fFind(int relation, int kind, const QString &code)
{
    const Lookup l = fClauseLookup(relation, kind);
    const QString unit = l.unit.isEmpty() ? QStringLiteral("NULL::integer") : QStringLiteral("t.") + l.unit;
    QSqlQuery q =
        fOpenQuery(QStringLiteral("SELECT t.RecNo, t.%1, %2, u.NameScruple FROM %3 t LEFT JOIN"
                                  " Tbl_Clr_DefineScruple u ON u.Company = t.Company AND u.RecNo = %2"
                                  " WHERE t.Company = ? AND t.%4 = ?")
                       .arg(l.name, unit, l.table, l.code),
                   {Session.CompanyCode, code});
    if (!q.next()) return {};
    return {q.value(0), q.value(1).toString(), q.value(2), q.value(3).toString()};
}

SqlStatement fClauses(int belong)
{
    return {QStringLiteral("SELECT h.*, c.CustomerCode, c.CustomerName, (CASE h.IndexTypeBase WHEN 1 THEN"
                           " 'مقدار' ELSE 'مبلغ' END)::varchar(10) AS TypeBase,"
                           // each condition with the version its save sends back (fEditVersion)
                           " Main.Fun_RecordVersion('sal.clause', h.Company, ARRAY[h.RecNo::text]) AS RecordVersion"
                           " FROM Sal.Tbl_HeadClause h"
                           " LEFT JOIN Sal.View_DefineCustomer c ON c.Company = h.Company AND c.RecNo ="
                           " h.HRefCustomer WHERE h.Company = ? AND h.RefBelong = ? ORDER BY h.StartDate,"
                           " h.RecNo"),
            {Session.CompanyCode, belong}};
}

SqlStatement fItems(int recNo)
{
    return {ItemsSql, {Session.CompanyCode, recNo}};
}

SqlStatement fTiers(int recNo)
{
    return {TiersSql, {Session.CompanyCode, recNo}};
}

QList<QVariantMap> fTierRows(int recNo)
{
    QList<QVariantMap> rows;
    QSqlQuery tiers = fOpenQuery(TiersSql, {Session.CompanyCode, recNo});
    while (tiers.next()) {
        QVariantMap tier;
        const QSqlRecord record = tiers.record();
        for (int i = 0; i < record.count(); ++i)
            tier.insert(record.fieldName(i).toLower(), tiers.value(i));
        rows.append(tier);
    }
    return rows;
}

QString fPickSource(int relation, int kind)
{
    const Lookup l = fClauseLookup(relation, kind);
    return QStringLiteral("(SELECT RecNo, Company, %1::varchar(100) AS Code, %2::varchar(1000) AS Name FROM %3"
                          " WHERE Company = %4) AS Tbl")
        .arg(l.code, l.name, l.table)
        .arg(Session.CompanyCode);
}

QString fGroupSource(int relation, int kind)
{
    const QString groups = relation == 3 ? QStringLiteral("Sal.Tbl_GroupCustomer")
                           : kind == 1   ? QStringLiteral("Sal.Tbl_GroupObject")
                                         : QStringLiteral("Sal.Tbl_GroupService");
    return QStringLiteral("(SELECT RecNo, Company, GroupCode, GroupName, Router FROM %1 WHERE Company = %2"
                          " AND RNChild <> 0%3) AS Tbl")
        .arg(groups)
        .arg(Session.CompanyCode)
        .arg(relation == 3 ? QStringLiteral(" AND IndexKind = 1") : QString());
}

QList<Member> fGroupMembers(int relation, int kind, int group)
{
    QString sql;
    if (relation == 3)
        sql = QStringLiteral(
            "SELECT DISTINCT c.RecNo, c.CustomerCode, c.CustomerName, p.GroupName FROM Sal.Tbl_GroupCustomer "
            "p"
            " JOIN Sal.Tbl_GroupCustomer g ON g.Company = p.Company AND g.IndexKind = p.IndexKind AND "
            "g.Router LIKE"
            " p.Router || '%' JOIN Sal.Tbl_GroupCustomerDetail d ON d.Company = g.Company AND d.RefGroup = "
            "g.RecNo"
            " JOIN Sal.View_DefineCustomer c ON c.Company = d.Company AND c.RecNo = d.RefCustomer"
            " WHERE p.Company = ? AND p.RecNo = ? ORDER BY c.CustomerCode");
    else if (kind == 1)
        sql = QStringLiteral(
            "SELECT DISTINCT o.RecNo, o.CodeObject, o.NameObject, p.GroupName FROM Sal.Tbl_GroupObject p"
            " JOIN Sal.Tbl_GroupObject g ON g.Company = p.Company AND g.Router LIKE p.Router || '%'"
            " JOIN Sal.Tbl_GroupObjectDetail d ON d.Company = g.Company AND d.RefGroup = g.RecNo"
            " JOIN Tbl_Clr_DefineObject o ON o.Company = d.Company AND o.RecNo = d.RefObject"
            " WHERE p.Company = ? AND p.RecNo = ? ORDER BY o.CodeObject");
    else
        sql = QStringLiteral(
            "SELECT DISTINCT s.RecNo, s.ServiceCode, s.ServiceName, p.GroupName FROM Sal.Tbl_GroupService p"
            " JOIN Sal.Tbl_GroupService g ON g.Company = p.Company AND g.Router LIKE p.Router || '%'"
            " JOIN Sal.Tbl_GroupServiceDetail d ON d.Company = g.Company AND d.RefGroup = g.RecNo"
            " JOIN Sal.Tbl_DefineService s ON s.Company = d.Company AND s.RecNo = d.RefService"
            " WHERE p.Company = ? AND p.RecNo = ? ORDER BY s.ServiceCode");
    QList<Member> members;
    QSqlQuery q = fOpenQuery(sql, {Session.CompanyCode, group});
    while (q.next())
        members.append({q.value(0), q.value(1).toString(), q.value(2).toString(), q.value(3)});
    return members;
}

QString fUnitSource(int object, int kind)
{
    return QStringLiteral("(SELECT u.RecNo, u.Company, u.NameScruple FROM Tbl_Clr_DefineScruple u WHERE"
                          " u.Company = %1 AND u.RecNo IN (SELECT %2 FROM %3 WHERE Company = %1 AND RecNo = %4"
                          " UNION ALL SELECT %5 FROM %3 WHERE Company = %1 AND RecNo = %4)) AS Tbl")
        .arg(Session.CompanyCode)
        .arg(QStringLiteral("RNScruple"),
             kind == 1 ? QStringLiteral("Tbl_Clr_DefineObject") : QStringLiteral("Sal.Tbl_DefineService"))
        .arg(object)
        .arg(kind == 1 ? QStringLiteral("RNSecScruple") : QStringLiteral("RNScruple"));
}

std::optional<UnitRatio> fUnitRatio(const QVariant &object)
{
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT RNScruple, RNSecScruple, Each, Equal FROM Tbl_Clr_DefineObject"
                                            " WHERE Company = ? AND RecNo = ?"),
                             {Session.CompanyCode, object});
    if (!q.next()) return std::nullopt;
    return UnitRatio{q.value(0).toInt(), q.value(1), q.value(2).toString(), q.value(3).toString()};
}

QString fFirstUse(int belong, const QVariant &start, const QVariant &end)
{
    return fClauseFirstUse(QStringLiteral("SELECT coalesce(FirstDate, '') FROM Sal.Fun_BelongUseDates(?, ?, ?, ?)"),
                           {Session.CompanyCode, belong, start, end});
}

QString fFirstItemUse(int belong, const QVariant &start, const QVariant &end, int relation, const QVariant &item,
                      const QVariant &kind)
{
    return fClauseFirstUse(
        QStringLiteral("SELECT coalesce(FirstDate, '') FROM Sal.Fun_BelongUseDates(?, ?, ?, ?, ?, ?, ?)"),
        {Session.CompanyCode, belong, start, end, relation, item, kind});
}

int fSave(const Save &save)
{
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT Sal.SP_SaveClause(?, ?, ?, ?, ?, ?, ?, ?, ?::jsonb, ?)"),
                             {Session.CompanyCode, save.recNo, save.belong, save.title, save.startDate, save.endDate,
                              save.typeBase, save.customer, save.itemsJson, save.version});
    return q.next() ? q.value(0).toInt() : 0;
}

void pDelete(const QVariant &recNo)
{
    pExecSQL(QStringLiteral("SELECT Sal.SP_DeleteClause(?, ?)"), {Session.CompanyCode, recNo});
}
} // namespace SalClauseData
