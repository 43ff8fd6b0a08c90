#include "invoices/Unit_Buy_BuyDailyDocuments.h"

#include "Unit_Clr_Functions.h"
#include "chart/Unit_Acc_SelectFormal.h"
#include "controls/MyDBGrid.h"
#include "controls/MyDBGridColumns.h"
#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
#include "data/Registry.h"
#include "data/Unit_Access.h"
#include "data/Unit_DataSetHelpers.h"
#include "data/Unit_Sql.h"
#include "documents/Unit_Clr_BarcodeBox.h"
#include "documents/Unit_Clr_DocumentBases.h"
#include "documents/Unit_Clr_DocumentLayout.h"
#include "documents/Unit_Clr_FullDes.h"
#include "documents/Unit_Clr_TableDocuments.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "invoices/Unit_Buy_BuyDailyDocumentsData.h"
#include "invoices/Unit_Buy_SelectObjectService.h"
#include "items/Unit_Clr_Quantity.h"
#include "master/Unit_Sal_CustomerAddress.h"
#include "master/Unit_Sal_OtherAddress.h"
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
#include <QSet>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
constexpr int Kind = BuyDailyDocumentsData::Kind;
// The warehouse system's number in the group rights of users (whose documents a user may see).
constexpr int WarehouseSystem = 2500;

// What an invoice row keeps beyond a trade row's fields, carried as loaded.
const QStringList ExtraFields{
    "NameProject varchar(200)", "RNPhysical integer",      "NamePhysical varchar(100)",
    "StylePrice integer",       "ActiveTolerance integer", "Tolerance integer",
    "MethodsCode integer",      "RefWeight integer",       "WeightNo integer",
    "PrDate varchar(10)",       "ExDate varchar(10)",      "ActivePrDate integer",
    "ActiveExDate integer",     "TotActual numeric(19,4)", "RateRepair numeric(19,4)",
    "RateSurvey numeric(19,4)", "TotSurvey numeric(19,4)", "DetectNumber integer",
    "NameAdvert varchar(50)"};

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

const QList<TradeDocument::ListColumn> ListColumns = {{"DocumentNo", "شماره"},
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

QVariant fKey(int key)
{
    return key == 0 ? QVariant() : QVariant(key);
}

// A sale form's kind: its rows are taken from the sale, and its buyer shown.
bool fSaleBase(int base)
{
    return base >= 3000 && base <= 3499;
}

// A warehouse kind whose rows a purchase invoice may take (receipts and the other warehouse documents),
// purchase requests and orders, the goods service purchases consume, the materials of production orders
// while production is there, or the goods rows of sale forms while sales are there.
bool fInvoiceBase(int base)
{
    return base == 1000 || fWarehouseBase(base) || base == 1165 || base == 1166 || base == 1013 ||
           base == 1014 || ((base == 4001 || fSaleBase(base)) && fBaseSource(base, 1169));
}
} // namespace

using TradeWidgets::fEdit;
using TradeWidgets::fLabel;
using TradeWidgets::fNameBox;

