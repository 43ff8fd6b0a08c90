#include "shop/Unit_Store_Document.h"

#include "Unit_Sal_Settings.h"
#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_DataSetHelpers.h"
#include "data/Unit_RecordVersion.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"
#include "documents/Unit_Clr_BarcodeBox.h"
#include "documents/Unit_Sal_SaleDocumentWindowData.h"
#include "documents/Unit_Sal_SaleDocumentsData.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "master/Unit_Sal_CustomerAddress.h"
#include "reports/Unit_Sal_CustomerAccount.h"
#include "requests/Unit_Clr_RqstPickers.h"
#include "shop/Unit_Store_Parameters.h"
#include "shop/Unit_Store_SalePrice.h"
#include "text/Unit_Keyboard.h"
#include "trade/Unit_Sal_TradeDocument.h"
#include "trade/Unit_Sal_TradeRows.h"
#include "trade/Unit_Sal_TradeRowsData.h"
#include "trade/Unit_Sal_TradeWidgets.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QShowEvent>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// The custom items' header columns by their kind (1..5).
const char *const CustomColumns[] = {"",
                                     "RecNo_SaleCenter",
                                     "RecNo_Project",
                                     "RecNo_DeliverySite",
                                     "RecNo_GroupCustomer",
                                     "RNPersona_Supplier"};
const char *const CustomNames[] = {"",         "SaleCenterName", "NameProject",
                                   "SiteName", "GroupName",      "SupplierName"};

using TradeWidgets::fEdit;
using TradeWidgets::fLabel;
using TradeWidgets::fNameBox;

QComboBox *fCombo(const char *name, QWidget *parent)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(QLatin1String(name));
    return box;
}

void pFillCombo(QComboBox *box, const QList<StoreDocumentData::Choice> &choices, bool none = false)
{
    const int kept = box->currentData().toInt();
    box->clear();
    if (none) box->addItem(QString(), 0);
    for (const StoreDocumentData::Choice &c : choices)
        box->addItem(c.name, c.key);
    const int at = box->findData(kept);
    box->setCurrentIndex(at >= 0 ? at : 0);
}

void pSelect(QComboBox *box, int key)
{
    const int at = box->findData(key);
    if (at >= 0) box->setCurrentIndex(at);
}

QVariant fKey(int key)
{
    return key == 0 ? QVariant() : QVariant(key);
}
} // namespace

