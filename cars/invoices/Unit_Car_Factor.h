#pragma once

// The car invoice: a sale document of the sales module, shown and saved by the sale document window of a
// sale form and process the clerk chooses, with the reception it bills above its rows. Goods rows leave the
// warehouse through the delivery of the car workshop (dbo.SP_Car_SaveDocSellar over the sale delivery);
// rows, prices, factors, statuses, prints and posting are the sale window's. The three kinds (2 guarantee,
// 3 warranty, 4 golden card: the menu sets CarFactorKind) differ in their caption and list only.

#include "documents/Unit_Sal_SaleDocuments.h"

class QComboBox;
class QLabel;
class QToolButton;

class TForm_Car_Factor : public TForm_Sal_SaleDocuments
{
    Q_OBJECT

public:
    explicit TForm_Car_Factor(QWidget *parent = nullptr);

    // Prepares the window for a kind and a sale step (form and process): caption, list and header.
    void pManageCarForm(int kind, int form, int process);
    // The reception the invoice bills: its key, and the header fields it fills (the customer too).
    void pSetReception(int recNo);
    // Issues the warehouse delivery of the invoice shown (its message shown).
    void pIssueDelivery();
    // Takes the issued warehouse delivery of the shown invoice back.
    void pRemoveDelivery();
    // The invoice print "Rep_Car_BaseFactor": 1 print, 2 preview, 3 design; only while browsing an
    // invoice shown with its reception.
    void pPrintInvoice(int mode);
    // The print's master: the invoice shown as the list reads it, with its reception and car (one row;
    // none while editing or when no invoice with a reception is shown). The rows are the window's own (Rows).
    bool fInvoicePrintMaster(DataSet &master) const;

    // The row kind chosen for "ردیف جدید" (1 goods, 2 service; 0 none yet), and a new row of it; false,
    // told, when none is chosen.
    bool fAddRow();
    // The contractor of the current service row, as «فهرست پیمانکاران» chose it (0 clears it).
    void pSetContractor(int seller);

    int vCarFactorKind = 0;
    int vRefReception = 0;
    QLabel *Label_Kind;
    TMyEdit *MyEdit_AddmissionNo;
    TMyEdit *MyEdit_Car;
    TMyEdit *MyEdit_Owner;
    QToolButton *ToolButton_Reception;
    QComboBox *ComboBox_ServiceKind; // «نوع خدمات»
    QToolButton *ToolButton_AddRow;
    TMyEdit *MyEdit_SellerCode;     // «کد پیمانکار» of the current row
    TMyEdit *MyEdit_SellerName;     // «نام پیمانکار»
    QToolButton *ToolButton_Seller; // «فهرست پیمانکاران»
    QAction *AclExSellCar;
    QAction *AclDelSellCar;
    QAction *AclSelectAddmition;
    QAction *AclCarPrint, *AclCarPrintPreview, *AclCarPrintSetting;

protected:
    void showEvent(QShowEvent *event) override;
    void AclSearchExecute() override;
    void AclClearExecute() override;
    bool fErrorInsert() override;
    void AclEditExecute() override;
    void AclDeleteExecute() override;
    void AclOkExecute() override;
    void pSave() override;
    QString fListStatement(QVariantList &values) const override;
    // The server's word (Car.Fun_InvoiceRefusal): a delivered invoice's factors stay, and a factor is added
    // only where its form and process allow.
    bool fFactorsRefused(bool adding) override;

private:
    // The invoice's goods have left the warehouse in a confirmed delivery: the user is told, for the action.
    bool fDelivered(const QString &action);
    void pPickReception();
    void pPickContractor();
    void pShowContractor();
    void pShowReception(int recNo);
    bool vPrepared = false;
};
