#include "forecasts/Unit_Bud_ForecastData.h"

#include "common/Unit_Cos_Function.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"

#include <QSqlQuery>

namespace {
// The columns every list has, after its own.
const QString CommonColumns = QStringLiteral(
    "RNFormal integer, RNArm integer, StateFormal smallint, NameArm varchar(100), NameFormal varchar(300), "
    "Des varchar(2000), BudgetKind smallint, UserID integer");

QString fScratchColumns(BudForecast kind)
{
    switch (kind) {
    case BudForecast::Sale:
        return QStringLiteral(
            "Row integer, MethodsCode integer, RNCostCenter integer, KindOfService smallint, "
            "RefMaster integer, RNScruple integer, NameScruple varchar(50), RNObject integer, "
            "NameObject varchar(200), CodeObject varchar(50), CodeCostCenter varchar(50), "
            "NameService varchar(50), SUMPrise numeric, ");
    case BudForecast::Production:
        return QStringLiteral("Row integer, MethodsCode integer, RefMaster integer, RNCostCenter integer, "
                              "RNScruple integer, NameScruple varchar(50), RNObject integer, "
                              "NameObject varchar(200), CodeObject varchar(50), SUMQtySale numeric, "
                              "SumPeriodEnd numeric, SumPeriodStart numeric, ProObject numeric, ");
    case BudForecast::Purchase:
        return QStringLiteral("Row integer, RefMaster integer, RNCostCenter integer, RNScruple integer, "
                              "NameScruple varchar(50), ConSumption numeric, RNObject integer, "
                              "NameObject varchar(200), CodeObject varchar(50), SumQtyBuy numeric, "
                              "SumQtyPro numeric, PeriodEnd numeric, PeriodStart numeric, ");
    case BudForecast::ShareSale:
        return QStringLiteral(
            "Row integer, RefMaster integer, RNCostCenter integer, RNStock integer, Name varchar(500), "
            "RNCalendar integer, Date varchar(10), Value numeric, FeeSale numeric, Price numeric, "
            "Fee numeric, MainPrice numeric, RNMoein integer, NameMoein varchar(300), RNMoein1 "
            "integer, NameMoein1 varchar(300), AdvertNo integer, ");
    case BudForecast::Resource:
    case BudForecast::Use: {
        const QString counter =
            kind == BudForecast::Resource ? QStringLiteral("Creditor") : QStringLiteral("Profit");
        return QStringLiteral(
                   "Row integer, RefMaster integer, RNCostCenter integer, %1 integer, Code varchar(100), "
                   "%2 varchar(500), RNCalendar integer, Date varchar(10), Tot numeric, ProfitPrecent "
                   "numeric, Price numeric, ProfitPrice numeric, RNMoein integer, NameMoein varchar(300), "
                   "RNMoein1 integer, NameMoein1 varchar(300), RNMoein%3 integer, NameMoein%3 varchar(300), "
                   "RNMoein%4 integer, NameMoein%4 varchar(300), AdvertNo integer, ")
            .arg(kind == BudForecast::Resource ? QStringLiteral("RNResource") : QStringLiteral("RNCosts"),
                 kind == BudForecast::Resource ? QStringLiteral("NameResource") : QStringLiteral("NameCosts"),
                 counter, counter + QLatin1Char('1'));
    }
    }
    return {};
}

// The counterparty and branch of a dated row, and the selection of a period's rows (of their RNPeriod).
const QString DatedRowsSelected = QStringLiteral(
    " LEFT JOIN View_Acc_ListFormal f ON f.Company = s.Company AND f.RecNo = s.RNFormal AND f.StateFormal = "
    "s.StateFormal LEFT JOIN Tbl_Main_DefineArm a ON a.Company = s.Company AND a.RecNo = s.RNArm"
    " WHERE s.Company = ? AND s.RNPeriod = ? AND s.RNCostCenter = ? AND s.BudgetKind = ?"
    " AND coalesce(s.RNArm, 0) = ? AND dbo.Fun_Cos_ArmVisible(s.Company, s.RNArm) ORDER BY s.Row, s.RecNo");

// The saved row's names: unit, item (or service), counterparty and branch.
const QString NamesJoin =
    QStringLiteral(" JOIN Tbl_Clr_DefineScruple u ON u.Company = s.Company AND u.RecNo = s.RNScruple"
                   " LEFT JOIN View_Acc_ListFormal f ON f.Company = s.Company AND f.RecNo = s.RNFormal"
                   "  AND f.StateFormal = s.StateFormal"
                   " LEFT JOIN Tbl_Main_DefineArm a ON a.Company = s.Company AND a.RecNo = s.RNArm");
const QString Selected =
    QStringLiteral(" WHERE s.Company = ? AND s.RefMaster = ? AND s.RNCostCenter = ? AND s.BudgetKind = ?"
                   " AND coalesce(s.RNArm, 0) = ? AND dbo.Fun_Cos_ArmVisible(s.Company, s.RNArm)");

QString fLoadSql(BudForecast kind)
{
    const QString table = fBudForecastTable(kind);
    switch (kind) {
    case BudForecast::Sale:
        return QStringLiteral(
                   "INSERT INTO %1 (RecNo, Company, UserID, Row, MethodsCode, RNCostCenter, KindOfService, "
                   "RefMaster, RNScruple, NameScruple, RNObject, NameObject, CodeObject, CodeCostCenter, "
                   "NameService, SUMPrise, RNFormal, RNArm, StateFormal, NameArm, NameFormal, Des, "
                   "BudgetKind) "
                   "SELECT s.RecNo, s.Company, ?, s.Row, s.MethodsCode, s.RNCostCenter, s.KindOfService, "
                   "s.RefMaster, s.RNScruple, u.NameScruple, s.RNObject, coalesce(o.NameObject, "
                   "v.ServiceName), "
                   "coalesce(o.CodeObject, v.ServiceCode), c.CodeCostCenter, "
                   "CASE WHEN s.KindOfService = 1 THEN 'کالا' ELSE 'خدمت' END, "
                   "(SELECT round(coalesce(sum(coalesce(d.Rate, 0) * coalesce(d.Qty, 0) - "
                   "coalesce(d.Discount, "
                   "0)), 0), 0) FROM Tbl_Bud_SalObjectDetail d WHERE d.Company = s.Company AND d.RNSalObject "
                   "= "
                   "s.RecNo), s.RNFormal, s.RNArm, s.StateFormal, a.NameArm, f.NameFormal, s.Des, "
                   "s.BudgetKind "
                   "FROM Tbl_Bud_SalObject s %2"
                   " JOIN Tbl_Bud_DefineCostCenter c ON c.Company = s.Company AND c.RecNo = s.RNCostCenter"
                   " LEFT JOIN Tbl_Clr_DefineObject o ON o.Company = s.Company AND o.RecNo = s.RNObject"
                   "  AND s.KindOfService = 1"
                   " LEFT JOIN Sal.Tbl_DefineService v ON v.Company = s.Company AND v.RecNo = s.RNObject"
                   "  AND s.KindOfService = 2"
                   "%3 AND coalesce(o.RecNo, v.RecNo) IS NOT NULL ORDER BY s.Row, s.RecNo")
            .arg(table, NamesJoin, Selected);
    case BudForecast::Production:
        return QStringLiteral(
                   "INSERT INTO %1 (RecNo, Company, UserID, Row, MethodsCode, RefMaster, RNCostCenter, "
                   "RNScruple, "
                   "NameScruple, RNObject, NameObject, CodeObject, SUMQtySale, SumPeriodEnd, SumPeriodStart, "
                   "ProObject, RNFormal, RNArm, StateFormal, NameArm, NameFormal, Des, BudgetKind) "
                   "SELECT s.RecNo, s.Company, ?, s.Row, s.MethodsCode, s.RefMaster, s.RNCostCenter, "
                   "s.RNScruple, "
                   "u.NameScruple, s.RNObject, o.NameObject, o.CodeObject, t.Sale, "
                   "t.Made + coalesce(s.PeriodStart, 0) - t.Sale, coalesce(s.PeriodStart, 0), t.Made, "
                   "s.RNFormal, s.RNArm, s.StateFormal, a.NameArm, f.NameFormal, s.Des, s.BudgetKind "
                   "FROM Tbl_Bud_ProObject s %2"
                   " JOIN Tbl_Clr_DefineObject o ON o.Company = s.Company AND o.RecNo = s.RNObject"
                   " CROSS JOIN LATERAL (SELECT coalesce(sum(d.QtySale), 0) AS Sale, "
                   "coalesce(sum(d.ProObject), "
                   "0) AS Made FROM Tbl_Bud_ProObjectDetail d WHERE d.Company = s.Company AND d.RNProObject "
                   "= "
                   "s.RecNo) t"
                   "%3 ORDER BY s.Row, s.RecNo")
            .arg(table, NamesJoin, Selected);
    case BudForecast::Purchase:
        return QStringLiteral(
                   "INSERT INTO %1 (RecNo, Company, UserID, Row, RefMaster, RNCostCenter, RNScruple, "
                   "NameScruple, "
                   "RNObject, NameObject, CodeObject, SumQtyBuy, SumQtyPro, PeriodEnd, PeriodStart, "
                   "RNFormal, "
                   "RNArm, StateFormal, NameArm, NameFormal, Des, BudgetKind) "
                   "SELECT s.RecNo, s.Company, ?, s.Row, s.RefMaster, s.RNCostCenter, s.RNScruple, "
                   "u.NameScruple, "
                   "s.RNObject, o.NameObject, o.CodeObject, t.Buy, t.Need, "
                   "coalesce(s.PeriodStart, 0) + coalesce(t.Buy, 0) - coalesce(t.Need, 0), "
                   "coalesce(s.PeriodStart, 0), s.RNFormal, s.RNArm, s.StateFormal, a.NameArm, f.NameFormal, "
                   "s.Des, s.BudgetKind "
                   "FROM Tbl_Bud_BuyObject s %2"
                   " JOIN Tbl_Clr_DefineObject o ON o.Company = s.Company AND o.RecNo = s.RNObject"
                   " CROSS JOIN LATERAL (SELECT sum(d.QtyBuy) AS Buy, sum(d.QtyPro) AS Need "
                   "FROM Tbl_Bud_BuyObjectDetail d WHERE d.Company = s.Company AND d.RNBuyObject = s.RecNo) t"
                   "%3 ORDER BY s.Row, s.RecNo")
            .arg(table, NamesJoin, Selected);
    case BudForecast::ShareSale:
        return QStringLiteral(
                   "INSERT INTO %1 (RecNo, Company, UserID, Row, RefMaster, RNCostCenter, RNStock, Name, "
                   "RNCalendar, "
                   "Date, Value, FeeSale, Price, Fee, MainPrice, RNMoein, NameMoein, RNMoein1, NameMoein1, "
                   "AdvertNo, "
                   "RNFormal, RNArm, StateFormal, NameArm, NameFormal, Des, BudgetKind) "
                   "SELECT s.RecNo, s.Company, ?, s.Row, s.RNPeriod, s.RNCostCenter, s.RNStock, k.Name, "
                   "s.RNCalendar, "
                   "c.PersianDate, s.Value, s.FeeSale, s.Value * s.FeeSale, k.Fee, s.Value * coalesce(k.Fee, "
                   "0), "
                   "s.RNMoein, m.NameMoein, s.RNMoein1, m1.NameMoein, s.AdvertNo, s.RNFormal, s.RNArm, "
                   "s.StateFormal, "
                   "a.NameArm, f.NameFormal, s.Des, s.BudgetKind "
                   "FROM Tbl_Bud_EstimateSaleStock s"
                   " JOIN Tbl_Cos_Calendar c ON c.Id = s.RNCalendar"
                   " LEFT JOIN Tbl_Bud_DefineShareStock k ON k.Company = s.Company AND k.RecNo = s.RNStock"
                   " LEFT JOIN Tbl_Bud_DefineMoein m ON m.Company = s.Company AND m.RecNo = s.RNMoein"
                   " LEFT JOIN Tbl_Bud_DefineMoein m1 ON m1.Company = s.Company AND m1.RecNo = s.RNMoein1"
                   "{DatedRows}")
            .arg(table)
            .replace(QStringLiteral("{DatedRows}"), DatedRowsSelected);
    case BudForecast::Resource:
    case BudForecast::Use: {
        const bool resource = kind == BudForecast::Resource;
        const QString key = resource ? QStringLiteral("RNResource") : QStringLiteral("RNCosts");
        const QString name = resource ? QStringLiteral("NameResource") : QStringLiteral("NameCosts");
        const QString counter = resource ? QStringLiteral("Creditor") : QStringLiteral("Profit");
        return QStringLiteral(
                   "INSERT INTO %1 (RecNo, Company, UserID, Row, RefMaster, RNCostCenter, %3, Code, %4, "
                   "RNCalendar, "
                   "Date, Tot, ProfitPrecent, Price, ProfitPrice, RNMoein, NameMoein, RNMoein1, NameMoein1, "
                   "RNMoein%5, NameMoein%5, RNMoein%7, NameMoein%7, AdvertNo, RNFormal, RNArm, StateFormal, "
                   "NameArm, "
                   "NameFormal, Des, BudgetKind) "
                   "SELECT s.RecNo, s.Company, ?, s.Row, s.RNPeriod, s.RNCostCenter, s.%3, k.Code, k.Name, "
                   "s.RNCalendar, "
                   "c.PersianDate, s.Tot, s.ProfitPrecent, s.Tot - s.ProfitPrice, s.ProfitPrice, s.RNMoein, "
                   "m.NameMoein, "
                   "s.RNMoein1, m1.NameMoein, s.RNMoein%5, m2.NameMoein, s.RNMoein%7, m3.NameMoein, "
                   "s.AdvertNo, "
                   "s.RNFormal, s.RNArm, s.StateFormal, a.NameArm, f.NameFormal, s.Des, s.BudgetKind "
                   "FROM %2 s"
                   " JOIN Tbl_Cos_Calendar c ON c.Id = s.RNCalendar"
                   " LEFT JOIN %6 k ON k.Company = s.Company AND k.RecNo = s.%3"
                   " LEFT JOIN Tbl_Bud_DefineMoein m ON m.Company = s.Company AND m.RecNo = s.RNMoein"
                   " LEFT JOIN Tbl_Bud_DefineMoein m1 ON m1.Company = s.Company AND m1.RecNo = s.RNMoein1"
                   " LEFT JOIN Tbl_Bud_DefineMoein m2 ON m2.Company = s.Company AND m2.RecNo = s.RNMoein%5"
                   " LEFT JOIN Tbl_Bud_DefineMoein m3 ON m3.Company = s.Company AND m3.RecNo = s.RNMoein%7"
                   "{DatedRows}")
            .arg(table,
                 resource ? QStringLiteral("Tbl_Bud_EstimateRecieveResource")
                          : QStringLiteral("Tbl_Bud_EstimateRecieveCosts"),
                 key, name, counter,
                 resource ? QStringLiteral("Tbl_Bud_DefineResource") : QStringLiteral("Tbl_Bud_DefineCosts"),
                 counter + QLatin1Char('1'))
            .replace(QStringLiteral("{DatedRows}"), DatedRowsSelected);
    }
    }
    return {};
}
} // namespace

