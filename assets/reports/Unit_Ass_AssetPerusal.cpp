#include "reports/Unit_Ass_AssetPerusal.h"

#include "reports/Unit_Ass_ReportsData.h"

#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/Unit_FiscalPeriod.h"
#include "data/DataSet.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_ListPrint.h"
#include "forms/Unit_Main_ExportTo.h"
#include "forms/Unit_Main_ExportToChart.h"
#include "forms/Unit_MyMsgDialog.h"
#include "register/Unit_Ass_Controls.h"
#include "reports/Unit_Ass_AssetCircuit.h"
#include "reports/Unit_Ass_CardAsset.h"
#include "reports/Unit_Clr_Reports.h"
#include "session/Unit_Main_CheckGrid.h"
#include "text/Unit_SolarCalendar.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QToolBar>
#include <QToolButton>

namespace {
const char *const LevelKeys[] = {"Kind",        "Group",   "Place",   "CostCenter",
                                 "Responsible", "Grantee", "Project", "Plaque"};
const char *const LevelNames[] = {"نوع دارایی", "گروه دارایی",  "محل استقرار", "مرکز مسئولیت",
                                  "جمعدار",     "تحویل گیرنده", "فعالیت",      "پلاک دارایی"};
// The actions that start a level and that drill into it.
const char *const StartCaptions[] = {"مرور نوع دارايي",   "مرور گروه دارايي", "مرور محل استقرار",
                                     "مرور مرکز مسئوليت", "مرور جمعدار",      "مرور تحويل گيرنده",
                                     "مرور پروژه",        "مرور پلاک دارايي"};
const char *const DrillCaptions[] = {"ريز نوع دارايي",   "ريز گروه دارايي", "ريز محل استقرار",
                                     "ريز مرکز مسئوليت", "ريز جمعدار",      "ريز تحويل گيرنده",
                                     "ريز پروژه",        "ريز پلاک دارايي"};
} // namespace

QList<QPair<QString, QString>> fAssPerusalAmounts()
{
    return {{QStringLiteral("StartTotal"), QStringLiteral("بهای ابتداي دوره")},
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
            {QStringLiteral("YesterPaper"), QStringLiteral("ارزش دفتري سال قبل")}};
}

