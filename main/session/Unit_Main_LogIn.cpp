#include "session/Unit_Main_LogIn.h"
#include "forms/Unit_Application.h"

#include "controls/MyEdit.h"
#include "controls/MyFixKeyboard.h"
#include "controls/Unit_UiHelpers.h"
#include "data/Registry.h"
#include "data/Services.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_ControlUsers.h"
#include "data/Unit_Localize.h"
#include "data/Unit_Platform.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "session/Unit_DM_Main.h"
#include "session/Unit_DM_Update.h"
#include "session/Unit_Main_ChangePassWordUser.h"
#include "session/Unit_Main_FirstAdministrator.h"
#include "session/Unit_Main_SystemManager.h"
#include "shell/Unit_Main.h"
#include "text/Unit_Text.h"

#include <QAction>
#include <QBoxLayout>
#include <QCborArray>
#include <QCborMap>
#include <QCborValue>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSaveFile>
#include <QStatusBar>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <algorithm>

namespace {
// The connection on which the server checks a typed password, open from the check to the reconnection.
const QString LogInConnection = QStringLiteral("ADOConnection_LogIn");
const QString RememberedFileName = QStringLiteral("TarMain.CDS");
// Each company keeps its own users: a company of a group is entered first with the default user made for it.
const QString MemberUsersHint = QStringLiteral(
    "هر شرکت کاربران خود را دارد؛ کاربر پیش فرض یک شرکت عضو گروه در «مدیریت شرکت ها» → «تنظیمات شرکت» → "
    "«تعریف کاربر پیشفرض» تعریف می شود.");
const QStringList RememberedFields{QStringLiteral("UserName"), QStringLiteral("Company"),
                                   QStringLiteral("System"), QStringLiteral("Password"),
                                   QStringLiteral("WinUser")};

// The modules of the list, in its order: the switch of Main.Tbl_System, the caption (a fixed message or a
// text), the module's picture number, the module number kept in the item, and the main window's action
// that opens the module.
struct Module
{
    const char *column;
    int message;
    const char *caption;
    int picture;
    int number;
    const char *action;
};
const Module Modules[] = {
    {"ShowExchange", 23, nullptr, 0, 0, "PopupMenu_Treasury"},
    {"ShowAccounting", 24, nullptr, 1, 1, "PopupMenu_Accountancy"},
    {"ShowSalaryFee", 25, nullptr, 2, 2, "PopupMenu_SalaryFee"},
    {"ShowOrder", 0, "سفارشات خارجی", 22, 3, "PopupMenu_Order"},
    {"ShowBuy", 26, nullptr, 23, 4, "PopupMenu_Buy"},
    {"ShowCellar", 27, nullptr, 4, 5, "PopupMenu_Cellar"},
    {"ShowSale", 28, nullptr, 5, 6, "PopupMenu_Sale"},
    {"ShowAsset", 29, nullptr, 8, 7, "PopupMenu_Asset"},
    {"ShowProduction", 31, nullptr, 17, 8, "PopupMenu_Production"},
    {"ShowCost", 32, nullptr, 16, 9, "PopupMenu_Cost"},
    {"ShowBudget", 33, nullptr, 15, 10, "PopupMenu_Budget"},
    {"ShowArmManagement", 0, "تجمیع و ترکیب", 19, 11, "PopupMenu_ArmManagement"},
    {"ShowLoanManagement", 35, nullptr, 20, 12, "PopupMenu_LoanManagement"},
    {"ShowStoreSal", 36, nullptr, 21, 13, "PopupMenu_StoreSal"},
    {"ShowFinance", 30, nullptr, 12, 14, "PopupMenu_Finance"},
    {"ShowNewFinance", 0, "مدیریت وجوه نقد", 11, 15, "PopupMenu_NewFinance"},
    {"ShowCar", 0, "سیستم خودرو", 14, 17, "PopupMenu_CarSystem"},
    {"ShowReplication", 0, "انتشار اطلاعات", 9, 16, "PopupMenu_Replication"},
    // The statements have a tree of their own under the cash management's switch; last, so that the places
    // remembered in the list before it came stay those of their modules.
    {"ShowNewFinance", 0, "صورت هاي مالي", 13, 19, "PopupMenu_NewFin"},
};

QString fModuleAction(int number)
{
    for (const Module &m : Modules)
        if (m.number == number) return QLatin1String(m.action);
    return QStringLiteral("PopupMenu_Services"); // module 18 has no item of its own
}

bool fSwitch(const DataSet &system, const char *column)
{
    return system.value(QLatin1String(column)).toInt() == 1;
}

QString fWinUser()
{
    return fRemoveWhiteSpace(fWindowsUser());
}

QString fRememberedPath()
{
    return fTempFilesFolder() + u'/' + RememberedFileName;
}

// Whether a later module has made its server object yet; lookUp is to_regclass or to_regprocedure.
bool fServerObjectExists(const QString &lookUp, const QString &name)
{
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT %1(?) IS NOT NULL").arg(lookUp), {name});
    return q.next() && q.value(0).toBool();
}

void pCallHook(const QString &name, const QVariantList &arguments = {})
{
    Registry::fCallHook(name, arguments);
}
} // namespace

QString fLogInPassword(const QString &typed)
{
    qsizetype end = typed.size();
    while (end > 0 && typed.at(end - 1).isSpace())
        --end;
    return typed.left(end);
}

void pSessionPersona(const QString &codePersona, const QString &nameFormal)
{
    Session.UserPersonaCode = codePersona.toInt();
    Session.UserFullName = nameFormal;
    Session.CashierNo = 0;
    Session.CashierPersonaNo = 0;
    QSqlQuery q = fOpenQuery(
        QStringLiteral("SELECT T1.RecNo AS RNCashier, P.RecNo AS RNPerSona FROM Tbl_Acc_DefineCashier T1 "
                       "JOIN Tbl_Acc_DefinePersona P ON T1.Company = P.Company AND T1.RNPersona = P.RecNo "
                       "WHERE T1.Company = ? AND P.CodePersona = ? ORDER BY T1.RecNo LIMIT 1"),
        {Session.CompanyCode, codePersona.isEmpty() ? QStringLiteral("0") : codePersona});
    if (!q.next()) return;
    Session.CashierNo = q.value(0).toInt();
    Session.CashierPersonaNo = q.value(1).toInt();
}

