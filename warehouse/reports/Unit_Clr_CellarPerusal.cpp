#include "reports/Unit_Clr_CellarPerusal.h"

#include "Unit_Clr_Settings.h"
#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/Unit_FiscalPeriod.h"
#include "data/DataSet.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_Main_ExportTo.h"
#include "forms/Unit_Main_ExportToChart.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "reports/Unit_Clr_CardexPrice.h"
#include "reports/Unit_Clr_ReportsData.h"
#include "reports/Unit_Clr_ReviewLines.h"
#include "reports/Unit_Clr_Severance.h"
#include "session/Unit_Main_PrintSetup.h"
#include "text/Money.h"
#include "text/Unit_Numbers.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QShowEvent>
#include <QSqlQuery>
#include <QTimer>
#include <QToolBar>

namespace {
const QList<ReviewLevelInfo> StockLevels{
    {"Kind", "نوع انبار", "مرور موجودي", "ريز موجودي", 1},
    {"Cellar", "انبار", "مرور انبار", "ريز انبار", 2},
    {"Physical", "محل فیزیکی", {}, "ریز محل فیزیکی", 2},
    {"GObject", "گروه کالا", "مرور گروه کالا", "ريز گروه کالا", 3},
    {"SalGObject", "گروه کالا فروش", "مرور گروه کالا فروش", "ریز گروه کالا فروش", 3},
    {"Object", "کالا", "مرور کالا", "ريز کالا", 4},
    {"BarCode", "بارکد", {}, "ريز بارکد", 4},
    {"Formal", "طرف مقابل", "مرور طرف مقابل", "ريز طرف مقابل", 5},
    {"CostCenter", "مرکز مسئولیت", "مرور مراکز مسئوليت", "ريز مراکز مسئوليت", 6},
    {"Project", "فعالیت", "مرور فعالیت", "ريز فعالیت", 7},
    {"Document", "نوع سند", "مرور نوع سند", "ريز نوع سند", 8}};
const QList<ReviewLevelInfo> BuyLevels{
    {"Kind", "نوع انبار", "مرور موچودي", "ريز موجودي", 1},
    {"Cellar", "انبار", "مرور انبار", "ريز انبار", 2},
    {"Physical", "محل فیزیکی", {}, "ریز محل فیزیکی", 2},
    {"GObject", "گروه کالا", "مرور گروه کالا", "ريز گروه کالا", 3},
    {"Object", "کالا", "مرور کالا", "ريز کالا", 4},
    {"Formal", "فروشنده", "مرور فروشنده", "ريز فروشنده", 5},
    {"CostCenter", "مرکز مسئولیت", "مرور مرکز مسئوليت", "ريز مرکز مسئوليت", 6},
    {"Project", "فعالیت", "مرور فعالیت", "ريز فعالیت", 7}};

struct GridColumn
{
    const char *field;
    const char *secondField;
    const char *caption;
    bool number;
    const char *band = nullptr;          // the caption merged over the columns of one group
    const char *secondCaption = nullptr; // the caption while the second unit is shown, when another
};
const QList<GridColumn> StockColumns{
    {"Code", nullptr, "کد ", false},
    {"Name", nullptr, "عنوان ", false},
    {"TechnicalSpecs", nullptr, "کدفنی", false},
    {"PriNameScruple", "ForNameScruple", "واحد سنجش اصلی", false, nullptr, "واحد سنجش فرعی"},
    {"StartPriValue", "StartForValue", "مقدار اصلی(ابتدای دوره)", true, "ابتدای دوره",
     "مقدار فرعی(ابتدای دوره)"},
    {"StartPrice", nullptr, "ریال ابتدای دوره", true, "ابتدای دوره"},
    {"ImportPriValue", "ImportForValue", "مقدار اصلی وارده", true, "وارده", "مقدار فرعی وارده"},
    {"ImportPrice", nullptr, "ریال وارده", true, "وارده"},
    {"ExportPriValue", "ExportForValue", "مقدار اصلی صادره", true, "صادره", "مقدار فرعی صادره"},
    {"ExportPrice", nullptr, "ریال صادره", true, "صادره"},
    {"DebrisPriValue", "DebrisForValue", "مقدار اصلی مانده", true, "مانده پایان دوره", "مقدار فرعی مانده"},
    {"DebrisPrice", nullptr, "ریال مانده", true, "مانده پایان دوره"},
    {"AlternateRate", nullptr, "فی بازار", true, "ارزش بازار"},
    {"AlternatePrice", nullptr, "قیمت بازار", true, "ارزش بازار"},
    {"DebrisAlternatePrice", nullptr, "خالص ارزش جایگزینی", true}};
const QList<GridColumn> BuyColumns{{"Code", nullptr, "کد ", false},
                                   {"Name", nullptr, "عنوان ", false},
                                   {"ScrupleName", "SecScrupleName", "واحد سنجش", false},
                                   {"PriQty", "ForQty", "مقدار", true},
                                   {"Amount", nullptr, "مبلغ", true},
                                   {"Discount", nullptr, "تخفيف", true},
                                   {"CostOther", nullptr, "ساير هزينه", true},
                                   {"Total", nullptr, "بهاي تمام شده", true},
                                   {"Tax", nullptr, "ماليات بر ارزش افزوده", true},
                                   {"Toll", nullptr, "عوارض  بر ارزش افزوده", true},
                                   {"RePriQty", "ReForQty", "مقدار برگشتي", true},
                                   {"ReAmount", nullptr, "مبلغ برگشتي", true},
                                   {"NetPriQty", "NetForQty", "مقدار خالص", true},
                                   {"NetAmount", nullptr, "مبلغ خالص", true},
                                   {"TotalValuta", nullptr, "مبلغ ارز", true},
                                   {"ValutaName", nullptr, "ارز", false}};
const QList<int> BuyKinds{1002, 1003, 1081, 1082};

const QList<GridColumn> &fGridColumns(ReviewKind kind)
{
    return kind == ReviewKind::Stock ? StockColumns : BuyColumns;
}

bool fHolds(int right)
{
    return !fAccessDenied({}, right);
}

// The sale goods groups are the sales module's: the level is offered only with it on and present.
bool fSaleGroups()
{
    return Session.ModuleFlags.ShowSale &&
           Registry::fHasHook(QStringLiteral("TForm_Sal_GroupObject.pDefineObject"));
}
} // namespace

