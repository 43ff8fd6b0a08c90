#pragma once

// The grammar of the grid's filter strip. What a user types under a column title becomes one condition
// on that column's field:
//   v        texts: values containing v (beginning with v in a code column); numbers: equal to v
//   =v       equal to v
//   a..b     from a to b, both included (a:b is the same; either end may be left out)
// Texts compare without letter case, ranges of texts in Persian alphabet order (so ranges of solar dates
// "1402/01/01" select the days between); numbers compare by value, exactly. Each condition is shown in the
// data set filter syntax ("Name Like '%a%'", quotes doubled) and tested on rows in memory, or rendered as
// SQL with the typed values bound, for lists that the server filters.

#include "data/DataSet.h"

#include <QString>
#include <memory>
#include <vector>

// What a condition needs of its column.
struct FilterField
{
    QString name;   // the field name, as the condition text shows it
    int index = -1; // the field in the data set's rows
    bool numeric = false;
    bool codeField = false;          // texts match from the start
    bool useFilterSaparator = false; // the typed number carries "," groups
};

struct FilterNumber;

class FilterCondition
{
public:
    // The condition of the typed value; an empty value (or a range with no end) gives an empty one.
    static FilterCondition parse(const FilterField &field, const QString &typed);

    bool isEmpty() const { return m_text.isEmpty(); }
    QString text() const { return m_text; }
    bool matches(const QVariantList &row) const;
    // The condition as SQL on the field named fieldNames[index]; its values are appended to values.
    QString sql(const QStringList &fieldNames, QVariantList &values) const;

private:
    enum class Op
    {
        Contains,
        StartsWith,
        Equal,
        Range
    };
    bool matchesText(const QVariant &value) const;
    bool matchesNumber(const QVariant &value) const;

    QString m_text;
    int m_field = -1;
    bool m_numeric = false;
    Op m_op = Op::Equal;
    QString m_value, m_low, m_high; // texts; an empty end of a range is open
    std::shared_ptr<const FilterNumber> m_number, m_lowNumber,
        m_highNumber; // numbers; null when open or none
};

// The conditions joined with " And ".
QString fFilterText(const std::vector<FilterCondition> &conditions);
// The conditions as one SQL condition with "?" for each of values; empty without a condition.
QString fFilterSql(const std::vector<FilterCondition> &conditions, const QStringList &fieldNames,
                   QVariantList &values);
// A row filter that passes the rows meeting every condition.
DataSet::RowFilter fRowFilter(std::vector<FilterCondition> conditions);
