#include "controls/MyDBGrid.h"

#include "controls/MyDBGridFilter.h"
#include "controls/MyDBGridParts.h"
#include "data/DataSet.h"
#include "data/Unit_DataSetHelpers.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"
#include "forms/MyMsgDlg.h"
#include "forms/Unit_Messages.h"
#include "text/Money.h"
#include "text/Unit_Numbers.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <algorithm>

namespace {
const QString PasteQuestion =
    QStringLiteral("%1 رديف کپي شده روي رکورد جاري و رکوردهاي بعد از آن نوشته مي شود. آيا ادامه مي دهيد؟");

// A number in a separator column, through the shared amount formats; 0 shows as 0 and a fraction keeps its
// whole zero (".5" would read "5." in a right-to-left cell).
QString groupedNumber(const QVariant &value)
{
    QString text;
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        text = fFormatNumber(value.toDouble());
        break;
    case QMetaType::QString: {
        const QString plain = fPlainNumber(value);
        const qsizetype point = plain.indexOf(u'.');
        const std::optional<Money> amount =
            point < 0 || plain.size() - point - 1 <= Money::Decimals ? Money::fromText(plain) : std::nullopt;
        text = amount ? fFormatNumber(*amount) : InsertComma(plain); // more decimals than an amount has
        break;
    }
    default:
        text = fFormatInt64(value.toLongLong());
    }
    if (text.isEmpty()) return QStringLiteral("0");
    return text.startsWith(u'.') ? u'0' + text : text;
}

QString plainTextOf(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::QDateTime:
        return value.toDateTime().toString(QStringLiteral("yyyy/MM/dd HH:mm:ss"));
    case QMetaType::QDate:
        return value.toDate().toString(QStringLiteral("yyyy/MM/dd"));
    default:
        return value.toString();
    }
}
} // namespace

TMyDBGrid::TMyDBGrid(QWidget *parent) : QTableView(parent)
{
    setLayoutDirection(Qt::RightToLeft);
    m_header = new TMyDBGridHeader(this);
    setHorizontalHeader(m_header);
    m_indicator = new TMyDBGridIndicator(this);
    setVerticalHeader(m_indicator);
    setItemDelegate(new TMyDBGridDelegate(this));
    m_filterEdit = new TFilterMyEdit(this);
    m_filterTimer.setSingleShot(true);
    m_filterTimer.setInterval(FilterDelay);
    connect(&m_filterTimer, &QTimer::timeout, this, &TMyDBGrid::applyColumnFilters);
    m_clickEditTimer.setSingleShot(true);
    connect(&m_clickEditTimer, &QTimer::timeout, this, [this] {
        if (m_clickEditCell.isValid() && m_clickEditCell == currentIndex() && state() != EditingState)
            QTableView::edit(m_clickEditCell, AllEditTriggers, nullptr);
    });

    connect(m_header, &QHeaderView::sectionResized, this, [this](int field, int, int width) {
        if (m_layingOut) return;
        if (TColumn *column = ColumnOfField(field)) column->m_width = width;
        placeFilterEdit();
    });
    connect(m_header, &QHeaderView::sectionMoved, this, [this](int field, int, int) {
        TColumn *moved = ColumnOfField(field);
        if (m_layingOut || !moved) return;
        // It goes after the shown column now before it.
        const TColumn *before = nullptr;
        for (int visual = m_header->visualIndex(field) - 1; visual >= 0 && !before; --visual)
            before = ColumnOfField(m_header->logicalIndex(visual));
        const int from = moved->Index();
        const int to = before ? before->Index() + (before->Index() < from ? 1 : 0) : 0;
        if (to == from) return;
        const TColumn *sorted = m_indexColumnSort >= 0 && m_indexColumnSort < m_columns.Count()
                                    ? m_columns.Items(m_indexColumnSort)
                                    : nullptr;
        m_columns.move(from, to);
        if (sorted) m_indexColumnSort = sorted->Index();
        Q_EMIT OnColumnMoved(from, to);
    });
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, &TMyDBGrid::placeFilterEdit);
    SetOptions(m_options);
}

TMyDBGrid::~TMyDBGrid()
{
    for (const QMetaObject::Connection &link : std::as_const(m_links))
        disconnect(link);
    // The edit must not reach back into a grid half taken down.
    m_filterEdit->Column = nullptr;
    delete m_filterEdit;
}

void TMyDBGrid::SetDataSource(DataSet *dataSet)
{
    if (dataSet == m_dataSet) return;
    for (const QMetaObject::Connection &link : std::as_const(m_links))
        disconnect(link);
    m_links.clear();
    m_dataSet = dataSet;
    QItemSelectionModel *oldSelection = selectionModel();
    setModel(dataSet);
    delete oldSelection;
    m_linkActive = false;
    if (dataSet) {
        m_links << connect(dataSet, &DataSet::stateChanged, this, [this](DataSet::State state) {
            if ((state != DataSet::State::Inactive) != m_linkActive)
                linkActiveChanged(state != DataSet::State::Inactive);
            m_indicator->viewport()->update();
        });
        m_links << connect(dataSet, &DataSet::currentChanged, this, &TMyDBGrid::dataSetMoved);
        m_links << connect(dataSet, &DataSet::updatingRecord, this, [this] {
            if (state() != QAbstractItemView::EditingState) return;
            if (QWidget *editor = indexWidget(currentIndex())) commitData(editor);
        });
        m_links << connect(dataSet, &QAbstractItemModel::modelReset, this, &TMyDBGrid::showRecordCount);
        m_links << connect(dataSet, &QAbstractItemModel::rowsInserted, this, &TMyDBGrid::showRecordCount);
        m_links << connect(dataSet, &QAbstractItemModel::rowsRemoved, this, &TMyDBGrid::showRecordCount);
        connect(selectionModel(), &QItemSelectionModel::selectionChanged, m_indicator->viewport(),
                qOverload<>(&QWidget::update));
    }
    if (dataSet && dataSet->isOpen())
        linkActiveChanged(true);
    else
        applyLayout();
    showRecordCount();
}

