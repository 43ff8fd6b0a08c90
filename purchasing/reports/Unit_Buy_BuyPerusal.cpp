#include "reports/Unit_Buy_BuyPerusal.h"
#include "reports/Unit_Buy_BuyPerusalData.h"

#include "services/Unit_Buy_BuyDocuments.h"
#include "trade/Unit_Sal_TradeRows.h"

#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/TreeModel.h"
#include "controls/Unit_FiscalPeriod.h"
#include "data/DataSet.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_Main_ExportTo.h"
#include "forms/Unit_Main_ExportToChart.h"
#include "forms/Unit_Main_TreeView.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "session/Unit_Main_PrintManagement.h"
#include "session/Unit_Main_PrintSetup.h"
#include "text/Money.h"
#include "text/Unit_Numbers.h"
#include "text/Unit_SolarCalendar.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QShowEvent>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

namespace {
struct BuyReviewColumn
{
    const char *field;
    const char *caption;
    bool number;
};
const QList<BuyReviewColumn> BuyReviewColumns{{"KindName", "نوع خرید", false},
                                              {"Code", "کد ", false},
                                              {"Name", "عنوان ", false},
                                              {"ScrupleName", "واحد سنجش", false},
                                              {"PriQty", "مقدار", true},
                                              {"Amount", "مبلغ", true},
                                              {"Discount", "تخفيف", true},
                                              {"CostOther", "ساير هزينه", true},
                                              {"Total", "بهاي تمام شده", true},
                                              {"Tax", "ماليات بر ارزش افزوده", true},
                                              {"Toll", "عوارض  بر ارزش افزوده", true},
                                              {"RePriQty", "مقدار برگشتي", true},
                                              {"ReAmount", "مبلغ برگشتي", true},
                                              {"NetPriQty", "مقدار خالص", true},
                                              {"NetAmount", "مبلغ خالص", true},
                                              {"TotalValuta", "مبلغ ارز", true},
                                              {"ValutaName", "ارز", false}};
constexpr int BuyReviewValutaColumn = 15;

// The totals line under the grid, over the rows the grid shows.
const QList<QPair<const char *, const char *>> BuyReviewSums{{"PriQty", "جمع مقدار اصلی"},
                                                             {"Amount", "جمع مبلغ"},
                                                             {"Discount", "جمع تخفیف"},
                                                             {"CostOther", "جمع سایر هزینه ها"},
                                                             {"Total", "جمع بهاي تمام شده"},
                                                             {"Tax", "جمع ماليات بر ارزش افزوده"},
                                                             {"Toll", "جمع عوارض  بر ارزش افزوده"},
                                                             {"RePriQty", "جمع مقدار برگشتي"},
                                                             {"ReAmount", "جمع مبلغ برگشتي"},
                                                             {"NetPriQty", "جمع مقدار خالص"},
                                                             {"NetAmount", "جمع مبلغ خالص"},
                                                             {"TotalValuta", "جمع مبلغ ارز"}};

constexpr int BuyReviewPrintCode = 2215;
const char *const BuyReviewTemplate = "Rep_Buy_BuyPerusal";

// The group trees of the group review: goods groups and service groups.
const TreeSource BuyGoodsGroups{"Tbl_Clr_DefineGroupObject", "RecNo", "NameGroup", "RNChild"};
const TreeSource BuyServiceGroups{"Sal.Tbl_GroupService", "RecNo", "GroupName", "RNChild"};

// Selected documents, tax option: 0 all (both boxes alike), 1 the first box's, 2 the second's.
int fBoxChoice(const QCheckBox *first, const QCheckBox *second)
{
    return first->isChecked() == second->isChecked() ? 0 : (first->isChecked() ? 1 : 2);
}
} // namespace

const QList<BuyReviewLevel> &TForm_Buy_BuyPerusal::fLevels()
{
    static const QList<BuyReviewLevel> levels = {
        {"Object", "اقلام", "مرور اقلام", "ريز اقلام", "تراز اقلام"},
        {"GObject", "گروه", "گروه کالا", "ريز گروه ", "تراز گروه"},
        {"DFormal", "فروشنده", "مرور فروشنده", "ريز فروشنده", "تراز فروشنده"},
        {"Formal", "درخواست کننده", "مرور درخواست کننده", "ریز درخواست کننده", "تراز درخواست کننده"},
        {"CostCenter", "مرکز مسئولیت", "مرور مرکز مسئوليت", "ريز مرکز مسئوليت", "تراز مرکز مسئولیت"},
        {"Project", "فعالیت", "مرور فعالیت", "ريز فعالیت", "تراز فعالیت"}};
    return levels;
}

