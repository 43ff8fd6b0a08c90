#pragma once

// The purchase invoice window: the invoices of the fiscal year (page "ليست اسناد") and the invoice shown or
// entered (page "صدور سند"), on the document form base (browse and edit mode, the navigation over the list,
// the question before leaving an edit). Always of kind 1169: pManageForm reads the kind's settings and
// rights, lays out the header, the base kinds and the rows, and opens the list.
//
// The rows are the shared rows of trade documents (sales/trade/TSal_TradeRows) over the user's row buffer:
// typed by code, name or barcode, scanned into the barcode box, chosen in the goods-and-services picker or
// taken from base documents (warehouse receipts, purchase requests and orders, with what is open of each),
// in the item's two units. Loading, saving, the confirmation of quantities and the passing of prices to the
// base receipts go through the invoice's data layer (BuyDailyDocumentsData), whose server functions hold
// every rule for every writer; without the pricing right (2150) no rate, amount or total is shown.

#include "common/Unit_Buy_DocumentWindow.h"

class QCheckBox;
class QLabel;
class TMyEdit;
class TSal_TradeFigures;

class TForm_Buy_BuyDailyDocuments : public TBuy_DocumentWindow
{
    Q_OBJECT

public:
    explicit TForm_Buy_BuyDailyDocuments(QWidget *parent = nullptr);

    // Prepares the window for the purchase invoice (whatever kind is asked, 1169): rights, numbering, the
    // kind's settings, the base kinds, the rows' layout, then the list. False (told) when it cannot.
    Q_INVOKABLE bool pManageForm(int vIndex = 1169) override;

    // The list of invoices of the session's fiscal year the user may read; a failure is shown.
    void CADO_HeadDocument() override;

    // The rows a base gives, each a row of Clr.Fun_DebrisDocument or Clr.Fun_BaseOpenRows by its lower-case
    // names; a row that contradicts the header is refused with a message, the others become rows (the first
    // in the current row). How many were taken.
    int pAddBaseRows(int base, const QList<QVariantMap> &chosen) override;
    // The base list of the chosen kind (the basis number column's picker).
    void pBaseRows() override;
    // The goods and services chosen in the goods-and-services picker.
    QList<TradeProduct> fPickProducts() override;

    // The passing of a priced invoice's prices to its base receipts.
    void CheckBox_AutomaticPriceBuyClick();
    // The invoice's contract chosen among the active ones (while it is entered and no row names an item).
    void AclSelectTreatyExecute();
    // The buyer of the sale the current row was taken from (its customer's addresses, or the document's
    // one-off buyer), shown read-only to a user who may edit that sale document (3183).
    void ToolButton_TransAddressClick();
    // The invoice's long description: typed with the invoice while it is entered; a stored invoice's is
    // written by the description window itself under the edit right, and the invoice shown again.
    void AclFullDesExecute();

    int vIndexInsert = 0, vIndexEdit = 0, vIndexDelete = 0, vIndexPricer = 0, vIndexMoein = 0;
    int vRNCellar = 0;
    // The purchase contract the invoice is under (RefTreaty), 0 none.
    int vRNTreaty = 0;
    // The current row's stock on hand in the company and the warehouse, its last purchase price.
    TSal_TradeFigures *Panel_Stock;
    // The current row's particulars under the rows: its other unit, its own counterpart, cost centre and
    // project where the kind keeps them per row, its account's name, its item's stock limits; and the
    // quantities of all rows summed.
    QWidget *Panel_RowInfo;
    QLabel *Label_OtherUnit;
    TMyEdit *MyEdit_OtherUnit;
    QLabel *Label_NameFormalD;
    TMyEdit *MyEdit_NameFormalD, *MyEdit_NameCostCenterD, *MyEdit_NameProjectD, *MyEdit_NameMoeinD;
    TMyEdit *MyEdit_MinBacklog, *MyEdit_MaxBacklog, *MyEdit_AceOrdered, *MyEdit_AceNick, *MyEdit_SumAmount;

    QLabel *Label_Cellar;
    TMyEdit *MyEdit_CodeCellar;
    TMyEdit *MyEdit_NameCellar;
    QCheckBox *CheckBox_AutomaticPriceBuy;

    QAction *toolButton_Barcode;
    QAction *AclSelectTreaty;
    QAction *ToolButton_TransAddress;
    QAction *AclFullDes;

protected:
    QVariantMap fHeaderValues() override;
    void AclFetchExecute() override;
    void AclClearExecute() override;
    int fContract() const override;
    void pSetContract(int treaty) override;
    void pSetupDocument() override;
    void pRowSettings() override;
    // The totals: of the typed rows while an invoice is entered, else the stored invoice's.
    void pSumPrice() override;
    // The buffer holds a row with an item: the base kind stays.
    bool fLockBox() const override;
    void pManageLockState() override;
    void pAdjustLine(QVariantMap &line) const override;
    // An invoice without a base: its goods reach the stock card and the voucher, not the warehouse's stock.
    QString fConfirmQuestion() const override;

private:
    // The header's warehouse into the rows' defaults.
    void pRowDefaults();
    void pStoredTotals();
    void pShowRowInfo();
    void pFindCellar();
    // Whether a base row's code contradicts the header's where the grid keeps it on the header only.
    bool fHeaderOnly(const TMyEdit *code, int column, const QVariant &rowCode) const;
    // The stored invoice's contract shown (its number, title and supplier).
    void pShowTreaty(int treaty);
    // The rows' filter of goods (kind 1) or services (2) under the contract.
    QString fTreatyTerm(int kind, const QString &keyColumn, QVariantList &values) const;
};

// Registers the purchase invoice window and its opening for the menus.
void pRegisterBuyInvoiceForms();

// The invoice window a companion hook is called with (its first argument), or none.
TForm_Buy_BuyDailyDocuments *fInvoiceWindowOf(const QVariantList &arguments);
// A companion's action on the invoice window, run with the window.
QAction *fAddInvoiceAction(TForm_Buy_BuyDailyDocuments *window, const char *name, const QString &text,
                           void (*execute)(TForm_Buy_BuyDailyDocuments *));
