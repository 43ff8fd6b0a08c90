#include "items/Unit_Fee_DefineProperties.h"

#include "Unit_DM_SalaryFee.h"
#include "controls/Unit_UiHelpers.h"
#include "data/Unit_Access.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "items/Unit_Fee_BehoofSettingsData.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QGridLayout>
#include <QToolBar>

namespace {

struct Property
{
    const char *column;
    const char *caption;
};
// In the order of saving.
constexpr Property Properties[] = {
    {"ON_OFF", "فعال"},
    {"DayCounter", "روزشمار (استفاده از فرمول در محاسبه فيش)"},
    {"FishView", "نمايش در گزارش فيش حقوقي"},
    {"SumFishNoView", "عدم تاثير در جمع فیش حقوق"},
    {"FiatView", "نمايش در حکم کارگزيني"},
    {"HasCoef", "اثر پذيري از ضريب حقوقي"},
    {"FiatPrintView", "نمايش در گزارش حکم کارگزيني"},
    {"Insurancable", "بيمه پذير"},
    {"Taxable", "ماليات پذير"},
    {"YearsBase", "عامل پایه سنوات"},
    {"Marriage", "عامل حق تاهل"},
    {"Sumable", "تاثير در جمع مزايا"},
    {"IncomeNo", "غير درآمدي"},
    {"Subable", "تاثير در جمع کسورات"},
    {"Aggregation", "نمايش تجمعي"},
    {"AggregationScore", "فرمول تجمعي"},
    {"FixCostProject", "عامل مستمر (درصد ثابت در تايم شيت)"},
    {"Timeshit", "عامل موءثر در تايم شيت"},
    {"SelectAccount", "عامل موءثر در سند حسابداری"},
    {"NotCash", "عامل موءثر در مزایای غیر نقدی"},
    {"Depository", "صندوق"},
};

// The properties that open only once set (or with no time-sheet use), unless the user switches them open.
constexpr const char *SwitchedColumns[] = {"FixCostProject", "Timeshit",   "NotCash",
                                           "SelectAccount",  "Depository", "SumFishNoView"};
const QString SwitchHint = QStringLiteral(
    "«عامل موءثر در سند حسابداری»، «عامل موءثر در تايم شيت»، «عامل مستمر»، «عامل موءثر در مزایای غیر"
    " نقدی»، «صندوق» و «عدم تاثير در جمع فیش حقوق» را قابل تغيير مي کند (Ctrl+B)");
} // namespace

TForm_Fee_DefineProperties::TForm_Fee_DefineProperties(QWidget *parent, int behoofCode,
                                                       const QString &behoofName, const BehoofPair &pair)
    : QDialog(parent), vCode(behoofCode), vPair(pair)
{
    setObjectName(QStringLiteral("Form_Fee_DefineProperties"));
    setWindowTitle(QStringLiteral("خصوصیات عامل ") + behoofName + QStringLiteral(" مرتبط با استخدامي نوع ") +
                   pair.employeeName + QStringLiteral(" در بیمه ") + pair.insuranceName);
    setLayoutDirection(Qt::RightToLeft);
    const auto action = [this](const char *name, const QString &caption, const QKeySequence &key,
                               const std::function<void()> &run) {
        auto *a = new QAction(caption, this);
        a->setObjectName(QLatin1String(name));
        a->setShortcut(key);
        connect(a, &QAction::triggered, this, [run] {
            try {
                run();
            } catch (const SqlError &e) {
                pMsgSqlError(e);
            }
        });
        addAction(a);
        return a;
    };
    AclOk = action("AclOk", QStringLiteral("تائيد"), Qt::Key_F2, [this] { AclOkExecute(); });
    AclUndo = action("AclUndo", QStringLiteral("انصراف"), QKeySequence(Qt::CTRL | Qt::Key_Z),
                     [this] { AclFetchExecute(); });
    AclExit = action("AclExit", QStringLiteral("خروج"), Qt::Key_Escape, [this] { reject(); });
    // Besides its key, the switch is a visible action: an item becomes part of the payroll voucher only here.
    AclEnableFixProject = action("AclEnableFixProject", QStringLiteral("تغيير خصوصيات سند و تايم شيت"),
                                 QKeySequence(Qt::CTRL | Qt::Key_B), [this] {
                                     for (const char *column : SwitchedColumns)
                                         vBoxes.value(QLatin1String(column))->setEnabled(true);
                                 });
    AclEnableFixProject->setToolTip(SwitchHint);
    AclEnableFixProject->setStatusTip(SwitchHint);
    auto *bar = new QToolBar(this);
    bar->addActions({AclOk, AclUndo, AclEnableFixProject, AclExit});
    auto *grid = new QGridLayout;
    int i = 0;
    for (const Property &p : Properties) {
        auto *box = new QCheckBox(QString::fromUtf8(p.caption), this);
        box->setObjectName(QStringLiteral("CheckBox_") + QLatin1String(p.column));
        vBoxes.insert(QLatin1String(p.column), box);
        grid->addWidget(box, i / 2, i % 2);
        ++i;
    }
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(bar);
    layout->addLayout(grid);
    layout->addStretch();
    QCheckBox *fishView = vBoxes.value(QStringLiteral("FishView"));
    QCheckBox *noSum = vBoxes.value(QStringLiteral("SumFishNoView"));
    connect(fishView, &QCheckBox::toggled, this, [fishView, noSum](bool on) {
        if (on) noSum->setChecked(false);
        noSum->setEnabled(noSum->isEnabled() && !fishView->isChecked());
    });
    QCheckBox *sumable = vBoxes.value(QStringLiteral("Sumable"));
    connect(sumable, &QCheckBox::clicked, this, [sumable](bool on) {
        if (on && sumable->hasFocus())
            pMsgInfo(
                QStringLiteral("عامل انتخابی را با توجه به مستمر یا غیرمستمر بودن عامل؛ در بخش اطلاعات پایه"
                               " در(فرمول) عوامل محاسبه فایل مالیات اضافه نمایید!"));
    });
    AclFetchExecute();
}

