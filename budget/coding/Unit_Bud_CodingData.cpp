#include "coding/Unit_Bud_CodingData.h"

#include "Unit_Bud_Main.h"

#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSqlQuery>

namespace {
// The fixed list of currencies (number, name, Latin name, country, abbreviation); the euro and the
// currencies still in use carry their ISO codes.
struct ListedValuta
{
    int number;
    const char *name, *latin, *country, *alpha;
};
const ListedValuta ListValuta[] = {{1, "ريال ايران", "Iranian Rial", "ایران", "IRR"},
                                   {2, "دلار استراليا", "Australian Dollar", "استراليا", "AUD"},
                                   {3, "کروزيرو", "Cruzeiro", "برزيل", "BRC"},
                                   {4, "دلار کانادا", "Canadian Dollar", "کانادا", "CAD"},
                                   {5, "فرانک فرانسه", "French Franc", "فرانسه", "FRF"},
                                   {6, "مارک آلمان", "Mark", "آلمان", "DEM"},
                                   {7, "دلار هنگ کنگ", "Hong Kong Dollar", "هنگ کنگ", "HKD"},
                                   {8, "روپيه هندوستان", "Indian Rupee", "هندوستان", "INR"},
                                   {9, "لير", "Lira", "ايتاليا", "ITL"},
                                   {10, "ين", "Yen", "ژاپن", "JPY"},
                                   {11, "پزو مکزيک", "Mexican Peso", "مکزيک", "MXP"},
                                   {12, "ريال سعودي", "Saudi Riyal", "عربستان", "SAR"},
                                   {13, "درهم امارات", "UAE Dirham", "امارات متحدي عربي", "AED"},
                                   {14, "لير ترکيه", "Turkish Lira", "ترکيه", "TRL"},
                                   {15, "پوند انگستان", "United Kingdom", "انگستان", "GBP"},
                                   {16, "دلار آمريکا", "US Dollar", "آمريکا", "USD"},
                                   {17, "يورو", "Euro", "اتحادیه اروپا", "EUR"},
                                   {18, "یوآن", "Chinese Renminbi", "چین", "CNY"},
                                   {19, "كرون سوئد", "Swedish", "سوئد", "SEK"},
                                   {20, "كرون نروژ", "Norway", "نروژ", "NOK"},
                                   {21, "كرون دانمارك", "Denmark", "دانمارك", "DKK"},
                                   {22, "ريال عمان", "Oman", "عمان", "OMR"},
                                   {23, "راند آفريقاي جنوبي", "South Africa", "آفريقاي جنوبي", "ZAR"},
                                   {24, "روبل روسيه", "Russia", "روسيه", "RUB"},
                                   {25, "دينار بحرين", "Bahrain", "بحرين", "BHD"},
                                   {26, "رينگيت مالزي", "Malaysia", "مالزي", "MYR"}};

QString fCodesJson(const QStringList &codes)
{
    return QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(codes)).toJson(QJsonDocument::Compact));
}

void pOpenWhole(DataSet &report, const QString &sql, const QVariantList &values)
{
    report.close();
    report.setSql(sql, values);
    report.setFetchMode(DataSet::FetchMode::Whole);
    report.open();
}

BudTreeNode fNode(const QString &sql, const QVariantList &values)
{
    QSqlQuery q = fOpenQuery(sql, values);
    if (!q.next()) return {};
    return {true, q.value(0).toString(), q.value(1).toString(), q.value(2).toBool()};
}
} // namespace

void pBudWriteRow(const QString &table, int recNo, bool insert, QStringList columns, QVariantList values)
{
    if (insert) {
        columns << QStringLiteral("RecNo") << QStringLiteral("Company");
        values << recNo << Session.CompanyCode;
        pExecSQL(
            QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                .arg(table, columns.join(u','), QStringList(columns.size(), QStringLiteral("?")).join(u',')),
            values);
        return;
    }
    QStringList sets;
    for (const QString &c : std::as_const(columns))
        sets << c + QStringLiteral(" = ?");
    values << Session.CompanyCode << recNo;
    pExecSQL(QStringLiteral("UPDATE %1 SET %2 WHERE Company = ? AND RecNo = ?").arg(table, sets.join(u',')),
             values);
}

