#pragma once

// Picks goods for a period's standard raw-material rates by the warehouse's tree of goods groups: the goods
// of the chosen group and every group below it, several at once. Nothing is written; the result is the
// chosen goods that have no rate in the period yet.

#include "data/DataSet.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;
class TMyDBGrid;

class TForm_Cos_GroupObject : public QDialog
{
    Q_OBJECT

public:
    explicit TForm_Cos_GroupObject(int period, QWidget *parent = nullptr);

    // Shows the goods of a group (its code and every code below it).
    void pShowGroup(QTreeWidgetItem *group);
    // The chosen goods (every selected row, else the current one) that have no rate in the period; what
    // vList holds after the OK button.
    QList<int> fChosenWithoutRate() const;
    // Selects the next (+1) or previous (-1) group whose name holds the search text, wrapping round.
    void pSearch(int step);

    const int vRNPeriod;
    QList<int> vList;
    QTreeWidget *Tree_Groups;
    QLineEdit *Edit_Code;
    QLineEdit *Edit_Name;
    QLineEdit *Edit_Parent;
    QLineEdit *Edit_Search;
    // The current good's group path.
    QLabel *Label_Router;
    DataSet ADO_GroupObjectDetail;
    TMyDBGrid *MyDBGrid_Objects;
};