TForm_Clr_Review::TForm_Clr_Review(ReviewKind kind, QWidget *parent) : TFormBase(parent), vKind(kind)
{
    const bool stock = kind == ReviewKind::Stock;
    const bool saleGroups = stock && fSaleGroups();
    for (const ReviewLevelInfo &level : stock ? StockLevels : BuyLevels)
        if (level.key != QLatin1String("SalGObject") || saleGroups) vLevels << level;
    setObjectName(stock ? QStringLiteral("Form_Clr_CellarPerusal") : QStringLiteral("Form_Clr_BuyPerusal"));
    setWindowTitle(stock ? QStringLiteral("مرور موجودي کالا") : QStringLiteral("مرور خريد"));
    setLayoutDirection(Qt::RightToLeft);
    pBrowseOnly();
    ADO_Perusal = new DataSet(this);
    // Groups grow with the items: read a page at a time, in the server's order.
    ADO_Perusal->setFetchMode(DataSet::FetchMode::OnDemand);
    ADO_Perusal->setKeyFields({QStringLiteral("Seq")});

    Period = fReportPeriod(this);
    MyEdit_StartDate = Period->MyEdit_StartDate;
    MyEdit_EndDate = Period->MyEdit_EndDate;
    MyEdit_StartDate->setFixedWidth(90);
    MyEdit_EndDate->setFixedWidth(90);
    RadioButton_Primary = new QRadioButton(QStringLiteral("اصلي"), this);
    RadioButton_Foreign = new QRadioButton(QStringLiteral("فرعي"), this);
    RadioButton_Primary->setChecked(true);
    // The unit and the display option are two choices: each its own group, not one of the box's radios.
    auto *units = new QButtonGroup(this);
    units->addButton(RadioButton_Primary);
    units->addButton(RadioButton_Foreign);
    connect(RadioButton_Primary, &QRadioButton::toggled, this, [this] { pColumns(); });

    auto *options = new QGroupBox(QStringLiteral("       محدوده اسناد"), this);
    // The box folds to its title (AclMinus) and opens again (AclPlus).
    Panel_Options = new QWidget(options);
    (new QVBoxLayout(options))->addWidget(Panel_Options);
    auto *optionBox = new QHBoxLayout(Panel_Options);
    optionBox->setContentsMargins(0, 0, 0, 0);
    optionBox->addLayout(Period->fLayout(Panel_Options));
    auto *optionRows = new QVBoxLayout;
    optionBox->addLayout(optionRows, 1);
    auto *optionRow = new QHBoxLayout;
    auto *secondRow = new QHBoxLayout;
    optionRows->addLayout(optionRow);
    optionRows->addLayout(secondRow);
    // A third row, so that the box beside the period fits a small screen.
    auto *thirdRow = new QHBoxLayout;
    optionRows->addLayout(thirdRow);
    if (stock) {
        RadioButton_One = new QRadioButton(QStringLiteral("مقدار و مبلغ"), this);
        RadioButton_Two = new QRadioButton(QStringLiteral("مقدار"), this);
        RadioButton_Three = new QRadioButton(QStringLiteral("مبلغ"), this);
        RadioButton_Four = new QRadioButton(QStringLiteral("مقدار فاقد مبلغ"), this);
        // The options follow the display rights; the server holds them too.
        const bool quantities = fHolds(1356), amounts = fHolds(1357);
        RadioButton_Two->setEnabled(quantities);
        RadioButton_Three->setEnabled(amounts);
        RadioButton_One->setEnabled(quantities && amounts);
        RadioButton_Four->setEnabled(quantities);
        vAllowed = quantities || amounts;
        auto *display = new QButtonGroup(this);
        for (QRadioButton *b : {RadioButton_One, RadioButton_Two, RadioButton_Three, RadioButton_Four}) {
            display->addButton(b);
            optionRow->addWidget(b);
            connect(b, &QRadioButton::toggled, this, [this](bool on) {
                if (on && ADO_Perusal->isOpen()) pFetch();
            });
        }
        CheckBox_Start = new QCheckBox(QStringLiteral("نمايش مانده از قبل"), this);
        CheckBox_Start->setChecked(true);
        CheckBox_Close = new QCheckBox(QStringLiteral("نمايش با سند پايان دوره"), this);
        secondRow->addWidget(CheckBox_Start);
        secondRow->addWidget(CheckBox_Close);
        for (const char *caption : {"مانده ابتداي دوره", "گردش وارده", "گردش صادره", "مانده پايان دوره"}) {
            auto *box = new QComboBox(this);
            box->addItems({QStringLiteral("همه"), QStringLiteral("دارد"), QStringLiteral("ندارد")});
            box->setToolTip(QString::fromUtf8(caption));
            ComboBox_States << box;
            thirdRow->addWidget(new QLabel(QString::fromUtf8(caption), this));
            thirdRow->addWidget(box);
        }
    } else {
        for (const char *caption : {"خريد داخلي", "خريد خارجي", "برگشت خريد داخلي", "برگشت خريد خارجي"}) {
            auto *box = new QCheckBox(QString::fromUtf8(caption), this);
            box->setChecked(true);
            CheckBox_Kinds << box;
            optionRow->addWidget(box);
        }
        CheckBox_Selected = new QCheckBox(QStringLiteral("انتخابی"), this);
        CheckBox_UnSelected = new QCheckBox(QStringLiteral("غیر انتخابی"), this);
        CheckBox_Selected->setChecked(true);
        CheckBox_UnSelected->setChecked(true);
        CheckBox_Tax = new QCheckBox(QStringLiteral("مشمول مالیات و عوارض"), this);
        CheckBox_NoTax = new QCheckBox(QStringLiteral("معاف از مالیات و عوارض"), this);
        CheckBox_Valuta = new QCheckBox(QStringLiteral("نمایش ارزی"), this);
        for (QCheckBox *b :
             {CheckBox_Selected, CheckBox_UnSelected, CheckBox_Tax, CheckBox_NoTax, CheckBox_Valuta})
            secondRow->addWidget(b);
    }
    secondRow->addWidget(new QLabel(QStringLiteral("نمايش به واحد"), this));
    secondRow->addWidget(RadioButton_Primary);
    secondRow->addWidget(RadioButton_Foreign);
    optionRow->addStretch(1);
    secondRow->addStretch(1);
    thirdRow->addStretch(1);

    Label_Des = new QLabel(this);
    Label_Des->setObjectName(QStringLiteral("Label_Des"));
    Label_Des->setWordWrap(true);
    Label_Sums = new QLabel(this);
    Label_Sums->setObjectName(QStringLiteral("Label_Sums"));
    Label_Sums->setWordWrap(true);
    MyDBGrid_Perusal = new TMyDBGrid(this);
    MyDBGrid_Perusal->setObjectName(QStringLiteral("MyDBGrid_Perusal"));
    MyDBGrid_Perusal->SetDataSource(ADO_Perusal);
    MyDBGrid_Perusal->SetReadOnly(true);
    MyDBGrid_Perusal->SetOptions(MyDBGrid_Perusal->Options() | dgRowSelect | dgMultiSelect);
    MyDBGrid_Perusal->SetShowFilterBar(true);
    QStringList bands;
    for (const GridColumn &c : fGridColumns(kind)) {
        TColumn *column = MyDBGrid_Perusal->Columns().Add();
        column->SetFieldName(QLatin1String(c.field));
        column->Title().SetCaption(QString::fromUtf8(c.caption));
        if (c.number) column->SetUseSaparator(true);
        if (!c.band) continue;
        const QString band = QString::fromUtf8(c.band);
        if (!bands.contains(band)) bands << band;
        column->SetIndexMerge(int(bands.indexOf(band)) + 1);
        column->SetCaptionMerge(band);
    }
    MyDBGrid_Perusal->Columns().Items(1)->SetWidth(220);
    connect(MyDBGrid_Perusal, &QAbstractItemView::doubleClicked, this, [this] {
        const QString next = fNextLevel();
        if (next.isEmpty())
            pCircuit();
        else
            pDetail(next);
    });

    auto *views = new QToolBar(this);
    views->setOrientation(Qt::Vertical);
    auto *details = new QToolBar(this);
    for (const ReviewLevelInfo &level : fLevels()) {
        if (!level.view.isEmpty()) {
            QAction *view = fAddAction(qPrintable(QStringLiteral("Acl%1Perusal").arg(level.key)), level.view,
                                       [this, key = level.key] { pView(key); });
            vViewActions.insert(level.key, view);
            views->addAction(view);
        }
        QAction *detail = fAddAction(qPrintable(QStringLiteral("Acl%1Detail").arg(level.key)), level.detail,
                                     [this, key = level.key] { pDetail(key); });
        vDetailActions.insert(level.key, detail);
        details->addAction(detail);
    }
    AclBackDetail = fAddAction("AclBackDetail", QStringLiteral("بازگشت"), [this] { pBack(); });
    AclCircuit = fAddAction("AclCircuit", QStringLiteral("گردش"), [this] { pCircuit(); });
    AclCarryAnalysis =
        fAddAction("AclCarryAnalysis", QStringLiteral("آناليز حمل"), [this] { pCarryAnalysis(); });
    AclStockCard = fAddAction("AclStockCard", QStringLiteral("کاردکس کالا"), [this] { pStockCard(); });
    AclApplicatorFilter = fAddAction(
        "AclApplicatorFilter", QStringLiteral("اعمال فيلتر"), [this] { pFetch(); }, Qt::Key_F5);
    AclPrintPreview = fAddAction(
        "AclPrintPreview", QStringLiteral("نمايش"), [this] { pPrint(2); },
        QKeySequence(Qt::CTRL | Qt::Key_P));
    AclPrintSetup = fAddAction("AclPrintSetup", QStringLiteral("طراحي"), [this] { pPrint(3); });
    connect(AclPrinting, &QAction::triggered, this, [this] { pPrint(1); });
    AclPrinting->setText(QStringLiteral("چاپ"));
    AclExportTo = fAddAction("AclExportTo", QStringLiteral("ارسال به"), [this] { pExport(); });
    AclExportToChar = fAddAction("AclExportToChar", QStringLiteral("انتقال به نمودار"), [this] { pChart(); });
    AclExit->setText(QStringLiteral("خروج"));
    // A period or option changed and not applied yet: the notice blinks until the rows are read again.
    Label_Warning = new TPeriodWarning(this);
    connect(Period, &TFiscalPeriod::changed, Label_Warning, &TPeriodWarning::pStart);
    for (TMyEdit *edit : {MyEdit_StartDate, MyEdit_EndDate})
        connect(edit, &QLineEdit::textEdited, Label_Warning, &TPeriodWarning::pStart);
    for (QCheckBox *box : {CheckBox_Start, CheckBox_Close, CheckBox_Selected, CheckBox_UnSelected,
                           CheckBox_Tax, CheckBox_NoTax, CheckBox_Valuta})
        if (box) connect(box, &QCheckBox::toggled, Label_Warning, &TPeriodWarning::pStart);
    for (QCheckBox *box : std::as_const(CheckBox_Kinds))
        connect(box, &QCheckBox::toggled, Label_Warning, &TPeriodWarning::pStart);
    for (QComboBox *box : std::as_const(ComboBox_States))
        connect(box, &QComboBox::currentIndexChanged, Label_Warning, &TPeriodWarning::pStart);
    auto *tools = new QToolBar(this);
    AclPlus = fAddAction("AclPlus", QStringLiteral("+"), [this] { Panel_Options->setVisible(true); });
    AclMinus = fAddAction("AclMinus", QStringLiteral("-"), [this] { Panel_Options->setVisible(false); });
    tools->addActions({AclApplicatorFilter, AclBackDetail, AclCircuit, AclCarryAnalysis, AclStockCard});
    if (stock) {
        AclSeverance = fAddAction("AclSeverance", QStringLiteral("گزارش تحليلي"), [this] { pSeverance(); });
        tools->addAction(AclSeverance);
    }
    tools->addSeparator();
    tools->addActions({AclPrinting, AclPrintPreview, AclPrintSetup, AclExportTo, AclExportToChar, AclPlus,
                       AclMinus, AclExit});

    auto *middle = new QHBoxLayout;
    middle->addWidget(views);
    auto *grid = new QVBoxLayout;
    grid->addWidget(details);
    grid->addWidget(Label_Des);
    grid->addWidget(MyDBGrid_Perusal, 1);
    grid->addWidget(Label_Sums);
    middle->addLayout(grid, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tools);
    layout->addWidget(options);
    layout->addWidget(Label_Warning);
    layout->addLayout(middle, 1);
    setDataSet(ADO_Perusal);
    resize(1340, 720);
}

