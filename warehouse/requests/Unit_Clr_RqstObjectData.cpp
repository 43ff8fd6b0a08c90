#include "requests/Unit_Clr_RqstObjectData.h"

#include "data/Session.h"
#include "text/Money.h"

#include <QSqlQuery>

namespace {
const QString RqstHeadSql = QStringLiteral(
    "SELECT h.RecNo, h.DocumentNo, h.RqstDate, h.DocumentDate, h.IndexBase, h.IndexState, h.RNCellar, "
    "h.RNFormal, h.RNCostCenter, h.RNProject, h.FullDes, h.RefIndexBase, a.CodeFormal AS CodeApplicator, "
    "a.NameFormal AS NameApplicator, c.vCodeFormal AS CodeConsumer, c.NameFormal AS NameConsumer, "
    "cc.CodeCostCenter, cc.NameCostCenter, dbo.Fun_Clr_StateRqst(h.Company, 1163, h.RecNo) AS State, "
    "iu.UserName AS Issuant, su.UserName AS Seconder, pr.CodeProject, pr.NameProject, mu.UserName AS "
    "Modifier, "
    "h.RefTreaty, t.TreatyNo, t.Subject AS TreatySubject, "
    "h.ModifyDate AS ModifyTime, "
    "(ARRAY['مصرف تولید', 'مصرف عمومي', 'درخواست نيمه ساخته', 'فروش', 'درخواست اماني', 'انتقال بين انبارها', "
    "'درخواست دارايي ثابت', 'ضايعات'])[h.IndexBase + 1] AS RqstKind, "
    "CASE WHEN coalesce(h.SeconderID, 0) <= 0 THEN '' WHEN dbo.Fun_Clr_EndRqst(h.Company, 1163, h.RecNo) = 2 "
    "     THEN 'اتمام عمليات' ELSE 'در جريان' END AS EndRqst "
    "FROM Tbl_Clr_HeadDocument h "
    "LEFT JOIN LATERAL (SELECT f.CodeFormal, f.NameFormal FROM View_Acc_ListFormal f WHERE f.Company = "
    "h.Company "
    "  AND f.RecNo = h.RNCellar AND f.StateFormal = ANY (Clr.Fun_RqstFormalKinds(h.IndexBase, false)) "
    "  ORDER BY f.StateFormal LIMIT 1) a ON true "
    "LEFT JOIN LATERAL (SELECT f.vCodeFormal, f.NameFormal FROM View_Acc_ListFormal f WHERE f.Company = "
    "h.Company "
    "  AND f.RecNo = h.RNFormal AND f.StateFormal = ANY (Clr.Fun_RqstFormalKinds(h.IndexBase, true)) "
    "  ORDER BY f.StateFormal LIMIT 1) c ON true "
    "LEFT JOIN Tbl_Acc_DefineCostCenter cc ON cc.Company = h.Company AND cc.RecNo = h.RNCostCenter "
    "LEFT JOIN Tbl_Main_DefineUser iu ON iu.Company = h.Company AND iu.UserID = h.IssuantID "
    "LEFT JOIN Tbl_Main_DefineUser su ON su.Company = h.Company AND su.UserID = h.SeconderID "
    "LEFT JOIN Tbl_Acc_DefineProject pr ON pr.Company = h.Company AND pr.RecNo = h.RNProject "
    "LEFT JOIN Tbl_Main_DefineUser mu ON mu.Company = h.Company AND mu.SQLUserName = h.ModifyUser "
    "LEFT JOIN Tbl_Buy_DefineTreaty t ON t.Company = h.Company AND t.RecNo = h.RefTreaty "
    "WHERE h.Company = ? AND h.FiscalYear = ? AND h.IndexDocument = 1163 "
    "AND h.IssuantID = ANY (string_to_array(?, ',')::integer[])");

Money fMoney(const QString &text)
{
    return Money::fromText(text).value_or(Money());
}
} // namespace

int RqstObjectData::fSave(const QVariantMap &header, const QList<QVariantMap> &lines)
{
    QVariantMap h = header;
    h.insert(QStringLiteral("Company"), Session.CompanyCode);
    const PgResult result =
        CellarDocumentsData::fCall(QStringLiteral("SELECT Clr.SP_SaveRqstObject(?::jsonb, ?::jsonb)"),
                                   {CellarDocumentsData::fJson(h), CellarDocumentsData::fJson(lines)});
    return result.rows() > 0 ? result.text(0, 0).toInt() : 0;
}

void RqstObjectData::pConfirm(int recNo, int loadedState, const QString &date,
                              const QList<QVariantMap> &lines)
{
    CellarDocumentsData::fCall(
        QStringLiteral("SELECT Clr.SP_ConfirmRqstObject(?, ?, ?, ?::jsonb, ?)"),
        {recNo, loadedState, date, CellarDocumentsData::fJson(lines), Session.CompanyCode});
}