void TMyDBGrid::SetOptions(TDBGridOptions options)
{
    if (options & dgRowSelect) options &= ~TDBGridOptions(dgEditing | dgAlwaysShowEditor);
    const bool multiSelectRemoved = (m_options & dgMultiSelect) && !(options & dgMultiSelect);
    m_options = options;
    m_header->setVisible(options & dgTitles);
    m_indicator->setVisible(options & dgIndicator);
    setShowGrid(options & (dgColLines | dgRowLines));
    setTabKeyNavigation(options & dgTabs);
    setSelectionBehavior(options & (dgRowSelect | dgMultiSelect) ? SelectRows : SelectItems);
    setSelectionMode(options & dgMultiSelect ? ExtendedSelection : SingleSelection);
    m_header->setSectionResizeMode(options & dgColumnResize ? QHeaderView::Interactive : QHeaderView::Fixed);
    // The delegate refuses cells that cannot be edited.
    setEditTriggers((options & dgEditing) && !m_readOnly
                        ? DoubleClicked | SelectedClicked | EditKeyPressed | AnyKeyPressed
                        : NoEditTriggers);
    if (multiSelectRemoved) clearSelection();
    applyLayout();
}

void TMyDBGrid::SetReadOnly(bool readOnly)
{
    m_readOnly = readOnly;
    SetOptions(m_options);
}

void TMyDBGrid::SetUseSort(bool use)
{
    m_useSort = use;
    m_header->viewport()->update();
}

void TMyDBGrid::SetDefaultColumn(int column)
{
    m_defaultColumn = column;
    m_indexColumnSort = column;
}

void TMyDBGrid::SetColumnMove(bool move)
{
    m_columnMove = move;
    m_header->setSectionsMovable(move);
}

void TMyDBGrid::SetTitleHeight(int lines)
{
    m_titleHeight = lines;
    applyLayout();
}

void TMyDBGrid::SetShowFilterBar(bool show)
{
    m_showFilterBar = show;
    if (!show) closeFilterEdit();
    applyLayout();
}

TMyEdit *TMyDBGrid::MyEditName() const
{
    return m_myEditName;
}

void TMyDBGrid::SetMyEditName(TMyEdit *edit)
{
    m_myEditName = edit;
}

void TMyDBGrid::SetRecCount(QLabel *label)
{
    m_recCount = label;
    showRecordCount();
}

void TMyDBGrid::SetRecNo(QLineEdit *edit)
{
    if (m_recNo) m_recNo->removeEventFilter(this);
    m_recNo = edit;
    if (edit) edit->installEventFilter(this);
    showRecordNumber();
}

bool TMyDBGrid::isOpen() const
{
    return m_dataSet && m_dataSet->isOpen();
}

bool TMyDBGrid::editingAllowed() const
{
    return (m_options & dgEditing) && !m_readOnly && isOpen();
}

bool TMyDBGrid::canEditColumn(const TColumn *column) const
{
    return column && column->Field() >= 0 && !column->ReadOnly() && editingAllowed();
}

bool TMyDBGrid::isNumericField(int field) const
{
    if (!isOpen() || field < 0 || field >= m_dataSet->columnCount()) return false;
    const DataSet::FieldKind kind = m_dataSet->fieldKind(field);
    return kind == DataSet::FieldKind::Integer || kind == DataSet::FieldKind::Number;
}

// Bit columns are 0/1 integers; a boolean field shows itself by its values.
bool TMyDBGrid::isCheckColumn(const TColumn *column) const
{
    if (!column || !column->UseCheckBox()) return false;
    const int field = column->Field();
    if (field < 0) return false;
    if (m_dataSet->fieldKind(field) == DataSet::FieldKind::Integer) return true;
    return m_dataSet->fieldKind(field) == DataSet::FieldKind::Other && !m_dataSet->isEmpty() &&
           m_dataSet->data(m_dataSet->index(0, field), Qt::EditRole).typeId() == QMetaType::Bool;
}

TColumn *TMyDBGrid::ColumnOfField(int field) const
{
    return field >= 0 && field < int(m_columnOfField.size()) ? m_columnOfField[size_t(field)] : nullptr;
}

TColumn *TMyDBGrid::currentColumn() const
{
    return ColumnOfField(currentIndex().column());
}

QSize TMyDBGrid::sizeHint() const
{
    // A dozen rows below the titles, where the layout gives the room.
    const int rows = m_indicator->defaultSectionSize() * 12;
    return {QTableView::sizeHint().width(), titleRowHeight() + rows + 2 * frameWidth() + 4};
}