TForm_Buy_BuyDailyDocuments::TForm_Buy_BuyDailyDocuments(QWidget *parent)
    : TBuy_DocumentWindow(parent, 3, "جمع کسورات:")
{
    setObjectName(QStringLiteral("Form_Buy_BuyDailyDocuments"));
    setWindowTitle(QStringLiteral("فاکتور خرید"));
    vIndexDocument = QString::number(Kind);
    // the warehouse's right when held, else its twin, whose place a refusal then names
    vRightConfirm = fAccessDenied(QString(), BuyDailyDocumentsData::RightConfirm)
                        ? BuyDailyDocumentsData::RightConfirmTwin
                        : BuyDailyDocumentsData::RightConfirm;
    vBufferNames = BufferNames;
    vData = fDataLayer<BuyDailyDocumentsData>(CellarDocumentsData::pClearStaging);
    vFormalTitle = QStringLiteral("لیست درخواست کنندگان");
    QWidget *entry = TabSheet_Detail;

    Label_Cellar = fLabel(QStringLiteral("انبار :"), entry);
    MyEdit_CodeCellar = fEdit("MyEdit_CodeCellar", entry);
    MyEdit_NameCellar = fNameBox("MyEdit_NameCellar", entry);
    Label_NameFormal->setText(QStringLiteral("درخواست کننده:"));
    Label_CostCenter->setText(QStringLiteral("مرکز مسئولیت :"));
    Label_Project->setText(QStringLiteral("فعالیت :"));
    connect(MyEdit_CodeCellar, &QLineEdit::textEdited, this, [this] { pFindCellar(); });
    connect(MyEdit_OrderBuyNo, &QLineEdit::returnPressed, this, [this] { AclSelectTreatyExecute(); });

    const auto add = [this](QWidget *label, const QList<QWidget *> &editors) { vHeader.add(label, editors); };
    add(fLabel(QStringLiteral("شـمـاره :"), entry), {MyEdit_DocumentNo});
    add(fLabel(QStringLiteral("تـاريـــخ :"), entry), {MyEdit_DocumentDate});
    add(fLabel(QStringLiteral("وضــعـيـت :"), entry), {StaticText_DocumentState});
    add(Label_Cellar, {MyEdit_CodeCellar, MyEdit_NameCellar});
    add(Label_NameFormal, {MyEdit_CodeFormal, MyEdit_NameFormal});
    add(fLabel(QString(), entry), {CheckBox_Selected});
    add(Label_CostCenter, {MyEdit_CodeCostCenter, MyEdit_NameCostCenter});
    add(Label_Project, {MyEdit_CodeProject, MyEdit_NameProject});
    add(fLabel(QStringLiteral("قرارداد :"), entry), {MyEdit_OrderBuyNo, MyEdit_OrderBuyTitle});
    add(fLabel(QStringLiteral("شماره پيگيري :"), entry), {MyEdit_NoDetection});
    add(fLabel(QStringLiteral("تاريخ پيگيري :"), entry), {MyEdit_DateDetection});
    add(fLabel(QStringLiteral("نوع سند مبنا :"), entry), {RadioGroup_Base});
    // The scanner's box in the header's last line, beside the base kinds: the rows keep the line it took.
    add(fLabel(QStringLiteral("بارکد :"), entry), {Rows->Edit_Barcode});
    vHeader.pFlow();
    for (TMyEdit *code :
         {MyEdit_CodeCellar, MyEdit_CodeFormal, MyEdit_CodeCostCenter, MyEdit_CodeProject, MyEdit_OrderBuyNo})
        code->setMaximumWidth(110);

    CheckBox_AutomaticPriceBuy = new QCheckBox(QStringLiteral("قیمت گذاری رسید خرید"), entry);
    CheckBox_AutomaticPriceBuy->setObjectName(QStringLiteral("CheckBox_AutomaticPriceBuy"));
    connect(CheckBox_AutomaticPriceBuy, &QCheckBox::clicked, this, [this] {
        CheckBox_AutomaticPriceBuy->setChecked(false);
        CheckBox_AutomaticPriceBuyClick();
    });

    // The current row's stock, read when a stock label is clicked (a purchase reserves nothing); the
    // other warehouses holding it in a message.
    Panel_Stock = new TSal_TradeFigures(entry);
    Panel_Stock->pShowFigures(true, true, false, false);
    Panel_Stock->pSetCaptions(QStringLiteral("موجودي در سطح شرکت :"),
                              QStringLiteral("مـوجـودي در سـطح انبـار/محل فیزیکی:"));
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
    // Under a contract only its goods and services are taken (a contract that names none leaves them free).
    Rows->vHooks.itemFilter = [this](const QString &key, QVariantList &values) {
        return fTreatyTerm(1, key, values);
    };
    Rows->vHooks.serviceFilter = [this](const QString &key, QVariantList &values) {
        return fTreatyTerm(2, key, values);
    };
    // Each of the row's particulars a caption and its box, in two lines under the stock figures; a pair
    // hidden where the kind keeps no such item per row.
    Panel_RowInfo = new QWidget(entry);
    Panel_RowInfo->setObjectName(QStringLiteral("Panel_RowInfo"));
    auto *info = new QGridLayout(Panel_RowInfo);
    info->setContentsMargins(0, 0, 0, 0);
    int infoPairs = 0;
    const auto infoBox = [&](QLabel *label, const char *name) {
        auto *pair = new QWidget(Panel_RowInfo);
        auto *line = new QHBoxLayout(pair);
        line->setContentsMargins(0, 0, 0, 0);
        label->setParent(pair);
        TMyEdit *box = fNameBox(name, pair);
        line->addWidget(label);
        line->addWidget(box);
        info->addWidget(pair, infoPairs / 5, infoPairs % 5);
        ++infoPairs;
        return box;
    };
    Label_OtherUnit = fLabel(QString(), Panel_RowInfo);
    MyEdit_OtherUnit = infoBox(Label_OtherUnit, "MyEdit_OtherUnit");
    Label_NameFormalD = fLabel(QStringLiteral("درخواست کننده:"), Panel_RowInfo);
    MyEdit_NameFormalD = infoBox(Label_NameFormalD, "MyEdit_NameFormalD");
    MyEdit_NameCostCenterD =
        infoBox(fLabel(QStringLiteral("مرکز مسئولیت :"), Panel_RowInfo), "MyEdit_NameCostCenterD");
    MyEdit_NameProjectD = infoBox(fLabel(QStringLiteral("فعالیت :"), Panel_RowInfo), "MyEdit_NameProjectD");
    MyEdit_NameMoeinD = infoBox(fLabel(QStringLiteral("عنوان معين :"), Panel_RowInfo), "MyEdit_NameMoeinD");
    MyEdit_SumAmount = infoBox(fLabel(QStringLiteral("جمع مقدار :"), Panel_RowInfo), "MyEdit_SumAmount");
    MyEdit_MinBacklog = infoBox(fLabel(QStringLiteral("حداقل موجودی :"), Panel_RowInfo), "MyEdit_MinBacklog");
    MyEdit_MaxBacklog =
        infoBox(fLabel(QStringLiteral("حداکثر موجودی :"), Panel_RowInfo), "MyEdit_MaxBacklog");
    MyEdit_AceOrdered = infoBox(fLabel(QStringLiteral("نقطه سفارش :"), Panel_RowInfo), "MyEdit_AceOrdered");
    MyEdit_AceNick = infoBox(fLabel(QStringLiteral("نقطه بحرانی :"), Panel_RowInfo), "MyEdit_AceNick");
    info->setColumnStretch(5, 1);
    connect(Rows, &TSal_TradeRows::rowChanged, this, [this] { pShowRowInfo(); });
    connect(Rows, &TSal_TradeRows::totalsChanged, this, [this] { pShowRowInfo(); });
    auto *underRows = new QWidget(entry);
    auto *underRowsLines = new QVBoxLayout(underRows);
    underRowsLines->setContentsMargins(0, 0, 0, 0);
    underRowsLines->addWidget(Panel_Stock);
    underRowsLines->addWidget(Panel_RowInfo);
    pLayOutEntry(underRows, {CheckBox_AutomaticPriceBuy});

    MyDBGrid_ListDocument = TradeDocument::fListGrid(TabSheet_Head, ListColumns);

    // The barcodes' list: each barcode chosen a row, as if scanned into the barcode column.
    toolButton_Barcode = fAddAction("toolButton_Barcode", QStringLiteral("لیست بارکد کالا"), [this] {
        if (!fEditing()) return;
        MyDBGrid_Exportation->SetSelectedIndex(tcBarCode);
        Rows->AclShowListExecute();
    });
    AclSelectTreaty =
        fAddAction("AclSelectTreaty", QStringLiteral("انتخاب قرارداد"), [this] { AclSelectTreatyExecute(); });
    // The buyer of the sale a row was taken from, while the base is a sale form.
    ToolButton_TransAddress = fAddAction("ToolButton_TransAddress", QStringLiteral("اطلاعات خریدار"),
                                         [this] { ToolButton_TransAddressClick(); });
    ToolButton_TransAddress->setVisible(false);
    pAddFormulaAction(QStringLiteral("فرمول"));
    AclFullDes = fAddAction("AclFullDes", QStringLiteral("توضيحات"), [this] { AclFullDesExecute(); });
    pLayOutBars({AclNew, AclEdit, AclOk, AclUndo, AclFirst, AclBack, AclNext, AclLast, Acl_Ok_value,
                 AclFullDes, AclExit},
                {AclSelectTreaty, AclFormula, ToolButton_TransAddress, toolButton_Barcode, Rows->AclInsert,
                 Rows->AclRelocation, Rows->AclDel, Rows->AclDCopyRow, Rows->AclShiftDown, Rows->AclShiftUp});
    // The invoice's deletion comes with its cancelling and posting.
    AclDelete->setVisible(false);

    pFinishWindow(BuyDailyDocumentsData::fBufferSql(), ExtraFields, {MyEdit_CodeCellar},
                  QStringLiteral("TForm_Buy_BuyDailyDocuments.pAttachCompanions"));
}

