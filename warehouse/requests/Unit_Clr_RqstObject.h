#pragma once

// The goods request window, in one of two modes chosen before it is shown: request entry (new, edit and
// delete of temporary requests) and confirmation (the confirmed quantity of each row, all at once, rows
// not needed, and taking a confirmation back). The header list is the fiscal year's requests; the rows are
// the shown request's, held in the window while edited and saved by one call of the data layer, which the
// server checks. Under the rows the stock panel shows the current row's item: its quantity in the main
// unit, what was delivered, the stock on hand (in all the user's warehouses, or one chosen), what confirmed
// requests await and what temporary documents request; with a purchase contract named and no warehouse
// chosen, the contract's quantity of the item instead of the stock.

#include "requests/Unit_Clr_RqstDocument.h"

class QComboBox;
class QLabel;
class QToolButton;

class TForm_Clr_RqstObject : public TForm_Clr_RqstDocument
{
    Q_OBJECT

public:
    explicit TForm_Clr_RqstObject(QWidget *parent = nullptr);

    // Request entry (true) or confirmation (false).
    void pManageForm(bool Rqst);

    TMyEdit *MyEdit_DocumentNo;
    TMyEdit *MyEdit_RqstDate;
    QLabel *Label_ConfDate;
    TMyEdit *MyEdit_ConfDate;
    QComboBox *ComboBox_RqstKind;
    TMyEdit *MyEdit_CodeApplicator;
    TMyEdit *MyEdit_NameApplicator;
    TMyEdit *MyEdit_CodeConsumer;
    TMyEdit *MyEdit_NameConsumer;
    QLabel *Label_CostCenter;
    TMyEdit *MyEdit_CodeCostCenter;
    TMyEdit *MyEdit_NameCostCenter;
    QToolButton *BitBtn_SelectApplicator;
    QToolButton *BitBtn_SelectConsumer;
    QToolButton *BitBtn_SelectCostCenter;
    // The activity, shown only when the request kind's settings use activities.
    QLabel *Label_Project;
    TMyEdit *MyEdit_CodeProject;
    TMyEdit *MyEdit_NameProject;
    QToolButton *BitBtn_SelectProject;
    // The purchase contract whose goods and quantities bound the request.
    TMyEdit *MyEdit_OrderBuyNo;
    TMyEdit *MyEdit_TreatySubject;
    QToolButton *BitBtn_SelectTreaty;
    QLabel *StaticText_Issuant;
    QLabel *StaticText_Seconder;
    QLabel *StaticText_DocumentState;
    QLabel *StaticText_EndRqst;
    // The sale document of a sale request (kind 3).
    QWidget *Panel_SaleBase;
    QToolButton *BitBtn_SelectSaleDocument;
    QLabel *StaticText_SaleIssuant;
    QLabel *StaticText_BaseKind;
    QLabel *StaticText_BaseDate;
    QLabel *StaticText_BaseNo;
    // The stock panel.
    QLabel *Label_PriScruple;
    QLabel *Label_PriValue;
    QLabel *Label_Delivered;
    QLabel *Label_StockCaption;
    QLabel *Label_Stock;
    QLabel *Label_Confirmed;
    QLabel *Label_Available;
    QLabel *Label_Unconfirmed;
    TMyEdit *MyEdit_CodeCellar;
    QToolButton *BitBtn_SelectCellar;
    QAction *AclAllOk;
    QAction *AclNoNeed;
    QAction *AclNoOk;
    QAction *AclExportToExcell;
    QAction *AclFilter;
    QAction *AclFullDes;
    QAction *AclAttach;

protected:
    void AclFetchExecute() override;
    void AclClearExecute() override;
    void AclNewExecute() override;
    void AclEditExecute() override;
    void pSave() override;
    void pDelete() override;
    QVariantMap fHeaderValues() override;
    // The fiscal year's requests of the issuers the user may see.
    void pReadHeaders() override;
    void pManageLock() override;
    void pLineChanged() override;
    void pCellEdited(int column, bool enter) override;
    void pShowList() override;
    void pAppendRow() override;

private:
    void pKindChanged();
    void pApplyEditable();
    void pManageBottom();
    // The documents issued against the current row, when some of it was delivered.
    void pShowDelivered();
    void pFindFormal(TMyEdit *code, TMyEdit *name, int *recNo, bool consumer);
    void pFindCostCenter();
    void pSelectFormal(bool consumer);
    void pSelectCostCenter();
    void pFindProject();
    void pSelectProject();
    // The active purchase contracts with a detail; cancelling clears the contract.
    void pSelectTreaty();
    // The shown request's attached files.
    void AclAttachExecute();
    void pSelectCellar();
    void AclAllOkExecute();
    void AclNoNeedExecute();
    void AclNoOkExecute();
    // Print (1), preview (2) or design (3): the list on the list page, else the shown request.
    void pPrint(int mode) override;
    void pExport();
    // The advanced search: the list keeps the requests one of whose rows meets the condition built.
    void AclFilterExecute();
    // The request's long description, typed while editing.
    void AclFullDesExecute();
    // The sale documents a sale request may serve; the chosen one names the requester and sale centre.
    void pSelectSaleDocument();
    // Shows the sale document's number, form, date and issuer (none for 0) and keeps it as the base.
    void pShowSaleDocument(int recNo);

    int vState = 0;
    int vRNApplicator = 0;
    int vRNConsumer = 0;
    int vRNCostCenter = 0;
    int vRNProject = 0;
    bool vProjectUsed = false;
    bool vAutoNumber = true;
    int vRefTreaty = 0;
    int vRNCellar = 0;
    bool vConsumerUsed = false;
    int vRefIndexBase = 0;
    QString vFullDes;
};

void pRegisterRqstObjectForm();
