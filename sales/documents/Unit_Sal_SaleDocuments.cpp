#include "documents/Unit_Sal_SaleDocuments.h"

#include "Unit_DM_Sale.h"
#include "Unit_Sal_Settings.h"
#include "contracts/Unit_Sal_TreatyPicker.h"
#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/Unit_Numbering.h"
#include "controls/Unit_UiHelpers.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_DataSetHelpers.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"
#include "documents/Unit_Sal_BasisDocuments.h"
#include "documents/Unit_Sal_CopyDocument.h"
#include "documents/Unit_Sal_DocumentTransfer.h"
#include "documents/Unit_Sal_FullDes.h"
#include "documents/Unit_Sal_Functions.h"
#include "documents/Unit_Sal_HeaderPickers.h"
#include "documents/Unit_Sal_ImportDocuments.h"
#include "documents/Unit_Sal_ListDocBase.h"
#include "documents/Unit_Sal_SaleDelivery.h"
#include "documents/Unit_Sal_SaleDocumentList.h"
#include "documents/Unit_Sal_SaleDocumentPrices.h"
#include "documents/Unit_Sal_SaleDocumentStatusActions.h"
#include "documents/Unit_Sal_SaleDocumentTotals.h"
#include "documents/Unit_Sal_SaleDocumentWindowData.h"
#include "documents/Unit_Sal_SaleDocumentsData.h"
#include "documents/Unit_Sal_SaleGoodsRequest.h"
#include "documents/Unit_Sal_SalePrints.h"
#include "documents/Unit_Sal_SaleStockViews.h"
#include "documents/Unit_Sal_SaleVoucherLinks.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "forms/Unit_WindowPlaces.h"
#include "pricing/Unit_Sal_PriceChoice.h"
#include "reports/Unit_Sal_CustomerAccount.h"
#include "settlement/Unit_Sal_RecieveInfo.h"
#include "shell/Unit_Main.h"
#include "text/Money.h"
#include "text/Unit_Numbers.h"
#include "trade/Unit_Sal_TradeDocument.h"
#include "trade/Unit_Sal_TradeFigures.h"
#include "trade/Unit_Sal_TradeRows.h"
#include "trade/Unit_Sal_TradeRowsData.h"
#include "trade/Unit_Sal_TradeWidgets.h"

#include <QApplication>

#include <QAbstractSpinBox>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QShowEvent>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
QPointer<TForm_Sal_SaleDocuments> &openWindow()
{
    static QPointer<TForm_Sal_SaleDocuments> window;
    return window;
}

// The sale system's number in the group rights of users (whose documents a user may change).
constexpr int SaleSystem = 2000;
// Changing prices on rows; changing a stored sale document.
constexpr int ChangePriceRight = 3340;
constexpr int EditDocumentRight = 3183;
// The branch server's check of a new sale document.
constexpr int NewDocumentServerRight = 3186;
const QString HeadTable = QStringLiteral("[Sal].[Tbl_HeadDocument]");


using TradeWidgets::fComboKey;
using TradeWidgets::fEdit;
using TradeWidgets::fLabel;
using TradeWidgets::fNameBox;
using TradeWidgets::pSetComboKey;

QComboBox *fCombo(const char *name, QWidget *parent)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(QLatin1String(name));
    return box;
}

void pWritable(QWidget *control, bool writable)
{
    if (auto *edit = qobject_cast<QLineEdit *>(control))
        edit->setReadOnly(!writable);
    else
        control->setEnabled(writable);
}

} // namespace

