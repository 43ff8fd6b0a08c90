#include "invoices/Unit_Buy_BuyDailyDocuments.h"

#include "Unit_Buy_HeaderAccounts.h"
#include "Unit_Clr_Functions.h"
#include "chart/Unit_Acc_SelectFormal.h"
#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_DataSetHelpers.h"
#include "data/Unit_Sql.h"
#include "documents/Unit_Clr_DocumentBases.h"
#include "documents/Unit_Clr_DocumentLayout.h"
#include "documents/Unit_Clr_TableDocuments.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "invoices/Unit_Buy_BuyDailyDocumentsData.h"
#include "invoices/Unit_Buy_SelectObjectService.h"
#include "requests/Unit_Clr_RqstPickers.h"
#include "text/Money.h"
#include "text/Unit_Numbers.h"
#include "trade/Unit_Sal_TradeFigures.h"
#include "trade/Unit_Sal_TradeRows.h"
#include "trade/Unit_Sal_TradeWidgets.h"

#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
constexpr int Kind = BuyDailyDocumentsData::Kind;
// The warehouse system's number in the group rights of users (whose documents a user may change).
constexpr int WarehouseSystem = 2500;

// The invoices of a fiscal year the user may read, of the issuers whose documents the user may see, that
// meet the advanced search (dbo.Fun_Buy_InvoiceSearch: its items as typed values, never SQL).
const QString HeadListSql = QStringLiteral(
    "SELECT h.* FROM Clr.SP_SQLHeadDocument(?, ?, string_to_array(?, ',')::integer[], ?) h"
    " WHERE ?::jsonb = '[]'::jsonb OR h.RecNo IN (SELECT dbo.Fun_Buy_InvoiceSearch(?::jsonb))");

// The user's buffer rows (the invoice shown, loaded when it is shown) under the names of the trade rows:
// the quantity typed without its separators, the invoice rate and amount as the row's price and amount,
// the row state as its status; the header's key only tells whether an invoice is shown.
const QString BufferSql = QStringLiteral(
    "SELECT t.*, t.KindOfService AS DRefServiceName, t.NameKindOf AS ServiceName,"
    " nullif(replace(t.Value, ',', ''), '') AS Qty, t.PriValue AS PriQty, t.ForValue AS ForQty,"
    " t.RateActual AS Rate, t.TotRepair AS Amount, t.DIndexState AS DIndexStatus,"
    " CASE t.DIndexState WHEN 2 THEN 'تایید' WHEN 3 THEN 'قیمت گذاری' ELSE 'موقت' END AS Status,"
    " t.RNProject AS DRefProject, t.CodeProject AS DCodeProject, t.DRNCellar AS RNCellar"
    " FROM Tbl_Clr_TempExportation t WHERE t.Company = ? AND t.UserID = ? AND ?::integer IS NOT NULL");

// What an invoice row keeps beyond a trade row's fields, carried as loaded.
const QStringList ExtraFields{
    "NameProject varchar(200)",  "CodeMoein varchar(30)",    "RNPhysical integer",
    "NamePhysical varchar(100)", "StylePrice integer",       "ActiveTolerance integer",
    "Tolerance integer",         "MethodsCode integer",      "RefWeight integer",
    "WeightNo integer",          "PrDate varchar(10)",       "ExDate varchar(10)",
    "ActivePrDate integer",      "ActiveExDate integer",     "TotActual numeric(19,4)",
    "RateRepair numeric(19,4)",  "RateSurvey numeric(19,4)", "TotSurvey numeric(19,4)",
    "DetectNumber integer",      "NameAdvert varchar(50)"};

// The trade rows' names of the buffer's columns, as the save takes them back.
const QList<std::pair<const char *, const char *>> BufferNames{{"KindOfService", "DRefServiceName"},
                                                               {"NameKindOf", "ServiceName"},
                                                               {"Value", "Qty"},
                                                               {"PriValue", "PriQty"},
                                                               {"ForValue", "ForQty"},
                                                               {"RateActual", "Rate"},
                                                               {"TotRepair", "Amount"},
                                                               {"DIndexState", "DIndexStatus"},
                                                               {"RNProject", "DRefProject"},
                                                               {"CodeProject", "DCodeProject"},
                                                               {"DRNCellar", "RNCellar"}};

struct ListColumn
{
    const char *field;
    const char *title;
};
const ListColumn ListColumns[] = {{"DocumentNo", "شماره"},
                                  {"DocumentDate", "تاريخ"},
                                  {"Base", "نوع سند مبنا"},
                                  {"State", "وضعيت"},
                                  {"CodeCellar", "کد انبار"},
                                  {"NameCellar", "انبار"},
                                  {"NameFormal", "درخواست کننده"},
                                  {"Issuant", "صادر کننده"},
                                  {"Seconder", "تاييد کننده"},
                                  {"Pricer", "قيمت گذار"},
                                  {"NameCostCenter", "مرکز مسئوليت"},
                                  {"NameProject", "فعالیت"},
                                  {"Tot", "جمع ريالي سند"},
                                  {"StatusSend", "وضعيت ارسال"},
                                  {"Modifier", "ویرایش کننده"},
                                  {"ModifyTime", "تاریخ ایجاد/ویرایش"}};

using TradeWidgets::fEdit;
using TradeWidgets::fLabel;
using TradeWidgets::fNameBox;

QVariant fKey(int key)
{
    return key == 0 ? QVariant() : QVariant(key);
}

TColumn *fListColumn(TMyDBGrid *grid, const char *field)
{
    TDBGridColumns &list = grid->Columns();
    for (int c = 0; c < list.Count(); ++c)
        if (list[c]->FieldName() == QLatin1String(field)) return list[c];
    return nullptr;
}

// A warehouse kind whose rows a purchase invoice may take (receipts and the other warehouse documents),
// or purchase requests and orders.
bool fInvoiceBase(int base)
{
    return base == 1000 || fWarehouseBase(base) || base == 1165 || base == 1166;
}
} // namespace

