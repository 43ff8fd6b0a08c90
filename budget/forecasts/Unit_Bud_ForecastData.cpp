#include "forecasts/Unit_Bud_ForecastData.h"

#include "common/Unit_Cos_Function.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_RecordVersion.h"
#include "data/Unit_Sql.h"
#include "vouchers/Unit_Bud_DocumentsData.h"

#include <QJsonArray>
#include <QJsonDocument>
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
    pBudClearForecastList(kind);
    pExecSQL(fLoadSql(kind), {Session.UserCode, Session.CompanyCode, selection.Period, selection.Centre,
                              int(selection.Kind), selection.Arm});
}

QVariant fBudForecastVersion(BudForecast kind, const BudForecastSelection &selection)
{
    const QString family = kind == BudForecast::Sale         ? QStringLiteral("bud.salesforecast")
                           : kind == BudForecast::Production ? QStringLiteral("bud.productionforecast")
                           : kind == BudForecast::Purchase   ? QStringLiteral("bud.purchaseforecast")
                                                             : QString();
    if (family.isEmpty() || selection.Period == 0) return {};
    return fRecordVersion(family, {QString::number(selection.Period)});
}

void pBudSaveForecast(BudForecast kind, const BudForecastSelection &selection, const QVariant &version)
{
    switch (kind) {
    case BudForecast::Sale:
        pExecSQL(QStringLiteral("SELECT dbo.SP_Bud_SaveSalObject(?, ?, ?, ?, ?, ?)"),
                 {Session.CompanyCode, selection.Centre, selection.Period, int(selection.Kind), selection.Arm,
                  version});
        return;
    case BudForecast::Production:
        pExecSQL(QStringLiteral("SELECT dbo.SP_Bud_SaveProObject(?, ?, ?, ?, ?, ?)"),
                 {Session.CompanyCode, selection.Period, selection.Arm, selection.Centre, int(selection.Kind),
                  version});
        return;
    case BudForecast::Purchase:
        pExecSQL(QStringLiteral("SELECT dbo.SP_Bud_SaveBuyObject(?, ?, ?, ?, ?, ?)"),
                 {Session.CompanyCode, selection.Period, selection.Centre, int(selection.Kind), selection.Arm,
                  version});
        return;
    case BudForecast::ShareSale:
    case BudForecast::Resource:
    case BudForecast::Use:
        pExecSQL(
            QStringLiteral("SELECT dbo.%1(?, ?, ?, ?, ?)")
                .arg(kind == BudForecast::ShareSale  ? QStringLiteral("SP_Bud_SaveEstimateSaleStock")
                     : kind == BudForecast::Resource ? QStringLiteral("SP_Bud_SaveRecieveResource")
                                                     : QStringLiteral("SP_Bud_SaveRecieveCosts")),
            {Session.CompanyCode, selection.Period, selection.Centre, int(selection.Kind), selection.Arm});
        return;
    }
}

int fBudDeriveForecast(BudForecast kind, const BudForecastSelection &selection)
{
    const QString function = kind == BudForecast::Production
                                 ? QStringLiteral("SP_Bud_AllSalObjectToProObject")
                                 : QStringLiteral("SP_Bud_AllProObjectToBuyObject");
    QSqlQuery q = fOpenQuery(
        QStringLiteral("SELECT dbo.%1(?, ?, ?, ?, ?)").arg(function),
        {Session.CompanyCode, selection.Period, selection.Centre, int(selection.Kind), selection.Arm});
    return q.next() ? q.value(0).toInt() : 0;
}

int fBudNextForecastRow(BudForecast kind)
{
    QSqlQuery q =
        fOpenQuery(QStringLiteral("SELECT coalesce(max(Row), 0) + 1 FROM %1").arg(fBudForecastTable(kind)));
    return q.next() ? q.value(0).toInt() : 1;
}

QString fBudSaleItemsOffered(const BudForecastSelection &selection, QVariantList &values)
{
    values = {selection.Period, int(selection.Kind), selection.Arm};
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
    QSqlQuery q = fOpenQuery(
        QStringLiteral("SELECT coalesce(IsArmBudget, 0) FROM Main.Tbl_SystemManager WHERE Company = ?"),
        {Session.CompanyCode});
    return q.next() && q.value(0).toInt() == 1;
}

