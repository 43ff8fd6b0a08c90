#include "TestDatabase.h"
#include "UserRoles.h"
#include "controls/NavBar.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Connections.h"
#include "data/Unit_Sql.h"
#include "forms/FormBase.h"
#include "forms/ScriptedResponder.h"
#include "forms/Unit_Application.h"
#include "session/Unit_DM_Main.h"
#include "session/Unit_Main_ChangeFiscalYear.h"
#include "shell/Unit_Main.h"
#include "shell/Unit_Main_Main.h"
#include "shell/Unit_Main_MenuFrame.h"
#include "shell/Unit_Main_Program.h"
#include "text/Unit_SolarDate.h"

#include <QAction>
#include <QDialog>
#include <QDir>
#include <QGlyphRun>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextLayout>
#include <QTranslator>

namespace {
// The message names the places where the company and its year are made; a named company lacks its year only.
const QString NoFiscalYearShown =
    QStringLiteral("MessageDlg: سال مالی تعریف نشده است، لطفاً سال مالی جدید را ایجاد کنید\n"
                   "سال مالی در «تنظيمات سيستم» > «تعريف سال مالي» تعریف می شود.");
const QString NoCompanyNorYearShown = QStringLiteral(
    "MessageDlg: سال مالی و نام شرکت تعریف نشده است، لطفاً سال مالی جدید و نام شرکت را ایجاد کنید\n"
    "نام شرکت در «تنظيمات سيستم» > «تعريف شرکت / شخص حقوقي» و سال مالی در «تنظيمات سيستم» > "
    "«تعريف سال مالي» تعریف می شود.");
const QString Password = QStringLiteral("Pass 1234!");
bool DefineYear = false;
const QString UserName = QStringLiteral("علی");
const QString Warning =
    QStringLiteral("MessageDlg: شما در حدود 5 دقیقه است که هیچ فعالیتی در سیستم نداشته اید در "
                   "صورت عدم فعالیت تا یک دقیقه دیگر سیستم بسته می شود.");

// On the installation's role, whoever the main connection runs as.
QSqlQuery query(const QString &sql, const QVariantList &values, bool &done)
{
    QSqlQuery q(QSqlDatabase::database(TestDatabase::Installation, false));
    if (values.isEmpty()) { // statements PREPARE does not take (TRUNCATE, DDL)
        done = q.exec(sql);
        return q;
    }
    q.prepare(sql);
    for (const QVariant &v : values)
        q.addBindValue(v);
    done = q.exec();
    return q;
}

bool run(const QString &sql, const QVariantList &values = {})
{
    bool done = false;
    const QSqlQuery q = query(sql, values, done);
    if (done) return true;
    qWarning("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
    return false;
}

QString value(const QString &sql, const QVariantList &values = {})
{
    bool done = false;
    QSqlQuery q = query(sql, values, done);
    if (!done || !q.next()) return QStringLiteral("<%1>").arg(q.lastError().text());
    return q.value(0).toString();
}

QString roleName(int userId)
{
    return QStringLiteral("%1_ts_1_%2").arg(TestDatabase::fName()).arg(userId);
}

void addUser(int userId, const QString &name, const QList<int> &rights, const QString &pictureNo = {})
{
    QVERIFY(UserRoles::fWriteRole(roleName(userId), Password));
    static const QString hash = fPasswordHash(Password);
    QVERIFY(
        run(QStringLiteral("INSERT INTO Tbl_Main_DefineUser (UserID, Company, UserName, PassWord, Active, "
                           "SQLUserName, PictureNo) VALUES (?, 1, ?, ?, 1, ?, ?)"),
            {userId, name, hash, roleName(userId), pictureNo}));
    for (int right : rights)
        QVERIFY(
            run(QStringLiteral("INSERT INTO Tbl_Main_DefineAccessUser VALUES (1, ?, ?)"), {userId, right}));
}

// The non-background pixels of a picture: those whose colour differs from its corner's.
int inkPixels(const QImage &image)
{
    const QRgb background = image.pixel(0, 0);
    int ink = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ink += image.pixel(x, y) != background;
    return ink;
}

class EditingForm : public TFormBase
{
public:
    EditingForm()
    {
        setObjectName(QStringLiteral("Form_Test_Editing"));
        setWindowTitle(QStringLiteral("فرم"));
    }
};
} // namespace

class tst_MainWindow : public QObject
{
    Q_OBJECT

    std::unique_ptr<TDM_Main> dm;
    std::unique_ptr<TForm_Main> mainWindow;
    QTemporaryDir settingsFolder;

    // A started window of user 5, logged in from the command line, shown.
    bool started(bool show = true)
    {
        if (!mainWindow->fStartUp({UserName, Password})) return false;
        if (show) mainWindow->AclFormShowExecute();
        return true;
    }

    QStringList logOutRows()
    {
        QSqlQuery q(QSqlDatabase::database(TestDatabase::Installation, false));
        q.exec(
            QStringLiteral("SELECT Operation FROM Tbl_Main_ControlUsers WHERE Operation = 'خروج از سیستم'"));
        QStringList rows;
        while (q.next())
            rows << q.value(0).toString();
        return rows;
    }