KeyNames fBudCellarKinds()
{
    return fKeyNames(
        QStringLiteral("SELECT CodeKind, NameKind FROM Tbl_Clr_DefineCellarKind WHERE Company = ? "
                       "ORDER BY CodeKind"),
        {Session.CompanyCode});
}

void pOpenBudCodingList(DataSet &list, const BudCodingKind &kind, int parentRecNo, const QString &condition,
                        const QVariantList &conditionValues)
{
    QString where = QStringLiteral("T1.Company = ?");
    QVariantList values{Session.CompanyCode};
    if (!kind.parentTable.isEmpty() && parentRecNo != 0) {
        where += QStringLiteral(" AND T1.%1 = ?").arg(kind.parentRef);
        values << parentRecNo;
    }
    where += condition;
    values << conditionValues;
    list.close();
    list.setSql(QStringLiteral("SELECT T1.*%1 FROM %2 T1%5 WHERE %3 ORDER BY T1.%4, T1.RecNo")
                    .arg(kind.listColumns, kind.table, where, kind.codeField, kind.listJoin),
                values);
    list.open();
}

bool fBudHasRows(const QString &table)
{
    return !fSqlIsEmpty(QStringLiteral("SELECT RecNo FROM %1 WHERE Company = ?").arg(table),
                        {Session.CompanyCode});
}

BudCodingParent fBudCodingParent(const BudCodingKind &kind, const QString &code)
{
    const int length = kind.parentLength();
    QSqlQuery q =
        fOpenQuery(QStringLiteral("SELECT RecNo, %1, %2 FROM %3 WHERE Company = ?"
                                  " AND ((? > 0 AND %1 = left(?, ?)) OR (? = 0 AND left(?, length(%1)) = %1))"
                                  " ORDER BY length(%1) DESC LIMIT 1")
                       .arg(kind.parentCode, kind.parentName, kind.parentTable),
                   {Session.CompanyCode, length, code, length, length, code});
    if (!q.next()) return {};
    return {q.value(0).toInt(), q.value(1).toString(), q.value(2).toString()};
}

QString fBudNextCode(const BudCodingKind &kind, int group)
{
    QString code =
        group == 0 ? fSqlValue(QStringLiteral(
                                   "SELECT coalesce(max(%1::numeric) + 1, 0)::text FROM %2 WHERE Company = ?")
                                   .arg(kind.codeField, kind.table),
                               {Session.CompanyCode})
                   : fSqlValue(QStringLiteral("SELECT coalesce(max(%1::numeric) + 1, 0)::text FROM %2"
                                              " WHERE Company = ? AND RNGroupFormal = ?")
                                   .arg(kind.codeField, kind.table),
                               {Session.CompanyCode, group});
    const int length = kind.codeLength();
    if (code.size() < length) code = code.rightJustified(length, u'0');
    return code;
}

QStringList fBudCodingUses(const BudCodingKind &kind, int recNo)
{
    QStringList uses;
    if (kind.table == QLatin1String("Tbl_Bud_DefineGroup")) {
        if (!fSqlIsEmpty(
                QStringLiteral("SELECT 1 FROM Tbl_Bud_DefineTotal WHERE Company = ? AND RefGroup = ?"),
                {Session.CompanyCode, recNo}))
            uses << QStringLiteral("معرفی کل");
        if (!fSqlIsEmpty(QStringLiteral("SELECT 1 FROM Tbl_Bud_DefineMoein m JOIN Tbl_Bud_DefineTotal t"
                                        " ON t.Company = m.Company AND t.RecNo = m.RefTotal"
                                        " WHERE m.Company = ? AND t.RefGroup = ?"),
                         {Session.CompanyCode, recNo}))
            uses << QStringLiteral("معرفی معین ها");
        return uses;
    }
    if (kind.table == QLatin1String("Tbl_Bud_DefineTotal")) {
        if (!fSqlIsEmpty(
                QStringLiteral("SELECT 1 FROM Tbl_Bud_DefineMoein WHERE Company = ? AND RefTotal = ?"),
                {Session.CompanyCode, recNo}))
            uses << QStringLiteral("معرفی معین ها");
        return uses;
    }
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT unnest(dbo.Fun_Bud_AccountUse(?, ?, ?))"),
                             {Session.CompanyCode, kind.formalKind, recNo});
    while (q.next())
        uses << q.value(0).toString();
    return uses;
}

