#include "reports/Unit_Sal_DiscrepancyData.h"

#include "data/Session.h"

#include <QSqlQuery>

KeyNames fSalDiscrepancyProcesses()
{
    return fKeyNames(QStringLiteral("SELECT RecNo, ProcessName FROM Sal.Tbl_DefineProcess"
                                    " WHERE Company = ? AND IsActive = 1 ORDER BY ProcessCode, RecNo"),
                     {Session.CompanyCode});
}

QList<SalProcessForm> fSalDiscrepancyForms(const QVariant &process)
{
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT f.RecNo, f.FormName, x.Priority FROM ("
                                            " SELECT pf.RefForm, min(coalesce(pf.Priority, 0)) AS Priority FROM "
                                            "Sal.Tbl_ProcessForm pf"
                                            " WHERE pf.Company = ? AND pf.RefProcess = ? GROUP BY pf.RefForm"
                                            " UNION SELECT p.RefStartForm, 0 FROM Sal.Tbl_DefineProcess p"
                                            " WHERE p.Company = ? AND p.RecNo = ? AND p.RefStartForm IS NOT NULL) x"
                                            " JOIN Sal.Tbl_DefineForm f ON f.Company = ? AND f.RecNo = x.RefForm"
                                            " ORDER BY x.Priority, f.RecNo"),
                             {Session.CompanyCode, process, Session.CompanyCode, process, Session.CompanyCode});
    QList<SalProcessForm> forms;
    while (q.next())
        forms.append({q.value(0), q.value(1).toString(), q.value(2)});
    return forms;
}

SqlStatement fSalStockDiscrepancy(const QString &start, const QString &end)
{
    return {QStringLiteral("SELECT row_number() OVER () AS Seq, r.* FROM Sal.SP_SaleStockDiscrepancy(?, ?) r"),
            {start, end}};
}

SqlStatement fSalRemindOfForms(const QString &start, const QString &end, const QVariant &process, int form,
                               qint64 documentNo, bool openOnly)
{
    return {QStringLiteral("SELECT row_number() OVER () AS Seq, r.* FROM Sal.SP_RemindOfForms(?, ?, ?, ?, ?, ?) r"),
            {start, end, process, form, documentNo, openOnly}};
}

SqlStatement fSalAlternativeValue(const QString &start, const QString &end, int process, bool valuedOnly)
{
    return {QStringLiteral(
                "SELECT r.\"Row\" AS Seq, r.* FROM Sal.SP_CostAndBenefitOFAlternativeValue(?, ?, ?, ?, ?) r"),
            {start, end, process, 0, valuedOnly}};
}

QVariantList fSalAlternativeValueSums(const SqlStatement &report)
{
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT count(*), sum(Qty), sum(Amount), sum(AlternativeAmount),"
                                            " sum(CostAndBenefit) FROM (") +
                                 report.sql + QStringLiteral(") r"),
                             report.values);
    if (!q.next()) return {};
    return {q.value(0), q.value(1), q.value(2), q.value(3), q.value(4)};
}