    // The windows the first set-up opens, as stand-ins the user answers; the year's action makes a year
    // when DefineYear says so.
    static void pRegisterFirstSetUpStandIns()
    {
        const auto standIn = [](const QString &caption) {
            return [caption](QWidget *owner) {
                auto *form = new QDialog(owner);
                form->setWindowTitle(caption);
                return RegisteredForm{form, caption};
            };
        };
        Registry::pRegisterForm(QStringLiteral("TForm_Main_DefineCompany"),
                                standIn(QStringLiteral("معرفي شرکت")));
        Registry::pRegisterForm(QStringLiteral("TForm_Main_SystemManager"),
                                standIn(QStringLiteral("مديريت سيستم")));
        Registry::pRegisterForm(QStringLiteral("TForm_Main_DefineFiscalYear"), [](QWidget *owner) {
            auto *form = new QWidget(owner);
            auto *action = new QAction(form);
            action->setObjectName(QStringLiteral("AclDefineFiscalYear"));
            QObject::connect(action, &QAction::triggered, [] {
                ScriptedResponder::note({QStringLiteral("Action"), QStringLiteral("تعريف سال مالي")});
                if (DefineYear)
                    QVERIFY(run(QStringLiteral("INSERT INTO Tbl_Main_DefineFiscalYear VALUES (30, 1, '1404', "
                                               "'1404/01/01', '1404/12/29')")));
            });
            return RegisteredForm{form, QString()};
        });
    }

private Q_SLOTS:
    void initTestCase()
    {
        pRegisterFirstSetUpStandIns(); // before the system menu is built
        QStandardPaths::setTestModeEnabled(true);
        QCoreApplication::setOrganizationName(QStringLiteral("TarvanelSystemZelan"));
        QCoreApplication::setApplicationName(QStringLiteral("Tarvanel"));
        QSettings::setDefaultFormat(QSettings::IniFormat);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsFolder.path());
        QApplication::setLayoutDirection(Qt::RightToLeft);
        QApplication::setFont(QFont(QStringLiteral("Noto Sans Arabic"), 10));
        TestDatabase::pCreate();
        TForm_Main_Main::pRegister();
        ModuleMenus::pAdd(
            QStringLiteral("TFrame_Acc_Main"),
            {{QStringLiteral("NavBar_Group_Base"),
              QStringLiteral("اطلاعات پايه"),
              -1,
              {fModalItem(QStringLiteral("NavBar_Item_ChangePassword"), QStringLiteral("تغيير کلمه عبور"), -1,
                          QStringLiteral("TForm_Main_ChangePassWordUser"))}}});
    }

    void cleanupTestCase() { TestDatabase::pDrop(); }

    void init()
    {
        ScriptedResponder::start();
        QSettings().clear();
        QVERIFY(run(QStringLiteral("TRUNCATE Tbl_Main_DefineUser, Tbl_Main_DefineAccessUser, "
                                   "Tbl_Main_DefineCompany, Main.Tbl_System, "
                                   "Main.Tbl_SystemManager, Tbl_Main_ControlUsers, "
                                   "Tbl_Main_DefineFiscalYear, Tbl_Main_Notification")));
        QVERIFY(run(QStringLiteral("INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany, Active) "
                                   "VALUES (1, 'شرکت نمونه', 1), (2, 'شرکت دوم', 1)")));
        QVERIFY(run(QStringLiteral("INSERT INTO Main.Tbl_System (Company, ShowAccounting, ShowCellar, "
                                   "ShowExchange) VALUES (1, 1, 1, 0)")));
        QVERIFY(
            run(QStringLiteral("INSERT INTO Tbl_Main_DefineFiscalYear VALUES (10, 1, '1401', '1401/01/01', "
                               "'1401/12/29'), (11, 1, '1402', '1402/01/01', '1402/12/29'), (12, 1, '1403', "
                               "'1403/01/01', '1403/12/30'), (20, 2, 'دوم', '1403/01/01', '1403/12/30')")));
        addUser(5, UserName, {1, 10});
        dm = std::make_unique<TDM_Main>();
        mainWindow = std::make_unique<TForm_Main>();
        pSetApplicationTag(0);
        Session.UserCode = 0;
        Session.FiscalYearNo = 0;
        Session.RunMode = 2;
        Session.SkipShutDownForm = false;
    }

    void cleanup()
    {
        for (QWidget *window : QApplication::topLevelWidgets())
            if (window->objectName() == QLatin1String("Form_Test_Editing")) delete window;
        mainWindow.reset();
        dm.reset();
        TestDatabase::pReconnectInstallation();
        UserRoles::pDropRoles();
        ScriptedResponder::stop();
    }

