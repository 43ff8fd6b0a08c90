#include "vouchers/Unit_Acc_DocumentLinesData.h"

#include "data/Session.h"
#include "data/Unit_Sql.h"

#include <QRegularExpression>
#include <QSqlQuery>

namespace {
const QString AccLinesStaging = QStringLiteral("Tbl_Acc_AccountingDocumentIssueTemp");
// The condition that keeps every statement to one row of the session user.
const QString AccLinesOwnRow = QStringLiteral(" WHERE t.AutoNumber = ? AND t.Company = ? AND t.UserID = ?");

void pAccLinesRowSql(const QString &sql, int key, const QVariantList &before = {})
{
    pExecSQL(sql + AccLinesOwnRow, before + QVariantList{key, Session.CompanyCode, Session.UserCode});
}

QString fAccLinesReferenceColumns()
{
    QStringList columns;
    for (const auto &k : fAccLineFormalKinds())
        columns << k.second;
    return columns.join(QStringLiteral(", "));
}

// The values of the ten references for an account of kind f.StateFormal and key f.RecNo.
QString fAccLinesReferenceValues()
{
    QStringList values;
    for (const auto &k : fAccLineFormalKinds())
        values << QStringLiteral("CASE WHEN f.StateFormal = %1 THEN f.RecNo END").arg(k.first);
    return values.join(QStringLiteral(", "));
}
} // namespace

const QList<QPair<int, QString>> &fAccLineFormalKinds()
{
    static const QList<QPair<int, QString>> kinds = {{1, "RNOther"},
                                                     {2, "RNPersona"},
                                                     {3, "RNCompany"},
                                                     {6, "RNCredibility"},
                                                     {7, "RNAccountBank"},
                                                     {9, "RNCellar"},
                                                     {10, "RNAsset"},
                                                     {11, "RNCash"},
                                                     {12, "RNSaleGroupObject"},
                                                     {13, "RNSaleGroupCustomer"}};
    return kinds;
}

SqlStatement fAccLinesSource(const QString &staging)
{
    return {QStringLiteral("SELECT * FROM ") + staging +
                QStringLiteral(" WHERE Company = ? AND UserID = ? ORDER BY Row, AutoNumber"),
            {Session.CompanyCode, Session.UserCode}};
}

void pAccLineMarkChanged(const QString &staging, int key)
{
    pAccLinesRowSql(QStringLiteral("UPDATE %1 t SET SaveRecord = 1").arg(staging), key);
}

void pAccLineZero(const QString &staging, const QString &column, int key)
{
    pAccLinesRowSql(QStringLiteral("UPDATE %1 t SET %2 = 0").arg(staging, column), key);
}

void pAccLineLookupMoein(const QString &staging, const QString &moein, const QString &total,
                         const QString &group, int key)
{
    pAccLinesRowSql(
        QStringLiteral(
            "UPDATE %1 t SET (NameMoein, RNMoein, NameGroup, NameTotal, EssenceAccount, ListFormal, "
            "IsDetection, RNGroupMoein) = (SELECT m.NameMoein, m.RecNo, g.NameGroup, k.NameTotal, "
            "m.EssenceAccount, m.Formal, m.IsDetection, m.RNGroupMoein FROM %2 m "
            "LEFT JOIN %3 k ON k.Company = m.Company AND k.RecNo = m.RefTotal "
            "LEFT JOIN %4 g ON g.Company = m.Company AND g.RecNo = k.RefGroup "
            "WHERE m.Company = t.Company AND m.Active = 1 AND m.CodeMoein = t.CodeMoein), "
            "SaveRecord = 1")
            .arg(staging, moein, total, group),
        key);
}

std::optional<AccLineFormalState> fAccLineFormalState(const QString &staging, int key)
{
    QSqlQuery row =
        fOpenQuery(QStringLiteral("SELECT t.ListFormal, t.StateFormal, t.NameFormal FROM %1 t").arg(staging) +
                       AccLinesOwnRow,
                   {key, Session.CompanyCode, Session.UserCode});
    if (!row.next()) return std::nullopt;
    return AccLineFormalState{row.value(0).toString(), row.isNull(1) ? QVariant() : row.value(1),
                              row.value(2).toString()};
}

