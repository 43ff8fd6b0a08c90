#pragma once

// The warehouse document window: one window for every document kind, laid out from the kind's settings
// and the user's rights of the kind. The header list of the kind is the form's data set; the rows are the
// user's staging rows of the document shown, held in the window while they are edited and saved with the
// header by one call of the data layer (a refused row moves the grid to it). Rows are typed (an item by
// its code or barcode, completed from the item), scanned into the barcode box, and switched between the
// item's two units in the unit panel.

#include "data/DataSet.h"
#include "documents/Unit_Clr_CellarDocumentsData.h"
#include "documents/Unit_Clr_DocumentLayout.h"
#include "documents/Unit_Clr_ListDocBase.h"
#include "forms/DocumentFormBase.h"
#include "forms/Unit_Main_Filter.h"

#include <QHash>
#include <QPointer>
#include <functional>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QHBoxLayout;
class QRadioButton;
class QShowEvent;
class QSplitter;
class QTimer;
class QPushButton;
class QLabel;
class QPlainTextEdit;
class QTabWidget;
class QToolBar;
class QToolButton;
class TClr_BarcodeBox;
class TClr_ScruplePanel;
class TForm_Clr_DefineSerialObject;
class TForm_Clr_FullDes;
class TMyDBGrid;
class TMyEdit;

// The advanced search of warehouse documents: its items over the header (t.), its rows (d.), the
// warehouse's inventory kinds (k.), the shipment (c.) and the rows' weighing tickets (wh.), with the
// counterpart and the barcode where the list offers them (the condition that a document meets it is
// fClrDocumentFilterExists, Unit_Clr_CellarDocumentHeaderData).
void pAddDocumentFilterItems(TForm_Main_Filter &filter, bool formal, bool barcode);

class TForm_Clr_CellarDocuments : public TDocumentFormBase, public IClrListDocBaseOwner
{
    Q_OBJECT

public:
    explicit TForm_Clr_CellarDocuments(QWidget *parent = nullptr);
    ~TForm_Clr_CellarDocuments() override;

    // The document window open now, if any.
    static TForm_Clr_CellarDocuments *fOpenWindow();
    // Reopens the list on the stored document and shows it: a document of another fiscal year in that year's
    // list, read only; one the user may not read is not shown, nor any other in its place.
    void pShowDocument(int recNo);
    // The fiscal year whose documents the list holds (empty: the session's); others are shown read only.
    QString vFiscalYear;

    // Prepares the window for kind vIndex (the rights fields set first); false when it cannot (the user
    // told).
    bool pManageForm(int vIndex);

    // The rights of the kind (0: not set, never held).
    int vIndexInsert = 0;
    int vIndexEdit = 0;
    int vIndexDelete = 0;
    int vIndexPricer = 0;
    int vIndexMoein = 0;
    int vIndexOk_Value = 0;
    // Documents saved are system documents (callers that drive the window set it).
    int vSystem = 0;
    bool vShowPrice = false;
    int vIndexDocument = 0;
    bool vImport = false;
    bool vExport = false;
    // The key of the document saved last.
    int vRecNo = 0;

