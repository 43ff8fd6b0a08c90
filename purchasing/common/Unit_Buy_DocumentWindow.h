#pragma once

// The window the purchase documents share, the purchase invoice (TForm_Buy_BuyDailyDocuments) and the
// service purchase (TForm_Buy_BuyDocuments): on the document form base, the documents of the fiscal year
// (page "ليست اسناد") and the document shown or entered (page "صدور سند"); a header of number, date,
// state, counterpart, cost centre, project, follow-up number and date, "انتخابی", the base kinds and the
// contract; the shared trade rows (sales/trade/TSal_TradeRows) over the user's row buffer, under the trade
// rows' names and saved back under the buffer's; the totals under the rows; the quantity confirmation.
//
// A window derives from it and gives what is its own: its kind's list and data layer (load, save, the
// refusal of a change, the confirmation), its extra header cells and actions, the bases it serves, its row
// settings, its totals and its buffer's names.

#include "data/DataSet.h"
#include "documents/Unit_Clr_CellarDocumentsData.h"
#include "forms/DocumentFormBase.h"
#include "trade/Unit_Sal_TradeDocument.h"
#include "trade/Unit_Sal_TradeRowRules.h"
#include "trade/Unit_Sal_TradeWidgets.h"

#include <QList>
#include <QVariantMap>
#include <functional>
#include <initializer_list>
#include <utility>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QTabWidget;
class QToolBar;
class TMyDBGrid;
class TMyEdit;
class TSal_TradeRows;
struct TradeProduct;

class TBuy_DocumentWindow : public TDocumentFormBase
{
    Q_OBJECT

public:
    ~TBuy_DocumentWindow() override;

protected:
    // A window closed gives its buffer back: the shell keeps it for the next opening, and a buffer left
    // full would keep every warehouse window shut.
    void hideEvent(QHideEvent *event) override;
    // Shown again, it reads its document back into the buffer, unless another warehouse window holds it.
    void showEvent(QShowEvent *event) override;

public:
    // Prepares the window for a kind: rights, the kind's settings, the layout, then the list. False (told)
    // when it cannot.
    virtual bool pManageForm(int kind) = 0;

    // The list of the kind's documents the user may read; a failure is shown.
    virtual void CADO_HeadDocument() = 0;
    // The base kind chosen (1000 none), and changing it (a stored document keeps its own even when this
    // window offers it no button).
    int fBaseKind() const { return vBaseKind; }
    void pSetBase(int kind, bool stored = false);
    // The basis number column's picker, and the rows a base gives (the first into the current row).
    virtual void pBaseRows() = 0;
    virtual int pAddBaseRows(int base, const QList<QVariantMap> &chosen) = 0;
    // What the goods-and-services picker gives.
    virtual QList<TradeProduct> fPickProducts() = 0;
    // The quantity confirmation of the document shown.
    void Acl_Ok_valueExecute();
    // The list's current document on the entry page (Tag 1), or the page cleared.
    void AclSearchExecute() override;
    // The list read again on the document recNo, shown as it is stored now.
    void pShowAgain(int recNo);

    QString vIndexDocument;
    bool vShowPrice = false;
    bool vAutoNumber = true;
    int vRecNo = 0;
    int vRNFormal = 0;
    int vRNGroupFormal = 0;
    // The header's cost centre and project (detail kinds 4 and 5) and their groups.
    int vRNCostCenter = 0;
    int vRNGroupCostFormal = 0;
    int vRNProject = 0;
    int vRNGroupProjectFormal = 0;
    // 1 while a stored document is shown.
    int vTag = 0;
    // The list's filter as the list function takes it (structured items, never SQL), "[]" for none.
    QString vFilterJson = QStringLiteral("[]");
    // Prepared by pManageForm.
    bool vManaged = false;
    bool vHoldsBuffer = false;    // the user's buffer holds this window's rows (prepared or shown again)
    QToolBar *vMainBar = nullptr; // the first of pLayOutBars', wrapped once the companions are on it
    ClrKindSettings vSettings;
    // The formula base kind (vFormulaindex), 0 none, and its action; choosing one (both entries of the
    // action's menu do too).
    int vFormulaindex = 0;
    QAction *AclFormula = nullptr;
    void pFormula();

    DataSet ADO_HeadDocument;
    QTabWidget *PageControl_Main;
    QWidget *TabSheet_Detail;
    QWidget *TabSheet_Head;
    TMyDBGrid *MyDBGrid_ListDocument;
    TSal_TradeRows *Rows;
    TMyDBGrid *MyDBGrid_Exportation;

