#include "vouchers/Unit_Acc_DocumentForPrintData.h"

#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "text/Money.h"
#include "text/Unit_Numbers.h"

#include <QHash>
#include <QSqlQuery>

namespace {
// Per level: its code, its name and its Latin name in the lines' query, and the group of its line.
struct PrintLevelColumns
{
    const char *code;
    const char *name;
    const char *latin;
    const char *group; // GroupName3..5 for the detail account, cost centre and project
};
const PrintLevelColumns PrintLevels[VoucherPrintLevelCount] = {
    {"t.CodeTotal", "t.NameTotal", "t.NameTotalEN", nullptr},
    {"COALESCE(m.CodeMoein, d.CodeMoein)", "m.NameMoein", "m.NameMoeinEN", nullptr},
    {"d.CodeFormal", "f.NameFormal", "f.NameFormalEN", "gf.Name"},
    {"d.CodeCostCenter", "c.NameCostCenter", "c.NameCostCenterEN", "gc.Name"},
    {"d.CodeProject", "p.NameProject", "p.NameLatin", "gp.Name"},
};
// The budget chart's lines keep keys only: the codes come from the accounts.
const PrintLevelColumns BudgetPrintLevels[VoucherPrintLevelCount] = {
    {"t.CodeTotal", "t.NameTotal", "t.NameTotalEN", nullptr},
    {"m.CodeMoein", "m.NameMoein", "m.NameMoeinEN", nullptr},
    {"f.CodeFormal", "f.NameFormal", "f.NameFormal", "gf.Name"},
    {"c.CodeCostCenter", "c.NameCostCenter", "c.NameCostCenterEN", "gc.Name"},
    {"p.CodeProject", "p.NameProject", "p.NameLatin", "gp.Name"},
};

QString fPrintFlag(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}
} // namespace

QString fVoucherLineJoins()
{
    return QStringLiteral(
        "LEFT JOIN Tbl_Acc_DefineMoein m ON m.Company = d.Company AND m.RecNo = d.RNMoein"
        " LEFT JOIN Tbl_Acc_DefineTotal t ON t.Company = m.Company AND t.RecNo = m.RefTotal"
        " LEFT JOIN Tbl_Acc_DefineGroup g ON g.Company = t.Company AND g.RecNo = t.RefGroup"
        " LEFT JOIN View_Acc_ListFormal f ON f.Company = d.Company AND f.RecNo = COALESCE(d.RNOther, "
        "d.RNPersona,"
        " d.RNCompany, d.RNCredibility, d.RNAccountBank, d.RNAsset, d.RNCash, d.RNCellar, "
        "d.RNSaleGroupObject,"
        " d.RNSaleGroupCustomer)"
        " LEFT JOIN Tbl_Acc_DefineCostCenter c ON c.Company = d.Company AND c.RecNo = d.RNCostcenter"
        " LEFT JOIN Tbl_Acc_DefineProject p ON p.Company = d.Company AND p.RecNo = d.RNProject"
        " LEFT JOIN Tbl_Acc_DefineValuta v ON v.Company = d.Company AND v.RecNo = d.RNValuta"
        " LEFT JOIN Tbl_Acc_DefineGroupFormal gf ON gf.Company = d.Company AND gf.RecNo = d.RNGroupFormal"
        " LEFT JOIN Tbl_Acc_DefineGroupFormal gc ON gc.Company = d.Company AND gc.RecNo = d.RNGroupCostFormal"
        " LEFT JOIN Tbl_Acc_DefineGroupFormal gp ON gp.Company = d.Company AND gp.RecNo = "
        "d.RNGroupProjectFormal");
}