bool fBudPickArm(QWidget *owner, int &arm, QString &name)
{
    const QList<QVariantMap> rows = fCosPick(
        owner, fBudUserArmsTable(), QStringLiteral("لیست شعب"), QStringLiteral("CodeArm"),
        QStringLiteral("کد"), QStringLiteral("NameArm"), QStringLiteral("عنوان"), {}, {Session.UserCode});
    if (rows.isEmpty()) return false;
    arm = rows.first().value(QStringLiteral("recno")).toInt();
    name = rows.first().value(QStringLiteral("namearm")).toString();
    return true;
}

namespace {
// The days of the chosen month (all when ? is 0) with their number in date order and their count, for a
// spread: the last day takes the rest.
const QString SpreadFrom = QStringLiteral(
    "(SELECT Id, row_number() OVER (ORDER BY PersianDate) AS rn FROM %1 WHERE ? = 0 OR Month = ?) r, "
    "(SELECT count(*) AS days FROM %1 WHERE ? = 0 OR Month = ?) n");

QString fSpreadScope(const QString &dayTable)
{
    return QStringLiteral(" FROM ") + SpreadFrom.arg(dayTable) + QStringLiteral(" WHERE t.Id = r.Id");
}

QVariantList fSpreadValues(const BudDaySpread &spread)
{
    return {spread.month, spread.month, spread.month, spread.month};
}

QString fSavedTable(BudForecast kind)
{
    switch (kind) {
    case BudForecast::Sale:
        return QStringLiteral("Tbl_Bud_SalObject");
    case BudForecast::Production:
        return QStringLiteral("Tbl_Bud_ProObject");
    case BudForecast::Purchase:
        return QStringLiteral("Tbl_Bud_BuyObject");
    case BudForecast::ShareSale:
        return QStringLiteral("Tbl_Bud_EstimateSaleStock");
    case BudForecast::Resource:
        return QStringLiteral("Tbl_Bud_EstimateRecieveResource");
    case BudForecast::Use:
        return QStringLiteral("Tbl_Bud_EstimateRecieveCosts");
    }
    return {};
}

QString fDetailTable(BudForecast kind)
{
    return kind == BudForecast::Sale         ? QStringLiteral("Tbl_Bud_SalObjectDetail")
           : kind == BudForecast::Production ? QStringLiteral("Tbl_Bud_ProObjectDetail")
                                             : QStringLiteral("Tbl_Bud_BuyObjectDetail");
}

QString fDetailKey(BudForecast kind)
{
    return kind == BudForecast::Sale         ? QStringLiteral("RNSalObject")
           : kind == BudForecast::Production ? QStringLiteral("RNProObject")
                                             : QStringLiteral("RNBuyObject");
}

QString fJsonList(const QStringList &cells)
{
    return QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(cells)).toJson(QJsonDocument::Compact));
}
} // namespace

void pBudClearForecastList(BudForecast kind)
{
    pExecSQL(QStringLiteral("DELETE FROM %1").arg(fBudForecastTable(kind)));
}

void pBindBudForecastList(DataSet &list, BudForecast kind)
{
    list.setSql(QStringLiteral("SELECT * FROM %1 ORDER BY Row, AutoNumber").arg(fBudForecastTable(kind)));
    list.setUniqueTable(fBudForecastTable(kind));
    list.setKeyFields({QStringLiteral("AutoNumber")});
}

bool fBudForecastRatesValid(BudForecast kind)
{
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT 1 FROM %1 WHERE ProfitPrecent > 100 OR ProfitPrecent < 0")
                                 .arg(fBudForecastTable(kind)));
    return !q.next();
}

void pBudFollowForecastAmounts(BudForecast kind)
{
    const QString follow =
        kind == BudForecast::ShareSale
            ? QStringLiteral("UPDATE %1 SET Price = Value * FeeSale, MainPrice = Value * Fee WHERE (Price, "
                             "MainPrice) IS DISTINCT FROM (Value * FeeSale, Value * Fee)")
        : kind == BudForecast::Resource
            ? QStringLiteral(
                  "UPDATE %1 SET ProfitPrice = dbo.Fun_Bud_EvenRound(coalesce(ProfitPrecent, 0)) * Tot / "
                  "100 WHERE ProfitPrice IS DISTINCT FROM dbo.Fun_Bud_EvenRound(coalesce(ProfitPrecent, "
                  "0)) * Tot / 100")
            : QStringLiteral(
                  "UPDATE %1 SET ProfitPrice = Tot - dbo.Fun_Bud_EvenRound(coalesce(ProfitPrecent, 0)) * "
                  "Tot / 100, Price = dbo.Fun_Bud_EvenRound(coalesce(ProfitPrecent, 0)) * Tot / 100 WHERE "
                  "Price IS DISTINCT FROM dbo.Fun_Bud_EvenRound(coalesce(ProfitPrecent, 0)) * Tot / 100");
    pExecSQL(follow.arg(fBudForecastTable(kind)));
}

