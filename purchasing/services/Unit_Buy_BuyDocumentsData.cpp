#include "services/Unit_Buy_BuyDocumentsData.h"

#include "common/Unit_Buy_DocumentMoeinData.h"
#include "data/Session.h"
#include "data/Unit_Connections.h"
#include "data/Unit_RecordVersion.h"
#include "data/Unit_Sql.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {
QVariantMap fServiceRecordMap(const QSqlQuery &q)
{
    QVariantMap row;
    const QSqlRecord r = q.record();
    for (int i = 0; i < r.count(); ++i)
        row.insert(r.fieldName(i), r.value(i));
    return row;
}

int fServiceIntResult(const QString &sql, const QVariantList &values)
{
    const PgResult result = CellarDocumentsData::fCall(sql, values);
    return result.rows() > 0 ? result.text(0, 0).toInt() : 0;
}
} // namespace

bool BuyDocumentsData::fIsServiceKind(int kind)
{
    return kind == KindInternal || kind == KindExternal || kind == KindInTransit || kind == KindAssetCost ||
           kind == KindReturnInternal || kind == KindReturnExternal;
}

bool BuyDocumentsData::fShowsPrices()
{
    const PgResult result =
        CellarDocumentsData::fCall(QStringLiteral("SELECT dbo.Fun_Buy_ServicePricesShown()"), {});
    return result.rows() > 0 && result.text(0, 0) == QLatin1String("t");
}

bool BuyDocumentsData::fAutoPrice(int kind, int indexBase)
{
    const PgResult result =
        CellarDocumentsData::fCall(QStringLiteral("SELECT dbo.Fun_Buy_AutoPrice(?, ?)"), {kind, indexBase});
    return result.rows() > 0 && result.text(0, 0) == QLatin1String("t");
}

QVariantMap BuyDocumentsData::fLoad(int recNo)
{
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT * FROM dbo.Fun_Buy_LoadHeader(?)"), {recNo});
    QVariantMap header;
    if (!q.next()) return header;
    header = fServiceRecordMap(q);
    CellarDocumentsData::fCall(QStringLiteral("SELECT dbo.SP_Buy_SQLDetailDocument(?, true, true, true)"),
                               {recNo});
    return header;
}

void BuyDocumentsData::pFillPrices(int recNo)
{
    CellarDocumentsData::fCall(QStringLiteral("SELECT dbo.SP_Buy_SQLDetailDocument(?, false, false, true)"),
                               {recNo});
}

void BuyDocumentsData::pClearBuffer()
{
    CellarDocumentsData::fCall(QStringLiteral("SELECT dbo.SP_Buy_SQLDetailDocument(0, true, false, false)"),
                               {});
}

ClrSavedDocument BuyDocumentsData::fSave(const QVariantMap &header,
                                         const std::optional<QList<QVariantMap>> &lines)
{
    QVariant linesText(QMetaType(QMetaType::QString));
    if (lines) linesText = CellarDocumentsData::fJson(*lines);
    const PgResult result = CellarDocumentsData::fCall(
        QStringLiteral(
            "SELECT RecNo, DocumentNo, DayNo, IndexState FROM dbo.SP_Buy_SaveDocument(?::jsonb, ?::jsonb)"),
        {CellarDocumentsData::fJson(header), linesText});
    ClrSavedDocument saved;
    if (result.rows() > 0) {
        saved.RecNo = result.text(0, 0).toInt();
        saved.DocumentNo = result.text(0, 1).toInt();
        saved.DayNo = result.text(0, 2).toInt();
        saved.IndexState = result.text(0, 3).toInt();
    }
    return saved;
}

QString BuyDocumentsData::fCheckRow(const QVariantMap &header, const QVariantMap &line, int *code)
{
    const PgResult result = CellarDocumentsData::fCall(
        QStringLiteral("SELECT ErrorMessages, ErrorCode FROM dbo.SP_Buy_ControlerSaveDocumentsRow(?::jsonb, "
                       "?::jsonb)"),
        {CellarDocumentsData::fJson(header), CellarDocumentsData::fJson(line)});
    if (code) *code = result.rows() > 0 ? result.text(0, 1).toInt() : 0;
    return result.rows() > 0 ? result.text(0, 0) : QString();
}