    // The start-up logs in, opens the chosen module at the right of a right-to-left window, shows the
    // administration entries the user holds, and fills the status bar with the server's dates.
    void startUp()
    {
        const QLocale system = QLocale::system();
        QVERIFY(started());
        QCOMPARE(QLocale::system(), system); // the desktop's settings are left as they are
        QCOMPARE(mainWindow->Tag, 1);
        QCOMPARE(mainWindow->layoutDirection(), Qt::RightToLeft);
        QCOMPARE(mainWindow->windowTitle(), QStringLiteral("شرکت نمونه _ (  حسابداري )"));
        QCOMPARE(mainWindow->fShownFrame(), mainWindow->fFrame(QStringLiteral("TFrame_Acc_Main")));
        QVERIFY(mainWindow->Menu_Main->menuAction()->isVisible());
        QVERIFY(mainWindow->fMenuEntry(QStringLiteral("Menu_ChangePassword"))->isVisible());
        QVERIFY(!mainWindow->fMenuEntry(QStringLiteral("Menu_DefineUser"))); // no such form yet
        QVERIFY(mainWindow->fModuleAction(QStringLiteral("PopupMenu_Cellar"))->isVisible());
        QVERIFY(mainWindow->fModuleAction(QStringLiteral("PopupMenu_Sale"))->isVisible());
        QVERIFY(mainWindow->fModuleAction(QStringLiteral("PopupMenu_SalaryFee"))->isVisible());
        QVERIFY(mainWindow->fModuleAction(QStringLiteral("PopupMenu_Asset"))->isVisible());

        QCOMPARE(Session.TodaySolar.size(), 10);
        QCOMPARE(mainWindow->fStatusPanel(0), QStringLiteral("نسخه: 404.1726"));
        QCOMPARE(mainWindow->fStatusPanel(1), QStringLiteral("ميلادي : ") + Session.TodayGregorian);
        QCOMPARE(mainWindow->fStatusPanel(2), QStringLiteral("شمسي : ") + Session.TodaySolar);
        // Month and weekday in Persian only, and the keyboard mode in Persian words.
        QCOMPARE(mainWindow->fStatusPanel(3),
                 QStringLiteral("ماه : ") + fSolarMonthName(Session.TodaySolar.mid(5, 2).toInt()));
        QVERIFY(mainWindow->fStatusPanel(4).startsWith(QStringLiteral("روز : ")));
        QCOMPARE(mainWindow->fStatusPanel(7), QStringLiteral("نوار ابزار با صفحه کلید : خاموش"));
        QCOMPARE(mainWindow->fStatusPanel(5), QStringLiteral("سال مالی انتخابی : 1403"));
        QCOMPARE(Session.FiscalYearNo, 12);
        QCOMPARE(Session.FiscalYearStart, QStringLiteral("1403/01/01"));
    }

    void adminMenuWithoutRightOne()
    {
        QVERIFY(run(QStringLiteral("DELETE FROM Tbl_Main_DefineAccessUser WHERE StateIndex = 1")));
        QVERIFY(started(false));
        QVERIFY(!mainWindow->Menu_Main->menuAction()->isVisible());
    }

    // A refused log-in ends the program before the window is ever shown, without the shut-down form.
    void failedLogIn()
    {
        QVERIFY(!mainWindow->fStartUp({UserName, QStringLiteral("wrong")}));
        QVERIFY(Session.SkipShutDownForm);
        QVERIFY(ScriptedResponder::shownSummaries().contains(QStringLiteral("Exit: 0")));
        QVERIFY(!mainWindow->isVisible());
    }

    // Leaving the password change opened from the menu returns to the program, without a log-out.
    void changePasswordReturns()
    {
        QVERIFY(started());
        ScriptedResponder::clear();
        mainWindow->fMenuEntry(QStringLiteral("Menu_ChangePassword"))->trigger();
        QCOMPARE(ScriptedResponder::shownSummaries(), QStringList{QStringLiteral("Form: تغيير کلمه عبور")});
        QVERIFY(logOutRows().isEmpty());
    }