std::optional<IndexTypeTask> fBudForecastCentreTask(BudForecast kind)
{
    // Sales take revenue centres, production cost centres, purchases any.
    if (kind == BudForecast::Sale || kind == BudForecast::ShareSale) return IndexTypeTask::RevenueCentre;
    if (kind == BudForecast::Production) return IndexTypeTask::CostCentre;
    return std::nullopt;
}

bool fBudHasCentres(std::optional<IndexTypeTask> task)
{
    QVariantList values{Session.CompanyCode};
    const QString condition = fBudCentreTaskCondition(task, values);
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT 1 FROM Tbl_Bud_DefineCostCenter WHERE Company = ?") +
                                 condition + QStringLiteral(" LIMIT 1"),
                             values);
    return q.next();
}

QString fBudForecastCentresTable()
{
    return QStringLiteral("(SELECT RecNo, Company, CodeCostCenter, NameCostCenter, IndexTypeTask FROM "
                          "Tbl_Bud_DefineCostCenter) AS T");
}

QString fBudCentreTaskCondition(std::optional<IndexTypeTask> task, QVariantList &values)
{
    if (!task) return {};
    values << int(*task);
    return QStringLiteral(" AND IndexTypeTask = ?");
}

QString fBudProductKindsTable(QVariantList &values)
{
    values = {Session.CompanyCode, Session.CompanyCode};
    return QStringLiteral(
        "(SELECT 1 AS RecNo, ?::integer AS Company, 'کالا' AS Name UNION ALL SELECT 2, ?, 'خدمات') "
        "AS T");
}

QString fBudFundsTable(BudForecast kind)
{
    return QStringLiteral("(SELECT RecNo, Company, Code, Name FROM %1) AS T")
        .arg(kind == BudForecast::Resource ? QStringLiteral("Tbl_Bud_DefineResource")
                                           : QStringLiteral("Tbl_Bud_DefineCosts"));
}

QString fBudSharesLeftTable(BudgetKind kind, QVariantList &values)
{
    // What is left of a share: the number held less its sales of the same budget kind in every period.
    values = {int(kind)};
    return QStringLiteral(
        "(SELECT k.RecNo, k.Company, k.Name, k.StockTypeName, trim_scale(k.Fee)::text AS Fee, "
        "trim_scale(k.MainValue - (SELECT sum(e.Value) FROM Tbl_Bud_EstimateSaleStock e WHERE "
        "e.Company = k.Company AND e.RNStock = k.RecNo AND e.BudgetKind = ?))::text AS Remind FROM "
        "Tbl_Bud_DefineShareStock k) AS T");
}

QString fBudServicesTable()
{
    return QStringLiteral("(SELECT RecNo, Company, ServiceCode AS CodeObject, ServiceName AS NameObject FROM "
                          "Sal.Tbl_DefineService WHERE RNScruple IS NOT NULL) AS T");
}

QString fBudProductRootsTable(BudForecast kind)
{
    // The roots of the product trees, not in the list yet.
    return QStringLiteral(
               "(SELECT DISTINCT o.RecNo, o.Company, o.CodeObject, o.NameObject FROM Tbl_Clr_DefineObject "
               "o JOIN Tbl_Por_NewProductTree r ON r.Company = o.Company AND r.RNObject = o.RecNo AND "
               "r.KindOfService = 1 AND coalesce(r.Parent, 0) = 0 WHERE o.RNScruple IS NOT NULL AND "
               "o.RecNo NOT IN (SELECT coalesce(RNObject, 0) FROM %1)) AS T")
        .arg(fBudForecastTable(kind));
}

QString fBudItemsTable()
{
    return QStringLiteral(
        "(SELECT RecNo, Company, CodeObject, NameObject FROM Tbl_Clr_DefineObject WHERE RNScruple "
        "IS NOT NULL) AS T");
}

QString fBudCounterpartiesTable()
{
    return QStringLiteral(
        "(SELECT RecNo, Company, CodeFormal, NameFormal, StateFormal FROM View_Acc_ListFormal WHERE "
        "StateFormal IN (1, 2, 3)) AS T");
}