bool TForm_Buy_BuyDailyDocuments::pManageForm(int)
{
    // Whatever kind the opener names, this window enters purchase invoices.
    vIndexInsert = BuyDailyDocumentsData::RightInsert;
    vIndexEdit = BuyDailyDocumentsData::RightEdit;
    vIndexDelete = BuyDailyDocumentsData::RightDelete;
    vIndexPricer = BuyDailyDocumentsData::RightPricer;
    vIndexMoein = BuyDailyDocumentsData::RightMoein;
    pSetRight(Verb::New, vIndexInsert);
    pSetRight(Verb::Edit, vIndexEdit);
    if (!pPrepare(Kind)) return false;
    vTag = ADO_HeadDocument.isEmpty() ? 0 : 1;
    AclSearchExecute();
    return true;
}

void TForm_Buy_BuyDailyDocuments::pSetupDocument()
{
    setWindowTitle(vSettings.NameKind.isEmpty() ? QStringLiteral("فاکتور خرید") : vSettings.NameKind);
    // The counterpart as the kind names it (the seller for an invoice).
    const QString party = vSettings.NameFormal.trimmed();
    if (!party.isEmpty()) {
        Label_NameFormal->setText(party + u':');
        fListColumn("NameFormal")->Title().SetCaption(party);
        vFormalTitle = QStringLiteral("انتخاب ") + party;
    }
    pShowHeaderItems();
    fListColumn("State")->SetVisible(false);
    fListColumn("CodeCellar")->SetVisible(false);
    fListColumn("NameCellar")->SetVisible(false);
    // The invoice's total only for a user who may see its prices (the list gives none to another).
    fListColumn("Tot")->SetVisible(vShowPrice);
    Panel_Price->setVisible(vShowPrice);
    pLayBaseButtons(fInvoiceBase);
    // The automatic documents' settings name warehouse kinds up to 1160 only, so the formula base shows
    // only where one names the invoice.
    pShowFormula(Kind);
    pSetBase(vSettings.DefaultBase.trimmed().toInt());
}

QString TForm_Buy_BuyDailyDocuments::fConfirmQuestion() const
{
    if (fBaseKind() != 1000 || !fLockBox()) return {};
    return QStringLiteral(
        "این فاکتور مبنا ندارد و بر رسید انبار ساخته نشده است: با تایید، مقدار و مبلغ کالاهای "
        "آن در کارت کالا و سند حسابداری فاکتور می آید، ولی به موجودی انبار افزوده نمی شود؛ برای "
        "ورود کالا به انبار، رسید خرید صادر کنید یا فاکتور را بر مبنای رسید بسازید.\nتایید "
        "شود؟");
}