TForm_Clr_Review::~TForm_Clr_Review()
{
    setDataSet(nullptr);
}

const QList<ReviewLevelInfo> &TForm_Clr_Review::fLevels() const
{
    return vLevels;
}

int TForm_Clr_Review::fSource() const
{
    if (vKind != ReviewKind::Stock) return 3;
    if (RadioButton_Two->isChecked()) return 1;
    if (RadioButton_Four->isChecked()) return 2;
    return 3;
}

void TForm_Clr_Review::showEvent(QShowEvent *event)
{
    TFormBase::showEvent(event);
    if (!vAllowed) {
        pMsgError(QStringLiteral("دسترسی مقدار یا ریالی به گزارش وجود ندارد."));
        QTimer::singleShot(0, this, &QDialog::reject);
        return;
    }
    if (vKind == ReviewKind::Stock && !RadioButton_One->isChecked() && !RadioButton_Two->isChecked() &&
        !RadioButton_Three->isChecked() && !RadioButton_Four->isChecked()) {
        for (QRadioButton *b : {RadioButton_One, RadioButton_Two, RadioButton_Three})
            if (b->isEnabled()) {
                const QSignalBlocker block(b);
                b->setChecked(true);
                break;
            }
    }
    if (vStack.isEmpty()) {
        // Opened at the inventory kinds; a period the server refuses is told above the grid, not in a box.
        vQuiet = true;
        pView(QStringLiteral("Kind"));
        vQuiet = false;
    }
}