TForm_Ass_AssetPerusal::TForm_Ass_AssetPerusal(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Ass_AssetPerusal"));
    setWindowTitle(QStringLiteral("مرور دارايي ثابت"));
    setLayoutDirection(Qt::RightToLeft);
    pBrowseOnly();
    ADO_Perusal = new DataSet(this);
    MyDBGrid_Perusal = fListGrid(
        ADO_Perusal,
        QList<QPair<QString, QString>>{{QStringLiteral("Code"), QStringLiteral("کد")},
                                       {QStringLiteral("Name"), QStringLiteral("عنوان")}} +
            fAssPerusalAmounts() +
            QList<QPair<QString, QString>>{{QStringLiteral("BarCode"), QStringLiteral("بارکد")},
                                           {QStringLiteral("Technical"), QStringLiteral("مشخصات فني")}},
        this);
    // Both fiscal years the current one, from its start to today (its end when today is later).
    Period = fReportPeriod(this);
    MyEdit_StartDate = Period->MyEdit_StartDate;
    MyEdit_EndDate = Period->MyEdit_EndDate;
    MyDBGrid_Perusal->SetOptions(MyDBGrid_Perusal->Options() | dgMultiSelect);
    Label_Path = new QLabel(this);
    Label_Changed =
        new QLabel(QStringLiteral("محدوده اسناد تغيير کرده دکمه اعمال فيلتر را کليک کنيد."), this);
    Label_Changed->setStyleSheet(QStringLiteral("color: red"));
    Label_Changed->hide();
    CheckBox_Status = new QCheckBox(QStringLiteral("وضعيت"), this);
    for (const char *name : {"اضافه طي دوره", "فروش رفته", "اهدايي", "حذف شده", "نقل و انتقال"}) {
        auto *option = new QCheckBox(QString::fromUtf8(name), this);
        option->setEnabled(false);
        connect(option, &QCheckBox::toggled, Label_Changed, &QWidget::show);
        CheckBox_Options << option;
    }
    // Checking the status checks every option; unchecking clears them.
    connect(CheckBox_Status, &QCheckBox::toggled, this, [this](bool on) {
        for (QCheckBox *option : std::as_const(CheckBox_Options)) {
            option->setEnabled(on);
            option->setChecked(on);
        }
        Label_Changed->show();
    });
    for (TMyEdit *date : {MyEdit_StartDate, MyEdit_EndDate})
        connect(date, &QLineEdit::textEdited, Label_Changed, &QWidget::show);
    connect(Period, &TFiscalPeriod::changed, Label_Changed, &QWidget::show);
    AclFilter = fAddAction("AclFilter", QStringLiteral("اعمال فيلتر"), [this] { pFetch(); });
    auto *levelBar = new QToolBar(this);
    levelBar->setOrientation(Qt::Vertical);
    auto *drillBar = new QToolBar(this);
    for (int i = 0; i < 8; ++i) {
        QAction *start =
            fAddAction("AclLevel", QString::fromUtf8(StartCaptions[i]), [this, i] { pStart(i); });
        start->setObjectName(QStringLiteral("AclLevel_%1").arg(QString::fromLatin1(LevelKeys[i])));
        QAction *drill =
            fAddAction("AclDrill", QString::fromUtf8(DrillCaptions[i]), [this, i] { fDrill(i); });
        drill->setObjectName(QStringLiteral("AclDrill_%1").arg(QString::fromLatin1(LevelKeys[i])));
        AclLevels << start;
        AclDrills << drill;
        levelBar->addAction(start);
        drillBar->addAction(drill);
    }
    AclBackLevel = fAddAction("AclBackLevel", QStringLiteral("بازگشت"), [this] { pBack(); });
    // At the plaque level a row's RecNo is the asset itself.
    AclCardAsset = fAddAction("AclCardAsset", QStringLiteral("کارت دارايي"), [this] {
        if (vLevels.last() != 7 || ADO_Perusal->isEmpty()) return;
        TForm_Ass_CardAsset card(this);
        card.pManagerForm(ADO_Perusal->value(QStringLiteral("RecNo")).toInt());
        fShowFormModal(card);
    });
    AclCircuit = fAddAction("AclCircuit", QStringLiteral("ليست پلاکها"), [this] { pShowCircuit(); });
    AclCircuit->setShortcut(QKeySequence(QStringLiteral("Ctrl+Alt+A")));
    AclExportTo = fAddAction("AclExportTo", QStringLiteral("خروجی اکسل"), [this] {
        pExportList(this, ADO_Perusal, MyDBGrid_Perusal, windowTitle(), windowTitle());
    });
    AclChart = fAddAction("AclChart", QStringLiteral("انتقال به نمودار"), [this] {
        const SqlStatement review =
            fAssPerusalStatement(QString::fromLatin1(LevelKeys[vLevels.last()]), vFilters,
                                 MyEdit_StartDate->text(), MyEdit_EndDate->text(), fStatus());
        TForm_Main_ExportToChart chart(this);
        try {
            chart.AddFieldToLisBox(QStringLiteral("SELECT * FROM (%1) p WHERE true").arg(review.sql),
                                   review.values, ADO_Perusal, MyDBGrid_Perusal,
                                   QStringLiteral("مرور دارايي ثابت"));
        } catch (const SqlError &e) {
            pMsgServerRefusal(e);
            return;
        }
        fShowFormModal(chart);
    });
    const QList<QAction *> printing = fListPrintActions(
        this, [this] { return fTemplate(); }, ADO_Perusal, AclPrinting);
    auto *toolBar = new QToolBar(this);
    toolBar->addActions({AclBackLevel, AclCircuit, AclCardAsset, AclExportTo, AclChart});
    // The period group folds to its title so that the grid keeps its height.
    auto *periodBox = new QGroupBox(QStringLiteral("محدوده اسناد"), this);
    periodBox->setCheckable(true);
    auto *periodPanel = new QWidget(periodBox);
    auto *periodLayout = new QHBoxLayout(periodPanel);
    periodLayout->setContentsMargins(0, 0, 0, 0);
    periodLayout->addLayout(Period->fLayout(periodPanel));
    auto *statusBox = new QVBoxLayout;
    statusBox->addWidget(CheckBox_Status);
    auto *options = new QHBoxLayout;
    for (QCheckBox *option : std::as_const(CheckBox_Options))
        options->addWidget(option);
    statusBox->addLayout(options);
    statusBox->addWidget(Label_Changed);
    periodLayout->addLayout(statusBox);
    periodLayout->addStretch(1);
    auto *filter = new QToolButton(periodPanel);
    filter->setDefaultAction(AclFilter);
    filter->setToolButtonStyle(Qt::ToolButtonTextOnly);
    periodLayout->addWidget(filter, 0, Qt::AlignBottom);
    (new QVBoxLayout(periodBox))->addWidget(periodPanel);
    connect(periodBox, &QGroupBox::toggled, periodPanel, &QWidget::setVisible);
    periodBox->setChecked(true);
    toolBar->addActions(printing);
    toolBar->addAction(AclExit);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addWidget(periodBox);
    auto *grid = new QVBoxLayout;
    grid->addWidget(drillBar);
    grid->addWidget(Label_Path);
    grid->addWidget(MyDBGrid_Perusal, 1);
    auto *body = new QHBoxLayout;
    body->addWidget(levelBar);
    body->addLayout(grid, 1);
    layout->addLayout(body, 1);
    connect(MyDBGrid_Perusal, &QAbstractItemView::doubleClicked, this, [this] {
        if (!fDrill()) pShowCircuit();
    });
    resize(1300, 700);
    pStart(0);
}

