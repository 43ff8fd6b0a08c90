#pragma once

// The service purchase window: one window for the six kinds of service purchase (internal and external
// purchases 1013 and 1014, orders of items in transit 1016, fixed-asset costs 1017 and the returns 1091 and
// 1092), with the documents of the kind in the fiscal year (page "ليست اسناد") and the document shown or
// entered (page "صدور سند"), on the document form base. pManageForm(kind) reads the kind's settings and
// lays the window out for it: the counterpart, cost centre and activity on the header and the rows, the
// base kinds, the columns.
//
// The rows are the shared rows of trade documents (sales/trade/TSal_TradeRows) over the user's row buffer:
// services typed by code or name, chosen in the goods-and-services picker (services only) or taken from
// the confirmed rows of service purchase requests with what is open of each. The data layer
// (BuyServiceDocumentsData) loads, saves, confirms and deletes; its server functions hold every rule for
// every writer. Without the amounts right (1063) no rate, amount or total is shown.

#include "data/DataSet.h"
#include "documents/Unit_Clr_CellarDocumentsData.h"
#include "forms/DocumentFormBase.h"
#include "trade/Unit_Sal_TradeWidgets.h"

#include <QList>
#include <QVariantMap>
#include <functional>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QMenu;
class QRadioButton;
class QTabWidget;
class QToolBar;
class QToolButton;
class TForm_Main_Filter;
class TMyDBGrid;
class TMyEdit;
class TSal_TradeRows;
struct TradeProduct;

class TForm_Buy_BuyDocuments : public TDocumentFormBase
{
    Q_OBJECT

public:
    explicit TForm_Buy_BuyDocuments(QWidget *parent = nullptr);
    ~TForm_Buy_BuyDocuments() override;

    // Prepares the window for a service purchase kind: rights, the kind's settings, the base kinds, the
    // rows' layout, then the list. False (told) for another kind, or while the user's buffer holds the
    // rows of a document open elsewhere.
    Q_INVOKABLE bool pManageForm(int vIndex);

    // The list of the kind's documents in the session's fiscal year the user may read, under the filter.
    void CADO_HeadDocument();

    // The shown or entered document's long description; changed only while it is entered, and saved with it.
    QString fFullDes() const { return vFullDes; }
    void pSetFullDes(const QString &text) { vFullDes = text; }

    // The base kind chosen (1000 none) and changing it (refused while the rows name a service).
    int fBaseKind() const;
    void pSetBase(int kind, bool stored = false);
    // The basis number column's picker: the open rows of the chosen base.
    void pBaseRows();
    // Rows a base gives (the first into the current row): how many were taken.
    int pAddBaseRows(int base, const QList<QVariantMap> &chosen);
    // The services chosen in the goods-and-services picker.
    QList<TradeProduct> fPickProducts();

    // Repeated services: false when the rows may be saved; with the user's Yes the repeated rows of a
    // service without a production formula first get reference numbers of their own.
    bool fErrorRepeat();
    void pCreateAdvert(int service);

    // The purchase basis: order registration or contract, and its picker.
    void AclSelectOrderBuyExecute();
    void pPickFormal();
    void pPickAccount(int kind);

    // The quantity confirmation (right 2107) of the document shown.
    void Acl_Ok_valueExecute();
    // Its cancellation (right 2107) of a confirmed document shown.
    void Acl_CancelConfirmExecute();
    // The advanced filter of the list.
    void AclFilterExecute();
    // The print menu's items: 1 quantities, 2 amounts, 3 the list.
    void pConfPrint(int kind);
    // The template of a print of the kind ("Qty" or "Price"); empty for a kind without one.
    static QString fFileCellar(const QString &print, int kind);
    // Registers the prints' codes and templates for the session's company.
    static void pRegisterPrints();
    void AclExportToExecute();