    QTabWidget *PageControl;
    TMyEdit *MyEdit_DocumentNo;
    TMyEdit *MyEdit_DocumentDate;
    QLabel *Label_Cellar;
    TMyEdit *MyEdit_CodeCellar;
    TMyEdit *MyEdit_NameCellar;
    QLabel *Label_Formal;
    TMyEdit *MyEdit_CodeFormal;
    TMyEdit *MyEdit_NameFormal;
    QLabel *Label_CostCenter;
    TMyEdit *MyEdit_CodeCostCenter;
    TMyEdit *MyEdit_NameCostCenter;
    QLabel *Label_Project;
    TMyEdit *MyEdit_CodeProject;
    TMyEdit *MyEdit_NameProject;
    TMyEdit *MyEdit_Des;
    // The purchase contract the document is under (its number and subject), chosen from the active ones
    // while the document is entered; under it the item and counterpart pickers offer its goods and party.
    QLabel *Label_Treaty;
    TMyEdit *MyEdit_OrderBuyNo;
    TMyEdit *MyEdit_OrderBuyTitle;
    QToolButton *BitBtn_SelectTreaty;
    QAction *AclSelectTreaty;
    void AclSelectTreatyExecute();
    QGroupBox *RadioGroup_Base;
    QLabel *Label_BaseKinds; // where the kind's base kinds are set
    QGroupBox *Panel_StartYear;
    QRadioButton *RadioButton_Transfer;
    QRadioButton *RadioButton_Delete;
    QCheckBox *CheckBox_Formal;
    QCheckBox *CheckBox_CostCenter;
    QCheckBox *CheckBox_Project;
    QPushButton *BitBtn1;
    QButtonGroup *vBaseButtons;
    QHBoxLayout *vBaseButtonRow;
    TClr_BarcodeBox *Edit_Barcode;
    TMyDBGrid *MyDBGrid_Exportation;
    TMyDBGrid *MyDBGrid_ListHead;
    TClr_ScruplePanel *Panel_SelectScruple;
    // The row's other unit (its second unit when the row is in the main one, else the main) and quantity.
    QLabel *Label_OtherUnit;
    QLabel *Label_OtherUnitName;
    QHash<int, QString> vScrupleNames;
    QLabel *Label_OtherScruple;
    QLabel *Label_OtherValue;
    QLabel *Label_SumValue;
    // The item's stock at the row's place and in the company; a click on either label lists its stock in
    // the other places.
    QLabel *Label_PlaceStock;
    QLabel *Label_CompanyStock;
    TMyEdit *MyEdit_PlaceStock;
    TMyEdit *MyEdit_CompanyStock;
    // The current row's counterpart, cost centre and project, each with its group's path, and its account
    // (from confirmation on, or where the kind takes row accounts); its item's stock limits.
    QLabel *Label_RowFormal;
    TMyEdit *MyEdit_RowNameFormal;
    TMyEdit *MyEdit_RowGroupFormal;
    QLabel *Label_RowCostCenter;
    TMyEdit *MyEdit_RowNameCostCenter;
    TMyEdit *MyEdit_RowGroupCostCenter;
    QLabel *Label_RowProject;
    TMyEdit *MyEdit_RowNameProject;
    TMyEdit *MyEdit_RowGroupProject;
    QLabel *Label_RowMoein;
    TMyEdit *MyEdit_RowNameMoein;
    TMyEdit *MyEdit_MinBacklog;
    TMyEdit *MyEdit_MaxBacklog;
    TMyEdit *MyEdit_AceOrdered;
    TMyEdit *MyEdit_AceNick;
    QToolButton *BitBtn_SelectCellar;
    QToolButton *BitBtn_SelectFormal;
    QToolButton *BitBtn_SelectCostCenter;
    QToolButton *BitBtn_SelectProject;
    QToolButton *toolButton_Barcode;
    QAction *AclInsert;
    QAction *AclDel;
    QAction *AclRelocation;
    QAction *AclCopyRow;
    QAction *AclCopy;
    QAction *AclShowList;
    QAction *Acl_Ok_value;
    QAction *AclCancel;
    QAction *AclFullDes;
    QAction *AclExportData;
    QAction *AclImportData;
    // A document held back from replication released for sending ("ارسال سند"), while replication is on.
    QAction *Acl_PostDocument;
    // The list of base documents ("اسناد مبنا"), while a warehouse kind is among the bases.
    QAction *AclListBase = nullptr;
    // The formula base ("تجزيه کالا", and its menu's "جايگزيني فرمول" and "اضافه کردن فرمول", which act
    // alike): a base kind of the kind's automatic documents, or the base kind of a shown document's first
    // row; while no base is active, the reference column offers its rows.
    QAction *AclFormula = nullptr;
    void pFormula(bool replace);
    int vFormulaindex = 0;
    // The base whose rows the reference column offers: the active base, else the formula base.
    int fRowsBaseKind() const;
    // The reference column's title: the active base's name, the formula base's, or "شماره عطف".
    void pRefreshBaseColumn();
    TForm_Clr_ListDocBase *Form_ListDocBase = nullptr;
    QAction *AclInfoCarry;
    QAction *AclInfoObject;
    QAction *AclPrice;
    // The spread of a document-wide freight or discount ("تسهيم"), from confirmation on.
    QAction *AclCostCarry;
    QAction *AclDeductionsTreaty;
    QAction *AclSendDocument;
    QAction *AclAccounting;
    QAction *AclDelAccounting;
    QAction *AclShowaccounting;
    QAction *AclDocumentMoein;
    QAction *AclDocumentMoeinRows;
    TForm_Clr_FullDes *Form_FullDes;
    // Under the rows: the current row's special values and serials.
    QToolButton *ToolButton_Specials;
    QToolButton *ToolButton_Serial;
    QToolButton *ToolButton_TransAddress;
    // The serial window of the rows, made with this window.
    TForm_Clr_DefineSerialObject *Form_DefineSerialObject;