TForm_Store_Document::TForm_Store_Document(QWidget *parent) : TDocumentFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Store_Document"));
    setLayoutDirection(Qt::RightToLeft);
    setWindowTitle(QStringLiteral("اسناد فروشگاهی"));

    // The item panel.
    auto *items = new QGroupBox(QStringLiteral("کالا و خدمات"), this);
    items->setObjectName(QStringLiteral("Panel_Objects"));
    Edit_Search = fEdit("Edit_Search", items);
    Edit_Search->setPlaceholderText(QStringLiteral("جستجو"));
    RadioGroup_Kind = new QButtonGroup(this);
    auto *goods = new QRadioButton(QStringLiteral("کالا"), items);
    auto *services = new QRadioButton(QStringLiteral("خدمات"), items);
    goods->setChecked(true);
    RadioGroup_Kind->addButton(goods, 1);
    RadioGroup_Kind->addButton(services, 2);
    CheckBox_Inventory = new QCheckBox(QStringLiteral("فقط کالاهایی که موجودی دارند نمایش داده شود"), items);
    CheckBox_Inventory->setObjectName(QStringLiteral("CheckBox_Inventory"));
    Grid_Objects = new TMyDBGrid(items);
    Grid_Objects->setObjectName(QStringLiteral("Grid_Objects"));
    Grid_Objects->SetReadOnly(true);
    for (const auto &[field, title] :
         std::initializer_list<std::pair<const char *, const char *>>{{"BarCode", "بارکد"},
                                                                      {"CodeObject", "کد"},
                                                                      {"NameObject", "عنوان"},
                                                                      {"NameScruple", "واحد"},
                                                                      {"TechnicalSpecs", "کدفنی"}}) {
        TColumn *column = Grid_Objects->Columns().Add();
        column->SetFieldName(QLatin1String(field));
        column->Title().SetCaption(QString::fromUtf8(title));
    }
    Grid_Objects->SetDataSource(&ADO_Object);
    Label_Price = fLabel(QString(), items, "Label_Price");
    Label_Inventory = fLabel(QString(), items, "Label_Inventory");
    auto *itemLayout = new QGridLayout(items);
    itemLayout->addWidget(Edit_Search, 0, 0, 1, 2);
    itemLayout->addWidget(goods, 1, 0);
    itemLayout->addWidget(services, 1, 1);
    itemLayout->addWidget(CheckBox_Inventory, 2, 0, 1, 2);
    itemLayout->addWidget(Grid_Objects, 3, 0, 1, 2);
    itemLayout->addWidget(fLabel(QStringLiteral("اعلامیه قیمت:"), items), 4, 0);
    itemLayout->addWidget(Label_Price, 4, 1);
    itemLayout->addWidget(fLabel(QStringLiteral("مقدار موجودی:"), items), 5, 0);
    itemLayout->addWidget(Label_Inventory, 5, 1);
    items->setMaximumWidth(380);
    // The search reads one page of the list as the text changes, in the letters the database keeps.
    auto *searchTimer = new QTimer(this);
    searchTimer->setSingleShot(true);
    searchTimer->setInterval(250);
    connect(searchTimer, &QTimer::timeout, this, [this] { CADO_Object(); });
    connect(Edit_Search, &QLineEdit::textEdited, this, [this, searchTimer](const QString &text) {
        const QString normal = fNormalizePersian(text);
        if (normal != text) {
            Edit_Search->setText(normal);
            Edit_Search->setCursorPosition(int(normal.size()));
        }
        searchTimer->start();
    });
    connect(RadioGroup_Kind, &QButtonGroup::idClicked, this, [this] { CADO_Object(); });
    connect(CheckBox_Inventory, &QCheckBox::clicked, this, [this] { CADO_Object(); });
    connect(Grid_Objects, &QAbstractItemView::doubleClicked, this, [this] { pAddObject(); });
    connect(&ADO_Object, &DataSet::currentChanged, this, [this] { pCurrentItem(); });
    Grid_Objects->installEventFilter(this);

    // The document's header.
    QWidget *doc = new QWidget(this);
    MyEdit_DocumentNo = fEdit("MyEdit_DocumentNo", doc, edDigit);
    MyEdit_DocumentNo->setReadOnly(true);
    MyEdit_DocumentDate = fEdit("MyEdit_DocumentDate", doc, edShamsiDate);
    Label_Status = fLabel(QString(), doc, "Label_Status");
    Label_Status->setStyleSheet(QStringLiteral("color: blue"));
    MyEdit_CustomerCode = fEdit("MyEdit_CustomerCode", doc);
    MyEdit_CustomerName = fNameBox("MyEdit_CustomerName", doc);
    MyEdit_SellerCode = fEdit("MyEdit_SellerCode", doc);
    MyEdit_SellerName = fNameBox("MyEdit_SellerName", doc);
    MyEdit_FullDes = fEdit("MyEdit_FullDes", doc);
    MyEdit_Tell = fEdit("MyEdit_Tell", doc);
    ComboBox_Process = fCombo("ComboBox_Process", doc);
    ComboBox_Cellar = fCombo("ComboBox_Cellar", doc);
    ComboBox_CashBox = fCombo("ComboBox_CashBox", doc);
    ComboBox_ReceiptMethod = fCombo("ComboBox_ReceiptMethod", doc);
    ComboBox_ReceiptMethod->addItem(QStringLiteral("نقدی"), 0);
    ComboBox_ReceiptMethod->addItem(QStringLiteral("کارت خوان"), 1);
    ComboBox_ReceiptMethod->addItem(QStringLiteral("ترکیبی"), 2);
    for (int n = 0; n < 3; ++n) {
        ComboBox_Custom[n] = fCombo(qPrintable(QStringLiteral("cxButtonEdit_Custom%1").arg(n + 1)), doc);
        Label_Custom[n] = fLabel(QString(), doc);
    }
    connect(MyEdit_CustomerCode, &QLineEdit::textEdited, this, [this] { pFindCustomer(); });
    connect(MyEdit_CustomerCode, &QLineEdit::returnPressed, this, [this] {
        if (vRefCustomer == 0)
            pPickCustomer();
        else
            MyEdit_SellerCode->setFocus();
    });
    connect(MyEdit_SellerCode, &QLineEdit::textEdited, this, [this] { pFindSeller(); });
    connect(MyEdit_SellerCode, &QLineEdit::returnPressed, this, [this] {
        if (vRefSeller == 0 && !MyEdit_SellerCode->text().trimmed().isEmpty())
            pPickSeller();
        else
            Rows->Edit_Barcode->setFocus();
    });
    // Another warehouse shows no document: its rows are another warehouse's; the item list is its own.
    connect(ComboBox_Cellar, &QComboBox::activated, this, [this] {
        pRowSettings();
        CADO_Object();
        if (!fEditing()) pShowDocument(0);
    });
    connect(ComboBox_Process, &QComboBox::activated, this, [this] {
        if (!fEditing()) pShowDocument(0);
    });
    for (QComboBox *box : {ComboBox_Process, ComboBox_CashBox, ComboBox_Cellar})
        connect(box, &QComboBox::currentIndexChanged, this, [this] { pShowLacks(); });

    auto *header = new QGridLayout;
    const auto cell = [header, doc](int row, int column, const QString &caption, QWidget *w1,
                                    QWidget *w2 = nullptr) {
        header->addWidget(fLabel(caption, doc), row, column * 3);
        if (w2) {
            header->addWidget(w1, row, column * 3 + 1);
            header->addWidget(w2, row, column * 3 + 2);
        } else {
            header->addWidget(w1, row, column * 3 + 1, 1, 2);
        }
    };
    cell(0, 0, QStringLiteral("شماره:"), MyEdit_DocumentNo);
    cell(0, 1, QStringLiteral("تاریخ:"), MyEdit_DocumentDate);
    cell(0, 2, QStringLiteral("وضعیت:"), Label_Status);
    auto *customerBox = new QWidget(doc);
    auto *customerLayout = new QHBoxLayout(customerBox);
    customerLayout->setContentsMargins(0, 0, 0, 0);
    customerLayout->addWidget(MyEdit_CustomerName, 1);
    auto *customerTools = new QToolBar(customerBox);
    customerTools->setObjectName(QStringLiteral("ToolBar_Customer"));
    customerLayout->addWidget(customerTools);
    cell(1, 0, QStringLiteral("مشتری:"), MyEdit_CustomerCode, customerBox);
    cell(1, 1, QStringLiteral("واسط فروش:"), MyEdit_SellerCode, MyEdit_SellerName);
    cell(1, 2, QStringLiteral("فرایند فروش:"), ComboBox_Process);
    cell(2, 0, QStringLiteral("انبار:"), ComboBox_Cellar);
    cell(2, 1, QStringLiteral("صندوق فروشگاهی:"), ComboBox_CashBox);
    cell(2, 2, QStringLiteral("نحوه تسویه:"), ComboBox_ReceiptMethod);
    cell(3, 0, QStringLiteral("توضیحات:"), MyEdit_FullDes);
    cell(3, 1, QStringLiteral("تلفن:"), MyEdit_Tell);
    for (int n = 0; n < 3; ++n) {
        header->addWidget(Label_Custom[n], 4, n * 3);
        header->addWidget(ComboBox_Custom[n], 4, n * 3 + 1, 1, 2);
    }
    for (QWidget *code :
         {static_cast<QWidget *>(MyEdit_CustomerCode), static_cast<QWidget *>(MyEdit_SellerCode)})
        code->setMaximumWidth(90);

    // The rows, their figures and totals.
    Rows = new TSal_TradeRows(doc);
    MyDBGrid_Exportation = Rows->MyDBGrid_Exportation;
    // The shop reads its scanner's codes itself: weighed-goods labels and the scanner's commands.
    disconnect(Rows->Edit_Barcode, &TClr_BarcodeBox::scanned, Rows, nullptr);
    connect(Rows->Edit_Barcode, &TClr_BarcodeBox::scanned, this,
            [this](const QString &code) { pScanned(code); });
    Rows->vHooks.price = [this](const TradePriceRequest &r) -> std::optional<TradePrice> {
        const StorePrices::DeclaredPrice declared = StorePrices::fDeclaredPrice(
            r.kind, r.item, r.unit, MyEdit_DocumentDate->text(), 0, ComboBox_Process->currentData().toInt());
        if (!declared.found || declared.rate.isZero()) return std::nullopt;
        TradePrice price;
        price.rate = declared.rate;
        price.refSalePrice = declared.dRecNo;
        price.editRate = declared.indexTypePrice == 2;
        return price;
    };
    Rows->vHooks.rowKey = [this] { return vNextKey--; };
    // A row's warehouse is one of the shop's warehouses.
    Rows->vHooks.cellarFilter = StoreDocumentData::fShopCellarTerm;
    connect(Rows, &TSal_TradeRows::totalsChanged, this, [this] { pSumRial(); });
    connect(Rows, &TSal_TradeRows::rowChanged, this, [this] { pSumRial(); });
    Panel_Totals = TradeWidgets::fTotalsPanel(doc, "Panel_Totals",
                                              {{"جمع مبلغ فاکتور:", "MyEdit_SumAmount", &MyEdit_SumAmount},
                                               {"جمع تخفیفات:", "MyEdit_SumDeduct", &MyEdit_SumDeduct},
                                               {"جمع ارزش افزوده:", "MyEdit_SumAdd", &MyEdit_SumAdd},
                                               {"مبلغ قابل پرداخت:", "MyEdit_SumTot", &MyEdit_SumTot}});

    // The factors panel, shown by its actions.
    Panel_Belong = new QGroupBox(QStringLiteral("عوامل فاکتور"), doc);
    Panel_Belong->setObjectName(QStringLiteral("Panel_Belong"));
    ComboBox_Belong = fCombo("ComboBox_Belong", Panel_Belong);
    MyEdit_BelongValue = fEdit("MyEdit_BelongValue", Panel_Belong);
    MyEdit_BelongValue->setPlaceholderText(QStringLiteral("ريال/درصد"));
    Radio_BelongRow = new QRadioButton(QStringLiteral("اعمال درردیف"), Panel_Belong);
    Radio_BelongAll = new QRadioButton(QStringLiteral("اعمال کلی"), Panel_Belong);
    Radio_BelongAll->setChecked(true);

    // Actions.
    AclNew->setText(QStringLiteral("جدید F1"));
    AclNew->setShortcuts({QKeySequence(Qt::Key_F1), QKeySequence(Qt::CTRL | Qt::Key_Insert)});
    AclOk->setText(QStringLiteral("ثبت F2"));
    AclEdit->setText(QStringLiteral("ویرایش F3"));
    AclUndo->setText(QStringLiteral("لغو F4"));
    AclUndo->setShortcuts({QKeySequence(Qt::Key_F4), QKeySequence(Qt::CTRL | Qt::Key_Z)});
    AclDelete->setText(QStringLiteral("حذف Ctrl+Del"));
    AclPrinting->setText(QStringLiteral("چاپ F9"));
    AclPrinting->setShortcut(QKeySequence(Qt::Key_F9));
    AclNote = fAddAction("AclNote", QStringLiteral("یادداشت"), [this] { pSaveDocument(0); });
    AclDel = fAddAction(
        "AclDel", QStringLiteral("حذف ردیف F7"),
        [this] {
            if (!fEditing() || Rows->ADO_Exportation.isEmpty()) return;
            if (fAccessDenied(QStringLiteral("حذف"), StoreDocumentData::RightDeleteRow)) return;
            Rows->AclDelExecute();
            pSumRial();
        },
        QKeySequence(Qt::Key_F7));
    AclDedBelong = fAddAction(
        "AclDedBelong", QStringLiteral("تخفیفات F11"), [this] { pOpenBelong(true); },
        QKeySequence(Qt::Key_F11));
    AclAddBelong = fAddAction("AclAddBelong", QStringLiteral("ارزش افزوده"), [this] { pOpenBelong(false); });
    AclCalculateBelong =
        fAddAction("AclCalculateBelong", QStringLiteral("محاسبه"), [this] { AclCalculateBelongExecute(); });
    AclDeleteBelong =
        fAddAction("AclDeleteBelong", QStringLiteral("حذف "), [this] { AclDeleteBelongExecute(); });
    QAction *closeBelong = fAddAction("AclCloseBelong", QStringLiteral("بستن"), [this] {
        MyEdit_BelongValue->clear();
        Panel_Belong->hide();
    });
    // From the keyboard: Enter in the value applies the factor.
    connect(MyEdit_BelongValue, &QLineEdit::returnPressed, AclCalculateBelong, &QAction::trigger);
    AclSelectCustomer = fAddAction("AclSelectCustomer", QStringLiteral("جستجو"), [this] {
        if (!fEditing()) return;
        MyEdit_CustomerCode->setFocus();
        pPickCustomer();
    });
    AclNewCustomer = fAddAction("AclNewCustomer", QStringLiteral("تعریف مشتری"), [this] {
        if (fShowFormModal(QStringLiteral("TForm_Acc_DefinePersona"), this) < 0)
            pMsgError(QStringLiteral("پنجره تعریف اشخاص در این نسخه از برنامه نصب نشده است."));
    });
    AclInfoCustomer = fAddAction("AclInfoCustomer", QStringLiteral("اطلاعات مشتری"), [this] {
        if (vRefCustomer == 0) return;
        TForm_Sal_CustomerAddress window(this);
        window.ManageForm(QString::number(vRefCustomer), MyEdit_CustomerCode->text(),
                          MyEdit_CustomerName->text(), !fEditing());
        if (window.CADO_BaseInfo()) fShowFormModal(window);
    });
    AclcustomerAccount = fAddAction("AclcustomerAccount", QStringLiteral("حساب مشتری"), [this] {
        if (vRefCustomer == 0) return;
        // The customer's statement to the document's date, earlier years in its opening line; it reads the
        // ledgers only, so the rows on screen stay as they are.
        SaleCustomerTurnover::fShowStatement(this, vRefCustomer, MyEdit_CustomerName->text(),
                                             Session.FiscalYearStart, MyEdit_DocumentDate->text(), true);
    });
    AclBelongList =
        fAddAction("AclBelongList", QStringLiteral("لیست عوامل فاکتور"), [this] { AclBelongListExecute(); });
    AclCopyDocument =
        fAddAction("AclCopyDocument", QStringLiteral("کپی سند"), [this] { AclCopyDocumentExecute(); });
    AclPrintPreview = fAddAction(
        "AclPrintPreview", QStringLiteral("پیش نمایش F10"), [this] { pPrint(2); }, QKeySequence(Qt::Key_F10));
    AclPrintSetup = fAddAction("AclPrintSetup", QStringLiteral("تنظیمات چاپ"), [this] { pPrint(3); });
    AclListDocs = fAddAction(
        "AclListDocs", QStringLiteral("Ctrl+D لیست اسناد"), [this] { pOpenList(1); },
        QKeySequence(Qt::CTRL | Qt::Key_D));
    AclConfirmedList = fAddAction(
        "AclConfirmedList", QStringLiteral("لیست اسناد تایید شده Ctrl+R"),
        [this] { AclConfirmedListExecute(); }, QKeySequence(Qt::CTRL | Qt::Key_R));
    AclListCustomerSales = fAddAction(
        "AclListCustomerSales", QStringLiteral("سابقه فروش مشتری"), [this] { pOpenList(2); },
        QKeySequence(Qt::CTRL | Qt::Key_E));
    AclListObjectSales = fAddAction(
        "AclListObjectSales", QStringLiteral("سابقه فروش کالا"), [this] { pOpenList(3); },
        QKeySequence(Qt::CTRL | Qt::Key_W));
    AclListCustomerAndObjectSales = fAddAction(
        "AclListCustomerAndObjectSales", QStringLiteral("سابقه فروش کالا به مشتری"), [this] { pOpenList(4); },
        QKeySequence(Qt::CTRL | Qt::Key_Q));
    AclRecieve = fAddAction(
        "AclRecieve", QStringLiteral("تایید و تسویه F12"), [this] { AclRecieveExecute(); },
        QKeySequence(Qt::Key_F12));
    AclSendDocToSale = fAddAction("AclSendDocToSale", QStringLiteral("تایید و صدور سند"),
                                  [this] { AclSendDocToSaleExecute(); });
    AclDeleteSaleDoc = fAddAction("AclDeleteSaleDoc", QStringLiteral("برگشت سند از سیستم اصلی"),
                                  [this] { AclDeleteSaleDocExecute(); });
    AclShowSaleDoc = fAddAction("AclShowSaleDoc", QStringLiteral("مشاهده سند در سیستم اصلی"),
                                [this] { AclShowSaleDocExecute(); });
    AclSendDocCellar = fAddAction("AclSendDocCellar", QStringLiteral("صدور حواله تحویل کالا"),
                                  [this] { AclSendDocCellarExecute(); });
    AclShowDocCellar = fAddAction("AclShowDocCellar", QStringLiteral("مشاهده حواله انبار"),
                                  [this] { pShowStoreDelivery(vID); });

    auto *belongLayout = new QHBoxLayout(Panel_Belong);
    belongLayout->addWidget(fLabel(QStringLiteral("تخفیف:"), Panel_Belong));
    belongLayout->addWidget(ComboBox_Belong, 1);
    belongLayout->addWidget(MyEdit_BelongValue);
    belongLayout->addWidget(Radio_BelongRow);
    belongLayout->addWidget(Radio_BelongAll);
    auto *belongBar = new QToolBar(Panel_Belong);
    belongBar->addActions({AclCalculateBelong, AclDeleteBelong, closeBelong});
    belongLayout->addWidget(belongBar);
    Panel_Belong->hide();

    auto *docLayout = new QVBoxLayout(doc);
    docLayout->setContentsMargins(0, 0, 0, 0);
    docLayout->addLayout(header);
    Label_Lacks = fLabel(QString(), doc);
    Label_Lacks->setObjectName(QStringLiteral("Label_Lacks"));
    Label_Lacks->setWordWrap(true);
    Label_Lacks->setStyleSheet(QStringLiteral("color: #a00000;"));
    Label_Lacks->hide();
    docLayout->addWidget(Label_Lacks);
    docLayout->addWidget(Rows, 1);
    docLayout->addWidget(Panel_Belong);
    docLayout->addWidget(Panel_Totals);
    Label_HiddenAmounts = fHiddenAmountsLine(doc);
    docLayout->addWidget(Label_HiddenAmounts);

    // Beside the customer's name there is room for the search and one menu of the rest.
    customerTools->addAction(AclSelectCustomer);
    customerTools->addWidget(fMenuButton("ToolButton_Customer", QStringLiteral("عملیات مشتری"),
                                         {AclNewCustomer, AclInfoCustomer, AclcustomerAccount}, customerBox));
    auto *toolBar = new QToolBar(this);
    toolBar->addActions({AclNew, AclOk, AclNote, AclEdit, AclUndo, AclDelete, AclCopyDocument, AclPrinting,
                         AclPrintPreview, AclPrintSetup, AclRecieve, AclExit});
    auto *rowsBar = new QToolBar(this);
    // The lists of sales are under the main menu button («منوی اصلی»): the row bar has no room for them.
    rowsBar->addActions({AclDel, AclDedBelong, AclAddBelong, AclBelongList, AclSendDocToSale,
                         AclDeleteSaleDoc, AclShowSaleDoc, AclSendDocCellar, AclShowDocCellar});
    // The side menus into the other modules, opened as the shell's menus open them.
    auto *menuButton = new QToolButton(this);
    menuButton->setObjectName(QStringLiteral("ToolButton_Menu"));
    menuButton->setText(QStringLiteral("منوی اصلی"));
    menuButton->setPopupMode(QToolButton::InstantPopup);
    menuButton->setMenu(fSideMenu());
    toolBar->addWidget(menuButton);
    auto *body = new QHBoxLayout;
    body->addWidget(doc, 1);
    body->addWidget(items);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addWidget(rowsBar);
    layout->addLayout(body, 1);

    pSetRight(Verb::New, StoreDocumentData::RightNew);
    pSetRight(Verb::Edit, StoreDocumentData::RightEdit);
    pSetRight(Verb::Delete, StoreDocumentData::RightDelete);
    const SqlStatement head = StoreDocumentData::fHead(0);
    ADO_HeadDocument.setSql(head.sql, head.values);
    Rows->ADO_Exportation.setSql(TradeRowsData::fRowsSql(fSalDocumentRowsSource()), {Session.CompanyCode});
    addEditControls({MyEdit_DocumentDate, MyEdit_CustomerCode, MyEdit_SellerCode, MyEdit_FullDes, MyEdit_Tell,
                     ComboBox_Custom[0], ComboBox_Custom[1], ComboBox_Custom[2]});
    vKeyFields = QStringList{QStringLiteral("Id")};
    setDocument(&ADO_HeadDocument, &Rows->ADO_Exportation, MyDBGrid_Exportation, QStringLiteral("Id"),
                QString());
    connect(AclOk, &QAction::enabledChanged, this, [this](bool) { pManageLockState(); });
    // Within a 1366x768 screen with the task bar.
    resize(1340, 690);
}

