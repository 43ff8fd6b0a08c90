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
    QTableWidget *StringGridHeader, *StringGridCollection, *StringGridSum;

    // Shows a layout in the grids; reads the grids back.
    void pShowLayout(const TCollectionLayout &layout);
    TCollectionLayout fLayout() const;
    // The body rows taken from the clipboard's text (the preset becomes the free one).
    void pPasteBody(const QString &text);
    void accept() override;

private:
    void pApplyPreset();
    void pEdited(int row, int column);
    bool m_showing = false;
};
