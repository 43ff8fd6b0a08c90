#include "posting/Unit_Fee_SalaryFeePerusalData.h"

#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_DataSetHelpers.h"
#include "data/Unit_Sql.h"

namespace {
// The company's vouchers of the fiscal year, saved at least.
QString fPerusalVouchers(const QString &select, const QString &condition)
{
    return select +
           QStringLiteral(" FROM Tbl_Acc_HeadDocumentAccounting WHERE Company = ? AND FiscalYear = ?"
                          " AND DocumentStateNo >= 1 AND ") +
           condition;
}

QString fPerusalVoucherValue(const QString &select, const QString &condition, const QVariant &bound)
{
    return fSqlValue(fPerusalVouchers(select, condition),
                     {Session.CompanyCode, Session.FiscalYearStart, bound});
}
} // namespace

SqlStatement fFeePerusalStatement(const FeePerusalRequest &request)
{
    QVariantList values{request.startDate, request.endDate,   request.description, Session.CompanyCode,
                        request.level,     request.startDate, request.endDate};
    values << request.restrictions << request.balanceOnly << request.numberRange;
    // The rows' person-hours: the hours with thousands separators (none when 0), ":" and the minutes.
    return {QStringLiteral(
                "SELECT p.*, ?::text AS SDate, ?::text AS EDate, ?::text AS Des, "
                "coalesce(nullif(to_char(sum(coalesce(p.H,"
                " 0)) OVER () + sum(coalesce(p.M, 0)) OVER () / 60, 'FM999,999,999,999'), '0'), '') || ':' ||"
                " lpad((sum(coalesce(p.M, 0)) OVER () % 60)::text, 2, '0') AS SumHour"
                " FROM dbo.SP_Fee_SalaryFeePerusal(?, ?, ?, ?, ?::integer[], ?::integer[], ?::integer[], "
                "?::integer[],"
                " ?::integer[], ?::integer[], ?, ?, ?, ?) p"),
            values};
}

SqlStatement fFeePerusalChartStatement(const FeePerusalRequest &request)
{
    const SqlStatement statement = fFeePerusalStatement(request);
    return {QStringLiteral("SELECT * FROM (%1) r WHERE true").arg(statement.sql), statement.values};
}

void pOpenFeePerusal(DataSet &rows, const FeePerusalRequest &request)
{
    const SqlStatement statement = fFeePerusalStatement(request);
    rows.setSql(statement.sql, statement.values);
    pReOpenDataSet(rows, QStringLiteral("RecNo"));
}

QString fFeeMoeinFormal(int moein)
{
    return fSqlValue(
        QStringLiteral("SELECT coalesce(Formal, '') FROM Tbl_Acc_DefineMoein WHERE Company = ? AND RecNo = ?"),
        {Session.CompanyCode, moein});
}

QString fFeeVoucherFirstDate(int first)
{
    return fPerusalVoucherValue(QStringLiteral("SELECT min(DocumentDate)"), QStringLiteral("DocumentNo >= ?"),
                                first);
}

QString fFeeVoucherLastDate(int last)
{
    return fPerusalVoucherValue(QStringLiteral("SELECT max(DocumentDate)"), QStringLiteral("DocumentNo <= ?"),
                                last);
}

QString fFeeVoucherFirstNo(const QString &start)
{
    return fPerusalVoucherValue(QStringLiteral("SELECT min(DocumentNo)"), QStringLiteral("DocumentDate >= ?"),
                                start);
}

QString fFeeVoucherLastNo(const QString &end)
{
    return fPerusalVoucherValue(QStringLiteral("SELECT max(DocumentNo)"), QStringLiteral("DocumentDate <= ?"),
                                end);
}

void pWriteFeeCircuit(const FeePerusalRequest &request)
{
    QVariantList values{Session.CompanyCode, request.level, request.startDate, request.endDate};
    values << request.restrictions << request.numberRange;
    pExecSQL(QStringLiteral("SELECT dbo.SP_Fee_SalaryFeeCircuit(?, ?, ?, ?, ?::integer[], ?::integer[],"
                            " ?::integer[], ?::integer[], ?::integer[], ?::integer[], ?, ?, ?)"),
             values);
}

void pSetFeeCircuitRows(DataSet &rows, const QString &account)
{
    rows.setSql(QStringLiteral(
                    "SELECT DocumentNo, Row, AdvertNo, DocumentDate, Des, Debtor, Creditor, DebrisDebtor,"
                    " DebrisCreditor, FiscalYear, Attach, NameDocumentSpecies, ?::text AS Account"
                    " FROM Tbl_Acc_TempAccountCircuit WHERE Company = ? AND UserID = ? ORDER BY AutoNumber"),
                {account, Session.CompanyCode, Session.UserCode});
}
