#pragma once

// Production orders: a header (number, date, title, description) and rows of products with their making
// method, requested and confirmed quantities. The header and its rows are saved together by
// SP_Por_SaveRequest, which checks the rights (confirming needs its own) and keeps received rows.

#include "data/DataSet.h"

#include <QDialog>

class QButtonGroup;
class QComboBox;
class QPushButton;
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
    QTableWidget *Grid_Rows; // product, kind, method, requested, confirmed (0: not confirmed), base reference
    QButtonGroup *Group_Base; // the bases the setting of kind 4001 offers, by their codes
    QPushButton *Button_BaseRows;
    int vIndexAdvert = 1000;
    DataSet ADO_HeadRequest; // the orders of the fiscal year
    TMyDBGrid *MyDBGrid_List;
    int vRecNo = 0;

    void pAddRow(bool confirmed);
    // A base chosen while the order has no rows; with rows the base stays.
    bool fSetBase(int base);
    // The rows of the base chosen in its list, each as a new row; a product already in the order stops them.
    bool fPickBaseRows();
    // A base row (Fun_Por_BaseRows' fields, lower case) as an order row; false for a product already there.
    bool fAddBaseRow(const QVariantMap &row);
    bool fSave();
    bool fDelete();
    void pNew();
    // Shows a saved order (a double click in the list): its header, base and rows as stored.
    void pLoad(int recNo);
    // The selected rows (the current one when none is) confirmed with the quantity typed, else each its
    // requested quantity, or returned to requested; saved at once.
    bool fConfirmRows(bool confirm);
};
