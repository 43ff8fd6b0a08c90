#include "reports/Unit_Ass_AssetPerusal.h"

#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "data/DataSet.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_ListPrint.h"
#include "register/Unit_Ass_Controls.h"
#include "reports/Unit_Ass_CardAsset.h"
#include "session/Unit_Main_CheckGrid.h"
#include "text/Unit_SolarCalendar.h"

#include <QAction>
#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QToolBar>

namespace {
const char *const LevelKeys[] = {"Kind",        "Group",   "Place",   "CostCenter",
                                 "Responsible", "Grantee", "Project", "Plaque"};
const char *const LevelNames[] = {"نوع دارایی", "گروه دارایی",  "محل استقرار", "مرکز مسئولیت",
                                  "جمعدار",     "تحویل گیرنده", "فعالیت",      "پلاک دارایی"};
} // namespace

TForm_Ass_AssetPerusal::TForm_Ass_AssetPerusal(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Ass_AssetPerusal"));
    setWindowTitle(QStringLiteral("مرور دارايي ثابت"));
    setLayoutDirection(Qt::RightToLeft);
    pBrowseOnly();
    ADO_Perusal = new DataSet(this);
    MyDBGrid_Perusal = fListGrid(ADO_Perusal,
                                 {{QStringLiteral("Code"), QStringLiteral("کد")},
                                  {QStringLiteral("Name"), QStringLiteral("عنوان")},
                                  {QStringLiteral("StartTotal"), QStringLiteral("بهای ابتداي دوره")},
                                  {QStringLiteral("SumTotal"), QStringLiteral("اضافه طي دوره")},
                                  {QStringLiteral("SellTotal"), QStringLiteral("فروش طي دوره")},
                                  {QStringLiteral("TransTotal"), QStringLiteral("ساير تغييرات")},
                                  {QStringLiteral("EndTotal"), QStringLiteral("مانده پايان دوره")},
                                  {QStringLiteral("StartDep"), QStringLiteral("استهلاک ابتداي دوره")},
                                  {QStringLiteral("SumDep"), QStringLiteral("استهلاک طي دوره")},
                                  {QStringLiteral("SellDep"), QStringLiteral("فروخته شده")},
                                  {QStringLiteral("TransDep"), QStringLiteral("ساير تغييرات استهلاک")},
                                  {QStringLiteral("EndDep"), QStringLiteral("استهلاک پايان دوره")},
                                  {QStringLiteral("Paper"), QStringLiteral("ارزش دفتري سال جاري")},
                                  {QStringLiteral("YesterPaper"), QStringLiteral("ارزش دفتري سال قبل")},
                                  {QStringLiteral("BarCode"), QStringLiteral("بارکد")}},
                                 this);
    ComboBox_Level = new QComboBox(this);
    for (const char *name : LevelNames)
        ComboBox_Level->addItem(QString::fromUtf8(name));
    MyEdit_StartDate = fAssDateEdit(this);
    MyEdit_EndDate = fAssDateEdit(this);
    MyEdit_StartDate->setText(Session.FiscalYearStart);
    MyEdit_EndDate->setText(fReportEndDate());
    Label_Path = new QLabel(this);
    AclFilter = fAddAction("AclFilter", QStringLiteral("اعمال فيلتر"), [this] {
        vFilters = QList<int>(8, 0);
        vLevels = {ComboBox_Level->currentIndex()};
        vPath.clear();
        pFetch();
    });
    AclDrill = fAddAction("AclDrill", QStringLiteral("ريز"), [this] { fDrill(); });
    AclBackLevel = fAddAction("AclBackLevel", QStringLiteral("بازگشت"), [this] { pBack(); });
    // At the plaque level a row's RecNo is the asset itself.
    AclCardAsset = fAddAction("AclCardAsset", QStringLiteral("کارت دارايي"), [this] {
        if (vLevels.last() != 7 || ADO_Perusal->isEmpty()) return;
        TForm_Ass_CardAsset card(this);
        card.pManagerForm(ADO_Perusal->value(QStringLiteral("RecNo")).toInt());
        fShowFormModal(card);
    });
    const QList<QAction *> printing = fListPrintActions(
        this, [this] { return fTemplate(); }, ADO_Perusal, AclPrinting);
    auto *toolBar = new QToolBar(this);
    toolBar->addWidget(new QLabel(QStringLiteral("سطح :")));
    toolBar->addWidget(ComboBox_Level);
    toolBar->addWidget(new QLabel(QStringLiteral("از تاریخ :")));
    toolBar->addWidget(MyEdit_StartDate);
    toolBar->addWidget(new QLabel(QStringLiteral("تا تاریخ :")));
    toolBar->addWidget(MyEdit_EndDate);
    toolBar->addActions({AclFilter, AclDrill, AclBackLevel, AclCardAsset});
    toolBar->addActions(printing);
    toolBar->addAction(AclExit);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addWidget(Label_Path);
    layout->addWidget(MyDBGrid_Perusal, 1);
    connect(MyDBGrid_Perusal, &QAbstractItemView::doubleClicked, this, [this] { fDrill(); });
    resize(1300, 700);
    vLevels = {0};
    pFetch();
}

void TForm_Ass_AssetPerusal::pFetch()
{
    QStringList filters;
    for (int f : std::as_const(vFilters))
        filters << (f ? QString::number(f) : QStringLiteral("NULL"));
    ADO_Perusal->close();
    ADO_Perusal->setSql(
        QStringLiteral("SELECT * FROM dbo.Fun_Ass_AssetPerusal(?, ARRAY[%1]::integer[], ?, ?)")
            .arg(filters.join(u',')),
        {QString::fromLatin1(LevelKeys[vLevels.last()]), MyEdit_StartDate->text(), MyEdit_EndDate->text()});
    ADO_Perusal->open();
    Label_Path->setText(vPath.join(QString()));
    AclBackLevel->setEnabled(vLevels.size() > 1);
    AclCardAsset->setEnabled(vLevels.last() == 7);
    setProperty("AssPrintMemos", QVariantMap{{QStringLiteral("Memo_StartDate"), MyEdit_StartDate->text()},
                                             {QStringLiteral("Memo_EndDate"), MyEdit_EndDate->text()},
                                             {QStringLiteral("Memo_Des"), Label_Path->text()}});
}

bool TForm_Ass_AssetPerusal::fDrill()
{
    if (ADO_Perusal->isEmpty()) return false;
    for (int next = vLevels.last() + 1; next < 8; ++next) {
        if (vLevels.contains(next)) continue;
        const int level = vLevels.last();
        vPath << QString::fromUtf8(LevelNames[level]) + u':' + ADO_Perusal->asString(QStringLiteral("Code")) +
                     QStringLiteral(" - ") + ADO_Perusal->asString(QStringLiteral("Name")) + u'/';
        vFilters[level] = ADO_Perusal->value(QStringLiteral("RecNo")).toInt();
        vLevels << next;
        pFetch();
        return true;
    }
    return false;
}

void TForm_Ass_AssetPerusal::pBack()
{
    if (vLevels.size() < 2) return;
    vLevels.removeLast();
    vFilters[vLevels.last()] = 0;
    vPath.removeLast();
    pFetch();
}

QString TForm_Ass_AssetPerusal::fTemplate()
{
    return QStringLiteral("Rep_Ass_AssetPerusal");
}

void pRegisterAssPerusalForms()
{
    Registry::pRegisterFormClass<TForm_Ass_AssetPerusal>("TForm_Ass_AssetPerusal");
}