QString TForm_Clr_Review::fExportTitle() const
{
    QString title = Label_Des->text();
    if (title.isEmpty() && !vStack.isEmpty() && vStack.first() != QLatin1String("SalGObject"))
        for (const ReviewLevelInfo &l : fLevels())
            if (l.key == vStack.first()) title = QStringLiteral("تراز ") + l.title;
    if (vKind != ReviewKind::Stock) return title;
    // The choices the rows were read with.
    static const char *const states[] = {
        "|مانده ابتدای دوره:", "|گردش وارده:", "|گردش صادره:", "|مانده پایان دوره:"};
    for (int i = 0; i < ComboBox_States.size(); ++i)
        title += QString::fromUtf8(states[i]) + ComboBox_States.at(i)->currentText();
    const auto has = [](const QCheckBox *box) {
        return box->isChecked() ? QStringLiteral("دارد") : QStringLiteral("ندارد");
    };
    return title + QStringLiteral("|مانده از قبل:") + has(CheckBox_Start) +
           QStringLiteral("|سند پایان دوره:") + has(CheckBox_Close);
}

void TForm_Clr_Review::pExport()
{
    // The columns shown, and at the item level the item's national code (and, for purchases, its technical
    // details).
    TMyDBGrid columns;
    columns.hide();
    for (int i = 0; i < MyDBGrid_Perusal->Columns().Count(); ++i) {
        const TColumn *c = MyDBGrid_Perusal->Columns().Items(i);
        if (c->Visible())
            TForm_Main_ExportTo::pAddColumn(&columns, c->FieldName(), c->Title().Caption(), c->SumExport(),
                                            c->CaptionMerge(), c->IndexMerge());
    }
    if (fCurrentLevel() == QLatin1String("Object")) {
        if (vKind != ReviewKind::Stock)
            TForm_Main_ExportTo::pAddColumn(&columns, QStringLiteral("TechnicalSpecs"),
                                            QStringLiteral("مشخصات فنی"), false, {}, 0);
        TForm_Main_ExportTo::pAddColumn(&columns, QStringLiteral("NationalCode"), QStringLiteral("ایران کد"),
                                        false, {}, 0);
    }
    columns.SetDataSource(ADO_Perusal);
    const bool stock = vKind == ReviewKind::Stock;
    pExportList(this, ADO_Perusal, &columns, fExportTitle(),
                stock ? QStringLiteral("مرور انبار") : QStringLiteral("مرور خرید"),
                stock ? QStringLiteral("گزارش اکسل مرور  موجودی کالا")
                      : QStringLiteral("گزارش اکسل مرور خرید"));
}