bool fBudValueTaken(const QString &table, const QString &field, const QVariant &value, int except)
{
    return !fSqlIsEmpty(
        QStringLiteral("SELECT 1 FROM %1 WHERE Company = ? AND RecNo <> ? AND %2 = ?").arg(table, field),
        {Session.CompanyCode, except, value});
}

bool fBudFormalNameTaken(const QString &name, int except)
{
    return !fSqlIsEmpty(QStringLiteral("SELECT 1 FROM View_Bud_ListFormal WHERE Company = ? AND RecNo <> ?"
                                       " AND regexp_replace(NameFormal, '\\s', '', 'g')"
                                       " = regexp_replace(?, '\\s', '', 'g')"),
                        {Session.CompanyCode, except, name});
}

int fBudNewCodingKey(const BudCodingKind &kind)
{
    return fGeneratePK(QStringLiteral("dbo"),
                       kind.formalKind > 0 ? QStringLiteral("View_Bud_ListFormal") : kind.table);
}

void pBudDeleteCodingRow(const BudCodingKind &kind, int recNo)
{
    pExecSQL(QStringLiteral("DELETE FROM %1 WHERE Company = ? AND RecNo = ?").arg(kind.table),
             {Session.CompanyCode, recNo});
}

void pBudInsertCodingRow(const BudCodingKind &kind, QStringList columns, QVariantList values)
{
    pBudWriteRow(kind.table, fBudNewCodingKey(kind), true, std::move(columns), std::move(values));
}

void pBudImportRows(int first, int last, const std::function<QString(int)> &importRow,
                    const std::function<void(int, const QString &)> &refusedByCheck,
                    const std::function<bool(int, const QString &)> &refusedByServer)
{
    TransactionScope work;
    for (int row = first; row <= last; ++row) {
        try {
            TransactionScope one;
            const QString why = importRow(row);
            if (!why.isEmpty()) {
                refusedByCheck(row, why);
                continue;
            }
            one.commit();
        } catch (const SqlError &e) {
            if (!refusedByServer(row, e.text)) break;
        }
    }
    work.commit();
}

void pOpenBudGroupTotals(DataSet &report, const QStringList &groups)
{
    pOpenWhole(report,
               QStringLiteral("SELECT T1.CodeGroup, T1.NameGroup, T2.* FROM Tbl_Bud_DefineGroup T1 LEFT JOIN "
                              "Tbl_Bud_DefineTotal T2 ON T2.Company = T1.Company AND left(T2.CodeTotal, ?) "
                              "= T1.CodeGroup WHERE T1.Company = ? AND T1.CodeGroup IN (SELECT "
                              "jsonb_array_elements_text(?::jsonb)) "
                              "ORDER BY T1.CodeGroup, T2.CodeTotal"),
               {Budget().BudLenGroup, Session.CompanyCode, fCodesJson(groups)});
}

void pOpenBudTotalMoeins(DataSet &report, const QStringList &totals)
{
    pOpenWhole(report,
               QStringLiteral("SELECT T1.CodeTotal, T1.NameTotal, T2.* FROM Tbl_Bud_DefineTotal T1 "
                              "LEFT JOIN Tbl_Bud_DefineMoein T2 ON T2.Company = T1.Company AND "
                              "left(T2.CodeMoein, ?) = T1.CodeTotal WHERE T1.Company = ? AND "
                              "T1.CodeTotal IN (SELECT jsonb_array_elements_text(?::jsonb)) ORDER BY "
                              "T1.CodeTotal, T2.CodeMoein"),
               {Budget().BudLenTotal, Session.CompanyCode, fCodesJson(totals)});
}

