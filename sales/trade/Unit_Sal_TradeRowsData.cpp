#include "trade/Unit_Sal_TradeRowsData.h"

#include "data/Session.h"

namespace TradeRowsData {
namespace {
std::optional<QSqlRecord> fTradeRowRecord(const QString &sql, const QVariantList &values)
{
    QSqlQuery q = fOpenQuery(sql, values);
    if (!q.next()) return std::nullopt;
    return q.record();
}
} // namespace

std::optional<QSqlRecord> fBarcodeItem(const QString &code, const Term &term)
{
    QVariantList values{Session.CompanyCode, code};
    const QString condition = term(values);
    return fTradeRowRecord(
        QStringLiteral(
            "SELECT b.RecNo, o.RecNo, o.CodeObject, o.NameObject, coalesce(b.DefaultValue, 0), "
            "b.RNScruple, bs.NameScruple, o.RNScruple, s1.NameScruple, coalesce(o.RNSecScruple, 0), "
            "o.Each, o.Equal, o.CodeSpecialObject FROM Tbl_Clr_ObjectBarCode b "
            "JOIN Tbl_Clr_DefineObject o ON o.Company = b.Company AND o.RecNo = b.RNObject "
            "LEFT JOIN Tbl_Clr_DefineScruple bs ON bs.Company = b.Company AND bs.RecNo = b.RNScruple "
            "LEFT JOIN Tbl_Clr_DefineScruple s1 ON s1.Company = o.Company AND s1.RecNo = o.RNScruple "
            "WHERE b.Company = ? AND b.BarCode = ? AND o.Active = 1") +
            condition + QStringLiteral(" ORDER BY b.Priority, b.RecNo LIMIT 1"),
        values);
}

std::optional<QSqlRecord> fGoodsItem(bool byName, const QString &code, const QString &name, const Term &term)
{
    QVariantList values{byName ? name : code, Session.CompanyCode, code, byName ? name : QString()};
    const QString condition = term(values);
    return fTradeRowRecord(
        QStringLiteral(
            "SELECT o.RecNo, o.CodeObject, o.NameObject, o.RNScruple, s1.NameScruple, "
            "coalesce(o.RNSecScruple, 0), s2.NameScruple, o.Each, o.Equal, o.CodeSpecialObject, "
            "(o.%1 = ?) AS exact FROM Tbl_Clr_DefineObject o "
            "LEFT JOIN Tbl_Clr_DefineScruple s1 ON s1.Company = o.Company AND s1.RecNo = o.RNScruple "
            "LEFT JOIN Tbl_Clr_DefineScruple s2 ON s2.Company = o.Company AND s2.RecNo = o.RNSecScruple "
            "WHERE o.Company = ? AND o.Active = 1 AND (o.CodeObject = ? OR o.NameObject = ?)")
                .arg(byName ? QStringLiteral("NameObject") : QStringLiteral("CodeObject")) +
            condition + QStringLiteral(" ORDER BY exact DESC, o.RecNo LIMIT 1"),
        values);
}

std::optional<QSqlRecord> fServiceItem(bool byName, const QString &code, const QString &name, const Term &term)
{
    QVariantList values{byName ? name : code, Session.CompanyCode, code, byName ? name : QString()};
    const QString condition = term(values);
    return fTradeRowRecord(
        QStringLiteral(
            "SELECT v.RecNo, v.ServiceCode, v.ServiceName, v.RNScruple, s.NameScruple, "
            "(v.%1 = ?) AS exact FROM Sal.Tbl_DefineService v "
            "LEFT JOIN Tbl_Clr_DefineScruple s ON s.Company = v.Company AND s.RecNo = v.RNScruple "
            "WHERE v.Company = ? AND v.Active = 1 AND (v.ServiceCode = ? OR v.ServiceName = ?)")
                .arg(byName ? QStringLiteral("ServiceName") : QStringLiteral("ServiceCode")) +
            condition + QStringLiteral(" ORDER BY exact DESC, v.RecNo LIMIT 1"),
        values);
}

std::optional<QSqlRecord> fCellar(bool byName, const QString &typed, const Term &term)
{
    QVariantList values{Session.CompanyCode, typed};
    const QString condition = term(values);
    // Consignment goods are not sold.
    return fTradeRowRecord(QStringLiteral("SELECT RecNo, CodeCellar, NameCellar FROM Tbl_Clr_DefineCellar "
                                          "WHERE Company = ? AND %1 = ? AND Active = 1 AND IsAmani = 0")
                                   .arg(byName ? QStringLiteral("NameCellar") : QStringLiteral("CodeCellar")) +
                               condition,
                           values);
}

std::optional<QSqlRecord> fUnitBarcode(int item, int unit)
{
    return fTradeRowRecord(QStringLiteral("SELECT RecNo, BarCode FROM Tbl_Clr_ObjectBarCode WHERE Company = ? "
                                          "AND RNObject = ? AND RNScruple = ? ORDER BY Priority, RecNo LIMIT 1"),
                           {Session.CompanyCode, item, unit});
}

QString fBarcodeStep(const QString &barcode)
{
    return fSqlValue(QStringLiteral("SELECT coalesce(max(DefaultValue), 0) FROM "
                                    "Tbl_Clr_ObjectBarCode WHERE Company = ? AND BarCode = ?"),
                     {Session.CompanyCode, barcode});
}

QSet<int> fBarcodedItems(const QVariantList &items)
{
    QStringList marks(items.size(), QStringLiteral("?"));
    QVariantList values{Session.CompanyCode};
    values << items;
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT DISTINCT g.RNObject FROM Tbl_Clr_GroupObject g"
                                            " JOIN Clr.Tbl_DefineGroupObjectSpec s ON s.Company = g.Company"
                                            " AND s.RNGroup = g.RNGroup AND s.SpecType = 2 AND s.IsBarCode = 1"
                                            " WHERE g.Company = ? AND g.RNObject IN (%1)")
                                 .arg(marks.join(QLatin1Char(','))),
                             values);
    QSet<int> barcoded;
    while (q.next())
        barcoded.insert(q.value(0).toInt());
    return barcoded;
}

