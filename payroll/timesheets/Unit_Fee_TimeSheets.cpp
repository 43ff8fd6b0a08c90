#include "timesheets/Unit_Fee_TimeSheets.h"

#include "posting/Unit_Fee_PostingData.h"
#include "timesheets/Unit_Fee_TimeSheetsData.h"

#include "controls/MyControlExit.h"
#include "controls/MyDBGrid.h"
#include "controls/Unit_UiHelpers.h"
#include "data/DataSet.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_DataSetHelpers.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "items/Unit_Fee_Items.h"
#include "loanfund/Unit_Loan_Record.h"
#include "month/Unit_Fee_EmployeeDate.h"
#include "session/Unit_Main_CheckGrid.h"

#include "data/Unit_XlsxReader.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_FileDialogs.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QButtonGroup>
#include <QChartView>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QJsonObject>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QPieSeries>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QShortcut>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <cmath>

namespace {
const QStringList MonthNames{QStringLiteral("فروردین"), QStringLiteral("اردیبهشت"), QStringLiteral("خرداد"),
                             QStringLiteral("تیر"),     QStringLiteral("مرداد"),    QStringLiteral("شهریور"),
                             QStringLiteral("مهر"),     QStringLiteral("آبان"),     QStringLiteral("آذر"),
                             QStringLiteral("دی"),      QStringLiteral("بهمن"),     QStringLiteral("اسفند")};

// The twelve payroll months of the fiscal year, from its first month, as year * 100 + month.
QComboBox *fMonthBox(QWidget *parent)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(QStringLiteral("ComboBox_Month"));
    const QString start = Session.FiscalYearStart;
    int year = start.left(4).toInt();
    int month = start.mid(5, 2).toInt();
    if (year == 0) year = 1403;
    if (month < 1) month = 1;
    for (int i = 0; i < 12; ++i) {
        box->addItem(MonthNames.value(month - 1) + u' ' + QString::number(year), year * 100 + month);
        if (++month > 12) {
            month = 1;
            ++year;
        }
    }
    return box;
}

QRadioButton *fSheetRadio(QButtonGroup *group, int id, const QString &caption, QWidget *parent,
                          QBoxLayout *layout)
{
    auto *button = new QRadioButton(caption, parent);
    group->addButton(button, id);
    layout->addWidget(button);
    return button;
}

// Runs one data call of a window's action; false (the user told) when the server refuses it.
bool fSheetRun(const std::function<void()> &call)
{
    try {
        call();
        return true;
    } catch (const SqlError &error) {
        pMsgError(error.text);
        return false;
    }
}
} // namespace

TForm_Fee_TimeSheetType::TForm_Fee_TimeSheetType(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form_Fee_TimeSheetType"));
    setWindowTitle(QStringLiteral("مبناي تايم شيت (درصد)"));
    setLayoutDirection(Qt::RightToLeft);
    vYear = PayrollPeriod().Year > 0 ? PayrollPeriod().Year : Session.FiscalYearStart.left(4).toInt();
    auto *layout = new QVBoxLayout(this);
    auto *input = new QHBoxLayout;
    input->addWidget(new QLabel(QStringLiteral(" نوع ورودي در تسهيم تايم شيت"), this));
    RadioGroup_Input = new QButtonGroup(this);
    fSheetRadio(RadioGroup_Input, 1, QStringLiteral("درصد"), this, input)->setChecked(true);
    fSheetRadio(RadioGroup_Input, 0, QStringLiteral("دقيقه : ساعت"), this, input);
    layout->addLayout(input);
    auto *project = new QHBoxLayout;
    project->addWidget(new QLabel(QStringLiteral("فعالیت جذب نشده"), this));
    ComboBox_Project = new QComboBox(this);
    ComboBox_Project->setObjectName(QStringLiteral("ComboBox_Project"));
    TLoanRecordForm::pFillKeys(ComboBox_Project, fFeeProjectKeys());
    project->addWidget(ComboBox_Project, 1);
    layout->addLayout(project);
    auto *bar = new QHBoxLayout;
    QPushButton *ok = fNamedButton("BitBtn_Ok", QStringLiteral("تائيد"), this);
    QPushButton *undo = fNamedButton("BitBtn_Undo", QStringLiteral("لغو"), this);
    QPushButton *exit = fNamedButton("BitBtn_Exit", QStringLiteral("خروج"), this);
    for (QPushButton *b : {ok, undo, exit})
        bar->addWidget(b);
    layout->addLayout(bar);
    layout->addWidget(new QLabel(QStringLiteral(" سال موثر ") + QString::number(vYear), this));
    ok->setShortcut(QKeySequence(Qt::Key_F2));
    undo->setShortcut(QKeySequence(QStringLiteral("Ctrl+Z")));
    connect(ok, &QPushButton::clicked, this, [this] { AclOkExecute(); });
    connect(undo, &QPushButton::clicked, this, [this] { AclSearchExecute(); });
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
    AclSearchExecute();
    resize(520, 200);
}

void TForm_Fee_TimeSheetType::AclSearchExecute()
{
    const std::optional<FeeTimeSheetSetting> setting = fFeeTimeSheetSetting(vYear);
    RadioGroup_Input->button(!setting || setting->input == TimeSheetInput::Percent ? 1 : 0)->setChecked(true);
    if (setting) ComboBox_Project->setCurrentIndex(ComboBox_Project->findData(setting->project));
}

bool TForm_Fee_TimeSheetType::AclOkExecute()
{
    if (fAccessDenied(QStringLiteral("ذخیره"), RightTimeSheetSettings, 0, true)) return false;
    if (ComboBox_Project->currentIndex() < 0) {
        pMsgEnter(QStringLiteral("فعالیت"));
        return false;
    }
    if (!fSheetRun([&] {
            pSaveFeeTimeSheetSetting(vYear, RadioGroup_Input->checkedId(), ComboBox_Project->currentData());
        }))
        return false;
    AclSearchExecute();
    pBalloonStatus(1);
    return true;
}

TForm_Fee_CostCenterProject::TForm_Fee_CostCenterProject(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form_Fee_CostCenterProject"));
    setWindowTitle(QStringLiteral(" ارتباط مراکز هزينه با فعالیت"));
    setLayoutDirection(Qt::RightToLeft);
    auto *layout = new QHBoxLayout(this);
    ADO_CostCenter = new DataSet(this);
    MyDBGrid_CostCenter = fListGrid(ADO_CostCenter,
                                    {{QStringLiteral("CodeCostCenter"), QStringLiteral("کد مرکز هزينه")},
                                     {QStringLiteral("NameCostCenter"), QStringLiteral("نام مرکز هزينه")},
                                     {QStringLiteral("TypeCostCenter"), QStringLiteral("نوع مرکز هزينه")}},
                                    this);
    MyDBGrid_CostCenter->setObjectName(QStringLiteral("MyDBGrid_CostCenter"));
    ADO_Project = new DataSet(this);
    MyDBGrid_Project = fListGrid(ADO_Project,
                                 {{QStringLiteral("CodeProject"), QStringLiteral("کد فعالیت")},
                                  {QStringLiteral("NameProject"), QStringLiteral("نام فعالیت")}},
                                 this);
    MyDBGrid_Project->setObjectName(QStringLiteral("MyDBGrid_Project"));
    ADO_Links = new DataSet(this);
    MyDBGrid_Links = fListGrid(ADO_Links,
                               {{QStringLiteral("CodeProject"), QStringLiteral("کد فعالیت")},
                                {QStringLiteral("NameProject"), QStringLiteral("نام فعالیت")}},
                               this);
    MyDBGrid_Links->setObjectName(QStringLiteral("MyDBGrid_Links"));
    CheckBox_InactiveCenters = new QCheckBox(QStringLiteral("نمايش غير فعال ها"), this);
    CheckBox_InactiveCenters->setObjectName(QStringLiteral("CheckBox_InactiveCenters"));
    CheckBox_InactiveProjects = new QCheckBox(QStringLiteral("نمايش غير فعال ها"), this);
    CheckBox_InactiveProjects->setObjectName(QStringLiteral("CheckBox_InactiveProjects"));
    BitBtn_Refresh = fNamedButton("BitBtn_Refresh", QStringLiteral("به روز رساني ليست"), this);
    QPushButton *refreshProjects =
        fNamedButton("BitBtn_RefreshProject", QStringLiteral("به روز رساني ليست"), this);
    QPushButton *newCenter =
        fNamedButton("BitBtn_NewCostCenter", QStringLiteral("تعريف مرکز هزينه جديد"), this);
    QPushButton *newProject = fNamedButton("BitBtn_NewProject", QStringLiteral("تعريف پروژه جديد"), this);
    const auto column = [this](const QString &title, QWidget *grid, const QList<QWidget *> &below) {
        auto *box = new QVBoxLayout;
        box->addWidget(new QLabel(title, this));
        box->addWidget(grid);
        auto *row = new QHBoxLayout;
        for (QWidget *w : below)
            row->addWidget(w);
        row->addStretch();
        box->addLayout(row);
        return box;
    };
    layout->addLayout(column(QStringLiteral("ليست مراکز هزينه"), MyDBGrid_CostCenter,
                             {CheckBox_InactiveCenters, BitBtn_Refresh, newCenter}),
                      3);
    layout->addLayout(column(QStringLiteral("ليست تمام فعالیت ها"), MyDBGrid_Project,
                             {CheckBox_InactiveProjects, refreshProjects, newProject}),
                      2);
    auto *buttons = new QVBoxLayout;
    buttons->addStretch();
    BitBtn_Edit = fNamedButton("BitBtn_Edit", QStringLiteral("ويرايش"), this);
    BitBtn_Undo = fNamedButton("BitBtn_Undo", QStringLiteral("لغو"), this);
    const QList<std::tuple<const char *, QString, std::function<void()>>> actions{
        {"BitBtn_AddItem", QStringLiteral("افزودن پروژه به ليست"), [this] { AclAddItemExecute(); }},
        {"BitBtn_SelectAll", QStringLiteral("افزودن تمام پروژه ها به ليست"),
         [this] { AclAddItemExecute(true); }},
        {"BitBtn_DelItem", QStringLiteral("حذف پروژه از ليست"), [this] { AclDelItemExecute(); }},
        {"BitBtn_DeSelectAll", QStringLiteral("حذف تمام پروژه ها از ليست"),
         [this] { AclDelItemExecute(true); }}};
    for (const auto &[name, caption, run] : actions) {
        QPushButton *b = fNamedButton(name, caption, this);
        connect(b, &QPushButton::clicked, this, run);
        buttons->addWidget(b);
    }
    buttons->addSpacing(12);
    // The moves in the cost centres, whose links the chosen list shows.
    for (QAction *move : fNavigationActions(this, ADO_CostCenter, QStringLiteral("Acl%1"),
                                            {QStringLiteral("سطر اول"), QStringLiteral("سطر قبل"),
                                             QStringLiteral("سطر بعد"), QStringLiteral("سطر آخر")})
                             .all()) {
        auto *button = new QToolButton(this);
        button->setDefaultAction(move);
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        buttons->addWidget(button);
    }
    buttons->addSpacing(12);
    buttons->addWidget(BitBtn_Edit);
    buttons->addWidget(BitBtn_Undo);
    QPushButton *exit = fNamedButton("BitBtn_Exit", QStringLiteral("خروج"), this);
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(exit);
    buttons->addStretch();
    layout->addLayout(buttons);
    // The chosen activities show their codes and names whole beside the other lists' buttons.
    MyDBGrid_Links->setMinimumWidth(280);
    layout->addLayout(column(QStringLiteral("فعالیت هاي انتخاب شده"), MyDBGrid_Links, {}), 2);
    const QList<std::pair<QKeySequence, std::function<void()>>> keys{
        {QKeySequence(Qt::Key_F3), [this] { AclEditExecute(); }},
        {QKeySequence(Qt::CTRL | Qt::Key_Z), [this] { AclUndoExecute(); }}};
    for (const auto &[key, run] : keys) {
        auto *action = new QAction(this);
        action->setShortcut(key);
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, run);
        addAction(action);
    }
    connect(BitBtn_Edit, &QPushButton::clicked, this, [this] { AclEditExecute(); });
    connect(BitBtn_Undo, &QPushButton::clicked, this, [this] { AclUndoExecute(); });
    connect(BitBtn_Refresh, &QPushButton::clicked, this, [this] { pReadCostCenters(); });
    connect(refreshProjects, &QPushButton::clicked, this, [this] { pReadProjects(); });
    connect(CheckBox_InactiveCenters, &QCheckBox::toggled, this, [this] { pReadCostCenters(); });
    connect(CheckBox_InactiveProjects, &QCheckBox::toggled, this, [this] { pReadProjects(); });
    connect(newCenter, &QPushButton::clicked, this,
            [this] { pShowDefinition(m_costCenterForm, QStringLiteral("TForm_Acc_DefineCostCenter")); });
    connect(newProject, &QPushButton::clicked, this,
            [this] { pShowDefinition(m_projectForm, QStringLiteral("TForm_Acc_DefineProject")); });
    connect(ADO_CostCenter, &DataSet::currentChanged, this, [this] {
        if (vFollowing) pReadLinks();
    });
    pReadCostCenters();
    pReadProjects();
    pSetFollowing(true);
    resize(1300, 600);
}

