#include "shell/Unit_Main.h"

#include "controls/NavBar.h"
#include "data/Registry.h"
#include "data/Services.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Connections.h"
#include "data/Unit_ControlUsers.h"
#include "data/Unit_Localize.h"
#include "data/Unit_Platform.h"
#include "data/Unit_Sql.h"
#include "forms/ScriptedResponder.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MultiList.h"
#include "forms/Unit_MyMsgDialog.h"
#include "forms/Unit_WindowPlaces.h"
#include "session/Unit_DM_Main.h"
#include "session/Unit_DM_Update.h"
#include "session/Unit_Main_ChangeFiscalYear.h"
#include "session/Unit_Main_DefineFiscalYear.h"
#include "session/Unit_Main_LogIn.h"
#include "shell/Unit_Main_Main.h"
#include "shell/Unit_Main_MenuFrame.h"
#include "text/Unit_Keyboard.h"
#include "text/Unit_SolarCalendar.h"

#include <QCloseEvent>
#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QLinearGradient>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QSqlQuery>
#include <QStatusBar>
#include <QTimer>
#include <algorithm>
#include <tuple>

namespace {
// The module entries of the package menu: the entry, its design caption, its key, the frame it shows,
// and the switch of the company that offers it. The caption of the replication entry is its module's
// name (the design caption repeated the cash-management one).
struct ModuleEntry
{
    const char *entry;
    const char *caption;
    QKeyCombination key;
    const char *frameClass;
    bool (*offered)();
};
template <bool ModuleSwitches::*flag> bool fSwitchOn()
{
    return Session.ModuleFlags.*flag;
}
const ModuleEntry ModuleEntries[] = {
    {"PopupMenu_Treasury", " خزانه داري", Qt::Key_F1, "TFrame_Exr_Main",
     fSwitchOn<&ModuleSwitches::ShowExchange>},
    {"PopupMenu_Accountancy", " حسابداري", Qt::Key_F2, "TFrame_Acc_Main",
     fSwitchOn<&ModuleSwitches::ShowAccounting>},
    {"PopupMenu_SalaryFee", " حقوق و دستمزد", Qt::Key_F3, "TFrame_Fee_Main",
     fSwitchOn<&ModuleSwitches::ShowSalaryFee>},
    {"PopupMenu_Order", "سفارشات خارجی", {}, "TFrame_Buy_Order", fSwitchOn<&ModuleSwitches::ShowOrder>},
    {"PopupMenu_Buy", "تدارکات و خرید ", Qt::Key_F4, "TFrame_Buy_Main", fSwitchOn<&ModuleSwitches::ShowBuy>},
    {"PopupMenu_Cellar", " انبار و حسابداري انبار", Qt::Key_F5, "TFrame_Clr_Main",
     fSwitchOn<&ModuleSwitches::ShowCellar>},
    {"PopupMenu_Sale", "فروش و حسابداري فروش", Qt::Key_F6, "TFrame_Sal_Main",
     fSwitchOn<&ModuleSwitches::ShowSale>},
    {"PopupMenu_Asset", "اموال و دارايي ثابت", Qt::Key_F7, "TFrame_Ass_Main",
     fSwitchOn<&ModuleSwitches::ShowAsset>},
    {"PopupMenu_Production", "توليد", Qt::Key_F8, "TFrame_Por_Main",
     fSwitchOn<&ModuleSwitches::ShowProduction>},
    {"PopupMenu_Cost", "بهاي تمام شده", Qt::Key_F9, "TFrame_Cos_Main", fSwitchOn<&ModuleSwitches::ShowCost>},
    // The service-costing frame stays hidden: no menu, and its windows (the services' items among them) open
    // from the costing frame TFrame_Cos_Main.
    {"PopupMenu_Services", "بهای تمام شده خدمات", {}, "TFrame_Serv_Main", [] { return false; }},
    {"PopupMenu_StoreSal", "فروش فروشگاهی", Qt::Key_F10, "TFrame_Store_Main",
     fSwitchOn<&ModuleSwitches::ShowStoreSal>},
    {"PopupMenu_ArmManagement", "تجمیع و ترکیب", Qt::Key_F11, "TFrame_Arm_Main",
     fSwitchOn<&ModuleSwitches::ShowArmManagement>},
    {"PopupMenu_Budget", "بودجه", Qt::CTRL | Qt::Key_1, "TFrame_Bud_Main",
     fSwitchOn<&ModuleSwitches::ShowBudget>},
    {"PopupMenu_Finance", "مجامع", {}, "TFrame_Fin_Main", fSwitchOn<&ModuleSwitches::ShowFinance>},
    {"PopupMenu_NewFin",
     "صورت هاي مالي",
     {},
     "TFrame_NewFin_Main",
     fSwitchOn<&ModuleSwitches::ShowNewFinance>},
    {"PopupMenu_NewFinance",
     "مدیریت وجوه نقد",
     {},
     "TFrame_Cash_Main",
     fSwitchOn<&ModuleSwitches::ShowNewFinance>},
    {"PopupMenu_Replication",
     "انتشار اطلاعات",
     {},
     "TFrame_Rep_Main",
     fSwitchOn<&ModuleSwitches::ShowReplication>},
    {"PopupMenu_CarSystem", "سيستم خودرو", {}, "TFrame_Car_Main", fSwitchOn<&ModuleSwitches::ShowCar>},
    {"PopupMenu_LoanManagement",
     "مدیریت تسهیلات",
     {},
     "TFrame_Loan_Main",
     fSwitchOn<&ModuleSwitches::ShowLoanManagement>},
    {"PopupMenu_Macro", "ثبت خود کار فرایندها", {}, "TFrame_Mac_Main", [] { return true; }},
};

// Every module frame and its navigation bar, in the order the switch hides them.
const std::pair<const char *, const char *> Frames[] = {
    {"TFrame_Exr_Main", "NavBar_Main"},
    {"TFrame_Acc_Main", "NavBar_Accountancy"},
    {"TFrame_Fee_Main", "NavBar_SalaryFee"},
    {"TFrame_Clr_Main", "NavBar_Cellar"},
    {"TFrame_Sal_Main", "NavBar_Sale"},
    {"TFrame_Ass_Main", "NavBar_Asset"},
    {"TFrame_Rep_Main", "NavBar_Replication"},
    {"TFrame_Fin_Main", "NavBar_Finance"},
    {"TFrame_NewFin_Main", "NavBar_NewFinance"},
    {"TFrame_Por_Main", "NavBar_Production"},
    {"TFrame_Bud_Main", "NavBar_Budget"},
    {"TFrame_Cos_Main", "NavBar_Cost"},
    {"TFrame_Mac_Main", "NavBar_Mac"},
    {"TFrame_Serv_Main", "NavBar_Services"},
    {"TFrame_Car_Main", "NavBar_Car"},
    {"TFrame_Arm_Main", "NavBar_Arm_Management"},
    {"TFrame_Loan_Main", "NavBar_Loan"},
    {"TFrame_Store_Main", "NavBar_Store"},
    {"TFrame_Buy_Main", "NavBar_Buy"},
    {"TFrame_Buy_Order", "NavBar_Order"},
    {"TFrame_Cash_Main", "NavBar_CashManagement"},
};

// The hidden main forms of the modules, created in this order; each module registers its own.
const char *const ModuleMainForms[] = {
    "TForm_Exr_Main", "TForm_Acc_Main", "TForm_Fee_Main",  "TForm_Clr_Main",    "TForm_Sal_Main",
    "TForm_Ass_Main", "TForm_Rep_Main", "TForm_Fin_Main",  "TForm_NewFin_Main", "TForm_Rpt_Main",
    "TForm_Por_Main", "TForm_Bud_Main", "TForm_Cost_Main", "TForm_Mac_Main",    "TForm_Car_Main"};

// The administration menu: entry, caption, the right asked on a click (0: none), the form it opens, and
// whether a separator follows it.
struct AdministrationEntry
{
    const char *name;
    const char *caption;
    int right;
    const char *formClass;
    bool separatorAfter;
};
const AdministrationEntry AdministrationEntries[] = {
    {"Menu_DefineCompany", "تعريف شرکت / شخص حقوقي", 2, "TForm_Main_DefineCompany", false},
    {"Menu_DefineUser", "  تعريف کاربران  ", 6, "TForm_Main_DefineUser", false},
    {"Menu_ChangePassword", "  تغيير کلمه عبور", 10, "TForm_Main_ChangePassWordUser", false},
    {"Menu_DefineAccessUser", "  تنظيم محدوده دسترسي کاربران", 11, "TForm_Main_DefineAccessUser", false},
    {"Menu_ControlUsers", "کنترل کاربران", 12, "TForm_Main_ControlUsers", false},
    {"Menu_Number", "مبناي شماره گذاري عطف اسناد", 20, "TForm_Main_DefineGroupNumber", false},
    {"MenuItem_Geography", "تعريف موقعيت هاي جغرافيايي", 0, "TForm_Main_Geography", false},
    {"MenuItem_StandardDes", "تعريف شرح پیش فرض", 0, "TForm_Main_StandardDes", false},
    {"MenuItem_Codings", "تعريف کدينگ سيستم", 759, "TForm_Main_DefineCodings", false},
    {"MenuItem_DefineShiftWork", "تعريف شيفت کاري", 0, "TForm_Main_DefineShiftWork", false},
    {"Menu_PrintManager", "تنظيمات چاپ ", 14, "TForm_Main_PrintManagement", false},
    {"Menu_DataBase", "تنظیمات پشتیبان گیری پايگاه داده", 16, "TForm_Main_BackUpAndRestore", true},
    {"Menu_SystemManager", "مديريت سيستم", 27, "TForm_Main_SystemManager", true},
    {"PopupMenu_NtransferData", "انتقال داده", 0, "TForm_Clr_TransferData", false},
    {"Menu_FormSystems", "معرفی فرمهای سیستم", 33, "TForm_Main_FormSystems", false},
};

// Says where each missing thing is made: both places are in the system menu, whatever the module. A company
// already named lacks only its year.
const QString NoFiscalYearText =
    QStringLiteral("سال مالی و نام شرکت تعریف نشده است، لطفاً سال مالی جدید و نام شرکت را ایجاد کنید\n"
                   "نام شرکت در «تنظيمات سيستم» > «تعريف شرکت / شخص حقوقي» و سال مالی در «تنظيمات سيستم» > "
                   "«تعريف سال مالي» تعریف می شود.");
const QString NoFiscalYearOnlyText =
    QStringLiteral("سال مالی تعریف نشده است، لطفاً سال مالی جدید را ایجاد کنید\n"
                   "سال مالی در «تنظيمات سيستم» > «تعريف سال مالي» تعریف می شود.");
constexpr int StatusPanelCount = 8;
constexpr int SecondsWarned = 250;
constexpr int SecondsClosed = 370;
// The navigation bar's keyboard mode, in words a user reads (the key that switches it is in the bar's tip).
const QString ScrollLockOn = QStringLiteral("نوار ابزار با صفحه کلید : روشن");
const QString ScrollLockOff = QStringLiteral("نوار ابزار با صفحه کلید : خاموش");
const QString UserDefaults = QStringLiteral("UserDefaults/");

QPointer<TForm_Main> currentMainWindow;

// The four background pictures: soft gradients drawn once per size.
QPixmap fBackground(int pictureNo, const QSize &size)
{
    static const std::pair<QColor, QColor> colours[] = {{QColor(0xe8f0f8), QColor(0x9fbcd9)},
                                                        {QColor(0xf4f1ea), QColor(0xc9b99a)},
                                                        {QColor(0xeef5ee), QColor(0x9cc39f)},
                                                        {QColor(0xf1edf5), QColor(0xb3a3c9)}};
    const auto &[light, dark] = colours[std::clamp(pictureNo, 1, 4) - 1];
    QPixmap picture(size.expandedTo(QSize(1, 1)));
    QPainter painter(&picture);
    QLinearGradient gradient(0, 0, picture.width(), picture.height());
    gradient.setColorAt(0, light);
    gradient.setColorAt(1, dark);
    painter.fillRect(picture.rect(), gradient);
    return picture;
}
} // namespace