QString fBudgetLineJoins()
{
    return QStringLiteral(
        "LEFT JOIN Tbl_Bud_DefineMoein m ON m.Company = d.Company AND m.RecNo = d.RNMoein"
        " LEFT JOIN Tbl_Bud_DefineTotal t ON t.Company = m.Company AND t.RecNo = m.RefTotal"
        " LEFT JOIN Tbl_Bud_DefineGroup g ON g.Company = t.Company AND g.RecNo = t.RefGroup"
        " LEFT JOIN View_Bud_ListFormal f ON f.Company = d.Company AND f.StateFormal NOT IN (4, 5, 8)"
        " AND f.RecNo = COALESCE(d.RNOther, d.RNPersona, d.RNCompany, d.RNCredibility, d.RNAccountBank,"
        " d.RNAsset, d.RNCash, d.RNCellar, d.RNSaleGroupObject, d.RNSaleGroupCustomer)"
        " LEFT JOIN Tbl_Bud_DefineCostCenter c ON c.Company = d.Company AND c.RecNo = d.RNCostcenter"
        " LEFT JOIN Tbl_Bud_DefineProject p ON p.Company = d.Company AND p.RecNo = d.RNProject"
        " LEFT JOIN Tbl_Bud_DefineValuta v ON v.Company = d.Company AND v.RecNo = d.RNValuta"
        " LEFT JOIN Tbl_Bud_DefineGroupFormal gf ON gf.Company = d.Company AND gf.RecNo = d.RNGroupFormal"
        " LEFT JOIN Tbl_Bud_DefineGroupFormal gc ON gc.Company = d.Company AND gc.RecNo = d.RNGroupCostFormal"
        " LEFT JOIN Tbl_Bud_DefineGroupFormal gp ON gp.Company = d.Company AND gp.RecNo = "
        "d.RNGroupProjectFormal");
}

bool fVoucherPrintRanks(const VoucherPrintOptions &options, QList<VoucherPrintLevel> *ranks)
{
    ranks->clear();
    for (int position = 1; position <= VoucherPrintLevelCount; ++position) {
        int found = 0;
        for (int level = 0; level < VoucherPrintLevelCount; ++level)
            if (options.position[level] == position) {
                ranks->append(VoucherPrintLevel(level));
                ++found;
            }
        if (found > 1) return false;
    }
    return true;
}

// The voucher header items of each print row; a summary voucher's rows carry its number and date and no
// voucher's own items, so that its vouchers' lines add up together.
QString fVoucherHeaderColumns(const VoucherPrintOptions &o)
{
    if (o.summaryNo > 0)
        return QStringLiteral("0 AS RecNo, h.FiscalYear, %1 AS DocumentNo, 0 AS AdvertNo, 0 AS DaysNo, "
                              "%2::varchar AS DocumentDate, ''::varchar AS DocumentDes, ''::varchar AS "
                              "DocumentState, ''::varchar AS NameDocumentSpecies, ''::varchar AS NameArm, "
                              "NULL AS Attach, NULL AS Issuant, NULL AS Seconder, NULL AS Modifier, "
                              "NULL AS ModifyTime")
            .arg(o.summaryNo)
            .arg(fQuoted(o.summaryDate));
    return QStringLiteral(
               "h.RecNo, h.FiscalYear, h.DocumentNo, %1 AS AdvertNo, %2 AS DaysNo, h.DocumentDate, "
               "h.DocumentDes, %3::varchar AS DocumentState, %4::varchar AS NameDocumentSpecies, "
               "h.NameArmAccounting AS NameArm, h.Attach, h.Issuant, h.Seconder, h.Modifier, "
               "h.ModifyTime")
        .arg(o.printAdvertNo ? QStringLiteral("h.AdvertNo") : QStringLiteral("0"),
             o.printDaysNo ? QStringLiteral("h.DaysNo") : QStringLiteral("0"),
             o.printState ? QStringLiteral("h.DocumentState") : QStringLiteral("''"),
             o.printSpecies ? QStringLiteral("h.NameDocumentSpecies") : QStringLiteral("''"));
}