// The active cost centres, or all with "نمايش غير فعال ها"; the current row kept.
void TForm_Fee_CostCenterProject::pReadCostCenters()
{
    if (!vFollowing) return;
    pOpenFeeCostCenters(*ADO_CostCenter, CheckBox_InactiveCenters->isChecked());
    pReadLinks();
}

void TForm_Fee_CostCenterProject::pReadProjects()
{
    pOpenFeeProjects(*ADO_Project, CheckBox_InactiveProjects->isChecked());
}

// One window of each definition, brought forward when already open.
void TForm_Fee_CostCenterProject::pShowDefinition(QPointer<QWidget> &form, const QString &name)
{
    if (!form) form = Registry::fCreateForm(name, this).form;
    if (!form) return;
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->show();
    form->raise();
    form->activateWindow();
}

// Following, the links are the current cost centre's and the list moves freely; editing holds the cost
// centre until the undo.
void TForm_Fee_CostCenterProject::pSetFollowing(bool following)
{
    vFollowing = following;
    for (QWidget *w : {static_cast<QWidget *>(MyDBGrid_CostCenter), static_cast<QWidget *>(BitBtn_Refresh),
                       static_cast<QWidget *>(CheckBox_InactiveCenters), static_cast<QWidget *>(BitBtn_Edit)})
        w->setEnabled(following);
    BitBtn_Undo->setEnabled(!following);
    if (following) {
        pReadLinks();
        MyDBGrid_CostCenter->setFocus();
    } else {
        MyDBGrid_Links->setFocus();
    }
}

void TForm_Fee_CostCenterProject::AclEditExecute()
{
    if (!vFollowing || ADO_CostCenter->isEmpty() ||
        fAccessDenied(QStringLiteral("ويرايش"), RightCostCenterProjects, 0, true))
        return;
    if (ADO_CostCenter->value(QStringLiteral("Active")).toInt() != 1) {
        pMsgInfo(QStringLiteral("مرکز هزینه انتخاب شده غیر فعال است"));
        return;
    }
    pSetFollowing(false);
}

void TForm_Fee_CostCenterProject::AclUndoExecute()
{
    if (!vFollowing) pSetFollowing(true);
}

void TForm_Fee_CostCenterProject::pReadLinks()
{
    pOpenFeeCostCenterLinks(
        *ADO_Links, ADO_CostCenter->isEmpty() ? QVariant(0) : ADO_CostCenter->value(QStringLiteral("RecNo")));
}

// One link: a refusal is shown at once. All: each refused activity is named in the closing summary.
void TForm_Fee_CostCenterProject::AclAddItemExecute(bool all)
{
    if (ADO_CostCenter->isEmpty() || ADO_Project->isEmpty() ||
        fAccessDenied(QStringLiteral("ويرايش"), RightCostCenterProjects, 0, true))
        return;
    QStringList refused;
    const QVariant center = ADO_CostCenter->value(QStringLiteral("RecNo"));
    const QList<int> rows = [&] {
        QList<int> r;
        for (int i = 0; i < ADO_Project->recordCount(); ++i)
            if (all || i == ADO_Project->recNo() - 1) r << i;
        return r;
    }();
    for (int row : rows) {
        const QVariant project = ADO_Project->valueAt(row, QStringLiteral("RecNo"));
        const QString code = ADO_Project->valueAt(row, QStringLiteral("CodeProject")).toString();
        if (fFeeCostCenterLinked(center, project)) {
            refused << QStringLiteral("فعالیت انتخاب شده تکراری می باشد ! ( کد فعالیت : ") + code +
                           QStringLiteral(" )");
            continue;
        }
        if (ADO_Project->valueAt(row, QStringLiteral("Active")).toInt() != 1) {
            refused << QStringLiteral(" فعالیت \"") + code + QStringLiteral("\" غیر فعال است");
            continue;
        }
        try {
            pAddFeeCostCenterLink(center, project);
        } catch (const SqlError &error) {
            refused << error.text;
        }
    }
    pReadLinks();
    if (all)
        pLinksSummary(refused, QStringLiteral("اطلاعات با موفقیت وارد سیستم شد"),
                      QStringLiteral("عملیات ورود اطلاعات با خطاهایی همراه بوده است"));
    else if (!refused.isEmpty())
        pMsgError(refused.join(u'\n'));
    else
        pBalloonStatus(1);
}

// One link, or every link of the cost centre: a link that staffs someone stays, named by the server.
void TForm_Fee_CostCenterProject::AclDelItemExecute(bool all)
{
    if (fAccessDenied(QStringLiteral("ويرايش"), RightCostCenterProjects, 0, true)) return;
    if (ADO_Links->isEmpty()) {
        pMsgError(QStringLiteral("فعالیت ای در لیست وجود ندارد !"));
        return;
    }
    QStringList refused;
    for (int row = 0; row < ADO_Links->recordCount(); ++row) {
        if (!all && row != ADO_Links->recNo() - 1) continue;
        try {
            pDeleteFeeCostCenterLink(ADO_Links->valueAt(row, QStringLiteral("AutoNumber")));
        } catch (const SqlError &error) {
            refused << error.text;
        }
    }
    pReadLinks();
    if (all)
        pLinksSummary(refused, QStringLiteral("عملیات با موفقیت انجام شد"),
                      QStringLiteral("عملیات حذف اطلاعات با خطاهایی همراه بوده است"));
    else if (!refused.isEmpty())
        pMsgError(refused.join(u'\n'));
}

void TForm_Fee_CostCenterProject::pLinksSummary(const QStringList &refused, const QString &done,
                                                const QString &failed)
{
    if (refused.isEmpty())
        Form_MyMsgDialog()->MyDialog(done, {}, {}, QString::number(Session.UserCode),
                                     QString::number(Session.CompanyCode), TypeAlarm::msgInformation,
                                     TypeBtn::BtnOk, false);
    else
        Form_MyMsgDialog()->MyDialog({}, failed, refused.join(QStringLiteral("\r\n")),
                                     QString::number(Session.UserCode), QString::number(Session.CompanyCode),
                                     TypeAlarm::msgError, TypeBtn::BtnOk | TypeBtn::BtnMore, false);
}