TForm_Main_LogIn::TForm_Main_LogIn(TForm_Main *mainWindow) : QDialog(mainWindow), vMainWindow(mainWindow)
{
    for (const QString &name : UserConnections)
        if (QSqlDatabase::database(name, false).isOpen())
            vInstallation.append({name, fConnectionTarget(name)});
    setObjectName(QStringLiteral("Form_Main_LogIn"));
    setLayoutDirection(Qt::RightToLeft);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    MyEdit_UserName = new TMyEdit(this);
    MyEdit_UserName->setObjectName(QStringLiteral("MyEdit_UserName"));
    MyEdit_UserName->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));
    MyEdit_PassWord = new TMyEdit(this);
    MyEdit_PassWord->setObjectName(QStringLiteral("MyEdit_PassWord"));
    MyEdit_PassWord->SetEditMode(edSpecial);
    MyEdit_PassWord->SetEnterLanguage(TLanguage::EN);
    MyEdit_PassWord->setEchoMode(QLineEdit::Password);

    ListView_Systems = new QListWidget(this);
    ListView_Systems->setObjectName(QStringLiteral("ListView_Systems"));
    ListView_Systems->setViewMode(QListView::IconMode);
    ListView_Systems->setIconSize(QSize(32, 32));
    ListView_Systems->setGridSize(QSize(120, 64));
    ListView_Systems->setWordWrap(true);
    ListView_Systems->setResizeMode(QListView::Adjust);
    ListView_Systems->setMovement(QListView::Static);
    ListView_Systems->setEditTriggers(QAbstractItemView::NoEditTriggers);

    Label_Company = new QLabel(this);
    Label_Company->setObjectName(QStringLiteral("Label_Company"));
    auto *Panel_ListCompany = new QWidget(this);
    Panel_ListCompany->setObjectName(QStringLiteral("Panel_ListCompany"));
    auto *listCompanyLayout = new QHBoxLayout(Panel_ListCompany);
    listCompanyLayout->addWidget(new QLabel(QStringLiteral("نام شرکت :"), Panel_ListCompany));
    listCompanyLayout->addWidget(Label_Company, 1);
    // The company list also opens with Ctrl+F11; the button says so.
    ToolButton_ChangeCompany = new QToolButton(Panel_ListCompany);
    ToolButton_ChangeCompany->setObjectName(QStringLiteral("ToolButton_ChangeCompany"));
    ToolButton_ChangeCompany->setText(QStringLiteral("انتخاب شرکت (Ctrl+F11)"));
    ToolButton_ChangeCompany->setToolTip(
        QStringLiteral("فهرست شرکت ها را نشان می دهد یا می بندد (Ctrl+F11)"));
    ToolButton_ChangeCompany->setFocusPolicy(Qt::NoFocus);
    listCompanyLayout->addWidget(ToolButton_ChangeCompany);

    Panel_Company = new QWidget(this);
    Panel_Company->setObjectName(QStringLiteral("Panel_Company"));
    DBLookupCombo_Company = new QComboBox(Panel_Company);
    DBLookupCombo_Company->setObjectName(QStringLiteral("DBLookupCombo_Company"));
    DBLookupCombo_Company->setMaxVisibleItems(20);
    auto *companyLayout = new QHBoxLayout(Panel_Company);
    companyLayout->addWidget(new QLabel(QStringLiteral("شرکت:"), Panel_Company));
    companyLayout->addWidget(DBLookupCombo_Company, 1);
    Panel_Company->hide();

    CheckBox_Remember = new QCheckBox(QStringLiteral("ذخيره کلمه عبور"), this);
    CheckBox_Remember->setObjectName(QStringLiteral("CheckBox_Remember"));
    CheckBox_Remember->hide();
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);

    AclOk = new QAction(QStringLiteral("تاييد"), this);
    AclOk->setObjectName(QStringLiteral("AclOk"));
    AclOk->setShortcut(Qt::Key_F2);
    AclExit = new QAction(QStringLiteral("خروج"), this);
    AclExit->setObjectName(QStringLiteral("AclExit"));
    AclExit->setShortcut(Qt::Key_Escape);
    AclChangeMode = new QAction(this);
    AclChangeMode->setObjectName(QStringLiteral("AclChangeMode"));
    AclChangeMode->setShortcut(Qt::Key_F12);
    AclAllowChangeCompany = new QAction(this);
    AclAllowChangeCompany->setObjectName(QStringLiteral("AclAllowChangeCompany"));
    AclAllowChangeCompany->setShortcut(Qt::CTRL | Qt::Key_F11);
    addActions({AclOk, AclExit, AclChangeMode, AclAllowChangeCompany});
    connect(AclOk, &QAction::triggered, this, &TForm_Main_LogIn::AclOkExecute);
    connect(AclExit, &QAction::triggered, this, &TForm_Main_LogIn::AclExitExecute);
    connect(AclChangeMode, &QAction::triggered, this, &TForm_Main_LogIn::AclChangeModeExecute);
    connect(AclAllowChangeCompany, &QAction::triggered, this,
            &TForm_Main_LogIn::AclAllowChangeCompanyExecute);
    connect(ToolButton_ChangeCompany, &QToolButton::clicked, AclAllowChangeCompany, &QAction::trigger);

    BitBtn_Ok = new QPushButton(AclOk->text(), this);
    BitBtn_Ok->setObjectName(QStringLiteral("BitBtn_Ok"));
    BitBtn_Exit = new QPushButton(AclExit->text(), this);
    BitBtn_Exit->setObjectName(QStringLiteral("BitBtn_Exit"));
    for (QPushButton *button : {BitBtn_Ok, BitBtn_Exit})
        button->setAutoDefault(false); // Enter in the user-name box moves on, it does not log in
    connect(BitBtn_Ok, &QPushButton::clicked, AclOk, &QAction::trigger);
    connect(BitBtn_Exit, &QPushButton::clicked, AclExit, &QAction::trigger);

    connect(MyEdit_UserName, &QLineEdit::returnPressed, MyEdit_PassWord,
            [this] { fSetFocus(MyEdit_PassWord); });
    connect(MyEdit_PassWord, &QLineEdit::returnPressed, AclOk, &QAction::trigger);
    connect(MyEdit_UserName, &QLineEdit::editingFinished, this, &TForm_Main_LogIn::pFollowUserName);
    connect(ListView_Systems, &QListWidget::itemDoubleClicked, AclOk, &QAction::trigger);
    connect(DBLookupCombo_Company, &QComboBox::activated, this, [this](int index) {
        pSetCompany(DBLookupCombo_Company->itemData(index));
        DBLookupCombo_CompanyCloseUp();
    });
    new TMyFixKeyboard(this);

    auto *layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("نام كاربر :"), this), 0, 0);
    layout->addWidget(MyEdit_UserName, 0, 1);
    layout->addWidget(new QLabel(QStringLiteral("كلمه عبور :"), this), 1, 0);
    layout->addWidget(MyEdit_PassWord, 1, 1);
    layout->addWidget(Panel_ListCompany, 2, 0, 1, 2);
    layout->addWidget(Panel_Company, 3, 0, 1, 2);
    layout->addWidget(ListView_Systems, 4, 0, 1, 2);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn_Ok);
    buttons->addWidget(BitBtn_Exit);
    layout->addLayout(buttons, 5, 0, 1, 2);
    layout->addWidget(StatusBar1, 6, 0, 1, 2);
    setMinimumWidth(480);

    AclFormInitExecute();
}

