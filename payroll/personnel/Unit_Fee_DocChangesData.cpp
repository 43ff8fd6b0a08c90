#include "personnel/Unit_Fee_DocChangesData.h"

#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"

#include <QSqlQuery>

void pSetFeeFileChanges(DataSet &list, const QString &person, const QString &date, bool all)
{
    list.setSql(QStringLiteral("SELECT BehoofCode, BaseDate, FarsiBehoof, Val FROM"
                               " dbo.Fun_Fee_FiatModification(?, ?, ?, ?)"),
                {Session.CompanyCode, person, date, all});
}

FeeScoreReadiness fFeeScoreReadiness(const QString &person)
{
    QSqlQuery q =
        fOpenQuery(QStringLiteral("SELECT t.BehoofEmployee IS NOT NULL, t.BehoofInsurance IS NOT NULL,"
                                  " EXISTS (SELECT 1 FROM Main.Tbl_FormsObjectData d WHERE d.Company = ?"
                                  "   AND d.RefRecNo = ? AND d.RefBehoof = t.BehoofEmployee),"
                                  " EXISTS (SELECT 1 FROM Main.Tbl_FormsObjectData d WHERE d.Company = ?"
                                  "   AND d.RefRecNo = ? AND d.RefBehoof = t.BehoofInsurance)"
                                  " FROM (SELECT 1) o LEFT JOIN dbo.Fun_Fee_TypeItems(?) t ON true"),
                   {Session.CompanyCode, person, Session.CompanyCode, person, Session.CompanyCode});
    if (!q.next()) return {};
    return {true, q.value(0).toBool(), q.value(1).toBool(), q.value(2).toBool(), q.value(3).toBool()};
}

void pSetFeePersonScores(DataSet &list, const QString &person, const QString &date)
{
    list.setSql(
        QStringLiteral("SELECT BehoofCode, FarsiBehoof, LatinBehoof, ScoreBehoofCode1,"
                       " ScoreBehoofCode2, Score, FormulList, FormulCeil, BehoofTypeIndex, HasFormula,"
                       " HasCoef, YearCoef FROM"
                       " dbo.Fun_Fee_PersonelScores(?, ?, ?)"),
        {Session.CompanyCode, person, date});
}

QList<QPair<QString, QString>> fFeeScoreOperandValues(const QString &person, const QString &date)
{
    QSqlQuery q = fOpenQuery(
        QStringLiteral(
            "SELECT '@' || i.ItemName, i.Amount::text FROM Tbl_Fee_FiatItems i"
            " JOIN (SELECT FiatCode FROM Tbl_Fee_FiatMaster WHERE Company = ? AND PersonelCode = ?"
            "  AND ExecuteDate <= ? AND EXPDate >= ? ORDER BY ExecuteDate DESC, FiatCode DESC LIMIT 1) f"
            "  ON f.FiatCode = i.FiatCode"
            " WHERE i.Company = ? AND i.PersonelCode = ? AND i.Amount IS NOT NULL"
            " UNION ALL SELECT '@P' || BehoofCode, MainData"
            " FROM dbo.Fun_Fee_FiatFileValues(?, ?, ?) WHERE MainData ~ '^-?[0-9]+(\\.[0-9]+)?$'"),
        {Session.CompanyCode, person, date, date, Session.CompanyCode, person, Session.CompanyCode, person,
         date});
    QList<QPair<QString, QString>> values;
    while (q.next())
        values.append({q.value(0).toString(), q.value(1).toString()});
    return values;
}
