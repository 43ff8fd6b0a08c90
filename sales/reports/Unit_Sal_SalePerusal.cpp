#include "reports/Unit_Sal_SalePerusal.h"

#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/Unit_FiscalPeriod.h"
#include "controls/Unit_UiHelpers.h"
#include "data/DataSet.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_Main_ExportTo.h"
#include "forms/Unit_Main_ExportToChart.h"
#include "forms/Unit_MyMsgDialog.h"
#include "reports/Unit_Sal_SaleCircuit.h"
#include "reports/Unit_Sal_SaleReviewData.h"
#include "reports/Unit_Sal_ValueAdded.h"
#include "session/Unit_Main_PrintManagement.h"
#include "session/Unit_Main_PrintSetup.h"
#include "text/Money.h"
#include "text/Unit_Numbers.h"
#include "text/Unit_SolarCalendar.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>
#include <QShowEvent>
#include <QSqlQuery>
#include <QTimer>
#include <QToolBar>

namespace {
const QList<SaleReviewLevel> ReviewLevels{
    {"Company", "شرکت", "مرور فروش", {}, 0, "تراز شرکت"},
    {"Center", "مرکز فروش", "مرور مرکز فروش", "ريز مرکز فروش", 1, "تراز مرکز فروش"},
    {"GCustomer", "گروه مشتری", "مرور گروه مشتريان", "ريز گروه مشتريان", 2, "تراز گروه مشتری"},
    {"Customer", "مشتری", "مرور مشتري", "ريز مشتري", 3, "تراز مشتری"},
    {"GObject", "گروه کالا", "مرور گروه کالا", "ريز گروه کالا/خدمات", 4, "تراز گروه کالا"},
    {"BarCode", "بارکد", {}, "ريز بارکد", 4, "تراز بارکد"},
    {"Object", "کالا", "مرور کالا/خدمات", "ريز کالا/خدمات", 5, "تراز کالا"},
    {"Belong", "عوامل", "مرور عوامل", "ريز عوامل", 6, "تراز عوامل"},
    {"Province", "استان", "مرور استان", "ريز استان", 7, "تراز استان"},
    {"State", "شهرستان", {}, "ريز شهرستان", 8, "تراز شهرستان"},
    {"Seller", "واسط فروش", "مرور واسط", "ريز واسط", 9, "تراز واسط فروش"},
    {"Process", "فرآیند", "مرور فرآيند", "ريز فرآيند", 10, "تراز فرآیند"},
    {"Document", "اسناد", "مرور اسناد", "ريز اسناد", 11, "تراز اسناد"},
    {"Treaty", "قرارداد", "مرور قرارداد", "ريز قرارداد", 12, "تراز قرارداد"},
    {"Cellar", "انبار", "مرور انبار", "ریز انبار", 13, "تراز انبار"},
    {"Project", "فعالیت", "مرور فعالیت", "ريز فعالیت", 0, "تراز فعالیت"}};

// The level a double click leads to from a level of each order number.
const QStringList ReviewNextByOrder{"GCustomer", "GCustomer", "Customer", "GObject", "Object",
                                    "Belong",    "Province",  "State",    "Seller",  "Process",
                                    "Document",  "Treaty",    "Project",  "Cellar"};

struct ReviewGridColumn
{
    const char *field;
    const char *secondField;
    const char *caption;
    bool number;
};
const QList<ReviewGridColumn> ReviewColumns{{"KindName", nullptr, "نوع فروش", false},
                                            {"Code", nullptr, "کد ", false},
                                            {"Name", nullptr, "عنوان ", false},
                                            {"PriQtySale", "ForQtySale", "مقدار فروش", true},
                                            {"AmountPriSale", "AmountForSale", "مبلغ فروش", true},
                                            {"PriQtyReSale", "ForQtyReSale", "مقدار برگشتي", true},
                                            {"AmountPriReSale", "AmountForReSale", "مبلغ برگشتي", true},
                                            {"AddSale", nullptr, "افزاینده فروش", true},
                                            {"SubSale", nullptr, "کاهنده فروش", true},
                                            {"AddReSale", nullptr, "افزاینده برگشتی", true},
                                            {"SubReSale", nullptr, "کاهنده برگشتی", true},
                                            {"TotalValuta", nullptr, "مبلغ ارزی", true},
                                            {"ValutaName", nullptr, "ارز", false},
                                            {"PriQtyNetSale", nullptr, "مقدار خالص(اصلی)", true},
                                            {"AmountPriNetSale", nullptr, "مبلغ خالص(اصلی)", true},
                                            {"ForQtyNetSale", nullptr, "مقدار خالص(فرعی)", true},
                                            {"AmountForNetSale", nullptr, "مبلغ خالص(فرعی)", true},
                                            {"Cost", nullptr, "قیمت تمام شده", true},
                                            {"GrossProfit", nullptr, "سود ناخالص", true}};

} // namespace

