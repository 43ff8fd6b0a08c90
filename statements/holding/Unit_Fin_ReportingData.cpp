#include "holding/Unit_Fin_ReportingData.h"

#include "data/Unit_Sql.h"
#include "holding/Unit_Fin_HoldingCommon.h"
#include "holding/Unit_Fin_Ratios.h"

#include <QHash>
#include <QSqlQuery>
#include <optional>

namespace {
QString fIntArray(const QList<int> &keys)
{
    QStringList texts;
    for (int key : keys)
        texts << QString::number(key);
    return u'{' + texts.join(u',') + u'}';
}
} // namespace

IdNames fFinTemplateRoots()
{
    return fIdNames(QStringLiteral("SELECT RecNo, Title FROM Fin.Tbl_ReportTemplate WHERE coalesce(RefParent,"
                                   " 0) = 0 AND isNote = 0 ORDER BY ListOrder, RecNo"));
}

IdNames fFinRatioGroups()
{
    return fIdNames(QStringLiteral("SELECT RecNo, Title FROM Fin.Tbl_RatioGroups ORDER BY RecNo"));
}

IdNames fFinSubsidiaries()
{
    return fIdNames(
        QStringLiteral("SELECT RecNo, CompanyName FROM Fin.Tbl_MainCompanies ORDER BY CompanyName"));
}

IdNames fFinCompanyGroups()
{
    return fIdNames(QStringLiteral("SELECT RecNo, GroupName FROM Fin.Tbl_CompanyGroups ORDER BY GroupName"));
}

IdNames fFinMainCompaniesAsHolding()
{
    return fIdNames(QStringLiteral("SELECT %1 + RecNo, CompanyName FROM Fin.Tbl_ShareHolderCompanies"
                                   " WHERE isParentCompany = 1 ORDER BY CompanyName")
                        .arg(FinMainCompanyOffset));
}

QString fFinTemplateListOrder(int node)
{
    QSqlQuery q =
        fOpenQuery(QStringLiteral("SELECT ListOrder FROM Fin.Tbl_ReportTemplate WHERE RecNo = ?"), {node});
    return q.next() ? q.value(0).toString() : QString();
}

SqlStatement fFinStatementRows(const FinReportingChoice &c)
{
    pExecSQL(QStringLiteral(
        "CREATE TEMP TABLE IF NOT EXISTS Tmp_Fin_Reporting (RootNode integer, MaxLevel integer,"
        " Year integer, PeriodType integer, Companies integer[], Groups integer[], ByGroup"
        " boolean, WithParent boolean, BaseType integer)"));
    pExecSQL(QStringLiteral("DELETE FROM pg_temp.Tmp_Fin_Reporting"));
    pExecSQL(
        QStringLiteral("INSERT INTO pg_temp.Tmp_Fin_Reporting VALUES (?, ?, ?, ?, ?::integer[], ?::integer[],"
                       " ?, ?, ?)"),
        {c.root, c.maxLevel, c.year, int(c.period), fIntArray(c.companies), fIntArray(c.groups), c.byGroup,
         c.withParent, int(c.base)});
    return {QStringLiteral("SELECT CompanyName, GroupName, LineCode, LineTitle, Lvl, Value, PrevValue FROM"
                           " Fin.Fun_PivotStatements(NULL, NULL) ORDER BY CompanyName, GroupName, LineCode"),
            {}};
}

SqlStatement fFinRatioRows(const FinReportingChoice &c)
{
    QHash<QString, QHash<QString, QPair<std::optional<Exact>, std::optional<Exact>>>> lines;
    QSqlQuery q = fOpenQuery(
        QStringLiteral("SELECT CompanyName, GroupName, Title, Value::text, PrevValue::text FROM"
                       " Fin.Fun_RatioOperands(?, ?, ?::integer[], ?::integer[], ?, ?, ?)"),
        {c.year, int(c.period), fIntArray(c.companies), fIntArray(c.groups), c.byGroup, false, int(c.base)});
    const auto amount = [](const QVariant &v) -> std::optional<Exact> {
        if (v.isNull()) return std::nullopt;
        const std::optional<Decimal> d = Decimal::fromText(v.toString());
        return d ? std::optional<Exact>(Exact(*d)) : std::nullopt;
    };
    while (q.next()) {
        const QString company = q.value(0).toString() + u'\x1f' + q.value(1).toString();
        lines[company][q.value(2).toString()] = {amount(q.value(3)), amount(q.value(4))};
    }
    const bool all = c.ratioGroups.contains(0);
    QSqlQuery ratios = fOpenQuery(
        QStringLiteral("SELECT g.Title, r.Title, r.Formula, coalesce(r.FormulaPrevYear, ''), r.FromYear FROM"
                       " Fin.Tbl_Ratios r JOIN Fin.Tbl_RatioGroups g ON g.RecNo = r.RefRatioGroup WHERE (? OR"
                       " r.RefRatioGroup = ANY (?::integer[])) AND coalesce(r.FromYear, 0) <= ? ORDER BY "
                       "g.Title,"
                       " r.Title"),
        {all, fIntArray(c.ratioGroups), c.year});
    QList<QVariantList> rows;
    while (ratios.next()) {
        const std::optional<FinRatioFormula> current = fFinParseRatio(ratios.value(2).toString(), nullptr);
        const std::optional<FinRatioFormula> previous =
            ratios.value(3).toString().trimmed().isEmpty()
                ? std::nullopt
                : fFinParseRatio(ratios.value(3).toString(), nullptr);
        for (auto it = lines.cbegin(); it != lines.cend(); ++it) {
            const auto value = [&it](const std::optional<FinRatioFormula> &f) -> QVariant {
                if (!f) return QVariant();
                const std::optional<Exact> v = fFinEvaluateRatio(*f, it.value());
                return v ? QVariant(v->toText(8)) : QVariant();
            };
            rows << QVariantList{it.key().section(u'\x1f', 0, 0),
                                 it.key().section(u'\x1f', 1),
                                 ratios.value(0),
                                 ratios.value(1),
                                 value(current),
                                 value(previous)};
        }
    }
    pExecSQL(
        QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS Tmp_Fin_RatioResult (CompanyName varchar, GroupName"
                       " varchar, RatioGroup varchar, Ratio varchar, Value numeric, PrevValue numeric)"));
    pExecSQL(QStringLiteral("DELETE FROM pg_temp.Tmp_Fin_RatioResult"));
    if (!rows.isEmpty())
        pInsertRows(QStringLiteral("pg_temp.Tmp_Fin_RatioResult"),
                    {QStringLiteral("CompanyName"), QStringLiteral("GroupName"), QStringLiteral("RatioGroup"),
                     QStringLiteral("Ratio"), QStringLiteral("Value"), QStringLiteral("PrevValue")},
                    rows);
    return {QStringLiteral("SELECT CompanyName, GroupName, RatioGroup, Ratio, Value, PrevValue FROM"
                           " pg_temp.Tmp_Fin_RatioResult ORDER BY CompanyName, GroupName, RatioGroup, Ratio"),
            {}};
}
