#pragma once

// The pricing launcher: the warehouses and items with confirmed documents in the fiscal year, ticked by the
// user, priced up to a date, taken back from it or rounded by the pricing run (TForm_Clr_CalculationPrice).
// Actual pricing (rights 1271 and 1272) lists every item; standard pricing (1311 and 1312) only items valued
// at standard rates. The launcher of product receipts (TForm_Clr_ProductPriceCellar) is the same window for
// the items of receipts from production, of one station (cost centre) when one is chosen, without rounding.

#include "costing/Unit_Clr_PricingData.h"

#include <QDialog>
#include <QSet>
#include <functional>

class DataSet;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TMyDBGrid;

// A list with its tick column first (the only one the user changes).
TMyDBGrid *fTickGrid(DataSet *dataSet, const QString &name, const QList<QPair<QString, QString>> &columns,
                     QWidget *parent);

class TForm_Clr_ConfirmPriceCellar : public QDialog
{
    Q_OBJECT

public:
    explicit TForm_Clr_ConfirmPriceCellar(QWidget *parent = nullptr);

    // The mode: actual pricing (true) or standard pricing; builds the lists.
    void pManagerForm(bool vParam);
    // The ticks: every item of every warehouse whose last document is later than its last pricing and
    // whose last pricing is before the run date (tag 1), or none (tag 0).
    void pSelectAll(bool select);
    void AclConfirmExecute();
    void AclCancelExecute();
    void AclRoundExecute();
    // The documents up to the run date that the ticks cover (TForm_Clr_ListDocuments).
    void AclListDocumentExecute();

    bool vActual = true;
    bool ReturnFirst = false;
    QLineEdit *MyEdit_Date = nullptr;
    // The warehouses and the items (the current warehouse's shown), each with its tick (Election 0 or 1),
    // read once and ticked in memory.
    DataSet *ADO_Cellar = nullptr;
    DataSet *ADO_ListDocument = nullptr;
    TMyDBGrid *MyDBGrid_Cellar = nullptr;
    TMyDBGrid *MyDBGrid_ListDocument = nullptr;
    QPushButton *Button_Confirm = nullptr;
    QPushButton *Button_Cancel = nullptr;
    QPushButton *Button_Round = nullptr;
    QPushButton *Button_ListDocument = nullptr;
    // Standard pricing: ticks, besides the present ticks, the items of confirmed transfers not yet valued
    // up to the run date, in the transfers' warehouses.
    QPushButton *Button1 = nullptr;
    void Button1Click();
    // Last year's closing values carried into this year's openings of the ticked warehouses, once "فعال" is
    // ticked (Clr.SP_TransferPriceFromLastYear).
    QCheckBox *CheckBox1 = nullptr;
    QPushButton *btnTransferFromLastYear = nullptr;
    void btnTransferFromLastYearClick();
    QPushButton *Label_SelectAll = nullptr;
    QPushButton *Label_DeSelectAll = nullptr;
    // The product receipts' station: its code (the cost centre's key in vStation, 0 for none) and name.
    QLineEdit *MyEdit_CodeStation = nullptr;
    QLineEdit *MyEdit_NameCostCenter = nullptr;
    QPushButton *btnSelectCostCenter1 = nullptr;
    int vStation = 0;
    // The station chosen in the cost-centre picker, or none; the lists are built again, all unticked.
    void pSetStation(int recNo, const QString &code, const QString &name);
    void AclSelectCostCenterExecute();

protected:
    // The launcher of product receipts when products is true; the quantity confirmation when quantities is.
    TForm_Clr_ConfirmPriceCellar(QWidget *parent, bool products, bool quantities = false);

private:
    void pLoadTable();
    void pShowItems();
    void pCellarTicked();
    void pItemTicked();
    // Ticks the warehouses listed in ticked; the others are unticked when untickOthers, else left as they
    // are.
    void pTickCellars(const QSet<int> &ticked, bool untickOthers);
    // Every item row, whatever warehouse is current: work(record) on each.
    void pEachItem(const std::function<void()> &work);
    void pRun(PricingMode mode, const QString &caption, int right, const QString &actionText);
    // The rows priced by hand still without their price that stop the run, in the shared list window.
    void pShowUnpriced(const QString &cellars, const QString &objects, const QString &date);
    // The quantity confirmation (or its reversal) of the ticked warehouses and kinds, by the server.
    void pConfirmValue(bool cancel);

    const bool vProducts;
    const bool vQuantities;
    bool vFilling = false;
};

// The quantity confirmation: the same window over the warehouses and document kinds of the fiscal year,
// whose ticked pairs' documents are confirmed up to the run date or taken back from it (rights 1268, 1269
// and the warehouses' flags, held by the server).
class TForm_Clr_ConfirmValue : public TForm_Clr_ConfirmPriceCellar
{
    Q_OBJECT

public:
    explicit TForm_Clr_ConfirmValue(QWidget *parent = nullptr)
        : TForm_Clr_ConfirmPriceCellar(parent, false, true)
    {
        pManagerForm(true);
    }
};

class TForm_Clr_ProductPriceCellar : public TForm_Clr_ConfirmPriceCellar
{
    Q_OBJECT

public:
    explicit TForm_Clr_ProductPriceCellar(QWidget *parent = nullptr)
        : TForm_Clr_ConfirmPriceCellar(parent, true)
    {
    }
};
