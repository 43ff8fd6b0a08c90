#include "pricing/Unit_Sal_DefineBelongData.h"

#include "data/Session.h"
#include "pricing/Unit_Sal_DefineBelong.h"

#include <QSqlQuery>

namespace SalBelongData {
namespace {
// Whether the query finds a row.
bool fSalBelongFound(const QString &sql, const QVariantList &values)
{
    QSqlQuery q = fOpenQuery(sql, values);
    return q.next();
}
} // namespace

SqlStatement fGroupList()
{
    return {QStringLiteral("SELECT g.*, %1 AS OperationType, %2 AS EffectType, %3 AS SaleType"
                           " FROM Sal.Tbl_DefineGroupBelong g WHERE g.Company = ? ORDER BY g.GroupCode")
                .arg(SalBelong::fCaptionSql(QStringLiteral("g.IndexOperationType"), SalBelong::fOperationTypes()),
                     SalBelong::fCaptionSql(QStringLiteral("g.IndexEffectType"), SalBelong::fEffectTypes()),
                     SalBelong::fCaptionSql(QStringLiteral("g.IndexDistrictSale"), SalBelong::fDistricts())),
            {Session.CompanyCode}};
}

bool fGroupHasFactors(int recNo)
{
    return fSalBelongFound(QStringLiteral("SELECT 1 FROM Sal.Tbl_DefineBelong WHERE Company = ? AND RefGroup = ?"),
                           {Session.CompanyCode, recNo});
}

bool fGroupCodeTaken(const QString &code, int self)
{
    return fSalBelongFound(QStringLiteral("SELECT 1 FROM Sal.Tbl_DefineGroupBelong WHERE Company = ? AND GroupCode = ?"
                                          " AND RecNo <> ?"),
                           {Session.CompanyCode, code, self});
}

bool fGroupNameTaken(const QString &name, int self)
{
    return fSalBelongFound(QStringLiteral("SELECT 1 FROM Sal.Tbl_DefineGroupBelong WHERE Company = ? AND GroupName = ?"
                                          " AND RecNo <> ?"),
                           {Session.CompanyCode, name, self});
}

QList<Group> fGroups()
{
    QList<Group> groups;
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT RecNo, GroupCode, GroupName, IndexOperationType,"
                                            " IndexEffectType, IndexDistrictSale FROM Sal.Tbl_DefineGroupBelong"
                                            " WHERE Company = ? ORDER BY GroupCode"),
                             {Session.CompanyCode});
    while (q.next())
        groups.append({q.value(0).toInt(), q.value(1).toString(), q.value(2).toString(), q.value(3).toInt(),
                       q.value(4).toInt(), q.value(5).toInt()});
    return groups;
}

SqlStatement fFactorList(int group)
{
    return {QStringLiteral("SELECT b.*, g.GroupName, g.GroupCode, g.IndexEffectType, g.IndexDistrictSale,"
                           " %1 AS BelongType, %2 AS Relation FROM Sal.Tbl_DefineBelong b"
                           " JOIN Sal.Tbl_DefineGroupBelong g ON g.Company = b.Company AND g.RecNo = b.RefGroup"
                           " WHERE b.Company = ? AND (? = 0 OR b.RefGroup = ?) ORDER BY b.BelongCode")
                .arg(SalBelong::fCaptionSql(QStringLiteral("b.IndexBelongType"), SalBelong::fBelongTypes()),
                     SalBelong::fCaptionSql(QStringLiteral("b.IndexRelation"), SalBelong::fRelations())),
            {Session.CompanyCode, group, group}};
}

std::optional<Use> fUse(int recNo)
{
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT OnDocuments, HasClauses, InCommissions FROM Sal.Fun_BelongUse(?, ?)"),
                             {Session.CompanyCode, recNo});
    if (!q.next()) return std::nullopt;
    return Use{q.value(0).toBool(), q.value(1).toBool(), q.value(2).toBool()};
}

bool fFactorCodeTaken(const QString &code, int self)
{
    return fSalBelongFound(QStringLiteral("SELECT 1 FROM Sal.Tbl_DefineBelong WHERE Company = ? AND BelongCode = ?"
                                          " AND RecNo <> ?"),
                           {Session.CompanyCode, code, self});
}

bool fFactorNameTaken(const QString &name, int self)
{
    return fSalBelongFound(QStringLiteral("SELECT 1 FROM Sal.Tbl_DefineBelong WHERE Company = ? AND BelongName = ?"
                                          " AND RecNo <> ?"),
                           {Session.CompanyCode, name, self});
}
} // namespace SalBelongData