TForm_Sal_SaleDocuments::TForm_Sal_SaleDocuments(QWidget *parent) : TDocumentFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Sal_SaleDocuments"));
    setLayoutDirection(Qt::RightToLeft);
    openWindow() = this;

    const TradeDocument::Pages pages = TradeDocument::fPages(this, "PageControl", true);
    PageControl = pages.control;
    TabSheet_Detail = pages.detail;
    TabSheet_Head = pages.list;
    QWidget *entry = TabSheet_Detail;

    MyEdit_LDocumentNo = fNameBox("MyEdit_LDocumentNo", entry);
    MyEdit_LDocumentNo->setMaximumWidth(90);
    MyEdit_RDocumentNo = fEdit("MyEdit_RDocumentNo", entry, edDigit);
    MyEdit_DocumentDate = fEdit("MyEdit_DocumentDate", entry, edShamsiDate);
    StaticText_State = fLabel(QString(), entry, "StaticText_State");
    StaticText_State->setStyleSheet(QStringLiteral("color: blue"));
    Label_CustomerName = fLabel(QStringLiteral("مشتري :"), entry, "Label_CustomerName");
    MyEdit_CustomerCode = fEdit("MyEdit_CustomerCode", entry);
    MyEdit_CustomerName = fNameBox("MyEdit_CustomerName", entry);
    Label_Seller = fLabel(SalSession.SalTitleSeller + QStringLiteral(" :"), entry, "Label_Seller");
    MyEdit_SellerCode = fEdit("MyEdit_SellerCode", entry);
    MyEdit_SellerName = fNameBox("MyEdit_SellerName", entry);
    Label_Cellar = fLabel(QStringLiteral("انبار :"), entry, "Label_Cellar");
    MyEdit_CellarCode = fEdit("MyEdit_CellarCode", entry);
    MyEdit_CellarName = fNameBox("MyEdit_CellarName", entry);
    CheckBox_Reserve = new QCheckBox(QStringLiteral("موجودي رزرو شود"), entry);
    CheckBox_Reserve->setObjectName(QStringLiteral("CheckBox_Reserve"));
    CheckBox_ShowStock = new QCheckBox(QStringLiteral("نمایش موجودی در لیست کالا"), entry);
    CheckBox_ShowStock->setObjectName(QStringLiteral("CheckBox_ShowStock"));
    CheckBox_ShowPrice = new QCheckBox(QStringLiteral("نمایش قیمت در لیست کالا"), entry);
    CheckBox_ShowPrice->setObjectName(QStringLiteral("CheckBox_ShowPrice"));
    Label_SerialNo = fLabel(QStringLiteral("شماره سريال :"), entry, "Label_SerialNo");
    MyEdit_SerialNo = fEdit("MyEdit_SerialNo", entry, edDigit);
    Label_SaleCenter = fLabel(QStringLiteral("مرکز فروش :"), entry, "Label_SaleCenter");
    DBLookupCombo_SaleCenter = fCombo("DBLookupCombo_SaleCenter", entry);
    Label_SaleMethod = fLabel(QStringLiteral("نحوه فروش :"), entry, "Label_SaleMethod");
    DBLookupCombo_SaleMethod = fCombo("DBLookupCombo_SaleMethod", entry);
    Label_DeliverySite = fLabel(QStringLiteral("مکان تحويل :"), entry, "Label_DeliverySite");
    DBLookupCombo_DeliverySite = fCombo("DBLookupCombo_DeliverySite", entry);
    Label_RcptMethod = fLabel(QStringLiteral("نحوه دريافت :"), entry, "Label_RcptMethod");
    ComboBox_RcptMethod = fCombo("ComboBox_RcptMethod", entry);
    ComboBox_RcptMethod->addItems(
        {QStringLiteral("نقدي"), QStringLiteral("نسیه"), QStringLiteral("نقدی/نسیه")});
    Label_PreAmount = fLabel(QStringLiteral("مبلغ پيش دريافت :"), entry, "Label_PreAmount");
    MyEdit_PreAmount = fEdit("MyEdit_PreAmount", entry, edReal);
    Label_Form = fLabel(QStringLiteral("عنوان فرم :"), entry, "Label_Form");
    MyEdit_Form = fNameBox("MyEdit_Form", entry);
    Label_Document = fLabel(QStringLiteral("عطف حسابداري :"), entry, "Label_Document");
    StaticText_Document = fLabel(QString(), entry, "StaticText_Document");
    Label_Treaty = fLabel(QStringLiteral("قرارداد:"), entry, "Label_Treaty");
    MyEdit_TreatyCode = fEdit("MyEdit_TreatyCode", entry);
    MyEdit_TreatyName = fNameBox("MyEdit_TreatyName", entry);
    AclTreatyRows =
        fAddAction("AclTreatyRows", QStringLiteral("اقلام قرارداد"), [this] { pFillFromTreaty(); });
    AclTreatyRows->setToolTip(QStringLiteral("درج مانده اقلام قرارداد در ردیف های سند"));
    ToolButton_TreatyRows = new QToolButton(entry);
    ToolButton_TreatyRows->setObjectName(QStringLiteral("ToolButton_TreatyRows"));
    ToolButton_TreatyRows->setDefaultAction(AclTreatyRows);
    Label_Project = fLabel(QStringLiteral("فعالیت:"), entry, "Label_Project");
    MyEdit_Project = fEdit("MyEdit_Project", entry);
    Label_NoDetection = fLabel(QStringLiteral("شـمـاره پيگيري:"), entry, "Label_NoDetection");
    MyEdit_NoDetection = fEdit("MyEdit_NoDetection", entry);
    Label_DateDetection = fLabel(QStringLiteral("تـاريـــخ پيگيري:"), entry, "Label_DateDetection");
    MyEdit_DateDetection = fEdit("MyEdit_DateDetection", entry, edShamsiDate);
    Label_DayNo = fLabel(QStringLiteral("شـمـاره روزانه:"), entry, "Label_DayNo");
    MyEdit_DayNo = fEdit("MyEdit_DayNo", entry, edDigit);
    Label_GroupCustomer = fLabel(QStringLiteral("گروه مشتری:"), entry, "Label_GroupCustomer");
    DBLookupComboBox_GroupCustomer = fCombo("DBLookupComboBox_GroupCustomer", entry);
    Label_Supplier = fLabel(QStringLiteral("تامین کننده:"), entry, "Label_Supplier");
    MyEdit_SupplierCode = fEdit("MyEdit_SupplierCode", entry);
    MyEdit_SupplierName = fNameBox("MyEdit_SupplierName", entry);
    Label_DeliveryStatus = fLabel(QStringLiteral("وضعيت تحويل :"), entry, "Label_DeliveryStatus");
    StaticText_DeliveryStatus = fLabel(QString(), entry, "StaticText_DeliveryStatus");
    Label_SetNoTax = fLabel(QStringLiteral("شماره یکتای مالیاتی:"), entry, "Label_SetNoTax");
    Edit_SetNoTax = fNameBox("Edit_SetNoTax", entry);
    connect(MyEdit_CustomerCode, &QLineEdit::textEdited, this, [this] { pFindCustomer(); });
    connect(MyEdit_CellarCode, &QLineEdit::textEdited, this, [this] {
        pFindCellar();
        pRowDefaults();
    });
    for (QComboBox *box : {DBLookupCombo_SaleCenter, DBLookupCombo_SaleMethod, DBLookupCombo_DeliverySite,
                           ComboBox_RcptMethod})
        connect(box, &QComboBox::currentIndexChanged, this, [this] { pRowDefaults(); });
    // The centre's whole title as the box's hint.
    connect(DBLookupCombo_SaleCenter, &QComboBox::currentTextChanged, DBLookupCombo_SaleCenter,
            &QWidget::setToolTip);

    // The header in four columns of label and editors, the number and date first.
    const auto add = [this](QWidget *label, const QList<QWidget *> &editors) { vHeader.add(label, editors); };
    add(fLabel(QStringLiteral("شـمـاره :"), entry), {MyEdit_LDocumentNo, MyEdit_RDocumentNo});
    add(fLabel(QStringLiteral("تـاريـــخ :"), entry), {MyEdit_DocumentDate});
    add(fLabel(QStringLiteral("وضــعـيـت :"), entry), {StaticText_State});
    add(Label_SerialNo, {MyEdit_SerialNo});
    add(Label_CustomerName, {MyEdit_CustomerCode, MyEdit_CustomerName});
    add(Label_Seller, {MyEdit_SellerCode, MyEdit_SellerName});
    add(Label_Cellar, {MyEdit_CellarCode, MyEdit_CellarName});
    add(Label_GroupCustomer, {DBLookupComboBox_GroupCustomer});
    add(Label_SaleCenter, {DBLookupCombo_SaleCenter});
    add(Label_SaleMethod, {DBLookupCombo_SaleMethod});
    add(Label_DeliverySite, {DBLookupCombo_DeliverySite});
    add(Label_RcptMethod, {ComboBox_RcptMethod});
    add(Label_Form, {MyEdit_Form});
    add(Label_Treaty, {MyEdit_TreatyCode, MyEdit_TreatyName, ToolButton_TreatyRows});
    add(Label_Project, {MyEdit_Project});
    add(Label_PreAmount, {MyEdit_PreAmount});
    add(Label_NoDetection, {MyEdit_NoDetection});
    add(Label_DateDetection, {MyEdit_DateDetection});
    add(Label_DayNo, {MyEdit_DayNo});
    add(Label_Supplier, {MyEdit_SupplierCode, MyEdit_SupplierName});
    add(Label_Document, {StaticText_Document});
    add(Label_DeliveryStatus, {StaticText_DeliveryStatus});
    add(Label_SetNoTax, {Edit_SetNoTax});
    add(fLabel(QString(), entry), {CheckBox_Reserve});
    add(fLabel(QString(), entry), {CheckBox_ShowStock});
    add(fLabel(QString(), entry), {CheckBox_ShowPrice});
    vHeader.pFlow();

    // The rows, then the totals under them.
    Rows = new TSal_TradeRows(entry);
    MyDBGrid_Exportation = Rows->MyDBGrid_Exportation;
    connect(Rows, &TSal_TradeRows::totalsChanged, this, [this] { pSumAmount(); });
    Rows->vHooks.price = [this](const TradePriceRequest &request) {
        return TSal_SaleDocumentPrices::fRowPrice(this, request);
    };
    Rows->vHooks.basisRows = [this] { SaleBasis::pAdvertNo(this); };
    Rows->vHooks.headerComplete = [this] { return fTitleComplete(); };
    // The goods list's price: the last general declared price of the item in its main unit by the document's
    // date, for the process (a hint; the row is priced by the declarations' rule).
    Rows->vHooks.listPrice = [this](QVariantList &values) {
        if (!CheckBox_ShowPrice->isChecked() || !vShowAmounts) return QString();
        return fSalListPriceSql(values, MyEdit_DocumentDate->text().trimmed(), vRefProcess);
    };
    connect(CheckBox_ShowStock, &QCheckBox::toggled, Rows, &TSal_TradeRows::pSetListStock);

    Panel_Amount = TradeWidgets::fTotalsPanel(entry, "Panel_Amount",
                                              {{"جمع مبلغ :", "MyEdit_SumAmount", &MyEdit_SumAmount},
                                               {"افزاينده :", "MyEdit_SumAdd", &MyEdit_SumAdd},
                                               {"کاهنده :", "MyEdit_SumDeduct", &MyEdit_SumDeduct},
                                               {"جمع کل :", "MyEdit_SumTot", &MyEdit_SumTot}});
    Panel_PreReceipt =
        TradeWidgets::fTotalsPanel(entry, "Panel_PreReceipt",
                                   {{"پيش دريافت :", "MyEdit_PreAmountTot", &MyEdit_PreAmountTot},
                                    {"قابل پرداخت :", "MyEdit_NetPrice", &MyEdit_NetPrice}});
    Panel_Currency = TradeWidgets::fTotalsPanel(
        entry, "Panel_Currency", {{"جمع مبلغ ارزی:", "MyEdit_SumCurAmount", &MyEdit_SumCurAmount}});
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(Panel_Amount);
    bottom->addWidget(Panel_PreReceipt);
    bottom->addWidget(Panel_Currency);
    bottom->addStretch();

    auto *detail = new QVBoxLayout(entry);
    detail->addLayout(vHeader.layout());
    detail->addWidget(Rows, 1);
    Panel_Figures = new TSal_SaleDocumentFigures(Rows, entry);
    Panel_Figures->headerCellar = [this] { return vRNCellar; };
    Panel_Figures->customer = [this] { return vCostCenter ? 0 : vRNCustomer; };
    Panel_Figures->documentDate = [this] { return MyEdit_DocumentDate->text(); };
    connect(MyEdit_DocumentDate, &QLineEdit::editingFinished, Panel_Figures,
            &TSal_SaleDocumentFigures::pShowCustomerAccount);
    for (QLineEdit *box :
         {static_cast<QLineEdit *>(MyEdit_DocumentDate), static_cast<QLineEdit *>(MyEdit_CustomerCode)})
        connect(box, &QLineEdit::editingFinished, this,
                [this] { TSal_SaleDocumentPrices::pRefreshPrice(this); });
    detail->addWidget(Panel_Figures);
    detail->addLayout(bottom);

    // The list page: the date-limited list's controls over the documents.
    CheckBox_UseAllDocementList = new QCheckBox(QStringLiteral("مشاهده لیست اسناد"), TabSheet_Head);
    CheckBox_UseAllDocementList->setObjectName(QStringLiteral("CheckBox_UseAllDocementList"));
    Label_Date1 = fLabel(QStringLiteral("از تاریخ:"), TabSheet_Head, "Label_Date1");
    DatePicker_1 = fEdit("DatePicker_1", TabSheet_Head, edShamsiDate);
    Label_Date2 = fLabel(QStringLiteral("تا تاریخ:"), TabSheet_Head, "Label_Date2");
    DatePicker_2 = fEdit("DatePicker_2", TabSheet_Head, edShamsiDate);
    for (TMyEdit *date : {DatePicker_1, DatePicker_2})
        date->setMaximumWidth(110);
    const auto reload = [this] {
        if (fEditing()) return;
        List->pResetPage();
        CADO_HeadDocument();
        AclSearchExecute();
    };
    connect(CheckBox_UseAllDocementList, &QCheckBox::toggled, this, reload);
    connect(DatePicker_1, &QLineEdit::returnPressed, this, reload);
    connect(DatePicker_2, &QLineEdit::returnPressed, this, reload);
    auto *dates = new QHBoxLayout;
    dates->addWidget(CheckBox_UseAllDocementList);
    dates->addWidget(Label_Date1);
    dates->addWidget(DatePicker_1);
    dates->addWidget(Label_Date2);
    dates->addWidget(DatePicker_2);
    dates->addStretch();
    MyDBGrid_ListDocument = new TMyDBGrid(TabSheet_Head);
    MyDBGrid_ListDocument->setObjectName(QStringLiteral("MyDBGrid_ListDocument"));
    MyDBGrid_ListDocument->SetReadOnly(true);
    TDBGridColumns &list = MyDBGrid_ListDocument->Columns();
    for (int c = 0; c < SaleListColumnCount; ++c) {
        TColumn *column = list.Add();
        column->SetFieldName(QLatin1String(fSaleListColumn(c).field));
        column->Title().SetCaption(QString::fromUtf8(fSaleListColumn(c).caption));
    }
    // Several documents are chosen for the status steps and the prints; Ctrl+Alt+C chooses them all.
    MyDBGrid_ListDocument->SetOptions(MyDBGrid_ListDocument->Options() | dgMultiSelect);
    fAddAction(
        "AllOkBtn", QStringLiteral("انتخاب همه"), [this] { MyDBGrid_ListDocument->selectAll(); },
        QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_C));
    // "کپی از سند انتخابی" on the list's own menu.
    MyDBGrid_ListDocument->setContextMenuPolicy(Qt::ActionsContextMenu);
    MyDBGrid_ListDocument->addAction(
        fAddAction("MenuItem1", QStringLiteral("کپی از سند انتخابی"), [this] { pCopySaleDocument(this); }));
    auto *head = new QVBoxLayout(TabSheet_Head);
    head->addLayout(dates);
    head->addWidget(MyDBGrid_ListDocument);

    AclSelectForm =
        fAddAction("AclSelectForm", QStringLiteral("سند مبنا"), [this] { SaleBasis::pSelectSalForm(this); });
    AclSelectForm->setVisible(false);
    auto *fullDes = new TForm_Sal_FullDes(this);
    QAction *otherInfo = fAddAction("AclFullDes", QStringLiteral("ساير اطلاعات"), [this, fullDes] {
        fullDes->pShowDocument(this, vNew && fEditing() ? 0 : vRecNo, fEditing(),
                               [this](const QString &field) { return ADO_HeadDocument.value(field); });
    });
    QAction *accounting = fAddAction("AclAccounting", QStringLiteral("صدور سند حسابداری"), [this] {
        if (fEditing() || vRecNo == 0 || PageControl->currentWidget() != TabSheet_Detail) return;
        const int kind =
            vForm.on(QStringLiteral("Amount")) && vForm.on(QStringLiteral("ExternalSale")) ? 2 : 0;
        SalePrints::fAccounting(this, vRecNo, vRefProcess, kind, MyEdit_DocumentDate->text(), [this] {
            pReOpenDataSet(ADO_HeadDocument, QStringLiteral("RecNo"));
            AclFetchExecute();
        });
    });

    VoucherLinks = new TSal_SaleVoucherLinks(this);

    TSal_SaleDocumentList::Context listContext;
    listContext.process = [this] { return vRefProcess; };
    listContext.form = [this] { return vRefForm; };
    listContext.documents = [this] {
        QList<int> keys;
        const QModelIndexList chosen = MyDBGrid_ListDocument->selectionModel()
                                           ? MyDBGrid_ListDocument->selectionModel()->selectedRows()
                                           : QModelIndexList();
        if (chosen.size() > 1 && ADO_HeadDocument.isOpen())
            for (const QModelIndex &at : chosen)
                keys << ADO_HeadDocument.valueAt(at.row(), QStringLiteral("RecNo")).toInt();
        else if (ADO_HeadDocument.isOpen() && !ADO_HeadDocument.isEmpty())
            keys << ADO_HeadDocument.value(QStringLiteral("RecNo")).toInt();
        return keys;
    };
    // A QString, not the builder of its parts: the parts are temporaries of the call.
    listContext.documentTitle = [this]() -> QString {
        return QStringLiteral("شماره : ") + MyEdit_RDocumentNo->text() + QStringLiteral(" / تاريخ : ") +
               MyEdit_DocumentDate->text() + QStringLiteral(" / ") + Label_CustomerName->text() + u' ' +
               MyEdit_CustomerName->text();
    };
    listContext.reload = [this] { CADO_HeadDocument(); };
    listContext.onDocumentPage = [this] { return PageControl->currentWidget() == TabSheet_Detail; };
    listContext.formTemplate = [this](int kind) {
        return vForm.text(QStringLiteral("PrintFile%1").arg(kind));
    };
    listContext.saveEntered = [this] {
        if (fEditing()) AclOkExecute();
        return !fEditing();
    };
    List = new TSal_SaleDocumentList(this, &ADO_HeadDocument, MyDBGrid_ListDocument, &Rows->ADO_Exportation,
                                     MyDBGrid_Exportation, std::move(listContext));
    for (QAction *action : {List->AclFilter, List->AclExportTo, List->AclPrinting, List->AclPrintPreview,
                            List->AclPrintSetup, List->AclPrint_Amount})
        addAction(action);
    // Enter on a code box takes the code typed when it names one row, else opens its picker, offering
    // what the save takes; a double click opens the picker for the mouse.
    const auto picker = [this](TMyEdit *code, SaleHeaderPicks::Kind kind, const QString &caption) {
        const auto open = [this, code, kind, caption](bool takeTyped) {
            if (code->isReadOnly() || !fEditing()) return;
            std::optional<SaleHeaderPicks::Pick> typed;
            try {
                if (takeTyped) typed = SaleHeaderPicks::fFind(kind, vRefProcess, vRefForm, code->text());
            } catch (const SqlError &) {
                // The picker offers what there is.
            }
            if (typed) {
                Q_EMIT code->textEdited(typed->code);
                focusNextChild();
                return;
            }
            const auto pick = SaleHeaderPicks::fPick(this, kind, vRefProcess, vRefForm, vRNCustomer, caption);
            if (!pick) return;
            code->setText(pick->code);
            Q_EMIT code->textEdited(pick->code);
        };
        connect(code, &QLineEdit::returnPressed, this, [open] { open(true); });
        connect(code, &TMyEdit::doubleClicked, this, [open] { open(false); });
    };
    picker(MyEdit_CustomerCode, SaleHeaderPicks::Kind::Customer, QStringLiteral("لیست مشتریان"));
    picker(MyEdit_CellarCode, SaleHeaderPicks::Kind::Cellar, QStringLiteral("ليست انبارها"));
    picker(MyEdit_SellerCode, SaleHeaderPicks::Kind::Seller, QStringLiteral("لیست واسط فروش"));
    picker(MyEdit_Project, SaleHeaderPicks::Kind::Project, QStringLiteral("لیست فعالیت"));
    picker(MyEdit_SupplierCode, SaleHeaderPicks::Kind::Supplier, QStringLiteral("لیست اشخاص و شرکتها"));
    // The contract: Enter on its number picks one of the customer's, a typed number names one or none.
    const auto takeTreaty = [this](const std::optional<SaleTreaty::Pick> &pick) {
        vRNTreaty = pick ? pick->recNo : 0;
        MyEdit_TreatyName->setText(pick ? pick->name : QString());
    };
    connect(MyEdit_TreatyCode, &QLineEdit::returnPressed, this, [this, takeTreaty] {
        if (MyEdit_TreatyCode->isReadOnly() || !fEditing()) return;
        if (const auto pick = SaleTreaty::fPick(this, vRNCustomer, vRNProject)) {
            MyEdit_TreatyCode->setText(pick->number);
            takeTreaty(pick);
        }
    });
    connect(MyEdit_TreatyCode, &QLineEdit::textEdited, this, [this, takeTreaty](const QString &number) {
        takeTreaty(SaleTreaty::fFind(number, vRNCustomer, vRNProject));
    });
    // A typed project or supplier code names the one the picker offers with it, or none.
    connect(MyEdit_Project, &QLineEdit::textEdited, this, [this] { pFindProject(); });
    connect(MyEdit_SupplierCode, &QLineEdit::textEdited, this, [this] { pFindSupplier(); });
    connect(MyEdit_SellerCode, &QLineEdit::textEdited, this, [this] {
        vRNSeller = 0;
        MyEdit_SellerName->clear();
        const QString code = MyEdit_SellerCode->text().trimmed();
        if (!code.isEmpty()) {
            try {
                if (const auto seller = SaleHeaderPicks::fFind(SaleHeaderPicks::Kind::Seller, vRefProcess,
                                                               vRefForm, code)) {
                    vRNSeller = seller->recNo;
                    MyEdit_SellerName->setText(seller->name);
                }
            } catch (const SqlError &error) {
                pMsgSqlError(error);
            }
        }
        pWritable(MyEdit_CustomerCode, fEditing() && vRNSeller == 0);
    });

    // The bar's moves go from document to document (the rows have moves of their own).
    AclFirst->setToolTip(QStringLiteral("اولین سند"));
    AclBack->setToolTip(QStringLiteral("سند قبلی"));
    AclNext->setToolTip(QStringLiteral("سند بعدی"));
    AclLast->setToolTip(QStringLiteral("آخرین سند"));
    auto *toolBar = new QToolBar(this);
    toolBar->addActions({AclNew, AclEdit, AclOk, AclUndo, AclDelete, AclFirst, AclBack, AclNext, AclLast,
                         AclSelectForm, TSal_SaleDocumentPrices::fAddFactorAction(this),
                         SaleListDocBase::fAddAction(this), otherInfo, List->AclFilter, List->AclExportTo,
                         List->AclPrinting, List->AclPrintPreview, List->AclPrintSetup, AclExit});
    // The voucher's actions and the tax numbers under one button, so that the bar fits a small screen.
    {
        auto *button = new QToolButton(toolBar);
        button->setObjectName(QStringLiteral("ToolButton_Accounting"));
        button->setText(QStringLiteral("سند حسابداری"));
        button->setPopupMode(QToolButton::InstantPopup);
        auto *menu = new QMenu(button);
        menu->addAction(accounting);
        menu->addActions(VoucherLinks->fActions());
        menu->addAction(VoucherLinks->AclSetNoTax);
        button->setMenu(menu);
        toolBar->insertWidget(List->AclFilter, button);
    }
    // The rows' own actions on a line of their own, so that both lines fit a small screen.
    auto *rowsBar = new QToolBar(this);
    rowsBar->setObjectName(QStringLiteral("ToolBar_Rows"));
    rowsBar->addActions(
        {Rows->AclInsert, Rows->AclRelocation, Rows->AclDel, Rows->AclShiftDown, Rows->AclShiftUp});
    // The status steps under one button each, for the document and for its current row: their captions
    // ("تاييد" among them) would otherwise read like the save's, and the bars would not fit a small screen.
    Status = new TSal_SaleDocumentStatusActions(this);
    const auto statusMenu = [](QToolBar *bar, const QString &caption, const QList<QAction *> &actions) {
        TradeWidgets::fMenuButton(bar, caption, actions);
    };
    statusMenu(toolBar, QStringLiteral("وضعیت سند"), Status->fHeaderActions());
    statusMenu(rowsBar, QStringLiteral("وضعیت ردیف"), Status->fRowActions());
    statusMenu(rowsBar, QStringLiteral("ريز عوامل"), TSal_SaleDocumentPrices::fFactorDetailActions(this));
    // Documents from a workbook or another server, and to another server: the title bar has no room left.
    statusMenu(rowsBar, QStringLiteral("ورود و ارسال اسناد"),
               QList<QAction *>{SaleImport::fAddAction(this)} + SaleTransfer::fAddActions(this));
    Delivery = new TSal_SaleDelivery(this);
    GoodsRequest = new TSal_SaleGoodsRequest(this);
    // The current row's goods flow and the document's export record, where the rows' line has room.
    StockViews = new TSal_SaleStockViews(this);
    AclCustomerTurnover = SaleCustomerTurnover::fAddAction(this);
    rowsBar->addActions({StockViews->tlbGoodsFlow, StockViews->tlbMojoodie_Kala});
    TradeWidgets::fMenuButton(rowsBar, QStringLiteral("صادرات و ضمائم"),
                              {StockViews->ToolButton_ExportSale, StockViews->ToolButton_Attach});
    AclRecieveInfo = SaleInstalments::fAddAction(this);
    AclInfoCustomer =
        fAddAction("AclInfoCustomer", QStringLiteral("اطلاعات مشتري"), [this] { pInfoCustomer(); });
    TradeWidgets::fMenuButton(rowsBar, QStringLiteral("مشتري و وصول"),
                              {AclInfoCustomer, AclCustomerTurnover, AclRecieveInfo});
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addWidget(rowsBar);
    layout->addWidget(PageControl);

    ADO_HeadDocument.setSql(TSal_SaleDocumentList::fListSql(), fHeadDocumentValues(0));
    Rows->ADO_Exportation.setSql(TradeRowsData::fRowsSql(fSalDocumentRowsSource()), {Session.CompanyCode});
    addEditControls({MyEdit_RDocumentNo, MyEdit_DocumentDate, MyEdit_CustomerCode, MyEdit_SellerCode,
                     MyEdit_CellarCode, CheckBox_Reserve, MyEdit_SerialNo, DBLookupCombo_SaleCenter,
                     DBLookupCombo_SaleMethod, DBLookupCombo_DeliverySite, ComboBox_RcptMethod,
                     MyEdit_PreAmount, MyEdit_TreatyCode, MyEdit_Project, MyEdit_NoDetection,
                     MyEdit_DateDetection, MyEdit_DayNo, DBLookupComboBox_GroupCustomer,
                     MyEdit_SupplierCode});
    addBrowseControls({MyDBGrid_ListDocument, CheckBox_UseAllDocementList, DatePicker_1, DatePicker_2});
    vKeyFields = QStringList{QStringLiteral("RecNo")};
    setDocument(&ADO_HeadDocument, &Rows->ADO_Exportation, MyDBGrid_Exportation, QStringLiteral("RecNo"),
                QString());
    MyDBGrid_ListDocument->SetDataSource(&ADO_HeadDocument);
    // A double click on a listed document shows it.
    connect(MyDBGrid_ListDocument, &QAbstractItemView::doubleClicked, this, [this] {
        vTag = 1;
        AclSearchExecute();
        PageControl->setCurrentWidget(TabSheet_Detail);
    });
    connect(AclOk, &QAction::enabledChanged, this, [this](bool) { pManageLockState(); });
    connect(&ADO_HeadDocument, &DataSet::currentChanged, this, [this] { pManageLockState(); });
    // Within a 1366x768 screen with the task bar.
    resize(1300, 680);
}

