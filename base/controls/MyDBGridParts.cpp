#include "controls/MyDBGridParts.h"

#include "controls/MyDBGrid.h"
#include "data/DataSet.h"

#include <QAction>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScopedValueRollback>

namespace {
const QColor StripColor(128, 255, 255);
const QColor StripLine(128, 128, 128);
const QColor PromptColor(163, 154, 135);
const int SortMarkWidth = 12;

// The picture of an ellipsis button.
QIcon ellipsisIcon(const QWidget *widget)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setPen(widget->palette().color(QPalette::ButtonText));
    p.drawText(pixmap.rect(), Qt::AlignCenter, QStringLiteral("..."));
    return QIcon(pixmap);
}
} // namespace

TMyDBGridHeader::TMyDBGridHeader(TMyDBGrid *grid) : QHeaderView(Qt::Horizontal, grid), m_grid(grid)
{
    // Title clicks are the grid's own: a press must not select the whole column.
    setSectionsClickable(false);
    setHighlightSections(false);
    // The grid fills its frame: the last column takes the width the others leave.
    setStretchLastSection(true);
}

QSize TMyDBGridHeader::sizeHint() const
{
    return {QHeaderView::sizeHint().width(), m_grid->titleRowHeight()};
}

QRect TMyDBGridHeader::stripRect(int logicalIndex) const
{
    return {sectionViewportPosition(logicalIndex), height() - TMyDBGrid::FilterBarHeight,
            sectionSize(logicalIndex), TMyDBGrid::FilterBarHeight};
}

void TMyDBGridHeader::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    const TColumn *column = m_grid->ColumnOfField(logicalIndex);
    const int strip = m_grid->ShowFilterBar() ? TMyDBGrid::FilterBarHeight : 0;
    const int band = m_grid->fMergeBand() ? fontMetrics().height() + 4 : 0;
    QStyleOptionHeader option;
    initStyleOption(&option);
    option.rect = rect.adjusted(0, band, 0, -strip);
    option.section = logicalIndex;
    option.text =
        column ? column->Title().Caption() : model()->headerData(logicalIndex, Qt::Horizontal).toString();
    // The style writes the caption as it is aligned, without mirroring it.
    option.textAlignment =
        QStyle::visualAlignment(layoutDirection(), column ? column->Title().Alignment() : Qt::AlignLeft) |
        Qt::AlignVCenter;
    option.position = QStyleOptionHeader::Middle;
    painter->save();
    // Drawing a header leaves the painter clipped to it.
    painter->save();
    style()->drawControl(QStyle::CE_Header, &option, painter, this);
    painter->restore();
    if (band > 0) {
        // The group caption spans the neighbouring sections of the same group; each draws its part.
        QRect span(rect.left(), rect.top(), rect.width(), band);
        if (TMyDBGrid::fBandCaption(column)) {
            auto sameGroup = [&](int visual) {
                const TColumn *other = m_grid->ColumnOfField(this->logicalIndex(visual));
                return other && other->IndexMerge() == column->IndexMerge() &&
                       other->CaptionMerge() == column->CaptionMerge();
            };
            const int visual = visualIndex(logicalIndex);
            int first = visual, last = visual;
            while (first > 0 && sameGroup(first - 1))
                --first;
            while (last + 1 < count() && sameGroup(last + 1))
                ++last;
            for (int v = first; v <= last; ++v) {
                const int logical = this->logicalIndex(v);
                span |= QRect(sectionViewportPosition(logical), rect.top(), sectionSize(logical), band);
            }
        }
        QStyleOptionHeader group;
        initStyleOption(&group);
        group.rect = span;
        group.text = TMyDBGrid::fBandCaption(column) ? column->CaptionMerge() : QString();
        group.textAlignment = Qt::AlignCenter;
        group.position = QStyleOptionHeader::Middle;
        painter->save();
        painter->setClipRect(QRect(rect.left(), rect.top(), rect.width(), band));
        style()->drawControl(QStyle::CE_Header, &group, painter, this);
        painter->restore();
    }

    if (column && m_grid->UseSort() && column->Index() == m_grid->m_indexColumnSort) {
        QStyleOptionHeader mark = option;
        const int x = isRightToLeft() ? rect.left() + 2 : rect.right() - SortMarkWidth - 2;
        mark.rect = QRect(x, rect.top(), SortMarkWidth, std::min(SortMarkWidth, option.rect.height()));
        mark.sortIndicator =
            m_grid->m_ascColumnSort ? QStyleOptionHeader::SortUp : QStyleOptionHeader::SortDown;
        style()->drawPrimitive(QStyle::PE_IndicatorHeaderArrow, &mark, painter, this);
    }

    if (strip > 0) {
        const QRect cell(rect.left(), rect.bottom() + 1 - strip, rect.width(), strip);
        painter->fillRect(cell, StripColor);
        painter->setPen(StripLine);
        painter->drawLine(cell.topLeft(), cell.topRight());
        if (column) {
            painter->setPen(column->EmptyFilter() ? PromptColor : QColor(Qt::black));
            painter->setFont(font());
            painter->drawText(
                cell.adjusted(1, 1, -1, 0),
                int(QStyle::visualAlignment(layoutDirection(), Qt::AlignLeft | Qt::AlignVCenter)),
                column->FilterValue());
        }
    }
    painter->restore();
}