QString fBudForecastTable(BudForecast kind)
{
    switch (kind) {
    case BudForecast::Sale:
        return QStringLiteral("Tbl_Bud_TempSalObject");
    case BudForecast::Production:
        return QStringLiteral("Tbl_Bud_TempProObject");
    case BudForecast::Purchase:
        return QStringLiteral("Tbl_Bud_TempBuyObject");
    case BudForecast::ShareSale:
        return QStringLiteral("Tbl_Bud_TempSaleStock");
    case BudForecast::Resource:
        return QStringLiteral("Tbl_Bud_TempRecieveResource");
    case BudForecast::Use:
        return QStringLiteral("Tbl_Bud_TempRecieveCosts");
    }
    return {};
}

void pBudCreateForecastScratch(BudForecast kind)
{
    pExecSQL(QStringLiteral(
                 "CREATE TEMP TABLE IF NOT EXISTS %1 (AutoNumber integer GENERATED BY DEFAULT AS "
                 "IDENTITY PRIMARY KEY, RecNo integer NOT NULL DEFAULT 0, Company integer NOT NULL, %2%3)")
                 .arg(fBudForecastTable(kind), fScratchColumns(kind), CommonColumns));
}

void pBudLoadForecast(BudForecast kind, const BudForecastSelection &selection)
{
    pBudCreateForecastScratch(kind);
    pExecSQL(QStringLiteral("DELETE FROM %1").arg(fBudForecastTable(kind)));
    pExecSQL(fLoadSql(kind), {Session.UserCode, Session.CompanyCode, selection.Period, selection.Centre,
                              selection.Kind, selection.Arm});
}