TForm_Sal_SaleDocuments::~TForm_Sal_SaleDocuments()
{
    // A window deleted while shown loses its focus only in the base's destructor: a box's editing-finished
    // must not reach this window's parts by then.
    for (QLineEdit *box :
         {static_cast<QLineEdit *>(MyEdit_DocumentDate), static_cast<QLineEdit *>(MyEdit_CustomerCode)})
        disconnect(box, &QLineEdit::editingFinished, nullptr, nullptr);
    try {
        SaleDocumentsData::pClearBuffer();
    } catch (const SqlError &) {
        // The buffer is the session's own and emptied by the next window.
    }
}

TForm_Sal_SaleDocuments *TForm_Sal_SaleDocuments::fOpenWindow()
{
    return openWindow();
}

QVariantList TForm_Sal_SaleDocuments::fHeadDocumentValues(int recNo) const
{
    // Where the form offers the date-limited list, the list holds the documents between the two dates unless
    // its box asks for the whole list.
    const bool dated = vLayout.has(QStringLiteral("AllDocumentList")) && !vOneDocument &&
                       !CheckBox_UseAllDocementList->isChecked();
    return {vFiscalYear.isEmpty() ? Session.FiscalYearStart : vFiscalYear,
            dated ? DatePicker_1->text().trimmed() : QString(),
            dated ? DatePicker_2->text().trimmed() : QString(),
            vRefProcess,
            vRefForm,
            recNo == 0 ? QVariant(QMetaType(QMetaType::Int)) : QVariant(recNo),
            recNo == 0 && List ? List->filterJson() : QStringLiteral("[]"),
            recNo == 0 && List && List->limit() > 0 ? QVariant(List->limit())
                                                    : QVariant(QMetaType(QMetaType::Int))};
}