TForm_Fee_ProjectPersons::TForm_Fee_ProjectPersons(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form_Fee_ProjectPersons"));
    setWindowTitle(QStringLiteral("افراد فعال در فعالیت ها"));
    setLayoutDirection(Qt::RightToLeft);
    auto *layout = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    ComboBox_Month = fMonthBox(this);
    top->addWidget(new QLabel(QStringLiteral("ماه :"), this));
    top->addWidget(ComboBox_Month);
    BitBtn_Edit = fNamedButton("BitBtn_Edit", QStringLiteral("ويرايش"), this);
    QPushButton *ok = fNamedButton("BitBtn_Ok", QStringLiteral("تاييد"), this);
    connect(BitBtn_Edit, &QPushButton::clicked, this, [this] { AclEditExecute(); });
    connect(ok, &QPushButton::clicked, this, [this] { AclOkExecute(); });
    top->addWidget(BitBtn_Edit);
    top->addWidget(ok);
    auto *edit = new QAction(this);
    edit->setShortcut(QKeySequence(Qt::Key_F3));
    connect(edit, &QAction::triggered, this, [this] { AclEditExecute(); });
    AclOk = new QAction(this);
    AclOk->setShortcut(QKeySequence(Qt::Key_F2));
    connect(AclOk, &QAction::triggered, this, [this] { AclOkExecute(); });
    addActions({edit, AclOk});
    (new TMyControlExit(this))->AclOk = AclOk;
    const QList<std::tuple<const char *, QString, std::function<void()>>> actions{
        {"BitBtn_AddItem", QStringLiteral("افزودن فرد به ليست"), [this] { AclAddItemExecute(); }},
        {"BitBtn_DelItem", QStringLiteral("حذف فرد از ليست"), [this] { AclDelItemExecute(); }},
        {"BitBtn_CopyData", QStringLiteral("کپي داده هاي ماه قبل"), [this] { AclCopyDataExecute(); }}};
    QList<QPushButton *> made;
    for (const auto &[name, caption, run] : actions) {
        QPushButton *b = fNamedButton(name, caption, this);
        connect(b, &QPushButton::clicked, this, run);
        top->addWidget(b);
        made << b;
    }
    m_editOnly = {ok, made[0]};
    m_browseOnly = {BitBtn_Edit, made[1]};
    Act_CopyData = new QAction(this);
    Act_CopyData->setShortcut(QKeySequence(QStringLiteral("Ctrl+C")));
    connect(Act_CopyData, &QAction::triggered, this, [this] { AclCopyDataExecute(); });
    auto *cancelCopy = new QAction(this);
    cancelCopy->setShortcut(QKeySequence(QStringLiteral("Ctrl+B")));
    connect(cancelCopy, &QAction::triggered, this, [this] { AclCancelCopyExecute(); });
    addActions({Act_CopyData, cancelCopy});
    QPushButton *exit = fNamedButton("BitBtn_Exit", QStringLiteral("خروج"), this);
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
    top->addWidget(exit);
    layout->addLayout(top);
    auto *second = new QHBoxLayout;
    const QList<std::tuple<const char *, QString, std::function<void()>>> more{
        {"BitBtn_AddNode", QStringLiteral("افزودن فرد به ليست") + QStringLiteral(" (درخت)"),
         [this] { AclAddNodeExecute(); }},
        {"BitBtn_DelNode", QStringLiteral("حذف فرد از ليست") + QStringLiteral(" (درخت)"),
         [this] { AclDelNodeExecute(); }},
        {"BitBtn_AddDefaults", QStringLiteral("اضافه کردن افراد در تمام پروژه هاي مرکز هزينه پيش فرضشان"),
         [this] { AclAddDefaultsExecute(); }},
        {"BitBtn_CopyYear", QStringLiteral("کپي داده هاي سال قبل"), [this] { AclCopyYearExecute(); }}};
    for (const auto &[name, caption, run] : more) {
        QPushButton *b = fNamedButton(name, caption, this);
        connect(b, &QPushButton::clicked, this, run);
        second->addWidget(b);
        made << b;
    }
    m_editOnly << made[3];
    m_browseOnly << made[4];
    CheckBox_AllCostCenters = new QCheckBox(QStringLiteral("همه مراکز هزينه"), this);
    CheckBox_AllCostCenters->setObjectName(QStringLiteral("CheckBox_AllCostCenters"));
    CheckBox_PersonOnly = new QCheckBox(QStringLiteral("فقط نمايش فعالیت هاي پرسنل انتخابي"), this);
    CheckBox_PersonOnly->setObjectName(QStringLiteral("CheckBox_PersonOnly"));
    second->addStretch();
    second->addWidget(CheckBox_AllCostCenters);
    second->addWidget(CheckBox_PersonOnly);
    layout->addLayout(second);
    auto *body = new QHBoxLayout;
    // «ليست افراد قابل انتخاب»: the person added, the tree follows while browsing.
    auto *personBox = new QVBoxLayout;
    personBox->addWidget(new QLabel(QStringLiteral("ليست افراد قابل انتخاب"), this));
    ComboBox_ShowPersons = fCombo(this, "ComboBox_ShowPersons",
                                  {QStringLiteral("فعال"), QStringLiteral("غیرفعال"), QStringLiteral("همه")});
    ComboBox_ShowPersons->setCurrentIndex(0);
    auto *show = new QHBoxLayout;
    show->addWidget(new QLabel(QStringLiteral("نمایش افراد :"), this));
    show->addWidget(ComboBox_ShowPersons, 1);
    personBox->addLayout(show);
    ADO_PersonList = new DataSet(this);
    pSetFeeSelectablePersons(*ADO_PersonList, 0);
    ADO_PersonList->open();
    MyDBGrid_PersonList = fListGrid(ADO_PersonList,
                                    {{QStringLiteral("PersonelCode"), QStringLiteral("کد پرسنل")},
                                     {QStringLiteral("PersonelName"), QStringLiteral("نام و نام خانوادگي")}},
                                    this);
    MyDBGrid_PersonList->setObjectName(QStringLiteral("MyDBGrid_PersonList"));
    personBox->addWidget(MyDBGrid_PersonList, 1);
    auto *moves = new QHBoxLayout;
    const QList<std::tuple<const char *, QString, void (DataSet::*)()>> steps{
        {"BitBtn_FirstPerson", QStringLiteral("سطر اول"), &DataSet::first},
        {"BitBtn_PriorPerson", QStringLiteral("سطر قبل"), &DataSet::prior},
        {"BitBtn_NextPerson", QStringLiteral("سطر بعد"), &DataSet::next},
        {"BitBtn_LastPerson", QStringLiteral("سطر آخر"), &DataSet::last}};
    for (const auto &[name, caption, step] : steps) {
        QPushButton *b = fNamedButton(name, caption, this);
        connect(b, &QPushButton::clicked, this, [this, step] { (ADO_PersonList->*step)(); });
        moves->addWidget(b);
    }
    personBox->addLayout(moves);
    body->addLayout(personBox, 1);
    auto *treeBox = new QVBoxLayout;
    treeBox->addWidget(new QLabel(QStringLiteral("فعالیت های فعال"), this));
    Tree_Projects = new QTreeWidget(this);
    Tree_Projects->setObjectName(QStringLiteral("Tree_Projects"));
    Tree_Projects->setHeaderHidden(true);
    // Delete on the tree removes the node's people, as its button does (not while people are being added).
    QPushButton *removeNode = made[4];
    auto *deleteKey = new QShortcut(QKeySequence(Qt::Key_Delete), Tree_Projects);
    deleteKey->setContext(Qt::WidgetShortcut);
    connect(deleteKey, &QShortcut::activated, this, [this, removeNode] {
        if (removeNode->isEnabled()) AclDelNodeExecute();
    });
    Label_Node = new QLabel(this);
    Label_Node->setObjectName(QStringLiteral("Label_Node"));
    treeBox->addWidget(Label_Node);
    treeBox->addWidget(Tree_Projects);
    body->addLayout(treeBox, 1);
    ADO_Links = new DataSet(this);
    pSetFeeStaffingLinks(*ADO_Links);
    MyDBGrid_Links = fListGrid(ADO_Links,
                               {{QStringLiteral("CostCenter"), QStringLiteral("مرکز هزينه")},
                                {QStringLiteral("Project"), QStringLiteral("فعالیت")}},
                               this);
    MyDBGrid_Links->setObjectName(QStringLiteral("MyDBGrid_Links"));
    ADO_Persons = new DataSet(this);
    MyDBGrid_Persons = fListGrid(ADO_Persons,
                                 {{QStringLiteral("PersonelCode"), QStringLiteral("کد پرسنلی")},
                                  {QStringLiteral("PersonelName"), QStringLiteral("نام پرسنل")}},
                                 this);
    MyDBGrid_Persons->setObjectName(QStringLiteral("MyDBGrid_Persons"));
    body->addWidget(MyDBGrid_Links, 1);
    body->addWidget(MyDBGrid_Persons, 1);
    layout->addLayout(body);
    Label_Copy = new QLabel(this);
    Label_Copy->setObjectName(QStringLiteral("Label_Copy"));
    layout->addWidget(Label_Copy);
    connect(ADO_Links, &DataSet::currentChanged, this, [this] { pReadPersons(); });
    connect(ComboBox_Month, &QComboBox::currentIndexChanged, this, [this] {
        pReadPersons();
        pReadTree();
    });
    // While editing the tree stays on the node people are added to.
    connect(ADO_PersonList, &DataSet::currentChanged, this, [this] {
        if (!vEditing) pReadTree();
    });
    connect(ComboBox_ShowPersons, &QComboBox::activated, this, [this] { pReadPersonList(); });
    for (QCheckBox *box : {CheckBox_AllCostCenters, CheckBox_PersonOnly})
        connect(box, &QCheckBox::toggled, this, [this] { pReadTree(); });
    // An activity chosen on the tree is the link whose people the list shows.
    connect(Tree_Projects, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *node) {
        Label_Node->setText(node ? QStringLiteral(" نود فعال : ") + node->text(0) : QString());
        if (!node || node->data(0, Qt::UserRole + 1).toInt() == 20) return;
        ADO_Links->locate({QStringLiteral("RNCostCenter"), QStringLiteral("RNGroupCostFormal"),
                           QStringLiteral("RNProject"), QStringLiteral("RNGroupProjectFormal")},
                          {node->data(0, Qt::UserRole + 3), node->data(0, Qt::UserRole + 4),
                           node->data(0, Qt::UserRole + 2), node->data(0, Qt::UserRole + 5)});
    });
    m_browseOnly << ComboBox_Month << Tree_Projects << MyDBGrid_Links << CheckBox_AllCostCenters
                 << CheckBox_PersonOnly;
    pReOpenDataSet(*ADO_Links, QString());
    pReadPersons();
    pReadTree();
    pSetEditing(false);
    resize(1300, 600);
}

void TForm_Fee_ProjectPersons::pSetEditing(bool editing)
{
    vEditing = editing;
    for (QWidget *w : std::as_const(m_browseOnly))
        w->setEnabled(!editing);
    for (QWidget *w : std::as_const(m_editOnly))
        w->setEnabled(editing && !ADO_PersonList->isEmpty());
    m_editOnly.first()->setEnabled(editing);
    AclOk->setEnabled(editing);
}

bool TForm_Fee_ProjectPersons::AclEditExecute()
{
    if (vEditing || fAccessDenied(QStringLiteral("ويرايش"), RightStaffingEdit, 0, true)) return false;
    if (QTreeWidgetItem *node = Tree_Projects->currentItem()) {
        const StaffingNode kind = StaffingNode(node->data(0, Qt::UserRole + 1).toInt());
        if (kind == StaffingNode::Person) {
            pMsgError(QStringLiteral("شما در سطح افراد نمی توانید فردی را تخصیص دهید. لطفاً فعالیت مورد نظر را"
                                     " انتخاب کنید"));
            return false;
        }
        if (kind == StaffingNode::CostCenter &&
            fMsgYesNo(
                QStringLiteral("در صورتی که در سطح مرکز هزینه فردی را تخصیص دهید به تمام فعالیت های \"") +
                node->text(0) +
                QStringLiteral("\" اضافه می شود.\nدر صورت تمایل بله را بزنید و در غیر اینصورت  لطفاً"
                               " فعالیت مورد نظر را انتخاب کنید")) != mrYes)
            return false;
    }
    pSetEditing(true);
    return true;
}

bool TForm_Fee_ProjectPersons::AclOkExecute()
{
    if (!vEditing) return false;
    pSetEditing(false);
    pReadTree();
    pBalloonStatus(1);
    return true;
}

void TForm_Fee_ProjectPersons::reject()
{
    close();
}

// The exit guard has asked by now, while editing.
void TForm_Fee_ProjectPersons::closeEvent(QCloseEvent *event)
{
    QDialog::reject();
    event->accept();
}

int TForm_Fee_ProjectPersons::fYear() const
{
    return ComboBox_Month->currentData().toInt() / 100;
}
int TForm_Fee_ProjectPersons::fMonth() const
{
    return ComboBox_Month->currentData().toInt() % 100;
}