TForm_Main_LogIn::~TForm_Main_LogIn()
{
    pRemoveConnection(LogInConnection);
    if (vRememberedOpen) pWriteRemembered();
}

void TForm_Main_LogIn::AclFormInitExecute()
{
    TDM_Main &dm = DM_Main();
    dm.CADO_Company(QStringLiteral("%%"));
    dm.CADO_Systemlanguage();
    // The log-in role reads no company's settings: the session's come once its user has logged in.
    if (!dm.fOnLogInRole()) dm.CADO_SystemManager();
    pSetCompany(dm.ADO_DefineCompany.value(QStringLiteral("CompanyID")));
    setWindowTitle(QStringLiteral("تاروانل"));
}

void TForm_Main_LogIn::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // After the form is on screen, so that the show action may close it again.
    QTimer::singleShot(0, this, &TForm_Main_LogIn::AclFormShowExecute);
}

void TForm_Main_LogIn::AclFormShowExecute()
{
    if (std::exchange(vPrepared, true)) return;
    TDM_Main &dm = DM_Main();

    Session.UiLanguageNo = 0;
    if (dm.ADO_Systemlanguage.recordCount() >= 2)
        fShowFormModal(QStringLiteral("TForm_Main_ChangeLanguage"), this);

    if (!fRunPatchAtLogIn()) { // too old a database: told, and the program ends
        pFinish(Rejected);
        return;
    }

    const auto administrator = fFirstAdministrator();
    if (vFinished) return;
    AclEndUserExecute();
    AclItemsExecute();
    pSelectRememberedModule();
    StatusBar1->showMessage(StatusBar1->currentMessage() + fMessageText(22) + QStringLiteral(" : ") +
                            fProgramPatchLevel());
    pLocalizeForm(this);

    // The administrator who has just chosen a password logs in with it at once.
    if (administrator) {
        MyEdit_UserName->setText(administrator->first);
        MyEdit_PassWord->setText(administrator->second);
        if (!ListView_Systems->currentItem()) ListView_Systems->setCurrentRow(0);
        AclOkExecute();
    }
}

// A fresh database has no user: the person at its first start chooses the administrator's password. The
// administrator's user name and that password, when it was made.
std::optional<QPair<QString, QString>> TForm_Main_LogIn::fFirstAdministrator()
{
    try {
        if (fHasUsers()) return std::nullopt;
    } catch (const SqlError &e) {
        pMsgSqlError(e);
        return std::nullopt;
    }
    // Only the installation's role makes the first administrator; a site's installer does it there.
    if (fSqlValue(QStringLiteral("SELECT Main.Fun_IsInstallationRole()")) != QLatin1String("true")) {
        pMsgError(DM_Main().fOnLogInRole() ? FirstAdministratorByInstallerText : NeedsAdministratorText);
        pEndProgram(1);
        pFinish(Rejected);
        return std::nullopt;
    }
    TForm_Main_FirstAdministrator form(this);
    if (!form.fExecute()) return std::nullopt;
    DM_Main().CADO_Company(QStringLiteral("%%"));
    return QPair<QString, QString>{form.vUserName, form.vPassword};
}

void TForm_Main_LogIn::pLogInWith(const QString &userName, const QString &password)
{
    AclFormShowExecute();
    if (vFinished) return;
    MyEdit_UserName->setText(userName);
    MyEdit_PassWord->setText(password);
    // Without a remembered module, the first of the list.
    if (!ListView_Systems->currentItem()) ListView_Systems->setCurrentRow(0);
    AclOkExecute();
}

// The company dataset's row, the combo and the name label follow one another.
void TForm_Main_LogIn::pSetCompany(const QVariant &companyId)
{
    DataSet &companies = DM_Main().ADO_DefineCompany;
    if (companies.isOpen() && !companyId.isNull())
        companies.locate({QStringLiteral("CompanyID")}, {companyId});
    const QSignalBlocker blocker(DBLookupCombo_Company);
    DBLookupCombo_Company->clear();
    for (int row = 0; row < companies.recordCount(); ++row)
        DBLookupCombo_Company->addItem(companies.valueAt(row, QStringLiteral("NameCompany")).toString(),
                                       companies.valueAt(row, QStringLiteral("CompanyID")));
    DBLookupCombo_Company->setCurrentIndex(companies.recNo() - 1);
    Label_Company->setText(companies.value(QStringLiteral("NameCompany")).toString());
}

int TForm_Main_LogIn::fChosenCompany() const
{
    return DM_Main().ADO_DefineCompany.value(QStringLiteral("CompanyID")).toInt();
}

void TForm_Main_LogIn::AclEndUserExecute()
{
    MyEdit_UserName->clear();
    MyEdit_PassWord->clear();
    pReadRemembered();
    DataSet &companies = DM_Main().ADO_DefineCompany;
    companies.first();
    if (vRemembered.isEmpty()) {
        fSetFocus(MyEdit_UserName);
        pSetCompany(companies.value(QStringLiteral("CompanyID")));
        return;
    }
    const QString winUser = fWinUser();
    // The account's rows are kept in the order of their log-ins: its last is offered.
    const auto own = std::find_if(vRemembered.crbegin(), vRemembered.crend(), [&](const RememberedRow &r) {
        return fRemoveWhiteSpace(r.WinUser) == winUser;
    });
    if (own != vRemembered.crend()) {
        MyEdit_UserName->setText(own->UserName);
        MyEdit_PassWord->setText(own->Password);
    }
    fSetFocus(MyEdit_PassWord);
    const RememberedRow &row = own != vRemembered.crend() ? *own : vRemembered.last();
    vSystemPosition = row.System;
    pSetCompany(row.Company.isNull() ? companies.value(QStringLiteral("CompanyID")) : row.Company);
}