TForm_Buy_BuyDailyDocuments::TForm_Buy_BuyDailyDocuments(QWidget *parent) : TDocumentFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Buy_BuyDailyDocuments"));
    setLayoutDirection(Qt::RightToLeft);
    setWindowTitle(QStringLiteral("فاکتور خرید"));

    PageControl_Main = new QTabWidget(this);
    PageControl_Main->setObjectName(QStringLiteral("PageControl_Main"));
    TabSheet_Detail = new QWidget(PageControl_Main);
    TabSheet_Detail->setObjectName(QStringLiteral("TabSheet_Detail"));
    TabSheet_Head = new QWidget(PageControl_Main);
    TabSheet_Head->setObjectName(QStringLiteral("TabSheet_Head"));
    PageControl_Main->addTab(TabSheet_Detail, QStringLiteral("صدور سند"));
    PageControl_Main->addTab(TabSheet_Head, QStringLiteral("ليست اسناد"));
    QWidget *entry = TabSheet_Detail;

    MyEdit_DocumentNo = fEdit("MyEdit_DocumentNo", entry, edDigit);
    MyEdit_DocumentDate = fEdit("MyEdit_DocumentDate", entry, edShamsiDate);
    StaticText_DocumentState = fLabel(QString(), entry);
    StaticText_DocumentState->setObjectName(QStringLiteral("StaticText_DocumentState"));
    StaticText_DocumentState->setStyleSheet(QStringLiteral("color: blue"));
    Label_Cellar = fLabel(QStringLiteral("انبار :"), entry);
    MyEdit_CodeCellar = fEdit("MyEdit_CodeCellar", entry);
    MyEdit_NameCellar = fNameBox("MyEdit_NameCellar", entry);
    Label_NameFormal = fLabel(QStringLiteral("درخواست کننده:"), entry);
    MyEdit_CodeFormal = fEdit("MyEdit_CodeFormal", entry);
    MyEdit_NameFormal = fNameBox("MyEdit_NameFormal", entry);
    MyEdit_NoDetection = fEdit("MyEdit_NoDetection", entry);
    MyEdit_DateDetection = fEdit("MyEdit_DateDetection", entry, edShamsiDate);
    CheckBox_Selected = new QCheckBox(QStringLiteral("انتخابی"), entry);
    CheckBox_Selected->setObjectName(QStringLiteral("CheckBox_Selected"));
    connect(MyEdit_CodeCellar, &QLineEdit::textEdited, this, [this] { pFindCellar(); });
    connect(MyEdit_CodeFormal, &QLineEdit::textEdited, this, [this] { pFindFormal(); });
    connect(MyEdit_CodeFormal, &QLineEdit::returnPressed, this, [this] { pPickFormal(); });
    Label_CostCenter = fLabel(QStringLiteral("مرکز مسئولیت :"), entry);
    MyEdit_CodeCostCenter = fEdit("MyEdit_CodeCostCenter", entry);
    MyEdit_NameCostCenter = fNameBox("MyEdit_NameCostCenter", entry);
    Label_Project = fLabel(QStringLiteral("فعالیت :"), entry);
    MyEdit_CodeProject = fEdit("MyEdit_CodeProject", entry);
    MyEdit_NameProject = fNameBox("MyEdit_NameProject", entry);
    connect(MyEdit_CodeCostCenter, &QLineEdit::textEdited, this, [this] { pFindAccount(4); });
    connect(MyEdit_CodeCostCenter, &QLineEdit::returnPressed, this, [this] { pPickAccount(4); });
    connect(MyEdit_CodeProject, &QLineEdit::textEdited, this, [this] { pFindAccount(5); });
    connect(MyEdit_CodeProject, &QLineEdit::returnPressed, this, [this] { pPickAccount(5); });

    // The base kinds, a cell of the header: the rows under it keep the room.
    RadioGroup_Base = new QGroupBox(entry);
    RadioGroup_Base->setObjectName(QStringLiteral("RadioGroup_Base"));
    RadioGroup_Base->setFlat(true);
    auto *baseButtons = new QHBoxLayout(RadioGroup_Base);
    baseButtons->setContentsMargins(0, 0, 0, 0);
    baseButtons->addStretch();
    RadioGroup_Base->hide();
    vBaseButtons = new QButtonGroup(this);
    connect(vBaseButtons, &QButtonGroup::idClicked, this, [this](int kind) {
        // The base kind changes only while an invoice is entered and none of its rows names an item.
        pSetBase(fEditing() && !fLockBox() ? kind : vBaseKind);
    });

    const auto add = [this](QWidget *label, const QList<QWidget *> &editors) { vHeader.add(label, editors); };
    add(fLabel(QStringLiteral("شـمـاره :"), entry), {MyEdit_DocumentNo});
    add(fLabel(QStringLiteral("تـاريـــخ :"), entry), {MyEdit_DocumentDate});
    add(fLabel(QStringLiteral("وضــعـيـت :"), entry), {StaticText_DocumentState});
    add(Label_Cellar, {MyEdit_CodeCellar, MyEdit_NameCellar});
    add(Label_NameFormal, {MyEdit_CodeFormal, MyEdit_NameFormal});
    add(fLabel(QString(), entry), {CheckBox_Selected});
    add(Label_CostCenter, {MyEdit_CodeCostCenter, MyEdit_NameCostCenter});
    add(Label_Project, {MyEdit_CodeProject, MyEdit_NameProject});
    add(fLabel(QStringLiteral("شماره پيگيري :"), entry), {MyEdit_NoDetection});
    add(fLabel(QStringLiteral("تاريخ پيگيري :"), entry), {MyEdit_DateDetection});
    add(fLabel(QStringLiteral("نوع سند مبنا :"), entry), {RadioGroup_Base});
    vHeader.pFlow();
    for (TMyEdit *code : {MyEdit_CodeCellar, MyEdit_CodeFormal, MyEdit_CodeCostCenter, MyEdit_CodeProject})
        code->setMaximumWidth(110);

    // The rows, then the totals under them.
    Rows = new TSal_TradeRows(entry);
    MyDBGrid_Exportation = Rows->MyDBGrid_Exportation;
    connect(Rows, &TSal_TradeRows::totalsChanged, this, [this] { pSumPrice(); });
    Rows->vHooks.pickProducts = [this](QWidget *, int) { return fPickProducts(); };
    Rows->vHooks.basisRows = [this] { pBaseRows(); };

    Panel_Price = TradeWidgets::fTotalsPanel(entry, "Panel_Price",
                                             {{"جمع مبلغ فاکتور:", "MyEdit_SumPrice", &MyEdit_SumPrice},
                                              {"جمع کسورات:", "MyEdit_SumDud", &MyEdit_SumDud},
                                              {"جمع مبلغ ارزش افزوده:", "MyEdit_SumAdd", &MyEdit_SumAdd},
                                              {"جمع مبلغ کل :", "MyEdit_SumTot", &MyEdit_SumTot}});
    static_cast<QHBoxLayout *>(Panel_Price->layout())->addStretch();
    CheckBox_AutomaticPriceBuy = new QCheckBox(QStringLiteral("قیمت گذاری رسید خرید"), entry);
    CheckBox_AutomaticPriceBuy->setObjectName(QStringLiteral("CheckBox_AutomaticPriceBuy"));
    connect(CheckBox_AutomaticPriceBuy, &QCheckBox::clicked, this, [this] {
        CheckBox_AutomaticPriceBuy->setChecked(false);
        CheckBox_AutomaticPriceBuyClick();
    });
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(Panel_Price, 1);
    bottom->addWidget(CheckBox_AutomaticPriceBuy);

    // The current row's stock, read when a stock label is clicked (a purchase reserves nothing); the
    // other warehouses holding it in a message.
    Panel_Stock = new TSal_TradeFigures(entry);
    Panel_Stock->pShowReservations(false);
    connect(Panel_Stock, &TSal_TradeFigures::refreshAsked, this, [this] {
        try {
            Panel_Stock->pShowRow(Rows->ADO_Exportation, vRNCellar, true);
        } catch (const SqlError &error) {
            pMsgSqlError(error);
        }
    });
    connect(Panel_Stock, &TSal_TradeFigures::otherStock, this,
            [](const QString &title, const QString &lines) { pMsgInfo(title + u'\n' + lines); });
    connect(Rows, &TSal_TradeRows::rowChanged, Panel_Stock, &TSal_TradeFigures::pClear);
    connect(Rows, &TSal_TradeRows::rowChanged, this, [this] { pManageLockState(); });

    auto *detail = new QVBoxLayout(entry);
    detail->addLayout(vHeader.layout());
    detail->addWidget(Rows, 1);
    detail->addWidget(Panel_Stock);
    detail->addLayout(bottom);

    MyDBGrid_ListDocument = new TMyDBGrid(TabSheet_Head);
    MyDBGrid_ListDocument->setObjectName(QStringLiteral("MyDBGrid_ListDocument"));
    MyDBGrid_ListDocument->SetReadOnly(true);
    for (const ListColumn &c : ListColumns) {
        TColumn *column = MyDBGrid_ListDocument->Columns().Add();
        column->SetFieldName(QLatin1String(c.field));
        column->Title().SetCaption(QString::fromUtf8(c.title));
    }
    (new QVBoxLayout(TabSheet_Head))->addWidget(MyDBGrid_ListDocument);

    Acl_Ok_value =
        fAddAction("Acl_Ok_value", QStringLiteral("تاييد تعدادي"), [this] { Acl_Ok_valueExecute(); });
    // The barcodes' list: each barcode chosen a row, as if scanned into the barcode column.
    toolButton_Barcode = fAddAction("toolButton_Barcode", QStringLiteral("لیست بارکد کالا"), [this] {
        if (!fEditing()) return;
        MyDBGrid_Exportation->SetSelectedIndex(tcBarCode);
        Rows->AclShowListExecute();
    });

    auto *toolBar = new QToolBar(this);
    toolBar->addActions(
        {AclNew, AclEdit, AclOk, AclUndo, AclFirst, AclBack, AclNext, AclLast, Acl_Ok_value, AclExit});
    auto *rowsBar = new QToolBar(this);
    rowsBar->addActions({toolButton_Barcode, Rows->AclInsert, Rows->AclRelocation, Rows->AclDel,
                         Rows->AclDCopyRow, Rows->AclShiftDown, Rows->AclShiftUp});
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addWidget(rowsBar);
    layout->addWidget(PageControl_Main);
    // The invoice's deletion comes with its cancelling and posting.
    AclDelete->setVisible(false);

    Rows->ADO_Exportation.setSql(TSal_TradeRows::fRowsSql(BufferSql, ExtraFields),
                                 {Session.CompanyCode, Session.UserCode});
    addEditControls({MyEdit_DocumentNo, MyEdit_DocumentDate, MyEdit_CodeCellar, MyEdit_CodeFormal,
                     MyEdit_CodeCostCenter, MyEdit_CodeProject, MyEdit_NoDetection, MyEdit_DateDetection,
                     CheckBox_Selected});
    addBrowseControls({MyDBGrid_ListDocument});
    vKeyFields = QStringList{QStringLiteral("RecNo")};
    setDocument(&ADO_HeadDocument, &Rows->ADO_Exportation, MyDBGrid_Exportation, QStringLiteral("RecNo"),
                QString());
    MyDBGrid_ListDocument->SetDataSource(&ADO_HeadDocument);
    connect(MyDBGrid_ListDocument, &QAbstractItemView::doubleClicked, this, [this] {
        vTag = 1;
        AclSearchExecute();
        PageControl_Main->setCurrentWidget(TabSheet_Detail);
    });
    // Leaving the invoice page is refused while an invoice is entered.
    connect(PageControl_Main, &QTabWidget::currentChanged, this, [this] {
        if (fEditing() && PageControl_Main->currentWidget() != TabSheet_Detail)
            PageControl_Main->setCurrentWidget(TabSheet_Detail);
    });
    connect(AclOk, &QAction::enabledChanged, this, [this](bool) { pManageLockState(); });
    connect(&ADO_HeadDocument, &DataSet::currentChanged, this, [this] { pManageLockState(); });
    // The companion windows' units offer their actions.
    Registry::fCallHook(QStringLiteral("TForm_Buy_BuyDailyDocuments.pAttachCompanions"),
                        {QVariant::fromValue<QObject *>(this)});
    // Within a 1366x768 screen with the task bar.
    resize(1300, 680);
}

