#pragma once

// The detailed cost-of-goods report (TForm_Cos_ReportCost, "ريز گزارش بهاء تمام شده", right 7112): a
// period's actual cost per cost centre and activity, a column per ticked cost-factor type, with the
// quantity received from production, the total and its unit cost (dbo.Fun_Cos_CostOfGoods, laid out here).

#include <QDialog>

class QCheckBox;
class QLabel;
class QListWidget;
class QStandardItemModel;
class QTableView;

class TForm_Cos_ReportCost : public QDialog
{
    Q_OBJECT

public:
    explicit TForm_Cos_ReportCost(QWidget *parent = nullptr);

    void pSetPeriod(int recNo, const QString &name);
    // Ticks the type of the check list whose key is given.
    void pTickType(int type, bool ticked);
    // "بروززسانی": the report for the period and the ticked types.
    void pRefresh();

    QLabel *Label_Period;
    QListWidget *CheckListBox_Types;
    QCheckBox *CheckBox_Secondary;
    QTableView *MyDBGrid_Cost;
    QStandardItemModel *Model_Cost;

private:
    int vPeriod = 0;
};
