#include "shop/older/Unit_Store_SaleWindowData.h"

#include "data/Session.h"
#include "data/Unit_RecordVersion.h"
#include "shop/older/Unit_Store_SaleLookups.h"

namespace StoreSalWindowData {
namespace {
const QString SaleTypesSql = QStringLiteral(
    "SELECT t.RecNo, t.NameSalType, t.Per1, t.Per2 FROM Sal.Tbl_salType t JOIN Sal.Tbl_salType_User u"
    " ON u.Company = t.Company AND u.refrecno = t.RecNo WHERE t.Company = ? AND u.userid = ? ORDER BY "
    "t.RecNo");
const QString CustomersSql =
    QStringLiteral("SELECT RecNo, CustomerCode, CustomerName FROM Sal.View_DefineCustomer WHERE Company = ?"
                   " AND IsActive = 1 AND IndexClass IN (1, 2, 3)");
const QString RowsSql = QStringLiteral(
    "SELECT row_number() OVER (ORDER BY l.Radif) AS MyRow, l.Radif, l.ItemKind, l.RNObject, l.RNScruple,"
    " l.RNCellar, l.RNBarCode, l.IsGift, l.Qty, l.Rate, l.Per1, l.Per2, l.INC, l.DEC, l.CustomerFee,"
    " l.OrganFee, l.MyComment, CASE WHEN l.ItemKind = 1 THEN sv.ServiceName ELSE o.NameObject END AS Name,"
    " CASE WHEN l.ItemKind = 1 THEN coalesce(nullif(l.MyComment, ''), '-') ELSE sc.NameScruple END AS Unit,"
    " l.Qty * l.Rate AS MyFee, coalesce(b.BarCode, (SELECT min(x.BarCode) FROM Tbl_Clr_ObjectBarCode x"
    " WHERE x.Company = l.Company AND x.RNObject = l.RNObject AND l.ItemKind = 0)) AS BarCode"
    " FROM Sal.Tbl_StoreSal_List l"
    " LEFT JOIN Tbl_Clr_DefineObject o ON o.Company = l.Company AND o.RecNo = l.RNObject AND l.ItemKind = 0"
    " LEFT JOIN Sal.Tbl_DefineService sv ON sv.Company = l.Company AND sv.RecNo = l.RNObject AND l.ItemKind "
    "= 1"
    " LEFT JOIN Tbl_Clr_DefineScruple sc ON sc.Company = l.Company AND sc.RecNo = l.RNScruple"
    " LEFT JOIN Tbl_Clr_ObjectBarCode b ON b.Company = l.Company AND b.RecNo = l.RNBarCode"
    " WHERE l.Company = ? AND l.RefRecNo = ? ORDER BY l.Radif");
const QString OptionalDiscountsSql = QStringLiteral("SELECT RecNo FROM Sal.Tbl_DefineBelong WHERE Company = ? AND"
                                                    " IndexSpecial IN (4, 5)");

// The (key, name) of a code's row: the key the first column, the name the named one.
std::optional<IdName> fCodeRow(const QString &sql, const QVariantList &values, int nameColumn = 1)
{
    QSqlQuery q = fOpenQuery(sql, values);
    if (!q.next()) return std::nullopt;
    return IdName{q.value(0).toInt(), q.value(nameColumn).toString()};
}

} // namespace

SqlStatement fSaleTypes()
{
    return {SaleTypesSql, {Session.CompanyCode, Session.UserCode}};
}

bool fHasSaleTypes()
{
    return fSqlValue(QStringLiteral("SELECT EXISTS (%1)::int").arg(SaleTypesSql),
                     {Session.CompanyCode, Session.UserCode}) == QLatin1String("1");
}

std::optional<SaleType> fSaleType(int recNo)
{
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT * FROM (%1) t WHERE RecNo = ?").arg(SaleTypesSql),
                             {Session.CompanyCode, Session.UserCode, recNo});
    if (!q.next()) return std::nullopt;
    return SaleType{q.value(0).toInt(), q.value(1).toString(), q.value(2).toInt(), q.value(3).toInt()};
}

