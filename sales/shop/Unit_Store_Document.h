#pragma once

// The cashier's window of shop documents: the item panel (the goods or services found by a search, a page
// at a time, with the current item's declared price and stock), the document (customer, seller, process,
// warehouse, cash box, date, description, phone, up to three custom header items, the rows and their
// totals), the factors panel and the document's actions. Keyboard first: the scanner box keeps the focus
// while a document is entered; a scan (fast keystrokes ending in Enter) is one code, read as a weighed-goods
// label of the shop's layout or as a barcode, and the scanner's command code saves the document or starts
// the next one.
//
// The rows are the shared rows of trade documents (sales/trade/TSal_TradeRows) over the session's row
// buffer, priced from the shop's price declarations (Sal.Fun_Store_SalePrice); the buffer is written from
// the rows before a factor is applied and before the save, and the save, delete, copy, factors and print
// are server functions that check the shop's rights for every writer (Unit_Store_DocumentWindowData).

#include "data/DataSet.h"
#include "forms/DocumentFormBase.h"
#include "shop/Unit_Store_DocumentWindowData.h"
#include "shop/Unit_Store_Settings.h"

#include <QStringList>
#include <array>
#include <functional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QMenu;
class QRadioButton;
class TMyDBGrid;
class TMyEdit;
class TSal_TradeRows;

struct StoreStepOutcome;

class TForm_Store_Document : public TDocumentFormBase
{
    Q_OBJECT

public:
    explicit TForm_Store_Document(QWidget *parent = nullptr);
    ~TForm_Store_Document() override;

    // Reads the settings and the user's defaults, the header's lists and the document shown (vID).
    void AclFormShowExecute();
    // A document shown by its Id (0: none), in browse mode.
    void pShowDocument(int id);
    // A scanned or typed code of the scanner box.
    void pScanned(const QString &code);
    // Saves with status 1 (AclOk) or 0 (the note).
    void pSaveDocument(int status);
    // The current item of the item list into the rows.
    void pAddObject();
    // The item list read again for the search, the kind and the stock choice.
    void CADO_Object();
    // The factors panel's apply and remove.
    void AclCalculateBelongExecute();
    void AclDeleteBelongExecute();
    void AclCopyDocumentExecute();
    void pPrint(int mode);
    void AclRecieveExecute();
    // The shop document list (1 documents, 2 the customer's sales, 3 the current item's, 4 the item's to the
    // customer), through the registry; the document it chose is shown.
    void pOpenList(int type);
    // The factor rows of the rows, in a pick list.
    void AclBelongListExecute();
    // Sending the document shown to sales, taking it back, showing its sale document.
    void AclSendDocToSaleExecute();
    void AclSendDocCellarExecute();
    // A step into sales on the document shown, its outcome told, the document shown again.
    void pRunSaleStep(const std::function<StoreStepOutcome(int)> &step);
    void AclDeleteSaleDocExecute();
    void AclShowSaleDocExecute();
    // The sale documents of the chosen process in its first sale form's window, shown modally.
    void AclConfirmedListExecute();

    int vID = 0;
    int vIndexStatus = -1;
    int vAdvertNo = 0;
    int vRefCustomer = 0;
    int vRefSeller = 0;
    int vFormIndexSpecial = 0;
    // The user may see amounts (the sale amounts right): prices, amounts and totals are shown.
    bool vShowAmounts = true;
    StoreSettings vSettings;
    StoreDocumentData::Defaults vDefaults;

    DataSet ADO_HeadDocument;
    DataSet ADO_Object;
    TSal_TradeRows *Rows;
    TMyDBGrid *MyDBGrid_Exportation;
    TMyDBGrid *Grid_Objects;
    TMyEdit *Edit_Search;
    QButtonGroup *RadioGroup_Kind;
    QCheckBox *CheckBox_Inventory;
    QLabel *Label_Price;
    QLabel *Label_Inventory;

