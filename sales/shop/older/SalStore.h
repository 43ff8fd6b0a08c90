#pragma once

// The older shop's counter window, "فروش فروشگاهي": the entry page of one sale (customer, sale type, goods by
// barcode, services, rows from a goods basket, the optional discount) and the list of sales with payment,
// return, export and printing. The window's mode picks what it offers (1 sale and receipt, 2 confirmation
// and receipt, 3 sale and confirmation, 4 return, 5 the sales report). Every change of a sale goes through
// the server's one writer (StoreSalData): the window checks nothing the server does not hold itself.

#include "shop/older/Unit_Store_SaleData.h"

#include "data/Unit_Sql.h"

#include <QDialog>

#include <functional>

class DataSet;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class SqlError;
class QTabWidget;
class QToolButton;
class TMyDBGrid;
class TMyEdit;

class TfmSalStore : public QDialog
{
    Q_OBJECT

public:
    explicit TfmSalStore(QWidget *parent = nullptr);
    ~TfmSalStore() override;

    // Creates the window in a mode, runs the opening checks (not in mode 5), shows it modally, frees it.
    static void ShowForm(int mode);

    void pSetMode(int mode) { vMode = mode; }
    int fMode() const { return vMode; }
    // The opening checks; true when the window may be shown (the refusal told otherwise).
    bool fFormShow();
    // What showing the window does: a new sale in modes 1 and 3, the report's page in mode 5.
    void FormShow();

    QTabWidget *PageControl;
    QWidget *TabSheet1; // the sale
    QWidget *TabSheet2; // the list of sales
    QLabel *StaticText_CurrentDate;
    QLabel *Recipt_No;
    TMyEdit *MyEdit_CustomerCode;
    QLabel *Label_CustomerName;
    TMyEdit *SalType;
    QLabel *Label_NameSalType;
    QLabel *MyEdit_Per1;
    QLabel *MyEdit_Per2;
    TMyEdit *customby;
    QComboBox *ItemKind;
    QWidget *Panel_Entry;
    QStackedWidget *EntryPages; // goods, services
    TMyEdit *MyEdit_CellarCode;
    QLabel *Label_NameCellar;
    TMyEdit *MyEdit_Barcode;
    QLabel *Label_NameObject;
    QLabel *Label_CodeObject;
    QLabel *Label_NameScruple;
    QLabel *QtyForSale;
    TMyEdit *qty;
    TMyEdit *MyEdit_Price;
    TMyEdit *sal_Price;
    TMyEdit *per1;
    TMyEdit *per2;
    TMyEdit *ServiceCode;
    QLabel *Label_ServiceName;
    TMyEdit *ServicePrice;
    TMyEdit *MyComment;
    DataSet *List;
    TMyDBGrid *MyDBGrid_ListArmTax;
    QLabel *Label_SumQty;
    QLabel *Label_SumAll;
    QLabel *Label_SumCustomer;
    QLabel *Label_SumOrgan;
    QLabel *Label_SumInc;
    QLabel *Label_SumDec;
    QPushButton *XiButton_Complete;
    QPushButton *XiButton_Belong;
    QToolButton *BitBtn_Customer;
    QToolButton *BitBtn_SalType;
    QToolButton *BitBtn_Cellar;
    QToolButton *BitBtn_Barcode;
    QToolButton *BitBtn1; // the sale type's parameters
    QToolButton *BitBtn3; // rows from a goods basket
    QToolButton *BitBtn_OK;
    QAction *addfactor;
    QAction *deletefactor;
    QAction *deleterow;
    QAction *insertrow;
    QAction *daryaftvajh; // the 8 cm receipt
    QAction *printgabz;   // the A5 receipt
    QAction *AclDecBelong;
    QAction *AclAmountFactors;
    QAction *AclQtyFactors;
    QAction *AclExit;

