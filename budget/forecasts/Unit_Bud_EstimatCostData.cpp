#include "forecasts/Unit_Bud_EstimatCostData.h"

#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"

#include <QSqlQuery>

QString fBudActiveStationsTable()
{
    return QStringLiteral("(SELECT RecNo, Company, CodeCostCenter, NameCostCenter, RNGroupFormal FROM "
                          "Tbl_Bud_DefineCostCenter WHERE Active = 1) AS T");
}

QString fBudAccountGroupsTable()
{
    return QStringLiteral("Tbl_Bud_DefineGroup");
}

QString fBudGeneralAccountsTable()
{
    return QStringLiteral("Tbl_Bud_DefineTotal");
}

QString fBudGeneralAccountsCondition(int group, QVariantList &values)
{
    if (!group) return {};
    values << group;
    return QStringLiteral(" AND RefGroup = ?");
}

QString fBudCostMoeinsTable()
{
    return QStringLiteral(
        "(SELECT RecNo, Company, CodeMoein, NameMoein, Active FROM Tbl_Bud_DefineMoein) AS T");
}

QString fBudOrganizationUnitsTable()
{
    return QStringLiteral(
        "(SELECT o.Parent AS RecNo, o.Company, o.Parent, o.Name FROM Tbl_Fee_Organization o "
        "WHERE o.Flag = 0 AND NOT EXISTS (SELECT 1 FROM Tbl_Fee_Organization c WHERE "
        "c.Company = o.Company AND c.Child = o.Parent AND coalesce(c.Flag, 0) = 0)) AS T");
}

QString fBudOrganizationPostsTable()
{
    return QStringLiteral(
        "(SELECT o.Parent AS RecNo, o.Company, o.Parent, o.Name FROM Tbl_Fee_Organization o "
        "WHERE o.Flag = 1 AND o.Child = ? AND NOT EXISTS (SELECT 1 FROM Tbl_Fee_Organization "
        "c WHERE c.Company = o.Company AND c.Child = o.Parent AND coalesce(c.Flag, 0) = 1)) AS T");
}

QString fBudCostAccountsCondition(int window, BudCostForecastForm form, int period, int station,
                                  QVariantList &values)
{
    values << Session.UserCode << window << int(form) << period << station;
    return QStringLiteral(
        " AND Active = 1 AND RecNo NOT IN (SELECT coalesce(RNMoein, 0) FROM Tbl_Cos_TempOperation "
        "WHERE UserID = ? AND WindowTag = ?) AND RecNo NOT IN (SELECT RNMoein FROM "
        "View_Bud_StandardStimateAccounts WHERE FormIndex = ? AND RNPeriod = ? AND RNStation = ?)");
}

QString fBudAccountGroupCondition(int group, int total, QVariantList &values)
{
    if (total) {
        values << total;
        return QStringLiteral(" AND RefTotal = ?");
    }
    if (group) {
        values << group;
        return QStringLiteral(" AND RefTotal IN (SELECT RecNo FROM Tbl_Bud_DefineTotal WHERE RefGroup = ?)");
    }
    return {};
}

QString fBudMoeinTitle(int moein)
{
    QSqlQuery q =
        fOpenQuery(QStringLiteral("SELECT CodeMoein || ' ' || NameMoein FROM Tbl_Bud_DefineMoein WHERE "
                                  "Company = ? AND RecNo = ?"),
                   {Session.CompanyCode, moein});
    return q.next() ? q.value(0).toString() : QString();
}

void pBudSetCounterAccount(int autoNumber, int account)
{
    pExecSQL(
        QStringLiteral("UPDATE Tbl_Cos_TempOperation t SET RNMoein1 = m.RecNo, CodeMoein1 = m.CodeMoein, "
                       "NameMoein1 = m.NameMoein FROM Tbl_Bud_DefineMoein m WHERE m.Company = t.Company AND "
                       "m.RecNo = ? AND t.AutoNumber = ?"),
        {account, autoNumber});
}

void pBudApplyBulkAccount(int window, int account, bool counter)
{
    // Column names chosen here, never typed.
    pExecSQL(QStringLiteral(
                 "UPDATE Tbl_Cos_TempOperation t SET %1 = m.RecNo, %2 = m.CodeMoein, %3 = m.NameMoein "
                 "FROM Tbl_Bud_DefineMoein m WHERE m.Company = t.Company AND m.RecNo = ? AND t.Company = "
                 "? AND t.UserID = ? AND t.WindowTag = ?")
                 .arg(counter ? QStringLiteral("RNMoein1") : QStringLiteral("RNMoein"),
                      counter ? QStringLiteral("CodeMoein1") : QStringLiteral("CodeMoein"),
                      counter ? QStringLiteral("NameMoein1") : QStringLiteral("NameMoein")),
             {account, Session.CompanyCode, Session.UserCode, window});
}