    QString vIndexDocument;
    int vKind = 0;
    bool vShowPrice = false;
    bool vAutoNumber = true;
    int vRecNo = 0;
    int vRNFormal = 0;
    int vRNGroupFormal = 0;
    int vRNCostCenter = 0;
    int vRNGroupCostFormal = 0;
    int vRNProject = 0;
    int vRNGroupProjectFormal = 0;
    // The purchase basis: an order (TypeBase false, RefSale) or a contract (true, RefDocument).
    int vRNOrderBuy = 0;
    bool vBasisContract = false;
    // 1 while a stored document is shown.
    int vTag = 0;
    bool vManaged = false;
    // True: the printing menu designs instead of previewing.
    bool vDesign = false;
    ClrKindSettings vSettings;
    // The list's filter as the list function takes it (structured items, no SQL).
    QString vFilterJson = QStringLiteral("[]");

    DataSet ADO_HeadDocument;
    QTabWidget *PageControl_Main;
    QWidget *TabSheet_Detail;
    QWidget *TabSheet_Head;
    TMyDBGrid *MyDBGrid_ListDocument;
    TSal_TradeRows *Rows;
    TMyDBGrid *MyDBGrid_Exportation;

    TMyEdit *MyEdit_DocumentNo;
    TMyEdit *MyEdit_DocumentDate;
    QLabel *StaticText_DocumentState;
    QLabel *StaticText_Issuant;
    QLabel *StaticText_Seconder;
    QLabel *StaticText_Pricer;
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
    QGroupBox *GroupBox_Operation;
    QRadioButton *RadioButton_Settle;
    QRadioButton *RadioButton_Take;
    TMyEdit *MyEdit_OrderBuyNo;
    TMyEdit *MyEdit_OrderBuyTitle;
    QGroupBox *RadioGroup_Base;
    // The header's cells in their order, four columns wide.
    TradeWidgets::THeaderFlow vHeader{4};
    QButtonGroup *vBaseButtons;
    QWidget *Panel_Price;
    TMyEdit *MyEdit_SumPrice;
    TMyEdit *MyEdit_SumDud;
    TMyEdit *MyEdit_SumAdd;
    TMyEdit *MyEdit_SumTot;
    TMyEdit *MyEdit_SumValue;

    QAction *Acl_Ok_value;
    QAction *Acl_CancelConfirm;
    QAction *AclFilter;
    QAction *AclPrintPreview;
    QAction *AclPrintDesign;
    QAction *AclExportTo;
    QAction *AclSelectOrderBuy;
    QMenu *PopupMenu_Print;
    QToolBar *ToolBar_Main;
    // The companion windows' actions, hidden until their windows come.
    QList<QAction *> vCompanions;

    // The list's current document on the entry page (Tag 1), or the page cleared.
    void AclSearchExecute() override;

protected:
    QVariantMap fHeaderValues() override;
    void AclFetchExecute() override;
    void AclClearExecute() override;
    void AclNewExecute() override;
    void AclEditExecute() override;
    void AclDeleteExecute() override;
    void AclOkExecute() override;
    void AclUndoExecute() override;
    void AclFirstExecute() override;
    void AclBackExecute() override;
    void AclNextExecute() override;
    void AclLastExecute() override;
    void pSave() override;
    bool fErrorInsert() override;
    void closeEvent(QCloseEvent *event) override;

private:
    void pSetupDocument();
    void pSetupPrice();
    void pRowSettings();
    void pManageLockState();
    void pSumPrice();
    void pShowAgain(int recNo);
    void pFindFormal();
    void pFindAccount(int kind);
    void pPrintMenu(bool design);
    void pNavigate(const std::function<void()> &move);
    bool fLockBox() const;
    // A row of the buffer as the save and the row check take it (the buffer's names).
    QVariantMap fLineValues(int row) const;
    int fState() const;
    // The documents a print covers: the list's marked rows, else its current one.
    QList<int> fPrintedDocuments() const;

    int vBaseKind = 1000;
    QString vFullDes;
    // The supplier's code of the contract chosen when it is not general; empty otherwise.
    QString vTreatySupplier;
    TForm_Main_Filter *Form_Filter = nullptr;
    QStringList vFilterFields;
};

// The service purchase window of a kind, alone (one at a time holds the user's rows), on a document of its
// list and browsing; not yet shown. None when the window refuses the kind, or, when found is asked for, the
// document is not in its list (told).
TForm_Buy_BuyDocuments *fOpenBuyDocumentWindow(int kind, int recNo, bool found = false);

// Registers the service purchase window, its opening by kind for the menus and the kind chooser, and its
// prints.
void pRegisterBuyServiceForms();