FeeStaffingLink TForm_Fee_ProjectPersons::fCurrentLink() const
{
    const auto link = [this](const char *field) {
        return ADO_Links->isEmpty() ? QVariant(0) : ADO_Links->value(QLatin1String(field));
    };
    return {link("RNCostCenter"), link("RNGroupCostFormal"), link("RNProject"), link("RNGroupProjectFormal")};
}

QVariant TForm_Fee_ProjectPersons::fPerson() const
{
    return ADO_PersonList->isEmpty() ? QVariant() : ADO_PersonList->value(QStringLiteral("PersonelCode"));
}

void TForm_Fee_ProjectPersons::pReadPersonList()
{
    const QVariant kept = fPerson();
    {
        const QSignalBlocker block(ADO_PersonList);
        pSetFeeSelectablePersons(*ADO_PersonList, ComboBox_ShowPersons->currentIndex());
        ADO_PersonList->open();
        if (kept.isValid()) ADO_PersonList->locate({QStringLiteral("PersonelCode")}, {kept});
    }
    if (!vEditing) pReadTree();
}

void TForm_Fee_ProjectPersons::pNextPerson()
{
    if (ADO_PersonList->recNo() < ADO_PersonList->recordCount()) ADO_PersonList->next();
}

void TForm_Fee_ProjectPersons::pReadPersons()
{
    pOpenFeeStaffedPersons(*ADO_Persons, fYear(), fMonth(), fCurrentLink());
}

void TForm_Fee_ProjectPersons::AclAddItemExecute()
{
    if (!vEditing || ADO_Links->isEmpty() || !fPerson().isValid() ||
        fAccessDenied(QStringLiteral("ويرايش"), RightStaffingEdit, 0, true))
        return;
    if (ADO_Persons->locate({QStringLiteral("PersonelCode")}, {fPerson()})) {
        pMsgError(QStringLiteral("فرد انتخاب شده تکراری می باشد ! ( کد پرسنل : ") + fPerson().toString() +
                  QStringLiteral(" )"));
        return;
    }
    if (!fSheetRun([&] { pAddFeeStaffedPerson(fYear(), fMonth(), fCurrentLink(), fPerson()); })) return;
    pReadPersons();
    pNextPerson();
}

void TForm_Fee_ProjectPersons::AclDelItemExecute()
{
    if (vEditing || ADO_Persons->isEmpty() ||
        fAccessDenied(QStringLiteral("حذف"), RightStaffingDelete, 0, true) || fMsgDelete() != mrYes)
        return;
    if (fSheetRun([&] {
            pDeleteFeeStaffedPerson(fYear(), fMonth(), fCurrentLink(),
                                    ADO_Persons->value(QStringLiteral("PersonelCode")));
        }))
        pReadPersons();
}

// Two presses: the first remembers the chosen month, each later one copies it into the month then chosen.
void TForm_Fee_ProjectPersons::AclCopyDataExecute()
{
    if (fAccessDenied(QStringLiteral("کپی"), RightStaffingCopy, 0, true)) return;
    if (vCopyFrom == 0) {
        vCopyFrom = ComboBox_Month->currentData().toInt();
        Label_Copy->setText(QStringLiteral("اطلاعات ماه ") + QString::number(fMonth()) +
                            QStringLiteral(" سال ") + QString::number(fYear()) +
                            QStringLiteral(" در حال کپی است.   کلید ترکیبی Ctrl+B  را برای انصراف بزنید"));
        Act_CopyData->setShortcut(QKeySequence(QStringLiteral("Ctrl+V")));
        return;
    }
    if (vCopyFrom == ComboBox_Month->currentData().toInt()) {
        pMsgError(QStringLiteral("ماه انتخابی با ماه اولیه یکی است"));
        return;
    }
    if (!fSheetRun([&] { pCopyFeeStaffing(vCopyFrom / 100, vCopyFrom % 100, fYear(), fMonth(), true); }))
        return;
    pReadPersons();
    pReadTree();
    pMsgInfo(QStringLiteral("اطلاعات ماه ") + QString::number(vCopyFrom % 100) + QStringLiteral(" سال ") +
             QString::number(vCopyFrom / 100) + QStringLiteral(" به ماه ") + QString::number(fMonth()) +
             QStringLiteral(" سال ") + QString::number(fYear()) + QStringLiteral(" انتقال یافت "));
}

void TForm_Fee_ProjectPersons::AclCancelCopyExecute()
{
    vCopyFrom = 0;
    Label_Copy->clear();
    Act_CopyData->setShortcut(QKeySequence(QStringLiteral("Ctrl+C")));
}

void TForm_Fee_ProjectPersons::pReadTree()
{
    const QString current = Tree_Projects->currentItem()
                                ? Tree_Projects->currentItem()->data(0, Qt::UserRole).toString()
                                : QString();
    const QSignalBlocker block(Tree_Projects);
    Tree_Projects->clear();
    QList<FeeStaffingTreeRow> rows;
    try {
        rows = fFeeStaffingTree(fPerson().toString(), CheckBox_AllCostCenters->isChecked(), fMonth(), fYear(),
                                CheckBox_PersonOnly->isChecked());
    } catch (const SqlError &error) {
        pMsgError(error.text);
        return;
    }
    // Parents come first: cost centres, then activities, then people.
    QHash<QString, QTreeWidgetItem *> nodes;
    for (const FeeStaffingTreeRow &r : std::as_const(rows)) {
        QTreeWidgetItem *parent = nodes.value(r.parentKey.toString());
        auto *node = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(Tree_Projects);
        node->setText(0, r.name);
        node->setData(0, Qt::UserRole, r.key);
        node->setData(0, Qt::UserRole + 1, int(r.kind));
        // Activity and cost centre of the node (a person's those of his activity).
        node->setData(0, Qt::UserRole + 2,
                      r.kind == StaffingNode::Person && parent ? parent->data(0, Qt::UserRole + 2) : r.recNo);
        node->setData(0, Qt::UserRole + 3,
                      r.kind == StaffingNode::CostCenter         ? r.recNo
                      : r.kind == StaffingNode::Person && parent ? parent->data(0, Qt::UserRole + 3)
                                                                 : r.parentRecNo);
        node->setData(0, Qt::UserRole + 4, r.costGroup);
        node->setData(0, Qt::UserRole + 5, r.projectGroup);
        nodes.insert(r.key.toString(), node);
    }
    Tree_Projects->expandAll();
    if (QTreeWidgetItem *node = nodes.value(current)) Tree_Projects->setCurrentItem(node);
}

// Adds the chosen person on a link {cost centre, its group, activity, its group}, each once a month.
bool TForm_Fee_ProjectPersons::fAddPerson(const FeeStaffingLink &link, QStringList &refused)
{
    const QVariant person = fPerson();
    if (fFeeStaffed(fYear(), fMonth(), link, person)) {
        refused << QStringLiteral("فرد انتخاب شده تکراری می باشد ! ( کد پرسنل : ") + person.toString() +
                       QStringLiteral(" )");
        return false;
    }
    try {
        pAddFeeStaffedPerson(fYear(), fMonth(), link, person);
    } catch (const SqlError &error) {
        refused << error.text;
        return false;
    }
    return true;
}

void TForm_Fee_ProjectPersons::AclAddNodeExecute()
{
    QTreeWidgetItem *node = Tree_Projects->currentItem();
    if (!vEditing || !node || !fPerson().isValid() ||
        fAccessDenied(QStringLiteral("ويرايش"), RightStaffingEdit, 0, true))
        return;
    const StaffingNode kind = StaffingNode(node->data(0, Qt::UserRole + 1).toInt());
    if (kind == StaffingNode::Person) {
        pMsgInfo(QStringLiteral(
            "شما در سطح افراد نمی توانید فردی را تخصیص دهید. لطفاً فعالیت یا مرکز هزینه مورد نظر"
            " را انتخاب کنید"));
        return;
    }
    QList<FeeStaffingLink> links;
    const QVariant center = node->data(0, Qt::UserRole + 3), centerGroup = node->data(0, Qt::UserRole + 4);
    if (kind == StaffingNode::Activity)
        links << FeeStaffingLink{center, centerGroup, node->data(0, Qt::UserRole + 2),
                                 node->data(0, Qt::UserRole + 5)};
    else
        links = fFeeCostCenterActivities(center, centerGroup);
    QStringList refused;
    for (const FeeStaffingLink &link : std::as_const(links))
        fAddPerson(link, refused);
    pReadTree();
    pReadPersons();
    if (!refused.isEmpty()) pMsgError(refused.join(u'\n'));
    // Pressing again staffs the list person by person.
    pNextPerson();
}

void TForm_Fee_ProjectPersons::AclDelNodeExecute()
{
    QTreeWidgetItem *node = Tree_Projects->currentItem();
    if (vEditing || !node) return;
    const StaffingNode kind = StaffingNode(node->data(0, Qt::UserRole + 1).toInt());
    if (kind != StaffingNode::Person &&
        fMsgYesNo(
            QStringLiteral("آیا شما مطمئن هستید تمام افراد ") +
            (kind == StaffingNode::CostCenter ? QStringLiteral("مرکز هزینه") : QStringLiteral("فعالیت")) +
            QStringLiteral(" \"") + node->text(0) + QStringLiteral("\" را حذف می نمایید؟ ")) != mrYes)
        return;
    if (fAccessDenied(QStringLiteral("حذف"), RightStaffingDelete, 0, true)) return;
    const QString person =
        kind == StaffingNode::Person ? node->data(0, Qt::UserRole).toString().section(u'_', 4) : QString();
    if (!fSheetRun([&] {
            pDeleteFeeStaffingNode(fYear(), fMonth(), kind,
                                   {node->data(0, Qt::UserRole + 3), node->data(0, Qt::UserRole + 4),
                                    node->data(0, Qt::UserRole + 2), node->data(0, Qt::UserRole + 5)},
                                   person);
        }))
        return;
    pReadTree();
    pReadPersons();
}

void TForm_Fee_ProjectPersons::AclCopyYearExecute()
{
    if (fAccessDenied(QStringLiteral("کپی"), RightStaffingCopy, 0, true)) return;
    if (fMsgYesNo(QStringLiteral(
            "اطلاعات از اسفند ماه سال قبل به فروردین سال جاری کپی می شوند. ادامه می دهید؟")) != mrYes)
        return;
    const int year = Session.FiscalYearStart.left(4).toInt();
    // The groups stay behind: a combination of cost centre, activity and person already there is not added.
    if (!fSheetRun([&] { pCopyFeeStaffing(year - 1, 12, year, 1, false); })) return;
    pReadTree();
    pReadPersons();
    pMsgInfo(QStringLiteral("اطلاعات ماه ") + QStringLiteral("12") + QStringLiteral(" سال ") +
             QString::number(year - 1) + QStringLiteral(" به ماه ") + QStringLiteral("1") +
             QStringLiteral(" سال ") + QString::number(year) + QStringLiteral(" انتقال یافت "));
}