void pBudAddCostAccountLines(const BudNewCostLines &lines, const BudCostForecastKey &target,
                             const QList<int> &accounts)
{
    // One statement for the chosen accounts, numbered on from the next row in the order chosen.
    pExecSQL(QStringLiteral(
                 "INSERT INTO Tbl_Cos_TempOperation (Company, UserID, WindowTag, RecNo, Row, RNPeriod, "
                 "RNStation, RNGroupFormal, RNMoein, CodeMoein, NameMoein, Ratio, RNArm, Selection) "
                 "SELECT m.Company, ?, ?, 0, ? + a.Ord::integer - 1, ?, ?, ?, m.RecNo, m.CodeMoein, m.NameMoein, "
                 "?, nullif(?, 0), ? FROM unnest(?::integer[]) WITH ORDINALITY a(RecNo, Ord) "
                 "JOIN Tbl_Bud_DefineMoein m ON m.Company = ? AND m.RecNo = a.RecNo ORDER BY a.Ord"),
             {Session.UserCode, lines.window, lines.nextRow, lines.key ? lines.key : target.period,
              target.station, lines.groupFormal, lines.months, target.arm, int(target.kind),
              fSqlIntArray(accounts), Session.CompanyCode});
}

void pBudDeleteCostForecast(BudCostForecastForm form, const BudCostForecastKey &key)
{
    pExecSQL(QStringLiteral(
                 "DELETE FROM %1 WHERE Company = ? AND RNPeriod = ? AND RNStation = ? AND BudgetKind = ? "
                 "AND coalesce(RNArm1, 0) = ?")
                 .arg(form == BudCostForecastForm::Salary
                          ? QStringLiteral("Tbl_Bud_EstimateSalaryOrganization")
                          : QStringLiteral("Tbl_Bud_EstimateCostOverhead")),
             {Session.CompanyCode, key.period, key.station, int(key.kind), key.arm});
}

void pBudSaveCostForecast(BudCostForecastForm form, const BudCostForecastKey &key, const QVariant &version)
{
    pExecSQL(form == BudCostForecastForm::Salary
                 ? QStringLiteral("SELECT dbo.SP_Bud_SaveEstimateSalaryCosts(?, ?, ?, ?, ?, ?, ?)")
                 : QStringLiteral("SELECT dbo.SP_Bud_SaveEstimateCostOverhead(?, ?, ?, ?, ?, ?, ?)"),
             {Session.CompanyCode, Session.UserCode, key.period, key.station, int(key.kind), key.arm, version});
}

void pBudRebaseOverheadPaste(int window, const BudCostForecastKey &target, int groupFormal, int months)
{
    pExecSQL(QStringLiteral(
                 "UPDATE Tbl_Cos_TempOperation SET RecNo = 0, RNPeriod = ?, RNStation = ?, RNGroupFormal "
                 "= ?, RNArm = nullif(?, 0), Selection = ?, Ratio = ? WHERE Company = ? AND UserID = ? "
                 "AND WindowTag = ?"),
             {target.period, target.station, groupFormal, target.arm, int(target.kind), months,
              Session.CompanyCode, Session.UserCode, window});
    // An account the target has saved already keeps its own row.
    pExecSQL(QStringLiteral(
                 "DELETE FROM Tbl_Cos_TempOperation t WHERE t.Company = ? AND t.UserID = ? AND "
                 "t.WindowTag = ? AND EXISTS (SELECT 1 FROM Tbl_Bud_EstimateCostOverhead s WHERE "
                 "s.Company = t.Company AND s.RNPeriod = ? AND s.RNStation = ? AND s.BudgetKind = ? AND "
                 "coalesce(s.RNArm1, 0) = ? AND s.RNMoein = t.RNMoein)"),
             {Session.CompanyCode, Session.UserCode, window, target.period, target.station, int(target.kind),
              target.arm});
}

void pBudLoadSalaryForecast(const BudCostForecastKey &key)
{
    pExecSQL(QStringLiteral("SELECT dbo.SP_Bud_LoadEstimateSalary(?, ?, ?, ?, ?, ?)"),
             {Session.CompanyCode, Session.UserCode, key.period, key.station, int(key.kind), key.arm});
}

void pBindBudSalaryOrganizations(DataSet &rows)
{
    rows.setSql(QStringLiteral("SELECT * FROM Tbl_Bud_TempSalaryOrganization ORDER BY AutoNumber"));
    rows.setUniqueTable(QStringLiteral("Tbl_Bud_TempSalaryOrganization"));
    rows.setKeyFields({QStringLiteral("AutoNumber")});
}

