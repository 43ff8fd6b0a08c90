#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>
#include <functional>

class DataSet;
class QTabWidget;
class QWidget;
class TColumn;
class TMyDBGrid;

// What the windows of trade documents (the sale document, the shop, the purchase invoice and the service
// purchase) do alike around their rows: the two pages, the list's columns, the rows a save sends and the
// server's refusal asked before an action.
namespace TradeDocument {

// The document page ("صدور سند", TabSheet_Detail) and the list page ("ليست اسناد", TabSheet_Head) of a
// window, the list first or second.
struct Pages
{
    QTabWidget *control;
    QWidget *detail;
    QWidget *list;
};
Pages fPages(QWidget *owner, const char *name, bool listFirst);

struct ListColumn
{
    const char *field;
    const char *title; // UTF-8
};
// A read-only list grid on the page with these columns.
TMyDBGrid *fListGrid(QWidget *page, const QList<ListColumn> &columns);
TColumn *fListColumn(TMyDBGrid *grid, const char *field);

// How a save takes the rows: under their fields' names as they are or in lower case, an empty text as no
// value or as typed, each with its place among the rows sent (rowField, from 1).
struct LineForm
{
    bool lowerNames = false;
    bool emptyAsNull = true;
    QString rowField = QStringLiteral("row");
};
// A row's values (r from 0) in the form, without its place.
QVariantMap fRowValues(const DataSet &rows, int r, const LineForm &form);
// The rows that hold something (an item, or a name typed), in their order: the empty row Enter leaves at
// the end is none of them. `line` gives a row's values, else fRowValues.
QList<QVariantMap> fLines(const DataSet &rows, const LineForm &form,
                          const std::function<QVariantMap(int)> &line = {});

// Why the server refuses an action on the document (empty: it does not): true when it does, told to the
// user; a read that failed is told and counts as refused.
bool fRefused(const std::function<QString()> &refusal);

} // namespace TradeDocument