    // A double click on the status bar opens the fiscal-year list once, for a user with the right.
    void statusBarOpensFiscalYears()
    {
        if (!Registry::fHasHook(QStringLiteral("TForm_Main_ChangeFiscalYear.ShowForm")))
            TForm_Main_ChangeFiscalYear::pRegister();
        QVERIFY(run(QStringLiteral("INSERT INTO Tbl_Main_DefineAccessUser VALUES (1, 5, 473)")));
        QVERIFY(started());
        ScriptedResponder::clear();
        QMouseEvent click(QEvent::MouseButtonDblClick, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(mainWindow->statusBar(), &click);
        QCOMPARE(ScriptedResponder::shownSummaries(), QStringList{QStringLiteral("Form: سالهاي مالي")});
    }

    // Anything the start-up did not foresee ends the program at once, with a box that names the error.
    void startUpFailure()
    {
        static bool fail = false;
        if (!Registry::fHasHook(QStringLiteral("TForm_Sal_Main.pMenuProcess")))
            Registry::pRegisterHook(QStringLiteral("TForm_Sal_Main.pMenuProcess"), [](const QVariantList &) {
                if (fail) throw std::runtime_error("sales menu unavailable");
                return QVariant();
            });
        fail = true;
        const bool startedUp = mainWindow->fStartUp({UserName, Password});
        fail = false;
        QVERIFY(!startedUp);
        QVERIFY(Session.SkipShutDownForm);
        const QStringList shown = ScriptedResponder::shownTexts();
        QVERIFY(!shown.isEmpty());
        QVERIFY2(shown.first().trimmed().startsWith(
                     QStringLiteral("اجرای برنامه بدلیل خطاهای زیر متوقف شده است:")),
                 qPrintable(shown.first()));
        QVERIFY(shown.first().contains(QStringLiteral("پیغام خطا:")));
        QVERIFY(shown.first().trimmed().endsWith(QStringLiteral("sales menu unavailable")));
        QCOMPARE(ScriptedResponder::shownSummaries().last(), QStringLiteral("Exit: 0"));
    }

    void workingLocale_data()
    {
        QTest::addColumn<QLocale>("system");
        QTest::newRow("Persian") << QLocale(QLocale::Persian, QLocale::Iran);
        QTest::newRow("German: decimal comma") << QLocale(QLocale::German, QLocale::Germany);
        QTest::newRow("English") << QLocale(QLocale::English, QLocale::UnitedStates);
    }
    void workingLocale()
    {
        QFETCH(QLocale, system);
        const QLocale working = fWorkingLocale(system);
        QCOMPARE(working.decimalPoint(), QStringLiteral("."));
        QCOMPARE(working.toString(1234.5, 'f', 1), QStringLiteral("1234.5"));
    }

    // The fiscal year remembered for this account, else the company's last one, which is remembered then.
    void fiscalYear_data()
    {
        QTest::addColumn<QVariant>("saveLast");
        QTest::addColumn<QVariant>("remembered");
        QTest::addColumn<QString>("year");
        QTest::addColumn<int>("rememberedAfter");
        QTest::newRow("nothing remembered") << QVariant() << QVariant() << "1403" << 12;
        QTest::newRow("remembered") << QVariant(true) << QVariant(11) << "1402" << 11;
        QTest::newRow("remembered year gone") << QVariant(true) << QVariant(99) << "1401" << 99;
        QTest::newRow("another company's year") << QVariant(true) << QVariant(20) << "1401" << 20;
        QTest::newRow("not to be kept") << QVariant(false) << QVariant(11) << "1403" << 12;
        QTest::newRow("number unreadable") << QVariant(true) << QVariant() << "1403" << 12;
    }
    void fiscalYear()
    {
        QFETCH(QVariant, saveLast);
        QFETCH(QVariant, remembered);
        QFETCH(QString, year);
        QFETCH(int, rememberedAfter);
        {
            QSettings settings;
            if (saveLast.isValid())
                settings.setValue(QStringLiteral("UserDefaults/SaveLastFiscalYear"), saveLast);
            if (remembered.isValid())
                settings.setValue(QStringLiteral("UserDefaults/FiscalYearRecNo"), remembered);
        }
        QVERIFY(started());
        QCOMPARE(Session.FiscalYearName, year);
        QCOMPARE(QSettings().value(QStringLiteral("UserDefaults/FiscalYearRecNo")).toInt(), rememberedAfter);
    }

    void noFiscalYear()
    {
        QVERIFY(run(QStringLiteral("DELETE FROM Tbl_Main_DefineFiscalYear WHERE Company = 1")));
        QVERIFY(started(false));
        ScriptedResponder::clear();
        mainWindow->AclFormShowExecute();
        QVERIFY(ScriptedResponder::shownSummaries().contains(NoFiscalYearShown));
        QCOMPARE(Session.FiscalYearNo, 0);
        // Without a name the company is to be made as well.
        QVERIFY(
            run(QStringLiteral("UPDATE Tbl_Main_DefineCompany SET NameCompany = ' ' WHERE CompanyID = 1")));
        ScriptedResponder::clear();
        mainWindow->AclFormShowExecute();
        QVERIFY(ScriptedResponder::shownSummaries().contains(NoCompanyNorYearShown));
    }

    // Qt's own texts, those of its file dialog and standard buttons among them, speak Persian once the
    // program has loaded Qt's catalogue; they speak English again once it is gone.
    void qtTextsInPersian()
    {
        const auto texts = [] {
            QMessageBox box;
            box.setStandardButtons(QMessageBox::Cancel | QMessageBox::Save);
            return QStringList{box.button(QMessageBox::Cancel)->text(), box.button(QMessageBox::Save)->text(),
                               QCoreApplication::translate("QFileSystemModel", "Name"),
                               QCoreApplication::translate("QFileSystemModel", "Date Modified"),
                               QCoreApplication::translate("QFileDialog", "&Save")};
        };
        const QStringList english = texts();
        QCOMPARE(english.mid(2), (QStringList{"Name", "Date Modified", "&Save"}));
        std::unique_ptr<QTranslator> translator(fLoadQtTranslations(nullptr));
        QVERIFY2(translator, "Qt's Persian catalogue (qt6-translations-l10n) is not installed");
        const QStringList persian = texts();
        for (int i = 0; i < english.size(); ++i) {
            QVERIFY2(persian.at(i) != english.at(i), qPrintable(english.at(i)));
            QVERIFY2(persian.at(i).contains(QRegularExpression(QStringLiteral("\\p{Arabic}"))),
                     qPrintable(persian.at(i)));
        }
        translator.reset();
        QCOMPARE(texts(), english);
    }

    // After that message the windows it names open, each once a session: the company's while it has no
    // name, the system manager's while no date basis is chosen (the years are counted in it), then the
    // year's definition (stand-ins here, which the user answers); a year made there becomes the working one.
    void firstSetUp_data()
    {
        QTest::addColumn<bool>("named");
        QTest::addColumn<bool>("basis");
        QTest::addColumn<bool>("defined");
        QTest::addColumn<QStringList>("shown");
        const QString company = QStringLiteral("Form: معرفي شرکت");
        const QString manager = QStringLiteral("Form: مديريت سيستم");
        const QString year = QStringLiteral("Action: تعريف سال مالي");
        QTest::newRow("no name") << false << true << false << QStringList{company, year};
        QTest::newRow("no date basis") << true << false << false << QStringList{manager, year};
        QTest::newRow("date basis chosen") << true << true << false << QStringList{year};
        QTest::newRow("year defined") << true << true << true << QStringList{year};
    }
    void firstSetUp()
    {
        QFETCH(bool, named);
        QFETCH(bool, basis);
        QFETCH(bool, defined);
        QFETCH(QStringList, shown);
        DefineYear = defined;
        for (int right : {2, 27})
            QVERIFY(run(QStringLiteral("INSERT INTO Tbl_Main_DefineAccessUser VALUES (1, 5, ?)"), {right}));
        if (basis)
            QVERIFY(run(QStringLiteral("INSERT INTO Main.Tbl_SystemManager (Company, Lang) VALUES (1, 1)")));
        QVERIFY(run(QStringLiteral("DELETE FROM Tbl_Main_DefineFiscalYear WHERE Company = 1")));
        bool read = false;
        QSqlQuery company = query(QStringLiteral("SELECT NameCompany FROM Tbl_Main_DefineCompany WHERE CompanyID = 1"),
                                  {}, read);
        QVERIFY(read && company.next());
        const QString name = company.value(0).toString();
        if (!named)
            QVERIFY(run(QStringLiteral("UPDATE Tbl_Main_DefineCompany SET NameCompany = '' WHERE CompanyID = 1")));
        QVERIFY(started(false));
        ScriptedResponder::clear();
        mainWindow->AclFormShowExecute();
        QStringList summaries = ScriptedResponder::shownSummaries();
        const qsizetype message = summaries.indexOf(named ? NoFiscalYearShown : NoCompanyNorYearShown);
        QVERIFY(message >= 0);
        QCOMPARE(summaries.mid(message + 1, shown.size()), shown);
        QCOMPARE(Session.FiscalYearNo, defined ? 30 : 0);
        if (defined) QCOMPARE(mainWindow->fStatusPanel(5), QStringLiteral("سال مالی انتخابی : 1404"));
        // Once a session: the message may come again, the windows do not.
        QVERIFY(run(QStringLiteral("DELETE FROM Tbl_Main_DefineFiscalYear WHERE Company = 1")));
        ScriptedResponder::clear();
        mainWindow->AclFormShowExecute();
        summaries = ScriptedResponder::shownSummaries();
        QVERIFY(!summaries.contains(shown.first()));
        if (!named)
            QVERIFY(run(QStringLiteral("UPDATE Tbl_Main_DefineCompany SET NameCompany = ? WHERE CompanyID = 1"),
                        {name}));
        // The place the message names for the year is in the system menu, whatever the module.
        QAction *year = mainWindow->findChild<QAction *>(QStringLiteral("Menu_DefineFiscalYear"));
        QVERIFY(year);
        QVERIFY(mainWindow->findChild<QMenu *>(QStringLiteral("Menu_Main"))->actions().contains(year));
        ScriptedResponder::clear();
        year->trigger();
        QVERIFY(ScriptedResponder::shownSummaries().contains(shown.last()));
    }

    // At the show the user's old notifications go (those of others stay, whatever the user's role may
    // try); the server's procedure, where one exists, fills them again; right 11017 shows the list when it
    // has something to read.
    void notifications_data()
    {
        QTest::addColumn<bool>("right");
        QTest::addColumn<bool>("procedure");
        QTest::newRow("without the right") << false << false;
        QTest::newRow("with the right") << true << false;
        QTest::newRow("with a procedure") << true << true;
    }
    void notifications()
    {
        QFETCH(bool, right);
        QFETCH(bool, procedure);
        if (right) QVERIFY(run(QStringLiteral("INSERT INTO Tbl_Main_DefineAccessUser VALUES (1, 5, 11017)")));
        addUser(6, QStringLiteral("رضا"), {});
        QVERIFY(
            run(QStringLiteral("INSERT INTO Tbl_Main_Notification (Notificationdesc, Company, UserID) VALUES "
                               "('قدیمی', 1, 5), ('قدیمی', 1, 5), ('دیگری', 1, 6), ('شرکت دیگر', 2, 5)")));
        if (procedure)
            QVERIFY(run(QStringLiteral(
                "CREATE PROCEDURE Main.SP_NotificationControlUsers(p_company integer, p_user integer) "
                "LANGUAGE sql SECURITY DEFINER AS $$ INSERT INTO dbo.Tbl_Main_Notification "
                "(Notificationdesc, Company, UserID, Notificationtype) VALUES ('تازه', p_company, p_user, "
                "'چک') $$")));
        QVERIFY(started(false));
        ScriptedResponder::clear();
        mainWindow->AclFormShowExecute();
        if (procedure) QVERIFY(run(QStringLiteral("DROP PROCEDURE Main.SP_NotificationControlUsers")));
        QCOMPARE(ScriptedResponder::shownSummaries().contains(QStringLiteral("Form: لیست پیام ها")),
                 right && procedure);
        QCOMPARE(value(QStringLiteral("SELECT string_agg(Notificationdesc, ',' ORDER BY Company, UserID) "
                                      "FROM Tbl_Main_Notification")),
                 procedure ? QStringLiteral("تازه,دیگری,شرکت دیگر") : QStringLiteral("دیگری,شرکت دیگر"));
        // The user's own role reads and removes only the user's own rows, whatever it asks.
        QString seen;
        QCOMPARE(
            UserRoles::fUserMessage(QStringLiteral("SELECT count(*) FROM Tbl_Main_Notification"), {}, &seen),
            QString());
        QCOMPARE(seen, procedure ? QStringLiteral("1") : QStringLiteral("0"));
        QCOMPARE(UserRoles::fUserMessage(QStringLiteral("DELETE FROM Tbl_Main_Notification")), QString());
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM Tbl_Main_Notification")), QStringLiteral("2"));
    }

    // With the company's SecurePassword, ticks between 250 and 370 idle seconds warn and the first tick at
    // 370 or more ends the session, with its log-out; without it nothing happens.
    void inactivity_data()
    {
        QTest::addColumn<bool>("secure");
        QTest::addColumn<QList<int>>("ticks");
        QTest::addColumn<int>("warnings");
        QTest::addColumn<bool>("closed");
        QTest::newRow("warned, then closed") << true << QList<int>{300, 400} << 1 << true;
        QTest::newRow("two warnings") << true << QList<int>{260, 360, 460} << 2 << true;
        QTest::newRow("still warned at 369") << true << QList<int>{369} << 1 << false;
        QTest::newRow("active user") << true << QList<int>{100, 250} << 0 << false;
        QTest::newRow("company without the option") << false << QList<int>{300, 400, 1000} << 0 << false;
    }
    void inactivity()
    {
        QFETCH(bool, secure);
        QFETCH(QList<int>, ticks);
        QFETCH(int, warnings);
        QFETCH(bool, closed);
        QVERIFY(
            run(QStringLiteral("UPDATE Tbl_Main_DefineCompany SET SecurePassword = ?"), {secure ? 1 : 0}));
        QVERIFY(started());
        mainWindow->show();
        ScriptedResponder::clear();
        for (int idle : ticks) {
            mainWindow->IdleSeconds = [idle] { return idle; };
            mainWindow->Timer1Timer();
        }
        const QStringList shown = ScriptedResponder::shownSummaries();
        QCOMPARE(shown.count(Warning), warnings);
        QCOMPARE(shown.contains(QStringLiteral("Exit: 0")), closed);
        QCOMPARE(Session.RunMode == 5, closed);
        QCOMPARE(logOutRows().size(), closed ? 1 : 0);
        QCOMPARE(mainWindow->isVisible(), !closed);
    }

    // The inactivity close never drops an edit silently: the open form asks; going on with the work keeps
    // the session, leaving the edit ends it.
    void inactivityAsksForUnsavedWork()
    {
        QVERIFY(run(QStringLiteral("UPDATE Tbl_Main_DefineCompany SET SecurePassword = 1")));
        QVERIFY(started());
        mainWindow->show();
        auto *form = new EditingForm;
        form->show();
        form->AclNew->trigger();
        mainWindow->IdleSeconds = [] { return 400; };
        ScriptedResponder::clear();
        ScriptedResponder::queueAnswer(QStringLiteral("Cancel"));
        mainWindow->Timer1Timer();
        QVERIFY(form->isVisible());
        QVERIFY(mainWindow->isVisible());
        QVERIFY(!ScriptedResponder::shownSummaries().contains(QStringLiteral("Exit: 0")));
        QCOMPARE(ScriptedResponder::shown().first().text, QStringLiteral("آيا اطلاعات ذخيره شود؟"));

        ScriptedResponder::queueAnswer(QStringLiteral("No"));
        mainWindow->Timer1Timer();
        QVERIFY(!form->isVisible());
        QVERIFY(ScriptedResponder::shownSummaries().contains(QStringLiteral("Exit: 0")));
    }

    // The user's picture (1 to 4, else 2) is applied and written back to the user's own row only.
    void picture_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("shown");
        QTest::newRow("third") << "3" << 3;
        QTest::newRow("out of range") << "7" << 2;
        QTest::newRow("not a number") << "x" << 2;
    }
    void picture()
    {
        QFETCH(QString, stored);
        QFETCH(int, shown);
        QVERIFY(run(QStringLiteral("UPDATE Tbl_Main_DefineUser SET PictureNo = ?"), {stored}));
        addUser(6, QStringLiteral("رضا"), {}, QStringLiteral("4"));
        QVERIFY(started());
        QCOMPARE(mainWindow->fPictureNo(), shown);
        QCOMPARE(value(QStringLiteral("SELECT PictureNo FROM Tbl_Main_DefineUser WHERE UserID = 5")),
                 QString::number(shown));
        mainWindow->pSetPicture(1, true);
        QCOMPARE(value(QStringLiteral("SELECT PictureNo FROM Tbl_Main_DefineUser WHERE UserID = 5")),
                 QStringLiteral("1"));
        QCOMPARE(value(QStringLiteral("SELECT PictureNo FROM Tbl_Main_DefineUser WHERE UserID = 6")),
                 QStringLiteral("4"));
    }

