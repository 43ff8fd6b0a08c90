#include "costing/Unit_Clr_StandardRateData.h"

#include "data/Session.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {
// The item's units and receipt method for a rate list over items o (r.RNObject), and their joins.
const char RateItemColumns[] =
    "s.NameScruple, f.NameScruple AS NameFormal, coalesce(o.Each, 0) AS Each, coalesce(o.Equal, 0) AS Equal, "
    "CASE o.StylePrice WHEN 1 THEN 'ميانگين موزون متحرک' WHEN 2 THEN 'FIFO' WHEN 3 THEN 'شناسايي ويژه' END "
    "AS NameReceipt, ";
const char RateItemJoins[] =
    "LEFT JOIN Tbl_Clr_DefineScruple s ON s.Company = o.Company AND s.RecNo = o.RNScruple "
    "LEFT JOIN Tbl_Clr_DefineScruple f ON f.Company = o.Company AND f.RecNo = o.RNSecScruple ";
} // namespace

QList<QVariantMap> ClrRates::fImport(const QString &sql, QVariantList values, const QList<QVariantMap> &rows)
{
    QJsonArray json;
    for (const QVariantMap &row : rows)
        json.append(QJsonObject::fromVariantMap(row));
    values << QString::fromUtf8(QJsonDocument(json).toJson(QJsonDocument::Compact));
    QSqlQuery q = fOpenQuery(sql, values);
    QList<QVariantMap> refused;
    const QStringList names{QStringLiteral("RNDocument"), QStringLiteral("NoDetection"),
                            QStringLiteral("DateDetection"), QStringLiteral("DesError")};
    while (q.next()) {
        QVariantMap row;
        for (const QString &name : names)
            if (q.record().indexOf(name) >= 0) row.insert(name, q.value(name));
        refused << row;
    }
    return refused;
}

QList<ClrRatePeriod> fClrRatePeriods()
{
    QSqlQuery periods =
        fOpenQuery(QStringLiteral("SELECT RecNo, Name, StartDate, EndDate FROM Tbl_Clr_StandardPeriod "
                                  "WHERE Company = ? AND FiscalYear = ? ORDER BY StartDate, RecNo"),
                   {Session.CompanyCode, Session.FiscalYearStart});
    QList<ClrRatePeriod> list;
    while (periods.next())
        list.append({periods.value(0), periods.value(1).toString(), periods.value(2), periods.value(3)});
    return list;
}

IdNames fClrUsedCostTypes()
{
    return fIdNames(
        QStringLiteral("SELECT t.RecNo, t.TypeName FROM Tbl_Acc_DefineTypeMoein t WHERE t.Company = ? AND "
                       "EXISTS (SELECT 1 FROM Tbl_Acc_DefineMoein m WHERE m.Company = t.Company AND "
                       "m.RNMoeinType = t.RecNo) ORDER BY t.TypeName"),
        {Session.CompanyCode});
}

SqlStatement fClrStandardRateRows(int kind, int period)
{
    const QString rate = kind == 2 ? QStringLiteral("Actual") : QStringLiteral("Standard");
    return {
        QStringLiteral(
            "SELECT r.RecNo AS DRecNo, o.RecNo AS RNObject, o.CodeObject, o.NameObject, %2"
            "r.Pri%1Rate::text AS Value, r.For%1Rate::text AS ValueTotal, "
            "r.Pri%1Rate::text AS OldValue, r.For%1Rate::text AS OldValueTotal, "
            "r.PriStandardRate AS PriValue, r.ForStandardRate AS ForValue, "
            "Clr.Fun_StandardRateRowLocked(r.RecNo, %4) AS Locked, "
            // Each row with the version its save sends back.
            "Main.Fun_RecordVersion('clr.standardrate', r.Company, ARRAY[r.RecNo::text]) AS RecordVersion "
            "FROM Tbl_Clr_StandardRate r JOIN Tbl_Clr_DefineObject o ON o.Company = r.Company AND o.RecNo = "
            "r.RNObject %3"
            "WHERE r.Company = ? AND r.RNPeriod = ? ORDER BY o.CodeObject")
            .arg(rate, QString::fromUtf8(RateItemColumns), QString::fromUtf8(RateItemJoins),
                 QString::number(kind)),
        {Session.CompanyCode, period}};
}

