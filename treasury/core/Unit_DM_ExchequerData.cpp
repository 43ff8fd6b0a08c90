#include "core/Unit_DM_ExchequerData.h"

#include "data/Session.h"

namespace {
// The columns every list has: the header's, the issuer's and the state's names, the voucher's reference.
const QString ExchequerListColumns =
    QStringLiteral("SELECT H.*, U.UserName AS Issuant,"
                   " CASE H.IndexState WHEN 1 THEN 'تایید شده' WHEN 2 THEN 'ياداشت' WHEN 3 THEN 'موقت'"
                   "  WHEN 4 THEN 'سند حسابداري' END AS State,"
                   " (SELECT B.AdvertNo FROM Tbl_Exr_DetailDocuments L JOIN Tbl_Exr_HeadDocuments B"
                   "   ON B.Company = L.Company AND B.RecNo = L.RefRecNo"
                   "  WHERE L.Company = H.Company AND L.AdvertRecNo = H.RecNo) AS AccAdvertNo");
const QString ExchequerIssuerJoin =
    QStringLiteral(" LEFT JOIN Tbl_Main_DefineUser U ON U.Company = H.Company AND U.UserID = H.IssuantID");

// The kind of the session's company and fiscal year, and the issuers the user may see: conditions over
// the header H, with their values.
QString fExchequerListConditions(int indexDocument, const QString &vUsers, QVariantList &values)
{
    values << Session.CompanyCode << Session.FiscalYearStart << indexDocument;
    QString where = QStringLiteral(" WHERE H.Company = ? AND H.FiscalYear = ? AND H.IndexDocument = ?");
    if (vUsers != QLatin1String("%%")) {
        where += QStringLiteral(
            " AND (H.IssuantID = ? OR H.IssuantID IN (SELECT G.UserView FROM Tbl_Main_GroupUser G"
            " WHERE G.Company = H.Company AND G.UserID = ? AND G.AccessView = 1"
            " AND G.System = 500))");
        values << Session.UserCode << Session.UserCode;
    }
    return where;
}

// The letters' list: the columns and joins of given or received letters over the common ones.
SqlStatement fExchequerLetters(int indexDocument, const QString &vUsers, const QString &columns,
                               const QString &joins, bool perLine)
{
    QVariantList values;
    const QString where =
        fExchequerListConditions(indexDocument, vUsers, values) + QStringLiteral(" AND H.Accounting = 1");
    return {
        ExchequerListColumns + columns + QStringLiteral(" FROM Tbl_Exr_HeadDocument H") +
            ExchequerIssuerJoin + joins +
            QStringLiteral(
                " LEFT JOIN Tbl_Exr_WarrantyKind K ON K.Company = H.Company AND K.Id = H.WarrantyKindId") +
            where + QStringLiteral(" ORDER BY H.DocumentNo, H.RecNo") +
            (perLine ? QStringLiteral(", D.Row") : QString()),
        values};
}
} // namespace

