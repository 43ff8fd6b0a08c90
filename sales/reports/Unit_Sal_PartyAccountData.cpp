#include "reports/Unit_Sal_PartyAccountData.h"

#include "data/Session.h"

#include <QSqlQuery>

namespace {
const QString PartyStatementCall =
    QStringLiteral("Sal.SP_CustomerStatement(?, ?, ?, ?, ?, ?::int[], ?::int[]");

std::optional<SalPartyTotals> fPartyTotalsOf(const QString &sql, const QVariantList &values)
{
    QSqlQuery q = fOpenQuery(sql, values);
    if (!q.next()) return std::nullopt;
    return SalPartyTotals{q.value(0), q.value(1), q.value(2)};
}
} // namespace

KeyNames fSalPartySellers()
{
    return fKeyNames(QStringLiteral("SELECT RecNo, SellerName FROM Sal.View_DefineSeller"
                                    " WHERE Company = ? ORDER BY SellerName"),
                     {Session.CompanyCode});
}

KeyNames fSalPartyLeafGroups()
{
    return fKeyNames(QStringLiteral("SELECT g.RecNo, g.GroupName FROM Sal.Tbl_GroupCustomer g WHERE g.Company = ?"
                                    " AND g.IndexKind = 1 AND NOT EXISTS (SELECT 1 FROM Sal.Tbl_GroupCustomer c"
                                    " WHERE c.Company = g.Company AND c.RNChild = g.RecNo) ORDER BY g.GroupName"),
                     {Session.CompanyCode});
}

SqlStatement fSalPartyAccounts(const QString &start, const QString &end, int seller, int group, int customersOnly)
{
    return {QStringLiteral("SELECT * FROM Sal.SP_CustomersAccount(?, ?, ?, ?, ?) ORDER BY Seq"),
            {start, end, seller, group, customersOnly}};
}

SqlStatement fSalPartyAccountSplit(int party, const QString &start, const QString &end, int by)
{
    return {QStringLiteral("SELECT * FROM Sal.SP_CustomersAccountDetail(?, ?, ?, ?) ORDER BY Seq"),
            {party, start, end, by}};
}

std::optional<QList<double>> fSalPartyAccountSplitSums(const SqlStatement &split)
{
    QSqlQuery q =
        fOpenQuery(QStringLiteral("SELECT sum(Debtor_First), sum(Creditor_First), sum(Debtor),"
                                  " sum(Creditor), sum(SumRemain) FROM Sal.SP_CustomersAccountDetail"
                                  "(?, ?, ?, ?)"),
                   split.values);
    if (!q.next() || q.value(0).isNull()) return std::nullopt;
    QList<double> sums;
    for (int i = 0; i < 5; ++i)
        sums << q.value(i).toDouble();
    return sums;
}

SqlStatement fSalPartyAccountLines(int party, const QString &start, const QString &end)
{
    return {QStringLiteral("SELECT * FROM Sal.SP_CustomerAccount(?, ?, ?) ORDER BY Seq"), {party, start, end}};
}

SqlStatement fSalPartyAccountLines(int party, const QString &start, const QString &end, const QString &moein)
{
    return {QStringLiteral("SELECT * FROM Sal.SP_CustomerAccount(?, ?, ?, ?) ORDER BY Seq"),
            {party, start, end, moein}};
}

SqlStatement fSalPartyStatements(const QVariantList &values)
{
    return {QStringLiteral("SELECT s.*, coalesce(p.Tel, k.Tel) AS Tel, coalesce(p.Mobile, k.Mobile) AS Mobile,"
                           " coalesce(p.Address, k.Address) AS Address"
                           " FROM Sal.SP_CustomersStatement(?, ?, ?, ?, ?, ?, ?, ?::int[], ?::int[]) s"
                           " LEFT JOIN Tbl_Acc_DefinePersona p ON p.Company = ? AND p.RecNo = s.RecNo"
                           " LEFT JOIN Tbl_Acc_DefineCompany k ON k.Company = ? AND k.RecNo = s.RecNo ORDER BY s.Seq"),
            values + QVariantList{Session.CompanyCode, Session.CompanyCode}};
}

