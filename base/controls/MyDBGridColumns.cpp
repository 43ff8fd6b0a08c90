#include "controls/MyDBGridColumns.h"

#include "controls/MyDBGrid.h"
#include "data/DataSet.h"

#include <QMenu>
#include <algorithm>

QString DeleteComma(const QString &text)
{
    return QString(text).remove(u',');
}

QString InsertComma(const QString &text)
{
    const qsizetype range = text.indexOf(QLatin1String(".."));
    const auto format = [](QString part) -> QString {
        const bool negative = part.contains(u'-');
        part.remove(u'-');
        const qsizetype point = part.indexOf(u'.');
        QString whole = point < 0 ? part : part.left(point);
        // Groups are counted in the digits; a sign or "=" typed before them is never grouped.
        qsizetype first = 0;
        while (first < whole.size() && !whole[first].isDigit())
            ++first;
        for (qsizetype i = whole.size() - 3; i > first; i -= 3)
            whole.insert(i, u',');
        return whole + (point < 0 ? QString() : part.mid(point)) +
               (negative ? QStringLiteral("-") : QString());
    };
    const QString left = format(range < 0 ? text : text.left(range));
    const QString right = range < 0 ? QString() : format(text.mid(range + 2));
    if (!right.isEmpty()) return left + QLatin1String("..") + right;
    return range < 0 ? left : left + QLatin1String("..");
}

QString TColumnTitle::Caption() const
{
    return m_caption.value_or(m_column->FieldName());
}

void TColumnTitle::SetCaption(const QString &caption)
{
    m_caption = caption;
    m_column->changed(TColumnChange::Title);
}

Qt::Alignment TColumnTitle::Alignment() const
{
    return m_alignment.value_or(m_column->Alignment());
}

void TColumnTitle::SetAlignment(Qt::Alignment alignment)
{
    m_alignment = alignment;
    m_column->changed(TColumnChange::Title);
}

void TColumnTitle::RestoreDefaults()
{
    m_caption.reset();
    m_alignment.reset();
}

void TColumnTitle::Assign(const TColumnTitle &source)
{
    m_caption = source.m_caption;
    m_alignment = source.m_alignment;
}

TColumn::TColumn(TDBGridColumns *collection, bool stored) : m_collection(collection), m_stored(stored) {}

TMyDBGrid *TColumn::Grid() const
{
    return m_collection->Grid();
}

int TColumn::Index() const
{
    return m_collection->IndexOf(this);
}

void TColumn::changed(TColumnChange what) const
{
    if (TMyDBGrid *grid = Grid()) grid->columnChanged(what);
}

void TColumn::SetFieldName(const QString &name)
{
    m_fieldName = name;
    changed(TColumnChange::Layout);
}

int TColumn::Field() const
{
    const DataSet *ds = Grid() ? Grid()->DataSource() : nullptr;
    return ds && ds->isOpen() && !m_fieldName.isEmpty() ? ds->fieldIndex(m_fieldName) : -1;
}

Qt::Alignment TColumn::Alignment() const
{
    if (m_alignment) return *m_alignment;
    // Numbers are written left to right in either direction: at the right edge their units line up.
    return Grid() && Grid()->isNumericField(Field()) ? Qt::AlignRight | Qt::AlignAbsolute : Qt::AlignLeft;
}

void TColumn::SetAlignment(Qt::Alignment alignment)
{
    m_alignment = alignment;
    changed(TColumnChange::Cells);
}

QColor TColumn::Color() const
{
    if (m_color.isValid() || !Grid()) return m_color;
    return Grid()->palette().color(QPalette::Base);
}

void TColumn::SetColor(const QColor &color)
{
    m_color = color;
    changed(TColumnChange::Cells);
}

QFont TColumn::Font() const
{
    if (m_font || !Grid()) return m_font.value_or(QFont());
    return Grid()->font();
}

void TColumn::SetFont(const QFont &font)
{
    m_font = font;
    changed(TColumnChange::Cells);
}

int TColumn::Width() const
{
    if (m_width || !Grid()) return m_width.value_or(64);
    return Grid()->defaultColumnWidth(*this);
}