void pOpenBudGroupTotalMoeins(DataSet &report)
{
    pOpenWhole(report,
               QStringLiteral("SELECT m.*, t.CodeTotal, t.NameTotal, g.CodeGroup, g.NameGroup FROM "
                              "Tbl_Bud_DefineMoein m JOIN Tbl_Bud_DefineTotal t ON t.Company = m.Company AND "
                              "t.RecNo = m.RefTotal JOIN Tbl_Bud_DefineGroup g ON g.Company = t.Company AND "
                              "g.RecNo = t.RefGroup WHERE m.Company = ? ORDER BY g.CodeGroup, t.CodeTotal, "
                              "m.CodeMoein"),
               {Session.CompanyCode});
}

void pBudImportMoein(const BudMoeinImport &row)
{
    pExecSQL(
        QStringLiteral("INSERT INTO Tbl_Bud_DefineMoein (RecNo, Company, CodeMoein, NameMoein, NameMoeinEN,"
                       " EssenceAccount, Formal, Active, IsDetection, IndexCash, MoeinType, RefTotal)"
                       " VALUES (?, ?, ?, ?, ?, ?::smallint, ?, ?, ?, ?::smallint, ?::smallint, ?)"),
        {fGeneratePK(QStringLiteral("dbo"), QStringLiteral("Tbl_Bud_DefineMoein")), Session.CompanyCode,
         row.code, row.name, row.latin, row.essence, row.formal, row.active, row.detection, row.indexCash,
         row.moeinType, row.total});
}

int fBudGroupKey(const QString &code)
{
    return fSqlValue(
               QStringLiteral("SELECT RecNo FROM Tbl_Bud_DefineGroup WHERE Company = ? AND CodeGroup = ?"),
               {Session.CompanyCode, code})
        .toInt();
}

int fBudTotalKey(const QString &code)
{
    return fSqlValue(
               QStringLiteral("SELECT RecNo FROM Tbl_Bud_DefineTotal WHERE Company = ? AND CodeTotal = ?"),
               {Session.CompanyCode, code})
        .toInt();
}

bool fBudOtherCashTotal(int except)
{
    return !fSqlIsEmpty(
        QStringLiteral("SELECT 1 FROM Tbl_Bud_DefineTotal WHERE Company = ? AND IsCash = 1 AND RecNo <> ?"),
        {Session.CompanyCode, except});
}

void pBudCarryTotalActive(int total, bool active)
{
    pExecSQL(QStringLiteral("UPDATE Tbl_Bud_DefineMoein SET Active = ? WHERE Company = ? AND RefTotal = ?"
                            " AND Active <> ?"),
             {active ? 1 : 0, Session.CompanyCode, total, active ? 1 : 0});
}

QString fBudGroupMoeinName(int group)
{
    return fSqlValue(
        QStringLiteral("SELECT Name FROM Tbl_Bud_DefineGroupMoein WHERE Company = ? AND RecNo = ?"),
        {Session.CompanyCode, group});
}

BudTreeNode fBudGroupMoein(int group)
{
    return fNode(QStringLiteral("SELECT g.Name, g.CodeParent || g.CodeGroup, EXISTS (SELECT 1"
                                " FROM Tbl_Bud_DefineGroupMoein c WHERE c.Company = g.Company"
                                " AND c.Parent = g.RecNo) FROM Tbl_Bud_DefineGroupMoein g"
                                " WHERE g.Company = ? AND g.RecNo = ?"),
                 {Session.CompanyCode, group});
}

BudTreeNode fBudFormalGroup(const char *groupTable, int group, int formalKind)
{
    return fNode(QStringLiteral("SELECT g.Name, NULL, EXISTS (SELECT 1 FROM %1 c"
                                " WHERE c.Company = g.Company AND c.Parent = g.RecNo)"
                                " FROM %1 g WHERE g.Company = ? AND g.RecNo = ? AND g.FormalType = ?")
                     .arg(QLatin1String(groupTable)),
                 {Session.CompanyCode, group, formalKind});
}

