#include "core/Unit_Exr_RequestFromExchequerListData.h"

#include "data/Session.h"

#include <QSqlQuery>

SqlStatement fExrRequestListRows(const ExrRequestListAsk &ask)
{
    const int company = Session.CompanyCode;
    const int user = Session.UserCode;
    QString sql = QStringLiteral("SELECT DISTINCT Rqst.* FROM dbo.View_Exr_RequestFromExchequer Rqst");
    QVariantList values;
    if (ask.listType == 2) {
        sql += QStringLiteral(
            " JOIN Tbl_Exr_RequestFromExchequerSecondersDetails SD ON SD.Company = Rqst.Company"
            " AND SD.DRefId = Rqst.DId AND (SD.SencenderID = ? OR Rqst.HeadIssuantId = ?)");
        values << user << user;
    }
    sql +=
        QStringLiteral(" WHERE (Rqst.RefIdSteps IN (SELECT RefId FROM Tbl_Exr_RequestSeconderStepsDetail"
                       " WHERE Company = ? AND SencenderID = ? AND IsActive = 1) OR Rqst.HeadIssuantId = ?)"
                       " AND Rqst.Company = ?");
    values << company << user << user << company;
    if (!ask.statuses.isEmpty()) {
        sql += QStringLiteral(" AND Rqst.DIndexStatus = ANY (?::int[])");
        values << fSqlIntArray(ask.statuses);
    }
    if (ask.paid == 1)
        sql += QStringLiteral(" AND Rqst.ExchequerAdvertRecNo IS NOT NULL");
    else if (ask.paid == 2)
        sql += QStringLiteral(" AND Rqst.ExchequerAdvertRecNo IS NULL");
    if (ask.today) {
        sql += QStringLiteral(" AND Rqst.RequestDate = ?");
        values << Session.TodaySolar;
    } else if (!ask.from.isEmpty()) {
        sql += QStringLiteral(" AND Rqst.RequestDate BETWEEN ? AND ?");
        values << ask.from << ask.to;
    }
    if (ask.request != 0) {
        sql += QStringLiteral(" AND Rqst.Id = ?");
        values << ask.request;
    }
    if (ask.listType == 1) {
        sql += QStringLiteral(
            " AND Rqst.HeadIssuantId IN (SELECT UserView FROM Tbl_Main_GroupUser WHERE Company = ?"
            " AND UserID = ? AND AccessView = 1 AND System = 500 UNION SELECT ?)");
        values << company << user << user;
    }
    sql += QStringLiteral(" ORDER BY Rqst.RequestDate, Rqst.RequestNo, Rqst.Row");
    return {sql, values};
}

QStringList fExrConfirmRequestLine(const QVariant &line, int status, const QString &amount,
                                   const QString &date, bool final)
{
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT ErrorMsg, ErrorCode FROM "
                                            "dbo.Sp_Exr_ConfirmExchequerRequests(?, ?, ?, ?::numeric, ?, ?)"),
                             {Session.CompanyCode, line, status, amount, date, final});
    if (!q.next()) return {};
    return {q.value(0).toString(), q.value(1).toString()};
}

SqlStatement fExrRequestPrintRows(int request, int line)
{
    return {QStringLiteral(
                "SELECT T1.*, pd.Serial, pd.Series, pd.Date, pd.Num, ab.NumberAccount AS NumAccount,"
                " ''::text AS WordsRequestAmount, ''::text AS WordsSumRequestAmount,"
                " ''::text AS WordsConfirmedAmount, ''::text AS WordsSumConfirmedAmount"
                " FROM dbo.View_Exr_RequestFromExchequer T1"
                " LEFT JOIN Tbl_Exr_HeadDocument ph ON ph.Company = T1.Company AND ph.RecNo = "
                "T1.ExchequerAdvertRecNo"
                " LEFT JOIN Tbl_Acc_DefineAccountBank ab ON ab.Company = ph.Company AND ab.RecNo = "
                "ph.RNAccountBank"
                " LEFT JOIN LATERAL (SELECT d.Serial, d.Series, d.Date, d.Num FROM Tbl_Exr_DetailDocument d"
                "  WHERE d.Company = ph.Company AND d.RefRecNo = ph.RecNo ORDER BY d.Row LIMIT 1) pd ON true"
                " WHERE T1.Company = ? AND T1.Id = ? AND (? = 0 OR T1.DId = ?) ORDER BY T1.Row"),
            {Session.CompanyCode, request, line, line}};
}