// The remembered row of the typed user on this computer account, if he logged in from it before.
const TForm_Main_LogIn::RememberedRow *TForm_Main_LogIn::fRememberedRowOf(const QString &userName) const
{
    const QString winUser = fWinUser();
    const QString name = userName.trimmed();
    for (const RememberedRow &r : vRemembered)
        if (fRemoveWhiteSpace(r.WinUser) == winUser &&
            r.UserName.trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return &r;
    return nullptr;
}

// Users sharing a computer account each find their own last company and module; a user who never logged
// in from it starts on the list's first, from which the log-in moves to the first module his rights hold.
void TForm_Main_LogIn::pFollowUserName()
{
    if (MyEdit_UserName->text().trimmed().isEmpty()) return;
    const RememberedRow *row = fRememberedRowOf(MyEdit_UserName->text());
    if (row && !row->Company.isNull() && row->Company.toInt() != fChosenCompany()) {
        pSetCompany(row->Company);
        AclItemsExecute();
    }
    vSystemPosition = row ? row->System : 0;
    pSelectRememberedModule();
}

// The remembered log-in file: the field list, then one row per computer account. A file that cannot be
// read is deleted, and the log-in goes on without it.
void TForm_Main_LogIn::pReadRemembered()
{
    vRemembered.clear();
    vSystemPosition.reset();
    vRememberedOpen = true;
    QFile file(fRememberedPath());
    if (!file.exists()) return;
    const auto unreadable = [&] {
        vRemembered.clear();
        file.close();
        file.remove();
    };
    if (!file.open(QIODevice::ReadOnly)) return unreadable();
    const QCborMap content = QCborValue::fromCbor(file.readAll()).toMap();
    QStringList fields;
    for (const QCborValue &field : content.value(QStringLiteral("fields")).toArray())
        fields << field.toArray().at(0).toString();
    if (fields != RememberedFields) return unreadable();
    for (const QCborValue &value : content.value(QStringLiteral("rows")).toArray()) {
        const QCborArray cells = value.toArray();
        if (cells.size() != RememberedFields.size()) return unreadable();
        RememberedRow row;
        row.UserName = cells.at(0).toString();
        if (cells.at(1).isInteger()) row.Company = int(cells.at(1).toInteger());
        row.System = int(cells.at(2).toInteger());
        row.Password = cells.at(3).toString();
        row.WinUser = cells.at(4).toString();
        vRemembered << row;
    }
}

void TForm_Main_LogIn::pWriteRemembered()
{
    QCborArray fields;
    for (const QString &name : RememberedFields)
        fields << QCborArray{name, name == QLatin1String("Company") || name == QLatin1String("System")
                                       ? QStringLiteral("integer")
                                       : QStringLiteral("text")};
    QCborArray rows;
    for (const RememberedRow &r : std::as_const(vRemembered))
        rows << QCborArray{r.UserName, r.Company.isNull() ? QCborValue() : QCborValue(r.Company.toInt()),
                           r.System, r.Password, r.WinUser};
    QSaveFile file(fRememberedPath());
    if (!file.open(QIODevice::WriteOnly)) return;
    file.write(
        QCborMap{{QStringLiteral("fields"), fields}, {QStringLiteral("rows"), rows}}.toCborValue().toCbor());
    file.commit();
}

void TForm_Main_LogIn::AclItemsExecute()
{
    TDM_Main &dm = DM_Main();
    DataSet &system = dm.ADO_System;
    if (!dm.CADO_System(fChosenCompany())) return;
    if (system.isEmpty()) {
        const QString first = fSqlValue(
            dm.fOnLogInRole()
                ? QStringLiteral("SELECT Company FROM Main.Fun_LogInSystems() ORDER BY Company LIMIT 1")
                : QStringLiteral("SELECT Company FROM Main.Tbl_System ORDER BY Company LIMIT 1"));
        if (!first.isEmpty() && first != QLatin1String("0")) {
            pSetCompany(first.toInt());
            dm.CADO_System(fChosenCompany());
        }
    }
    ListView_Systems->clear();
    for (const Module &m : Modules) {
        if (!fSwitch(system, m.column)) continue;
        const QString caption = m.caption ? QString::fromUtf8(m.caption) : fMessageText(m.message);
        auto *item = new QListWidgetItem(fModulePicture(m.picture, caption), caption, ListView_Systems);
        item->setData(Qt::UserRole, m.number);
    }
}

// The chosen module, unless it offers the user nothing under his rights while another of the list does:
// then the first of those, which the list keeps as chosen for the next log-in.
void TForm_Main_LogIn::pOpenLandingModule()
{
    const auto entry = [this](int row) {
        return fModuleAction(ListView_Systems->item(row)->data(Qt::UserRole).toInt());
    };
    DM_Main().CADO_DefineAccessUser();
    if (!vMainWindow->fModuleOffersAny(entry(ListView_Systems->currentRow())))
        for (int row = 0; row < ListView_Systems->count(); ++row)
            if (vMainWindow->fModuleOffersAny(entry(row))) {
                ListView_Systems->setCurrentRow(row);
                break;
            }
    if (QAction *open = vMainWindow->fModuleAction(entry(ListView_Systems->currentRow()))) open->trigger();
}

void TForm_Main_LogIn::pSelectRememberedModule()
{
    if (vSystemPosition && *vSystemPosition >= 0 && *vSystemPosition < ListView_Systems->count())
        ListView_Systems->setCurrentRow(*vSystemPosition);
}

void TForm_Main_LogIn::DBLookupCombo_CompanyCloseUp()
{
    AclItemsExecute();
    pSelectRememberedModule();
}

void TForm_Main_LogIn::AclChangeModeExecute()
{
    MyEdit_UserName->setEchoMode(MyEdit_UserName->echoMode() == QLineEdit::Normal ? QLineEdit::Password
                                                                                  : QLineEdit::Normal);
}

void TForm_Main_LogIn::AclAllowChangeCompanyExecute()
{
    Panel_Company->setVisible(Panel_Company->isHidden());
}

void TForm_Main_LogIn::AclExitExecute()
{
    pSetApplicationTag(std::min(fApplicationTag() + 1, 2));
    pFinish(Rejected);
}

void TForm_Main_LogIn::reject()
{
    AclExitExecute();
}

void TForm_Main_LogIn::closeEvent(QCloseEvent *event)
{
    if (fApplicationTag() == 0) pSetApplicationTag(1);
    pFinish(Rejected);
    event->accept();
}

void TForm_Main_LogIn::pFinish(int result)
{
    vFinished = true;
    QDialog::done(result);
}

void TForm_Main_LogIn::AclOkExecute()
{
    try {
        pLogIn();
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
    pRemoveConnection(LogInConnection);
}

void TForm_Main_LogIn::pLogIn()
{
    TDM_Main &dm = DM_Main();
    pRestoreInstallationConnections();

    // Persian must sort and compare as Persian: a UTF-8 database with a Persian collation.
    if (!fPersianCollation(QSqlDatabase::database(Connection::Main, false))) {
        pMsgError(QStringLiteral(
            "برای نصب SQL Server باید Collation به صورت Arabic_CI_AS یا Persian_100_CI_AS تنظیم شود."));
        AclExitExecute();
        return;
    }

    // A database whose upgrade stopped short is told of; the log-in goes on.
    if (fSqlValue(QStringLiteral("SELECT PatchNo::text || RefRecNo::text FROM Main.Tbl_RunPatch "
                                 "ORDER BY RecNo DESC LIMIT 1")) !=
        QString::number(SchemaPatchRunner::PatchNo) + QString::number(SchemaPatchRunner::Level))
        pMsgError(fMessageText(46).arg(SchemaPatchRunner::Level).arg(SchemaPatchRunner::PatchNo));

    // An installation whose first administrator was given up has no user: no name could log in, and a
    // wrong name or password would mislead. The administrator's password is asked again instead.
    if (!fHasUsers()) {
        const auto administrator = fFirstAdministrator();
        if (vFinished) return;
        if (!administrator) {
            pMsgError(
                QStringLiteral("مدير سيستم هنوز تعریف نشده است؛ با «تایید» کلمه عبور او را انتخاب کنید."));
            return;
        }
        AclItemsExecute();
        if (!ListView_Systems->currentItem()) ListView_Systems->setCurrentRow(0);
        MyEdit_UserName->setText(administrator->first);
        MyEdit_PassWord->setText(administrator->second);
    }
    const QString userName = MyEdit_UserName->text();
    const QString password = MyEdit_PassWord->text();
    const int company = fChosenCompany();

    // Its query is gone before the connections reopen as the user's role: freed after, on the new
    // connection, its statement would not exist there.
    const int minutes = [&] {
        QSqlQuery lockOut =
            fOpenQuery(QStringLiteral("SELECT Main.Fun_LoginControlUsers(?, ?)"), {company, userName});
        return lockOut.next() ? lockOut.value(0).toInt() : 0;
    }();
    if (minutes != 0) {
        pMsgError(QStringLiteral(" لطفا بعد از ") + QString::number(minutes) +
                  QStringLiteral(" دقیقه مجدد برای ورود تلاش کنید. "));
        fSetFocus(MyEdit_UserName);
        return;
    }

    pPauseAfterRefusals(userName);
    const std::optional<UserRow> user = fUserRow(company, userName);
    bool legacy = false;
    const PasswordCheck check =
        user ? fServerChecksPassword(*user, fLogInPassword(password), legacy) : PasswordCheck::Refused;
    if (check == PasswordCheck::Refused) {
        // Said of every refusal in such a company alike, so it tells nothing of whether the name exists.
        const DataSet &companies = DM_Main().ADO_DefineCompany;
        const int parent = companies.value(QStringLiteral("Parent")).toInt();
        const bool member = parent != 0 && parent != company;
        pRefused(member ? fMessageText(47) + u'\n' + MemberUsersHint : fMessageText(47), userName);
        return;
    }
    if (check == PasswordCheck::Inactive || !user->Active) {
        pMsgError(fMessageText(49));
        fSetFocus(MyEdit_UserName);
        return;
    }
    if (!ListView_Systems->currentItem()) {
        pMsgError(fMessageText(50));
        return;
    }

    Session.CompanyCode = company;
    pStartSession(*user);
    // From here on every connection acts as the user's own role, which reads what the session needs.
    if (fAlreadyConnected(userName)) return;
    if (!fReconnect(fLogInPassword(password))) {
        pMsgError(QStringLiteral("خطای اتصال کاربر با بانک اطلاعاتی!"));
        pEndProgram(1);
        pFinish(Rejected);
        return;
    }
    pSessionMasterCompany();
    if (!dm.CADO_DefineUser(QStringLiteral("All"))) return;
    pSessionPersona(fUserField(user->UserID, "CodePersona"), fUserField(user->UserID, "NameFormal"));
    if (fDetailAccountsClash()) {
        pMsgError(QStringLiteral("شماره تفضیلی ها با هم تداخل دارد، لطفاً با تاروانل سیستم تماس بگیرید"));
        pEndProgram(1);
        pFinish(Rejected);
        return;
    }
    pOpenLandingModule();
    pModuleSwitches();
    pBaseCurrency();
    pClearScratchRows();
    pModuleMenu();

    Session.UserLoginName = userName.trimmed();
    vMainWindow->pSetStatusPanel(6, QStringLiteral("نام کاربر:") + userName + u'(' +
                                        QString::number(Session.ConnectionSpid) + u')');
    Session.TransferRegistryKey = QString::number(Session.CompanyCode);
    dm.CADO_DefineAccessUser();
    dm.CADO_Company(QStringLiteral("%%"));
    pCallHook(QStringLiteral("TForm_Main_Main.PermissionMenu"));
    pCallHook(QStringLiteral("TForm_Sal_Main.pMenuProcess"));
    pCallHook(QStringLiteral("TForm_Main_Main.PermissionNavBar"), {QStringLiteral("NavBar_SalaryFee")});

    if (!legacy && fPasswordPolicy(password))
        pCompleteLogIn();
    else
        pChangePassword();
}

// The users list holds no password: the row is found by name, and the server alone says whether the
// password is the user's. The server matches the name in its one folded form, the same the lock-out
// counts under, so no spelling of a name escapes the lock-out of that name.
std::optional<TForm_Main_LogIn::UserRow> TForm_Main_LogIn::fUserRow(int company,
                                                                    const QString &userName) const
{
    QSqlQuery match = fOpenQuery(QStringLiteral("SELECT UserID, UserName, Active, SQLUserName "
                                                "FROM Main.Fun_LogInUser(?, ?)"),
                                 {company, userName});
    if (!match.next()) return std::nullopt;
    UserRow user;
    user.UserID = match.value(0).toInt();
    user.UserName = match.value(1).toString();
    user.Active = match.value(2).toInt() == 1;
    user.SQLUserName = match.value(3).toString();
    return user;
}

// Whether the database has any user yet (a fresh one has none), asked as the log-in may.
bool TForm_Main_LogIn::fHasUsers() const
{
    return fOpenQuery(QStringLiteral("SELECT 1 FROM Main.Fun_LogInUser(NULL, NULL)")).next();
}

// A field of the session company's user in the users list, read under the user's own role.
QString TForm_Main_LogIn::fUserField(int userId, const char *name) const
{
    const DataSet &users = DM_Main().ADO_DefineUser;
    for (int row = 0; row < users.recordCount(); ++row)
        if (users.valueAt(row, QStringLiteral("Company")).toInt() == Session.CompanyCode &&
            users.valueAt(row, QStringLiteral("UserID")).toInt() == userId)
            return users.valueAt(row, QLatin1String(name)).toString();
    return {};
}

// The server checks the password when a connection under the user's role opens with it; the role of an
// inactive user may not log in, which the server says only once the password was right. A password still
// kept in an old form is moved to the role the first time it is typed (legacy), and then checked so; the
// server compares the old form, which it never hands out, with a proof made against its challenge, so a
// wrong password never leaves this computer in any form, and counts its refusals. No password is
// no attempt: the client library would try the password file's instead. The server counts a refused
// password itself and, past its limit, refuses even the right one from this address for a while.
TForm_Main_LogIn::PasswordCheck TForm_Main_LogIn::fServerChecksPassword(const UserRow &user,
                                                                        const QString &password, bool &legacy)
{
    if (user.SQLUserName.isEmpty() || password.isEmpty()) return PasswordCheck::Refused;
    ConnectionTarget target = fConnectionTarget(Connection::Main);
    target.UserName = user.SQLUserName;
    target.Password = password;
    QString error = fOpenConnection(LogInConnection, target);
    if (!error.isEmpty()) {
        pRemoveConnection(LogInConnection);
        if (fTakeLegacyPassword(fChosenCompany(), user.UserID, user.UserName, password)) {
            legacy = true;
            error = fOpenConnection(LogInConnection, target);
        }
    }
    // The server's own words for a role that may not log in (its messages are not translated here).
    if (!error.isEmpty())
        return error.contains(QLatin1String("not permitted to log in")) ? PasswordCheck::Inactive
                                                                        : PasswordCheck::Refused;
    QSqlQuery recorded = fOpenQuery(QStringLiteral("SELECT Main.SP_LogInSucceeded(?)"), {fChosenCompany()},
                                    QSqlDatabase::database(LogInConnection, false));
    return recorded.next() && recorded.value(0).toBool() ? PasswordCheck::Accepted : PasswordCheck::Refused;
}

// A refused log-in: the message, and on the installation's own role exactly one row in the operation log.
// The server counts refused passwords itself (tarvanel_authguard) and nothing a client says changes a
// role; a site's log-in role, whose password every client holds, writes no row, so that it cannot fill
// the log. The next try of the same name from this form only goes out after a pause.
void TForm_Main_LogIn::pRefused(const QString &text, const QString &userName)
{
    pMsgError(text);
    if (!DM_Main().fOnLogInRole()) pControlUsers(this, TOperationType::OpLogOut, 0, {}, userName, {});
    // A second more for each refusal, five at most.
    auto &[refusals, next] = vRefusals[userName.trimmed().toCaseFolded()];
    refusals = std::min(refusals + 1, 5);
    next = QDeadlineTimer(std::chrono::seconds(refusals));
    fSetFocus(MyEdit_UserName);
}

// Waits out what is left of the pause the name's last refusal on this form set.
void TForm_Main_LogIn::pPauseAfterRefusals(const QString &userName)
{
    const auto found = vRefusals.constFind(userName.trimmed().toCaseFolded());
    if (found != vRefusals.cend() && !found->second.hasExpired())
        QThread::msleep(static_cast<unsigned long>(found->second.remainingTime()));
}

void TForm_Main_LogIn::pStartSession(const UserRow &user)
{
    const DataSet &languages = DM_Main().ADO_Systemlanguage;
    const DataSet &companies = DM_Main().ADO_DefineCompany;
    if (languages.recNo() > 0) Session.UiLanguageNo = languages.value(QStringLiteral("Recno")).toInt();
    Session.CompanyIsPrimary = companies.value(QStringLiteral("IsPrimary")).toInt() == 1;
    Session.MasterCompanyCode = Session.CompanyCode;
    Session.CompanyTitle = companies.value(QStringLiteral("NameCompany")).toString();
    vMainWindow->setWindowTitle(Session.CompanyTitle);
    Session.UserCode = user.UserID;
    Session.UserSqlLogin = user.SQLUserName;
}

// The group's head company; a company of no group heads itself.
void TForm_Main_LogIn::pSessionMasterCompany()
{
    if (!fServerObjectExists(QStringLiteral("to_regprocedure"),
                             QStringLiteral("dbo.Fun_Arm_GetMasterCompany(integer)")))
        return;
    QSqlQuery group =
        fOpenQuery(QStringLiteral("SELECT dbo.Fun_Arm_GetMasterCompany(?)"), {Session.CompanyCode});
    if (group.next()) Session.MasterCompanyCode = group.value(0).toInt();
}

// Two detail accounts of one number would post to each other. The list is accounting's view: without it
// there is nothing to check yet.
bool TForm_Main_LogIn::fDetailAccountsClash()
{
    if (!fServerObjectExists(QStringLiteral("to_regclass"), QStringLiteral("dbo.View_Acc_ListFormal")))
        return false;
    return fOpenQuery(QStringLiteral("SELECT RecNo FROM dbo.View_Acc_ListFormal WHERE Company = ? "
                                     "GROUP BY RecNo, Company HAVING count(RecNo) > 1 LIMIT 1"),
                      {Session.CompanyCode})
        .next();
}

void TForm_Main_LogIn::pModuleSwitches()
{
    const std::pair<const char *, bool ModuleSwitches::*> switches[] = {
        {"ShowExchange", &ModuleSwitches::ShowExchange},
        {"ShowAccounting", &ModuleSwitches::ShowAccounting},
        {"ShowSalaryFee", &ModuleSwitches::ShowSalaryFee},
        {"ShowCellar", &ModuleSwitches::ShowCellar},
        {"ShowSale", &ModuleSwitches::ShowSale},
        {"ShowAsset", &ModuleSwitches::ShowAsset},
        {"ShowFinance", &ModuleSwitches::ShowFinance},
        {"ShowProduction", &ModuleSwitches::ShowProduction},
        {"ShowBudget", &ModuleSwitches::ShowBudget},
        {"ShowCost", &ModuleSwitches::ShowCost},
        {"ShowBuy", &ModuleSwitches::ShowBuy},
        {"ShowOrder", &ModuleSwitches::ShowOrder},
        {"ShowNewFinance", &ModuleSwitches::ShowNewFinance},
        {"ShowCar", &ModuleSwitches::ShowCar},
        {"ShowArmManagement", &ModuleSwitches::ShowArmManagement},
        {"ShowLoanManagement", &ModuleSwitches::ShowLoanManagement},
        {"ShowStoreSal", &ModuleSwitches::ShowStoreSal},
        {"UpdateReplication", &ModuleSwitches::UpdateReplication},
        {"ShowReplication", &ModuleSwitches::ShowReplication},
    };
    for (const auto &[column, flag] : switches)
        Session.ModuleFlags.*flag = fSwitch(DM_Main().ADO_System, column);
    Session.MultiServerMode =
        Session.ModuleFlags.ShowReplication &&
        !fSqlIsEmpty(QStringLiteral(
                         "SELECT 1 FROM Rep.Tbl_DefineServer WHERE Company = ? AND Self = 1 AND Active = 1"),
                     {Session.CompanyCode});
}

void TForm_Main_LogIn::pBaseCurrency()
{
    Session.BaseCurrencyDecimals = 0;
    Session.BaseCurrencyName.clear();
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT ValutaDecimal, NameValuta FROM Tbl_Acc_DefineValuta "
                                            "WHERE Company = ? AND RecNo = dbo.Fun_Acc_BaseValuta(?)"),
                             {Session.CompanyCode, Session.CompanyCode});
    if (!q.next()) return;
    Session.BaseCurrencyDecimals = q.value(0).toInt();
    Session.BaseCurrencyName = q.value(1).toString();
}