QString TForm_Clr_Review::fSql(QVariantList &values, const ReviewPath &path) const
{
    values = QVariantList{fCurrentLevel()} + fReviewFilterValues(path);
    if (vKind == ReviewKind::Stock) {
        QStringList states;
        for (QComboBox *box : ComboBox_States)
            states << QString::number(box->currentIndex() + 1);
        values << MyEdit_StartDate->text() << MyEdit_EndDate->text() << fSource()
               << CheckBox_Start->isChecked() << CheckBox_Close->isChecked()
               << QStringLiteral("{%1}").arg(states.join(u',')) << ClrSession.ClrLenKind
               << Session.CompanyCode;
        // The item's national code, which the export of the item level adds.
        return fClrCellarPerusalSql().arg(fReviewFilterSql());
    }
    QStringList kinds{QStringLiteral("0")};
    for (int i = 0; i < CheckBox_Kinds.size(); ++i)
        if (CheckBox_Kinds.at(i)->isChecked()) kinds << QString::number(BuyKinds.at(i));
    values << QStringLiteral("{%1}").arg(kinds.join(u',')) << MyEdit_StartDate->text()
           << MyEdit_EndDate->text() << CheckBox_Selected->isChecked() << CheckBox_UnSelected->isChecked()
           << CheckBox_Tax->isChecked() << CheckBox_NoTax->isChecked() << CheckBox_Valuta->isChecked()
           << ClrSession.ClrLenKind;
    values << Session.CompanyCode;
    // The item's technical details and national code, which the export of the item level adds.
    return fClrBuyPerusalSql().arg(fReviewFilterSql());
}

