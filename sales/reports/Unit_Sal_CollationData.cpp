#include "reports/Unit_Sal_CollationData.h"

#include "data/DataSet.h"
#include "data/Session.h"

#include <QJsonDocument>
#include <QSqlQuery>

namespace {
// A list's source rows as RecNo, Code, Name and Kind (the kind of service of goods and their groups), and
// the captions of code and name.
struct CollationListRows
{
    int itemIndex;
    const char *sql;
    const char *captions[2];
};
const CollationListRows CollationListSources[] = {
    {2,
     "SELECT u.UserID::text AS RecNo, u.UserName::text AS Code, f.NameFormal::text AS Name, NULL::text AS "
     "Kind "
     "FROM Tbl_Main_DefineUser u LEFT JOIN View_Acc_ListFormal f ON f.Company = u.Company AND f.RecNo = "
     "u.RNPersona WHERE u.Company = ? ORDER BY u.UserName",
     {"نام کاربر", "نام شخصي"}},
    {4,
     "SELECT RecNo::text AS RecNo, SaleCenterCode::text AS Code, SaleCenterName::text AS Name, NULL::text AS "
     "Kind FROM Sal.View_DefineSaleCenter WHERE Company = ? ORDER BY SaleCenterCode",
     {"کد مرکز فروش", "عنوان مرکز فروش"}},
    {5,
     "SELECT RecNo::text AS RecNo, GroupCode::text AS Code, GroupName::text AS Name, NULL::text AS Kind FROM "
     "Sal.Tbl_GroupCustomer WHERE Company = ? ORDER BY IndexKind, GroupCode",
     {"کد گروه", "عنوان گروه"}},
    {6,
     "SELECT RecNo::text AS RecNo, CustomerCode::text AS Code, CustomerName::text AS Name, NULL::text AS "
     "Kind "
     "FROM Sal.View_DefineCustomer WHERE Company = ? ORDER BY CustomerCode",
     {"کد مشتري", "عنوان مشتري"}},
    {7,
     "SELECT * FROM (SELECT RecNo::text AS RecNo, GroupCode::text AS Code, GroupName::text AS Name, "
     "'1'::text "
     "AS Kind FROM Sal.Tbl_GroupObject WHERE Company = ? UNION ALL SELECT RecNo::text, GroupCode::text, "
     "GroupName::text, '2' FROM Sal.Tbl_GroupService WHERE Company = ?) g ORDER BY Kind, Code",
     {"کد گروه", "عنوان گروه"}},
    {8,
     "SELECT RecNo::text AS RecNo, CodeObject::text AS Code, NameObject::text AS Name, KindOfService::text "
     "AS "
     "Kind FROM Sal.View_ObjectsAndServices WHERE Company = ? AND KindOfService IN (1, 2) ORDER BY "
     "KindOfService, CodeObject",
     {"کد محصول", "عنوان محصول"}},
    {10,
     "SELECT Child::text AS RecNo, Child::text AS Code, Name::text AS Name, NULL::text AS Kind FROM "
     "Tbl_Main_Geography WHERE Company = ? AND Code IS NULL AND Child <> 0 ORDER BY Name",
     {"کد استان", "عنوان استان"}},
    {11,
     "SELECT Child::text AS RecNo, Code::text AS Code, Name::text AS Name, NULL::text AS Kind FROM "
     "Tbl_Main_Geography WHERE Company = ? AND Code IS NOT NULL ORDER BY Name",
     {"کد شهرستان", "عنوان شهرستان"}},
    {12,
     "SELECT RecNo::text AS RecNo, SellerCode::text AS Code, SellerName::text AS Name, NULL::text AS Kind "
     "FROM "
     "Sal.View_DefineSeller WHERE Company = ? ORDER BY SellerCode",
     {"کد واسط", "عنوان واسط"}},
    {13,
     "SELECT RecNo::text AS RecNo, ProcessCode::text AS Code, ProcessName::text AS Name, NULL::text AS Kind "
     "FROM Sal.Tbl_DefineProcess WHERE Company = ? ORDER BY ProcessCode",
     {"کد فرآيند", "عنوان فرآيند"}},
    {14,
     "SELECT RecNo::text AS RecNo, CodeProject::text AS Code, NameProject::text AS Name, NULL::text AS Kind "
     "FROM Tbl_Acc_DefineProject WHERE Company = ? ORDER BY CodeProject",
     {"کد پروژه", "عنوان پروژه"}},
    {15,
     "SELECT RecNo::text AS RecNo, TreatyCode::text AS Code, TreatyName::text AS Name, NULL::text AS Kind "
     "FROM Sal.View_DefineTreaty WHERE Company = ? ORDER BY TreatyCode",
     {"کد قرارداد", "عنوان قرارداد"}},
    {16,
     "SELECT DISTINCT f.RecNo::text AS RecNo, f.CodeFormal::text AS Code, f.NameFormal::text AS Name, "
     "NULL::text AS Kind FROM View_Acc_ListFormal f JOIN Sal.Tbl_DefineSupplier s ON s.Company = f.Company "
     "AND f.RecNo = coalesce(s.RNPersona, s.RNCompany) WHERE f.Company = ? ORDER BY 2",
     {"کد تامین کننده", "نام تامین کننده"}},
};

// A value of the fiscal year's first (or, descending, last) sale document that meets condition.
QString fCollationHeadValue(const QString &column, const QString &condition, bool descending,
                            const QVariantList &values)
{
    return fSqlValue(QStringLiteral("SELECT ") + column +
                         QStringLiteral(" FROM Sal.Tbl_HeadDocument WHERE Company = ? AND FiscalYear = ?") +
                         condition + QStringLiteral(" ORDER BY DocumentNo") +
                         (descending ? QStringLiteral(" DESC LIMIT 1") : QStringLiteral(" LIMIT 1")),
                     QVariantList{Session.CompanyCode} + values);
}
} // namespace

