#pragma once

// The consumption forecast: the materials the confirmed production orders of the fiscal year need, exploded
// through their product trees (or one level, as the company's settings say), against stock.

#include "data/DataSet.h"

#include <QDialog>

class QCheckBox;
class TMyDBGrid;

class TForm_Por_SumConSumption : public QDialog
{
    Q_OBJECT

public:
    explicit TForm_Por_SumConSumption(QWidget *parent = nullptr);

    QCheckBox *Check_Exploded;
    DataSet ADO_TempSumConSumption;
    TMyDBGrid *MyDBGrid_ConSumption;
    void pCompute();
};
