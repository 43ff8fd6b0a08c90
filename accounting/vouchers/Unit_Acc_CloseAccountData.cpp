#include "vouchers/Unit_Acc_CloseAccountData.h"

#include "data/Session.h"
#include "data/Unit_Transactions.h"
#include "vouchers/Unit_Acc_DocumentLinesData.h"

#include <QSqlQuery>
#include <QStringList>

namespace {
QString fCloseDetailRefs(const QString &alias)
{
    QStringList refs;
    for (const auto &c : fAccLineFormalKinds())
        refs << alias + u'.' + c.second;
    return QStringLiteral("coalesce(") + refs.join(QStringLiteral(", ")) + u')';
}
} // namespace

QList<int> fAccCloseDetailKinds()
{
    QList<int> kinds;
    for (const auto &c : fAccLineFormalKinds())
        kinds << c.first;
    return kinds;
}

QList<QPair<int, QString>> fAccCloseBranches()
{
    QSqlQuery arms = fOpenQuery(
        QStringLiteral("SELECT RecNo, NameArm FROM Tbl_Main_DefineArm WHERE Company = ? ORDER BY RecNo"),
        {Session.CompanyCode});
    QList<QPair<int, QString>> branches;
    while (arms.next())
        branches.append({arms.value(0).toInt(), arms.value(1).toString()});
    return branches;
}

void pAccCloseDropDrafts(const QString &stepTable, int indexType)
{
    pExecSQL(QStringLiteral("DELETE FROM %1 WHERE Company = ? AND FiscalYear = ? AND IndexType = ? AND "
                            "RefAccounting IS NULL")
                 .arg(stepTable),
             {Session.CompanyCode, Session.FiscalYearStart, indexType});
}

SqlStatement fAccCloseIssued(const QString &stepTable, const QString &headTable, int indexType)
{
    return {
        QStringLiteral(
            "SELECT c.RecNo, h.RecNo AS RefAccounting, h.AdvertNo, h.DocumentDate, coalesce(c.Des, "
            "h.DocumentDes) AS Des, m.CodeMoein, f.CodeFormal, cc.CodeCostCenter, p.CodeProject, h.Tot, "
            "h.DocumentStateNo, CASE h.DocumentStateNo WHEN 2 THEN 'موقت' WHEN 3 THEN 'بررسی شده' "
            "WHEN 4 THEN 'قطعی' ELSE 'یادداشت' END AS StateDocument FROM %1 c "
            "JOIN %2 h ON h.Company = c.Company AND h.RecNo = c.RefAccounting "
            "LEFT JOIN Tbl_Acc_DefineMoein m ON m.Company = c.Company AND m.RecNo = c.RNMoein "
            "LEFT JOIN View_Acc_ListFormal f ON f.Company = c.Company AND f.RecNo = %3 "
            "LEFT JOIN Tbl_Acc_DefineCostCenter cc ON cc.Company = c.Company AND cc.RecNo = c.RNCostcenter "
            "LEFT JOIN Tbl_Acc_DefineProject p ON p.Company = c.Company AND p.RecNo = c.RNProject "
            "WHERE c.Company = ? AND c.FiscalYear = ? AND c.IndexType = ? ORDER BY h.AdvertNo")
            .arg(stepTable, headTable, fCloseDetailRefs(QStringLiteral("c"))),
        {Session.CompanyCode, Session.FiscalYearStart, indexType}};
}

bool fAccCloseHasNotes(const AccCloseScope &s)
{
    return !fSqlIsEmpty(
        QStringLiteral(
            "SELECT 1 FROM Tbl_Acc_HeadDocumentAccounting h JOIN Tbl_Acc_DetailDocumentAccounting d "
            "ON d.Company = h.Company AND d.RefRecNo = h.RecNo JOIN Tbl_Acc_DefineMoein m ON m.Company "
            "= d.Company AND m.RecNo = d.RNMoein JOIN Tbl_Acc_DefineTotal t ON t.Company = m.Company AND "
            "t.RecNo = m.RefTotal JOIN Tbl_Acc_DefineGroup g ON g.Company = t.Company AND g.RecNo = "
            "t.RefGroup WHERE h.Company = ? AND h.FiscalYear = ? AND h.DocumentStateNo = 1 AND "
            "h.CodeDocumentSpecies IS DISTINCT FROM 200 AND coalesce(d.DRNArm, h.RNArm, 0) = ? AND "
            "h.DocumentDate BETWEEN ? AND ? AND g.TypeAccount IN (?, ?, ?) LIMIT 1"),
        {Session.CompanyCode, Session.FiscalYearStart, s.branch, s.start, s.end, s.typeAcc1, s.typeAcc2,
         s.typeAcc3});
}

