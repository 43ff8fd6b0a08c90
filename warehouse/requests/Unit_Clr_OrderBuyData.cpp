#include "requests/Unit_Clr_OrderBuyData.h"

#include "Unit_Clr_ExcelImport.h"

#include "data/Session.h"
#include "data/Unit_XlsxReader.h"
#include "text/Money.h"

#include <QRegularExpression>

int OrderBuyData::fSave(const QVariantMap &header, const QList<QVariantMap> &lines)
{
    QVariantMap h = header;
    h.insert(QStringLiteral("Company"), Session.CompanyCode);
    const PgResult result =
        CellarDocumentsData::fCall(QStringLiteral("SELECT Clr.SP_SaveOrderBuy(?::jsonb, ?::jsonb)"),
                                   {CellarDocumentsData::fJson(h), CellarDocumentsData::fJson(lines)});
    return result.rows() > 0 ? result.text(0, 0).toInt() : 0;
}

void OrderBuyData::pConfirm(int recNo, int kind, int version, int state, const QString &confDate,
                            const QList<QVariantMap> &lines)
{
    CellarDocumentsData::fCall(
        QStringLiteral("SELECT Clr.SP_ConfirmOrderBuy(?, ?, ?, ?, ?, ?::jsonb, ?)"),
        {recNo, kind, version, state, confDate, CellarDocumentsData::fJson(lines), Session.CompanyCode});
}

int OrderBuyData::fClose(int recNo, int version, int drecNo, bool reopen)
{
    const PgResult result = CellarDocumentsData::fCall(
        QStringLiteral("SELECT Clr.SP_CloseOrderBuy(?, ?, ?, ?, ?)"),
        {recNo, version, drecNo > 0 ? QVariant(drecNo) : QVariant(), reopen, Session.CompanyCode});
    return result.rows() > 0 ? result.text(0, 0).toInt() : 0;
}

void OrderBuyData::pDelete(int recNo, int kind, int version)
{
    CellarDocumentsData::fCall(QStringLiteral("SELECT Clr.SP_DeleteOrderBuy(?, ?, ?, ?)"),
                               {recNo, kind, version, Session.CompanyCode});
}

OrderBuyStock OrderBuyData::fStock(int rnObject)
{
    const PgResult result = CellarDocumentsData::fCall(
        QStringLiteral(
            "SELECT StockQty, ConfQty, OrderQty, FullRqstQty, LowQty FROM Clr.Fun_OrderBuyStock(?, ?)"),
        {rnObject, Session.CompanyCode});
    if (result.rows() == 0) return {};
    const auto money = [&](int column) { return Money::fromText(result.text(0, column)).value_or(Money()); };
    return {money(0), money(1), money(2), money(3), money(4)};
}

const QList<std::pair<QString, QString>> &OrderBuyData::fImportColumns()
{
    static const QList<std::pair<QString, QString>> columns{
        {QStringLiteral("NoDetection"), QStringLiteral("شماره سند")},
        {QStringLiteral("DateDetection"), QStringLiteral("تاریخ سند")},
        {QStringLiteral("SellerCode"), QStringLiteral("کد درخواست کننده")},
        {QStringLiteral("DRecNo"), QStringLiteral("کد نوع تفصیلی")},
        {QStringLiteral("DCodeSaleCenter"), QStringLiteral("کد مرکز مسئولیت")},
        {QStringLiteral("DRNGroupCostFormal"), QStringLiteral("کد گروه مرکز مسئولیت")},
        {QStringLiteral("DCodeProject"), QStringLiteral("کد فعالیت")},
        {QStringLiteral("DRNGroupProjectFormal"), QStringLiteral("کد گروه فعالیت")},
        {QStringLiteral("BarCode"), QStringLiteral("بارکد کالا")},
        {QStringLiteral("CodeObject"), QStringLiteral("کد کالا")},
        {QStringLiteral("NameScruple"), QStringLiteral("نوع واحد سنجش")},
        {QStringLiteral("Qty"), QStringLiteral("مقدار در خواستی")},
        {QStringLiteral("Des"), QStringLiteral("شرح")}};
    return columns;
}

bool OrderBuyData::fReadWorkbook(const QString &path, QList<QVariantMap> &rows, QString &error)
{
    return ClrExcelImport::fReadRows(path, fImportColumns(), rows, error);
}

