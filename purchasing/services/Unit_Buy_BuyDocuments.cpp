#include "services/Unit_Buy_BuyDocuments.h"

#include "Unit_Clr_Functions.h"
#include "Unit_Clr_Settings.h"
#include "chart/Unit_Acc_SelectFormal.h"
#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_DataSetHelpers.h"
#include "data/Unit_Sql.h"
#include "documents/Unit_Clr_BarcodeBox.h"
#include "documents/Unit_Clr_DocumentBases.h"
#include "documents/Unit_Clr_DocumentLayout.h"
#include "documents/Unit_Sal_SaleDocumentList.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_Main_ExportTo.h"
#include "forms/Unit_Main_Filter.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "invoices/Unit_Buy_SelectObjectService.h"
#include "master/Unit_Sal_CustomerAddress.h"
#include "master/Unit_Sal_OtherAddress.h"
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
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
// The service purchase request, a base of its own.
constexpr int RequestBase = 1171;
// The production order: its confirmed service rows are a base.
constexpr int ProductionOrderBase = 4001;

bool fServiceKind(int kind)
{
    return kind == 1013 || kind == 1014 || kind == 1016 || kind == 1017 || kind == 1091 || kind == 1092;
}

// The kinds whose documents may be marked for the reports ("انتخابی").
bool fSelectable(int kind)
{
    return kind == 1013 || kind == 1014 || kind == 1091 || kind == 1092;
}

// A sale form's kind: its documents' service rows are a base of their own.
bool fSaleFormBase(int base)
{
    return base >= 3000 && base <= 3999;
}

// The base kinds this window takes rows from: none, the confirmed service purchase requests, the service
// lines of warehouse documents, the service rows of sale documents and of production orders.
bool fServiceBase(int base)
{
    return base == 1000 || base == RequestBase || base == ProductionOrderBase || fWarehouseBase(base) ||
           fSaleFormBase(base);
}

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

const QList<TradeDocument::ListColumn> ServiceListColumns = {{"DocumentNo", "شماره"},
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
                                                             {"StatusSend", "وضعيت ارسال"},
                                                             {"Modifier", "ویرایش کننده"},
                                                             {"ModifyTime", "تاریخ ایجاد/ویرایش"}};

using TradeWidgets::fEdit;
using TradeWidgets::fLabel;
using TradeWidgets::fNameBox;

