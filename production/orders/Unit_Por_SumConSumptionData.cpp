#include "orders/Unit_Por_SumConSumptionData.h"

#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"

#include <QSqlQuery>

bool fPorBreaksDownToLastLevel()
{
    QSqlQuery q =
        fOpenQuery(QStringLiteral("SELECT ProductTree FROM Main.Tbl_SystemManager WHERE Company = ?"),
                   {Session.CompanyCode});
    return q.next() && q.value(0).toInt() == 1;
}

void pOpenPorConfirmedOrderRows(DataSet &rows)
{
    rows.setSql(QStringLiteral(
                    "SELECT d.DRecNo, h.RequestNo, h.RequestDate, v.CodeObject, v.NameObject, d.MethodsCode, "
                    "r.MethodsTitle, d.ConfirmedValue, d.ConfirmedDate, d.KindOfService FROM "
                    "Tbl_Por_DetailRequest d JOIN Tbl_Por_HeadRequest h ON h.Company = d.Company AND h.RecNo "
                    "= d.RefRecNo LEFT JOIN Sal.View_ObjectsAndServicesNew v ON v.Company = d.Company AND "
                    "v.RecNo = d.RNObject AND v.KindOfService = d.KindOfService LEFT JOIN "
                    "Tbl_Por_NewProductTree r ON r.Company = d.Company AND r.Parent = 0 AND r.RNObject = "
                    "d.RNObject AND r.KindOfService = d.KindOfService AND r.MethodsCode = d.MethodsCode "
                    "WHERE d.Company = ? AND h.FiscalYear = ? AND d.Status = 3 ORDER BY h.RequestDate, "
                    "h.RecNo, d.DRecNo"),
                {Session.CompanyCode, Session.FiscalYearStart});
    rows.open();
}

void pOpenPorConsumptionForecast(DataSet &forecast, const QList<int> &orderRows, bool exploded, int cellar)
{
    forecast.setSql(QStringLiteral("SELECT * FROM dbo.SP_Por_GetConSumption(?, ?, ?::integer[], ?, ?, ?)"),
                    {Session.CompanyCode, Session.FiscalYearStart, fSqlIntArray(orderRows), exploded,
                     Session.FiscalYearStart, cellar});
    forecast.open();
}

std::optional<PorCellar> fPorCellar(int cellar)
{
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT CodeCellar, NameCellar FROM Tbl_Clr_DefineCellar WHERE "
                                            "Company = ? AND RecNo = ?"),
                             {Session.CompanyCode, cellar});
    if (!q.next()) return std::nullopt;
    return PorCellar{q.value(0).toString(), q.value(1).toString()};
}

SqlStatement fPorActiveCellars()
{
    return {
        QStringLiteral("SELECT RecNo, CodeCellar, NameCellar FROM Tbl_Clr_DefineCellar WHERE Company = ? AND "
                       "Active = 1 ORDER BY CodeCellar"),
        {Session.CompanyCode}};
}