QString fBudUnitsTable(BudKindOfService kind, const QVariant &object, QVariantList &values)
{
    values = {object};
    return kind == BudKindOfService::Service
               ? QStringLiteral(
                     "(SELECT u.RecNo, u.Company, u.NameScruple FROM Tbl_Clr_DefineScruple u JOIN "
                     "Sal.Tbl_DefineService v ON v.Company = u.Company AND v.RNScruple = u.RecNo WHERE "
                     "v.RecNo = ?) AS T")
               : QStringLiteral(
                     "(SELECT u.RecNo, u.Company, u.NameScruple FROM Tbl_Clr_DefineScruple u JOIN "
                     "Tbl_Clr_DefineObject o ON o.Company = u.Company AND u.RecNo IN (o.RNScruple, "
                     "o.RNSecScruple) WHERE o.RecNo = ?) AS T");
}

QString fBudPeriodDaysTable(int period, QVariantList &values)
{
    values = {period};
    return QStringLiteral(
        "(SELECT Id AS RecNo, Company, PersianDate, DayNameFA FROM Tbl_Cos_Calendar WHERE RNPeriod = "
        "?) AS T");
}

QString fBudActiveMoeinsTable()
{
    return QStringLiteral(
        "(SELECT RecNo, Company, CodeMoein, NameMoein FROM Tbl_Bud_DefineMoein WHERE Active = 1) "
        "AS T");
}

void pBudAddForecastRows(BudForecast kind, const BudForecastSelection &selection, const QString &armName,
                         const QList<int> &objects, BudKindOfService service)
{
    const QString table = fBudForecastTable(kind);
    const QString arm = selection.Arm ? armName : QString();
    for (int object : objects) {
        const int row = fBudNextForecastRow(kind);
        const QVariantList head{
            Session.UserCode, row, selection.Period, selection.Centre, int(selection.Kind),
            selection.Arm,    arm};
        if (kind == BudForecast::Resource || kind == BudForecast::Use)
            pExecSQL(QStringLiteral(
                         "INSERT INTO %1 (Company, UserID, Row, RefMaster, RNCostCenter, BudgetKind, RNArm, "
                         "NameArm, %2, Code, %3, ProfitPrecent) SELECT d.Company, ?, ?, ?, ?, ?, ?, ?, "
                         "d.RecNo, d.Code, d.Name, 0 FROM %4 d WHERE d.Company = ? AND d.RecNo = ?")
                         .arg(table,
                              kind == BudForecast::Resource ? QStringLiteral("RNResource")
                                                            : QStringLiteral("RNCosts"),
                              kind == BudForecast::Resource ? QStringLiteral("NameResource")
                                                            : QStringLiteral("NameCosts"),
                              kind == BudForecast::Resource ? QStringLiteral("Tbl_Bud_DefineResource")
                                                            : QStringLiteral("Tbl_Bud_DefineCosts")),
                     head + QVariantList{Session.CompanyCode, object});
        else if (kind == BudForecast::ShareSale)
            pExecSQL(QStringLiteral(
                         "INSERT INTO %1 (Company, UserID, Row, RefMaster, RNCostCenter, BudgetKind, RNArm, "
                         "NameArm, RNStock, Name, Fee) SELECT k.Company, ?, ?, ?, ?, ?, ?, ?, k.RecNo, "
                         "k.Name, round(k.Fee, 0) FROM Tbl_Bud_DefineShareStock k WHERE k.Company = ? AND "
                         "k.RecNo = ?")
                         .arg(table),
                     head + QVariantList{Session.CompanyCode, object});
        else if (kind == BudForecast::Sale && service == BudKindOfService::Service)
            pExecSQL(QStringLiteral(
                         "INSERT INTO %1 (Company, UserID, Row, RefMaster, RNCostCenter, BudgetKind, RNArm, "
                         "NameArm, KindOfService, NameService, RNObject, CodeObject, NameObject, "
                         "RNScruple, NameScruple) SELECT v.Company, ?, ?, ?, ?, ?, ?, ?, 2, 'خدمت', "
                         "v.RecNo, v.ServiceCode, v.ServiceName, v.RNScruple, u.NameScruple FROM "
                         "Sal.Tbl_DefineService v LEFT JOIN Tbl_Clr_DefineScruple u ON u.Company = "
                         "v.Company AND u.RecNo = v.RNScruple WHERE v.Company = ? AND v.RecNo = ?")
                         .arg(table),
                     head + QVariantList{Session.CompanyCode, object});
        else if (kind == BudForecast::Sale)
            pExecSQL(QStringLiteral(
                         "INSERT INTO %1 (Company, UserID, Row, RefMaster, RNCostCenter, BudgetKind, RNArm, "
                         "NameArm, KindOfService, NameService, RNObject, CodeObject, NameObject, "
                         "MethodsCode, RNScruple, NameScruple) SELECT o.Company, ?, ?, ?, ?, ?, ?, ?, 1, "
                         "'کالا', o.RecNo, o.CodeObject, o.NameObject, dbo.Fun_Bud_ItemMethod(o.Company, "
                         "o.RecNo), o.RNScruple, u.NameScruple FROM Tbl_Clr_DefineObject o JOIN "
                         "Tbl_Clr_DefineScruple u ON u.Company = o.Company AND u.RecNo = o.RNScruple WHERE "
                         "o.Company = ? AND o.RecNo = ?")
                         .arg(table),
                     head + QVariantList{Session.CompanyCode, object});
        else
            pExecSQL(QStringLiteral(
                         "INSERT INTO %1 (Company, UserID, Row, RefMaster, RNCostCenter, BudgetKind, RNArm, "
                         "NameArm, RNObject, CodeObject, NameObject, RNScruple, NameScruple, %2) SELECT "
                         "o.Company, ?, ?, ?, ?, ?, ?, ?, o.RecNo, o.CodeObject, o.NameObject, "
                         "o.RNScruple, u.NameScruple, dbo.Fun_Bud_OpeningStock(o.Company, o.RecNo, ?)%3 "
                         "FROM Tbl_Clr_DefineObject o JOIN Tbl_Clr_DefineScruple u ON u.Company = "
                         "o.Company AND u.RecNo = o.RNScruple WHERE o.Company = ? AND o.RecNo = ?")
                         .arg(table,
                              kind == BudForecast::Production ? QStringLiteral("SumPeriodStart, MethodsCode")
                                                              : QStringLiteral("PeriodStart"),
                              kind == BudForecast::Production
                                  ? QStringLiteral(", dbo.Fun_Bud_ItemMethod(o.Company, o.RecNo)")
                                  : QString()),
                     head + QVariantList{selection.Period, Session.CompanyCode, object});
    }
}