bool TMyDBGridHeader::onBorder(int x) const
{
    const int margin = style()->pixelMetric(QStyle::PM_HeaderGripMargin, nullptr, this);
    return logicalIndexAt(x - margin) != logicalIndexAt(x + margin);
}

void TMyDBGridHeader::mousePressEvent(QMouseEvent *event)
{
    m_pressed = -1;
    if (!m_grid->isOpen()) return QHeaderView::mousePressEvent(event);
    Q_EMIT m_grid->OnMouseDownCheckBox(event);
    const QPoint pos = event->position().toPoint();
    const int section = logicalIndexAt(pos.x());
    if (onBorder(pos.x())) return QHeaderView::mousePressEvent(event);
    TColumn *column = m_grid->ColumnOfField(section);
    if (!column) return;
    if (m_grid->ShowFilterBar() && !m_grid->StopFilterBar() &&
        pos.y() > height() - TMyDBGrid::FilterBarHeight && pos.y() < height()) {
        m_grid->openFilterEdit(column);
        return;
    }
    if (event->button() != Qt::LeftButton) return;
    m_pressed = section;
    m_pressedVisual = visualIndex(section);
    if (m_grid->ColumnMove())
        QHeaderView::mousePressEvent(event); // may start a move
    else
        m_grid->titlePressed(section, event->modifiers());
}

void TMyDBGridHeader::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_grid->isOpen()) Q_EMIT m_grid->OnMouseUpCheckBox(event);
    QHeaderView::mouseReleaseEvent(event);
    const int pressed = std::exchange(m_pressed, -1);
    // A press that moved its column is no click.
    if (pressed < 0 || event->button() != Qt::LeftButton || visualIndex(pressed) != m_pressedVisual ||
        logicalIndexAt(event->position().toPoint().x()) != pressed || m_grid->ShowFilter())
        return;
    if (TColumn *column = m_grid->ColumnOfField(pressed)) m_grid->columnTitleClick(column);
}

void TMyDBGridHeader::mouseDoubleClickEvent(QMouseEvent *event)
{
    // A double click only sizes a column to its contents, on a border.
    if (onBorder(event->position().toPoint().x())) QHeaderView::mouseDoubleClickEvent(event);
}

TMyDBGridIndicator::TMyDBGridIndicator(TMyDBGrid *grid) : QHeaderView(Qt::Vertical, grid), m_grid(grid)
{
    setSectionResizeMode(QHeaderView::Fixed);
    setSectionsClickable(true);
    setHighlightSections(false);
}

QSize TMyDBGridIndicator::sizeHint() const
{
    return {11, QHeaderView::sizeHint().height()};
}

void TMyDBGridIndicator::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    painter->save();
    painter->fillRect(rect, palette().color(QPalette::Button));
    painter->setPen(palette().color(QPalette::Mid));
    painter->drawLine(rect.bottomLeft(), rect.bottomRight());
    const DataSet *ds = m_grid->DataSource();
    const bool current = ds && ds->recNo() - 1 == logicalIndex;
    const bool selected = m_grid->Options().testFlag(dgMultiSelect) && m_grid->selectionModel() &&
                          m_grid->selectionModel()->isRowSelected(logicalIndex, {});
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(palette().color(QPalette::ButtonText));
    painter->setBrush(palette().color(QPalette::ButtonText));
    const QPointF c = QRectF(rect).center();
    if (current && ds->state() == DataSet::State::Edit) {
        painter->drawLine(QPointF(c.x(), c.y() - 4), QPointF(c.x(), c.y() + 4)); // a caret
        painter->drawLine(QPointF(c.x() - 2, c.y() - 4), QPointF(c.x() + 2, c.y() - 4));
        painter->drawLine(QPointF(c.x() - 2, c.y() + 4), QPointF(c.x() + 2, c.y() + 4));
    } else if (current && ds->state() == DataSet::State::Insert) {
        painter->drawText(rect, Qt::AlignCenter, QStringLiteral("*"));
    } else if (current) {
        // A triangle pointing at the row's cells.
        const double tip = isRightToLeft() ? -3 : 3;
        QPainterPath arrow(QPointF(c.x() + tip, c.y()));
        arrow.lineTo(c.x() - tip, c.y() - 4);
        arrow.lineTo(c.x() - tip, c.y() + 4);
        arrow.closeSubpath();
        painter->drawPath(arrow);
    }
    if (selected) painter->drawEllipse(QPointF(c.x(), rect.bottom() - 3), 1.5, 1.5);
    painter->restore();
}

