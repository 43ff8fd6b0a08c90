#pragma once

// The material turnover of a station in a standard period (TForm_Cos_Circuit, "گزارش گردش مواد", right
// 7112): a row per material, six columns per product made (forecast and actual quantities, standard and
// actual quantity and amount) for every product, none left out, and the totals with the deviation; built
// here from dbo.Fun_Cos_Circuit's rows. The opening work in process (TForm_Cos_CircuitCostBeginning, "مصرف
// نیمه ساخته ابتدای دوره", dbo.Fun_Cos_CircuitCostBeginning), opened by the total cost report with its
// period.
// Its preview («نمايش», Ctrl+P, right 31) prints the table as shown under the page header «گزارش تحلیلی حساب»
// (pPreviewTable), its columns sharing a landscape page's width, since they follow the products and no
// template could hold them. Like every material report it reads with the reader's rights, so warehouses and
// prices a user may not see stay out.

#include <QDialog>

class QLabel;
class QStandardItemModel;
class QTableView;

class TForm_Cos_Circuit : public QDialog
{
    Q_OBJECT

public:
    explicit TForm_Cos_Circuit(QWidget *parent = nullptr);

    void pSetPeriod(int recNo, const QString &name);
    void pSetStation(int recNo, const QString &code, const QString &name);
    // The products the report is narrowed to (item and method pairs); none for every one.
    void pSetFilter(const QList<QPair<int, int>> &products);
    // "اعمال فیلتر": builds the table for what is entered; false (and told) without a period or station.
    bool fApply();

    QLabel *Label_Period;
    QLabel *Label_Station;
    QTableView *MyDBGrid_Circuit;
    QStandardItemModel *Model_Circuit;

private:
    int vPeriod = 0;
    int vStation = 0;
    QList<QPair<int, int>> vFilter;
};

class TForm_Cos_CircuitCostBeginning : public QDialog
{
    Q_OBJECT

public:
    explicit TForm_Cos_CircuitCostBeginning(QWidget *parent = nullptr);

    // Reads the rows of the period (vRNPeriod).
    void pRefresh();

    int vRNPeriod = 0;
    QTableView *MyDBGrid_Cost;
    QStandardItemModel *Model_Cost;

protected:
    void showEvent(QShowEvent *event) override;
};