bool fOpenVoucherPrintRows(DataSet &rows, const QString &fiscalYear, const QList<int> &advertNos,
                           const VoucherPrintOptions &o)
{
    QList<VoucherPrintLevel> ranks;
    if (!fVoucherPrintRanks(o, &ranks)) return false;
    const auto chosen = [&](VoucherPrintLevel level) { return ranks.contains(level); };
    const bool detail = chosen(VoucherPrintLevel::Formal);
    const PrintLevelColumns *printLevels = o.budget ? BudgetPrintLevels : PrintLevels;

    // The lines with their levels' codes and names (C0..C4, N0..N4 by level), every join outer.
    QString levelColumns;
    for (int level = 0; level < VoucherPrintLevelCount; ++level) {
        if (!chosen(VoucherPrintLevel(level))) continue;
        levelColumns += QStringLiteral(", %1 AS C%2, %3 AS N%2")
                            .arg(QLatin1String(printLevels[level].code))
                            .arg(level)
                            .arg(QLatin1String(o.latin ? printLevels[level].latin : printLevels[level].name));
        if (printLevels[level].group)
            levelColumns +=
                QStringLiteral(", %1 AS G%2").arg(QLatin1String(printLevels[level].group)).arg(level);
    }
    // Codes and names by rank, groups by level; empty beyond the ranks chosen.
    QString rankColumns, groupBy;
    for (int rank = 0; rank < VoucherPrintLevelCount; ++rank) {
        if (rank < ranks.size()) {
            const int level = int(ranks.at(rank));
            rankColumns += QStringLiteral(", C%1 AS Code%2, N%1 AS Name%2").arg(level).arg(rank + 1);
            groupBy += QStringLiteral(", C%1, N%1").arg(level);
        } else {
            rankColumns += QStringLiteral(", ''::varchar AS Code%1, ''::varchar AS Name%1").arg(rank + 1);
        }
    }
    for (int level = 2; level < VoucherPrintLevelCount; ++level) {
        if (chosen(VoucherPrintLevel(level))) {
            rankColumns += QStringLiteral(", G%1 AS GroupName%2").arg(level).arg(level + 1);
            groupBy += QStringLiteral(", G%1").arg(level);
        } else {
            rankColumns += QStringLiteral(", ''::varchar AS GroupName%1").arg(level + 1);
        }
    }
    // The levels' codes in the fixed level order, for the orders by account.
    QStringList codes;
    for (int level = 0; level < VoucherPrintLevelCount; ++level)
        if (chosen(VoucherPrintLevel(level)))
            codes << QStringLiteral("Code%1").arg(ranks.indexOf(VoucherPrintLevel(level)) + 1);
    const QString byCodes = codes.isEmpty() ? QString() : u", " + codes.join(QLatin1String(", "));
    QString order;
    switch (o.order) {
    case VoucherPrintOptions::Order::Row:
        order = QStringLiteral("Row");
        break;
    case VoucherPrintOptions::Order::Account:
        order = QStringLiteral("IsDebit DESC") + byCodes + QStringLiteral(", Debtor1");
        break;
    case VoucherPrintOptions::Order::Debtor:
        order = QStringLiteral("Creditor1, Debtor1") + byCodes;
        break;
    case VoucherPrintOptions::Order::Creditor:
        order = QStringLiteral("Debtor1, Creditor1") + byCodes;
        break;
    }
    // The company's print colours: of the rank-1 level, of each row's deepest level, of the lines.
    const auto levelColor = [](int level) { return QStringLiteral("k.K%1").arg(level + 1); };
    const QString colors = ranks.isEmpty()
                               ? QStringLiteral("NULL AS KolColor, NULL AS LevelColor, k.K6 AS LineColor")
                               : QStringLiteral("%1 AS KolColor, %2 AS LevelColor, k.K6 AS LineColor")
                                     .arg(levelColor(int(ranks.first())), levelColor(int(ranks.last())));
    const QString header = QStringLiteral(
        "RecNo, FiscalYear, DocumentNo, AdvertNo, DaysNo, DocumentDate, DocumentDes, DocumentState, "
        "NameDocumentSpecies, NameArm, Attach, Issuant, Seconder, Modifier, ModifyTime, DateDetection, "
        "NoDetection, IsDebit");

    const QString sql =
        QStringLiteral(
            "WITH l AS (SELECT %1,"
            " %2::varchar AS DateDetection, %3::varchar AS NoDetection, d.DRecNo, d.Row, d.Des, d.Debtor,"
            " d.Creditor, d.VDebtor, d.VCreditor, d.Debtor <> 0 AS IsDebit, v.NameValuta%4"
            " FROM %17"
            " %15"
            " WHERE %18 AND h.FiscalYear = ? AND h.AdvertNo = ANY (?::int[])),"
            // One row per group of lines: every line its own with the detail level, else summed.
            " g AS (SELECT %5%6, %7 AS Des, min(Row) AS Row, sum(Debtor) AS Debtor1, sum(Creditor) AS "
            "Creditor1,"
            " sum(VDebtor) AS VDebtor, sum(VCreditor) AS VCreditor, max(NameValuta) AS NameValuta"
            " FROM l GROUP BY %5%8),"
            " o AS (SELECT g.*, row_number() OVER (ORDER BY FiscalYear, DocumentNo, %9, Row) AS ROWNUMBER "
            "FROM g),"
            // A run: consecutive rows of one voucher, side and rank-1 code; a sub-run adds the rank-2 code.
            " s0 AS (SELECT o.*, (lag(RecNo) OVER w IS DISTINCT FROM RecNo OR lag(IsDebit) OVER w IS DISTINCT"
            " FROM IsDebit OR lag(Code1) OVER w IS DISTINCT FROM Code1) AS NewRun,"
            " lag(Code2) OVER w IS DISTINCT FROM Code2 AS NewCode2 FROM o WINDOW w AS (ORDER BY ROWNUMBER)),"
            " s AS (SELECT s0.*, NewRun::int AS RunStart, (NewRun OR NewCode2)::int AS SubStart FROM s0),"
            " r AS (SELECT s.*, sum(RunStart) OVER w AS RunNo, sum(SubStart) OVER w AS SubNo"
            " FROM s WINDOW w AS (ORDER BY ROWNUMBER)),"
            " x AS (SELECT r.*, sum(Debtor1 + Creditor1) OVER (PARTITION BY RunNo) AS RunTotal,"
            " sum(Debtor1 + Creditor1) OVER (PARTITION BY SubNo) AS SubTotal,"
            " sum(Debtor1) OVER (PARTITION BY RecNo) AS VoucherDebtor,"
            " sum(Creditor1) OVER (PARTITION BY RecNo) AS VoucherCreditor FROM r),"
            " k AS (SELECT Color1 AS K1, Color2 AS K2, Color3 AS K3, Color4 AS K4, Color5 AS K5, Color6 AS K6"
            " FROM Acc.Tbl_ColorDocument WHERE Company = ? AND IndexKind = ?)"
            " SELECT RecNo, FiscalYear, DocumentNo, AdvertNo, DaysNo, DocumentDate, DocumentDes, "
            "DocumentState,"
            " NameDocumentSpecies, NameArm, Attach, Issuant, Seconder, Modifier, ModifyTime, DateDetection,"
            " NoDetection, %10 AS Priority, Code1, Code2, Code3, Code4, Code5, Name1, Name2, Name3, Name4, "
            "Name5,"
            " GroupName3, GroupName4, GroupName5, Des, Row,"
            " concat_ws(' - ', NULLIF(Code1, ''), NULLIF(Code2, ''), NULLIF(Code3, ''), NULLIF(Code4, ''),"
            " NULLIF(Code5, '')) AS Codes, concat_ws(' / ', NULLIF(Name1, ''), NULLIF(Name2, ''),"
            " NULLIF(Name3, ''), NULLIF(Name4, ''), NULLIF(Name5, '')) AS Names,"
            " COALESCE(Code1, '') || CASE WHEN IsDebit THEN '0' ELSE '1' END AS CodeBase, ROWNUMBER,"
            " trim_scale(CASE WHEN RunStart = 0 THEN Debtor1 WHEN IsDebit THEN RunTotal ELSE 0 END) AS "
            "Debtor1,"
            " trim_scale(CASE WHEN RunStart = 0 THEN Creditor1 WHEN IsDebit THEN 0 ELSE RunTotal END)"
            " AS Creditor1,"
            " trim_scale(VDebtor) AS VDebtor, trim_scale(VCreditor) AS VCreditor,"
            " trim_scale(Debtor1 + Creditor1) AS Detail6,"
            " trim_scale(CASE WHEN SubStart = 1 THEN SubTotal END)::text AS Detail2,"
            " trim_scale(CASE WHEN RunStart = 1 AND IsDebit THEN RunTotal END)::text AS KolDebtor,"
            " trim_scale(CASE WHEN RunStart = 1 AND NOT IsDebit THEN RunTotal END)::text AS KolCreditor,"
            " trim_scale(VoucherDebtor) AS VoucherDebtor, trim_scale(VoucherCreditor) AS VoucherCreditor,"
            " ''::text AS Harf, %11 AS DebtorL, %12 AS CreditorL, %13 AS DetailL, %14 AS ShowDetail, "
            "NameValuta, %16"
            " FROM x LEFT JOIN k ON true"
            " ORDER BY ROWNUMBER")
            .arg(fVoucherHeaderColumns(o),
                 o.tracking ? QStringLiteral("d.DateDetection") : QStringLiteral("''"),
                 o.tracking ? QStringLiteral("d.NoDetection") : QStringLiteral("''"), levelColumns, header,
                 rankColumns)
            .arg(detail            ? QStringLiteral("Des")
                 : o.summaryNo > 0 ? QStringLiteral("''::varchar") // a summary's lines keep no description
                                   : QStringLiteral("min(Des)"),
                 groupBy + (detail ? QStringLiteral(", DRecNo, Des") : QString()), order,
                 QString::number(ranks.size()), fPrintFlag(o.debtorLeft), fPrintFlag(o.creditorLeft),
                 fPrintFlag(o.detailLeft),
                 fPrintFlag(detail || chosen(VoucherPrintLevel::CostCenter) ||
                            chosen(VoucherPrintLevel::Project)),
                 o.budget ? fBudgetLineJoins() : fVoucherLineJoins(), colors)
            .arg(o.budget
                     ? QStringLiteral(
                           "(SELECT bh.*, bh.NameArm AS NameArmAccounting, NULL::varchar AS Modifier, "
                           "NULL::varchar AS ModifyTime FROM View_Bud_HeadDocumentAccounting bh) h JOIN "
                           "Tbl_Bud_DetailDocumentAccounting d ON d.Company = h.Company AND d.RefRecNo = "
                           "h.RecNo")
                 : o.group ? QStringLiteral(
                                 "(SELECT gh.*, NULL::varchar AS Modifier, NULL::varchar AS ModifyTime FROM "
                                 "View_Arm_HeadDocumentAccounting gh) h JOIN dbo.Fun_Arm_PrintLines(?, ?, "
                                 "?::int[]) d "
                                 "ON d.VoucherCompany = h.Company AND d.RefRecNo = h.RecNo")
                           : QStringLiteral(
                                 "VIEW_Acc_HeadDocumentAccounting h JOIN Tbl_Acc_DetailDocumentAccounting d "
                                 "ON d.Company = h.Company AND d.RefRecNo = h.RecNo"),
                 o.group ? QStringLiteral("h.Company = ANY (dbo.Fun_Arm_GroupCompanies(?))")
                         : QStringLiteral("h.Company = ?"));

    rows.close();
    rows.setFetchMode(DataSet::FetchMode::Whole);
    QVariantList values{Session.CompanyCode, fiscalYear, fSqlIntArray(advertNos), Session.CompanyCode,
                        o.summaryNo > 0 ? 3 : 1};
    if (o.group) values = QVariantList{Session.CompanyCode, fiscalYear, fSqlIntArray(advertNos)} + values;
    rows.setSql(sql, values);
    rows.open();
    // Each voucher's debit total in words, in whole rials.
    QHash<int, QString> words;
    for (int row = 0; row < rows.recordCount(); ++row) {
        const int recNo = rows.valueAt(row, QStringLiteral("RecNo")).toInt();
        if (!words.contains(recNo)) {
            const Money total = fStrToMoney(rows.valueAt(row, QStringLiteral("VoucherDebtor")).toString());
            words.insert(
                recNo, fNumToWords(Exact(total).convert(0).toString(), QStringLiteral("Rial")).simplified());
        }
        rows.setRecNo(row + 1);
        rows.setValue(QStringLiteral("Harf"), words.value(recNo));
        rows.post();
    }
    rows.first();
    return true;
}

