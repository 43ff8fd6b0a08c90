#include "basedata/Unit_Cos_EstimatCosSalaryData.h"

#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"

#include <QSqlQuery>

void pSetCosSalaryOrganization(DataSet &rows, int window)
{
    rows.setSql(QStringLiteral(
                    "SELECT * FROM (SELECT DISTINCT ON (coalesce(RNObject, 0), coalesce(RNProduct, 0)) "
                    "AutoNumber, Row, coalesce(RNObject, 0) AS UnitCode, coalesce(RNProduct, 0) AS PostCode, "
                    "NameObject, TypeName, PeopleCount "
                    "FROM Tbl_Cos_TempOperation WHERE Company = ? AND UserID = ? AND WindowTag = ? "
                    "ORDER BY coalesce(RNObject, 0), coalesce(RNProduct, 0), Row, AutoNumber) o "
                    "ORDER BY Row, AutoNumber"),
                {Session.CompanyCode, Session.UserCode, window});
}

void pCosSpreadPeople(int window, const QVariant &people, int unit, int post)
{
    pExecSQL(QStringLiteral(
                 "UPDATE Tbl_Cos_TempOperation SET PeopleCount = ?, TotalSum = coalesce(ScaleCost, 0) * "
                 "coalesce(Ratio, 0) * coalesce(nullif(?::numeric, 0), 1) WHERE Company = ? AND UserID = ? "
                 "AND WindowTag = ? AND coalesce(RNObject, 0) = ? AND coalesce(RNProduct, 0) = ? AND "
                 "(PeopleCount IS DISTINCT FROM ? OR TotalSum IS DISTINCT FROM coalesce(ScaleCost, 0) * "
                 "coalesce(Ratio, 0) * coalesce(nullif(?::numeric, 0), 1))"),
             {people, people, Session.CompanyCode, Session.UserCode, window, unit, post, people, people});
}

void pCosPastePostLines(int window, int nextRow, int unit, int post, int fromUnit, int fromPost)
{
    pExecSQL(
        QStringLiteral(
            "INSERT INTO Tbl_Cos_TempOperation (Company, UserID, WindowTag, RecNo, Row, RNPeriod, "
            "RNStation, RNMoein, CodeObject, NameMoein, ScaleCost, Ratio, TotalSum, RNArm, NameArm, Des, "
            "RNObject, RNProduct, NameObject, TypeName, PeopleCount) "
            "SELECT s.Company, s.UserID, s.WindowTag, 0, ? + row_number() OVER (ORDER BY s.Row) - 1, "
            "s.RNPeriod, "
            "s.RNStation, s.RNMoein, "
            "s.CodeObject, s.NameMoein, s.ScaleCost, s.Ratio, s.ScaleCost * t.PeopleCount * s.Ratio, "
            "s.RNArm, s.NameArm, s.Des, t.RNObject, t.RNProduct, t.NameObject, t.TypeName, t.PeopleCount "
            "FROM Tbl_Cos_TempOperation s CROSS JOIN (SELECT RNObject, RNProduct, NameObject, TypeName, "
            "coalesce(PeopleCount, 1) AS PeopleCount FROM Tbl_Cos_TempOperation WHERE Company = ? AND "
            "UserID = ? AND WindowTag = ? AND RNObject = ? AND RNProduct = ? LIMIT 1) t "
            "WHERE s.Company = ? AND s.UserID = ? AND s.WindowTag = ? AND coalesce(s.RNObject, 0) = ? "
            "AND coalesce(s.RNProduct, 0) = ? AND NOT EXISTS (SELECT 1 FROM Tbl_Cos_TempOperation d WHERE "
            "d.Company = s.Company AND d.UserID = s.UserID AND d.WindowTag = s.WindowTag AND d.RNObject = "
            "t.RNObject AND d.RNProduct = t.RNProduct AND d.RNMoein = s.RNMoein) ORDER BY s.Row"),
        {nextRow, Session.CompanyCode, Session.UserCode, window, unit, post, Session.CompanyCode,
         Session.UserCode, window, fromUnit, fromPost});
}

void pCosClearSalaryLines(int window)
{
    pExecSQL(QStringLiteral(
                 "DELETE FROM Tbl_Cos_TempOperation WHERE Company = ? AND UserID = ? AND WindowTag = ?"),
             {Session.CompanyCode, Session.UserCode, window});
}