void TForm_Fee_ProjectPersons::AclAddDefaultsExecute()
{
    if (fAccessDenied(QStringLiteral("ويرايش"), RightStaffingEdit, 0, true)) {
        pMsgInfo(QStringLiteral("این کاربر دسترسی اضافه نمودن افراد در فعالیت را ندارد"));
        return;
    }
    if (!fSheetRun([&] { pAddFeeDefaultStaffing(fYear(), fMonth()); })) return;
    pReadTree();
    pReadPersons();
    pMsgInfo(QStringLiteral("عملیات انجام شد"));
}

namespace {
// Minutes as hours:minutes.
QString fClock(qint64 minutes)
{
    return QStringLiteral("%1:%2").arg(minutes / 60).arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

// Whole rials with thousands separators, from the server's text (never through a double).
QString fRials(const QString &text)
{
    return QLocale(QLocale::English).toString(text.section(u'.', 0, 0).toLongLong());
}

const QRegularExpression NumberText(QStringLiteral("^[0-9]+(\\.[0-9]+)?$"));
const QRegularExpression WholeText(QStringLiteral("^[0-9]+$"));

// A sheet's shares run from row 4 down to the row before the first whose cost centre (A) or activity (D) is
// empty: that row's index.
int fSheetEnd(const XlsxSheet &sheet)
{
    int end = 3;
    while (end < sheet.rowCount() && !fCellText(sheet, end, 0).isEmpty() &&
           !fCellText(sheet, end, 3).isEmpty())
        ++end;
    return end;
}

// Whether a row below the end holds anything in columns A to J: rows a user typed there are not read.
bool fFilledAfter(const XlsxSheet &sheet, int end)
{
    for (int row = end + 1; row < sheet.rowCount(); ++row)
        for (int column = 0; column < 10; ++column)
            if (!fCellText(sheet, row, column).isEmpty()) return true;
    return false;
}
} // namespace

TForm_Fee_CostProject::TForm_Fee_CostProject(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form_Fee_CostProject"));
    setWindowTitle(QStringLiteral("تايم شيت"));
    setLayoutDirection(Qt::RightToLeft);
    auto *layout = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    ComboBox_Month = fMonthBox(this);
    top->addWidget(new QLabel(QStringLiteral("ماه موثر :"), this));
    top->addWidget(ComboBox_Month);
    ComboBox_Employee = new QComboBox(this);
    ComboBox_Employee->setObjectName(QStringLiteral("ComboBox_Employee"));
    TLoanRecordForm::pFillKeys(ComboBox_Employee, fFeeEmployeeTypeKeys());
    top->addWidget(new QLabel(QStringLiteral("نوع استخدامي :"), this));
    top->addWidget(ComboBox_Employee);
    ComboBox_Insurance = new QComboBox(this);
    ComboBox_Insurance->setObjectName(QStringLiteral("ComboBox_Insurance"));
    TLoanRecordForm::pFillKeys(ComboBox_Insurance, fFeeInsuranceKeys());
    // The first type and insurance are the window's to start with.
    for (QComboBox *box : {ComboBox_Employee, ComboBox_Insurance})
        if (box->count() > 0) box->setCurrentIndex(0);
    top->addWidget(new QLabel(QStringLiteral("نوع بيمه :"), this));
    top->addWidget(ComboBox_Insurance);
    RadioGroup_Kind = new QButtonGroup(this);
    fSheetRadio(RadioGroup_Kind, 1, QStringLiteral("حقوق"), this, top)->setChecked(true);
    fSheetRadio(RadioGroup_Kind, 2, QStringLiteral("عيدي"), this, top);
    fSheetRadio(RadioGroup_Kind, 3, QStringLiteral("سنوات"), this, top);
    fSheetRadio(RadioGroup_Kind, 4, QStringLiteral("مرخصي"), this, top);
    top->addStretch();
    layout->addLayout(top);
    auto *bar = new QHBoxLayout;
    BitBtn_Ok = fNamedButton("BitBtn_Ok", QStringLiteral("تاييد"), this);
    QPushButton *undo = fNamedButton("BitBtn_Undo", QStringLiteral("لغو"), this);
    QPushButton *remove = fNamedButton("BitBtn_Delete", QStringLiteral("حذف"), this);
    QPushButton *exportButton = fNamedButton("BitBtn_Export", QStringLiteral("خروجي به اکسل"), this);
    exportButton->setToolTip(QStringLiteral("ارسال به اکسل"));
    QPushButton *importButton = fNamedButton("BitBtn_Import", QStringLiteral("ورودي از اکسل"), this);
    BitBtn_Stop = fNamedButton("BitBtn_Stop", QStringLiteral("توقف"), this);
    BitBtn_Stop->setToolTip(QStringLiteral("توقف ارسال به اکسل"));
    BitBtn_Stop->hide();
    connect(BitBtn_Stop, &QPushButton::clicked, this, [this] { vStopExport = true; });
    QPushButton *exit = fNamedButton("BitBtn_Exit", QStringLiteral("خروج"), this);
    ComboBox_Entered = new QComboBox(this);
    ComboBox_Entered->setObjectName(QStringLiteral("ComboBox_Entered"));
    ComboBox_Entered->addItems(
        {QStringLiteral("همه"), QStringLiteral("وارد شده"), QStringLiteral("وارد نشده")});
    CheckBox_DefaultOnly = new QCheckBox(QStringLiteral("فقط نمايش افراد با فعالیت پيش فرض"), this);
    CheckBox_DefaultOnly->setObjectName(QStringLiteral("CheckBox_DefaultOnly"));
    CheckBox_Report = new QCheckBox(QStringLiteral("استفاده از اطلاعات گزارش کار"), this);
    CheckBox_Report->setObjectName(QStringLiteral("CheckBox_Report"));
    BitBtn_Defaults =
        fNamedButton("BitBtn_Defaults", QStringLiteral("درج تايم شيت فعالیت هاي پيش فرض"), this);
    QPushButton *edit = fNamedButton("BitBtn_Edit", QStringLiteral("ويرايش"), this);
    QPushButton *back = fNamedButton("BitBtn_OkBack", QStringLiteral("پرسنل قبلي"), this);
    QPushButton *next = fNamedButton("BitBtn_OkNext", QStringLiteral("پرسنل بعدي"), this);
    QPushButton *removeAll = fNamedButton("BitBtn_DeleteAll", QStringLiteral("حذف همه"), this);
    for (QPushButton *b :
         {edit, BitBtn_Ok, back, next, undo, remove, removeAll, exportButton, BitBtn_Stop, importButton})
        bar->addWidget(b);
    const QList<std::pair<const char *, std::function<void()>>> keys{
        {"F3", [this] { AclEditExecute(); }},
        {"F2", [this] { AclOkExecute(); }},
        {"PgDown", [this] { AclOkMoveExecute(1); }},
        {"PgUp", [this] { AclOkMoveExecute(-1); }},
        {"Ctrl+Z", [this] { AclUndoExecute(); }}};
    for (const auto &[key, run] : keys) {
        auto *action = new QAction(this);
        action->setShortcut(QKeySequence(QLatin1String(key)));
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, run);
        addAction(action);
    }
    connect(edit, &QPushButton::clicked, this, [this] { AclEditExecute(); });
    connect(back, &QPushButton::clicked, this, [this] { AclOkMoveExecute(-1); });
    connect(next, &QPushButton::clicked, this, [this] { AclOkMoveExecute(1); });
    connect(removeAll, &QPushButton::clicked, this, [this] { AclDeleteAllExecute(); });
    m_editOnly = {BitBtn_Ok, undo};
    m_browseOnly = {edit, remove, removeAll, importButton};
    bar->addStretch();
    bar->addWidget(exit);
    layout->addLayout(bar);
    // The list's filters and the default sheets on a row of their own, so the window fits the screen.
    auto *filters = new QHBoxLayout;
    filters->addWidget(ComboBox_Entered);
    filters->addWidget(CheckBox_DefaultOnly);
    filters->addWidget(CheckBox_Report);
    filters->addWidget(BitBtn_Defaults);
    filters->addStretch();
    layout->addLayout(filters);
    auto *body = new QHBoxLayout;
    ADO_Persons = new DataSet(this);
    MyDBGrid_Persons = fListGrid(ADO_Persons,
                                 {{QStringLiteral("PersonelCode"), QStringLiteral("کد پرسنل")},
                                  {QStringLiteral("PersonelName"), QStringLiteral("نام")},
                                  {QStringLiteral("CodeFormal"), QStringLiteral("کد تفضيلي")},
                                  {QStringLiteral("Entered"), QStringLiteral("وارد شده")}},
                                 this);
    MyDBGrid_Persons->setObjectName(QStringLiteral("MyDBGrid_Persons"));
    auto *persons = new QVBoxLayout;
    persons->addWidget(MyDBGrid_Persons, 1);
    // The moves in the person list, closed with it while a sheet is edited.
    auto *personMoves = new QToolBar(this);
    personMoves->setObjectName(QStringLiteral("ToolBar_PersonMoves"));
    personMoves->setToolButtonStyle(Qt::ToolButtonTextOnly);
    personMoves->addActions(fNavigationActions(this, ADO_Persons, QStringLiteral("Acl%1"),
                                               {QStringLiteral("سطر اول"), QStringLiteral("سطر قبل"),
                                                QStringLiteral("سطر بعد"), QStringLiteral("سطر آخر")})
                                .all());
    persons->addWidget(personMoves);
    body->addLayout(persons, 1);
    auto *right = new QVBoxLayout;
    Grid_Detail = new QTableWidget(0, ColMinute + 1, this);
    Grid_Detail->setObjectName(QStringLiteral("Grid_Detail"));
    Grid_Detail->setHorizontalHeaderLabels(
        {QStringLiteral("عامل"), QStringLiteral("مرکز هزينه"), QStringLiteral("کد گروه مرکز هزینه"),
         QStringLiteral("فعالیت"), QStringLiteral("کد گروه فعالیت"), QStringLiteral("درصد"),
         QStringLiteral("ريال"), QStringLiteral("ساعت"), QStringLiteral("دقيقه")});
    Grid_Detail->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    right->addWidget(Grid_Detail);
    Label_Sum = new QLabel(this);
    Label_Sum->setObjectName(QStringLiteral("Label_Sum"));
    right->addWidget(Label_Sum);
    Label_WorkTime = new QLabel(this);
    Label_WorkTime->setObjectName(QStringLiteral("Label_WorkTime"));
    Label_WorkTime->setWordWrap(true);
    right->addWidget(Label_WorkTime);
    body->addLayout(right, 2);
    auto *side = new QVBoxLayout;
    Chart_Shares = new QChartView(this);
    Chart_Shares->setObjectName(QStringLiteral("Chart_Shares"));
    Chart_Shares->setRenderHint(QPainter::Antialiasing);
    Chart_Shares->setMinimumWidth(280);
    side->addWidget(Chart_Shares, 1);
    Panel_FixedItems = new QWidget(this);
    Panel_FixedItems->setObjectName(QStringLiteral("Panel_FixedItems"));
    auto *panel = new QVBoxLayout(Panel_FixedItems);
    panel->setContentsMargins(0, 0, 0, 0);
    List_FixedItems = new QListWidget(Panel_FixedItems);
    List_FixedItems->setObjectName(QStringLiteral("List_FixedItems"));
    panel->addWidget(List_FixedItems);
    QPushButton *closeList = fNamedButton("BitBtn_CloseList", QStringLiteral("بستن لیست"), Panel_FixedItems);
    connect(closeList, &QPushButton::clicked, Panel_FixedItems, &QWidget::hide);
    panel->addWidget(closeList);
    Panel_FixedItems->hide();
    side->addWidget(Panel_FixedItems, 1);
    body->addLayout(side, 1);
    layout->addLayout(body);
    connect(Grid_Detail, &QTableWidget::cellDoubleClicked, this, [this](int row, int column) {
        if (column == ColItem && row < m_rows.size() && m_rows[row].item == 0) pShowFixedItems();
    });
    connect(Grid_Detail, &QTableWidget::currentCellChanged, this, [this] { pChart(); });
    connect(BitBtn_Ok, &QPushButton::clicked, this, [this] { AclOkExecute(); });
    connect(undo, &QPushButton::clicked, this, [this] { AclUndoExecute(); });
    connect(remove, &QPushButton::clicked, this, [this] { AclDeleteExecute(); });
    connect(BitBtn_Defaults, &QPushButton::clicked, this, [this] { AclDefaultsExecute(); });
    connect(CheckBox_Report, &QCheckBox::toggled, this, [this](bool reports) {
        BitBtn_Defaults->setText(reports ? QStringLiteral("درج تايم شيت فعالیت هاي گزارش کار")
                                         : QStringLiteral("درج تايم شيت فعالیت هاي پيش فرض"));
    });
    connect(exportButton, &QPushButton::clicked, this, [this] {
        if (ADO_Persons->isEmpty()) return;
        const QString path = fSaveFileDialog(
            this, QStringLiteral("انتخاب پوشه ذخیره فایلهای اکسل"), FileFilter::fWorkbook(),
            ADO_Persons->value(QStringLiteral("PersonelCode")).toString() + QStringLiteral(".xlsx"),
            QStringLiteral("xlsx"));
        if (!path.isEmpty() && AclExportExecute(QFileInfo(path).absolutePath())) pBalloonStatus(1);
    });
    connect(importButton, &QPushButton::clicked, this, [this] {
        const QString path = fOpenFileDialog(this, QStringLiteral("ورودي از اکسل"), FileFilter::fWorkbook());
        if (!path.isEmpty()) AclImportExecute({path});
    });
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
    connect(ComboBox_Month, &QComboBox::currentIndexChanged, this, [this] { pReadPersons(); });
    for (QComboBox *box : {ComboBox_Employee, ComboBox_Insurance, ComboBox_Entered})
        connect(box, &QComboBox::currentIndexChanged, this, [this] { pReadPersons(); });
    for (QCheckBox *box : {CheckBox_DefaultOnly, CheckBox_Report})
        connect(box, &QCheckBox::toggled, this, [this] { pReadPersons(); });
    connect(RadioGroup_Kind, &QButtonGroup::idClicked, this, [this] { pReadPersons(); });
    connect(ADO_Persons, &DataSet::currentChanged, this, [this] { pReadSheet(); });
    connect(Grid_Detail, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *item) {
        const QString error = fConvert(item->row(), item->column());
        if (!error.isEmpty()) pMsgError(error);
    });
    m_browseOnly << ComboBox_Month << ComboBox_Employee << ComboBox_Insurance << ComboBox_Entered
                 << CheckBox_DefaultOnly << CheckBox_Report << BitBtn_Defaults << MyDBGrid_Persons
                 << personMoves;
    for (QAbstractButton *b : RadioGroup_Kind->buttons())
        m_browseOnly << b;
    pReadPersons();
    resize(1300, 640);
}