QString TForm_Buy_BuyPerusal::fLevelLabel(const QString &level) const
{
    for (const BuyReviewLevel &l : fLevels())
        if (l.key == level) return l.label;
    return {};
}

TForm_Buy_BuyPerusal::TForm_Buy_BuyPerusal(QWidget *parent) : TSal_ReviewForm(parent)
{
    setObjectName(QStringLiteral("TForm_Buy_BuyPerusal"));
    setWindowTitle(QStringLiteral("مرور خريد "));

    // The period: the fiscal year's start to the report's end date.
    Period = new TFiscalPeriod(this, Session.FiscalYearStart, fReportEndDate());
    MyEdit_StartDate = Period->MyEdit_StartDate;
    MyEdit_EndDate = Period->MyEdit_EndDate;
    connect(Period, &TFiscalPeriod::changed, this, [this] { pWarning(true); });
    auto check = [this](const char *name, const QString &caption, bool on) {
        auto *box = new QCheckBox(caption, this);
        box->setObjectName(QString::fromLatin1(name));
        box->setChecked(on);
        return box;
    };
    CheckBox_Buy = check("CheckBox_Buy", QStringLiteral("خريد داخلي"), true);
    CheckBox_ExBuy = check("CheckBox_ExBuy", QStringLiteral("خريد خارجي"), true);
    CheckBox_ReBuy = check("CheckBox_ReBuy", QStringLiteral("برگشت خريد داخلي"), true);
    CheckBox_ReExBuy = check("CheckBox_ReExBuy", QStringLiteral("برگشت خريد خارجي"), true);
    CheckBox_Selected = check("CheckBox_Selected", QStringLiteral("انتخابی"), true);
    CheckBox_UNSelected = check("CheckBox_UNSelected", QStringLiteral("غیر انتخابی"), true);
    CheckBox_TaxAndTol = check("CheckBox_TaxAndTol", QStringLiteral("مشمول مالیات و عوارض"), false);
    CheckBox_NoTaxAndTol = check("CheckBox_NoTaxAndTol", QStringLiteral("معاف از مالیات و عوارض"), false);
    chk_ShowValuta = check("chk_ShowValuta", QStringLiteral("نمایش ارزی"), false);
    connect(chk_ShowValuta, &QCheckBox::toggled, this, [this] { pColumns(); });

    auto *options = new QGroupBox(QStringLiteral("       محدوده اسناد"), this);
    options->setObjectName(QStringLiteral("GroupBox_Filter"));
    auto *optionRow = new QHBoxLayout(options);
    optionRow->addLayout(Period->fLayout(options));
    GroupBox2 = new QGroupBox(QStringLiteral("نمايش"), options);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    auto *kinds = new QGridLayout(GroupBox2);
    kinds->addWidget(CheckBox_Buy, 0, 0);
    kinds->addWidget(CheckBox_ExBuy, 0, 1);
    kinds->addWidget(CheckBox_ReBuy, 1, 0);
    kinds->addWidget(CheckBox_ReExBuy, 1, 1);
    optionRow->addWidget(GroupBox2);
    auto *documents = new QGroupBox(QStringLiteral("نمايش اسناد"), options);
    auto *documentsLayout = new QGridLayout(documents);
    documentsLayout->addWidget(CheckBox_Selected, 0, 0);
    documentsLayout->addWidget(CheckBox_UNSelected, 0, 1);
    documentsLayout->addWidget(CheckBox_TaxAndTol, 1, 0);
    documentsLayout->addWidget(CheckBox_NoTaxAndTol, 1, 1);
    documentsLayout->addWidget(chk_ShowValuta, 2, 0);
    optionRow->addWidget(documents);
    AclApplicatorFilter = fAddAction(
        "AclApplicatorFilter", QStringLiteral("اعمال فيلتر"), [this] { pFetch(); }, Qt::Key_F5);
    auto *apply = new QToolButton(options);
    apply->setDefaultAction(AclApplicatorFilter);
    optionRow->addWidget(apply);
    optionRow->addStretch(1);

    pCreateReviewParts();
    Label_Counter = new QLabel(this);
    Label_Counter->setObjectName(QStringLiteral("Label_Counter"));
    for (const BuyReviewColumn &c : BuyReviewColumns)
        pAddReviewColumn(c.field, c.caption, c.number);
    MyDBGrid_Perusal->Columns().Items(2)->SetWidth(220);
    // The totals follow the rows the grid shows, its filter bar's too.
    connect(ADO_Report, &QAbstractItemModel::modelReset, this, [this] { pSums(); });
    connect(ADO_Report, &QAbstractItemModel::layoutChanged, this, [this] { pSums(); });
    connect(ADO_Report, &DataSet::currentChanged, this, [this](int recNo) {
        Label_Counter->setText(QStringLiteral("%1 از %2").arg(recNo).arg(ADO_Report->recordCount()));
    });
    // A double click drills one level further along the usual order; at the activity level it opens the
    // circulation.
    connect(MyDBGrid_Perusal, &QAbstractItemView::doubleClicked, this, [this] {
        static const QHash<QString, QString> next = {{"GObject", "Object"},
                                                     {"Object", "DFormal"},
                                                     {"DFormal", "CostCenter"},
                                                     {"CostCenter", "Project"},
                                                     {"Formal", "Formal"}};
        if (next.contains(fCurrentLevel()))
            pDetail(next.value(fCurrentLevel()));
        else
            pCircuit();
    });

    auto *viewBar = new QToolBar(this);
    viewBar->setOrientation(Qt::Vertical);
    auto *detailBar = new QToolBar(this);
    for (const BuyReviewLevel &level : fLevels()) {
        QAction *view = fAddAction(qPrintable(QStringLiteral("Acl%1Perusal").arg(level.key)), level.view,
                                   [this, key = level.key] {
                                       if (key == QLatin1String("GObject"))
                                           pGroupView(1);
                                       else
                                           pView(key);
                                   });
        vViewActions.insert(level.key, view);
        QAction *detail = fAddAction(qPrintable(QStringLiteral("Acl%1Detail").arg(level.key)), level.detail,
                                     [this, key = level.key] { pDetail(key); });
        vDetailActions.insert(level.key, detail);
        detailBar->addAction(detail);
    }
    // The group button runs the service groups' review and offers both.
    AclGServicePerusal =
        fAddAction("AclGServicePerusal", QStringLiteral("گروه خدمات"), [this] { pGroupView(2); });
    for (const BuyReviewLevel &level : fLevels()) {
        if (level.key != QLatin1String("GObject")) {
            viewBar->addAction(vViewActions.value(level.key));
            continue;
        }
        auto *groups = new QToolButton(viewBar);
        groups->setText(QStringLiteral("گروه "));
        groups->setPopupMode(QToolButton::MenuButtonPopup);
        auto *menu = new QMenu(groups);
        menu->addActions({AclGServicePerusal, vViewActions.value(level.key)});
        groups->setMenu(menu);
        connect(groups, &QToolButton::clicked, AclGServicePerusal, &QAction::trigger);
        viewBar->addWidget(groups);
    }
    AclBackDetail = fAddAction("AclBackDetail", QStringLiteral("بازگشت"), [this] { pBack(); });
    AclCircuit = fAddAction("AclCircuit", QStringLiteral("گردش"), [this] { pCircuit(); });
    detailBar->addActions({AclBackDetail, AclCircuit});
    AclPrintPreview = fAddAction(
        "AclPrintPreview", QStringLiteral("نمايش"), [this] { pPrint(2); },
        QKeySequence(Qt::CTRL | Qt::Key_P));
    AclPrintSetup = fAddAction("AclPrintSetup", QStringLiteral("طراحي"), [this] { pPrint(3); });
    connect(AclPrinting, &QAction::triggered, this, [this] { pPrint(1); });
    AclPrinting->setText(QStringLiteral("چاپ"));
    AclExportTo = fAddAction("AclExportTo", QStringLiteral("ارسال به"), [this] { pExport(); });
    AclExportTo->setToolTip(QStringLiteral("ارسال به اکسل"));
    AclExportToChar = fAddAction("AclExportToChar", QStringLiteral("انتقال به نمودار"),
                                 [this] { pChart(QStringLiteral("مرور خرید")); });
    AclExit->setText(QStringLiteral("خروج"));
    for (QAction *move : {AclFirst, AclBack, AclNext, AclLast})
        move->setVisible(false);
    auto *tools = new QToolBar(this);
    tools->addActions({AclPrinting, AclPrintPreview, AclPrintSetup, AclExportTo, AclExportToChar, AclExit});

    pLayOutReview(tools, options, viewBar, detailBar, Label_Counter);
    setDataSet(ADO_Report);
    pColumns();
    resize(1300, 700);
}