void pBudSaveForecast(BudForecast kind, const BudForecastSelection &selection)
{
    switch (kind) {
    case BudForecast::Sale:
        pExecSQL(QStringLiteral("SELECT dbo.SP_Bud_SaveSalObject(?, ?, ?, ?, ?)"),
                 {Session.CompanyCode, selection.Centre, selection.Period, selection.Kind, selection.Arm});
        return;
    case BudForecast::Production:
        pExecSQL(QStringLiteral("SELECT dbo.SP_Bud_SaveProObject(?, ?, ?, ?, ?)"),
                 {Session.CompanyCode, selection.Period, selection.Arm, selection.Centre, selection.Kind});
        return;
    case BudForecast::Purchase:
        pExecSQL(QStringLiteral("SELECT dbo.SP_Bud_SaveBuyObject(?, ?, ?, ?, ?)"),
                 {Session.CompanyCode, selection.Period, selection.Centre, selection.Kind, selection.Arm});
        return;
    case BudForecast::ShareSale:
    case BudForecast::Resource:
    case BudForecast::Use:
        pExecSQL(QStringLiteral("SELECT dbo.%1(?, ?, ?, ?, ?)")
                     .arg(kind == BudForecast::ShareSale  ? QStringLiteral("SP_Bud_SaveEstimateSaleStock")
                          : kind == BudForecast::Resource ? QStringLiteral("SP_Bud_SaveRecieveResource")
                                                          : QStringLiteral("SP_Bud_SaveRecieveCosts")),
                 {Session.CompanyCode, selection.Period, selection.Centre, selection.Kind, selection.Arm});
        return;
    }
}