    // The special values of the current row, of item RNObject in warehouse RNCellar: the window that fits
    // the item's group and the kind, entering, choosing (vEditmode false) or showing and changing a stored
    // row's (true); the row takes the attribute text and the unit-of-measure quantity confirmed there.
    void pGetSepecialObject(const QString &RNCellar, const QString &RNObject, const QString &RecNoAdvert,
                            bool vEditmode, const QString &AdvertClr);
    // The serials of the row AutoNumber (1 entry, 2 view); a row being edited takes as its quantity the
    // number of serials confirmed. AutoNumber 0: in turn every row whose item needs serials and has none.
    void pGetSerialObject(int AutoNumber, const QString &NameObject, const QString &CodeObject, int TypeShow);
    void ToolButton_SpecialsClick();
    // The serial window for each row whose item needs serials and has none yet.
    void pSerialsOfAllRows(int TypeShow);
    void ToolButton_SerialClick();
    // The buyer of the sale document the current row was taken from, as the sales keep it.
    void ToolButton_TransAddressClick();
    // The sales' buyer of a sale row (parent, the sale row's key), shown while sales registers it.
    static inline const QString SaleBuyerHook = QStringLiteral("TForm_Sal_CustomerAddress.pShowForSaleRow");

    DataSet ADO_HeadDocument;
    DataSet ADO_Exportation;

    // The row columns as laid out for the kind.
    QList<RowColumnLayout> vRowColumns;
    ClrKindSettings vSettings;

    // The scanned code as rows: the barcode's item in the barcode's unit, a new row or one more of the
    // row already holding that barcode. False (the user told) when it cannot be taken.
    bool pBarcodeManage(const QString &code);
    // The current row completed from the item of that code; false (the user told) when there is none.
    bool fFillRowFromItem(const QString &code);
    // The current row's staging key, given to a row held only in the window when it needs one (its special
    // values and serials are kept under it); 0 when there is no row.
    int fRowStagingKey();
    // After an item is entered in the current row: its special values and serials when its group has any.
    void pItemEntered();
    // The state of the current row that decides its editable cells.
    RowEditState fRowEditState() const;

    // The picker of the row grid's focused column (its ellipsis button, F7); each entry marked in a list
    // that offers several becomes a row of its own, completed as if its code had been typed.
    void pShowList();
    // The header's pickers: the warehouse, the counterpart, the cost centre and the project.
    void pSelectCellar();
    // The counterpart picker; a code given offers only the accounts of that code.
    void pSelectFormal(const QString &code = QString());
    void pSelectCostCenter();
    void pSelectProject();
    // The barcode list beside the scanner box: each barcode marked runs as if it had been scanned.
    void toolButton_BarcodeClick();