TForm_Buy_BuyPerusal::~TForm_Buy_BuyPerusal()
{
    setDataSet(nullptr);
}

void TForm_Buy_BuyPerusal::showEvent(QShowEvent *event)
{
    TSal_ReviewForm::showEvent(event);
    if (vShown) return;
    vShown = true;
    // Mode 1 reviews the purchase invoices only, whatever the kind boxes say.
    GroupBox2->setVisible(vSystem != 1);
    // Without a fiscal year there is no period to review yet.
    vStack = {QStringLiteral("Object")};
    vPaths = {SaleReviewPath{}};
    if (!Period->fStart().isEmpty() && !Period->fEnd().isEmpty()) pView(QStringLiteral("Object"));
}

QList<int> TForm_Buy_BuyPerusal::fKinds() const
{
    QList<int> kinds{0};
    if (vSystem == 1) return kinds << 1169 << 1170;
    if (CheckBox_Buy->isChecked()) kinds << 1013 << 1167;
    if (CheckBox_ExBuy->isChecked()) kinds << 1014 << 1168;
    if (CheckBox_ReBuy->isChecked()) kinds << 1091;
    if (CheckBox_ReExBuy->isChecked()) kinds << 1092;
    return kinds;
}

int TForm_Buy_BuyPerusal::fSelected() const
{
    return fBoxChoice(CheckBox_Selected, CheckBox_UNSelected);
}