QList<CloseBalanceRow> fAccCloseBalances(const AccCloseScope &s)
{
    QSqlQuery q = fOpenQuery(
        QStringLiteral(
            "SELECT m.CodeMoein, m.RecNo, f.CodeFormal, cc.CodeCostCenter, p.CodeProject "
            "FROM Tbl_Acc_HeadDocumentAccounting h JOIN Tbl_Acc_DetailDocumentAccounting d ON d.Company = "
            "h.Company AND d.RefRecNo = h.RecNo JOIN Tbl_Acc_DefineMoein m ON m.Company = d.Company AND "
            "m.RecNo = d.RNMoein JOIN Tbl_Acc_DefineTotal t ON t.Company = m.Company AND t.RecNo = "
            "m.RefTotal JOIN Tbl_Acc_DefineGroup g ON g.Company = t.Company AND g.RecNo = t.RefGroup "
            "LEFT JOIN View_Acc_ListFormal f ON f.Company = d.Company AND f.RecNo = %1 "
            "LEFT JOIN Tbl_Acc_DefineCostCenter cc ON cc.Company = d.Company AND cc.RecNo = d.RNCostcenter "
            "LEFT JOIN Tbl_Acc_DefineProject p ON p.Company = d.Company AND p.RecNo = d.RNProject "
            "WHERE h.Company = ? AND h.FiscalYear = ? AND h.DocumentStateNo <> 1 AND "
            "h.CodeDocumentSpecies IS DISTINCT FROM 200 AND h.SystemDocument IS DISTINCT FROM 2 AND "
            "h.DocumentDate BETWEEN ? AND ? AND coalesce(d.DRNArm, h.RNArm, 0) = ? AND g.TypeAccount IN "
            "(?, ?, ?) GROUP BY 1, 2, 3, 4, 5 HAVING sum(d.Debtor) <> sum(d.Creditor) ORDER BY 1, 3, 4, 5")
            .arg(fCloseDetailRefs(QStringLiteral("d"))),
        {Session.CompanyCode, Session.FiscalYearStart, s.start, s.end, s.branch, s.typeAcc1, s.typeAcc2,
         s.typeAcc3});
    QList<CloseBalanceRow> rows;
    while (q.next())
        rows.append({q.value(0).toString(), q.value(1), q.value(2).toString(), q.value(3).toString(),
                     q.value(4).toString()});
    return rows;
}

QString fAccCloseDetailName(const QString &code)
{
    return fSqlValue(
        QStringLiteral(
            "SELECT NameFormal FROM View_Acc_ListFormal WHERE Company = ? AND CodeFormal = ? LIMIT 1"),
        {Session.CompanyCode, code});
}

QString fAccCloseMoeinName(const QString &code)
{
    return fSqlValue(
        QStringLiteral("SELECT NameMoein FROM Tbl_Acc_DefineMoein WHERE Company = ? AND CodeMoein = ?"),
        {Session.CompanyCode, code});
}

std::optional<AccCloseSetting> fAccCloseSetting(const QString &stepTable, int setting)
{
    // Moein, detail, cost centre and project of the row, with their codes and names.
    QSqlQuery q = fOpenQuery(
        QStringLiteral(
            "SELECT c.*, m.CodeMoein, m.NameMoein, m.Formal, f.CodeFormal, f.NameFormal, cc.CodeCostCenter, "
            "cc.NameCostCenter, p.CodeProject, p.NameProject FROM %2 c "
            "LEFT JOIN Tbl_Acc_DefineMoein m ON m.Company = c.Company AND m.RecNo = c.RNMoein "
            "LEFT JOIN View_Acc_ListFormal f ON f.Company = c.Company AND f.RecNo = %1 "
            "LEFT JOIN Tbl_Acc_DefineCostCenter cc ON cc.Company = c.Company AND cc.RecNo = c.RNCostcenter "
            "LEFT JOIN Tbl_Acc_DefineProject p ON p.Company = c.Company AND p.RecNo = c.RNProject "
            "WHERE c.Company = ? AND c.RecNo = ?")
            .arg(fCloseDetailRefs(QStringLiteral("c")), stepTable),
        {Session.CompanyCode, setting});
    if (!q.next()) return std::nullopt;
    const auto pair = [&q](const char *code, const char *name) {
        return qMakePair(q.value(QLatin1String(code)).toString(), q.value(QLatin1String(name)).toString());
    };
    return AccCloseSetting{
        q.value(QStringLiteral("Des")).toString(), pair("CodeMoein", "NameMoein"),
        pair("CodeFormal", "NameFormal"),          pair("CodeCostCenter", "NameCostCenter"),
        pair("CodeProject", "NameProject"),        q.value(QStringLiteral("Formal")).toString()};
}