// The user's rows in the warehouse's export scratch, when the module is in use; a deletion that fails is
// passed over. The posting runs' holds are left alone: each is its session's, freed by the run's own
// functions, and a gone session's holds nothing.
void TForm_Main_LogIn::pClearScratchRows()
{
    const ModuleSwitches &m = Session.ModuleFlags;
    if (m.ShowCellar || m.ShowBuy)
        fExecSQL(QStringLiteral("DELETE FROM Tbl_Clr_TempExportation WHERE Company = ? AND UserID = ?"),
                 {Session.CompanyCode, Session.UserCode});
}

void TForm_Main_LogIn::pModuleMenu()
{
    const ModuleSwitches &m = Session.ModuleFlags;
    const std::pair<const char *, bool> shown[] = {
        {"PopupMenu_Treasury", m.ShowExchange},
        {"PopupMenu_Accountancy", m.ShowAccounting},
        {"PopupMenu_SalaryFee", m.ShowSalaryFee},
        {"PopupMenu_Cellar", m.ShowCellar},
        {"PopupMenu_Sale", m.ShowSale},
        {"PopupMenu_Asset", m.ShowAsset},
        {"PopupMenu_Replication", m.ShowReplication},
        {"PopupMenu_Finance", m.ShowFinance},
        {"PopupMenu_NewFinance", m.ShowNewFinance},
        {"PopupMenu_NewFin", m.ShowNewFinance},
        {"PopupMenu_Production", m.ShowProduction},
        {"PopupMenu_Budget", m.ShowBudget},
        {"PopupMenu_Cost", m.ShowCost},
        {"PopupMenu_Services", false},
        {"PopupMenu_CarSystem", m.ShowCar},
        {"PopupMenu_ArmManagement", m.ShowArmManagement},
        {"PopupMenu_LoanManagement", m.ShowLoanManagement},
        {"PopupMenu_StoreSal", m.ShowStoreSal},
        {"PopupMenu_Buy", m.ShowBuy},
        {"PopupMenu_Order", m.ShowOrder},
    };
    for (const auto &[name, visible] : shown)
        if (QAction *action = vMainWindow->fModuleAction(QLatin1String(name))) action->setVisible(visible);
}