int TForm_Buy_BuyPerusal::fTax() const
{
    return fBoxChoice(CheckBox_TaxAndTol, CheckBox_NoTaxAndTol);
}

void TForm_Buy_BuyPerusal::pGroupView(int kind)
{
    pStart(QStringLiteral("GObject"));
    TForm_Main_TreeView picker(this);
    picker.setWindowTitle(QStringLiteral("گروه بندي اقلام"));
    picker.pConfTreeView(kind == 1 ? BuyGoodsGroups : BuyServiceGroups);
    picker.pSetParam(kind == 1 ? QStringLiteral("CodeGroup") : QStringLiteral("GroupCode"),
                     QStringLiteral("کد گروه"));
    fShowFormModal(picker);
    pGroupFetch(kind, picker.vSelected ? picker.fValue(QStringLiteral("RecNo")).toInt() : 0);
}

void TForm_Buy_BuyPerusal::pGroupFetch(int kind, int group)
{
    // A chosen group lists its subgroups; without a choice the groups of goods and services alike.
    vPaths = {group ? SaleReviewPath{{QStringLiteral("GObject"), group, kind}} : SaleReviewPath{}};
    pFetch();
}

QString TForm_Buy_BuyPerusal::fReviewSql(QVariantList &values) const
{
    const SqlStatement rows = fBuyReviewRows(
        fCurrentLevel(), fPath(), {fKinds(), Period->fStart(), Period->fEnd(), fSelected(), fTax()},
        chk_ShowValuta->isChecked());
    values = rows.values;
    return rows.sql;
}

void TForm_Buy_BuyPerusal::pFetch()
{
    if (vStack.isEmpty()) return;
    fOpenReview(false);
    MyDBGrid_Perusal->ClearFilter();
    Label_Des->setText(vDes.join(QString()));
    pColumns();
}

void TForm_Buy_BuyPerusal::pColumns()
{
    const QString label = fLevelLabel(fCurrentLevel());
    MyDBGrid_Perusal->Columns().Items(1)->Title().SetCaption(QStringLiteral("کد ") + label);
    MyDBGrid_Perusal->Columns().Items(2)->Title().SetCaption(QStringLiteral("عنوان ") + label);
    for (int i = BuyReviewValutaColumn; i < BuyReviewColumns.size(); ++i)
        MyDBGrid_Perusal->Columns().Items(i)->SetVisible(chk_ShowValuta->isChecked());
    pSums();
}

void TForm_Buy_BuyPerusal::pSums()
{
    QStringList parts;
    if (ADO_Report->isOpen())
        for (const auto &[field, caption] : BuyReviewSums) {
            if (QLatin1String(field) == QLatin1String("TotalValuta") && !chk_ShowValuta->isChecked())
                continue;
            Money sum;
            for (int row = 0; row < ADO_Report->recordCount(); ++row)
                sum += fStrToMoney(ADO_Report->valueAt(row, QLatin1String(field)).toString());
            parts << QString::fromUtf8(caption) + QStringLiteral(": ") + fFormatNumber(sum);
        }
    Label_Sums->setText(parts.join(QStringLiteral("   |   ")));
    Label_Counter->setText(QStringLiteral("%1 از %2")
                               .arg(ADO_Report->isEmpty() ? 0 : ADO_Report->recNo())
                               .arg(ADO_Report->recordCount()));
}