TForm_Sal_SalePerusal::TForm_Sal_SalePerusal(QWidget *parent) : TSal_ReviewForm(parent)
{
    setObjectName(QStringLiteral("Form_Sal_SalePerusal"));
    setWindowTitle(QStringLiteral("مرور فروش"));
    // Members grow with customers and goods: read a page at a time, in the server's order.
    ADO_Report->setFetchMode(DataSet::FetchMode::OnDemand);
    ADO_Report->setKeyFields({QStringLiteral("Seq")});

    // The period: the fiscal year's start to the report's end date, or a season of the year.
    Period = new TFiscalPeriod(this, Session.FiscalYearStart, fReportEndDate());
    rb_ManualDate = new QRadioButton(QStringLiteral("دستی"), this);
    rb_Seasonal = new QRadioButton(QStringLiteral("گزارش فصلي"), this);
    rb_ManualDate->setChecked(true);
    rg_Seasonal = new QComboBox(this);
    rg_Seasonal->addItems({QStringLiteral("بهار"), QStringLiteral("تابستان"), QStringLiteral("پاييز"),
                           QStringLiteral("زمستان"), QStringLiteral("سالانه")});
    rg_Seasonal->setEnabled(false);
    const auto season = [this] {
        QString start, end;
        if (!fSeasonPeriod(rg_Seasonal->currentIndex() + 1, start, end)) return;
        Period->MyEdit_StartDate->setText(start);
        Period->pFollow(QStringLiteral("StartDate"));
        Period->MyEdit_EndDate->setText(end);
        Period->pFollow(QStringLiteral("EndDate"));
        pWarning(true);
    };
    connect(rb_Seasonal, &QRadioButton::toggled, this, [this, season](bool on) {
        for (QWidget *w : {static_cast<QWidget *>(Period->ComboBox_StartFiscal),
                           static_cast<QWidget *>(Period->ComboBox_EndFiscal),
                           static_cast<QWidget *>(Period->ComboBox_StartMonth),
                           static_cast<QWidget *>(Period->ComboBox_EndMonth),
                           static_cast<QWidget *>(Period->MyEdit_StartDate),
                           static_cast<QWidget *>(Period->MyEdit_EndDate)})
            w->setEnabled(!on);
        rg_Seasonal->setEnabled(on);
        if (on) {
            rg_Seasonal->setCurrentIndex(0);
            season();
        }
        pWarning(true);
    });
    connect(rg_Seasonal, &QComboBox::activated, this, season);
    connect(Period, &TFiscalPeriod::changed, this, [this] { pWarning(true); });

    RadioButton_One = new QRadioButton(QStringLiteral("ساده"), this);
    RadioButton_Two = new QRadioButton(QStringLiteral("تحليلي"), this);
    RadioButton_Three = new QRadioButton(QStringLiteral("سود و زيان"), this);
    RadioButton_Two->setChecked(true);
    for (QRadioButton *b : {RadioButton_One, RadioButton_Two, RadioButton_Three})
        connect(b, &QRadioButton::clicked, this, [this, b] {
            const int view = b == RadioButton_One ? 1 : b == RadioButton_Two ? 2 : 3;
            if (view == vView) return;
            if (!fViewColumns(view)) return;
            pFetch();
        });
    RadioButton_Primary = new QRadioButton(QStringLiteral("اصلي"), this);
    RadioButton_Foreign = new QRadioButton(QStringLiteral("فرعي"), this);
    RadioButton_Primary->setChecked(true);
    connect(RadioButton_Primary, &QRadioButton::toggled, this, [this] {
        pColumns();
        if (vView == 3) pFetch();
    });
    RadioGroupIndexSale = new QComboBox(this);
    RadioGroupIndexSale->addItems({QStringLiteral("همه اسناد"), QStringLiteral("صادر نشده")});
    connect(RadioGroupIndexSale, &QComboBox::activated, this, [this] { pFetch(); });
    RadioGroup_Tax = new QComboBox(this);
    RadioGroup_Tax->addItems(
        {QStringLiteral("همه اسناد"), QStringLiteral("مشمول مالیات"), QStringLiteral("معاف از مالیات")});
    connect(RadioGroup_Tax, &QComboBox::activated, this, [this] { pFetch(); });
    CheckBox_Service = new QCheckBox(QStringLiteral("تفکیک کالا و خدمات"), this);
    connect(CheckBox_Service, &QCheckBox::toggled, this, [this] { pWarning(true); });
    chk_ShowValuta = new QCheckBox(QStringLiteral("نمایش ارزی"), this);
    connect(chk_ShowValuta, &QCheckBox::toggled, this, [this] {
        pColumns();
        pWarning(true);
    });

    auto *options = new QGroupBox(QStringLiteral("       محدوده اسناد"), this);
    options->setObjectName(QStringLiteral("GroupBox_Filter"));
    auto *optionRow = new QHBoxLayout(options);
    auto *periodBox = new QVBoxLayout;
    periodBox->addLayout(Period->fLayout(options));
    auto *seasonRow = new QHBoxLayout;
    seasonRow->addWidget(rb_ManualDate);
    seasonRow->addWidget(rb_Seasonal);
    seasonRow->addWidget(rg_Seasonal);
    seasonRow->addStretch(1);
    periodBox->addLayout(seasonRow);
    optionRow->addLayout(periodBox);
    auto *views = new QGroupBox(QStringLiteral("نمايش گزارش"), options);
    auto *viewsLayout = new QVBoxLayout(views);
    for (QRadioButton *b : {RadioButton_One, RadioButton_Two, RadioButton_Three})
        viewsLayout->addWidget(b);
    optionRow->addWidget(views);
    auto *units = new QGroupBox(QStringLiteral("نمايش به واحد"), options);
    auto *unitsLayout = new QVBoxLayout(units);
    unitsLayout->addWidget(RadioButton_Primary);
    unitsLayout->addWidget(RadioButton_Foreign);
    optionRow->addWidget(units);
    auto *choices = new QGridLayout;
    choices->addWidget(new QLabel(QStringLiteral("نمايش اسناد بر مبناي حواله خروج از انبار"), options), 0, 0);
    choices->addWidget(RadioGroupIndexSale, 0, 1);
    choices->addWidget(new QLabel(QStringLiteral("نمایش بر اساس ارزش افزوده"), options), 1, 0);
    choices->addWidget(RadioGroup_Tax, 1, 1);
    choices->addWidget(CheckBox_Service, 2, 0);
    choices->addWidget(chk_ShowValuta, 2, 1);
    optionRow->addLayout(choices);
    optionRow->addStretch(1);

    pCreateReviewParts();
    for (const ReviewGridColumn &c : ReviewColumns)
        pAddReviewColumn(c.field, c.caption, c.number);
    MyDBGrid_Perusal->Columns().Items(2)->SetWidth(220);
    connect(MyDBGrid_Perusal, &QAbstractItemView::doubleClicked, this, [this] { pDetailOrNext(); });

    // Its fourteen views stand over the grid: beside it they would not fit the window's height.
    auto *viewBar = new QToolBar(this);
    auto *detailBar = new QToolBar(this);
    // The contract and activity views share one button's menu.
    auto *treatyOrProject = new QMenu(this);
    for (const SaleReviewLevel &level : ReviewLevels) {
        if (!level.view.isEmpty()) {
            QAction *view = fAddAction(qPrintable(QStringLiteral("Acl%1Perusal").arg(level.key)), level.view,
                                       [this, key = level.key] { pView(key); });
            vViewActions.insert(level.key, view);
            if (level.key == QLatin1String("Treaty") || level.key == QLatin1String("Project")) {
                treatyOrProject->addAction(view);
                if (level.key == QLatin1String("Treaty")) {
                    // Its own click reviews the contracts; its arrow offers both.
                    QAction *both = treatyOrProject->menuAction();
                    both->setObjectName(QStringLiteral("AclTreatyOrProjectPerusal"));
                    both->setText(QStringLiteral("مرور قرارداد/فعالیت"));
                    connect(both, &QAction::triggered, view, &QAction::trigger);
                    viewBar->addAction(both);
                }
            } else {
                viewBar->addAction(view);
            }
        }
        if (!level.detail.isEmpty()) {
            QAction *detail = fAddAction(qPrintable(QStringLiteral("Acl%1Detail").arg(level.key)),
                                         level.detail, [this, key = level.key] { pDetail(key); });
            vDetailActions.insert(level.key, detail);
            detailBar->addAction(detail);
        }
    }
    AclBackDetail = fAddAction("AclBackDetail", QStringLiteral("بازگشت"), [this] { pBack(); });
    AclApplicatorFilter = fAddAction(
        "AclApplicatorFilter", QStringLiteral("اعمال فيلتر"), [this] { pFetch(); }, Qt::Key_F5);
    AclCircuit = fAddAction("AclCircuit", QStringLiteral("گردش ریز اسناد"), [this] { pCircuit(false); });
    AclCircuitNew = fAddAction("AclCircuitNew", QStringLiteral("گردش کلی"), [this] { pCircuit(true); });
    AclPrintPreview = fAddAction(
        "AclPrintPreview", QStringLiteral("نمايش"), [this] { pPrint(2); },
        QKeySequence(Qt::CTRL | Qt::Key_P));
    AclPrintSetup = fAddAction("AclPrintSetup", QStringLiteral("طراحي"), [this] { pPrint(3); });
    connect(AclPrinting, &QAction::triggered, this, [this] { pPrint(1); });
    AclPrinting->setText(QStringLiteral("چاپ"));
    AclExportTo = fAddAction("AclExportTo", QStringLiteral("ارسال به"), [this] { pExport(); });
    AclExportToChar = fAddAction("AclExportToChar", QStringLiteral("نمودار"),
                                 [this] { pChart(QStringLiteral("مرور فروش")); });
    AclExportToChar->setToolTip(QStringLiteral("انتقال به نمودار"));
    AclExit->setText(QStringLiteral("خروج"));
    for (QAction *move : {AclFirst, AclBack, AclNext, AclLast})
        move->setVisible(false);
    auto *tools = new QToolBar(this);
    tools->addActions({AclApplicatorFilter, AclBackDetail, AclCircuit, AclCircuitNew});
    tools->addAction(fValueAddedAction(this));
    tools->addSeparator();
    tools->addActions({AclPrinting, AclPrintPreview, AclPrintSetup, AclExportTo, AclExportToChar, AclExit});

    pLayOutReview(tools, options, viewBar, detailBar);
    setDataSet(ADO_Report);
    fViewColumns(2);
    resize(1340, 720);
    const int width = 1340 - layout()->contentsMargins().left() - layout()->contentsMargins().right();
    for (QToolBar *bar : {viewBar, detailBar})
        fWrapToolBar(bar, width);
}