void TForm_Ass_AssetPerusal::pStart(int level)
{
    vFilters = QList<int>(8, 0);
    vLevels = {level};
    vKeys.clear();
    vPath.clear();
    for (int i = 0; i < AclDrills.size(); ++i)
        AclDrills.at(i)->setEnabled(i != level);
    pFetch();
}

void TForm_Ass_AssetPerusal::pFetch()
{
    pOpenAssPerusal(*ADO_Perusal, QString::fromLatin1(LevelKeys[vLevels.last()]), vFilters,
                    MyEdit_StartDate->text(), MyEdit_EndDate->text(), fStatus());
    Label_Changed->hide();
    Label_Path->setText(vPath.join(QString()));
    AclBackLevel->setEnabled(vLevels.size() > 1);
    AclCardAsset->setEnabled(vLevels.last() == 7);
    const QString name = QString::fromUtf8(LevelNames[vLevels.last()]);
    TDBGridColumns &columns = MyDBGrid_Perusal->Columns();
    for (int i = 0; i < columns.Count(); ++i) {
        if (columns[i]->FieldName() == QLatin1String("Code"))
            columns[i]->Title().SetCaption(QStringLiteral("کد ") + name);
        else if (columns[i]->FieldName() == QLatin1String("Name"))
            columns[i]->Title().SetCaption(QStringLiteral("عنوان ") + name);
    }
    setProperty("AssPrintMemos", QVariantMap{{QStringLiteral("Memo_StartDate"), MyEdit_StartDate->text()},
                                             {QStringLiteral("Memo_EndDate"), MyEdit_EndDate->text()},
                                             {QStringLiteral("Memo_Des"), Label_Path->text()}});
}

bool TForm_Ass_AssetPerusal::fDrill()
{
    for (int next = vLevels.last() + 1; next < 8; ++next)
        if (!vLevels.contains(next)) return fDrill(next);
    return false;
}

bool TForm_Ass_AssetPerusal::fDrill(int next)
{
    if (ADO_Perusal->isEmpty() || vLevels.contains(next)) return false;
    const int level = vLevels.last();
    vPath << QString::fromUtf8(LevelNames[level]) + u':' + ADO_Perusal->asString(QStringLiteral("Code")) +
                 QStringLiteral(" - ") + ADO_Perusal->asString(QStringLiteral("Name")) + u'/';
    vFilters[level] = ADO_Perusal->value(QStringLiteral("RecNo")).toInt();
    vKeys << vFilters[level];
    vLevels << next;
    AclDrills.at(next)->setEnabled(false);
    pFetch();
    return true;
}

// Back to the level drilled from, standing on the row drilled from.
void TForm_Ass_AssetPerusal::pBack()
{
    if (vLevels.size() < 2) return;
    AclDrills.at(vLevels.takeLast())->setEnabled(true);
    vFilters[vLevels.last()] = 0;
    vPath.removeLast();
    pFetch();
    ADO_Perusal->locate({QStringLiteral("RecNo")}, {vKeys.takeLast()});
}

QList<bool> TForm_Ass_AssetPerusal::fStatus() const
{
    QList<bool> flags;
    if (CheckBox_Status->isChecked())
        for (const QCheckBox *option : CheckBox_Options)
            flags << option->isChecked();
    return flags;
}

void TForm_Ass_AssetPerusal::pShowCircuit()
{
    QList<int> rows;
    for (const QString &key : MyDBGrid_Perusal->fChosenValues(QStringLiteral("RecNo")))
        if (key.toInt()) rows << key.toInt();
    if (rows.isEmpty()) return;
    TForm_Ass_AssetCircuit circuit(this);
    circuit.pManagerForm(QString::fromLatin1(LevelKeys[vLevels.last()]), vFilters, rows,
                         MyEdit_StartDate->text(), MyEdit_EndDate->text(), fStatus(),
                         Label_Path->text() + u' ' + ADO_Perusal->asString(QStringLiteral("Name")));
    fShowFormModal(circuit);
}

QString TForm_Ass_AssetPerusal::fTemplate()
{
    return QStringLiteral("Rep_Ass_AssetPerusal");
}

void pRegisterAssPerusalForms()
{
    Registry::pRegisterFormClass<TForm_Ass_AssetPerusal>("TForm_Ass_AssetPerusal");
}