TForm_Main *Form_Main()
{
    return currentMainWindow;
}

QLocale fWorkingLocale(const QLocale &system)
{
    const bool usable = system.dateFormat(QLocale::ShortFormat) == QLatin1String("yyyy/MM/dd") &&
                        system.decimalPoint() == QLatin1String(".");
    return usable ? system : QLocale::c();
}

TForm_Main::TForm_Main(QWidget *parent) : QMainWindow(parent)
{
    currentMainWindow = this;
    setObjectName(QStringLiteral("Form_Main"));
    setLayoutDirection(Qt::RightToLeft);
    resize(1024, 700);

    auto *central = new QWidget(this);
    auto *layout = new QHBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    Image_Main = new QLabel(central);
    Image_Main->setObjectName(QStringLiteral("Image_Main"));
    Image_Main->setMinimumSize(1, 1);
    Image_Main->setScaledContents(true);
    Image_Main->setContextMenuPolicy(Qt::CustomContextMenu);
    setCentralWidget(central);

    pBuildStatusBar();
    pBuildMenus();

    AclSetNavBar = new QAction(this);
    AclSetNavBar->setObjectName(QStringLiteral("AclSetNavBar"));
    AclSetNavBar->setShortcut(Qt::SHIFT | Qt::Key_Tab);
    connect(AclSetNavBar, &QAction::triggered, this, &TForm_Main::AclSetNavBarExecute);
    connect(&TFiscalYearNotifier::Instance(), &TFiscalYearNotifier::FiscalYearChanged, this,
            [this](const FiscalYearRow &year) { pSetStatusPanel(5, fFiscalYearCaption(year.FiscalYear)); });
    AclNavBarUp = new QAction(this);
    AclNavBarUp->setObjectName(QStringLiteral("AclNavBarUp"));
    AclNavBarUp->setShortcut(Qt::Key_Up);
    connect(AclNavBarUp, &QAction::triggered, this, [this] {
        if (ActiveNavBar) ActiveNavBar->pActivatePreviousGroup();
    });
    AclNavBarDown = new QAction(this);
    AclNavBarDown->setObjectName(QStringLiteral("AclNavBarDown"));
    AclNavBarDown->setShortcut(Qt::Key_Down);
    connect(AclNavBarDown, &QAction::triggered, this, [this] {
        if (ActiveNavBar) ActiveNavBar->pActivateNextGroup();
    });
    AclSelectItemNavBar = new QAction(this);
    AclSelectItemNavBar->setObjectName(QStringLiteral("AclSelectItemNavBar"));
    QList<QKeySequence> digits;
    for (int key = Qt::Key_1; key <= Qt::Key_9; ++key)
        digits << QKeySequence(key);
    AclSelectItemNavBar->setShortcuts(digits);
    connect(AclSelectItemNavBar, &QAction::triggered, this, [this] {
        if (ActiveNavBar) ActiveNavBar->fRunLink(KeyDown - '0');
    });
    addActions({AclSetNavBar, AclNavBarUp, AclNavBarDown, AclSelectItemNavBar});
    for (QAction *action : {AclNavBarUp, AclNavBarDown, AclSelectItemNavBar})
        action->setEnabled(false);
    qApp->installEventFilter(this);
    pInstallWindowPlaces(this);

    IdleSeconds = fIdleSeconds;
    pWatchUserInput();
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(100000);
    connect(Timer1, &QTimer::timeout, this, &TForm_Main::Timer1Timer);
    Timer1->start();

    AclCreateExecute();
    pReadServerDate();
}

