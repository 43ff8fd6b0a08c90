#include "forecasts/Unit_Bud_EstimatCost.h"

#include "forecasts/Unit_Bud_EstimatCostData.h"
#include "forecasts/Unit_Bud_ForecastData.h"

#include "common/Unit_Cos_Function.h"
#include "controls/MyDBGrid.h"
#include "controls/MyDBGridColumns.h"
#include "data/Unit_DataSetHelpers.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "session/Unit_Main_CheckGrid.h"

#include <QAction>
#include <QBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QToolBar>

namespace {
// The lines' grid of both forecasts, after their own first columns.
const QList<QPair<QString, QString>> AccountColumns{
    {QStringLiteral("Row"), QStringLiteral("رديف")},
    {QStringLiteral("CodeMoein"), QStringLiteral("کد معین")},
    {QStringLiteral("NameMoein"), QStringLiteral("عنوان معین")},
    {QStringLiteral("CodeMoein1"), QStringLiteral("کد معین طرف مقابل")},
    {QStringLiteral("NameMoein1"), QStringLiteral("معین طرف مقابل")},
    {QStringLiteral("ScaleCost"), QStringLiteral("پیش بینی مبلغ هزينه ها(ماهانه)")},
    {QStringLiteral("Ratio"), QStringLiteral("تعداد ماه های دوره")}};

QList<QPair<QString, QString>> fColumns(const QString &total)
{
    QList<QPair<QString, QString>> columns = AccountColumns;
    columns << qMakePair(QStringLiteral("TotalSum"), total);
    return columns;
}

// A window action run with the standard SQL message on failure.
QAction *fSelectionAction(QWidget *owner, const QString &name, const QString &caption,
                          const std::function<void()> &run)
{
    auto *action = new QAction(caption, owner);
    action->setObjectName(name);
    QObject::connect(action, &QAction::triggered, owner, [run] {
        try {
            run();
        } catch (const SqlError &error) {
            pMsgSqlError(error);
        }
    });
    return action;
}

int fPickOneAccount(QWidget *owner)
{
    const QList<QVariantMap> rows = fCosPick(
        owner, fBudActiveMoeinsTable(), QStringLiteral("ليست حسابهاي معین"), QStringLiteral("CodeMoein"),
        QStringLiteral("کد"), QStringLiteral("NameMoein"), QStringLiteral("عنوان"));
    return rows.isEmpty() ? 0 : rows.first().value(QStringLiteral("recno")).toInt();
}

// The counter account of a window's current line.
void pCounterAccount(DataSet &lines, int account)
{
    if (lines.isEmpty() || account == 0) return;
    lines.checkBrowseMode();
    pBudSetCounterAccount(lines.value(QStringLiteral("AutoNumber")).toInt(), account);
    pReOpenDataSet(lines, QStringLiteral("AutoNumber"));
}

} // namespace