void TForm_Sal_SaleDocuments::CADO_HeadDocument(int recNo)
{
    ADO_HeadDocument.close();
    ADO_HeadDocument.clearFilter();
    QVariantList values = fHeadDocumentValues(recNo);
    const QString sql = fListStatement(values);
    ADO_HeadDocument.setSql(sql, values);
    try {
        ADO_HeadDocument.open();
    } catch (const SqlError &error) {
        ADO_HeadDocument.close();
        pMsgSqlError(error);
    }
    pListOpened();
}

QString TForm_Sal_SaleDocuments::fListStatement(QVariantList &) const
{
    return TSal_SaleDocumentList::fListSql();
}

void TForm_Sal_SaleDocuments::pAddHeaderCell(QWidget *label, const QList<QWidget *> &editors)
{
    vHeader.add(label, editors);
    vHeader.pFlow();
}

void TForm_Sal_SaleDocuments::pReflowHeader()
{
    vHeader.pFlow();
}

void TForm_Sal_SaleDocuments::pSetCustomerCode(const QString &code)
{
    MyEdit_CustomerCode->setText(code);
    pFindCustomer();
}

void TForm_Sal_SaleDocuments::pManageForm(int form, int process)
{
    pScreenCursor(Qt::WaitCursor);
    vRefForm = form;
    vRefProcess = process;
    try {
        CADO_PriorForm();
        vAccessChangePrice = !fAccessDenied({}, ChangePriceRight);
        vShowAmounts = fShowsSaleAmounts();
        Panel_Figures->pShowAmounts(vShowAmounts);
        // The shared forms list stands on the form: the routines that complete rows read its switches there.
        TDM_Sale &dm = DM_Sale();
        if (dm.CADO_DefineForm()) dm.ADO_DefineForm.locate({QStringLiteral("RecNo")}, {form});
        vForm = SaleFormSwitches(fSalFormRow(form));
        // The line under the rows stays; the balloon says where the right is given. It sits in the active
        // window: it waits for this one to be shown.
        if (!vShowAmounts && vForm.on(QStringLiteral("Amount")))
            QTimer::singleShot(300, this, [this] {
                if (!isActiveWindow()) return;
                pBalloonHint(
                    QStringLiteral("مبالغ نمایش داده نمی شود"),
                    QStringLiteral("نرخ و مبلغ ردیف ها و جمع سند بدون دسترسی «مشاهده مبالغ» نمایش داده "
                                   "نمی شود؛ این دسترسی در «تنظیمات سیستم» → «تنظيم محدوده دسترسي کاربران» "
                                   "→ «فروش و حسابداری فروش» → «فرآیند فروش» → «مشاهده مبالغ اسناد فروش» "
                                   "یا → «فروش فروشگاهی» → «فرم های فروش» → «مشاهده مبالغ» داده می شود."),
                    BalloonFlags::bfInfo);
            });
        setWindowTitle(vProcess.name + QStringLiteral(" _ ") + vForm.text(QStringLiteral("FormName")));
        vCostCenter = vForm.on(QStringLiteral("CostCenter"));
        vIndexDocument = vForm.number(QStringLiteral("IndexKind"));
        intKindOfService = vForm.number(QStringLiteral("DefaultService"));
        if (intKindOfService < 1 || intKindOfService > 3) intKindOfService = 1;
        if (vCostCenter) {
            Label_CustomerName->setText(QStringLiteral("مرکز مسئوليت :"));
            vRefField = QStringLiteral("RefCostCenter");
            vFieldCode = QStringLiteral("CodeCostCenter");
            vFieldName = QStringLiteral("NameCostCenter");
            vCaptionCode = QStringLiteral("کد مرکز مسئوليت");
            vCaptionName = QStringLiteral("عنوان مرکز مسئوليت");
        } else {
            Label_CustomerName->setText(QStringLiteral("مشتري :"));
            vRefField = QStringLiteral("RefCustomer");
            vFieldCode = QStringLiteral("CustomerCode");
            vFieldName = QStringLiteral("CustomerName");
            vCaptionCode = QStringLiteral("کد مشتري");
            vCaptionName = QStringLiteral("عنوان مشتري");
        }
        TDBGridColumns &list = MyDBGrid_ListDocument->Columns();
        list[LstPartyCode]->SetFieldName(vFieldCode);
        list[LstPartyCode]->Title().SetCaption(vCaptionCode);
        list[LstPartyName]->SetFieldName(vFieldName);
        list[LstPartyName]->Title().SetCaption(vCaptionName);
        list[LstSellerName]->Title().SetCaption(SalSession.SalTitleSeller);
        Label_Seller->setText(SalSession.SalTitleSeller + QStringLiteral(" :"));

        // Only the process's reserving form reserves stock: elsewhere the box would reserve nothing and
        // still hold the delivery back.
        CheckBox_Reserve->setVisible(vProcess.refFormRsv != 0 && vProcess.refFormRsv == vRefForm);
        vSendDocCellar = fSendDocCellar(vProcess, vPlace.priority);
        vLayout = fSaleFormLayout(vForm, vPlace, fSaleFormsOfSpecial({1, 2, 3}), vSendDocCellar);
        pManageVisible();
        pOpenLists();
        pManageDocument();
        if (vLayout.has(QStringLiteral("Serial")))
            pNumberingRangeOfSaleForm(vRefForm, vAutoSerial, MyEdit_SerialNo);
        vDefaults = fSalUserDefaults(vRefForm, vRefProcess);
        vAutoStock = vDefaults.value(QStringLiteral("isautostock")).toInt() == 1;
        Panel_Figures->Figures->vAutoStock = vAutoStock;
        DatePicker_1->setText(Session.TodaySolar);
        DatePicker_2->setText(Session.TodaySolar);
        CADO_HeadDocument();
        ADO_HeadDocument.last();
    } catch (const SqlError &error) {
        pScreenCursor(Qt::ArrowCursor);
        pMsgSqlError(error);
        return;
    }
    pScreenCursor(Qt::ArrowCursor);
    PageControl->setCurrentWidget(TabSheet_Detail);
    AclSearchExecute();
}

