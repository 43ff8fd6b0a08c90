#include "standard/Unit_Cos_GroupObjectData.h"

#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"

#include <QSqlQuery>

QList<GoodsGroup> fCosGoodsGroups()
{
    QSqlQuery groups = fOpenQuery(QStringLiteral("SELECT RecNo, RNChild, CodeGroup, NameGroup FROM "
                                                 "Tbl_Clr_DefineGroupObject WHERE Company = ? ORDER BY "
                                                 "CodeGroup"),
                                  {Session.CompanyCode});
    QList<GoodsGroup> rows;
    while (groups.next())
        rows.append({groups.value(0).toInt(), groups.value(1).toInt(), groups.value(2).toString(),
                     groups.value(3).toString()});
    return rows;
}

void pSetCosGroupGoods(DataSet &rows, const QString &code)
{
    // The code is matched as a prefix: a LIKE pattern's own characters in it are taken literally.
    QString pattern = code;
    pattern.replace(u'\\', QStringLiteral("\\\\"))
        .replace(u'%', QStringLiteral("\\%"))
        .replace(u'_', QStringLiteral("\\_"));
    rows.setSql(
        QStringLiteral(
            "SELECT o.RecNo, o.CodeObject, o.NameObject, g.NameGroup, g.NameGroup AS NameNode, g.CodeGroup, "
            "dbo.Fun_Clr_Router(g.Company, g.Router, 'Group') AS NameRouter "
            "FROM "
            "Tbl_Clr_GroupObject m JOIN Tbl_Clr_DefineGroupObject g ON g.Company = m.Company AND "
            "g.RecNo = m.RNGroup JOIN Tbl_Clr_DefineObject o ON o.Company = m.Company AND o.RecNo = "
            "m.RNObject WHERE m.Company = ? AND ? <> '' AND g.CodeGroup LIKE ? || '%' ORDER BY "
            "o.CodeObject"),
        {Session.CompanyCode, code, pattern});
}

bool fCosGoodHasStandardRate(int object, int period)
{
    return fSqlValue(QStringLiteral("SELECT count(*) FROM Tbl_Cos_DeterminStandardFee WHERE Company = ? AND "
                                    "RNObject = ? AND RNPeriod = ?"),
                     {Session.CompanyCode, object, period})
               .toInt() != 0;
}