TForm_Sal_SalePerusal::~TForm_Sal_SalePerusal()
{
    setDataSet(nullptr);
}

const QList<SaleReviewLevel> &TForm_Sal_SalePerusal::fLevels()
{
    return ReviewLevels;
}

QString TForm_Sal_SalePerusal::fTitle(const QString &level)
{
    for (const SaleReviewLevel &l : ReviewLevels)
        if (l.key == level) return l.title;
    return {};
}

void TForm_Sal_SalePerusal::showEvent(QShowEvent *event)
{
    TSal_ReviewForm::showEvent(event);
    // Opens on the company for the default period; a period the server refuses is told above the grid, not
    // in a box.
    if (vStack.isEmpty()) {
        vQuiet = true;
        pView(QStringLiteral("Company"));
        vQuiet = false;
    }
}

QString TForm_Sal_SalePerusal::fLevelLabel(const QString &level) const
{
    return fTitle(level);
}

int TForm_Sal_SalePerusal::fView() const
{
    return vView;
}

QString TForm_Sal_SalePerusal::fReviewSql(QVariantList &values) const
{
    return fSql(values, fCurrentLevel(), fPath());
}

QString TForm_Sal_SalePerusal::fSql(QVariantList &values, const QString &level,
                                    const SaleReviewPath &path) const
{
    const SqlStatement rows =
        fSalPerusalRows(level, path, vView, Period->fStart(), Period->fEnd(), RadioGroupIndexSale->currentIndex(),
                        chk_ShowValuta->isChecked(), RadioGroup_Tax->currentIndex(), CheckBox_Service->isChecked());
    values = rows.values;
    return rows.sql;
}