TForm_Buy_BuyDailyDocuments::~TForm_Buy_BuyDailyDocuments()
{
    // A window never prepared never held the buffer.
    if (!vManaged) return;
    try {
        CellarDocumentsData::pClearStaging();
    } catch (const SqlError &) {
        // The buffer is the user's own and emptied by the next window.
    }
}

bool TForm_Buy_BuyDailyDocuments::pManageForm(int)
{
    // Whatever kind the opener names, this window enters purchase invoices.
    vIndexDocument = QString::number(Kind);
    vIndexInsert = BuyDailyDocumentsData::RightInsert;
    vIndexEdit = BuyDailyDocumentsData::RightEdit;
    vIndexDelete = BuyDailyDocumentsData::RightDelete;
    vIndexPricer = BuyDailyDocumentsData::RightPricer;
    vIndexMoein = BuyDailyDocumentsData::RightMoein;
    pSetRight(Verb::New, vIndexInsert);
    pSetRight(Verb::Edit, vIndexEdit);
    pScreenCursor(Qt::WaitCursor);
    try {
        // The user's buffer holds the rows of a warehouse document open in another window: they stay.
        if (CellarDocumentsData::fStagingInUse()) {
            pScreenCursor(Qt::ArrowCursor);
            pMsgError(QStringLiteral(
                " یکی از فرمهای اسناد انبار باز است، لطفاً از آن خارج شده و مجدداً تلاش فرمایید"));
            return false;
        }
        vShowPrice = BuyDailyDocumentsData::fShowsPrices();
        // The number is the save's, last, under its series' lock, as for every warehouse document.
        vAutoNumber = true;
        vSettings = CellarDocumentsData::fKindSettings(Kind).value_or(ClrKindSettings());
        pSetupDocument();
        CellarDocumentsData::pClearStaging();
        CADO_HeadDocument();
        ADO_HeadDocument.last();
    } catch (const SqlError &error) {
        pScreenCursor(Qt::ArrowCursor);
        pMsgSqlError(error);
        return false;
    }
    pScreenCursor(Qt::ArrowCursor);
    vManaged = true;
    vTag = ADO_HeadDocument.isEmpty() ? 0 : 1;
    AclSearchExecute();
    return true;
}

