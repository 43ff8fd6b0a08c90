#include "weighbridge/Unit_Clr_InternalTransitPermitData.h"

#include "data/Session.h"
#include "documents/Unit_Clr_CellarDocumentsData.h"

#include <QSqlQuery>

QString fClrPermitListSql()
{
    return QStringLiteral(
        "SELECT t.*, Main.Fun_RecordVersion('clr.transit', t.Company, ARRAY[t.HeadInternalTransitId::text]) "
        "AS "
        "RecordVersion, iu.UserName AS Issuant, su.UserName AS Seconder, c.NameCompany AS FormalName, "
        "c.CodeCompany AS FormalCode, coalesce(p.CodePersona, oc.CodeCompany) AS OwnerCode, "
        "coalesce(trim(concat_ws(' ', p.NamePersona, p.FamilyPersona)), oc.NameCompany) AS OwnerName, "
        "s.SETDesc "
        "AS Status "
        "FROM Tbl_Clr_HeadInternalTransit t "
        "LEFT JOIN Tbl_Main_DefineUser iu ON iu.Company = t.Company AND iu.UserID = t.RefIssuant "
        "LEFT JOIN Tbl_Main_DefineUser su ON su.Company = t.Company AND su.UserID = t.RefSeconder "
        "LEFT JOIN Tbl_Acc_DefineCompany c ON c.Company = t.Company AND c.RecNo = t.AccDefineCompanyId "
        "LEFT JOIN Tbl_Acc_DefinePersona p ON p.Company = t.Company AND p.RecNo = t.OwnerPersonaId "
        "LEFT JOIN Tbl_Acc_DefineCompany oc ON oc.Company = t.Company AND oc.RecNo = t.OwnerCompanyId "
        "LEFT JOIN TSZ_COM_Settings s ON s.SETSection = 'Tbl_Clr_HeadInternalTransit.IndexState' AND "
        "s.SETKey = "
        "t.IndexState WHERE t.Company = ? AND t.FiscalYear = ?%1 ORDER BY t.DocumentNo");
}

QString fClrPermitRowsSql()
{
    return QStringLiteral(
        "SELECT d.DetailInternalTransitId, d.Row, d.DefineObjectId, o.CodeObject, o.NameObject, "
        "d.DefineScrupleId, "
        "s.NameScruple, d.DefineCellarId, c.NameCellar, d.PhysicalPlaceId, p.NamePhysical, d.DefineValutaId, "
        "v.NameValuta, d.CertificateNo, d.PriValue, d.CostCarry, d.Plaque, d.loadWeight, d.ManifestNo, "
        "d.ManifestDate, "
        "d.Nocontainer, d.NameEmployee, d.NationalityEmployee FROM Tbl_Clr_DetailInternalTransit d "
        "LEFT JOIN Tbl_Clr_DefineObject o ON o.Company = d.Company AND o.RecNo = d.DefineObjectId "
        "LEFT JOIN Tbl_Clr_DefineScruple s ON s.Company = d.Company AND s.RecNo = d.DefineScrupleId "
        "LEFT JOIN Tbl_Clr_DefineCellar c ON c.Company = d.Company AND c.RecNo = d.DefineCellarId "
        "LEFT JOIN Tbl_Clr_PhysicalPlace p ON p.Company = d.Company AND p.RecNo = d.PhysicalPlaceId "
        "LEFT JOIN Tbl_Acc_DefineValuta v ON v.Company = d.Company AND v.RecNo = d.DefineValutaId "
        "WHERE d.HeadInternalTransitId = ? ORDER BY d.Row");
}

QString fClrPermitSearchSql()
{
    return QStringLiteral(" AND t.HeadInternalTransitId IN (SELECT T10.HeadInternalTransitId FROM "
                          "Tbl_Clr_HeadInternalTransit T10 "
                          "LEFT JOIN Tbl_Clr_DetailInternalTransit T11 ON T11.Company = T10.Company AND "
                          "T11.HeadInternalTransitId = T10.HeadInternalTransitId "
                          "LEFT JOIN Tbl_Clr_DefineObject T13 ON T13.Company = T11.Company AND "
                          "T13.RecNo = T11.DefineObjectId "
                          "WHERE T10.Company = ? AND T10.FiscalYear = ? AND (%1) "
                          "GROUP BY T10.HeadInternalTransitId)");
}