namespace SaleCollation {
QStringList fItemNames()
{
    return {QStringLiteral("مرور فروش"),
            QStringLiteral("مرکز فروش"),
            QStringLiteral("گروه مشتريان"),
            QStringLiteral("مشتري"),
            QStringLiteral("گروه کالا / خدمات"),
            QStringLiteral("کالا / خدمات"),
            QStringLiteral("عوامل"),
            QStringLiteral("استان"),
            QStringLiteral("شهرستان"),
            QStringLiteral("واسط"),
            QStringLiteral("فرآيند"),
            QStringLiteral("اسناد"),
            QStringLiteral("پروژه"),
            QStringLiteral("قرارداد"),
            QStringLiteral("تامین کننده")};
}

int fItemIndex(int item)
{
    static const int indexes[] = {0, 4, 5, 6, 7, 8, 0, 10, 11, 12, 13, 0, 14, 15, 16};
    return item >= 1 && item <= 15 ? indexes[item - 1] : 0;
}

QString fFilterKey(int itemIndex)
{
    static const char *keys[] = {"Issuers", "Approvers", "SaleCentres", "CustomerGroups", "Customers",
                                 "Groups",  "Items",     nullptr,       "Provinces",      "Cities",
                                 "Sellers", "Processes", "Projects",    "Treaties",       "Suppliers"};
    return itemIndex >= 2 && itemIndex <= 16 && keys[itemIndex - 2] ? QString::fromLatin1(keys[itemIndex - 2])
                                                                    : QString();
}

bool fCombined(int itemIndex)
{
    return itemIndex == 7 || itemIndex == 8;
}

QList<int> fStatuses(bool temporary, bool confirmed, bool voided, bool closed)
{
    QList<int> statuses;
    if (temporary) statuses << 1;
    if (confirmed) statuses << 2;
    if (voided) statuses << 3;
    if (closed) statuses << 4;
    return statuses;
}

QList<QPair<QString, QString>> fPeriods(const TSaleCollationRequest &r)
{
    DataSet periods;
    periods.setSql(
        QStringLiteral("SELECT Name, Caption FROM Sal.Fun_ReportCollationPeriods(?, ?, ?, ?, ?, ?) "
                       "ORDER BY Idx"),
        {r.yearly, r.selectedMonths, r.startDate, r.endDate, r.startYear, r.endYear});
    periods.open();
    QList<QPair<QString, QString>> columns;
    for (periods.first(); !periods.eof(); periods.next())
        columns << qMakePair(periods.asString(QStringLiteral("Name")),
                             periods.asString(QStringLiteral("Caption")));
    return columns;
}

QString fSql(const TSaleCollationRequest &r, int columns, QVariantList &values)
{
    QStringList priority;
    for (int item : r.priority)
        priority << QString::number(item);
    values = QVariantList{QString(QStringLiteral("{") + priority.join(u',') + u'}'),
                          r.startDate,
                          r.endDate,
                          r.yearly,
                          r.selectedMonths,
                          r.cumulative,
                          r.startYear,
                          r.endYear,
                          r.quantity,
                          QString::fromUtf8(QJsonDocument(r.filter).toJson(QJsonDocument::Compact))};
    QString sql = QStringLiteral("SELECT r.Ordering, r.Depth, r.DesField");
    for (int k = 1; k <= columns; ++k)
        sql += QStringLiteral(", r.Amounts[%1] AS Col%1").arg(k);
    return sql + QStringLiteral(" FROM Sal.SP_ReportSaleCollation(?::integer[], ?, ?, ?, ?, ?, ?, ?, ?, "
                                "?::jsonb) r WHERE true");
}

QString fFirstNumber(const QVariant &year)
{
    return fCollationHeadValue(QStringLiteral("DocumentNo"), {}, false, {year});
}

QString fLastNumber(const QVariant &year)
{
    return fCollationHeadValue(QStringLiteral("DocumentNo"), {}, true, {year});
}

QString fFirstNumberFrom(const QVariant &year, const QString &from)
{
    return fCollationHeadValue(QStringLiteral("DocumentNo"), QStringLiteral(" AND DocumentDate >= ?"), false,
                               {year, from});
}

QString fLastNumberTo(const QVariant &year, const QString &to)
{
    return fCollationHeadValue(QStringLiteral("DocumentNo"), QStringLiteral(" AND DocumentDate <= ?"), true,
                               {year, to});
}

QString fDateFromNumber(const QVariant &year, int from)
{
    return fCollationHeadValue(QStringLiteral("DocumentDate"), QStringLiteral(" AND DocumentNo >= ?"), false,
                               {year, from});
}

QString fDateToNumber(const QVariant &year, int to)
{
    return fCollationHeadValue(QStringLiteral("DocumentDate"), QStringLiteral(" AND DocumentNo <= ?"), true,
                               {year, to});
}

std::optional<ListSource> fListSource(int itemIndex)
{
    for (const CollationListRows &source : CollationListSources) {
        if (source.itemIndex != (itemIndex == 3 ? 2 : itemIndex)) continue;
        QVariantList values = {Session.CompanyCode};
        if (itemIndex == 7) values << Session.CompanyCode;
        return ListSource{{QString::fromUtf8(source.sql), values}, QString::fromUtf8(source.captions[0]),
                          QString::fromUtf8(source.captions[1])};
    }
    return std::nullopt;
}

QList<FormKind> fFormKinds()
{
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT FormName, IndexKind, IndexSpecial FROM Sal.Tbl_DefineForm WHERE "
                                            "Company = ? AND IndexKind BETWEEN 3000 AND 3499 ORDER BY IndexKind"),
                             {Session.CompanyCode});
    QList<FormKind> kinds;
    while (q.next())
        kinds.append({q.value(0).toString(), q.value(1).toInt(), q.value(2).toInt()});
    return kinds;
}

