#include "reports/Unit_Sal_ReceiptReportsData.h"

#include <QSqlQuery>

namespace {
// The first row of a sum over statement's rows, empty when there is none.
QVariantList fReceiptSumsOver(const QString &sums, const SqlStatement &statement, int columns)
{
    QSqlQuery q = fOpenQuery(sums + statement.sql + QStringLiteral(") r"), statement.values);
    if (!q.next()) return {};
    QVariantList row;
    for (int i = 0; i < columns; ++i)
        row << q.value(i);
    return row;
}
} // namespace

QList<SalReceiptProcess> fSalReceiptReportProcesses()
{
    QSqlQuery q = fOpenQuery(
        QStringLiteral("SELECT p.RecNo, p.ProcessCode, p.ProcessName FROM Sal.Tbl_DefineProcess p "
                       "WHERE p.Company = Main.Fun_SessionCompany() AND coalesce(p.IsActive, 0) = 1 "
                       "AND p.RecNo <> ALL (Sal.Fun_HiddenProcesses()) ORDER BY p.ProcessCode, p.RecNo"));
    QList<SalReceiptProcess> processes;
    while (q.next())
        processes.append({q.value(0), q.value(1).toString(), q.value(2).toString()});
    return processes;
}

SqlStatement fSalReceiptPerusal(const QString &start, const QString &end, const QList<int> &processes, bool byGroup)
{
    return {QStringLiteral("SELECT row_number() OVER () AS Seq, r.* "
                           "FROM Sal.SP_RecieveAndRefindPerusal(?, ?, ?::int[], ?) r"),
            {start, end, fSqlIntArray(processes), byGroup}};
}

SqlStatement fSalReceiptPerusalRows(const SqlStatement &perusal, const QList<int> &rows)
{
    return {QStringLiteral("SELECT * FROM (%1) p WHERE p.Seq = ANY (?::int[]) ORDER BY p.Seq").arg(perusal.sql),
            perusal.values + QVariantList{fSqlIntArray(rows)}};
}

QVariantList fSalReceiptPerusalSums(const SqlStatement &perusal)
{
    return fReceiptSumsOver(QStringLiteral("SELECT sum(SumTot), sum(SumRefind), sum(SumRemind), "
                                           "sum(SumTotRecieve), sum(RemainAccount), sum(XSum), "
                                           "sum(XRemind) FROM ("),
                            perusal, 7);
}

SqlStatement fSalReceiptCircuit(int customer, const QString &start, const QString &end, const QList<int> &processes,
                                int group)
{
    return {QStringLiteral("SELECT * FROM Sal.SP_RecieveAndRefindCircuit(?, ?, ?, ?::int[], ?) ORDER BY Seq"),
            {customer, start, end, fSqlIntArray(processes), group}};
}

QVariantList fSalReceiptCircuitBalances(const SqlStatement &circuit)
{
    return fReceiptSumsOver(QStringLiteral("SELECT sum(round(Debtor)) - sum(round(Creditor)), "
                                           "sum(round(vDebtor, 4)) - sum(round(vCreditor, 4)) FROM ("),
                            circuit, 2);
}

SqlStatement fSalReceiptCheques(const QString &start, const QString &end)
{
    return {QStringLiteral("SELECT * FROM Sal.SP_RecieveAndExchequer(?, ?) ORDER BY Seq"), {start, end}};
}
