#include "reports/Unit_Ass_ReportsData.h"

#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_DataSetHelpers.h"
#include "data/Unit_Sql.h"

#include <QSqlQuery>
#include <QStringList>

namespace {
// Keys as an integer array literal, 0 as NULL (a row without key). The keys are integers held in C++.
QString fIntArray(const QList<int> &keys)
{
    QStringList texts;
    for (int k : keys)
        texts << (k ? QString::number(k) : QStringLiteral("NULL"));
    return QStringLiteral("ARRAY[%1]::integer[]").arg(texts.join(u','));
}

// The status boxes as a boolean array literal; none as NULL.
QString fBoolArray(const QList<bool> &status)
{
    if (status.isEmpty()) return QStringLiteral("NULL::boolean[]");
    QStringList flags;
    for (bool f : status)
        flags << (f ? QStringLiteral("true") : QStringLiteral("false"));
    return QStringLiteral("ARRAY[%1]::boolean[]").arg(flags.join(u','));
}

void pOpen(DataSet &list, const QString &sql, const QVariantList &values)
{
    list.close();
    list.setSql(sql, values);
    list.open();
}

// The name of a detail account (any kind: their keys come from one series) of the row's column.
QString fFormalName(const QString &column)
{
    return QStringLiteral("(SELECT f.NameFormal FROM View_Acc_ListFormal f WHERE f.Company = m.Company AND "
                          "f.RecNo = %1)")
        .arg(column);
}

// The asset's state rows that a change of the kind made, and its first state row.
QString fChangeRows(const QString &columns, int kind)
{
    return QStringLiteral(
               "SELECT %1 FROM Tbl_Ass_AssetModify m "
               "LEFT JOIN Tbl_Ass_DetailModify dm ON dm.Company = m.Company AND dm.NRNAsset = m.RecNo "
               "LEFT JOIN Tbl_Ass_HeadModify h ON h.Company = dm.Company AND h.RecNo = dm.RefRecNo "
               "WHERE m.Company = ? AND m.RefRecNo = ? AND (m.Ranking = 1 OR h.DocumentNo IS NOT NULL "
               "AND h.IndexDocument = %2) ORDER BY m.Ranking")
        .arg(columns)
        .arg(kind);
}

QVariantList fPairs(const QList<QPair<int, int>> &chosen)
{
    QList<int> kinds, keys;
    for (const auto &[kind, key] : chosen) {
        kinds << kind;
        keys << key;
    }
    return {fSqlIntArray(kinds), fSqlIntArray(keys)};
}

QVariantList fReportMonthValues(const AssReportMonthChoice &c)
{
    return {Session.CompanyCode,
            Session.FiscalYearStart,
            Session.FiscalYearEnd,
            c.startMonth,
            c.endMonth,
            c.show,
            c.filter,
            c.revaluation ? 1 : 0};
}

const QString ReportMonthSql =
    QStringLiteral("SELECT * FROM dbo.Fun_Ass_ReportMonth(?, ?, ?, ?, ?, ?, ?, ?)");

// The amounts a group's row sums.
const char *const Summed[] = {"StartMonth", "Month1",   "Month2",   "Month3", "Month4",    "Month5",
                              "Month6",     "Month7",   "Month8",   "Month9", "Month10",   "Month11",
                              "Month12",    "SumMonth", "EndMonth", "Total",  "ModifyType"};
} // namespace

SqlStatement fAssPerusalStatement(const QString &level, const QList<int> &filters, const QString &start,
                                  const QString &end, const QList<bool> &status)
{
    QStringList keys;
    for (int f : filters)
        keys << (f ? QString::number(f) : QStringLiteral("NULL"));
    return {QStringLiteral("SELECT * FROM dbo.Fun_Ass_AssetPerusal(?, ARRAY[%1]::integer[], ?, ?, ?, %2)")
                .arg(keys.join(u','), fBoolArray(status)),
            {level, start, end, Session.CompanyCode}};
}

void pOpenAssPerusal(DataSet &list, const QString &level, const QList<int> &filters, const QString &start,
                     const QString &end, const QList<bool> &status)
{
    const SqlStatement review = fAssPerusalStatement(level, filters, start, end, status);
    pOpen(list, review.sql, review.values);
}

void pOpenAssCircuit(DataSet &list, const QString &level, const QList<int> &filters, const QList<int> &rows,
                     const QString &start, const QString &end, const QList<bool> &status)
{
    pOpen(list,
          QStringLiteral("SELECT * FROM dbo.Fun_Ass_AssetCircuit(?, %1, %2, ?, ?, %3, ?)")
              .arg(fIntArray(filters), fIntArray(rows), fBoolArray(status)),
          {level, start, end, Session.CompanyCode});
}