int TMyDBGrid::defaultColumnWidth(const TColumn &column) const
{
    const int characters = isNumericField(column.Field()) ? 10 : 16;
    int width = QFontMetrics(column.Font()).horizontalAdvance(u'0') * characters + 4;
    if (m_options & dgTitles)
        width = std::max(width, m_header->fontMetrics().horizontalAdvance(column.Title().Caption()) + 4);
    return width;
}

bool TMyDBGrid::fMergeBand() const
{
    for (int i = 0; i < m_columns.Count(); ++i)
        if (fBandCaption(m_columns.Items(i))) return true;
    return false;
}

bool TMyDBGrid::fBandCaption(const TColumn *column)
{
    // "NO_SHOW" marks a column the export leaves out, not a group.
    return column && !column->CaptionMerge().isEmpty() && column->CaptionMerge() != QLatin1String("NO_SHOW");
}

int TMyDBGrid::titleRowHeight() const
{
    if (!(m_options & dgTitles)) return 0;
    const int lines = m_header->fontMetrics().height() * (m_titleHeight + (fMergeBand() ? 1 : 0));
    return lines + (m_options & dgRowLines ? 3 : 2) + (m_showFilterBar ? FilterBarHeight : 0) + 2;
}

void TMyDBGrid::columnChanged(TColumnChange what)
{
    if (what == TColumnChange::Layout) applyLayout();
    if (what != TColumnChange::Title) viewport()->update();
    m_header->viewport()->update();
}

void TMyDBGrid::applyLayout()
{
    if (m_layingOut) return;
    QScopedValueRollback guard(m_layingOut, true);
    const bool open = isOpen();
    // A default collection follows the fields; its columns that still have their field keep their settings.
    if (open && m_columns.State() == TDBGridColumnsState::csDefault) {
        std::vector<std::unique_ptr<TColumn>> columns;
        for (const QString &name : m_dataSet->fieldNames()) {
            auto &old = m_columns.m_columns;
            const auto kept = std::find_if(old.begin(), old.end(), [&](const auto &c) {
                return c && c->FieldName().compare(name, Qt::CaseInsensitive) == 0;
            });
            if (kept != old.end()) {
                columns.push_back(std::move(*kept));
            } else {
                columns.push_back(std::make_unique<TColumn>(&m_columns, false));
                columns.back()->m_fieldName = name;
            }
        }
        m_columns.m_columns = std::move(columns);
    }

    const int fields = open ? m_dataSet->columnCount() : 0;
    m_columnOfField.assign(size_t(fields), nullptr);
    std::vector<int> shown;
    for (int i = 0; i < m_columns.Count(); ++i) {
        TColumn *column = m_columns.Items(i);
        const int field = column->Field();
        if (field < 0 || !column->Visible() || m_columnOfField[size_t(field)]) continue;
        m_columnOfField[size_t(field)] = column;
        shown.push_back(field);
    }
    if (m_filterEdit->Column && !ColumnOfField(m_filterEdit->Column->Field())) {
        m_filterEdit->Column = nullptr;
        m_filterEdit->hide();
    }
    if (m_header->count() == fields) {
        for (int field = 0; field < fields; ++field)
            m_header->setSectionHidden(field, !m_columnOfField[size_t(field)]);
        for (int i = 0; i < int(shown.size()); ++i)
            if (const int from = m_header->visualIndex(shown[size_t(i)]); from != i)
                m_header->moveSection(from, i);
        // A column is never narrower than its title, so no title is cut.
        for (int field : shown) {
            const TColumn *column = m_columnOfField[size_t(field)];
            const int title = m_options & dgTitles
                                  ? m_header->fontMetrics().horizontalAdvance(column->Title().Caption()) + 10
                                  : 0;
            m_header->resizeSection(field, std::max(column->Width(), title));
        }
    }
    m_indicator->setDefaultSectionSize(fontMetrics().height() + 3 + (m_options & dgRowLines ? 1 : 0));
    updateGeometries();
    placeFilterEdit();
}

void TMyDBGrid::linkActiveChanged(bool active)
{
    m_linkActive = active;
    clearSelection();
    applyLayout();
    if (active) {
        // The columns' filters stay over a reopen; their fields are looked up again.
        if (std::any_of(m_columns.m_columns.begin(), m_columns.m_columns.end(),
                        [](const auto &c) { return !c->EmptyFilter(); }))
            applyColumnFilters();
        if (m_useSort && m_indexColumnSort >= 0 && m_indexColumnSort < m_columns.Count() &&
            m_columns.Items(m_indexColumnSort)->Field() >= 0) {
            m_ascColumnSort = false; // the click reverses it: every opening sorts ascending
            columnTitleClick(m_columns.Items(m_indexColumnSort));
        }
        dataSetMoved();
    }
    showRecordCount();
}

void TMyDBGrid::dataSetMoved()
{
    showRecordNumber();
    m_indicator->viewport()->update();
    if (m_following || !isOpen() || m_dataSet->recNo() < 1) return;
    const int row = m_dataSet->recNo() - 1;
    const QModelIndex current = currentIndex();
    if (current.isValid() && current.row() == row) return;
    int field = current.isValid() ? current.column() : m_currentField;
    if (!ColumnOfField(field)) {
        field = -1;
        for (int visual = 0; visual < m_header->count() && field < 0; ++visual)
            if (ColumnOfField(m_header->logicalIndex(visual))) field = m_header->logicalIndex(visual);
    }
    if (field < 0) return;
    QScopedValueRollback guard(m_following, true);
    // The selected rows of a multi-select grid stay as they are.
    const auto flags = m_options & dgMultiSelect ? QItemSelectionModel::NoUpdate
                       : selectionBehavior() == SelectRows
                           ? QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows
                           : QItemSelectionModel::ClearAndSelect;
    const QModelIndex target = model()->index(row, field);
    selectionModel()->setCurrentIndex(target, flags);
    scrollTo(target);
}