    TMyEdit *MyEdit_DocumentNo;
    TMyEdit *MyEdit_DocumentDate;
    QLabel *StaticText_DocumentState;
    QLabel *Label_NameFormal;
    TMyEdit *MyEdit_CodeFormal;
    TMyEdit *MyEdit_NameFormal;
    QLabel *Label_CostCenter;
    TMyEdit *MyEdit_CodeCostCenter;
    TMyEdit *MyEdit_NameCostCenter;
    QLabel *Label_Project;
    TMyEdit *MyEdit_CodeProject;
    TMyEdit *MyEdit_NameProject;
    TMyEdit *MyEdit_NoDetection;
    TMyEdit *MyEdit_DateDetection;
    QCheckBox *CheckBox_Selected;
    QGroupBox *RadioGroup_Base;
    // The purchase contract chosen (or, in a service purchase, the order): its number and title.
    TMyEdit *MyEdit_OrderBuyNo;
    TMyEdit *MyEdit_OrderBuyTitle;
    // The header's cells in their order.
    TradeWidgets::THeaderFlow vHeader;
    QButtonGroup *vBaseButtons;
    // The totals under the rows (shown only with the amounts right).
    QWidget *Panel_Price;
    TMyEdit *MyEdit_SumPrice;
    TMyEdit *MyEdit_SumDud;
    TMyEdit *MyEdit_SumAdd;
    TMyEdit *MyEdit_SumTot;

    QAction *Acl_Ok_value;

protected:
    // The header's cells `headerColumns` wide; the deductions' caption of the totals.
    TBuy_DocumentWindow(QWidget *parent, int headerColumns, const char *deductionsCaption);

    // A step of the document shown (browsing) under a right: run with its key and the state loaded, a
    // refusal told, the document shown again as stored.
    void pRunStep(int right, const std::function<void(int recNo, int loadedState)> &step);

    // The window's data layer: why a stored document may not change, the quantity confirmation, the save,
    // the amounts right, and the user's buffer emptied (also when the window goes).
    struct DataLayer
    {
        std::function<QString(int recNo)> changeRefusal;
        std::function<void(int recNo, int loadedState)> confirm;
        std::function<ClrSavedDocument(const QVariantMap &header, const QList<QVariantMap> &lines)> save;
        std::function<bool()> showsPrices;
        std::function<void()> clearBuffer;
    };
    // A data layer's calls of these names.
    template <class Data> static DataLayer fDataLayer(void (*clearBuffer)())
    {
        return {[](int recNo) { return Data::fChangeRefusal(recNo); },
                [](int recNo, int state) { Data::fConfirm(recNo, state); },
                [](const QVariantMap &header, const QList<QVariantMap> &lines) {
                    return Data::fSave(header, lines);
                },
                [] { return Data::fShowsPrices(); }, clearBuffer};
    }
    // The kind's header and list laid out for its settings (pManageForm's step).
    virtual void pSetupDocument() = 0;
    virtual void pRowSettings() = 0;
    virtual void pSumPrice() = 0;
    // The header's counterpart: found by the typed code among the company's active accounts of the kind's
    // detail kinds (a code two accounts share is chosen in the picker while the document is entered), or
    // picked (with rows from a base other than an order the counterpart follows the base documents).
    void pFindFormal();
    void pPickFormal();
    // The rows name something: the base kind and the accounts a base gives stay.
    virtual bool fLockBox() const = 0;
    // The formula base: a kind the document is made from automatically (an automatic-document formula
    // producing the window's kind), whose rows the reference column then offers while no base kind is
    // chosen; a formula base chosen keeps the base kind. pAddFormulaAction makes the action (its menu's
    // two entries only choose too), pShowFormula shows it where a formula produces the kind.
    bool fFormulaBase() const { return vFormulaindex != 0; }
    QAction *pAddFormulaAction(const QString &caption);
    void pShowFormula(int kind);
    // The kind the reference column's rows come from: the base kind, or without one the formula base.
    int fRowsBase() const { return vBaseKind == 1000 && vFormulaindex != 0 ? vFormulaindex : vBaseKind; }
    // The rows of a stored document, taken from a warehouse kind, keep that kind as the formula base
    // (none otherwise).
    void pFormulaOfRows();
    // The reference column under the formula base's name, with its picker, while it holds the rows.
    void pFormulaColumn(TradeRowSettings &settings) const;
    // The purchase contract the document is under (0 none), and taking one chosen (0: the number cleared).
    virtual int fContract() const = 0;
    virtual void pSetContract(int treaty) = 0;
    // The active contracts listed, one line a contract detail with its supplier: the one chosen is the
    // document's, its number and title shown, and a contract that is not general gives the header its
    // supplier (whose picker then offers no other). False when none was chosen.
    bool pPickContract();
    // What the buttons, the header's codes and the pages allow now.
    virtual void pManageLockState();
    // A page shown while no document is entered.
    virtual void pPageChanged() {}
    // A buffer row as its save takes it: the window's own values on top of the buffer's names.
    virtual void pAdjustLine(QVariantMap &line) const { Q_UNUSED(line) }
    // What the quantity confirmation of the document shown will do, asked before it (empty: nothing).
    virtual QString fConfirmQuestion() const { return {}; }