SqlStatement fClrStandardRateWorkbook(const QVariantList &periods)
{
    QString columns;
    QStringList sums;
    QVariantList values;
    for (int n = 1; n <= periods.size(); ++n)
        for (const auto &[field, column] : {std::pair{"PriStandard", "PriStandardRate"},
                                            {"ForStandard", "ForStandardRate"},
                                            {"PriActual", "PriActualRate"},
                                            {"ForActual", "ForActualRate"}}) {
            const QString alias = QLatin1String(field) + QString::number(n);
            columns += QStringLiteral(", x.") + alias;
            sums << QStringLiteral("sum(r.%1) FILTER (WHERE r.RNPeriod = ?) AS %2")
                        .arg(QLatin1String(column), alias);
            values << periods.at(n - 1);
        }
    // The rates' sums need at least one column; a year without periods has no rate to sum.
    return {QStringLiteral(
                "SELECT o.RecNo AS RNObject, o.CodeObject, o.NameObject, %1 %2 FROM (SELECT r.RNObject%3 "
                "FROM Tbl_Clr_StandardRate r JOIN Tbl_Clr_StandardPeriod p ON p.Company = r.Company AND "
                "p.RecNo = r.RNPeriod WHERE r.Company = ? AND p.FiscalYear = ? GROUP BY r.RNObject) x "
                "JOIN Tbl_Clr_DefineObject o ON o.Company = ? AND o.RecNo = x.RNObject %4"
                "ORDER BY o.CodeObject")
                .arg(QString::fromUtf8(RateItemColumns).chopped(2), columns,
                     sums.isEmpty() ? QString() : u", " + sums.join(QStringLiteral(", ")),
                     QString::fromUtf8(RateItemJoins)),
            values + QVariantList{Session.CompanyCode, Session.FiscalYearStart, Session.CompanyCode}};
}

SqlStatement fClrStandardRateDetailRows(int rate)
{
    return {QStringLiteral("SELECT t.TypeName, d.StandardAmount, d.PriValue, d.PriStandardRate, d.ForValue, "
                           "d.ForStandardRate, d.AcualAmount, d.PriActualRate, d.ForActualRate "
                           "FROM Tbl_Clr_StandardRate_Detail d LEFT JOIN Tbl_Acc_DefineTypeMoein t "
                           "ON t.Company = d.Company AND t.RecNo = d.RNTypeMoein "
                           "WHERE d.Company = ? AND d.RefRecNo = ? ORDER BY t.TypeName, d.Id"),
            {Session.CompanyCode, rate}};
}

void pClrConfirmStandardRates(int period)
{
    pExecSQL(QStringLiteral("SELECT Clr.SP_ConfStandardRate(?)"), {period});
}

void pClrSaveStandardRate(const QVariant &key, int kind, const QString &value, const QString &total,
                          const QVariant &version)
{
    pExecSQL(QStringLiteral("SELECT Clr.SP_SaveStandardRate(?, ?, ?, ?, NULL, ?::bigint)"),
             {key, kind, value, total, version});
}

void pClrRemoveStandardRateItem(int period, const QVariant &object)
{
    pExecSQL(QStringLiteral("SELECT Clr.SP_RemoveStandardRateItem(?, ?)"), {period, object});
}

QList<QVariantMap> fClrImportStandardRates(int period, const QList<QVariantMap> &rows)
{
    return ClrRates::fImport(
        QStringLiteral("SELECT RNDocument, DesError FROM Clr.SP_ImportStandardRate(?, ?, ?::jsonb)"),
        {period, Session.FiscalYearStart}, rows);
}

