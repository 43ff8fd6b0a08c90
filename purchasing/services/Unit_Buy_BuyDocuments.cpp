#include "services/Unit_Buy_BuyDocuments.h"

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
#include "documents/Unit_Clr_DocumentLayout.h"
#include "documents/Unit_Sal_SaleDocumentList.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_Main_ExportTo.h"
#include "forms/Unit_Main_Filter.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "invoices/Unit_Buy_SelectObjectService.h"
#include "requests/Unit_Clr_RqstPickers.h"
#include "services/Unit_Buy_BuyDocumentsData.h"
#include "services/Unit_Buy_SelectDocuments.h"
#include "session/Unit_Main_PrintManagement.h"
#include "session/Unit_Main_PrintSetup.h"
#include "text/Money.h"
#include "text/Unit_Numbers.h"
#include "trade/Unit_Sal_TradeRows.h"
#include "trade/Unit_Sal_TradeWidgets.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
// The warehouse system's number in the group rights of users (whose documents a user may change).
constexpr int GroupRightsSystem = 2500;
// The service purchase request, a base of its own.
constexpr int RequestBase = 1171;

bool fServiceKind(int kind)
{
    return kind == 1013 || kind == 1014 || kind == 1016 || kind == 1017 || kind == 1091 || kind == 1092;
}

// The kinds whose documents may be marked for the reports ("انتخابی").
bool fSelectable(int kind)
{
    return kind == 1013 || kind == 1014 || kind == 1091 || kind == 1092;
}

// The base kinds this window takes rows from: none, or the confirmed service purchase requests.
bool fServiceBase(int base)
{
    return base == 1000 || base == RequestBase;
}

// The user's buffer rows under the names of the trade rows: the quantity typed without its separators,
// the invoice rate and amount as the row's price and amount, the row state as its status; every row a
// service. The header's key only tells whether a document is shown.
const QString ServiceBufferSql = QStringLiteral(
    "SELECT t.*, 2 AS DRefServiceName, nullif(replace(t.Value, ',', ''), '') AS Qty, t.PriValue AS PriQty,"
    " t.ForValue AS ForQty, t.RateActual AS Rate, t.TotRepair AS Amount,"
    // A row is typed into as a temporary one while its invoice amount is its whole amount (no pricing
    // changed it) and no later document took it; the save works the states out again.
    " CASE WHEN t.UseRecNo = 0 AND t.DIndexState < 4 AND t.TotActual IS NOT DISTINCT FROM t.TotRepair"
    " THEN 1 ELSE t.DIndexState END AS DIndexStatus,"
    " CASE t.DIndexState WHEN 2 THEN 'تایید' WHEN 3 THEN 'قیمت گذاری' ELSE 'موقت' END AS Status,"
    " t.RNProject AS DRefProject, t.CodeProject AS DCodeProject"
    " FROM Tbl_Clr_TempExportation t WHERE t.Company = ? AND t.UserID = ? AND ?::integer IS NOT NULL");

// What a service row keeps beyond a trade row's fields, carried as loaded.
const QStringList ServiceExtraFields{
    "NameProject varchar(200)", "CodeMoein varchar(30)", "AccRNMoein integer",     "RefWeight integer",
    "WeightNo integer",         "PrDate varchar(10)",    "ExDate varchar(10)",     "TotActual numeric(19,4)",
    "RateRepair numeric(19,4)", "MethodsCode integer",   "DetectNumber integer",   "RecNoReceipt integer",
    "IndexReceipt integer",     "NoReceipt integer",     "ValueTotal varchar(50)", "ConfDate varchar(10)",
    "RNAccounting integer"};

// The trade rows' names of the buffer's columns, as the save takes them back.
const QList<std::pair<const char *, const char *>> ServiceBufferNames{{"Value", "Qty"},
                                                                      {"PriValue", "PriQty"},
                                                                      {"ForValue", "ForQty"},
                                                                      {"RateActual", "Rate"},
                                                                      {"TotRepair", "Amount"},
                                                                      {"DIndexState", "DIndexStatus"},
                                                                      {"RNProject", "DRefProject"},
                                                                      {"CodeProject", "DCodeProject"}};

struct ServiceListColumn
{
    const char *field;
    const char *title;
};
const ServiceListColumn ServiceListColumns[] = {{"DocumentNo", "شماره"},
                                                {"DocumentDate", "تاريخ"},
                                                {"Base", "نوع سند مبنا"},
                                                {"State", "وضعيت"},
                                                {"NameFormal", "طرف مقابل"},
                                                {"Issuant", "صادر کننده"},
                                                {"Seconder", "تاييد کننده"},
                                                {"Pricer", "قيمت گذار"},
                                                {"NameCostCenter", "مرکز مسئوليت"},
                                                {"NameProject", "فعالیت"},
                                                {"Tot", "جمع ريالي سند"},
                                                {"Modifier", "ویرایش کننده"},
                                                {"ModifyTime", "تاریخ ایجاد/ویرایش"}};

using TradeWidgets::fEdit;
using TradeWidgets::fLabel;
using TradeWidgets::fNameBox;

QVariant fServiceKey(int key)
{
    return key == 0 ? QVariant() : QVariant(key);
}

TColumn *fServiceListColumn(TMyDBGrid *grid, const char *field)
{
    TDBGridColumns &list = grid->Columns();
    for (int c = 0; c < list.Count(); ++c)
        if (list[c]->FieldName() == QLatin1String(field)) return list[c];
    return nullptr;
}

// The print codes of the service purchases' templates.
struct PrintCode
{
    int code;
    const char *print; // "Qty" or "Price"
    int kind;
    const char *caption;
};
const PrintCode PrintCodes[] = {{2200, "Qty", 1013, "چاپ تعدادی خرید خدمات داخلی"},
                                {2201, "Price", 1013, "چاپ ریالی خرید خدمات داخلی"},
                                {2202, "Qty", 1014, "چاپ تعدادی خرید خدمات خارجی"},
                                {2203, "Price", 1014, "چاپ ریالی خرید خدمات خارجی"},
                                {2204, "Qty", 1091, "چاپ تعدادی برگشت از خرید خدمات داخلی"},
                                {2205, "Price", 1091, "چاپ ریالی برگشت از خرید خدمات داخلی"},
                                {2206, "Qty", 1092, "چاپ تعدادی برگشت از خرید خدمات خارجی"},
                                {2207, "Price", 1092, "چاپ ریالی برگشت از خرید خدمات خارجی"}};
const char *const ListTemplate = "Rep_Buy_ListDocuments";
constexpr int ListPrintCode = 2208;
} // namespace