QVariant fServiceKey(int key)
{
    return key == 0 ? QVariant() : QVariant(key);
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

TForm_Buy_BuyDocuments::TForm_Buy_BuyDocuments(QWidget *parent)
    : TBuy_DocumentWindow(parent, 4, "جمع مبلغ کسورات:")
{
    setObjectName(QStringLiteral("Form_Buy_BuyDocuments"));
    setWindowTitle(QStringLiteral("خرید خدمات"));
    vRightConfirm = BuyDocumentsData::RightConfirm;
    vBufferNames = ServiceBufferNames;
    vData = fDataLayer<BuyDocumentsData>(BuyDocumentsData::pClearBuffer);
    vFormalTitle = QStringLiteral("لیست تفضیلی");
    QWidget *entry = TabSheet_Detail;

    const auto shown = [entry](const char *name) {
        QLabel *label = fLabel(QString(), entry, name);
        label->setStyleSheet(QStringLiteral("color: blue"));
        return label;
    };
    StaticText_Issuant = shown("StaticText_Issuant");
    StaticText_Seconder = shown("StaticText_Seconder");
    StaticText_Pricer = shown("StaticText_Pricer");
    CheckBox_Selected->setToolTip(QStringLiteral("انتخاب سند جهت نمایش در گزارشات"));
    Label_NameFormal->setText(QStringLiteral("فروشنده :"));
    Label_CostCenter->setText(QStringLiteral("مرکز مسئوليت :"));
    Label_Project->setText(QStringLiteral("فعالیت:"));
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
    connect(MyEdit_OrderBuyNo, &QLineEdit::returnPressed, this, [this] { AclSelectOrderBuyExecute(); });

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
        return BuyDocumentsData::fTreatyServicesTerm(keyColumn, vRNOrderBuy, values);
    };
    QWidget *valuePanel = TradeWidgets::fTotalsPanel(entry, "Panel_Value",
                                                     {{"جمع مقدار:", "MyEdit_SumValue", &MyEdit_SumValue}});
    Panel_RowNames = new QWidget(entry);
    Panel_RowNames->setObjectName(QStringLiteral("Panel_RowNames"));
    // A column per account of the row, its name above its group's route, so that the panel fits the screen.
    auto *rowNames = new QGridLayout(Panel_RowNames);
    rowNames->setContentsMargins(0, 0, 0, 0);
    const auto rowName = [this, rowNames](const char *caption, const char *name, int row, int column) {
        QLabel *label = fLabel(QString::fromUtf8(caption), Panel_RowNames);
        TMyEdit *box = fNameBox(name, Panel_RowNames);
        box->setMaximumWidth(150);
        // The label goes and comes with its box.
        label->setBuddy(box);
        rowNames->addWidget(label, row, 2 * column);
        rowNames->addWidget(box, row, 2 * column + 1);
        return box;
    };
    MyEdit_RowNameFormal = rowName("طرف مقابل :", "MyEdit_RowNameFormal", 0, 0);
    MyEdit_RowGroupFormal = rowName("گروه تفضیلی:", "MyEdit_RowGroupFormal", 1, 0);
    MyEdit_RowNameMoein = rowName("عنوان معين :", "MyEdit_RowNameMoein", 0, 1);
    MyEdit_RowNameCostCenter = rowName("مرکز مسئوليت :", "MyEdit_RowNameCostCenter", 0, 2);
    MyEdit_RowGroupCostCenter = rowName("گروه مرکز مسئولیت:", "MyEdit_RowGroupCostCenter", 1, 2);
    MyEdit_RowNameProject = rowName("عنوان فعالیت:", "MyEdit_RowNameProject", 0, 3);
    MyEdit_RowGroupProject = rowName("گروه فعالیت:", "MyEdit_RowGroupProject", 1, 3);
    rowNames->setColumnStretch(8, 1);
    pLayOutEntry(Panel_RowNames, {valuePanel});
    connect(Rows, &TSal_TradeRows::rowChanged, this, [this] { pManageRowNames(); });
    connect(Rows, &TSal_TradeRows::itemEntered, this, [this] { pManageRowNames(); });
    connect(Rows, &TSal_TradeRows::totalsChanged, this, [this] { pKeepTotalAmount(); });
    // Beside the invoice total.
    MyEdit_SumPriceEx = fNameBox("MyEdit_SumPriceEx", Panel_Price);
    MyEdit_SumPriceEx->setAlignment(Qt::AlignLeft);
    MyEdit_SumPriceEx->setMaximumWidth(150);
    auto *prices = static_cast<QHBoxLayout *>(Panel_Price->layout());
    prices->insertWidget(2, fLabel(QStringLiteral("جمع کل ارزی :"), Panel_Price));
    prices->insertWidget(3, MyEdit_SumPriceEx);

    MyDBGrid_ListDocument = TradeDocument::fListGrid(TabSheet_Head, ServiceListColumns);
    MyDBGrid_ListDocument->SetOptions(MyDBGrid_ListDocument->Options() | dgMultiSelect);

    Acl_CancelConfirm =
        fAddAction("Acl_CancelConfirm", QStringLiteral("لغو تایید"), [this] { Acl_CancelConfirmExecute(); });
    AclFilter = fAddAction("AclFilter", QStringLiteral("جستجوي پيشرفته"), [this] { AclFilterExecute(); });
    AclExportTo =
        fAddAction("AclExportTo", QStringLiteral("ارسال به اکسل"), [this] { AclExportToExecute(); });
    AclSelectOrderBuy =
        fAddAction("AclSelectOrderBuy", QStringLiteral("مبنای خرید"), [this] { AclSelectOrderBuyExecute(); });
    AclBuyerInfo =
        fAddAction("AclBuyerInfo", QStringLiteral("اطلاعات خریدار"), [this] { AclBuyerInfoExecute(); });
    Form_ListDocBase = new TForm_Clr_ListDocBase(this, this);
    AclListBase = fAddAction("AclListBase", QStringLiteral("اسناد مبنا"), [this] {
        Form_ListDocBase->pManagerForm();
        fShowFormModal(*Form_ListDocBase);
    });
    AclCopy = fAddAction(
        "AclCopy", QStringLiteral("کپی عطف"), [this] { AclCopyExecute(); }, Qt::Key_F4);
    // The print menu under the print and design buttons.
    PopupMenu_Print = new QMenu(this);
    PopupMenu_Print->setObjectName(QStringLiteral("PopupMenu_Print"));
    PopupMenu_Print->addAction(QStringLiteral("چاپ اسناد تعدادي"), this, [this] { pConfPrint(1); })
        ->setObjectName(QStringLiteral("MenuItem_PrintQty"));
    PopupMenu_Print->addAction(QStringLiteral("چاپ اسناد ريالي"), this, [this] { pConfPrint(2); })
        ->setObjectName(QStringLiteral("MenuItem_PrintPrice"));
    PopupMenu_Print->addAction(QStringLiteral("چاپ ليست اسناد"), this, [this] { pConfPrint(3); })
        ->setObjectName(QStringLiteral("MenuItem_PrintList"));
    // The same prints with each document's repeated services joined.
    QMenu *merged = PopupMenu_Print->addMenu(QStringLiteral("تجمیع خدمات تکراری"));
    merged->setObjectName(QStringLiteral("MenuItem_PrintMerged"));
    merged->addAction(QStringLiteral("چاپ اسناد تعدادی"), this, [this] { pConfPrint(1, true); })
        ->setObjectName(QStringLiteral("MenuItem_PrintMergedQty"));
    merged->addAction(QStringLiteral("چاپ اسناد ریالی"), this, [this] { pConfPrint(2, true); })
        ->setObjectName(QStringLiteral("MenuItem_PrintMergedPrice"));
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
    QList<QAction *> main{AclNew,          AclEdit,        AclDelete,         AclOk,
                          AclUndo,         AclFirst,       AclBack,           AclNext,
                          AclLast,         Acl_Ok_value,   Acl_CancelConfirm, AclFilter,
                          AclPrintPreview, AclPrintDesign, AclExportTo};
    // Barcodes name goods items, never services: a scanned one would be stored as an unrelated service.
    Rows->Edit_Barcode->setVisible(false);
    ToolBar_Main =
        pLayOutBars(main + vCompanions + QList<QAction *>{AclExit},
                    {AclSelectOrderBuy, AclBuyerInfo, AclListBase,
                     pAddFormulaAction(QStringLiteral("تجزيه کالا")), Rows->AclInsert, Rows->AclRelocation,
                     Rows->AclDel, Rows->AclDCopyRow, Rows->AclShiftDown, Rows->AclShiftUp});
    pFinishWindow(BuyDocumentsData::fBufferSql(), ServiceExtraFields, {GroupBox_Operation},
                  QStringLiteral("TForm_Buy_BuyDocuments.pAttachCompanions"));
}