QList<int> fAccLineFormalMatches(const QString &staging, const QString &formals, int key,
                                 const QString &kinds)
{
    QSqlQuery matches = fOpenQuery(
        QStringLiteral("SELECT f.RecNo FROM %2 f JOIN %1 t ON f.CodeFormal = t.CodeFormal "
                       "AND f.Company = t.Company WHERE t.AutoNumber = ? AND t.UserID = ? AND f.Active = 1 "
                       "AND f.StateFormal = ANY (string_to_array(?, ',')::integer[]) "
                       "ORDER BY f.StateFormal, f.RecNo")
            .arg(staging, formals),
        {key, Session.UserCode, kinds});
    QList<int> found;
    while (matches.next())
        found << matches.value(0).toInt();
    return found;
}

void pAccLineSetFormal(const QString &staging, const QString &formals, int key, int chosen)
{
    pAccLinesRowSql(
        QStringLiteral("UPDATE %1 t SET (NameFormal, StateFormal, RNGroupFormal, %2) = (SELECT "
                       "CASE WHEN ? = 2 THEN coalesce(f.NameFormalEN, f.NameFormal) ELSE f.NameFormal "
                       "END, f.StateFormal, f.RNGroupFormal, %3 FROM (SELECT 1) one LEFT JOIN "
                       "%4 f ON f.Company = t.Company AND f.RecNo = ?), SaveRecord = 1")
            .arg(staging, fAccLinesReferenceColumns(), fAccLinesReferenceValues(), formals),
        key, {Session.ReportLanguage, chosen});
}

void pAccLineLookupCostCenter(const QString &staging, const QString &costCenter, int key)
{
    pAccLinesRowSql(
        QStringLiteral("UPDATE %1 t SET (NameCostCenter, RNCostcenter, RNGroupCostFormal) = (SELECT "
                       "c.NameCostCenter, c.RecNo, c.RNGroupFormal FROM %2 c WHERE "
                       "c.Company = t.Company AND c.Active = 1 AND c.CodeCostCenter = t.CodeCostCenter)")
            .arg(staging, costCenter),
        key);
}

void pAccLineArmOfCostCenter(const QString &staging, const QString &armCostCenters, int key)
{
    pExecSQL(QStringLiteral("UPDATE %1 t SET DRNArm = a.RecNo, NameArm = a.NameArm FROM "
                            "%2 x JOIN Tbl_Main_DefineArm a ON a.Company = x.Company "
                            "AND a.RecNo = x.RNArm WHERE x.Company = t.Company AND x.RNCostCenter = "
                            "t.RNCostcenter AND t.AutoNumber = ? AND t.Company = ? AND t.UserID = ?")
                 .arg(staging, armCostCenters),
             {key, Session.CompanyCode, Session.UserCode});
}

void pAccLineLookupProject(const QString &staging, const QString &project, int key)
{
    pAccLinesRowSql(
        QStringLiteral("UPDATE %1 t SET (NameProject, RNProject, RNGroupProjectFormal) = (SELECT "
                       "p.NameProject, p.RecNo, p.RNGroupFormal FROM %2 p WHERE "
                       "p.Company = t.Company AND p.Active = 1 AND p.CodeProject = t.CodeProject)")
            .arg(staging, project),
        key);
}

void pAccLineLookupValuta(const QString &staging, const QString &valuta, int key)
{
    pAccLinesRowSql(
        QStringLiteral("UPDATE %1 t SET (NameValuta, RNValuta) = (SELECT v.NameValuta, v.RecNo FROM "
                       "%2 v WHERE v.Company = t.Company AND v.Active = 1 AND "
                       "v.CodeFormal = t.CodeValuta)")
            .arg(staging, valuta),
        key);
}

void pAccLineCurrencyAmounts(const QString &staging, int key)
{
    pAccLinesRowSql(
        QStringLiteral(
            "UPDATE %1 t SET VDebtor = CASE WHEN t.Debtor > 0 AND t.CurEqualRate > 0 AND "
            "coalesce(t.VDebtor, 0) < 1 THEN round(t.Debtor / t.CurEqualRate, 5) ELSE t.VDebtor END, "
            "VCreditor = CASE WHEN t.Creditor > 0 AND t.CurEqualRate > 0 AND coalesce(t.VCreditor, 0) < 1 "
            "THEN round(t.Creditor / t.CurEqualRate, 5) ELSE t.VCreditor END")
            .arg(staging),
        key);
    pAccLinesRowSql(
        QStringLiteral("UPDATE %1 t SET Debtor = CASE WHEN t.VDebtor > 0 AND coalesce(t.Debtor, 0) < 1 "
                       "THEN round(t.CurEqualRate * t.VDebtor, 0) ELSE t.Debtor END, Creditor = CASE WHEN "
                       "t.VCreditor > 0 AND coalesce(t.Creditor, 0) < 1 THEN round(t.CurEqualRate * "
                       "t.VCreditor, 0) ELSE t.Creditor END")
            .arg(staging),
        key);
}