SaleReviewPath TForm_Sal_SalePerusal::fChosen() const
{
    const QString level = fCurrentLevel();
    const bool kinds = level == QLatin1String("Object") || level == QLatin1String("GObject") ||
                       CheckBox_Service->isChecked();
    const QStringList keys = MyDBGrid_Perusal->fChosenValues(QStringLiteral("RecNo"));
    const QStringList rowKinds = MyDBGrid_Perusal->fChosenValues(QStringLiteral("KindOfService"));
    SaleReviewPath chosen;
    for (int i = 0; i < keys.size(); ++i)
        chosen << SaleReviewChoice{level, keys.at(i).toInt(), kinds ? rowKinds.value(i).toInt() : 0};
    return chosen;
}

QString TForm_Sal_SalePerusal::fNextLevel() const
{
    int order = 0;
    for (const SaleReviewLevel &l : ReviewLevels)
        if (l.key == fCurrentLevel()) order = l.order;
    if (fCurrentLevel() == QLatin1String("Project")) return {};
    return ReviewNextByOrder.value(order);
}

void TForm_Sal_SalePerusal::pDetailOrNext()
{
    const QString next = fNextLevel();
    if (!next.isEmpty()) pDetail(next);
}

void TForm_Sal_SalePerusal::pFetch()
{
    if (vStack.isEmpty()) return;
    const QString refusal = fOpenReview(vQuiet);
    Label_Des->setText(vQuiet && !refusal.isEmpty()
                           ? refusal.section(u'\n', 0, 0).section(QStringLiteral("ERROR:"), -1).trimmed()
                           : vDes.join(QString()));
    pColumns();
}