TMyDBGridDelegate::TMyDBGridDelegate(TMyDBGrid *grid) : QStyledItemDelegate(grid), m_grid(grid) {}

void TMyDBGridDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    const TColumn *column = m_grid->ColumnOfField(index.column());
    option->text = m_grid->DisplayText(index);
    if (!column) return;
    option->displayAlignment = column->Alignment() | Qt::AlignVCenter;
    option->font = column->Font();
    option->backgroundBrush = column->Color();
}

void TMyDBGridDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const
{
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    TColumn *column = m_grid->ColumnOfField(index.column());
    Q_EMIT m_grid->OnDrawColumnCell(index, column, cell);
    const QStyle *style = cell.widget ? cell.widget->style() : QApplication::style();
    if (!m_grid->isCheckColumn(column)) {
        style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, cell.widget);
        return;
    }
    // A check box in the middle of the cell.
    const QVariant value = index.data(Qt::EditRole);
    const bool checked = !value.isNull() && value.toDouble() != 0;
    cell.text.clear();
    style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, cell.widget);
    QStyleOptionViewItem box = cell;
    const QSize size(style->pixelMetric(QStyle::PM_IndicatorWidth, &cell, cell.widget),
                     style->pixelMetric(QStyle::PM_IndicatorHeight, &cell, cell.widget));
    box.rect = QRect(cell.rect.center() - QPoint(size.width() / 2, size.height() / 2), size);
    box.state = (cell.state & ~QStyle::State_HasFocus) | (checked ? QStyle::State_On : QStyle::State_Off);
    style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &box, painter, cell.widget);
}

namespace {
bool fTakesEachKey(const TMyDBGrid *grid)
{
    const DataSet *data = grid->DataSource();
    return !data || data->fTakesEachKey();
}
} // namespace

QWidget *TMyDBGridDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &,
                                         const QModelIndex &index) const
{
    TColumn *column = m_grid->ColumnOfField(index.column());
    if (!m_grid->canEditColumn(column) || m_grid->isCheckColumn(column)) return nullptr;
    if (column->UseSaparator()) return new TSeparatorEdit(m_grid, column, parent);
    if (!column->PickList().isEmpty() && column->ButtonStyle() == TColumnButtonStyle::cbsAuto) {
        auto *combo = new QComboBox(parent);
        combo->setEditable(true);
        combo->addItems(column->PickList());
        combo->setMaxVisibleItems(column->DropDownRows());
        return combo;
    }
    auto *edit = new QLineEdit(parent);
    edit->setFrame(false);
    if (column->ButtonStyle() == TColumnButtonStyle::cbsEllipsis) {
        QAction *button = edit->addAction(ellipsisIcon(edit), QLineEdit::TrailingPosition);
        connect(button, &QAction::triggered, m_grid, &TMyDBGrid::OnEditButtonClick);
    }
    return edit;
}

bool TMyDBGridDelegate::eventFilter(QObject *object, QEvent *event)
{
    // Enter and Tab close a line editor at once: the default closes it a turn of the event loop later, or
    // moves on from a grid its own write may have laid out anew, and keys typed meanwhile would land in the
    // cell being left. Tab then moves as it does in the grid itself, unless the cell's write has already
    // moved on (a found item code goes on to its quantity).
    auto *edit = qobject_cast<QLineEdit *>(object);
    if (!edit || edit->validator() || event->type() != QEvent::KeyPress)
        return QStyledItemDelegate::eventFilter(object, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
    if (!enter && !tab) return QStyledItemDelegate::eventFilter(object, event);
    const QModelIndex left = m_grid->currentIndex();
    Q_EMIT commitData(edit);
    Q_EMIT closeEditor(edit, enter ? QAbstractItemDelegate::SubmitModelCache : QAbstractItemDelegate::NoHint);
    if (tab) {
        m_grid->setFocus();
        if (m_grid->currentIndex() != left) return true;
        QKeyEvent again(QEvent::KeyPress, key->key(), key->modifiers(), key->text());
        QCoreApplication::sendEvent(m_grid, &again);
    }
    return true;
}

void TMyDBGridDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    const QString text = m_grid->editText(index);
    if (auto *separator = qobject_cast<TSeparatorEdit *>(editor))
        separator->showValue(text);
    else if (auto *combo = qobject_cast<QComboBox *>(editor))
        combo->setEditText(text);
    else if (auto *edit = qobject_cast<QLineEdit *>(editor))
        edit->setText(text);
}