QString fDefaultSaleType()
{
    return fSqlValue(QStringLiteral("SELECT refrecno FROM Sal.Tbl_salType_User WHERE Company = ?"
                                    " AND userid = ? AND isDefult = 1"),
                     {Session.CompanyCode, Session.UserCode});
}

bool fSaleTypeCovers(int saleType, int object)
{
    return fSqlValue(QStringLiteral("SELECT EXISTS (SELECT 1 FROM Sal.Tbl_salType_Objects WHERE Company"
                                    " = ? AND refrecno = ? AND RNObject = ?)::int"),
                     {Session.CompanyCode, saleType, object}) == QLatin1String("1");
}

bool fSaleTypeHasParameters(int saleType)
{
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT count(*) FROM Sal.Tbl_salType_Parameters WHERE Company = ?"
                                            " AND RefRecNo = ?"),
                             {Session.CompanyCode, saleType});
    return q.next() && q.value(0).toInt() > 0;
}

QList<ParameterAnswer> fParameterAnswers(int sale)
{
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT Radif, ParamName, ParamValue, ParamisNull FROM"
                                            " Sal.Tbl_StoreSal_paramValues WHERE Company = ? AND RecNo = ?"
                                            " ORDER BY Radif"),
                             {Session.CompanyCode, sale});
    QList<ParameterAnswer> answers;
    while (q.next())
        answers.append({q.value(0).toInt(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString()});
    return answers;
}

KeyNames fUserProcesses(int kind)
{
    return fKeyNames(
        QStringLiteral("SELECT p.RefProcess, d.ProcessName FROM Sal.Tbl_Store_ProcessUser p JOIN Sal.Tbl_DefineProcess d"
                       " ON d.Company = p.Company AND d.RecNo = p.RefProcess WHERE p.Company = ? AND p.UserId = ?"
                       " AND p.IndexTypeProcess = ? ORDER BY p.RefProcess"),
        {Session.CompanyCode, Session.UserCode, kind});
}

KeyNames fSaleCenters()
{
    return fKeyNames(QStringLiteral("SELECT RecNo, SaleCenterName FROM Sal.View_DefineSaleCenter WHERE Company = ?"
                                          " AND IsActive = 1 ORDER BY SaleCenterCode"),
                           {Session.CompanyCode});
}

KeyNames fSaleMethods()
{
    return fKeyNames(QStringLiteral("SELECT RecNo, MethodName FROM Sal.Tbl_DefineSaleMethod WHERE Company = ?"
                                          " AND IsActive = 1 ORDER BY RecNo"),
                           {Session.CompanyCode});
}

KeyNames fDeliverySites()
{
    return fKeyNames(QStringLiteral("SELECT RecNo, SiteName FROM Sal.Tbl_DefineDeliverySite WHERE Company = ?"
                                          " AND IsActive = 1 ORDER BY RecNo"),
                           {Session.CompanyCode});
}

SqlStatement fSaleCenterList()
{
    // The company's centres (which server owns a centre waits for the replication module).
    return {QStringLiteral("SELECT RecNo, SaleCenterCode, SaleCenterName FROM Sal.View_DefineSaleCenter"
                           " WHERE Company = ? ORDER BY SaleCenterCode"),
            {Session.CompanyCode}};
}

std::optional<UserDefaults> fUserDefaults()
{
    QSqlQuery q = fOpenQuery(
        QStringLiteral("SELECT coalesce(d.RefSaleMethod, 0), coalesce(d.RefDeliverySite, 0), c.CustomerCode,"
                       " d.CellarCode FROM Sal.Tbl_DefaultUserInfo d LEFT JOIN Sal.View_DefineCustomer c"
                       " ON c.Company = d.Company AND c.RecNo = d.RefCustomer"
                       " WHERE d.Company = ? AND d.RefUser = ? ORDER BY d.RecNo LIMIT 1"),
        {Session.CompanyCode, Session.UserCode});
    if (!q.next()) return std::nullopt;
    return UserDefaults{q.value(0).toInt(), q.value(1).toInt(), q.value(2).toString(), q.value(3).toString()};
}

