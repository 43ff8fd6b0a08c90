#pragma once

// What one run of the comparative sales report takes and how it reaches the server: the report window's
// items, period and options, the filter window's choices as typed values (Sal.SP_ReportSaleCollation),
// and the period columns the server lays out (Sal.Fun_ReportCollationPeriods). No text of the user becomes
// part of a statement.

#include "data/Unit_Sql.h"

#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <optional>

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

// The session's company's sale documents of a fiscal year (its StartFiscalYear): the first and last
// numbers, those dated on or after from and on or before to, and the dates of the first numbered from or
// later and the last numbered to or earlier; empty when there is none or the read fails.
QString fFirstNumber(const QVariant &year);
QString fLastNumber(const QVariant &year);
QString fFirstNumberFrom(const QVariant &year, const QString &from);
QString fLastNumberTo(const QVariant &year, const QString &to);
QString fDateFromNumber(const QVariant &year, int from);
QString fDateToNumber(const QVariant &year, int to);

// The filter window's list of a TempFilter list (its ItemIndex) as rows of RecNo, Code, Name and Kind (all
// text; Kind the kind of service of goods and their groups) of the session's company, with the captions of
// code and name; none for a list without one. The approvers' list (3) is the issuers' (2).
struct ListSource
{
    SqlStatement rows;
    QString codeCaption, nameCaption;
};
std::optional<ListSource> fListSource(int itemIndex);
// The company's sale forms of the sale kinds (IndexKind 3000 to 3499) in kind order, for the kinds page.
struct FormKind
{
    QString name;
    int kind = 0;
    int special = 0;
};
QList<FormKind> fFormKinds();
// The chosen values of a list under a window's FilterID (fields: Field1 to Field4), the value added (once)
// and removed; the writes throw SqlError.
SqlStatement fChosenValues(qint64 filter, int itemIndex);
void pAddChosen(qint64 filter, int itemIndex, const QString &recNo, const QVariantList &fields);
void pRemoveChosen(qint64 filter, int itemIndex, const QVariant &recNo);
// The order the report's rows are shown in, after fSql: the last grouping item first.
QString fOrder();
} // namespace SaleCollation