bool fBudMoeinOnYearVouchers(int moein)
{
    return !fSqlIsEmpty(QStringLiteral("SELECT 1 FROM Tbl_Bud_DetailDocumentAccounting d"
                                       " JOIN Tbl_Bud_HeadDocumentAccounting h ON h.Company = d.Company"
                                       " AND h.RecNo = d.RefRecNo WHERE d.Company = ? AND d.RNMoein = ?"
                                       " AND h.FiscalYear = ?"),
                        {Session.CompanyCode, moein, Session.FiscalYearStart});
}

void pBudNoteMoeinDocuments(int moein)
{
    pExecSQL(QStringLiteral("SELECT dbo.SP_Bud_NoteMoeinDocuments(?, ?, ?)"),
             {Session.CompanyCode, Session.FiscalYearStart, moein});
}

QString fBudOfferedValutasSql()
{
    QStringList rows;
    for (const ListedValuta &v : ListValuta)
        rows << QStringLiteral("(%1, '%2', '%3', '%4', '%5')")
                    .arg(v.number)
                    .arg(QString::fromUtf8(v.name), QLatin1String(v.latin), QString::fromUtf8(v.country),
                         QLatin1String(v.alpha));
    // The rows are the program's own constants.
    return QStringLiteral(
               "SELECT * FROM (VALUES %1) AS ListValuta (CodeValuta, NameValuta, NameLatin, Country, Alpha)"
               " WHERE CodeValuta NOT IN (SELECT CodeValuta FROM Tbl_Bud_DefineValuta WHERE Company = ?)")
        .arg(rows.join(u','));
}

int fBudNextHandValuta()
{
    const QString largest =
        fSqlValue(QStringLiteral("SELECT max(CodeValuta) FROM Tbl_Bud_DefineValuta WHERE Company = ?"),
                  {Session.CompanyCode});
    if (largest.isEmpty()) return 27;
    const int number = largest.toInt();
    return number > 26 ? number + 1 : number + 26;
}

void pBudClearDefaultValuta(int except)
{
    pExecSQL(
        QStringLiteral("UPDATE Tbl_Bud_DefineValuta SET DefaultValue = 0 WHERE Company = ? AND RecNo <> ?"
                       " AND DefaultValue = 1"),
        {Session.CompanyCode, except});
}

QStringList fBudCompanyTypes()
{
    QStringList types;
    QSqlQuery q = fOpenQuery(
        QStringLiteral("SELECT TypeCompany FROM Tbl_Main_StaticValue WHERE Number <= 10 ORDER BY Number"));
    while (q.next())
        types << q.value(0).toString();
    return types;
}

KeyNames fBudActivePersons()
{
    return fKeyNames(QStringLiteral("SELECT CodePersona, NamePersona || ' ' || FamilyPersona"
                                    " FROM Tbl_Bud_DefinePersona WHERE Company = ? AND Active = 1"
                                    " ORDER BY CodePersona"),
                     {Session.CompanyCode});
}

KeyNames fBudServers()
{
    return fKeyNames(
        QStringLiteral("SELECT ServerCode, ServerDes FROM Rep.Tbl_DefineServer WHERE Company = ? "
                       "ORDER BY ServerCode"),
        {Session.CompanyCode});
}

bool fBudCellarTitleTaken(const QString &kind, const QString &title, int except)
{
    return !fSqlIsEmpty(
        QStringLiteral("SELECT 1 FROM Tbl_Bud_DefineCellar WHERE Company = ? AND RecNo <> ?"
                       " AND left(CodeCellar, ?) = ?"
                       " AND regexp_replace(NameCellar, '\\s', '', 'g') = regexp_replace(?, '\\s', '', 'g')"),
        {Session.CompanyCode, except, int(kind.size()), kind, title});
}