void TForm_Buy_BuyDailyDocuments::pSetupDocument()
{
    setWindowTitle(vSettings.NameKind.isEmpty() ? QStringLiteral("فاکتور خرید") : vSettings.NameKind);
    const bool hasFormal = fHasFormal(vSettings);
    for (QWidget *w :
         std::initializer_list<QWidget *>{Label_NameFormal, MyEdit_CodeFormal, MyEdit_NameFormal})
        w->setVisible(hasFormal);
    fListColumn(MyDBGrid_ListDocument, "State")->SetVisible(false);
    fListColumn(MyDBGrid_ListDocument, "CodeCellar")->SetVisible(false);
    fListColumn(MyDBGrid_ListDocument, "NameCellar")->SetVisible(false);
    fListColumn(MyDBGrid_ListDocument, "NameFormal")->SetVisible(hasFormal);
    for (QWidget *w :
         std::initializer_list<QWidget *>{Label_CostCenter, MyEdit_CodeCostCenter, MyEdit_NameCostCenter})
        w->setVisible(vSettings.CostCenter);
    for (QWidget *w : std::initializer_list<QWidget *>{Label_Project, MyEdit_CodeProject, MyEdit_NameProject})
        w->setVisible(vSettings.Project);
    fListColumn(MyDBGrid_ListDocument, "NameCostCenter")->SetVisible(vSettings.CostCenter);
    fListColumn(MyDBGrid_ListDocument, "NameProject")->SetVisible(vSettings.Project);
    // The invoice's total only for a user who may see its prices (the list gives none to another).
    fListColumn(MyDBGrid_ListDocument, "Tot")->SetVisible(vShowPrice);
    Panel_Price->setVisible(vShowPrice);

    // One button per base kind this window serves, captioned with the kind's name.
    for (QAbstractButton *button : vBaseButtons->buttons()) {
        vBaseButtons->removeButton(button);
        delete button;
    }
    int shown = 0;
    for (const QString &code : fCodeList(vSettings.IndexBase)) {
        const int base = code.toInt();
        if (!fInvoiceBase(base) || vBaseButtons->button(base)) continue;
        auto *button = new QRadioButton(base == 1000 ? QStringLiteral("بدون مبنا") : fDocumentKindName(base),
                                        RadioGroup_Base);
        vBaseButtons->addButton(button, base);
        auto *buttons = static_cast<QHBoxLayout *>(RadioGroup_Base->layout());
        buttons->insertWidget(buttons->count() - 1, button);
        ++shown;
    }
    RadioGroup_Base->setVisible(shown > 0);
    vHeader.pFlow();
    pSetBase(vSettings.DefaultBase.trimmed().toInt());
}

void TForm_Buy_BuyDailyDocuments::pRowSettings()
{
    TradeRowSettings s;
    s.shown = {};
    for (int c : {tcRow, tcServiceName, tcBarCode, tcCodeObject, tcNameObject, tcNameScruple, tcQty, tcRate,
                  tcAmount, tcDes})
        s.shown[c] = true;
    // The basis number (its picker) while the chosen base gives rows, or the rows keep one.
    s.shown[tcAdvertNo] = vBaseKind != 1000 || RadioGroup_Base->isVisible();
    // The rows' own accounts where the kind keeps them per row and their header item is shown.
    s.shown[tcCodeFormal] = vSettings.RowFormal && fHasFormal(vSettings);
    s.shown[tcCodeCostCenter] = vSettings.RowCostCenter && vSettings.CostCenter;
    s.shown[tcDCodeProject] = vSettings.RowProject && vSettings.Project;
    for (const QString &kind : fCodeList(vSettings.StateFormal))
        if (kind.toInt() > 0) s.formalKinds << kind.toInt();
    s.shown[tcSerialObject] = vSettings.RowSerial;
    const QAbstractButton *button = vBaseButtons->button(vBaseKind);
    s.titles[tcServiceName] = QStringLiteral("نوع خرید");
    s.titles[tcAdvertNo] = vBaseKind != 1000 && button ? button->text() : QStringLiteral("شماره عطف");
    s.titles[tcBarCode] = QStringLiteral("بارکد");
    s.titles[tcCodeObject] = QStringLiteral("کد");
    s.titles[tcNameObject] = QStringLiteral("عنوان");
    s.titles[tcRate] = QStringLiteral("نرخ فاکتور");
    s.titles[tcAmount] = QStringLiteral("مبلغ فاکتور");
    s.titles[tcDCodeProject] = QStringLiteral("کد فعالیت");
    s.titles[tcCodeFormal] = vSettings.NameFormal;
    s.titles[tcCodeCostCenter] = QStringLiteral("کد مرکز هزينه");
    s.titles[tcSerialObject] = QStringLiteral("کد ویژگی");
    s.startColumn = tcCodeObject;
    s.basisColumn = vBaseKind != 1000;
    s.assets = false;
    // Prices are kept at three decimals in the price rows.
    s.ratePlaces = 3;
    s.codeSpecial = vSettings.CodeSpecial;
    s.showAmounts = vShowPrice;
    // The warehouse's attribute and serial windows, for warehouse rows of the invoice's kind.
    s.tagSystem = 1;
    s.documentKind = Kind;
    Rows->pSetSettings(s);
    pRowDefaults();
}

void TForm_Buy_BuyDailyDocuments::pRowDefaults()
{
    TradeRowDefaults defaults;
    defaults.rnCellar = vRNCellar;
    defaults.codeCellar = MyEdit_CodeCellar->text().trimmed();
    defaults.nameCellar = MyEdit_NameCellar->text();
    Rows->vDefaults = defaults;
}

int TForm_Buy_BuyDailyDocuments::fBaseKind() const
{
    return vBaseKind;
}

void TForm_Buy_BuyDailyDocuments::pSetBase(int kind)
{
    // A kind without its button (none given, or one no longer offered) is no base.
    vBaseKind = vBaseButtons->button(kind) ? kind : 1000;
    if (QAbstractButton *button = vBaseButtons->button(vBaseKind)) button->setChecked(true);
    pRowSettings();
}

bool TForm_Buy_BuyDailyDocuments::fLockBox() const
{
    const DataSet &rows = Rows->ADO_Exportation;
    for (int r = 0; r < rows.recordCount(); ++r)
        if (rows.valueAt(r, QStringLiteral("RNObject")).toInt() != 0) return true;
    return false;
}

int TForm_Buy_BuyDailyDocuments::fState() const
{
    return vTag == 1 && !ADO_HeadDocument.isEmpty()
               ? ADO_HeadDocument.value(QStringLiteral("IndexState")).toInt()
               : 1;
}

void TForm_Buy_BuyDailyDocuments::CADO_HeadDocument()
{
    QString users = fViewableUsers(WarehouseSystem);
    users.remove(u'(').remove(u')').remove(u' ');
    ADO_HeadDocument.close();
    ADO_HeadDocument.clearFilter();
    ADO_HeadDocument.setSql(
        HeadListSql, {Kind, Session.FiscalYearStart, users, Session.CompanyCode, vFilterJson, vFilterJson});
    try {
        ADO_HeadDocument.open();
    } catch (const SqlError &error) {
        ADO_HeadDocument.close();
        pMsgSqlError(error);
    }
}

void TForm_Buy_BuyDailyDocuments::pShowAgain(int recNo)
{
    CADO_HeadDocument();
    vTag = ADO_HeadDocument.locate({QStringLiteral("RecNo")}, {recNo}) ? 1 : 0;
    AclSearchExecute();
}

void TForm_Buy_BuyDailyDocuments::pFindCellar()
{
    vRNCellar = 0;
    MyEdit_NameCellar->clear();
    const QString code = MyEdit_CodeCellar->text().trimmed();
    if (!code.isEmpty()) {
        try {
            // The warehouses of the kind's inventory kinds whose documents the user may view.
            QSqlQuery q = fOpenQuery(
                QStringLiteral("SELECT c.RecNo, c.NameCellar FROM Clr.Fun_UserCellars('ViewDocument') u "
                               "JOIN Tbl_Clr_DefineCellar c ON c.Company = ? AND c.RecNo = u.RecNo "
                               "WHERE c.CodeCellar = ? AND Clr.Fun_CellarInKinds(c.Company, c.RecNo, ?)"),
                {Session.CompanyCode, code, vSettings.KindCellar});
            if (q.next()) {
                vRNCellar = q.value(0).toInt();
                MyEdit_NameCellar->setText(q.value(1).toString());
            }
        } catch (const SqlError &error) {
            pMsgSqlError(error);
        }
    }
    pRowDefaults();
}