QString BuyDocumentsData::fChangeRefusal(int recNo)
{
    const PgResult result =
        CellarDocumentsData::fCall(QStringLiteral("SELECT dbo.Fun_Buy_ServiceChangeRefusal(?)"), {recNo});
    return result.rows() > 0 ? result.text(0, 0) : QString();
}

void BuyDocumentsData::pDelete(int recNo, int loadedState)
{
    CellarDocumentsData::fCall(QStringLiteral("SELECT dbo.SP_Buy_DeleteDocument(?, ?)"),
                               {recNo, loadedState});
}

int BuyDocumentsData::fConfirm(int recNo, int loadedState)
{
    return fServiceIntResult(QStringLiteral("SELECT dbo.SP_Buy_ConfirmServiceDocument(?, ?, true)"),
                             {recNo, loadedState});
}

int BuyDocumentsData::fCancelConfirm(int recNo, int loadedState)
{
    return fServiceIntResult(QStringLiteral("SELECT dbo.SP_Buy_ConfirmServiceDocument(?, ?, false)"),
                             {recNo, loadedState});
}

QList<QVariantMap> BuyDocumentsData::fAssignMoein(const QList<int> &recNos)
{
    return fBuyAssignMoeinRows(QStringLiteral("dbo.SP_Buy_AssignDocumentMoein"), recNos);
}

void BuyDocumentsData::pSaveMoein(int recNo, const QList<QVariantMap> &rows, const QVariant &version)
{
    CellarDocumentsData::fCall(QStringLiteral("SELECT dbo.SP_Buy_SaveDocumentMoein(?, ?::jsonb, ?)"),
                               {recNo, CellarDocumentsData::fJson(rows), version});
}

QVariant BuyDocumentsData::fServiceAccountsVersion(int group)
{
    return fRecordVersion(QStringLiteral("buy.serviceaccounts"), {QString::number(group)});
}

int BuyDocumentsData::fSaveServiceKindMoein(int group, int type, int role, int moein, const QVariant &version,
                                            const QList<int> &services, const QString &apply, bool costAss)
{
    QStringList keys;
    for (int service : services)
        keys.append(QString::number(service));
    QVariant moeinValue(QMetaType(QMetaType::Int));
    if (moein > 0) moeinValue = moein;
    QVariant applyValue(QMetaType(QMetaType::QString));
    if (!apply.isEmpty()) applyValue = apply;
    return fServiceIntResult(
        QStringLiteral("SELECT dbo.SP_Buy_SaveServiceKindMoein(?, ?, ?, ?::integer, ?::integer[], ?::text, "
                       "?::smallint, ?::bigint)"),
        {group, type, role, moeinValue, QStringLiteral("{%1}").arg(keys.join(u',')), applyValue,
         costAss ? 1 : 0, version});
}

QList<QVariantMap> BuyDocumentsData::fList(const BuyServiceFilter &filter)
{
    QJsonObject f;
    f.insert(QStringLiteral("indexdocument"), filter.IndexDocument);
    f.insert(QStringLiteral("fiscalyear"), Session.FiscalYearStart);
    if (!filter.FromDate.isEmpty()) f.insert(QStringLiteral("fromdate"), filter.FromDate);
    if (!filter.ToDate.isEmpty()) f.insert(QStringLiteral("todate"), filter.ToDate);
    if (filter.FromNo) f.insert(QStringLiteral("fromno"), filter.FromNo);
    if (filter.ToNo) f.insert(QStringLiteral("tono"), filter.ToNo);
    if (!filter.States.isEmpty()) {
        QJsonArray states;
        for (int state : filter.States)
            states.append(state);
        f.insert(QStringLiteral("states"), states);
    }
    if (filter.RNFormal) f.insert(QStringLiteral("rnformal"), filter.RNFormal);
    if (filter.RNCostCenter) f.insert(QStringLiteral("rncostcenter"), filter.RNCostCenter);
    if (filter.RNProject) f.insert(QStringLiteral("rnproject"), filter.RNProject);
    if (filter.RNService) f.insert(QStringLiteral("rnservice"), filter.RNService);
    if (filter.IssuantID) f.insert(QStringLiteral("issuantid"), filter.IssuantID);
    if (!filter.NoDetection.isEmpty()) f.insert(QStringLiteral("nodetection"), filter.NoDetection);
    if (!filter.Des.isEmpty()) f.insert(QStringLiteral("des"), filter.Des);
    if (filter.RefDocument) f.insert(QStringLiteral("refdocument"), filter.RefDocument);
    if (filter.Limit > 0) f.insert(QStringLiteral("limit"), filter.Limit);
    if (filter.Offset > 0) f.insert(QStringLiteral("offset"), filter.Offset);
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT * FROM dbo.SP_Buy_ListDocuments(?::jsonb)"),
                             {QString::fromUtf8(QJsonDocument(f).toJson(QJsonDocument::Compact))});
    QList<QVariantMap> rows;
    while (q.next())
        rows.append(fServiceRecordMap(q));
    return rows;
}

