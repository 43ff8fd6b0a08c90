#pragma once

// The sale document window: one window for every sale form of every sale process, prepared for one form of
// one process (pManageForm) and laid out from the form's switches, the form's place in its process and the
// user's rights in the process. The document list of the form and process is the form's data set (page
// "ليست اسناد"); the header editors stand over the document's rows (page "صدور سند"). Browse and edit mode,
// the navigation over the list and the question before leaving an edit are the document form base's.
//
// What the server holds whatever the window shows: which documents the user reads (the list function asks
// the process right), and every refusal of a save or delete (inactive process, missing process right,
// state rules) in the sale document functions.

#include "data/DataSet.h"
#include "documents/Unit_Sal_SaleDocumentSettings.h"
#include "forms/DocumentFormBase.h"
#include "trade/Unit_Sal_TradeWidgets.h"

#include <QPointer>

class QToolButton;
#include <optional>

class QCheckBox;
class QGridLayout;
class QComboBox;
class QLabel;
class QTabWidget;
class TMyDBGrid;
class TMyEdit;
class TSal_SaleDocumentList;
class TSal_SaleDocumentStatusActions;
class TSal_TradeRows;
struct TradePrice;
struct TradePriceRequest;

class TForm_Sal_SaleDocuments : public TDocumentFormBase
{
    Q_OBJECT

public:
    explicit TForm_Sal_SaleDocuments(QWidget *parent = nullptr);
    ~TForm_Sal_SaleDocuments() override;

    // The sale document window open now (Form_Sal_SaleDocuments), if any.
    static TForm_Sal_SaleDocuments *fOpenWindow();

    // Prepares the window for a sale form in a process (their RecNo): the form's place in the process, its
    // numbering, its layout and lists, then its documents. The opener calls it before showing the window.
    Q_INVOKABLE void pManageForm(int form, int process);
    // True (the message shown) when the form may not be opened in this process: its basis form differs
    // from it in the kind of party, or keeps a warehouse while it keeps none. The window is then not shown.
    Q_INVOKABLE bool fErrorProcess();
    // Shows one stored document of the form and process: the list holds that document only (of its own
    // fiscal year, which the window keeps for its life), its list page and navigation go. False when the
    // user may not read it.
    bool pShowDocument(int recNo, const QString &fiscalYear = {});

    // The form and process, the form's kind (IndexKind) and what the opening read.
    int vRefForm = 0;
    int vRefProcess = 0;
    int vIndexDocument = 0;
    SaleProcessChain vProcess;
    SaleFormSwitches vForm;
    SaleFormPlace vPlace;
    SaleFormLayout vLayout;
    // The party is a cost centre instead of a customer; its header columns and captions.
    bool vCostCenter = false;
    QString vRefField, vFieldCode, vFieldName, vCaptionCode, vCaptionName;
    // The default product kind of new rows (1 goods, 2 service, 3 fixed asset).
    int intKindOfService = 1;
    // Numbers and serials issued by the system; the fiscal years within which a number is unique.
    bool vAutoDoc = false;
    bool vAutoSerial = false;
    QString vStartFiscal, vEndFiscal;
    // The user's defaults refresh the stock figures on every row move.
    bool vAutoStock = false;
    bool vAccessChangePrice = false;
    // The user may see the documents' amounts (read once when the window is prepared): without it no
    // price, amount, total, advance payment or customer balance is shown.
    bool vShowAmounts = true;
    bool vSendDocCellar = false;
    bool vModifyAmount = false;
    bool vAddBelong = false;
    bool vDProject = false;
    int vStartColumn = 4;
    int vException = -1;
    // The document shown (0 none) and its issuer; 1 while a stored document is shown, 0 while a new one is
    // entered.
    int vRecNo = 0;
    int vIssuantID = 0;
    int vTag = 0;
    // What the rows were last priced for (date, party, customer group).
    QString vBeforeDate;
    // The fiscal year whose documents the list holds (empty: the session's).
    QString vFiscalYear;
    // The shown document's party and seller are active ones.
    bool vActiveCustomer = true;
    bool vActiveSeller = true;

    DataSet ADO_HeadDocument;
    DataSet ADO_Customer;
    DataSet ADO_Cellar;

    QTabWidget *PageControl;
    QWidget *TabSheet_Detail;
    QWidget *TabSheet_Head;
    TMyDBGrid *MyDBGrid_ListDocument;
    // The document's rows (the shared rows of trade documents, over the session's row buffer), their grid.
    TSal_TradeRows *Rows;
    // The list page's filter, export and prints.
    TSal_SaleDocumentList *List = nullptr;
    class TSal_SaleDelivery *Delivery = nullptr;
    class TSal_SaleVoucherLinks *VoucherLinks = nullptr;
    // The goods request to the warehouse.
    class TSal_SaleGoodsRequest *GoodsRequest = nullptr;
    class TSal_SaleStockViews *StockViews = nullptr;
    TMyDBGrid *MyDBGrid_Exportation;