void TMyDBGrid::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTableView::currentChanged(current, previous); // commits an open editor first
    m_indicator->viewport()->update();
    if (current.isValid()) m_currentField = current.column();
    if (current.column() != previous.column()) {
        if (previous.isValid()) Q_EMIT OnColExit();
        if (current.isValid()) Q_EMIT OnColEnter();
    }
    if (m_following || !isOpen() || !current.isValid() || current.row() == m_dataSet->recNo() - 1) return;
    QScopedValueRollback guard(m_following, true);
    const QPersistentModelIndex target(current);
    // The record left is posted (or dropped when new and untouched) before the move; rows may go.
    const bool moved = guarded([&] {
        m_dataSet->setRecNo(m_dataSet->recNo());
        if (target.isValid()) m_dataSet->setRecNo(target.row() + 1);
    });
    if (!moved && m_dataSet->recNo() > 0)
        selectionModel()->setCurrentIndex(model()->index(m_dataSet->recNo() - 1, current.column()),
                                          QItemSelectionModel::ClearAndSelect |
                                              (selectionBehavior() == SelectRows
                                                   ? QItemSelectionModel::Rows
                                                   : QItemSelectionModel::NoUpdate));
}

void TMyDBGrid::showRecordCount()
{
    if (m_recCount && isOpen()) {
        m_recCountTag = m_dataSet->recordCount();
        // Rows read on demand: "n+" until the last has been read.
        m_recCount->setText(QStringLiteral(" از ") + QString::number(m_recCountTag) +
                            (m_dataSet->canFetchMore() ? QStringLiteral("+") : QString()));
    }
    showRecordNumber();
}

void TMyDBGrid::showRecordNumber()
{
    if (!m_recNo || !m_recCount || !m_dataSet) return;
    m_recNoTag = isOpen() ? std::max(m_dataSet->recNo(), 0) : 0;
    m_recNo->setText(QString::number(m_recNoTag));
}

bool TMyDBGrid::eventFilter(QObject *watched, QEvent *event)
{
    // The record-number box still sends events while it is destroyed, when it is only a QWidget: compare
    // it as what it is now, never by converting our pointer to it.
    auto *edit = qobject_cast<QLineEdit *>(watched);
    if (!edit || edit != m_recNo || !m_recCount) return QTableView::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress) {
        if (!isEnabled() || (parentWidget() && !parentWidget()->isEnabled())) return true;
        const auto *key = static_cast<QKeyEvent *>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && isOpen()) {
            int recNo = DeleteComma(m_recNo->text()).trimmed().toInt();
            if (recNo < 1) recNo = m_recNoTag;
            // Rows read on demand are read on up to the number; it stops at the last there is.
            if (!m_dataSet->canFetchMore()) recNo = std::min(recNo, m_recCountTag);
            guarded([&] { m_dataSet->setRecNo(recNo); });
            showRecordNumber();
            setFocus();
        }
    } else if (event->type() == QEvent::FocusOut) {
        m_recNo->setText(QString::number(m_recNoTag));
    }
    return false;
}

// Sorting

QString TMyDBGrid::ReturnFieldName() const
{
    if (!m_fieldName.isEmpty() || m_columns.Count() == 0) return m_fieldName;
    return m_columns.Items(0)->FieldName();
}

QString TMyDBGrid::ReturnFieldType() const
{
    if (!m_fieldType.isEmpty() || m_columns.Count() == 0) return m_fieldType;
    return m_columns.Items(0)->PickListKind();
}

void TMyDBGrid::columnTitleClick(TColumn *column)
{
    if (!m_useSort || !column || column->FieldName().isEmpty()) return;
    m_fieldName = column->FieldName();
    const QStringList pickList = column->PickList();
    if (!pickList.isEmpty()) {
        m_fieldType = pickList[0];
        if (m_myEditName) {
            if (pickList.value(1) == u"edDigit")
                m_myEditName->SetEditMode(edReal);
            else if (pickList.value(1) == u"edNone")
                m_myEditName->SetEditMode(edNone);
            bool ok = false;
            const int length = pickList.value(2).trimmed().toInt(&ok);
            m_myEditName->setMaxLength(ok ? length : 50);
        }
    }
    const int index = column->Index();
    const bool ascending = index == m_indexColumnSort ? !m_ascColumnSort : true;
    const QString direction = ascending ? QStringLiteral(" ASC") : QStringLiteral(" DESC");
    QString sort = m_fieldName + direction;
    for (const QString &guide : column->GuideSort().split(u';', Qt::SkipEmptyParts))
        if (!guide.trimmed().isEmpty()) sort += u',' + guide.trimmed() + direction;
    if (isOpen() && !guarded([&] { m_dataSet->setSort(sort); })) return;
    m_ascColumnSort = ascending;
    m_indexColumnSort = index;
    m_header->viewport()->update();
    if (m_myEditName && m_myEditName->isVisible()) m_myEditName->setFocus();
    Q_EMIT OnTitleClick(column);
}