QString fVoucherPrintTemplate(bool tracking, bool landscape, bool latin, bool group, bool budget)
{
    return (budget  ? QStringLiteral("Rep_Bud_ExportationDocument_")
            : group ? QStringLiteral("Rep_Arm_ExportationDocument_")
                    : QStringLiteral("Rep_Acc_ExportationDocument_")) +
           (landscape ? QStringLiteral("Landscape") : QStringLiteral("Portrait")) +
           (tracking ? QStringLiteral("D") : QString()) + (latin ? QStringLiteral("Latin") : QString());
}

namespace {
// Colours are kept as the templates write them: red in the low byte, blue in the high one.
QColor fStoredColor(const QString &text)
{
    if (text.isEmpty()) return {};
    const uint n = text.toUInt();
    return QColor(int(n & 0xFF), int((n >> 8) & 0xFF), int((n >> 16) & 0xFF));
}

int fStoredValue(const QColor &color)
{
    return color.red() | (color.green() << 8) | (color.blue() << 16);
}
} // namespace

QColor fPrintColour(int kind, int n)
{
    return fStoredColor(fSqlValue(
        QStringLiteral("SELECT Color%1 FROM Acc.Tbl_ColorDocument WHERE Company = ? AND IndexKind = ?")
            .arg(n),
        {Session.CompanyCode, kind}));
}

