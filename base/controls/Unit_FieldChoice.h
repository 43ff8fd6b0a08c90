#pragma once

// The display settings of a list that is sent to a workbook: a tick per grid column for whether it is shown
// and exported. In the default mode ("حالت پیش فرض") the ticks are those the grid had when the panel was
// made and cannot be changed; pConfirm hides the panel and shows exactly the ticked columns.

#include <QGroupBox>

#include <span>

class DataSet;
class QCheckBox;
class QListWidget;
class TMyDBGrid;

// A field of such a list: its name, its caption and whether it is shown at first.
struct ChoiceField
{
    const char *name;
    const char *title;
    bool shown;
};

// The list's read-only grid over data, rows selected whole, a column per field in order (Debtor and
// Creditor with separators).
TMyDBGrid *fChoiceGrid(std::span<const ChoiceField> fields, DataSet *data, const char *name, QWidget *parent);

class TFieldChoice : public QGroupBox
{
    Q_OBJECT

public:
    TFieldChoice(TMyDBGrid *grid, QWidget *parent);

    void pConfirm();

    QCheckBox *CheckBox_Default;
    QListWidget *ListBox_Fields;

private:
    void pTickDefaults();

    TMyDBGrid *vGrid;
    QList<bool> vDefaults;
};