    TMyEdit *MyEdit_LDocumentNo;
    TMyEdit *MyEdit_RDocumentNo;
    TMyEdit *MyEdit_DocumentDate;
    QLabel *StaticText_State;
    QLabel *Label_CustomerName;
    TMyEdit *MyEdit_CustomerCode;
    TMyEdit *MyEdit_CustomerName;
    QLabel *Label_Seller;
    TMyEdit *MyEdit_SellerCode;
    TMyEdit *MyEdit_SellerName;
    QLabel *Label_Cellar;
    TMyEdit *MyEdit_CellarCode;
    TMyEdit *MyEdit_CellarName;
    QCheckBox *CheckBox_Reserve;
    // The goods list shows each item's stock (a choice of the user's, kept across documents).
    QCheckBox *CheckBox_ShowStock;
    QCheckBox *CheckBox_ShowPrice;
    QLabel *Label_SerialNo;
    TMyEdit *MyEdit_SerialNo;
    QLabel *Label_SaleCenter;
    QComboBox *DBLookupCombo_SaleCenter;
    QLabel *Label_SaleMethod;
    QComboBox *DBLookupCombo_SaleMethod;
    QLabel *Label_DeliverySite;
    QComboBox *DBLookupCombo_DeliverySite;
    QLabel *Label_RcptMethod;
    QComboBox *ComboBox_RcptMethod;
    QLabel *Label_PreAmount;
    TMyEdit *MyEdit_PreAmount;
    QLabel *Label_Form;
    TMyEdit *MyEdit_Form;
    QLabel *Label_Document;
    QLabel *StaticText_Document;
    QLabel *Label_Treaty;
    TMyEdit *MyEdit_TreatyCode;
    TMyEdit *MyEdit_TreatyName;
    QLabel *Label_Project;
    TMyEdit *MyEdit_Project;
    QLabel *Label_NoDetection;
    TMyEdit *MyEdit_NoDetection;
    QLabel *Label_DateDetection;
    TMyEdit *MyEdit_DateDetection;
    QLabel *Label_DayNo;
    TMyEdit *MyEdit_DayNo;
    QLabel *Label_GroupCustomer;
    QComboBox *DBLookupComboBox_GroupCustomer;
    QLabel *Label_Supplier;
    TMyEdit *MyEdit_SupplierCode;
    TMyEdit *MyEdit_SupplierName;
    QLabel *Label_DeliveryStatus;
    QLabel *StaticText_DeliveryStatus;
    QLabel *Label_SetNoTax;
    TMyEdit *Edit_SetNoTax;
    // The totals under the rows.
    QWidget *Panel_Amount;
    TMyEdit *MyEdit_SumAmount;
    // The current row's stock and the customer's balance, under the rows.
    class TSal_SaleDocumentFigures *Panel_Figures;
    TMyEdit *MyEdit_SumAdd;
    TMyEdit *MyEdit_SumDeduct;
    TMyEdit *MyEdit_SumTot;
    QWidget *Panel_PreReceipt;
    TMyEdit *MyEdit_PreAmountTot;
    TMyEdit *MyEdit_NetPrice;
    QWidget *Panel_Currency;
    TMyEdit *MyEdit_SumCurAmount;
    // The date-limited list.
    QCheckBox *CheckBox_UseAllDocementList;
    TMyEdit *DatePicker_1;
    TMyEdit *DatePicker_2;
    QLabel *Label_Date1;
    QLabel *Label_Date2;

    // Shown with the documents built on a basis: the basis document.
    QAction *AclSelectForm;
    // The customer's turnover or statement, on forms that keep a customer account.
    QAction *AclCustomerTurnover;
    // The buyer of the document: an ordinary customer's address, chosen while editing; a miscellaneous
    // customer's one-off data, corrected while editing a stored document.
    QAction *AclInfoCustomer;
    // The document's instalments.
    QAction *AclRecieveInfo;
    // The contract's open items into the rows (beside the contract box).
    QAction *AclTreatyRows;
    QToolButton *ToolButton_TreatyRows;
    // The status actions of the document and of its rows.
    TSal_SaleDocumentStatusActions *Status = nullptr;

    // The list of the form and process (the date range when the date-limited list is on; one document when
    // recNo is given); a database error is shown and leaves the list closed.
    void CADO_HeadDocument(int recNo = 0);
    // The arguments of the list function, in its order.
    QVariantList fHeadDocumentValues(int recNo) const;

protected:
    QVariantMap fHeaderValues() override;
    void AclSearchExecute() override;
    void AclFetchExecute() override;
    void AclClearExecute() override;
    void AclNewExecute() override;
    void AclEditExecute() override;
    void AclDeleteExecute() override;
    void AclOkExecute() override;
    void AclUndoExecute() override;
    void pSave() override;
    bool fErrorInsert() override;
    // An item and attribute (a serial) on two rows or more whose rows together take more than the
    // warehouse keeps of it: told at the row, before the save begins (the save refuses the same).
    bool fErrorRepeatedSerials();
    // The project and supplier of the codes typed in their boxes.
    void pFindProject();
    void pFindSupplier();