// What a program on this computer calls itself on the server: another log-in of the same user shows it.
static QString fProgramName()
{
    QString host, address, error;
    fLocalHost(host, address, error);
    return QStringLiteral("Tarvanel@") + host;
}

// One session per user: another program already working under the user's role refuses this log-in. Asked
// on our own connection of the password check, which is not counted: the server shows a role the computer
// of its own other sessions only. A program of this same computer (its name and, as the server sees it,
// its address are this one's) is most often one that was killed or crashed while its connections were
// busy, which the server has not seen end yet: the user may end them and go on. They are the role's own,
// which the role may end; another computer's are never ended.
bool TForm_Main_LogIn::fAlreadyConnected(const QString &userName)
{
    const QSqlDatabase db = QSqlDatabase::database(LogInConnection, false);
    fOpenQuery(QStringLiteral("SELECT set_config('application_name', ?, false)"), {fProgramName()}, db);
    const QString others =
        QStringLiteral(" FROM pg_stat_activity WHERE usename = session_user AND pid <> pg_backend_pid()");
    const QString here = QStringLiteral("application_name = current_setting('application_name') AND "
                                        "client_addr IS NOT DISTINCT FROM inet_client_addr()");
    // Another computer's session first: that one refuses.
    const auto other = [&] {
        return fOpenQuery(QStringLiteral("SELECT COALESCE(substring(application_name FROM '@(.*)$'), "
                                         "host(client_addr), ''), ") +
                              here + others +
                              QStringLiteral(" AND datname = current_database() ORDER BY 2, pid LIMIT 1"),
                          {}, db);
    };
    const auto busy = [&](const QSqlQuery &session) -> QString {
        return QStringLiteral("کاربر ") + u'"' + userName + u'"' + QStringLiteral(" از طریق کامپیوتر ") +
               u'"' + session.value(0).toString().trimmed() + u'"' + QStringLiteral(" مشغول به کار است.");
    };
    QSqlQuery found = other();
    if (!found.next()) return false;
    if (!found.value(1).toBool()) {
        pMsgError(busy(found));
        return true;
    }
    if (fMsgYesNo(busy(found) +
                      QStringLiteral("\nاین همین کامپیوتر است: اگر برنامه قبلی بسته شده یا از کار افتاده "
                                     "است، ارتباط آن قطع شود و ورود ادامه یابد؟"),
                  MsgDlgBtn::No) != mrYes)
        return true;
    // The program's sessions on every database of the server, each given a moment to end.
    fOpenQuery(QStringLiteral("SELECT count(pg_terminate_backend(pid, 5000))") + others +
                   QStringLiteral(" AND ") + here,
               {}, db);
    found = other();
    if (!found.next()) return false;
    // Still there, or one of another computer came meanwhile.
    pMsgError(found.value(1).toBool() ? QStringLiteral("ارتباط قبلی کاربر قطع نشد؛ لطفا دوباره تلاش کنید.")
                                      : busy(found));
    return true;
}