void TColumn::SetWidth(int width)
{
    m_width = width;
    changed(TColumnChange::Layout);
}

bool TColumn::ReadOnly() const
{
    return m_readOnly.value_or(Grid() && Grid()->ReadOnly());
}

void TColumn::SetReadOnly(bool readOnly)
{
    m_readOnly = readOnly;
    changed(TColumnChange::Cells);
}

void TColumn::SetVisible(bool visible)
{
    if (visible == m_visible) return;
    m_visible = visible;
    changed(TColumnChange::Layout);
}

QMenu *TColumn::PopupMenu() const
{
    return m_popupMenu;
}

void TColumn::SetPopupMenu(QMenu *menu)
{
    m_popupMenu = menu;
}

void TColumn::SetFilterValue(const QString &value)
{
    if (value == m_filterValue) return;
    m_filterValue = value;
    changed(TColumnChange::Title);
}

void TColumn::SetUseSaparator(bool use)
{
    if (use == m_useSaparator) return;
    m_useSaparator = use;
    changed(TColumnChange::Layout);
}

void TColumn::SetUseCheckBox(bool use)
{
    if (use == m_useCheckBox) return;
    m_useCheckBox = use;
    changed(TColumnChange::Layout);
}

void TColumn::Assign(const TColumn &source)
{
    m_fieldName = source.m_fieldName;
    m_color = source.m_color;
    m_width = source.m_width;
    m_font = source.m_font;
    m_alignment = source.m_alignment;
    m_readOnly = source.m_readOnly;
    m_title.Assign(source.m_title);
    m_dropDownRows = source.m_dropDownRows;
    m_buttonStyle = source.m_buttonStyle;
    m_pickList = source.m_pickList;
    m_popupMenu = source.m_popupMenu;
    m_visible = source.m_visible;
    changed(TColumnChange::Layout);
}

void TColumn::RestoreDefaults()
{
    m_color = QColor();
    m_width.reset();
    m_font.reset();
    m_alignment.reset();
    m_readOnly.reset();
    m_title.RestoreDefaults();
    m_pickList.clear();
    m_buttonStyle = TColumnButtonStyle::cbsAuto;
    changed(TColumnChange::Layout);
}

TColumn *TDBGridColumns::addColumn(bool stored)
{
    m_columns.push_back(std::make_unique<TColumn>(this, stored));
    return m_columns.back().get();
}

TColumn *TDBGridColumns::Add()
{
    // The form's first column replaces those the grid made from the fields.
    if (State() == TDBGridColumnsState::csDefault) m_columns.clear();
    TColumn *column = addColumn(true);
    m_grid->columnChanged(TColumnChange::Layout);
    return column;
}

TDBGridColumnsState TDBGridColumns::State() const
{
    return !m_columns.empty() && m_columns.front()->Stored() ? TDBGridColumnsState::csCustomized
                                                             : TDBGridColumnsState::csDefault;
}

void TDBGridColumns::RebuildColumns()
{
    m_columns.clear();
    if (const DataSet *ds = m_grid->DataSource(); ds && ds->isOpen())
        for (const QString &name : ds->fieldNames())
            addColumn(true)->m_fieldName = name;
    m_grid->columnChanged(TColumnChange::Layout);
}

void TDBGridColumns::RestoreDefaults()
{
    for (const auto &column : m_columns)
        column->RestoreDefaults();
}

void TDBGridColumns::Clear()
{
    m_columns.clear();
    m_grid->columnChanged(TColumnChange::Layout);
}

int TDBGridColumns::IndexOf(const TColumn *column) const
{
    const auto found =
        std::find_if(m_columns.begin(), m_columns.end(), [&](const auto &c) { return c.get() == column; });
    return found == m_columns.end() ? -1 : int(found - m_columns.begin());
}

void TDBGridColumns::move(int from, int to)
{
    auto column = std::move(m_columns[size_t(from)]);
    m_columns.erase(m_columns.begin() + from);
    m_columns.insert(m_columns.begin() + to, std::move(column));
}
