#pragma once

// The display settings of a list that is sent to a workbook: a tick per grid column for whether it is shown
// and exported. In the default mode ("حالت پیش فرض") the ticks are those the grid had when the panel was
// made and cannot be changed; pConfirm hides the panel and shows exactly the ticked columns.

#include <QGroupBox>

class QCheckBox;
class QListWidget;
class TMyDBGrid;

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
