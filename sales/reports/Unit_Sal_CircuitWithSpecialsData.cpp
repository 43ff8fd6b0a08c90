#include "reports/Unit_Sal_CircuitWithSpecialsData.h"

#include "data/Session.h"

SqlStatement fSalCircuitWithSpecialsRows(const QString &start, const QString &end, int group)
{
    return {QStringLiteral("SELECT * FROM Sal.SP_Sal_CircuitWithSpecials(?, ?, ?, ?)"), {start, end, 0, group}};
}

SqlStatement fSalCircuitWithSpecialsPrint(const SqlStatement &rows)
{
    return {QStringLiteral("SELECT row_number() OVER (ORDER BY r.CodeObject, t.n) AS Seq, r.CodeObject, r.NameObject,"
                           " r.NameScruple, r.SaleQty, r.ReturnQty, r.NetQty, r.NetAmount, t.title AS SpecialName,"
                           " r.Vals[t.n] AS SpecialValue FROM (") +
                rows.sql +
                QStringLiteral(") r LEFT JOIN LATERAL unnest(r.Titles) WITH ORDINALITY t(title, n) ON r.Vals[t.n] <> ''"
                               " ORDER BY 1"),
            rows.values};
}

QList<SalGoodsGroup> fSalLeafGoodsGroups()
{
    QList<SalGoodsGroup> groups;
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT g.RecNo, g.CodeGroup, g.NameGroup FROM Tbl_Clr_DefineGroupObject g WHERE "
                                            "g.Company = ? AND NOT EXISTS (SELECT 1 FROM Tbl_Clr_DefineGroupObject c WHERE c.Company "
                                            "= g.Company AND c.RNChild = g.RecNo AND c.RecNo <> g.RecNo) ORDER BY g.CodeGroup"),
                             {Session.CompanyCode});
    while (q.next())
        groups.append({q.value(0), q.value(1).toString(), q.value(2).toString()});
    return groups;
}