void pAccCloseSetDes(const QString &stepTable, int setting, const QString &des)
{
    pExecSQL(QStringLiteral("UPDATE %1 SET Des = ? WHERE Company = ? AND RecNo = ?").arg(stepTable),
             {des, Session.CompanyCode, setting});
}

void pAccCloseSetMoein(const QString &stepTable, int setting, const QVariant &moein)
{
    pExecSQL(QStringLiteral(
                 "UPDATE %1 SET RNMoein = ?, RNOther = NULL, RNPersona = NULL, "
                 "RNCompany = NULL, RNCredibility = NULL, RNAccountBank = NULL, RNCellar = NULL, RNAsset "
                 "= NULL, RNCash = NULL, RNSaleGroupObject = NULL, RNSaleGroupCustomer = NULL, "
                 "RNCostcenter = NULL, RNProject = NULL, RNGroupFormal = NULL, RNGroupCostFormal = NULL, "
                 "RNGroupProjectFormal = NULL WHERE Company = ? AND RecNo = ?")
                 .arg(stepTable),
             {moein, Session.CompanyCode, setting});
}

bool fAccCloseSetDetail(const QString &stepTable, int setting, int kind, int key, const QVariant &group)
{
    QStringList set;
    QString column;
    for (const auto &c : fAccLineFormalKinds()) {
        set << c.second + QStringLiteral(" = NULL");
        if (c.first == kind) column = c.second;
    }
    if (column.isEmpty()) return false;
    pExecSQL(QStringLiteral("UPDATE %3 SET %1, %2 = ?, RNGroupFormal = ? WHERE Company = ? AND RecNo = ?")
                 .arg(set.join(QStringLiteral(", ")), column, stepTable),
             {key, group, Session.CompanyCode, setting});
    return true;
}

void pAccCloseSetLevel(const QString &stepTable, int setting, int part, int key, const QVariant &group)
{
    pExecSQL((part == 4
                  ? QStringLiteral("UPDATE %1 SET RNCostcenter = ?, RNGroupCostFormal = ? WHERE Company = ? "
                                   "AND RecNo = ?")
                  : QStringLiteral("UPDATE %1 SET RNProject = ?, RNGroupProjectFormal = ? WHERE Company = ? "
                                   "AND RecNo = ?"))
                 .arg(stepTable),
             {key, group, Session.CompanyCode, setting});
}

int fAccNewCloseSetting(const QString &stepTable, int indexType)
{
    const int recNo = fGeneratePK(QStringLiteral("dbo"), stepTable);
    pExecSQL(QStringLiteral("INSERT INTO %1 (RecNo, Company, IndexType, FiscalYear) VALUES (?, ?, ?, ?)")
                 .arg(stepTable),
             {recNo, Session.CompanyCode, indexType, Session.FiscalYearStart});
    return recNo;
}

SqlStatement fAccCloseIssue(const QString &closeFunction, const AccCloseScope &scope, int setting,
                            const QStringList &moeins, int indexType)
{
    return {
        QStringLiteral("SELECT advertNo FROM %1(?, ?, ?, ?, ?, ?, ?::integer[], ?, ?, ?)").arg(closeFunction),
        {Session.CompanyCode, Session.UserCode, Session.FiscalYearStart, scope.start, scope.end, setting,
         QString(u'{' + moeins.join(u',') + u'}'), scope.branch, Session.AccLenGroup, indexType}};
}

QString fAccCloseActiveMoeinsCondition()
{
    return QStringLiteral(" AND Active = 1");
}