void TForm_Clr_Review::pView(const QString &level)
{
    for (QAction *action : std::as_const(vDetailActions))
        action->setEnabled(true);
    vDetailActions.value(level)->setEnabled(false);
    vPath.clear();
    vStack = {level};
    vDes.clear();
    pFetch();
}

QStringList TForm_Clr_Review::fChosenRecNos() const
{
    return MyDBGrid_Perusal->fChosenValues(QStringLiteral("RecNo"));
}

QString TForm_Clr_Review::fRowText() const
{
    QString title;
    for (const ReviewLevelInfo &l : fLevels())
        if (l.key == fCurrentLevel()) title = l.title;
    return title + u':' + ADO_Perusal->asString(QStringLiteral("Code")) + QStringLiteral(" - ") +
           ADO_Perusal->asString(QStringLiteral("Name")) + u'/';
}

void TForm_Clr_Review::pDetail(const QString &level)
{
    if (vStack.contains(level) || !ADO_Perusal->isOpen() || ADO_Perusal->isEmpty()) return;
    vDes << fRowText();
    vPath.insert(fCurrentLevel(), fChosenRecNos());
    vStack << level;
    vDetailActions.value(level)->setEnabled(false);
    pFetch();
}

void TForm_Clr_Review::pBack()
{
    if (vStack.size() < 2) return;
    vDetailActions.value(fCurrentLevel())->setEnabled(true);
    vStack.removeLast();
    vPath.remove(fCurrentLevel());
    vDes.removeLast();
    pFetch();
}

QString TForm_Clr_Review::fNextLevel() const
{
    int rank = 0;
    for (const ReviewLevelInfo &l : fLevels())
        if (l.key == fCurrentLevel()) rank = l.rank;
    // The sale goods groups stand beside the goods groups: a double click there goes on to the items and
    // never drills into them.
    for (const ReviewLevelInfo &l : fLevels())
        if (l.key != QLatin1String("Kind") && l.key != QLatin1String("SalGObject") && l.rank > rank &&
            !vStack.contains(l.key))
            return l.key;
    return {};
}