TForm_Main::~TForm_Main()
{
    qApp->removeEventFilter(this);
    AclDestroyExecute();
}

void TForm_Main::pBuildStatusBar()
{
    QStatusBar *bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar"));
    bar->setToolTip(QStringLiteral("روشن و خاموش کردن صفحه کليد با Scroll Lock"));
    // Its double click reaches eventFilter through the application's filter (a second filter on the bar
    // would see it twice).
    BitBtn_Package = new QPushButton(QStringLiteral("نرم افزارهای زلان"), bar);
    BitBtn_Package->setObjectName(QStringLiteral("BitBtn_Package"));
    bar->addWidget(BitBtn_Package);
    // The panels share the width in the proportions of a ninth of the screen, some wider, some narrower.
    const QScreen *screen = QGuiApplication::primaryScreen();
    const int w = (screen ? screen->size().width() : 1024) / 9;
    const int widths[StatusPanelCount] = {w + 100, w, w, w - 30, w - 30, w + 60, w, w};
    for (int i = 0; i < StatusPanelCount; ++i) {
        auto *panel = new QLabel(bar);
        panel->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        panel->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
        panel->setAlignment(Qt::AlignCenter); // and never narrower than its text, while there is room
        vStatusPanels << panel;
        bar->addWidget(panel, widths[i]);
    }
}

// In a window too narrow for every panel's text the other panels give way, so that the solar date, the
// fiscal year and the user keep their whole text (a right-to-left caption cut at the left loses the year's
// first digit).
void TForm_Main::pFitStatusPanels()
{
    static constexpr bool Whole[StatusPanelCount] = {false, false, true, false, false, true, true, false};
    const int spacing = std::max(statusBar()->layout()->spacing(), 0);
    int needed = BitBtn_Package->sizeHint().width();
    for (const QLabel *panel : std::as_const(vStatusPanels))
        needed += panel->sizeHint().width() + spacing;
    const bool room = needed <= width();
    for (int i = 0; i < vStatusPanels.size(); ++i)
        if (!Whole[i]) vStatusPanels[i]->setMinimumWidth(room ? 0 : 1);
}

