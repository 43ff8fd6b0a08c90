#pragma once

// The data layer of the goods status window (TForm_Sal_ReportInformationObject): the status and the
// attributes calls, the side panel's sale summary and the selection panel's lists. A narrowing list is an
// int[] of keys, or null for no narrowing. Every call throws SqlError.

#include "data/Unit_Sql.h"

#include <optional>

// Each goods item's status of the fiscal year to end (Sal.SP_ReportInformationObject), narrowed by the
// ticked inventory kinds, sale goods groups, goods and barcodes.
SqlStatement fSalGoodsStatus(const QString &start, const QString &end, const QVariant &kinds, const QVariant &groups,
                             const QVariant &goods, const QVariant &barcodes);
// The goods of an item group and its subgroups with their specials (Sal.SP_ObjectSpecial).
SqlStatement fSalGoodsSpecials(int itemGroup, bool allPrices, const QVariant &goods, const QVariant &barcodes);
// An item's issue value less returns, its sold, returned and net quantities of the period
// (Sal.Fun_ObjectSaleSummary); none when the server gives no row.
std::optional<QVariantList> fSalGoodsSaleSummary(const QVariant &item, const QString &start, const QString &end);

// The selection panel's list (0 inventory kinds, 1 sale goods groups, 2 goods, 3 barcodes) in code order.
struct SalGoodsChoice
{
    int recNo = 0;
    QString code, name;
};
QList<SalGoodsChoice> fSalGoodsChoices(int list);
