#include "loanfund/Unit_Loan_PriorityReportFeeData.h"

#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"

#include <QSqlQuery>

QList<LoanMonth> fLoanFiscalMonths(int firstMonth)
{
    QList<LoanMonth> months;
    QSqlQuery q = fOpenQuery(
        QStringLiteral("SELECT Month, Number FROM Tbl_Main_StaticValue WHERE Number BETWEEN 1 AND 12"
                       " ORDER BY (Number + 12 - ?) % 12"),
        {firstMonth});
    while (q.next())
        months.append({q.value(0).toString(), q.value(1).toInt()});
    return months;
}

SqlStatement fLoanReportKinds(ReportListType type)
{
    return {type == ReportListType::Loan
                ? QStringLiteral(
                      "SELECT CodeLoan, LatinLoan, FarsiLoan, FarsiLoan AS EnglishLoan, 1 AS AgentTypeIndex,"
                      " 'کسورات' AS AgentType, 'فرم ورودی' AS OperatorType FROM Tbl_Fee_DefineLoan"
                      " WHERE Company = ? AND ON_OFF = 1 ORDER BY CodeLoan")
                : QStringLiteral(
                      "SELECT CodeComIns AS CodeLoan, LatinComIns AS LatinLoan, FarsiComIns AS FarsiLoan,"
                      " FarsiComIns AS EnglishLoan, 1 AS AgentTypeIndex, 'کسورات' AS AgentType,"
                      " 'فرم ورودی' AS OperatorType FROM Tbl_Fee_DefineComIns"
                      " WHERE Company = ? AND ON_OFF = 1 ORDER BY CodeComIns"),
            {Session.CompanyCode}};
}

QList<LoanReportKind> fLoanSavedReportList(ReportListType type)
{
    QList<LoanReportKind> kinds;
    QSqlQuery q = fOpenQuery(
        QStringLiteral("SELECT Name, Code FROM Tbl_Loan_ReportLoanList WHERE Company = ? AND Type = ?"
                       " ORDER BY Ranking"),
        {Session.CompanyCode, int(type)});
    while (q.next())
        kinds.append({q.value(0).toString(), q.value(1).toInt()});
    return kinds;
}

SqlStatement fLoanRequestPersons(ReportListType type, const QList<int> &codes)
{
    return {QStringLiteral("SELECT * FROM dbo.Fun_Loan_RequestPersons(?, ?, ?::integer[])"),
            {Session.CompanyCode, int(type),
             codes.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(fSqlIntArray(codes))}};
}

void pSaveLoanReportList(ReportListType type, const QList<LoanReportKind> &kinds)
{
    TransactionScope transaction;
    pExecSQL(QStringLiteral("DELETE FROM Tbl_Loan_ReportLoanList WHERE Company = ? AND Type = ?"),
             {Session.CompanyCode, int(type)});
    for (int i = 0; i < kinds.size(); ++i)
        pExecSQL(QStringLiteral("INSERT INTO Tbl_Loan_ReportLoanList (Company, Type, Ranking, Code, Name)"
                                " VALUES (?, ?, ?, ?, ?)"),
                 {Session.CompanyCode, int(type), i + 1, kinds[i].code, kinds[i].name});
    transaction.commit();
}
