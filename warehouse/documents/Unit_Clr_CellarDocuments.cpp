#include "documents/Unit_Clr_CellarDocuments.h"

#include "Unit_Clr_Functions.h"
#include "Unit_Clr_Settings.h"
#include "chart/Unit_Acc_SelectFormal.h"
#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
#include "costing/Unit_Clr_Price.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_DataSetHelpers.h"
#include "data/Unit_Lookups.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"
#include "documents/Unit_Clr_BarcodeBox.h"
#include "documents/Unit_Clr_CellarDocumentHeaderData.h"
#include "documents/Unit_Clr_CellarDocumentRowsData.h"
#include "documents/Unit_Clr_DocumentBases.h"
#include "documents/Unit_Clr_FullDes.h"
#include "documents/Unit_Clr_ListDocBase.h"
#include "documents/Unit_Clr_ScruplePanel.h"
#include "documents/Unit_Clr_TableDocuments.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_Main_Filter.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MultiList.h"
#include "forms/Unit_MyMsgDialog.h"
#include "items/Unit_Clr_Quantity.h"
#include "requests/Unit_Clr_RqstPickers.h"
#include "specials/Unit_Clr_DefineSerialObject.h"
#include "text/Unit_SolarCalendar.h"

#include <QAbstractItemDelegate>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QScrollArea>
#include <QSplitter>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// The save's code for an item repeated in rows that numbering their references would tell apart.
constexpr int RepeatedRowCode = 111;
// The save's refusal for items that later documents, confirmed, already count.
constexpr int ConfirmedLaterCode = 17;
// The purchases' contract deductions window over a purchase invoice (parent, RecNo, position).
const QString DeductionsHook = QStringLiteral("TForm_Buy_BuyDailyCostCarryGeneric.pShowForDocument");

QPointer<TForm_Clr_CellarDocuments> &openWindow()
{
    static QPointer<TForm_Clr_CellarDocuments> window;
    return window;
}

// The warehouse system, whose group rights say whose documents a user may edit and delete.
constexpr int WarehouseSystem = 2500;

QLabel *fLabel(const QString &text, QWidget *parent)
{
    return new QLabel(text, parent);
}

TMyEdit *fNameBox(QWidget *parent)
{
    auto *edit = new TMyEdit(parent);
    edit->setReadOnly(true);
    edit->setFocusPolicy(Qt::NoFocus);
    return edit;
}

// The columns whose cells open a picker.
bool fHasPicker(const QString &field)
{
    static const QStringList fields{"NameKindOf",  "NamePhysical", "BarCode",    "CodeObject",
                                    "NameObject",  "Value",        "CodeFormal", "CodeCostCenter",
                                    "CodeProject", "CodeMoein",    "Des",        "NoReceipt"};
    return fields.contains(field, Qt::CaseInsensitive);
}

// The opening and the closing documents of a period.
bool fPeriodEnd(int kind)
{
    return kind == 1001 || kind == 1160;
}
} // namespace