BuyMoeinCalls BuyDocumentsData::fMoeinCalls()
{
    return {
        BuyDocumentsData::RightPricing, BuyDocumentsData::fAssignMoein, BuyDocumentsData::pSaveMoein,
        QStringLiteral(
            "SELECT d.DRecNo, s.ServiceCode AS CodeObject, s.ServiceName AS NameObject, coalesce(c.Tot, 0) "
            "AS Tot, "
            "CASE WHEN d.Value <> 0 THEN round(coalesce(c.Tot, 0) / d.Value, 3) ELSE 0 END AS Rate, "
            "f.CodeFormal, "
            "d.AccRNMoein AS RNMoein, m.CodeMoein, cc.CodeCostCenter, p.CodeProject, d.AccDes AS Des "
            "FROM Tbl_Buy_DetailDocument d "
            "LEFT JOIN Sal.Tbl_DefineService s ON s.Company = d.Company AND s.RecNo = d.RNService "
            "LEFT JOIN LATERAL (SELECT sum(x.Tot) AS Tot FROM Tbl_Buy_DetailPrice x "
            "WHERE x.Company = d.Company AND x.RefRecNo = d.DRecNo AND x.IndexKind <= 3) c ON true "
            "LEFT JOIN View_Acc_ListFormal f ON f.Company = d.Company AND f.RecNo = d.RNDFormal "
            "LEFT JOIN Tbl_Acc_DefineMoein m ON m.Company = d.Company AND m.RecNo = d.AccRNMoein "
            "LEFT JOIN Tbl_Acc_DefineCostCenter cc ON cc.Company = d.Company AND cc.RecNo = d.RNDCostCenter "
            "LEFT JOIN Tbl_Acc_DefineProject p ON p.Company = d.Company AND p.RecNo = d.RNDProject "
            "WHERE d.Company = ? AND d.RefRecNo = ? ORDER BY d.Row"),
        QStringLiteral("buy.document")};
}

QString BuyDocumentsData::fBufferSql()
{
    return QStringLiteral(
        "SELECT t.*, 2 AS DRefServiceName, nullif(replace(t.Value, ',', ''), '') AS Qty, t.PriValue AS "
        "PriQty,"
        " t.ForValue AS ForQty, t.RateActual AS Rate, t.TotRepair AS Amount,"
        // A row is typed into as a temporary one while its invoice amount is its whole amount (no pricing
        // changed it) and no later document took it; the save works the states out again.
        " CASE WHEN t.UseRecNo = 0 AND t.DIndexState < 4 AND t.TotActual IS NOT DISTINCT FROM t.TotRepair"
        " THEN 1 ELSE t.DIndexState END AS DIndexStatus,"
        " CASE t.DIndexState WHEN 2 THEN 'تایید' WHEN 3 THEN 'قیمت گذاری' ELSE 'موقت' END AS Status,"
        " t.RNProject AS DRefProject, t.CodeProject AS DCodeProject"
        " FROM Tbl_Clr_TempExportation t WHERE t.Company = ? AND t.UserID = ? AND ?::integer IS NOT NULL");
}

QString BuyDocumentsData::fTreatyServicesTerm(const QString &keyColumn, int treaty, QVariantList &values)
{
    values << treaty << treaty;
    return keyColumn + QStringLiteral(" IN (SELECT Service FROM dbo.Fun_Buy_TreatyServices(?)) OR NOT EXISTS"
                                      " (SELECT 1 FROM dbo.Fun_Buy_TreatyServices(?))");
}