    // Quantity confirmation and its cancellation of the document shown, by the server (which checks the
    // rights and the stored state again).
    void Acl_Ok_valueExecute();
    void AclCancelExecute();
    // Row tools while editing: a copy of the current row appended; an empty row inserted at the current
    // one; the base number of the first row shown copied into the current row.
    void AclCopyRowExecute();
    // The current row swapped with the next (step 1) or the previous one (-1) in the order shown.
    void pShiftRow(int step);
    QAction *AclShiftUp;
    QAction *AclShiftDown;
    void AclRelocationExecute();
    void AclCopyExecute();
    // The long description: kept with the document while it is edited, written on its own for a stored
    // one (after edit in the description window).
    void AclFullDesExecute();
    // The current row's item in stock: the row's place and the company in the bottom panel, and every
    // other place holding some in an information box.
    void pManageStock();
    // The stock figures of the current row's item alone, quietly, while the window shows (after every
    // bottom panel's refresh).
    void pRefreshStock();

    // Documents of the kind from a workbook, saved by the server in one transaction; every refused row
    // shown with its reason. Not while a document is entered.
    QAction *AclImportFromExcel = nullptr;
    // The advanced search of the list ("جستجوي پيشرفته"): its condition's values bound, never its text
    // taken from the user.
    QAction *AclFilter = nullptr;
    void AclFilterExecute();
    FilterClause vFilter;
    // The list's query: the kind's headers of the list's fiscal year, narrowed by the advanced search's
    // condition when it has one.
    void pSetHeadListSql();
    // Carriage rows of stored documents from a workbook, all or nothing.
    QAction *AclImportCarryFromExcel = nullptr;
    // The carriage workbook's help, shown when its import starts and closed by a double click.
    QPlainTextEdit *Memo_CarryHelp = nullptr;
    // The amounts of the shown document's rows, and their columns from confirmation on for a user who may
    // see prices (the server leaves them empty for any other).
    void pSetupPrice(int recNo);
    // The rows' rate and amount in the price view chosen (1 estimated, 2 actual, 3 corrected) and the
    // document's totals in it, shown from confirmation on for a user who may see prices.
    void pSumPrice();
    QWidget *Panel_Price;
    // The lines under the rows (row tools and prices, units and stock, the row's names, the limits), under
    // the rows' splitter.
    QWidget *Panel_Bottom;
    QSplitter *Splitter_Rows;
    QButtonGroup *vPriceViews;
    QLabel *Label_SumFactor;
    QLabel *Label_SumValuta;
    QLabel *Label_SumDiscount;
    QLabel *Label_SumAdd;
    QLabel *Label_SumTotal;
    // The price type of a surplus (1012) or return (1041-1045): by hand, by the pricing method, by the last
    // purchase rate; the button stores the one chosen after asking, while no row is priced.
    QWidget *Panel_PriceHow;
    QButtonGroup *vPriceTypes;
    QToolButton *ToolButtonPriceHow;
    void ToolButtonPriceHowClick();
    void AclImportFromExcelExecute();
    // The prints (right 31): preview and design, each from the print menu of the kind.
    QAction *AclPrintPreview = nullptr;
    QAction *AclPrintSetup = nullptr;
    // The list or the rows to a workbook (right 30); the shown document's attachments.
    QAction *AclExportTo = nullptr;
    QAction *AclAttach = nullptr;
    // The current row takes a weighing ticket's row of its item and counterpart (the weight, in the
    // weighing unit); while a document without base is entered.
    QAction *AclWeight = nullptr;
    void AclWeightExecute();
    // The print menu (mode 1 preview, 2 design); with vPrintChoice set, that item of it (from 1, the
    // merged prints' items counted in their place) runs without the menu.
    void pPrintMenu(int mode);
    int vPrintChoice = 0;
    // One print: 1 quantities, 2 rial amounts, 3 the list, 4 and 5 an inspection's confirmed and not
    // confirmed rows, 6 and 7 quantities and amounts with a document's repeated items merged; mode 1
    // preview, 2 design, 3 print.
    void pConfPrint(int vIndex, int mode);
    // The documents a print covers: those selected in the list when several are, else the current one.
    QList<int> fPrintedDocuments() const;
    // The year-opening update (kind 1001, under the list): the chosen data of the listed opening documents'
    // rows transferred from the previous year or deleted (dbo.SP_Clr_UpdateingStartYearDocument).
    void pBuildStartYearPanel(QWidget *list);
    void BitBtn1Click();

protected:
    QVariantMap fHeaderValues() override;
    void pSave() override;
    bool fErrorInsert() override;
    void AclSearchExecute() override;
    void AclOkExecute() override;
    void AclFetchExecute() override;
    void AclClearExecute() override;
    void AclNewExecute() override;
    void AclEditExecute() override;
    void AclUndoExecute() override;
    void AclDeleteExecute() override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    // Gives the bottom panel the height it needs while the rows keep theirs.
    void pFitBottomPanel();
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool vSplitterSet = false;
    QTimer *vStockTimer = nullptr;
    // The place and company stock of the current row's item; with listOthers under the hourglass, with the
    // other places holding it in an information box.
    void pShowStock(bool listOthers);
    void pSetupDocument();
    // The workbook import and the prints on the tool bar.
    void pAddDocumentTools(QToolBar *toolBar);