void pAccLineTidy(const QString &staging, int key)
{
    // What the line's Moein does not take goes; a typed code not found stays for the user to mend.
    const QString has = QStringLiteral("position(%1 IN coalesce(t.ListFormal, '')) > 0");
    QStringList formal;
    for (const char *c : {"CodeFormal", "NameFormal", "StateFormal", "RNGroupFormal"})
        formal << QLatin1String(c);
    for (const auto &k : fAccLineFormalKinds())
        formal << k.second;
    const QString noDetail =
        QStringLiteral("(%1 = '0' OR (t.StateFormal IS NOT NULL AND NOT %2))")
            .arg(QStringLiteral("(SELECT CASE WHEN regexp_replace(coalesce(t.ListFormal, ''), "
                                "'\\{[458]\\}', '', 'g') = '' THEN '0' ELSE '1' END)"),
                 has.arg(QStringLiteral("'{' || t.StateFormal || '}'")));
    QStringList sets;
    for (const QString &c : formal)
        sets << QStringLiteral("%1 = CASE WHEN %2 THEN NULL ELSE t.%1 END").arg(c, noDetail);
    const QString noCost = QStringLiteral("NOT ") + has.arg(QStringLiteral("'{4}'"));
    for (const char *c : {"CodeCostCenter", "NameCostCenter", "RNCostcenter", "RNGroupCostFormal"})
        sets << QStringLiteral("%1 = CASE WHEN %2 THEN NULL ELSE t.%1 END").arg(QLatin1String(c), noCost);
    const QString noProject = QStringLiteral("NOT ") + has.arg(QStringLiteral("'{5}'"));
    for (const char *c : {"CodeProject", "NameProject", "RNProject", "RNGroupProjectFormal"})
        sets << QStringLiteral("%1 = CASE WHEN %2 THEN NULL ELSE t.%1 END").arg(QLatin1String(c), noProject);
    const QString noValuta = QStringLiteral("NOT ") + has.arg(QStringLiteral("'{8}'"));
    for (const char *c : {"CodeValuta", "NameValuta", "RNValuta", "CurEqualRate", "VDebtor", "VCreditor"})
        sets << QStringLiteral("%1 = CASE WHEN %2 THEN NULL ELSE t.%1 END").arg(QLatin1String(c), noValuta);
    for (const char *c : {"DateDetection", "NoDetection"})
        sets << QStringLiteral("%1 = CASE WHEN coalesce(t.IsDetection, 0) <> 1 THEN NULL ELSE t.%1 END")
                    .arg(QLatin1String(c));
    pAccLinesRowSql(QStringLiteral("UPDATE %1 t SET ").arg(staging) + sets.join(QStringLiteral(", ")), key);
}

void pAccLinesDropStaged()
{
    pExecSQL(QStringLiteral("DELETE FROM %1 WHERE Company = ? AND UserID = ?").arg(AccLinesStaging),
             {Session.CompanyCode, Session.UserCode});
}