QList<QVariantMap> OrderBuyData::fImport(int kind, const QList<QVariantMap> &rows)
{
    const PgResult result = CellarDocumentsData::fCall(
        QStringLiteral("SELECT RNDocument, NoDetection, DateDetection, DesError FROM "
                       "Clr.SP_SaveOrderBuyFromExcel(?, ?, ?::jsonb)"),
        {kind, Session.FiscalYearStart, CellarDocumentsData::fJson(rows)});
    return CellarDocumentsData::fRefusedRows(result);
}

SqlStatement OrderBuyData::fHeadRows(int kind, const QStringList &states)
{
    return {
        QStringLiteral(
            "SELECT h.RecNo, h.DocumentNo, h.DocumentDate, h.NeedDate, h.ConfDate, h.Title, h.IndexStatus, "
            "h.Version, "
            "h.RefCostCenter, h.RefProject, h.RefFormal, h.FullDes, c.CodeCostCenter, c.NameCostCenter, "
            "p.CodeProject, "
            "p.NameProject, f.CodeFormal, f.NameFormal, iu.UserName AS Issuant, su.UserName AS Seconder, "
            "CASE h.IndexStatus WHEN 1 THEN 'موقت' WHEN 2 THEN 'تایید' WHEN 3 THEN 'ابطال' WHEN 4 THEN "
            "'اختتام' END "
            "AS Status, dbo.Fun_Clr_FindAdvertNo(h.RecNo, h.Company) AS Adverts "
            "FROM Clr.Tbl_HeadOrderBuy h "
            "LEFT JOIN Tbl_Acc_DefineCostCenter c ON c.Company = h.Company AND c.RecNo = h.RefCostCenter "
            "LEFT JOIN Tbl_Acc_DefineProject p ON p.Company = h.Company AND p.RecNo = h.RefProject "
            "LEFT JOIN LATERAL (SELECT v.CodeFormal, v.NameFormal FROM View_Acc_ListFormal v WHERE v.Company "
            "= "
            "h.Company "
            "  AND v.RecNo = h.RefFormal AND v.StateFormal IN (2, 3) LIMIT 1) f ON true "
            "LEFT JOIN Tbl_Main_DefineUser iu ON iu.Company = h.Company AND iu.UserID = h.RefIssuant "
            "LEFT JOIN Tbl_Main_DefineUser su ON su.Company = h.Company AND su.UserID = h.RefSeconder "
            "WHERE h.Company = ? AND h.FiscalYear = ? AND h.IndexDocument = ? "
            "AND h.IndexStatus = ANY (string_to_array(?, ',')::integer[])"),
        {Session.CompanyCode, Session.FiscalYearStart, kind, states.join(u',')}};
}

QString OrderBuyData::fFilterSql()
{
    return QStringLiteral(" AND EXISTS (SELECT 1 FROM Clr.Tbl_DetailOrderBuy d WHERE "
                          "d.Company = h.Company AND d.RefRecNo = h.RecNo "
                          "AND (%1))");
}

QString OrderBuyData::fRowsSql()
{
    return QStringLiteral(
        "SELECT r.*, CASE r.KindOfService WHEN 2 THEN 'خدمات' ELSE 'کالا' END AS KindOfName "
        "FROM Clr.Fun_OrderBuyRows(?) r");
}

QString OrderBuyData::fMainUnitName(int rnObject)
{
    return fSqlValue(
        QStringLiteral(
            "SELECT s.NameScruple FROM Tbl_Clr_DefineObject o JOIN Tbl_Clr_DefineScruple s "
            "ON s.Company = o.Company AND s.RecNo = o.RNScruple WHERE o.Company = ? AND o.RecNo = ?"),
        {Session.CompanyCode, rnObject});
}

SqlStatement OrderBuyData::fPrintRows(const QStringList &keys)
{
    return {QStringLiteral("SELECT * FROM Clr.Fun_OrderBuyPrint(string_to_array(?, ',')::integer[])"),
            {keys.join(u',')}};
}

QString OrderBuyData::fLineStatesSql()
{
    return QStringLiteral("SELECT 2 AS RecNo, 'تاييد' AS Status UNION ALL SELECT 3, 'ابطال'");
}

QString fClrRqstOrderBy(const QString &columns)
{
    return QStringLiteral(" ORDER BY ") + columns;
}

QString fClrRequestersCondition()
{
    return QStringLiteral(" And StateFormal In (2,3)");
}