void TMyDBGrid::titlePressed(int field, Qt::KeyboardModifiers modifiers)
{
    if (!isOpen() || m_dataSet->isEmpty()) return;
    const QModelIndex target = model()->index(std::max(currentIndex().row(), 0), field);
    if (m_options & dgMultiSelect)
        selectionModel()->setCurrentIndex(target, (modifiers & Qt::ControlModifier
                                                       ? QItemSelectionModel::Toggle
                                                       : QItemSelectionModel::ClearAndSelect) |
                                                      QItemSelectionModel::Rows);
    else
        setCurrentIndex(target);
}

// The filter strip

bool TMyDBGrid::ShowFilter() const
{
    return !m_filterEdit->isHidden();
}

void TMyDBGrid::openFilterEdit(TColumn *column)
{
    if (!isOpen()) return;
    closeFilterEdit();
    m_filterEdit->Column = column;
    if (column->FilterList().isEmpty()) m_filterEdit->setText(column->FilterValue());
    placeFilterEdit();
    m_filterEdit->show();
    m_filterEdit->setFocus();
    filterEditEnter();
}

void TMyDBGrid::placeFilterEdit()
{
    const TColumn *column = m_filterEdit->Column;
    if (!column || !ColumnOfField(column->Field())) return;
    QRect cell = m_header->stripRect(column->Field());
    if (!column->FilterList().isEmpty()) cell.setWidth(cell.width() + 3);
    m_filterEdit->setGeometry(cell);
}

void TMyDBGrid::closeFilterEdit()
{
    if (!ShowFilter()) return;
    filterEditExit();
    m_filterEdit->hide();
}

void TMyDBGrid::filterEditEnter()
{
    if (m_filterEdit->Column && m_filterEdit->Column->EmptyFilter()) m_filterEdit->clear();
}

void TMyDBGrid::filterEdited(const QString &text)
{
    TColumn *column = m_filterEdit->Column;
    if (!column) return;
    if (text.isEmpty()) {
        column->SetEmptyFilter(true); // its text stays until the edit is left
    } else {
        if (column->UseFilterSaparator()) {
            const QString grouped = InsertComma(DeleteComma(text));
            if (grouped != text) {
                m_filterEdit->setText(grouped);
                m_filterEdit->end(false);
            }
        }
        column->SetFilterValue(m_filterEdit->text());
        column->SetEmptyFilter(false);
    }
    m_header->viewport()->update();
    m_filterTimer.start();
}

void TMyDBGrid::filterEditExit()
{
    TColumn *column = m_filterEdit->Column;
    if (m_closingFilter || !column) return;
    QScopedValueRollback guard(m_closingFilter, true);
    if (m_filterTimer.isActive()) applyColumnFilters();
    if (m_filterEdit->text().isEmpty()) {
        column->SetFilterValue(FilterPrompt);
        m_filterEdit->setText(FilterPrompt);
    }
    m_filterEdit->hide();
    m_header->viewport()->update();
}

std::vector<FilterCondition> TMyDBGrid::filterConditions() const
{
    std::vector<FilterCondition> conditions;
    if (!isOpen()) return conditions;
    for (int i = 0; i < m_columns.Count(); ++i) {
        const TColumn *column = m_columns.Items(i);
        const int field = column->Field();
        if (column->EmptyFilter() || field < 0) continue;
        const FilterField f{column->FieldName(), field, isNumericField(field),
                            m_codeField.contains(column->FieldName(), Qt::CaseInsensitive),
                            column->UseFilterSaparator()};
        FilterCondition condition = FilterCondition::parse(f, column->FilterValue());
        if (!condition.isEmpty()) conditions.push_back(std::move(condition));
    }
    return conditions;
}

QString TMyDBGrid::FilterText() const
{
    return fFilterText(filterConditions());
}

void TMyDBGrid::applyColumnFilters()
{
    m_filterTimer.stop();
    if (isOpen()) {
        std::vector<FilterCondition> conditions = filterConditions();
        const int left = horizontalScrollBar()->value();
        setUpdatesEnabled(false);
        guarded([&] {
            if (!conditions.empty()) {
                // Both forms: in memory for rows read whole, SQL for rows read on demand.
                QVariantList values;
                const QString where = fFilterSql(conditions, m_dataSet->fieldNames(), values);
                m_dataSet->setFilter(fRowFilter(std::move(conditions)), where, values);
            } else if (m_dataSet->isFiltered()) {
                m_dataSet->clearFilter();
            }
        });
        horizontalScrollBar()->setValue(left);
        setUpdatesEnabled(true);
    }
    Q_EMIT OnFilterChanged();
}

void TMyDBGrid::ClearFilter()
{
    m_filterTimer.stop();
    for (const auto &column : m_columns.m_columns) {
        column->m_filterValue = FilterPrompt;
        column->m_emptyFilter = true;
    }
    if (m_dataSet) guarded([&] { m_dataSet->clearFilter(); });
    if (ShowFilter()) {
        m_filterEdit->setText(FilterPrompt);
        m_filterEdit->hide();
        setFocus();
    }
    m_header->viewport()->update();
}

// Cells

