#include "operations/Unit_Exr_CashRequestsData.h"

#include "data/Session.h"

#include <QSqlQuery>

std::optional<ExrRequestedTotal> fExrRequestedTotal(int document, const QStringList &named, int picks)
{
    QSqlQuery q = fOpenQuery(
        QStringLiteral(
            "SELECT sum(v.DRemainAmount + coalesce(p.PaidAmount, 0)), max(coalesce(s.AmountControl, 0))"
            " FROM View_Exr_RequestFromExchequer v LEFT JOIN Tbl_Exr_ExchequerPurpose p ON p.Company ="
            " v.Company AND p.RefRecNo = ? AND p.AdvertIndex = 3990 AND p.AdvertRecNo = v.DId"
            " LEFT JOIN Tbl_Exr_RequestSeconderStepsHead s ON s.Company = v.Company AND s.Id = v.RefIdSteps"
            " WHERE v.Company = ? AND (v.DId = ANY (string_to_array(coalesce(?, ''), ',')::integer[]) OR "
            "v.DId IN (SELECT"
            " t.AdvertRecNo FROM Tbl_Exr_TempExchequerPurpose t WHERE t.Company = v.Company AND t.UserID = ?"
            " AND t.RefRecNo = ?))"),
        {document, Session.CompanyCode, named.join(u','), Session.UserCode, picks});
    if (!q.next() || q.value(0).isNull()) return std::nullopt;
    return ExrRequestedTotal{q.value(0).toString(), q.value(1).toInt() == 1};
}

bool fExrPersonaAsCash(int persona)
{
    return !fSqlIsEmpty(
        QStringLiteral("SELECT 1 FROM Tbl_Acc_DefinePersona WHERE Company = ? AND RecNo = ? AND AsCash = 1"),
        {Session.CompanyCode, persona});
}

SqlStatement fExrReceiptBasesSource(int cash, const QString &date, int persona)
{
    return {QStringLiteral(
                "(SELECT b.Company, b.RecNo, b.IndexDocument, b.DocumentNo AS FinalNo, b.DocumentDate,"
                " CASE b.IndexDocument WHEN 200 THEN 'اعلامیه بانکی' ELSE 'صدور چک' END AS KindName,"
                " min(coalesce(d.DRNValuta, b.RNValuta)) AS RNValuta, min(v.NameValuta) AS NameValuta,"
                " sum(d.Num) AS Num, max(d.RateValuta) AS Rate, sum(d.Rial) AS Rial, min(d.Des) AS Des"
                " FROM Tbl_Exr_HeadDocument b JOIN Tbl_Exr_DetailDocument d ON d.Company = b.Company AND "
                "d.RefRecNo ="
                " b.RecNo LEFT JOIN Tbl_Acc_DefineValuta v ON v.Company = b.Company AND v.RecNo = "
                "coalesce(d.DRNValuta,"
                " b.RNValuta) WHERE b.IndexDocument IN (200, 203) AND coalesce(b.RNCash, 0) = ? AND "
                "b.DocumentDate <= ?"
                " AND EXISTS (SELECT 1 FROM Tbl_Exr_DetailAccounting a WHERE a.Company = b.Company AND "
                "a.RefRecNo ="
                " b.RecNo AND a.RNPersona = ?) AND NOT EXISTS (SELECT 1 FROM Tbl_Exr_DetailDocument u WHERE "
                "u.Company ="
                " b.Company AND u.AdvertIndex = b.IndexDocument AND u.AdvertRecNo = b.RecNo)"
                " GROUP BY b.Company, b.RecNo, b.IndexDocument, b.DocumentNo, b.DocumentDate) Tbl_Test"),
            {cash, date, persona}};
}
