#pragma once

// What one run of the comparative sales report takes and how it reaches the server: the report window's
// items, period and options, the filter window's choices as typed values (Sal.SP_ReportSaleCollation),
// and the period columns the server lays out (Sal.Fun_ReportCollationPeriods). No text of the user becomes
// part of a statement.

#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariantList>

struct TSaleCollationRequest
{
    QList<int> priority; // the grouping items (1..15) in the user's order
    QString startDate;   // the period as solar dates
    QString endDate;
    QString startYear; // the StartFiscalYear of the start and end fiscal years
    QString endYear;
    bool yearly = false;
    bool selectedMonths = false;
    bool cumulative = false;
    bool quantity = false;
    QJsonObject filter; // the keys Sal.SP_ReportSaleCollation names
};

namespace SaleCollation {
// The fifteen grouping items by number (index 0 is item 1).
QStringList fItemNames();
// The Tbl_Main_TempFilter list of an item's chosen values, 0 for the items without one (1, 7, 12).
int fItemIndex(int item);
// The report filter's key of a list (its ItemIndex): "Issuers" (2) ... "Suppliers" (16); empty for none.
QString fFilterKey(int itemIndex);
// Whether the list's values name their kind of service too (goods and goods groups).
bool fCombined(int itemIndex);
// The row statuses the status boxes admit: those ticked; none ticked admits every status but void, which
// the server reads from an empty list.
QList<int> fStatuses(bool temporary, bool confirmed, bool voided, bool closed);
// The period columns of a request: (name, caption) in order; throws SqlError when the server refuses.
QList<QPair<QString, QString>> fPeriods(const TSaleCollationRequest &request);
// The statement of a run with columns Ordering, Depth, DesField and Col1..Col<columns>, lines in tree
// order, and its values.
QString fSql(const TSaleCollationRequest &request, int columns, QVariantList &values);
} // namespace SaleCollation
