#include "reports/Unit_Ass_CardAsset.h"

#include "controls/MyDBGrid.h"
#include "data/DataSet.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_MyMsgDialog.h"
#include "register/Unit_Ass_Controls.h"
#include "register/Unit_Ass_Function.h"
#include "reports/Unit_Ass_ReportsData.h"
#include "session/Unit_Main_CheckGrid.h"

#include <QAction>
#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSplitter>
#include <QTabWidget>
#include <QToolBar>

#include <functional>

namespace {
// Opens a list through the data twin; a failing query shows the server's message and leaves that list
// empty.
void pOpen(const std::function<void()> &open)
{
    try {
        open();
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
}
} // namespace

TForm_Ass_CardAsset::TForm_Ass_CardAsset(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Ass_CardAsset"));
    setWindowTitle(QStringLiteral("کارت دارايي"));
    setLayoutDirection(Qt::RightToLeft);
    pBrowseOnly();
    for (QLineEdit **edit : {&Edit_NoPlaque, &Edit_NameAsset, &Edit_NoSecPlaque, &Edit_CostCenter,
                             &Edit_Place, &Edit_Grantee, &Edit_Responsible, &Edit_Group, &Edit_Method})
        *edit = fAssShown(this);
    CheckBox_NotExploit = new QCheckBox(QStringLiteral("قبل از بهره برداري"), this);
    CheckBox_NotExploit->setEnabled(false);
    auto *header = new QGroupBox(QStringLiteral("مشخصات دارايي"), this);
    auto *left = new QFormLayout;
    auto *right = new QFormLayout;
    left->addRow(QStringLiteral("پلاک دارايي :"), Edit_NoPlaque);
    left->addRow(QStringLiteral("عنوان دارايي :"), Edit_NameAsset);
    left->addRow(QStringLiteral("پلاک فـرعي :"), Edit_NoSecPlaque);
    left->addRow(QStringLiteral("مــرکــز مسئوليت :"), Edit_CostCenter);
    left->addRow(QStringLiteral("محل استقرار :"), Edit_Place);
    right->addRow(QStringLiteral("تــحويل گيرنده :"), Edit_Grantee);
    right->addRow(QStringLiteral("جمعدار امـوال :"), Edit_Responsible);
    right->addRow(QStringLiteral("گــروه دارايي :"), Edit_Group);
    right->addRow(QStringLiteral("نـــرخ و روش :"), Edit_Method);
    right->addRow(QString(), CheckBox_NotExploit);
    auto *headerLayout = new QHBoxLayout(header);
    headerLayout->addLayout(left);
    headerLayout->addLayout(right);

    ADO_Thread = new DataSet(this);
    MyDBGrid_Thread = fListGrid(ADO_Thread,
                                {{QStringLiteral("RecNo"), QStringLiteral("ش پيگيري")},
                                 {QStringLiteral("RNParent"), QStringLiteral("ش ارتباط")},
                                 {QStringLiteral("NameImport"), QStringLiteral("نوع ايجاد")},
                                 {QStringLiteral("CalculationDate"), QStringLiteral("اولين تاريخ استهلاک")},
                                 {QStringLiteral("StartDate"), QStringLiteral("تاريخ شروع")},
                                 {QStringLiteral("EndDate"), QStringLiteral("تاريخ پايان")},
                                 {QStringLiteral("CompleteDay"), QStringLiteral("عمر مفيد(روز)")},
                                 {QStringLiteral("CounterDay"), QStringLiteral("عمر مستهلک شده")},
                                 {QStringLiteral("DaysRemain"), QStringLiteral("عمر مفید جاری")},
                                 {QStringLiteral("Total"), QStringLiteral("قيمت تمام شده")},
                                 {QStringLiteral("NewTotal"), QStringLiteral("مبناي جديد")},
                                 {QStringLiteral("DepStock"), QStringLiteral("استهلاک انباشه")},
                                 {QStringLiteral("PricePaper"), QStringLiteral("ارزش دفتري")},
                                 {QStringLiteral("MaxPricePaper"), QStringLiteral("ارزش اسقاط")}},
                                this);
    auto *threads = new QGroupBox(QStringLiteral("نمايش اجزاء دارايي"), this);
    (new QVBoxLayout(threads))->addWidget(MyDBGrid_Thread);

    ADO_Calc = new DataSet(this);
    MyDBGrid_Calc = fListGrid(ADO_Calc,
                              {{QStringLiteral("RNThread"), QStringLiteral("ش پيگيري")},
                               {QStringLiteral("Date"), QStringLiteral("تاريخ")},
                               {QStringLiteral("NameMonth"), QStringLiteral("ماه محاسبه")},
                               {QStringLiteral("Des"), QStringLiteral("توضيحات")},
                               {QStringLiteral("DepStock"), QStringLiteral("استهلاک جاري")},
                               {QStringLiteral("Total"), QStringLiteral("قيمت تمام شده")},
                               {QStringLiteral("SumDepStock"), QStringLiteral("استهلاک انباشته")},
                               {QStringLiteral("PricePaper"), QStringLiteral("ارزش دفتري")},
                               {QStringLiteral("AdvertNo"), QStringLiteral("عطف سند")}},
                              this);
    ADO_Place = new DataSet(this);
    MyDBGrid_Place = fListGrid(ADO_Place,
                               {{QStringLiteral("DocumentNo"), QStringLiteral("شماره سند")},
                                {QStringLiteral("OperativeDate"), QStringLiteral("تاريخ عمليات")},
                                {QStringLiteral("NamePlace"), QStringLiteral("محل استقرار")},
                                {QStringLiteral("NameCostCenter"), QStringLiteral("مرکز هزينه")},
                                {QStringLiteral("NameProject"), QStringLiteral("فعالیت")},
                                {QStringLiteral("NameResponsible"), QStringLiteral("جمعدار اموال")},
                                {QStringLiteral("NameGrantee"), QStringLiteral("تحويل گيرنده")},
                                {QStringLiteral("Des"), QStringLiteral("توضیحات")}},
                               this);
    ADO_Price = new DataSet(this);
    MyDBGrid_Price = fListGrid(ADO_Price,
                               {{QStringLiteral("DocumentNo"), QStringLiteral("شماره سند")},
                                {QStringLiteral("DocumentDate"), QStringLiteral("تاريخ سند")},
                                {QStringLiteral("Total"), QStringLiteral("قيمت")},
                                {QStringLiteral("NameDocument"), QStringLiteral("نوع سند")},
                                {QStringLiteral("AdvertNo"), QStringLiteral("عطف سند حسابداري")}},
                               this);
    ADO_Method = new DataSet(this);
    MyDBGrid_Method = fListGrid(ADO_Method,
                                {{QStringLiteral("DocumentNo"), QStringLiteral("شماره سند")},
                                 {QStringLiteral("OperativeDate"), QStringLiteral("تاريخ سند")},
                                 {QStringLiteral("NameGroup"), QStringLiteral("نرخ و روش دارايي")},
                                 {QStringLiteral("Des"), QStringLiteral("توضیحات")}},
                                this);
    ADO_Plaque = new DataSet(this);
    MyDBGrid_Plaque = fListGrid(ADO_Plaque,
                                {{QStringLiteral("DocumentNo"), QStringLiteral("شماره سند")},
                                 {QStringLiteral("OperativeDate"), QStringLiteral("تاريخ سند")},
                                 {QStringLiteral("NoPlaque"), QStringLiteral("شماره پلاک")},
                                 {QStringLiteral("NoSecPlaque"), QStringLiteral("پلاک فرعي")},
                                 {QStringLiteral("Des"), QStringLiteral("توضیحات")}},
                                this);

    RadioButton_Split = new QRadioButton(QStringLiteral("تفکيکي"), this);
    RadioButton_Merged = new QRadioButton(QStringLiteral("تلفيقي"), this);
    RadioButton_ByDate = new QRadioButton(QStringLiteral("تاريخي"), this);
    RadioButton_ByThread = new QRadioButton(QStringLiteral("تغییرات"), this);
    auto *views = new QButtonGroup(this);
    views->addButton(RadioButton_Split);
    views->addButton(RadioButton_Merged);
    auto *sorts = new QButtonGroup(this);
    sorts->addButton(RadioButton_ByDate);
    sorts->addButton(RadioButton_ByThread);
    RadioButton_Split->setChecked(true);
    RadioButton_ByDate->setChecked(true);
    connect(views, &QButtonGroup::buttonClicked, this, [this] { pShowDepreciation(); });
    connect(sorts, &QButtonGroup::buttonClicked, this, [this] { pShowDepreciation(); });
    auto *settings = new QGroupBox(QStringLiteral("تنظيمات"), this);
    auto *settingsLayout = new QHBoxLayout(settings);
    for (QRadioButton *button :
         {RadioButton_Split, RadioButton_Merged, RadioButton_ByDate, RadioButton_ByThread})
        settingsLayout->addWidget(button);
    settingsLayout->addStretch();
    auto *history = new QWidget(this);
    auto *historyLayout = new QVBoxLayout(history);
    historyLayout->setContentsMargins(0, 0, 0, 0);
    historyLayout->addWidget(settings);
    historyLayout->addWidget(MyDBGrid_Calc, 1);

    PageControl = new QTabWidget(this);
    PageControl->addTab(history, QStringLiteral("سوابق استهلاک"));
    PageControl->addTab(MyDBGrid_Place, QStringLiteral("نقل و انتقال داخلي"));
    PageControl->addTab(MyDBGrid_Price, QStringLiteral("بهاي تمام شده"));
    PageControl->addTab(MyDBGrid_Method, QStringLiteral("تعديل نرخ و روش"));
    PageControl->addTab(MyDBGrid_Plaque, QStringLiteral("تغيير پلاک"));

    // Both lists print: the threads as master, the depreciation lines or the transfers as detail.
    const auto print = [this](const char *name, const QString &caption, const char *hook, bool design) {
        QAction *a = fAddAction(name, caption, [this, hook, design] {
            if (fAccessDenied(QStringLiteral("خروجی پرینت"), 31)) return;
            const DataSet *detail = PageControl->currentIndex() == 1 ? ADO_Place : ADO_Calc;
            QVariantList arguments{fTemplate()};
            if (design) arguments << windowTitle();
            arguments << QVariant::fromValue<const DataSet *>(ADO_Thread)
                      << QVariant::fromValue<const DataSet *>(detail);
            Registry::fCallHook(QLatin1String(hook), arguments);
        });
        return a;
    };
    auto *toolBar = new QToolBar(this);
    toolBar->addActions({print("AclPrinting", QStringLiteral("چاپ"), "pReportPrintQueries", false),
                         print("AclPrintPreview", QStringLiteral("نمايش"), "pReportPreviewQueries", false),
                         print("AclPrintSetup", QStringLiteral("طراحي"), "pReportDesignQueries", true)});
    toolBar->addAction(AclExit);
    auto *splitter = new QSplitter(Qt::Vertical, this);
    splitter->addWidget(threads);
    splitter->addWidget(PageControl);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addWidget(header);
    layout->addWidget(splitter, 1);
    resize(1200, 720);
}

void TForm_Ass_CardAsset::pManagerForm(int vRefRecNo)
{
    vAsset = vRefRecNo;
    pHeader();
    pOpen([this] { pOpenAssCardThreads(*ADO_Thread, vAsset); });
    pShowDepreciation();
    pOpen([this] { pOpenAssCardPlaces(*ADO_Place, vAsset); });
    pOpen([this] { pOpenAssCardPrices(*ADO_Price, vAsset); });
    pOpen([this] { pOpenAssCardMethods(*ADO_Method, vAsset); });
    pOpen([this] { pOpenAssCardPlaques(*ADO_Plaque, vAsset); });
}

void TForm_Ass_CardAsset::pHeader()
{
    try {
        AssCardHeader h;
        if (!fAssCardHeader(vAsset, h)) return;
        const QList<QLineEdit *> edits{Edit_NoPlaque, Edit_NameAsset, Edit_NoSecPlaque, Edit_CostCenter,
                                       Edit_Place,    Edit_Grantee,   Edit_Responsible, Edit_Group};
        const QStringList texts{h.plaque, h.name,    h.secPlaque,   h.costCenter,
                                h.place,  h.grantee, h.responsible, h.group};
        for (int i = 0; i < edits.size(); ++i)
            edits.at(i)->setText(texts.at(i));
        Edit_Method->setText(pAssDepCaption(fAssGroupRule(h.groupKey).style, h.rate));
        CheckBox_NotExploit->setChecked(!h.inOperation);
        // The print's fixed memos, which the module's print set-up fills from this property.
        setProperty("AssPrintMemos",
                    QVariantMap{{QStringLiteral("Memo_NoPlaque"), Edit_NoPlaque->text()},
                                {QStringLiteral("Memo_NoSecPlaque"), Edit_NoSecPlaque->text()},
                                {QStringLiteral("Memo_NameAsset"), Edit_NameAsset->text()},
                                {QStringLiteral("Memo_NameGroup"), Edit_Group->text()},
                                {QStringLiteral("Memo_Des"), Edit_Method->text()},
                                {QStringLiteral("Memo_NameGrantee"), Edit_Grantee->text()},
                                {QStringLiteral("Memo_NamePlace"), Edit_Place->text()},
                                {QStringLiteral("Memo_NameCostCenter"), Edit_CostCenter->text()},
                                {QStringLiteral("Memo_NameResponsible"), Edit_Responsible->text()},
                                {QStringLiteral("Memo_Exploit"),
                                 CheckBox_NotExploit->isChecked() ? CheckBox_NotExploit->text()
                                                                  : QStringLiteral("در حال بهره برداری")}});
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
}

void TForm_Ass_CardAsset::pShowDepreciation()
{
    const bool merged = RadioButton_Merged->isChecked();
    RadioButton_ByDate->setEnabled(!merged);
    RadioButton_ByThread->setEnabled(!merged);
    const AssCardDepreciation shown = merged                              ? AssCardDepreciation::Merged
                                      : RadioButton_ByThread->isChecked() ? AssCardDepreciation::ByThread
                                                                          : AssCardDepreciation::ByDate;
    pOpen([this, shown] { pOpenAssCardDepreciation(*ADO_Calc, vAsset, shown); });
}

QString TForm_Ass_CardAsset::fTemplate() const
{
    return PageControl->currentIndex() == 1 ? QStringLiteral("Rep_Ass_CardAsset_Place")
                                            : QStringLiteral("Rep_Ass_CardAsset");
}

void pRegisterAssCardForms()
{
    Registry::pRegisterFormClass<TForm_Ass_CardAsset>("TForm_Ass_CardAsset");
}