void TForm_Fee_CostProject::pSetEditing(bool editing)
{
    vEditing = editing;
    Grid_Detail->setEditTriggers(editing ? QAbstractItemView::AllEditTriggers
                                         : QAbstractItemView::NoEditTriggers);
    for (QWidget *w : std::as_const(m_browseOnly))
        w->setEnabled(!editing);
    for (QWidget *w : std::as_const(m_editOnly))
        w->setEnabled(editing);
    if (editing && Grid_Detail->rowCount() > 0) {
        Grid_Detail->setCurrentCell(0, vInputCost ? ColCent : ColHour);
        Grid_Detail->setFocus();
    }
}

bool TForm_Fee_CostProject::AclEditExecute()
{
    if (vEditing || ADO_Persons->isEmpty() ||
        fAccessDenied(QStringLiteral("ويرايش"), RightTimeSheetEdit, 0, true))
        return false;
    static const QStringList months{
        QStringLiteral("فروردین"), QStringLiteral("اردیبهشت"), QStringLiteral("خرداد"),
        QStringLiteral("تیر"),     QStringLiteral("مرداد"),    QStringLiteral("شهریور"),
        QStringLiteral("مهر"),     QStringLiteral("آبان"),     QStringLiteral("آذر"),
        QStringLiteral("دی"),      QStringLiteral("بهمن"),     QStringLiteral("اسفند")};
    if (m_rows.isEmpty()) {
        pMsgError(QStringLiteral("برای ماه ") + months.value(fMonth() - 1) +
                  QStringLiteral(" محاسبه ای وجود ندارد."));
        return false;
    }
    const QString refusal = fFeeTimeSheetRefusal(fYear(), fMonth(), fKind());
    if (!refusal.isEmpty()) {
        pMsgError(refusal);
        return false;
    }
    pSetEditing(true);
    return true;
}

void TForm_Fee_CostProject::AclUndoExecute()
{
    pReadSheet();
}

void TForm_Fee_CostProject::AclOkMoveExecute(int step)
{
    if (ADO_Persons->isEmpty()) return;
    const int before = ADO_Persons->recNo() - 1;
    const QVariant person = ADO_Persons->value(QStringLiteral("PersonelCode"));
    if (vEditing) AclOkExecute();
    const int count = ADO_Persons->recordCount();
    if (count == 0) return;
    // A person the list's filter drops once saved leaves his place to the next one.
    const int at = ADO_Persons->locate({QStringLiteral("PersonelCode")}, {person})
                       ? (ADO_Persons->recNo() - 1 + step + count) % count
                       : ((step > 0 ? before : before - 1) % count + count) % count;
    // The move reads the next person's sheet, and with it leaves a refused one's edits.
    vEditing = false;
    ADO_Persons->setRecNo(at + 1);
    pReadSheet();
    AclEditExecute();
}

int TForm_Fee_CostProject::fYear() const
{
    return ComboBox_Month->currentData().toInt() / 100;
}
int TForm_Fee_CostProject::fMonth() const
{
    return ComboBox_Month->currentData().toInt() % 100;
}

// The month's people under the window's filters (dbo.SP_Fee_TimeSheetListPersonels).
void TForm_Fee_CostProject::pReadPersons()
{
    const int kind = RadioGroup_Kind->checkedId();
    vInputCost = fFeeTimeSheetInPercent(fYear());
    // The daily reports' batch takes people on any number of activities.
    const bool defaultOnly = CheckBox_DefaultOnly->isChecked() && !CheckBox_Report->isChecked();
    const QVariant entered = ComboBox_Entered->currentIndex() == 1   ? QVariant(1)
                             : ComboBox_Entered->currentIndex() == 2 ? QVariant(0)
                                                                     : QVariant(QMetaType(QMetaType::Int));
    pOpenFeeTimeSheetPersons(*ADO_Persons, ComboBox_Insurance->currentData().toInt(),
                             ComboBox_Employee->currentData().toInt(), fMonth(), fYear(), defaultOnly,
                             fKind(), entered);
    pReadSheet();
}

QList<TimeSheetShare> TForm_Fee_CostProject::fShares(const QString &person) const
{
    return fFeeTimeSheetShares(person, fYear(), fMonth(), fKind());
}

TimeSheetKind TForm_Fee_CostProject::fKind() const
{
    return TimeSheetKind(RadioGroup_Kind->checkedId());
}

void TForm_Fee_CostProject::pReadSheet()
{
    const QSignalBlocker block(Grid_Detail);
    Grid_Detail->setRowCount(0);
    m_rows.clear();
    m_input.clear();
    vFixedHint.reset();
    vVersion = QVariant();
    if (!ADO_Persons->isEmpty()) {
        try {
            const QString person = ADO_Persons->value(QStringLiteral("PersonelCode")).toString();
            vVersion = fFeeTimeSheetVersion(person, fYear(), fMonth(), fKind());
            m_rows = fShares(person);
        } catch (const SqlError &error) {
            pMsgError(error.text);
        }
    }
    for (const TimeSheetShare &share : std::as_const(m_rows)) {
        const int row = Grid_Detail->rowCount();
        Grid_Detail->insertRow(row);
        const auto cell = [this, row](int column, const QString &text, bool editable = false) {
            auto *item = new QTableWidgetItem(text);
            if (!editable) item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            Grid_Detail->setItem(row, column, item);
        };
        cell(ColItem, share.itemName);
        if (share.item == 0) Grid_Detail->item(row, ColItem)->setToolTip(fFixedItemsHint());
        cell(ColCostCenter, share.costCode + QStringLiteral(" - ") + share.costName);
        cell(ColCostGroup, share.costGroup ? QString::number(share.costGroup) : QString());
        cell(ColProject, share.projectCode + QStringLiteral(" - ") + share.projectName);
        cell(ColProjectGroup, share.projectGroup ? QString::number(share.projectGroup) : QString());
        cell(ColCent, share.cent, true);
        cell(ColAmount, fRials(share.amount), true);
        cell(ColHour, QString::number(share.hour), true);
        cell(ColMinute, QString::number(share.minute), true);
        m_input << QStringLiteral("C");
    }
    // The year's input unit starts the entry.
    if (Grid_Detail->rowCount() > 0) Grid_Detail->setCurrentCell(0, vInputCost ? ColCent : ColHour);
    pSums();
    pWorkTime();
    pSetEditing(false);
}

