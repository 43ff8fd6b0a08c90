#include "invoices/Unit_Buy_BuyDailyDocumentsData.h"

#include "data/Session.h"
#include "data/Unit_Connections.h"
#include "data/Unit_RecordVersion.h"
#include "data/Unit_Sql.h"

#include <QSqlQuery>

namespace {
int fIntResult(const QString &sql, const QVariantList &values)
{
    const PgResult result = CellarDocumentsData::fCall(sql, values);
    return result.rows() > 0 ? result.text(0, 0).toInt() : 0;
}

Money fMoney(const PgResult &result, int column)
{
    return result.rows() > 0 ? Money::fromText(result.text(0, column)).value_or(Money()) : Money();
}
} // namespace

bool BuyDailyDocumentsData::fShowsPrices()
{
    const PgResult result =
        CellarDocumentsData::fCall(QStringLiteral("SELECT dbo.Fun_Buy_ShowsPrices()"), {});
    return result.rows() > 0 && result.text(0, 0) == QLatin1String("t");
}

QVariantMap BuyDailyDocumentsData::fLoad(int recNo)
{
    QVariantMap header = CellarDocumentsData::fLoad(recNo);
    if (header.isEmpty()) return header;
    pFillPrices(recNo);
    return header;
}

void BuyDailyDocumentsData::pFillPrices(int recNo)
{
    CellarDocumentsData::fCall(QStringLiteral("SELECT dbo.SP_Buy_PriceStagingRows(?)"), {recNo});
}

ClrSavedDocument BuyDailyDocumentsData::fSave(const QVariantMap &header,
                                              const std::optional<QList<QVariantMap>> &lines)
{
    QVariantMap sent = header;
    sent.insert(QStringLiteral("indexdocument"), Kind);
    QVariant linesText(QMetaType(QMetaType::QString));
    if (lines) linesText = CellarDocumentsData::fJson(*lines);
    const PgResult result = CellarDocumentsData::fCall(
        QStringLiteral(
            "SELECT RecNo, DocumentNo, DayNo, IndexState FROM dbo.SP_Buy_SaveInvoice(?::jsonb, ?::jsonb)"),
        {CellarDocumentsData::fJson(sent), linesText});
    ClrSavedDocument saved;
    if (result.rows() > 0) {
        saved.RecNo = result.text(0, 0).toInt();
        saved.DocumentNo = result.text(0, 1).toInt();
        saved.DayNo = result.text(0, 2).toInt();
        saved.IndexState = result.text(0, 3).toInt();
    }
    return saved;
}

QString BuyDailyDocumentsData::fCheckRow(const QVariantMap &header, const QVariantMap &line, int *code)
{
    QVariantMap sent = header;
    sent.insert(QStringLiteral("indexdocument"), Kind);
    return CellarDocumentsData::fCheckRow(sent, line, code);
}

QString BuyDailyDocumentsData::fChangeRefusal(int recNo)
{
    const PgResult result =
        CellarDocumentsData::fCall(QStringLiteral("SELECT dbo.Fun_Buy_ChangeRefusal(?)"), {recNo});
    return result.rows() > 0 ? result.text(0, 0) : QString();
}

int BuyDailyDocumentsData::fConfirm(int recNo, int loadedState)
{
    return fIntResult(QStringLiteral("SELECT dbo.SP_Buy_ConfirmDocument(?, ?)"), {recNo, loadedState});
}

int BuyDailyDocumentsData::fPriceReceipts(int recNo)
{
    return fIntResult(QStringLiteral("SELECT dbo.SP_AutomaticPriceBuy(?)"), {recNo});
}

BuyInvoiceTotals BuyDailyDocumentsData::fTotals(int recNo)
{
    const PgResult result = CellarDocumentsData::fCall(
        QStringLiteral(
            "SELECT SumPrice, SumPriceEx, SumDud, SumAdd, SumTot, Shown FROM dbo.Fun_Buy_Totals(?)"),
        {recNo});
    BuyInvoiceTotals totals;
    totals.SumPrice = fMoney(result, 0);
    totals.SumPriceEx = fMoney(result, 1);
    totals.SumDud = fMoney(result, 2);
    totals.SumAdd = fMoney(result, 3);
    totals.SumTot = fMoney(result, 4);
    totals.Shown = result.rows() > 0 && result.text(0, 5) == QLatin1String("t");
    return totals;
}