void TForm_Buy_BuyDailyDocuments::pRowSettings()
{
    TradeRowSettings s = fCommonRowSettings({tcRow, tcServiceName, tcBarCode, tcCodeObject, tcNameObject,
                                             tcNameScruple, tcQty, tcRate, tcAmount, tcDes});
    // The basis number (its picker) while the chosen base gives rows, or the rows keep one.
    s.shown[tcAdvertNo] = vBaseKind != 1000 || RadioGroup_Base->isVisible();
    pFormulaColumn(s);
    ToolButton_TransAddress->setVisible(fSaleBase(vBaseKind));
    s.titles[tcServiceName] = QStringLiteral("نوع خرید");
    s.kindListTitle = QStringLiteral("نوع خرید");
    s.projectListTitle = QStringLiteral("لیست پروزه ها");
    // The warehouse's standard descriptions.
    s.desSystem = 5;
    s.titles[tcBarCode] = QStringLiteral("بارکد");
    s.titles[tcCodeObject] = QStringLiteral("کد");
    s.titles[tcNameObject] = QStringLiteral("عنوان");
    s.titles[tcSerialObject] = QStringLiteral("کد ویژگی");
    s.shown[tcAAmountBelong] = true;
    s.titles[tcAAmountBelong] = QStringLiteral("ضریب مالیات");
    s.shown[tcTotalPureAmount] = true;
    s.titles[tcTotalPureAmount] = QStringLiteral("مبلغ کلی");
    // The rows' accounts once the invoice is past temporary, or where the kind keeps them per row.
    s.shown[tcCodeMoein] = fState() > 1 || vSettings.RowMoein;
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

bool TForm_Buy_BuyDailyDocuments::fLockBox() const
{
    const DataSet &rows = Rows->ADO_Exportation;
    for (int r = 0; r < rows.recordCount(); ++r)
        if (rows.valueAt(r, QStringLiteral("RNObject")).toInt() != 0) return true;
    return false;
}

void TForm_Buy_BuyDailyDocuments::CADO_HeadDocument()
{
    QString users = fViewableUsers(WarehouseSystem);
    users.remove(u'(').remove(u')').remove(u' ');
    const SqlStatement list = BuyDailyDocumentsData::fListRows(users, vFilterJson);
    pOpenList(list.sql, list.values);
}

void TForm_Buy_BuyDailyDocuments::pFindCellar()
{
    vRNCellar = 0;
    MyEdit_NameCellar->clear();
    const QString code = MyEdit_CodeCellar->text().trimmed();
    if (!code.isEmpty()) {
        try {
            // The warehouses of the kind's inventory kinds whose documents the user may view.
            const BuyInvoiceCellar cellar =
                BuyDailyDocumentsData::fViewableCellar(code, vSettings.KindCellar);
            if (cellar.RecNo != 0) {
                vRNCellar = cellar.RecNo;
                MyEdit_NameCellar->setText(cellar.Name);
            }
        } catch (const SqlError &error) {
            pMsgSqlError(error);
        }
    }
    pRowDefaults();
}

QList<TradeProduct> TForm_Buy_BuyDailyDocuments::fPickProducts()
{
    TForm_Buy_SelectObjectService picker(this);
    // Goods and the services of groups that are bought (or of no kind).
    picker.pManageForm(QStringLiteral("لیست کالا و خدمات"), {{1, 2}, {0, 1}, vRNTreaty}, true);
    QList<TradeProduct> products;
    if (fShowFormModal(picker) != QDialog::Accepted) return products;
    for (const QVariantMap &row : picker.fChosen())
        products.append({row.value(QStringLiteral("kindofservice")).toInt(),
                         row.value(QStringLiteral("codeobject")).toString(),
                         row.value(QStringLiteral("methodscode")).toInt()});
    return products;
}

void TForm_Buy_BuyDailyDocuments::pBaseRows()
{
    // A production formula's rows come from the production order's remainder, the production module's.
    if (fProductionFormula(vFormulaindex) && fBaseKind() != 1013 && fBaseKind() != 1014) {
        pAddBaseRows(vFormulaindex,
                     fProductionFormulaRows(this, vRNCellar, vFormulaindex, MyEdit_DocumentDate->text()));
        return;
    }
    // Of another formula kind, its warehouse rows while no base is chosen.
    const int base = fRowsBase();
    if (base == 1000) return;
    const QAbstractButton *button = vBaseButtons->button(base);
    const QString title = QStringLiteral("لیست ") + (button ? button->text() : QString());
    QList<QVariantMap> chosen;
    if (fWarehouseBase(base)) {
        const QList<std::pair<QString, QString>> columns =
            fPickColumns({{"DocumentDate", "تاریخ"},
                          {"DocumentNo", "شماره"},
                          {"CodeObject", "کد کالا"},
                          {"NameObject", "عنوان کالا"},
                          {"NameScruple", "واحد سنجش"},
                          {"Value", "مقدار"},
                          {"Debris", "مانده"},
                          {"DNameFormal", "طرف مقابل"},
                          {"DNameCostCenter", "نام مرکز هزینه"},
                          {"DNameProject", "نام کد فعالیت"},
                          {"TechnicalSpecs", "شماره فنی"}});
        const bool headerFormal = MyEdit_CodeFormal->isVisible() && vRNFormal != 0;
        const SqlStatement offered = BuyDailyDocumentsData::fBaseRowsPick(
            base, vNew ? 0 : vRecNo, MyEdit_DocumentDate->text(), vRNCellar, headerFormal ? vRNFormal : 0);
        chosen = RqstPickers::fPickQueryRows(this, offered.sql, offered.values, title, columns, width() - 20);
    } else if (base == 1013 || base == 1014) {
        // The goods the services of purchases of kind 1013 consume, whichever of the two is chosen.
        const QList<std::pair<QString, QString>> columns = fPickColumns({{"DocumentNo", "شماره خرید"},
                                                                         {"DocumentDate", "تاریخ خرید"},
                                                                         {"NameFormal", "تامیین کننده"},
                                                                         {"CodeObject", "کد کالا"},
                                                                         {"NameObject", "عنوان کالا"},
                                                                         {"NameScruple", "واحد سنجش"},
                                                                         {"MethodsCode", "روش ساخت"},
                                                                         {"Debris", "مانده"},
                                                                         {"TechnicalSpecs", "کد فنی"}});
        const SqlStatement offered = BuyDailyDocumentsData::fServiceBaseRowsPick(MyEdit_DocumentDate->text());
        chosen = RqstPickers::fPickQueryRows(this, offered.sql, offered.values,
                                             QStringLiteral("لیست خرید ها"), columns, width() - 20);
        pAddBaseRows(1013, chosen);
        return;
    } else if (base == 4001) {
        // The materials of the production orders, from their remainders; the window may give rows more
        // than once when it stays open after confirming.
        if (IClrDocumentBases *source = fBaseSource(base, Kind))
            chosen = source->fChooseRows(
                this, {base, Kind, vNew ? 0 : vRecNo, vRNCellar, vRNFormal, 0, 0, MyEdit_DocumentDate->text(),
                       title, [this, base](const QList<QVariantMap> &rows) { pAddBaseRows(base, rows); }});
    } else if (fSaleBase(base)) {
        // The sale rows of the processes in which the invoice follows the form, of the header's party when
        // the header keeps one.
        const bool headerFormal = MyEdit_CodeFormal->isVisible() && vRNFormal != 0;
        if (IClrDocumentBases *source = fBaseSource(base, Kind))
            chosen = source->fChooseRows(this, {base, Kind, vNew ? 0 : vRecNo, vRNCellar,
                                                headerFormal ? vRNFormal : 0, 0, 0,
                                                MyEdit_DocumentDate->text(), title});
    } else {
        const QList<std::pair<QString, QString>> columns = fPickColumns({{"DocumentNo", "شماره "},
                                                                         {"ConfDate", "تاریخ تایید"},
                                                                         {"CodeObject", "کد "},
                                                                         {"NameObject", "عنوان "},
                                                                         {"NameScruple", "واحد سنجش"},
                                                                         {"Debris", "مانده"},
                                                                         {"NameProject", "عنوان فعالیت"},
                                                                         {"TechnicalSpecs", "کد فنی"}});
        chosen = RqstPickers::fPickOpenRows(this, base, Kind, MyEdit_DocumentDate->text(),
                                            QStringLiteral("لیست درخواست ها "), columns, width() - 20);
    }
    pAddBaseRows(base, chosen);
}

bool TForm_Buy_BuyDailyDocuments::fHeaderOnly(const TMyEdit *code, int column, const QVariant &rowCode) const
{
    const QString header = code->text().trimmed();
    return !Rows->fSettings().shown[column] && code->isVisible() && !header.isEmpty() &&
           rowCode.toString().trimmed() != header;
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
        units = BuyDailyDocumentsData::fItemUnits(items);
        unit100 = BuyDailyDocumentsData::fUnitName(100);
    } catch (const SqlError &error) {
        pMsgSqlError(error);
        return 0;
    }
    const bool headerFormal =
        MyEdit_CodeFormal->isVisible() && !MyEdit_CodeFormal->text().trimmed().isEmpty();
    QStringList refused;
    // The counterpart named as its label names it (the kind's setting).
    const QString party = Label_NameFormal->text().remove(u':').trimmed();
    QList<QVariantMap> rows;
    for (const QVariantMap &b : chosen) {
        const auto value = [&b](const char *name) { return b.value(QString::fromLatin1(name)); };
        // The header's requester holds for every row: a base row of another is not taken, and the user told.
        const QString formal = value("dcodeformal").toString().trimmed();
        if (headerFormal && !formal.isEmpty() && formal != MyEdit_CodeFormal->text().trimmed()) {
            refused << QStringLiteral("ردیف کالای %1 سند مبنای شماره %2 با %3 فاکتور یکسان نیست.")
                           .arg(value("codeobject").toString(), value("documentno").toString(), party);
            continue;
        }
        // A sale row's cost centre and project hold where the header keeps them for every row.
        if (fSaleBase(base) &&
            (fHeaderOnly(MyEdit_CodeCostCenter, tcCodeCostCenter, value("dcodecostcenter")) ||
             fHeaderOnly(MyEdit_CodeProject, tcDCodeProject, value("dcodeproject"))))
            continue;
        const QVariantList itemUnits = units.value(value("rnobject").toInt());
        QVariantMap row = fBasisRow(b, base, tkGoods,
                                    {{"RNBarCode", "rnbarcode"},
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
                                     {"CodeCostCenter", "codecostcenter"},
                                     {"NameCostCenter", "namecostcenter"},
                                     {"DRefProject", "rnproject"},
                                     {"DCodeProject", "codeproject"},
                                     {"NameProject", "nameproject"},
                                     {"MethodsCode", "methodscode"},
                                     {"DRNGroupFormal", "rngroupformal"},
                                     {"DRNGroupCostFormal", "groupcost"},
                                     {"DRNGroupProjectFormal", "groupproject"},
                                     {"DetectNumber", "detectnumber"}});
        const std::pair<const char *, QVariant> own[] = {{"ServiceName", fTradeKindName(tkGoods)},
                                                         {"PriScruple", itemUnits.value(0)},
                                                         {"ForScruple", itemUnits.value(1)},
                                                         {"Each", itemUnits.value(2)},
                                                         {"Equal", itemUnits.value(3)},
                                                         {"PriQty", value("pridebris")},
                                                         {"ForQty", value("fordebris")},
                                                         {"RNCellar", fKey(vRNCellar)}};
        for (const auto &[field, v] : own)
            row.insert(QLatin1String(field), v);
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
    // Taken once: the rows in, then the counterpart, whose picker the rows then keep shut.
    const int taken = pTakeBaseRows(rows);
    // An empty requester takes the base's (requests and orders name none).
    if (MyEdit_CodeFormal->isVisible() && MyEdit_CodeFormal->text().trimmed().isEmpty() && base != 1165 &&
        base != 1166 && !chosen.last().value(QStringLiteral("dcodeformal")).toString().isEmpty()) {
        MyEdit_CodeFormal->setText(chosen.last().value(QStringLiteral("dcodeformal")).toString());
        pFindFormal();
    }
    // Of a sale, each row's attribute set, and the empty cost centre and project.
    if (fSaleBase(base) && taken > 0) {
        QSet<int> saleRows;
        for (const QVariantMap &row : rows)
            saleRows.insert(row.value(QStringLiteral("RecNoAdvert")).toInt());
        const DataSet &buffer = Rows->ADO_Exportation;
        try {
            for (int r = 0; r < buffer.recordCount(); ++r)
                if (buffer.valueAt(r, QStringLiteral("IndexAdvert")).toInt() == base &&
                    saleRows.contains(buffer.valueAt(r, QStringLiteral("RecNoAdvert")).toInt()))
                    BuyDailyDocumentsData::pSendSaleSpecials(
                        buffer.valueAt(r, QStringLiteral("RecNoAdvert")).toInt(),
                        buffer.valueAt(r, QStringLiteral("AutoNumber")).toInt(), vRNCellar);
        } catch (const SqlError &error) {
            pMsgSqlError(error);
        }
        const QVariantMap &last = chosen.last();
        const std::pair<TMyEdit *, const char *> accounts[] = {{MyEdit_CodeCostCenter, "dcodecostcenter"},
                                                               {MyEdit_CodeProject, "dcodeproject"}};
        for (const auto &[code, field] : accounts) {
            const QString value = last.value(QLatin1String(field)).toString().trimmed();
            if (!code->isVisible() || !code->text().trimmed().isEmpty() || value.isEmpty()) continue;
            code->setText(value);
            pFindAccount(code == MyEdit_CodeCostCenter ? 4 : 5);
        }
    }
    if (!refused.isEmpty()) pMsgError(refused.join(u'\n'));
    return taken;
}

void TForm_Buy_BuyDailyDocuments::AclFetchExecute()
{
    const DataSet &h = ADO_HeadDocument;
    pFetchHeader();
    MyEdit_CodeCellar->setText(h.asString(QStringLiteral("CodeCellar")));
    MyEdit_NameCellar->setText(h.asString(QStringLiteral("NameCellar")));
    vRNCellar = h.value(QStringLiteral("RNCellar")).toInt();
    try {
        const QVariantMap stored = BuyDailyDocumentsData::fLoad(vRecNo);
        CheckBox_Selected->setChecked(stored.value(QStringLiteral("selected")).toInt() == 1);
        vRNGroupCostFormal = stored.value(QStringLiteral("rngroupcostformal")).toInt();
        vRNGroupProjectFormal = stored.value(QStringLiteral("rngroupprojectformal")).toInt();
        pShowTreaty(stored.value(QStringLiteral("reftreaty")).toInt());
        pSetBase(h.value(QStringLiteral("IndexBase")).toInt());
        pReOpenDataSet(Rows->ADO_Exportation, QStringLiteral("AutoNumber"));
        pFormulaOfRows();
        pRowSettings();
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
    // A document shown is a stored one, also while the save that stored it still holds the window.
    pStoredTotals();
}

void TForm_Buy_BuyDailyDocuments::AclClearExecute()
{
    vFormulaindex = 0;
    pClearHeader({});
    CheckBox_Selected->setChecked(false);
    // Before the window is prepared the user's buffer is not the window's: it may hold the rows of a
    // warehouse document open elsewhere.
    if (!vManaged) return;
    // The first warehouse of the kind's inventory kinds the user may view documents of.
    if (vRNCellar == 0) {
        try {
            const BuyInvoiceCellar cellar = BuyDailyDocumentsData::fFirstViewableCellar(vSettings.KindCellar);
            if (cellar.RecNo != 0) {
                vRNCellar = cellar.RecNo;
                MyEdit_CodeCellar->setText(cellar.Code);
                MyEdit_NameCellar->setText(cellar.Name);
            }
        } catch (const SqlError &error) {
            pMsgSqlError(error);
        }
    }
    pResetEntry();
}

QVariantMap TForm_Buy_BuyDailyDocuments::fHeaderValues()
{
    QVariantMap h = fCommonHeaderValues();
    h.insert(QStringLiteral("RNCellar"), fKey(vRNCellar));
    h.insert(QStringLiteral("RNFormal"), fKey(vRNFormal));
    h.insert(QStringLiteral("RNGroupFormal"), fKey(vRNGroupFormal));
    h.insert(QStringLiteral("System"), 0);
    h.insert(QStringLiteral("AutoPrice"), 0);
    // None is 0: the save keeps a stored contract the header does not name.
    h.insert(QStringLiteral("RefTreaty"), vRNTreaty);
    return h;
}

int TForm_Buy_BuyDailyDocuments::fContract() const
{
    return vRNTreaty;
}

void TForm_Buy_BuyDailyDocuments::pSetContract(int treaty)
{
    vRNTreaty = treaty;
}

void TForm_Buy_BuyDailyDocuments::AclSelectTreatyExecute()
{
    if (!fEditing() || fLockBox()) return;
    pPickContract();
}

void TForm_Buy_BuyDailyDocuments::AclFullDesExecute()
{
    const bool editing = fEditing();
    if (!editing && !fShown()) return;
    TForm_Clr_FullDes form(this);
    form.setWindowTitle(QStringLiteral("توضیحات سند انبار"));
    // While the invoice is entered the text comes back to it and is saved with it.
    form.pManageForm(vFullDes, editing, vIndexEdit, editing ? 0 : vRecNo);
    if (fShowFormModal(form) != QDialog::Accepted) return;
    if (editing)
        vFullDes = form.fText();
    else
        pShowAgain(vRecNo);
}

void TForm_Buy_BuyDailyDocuments::ToolButton_TransAddressClick()
{
    const DataSet &rows = Rows->ADO_Exportation;
    if (rows.isEmpty() || rows.value(QStringLiteral("RecNoAdvert")).toInt() <= 0 ||
        !fSaleBase(rows.value(QStringLiteral("IndexAdvert")).toInt()))
        return;
    BuyInvoiceSaleBuyer buyer;
    try {
        buyer = BuyDailyDocumentsData::fSaleBuyer(rows.value(QStringLiteral("RecNoAdvert")).toInt());
    } catch (const SqlError &error) {
        pMsgSqlError(error);
        return;
    }
    if (buyer.SaleRecNo == 0) return;
    if (fAccessDenied(QStringLiteral("ويرايش"), BuyDailyDocumentsData::RightSaleBuyer, buyer.SaleRecNo, true,
                      QStringLiteral("[Sal].[Tbl_HeadDocument]")))
        return;
    if (buyer.CodeFormal.trimmed().isEmpty()) return;
    if (buyer.CustomerKind == 1) {
        TForm_Sal_CustomerAddress addresses(this);
        addresses.ManageForm(QString::number(buyer.RefCustomer), buyer.CustomerCode, buyer.CustomerName,
                             true);
        if (!addresses.CADO_BaseInfo()) return;
        // The customer's delivery addresses when it has any, else the one the sale names.
        DataSet &list = *addresses.ADO_BaseInfo;
        bool transport = false;
        for (int r = 0; r < list.recordCount() && !transport; ++r)
            transport = list.valueAt(r, QStringLiteral("Transport")).toInt() == 1;
        const int column = list.fieldIndex(QStringLiteral("Transport"));
        if (transport)
            list.setFilter([column](const QVariantList &row) { return row.value(column).toInt() == 1; });
        else
            addresses.vRefAddress = buyer.RefAddress;
        fShowFormModal(addresses);
        return;
    }
    TForm_Sal_OtherAddress other(this);
    other.pManageForm(buyer.SaleRecNo, false);
    other.pFetchAddress();
    fShowFormModal(other);
}

void TForm_Buy_BuyDailyDocuments::pShowTreaty(int treaty)
{
    vRNTreaty = treaty;
    vTreatySupplier.clear();
    MyEdit_OrderBuyNo->clear();
    MyEdit_OrderBuyTitle->clear();
    if (treaty == 0) return;
    const std::optional<BuyInvoiceTreaty> shown = BuyDailyDocumentsData::fTreaty(treaty);
    if (!shown) return;
    MyEdit_OrderBuyNo->setText(shown->Number);
    MyEdit_OrderBuyTitle->setText(shown->Subject);
    vTreatySupplier = shown->SupplierCode;
}

QString TForm_Buy_BuyDailyDocuments::fTreatyTerm(int kind, const QString &keyColumn,
                                                 QVariantList &values) const
{
    if (vRNTreaty == 0) return QString();
    return BuyDailyDocumentsData::fTreatyItemsTerm(keyColumn, vRNTreaty, kind, values);
}

void TForm_Buy_BuyDailyDocuments::pAdjustLine(QVariantMap &line) const
{
    // A goods row is the invoice's warehouse's.
    if (line.value(QStringLiteral("kindofservice")).toInt() == tkGoods && vRNCellar != 0)
        line.insert(QStringLiteral("drncellar"), vRNCellar);
    // The row's total follows its amount while it is temporary; later its allocations keep it.
    if (line.value(QStringLiteral("dindexstate")).toInt() <= 1 ||
        line.value(QStringLiteral("totactual")).isNull())
        line.insert(QStringLiteral("totactual"), line.value(QStringLiteral("totrepair")));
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

void TForm_Buy_BuyDailyDocuments::pShowRowInfo()
{
    const DataSet &rows = Rows->ADO_Exportation;
    const TradeRowSettings &settings = Rows->fSettings();
    MyEdit_NameFormalD->parentWidget()->setVisible(settings.shown[tcCodeFormal]);
    MyEdit_NameCostCenterD->parentWidget()->setVisible(settings.shown[tcCodeCostCenter]);
    MyEdit_NameProjectD->parentWidget()->setVisible(settings.shown[tcDCodeProject]);
    MyEdit_NameMoeinD->parentWidget()->setVisible(settings.shown[tcCodeMoein]);
    Label_NameFormalD->setText(Label_NameFormal->text());
    Decimal sum;
    for (int r = 0; rows.isOpen() && r < rows.recordCount(); ++r)
        sum += fQuantityFromText(rows.valueAt(r, QStringLiteral("Qty")).toString());
    MyEdit_SumAmount->setText(InsertComma(sum.toString()));
    for (TMyEdit *box :
         {MyEdit_OtherUnit, MyEdit_NameFormalD, MyEdit_NameCostCenterD, MyEdit_NameProjectD,
          MyEdit_NameMoeinD, MyEdit_MinBacklog, MyEdit_MaxBacklog, MyEdit_AceOrdered, MyEdit_AceNick})
        box->clear();
    Label_OtherUnit->clear();
    if (!rows.isOpen() || rows.isEmpty()) return;
    MyEdit_NameFormalD->setText(rows.asString(QStringLiteral("NameFormal")));
    MyEdit_NameCostCenterD->setText(rows.asString(QStringLiteral("NameCostCenter")));
    MyEdit_NameProjectD->setText(rows.asString(QStringLiteral("NameProject")));
    // The unit the row is not in, of an item with two; the item's stock limits; the account's name.
    const int mainUnit = rows.value(QStringLiteral("PriScruple")).toInt();
    const int secondUnit = rows.value(QStringLiteral("ForScruple")).toInt();
    const bool inMain = rows.value(QStringLiteral("RNScruple")).toInt() == mainUnit;
    const bool goods = rows.value(QStringLiteral("DRefServiceName")).toInt() != tkService;
    if (mainUnit != 0 && secondUnit != 0)
        Label_OtherUnit->setText(inMain ? QStringLiteral("واحـد سـنـجـش  فرعی:")
                                        : QStringLiteral("واحـد سـنـجـش اصلـي :"));
    try {
        const BuyInvoiceRowFacts facts = BuyDailyDocumentsData::fRowFacts(
            mainUnit != 0 && secondUnit != 0 ? (inMain ? secondUnit : mainUnit) : 0,
            rows.asString(QStringLiteral("CodeMoein")), rows.value(QStringLiteral("RNObject")).toInt(),
            goods);
        if (!facts.Found) return;
        MyEdit_OtherUnit->setText(facts.OtherUnit);
        const std::pair<TMyEdit *, int> limits[] = {
            {MyEdit_MinBacklog, 0}, {MyEdit_MaxBacklog, 1}, {MyEdit_AceOrdered, 2}, {MyEdit_AceNick, 3}};
        for (const auto &[box, column] : limits)
            if (!facts.Limits.value(column).isNull())
                box->setText(
                    InsertComma(fQuantityFromText(facts.Limits.value(column).toString()).toString()));
        MyEdit_NameMoeinD->setText(facts.MoeinName);
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
}

void TForm_Buy_BuyDailyDocuments::pManageLockState()
{
    TBuy_DocumentWindow::pManageLockState();
    toolButton_Barcode->setEnabled(fEditing());
    AclFormula->setEnabled(fEditing());
    AclFullDes->setEnabled(fEditing() || fShown());
    // The contract is chosen while no row names an item: the rows follow it.
    const bool locked = !fEditing() || fLockBox();
    AclSelectTreaty->setEnabled(!locked);
    MyEdit_OrderBuyNo->setReadOnly(locked);
    CheckBox_AutomaticPriceBuy->setVisible(vShowPrice && fShown() && fState() == 3 &&
                                           ADO_HeadDocument.value(QStringLiteral("AutoPrice")).toInt() == 0 &&
                                           (vBaseKind == 1002 || vBaseKind == 1003));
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
    // The menus' entry: the window prepared for purchase invoices once.
    pRegisterPrepareHook(QStringLiteral("TForm_Buy_BuyDailyDocuments"),
                         TForm_Buy_BuyDailyDocuments::staticMetaObject);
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