void TForm_Sal_SaleDocuments::CADO_PriorForm()
{
    vProcess = fSalProcessChain(vRefProcess);
    vPlace = fPlaceForm(vProcess, vRefForm);
}

void TForm_Sal_SaleDocuments::pManageDocument()
{
    const QString fiscalYear = vFiscalYear.isEmpty() ? Session.FiscalYearStart : vFiscalYear;
    const SalNumberingRow numbering = fSalNumberingRow(vRefForm, fiscalYear);
    vAutoDoc = numbering.found && numbering.automatic;
    MyEdit_RDocumentNo->SetMinValue(numbering.minNo);
    MyEdit_RDocumentNo->SetMaxValue(numbering.maxNo);
    vStartFiscal = numbering.startFiscalYear;
    vEndFiscal = !numbering.found     ? QString()
                 : numbering.laterYear ? Session.FiscalYearEnd
                                       : QStringLiteral("9999/99/99");
    QPalette palette = MyEdit_RDocumentNo->palette();
    palette.setColor(
        QPalette::Base,
        QApplication::palette(MyEdit_RDocumentNo).color(vAutoDoc ? QPalette::Button : QPalette::Base));
    MyEdit_RDocumentNo->setPalette(palette);
}

QList<QWidget *> TForm_Sal_SaleDocuments::fPart(const QString &part) const
{
    if (part == u"ReceiptMethod") return {Label_RcptMethod, ComboBox_RcptMethod};
    if (part == u"PreReceipt") return {Label_PreAmount, MyEdit_PreAmount, Panel_PreReceipt};
    if (part == u"Serial") return {Label_SerialNo, MyEdit_SerialNo};
    if (part == u"NoDetection") return {Label_NoDetection, MyEdit_NoDetection};
    if (part == u"DayNo") return {Label_DayNo, MyEdit_DayNo};
    if (part == u"DateDetection") return {Label_DateDetection, MyEdit_DateDetection};
    if (part == u"Cellar") return {Label_Cellar, MyEdit_CellarCode, MyEdit_CellarName};
    if (part == u"Supplier") return {Label_Supplier, MyEdit_SupplierCode, MyEdit_SupplierName};
    if (part == u"Treaty")
        return {Label_Treaty,          MyEdit_TreatyCode, MyEdit_TreatyName,
                ToolButton_TreatyRows, Label_Project,     MyEdit_Project};
    if (part == u"Amount") return {Panel_Amount};
    if (part == u"Currency") return {Panel_Currency};
    if (part == u"AllDocumentList")
        return {CheckBox_UseAllDocementList, Label_Date1, DatePicker_1, Label_Date2, DatePicker_2};
    if (part == u"DeliveryStatus") return {Label_DeliveryStatus, StaticText_DeliveryStatus};
    if (part == u"SelectForm") return {Label_Form, MyEdit_Form};
    if (part == u"Document") return {Label_Document, StaticText_Document};
    return {};
}