    QRadioButton *Paied;
    QRadioButton *NoPaied;
    QRadioButton *RadioButton_Today;
    QRadioButton *RadioButton_DateFrom;
    TMyEdit *MyEdit_StartDate;
    TMyEdit *MyEdit_EndDate;
    QWidget *Box_ProcessSal;
    QWidget *Box_ProcessReject;
    QComboBox *ProcessSal;
    QComboBox *ProcessReject;
    QComboBox *SaleCenter;
    QToolButton *BitBtn_SaleCenter;
    QComboBox *SaleMethod;
    QComboBox *DeliverySite;
    DataSet *QyAllList;
    TMyDBGrid *MyDBGrid1;
    QLabel *StaticText_SumAllList;
    QAction *AclPaied;
    QAction *aclReject;
    QAction *AclExportToExcel;
    QAction *AclPrint;
    QAction *AclPrintPreview;
    QAction *AclPrintSetup;

    int fRecNo() const { return vRecNo; }
    // "0" a new row, "1" a change of the selected row.
    QString fPendingOperation() const { return vOperation; }
    int fCustomer() const { return vCustomer; }
    int fSaleType() const { return vSalType; }
    int fCellar() const { return vCellar; }

    void pNewSale();
    // Posts the goods row (or the service row) in the boxes; true when the server took it.
    bool fPostGoodsRow();
    bool fPostServiceRow();
    // The rows of the chosen basket times the quantity box, as new rows.
    bool fPostBasket(int basket);
    void pPickBasket();
    void pDeleteRow();
    void pDeleteSale();
    // The selected row into the boxes, as the change of that row.
    void pTakeSelectedRow();
    void pSaleTypeParameters();
    // Complete and pay the current sale: the payment when the stock covers it, else the offer of a
    // temporary payment.
    void pComplete();
    // The listed sale paid, or returned.
    void pPayListed();
    void pReturnListed();
    // The listed sale opened on the entry page.
    void pOpenListed();
    // A stored sale opened on the entry page as stored now, its version read first.
    void pOpenSale(int sale);
    // The list of sales read again under its filters, with the box total.
    void pRefreshList();
    void pPrintReceipt(bool a5);
    void pPrintList(int mode);
    void pDiscount();
    // The factor windows of the current sale, opened through the registry when a module offers them.
    void pFactors(bool amounts);

    void pCustomerChanged();
    void pSaleTypeChanged();
    void pCellarChanged();
    void pBarcodeChanged();
    void pServiceChanged();
    void pKindChanged();
    void pPickCustomer();
    void pPickSaleType();
    void pPickCellar();
    void pPickBarcode();
    void pPickSaleCenter();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    StoreSalPost fHeader(const QString &operation) const;
    bool fPost(const StoreSalPost &post);
    // A step's refusal told; one refused because another cashier changed the sale since offers to read the
    // sale and the list again.
    void pRefused(const SqlError &error);
    // The sale's number shown; false (told) when the sale has no header.
    bool fShowNo();
    void pReadRows(bool onLast = true);
    void pShowTotals();
    void pEntryLock();
    void pEnableListActions();
    void pRefreshDate();
    bool fRowsOpen() const;
    bool fHasRows() const;
    bool fRefuseWhileRows();
    void pFillCombo(QComboBox *box, const std::function<KeyNames()> &read);
    QString fListDate(bool end) const;
    int fListedSale() const;

    int vMode = 1;
    int vRecNo = 0;
    QString vOperation = QStringLiteral("0");
    bool vPrint = false;
    bool vLoading = false;
    int vCustomer = 0;
    int vSalType = 0;
    int vSalPer1 = 100;
    int vSalPer2 = 0;
    int vCellar = 0;
    int vObject = 0;
    int vScruple = 0;
    int vBarcode = 0;
    int vService = 0;
    int vSaleMethod = 0;
    int vDeliverySite = 0;
    QString vDefaultCustomer;
    QString vDefaultCellar;
};

// The older shop sale window under its class name, with its class method for the menus (the mode given).
void pRegisterStoreOlderSaleForms();
