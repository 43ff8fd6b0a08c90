#pragma once

// The columns of TMyDBGrid: one grid column each, bound to a field of the grid's data set by name, with
// the settings the grid adds (separators, check boxes, filter text, sort guides) and the export marks that
// the Excel export reads.

#include <QColor>
#include <QFont>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

class QMenu;
class TColumn;
class TDBGridColumns;
class TMyDBGrid;

// The prompt a filter strip shows while its column has no filter.
inline const QString FilterPrompt = QStringLiteral("جستجو . . .");

// The text with every "," removed.
QString DeleteComma(const QString &text);
// The text with "," before every group of three integer digits; a "-" moves to the end of its number and
// both ends of a "a..b" range are formatted: -1234 gives "1,234-", 1000..2000 gives "1,000..2,000".
QString InsertComma(const QString &text);

// What a change of a column's settings needs of the grid: a new layout, or a repaint of its cells or of
// its title row.
enum class TColumnChange
{
    Layout,
    Cells,
    Title
};

enum class TColumnButtonStyle
{
    cbsAuto,
    cbsEllipsis,
    cbsNone
};

// A column's title. Caption and alignment follow the field and the column's cells until they are given
// values of their own.
class TColumnTitle
{
public:
    explicit TColumnTitle(TColumn *column) : m_column(column) {}
    TColumn *Column() const { return m_column; }
    QString Caption() const;
    void SetCaption(const QString &caption);
    Qt::Alignment Alignment() const;
    void SetAlignment(Qt::Alignment alignment);
    void RestoreDefaults();
    void Assign(const TColumnTitle &source);

private:
    TColumn *m_column;
    std::optional<QString> m_caption;
    std::optional<Qt::Alignment> m_alignment;
};

class TColumn
{
public:
    explicit TColumn(TDBGridColumns *collection, bool stored);
    TColumn(const TColumn &) = delete;
    TColumn &operator=(const TColumn &) = delete;

    TMyDBGrid *Grid() const;
    int Index() const;
    // Columns added by a form are stored; those the grid makes from the data set's fields are not.
    bool Stored() const { return m_stored; }

    QString FieldName() const { return m_fieldName; }
    void SetFieldName(const QString &name);
    // The index of the bound field in the grid's open data set; -1 when there is none.
    int Field() const;
    TColumnTitle &Title() { return m_title; }
    const TColumnTitle &Title() const { return m_title; }

    // Unassigned values follow the grid (colour, font) or the field (alignment: numbers to the end).
    Qt::Alignment Alignment() const;
    void SetAlignment(Qt::Alignment alignment);
    QColor Color() const;
    void SetColor(const QColor &color);
    QFont Font() const;
    void SetFont(const QFont &font);
    int Width() const;
    void SetWidth(int width);
    bool ReadOnly() const;
    void SetReadOnly(bool readOnly);
    bool Visible() const { return m_visible; }
    void SetVisible(bool visible);

    // Drop-down choices of the cell editor; most columns hold their metadata here instead (see
    // PickListKind and the two after it).
    QStringList PickList() const { return m_pickList; }
    void SetPickList(const QStringList &list) { m_pickList = list; }
    // Entry 0: the value kind, "Char" or "Int"; entry 1: the edit mode of a search box, "edDigit" or
    // "edNone"; entry 2: the search text's maximum length.
    QString PickListKind() const { return m_pickList.value(0); }
    TColumnButtonStyle ButtonStyle() const { return m_buttonStyle; }
    void SetButtonStyle(TColumnButtonStyle style) { m_buttonStyle = style; }
    int DropDownRows() const { return m_dropDownRows; }
    void SetDropDownRows(int rows) { m_dropDownRows = rows; }
    QMenu *PopupMenu() const;
    void SetPopupMenu(QMenu *menu);

    // The filter strip: EmptyFilter while the column takes no part in the filter, FilterValue the typed
    // text (or the prompt).
    bool EmptyFilter() const { return m_emptyFilter; }
    void SetEmptyFilter(bool empty) { m_emptyFilter = empty; }
    QString FilterValue() const { return m_filterValue; }
    void SetFilterValue(const QString &value);
    QStringList FilterList() const { return m_filterList; }
    void SetFilterList(const QStringList &list) { m_filterList = list; }