BudCostSelection::BudCostSelection(QWidget *form, QToolBar *bar, std::function<bool()> editing,
                                   std::function<void()> changed, bool kindAndArm)
    : QObject(form), vForm(form), vEditing(std::move(editing)), vChanged(std::move(changed))
{
    try {
        vArmBudget = fBudArmBudget();
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
    AclSelectStation =
        fSelectionAction(form, QStringLiteral("AclSelectSation"), QStringLiteral("ايستگاه:"), [this] {
            if (vEditing()) return;
            const QList<QVariantMap> rows =
                fCosPick(vForm, fBudActiveStationsTable(), QStringLiteral("لیست ایستگاه ها"),
                         QStringLiteral("CodeCostCenter"), QStringLiteral("کد"),
                         QStringLiteral("NameCostCenter"), QStringLiteral("عنوان"));
            if (rows.isEmpty()) return;
            vGroupFormal = rows.first().value(QStringLiteral("rngroupformal")).toInt();
            pSetStation(rows.first().value(QStringLiteral("recno")).toInt(),
                        rows.first().value(QStringLiteral("codecostcenter")).toString() +
                            QStringLiteral(" ") +
                            rows.first().value(QStringLiteral("namecostcenter")).toString());
        });
    AclSelectArm = fSelectionAction(form, QStringLiteral("AclSelectArm"), QStringLiteral("شعبه :"), [this] {
        if (vEditing()) return;
        int arm = 0;
        QString name;
        if (fBudPickArm(vForm, arm, name)) pSetArm(arm, name);
    });
    Label_Station = new QLabel(form);
    Label_Station->setObjectName(QStringLiteral("Label_BudStation"));
    Label_Arm = new QLabel(form);
    Label_Arm->setObjectName(QStringLiteral("Label_Arm"));
    RadioButton_Standard = new QRadioButton(QStringLiteral("مصوب"), form);
    RadioButton_Standard->setObjectName(QStringLiteral("RadioButton_Standard"));
    RadioButton_Standard->setChecked(true);
    RadioButton_Actual = new QRadioButton(QStringLiteral("اصلاحی"), form);
    RadioButton_Actual->setObjectName(QStringLiteral("RadioButton_Actual"));
    connect(RadioButton_Actual, &QRadioButton::toggled, this,
            [this](bool actual) { pSetKind(actual ? BudgetKind::Amendment : BudgetKind::Approved); });
    bar->addAction(AclSelectStation);
    bar->addWidget(Label_Station);
    if (!kindAndArm) {
        vArmBudget = false;
        for (QWidget *widget :
             {static_cast<QWidget *>(Label_Arm), static_cast<QWidget *>(RadioButton_Standard),
              static_cast<QWidget *>(RadioButton_Actual)})
            widget->hide();
        return;
    }
    bar->addSeparator();
    bar->addAction(AclSelectArm);
    bar->addWidget(Label_Arm)->setVisible(vArmBudget);
    AclSelectArm->setVisible(vArmBudget);
    bar->addSeparator();
    bar->addWidget(new QLabel(QStringLiteral("نوع اطلاعات"), form));
    bar->addWidget(RadioButton_Standard);
    bar->addWidget(RadioButton_Actual);
}

void BudCostSelection::pSetStation(int station, const QString &name)
{
    vStation = station;
    Label_Station->setText(name);
    vChanged();
}

void BudCostSelection::pSetArm(int arm, const QString &name)
{
    vArm = arm;
    Label_Arm->setText(name);
    vChanged();
}

void BudCostSelection::pSetKind(BudgetKind kind)
{
    if (vEditing()) {
        // The kind is chosen only while browsing.
        const QSignalBlocker blocker(RadioButton_Actual);
        const QSignalBlocker standard(RadioButton_Standard);
        (vKind == BudgetKind::Amendment ? RadioButton_Actual : RadioButton_Standard)->setChecked(true);
        return;
    }
    vKind = kind;
    vChanged();
}

BudCostForecastKey BudCostSelection::fKey(int period) const
{
    return {.period = period, .station = vStation, .kind = vKind, .arm = vArm};
}

void BudCostSelection::pPrepare(CosFetch &fetch) const
{
    fetch.RNStation = vStation;
    fetch.Actual = vKind == BudgetKind::Amendment;
    fetch.RNArm = vArm;
}

void pBudPasteMode(QAction *action, bool &pasteMode, bool paste)
{
    pasteMode = paste;
    const QString caption = paste ? QStringLiteral("چسباندن") : QStringLiteral("کپی");
    action->setText(caption);
    action->setToolTip(caption);
}

BudCostTools::BudCostTools(TForm_Cos_StationLines *form, QToolBar *bar, BudCostSelection *selection,
                           BudCostToolHooks hooks)
    : QObject(form), vForm(form), vSelection(selection), vHooks(std::move(hooks))
{
    AclCopyPaste = new QAction(QStringLiteral("کپی"), form);
    AclCopyPaste->setObjectName(QStringLiteral("AclCopyPaste"));
    connect(AclCopyPaste, &QAction::triggered, this, [this] { pCopyOrPaste(); });
    pBudPasteMode(AclCopyPaste, vPasteMode, false);
    bar->addAction(AclCopyPaste);
    bar->addAction(fSelectionAction(form, QStringLiteral("AclDeleteAll"), QStringLiteral("حذف همه"),
                                    [this] { pDeleteAll(); }));
    bar->addSeparator();
    bar->addAction(
        fSelectionAction(form, QStringLiteral("AclSelectMoein"), QStringLiteral("تعیین معین :"), [this] {
            if (!vHooks.hasRows()) return;
            const int account = fPickOneAccount(vForm);
            if (account) pSetBulkAccount(account);
        }));
    Label_BulkAccount = new QLabel(form);
    Label_BulkAccount->setObjectName(QStringLiteral("Label_BulkAccount"));
    bar->addWidget(Label_BulkAccount);
    // A station without rows is edited to paste into it (only the frame's members are read: the frame's
    // destructor changes the actions).
    connect(form->AclEdit, &QAction::changed, this, [this] {
        if (!vForm->AclEdit->isEnabled() && !vForm->fEditing() && vForm->vRNPeriod && vSelection->vStation)
            vForm->AclEdit->setEnabled(true);
    });
    bar->addAction(fSelectionAction(form, QStringLiteral("AclApplyMoein"), QStringLiteral("اعمال"), [this] {
        const TMyDBGrid *grid = vForm->MyDBGrid_Lines;
        const QString field =
            grid->currentIndex().isValid()
                ? grid->model()->headerData(grid->currentIndex().column(), Qt::Horizontal).toString()
                : QString();
        pApplyBulkAccount(field == QStringLiteral("کد معین طرف مقابل") ||
                              field == QStringLiteral("معین طرف مقابل"),
                          field == QStringLiteral("کد معین") || field == QStringLiteral("عنوان معین"));
    }));
}

void BudCostTools::pSetBulkAccount(int account)
{
    vBulkAccount = account;
    QString title;
    try {
        title = fBudMoeinTitle(account);
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
    Label_BulkAccount->setText(title);
}

void BudCostTools::pApplyBulkAccount(bool counter, bool account)
{
    if (!vForm->fEditing() || !vHooks.hasRows() || vBulkAccount <= 0 || (!counter && !account)) return;
    if (fMsgYesNo(QStringLiteral("\n") +
                  (counter ? QStringLiteral("معین طرف مقابل تغییر خواهد کرد")
                           : QStringLiteral("معین تغییر خواهد کرد")) +
                  QStringLiteral("\n\n آیا ادامه میدهید")) != mrYes)
        return;
    try {
        vForm->ADO_TempOperation.checkBrowseMode();
        pBudApplyBulkAccount(vForm->Window, vBulkAccount, counter);
        vHooks.reshow();
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
}

void BudCostTools::pDeleteAll()
{
    if (vForm->fEditing() || !vHooks.hasRows() || vHooks.deleteDenied() || fMsgDelete() != mrYes) return;
    // The forecast shown goes, its kind and branch only: a row booked into a voucher stops the whole delete.
    if (!vHooks.inTransaction(
            [this] { pBudDeleteCostForecast(vHooks.form, vSelection->fKey(vForm->vRNPeriod)); }))
        return;
    if (vHooks.reload()) pBalloonStatus(8);
}

void BudCostTools::pCopyOrPaste()
{
    if (!vPasteMode) {
        if (vForm->fEditing() || !vHooks.hasRows()) return;
        vCopy = vSelection->fKey(vForm->vRNPeriod);
        pBudPasteMode(AclCopyPaste, vPasteMode, true);
        return;
    }
    if (!vForm->fEditing() || !vForm->vRNPeriod || !vSelection->vStation) return;
    try {
        vHooks.paste(vCopy);
    } catch (const SqlError &error) {
        pMsgSqlError(error);
        return;
    }
    pBudPasteMode(AclCopyPaste, vPasteMode, false);
}

BudAccountFilter::BudAccountFilter(QWidget *form, QToolBar *bar) : QObject(form), vForm(form)
{
    Label_Group = new QLabel(form);
    Label_Group->setObjectName(QStringLiteral("Label_Group"));
    Label_Total = new QLabel(form);
    Label_Total->setObjectName(QStringLiteral("Label_Total"));
    bar->addAction(
        fSelectionAction(form, QStringLiteral("AclSelectGroup"), QStringLiteral("گروه حساب:"), [this] {
            const QList<QVariantMap> rows =
                fCosPick(vForm, fBudAccountGroupsTable(), QStringLiteral("لیست گروه حساب"),
                         QStringLiteral("CodeGroup"), QStringLiteral("کد"), QStringLiteral("NameGroup"),
                         QStringLiteral("عنوان"));
            if (!rows.isEmpty())
                pSetGroup(rows.first().value(QStringLiteral("recno")).toInt(),
                          rows.first().value(QStringLiteral("namegroup")).toString());
        }));
    bar->addWidget(Label_Group);
    bar->addAction(
        fSelectionAction(form, QStringLiteral("AclSelectTotal"), QStringLiteral("حساب کل:"), [this] {
            QVariantList values;
            const QString condition = fBudGeneralAccountsCondition(vRefGroup, values);
            const QList<QVariantMap> rows =
                fCosPick(vForm, fBudGeneralAccountsTable(), QStringLiteral("انتخاب حساب کل"),
                         QStringLiteral("CodeTotal"), QStringLiteral("کد"), QStringLiteral("NameTotal"),
                         QStringLiteral("عنوان"), condition, values);
            if (!rows.isEmpty())
                pSetTotal(rows.first().value(QStringLiteral("recno")).toInt(),
                          rows.first().value(QStringLiteral("nametotal")).toString());
        }));
    bar->addWidget(Label_Total);
}

void BudAccountFilter::pSetGroup(int group, const QString &name)
{
    vRefGroup = group;
    Label_Group->setText(name);
    pSetTotal(0, QString());
}

void BudAccountFilter::pSetTotal(int total, const QString &name)
{
    vRefTotal = total;
    Label_Total->setText(name);
}

QString BudAccountFilter::fCondition(QVariantList &values) const
{
    return fBudAccountGroupCondition(vRefGroup, vRefTotal, values);
}

QList<int> fBudPickCostAccounts(QWidget *owner, int window, BudCostForecastForm form, int period, int station,
                                const BudAccountFilter *filter)
{
    QVariantList values;
    QString condition = fBudCostAccountsCondition(window, form, period, station, values);
    if (filter) condition += filter->fCondition(values);
    const QList<QVariantMap> rows =
        fCosPick(owner, fBudCostMoeinsTable(), QStringLiteral("ليست حسابهاي معین"),
                 QStringLiteral("CodeMoein"), QStringLiteral("کد معین"), QStringLiteral("NameMoein"),
                 QStringLiteral("عنوان معین"), condition, values, true);
    QList<int> accounts;
    for (const QVariantMap &row : rows)
        accounts << row.value(QStringLiteral("recno")).toInt();
    return accounts;
}

TForm_Bud_EstimatCostOverhead::TForm_Bud_EstimatCostOverhead(QWidget *parent)
    : TForm_Cos_EstimatCostOverhead(parent, 7, QStringLiteral("Tbl_Bud_EstimateCostOverhead"),
                                    QStringLiteral("RecNo"),
                                    fColumns(QStringLiteral("جمع هزینه ها بودجه شده")))
{
    setObjectName(QStringLiteral("Form_Bud_EstimatCostOverhead"));
    setWindowTitle(QStringLiteral("پيش بيني هزينه هاي سربار"));
    pVersioned(QStringLiteral("bud.overheadforecast"),
               [this] { return QStringList{QString::number(vRNPeriod)}; });
    pWithoutStation();
    Selection = new BudCostSelection(
        this, ToolBar_Station, [this] { return fEditing(); },
        [this] {
            vRNStation = Selection->vStation;
            fReload();
        });
    // The counter account is set while editing: its bar is not the header's, which browsing alone uses.
    auto *bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("ToolBar_Lines"));
    QAction *counter = fAddAction("AclCounterMoein", QStringLiteral("معین طرف مقابل"), [this] {
        if (fEditing()) pSetCounterAccount(fPickOneAccount(this));
    });
    bar->addAction(counter);
    counter->setEnabled(false);
    connect(AclOk, &QAction::enabledChanged, counter, &QAction::setEnabled);
    Tools = new BudCostTools(this, bar, Selection,
                             {[this] { return fVerbDenied(Verb::Delete); },
                              [this](const std::function<void()> &work) { return fInTransaction(work); },
                              [this] { return !ADO_TempOperation.isEmpty(); },
                              [this](const BudCostForecastKey &copy) { pPaste(copy); },
                              [this] {
                                  pReOpenDataSet(ADO_TempOperation, QStringLiteral("AutoNumber"));
                                  pAfterReload();
                              },
                              [this] { return fReload(); }, BudCostForecastForm::Overhead});
    bar->addSeparator();
    Filter = new BudAccountFilter(this, bar);
    auto *layout = static_cast<QBoxLayout *>(this->layout());
    layout->insertWidget(layout->indexOf(MyDBGrid_Lines), bar);
}

void TForm_Bud_EstimatCostOverhead::AclEditExecute()
{
    if (!vRNPeriod || !Selection->vStation || fVerbDenied(Verb::Edit)) return;
    pUnlock(false);
}

// The copied rows become new rows of the selection shown; an account it has saved already keeps its own row,
// so the copy of it is left out.
void TForm_Bud_EstimatCostOverhead::pPaste(const BudCostForecastKey &copy)
{
    ADO_TempOperation.cancel();
    CosFetch fetch;
    fetch.FormTag = Window;
    fetch.RNPeriod = copy.period;
    fetch.RNStation = copy.station;
    fetch.Actual = copy.kind == BudgetKind::Amendment;
    fetch.RNArm = copy.arm;
    fCosTempOperation(Window, CosOperation::DelTemp | CosOperation::Fetch, fetch);
    pBudRebaseOverheadPaste(Window, Selection->fKey(vRNPeriod), Selection->vGroupFormal, vMonths);
    pReOpenDataSet(ADO_TempOperation, QStringLiteral("AutoNumber"));
    pAfterReload();
}

void TForm_Bud_EstimatCostOverhead::pPrepareFetch(CosFetch &fetch)
{
    Selection->pPrepare(fetch);
}

void TForm_Bud_EstimatCostOverhead::pSaveLines()
{
    pBudSaveCostForecast(BudCostForecastForm::Overhead, Selection->fKey(vRNPeriod), fLinesVersion());
}

void TForm_Bud_EstimatCostOverhead::pAddBudgetAccounts(const QList<int> &accounts)
{
    ADO_TempOperation.checkBrowseMode();
    pBudAddCostAccountLines({.window = Window,
                             .key = 0,
                             .groupFormal = Selection->vGroupFormal,
                             .months = vMonths,
                             .nextRow = fNextRow()},
                            Selection->fKey(vRNPeriod), accounts);
    pReOpenDataSet(ADO_TempOperation, QStringLiteral("AutoNumber"));
    pAfterReload();
}

void TForm_Bud_EstimatCostOverhead::pSetCounterAccount(int account)
{
    pCounterAccount(ADO_TempOperation, account);
    pAfterReload();
}

void TForm_Bud_EstimatCostOverhead::AclNewExecute()
{
    if (fVerbDenied(Verb::New)) return;
    if (vRNPeriod == 0 || Selection->vStation == 0) {
        pMsgError(QStringLiteral("ابتدا باید ایستگاه و دوره استاندارد انتخاب شوند"));
        return;
    }
    const QList<int> accounts = fBudPickCostAccounts(this, Window, BudCostForecastForm::Overhead, vRNPeriod,
                                                     Selection->vStation, Filter);
    if (accounts.isEmpty()) return;
    try {
        pAddBudgetAccounts(accounts);
    } catch (const SqlError &error) {
        pMsgSqlError(error);
        return;
    }
    pUnlock(true);
}

TForm_Bud_EstimatCosSalary::TForm_Bud_EstimatCosSalary(QWidget *parent)
    : TForm_Cos_StationLines(parent, 4, QStringLiteral("Tbl_Bud_EstimateSalaryCosts"), QStringLiteral("Id"),
                             {QStringLiteral("ScaleCost")})
{
    setObjectName(QStringLiteral("Form_Bud_EstimatCosSalary"));
    setWindowTitle(QStringLiteral("پيش بيني هزينه هاي حقوق ودستمزد"));
    pVersioned(QStringLiteral("bud.salarycosts"), [this] { return QStringList{QString::number(vRNPeriod)}; });
    pSetRight(Verb::New, RightNewForecast, QStringLiteral("ايجاد"));
    pSetRight(Verb::Edit, RightEditForecast, QStringLiteral("ويرايش"));
    pSetRight(Verb::Delete, RightDeleteForecast, QStringLiteral("حذف"));
    pWithoutStation();
    Selection = new BudCostSelection(
        this, ToolBar_Station, [this] { return fEditing(); },
        [this] {
            vRNStation = Selection->vStation;
            fReload();
        });
    try {
        // Makes the session's organisation rows' table, empty.
        pBudLoadSalaryForecast({});
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
    pBindBudSalaryOrganizations(ADO_Organization);
    MyDBGrid_Organization = fListGrid(&ADO_Organization,
                                      {{QStringLiteral("UnitName"), QStringLiteral("واحد سازمانی")},
                                       {QStringLiteral("PostName"), QStringLiteral("پست سازمانی")},
                                       {QStringLiteral("PeopleCount"), QStringLiteral("تعداد پرسنل فعال")}},
                                      this);
    MyDBGrid_Organization->setObjectName(QStringLiteral("MyDBGrid_EstimatCosSalary"));
    MyDBGrid_Organization->setMaximumHeight(190);
    fLinesGrid(fColumns(QStringLiteral("جمع مبلغ")));
    MyDBGrid_Lines->setObjectName(QStringLiteral("MyDBGrid_EstimatCostOverhead"));

    auto *bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("ToolBar_Organization"));
    bar->addAction(fAddAction("AclUnit", QStringLiteral("واحد سازمانی"), [this] {
        if (!fEditing() || ADO_Organization.isEmpty()) return;
        const QList<QVariantMap> rows = fCosPick(
            this, fBudOrganizationUnitsTable(), QStringLiteral("ليست واحد های سازمانی"),
            QStringLiteral("Parent"), QStringLiteral("کد"), QStringLiteral("Name"), QStringLiteral("عنوان"));
        if (!rows.isEmpty())
            pSetUnit(rows.first().value(QStringLiteral("parent")).toInt(),
                     rows.first().value(QStringLiteral("name")).toString());
    }));
    bar->addAction(fAddAction("AclPost", QStringLiteral("پست سازمانی"), [this] {
        if (!fEditing() || ADO_Organization.isEmpty()) return;
        const int unit = ADO_Organization.value(QStringLiteral("UnitCode")).toInt();
        if (unit == 0) {
            pMsgEnter(QStringLiteral("واحد سازمانی"));
            return;
        }
        const QList<QVariantMap> rows =
            fCosPick(this, fBudOrganizationPostsTable(), QStringLiteral("ليست پست های سازمانی"),
                     QStringLiteral("Parent"), QStringLiteral("کد"), QStringLiteral("Name"),
                     QStringLiteral("عنوان"), {}, {unit});
        if (rows.isEmpty()) return;
        const int post = rows.first().value(QStringLiteral("parent")).toInt();
        double people = 0;
        try {
            people = fBudPostPeople(post);
        } catch (const SqlError &error) {
            // The count is the user's to type then.
            pMsgSqlError(error);
        }
        pSetPost(post, rows.first().value(QStringLiteral("name")).toString(), people);
    }));
    bar->addSeparator();
    bar->addAction(fAddAction("AclDNew", QStringLiteral("سطر جدید"), [this] {
        if (!fEditing() || ADO_Organization.isEmpty()) return;
        ADO_Organization.checkBrowseMode();
        if (ADO_Organization.value(QStringLiteral("PostCode")).toInt() == 0) {
            pMsgEnter(QStringLiteral("پست سازمانی"));
            return;
        }
        const QList<int> accounts = fBudPickCostAccounts(this, Window, BudCostForecastForm::Salary, vRNPeriod,
                                                         Selection->vStation, Filter);
        if (!accounts.isEmpty()) pAddBudgetAccounts(accounts);
    }));
    bar->addAction(fAddAction("AclDDelete", QStringLiteral("حذف سطر"), [this] {
        if (!fEditing() || ADO_TempOperation.isEmpty()) return;
        ADO_TempOperation.cancel();
        pBudDeleteCostLine(ADO_TempOperation.value(QStringLiteral("AutoNumber")).toInt());
        pShowLines();
    }));
    bar->addAction(fAddAction("AclCounterMoein", QStringLiteral("معین طرف مقابل"), [this] {
        if (fEditing()) pSetCounterAccount(fPickOneAccount(this));
    }));
    bar->addSeparator();
    Filter = new BudAccountFilter(this, bar);
    auto *tools = new QToolBar(this);
    tools->setObjectName(QStringLiteral("ToolBar_Tools"));
    Tools =
        new BudCostTools(this, tools, Selection,
                         {[this] { return fVerbDenied(Verb::Delete); },
                          [this](const std::function<void()> &work) { return fInTransaction(work); },
                          [this] { return !ADO_Organization.isEmpty(); },
                          [this](const BudCostForecastKey &copy) { pPaste(copy); }, [this] { pShowLines(); },
                          [this] { return fReload(); }, BudCostForecastForm::Salary});
    Label_Sums = new QLabel(this);
    Label_Sums->setObjectName(QStringLiteral("Label_Sums"));
    connect(&ADO_Organization, &DataSet::currentChanged, this, [this] { pShowLines(); });
    // A typed monthly cost shows its total at once.
    connect(&ADO_TempOperation, &DataSet::stateChanged, this, [this](DataSet::State state) {
        if (state != DataSet::State::Browse || ADO_TempOperation.isEmpty()) return;
        const QVariant cost = ADO_TempOperation.value(QStringLiteral("ScaleCost"));
        const double total = cost.toDouble() * vMonths;
        if (ADO_TempOperation.value(QStringLiteral("TotalSum")).toDouble() == total) return;
        try {
            pBudSetSalaryLineTotal(ADO_TempOperation.value(QStringLiteral("AutoNumber")).toInt(), vMonths);
            QMetaObject::invokeMethod(
                this, [this] { pShowLines(); }, Qt::QueuedConnection);
        } catch (const SqlError &error) {
            pMsgSqlError(error);
        }
    });
    pLayOut({MyDBGrid_Organization, bar, tools}, nullptr, {});
    auto *layout = static_cast<QBoxLayout *>(this->layout());
    layout->insertWidget(layout->count() - 1, Label_Sums);
    resize(1100, 680);
    pEditable(false);
}

int TForm_Bud_EstimatCosSalary::fOrganizationKey() const
{
    return ADO_Organization.isOpen() && !ADO_Organization.isEmpty()
               ? ADO_Organization.value(QStringLiteral("AutoNumber")).toInt()
               : 0;
}

void TForm_Bud_EstimatCosSalary::pPeriodChanged()
{
    vMonths = vRNPeriod ? fWorkingMonthCount(vRNPeriod) : 0;
}

void TForm_Bud_EstimatCosSalary::pPrepareFetch(CosFetch &fetch)
{
    // The lines come with their rows (dbo.SP_Bud_LoadEstimateSalary): the frame's own fetch only clears.
    Selection->pPrepare(fetch);
    fetch.FormTag = 0;
}

void TForm_Bud_EstimatCosSalary::pAfterReload()
{
    try {
        const bool chosen = vRNPeriod && Selection->vStation;
        BudCostForecastKey key = Selection->fKey(chosen ? vRNPeriod : 0);
        if (!chosen) key.station = 0;
        pBudLoadSalaryForecast(key);
        pReOpenDataSet(ADO_Organization, QStringLiteral("AutoNumber"));
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
    pShowLines();
    pEditable(false);
}

void TForm_Bud_EstimatCosSalary::pShowLines()
{
    try {
        pBindBudSalaryLines(ADO_TempOperation, Window, fOrganizationKey());
        pReOpenDataSet(ADO_TempOperation, QStringLiteral("AutoNumber"));
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
    pShowSums();
}

void TForm_Bud_EstimatCosSalary::pShowSums()
{
    QString unit, monthly, station;
    try {
        const BudSalarySums sums =
            fBudSalarySums(Window, fOrganizationKey(), vMonths, vRNPeriod, Selection->vStation);
        unit = InsertComma(sums.unit);
        monthly = InsertComma(sums.monthly);
        station = InsertComma(sums.station);
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
    Label_Sums->setText(
        QStringLiteral("جمع  هزینه کل ایستگاه: %1      جمع پیش بینی هزینه: %2      جمع هزینه واحد "
                       "سازمانی: %3")
            .arg(station, monthly, unit));
}

void TForm_Bud_EstimatCosSalary::pEditable(bool editable)
{
    pCosEditableColumns(MyDBGrid_Organization, {QStringLiteral("PeopleCount")}, editable);
    for (const char *name : {"AclUnit", "AclPost", "AclDNew", "AclDDelete", "AclCounterMoein"})
        if (QAction *action = findChild<QAction *>(QLatin1String(name))) action->setEnabled(editable);
}

void TForm_Bud_EstimatCosSalary::pSetUnit(int unit, const QString &name)
{
    if (ADO_Organization.isEmpty()) return;
    ADO_Organization.edit();
    if (ADO_Organization.value(QStringLiteral("UnitCode")).toInt() != unit) {
        ADO_Organization.setValue(QStringLiteral("PostCode"), QVariant());
        ADO_Organization.setValue(QStringLiteral("PostName"), QVariant());
    }
    ADO_Organization.setValue(QStringLiteral("UnitCode"), unit);
    ADO_Organization.setValue(QStringLiteral("UnitName"), name);
    ADO_Organization.post();
}

void TForm_Bud_EstimatCosSalary::pSetPost(int post, const QString &name, double people)
{
    if (ADO_Organization.isEmpty()) return;
    ADO_Organization.edit();
    ADO_Organization.setValue(QStringLiteral("PostCode"), post);
    ADO_Organization.setValue(QStringLiteral("PostName"), name);
    ADO_Organization.setValue(QStringLiteral("PeopleCount"), people);
    ADO_Organization.post();
}

void TForm_Bud_EstimatCosSalary::pAddBudgetAccounts(const QList<int> &accounts)
{
    ADO_TempOperation.checkBrowseMode();
    pBudAddCostAccountLines({.window = Window,
                             .key = fOrganizationKey(),
                             .groupFormal = Selection->vGroupFormal,
                             .months = vMonths,
                             .nextRow = fNextRow()},
                            Selection->fKey(vRNPeriod), accounts);
    pShowLines();
}

void TForm_Bud_EstimatCosSalary::pSetCounterAccount(int account)
{
    pCounterAccount(ADO_TempOperation, account);
    pShowSums();
}

void TForm_Bud_EstimatCosSalary::AclNewExecute()
{
    if (fVerbDenied(Verb::New)) return;
    if (vRNPeriod == 0 || Selection->vStation == 0) return;
    try {
        ADO_Organization.checkBrowseMode();
        pBudAddSalaryOrganization(Selection->fKey(vRNPeriod), Selection->vGroupFormal);
        pReOpenDataSet(ADO_Organization, QStringLiteral("AutoNumber"));
        ADO_Organization.last();
    } catch (const SqlError &error) {
        pMsgSqlError(error);
        return;
    }
    pUnlock(true);
    pEditable(true);
    MyDBGrid_Organization->setFocus();
}

void TForm_Bud_EstimatCosSalary::AclEditExecute()
{
    // A station without rows is edited to paste into it.
    if (!vRNPeriod || !Selection->vStation || fVerbDenied(Verb::Edit)) return;
    pUnlock(false);
    pEditable(true);
}

// The copy's saved rows and lines (dbo.SP_Bud_PasteEstimateSalary) after the rows in hand.
void TForm_Bud_EstimatCosSalary::pPaste(const BudCostForecastKey &copy)
{
    ADO_Organization.checkBrowseMode();
    ADO_TempOperation.checkBrowseMode();
    pBudPasteSalary(copy, Selection->fKey(vRNPeriod), Selection->vGroupFormal, vMonths);
    pReOpenDataSet(ADO_Organization, QStringLiteral("AutoNumber"));
    pShowLines();
}

void TForm_Bud_EstimatCosSalary::pBeforeSave()
{
    ADO_Organization.checkBrowseMode();
}

void TForm_Bud_EstimatCosSalary::pSaveLines()
{
    pBudSaveCostForecast(BudCostForecastForm::Salary, Selection->fKey(vRNPeriod), fLinesVersion());
}

void TForm_Bud_EstimatCosSalary::AclDeleteExecute()
{
    if (ADO_Organization.isEmpty() || fVerbDenied(Verb::Delete)) return;
    const int recno = ADO_Organization.value(QStringLiteral("Recno")).toInt();
    if (fMsgDelete() != mrYes) return;
    // Its lines and their days go with it; a booked day keeps them all (the server refuses).
    if (recno && !fInTransaction([recno] { pBudDeleteSalaryOrganization(recno); })) return;
    if (fReload()) pBalloonStatus(8);
}