QString TMyDBGrid::DisplayText(const QModelIndex &index) const
{
    const QVariant value = index.data(Qt::EditRole);
    if (value.isNull()) return {};
    const TColumn *column = ColumnOfField(index.column());
    const bool separator =
        (column && column->UseSaparator()) ||
        (m_groupAmounts && m_dataSet->fieldKind(index.column()) == DataSet::FieldKind::Number);
    if (isNumericField(index.column())) return separator ? groupedNumber(value) : fPlainNumber(value);
    return separator ? InsertComma(DeleteComma(plainTextOf(value))) : plainTextOf(value);
}

QString TMyDBGrid::editText(const QModelIndex &index) const
{
    const QVariant value = index.data(Qt::EditRole);
    if (value.isNull() || !isNumericField(index.column())) return DisplayText(index);
    const TColumn *column = ColumnOfField(index.column());
    return column && column->UseSaparator() ? InsertComma(fPlainNumber(value)) : fPlainNumber(value);
}

QVariant TMyDBGrid::typedValue(int field, const QString &text) const
{
    if (!isNumericField(field)) return text;
    QString plain = DeleteComma(text).trimmed();
    if (plain.endsWith(u'-')) plain = u'-' + plain.chopped(1); // amounts carry their sign at the end
    return plain.isEmpty() ? QVariant() : QVariant(plain);
}

std::optional<QString> TMyDBGrid::separatorTyped(const TColumn &column, const QString &text,
                                                 const QString &before) const
{
    QString typed;
    for (QChar c : text) {
        if (c.isDigit())
            typed += QChar(u'0' + c.digitValue());
        else if (c == u',' || c == u'.' || c == u'-')
            typed += c;
        else
            return std::nullopt; // pasted text that is no number
    }
    const auto digits = [](const QString &s) {
        return std::count_if(s.begin(), s.end(), [](QChar c) { return c.isDigit(); });
    };
    const qsizetype point = typed.indexOf(u'.'), pointBefore = before.indexOf(u'.');
    QString whole = point < 0 ? typed : typed.left(point);
    QString fraction = point < 0 ? QString() : typed.mid(point);
    // Too many digits keep the part as it was.
    if (column.LenInt() > 0 && digits(whole) > column.LenInt())
        whole = pointBefore < 0 ? before : before.left(pointBefore);
    if (column.LenDeci() > 0 && digits(fraction) > column.LenDeci())
        fraction = pointBefore < 0 ? QString() : before.mid(pointBefore);
    return InsertComma(DeleteComma(whole + fraction));
}

void TMyDBGrid::ToggleCheckCell()
{
    TColumn *column = currentColumn();
    if (!isCheckColumn(column) || !canEditColumn(column) || m_dataSet->isEmpty()) return;
    const QVariant value = currentIndex().data(Qt::EditRole);
    const QVariant toggled = value.typeId() == QMetaType::Bool
                                 ? QVariant(!value.toBool())
                                 : QVariant(value.isNull() || value.toDouble() == 0 ? 1 : 0);
    if (!guarded([&] {
            m_dataSet->setValue(column->FieldName(), toggled);
            m_dataSet->post();
        }))
        m_dataSet->cancel();
}

// Keys and mouse

void TMyDBGrid::keyPressEvent(QKeyEvent *event)
{
    if (!isOpen()) return QTableView::keyPressEvent(event);
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (modifiers == Qt::ControlModifier) {
        switch (event->key()) {
        case Qt::Key_Delete:
            return deleteRecords();
        case Qt::Key_C:
            if (m_copyRows) return copyRows();
            break;
        case Qt::Key_V:
            if (m_copyRows) return pasteRows();
            break;
        default:
            break;
        }
    } else if (modifiers == Qt::NoModifier) {
        switch (event->key()) {
        case Qt::Key_F11:
            if (m_useSort && m_columns.Count() > 0) {
                // The next column that has a field, sorted ascending.
                for (int step = 0; step < m_columns.Count(); ++step) {
                    m_indexColumnSort = (std::max(m_indexColumnSort, -1) + 1) % m_columns.Count();
                    if (m_columns.Items(m_indexColumnSort)->Field() >= 0) break;
                }
                m_ascColumnSort = false;
                columnTitleClick(m_columns.Items(m_indexColumnSort));
            }
            return;
        case Qt::Key_F12:
            if (m_indexColumnSort >= 0 && m_indexColumnSort < m_columns.Count())
                columnTitleClick(m_columns.Items(m_indexColumnSort));
            return;
        case Qt::Key_Space:
            if (isCheckColumn(currentColumn())) return ToggleCheckCell();
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Enter chooses as a double click does in a picker that answers only the double click (a
            // window with an action on Enter has taken the key before it got here).
            if (state() != EditingState && currentIndex().isValid() && fChooserWindow() &&
                isSignalConnected(QMetaMethod::fromSignal(&QAbstractItemView::doubleClicked))) {
                Q_EMIT doubleClicked(currentIndex());
                return;
            }
            break;
        case Qt::Key_Escape:
            if (m_dataSet->state() != DataSet::State::Browse) {
                guarded([&] { m_dataSet->cancel(); });
                return;
            }
            break;
        case Qt::Key_Insert:
            if (editingAllowed()) {
                guarded([&] { m_dataSet->insert(); });
                return;
            }
            break;
        case Qt::Key_Down:
            // Down from the last record starts a new one, as in every data grid.
            if (editingAllowed() && currentIndex().row() == m_dataSet->recordCount() - 1 &&
                m_dataSet->state() != DataSet::State::Insert) {
                guarded([&] { m_dataSet->append(); });
                return;
            }
            break;
        default:
            break;
        }
    }
    QTableView::keyPressEvent(event);
}

bool TMyDBGrid::edit(const QModelIndex &index, EditTrigger trigger, QEvent *event)
{
    // The view waits out a double click after a click on the current cell and drops what is typed in the
    // wait: the first keys of an amount were lost, or went where the view moved to. The wait is kept here
    // instead, and a key typed in it opens the clicked cell's editor with the key.
    if (trigger == SelectedClicked && state() != EditingState && (editTriggers() & SelectedClicked)) {
        m_clickEditCell = index;
        m_clickEditTimer.start(QApplication::doubleClickInterval());
        return true;
    }
    m_clickEditTimer.stop();
    return QTableView::edit(index, trigger, event);
}

void TMyDBGrid::mousePressEvent(QMouseEvent *event)
{
    if (isOpen()) Q_EMIT OnMouseDownCheckBox(event);
    QTableView::mousePressEvent(event);
}

void TMyDBGrid::mouseReleaseEvent(QMouseEvent *event)
{
    Q_EMIT OnMouseUpCheckBox(event);
    QTableView::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton || !isOpen()) return;
    const QModelIndex cell = indexAt(event->position().toPoint());
    if (!cell.isValid() || cell != currentIndex()) return;
    TColumn *column = currentColumn();
    Q_EMIT OnCellClick(column);
    if (isCheckColumn(column)) ToggleCheckCell();
}

