#include "reports/Unit_Arm_AccountPerusal.h"

#include "companies/Unit_Arm_Main_DefineCompany.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "reports/Unit_Arm_AccountPerusalData.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QProgressDialog>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTime>
#include <QToolButton>
#include <QTreeWidget>

namespace {
const QString TurnoverHook = QStringLiteral("TForm_Arm_AccountCircuit.ShowTurnover");
const QString AnalysisHook = QStringLiteral("TForm_Arm_AccountPerusalOneArm.ShowDecomposition");
} // namespace

TForm_Arm_AccountPerusal::TForm_Arm_AccountPerusal(QWidget *parent, bool oneArm)
    : TForm_Acc_AccountPerusal(parent, Variant::Derived), vOneArm(oneArm), vCompany(Session.CompanyCode)
{
    setObjectName(oneArm ? QStringLiteral("Form_Arm_AccountPerusalOneArm")
                         : QStringLiteral("Form_Arm_AccountPerusal"));
    vHeadTable = QStringLiteral("Tbl_Arm_HeadDocumentAccounting");
    // The legal-book turnover is the accounting ledger's; the group's turnover and the company's account
    // analysis open where their windows are installed. The special filter picks the group's vouchers.
    // The analysis lists one company's lines: a consolidated review's companies number theirs apart.
    AclDecomposition->setText(QStringLiteral("آنالیز حساب"));
    AclDecomposition->setVisible(oneArm && Registry::fHasHook(AnalysisHook));
    pFilterScope();
    CheckBox_BookTotal->setChecked(false);
    CheckBox_BookTotal->hide();
    AclCircuit->setVisible(Registry::fHasHook(TurnoverHook));
    // Which ledger the review reads, so that it is not taken for the accounting ledger's.
    Label_Ledger =
        new QLabel(QStringLiteral("این گزارش اسناد دفتر تجمیع و ترکیب را می خواند؛ اسنادی که با "
                                  "«انتقال اسناد» به دفتر حسابداری شرکت اصلی رفته اند در آن نیستند."),
                   this);
    Label_Ledger->setObjectName(QStringLiteral("Label_Ledger"));
    if (auto *box = qobject_cast<QBoxLayout *>(layout())) box->insertWidget(1, Label_Ledger);
    if (oneArm) return;

    AclRefresh =
        fAddAction("AclRefresh", QStringLiteral("به روز رسانی اطلاعات"), [this] { AclRefreshExecute(); });

    pAddLevel(QStringLiteral("Company"), QStringLiteral("شرکت"), QString(), QStringLiteral("شرکت:"),
              QStringLiteral("مرور شرکت ها"), QStringLiteral("ریز شرکت ها"));
    // Branches are each company's own: no branch level over the group.
    pShowLevel(QStringLiteral("Arm"), false);

    auto *panel = new QGroupBox(QStringLiteral("لیست شرکت ها"), this);
    auto *modeBox = new QGroupBox(QStringLiteral("سطح گزارش شرکت"), panel);
    RadioButton_Aggregate = new QRadioButton(QStringLiteral("نمایش تجمیعی"), modeBox);
    RadioButton_Independent = new QRadioButton(QStringLiteral("نمایش مستقل"), modeBox);
    RadioButton_Aggregate->setChecked(true);
    auto *modes = new QButtonGroup(this);
    modes->addButton(RadioButton_Aggregate);
    modes->addButton(RadioButton_Independent);
    auto *modeRow = new QHBoxLayout(modeBox);
    modeRow->addWidget(RadioButton_Aggregate);
    modeRow->addWidget(RadioButton_Independent);
    connect(RadioButton_Aggregate, &QRadioButton::toggled, this, [this] {
        pFilterScope();
        Label_Warning->pStart();
    });
    TreeView_Company = new QTreeWidget(panel);
    TreeView_Company->setObjectName(QStringLiteral("TreeView_Company"));
    TreeView_Company->setHeaderHidden(true);
    TreeView_Company->setMaximumWidth(230);
    TreeView_Company->setMinimumHeight(70);
    // The list takes the height the period's boxes leave beside it, not a height of its own: the review's
    // rows below keep the window's room (at 1366x768 they were down to a row and a half).
    TreeView_Company->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
    QHash<int, QTreeWidgetItem *> items;
    try {
        items = fFillCompanyTree(TreeView_Company);
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
    if (QTreeWidgetItem *own = items.value(Session.CompanyCode)) TreeView_Company->setCurrentItem(own);
    // With the session's company alone there is nothing to aggregate.
    RadioButton_Aggregate->setVisible(items.size() > 1);
    connect(TreeView_Company, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *item) {
        if (item) pChooseCompany(item->data(0, Qt::UserRole).toInt());
    });
    auto *panelLayout = new QVBoxLayout(panel);
    panelLayout->addWidget(modeBox);
    panelLayout->addWidget(TreeView_Company, 1);
    // Beside the companies: the range's stored report is the chosen company's.
    auto *refresh = new QToolButton(panel);
    refresh->setDefaultAction(AclRefresh);
    panelLayout->addWidget(refresh);
    vOptionsLayout->insertWidget(0, panel);
    pFilterScope();
}

void TForm_Arm_AccountPerusal::pChooseCompany(int company)
{
    if (company == vCompany) return;
    vCompany = company;
    vChartCompany = company;
    if (TreeView_Company)
        for (QTreeWidgetItemIterator it(TreeView_Company); *it; ++it)
            if ((*it)->data(0, Qt::UserRole).toInt() == company && TreeView_Company->currentItem() != *it)
                TreeView_Company->setCurrentItem(*it);
    pFilterScope();
    // Another chart: its restrictions and drill path mean nothing there.
    if (!vEStatus.isEmpty()) pSwitchLevel(fLevels().value(0, QStringLiteral("Group")));
}