void TForm_Buy_BuyDailyDocuments::pFindFormal()
{
    vRNFormal = vRNGroupFormal = 0;
    MyEdit_NameFormal->clear();
    const QString code = MyEdit_CodeFormal->text().trimmed();
    if (code.isEmpty()) return;
    QList<int> kinds;
    for (const QString &kind : fCodeList(vSettings.StateFormal))
        if (kind.toInt() > 0) kinds << kind.toInt();
    try {
        QSqlQuery q =
            fOpenQuery(QStringLiteral("SELECT RecNo, NameFormal FROM View_Acc_ListFormal WHERE Company = ? "
                                      "AND CodeFormal = ? AND Active = 1 AND StateFormal = ANY(CAST(? AS "
                                      "integer[])) ORDER BY RecNo LIMIT 1"),
                       {Session.CompanyCode, code, fSqlIntArray(kinds)});
        if (q.next()) {
            vRNFormal = q.value(0).toInt();
            MyEdit_NameFormal->setText(q.value(1).toString());
        }
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
}

void TForm_Buy_BuyDailyDocuments::pPickFormal()
{
    if (!fEditing() || MyEdit_CodeFormal->isReadOnly()) return;
    TForm_Acc_SelectFormal picker(this);
    SelectFormalFilter filter;
    for (const QString &kind : fCodeList(vSettings.StateFormal))
        if (kind.toInt() > 0) filter.kinds << kind.toInt();
    picker.pManageForm(QString(), QStringLiteral("لیست درخواست کنندگان"), filter, false);
    if (fShowFormModal(picker) != QDialog::Accepted || picker.vCodeFormal.isEmpty()) return;
    MyEdit_CodeFormal->setText(picker.vCodeFormal);
    pFindFormal();
}

void TForm_Buy_BuyDailyDocuments::pFindAccount(int kind)
{
    const bool cost = kind == 4;
    const BuyHeaderAccounts::Found found =
        BuyHeaderAccounts::fFind(kind, (cost ? MyEdit_CodeCostCenter : MyEdit_CodeProject)->text().trimmed());
    (cost ? vRNCostCenter : vRNProject) = found.key;
    (cost ? vRNGroupCostFormal : vRNGroupProjectFormal) = found.group;
    (cost ? MyEdit_NameCostCenter : MyEdit_NameProject)->setText(found.name);
}

void TForm_Buy_BuyDailyDocuments::pPickAccount(int kind)
{
    TMyEdit *code = kind == 4 ? MyEdit_CodeCostCenter : MyEdit_CodeProject;
    if (!fEditing() || code->isReadOnly()) return;
    const QString picked = BuyHeaderAccounts::fPick(this, kind);
    if (picked.isEmpty()) return;
    code->setText(picked);
    pFindAccount(kind);
}

QList<TradeProduct> TForm_Buy_BuyDailyDocuments::fPickProducts()
{
    TForm_Buy_SelectObjectService picker(this);
    // Goods and the services of groups that are bought (or of no kind).
    picker.pManageForm(QStringLiteral("لیست کالا و خدمات"), {{1, 2}, {0, 1}}, true);
    QList<TradeProduct> products;
    if (fShowFormModal(picker) != QDialog::Accepted) return products;
    for (const QVariantMap &row : picker.fChosen())
        products.append({row.value(QStringLiteral("kindofservice")).toInt(),
                         row.value(QStringLiteral("codeobject")).toString()});
    return products;
}

void TForm_Buy_BuyDailyDocuments::pBaseRows()
{
    const int base = fBaseKind();
    if (base == 1000) return;
    const QAbstractButton *button = vBaseButtons->button(base);
    const QString title = QStringLiteral("لیست ") + (button ? button->text() : QString());
    QList<QVariantMap> chosen;
    if (fWarehouseBase(base)) {
        const QList<std::pair<QString, QString>> columns{
            {QStringLiteral("DocumentDate"), QStringLiteral("تاریخ")},
            {QStringLiteral("DocumentNo"), QStringLiteral("شماره")},
            {QStringLiteral("CodeObject"), QStringLiteral("کد کالا")},
            {QStringLiteral("NameObject"), QStringLiteral("عنوان کالا")},
            {QStringLiteral("NameScruple"), QStringLiteral("واحد سنجش")},
            {QStringLiteral("Value"), QStringLiteral("مقدار")},
            {QStringLiteral("Debris"), QStringLiteral("مانده")},
            {QStringLiteral("DNameFormal"), QStringLiteral("طرف مقابل")},
            {QStringLiteral("DNameCostCenter"), QStringLiteral("نام مرکز هزینه")},
            {QStringLiteral("DNameProject"), QStringLiteral("نام کد فعالیت")},
            {QStringLiteral("TechnicalSpecs"), QStringLiteral("شماره فنی")}};
        const bool headerFormal = MyEdit_CodeFormal->isVisible() && vRNFormal != 0;
        chosen = RqstPickers::fPickQueryRows(
            this, QStringLiteral("SELECT * FROM Clr.Fun_DebrisDocument(?, ?, ?, ?, ?, ?, ?)"),
            {base, Kind, vNew ? 0 : vRecNo, Session.FiscalYearStart, MyEdit_DocumentDate->text(), vRNCellar,
             headerFormal ? vRNFormal : 0},
            title, columns, width() - 20);
    } else {
        const QList<std::pair<QString, QString>> columns{
            {QStringLiteral("DocumentNo"), QStringLiteral("شماره ")},
            {QStringLiteral("ConfDate"), QStringLiteral("تاریخ تایید")},
            {QStringLiteral("CodeObject"), QStringLiteral("کد ")},
            {QStringLiteral("NameObject"), QStringLiteral("عنوان ")},
            {QStringLiteral("NameScruple"), QStringLiteral("واحد سنجش")},
            {QStringLiteral("Debris"), QStringLiteral("مانده")},
            {QStringLiteral("NameProject"), QStringLiteral("عنوان فعالیت")},
            {QStringLiteral("TechnicalSpecs"), QStringLiteral("کد فنی")}};
        chosen = RqstPickers::fPickOpenRows(this, base, Kind, MyEdit_DocumentDate->text(),
                                            QStringLiteral("لیست درخواست ها "), columns, width() - 20);
    }
    pAddBaseRows(base, chosen);
}

int TForm_Buy_BuyDailyDocuments::pAddBaseRows(int base, const QList<QVariantMap> &chosen)
{
    if (chosen.isEmpty() || !fEditing()) return 0;
    // The items' two units, once for all the rows.
    QList<int> items;
    for (const QVariantMap &b : chosen)
        items << b.value(QStringLiteral("rnobject")).toInt();
    QHash<int, QVariantList> units;
    QString unit100;
    try {
        QSqlQuery q =
            fOpenQuery(QStringLiteral("SELECT RecNo, RNScruple, coalesce(RNSecScruple, 0), Each, Equal "
                                      "FROM Tbl_Clr_DefineObject WHERE Company = ? AND RecNo = "
                                      "ANY(CAST(? AS integer[]))"),
                       {Session.CompanyCode, fSqlIntArray(items)});
        while (q.next())
            units.insert(q.value(0).toInt(), {q.value(1), q.value(2), q.value(3), q.value(4)});
        unit100 = fSqlValue(
            QStringLiteral("SELECT NameScruple FROM Tbl_Clr_DefineScruple WHERE Company = ? AND RecNo = 100"),
            {Session.CompanyCode});
    } catch (const SqlError &error) {
        pMsgSqlError(error);
        return 0;
    }
    const bool headerFormal =
        MyEdit_CodeFormal->isVisible() && !MyEdit_CodeFormal->text().trimmed().isEmpty();
    QStringList refused;
    QList<QVariantMap> rows;
    for (const QVariantMap &b : chosen) {
        const auto value = [&b](const char *name) { return b.value(QString::fromLatin1(name)); };
        // The header's requester holds for every row: a base row of another is not taken, and the user told.
        const QString formal = value("dcodeformal").toString().trimmed();
        if (headerFormal && !formal.isEmpty() && formal != MyEdit_CodeFormal->text().trimmed()) {
            refused << QStringLiteral("ردیف کالای %1 سند مبنای شماره %2 با درخواست کننده فاکتور یکسان نیست.")
                           .arg(value("codeobject").toString(), value("documentno").toString());
            continue;
        }
        const QVariantList itemUnits = units.value(value("rnobject").toInt());
        QVariantMap row{{QStringLiteral("RecNoAdvert"), value("drecno")},
                        {QStringLiteral("IndexAdvert"), base},
                        {QStringLiteral("AdvertNo"), value("documentno")},
                        {QStringLiteral("DRefServiceName"), int(tkGoods)},
                        {QStringLiteral("ServiceName"), fTradeKindName(tkGoods)},
                        {QStringLiteral("RNObject"), value("rnobject")},
                        {QStringLiteral("CodeObject"), value("codeobject")},
                        {QStringLiteral("NameObject"), value("nameobject")},
                        {QStringLiteral("RNScruple"), value("rnscruple")},
                        {QStringLiteral("NameScruple"), value("namescruple")},
                        {QStringLiteral("PriScruple"), itemUnits.value(0)},
                        {QStringLiteral("ForScruple"), itemUnits.value(1)},
                        {QStringLiteral("Each"), itemUnits.value(2)},
                        {QStringLiteral("Equal"), itemUnits.value(3)},
                        {QStringLiteral("Qty"), value("debris")},
                        {QStringLiteral("PriQty"), value("pridebris")},
                        {QStringLiteral("ForQty"), value("fordebris")},
                        {QStringLiteral("RNCellar"), fKey(vRNCellar)}};
        const QList<std::pair<const char *, const char *>> carried{{"RNBarCode", "rnbarcode"},
                                                                   {"BarCode", "barcode"},
                                                                   {"SerialObject", "serialobject"},
                                                                   {"Des", "des"},
                                                                   {"PrDate", "prdate"},
                                                                   {"ExDate", "exdate"},
                                                                   {"RNFormal", "rndformal"},
                                                                   {"CodeFormal", "dcodeformal"},
                                                                   {"NameFormal", "dnameformal"},
                                                                   {"RNCostCenter", "rndcostcenter"},
                                                                   {"CodeCostCenter", "dcodecostcenter"},
                                                                   {"NameCostCenter", "dnamecostcenter"},
                                                                   {"DRefProject", "rndproject"},
                                                                   {"DCodeProject", "dcodeproject"},
                                                                   {"NameProject", "dnameproject"},
                                                                   {"RNCostCenter", "rncostcenter"},
                                                                   {"DRefProject", "rnproject"},
                                                                   {"NameProject", "nameproject"}};
        for (const auto &[field, name] : carried)
            if (!value(name).toString().isEmpty()) row.insert(QString::fromLatin1(field), value(name));
        if (value("refweight").toInt() > 0) {
            // A weighed base row gives its ticket's weight, in the weighing unit.
            row.insert(QStringLiteral("RefWeight"), value("refweight"));
            row.insert(QStringLiteral("WeightNo"), value("weightno"));
            row.insert(QStringLiteral("RNScruple"), 100);
            row.insert(QStringLiteral("NameScruple"), unit100);
            row.insert(QStringLiteral("Qty"), value("finalweight"));
            row.insert(QStringLiteral("PriQty"), value("priweight"));
            row.insert(QStringLiteral("ForQty"), value("forweight"));
        }
        if (!value("fulldes").toString().isEmpty()) vFullDes = value("fulldes").toString();
        rows << row;
    }
    Rows->pTakeBasisRows(rows);
    // An empty requester takes the base's (requests and orders name none).
    if (MyEdit_CodeFormal->isVisible() && MyEdit_CodeFormal->text().trimmed().isEmpty() && base != 1165 &&
        base != 1166 && !chosen.last().value(QStringLiteral("dcodeformal")).toString().isEmpty()) {
        MyEdit_CodeFormal->setText(chosen.last().value(QStringLiteral("dcodeformal")).toString());
        pFindFormal();
    }
    if (!refused.isEmpty()) pMsgError(refused.join(u'\n'));
    pManageLockState();
    MyDBGrid_Exportation->setFocus();
    return int(rows.size());
}

void TForm_Buy_BuyDailyDocuments::AclSearchExecute()
{
    if (!fEditing()) vTag = ADO_HeadDocument.isEmpty() ? 0 : vTag;
    TDocumentFormBase::AclSearchExecute();
    pManageLockState();
}

void TForm_Buy_BuyDailyDocuments::AclFetchExecute()
{
    const DataSet &h = ADO_HeadDocument;
    vRecNo = h.value(QStringLiteral("RecNo")).toInt();
    MyEdit_DocumentNo->setText(h.asString(QStringLiteral("DocumentNo")));
    MyEdit_DocumentDate->setText(h.asString(QStringLiteral("DocumentDate")));
    StaticText_DocumentState->setText(h.asString(QStringLiteral("State")));
    MyEdit_CodeCellar->setText(h.asString(QStringLiteral("CodeCellar")));
    MyEdit_NameCellar->setText(h.asString(QStringLiteral("NameCellar")));
    vRNCellar = h.value(QStringLiteral("RNCellar")).toInt();
    MyEdit_CodeFormal->setText(h.asString(QStringLiteral("CodeFormal")));
    MyEdit_NameFormal->setText(h.asString(QStringLiteral("NameFormal")));
    vRNFormal = h.value(QStringLiteral("RNFormal")).toInt();
    vRNGroupFormal = h.value(QStringLiteral("RNGroupFormal")).toInt();
    MyEdit_CodeCostCenter->setText(h.asString(QStringLiteral("CodeCostCenter")));
    MyEdit_NameCostCenter->setText(h.asString(QStringLiteral("NameCostCenter")));
    vRNCostCenter = h.value(QStringLiteral("RNCostCenter")).toInt();
    MyEdit_CodeProject->setText(h.asString(QStringLiteral("CodeProject")));
    MyEdit_NameProject->setText(h.asString(QStringLiteral("NameProject")));
    vRNProject = h.value(QStringLiteral("RNProject")).toInt();
    MyEdit_NoDetection->setText(h.asString(QStringLiteral("NoDetection")));
    MyEdit_DateDetection->setText(h.asString(QStringLiteral("DateDetection")));
    vFullDes = h.asString(QStringLiteral("FullDes"));
    try {
        const QVariantMap stored = BuyDailyDocumentsData::fLoad(vRecNo);
        CheckBox_Selected->setChecked(stored.value(QStringLiteral("selected")).toInt() == 1);
        vRNGroupCostFormal = stored.value(QStringLiteral("rngroupcostformal")).toInt();
        vRNGroupProjectFormal = stored.value(QStringLiteral("rngroupprojectformal")).toInt();
        pSetBase(h.value(QStringLiteral("IndexBase")).toInt());
        pReOpenDataSet(Rows->ADO_Exportation, QStringLiteral("AutoNumber"));
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
    // A document shown is a stored one, also while the save that stored it still holds the window.
    pStoredTotals();
}

void TForm_Buy_BuyDailyDocuments::AclClearExecute()
{
    for (TMyEdit *edit : {MyEdit_DocumentNo, MyEdit_CodeFormal, MyEdit_NameFormal, MyEdit_CodeCostCenter,
                          MyEdit_NameCostCenter, MyEdit_CodeProject, MyEdit_NameProject, MyEdit_NoDetection,
                          MyEdit_DateDetection, MyEdit_SumPrice, MyEdit_SumDud, MyEdit_SumAdd, MyEdit_SumTot})
        edit->clear();
    MyEdit_DocumentDate->setText(Session.TodaySolar);
    StaticText_DocumentState->setText(QStringLiteral("موقت"));
    CheckBox_Selected->setChecked(false);
    vRecNo = vRNFormal = vRNGroupFormal = 0;
    vRNCostCenter = vRNGroupCostFormal = vRNProject = vRNGroupProjectFormal = 0;
    vFullDes.clear();
    // Before the window is prepared the user's buffer is not the window's: it may hold the rows of a
    // warehouse document open elsewhere.
    if (!vManaged) return;
    // The first warehouse of the kind's inventory kinds the user may view documents of.
    if (vRNCellar == 0) {
        try {
            QSqlQuery q = fOpenQuery(
                QStringLiteral(
                    "SELECT c.RecNo, c.CodeCellar, c.NameCellar FROM Clr.Fun_UserCellars('ViewDocument') u "
                    "JOIN Tbl_Clr_DefineCellar c ON c.Company = ? AND c.RecNo = u.RecNo "
                    "WHERE Clr.Fun_CellarInKinds(c.Company, c.RecNo, ?) ORDER BY c.CodeCellar LIMIT 1"),
                {Session.CompanyCode, vSettings.KindCellar});
            if (q.next()) {
                vRNCellar = q.value(0).toInt();
                MyEdit_CodeCellar->setText(q.value(1).toString());
                MyEdit_NameCellar->setText(q.value(2).toString());
            }
        } catch (const SqlError &error) {
            pMsgSqlError(error);
        }
    }
    pSetBase(vSettings.DefaultBase.trimmed().toInt());
    try {
        CellarDocumentsData::pClearStaging();
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
}

void TForm_Buy_BuyDailyDocuments::AclNewExecute()
{
    vTag = 0;
    TDocumentFormBase::AclNewExecute();
    if (!fEditing()) return;
    PageControl_Main->setCurrentWidget(TabSheet_Detail);
    fSetFocus(vAutoNumber ? static_cast<QWidget *>(MyEdit_DocumentDate) : MyEdit_DocumentNo);
    pManageLockState();
}

void TForm_Buy_BuyDailyDocuments::AclEditExecute()
{
    if (ADO_HeadDocument.isEmpty() || vTag != 1 || PageControl_Main->currentWidget() != TabSheet_Detail)
        return;
    // The server holds the same; the window says why before the user types anything.
    try {
        const QString refusal = BuyDailyDocumentsData::fChangeRefusal(vRecNo);
        if (!refusal.isEmpty()) {
            pMsgError(refusal);
            return;
        }
    } catch (const SqlError &error) {
        pMsgSqlError(error);
        return;
    }
    TDocumentFormBase::AclEditExecute();
    if (!fEditing()) return;
    fSetFocus(vAutoNumber ? static_cast<QWidget *>(MyEdit_DocumentDate) : MyEdit_DocumentNo);
    pManageLockState();
}

void TForm_Buy_BuyDailyDocuments::AclOkExecute()
{
    TDocumentFormBase::AclOkExecute();
    if (!fEditing()) vTag = ADO_HeadDocument.isEmpty() ? 0 : 1;
    pManageLockState();
}

void TForm_Buy_BuyDailyDocuments::AclUndoExecute()
{
    TDocumentFormBase::AclUndoExecute();
    vTag = ADO_HeadDocument.isEmpty() ? 0 : 1;
    pManageLockState();
}

QVariantMap TForm_Buy_BuyDailyDocuments::fHeaderValues()
{
    return {{QStringLiteral("IndexDocument"), Kind},
            {QStringLiteral("FiscalYear"), Session.FiscalYearStart},
            {QStringLiteral("DocumentNo"), MyEdit_DocumentNo->text().trimmed().toInt()},
            {QStringLiteral("DocumentDate"), MyEdit_DocumentDate->text()},
            {QStringLiteral("RNCellar"), fKey(vRNCellar)},
            {QStringLiteral("RNFormal"), fKey(vRNFormal)},
            {QStringLiteral("RNGroupFormal"), fKey(vRNGroupFormal)},
            {QStringLiteral("RNCostCenter"), fKey(MyEdit_CodeCostCenter->isVisible() ? vRNCostCenter : 0)},
            {QStringLiteral("RNGroupCostFormal"),
             fKey(MyEdit_CodeCostCenter->isVisible() ? vRNGroupCostFormal : 0)},
            {QStringLiteral("RNProject"), fKey(MyEdit_CodeProject->isVisible() ? vRNProject : 0)},
            {QStringLiteral("RNGroupProjectFormal"),
             fKey(MyEdit_CodeProject->isVisible() ? vRNGroupProjectFormal : 0)},
            {QStringLiteral("IndexBase"), fBaseKind()},
            {QStringLiteral("NoDetection"), MyEdit_NoDetection->text().trimmed()},
            {QStringLiteral("DateDetection"), MyEdit_DateDetection->text().trimmed()},
            {QStringLiteral("Selected"), CheckBox_Selected->isChecked() ? 1 : 0},
            {QStringLiteral("FullDes"), vFullDes.isEmpty() ? QVariant() : QVariant(vFullDes)},
            {QStringLiteral("System"), 0},
            {QStringLiteral("AutoPrice"), 0},
            {QStringLiteral("IndexState"),
             vNew ? 1 : ADO_HeadDocument.value(QStringLiteral("IndexState")).toInt()},
            {QStringLiteral("RecNo"), vNew ? 0 : vRecNo}};
}

bool TForm_Buy_BuyDailyDocuments::fErrorInsert()
{
    return Rows->fErrorAllRow();
}

void TForm_Buy_BuyDailyDocuments::pSave()
{
    QList<QVariantMap> lines;
    const DataSet &rows = Rows->ADO_Exportation;
    const QStringList fields = rows.fieldNames();
    for (int r = 0; r < rows.recordCount(); ++r) {
        if (rows.valueAt(r, QStringLiteral("RNObject")).toInt() == 0 &&
            rows.valueAt(r, QStringLiteral("NameObject")).toString().trimmed().isEmpty())
            continue;
        QVariantMap line;
        // An empty text is no value (the grid leaves numbers it never held as empty texts).
        for (const QString &field : fields) {
            const QVariant value = rows.valueAt(r, field);
            line.insert(field.toLower(), value.typeId() == QMetaType::QString && value.toString().isEmpty()
                                             ? QVariant()
                                             : value);
        }
        // The buffer's names again.
        for (const auto &[buffer, trade] : BufferNames)
            line.insert(QString::fromLatin1(buffer).toLower(),
                        line.value(QString::fromLatin1(trade).toLower()));
        // A goods row is the invoice's warehouse's.
        if (line.value(QStringLiteral("kindofservice")).toInt() == tkGoods && vRNCellar != 0)
            line.insert(QStringLiteral("drncellar"), vRNCellar);
        // The row's total follows its amount while it is temporary; later its allocations keep it.
        if (line.value(QStringLiteral("dindexstate")).toInt() <= 1 ||
            line.value(QStringLiteral("totactual")).isNull())
            line.insert(QStringLiteral("totactual"), line.value(QStringLiteral("totrepair")));
        line.insert(QStringLiteral("row"), int(lines.size()) + 1);
        lines << line;
    }
    try {
        const ClrSavedDocument saved = BuyDailyDocumentsData::fSave(fHeaderValues(), lines);
        vRecNo = saved.RecNo;
        pSetSavedKey(saved.RecNo);
    } catch (const CellarDocumentRefused &refused) {
        if (refused.Line > 0) throw LineRefused{refused.Line, refused.text};
        throw;
    }
}

void TForm_Buy_BuyDailyDocuments::pSumPrice()
{
    if (!vShowPrice) return;
    // While an invoice is entered its rows give the invoice amount; the rest comes from its stored price
    // rows, so a new invoice shows none of it.
    if (fEditing()) {
        MyEdit_SumPrice->setText(fFormatNumber(Rows->fSumAmount()));
        return;
    }
    pStoredTotals();
}

void TForm_Buy_BuyDailyDocuments::pStoredTotals()
{
    if (!vShowPrice) return;
    try {
        const BuyInvoiceTotals totals = BuyDailyDocumentsData::fTotals(vRecNo);
        const auto show = [&totals](TMyEdit *edit, Money value) {
            edit->setText(totals.Shown ? fFormatNumber(value) : QString());
        };
        show(MyEdit_SumPrice, totals.SumPrice);
        show(MyEdit_SumDud, totals.SumDud);
        show(MyEdit_SumAdd, totals.SumAdd);
        show(MyEdit_SumTot, totals.SumTot);
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
}

void TForm_Buy_BuyDailyDocuments::pManageLockState()
{
    const bool browse = !fEditing();
    const bool empty = ADO_HeadDocument.isEmpty();
    const int state = fState();
    const bool shown = browse && !empty && vTag == 1;
    const bool system = shown && ADO_HeadDocument.value(QStringLiteral("System")).toInt() != 0;
    const QString issuer =
        ADO_HeadDocument.isEmpty() ? QString() : ADO_HeadDocument.asString(QStringLiteral("IssuantID"));
    MyEdit_DocumentNo->setReadOnly(browse || vAutoNumber);
    AclNew->setEnabled(browse);
    AclEdit->setEnabled(shown && state <= 3 && !system &&
                        fGroupUserAccess(issuer, QStringLiteral("Edit"), WarehouseSystem));
    Acl_Ok_value->setEnabled(shown && state <= 1 && !system);
    toolButton_Barcode->setEnabled(!browse);
    CheckBox_AutomaticPriceBuy->setVisible(vShowPrice && shown && state == 3 &&
                                           ADO_HeadDocument.value(QStringLiteral("AutoPrice")).toInt() == 0 &&
                                           (vBaseKind == 1002 || vBaseKind == 1003));
    MyDBGrid_Exportation->SetUseSort(browse);
    TabSheet_Head->setEnabled(browse);
    // Rows taken from a base carry its accounts: while they are there the header's cost centre and project
    // stay, and so does the counterpart of a warehouse base (requests and orders name none).
    const bool baseLocked = !browse && vBaseKind != 1000 && fLockBox();
    for (TMyEdit *code : {MyEdit_CodeCostCenter, MyEdit_CodeProject})
        code->setReadOnly(browse || baseLocked);
    MyEdit_CodeFormal->setReadOnly(browse ||
                                   (baseLocked && QString::number(vBaseKind) <= QLatin1String("1160")));
}

void TForm_Buy_BuyDailyDocuments::Acl_Ok_valueExecute()
{
    if (fEditing() || vTag != 1 || ADO_HeadDocument.isEmpty()) return;
    if (fAccessDenied(QStringLiteral("تایید"), BuyDailyDocumentsData::RightConfirm)) return;
    const int recNo = vRecNo;
    try {
        BuyDailyDocumentsData::fConfirm(recNo, fState());
    } catch (const CellarDocumentRefused &refused) {
        pMsgError(refused.text);
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
    pShowAgain(recNo);
}

void TForm_Buy_BuyDailyDocuments::CheckBox_AutomaticPriceBuyClick()
{
    if (fEditing() || vTag != 1) return;
    if (fMsgYesNo(QStringLiteral("آیا از انتقال قیمت به رسید انبار اطمینان دارید؟ "), MsgDlgBtn::No) != mrYes)
        return;
    const int recNo = vRecNo;
    try {
        const int priced = BuyDailyDocumentsData::fPriceReceipts(recNo);
        pMsgInfo(QStringLiteral("قیمت %1 ردیف رسید انبار ثبت شد.").arg(priced));
    } catch (const CellarDocumentRefused &refused) {
        pMsgError(refused.text);
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
    pShowAgain(recNo);
}

void pRegisterBuyInvoiceForms()
{
    Registry::pRegisterFormClass<TForm_Buy_BuyDailyDocuments>("TForm_Buy_BuyDailyDocuments");
    // The menus' entry: the window prepared for purchase invoices once; an open one keeps what it holds.
    Registry::pRegisterHook(
        QStringLiteral("TForm_Buy_BuyDailyDocuments.pManageForm"), [](const QVariantList &a) {
            auto *window = qobject_cast<TForm_Buy_BuyDailyDocuments *>(a.value(0).value<QObject *>());
            if (!window) return QVariant(false);
            if (window->vManaged || window->pManageForm(a.value(1).toInt())) return QVariant(true);
            // Not prepared: the window goes as soon as its opener has shown it.
            QTimer::singleShot(0, window, [window] {
                window->close();
                window->deleteLater();
            });
            return QVariant(false);
        });
}

TForm_Buy_BuyDailyDocuments *fInvoiceWindowOf(const QVariantList &arguments)
{
    return arguments.isEmpty()
               ? nullptr
               : qobject_cast<TForm_Buy_BuyDailyDocuments *>(arguments.first().value<QObject *>());
}

QAction *fAddInvoiceAction(TForm_Buy_BuyDailyDocuments *window, const char *name, const QString &text,
                           void (*execute)(TForm_Buy_BuyDailyDocuments *))
{
    auto *action = new QAction(text, window);
    action->setObjectName(QLatin1String(name));
    QObject::connect(action, &QAction::triggered, window, [window, execute] { execute(window); });
    window->addAction(action);
    return action;
}