// The wheel scrolls the rows into view and leaves the current record where it is: turning it over a
// document's lines must not move (and post) the line being typed.
void TMyDBGrid::wheelEvent(QWheelEvent *event)
{
    QTableView::wheelEvent(event);
    event->accept();
}

void TMyDBGrid::mouseDoubleClickEvent(QMouseEvent *event)
{
    QTableView::mouseDoubleClickEvent(event);
    if (event->button() != Qt::LeftButton || state() == EditingState) return;
    const QModelIndex cell = indexAt(event->position().toPoint());
    // A window that answers the double click itself chooses through its own handler.
    if (cell.isValid() && !isSignalConnected(QMetaMethod::fromSignal(&QAbstractItemView::doubleClicked)))
        pChooseRow();
}

QDialog *TMyDBGrid::fChooserWindow() const
{
    if (editingAllowed() || !isOpen() || m_dataSet->isEmpty()) return nullptr;
    auto *dialog = qobject_cast<QDialog *>(window());
    return dialog && (dialog->isModal() || dialog->windowModality() != Qt::NonModal) ? dialog : nullptr;
}

bool TMyDBGrid::pChooseRow()
{
    QDialog *dialog = fChooserWindow();
    if (!dialog) return false;
    // The window's confirmation: its action on Enter, else its default button.
    const auto onEnter = [](const QAction *action) {
        for (const QKeySequence &key : action->shortcuts())
            if (key == QKeySequence(Qt::Key_Return) || key == QKeySequence(Qt::Key_Enter)) return true;
        return false;
    };
    for (QAction *action : dialog->findChildren<QAction *>())
        if (action->isEnabled() && onEnter(action)) {
            action->trigger();
            return true;
        }
    for (QPushButton *button : dialog->findChildren<QPushButton *>())
        if (button->isDefault() && button->isEnabled() && button->isVisible()) {
            button->click();
            return true;
        }
    return false;
}

void TMyDBGrid::resizeEvent(QResizeEvent *event)
{
    QTableView::resizeEvent(event);
    // The viewport's resizes arrive here too (a scroll bar coming or going as rows are filtered): only
    // a new size of the grid closes the filter edit.
    if (size() == m_size) return;
    m_size = size();
    if (ShowFilter()) setFocus();
    closeFilterEdit();
}

void TMyDBGrid::focusOutEvent(QFocusEvent *event)
{
    QTableView::focusOutEvent(event);
    // A new record left untouched is dropped when the grid itself is left (not for its own editors).
    const QWidget *next = QApplication::focusWidget();
    if (!(m_options & dgCancelOnExit) || !isOpen() || (next && isAncestorOf(next)) ||
        m_dataSet->state() != DataSet::State::Insert)
        return;
    const int row = m_dataSet->recNo() - 1;
    for (int field = 0; field < m_dataSet->columnCount(); ++field)
        if (!m_dataSet->data(m_dataSet->index(row, field), Qt::EditRole).isNull()) return;
    m_dataSet->cancel();
}

void TMyDBGrid::contextMenuEvent(QContextMenuEvent *event)
{
    const TColumn *column = ColumnOfField(indexAt(event->pos()).column());
    if (column && column->PopupMenu()) {
        column->PopupMenu()->popup(event->globalPos());
        return;
    }
    QTableView::contextMenuEvent(event);
}

// Selection, copy, paste and deletion

QStringList TMyDBGrid::fChosenValues(const QString &field) const
{
    QStringList values;
    if (!m_dataSet || !m_dataSet->isOpen() || m_dataSet->isEmpty()) return values;
    const QList<int> selected = SelectedRows();
    if (selected.size() >= 2) {
        for (int row : selected)
            values << m_dataSet->valueAt(row, field).toString();
    } else {
        values << m_dataSet->asString(field);
    }
    return values;
}