void pCosRebaseSalaryLines(int window, int station, int period)
{
    pExecSQL(QStringLiteral("UPDATE Tbl_Cos_TempOperation SET RecNo = 0, RNStation = ?, RNPeriod = ? WHERE "
                            "Company = ? AND UserID = ? AND WindowTag = ?"),
             {station, period, Session.CompanyCode, Session.UserCode, window});
}

QString fCosPostPeople(int window, int unit, int post)
{
    return fSqlValue(
        QStringLiteral("SELECT PeopleCount FROM Tbl_Cos_TempOperation WHERE Company = ? AND UserID = ? AND "
                       "WindowTag = ? AND coalesce(RNObject, 0) = ? AND coalesce(RNProduct, 0) = ? ORDER BY "
                       "Row, AutoNumber LIMIT 1"),
        {Session.CompanyCode, Session.UserCode, window, unit, post});
}

void pCosPlaceNewSalaryLines(int window, int arm, const QString &armName, int unit, int post,
                             const QString &people)
{
    pExecSQL(
        QStringLiteral(
            "UPDATE Tbl_Cos_TempOperation t SET RNArm = nullif(?, 0), NameArm = nullif(?, ''), RNObject "
            "= ?, "
            "RNProduct = ?, NameObject = (SELECT "
            "u.Name FROM Tbl_Fee_Organization u WHERE u.Company = t.Company AND u.Parent = ?), "
            "TypeName = (SELECT p.Name FROM Tbl_Fee_Organization p WHERE p.Company = t.Company AND "
            "p.Parent = ?), PeopleCount = coalesce(nullif(?, '')::numeric, (SELECT nullif(p.SumPost, 0) "
            "FROM Tbl_Fee_Organization p WHERE p.Company = t.Company AND p.Parent = ?), 1) WHERE "
            "t.Company = ? AND t.UserID = ? AND t.WindowTag = ? AND t.RecNo = 0 AND t.RNObject IS NULL"),
        {arm, armName, unit, post, unit, post, people, post, Session.CompanyCode, Session.UserCode, window});
}

bool fCosSalaryLinesUnsaved(int window)
{
    return !fSqlIsEmpty(QStringLiteral("SELECT 1 FROM Tbl_Cos_TempOperation WHERE Company = ? AND "
                                       "UserID = ? AND WindowTag = ? AND coalesce(RecNo, 0) = 0"),
                        {Session.CompanyCode, Session.UserCode, window});
}

CosSalaryTotals fCosSalaryLineTotals(int window, bool contractors, int unit, int post)
{
    CosSalaryTotals totals;
    QSqlQuery q = fOpenQuery(
        QStringLiteral("SELECT coalesce(sum(TotalSum), 0)::text, coalesce(sum(ScaleCost), 0)::text FROM "
                       "Tbl_Cos_TempOperation WHERE Company = ? AND UserID = ? AND WindowTag = ? AND (? OR "
                       "(coalesce(RNObject, 0) = ? AND coalesce(RNProduct, 0) = ?))"),
        {Session.CompanyCode, Session.UserCode, window, contractors, unit, post});
    if (q.next()) totals = {q.value(0).toString(), q.value(1).toString()};
    return totals;
}

QString fCosStationSalaryTotal(int period, int station, bool actual, bool contractors)
{
    return fSqlValue(
        QStringLiteral("SELECT round(coalesce(sum(coalesce(c.TotalAmount, "
                       "c.PeopleAverageCost * c.CountOfMonths)), 0), 2) FROM Tbl_Cos_EstimateSalaryCosts c "
                       "JOIN Tbl_Cos_EstimateSalaryOrganization o ON o.Company = c.Company AND o.Id = "
                       "c.RefId WHERE o.Company = ? AND o.RNPeriod = ? AND o.RNStation = ? AND o.Actual = ? "
                       "AND o.Contractors = ?"),
        {Session.CompanyCode, period, station, actual, contractors});
}

void pCosSaveSalaryCosts(int window, int period, int station, bool actual, bool contractors,
                         const QVariant &version)
{
    pExecSQL(QStringLiteral("SELECT dbo.SP_Cos_SaveEstimateSalaryCosts(?, ?, ?, ?, ?, ?, ?, ?)"),
             {Session.CompanyCode, Session.UserCode, window, period, station, actual, contractors, version});
}
