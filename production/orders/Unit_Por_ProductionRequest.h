#pragma once

// Production orders: a header (number, date, title, description) and rows of products with their making
// method, requested and confirmed quantities. The header and its rows are saved together by
// SP_Por_SaveRequest, which checks the rights (confirming needs its own) and keeps received rows.

#include "data/DataSet.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QSpinBox;
class QTableWidget;
class TMyDBGrid;

class TForm_Por_ProductionRequest : public QDialog
{
    Q_OBJECT

public:
    explicit TForm_Por_ProductionRequest(QWidget *parent = nullptr);

    QLineEdit *Edit_RequestNo;
    QLineEdit *Edit_RequestDate;
    QLineEdit *Edit_RequestTitle;
    QLineEdit *Edit_Description;
    QComboBox *Combo_Product;
    QSpinBox *Spin_Method;
    QLineEdit *Edit_Value;
    QTableWidget *Grid_Rows; // product, kind, method, requested, confirmed (0: not confirmed)
    DataSet ADO_HeadRequest; // the orders of the fiscal year
    TMyDBGrid *MyDBGrid_List;
    int vRecNo = 0;

    void pAddRow(bool confirmed);
    bool fSave();
    bool fDelete();
    void pNew();
};
