#include "reports/Unit_Sal_CollationData.h"

#include "data/DataSet.h"

#include <QJsonDocument>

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
} // namespace SaleCollation
