#include "pricing/Unit_Sal_SalePrice.h"

#include "Unit_Clr_Settings.h"
#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
#include "data/DataSet.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_RecordVersion.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"
#include "documents/Unit_Sal_SaleDocumentList.h"
#include "forms/Unit_Main_ExportTo.h"
#include "forms/Unit_Main_Filter.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MultiList.h"
#include "forms/Unit_MyMsgDialog.h"
#include "items/Unit_Clr_ObjectBarCodeData.h"
#include "pricing/Unit_Sal_PriceChoice.h"
#include "pricing/Unit_Sal_PriceTools.h"
#include "pricing/Unit_Sal_ReportSalePrice.h"
#include "pricing/Unit_Sal_SalePriceData.h"
#include "pricing/Unit_Sal_SetPrice.h"
#include "session/Unit_Main_CheckGrid.h"
#include "session/Unit_Main_PrintManagement.h"
#include "session/Unit_Main_PrintSetup.h"
#include "text/Unit_Numbers.h"
#include "text/Unit_SolarDate.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRegularExpression>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include <tuple>

namespace {
const QString PrintTemplate = QStringLiteral("Rep_Sal_SalePrice");
// The quantity range a declaration row takes when its boxes are left empty.
const QString WidestLowQty = QStringLiteral("1");
const QString WidestHighQty = QStringLiteral("999999999");

// A number typed with or without separators; nullopt when it is none.
std::optional<Money> fTypedNumber(const TMyEdit *edit)
{
    QString text = edit->text().trimmed();
    text.remove(u',');
    text.remove(u'٬');
    return text.isEmpty() ? std::nullopt : Money::fromText(text);
}

void pFill(QComboBox *box, const QString &all, const IdNames &entries)
{
    const QVariant kept = box->currentData();
    box->clear();
    if (!all.isEmpty()) box->addItem(all, 0);
    for (const IdName &entry : entries)
        box->addItem(entry.name, entry.key);
    const int at = box->findData(kept);
    box->setCurrentIndex(at >= 0 ? at : 0);
}

void pSelect(QComboBox *box, const QVariant &key)
{
    const int at = box->findData(key.isNull() ? 0 : key.toInt());
    box->setCurrentIndex(at >= 0 ? at : 0);
}

QVariant fKeyOrNull(const QComboBox *box)
{
    const int key = box->currentData().toInt();
    return key == 0 ? QVariant() : QVariant(key);
}
} // namespace