int fBudDeriveForecast(BudForecast kind, const BudForecastSelection &selection)
{
    const QString function = kind == BudForecast::Production
                                 ? QStringLiteral("SP_Bud_AllSalObjectToProObject")
                                 : QStringLiteral("SP_Bud_AllProObjectToBuyObject");
    QSqlQuery q =
        fOpenQuery(QStringLiteral("SELECT dbo.%1(?, ?, ?, ?, ?)").arg(function),
                   {Session.CompanyCode, selection.Period, selection.Centre, selection.Kind, selection.Arm});
    return q.next() ? q.value(0).toInt() : 0;
}

int fBudNextForecastRow(BudForecast kind)
{
    return fSqlValue(QStringLiteral("SELECT coalesce(max(Row), 0) + 1 FROM %1").arg(fBudForecastTable(kind)))
        .toInt();
}

QString fBudSaleItemsOffered(const BudForecastSelection &selection, QVariantList &values)
{
    values = {selection.Period, selection.Kind, selection.Arm};
    return QStringLiteral(
               "(SELECT o.RecNo, o.Company, o.CodeObject, o.NameObject FROM Tbl_Clr_DefineObject o "
               "WHERE o.RNScruple IS NOT NULL AND NOT EXISTS (SELECT 1 FROM Tbl_Bud_SalObject s "
               "WHERE s.Company = o.Company AND s.RefMaster = ? AND s.BudgetKind = ? AND "
               "coalesce(s.RNArm, 0) = ? AND s.KindOfService = 1 AND s.RNObject = o.RecNo) AND o.RecNo NOT "
               "IN "
               "(SELECT coalesce(RNObject, 0) FROM %1 WHERE KindOfService = 1)) AS T")
        .arg(fBudForecastTable(BudForecast::Sale));
}

