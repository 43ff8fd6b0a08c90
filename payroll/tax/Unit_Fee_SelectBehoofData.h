#pragma once

// The data layer of the twelve-month list (TForm_Fee_SelectBehoof): the items a list may show, the items
// chosen per tax kind, and the year's list. Each call throws SqlError. A list is a row a month with the
// whole company's sums and the month's summaries of all offices together (dbo.Fun_Fee_TwelveMonthList:
// their registrations joined, payments and staff summed), so a month of several offices is not counted
// twice.

#include <QList>
#include <QString>
#include <QStringList>

class DataSet;

static constexpr int RightTwelveMonthChoice = 716;

// Tax of Tbl_Fee_SelectBehoof: which list the chosen items are for.
enum class TwelveMonthTax
{
    Percent = 0, /**< "درصد" */
    Table = 1    /**< "جدول مالياتي" */
};

// An item of the lists: "P<code>" and its caption.
struct FeeListItem
{
    QString item, caption;
};
// The rial-valued benefit and information items, captioned with their kind and type, by code.
QList<FeeListItem> fFeeTwelveMonthItems();
// The items chosen for the tax kind, in their order.
QList<FeeListItem> fFeeTwelveMonthChosen(TwelveMonthTax tax);
// Replaces the items chosen for the tax kind by items ("P<code>"), in their order, as one unit of work.
void pSaveFeeTwelveMonthChosen(TwelveMonthTax tax, const QStringList &items);
// The year's list, a column an item, then the pay, tax (P119, P120 unless chosen), the payments and
// registrations; titled by title.
void pOpenFeeTwelveMonthList(DataSet &rows, int year, TwelveMonthTax tax, const QStringList &items,
                             const QString &title);
