#include "tax/Unit_Fee_TaxTablesData.h"

#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_DataSetHelpers.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"

#include <QSqlQuery>

QList<FeeTaxGroup> fFeeTaxGroups(bool asText)
{
    QList<FeeTaxGroup> groups;
    QSqlQuery q =
        fOpenQuery(QStringLiteral("SELECT c.cCode, c.cTitle FROM Main.Tbl_Codings c"
                                  " JOIN Main.Tbl_SystemManager s ON s.Company = c.Company"
                                  " AND c.cType = s.FeeTaxCode WHERE c.Company = ? ORDER BY c.cCode"),
                   {Session.CompanyCode});
    while (q.next())
        groups.append({asText ? QVariant(q.value(0).toString()) : q.value(0), q.value(1).toString()});
    return groups;
}

void pOpenFeeTaxTables(DataSet &tables, int employeeCode, bool allYears, const QString &title)
{
    tables.setSql(QStringLiteral("SELECT Company, CodeTax, EmployeeCode, Topic, Year, ?::text AS Title"
                                 " FROM Tbl_Fee_HeaderTax WHERE Company = ? AND EmployeeCode = ?"
                                 " AND (? OR Year::text IN (?, ?)) ORDER BY CodeTax"),
                  {title, Session.CompanyCode, employeeCode, allYears, Session.FiscalYearStart.left(4),
                   Session.FiscalYearEnd.left(4)});
    pReOpenDataSet(tables, QStringLiteral("CodeTax"));
}

QList<QStringList> fFeeTaxBrackets(int codeTax)
{
    QList<QStringList> brackets;
    QSqlQuery q =
        fOpenQuery(QStringLiteral("SELECT PriceTax, StateCentTax, PrivateCentTax FROM Tbl_Fee_DetailTax"
                                  " WHERE Company = ? AND CodeTax = ? ORDER BY RowNo"),
                   {Session.CompanyCode, codeTax});
    while (q.next())
        brackets.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toString()});
    return brackets;
}

void pOpenFeeTaxBracketsPrint(DataSet &rows, int codeTax, const QString &title)
{
    rows.close();
    rows.setSql(QStringLiteral("SELECT b.RowNo, b.PriceTax, trunc(b.StateCentTax)::text AS StateCentTax,"
                               " b.MonthStateTax, trunc(b.PrivateCentTax)::text AS PrivateCentTax,"
                               " b.MonthPrivateTax, ?::text AS Titr FROM dbo.Fun_Fee_TaxBrackets(?, ?) b"),
                {title, Session.CompanyCode, codeTax});
    rows.open();
}

QString fFeeTaxTableWithExemption(int employeeCode, int year, int codeTax, const QString &exempt)
{
    return fSqlValue(
        QStringLiteral("SELECT coalesce(trunc(max(d.PriceTax))::text, '0') FROM Tbl_Fee_HeaderTax h"
                       " LEFT JOIN Tbl_Fee_DetailTax d ON d.Company = h.Company AND d.CodeTax = h.CodeTax"
                       "  AND d.StateCentTax = 0 AND d.PrivateCentTax = 0"
                       " WHERE h.Company = ? AND h.EmployeeCode = ? AND h.Year = ? AND h.CodeTax <> ?"
                       " GROUP BY h.CodeTax HAVING coalesce(trunc(max(d.PriceTax))::text, '0') = ? LIMIT 1"),
        {Session.CompanyCode, employeeCode, year, codeTax, exempt});
}

int fSaveFeeTaxTable(bool isNew, int codeTax, int employeeCode, const QString &topic, int year,
                     const QList<QStringList> &brackets)
{
    TransactionScope work;
    if (isNew)
        codeTax =
            fSqlValue(QStringLiteral("INSERT INTO Tbl_Fee_HeaderTax (Company, EmployeeCode, Topic, Year)"
                                     " VALUES (?, ?, ?, ?) RETURNING CodeTax"),
                      {Session.CompanyCode, employeeCode, topic, year})
                .toInt();
    else
        pExecSQL(QStringLiteral(
                     "UPDATE Tbl_Fee_HeaderTax SET Topic = ?, Year = ? WHERE Company = ? AND CodeTax = ?"),
                 {topic, year, Session.CompanyCode, codeTax});
    pExecSQL(QStringLiteral("DELETE FROM Tbl_Fee_DetailTax WHERE Company = ? AND CodeTax = ?"),
             {Session.CompanyCode, codeTax});
    int rowNo = 0;
    for (const QStringList &row : brackets)
        pExecSQL(
            QStringLiteral("INSERT INTO Tbl_Fee_DetailTax (Company, CodeTax, RowNo, PriceTax, StateCentTax,"
                           " PrivateCentTax) VALUES (?, ?, ?, ?::numeric, ?::numeric, ?::numeric)"),
            {Session.CompanyCode, codeTax, ++rowNo, row.value(0), row.value(1), row.value(2)});
    work.commit();
    return codeTax;
}

void pDeleteFeeTaxTable(int codeTax)
{
    pExecSQL(QStringLiteral("DELETE FROM Tbl_Fee_HeaderTax WHERE Company = ? AND CodeTax = ?"),
             {Session.CompanyCode, codeTax});
}

