#include "data/DataSet.h"

#include "data/Unit_Sql.h"
#include "forms/Unit_MyMsgDialog.h"
#include "text/Unit_Keyboard.h"

#include <QCollator>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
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
        // Either form of yeh and kaf finds the other (an import's Persian ones, the typed Arabic ones).
        const QString text = fNormalizePersian(value.toString());
        const QString want = fNormalizePersian(wanted.toString());
        return options & DataSet::PartialKey ? text.startsWith(want, cs) : text.compare(want, cs) == 0;
    }
    case DataSet::FieldKind::Other:
        break;
    }
    return value.toString() == wanted.toString();
}

// Every row of the query's result.
std::vector<QVariantList> readRows(QSqlQuery &query)
{
    const int count = query.record().count();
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
    return rows;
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

void DataSet::setMasterSource(DataSet *master, const QStringList &masterFields)
{
    if (m_master) disconnect(m_master, nullptr, this, nullptr);
    m_master = master;
    m_masterFields = masterFields;
    if (!master) return;
    connect(master, &DataSet::currentChanged, this, [this] {
        if (!m_masterHeld) followMaster();
    });
    if (master->isOpen() && !m_masterHeld) followMaster();
}

void DataSet::holdMasterLink(bool hold)
{
    if (std::exchange(m_masterHeld, hold) == hold || hold || !m_master) return;
    followMaster();
}

void DataSet::followMaster()
{
    const bool hasRow = m_master->isOpen() && m_master->recNo() > 0;
    if (!hasRow && isOpen()) {
        clearRows();
        return;
    }
    const QString sort = m_sortText;
    try {
        QVariantList values;
        for (const QString &f : std::as_const(m_masterFields))
            values << (hasRow ? m_master->value(f) : QVariant());
        close();
        m_masterValues = values;
        open();
        if (!sort.isEmpty()) setSort(sort);
    } catch (const SqlError &e) {
        close();
        pMsgSqlError(e);
    }
}

void DataSet::clearRows()
{
    requireOpen();
    beginResetModel();
    dropRows();
    if (m_paging) m_paging->atEnd = true;
    endResetModel();
    setState(State::Browse);
    Q_EMIT currentChanged(0);
}

QSqlDatabase DataSet::database() const
{
    return QSqlDatabase::database(m_connection, false);
}

void DataSet::requireOpen() const
{
    if (!isOpen()) throw SqlError(ClosedError);
}

std::vector<DataSet::Field> DataSet::fieldsOf(const QSqlQuery &query)
{
    const QSqlRecord record = query.record();
    const PGresult *result = pgResult(query);
    std::vector<Field> fields;
    fields.reserve(record.count());
    for (int i = 0; i < record.count(); ++i)
        fields.push_back({record.fieldName(i), kindOf(record.field(i).metaType()),
                          result ? quint32(PQftable(result, i)) : 0u, result ? PQftablecol(result, i) : 0});
    return fields;
}

void DataSet::open()
{
    if (isOpen()) {
        if (m_sql == m_openSql && queryValues() == m_openValues) return;
        checkBrowseMode();
        close();
    }
    m_openSql = m_sql;
    m_openValues = queryValues();
    if (m_mode != FetchMode::Whole && choosePaging()) {
        openPaged();
        return;
    }
    QSqlQuery query = fOpenQuery(m_sql, queryValues(), database());
    std::vector<Field> fields = fieldsOf(query);
    const int count = int(fields.size());
    std::vector<QVariantList> rows = readRows(query);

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
    dropRows();
    m_sort.clear();
    m_sortText.clear();
    m_target.reset();
    m_paging.reset();
    endResetModel();
    setState(State::Inactive);
    Q_EMIT currentChanged(0);
}

void DataSet::dropRows()
{
    m_rows.clear();
    m_live.clear();
    m_view.clear();
    m_pos = -1;
    m_bof = m_eof = true;
    m_original.clear();
}

// Leaving an edited row posts it, or drops it when nothing was assigned.
void DataSet::leaveRow()
{
    requireOpen();
    if (m_state != State::Edit && m_state != State::Insert) return;
    if (isModified())
        post();
    else
        cancel();
}

bool DataSet::isModified() const
{
    return (m_state == State::Edit || m_state == State::Insert) &&
           std::find(m_assigned.begin(), m_assigned.end(), true) != m_assigned.end();
}

void DataSet::checkBrowseMode()
{
    Q_EMIT updatingRecord();
    leaveRow();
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
    fetchUpTo(recNo);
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
    fetchAll();
    moveTo(recordCount() - 1, false, true);
}

void DataSet::next()
{
    leaveRow();
    if (m_pos + 1 >= recordCount()) fetchUpTo(m_pos + 2);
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

QVariant DataSet::oldValue(const QString &name) const
{
    const int f = field(name);
    if (m_state == State::Edit && f < m_original.size()) return m_original[f];
    return value(name);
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
    return canFetchMore() && locateOnServer(indexes, values, options);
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
    if (m_paging) return m_live; // the server filtered and sorted them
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
    if (m_paging) {
        for (int key : m_shape->keyFields)
            keys.push_back({key, false});
        const std::vector<SortKey> before = std::exchange(m_paging->order, std::move(keys));
        try {
            restartPaging();
        } catch (const SqlError &) {
            m_paging->order = before;
            throw;
        }
        m_sortText = sort.trimmed();
        return;
    }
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

void DataSet::setFilter(const RowFilter &filter, const QString &where, const QVariantList &values)
{
    leaveRow();
    if (m_paging) {
        if (filter && where.isEmpty())
            throw SqlError(QStringLiteral("The filter of a list read on demand needs its SQL form"));
        const QString whereBefore = std::exchange(m_where, where);
        const QVariantList valuesBefore = std::exchange(m_whereValues, values);
        try {
            restartPaging();
        } catch (const SqlError &) {
            m_where = whereBefore;
            m_whereValues = valuesBefore;
            throw;
        }
        m_filter = filter;
        return;
    }
    m_where = where;
    m_whereValues = values;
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
    if (isOpen()) {
        setFilter({});
    } else {
        m_filter = {};
        m_where.clear();
        m_whereValues.clear();
    }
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
    if (!m_cached && (m_state == State::Insert || std::any_of(assigned.begin(), assigned.end(),
                                                              [&](int f) { return m_fields[f].table != 0; })))
        writeRow(assigned);
    if (m_paging) m_paging->posted.insert(rowKey(m_rows[currentSource()]));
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
    // Only the columns the rows show come back: a user may write a column the user may not read.
    QStringList returned;
    for (const QString &column : t.columns)
        if (!column.isEmpty() && !returned.contains(fQuotedIdent(column))) returned << fQuotedIdent(column);
    QSqlQuery q =
        fOpenQuery(sql + QLatin1String(" RETURNING ") +
                       (returned.isEmpty() ? QStringLiteral("true") : returned.join(QLatin1String(", "))),
                   values, database());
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
    if (m_cached) {
        removeShownRow(m_pos);
        return;
    }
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

// Reading on demand

namespace {
// Dates and times go to the server as local ISO texts, which it reads as the column's own type (Qt's
// binding of a QDateTime would carry a zone that a timestamp column drops).
QVariant bindable(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::QDateTime:
        return v.toDateTime().toString(Qt::ISODateWithMs);
    case QMetaType::QDate:
    case QMetaType::QTime:
        return v.toString();
    default:
        return v;
    }
}
} // namespace

void DataSet::setKeyFields(const QStringList &fields)
{
    m_keyNames = fields;
    m_shape.reset();
}

// On demand as asked; Auto pages when the server's estimate passes the threshold and the rows have a key.
// A statement that cannot be estimated or wrapped is read whole, as before.
bool DataSet::choosePaging()
{
    if (m_mode == FetchMode::OnDemand) {
        shape();
        return true;
    }
    try {
        // The server prepares no EXPLAIN: the values go into its text, for the estimate only.
        QSqlQuery q = fOpenQuery(
            QLatin1String("EXPLAIN (FORMAT JSON) ") + fInlinedValues(m_sql, queryValues()), {}, database());
        if (!q.next()) return false;
        const QJsonArray plans = QJsonDocument::fromJson(q.value(0).toString().toUtf8()).array();
        const double rows = plans.at(0)
                                .toObject()
                                .value(QLatin1String("Plan"))
                                .toObject()
                                .value(QLatin1String("Plan Rows"))
                                .toDouble();
        if (rows <= m_autoThreshold) return false;
        shape();
        return true;
    } catch (const SqlError &) {
        return false;
    }
}

// The fields of the query (from a statement that reads no row), which of them may hold NULL, and its key.
const DataSet::Shape &DataSet::shape()
{
    if (m_shape && m_shape->sql == m_sql) return *m_shape;
    Shape s;
    s.sql = m_sql;
    {
        const QSqlQuery q =
            fOpenQuery(QLatin1String("SELECT * FROM (") + m_sql + QLatin1String("\n) q LIMIT 0"),
                       queryValues(), database());
        s.fields = fieldsOf(q);
    }
    s.notNull.assign(s.fields.size(), false);
    QStringList tables;
    for (const Field &f : s.fields)
        if (f.table != 0 && !tables.contains(QString::number(f.table))) tables << QString::number(f.table);
    QHash<quint32, std::vector<int>> primary; // table -> its key's attribute numbers
    if (!tables.isEmpty()) {
        QSqlQuery q = fOpenQuery(
            QStringLiteral(
                "SELECT a.attrelid, a.attnum, a.attnotnull, COALESCE(a.attnum = ANY (i.indkey), false) "
                "FROM pg_attribute a LEFT JOIN pg_index i ON i.indrelid = a.attrelid AND i.indisprimary "
                "WHERE a.attrelid = ANY (?::oid[]) AND a.attnum > 0 AND NOT a.attisdropped"),
            {QString(u'{' + tables.join(u',') + u'}')}, database());
        while (q.next()) {
            const quint32 table = q.value(0).toUInt();
            const int column = q.value(1).toInt();
            for (size_t f = 0; f < s.fields.size(); ++f)
                if (s.fields[f].table == table && s.fields[f].column == column && q.value(2).toBool())
                    s.notNull[f] = true;
            if (q.value(3).toBool()) primary[table].push_back(column);
        }
    }
    const auto fieldOf = [&](const QString &name) {
        for (size_t f = 0; f < s.fields.size(); ++f)
            if (s.fields[f].name.compare(name.trimmed(), Qt::CaseInsensitive) == 0) return int(f);
        return -1;
    };
    if (!m_keyNames.isEmpty()) {
        for (const QString &name : std::as_const(m_keyNames)) {
            const int f = fieldOf(name);
            if (f < 0) throw SqlError(QStringLiteral("Field '%1' not found").arg(name));
            s.keyFields.push_back(f);
        }
    } else if (tables.size() == 1) {
        for (int column : primary.value(tables.first().toUInt())) {
            const auto key = std::find_if(s.fields.begin(), s.fields.end(), [&](const Field &f) {
                return f.table == tables.first().toUInt() && f.column == column;
            });
            if (key == s.fields.end()) {
                s.keyFields.clear();
                break;
            }
            s.keyFields.push_back(int(key - s.fields.begin()));
        }
    }
    if (s.keyFields.empty())
        throw SqlError(QStringLiteral("The rows have no key to be read page by page: name the key fields"));
    m_shape = std::move(s);
    return *m_shape;
}

void DataSet::openPaged()
{
    const Shape &s = shape();
    Paging paging;
    for (int key : s.keyFields)
        paging.order.push_back({key, false});
    m_paging = std::move(paging);
    std::vector<QVariantList> rows;
    try {
        rows = queryRows({}, {}, FirstPage);
    } catch (const SqlError &) {
        m_paging.reset();
        throw;
    }
    beginResetModel();
    m_fields = s.fields;
    m_fieldByName.clear();
    for (int i = int(m_fields.size()) - 1; i >= 0; --i)
        m_fieldByName.insert(m_fields[i].name.toLower(), i);
    m_target.reset();
    showFirstRows(std::move(rows));
    endResetModel();
    setState(State::Browse);
    Q_EMIT currentChanged(recNo());
}

QString DataSet::orderBy() const
{
    QStringList keys;
    for (const SortKey &k : m_paging->order)
        keys << fQuotedIdent(m_shape->fields[k.field].name) +
                    (k.descending ? QLatin1String(" DESC") : QString());
    return keys.join(QLatin1String(", "));
}

// The rows after the one whose order values are `last`, in the server's order (ascending puts NULL last,
// descending first). Keys that hold no NULL in one direction give one row comparison, which an index serves.
QString DataSet::afterTerm(const QVariantList &last, QVariantList &values) const
{
    const std::vector<SortKey> &order = m_paging->order;
    const auto column = [&](const SortKey &k) { return fQuotedIdent(m_shape->fields[k.field].name); };
    const bool simple =
        std::all_of(order.begin(), order.end(),
                    [&](const SortKey &k) {
                        return m_shape->notNull[k.field] && k.descending == order.front().descending;
                    }) &&
        std::none_of(last.begin(), last.end(), [](const QVariant &v) { return v.isNull(); });
    if (simple) {
        QStringList columns;
        for (const SortKey &k : order)
            columns << column(k);
        for (const QVariant &v : last)
            values << bindable(v);
        return u'(' + columns.join(QLatin1String(", ")) + (order.front().descending ? u") < (" : u") > (") +
               QStringList(columns.size(), QStringLiteral("?")).join(QLatin1String(", ")) + u')';
    }
    QStringList alternatives, equal;
    QVariantList equalValues;
    for (size_t i = 0; i < order.size(); ++i) {
        const SortKey &k = order[i];
        const QString c = column(k);
        const QVariant &v = last[qsizetype(i)];
        QString after;
        if (!k.descending && !v.isNull())
            after = m_shape->notNull[k.field]
                        ? QString(c + QLatin1String(" > ?"))
                        : QString(u'(' + c + QLatin1String(" > ? OR ") + c + QLatin1String(" IS NULL)"));
        else if (k.descending)
            after = v.isNull() ? c + QLatin1String(" IS NOT NULL") : c + QLatin1String(" < ?");
        if (!after.isEmpty()) {
            alternatives << u'(' + (QStringList(equal) << after).join(QLatin1String(" AND ")) + u')';
            values << equalValues;
            if (!v.isNull()) values << bindable(v);
        }
        equal << (v.isNull() ? c + QLatin1String(" IS NULL") : c + QLatin1String(" = ?"));
        if (!v.isNull()) equalValues << bindable(v);
    }
    return alternatives.isEmpty() ? QStringLiteral("false")
                                  : u'(' + alternatives.join(QLatin1String(" OR ")) + u')';
}

// The page statement: the query's rows that pass the filter, after the last row read and meet `extra`, in
// order; all of them when limit is 0. Values follow the "?" in the text's order.
QString DataSet::pageSql(const QString &extra, int limit, QVariantList &values) const
{
    QStringList terms;
    if (!m_where.isEmpty()) {
        terms << u'(' + m_where + u')';
        values << m_whereValues;
    }
    if (!m_paging->last.isEmpty()) terms << afterTerm(m_paging->last, values);
    if (!extra.isEmpty()) terms << extra;
    return QLatin1String("SELECT * FROM (") + m_openSql + QLatin1String("\n) q") +
           (terms.isEmpty() ? QString() : QLatin1String(" WHERE ") + terms.join(QLatin1String(" AND "))) +
           QLatin1String(" ORDER BY ") + orderBy() +
           (limit > 0 ? QLatin1String(" LIMIT ") + QString::number(limit) : QString());
}

QVariantList DataSet::orderValues(const QVariantList &row) const
{
    QVariantList values;
    for (const SortKey &k : m_paging->order)
        values << row.value(k.field);
    return values;
}

QString DataSet::rowKey(const QVariantList &row) const
{
    QStringList key;
    for (int f : m_shape->keyFields)
        key << row.value(f).toString();
    return key.join(QChar(0x1f));
}

// Up to `limit` rows (all when 0) after the last row read that meet `extra`; notes whether the end came.
std::vector<QVariantList> DataSet::queryRows(const QString &extra, const QVariantList &extraValues, int limit)
{
    QVariantList values = m_openValues; // pages continue the rows read, whatever was set since
    const QString sql = pageSql(extra, limit > 0 ? limit + 1 : 0, values);
    values << extraValues;
    QSqlQuery q = fOpenQuery(sql, values, database());
    std::vector<QVariantList> rows = readRows(q);
    const bool more = limit > 0 && int(rows.size()) > limit;
    if (more) rows.pop_back();
    if (extra.isEmpty()) m_paging->atEnd = !more;
    if (!rows.empty()) m_paging->last = orderValues(rows.back());
    return rows;
}

// The rows of a first page, in place of all rows held, with the first one current. Inside a model reset.
void DataSet::showFirstRows(std::vector<QVariantList> rows)
{
    m_rows.clear();
    m_live.clear();
    m_view.clear();
    addRows(std::move(rows), false);
    m_pos = m_view.empty() ? -1 : 0;
    m_bof = true;
    m_eof = m_view.empty();
}

// Rows read are shown after the rows already there; a row written here since the open is shown once.
void DataSet::addRows(std::vector<QVariantList> rows, bool notify)
{
    if (!m_paging->posted.isEmpty())
        std::erase_if(rows, [&](const QVariantList &row) { return m_paging->posted.contains(rowKey(row)); });
    if (rows.empty()) return;
    const int first = recordCount();
    if (notify) beginInsertRows({}, first, first + int(rows.size()) - 1);
    for (QVariantList &row : rows) {
        m_live.push_back(int(m_rows.size()));
        m_view.push_back(int(m_rows.size()));
        m_rows.push_back(std::move(row));
    }
    if (notify) endInsertRows();
}

void DataSet::readPage(int rows)
{
    if (!canFetchMore()) return;
    const int limit = std::max(m_paging->nextPage, rows);
    m_paging->nextPage = std::min(m_paging->nextPage * 2, MaxPage);
    addRows(queryRows({}, {}, limit), true);
}

void DataSet::fetchUpTo(int rows)
{
    if (canFetchMore() && rows > recordCount()) readPage(rows - recordCount());
}

void DataSet::fetchAll()
{
    if (!canFetchMore()) return;
    addRows(queryRows({}, {}, 0), true);
}

bool DataSet::canFetchMore(const QModelIndex &parent) const
{
    return !parent.isValid() && m_paging && !m_paging->atEnd;
}

// Asked by a view scrolled to the rows' end; a failure is told here, as no caller is there to catch it.
void DataSet::fetchMore(const QModelIndex &parent)
{
    if (parent.isValid()) return;
    try {
        readPage();
    } catch (const SqlError &e) {
        m_paging->atEnd = true;
        pMsgSqlError(e);
    }
}

void DataSet::restartPaging()
{
    const Paging before = *m_paging;
    m_paging->last.clear();
    m_paging->nextPage = 2 * FirstPage;
    m_paging->posted.clear();
    std::vector<QVariantList> rows;
    try {
        rows = queryRows({}, {}, FirstPage);
    } catch (const SqlError &) {
        m_paging = before;
        throw;
    }
    beginResetModel();
    showFirstRows(std::move(rows));
    endResetModel();
    Q_EMIT currentChanged(recNo());
}

// The first row in order past those read that holds the values, found by the server; the rows up to it
// are read, so that it takes its place.
bool DataSet::locateOnServer(const std::vector<int> &fields, const QVariantList &values,
                             LocateOptions options)
{
    QStringList terms;
    QVariantList termValues;
    for (size_t i = 0; i < fields.size(); ++i) {
        const QString c = fQuotedIdent(m_fields[fields[i]].name);
        const QVariant &v = values[qsizetype(i)];
        if (v.isNull()) {
            terms << c + QLatin1String(" IS NULL");
            continue;
        }
        switch (m_fields[fields[i]].kind) {
        case FieldKind::Integer:
        case FieldKind::Number:
            if (!compareNumbers(v, v)) return false; // not a number: no row holds it
            terms << c + QLatin1String(" = ?::numeric");
            termValues << v.toString();
            break;
        case FieldKind::Text: {
            const bool ci = options & CaseInsensitive;
            const QString left = ci ? QString(QLatin1String("lower(") + c + QLatin1String("::text)"))
                                    : QString(c + QLatin1String("::text"));
            const QString right = ci ? QStringLiteral("lower(?)") : QStringLiteral("?");
            terms << (options & PartialKey
                          ? QString(QLatin1String("starts_with(") + left + QLatin1String(", ") + right + u')')
                          : QString(left + QLatin1String(" = ") + right));
            termValues << v.toString();
            break;
        }
        case FieldKind::Other:
            terms << c + QLatin1String(" = ?");
            termValues << bindable(v);
            break;
        }
    }
    const bool atEnd = m_paging->atEnd;
    const QVariantList last = m_paging->last;
    const std::vector<QVariantList> found = queryRows(terms.join(QLatin1String(" AND ")), termValues, 1);
    m_paging->atEnd = atEnd;
    m_paging->last = last;
    if (found.empty()) return false;

    QVariantList upTo;
    const QString notAfter = QLatin1String("NOT ") + afterTerm(orderValues(found.front()), upTo);
    const int first = recordCount();
    addRows(queryRows(notAfter, upTo, 0), true);
    m_paging->atEnd = atEnd;
    for (int pos = std::max(first, 0); pos < recordCount(); ++pos) {
        const QVariantList &row = m_rows[m_view[pos]];
        bool match = true;
        for (size_t i = 0; match && i < fields.size(); ++i)
            match = matches(row[fields[i]], values[qsizetype(i)], m_fields[fields[i]].kind, options);
        if (match) {
            moveTo(pos, false, false);
            return true;
        }
    }
    return false;
}