BuyInvoiceSaleBuyer BuyDailyDocumentsData::fSaleBuyer(int drecno)
{
    BuyInvoiceSaleBuyer buyer;
    QSqlQuery q = fOpenQuery(
        QStringLiteral(
            "SELECT h.RecNo, c.IndexKind, h.RefAddress, c.RecNo, c.CustomerCode, c.CustomerName, "
            "c.CodeFormal FROM Sal.Tbl_DetailDocument d JOIN Sal.Tbl_HeadDocument h ON h.Company "
            "= d.Company AND h.RecNo = d.RefRecNo LEFT JOIN Sal.View_DefineCustomer c ON c.Company "
            "= h.Company AND c.RecNo = h.RefCustomer WHERE d.Company = ? AND d.DRecNo = ? AND "
            "h.IndexDocument BETWEEN 3000 AND 3499"),
        {Session.CompanyCode, drecno});
    if (!q.next()) return buyer;
    buyer.SaleRecNo = q.value(0).toInt();
    buyer.CustomerKind = q.value(1).toInt();
    buyer.RefAddress = q.value(2).toInt();
    buyer.RefCustomer = q.value(3).toInt();
    buyer.CustomerCode = q.value(4).toString();
    buyer.CustomerName = q.value(5).toString();
    buyer.CodeFormal = q.value(6).toString();
    return buyer;
}

void BuyDailyDocumentsData::pSendSaleSpecials(int saleRow, int autoNumber, int cellar)
{
    fOpenQuery(QStringLiteral("SELECT Clr.SP_SendSpecialToCellar(?, ?, ?, ?)"),
               {Session.CompanyCode, saleRow, autoNumber, cellar});
}

QString BuyDailyDocumentsData::fBufferSql()
{
    return QStringLiteral(
        "SELECT t.*, t.KindOfService AS DRefServiceName, t.NameKindOf AS ServiceName,"
        " nullif(replace(t.Value, ',', ''), '') AS Qty, t.PriValue AS PriQty, t.ForValue AS ForQty,"
        " t.RateActual AS Rate, t.TotRepair AS Amount, t.TotActual AS TotalPureAmount, t.RateRepair AS "
        "AAmountBelong,"
        " t.DIndexState AS "
        "DIndexStatus,"
        " CASE t.DIndexState WHEN 2 THEN 'تایید' WHEN 3 THEN 'قیمت گذاری' ELSE 'موقت' END AS Status,"
        " t.RNProject AS DRefProject, t.CodeProject AS DCodeProject, t.DRNCellar AS RNCellar"
        " FROM Tbl_Clr_TempExportation t WHERE t.Company = ? AND t.UserID = ? AND ?::integer IS NOT NULL");
}

SqlStatement BuyDailyDocumentsData::fListRows(const QString &users, const QString &filterJson)
{
    return {
        QStringLiteral("SELECT h.*, ") +
            fRecordVersionSql(QStringLiteral("clr.document"), QString::number(Session.CompanyCode),
                              {QStringLiteral("h.RecNo")}) +
            QStringLiteral(
                " FROM Clr.SP_SQLHeadDocument(?, ?, string_to_array(?, ',')::integer[], ?) h"
                " WHERE ?::jsonb = '[]'::jsonb OR h.RecNo IN (SELECT dbo.Fun_Buy_InvoiceSearch(?::jsonb))"),
        {Kind, Session.FiscalYearStart, users, Session.CompanyCode, filterJson, filterJson}};
}

BuyInvoiceCellar BuyDailyDocumentsData::fViewableCellar(const QString &code, const QString &kindCellar)
{
    QSqlQuery q =
        fOpenQuery(QStringLiteral("SELECT c.RecNo, c.NameCellar FROM Clr.Fun_UserCellars('ViewDocument') u "
                                  "JOIN Tbl_Clr_DefineCellar c ON c.Company = ? AND c.RecNo = u.RecNo "
                                  "WHERE c.CodeCellar = ? AND Clr.Fun_CellarInKinds(c.Company, c.RecNo, ?)"),
                   {Session.CompanyCode, code, kindCellar});
    if (!q.next()) return {};
    return {q.value(0).toInt(), code, q.value(1).toString()};
}

BuyInvoiceCellar BuyDailyDocumentsData::fFirstViewableCellar(const QString &kindCellar)
{
    QSqlQuery q = fOpenQuery(
        QStringLiteral(
            "SELECT c.RecNo, c.CodeCellar, c.NameCellar FROM Clr.Fun_UserCellars('ViewDocument') u "
            "JOIN Tbl_Clr_DefineCellar c ON c.Company = ? AND c.RecNo = u.RecNo "
            "WHERE Clr.Fun_CellarInKinds(c.Company, c.RecNo, ?) ORDER BY c.CodeCellar LIMIT 1"),
        {Session.CompanyCode, kindCellar});
    if (!q.next()) return {};
    return {q.value(0).toInt(), q.value(1).toString(), q.value(2).toString()};
}

