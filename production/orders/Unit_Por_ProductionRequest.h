#pragma once

// Production orders: a header (number, date, title, description) and rows of products with their making
// method, requested and confirmed quantities; its reads and writes, and what the save holds, are in
// Unit_Por_ProductionRequestData.

#include "data/DataSet.h"
#include "orders/Unit_Por_ProductionRequestData.h"

#include <QDialog>

class QButtonGroup;
class QCheckBox;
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
    static constexpr int RightNew = 7264;
    static constexpr int RightEdit = 7265;
    static constexpr int RightDelete = 7266;
    static constexpr int RightConfirm = 7267;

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
    int vIndexAdvert = OrderBaseNone;
    // «مقدار و تاريخ تاييد:»: the quantity (empty: each row its requested one) and date (empty: today) the
    // rows are confirmed with.
    QLineEdit *Edit_ConfirmValue;
    QLineEdit *Edit_ConfirmDate;
    DataSet ADO_HeadRequest; // the orders of the fiscal year
    TMyDBGrid *MyDBGrid_List;
    // «مرتب سازي شماره درخواست به صورت عددي», kept per user.
    QCheckBox *Check_SortNumeric;
    int vRecNo = 0;
    QVariant vVersion; // the shown order's, read with it
    // A change not yet saved: leaving the order asks whether to save it.
    bool vChanged = false;

    // «درج» and «درج و تایید»: a row of the product and quantity typed, confirmed on the confirmation date
    // (asked when none is typed).
    void pAddRow(bool confirmed);
    // «اضافه محصول»: the products chosen in the list of active product trees (the base's rows on a base),
    // each a new row.
    bool fAddProducts();
    // A product tree root (Fun_Por_ProductRoots' fields, lower case) as a new row.
    bool fAddProductRow(const QVariantMap &root);
    // Reads the list again, ordered by number as a number when asked and every number is one.
    bool fOpenList();
    // A base chosen while the order has no rows; with rows the base stays.
    bool fSetBase(int base);
    // The rows of the base chosen in its list, each as a new row; a product already in the order stops them.
    bool fPickBaseRows();
    // A base row (Fun_Por_BaseRows' fields, lower case) as an order row; false for a product already there.
    bool fAddBaseRow(const QVariantMap &row);
    bool fSave();
    // The order shown deleted once its rows are: «ابتدا محصولهای انتخاب شده را حذف کنید» while it shows
    // some, else the delete question first.
    bool fDelete();
    // The current row removed from the grid after «آيا از حذف رکورد مطمئن هستيد».
    bool fRemoveRow();
    void pNew();
    // Shows a saved order (a double click in the list): its header, base and rows as stored.
    void pLoad(int recNo);
    // The selected rows (the current one when none is) confirmed with the quantity typed, else each its
    // requested quantity, or returned to requested; saved at once, a new order with them. A save refused
    // leaves the rows as they were.
    bool fConfirmRows(bool confirm);
    // The confirmation date typed; none typed, today once the user answers yes (else empty).
    QString fConfirmDate();
    // Esc with a change not saved: «آیا مایل به ذخیره اطلاعات هستید؟», Yes saves, No reads the order again;
    // the window stays either way.
    void reject() override;

private:
    // The stored order deleted on the server, the window then cleared.
    bool fDeleteStored();
    PorOrder fShownHeader() const;
    // A new row of a product and method from a list row (fields in lower case), refused for one already
    // there; reference is the base row it names.
    bool fAppendRow(const QVariantMap &source, const QString &requested, const QVariant &reference);
    // A row's confirmed quantity and its confirmation date, shown in their own columns.
    void pSetConfirmed(int row, const QString &value, const QString &date);
};