SqlStatement fCustomers()
{
    return {CustomersSql + QStringLiteral(" ORDER BY CustomerCode"), {Session.CompanyCode}};
}

std::optional<IdName> fCustomerOfCode(const QString &code)
{
    return fCodeRow(CustomersSql + QStringLiteral(" AND CustomerCode = ?"), {Session.CompanyCode, code}, 2);
}

std::optional<IdName> fCellarOfCode(const QString &code)
{
    return fCodeRow(QStringLiteral("SELECT RecNo, NameCellar FROM (%1) c WHERE CodeCellar = ?")
                        .arg(StoreSaleLookups::fCellarsSql()),
                    {Session.CompanyCode, Session.UserCode, code});
}

std::optional<QSqlRecord> fBarcodeOfCode(const QString &quantity, int cellar, const QString &code)
{
    QSqlQuery q = fOpenQuery(StoreSaleLookups::fBarcodesSql(QStringLiteral(" AND b.BarCode = ?")),
                             {Session.TodaySolar, quantity, 1, Session.CompanyCode, cellar, code});
    if (!q.next()) return std::nullopt;
    return q.record();
}

std::optional<IdName> fServiceOfCode(const QString &code)
{
    return fCodeRow(QStringLiteral("SELECT RecNo, ServiceName FROM Sal.Tbl_DefineService"
                                   " WHERE Company = ? AND Active = 1 AND ServiceCode = ?"),
                    {Session.CompanyCode, code});
}

QString fServiceCode(const QVariant &service)
{
    return fSqlValue(QStringLiteral("SELECT ServiceCode FROM Sal.Tbl_DefineService WHERE"
                                    " Company = ? AND RecNo = ?"),
                     {Session.CompanyCode, service});
}

QString fCellarCode(const QVariant &cellar)
{
    return fSqlValue(QStringLiteral("SELECT CodeCellar FROM Tbl_Clr_DefineCellar WHERE Company = ? AND RecNo = ?"),
                     {Session.CompanyCode, cellar});
}

QString fBarcode(const QVariant &barcode)
{
    return fSqlValue(QStringLiteral("SELECT BarCode FROM Tbl_Clr_ObjectBarCode WHERE Company = ? AND RecNo = ?"),
                     {Session.CompanyCode, barcode});
}

SqlStatement fSaleRows(int sale)
{
    return {RowsSql, {Session.CompanyCode, sale}};
}

std::optional<SaleHeader> fSaleHeader(int sale)
{
    QSqlQuery q = fOpenQuery(
        QStringLiteral("SELECT (SELECT c.CustomerCode FROM Sal.View_DefineCustomer c WHERE c.Company = s.Company"
                       " AND c.RecNo::text = s.CustomCode), (SELECT d.CodeCellar FROM Tbl_Clr_DefineCellar d"
                       " WHERE d.Company = s.Company AND d.RecNo::text = s.CellarCode), s.RNSalType, s.CumtomBy"
                       " FROM Sal.Tbl_StoreSal s WHERE s.Company = ? AND s.RecNo = ?"),
        {Session.CompanyCode, sale});
    if (!q.next()) return std::nullopt;
    return SaleHeader{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString()};
}

bool fReturned(int sale)
{
    return fSqlValue(QStringLiteral("SELECT isReject FROM Sal.Tbl_StoreSal WHERE Company = ? AND RecNo = ?"),
                     {Session.CompanyCode, sale})
               .toInt() == 1;
}

SqlStatement fSalesList(int fromState, int toState, const QString &from, const QString &to,
                        const QString &fiscalStart)
{
    return {QStringLiteral("SELECT *, %1 FROM Sal.Fun_StoreSal_List(?, ?, ?, ?, ?, ?)")
                .arg(fRecordVersionSql(QStringLiteral("sal.storesal"), QStringLiteral("?"), {QStringLiteral("RecNo")})),
            {Session.CompanyCode, Session.CompanyCode, fromState, toState, from, to, fiscalStart}};
}

