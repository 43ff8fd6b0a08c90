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

#include "common/Unit_Buy_DocumentWindow.h"
#include "documents/Unit_Clr_ListDocBase.h"

#include <QStringList>

class QLabel;
class QMenu;
class QRadioButton;
class QToolBar;
class TForm_Main_Filter;
class TMyEdit;

class TForm_Buy_BuyDocuments : public TBuy_DocumentWindow, public IClrListDocBaseOwner
{
    Q_OBJECT

public:
    explicit TForm_Buy_BuyDocuments(QWidget *parent = nullptr);

    // Prepares the window for a service purchase kind: rights, the kind's settings, the base kinds, the
    // rows' layout, then the list. False (told) for another kind, or while the user's buffer holds the
    // rows of a document open elsewhere.
    Q_INVOKABLE bool pManageForm(int vIndex) override;

    // The list of the kind's documents in the session's fiscal year the user may read, under the filter.
    void CADO_HeadDocument() override;

    // The shown or entered document's long description; changed only while it is entered, and saved with it.
    QString fFullDes() const { return vFullDes; }
    void pSetFullDes(const QString &text) { vFullDes = text; }

    // The basis number column's picker: the open rows of the chosen base.
    void pBaseRows() override;
    // Rows a base gives (the first into the current row): how many were taken.
    int pAddBaseRows(int base, const QList<QVariantMap> &chosen) override;
    // The warehouse list of base documents («اسناد مبنا»): the documents of the warehouse base kinds with
    // service lines open for this document; a whole one is taken into a document being entered without rows.
    const QButtonGroup *fListBaseButtons() const override { return vBaseButtons; }
    ShownHeader fListHeader() const override;
    bool fListMayTake() const override;
    QString fListOpenRows(int base, bool ofFormal, QVariantList &values) const override;
    QString fNoOpenRowsReason(int base, bool formal) const override;
    void pListTakeRows(int base, const QList<QVariantMap> &rows) override;
    // The services chosen in the goods-and-services picker.
    QList<TradeProduct> fPickProducts() override;

    // Repeated services: false when the rows may be saved; with the user's Yes the repeated rows of a
    // service without a production formula first get reference numbers of their own.
    bool fErrorRepeat();
    void pCreateAdvert(int service);

    // The purchase basis: order registration or contract, and its picker.
    void AclSelectOrderBuyExecute();
    // The buyer of the current row's sale base document, in the customer's address window or, for a
    // miscellaneous customer, the document's one-off buyer window; both only shown.
    void AclBuyerInfoExecute();

    // Its cancellation (right 2107) of a confirmed document shown.
    void Acl_CancelConfirmExecute();
    // F4 in the reference column of rows typed without a base: the reference of the row above.
    void AclCopyExecute();
    // The advanced filter of the list.
    void AclFilterExecute();
    // The print menu's items: 1 quantities, 2 amounts, 3 the list; merged joins each document's repeated
    // services.
    void pConfPrint(int kind, bool merged = false);
    // The template of a print of the kind ("Qty" or "Price"); empty for a kind without one.
    static QString fFileCellar(const QString &print, int kind);
    // Registers the prints' codes and templates for the session's company.
    static void pRegisterPrints();
    void AclExportToExecute();

    int vKind = 0;
    // The purchase basis: an order (TypeBase false, RefSale) or a contract (true, RefDocument).
    int vRNOrderBuy = 0;
    bool vBasisContract = false;
    // True: the printing menu designs instead of previewing.
    bool vDesign = false;

    QLabel *StaticText_Issuant;
    QLabel *StaticText_Seconder;
    QLabel *StaticText_Pricer;
    QGroupBox *GroupBox_Operation;
    QRadioButton *RadioButton_Settle;
    QRadioButton *RadioButton_Take;
    TMyEdit *MyEdit_SumValue;
    // The currency amounts of the stored actual prices.
    TMyEdit *MyEdit_SumPriceEx;
    // Under the rows: the current row's party, account, cost centre and activity names and the routes of
    // their detail-account groups, where the kind keeps them per row (the account once confirmed).
    QWidget *Panel_RowNames;
    TMyEdit *MyEdit_RowNameFormal;
    TMyEdit *MyEdit_RowGroupFormal;
    TMyEdit *MyEdit_RowNameMoein;
    TMyEdit *MyEdit_RowNameCostCenter;
    TMyEdit *MyEdit_RowGroupCostCenter;
    TMyEdit *MyEdit_RowNameProject;
    TMyEdit *MyEdit_RowGroupProject;
    void pManageRowNames();
    // While a row is typed its whole amount is its invoice amount.
    void pKeepTotalAmount();

    QAction *Acl_CancelConfirm;
    QAction *AclFilter;
    QAction *AclPrintPreview;
    QAction *AclPrintDesign;
    QAction *AclExportTo;
    QAction *AclSelectOrderBuy;
    QAction *AclBuyerInfo;
    QAction *AclListBase;
    TForm_Clr_ListDocBase *Form_ListDocBase;
    QAction *AclCopy;
    QMenu *PopupMenu_Print;
    QToolBar *ToolBar_Main;
    // The companion windows' actions, hidden until their windows come.
    QList<QAction *> vCompanions;

protected:
    QVariantMap fHeaderValues() override;
    void AclFetchExecute() override;
    void AclClearExecute() override;
    void AclNewExecute() override;
    void AclDeleteExecute() override;
    void AclFirstExecute() override;
    void AclBackExecute() override;
    void AclNextExecute() override;
    void AclLastExecute() override;
    bool fErrorInsert() override;
    void closeEvent(QCloseEvent *event) override;
    int fContract() const override;
    void pSetContract(int treaty) override;
    void pSetupDocument() override;
    void pRowSettings() override;
    void pSumPrice() override;
    bool fLockBox() const override;
    void pManageLockState() override;
    void pPageChanged() override;
    void pAdjustLine(QVariantMap &line) const override;

private:
    // The header's empty supplier, cost centre and activity, where shown, from a base row.
    void pFillHeaderFromBase(const QVariantMap &row);
    void pPrintMenu(bool design);
    void pNavigate(const std::function<void()> &move);
    // The documents a print covers: the list's marked rows, else its current one.
    QList<int> fPrintedDocuments() const;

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