void TForm_Clr_Review::pFetch()
{
    if (vStack.isEmpty()) return;
    QVariantList values;
    const QString sql = fSql(values, vPath);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Label_Warning->pStop();
    ADO_Perusal->close();
    ADO_Perusal->setSql(sql, values);
    QString refusal;
    try {
        ADO_Perusal->open();
    } catch (const SqlError &e) {
        refusal = e.text;
        if (!vQuiet) pMsgServerRefusal(e);
    }
    QApplication::restoreOverrideCursor();
    AclBackDetail->setEnabled(vStack.size() > 1);
    Label_Des->setText(vQuiet && !refusal.isEmpty()
                           ? refusal.section(u'\n', 0, 0).section(QStringLiteral("ERROR:"), -1).trimmed()
                           : vDes.join(QString()));
    pColumns();
}

void TForm_Clr_Review::pColumns()
{
    const bool second = RadioButton_Foreign->isChecked();
    const bool items =
        vStack.contains(QStringLiteral("Object")) || vStack.contains(QStringLiteral("BarCode"));
    const int source = fSource();
    const bool quantities = vKind == ReviewKind::Buy || !RadioButton_Three->isChecked();
    const bool amounts =
        vKind == ReviewKind::Buy || RadioButton_One->isChecked() || RadioButton_Three->isChecked();
    QString title;
    for (const ReviewLevelInfo &l : fLevels())
        if (l.key == fCurrentLevel()) title = l.title;
    const QList<GridColumn> &columns = fGridColumns(vKind);
    for (int i = 0; i < columns.size(); ++i) {
        const GridColumn &c = columns.at(i);
        TColumn *column = MyDBGrid_Perusal->Columns().Items(i);
        column->SetFieldName(QLatin1String(second && c.secondField ? c.secondField : c.field));
        const QString field = QLatin1String(c.field);
        if (i < 2)
            column->Title().SetCaption(QString::fromUtf8(c.caption) + title);
        else if (c.secondCaption)
            column->Title().SetCaption(QString::fromUtf8(second ? c.secondCaption : c.caption));
        bool visible = true;
        if (field == QLatin1String("TechnicalSpecs") || field.contains(QLatin1String("Alternate")) ||
            field.endsWith(QLatin1String("ScrupleName")) || field == QLatin1String("PriNameScruple"))
            visible = items;
        else if (c.number && c.secondField)
            visible = quantities;
        else if (c.number && vKind == ReviewKind::Stock)
            visible = amounts && source == 3;
        if (field == QLatin1String("TotalValuta") || field == QLatin1String("ValutaName"))
            visible = CheckBox_Valuta && CheckBox_Valuta->isChecked();
        column->SetVisible(visible);
    }
    pSums();
}

void TForm_Clr_Review::pSums()
{
    Label_Sums->clear();
    if (!ADO_Perusal->isOpen()) return;
    // The footer sums every group, read or not, on the server.
    QStringList sums, captions;
    const QList<GridColumn> &columns = fGridColumns(vKind);
    for (int i = 0; i < columns.size(); ++i) {
        const GridColumn &c = columns.at(i);
        TColumn *column = MyDBGrid_Perusal->Columns().Items(i);
        if (!c.number || !column->Visible() || QLatin1String(c.field) == QLatin1String("AlternateRate"))
            continue;
        sums << QStringLiteral("coalesce(sum(p.%1), 0)::text").arg(column->FieldName());
        captions << column->Title().Caption();
    }
    if (sums.isEmpty()) return;
    QVariantList values;
    const QString sql = fSql(values, vPath);
    try {
        QSqlQuery q = fOpenQuery(fClrPerusalSumsSql(sums, sql), values);
        QStringList parts;
        if (q.next())
            for (int i = 0; i < captions.size(); ++i)
                parts << captions.at(i) + QStringLiteral(": ") +
                             fFormatNumber(fStrToMoney(q.value(i).toString()));
        Label_Sums->setText(parts.join(QStringLiteral("   |   ")));
    } catch (const SqlError &) {
        // The grid has shown the refusal already.
    }
}

void TForm_Clr_Review::pCircuit()
{
    if (!ADO_Perusal->isOpen() || ADO_Perusal->isEmpty()) return;
    ReviewPath path = vPath;
    path.insert(fCurrentLevel(), fChosenRecNos());
    const QString des = Label_Des->text() + fRowText();
    QVariantList values = fReviewFilterValues(path);
    QString sql;
    if (vKind == ReviewKind::Stock) {
        values << MyEdit_StartDate->text() << MyEdit_EndDate->text() << fSource()
               << CheckBox_Start->isChecked() << CheckBox_Close->isChecked() << ClrSession.ClrLenKind;
        sql = fClrCellarCircuitSql().arg(fReviewFilterSql());
    } else {
        QVariantList review;
        fSql(review, path);
        // The purchase turnover takes the review's own arguments after the level, not the company its item
        // columns are read by.
        values = review.mid(1, review.size() - 2);
        sql = fClrBuyCircuitSql().arg(fReviewFilterSql());
    }
    TForm_Clr_ReviewLines lines(vKind == ReviewKind::Stock ? ReviewLinesKind::StockCircuit
                                                           : ReviewLinesKind::BuyCircuit,
                                des, sql, values, this);
    lines.pReadLines();
    lines.exec();
}