QVariant fItemUnitOfName(const QString &name, int mainUnit, int secondUnit)
{
    QSqlQuery q = fOpenQuery(
        QStringLiteral("SELECT s.RecNo FROM Tbl_Clr_DefineScruple s WHERE s.Company = ? AND s.NameScruple = ? "
                       "AND s.RecNo IN (?, ?)"),
        {Session.CompanyCode, name, mainUnit, secondUnit});
    return q.next() ? q.value(0) : QVariant();
}

std::optional<QSqlRecord> fProjectOfCode(const QString &code)
{
    return fTradeRowRecord(QStringLiteral("SELECT RecNo, CodeFormal FROM View_Acc_ListFormal WHERE "
                                          "Company = ? AND StateFormal = 5 AND Active = 1 AND CodeFormal = ?"),
                           {Session.CompanyCode, code});
}

std::optional<QSqlRecord> fFormalOfCode(const QList<int> &kinds, const QString &code)
{
    QStringList numbers;
    for (int kind : kinds)
        numbers << QString::number(kind);
    return fTradeRowRecord(
        QStringLiteral("SELECT RecNo, CodeFormal, NameFormal, RNGroupFormal FROM View_Acc_ListFormal "
                       "WHERE Company = ? AND Active = 1 AND StateFormal = ANY(CAST(? AS integer[])) "
                       "AND CodeFormal = ? ORDER BY StateFormal, RecNo LIMIT 1"),
        {Session.CompanyCode, QStringLiteral("{%1}").arg(numbers.join(u',')), code});
}

std::optional<QSqlRecord> fSaleCenterOfCode(const QString &code)
{
    return fTradeRowRecord(QStringLiteral("SELECT RecNo, SaleCenterCode FROM Sal.Tbl_DefineSaleCenter WHERE Company = ? AND "
                                          "IsActive = 1 AND SaleCenterCode = ?"),
                           {Session.CompanyCode, code});
}

SqlStatement fKindsList()
{
    return {QStringLiteral("(SELECT 1 AS RecNo, ?::integer AS Company, 'کالا'::text AS ServiceName "
                           "UNION ALL SELECT 2, ?, 'خدمات' UNION ALL SELECT 3, ?, 'دارایی  ثابت') AS t"),
            {Session.CompanyCode, Session.CompanyCode, Session.CompanyCode}};
}

SqlStatement fReceiptMethodsList()
{
    return {QStringLiteral("(SELECT 1 AS RecNo, ?::integer AS Company, 'نقدي'::text AS RcptMethodName "
                           "UNION ALL SELECT 2, ?, 'موقت' UNION ALL SELECT 3, ?, 'دائمي') AS t"),
            {Session.CompanyCode, Session.CompanyCode, Session.CompanyCode}};
}

bool fItemAttributesShown()
{
    return fSqlValue(QStringLiteral("SELECT coalesce(ClrObjectSpecial, 0) FROM Main.Tbl_SystemManager "
                                    "WHERE Company = ?"),
                     {Session.CompanyCode})
               .toInt() == 1;
}

SqlStatement fItemAttributeDescriptions(int item)
{
    return {QStringLiteral("(SELECT x.RNObject, x.Company, s.SpecialName || ': ' || x.Value AS Description "
                           "FROM Clr.Tbl_NewObjectSpecial x JOIN Clr.Tbl_NewDefineSpecial s ON s.Company "
                           "= x.Company AND s.RecNo = x.RNSpecial WHERE x.Company = ? AND x.RNObject = ? "
                           "AND x.Value <> '') AS t"),
            {Session.CompanyCode, item}};
}
} // namespace TradeRowsData
