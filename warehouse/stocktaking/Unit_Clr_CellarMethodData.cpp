#include "stocktaking/Unit_Clr_CellarMethodData.h"

#include "data/Session.h"

#include <QSqlQuery>

SqlStatement fClrCellarMethodRows()
{
    return {
        QStringLiteral("SELECT m.*, 1 - m.TwoVarianceOne AS TwoAll FROM Tbl_Clr_CellarMethod m "
                       "WHERE m.Company = ? AND (NOT EXISTS (SELECT 1 FROM Tbl_Clr_HeadSupplyTag t "
                       "WHERE t.Company = m.Company AND t.RNMethod = m.RecNo) OR EXISTS (SELECT 1 FROM "
                       "Tbl_Clr_HeadSupplyTag t JOIN Tbl_Clr_PeriodInventory p ON p.Company = t.Company "
                       "AND p.RecNo = t.RefPeriod WHERE t.Company = m.Company AND t.RNMethod = m.RecNo AND "
                       "p.FiscalYear = ?)) ORDER BY m.Priority, m.RecNo"),
        {Session.CompanyCode, Session.FiscalYearStart}};
}

bool fClrCellarMethodInUse(int method)
{
    return !fSqlIsEmpty(
        QStringLiteral("SELECT 1 FROM Tbl_Clr_SelectCellar WHERE Company = ? AND RefRecNo = ?"),
        {Session.CompanyCode, method});
}

QList<ClrMethodCellar> fClrMethodCellars(int method)
{
    QSqlQuery q = fOpenQuery(
        QStringLiteral(
            "SELECT c.RecNo, c.CodeCellar || ' - ' || c.NameCellar, EXISTS (SELECT 1 FROM "
            "Tbl_Clr_SelectCellar s WHERE s.Company = c.Company AND s.RNCellar = c.RecNo AND "
            "s.RefRecNo = ?) FROM Tbl_Clr_DefineCellar c WHERE c.Company = ? ORDER BY c.CodeCellar"),
        {method, Session.CompanyCode});
    QList<ClrMethodCellar> cellars;
    while (q.next())
        cellars.append({q.value(0), q.value(1).toString(), q.value(2).toBool()});
    return cellars;
}

void pClrSaveMethodCellars(int method, const QStringList &cellars, const QVariant &version)
{
    pExecSQL(QStringLiteral("SELECT Clr.SP_SaveSelectCellar(?, ?::integer[], NULL, ?::bigint)"),
             {method, QStringLiteral("{%1}").arg(cellars.join(u',')), version});
}