bool TForm_Sal_SalePerusal::fViewColumns(int view)
{
    if (view == 3 && fAccessDenied(QStringLiteral("گزارش سود و زیان"), 3100)) {
        // The choice is taken back.
        const QSignalBlocker block(RadioButton_Three);
        (vView == 1 ? RadioButton_One : RadioButton_Two)->setChecked(true);
        return false;
    }
    vView = view;
    pColumns();
    return true;
}

void TForm_Sal_SalePerusal::pColumns()
{
    const bool second = RadioButton_Foreign->isChecked();
    const QString title = fTitle(fCurrentLevel());
    for (int i = 0; i < ReviewColumns.size(); ++i) {
        const ReviewGridColumn &c = ReviewColumns.at(i);
        TColumn *column = MyDBGrid_Perusal->Columns().Items(i);
        const QString field = QLatin1String(c.field);
        column->SetFieldName(QLatin1String(second && c.secondField ? c.secondField : c.field));
        if (i == 1 || i == 2) column->Title().SetCaption(QString::fromUtf8(c.caption) + title);
        if (i == 3)
            column->Title().SetCaption(second ? QStringLiteral("مقدار فروش(فرعی)")
                                              : QStringLiteral("مقدار فروش(اصلی)"));
        if (i == 5)
            column->Title().SetCaption(second ? QStringLiteral("مقدار برگشتی(فرعی)")
                                              : QStringLiteral("مقدار برگشتی(اصلی)"));
        bool visible = true;
        if (i >= 7 && i <= 10)
            visible = vView != 1;
        else if (i == 11 || i == 12)
            visible = chk_ShowValuta->isChecked();
        else if (i == 13 || i == 14)
            visible = vView != 1 && !second;
        else if (i == 15 || i == 16)
            visible = vView != 1 && second;
        else if (i == 17 || i == 18)
            visible = vView == 3;
        Q_UNUSED(field);
        column->SetVisible(visible);
    }
    pSums();
}