    // A click on the background shows the about box, which goes once the main window takes the focus.
    void backgroundShowsAbout()
    {
        QVERIFY(started());
        QTest::mouseClick(mainWindow->Image_Main, Qt::RightButton);
        QVERIFY(!fFindForm(QStringLiteral("Form_Main_About")));
        QTest::mouseClick(mainWindow->Image_Main, Qt::LeftButton);
        QPointer<QWidget> about = fFindForm(QStringLiteral("Form_Main_About"));
        QVERIFY(about && about->isVisible());
        about->close();
    }

    // A database that does not keep Persian text as Persian: the box names the fault, the settings are shown
    // on request, and the program ends.
    void databaseSettings()
    {
        QVERIFY(started(false));
        const QString other = TestDatabase::fName() + QStringLiteral("_c");
        QCOMPARE(TestDatabase::fAsSuperuser(QStringLiteral("CREATE DATABASE %1 OWNER %2 TEMPLATE template0 "
                                                           "LOCALE_PROVIDER libc LOCALE 'C' ENCODING 'UTF8'")
                                                .arg(other, TestDatabase::InstallationRole)),
                 QString());
        ConnectionTarget target = TestDatabase::fInstallationTarget();
        target.DataBaseName = other;
        QCOMPARE(fOpenConnection(Connection::Main, target), QString());
        ScriptedResponder::clear();
        ScriptedResponder::queueAnswer(QStringLiteral("OK"));
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        mainWindow->AclFormShowExecute();
        const QList<ShownDialog> shown = ScriptedResponder::shown();
        QVERIFY(shown.size() >= 4);
        QVERIFY(shown.at(0).text.endsWith(QStringLiteral("Invalid Database Collation ErrorCode 2 : C")));
        QVERIFY(!shown.at(0).text.contains(QStringLiteral("ErrorCode 1")));
        QVERIFY(shown.at(2).text.startsWith(QStringLiteral(" تنظیمات SQL Server : \n")));
        QVERIFY(shown.at(2).text.contains(QStringLiteral("lc_collate : C")));
        QCOMPARE(shown.at(3).kind, QStringLiteral("Exit"));
        QCOMPARE(fOpenConnection(Connection::Main, TestDatabase::fInstallationTarget()), QString());
        // A session the check opened there may not have left yet: only the superuser ends another role's.
        QCOMPARE(TestDatabase::fAsSuperuser(QStringLiteral("DROP DATABASE %1 WITH (FORCE)").arg(other)), QString());
    }