TForm_Sal_SalePrice::TForm_Sal_SalePrice(QWidget *parent, bool store) : TFormBase(parent), vStore(store)
{
    setObjectName(store ? QStringLiteral("Form_Store_SalePrice") : QStringLiteral("Form_Sal_SalePrice"));
    setWindowTitle(QStringLiteral("اعلاميه قيمت"));
    setLayoutDirection(Qt::RightToLeft);
    vKeySchema = QStringLiteral("Sal");
    vKeyTable = QStringLiteral("Tbl_HeadSalePrice");
    vKeyFields = {QStringLiteral("RecNo")};
    pSetRight(Verb::New, 3116);
    pSetRight(Verb::Edit, 3117);
    pSetRight(Verb::Delete, 3181);
    vUseMaster = SalePriceData::fUseMasterItems();
    vBaseValuta = SalePriceData::fBaseValuta();

    AclCopy = fAddAction("AclCopy", QStringLiteral("کپي سند"), [this] { AclCopyExecute(); });
    // The rows shown, to a workbook (right 30 asked by the export).
    AclExportTo = fAddAction("AclExportTo", QStringLiteral("خروجي به"), [this] {
        pExportList(this, ADO_Detail, MyDBGrid_Detail, windowTitle(), QStringLiteral("SalePrice"));
    });
    AclConf = fAddAction("AclConf", QStringLiteral("تاييد نهايي"), [this] {
        pStep(QStringLiteral("confirm"), QStringLiteral("اسناد انتخابی تایید شدند."));
    });
    AclReConf = fAddAction("AclReConf", QStringLiteral("برگشت از تاييد"), [this] {
        pStep(QStringLiteral("reconfirm"), QStringLiteral("سند انتخابی برگشت از تایید شد."));
    });
    AclDisproof = fAddAction("AclDisproof", QStringLiteral("ابطال"), [this] {
        pStep(QStringLiteral("void"), QStringLiteral("سند انتخابی ابطال شد."));
    });
    AclResume = fAddAction("AclResume", QStringLiteral("برگشت از ابطال"), [this] {
        pStep(QStringLiteral("resume"), QStringLiteral("سند انتخابی برگشت از ابطال شد."));
    });
    AclSetPrice = fAddAction("AclSetPrice", QStringLiteral("عملکرد قيمت"), [this] { AclSetPriceExecute(); });
    AclReportSalePrice = fAddAction("AclReportSalePrice", QStringLiteral("گزارش اعلاميه قيمت"),
                                    [this] { AclReportSalePriceExecute(); });
    AclImportExcel = fAddAction("ToolButton_ImportFromExcell", QStringLiteral("ورودی از اکسل"),
                                [this] { AclImportExcelExecute(); });
    AclFilter = fAddAction("AclFilter", QStringLiteral("جستجوي پيشرفته"), [this] { AclFilterExecute(); });
    AclPrinting->setText(QStringLiteral("چاپ"));
    connect(AclPrinting, &QAction::triggered, this, [this] { AclPrintExecute(1); });
    AclPrintPreview = fAddAction(
        "AclPrintPreview", QStringLiteral("پيش نمايش"), [this] { AclPrintExecute(2); },
        QKeySequence(Qt::CTRL | Qt::Key_P));
    AclPrintSetup = fAddAction("AclPrintSetup", QStringLiteral("طراحي"), [this] { AclPrintExecute(3); });
    auto *toolBar = new QToolBar(this);
    toolBar->addActions({AclNew, AclEdit, AclDelete, AclOk, AclUndo, AclFirst, AclBack, AclNext, AclLast});
    toolBar->addSeparator();
    toolBar->addActions({AclCopy, AclConf, AclReConf, AclDisproof, AclResume, AclSetPrice, AclReportSalePrice,
                         AclImportExcel, AclFilter, AclPrinting, AclPrintPreview, AclPrintSetup, AclExportTo,
                         AclExit});

    // The header.
    MyEdit_DocumentNo = new TMyEdit(this);
    MyEdit_DocumentNo->setReadOnly(true);
    MyEdit_StartDate = new TMyEdit(this);
    MyEdit_StartDate->SetEditMode(edShamsiDate);
    ComboBox_SaleCenter = new QComboBox(this);
    ComboBox_SaleMethod = new QComboBox(this);
    ComboBox_Process = new QComboBox(this);
    ComboBox_Valuta = new QComboBox(this);
    MyEdit_FullDes = new TMyEdit(this);
    Label_Issuant = new QLabel(this);
    Label_Seconder = new QLabel(this);
    Label_Status = new QLabel(this);
    auto *header = new QGridLayout;
    QList<QPair<QString, QWidget *>> fields{{QStringLiteral("شـمـاره :"), MyEdit_DocumentNo},
                                            {QStringLiteral("تاريخ شروع :"), MyEdit_StartDate},
                                            {QStringLiteral("نوع ارز :"), ComboBox_Valuta},
                                            {QStringLiteral("مرکز فروش :"), ComboBox_SaleCenter},
                                            {QStringLiteral("نحوه فروش :"), ComboBox_SaleMethod},
                                            {QStringLiteral("فرآيند :"), ComboBox_Process},
                                            {QStringLiteral("صادر کننده :"), Label_Issuant},
                                            {QStringLiteral("تاييد کننده :"), Label_Seconder},
                                            {QStringLiteral("وضــعـيـت :"), Label_Status}};
    // A shop declaration is in the base currency for every centre and process: those fields stay hidden.
    if (vStore) {
        for (QWidget *w :
             std::initializer_list<QWidget *>{ComboBox_Valuta, ComboBox_SaleCenter, ComboBox_Process})
            w->setVisible(false);
        fields.removeAt(5);
        fields.removeAt(3);
        fields.removeAt(2);
    }
    for (int i = 0; i < fields.size(); ++i) {
        header->addWidget(new QLabel(fields.at(i).first, this), i / 3, (i % 3) * 2);
        header->addWidget(fields.at(i).second, i / 3, (i % 3) * 2 + 1);
    }
    header->addWidget(new QLabel(QStringLiteral("شرح:"), this), 3, 0);
    header->addWidget(MyEdit_FullDes, 3, 1, 1, 5);
    for (int column : {1, 3, 5})
        header->setColumnStretch(column, 1);
    CheckBox_ChangeValuta = new QCheckBox(QStringLiteral("تغيير قيمت ها بر مبناي تغييرات نرخ ارز"), this);
    ComboBox_ForeignValuta = new QComboBox(this);
    MyEdit_RateS = new TMyEdit(this);
    MyEdit_RateS->SetEditMode(edReal);
    AclApplyRate =
        fAddAction("AclApplyRate", QStringLiteral("اعمال تغييرات"), [this] { AclApplyRateExecute(); });
    auto *rateBar = new QToolBar(this);
    rateBar->addAction(AclApplyRate);
    auto *ratePanel = new QHBoxLayout;
    ratePanel->addWidget(CheckBox_ChangeValuta);
    ratePanel->addWidget(ComboBox_ForeignValuta);
    auto *rateLabel = new QLabel(QStringLiteral("نرخ ارز:"), this);
    auto *rialLabel = new QLabel(QStringLiteral("ريالي"), this);
    ratePanel->addWidget(rateLabel);
    ratePanel->addWidget(MyEdit_RateS);
    ratePanel->addWidget(rialLabel);
    ratePanel->addWidget(rateBar);
    ratePanel->addStretch();
    header->addLayout(ratePanel, 4, 0, 1, 6);
    // The foreign currency and its rate show only while the prices follow it.
    const auto followRate = [this, rateLabel, rialLabel](bool on) {
        for (QWidget *w :
             std::initializer_list<QWidget *>{ComboBox_ForeignValuta, MyEdit_RateS, rateLabel, rialLabel})
            w->setVisible(on);
        AclApplyRate->setVisible(on);
    };
    connect(CheckBox_ChangeValuta, &QCheckBox::toggled, this, followRate);
    followRate(false);
    CheckBox_ChangeValuta->setVisible(!vStore);

    // The row being entered: its item, unit, customer group or customer, range, price and type.
    ComboBox_Kind = new QComboBox(this);
    ComboBox_Kind->addItem(QStringLiteral("کالا"), 1);
    ComboBox_Kind->addItem(QStringLiteral("خدمات"), 2);
    MyEdit_ObjectCode = new TMyEdit(this);
    ComboBox_Scruple = new QComboBox(this);
    ComboBox_Group = new QComboBox(this);
    MyEdit_Customer = new TMyEdit(this);
    MyEdit_LowQty = new TMyEdit(this);
    MyEdit_LowQty->SetEditMode(edReal);
    MyEdit_HighQty = new TMyEdit(this);
    MyEdit_HighQty->SetEditMode(edReal);
    if (!vStore) {
        MyEdit_LowQty->setPlaceholderText(QStringLiteral("خالی: ") + WidestLowQty);
        MyEdit_HighQty->setPlaceholderText(QStringLiteral("خالی: ") + WidestHighQty);
    }
    MyEdit_Rate = new TMyEdit(this);
    MyEdit_Rate->SetEditMode(edReal);
    MyEdit_PricePercent = new TMyEdit(this);
    MyEdit_PricePercent->SetEditMode(edReal);
    ComboBox_TypePrice = new QComboBox(this);
    ComboBox_TypePrice->addItem(QStringLiteral("قطعي"), 1);
    ComboBox_TypePrice->addItem(QStringLiteral("غير قطعي"), 2);
    auto *entry = new QGridLayout;
    QList<QPair<QString, QWidget *>> rowFields{
        {QStringLiteral("نوع محصول"), ComboBox_Kind},    {QStringLiteral("کد محصول"), MyEdit_ObjectCode},
        {QStringLiteral("واحد سنجش"), ComboBox_Scruple}, {QStringLiteral("گروه مشتري"), ComboBox_Group},
        {QStringLiteral("کد مشتري"), MyEdit_Customer},   {QStringLiteral("از مقدار :"), MyEdit_LowQty},
        {QStringLiteral("تا مقدار :"), MyEdit_HighQty},  {QStringLiteral("مبلغ فروش"), MyEdit_Rate},
        {QStringLiteral("نوع قيمت"), ComboBox_TypePrice}};
    // The shop's rows: discount and tax percentages, for every customer.
    if (vStore) {
        rowFields[5].first = QStringLiteral("درصد تخفیف :");
        rowFields[6].first = QStringLiteral("درصد مالیات :");
        rowFields[7].first = QStringLiteral("قیمت فروش");
        rowFields.removeAt(4);
        rowFields.removeAt(3);
        ComboBox_Group->setVisible(false);
        MyEdit_Customer->setVisible(false);
    }
    // Percent rows belong to the master items setting, as the grid's column does.
    if (vUseMaster) rowFields.insert(vStore ? 5 : 7, {QStringLiteral("درصد"), MyEdit_PricePercent});
    MyEdit_PricePercent->setVisible(vUseMaster);
    for (int i = 0; i < rowFields.size(); ++i) {
        entry->addWidget(new QLabel(rowFields.at(i).first, this), 0, i);
        entry->addWidget(rowFields.at(i).second, 1, i);
    }
    AclShowList = fAddAction(
        "AclShowList", QStringLiteral("لیست محصولات"), [this] { AclShowListExecute(); }, Qt::Key_F7);
    AclInsert = fAddAction("AclInsert", QStringLiteral("درج در سطر آخر"), [this] { AclInsertExecute(); });
    AclChangeRow =
        fAddAction("AclChangeRow", QStringLiteral("ثبت در سطر جاري"), [this] { AclChangeRowExecute(); });
    AclDel = fAddAction("AclDel", QStringLiteral("حذف سطر جاري"), [this] { AclDelExecute(); });
    AclCopyLow = fAddAction("AclCopyLow",
                            vStore ? QStringLiteral("درصد تخفیف در همه سطرها")
                                   : QStringLiteral("از مقدار در همه سطرها"),
                            [this] { AclCopyColumnExecute(QStringLiteral("LowQty")); });
    AclCopyHigh = fAddAction("AclCopyHigh",
                             vStore ? QStringLiteral("درصد مالیات در همه سطرها")
                                    : QStringLiteral("تا مقدار در همه سطرها"),
                             [this] { AclCopyColumnExecute(QStringLiteral("HighQty")); });
    AclCopyTypePrice = fAddAction("AclCopyTypePrice", QStringLiteral("نوع قيمت در همه سطرها"),
                                  [this] { AclCopyColumnExecute(QStringLiteral("IndexTypePrice")); });
    auto *rowBar = new QToolBar(this);
    rowBar->addActions(
        {AclShowList, AclInsert, AclChangeRow, AclDel, AclCopyLow, AclCopyHigh, AclCopyTypePrice});
    // The goods pick list may keep to one inventory kind, the leading ClrLenKind characters of the codes.
    ComboBox_CellarKind = new QComboBox(this);
    ComboBox_CellarKind->addItem(QStringLiteral("همه کالاها"), QString());
    for (const KeyName &kind : SalePriceData::fCellarKinds())
        ComboBox_CellarKind->addItem(kind.name, kind.key.toString());
    rowBar->addWidget(new QLabel(QStringLiteral("نوع کالا :"), this));
    rowBar->addWidget(ComboBox_CellarKind);
    CheckBox_WithoutPrice = new QCheckBox(QStringLiteral("فقط کالاهای فاقد قیمت"), this);
    rowBar->addWidget(CheckBox_WithoutPrice);

    ADO_Detail = new DataSet(this);
    const SqlStatement rows = SalePriceData::fRowsStatement();
    ADO_Detail->setSql(rows.sql, rows.values);
    ADO_Detail->open();
    QList<QPair<QString, QString>> rowColumns{{QStringLiteral("Row"), QStringLiteral("رديف")},
                                              {QStringLiteral("Status"), QStringLiteral("وضعيت")},
                                              {QStringLiteral("Kind"), QStringLiteral("نوع محصول")},
                                              {QStringLiteral("BarCode"), QStringLiteral("بارکد کالا")},
                                              {QStringLiteral("ObjectCode"), QStringLiteral("کد محصول")},
                                              {QStringLiteral("ObjectName"), QStringLiteral("عنوان محصول")},
                                              {QStringLiteral("ScrupleName"), QStringLiteral("واحد سنجش")},
                                              {QStringLiteral("GroupName"), QStringLiteral("گروه مشتري")},
                                              {QStringLiteral("NameCustomer"), QStringLiteral("مشتري")},
                                              {QStringLiteral("LowQty"), QStringLiteral("از مقدار")},
                                              {QStringLiteral("HighQty"), QStringLiteral("تا مقدار")},
                                              {QStringLiteral("Rate"), QStringLiteral("مبلغ فروش")},
                                              {QStringLiteral("TypePrice"), QStringLiteral("نوع قيمت")},
                                              {QStringLiteral("TechnicalSpecs"), QStringLiteral("کدفنی")}};
    if (vUseMaster) rowColumns.insert(11, {QStringLiteral("PricePercent"), QStringLiteral("درصد")});
    if (vStore) {
        const QHash<QString, QString> titles{{QStringLiteral("LowQty"), QStringLiteral("درصد تخفیف")},
                                             {QStringLiteral("HighQty"), QStringLiteral("درصد مالیات")},
                                             {QStringLiteral("Rate"), QStringLiteral("قیمت فروش")}};
        rowColumns.removeIf([](const QPair<QString, QString> &c) {
            return c.first == QLatin1String("GroupName") || c.first == QLatin1String("NameCustomer");
        });
        for (QPair<QString, QString> &c : rowColumns)
            c.second = titles.value(c.first, c.second);
    }
    MyDBGrid_Detail = fListGrid(ADO_Detail, rowColumns, this);
    MyDBGrid_Detail->SetShowFilterBar(true);
    connect(ADO_Detail, &DataSet::currentChanged, this, [this] {
        pShowRow();
        pReadMaster();
    });

    // The master items of the current row: read again on every move, written at once.
    ADO_Master = new DataSet(this);
    MyDBGrid_Master = fListGrid(ADO_Master,
                                {{QStringLiteral("CodeObject"), QStringLiteral("کد کالا")},
                                 {QStringLiteral("NameObject"), QStringLiteral("عنوان کالا")}},
                                this);
    AclAddMaster =
        fAddAction("AclAddMaster", QStringLiteral("افزودن کالای اصلی"), [this] { AclAddMasterExecute(); });
    AclDelMaster =
        fAddAction("AclDelMaster", QStringLiteral("حذف کالای اصلی"), [this] { AclDelMasterExecute(); });
    auto *masterBar = new QToolBar(this);
    masterBar->addActions({AclAddMaster, AclDelMaster});
    Panel_Master = new QWidget(this);
    auto *masterLayout = new QVBoxLayout(Panel_Master);
    masterLayout->setContentsMargins(0, 0, 0, 0);
    masterLayout->addWidget(new QLabel(QStringLiteral("کالاهای اصلی"), Panel_Master));
    masterLayout->addWidget(masterBar);
    masterLayout->addWidget(MyDBGrid_Master, 1);
    Panel_Master->setMaximumWidth(320);
    Panel_Master->setVisible(vUseMaster);
    connect(MyEdit_ObjectCode, &TMyEdit::editingFinished, this, [this] {
        // The units of the typed item or service: its main unit first, then its second unit.
        pFill(ComboBox_Scruple, QString(),
              SalePriceData::fUnits(ComboBox_Kind->currentData().toInt() == 1, MyEdit_ObjectCode->text().trimmed()));
    });

    Label_LastPrice = new QLabel(this);
    Label_TechnicalSpecs = new QLabel(this);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(QStringLiteral("آخرین اعلامیه قیمت:"), this));
    bottom->addWidget(Label_LastPrice);
    bottom->addSpacing(40);
    bottom->addWidget(new QLabel(QStringLiteral("مشخصات فنی کالا:"), this));
    bottom->addWidget(Label_TechnicalSpecs);
    bottom->addStretch();

    auto *issue = new QWidget(this);
    auto *issueLayout = new QVBoxLayout(issue);
    issueLayout->addLayout(header);
    issueLayout->addLayout(entry);
    issueLayout->addWidget(rowBar);
    auto *rowsLayout = new QHBoxLayout;
    rowsLayout->addWidget(MyDBGrid_Detail, 1);
    rowsLayout->addWidget(Panel_Master);
    issueLayout->addLayout(rowsLayout, 1);
    issueLayout->addLayout(bottom);

    ADO_HeadDocument = new DataSet(this);
    pSetListSql();
    ADO_HeadDocument->open();
    MyDBGrid_HeadDocument = fListGrid(ADO_HeadDocument,
                                      {{QStringLiteral("DocumentNo"), QStringLiteral("شماره")},
                                       {QStringLiteral("StartDate"), QStringLiteral("تاريخ")},
                                       {QStringLiteral("ValutaName"), QStringLiteral("عنوان ارز")},
                                       {QStringLiteral("SaleCenterName"), QStringLiteral("مرکز فروش")},
                                       {QStringLiteral("MethodName"), QStringLiteral("نحوه فروش")},
                                       {QStringLiteral("ProcessName"), QStringLiteral("فرآيند")},
                                       {QStringLiteral("IssuantName"), QStringLiteral("صادر کننده")},
                                       {QStringLiteral("SeconderName"), QStringLiteral("تاييد کننده")},
                                       {QStringLiteral("Status"), QStringLiteral("وضعيت")}},
                                      this);
    MyDBGrid_HeadDocument->SetShowFilterBar(true);
    MyDBGrid_HeadDocument->SetOptions(MyDBGrid_HeadDocument->Options() | dgMultiSelect);
    connect(MyDBGrid_HeadDocument, &QAbstractItemView::doubleClicked, this,
            [this] { PageControl->setCurrentIndex(0); });

    PageControl = new QTabWidget(this);
    PageControl->addTab(issue, QStringLiteral("صدور سند"));
    PageControl->addTab(MyDBGrid_HeadDocument, QStringLiteral("ليست اسناد"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addWidget(PageControl, 1);

    pFillLists(true);
    addEditControls(
        {ComboBox_CellarKind, CheckBox_WithoutPrice, CheckBox_ChangeValuta, ComboBox_ForeignValuta,
         MyEdit_RateS,        MyEdit_StartDate,      ComboBox_Valuta,       ComboBox_SaleCenter,
         ComboBox_SaleMethod, ComboBox_Process,      MyEdit_FullDes,        ComboBox_Kind,
         MyEdit_ObjectCode,   ComboBox_Scruple,      ComboBox_Group,        MyEdit_Customer,
         MyEdit_LowQty,       MyEdit_HighQty,        MyEdit_Rate,           MyEdit_PricePercent,
         ComboBox_TypePrice});
    addBrowseControls({MyDBGrid_HeadDocument});
    setDataSet(ADO_HeadDocument);
    for (QAction *action : {AclShowList, AclInsert, AclChangeRow, AclDel, AclCopyLow, AclCopyHigh,
                            AclCopyTypePrice, AclApplyRate, AclSetPrice}) {
        action->setEnabled(false);
        connect(AclOk, &QAction::enabledChanged, action, &QAction::setEnabled);
    }
    connect(AclEdit, &QAction::enabledChanged, this, [this] { pFollowStatus(); });
    // Master items go on stored rows of the declaration being edited.
    for (QAction *action : {AclAddMaster, AclDelMaster}) {
        action->setEnabled(false);
        connect(AclOk, &QAction::enabledChanged, action,
                [this, action](bool editing) { action->setEnabled(editing && !vNew && vUseMaster); });
    }
    // Only the rows of a declaration being issued come from a workbook.
    AclImportExcel->setEnabled(false);
    connect(AclOk, &QAction::enabledChanged, AclImportExcel,
            [this](bool editing) { AclImportExcel->setEnabled(editing && vNew); });
    resize(1280, 700);
    // The declaration's commands would not fit one bar.
    fWrapToolBar(toolBar, 1280 - layout->contentsMargins().left() - layout->contentsMargins().right());
    AclSearchExecute();
}

TForm_Sal_SalePrice::~TForm_Sal_SalePrice()
{
    setDataSet(nullptr);
}

int TForm_Sal_SalePrice::fRecNo() const
{
    return ADO_HeadDocument->isOpen() && !ADO_HeadDocument->isEmpty()
               ? ADO_HeadDocument->value(QStringLiteral("RecNo")).toInt()
               : 0;
}

void TForm_Sal_SalePrice::pFillLists(bool activeOnly)
{
    const SalePriceData::Lists lists = SalePriceData::fLists(activeOnly);
    pFill(ComboBox_SaleCenter, QStringLiteral("همه مراکز فروش"), lists.centres);
    pFill(ComboBox_SaleMethod, QStringLiteral("همه نحوه فروش ها"), lists.methods);
    pFill(ComboBox_Process, QStringLiteral("همه فرآيندها"), lists.processes);
    pFill(ComboBox_Valuta, QString(), lists.valutas);
    pFill(ComboBox_ForeignValuta, QString(), lists.foreignValutas);
    pFill(ComboBox_Group, QStringLiteral("همه گروه ها"), lists.customerGroups);
}

void TForm_Sal_SalePrice::pLoadRows(int recNo, bool copy)
{
    SalePriceData::pLoadRows(recNo, copy);
    ADO_Detail->close();
    ADO_Detail->open();
}

void TForm_Sal_SalePrice::AclSearchExecute()
{
    TFormBase::AclSearchExecute();
    if (!ADO_Detail) return;
    const bool shown = fRecNo() != 0;
    const auto value = [this](const char *field) { return ADO_HeadDocument->value(QLatin1String(field)); };
    pFillLists(!shown);
    MyEdit_DocumentNo->setText(shown ? value("DocumentNo").toString() : QString());
    MyEdit_StartDate->setText(shown ? value("StartDate").toString() : QString());
    MyEdit_FullDes->setText(shown ? value("FullDes").toString() : QString());
    pSelect(ComboBox_SaleCenter, shown ? value("RefSaleCenter") : QVariant());
    pSelect(ComboBox_SaleMethod, shown ? value("RefSaleMethod") : QVariant());
    pSelect(ComboBox_Process, shown ? value("RefProcess") : QVariant());
    pSelect(ComboBox_Valuta, shown ? value("RefValuta") : QVariant(vBaseValuta));
    Label_Issuant->setText(shown ? value("IssuantName").toString() : QString());
    Label_Seconder->setText(shown ? value("SeconderName").toString() : QString());
    Label_Status->setText(shown ? value("Status").toString() : QString());
    CheckBox_ChangeValuta->setChecked(shown && value("ChangeValuta").toInt() == 1);
    pSelect(ComboBox_ForeignValuta, shown ? value("RNValuta") : QVariant());
    sRateS = shown && !value("RateS").isNull()
                 ? Money::fromText(value("RateS").toString()).value_or(Money()).toString()
                 : QString();
    MyEdit_RateS->setText(sRateS);
    pLoadRows(fRecNo());
    pFollowStatus();
}

void TForm_Sal_SalePrice::pFollowStatus()
{
    if (!AclConf) return;
    const bool browse = !fEditing();
    const int status = fRecNo() != 0 ? ADO_HeadDocument->value(QStringLiteral("IndexStatus")).toInt() : -1;
    AclCopy->setEnabled(browse);
    AclConf->setEnabled(browse && (status == 1 || status == 0));
    AclReConf->setEnabled(browse && (status == 2 || status == 0));
    AclDisproof->setEnabled(browse && (status == 1 || status == 2));
    AclResume->setEnabled(browse && (status == 3 || status == 0));
    // Only a temporary declaration is changed or deleted.
    if (browse && status >= 0 && status != 1) {
        const QSignalBlocker block(AclEdit);
        AclEdit->setEnabled(false);
        AclDelete->setEnabled(false);
    }
}

void TForm_Sal_SalePrice::pShowRow()
{
    const bool row = ADO_Detail->isOpen() && !ADO_Detail->isEmpty();
    const auto value = [this](const char *field) { return ADO_Detail->value(QLatin1String(field)); };
    Label_TechnicalSpecs->setText(row ? value("TechnicalSpecs").toString() : QString());
    QString last;
    if (row && !value("RefObject").isNull()) {
        // Only a hint: a failure leaves it empty rather than ending the move to the row.
        try {
            if (vStore) {
                // The shop's price in force today for the row's item and unit.
                const QString rate =
                    SalePriceData::fStorePrice(value("KindOfService"), value("RefObject"), value("RefScruple"),
                                               Session.TodaySolar, ComboBox_SaleMethod->currentData());
                if (const std::optional<Money> p = Money::fromText(rate); p && !p->isZero())
                    last = fFormatNumber(*p);
            } else {
                const SalePrice p =
                    fLastSalePrice(value("KindOfService").toInt(), value("RefObject").toInt(),
                                   value("RefScruple").toInt(), ComboBox_Valuta->currentData().toInt(),
                                   Session.TodaySolar, false, ComboBox_Process->currentData().toInt());
                if (p.fFound() && !p.Rate.isZero()) last = fFormatNumber(p.Rate);
            }
        } catch (const SqlError &) {
        }
    }
    Label_LastPrice->setText(last);
    if (!row || !fEditing()) return;
    // The current row into the entry fields, to be changed there.
    pSelect(ComboBox_Kind, value("KindOfService"));
    MyEdit_ObjectCode->setText(value("ObjectCode").toString());
    Q_EMIT MyEdit_ObjectCode->editingFinished();
    pSelect(ComboBox_Scruple, value("RefScruple"));
    pSelect(ComboBox_Group, value("RefGroup"));
    MyEdit_Customer->setText(value("RefCustomer").isNull() ? QString()
                                                           : SalePriceData::fCustomerCode(value("RefCustomer")));
    const auto plain = [](const QVariant &number) {
        return number.isNull() ? QString() : Money::fromText(number.toString()).value_or(Money()).toString();
    };
    MyEdit_LowQty->setText(plain(value("LowQty")));
    MyEdit_HighQty->setText(plain(value("HighQty")));
    MyEdit_Rate->setText(plain(value("Rate")));
    const QString percent = plain(value("PricePercent"));
    MyEdit_PricePercent->setText(percent == QLatin1String("0") ? QString() : percent);
    pSelect(ComboBox_TypePrice, value("IndexTypePrice").isNull() ? QVariant(2) : value("IndexTypePrice"));
}

void TForm_Sal_SalePrice::AclNewExecute()
{
    TFormBase::AclNewExecute();
    if (!fEditing()) return;
    pFillLists(true);
    MyEdit_DocumentNo->clear();
    MyEdit_StartDate->setText(Session.TodaySolar);
    MyEdit_FullDes->clear();
    for (QComboBox *box : {ComboBox_SaleCenter, ComboBox_SaleMethod, ComboBox_Process})
        box->setCurrentIndex(0);
    pSelect(ComboBox_Valuta, vBaseValuta);
    Label_Issuant->setText(Session.UserFullName);
    Label_Seconder->clear();
    Label_Status->setText(QStringLiteral("موقت"));
    CheckBox_ChangeValuta->setChecked(false);
    sRateS.clear();
    MyEdit_RateS->clear();
    pLoadRows(0);
}

void TForm_Sal_SalePrice::AclEditExecute()
{
    if (fRecNo() != 0 && ADO_HeadDocument->value(QStringLiteral("IndexStatus")).toInt() != 1) {
        pMsgError(QStringLiteral("فقط اعلامیه موقت قابل ویرایش است."));
        return;
    }
    // A later sale or declaration of its items holds it: told before the edit, not at the save.
    const QString held = SalePriceData::fHeldMessage(fRecNo());
    if (!held.isEmpty()) {
        pMsgError(held);
        return;
    }
    TFormBase::AclEditExecute();
}

int TForm_Sal_SalePrice::fPickIssued()
{
    // Every declaration of the company, of any fiscal year: a year's prices often start from last year's.
    TForm_MultiList list(this);
    list.ColumnClear();
    for (const auto &[field, caption, width] :
         {std::tuple{"FiscalYearName", "سال مالی", "100"}, std::tuple{"DocumentNo", "شماره سند", "80"},
          std::tuple{"SaleCenterName", "مرکز فروش", "220"}, std::tuple{"MethodName", "نحوه فروش", "220"},
          std::tuple{"ProcessName", "فرایند", "220"}})
        list.ColumnAdd(QLatin1String(field), QString::fromUtf8(caption), QLatin1String(width),
                       QStringLiteral("Char"), QStringLiteral("edNone"), QStringLiteral("100"));
    list.FormInit(SalePriceData::fIssuedSource(vStore),
        QStringLiteral("لیست اعلامیه های صادر شده"), QString(), false, 0, 0, false);
    list.ConfigForm(900);
    if (list.exec() != QDialog::Accepted || list.ADO_MultiList->isEmpty()) return 0;
    return list.ADO_MultiList->value(QStringLiteral("RecNo")).toInt();
}

void TForm_Sal_SalePrice::AclCopyExecute()
{
    if (fEditing()) return;
    const int source = fPickIssued();
    if (source == 0) return;
    std::optional<SalePriceData::Header> header;
    try {
        header = SalePriceData::fHeader(source);
    } catch (const SqlError &e) {
        pMsgSqlError(e);
        return;
    }
    if (!header) return;
    AclNewExecute();
    if (!fEditing()) return;
    pSelect(ComboBox_SaleCenter, header->centre);
    pSelect(ComboBox_SaleMethod, header->method);
    pSelect(ComboBox_Process, header->process);
    MyEdit_FullDes->setText(header->description);
    CheckBox_ChangeValuta->setChecked(header->changeValuta);
    pSelect(ComboBox_ForeignValuta, header->foreignValuta);
    sRateS = header->rate.isNull() ? QString()
                                   : Money::fromText(header->rate.toString()).value_or(Money()).toString();
    MyEdit_RateS->setText(sRateS);
    pLoadRows(source, true);
}

bool TForm_Sal_SalePrice::fErrorInsert()
{
    const QString date = MyEdit_StartDate->text();
    if (!fValidSolarDate(date)) {
        pMsgInvalid(QStringLiteral("تاریخ"));
    } else if (date < Session.FiscalYearStart || date > Session.FiscalYearEnd) {
        pMsgError(QStringLiteral("تاریخ ورودی باید در محدوده سال مالی باشد."));
    } else if (ComboBox_Valuta->currentIndex() < 0) {
        pMsgEnter(QStringLiteral("نوع ارز"));
        fSetFocus(ComboBox_Valuta);
        return true;
    } else if (ADO_Detail->isEmpty()) {
        pMsgError(QStringLiteral("کد کالا را وارد کنید"));
        fSetFocus(MyEdit_ObjectCode);
        return true;
    } else {
        return false;
    }
    fSetFocus(MyEdit_StartDate);
    return true;
}

void TForm_Sal_SalePrice::pSave()
{
    const bool follow = CheckBox_ChangeValuta->isChecked() && ComboBox_ForeignValuta->currentIndex() >= 0;
    try {
        SalePriceData::Save save;
        save.recNo = vNew ? 0 : fRecNo();
        save.startDate = MyEdit_StartDate->text();
        save.valuta = ComboBox_Valuta->currentData();
        save.centre = ComboBox_SaleCenter->currentData();
        save.method = ComboBox_SaleMethod->currentData();
        save.process = ComboBox_Process->currentData();
        save.follow = follow;
        save.foreignValuta = follow ? ComboBox_ForeignValuta->currentData() : QVariant();
        save.foreignName = follow ? QVariant(ComboBox_ForeignValuta->currentText()) : QVariant();
        save.rate = follow && !sRateS.isEmpty() ? QVariant(sRateS) : QVariant();
        save.description = MyEdit_FullDes->text();
        save.store = vStore;
        save.version = fEditVersion();
        vSavedRecNo = SalePriceData::fSave(save);
    } catch (const SqlError &e) {
        // The server names the refused row and column: the grid shows them.
        static const QRegularExpression named(QStringLiteral("row (\\d+) column (\\w+)"));
        if (const auto m = named.match(e.text); m.hasMatch()) {
            if (ADO_Detail->locate({QStringLiteral("Row")}, {m.captured(1).toInt()}))
                MyDBGrid_Detail->setCurrentIndex(
                    ADO_Detail->index(ADO_Detail->recNo() - 1, ADO_Detail->fieldIndex(m.captured(2))));
        }
        throw;
    }
}

void TForm_Sal_SalePrice::pDelete()
{
    if (SalePriceData::fRowsInUse()) {
        pMsgError(QStringLiteral("از سند فوق در اسناد فروش استفاده شده است."));
        throw ActionAborted();
    }
    SalePriceData::pDelete(fRecNo());
}

QVariantList TForm_Sal_SalePrice::fSavedKey() const
{
    return {vSavedRecNo};
}

void TForm_Sal_SalePrice::pStep(const QString &action, const QString &message)
{
    const int recNo = fRecNo();
    if (recNo == 0 || fEditing() || fVerbDenied(Verb::Edit)) return;
    // The declarations selected in the list, or the shown one.
    QStringList keys = MyDBGrid_HeadDocument->fChosenValues(QStringLiteral("RecNo"));
    if (keys.isEmpty()) keys << QString::number(recNo);
    const bool several = keys.size() > 1;
    SalePriceData::Step step;
    if (!fInTransaction([&] { step = SalePriceData::fStep(keys, action); })) return;
    if (step.laterSale)
        pMsgError(several ? QStringLiteral("برای برخی از کالاها بعد از تاریخ اعلامیه سند فروش وجود دارد.")
                          : QStringLiteral("برای کالاهای سند جاری بعد از تاریخ اعلامیه سند فروش وجود دارد."));
    if (step.laterDeclaration)
        pMsgError(several ? QStringLiteral(
                                "برای برخی از کالاها بعد از تاریخ اعلامیه، اعلامیه قیمت دیگری وجود دارد.")
                          : QStringLiteral(
                                "برای کالاهای سند جاری بعد از تاریخ اعلامیه، اعلامیه قیمت دیگری وجود دارد."));
    if (!step.changed) return;
    pReadList();
    ADO_HeadDocument->locate({QStringLiteral("RecNo")}, {recNo});
    AclSearchExecute();
    pMsgInfo(message);
}

bool TForm_Sal_SalePrice::fTypedRow(QVariantList &values, const QVariant &overwritten)
{
    const int kind = ComboBox_Kind->currentData().toInt();
    const QString code = MyEdit_ObjectCode->text().trimmed();
    const std::optional<SalePriceData::Item> item =
        code.isEmpty() ? std::nullopt : SalePriceData::fItem(kind, code);
    if (!item) {
        pMsgError(QStringLiteral("کد کالا را وارد کنید"));
        fSetFocus(MyEdit_ObjectCode);
        return false;
    }
    if (ComboBox_Scruple->count() == 0) Q_EMIT MyEdit_ObjectCode->editingFinished();
    const QVariant scruple =
        ComboBox_Scruple->currentIndex() >= 0 ? ComboBox_Scruple->currentData() : item->scruple;
    if (scruple.isNull()) {
        pMsgError(QStringLiteral("واحد سنجش را وارد کنید"));
        fSetFocus(ComboBox_Scruple);
        return false;
    }
    QVariant customer;
    QString customerName;
    if (!MyEdit_Customer->text().trimmed().isEmpty()) {
        const std::optional<IdName> c = SalePriceData::fCustomer(MyEdit_Customer->text().trimmed());
        if (!c) {
            pMsgError(QStringLiteral("مشتری یافت نشد."));
            fSetFocus(MyEdit_Customer);
            return false;
        }
        customer = c->key;
        customerName = c->name;
    }
    // A range left empty is the widest one, as the boxes' hints say.
    if (!vStore) {
        for (auto [edit, text] :
             {std::pair{MyEdit_LowQty, WidestLowQty}, std::pair{MyEdit_HighQty, WidestHighQty}})
            if (edit->text().trimmed().isEmpty()) edit->setText(text);
    }
    const std::optional<Money> low = fTypedNumber(MyEdit_LowQty);
    const std::optional<Money> high = fTypedNumber(MyEdit_HighQty);
    std::optional<Money> rate = fTypedNumber(MyEdit_Rate);
    const std::optional<Money> percent = vUseMaster ? fTypedNumber(MyEdit_PricePercent) : std::nullopt;
    if (percent && *percent < Money()) {
        pMsgError(QStringLiteral("درصد نمی تواند منفی باشد."));
        fSetFocus(MyEdit_PricePercent);
        return false;
    }
    const bool percentRow = percent && Money() < *percent;
    if (percentRow) {
        // The price follows the percent over the last row of plain price; without one the typed price stays.
        if (const std::optional<Money> derived = fPercentRate(*percent, overwritten)) rate = derived;
        if (!rate) rate = Money();
    }
    if (vStore) {
        // Percentages, each of them none (0) when left empty.
        const Money hundred = Money::fromText(QStringLiteral("100")).value_or(Money());
        if (low && (*low < Money() || hundred < *low)) {
            pMsgError(QStringLiteral("درصد تخفیف باید بین 0 و 100 باشد."));
            fSetFocus(MyEdit_LowQty);
            return false;
        }
        if (high && (*high < Money() || hundred < *high)) {
            pMsgError(QStringLiteral("درصد مالیات باید بین 0 و 100 باشد."));
            fSetFocus(MyEdit_HighQty);
            return false;
        }
    } else if (!low || low->isZero()) {
        pMsgError(QStringLiteral("از مقدار را وارد کنید."));
        fSetFocus(MyEdit_LowQty);
        return false;
    } else if (!high || high->isZero()) {
        pMsgError(QStringLiteral("تا مقدار را وارد کنید."));
        fSetFocus(MyEdit_HighQty);
        return false;
    }
    if (!rate || *rate < Money() || (!percentRow && !(Money() < *rate))) {
        pMsgError(QStringLiteral("فی را وارد کنید."));
        fSetFocus(MyEdit_Rate);
        return false;
    }
    const QVariant group = fKeyOrNull(ComboBox_Group);
    values = {kind,
              item->recNo,
              item->code,
              item->name,
              scruple,
              ComboBox_Scruple->currentText(),
              item->scruple,
              item->secScruple,
              group,
              group.isNull() ? QVariant() : QVariant(ComboBox_Group->currentText()),
              customer,
              customer.isNull() ? QVariant() : QVariant(customerName),
              low.value_or(Money()).toString(),
              high.value_or(Money()).toString(),
              rate->toString(),
              ComboBox_TypePrice->currentData(),
              ComboBox_TypePrice->currentText(),
              item->technicalSpecs,
              percentRow ? percent->toString() : QStringLiteral("0")};
    return true;
}

void TForm_Sal_SalePrice::pWriteRow(bool append)
{
    QVariantList values;
    if (!fTypedRow(values, append ? QVariant() : ADO_Detail->value(QStringLiteral("AutoNumber")))) return;
    if (append) {
        SalePriceData::pAppendRow(values);
        ADO_Detail->close();
        ADO_Detail->open();
        ADO_Detail->last();
    } else {
        SalePriceData::pWriteRow(values, ADO_Detail->value(QStringLiteral("AutoNumber")));
        const int at = ADO_Detail->recNo();
        ADO_Detail->close();
        ADO_Detail->open();
        ADO_Detail->setRecNo(at);
    }
    for (TMyEdit *edit : {MyEdit_ObjectCode, MyEdit_Customer, MyEdit_Rate, MyEdit_PricePercent})
        edit->clear();
    fSetFocus(MyEdit_ObjectCode);
}

void TForm_Sal_SalePrice::AclShowListExecute()
{
    if (!fEditing()) return;
    const bool goods = ComboBox_Kind->currentData().toInt() == 1;
    const QString code = goods ? QStringLiteral("CodeObject") : QStringLiteral("ServiceCode");
    const QString table =
        goods ? QStringLiteral("Tbl_Clr_DefineObject") : QStringLiteral("Sal.Tbl_DefineService");
    QVariantList values;
    const QString cellarKind = ComboBox_CellarKind->currentData().toString();
    const bool byKind = goods && !cellarKind.isEmpty();
    if (byKind) values << ClrSession.ClrLenKind << cellarKind;
    const QString condition = SalePriceData::fPickCondition(goods, CheckBox_WithoutPrice->isChecked(), byKind);
    TForm_MultiList list(this);
    list.FormInit(table, goods ? QStringLiteral("لیست محصولات") : QStringLiteral("لیست خدمات"), code,
                  QStringLiteral("کد محصول"),
                  goods ? QStringLiteral("NameObject") : QStringLiteral("ServiceName"),
                  QStringLiteral("عنوان محصول"), condition, values, false);
    if (list.exec() != QDialog::Accepted || list.ADO_MultiList->isEmpty()) return;
    MyEdit_ObjectCode->setText(list.ADO_MultiList->value(code).toString());
    Q_EMIT MyEdit_ObjectCode->editingFinished();
    fSetFocus(MyEdit_LowQty);
}

void TForm_Sal_SalePrice::AclInsertExecute()
{
    if (fEditing()) pWriteRow(true);
}

void TForm_Sal_SalePrice::AclChangeRowExecute()
{
    if (!fEditing() || ADO_Detail->isEmpty()) return;
    if (ADO_Detail->value(QStringLiteral("UseRecNo")).toInt() == 1 ||
        ADO_Detail->value(QStringLiteral("DIndexStatus")).toInt() != 1) {
        pMsgError(QStringLiteral("رکورد انتخابی استفاده شده است."));
        return;
    }
    pWriteRow(false);
}

void TForm_Sal_SalePrice::AclDelExecute()
{
    if (!fEditing() || ADO_Detail->isEmpty()) return;
    if (ADO_Detail->value(QStringLiteral("UseRecNo")).toInt() == 1) {
        pMsgError(QStringLiteral("رکورد انتخابی استفاده شده است."));
        return;
    }
    const QVariant row = ADO_Detail->value(QStringLiteral("Row"));
    SalePriceData::pDeleteRow(ADO_Detail->value(QStringLiteral("AutoNumber")), row);
    const int at = ADO_Detail->recNo();
    ADO_Detail->close();
    ADO_Detail->open();
    if (!ADO_Detail->isEmpty()) ADO_Detail->setRecNo(std::min(at, ADO_Detail->recordCount()));
}

void TForm_Sal_SalePrice::AclCopyColumnExecute(const QString &column)
{
    if (!fEditing()) return;
    if (column == QLatin1String("IndexTypePrice")) {
        SalePriceData::pSetTypeOfRows(ComboBox_TypePrice->currentData(), ComboBox_TypePrice->currentText());
    } else {
        const std::optional<Money> typed =
            fTypedNumber(column == QLatin1String("LowQty") ? MyEdit_LowQty : MyEdit_HighQty);
        if (!typed || typed->isZero()) {
            pMsgError(QStringLiteral("مقدار را وارد کنید."));
            return;
        }
        SalePriceData::pSetQtyOfRows(column, typed->toString());
    }
    const int at = ADO_Detail->recNo();
    ADO_Detail->close();
    ADO_Detail->open();
    if (!ADO_Detail->isEmpty()) ADO_Detail->setRecNo(std::max(1, std::min(at, ADO_Detail->recordCount())));
}

void TForm_Sal_SalePrice::AclApplyRateExecute()
{
    if (!fEditing() || !CheckBox_ChangeValuta->isChecked()) return;
    const std::optional<Money> rate = fTypedNumber(MyEdit_RateS);
    if (!rate || !(Money() < *rate)) {
        pMsgEnter(QStringLiteral("نرخ ارز"));
        fSetFocus(MyEdit_RateS);
        return;
    }
    const std::optional<Money> last = Money::fromText(sRateS);
    if (last && Money() < *last && *last != *rate) {
        SalePriceData::pApplyRate(rate->toString(), last->toString());
        const int at = ADO_Detail->recNo();
        ADO_Detail->close();
        ADO_Detail->open();
        if (!ADO_Detail->isEmpty())
            ADO_Detail->setRecNo(std::max(1, std::min(at, ADO_Detail->recordCount())));
    }
    sRateS = rate->toString();
}

void TForm_Sal_SalePrice::AclSetPriceExecute()
{
    if (!fEditing() || fVerbDenied(Verb::Edit)) return;
    SalePriceTools::BulkTarget target;
    target.recNo = vNew ? 0 : fRecNo();
    target.scratch = true;
    target.startDate = MyEdit_StartDate->text();
    target.valuta = ComboBox_Valuta->currentData().toInt();
    target.center = ComboBox_SaleCenter->currentData().toInt();
    target.method = ComboBox_SaleMethod->currentData().toInt();
    target.process = ComboBox_Process->currentData().toInt();
    target.store = vStore;
    TForm_Sal_SetPrice dialog(this);
    dialog.pSetTarget(target, ComboBox_Valuta->currentText());
    dialog.exec();
    const int at = ADO_Detail->recNo();
    ADO_Detail->close();
    ADO_Detail->open();
    if (!ADO_Detail->isEmpty()) ADO_Detail->setRecNo(std::max(1, std::min(at, ADO_Detail->recordCount())));
}

void TForm_Sal_SalePrice::AclReportSalePriceExecute()
{
    TForm_Sal_ReportSalePrice report(this);
    report.pSetStore(vStore);
    report.exec();
    if (!report.fCopied() || report.fCopiedRows().isEmpty()) return;
    if (!fEditing()) AclNewExecute();
    if (!fEditing() || !vNew) return;
    // The report's lines in its order, as new rows of this declaration.
    SalePriceTools::pCopyToScratch(report.fCopiedRows());
    ADO_Detail->close();
    ADO_Detail->open();
}

void TForm_Sal_SalePrice::AclImportExcelExecute()
{
    if (!fEditing() || !vNew) return;
    if (!SalePriceTools::fRunImport(this, vStore ? SalePriceTools::ImportLayout::Shop
                                                 : SalePriceTools::ImportLayout::Sale))
        return;
    ADO_Detail->close();
    ADO_Detail->open();
}

void TForm_Sal_SalePrice::pSetListSql()
{
    const SqlStatement list = SalePriceData::fListStatement(vStore, vFilterJson);
    ADO_HeadDocument->setSql(list.sql, list.values);
}

std::optional<Money> TForm_Sal_SalePrice::fPercentRate(const Money &percent, const QVariant &autoNumber) const
{
    // The base: the last row (by number) of plain price among the session's rows, the row itself excluded.
    const QVariant base = SalePriceData::fPercentBase(autoNumber);
    if (base.isNull()) return std::nullopt;
    const std::optional<Money> rate = Money::fromText(base.toString());
    if (!rate) return std::nullopt;
    const Money hundred = *Money::fromText(u"100");
    return ((Exact(percent) + Exact(hundred)) * Exact(*rate) / Exact(hundred)).convert(Money::Decimals);
}

void TForm_Sal_SalePrice::pReadMaster()
{
    if (!ADO_Master || !vUseMaster) return;
    const int dRecNo = ADO_Detail->isOpen() && !ADO_Detail->isEmpty()
                           ? ADO_Detail->value(QStringLiteral("DRecNo")).toInt()
                           : 0;
    ADO_Master->close();
    vMasterVersion = fRecordVersion(QStringLiteral("sal.priceitems"), {QString::number(dRecNo)});
    const SqlStatement master = SalePriceData::fMasterStatement(dRecNo);
    ADO_Master->setSql(master.sql, master.values);
    ADO_Master->open();
}

void TForm_Sal_SalePrice::AclAddMasterExecute()
{
    if (!fEditing() || vNew || !vUseMaster || ADO_Detail->isEmpty()) return;
    const int dRecNo = ADO_Detail->value(QStringLiteral("DRecNo")).toInt();
    if (dRecNo == 0) {
        pMsgError(QStringLiteral("ابتدا اعلامیه قیمت را ذخیره کنید."));
        return;
    }
    TForm_MultiList list(this);
    list.FormInit(
        QStringLiteral("Tbl_Clr_DefineObject"), QStringLiteral("لیست کالاها"), QStringLiteral("CodeObject"),
        QStringLiteral("کد کالا"), QStringLiteral("NameObject"), QStringLiteral("عنوان کالا"),
        SalePriceData::fMasterPickCondition(dRecNo), true);
    if (list.exec() != QDialog::Accepted) return;
    QStringList keys;
    for (int recNo : list.fChosenRecNos()) {
        list.ADO_MultiList->setRecNo(recNo);
        keys << QString::number(list.ADO_MultiList->value(QStringLiteral("RecNo")).toInt());
    }
    if (keys.isEmpty()) return;
    try {
        SalePriceData::pAddMasterItems(dRecNo, keys, vMasterVersion);
    } catch (const SqlError &e) {
        if (!fRefusedReadAgain(e)) return;
    }
    pReadMaster();
}

void TForm_Sal_SalePrice::AclDelMasterExecute()
{
    if (!fEditing() || vNew || !vUseMaster || ADO_Master->isEmpty()) return;
    try {
        SalePriceData::pRemoveMasterItem(ADO_Detail->value(QStringLiteral("DRecNo")),
                                         ADO_Master->value(QStringLiteral("RecNo")), vMasterVersion);
    } catch (const SqlError &e) {
        if (!fRefusedReadAgain(e)) return;
    }
    pReadMaster();
}

void TForm_Sal_SalePrice::AclFilterExecute()
{
    if (fEditing()) return;
    try {
        if (!Form_Filter) {
            Form_Filter = new TForm_Main_Filter(this);
            const QString titles = QStringLiteral("رديف,کد,عنوان");
            const QString widths = QStringLiteral("0,80,200");
            Form_Filter->pAddItemInt(QStringLiteral("DocumentNo"), QStringLiteral("شماره سند"));
            Form_Filter->pAddItemDate(QStringLiteral("StartDate"), QStringLiteral("تاریخ سند"));
            Form_Filter->pAddItemDBGrid(QStringLiteral("RefSaleCenter;RecNo"), QStringLiteral("مرکز فروش"),
                                        QStringLiteral("Sal.View_DefineSaleCenter"), QString(),
                                        QStringLiteral("RecNo,SaleCenterCode,SaleCenterName"), titles,
                                        widths);
            Form_Filter->pAddItemDBGrid(QStringLiteral("RefSaleMethod;RecNo"), QStringLiteral("نحوه فروش"),
                                        QStringLiteral("Sal.Tbl_DefineSaleMethod"), QString(),
                                        QStringLiteral("RecNo,MethodName"), QStringLiteral("رديف,عنوان"),
                                        QStringLiteral("0,280"));
            Form_Filter->pAddItemDBGrid(QStringLiteral("RefObject;RecNo"), QStringLiteral("کالا"),
                                        QStringLiteral("Tbl_Clr_DefineObject"), QString(),
                                        QStringLiteral("RecNo,CodeObject,NameObject"), titles, widths);
            Form_Filter->pAddItemDBGrid(
                QStringLiteral("RNBarCode;RecNo"), QStringLiteral("بارکد"),
                fClrBarcodePickerSource(QStringLiteral("A")),
                QString(), QStringLiteral("RecNo,BarCode,NameObject"),
                QStringLiteral("رديف,بارکد کالا,نام کالا"), widths);
            vFilterFields = {QStringLiteral("DocumentNo"),    QStringLiteral("StartDate"),
                             QStringLiteral("RefSaleCenter"), QStringLiteral("RefSaleMethod"),
                             QStringLiteral("RefObject"),     QStringLiteral("RNBarCode")};
        }
        if (Form_Filter->exec() != QDialog::Accepted) return;
        pApplyFilter(TSal_SaleDocumentList::fFilterJson(*Form_Filter, vFilterFields));
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
}

void TForm_Sal_SalePrice::pApplyFilter(const QString &filterJson)
{
    vFilterJson = filterJson.isEmpty() ? QStringLiteral("[]") : filterJson;
    pSetListSql();
    pReadList();
    AclSearchExecute();
}

void TForm_Sal_SalePrice::AclPrintExecute(int mode)
{
    if (fEditing() || fRecNo() == 0) return;
    // The declarations chosen in the list, or the shown one.
    QStringList keys = MyDBGrid_HeadDocument->fChosenValues(QStringLiteral("RecNo"));
    if (keys.size() < 2) keys = {QString::number(fRecNo())};
    pReportRows(this, mode, PrintTemplate, windowTitle(), SalePriceData::fPrintSql(),
                {QStringLiteral("{%1}").arg(keys.join(u',')), Session.CompanyCode});
}

void pRegisterSalPricingForms()
{
    Registry::pRegisterFormClass<TForm_Sal_SalePrice>("TForm_Sal_SalePrice");
}
