#include "ledger/Unit_Acc_CostPortionData.h"

#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"

#include <QSqlQuery>
#include <QStringList>

namespace {
const QString WorkingRows = QStringLiteral(" WHERE Company = ? AND UserID = ? ORDER BY AutoNumber");
} // namespace

void pSetAccWorkingRows(DataSet &rows, const QString &select)
{
    rows.setSql(select + WorkingRows, {Session.CompanyCode, Session.UserCode});
}

void pSetAccCostSharingRows(DataSet &rows, CostSharingRows which)
{
    switch (which) {
    case CostSharingRows::Formals:
        pSetAccWorkingRows(rows,
                           QStringLiteral("SELECT AutoNumber, IsSelected, CodeFormal, NameFormal, RNFormal, "
                                          "RNGroupFormal FROM Tbl_Acc_CostSharingFormalsTemp"));
        return;
    case CostSharingRows::Moeins:
        pSetAccWorkingRows(rows,
                           QStringLiteral("SELECT AutoNumber, IsSelected, CodeMoein, NameMoein, RNMoein "
                                          "FROM Tbl_Acc_CostSharingMoeinsTemp"));
        return;
    case CostSharingRows::Lines:
        pSetAccWorkingRows(rows, QStringLiteral("SELECT * FROM Tbl_Acc_CostSharingIssueTemp"));
        return;
    }
}

void pOpenAccCostPortions(DataSet &list, StatePortion state)
{
    list.close();
    list.setSql(
        QStringLiteral(
            "SELECT c.RecNo, c.Company, c.RefAccounting, c.StatePortion, c.RNCostCenter, "
            "c.RNGroupCostFormal, c.SDate, c.EDate, c.Des, cc.CodeCostCenter, cc.NameCostCenter, "
            "h.AdvertNo, h.DocumentDate, h.DocumentNo, h.RNArm, EXISTS (SELECT 1 FROM "
            "Tbl_Acc_DetailDocumentAccounting d WHERE d.Company = c.Company AND d.RefRecNo = "
            "c.RefAccounting) AS HasLines FROM Tbl_Acc_CostPortion c "
            "JOIN Tbl_Acc_HeadDocumentAccounting h ON h.Company = c.Company AND h.RecNo = "
            "c.RefAccounting LEFT JOIN Tbl_Acc_DefineCostCenter cc ON cc.Company = c.Company AND "
            "cc.RecNo = c.RNCostCenter WHERE c.Company = ? AND h.FiscalYear = ? AND "
            "h.CodeDocumentSpecies = 115 AND c.StatePortion = ? AND NOT c.Automatic ORDER BY c.RecNo"),
        {Session.CompanyCode, Session.FiscalYearStart, int(state)});
    list.open();
}

void pAccCostSharingTempManager(int recNo, const QString &operation)
{
    pExecSQL(QStringLiteral("SELECT dbo.SP_Acc_CostSharingTempManager(?, ?, ?, ?)"),
             {Session.CompanyCode, Session.UserCode, recNo, operation});
}

void pAccSelectGivingUnits(int costCenter, int groupFormal, StatePortion state)
{
    pExecSQL(QStringLiteral("SELECT dbo.SP_Acc_CostSharingSelectItems(?, ?, ?, ?, ?, ?, 'Formals')"),
             {Session.CompanyCode, Session.UserCode, Session.FiscalYearStart, costCenter, groupFormal,
              int(state)});
}

void pAccSelectMoeins(int costCenter, StatePortion state)
{
    pExecSQL(QStringLiteral("SELECT dbo.SP_Acc_CostSharingSelectItems(?, ?, ?, ?, 0, ?, 'Moeins')"),
             {Session.CompanyCode, Session.UserCode, Session.FiscalYearStart, costCenter, int(state)});
}

void pAccTickFormal(const QVariant &autoNumber, bool selected)
{
    pExecSQL(QStringLiteral("UPDATE Tbl_Acc_CostSharingFormalsTemp SET IsSelected = ? WHERE Company = ? AND "
                            "UserID = ? AND AutoNumber = ?"),
             {selected ? 1 : 0, Session.CompanyCode, Session.UserCode, autoNumber});
}