TForm_Clr_CellarDocuments::TForm_Clr_CellarDocuments(QWidget *parent) : TDocumentFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Clr_CellarDocuments"));
    setLayoutDirection(Qt::RightToLeft);
    // Ctrl+Z stays the text undo of the cell being typed in.
    AclUndo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    openWindow() = this;

    PageControl = new QTabWidget(this);
    auto *entry = new QWidget(PageControl);
    auto *list = new QWidget(PageControl);
    PageControl->addTab(entry, QStringLiteral("صدور سند"));
    PageControl->addTab(list, QStringLiteral("ليست اسناد"));

    MyEdit_DocumentNo = new TMyEdit(entry);
    MyEdit_DocumentNo->setObjectName(QStringLiteral("MyEdit_DocumentNo"));
    MyEdit_DocumentNo->SetEditMode(edDigit);
    MyEdit_DocumentDate = new TMyEdit(entry);
    MyEdit_DocumentDate->setObjectName(QStringLiteral("MyEdit_DocumentDate"));
    MyEdit_DocumentDate->SetEditMode(edShamsiDate);
    Label_Cellar = fLabel(QString(), entry);
    MyEdit_CodeCellar = new TMyEdit(entry);
    MyEdit_CodeCellar->setObjectName(QStringLiteral("MyEdit_CodeCellar"));
    MyEdit_CodeCellar->SetEditMode(edDigit);
    MyEdit_NameCellar = fNameBox(entry);
    Label_Formal = fLabel(QString(), entry);
    MyEdit_CodeFormal = new TMyEdit(entry);
    MyEdit_CodeFormal->setObjectName(QStringLiteral("MyEdit_CodeFormal"));
    MyEdit_NameFormal = fNameBox(entry);
    Label_CostCenter = fLabel(QStringLiteral("مرکز هزينه :"), entry);
    MyEdit_CodeCostCenter = new TMyEdit(entry);
    MyEdit_CodeCostCenter->setObjectName(QStringLiteral("MyEdit_CodeCostCenter"));
    MyEdit_NameCostCenter = fNameBox(entry);
    Label_Project = fLabel(QStringLiteral("فعالیت :"), entry);
    MyEdit_CodeProject = new TMyEdit(entry);
    MyEdit_CodeProject->setObjectName(QStringLiteral("MyEdit_CodeProject"));
    MyEdit_NameProject = fNameBox(entry);
    MyEdit_Des = new TMyEdit(entry);
    MyEdit_Des->setObjectName(QStringLiteral("MyEdit_Des"));
    Label_Treaty = fLabel(QStringLiteral("قرارداد :"), entry);
    MyEdit_OrderBuyNo = fNameBox(entry);
    MyEdit_OrderBuyNo->setObjectName(QStringLiteral("MyEdit_OrderBuyNo"));
    MyEdit_OrderBuyTitle = fNameBox(entry);
    MyEdit_OrderBuyTitle->setObjectName(QStringLiteral("MyEdit_OrderBuyTitle"));
    connect(MyEdit_CodeCellar, &QLineEdit::textEdited, this, &TForm_Clr_CellarDocuments::pFindCellar);
    connect(MyEdit_CodeCellar, &QLineEdit::editingFinished, this, [this] {
        if (fEditing() && vRNCellar == 0 && !MyEdit_CodeCellar->text().trimmed().isEmpty())
            pMsgError(fCellarRefusal(MyEdit_CodeCellar->text().trimmed()));
    });
    connect(MyEdit_CodeFormal, &QLineEdit::textEdited, this, [this] { pFindFormal(); });
    connect(MyEdit_CodeCostCenter, &QLineEdit::textEdited, this, &TForm_Clr_CellarDocuments::pFindCostCenter);
    connect(MyEdit_CodeProject, &QLineEdit::textEdited, this, &TForm_Clr_CellarDocuments::pFindProject);
    BitBtn_SelectCellar = fPickerButton("BitBtn_SelectCellar", entry);
    BitBtn_SelectFormal = fPickerButton("BitBtn_SelectFormal", entry);
    BitBtn_SelectCostCenter = fPickerButton("BitBtn_SelectCostCenter", entry);
    BitBtn_SelectProject = fPickerButton("BitBtn_SelectProject", entry);
    BitBtn_SelectTreaty = fPickerButton("BitBtn_SelectTreaty", entry);
    connect(BitBtn_SelectCellar, &QToolButton::clicked, this,
            [this] { pRunPicker([this] { pSelectCellar(); }); });
    connect(BitBtn_SelectFormal, &QToolButton::clicked, this,
            [this] { pRunPicker([this] { pSelectFormal(); }); });
    connect(BitBtn_SelectCostCenter, &QToolButton::clicked, this,
            [this] { pRunPicker([this] { pSelectCostCenter(); }); });
    connect(BitBtn_SelectProject, &QToolButton::clicked, this,
            [this] { pRunPicker([this] { pSelectProject(); }); });
    AclSelectTreaty = new QAction(QStringLiteral("انتخاب قرارداد"), this);
    AclSelectTreaty->setObjectName(QStringLiteral("AclSelectTreaty"));
    connect(AclSelectTreaty, &QAction::triggered, this,
            [this] { pRunPicker([this] { AclSelectTreatyExecute(); }); });
    BitBtn_SelectTreaty->setDefaultAction(AclSelectTreaty);
    BitBtn_SelectTreaty->setText(QStringLiteral("..."));

    RadioGroup_Base = new QGroupBox(QStringLiteral(" نوع سند مبنا "), entry);
    vBaseButtons = new QButtonGroup(this);
    connect(vBaseButtons, &QButtonGroup::idClicked, this, [this](int kind) { pBaseClicked(kind); });
    auto *baseKinds = new QVBoxLayout(RadioGroup_Base);
    vBaseButtonRow = new QHBoxLayout;
    baseKinds->addLayout(vBaseButtonRow);
    // The kinds offered are the kind's settings: a base missing here (a sale form) is added there.
    Label_BaseKinds = fLabel(QStringLiteral("انواع مبنا: «تنظيمات اسناد»"), RadioGroup_Base);
    Label_BaseKinds->setObjectName(QStringLiteral("Label_BaseKinds"));
    Label_BaseKinds->setWordWrap(true);
    RadioGroup_Base->setToolTip(QStringLiteral(
        "انواع سند مبنای هر نوع سند در پنجره «تنظيمات اسناد انبار»، ستون «سند مبنا» تعیین می شوند."));
    baseKinds->addWidget(Label_BaseKinds);

    // The header on few lines, so that the rows get the height: number, date and description; warehouse
    // and counterpart; cost centre and project; the scanner; the base kinds beside them.
    auto *header = new QGridLayout;
    auto *numberAndDate = new QHBoxLayout;
    numberAndDate->addWidget(fLabel(QStringLiteral("شماره :"), entry));
    numberAndDate->addWidget(MyEdit_DocumentNo, 1);
    numberAndDate->addWidget(fLabel(QStringLiteral("تاريخ :"), entry));
    numberAndDate->addWidget(MyEdit_DocumentDate, 1);
    header->addLayout(numberAndDate, 0, 0, 1, 4);
    header->addWidget(fLabel(QStringLiteral("شرح :"), entry), 0, 4);
    header->addWidget(MyEdit_Des, 0, 5, 1, 3);
    const auto addField = [header](int line, int column, QWidget *label, QWidget *code, QWidget *name,
                                   QWidget *button) {
        header->addWidget(label, line, column);
        header->addWidget(code, line, column + 1);
        header->addWidget(name, line, column + 2);
        header->addWidget(button, line, column + 3);
    };
    addField(1, 0, Label_Cellar, MyEdit_CodeCellar, MyEdit_NameCellar, BitBtn_SelectCellar);
    addField(1, 4, Label_Formal, MyEdit_CodeFormal, MyEdit_NameFormal, BitBtn_SelectFormal);
    addField(2, 0, Label_CostCenter, MyEdit_CodeCostCenter, MyEdit_NameCostCenter, BitBtn_SelectCostCenter);
    addField(2, 4, Label_Project, MyEdit_CodeProject, MyEdit_NameProject, BitBtn_SelectProject);
    addField(3, 0, Label_Treaty, MyEdit_OrderBuyNo, MyEdit_OrderBuyTitle, BitBtn_SelectTreaty);
    header->setColumnStretch(1, 1);
    header->setColumnStretch(2, 2);
    header->setColumnStretch(5, 1);
    header->setColumnStretch(6, 2);

    Edit_Barcode = new TClr_BarcodeBox(entry);
    Edit_Barcode->setObjectName(QStringLiteral("Edit_Barcode"));
    connect(Edit_Barcode, &TClr_BarcodeBox::scanned, this, [this](const QString &code) {
        if (!pBarcodeManage(code)) Edit_Barcode->setText(code);
    });
    toolButton_Barcode = fPickerButton("toolButton_Barcode", entry);
    toolButton_Barcode->setToolTip(QStringLiteral("بارکد کالا..."));
    connect(toolButton_Barcode, &QToolButton::clicked, this,
            [this] { pRunPicker([this] { toolButton_BarcodeClick(); }); });
    auto *scanner = new QHBoxLayout;
    scanner->addWidget(Edit_Barcode);
    scanner->addWidget(toolButton_Barcode);
    header->addLayout(scanner, 3, 0, 1, 8);
    header->addWidget(RadioGroup_Base, 0, 8, 4, 1, Qt::AlignTop);

    MyDBGrid_Exportation = new TMyDBGrid(entry);
    MyDBGrid_Exportation->setObjectName(QStringLiteral("MyDBGrid_Exportation"));
    Panel_SelectScruple = new TClr_ScruplePanel(entry);
    Panel_SelectScruple->vUnitChoice = ClrSession.DScruple;
    connect(Panel_SelectScruple, &TClr_ScruplePanel::done, this, [this] {
        MyDBGrid_Exportation->setFocus();
        pManageBottom();
        pJumpNextColumn();
    });
    // The rate, where the user may see it.
    connect(Panel_SelectScruple, &TClr_ScruplePanel::rateWanted, this, [this] {
        if (MyDBGrid_Exportation->Columns().Items(colRate)->Visible())
            MyDBGrid_Exportation->SetSelectedIndex(colRate);
    });
    Label_OtherUnit = fLabel(QString(), entry);
    Label_OtherUnitName = fLabel(QString(), entry);
    Label_OtherUnitName->setObjectName(QStringLiteral("Label_OtherUnitName"));
    Label_OtherScruple = fLabel(QString(), entry);
    Label_OtherValue = fLabel(QString(), entry);
    Label_SumValue = fLabel(QString(), entry);
    Label_SumValue->setObjectName(QStringLiteral("Label_SumValue"));
    Label_PlaceStock = fLabel(QStringLiteral("موجودی محل :"), entry);
    Label_PlaceStock->setObjectName(QStringLiteral("Label_PlaceStock"));
    Label_CompanyStock = fLabel(QStringLiteral("موجودی کل :"), entry);
    Label_CompanyStock->setObjectName(QStringLiteral("Label_CompanyStock"));
    MyEdit_PlaceStock = fNameBox(entry);
    MyEdit_PlaceStock->setObjectName(QStringLiteral("MyEdit_PlaceStock"));
    MyEdit_CompanyStock = fNameBox(entry);
    MyEdit_CompanyStock->setObjectName(QStringLiteral("MyEdit_CompanyStock"));
    for (QLabel *label : {Label_PlaceStock, Label_CompanyStock}) {
        label->setCursor(Qt::PointingHandCursor);
        label->installEventFilter(this);
    }
    vStockTimer = new QTimer(this);
    vStockTimer->setSingleShot(true);
    vStockTimer->setInterval(0);
    connect(vStockTimer, &QTimer::timeout, this, &TForm_Clr_CellarDocuments::pRefreshStock);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(Label_OtherUnit);
    bottom->addWidget(Label_OtherUnitName);
    bottom->addWidget(Label_OtherScruple);
    bottom->addWidget(Label_OtherValue);
    bottom->addWidget(Label_PlaceStock);
    bottom->addWidget(MyEdit_PlaceStock);
    bottom->addWidget(Label_CompanyStock);
    bottom->addWidget(MyEdit_CompanyStock);
    bottom->addStretch();
    bottom->addWidget(fLabel(QStringLiteral("جمع مقدار :"), entry));
    bottom->addWidget(Label_SumValue);
    // The current row's counterpart, cost centre, project and account with their groups' paths, and its
    // item's stock limits, on two lines under the first.
    auto *rowNames = new QHBoxLayout;
    const auto nameBox = [entry](const char *name, int width) {
        TMyEdit *box = fNameBox(entry);
        box->setObjectName(QLatin1String(name));
        box->setMaximumWidth(width);
        return box;
    };
    Label_RowFormal = fLabel(QString(), entry);
    MyEdit_RowNameFormal = nameBox("MyEdit_RowNameFormal", 150);
    MyEdit_RowGroupFormal = nameBox("MyEdit_RowGroupFormal", 150);
    Label_RowCostCenter = fLabel(QStringLiteral("مرکز هزينه :"), entry);
    MyEdit_RowNameCostCenter = nameBox("MyEdit_RowNameCostCenter", 150);
    MyEdit_RowGroupCostCenter = nameBox("MyEdit_RowGroupCostCenter", 150);
    Label_RowProject = fLabel(QStringLiteral("فعالیت :"), entry);
    MyEdit_RowNameProject = nameBox("MyEdit_RowNameProject", 150);
    MyEdit_RowGroupProject = nameBox("MyEdit_RowGroupProject", 150);
    Label_RowMoein = fLabel(QStringLiteral("معین :"), entry);
    MyEdit_RowNameMoein = nameBox("MyEdit_RowNameMoein", 150);
    for (QWidget *w : std::initializer_list<QWidget *>{
             Label_RowFormal, MyEdit_RowNameFormal, MyEdit_RowGroupFormal, Label_RowCostCenter,
             MyEdit_RowNameCostCenter, MyEdit_RowGroupCostCenter, Label_RowProject, MyEdit_RowNameProject,
             MyEdit_RowGroupProject, Label_RowMoein, MyEdit_RowNameMoein})
        rowNames->addWidget(w);
    rowNames->addStretch();
    auto *limits = new QHBoxLayout;
    const std::pair<TMyEdit **, QString> limitBoxes[] = {
        {&MyEdit_MinBacklog, QStringLiteral("حداقل موجودي :")},
        {&MyEdit_MaxBacklog, QStringLiteral("حداکثر موجودي :")},
        {&MyEdit_AceOrdered, QStringLiteral("نقطه سفارش :")},
        {&MyEdit_AceNick, QStringLiteral("نقطه بحراني :")}};
    for (const auto &[box, caption] : limitBoxes) {
        limits->addWidget(fLabel(caption, entry));
        *box = nameBox("", 90);
        limits->addWidget(*box);
    }
    MyEdit_MinBacklog->setObjectName(QStringLiteral("MyEdit_MinBacklog"));
    MyEdit_MaxBacklog->setObjectName(QStringLiteral("MyEdit_MaxBacklog"));
    MyEdit_AceOrdered->setObjectName(QStringLiteral("MyEdit_AceOrdered"));
    MyEdit_AceNick->setObjectName(QStringLiteral("MyEdit_AceNick"));
    limits->addStretch();

    ToolButton_Specials = new QToolButton(entry);
    ToolButton_Specials->setObjectName(QStringLiteral("ToolButton_Specials"));
    ToolButton_Specials->setText(QStringLiteral("ویژگی ها"));
    connect(ToolButton_Specials, &QToolButton::clicked, this, [this] { ToolButton_SpecialsClick(); });
    ToolButton_Serial = new QToolButton(entry);
    ToolButton_Serial->setObjectName(QStringLiteral("ToolButton_Serial"));
    ToolButton_Serial->setText(QStringLiteral("سریال ها"));
    connect(ToolButton_Serial, &QToolButton::clicked, this, [this] { ToolButton_SerialClick(); });
    ToolButton_TransAddress = new QToolButton(entry);
    ToolButton_TransAddress->setObjectName(QStringLiteral("ToolButton_TransAddress"));
    ToolButton_TransAddress->setText(QStringLiteral("اطلاعات خریدار"));
    ToolButton_TransAddress->setVisible(Registry::fHasHook(SaleBuyerHook));
    connect(ToolButton_TransAddress, &QToolButton::clicked, this, [this] { ToolButton_TransAddressClick(); });
    Form_DefineSerialObject = new TForm_Clr_DefineSerialObject(this);
    // The current row swapped with the one above or below it.
    AclShiftUp = fAddAction("AclShiftUp", QStringLiteral("جابجایی با سطر بالا"), [this] { pShiftRow(-1); });
    AclShiftDown =
        fAddAction("AclShiftDown", QStringLiteral("جابجایی با سطر پایین"), [this] { pShiftRow(1); });
    auto *rowTools = new QHBoxLayout;
    rowTools->addWidget(ToolButton_Specials);
    rowTools->addWidget(ToolButton_Serial);
    rowTools->addWidget(ToolButton_TransAddress);
    for (QAction *action : {AclShiftUp, AclShiftDown}) {
        auto *button = new QToolButton(entry);
        button->setDefaultAction(action);
        rowTools->addWidget(button);
    }
    rowTools->addStretch();
    // The price views and the document's totals in the one chosen, on two lines so that the window keeps
    // within the screen's width when they show.
    Panel_Price = new QWidget(entry);
    Panel_Price->setObjectName(QStringLiteral("Panel_Price"));
    auto *prices = new QGridLayout(Panel_Price);
    prices->setContentsMargins(0, 0, 0, 0);
    prices->setHorizontalSpacing(12);
    auto *viewButtons = new QHBoxLayout;
    prices->addLayout(viewButtons, 0, 0, 1, 2);
    vPriceViews = new QButtonGroup(Panel_Price);
    const std::pair<int, QString> views[] = {
        {1, QStringLiteral("برآوردي")}, {2, QStringLiteral("واقعي")}, {3, QStringLiteral("اصلاحات")}};
    for (const auto &[kind, text] : views) {
        auto *view = new QRadioButton(text, Panel_Price);
        view->setObjectName(QStringLiteral("RadioButton_Price%1").arg(kind));
        vPriceViews->addButton(view, kind);
        viewButtons->addWidget(view);
    }
    vPriceViews->button(2)->setChecked(true);
    connect(vPriceViews, &QButtonGroup::idClicked, this, [this](int kind) {
        // The corrected view is the corrective pricing's (the server fills it only for that right); without
        // it the estimated view is shown.
        if (kind == 3 && fAccessDenied({}, CorrectivePricingRight)) vPriceViews->button(1)->setChecked(true);
        pSumPrice();
    });
    const std::pair<QLabel **, QString> totals[] = {{&Label_SumFactor, QStringLiteral("جمع مبلغ فاکتور:")},
                                                    {&Label_SumValuta, QStringLiteral("جمع کل ارزی :")},
                                                    {&Label_SumDiscount, QStringLiteral("جمع کسورات:")},
                                                    {&Label_SumAdd, QStringLiteral("جمع مبلغ ارزش افزوده:")},
                                                    {&Label_SumTotal, QStringLiteral("جمع مبلغ کل :")}};
    // The invoice and currency totals beside the views, the other three under them.
    const std::pair<int, int> places[] = {{0, 2}, {0, 4}, {1, 0}, {1, 2}, {1, 4}};
    for (int i = 0; i < 5; ++i) {
        const auto &[label, caption] = totals[i];
        const auto [line, column] = places[i];
        prices->addWidget(fLabel(caption, Panel_Price), line, column);
        *label = fLabel(QString(), Panel_Price);
        (*label)->setMinimumWidth(90);
        prices->addWidget(*label, line, column + 1);
    }
    Label_SumFactor->setObjectName(QStringLiteral("Label_SumFactor"));
    Label_SumValuta->setObjectName(QStringLiteral("Label_SumValuta"));
    Label_SumDiscount->setObjectName(QStringLiteral("Label_SumDiscount"));
    Label_SumAdd->setObjectName(QStringLiteral("Label_SumAdd"));
    Label_SumTotal->setObjectName(QStringLiteral("Label_SumTotal"));
    // How a surplus or return is priced, chosen and stored on its own.
    Panel_PriceHow = new QWidget(Panel_Price);
    Panel_PriceHow->setObjectName(QStringLiteral("Panel_PriceHow"));
    auto *priceHow = new QHBoxLayout(Panel_PriceHow);
    priceHow->setContentsMargins(0, 0, 0, 0);
    vPriceTypes = new QButtonGroup(Panel_PriceHow);
    const std::pair<int, QString> priceTypes[] = {{0, QStringLiteral("بصورت دستی")},
                                                  {1, QStringLiteral("روش قیمت گذاری")},
                                                  {2, QStringLiteral("آخرین نرخ خرید")}};
    for (const auto &[type, text] : priceTypes) {
        auto *button = new QRadioButton(text, Panel_PriceHow);
        button->setObjectName(QStringLiteral("RadioButton_PriceType%1").arg(type));
        vPriceTypes->addButton(button, type);
        priceHow->addWidget(button);
    }
    ToolButtonPriceHow = new QToolButton(Panel_PriceHow);
    ToolButtonPriceHow->setObjectName(QStringLiteral("ToolButtonPriceHow"));
    ToolButtonPriceHow->setText(QStringLiteral("ثبت مبنای قیمت گذاری"));
    connect(ToolButtonPriceHow, &QToolButton::clicked, this, [this] { ToolButtonPriceHowClick(); });
    priceHow->addWidget(ToolButtonPriceHow);
    priceHow->addStretch();
    prices->addWidget(Panel_PriceHow, 2, 0, 1, 6);
    Panel_PriceHow->hide();
    Panel_Price->hide();
    rowTools->addWidget(Panel_Price);

    // The carriage workbook's codes and rules, shown while its import runs; a double click closes it.
    Memo_CarryHelp = new QPlainTextEdit(fCarryImportHelp(), entry);
    Memo_CarryHelp->setObjectName(QStringLiteral("Memo_CarryHelp"));
    Memo_CarryHelp->setReadOnly(true);
    Memo_CarryHelp->setToolTip(QStringLiteral("برای بستن دو بار کلیک کنید"));
    Memo_CarryHelp->setMaximumHeight(160);
    Memo_CarryHelp->viewport()->installEventFilter(this);
    Memo_CarryHelp->hide();

    // The rows over the bottom panel, parted by a splitter; the panel scrolls when given less than it needs.
    auto *rowsPane = new QWidget(entry);
    auto *rowsLayout = new QVBoxLayout(rowsPane);
    rowsLayout->setContentsMargins(0, 0, 0, 0);
    rowsLayout->addWidget(MyDBGrid_Exportation, 1);
    rowsLayout->addWidget(Panel_SelectScruple);
    Panel_Bottom = new QWidget;
    Panel_Bottom->setObjectName(QStringLiteral("Panel_Bottom"));
    auto *bottomLayout = new QVBoxLayout(Panel_Bottom);
    bottomLayout->setContentsMargins(0, 0, 0, 0);
    bottomLayout->addLayout(rowTools);
    bottomLayout->addLayout(bottom);
    bottomLayout->addLayout(rowNames);
    bottomLayout->addLayout(limits);
    auto *bottomScroll = new QScrollArea(entry);
    bottomScroll->setObjectName(QStringLiteral("ScrollBox_Bottom"));
    bottomScroll->setFrameShape(QFrame::NoFrame);
    bottomScroll->setWidgetResizable(true);
    bottomScroll->setWidget(Panel_Bottom);
    Splitter_Rows = new QSplitter(Qt::Vertical, entry);
    Splitter_Rows->setObjectName(QStringLiteral("Splitter_Rows"));
    Splitter_Rows->setChildrenCollapsible(false);
    Splitter_Rows->addWidget(rowsPane);
    Splitter_Rows->addWidget(bottomScroll);
    Splitter_Rows->setStretchFactor(0, 1);
    Splitter_Rows->setStretchFactor(1, 0);
    // Narrow margins, so that on a 1366x768 screen the bottom panel shows whole under eight rows.
    auto *entryLayout = new QVBoxLayout(entry);
    entryLayout->setContentsMargins(4, 4, 4, 4);
    entryLayout->addLayout(header);
    entryLayout->addWidget(Memo_CarryHelp);
    entryLayout->addWidget(Splitter_Rows, 1);

    MyDBGrid_ListHead = new TMyDBGrid(list);
    MyDBGrid_ListHead->setObjectName(QStringLiteral("MyDBGrid_ListHead"));
    MyDBGrid_ListHead->SetReadOnly(true);
    const std::pair<const char *, QString> listColumns[] = {
        {"DocumentNo", QStringLiteral("شماره")},
        {"DocumentDate", QStringLiteral("تاريخ")},
        {"Base", QStringLiteral("نوع سند مبنا")},
        {"State", QStringLiteral("وضعيت")},
        {"CodeCellar", QStringLiteral("کد انبار")},
        {"NameCellar", QStringLiteral("انبار")},
        {"NameFormal", QStringLiteral("طرف مقابل")},
        {"Issuant", QStringLiteral("صادر کننده")},
        {"Seconder", QStringLiteral("تاييد کننده")},
        {"Pricer", QStringLiteral("قيمت گذار")},
        {"NameCostCenter", QStringLiteral("مرکز مسئوليت")},
        {"NameProject", QStringLiteral("فعالیت")},
        {"Tot", QStringLiteral("جمع ريالي سند")},
        {"CheckSum", QStringLiteral("انتشار ناقص")},
        {"StatusSend", QStringLiteral("وضعيت ارسال")},
        {"Modifier", QStringLiteral("ویرایش کننده")},
        {"ModifyTime", QStringLiteral("تاریخ ایجاد/ویرایش")}};
    for (const auto &[field, title] : listColumns) {
        TColumn *column = MyDBGrid_ListHead->Columns().Add();
        column->SetFieldName(QLatin1String(field));
        column->Title().SetCaption(title);
        // The replication's marks mean something only where documents go to other servers.
        if (field == std::string_view("CheckSum") || field == std::string_view("StatusSend"))
            column->SetVisible(Session.MultiServerMode);
    }
    (new QVBoxLayout(list))->addWidget(MyDBGrid_ListHead);
    pBuildStartYearPanel(list);

    AclInsert = fAddAction(
        "AclInsert", QStringLiteral("درج در سطر آخر"), [this] { pInsertRow(); },
        QKeySequence(Qt::CTRL | Qt::Key_N));
    AclDel = fAddAction("AclDel", QStringLiteral("حذف سطر جاري"), [this] { pDeleteRow(); });
    AclRelocation =
        fAddAction("AclRelocation", QStringLiteral("درج در سطر جاري"), [this] { AclRelocationExecute(); });
    AclCopyRow = fAddAction(
        "AclCopyRow", QStringLiteral("کپی سطر"), [this] { AclCopyRowExecute(); }, Qt::Key_F5);
    AclCopy = fAddAction(
        "AclCopy", QStringLiteral("کپی عطف"), [this] { AclCopyExecute(); }, Qt::Key_F4);
    AclShowList = fAddAction(
        "AclShowList", QStringLiteral("نمايش فرم انتخاب"), [this] { pShowList(); }, Qt::Key_F7);
    Acl_Ok_value =
        fAddAction("Acl_Ok_value", QStringLiteral("تاييد تعدادي"), [this] { Acl_Ok_valueExecute(); });
    AclCancel = fAddAction("AclCancel", QStringLiteral("برگشت از تاييد"), [this] { AclCancelExecute(); });
    AclFullDes = fAddAction("AclFullDes", QStringLiteral("توضيحات"), [this] { AclFullDesExecute(); });
    // The shipments of the document shown.
    AclInfoCarry = fAddAction("AclInfoCarry", QStringLiteral("مشخصات حمل"), [this] {
        Registry::fCallHook(QStringLiteral("TForm_Clr_InfoCarry.pShowForDocument"),
                            {QVariant::fromValue<QObject *>(this),
                             ADO_HeadDocument.value(QStringLiteral("RecNo")), vIndexDocument});
    });
    // The kind's documents to the branch (on a head office) and from the head office (on a branch).
    const auto exchange = [this](const char *hook) {
        const int shown =
            ADO_HeadDocument.isEmpty() ? 0 : ADO_HeadDocument.value(QStringLiteral("RecNo")).toInt();
        Registry::fCallHook(QLatin1String(hook), {QVariant::fromValue<QObject *>(this), vIndexDocument});
        AclSearchExecute();
        if (shown != 0) pShowDocument(shown);
    };
    AclExportData = fAddAction("AclExportData", QStringLiteral("ارسال اطلاعات"),
                               [exchange] { exchange("TForm_Clr_CellarDocumentsED.pShowForKind"); });
    AclImportData = fAddAction("AclImportData", QStringLiteral("دريافت اطلاعات"),
                               [exchange] { exchange("TForm_Clr_CellarDocumentsID.pShowForKind"); });
    Acl_PostDocument = fAddAction("Acl_PostDocument", QStringLiteral("ارسال سند"), [this] {
        const int recNo =
            ADO_HeadDocument.isEmpty() ? 0 : ADO_HeadDocument.value(QStringLiteral("RecNo")).toInt();
        if (fEditing() || recNo == 0) return;
        if (fReleaseHeldDocument(recNo, vIndexEdit)) pShowDocument(recNo);
    });
    // The prices of the document's rows (the pricing window, or the card values of automatically priced
    // documents); what it saved shows once the document is read again.
    AclPrice = fAddAction("AclPrice", QStringLiteral("قيمت گذاري"), [this] {
        if (fErrorConcurrency()) return;
        const int head = ADO_HeadDocument.value(QStringLiteral("RecNo")).toInt();
        // A surplus or return is priced in the window its price type and the row's prices call for.
        if (QList<int>{1012, 1041, 1042, 1043, 1045}.contains(vIndexDocument)) {
            const int row =
                ADO_Exportation.isEmpty() ? 0 : ADO_Exportation.value(QStringLiteral("DRecNo")).toInt();
            try {
                if (CellarDocumentsData::fPricedByHand(head, row)) {
                    TForm_Clr_Price form(this);
                    form.pShowDocument(head, row);
                    form.exec();
                } else {
                    TForm_Clr_AllPrice form(this);
                    form.pShowDocument(head, row);
                    form.exec();
                }
            } catch (const SqlError &error) {
                pMsgSqlError(error);
            }
            pShowDocument(head);
            return;
        }
        Registry::fCallHook(
            QStringLiteral("TForm_Clr_Price.pShowDocument"),
            {QVariant::fromValue<QObject *>(this), head,
             ADO_Exportation.isEmpty() ? QVariant(0) : ADO_Exportation.value(QStringLiteral("DRecNo"))});
        // A receipt priced by hand takes its voucher at once where the company posts automatically.
        if (Registry::fCallHook(QStringLiteral("TForm_Clr_Accounting.pDocumentVoucher"),
                                {QVariant::fromValue<QObject *>(this), 6, QVariantList{head}, QVariant()})
                .toBool())
            pShowDocument(head);
        else
            AclSearchExecute();
    });
    // A contractor's invoice: its product receipts and consumption issue (shown while the module offers it).
    AclSendDocument = fAddAction("AclSendDocument", QStringLiteral("صدور اسناد انبار"), [this] {
        Registry::fCallHook(
            QStringLiteral("TForm_Clr_DocumentProductAndUse.pShowForInvoice"),
            {QVariant::fromValue<QObject *>(this), ADO_HeadDocument.value(QStringLiteral("RecNo"))});
    });
    AclSendDocument->setVisible(false);
    // The voucher of the shown (or the chosen) documents, through the warehouse posting.
    const auto voucher = [this](int verb) {
        QVariantList documents;
        for (int row : MyDBGrid_ListHead->SelectedRows())
            documents << ADO_HeadDocument.valueAt(row, QStringLiteral("RecNo"));
        if (documents.size() < 2) documents = {ADO_HeadDocument.value(QStringLiteral("RecNo"))};
        const int recNo = ADO_HeadDocument.value(QStringLiteral("RecNo")).toInt();
        if (Registry::fCallHook(QStringLiteral("TForm_Clr_Accounting.pDocumentVoucher"),
                                {QVariant::fromValue<QObject *>(this), verb, documents,
                                 ADO_HeadDocument.value(QStringLiteral("DocumentDate"))})
                .toBool())
            pShowDocument(recNo);
    };
    AclAccounting =
        fAddAction("AclAccounting", QStringLiteral("صدور سند حسابداری"), [voucher] { voucher(1); });
    AclDelAccounting =
        fAddAction("AclDelAccounting", QStringLiteral("حذف سند حسابداری"), [voucher] { voucher(2); });
    AclShowaccounting =
        fAddAction("AclShowaccounting", QStringLiteral("مشاهده سند حسابداری"), [voucher] { voucher(3); });
    // The accounts of the rows: automatically for the chosen documents, by hand for the one shown.
    AclDocumentMoein =
        fAddAction("AclDocumentMoein", QStringLiteral("معين گذاري سند"), [voucher] { voucher(4); });
    AclDocumentMoeinRows =
        fAddAction("AclDocumentMoeinRows", QStringLiteral("معين گذاري اسناد"), [voucher] { voucher(5); });
    Form_FullDes = new TForm_Clr_FullDes(this);
    connect(MyDBGrid_Exportation, &TMyDBGrid::OnEditButtonClick, this,
            [this] { pRunPicker([this] { pShowList(); }); });

    auto *toolBar = new QToolBar(this);
    // The document's own steps on the first bar, its tools and prices on the second, its accounts, voucher
    // and exchange on the third, so that every bar fits a small screen.
    toolBar->addActions({AclNew, AclEdit, AclOk, AclUndo, AclDelete, Acl_Ok_value, AclCancel, AclFullDes,
                         AclInsert, AclRelocation, AclDel, AclCopyRow, AclFirst, AclBack, AclNext, AclLast,
                         AclExit});
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(2);
    layout->addWidget(toolBar);
    auto *tools = new QToolBar(this);
    pAddDocumentTools(tools);
    // The current row's item over the year (the reports' item view).
    AclInfoObject = fAddAction("AclInfoObject", QStringLiteral("گردش کالا"), [this] {
        if (ADO_Exportation.isEmpty()) return;
        Registry::fCallHook(QStringLiteral("TForm_Clr_InfoObject.pShowForRow"),
                            {QVariant::fromValue<QObject *>(this),
                             ADO_Exportation.value(QStringLiteral("RNObject")), vRNCellar});
    });
    // The document shown to spread over, not while editing nor on a standard item's row of a production
    // receipt (0: refused silently).
    const auto spreadable = [this] {
        if (ADO_HeadDocument.isEmpty() || fEditing()) return 0;
        const int recNo = ADO_HeadDocument.value(QStringLiteral("RecNo")).toInt();
        if (recNo == 0) return 0;
        if ((vIndexDocument == 1004 || vIndexDocument == 1005) && !ADO_Exportation.isEmpty() &&
            ADO_Exportation.value(QStringLiteral("Standard")).toInt() == 1)
            return 0;
        return recNo;
    };
    const auto spreadPlace = [this]() -> QPoint { return geometry().topLeft() + QPoint(20, 227); };
    // A document-wide freight or discount spread over the rows' actual prices (purchases and their kin).
    AclCostCarry = fAddAction("AclCostCarry", QStringLiteral("تسهيم"), [this, spreadable, spreadPlace] {
        const int recNo = spreadable();
        if (recNo == 0) return;
        {
            TForm_Clr_CostCarryGeneric spread(recNo, this);
            spread.move(spreadPlace());
            spread.exec();
        }
        pShowDocument(recNo);
    });
    // A purchase invoice's contract deductions over its actual prices, in the purchases' window.
    AclDeductionsTreaty =
        fAddAction("AclDeductionsTreaty", QStringLiteral("کسورات قانونی"), [this, spreadable, spreadPlace] {
            const int recNo = spreadable();
            if (recNo == 0) return;
            Registry::fCallHook(DeductionsHook, {QVariant::fromValue<QObject *>(this), recNo, spreadPlace()});
            pShowDocument(recNo);
        });
    tools->addActions(
        {AclPrice, AclCostCarry, AclDeductionsTreaty, AclInfoCarry, AclInfoObject, AclSendDocument});
    layout->addWidget(tools);
    auto *accounts = new QToolBar(this);
    accounts->addActions({AclDocumentMoein, AclDocumentMoeinRows, AclAccounting, AclShowaccounting,
                          AclDelAccounting, AclExportData, AclImportData, Acl_PostDocument});
    layout->addWidget(accounts);
    layout->addWidget(PageControl);

    // The user's staging rows hold the rows of the document shown (loaded when it is shown).
    ADO_Exportation.setSql(fClrStagingRowsSql(), {Session.CompanyCode, Session.UserCode});
    connect(&ADO_Exportation, &DataSet::currentChanged, this, [this] {
        pManageGrid();
        pManageBottom();
    });
    connect(&ADO_Exportation, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex &topLeft) { pRowEdited(topLeft); });
    connect(MyDBGrid_Exportation->itemDelegate(), &QAbstractItemDelegate::closeEditor, this,
            [this](QWidget *, QAbstractItemDelegate::EndEditHint hint) {
                pManageData(hint == QAbstractItemDelegate::SubmitModelCache);
                // Tab leaves the cell for the next shown one once the editor has closed; the rate and
                // amount (shown to a pricer) take nothing typed, so it goes on to the next cell to type, as
                // Enter does.
                QTimer::singleShot(0, this, [this] {
                    const int column = MyDBGrid_Exportation->SelectedIndex();
                    if ((column == colRate || column == colTot) && !Panel_SelectScruple->isVisible())
                        pJumpNextColumn();
                });
            });
    MyDBGrid_Exportation->installEventFilter(this);

    addEditControls({MyEdit_DocumentNo, MyEdit_DocumentDate, MyEdit_CodeCellar, MyEdit_CodeFormal,
                     MyEdit_CodeCostCenter, MyEdit_CodeProject, MyEdit_Des, RadioGroup_Base, Edit_Barcode,
                     BitBtn_SelectCellar, BitBtn_SelectFormal, BitBtn_SelectCostCenter, BitBtn_SelectProject,
                     toolButton_Barcode});
    addBrowseControls({MyDBGrid_ListHead});
    vKeyFields = QStringList{QStringLiteral("RecNo")};
    setDocument(&ADO_HeadDocument, &ADO_Exportation, MyDBGrid_Exportation, QStringLiteral("RecNo"),
                QString());
    MyDBGrid_ListHead->SetDataSource(&ADO_HeadDocument);
    // A double click on a listed document shows it on the entry tab.
    connect(MyDBGrid_ListHead, &QAbstractItemView::doubleClicked, this,
            [this] { PageControl->setCurrentIndex(0); });
    // A double click on a row being edited says why it may not be changed.
    connect(MyDBGrid_Exportation, &QAbstractItemView::doubleClicked, this, [this] {
        if (!fEditing() || ADO_Exportation.isEmpty()) return;
        if (ADO_Exportation.value(QStringLiteral("UseRecNo")).toInt() != 0)
            pMsgError(QStringLiteral("به دلیل صدور اسناد بعدی بر مبنای این سند امکان ویرایش وجود ندارد."));
        else if (ADO_Exportation.value(QStringLiteral("DIndexState")).toInt() == 2)
            pMsgError(QStringLiteral("رکورد انتخابی در وضعیت تایید می باشد."));
        else if (ADO_Exportation.value(QStringLiteral("DIndexState")).toInt() >= 3)
            pMsgError(QStringLiteral("رکورد انتخابی در وضعیت  قیمت گذاری می باشد."));
    });
    connect(AclOk, &QAction::enabledChanged, this, [this](bool) { pManageLock(); });
    connect(&ADO_HeadDocument, &DataSet::currentChanged, this, [this] { pManageLock(); });
    // As large as a 1366x768 screen leaves, the rows taking what the header and the bottom panel do not.
    resize(1300, 736);
}