SqlStatement fChosenValues(qint64 filter, int itemIndex)
{
    return {QStringLiteral("SELECT RecNo, Field1, Field2, Field3, Field4 FROM Tbl_Main_TempFilter "
                           "WHERE FilterID = ? AND ItemIndex = ? ORDER BY Field2, RecNo"),
            {filter, itemIndex}};
}

void pAddChosen(qint64 filter, int itemIndex, const QString &recNo, const QVariantList &fields)
{
    pExecSQL(QStringLiteral("INSERT INTO Tbl_Main_TempFilter (Company, UserID, FilterID, ItemIndex, RecNo, "
                            "Field1, Field2, Field3, Field4) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?) ON CONFLICT "
                            "DO NOTHING"),
             QVariantList{Session.CompanyCode, Session.UserCode, filter, itemIndex, recNo} + fields);
}

void pRemoveChosen(qint64 filter, int itemIndex, const QVariant &recNo)
{
    pExecSQL(QStringLiteral("DELETE FROM Tbl_Main_TempFilter WHERE FilterID = ? AND ItemIndex = ? AND RecNo = ?"),
             {filter, itemIndex, recNo});
}

QString fOrder()
{
    return QStringLiteral(" ORDER BY r.Ordering DESC");
}
} // namespace SaleCollation