void TForm_Buy_BuyPerusal::pCircuit()
{
    if (vStack.isEmpty() || !ADO_Report->isOpen() || ADO_Report->isEmpty()) return;
    const SaleReviewPath path = fWithoutLevel(fPath(), fCurrentLevel()) + fChosen();
    TForm_Buy_BuyCircuit circuit(this);
    QString des = Label_Des->text() + fRowText();
    des.chop(1);
    circuit.Label_Des->setText(des);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    circuit.pFetch(path, fKinds(), Period->fStart(), Period->fEnd(), fSelected(), fTax());
    QApplication::restoreOverrideCursor();
    if (!property("vNoModal").toBool()) fShowFormModal(circuit);
}

QString TForm_Buy_BuyPerusal::fPrintSql(QVariantList &values) const
{
    SqlStatement review;
    review.sql = fReviewSql(review.values);
    // Two or more chosen rows print alone; otherwise every row.
    QStringList keys;
    if (MyDBGrid_Perusal->SelectedRows().size() >= 2)
        for (const SaleReviewChoice &c : fChosen())
            keys << QStringLiteral("%1_%2").arg(c.kind).arg(c.key);
    const SqlStatement print =
        fBuyReviewPrint(review, Period->fStart(), Period->fEnd(), Label_Des->text(), fCurrentLevel(), keys);
    values = print.values;
    return print.sql;
}

void TForm_Buy_BuyPerusal::pPrint(int mode)
{
    if (vStack.isEmpty()) return;
    QVariantList values;
    const QString sql = fPrintSql(values);
    pReportRows(this, mode, QLatin1String(BuyReviewTemplate), QStringLiteral("گزارش چاپ مرور خرید"), sql,
                values);
}

bool TForm_Buy_BuyPerusal::fConfExport(TForm_Main_ExportTo &exporter)
{
    if (vStack.isEmpty()) return false;
    QString title = Label_Des->text();
    if (title.isEmpty())
        for (const BuyReviewLevel &l : fLevels())
            if (l.key == vStack.value(0)) title = l.exportTitle;
    QVariantList values;
    auto *rows = new DataSet(&exporter);
    rows->setSql(fPrintSql(values), values);
    try {
        rows->open();
    } catch (const SqlError &e) {
        pMsgServerRefusal(e);
        return false;
    }
    rows->setSort(ADO_Report->sort());
    // The review's columns as the grid shows them; the goods' own codes at the item level.
    auto *grid = new TMyDBGrid(&exporter);
    grid->hide();
    TForm_Main_ExportTo::pIsotopeMyDBGrid(MyDBGrid_Perusal, grid);
    grid->SetDataSource(rows);
    if (fCurrentLevel() == QLatin1String("Object")) {
        TForm_Main_ExportTo::pAddColumn(grid, QStringLiteral("TechnicalSpecs"), QStringLiteral("مشخصات فنی"),
                                        false, {}, 0);
        TForm_Main_ExportTo::pAddColumn(grid, QStringLiteral("NationalCode"), QStringLiteral("ایران کد"),
                                        false, {}, 0);
    }
    exporter.AddFieldToLisBox(rows, grid, title, QStringLiteral("مرور خرید"));
    return true;
}

void TForm_Buy_BuyPerusal::pExport()
{
    if (vStack.isEmpty() || !fExcelExportAllowed(this, QStringLiteral("گزارش اکسل مرور خرید"))) return;
    TForm_Main_ExportTo exporter(this);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool ready = fConfExport(exporter);
    QApplication::restoreOverrideCursor();
    if (ready) fShowFormModal(exporter);
}

