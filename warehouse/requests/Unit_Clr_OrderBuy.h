#pragma once

// The purchase request and order window, configured per task before it is shown: issuing purchase requests
// (1165) or orders (1166) (new, edit and delete of temporary documents), or confirming them (confirm all
// quantities, cancel, undo the confirmation, each line's state and confirmed quantity) and, for orders,
// closing and reopening. Lines typed in or taken from the open rows of goods requests (for requests) or of
// confirmed purchase requests (for orders); the server holds what is open of them. The list page shows the
// fiscal year's documents of the kind in the ticked states. For purchase requests the panel under the lines
// shows the stock situation of the current line's item.

#include "requests/Unit_Clr_RqstDocument.h"

class QLabel;
class QToolButton;

class TForm_Clr_OrderBuy : public TForm_Clr_RqstDocument
{
    Q_OBJECT

public:
    explicit TForm_Clr_OrderBuy(QWidget *parent = nullptr);

    // Issuing (vRqst true) or confirming, of purchase requests ("1165") or orders ("1166").
    void pManagerForm(bool vRqst, const QString &vIndex);

    int vIndexDocument = 1165;

    TMyEdit *MyEdit_DocumentNo;
    TMyEdit *MyEdit_DocumentDate;
    TMyEdit *MyEdit_NeedDate;
    TMyEdit *MyEdit_ConfDate;
    TMyEdit *MyEdit_CodeCostCenter;
    TMyEdit *MyEdit_NameCostCenter;
    TMyEdit *MyEdit_CodeProject;
    TMyEdit *MyEdit_NameProject;
    TMyEdit *MyEdit_CodeFormal;
    TMyEdit *MyEdit_NameFormal;
    TMyEdit *MyEdit_Title;
    QToolButton *BitBtn_CostCenter;
    QToolButton *BitBtn_Project;
    QToolButton *BitBtn_Formal;
    QLabel *Label_DocumentNo;
    QLabel *Label_DocumentDate;
    QLabel *StaticText_Issuant;
    QLabel *StaticText_Seconder;
    QLabel *StaticText_State;
    // The stock situation of the current line's item (purchase requests).
    QWidget *Panel_Stock;
    QLabel *Label_StockQty;
    QLabel *Label_ConfQty;
    QLabel *Label_OrderQty;
    QLabel *Label_FullRqstQty;
    QLabel *Label_LowQty;
    QLabel *Label_PriScruple;
    QLabel *Label_LineCostCenter;
    QLabel *Label_LineProject;
    QAction *AclConfirmAll;
    QAction *AclUndoConfirm;
    QAction *AclCancelRqst;
    QAction *AclClose;
    QAction *AclCloseLine;
    QAction *AclReopenLine;
    QAction *AclExportToExcell;
    QAction *AclImportExcel;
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
    void pReadHeaders() override;
    void pManageLock() override;
    void pLineChanged() override;
    void pShowList() override;
    void pAppendRow() override;
    void pEnterOnGrid() override;
    // The next line at its source column; after the last line a new one while issuing.
    int fNextLineColumn() const override;
    void pAfterLastLine() override;

private:
    void pApplyEditable();
    void pManageBottom();
    // Whether the current line is a service's; sets the current line's kind (1 goods, 2 service).
    bool fServiceLine() const;
    void pSetKind(int kind);
    void pPickSource();
    // The header's cost centre and activity put into the current line being edited.
    void pTakeHeaderCentre();
    void pPickState();
    // A cell's edit written; after Enter (enter) the cursor moves on unless the cell holds what matched
    // nothing.
    void pCellEdited(int column, bool enter = false) override;
    void pSetAllLines(int state);
    void AclCloseExecute();
    void pCloseLine(bool reopen);
    // Print (1), preview (2) or design (3) of the documents chosen in the list, or the current one.
    void pPrint(int mode) override;
    void pExport();
    void AclImportExcelExecute();
    // The advanced search: the list keeps the documents whose header and one of its lines meet it.
    void AclFilterExecute();
    // The long description: typed while issuing and saved with the document, read-only otherwise.
    void AclFullDesExecute();
    // The shown document's attached files, changed with the issuing edit right.
    void AclAttachExecute();

    int vState = 1;
    int vVersion = 0;
    int vRefCostCenter = 0;
    int vRefProject = 0;
    int vRefFormal = 0;
    QString vFullDes;
};

void pRegisterOrderBuyForm();
