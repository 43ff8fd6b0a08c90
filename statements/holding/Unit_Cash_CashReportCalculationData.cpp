#include "holding/Unit_Cash_CashReportCalculationData.h"

#include "data/Session.h"

SqlStatement fCashReportLines(int company, const QString &start, const QString &end)
{
    return {QStringLiteral(
                "SELECT RowNo, repeat('   ', Lvl - 1) || Title AS Title, ConSumption, RefData, RecNo, Note"
                " FROM dbo.SP_Cash_CashReportCalculation(?, ?, ?) ORDER BY RowNo"),
            {company, start, end}};
}

SqlStatement fCashCategoryTurnover(int category, const QString &start, const QString &end)
{
    return {QStringLiteral("SELECT * FROM dbo.SP_Cash_CashReporCircuit(?, ?, ?, ?)"),
            {category, start, end, Session.CompanyCode}};
}