void TForm_Buy_BuyDocuments::pPageChanged()
{
    // Coming back to the entry page shows the list's document.
    if (!fEditing() && PageControl_Main->currentWidget() == TabSheet_Detail && vTag == 1) AclSearchExecute();
    pManageLockState();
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
    if (!pPrepare(vKind)) return false;
    // The entry page stays empty until a document is asked for.
    vTag = 0;
    AclSearchExecute();
    return true;
}
void TForm_Buy_BuyDocuments::pSetupDocument()
{
    setWindowTitle(vSettings.NameKind.isEmpty() ? fDocumentKindName(vKind) : vSettings.NameKind);
    const QString formalCaption =
        vSettings.NameFormal.trimmed().isEmpty() ? QStringLiteral("فروشنده") : vSettings.NameFormal.trimmed();
    Label_NameFormal->setText(fHasFormal(vSettings) ? formalCaption + QStringLiteral(" :") : QString());
    pShowHeaderItems();
    fListColumn("NameFormal")->Title().SetCaption(formalCaption);
    fListColumn("Tot")->SetVisible(false);
    CheckBox_Selected->setVisible(fSelectable(vKind));
    Panel_Price->setVisible(vShowPrice);
    pLayBaseButtons(fServiceBase);
    AclListBase->setVisible(!Form_ListDocBase->fErrorRadioGroup());
    pShowFormula(vKind);
    pSetBase(vSettings.DefaultBase.trimmed().toInt());
}
void TForm_Buy_BuyDocuments::pRowSettings()
{
    TradeRowSettings s = fCommonRowSettings({tcRow, tcCodeObject, tcNameObject, tcNameScruple, tcQty, tcRate,
                                             tcAmount, tcTaxRate, tcTotalAmount, tcDes});
    s.shown[tcAdvertNo] = true;
    pFormulaColumn(s);
    // The rows' accounts once the document is confirmed, or where the kind takes them per row.
    s.shown[tcCodeMoein] = fState() > 1 || vSettings.RowMoein;
    s.shown[tcPrDate] = vSettings.PrDate;
    s.shown[tcExDate] = vSettings.ExDate;
    s.shown[tcNoReceipt] = s.shown[tcNameReceipt] = vSettings.RowReceipt;
    s.shown[tcWeightNo] = ClrSession.ClrIsWeight;
    s.titles[tcRow] = QStringLiteral("رديف");
    s.titles[tcCodeObject] = QStringLiteral("کد خدمات");
    s.titles[tcNameObject] = QStringLiteral("نام خدمات");
    s.titles[tcNameScruple] = QStringLiteral("واحد سنجش");
    s.titles[tcQty] = QStringLiteral("مقدار");
    s.titles[tcSerialObject] = QStringLiteral("ویژگی کالا");
    s.titles[tcDes] = QStringLiteral("توضيحات");
    s.defaultKind = tkService;
    // Rows are priced later, in the pricing window; a row without a rate needs no question.
    s.askMissingPrice = false;
    s.desSystem = 5;
    // Rows typed without a base may carry reference numbers, which tell repeated services apart.
    s.typedReference = true;
    Rows->pSetSettings(s);
}