void TForm_Main::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    pFitStatusPanels();
}

void TForm_Main::pBuildMenus()
{
    Menu_Main = menuBar()->addMenu(QStringLiteral("تنظيمات سيستم     "));
    Menu_Main->setObjectName(QStringLiteral("Menu_Main"));
    for (int i = 0; i < int(std::size(AdministrationEntries)); ++i) {
        const AdministrationEntry &entry = AdministrationEntries[i];
        if (!Registry::fHasForm(QLatin1String(entry.formClass))) continue; // not built yet
        QAction *action = Menu_Main->addAction(QString::fromUtf8(entry.caption));
        action->setObjectName(QLatin1String(entry.name));
        connect(action, &QAction::triggered, this, [this, i] { pAdministrationClick(i); });
        if (entry.separatorAfter) Menu_Main->addSeparator();
        // The company's years are made next to the company, whichever module the user works in.
        if (qstrcmp(entry.name, "Menu_DefineCompany") == 0 &&
            Registry::fHasForm(QStringLiteral("TForm_Main_DefineFiscalYear"))) {
            QAction *year = Menu_Main->addAction(QStringLiteral("تعريف سال مالي"));
            year->setObjectName(QStringLiteral("Menu_DefineFiscalYear"));
            connect(year, &QAction::triggered, this, &TForm_Main::pDefineFiscalYear);
        }
    }
    Menu_Notification = menuBar()->addAction(QStringLiteral("پیام جدید"));
    Menu_Notification->setObjectName(QStringLiteral("Menu_Notification"));
    connect(Menu_Notification, &QAction::triggered, this, &TForm_Main::Menu_NotificationClick);

    PopupMenu_Package = new QMenu(this);
    PopupMenu_Package->setObjectName(QStringLiteral("PopupMenu_Package"));
    const std::tuple<const char *, const char *, MenuWay> packageEntries[] = {
        {"دیکشنری", "TForm_Rpt_CatalogTables", MenuWay::Modal},
        {" تقويم  نرم افزار", "TForm_Main_Calender", MenuWay::ClassDialog},
        {"پشتيبان گيري از اطلاعات", "TForm_Main_BackUp", MenuWay::Modal}};
    for (const auto &[caption, formClass, way] : packageEntries) {
        MenuItem item = way == MenuWay::Modal
                            ? fModalItem({}, QString::fromUtf8(caption), -1, QLatin1String(formClass))
                            : fClassDialogItem({}, QString::fromUtf8(caption), -1, QLatin1String(formClass));
        if (!fMenuItemAvailable(item)) continue;
        connect(PopupMenu_Package->addAction(item.caption), &QAction::triggered, this,
                [this, item] { pOpenMenuItem(item, this); });
    }
    PopupMenu_Package->addSeparator();
    for (int i = 0; i < int(std::size(ModuleEntries)); ++i) {
        const ModuleEntry &module = ModuleEntries[i];
        QAction *entry = PopupMenu_Package->addAction(QString::fromUtf8(module.caption));
        entry->setObjectName(QLatin1String(module.entry));
        connect(entry, &QAction::triggered, this, [this, i] { pModuleClick(i); });
        if (module.key == QKeyCombination()) continue;
        // The key belongs to the window; the entry only shows it.
        entry->setShortcut(module.key);
        entry->setShortcutContext(Qt::WidgetShortcut);
        auto *key = new QAction(this);
        key->setShortcut(module.key);
        connect(key, &QAction::triggered, this, [entry] {
            if (entry->isVisible()) entry->trigger();
        });
        addAction(key);
    }
    connect(BitBtn_Package, &QPushButton::clicked, this,
            [this] { PopupMenu_Package->popup(BitBtn_Package->mapToGlobal(QPoint(0, 0))); });
    auto *AclPackage = new QAction(this);
    AclPackage->setObjectName(QStringLiteral("AclPackage"));
    AclPackage->setShortcut(Qt::CTRL | Qt::Key_P);
    connect(AclPackage, &QAction::triggered, BitBtn_Package, &QPushButton::click);
    addAction(AclPackage);
    // The about box, from F12 and the package menu; it closes itself when it loses the focus.
    {
        QAction *AclAbout = PopupMenu_Package->addAction(QStringLiteral("درباره نرم افزار"));
        AclAbout->setObjectName(QStringLiteral("AclAbout"));
        AclAbout->setShortcut(Qt::Key_F12);
        AclAbout->setShortcutContext(Qt::WindowShortcut);
        addAction(AclAbout);
        connect(AclAbout, &QAction::triggered, this, [this] {
            if (QWidget *about = Registry::fCreateForm(QStringLiteral("TForm_Main_About"), this).form)
                about->show();
        });
    }

    auto *background = new QMenu(this);
    background->setObjectName(QStringLiteral("PopupMenu_Main_Background"));
    for (int n = 1; n <= 4; ++n)
        connect(background->addAction(QStringLiteral("تصویر زمینه%1").arg(n)), &QAction::triggered, this,
                [this, n] { pSetPicture(n, true); });
    connect(background->addAction(QStringLiteral("حذف تصوير زمينه")), &QAction::triggered, Image_Main,
            &QLabel::hide);
    const MenuItem style = fModalItem({}, QStringLiteral("تغییر سبک نمایش فرم ها"), -1,
                                      QStringLiteral("TForm_Main_ChangeStyle"));
    if (fMenuItemAvailable(style))
        connect(background->addAction(style.caption), &QAction::triggered, this,
                [this, style] { pOpenMenuItem(style, this); });
    connect(Image_Main, &QWidget::customContextMenuRequested, this,
            [this, background](const QPoint &at) { background->popup(Image_Main->mapToGlobal(at)); });
}