void TForm_Sal_SaleDocuments::pManageVisible()
{
    for (const char *part : {"ReceiptMethod", "PreReceipt", "Serial", "NoDetection", "DayNo", "DateDetection",
                             "Cellar", "Supplier", "Treaty", "Amount", "Currency", "AllDocumentList",
                             "DeliveryStatus", "SelectForm", "Document"}) {
        const QLatin1String name(part);
        const bool amounts = name == u"PreReceipt" || name == u"Amount" || name == u"Currency";
        const bool shown = vLayout.has(name) && (vShowAmounts || !amounts);
        for (QWidget *w : fPart(QLatin1String(part)))
            w->setVisible(shown);
    }
    AclSelectForm->setVisible(vLayout.has(QStringLiteral("SelectForm")));
    // The basis number's box is captioned with the basis form's name.
    Label_Form->setText((vPlace.formName.isEmpty() ? QStringLiteral("عنوان فرم") : vPlace.formName) +
                        QStringLiteral(" :"));
    AclCustomerTurnover->setVisible(vLayout.has(QStringLiteral("CustomerAccount")) && vShowAmounts);
    fAction(QStringLiteral("ItemMenu_Amount"))->setVisible(vShowAmounts);
    CheckBox_ShowPrice->setVisible(vShowAmounts);
    StockViews->tlbMojoodie_Kala->setVisible(vForm.on(QStringLiteral("Extant")));
    StockViews->ToolButton_Attach->setVisible(vForm.on(QStringLiteral("Attach")));
    StockViews->tlbGoodsFlow->setVisible(vForm.on(QStringLiteral("FlowInv")));
    AclRecieveInfo->setVisible(vForm.on(QStringLiteral("RecieveInfo")));
    // Cost-centre documents name no customer, so no address.
    AclInfoCustomer->setVisible(vForm.on(QStringLiteral("TransAddress")) && !vCostCenter);
    Delivery->ToolButton_TransInfo->setVisible(vForm.on(QStringLiteral("TransInfo")));
    Panel_Figures->Figures->pShowFigures(
        vForm.on(QStringLiteral("ObjectInv")), vForm.on(QStringLiteral("CellarInv")),
        vForm.on(QStringLiteral("RsvInv")), vForm.on(QStringLiteral("SaleInv")));
    vHeader.pFlow();

    TDBGridColumns &list = MyDBGrid_ListDocument->Columns();
    for (int c = 0; c < SaleListColumnCount; ++c)
        list[c]->SetVisible(vLayout.listColumns[c]);
    vModifyAmount = vForm.on(QStringLiteral("ModifyAmount"));
    vAddBelong = vForm.on(QStringLiteral("AddBelong"));
    vDProject = vForm.on(QStringLiteral("DProject"));
    vException = vLayout.exceptColumn;
    vStartColumn = vLayout.startColumn;
    pRowSettings();
}

void TForm_Sal_SaleDocuments::pRowSettings()
{
    TradeRowSettings settings;
    for (int c = 0; c < TradeColumnCount; ++c)
        settings.shown[c] = c < SaleRowColumnCount && vLayout.rowColumns[c];
    settings.startColumn = vStartColumn;
    settings.exceptColumn = vException;
    settings.defaultKind = intKindOfService;
    settings.firstForm = vPlace.firstForm;
    if (vPlace.firstForm == 2 || vPlace.firstForm == 3) {
        const QString form = vForm.text(QStringLiteral("FormName")).trimmed();
        settings.basisRowsNote =
            QStringLiteral("ردیف های «%1» از سند مبنای آن، «%2»، می آیند: آن را با «سند مبنا» بیاورید. "
                           "برای وارد کردن ردیف ها بدون مبنا، «%1» را در «فروش» → «فرآيند فروش» → "
                           "«معرفي فرآيند» → «عمليات فرآيند» با «انتقال به بالا» اول فرآیند بگذارید.")
                .arg(form, vPlace.formName.trimmed());
    }
    vRowsOnBasis = fOnBasis();
    settings.pricedEarlier = vRowsOnBasis ? vPlace.amountForms : 0;
    settings.modifyPrices = vModifyAmount;
    settings.changePriceRight = vAccessChangePrice;
    settings.headerContract = vForm.on(QStringLiteral("Treaty"));
    settings.noDuplicateObject = vForm.on(QStringLiteral("NoDuplicateObject"));
    settings.barcodeInMainUnit = vForm.number(QStringLiteral("BaseScruple")) == 1;
    settings.unitChoice = vForm.number(QStringLiteral("DScruple"));
    settings.codeSpecial = vForm.on(QStringLiteral("CodeSpecial"));
    settings.tagSystem = 2;
    settings.documentKind = vIndexDocument;
    settings.listStock = CheckBox_ShowStock->isChecked();
    settings.showAmounts = vShowAmounts;
    Rows->pSetSettings(settings);
}

void TForm_Sal_SaleDocuments::pFollowBasis()
{
    if (vRowsOnBasis != fOnBasis()) pRowSettings();
    pManageLockState();
}

void TForm_Sal_SaleDocuments::pRowDefaults()
{
    TradeRowDefaults defaults;
    defaults.rnCellar = vRNCellar;
    defaults.codeCellar = vRNCellar ? MyEdit_CellarCode->text().trimmed() : QString();
    defaults.nameCellar = vRNCellar ? MyEdit_CellarName->text() : QString();
    defaults.refProject = vRNProject;
    defaults.codeProject = vRNProject ? MyEdit_Project->text().trimmed() : QString();
    defaults.refSaleCenter = DBLookupCombo_SaleCenter->currentData().toInt();
    defaults.codeSaleCenter = defaults.refSaleCenter ? DBLookupCombo_SaleCenter->currentText() : QString();
    defaults.refSaleMethod = DBLookupCombo_SaleMethod->currentData().toInt();
    defaults.saleMethodName = defaults.refSaleMethod ? DBLookupCombo_SaleMethod->currentText() : QString();
    defaults.refDeliverySite = DBLookupCombo_DeliverySite->currentData().toInt();
    defaults.deliverySiteName =
        defaults.refDeliverySite ? DBLookupCombo_DeliverySite->currentText() : QString();
    // A header received in cash gives its rows cash; credit or both leave the row's own choice.
    defaults.rcptMethod = ComboBox_RcptMethod->currentIndex() == 0 ? 1 : 0;
    defaults.rcptMethodName = defaults.rcptMethod == 1 ? QStringLiteral("نقدي") : QString();
    Rows->vDefaults = defaults;
}

void TForm_Sal_SaleDocuments::pOpenLists()
{
    // The warehouses the user may issue documents from, of the inventory kinds the form sells.
    ADO_Cellar.close();
    const SqlStatement cellars = fSalDocumentCellars(vRefProcess, vRefForm);
    ADO_Cellar.setSql(cellars.sql, cellars.values);
    if (vForm.on(QStringLiteral("Cellar"))) ADO_Cellar.open();
    ADO_Customer.close();
    ADO_Customer.setSql(SaleHeaderPicks::fSql(),
                        SaleHeaderPicks::fValues(vCostCenter ? SaleHeaderPicks::Kind::CostCenter
                                                             : SaleHeaderPicks::Kind::Customer,
                                                 vRefProcess, vRefForm));
    pRefreshLookups(false);
    pFilterGroupCustomer();
}

bool TForm_Sal_SaleDocuments::fErrorProcess()
{
    const QString error = fProcessError(vProcess, vRefForm);
    if (error.isEmpty()) return false;
    pMsgError(error);
    return true;
}

bool TForm_Sal_SaleDocuments::fDisableProcess(bool show)
{
    if (vPlace.activeProcess) return false;
    if (show) pMsgError(QStringLiteral("فرآينده \"%1\" غير فعال شده است.").arg(vProcess.name));
    return true;
}

bool TForm_Sal_SaleDocuments::fAccessDeniedProcess(const QString &right)
{
    // The server's own refusal: it names the user, the form, the process and where the right is given.
    const QString refusal = fSalProcessRightRefusal(vRefProcess, vRefForm, right);
    if (!refusal.isEmpty()) pMsgError(refusal);
    return !refusal.isEmpty();
}

bool TForm_Sal_SaleDocuments::fHasProcessRight(const QString &right)
{
    return fSalHasProcessRight(vRefProcess, vRefForm, right);
}

bool TForm_Sal_SaleDocuments::fErrorChange()
{
    if (!vActiveCustomer) {
        QString party = Label_CustomerName->text();
        party.chop(1);
        pMsgError(party.trimmed() + QStringLiteral(" غير فعال است."));
        return true;
    }
    if (!vActiveSeller && !MyEdit_SellerCode->text().trimmed().isEmpty()) {
        pMsgError(SalSession.SalTitleSeller + QStringLiteral(" غير فعال است."));
        return true;
    }
    return false;
}