TForm_Store_Document::~TForm_Store_Document()
{
    if (!vShown) return;
    try {
        ShopDocumentsData::pManage(QStringLiteral("{DelTemp}"), 0);
    } catch (const SqlError &) {
        // The buffer is the session's own and emptied by the next window.
    }
}

void TForm_Store_Document::showEvent(QShowEvent *event)
{
    TDocumentFormBase::showEvent(event);
    if (!event->spontaneous()) AclFormShowExecute();
}

void TForm_Store_Document::AclFormShowExecute()
{
    pScreenCursor(Qt::WaitCursor);
    // A failing read leaves the settings and defaults as they were.
    try {
        vSettings = StoreSettings::fRead(Session.CompanyCode);
    } catch (const SqlError &) {
    }
    try {
        vDefaults = StoreDocumentData::fDefaults();
    } catch (const SqlError &) {
    }
    vShowAmounts = fShowsSaleAmounts();
    Panel_Totals->setVisible(vShowAmounts);
    Label_HiddenAmounts->setVisible(!vShowAmounts);
    Label_Price->setVisible(vShowAmounts);
    pFillBoxes();
    pRowSettings();
    vShown = true;
    pScreenCursor(Qt::ArrowCursor);
    pShowDocument(vID);
    CADO_Object();
}

