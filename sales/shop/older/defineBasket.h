#pragma once

// Goods baskets, "معرفي سبد کالا": a named list of goods of one warehouse, each with a quantity and a price,
// that the older shop sale takes in one step. Two pages: the list of the company's baskets and the edit page
// of the current basket and its rows. Everything is written by the server (BasketData: the basket number
// taken and advanced in one statement, the rows by one function under right 3179).

#include <QDialog>
#include <QVariant>

class DataSet;
class SqlError;
class QCheckBox;
class QLabel;
class QTabWidget;
class QToolButton;
class TMyDBGrid;
class TMyEdit;

class TfmdefineBasket : public QDialog
{
    Q_OBJECT

public:
    explicit TfmdefineBasket(QWidget *parent = nullptr);
    ~TfmdefineBasket() override;

    // Creates the window, shows it modally and releases it.
    static void ShowForm();

    QTabWidget *PageControl;
    QWidget *TabSheet5; // the basket and its rows
    QWidget *TabSheet6; // the list of baskets
    DataSet *qyBasket;
    DataSet *qyAllBaskets;
    TMyDBGrid *qyBasket_dbGrid;
    TMyDBGrid *MyDBGrid2;
    TMyEdit *Basket_Name;
    TMyEdit *MyEdit_CellarCode;
    TMyEdit *MyEdit_Barcode;
    TMyEdit *qty;
    TMyEdit *MyEdit_Price;
    TMyEdit *sal_Price;
    QLabel *Label_NameCellar;
    QLabel *Label_NameObject;
    QLabel *Label_CodeObject;
    QLabel *Label_NameScruple;
    QLabel *Label_BasketNo;
    QCheckBox *CheckBox_ActiveBasket;
    QToolButton *BitBtn_Cellar;
    QToolButton *BitBtn_Barcode;
    QAction *AclNewBasket;
    QAction *Basket_addRow;
    QAction *Basket_insertRow;
    QAction *ToolButton20; // delete the row
    QAction *ToolButton22; // reload the rows
    QAction *DelBasket;
    QAction *AclExit;

    int fBasketNo() const { return vBasketNo; }
    // "0" a new row, "1" a change of the selected row.
    QString fPendingOperation() const { return vOperation; }
    int fCellar() const { return vCellar; }
    int fObject() const { return vObject; }

    void NewBasket();
    // Stores the row in the boxes (a new one or a change of the selected one); true when it was stored.
    bool fStoreRow();
    void pInsertRow();
    void pDeleteRow();
    void pDeleteBasket();
    // The warehouse and barcode boxes looked up again: the chosen warehouse, the barcode's item and price.
    void pCellarChanged();
    void pBarcodeChanged();
    // The pick lists; a list closed without a choice changes nothing.
    void pPickCellar();
    void pPickBarcode();
    // The list of baskets read again, on the current basket when it is listed.
    void pReadList();
    // The current basket's rows read again, on the row of Radif radif when given.
    void pReadRows(int radif = 0);
    // Makes the basket on the list's current line the current one.
    void pTakeListedBasket();
    // A step the server refused: the message, and where the basket changed elsewhere, the offer to read it
    // again (a new basket when it is gone).
    void pRefused(const SqlError &error);
    // The selected row into the boxes, as the change of that row.
    void pTakeSelectedRow();

private:
    int vBasketNo = 0;
    // The basket's version as read with it, null for a new basket not stored yet.
    QVariant vVersion;
    QString vOperation = QStringLiteral("0");
    int vCellar = 0;
    int vObject = 0;
    int vScruple = 0;
    int vBarcode = 0;
    bool vLoading = false;
};