void TForm_Clr_CellarDocuments::showEvent(QShowEvent *event)
{
    TDocumentFormBase::showEvent(event);
    if (vSplitterSet) return;
    vSplitterSet = true;
    // The bottom panel starts at two lines' height at most; the splitter gives it more when dragged.
    // Measured once the layout has placed the splitter.
    layout()->activate();
    const int total = Splitter_Rows->height();
    const int lines = 2 * (fontMetrics().height() + 16);
    const int panel = std::min(Panel_Bottom->sizeHint().height(), lines);
    Splitter_Rows->setSizes({std::max(0, total - panel), panel});
    pFitBottomPanel();
}

void TForm_Clr_CellarDocuments::pFitBottomPanel()
{
    // The bottom panel grows to show what it holds (the price views and totals of a confirmed document)
    // as far as eight rows of the grid stay in sight; it never shrinks here, so a dragged size stays.
    if (!vSplitterSet) return;
    const int total = Splitter_Rows->height() - Splitter_Rows->handleWidth();
    const TMyDBGrid *grid = MyDBGrid_Exportation;
    const int rows = grid->horizontalHeader()->sizeHint().height() +
                     8 * grid->verticalHeader()->defaultSectionSize() + 2 * grid->frameWidth() +
                     (Panel_SelectScruple->isVisibleTo(this) ? Panel_SelectScruple->sizeHint().height() : 0);
    const int panel = std::min(Panel_Bottom->sizeHint().height(), total - rows);
    if (panel > Splitter_Rows->sizes().value(1)) Splitter_Rows->setSizes({total - panel, panel});
}

