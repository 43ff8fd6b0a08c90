#include "reports/Unit_Sal_ReportInformationObjectData.h"

#include "data/Session.h"

#include <QSqlQuery>

SqlStatement fSalGoodsStatus(const QString &start, const QString &end, const QVariant &kinds, const QVariant &groups,
                             const QVariant &goods, const QVariant &barcodes)
{
    return {QStringLiteral("SELECT * FROM Sal.SP_ReportInformationObject(?, ?, ?, ?::int[], ?::int[], ?::int[], "
                           "?::int[]) ORDER BY Radif"),
            {Session.FiscalYearStart, start, end, kinds, groups, goods, barcodes}};
}

SqlStatement fSalGoodsSpecials(int itemGroup, bool allPrices, const QVariant &goods, const QVariant &barcodes)
{
    return {QStringLiteral("SELECT * FROM Sal.SP_ObjectSpecial(?, ?, ?, ?::int[], ?::int[])"),
            {itemGroup, Session.FiscalYearStart, allPrices, goods, barcodes}};
}

std::optional<QVariantList> fSalGoodsSaleSummary(const QVariant &item, const QString &start, const QString &end)
{
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT * FROM Sal.Fun_ObjectSaleSummary(?, ?, ?)"), {item, start, end});
    if (!q.next()) return std::nullopt;
    return QVariantList{q.value(0), q.value(1), q.value(2), q.value(3)};
}

QList<SalGoodsChoice> fSalGoodsChoices(int list)
{
    static const char *lists[] = {
        "SELECT RecNo, CodeKind, NameKind FROM Tbl_Clr_DefineCellarKind WHERE Company = ? ORDER BY CodeKind",
        "SELECT RecNo, GroupCode, GroupName FROM Sal.Tbl_GroupObject WHERE Company = ? ORDER BY GroupCode",
        "SELECT RecNo, CodeObject, NameObject FROM Tbl_Clr_DefineObject WHERE Company = ? ORDER BY "
        "CodeObject",
        "SELECT b.RecNo, b.BarCode, o.NameObject FROM Tbl_Clr_ObjectBarCode b JOIN Tbl_Clr_DefineObject o"
        " ON o.Company = b.Company AND o.RecNo = b.RNObject WHERE b.Company = ? ORDER BY b.BarCode"};
    QSqlQuery q = fOpenQuery(QLatin1String(lists[list]), {Session.CompanyCode});
    QList<SalGoodsChoice> choices;
    while (q.next())
        choices.append({q.value(0).toInt(), q.value(1).toString(), q.value(2).toString()});
    return choices;
}