QString TForm_Fee_CostProject::fConvert(int row, int column)
{
    if (row < 0 || row >= m_rows.size() || column < ColCent) return {};
    const auto text = [this, row](int c) {
        QString t = Grid_Detail->item(row, c)->text().trimmed();
        t.remove(u',');
        return t.isEmpty() ? QStringLiteral("0") : t;
    };
    const QString input = column == ColCent     ? QStringLiteral("C")
                          : column == ColAmount ? QStringLiteral("A")
                                                : QStringLiteral("T");
    for (int c : input == u"T" ? QList<int>{ColHour, ColMinute} : QList<int>{column})
        if (!(input == u"C" ? NumberText : WholeText).match(text(c)).hasMatch())
            return QStringLiteral("اطلاعات به درستی وارد نشده است");
    const QString value =
        input == u"T" ? QString::number(text(ColHour).toLongLong() * 60 + text(ColMinute).toLongLong())
                      : text(column);
    std::optional<FeeShareConversion> converted;
    try {
        converted = fFeeConvertShare(input, value, m_rows[row].total, m_rows[row].timeBase);
    } catch (const SqlError &error) {
        return error.text;
    }
    if (!converted) return {};
    const QSignalBlocker block(Grid_Detail);
    m_input[row] = input;
    if (input != u"C") Grid_Detail->item(row, ColCent)->setText(converted->cent);
    Grid_Detail->item(row, ColAmount)->setText(fRials(converted->amount));
    if (input != u"T" || converted->hour * 60 + converted->minute != value.toInt()) {
        Grid_Detail->item(row, ColHour)->setText(QString::number(converted->hour));
        Grid_Detail->item(row, ColMinute)->setText(QString::number(converted->minute));
    }
    pSums();
    return {};
}

void TForm_Fee_CostProject::pConvert(int row, int column)
{
    const QString error = fConvert(row, column);
    if (!error.isEmpty()) pMsgError(error);
}

QJsonArray TForm_Fee_CostProject::fRows() const
{
    QJsonArray rows;
    for (int row = 0; row < m_rows.size(); ++row) {
        const TimeSheetShare &share = m_rows[row];
        const auto text = [this, row](int column) {
            QString t = Grid_Detail->item(row, column)->text().trimmed();
            t.remove(u',');
            return t.isEmpty() ? QStringLiteral("0") : t;
        };
        // Values go as texts, so that the server reads them exactly.
        rows.append(QJsonObject{{QStringLiteral("BehoofCode"), share.item},
                                {QStringLiteral("RNCostCenter"), share.costCenter},
                                {QStringLiteral("RNGroupCostFormal"), share.costGroup},
                                {QStringLiteral("RNProject"), share.project},
                                {QStringLiteral("RNGroupProjectFormal"), share.projectGroup},
                                {QStringLiteral("Input"), m_input.value(row, QStringLiteral("C"))},
                                {QStringLiteral("Cent"), text(ColCent)},
                                {QStringLiteral("Amount"), text(ColAmount)},
                                {QStringLiteral("Hour"), text(ColHour)},
                                {QStringLiteral("Minute"), text(ColMinute)}});
    }
    return rows;
}

// The shares' total of each item.
void TForm_Fee_CostProject::pSums()
{
    QMap<int, double> totals;
    QMap<int, qint64> minutes;
    for (int row = 0; row < m_rows.size(); ++row) {
        totals[m_rows[row].item] += Grid_Detail->item(row, ColCent)->text().trimmed().toDouble();
        minutes[m_rows[row].item] += Grid_Detail->item(row, ColHour)->text().toLongLong() * 60 +
                                     Grid_Detail->item(row, ColMinute)->text().toLongLong();
    }
    QStringList parts;
    for (auto it = totals.cbegin(); it != totals.cend(); ++it)
        parts << QStringLiteral("عامل %1 : %2 درصد، %3")
                     .arg(it.key())
                     .arg(QString::number(it.value(), 'f', 2), fClock(minutes.value(it.key())));
    Label_Sum->setText(parts.join(QStringLiteral("   ")));
    pChart();
}

void TForm_Fee_CostProject::pChart()
{
    auto *chart = new QChart;
    chart->legend()->setAlignment(Qt::AlignBottom);
    const int current = Grid_Detail->currentRow();
    if (current >= 0 && current < m_rows.size()) {
        const int item = m_rows[current].item;
        chart->setTitle(QStringLiteral("وضعيت تسهيم فعالیت ها از ") + m_rows[current].itemName);
        auto *pie = new QPieSeries(chart);
        for (int row = 0; row < m_rows.size(); ++row) {
            const double cent = Grid_Detail->item(row, ColCent)->text().trimmed().toDouble();
            if (m_rows[row].item == item && cent != 0) pie->append(m_rows[row].projectCode, cent);
        }
        chart->addSeries(pie);
    }
    QChart *old = Chart_Shares->chart();
    Chart_Shares->setChart(chart);
    delete old;
}

// What the fixed items' row holds, as its item's hint says it: each fixed item with its amount.
QString TForm_Fee_CostProject::fFixedItemsHint()
{
    if (vFixedHint.has_value()) return *vFixedHint;
    QString hint = QStringLiteral("          شامل عوامل : \n");
    try {
        for (const FeeFixedItem &item :
             fFeeTimeSheetFixedItems(ADO_Persons->value(QStringLiteral("PersonelCode")), fYear(), fMonth()))
            hint += item.name + QStringLiteral(" (") + fRials(item.amount) + QStringLiteral(") \n");
    } catch (const SqlError &) {
        // The hint only tells; the list behind a double click shows the error.
    }
    vFixedHint = hint;
    return hint;
}

void TForm_Fee_CostProject::pShowFixedItems()
{
    List_FixedItems->clear();
    if (ADO_Persons->isEmpty()) return;
    QList<FeeFixedItem> items;
    try {
        items =
            fFeeTimeSheetFixedItems(ADO_Persons->value(QStringLiteral("PersonelCode")), fYear(), fMonth());
    } catch (const SqlError &error) {
        pMsgError(error.text);
        return;
    }
    for (const FeeFixedItem &item : std::as_const(items))
        List_FixedItems->addItem(item.name + QStringLiteral(" = ") + fRials(item.amount));
    Panel_FixedItems->show();
}

// The person's working time of the month, which shares in time are measured against.
void TForm_Fee_CostProject::pWorkTime()
{
    Label_WorkTime->clear();
    if (ADO_Persons->isEmpty() || ComboBox_Employee->currentIndex() < 0) return;
    std::optional<FeeMonthWorkTime> time;
    try {
        time = fFeeMonthWorkTime(fYear(), fMonth(), ComboBox_Employee->currentData(),
                                 ADO_Persons->value(QStringLiteral("PersonelCode")));
    } catch (const SqlError &error) {
        Label_WorkTime->setText(error.text);
        return;
    }
    if (!time) return;
    Label_WorkTime->setText(
        QStringLiteral("کارکرد استاندارد : %1   کارکرد واقعي : %2   مرخصي : %3 روز %4 ساعت %5 دقيقه   اضافه"
                       " کاري : %6   تعطيل کاري : %7   کارکرد : %8 (%9 روز)\nتعداد روز کاري   : %10   تعداد"
                       " روز تعطيل : %11")
            .arg(fClock(time->standard), fClock(time->actual), time->leaveDays, time->leaveHours,
                 time->leaveMinutes, fClock(time->overtime), fClock(time->holidayWork), fClock(time->work),
                 time->daysWorked)
            .arg(time->workDays, time->holidays));
}

bool TForm_Fee_CostProject::AclOkExecute()
{
    if (ADO_Persons->isEmpty() || fAccessDenied(QStringLiteral("ويرايش"), RightTimeSheetEdit, 0, true))
        return false;
    try {
        pSaveFeeTimeSheet(ADO_Persons->value(QStringLiteral("PersonelCode")), fYear(), fMonth(), fKind(),
                          fRows(), vVersion);
    } catch (const SqlError &error) {
        // Changed elsewhere since it was read: the user may have the sheet read again.
        if (fRefusedReadAgain(error)) pReadSheet();
        return false;
    }
    const QVariant person = ADO_Persons->value(QStringLiteral("PersonelCode"));
    pReOpenDataSet(*ADO_Persons, QStringLiteral("PersonelCode"));
    ADO_Persons->locate({QStringLiteral("PersonelCode")}, {person});
    pReadSheet();
    pBalloonStatus(1);
    return true;
}

void TForm_Fee_CostProject::AclDeleteExecute()
{
    if (ADO_Persons->isEmpty() || fAccessDenied(QStringLiteral("حذف"), RightTimeSheetDelete, 0, true) ||
        fMsgDelete() != mrYes)
        return;
    if (fSheetRun([&] {
            pDeleteFeeTimeSheet(ADO_Persons->value(QStringLiteral("PersonelCode")), fYear(), fMonth(),
                                fKind());
        })) {
        pReadSheet();
        pBalloonStatus(8);
    }
}

void TForm_Fee_CostProject::AclDeleteAllExecute()
{
    if (ADO_Persons->isEmpty() || fAccessDenied(QStringLiteral("حذف"), RightTimeSheetDelete, 0, true) ||
        fMsgConfirm(QStringLiteral("آیا کلیه اطلاعات پرسنل در ماه انتخابی حذف شود؟")) != mrYes)
        return;
    if (!fSheetRun([&] { pDeleteFeeTimeSheet(QVariant(), fYear(), fMonth(), fKind()); })) return;
    if (ComboBox_Entered->currentIndex() == 2)
        pReadPersons();
    else
        ComboBox_Entered->setCurrentIndex(2);
    pBalloonStatus(8);
}

void TForm_Fee_CostProject::AclDefaultsExecute()
{
    // The batch rewrites the month's sheets: a sheet being edited is saved or undone first.
    if (vEditing)
        return pMsgInfo(QStringLiteral("لطفاً داده جاری را ثبت کرده و سپس این عملیات را انجام دهید"));
    if (ComboBox_Employee->currentIndex() < 0) {
        pMsgEnter(QStringLiteral("نوع استخدامي"));
        return;
    }
    if (ComboBox_Insurance->currentIndex() < 0) {
        pMsgEnter(QStringLiteral("نوع بيمه"));
        return;
    }
    if (fAccessDenied(QStringLiteral("ويرايش"), RightTimeSheetEdit, 0, true)) return;
    QStringList refused;
    BitBtn_Defaults->setEnabled(false);
    try {
        refused = fFeeDefaultTimeSheets(fYear(), fMonth(), fKind(), ComboBox_Employee->currentData(),
                                        ComboBox_Insurance->currentData(), CheckBox_Report->isChecked());
    } catch (const SqlError &error) {
        BitBtn_Defaults->setEnabled(true);
        pMsgError(error.text);
        return;
    }
    BitBtn_Defaults->setEnabled(true);
    pReadPersons();
    if (refused.isEmpty())
        pBalloonStatus(1);
    else
        Form_MyMsgDialog()->MyDialog({}, QStringLiteral("عملیات ورود اطلاعات با خطاهایی همراه بوده است"),
                                     refused.join(QStringLiteral("\r\n")), QString::number(Session.UserCode),
                                     QString::number(Session.CompanyCode), TypeAlarm::msgError,
                                     TypeBtn::BtnOk | TypeBtn::BtnMore, false);
}

