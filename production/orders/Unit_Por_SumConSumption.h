#pragma once

// The consumption forecast: the materials the confirmed production order rows chosen need, per order,
// exploded through their product trees (or one level, as the company's settings say), against the stock of
// one warehouse or all (dbo.SP_Por_GetConSumption).

#include "data/DataSet.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class TMyDBGrid;

class TForm_Por_SumConSumption : public QDialog
{
    Q_OBJECT

public:
    explicit TForm_Por_SumConSumption(QWidget *parent = nullptr);

    QCheckBox *Check_Exploded;
    DataSet ADO_DetailRequestOk; // «ليست دستور ساختهاي تاييد شده»: the fiscal year's confirmed rows
    TMyDBGrid *MyDBGrid_Requests;
    // «انبار :», the warehouse whose stock counts (0: every one).
    QLineEdit *Edit_CodeCellar;
    QLineEdit *Edit_NameCellar;
    int vRNCellar = 0;
    DataSet ADO_TempSumConSumption;
    TMyDBGrid *MyDBGrid_ConSumption;
    // «محاسبه نياز»: the rows selected (the current one when fewer than two are).
    void pCompute();
    // The warehouse chosen in «لیست انبارها»; nothing chosen means every warehouse.
    bool fSelectCellar();
    void pSetCellar(int cellar);
    // «گزارش نیاز دستور ساخت»: the result to the export window.
    void pExport();
};