    // Numbers shown and typed with "," groups; LenInt and LenDeci limit what is typed (0: no limit for
    // LenInt; below 1 no decimal point for LenDeci).
    bool UseSaparator() const { return m_useSaparator; }
    void SetUseSaparator(bool use);
    bool UseFilterSaparator() const { return m_useFilterSaparator; }
    void SetUseFilterSaparator(bool use) { m_useFilterSaparator = use; }
    int LenInt() const { return m_lenInt; }
    void SetLenInt(int length) { m_lenInt = length; }
    int LenDeci() const { return m_lenDeci; }
    void SetLenDeci(int length) { m_lenDeci = length; }
    // A 0/1 or boolean field drawn and toggled as a check box.
    bool UseCheckBox() const { return m_useCheckBox; }
    void SetUseCheckBox(bool use);
    // Further fields, separated by ";", that follow this column's field in the sort order.
    QString GuideSort() const { return m_guideSort; }
    void SetGuideSort(const QString &fields) { m_guideSort = fields; }

    // Read by the Excel export only.
    bool SumExport() const { return m_sumExport; }
    void SetSumExport(bool sum) { m_sumExport = sum; }
    int IndexMerge() const { return m_indexMerge; }
    void SetIndexMerge(int group) { m_indexMerge = group; }
    QString CaptionMerge() const { return m_captionMerge; }
    void SetCaptionMerge(const QString &caption) { m_captionMerge = caption; }

    // Copies the field, the assigned look, the title, the editor settings and Visible; none of the
    // settings above that the grid adds.
    void Assign(const TColumn &source);
    // Forgets every assigned value, the pick list and the button style.
    void RestoreDefaults();

private:
    friend class TColumnTitle;
    friend class TDBGridColumns;
    friend class TMyDBGrid;
    void changed(TColumnChange what) const;

    TDBGridColumns *m_collection;
    bool m_stored;
    QString m_fieldName;
    TColumnTitle m_title{this};
    std::optional<Qt::Alignment> m_alignment;
    QColor m_color;
    std::optional<QFont> m_font;
    std::optional<int> m_width;
    std::optional<bool> m_readOnly;
    bool m_visible = true;
    QStringList m_pickList;
    TColumnButtonStyle m_buttonStyle = TColumnButtonStyle::cbsAuto;
    int m_dropDownRows = 7;
    QPointer<QMenu> m_popupMenu;
    bool m_emptyFilter = true;
    QString m_filterValue = FilterPrompt;
    QStringList m_filterList;
    bool m_useSaparator = false;
    bool m_useFilterSaparator = false;
    int m_lenInt = 0;
    int m_lenDeci = 0;
    bool m_useCheckBox = false;
    QString m_guideSort;
    bool m_sumExport = false;
    int m_indexMerge = 0;
    QString m_captionMerge;
};

enum class TDBGridColumnsState
{
    csDefault,    // made by the grid, one per field of the data set
    csCustomized, // defined by the form
};

class TDBGridColumns
{
public:
    explicit TDBGridColumns(TMyDBGrid *grid) : m_grid(grid) {}

    TMyDBGrid *Grid() const { return m_grid; }
    // A stored column after the last; the first one replaces the columns made from the fields.
    TColumn *Add();
    int Count() const { return int(m_columns.size()); }
    TColumn *Items(int index) const { return m_columns.at(size_t(index)).get(); }
    TColumn *operator[](int index) const { return Items(index); }
    TDBGridColumnsState State() const;
    // One stored column per field of the open data set; without one, no columns.
    void RebuildColumns();
    void RestoreDefaults();
    void Clear();
    int IndexOf(const TColumn *column) const;

private:
    friend class TMyDBGrid;
    TColumn *addColumn(bool stored);
    void move(int from, int to);

    TMyDBGrid *m_grid;
    std::vector<std::unique_ptr<TColumn>> m_columns;
};