TForm_Buy_BuyDocuments::TForm_Buy_BuyDocuments(QWidget *parent) : TDocumentFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Buy_BuyDocuments"));
    setLayoutDirection(Qt::RightToLeft);
    setWindowTitle(QStringLiteral("خرید خدمات"));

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
    const auto shown = [entry](const char *name) {
        QLabel *label = fLabel(QString(), entry, name);
        label->setStyleSheet(QStringLiteral("color: blue"));
        return label;
    };
    StaticText_DocumentState = shown("StaticText_DocumentState");
    StaticText_Issuant = shown("StaticText_Issuant");
    StaticText_Seconder = shown("StaticText_Seconder");
    StaticText_Pricer = shown("StaticText_Pricer");
    Label_NameFormal = fLabel(QStringLiteral("فروشنده :"), entry);
    MyEdit_CodeFormal = fEdit("MyEdit_CodeFormal", entry);
    MyEdit_NameFormal = fNameBox("MyEdit_NameFormal", entry);
    MyEdit_NoDetection = fEdit("MyEdit_NoDetection", entry);
    MyEdit_DateDetection = fEdit("MyEdit_DateDetection", entry, edShamsiDate);
    CheckBox_Selected = new QCheckBox(QStringLiteral("انتخابی"), entry);
    CheckBox_Selected->setObjectName(QStringLiteral("CheckBox_Selected"));
    CheckBox_Selected->setToolTip(QStringLiteral("انتخاب سند جهت نمایش در گزارشات"));
    Label_CostCenter = fLabel(QStringLiteral("مرکز مسئوليت :"), entry);
    MyEdit_CodeCostCenter = fEdit("MyEdit_CodeCostCenter", entry);
    MyEdit_NameCostCenter = fNameBox("MyEdit_NameCostCenter", entry);
    Label_Project = fLabel(QStringLiteral("فعالیت:"), entry);
    MyEdit_CodeProject = fEdit("MyEdit_CodeProject", entry);
    MyEdit_NameProject = fNameBox("MyEdit_NameProject", entry);
    connect(MyEdit_CodeFormal, &QLineEdit::textEdited, this, [this] { pFindFormal(); });
    connect(MyEdit_CodeFormal, &QLineEdit::returnPressed, this, [this] { pPickFormal(); });
    connect(MyEdit_CodeCostCenter, &QLineEdit::textEdited, this, [this] { pFindAccount(4); });
    connect(MyEdit_CodeCostCenter, &QLineEdit::returnPressed, this, [this] { pPickAccount(4); });
    connect(MyEdit_CodeProject, &QLineEdit::textEdited, this, [this] { pFindAccount(5); });
    connect(MyEdit_CodeProject, &QLineEdit::returnPressed, this, [this] { pPickAccount(5); });

    // The purchase basis: an order registration or a contract, chosen before either is picked.
    GroupBox_Operation = new QGroupBox(entry);
    GroupBox_Operation->setObjectName(QStringLiteral("GroupBox_Operation"));
    RadioButton_Settle = new QRadioButton(QStringLiteral("ثبت سفارش"), GroupBox_Operation);
    RadioButton_Settle->setObjectName(QStringLiteral("RadioButton_Settle"));
    RadioButton_Take = new QRadioButton(QStringLiteral("قرارداد"), GroupBox_Operation);
    RadioButton_Take->setObjectName(QStringLiteral("RadioButton_Take"));
    RadioButton_Settle->setChecked(true);
    auto *operation = new QHBoxLayout(GroupBox_Operation);
    operation->setContentsMargins(4, 0, 4, 0);
    operation->addWidget(RadioButton_Settle);
    operation->addWidget(RadioButton_Take);
    // Once an order or contract is chosen the basis stays.
    for (QRadioButton *button : {RadioButton_Settle, RadioButton_Take})
        connect(button, &QRadioButton::clicked, this, [this] {
            if (vRNOrderBuy != 0) (vBasisContract ? RadioButton_Take : RadioButton_Settle)->setChecked(true);
        });
    MyEdit_OrderBuyNo = fEdit("MyEdit_OrderBuyNo", entry);
    MyEdit_OrderBuyTitle = fNameBox("MyEdit_OrderBuyTitle", entry);
    // Clearing the number clears the order or contract chosen.
    connect(MyEdit_OrderBuyNo, &QLineEdit::textEdited, this, [this](const QString &text) {
        if (!text.trimmed().isEmpty()) return;
        vRNOrderBuy = 0;
        vTreatySupplier.clear();
        MyEdit_OrderBuyTitle->clear();
    });
    connect(MyEdit_OrderBuyNo, &QLineEdit::returnPressed, this, [this] { AclSelectOrderBuyExecute(); });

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
        // The base kind changes only while a document is entered and none of its rows names a service.
        pSetBase(fEditing() && !fLockBox() ? kind : vBaseKind);
    });

    const auto add = [this](QWidget *label, const QList<QWidget *> &editors) { vHeader.add(label, editors); };
    add(fLabel(QStringLiteral("شماره سند :"), entry), {MyEdit_DocumentNo});
    add(fLabel(QStringLiteral("تـاريـخ سند :"), entry), {MyEdit_DocumentDate});
    add(fLabel(QStringLiteral("شماره پيگيري :"), entry), {MyEdit_NoDetection});
    add(fLabel(QStringLiteral("تاريخ پيگيري :"), entry), {MyEdit_DateDetection});
    add(Label_NameFormal, {MyEdit_CodeFormal, MyEdit_NameFormal});
    add(Label_CostCenter, {MyEdit_CodeCostCenter, MyEdit_NameCostCenter});
    add(Label_Project, {MyEdit_CodeProject, MyEdit_NameProject});
    add(fLabel(QString(), entry), {CheckBox_Selected});
    add(fLabel(QStringLiteral(" مبنای خرید:"), entry), {MyEdit_OrderBuyNo, MyEdit_OrderBuyTitle});
    add(fLabel(QString(), entry), {GroupBox_Operation});
    add(fLabel(QStringLiteral("وضعيت :"), entry), {StaticText_DocumentState});
    add(fLabel(QStringLiteral("صادر کننده :"), entry), {StaticText_Issuant});
    add(fLabel(QStringLiteral("تاييد کننده :"), entry), {StaticText_Seconder});
    add(fLabel(QStringLiteral("قيمت گذار :"), entry), {StaticText_Pricer});
    add(fLabel(QStringLiteral("نوع سند مبنا :"), entry), {RadioGroup_Base});
    vHeader.pFlow();
    for (TMyEdit *code : {MyEdit_CodeFormal, MyEdit_CodeCostCenter, MyEdit_CodeProject, MyEdit_OrderBuyNo})
        code->setMaximumWidth(100);

    // The rows, then the totals under them.
    Rows = new TSal_TradeRows(entry);
    MyDBGrid_Exportation = Rows->MyDBGrid_Exportation;
    connect(Rows, &TSal_TradeRows::totalsChanged, this, [this] { pSumPrice(); });
    Rows->vHooks.pickProducts = [this](QWidget *, int) { return fPickProducts(); };
    Rows->vHooks.basisRows = [this] { pBaseRows(); };
    // The save's checks of a row, on the server, when the row is left.
    Rows->vHooks.rowCheck = [this] {
        const DataSet &rows = Rows->ADO_Exportation;
        if (!vManaged || rows.isEmpty() || rows.value(QStringLiteral("RNObject")).toInt() == 0)
            return QString();
        QVariantMap line = fLineValues(rows.recNo() - 1);
        line.insert(QStringLiteral("row"), rows.recNo());
        return BuyDocumentsData::fCheckRow(fHeaderValues(), line);
    };
    // With a contract chosen only the services of the contract's items are offered and taken.
    Rows->vHooks.serviceFilter = [this](const QString &keyColumn, QVariantList &values) -> QString {
        if (!RadioButton_Take->isChecked() || vRNOrderBuy == 0) return QString();
        // A contract that names no services leaves them free.
        values << vRNOrderBuy << vRNOrderBuy;
        return keyColumn +
               QStringLiteral(" IN (SELECT Service FROM dbo.Fun_Buy_TreatyServices(?)) OR NOT EXISTS"
                              " (SELECT 1 FROM dbo.Fun_Buy_TreatyServices(?))");
    };
    connect(Rows, &TSal_TradeRows::rowChanged, this, [this] { pManageLockState(); });

    Panel_Price = TradeWidgets::fTotalsPanel(entry, "Panel_Price",
                                             {{"جمع مبلغ فاکتور:", "MyEdit_SumPrice", &MyEdit_SumPrice},
                                              {"جمع مبلغ کسورات:", "MyEdit_SumDud", &MyEdit_SumDud},
                                              {"جمع مبلغ ارزش افزوده:", "MyEdit_SumAdd", &MyEdit_SumAdd},
                                              {"جمع مبلغ کل :", "MyEdit_SumTot", &MyEdit_SumTot}});
    static_cast<QHBoxLayout *>(Panel_Price->layout())->addStretch();
    QWidget *valuePanel = TradeWidgets::fTotalsPanel(entry, "Panel_Value",
                                                     {{"جمع مقدار:", "MyEdit_SumValue", &MyEdit_SumValue}});
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(Panel_Price, 1);
    bottom->addWidget(valuePanel);

    auto *detail = new QVBoxLayout(entry);
    detail->addLayout(vHeader.layout());
    detail->addWidget(Rows, 1);
    detail->addLayout(bottom);

    MyDBGrid_ListDocument = new TMyDBGrid(TabSheet_Head);
    MyDBGrid_ListDocument->setObjectName(QStringLiteral("MyDBGrid_ListDocument"));
    MyDBGrid_ListDocument->SetReadOnly(true);
    MyDBGrid_ListDocument->SetOptions(MyDBGrid_ListDocument->Options() | dgMultiSelect);
    for (const ServiceListColumn &c : ServiceListColumns) {
        TColumn *column = MyDBGrid_ListDocument->Columns().Add();
        column->SetFieldName(QLatin1String(c.field));
        column->Title().SetCaption(QString::fromUtf8(c.title));
    }
    (new QVBoxLayout(TabSheet_Head))->addWidget(MyDBGrid_ListDocument);

    Acl_Ok_value =
        fAddAction("Acl_Ok_value", QStringLiteral("تاييد تعدادي"), [this] { Acl_Ok_valueExecute(); });
    Acl_CancelConfirm =
        fAddAction("Acl_CancelConfirm", QStringLiteral("لغو تایید"), [this] { Acl_CancelConfirmExecute(); });
    AclFilter = fAddAction("AclFilter", QStringLiteral("جستجوي پيشرفته"), [this] { AclFilterExecute(); });
    AclExportTo =
        fAddAction("AclExportTo", QStringLiteral("ارسال به اکسل"), [this] { AclExportToExecute(); });
    AclSelectOrderBuy =
        fAddAction("AclSelectOrderBuy", QStringLiteral("مبنای خرید"), [this] { AclSelectOrderBuyExecute(); });
    // The print menu under the print and design buttons.
    PopupMenu_Print = new QMenu(this);
    PopupMenu_Print->setObjectName(QStringLiteral("PopupMenu_Print"));
    PopupMenu_Print->addAction(QStringLiteral("چاپ اسناد تعدادي"), this, [this] { pConfPrint(1); })
        ->setObjectName(QStringLiteral("MenuItem_PrintQty"));
    PopupMenu_Print->addAction(QStringLiteral("چاپ اسناد ريالي"), this, [this] { pConfPrint(2); })
        ->setObjectName(QStringLiteral("MenuItem_PrintPrice"));
    PopupMenu_Print->addAction(QStringLiteral("چاپ ليست اسناد"), this, [this] { pConfPrint(3); })
        ->setObjectName(QStringLiteral("MenuItem_PrintList"));
    AclPrintPreview = fAddAction(
        "AclPrintPreview", QStringLiteral("چاپ"), [this] { pPrintMenu(false); },
        QKeySequence(Qt::CTRL | Qt::Key_P));
    AclPrintDesign = fAddAction("AclPrintDesign", QStringLiteral("طراحی چاپ"), [this] { pPrintMenu(true); });
    // The companion windows (attachments, long description, related products, pricing, allocation, account
    // assignment, vouchers, the contractor's warehouse documents, sending and receiving) come with their
    // windows; until then their actions are not offered.
    for (const auto &[name, caption] : std::initializer_list<std::pair<const char *, const char *>>{
             {"AclAttachment", "ضمايم"},
             {"AclFullDes", "توضيحات"},
             {"AclDetailBuy", "کالاهای مرتبط"},
             {"AclPrice", "قيمت گذاري"},
             {"AclCostCarry", "تسهيم"},
             {"AclMoein", "معين گذاري سند"},
             {"AclDocument", "صدور سند حسابداری"},
             {"AclCellarDocuments", "صدور اسناد انبار"},
             {"AclSend", "ارسال اطلاعات"},
             {"AclReceive", "دريافت اطلاعات"}}) {
        QAction *companion = fAddAction(name, QString::fromUtf8(caption), [] {});
        companion->setVisible(false);
        vCompanions << companion;
    }

    AclFirst->setText(QStringLiteral("اولین سند"));
    AclBack->setText(QStringLiteral("سند قبلی"));
    AclNext->setText(QStringLiteral("سند بعدی"));
    AclLast->setText(QStringLiteral("آخرین سند"));
    auto *toolBar = ToolBar_Main = new QToolBar(this);
    toolBar->addActions({AclNew, AclEdit, AclDelete, AclOk, AclUndo, AclFirst, AclBack, AclNext, AclLast,
                         Acl_Ok_value, Acl_CancelConfirm, AclFilter, AclPrintPreview, AclPrintDesign,
                         AclExportTo});
    toolBar->addActions(vCompanions);
    toolBar->addAction(AclExit);
    auto *rowsBar = new QToolBar(this);
    rowsBar->addActions({AclSelectOrderBuy, Rows->AclInsert, Rows->AclRelocation, Rows->AclDel,
                         Rows->AclDCopyRow, Rows->AclShiftDown, Rows->AclShiftUp});
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addWidget(rowsBar);
    layout->addWidget(PageControl_Main);

    Rows->ADO_Exportation.setSql(TSal_TradeRows::fRowsSql(ServiceBufferSql, ServiceExtraFields),
                                 {Session.CompanyCode, Session.UserCode});
    addEditControls({MyEdit_DocumentNo, MyEdit_DocumentDate, MyEdit_CodeFormal, MyEdit_CodeCostCenter,
                     MyEdit_CodeProject, MyEdit_NoDetection, MyEdit_DateDetection, CheckBox_Selected,
                     GroupBox_Operation});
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
    // Leaving the entry page is refused while a document is entered; coming back shows the list's document.
    connect(PageControl_Main, &QTabWidget::currentChanged, this, [this] {
        if (fEditing() && PageControl_Main->currentWidget() != TabSheet_Detail) {
            PageControl_Main->setCurrentWidget(TabSheet_Detail);
            return;
        }
        if (!fEditing() && PageControl_Main->currentWidget() == TabSheet_Detail && vTag == 1)
            AclSearchExecute();
        pManageLockState();
    });
    connect(AclOk, &QAction::enabledChanged, this, [this](bool) { pManageLockState(); });
    connect(&ADO_HeadDocument, &DataSet::currentChanged, this, [this] { pManageLockState(); });
    // The companion windows' units offer their actions.
    Registry::fCallHook(QStringLiteral("TForm_Buy_BuyDocuments.pAttachCompanions"),
                        {QVariant::fromValue<QObject *>(this)});
    // Within a 1366x768 screen with the task bar.
    resize(1300, 680);
}