void pBindBudSalaryLines(DataSet &lines, int window, int organization)
{
    lines.setSql(
        QStringLiteral("SELECT * FROM Tbl_Cos_TempOperation WHERE Company = ? AND UserID = ? AND WindowTag = "
                       "? AND RNPeriod = ? ORDER BY Row, AutoNumber"),
        {Session.CompanyCode, Session.UserCode, window, organization});
}

void pBudAddSalaryOrganization(const BudCostForecastKey &key, int groupFormal)
{
    pExecSQL(QStringLiteral(
                 "INSERT INTO Tbl_Bud_TempSalaryOrganization (Company, UserId, RNStation, RNGroupFormal, "
                 "RNPeriod, RNArm1, BudgetKind, UserIdTemp) VALUES (?, ?, ?, ?, ?, nullif(?, 0), ?, ?)"),
             {Session.CompanyCode, Session.UserCode, key.station, groupFormal, key.period, key.arm,
              int(key.kind), Session.UserCode});
}

void pBudDeleteCostLine(int autoNumber)
{
    pExecSQL(QStringLiteral("DELETE FROM Tbl_Cos_TempOperation WHERE AutoNumber = ? AND UserID = ?"),
             {autoNumber, Session.UserCode});
}

void pBudSetSalaryLineTotal(int autoNumber, int months)
{
    pExecSQL(QStringLiteral(
                 "UPDATE Tbl_Cos_TempOperation SET TotalSum = coalesce(ScaleCost, 0) * ?, Ratio = ? WHERE "
                 "AutoNumber = ?"),
             {months, months, autoNumber});
}

void pBudPasteSalary(const BudCostForecastKey &copy, const BudCostForecastKey &target, int groupFormal,
                     int months)
{
    const auto keys = [](const BudCostForecastKey &key) {
        return fSqlIntArray({key.period, key.station, int(key.kind), key.arm});
    };
    pExecSQL(QStringLiteral("SELECT dbo.SP_Bud_PasteEstimateSalary(?, ?, ?::integer[], ?::integer[], ?, ?)"),
             {Session.CompanyCode, Session.UserCode, keys(copy), keys(target), groupFormal, months});
}

void pBudDeleteSalaryOrganization(int id)
{
    pExecSQL(QStringLiteral("DELETE FROM Tbl_Bud_EstimateSalaryOrganization WHERE Company = ? AND Id = ?"),
             {Session.CompanyCode, id});
}

BudSalarySums fBudSalarySums(int window, int organization, int months, int period, int station)
{
    QSqlQuery q = fOpenQuery(
        QStringLiteral(
            "SELECT trim_scale(coalesce(sum(coalesce(ScaleCost, 0) * ?), 0))::text, "
            "trim_scale(coalesce(sum(ScaleCost), 0))::text, (SELECT "
            "trim_scale(coalesce(sum(coalesce(c.PeopleAverageCost, 0) * coalesce(c.CountOfMonths, 0)), "
            "0))::text FROM Tbl_Bud_EstimateSalaryCosts c JOIN Tbl_Bud_EstimateSalaryOrganization o ON "
            "o.Company = c.Company AND o.Id = c.RefId WHERE o.Company = ? AND o.RNPeriod = ? AND "
            "o.RNStation = ?) FROM Tbl_Cos_TempOperation WHERE Company = ? AND UserID = ? AND WindowTag = "
            "? AND RNPeriod = ?"),
        {months, Session.CompanyCode, period, station, Session.CompanyCode, Session.UserCode, window,
         organization});
    if (!q.next()) return {};
    return {q.value(0).toString(), q.value(1).toString(), q.value(2).toString()};
}

double fBudPostPeople(int post)
{
    QSqlQuery q = fOpenQuery(
        QStringLiteral(
            "SELECT coalesce(nullif((SELECT count(*) FROM Tbl_Fee_DefinePersonel p WHERE p.Company = ? AND "
            "p.ActivePersonel = 1 AND (SELECT f.PostCode FROM Tbl_Fee_FiatMaster f WHERE f.Company = "
            "p.Company AND f.PersonelCode = p.PersonelCode ORDER BY f.ExecuteDate DESC, f.FiatCode DESC "
            "LIMIT 1) = ?), 0), (SELECT SumPost FROM Tbl_Fee_Organization WHERE Company = ? AND Parent = "
            "?), 0)"),
        {Session.CompanyCode, post, Session.CompanyCode, post});
    return q.next() ? q.value(0).toDouble() : 0;
}