SqlStatement BuyDocumentsData::fListRows(int kind, const QString &filterJson)
{
    return {QStringLiteral("SELECT l.*, ") +
                fRecordVersionSql(QStringLiteral("buy.document"), QStringLiteral("l.Company"),
                                  {QStringLiteral("l.RecNo")}) +
                QStringLiteral(" FROM dbo.Fun_Buy_DocumentList(?, ?, ?::jsonb) l"),
            {kind, Session.FiscalYearStart, filterJson}};
}

bool BuyDocumentsData::fHasOwnFormula(int service)
{
    return !fSqlIsEmpty(QStringLiteral("SELECT 1 FROM Tbl_Por_NewProductTree WHERE Company = ? AND "
                                       "RNObject = ? AND KindOfService = 1 AND Parent = 0 LIMIT 1"),
                        {Session.CompanyCode, service});
}

QStringList BuyDocumentsData::fPriceSums(int recNo)
{
    QSqlQuery q = fOpenQuery(
        QStringLiteral(
            "SELECT coalesce(sum(p.TotFactor), 0), coalesce(sum(p.RialDiscountGeneric + p.RialDiscount"
            " + p.RialCentDiscount), 0), coalesce(sum(p.RialTax + p.RialToll), 0),"
            " coalesce(sum(p.Tot + p.RialTax + p.RialToll - p.RialDiscountGeneric), 0),"
            " coalesce(sum(p.TotValuta), 0)"
            " FROM Tbl_Buy_DetailDocument d JOIN Tbl_Buy_DetailPrice p ON p.Company = d.Company"
            " AND p.RefRecNo = d.DRecNo AND p.IndexKind = 2 WHERE d.Company = ? AND d.RefRecNo = ?"),
        {Session.CompanyCode, recNo});
    if (!q.next()) return {};
    QStringList sums;
    for (int column = 0; column < 5; ++column)
        sums << q.value(column).toString();
    return sums;
}

QString BuyDocumentsData::fOpenRowsSql(int base, int kind, int recNo, const QString &date, int formal,
                                       int costCenter, int project, QVariantList &values)
{
    values << base << kind << recNo << date << formal << costCenter << project;
    return QStringLiteral(
        "(SELECT r.*, NULL::text AS BarCode, r.RNDCostCenter AS RNCostCenter, r.DCodeCostCenter AS "
        "CodeCostCenter, r.DNameCostCenter AS NameCostCenter, r.RNDProject AS RNProject, "
        "r.DCodeProject AS CodeProject, r.DNameProject AS NameProject FROM "
        "dbo.Fun_Buy_BaseOpenRows(?, ?, ?, ?, ?, ?, ?) r)");
}

SqlStatement BuyDocumentsData::fOpenRowsPick(const SqlStatement &openRows)
{
    return {QStringLiteral("SELECT * FROM ") + openRows.sql + QStringLiteral(" b"), openRows.values};
}

SqlStatement BuyDocumentsData::fOpenRequestRowsPick(const QString &date, int recNo)
{
    return {QStringLiteral("SELECT * FROM dbo.Fun_Buy_OpenRequestRows(?, ?, ?) ORDER BY DocumentNo, \"Row\""),
            {Session.FiscalYearStart, date, recNo}};
}

QVariantMap BuyDocumentsData::fSaleBaseBuyer(int index, int baseRow)
{
    QVariantMap buyer;
    QSqlQuery q =
        fOpenQuery(QStringLiteral("SELECT * FROM dbo.Fun_Buy_SaleBaseBuyer(?, ?)"), {index, baseRow});
    if (q.next())
        for (const char *field :
             {"document", "refcustomer", "customercode", "customername", "indexkind", "refaddress"})
            buyer.insert(QLatin1String(field), q.value(QLatin1String(field)));
    return buyer;
}

QString BuyDocumentsData::fSuppliersCondition()
{
    return QStringLiteral(" And StateFormal IN (2,3,4,5,9) ");
}

SqlStatement BuyDocumentsData::fPrintRows(const QString &documents, int kind, bool services, bool merged)
{
    return {QStringLiteral("SELECT * FROM dbo.Fun_Buy_PrintDocuments(?::integer[], ?, ?, ?)"),
            {documents, kind, services, merged}};
}
