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

#include "data/DataSet.h"
#include "documents/Unit_Clr_CellarDocumentsData.h"
#include "forms/DocumentFormBase.h"
#include "trade/Unit_Sal_TradeWidgets.h"

#include <QList>
#include <QVariantMap>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QTabWidget;
class TMyDBGrid;
class TMyEdit;
class TSal_TradeFigures;
class TSal_TradeRows;
struct TradeProduct;

class TForm_Buy_BuyDailyDocuments : public TDocumentFormBase
{
    Q_OBJECT

public:
    explicit TForm_Buy_BuyDailyDocuments(QWidget *parent = nullptr);
    ~TForm_Buy_BuyDailyDocuments() override;

    // Prepares the window for the purchase invoice (whatever kind is asked, 1169): rights, numbering, the
    // kind's settings, the base kinds, the rows' layout, then the list. False (told) when it cannot.
    Q_INVOKABLE bool pManageForm(int vIndex = 1169);

    // The list of invoices of the session's fiscal year the user may read; a failure is shown.
    void CADO_HeadDocument();

    // The base kind chosen (1000 none) and the rows a base gives, each a row of Clr.Fun_DebrisDocument or
    // Clr.Fun_BaseOpenRows by its lower-case names; a row that contradicts the header is refused with a
    // message, the others become rows (the first in the current row). How many were taken.
    int fBaseKind() const;
    void pSetBase(int kind);
    int pAddBaseRows(int base, const QList<QVariantMap> &chosen);
    // The base list of the chosen kind (the basis number column's picker).
    void pBaseRows();
    // The goods and services chosen in the goods-and-services picker.
    QList<TradeProduct> fPickProducts();

    // The confirmation of quantities (right 1268) and the passing of a priced invoice's prices to its base
    // receipts.
    void Acl_Ok_valueExecute();
    void CheckBox_AutomaticPriceBuyClick();

    QString vIndexDocument = QStringLiteral("1169");
    int vIndexInsert = 0, vIndexEdit = 0, vIndexDelete = 0, vIndexPricer = 0, vIndexMoein = 0;
    bool vShowPrice = false;
    bool vAutoNumber = false;
    int vRecNo = 0;
    int vRNCellar = 0;
    int vRNFormal = 0;
    int vRNGroupFormal = 0;
    // The header's cost centre and project (detail kinds 4 and 5) and their groups.
    int vRNCostCenter = 0;
    int vRNGroupCostFormal = 0;
    int vRNProject = 0;
    int vRNGroupProjectFormal = 0;
    // 1 while a stored invoice is shown.
    int vTag = 0;
    // The advanced search the list is read with (dbo.Fun_Buy_InvoiceSearch's items), "[]" for none.
    QString vFilterJson = QStringLiteral("[]");
    // Prepared by pManageForm.
    bool vManaged = false;
    ClrKindSettings vSettings;

    DataSet ADO_HeadDocument;
    QTabWidget *PageControl_Main;
    QWidget *TabSheet_Detail;
    QWidget *TabSheet_Head;
    TMyDBGrid *MyDBGrid_ListDocument;
    TSal_TradeRows *Rows;
    TMyDBGrid *MyDBGrid_Exportation;
    // The current row's stock on hand in the company and the warehouse, its last purchase price.
    TSal_TradeFigures *Panel_Stock;

    TMyEdit *MyEdit_DocumentNo;
    TMyEdit *MyEdit_DocumentDate;
    QLabel *StaticText_DocumentState;
    QLabel *Label_Cellar;
    TMyEdit *MyEdit_CodeCellar;
    TMyEdit *MyEdit_NameCellar;
    QLabel *Label_NameFormal;
    TMyEdit *MyEdit_CodeFormal;
    TMyEdit *MyEdit_NameFormal;
    QLabel *Label_CostCenter;
    TMyEdit *MyEdit_CodeCostCenter;
    TMyEdit *MyEdit_NameCostCenter;
    QLabel *Label_Project;
    TMyEdit *MyEdit_CodeProject;
    TMyEdit *MyEdit_NameProject;
    TMyEdit *MyEdit_NoDetection;
    TMyEdit *MyEdit_DateDetection;
    QCheckBox *CheckBox_Selected;
    QGroupBox *RadioGroup_Base;
    // The header's cells in their order, three columns wide.
    TradeWidgets::THeaderFlow vHeader{3};
    QButtonGroup *vBaseButtons;
    // The totals under the rows (shown only with the pricing right).
    QWidget *Panel_Price;
    TMyEdit *MyEdit_SumPrice;
    TMyEdit *MyEdit_SumDud;
    TMyEdit *MyEdit_SumAdd;
    TMyEdit *MyEdit_SumTot;
    QCheckBox *CheckBox_AutomaticPriceBuy;

    QAction *Acl_Ok_value;
    QAction *toolButton_Barcode;

    // The list's current invoice on the invoice page (the form's Tag 1), or the page cleared.
    void AclSearchExecute() override;
    // The list reopened on the invoice recNo and the invoice shown as stored (after a step that changed it).
    void pShowAgain(int recNo);

protected:
    QVariantMap fHeaderValues() override;
    void AclFetchExecute() override;
    void AclClearExecute() override;
    void AclNewExecute() override;
    void AclEditExecute() override;
    void AclOkExecute() override;
    void AclUndoExecute() override;
    void pSave() override;
    bool fErrorInsert() override;

private:
    void pSetupDocument();
    void pRowSettings();
    // The header's warehouse into the rows' defaults.
    void pRowDefaults();
    void pManageLockState();
    // The totals: of the typed rows while an invoice is entered, else the stored invoice's.
    void pSumPrice();
    void pStoredTotals();
    // The list read again, the invoice shown again as it is stored now.
    void pFindCellar();
    void pFindFormal();
    void pPickFormal();
    // The header's cost centre (kind 4) or project (kind 5): found by the typed code among the company's
    // active ones, or picked.
    void pFindAccount(int kind);
    void pPickAccount(int kind);
    // The buffer holds a row with an item: the base kind stays.
    bool fLockBox() const;
    int fState() const;

    int vBaseKind = 1000;
    QString vFullDes;
};

// Registers the purchase invoice window and its opening for the menus.
void pRegisterBuyInvoiceForms();

// The invoice window a companion hook is called with (its first argument), or none.
TForm_Buy_BuyDailyDocuments *fInvoiceWindowOf(const QVariantList &arguments);
// A companion's action on the invoice window, run with the window.
QAction *fAddInvoiceAction(TForm_Buy_BuyDailyDocuments *window, const char *name, const QString &text,
                           void (*execute)(TForm_Buy_BuyDailyDocuments *));