TForm_Clr_CellarDocuments::~TForm_Clr_CellarDocuments()
{
    pReleaseLock();
    try {
        CellarDocumentsData::pClearStaging();
    } catch (const SqlError &) {
        // Left rows are the user's own and cleared by the next window.
    }
}

TForm_Clr_CellarDocuments *TForm_Clr_CellarDocuments::fOpenWindow()
{
    return openWindow();
}

bool TForm_Clr_CellarDocuments::pManageForm(int vIndex)
{
    vIndexDocument = vIndex;
    AclExportData->setVisible(fTransferMaster() && fHoldsRight(TransferDocumentsRight));
    AclImportData->setVisible(fTransferBranch() && fHoldsRight(TransferDocumentsRight));
    Acl_PostDocument->setVisible(Session.MultiServerMode);
    AclSendDocument->setVisible(vIndex == 1169 && Registry::fHasHook(QStringLiteral(
                                                      "TForm_Clr_DocumentProductAndUse.pShowForInvoice")));
    // The opening and the closing of a period take no warehouse voucher (their stock reaches the ledger
    // through its opening and closing vouchers), so their rows need no counter accounts either.
    for (QAction *action : {AclDocumentMoein, AclDocumentMoeinRows})
        action->setVisible(!fPeriodEnd(vIndex));
    AclAccounting->setToolTip(
        fPeriodEnd(vIndex) ? QStringLiteral("سند ابتدا و پایان دوره سند حسابداری انبار نمی گیرد: موجودی "
                                            "آن با سند افتتاحیه و اختتامیه حسابداری ثبت می شود.")
                           : AclAccounting->text());
    Panel_StartYear->setVisible(vIndex == 1001);
    vSystem = 0;
    vShowPrice = vIndexPricer > 0 && fHoldsRight(vIndexPricer);
    vImport = (vIndex >= 1001 && vIndex <= 1080) || vIndex == 1162;
    vExport = vIndex >= 1081 && vIndex <= 1160;
    pSetRight(Verb::New, vIndexInsert);
    pSetRight(Verb::Edit, vIndexEdit);
    pSetRight(Verb::Delete, vIndexDelete);
    try {
        vSettings = CellarDocumentsData::fKindSettings(vIndex).value_or(ClrKindSettings());
        pSetupDocument();
        CellarDocumentsData::pClearStaging();
        vFilter = {};
        vFiscalYear.clear();
        pSetHeadListSql();
        ADO_HeadDocument.open();
        ADO_HeadDocument.last();
    } catch (const SqlError &error) {
        pMsgSqlError(error);
        return false;
    }
    AclSearchExecute();
    return true;
}

void TForm_Clr_CellarDocuments::pSetupDocument()
{
    setWindowTitle(vSettings.NameKind);
    Label_Cellar->setText(vSettings.NameCellar + QStringLiteral(" :"));
    const bool hasFormal = fHasFormal(vSettings);
    Label_Formal->setText(vIndexDocument == 1169 ? QStringLiteral("درخواست کننده:")
                                                 : vSettings.NameFormal + QStringLiteral(" :"));
    const auto show = [](const QList<QWidget *> &widgets, bool shown) {
        for (QWidget *w : widgets)
            w->setVisible(shown);
    };
    show({Label_Formal, MyEdit_CodeFormal, MyEdit_NameFormal, BitBtn_SelectFormal}, hasFormal);
    show({Label_Cellar, MyEdit_CodeCellar, MyEdit_NameCellar, BitBtn_SelectCellar},
         !fClrNoCellarKind(vIndexDocument));
    show({Label_CostCenter, MyEdit_CodeCostCenter, MyEdit_NameCostCenter, BitBtn_SelectCostCenter},
         vSettings.CostCenter);
    show({Label_Project, MyEdit_CodeProject, MyEdit_NameProject, BitBtn_SelectProject}, vSettings.Project);
    show({Label_Treaty, MyEdit_OrderBuyNo, MyEdit_OrderBuyTitle, BitBtn_SelectTreaty}, fTreatyShown());
    Label_RowFormal->setText(Label_Formal->text());
    show({Label_RowFormal, MyEdit_RowNameFormal, MyEdit_RowGroupFormal}, vSettings.RowFormal && hasFormal);
    show({Label_RowCostCenter, MyEdit_RowNameCostCenter, MyEdit_RowGroupCostCenter}, vSettings.RowCostCenter);
    show({Label_RowProject, MyEdit_RowNameProject, MyEdit_RowGroupProject}, vSettings.RowProject);

    TDBGridColumns &list = MyDBGrid_ListHead->Columns();
    const auto listColumn = [&list](const char *field) {
        for (int c = 0; c < list.Count(); ++c)
            if (list[c]->FieldName() == QLatin1String(field)) return list[c];
        return static_cast<TColumn *>(nullptr);
    };
    listColumn("Tot")->SetVisible(false);
    listColumn("CodeCellar")->SetVisible(vIndexDocument != 1169);
    listColumn("NameCellar")->SetVisible(!fClrNoCellarKind(vIndexDocument));
    listColumn("NameFormal")->SetVisible(hasFormal && !fClrNoCellarKind(vIndexDocument));
    listColumn("NameFormal")->Title().SetCaption(vSettings.NameFormal);
    listColumn("NameCostCenter")->SetVisible(vIndexDocument != 1162 && vSettings.CostCenter);
    listColumn("NameProject")->SetVisible(vSettings.Project);
    vRowColumns = fRowColumns(vIndexDocument, vSettings, {false, ClrSession.ClrIsWeight, vShowPrice});
    TDBGridColumns &columns = MyDBGrid_Exportation->Columns();
    columns.Clear();
    for (const RowColumnLayout &c : vRowColumns) {
        TColumn *column = columns.Add();
        column->SetFieldName(c.field);
        column->Title().SetCaption(c.title);
        column->SetVisible(c.shown);
        if (fHasPicker(c.field)) column->SetButtonStyle(TColumnButtonStyle::cbsEllipsis);
    }

    // One radio button per base kind, captioned with the kind's name; the default one checked.
    const auto oldButtons = vBaseButtons->buttons();
    for (QAbstractButton *button : oldButtons) {
        vBaseButtons->removeButton(button);
        delete button;
    }
    const QStringList bases = fCodeList(vSettings.IndexBase);
    for (int i = 0; i < bases.size(); ++i) {
        const int base = bases[i].toInt();
        // A base of a module not in the program is not offered.
        if (!fBaseOffered(base, vIndexDocument)) continue;
        auto *button = new QRadioButton(base == 1000 ? QStringLiteral("بدون مبنا") : fDocumentKindName(base),
                                        RadioGroup_Base);
        vBaseButtons->addButton(button, base);
        vBaseButtonRow->addWidget(button);
    }
    pSetBase(vSettings.DefaultBase.trimmed().toInt());
    RadioGroup_Base->setVisible(!bases.isEmpty());
    AclListBase->setVisible(!Form_ListDocBase->fErrorRadioGroup());
    RadioGroup_Base->setFixedWidth(std::max(300, 150 * int(bases.size())));
}

void pAddDocumentFilterItems(TForm_Main_Filter &filter, bool formal, bool barcode)
{
    filter.pAddItemInt(QStringLiteral("t.DocumentNo"), QStringLiteral("شماره سند"));
    filter.pAddItemDate(QStringLiteral("t.DocumentDate"), QStringLiteral("تاریخ سند"));
    filter.pAddItemCheck(QStringLiteral("t.IndexState"), QStringLiteral("وضعیت"),
                         QStringLiteral("موقت,تایید,قیمت گذاری,سند تکمیل نشده,سند حسابداری"),
                         QStringLiteral("1,2,3,4,5"));
    filter.pAddItemDBGrid(QStringLiteral("k.RefKind"), QStringLiteral("نوع انبار"),
                          QStringLiteral("Tbl_Clr_DefineCellarKind"), QString(),
                          QStringLiteral("RecNo,CodeKind,NameKind"), QStringLiteral("ردیف,کد,عنوان"),
                          QStringLiteral("0,80,200"));
    filter.pAddItemDBGrid(QStringLiteral("t.RNCellar"), QStringLiteral("انبار"),
                          QStringLiteral("Tbl_Clr_DefineCellar"), QString(),
                          QStringLiteral("RecNo,CodeCellar,NameCellar"), QStringLiteral("ردیف,کد,عنوان"),
                          QStringLiteral("0,80,200"));
    if (formal)
        filter.pAddItemDBGrid(QStringLiteral("t.RNFormal"), QStringLiteral("طرف مقابل"),
                              QStringLiteral("View_Acc_ListFormal"), fClrCounterpartsCondition(),
                              QStringLiteral("RecNo,CodeFormal,NameFormal"), QStringLiteral("ردیف,کد,عنوان"),
                              QStringLiteral("0,80,200"));
    filter.pAddItemDBGrid(QStringLiteral("d.RNObject"), QStringLiteral("کالا"),
                          QStringLiteral("Tbl_Clr_DefineObject"), QString(),
                          QStringLiteral("RecNo,CodeObject,NameObject"), QStringLiteral("ردیف,کد,عنوان"),
                          QStringLiteral("0,80,200"));
    if (barcode)
        filter.pAddItemDBGrid(QStringLiteral("d.RNBarCode"), QStringLiteral("بارکد"),
                              fClrFilterBarcodesSource(), QString(),
                              QStringLiteral("RecNo,BarCode,NameObject"),
                              QStringLiteral("ردیف,بارکد کالا,نام کالا"), QStringLiteral("0,80,200"));
    filter.pAddItemDBGrid(QStringLiteral("c.RNCompany"), QStringLiteral("شرکت حمل کننده"),
                          QStringLiteral("View_Acc_ListFormal"), fClrCarriersCondition(),
                          QStringLiteral("RecNo,CodeFormal,NameFormal"), QStringLiteral("ردیف,کد,عنوان"),
                          QStringLiteral("0,80,200"));
    filter.pAddItemDBGrid(
        QStringLiteral("c.RNEmployee"), QStringLiteral("راننده"), QStringLiteral("View_Acc_DefineEmployee"),
        QString(), QStringLiteral("RecNo,FullName"), QStringLiteral("ردیف,نام"), QStringLiteral("0,200"));
    filter.pAddItemStr(QStringLiteral("c.ManifestNo"), QStringLiteral("شماره بارنامه"));
    filter.pAddItemStr(QStringLiteral("c.NameCompany"), QStringLiteral("(شرکت حمل کننده(متفرقه"));
    filter.pAddItemStr(QStringLiteral("c.NameEmployee"), QStringLiteral("(راننده(متفرقه"));
    filter.pAddItemInt(QStringLiteral("wh.DocumentNo"), QStringLiteral("شماره توزین"));
    filter.pAddItemStr(QStringLiteral("t.FullDes"), QStringLiteral("توضیحات"));
    filter.pAddItemStr(QStringLiteral("d.Des"), QStringLiteral("توضیحات ردیف"));
    filter.pAddItemInt(QStringLiteral("d.AdvertNo"), QStringLiteral("(شماره سند(شماره عطف"));
}