QList<SalStatementForm> fSalStatementForms(bool normal)
{
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT RecNo, FormCode, FormName FROM Sal.Tbl_DefineForm"
                                            " WHERE Company = ? AND IndexSpecial = ANY (?::int[])"
                                            " ORDER BY FormCode"),
                             {Session.CompanyCode, normal ? QStringLiteral("{1}") : QStringLiteral("{2,3}")});
    QList<SalStatementForm> forms;
    while (q.next())
        forms.append({q.value(0), q.value(1).toString(), q.value(2).toString()});
    return forms;
}

SqlStatement fSalStatementLines(const QVariantList &values)
{
    return {QStringLiteral("SELECT * FROM ") + PartyStatementCall + QStringLiteral(") ORDER BY Seq"), values};
}

SqlStatement fSalStatementScreen(const QVariantList &values, const QVariant &rows)
{
    return {QStringLiteral("SELECT * FROM ") + PartyStatementCall + QStringLiteral(", NULL, ?)"),
            values + QVariantList{rows}};
}

SqlStatement fSalStatementDetails(const QVariantList &values)
{
    return {QStringLiteral("SELECT d.*, coalesce(s.FormName, d.Des) AS FormName,"
                           " abs(sum(d.Debtor - d.Creditor) OVER (PARTITION BY d.KyRecno)) AS DocumentAmount"
                           " FROM Sal.SP_CustomerStatementDetails(?, ?, ?, ?, ?, ?::int[], ?::int[]) d"
                           " LEFT JOIN (SELECT DISTINCT ON (l.RecNo, l.ItemTag) l.RecNo, l.ItemTag, l.FormName"
                           " FROM ") +
                PartyStatementCall +
                QStringLiteral(") l ORDER BY l.RecNo, l.ItemTag, l.Seq) s"
                               " ON s.RecNo = d.RecNo AND s.ItemTag = d.ItemTag ORDER BY d.Seq"),
            values + values};
}

std::optional<SalPartyTotals> fSalPartyLinesTotals(const SqlStatement &lines)
{
    return fPartyTotalsOf(
        QStringLiteral("SELECT coalesce(max(s.Amount), 0), round(coalesce(sum(s.Debtor), 0), 0)"
                       " - round(coalesce(sum(s.Creditor), 0), 0), coalesce(sum(s.vDebtor), 0)"
                       " - coalesce(sum(s.vCreditor), 0) FROM (") +
            lines.sql + QStringLiteral(") s"),
        lines.values);
}

std::optional<SalPartyTotals> fSalPartyStatementTotals(const QVariantList &values)
{
    return fPartyTotalsOf(
        QStringLiteral("SELECT * FROM Sal.SP_CustomerStatementTotals(?, ?, ?, ?, ?, ?::int[], ?::int[])"), values);
}

std::optional<QVariantList> fSalPartySaleDocument(int recNo)
{
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT RefForm, RefProcess, RecNo, FiscalYear FROM Sal.Tbl_HeadDocument"
                                            " WHERE Company = ? AND RecNo = ?"),
                             {Session.CompanyCode, recNo});
    if (!q.next()) return std::nullopt;
    return QVariantList{q.value(0), q.value(1), q.value(2), q.value(3)};
}

int fSalPartyLineDocumentKind(bool warehouse, int recNo, const QVariant &number, const QVariant &date)
{
    return fSqlValue(
               QStringLiteral("SELECT coalesce((SELECT IndexDocument FROM %1 WHERE Company = ? AND RecNo = ?"
                              " AND DocumentNo = ? AND DocumentDate = ? AND IndexDocument IN (%2)), 0)")
                   .arg(warehouse ? QLatin1String("Tbl_Clr_HeadDocument") : QLatin1String("Tbl_Exr_HeadDocument"),
                        warehouse ? QLatin1String("1002, 1003, 1169") : QLatin1String("200, 201, 202, 207, 215")),
               {Session.CompanyCode, recNo, number, date})
        .toInt();
}

int fSalCustomerParty(int customer)
{
    return fSqlValue(QStringLiteral("SELECT COALESCE((SELECT RefFormal FROM Sal.Tbl_DefineCustomer"
                                    " WHERE Company = ? AND RecNo = ?), 0)"),
                     {Session.CompanyCode, customer})
        .toInt();
}