void pAccTickMoeins(const QVariant &autoNumber, bool selected, bool all)
{
    pExecSQL(QStringLiteral("UPDATE Tbl_Acc_CostSharingMoeinsTemp SET IsSelected = ? WHERE Company = ? AND "
                            "UserID = ? AND (? OR AutoNumber = ?)"),
             {selected ? 1 : 0, Session.CompanyCode, Session.UserCode, all, autoNumber});
}

void pAccAddReceivingLine()
{
    pExecSQL(QStringLiteral("INSERT INTO Tbl_Acc_CostSharingIssueTemp (Company, UserID, RecNoPortion, "
                            "NamePortion) SELECT ?, ?, f.RecNoPortion, f.NamePortion FROM (SELECT NULL) AS x "
                            "LEFT JOIN (SELECT RecNoPortion, NamePortion FROM Tbl_Acc_CostSharingIssueTemp "
                            "WHERE Company = ? AND UserID = ? ORDER BY AutoNumber LIMIT 1) f ON true"),
             {Session.CompanyCode, Session.UserCode, Session.CompanyCode, Session.UserCode});
}

void pAccDeleteReceivingLine(const QVariant &autoNumber)
{
    pExecSQL(QStringLiteral("DELETE FROM Tbl_Acc_CostSharingIssueTemp WHERE Company = ? AND UserID = ? AND "
                            "AutoNumber = ?"),
             {Session.CompanyCode, Session.UserCode, autoNumber});
}

void pAccDeleteEmptyReceivingLines()
{
    pExecSQL(QStringLiteral("DELETE FROM Tbl_Acc_CostSharingIssueTemp WHERE Company = ? AND UserID = ? AND "
                            "ProjectOrCostCenterRecNo IS NULL AND RNMoein IS NULL"),
             {Session.CompanyCode, Session.UserCode});
}

void pAccUpdateReceivingLine(const QVariant &autoNumber, const QVariantMap &values)
{
    if (values.isEmpty()) return;
    QStringList sets;
    QVariantList bound;
    for (auto it = values.begin(); it != values.end(); ++it) {
        sets << fQuotedIdent(it.key()) + QStringLiteral(" = ?");
        bound << it.value();
    }
    bound << Session.CompanyCode << Session.UserCode << autoNumber;
    pExecSQL(QStringLiteral("UPDATE Tbl_Acc_CostSharingIssueTemp SET ") + sets.join(QStringLiteral(", ")) +
                 QStringLiteral(" WHERE Company = ? AND UserID = ? AND AutoNumber = ?"),
             bound);
}

IssuedPortion fAccIssueRatioPortion(const RatioPortion &portion)
{
    QSqlQuery q = fOpenQuery(
        QStringLiteral(
            "SELECT RecNo, AdvertNo, DocumentStateNo FROM dbo.SP_Acc_CostSharingSendAndSaveDocument("
            "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {Session.CompanyCode, Session.UserCode, Session.FiscalYearStart, Session.FiscalYearEnd,
         portion.startDate, portion.endDate, portion.des, portion.costCenter, portion.groupFormal,
         int(portion.state), portion.arm});
    IssuedPortion issued;
    if (q.next()) issued = {q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt()};
    return issued;
}

PortionDeleteOutcome fAccDeleteCostPortion(int recNo)
{
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT Code, Message FROM dbo.SP_Acc_DeleteCostPortion(?, ?)"),
                             {Session.CompanyCode, recNo});
    if (!q.next()) return {};
    return {true, q.value(0).toInt() == 7, q.value(1).toString()};
}

QList<QPair<int, QString>> fAccAllocationArms(bool usersOnly)
{
    QList<QPair<int, QString>> arms;
    QSqlQuery q = fOpenQuery(
        QStringLiteral("SELECT a.RecNo, coalesce(a.NameArm, a.RecNo::text) FROM Tbl_Main_DefineArm a "
                       "WHERE a.Company = ? AND (NOT ? OR EXISTS (SELECT 1 FROM Tbl_Main_ArmUsers u WHERE "
                       "u.Company = a.Company AND u.RNArm = a.RecNo AND u.UserID = ? AND u.AccessView = 1)) "
                       "ORDER BY a.RecNo"),
        {Session.CompanyCode, usersOnly, Session.UserCode});
    while (q.next())
        arms.append({q.value(0).toInt(), q.value(1).toString()});
    return arms;
}