void TForm_Main::AclCreateExecute()
{
    pCreateQuery(Session.SharedQuery);
    Session.KeyQuery = std::make_unique<QSqlQuery>(QSqlDatabase::database(Connection::Tunnel, false));
    for (const char *name : ModuleMainForms) {
        QWidget *form = Registry::fCreateForm(QLatin1String(name), this).form;
        if (!form) continue;
        form->hide();
        vModuleForms << form;
    }
    pBuildModules();
}

// One frame per module, docked at the right (the first place of a right-to-left row), all hidden.
void TForm_Main::pBuildModules()
{
    auto *row = static_cast<QHBoxLayout *>(centralWidget()->layout());
    for (const auto &[frameClass, navBar] : Frames) {
        auto *frame = new TFrame_Menu(QLatin1String(frameClass), QLatin1String(navBar), this);
        frame->setFixedWidth(std::max(260, frame->NavBar->fNeededWidth()));
        row->addWidget(frame);
        vFrames << frame;
    }
    row->addWidget(Image_Main, 1);
}

void TForm_Main::AclDestroyExecute()
{
    Session.SharedQuery.reset();
    Session.KeyQuery.reset();
    QSqlDatabase::database(Connection::Main, false).close();
}

void TForm_Main::pReadServerDate()
{
    Session.TodaySolar = fServerDate(10, QStringLiteral("FA"));
    Session.TodayGregorian = fServerDate(10, QStringLiteral("EN"));
}

bool TForm_Main::fStartUp(const QStringList &arguments)
{
    try {
        return fStartUpSteps(arguments);
    } catch (const std::exception &e) {
        pStartUpFailed(e);
        return false;
    }
}

void pStartUpFailed(const std::exception &e)
{
    const auto *sql = dynamic_cast<const SqlError *>(&e);
    pMsgError(
        QStringLiteral("                اجرای برنامه بدلیل خطاهای زیر متوقف شده است:                    "
                       "\n\n                پیغام خطا:                      ") +
        (sql ? sql->text : QString::fromUtf8(e.what())));
    Session.SkipShutDownForm = true;
    pEndProgram(0);
}

bool TForm_Main::fStartUpSteps(const QStringList &arguments)
{
    QLocale::setDefault(fWorkingLocale(QLocale::system()));
    if (QLocale().decimalPoint() != QLatin1String(".")) {
        pMsgError(QStringLiteral("جدا کننده اعداد (علامت ممیز) باید علامت  \".\" باشد."));
        return false;
    }
    pActivateKeyboardLayout(LayoutPersian);
    Session.CompanyCode = 1;
    Session.VoucherFormMode = QStringLiteral("0");
    pLogIn(arguments);
    pApplyStyle();
    if (Tag == 0) {
        Session.SkipShutDownForm = true;
        return false;
    }
    pReadServerDate();
    pFillStatusBar();
    return true;
}

void TForm_Main::pLogIn(const QStringList &arguments)
{
    TForm_Main_LogIn logIn(this);
    const QString userName = arguments.value(0);
    const QString password = arguments.value(1);
    if (!userName.isEmpty() || !password.isEmpty()) logIn.pLogInWith(userName, password);
    if (!logIn.fFinished()) fShowFormModal(logIn);
    if (Tag == 0) pEndProgram(0);
}

// The style remembered for the company and user; the style dialog knows the styles and applies one.
void TForm_Main::pApplyStyle()
{
    const QSettings settings(fTempFilesFolder() + QStringLiteral("/TarvanelSystem.ini"),
                             QSettings::IniFormat);
    Session.NavBarViewIndex =
        settings
            .value(QStringLiteral("ViewMenuBar/View_%1_%2").arg(Session.CompanyCode).arg(Session.UserCode),
                   Session.NavBarViewIndex)
            .toInt();
    if (IFormStyle *style = Registry::fService<IFormStyle>()) style->pApplyStyle(Session.NavBarViewIndex);
}

void TForm_Main::pFillStatusBar()
{
    pSetStatusPanel(0, fMessageText(17) + QStringLiteral(": ") + fProgramPatchLevel());
    pSetStatusPanel(1, fMessageText(18) + QStringLiteral(" : ") + Session.TodayGregorian);
    pSetStatusPanel(2, fMessageText(20) + QStringLiteral(" : ") + Session.TodaySolar);
    // The month and the weekday in Persian, the program's language.
    pSetStatusPanel(3, QStringLiteral("ماه : ") + fMonthName(Session.TodaySolar, QStringLiteral("FA")));
    pSetStatusPanel(4, QStringLiteral("روز : ") + fDayName(Session.TodayGregorian, QStringLiteral("FA")));
    pSetStatusPanel(7, ScrollLock ? ScrollLockOn : ScrollLockOff);
}

void TForm_Main::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (!std::exchange(vShown, true)) QTimer::singleShot(0, this, &TForm_Main::AclFormShowExecute);
}

void TForm_Main::AclFormShowExecute()
{
    vShown = true;
    if (!fDatabaseSettingsAccepted()) {
        pEndProgram(0);
        return;
    }
    pLoadPicture();
    if (Session.UserCode == 0) return;
    pWorkingFiscalYear();
    pNotifications();
    pLocalizeForm(this);
}