    // What a module that hosts its own documents in this window (sale documents with header fields of its
    // own) builds on: a cell of its fields in the header, the party set from its own data as if typed, and
    // the list read again (the host may keep to its documents there, filtering the list).
    void pAddHeaderCell(QWidget *label, const QList<QWidget *> &editors);
    // Lays the header's cells out again after a window of its own showed or hid one of their editors.
    void pReflowHeader();
    void pSetCustomerCode(const QString &code);
    virtual void pListOpened() {}
    // A host's refusal, told, of a change to the shown document's factors (of a factor added, with adding):
    // the factor windows do not open, or add nothing. None here.
    virtual bool fFactorsRefused(bool adding)
    {
        Q_UNUSED(adding);
        return false;
    }
    // The list statement over the list's values (fiscal year, dates, process, form, one document, filter,
    // page size): a host may read its own documents with columns of its own, the values bound as given.
    virtual QString fListStatement(QVariantList &values) const;

private:
    friend class TSal_BasisPicker;
    friend class TSal_SaleDocumentPrices;
    friend class TSal_SaleDocumentStatusActions;
    friend class TSal_SaleGoodsRequest;
    friend class TSal_SaleVoucherLinks;
    friend class TSal_SaleDelivery;
    friend class TSal_SaleStockViews;
    friend void pCopySaleDocument(TForm_Sal_SaleDocuments *window);
    // The process's steps and the form's place among them; the numbering row of the form for the year.
    void CADO_PriorForm();
    void pManageDocument();
    // The switches into visible controls and columns, once; the mode into enabled controls, always.
    void pManageVisible();
    // The header's cells in their order, four columns wide.
    TradeWidgets::THeaderFlow vHeader{4};
    void pManageLockState();
    // The party list and the warehouse list of the form.
    void pOpenLists();
    // The process is inactive (the message shown).
    bool fDisableProcess(bool show);
    // The user lacks the process right of the form (the server's refusal shown).
    bool fAccessDeniedProcess(const QString &right);
    // Whether the user holds the process right of the form (nothing shown).
    bool fHasProcessRight(const QString &right);
    // The shown document may not be changed: its party or seller is inactive.
    bool fErrorChange();
    void pFindCustomer();
    void pInfoCustomer();
    // Entering the rows of a document being entered: the header the rows depend on, in order (party,
    // warehouse, sale centre, sale method); the first missing one is asked for and takes the focus. True
    // when none is missing.
    bool fTitleComplete();
    // The sale centre, method and site boxes: every one, or only the active ones; the chosen kept.
    void pRefreshLookups(bool onlyActive);
    // The customer groups of the header's customer, the one chosen kept (the first when it is not among
    // them).
    void pFilterGroupCustomer();
    void pFindCellar();
    // The rows' settings from the form, and the header values new rows take.
    void pRowSettings();
    void pRowDefaults();
    // While editing, the totals from the rows; in browse, the stored document's.
    void pSumAmount();
    void pFillFromTreaty();
    void pShowSums();
    QList<QWidget *> fPart(const QString &part) const;

    int vRNCustomer = 0;
    // The customer's address the document names (Sal.Tbl_InfoCustomer), 0 for none.
    int vRefAddress = 0;
    int vRNCellar = 0;
    int vRNSeller = 0;
    int vRNTreaty = 0;
    int vRNProject = 0;
    // The supplier chosen: its person or its company.
    QVariant vSupplierPersona;
    QVariant vSupplierCompany;
    int vRefPriorForm = 0;
    // Whether the document names its sale basis: its centre, method and prices are then the basis's.
    bool fOnBasis() const { return vRefPriorForm != 0; }
    bool vRowsOnBasis = false; // what the rows' settings were made for
    // The rows' settings and the header's locks again once the document names a basis or stops naming one.
    void pFollowBasis();
    bool vOneDocument = false;
    // The user's default header values for the form and process (column names in lower case).
    QVariantMap vDefaults;
    // The questions the user answered Yes in this save, and the one the save last asked.
    QStringList vAccept;
    QString vQuestion;
    QString vQuestionText;
    // Within one save the rows' own checks, once passed (their price questions answered), are not run again
    // when the save goes round once more with a gift's price or an accepted question.
    bool vRowsChecked = false;
    // The prices the user typed in this save for gifts nothing priced (belong, row, gift, rate).
    QVariantList vGiftRates;
};

// Registers the sale document window for the process window and the menus.
void pRegisterSalDocumentForms();
