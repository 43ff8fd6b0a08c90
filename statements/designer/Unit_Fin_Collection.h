#pragma once

// The collection dialog (TForm_Fin_Collection): a statement table laid out as three grids (a heading row,
// the body rows, a total row) whose cells are texts or value boxes of the booklet's year or of the
// comparison year, with presets for the usual note tables and a paste of cells copied from a spreadsheet
// (lines and tabs). The designer turns what it hands back (TCollectionLayout) into titles, value boxes and
// lines at the placement mark, in one group.

#include <QDialog>
#include <QList>
#include <QString>

class QCheckBox;
class QLineEdit;
class QRadioButton;
class QSpinBox;
class QTableWidget;
class QButtonGroup;

enum TCellKind
{
    ckCurrentYear = 0,
    ckCompareYear = 1,
    ckText = 2
};

struct TCollectionCell
{
    QString text;
    int kind = ckText;
};

struct TCollectionLayout
{
    bool header = true, body = true, sum = true;
    bool doubleLine = false;
    QString title;
    int preset = 0; // 0 text only, 1 text and the two years, 2 with a note number, 3 free
    QList<TCollectionCell> headerRow;
    QList<QList<TCollectionCell>> bodyRows;
    QList<TCollectionCell> sumRow;
};

// The cells a preset gives (the body with `rows` rows; preset 3 with `columns` columns of text).
TCollectionLayout fCollectionPreset(int preset, int rows, int columns = 5);
// The columns' widths a preset gives the three grids (the free one: the title column 200).
QList<int> fCollectionWidths(int preset, int columns);
// Lines of tab-separated cells read as rows of text cells, a blank cell as "-"; every row as wide as the
// widest line.
QList<QList<TCollectionCell>> fPastedCells(const QString &text);

class TForm_Fin_Collection : public QDialog
{
    Q_OBJECT

public:
    explicit TForm_Fin_Collection(QWidget *parent = nullptr);

    bool IsOK = false;
    QCheckBox *CheckBoxHeader, *CheckBoxCollection, *CheckBoxSum;
    QRadioButton *RadioButton1Line, *RadioButton2Line;
    QButtonGroup *RadioGroupColumns;
    QSpinBox *SpinEditRowCount, *SpinEditColCount;
    QLineEdit *LabeledEditTitle;
    // The selected body cell's text; typing in it writes the cell.
    QLineEdit *EditView;
    QTableWidget *StringGridHeader, *StringGridCollection, *StringGridSum;

    // Shows a layout in the grids; reads the grids back.
    void pShowLayout(const TCollectionLayout &layout);
    TCollectionLayout fLayout() const;
    // The clipboard's text into one grid (the preset becomes the free one, the columns as wide as the
    // widest line): the body takes every line, the heading and the total the first.
    void pPaste(QTableWidget *grid, const QString &text);
    // The kind of a cell of the body or total grid, or of a whole column of the three grids; a value box
    // takes its row's title (the comparison year's with " مقایسه ای"), a text keeps its own.
    void pSetCellKind(QTableWidget *grid, int row, int column, int kind);
    void pSetColumnKind(int column, int kind);
    // Removes a row or column of a grid, the others keeping their order, texts and kinds; the only one
    // left is emptied instead. A column removed sets the column count of all three grids.
    void pDeleteRow(QTableWidget *grid, int row);
    void pDeleteColumn(QTableWidget *grid, int column);
    void accept() override;

private:
    void pApplyPreset();
    void pEdited(QTableWidget *grid, int row, int column);
    // The fixed presets leave only their text columns to select and edit.
    void pApplySelectionRules();
    void pSetWidths(const QList<int> &widths);
    void pContextMenu(QTableWidget *grid, const QPoint &at);
    bool m_showing = false;
};