// The database must keep Persian text (UTF-8) and sort it as Persian, or the program cannot compute
// correctly; the server's settings can be shown to whoever fixes them.
bool TForm_Main::fDatabaseSettingsAccepted()
{
    const QString encoding = fSqlValue(QStringLiteral("SELECT current_setting('server_encoding')"));
    const QString collation = fSqlValue(QStringLiteral(
        "SELECT CASE WHEN datlocprovider = 'i' THEN daticulocale ELSE datcollate END FROM pg_database "
        "WHERE datname = current_database() AND pg_encoding_to_char(encoding) = 'UTF8'"));
    const bool encodingWrong = encoding != QLatin1String("UTF8");
    const bool collationWrong = !collation.startsWith(QLatin1String("fa"), Qt::CaseInsensitive);
    if (!encodingWrong && !collationWrong) return true;

    QString text = QStringLiteral(
        "تنظیمات  SQL Server شما به درستی انجام نشده است ، \nدرصورتی که این تنظیمات اصلاح نشوند ، برنامه "
        "تاروانل سیستم قادر نیست محاسبات شما را بدرستی انجام دهد .\n لطفا فورا با تاروانل تماس حاصل فرمایید");
    if (encodingWrong) text += QStringLiteral("\nInvalid Server Collation ErrorCode 1 : ") + encoding;
    if (collationWrong) text += QStringLiteral("\nInvalid Database Collation ErrorCode 2 : ") + collation;
    pMsgError(text);
    if (fMsgYesNo(QStringLiteral("آیا مایلید اطلاعات کامل تنظیمات SQL Server را مشاهده کنید؟")) == mrYes) {
        QString settings = QStringLiteral(" تنظیمات SQL Server : \n");
        try {
            QSqlQuery q = fOpenQuery(QStringLiteral(
                "SELECT 'version', version() UNION ALL SELECT name, setting FROM pg_settings WHERE name IN "
                "('server_version', 'server_encoding', 'lc_collate', 'lc_ctype', 'lc_messages', 'TimeZone', "
                "'max_connections', 'port', 'listen_addresses') UNION ALL SELECT 'database', "
                "current_database()"));
            while (q.next())
                settings += u'\n' + q.value(0).toString() + QStringLiteral(" : ") + q.value(1).toString();
        } catch (const SqlError &e) {
            settings += u'\n' + e.text;
        }
        pMsgInfo(settings);
    }
    return false;
}

// The fiscal year remembered for this computer account, else the company's last one (then remembered).
void TForm_Main::pWorkingFiscalYear()
{
    TDM_Main &dm = DM_Main();
    if (!dm.CADO_DefineFiscalYear()) return;
    DataSet &years = dm.ADO_DefineFiscalYear;
    if (years.isEmpty()) {
        const bool named =
            !fSqlIsEmpty(QStringLiteral("SELECT 1 FROM Tbl_Main_DefineCompany WHERE CompanyID = ? "
                                        "AND btrim(coalesce(NameCompany, '')) <> ''"),
                         {Session.CompanyCode});
        pMsgInfo(named ? NoFiscalYearOnlyText : NoFiscalYearText);
        // The windows the message names open once; a year made there becomes the working one.
        if (!std::exchange(vFirstSetUpOffered, true) && fFirstSetUp(named)) pWorkingFiscalYear();
        return;
    }
    QSettings settings;
    int recNo = 0;
    if (settings.value(UserDefaults + QStringLiteral("SaveLastFiscalYear")).toBool()) {
        bool read = false;
        recNo = settings.value(UserDefaults + QStringLiteral("FiscalYearRecNo")).toInt(&read);
        if (!read) {
            recNo = 0;
            settings.setValue(UserDefaults + QStringLiteral("FiscalYearRecNo"), 0);
            settings.setValue(UserDefaults + QStringLiteral("SaveLastFiscalYear"), true);
        }
    }
    if (recNo != 0) {
        years.first();
        years.locate({QStringLiteral("RecNo"), QStringLiteral("Company")}, {recNo, Session.CompanyCode});
    } else {
        years.last();
        settings.setValue(UserDefaults + QStringLiteral("FiscalYearRecNo"),
                          years.value(QStringLiteral("RecNo")));
    }
    Session.FiscalYearName = years.value(QStringLiteral("FiscalYear")).toString();
    Session.FiscalYearNo = years.value(QStringLiteral("RecNo")).toInt();
    Session.FiscalYearStart = years.value(QStringLiteral("StartFiscalYear")).toString();
    Session.FiscalYearEnd = years.value(QStringLiteral("EndFiscalYear")).toString();
    if (Session.ModuleFlags.ShowBudget)
        Registry::fCallHook(QStringLiteral("TForm_Bud_Main.pActiveBudget"), {Session.FiscalYearStart});
    pSetStatusPanel(5, QStringLiteral("سال مالی انتخابی : ") + Session.FiscalYearName);
    if (dm.CADO_SystemManager()) {
        const QVariant language = dm.ADO_SystemManager.value(QStringLiteral("Lang"));
        if (!language.isNull()) Session.ReportLanguage = language.toInt();
    }
}

// A company without a fiscal year: its own window while it has no name, the system manager while no date
// basis is chosen (the years' dates are counted in it), and the first year's definition, one after the
// other, each with its own right and checks (a named company's window would only refuse a user without its
// right, a member company's default user among them). Whether the company has a year now.
bool TForm_Main::fFirstSetUp(bool named)
{
    const auto open = [this](const char *name) {
        for (int i = 0; i < int(std::size(AdministrationEntries)); ++i)
            if (qstrcmp(AdministrationEntries[i].name, name) == 0 &&
                Registry::fHasForm(QLatin1String(AdministrationEntries[i].formClass)))
                return pAdministrationClick(i);
    };
    if (!named) open("Menu_DefineCompany");
    if (fDateBasis() == 0) open("Menu_SystemManager");
    pDefineFiscalYear();
    return DM_Main().CADO_DefineFiscalYear() && !DM_Main().ADO_DefineFiscalYear.isEmpty();
}

void TForm_Main::pDefineFiscalYear()
{
    pOpenMenuItem(fActionItem({}, QStringLiteral("تعريف سال مالي"), 476,
                              QStringLiteral("TForm_Main_DefineFiscalYear"),
                              QStringLiteral("AclDefineFiscalYear"), false),
                  this);
}