TForm_Buy_BuyCircuit::TForm_Buy_BuyCircuit(QWidget *parent)
    : TBuy_ReportList(parent, "TForm_Buy_BuyCircuit", QStringLiteral("گردش خريد"), "MyDBGrid_Circuit",
                      "Rep_Clr_BuyCircuit")
{
    Label_Des = new QLabel(this);
    Label_Des->setObjectName(QStringLiteral("Label_Des"));
    vLayout->insertWidget(1, Label_Des);
    pColumns({{"NameDocument", "نوع سند", -1, false},
              {"DocumentNo", "سند", -1, false},
              {"DocumentDate", "تاريخ", -1, false},
              {"CodeFormal", "کد فروشنده", -1, false},
              {"NameFormal", "فروشنده", -1, false},
              {"EconomicCode", "کد اقتصادي", -1, false},
              {"FactorNo", "شماره فاکتور", -1, false},
              {"FactorDate", "تاريخ فاکتور", -1, false},
              {"Tel", "تلفن", -1, false},
              {"Address", "آدرس", -1, false},
              {"AdvertNo", "شماره عطف", -1, false},
              {"CodeObject", "کد ", -1, false},
              {"NameObject", "عنوان", -1, false},
              {"NameScruple", "واحد سنجش", -1, false},
              {"NameProject", "نام پروژه", -1, false},
              {"Des", "توضيحات", -1, false},
              {"PriQty", "مقدار", 3, true},
              {"Price_NameKind", "نوع قیمت گذاری", -1, false},
              {"Rate", "نرخ", 3, false},
              {"Amount", "مبلغ", 3, true},
              {"Discount", "تخفيف", 3, true},
              {"CostOther", "ساير هزينه", 3, true},
              {"CostCarry", "هزينه حمل", 3, true},
              {"Tax", "ماليات بر ارزش افزوده", 3, true},
              {"Toll", "عوارض بر ارزش افزوده", 3, true},
              {"Total", "جمع خريد", 3, true},
              {"ReAmount", "مبلغ برگشتي", 3, true},
              {"RateValuta", "نرخ ارز", 3, false},
              {"TotalValuta", "مبلغ ارز", 3, false},
              {"Valuta_Rate", "نرخ برابری", 3, false},
              {"ValutaName", "ارز", -1, false},
              {"NoDetection", "شماره پیگیری", -1, false},
              {"DateDetection", "تاریخ پیگیری", -1, false}});
    AclShowDocument = fAddAction(
        "AclShowDocument", QStringLiteral("  سند  "), [this] { pShowDocument(); }, Qt::Key_Return);
    findChild<QToolBar *>(QStringLiteral("ToolBar_Title"))->insertAction(AclPrinting, AclShowDocument);
    connect(MyDBGrid_Circuit, &QAbstractItemView::doubleClicked, this, [this] { pShowDocument(); });
    resize(1300, 640);
}

void TForm_Buy_BuyCircuit::pShowDocument()
{
    if (!ADO_List->isOpen() || ADO_List->isEmpty()) return;
    const int kind = ADO_List->value(QStringLiteral("IndexDocument")).toInt();
    const int recNo = ADO_List->value(QStringLiteral("RecNo")).toInt();
    if (ADO_List->value(QStringLiteral("Source")).toInt() == 2) {
        // The document window checks the kind's rights itself.
        Registry::fCallHook(QStringLiteral("TForm_Clr_CellarDocuments.pShowDocument"), {kind, recNo});
        return;
    }
    // The session's fiscal year stays as it is: a save in the window opened must not take another year's.
    TForm_Buy_BuyDocuments *window = fOpenBuyDocumentWindow(kind, recNo, true);
    if (!window) return;
    window->Rows->ADO_Exportation.locate({QStringLiteral("DRecNo")},
                                         {ADO_List->value(QStringLiteral("DRecNo"))});
    window->show();
}

void TForm_Buy_BuyCircuit::pFetch(const SaleReviewPath &path, const QList<int> &kinds, const QString &start,
                                  const QString &end, int selected, int tax)
{
    const SqlStatement rows = fBuyCircuitRows(path, {kinds, start, end, selected, tax});
    pOpen(rows.sql, rows.values);
}

QString TForm_Buy_BuyCircuit::fExportTitle() const
{
    return Label_Des->text();
}

QString TForm_Buy_BuyCircuit::fExportSheet() const
{
    return QStringLiteral("گردش خرید");
}

QString TForm_Buy_BuyCircuit::fPrintSql(QVariantList &values) const
{
    // The template's subtitle is the path; a return's quantity stands in its own column.
    const SqlStatement print = fBuyCircuitPrint({vSql, vValues}, Label_Des->text());
    values = print.values;
    return print.sql;
}

void pRegisterBuyReviewForms()
{
    Registry::pRegisterFormClass<TForm_Buy_BuyPerusal>("TForm_Buy_BuyPerusal");
    Registry::pRegisterHook(QStringLiteral("TForm_Buy_Main.ConfigPrintTable"), [](const QVariantList &) {
        pRegisterPrintForm(BuyReviewPrintCode, QLatin1String(BuyReviewTemplate), QStringLiteral("مرور خريد"));
        return QVariant();
    });
}