QString fBudSalObjectInUse(int recNo)
{
    QSqlQuery q =
        fOpenQuery(QStringLiteral("SELECT dbo.Fun_Bud_SalObjectInUse(?, ?)"), {Session.CompanyCode, recNo});
    return q.next() ? q.value(0).toString() : QString();
}

bool fBudForecastRowBooked(BudForecast kind, int recNo)
{
    QSqlQuery q = fOpenQuery(
        kind == BudForecast::Purchase
            ? QStringLiteral(
                  "SELECT 1 FROM Tbl_Bud_BuyObjectDetail WHERE Company = ? AND RNBuyObject = ? AND "
                  "AdvertNo IS NOT NULL")
            : QStringLiteral("SELECT 1 FROM %1 WHERE Company = ? AND RecNo = ? AND AdvertNo IS NOT NULL")
                  .arg(fSavedTable(kind)),
        {Session.CompanyCode, recNo});
    return q.next();
}

bool fBudForecastRowsWithoutUnit(BudForecast kind)
{
    QSqlQuery q = fOpenQuery(
        QStringLiteral("SELECT 1 FROM %1 WHERE coalesce(RNScruple, 0) = 0").arg(fBudForecastTable(kind)));
    return q.next();
}

bool fBudCentreHasCollection(int centre, int period)
{
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT 1 FROM Tbl_Bud_RecoverySalObject WHERE Company = ? AND "
                                            "RNCostCenter = ? AND RefMaster = ?"),
                             {Session.CompanyCode, centre, period});
    return q.next();
}

void pBudDeleteCentreCollection(int centre, int period)
{
    pExecSQL(
        QStringLiteral("DELETE FROM Tbl_Bud_RecoverySalObject WHERE Company = ? AND RNCostCenter = ? AND "
                       "RefMaster = ?"),
        {Session.CompanyCode, centre, period});
}

void pBudDeleteForecastRow(BudForecast kind, int recNo)
{
    if (kind == BudForecast::Sale)
        pExecSQL(QStringLiteral("SELECT dbo.SP_Bud_DeleteSalObject(?, ?)"), {Session.CompanyCode, recNo});
    else
        pExecSQL(QStringLiteral("DELETE FROM %1 WHERE Company = ? AND RecNo = ?").arg(fSavedTable(kind)),
                 {Session.CompanyCode, recNo});
}