SqlStatement fReceipt(int sale)
{
    return {QStringLiteral(
                "SELECT r.*, s.MyDate, s.CumtomBy, s.UserId, s.no, c.CustomerCode, c.CustomerName, u.UserName,"
                " m.NameCompany, m.AddressCompany, m.TelCompany, r.MyFee AS MyFee, r.Rate AS MyRate,"
                " r.CustomerFee AS MyCustomerFee, r.OrganFee AS MyOrganFee,"
                " (SELECT string_agg(v.ParamName || ': ' || coalesce(v.ParamValue, '') || E'\\n', '' ORDER BY v.Radif)"
                " FROM Sal.Tbl_StoreSal_paramValues v WHERE v.Company = s.Company AND v.RecNo = s.RecNo) AS Params"
                " FROM (%1) r JOIN Sal.Tbl_StoreSal s ON s.Company = ? AND s.RecNo = ?"
                " LEFT JOIN Sal.View_DefineCustomer c ON c.Company = s.Company AND c.RecNo::text = s.CustomCode"
                " LEFT JOIN Tbl_Main_DefineUser u ON u.Company = s.Company AND u.UserID = s.UserId"
                " LEFT JOIN Tbl_Main_DefineCompany m ON m.CompanyID = s.Company"
                " WHERE s.Stat IN (2, 3) ORDER BY r.Radif")
                .arg(RowsSql),
            {Session.CompanyCode, sale, Session.CompanyCode, sale}};
}

bool fHasOptionalDiscounts()
{
    return fSqlValue(QStringLiteral("SELECT EXISTS (%1)::int").arg(OptionalDiscountsSql), {Session.CompanyCode}) ==
           QLatin1String("1");
}

QString fGivenDiscount(int sale)
{
    return fSqlValue(QStringLiteral("SELECT min(a.RefBelong) FROM Sal.Tbl_StoreSal_Avamel a WHERE a.Company = ? AND a.RefRecNo"
                                    " = ? AND a.RefBelong IN (%1)")
                         .arg(OptionalDiscountsSql),
                     {Session.CompanyCode, sale, Session.CompanyCode});
}

SqlStatement fActiveBaskets(int cellar)
{
    // Only active baskets go into a sale.
    return {QStringLiteral("SELECT * FROM Sal.Fun_StoreSal_Baskets(?, ?, true) ORDER BY RecNo"),
            {Session.CompanyCode, cellar}};
}

SqlStatement fBasketsList()
{
    return {QStringLiteral("SELECT row_number() OVER (ORDER BY RecNo) AS MyRow, *, %1"
                           " FROM Sal.Fun_StoreSal_Baskets(?, 0, false) ORDER BY RecNo")
                .arg(fRecordVersionSql(QStringLiteral("sal.basket"), QStringLiteral("?"), {QStringLiteral("RecNo")})),
            {Session.CompanyCode, Session.CompanyCode}};
}

SqlStatement fBasketRows(int basket)
{
    return {QStringLiteral("SELECT l.Radif, c.NameCellar, o.NameObject, s.NameScruple, l.Qty, l.Rate AS MyRate,"
                           " l.Qty * l.Rate AS MyFee, l.RNBarCode, l.RNObject, l.RNScruple, b.BarCode"
                           " FROM Sal.Tbl_StoreSal_Basket_List l"
                           " JOIN Sal.Tbl_StoreSal_Basket h ON h.Company = l.Company AND h.RecNo = l.RefRecNo"
                           " LEFT JOIN Tbl_Clr_DefineCellar c ON c.Company = h.Company AND c.RecNo = h.RNCellar"
                           " LEFT JOIN Tbl_Clr_DefineObject o ON o.Company = l.Company AND o.RecNo = l.RNObject"
                           " LEFT JOIN Tbl_Clr_DefineScruple s ON s.Company = l.Company AND s.RecNo ="
                           " l.RNScruple"
                           " LEFT JOIN Tbl_Clr_ObjectBarCode b ON b.Company = l.Company AND b.RecNo ="
                           " l.RNBarCode"
                           " WHERE l.Company = ? AND l.RefRecNo = ? ORDER BY l.Radif"),
            {Session.CompanyCode, basket}};
}
} // namespace StoreSalWindowData
