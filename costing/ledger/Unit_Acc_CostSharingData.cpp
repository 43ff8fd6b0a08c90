#include "ledger/Unit_Acc_CostSharingData.h"

#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"

#include <QSqlQuery>

AccPeriodDates fAccStandardPeriodDates(int period)
{
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT StartDate, EndDate FROM Tbl_Clr_StandardPeriod WHERE "
                                            "Company = ? AND RecNo = ?"),
                             {Session.CompanyCode, period});
    if (!q.next()) return {};
    return {q.value(0).toString(), q.value(1).toString()};
}

QString fAccAutoSharingRowsSelect(AutoSharingRows which)
{
    switch (which) {
    case AutoSharingRows::Projects:
        return QStringLiteral("SELECT AutoNumber, IsSelected, CodeProject, NameProject, Value "
                              "FROM Tbl_Acc_AutoSharingProjectsTemp");
    case AutoSharingRows::Moeins:
        return QStringLiteral("SELECT AutoNumber, TypeName, CodeMoeinGive, CodeMoein, NameMoein "
                              "FROM Tbl_Acc_AutoSharingMoeinsTemp");
    }
    return {};
}

void pSetAccAutoSharingLines(DataSet &lines, const QVariant &recNo)
{
    lines.setSql(
        QStringLiteral(
            "SELECT l.Code, c.CodeCostCenter, c.NameCostCenter, m.CodeMoein, m.NameMoein, p.CodeProject, "
            "p.NameProject, "
            "dp.Name_Portion, l.Value, l.Cnt FROM Tbl_Acc_DetailCostPortion l "
            "LEFT JOIN Tbl_Acc_DefineMoein m ON m.Company = l.Company AND m.RecNo = l.RNMoein "
            "LEFT JOIN Tbl_Acc_DefineCostCenter c ON c.Company = l.Company AND c.RecNo = l.RNCostCenter "
            "LEFT JOIN Tbl_Acc_DefineProject p ON p.Company = l.Company AND p.RecNo = l.RNProject "
            "LEFT JOIN Tbl_Acc_DefinePortion dp ON dp.Company = l.Company AND dp.RecNo = l.RecPortion "
            "WHERE l.Company = ? AND l.RefRecNo = ? ORDER BY l.Code"),
        {Session.CompanyCode, recNo});
}

void pOpenAccAutoSharings(DataSet &list)
{
    list.setSql(
        QStringLiteral(
            "SELECT c.RecNo, c.Company, c.RefAccounting, c.RNCostCenter, c.SDate, c.EDate, c.Des, "
            "c.RNPeriod, c.RNPortion, c.TypeAccount, cc.CodeCostCenter AS CostCenter, "
            "cc.NameCostCenter, sp.Name AS NamePeriod, dp.Name_Portion, h.AdvertNo, h.DocumentDate, "
            "h.DocumentNo, h.RNArm FROM Tbl_Acc_CostPortion c JOIN Tbl_Acc_HeadDocumentAccounting h ON "
            "h.Company = c.Company AND h.RecNo = c.RefAccounting LEFT JOIN Tbl_Acc_DefineCostCenter cc "
            "ON cc.Company = c.Company AND cc.RecNo = c.RNCostCenter LEFT JOIN Tbl_Clr_StandardPeriod "
            "sp ON sp.Company = c.Company AND sp.RecNo = c.RNPeriod LEFT JOIN Tbl_Acc_DefinePortion dp "
            "ON dp.Company = c.Company AND dp.RecNo = c.RNPortion WHERE c.Company = ? AND "
            "h.FiscalYear = ? AND c.Automatic ORDER BY c.RecNo"),
        {Session.CompanyCode, Session.FiscalYearStart});
    list.open();
}

void pAccAutoSharingRefresh(const QString &costCenterCode, const QString &start, const QString &end,
                            int accountKind, int period)
{
    pExecSQL(QStringLiteral("SELECT dbo.SP_Acc_AutoSharingRefresh(?, ?, ?, ?, ?, ?, ?, ?)"),
             {Session.CompanyCode, Session.UserCode, Session.FiscalYearStart, costCenterCode, start, end,
              accountKind, period});
}

void pAccClearAutoSharingRows()
{
    pExecSQL(QStringLiteral("DELETE FROM Tbl_Acc_AutoSharingProjectsTemp WHERE Company = ? AND UserID = ?"),
             {Session.CompanyCode, Session.UserCode});
    pExecSQL(QStringLiteral("DELETE FROM Tbl_Acc_AutoSharingMoeinsTemp WHERE Company = ? AND UserID = ?"),
             {Session.CompanyCode, Session.UserCode});
}

void pAccSetAutoSharingMoein(const QVariant &autoNumber, bool receiving, int recNo, const QString &code,
                             const QString &name)
{
    if (receiving)
        pExecSQL(QStringLiteral(
                     "UPDATE Tbl_Acc_AutoSharingMoeinsTemp SET RNMoein = ?, CodeMoein = ?, NameMoein = ? "
                     "WHERE Company = ? AND UserID = ? AND AutoNumber = ?"),
                 {recNo, code, name, Session.CompanyCode, Session.UserCode, autoNumber});
    else
        pExecSQL(QStringLiteral(
                     "UPDATE Tbl_Acc_AutoSharingMoeinsTemp SET RNMoeinGive = ?, CodeMoeinGive = ? WHERE "
                     "Company = ? AND UserID = ? AND AutoNumber = ?"),
                 {recNo, code, Session.CompanyCode, Session.UserCode, autoNumber});
}

void pAccTickAutoSharingProject(const QVariant &autoNumber, bool selected, bool all)
{
    pExecSQL(QStringLiteral("UPDATE Tbl_Acc_AutoSharingProjectsTemp SET IsSelected = ? WHERE Company = ? AND "
                            "UserID = ? AND (? OR AutoNumber = ?)"),
             {selected ? 1 : 0, Session.CompanyCode, Session.UserCode, all, autoNumber});
}

void pAccSetAutoSharingValue(const QVariant &autoNumber, double value)
{
    pExecSQL(QStringLiteral("UPDATE Tbl_Acc_AutoSharingProjectsTemp SET Value = ? WHERE Company = ? AND "
                            "UserID = ? AND AutoNumber = ?"),
             {value, Session.CompanyCode, Session.UserCode, autoNumber});
}

IssuedPortion fAccIssueAutoPortion(const AutoPortion &portion)
{
    QSqlQuery q = fOpenQuery(
        QStringLiteral(
            "SELECT RecNo, AdvertNo, DocumentStateNo FROM Acc.SP_SaveDocumentPortion(?, ?, ?, ?, ?, "
            "?, ?, ?, 115, ?, ?, ?, ?, ?, ?)"),
        {Session.CompanyCode, Session.UserCode, Session.FiscalYearStart, portion.startDate, portion.endDate,
         portion.endDate, portion.costCenterCode, Session.UserCode, portion.portion, portion.typePortion,
         portion.period, portion.accountKind, portion.arm, portion.des});
    IssuedPortion issued;
    if (q.next()) issued = {q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt()};
    return issued;
}