TForm_Buy_BuyDocuments::~TForm_Buy_BuyDocuments()
{
    // A window never prepared never held the buffer.
    if (!vManaged) return;
    try {
        BuyDocumentsData::pClearBuffer();
    } catch (const SqlError &) {
        // The buffer is the user's own and emptied by the next window.
    }
}

void TForm_Buy_BuyDocuments::closeEvent(QCloseEvent *event)
{
    TDocumentFormBase::closeEvent(event);
    // A closed window leaves the user's buffer empty for the next document window.
    if (!event->isAccepted() || !vManaged) return;
    try {
        BuyDocumentsData::pClearBuffer();
    } catch (const SqlError &) {
        // The buffer is the user's own and emptied by the next window.
    }
}

bool TForm_Buy_BuyDocuments::pManageForm(int vIndex)
{
    if (!fServiceKind(vIndex)) {
        pMsgError(QStringLiteral("نوع سند خرید خدمات معتبر نیست."));
        return false;
    }
    vKind = vIndex;
    vIndexDocument = QString::number(vIndex);
    pSetRight(Verb::New, BuyDocumentsData::RightInsert);
    pSetRight(Verb::Edit, BuyDocumentsData::RightEdit);
    pSetRight(Verb::Delete, BuyDocumentsData::RightDelete);
    pScreenCursor(Qt::WaitCursor);
    try {
        // The user's buffer holds the rows of a document open in another window: they stay.
        if (CellarDocumentsData::fStagingInUse()) {
            pScreenCursor(Qt::ArrowCursor);
            pMsgError(QStringLiteral(
                " یکی از فرمهای اسناد انبار باز است، لطفاً از آن خارج شده و مجدداً تلاش فرمایید"));
            return false;
        }
        vShowPrice = BuyDocumentsData::fShowsPrices();
        // The number is the save's, last, under its series' lock.
        vAutoNumber = true;
        vSettings = CellarDocumentsData::fKindSettings(vKind).value_or(ClrKindSettings());
        pSetupDocument();
        BuyDocumentsData::pClearBuffer();
        CADO_HeadDocument();
        ADO_HeadDocument.last();
    } catch (const SqlError &error) {
        pScreenCursor(Qt::ArrowCursor);
        pMsgSqlError(error);
        return false;
    }
    pScreenCursor(Qt::ArrowCursor);
    vManaged = true;
    // The entry page stays empty until a document is asked for.
    vTag = 0;
    AclSearchExecute();
    return true;
}

void TForm_Buy_BuyDocuments::pSetupDocument()
{
    setWindowTitle(vSettings.NameKind.isEmpty() ? fDocumentKindName(vKind) : vSettings.NameKind);
    const bool hasFormal = fHasFormal(vSettings);
    const QString formalCaption =
        vSettings.NameFormal.trimmed().isEmpty() ? QStringLiteral("فروشنده") : vSettings.NameFormal.trimmed();
    Label_NameFormal->setText(hasFormal ? formalCaption + QStringLiteral(" :") : QString());
    for (QWidget *w :
         std::initializer_list<QWidget *>{Label_NameFormal, MyEdit_CodeFormal, MyEdit_NameFormal})
        w->setVisible(hasFormal);
    fServiceListColumn(MyDBGrid_ListDocument, "NameFormal")->SetVisible(hasFormal);
    fServiceListColumn(MyDBGrid_ListDocument, "NameFormal")->Title().SetCaption(formalCaption);
    for (QWidget *w :
         std::initializer_list<QWidget *>{Label_CostCenter, MyEdit_CodeCostCenter, MyEdit_NameCostCenter})
        w->setVisible(vSettings.CostCenter);
    for (QWidget *w : std::initializer_list<QWidget *>{Label_Project, MyEdit_CodeProject, MyEdit_NameProject})
        w->setVisible(vSettings.Project);
    fServiceListColumn(MyDBGrid_ListDocument, "NameCostCenter")->SetVisible(vSettings.CostCenter);
    fServiceListColumn(MyDBGrid_ListDocument, "NameProject")->SetVisible(vSettings.Project);
    fServiceListColumn(MyDBGrid_ListDocument, "Tot")->SetVisible(false);
    CheckBox_Selected->setVisible(fSelectable(vKind));

    // One button per base kind this window serves, captioned with the kind's name.
    for (QAbstractButton *button : vBaseButtons->buttons()) {
        vBaseButtons->removeButton(button);
        delete button;
    }
    int count = 0;
    for (const QString &code : fCodeList(vSettings.IndexBase)) {
        const int base = code.toInt();
        if (!fServiceBase(base) || vBaseButtons->button(base)) continue;
        auto *button = new QRadioButton(base == 1000 ? QStringLiteral("بدون مبنا") : fDocumentKindName(base),
                                        RadioGroup_Base);
        vBaseButtons->addButton(button, base);
        auto *buttons = static_cast<QHBoxLayout *>(RadioGroup_Base->layout());
        buttons->insertWidget(buttons->count() - 1, button);
        ++count;
    }
    RadioGroup_Base->setVisible(count > 0);
    vHeader.pFlow();
    pSetupPrice();
    pSetBase(vSettings.DefaultBase.trimmed().toInt());
}

void TForm_Buy_BuyDocuments::pSetupPrice()
{
    Panel_Price->setVisible(vShowPrice);
}