void TForm_Sal_SaleDocuments::pManageLockState()
{
    const bool browse = !fEditing();
    const bool empty = ADO_HeadDocument.isEmpty();
    const auto readOnly = [](QWidget *w, bool locked) { pWritable(w, !locked); };
    readOnly(MyEdit_RDocumentNo, browse || vAutoDoc);
    // The seller a basis document gave stays, as its sale centre does.
    readOnly(MyEdit_SellerCode, browse || (fOnBasis() && vPlace.tagSaleCenter > 0));
    // Once a seller is chosen the customer is fixed.
    if (!browse && vRNSeller != 0) readOnly(MyEdit_CustomerCode, true);
    readOnly(MyEdit_CellarCode, browse || vPlace.inherited(vPlace.tagCellar));
    readOnly(MyEdit_TreatyCode, browse || vPlace.inherited(vPlace.tagTreaty));
    readOnly(MyEdit_Project, browse || vPlace.inherited(vPlace.tagTreaty));
    readOnly(MyEdit_PreAmount, browse || vPlace.tagRcptMethod > 0);
    readOnly(MyEdit_SupplierCode, browse || vPlace.tagCustomer > 0);
    // What a basis would give is open while the document names none (an invoice typed from nothing).
    readOnly(DBLookupCombo_SaleCenter, browse || (fOnBasis() && vPlace.inherited(vPlace.tagSaleCenter)));
    readOnly(DBLookupCombo_SaleMethod, browse || (fOnBasis() && vPlace.inherited(vPlace.tagSaleCenter)));
    readOnly(DBLookupCombo_DeliverySite, browse || vPlace.inherited(vPlace.tagDeliverySite));
    readOnly(MyEdit_SerialNo, browse || vAutoSerial);
    AclSelectForm->setEnabled(!browse);
    AclTreatyRows->setEnabled(!browse);
    MyDBGrid_Exportation->SetUseSort(browse);
    // An inactive process is shown only; a stored document is changed while it is temporary, by a user who
    // may change its issuer's documents.
    const bool active = vPlace.activeProcess;
    const bool shown =
        browse && !empty && vTag == 1 && ADO_HeadDocument.value(QStringLiteral("IndexStatus")).toInt() == 1;
    const QString issuer = QString::number(vIssuantID);
    AclNew->setEnabled(browse && active && !vOneDocument);
    AclEdit->setEnabled(active && shown && fGroupUserAccess(issuer, QStringLiteral("Edit"), SaleSystem));
    // A greyed «ويرايش» on a stored document that is no longer temporary says why and how it is changed.
    const bool pastTemporary = browse && !empty && vTag == 1 && !shown;
    AclEdit->setToolTip(pastTemporary
                            ? QStringLiteral("این سند «%1» است و فقط سند موقت ویرایش می شود؛ برای ویرایش، "
                                             "ابتدا آن را از «وضعيت سند» (برای سند تایید شده «برگشت از "
                                             "تاييد») به موقت برگردانید.")
                                  .arg(StaticText_State->text())
                            : QString());
    AclDelete->setEnabled(active && shown && fGroupUserAccess(issuer, QStringLiteral("Delete"), SaleSystem));
    TabSheet_Head->setEnabled(browse);
    if (Status) Status->pManageState();
    if (VoucherLinks) VoucherLinks->pManageState();
}

void TForm_Sal_SaleDocuments::AclSearchExecute()
{
    // Browsing (where a search always ends) shows whatever a stored document names, active or not.
    if (DBLookupCombo_SaleCenter->property("onlyActive").toBool()) {
        try {
            pRefreshLookups(false);
        } catch (const SqlError &error) {
            pMsgSqlError(error);
        }
    }
    // Browsing shows the list's current document.
    if (!fEditing()) vTag = ADO_HeadDocument.isEmpty() ? 0 : 1;
    TDocumentFormBase::AclSearchExecute();
    pManageLockState();
}

