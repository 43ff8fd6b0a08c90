#include "pricing/Unit_Sal_DocumentFactorsData.h"

#include "data/Session.h"

#include <QSqlQuery>

namespace SalDocumentFactorsData {
NewFactors fNewFactors(const QList<int> &held, int effect, const QString &date)
{
    return {QStringLiteral("Sal.Tbl_DefineBelong T1"),
            {QStringLiteral(" AND T1.IsActive = 1 AND T1.IndexDocumentUse = 2"
                            " AND NOT (T1.RecNo = ANY (?::integer[]))"
                            " AND EXISTS (SELECT 1 FROM Sal.Tbl_DefineGroupBelong g WHERE g.Company = T1.Company"
                            " AND g.RecNo = T1.RefGroup AND g.IndexEffectType = ?)"
                            " AND EXISTS (SELECT 1 FROM Sal.Tbl_HeadClause h WHERE h.Company = T1.Company"
                            " AND h.RefBelong = T1.RecNo AND h.StartDate COLLATE \"C\" <= ?"
                            " AND h.EndDate COLLATE \"C\" >= ?) ORDER BY T1.BelongCode"),
             {QVariant(fSqlIntArray(QList<int>{0} + held)), QVariant(effect), QVariant(date), QVariant(date)}}};
}

int fGiftPermission(int process, int form)
{
    return fSqlValue(QStringLiteral("SELECT Sal.Fun_PermissionsAddBelong(?, ?, ?)"),
                     {Session.CompanyCode, process, form})
        .toInt();
}

QList<Name> fGiftNames(const QList<int> &goods, const QList<int> &services, const QList<int> &units,
                       const QList<int> &cellars)
{
    QSqlQuery q = fOpenQuery(
        QStringLiteral("SELECT 'o', RecNo, CodeObject, NameObject FROM Tbl_Clr_DefineObject"
                       " WHERE Company = ? AND RecNo = ANY (?::integer[])"
                       " UNION ALL SELECT 's', RecNo, ServiceCode, ServiceName FROM Sal.Tbl_DefineService"
                       " WHERE Company = ? AND RecNo = ANY (?::integer[])"
                       " UNION ALL SELECT 'u', RecNo, '', NameScruple FROM Tbl_Clr_DefineScruple"
                       " WHERE Company = ? AND RecNo = ANY (?::integer[])"
                       " UNION ALL SELECT 'c', RecNo, CodeCellar, NameCellar FROM Tbl_Clr_DefineCellar"
                       " WHERE Company = ? AND RecNo = ANY (?::integer[])"),
        {Session.CompanyCode, fSqlIntArray(goods), Session.CompanyCode, fSqlIntArray(services), Session.CompanyCode,
         fSqlIntArray(units), Session.CompanyCode, fSqlIntArray(cellars)});
    QList<Name> names;
    while (q.next()) {
        // Services are named as items are: a gift line names one or the other.
        const QString kind = q.value(0).toString() == QLatin1String("s") ? QStringLiteral("o") : q.value(0).toString();
        names.append({kind, q.value(1).toInt(), q.value(2).toString(), q.value(3).toString()});
    }
    return names;
}

QString fGiftsSource(const QList<Gift> &gifts)
{
    QStringList values;
    for (const Gift &gift : gifts)
        values << QStringLiteral("(%1, %2, %3::text, %4::text)")
                      .arg(gift.gift)
                      .arg(Session.CompanyCode)
                      .arg(fQuoted(gift.code), fQuoted(gift.name));
    return QStringLiteral("(SELECT * FROM (VALUES %1) v(RecNo, Company, CodeObject, NameObject)) AS Tbl")
        .arg(values.join(u','));
}
} // namespace SalDocumentFactorsData