void pOpenFeeTaxExemptions(DataSet &rows, int codeTax)
{
    rows.setSql(QStringLiteral(
                    "SELECT a.TaxTypeCoding, a.FromDate, trunc(a.Exemption)::text AS Exemption, a.isTableTax,"
                    " c.cTitle FROM tbl_fee_taxAbility a"
                    " JOIN Main.Tbl_SystemManager s ON s.Company = a.Company"
                    " JOIN Main.Tbl_Codings c ON c.Company = a.Company AND c.cType = s.FeeTaxCode"
                    "  AND c.cCode::text = a.TaxTypeCoding"
                    " WHERE a.Company = ? AND a.CodeTax = ? ORDER BY c.cCode, a.FromDate"),
                {Session.CompanyCode, codeTax});
    pReOpenDataSet(rows, QString());
}

bool fFeeTaxExemptionExists(int codeTax, const QVariant &group, const QString &fromDate)
{
    return !fSqlIsEmpty(QStringLiteral("SELECT 1 FROM tbl_fee_taxAbility WHERE Company = ? AND CodeTax = ?"
                                       " AND TaxTypeCoding = ? AND FromDate = ?"),
                        {Session.CompanyCode, codeTax, group, fromDate});
}

void pSaveFeeTaxExemption(int codeTax, const FeeTaxExemption &exemption, bool isNew, const QString &oldGroup,
                          const QString &oldDate)
{
    const QVariantList values{exemption.group,     exemption.percent,
                              exemption.fromDate,  exemption.ofIncome ? 1 : 0,
                              Session.CompanyCode, codeTax};
    if (isNew)
        pExecSQL(
            QStringLiteral("INSERT INTO tbl_fee_taxAbility (TaxTypeCoding, Exemption, FromDate, isTableTax,"
                           " Company, CodeTax) VALUES (?, ?::numeric, ?, ?, ?, ?)"),
            values);
    else
        pExecSQL(QStringLiteral(
                     "UPDATE tbl_fee_taxAbility SET TaxTypeCoding = ?, Exemption = ?::numeric, FromDate = ?,"
                     " isTableTax = ? WHERE Company = ? AND CodeTax = ? AND TaxTypeCoding = ?"
                     " AND FromDate = ?"),
                 values + QVariantList{oldGroup, oldDate});
}

void pDeleteFeeTaxExemption(int codeTax, const QString &group, const QString &fromDate)
{
    pExecSQL(QStringLiteral(
                 "DELETE FROM tbl_fee_taxAbility WHERE Company = ? AND CodeTax = ? AND TaxTypeCoding = ?"
                 " AND FromDate = ?"),
             {Session.CompanyCode, codeTax, group, fromDate});
}

void pOpenFeeCentTaxes(DataSet &rows, int employeeCode, bool allYears, const QString &title)
{
    rows.setSql(QStringLiteral("SELECT t.Year, t.OrderCode, t.EmployeeCode, trunc(t.Cent)::text AS Cent,"
                               " t.TaxTypeCoding, c.cTitle, ?::text AS Title FROM Tbl_Fee_CentTax t"
                               " JOIN Main.Tbl_SystemManager s ON s.Company = t.Company"
                               " JOIN Main.Tbl_Codings c ON c.Company = t.Company AND c.cType = s.FeeTaxCode"
                               "  AND c.cCode = t.TaxTypeCoding"
                               " WHERE t.Company = ? AND t.EmployeeCode = ? AND (? OR t.Year::text IN (?, ?))"
                               " ORDER BY t.Year, t.OrderCode"),
                {title, Session.CompanyCode, employeeCode, allYears, Session.FiscalYearStart.left(4),
                 Session.FiscalYearEnd.left(4)});
    pReOpenDataSet(rows, QString());
}

bool fFeeCentTaxTaken(int employeeCode, int year, int cent, bool editing, int oldYear, int orderCode)
{
    return !fSqlIsEmpty(
        QStringLiteral("SELECT 1 FROM Tbl_Fee_CentTax WHERE Company = ? AND EmployeeCode = ? AND Year = ?"
                       " AND Cent = ? AND NOT (? AND Year = ? AND OrderCode = ?)"),
        {Session.CompanyCode, employeeCode, year, cent, editing, oldYear, orderCode});
}

int fSaveFeeCentTax(bool isNew, int employeeCode, int year, int orderCode, int cent, const QVariant &group)
{
    if (isNew)
        return fSqlValue(QStringLiteral("INSERT INTO Tbl_Fee_CentTax (Company, EmployeeCode, Cent, Year,"
                                        " TaxTypeCoding) VALUES (?, ?, ?, ?, ?) RETURNING OrderCode"),
                         {Session.CompanyCode, employeeCode, cent, year, group})
            .toInt();
    pExecSQL(
        QStringLiteral("UPDATE Tbl_Fee_CentTax SET Cent = ?, TaxTypeCoding = ? WHERE Company = ? AND Year = ?"
                       " AND OrderCode = ?"),
        {cent, group, Session.CompanyCode, year, orderCode});
    return orderCode;
}

void pDeleteFeeCentTax(int year, int orderCode)
{
    pExecSQL(QStringLiteral("DELETE FROM Tbl_Fee_CentTax WHERE Company = ? AND Year = ? AND OrderCode = ?"),
             {Session.CompanyCode, year, orderCode});
}