void TForm_Store_Document::pFillBoxes()
{
    try {
        pFillCombo(ComboBox_Process, StoreDocumentData::fProcesses());
        pFillCombo(ComboBox_Cellar, StoreDocumentData::fCellars(), true);
        pFillCombo(ComboBox_CashBox, StoreDocumentData::fCashBoxes());
        pFillCombo(ComboBox_Belong, StoreDocumentData::fDeductions());
        for (int n = 0; n < 3; ++n) {
            const StoreSettings::CustomItem &item = vSettings.CustomItems[n];
            const bool shown = item.Index > 0;
            ComboBox_Custom[n]->setVisible(shown);
            Label_Custom[n]->setVisible(shown);
            Label_Custom[n]->setText(item.Caption + u':');
            ComboBox_Custom[n]->setPlaceholderText(item.Caption);
            if (shown) pFillCombo(ComboBox_Custom[n], StoreDocumentData::fCustomChoices(item.Index), true);
        }
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
    pSelect(ComboBox_Process, vDefaults.process);
    pSelect(ComboBox_Cellar, vDefaults.cellar);
    pSelect(ComboBox_CashBox, vDefaults.cashBox);
}

void TForm_Store_Document::pRowSettings()
{
    TradeRowSettings s;
    // A shop document keeps no attributes or serials of its rows.
    s.rowAttributes = false;
    s.shown = {};
    for (int c : {tcRow, tcBarCode, tcCodeObject, tcNameObject, tcQty, tcNameScruple, tcRate, tcAmount,
                  tcDAmountBelong, tcTotalPureAmount, tcDes})
        s.shown[c] = true;
    // The tax column only where the shop works its tax out.
    s.shown[tcAAmountBelong] = vSettings.AutoCalcTollAnTaxIndex != 0;
    s.shown[tcNameCellar] = vSettings.ShowCellarInRows;
    s.titles[tcRow] = QStringLiteral("ردیف");
    s.titles[tcNameCellar] = QStringLiteral("انبار");
    s.titles[tcBarCode] = QStringLiteral("بارکد");
    s.titles[tcCodeObject] = QStringLiteral("کد کالا");
    s.titles[tcNameObject] = QStringLiteral("عنوان کالا");
    s.titles[tcRate] = QStringLiteral("فی");
    s.titles[tcDes] = QStringLiteral("توضیحات");
    s.showAmounts = vShowAmounts;
    // A row without a price is asked about once, by the save, for the document.
    s.askMissingPrice = false;
    s.startColumn = tcBarCode;
    s.assets = false;
    s.ratePlaces = 0;
    Rows->pSetSettings(s);
    TradeRowDefaults defaults;
    defaults.rnCellar = ComboBox_Cellar->currentData().toInt();
    defaults.nameCellar = defaults.rnCellar ? ComboBox_Cellar->currentText() : QString();
    Rows->vDefaults = defaults;
    AclAddBelong->setVisible(vSettings.AutoCalcTollAnTaxIndex != 0);
}

void TForm_Store_Document::pShowDocument(int id)
{
    vID = id;
    ADO_HeadDocument.close();
    const SqlStatement head = StoreDocumentData::fHead(id);
    ADO_HeadDocument.setSql(head.sql, head.values);
    try {
        ADO_HeadDocument.open();
    } catch (const SqlError &) {
        // A failing read shows no document.
    }
    AclSearchExecute();
}

void TForm_Store_Document::AclSearchExecute()
{
    TDocumentFormBase::AclSearchExecute();
    pManageLockState();
}

void TForm_Store_Document::AclFetchExecute()
{
    const DataSet &h = ADO_HeadDocument;
    vID = h.value(QStringLiteral("Id")).toInt();
    vIndexStatus = h.value(QStringLiteral("IndexStatus")).toInt();
    vAdvertNo = h.value(QStringLiteral("AdvertNo")).toInt();
    MyEdit_DocumentNo->setText(h.asString(QStringLiteral("DocumentNo")));
    MyEdit_DocumentDate->setText(h.asString(QStringLiteral("DocumentDate")));
    Label_Status->setText(h.asString(QStringLiteral("Status")));
    vRefCustomer = h.value(QStringLiteral("RecNo_Customer")).toInt();
    MyEdit_CustomerCode->setText(h.asString(QStringLiteral("CustomerCode")));
    MyEdit_CustomerName->setText(h.asString(QStringLiteral("CustomerName")));
    vRefSeller = h.value(QStringLiteral("RecNo_Seller")).toInt();
    MyEdit_SellerCode->setText(h.asString(QStringLiteral("SellerCode")));
    MyEdit_SellerName->setText(h.asString(QStringLiteral("SellerName")));
    MyEdit_FullDes->setText(h.asString(QStringLiteral("FullDes")));
    MyEdit_Tell->setText(h.asString(QStringLiteral("Tell")));
    pSelect(ComboBox_Process, h.value(QStringLiteral("RecNo_Process")).toInt());
    pSelect(ComboBox_CashBox, h.value(QStringLiteral("Id_StoreCashBox")).toInt());
    pSelect(ComboBox_Cellar, h.value(QStringLiteral("RecNo_Cellar")).toInt());
    pSelect(ComboBox_ReceiptMethod, vDefaults.receiptMethod);
    for (int n = 0; n < 3; ++n) {
        const int kind = vSettings.CustomItems[n].Index;
        if (kind <= 0) continue;
        const int key = h.value(QLatin1String(CustomColumns[kind])).toInt();
        const int at = ComboBox_Custom[n]->findData(key);
        if (at < 0 && key != 0)
            ComboBox_Custom[n]->addItem(h.asString(QLatin1String(CustomNames[kind])), key);
        ComboBox_Custom[n]->setCurrentIndex(std::max(0, ComboBox_Custom[n]->findData(key)));
    }
    try {
        ShopDocumentsData::pManage(QStringLiteral("{DelTemp}{Fetch}"), vID);
        pReOpenDataSet(Rows->ADO_Exportation, QStringLiteral("AutoNumber"));
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
    pRowSettings();
    pSumRial();
}

void TForm_Store_Document::AclClearExecute()
{
    vID = 0;
    vIndexStatus = -1;
    vAdvertNo = 0;
    vRefCustomer = vRefSeller = 0;
    for (TMyEdit *edit : {MyEdit_DocumentNo, MyEdit_CustomerCode, MyEdit_CustomerName, MyEdit_SellerCode,
                          MyEdit_SellerName, MyEdit_FullDes, MyEdit_Tell})
        edit->clear();
    MyEdit_DocumentDate->setText(Session.TodaySolar);
    Label_Status->clear();
    if (vShown) {
        try {
            ShopDocumentsData::pManage(QStringLiteral("{DelTemp}"), 0);
        } catch (const SqlError &error) {
            pMsgSqlError(error);
        }
    }
    pSetDefaults();
    pSumRial();
}

void TForm_Store_Document::pSetDefaults()
{
    try {
        if (vDefaults.customer != 0) {
            if (const StoreDocumentData::Choice customer = StoreDocumentData::fActiveCustomerOf(vDefaults.customer);
                customer.key != 0) {
                vRefCustomer = vDefaults.customer;
                MyEdit_CustomerCode->setText(customer.code);
                MyEdit_CustomerName->setText(customer.name);
            }
        }
        if (vDefaults.seller != 0 && vSettings.CursorIndexOnNewDocument != 1) {
            if (const StoreDocumentData::Choice seller = StoreDocumentData::fSellerOf(vDefaults.seller);
                seller.key != 0) {
                vRefSeller = vDefaults.seller;
                MyEdit_SellerCode->setText(seller.code);
                MyEdit_SellerName->setText(seller.name);
            }
        }
        for (int n = 0; n < 3; ++n) {
            const StoreSettings::CustomItem &item = vSettings.CustomItems[n];
            ComboBox_Custom[n]->setCurrentIndex(0);
            if (item.Index > 0 && item.DefaultValue > 0) pSelect(ComboBox_Custom[n], item.DefaultValue);
        }
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
    pSelect(ComboBox_ReceiptMethod, vDefaults.receiptMethod);
}

void TForm_Store_Document::AclNewExecute()
{
    TDocumentFormBase::AclNewExecute();
    if (!fEditing()) return;
    pManageLockState();
    Rows->Edit_Barcode->setFocus();
}

void TForm_Store_Document::AclEditExecute()
{
    if (vID == 0) return;
    if (vAdvertNo != 0) {
        pMsgError(QStringLiteral("سند در وضعیت تایید قرار دارد!"));
        return;
    }
    TDocumentFormBase::AclEditExecute();
    if (!fEditing()) return;
    pManageLockState();
    Rows->Edit_Barcode->setFocus();
}

void TForm_Store_Document::AclUndoExecute()
{
    if (!fUndoConfirmed()) return;
    TDocumentFormBase::AclUndoExecute();
    pShowDocument(vNew ? 0 : vID);
}

void TForm_Store_Document::AclDeleteExecute()
{
    if (vID == 0) return;
    if (vAdvertNo != 0) {
        pMsgError(QStringLiteral("سند در وضعیت تایید قرار دارد!"));
        return;
    }
    TDocumentFormBase::AclDeleteExecute();
}

void TForm_Store_Document::pDelete()
{
    try {
        ShopDocumentsData::pManage(QStringLiteral("{Delete}"), vID,
                                   ADO_HeadDocument.value(RecordVersionColumn));
    } catch (const SaleDocumentRefused &refused) {
        pMsgError(QStringLiteral("امکان حذف سند وجود ندارد") + u'\n' + refused.text);
        throw ActionAborted();
    }
    const SqlStatement head = StoreDocumentData::fHead(0);
    ADO_HeadDocument.setSql(head.sql, head.values);
}

void TForm_Store_Document::pSaveDocument(int status)
{
    if (!fEditing()) return;
    vSaveStatus = status;
    AclOkExecute();
}

void TForm_Store_Document::AclOkExecute()
{
    vAccept.clear();
    for (;;) {
        vQuestion.clear();
        TDocumentFormBase::AclOkExecute();
        if (vQuestion.isEmpty()) break;
        // A registered row without a price: the save goes on only when the user says so.
        if (fMsgYesNo(vQuestionText, MsgDlgBtn::Yes) != mrYes) {
            pMsgError(QStringLiteral("در ردیف %1 نرخ ریالی وارد نشده!").arg(vQuestionRow));
            break;
        }
        vAccept << vQuestion;
    }
    const int saved = vSaveStatus;
    vSaveStatus = 1;
    pManageLockState();
    // The shop may send a registered document to sales as soon as it is saved.
    if (!fEditing() && vID != 0 && saved > 0 && vSettings.AutoSendDocumentToSaleIndex == 1 && vAdvertNo == 0)
        AclSendDocToSaleExecute();
}

bool TForm_Store_Document::fMissing(bool condition, const QString &name, QWidget *focus)
{
    if (!condition) return false;
    pMsgEnter(name);
    if (focus) fSetFocus(focus);
    return true;
}

int TForm_Store_Document::fCustom(int n) const
{
    return ComboBox_Custom[n]->currentData().toInt();
}

bool TForm_Store_Document::fErrorInsert()
{
    if (vSaveStatus == 1) {
        if (fMissing(vRefCustomer == 0, QStringLiteral("مشتری"), MyEdit_CustomerCode) ||
            fMissing(ComboBox_Process->currentData().toInt() == 0, QStringLiteral("فرایند فروش"),
                     ComboBox_Process) ||
            fMissing(ComboBox_CashBox->currentData().toInt() == 0, QStringLiteral("صندوق فروشگاهی"),
                     ComboBox_CashBox) ||
            fMissing(vRefSeller == 0 && vDefaults.seller != 0, QStringLiteral("واسط فروش"),
                     MyEdit_SellerCode) ||
            fMissing(ComboBox_Cellar->currentData().toInt() == 0 && vDefaults.cellar != 0,
                     QStringLiteral("انبار"), ComboBox_Cellar))
            return true;
        const QString date = MyEdit_DocumentDate->text();
        if (date < Session.FiscalYearStart || date > Session.FiscalYearEnd) {
            pMsgError(QStringLiteral("تاريخ ورودي بايد در محدوده سال مالي باشد."));
            fSetFocus(MyEdit_DocumentDate);
            return true;
        }
    }
    for (int n = 0; n < 3; ++n)
        if (vSettings.CustomItems[n].Index > 0 &&
            fMissing(fCustom(n) == 0, vSettings.CustomItems[n].Caption, ComboBox_Custom[n]))
            return true;
    return Rows->fErrorAllRow();
}

QVariantMap TForm_Store_Document::fHeaderValues()
{
    QVariantMap h{{QStringLiteral("Id"), vNew ? 0 : vID},
                  {QStringLiteral("RecNo_FiscalYear"),
                   vNew || ADO_HeadDocument.isEmpty()
                       ? QVariant(Session.FiscalYearNo)
                       : ADO_HeadDocument.value(QStringLiteral("RecNo_FiscalYear"))},
                  {QStringLiteral("DocumentDate"), MyEdit_DocumentDate->text()},
                  {QStringLiteral("IndexStatus"), vSaveStatus},
                  {QStringLiteral("RecNo_Process"), fKey(ComboBox_Process->currentData().toInt())},
                  {QStringLiteral("Id_StoreCashBox"), fKey(ComboBox_CashBox->currentData().toInt())},
                  {QStringLiteral("RecNo_Seller"), fKey(vRefSeller)},
                  {QStringLiteral("RecNo_Customer"), fKey(vRefCustomer)},
                  {QStringLiteral("RecNo_Cellar"), fKey(ComboBox_Cellar->currentData().toInt())},
                  {QStringLiteral("FullDes"), MyEdit_FullDes->text().trimmed()},
                  {QStringLiteral("Tell"), MyEdit_Tell->text().trimmed()}};
    // A later field of the same kind wins.
    for (int n = 0; n < 3; ++n) {
        const int kind = vSettings.CustomItems[n].Index;
        if (kind > 0 && fCustom(n) != 0) h.insert(QLatin1String(CustomColumns[kind]), fCustom(n));
    }
    return h;
}

QList<QVariantMap> TForm_Store_Document::fLines() const
{
    return TradeDocument::fLines(Rows->ADO_Exportation, {false, true, QStringLiteral("Row")});
}

void TForm_Store_Document::pSave()
{
    StoreDocumentData::pWriteBuffer(fLines());
    // Automatic tax: the rows carry it as they are saved.
    if (vSettings.AutoCalcTollAnTaxIndex == 2 && vSettings.RecNoBelongTax != 0)
        StoreDocumentData::pCalculateBelong(0, QString(), 0, true, QStringLiteral("SaveTaxAndToll"), 1);
    QVariantMap header = fHeaderValues();
    if (!vNew) header.insert(QStringLiteral("RecordVersion"), fEditVersion());
    try {
        const StoreSavedDocument saved = ShopDocumentsData::fSave(header, vAccept);
        vID = saved.Id;
        const SqlStatement head = StoreDocumentData::fHead(saved.Id);
        ADO_HeadDocument.setSql(head.sql, head.values);
        pSetSavedKey(saved.Id);
    } catch (const SaleDocumentRefused &refused) {
        if (!refused.Question.isEmpty()) {
            vQuestion = refused.Question;
            vQuestionText = refused.text;
            vQuestionRow = refused.Line;
            throw ActionAborted();
        }
        if (refused.Line > 0) throw LineRefused{refused.Line, refused.text};
        throw;
    }
}

void TForm_Store_Document::pScanned(const QString &code)
{
    const QString text = code.trimmed();
    if (text.isEmpty()) return;
    // The scanner's commands: save the document entered as pending, or start the next one.
    if (vSettings.UseWireLessBarcodeReader) {
        bool command = false;
        if (vSettings.CursorIndexOnNewDocument == 0) {
            command =
                !vSettings.InsertRecordBarcode.isEmpty() && text == vSettings.InsertRecordBarcode.trimmed();
        } else {
            try {
                const StoreDocumentData::Choice seller = StoreDocumentData::fSeller(text);
                if (seller.key != 0) {
                    command = true;
                    if (fEditing()) {
                        vRefSeller = seller.key;
                        MyEdit_SellerCode->setText(seller.code);
                        MyEdit_SellerName->setText(seller.name);
                    }
                }
            } catch (const SqlError &error) {
                pMsgSqlError(error);
                return;
            }
        }
        if (command) {
            if (fEditing())
                pSaveDocument(0);
            else
                AclNew->trigger();
            Rows->Edit_Barcode->clear();
            return;
        }
    }
    if (!fEditing()) return;
    try {
        bool taken = false;
        // A label of the weighed layout's length whose item part names no item is an ordinary barcode (a
        // 13-digit layout would otherwise refuse every EAN-13 of the shop's packed goods).
        const std::optional<WeighedBarcode> weighed = fWeighedBarcode(vSettings, text);
        if (weighed && StoreDocumentData::fBarcodeSold(weighed->itemBarcode))
            taken = Rows->pBarcodeManage(weighed->itemBarcode, weighed->quantity);
        else
            taken = Rows->pBarcodeManage(text);
        Rows->Edit_Barcode->clear();
        if (taken) pRowsPosted();
        Rows->Edit_Barcode->setFocus();
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
    pSumRial();
}

void TForm_Store_Document::pFindCustomer()
{
    vRefCustomer = 0;
    MyEdit_CustomerName->clear();
    try {
        const StoreDocumentData::Choice c = StoreDocumentData::fCustomer(MyEdit_CustomerCode->text());
        vRefCustomer = c.key;
        MyEdit_CustomerName->setText(c.name);
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
    pManageLockState();
}

void TForm_Store_Document::pFindSeller()
{
    vRefSeller = 0;
    MyEdit_SellerName->clear();
    try {
        const StoreDocumentData::Choice c = StoreDocumentData::fSeller(MyEdit_SellerCode->text());
        vRefSeller = c.key;
        MyEdit_SellerName->setText(c.name);
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
}

void TForm_Store_Document::pPickCustomer()
{
    if (!fEditing()) return;
    const QList<QVariantMap> chosen = RqstPickers::fPickQueryRows(
        this, StoreDocumentData::fCustomersSql(), {Session.CompanyCode}, QStringLiteral("لیست مشتریان"),
        {{QStringLiteral("Code"), QStringLiteral("کد")}, {QStringLiteral("Name"), QStringLiteral("عنوان")}},
        500);
    if (chosen.isEmpty()) return;
    MyEdit_CustomerCode->setText(chosen.first().value(QStringLiteral("code")).toString());
    pFindCustomer();
    MyEdit_SellerCode->setFocus();
}

void TForm_Store_Document::pPickSeller()
{
    if (!fEditing()) return;
    const QList<QVariantMap> chosen = RqstPickers::fPickQueryRows(
        this, StoreDocumentData::fSellersSql(), {Session.CompanyCode}, QStringLiteral("لیست واسطه های فروش"),
        {{QStringLiteral("Code"), QStringLiteral("کد")}, {QStringLiteral("Name"), QStringLiteral("عنوان")}},
        500);
    if (chosen.isEmpty()) return;
    MyEdit_SellerCode->setText(chosen.first().value(QStringLiteral("code")).toString());
    pFindSeller();
}

void TForm_Store_Document::AclCopyDocumentExecute()
{
    if (fEditing()) return;
    if (vID == 0) {
        pMsgError(QStringLiteral("سندی برای کپی وجود ندارد"));
        return;
    }
    if (fAccessDenied(QStringLiteral("کپی"), StoreDocumentData::RightCopy)) return;
    bool factors = false;
    try {
        if (StoreDocumentData::fStoredFactors())
            factors = fMsgYesNo(QStringLiteral("آیا عوامل فاکتور هم کپی شود؟"), MsgDlgBtn::No) == mrYes;
    } catch (const SqlError &error) {
        pMsgSqlError(error);
        return;
    }
    vSaveStatus = 0;
    QVariantMap header = fHeaderValues();
    header.insert(QStringLiteral("RecNo_FiscalYear"), Session.FiscalYearNo);
    vSaveStatus = 1;
    int copied = 0;
    const bool done = fInTransaction([&] {
        try {
            copied = StoreDocumentData::fCopy(vID, factors, header).Id;
        } catch (const SaleDocumentRefused &refused) {
            pMsgError(refused.text);
            throw ActionAborted();
        }
    });
    pShowDocument(done ? copied : vID);
    if (done) pBalloonStatus(1);
}

void TForm_Store_Document::pShowLacks()
{
    if (!Label_Lacks) return;
    StoreDocumentData::Lacks lacks;
    lacks.processes = ComboBox_Process->count();
    lacks.process = ComboBox_Process->currentData().toInt() != 0;
    lacks.cashBoxes = ComboBox_CashBox->count();
    lacks.cashBox = ComboBox_CashBox->currentData().toInt() != 0;
    lacks.customer = vRefCustomer == 0;
    // As the save asks it: a warehouse when the user's default names one (the list's first entry is none).
    lacks.cellarNeeded = vDefaults.cellar != 0;
    lacks.cellars = std::max(0, int(ComboBox_Cellar->count()) - 1);
    lacks.cellar = ComboBox_Cellar->currentData().toInt() != 0;
    const QStringList lines = vShown ? StoreDocumentData::fLackLines(lacks) : QStringList();
    Label_Lacks->setText(lines.join(u'\n'));
    Label_Lacks->setVisible(!lines.isEmpty());
}

void TForm_Store_Document::pManageLockState()
{
    pShowLacks();
    const bool browse = !fEditing();
    const bool empty = vID == 0;
    const int s = vIndexStatus;
    AclNew->setEnabled(browse);
    AclNote->setEnabled(!browse);
    AclDel->setEnabled(!browse);
    for (QAction *a : {AclDedBelong, AclAddBelong, AclCalculateBelong, AclDeleteBelong})
        a->setEnabled(!browse && s < 2);
    const bool print = browse && !empty && (s >= 1 || vSettings.PrintDraftDocument);
    for (QAction *a : {AclPrinting, AclPrintPreview, AclPrintSetup})
        a->setEnabled(print);
    AclRecieve->setEnabled(browse && !empty && s >= 1);
    AclEdit->setEnabled(browse && !empty && s < 2);
    AclDelete->setEnabled(browse && !empty && s < 2);
    AclCopyDocument->setEnabled(browse && !empty);
    AclBelongList->setEnabled(!Rows->ADO_Exportation.isEmpty());
    AclSelectCustomer->setEnabled(!browse);
    AclInfoCustomer->setEnabled(vRefCustomer != 0);
    AclcustomerAccount->setEnabled(vRefCustomer != 0);
    AclSendDocToSale->setEnabled(browse && !empty && s < 2 && vAdvertNo == 0);
    AclDeleteSaleDoc->setEnabled(browse && !empty && s < 2 && vAdvertNo != 0);
    AclShowSaleDoc->setEnabled(!empty && s < 2 && vAdvertNo != 0);
    AclSendDocCellar->setEnabled(browse && !empty && vAdvertNo != 0);
    AclShowDocCellar->setEnabled(!empty && vAdvertNo != 0);
    for (QAction *list :
         {AclListDocs, AclListCustomerSales, AclListObjectSales, AclListCustomerAndObjectSales})
        list->setEnabled(browse);
    ComboBox_Process->setEnabled(browse || vNew);
    ComboBox_Cellar->setEnabled(true);
    ComboBox_CashBox->setEnabled(!browse);
    ComboBox_ReceiptMethod->setEnabled(!empty && s < 2);
    if (!browse)
        Panel_Belong->setEnabled(s < 2);
    else
        Panel_Belong->hide();
}

void pRegisterStoreDocumentForms()
{
    Registry::pRegisterFormClass<TForm_Store_Document>("TForm_Store_Document");
    Registry::pRegisterHook(QStringLiteral("TForm_Sal_Main.ConfigPrintTable"), [](const QVariantList &) {
        StoreDocumentData::pRegisterPrints();
        return QVariant();
    });
}
