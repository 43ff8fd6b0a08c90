#include "basedata/Unit_Cos_DefineMoeinCostcenterActionData.h"

#include "data/Session.h"
#include "data/Unit_Sql.h"

void pCosAddBehaviourAccounts(int window, int row, int period, int station, const QString &accountTable,
                              const QList<int> &accounts)
{
    // One statement for the chosen accounts, each numbered by its place in the choice.
    pExecSQL(QStringLiteral(
                 "INSERT INTO Tbl_Cos_TempOperation (Company, UserID, WindowTag, RecNo, Row, RNPeriod, "
                 "RNStation, RNMoein, CodeObject, NameMoein) SELECT DISTINCT ON (m.RecNo) m.Company, ?, ?, 0, "
                 "? + a.Ord - 1, ?, ?, m.RecNo, m.CodeMoein, m.NameMoein "
                 "FROM unnest(?::integer[]) WITH ORDINALITY a(RecNo, Ord) JOIN %1 m ON m.Company = ? "
                 "AND m.RecNo = a.RecNo WHERE NOT EXISTS (SELECT 1 FROM Tbl_Cos_TempOperation t "
                 "WHERE t.Company = m.Company AND t.UserID = ? AND t.WindowTag = ? AND t.RNMoein = m.RecNo) "
                 "ORDER BY m.RecNo, a.Ord")
                 .arg(accountTable),
             {Session.UserCode, window, row, period, station, fSqlIntArray(accounts), Session.CompanyCode,
              Session.UserCode, window});
}

bool fCosBehaviourInSharing(int period, int station, int type, int portion)
{
    return !fSqlIsEmpty(QStringLiteral("SELECT 1 WHERE dbo.Fun_Cos_BehaviorInSharing(?, ?, ?, ?, ?)"),
                        {Session.CompanyCode, period, station, type, portion});
}

bool fCosStationHasBehaviour(int period, int station)
{
    return fSqlValue(QStringLiteral("SELECT count(*) FROM Tbl_Cos_CostFactorsBehavior WHERE Company = ? AND "
                                    "RNPeriod = ? AND RNStation = ?"),
                     {Session.CompanyCode, period, station})
               .toInt() > 0;
}

void pCosSaveBehaviour(int period, int station, bool budget, const QVariant &version)
{
    pExecSQL(QStringLiteral("SELECT dbo.SP_Cos_SaveCostFactorsBehavior(?, ?, ?, ?, ?, ?)"),
             {Session.CompanyCode, Session.UserCode, period, station, budget, version});
}

void pCosCopyBehaviour(int fromPeriod, int fromStation, int period, int station)
{
    pExecSQL(QStringLiteral("SELECT dbo.SP_Cos_CopyCostFactorsBehavior(?, ?, ?, ?, ?)"),
             {Session.CompanyCode, fromPeriod, fromStation, period, station});
}