bool fStorePrintColour(int kind, int n, const QColor &color)
{
    // One statement: two users storing the first colour of the company at once both succeed.
    return fExecSQL(
        QStringLiteral("INSERT INTO Acc.Tbl_ColorDocument (Company, IndexKind, Color%1) VALUES (?, ?, ?) "
                       "ON CONFLICT (Company, IndexKind) DO UPDATE SET Color%1 = EXCLUDED.Color%1")
            .arg(n),
        {Session.CompanyCode, kind, fStoredValue(color)});
}

bool fClearPrintColours(int kind, int count)
{
    QStringList sets;
    for (int n = 1; n <= count; ++n)
        sets << QStringLiteral("Color%1 = NULL").arg(n);
    return fExecSQL(QStringLiteral("UPDATE Acc.Tbl_ColorDocument SET %1 WHERE Company = ? AND IndexKind = ?")
                        .arg(sets.join(QStringLiteral(", "))),
                    {Session.CompanyCode, kind});
}

QVariantList fAccSummaryVoucherRange(const QString &fiscalYear, int summaryNo)
{
    QSqlQuery q =
        fOpenQuery(QStringLiteral("SELECT StartDate, EndDate, StartNo, EndNo FROM Tbl_Acc_DocumentTotal "
                                  "WHERE Company = ? AND FiscalYear = ? AND DocumentNo = ?"),
                   {Session.CompanyCode, fiscalYear, summaryNo});
    if (!q.next()) return {};
    return {q.value(0), q.value(1), q.value(2), q.value(3)};
}