void TMyDBGridDelegate::setModelData(QWidget *editor, QAbstractItemModel *model,
                                     const QModelIndex &index) const
{
    if (qobject_cast<TSeparatorEdit *>(editor) && fTakesEachKey(m_grid)) return; // written as it was typed
    const auto *combo = qobject_cast<QComboBox *>(editor);
    const auto *edit = qobject_cast<QLineEdit *>(editor);
    const QString text = combo ? combo->currentText() : edit ? edit->text() : QString();
    // An untouched cell leaves the record as it is.
    if (text == m_grid->editText(index)) return;
    model->setData(index, m_grid->typedValue(index.column(), text));
}

TSeparatorEdit::TSeparatorEdit(TMyDBGrid *grid, TColumn *column, QWidget *parent)
    : QLineEdit(parent), m_grid(grid), m_column(column)
{
    setFrame(false);
    connect(this, &QLineEdit::textEdited, this, &TSeparatorEdit::typed);
}

void TSeparatorEdit::showValue(const QString &text)
{
    if (m_writing) return; // the field is being written from this editor's text
    m_editText = text;
    setText(text);
}

void TSeparatorEdit::keyPressEvent(QKeyEvent *event)
{
    const QString typed = event->text();
    const bool shortcut = event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier);
    if (shortcut || typed.isEmpty() || !typed.front().isPrint()) return QLineEdit::keyPressEvent(event);
    const QChar c = typed.front();
    if (c.isDigit()) {
        // Digits of a Persian layout are typed as 0-9.
        QKeyEvent latin(event->type(), event->key(), event->modifiers(), QChar(u'0' + c.digitValue()));
        return QLineEdit::keyPressEvent(&latin);
    }
    if (c == u'.' && m_column->LenDeci() >= 1 && !m_editText.contains(u'.'))
        return QLineEdit::keyPressEvent(event);
    event->accept(); // refused
}

void TSeparatorEdit::typed(const QString &text)
{
    const std::optional<QString> formatted = m_grid->separatorTyped(*m_column, text, m_editText);
    if (!formatted) {
        setText(m_editText);
        return;
    }
    m_editText = *formatted;
    setText(*formatted);
    if (!fTakesEachKey(m_grid)) return; // written when the cell is left
    const QModelIndex index = m_grid->currentIndex();
    QScopedValueRollback writing(m_writing, true);
    m_grid->model()->setData(index, m_grid->typedValue(index.column(), *formatted));
}

TFilterMyEdit::TFilterMyEdit(TMyDBGrid *grid) : TMyEdit(grid->horizontalHeader()->viewport()), m_grid(grid)
{
    SetEditMode(edSpecial);
    setFrame(false);
    QPalette colours = palette();
    colours.setColor(QPalette::Base, StripColor);
    colours.setColor(QPalette::Text, Qt::black);
    setPalette(colours);
    QFont small = font();
    small.setPointSize(9);
    setFont(small);
    setCursor(Qt::WhatsThisCursor);
    setToolTip(QStringLiteral("جستچو"));
    hide();
    connect(this, &QLineEdit::textEdited, grid, [grid](const QString &text) { grid->filterEdited(text); });
}

void TFilterMyEdit::focusInEvent(QFocusEvent *event)
{
    TMyEdit::focusInEvent(event);
    m_grid->filterEditEnter();
}

void TFilterMyEdit::focusOutEvent(QFocusEvent *event)
{
    TMyEdit::focusOutEvent(event);
    m_grid->filterEditExit();
}

void TFilterMyEdit::keyPressEvent(QKeyEvent *event)
{
    TMyEdit::keyPressEvent(event);
    // Enter applies the filter at once, without waiting for the pause.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) m_grid->applyColumnFilters();
}