void TForm_Buy_BuyDocuments::pRowSettings()
{
    TradeRowSettings s;
    s.shown = {};
    for (int c : {tcRow, tcCodeObject, tcNameObject, tcNameScruple, tcQty, tcRate, tcAmount, tcDes})
        s.shown[c] = true;
    s.shown[tcAdvertNo] = true;
    s.shown[tcCodeFormal] = vSettings.RowFormal && fHasFormal(vSettings);
    s.shown[tcCodeCostCenter] = vSettings.RowCostCenter && vSettings.CostCenter;
    s.shown[tcDCodeProject] = vSettings.RowProject && vSettings.Project;
    for (const QString &kind : fCodeList(vSettings.StateFormal))
        if (kind.toInt() > 0) s.formalKinds << kind.toInt();
    s.shown[tcSerialObject] = vSettings.RowSerial;
    const QAbstractButton *button = vBaseButtons->button(vBaseKind);
    s.titles[tcRow] = QStringLiteral("رديف");
    s.titles[tcAdvertNo] = vBaseKind != 1000 && button ? button->text() : QStringLiteral("شماره عطف");
    s.titles[tcCodeObject] = QStringLiteral("کد خدمات");
    s.titles[tcNameObject] = QStringLiteral("نام خدمات");
    s.titles[tcNameScruple] = QStringLiteral("واحد سنجش");
    s.titles[tcQty] = QStringLiteral("مقدار");
    s.titles[tcRate] = QStringLiteral("نرخ فاکتور");
    s.titles[tcAmount] = QStringLiteral("مبلغ فاکتور");
    s.titles[tcDCodeProject] = QStringLiteral("کد فعالیت");
    s.titles[tcCodeFormal] = vSettings.NameFormal;
    s.titles[tcCodeCostCenter] = QStringLiteral("کد مرکز هزينه");
    s.titles[tcSerialObject] = QStringLiteral("ویژگی کالا");
    s.titles[tcDes] = QStringLiteral("توضيحات");
    s.startColumn = tcCodeObject;
    s.defaultKind = tkService;
    s.basisColumn = vBaseKind != 1000;
    s.assets = false;
    // Prices are kept at three decimals in the price rows.
    s.ratePlaces = 3;
    s.codeSpecial = vSettings.CodeSpecial;
    s.showAmounts = vShowPrice;
    // Rows are priced later, in the pricing window; a row without a rate needs no question.
    s.askMissingPrice = false;
    s.tagSystem = 1;
    s.documentKind = vKind;
    Rows->pSetSettings(s);
}

int TForm_Buy_BuyDocuments::fBaseKind() const
{
    return vBaseKind;
}

void TForm_Buy_BuyDocuments::pSetBase(int kind, bool stored)
{
    // A kind without its button (none given, or one no longer offered) is no base; a stored document keeps
    // its own and shows none chosen.
    vBaseKind = vBaseButtons->button(kind) || (stored && kind != 0) ? kind : 1000;
    if (QAbstractButton *button = vBaseButtons->button(vBaseKind)) {
        button->setChecked(true);
    } else if (QAbstractButton *checked = vBaseButtons->checkedButton()) {
        vBaseButtons->setExclusive(false);
        checked->setChecked(false);
        vBaseButtons->setExclusive(true);
    }
    pRowSettings();
}

bool TForm_Buy_BuyDocuments::fLockBox() const
{
    const DataSet &rows = Rows->ADO_Exportation;
    if (rows.recordCount() > 1) return true;
    for (int r = 0; r < rows.recordCount(); ++r)
        if (!rows.valueAt(r, QStringLiteral("NameObject")).toString().trimmed().isEmpty()) return true;
    return false;
}

int TForm_Buy_BuyDocuments::fState() const
{
    return vTag == 1 && !ADO_HeadDocument.isEmpty()
               ? ADO_HeadDocument.value(QStringLiteral("IndexState")).toInt()
               : 1;
}

void TForm_Buy_BuyDocuments::CADO_HeadDocument()
{
    ADO_HeadDocument.close();
    ADO_HeadDocument.clearFilter();
    ADO_HeadDocument.setSql(QStringLiteral("SELECT * FROM dbo.Fun_Buy_DocumentList(?, ?, ?::jsonb)"),
                            {vKind, Session.FiscalYearStart, vFilterJson});
    try {
        ADO_HeadDocument.open();
    } catch (const SqlError &error) {
        ADO_HeadDocument.close();
        pMsgSqlError(error);
    }
}

void TForm_Buy_BuyDocuments::pShowAgain(int recNo)
{
    CADO_HeadDocument();
    vTag = ADO_HeadDocument.locate({QStringLiteral("RecNo")}, {recNo}) ? 1 : 0;
    AclSearchExecute();
}

void TForm_Buy_BuyDocuments::AclSearchExecute()
{
    if (!fEditing()) vTag = ADO_HeadDocument.isEmpty() ? 0 : vTag;
    TDocumentFormBase::AclSearchExecute();
    pManageLockState();
}