void TForm_Arm_AccountPerusal::pFilterScope()
{
    vSpecialFilter.headTable = QStringLiteral("Tbl_Arm_HeadDocumentAccounting");
    vSpecialFilter.companies = fRangeCompanies();
    vSpecialFilter.chart = vCompany;
}

bool TForm_Arm_AccountPerusal::fAggregate() const
{
    return !vOneArm && RadioButton_Aggregate && RadioButton_Aggregate->isChecked();
}

QString TForm_Arm_AccountPerusal::fBuildSql(const PerusalRequest &request, QVariantList &values) const
{
    values.clear();
    QStringList arguments = fPerusalArguments(request, values);
    arguments << QStringLiteral("p_review_company => ?") << QStringLiteral("p_aggregate => ?")
              << QStringLiteral("p_one_arm => ?");
    // Another period than the last build's is summed from the lines, whatever is stored for it.
    const bool rebuild = vRebuild || request.startDate != vStartDate || request.endDate != vEndDate;
    vStartDate = request.startDate;
    vEndDate = request.endDate;
    arguments << QStringLiteral("p_rebuild => ?");
    values << vCompany << fAggregate() << vOneArm << rebuild;
    return fArmPerusalBuildSql(arguments);
}

QString TForm_Arm_AccountPerusal::fShownSql(QVariantList &values) const
{
    values.clear();
    return fArmPerusalRowsSql();
}

QString TForm_Arm_AccountPerusal::fTemplateName(bool currency, bool six) const
{
    if (vOneArm) return TForm_Acc_AccountPerusal::fTemplateName(currency, six);
    return QStringLiteral("Rep_Arm_AccountPerusal%1%2")
        .arg(currency ? QStringLiteral("EN") : QString(), six ? QStringLiteral("6") : QStringLiteral("4"));
}

QList<int> TForm_Arm_AccountPerusal::fRangeCompanies() const
{
    if (!fAggregate()) return {vCompany};
    try {
        return fArmGroupCompanies(vCompany);
    } catch (const SqlError &e) {
        // The review then covers the company alone, and the user knows why.
        pMsgSqlError(e);
        return {vCompany};
    }
}

QVariantMap TForm_Arm_AccountPerusal::fGroupTurnoverRequest() const
{
    QVariantMap request = fTurnoverRequest();
    if (request.isEmpty()) return request;
    request.insert(QStringLiteral("Company"), vCompany);
    request.insert(QStringLiteral("Aggregate"), fAggregate());
    request.insert(QStringLiteral("OneArm"), vOneArm);
    // The group's turnover names the fiscal year of the period's end by dates too.
    request.insert(QStringLiteral("p_end_year"), fPerusalRequest().endYear);
    return request;
}

void TForm_Arm_AccountPerusal::AclCircuitExecute()
{
    const QVariantMap request = fGroupTurnoverRequest();
    if (request.isEmpty() || !Registry::fHasHook(TurnoverHook)) return;
    Registry::fCallHook(TurnoverHook, {request});
}

void TForm_Arm_AccountPerusal::AclDecompositionExecute()
{
    const QVariantMap request = fGroupTurnoverRequest();
    if (request.isEmpty() || !vOneArm || !Registry::fHasHook(AnalysisHook)) return;
    Registry::fCallHook(AnalysisHook, {request});
}

void TForm_Arm_AccountPerusal::AclRefreshExecute()
{
    if (fMsgYesNo(QStringLiteral(
            "گزارش ذخیره شده در بازه انتخابی  حذف شده و مجددا ایجاد میشود! آیا مطمئنید؟")) != mrYes)
        return;
    QProgressDialog progress(this);
    progress.setWindowTitle(
        QStringLiteral("(") + QTime::currentTime().toString(QStringLiteral("HH:mm:ss")) +
        QStringLiteral("):  ") +
        QStringLiteral("لطفا تا اتمام عملیات منتظر بمانید! تهیه گزارش ممکن است بیش از چند "
                       "دقیقه به طول بیانجامد ") +
        QStringLiteral(" ... "));
    progress.setCancelButton(nullptr);
    progress.setRange(0, 100);
    progress.setValue(100);
    progress.show();
    vRebuild = true;
    pSPPerusal();
    vRebuild = false;
}

TForm_Arm_AccountPerusal *TForm_Arm_AccountPerusal::fOpenAt(QWidget *owner,
                                                            const QList<QPair<QString, QVariant>> &steps)
{
    auto *review = new TForm_Arm_AccountPerusal(owner);
    review->show();
    pPerusalSteps(review, steps);
    return review;
}

void pRegisterGroupReviews()
{
    Registry::pRegisterFormClass<TForm_Arm_AccountPerusal>("TForm_Arm_AccountPerusal");
    Registry::pRegisterForm(QStringLiteral("TForm_Arm_AccountPerusalOneArm"), [](QWidget *owner) {
        auto *form = new TForm_Arm_AccountPerusal(owner, true);
        return RegisteredForm{form, form->windowTitle()};
    });
    Registry::pRegisterHook(QStringLiteral("TForm_Arm_AccountPerusal.ShowLine"), [](const QVariantList &a) {
        QList<QPair<QString, QVariant>> steps;
        for (const QVariant &step : a.value(0).toList())
            steps << qMakePair(step.toList().value(0).toString(), step.toList().value(1));
        TForm_Arm_AccountPerusal *review =
            TForm_Arm_AccountPerusal::fOpenAt(QApplication::activeWindow(), steps);
        review->setAttribute(Qt::WA_DeleteOnClose);
        return QVariant::fromValue<QObject *>(review);
    });
}