void pBudRebaseForecastPaste(BudForecast kind, const BudForecastSelection &selection, const QString &armName)
{
    const QString zero =
        kind == BudForecast::Sale ? QStringLiteral(", SUMPrise = 0")
        : kind == BudForecast::Production
            ? QStringLiteral(", SumPeriodStart = 0, SumPeriodEnd = 0")
            : QStringLiteral(", PeriodStart = 0, PeriodEnd = 0, SumQtyPro = 0, SumQtyBuy = NULL");
    pExecSQL(
        QStringLiteral("UPDATE %1 SET RecNo = 0, RefMaster = ?, RNCostCenter = ?, BudgetKind = ?, RNArm = "
                       "nullif(?, 0), NameArm = ?%2")
            .arg(fBudForecastTable(kind), zero),
        {selection.Period, selection.Centre, int(selection.Kind), selection.Arm,
         selection.Arm ? armName : QString()});
}

QStringList fBudImportProduction(const BudForecastSelection &selection, const BudProductionSheet &sheet,
                                 bool apply)
{
    // Each column's cells go as one bound JSON array, read back in order.
    const QString column =
        QStringLiteral("ARRAY(SELECT e FROM jsonb_array_elements_text(?::jsonb) WITH ORDINALITY "
                       "AS x(e, i) ORDER BY i)");
    QSqlQuery q = fOpenQuery(
        QStringLiteral("SELECT SheetRow, Error FROM dbo.SP_Bud_ImportProObject(?, ?, ?, ?, ?, ?, "
                       "%1::integer[], %1, %1, %1, %1, ?)")
            .arg(column),
        {Session.CompanyCode, Session.UserCode, selection.Period, selection.Centre, int(selection.Kind),
         selection.Arm, fJsonList(sheet.rows), fJsonList(sheet.codes), fJsonList(sheet.quantities),
         fJsonList(sheet.openings), fJsonList(sheet.descriptions), apply});
    QStringList refused;
    while (q.next())
        refused << QStringLiteral("ردیف %1: %2").arg(q.value(0).toString(), q.value(1).toString());
    return refused;
}

QString fBudForecastDaysJoin(BudForecast kind)
{
    return QStringLiteral(
               " LEFT OUTER JOIN %1 T2 ON T1.Id = T2.RNCalendar AND T1.Company = T2.Company AND T2.%2 = ?")
        .arg(fDetailTable(kind), fDetailKey(kind));
}

const QString &fBudDayNet(bool sale)
{
    static const QString SaleNet = QStringLiteral("(coalesce(Qty, 0) * coalesce(Rate, 0) + coalesce(RialTax, "
                                                  "0) + coalesce(RialToll, 0) - coalesce(Discount, "
                                                  "0))");
    static const QString BuyNet = QStringLiteral(
        "(coalesce(QtyBuy, 0) * coalesce(RateBuy, 0) + coalesce(RialTax, 0) + coalesce(RialToll, 0))");
    return sale ? SaleNet : BuyNet;
}

void pBudSetDayPrices(const QString &dayTable, bool sale, const BudDaySpread &spread,
                      const QVariant &quantity, const QVariant &rate, const QVariant &discount)
{
    const QString q = sale ? QStringLiteral("Qty") : QStringLiteral("QtyBuy");
    const QString r = sale ? QStringLiteral("Rate") : QStringLiteral("RateBuy");
    if (spread.byDay) {
        pExecSQL(
            QStringLiteral("UPDATE %1 SET %2 = coalesce(?::numeric, %2), %3 = coalesce(?::numeric, %3)%4")
                .arg(dayTable, q, r,
                     sale ? QStringLiteral(", Discount = coalesce(?::numeric, Discount)") : QString()),
            sale ? QVariantList{quantity, rate, discount} : QVariantList{quantity, rate});
        return;
    }
    QVariantList values{quantity, rate};
    if (sale) values << discount;
    values << fSpreadValues(spread);
    pExecSQL(
        QStringLiteral(
            "UPDATE %1 t SET %2 = (dbo.Fun_Cos_Spread(?::numeric, n.days::integer, 2))[r.rn], %3 = "
            "?::numeric%4")
                .arg(dayTable, q, r,
                     sale ? QStringLiteral(", Discount = (dbo.Fun_Cos_Spread(?::numeric, n.days::integer, "
                                           "0))[r.rn]")
                          : QString()) +
            fSpreadScope(dayTable),
        values);
}