QStringList TForm_Fee_DefineProperties::fColumns()
{
    QStringList columns;
    for (const Property &p : Properties)
        columns << QLatin1String(p.column);
    return columns;
}

void TForm_Fee_DefineProperties::ShowForm(QWidget *parent, const BehoofPair &pair)
{
    const DataSet &settings = DM_SalaryFee().ADO_BehoofDetail;
    if (!settings.isOpen() || settings.isEmpty()) return;
    TForm_Fee_DefineProperties form(parent, settings.value(QStringLiteral("BehoofCode")).toInt(),
                                    settings.asString(QStringLiteral("FarsiBehoof")), pair);
    fShowFormModal(form);
}

void TForm_Fee_DefineProperties::AclFetchExecute()
{
    // The row in force today, as the items-per-insurance list shows it, after the settings' version.
    vVersion = fFeeItemSettingsVersion(vCode, vPair);
    const FeeBehoofProperties item = fFeeBehoofProperties(vCode, vPair, fColumns());
    vAgent = item.group;
    vKind = item.kind;
    vInType = item.inType;
    vHasRow = item.hasRow;
    vFromDate = item.fromDate;
    int i = 0;
    for (const Property &p : Properties) {
        QCheckBox *box = vBoxes.value(QLatin1String(p.column));
        const QSignalBlocker block(box);
        box->setChecked(item.flags.value(i));
        ++i;
    }
    vTimeSheetUse = fFeeBehoofTimeSheetUse(vCode, vPair);
    pLock();
}

void TForm_Fee_DefineProperties::pLock()
{
    using namespace FeeBehoof;
    const bool information = vAgent == AgentTypeIndex::Information;
    const bool benefit = vAgent == AgentTypeIndex::Benefit;
    const bool decree = vKind == BehoofTypeIndex::Decree;
    const auto set = [this](const char *column, bool enabled) {
        vBoxes.value(QLatin1String(column))->setEnabled(enabled);
    };
    const auto ticked = [this](const char *column) {
        return vBoxes.value(QLatin1String(column))->isChecked();
    };
    set("ON_OFF", true);
    set("DayCounter", decree && !information);
    set("FishView", true);
    set("SumFishNoView", ticked("SumFishNoView") && !ticked("FishView"));
    set("FiatView", decree);
    set("HasCoef", true);
    set("FiatPrintView", decree);
    set("Insurancable", !information);
    set("Taxable", !information);
    set("YearsBase", true);
    set("Marriage", true);
    set("Sumable", benefit);
    set("IncomeNo", benefit);
    set("Subable", vAgent == AgentTypeIndex::Deduction);
    set("Aggregation", !information && (vInType == INTypeIndex::None || vInType == INTypeIndex::Rial));
    set("AggregationScore", true);
    set("FixCostProject", benefit && !vTimeSheetUse);
    for (const char *column : {"Timeshit", "SelectAccount", "NotCash", "Depository"})
        set(column, ticked(column) && !vTimeSheetUse);
    // A greyed box says how it is opened.
    for (const char *column : SwitchedColumns) {
        QCheckBox *box = vBoxes.value(QLatin1String(column));
        box->setToolTip(box->isEnabled() ? QString()
                                         : QStringLiteral("با «تغيير خصوصيات سند و تايم شيت» (Ctrl+B) قابل"
                                                          " تغيير است"));
    }
}

bool TForm_Fee_DefineProperties::AclOkExecute()
{
    if (fAccessDenied(QStringLiteral("ويرايش"), RightBehoofProperties)) return false;
    QVariantList values;
    for (const Property &p : Properties)
        values << (vBoxes.value(QLatin1String(p.column))->isChecked() ? 1 : 0);
    bool saved = true;
    try {
        fFeeSaveBehoofFlags(vCode, vPair, vHasRow ? QVariant(vFromDate) : QVariant(), fColumns(), values,
                            vVersion);
    } catch (const SqlError &e) {
        // Changed elsewhere since it was read: the user may have the settings read again and go on.
        if (fRefusedReadAgain(e)) {
            AclFetchExecute();
            return false;
        }
        saved = false;
    }
    if (saved) pBalloonStatus(1);
    accept();
    return saved;
}