void RqstObjectData::pCancelConfirm(int recNo, int loadedState)
{
    CellarDocumentsData::fCall(QStringLiteral("SELECT Clr.SP_CancelRqstObject(?, ?, ?)"),
                               {recNo, loadedState, Session.CompanyCode});
}

void RqstObjectData::pDelete(int recNo, int loadedState)
{
    CellarDocumentsData::fCall(QStringLiteral("SELECT Clr.SP_DeleteRqstObject(?, ?, ?)"),
                               {recNo, loadedState, Session.CompanyCode});
}

RqstPanelFigures RqstObjectData::fPanel(int rnObject, int rnCellar)
{
    const PgResult result = CellarDocumentsData::fCall(
        QStringLiteral("SELECT Stock, Confirmed, Unconfirmed FROM Clr.Fun_RqstPanel(?, ?)"),
        {rnObject, rnCellar > 0 ? QVariant(rnCellar) : QVariant()});
    if (result.rows() == 0) return {};
    return {fMoney(result.text(0, 0)), fMoney(result.text(0, 1)), fMoney(result.text(0, 2))};
}

Money RqstObjectData::fTreatyQuantity(int refTreaty, int rnObject)
{
    const PgResult result = CellarDocumentsData::fCall(
        QStringLiteral("SELECT coalesce(sum(PriQty), 0) FROM View_Buy_ObjectTreaty WHERE Company = ? "
                       "AND RefTreaty = ? AND KindOfService = 1 AND RefObject = ?"),
        {Session.CompanyCode, refTreaty, rnObject});
    return result.rows() > 0 ? fMoney(result.text(0, 0)) : Money();
}

SqlStatement RqstObjectData::fHeadRows(const QString &issuers)
{
    return {RqstHeadSql, {Session.CompanyCode, Session.FiscalYearStart, issuers}};
}

QString RqstObjectData::fFilterSql()
{
    return QStringLiteral(
        " AND EXISTS (SELECT 1 FROM View_Clr_AllDocument T10"
        " LEFT JOIN View_Acc_ListFormal T11 ON T11.Company = T10.Company AND T11.RecNo = T10.RNCellar"
        " LEFT JOIN View_Acc_ListFormal T12 ON T12.Company = T10.Company AND T12.RecNo = T10.RNFormal"
        " LEFT JOIN Tbl_Clr_DefineObject T13 ON T13.Company = T10.Company AND T13.RecNo = T10.RNObject"
        " WHERE T10.Company = h.Company AND T10.RecNo = h.RecNo AND (%1))");
}

QString RqstObjectData::fRowsSql()
{
    return QStringLiteral("SELECT * FROM Clr.Fun_RqstRows(?)");
}

SqlStatement RqstObjectData::fSaleDocuments(int recNo)
{
    return {
        QStringLiteral(
            "SELECT s.RecNo, s.DocumentNo, f.FormName, s.DocumentDate, fo.NameFormal AS RqstName, "
            "fo.CodeFormal AS RqstCode, u.UserName AS Ployer, scc.CodeCostCenter AS CodeSaleCenter, "
            "st.TreatyCode "
            "FROM Sal.Tbl_HeadDocument s "
            "LEFT JOIN Sal.Tbl_DefineForm f ON f.Company = s.Company AND f.IndexKind = s.IndexDocument "
            "LEFT JOIN Sal.Tbl_DefineCustomer c ON c.Company = s.Company AND c.RecNo = s.RefCustomer "
            "LEFT JOIN LATERAL (SELECT v.CodeFormal, v.NameFormal FROM View_Acc_ListFormal v WHERE v.Company "
            "= "
            "s.Company "
            "  AND v.RecNo = c.RefFormal AND v.StateFormal IN (2, 3) LIMIT 1) fo ON true "
            "LEFT JOIN Sal.Tbl_DefineSaleCenter sc ON sc.Company = s.Company AND sc.RecNo = s.RefSaleCenter "
            "LEFT JOIN Tbl_Acc_DefineCostCenter scc ON scc.Company = s.Company AND scc.RecNo = sc.RefFormal "
            "LEFT JOIN Tbl_Main_DefineUser u ON u.Company = s.Company AND u.UserID = s.IssuantID "
            "LEFT JOIN Sal.View_DefineTreaty st ON st.Company = s.Company AND st.RecNo = s.RefTreaty "
            "WHERE s.Company = ? AND (s.RecNo = ? OR (? = 0 AND s.IndexStatus = 2 AND "
            "coalesce(s.ReqstedObject, 0) "
            "<> 1 "
            "  AND f.IndexSpecial = 1 AND f.IsActive = 1 "
            "  AND EXISTS (SELECT 1 FROM Sal.Tbl_DetailDocument d WHERE d.Company = s.Company AND d.RefRecNo "
            "= "
            "s.RecNo "
            "              AND coalesce(d.KindOfService, 1) = 1) "
            "  AND NOT EXISTS (SELECT 1 FROM Tbl_Clr_HeadDocument h WHERE h.Company = s.Company "
            "                  AND h.IndexDocument = 1163 AND h.RefIndexBase = s.RecNo))) "
            "ORDER BY s.DocumentDate, s.DocumentNo"),
        {Session.CompanyCode, recNo, recNo}};
}