// The user's notifications are made afresh by the server's procedure, where a module provides one; the
// user who holds right 11017 sees them at once.
void TForm_Main::pNotifications()
{
    fExecSQL(QStringLiteral("DELETE FROM Tbl_Main_Notification WHERE Company = ? AND UserID = ?"),
             {Session.CompanyCode, Session.UserCode});
    if (!fSqlIsEmpty(
            QStringLiteral("SELECT 1 WHERE to_regprocedure('Main.SP_NotificationControlUsers(integer, "
                           "integer)') IS NOT NULL")))
        fExecSQL(QStringLiteral("CALL Main.SP_NotificationControlUsers(%1, %2)") // CALL takes no parameters
                     .arg(Session.CompanyCode)
                     .arg(Session.UserCode));
    // At log-in the list opens only with something to read.
    if (!fAccessDenied({}, 11017) &&
        !fSqlIsEmpty(QStringLiteral("SELECT 1 FROM Tbl_Main_Notification WHERE Company = ? AND UserID = ?"),
                     {Session.CompanyCode, Session.UserCode}))
        Menu_NotificationClick();
}

void TForm_Main::Menu_NotificationClick()
{
    try {
        TForm_MultiList list(this);
        list.ColumnClear();
        list.ColumnAdd(QStringLiteral("Notificationtype"), QStringLiteral("نوع پیام"), QStringLiteral("160"),
                       QStringLiteral("Char"), QStringLiteral("edNone"), QStringLiteral("100"));
        list.ColumnAdd(QStringLiteral("NotificationSubject"), QStringLiteral("موضوع پیام"),
                       QStringLiteral("200"), QStringLiteral("Char"), QStringLiteral("edNone"),
                       QStringLiteral("100"));
        list.ColumnAdd(QStringLiteral("Notificationdesc"), QStringLiteral("شرح پیام"), QStringLiteral("700"),
                       QStringLiteral("Char"), QStringLiteral("edNone"), QStringLiteral("1000"));
        list.FormInit(QStringLiteral("Tbl_Main_Notification"), QStringLiteral("لیست پیام ها"),
                      QStringLiteral(" AND UserID = ? ORDER BY AutoNumber"), QVariantList{Session.UserCode},
                      false, 0, 0, false);
        list.setWindowTitle(QStringLiteral("لیست پیام ها"));
        list.ConfigForm(1100);
        // A window of its own, with a frame, whole on the screen that shows the main window.
        list.setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
        const QRect free = screen()->availableGeometry();
        list.resize(std::min(list.width(), free.width() - 40), std::min(list.height(), free.height() - 80));
        list.move(free.center() - QPoint(list.width() / 2, list.height() / 2));
        fShowFormModal(list);
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
}

void TForm_Main::pLoadPicture()
{
    int pictureNo = 2;
    if (DM_Main().CADO_DefineUser(QStringLiteral("Filter"))) {
        const DataSet &users = DM_Main().ADO_DefineUser;
        for (int row = 0; row < users.recordCount(); ++row)
            if (users.valueAt(row, QStringLiteral("UserID")).toInt() == Session.UserCode)
                pictureNo = users.valueAt(row, QStringLiteral("PictureNo")).toInt();
    }
    pSetPicture(pictureNo >= 1 && pictureNo <= 4 ? pictureNo : 2, Session.UserCode != 0);
}

void TForm_Main::pSetPicture(int pictureNo, bool save)
{
    vPictureNo = pictureNo;
    Image_Main->setPixmap(fBackground(pictureNo, QSize(1280, 800)));
    Image_Main->show();
    // The user's own row only: the server takes the user from the session's role.
    if (save) fExecSQL(QStringLiteral("SELECT Main.SP_SetUserPicture(?)"), {pictureNo});
}

void TForm_Main::pSetStatusPanel(int index, const QString &text)
{
    if (QLabel *panel = vStatusPanels.value(index)) panel->setText(text);
    pFitStatusPanels();
}

QString TForm_Main::fStatusPanel(int index) const
{
    const QLabel *panel = vStatusPanels.value(index);
    return panel ? panel->text() : QString();
}

QAction *TForm_Main::fModuleAction(const QString &name) const
{
    return PopupMenu_Package->findChild<QAction *>(name);
}

bool TForm_Main::fModuleOffersAny(const QString &name) const
{
    for (const ModuleEntry &module : ModuleEntries)
        if (name == QLatin1String(module.entry)) {
            const TFrame_Menu *frame = fFrame(QLatin1String(module.frameClass));
            return frame && TForm_Main_Main::fNavBarOffersAny(frame->NavBar);
        }
    return false;
}

QAction *TForm_Main::fMenuEntry(const QString &name) const
{
    return Menu_Main->findChild<QAction *>(name);
}

TFrame_Menu *TForm_Main::fFrame(const QString &frameClass) const
{
    const QString name = fDesignName(frameClass);
    for (TFrame_Menu *frame : vFrames)
        if (frame->objectName() == name) return frame;
    return nullptr;
}

TFrame_Menu *TForm_Main::fShownFrame() const
{
    for (TFrame_Menu *frame : vFrames)
        if (!frame->isHidden()) return frame;
    return nullptr;
}

// A switch reloads the rights, so a right granted meanwhile shows at once, for every module alike. The
// shop keeps items it does not allow visible but disabled; two warehouse items are never offered.
void TForm_Main::pModuleClick(int entryIndex)
{
    const ModuleEntry &module = ModuleEntries[entryIndex];
    const QString frameClass = QLatin1String(module.frameClass);
    TFrame_Menu *frame = fFrame(frameClass);
    DM_Main().CADO_DefineAccessUser();
    pFilterFrame(frame);
    ControlSystem(frame, fModuleAction(QLatin1String(module.entry)), frame->NavBar);
    if (frameClass == QLatin1String("TFrame_Acc_Main")) pLocalizeFrame(frame);
}

void TForm_Main::pFilterFrame(TFrame_Menu *frame) const
{
    if (!frame) return;
    TForm_Main_Main::PermissionNavBar(frame->NavBar,
                                      frame->objectName() == QLatin1String("Frame_Store_Main"));
    if (frame->objectName() == QLatin1String("Frame_Clr_Main"))
        for (const char *item : {"NavBar_Item_FormulObject", "NavBar_Item_AutoDocument"})
            if (auto *hidden = frame->NavBar->findChild<TNavBarItem *>(QLatin1String(item))) hidden->hide();
}

void TForm_Main::pFilterMenus() const
{
    TForm_Main_Main::PermissionMenu();
    pFilterFrame(fShownFrame());
}

void TForm_Main::ControlSystem(TFrame_Menu *frame, QAction *entry, TNavBar *navBar)
{
    // No switch while a voucher is entered or checked.
    if (fFindForm(QStringLiteral("Form_Acc_Document")) || fFindForm(QStringLiteral("Form_Acc_DocumentChecking")))
        return;
    if (frame->objectName() != QLatin1String("Frame_Clr_Main"))
        delete fFindForm(QStringLiteral("Form_Clr_TableDocuments"));
    if (frame->objectName() != QLatin1String("Frame_Sal_Main"))
        delete fFindForm(QStringLiteral("Form_Sal_TableDocuments"));
    for (TFrame_Menu *other : std::as_const(vFrames))
        if (other != frame) other->hide();
    frame->show();
    ActiveNavBar = navBar;
    setWindowTitle(Session.CompanyTitle + QStringLiteral(" _ ( ") + entry->text() + QStringLiteral(" )"));
}

void TForm_Main::pAdministrationClick(int entryIndex)
{
    const AdministrationEntry &entry = AdministrationEntries[entryIndex];
    fTakeUpChangedRights();
    if (entry.right != 0 && fAccessDenied(QStringLiteral("تغییر"), entry.right)) return;
    // Leaving any of them, the password change among them, returns to the program: a changed password
    // takes effect at the next log-in, the session already open goes on.
    fShowFormModal(QLatin1String(entry.formClass), this);
}

void TForm_Main::AclSetNavBarExecute()
{
    for (QAction *action : {AclNavBarUp, AclNavBarDown, AclSelectItemNavBar})
        action->setEnabled(ScrollLock);
    pSetStatusPanel(7, ScrollLock ? ScrollLockOn : ScrollLockOff);
}

void TForm_Main::ScrollLockOFF()
{
    if (!AclNavBarUp->isEnabled()) return;
    ScrollLock = false;
    AclSetNavBarExecute();
}

bool TForm_Main::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::KeyPress || type == QEvent::ShortcutOverride) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (type == QEvent::KeyPress && key == Qt::Key_ScrollLock) {
            ScrollLock = !ScrollLock;
            AclSetNavBarExecute();
        } else if (AclNavBarUp->isEnabled() && key >= Qt::Key_1 && key <= Qt::Key_9) {
            KeyDown = key;
        }
    }
    // A click on the background shows the about box, as F12 does.
    if (watched == Image_Main && type == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
        if (QAction *about = findChild<QAction *>(QStringLiteral("AclAbout"))) about->trigger();
    if (watched == statusBar() && type == QEvent::MouseButtonDblClick &&
        !fAccessDenied(QStringLiteral("ويرايش"), 473))
        Registry::fCallHook(QStringLiteral("TForm_Main_ChangeFiscalYear.ShowForm"));
    return QMainWindow::eventFilter(watched, event);
}

