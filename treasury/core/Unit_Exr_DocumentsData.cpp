#include "core/Unit_Exr_DocumentsData.h"

#include "cheques/Unit_Exr_InstrumentData.h"
#include "data/Session.h"
#include "data/Unit_Access.h"

#include <QSqlQuery>

namespace {
// The treasury system's number in the group rights of users.
constexpr int ExrTreasurySystem = 500;
} // namespace

SqlStatement fExrBatchVoucherRows()
{
    return {QStringLiteral(
                "SELECT B.RecNo, B.AdvertNo, B.DocumentDate, V.DocumentNo, V.DocumentState, V.Issuant,"
                " V.Seconder, V.DaysNo, V.Attach, V.Selected, V.DocumentDes, F.MyAdverts, F.MyDocuments"
                " FROM Tbl_Exr_HeadDocuments B"
                " LEFT JOIN VIEW_Acc_HeadDocumentAccounting V ON V.Company = B.Company"
                "  AND V.AdvertNo = B.AdvertNo AND V.FiscalYear = B.FiscalYear"
                " LEFT JOIN LATERAL dbo.Fun_Exr_FindAdvertNo(B.Company, B.RecNo) F ON true"
                " WHERE B.Company = ? AND B.FiscalYear = ? ORDER BY B.AdvertNo"),
            {Session.CompanyCode, Session.FiscalYearStart}};
}

SqlStatement fExrBatchTempLines()
{
    return {QStringLiteral("SELECT Row, CodeMoein, CodeFormal, CodeCostCenter, CodeProject, Debtor,"
                           " Creditor, Des, CodeValuta, VDebtor, VCreditor, NameArm"
                           " FROM Tbl_Exr_TempDetailAccounting"
                           " WHERE Company = ? AND UserID = Main.Fun_SessionUserID(?) ORDER BY Row"),
            {Session.CompanyCode, Session.CompanyCode}};
}

QString fExrNoLinesSql()
{
    return QStringLiteral("SELECT NULL::integer AS LineNo WHERE false");
}

SqlStatement fExrReadyDocuments(int voucher, bool issued, const QString &filterSql,
                                const QVariantList &filterValues)
{
    QString sql = QStringLiteral(
        "SELECT t1.RecNo, t1.IndexDocument, coalesce(td.NameDocument, t1.IndexDocument::text) AS "
        "NameDocument,"
        " t1.DocumentNo, t1.DocumentDate, t1.SumRial, t1.CodeFormal, t3.AdvertNo, u.UserName"
        " FROM Tbl_Exr_HeadDocument t1"
        " LEFT JOIN Tbl_Exr_DetailDocuments l ON l.Company = t1.Company AND l.AdvertRecNo = t1.RecNo"
        " LEFT JOIN Tbl_Exr_HeadDocuments t3 ON t3.Company = l.Company AND t3.RecNo = l.RefRecNo"
        " LEFT JOIN Tbl_Main_TableDocument td ON td.Company = t1.Company AND td.IndexDocument = "
        "t1.IndexDocument"
        " LEFT JOIN Tbl_Main_DefineUser u ON u.Company = t1.Company AND u.UserID = t1.IssuantID"
        " WHERE t1.Company = ? AND t1.FiscalYear = ? AND t1.Accounting = 1 AND t1.IssuantID IN ");
    sql += fViewableUsers(ExrTreasurySystem);
    QVariantList values{Session.CompanyCode, Session.FiscalYearStart};
    if (voucher > 0) {
        sql += QStringLiteral(" AND t3.RecNo = ? AND t1.IndexState = 4");
        values << voucher;
    } else if (issued) {
        sql += QStringLiteral(" AND l.RefRecNo IS NOT NULL");
    } else {
        sql += QStringLiteral(" AND l.RefRecNo IS NULL AND t1.IndexState = 3");
    }
    sql += QStringLiteral(" AND EXISTS (SELECT 1 FROM Tbl_Exr_DetailDocument dd"
                          " WHERE dd.Company = t1.Company AND dd.RefRecNo = t1.RecNo");
    if (!filterSql.isEmpty()) {
        sql += QStringLiteral(" AND ") + filterSql;
        values += filterValues;
    }
    sql += QStringLiteral(") ORDER BY t1.DocumentDate, t1.DayNo");
    return {sql, values};
}

int fExrBatchAdvertNo(int batch)
{
    return fSqlValue(
               QStringLiteral("SELECT AdvertNo FROM Tbl_Exr_HeadDocuments WHERE Company = ? AND RecNo = ?"),
               {Session.CompanyCode, batch})
        .toInt();
}

QList<int> fExrBatchDocuments(const QVariant &batch)
{
    QList<int> documents;
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT l.AdvertRecNo FROM Tbl_Exr_DetailDocuments l"
                                            " JOIN Tbl_Exr_HeadDocument h ON h.Company = l.Company"
                                            "  AND h.RecNo = l.AdvertRecNo"
                                            " WHERE l.Company = ? AND l.RefRecNo = ? ORDER BY h.DocumentDate,"
                                            " h.DayNo"),
                             {Session.CompanyCode, batch});
    while (q.next())
        documents << q.value(0).toInt();
    return documents;
}

SqlStatement fExrDocumentLines(const QList<int> &documents)
{
    return {QStringLiteral("SELECT row_number() OVER (ORDER BY l.Row, l.RefRecNo) AS LineNo,"
                           " l.*, dh.AdvertNo AS DocumentAdvertNo, x.BankNumber,"
                           " NULL::text AS RialWords"
                           " FROM (%1 WHERE d.Company = ? AND d.RefRecNo = ANY (?::integer[])) l"
                           " JOIN Tbl_Exr_HeadDocument dh ON dh.Company = ? AND dh.RecNo = l.RefRecNo"
                           " JOIN Tbl_Exr_DetailDocument x ON x.Company = ? AND x.DRecNo = l.DRecNo"
                           " ORDER BY l.Row, l.RefRecNo")
                .arg(fExrLinesSql()),
            {Session.CompanyCode, fSqlIntArray(documents), Session.CompanyCode, Session.CompanyCode}};
}

QString fExrBankAccountsCondition()
{
    return QStringLiteral(" And StateFormal = 7 ");
}

QString fExrTreasuryKindsCondition()
{
    return QStringLiteral(" And IndexDocument Between 200 And 219");
}