void TForm_Sal_SalePerusal::pSums()
{
    Label_Sums->clear();
    if (!ADO_Report->isOpen() || vStack.isEmpty()) return;
    // The footer sums every member, read or not, on the server.
    QStringList sums, captions;
    for (int i = 0; i < ReviewColumns.size(); ++i) {
        TColumn *column = MyDBGrid_Perusal->Columns().Items(i);
        if (!ReviewColumns.at(i).number || !column->Visible()) continue;
        sums << QStringLiteral("coalesce(sum(p.%1), 0)::text").arg(column->FieldName());
        captions << column->Title().Caption();
    }
    if (sums.isEmpty()) return;
    QVariantList values;
    const QString sql = fSql(values, fCurrentLevel(), fPath());
    try {
        const QVariantList row = fSalReportSums({sql, values}, sums);
        QStringList parts;
        if (!row.isEmpty())
            for (int i = 0; i < captions.size(); ++i)
                parts << captions.at(i) + QStringLiteral(": ") + fFormatNumber(fStrToMoney(row.at(i).toString()));
        Label_Sums->setText(parts.join(QStringLiteral("   |   ")));
    } catch (const SqlError &) {
        // The grid has shown the refusal already.
    }
}

void TForm_Sal_SalePerusal::pCircuit(bool overall)
{
    if (vStack.isEmpty() || !ADO_Report->isOpen() || ADO_Report->isEmpty()) return;
    SaleReviewPath path = fWithoutLevel(fPath(), fCurrentLevel()) + fChosen();
    SaleCircuitOptions options;
    options.path = path;
    options.start = Period->fStart();
    options.end = Period->fEnd();
    options.indexSell = RadioGroupIndexSale->currentIndex();
    options.tax = RadioGroup_Tax->currentIndex();
    options.allForms = fCurrentLevel() == QLatin1String("Document");
    options.showCost = !overall && vView == 3;
    QString des = Label_Des->text() + fRowText();
    des.chop(1);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    TForm_Sal_SaleCircuit circuit(options, des, overall, this);
    circuit.pFetch();
    QApplication::restoreOverrideCursor();
    fShowFormModal(circuit);
}

void TForm_Sal_SalePerusal::pPrint(int mode)
{
    if (vStack.isEmpty()) return;
    QVariantList values;
    QString sql = fSql(values, fCurrentLevel(), fPath());
    // Two or more chosen rows print alone; otherwise every row.
    QStringList keys;
    if (MyDBGrid_Perusal->SelectedRows().size() >= 2)
        for (const SaleReviewChoice &c : fChosen())
            keys << QStringLiteral("%1_%2").arg(c.key).arg(c.kind);
    const bool kinds = fCurrentLevel() == QLatin1String("Object") ||
                       fCurrentLevel() == QLatin1String("GObject") || CheckBox_Service->isChecked();
    QStringList titles, fields;
    for (int i = 7; i <= 10; ++i) {
        titles << MyDBGrid_Perusal->Columns().Items(i)->Title().Caption();
        fields << MyDBGrid_Perusal->Columns().Items(i)->FieldName();
    }
    const SqlStatement print =
        fSalPerusalPrint({sql, values}, Period->fStart(), Period->fEnd(), Label_Des->text(), titles, fields, keys, kinds);
    sql = print.sql;
    values = print.values;
    pReportRows(this, mode,
                vView == 1 ? QStringLiteral("Rep_Sal_SalePerusal4") : QStringLiteral("Rep_Sal_SalePerusal8"),
                QStringLiteral("گزارش چاپ مرور فروش"), sql, values);
}

void TForm_Sal_SalePerusal::pExport()
{
    QString title = Label_Des->text();
    if (title.isEmpty())
        for (const SaleReviewLevel &l : ReviewLevels)
            if (l.key == vStack.value(0)) title = l.exportTitle;
    pExportList(this, ADO_Report, MyDBGrid_Perusal, title, QStringLiteral("مرور فروش"),
                QStringLiteral("گزارش اکسل مرور فروش"));
}

void pRegisterSalReviewForms()
{
    Registry::pRegisterFormClass<TForm_Sal_SalePerusal>("TForm_Sal_SalePerusal");
    Registry::pRegisterHook(QStringLiteral("TForm_Sal_Main.ConfigPrintTable"), [](const QVariantList &) {
        pRegisterPrintForm(3040, QStringLiteral("Rep_Sal_SalePerusal4"), QStringLiteral("مرور فروش"));
        pRegisterPrintForm(3041, QStringLiteral("Rep_Sal_SalePerusal8"), QStringLiteral("مرور فروش"));
        pRegisterPrintForm(3042, QStringLiteral("Rep_Sal_SaleCircuit"), QStringLiteral("گردش فروش"));
        return QVariant();
    });
}