    // Enables the actions and controls by the mode, the document's state and the kind.
    void pManageLock();
    bool fEditLocked() const;
    // The shown document's stored state differs from the one it was shown with: refused, told.
    bool fErrorConcurrency();
    // Picks one or more barcodes (of the row's item only when onlyItem is set); their codes.
    QStringList fChooseBarcodes(int onlyItem);
    void pObject(bool byName);
    // Rows taken from the open rows of the active base: warehouse documents, goods requests, purchase
    // requests or orders, or a registered base family's rows.
    void pBaseRows();
    // A base document's number typed into the base column; whether it was taken as one.
    bool pBaseNumberTyped();
    // What an empty list of a warehouse base kind's open rows is limited by (this document's warehouse and
    // date, and its counterpart when formal), for the list to say.
    QString fNoOpenRowsReason(int base, bool formal) const override;
    // The list of base documents: what it shows of this document, and a whole document taken as a base
    // choice takes rows.
    const QButtonGroup *fListBaseButtons() const override { return vBaseButtons; }
    ShownHeader fListHeader() const override;
    bool fListMayTake() const override;
    QString fListOpenRows(int base, bool ofFormal, QVariantList &values) const override;
    void pListTakeRows(int base, const QList<QVariantMap> &rows) override;
    // The chosen base rows as rows of the document: the first in the current row, the others appended;
    // then the header's empty fields from the last one and the serials of rows that need them.
    void pAddBaseRows(int base, const QList<QVariantMap> &given);
    // One base row (its fields in lower case) into the current row: its item, what is left of it and the
    // link to it; false when its item is not found.
    bool pAddAdvertCellar(int base, const QVariantMap &b);
    // The header's empty counterpart, project and cost centre from a base row.
    void pAddParamCellar(int base, const QVariantMap &b);
    void pBarCode();
    void pPhysical();
    void pKindOfService();
    void pDes();
    // The receipt row an issue row draws on: receipts of the item in the document's warehouse, up to the
    // document's date, with a quantity left.
    void pNoReceipt();
    void pMoein();
    // The row's counterpart, cost centre or project (kind: 0 counterpart, 4 cost centre, 5 project) from
    // the detail-account picker.
    void pRowFormal(const QString &field);
    // A row's counterpart, cost centre or project by its typed code.
    void pFillDetailRow(const QString &field);
    bool fFillRowFromBarcode(const QString &code);
    // Appends a row as the new-row defaults make it, leaving the focus where it is.
    void pAppendRow();
    // A new row's values: not stored, of the active base kind, temporary, at the default place.
    void pNewRowDefaults();
    // The default place of new rows from the document's warehouse.
    void pDefaultPlace();
    // Renumbers the rows by their position.
    void pNumberRows();
    // Gives the item's rows without a reference number the numbers after the highest among them, in row
    // order, so that its repeated rows are told apart.
    void pCreateAdvert(int rnObject);
    // Runs a picker; a database error is shown with the standard message and the fields keep their values.
    void pRunPicker(const std::function<void()> &picker);
    void pManageGrid();
    void pRowEdited(const QModelIndex &topLeft);
    // Completes the row by the cell just typed; with jump (the cell ended by Enter) the focus moves on.
    void pManageData(bool jump);
    // Enter's move: the next editable cell of the row, else a new row after the last one or the next row.
    void pJumpNextColumn();
    void pManageBottom();
    void pManageBottomNames();
    void pFindCellar();
    QString fNotOfCellarKinds(const QString &subject) const;
    QString fCellarRefusal(const QString &code) const;
    // The counterpart the typed code names (preferred: the account a base row names, when that code is
    // shared); a code that names several is not taken: the picker offers them.
    void pFindFormal(int preferred = 0);
    void pFindCostCenter();
    void pFindProject();
    void pConvertRow();
    void pInsertRow();
    void pDeleteRow();
    void pReleaseLock();
    int fBaseKind() const;
    // Checks the base kind's button and makes it the active base kind.
    void pSetBase(int kind);
    // A click on a base kind takes it only while a document is edited whose rows hold nothing yet.
    void pBaseClicked(int kind);
    // The rows hold data: more than one row, or one with an item.
    bool fLockBox() const;
    int fNextRow() const;