void pBudSetDayTaxes(const QString &dayTable, bool sale, int month, const QVariant &tax, const QVariant &toll)
{
    const QString q = sale ? QStringLiteral("Qty") : QStringLiteral("QtyBuy");
    const QString r = sale ? QStringLiteral("Rate") : QStringLiteral("RateBuy");
    pExecSQL(QStringLiteral(
                 "UPDATE %1 SET RialTax = CASE WHEN coalesce(?::numeric, 0) <> 0 THEN coalesce(%2, 0) * "
                 "coalesce(%3, 0) * ?::numeric / 100 ELSE RialTax END, RialToll = CASE WHEN "
                 "coalesce(?::numeric, 0) <> 0 THEN coalesce(%2, 0) * coalesce(%3, 0) * ?::numeric / 100 "
                 "ELSE RialToll END WHERE ? = 0 OR Month = ?")
                 .arg(dayTable, r, q),
             {tax, tax, toll, toll, month, month});
}

void pBudSplitCollection(const QString &dayTable, int month, int cash, int bad)
{
    pExecSQL(QStringLiteral(
                 "UPDATE %1 SET Recovery = round(%2 * ? / 100, 0), Blocked = round(%2 * ? / 100, 0), "
                 "NORecovery = %2 - round(%2 * ? / 100, 0) - round(%2 * ? / 100, 0) WHERE %2 > 0 AND (? = "
                 "0 OR Month = ?)")
                 .arg(dayTable, fBudDayNet(true)),
             {cash, bad, cash, bad, month, month});
}

void pBudSetDayProduction(const QString &dayTable, const BudDaySpread &spread, const QVariant &quantity)
{
    if (spread.byDay)
        pExecSQL(QStringLiteral("UPDATE %1 SET ProObject = ?::numeric").arg(dayTable), {quantity});
    else
        pExecSQL(
            QStringLiteral("UPDATE %1 t SET ProObject = (dbo.Fun_Cos_Spread(?::numeric, n.days::integer, "
                           "2))[r.rn]")
                    .arg(dayTable) +
                fSpreadScope(dayTable),
            QVariantList{quantity} + fSpreadValues(spread));
}

namespace {
QString fPaidShare(const BudDaySpread &spread)
{
    return spread.byDay ? QStringLiteral("?::numeric")
                        : QStringLiteral("(dbo.Fun_Cos_Spread(?::numeric, n.days::integer, 0))[r.rn]");
}
} // namespace

int fBudDaysOverpaid(const QString &dayTable, const BudDaySpread &spread, const QVariant &paid)
{
    // No day pays more than its net amount.
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT count(*) FROM %1 t%2 AND %3 > %4")
                                 .arg(dayTable,
                                      spread.byDay ? QStringLiteral(" WHERE true")
                                                   : QStringLiteral(", ") + SpreadFrom.arg(dayTable) +
                                                         QStringLiteral(" WHERE t.Id = r.Id"),
                                      fPaidShare(spread), fBudDayNet(false)),
                             spread.byDay ? QVariantList{paid} : fSpreadValues(spread) + QVariantList{paid});
    return q.next() ? q.value(0).toInt() : 0;
}

void pBudSetDayPayments(const QString &dayTable, const BudDaySpread &spread, const QVariant &paid)
{
    pExecSQL(QStringLiteral("UPDATE %1 t SET Pay = %2, NOPay = %3 - %2")
                     .arg(dayTable, fPaidShare(spread), fBudDayNet(false)) +
                 (spread.byDay ? QString() : fSpreadScope(dayTable)),
             spread.byDay ? QVariantList{paid, paid} : QVariantList{paid, paid} + fSpreadValues(spread));
}

void pBudClearDayColumns(const QString &dayTable, const QString &action)
{
    const QString columns =
        action == QLatin1String("SalePrice")
            ? QStringLiteral("Qty = NULL, Rate = NULL, Discount = NULL, RialTax = NULL, RialToll = NULL")
        : action == QLatin1String("Recovery")
            ? QStringLiteral("Recovery = NULL, Blocked = NULL, NORecovery = NULL")
        : action == QLatin1String("ProPrice") ? QStringLiteral("ProObject = NULL")
        : action == QLatin1String("BuyPrice")
            ? QStringLiteral("QtyBuy = NULL, RateBuy = NULL, RialTax = NULL, RialToll = NULL")
            : QStringLiteral("Pay = NULL, NOPay = NULL");
    pExecSQL(QStringLiteral("UPDATE %1 SET %2").arg(dayTable, columns));
}