// Every connection that acts for the user goes on under the user's own role, so that the server holds the
// user to the user's rights on each; its program name carries this computer's name, which another log-in
// of the same user shows. The main connection and the tunnel must open; the others, on databases that may
// lie elsewhere, are closed with their message when the role cannot reach them, as at start-up, and never
// left under the installation's role.
bool TForm_Main_LogIn::fReconnect(const QString &password)
{
    const QString programName = fProgramName();
    // The session's own queries were prepared on the connections about to be reopened: freed there, not
    // on the new ones, where their statements do not exist.
    Session.SharedQuery.reset();
    Session.KeyQuery.reset();
    for (const auto &[name, installation] : std::as_const(vInstallation)) {
        ConnectionTarget target = installation;
        target.UserName = Session.UserSqlLogin;
        target.Password = password;
        QSqlDatabase db = QSqlDatabase::database(name, false);
        if (fOpenConnection(name, target).isEmpty() &&
            fOpenQuery(QStringLiteral("SELECT set_config('application_name', ?, false)"), {programName}, db)
                .next()) {
            // A connection opened later as its copy (a long calculation's) names this computer too.
            QString quoted = programName;
            quoted.replace(u'\\', QLatin1String("\\\\")).replace(u'\'', QLatin1String("\\'"));
            db.setConnectOptions(
                db.connectOptions().replace(QLatin1String("application_name=Tarvanel"),
                                            QStringLiteral("application_name='%1'").arg(quoted)));
            continue;
        }
        QSqlDatabase::database(name, false).close();
        if (name == Connection::Main || name == Connection::Tunnel) return false;
        if (name == Connection::AttachLog)
            pMsgError(QStringLiteral("کد 105:خطای ارتباط با بانک اطلاعاتی ضمائم!"));
        else if (name == Connection::Report)
            pMsgError(QStringLiteral("کد 106:خطای ارتباط با بانک اطلاعاتی گزارشات!"));
    }
    pCreateQuery(Session.SharedQuery);
    Session.KeyQuery = std::make_unique<QSqlQuery>(QSqlDatabase::database(Connection::Tunnel, false));
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT pg_backend_pid()"));
    Session.ConnectionSpid = q.next() ? q.value(0).toInt() : 0;
    return true;
}