void TForm_Clr_Review::pCarryAnalysis()
{
    if (!ADO_Perusal->isOpen() || ADO_Perusal->isEmpty()) return;
    ReviewPath path = vPath;
    path.insert(fCurrentLevel(), fChosenRecNos());
    QStringList kinds;
    if (vKind == ReviewKind::Buy) {
        for (int i = 0; i < CheckBox_Kinds.size(); ++i)
            if (CheckBox_Kinds.at(i)->isChecked()) kinds << QString::number(BuyKinds.at(i));
    } else if (path.contains(QStringLiteral("Document"))) {
        kinds = path.value(QStringLiteral("Document"));
    } else {
        for (int kind = 1001; kind <= (CheckBox_Close->isChecked() ? 1160 : 1159); ++kind)
            kinds << QString::number(kind);
    }
    // The analysis reads no place filter.
    path.remove(QStringLiteral("Physical"));
    QVariantList values = fReviewFilterValues(path);
    values << QStringLiteral("{%1}").arg(kinds.isEmpty() ? QStringLiteral("0") : kinds.join(u','))
           << MyEdit_StartDate->text() << MyEdit_EndDate->text() << ClrSession.ClrLenKind;
    TForm_Clr_ReviewLines lines(ReviewLinesKind::CarryAnalysis, Label_Des->text() + fRowText(),
                                fClrCarryAnalyzeSql().arg(fReviewFilterSql()), values, this);
    lines.pReadLines();
    lines.exec();
}

void TForm_Clr_Review::pStockCard()
{
    TForm_Clr_CardexPrice card(this);
    // Only an item row names an item; a warehouse row names the card's warehouse.
    if (ADO_Perusal->isOpen() && !ADO_Perusal->isEmpty()) {
        if (fCurrentLevel() == QLatin1String("Object"))
            card.pSetObject(ADO_Perusal->asString(QStringLiteral("RecNo")).toInt());
        else if (fCurrentLevel() == QLatin1String("Cellar"))
            card.pSetCellar(ADO_Perusal->asString(QStringLiteral("RecNo")).toInt());
    }
    card.pRun();
    card.exec();
}

void TForm_Clr_Review::pSeverance()
{
    TForm_Clr_Severance severance(fCurrentLevel(), vPath, vStack, MyEdit_StartDate->text(),
                                  MyEdit_EndDate->text(), fSource(), this);
    severance.exec();
}

void TForm_Clr_Review::pChart()
{
    if (!ADO_Perusal->isOpen()) return;
    QVariantList values;
    const QString sql = fClrPerusalChartSql(fSql(values, vPath));
    TForm_Main_ExportToChart chart(this);
    try {
        chart.AddFieldToLisBox(sql, values, ADO_Perusal, MyDBGrid_Perusal,
                               vKind == ReviewKind::Stock ? QStringLiteral("مرور انبار")
                                                          : QStringLiteral("مرور خرید"));
    } catch (const SqlError &e) {
        pMsgServerRefusal(e);
        return;
    }
    fShowFormModal(chart);
}

void TForm_Clr_Review::pPrint(int mode)
{
    QVariantList values;
    QString sql = fSql(values, vPath);
    const QStringList chosen = MyDBGrid_Perusal->SelectedRows().size() >= 2 ? fChosenRecNos() : QStringList{};
    sql = fClrPerusalPrintSql(sql);
    values = QVariantList{Label_Des->text(), MyEdit_StartDate->text(), MyEdit_EndDate->text()} + values +
             QVariantList{fSqlTextArray(chosen), fSqlTextArray(chosen)};
    const QString templateName = vKind == ReviewKind::Buy ? QStringLiteral("Rep_Clr_BuyPerusal")
                                 : RadioButton_One->isChecked()
                                     ? QStringLiteral("Rep_Clr_CellarPerusal")
                                     : QStringLiteral("Rep_Clr_CellarPerusalShort");
    pReportRows(this, mode, templateName,
                vKind == ReviewKind::Stock ? QStringLiteral("گزارش چاپ مرور موجودی کالا")
                                           : QStringLiteral("گزارش چاپ مرور خرید"),
                sql, values);
}