SqlStatement fClrPermitPrintRows(const QStringList &keys)
{
    return {
        QStringLiteral(
            "SELECT t.DocumentNo, t.DocumentDate, t.NoCustoms, t.NoCRM, t.NoEvacuation, c.NameCompany AS "
            "FormalName, coalesce(trim(concat_ws(' ', p.NamePersona, p.FamilyPersona)), oc.NameCompany) AS "
            "OwnerName, d.Row, d.Plaque, d.CertificateNo, o.CodeObject, o.NameObject, d.PriValue, "
            "s.NameScruple, d.loadWeight, ce.NameCellar, d.ManifestNo, d.Nocontainer, d.NameEmployee "
            "FROM Tbl_Clr_HeadInternalTransit t "
            "JOIN Tbl_Clr_DetailInternalTransit d ON d.HeadInternalTransitId = t.HeadInternalTransitId "
            "LEFT JOIN Tbl_Acc_DefineCompany c ON c.Company = t.Company AND c.RecNo = t.AccDefineCompanyId "
            "LEFT JOIN Tbl_Acc_DefinePersona p ON p.Company = t.Company AND p.RecNo = t.OwnerPersonaId "
            "LEFT JOIN Tbl_Acc_DefineCompany oc ON oc.Company = t.Company AND oc.RecNo = t.OwnerCompanyId "
            "LEFT JOIN Tbl_Clr_DefineObject o ON o.Company = d.Company AND o.RecNo = d.DefineObjectId "
            "LEFT JOIN Tbl_Clr_DefineScruple s ON s.Company = d.Company AND s.RecNo = d.DefineScrupleId "
            "LEFT JOIN Tbl_Clr_DefineCellar ce ON ce.Company = d.Company AND ce.RecNo = d.DefineCellarId "
            "WHERE t.Company = ? AND t.HeadInternalTransitId = ANY (?::bigint[]) ORDER BY t.DocumentNo, "
            "d.Row"),
        {Session.CompanyCode, QStringLiteral("{%1}").arg(keys.join(u','))}};
}

bool fClrPermitItem(bool byName, const QString &text, ClrPermitItem *item)
{
    QSqlQuery q = fOpenQuery(
        QStringLiteral(
            "SELECT o.RecNo, o.CodeObject, o.NameObject, o.RNScruple, s.NameScruple FROM "
            "Tbl_Clr_DefineObject o LEFT JOIN Tbl_Clr_DefineScruple s ON s.Company = o.Company AND "
            "s.RecNo = o.RNScruple WHERE o.Company = ? AND o.Active = 1 AND o.%1 = ? ORDER BY o.RecNo "
            "LIMIT 1")
            .arg(byName ? QStringLiteral("NameObject") : QStringLiteral("CodeObject")),
        {Session.CompanyCode, text});
    if (!q.next()) return false;
    *item = {q.value(0), q.value(1), q.value(2), q.value(3), q.value(4)};
    return true;
}

qint64 fClrSavePermit(const QVariantMap &header, const QList<QVariantMap> &lines, const QVariant &version)
{
    const PgResult result = CellarDocumentsData::fCall(
        QStringLiteral("SELECT Clr.SP_SaveInternalTransit(?::jsonb, ?::jsonb, ?)"),
        {CellarDocumentsData::fJson(header), CellarDocumentsData::fJson(lines), version});
    return result.rows() > 0 ? result.text(0, 0).toLongLong() : 0;
}

void pClrDeletePermit(qint64 recNo)
{
    CellarDocumentsData::fCall(QStringLiteral("SELECT Clr.SP_DeleteInternalTransit(?, ?)"),
                               {recNo, Session.CompanyCode});
}

bool fClrMovePermitState(qint64 key, int action)
{
    const PgResult result = CellarDocumentsData::fCall(
        QStringLiteral("SELECT Clr.SP_SetInternalTransitState(?, ?, ?)"), {key, action, Session.CompanyCode});
    return result.rows() > 0 && result.text(0, 0) == QLatin1String("t");
}

QString fClrPermitOwnersCondition()
{
    return QStringLiteral(" And Active = 1 And StateFormal In (2, 3)");
}
