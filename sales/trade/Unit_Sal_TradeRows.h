#pragma once

// The rows of a trade document (a sale document, and the shop, purchase invoices and service purchases
// that reuse it): the rows grid over a data set of the document's rows, the scanner box, the two-unit
// panel and the row buttons, with the row events (a new row's defaults, the check of a row before it is
// left, deleting and renumbering rows, a repeated item) and the row editing (which cells are open, where
// Enter goes, a typed code, name or barcode completing the row, amounts and both units' quantities).
//
// A document window embeds one, fills its settings (TradeRowSettings, from its own form settings), its
// header defaults (TradeRowDefaults, whenever the header changes) and its hooks (TradeRowHooks: the price
// of a row, item and warehouse filters, fixed assets), gives its data set a query (fRowsSql over the
// window's own source of saved rows) and binds it as the document's lines:
//     Rows = new TSal_TradeRows(this);
//     Rows->pSetSettings(settings);
//     Rows->ADO_Exportation.setSql(TradeRowsData::fRowsSql(source), values);
//     setDocument(&ADO_HeadDocument, &Rows->ADO_Exportation, Rows->MyDBGrid_Exportation, "RecNo", save);
// The rows are in memory (cached) while the document is edited and go to the window's save function
// whole. The component takes the document to be edited exactly while its grid is writable (the document
// form base makes it so while the form edits).

#include "data/DataSet.h"
#include "trade/Unit_Sal_TradeRowRules.h"

#include <QHash>
#include <QWidget>
#include <functional>
#include <optional>

class QAction;
class QHBoxLayout;
class QLabel;
class QToolButton;
class TClr_BarcodeBox;
class TClr_ScruplePanel;
class TForm_Clr_DefineSerialObject;
class TMyDBGrid;

// The header values rows take: new rows, and rows that pass their check with the field left empty (or its
// column hidden).
struct TradeRowDefaults
{
    int rnCellar = 0;
    QString codeCellar;
    QString nameCellar;
    int refProject = 0;
    QString codeProject;
    int groupProjectFormal = 0;
    int refSaleCenter = 0;
    QString codeSaleCenter;
    int groupCostFormal = 0;
    int refSaleMethod = 0;
    QString saleMethodName;
    int refDeliverySite = 0;
    QString deliverySiteName;
    int rcptMethod = 0; // 1 "نقدي", 2 "موقت", 3 "دائمي"; 0 none
    QString rcptMethodName;
};

// What the price of a row is asked with.
struct TradePriceRequest
{
    int row = 0; // the row's Row
    int kind = tkGoods;
    int item = 0;
    int unit = 0;
    int cellar = 0;
    Decimal qty;
    Decimal priQty;
    Decimal forQty;
    int valuta = 0;
    int saleMethod = 0;
    int deliverySite = 0;
    int saleCenter = 0;
    // The row's prices now and the declaration row they came from (0 none).
    Money rate;
    Money curRate;
    int refSalePrice = 0;
};

// A row's price as the document's price choice gives it (the row keeps the declaration row it came from).
struct TradePrice
{
    Money rate;
    Money curRate;
    int refSalePrice = 0;
    bool editRate = true;
    bool editCurRate = true;
};

// A row's own discount and addition as the document's factor evaluation gives them.
struct TradeRowFactors
{
    Money discount;
    Money addition;
};

// A product chosen in a document's own product picker: its kind and code, completed as if typed.
struct TradeProduct
{
    int kind = tkGoods;
    QString code;
    // The making method chosen with it (its product tree), 0 for none.
    int method = 0;
};

// A fixed asset sold on a row.
struct TradeAsset
{
    int key = 0;
    QString plaque;
    QString name;
};

// What the document window supplies; each may be left empty.
struct TradeRowHooks
{
    // The price of a row (the sale window asks the price choice of its declarations); nullopt leaves the
    // row's price as it is. Asked after the row's product, unit, quantity, warehouse, currency or sale
    // centre was typed, while the document prices its own rows (no earlier form priced them).
    std::function<std::optional<TradePrice>(const TradePriceRequest &)> price;
    // The row's discount and addition from the document's factors (the factor evaluation), asked with the
    // row and its amount whenever its amount changed; nullopt leaves them as they are. Documents that keep
    // factors on the document alone leave it empty.
    std::function<std::optional<TradeRowFactors>(const TradePriceRequest &, Money amount)> rowFactors;
    // A further condition on the items offered and taken by code or barcode: SQL over the item key column
    // named, written by the program, with "?" for the values it appends.
    std::function<QString(const QString &keyColumn, QVariantList &values)> itemFilter;
    // The same for the services offered and taken (a contract's services on a service purchase).
    std::function<QString(const QString &keyColumn, QVariantList &values)> serviceFilter;
    // The same for the warehouses a row may name (beyond the user's warehouses that take documents).
    std::function<QString(const QString &keyColumn, QVariantList &values)> cellarFilter;
    // Fixed assets sold: one by its plaque (or name), and the picker.
    std::function<std::optional<TradeAsset>(const QString &plaque, const QString &name)> findAsset;
    std::function<std::optional<TradeAsset>(QWidget *owner)> pickAsset;
    // The document's own picker of goods and services (the product columns' button), asked with the
    // current row's kind; each product chosen becomes a row of its own kind. Empty: the goods or services
    // list of the row's kind.
    std::function<QList<TradeProduct>(QWidget *owner, int kind)> pickProducts;
    // Asked when the rows grid takes the focus while the document is entered: whether the header is
    // complete enough for rows (a sale needs its party first). On false the hook has told the user and
    // put the focus where the header wants it.
    std::function<bool()> headerComplete;
    // The goods list's price column «قیمت»: an SQL expression over the goods row o with its bound values;
    // empty, or no hook: no such column.
    std::function<QString(QVariantList &values)> listPrice;
    // The document's own check of the current row on the server (the checks its save runs on every row),
    // asked after the row's own check passed when the row is left: the message, empty when it passes; a
    // failing check throws SqlError. The row then stays current.
    std::function<QString()> rowCheck;
    // The basis-document rows picker of the basis number column (the document's rows from basis documents).
    std::function<void()> basisRows;
    // The key under which a row's scratch serials and attributes are kept (AutoNumber); by default the
    // next after the largest of the rows.
    std::function<int()> rowKey;
};