SqlStatement fClrCostRateRows(int family, int period, int kind, const QList<int> &marked)
{
    const QString marks = fSqlIntArray(marked);
    if (family == 1)
        return {
            QStringLiteral("SELECT r.Id AS DRecNo, (r.Id = ANY (?::integer[]))::integer AS Mark, "
                           "k.NameKind AS NameCostCenter, o.RecNo AS RNObject, o.CodeObject, o.NameObject, %1"
                           "r.PriActualRate::text AS Value, r.ForActualRate::text AS ValueTotal, "
                           "r.PriActualRate::text AS OldValue, r.ForActualRate::text AS OldValueTotal "
                           "FROM Tbl_Clr_ActualRate r JOIN Tbl_Clr_DefineObject o ON o.Company = r.Company "
                           "AND o.RecNo = r.RNObject %2"
                           "LEFT JOIN Tbl_Clr_DefineCellarKind k ON k.Company = o.Company "
                           "AND k.CodeKind = Clr.Fun_ItemKindCode(o.Company, o.CodeObject) "
                           "WHERE r.Company = ? AND r.RNPeriod = ? AND (? = 0 OR k.RecNo = ?) "
                           "ORDER BY o.CodeObject")
                .arg(QString::fromUtf8(RateItemColumns), QString::fromUtf8(RateItemJoins)),
            {marks, Session.CompanyCode, period, kind, kind}};
    return {QStringLiteral(
                "SELECT r.RecNo AS DRecNo, (r.RecNo = ANY (?::integer[]))::integer AS Mark, "
                "c.NameCostCenter, o.RecNo AS RNObject, o.CodeObject, o.NameObject, r.MethodsCode, %1"
                "r.PriRealRate::text AS Value, r.ForRealRate::text AS ValueTotal, "
                "r.PriRealRate::text AS OldValue, r.ForRealRate::text AS OldValueTotal "
                "FROM Tbl_Clr_RealRate r JOIN Tbl_Clr_DefineObject o ON o.Company = r.Company "
                "AND o.RecNo = r.RNObject %2"
                "LEFT JOIN Tbl_Acc_DefineCostCenter c ON c.Company = r.Company AND c.RecNo = r.RNStation "
                "WHERE r.Company = ? AND r.RNPeriod = ? ORDER BY o.CodeObject, r.MethodsCode, "
                "c.NameCostCenter")
                .arg(QString::fromUtf8(RateItemColumns), QString::fromUtf8(RateItemJoins)),
            {marks, Session.CompanyCode, period}};
}

SqlStatement fClrKindCellarRows(int kind)
{
    return {QStringLiteral("SELECT 0 AS Election, c.RecNo AS RNCellar, c.CodeCellar, c.NameCellar "
                           "FROM Tbl_Clr_CellarKind l JOIN Tbl_Clr_DefineCellar c "
                           "ON c.Company = l.Company AND c.RecNo = l.RefCellar "
                           "WHERE l.Company = ? AND l.RefKind = ? ORDER BY c.CodeCellar"),
            {Session.CompanyCode, kind}};
}

void pClrConfirmCostRates(int family, int period)
{
    pExecSQL(family == 1 ? QStringLiteral("SELECT Clr.SP_ConfActualRate(?)")
                         : QStringLiteral("SELECT Clr.SP_ConfRealRate(?)"),
             {period});
}

void pClrSaveCostRate(int family, const QVariant &key, const QString &value, const QString &total)
{
    pExecSQL(QStringLiteral("SELECT Clr.SP_SaveCostRate(?, ?, ?, ?)"), {family, key, value, total});
}

void pClrRemoveCostRateItem(int family, int period, const QVariant &object)
{
    pExecSQL(QStringLiteral("SELECT Clr.SP_RemoveCostRateItem(?, ?, ?)"), {family, period, object});
}

QList<QVariantMap> fClrImportCostRates(int family, int period, const QList<QVariantMap> &rows)
{
    return ClrRates::fImport(
        QStringLiteral("SELECT RNDocument, DesError FROM Clr.SP_ImportCostRate(?, ?, ?, ?::jsonb)"),
        {family, period, Session.FiscalYearStart}, rows);
}

void pClrRealRateFromCosts(int period, const QList<int> &marked)
{
    pExecSQL(QStringLiteral("SELECT Clr.SP_RealRateFromCosts(?, ?::integer[])"),
             {period, fSqlIntArray(marked)});
}

QString fClrActualPriceFromCosts(int mode, int period, int kind, const QList<int> &cellars,
                                 const QList<int> &marked)
{
    return fSqlValue(QStringLiteral("SELECT dbo.SP_Clr_ImportActualPriceFromCosts(?, ?, ?, ?::integer[], "
                                    "?::integer[])::text"),
                     {mode, period, kind, fSqlIntArray(cellars), fSqlIntArray(marked)});
}

QString fClrRateKindsCondition()
{
    return QStringLiteral(" AND RecNo > 0");
}