SqlStatement BuyDailyDocumentsData::fBaseRowsPick(int base, int recNo, const QString &date, int cellar,
                                                  int formal)
{
    return {QStringLiteral("SELECT * FROM Clr.Fun_DebrisDocument(?, ?, ?, ?, ?, ?, ?)"),
            {base, Kind, recNo, Session.FiscalYearStart, date, cellar, formal}};
}

SqlStatement BuyDailyDocumentsData::fServiceBaseRowsPick(const QString &date)
{
    return {QStringLiteral("SELECT * FROM dbo.Fun_Buy_ServiceBaseRows(?)"), {date}};
}

QHash<int, QVariantList> BuyDailyDocumentsData::fItemUnits(const QList<int> &items)
{
    QHash<int, QVariantList> units;
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT RecNo, RNScruple, coalesce(RNSecScruple, 0), Each, Equal "
                                            "FROM Tbl_Clr_DefineObject WHERE Company = ? AND RecNo = "
                                            "ANY(CAST(? AS integer[]))"),
                             {Session.CompanyCode, fSqlIntArray(items)});
    while (q.next())
        units.insert(q.value(0).toInt(), {q.value(1), q.value(2), q.value(3), q.value(4)});
    return units;
}

QString BuyDailyDocumentsData::fUnitName(int unit)
{
    return fSqlValue(
        QStringLiteral("SELECT NameScruple FROM Tbl_Clr_DefineScruple WHERE Company = ? AND RecNo = ?"),
        {Session.CompanyCode, unit});
}

std::optional<BuyInvoiceTreaty> BuyDailyDocumentsData::fTreaty(int treaty)
{
    QSqlQuery q =
        fOpenQuery(QStringLiteral("SELECT t.TreatyNo, t.Subject, CASE WHEN t.IsGeneral = 1 THEN '' "
                                  "ELSE f.CodeFormal END FROM Tbl_Buy_DefineTreaty t LEFT JOIN "
                                  "View_Acc_ListFormal f ON f.Company = t.Company AND f.RecNo = "
                                  "coalesce(t.RNPersona, t.RNCompany) WHERE t.Company = ? AND t.RecNo = ?"),
                   {Session.CompanyCode, treaty});
    if (!q.next()) return std::nullopt;
    return BuyInvoiceTreaty{q.value(0).toString(), q.value(1).toString(), q.value(2).toString()};
}

QString BuyDailyDocumentsData::fTreatyItemsTerm(const QString &keyColumn, int treaty, int kind,
                                                QVariantList &values)
{
    values << treaty << kind << treaty;
    return keyColumn +
           QStringLiteral(" IN (SELECT Item FROM dbo.Fun_Buy_TreatyItems(?) WHERE Kind = ?) OR NOT "
                          "EXISTS (SELECT 1 FROM dbo.Fun_Buy_TreatyItems(?))");
}

BuyInvoiceRowFacts BuyDailyDocumentsData::fRowFacts(int otherUnit, const QString &moeinCode, int object,
                                                    bool goods)
{
    QSqlQuery q = fOpenQuery(
        QStringLiteral(
            "SELECT (SELECT u.NameScruple FROM Tbl_Clr_DefineScruple u WHERE u.Company = ? AND "
            "u.RecNo = ?), o.MinBacklog, o.MaxBacklog, o.AceOrdered, o.AceNick, (SELECT m.NameMoein "
            "FROM Tbl_Acc_DefineMoein m WHERE m.Company = ? AND m.CodeMoein = ? LIMIT 1) FROM "
            "(SELECT 1) x LEFT JOIN Tbl_Clr_DefineObject o ON o.Company = ? AND o.RecNo = ? AND ?"),
        {Session.CompanyCode, otherUnit, Session.CompanyCode, moeinCode, Session.CompanyCode, object, goods});
    if (!q.next()) return {};
    return {
        true, q.value(0).toString(), {q.value(1), q.value(2), q.value(3), q.value(4)}, q.value(5).toString()};
}

QString BuyDailyDocumentsData::fCarriersTerm()
{
    return QStringLiteral(" And StateFormal=3");
}

SqlStatement BuyDailyDocumentsData::fExportRows(int recNo)
{
    return {QStringLiteral("SELECT * FROM dbo.Fun_Buy_InvoiceExportRows(?)"), {recNo}};
}