void pAccLinesFetchVoucher(int recNo)
{
    const QString refs = fAccLinesReferenceColumns();
    QString dRefs = refs;
    dRefs.replace(QStringLiteral("RN"), QStringLiteral("d.RN"));
    pExecSQL(
        QStringLiteral(
            "INSERT INTO %1 (UserID, Company, DRecNo, Row, Des, RNMoein, CodeMoein, NameMoein, ListFormal, "
            "EssenceAccount, IsDetection, RNGroupMoein, NameTotal, NameGroup, %2, RNGroupFormal, "
            "RNGroupCostFormal, RNGroupProjectFormal, CodeFormal, StateFormal, NameFormal, RNCostcenter, "
            "CodeCostCenter, NameCostCenter, RNProject, CodeProject, NameProject, RNValuta, CodeValuta, "
            "NameValuta, DRNArm, NameArm, Debtor, Creditor, CurEqualRate, VDebtor, VCreditor, DateDetection, "
            "NoDetection, SaveRecord) "
            "SELECT ?, d.Company, d.DRecNo, d.Row, d.Des, d.RNMoein, m.CodeMoein, m.NameMoein, m.Formal, "
            "m.EssenceAccount, m.IsDetection, m.RNGroupMoein, k.NameTotal, g.NameGroup, %3, d.RNGroupFormal, "
            "d.RNGroupCostFormal, d.RNGroupProjectFormal, f.CodeFormal, f.StateFormal, CASE WHEN ? = 2 THEN "
            "coalesce(f.NameFormalEN, f.NameFormal) ELSE f.NameFormal END, d.RNCostcenter, c.CodeCostCenter, "
            "c.NameCostCenter, d.RNProject, p.CodeProject, p.NameProject, d.RNValuta, v.CodeFormal, "
            "v.NameValuta, d.DRNArm, a.NameArm, coalesce(d.Debtor, 0), coalesce(d.Creditor, 0), "
            "coalesce(d.CurEqualRate, 0), coalesce(d.VDebtor, 0), coalesce(d.VCreditor, 0), d.DateDetection, "
            "d.NoDetection, 0 "
            "FROM Tbl_Acc_DetailDocumentAccounting d "
            "LEFT JOIN Tbl_Acc_DefineMoein m ON m.Company = d.Company AND m.RecNo = d.RNMoein "
            "LEFT JOIN Tbl_Acc_DefineTotal k ON k.Company = m.Company AND k.RecNo = m.RefTotal "
            "LEFT JOIN Tbl_Acc_DefineGroup g ON g.Company = k.Company AND g.RecNo = k.RefGroup "
            "LEFT JOIN View_Acc_ListFormal f ON f.Company = d.Company AND f.RecNo = coalesce(%3) "
            "LEFT JOIN Tbl_Acc_DefineCostCenter c ON c.Company = d.Company AND c.RecNo = d.RNCostcenter "
            "LEFT JOIN Tbl_Acc_DefineProject p ON p.Company = d.Company AND p.RecNo = d.RNProject "
            "LEFT JOIN Tbl_Acc_DefineValuta v ON v.Company = d.Company AND v.RecNo = d.RNValuta "
            "LEFT JOIN Tbl_Main_DefineArm a ON a.Company = d.Company AND a.RecNo = d.DRNArm "
            "WHERE d.Company = ? AND d.RefRecNo = ? ORDER BY d.Row, d.DRecNo")
            .arg(AccLinesStaging, refs, dRefs),
        {Session.UserCode, Session.ReportLanguage, Session.CompanyCode, recNo});
}

int fAccLinesNextRow(const QString &staging)
{
    return fSqlValue(
               QStringLiteral("SELECT coalesce(max(Row), 0) + 1 FROM %1 WHERE Company = ? AND UserID = ?")
                   .arg(staging),
               {Session.CompanyCode, Session.UserCode})
        .toInt();
}

int fAccLineInsert(const QString &staging, int row, bool branches, int arm)
{
    const bool withArm = branches && arm > 0;
    return fSqlValue(
               QStringLiteral("INSERT INTO %1 (UserID, Company, Row, DRecNo, SaveRecord, DRNArm, NameArm) "
                              "VALUES (?, ?, ?, 0, 1, ?, (SELECT a.NameArm FROM Tbl_Main_DefineArm a WHERE "
                              "a.Company = ? AND a.RecNo = ?)) RETURNING AutoNumber")
                   .arg(staging),
               {Session.UserCode, Session.CompanyCode, row, withArm ? QVariant(arm) : QVariant(),
                Session.CompanyCode, withArm ? arm : 0})
        .toInt();
}

void pAccLinesShiftRows(const QString &staging, int row, int delta)
{
    pExecSQL(
        QStringLiteral("UPDATE %1 SET Row = Row + ?, SaveRecord = 1 WHERE Company = ? AND UserID = ? AND "
                       "Row > ?")
            .arg(staging),
        {delta, Session.CompanyCode, Session.UserCode, row});
}

void pAccLineDelete(const QString &staging, int key)
{
    pAccLinesRowSql(QStringLiteral("DELETE FROM %1 t").arg(staging), key);
}