void TForm_Clr_CellarDocuments::pSetHeadListSql()
{
    ADO_HeadDocument.close();
    ADO_HeadDocument.clearFilter();
    const SqlStatement list = fClrHeadList(vIndexDocument, vFiscalYear, vFilter.sql, vFilter.values);
    ADO_HeadDocument.setSql(list.sql, list.values);
}

void TForm_Clr_CellarDocuments::AclFilterExecute()
{
    if (fEditing()) return;
    TForm_Main_Filter filter(this);
    pAddDocumentFilterItems(filter, fHasFormal(vSettings), true);
    filter.pAddItemStr(QStringLiteral("t.NoDetection"), QStringLiteral("شماره پیگیری"));
    filter.pAddItemDate(QStringLiteral("t.DateDetection"), QStringLiteral("تاریخ پیگیری"));
    if (QList<int>{1002, 1003, 1081, 1082, 1167, 1168, 1169}.contains(vIndexDocument))
        filter.pAddItemCheck(QStringLiteral("coalesce(t.Selected, 0)"), QStringLiteral("انتخابی"),
                             QStringLiteral("انتخابی,غیر انتخابی"), QStringLiteral("1,0"));
    if (vSettings.CostCenter)
        filter.pAddItemDBGrid(QStringLiteral("t.RNCostCenter"), QStringLiteral("مرکز مسئولیت"),
                              QStringLiteral("Tbl_Acc_DefineCostCenter"), QString(),
                              QStringLiteral("RecNo,CodeCostCenter,NameCostCenter"),
                              QStringLiteral("ردیف,کد,عنوان"), QStringLiteral("0,80,200"));
    if (vSettings.Project)
        filter.pAddItemDBGrid(QStringLiteral("t.RNProject"), QStringLiteral("فعالیت"),
                              QStringLiteral("Tbl_Acc_DefineProject"), QString(),
                              QStringLiteral("RecNo,CodeProject,NameProject"),
                              QStringLiteral("ردیف,کد,عنوان"), QStringLiteral("0,80,200"));
    if (fShowFormModal(filter) != QDialog::Accepted) return;
    vFilter = filter.fSQLTerm();
    try {
        pSetHeadListSql();
        ADO_HeadDocument.open();
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
    if (PageControl->currentIndex() == 0) AclSearchExecute();
}

int TForm_Clr_CellarDocuments::fBaseKind() const
{
    return vBaseKind;
}

void TForm_Clr_CellarDocuments::pSetBase(int kind)
{
    vBaseKind = kind == 0 ? 1000 : kind;
    if (QAbstractButton *button = vBaseButtons->button(vBaseKind)) button->setChecked(true);
}

bool TForm_Clr_CellarDocuments::fLockBox() const
{
    return ADO_Exportation.recordCount() > 1 ||
           (!ADO_Exportation.isEmpty() && ADO_Exportation.value(QStringLiteral("RNObject")).toInt() != 0);
}

void TForm_Clr_CellarDocuments::pBaseClicked(int kind)
{
    pSetBase(fEditing() && !fLockBox() && vFormulaindex == 0 ? kind : vBaseKind);
    pRefreshBaseColumn();
    pManageLock();
}

// The header's fields from the list's current row.
void TForm_Clr_CellarDocuments::AclFetchExecute()
{
    const DataSet &h = ADO_HeadDocument;
    MyEdit_DocumentNo->setText(h.asString(QStringLiteral("DocumentNo")));
    MyEdit_DocumentDate->setText(h.asString(QStringLiteral("DocumentDate")));
    MyEdit_CodeCellar->setText(h.asString(QStringLiteral("CodeCellar")));
    MyEdit_NameCellar->setText(h.asString(QStringLiteral("NameCellar")));
    MyEdit_CodeFormal->setText(h.asString(QStringLiteral("CodeFormal")));
    MyEdit_NameFormal->setText(h.asString(QStringLiteral("NameFormal")));
    MyEdit_CodeCostCenter->setText(h.asString(QStringLiteral("CodeCostCenter")));
    MyEdit_NameCostCenter->setText(h.asString(QStringLiteral("NameCostCenter")));
    MyEdit_CodeProject->setText(h.asString(QStringLiteral("CodeProject")));
    MyEdit_NameProject->setText(h.asString(QStringLiteral("NameProject")));
    MyEdit_Des->setText(h.asString(QStringLiteral("Des")));
    MyEdit_OrderBuyNo->setText(h.asString(QStringLiteral("TreatyNo")));
    MyEdit_OrderBuyTitle->setText(h.asString(QStringLiteral("Subject")));
    vRNTreaty = h.value(QStringLiteral("RefTreaty")).toInt();
    vTreatySupplier = fClrTreatySupplier(vRNTreaty);
    vFullDes = h.asString(QStringLiteral("FullDes"));
    vRNCellar = h.value(QStringLiteral("RNCellar")).toInt();
    vRNFormal = h.value(QStringLiteral("RNFormal")).toInt();
    vRNCostCenter = h.value(QStringLiteral("RNCostCenter")).toInt();
    vRNProject = h.value(QStringLiteral("RNProject")).toInt();
    vRNGroupFormal = h.value(QStringLiteral("RNGroupFormal")).toInt();
    vRNGroupCostFormal = h.value(QStringLiteral("RNGroupCostFormal")).toInt();
    vRNGroupProjectFormal = h.value(QStringLiteral("RNGroupProjectFormal")).toInt();
    pDefaultPlace();
    pSetBase(h.value(QStringLiteral("IndexBase")).toInt());
    // The stored rows become the user's staging rows, then the grid shows them.
    const int recNo = h.value(QStringLiteral("RecNo")).toInt();
    try {
        CellarDocumentsData::fLoad(recNo);
        pSetupPrice(recNo);
        pReOpenDataSet(ADO_Exportation, QStringLiteral("AutoNumber"));
        pSumPrice();
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
    // The first row's base kind stands for the formula base of a stored document.
    const int first =
        ADO_Exportation.isEmpty() ? 0 : ADO_Exportation.valueAt(0, QStringLiteral("IndexAdvert")).toInt();
    vFormulaindex = first >= 1001 && first <= 1163 ? first : 0;
    pRefreshBaseColumn();
    pManageBottom();
}

void TForm_Clr_CellarDocuments::AclClearExecute()
{
    for (TMyEdit *edit :
         {MyEdit_DocumentNo, MyEdit_DocumentDate, MyEdit_CodeCellar, MyEdit_NameCellar, MyEdit_CodeFormal,
          MyEdit_NameFormal, MyEdit_CodeCostCenter, MyEdit_NameCostCenter, MyEdit_CodeProject,
          MyEdit_NameProject, MyEdit_Des, MyEdit_OrderBuyNo, MyEdit_OrderBuyTitle})
        edit->clear();
    vRNCellar = vRNFormal = vRNCostCenter = vRNProject = 0;
    vRNTreaty = 0;
    vTreatySupplier.clear();
    vRNGroupFormal = vRNGroupCostFormal = vRNGroupProjectFormal = 0;
    vRNPhysical = 0;
    vNamePhysical.clear();
    vFullDes.clear();
    vFormulaindex = 0;
    pSetBase(vSettings.DefaultBase.trimmed().toInt());
    pRefreshBaseColumn();
    Panel_Price->hide();
    pManageBottom();
}

void TForm_Clr_CellarDocuments::AclNewExecute()
{
    pReleaseLock();
    ADO_HeadDocument.clearFilter();
    TDocumentFormBase::AclNewExecute();
    if (!fEditing()) return;
    MyEdit_DocumentDate->setText(fServerDate(10, QStringLiteral("FA")));
    MyEdit_DocumentNo->setEnabled(false);
    if (vRNCellar == 0 && (vIndexDocument == 1167 || vIndexDocument == 1168 || vIndexDocument == 1169)) {
        vRNCellar = fClrFirstViewedCellar(vSettings.KindCellar);
    }
}

void TForm_Clr_CellarDocuments::AclEditExecute()
{
    const int recNo = ADO_HeadDocument.value(QStringLiteral("RecNo")).toInt();
    if (fVerbDenied(Verb::Edit) || recNo == 0) return;
    // Only who may issue documents in its warehouse edits one (the save holds it too).
    const int cellar = ADO_HeadDocument.value(QStringLiteral("RNCellar")).toInt();
    try {
        if (vIndexDocument != 1169 && cellar != 0 && !fClrMayIssueIn(cellar)) {
            pMsgError(QStringLiteral("کاربر اجازه عملیات بر روی انبار انتخابی را ندارد."));
            return;
        }
    } catch (const SqlError &error) {
        pMsgSqlError(error);
        return;
    }
    // Another session editing the document holds its lock.
    const QString holder = CellarDocumentsData::fLock(recNo);
    if (!holder.isEmpty()) {
        pMsgError(holder);
        return;
    }
    vLockedRecNo = recNo;
    TDocumentFormBase::AclEditExecute();
    if (!fEditing()) pReleaseLock();
}

void TForm_Clr_CellarDocuments::AclUndoExecute()
{
    if (!fUndoConfirmed()) return;
    TDocumentFormBase::AclUndoExecute();
    if (!fEditing()) pReleaseLock();
}

void TForm_Clr_CellarDocuments::AclDeleteExecute()
{
    const int recNo = ADO_HeadDocument.value(QStringLiteral("RecNo")).toInt();
    if (recNo == 0 || fVerbDenied(Verb::Delete) || fMsgDelete() != mrYes) return;
    if (!fInTransaction([&] {
            CellarDocumentsData::pDelete(recNo, ADO_HeadDocument.value(QStringLiteral("IndexState")).toInt());
        }))
        return;
    pReOpenDataSet(ADO_HeadDocument, {});
    AclSearchExecute();
    pBalloonStatus(8);
}

void TForm_Clr_CellarDocuments::pReleaseLock()
{
    if (vLockedRecNo == 0) return;
    try {
        CellarDocumentsData::pUnlock(vLockedRecNo);
    } catch (const SqlError &) {
        // The lock ends with the session in any case.
    }
    vLockedRecNo = 0;
}

void TForm_Clr_CellarDocuments::closeEvent(QCloseEvent *event)
{
    TDocumentFormBase::closeEvent(event);
    if (event->isAccepted()) pReleaseLock();
}

QVariantMap TForm_Clr_CellarDocuments::fHeaderValues()
{
    return {{QStringLiteral("IndexDocument"), vIndexDocument},
            {QStringLiteral("DocumentNo"), MyEdit_DocumentNo->MainValue().toInt()},
            {QStringLiteral("DocumentDate"), MyEdit_DocumentDate->text()},
            {QStringLiteral("RNCellar"), vRNCellar == 0 ? QVariant() : QVariant(vRNCellar)},
            {QStringLiteral("RNFormal"), vRNFormal == 0 ? QVariant() : QVariant(vRNFormal)},
            {QStringLiteral("RNCostCenter"), vRNCostCenter == 0 ? QVariant() : QVariant(vRNCostCenter)},
            {QStringLiteral("RNProject"), vRNProject == 0 ? QVariant() : QVariant(vRNProject)},
            {QStringLiteral("RNGroupFormal"), vRNGroupFormal == 0 ? QVariant() : QVariant(vRNGroupFormal)},
            {QStringLiteral("RNGroupCostFormal"),
             vRNGroupCostFormal == 0 ? QVariant() : QVariant(vRNGroupCostFormal)},
            {QStringLiteral("RNGroupProjectFormal"),
             vRNGroupProjectFormal == 0 ? QVariant() : QVariant(vRNGroupProjectFormal)},
            {QStringLiteral("IndexBase"), fBaseKind()},
            {QStringLiteral("RefTreaty"), vRNTreaty == 0 ? QVariant() : QVariant(vRNTreaty)},
            {QStringLiteral("Des"), MyEdit_Des->text().trimmed()},
            {QStringLiteral("FullDes"), vFullDes.isEmpty() ? QVariant() : QVariant(vFullDes)},
            {QStringLiteral("System"), vSystem},
            {QStringLiteral("FiscalYear"), Session.FiscalYearStart},
            {QStringLiteral("IndexState"),
             vNew ? 1 : ADO_HeadDocument.value(QStringLiteral("IndexState")).toInt()}};
}

bool TForm_Clr_CellarDocuments::fErrorInsert()
{
    if (MyDBGrid_Exportation->isVisible()) Panel_SelectScruple->hide();
    return false;
}

void TForm_Clr_CellarDocuments::pSave()
{
    QVariantMap header = fHeaderValues();
    header.insert(QStringLiteral("RecNo"),
                  vNew ? 0 : ADO_HeadDocument.value(QStringLiteral("RecNo")).toInt());
    QList<QVariantMap> lines;
    // A row Enter added after the last one and left blank is no row of the document.
    for (int row = ADO_Exportation.recordCount() - 1; row >= 0; --row) {
        if (ADO_Exportation.valueAt(row, QStringLiteral("RNObject")).toInt() != 0 ||
            !ADO_Exportation.valueAt(row, QStringLiteral("CodeObject")).toString().trimmed().isEmpty() ||
            !ADO_Exportation.valueAt(row, QStringLiteral("BarCode")).toString().trimmed().isEmpty() ||
            !fQuantityFromText(ADO_Exportation.valueAt(row, QStringLiteral("Value")).toString()).isZero())
            continue;
        ADO_Exportation.setRecNo(row + 1);
        ADO_Exportation.deleteRecord();
    }
    const QStringList fields = ADO_Exportation.fieldNames();
    for (int row = 0; row < ADO_Exportation.recordCount(); ++row) {
        QVariantMap line;
        for (const QString &field : fields)
            line.insert(field, ADO_Exportation.valueAt(row, field));
        line.insert(QStringLiteral("Row"), row + 1);
        lines << line;
    }
    try {
        const ClrSavedDocument saved = CellarDocumentsData::fSave(header, lines);
        vRecNo = saved.RecNo;
        vSavedNow = true;
        pSetSavedKey(saved.RecNo);
    } catch (const CellarDocumentRefused &refused) {
        // A repeated item whose references can tell its rows apart: the user is asked after the rollback.
        if (refused.Code == RepeatedRowCode && refused.Line > 0) {
            vRepeatedLine = refused.Line;
            vRepeatedMessage = refused.text;
            throw ActionAborted();
        }
        if (refused.Code == ConfirmedLaterCode && !refused.Detail.isEmpty()) {
            vConfirmedMessage = refused.text;
            vConfirmedRows = refused.Detail;
            throw ActionAborted();
        }
        if (refused.Line > 0) throw LineRefused{refused.Line, refused.text};
        throw;
    }
    pReleaseLock();
}

// That a warehouse (subject: "انباری" or "انبار «code»") is of none of the document's inventory kinds.
QString TForm_Clr_CellarDocuments::fNotOfCellarKinds(const QString &subject) const
{
    return QStringLiteral(
               "%1 از انواع موجودی این سند (%2) نیست؛ نوع موجودی انبار را در «انبار» یا انواع انبار "
               "سند را در «تنظیمات اسناد» اصلاح کنید.")
        .arg(subject, fClrCellarKindNames(vSettings.KindCellar));
}

// Why a typed warehouse code names no warehouse this document may take.
QString TForm_Clr_CellarDocuments::fCellarRefusal(const QString &code) const
{
    const std::optional<ClrCellarOfCode> cellar = fClrCellarOfCode(code, vSettings.KindCellar);
    if (!cellar) return QStringLiteral("انباری با کد «%1» تعریف نشده است.").arg(code);
    if (!cellar->inKinds) return fNotOfCellarKinds(QStringLiteral("انبار «%1»").arg(code));
    if (!cellar->viewed)
        return QStringLiteral(
                   "شما به اسناد انبار «%1» دسترسی ندارید؛ دسترسی را در «انبار» → «حقوق دسترسي» بدهید.")
            .arg(code);
    return QStringLiteral("انبار «%1» برای این نوع سند قابل انتخاب نیست.").arg(code);
}

void TForm_Clr_CellarDocuments::pFindCellar()
{
    vRNCellar = 0;
    MyEdit_NameCellar->clear();
    pDefaultPlace();
    const QString code = MyEdit_CodeCellar->text().trimmed();
    if (code.isEmpty()) return;
    // Only warehouses of the kind's inventory kinds that the user may enter documents of.
    const std::optional<IdName> cellar = fClrDocumentCellar(vIndexDocument, code, vSettings.KindCellar);
    if (!cellar) return;
    vRNCellar = cellar->key;
    MyEdit_NameCellar->setText(cellar->name);
    pDefaultPlace();
    // The row being typed takes the warehouse's place.
    if (!fEditing() || ADO_Exportation.isEmpty() || vRNPhysical == 0) return;
    const QScopedValueRollback<bool> completing(vCompleting, true);
    ADO_Exportation.edit();
    ADO_Exportation.setValue(QStringLiteral("RNPhysical"), vRNPhysical);
    ADO_Exportation.setValue(QStringLiteral("NamePhysical"), vNamePhysical);
    ADO_Exportation.post();
}

void TForm_Clr_CellarDocuments::pFindFormal(int preferred)
{
    vRNFormal = 0;
    MyEdit_NameFormal->clear();
    const QString code = MyEdit_CodeFormal->text().trimmed();
    if (code.isEmpty() || !fHasFormal(vSettings)) return;
    // A counterpart of the kinds the document accepts: warehouses of the listed inventory kinds, by their
    // warehouse code (the code the window shows for them, not their detail code), or detail accounts of the
    // listed group kinds.
    IdNames found = fClrCounterpartsOfCode(vIndexDocument, vSettings, code, vRNCellar);
    for (const IdName &counterpart : found)
        if (counterpart.key == preferred) {
            found = {counterpart};
            break;
        }
    if (found.size() > 1) {
        // A person and a company may share a code: never one of them without the user's choice.
        if (fEditing() && isVisible())
            QTimer::singleShot(0, this, [this, code] { pRunPicker([this, code] { pSelectFormal(code); }); });
        return;
    }
    if (found.isEmpty()) return;
    vRNFormal = found.first().key;
    MyEdit_NameFormal->setText(found.first().name);
}

void TForm_Clr_CellarDocuments::pFindCostCenter()
{
    vRNCostCenter = 0;
    const std::optional<IdName> found = fClrCostCenterOfCode(MyEdit_CodeCostCenter->text().trimmed());
    vRNCostCenter = found ? found->key : 0;
    MyEdit_NameCostCenter->setText(found ? found->name : QString());
}

void TForm_Clr_CellarDocuments::pFindProject()
{
    const std::optional<IdName> found = fClrProjectOfCode(MyEdit_CodeProject->text().trimmed());
    vRNProject = found ? found->key : 0;
    MyEdit_NameProject->setText(found ? found->name : QString());
}

void TForm_Clr_CellarDocuments::pRowEdited(const QModelIndex &topLeft)
{
    // The grid writes each keystroke; the row is completed once the cell's editor closes.
    if (!vCompleting && fEditing()) vEditedField = ADO_Exportation.fieldNames().value(topLeft.column());
}

void TForm_Clr_CellarDocuments::pManageData(bool jump)
{
    const QString field = vEditedField;
    vEditedField.clear();
    if (field.isEmpty() || !fEditing()) return;
    if (field.compare(QLatin1String("CodeObject"), Qt::CaseInsensitive) == 0) {
        // Found: on to the quantity; not found: the cell stays for another code.
        const QString code = ADO_Exportation.asString(QStringLiteral("CodeObject")).trimmed();
        if (!code.isEmpty() && fFillRowFromItem(code)) {
            MyDBGrid_Exportation->SetSelectedIndex(colValue);
            // After the editor has closed.
            QTimer::singleShot(0, this, [this] { pItemEntered(); });
        }
        jump = false;
    } else if (field.compare(QLatin1String("BarCode"), Qt::CaseInsensitive) == 0) {
        const QString code = ADO_Exportation.asString(QStringLiteral("BarCode")).trimmed();
        if (!code.isEmpty() && fFillRowFromBarcode(code)) MyDBGrid_Exportation->SetSelectedIndex(colValue);
        jump = false;
    } else if (field.compare(QLatin1String("CodeFormal"), Qt::CaseInsensitive) == 0 ||
               field.compare(QLatin1String("CodeCostCenter"), Qt::CaseInsensitive) == 0 ||
               field.compare(QLatin1String("CodeProject"), Qt::CaseInsensitive) == 0) {
        pFillDetailRow(field);
    } else if (field.compare(QLatin1String("AdvertNo"), Qt::CaseInsensitive) == 0) {
        if (pBaseNumberTyped()) jump = false;
    } else if (field.compare(QLatin1String("Value"), Qt::CaseInsensitive) == 0) {
        pConvertRow();
        try {
            // The unit panel, when it opens, takes the Enter; its confirmation moves on.
            if (Panel_SelectScruple->fManagerPanel_Scruple(&ADO_Exportation, 1, false)) jump = false;
        } catch (const SqlError &error) {
            Panel_SelectScruple->hide();
            pMsgSqlError(error);
        }
    }
    pManageGrid();
    pManageBottom();
    if (jump) pJumpNextColumn();
}

void TForm_Clr_CellarDocuments::pJumpNextColumn()
{
    if (!fEditing() || ADO_Exportation.isEmpty()) return;
    const RowEditState row = fRowEditState();
    for (int c = MyDBGrid_Exportation->SelectedIndex() + 1; c < vRowColumns.size(); ++c)
        if (vRowColumns[c].shown && fCellEditable(row, vRowColumns, c)) {
            MyDBGrid_Exportation->SetSelectedIndex(c);
            return;
        }
    if (ADO_Exportation.recNo() == ADO_Exportation.recordCount()) {
        if (!fEditLocked()) pInsertRow();
        return;
    }
    ADO_Exportation.next();
    MyDBGrid_Exportation->SetSelectedIndex(colCodeObject);
}

bool TForm_Clr_CellarDocuments::eventFilter(QObject *watched, QEvent *event)
{
    if ((watched == Label_PlaceStock || watched == Label_CompanyStock) &&
        event->type() == QEvent::MouseButtonRelease) {
        pManageStock();
        return true;
    }
    if (Memo_CarryHelp && watched == Memo_CarryHelp->viewport() &&
        event->type() == QEvent::MouseButtonDblClick) {
        Memo_CarryHelp->hide();
        return true;
    }
    // Enter on a cell that is not being edited moves on as it does after an edit (an Enter that ends an
    // edit reaches the grid from the cell's editor, which has the focus; its move follows the edit).
    if (watched == MyDBGrid_Exportation && event->type() == QEvent::KeyPress && fEditing() &&
        QApplication::focusWidget() == MyDBGrid_Exportation) {
        const auto *keyEvent = static_cast<QKeyEvent *>(event);
        const int key = keyEvent->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            ADO_Exportation.checkBrowseMode();
            pJumpNextColumn();
            return true;
        }
        // A rate or amount typed into the grid would go nowhere: the document's pricing gives them.
        const int column = MyDBGrid_Exportation->SelectedIndex();
        const QString text = keyEvent->text();
        if ((column == colRate || column == colTot) && !text.isEmpty() && text.at(0).isPrint() &&
            !(keyEvent->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            pMsgError(QStringLiteral("نرخ و مبلغ ردیف در جدول وارد نمی شود: پس از تایید سند با «%1» داده "
                                     "می شود.")
                          .arg(AclPrice->text()));
            return true;
        }
    }
    return TDocumentFormBase::eventFilter(watched, event);
}

RowEditState TForm_Clr_CellarDocuments::fRowEditState() const
{
    RowEditState row;
    row.kind = vIndexDocument;
    row.baseKind = fBaseKind();
    row.editing = fEditing();
    row.hasItem = ADO_Exportation.isOpen() && ADO_Exportation.value(QStringLiteral("RNObject")).toInt() != 0;
    if (!row.hasItem) return row;
    row.isService = ADO_Exportation.value(QStringLiteral("KindOfService")).toInt() == 2;
    row.hasWeightNo = ADO_Exportation.value(QStringLiteral("WeightNo")).toInt() != 0;
    row.hasMainUnit = ADO_Exportation.value(QStringLiteral("PriScruple")).toInt() != 0;
    row.itemUsesPrDate = ADO_Exportation.value(QStringLiteral("ActivePrDate")).toInt() == 1;
    row.itemUsesExDate = ADO_Exportation.value(QStringLiteral("ActiveExDate")).toInt() == 1;
    row.hasBaseNumber = ADO_Exportation.value(QStringLiteral("AdvertNo")).toLongLong() != 0;
    row.usedLater = ADO_Exportation.value(QStringLiteral("UseRecNo")).toInt() != 0;
    row.rowState = ADO_Exportation.value(QStringLiteral("DIndexState")).toInt();
    row.specificIdentification = ADO_Exportation.value(QStringLiteral("StylePrice")).toInt() == 3;
    return row;
}

void TForm_Clr_CellarDocuments::pManageGrid()
{
    if (vRowColumns.isEmpty()) return;
    const RowEditState row = fRowEditState();
    TDBGridColumns &columns = MyDBGrid_Exportation->Columns();
    for (int c = 0; c < columns.Count() && c < RowColumnCount; ++c)
        columns[c]->SetReadOnly(!fCellEditable(row, vRowColumns, c));
}

void TForm_Clr_CellarDocuments::pManageBottom()
{
    Decimal sum;
    if (ADO_Exportation.isOpen())
        for (int row = 0; row < ADO_Exportation.recordCount(); ++row)
            sum += fQuantityFromText(ADO_Exportation.valueAt(row, QStringLiteral("Value")).toString());
    Label_SumValue->setText(InsertComma(sum.toString()));
    pManageBottomNames();
    // The row's stock follows the row and what was saved or confirmed, once the calls of a step are done.
    if (vStockTimer) vStockTimer->start();
    if (!ADO_Exportation.isOpen() || ADO_Exportation.value(QStringLiteral("PriScruple")).toInt() == 0) {
        Label_OtherScruple->clear();
        Label_OtherValue->clear();
        Label_OtherUnit->clear();
        Label_OtherUnitName->clear();
        return;
    }
    const bool inMain = ADO_Exportation.value(QStringLiteral("RNScruple")).toInt() ==
                        ADO_Exportation.value(QStringLiteral("PriScruple")).toInt();
    // The other unit's name beside its quantity.
    Label_OtherUnit->setText(inMain ? QStringLiteral("واحـد سـنـجـش  فرعی:")
                                    : QStringLiteral("واحـد سـنـجـش اصلـي :"));
    const int other =
        ADO_Exportation.value(inMain ? QStringLiteral("ForScruple") : QStringLiteral("PriScruple")).toInt();
    if (other != 0 && !vScrupleNames.contains(other)) {
        try {
            vScrupleNames.insert(other, fClrUnitName(other));
        } catch (const SqlError &) {
            // The name only: the quantity still shows.
        }
    }
    Label_OtherUnitName->setText(vScrupleNames.value(other));
    Label_OtherScruple->setText(inMain ? QStringLiteral("مقـدار به واحــد  فرعی:")
                                       : QStringLiteral("مقـدار به واحــد اصــلـي :"));
    Label_OtherValue->setText(
        InsertComma(fQuantityFromText(ADO_Exportation.asString(inMain ? QStringLiteral("ForValue")
                                                                      : QStringLiteral("PriValue")))
                        .toString()));
}

void TForm_Clr_CellarDocuments::pManageBottomNames()
{
    const bool row = ADO_Exportation.isOpen() && !ADO_Exportation.isEmpty();
    const auto text = [&](const char *field) {
        return row ? ADO_Exportation.asString(QLatin1String(field)) : QString();
    };
    MyEdit_RowNameFormal->setText(text("NameFormal"));
    MyEdit_RowNameCostCenter->setText(text("NameCostCenter"));
    MyEdit_RowNameProject->setText(text("NameProject"));
    const auto number = [&](const char *field) {
        const Decimal value = fQuantityFromText(text(field));
        return value.isZero() ? QString() : InsertComma(value.toString());
    };
    MyEdit_MinBacklog->setText(number("MinBacklog"));
    MyEdit_MaxBacklog->setText(number("MaxBacklog"));
    MyEdit_AceOrdered->setText(number("AceOrdered"));
    MyEdit_AceNick->setText(number("AceNick"));
    // The account shows once the document is confirmed, or where the kind takes row accounts.
    const int state = !vNew && ADO_HeadDocument.isOpen() && !ADO_HeadDocument.isEmpty()
                          ? ADO_HeadDocument.value(QStringLiteral("IndexState")).toInt()
                          : 1;
    const bool moein = state > 1 || vSettings.RowMoein;
    Label_RowMoein->setVisible(moein);
    MyEdit_RowNameMoein->setVisible(moein);
    for (TMyEdit *box :
         {MyEdit_RowGroupFormal, MyEdit_RowGroupCostCenter, MyEdit_RowGroupProject, MyEdit_RowNameMoein})
        box->clear();
    if (!row || !isVisible()) return;
    try {
        const CellarDocumentsData::RowAccountNames names = CellarDocumentsData::fRowAccountNames(
            moein ? ADO_Exportation.asString(QStringLiteral("CodeMoein")) : QString(),
            {ADO_Exportation.value(QStringLiteral("DRNGroupFormal")),
             ADO_Exportation.value(QStringLiteral("DRNGroupCostFormal")),
             ADO_Exportation.value(QStringLiteral("DRNGroupProjectFormal"))});
        MyEdit_RowNameMoein->setText(names.moein);
        MyEdit_RowGroupFormal->setText(names.routes[0]);
        MyEdit_RowGroupCostCenter->setText(names.routes[1]);
        MyEdit_RowGroupProject->setText(names.routes[2]);
    } catch (const SqlError &) {
        // Names only: the row is shown without them.
    }
}

// The actions and controls by mode, document state and kind.

bool TForm_Clr_CellarDocuments::fEditLocked() const
{
    // A stored document past its temporary state keeps its items and quantities.
    return fEditing() && !vNew && ADO_HeadDocument.isOpen() &&
           ADO_HeadDocument.value(QStringLiteral("IndexState")).toInt() > 1;
}

void TForm_Clr_CellarDocuments::AclSearchExecute()
{
    TDocumentFormBase::AclSearchExecute();
    pManageLock();
}

void TForm_Clr_CellarDocuments::AclOkExecute()
{
    vRepeatedLine = 0;
    vSavedNow = false;
    vConfirmedRows.clear();
    TDocumentFormBase::AclOkExecute();
    pManageLock();
    if (!vConfirmedRows.isEmpty()) {
        // The later confirmed documents of the rows' items, listed open below the refusal.
        TForm_MyMsgDialog dialog(this);
        dialog.vDetailOpen = true;
        dialog.MyDialog(QString(), vConfirmedMessage,
                        QStringLiteral("لیست اسناد تایید شده!\nتاریخ سند  شماره سند  کد کالا  نام کالا\n") +
                            vConfirmedRows,
                        QString::number(Session.UserCode), QString::number(Session.CompanyCode),
                        TAlarm(TypeAlarm::msgError), TBtn(TypeBtn::BtnOk | TypeBtn::BtnMore), false);
        return;
    }
    // The items' stock limits, once the document is stored; they only inform.
    if (vSavedNow && isVisible() && vIndexDocument >= 1001 && vIndexDocument <= 1160) {
        try {
            for (const QString &warning :
                 CellarDocumentsData::fStockWarnings(vRecNo, Session.FiscalYearStart))
                pMsgError(warning);
        } catch (const SqlError &error) {
            pMsgSqlError(error);
        }
    }
    if (vRepeatedLine == 0) return;
    ADO_Exportation.setRecNo(vRepeatedLine);
    MyDBGrid_Exportation->setFocus();
    if (fMsgYesNo(vRepeatedMessage + QStringLiteral("\n آیا عطف ردیف به صورت اتوماتیک ثبت شود؟ ")) != mrYes)
        return;
    pCreateAdvert(ADO_Exportation.value(QStringLiteral("RNObject")).toInt());
    AclOkExecute();
}

void TForm_Clr_CellarDocuments::pCreateAdvert(int rnObject)
{
    const QString advert = QStringLiteral("AdvertNo");
    const QString object = QStringLiteral("RNObject");
    qint64 last = 0;
    for (int row = 0; row < ADO_Exportation.recordCount(); ++row)
        if (ADO_Exportation.valueAt(row, object).toInt() == rnObject)
            last = std::max(last, ADO_Exportation.valueAt(row, advert).toLongLong());
    const QScopedValueRollback<bool> completing(vCompleting, true);
    for (int row = 0; row < ADO_Exportation.recordCount(); ++row) {
        if (ADO_Exportation.valueAt(row, object).toInt() != rnObject ||
            ADO_Exportation.valueAt(row, advert).toLongLong() != 0)
            continue;
        ADO_Exportation.setRecNo(row + 1);
        ADO_Exportation.edit();
        ADO_Exportation.setValue(advert, ++last);
        ADO_Exportation.post();
    }
}

void TForm_Clr_CellarDocuments::pManageLock()
{
    const bool editing = fEditing();
    const bool open = editing && !fEditLocked();
    const bool shown = !editing && ADO_HeadDocument.isOpen() && !ADO_HeadDocument.isEmpty();
    const int state = shown ? ADO_HeadDocument.value(QStringLiteral("IndexState")).toInt() : 0;
    const bool system = shown && ADO_HeadDocument.value(QStringLiteral("System")).toInt() == 1;
    const int kind = vIndexDocument;
    const bool closed = shown && kind <= 1160 &&
                        fHasClosingDocument(ADO_HeadDocument.value(QStringLiteral("RNCellar")).toInt());
    // The base has set New, Edit and Delete by the mode and the rights' presence; the document narrows them.
    // Another fiscal year's documents are only looked at: every writer works in the session's year.
    const bool otherYear = !vFiscalYear.isEmpty();
    const QString issuer = shown ? ADO_HeadDocument.asString(QStringLiteral("IssuantID")) : QString();
    AclNew->setEnabled(AclNew->isEnabled() && !otherYear);
    AclEdit->setEnabled(AclEdit->isEnabled() && shown && !otherYear && (state <= 3 || kind == 1162) &&
                        !system && !closed &&
                        fGroupUserAccess(issuer, QStringLiteral("Edit"), WarehouseSystem));
    AclDelete->setEnabled(AclDelete->isEnabled() && shown && !otherYear && (state <= 1 || kind == 1162) &&
                          !system && fGroupUserAccess(issuer, QStringLiteral("Delete"), WarehouseSystem));
    Acl_Ok_value->setEnabled(shown && !otherYear && state <= 1 && !system && kind != 1162);
    AclCancel->setEnabled(!Acl_Ok_value->isEnabled() && shown && !otherYear && state == 2 && !system &&
                          kind != 1162);
    for (QAction *action : {AclInsert, AclDel, AclRelocation})
        action->setEnabled(open);
    AclShiftUp->setEnabled(editing);
    AclShiftDown->setEnabled(editing);
    for (QLineEdit *edit :
         {static_cast<QLineEdit *>(MyEdit_DocumentDate), static_cast<QLineEdit *>(MyEdit_CodeCellar),
          static_cast<QLineEdit *>(Edit_Barcode)})
        edit->setReadOnly(!open);
    BitBtn_SelectCellar->setEnabled(open);
    AclSelectTreaty->setEnabled(open);
    AclCopyRow->setEnabled(open && !ADO_Exportation.isEmpty());
    AclCopy->setEnabled(editing && fBaseKind() == 1000);
    AclShowList->setEnabled(editing);
    AclFullDes->setEnabled(editing || shown);
    AclInfoCarry->setEnabled(shown);
    AclPrice->setEnabled(shown && !editing && vShowPrice && !otherYear);
    AclCostCarry->setVisible(QList<int>{1002, 1003, 1004, 1005, 1167, 1168, 1169}.contains(kind));
    AclCostCarry->setEnabled(shown && !editing && vShowPrice && !otherYear && state > 1 && state < 4);
    // The deductions step takes a confirmed or priced invoice with rows.
    AclDeductionsTreaty->setVisible(kind == 1169 && Registry::fHasHook(DeductionsHook));
    AclDeductionsTreaty->setEnabled(shown && !editing && vShowPrice && !otherYear && state >= 2 &&
                                    state <= 4 && !ADO_Exportation.isEmpty());
    AclSendDocument->setEnabled(shown && !editing && state > 1 && !ADO_Exportation.isEmpty());
    AclAccounting->setEnabled(shown && !otherYear && (state == 3 || state == 4) && kind <= 1160 &&
                              !fPeriodEnd(kind));
    AclShowaccounting->setEnabled(shown && state >= 4 && kind <= 1160);
    AclDelAccounting->setEnabled(shown && !otherYear && state >= 4 && kind <= 1160);
    AclDocumentMoein->setEnabled(shown && !otherYear && state <= 3);
    AclDocumentMoeinRows->setEnabled(shown);
    AclImportFromExcel->setEnabled(!editing && !otherYear);
    AclListBase->setEnabled(editing && fBaseKind() != 1000);
    AclFormula->setEnabled(open);
    AclAttach->setEnabled(shown && !editing);
    AclWeight->setEnabled(open && fBaseKind() == 1000);
    AclFilter->setEnabled(!editing);
    AclPrintPreview->setEnabled(shown || editing);
    AclPrintSetup->setEnabled(shown || editing);
    pManageGrid();
}

bool TForm_Clr_CellarDocuments::fErrorConcurrency()
{
    if (ADO_HeadDocument.isEmpty()) return false;
    const QString stored = fClrStoredState(ADO_HeadDocument.value(QStringLiteral("RecNo")).toInt());
    if (!stored.isEmpty() && stored.toInt() == ADO_HeadDocument.value(QStringLiteral("IndexState")).toInt())
        return false;
    pMsgError(QStringLiteral("این سند در جای دیگر تغییر یافته است و قابل ثبت نمی باشد"));
    return true;
}

// Quantity confirmation and its cancellation.

void TForm_Clr_CellarDocuments::pShowDocument(int recNo)
{
    try {
        // The list of the document's own fiscal year: keys are the company's, years share numbers.
        const QString year = fClrDocumentYear(recNo, vIndexDocument);
        const QString listed = vFiscalYear.isEmpty() ? Session.FiscalYearStart : vFiscalYear;
        if (!year.isEmpty() && year != listed) {
            vFiscalYear = year == Session.FiscalYearStart ? QString() : year;
            vFilter = {};
            pSetHeadListSql();
        }
        ADO_HeadDocument.close();
        ADO_HeadDocument.clearFilter();
        ADO_HeadDocument.open();
    } catch (const SqlError &error) {
        pMsgSqlError(error);
        return;
    }
    if (!ADO_HeadDocument.locate({QStringLiteral("RecNo")}, {recNo})) {
        // Not one of the documents the user may read: none is shown rather than another.
        ADO_HeadDocument.setFilter([](const QVariantList &) { return false; });
        AclSearchExecute();
        pMsgError(QStringLiteral("سند مورد نظر یافت نشد."));
        return;
    }
    AclSearchExecute();
    if (PageControl->currentIndex() == 0) MyDBGrid_Exportation->setFocus();
}

void TForm_Clr_CellarDocuments::Acl_Ok_valueExecute()
{
    const int recNo = ADO_HeadDocument.value(QStringLiteral("RecNo")).toInt();
    if (fEditing() || recNo == 0) return;
    if (fAccessDenied(QStringLiteral("تایید"), vIndexOk_Value)) return;
    try {
        CellarDocumentsData::fConfirm(recNo, ADO_HeadDocument.value(QStringLiteral("IndexState")).toInt());
    } catch (const CellarDocumentRefused &refused) {
        pMsgError(refused.text);
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
    pShowDocument(recNo);
}

bool fCancelCountsAgreed(int recNo)
{
    QStringList counts;
    try {
        for (const QString &document : CellarDocumentsData::fCancelCountDocuments(recNo))
            counts << document.section(u'|', 1, 1) + QStringLiteral(" (شماره ") +
                          document.section(u'|', 0, 0) + u')';
    } catch (const SqlError &error) {
        pMsgSqlError(error);
        return false;
    }
    return counts.isEmpty() ||
           fMsgYesNo(QStringLiteral("اسناد انبارگردانی تاریخ های ") + counts.join(QStringLiteral(" و ")) +
                     QStringLiteral(" با برگشت از تایید حذف میگردد") + QStringLiteral("\n\n") +
                     QStringLiteral("آیا مطمئن هستید که برگشت از تایید می کنید؟")) == mrYes;
}

bool fReleaseHeldDocument(int recNo, int editRight)
{
    if (recNo == 0 || fAccessDenied(QStringLiteral("ويرايش"), editRight, recNo, true,
                                    QStringLiteral("[dbo].[Tbl_Clr_HeadDocument]")))
        return false;
    try {
        if (!CellarDocumentsData::fReleaseForSending(recNo)) {
            pMsgInfo(QStringLiteral("سند نگه داشته نشده است و با ثبت ارسال می شود"));
            return false;
        }
    } catch (const SqlError &error) {
        pMsgSqlError(error);
        return false;
    }
    pMsgInfo(QStringLiteral("سند برای ارسال آزاد شد"));
    return true;
}

void TForm_Clr_CellarDocuments::AclCancelExecute()
{
    const int recNo = ADO_HeadDocument.value(QStringLiteral("RecNo")).toInt();
    if (fEditing() || recNo == 0) return;
    if (fAccessDenied(QStringLiteral("تایید"), 1269)) return;
    // The later system stock counts go with the cancellation: named, with their numbers, before it goes on.
    if (vIndexDocument < 1161 && !fCancelCountsAgreed(recNo)) return;
    if (fMsgYesNo(QStringLiteral("آیا سند از تایید برگردد")) != mrYes) return;
    fInTransaction([&] {
        CellarDocumentsData::pCancelConfirm(recNo,
                                            ADO_HeadDocument.value(QStringLiteral("IndexState")).toInt());
    });
    pShowDocument(recNo);
}

// Row tools.

void TForm_Clr_CellarDocuments::pNumberRows()
{
    const QScopedValueRollback<bool> completing(vCompleting, true);
    const int current = ADO_Exportation.recNo();
    for (int row = 1; row <= ADO_Exportation.recordCount(); ++row) {
        ADO_Exportation.setRecNo(row);
        if (ADO_Exportation.value(QStringLiteral("Row")).toInt() == row) continue;
        ADO_Exportation.edit();
        ADO_Exportation.setValue(QStringLiteral("Row"), row);
        ADO_Exportation.post();
    }
    ADO_Exportation.setRecNo(current);
}

void TForm_Clr_CellarDocuments::pShiftRow(int step)
{
    if (!fEditing() || ADO_Exportation.isEmpty()) return;
    ADO_Exportation.checkBrowseMode();
    const int here = ADO_Exportation.recNo();
    const int other = here + step;
    if (other < 1 || other > ADO_Exportation.recordCount()) return;
    const int r1 = ADO_Exportation.value(QStringLiteral("Row")).toInt();
    const int r2 = ADO_Exportation.valueAt(other - 1, QStringLiteral("Row")).toInt();
    // Only the two numbers change; the rows are saved in the order shown, which follows them.
    {
        const QScopedValueRollback<bool> completing(vCompleting, true);
        ADO_Exportation.setRecNo(other);
        ADO_Exportation.edit();
        ADO_Exportation.setValue(QStringLiteral("Row"), r1 == r2 ? here : r1);
        ADO_Exportation.post();
        ADO_Exportation.setRecNo(here);
        ADO_Exportation.edit();
        ADO_Exportation.setValue(QStringLiteral("Row"), r1 == r2 ? other : r2);
        ADO_Exportation.post();
        const QVariantList moved = {r1 == r2 ? other : r2};
        ADO_Exportation.setSort(QStringLiteral("Row"));
        ADO_Exportation.locate({QStringLiteral("Row")}, moved);
    }
    pManageBottom();
}

void TForm_Clr_CellarDocuments::AclCopyRowExecute()
{
    if (!fEditing() || fEditLocked() || ADO_Exportation.isEmpty()) return;
    ADO_Exportation.checkBrowseMode();
    QVariantMap copy;
    for (const QString &field : ADO_Exportation.fieldNames())
        copy.insert(field, ADO_Exportation.value(field));
    // The copy is a new row of this document, not yet stored nor used by any other.
    for (const char *field : {"AutoNumber", "DRecNo", "UseRecNo"})
        copy.remove(QLatin1String(field));
    const QScopedValueRollback<bool> completing(vCompleting, true);
    ADO_Exportation.append();
    for (auto it = copy.cbegin(); it != copy.cend(); ++it)
        ADO_Exportation.setValue(it.key(), it.value());
    ADO_Exportation.setValue(QStringLiteral("DRecNo"), 0);
    ADO_Exportation.setValue(QStringLiteral("DIndexState"), 1);
    ADO_Exportation.setValue(QStringLiteral("Row"), fNextRow());
    ADO_Exportation.post();
    pManageLock();
    pManageBottom();
}

void TForm_Clr_CellarDocuments::AclRelocationExecute()
{
    if (!fEditing() || fEditLocked()) return;
    if (ADO_Exportation.isEmpty()) {
        pInsertRow();
        return;
    }
    MyDBGrid_Exportation->ClearFilter();
    ADO_Exportation.checkBrowseMode();
    {
        const QScopedValueRollback<bool> completing(vCompleting, true);
        ADO_Exportation.insert();
        pNewRowDefaults();
        ADO_Exportation.post();
    }
    pNumberRows();
    MyDBGrid_Exportation->SetSelectedIndex(colCodeObject);
    MyDBGrid_Exportation->setFocus();
    pManageLock();
}

void TForm_Clr_CellarDocuments::AclCopyExecute()
{
    if (!fEditing() || fBaseKind() != 1000 || ADO_Exportation.isEmpty() ||
        MyDBGrid_Exportation->SelectedIndex() != colAdvertNo ||
        !fCellEditable(fRowEditState(), vRowColumns, colAdvertNo))
        return;
    ADO_Exportation.checkBrowseMode();
    const QVariant first = ADO_Exportation.valueAt(0, QStringLiteral("AdvertNo"));
    const QScopedValueRollback<bool> completing(vCompleting, true);
    ADO_Exportation.edit();
    ADO_Exportation.setValue(QStringLiteral("AdvertNo"), first);
    ADO_Exportation.post();
}

// Pickers.

void TForm_Clr_CellarDocuments::pRunPicker(const std::function<void()> &picker)
{
    if (!fEditing()) return;
    try {
        picker();
    } catch (const SqlError &error) {
        pDefaultCursor();
        pMsgSqlError(error);
    }
    pManageLock();
    pManageBottom();
}

void TForm_Clr_CellarDocuments::pShowList()
{
    if (!fEditing() || ADO_Exportation.isEmpty()) return;
    const int column = MyDBGrid_Exportation->SelectedIndex();
    if (column < 0 || column >= vRowColumns.size() || !fCellEditable(fRowEditState(), vRowColumns, column))
        return;
    ADO_Exportation.checkBrowseMode();
    switch (column) {
    case colNameKindOf:
        pKindOfService();
        break;
    case colNamePhysical:
        pPhysical();
        break;
    case colBarCode:
        pBarCode();
        break;
    case colCodeObject:
    case colNameObject:
        pObject(column == colNameObject);
        break;
    case colValue:
        Panel_SelectScruple->fManagerPanel_Scruple(&ADO_Exportation, 1, false);
        break;
    case colCodeFormal:
    case colCodeCostCenter:
    case colCodeProject:
        pRowFormal(vRowColumns[column].field);
        break;
    case colCodeMoein:
        pMoein();
        break;
    case colDes:
        pDes();
        break;
    case colNoReceipt:
        pNoReceipt();
        break;
    case colAdvertNo:
        pBaseRows();
        break;
    default:
        break;
    }
    // The row's cells as the list left it: a row given its item takes its quantity at once, where a
    // read-only cell would drop what is typed into it.
    pManageGrid();
}

void TForm_Clr_CellarDocuments::pSelectCellar()
{
    // Active warehouses of the kind's inventory kinds and sort, not closed for the year.
    QVariantList values;
    const QString term = fClrIssueCellarsTerm(vIndexDocument, vSettings.KindCellar, values);
    TForm_MultiList list(this);
    list.pPopupForm(QStringLiteral("Clr_DefineCellar"));
    list.FormInit(QStringLiteral("Tbl_Clr_DefineCellar"), QStringLiteral("لیست انبارها"),
                  QStringLiteral("CodeCellar"), QStringLiteral("کد"), QStringLiteral("NameCellar"),
                  QStringLiteral("عنوان"), term, values, false);
    if (fCellarsEmptyReason().isEmpty()) list.pSetEmptyReason(fNotOfCellarKinds(QStringLiteral("انباری")));
    if (list.exec() != QDialog::Accepted || list.fChosenRecNos().isEmpty()) return;
    list.ADO_MultiList->setRecNo(list.fChosenRecNos().first());
    MyEdit_CodeCellar->setText(list.ADO_MultiList->asString(QStringLiteral("CodeCellar")));
    pFindCellar();
}

void TForm_Clr_CellarDocuments::pSelectFormal(const QString &code)
{
    // With rows entered on a base document the counterpart is the base's, except where the kind takes it
    // from the user.
    const bool rows = fLockBox();
    const int base = fBaseKind();
    const bool normalCellar = vIndexDocument != 1007 && vIndexDocument != 1011;
    if (rows && !(normalCellar && base == 1000)) {
        static const QList<int> ownFormal{1121, 1122, 1124, 1125, 1132, 1135};
        if (!(base <= 1166 && (ownFormal.contains(vIndexDocument) || base == 1166))) return;
    }
    if (vSettings.Cellar) {
        // Another warehouse of the accepted inventory kinds, never the document's own.
        QVariantList values;
        const QString term =
            fClrCounterpartCellarsTerm(vIndexDocument, vRNCellar, vSettings.StateFormal, values);
        TForm_MultiList list(this);
        list.pPopupForm(QStringLiteral("Clr_DefineCellar"));
        list.FormInit(QStringLiteral("Tbl_Clr_DefineCellar"), QStringLiteral("لیست انبارها"),
                      QStringLiteral("CodeCellar"), QStringLiteral("کد انبار"), QStringLiteral("NameCellar"),
                      QStringLiteral("عنوان انبار"), term, values, false);
        if (list.exec() != QDialog::Accepted || list.fChosenRecNos().isEmpty()) return;
        list.ADO_MultiList->setRecNo(list.fChosenRecNos().first());
        vRNFormal = list.ADO_MultiList->value(QStringLiteral("RecNo")).toInt();
        vRNGroupFormal = 0;
        MyEdit_CodeFormal->setText(list.ADO_MultiList->asString(QStringLiteral("CodeCellar")));
        MyEdit_NameFormal->setText(list.ADO_MultiList->asString(QStringLiteral("NameCellar")));
        return;
    }
    TForm_Acc_SelectFormal picker(this);
    SelectFormalFilter filter;
    filter.kinds = fClrCounterpartKinds(vSettings);
    // Under a purchase contract that is not general, only its party.
    filter.codeFrom = filter.codeTo = vTreatySupplier.isEmpty() ? code : vTreatySupplier;
    picker.pManageForm(QStringLiteral("View_Acc_ListFormal"), QStringLiteral("لیست تفضیلی"), filter, false);
    if (picker.exec() != QDialog::Accepted || picker.vCodeFormal.isEmpty()) return;
    vRNFormal = picker.vRNFormal.toInt();
    vRNGroupFormal = picker.vRNGroupFormal.toInt();
    MyEdit_CodeFormal->setText(picker.vCodeFormal);
    MyEdit_NameFormal->setText(picker.vNameFormal);
}

bool TForm_Clr_CellarDocuments::fTreatyShown() const
{
    return ((vIndexDocument >= 1001 && vIndexDocument <= 1080) || vIndexDocument == 1162) &&
           fHasFormal(vSettings) && !vSettings.Cellar;
}

void TForm_Clr_CellarDocuments::AclSelectTreatyExecute()
{
    if (!AclSelectTreaty->isEnabled()) return;
    const SqlStatement treaties = fClrActiveTreaties();
    const QList<QVariantMap> chosen =
        RqstPickers::fPickQueryRows(this, treaties.sql, treaties.values, QStringLiteral("ليست سفارشها"),
                                    {{QStringLiteral("DocumentNo"), QStringLiteral("شماره قرارداد")},
                                     {QStringLiteral("DocumentDate"), QStringLiteral("تاریخ قرارداد")},
                                     {QStringLiteral("Subject"), QStringLiteral("عنوان قرارداد")},
                                     {QStringLiteral("NameFormal"), QStringLiteral("فروشنده")}},
                                    496);
    if (chosen.isEmpty()) return;
    const QVariantMap &treaty = chosen.first();
    vRNTreaty = treaty.value(QStringLiteral("recno")).toInt();
    MyEdit_OrderBuyNo->setText(treaty.value(QStringLiteral("documentno")).toString());
    MyEdit_OrderBuyTitle->setText(treaty.value(QStringLiteral("subject")).toString());
    vTreatySupplier = treaty.value(QStringLiteral("isgeneral")).toInt() == 1
                          ? QString()
                          : treaty.value(QStringLiteral("codeformal")).toString();
}

void TForm_Clr_CellarDocuments::pSelectCostCenter()
{
    TForm_Acc_SelectFormal picker(this);
    SelectFormalFilter filter;
    filter.kinds = {4};
    picker.pManageForm(QStringLiteral("Tbl_Acc_DefineCostCenter"), QStringLiteral("لیست مراکز مسئولیت"),
                       filter, false);
    if (picker.exec() != QDialog::Accepted || picker.vCodeFormal.isEmpty()) return;
    MyEdit_CodeCostCenter->setText(picker.vCodeFormal);
    pFindCostCenter();
    vRNGroupCostFormal = picker.vRNGroupFormal.toInt();
}

void TForm_Clr_CellarDocuments::pSelectProject()
{
    TForm_Acc_SelectFormal picker(this);
    SelectFormalFilter filter;
    filter.kinds = {5};
    picker.pManageForm(QStringLiteral("Tbl_Acc_DefineProject"), QStringLiteral("لیست فعالیت"), filter, false);
    if (picker.exec() != QDialog::Accepted || picker.vCodeFormal.isEmpty()) return;
    MyEdit_CodeProject->setText(picker.vCodeFormal);
    pFindProject();
    vRNGroupProjectFormal = picker.vRNGroupFormal.toInt();
}

void TForm_Clr_CellarDocuments::AclFullDesExecute()
{
    const bool editing = fEditing();
    const int recNo = editing ? 0 : ADO_HeadDocument.value(QStringLiteral("RecNo")).toInt();
    if (!editing && recNo == 0) return;
    Form_FullDes->setWindowTitle(QStringLiteral("توضیحات سند انبار"));
    Form_FullDes->pManageForm(vFullDes, editing, vIndexEdit, recNo);
    Form_FullDes->exec();
    if (editing) {
        vFullDes = Form_FullDes->fText();
        return;
    }
    if (Form_FullDes->fText() == vFullDes) return;
    // Written on its own: the list shows it again, on the same document.
    pShowDocument(recNo);
}