// A refused attempt after the reconnection leaves the connections under that user's role; the next
// attempt starts again from the installation's.
void TForm_Main_LogIn::pRestoreInstallationConnections()
{
    bool reopened = false;
    for (const auto &[name, installation] : std::as_const(vInstallation)) {
        const QSqlDatabase db = QSqlDatabase::database(name, false);
        if (db.isOpen() && db.userName() == installation.UserName) continue;
        if (!reopened) {
            Session.SharedQuery.reset();
            Session.KeyQuery.reset();
        }
        if (const QString error = fOpenConnection(name, installation); !error.isEmpty())
            throw SqlError(error);
        reopened = true;
    }
    if (!reopened) return;
    pCreateQuery(Session.SharedQuery);
    Session.KeyQuery = std::make_unique<QSqlQuery>(QSqlDatabase::database(Connection::Tunnel, false));
}

void TForm_Main_LogIn::pCompleteLogIn()
{
    pCodingProcesses();
    pWriteRememberedRow();
    pControlUsers(this, TOperationType::OpLogIn, 0, {}, {}, {});
    pReadModuleOptions();
    pCallHook(QStringLiteral("TForm_Bud_Main.pMenuProcess"));
    vMainWindow->Tag = 1;
    pSetApplicationTag(2);
    pFinish(Accepted);
}

// The coding processes of the company become a group of the payroll menu, which the payroll module builds.
void TForm_Main_LogIn::pCodingProcesses()
{
    IPayrollNavBar *navBar = Registry::fService<IPayrollNavBar>();
    if (!navBar ||
        !fServerObjectExists(QStringLiteral("to_regclass"), QStringLiteral("Main.Tbl_CodingTypes")))
        return;
    QSqlQuery q =
        fOpenQuery(QStringLiteral("SELECT ID, ctTitle, ctIcon FROM Main.Tbl_CodingTypes "
                                  "WHERE ctSystem = ? AND ctType = 1 AND ctStandalone = 1 ORDER BY ID"),
                   {Session.CompanyCode});
    QList<CodingProcess> processes;
    while (q.next())
        processes << CodingProcess{q.value(0).toInt(), q.value(1).toString(), q.value(2).toByteArray()};
    if (!processes.isEmpty()) navBar->pAddCodingProcesses(QStringLiteral("فرآیندهای کدینگ"), processes);
}

void TForm_Main_LogIn::pWriteRememberedRow()
{
    const QString winUser = fWinUser();
    // One row per user of this account, moved to the end: the account's last log-in is its last row.
    if (const RememberedRow *kept = fRememberedRowOf(MyEdit_UserName->text()))
        vRemembered.removeAt(int(kept - vRemembered.constData()));
    RememberedRow *row = &vRemembered.emplace_back();
    row->UserName = MyEdit_UserName->text();
    row->Company = Session.CompanyCode;
    row->System = ListView_Systems->currentRow();
    row->WinUser = winUser;
    row->Password.clear();
    vRememberedOpen = true;
}

// Without the right to change the password such a user cannot log in; with it, the change, and then the
// program ends and the user logs in again with the new password.
void TForm_Main_LogIn::pChangePassword()
{
    if (fAccessDenied(QStringLiteral("تغییر"), 10)) return;
    TForm_Main_ChangePassWordUser form(this);
    fShowFormModal(form);
    pControlUsers(&form, TOperationType::OpLogOff, 0, {}, {}, {});
    pSetApplicationTag(std::min(fApplicationTag() + 1, 2));
    pFinish(Rejected);
}