void pAccLineSetRow(const QString &staging, int key, const QVariant &row)
{
    pAccLinesRowSql(QStringLiteral("UPDATE %1 t SET Row = ?, SaveRecord = 1").arg(staging), key, {row});
}

void pAccLineCopyAbove(const QString &staging, const QString &columns, int key)
{
    QString source = columns;
    source.replace(QRegularExpression(QStringLiteral("(\\w+)")), QStringLiteral("s.\\1"));
    pAccLinesRowSql(
        QStringLiteral("UPDATE %1 t SET (%2) = (SELECT %3 FROM %1 s WHERE s.Company = t.Company AND "
                       "s.UserID = t.UserID AND (s.Row, s.AutoNumber) < (t.Row, t.AutoNumber) ORDER BY "
                       "s.Row DESC, s.AutoNumber DESC LIMIT 1), SaveRecord = 1")
            .arg(staging, columns + QStringLiteral(", AutoNumber"),
                 source + QStringLiteral(", t.AutoNumber")),
        key);
}

void pAccLineSwapSide(const QString &staging, const QString &from, const QString &to, int key)
{
    pAccLinesRowSql(
        QStringLiteral("UPDATE %1 t SET %3 = t.%2, %2 = 0, SaveRecord = 1").arg(staging, from, to), key);
}

void pAccLinesSwapSides(const QString &staging, const QList<int> &keys)
{
    // A debit moves to credit, else a credit to debit; the currency amounts likewise.
    pExecSQL(
        QStringLiteral("UPDATE %1 SET Debtor = CASE WHEN coalesce(Debtor, 0) <> 0 THEN 0 ELSE Creditor END, "
                       "Creditor = CASE WHEN coalesce(Debtor, 0) <> 0 THEN Debtor ELSE 0 END, "
                       "VDebtor = CASE WHEN coalesce(VDebtor, 0) <> 0 THEN 0 ELSE VCreditor END, "
                       "VCreditor = CASE WHEN coalesce(VDebtor, 0) <> 0 THEN VDebtor ELSE 0 END, "
                       "SaveRecord = 1 WHERE Company = ? AND UserID = ? AND AutoNumber = ANY (?::integer[])")
            .arg(staging),
        {Session.CompanyCode, Session.UserCode, fSqlIntArray(keys)});
}

void pAccLineWrite(const QString &staging, const QStringList &columns, int key, const QVariantList &values)
{
    QStringList marks;
    for (qsizetype i = 0; i < columns.size(); ++i)
        marks << QStringLiteral("?");
    pAccLinesRowSql(QStringLiteral("UPDATE %1 t SET (%2) = (%3), SaveRecord = 1")
                        .arg(staging, columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                    key, values);
}

QVariantList fAccLinesTotals(const QString &staging, int decimals)
{
    QSqlQuery q = fOpenQuery(
        QStringLiteral("SELECT coalesce(sum(round(Debtor, ?)), 0), coalesce(sum(round(Creditor, ?)), 0), "
                       "coalesce(sum(VDebtor), 0), coalesce(sum(VCreditor), 0) FROM %1 WHERE Company = ? AND "
                       "UserID = ?")
            .arg(staging),
        {decimals, decimals, Session.CompanyCode, Session.UserCode});
    if (!q.next()) return {};
    return {q.value(0), q.value(1), q.value(2), q.value(3)};
}

SqlStatement fAccLineArmPickerTerm()
{
    return {QStringLiteral(" And RecNo IN (SELECT u.RNArm FROM Tbl_Main_ArmUsers u WHERE u.Company = ? AND "
                           "u.UserID = ? AND u.AccessView = 1)"),
            {Session.CompanyCode, Session.UserCode}};
}

QString fAccLineActiveCondition()
{
    return QStringLiteral(" And Active = 1");
}

SqlStatement fAccLineFormalsCondition(const QString &states)
{
    return {QStringLiteral(" And Active = 1 And StateFormal = ANY (string_to_array(?, ',')::integer[])"),
            {states}};
}

QString fAccLineDescriptionsCondition()
{
    return QStringLiteral(" And SystemCode = 2");
}

SqlStatement fAccLineFormalsAmongCondition(const QList<int> &keys)
{
    QStringList ids;
    for (int key : keys)
        ids << QString::number(key);
    return {QStringLiteral(" And RecNo = ANY (string_to_array(?, ',')::integer[])"), {ids.join(u',')}};
}