void TForm_Buy_BuyDocuments::AclFetchExecute()
{
    // The entry page stays empty until a document is asked for.
    if (vTag != 1) {
        AclClearExecute();
        return;
    }
    const DataSet &h = ADO_HeadDocument;
    vRecNo = h.value(QStringLiteral("RecNo")).toInt();
    MyEdit_DocumentNo->setText(h.asString(QStringLiteral("DocumentNo")));
    MyEdit_DocumentDate->setText(h.asString(QStringLiteral("DocumentDate")));
    StaticText_DocumentState->setText(h.asString(QStringLiteral("State")));
    StaticText_Issuant->setText(h.asString(QStringLiteral("Issuant")));
    StaticText_Seconder->setText(h.asString(QStringLiteral("Seconder")));
    StaticText_Pricer->setText(h.asString(QStringLiteral("Pricer")));
    MyEdit_CodeFormal->setText(h.asString(QStringLiteral("CodeFormal")));
    MyEdit_NameFormal->setText(h.asString(QStringLiteral("NameFormal")));
    vRNFormal = h.value(QStringLiteral("RNFormal")).toInt();
    vRNGroupFormal = h.value(QStringLiteral("RNGroupFormal")).toInt();
    MyEdit_CodeCostCenter->setText(h.asString(QStringLiteral("CodeCostCenter")));
    MyEdit_NameCostCenter->setText(h.asString(QStringLiteral("NameCostCenter")));
    vRNCostCenter = h.value(QStringLiteral("RNCostCenter")).toInt();
    vRNGroupCostFormal = h.value(QStringLiteral("RNGroupCostFormal")).toInt();
    MyEdit_CodeProject->setText(h.asString(QStringLiteral("CodeProject")));
    MyEdit_NameProject->setText(h.asString(QStringLiteral("NameProject")));
    vRNProject = h.value(QStringLiteral("RNProject")).toInt();
    vRNGroupProjectFormal = h.value(QStringLiteral("RNGroupProjectFormal")).toInt();
    MyEdit_NoDetection->setText(h.asString(QStringLiteral("NoDetection")));
    MyEdit_DateDetection->setText(h.asString(QStringLiteral("DateDetection")));
    CheckBox_Selected->setChecked(h.value(QStringLiteral("Selected")).toInt() == 1);
    const bool contract = h.value(QStringLiteral("TypeBase")).toBool();
    (contract ? RadioButton_Take : RadioButton_Settle)->setChecked(true);
    vRNOrderBuy = h.value(contract ? QStringLiteral("RefDocument") : QStringLiteral("RefSale")).toInt();
    vBasisContract = contract;
    MyEdit_OrderBuyNo->setText(h.asString(QStringLiteral("AdvertNo")));
    MyEdit_OrderBuyTitle->setText(h.asString(QStringLiteral("Title")));
    vFullDes = h.asString(QStringLiteral("FullDes"));
    try {
        BuyDocumentsData::fLoad(vRecNo);
        pSetBase(h.value(QStringLiteral("IndexBase")).toInt(), true);
        pReOpenDataSet(Rows->ADO_Exportation, QStringLiteral("AutoNumber"));
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
    pSumPrice();
}

void TForm_Buy_BuyDocuments::AclClearExecute()
{
    for (TMyEdit *edit : {MyEdit_DocumentNo, MyEdit_CodeFormal, MyEdit_NameFormal, MyEdit_CodeCostCenter,
                          MyEdit_NameCostCenter, MyEdit_CodeProject, MyEdit_NameProject, MyEdit_NoDetection,
                          MyEdit_DateDetection, MyEdit_OrderBuyNo, MyEdit_OrderBuyTitle, MyEdit_SumPrice,
                          MyEdit_SumDud, MyEdit_SumAdd, MyEdit_SumTot, MyEdit_SumValue})
        edit->clear();
    MyEdit_DocumentDate->setText(Session.TodaySolar);
    StaticText_DocumentState->setText(QStringLiteral("موقت"));
    StaticText_Issuant->setText(fEditing() ? Session.UserFullName : QString());
    StaticText_Seconder->clear();
    StaticText_Pricer->clear();
    CheckBox_Selected->setChecked(fSelectable(vKind));
    RadioButton_Settle->setChecked(true);
    vRecNo = vRNFormal = vRNGroupFormal = vRNOrderBuy = 0;
    vBasisContract = false;
    vTreatySupplier.clear();
    vRNCostCenter = vRNGroupCostFormal = vRNProject = vRNGroupProjectFormal = 0;
    vFullDes.clear();
    // Before the window is prepared the user's buffer is not the window's: it may hold the rows of a
    // document open elsewhere.
    if (!vManaged) return;
    pSetBase(vSettings.DefaultBase.trimmed().toInt());
    try {
        BuyDocumentsData::pClearBuffer();
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
}

void TForm_Buy_BuyDocuments::AclNewExecute()
{
    vTag = 0;
    TDocumentFormBase::AclNewExecute();
    if (!fEditing()) return;
    StaticText_Issuant->setText(Session.UserFullName);
    PageControl_Main->setCurrentWidget(TabSheet_Detail);
    fSetFocus(MyEdit_DocumentDate);
    pManageLockState();
}

void TForm_Buy_BuyDocuments::AclEditExecute()
{
    if (ADO_HeadDocument.isEmpty() || vTag != 1 || PageControl_Main->currentWidget() != TabSheet_Detail)
        return;
    // The server holds the same; the window says why before the user types anything.
    try {
        const QString refusal = BuyDocumentsData::fChangeRefusal(vRecNo);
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
    // The current row's cells open as it is now being edited.
    Rows->pManageGrid();
    fSetFocus(MyEdit_DocumentDate);
    pManageLockState();
}

void TForm_Buy_BuyDocuments::AclDeleteExecute()
{
    if (fEditing() || vTag != 1 || ADO_HeadDocument.isEmpty()) return;
    if (fAccessDenied(QStringLiteral("حذف"), BuyDocumentsData::RightDelete)) return;
    if (fMsgDelete() != mrYes) return;
    const int recNo = vRecNo;
    try {
        BuyDocumentsData::pDelete(recNo, fState());
        pBalloonStatus(8);
    } catch (const CellarDocumentRefused &refused) {
        pMsgError(refused.text);
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
    pShowAgain(0);
}

void TForm_Buy_BuyDocuments::AclOkExecute()
{
    // The saved document is shown: the list is read again on it.
    const int tag = vTag;
    vTag = 1;
    TDocumentFormBase::AclOkExecute();
    vTag = fEditing() ? tag : (ADO_HeadDocument.isEmpty() ? 0 : 1);
    // The totals of the document as stored, now that it is browsed.
    if (!fEditing()) pSumPrice();
    pManageLockState();
}

void TForm_Buy_BuyDocuments::AclFirstExecute()
{
    pNavigate([this] { TDocumentFormBase::AclFirstExecute(); });
}

void TForm_Buy_BuyDocuments::AclBackExecute()
{
    pNavigate([this] { TDocumentFormBase::AclBackExecute(); });
}

void TForm_Buy_BuyDocuments::AclNextExecute()
{
    pNavigate([this] { TDocumentFormBase::AclNextExecute(); });
}

void TForm_Buy_BuyDocuments::AclLastExecute()
{
    pNavigate([this] { TDocumentFormBase::AclLastExecute(); });
}

void TForm_Buy_BuyDocuments::pNavigate(const std::function<void()> &move)
{
    // Moving in the list asks for its documents on the entry page.
    if (fEditing()) return;
    const bool asked = vTag == 1;
    vTag = 1;
    move();
    // A move to where the list already was shows its document all the same.
    if (!asked) AclSearchExecute();
    pManageLockState();
}

void TForm_Buy_BuyDocuments::AclUndoExecute()
{
    TDocumentFormBase::AclUndoExecute();
    vTag = ADO_HeadDocument.isEmpty() ? 0 : 1;
    pManageLockState();
}

QVariantMap TForm_Buy_BuyDocuments::fHeaderValues()
{
    const bool contract = RadioButton_Take->isChecked();
    return {
        {QStringLiteral("IndexDocument"), vKind},
        {QStringLiteral("FiscalYear"), Session.FiscalYearStart},
        {QStringLiteral("DocumentNo"), MyEdit_DocumentNo->text().trimmed().toInt()},
        {QStringLiteral("DocumentDate"), MyEdit_DocumentDate->text()},
        {QStringLiteral("RNFormal"), fServiceKey(MyEdit_CodeFormal->isVisible() ? vRNFormal : 0)},
        {QStringLiteral("RNGroupFormal"), fServiceKey(MyEdit_CodeFormal->isVisible() ? vRNGroupFormal : 0)},
        {QStringLiteral("RNCostCenter"), fServiceKey(MyEdit_CodeCostCenter->isVisible() ? vRNCostCenter : 0)},
        {QStringLiteral("RNGroupCostFormal"),
         fServiceKey(MyEdit_CodeCostCenter->isVisible() ? vRNGroupCostFormal : 0)},
        {QStringLiteral("RNProject"), fServiceKey(MyEdit_CodeProject->isVisible() ? vRNProject : 0)},
        {QStringLiteral("RNGroupProjectFormal"),
         fServiceKey(MyEdit_CodeProject->isVisible() ? vRNGroupProjectFormal : 0)},
        {QStringLiteral("IndexBase"), fBaseKind()},
        {QStringLiteral("TypeBase"), contract ? 1 : 0},
        {QStringLiteral("RefSale"), fServiceKey(contract ? 0 : vRNOrderBuy)},
        {QStringLiteral("RefDocument"), fServiceKey(contract ? vRNOrderBuy : 0)},
        {QStringLiteral("NoDetection"), MyEdit_NoDetection->text().trimmed()},
        {QStringLiteral("DateDetection"), MyEdit_DateDetection->text().trimmed()},
        {QStringLiteral("Selected"), fSelectable(vKind) && CheckBox_Selected->isChecked() ? 1 : 0},
        {QStringLiteral("FullDes"), vFullDes.isEmpty() ? QVariant() : QVariant(vFullDes)},
        {QStringLiteral("IndexState"),
         vNew ? 1 : ADO_HeadDocument.value(QStringLiteral("IndexState")).toInt()},
        {QStringLiteral("RecNo"), vNew ? 0 : vRecNo}};
}

bool TForm_Buy_BuyDocuments::fErrorInsert()
{
    return Rows->fErrorAllRow() || fErrorRepeat();
}

void TForm_Buy_BuyDocuments::pSave()
{
    QList<QVariantMap> lines;
    const DataSet &rows = Rows->ADO_Exportation;
    for (int r = 0; r < rows.recordCount(); ++r) {
        if (rows.valueAt(r, QStringLiteral("RNObject")).toInt() == 0 &&
            rows.valueAt(r, QStringLiteral("NameObject")).toString().trimmed().isEmpty())
            continue;
        QVariantMap line = fLineValues(r);
        line.insert(QStringLiteral("row"), int(lines.size()) + 1);
        lines << line;
    }
    try {
        const ClrSavedDocument saved = BuyDocumentsData::fSave(fHeaderValues(), lines);
        vRecNo = saved.RecNo;
        pSetSavedKey(saved.RecNo);
    } catch (const CellarDocumentRefused &refused) {
        if (refused.Line > 0) throw LineRefused{refused.Line, refused.text};
        throw;
    }
}

QVariantMap TForm_Buy_BuyDocuments::fLineValues(int r) const
{
    const DataSet &rows = Rows->ADO_Exportation;
    QVariantMap line;
    // An empty text is no value (the grid leaves numbers it never held as empty texts).
    for (const QString &field : rows.fieldNames()) {
        const QVariant value = rows.valueAt(r, field);
        line.insert(field.toLower(),
                    value.typeId() == QMetaType::QString && value.toString().isEmpty() ? QVariant() : value);
    }
    for (const auto &[buffer, trade] : ServiceBufferNames)
        line.insert(QString::fromLatin1(buffer).toLower(), line.value(QString::fromLatin1(trade).toLower()));
    // While the rate is typed the row's total follows its invoice amount.
    line.insert(QStringLiteral("totactual"), line.value(QStringLiteral("totrepair")));
    return line;
}

bool TForm_Buy_BuyDocuments::fErrorRepeat()
{
    // Rows of one service repeat when they share the base row (with a base) or the reference number
    // (without one); a row without either is new and repeats whatever the base.
    const DataSet &rows = Rows->ADO_Exportation;
    QHash<QString, int> seen;
    int repeated = -1;
    for (int r = 0; r < rows.recordCount() && repeated < 0; ++r) {
        const int service = rows.valueAt(r, QStringLiteral("RNObject")).toInt();
        if (service == 0) continue;
        const QString basis = vBaseKind != 1000 ? rows.valueAt(r, QStringLiteral("RecNoAdvert")).toString()
                                                : rows.valueAt(r, QStringLiteral("AdvertNo")).toString();
        const QString key = QStringList{QString::number(service),
                                        basis.trimmed() == QLatin1String("0") ? QString() : basis.trimmed(),
                                        rows.valueAt(r, QStringLiteral("CodeFormal")).toString().trimmed(),
                                        rows.valueAt(r, QStringLiteral("SerialObject")).toString()}
                                .join(u'\x1f');
        if (seen.contains(key)) repeated = r;
        seen.insert(key, r);
    }
    if (repeated < 0) return false;
    const int service = rows.valueAt(repeated, QStringLiteral("RNObject")).toInt();
    const QString code = rows.valueAt(repeated, QStringLiteral("CodeObject")).toString();
    // A repetition with a reference of its own is told by the save (its refusal names the row).
    const QVariant reference = rows.valueAt(repeated, vBaseKind != 1000 ? QStringLiteral("RecNoAdvert")
                                                                        : QStringLiteral("AdvertNo"));
    if (!reference.toString().trimmed().isEmpty() && reference.toString().trimmed() != QLatin1String("0"))
        return false;
    bool formula = false;
    try {
        // A service made by a formula of its own (a root of the product trees) is never repeated.
        formula = !fSqlIsEmpty(QStringLiteral("SELECT 1 FROM Tbl_Por_NewProductTree WHERE Company = ? AND "
                                              "RNObject = ? AND KindOfService = 1 AND Parent = 0 LIMIT 1"),
                               {Session.CompanyCode, service});
    } catch (const SqlError &error) {
        pMsgSqlError(error);
        return true;
    }
    if (formula) {
        pMsgError(
            QStringLiteral("امکان تکرار کالاهایی که فرمول ساخت دارند در اسناد وجود ندارد! کد کالای \"") +
            code + QStringLiteral("\" تکراری می باشد."));
        return true;
    }
    if (fMsgYesNo(QStringLiteral("کد کالای \"") + code + QStringLiteral("\" تکراری می باشد.\n") +
                      QStringLiteral(" آیا عطف ردیف به صورت اتوماتیک ثبت شود؟ "),
                  MsgDlgBtn::No) != mrYes)
        return true;
    pCreateAdvert(service);
    return fErrorRepeat();
}

void TForm_Buy_BuyDocuments::pCreateAdvert(int service)
{
    DataSet &rows = Rows->ADO_Exportation;
    qlonglong largest = 0;
    for (int r = 0; r < rows.recordCount(); ++r)
        if (rows.valueAt(r, QStringLiteral("RNObject")).toInt() == service)
            largest = std::max(largest, rows.valueAt(r, QStringLiteral("AdvertNo")).toLongLong());
    const int at = rows.recNo();
    for (int r = 0; r < rows.recordCount(); ++r) {
        if (rows.valueAt(r, QStringLiteral("RNObject")).toInt() != service) continue;
        if (rows.valueAt(r, QStringLiteral("AdvertNo")).toLongLong() != 0) continue;
        rows.setRecNo(r + 1);
        rows.edit();
        rows.setValue(QStringLiteral("AdvertNo"), ++largest);
        rows.post();
    }
    if (at > 0) rows.setRecNo(at);
}

void TForm_Buy_BuyDocuments::pSumPrice()
{
    {
        const DataSet &rows = Rows->ADO_Exportation;
        Decimal sum;
        for (int r = 0; r < rows.recordCount(); ++r)
            sum = sum + fQuantityFromText(rows.valueAt(r, QStringLiteral("Qty")).toString());
        MyEdit_SumValue->setText(sum.toString());
    }
    if (!vShowPrice) return;
    // While a document is entered its rows give the invoice amount; the rest comes from its stored price
    // rows, so a new document shows none of it.
    if (fEditing() || vRecNo == 0) {
        const QString amount = fFormatNumber(Rows->fSumAmount());
        MyEdit_SumPrice->setText(amount);
        MyEdit_SumTot->setText(amount);
        for (TMyEdit *edit : {MyEdit_SumDud, MyEdit_SumAdd})
            edit->clear();
        return;
    }
    try {
        // The document's actual price rows as the user reads them (none without the amounts right).
        QSqlQuery q = fOpenQuery(
            QStringLiteral(
                "SELECT coalesce(sum(p.TotFactor), 0), coalesce(sum(p.RialDiscountGeneric + p.RialDiscount"
                " + p.RialCentDiscount), 0), coalesce(sum(p.RialTax + p.RialToll), 0),"
                " coalesce(sum(p.Tot + p.RialTax + p.RialToll - p.RialDiscountGeneric), 0)"
                " FROM Tbl_Buy_DetailDocument d JOIN Tbl_Buy_DetailPrice p ON p.Company = d.Company"
                " AND p.RefRecNo = d.DRecNo AND p.IndexKind = 2 WHERE d.Company = ? AND d.RefRecNo = ?"),
            {Session.CompanyCode, vRecNo});
        if (!q.next()) return;
        // Deductions, additions and the total show nothing for none.
        const auto show = [&q](TMyEdit *edit, int column, bool blankZero) {
            const Money value = Money::fromText(q.value(column).toString()).value_or(Money());
            edit->setText(blankZero && value == Money() ? QString() : fFormatNumber(value));
        };
        show(MyEdit_SumPrice, 0, true);
        show(MyEdit_SumDud, 1, true);
        show(MyEdit_SumAdd, 2, true);
        show(MyEdit_SumTot, 3, true);
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
}

void TForm_Buy_BuyDocuments::pManageLockState()
{
    const bool browse = !fEditing();
    const bool empty = ADO_HeadDocument.isEmpty();
    const int state = fState();
    const bool shown = browse && !empty && vTag == 1;
    const bool system = shown && ADO_HeadDocument.value(QStringLiteral("System")).toInt() != 0;
    const QString issuer = empty ? QString() : ADO_HeadDocument.asString(QStringLiteral("IssuantID"));
    MyEdit_DocumentNo->setReadOnly(browse || vAutoNumber);
    AclNew->setEnabled(browse);
    AclEdit->setEnabled(shown && state <= 3 && !system &&
                        fGroupUserAccess(issuer, QStringLiteral("Edit"), GroupRightsSystem));
    AclDelete->setEnabled(shown && state <= 1 && !system &&
                          fGroupUserAccess(issuer, QStringLiteral("Delete"), GroupRightsSystem));
    Acl_Ok_value->setEnabled(shown && state <= 1 && !system);
    Acl_CancelConfirm->setEnabled(shown && !Acl_Ok_value->isEnabled() && state == 2 && !system);
    AclFilter->setEnabled(browse && vManaged);
    AclPrintPreview->setEnabled(browse && vManaged);
    AclPrintDesign->setEnabled(browse && vManaged);
    AclExportTo->setEnabled(vManaged);
    AclSelectOrderBuy->setEnabled(!browse || (RadioButton_Settle->isChecked() && shown));
    MyDBGrid_Exportation->SetUseSort(browse);
    TabSheet_Head->setEnabled(browse);
    GroupBox_Operation->setEnabled(!browse);
    MyEdit_OrderBuyNo->setReadOnly(browse);
    // Rows taken from a base carry its accounts: while there are rows the header's cost centre and
    // activity stay, and so does the counterpart of a warehouse base.
    const bool locked = !browse && fLockBox();
    for (TMyEdit *code : {MyEdit_CodeCostCenter, MyEdit_CodeProject})
        code->setReadOnly(browse || (locked && vBaseKind != 1000));
    MyEdit_CodeFormal->setReadOnly(browse || (locked && vBaseKind >= 1001 && vBaseKind <= 1160));
    Registry::fCallHook(QStringLiteral("TForm_Buy_BuyDocuments.pManageCompanions"),
                        {QVariant::fromValue<QObject *>(this)});
}

void TForm_Buy_BuyDocuments::pFindFormal()
{
    vRNFormal = vRNGroupFormal = 0;
    MyEdit_NameFormal->clear();
    const QString code = MyEdit_CodeFormal->text().trimmed();
    if (code.isEmpty()) return;
    QList<int> kinds;
    for (const QString &kind : fCodeList(vSettings.StateFormal))
        if (kind.toInt() > 0) kinds << kind.toInt();
    try {
        QSqlQuery q = fOpenQuery(
            QStringLiteral("SELECT RecNo, NameFormal, coalesce(RNGroupFormal, 0), count(*) OVER ()"
                           " FROM View_Acc_ListFormal WHERE Company = ? AND CodeFormal = ? AND Active = 1"
                           " AND StateFormal = ANY(CAST(? AS integer[])) ORDER BY RecNo"),
            {Session.CompanyCode, code, fSqlIntArray(kinds)});
        if (!q.next()) return;
        // A code two accounts share is chosen in the picker while the document is entered.
        if (q.value(3).toInt() > 1 && fEditing() && isVisible()) {
            pPickFormal();
            return;
        }
        vRNFormal = q.value(0).toInt();
        MyEdit_NameFormal->setText(q.value(1).toString());
        vRNGroupFormal = q.value(2).toInt();
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
}

void TForm_Buy_BuyDocuments::pPickFormal()
{
    if (!fEditing() || MyEdit_CodeFormal->isReadOnly()) return;
    // With rows from a base the supplier follows the base documents.
    if (fLockBox() && vBaseKind != 1000 && vBaseKind != 1166) return;
    TForm_Acc_SelectFormal picker(this);
    SelectFormalFilter filter;
    for (const QString &kind : fCodeList(vSettings.StateFormal))
        if (kind.toInt() > 0) filter.kinds << kind.toInt();
    if (RadioButton_Take->isChecked() && vRNOrderBuy != 0 && !vTreatySupplier.isEmpty())
        filter.codeFrom = filter.codeTo = vTreatySupplier;
    picker.pManageForm(QString(), QStringLiteral("لیست تفضیلی"), filter, false);
    if (fShowFormModal(picker) != QDialog::Accepted || picker.vCodeFormal.isEmpty()) return;
    MyEdit_CodeFormal->setText(picker.vCodeFormal);
    vRNFormal = picker.vRNFormal.toInt();
    MyEdit_NameFormal->setText(picker.vNameFormal);
    vRNGroupFormal = picker.vRNGroupFormal.toInt();
}

void TForm_Buy_BuyDocuments::pFindAccount(int kind)
{
    const bool cost = kind == 4;
    const BuyHeaderAccounts::Found found =
        BuyHeaderAccounts::fFind(kind, (cost ? MyEdit_CodeCostCenter : MyEdit_CodeProject)->text().trimmed());
    (cost ? vRNCostCenter : vRNProject) = found.key;
    (cost ? vRNGroupCostFormal : vRNGroupProjectFormal) = found.group;
    (cost ? MyEdit_NameCostCenter : MyEdit_NameProject)->setText(found.name);
}

void TForm_Buy_BuyDocuments::pPickAccount(int kind)
{
    TMyEdit *code = kind == 4 ? MyEdit_CodeCostCenter : MyEdit_CodeProject;
    if (!fEditing() || code->isReadOnly()) return;
    const QString picked = BuyHeaderAccounts::fPick(this, kind);
    if (picked.isEmpty()) return;
    code->setText(picked);
    pFindAccount(kind);
}

QList<TradeProduct> TForm_Buy_BuyDocuments::fPickProducts()
{
    TForm_Buy_SelectObjectService picker(this);
    // Services only, of groups that are bought (or of no kind).
    picker.pManageForm(QStringLiteral("لیست کالا و خدمات"), {{2}, {0, 1}}, true);
    QList<TradeProduct> products;
    if (fShowFormModal(picker) != QDialog::Accepted) return products;
    for (const QVariantMap &row : picker.fChosen())
        products.append({tkService, row.value(QStringLiteral("codeobject")).toString()});
    return products;
}

void TForm_Buy_BuyDocuments::pBaseRows()
{
    if (fBaseKind() != RequestBase || !fEditing()) return;
    const QList<std::pair<QString, QString>> columns{
        {QStringLiteral("DocumentNo"), QStringLiteral("شماره درخواست")},
        {QStringLiteral("ConfDate"), QStringLiteral("تاریخ تایید")},
        {QStringLiteral("CodeObject"), QStringLiteral("کد کالا")},
        {QStringLiteral("NameObject"), QStringLiteral("عنوان کالا")},
        {QStringLiteral("NameScruple"), QStringLiteral("واحد سنجش")},
        {QStringLiteral("Debris"), QStringLiteral("مانده")}};
    const QList<QVariantMap> chosen = RqstPickers::fPickQueryRows(
        this, QStringLiteral("SELECT * FROM dbo.Fun_Buy_OpenRequestRows(?, ?) ORDER BY DocumentNo, \"Row\""),
        {MyEdit_DocumentDate->text(), vNew ? 0 : vRecNo}, QStringLiteral("لیست در خواست ها "), columns,
        width() - 20);
    pAddBaseRows(RequestBase, chosen);
}

int TForm_Buy_BuyDocuments::pAddBaseRows(int base, const QList<QVariantMap> &chosen)
{
    if (chosen.isEmpty() || !fEditing()) return 0;
    QList<QVariantMap> rows;
    for (const QVariantMap &b : chosen) {
        const auto value = [&b](const char *name) { return b.value(QString::fromLatin1(name)); };
        QVariantMap row{{QStringLiteral("RecNoAdvert"), value("drecno")},
                        {QStringLiteral("IndexAdvert"), base},
                        {QStringLiteral("AdvertNo"), value("documentno")},
                        {QStringLiteral("DRefServiceName"), int(tkService)},
                        {QStringLiteral("RNObject"), value("rnobject")},
                        {QStringLiteral("CodeObject"), value("codeobject")},
                        {QStringLiteral("NameObject"), value("nameobject")},
                        {QStringLiteral("RNScruple"), value("rnscruple")},
                        {QStringLiteral("NameScruple"), value("namescruple")},
                        {QStringLiteral("PriScruple"), value("rnscruple")},
                        {QStringLiteral("Each"), 1},
                        {QStringLiteral("Equal"), 1},
                        {QStringLiteral("Qty"), value("debris")},
                        {QStringLiteral("PriQty"), value("debris")},
                        {QStringLiteral("ForQty"), value("debris")}};
        const QList<std::pair<const char *, const char *>> carried{
            {"RNCostCenter", "rncostcenter"},     {"CodeCostCenter", "codecostcenter"},
            {"NameCostCenter", "namecostcenter"}, {"DRefProject", "rnproject"},
            {"DCodeProject", "codeproject"},      {"NameProject", "nameproject"},
            {"RNBarCode", "rnbarcode"},           {"BarCode", "barcode"}};
        for (const auto &[field, name] : carried)
            if (!value(name).toString().isEmpty()) row.insert(QString::fromLatin1(field), value(name));
        rows << row;
    }
    Rows->pTakeBasisRows(rows);
    pManageLockState();
    MyDBGrid_Exportation->setFocus();
    return int(rows.size());
}

void TForm_Buy_BuyDocuments::AclSelectOrderBuyExecute()
{
    // With rows the basis is an order registration only.
    if (fLockBox() && !RadioButton_Settle->isChecked()) return;
    const bool browse = !fEditing();
    if (RadioButton_Settle->isChecked()) {
        if (browse && vTag != 1) return;
        TForm_Buy_SelectDocuments picker(this);
        picker.vRefRecNo = browse || !vNew ? vRecNo : 0;
        picker.vIndexDocument = vKind;
        picker.pSetReadOnly(browse);
        fShowFormModal(picker);
        if (browse) return;
        const std::optional<BuyChosenOrder> first = picker.fFirstChosen();
        vRNOrderBuy = first ? first->RecNo : 0;
        vBasisContract = false;
        MyEdit_OrderBuyNo->setText(first ? QString::number(first->DocumentNo) : QString());
        MyEdit_OrderBuyTitle->setText(first ? first->Title : QString());
        return;
    }
    if (browse) return;
    // The active contracts, one line a contract detail, with their supplier.
    const QList<std::pair<QString, QString>> columns{
        {QStringLiteral("DTreatyNo"), QStringLiteral("شماره قرارداد")},
        {QStringLiteral("DTreatyDate"), QStringLiteral("تاریخ قرارداد")},
        {QStringLiteral("Subject"), QStringLiteral("عنوان قرارداد")},
        {QStringLiteral("NameFormal"), QStringLiteral("فروشنده")}};
    const QList<QVariantMap> chosen =
        RqstPickers::fPickQueryRows(this, QStringLiteral("SELECT * FROM dbo.Fun_Buy_ActiveTreaties()"), {},
                                    QStringLiteral("ليست سفارشها"), columns, 700);
    if (chosen.isEmpty()) return;
    const QVariantMap &treaty = chosen.first();
    vRNOrderBuy = treaty.value(QStringLiteral("recno")).toInt();
    vBasisContract = true;
    MyEdit_OrderBuyNo->setText(treaty.value(QStringLiteral("dtreatyno")).toString());
    MyEdit_OrderBuyTitle->setText(treaty.value(QStringLiteral("subject")).toString());
    // A contract that is not general is the supplier's: the header takes it, and the picker offers no other.
    vTreatySupplier = treaty.value(QStringLiteral("isgeneral")).toInt() == 1
                          ? QString()
                          : treaty.value(QStringLiteral("codeformal")).toString();
    if (!vTreatySupplier.isEmpty() && MyEdit_CodeFormal->isVisible()) {
        MyEdit_CodeFormal->setText(vTreatySupplier);
        pFindFormal();
    }
}

void TForm_Buy_BuyDocuments::Acl_Ok_valueExecute()
{
    if (fEditing() || vTag != 1 || ADO_HeadDocument.isEmpty()) return;
    if (fAccessDenied(QStringLiteral("تایید"), BuyDocumentsData::RightConfirm)) return;
    const int recNo = vRecNo;
    try {
        BuyDocumentsData::fConfirm(recNo, fState());
    } catch (const CellarDocumentRefused &refused) {
        pMsgError(refused.text);
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
    pShowAgain(recNo);
}

void TForm_Buy_BuyDocuments::Acl_CancelConfirmExecute()
{
    if (fEditing() || vTag != 1 || ADO_HeadDocument.isEmpty()) return;
    if (fAccessDenied(QStringLiteral("تایید"), BuyDocumentsData::RightConfirm)) return;
    const int recNo = vRecNo;
    try {
        BuyDocumentsData::fCancelConfirm(recNo, fState());
    } catch (const CellarDocumentRefused &refused) {
        pMsgError(refused.text);
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
    pShowAgain(recNo);
}

void TForm_Buy_BuyDocuments::AclFilterExecute()
{
    if (fEditing()) return;
    try {
        if (!Form_Filter) {
            Form_Filter = new TForm_Main_Filter(this);
            const QString titles = QStringLiteral("رديف,کد,عنوان");
            const QString widths = QStringLiteral("0,80,200");
            vFilterFields.clear();
            const auto list = [&](const QString &field, const QString &caption, const QString &table,
                                  const QString &columns, const QString &term = {}) -> void {
                Form_Filter->pAddItemDBGrid(field + QStringLiteral(";RecNo"), caption, table, term, columns,
                                            titles, widths);
                vFilterFields << field;
            };
            Form_Filter->pAddItemInt(QStringLiteral("DocumentNo"), QStringLiteral("شماره سند"));
            vFilterFields << QStringLiteral("DocumentNo");
            Form_Filter->pAddItemDate(QStringLiteral("DocumentDate"), QStringLiteral("تاریخ سند"));
            vFilterFields << QStringLiteral("DocumentDate");
            Form_Filter->pAddItemCheck(QStringLiteral("IndexState"), QStringLiteral("وضعیت"),
                                       QStringLiteral("موقت,تایید,قیمت گذاری,سند تکمیل نشده,سند حسابداری"),
                                       QStringLiteral("1,2,3,4,5"));
            vFilterFields << QStringLiteral("IndexState");
            if (fHasFormal(vSettings))
                list(QStringLiteral("RNFormal"), QStringLiteral("طرف مقابل"),
                     QStringLiteral("View_Acc_ListFormal"), QStringLiteral("RecNo,CodeFormal,NameFormal"),
                     QStringLiteral(" And StateFormal IN (2,3,4,5,9) "));
            list(QStringLiteral("RNService"), QStringLiteral("خدمات"),
                 QStringLiteral("Sal.Tbl_DefineService"), QStringLiteral("RecNo,ServiceCode,ServiceName"));
            Form_Filter->pAddItemStr(QStringLiteral("FullDes"), QStringLiteral("توضیحات"));
            vFilterFields << QStringLiteral("FullDes");
            Form_Filter->pAddItemStr(QStringLiteral("Des"), QStringLiteral("توضیحات ردیف"));
            vFilterFields << QStringLiteral("Des");
            Form_Filter->pAddItemInt(QStringLiteral("AdvertNo"), QStringLiteral("(شماره سند(شماره عطف"));
            vFilterFields << QStringLiteral("AdvertNo");
            Form_Filter->pAddItemStr(QStringLiteral("NoDetection"), QStringLiteral("شماره پیگیری"));
            vFilterFields << QStringLiteral("NoDetection");
            Form_Filter->pAddItemDate(QStringLiteral("DateDetection"), QStringLiteral("تاریخ پیگیری"));
            vFilterFields << QStringLiteral("DateDetection");
            if (fSelectable(vKind)) {
                Form_Filter->pAddItemCheck(QStringLiteral("Selected"), QStringLiteral("انتخابی"),
                                           QStringLiteral("انتخابی,غیر انتخابی"), QStringLiteral("1,0"));
                vFilterFields << QStringLiteral("Selected");
            }
            if (vSettings.CostCenter)
                list(QStringLiteral("RNCostCenter"), QStringLiteral("مرکز مسئولیت"),
                     QStringLiteral("Tbl_Acc_DefineCostCenter"),
                     QStringLiteral("RecNo,CodeCostCenter,NameCostCenter"));
            if (vSettings.Project)
                list(QStringLiteral("RNProject"), QStringLiteral("فعالیت"),
                     QStringLiteral("Tbl_Acc_DefineProject"),
                     QStringLiteral("RecNo,CodeProject,NameProject"));
        }
        if (Form_Filter->exec() != QDialog::Accepted) return;
        vFilterJson = TSal_SaleDocumentList::fFilterJson(*Form_Filter, vFilterFields);
    } catch (const SqlError &error) {
        pMsgSqlError(error);
        return;
    }
    CADO_HeadDocument();
    if (PageControl_Main->currentWidget() == TabSheet_Detail) AclSearchExecute();
}

QList<int> TForm_Buy_BuyDocuments::fPrintedDocuments() const
{
    QList<int> keys;
    const QList<int> marked = MyDBGrid_ListDocument->SelectedRows();
    if (marked.size() > 1)
        for (int r : marked)
            keys << ADO_HeadDocument.valueAt(r, QStringLiteral("RecNo")).toInt();
    else if (!ADO_HeadDocument.isEmpty())
        keys << ADO_HeadDocument.value(QStringLiteral("RecNo")).toInt();
    return keys;
}

QString TForm_Buy_BuyDocuments::fFileCellar(const QString &print, int kind)
{
    switch (kind) {
    case 1013:
    case 1017:
        return QStringLiteral("Rep_Buy_") + print + QStringLiteral("ImInBuy");
    case 1014:
        return QStringLiteral("Rep_Buy_") + print + QStringLiteral("ImExBuy");
    case 1091:
        return QStringLiteral("Rep_Clr_") + print + QStringLiteral("ReImServiceBuy");
    case 1092:
        return QStringLiteral("Rep_Clr_") + print + QStringLiteral("ReImExServiceBuy");
    default:
        return {};
    }
}

void TForm_Buy_BuyDocuments::pRegisterPrints()
{
    for (const PrintCode &p : PrintCodes)
        pRegisterPrintForm(p.code, fFileCellar(QLatin1String(p.print), p.kind), QString::fromUtf8(p.caption));
    pRegisterPrintForm(ListPrintCode, QLatin1String(ListTemplate), QStringLiteral("لیست اسناد خرید خدمات"));
}

void TForm_Buy_BuyDocuments::pPrintMenu(bool design)
{
    if (fEditing()) return;
    if (fAccessDenied(QStringLiteral("خروجی پرینت"), 31)) return;
    vDesign = design;
    // Under its button.
    const QWidget *button = ToolBar_Main->widgetForAction(design ? AclPrintDesign : AclPrintPreview);
    PopupMenu_Print->popup(button ? button->mapToGlobal(QPoint(0, button->height())) : QCursor::pos());
}

void TForm_Buy_BuyDocuments::pConfPrint(int kind)
{
    PopupMenu_Print->close();
    const int mode = vDesign ? 3 : 2;
    const QString logText = QStringLiteral("گزارش چاپ ") + windowTitle() + QStringLiteral(" شماره سند:") +
                            MyEdit_DocumentNo->text();
    if (kind == 3) {
        pControlUsers(this, TOperationType::OpPrintReport, 0, {}, {}, logText);
        pReportQuery(mode, QLatin1String(ListTemplate), windowTitle(), ADO_HeadDocument);
        return;
    }
    const QString templateName =
        fFileCellar(kind == 1 ? QStringLiteral("Qty") : QStringLiteral("Price"), vKind);
    if (templateName.isEmpty()) {
        pMsgError(QStringLiteral("برای این نوع سند فرم چاپ تعریف نشده است."));
        return;
    }
    const QList<int> documents = fPrintedDocuments();
    if (documents.isEmpty()) return;
    // A temporary document is printed only with its right; the amounts only with the rial print's.
    if (kind == 2 && fAccessDenied(QStringLiteral("مشاهده"), BuyDocumentsData::RightPrint)) return;
    if (fState() <= 1 && vTag == 1 &&
        fAccessDenied(QStringLiteral("پرینت در وضعیت موقت"), BuyDocumentsData::RightPrint))
        return;
    pReportRows(this, mode, templateName, logText,
                QStringLiteral("SELECT * FROM dbo.Fun_Buy_PrintDocuments(?::integer[], ?, ?)"),
                {TSal_SaleDocumentList::fArray(documents), vKind, kind == 2}, false);
}

void TForm_Buy_BuyDocuments::AclExportToExecute()
{
    if (PageControl_Main->currentWidget() == TabSheet_Head) {
        pExportList(this, &ADO_HeadDocument, MyDBGrid_ListDocument, QStringLiteral("لیست ") + windowTitle(),
                    QStringLiteral("لیست ") + windowTitle());
        return;
    }
    QString title = QStringLiteral("شماره سند :") + MyEdit_DocumentNo->text() + QStringLiteral(" / ") +
                    QStringLiteral("تـاريـخ سند :") + MyEdit_DocumentDate->text() + QStringLiteral(" / ");
    if (MyEdit_CodeFormal->isVisible())
        title += QStringLiteral(" / ") + Label_NameFormal->text() + MyEdit_NameFormal->text();
    pExportList(this, &Rows->ADO_Exportation, MyDBGrid_Exportation, title, windowTitle());
}

TForm_Buy_BuyDocuments *fOpenBuyDocumentWindow(int kind, int recNo, bool found)
{
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *open = qobject_cast<TForm_Buy_BuyDocuments *>(widget)) delete open;
    auto *window = new TForm_Buy_BuyDocuments;
    window->setAttribute(Qt::WA_DeleteOnClose);
    if (!window->pManageForm(kind)) {
        delete window;
        return nullptr;
    }
    if (!window->ADO_HeadDocument.locate({QStringLiteral("RecNo")}, {recNo}) && found) {
        delete window;
        pMsgError(QStringLiteral("این سند در فهرست اسناد سال مالی جاری نیست"));
        return nullptr;
    }
    window->vTag = 1;
    window->AclSearchExecute();
    return window;
}

void pRegisterBuyServiceForms()
{
    Registry::pRegisterFormClass<TForm_Buy_BuyDocuments>("TForm_Buy_BuyDocuments");
    Registry::pRegisterFormClass<TForm_Buy_SelectDocuments>("TForm_Buy_SelectDocuments");
    // The kind chooser's and the menus' entry: the window prepared for the kind asked, once.
    Registry::pRegisterHook(QStringLiteral("TForm_Buy_BuyDocuments.pManageForm"), [](const QVariantList &a) {
        auto *window = qobject_cast<TForm_Buy_BuyDocuments *>(a.value(0).value<QObject *>());
        if (!window) return QVariant(false);
        if (window->vManaged || window->pManageForm(a.value(1).toInt())) return QVariant(true);
        // Not prepared: the window goes as soon as its opener has shown it.
        QTimer::singleShot(0, window, [window] {
            window->close();
            window->deleteLater();
        });
        return QVariant(false);
    });
    // The returns' templates are named as the warehouse's, whose module is asked for them by name.
    for (const char *module : {"TForm_Buy_Main", "TForm_Clr_Main"})
        Registry::pRegisterHook(QLatin1String(module) + QStringLiteral(".ConfigPrintTable"),
                                [](const QVariantList &) {
                                    TForm_Buy_BuyDocuments::pRegisterPrints();
                                    return QVariant();
                                });
    Registry::pRegisterHook(QStringLiteral("TForm_Buy_Main.ConfingPrint"), [](const QVariantList &arguments) {
        if (auto *report = arguments.value(0).value<ReportEngine *>()) pMainConfingPrint(*report);
        return QVariant();
    });
}