bool fBudArmBudget()
{
    return fSqlValue(QStringLiteral(
                         "SELECT coalesce(IsArmBudget, 0) FROM Main.Tbl_SystemManager WHERE Company = ?"),
                     {Session.CompanyCode})
               .toInt() == 1;
}

QString fBudUserArmsTable(QVariantList &values)
{
    values = {Session.UserCode};
    return QStringLiteral("(SELECT a.RecNo, a.Company, a.CodeArm, a.NameArm FROM Tbl_Main_DefineArm a "
                          "WHERE EXISTS (SELECT 1 FROM Tbl_Main_ArmUsers u WHERE u.Company = a.Company "
                          "AND u.RNArm = a.RecNo AND u.UserID = ?)) AS T");
}

bool fBudPickArm(QWidget *owner, int &arm, QString &name)
{
    QVariantList values;
    const QString arms = fBudUserArmsTable(values);
    const QList<QVariantMap> rows =
        fCosPick(owner, arms, QStringLiteral("لیست شعب"), QStringLiteral("CodeArm"), QStringLiteral("کد"),
                 QStringLiteral("NameArm"), QStringLiteral("عنوان"), {}, values);
    if (rows.isEmpty()) return false;
    arm = rows.first().value(QStringLiteral("recno")).toInt();
    name = rows.first().value(QStringLiteral("namearm")).toString();
    return true;
}
