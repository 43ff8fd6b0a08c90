#include "register/Unit_Ass_RegisterData.h"

#include "data/Session.h"
#include "data/Unit_Sql.h"

#include <QSqlQuery>

SqlStatement fAssEdictList()
{
    return {QStringLiteral("SELECT * FROM Tbl_Ass_DefineEdict WHERE Company = ? ORDER BY CodeEdict"),
            {Session.CompanyCode}};
}

bool fAssEdictInUse(int edict)
{
    return !fSqlIsEmpty(
        QStringLiteral("SELECT 1 FROM Tbl_Ass_DefineDepreciation WHERE Company = ? AND RNEdict = ? LIMIT 1"),
        {Session.CompanyCode, edict});
}

bool fAssEdictCodeTaken(int self, const QString &code)
{
    return !fSqlIsEmpty(QStringLiteral("SELECT 1 FROM Tbl_Ass_DefineEdict WHERE Company = ? AND RecNo <> ? "
                                       "AND CodeEdict::numeric = ?::numeric"),
                        {Session.CompanyCode, self, code});
}

bool fAssEdictNameTaken(int self, const QString &name)
{
    return !fSqlIsEmpty(QStringLiteral("SELECT 1 FROM Tbl_Ass_DefineEdict WHERE Company = ? AND RecNo <> ? "
                                       "AND replace(NameEdict, ' ', '') = replace(?, ' ', '')"),
                        {Session.CompanyCode, self, name});
}

void pAssDefaultEdicts()
{
    pExecSQL(QStringLiteral("SELECT dbo.SP_Ass_DefaultEdict()"));
}

SqlStatement fAssDepreciationRuleList()
{
    return {
        QStringLiteral(
            "SELECT T1.*, T2.CodeEdict, T2.NameEdict, "
            "CASE T1.StyleDep WHEN 1 THEN 'مستقیم' WHEN 2 THEN 'نزولی' ELSE 'بدون روش' END AS Style, "
            "CASE T1.StyleDep WHEN 1 THEN T1.Value || ' سال' WHEN 2 THEN T1.Value || ' %' ELSE '' END AS "
            "ViewValue "
            "FROM Tbl_Ass_DefineDepreciation T1 LEFT JOIN Tbl_Ass_DefineEdict T2 ON T2.Company = T1.Company "
            "AND T2.RecNo = T1.RNEdict WHERE T1.Company = ? ORDER BY T1.CodeDep"),
        {Session.CompanyCode}};
}

AssEdict fAssEdictOfCode(const QString &code)
{
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT RecNo, CodeEdict, NameEdict FROM Tbl_Ass_DefineEdict "
                                            "WHERE Company = ? AND CodeEdict = ?"),
                             {Session.CompanyCode, code});
    if (!q.next()) return {};
    return {q.value(0).toInt(), q.value(1).toString(), q.value(2).toString()};
}

bool fAssRuleInUse(int rule)
{
    return !fSqlIsEmpty(
        QStringLiteral("SELECT 1 FROM Tbl_Ass_SpeciesAsset WHERE Company = ? AND RNDep = ? LIMIT 1"),
        {Session.CompanyCode, rule});
}

bool fAssRuleCodeTaken(int self, const QString &code)
{
    return !fSqlIsEmpty(QStringLiteral("SELECT 1 FROM Tbl_Ass_DefineDepreciation WHERE Company = ? AND "
                                       "RecNo <> ? AND CodeDep::numeric = ?::numeric"),
                        {Session.CompanyCode, self, code});
}

AssRule fAssRule(int rule)
{
    QSqlQuery q =
        fOpenQuery(QStringLiteral("SELECT CodeDep, NameDep, StyleDep, Value FROM Tbl_Ass_DefineDepreciation "
                                  "WHERE Company = ? AND RecNo = ?"),
                   {Session.CompanyCode, rule});
    if (!q.next()) return {};
    return {q.value(0).toString(), q.value(1).toString(), q.value(2).toInt(), q.value(3).toInt()};
}

SqlStatement fAssCustodianList(int link)
{
    return {QStringLiteral(
                "SELECT r.*, f.CodeFormal, f.NameFormal, coalesce(r.EndDate, '') AS ShownEndDate "
                "FROM Tbl_Ass_ResponsibleAsset r JOIN View_Acc_ListFormal f ON f.Company = r.Company "
                "AND f.RecNo = r.RNFormal WHERE r.Company = ? AND r.RNPlaceCost = ? ORDER BY r.StartDate"),
            {Session.CompanyCode, link}};
}

bool fAssCustodianOpenElsewhere(int link, int person, int self)
{
    return !fSqlIsEmpty(
        QStringLiteral("SELECT 1 FROM Tbl_Ass_ResponsibleAsset WHERE Company = ? AND RNPlaceCost = ? "
                       "AND RNFormal = ? AND RecNo <> ? AND EndDate IS NULL"),
        {Session.CompanyCode, link, person, self});
}