class TSal_TradeRows : public QWidget
{
    Q_OBJECT

public:
    explicit TSal_TradeRows(QWidget *parent = nullptr);
    ~TSal_TradeRows() override;

    // Where the description list of a row of this item reads (Tbl_Main_StandardDes, or the item's attribute
    // values under the company's ClrObjectSpecial): a table or derived table with its key column, the
    // condition after the company's and the values bound in it.
    struct DesSource
    {
        QString table;
        QString keyField;
        QString keyCaption;
        QString condition;
        QVariantList values;
    };
    static DesSource fDesSource(int item, int system = 6);

    // Lays the grid out for the settings (columns, titles, the first column).
    void pSetSettings(const TradeRowSettings &settings);
    const TradeRowSettings &fSettings() const { return vSettings; }
    // The goods list's stock column on or off (the grid stays as it is).
    void pSetListStock(bool on) { vSettings.listStock = on; }
    TradeRowDefaults vDefaults;
    TradeRowHooks vHooks;

    DataSet ADO_Exportation;
    TMyDBGrid *MyDBGrid_Exportation;
    TClr_BarcodeBox *Edit_Barcode;
    TClr_ScruplePanel *Panel_SelectScruple;
    QToolButton *ToolButton_Specials;
    QToolButton *AdvGlowButton_SerialObject;
    // Under the rows: the current row's quantity in its item's other unit.
    QLabel *Label_OtherScruple;
    QLabel *Label_OtherValue;
    // A window's own panel on the line of the buttons under the rows, at its far end: the rows keep the
    // height a line of its own would take.
    void pPutUnderRows(QWidget *panel);

    // Row actions ("درج در سطر آخر" Alt+Insert, "درج در سطر جاري", "حذف سطر جاري" Alt+Delete, copy
    // F5, the current cell's picker F7, moves in the rows) and the unit panel's (Alt+. main unit, Alt+,
    // second unit); the window puts them on its bars.
    QAction *AclInsert;
    QAction *AclRelocation;
    QAction *AclDel;
    QAction *AclDCopyRow;
    QAction *AclShowList;
    QAction *AclDFirst;
    QAction *AclDBack;
    QAction *AclDNext;
    QAction *AclDLast;
    // The current row changes place with the row below ("جابجایی با سطر پایین") or above ("جابجایی با سطر
    // بالا"); the cursor stays on the moved row.
    QAction *AclShiftDown;
    QAction *AclShiftUp;
    QAction *Panel_ScrupleAclOne;
    QAction *Panel_ScrupleAclTwo;

    // The document is being entered: the grid is writable.
    bool fEditing() const;

    void AclInsertExecute();
    void AclRelocationExecute();
    void AclShiftDownExecute();
    void AclShiftUpExecute();
    // Deletes the current row (not one a later document was built on) and renumbers the rows after it.
    void AclDelExecute();
    // Appends a copy of the current row (its saved key and basis link left behind).
    void AclDCopyRowExecute();
    // The picker of the grid's current cell (its button; F7 for the columns it serves).
    void AclShowListExecute();
    // The current row's product kind: goods take the header's warehouse, services none, an asset keeps
    // the row's.
    void pSetKind(int kind);
    // Rows taken from basis documents: each map holds row fields by name (any letter case; the basis link
    // RecNoAdvert, IndexAdvert, AdvertNo, the product, unit, both units' figures, the quantity open...).
    // The first goes into the current row unless a later document was built on it, each further one into a
    // new row; the rows keep the figures given (the basis counts what is open in both units) and work their
    // amounts out from a price given. The cursor returns to the first.
    void pTakeBasisRows(const QList<QVariantMap> &rows);

