#pragma once

// The service purchase request window (kind 1171), prepared before it is shown by pManagerForm(request,
// "1171"): in request mode requesters enter, change and delete their temporary requests; in confirmation
// mode a confirming user decides on them (confirm all quantities, cancel, back to temporary, each row's
// state and confirmed quantity) and reopens a closed row. The list page shows the fiscal year's requests
// in the ticked states; the entry page the request chosen, its header laid out as the trade documents'
// (TradeWidgets::THeaderFlow), its rows services typed by code or name or chosen in the services list.
// The data layer (BuyOrderBuyData) saves, decides and deletes; its server functions hold every rule for
// every writer.

#include "requests/Unit_Clr_RqstDocument.h"
#include "trade/Unit_Sal_TradeWidgets.h"

#include <QHash>
#include <QList>
#include <QVariantMap>
#include <functional>

class QLabel;
class QToolButton;

class TForm_Buy_OrderBuy : public TForm_Clr_RqstDocument
{
    Q_OBJECT

public:
    explicit TForm_Buy_OrderBuy(QWidget *parent = nullptr);

    // Request mode (vRqst true) or confirmation mode, of the kind given ("1171" is the only one).
    void pManagerForm(bool vRqst, const QString &vIndex);

    // The grid's columns, in their order.
    enum Column
    {
        ocRow,
        ocStatus,
        ocCodeObject,
        ocNameObject,
        ocNameScruple,
        ocRqstQty,
        ocCodeCostCenter,
        ocCodeProject,
        ocQty,
        ocDes
    };

    // The rows' own check of the current row (its message shown, the grid on the column at fault): true
    // when it fails. A row that passes takes the header's cost centre and activity it lacks.
    bool fErrorRow();
    // Every row in turn; the first that fails stops (the grid on it).
    bool fErrorAllRow();
    // Rows: appended, inserted at the current row, deleted (the rows after it move up).
    void AclInsertExecute();
    void AclRelocationExecute();
    void AclDelExecute();
    // The list of the current cell (F7 and the cell's button): services, cost centres, activities; in
    // confirmation mode the row's state.
    void AclShowListExecute();
    // The services chosen (their codes): the first into the current row, each further one into a new row.
    void pTakeServices(const QStringList &codes);
    // A row's state in confirmation mode: 2 confirmed (its confirmed quantity kept), 3 cancelled.
    void pSetRowState(int state);
    // A whole-request decision in confirmation mode: 2 confirm, 3 cancel, 1 back to temporary.
    void pSetStatus(int state);
    // A cell typed: the row completed by its column.
    void pCellEdited(int column, bool enter = false) override;
    // The closed current row back to confirmed (right 1376).
    void AclBTerminatDetailExecute();
    // Print (1), preview (2) or design (3) of the requests chosen in the list, else the current one.
    void pConfPrint(int mode);
    void AclExportToExecute();
    void AclFilterExecute();
    void AclFullDesExecute();
    void AclAttachExecute();
    // The list again, on the request given when it is still listed.
    void pReload(int recNo) override;
    // The export's title on the entry page.
    QString fExportTitle() const;

    QString vIndexDocument = QStringLiteral("1171");
    bool vAutoNumber = true;
    int vStartNumber = 0;
    int vEndNumber = 0;
    int vRefFormal = 0;
    int vRefCostCenter = 0;
    int vRefProject = 0;
    // The stored state of the request shown, and the state its decision writes (confirmation mode).
    int vState = 1;
    int vHeldState = 1;
    // The whole-request action taken in this editing ("confirm", "cancel", "return"), empty for none.
    QString vAction;
    // A request counts as chosen once the user moved in the list, double-clicked it or saved.
    bool vChosen = false;
    QString vFullDes;

    // The list and its grid under this window's own names.
    DataSet &ADO_HeadDocument = ADO_Head;
    TMyDBGrid *MyDBGrid_ListDocument;
    QWidget *TabSheet_Detail;
    QWidget *TabSheet_Head;
    TMyEdit *MyEdit_DocumentNo;
    TMyEdit *MyEdit_DocumentDate;
    TMyEdit *MyEdit_NeedDate;
    TMyEdit *MyEdit_ConfDate;
    TMyEdit *MyEdit_CodeApplicator;
    TMyEdit *MyEdit_NameApplicator;
    QToolButton *BitBtn_SelectApplicator;
    TMyEdit *MyEdit_CodeCostCenter;
    TMyEdit *MyEdit_NameCostCenter;
    QToolButton *BitBtn_CostCenter;
    TMyEdit *MyEdit_CodeProject;
    TMyEdit *MyEdit_NameProject;
    QToolButton *BitBtn_Project;
    QLabel *Label_DocumentNo;
    QLabel *Label_DocumentDate;
    QLabel *Label_CostCenter;
    QLabel *Label_Project;
    QLabel *StaticText_Issuant;
    QLabel *StaticText_Seconder;
    QLabel *StaticText_DocumentState;
    TMyEdit *MyEdit_RowCostCenter;
    TMyEdit *MyEdit_RowProject;
    QAction *AclRelocation;
    QAction *AclConfAll;
    QAction *AclReturnAll;
    QAction *AclCancelAll;
    QAction *AclBTerminatDetail;
    QAction *AclExportTo;
    QAction *AclFilter;
    QAction *AclFullDes;
    QAction *AclAttach;

protected:
    void AclSearchExecute() override;
    void AclFetchExecute() override;
    void AclClearExecute() override;
    void AclNewExecute() override;
    void AclEditExecute() override;
    void AclDeleteExecute() override;
    // Moving in the list chooses the request it lands on.
    void AclFirstExecute() override;
    void AclBackExecute() override;
    void AclNextExecute() override;
    void AclLastExecute() override;
    bool fErrorInsert() override;
    void pSave() override;
    void pDelete() override;
    QVariantMap fHeaderValues() override;
    void pReadHeaders() override { CADO_HeadDocument(); }
    void pManageLock() override;
    void pLineChanged() override { pRowChanged(); }
    void pShowList() override { AclShowListExecute(); }
    void pAppendRow() override;
    void pInsertLine() override { AclInsertExecute(); }
    void pPrint(int mode) override { pConfPrint(mode); }
    void pEnterOnGrid() override { pJumpNextColumn(); }
    // The next row's service code (its confirmed quantity in confirmation mode); after the last row a
    // request takes a new one once the row passes its check.
    int fNextLineColumn() const override;
    void pAfterLastLine() override;

private:
    // A move in the list; the request it leaves the list on is shown when none was chosen before.
    void pMoveChosen(const std::function<void()> &move);
    void CADO_HeadDocument();
    void pManageListBox();
    void pManageBottom();
    void pPutNewRow(int row);
    // The current row changed: while a request is entered, the row left must pass its check.
    void pRowChanged();
    bool fBlankRow() const;
    void pRenumber(int from, int step);
    bool fFillService(const QString &text, bool byName);
    void pPickApplicator();
    QList<QVariantMap> fLines() const;
    QList<QVariantMap> fDecisionRows() const;

    TradeWidgets::THeaderFlow vHeader{3};
    // The row last current (AutoNumber), checked when it is left; the window's own moves pass.
    int vLastKey = 0;
    bool vMoving = false;
    // What each row held when the request was read (confirmation mode compares).
    QHash<int, std::pair<int, QString>> vLoadedRows;
};

void pRegisterBuyRequestForms();