bool fAssCardHeader(int asset, AssCardHeader &header)
{
    QSqlQuery q = fOpenQuery(
        QStringLiteral("SELECT m.NoPlaque, d.NameAsset, m.NoSecPlaque, %1, (SELECT p.Name FROM "
                       "Tbl_Ass_PlaceAsset p WHERE p.Company = m.Company AND p.RecNo = m.RNPlace), %2, %3, "
                       "g.Name, m.RNGroup, m.Value, d.IsExploit FROM Tbl_Ass_DetailAsset d "
                       "LEFT JOIN Tbl_Ass_AssetModify m ON m.Company = d.Company AND m.RefRecNo = d.DRecNo "
                       "LEFT JOIN Tbl_Ass_SpeciesAsset g ON g.Company = m.Company AND g.RecNo = m.RNGroup "
                       "WHERE d.Company = ? AND d.DRecNo = ? ORDER BY m.Ranking DESC LIMIT 1")
            .arg(fFormalName(QStringLiteral("m.RNCostCenter")),
                 fFormalName(QStringLiteral("coalesce(m.RNGranteePersona, m.RNGranteeCompany)")),
                 fFormalName(QStringLiteral("m.RNResponsible"))),
        {Session.CompanyCode, asset});
    if (!q.next()) return false;
    header = {q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),   q.value(3).toString(),
              q.value(4).toString(), q.value(5).toString(), q.value(6).toString(),   q.value(7).toString(),
              q.value(8).toInt(),    q.value(9).toInt(),    q.value(10).toInt() != 0};
    return true;
}

void pOpenAssCardThreads(DataSet &list, int asset)
{
    pOpen(list,
          QStringLiteral(
              "SELECT t.RecNo, t.RNParent, CASE t.IndexImport WHEN 1 THEN 'استقرار دارايي' WHEN 2 THEN "
              "'خريد دارايي' WHEN 3 THEN 'دريافت از انبار دارايي ثابت' WHEN 4 THEN 'دريافت از انبار محصول' "
              "WHEN 5 THEN 'دريافت از شركت هاي گروه' WHEN 6 THEN 'تعویض و نوسازی(با عمر جدید)' WHEN 7 THEN "
              "'تجدید ارزیابی دولتی' WHEN 8 THEN 'تجدید ارزیابی خصوصی' WHEN 9 THEN "
              "'تعویض و نوسازی(با عمر قبلی)' END AS NameImport, d.CalculationDate, t.StartDate, t.EndDate, "
              "t.CompleteDay, t.CounterDay, t.DaysRemain, t.Total, t.NewTotal, t.DepStock, t.PricePaper, "
              "t.MaxPricePaper FROM Tbl_Ass_CalcThread t JOIN Tbl_Ass_DetailAsset d ON d.Company = t.Company "
              "AND d.DRecNo = t.RefAsset WHERE t.Company = ? AND t.RefAsset = ? ORDER BY t.Ranking, t.RecNo"),
          {Session.CompanyCode, asset});
}

void pOpenAssCardDepreciation(DataSet &list, int asset, AssCardDepreciation shown)
{
    const QString from = QStringLiteral(
        "FROM Tbl_Ass_CalcAsset c LEFT JOIN Tbl_Main_StaticValue s ON s.Number = c.Month JOIN "
        "Tbl_Ass_CalcThread t "
        "ON t.Company = c.Company AND t.RecNo = c.RNThread WHERE c.Company = ? AND t.RefAsset = ?");
    pOpen(list,
          shown == AssCardDepreciation::Merged
              ? QStringLiteral("SELECT NULL::integer AS RNThread, NULL::varchar AS Date, c.Month, c.Year, "
                               "s.Month || ' ' || c.Year AS NameMonth, 'محاسبه استهلاك' AS Des, "
                               "sum(c.DepStock) AS DepStock, max(c.Total) AS Total, sum(c.SumDepStock) AS "
                               "SumDepStock, sum(c.PricePaper) AS PricePaper, NULL::integer AS AdvertNo %1 "
                               "GROUP BY s.Month, c.Month, c.Year ORDER BY c.Year, c.Month")
                    .arg(from)
              : QStringLiteral(
                    "SELECT c.RNThread, c.Ranking, c.Year, c.Month, c.Date, s.Month || ' ' || c.Year "
                    "AS NameMonth, c.Des, c.DepStock, c.Total, c.SumDepStock, c.PricePaper, "
                    "c.AdvertNo %1 ORDER BY %2")
                    .arg(from, shown == AssCardDepreciation::ByThread
                                   ? QStringLiteral("c.RNThread, c.Date, c.RecNo")
                                   : QStringLiteral("c.Date, c.RNThread, c.RecNo")),
          {Session.CompanyCode, asset});
}

void pOpenAssCardPlaces(DataSet &list, int asset)
{
    pOpen(
        list,
        fChangeRows(QStringLiteral("h.DocumentNo, h.OperativeDate, (SELECT p.Name FROM Tbl_Ass_PlaceAsset p "
                                   "WHERE p.Company = m.Company AND p.RecNo = m.RNPlace) AS NamePlace, "
                                   "%1 AS NameCostCenter, %2 AS NameProject, %3 AS NameResponsible, "
                                   "%4 AS NameGrantee, dm.Des")
                        .arg(fFormalName(QStringLiteral("m.RNCostCenter")),
                             fFormalName(QStringLiteral("m.RNProject")),
                             fFormalName(QStringLiteral("m.RNResponsible")),
                             fFormalName(QStringLiteral("coalesce(m.RNGranteePersona, m.RNGranteeCompany)"))),
                    3542),
        {Session.CompanyCode, asset});
}

