#include "trees/Unit_Por_ObjectTreeData.h"

#include "data/Session.h"
#include "data/Unit_Sql.h"

#include <QSqlQuery>

namespace {
// The goods items that are the product of a product tree's root, which are made here and do not break down.
const char *const NotMade =
    "NOT EXISTS (SELECT 1 FROM Tbl_Por_NewProductTree t WHERE t.Company = o.Company AND "
    "t.Parent = 0 AND t.KindOfService = 1 AND t.RNObject = o.RecNo)";
} // namespace

QList<PorBreakdownItem> fPorBreakdownItems(BreakdownFilter filter)
{
    QList<PorBreakdownItem> items;
    QSqlQuery q = fOpenQuery(
        QStringLiteral(
            "SELECT o.RecNo, o.CodeObject, o.NameObject, h.RecNo, h.MethodsCode, h.MethodsTitle, "
            "h.Instatuse, Main.Fun_RecordVersion('por.breakdown', h.Company, ARRAY[h.RecNo::text]) FROM "
            "Tbl_Clr_DefineObject o LEFT JOIN dbo.Tbl_Por_ObjectTree h ON h.Company = "
            "o.Company AND h.RNObject = o.RecNo WHERE o.Company = ? AND CASE ?::integer WHEN 1 THEN h.RecNo "
            "IS NOT NULL WHEN 2 THEN h.RecNo IS NULL AND %1 ELSE %1 END ORDER BY o.CodeObject")
            .arg(QLatin1String(NotMade)),
        {Session.CompanyCode, int(filter)});
    while (q.next())
        items.append({.item = q.value(0).toInt(),
                      .code = q.value(1).toString(),
                      .name = q.value(2).toString(),
                      .header = q.value(3).toInt(),
                      .methodsCode = q.value(4).toString(),
                      .methodsTitle = q.value(5).toString(),
                      .active = q.value(6),
                      .version = q.value(7)});
    return items;
}

QList<PorBreakdownOutput> fPorBreakdownOutputs(int header)
{
    QList<PorBreakdownOutput> outputs;
    QSqlQuery q = fOpenQuery(
        QStringLiteral("SELECT d.DRecNo, o.CodeObject, o.NameObject, trim_scale(d.RatioMaterial), d.IsRatio, "
                       "s.NameScruple, b.NameScruple, d.RNScurple, d.SubScurple FROM "
                       "dbo.Tbl_Por_DetailObjectTree d JOIN Tbl_Clr_DefineObject o ON o.Company = d.Company "
                       "AND o.RecNo = d.RNObject JOIN Tbl_Clr_DefineScruple s ON s.Company = d.Company AND "
                       "s.RecNo = d.RNScurple JOIN Tbl_Clr_DefineScruple b ON b.Company = d.Company AND "
                       "b.RecNo = d.SubScurple WHERE d.Company = ? AND d.RefRecNo = ? ORDER BY d.DRecNo"),
        {Session.CompanyCode, header});
    while (q.next())
        outputs.append({.key = q.value(0),
                        .code = q.value(1).toString(),
                        .name = q.value(2).toString(),
                        .ratio = q.value(3).toString(),
                        .isRatio = q.value(4).toInt() == 1,
                        .unitName = q.value(5).toString(),
                        .subUnitName = q.value(6).toString(),
                        .unit = q.value(7),
                        .subUnit = q.value(8)});
    return outputs;
}

std::optional<PorOutputItem> fPorOutputItem(const QString &code)
{
    QSqlQuery q =
        fOpenQuery(QStringLiteral("SELECT o.RecNo, o.NameObject, o.RNScruple, o.RNSecScruple FROM "
                                  "Tbl_Clr_DefineObject o WHERE o.Company = ? AND o.CodeObject = ? AND "
                                  "o.Active = 1 AND %1")
                       .arg(QLatin1String(NotMade)),
                   {Session.CompanyCode, code});
    if (!q.next()) return std::nullopt;
    PorOutputItem item{.item = q.value(0).toInt(), .name = q.value(1).toString(), .units = {}};
    QSqlQuery units =
        fOpenQuery(QStringLiteral("SELECT s.RecNo, s.NameScruple FROM Tbl_Clr_DefineScruple s "
                                  "WHERE s.Company = ? AND s.RecNo IN (?, ?) ORDER BY s.RecNo <> ?"),
                   {Session.CompanyCode, q.value(2), q.value(3), q.value(2)});
    while (units.next())
        item.units.append({units.value(0).toInt(), units.value(1).toString()});
    return item;
}

void pPorSaveObjectTree(const PorBreakdownSave &save)
{
    fPorCall(QStringLiteral("SELECT dbo.SP_Por_SaveObjectTree(?, ?, ?, ?, ?, ?, ?, ?::numeric, ?, ?, ?, ?)"),
             {Session.CompanyCode, save.item, save.methodsCode, save.methodsTitle, save.active, save.output,
              save.outputItem, save.ratio, save.isRatio, save.unit, save.subUnit, save.version});
}

void pPorDeleteBreakdownOutput(const QVariant &output)
{
    fOpenQuery(QStringLiteral("DELETE FROM dbo.Tbl_Por_DetailObjectTree WHERE Company = ? AND DRecNo = ?"),
               {Session.CompanyCode, output});
}