QList<int> TMyDBGrid::SelectedRows() const
{
    QList<int> rows;
    if (!(m_options & dgMultiSelect) || !selectionModel()) return rows;
    for (const QModelIndex &index : selectionModel()->selectedRows())
        rows << index.row();
    std::sort(rows.begin(), rows.end());
    return rows;
}

int TMyDBGrid::SelectedIndex() const
{
    const TColumn *column = currentColumn();
    return column ? column->Index() : -1;
}

void TMyDBGrid::SetSelectedIndex(int index)
{
    if (index < 0 || index >= m_columns.Count() || !isOpen()) return;
    const int field = m_columns.Items(index)->Field();
    if (!ColumnOfField(field)) return;
    setCurrentIndex(model()->index(std::max(currentIndex().row(), 0), field));
}

QString TMyDBGrid::SelectedField() const
{
    const TColumn *column = currentColumn();
    return column ? column->FieldName() : QString();
}

void TMyDBGrid::deleteRecords()
{
    if (!m_useDelete || m_readOnly || !isOpen() || m_dataSet->isEmpty()) return;
    const QList<int> rows = SelectedRows();
    if (m_options & dgConfirmDelete) {
        const QString question = rows.size() > 1 ? QStringLiteral("Delete all selected records?")
                                                 : QStringLiteral("Delete record?");
        if (fMyMessageDlg(question, MsgDlgType::Confirmation, {MsgDlgBtn::OK, MsgDlgBtn::Cancel}) != mrOk)
            return;
    }
    if (rows.isEmpty()) {
        guarded([&] { m_dataSet->deleteRecord(); });
        return;
    }
    writeInTransaction([&] {
        for (auto row = rows.crbegin(); row != rows.crend(); ++row) {
            m_dataSet->setRecNo(*row + 1);
            m_dataSet->deleteRecord();
        }
    });
}

void TMyDBGrid::copyRows()
{
    if (!isOpen() || m_dataSet->isEmpty()) return;
    m_copyBuffer.clear();
    for (int row : SelectedRows()) {
        QVariantList values;
        for (int j = 0; j < m_columns.Count(); ++j) {
            const int field = m_columns.Items(j)->Field();
            values << (field >= 0 ? m_dataSet->index(row, field).data(Qt::EditRole) : QVariant());
        }
        m_copyBuffer.push_back(values);
    }
}

// The rows go over the current record and those after it, and are appended past the last; the user
// is asked first, and every row is written or none.
void TMyDBGrid::pasteRows()
{
    if (m_readOnly || !isOpen() || m_dataSet->isEmpty() || m_copyBuffer.empty()) return;
    if (fMyMessageDlg(PasteQuestion.arg(m_copyBuffer.size()), MsgDlgType::Confirmation,
                      {MsgDlgBtn::Yes, MsgDlgBtn::Cancel}) != mrYes)
        return;
    const int first = m_dataSet->recNo();
    writeInTransaction([&] {
        for (size_t i = 0; i < m_copyBuffer.size(); ++i) {
            const int recNo = first + int(i);
            if (recNo <= m_dataSet->recordCount()) {
                m_dataSet->setRecNo(recNo);
                m_dataSet->edit();
            } else {
                m_dataSet->append();
            }
            const QVariantList &values = m_copyBuffer[i];
            for (int j = 0; j < std::min(int(values.size()), m_columns.Count()); ++j) {
                const TColumn *column = m_columns.Items(j);
                // Columns the user may not change are not changed by a paste either.
                if (canEditColumn(column)) m_dataSet->setValue(column->FieldName(), values[j]);
            }
            m_dataSet->post();
        }
    });
}

bool TMyDBGrid::guarded(const std::function<void()> &step)
{
    try {
        step();
        return true;
    } catch (const SqlError &e) {
        pMsgError(e.text);
        return false;
    }
}

bool TMyDBGrid::writeInTransaction(const std::function<void()> &writes)
{
    if (!guarded([] { pBeginTrans(true, {}, {}); })) return false;
    try {
        writes();
        pCommitTrans(true);
        return true;
    } catch (const SqlError &e) {
        m_dataSet->cancel();
        pRollbackTrans(true);
        // The rows in memory still hold what the server has undone.
        guarded([&] { pReOpenDataSet(*m_dataSet, QStringLiteral("@RecNo")); });
        pMsgError(e.text);
        return false;
    }
}

int TMyDBGrid::StepShownColumn(int from, int step) const
{
    const int count = m_columns.Count();
    for (int i = from + step, seen = 0; seen < count; i += step, ++seen) {
        i = (i + count) % count;
        if (m_columns.Items(i)->Visible()) return i;
    }
    return 0;
}

void TMyDBGrid::OpenFilterAt(int index)
{
    if (index < 0 || index >= m_columns.Count()) return;
    const TColumn *column = m_columns.Items(index);
    auto *header = qobject_cast<TMyDBGridHeader *>(horizontalHeader());
    if (!column->Visible() || column->Field() < 0 || !header) return;
    QWidget *strip = header->viewport();
    const QPointF at = header->stripRect(column->Field()).center();
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent click(type, at, strip->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(strip, &click);
    }
}