void TForm_Sal_SaleDocuments::AclFetchExecute()
{
    const DataSet &h = ADO_HeadDocument;
    const auto text = [&h](const char *field) { return h.asString(QLatin1String(field)); };
    vRecNo = h.value(QStringLiteral("RecNo")).toInt();
    MyEdit_RDocumentNo->setText(text("DocumentNo"));
    const QString finalNo = text("FinalNo");
    const QString number = text("DocumentNo");
    MyEdit_LDocumentNo->setText(finalNo.left(std::max(0, int(finalNo.size() - number.size()))).trimmed());
    MyEdit_DocumentDate->setText(text("DocumentDate"));
    MyEdit_NoDetection->setText(text("NoDetection"));
    MyEdit_DateDetection->setText(text("DateDetection"));
    MyEdit_DayNo->setText(text("DayNo"));
    vRNCustomer = h.value(vRefField).toInt();
    vRefAddress = h.value(QStringLiteral("RefAddress")).toInt();
    MyEdit_CustomerCode->setText(h.asString(vFieldCode));
    MyEdit_CustomerName->setText(h.asString(vFieldName));
    vActiveCustomer = vRNCustomer == 0 || fSalPartyActive(vCostCenter, vRNCustomer);
    vRNSeller = h.value(QStringLiteral("RefSeller")).toInt();
    MyEdit_SellerCode->setText(text("SellerCode"));
    MyEdit_SellerName->setText(text("SellerName"));
    vActiveSeller = true;
    vRNCellar = h.value(QStringLiteral("RefCellar")).toInt();
    Panel_Figures->pShowCustomerAccount();
    MyEdit_CellarCode->setText(text("CellarCode"));
    MyEdit_CellarName->setText(text("CellarName"));
    vRNTreaty = h.value(QStringLiteral("RefTreaty")).toInt();
    MyEdit_TreatyCode->setText(text("TreatyNo"));
    MyEdit_TreatyName->setText(text("TreatyName"));
    vRefPriorForm = h.value(QStringLiteral("RefPriorForm")).toInt();
    MyEdit_Form->setText(SaleBasis::fAdvertNo(vRefPriorForm));
    pFollowBasis();
    CheckBox_Reserve->setChecked(h.value(QStringLiteral("Reserve")).toInt() == 1);
    MyEdit_SerialNo->setText(text("SerialNo"));
    MyEdit_PreAmount->setText(text("PreAmount"));
    pSetComboKey(DBLookupCombo_SaleCenter, h.value(QStringLiteral("RefSaleCenter")));
    pSetComboKey(DBLookupCombo_SaleMethod, h.value(QStringLiteral("RefSaleMethod")));
    pSetComboKey(DBLookupCombo_DeliverySite, h.value(QStringLiteral("RefDeliverySite")));
    if (!vCostCenter) pFilterGroupCustomer();
    pSetComboKey(DBLookupComboBox_GroupCustomer, h.value(QStringLiteral("RefGroupCustomer")));
    ComboBox_RcptMethod->setCurrentIndex(h.value(QStringLiteral("IndexRcptMethod")).toInt() - 1);
    StaticText_Document->setText(text("Document"));
    Edit_SetNoTax->setText(text("taxid"));
    StaticText_State->setText(text("Status"));
    vRNProject = h.value(QStringLiteral("RefProject")).toInt();
    vSupplierPersona = h.value(QStringLiteral("RNPersona_Supplier"));
    vSupplierCompany = h.value(QStringLiteral("RNCompany_Supplier"));
    MyEdit_Project->setText(text("vCodeProject"));
    vIssuantID = h.value(QStringLiteral("IssuantID")).toInt();
    StaticText_DeliveryStatus->setText(text("DeliveryStatus"));
    MyEdit_SupplierCode->setText(text("SupplierCode"));
    MyEdit_SupplierName->setText(text("SupplierName"));
    pShowSums();
    pRowDefaults();
    // The stored rows become the session's buffer rows, then the grid shows them.
    try {
        SaleDocumentsData::fLoad(vRecNo);
        pReOpenDataSet(Rows->ADO_Exportation, QStringLiteral("AutoNumber"));
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
    vBeforeDate = TSal_SaleDocumentPrices::fPricedKey(this);
}

void TForm_Sal_SaleDocuments::pSumAmount()
{
    if (!fEditing() || !vShowAmounts) return;
    MyEdit_SumAmount->setText(fFormatNumber(Rows->fSumAmount()));
    MyEdit_SumCurAmount->setText(fFormatNumber(Rows->fSumCurAmount()));
}

void TForm_Sal_SaleDocuments::pShowSums()
{
    const DataSet &h = ADO_HeadDocument;
    const bool shown = !h.isEmpty() && vRecNo != 0 && vShowAmounts;
    const auto money = [&h](const char *field) {
        return Money::fromText(h.asString(QLatin1String(field))).value_or(Money());
    };
    const auto sum = [&](TMyEdit *edit, const char *field) {
        edit->setText(shown ? fFormatNumber(money(field)) : QString());
    };
    sum(MyEdit_SumAmount, "SumAmount");
    sum(MyEdit_SumAdd, "SumAdd");
    sum(MyEdit_SumDeduct, "SumDeduct");
    sum(MyEdit_SumTot, "SumTot");
    sum(MyEdit_PreAmountTot, "PreAmountTot");
    MyEdit_NetPrice->setText(shown ? fFormatNumber(money("SumTot") - money("PreAmountTot")) : QString());
}

void TForm_Sal_SaleDocuments::AclClearExecute()
{
    if (auto *fullDes = findChild<TForm_Sal_FullDes *>()) fullDes->AclClearExecute();
    for (TMyEdit *edit :
         {MyEdit_LDocumentNo, MyEdit_RDocumentNo, MyEdit_DayNo, MyEdit_Project, MyEdit_TreatyCode,
          MyEdit_TreatyName, MyEdit_SellerCode, MyEdit_SellerName, MyEdit_Form, MyEdit_PreAmount,
          MyEdit_SupplierCode, MyEdit_SupplierName, Edit_SetNoTax, MyEdit_SerialNo, MyEdit_NoDetection,
          MyEdit_DateDetection, MyEdit_SumCurAmount})
        edit->clear();
    StaticText_State->clear();
    StaticText_Document->clear();
    StaticText_DeliveryStatus->clear();
    vRecNo = vRNSeller = vRNTreaty = vRNProject = vRefPriorForm = vIssuantID = 0;
    pFollowBasis();
    vSupplierPersona = vSupplierCompany = QVariant();
    vActiveCustomer = vActiveSeller = true;
    pShowSums();
    try {
        MyEdit_DocumentDate->setText(fSalProposedDate(
            vRefForm, vRefProcess, vFiscalYear.isEmpty() ? Session.FiscalYearStart : vFiscalYear));
    } catch (const SqlError &) {
        MyEdit_DocumentDate->setText(Session.TodaySolar);
    }
    CheckBox_Reserve->setChecked(CheckBox_Reserve->isVisibleTo(this));
    MyEdit_CellarCode->clear();
    MyEdit_CellarName->clear();
    MyEdit_CustomerCode->clear();
    MyEdit_CustomerName->clear();
    vRNCellar = vRNCustomer = vRefAddress = 0;
    // The user's defaults fill a new document of the process's first sale form.
    if (!vDefaults.isEmpty() && vPlace.firstFormSal) {
        pSetComboKey(DBLookupCombo_SaleCenter, vDefaults.value(QStringLiteral("refsalecenter")));
        pSetComboKey(DBLookupCombo_SaleMethod, vDefaults.value(QStringLiteral("refsalemethod")));
        pSetComboKey(DBLookupCombo_DeliverySite, vDefaults.value(QStringLiteral("refdeliverysite")));
        ComboBox_RcptMethod->setCurrentIndex(vDefaults.value(QStringLiteral("indexrcptmethod")).toInt() - 1);
        MyEdit_CellarCode->setText(vDefaults.value(QStringLiteral("cellarcode")).toString());
        pFindCellar();
        MyEdit_CustomerCode->setText(vDefaults.value(QStringLiteral("customercode")).toString());
        pFindCustomer();
    } else {
        for (QComboBox *box :
             {DBLookupCombo_SaleCenter, DBLookupCombo_SaleMethod, DBLookupCombo_DeliverySite})
            box->setCurrentIndex(0);
        ComboBox_RcptMethod->setCurrentIndex(-1);
    }
    if (vRNCustomer == 0) pFilterGroupCustomer();
    pRowDefaults();
    vBeforeDate = TSal_SaleDocumentPrices::fPricedKey(this);
    try {
        SaleDocumentsData::pClearBuffer();
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
}

void TForm_Sal_SaleDocuments::AclNewExecute()
{
    if (fDisableProcess(true) || fAccessDeniedProcess(QStringLiteral("insert")) ||
        fAccessDenied(QStringLiteral("ايجاد"), NewDocumentServerRight, 0, true, {}, false))
        return;
    vTag = 0;
    // A new document names active centres, methods and sites only; a stored one shows what it names.
    try {
        pRefreshLookups(true);
    } catch (const SqlError &error) {
        pMsgSqlError(error);
        return;
    }
    TDocumentFormBase::AclNewExecute();
    if (!fEditing()) pRefreshLookups(false);
    if (!fEditing()) return;
    PageControl->setCurrentWidget(TabSheet_Detail);
    fSetFocus(vAutoDoc ? static_cast<QWidget *>(MyEdit_DocumentDate) : MyEdit_RDocumentNo);
    pManageLockState();
}

void TForm_Sal_SaleDocuments::AclEditExecute()
{
    if (ADO_HeadDocument.isEmpty() || vTag != 1) return;
    // A stored document is changed with the process's edit right and the sale documents' edit right, as the
    // save asks them.
    if (fDisableProcess(true) || fAccessDeniedProcess(QStringLiteral("edit")) ||
        fAccessDenied(QStringLiteral("ويرايش"), EditDocumentRight,
                      ADO_HeadDocument.value(QStringLiteral("RecNo")).toInt(), true, HeadTable, false) ||
        fAccessDenied(QStringLiteral("ويرايش"), fSaleRight(EditDocumentRight)) || fErrorChange())
        return;
    // A server that receives documents values their factors again by its own conditions on a change.
    if (fTransferBranch() &&
        fMsgYesNo(QStringLiteral(
            "با ویراش اطلاعات عوامل مجدد با شرایط این سیستم محاسبه می شود آیا ادامه میدهید؟")) != mrYes)
        return;
    TDocumentFormBase::AclEditExecute();
    if (!fEditing()) return;
    PageControl->setCurrentWidget(TabSheet_Detail);
    fSetFocus(vAutoDoc ? static_cast<QWidget *>(MyEdit_DocumentDate) : MyEdit_RDocumentNo);
    pManageLockState();
}

void TForm_Sal_SaleDocuments::AclDeleteExecute()
{
    if (ADO_HeadDocument.isEmpty() || vTag != 1) return;
    if (fDisableProcess(true) || fAccessDeniedProcess(QStringLiteral("delete"))) return;
    const int recNo = ADO_HeadDocument.value(QStringLiteral("RecNo")).toInt();
    const int status = ADO_HeadDocument.value(QStringLiteral("IndexStatus")).toInt();
    if (TradeDocument::fRefused([recNo] { return SaleDocumentsData::fDeleteRefusal(recNo); })) return;
    if (fMsgDelete() != mrYes) return;
    if (!fInTransaction([&] { SaleDocumentsData::pDelete(recNo, status); })) return;
    CADO_HeadDocument();
    AclSearchExecute();
    pBalloonStatus(8);
}

void TForm_Sal_SaleDocuments::AclUndoExecute()
{
    if (!fUndoConfirmed()) return;
    TDocumentFormBase::AclUndoExecute();
    vTag = ADO_HeadDocument.isEmpty() ? 0 : 1;
    pManageLockState();
}

bool TForm_Sal_SaleDocuments::pShowDocument(int recNo, const QString &fiscalYear)
{
    vFiscalYear = fiscalYear == Session.FiscalYearStart ? QString() : fiscalYear;
    vOneDocument = true;
    CheckBox_UseAllDocementList->hide();
    const int list = PageControl->indexOf(TabSheet_Head);
    if (list >= 0) PageControl->removeTab(list);
    // One document: no list to move in, search or number for the tax system.
    for (QAction *move :
         {AclFirst, AclBack, AclNext, AclLast, AclNew, List->AclFilter, VoucherLinks->AclSetNoTax})
        move->setVisible(false);
    try {
        pManageDocument();
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
    CADO_HeadDocument(recNo);
    vTag = ADO_HeadDocument.isEmpty() ? 0 : 1;
    AclSearchExecute();
    return !ADO_HeadDocument.isEmpty();
}

void pRegisterSalDocumentForms()
{
    Registry::pRegisterFormClass<TForm_Sal_SaleDocuments>("TForm_Sal_SaleDocuments");
    Registry::pRegisterHook(QStringLiteral("TForm_Sal_Main.ConfigPrintTable"), [](const QVariantList &) {
        TSal_SaleDocumentList::pRegisterPrints();
        return QVariant();
    });
    // A stored sale document (form, process, RecNo, its fiscal year) shown by itself in a window of its own.
    Registry::pRegisterHook(QStringLiteral("TForm_Sal_SaleDocuments.pShowDocument"),
                            [](const QVariantList &a) {
                                auto *window = new TForm_Sal_SaleDocuments(Form_Main());
                                window->setAttribute(Qt::WA_DeleteOnClose);
                                window->pManageForm(a.value(0).toInt(), a.value(1).toInt());
                                if (!window->pShowDocument(a.value(2).toInt(), a.value(3).toString())) {
                                    delete window;
                                    return QVariant(false);
                                }
                                pMakeChildWindow(window);
                                window->show();
                                return QVariant(true);
                            });
}

// The contract's items still open, after the rows already entered; the save weighs them against the
// contract again.
void TForm_Sal_SaleDocuments::pFillFromTreaty()
{
    if (!fEditing()) return;
    if (vRNTreaty == 0) {
        pMsgError(QStringLiteral("ابتدا قرارداد را انتخاب کنيد."));
        return;
    }
    TSal_TradeRows *grid = Rows;
    try {
        grid->ADO_Exportation.checkBrowseMode();
        grid->pDropBlankRows();
        const int added = SaleTreaty::fFillRows(vRefProcess, vRefForm, vRNTreaty, vNew ? 0 : vRecNo);
        pReOpenDataSet(grid->ADO_Exportation, QStringLiteral("AutoNumber"));
        grid->ADO_Exportation.last();
        pSumAmount();
        if (added == 0) pMsgInfo(QStringLiteral("از اقلام قرارداد مانده ای برای فروش نیست."));
    } catch (const SaleDocumentRefused &refused) {
        pMsgError(refused.text);
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
}