// Rows 1 to 3 hold the title and the captions; the shares start on row 4, columns A to J in the grid's
// order of codes and values, which the import reads back.
bool TForm_Fee_CostProject::AclExportExecute(const QString &folder)
{
    static const QStringList captions{
        QStringLiteral("کد مرکز هزينه"), QStringLiteral("مرکز هزينه"), QStringLiteral("کد گروه مرکز هزینه"),
        QStringLiteral("کد فعالیت"),     QStringLiteral("فعالیت"),     QStringLiteral("کد گروه فعالیت"),
        QStringLiteral("درصد"),          QStringLiteral("ساعت"),       QStringLiteral("دقيقه"),
        QStringLiteral("ريال")};
    XlsxFormat captionFormat;
    captionFormat.bold = true;
    captionFormat.fill = qRgb(0xd9, 0xd9, 0xd9);
    XlsxFormat titleFormat;
    titleFormat.bold = true;
    int written = 0;
    // While it runs the lists stay as they are and only the stop button is offered besides; whatever ends
    // it puts the window back.
    vStopExport = false;
    BitBtn_Stop->show();
    const bool persons = MyDBGrid_Persons->isEnabled(), sheet = Grid_Detail->isEnabled();
    MyDBGrid_Persons->setEnabled(false);
    Grid_Detail->setEnabled(false);
    const auto restore = qScopeGuard([this, persons, sheet] {
        BitBtn_Stop->hide();
        MyDBGrid_Persons->setEnabled(persons);
        Grid_Detail->setEnabled(sheet);
    });
    for (int person = 0; person < ADO_Persons->recordCount(); ++person) {
        // Between people the window answers, so the stop button can be pressed.
        if (person > 0) QCoreApplication::processEvents();
        if (vStopExport) {
            pMsgInfo(QStringLiteral("عملیات توسط کاربر متوقف شد"));
            return false;
        }
        const QString code = ADO_Persons->valueAt(person, QStringLiteral("PersonelCode")).toString();
        // A personnel code names the file, inside the chosen folder only.
        const QString file = QFileInfo(code).fileName().remove(u'\\');
        if (file.isEmpty()) continue;
        XlsxWorkbook workbook;
        QStringList names;
        QList<TimeSheetShare> shares;
        try {
            shares = fShares(code);
        } catch (const SqlError &error) {
            pMsgError(error.text);
            return false;
        }
        for (int i = 0; i < shares.size(); ++i) {
            const TimeSheetShare &share = shares[i];
            if (i == 0 || share.item != shares[i - 1].item) {
                XlsxSheet sheet;
                sheet.name = fFreeSheetName(fCleanSheetName(share.itemName).left(28), names);
                sheet.rightToLeft = true;
                sheet.setCell(
                    0, 0,
                    QString(QStringLiteral(" اطلاعات تایم شیت ") + share.itemName + u' ' +
                            ADO_Persons->valueAt(person, QStringLiteral("PersonelName")).toString()),
                    titleFormat);
                sheet.merges << XlsxRange{0, 0, 0, int(captions.size()) - 1};
                for (int c = 0; c < captions.size(); ++c)
                    sheet.setCell(2, c, captions[c], captionFormat);
                sheet.columnWidths << XlsxColumnWidth{0, int(captions.size()) - 1, 16};
                names << sheet.name;
                workbook.sheets << sheet;
            }
            XlsxSheet &sheet = workbook.sheets.last();
            const int row = sheet.rowCount();
            // Zeros stay blank, as the shared export leaves them: a blank is a value not given when read
            // back.
            const auto blank = [](double value) { return value == 0 ? QVariant() : QVariant(value); };
            const QList<QVariant> values{share.costCode,
                                         share.costName,
                                         blank(share.costGroup),
                                         share.projectCode,
                                         share.projectName,
                                         blank(share.projectGroup),
                                         blank(share.cent.toDouble()),
                                         blank(share.hour),
                                         blank(share.minute),
                                         blank(double(share.amount.toLongLong()))};
            for (int c = 0; c < values.size(); ++c)
                if (values[c].isValid()) sheet.setValue(row, c, values[c]);
        }
        if (workbook.sheets.isEmpty()) continue;
        QString error;
        if (!fWriteXlsx(QDir(folder).filePath(file + QStringLiteral(".xlsx")), workbook, error)) {
            pMsgError(error);
            return false;
        }
        ++written;
    }
    return written > 0;
}
void TForm_Fee_CostProject::AclImportExecute(const QStringList &paths)
{
    if (fAccessDenied(QStringLiteral("ويرايش"), RightTimeSheetEdit, 0, true)) return;
    // Every sheet goes into the kind's item: the fixed items' row for salary.
    const int item = QList<int>{0, 0, 255, 131, 135}.value(RadioGroup_Kind->checkedId());
    QStringList buffer;
    for (const QString &path : paths) {
        XlsxWorkbook workbook;
        QString error;
        if (!fReadXlsx(path, workbook, error)) {
            pMsgError(QStringLiteral("خطا در خواندن فایل اکسل"));
            break;
        }
        const QString code = QFileInfo(path).completeBaseName();
        if (!ADO_Persons->locate({QStringLiteral("PersonelCode")}, {code})) {
            buffer << QStringLiteral(" پرسنلی با شماره ") + code + QStringLiteral(" در لیست افراد یافت نشد!");
            continue;
        }
        pReadSheet();
        for (const XlsxSheet &sheet : std::as_const(workbook.sheets)) {
            const QString where =
                QStringLiteral(" برای فایل پرسنل ") + code + QStringLiteral(" در سربرگ ") + sheet.name;
            const int last = fSheetEnd(sheet);
            if (fFilledAfter(sheet, last))
                buffer << where + QStringLiteral(" خواندن اطلاعات در سطر ") + QString::number(last + 1) +
                              QStringLiteral(
                                  " متوقف شد (کد مرکز هزینه یا کد فعالیت خالی است) و سطرهای بعد از آن"
                                  " وارد نشد");
            if (last == 3) {
                buffer << where + QStringLiteral(" هیچ سطر معتبری وجود ندارد ");
                break;
            }
            for (int r = 3; r < last; ++r) {
                const QString center = fCellText(sheet, r, 0).rightJustified(Session.AccLenFormal, u'0');
                const QString project = fCellText(sheet, r, 3);
                const QString centerGroup = fCellText(sheet, r, 2), projectGroup = fCellText(sheet, r, 5);
                const QString cent = fCellText(sheet, r, 6), hour = fCellText(sheet, r, 7),
                              minute = fCellText(sheet, r, 8), amount = fCellText(sheet, r, 9);
                const auto bad = [](const QString &text, const QRegularExpression &form) {
                    return !text.isEmpty() && !form.match(text).hasMatch();
                };
                if (bad(cent, NumberText) || bad(hour, WholeText) || bad(minute, WholeText) ||
                    bad(amount, WholeText) || bad(centerGroup, WholeText) || bad(projectGroup, WholeText)) {
                    buffer << where + QStringLiteral(" اطلاعات به درستی وارد نشده است ");
                    continue;
                }
                if (hour.toLongLong() > 9999) {
                    buffer << where + QStringLiteral(" ساعت به درستی وارد نشده است : ") + hour +
                                  QStringLiteral(" ساعت ");
                    continue;
                }
                if (minute.toLongLong() > 59) {
                    buffer << where + QStringLiteral(" دقیقه به درستی وارد نشده است : ") + minute +
                                  QStringLiteral(" دقیقه ");
                    continue;
                }
                int row = -1;
                for (int i = 0; i < m_rows.size() && row < 0; ++i)
                    if (m_rows[i].item == item && m_rows[i].costCode == center &&
                        m_rows[i].projectCode == project && m_rows[i].costGroup == centerGroup.toInt() &&
                        m_rows[i].projectGroup == projectGroup.toInt())
                        row = i;
                if (row < 0) {
                    buffer << QStringLiteral("در سطر ") + QString::number(r + 1) +
                                  QStringLiteral(" مرکز هزینه ") + center + QStringLiteral(" و فعالیت ") +
                                  project + QStringLiteral(" در تایم شیت پرسنل ") + code +
                                  QStringLiteral(" نیست");
                    continue;
                }
                // The value given decides: a percentage first, then a time, then rials.
                int column = ColAmount;
                {
                    const QSignalBlocker block(Grid_Detail);
                    if (!cent.isEmpty()) {
                        Grid_Detail->item(row, ColCent)->setText(cent);
                        column = ColCent;
                    } else if (!hour.isEmpty() || !minute.isEmpty()) {
                        Grid_Detail->item(row, ColHour)->setText(hour.isEmpty() ? QStringLiteral("0") : hour);
                        Grid_Detail->item(row, ColMinute)
                            ->setText(minute.isEmpty() ? QStringLiteral("0") : minute);
                        column = ColHour;
                    } else {
                        Grid_Detail->item(row, ColAmount)
                            ->setText(amount.isEmpty() ? QStringLiteral("0") : amount);
                    }
                }
                const QString refused = fConvert(row, column);
                if (!refused.isEmpty())
                    buffer << where + QStringLiteral(" در سطر ") + QString::number(r + 1) +
                                  QStringLiteral(" : ") + refused;
            }
        }
        // The whole workbook is the person's sheet: saved with the save's checks, else the stored one comes
        // back.
        if (!AclOkExecute()) {
            buffer << QStringLiteral("تایم شیت پرسنل ") + code + QStringLiteral(" ذخیره نشد");
            pReadSheet();
        }
    }
    if (buffer.isEmpty())
        Form_MyMsgDialog()->MyDialog(QStringLiteral("اطلاعات با موفقیت وارد سیستم شد"), {}, {},
                                     QString::number(Session.UserCode), QString::number(Session.CompanyCode),
                                     TypeAlarm::msgInformation, TypeBtn::BtnOk, false);
    else
        Form_MyMsgDialog()->MyDialog({}, QStringLiteral("عملیات ورود اطلاعات با خطاهایی همراه بوده است"),
                                     buffer.join(QStringLiteral("\r\n")), QString::number(Session.UserCode),
                                     QString::number(Session.CompanyCode), TypeAlarm::msgError,
                                     TypeBtn::BtnOk | TypeBtn::BtnMore, false);
}

void pRegisterPayrollTimeSheetForms()
{
    Registry::pRegisterFormClass<TForm_Fee_TimeSheetType>("TForm_Fee_TimeSheetType");
    Registry::pRegisterFormClass<TForm_Fee_CostCenterProject>("TForm_Fee_CostCenterProject");
    Registry::pRegisterHook(QStringLiteral("TForm_Fee_CostCenterProject.ShowForm"), [](const QVariantList &) {
        TForm_Fee_CostCenterProject form(QApplication::activeWindow());
        fShowFormModal(form);
        return QVariant();
    });
    Registry::pRegisterFormClass<TForm_Fee_ProjectPersons>("TForm_Fee_ProjectPersons");
    Registry::pRegisterFormClass<TForm_Fee_CostProject>("TForm_Fee_CostProject");
}