    // The window after the log-in, drawn offscreen: Persian text shaped with real glyphs, the module menu
    // at the right. The picture is kept in the build tree for a person to look at.
    void screenshot()
    {
        QVERIFY(started());
        mainWindow->showNormal();
        mainWindow->resize(1280, 800);
        QVERIFY(QTest::qWaitForWindowExposed(mainWindow.get()));
        const QImage picture = mainWindow->grab().toImage();
        const QString path =
            QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("mainwindow.png"));
        QVERIFY(picture.save(path));
        qInfo("main window drawn to %s", qPrintable(path));

        // Every Persian text drawn through fonts that have its letters, joined into fewer glyphs than
        // letters where they form a ligature (lam-alef).
        QPushButton *package = mainWindow->BitBtn_Package;
        QTextLayout layout(package->text(), package->font());
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        int glyphs = 0;
        for (const QGlyphRun &run : layout.glyphRuns()) {
            QVERIFY(!run.glyphIndexes().contains(0));
            glyphs += int(run.glyphIndexes().size());
        }
        QVERIFY(glyphs > 0 && glyphs < package->text().size());

        QVERIFY(inkPixels(package->grab().toImage()) > 200);
        QWidget *frame = mainWindow->fShownFrame();
        QVERIFY(frame->mapTo(mainWindow.get(), QPoint(0, 0)).x() > mainWindow->width() / 2);
        QVERIFY(inkPixels(frame->grab().toImage()) > 200);
    }

    // A change of user opens the next user's window as the last one was left (not minimised), and the
    // window's own start-up does not change it.
    void stateKeptForTheNextUser_data()
    {
        QTest::addColumn<Qt::WindowStates>("left");
        QTest::addColumn<Qt::WindowStates>("expected");
        QTest::newRow("maximised") << Qt::WindowStates(Qt::WindowMaximized)
                                   << Qt::WindowStates(Qt::WindowMaximized);
        QTest::newRow("normal") << Qt::WindowStates(Qt::WindowNoState) << Qt::WindowStates(Qt::WindowNoState);
        QTest::newRow("minimised from maximised")
            << (Qt::WindowMinimized | Qt::WindowMaximized) << Qt::WindowStates(Qt::WindowMaximized);
    }
    void stateKeptForTheNextUser()
    {
        QFETCH(Qt::WindowStates, left);
        QFETCH(Qt::WindowStates, expected);
        QVERIFY(started(false));
        pShowMainWindow(*mainWindow, FirstMainWindowState);
        QVERIFY(QTest::qWaitForWindowExposed(mainWindow.get()));
        QCoreApplication::processEvents();
        QCOMPARE(mainWindow->windowState(), Qt::WindowStates(Qt::WindowMaximized));
        // It covers the screen, maximised by a window manager or not.
        QCOMPARE(mainWindow->frameGeometry().size(), mainWindow->screen()->availableGeometry().size());
        mainWindow->setWindowState(left);
        const Qt::WindowStates kept = fStateForNextUser(*mainWindow);

        // The next user's run, as the program makes it anew.
        mainWindow.reset();
        dm.reset();
        Session = SessionValues();
        Session.RunMode = 2;
        TestDatabase::pReconnectInstallation();
        dm = std::make_unique<TDM_Main>();
        mainWindow = std::make_unique<TForm_Main>();
        pSetApplicationTag(0);
        QVERIFY2(started(false), qPrintable(ScriptedResponder::shownTexts().join(u'|')));
        pShowMainWindow(*mainWindow, kept);
        QVERIFY(QTest::qWaitForWindowExposed(mainWindow.get()));
        QCoreApplication::processEvents();
        QCOMPARE(mainWindow->windowState(), expected);
    }

    // A window wide enough shows every panel's whole text; in one too narrow the solar date, the fiscal
    // year and the user keep theirs and the other panels give way.
    void statusPanelsKeepTheirText_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<QList<int>>("whole");
        QTest::newRow("1600") << 1600 << QList<int>{0, 1, 2, 3, 4, 5, 6, 7};
        QTest::newRow("1024") << 1024 << QList<int>{2, 5, 6};
        QTest::newRow("800") << 800 << QList<int>{2, 5, 6};
    }
    void statusPanelsKeepTheirText()
    {
        QFETCH(int, width);
        QFETCH(QList<int>, whole);
        QVERIFY(started());
        mainWindow->showNormal();
        mainWindow->resize(width, 700);
        QVERIFY(QTest::qWaitForWindowExposed(mainWindow.get()));
        QCoreApplication::processEvents();
        for (int index : whole) {
            const auto *panel = mainWindow->findChild<QLabel *>(QStringLiteral("StatusPanel%1").arg(index));
            QVERIFY(panel);
            QVERIFY2(panel->contentsRect().width() >= panel->fontMetrics().horizontalAdvance(panel->text()),
                     qPrintable(panel->text()));
        }
    }

    // Without a shut-down form, closing leaves the program with its log-out; with one, the form decides
    // and the window stays. (Last: the registration stays for the process.)
    void closing()
    {
        QVERIFY(started());
        mainWindow->show();
        QVERIFY(mainWindow->close());
        QCOMPARE(logOutRows().size(), 1);

        Registry::pRegisterForm(QStringLiteral("TForm_Main_ShutDown"), [](QWidget *owner) {
            auto *form = new QDialog(owner);
            form->setWindowTitle(QStringLiteral("خروج"));
            return RegisteredForm{form, {}};
        });
        mainWindow->show();
        ScriptedResponder::clear();
        QVERIFY(!mainWindow->close());
        QCOMPARE(ScriptedResponder::shownSummaries(), QStringList{QStringLiteral("Form: خروج")});
    }
};

QTEST_MAIN(tst_MainWindow)
#include "tst_mainwindow.moc"