    int vRNCellar = 0;
    int vRNFormal = 0;
    int vRNCostCenter = 0;
    int vRNProject = 0;
    int vLockedRecNo = 0;
    int vBaseKind = 1000;
    int vRNGroupFormal = 0;
    int vRNGroupCostFormal = 0;
    int vRNGroupProjectFormal = 0;
    // The purchase contract (0: none) and its party's code (empty for a general contract).
    int vRNTreaty = 0;
    QString vTreatySupplier;
    // Receipts and inspections whose counterpart is a detail account name a purchase contract.
    bool fTreatyShown() const;
    // The place new rows take, and the item picker's place.
    int vRNPhysical = 0;
    QString vNamePhysical;
    // The document's long description (saved with it).
    QString vFullDes;
    bool vCompleting = false;
    // 2 while the special values of a stored row of a browsed document are shown.
    int FStateDetailRow = 0;
    // The row column typed into, completed when its editor closes.
    QString vEditedField;
    // A save refused for a repeated item that numbering its references would mend: the row and message.
    int vRepeatedLine = 0;
    // Set by a save that stored the document.
    bool vSavedNow = false;
    QString vRepeatedMessage;
    // A save refused for later confirmed documents of its items: the message and those documents' rows.
    QString vConfirmedMessage, vConfirmedRows;
};

// The codes and rules of the carriage workbook, as the help beside its import shows them.
QString fCarryImportHelp();

// The template of a print of a kind: "Rep_Clr_" + the print (Qty, Price, DuplicateQty, DuplicatePrice) + the
// kind's suffix; empty for a kind without templates.
QString fFileCellar(const QString &vKind, int IndexDocument);
// The kinds that have print templates, in order.
QList<int> fPrintedKinds();
// The later system stock counts a cancellation of document recNo's confirmation deletes, named with their
// dates and numbers in a question; true when there are none or the user agrees (a failure is shown).
bool fCancelCountsAgreed(int recNo);
// Releases warehouse or purchase document recNo, held back from replication, for sending, under the
// kind's edit right editRight and the server check; a refusal or failure is shown. True when it was sent.
bool fReleaseHeldDocument(int recNo, int editRight);

// The barcodes the user chose from the company's barcodes with their item's code and name, limited by a
// condition on the list's columns (BarCode, RNObject, CodeObject, NameObject, Active) with its values.
QStringList fPickItemBarcodes(QWidget *owner, const QString &term, const QVariantList &values);
