#include "trade/Unit_Sal_TradeRowsData.h"

#include "data/Session.h"

#include <algorithm>

namespace TradeRowsData {
namespace {
struct TradeRowField
{
    const char *name;
    const char *type;
};

// The fields of a row and their types (quantities keep the six decimals of both units).
const TradeRowField TradeRowFields[] = {
    {"AutoNumber", "integer"},
    {"Company", "integer"},
    {"Row", "integer"},
    {"Status", "varchar(10)"},
    {"DIndexStatus", "integer"},
    {"DRecNo", "integer"},
    {"RecNoAdvert", "integer"},
    {"IndexAdvert", "integer"},
    {"AdvertNo", "varchar(100)"},
    {"UseRecNo", "integer"},
    {"DRefServiceName", "integer"},
    {"ServiceName", "varchar(100)"},
    {"RNObject", "integer"},
    {"CodeObject", "varchar(100)"},
    {"NameObject", "varchar(4000)"},
    {"RNBarCode", "integer"},
    {"BarCode", "varchar(300)"},
    {"RNCellar", "integer"},
    {"CodeCellar", "varchar(50)"},
    {"NameCellar", "varchar(300)"},
    {"RNScruple", "integer"},
    {"NameScruple", "varchar(300)"},
    {"PriScruple", "integer"},
    {"ForScruple", "integer"},
    {"Each", "numeric(19,8)"},
    {"Equal", "numeric(19,8)"},
    {"Qty", "numeric(19,8)"},
    {"PriQty", "numeric(19,8)"},
    {"ForQty", "numeric(19,8)"},
    {"ToleranceQty", "numeric(19,8)"},
    {"PriTlcQty", "numeric(19,8)"},
    {"ForTlcQty", "numeric(19,8)"},
    {"Rate", "numeric(19,4)"},
    {"Amount", "numeric(19,4)"},
    {"RNValuta", "integer"},
    {"NameValuta", "varchar(300)"},
    {"CurRate", "numeric(19,4)"},
    {"CurAmount", "numeric(19,4)"},
    {"CurEqualRate", "numeric(19,8)"},
    {"EditRate", "integer"},
    {"EditCurRate", "integer"},
    {"RefSalePrice", "integer"},
    {"IsGift", "integer"},
    {"IsGiftForDRecNo", "integer"},
    {"IsChange", "integer"},
    {"SaveRecord", "integer"},
    {"DRefSaleMethod", "integer"},
    {"SaleMethodName", "varchar(300)"},
    {"DRefDeliverySite", "integer"},
    {"DeliverySiteName", "varchar(300)"},
    {"DIndexRcptMethod", "integer"},
    {"RcptMethodName", "varchar(300)"},
    {"DRefSaleCenter", "integer"},
    {"DCodeSaleCenter", "varchar(100)"},
    {"DRefProject", "integer"},
    {"DCodeProject", "varchar(100)"},
    {"DRefSeller", "integer"},
    {"DRNGroupProjectFormal", "integer"},
    {"DRNGroupCostFormal", "integer"},
    {"RNFormal", "integer"},
    {"CodeFormal", "varchar(100)"},
    {"NameFormal", "varchar(500)"},
    {"DRNGroupFormal", "integer"},
    {"RNCostCenter", "integer"},
    {"CodeCostCenter", "varchar(30)"},
    {"NameCostCenter", "varchar(200)"},
    {"DAmount", "numeric(19,4)"},
    {"DAmountBelong", "numeric(19,4)"},
    {"AAmountBelong", "numeric(19,4)"},
    {"TotalPureAmount", "numeric(19,4)"},
    {"Discount", "numeric(19,4)"},
    {"Addition", "numeric(19,4)"},
    {"Des", "varchar(200)"},
    {"SerialObject", "varchar(1000)"},
    {"DateDetection", "varchar(50)"},
    {"NoDetection", "varchar(50)"},
    {"MasterRNObject", "integer"},
    {"MasterAmount", "numeric(19,8)"},
    {"CodeSpecial", "varchar(200)"},
    {"MasterObjectName", "varchar(4000)"},
    {"MasterScruple", "varchar(300)"},
    {"CodeMoein", "varchar(30)"},
    {"NoReceipt", "integer"},
    {"NameReceipt", "varchar(50)"},
    {"WeightNo", "integer"},
};

std::optional<QSqlRecord> fTradeRowRecord(const QString &sql, const QVariantList &values)
{
    QSqlQuery q = fOpenQuery(sql, values);
    if (!q.next()) return std::nullopt;
    return q.record();
}
} // namespace

QString fGoodsListSource(bool stock, int cellar, QVariantList &values)
{
    return fGoodsListSource(stock, cellar, {}, {}, values);
}

QString fGoodsListSource(bool stock, int cellar, const QString &price,
                                         const QVariantList &priceValues, QVariantList &values)
{
    if (!stock && price.isEmpty()) return QStringLiteral("Tbl_Clr_DefineObject");
    QString source = QStringLiteral("(SELECT o.*");
    if (stock) source += QStringLiteral(", s.Stock");
    if (!price.isEmpty()) {
        source += QStringLiteral(", (%1) AS LastPrice").arg(price);
        values << priceValues;
    }
    source += QStringLiteral(" FROM Tbl_Clr_DefineObject o");
    if (stock) {
        // The kept stock as the user reads it: its row security hides the warehouses the user holds no right
        // for.
        values << cellar << cellar;
        source += QStringLiteral(" LEFT JOIN LATERAL (SELECT sum(t.Qty) AS Stock FROM Clr.Tbl_Stock t"
                                 " WHERE t.Company = o.Company AND t.RNObject = o.RecNo"
                                 " AND (?::integer = 0 OR t.RNCellar = ?::integer)) s ON true");
    }
    return source + QStringLiteral(") AS T1");
}

QStringList fRowFields()
{
    QStringList names;
    for (const TradeRowField &f : TradeRowFields)
        names << QLatin1String(f.name);
    return names;
}

QString fRowsSql(const QString &source, const QStringList &extraFields)
{
    QStringList definitions;
    QStringList columns;
    for (const TradeRowField &f : TradeRowFields) {
        const QString name = QLatin1String(f.name);
        definitions << name + u' ' + QLatin1String(f.type);
        if (name == QLatin1String("AutoNumber"))
            // Rows of a source without keys of their own are told apart by their place.
            columns << QStringLiteral("coalesce(r.AutoNumber, (row_number() OVER (ORDER BY r.Row, r.DRecNo))"
                                      "::integer) AS AutoNumber");
        else if (name == QLatin1String("CodeSpecial"))
            columns << QStringLiteral(
                "coalesce(r.CodeSpecial, o.CodeSpecialObject)::varchar(200) AS CodeSpecial");
        else if (name == QLatin1String("MasterObjectName"))
            columns << QStringLiteral("coalesce(r.MasterObjectName, m.NameObject)::varchar(4000) AS "
                                      "MasterObjectName");
        else if (name == QLatin1String("MasterScruple"))
            columns << QStringLiteral(
                "coalesce(r.MasterScruple, mu.NameScruple)::varchar(300) AS MasterScruple");
        else
            columns << u"r." + name;
    }
    for (const QString &extra : extraFields) {
        // A field the rows carry themselves is read once.
        const QString name = extra.section(u' ', 0, 0);
        if (std::any_of(std::begin(TradeRowFields), std::end(TradeRowFields), [&](const TradeRowField &f) {
                return name.compare(QLatin1String(f.name), Qt::CaseInsensitive) == 0;
            }))
            continue;
        definitions << extra;
        columns << u"r." + extra.section(u' ', 0, 0);
    }
    // The attribute code of the row's item and the goods item a service row belongs to are joined once,
    // not asked row by row.
    return QStringLiteral(
               "SELECT %1 FROM (%2) s CROSS JOIN LATERAL jsonb_to_record(to_jsonb(s)) AS r(%3) "
               "LEFT JOIN Tbl_Clr_DefineObject o ON o.Company = r.Company AND o.RecNo = r.RNObject "
               "AND r.DRefServiceName = 1 "
               "LEFT JOIN Tbl_Clr_DefineObject m ON m.Company = r.Company AND m.RecNo = r.MasterRNObject "
               "LEFT JOIN Tbl_Clr_DefineScruple mu ON mu.Company = m.Company AND mu.RecNo = m.RNScruple "
               "ORDER BY r.Row, r.AutoNumber")
        .arg(columns.join(QStringLiteral(", ")), source, definitions.join(QStringLiteral(", ")));
}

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

QString fNarrowingTerm(const QString &term)
{
    return term.isEmpty() ? QString() : QStringLiteral(" AND (%1)").arg(term);
}

QString fKindsWithoutAssetsTerm()
{
    return QStringLiteral(" AND RecNo <> 3");
}

QString fOwnCellarsTerm()
{
    return QStringLiteral(" AND Active = 1 AND IsAmani = 0");
}

QString fActiveProjectsTerm()
{
    return QStringLiteral(" AND StateFormal = 5 AND Active = 1");
}

QString fActiveCostCentresTerm()
{
    return QStringLiteral(" AND StateFormal = 4 AND Active = 1");
}

QString fActiveFormalsTerm(const QList<int> &kinds)
{
    QStringList codes;
    for (int kind : kinds)
        codes << QString::number(kind);
    return QStringLiteral(" AND StateFormal IN (%1) AND Active = 1").arg(codes.join(u','));
}

QString fStandardDescriptionsTerm()
{
    return QStringLiteral(" AND SystemCode = ?");
}
} // namespace TradeRowsData
