#pragma once

// The pieces TMyDBGrid is made of: the title row with its filter strip and sort mark, the record
// indicator, the cell delegate with its editors, and the filter edit.

#include "controls/MyEdit.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QStyledItemDelegate>

class TColumn;
class TMyDBGrid;

// The title row: captions, the sort mark over the sort column and, in its bottom strip, each column's
// filter text. A press in the strip opens the filter edit; a click on a title sorts.
class TMyDBGridHeader : public QHeaderView
{
    Q_OBJECT

public:
    explicit TMyDBGridHeader(TMyDBGrid *grid);
    QSize sizeHint() const override;
    // A section's strip cell, in the header's viewport.
    QRect stripRect(int logicalIndex) const;

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    // On the border between two sections, where a press sizes a column.
    bool onBorder(int x) const;

    TMyDBGrid *m_grid;
    int m_pressed = -1; // the section pressed for a title click
    int m_pressedVisual = -1;
};

// The record indicator: the current row's state (browsing, editing, inserting) and the selected rows.
class TMyDBGridIndicator : public QHeaderView
{
    Q_OBJECT

public:
    explicit TMyDBGridIndicator(TMyDBGrid *grid);
    QSize sizeHint() const override;

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;

private:
    TMyDBGrid *m_grid;
};

class TMyDBGridDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit TMyDBGridDelegate(TMyDBGrid *grid);
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;
    bool eventFilter(QObject *object, QEvent *event) override;

private:
    TMyDBGrid *m_grid;
};

// The cell editor of a separator column: digits and one "." only, grouped as they are typed, limited by
// the column's LenInt and LenDeci, and written to the field at every change.
class TSeparatorEdit : public QLineEdit
{
    Q_OBJECT

public:
    TSeparatorEdit(TMyDBGrid *grid, TColumn *column, QWidget *parent);
    // Shows a value of the field (not a change typed by the user).
    void showValue(const QString &text);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void typed(const QString &text);

    TMyDBGrid *m_grid;
    TColumn *m_column;
    QString m_editText; // the text last accepted
    bool m_writing = false;
};

// The filter edit, opened over one column's strip cell.
class TFilterMyEdit : public TMyEdit
{
    Q_OBJECT

public:
    explicit TFilterMyEdit(TMyDBGrid *grid);
    TColumn *Column = nullptr;

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    TMyDBGrid *m_grid;
};
