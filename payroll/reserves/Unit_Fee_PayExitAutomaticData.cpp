#include "reserves/Unit_Fee_PayExitAutomaticData.h"

#include "data/Session.h"
#include "data/Unit_Sql.h"

#include <QSqlQuery>

QList<FeeDecreeItem> fFeeAutomaticDecreeItems(int employee, int insurance)
{
    QList<FeeDecreeItem> items;
    QSqlQuery q = fOpenQuery(
        QStringLiteral("SELECT BehoofCode, FarsiBehoof FROM dbo.View_Fee_ListBehoof WHERE Company = ? AND "
                       "BehoofTypeIndex = 0 AND ON_OFF = 1 AND EmployeeCode = ? AND CodeInsurance = ? "
                       "GROUP BY BehoofCode, FarsiBehoof ORDER BY min(FormViewNO), BehoofCode"),
        {Session.CompanyCode, employee, insurance});
    while (q.next())
        items.append({q.value(0).toInt(), q.value(1).toString()});
    return items;
}

QList<FeeAutomaticBase> fFeeAutomaticBases(int employee, int insurance, const QStringList &items,
                                           const QStringList &persons)
{
    QSqlQuery q = fOpenQuery(
        QStringLiteral(
            "SELECT p.PersonelCode, coalesce((SELECT sum(i.Amount) FROM Tbl_Fee_FiatItems i WHERE "
            "i.Company = p.Company AND i.PersonelCode = p.PersonelCode AND i.FiatCode = f.FiatCode "
            "AND i.ItemName = ANY (?::varchar[])), 0), coalesce(p.TideTotal, 0) FROM "
            "Tbl_Fee_DefinePersonel p JOIN LATERAL (SELECT max(x.FiatCode) AS FiatCode FROM "
            "Tbl_Fee_FiatMaster x WHERE x.Company = p.Company AND x.PersonelCode = p.PersonelCode "
            "AND x.EmployeeCode = ? AND x.CodeInsurance = ? AND x.ExecuteDate BETWEEN ? AND ? AND "
            "x.EXPDate BETWEEN ? AND ?) f ON f.FiatCode IS NOT NULL WHERE p.Company = ? AND "
            "p.PersonelCode = ANY (?::varchar[])"),
        {fSqlTextArray(items), employee, insurance, Session.FiscalYearStart, Session.FiscalYearEnd,
         Session.FiscalYearStart, Session.FiscalYearEnd, Session.CompanyCode, fSqlTextArray(persons)});
    QList<FeeAutomaticBase> bases;
    while (q.next())
        bases.append({q.value(0).toString(), Money::fromText(q.value(1).toString()).value_or(Money()),
                      Money::fromText(q.value(2).toString()).value_or(Money())});
    return bases;
}
