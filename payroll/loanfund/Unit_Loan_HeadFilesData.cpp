#include "loanfund/Unit_Loan_HeadFilesData.h"

#include "data/Session.h"
#include "data/Unit_RecordVersion.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"

#include <QJsonDocument>
#include <QSqlQuery>

namespace {
QString jsonText(const QJsonArray &rows)
{
    return QString::fromUtf8(QJsonDocument(rows).toJson(QJsonDocument::Compact));
}

// The refused rows a function returns as (SheetRow, ErrorText).
QStringList refusedRows(QSqlQuery &q)
{
    QStringList refused;
    while (q.next())
        refused << QStringLiteral("در سطر ") + q.value(0).toString() + u' ' + q.value(1).toString();
    q.finish();
    return refused;
}
} // namespace

SqlStatement fLoanHeadFiles(BankFileDomain domain, int kind)
{
    // Each statement with the version its save sends back (fEditVersion).
    return {QStringLiteral("SELECT h.*, h.SumAmount AS Amount, u.UserName AS Issuant, ") +
                fRecordVersionSql(QStringLiteral("loan.bankfile"), QStringLiteral("h.Company"),
                                  {QStringLiteral("h.Id")}) +
                QStringLiteral(
                    " FROM Tbl_Loan_HeadFiles h"
                    " LEFT JOIN Tbl_Main_DefineUser u ON u.Company = h.Company AND u.UserID = h.IssuantID"
                    " WHERE h.Company = ? AND h.IndexType = ? AND h.IndexState = ?"
                    " AND (? = 0 OR coalesce(h.RecNoFiscalYear, ?) = ?) ORDER BY h.Id"),
            {Session.CompanyCode, int(domain), kind, Session.FiscalYearNo, Session.FiscalYearNo,
             Session.FiscalYearNo}};
}

SqlStatement fLoanBankFileRows(int head)
{
    const bool held = head <= 0;
    return {
        QStringLiteral(
            "SELECT d.*, m.PersonelName, coalesce(k.Code, i.Code, d.Id_Loan, d.Id_Insurance) AS KindCode,"
            " coalesce(k.Name, i.Name) AS KindName,"
            " coalesce(d.Amount_Loan, d.Amount_Insurance) AS Amount,"
            " CASE WHEN coalesce(d.Id_Payment, 0) = 0 THEN 'تایید نشده' ELSE 'تایید شده' END AS StatusTitle"
            " FROM Tbl_Loan_DetailFiles d"
            " LEFT JOIN View_Loan_Personnel m ON m.Company = d.Company AND m.RecNoPersona = d.RecNoPersona"
            " LEFT JOIN Tbl_Loan_DefineLoan k ON k.Company = d.Company AND ltrim(k.Code, '0') = "
            "ltrim(d.Id_Loan, '0')"
            " LEFT JOIN Tbl_Loan_DefineInsurance i ON i.Company = d.Company AND i.Code = d.Id_Insurance"
            " WHERE d.Company = ? AND ") +
            (held ? QStringLiteral("d.Id_Head IS NULL AND d.TempUserId = ?")
                  : QStringLiteral("d.Id_Head = ?")) +
            QStringLiteral(" ORDER BY d.Row, d.Id"),
        {Session.CompanyCode, held ? Session.UserCode : head}};
}

SqlStatement fLoanCompareBankFile(int head, const QString &from, const QString &to)
{
    return {QStringLiteral("SELECT * FROM dbo.Fun_Loan_CompareBankFile(?, ?, ?, ?)"),
            {Session.CompanyCode, head, from, to}};
}

LoanDateRange fLoanBankFileDates(int head)
{
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT coalesce(min(ConfirmDate_Loan), ''),"
                                            " coalesce(max(ConfirmDate_Loan), '') FROM Tbl_Loan_DetailFiles"
                                            " WHERE Company = ? AND Id_Head = ?"),
                             {Session.CompanyCode, head});
    if (!q.next()) return {};
    return {q.value(0).toString(), q.value(1).toString()};
}

QStringList fLoanInsertBankFile(BankFileDomain domain, int kind, const QJsonArray &rows)
{
    TransactionScope transaction;
    QSqlQuery q = fOpenQuery(
        QStringLiteral("SELECT SheetRow, ErrorText FROM dbo.SP_Loan_InsertBankFile(?, ?, ?, ?::jsonb)"),
        {Session.CompanyCode, int(domain), kind, jsonText(rows)});
    const QStringList refused = refusedRows(q);
    transaction.commit();
    return refused;
}

QStringList fLoanConfirmBankFile(int head, BankFileStep step, const QList<int> &rows, int fresh)
{
    TransactionScope transaction;
    QSqlQuery q = fOpenQuery(
        QStringLiteral(
            "SELECT SheetRow, ErrorText FROM dbo.SP_Loan_ConfirmBankFile(?, ?, ?, ?::integer[], ?)"),
        {Session.CompanyCode, head, int(step), fSqlIntArray(rows), fresh});
    const QStringList refused = refusedRows(q);
    transaction.commit();
    return refused;
}

QStringList fLoanSaveDetailFiles(BankFileDomain domain, int kind, int head, const QJsonArray &rows,
                                 const QVariant &version)
{
    QSqlQuery q = fOpenQuery(
        QStringLiteral(
            "SELECT SheetRow, ErrorText FROM dbo.SP_Loan_SaveDetailFiles(?, ?, ?, ?, ?::jsonb, ?::bigint)"),
        {Session.CompanyCode, int(domain), kind, head, jsonText(rows), version});
    return refusedRows(q);
}

int fLoanSaveHeadFiles(int head, const QString &date, int kind, BankFileDomain domain,
                       const QVariant &version)
{
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT dbo.SP_Loan_SaveHeadFiles(?, ?, ?, ?, ?, ?::bigint)"),
                             {Session.CompanyCode, head, date, kind, int(domain), version});
    const int id = q.next() ? q.value(0).toInt() : 0;
    q.finish();
    return id;
}