    // The current row's check (its message shown, the grid on the column at fault): true when it fails.
    // A row that passes takes the header defaults it lacks.
    bool fErrorRow();
    // Before a save: the rows that hold nothing (the empty row Enter leaves at the end) go and the rest
    // close up; then every row in turn, stopping at the first that fails (the grid then on it).
    bool fErrorAllRow();
    void pDropBlankRows();
    // Before a save: the rows of an item whose attributes carry its barcode (one unit a row) with a
    // quantity above 1, each as a message line; empty when none.
    QStringList fSerialFaults() const;

    // A scanned or typed barcode: the current row when it names nothing yet, else a new row, completed
    // from the barcode; a second scan of a barcode adds its quantity to its row. False (the user told)
    // when it cannot be taken. A quantity given (a weighed-goods label's weight) is the scan's quantity in
    // place of the barcode's own.
    bool pBarcodeManage(const QString &code, const std::optional<Decimal> &quantity = std::nullopt);
    // Completes the current row after its column was typed (the sale routines' column words: "BarCode",
    // "Cellar", "NameCellar", "Object", "NameObject", "Scruple", "Project", "SaleCenter", "Rate",
    // "Amount", "CurRate", "CurAmount", "CurEqualRate"); false when a lookup found nothing.
    bool fFillRow(const QString &word);
    // What the grid does after a cell of the current row was typed (by its column), and on Enter.
    void pManageData(int column);
    void pManageJump();
    // Which cells of the current row are open; the grid follows.
    void pManageGrid();
    TradeRowState fRowState() const;
    // The current row's quantities in both units from its typed quantity and tolerance.
    void pConfValue();
    // The current row's price through the price hook, and every row's (the header changed).
    void pSalePrice();
    void pRefreshPrices();

    // Totals of the rows.
    Money fSumAmount() const;
    Money fSumCurAmount() const;
    Money fSumDiscount() const;
    Money fSumAddition() const;

    // The current row's attributes and serials in the warehouse's windows (its buttons; also after an
    // item whose group keeps them was entered).
    void pGetSpecialObject();
    void pGetSerialObject();

Q_SIGNALS:
    // Amounts of the rows changed (the window's totals).
    void totalsChanged();
    // Another row became current (the window's stock figures of the row).
    void rowChanged();
    // An item, service or asset was entered on the current row.
    void itemEntered();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QHBoxLayout *vBottom = nullptr;
    void pNewRecord();
    int fNextRowNo() const;
    void pAppendRow();
    void pRowEdited(const QModelIndex &topLeft);
    void pEditorClosed(bool enter);
    void pCurrentChanged();
    // The rows' own steps moved to another row: it is the row left next, and the window hears of it.
    void pMovedTo();
    bool fRepeatedItem();
    void pScruple();
    void pScrupleDone();
    void pSetValue(const QString &field, const QVariant &value);
    void pSetValues(const QList<std::pair<QString, QVariant>> &values);
    Decimal fDecimal(const QString &field) const;
    Money fMoney(const QString &field) const;
    void pAmounts(const QString &word);
    void pUnitFields(int unit, const QString &unitName, int mainUnit, int secondUnit, const QVariant &each,
                     const QVariant &equal);
    bool fFillBarcode();
    bool fFillObject(bool byName);
    bool fFillCellar(bool byName);
    void pRowBarcode();
    void pAfterItem();
    void pGoTo(int column);
    void pRunPicker(const std::function<void()> &picker);
    // Swaps the current row's Row with the next row's (step 1) or the previous one's (-1).
    void pShiftRow(int step);
    void pCompleteRow(int column);
    // The current row priced through the hook; a failing price choice throws SqlError.
    void pPriceRow();
    TradePriceRequest fPriceRequest() const;
    // The current row's discount and addition through the factors hook.
    void pRowFactors();
    void pShowList();
    void pKindOfService();
    void pCellar();
    void pBarCode();
    void pObject(bool byName);
    void pSaleCenter();
    void pProject();
    void pFormal();
    void pCostCenter();
    void pSaleMethod();
    void pDeliverySite();
    void pRcptMethod();
    void pDes();
    void pValuta();
    bool fBlankRow() const;
    QString fItemTerm(const QString &keyColumn, QVariantList &values) const;
    QString fServiceTerm(const QString &keyColumn, QVariantList &values) const;
    QString fCellarTerm(const QString &keyColumn, QVariantList &values) const;
    int fRowKey();

    TradeRowSettings vSettings;
    TForm_Clr_DefineSerialObject *Form_DefineSerialObject = nullptr;
    // The column typed into, completed when its editor closes.
    int vEditedColumn = -1;
    // Completing a row or moving by program: the row events stand aside.
    bool vCompleting = false;
    // The row last current, checked when it is left.
    int vLastKey = 0;
    // After a product was found the cursor goes to the quantity.
    bool vJumpQty = false;
    // The row editing moved the cursor itself: Enter does not move it on.
    bool vStayPut = false;
    // The header's check runs (its message takes the focus away and back).
    bool vInHeaderCheck = false;
    // Whether an item takes its quantity from an attribute of kind 7, by item.
    mutable QHash<int, bool> vSpecialKind7;
};