int fBudWriteDaysBack(BudForecast kind, const QString &action, const QString &dayTable, int recNo, int period)
{
    struct WriteBack
    {
        QStringList columns;
        QString keep; // days left as they are, besides booked ones
    };
    const WriteBack back =
        action == QLatin1String("SalePrice")
            ? WriteBack{{QStringLiteral("Qty"), QStringLiteral("Rate"), QStringLiteral("Discount"),
                         QStringLiteral("RialTax"), QStringLiteral("RialToll")},
                        QStringLiteral(
                            "d.Recovery IS NOT NULL OR d.Blocked IS NOT NULL OR d.NORecovery IS NOT NULL")}
        : action == QLatin1String("Recovery")
            ? WriteBack{{QStringLiteral("Recovery"), QStringLiteral("NORecovery"), QStringLiteral("Blocked")},
                        {}}
        : action == QLatin1String("ProPrice")
            ? WriteBack{{QStringLiteral("QtySale"), QStringLiteral("ProObject")}, {}}
        : action == QLatin1String("BuyPrice")
            ? WriteBack{{QStringLiteral("QtyBuy"), QStringLiteral("RateBuy"), QStringLiteral("RialTax"),
                         QStringLiteral("RialToll")},
                        QStringLiteral("d.Pay IS NOT NULL OR d.NOPay IS NOT NULL")}
            : WriteBack{{QStringLiteral("Pay"), QStringLiteral("NOPay")}, {}};
    QStringList set, dayValues, tableValues;
    for (const QString &column : back.columns) {
        set << QStringLiteral("%1 = t.%1").arg(column);
        dayValues << QStringLiteral("d.") + column;
        tableValues << QStringLiteral("t.") + column;
    }
    const bool booked = kind != BudForecast::Production;
    QString kept = booked ? QStringLiteral("d.AdvertNo IS NOT NULL") : QStringLiteral("false");
    if (!back.keep.isEmpty()) kept += QStringLiteral(" OR ") + back.keep;
    const QString where =
        QStringLiteral(" WHERE d.Company = ? AND d.%1 = ? AND d.RNCalendar = t.Id AND (%2) IS "
                       "DISTINCT FROM (%3)")
            .arg(fDetailKey(kind), dayValues.join(QLatin1Char(',')), tableValues.join(QLatin1Char(',')));
    QSqlQuery left =
        fOpenQuery(QStringLiteral("SELECT count(*) FROM %1 d, %2 t").arg(fDetailTable(kind), dayTable) +
                       where + QStringLiteral(" AND (%1)").arg(kept),
                   {Session.CompanyCode, recNo});
    const int unchanged = left.next() ? left.value(0).toInt() : 0;
    pExecSQL(QStringLiteral("UPDATE %1 d SET %2 FROM %3 t")
                     .arg(fDetailTable(kind), set.join(QStringLiteral(", ")), dayTable) +
                 where + QStringLiteral(" AND NOT (%1)").arg(kept),
             {Session.CompanyCode, recNo});
    if (kind == BudForecast::Production)
        pExecSQL(QStringLiteral("SELECT dbo.SP_Bud_ProObjectStock(?, ?)"), {Session.CompanyCode, period});
    return unchanged;
}

BudForecastTotals fBudForecastTotals(BudForecast kind)
{
    QSqlQuery q =
        fOpenQuery(QStringLiteral("SELECT coalesce(sum(Tot), 0), coalesce(sum(ProfitPrice), 0) FROM %1")
                       .arg(fBudForecastTable(kind)));
    if (!q.next()) return {};
    return {q.value(0).toString(), q.value(1).toString()};
}

BudAppliedAccount fBudApplyAccountToAll(BudForecast kind, const QString &field, const QString &nameField,
                                        int moein, const QString &name)
{
    const QString table = fBudForecastTable(kind);
    QSqlQuery q =
        fOpenQuery(QStringLiteral("WITH c AS (UPDATE %1 SET %2 = ?, %3 = ? WHERE AdvertNo IS NULL RETURNING "
                                  "1) SELECT (SELECT count(*) FROM c), (SELECT count(*) FROM %1 WHERE "
                                  "AdvertNo IS NOT NULL)")
                       .arg(table, fQuotedIdent(field), fQuotedIdent(nameField)),
                   {moein, name});
    if (!q.next()) return {};
    return {q.value(0).toInt(), q.value(1).toInt()};
}