SqlStatement fExrAdviceListSql(int indexDocument, const ExrAdviceFilter &vFilter, const QString &vUsers)
{
    QVariantList values;
    QString sql =
        ExchequerListColumns +
        QStringLiteral(", LF.CodeFormal AS CodeFormal1, LF.NameFormal,"
                       " CASE WHEN H.IndexKind = 0 THEN 'واریز' ELSE 'برداشت' END AS Operation,"
                       " CASE H.IndexKind1 WHEN 0 THEN 'عادی' WHEN 1 THEN 'حساب بانکی' WHEN 2 THEN 'صندوق'"
                       "  WHEN 3 THEN 'کارمزد بانکی' ELSE '' END AS Kind,"
                       " '' AS SumWordsOfNumberTot, M.UserName AS Modifier,"
                       " dbo.Fun_Main_MiladiToShamsi(H.ModifyDate) || ' ' || to_char(H.ModifyDate, "
                       "'HH24:MI:SS') AS ModifyTime"
                       " FROM Tbl_Exr_HeadDocument H") +
        ExchequerIssuerJoin +
        QStringLiteral(
            " LEFT JOIN View_Acc_ListFormal LF ON LF.Company = H.Company"
            "  AND LF.RecNo = COALESCE(H.RNPersona, H.RNCompany, H.RNAccountBank_Formal, H.RNCash)"
            " LEFT JOIN Tbl_Main_DefineUser M ON M.Company = H.Company AND M.SQLUserName = H.ModifyUser");
    sql += fExchequerListConditions(indexDocument, vUsers, values);
    if (vFilter.IndexKind || !vFilter.FromDate.isEmpty() || !vFilter.ToDate.isEmpty()) {
        // The advices with a line in the window's range.
        sql += QStringLiteral(" AND EXISTS (SELECT 1 FROM Tbl_Exr_DetailDocument T3"
                              " WHERE T3.Company = H.Company AND T3.RefRecNo = H.RecNo)");
        if (vFilter.IndexKind) {
            sql += QStringLiteral(" AND H.IndexKind = ?");
            values << *vFilter.IndexKind;
        }
        if (!vFilter.FromDate.isEmpty()) {
            sql += QStringLiteral(" AND H.DocumentDate COLLATE \"C\" >= ?");
            values << vFilter.FromDate;
        }
        if (!vFilter.ToDate.isEmpty()) {
            sql += QStringLiteral(" AND H.DocumentDate COLLATE \"C\" <= ?");
            values << vFilter.ToDate;
        }
    }
    return {sql + QStringLiteral(" ORDER BY H.DocumentNo, H.RecNo"), values};
}

SqlStatement fExrGivenLettersSql(int indexDocument, const QString &vUsers)
{
    // One row per line; the account of a letter given (220) only when it is a bank account.
    return fExchequerLetters(
        indexDocument, vUsers,
        QStringLiteral(
            ", (SELECT F.NameFormal FROM View_Acc_ListFormal F WHERE F.Company = H.Company"
            "   AND F.RecNo = COALESCE(H.RNPersona, H.RNCompany)) AS NameFormal,"
            " (SELECT F.NameFormal FROM View_Acc_ListFormal F WHERE F.Company = H.Company"
            "   AND F.RecNo = H.RNAccountBank AND (H.IndexDocument <> 220 OR F.StateFormal = 7)) AS "
            "NameAccount,"
            " P.CodeProject, P.NameProject,"
            " (SELECT dbo.Fun_Acc_Router(H.Company, G.Router) FROM Tbl_Acc_DefineGroupFormal G"
            "   WHERE G.Company = H.Company AND G.RecNo = H.RNGroupProjectFormal) AS NameRouter,"
            " K.Title, D.AggreementNumber"),
        QStringLiteral(
            " JOIN Tbl_Exr_DetailDocument D ON D.Company = H.Company AND D.RefRecNo = H.RecNo"
            " LEFT JOIN Tbl_Acc_DefineProject P ON P.Company = H.Company AND P.RecNo = H.RNProject"),
        true);
}

SqlStatement fExrReceivedLettersSql(int indexDocument, const QString &vUsers)
{
    QString columns =
        QStringLiteral(", (SELECT F.NameFormal FROM View_Acc_ListFormal F WHERE F.Company = H.Company"
                       "   AND F.RecNo = COALESCE(H.RNPersona, H.RNCompany)) AS NameFormal,"
                       " K.Title, C.NameCash,"
                       " (SELECT F.NameFormal FROM Tbl_Acc_DefineCashier R JOIN View_Acc_ListFormal F"
                       "   ON F.Company = R.Company AND F.RecNo = R.RNPersona"
                       "  WHERE R.Company = H.Company AND R.RecNo = H.RNCashier) AS NameCashier");
    if (indexDocument == 225)
        columns += QStringLiteral(", (SELECT N.NameBank FROM Tbl_Acc_DefineBank N WHERE N.Company = H.Company"
                                  " AND N.RecNo = H.RNBank) AS NameBank");
    else if (indexDocument == 226)
        columns +=
            QStringLiteral(", (SELECT F.NameFormal FROM View_Acc_ListFormal F WHERE F.Company = H.Company"
                           " AND F.RecNo = H.RNAccountBank) AS NameAccount");
    return fExchequerLetters(
        indexDocument, vUsers, columns,
        QStringLiteral(" LEFT JOIN Tbl_Acc_DefineCash C ON C.Company = H.Company AND C.RecNo = H.RNCash"),
        false);
}
