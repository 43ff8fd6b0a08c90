#pragma once

// The quick shop invoice: a lean window over the shop documents. A row editor takes an item by its code or
// a scanned barcode, shows its declared price (the confirmed rows of the shop declarations only,
// Sal.Fun_Store_SalePrice) with the discount and tax percentages, and writes the row; the customer panel
// makes a new customer on the spot (dbo.Sp_Store_DefineFormalAndCustomer). The rows are the session's row
// buffer, saved by the shop's save with the user's default process, cash box and warehouse.

#include "data/DataSet.h"
#include "forms/FormBase.h"
#include "shop/Unit_Store_InvoiceData.h"
#include "shop/Unit_Store_Settings.h"

#include <QString>
#include <QVariantMap>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class TMyDBGrid;
class TMyEdit;

class TForm_Store_Invoice : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Store_Invoice(QWidget *parent = nullptr);
    ~TForm_Store_Invoice() override;

    void AclFormShowExecute();
    // Shows a stored document (0: a clear window).
    void pShowDocument(int id);
    // An item by code (Enter in the code box) or by barcode (Enter in the barcode box).
    void pLookUp(bool byBarcode);
    // The editor into its row ("ثبت ردیف F6").
    void AclOkRowExecute();
    // The editor's boxes recalculated from each other.
    void pCalculate();
    // Saves at status 1 (F2) or 0 (the pending button).
    bool pSaveDocument(int status);
    void AclListExecute();
    void pPrint(int mode);

    int vID = 0;
    // The version of the document shown, read before its rows (0 for a new one): its save sends it back.
    qint64 vVersion = 0;
    int vIndexStatus = -1;
    int vRefCustomer = 0;
    int vRefSeller = 0;
    QString vStartDate;
    QString vEndDate;
    QVariantMap vDefaults;
    StoreSettings vSettings;
    // The editor's item and its buffer row.
    StoreInvoiceData::Item vItem;
    int vRow = 0; // the buffer row's AutoNumber, 0 none
    int vPriceRow = 0;
    bool vRefreshAMyEdit = false;

    DataSet ADO_Rows;
    TMyDBGrid *MyDBGrid_Rows;
    TMyEdit *MyEdit_DocumentNo;
    TMyEdit *MyEdit_DocumentDate;
    TMyEdit *MyEdit_Customer;
    TMyEdit *MyEdit_CustomerName;
    QLabel *Label_CustomerName;
    QLabel *Label_CustomerPanel;
    QGroupBox *Panel_Customer;
    TMyEdit *MyEdit_NationalCode;
    TMyEdit *MyEdit_EconomicCode;
    TMyEdit *MyEdit_Tell;
    TMyEdit *MyEdit_Des;
    QComboBox *ComboBox_SaleMethod;
    QCheckBox *CheckBox_SaveCustomer;

    TMyEdit *Edit_ObjectService;
    TMyEdit *Edit_Barcode;
    QLabel *Label_NameObject;
    QLabel *Label_Scruple;
    TMyEdit *MyEdit_Qty;
    QGroupBox *Panel_Price;
    TMyEdit *MyEdit_Rate;
    TMyEdit *MyEdit_DPBelong;
    TMyEdit *MyEdit_DBelong;
    TMyEdit *MyEdit_APBelong;
    TMyEdit *MyEdit_ABelong;
    TMyEdit *MyEdit_Amount;
    QLabel *Label_Totals;

    QAction *AclNote;
    QAction *AclOkRow;
    QAction *AclAddQty;
    QAction *AclSelectCustomer;
    QAction *AclDelRow;
    QAction *AclPrintPreview;
    QAction *AclList;
    QAction *AclSelectObjectService;
    QAction *AclSelectScruple;

protected:
    void showEvent(QShowEvent *event) override;
    void AclNewExecute() override;
    void AclEditExecute() override;
    void AclOkExecute() override;
    void AclUndoExecute() override;
    void AclDeleteExecute() override;
    void AclPrintingExecute() override { pPrint(1); }

private:
    void pClear();
    void pReadRows(int autoNumber = 0);
    void pEditorFromRow();
    void pSetEditor(const QString &qty, const QString &rate, const QString &dp, const QString &ap,
                    bool priceOpen);
    void pToggleCustomerPanel();
    void pSelectCustomer();
    void pFindCustomer();
    void pDeleteRow();
    void pSelectObjectService();
    void pSelectScruple();
    int vScruple = 0; // the unit the next price look-up is limited to, 0 any
    void pSetEditing(bool editing);
    bool fPrintable() const;
    QWidget *fEntryBox() const;
    bool vEditingDocument = false;
    bool vShown = false;
};