bool fAssCustodianUsed(int link, int person)
{
    return !fSqlIsEmpty(
        QStringLiteral("SELECT 1 FROM Tbl_Ass_PlaceCostCenter l JOIN Tbl_Ass_AssetModify m ON m.Company = "
                       "l.Company AND m.RNPlace = l.RNPlcAss AND m.RNCostCenter = l.RNCostCenter "
                       "WHERE l.Company = ? AND l.RecNo = ? AND m.RNResponsible = ?"),
        {Session.CompanyCode, link, person});
}

QPair<QString, QString> fAssCustodianOverlap(int link, int person, int self, const QString &start,
                                             const QString &end, const QString &emptyDate)
{
    QSqlQuery q = fOpenQuery(
        QStringLiteral(
            "SELECT StartDate, coalesce(EndDate, ?) FROM Tbl_Ass_ResponsibleAsset WHERE Company = ? AND "
            "RNPlaceCost = ? AND RNFormal = ? AND RecNo <> ? AND StartDate <= ? AND ? <= "
            "coalesce(EndDate, '9999/99/99') LIMIT 1"),
        {emptyDate, Session.CompanyCode, link, person, self, end, start});
    if (!q.next()) return {};
    return {q.value(0).toString(), q.value(1).toString()};
}

void pAssEnsureDefaultSpecies()
{
    if (fSqlIsEmpty(QStringLiteral("SELECT 1 FROM Tbl_Ass_SpeciesAsset WHERE Company = ? LIMIT 1"),
                    {Session.CompanyCode}))
        pExecSQL(QStringLiteral("SELECT dbo.SP_Ass_DefaultSpecies()"));
}

bool fAssGroupUsedByAsset(int group)
{
    return !fSqlIsEmpty(
        QStringLiteral("SELECT 1 FROM Tbl_Ass_AssetModify WHERE Company = ? AND RNGroup = ? LIMIT 1"),
        {Session.CompanyCode, group});
}

AssMoein fAssActiveMoein(const QString &code)
{
    QSqlQuery q =
        fOpenQuery(QStringLiteral("SELECT RecNo, NameMoein, coalesce(Formal, '') FROM Tbl_Acc_DefineMoein "
                                  "WHERE Company = ? AND CodeMoein = ? AND Active = 1"),
                   {Session.CompanyCode, code});
    if (!q.next()) return {};
    return {q.value(0), q.value(1).toString(), q.value(2).toString()};
}

QList<QPair<int, QString>> fAssSpeciesMoeins(int species)
{
    QList<QPair<int, QString>> slots;
    QSqlQuery q = fOpenQuery(
        QStringLiteral("SELECT m.Slot, a.CodeMoein FROM Tbl_Ass_SpeciesMoein m "
                       "JOIN Tbl_Acc_DefineMoein a ON a.Company = m.Company AND a.RecNo = m.RNMoein "
                       "WHERE m.Company = ? AND m.RecNo = ?"),
        {Session.CompanyCode, species});
    while (q.next())
        slots.append({q.value(0).toInt(), q.value(1).toString()});
    return slots;
}

int fAssSaveSpecies(int recNo, int parent, const QString &name, int rule, const QList<int> &accounts,
                    const QVariant &version)
{
    QStringList slots;
    for (int account : accounts)
        slots << (account ? QString::number(account) : QStringLiteral("NULL"));
    QSqlQuery q =
        fOpenQuery(QStringLiteral("SELECT dbo.SP_Ass_SaveSpecies(?, ?, ?, ?, ?::integer[], ?)"),
                   {recNo, parent, name, rule ? QVariant(rule) : QVariant(QMetaType::fromType<int>()),
                    QString(u'{' + slots.join(u',') + u'}'), version});
    if (!q.next()) throw SqlError(fLastSqlError());
    return q.value(0).toInt();
}

void pAssDeleteSpecies(int species)
{
    pExecSQL(QStringLiteral("SELECT dbo.SP_Ass_DeleteSpecies(?)"), {species});
}

bool fAssGroupTakesAssets(int group)
{
    return !fSqlIsEmpty(
        QStringLiteral("SELECT 1 FROM Tbl_Ass_SpeciesAsset s WHERE s.Company = ? AND s.RecNo = ? "
                       "AND s.RNDep IS NOT NULL AND NOT EXISTS (SELECT 1 FROM "
                       "Tbl_Ass_SpeciesAsset c WHERE c.Company = s.Company AND c.Child = s.RecNo)"),
        {Session.CompanyCode, group});
}

AssPlaceCostCenter fAssPlaceFirstCostCenter(int place)
{
    QSqlQuery q = fOpenQuery(
        QStringLiteral("SELECT l.RNCostCenter, c.NameCostCenter, l.RNGroupCostFormal FROM "
                       "Tbl_Ass_PlaceCostCenter l JOIN Tbl_Acc_DefineCostCenter c ON c.Company = "
                       "l.Company AND c.RecNo = l.RNCostCenter WHERE l.Company = ? AND l.RNPlcAss = ? "
                       "ORDER BY l.RecNo LIMIT 1"),
        {Session.CompanyCode, place});
    if (!q.next()) return {};
    return {q.value(0), q.value(2), q.value(1).toString()};
}