SqlStatement RqstObjectData::fTreaties()
{
    return {QStringLiteral("SELECT DISTINCT ON (t.RecNo) t.RecNo, t.TreatyNo, d.DTreatyNo AS DocumentNo, "
                           "d.DocumentDate, t.Subject, "
                           "f.NameFormal FROM Tbl_Buy_DefineTreaty t "
                           "JOIN Tbl_Buy_DetailTreaty d ON d.Company = t.Company AND d.RefTreaty = t.RecNo "
                           "LEFT JOIN View_Acc_ListFormal f ON f.Company = t.Company AND f.RecNo = "
                           "coalesce(t.RNPersona, t.RNCompany) "
                           "WHERE t.Company = ? AND t.IsActive = 1 ORDER BY t.RecNo, d.Priority"),
            {Session.CompanyCode}};
}

bool RqstObjectData::fUsesProjects()
{
    return fSqlValue(QStringLiteral("SELECT coalesce(max(Project), 0) FROM Tbl_Clr_SetupDocuments "
                                    "WHERE Company = ? AND IndexKind = 1163"),
                     {Session.CompanyCode})
               .toInt() == 1;
}

bool RqstObjectData::fAutomaticNumber()
{
    return fSqlValue(QStringLiteral("SELECT coalesce((SELECT n.Automatic FROM Tbl_Main_FiscalYearNumber n "
                                    "JOIN Tbl_Main_DocumentNumber k ON k.Company = n.Company AND k.RecNo = "
                                    "n.RecNo WHERE n.Company = ? AND n.StartFiscalYear = ? AND "
                                    "k.IndexDocument = 1163 LIMIT 1), 1)"),
                     {Session.CompanyCode, Session.FiscalYearStart})
               .toInt() == 1;
}

QString RqstObjectData::fUnitName(const QVariant &unit)
{
    return fSqlValue(
        QStringLiteral("SELECT NameScruple FROM Tbl_Clr_DefineScruple WHERE Company = ? AND RecNo = ?"),
        {Session.CompanyCode, unit});
}

bool RqstObjectData::fFormalByCode(const QString &code, bool consumer, const QString &kinds, int *recNo,
                                   QString *name)
{
    QSqlQuery q = fOpenQuery(
        QStringLiteral("SELECT RecNo, NameFormal FROM View_Acc_ListFormal WHERE Company = ? AND %1 = ? AND "
                       "Active = 1 AND StateFormal IN (%2) ORDER BY StateFormal LIMIT 1")
            .arg(consumer ? QStringLiteral("vCodeFormal") : QStringLiteral("CodeFormal"), kinds),
        {Session.CompanyCode, code});
    if (!q.next()) return false;
    *recNo = q.value(0).toInt();
    *name = q.value(1).toString();
    return true;
}

QString RqstObjectData::fIssueCellarsCondition()
{
    return QStringLiteral(" AND RecNo IN (SELECT c.RecNo FROM Clr.Fun_UserCellars('InsertDocument') c)");
}

SqlStatement RqstObjectData::fPrintRows(const QString &issuers, int recNo)
{
    return {QStringLiteral("SELECT x.*, r.*, o.TechnicalSpecs, o.LatinNameObject, o.DesObject FROM (") +
                RqstHeadSql +
                QStringLiteral(") x CROSS JOIN Clr.Fun_RqstRows(x.RecNo) r JOIN Tbl_Clr_DefineObject o "
                               "ON o.Company = ? AND o.RecNo = r.RNObject WHERE x.RecNo = ? "
                               "ORDER BY r.Row"),
            {Session.CompanyCode, Session.FiscalYearStart, issuers, Session.CompanyCode, recNo}};
}

SqlStatement RqstObjectData::fImportRows()
{
    return {QStringLiteral("SELECT AutoNumber, F1, F2 FROM Clr.Tbl_Clr_TempImport "
                           "WHERE Company = ? AND UserID = ? ORDER BY AutoNumber"),
            {Session.CompanyCode, Session.UserCode}};
}

QString RqstObjectData::fRequestersCondition()
{
    return QStringLiteral(" And Active=1 And StateFormal In (2,4)");
}
