#include "reports/Unit_Ass_AssetPerusal.h"

#include "reports/Unit_Ass_ReportsData.h"

#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/Unit_FiscalPeriod.h"
#include "data/DataSet.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_ListPrint.h"
#include "register/Unit_Ass_Controls.h"
#include "reports/Unit_Ass_AssetCircuit.h"
#include "reports/Unit_Ass_CardAsset.h"
#include "reports/Unit_Clr_Reports.h"
#include "session/Unit_Main_CheckGrid.h"
#include "text/Unit_SolarCalendar.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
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
    MyDBGrid_Perusal =
        fListGrid(ADO_Perusal,
                  QList<QPair<QString, QString>>{{QStringLiteral("Code"), QStringLiteral("کد")},
                                                 {QStringLiteral("Name"), QStringLiteral("عنوان")}} +
                      fAssPerusalAmounts() +
                      QList<QPair<QString, QString>>{{QStringLiteral("BarCode"), QStringLiteral("بارکد")}},
                  this);
    ComboBox_Level = new QComboBox(this);
    for (const char *name : LevelNames)
        ComboBox_Level->addItem(QString::fromUtf8(name));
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
    AclCircuit = fAddAction("AclCircuit", QStringLiteral("ليست پلاکها"), [this] { pShowCircuit(); });
    AclCircuit->setShortcut(QKeySequence(QStringLiteral("Ctrl+Alt+A")));
    const QList<QAction *> printing = fListPrintActions(
        this, [this] { return fTemplate(); }, ADO_Perusal, AclPrinting);
    auto *toolBar = new QToolBar(this);
    toolBar->addWidget(new QLabel(QStringLiteral("سطح :")));
    toolBar->addWidget(ComboBox_Level);
    toolBar->addActions({AclFilter, AclDrill, AclBackLevel, AclCircuit, AclCardAsset});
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
    layout->addWidget(Label_Path);
    layout->addWidget(MyDBGrid_Perusal, 1);
    connect(MyDBGrid_Perusal, &QAbstractItemView::doubleClicked, this, [this] {
        if (!fDrill()) pShowCircuit();
    });
    resize(1300, 700);
    vLevels = {0};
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
