#include "data/DataSet.h"

#include "data/Unit_Sql.h"

#include <QCollator>
#include <QLocale>
#include <QSet>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlResult>
#include <algorithm>
#include <libpq-fe.h>
#include <numeric>

namespace {
const QString ClosedError = QStringLiteral("Cannot perform this operation on a closed dataset");
const QString RowChangedError = QStringLiteral(
    "Row cannot be located for updating. Some values may have been changed since it was last read.");

DataSet::FieldKind kindOf(QMetaType type)
{
    switch (type.id()) {
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return DataSet::FieldKind::Integer;
    case QMetaType::Float:
    case QMetaType::Double:
        return DataSet::FieldKind::Number;
    case QMetaType::QString:
        return DataSet::FieldKind::Text;
    default:
        return DataSet::FieldKind::Other;
    }
}

// Where each column of the result comes from is known to the server's result, not to Qt.
const PGresult *pgResult(const QSqlQuery &query)
{
    const QVariant handle = query.result()->handle();
    const QByteArrayView type(handle.typeName());
    if (type != "PGresult*" && type != "pg_result*") return nullptr;
    return *static_cast<PGresult *const *>(handle.constData());
}

// A plain decimal text ("-0012.500"), reduced to what decides its order.
struct Decimal
{
    bool negative = false;
    QStringView whole;
    QStringView fraction;
};

bool allDigits(QStringView s)
{
    return std::all_of(s.begin(), s.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

std::optional<Decimal> parseDecimal(QStringView s)
{
    Decimal d;
    if (s.startsWith(u'-') || s.startsWith(u'+')) {
        d.negative = s.front() == u'-';
        s = s.mid(1);
    }
    const qsizetype point = s.indexOf(u'.');
    d.whole = point < 0 ? s : s.left(point);
    d.fraction = point < 0 ? QStringView() : s.mid(point + 1);
    if ((d.whole.isEmpty() && d.fraction.isEmpty()) || !allDigits(d.whole) || !allDigits(d.fraction))
        return std::nullopt;
    while (d.whole.startsWith(u'0'))
        d.whole = d.whole.mid(1);
    while (d.fraction.endsWith(u'0'))
        d.fraction.chop(1);
    if (d.whole.isEmpty() && d.fraction.isEmpty()) d.negative = false;
    return d;
}

int sign(qsizetype v)
{
    return (v > 0) - (v < 0);
}

int compareDecimals(const Decimal &a, const Decimal &b)
{
    if (a.negative != b.negative) return a.negative ? -1 : 1;
    int c = sign(a.whole.size() - b.whole.size());
    if (c == 0) c = sign(a.whole.compare(b.whole));
    if (c == 0) c = sign(a.fraction.compare(b.fraction));
    return a.negative ? -c : c;
}

// A text value without a copy.
const QString &textOf(const QVariant &v)
{
    return *static_cast<const QString *>(v.constData());
}

bool isInteger(const QVariant &v)
{
    return kindOf(v.metaType()) == DataSet::FieldKind::Integer;
}

// Numbers held as integers, doubles or exact decimal text; nullopt when either is not a number.
std::optional<int> compareNumbers(const QVariant &a, const QVariant &b)
{
    if (isInteger(a) && isInteger(b)) {
        const qlonglong x = a.toLongLong(), y = b.toLongLong();
        return (x > y) - (x < y);
    }
    if (a.typeId() == QMetaType::QString && b.typeId() == QMetaType::QString) {
        const std::optional<Decimal> x = parseDecimal(textOf(a)), y = parseDecimal(textOf(b));
        if (x && y) return compareDecimals(*x, *y);
    } else if (a.typeId() != QMetaType::Double && b.typeId() != QMetaType::Double) {
        const QString x = a.toString(), y = b.toString();
        const std::optional<Decimal> dx = parseDecimal(x), dy = parseDecimal(y);
        if (dx && dy) return compareDecimals(*dx, *dy);
    }
    bool okA = false, okB = false;
    const double x = a.toDouble(&okA), y = b.toDouble(&okB);
    if (!okA || !okB) return std::nullopt;
    return (x > y) - (x < y);
}

// Sort order of two values of one field: nulls first.
int compareValues(const QVariant &a, const QVariant &b, DataSet::FieldKind kind, const QCollator &collator)
{
    if (a.isNull() || b.isNull()) return int(b.isNull()) - int(a.isNull());
    switch (kind) {
    case DataSet::FieldKind::Integer:
    case DataSet::FieldKind::Number:
        if (const std::optional<int> c = compareNumbers(a, b)) return *c;
        break;
    case DataSet::FieldKind::Text:
        return collator.compare(a.toString(), b.toString());
    case DataSet::FieldKind::Other: {
        const QPartialOrdering order = QVariant::compare(a, b);
        if (order != QPartialOrdering::Unordered)
            return order == QPartialOrdering::Less ? -1 : order == QPartialOrdering::Greater ? 1 : 0;
        break;
    }
    }
    return a.toString().compare(b.toString());
}

bool matches(const QVariant &value, const QVariant &wanted, DataSet::FieldKind kind,
             DataSet::LocateOptions options)
{
    if (value.isNull() || wanted.isNull()) return value.isNull() && wanted.isNull();
    switch (kind) {
    case DataSet::FieldKind::Integer:
    case DataSet::FieldKind::Number:
        return compareNumbers(value, wanted) == 0;
    case DataSet::FieldKind::Text: {
        const Qt::CaseSensitivity cs =
            options & DataSet::CaseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive;
        const QString text = value.toString();
        return options & DataSet::PartialKey ? text.startsWith(wanted.toString(), cs)
                                             : text.compare(wanted.toString(), cs) == 0;
    }
    case DataSet::FieldKind::Other:
        break;
    }
    return value.toString() == wanted.toString();
}

bool isName(const QString &name, QLatin1StringView expected)
{
    return name.trimmed().compare(expected, Qt::CaseInsensitive) == 0;
}
} // namespace

DataSet::DataSet(QObject *parent, const QString &connectionName)
    : QAbstractTableModel(parent), m_connection(connectionName)
{
}

void DataSet::setSql(const QString &sql, const QVariantList &values)
{
    m_sql = sql;
    m_values = values;
}

QSqlDatabase DataSet::database() const
{
    return QSqlDatabase::database(m_connection, false);
}

void DataSet::requireOpen() const
{
    if (!isOpen()) throw SqlError(ClosedError);
}

void DataSet::open()
{
    if (isOpen()) return;
    QSqlQuery query = fOpenQuery(m_sql, m_values, database());
    const QSqlRecord record = query.record();
    const PGresult *result = pgResult(query);
    const int count = record.count();
    std::vector<Field> fields;
    fields.reserve(count);
    for (int i = 0; i < count; ++i)
        fields.push_back({record.fieldName(i), kindOf(record.field(i).metaType()),
                          result ? quint32(PQftable(result, i)) : 0u, result ? PQftablecol(result, i) : 0});
    std::vector<QVariantList> rows;
    rows.reserve(std::max(query.size(), 0));
    while (query.next()) {
        QVariantList row;
        row.reserve(count);
        for (int i = 0; i < count; ++i)
            row.append(query.value(i));
        rows.push_back(std::move(row));
    }
    if (query.lastError().isValid()) throw SqlError(query.lastError().text());

    beginResetModel();
    m_fields = std::move(fields);
    m_fieldByName.clear();
    for (int i = count - 1; i >= 0; --i) // the first of equal names wins
        m_fieldByName.insert(m_fields[i].name.toLower(), i);
    m_rows = std::move(rows);
    m_live.resize(m_rows.size());
    std::iota(m_live.begin(), m_live.end(), 0);
    m_view = shownRows();
    m_target.reset();
    m_pos = m_view.empty() ? -1 : 0;
    m_bof = true;
    m_eof = m_view.empty();
    endResetModel();
    setState(State::Browse);
    Q_EMIT currentChanged(recNo());
}

void DataSet::close()
{
    if (!isOpen()) return;
    beginResetModel();
    m_fields.clear();
    m_fieldByName.clear();
    m_rows.clear();
    m_live.clear();
    m_view.clear();
    m_pos = -1;
    m_bof = m_eof = true;
    m_sort.clear();
    m_sortText.clear();
    m_original.clear();
    m_target.reset();
    endResetModel();
    setState(State::Inactive);
    Q_EMIT currentChanged(0);
}

// Leaving an edited row posts it, or drops it when nothing was assigned.
void DataSet::leaveRow()
{
    requireOpen();
    if (m_state != State::Edit && m_state != State::Insert) return;
    if (std::find(m_assigned.begin(), m_assigned.end(), true) != m_assigned.end())
        post();
    else
        cancel();
}

void DataSet::setState(State state)
{
    if (state == m_state) return;
    m_state = state;
    Q_EMIT stateChanged(state);
}

void DataSet::setCurrent(int pos, bool notify)
{
    const int before = m_pos;
    const int beforeSource = currentSource();
    m_pos = pos;
    if (notify || m_pos != before || currentSource() != beforeSource) Q_EMIT currentChanged(recNo());
}

void DataSet::moveTo(int pos, bool atStart, bool atEnd)
{
    m_bof = atStart || isEmpty();
    m_eof = atEnd || isEmpty();
    setCurrent(isEmpty() ? -1 : std::clamp(pos, 0, recordCount() - 1));
}

void DataSet::setRecNo(int recNo)
{
    leaveRow();
    moveTo(recNo - 1, false, false);
}

void DataSet::first()
{
    leaveRow();
    moveTo(0, true, false);
}

void DataSet::last()
{
    leaveRow();
    moveTo(recordCount() - 1, false, true);
}

void DataSet::next()
{
    leaveRow();
    moveTo(m_pos + 1, false, m_pos + 1 >= recordCount());
}

void DataSet::prior()
{
    leaveRow();
    moveTo(m_pos - 1, m_pos <= 0, false);
}

QStringList DataSet::fieldNames() const
{
    QStringList names;
    names.reserve(qsizetype(m_fields.size()));
    for (const Field &f : m_fields)
        names << f.name;
    return names;
}

int DataSet::fieldIndex(const QString &name) const
{
    return m_fieldByName.value(name.trimmed().toLower(), -1);
}

int DataSet::field(const QString &name) const
{
    requireOpen();
    const int i = fieldIndex(name);
    if (i < 0) throw SqlError(QStringLiteral("Field '%1' not found").arg(name));
    return i;
}

QVariant DataSet::value(const QString &name) const
{
    const int f = field(name);
    return m_pos < 0 ? QVariant() : m_rows[currentSource()][f];
}

QVariant DataSet::valueAt(int row, const QString &name) const
{
    const int f = field(name);
    if (row < 0 || row >= recordCount()) throw SqlError(QStringLiteral("Row %1 is out of range").arg(row));
    return m_rows[m_view[row]][f];
}

QString DataSet::asString(const QString &name) const
{
    const QVariant v = value(name);
    return v.isNull() ? QString() : v.toString();
}

bool DataSet::locate(const QStringList &fields, const QVariantList &values, LocateOptions options)
{
    requireOpen();
    if (fields.size() != values.size()) throw SqlError(QStringLiteral("Locate needs one value per field"));
    std::vector<int> indexes;
    for (const QString &name : fields)
        indexes.push_back(field(name));
    leaveRow();
    for (int pos = 0; pos < recordCount(); ++pos) {
        const QVariantList &row = m_rows[m_view[pos]];
        bool found = true;
        for (size_t i = 0; found && i < indexes.size(); ++i)
            found = matches(row[indexes[i]], values[qsizetype(i)], m_fields[indexes[i]].kind, options);
        if (found) {
            moveTo(pos, false, false);
            return true;
        }
    }
    return false;
}

std::vector<DataSet::SortKey> DataSet::parseSort(const QString &sort) const
{
    std::vector<SortKey> keys;
    for (const QString &part : sort.split(u',', Qt::SkipEmptyParts)) {
        QStringList words = part.simplified().split(u' ');
        bool descending = false;
        if (words.size() > 1 && (isName(words.last(), QLatin1StringView("DESC")) ||
                                 isName(words.last(), QLatin1StringView("ASC"))))
            descending = isName(words.takeLast(), QLatin1StringView("DESC"));
        QString name = words.join(u' ');
        if (name.startsWith(u'[') && name.endsWith(u']')) name = name.mid(1, name.size() - 2);
        if (name.isEmpty()) continue;
        keys.push_back({field(name), descending});
    }
    return keys;
}

std::vector<int> DataSet::shownRows() const
{
    std::vector<int> rows;
    rows.reserve(m_live.size());
    for (int r : m_live)
        if (!m_filter || m_filter(m_rows[r])) rows.push_back(r);
    sortRows(rows);
    return rows;
}

// Rows given in the query's order go into the sort's order; ties keep the query's order.
void DataSet::sortRows(std::vector<int> &rows) const
{
    if (m_sort.empty()) return;
    const QCollator collator(QLocale(QLocale::Persian, QLocale::Iran));
    std::stable_sort(rows.begin(), rows.end(), [&](int x, int y) {
        for (const SortKey &k : m_sort) {
            const int c =
                compareValues(m_rows[x][k.field], m_rows[y][k.field], m_fields[k.field].kind, collator);
            if (c != 0) return k.descending ? c > 0 : c < 0;
        }
        return false;
    });
}

void DataSet::setSort(const QString &sort)
{
    std::vector<SortKey> keys = parseSort(sort);
    leaveRow();
    m_sort = std::move(keys);
    m_sortText = sort.trimmed();

    // A new order of the same rows (the filter is not applied again, as a row added since may not pass
    // it): views keep their selection and current cell.
    const int source = currentSource();
    Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    std::vector<int> rowOf(m_rows.size(), -1);
    for (int i = 0; i < int(m_live.size()); ++i)
        rowOf[m_live[i]] = i;
    std::vector<int> view = m_view;
    std::sort(view.begin(), view.end(), [&](int x, int y) { return rowOf[x] < rowOf[y]; });
    sortRows(view);
    for (int i = 0; i < int(view.size()); ++i)
        rowOf[view[i]] = i;
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex &i : before)
        after << createIndex(rowOf[m_view[i.row()]], i.column());
    changePersistentIndexList(before, after);
    m_view = std::move(view);
    Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
    setCurrent(source < 0 ? -1 : rowOf[source]);
}

void DataSet::setFilter(const RowFilter &filter)
{
    leaveRow();
    m_filter = filter;
    const int source = currentSource();
    beginResetModel();
    m_view = shownRows();
    endResetModel();
    const auto kept = std::find(m_view.begin(), m_view.end(), source);
    const bool stays = source >= 0 && kept != m_view.end();
    m_bof = !stays || isEmpty();
    m_eof = isEmpty();
    setCurrent(stays ? int(kept - m_view.begin()) : isEmpty() ? -1 : 0, true);
}

void DataSet::clearFilter()
{
    if (isOpen())
        setFilter({});
    else
        m_filter = {};
}

void DataSet::edit()
{
    requireOpen();
    if (m_state != State::Browse) return;
    if (isEmpty()) {
        append();
        return;
    }
    m_original = m_rows[currentSource()];
    m_assigned.assign(m_fields.size(), false);
    setState(State::Edit);
}

void DataSet::setValue(const QString &name, const QVariant &value)
{
    setField(field(name), value);
}

void DataSet::setField(int f, const QVariant &value)
{
    edit();
    m_rows[currentSource()][f] = value;
    m_assigned[f] = true;
    const QModelIndex i = index(m_pos, f);
    Q_EMIT dataChanged(i, i, {Qt::DisplayRole, Qt::EditRole});
}

void DataSet::cancel()
{
    if (m_state == State::Edit) {
        m_rows[currentSource()] = m_original;
        setState(State::Browse);
        Q_EMIT dataChanged(index(m_pos, 0), index(m_pos, columnCount() - 1));
    } else if (m_state == State::Insert) {
        setState(State::Browse);
        removeShownRow(m_pos);
    }
    m_original.clear();
}

void DataSet::append()
{
    leaveRow();
    m_bof = false;
    m_eof = true;
    addNewRow(recordCount(), int(m_live.size()));
}

void DataSet::insert()
{
    leaveRow();
    const int source = currentSource();
    const auto live = std::find(m_live.begin(), m_live.end(), source);
    m_bof = m_eof = false;
    addNewRow(std::max(m_pos, 0), int(live - m_live.begin()));
}

void DataSet::addNewRow(int pos, int livePos)
{
    const int source = int(m_rows.size());
    beginInsertRows({}, pos, pos);
    m_rows.emplace_back(qsizetype(m_fields.size()));
    m_live.insert(m_live.begin() + livePos, source);
    m_view.insert(m_view.begin() + pos, source);
    m_pos = -1;
    endInsertRows();
    m_original = m_rows.back();
    m_assigned.assign(m_fields.size(), false);
    setState(State::Insert);
    setCurrent(pos, true);
}

void DataSet::removeShownRow(int pos)
{
    const int source = m_view[pos];
    beginRemoveRows({}, pos, pos);
    m_view.erase(m_view.begin() + pos);
    m_live.erase(std::find(m_live.begin(), m_live.end(), source));
    m_rows[source] = {};
    m_pos = -1;
    endRemoveRows();
    m_bof = m_eof = isEmpty();
    setCurrent(isEmpty() ? -1 : std::min(pos, recordCount() - 1), true);
}

const DataSet::Target &DataSet::target()
{
    if (m_target) return *m_target;
    quint32 table = 0;
    if (!m_uniqueTable.trimmed().isEmpty()) {
        QSqlQuery q = fOpenQuery(QStringLiteral("SELECT to_regclass(?)::oid"), {fQuotedIdent(m_uniqueTable)},
                                 database());
        if (q.next()) table = q.value(0).toUInt();
        if (table == 0) throw SqlError(QStringLiteral("Table %1 does not exist").arg(m_uniqueTable));
    } else {
        QSet<quint32> tables;
        for (const Field &f : m_fields)
            if (f.table != 0) tables.insert(f.table);
        if (tables.size() != 1)
            throw SqlError(QStringLiteral("The rows do not come from one table: name the table that receives "
                                          "changes (Unique Table)"));
        table = *tables.cbegin();
    }

    QSqlQuery q = fOpenQuery(
        QStringLiteral(
            "SELECT n.nspname, c.relname, a.attnum, a.attname, COALESCE(a.attnum = ANY (i.indkey), false) "
            "FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
            "JOIN pg_attribute a ON a.attrelid = c.oid AND a.attnum > 0 AND NOT a.attisdropped "
            "LEFT JOIN pg_index i ON i.indrelid = c.oid AND i.indisprimary "
            "WHERE c.oid = ? ORDER BY a.attnum"),
        {table}, database());
    Target t;
    QHash<int, QString> columns;
    QStringList keys;
    std::vector<int> keyNumbers;
    while (q.next()) {
        t.name = fQuotedIdent(q.value(0).toString()) + u'.' + fQuotedIdent(q.value(1).toString());
        columns.insert(q.value(2).toInt(), q.value(3).toString());
        if (q.value(4).toBool()) keyNumbers.push_back(q.value(2).toInt());
    }
    if (keyNumbers.empty()) throw SqlError(QStringLiteral("Table %1 has no primary key").arg(t.name));
    t.columns.resize(m_fields.size());
    for (size_t f = 0; f < m_fields.size(); ++f)
        if (m_fields[f].table == table) t.columns[f] = columns.value(m_fields[f].column);
    for (int number : keyNumbers) {
        const auto key = std::find_if(m_fields.begin(), m_fields.end(),
                                      [&](const Field &f) { return f.table == table && f.column == number; });
        if (key == m_fields.end())
            throw SqlError(QStringLiteral("Key column %1 of table %2 is not among the fields")
                               .arg(columns.value(number), t.name));
        t.keyFields.push_back(int(key - m_fields.begin()));
    }
    m_target = std::move(t);
    return *m_target;
}

std::vector<int> DataSet::allFields() const
{
    std::vector<int> fields(m_fields.size());
    std::iota(fields.begin(), fields.end(), 0);
    return fields;
}

// " WHERE" with the key columns equal to the row's values as read, and the checked columns not changed.
QString DataSet::whereClause(const Target &t, const std::vector<int> &checked, const QVariantList &original,
                             QVariantList &values)
{
    QStringList terms;
    for (int f : t.keyFields) {
        terms << fQuotedIdent(t.columns[f]) + QLatin1String(" = ?");
        values << original.value(f);
    }
    for (int f : checked) {
        if (t.columns[f].isEmpty() ||
            std::find(t.keyFields.begin(), t.keyFields.end(), f) != t.keyFields.end())
            continue;
        terms << fQuotedIdent(t.columns[f]) + QLatin1String(" IS NOT DISTINCT FROM ?");
        values << original.value(f);
    }
    return QLatin1String(" WHERE ") + terms.join(QLatin1String(" AND "));
}

// The server's values of the written row (defaults, identities, trigger results) replace the row's.
void DataSet::takeReturned(QSqlQuery &query, const Target &t, int source)
{
    const QSqlRecord record = query.record();
    QVariantList &row = m_rows[source];
    for (size_t f = 0; f < m_fields.size(); ++f) {
        const int i = t.columns[f].isEmpty() ? -1 : record.indexOf(t.columns[f]);
        if (i >= 0) row[qsizetype(f)] = query.value(i);
    }
}

void DataSet::post()
{
    requireOpen();
    if (m_state == State::Browse) return;
    std::vector<int> assigned;
    for (size_t f = 0; f < m_assigned.size(); ++f)
        if (m_assigned[f]) assigned.push_back(int(f));
    // Values given to expressions stay in memory and need no table.
    if (m_state == State::Insert ||
        std::any_of(assigned.begin(), assigned.end(), [&](int f) { return m_fields[f].table != 0; }))
        writeRow(assigned);
    setState(State::Browse);
    m_original.clear();
    Q_EMIT dataChanged(index(m_pos, 0), index(m_pos, columnCount() - 1));
}

// Sends the current row to the unique table and takes back what the server stored.
void DataSet::writeRow(const std::vector<int> &assigned)
{
    const Target &t = target();
    const int source = currentSource();
    QStringList columns;
    QVariantList values;
    std::vector<int> written;
    for (int f : assigned) {
        if (t.columns[f].isEmpty()) continue;
        written.push_back(f);
        columns << fQuotedIdent(t.columns[f]);
        values << m_rows[source][f];
    }
    QString sql;
    if (m_state == State::Insert) {
        sql = QLatin1String("INSERT INTO ") + t.name +
              (columns.isEmpty()
                   ? QStringLiteral(" DEFAULT VALUES")
                   : u" (" + columns.join(QLatin1String(", ")) + QLatin1String(") VALUES (") +
                         QStringList(columns.size(), QStringLiteral("?")).join(QLatin1String(", ")) + u')');
    } else {
        if (written.empty()) return;
        std::vector<int> checked;
        if (m_criteria == CriteriaChangedColumns)
            checked = written;
        else if (m_criteria == CriteriaAllColumns)
            checked = allFields();
        sql = QLatin1String("UPDATE ") + t.name + QLatin1String(" SET ") +
              columns.join(QLatin1String(" = ?, ")) + QLatin1String(" = ?") +
              whereClause(t, checked, m_original, values);
    }
    QSqlQuery q = fOpenQuery(sql + QLatin1String(" RETURNING *"), values, database());
    if (!q.next()) throw SqlError(RowChangedError);
    takeReturned(q, t, source);
}

void DataSet::deleteRecord()
{
    requireOpen();
    const bool inserting = m_state == State::Insert;
    cancel(); // a pending edit is dropped, a new row simply goes
    if (inserting) return;
    if (isEmpty()) throw SqlError(QStringLiteral("Cannot perform this operation on an empty dataset"));
    const Target &t = target();
    const std::vector<int> checked = m_criteria == CriteriaAllColumns ? allFields() : std::vector<int>();
    QVariantList values;
    const QString where = whereClause(t, checked, m_rows[currentSource()], values);
    QSqlQuery q =
        fOpenQuery(QLatin1String("DELETE FROM ") + t.name + where + QLatin1String(" RETURNING true"), values,
                   database());
    if (!q.next()) throw SqlError(RowChangedError);
    removeShownRow(m_pos);
}

void DataSet::setUniqueTable(const QString &table)
{
    m_uniqueTable = table;
    m_target.reset();
}

QString DataSet::recordsetProperty(const QString &name) const
{
    if (isName(name, QLatin1StringView("Update Criteria"))) return QString::number(m_criteria);
    if (isName(name, QLatin1StringView("Unique Table"))) return m_uniqueTable;
    throw SqlError(QStringLiteral("Property '%1' not found").arg(name));
}

void DataSet::setRecordsetProperty(const QString &name, const QString &value)
{
    if (isName(name, QLatin1StringView("Update Criteria"))) {
        bool ok = false;
        const int criteria = value.trimmed().toInt(&ok);
        if (!ok || criteria < CriteriaKey || criteria > CriteriaChangedColumns)
            throw SqlError(QStringLiteral("Update Criteria '%1' is not 0, 1 or 2").arg(value));
        m_criteria = UpdateCriteria(criteria);
    } else if (isName(name, QLatin1StringView("Unique Table"))) {
        setUniqueTable(value);
    } else {
        throw SqlError(QStringLiteral("Property '%1' not found").arg(name));
    }
}

int DataSet::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : recordCount();
}

int DataSet::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_fields.size());
}

QVariant DataSet::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= recordCount() || index.column() >= columnCount()) return {};
    const QVariant &v = m_rows[m_view[index.row()]][index.column()];
    switch (role) {
    case Qt::DisplayRole: // a null number would show as 0
        return v.isNull() ? QVariant() : v;
    case Qt::EditRole:
        return v;
    default:
        return {};
    }
}

bool DataSet::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || index.row() >= recordCount() ||
        index.column() >= columnCount())
        return false;
    try {
        if (index.row() != m_pos) setRecNo(index.row() + 1);
        setField(index.column(), value);
        return true;
    } catch (const SqlError &) {
        return false;
    }
}

QVariant DataSet::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < columnCount())
        return m_fields[section].name;
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags DataSet::flags(const QModelIndex &index) const
{
    const Qt::ItemFlags base = QAbstractTableModel::flags(index);
    return index.isValid() ? base | Qt::ItemIsEditable | Qt::ItemNeverHasChildren : base;
}