bool TForm_Buy_BuyDocuments::fLockBox() const
{
    const DataSet &rows = Rows->ADO_Exportation;
    if (rows.recordCount() > 1) return true;
    for (int r = 0; r < rows.recordCount(); ++r)
        if (!rows.valueAt(r, QStringLiteral("NameObject")).toString().trimmed().isEmpty()) return true;
    return false;
}

void TForm_Buy_BuyDocuments::CADO_HeadDocument()
{
    const SqlStatement list = BuyDocumentsData::fListRows(vKind, vFilterJson);
    pOpenList(list.sql, list.values);
}

void TForm_Buy_BuyDocuments::AclFetchExecute()
{
    // The entry page stays empty until a document is asked for.
    if (vTag != 1) {
        AclClearExecute();
        return;
    }
    const DataSet &h = ADO_HeadDocument;
    pFetchHeader();
    StaticText_Issuant->setText(h.asString(QStringLiteral("Issuant")));
    StaticText_Seconder->setText(h.asString(QStringLiteral("Seconder")));
    StaticText_Pricer->setText(h.asString(QStringLiteral("Pricer")));
    vRNGroupCostFormal = h.value(QStringLiteral("RNGroupCostFormal")).toInt();
    vRNGroupProjectFormal = h.value(QStringLiteral("RNGroupProjectFormal")).toInt();
    CheckBox_Selected->setChecked(h.value(QStringLiteral("Selected")).toInt() == 1);
    const bool contract = h.value(QStringLiteral("TypeBase")).toBool();
    (contract ? RadioButton_Take : RadioButton_Settle)->setChecked(true);
    vRNOrderBuy = h.value(contract ? QStringLiteral("RefDocument") : QStringLiteral("RefSale")).toInt();
    vBasisContract = contract;
    MyEdit_OrderBuyNo->setText(h.asString(QStringLiteral("AdvertNo")));
    MyEdit_OrderBuyTitle->setText(h.asString(QStringLiteral("Title")));
    try {
        BuyDocumentsData::fLoad(vRecNo);
        pSetBase(h.value(QStringLiteral("IndexBase")).toInt(), true);
        pReOpenDataSet(Rows->ADO_Exportation, QStringLiteral("AutoNumber"));
        pFormulaOfRows();
        pRowSettings();
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
    pSumPrice();
    pManageRowNames();
}

void TForm_Buy_BuyDocuments::pKeepTotalAmount()
{
    DataSet &rows = Rows->ADO_Exportation;
    if (!fEditing() || !rows.isOpen() || rows.isEmpty() || rows.state() != DataSet::State::Browse) return;
    // Only a row typed into: one whose amount pricing changed keeps its own.
    const QVariant status = rows.value(QStringLiteral("DIndexStatus"));
    if (!status.isNull() && status.toInt() != 1) return;
    const QVariant amount = rows.value(QStringLiteral("Amount"));
    if (Money::fromText(amount.toString()) == Money::fromText(rows.asString(QStringLiteral("TotActual"))))
        return;
    rows.edit();
    rows.setValue(QStringLiteral("TotActual"), amount);
    rows.post();
}

void TForm_Buy_BuyDocuments::pManageRowNames()
{
    const DataSet &rows = Rows->ADO_Exportation;
    const TradeRowSettings &s = Rows->fSettings();
    const bool moein = fState() > 1 || vSettings.RowMoein;
    const std::pair<QList<TMyEdit *>, bool> shown[] = {
        {{MyEdit_RowNameFormal, MyEdit_RowGroupFormal}, s.shown[tcCodeFormal]},
        {{MyEdit_RowNameMoein}, moein},
        {{MyEdit_RowNameCostCenter, MyEdit_RowGroupCostCenter}, s.shown[tcCodeCostCenter]},
        {{MyEdit_RowNameProject, MyEdit_RowGroupProject}, s.shown[tcDCodeProject]}};
    for (const auto &[boxes, visible] : shown)
        for (TMyEdit *box : boxes) {
            box->clear();
            box->setVisible(visible);
            for (QLabel *label : Panel_RowNames->findChildren<QLabel *>())
                if (label->buddy() == box) label->setVisible(visible);
        }
    if (!rows.isOpen() || rows.isEmpty()) return;
    MyEdit_RowNameFormal->setText(rows.asString(QStringLiteral("NameFormal")));
    MyEdit_RowNameCostCenter->setText(rows.asString(QStringLiteral("NameCostCenter")));
    MyEdit_RowNameProject->setText(rows.asString(QStringLiteral("NameProject")));
    try {
        const CellarDocumentsData::RowAccountNames names = CellarDocumentsData::fRowAccountNames(
            moein ? rows.asString(QStringLiteral("CodeMoein")) : QString(),
            {s.shown[tcCodeFormal] ? rows.value(QStringLiteral("DRNGroupFormal")) : QVariant(),
             s.shown[tcCodeCostCenter] ? rows.value(QStringLiteral("DRNGroupCostFormal")) : QVariant(),
             s.shown[tcDCodeProject] ? rows.value(QStringLiteral("DRNGroupProjectFormal")) : QVariant()});
        MyEdit_RowNameMoein->setText(names.moein);
        MyEdit_RowGroupFormal->setText(names.routes[0]);
        MyEdit_RowGroupCostCenter->setText(names.routes[1]);
        MyEdit_RowGroupProject->setText(names.routes[2]);
    } catch (const SqlError &) {
        // Names only: the row is shown without them.
    }
}

void TForm_Buy_BuyDocuments::AclClearExecute()
{
    vFormulaindex = 0;
    pClearHeader({MyEdit_SumValue});
    StaticText_Issuant->setText(fEditing() ? Session.UserFullName : QString());
    StaticText_Seconder->clear();
    StaticText_Pricer->clear();
    CheckBox_Selected->setChecked(fSelectable(vKind));
    RadioButton_Settle->setChecked(true);
    vRNOrderBuy = 0;
    vBasisContract = false;
    // Before the window is prepared the user's buffer is not the window's: it may hold the rows of a
    // document open elsewhere.
    if (vManaged) pResetEntry();
}

void TForm_Buy_BuyDocuments::AclNewExecute()
{
    TBuy_DocumentWindow::AclNewExecute();
    if (fEditing()) StaticText_Issuant->setText(Session.UserFullName);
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

QVariantMap TForm_Buy_BuyDocuments::fHeaderValues()
{
    const bool contract = RadioButton_Take->isChecked();
    QVariantMap h = fCommonHeaderValues();
    h.insert(QStringLiteral("TypeBase"), contract ? 1 : 0);
    h.insert(QStringLiteral("RefSale"), fServiceKey(contract ? 0 : vRNOrderBuy));
    h.insert(QStringLiteral("RefDocument"), fServiceKey(contract ? vRNOrderBuy : 0));
    return h;
}

bool TForm_Buy_BuyDocuments::fErrorInsert()
{
    return TBuy_DocumentWindow::fErrorInsert() || fErrorRepeat();
}

int TForm_Buy_BuyDocuments::fContract() const
{
    return RadioButton_Take->isChecked() ? vRNOrderBuy : 0;
}

void TForm_Buy_BuyDocuments::pSetContract(int treaty)
{
    vRNOrderBuy = treaty;
    if (treaty != 0) vBasisContract = true;
}

void TForm_Buy_BuyDocuments::pAdjustLine(QVariantMap &line) const
{
    // While the rate is typed the row's total follows its invoice amount.
    line.insert(QStringLiteral("totactual"), line.value(QStringLiteral("totrepair")));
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
        formula = BuyDocumentsData::fHasOwnFormula(service);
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
        for (TMyEdit *edit : {MyEdit_SumPriceEx, MyEdit_SumDud, MyEdit_SumAdd})
            edit->clear();
        return;
    }
    try {
        // The document's actual price rows as the user reads them (none without the amounts right).
        const QStringList sums = BuyDocumentsData::fPriceSums(vRecNo);
        if (sums.isEmpty()) return;
        // Deductions, additions and the total show nothing for none.
        const auto show = [&sums](TMyEdit *edit, int column, bool blankZero) {
            const Money value = Money::fromText(sums.value(column)).value_or(Money());
            edit->setText(blankZero && value == Money() ? QString() : fFormatNumber(value));
        };
        show(MyEdit_SumPrice, 0, true);
        show(MyEdit_SumDud, 1, true);
        show(MyEdit_SumAdd, 2, true);
        show(MyEdit_SumTot, 3, true);
        show(MyEdit_SumPriceEx, 4, true);
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
}

void TForm_Buy_BuyDocuments::pManageLockState()
{
    TBuy_DocumentWindow::pManageLockState();
    const bool browse = !fEditing();
    AclFormula->setEnabled(!browse);
    AclDelete->setEnabled(fStepOpen(1) && fIssuerAllows(QStringLiteral("Delete")));
    Acl_CancelConfirm->setEnabled(!Acl_Ok_value->isEnabled() && fStepOpen(2) && fState() == 2);
    AclFilter->setEnabled(browse && vManaged);
    AclPrintPreview->setEnabled(browse && vManaged);
    AclPrintDesign->setEnabled(browse && vManaged);
    AclExportTo->setEnabled(vManaged);
    AclSelectOrderBuy->setEnabled(!browse || (RadioButton_Settle->isChecked() && fShown()));
    AclBuyerInfo->setVisible(fSaleFormBase(fBaseKind()));
    GroupBox_Operation->setEnabled(!browse);
    Registry::fCallHook(QStringLiteral("TForm_Buy_BuyDocuments.pManageCompanions"),
                        {QVariant::fromValue<QObject *>(this)});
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
    const int base = fRowsBase();
    if (base == 1000 || !fEditing()) return;
    if (base != RequestBase) {
        const QAbstractButton *button = vBaseButtons->button(base);
        QList<std::pair<QString, QString>> columns = fPickColumns({{"DocumentDate", "تاریخ"},
                                                                   {"DocumentNo", "شماره"},
                                                                   {"CodeObject", "کد خدمت"},
                                                                   {"NameObject", "عنوان خدمت"},
                                                                   {"NameScruple", "واحد سنجش"},
                                                                   {"Value", "مقدار"},
                                                                   {"Debris", "مانده"},
                                                                   {"DNameFormal", "طرف مقابل"},
                                                                   {"DNameCostCenter", "نام مرکز هزینه"},
                                                                   {"DNameProject", "نام کد فعالیت"}});
        if (fSaleFormBase(base)) columns.prepend({QStringLiteral("ProcessName"), QStringLiteral("فرآیند")});
        // An order has no party, cost centre or activity; its list carries the order's title instead.
        if (base == ProductionOrderBase)
            columns = fPickColumns({{"DocumentDate", "تاریخ تایید"},
                                    {"DocumentNo", "شماره دستور ساخت"},
                                    {"ProcessName", "عنوان دستور ساخت"},
                                    {"CodeObject", "کد خدمت"},
                                    {"NameObject", "عنوان خدمت"},
                                    {"NameScruple", "واحد سنجش"},
                                    {"Value", "مقدار تایید شده"},
                                    {"Debris", "مانده"}});
        QVariantList values;
        const QString openRows = fListOpenRows(base, true, values);
        const SqlStatement offered = BuyDocumentsData::fOpenRowsPick({openRows, values});
        const QList<QVariantMap> chosen = RqstPickers::fPickQueryRows(
            this, offered.sql, offered.values,
            QStringLiteral("لیست ") + (button ? button->text() : fDocumentKindName(base)), columns,
            width() - 20);
        if (!chosen.isEmpty()) pFillHeaderFromBase(chosen.first());
        pAddBaseRows(base, chosen);
        return;
    }
    const QList<std::pair<QString, QString>> columns = fPickColumns({{"DocumentNo", "شماره درخواست"},
                                                                     {"ConfDate", "تاریخ تایید"},
                                                                     {"CodeObject", "کد کالا"},
                                                                     {"NameObject", "عنوان کالا"},
                                                                     {"NameScruple", "واحد سنجش"},
                                                                     {"Debris", "مانده"}});
    const SqlStatement requests =
        BuyDocumentsData::fOpenRequestRowsPick(MyEdit_DocumentDate->text(), vNew ? 0 : vRecNo);
    const QList<QVariantMap> chosen = RqstPickers::fPickQueryRows(
        this, requests.sql, requests.values, QStringLiteral("لیست در خواست ها "), columns, width() - 20);
    pAddBaseRows(RequestBase, chosen);
}

void TForm_Buy_BuyDocuments::pFillHeaderFromBase(const QVariantMap &row)
{
    const auto fill = [&row](TMyEdit *code, const char *field) {
        const QString value = row.value(QLatin1String(field)).toString().trimmed();
        if (!code->isVisible() || !code->text().trimmed().isEmpty() || value.isEmpty()) return false;
        code->setText(value);
        return true;
    };
    if (fill(MyEdit_CodeFormal, "dcodeformal")) pFindFormal();
    if (fill(MyEdit_CodeCostCenter, "dcodecostcenter")) pFindAccount(4);
    if (fill(MyEdit_CodeProject, "dcodeproject")) pFindAccount(5);
}

IClrListDocBaseOwner::ShownHeader TForm_Buy_BuyDocuments::fListHeader() const
{
    // A service purchase has no warehouse.
    return {{},
            {},
            {},
            Label_NameFormal->text(),
            MyEdit_CodeFormal->text(),
            MyEdit_NameFormal->text(),
            MyEdit_CodeFormal->isVisibleTo(this)};
}

bool TForm_Buy_BuyDocuments::fListMayTake() const
{
    return fEditing() && !fLockBox();
}

QString TForm_Buy_BuyDocuments::fListOpenRows(int base, bool ofFormal, QVariantList &values) const
{
    // The header's supplier, cost centre and activity where shown narrow the rows (the server's).
    const auto headerKey = [](const QWidget *field, int key) { return field->isVisible() ? key : 0; };
    return BuyDocumentsData::fOpenRowsSql(base, vKind, vNew ? 0 : vRecNo, MyEdit_DocumentDate->text(),
                                          ofFormal ? headerKey(MyEdit_CodeFormal, vRNFormal) : 0,
                                          headerKey(MyEdit_CodeCostCenter, vRNCostCenter),
                                          headerKey(MyEdit_CodeProject, vRNProject), values);
}

QString TForm_Buy_BuyDocuments::fNoOpenRowsReason(int base, bool formal) const
{
    return QStringLiteral("ردیف خدمتی از «%1» با مانده تا تاریخ %2%3 نیست: ردیف های پس از این تاریخ یا تمام "
                          "برداشته شده نمی آیند.")
        .arg(fDocumentKindName(base), MyEdit_DocumentDate->text(),
             formal ? QStringLiteral(" برای طرف مقابل «%1»").arg(MyEdit_NameFormal->text()) : QString());
}

void TForm_Buy_BuyDocuments::pListTakeRows(int base, const QList<QVariantMap> &rows)
{
    if (!fListMayTake() || rows.isEmpty()) return;
    pSetBase(base);
    pFillHeaderFromBase(rows.first());
    pAddBaseRows(base, rows);
}

int TForm_Buy_BuyDocuments::pAddBaseRows(int base, const QList<QVariantMap> &chosen)
{
    if (chosen.isEmpty() || !fEditing()) return 0;
    QList<QVariantMap> rows;
    for (const QVariantMap &b : chosen) {
        QVariantMap row = fBasisRow(b, base, tkService,
                                    {{"RNFormal", "rndformal"},
                                     {"CodeFormal", "dcodeformal"},
                                     {"NameFormal", "dnameformal"},
                                     {"Des", "des"},
                                     {"RNCostCenter", "rncostcenter"},
                                     {"CodeCostCenter", "codecostcenter"},
                                     {"NameCostCenter", "namecostcenter"},
                                     {"DRefProject", "rnproject"},
                                     {"DCodeProject", "codeproject"},
                                     {"NameProject", "nameproject"},
                                     {"RNBarCode", "rnbarcode"},
                                     {"BarCode", "barcode"},
                                     {"SerialObject", "serialobject"}});
        // Services have one unit.
        const QVariant debris = b.value(QStringLiteral("debris"));
        row.insert(QStringLiteral("PriScruple"), b.value(QStringLiteral("rnscruple")));
        row.insert(QStringLiteral("Each"), 1);
        row.insert(QStringLiteral("Equal"), 1);
        row.insert(QStringLiteral("PriQty"), debris);
        row.insert(QStringLiteral("ForQty"), debris);
        rows << row;
    }
    return pTakeBaseRows(rows);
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
    if (!browse) pPickContract();
}

void TForm_Buy_BuyDocuments::AclBuyerInfoExecute()
{
    // The buyer of the current row's sale base document; the server finds it only for a reader of that
    // document holding the sale documents' edit right.
    const DataSet &rows = Rows->ADO_Exportation;
    if (rows.isEmpty() || vRNFormal <= 0) return;
    const int index = rows.value(QStringLiteral("IndexAdvert")).toInt();
    const int baseRow = rows.value(QStringLiteral("RecNoAdvert")).toInt();
    if (!fSaleFormBase(index) || baseRow <= 0) return;
    if (fAccessDenied(QStringLiteral("اطلاعات خریدار"), 3183)) return;
    QVariantMap buyer;
    try {
        buyer = BuyDocumentsData::fSaleBaseBuyer(index, baseRow);
    } catch (const SqlError &error) {
        pMsgSqlError(error);
        return;
    }
    if (buyer.isEmpty()) {
        pMsgInfo(QStringLiteral("سند فروش مبنای ردیف پیدا نشد."));
        return;
    }
    if (buyer.value(QStringLiteral("indexkind")).toInt() == 1) {
        TForm_Sal_CustomerAddress window(this);
        window.ManageForm(buyer.value(QStringLiteral("refcustomer")).toString(),
                          buyer.value(QStringLiteral("customercode")).toString(),
                          buyer.value(QStringLiteral("customername")).toString(), true);
        if (!window.CADO_BaseInfo()) return;
        // The server's choice: the customer's transport address where it has one, else the document's.
        window.vRefAddress = buyer.value(QStringLiteral("refaddress")).toInt();
        fShowFormModal(window);
        return;
    }
    TForm_Sal_OtherAddress window(this);
    window.pManageForm(buyer.value(QStringLiteral("document")).toInt(), false);
    window.pFetchAddress();
    fShowFormModal(window);
}

void TForm_Buy_BuyDocuments::Acl_CancelConfirmExecute()
{
    if (fEditing() || vTag != 1 || ADO_HeadDocument.isEmpty()) return;
    // Asked only of a user who may take it back.
    if (fAccessDenied(QStringLiteral("تایید"), BuyDocumentsData::RightConfirm)) return;
    if (fMsgYesNo(QStringLiteral("آیا سند از تایید برگردد"), MsgDlgBtn::No) != mrYes) return;
    pRunStep(BuyDocumentsData::RightConfirm,
             [](int recNo, int state) { BuyDocumentsData::fCancelConfirm(recNo, state); });
}

void TForm_Buy_BuyDocuments::AclCopyExecute()
{
    DataSet &rows = Rows->ADO_Exportation;
    if (!fEditing() || fBaseKind() != 1000 || rows.recNo() < 2 ||
        MyDBGrid_Exportation->SelectedIndex() != tcAdvertNo ||
        !fCellEditable(Rows->fSettings(), Rows->fRowState(), tcAdvertNo, true))
        return;
    const QVariant above = rows.valueAt(rows.recNo() - 2, QStringLiteral("AdvertNo"));
    rows.edit();
    rows.setValue(QStringLiteral("AdvertNo"), above);
    rows.post();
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
                     BuyDocumentsData::fSuppliersCondition());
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

void TForm_Buy_BuyDocuments::pConfPrint(int kind, bool merged)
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
    const SqlStatement print =
        BuyDocumentsData::fPrintRows(TSal_SaleDocumentList::fArray(documents), vKind, kind == 2, merged);
    pReportRows(this, mode, templateName, logText, print.sql, print.values, false);
}

void TForm_Buy_BuyDocuments::AclExportToExecute()
{
    const QString logText = QStringLiteral("گزارش اکسل ") + windowTitle() + QStringLiteral(" شماره سند:") +
                            MyEdit_DocumentNo->text();
    if (PageControl_Main->currentWidget() == TabSheet_Head) {
        pExportList(this, &ADO_HeadDocument, MyDBGrid_ListDocument, QStringLiteral("لیست ") + windowTitle(),
                    QStringLiteral("لیست ") + windowTitle(), logText);
        return;
    }
    QString title = QStringLiteral("شماره سند :") + MyEdit_DocumentNo->text() + QStringLiteral(" / ") +
                    QStringLiteral("تـاريـخ سند :") + MyEdit_DocumentDate->text() + QStringLiteral(" / ");
    if (MyEdit_CodeFormal->isVisible())
        title += QStringLiteral(" / ") + Label_NameFormal->text() + MyEdit_NameFormal->text();
    pExportList(this, &Rows->ADO_Exportation, MyDBGrid_Exportation, title, windowTitle(), logText);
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
    pRegisterPrepareHook(QStringLiteral("TForm_Buy_BuyDocuments"), TForm_Buy_BuyDocuments::staticMetaObject);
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
