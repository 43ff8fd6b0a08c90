#pragma once

// The settlement window of a shop document: its payments by cash, card reader, bank cheque, bank deposit
// receipt or a return invoice's credit, or a credit sale's prepayment and instalments; confirming settles
// the document, and the export issues the treasury's documents in a transaction of its own. Every change
// goes through the shop's server functions (ShopSettlementData), which hold the rules for every writer.

#include "forms/FormBase.h"

class DataSet;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class TMyDBGrid;
class TMyEdit;

class TForm_RecieveAndClearing : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_RecieveAndClearing(QWidget *parent = nullptr);

    // Opens the settlement of shop document `document` (operation 1) with the document's method (0 cash,
    // 1 card reader, 2 combined), its customer and the automatic export switch; a document without a method
    // yet cannot be left with Esc. False (the user told) when the right or the server refuses.
    bool pManageForm(int document, int customer, int method, bool autoExport, bool firstSettlement);
    // From the shop menu: the document is chosen from the registered documents of the user's boxes.
    bool fChooseDocument();

    // The lines and the header, read again, the current line kept.
    void pRefresh();

    int vId = 0;
    // The settlement's version read with it: its terms' save sends it back.
    QVariant vVersion;
    int vDocument = 0;
    int vCustomer = 0;
    bool vAutoExport = false;

    DataSet *ADO_Head;
    DataSet *ADO_Details;
    TMyDBGrid *MyDBGrid_Details;
    QLabel *Label_Date;
    QLabel *Label_Status;
    QLabel *Label_NameFormal;
    QLabel *Label_Demands;
    QLabel *Label_PayAmount;
    QLabel *Label_RemindAmount;
    QButtonGroup *Group_Kind;       // 0 cash, 1 credit
    QButtonGroup *Group_Method;     // the document's method: 0 cash, 1 card reader, 2 combined (hidden)
    QButtonGroup *Group_LineMethod; // the new line's method 0-4
    QGroupBox *GroupBox_Kind;
    QGroupBox *GroupBox_Instalments;
    QGroupBox *GroupBox_NewLine;
    TMyEdit *MyEdit_Prepayment;
    TMyEdit *MyEdit_PayNumber;
    TMyEdit *MyEdit_PayInterval;
    TMyEdit *MyEdit_PayStartDate;
    QRadioButton *Radio_NoProfit;
    QRadioButton *Radio_Profit;
    TMyEdit *MyEdit_ProfitRate;
    QComboBox *Combo_InstalmentMethod;
    QComboBox *Combo_PrepaymentMethod;
    QAction *AclInstalments;
    QAction *AclNewLine;
    QAction *AclDeleteLine;
    QAction *AclConfirm;
    QAction *AclDeleteSettlement;
    QAction *AclExport;
    QAction *AclShowTreasury;
    // Opened from the shop menu without a document: the document is chosen first.
    QAction *AclChooseDocument;

protected:
    void AclExitExecute() override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void pSetPanels();
    void pLineColumns();
    // Writes what the grid changed in the current line.
    void pPostLine();
    // Saves a line's columns with the settlement's version as read, then reads the settlement again.
    void pSaveLine(QVariantMap line);
    void pChoose(const QString &field);
    bool fExported() const;
    bool fSettled() const;
    // The export in a transaction of its own, a warning asked: true when the documents were issued.
    bool fExportToTreasury();
    // The settled document into sales when the company sends after settlement, its outcome told.
    void pSendAfterSettlement();
    int vMethod = 0;
    bool vFirst = false;
    QVariantMap vEditedFrom;
};

// Registers the settlement window under its class name (the shop menu and the shop document window open it).
void pRegisterSalShopDocumentForms();