bool TForm_Main::fSecurePassword() const
{
    const DataSet &companies = DM_Main().ADO_DefineCompany;
    for (int row = 0; row < companies.recordCount(); ++row)
        if (companies.valueAt(row, QStringLiteral("CompanyID")).toInt() == Session.CompanyCode)
            return companies.valueAt(row, QStringLiteral("SecurePassword")).toInt() == 1;
    return false;
}

void TForm_Main::Timer1Timer()
{
    if (vIdleClosing || !fSecurePassword()) return;
    const int idle = IdleSeconds();
    if (idle > SecondsWarned && idle < SecondsClosed) {
        pMsgInfo(QStringLiteral("شما در حدود 5 دقیقه است که هیچ فعالیتی در سیستم نداشته اید در صورت عدم "
                                "فعالیت تا یک دقیقه دیگر سیستم بسته می شود."));
        return;
    }
    if (idle >= SecondsClosed) pInactivityClose();
}

// Every open form is closed first, through its own close, so one that is editing asks whether to save;
// when one stays open (the user chose to go on), the session stays too. The log-out is logged.
void TForm_Main::pInactivityClose()
{
    vIdleClosing = true;
    const QList<QWidget *> windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows) {
        if (window == this || !window->isVisible() || window->inherits("QMenu")) continue;
        if (!window->close()) {
            vIdleClosing = false;
            return;
        }
    }
    pSetApplicationTag(std::min(fApplicationTag() + 1, 2));
    Session.RunMode = 5;
    pControlUsers(this, TOperationType::OpLogOff, 0, {}, {}, {});
    close();
    vIdleClosing = false;
}

void TForm_Main::closeEvent(QCloseEvent *event)
{
    if (Session.SkipShutDownForm || Session.RunMode == 5) {
        if (fApplicationTag() == 2) pEndProgram(0);
        event->accept();
        return;
    }
    // The shut-down form leaves the program or changes the user itself (Unit_Main_Program.h).
    if (fShowFormModal(QStringLiteral("TForm_Main_ShutDown"), this) >= 0) {
        event->ignore();
        return;
    }
    // Until it exists, closing leaves the program.
    pControlUsers(this, TOperationType::OpLogOff, 0, {}, {}, {});
    event->accept();
}