    // The last steps of the constructor: the rows over the buffer query (its rows under the trade rows'
    // names, extraFields carried), the controls of the edit mode besides the header's common ones, and the
    // companions' hook ("<class>.pAttachCompanions").
    void pFinishWindow(const QString &bufferSql, const QStringList &extraFields,
                       const QList<QWidget *> &editControls, const QString &companionsHook);
    // The entry page: the header, the rows, what stands under them (on the line of the rows' buttons), and
    // the totals with what stands beside.
    void pLayOutEntry(QWidget *underRows, const QList<QWidget *> &besideTotals);
    // The window's two tool bars over the pages; the first is returned. pFinishWindow lays the first one's
    // commands over further bars as the window's width needs.
    QToolBar *pLayOutBars(const QList<QAction *> &main, const QList<QAction *> &rows);
    // pManageForm's common steps for the kind: the buffer free, the amounts right, the settings, the
    // layout, the list on its last document. False (told) when the buffer holds a document open elsewhere
    // or the server refused.
    bool pPrepare(int kind);
    // The counterpart, cost centre and project cells and list columns as the kind keeps them.
    void pShowHeaderItems();
    // One button per base kind the window serves, captioned with the kind's name.
    void pLayBaseButtons(const std::function<bool(int)> &served);
    // The row settings both windows give, with these columns shown.
    TradeRowSettings fCommonRowSettings(std::initializer_list<int> shown) const;
    // The header's cost centre (kind 4) or project (kind 5): found by the typed code among the company's
    // active ones, or picked.
    void pFindAccount(int kind);
    void pPickAccount(int kind);
    int fState() const;
    // A stored document is shown, while browsing.
    bool fShown() const;
    // A stored document not made by the system is shown, at upToState or before.
    bool fStepOpen(int upToState) const;
    // The user's group rights allow the right ("Edit", "Delete") on the shown document's issuer's documents.
    bool fIssuerAllows(const QString &right) const;
    // The shared header cells from the list's current row, and cleared (with the window's own boxes).
    void pFetchHeader();
    void pClearHeader(std::initializer_list<TMyEdit *> own);
    // A cleared entry page of a prepared window: the kind's default base, the buffer emptied.
    void pResetEntry();
    // The list read with the query and values; a failure is shown and leaves it closed.
    void pOpenList(const QString &sql, const QVariantList &values);
    // The header's values both windows save.
    QVariantMap fCommonHeaderValues() const;
    // A buffer row (from 0) as its save and the row check take it: the buffer's names, lower case.
    QVariantMap fLineValues(int row) const;
    // A pick list's columns: field and title (UTF-8) each.
    static QList<std::pair<QString, QString>>
    fPickColumns(std::initializer_list<std::pair<const char *, const char *>> columns);
    // A base row (by its lower-case names) as a row of the kind (1 goods, 2 services): its basis link, its
    // item and unit and what is open of it, and the fields carried (row field, base field) where the base
    // row has them.
    static QVariantMap fBasisRow(const QVariantMap &b, int base, int kind,
                                 const QList<std::pair<const char *, const char *>> &carried);
    // The rows from a base into the rows (the first into the current row): how many.
    int pTakeBaseRows(const QList<QVariantMap> &rows);
    // The column of the list grid showing the field.
    TColumn *fListColumn(const char *field) const;

    void AclNewExecute() override;
    void AclEditExecute() override;
    void AclOkExecute() override;
    void AclUndoExecute() override;
    // «لغو» without the question: the edit goes.
    void pDropEdit();
    void pSave() override;
    bool fErrorInsert() override;

    // The buffer's names of the trade rows' fields, as the save takes them back.
    QList<std::pair<const char *, const char *>> vBufferNames;
    DataLayer vData;
    // The counterpart picker's title.
    QString vFormalTitle;
    // The supplier's code of the contract chosen when it is not general; empty otherwise.
    QString vTreatySupplier;
    // The right of the quantity confirmation.
    int vRightConfirm = 0;
    int vBaseKind = 1000;
    QString vFullDes;
};

// Registers the hook "<name>.pManageForm", the menus' and the kind chooser's entry: a window of the class
// prepared for the kind asked, once (an open one keeps what it holds), showing the stored document of the
// third value when there is one; a window not prepared goes as soon as its opener has shown it.
void pRegisterPrepareHook(const QString &name, const QMetaObject &windowClass);