void pOpenAssCardPrices(DataSet &list, int asset)
{
    pOpen(list,
          QStringLiteral(
              "SELECT * FROM (SELECT v.DocumentNo, v.DocumentDate, v.Total, CASE v.IndexDocument WHEN 3500 "
              "THEN "
              "'استقرار دارايي' WHEN 3501 THEN 'خريد دارايي' WHEN 3502 THEN 'دريافت از انبار دارايي ثابت' "
              "WHEN 3503 THEN 'دريافت از انبار محصول' WHEN 3504 THEN 'دريافت از شركت هاي گروه' END AS "
              "NameDocument, v.AdvertNo, 0 AS Ranking FROM View_Ass_TableAsset v WHERE v.Company = ? AND "
              "v.DRecNo = ? AND v.Ranking = 1 "
              "UNION ALL SELECT h.DocumentNo, h.OperativeDate, h.Price, CASE h.IndexStatus WHEN 1 THEN "
              "'تعويض و نو سازي(با عمر جديد)' WHEN 2 THEN 'تعويض و نو سازي(با عمر قبلي)' WHEN 3 THEN "
              "'تجديد ارزيابي دولتي' WHEN 4 THEN 'تجديد ارزيابي خصوصي' WHEN 5 THEN 'کاهش ارزش دارايي' END, "
              "h.AdvertNo, m.Ranking FROM Tbl_Ass_HeadModify h JOIN Tbl_Ass_DetailModify dm ON dm.Company = "
              "h.Company AND dm.RefRecNo = h.RecNo JOIN Tbl_Ass_AssetModify m ON m.Company = dm.Company AND "
              "m.RecNo = dm.NRNAsset WHERE h.Company = ? AND m.RefRecNo = ? AND h.IndexDocument = 3543) x "
              "ORDER BY Ranking"),
          {Session.CompanyCode, asset, Session.CompanyCode, asset});
}

void pOpenAssCardMethods(DataSet &list, int asset)
{
    pOpen(list,
          fChangeRows(
              QStringLiteral("h.DocumentNo, h.OperativeDate, dbo.Fun_Ass_NameGroup(m.Company, m.RecNo, 2) "
                             "AS NameGroup, dm.Des"),
              3541),
          {Session.CompanyCode, asset});
}

void pOpenAssCardPlaques(DataSet &list, int asset)
{
    pOpen(
        list,
        fChangeRows(QStringLiteral("h.DocumentNo, h.OperativeDate, m.NoPlaque, m.NoSecPlaque, dm.Des"), 3540),
        {Session.CompanyCode, asset});
}

void pOpenAssCostPlaque(DataSet &list, const QString &start, const QString &end, const QString &level,
                        const QString &accountType, const QList<QPair<int, int>> &chosen)
{
    const bool shown = !level.isEmpty();
    pOpen(list,
          QStringLiteral("SELECT * FROM dbo.SP_Ass_ReportAssetCostPlaque(?, ?, ?, ?, ?::integer[], "
                         "?::integer[])") +
              (shown ? QString() : QStringLiteral(" WHERE false")),
          QVariantList{start, end, shown ? level : QStringLiteral("Group"), accountType} + fPairs(chosen));
}

void pOpenAssCostCircuit(DataSet &list, const QString &start, const QString &end, const QString &level,
                         const QList<QPair<int, int>> &chosen)
{
    pOpen(list,
          QStringLiteral("SELECT * FROM dbo.SP_Ass_ReportAssetCostCircuit(?, ?, ?, ?::integer[], "
                         "?::integer[])"),
          QVariantList{start, end, level} + fPairs(chosen));
}

void pOpenAssReportMonth(DataSet &list, const AssReportMonthChoice &choice)
{
    list.setSql(ReportMonthSql, fReportMonthValues(choice));
    pReOpenDataSet(list, QString());
}

void pOpenAssReportMonthGroups(DataSet &list, const AssReportMonthChoice &choice)
{
    QStringList sums;
    for (const char *field : Summed)
        sums << QStringLiteral("sum(%1) AS %1").arg(QLatin1String(field));
    list.setSql(
        QStringLiteral("SELECT coalesce(RNGroup, 0) AS RNGroup, max(RefAsset) AS RefAsset, max(RNAsset) AS "
                       "RNAsset, max(NameGroup) AS NameGroup, max(NameValueDep) AS NameValueDep, "
                       "max(NoPlaque) AS NoPlaque, max(NameAsset) AS NameAsset, max(ModifyDes) AS "
                       "ModifyDes, max(StartDate) AS StartDate, max(PricePaper) AS PricePaper, %1 FROM "
                       "(%2) r GROUP BY coalesce(RNGroup, 0) ORDER BY max(NameGroup)")
            .arg(sums.join(QStringLiteral(", ")), ReportMonthSql),
        fReportMonthValues(choice));
    pReOpenDataSet(list, QString());
}