    TMyEdit *MyEdit_DocumentNo;
    TMyEdit *MyEdit_DocumentDate;
    QLabel *Label_Status;
    QLabel *Label_Lacks = nullptr; // what a new document lacks before its first scan
    TMyEdit *MyEdit_CustomerCode;
    TMyEdit *MyEdit_CustomerName;
    TMyEdit *MyEdit_SellerCode;
    TMyEdit *MyEdit_SellerName;
    TMyEdit *MyEdit_FullDes;
    TMyEdit *MyEdit_Tell;
    QComboBox *ComboBox_Process;
    QComboBox *ComboBox_Cellar;
    QComboBox *ComboBox_CashBox;
    std::array<QComboBox *, 3> ComboBox_Custom{};
    std::array<QLabel *, 3> Label_Custom{};
    QComboBox *ComboBox_ReceiptMethod;

    QWidget *Panel_Totals;
    QLabel *Label_HiddenAmounts; // in place of the totals the user may not see
    TMyEdit *MyEdit_SumAmount;
    TMyEdit *MyEdit_SumDeduct;
    TMyEdit *MyEdit_SumAdd;
    TMyEdit *MyEdit_SumTot;

    // The factors panel.
    QGroupBox *Panel_Belong;
    QComboBox *ComboBox_Belong;
    TMyEdit *MyEdit_BelongValue;
    QRadioButton *Radio_BelongRow;
    QRadioButton *Radio_BelongAll;

    QAction *AclNote;
    QAction *AclDel;
    QAction *AclDedBelong;
    QAction *AclAddBelong;
    QAction *AclCalculateBelong;
    QAction *AclDeleteBelong;
    QAction *AclCopyDocument;
    QAction *AclBelongList;
    // The customer box's tools.
    QAction *AclSelectCustomer;
    QAction *AclNewCustomer;
    QAction *AclInfoCustomer;
    QAction *AclcustomerAccount;
    QAction *AclPrintPreview;
    QAction *AclPrintSetup;
    QAction *AclListDocs;
    QAction *AclRecieve;
    QAction *AclSendDocToSale;
    // The sent document's warehouse delivery issued, and shown (right 3105).
    QAction *AclSendDocCellar;
    QAction *AclShowDocCellar;
    QAction *AclDeleteSaleDoc;
    QAction *AclShowSaleDoc;
    QAction *AclConfirmedList;
    QAction *AclListCustomerSales;
    QAction *AclListObjectSales;
    QAction *AclListCustomerAndObjectSales;
    // The dates of the last list shown.
    QString vStartDate;
    QString vEndDate;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    QVariantMap fHeaderValues() override;
    void AclSearchExecute() override;
    void AclFetchExecute() override;
    void AclClearExecute() override;
    void AclNewExecute() override;
    void AclEditExecute() override;
    void AclOkExecute() override;
    void AclUndoExecute() override;
    void AclDeleteExecute() override;
    void AclPrintingExecute() override { pPrint(1); }
    bool fErrorInsert() override;
    void pSave() override;
    void pDelete() override;

private:
    void pRowSettings();
    // The side menus: the lists, the warehouse's and the treasury's documents, the price declarations.
    QMenu *fSideMenu();
    void pFillBoxes();
    void pSetDefaults();
    void pManageLockState();
    void pShowLacks();
    void pSumRial();
    // After rows were added: the buffer written and read back with the rows' factors valued again.
    void pRowsPosted();
    void pCurrentItem();
    void pFindCustomer();
    void pFindSeller();
    void pPickCustomer();
    void pPickSeller();
    void pOpenBelong(bool deductions);
    // The rows into the buffer and read back from it, the cursor on the same row: its buffer key.
    int fSyncBuffer();
    // The current row alone into the buffer and its figures back (a scan's row): its buffer key, 0 when the
    // current row holds nothing.
    int fSyncRow();
    QList<QVariantMap> fLines() const;
    bool fMissing(bool condition, const QString &name, QWidget *focus);
    int fCustom(int n) const;

    int vSaveStatus = 1;
    QStringList vAccept;
    QString vQuestion;
    QString vQuestionText;
    int vQuestionRow = 0;
    // New rows take keys no buffer row has.
    int vNextKey = -1;
    bool vShown = false;
};

// Registers the shop document window.
void pRegisterStoreDocumentForms();
