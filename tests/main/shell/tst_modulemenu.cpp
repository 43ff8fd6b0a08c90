#include "TestDatabase.h"
#include "UserRoles.h"
#include "controls/NavBar.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Connections.h"
#include "data/Unit_Sql.h"
#include "forms/ScriptedResponder.h"
#include "session/Unit_DM_Main.h"
#include "shell/Unit_Main.h"
#include "shell/Unit_Main_Main.h"
#include "shell/Unit_Main_MenuFrame.h"

#include <QAction>
#include <QMenu>
#include <QTest>

namespace {
int formsMade = 0;
QStringList calls;

// A form a module would offer; it counts its instances and notes its action and entry call.
class TestForm : public QDialog
{
public:
    explicit TestForm(QWidget *owner) : QDialog(owner)
    {
        ++formsMade;
        setWindowTitle(QStringLiteral("فرم آزمایشی"));
        auto *run = new QAction(this);
        run->setObjectName(QStringLiteral("AclDefineFiscalYear"));
        connect(run, &QAction::triggered, this, [] { calls << QStringLiteral("action"); });
    }
    ~TestForm() override { calls << QStringLiteral("freed"); }
};

void registerForm(const QString &name)
{
    Registry::pRegisterForm(name, [](QWidget *owner) { return RegisteredForm{new TestForm(owner), {}}; });
}

QStringList shownNames(const TNavBar *bar, bool enabledOnly = false)
{
    QStringList names;
    for (const TNavBarGroup *group : bar->groups()) {
        if (group->isHidden()) continue;
        names << group->objectName();
        for (const TNavBarItem *item : group->links())
            if (!item->isHidden() && (!enabledOnly || item->isEnabled())) names << item->objectName();
    }
    return names;
}

// The same two groups in the accounting, payroll, car, shop and warehouse menus.
QList<MenuGroup> sampleMenu()
{
    return {
        {QStringLiteral("G500"),
         QStringLiteral("گروه یک"),
         500,
         {fModalItem(QStringLiteral("I_always"), QStringLiteral("همیشه"), -1,
                     QStringLiteral("TForm_Test_Modal")),
          fModalItem(QStringLiteral("I501"), QStringLiteral("قلم ۵۰۱"), 501,
                     QStringLiteral("TForm_Test_Modal")),
          fModalItem(QStringLiteral("I_root"), QStringLiteral("ریشه"), 0, QStringLiteral("TForm_Test_Modal")),
          fModalItem(QStringLiteral("I_missing"), QStringLiteral("ساخته نشده"), -1,
                     QStringLiteral("TForm_Test_NotBuilt"))}},
        {QStringLiteral("GAll"),
         QStringLiteral("گروه دو"),
         -1,
         {fModalItem(QStringLiteral("I502"), QStringLiteral("قلم ۵۰۲"), 502,
                     QStringLiteral("TForm_Test_Modal")),
          fSingleItem(QStringLiteral("NavBar_Item_FormulObject"), QStringLiteral("فرمول"), -1,
                      QStringLiteral("TForm_Test_Single")),
          fCallItem(QStringLiteral("I_call"), QStringLiteral("فراخوانی"), -1, QStringLiteral("Test.pCall"),
                    {7}),
          fModalItem(QStringLiteral("NavBar_Item_AutoDocument"), QStringLiteral("صدور سند اتوماتيک"), -1,
                     QStringLiteral("TForm_Test_Modal"))}},
        {QStringLiteral("GNotBuilt"),
         QStringLiteral("گروه سه"),
         -1,
         {fModalItem(QStringLiteral("I_missing2"), QStringLiteral("ساخته نشده"), -1,
                     QStringLiteral("TForm_Test_NotBuilt"))}},
        {QStringLiteral("G600"),
         QStringLiteral("گروه چهار"),
         -1,
         {fModalItem(QStringLiteral("I601"), QStringLiteral("قلم ۶۰۱"), 601,
                     QStringLiteral("TForm_Test_Modal"))}}};
}
} // namespace

class tst_ModuleMenu : public QObject
{
    Q_OBJECT

    std::unique_ptr<TDM_Main> dm;
    std::unique_ptr<TForm_Main> mainWindow;

    void grant(const QList<int> &rights)
    {
        QVERIFY(fExecSQL(QStringLiteral("DELETE FROM Tbl_Main_DefineAccessUser")));
        for (int right : rights)
            QVERIFY(
                fExecSQL(QStringLiteral("INSERT INTO Tbl_Main_DefineAccessUser VALUES (1, 5, ?)"), {right}));
    }

    void open(const QString &entry) { mainWindow->fModuleAction(entry)->trigger(); }

    TNavBar *bar(const QString &frameClass) { return mainWindow->fFrame(frameClass)->NavBar; }

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        TForm_Main_Main::pRegister();
        ModuleMenus::pClear(); // the modules' own menus are tested in tst_menus
        registerForm(QStringLiteral("TForm_Test_Modal"));
        registerForm(QStringLiteral("TForm_Test_Single"));
        registerForm(QStringLiteral("TForm_Test_Fresh"));
        registerForm(QStringLiteral("TForm_Test_Action"));
        for (const char *hook : {"Test.pCall", "TForm_Test_Dialog.ShowForm"})
            Registry::pRegisterHook(QLatin1String(hook),
                                    [name = QString::fromLatin1(hook)](const QVariantList &a) {
                                        calls << name + u':' + a.value(0).toString();
                                        return QVariant();
                                    });
        for (const char *frame :
             {"TFrame_Acc_Main", "TFrame_Fee_Main", "TFrame_Car_Main", "TFrame_Store_Main", "TFrame_Clr_Main",
              "TFrame_Sal_Main", "TFrame_Exr_Main"})
            ModuleMenus::pAdd(QLatin1String(frame), sampleMenu());
        ModuleMenus::pAdd(
            QStringLiteral("TFrame_Bud_Main"),
            {{QStringLiteral("GWays"),
              QStringLiteral("راه ها"),
              -1,
              {fModalItem(QStringLiteral("W_modal"), QStringLiteral("مودال"), -1,
                          QStringLiteral("TForm_Test_Modal"),
                          [](QWidget *form) {
                              form->setProperty("mode", 3);
                              calls << QStringLiteral("prepared");
                          }),
               fSingleItem(QStringLiteral("W_single"), QStringLiteral("تک"), -1,
                           QStringLiteral("TForm_Test_Single")),
               fFreshItem(QStringLiteral("W_fresh"), QStringLiteral("تازه"), -1,
                          QStringLiteral("TForm_Test_Fresh")),
               fClassDialogItem(QStringLiteral("W_dialog"), QStringLiteral("دیالوگ"), -1,
                                QStringLiteral("TForm_Test_Dialog"), {4}),
               fActionItem(QStringLiteral("W_keep"), QStringLiteral("تعريف سال مالي"), -1,
                           QStringLiteral("TForm_Test_Action"), QStringLiteral("AclDefineFiscalYear"), true),
               fActionItem(QStringLiteral("W_freshAction"), QStringLiteral("تعريف سال مالي"), -1,
                           QStringLiteral("TForm_Test_Modal"), QStringLiteral("AclDefineFiscalYear"),
                           false)}}});
        QVERIFY(fExecSQL(QStringLiteral("INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) "
                                        "VALUES (1, 'شرکت نمونه')")));
    }

    void cleanupTestCase() { TestDatabase::pDrop(); }

    void init()
    {
        ScriptedResponder::start();
        dm = std::make_unique<TDM_Main>();
        mainWindow = std::make_unique<TForm_Main>();
        Session.CompanyCode = 1;
        Session.UserCode = 5;
        Session.CompanyTitle = QStringLiteral("شرکت نمونه");
        grant({});
        formsMade = 0;
        calls.clear();
    }

    void cleanup()
    {
        for (QWidget *window : QApplication::topLevelWidgets())
            if (window->objectName().startsWith(QLatin1String("Form_Test_")) ||
                window->objectName() == QLatin1String("Form_Acc_Document"))
                delete window;
        mainWindow.reset();
        dm.reset();
        // The main window closes the main connection; the next case opens it again.
        TestDatabase::pReconnectInstallation();
        UserRoles::pDropRoles();
        ScriptedResponder::stop();
    }

    // Groups and items show by their own tags; a group the user lacks hides its items with it; items whose
    // form no module offers, and groups left without items, are not in the bar at all; a group the user
    // holds hides too while none of its items is held (G600).
    void rightsFilter_data()
    {
        QTest::addColumn<QList<int>>("rights");
        QTest::addColumn<QStringList>("shown");
        const QStringList second{"GAll", "NavBar_Item_FormulObject", "I_call", "NavBar_Item_AutoDocument"};
        QTest::newRow("none") << QList<int>{} << second;
        QTest::newRow("group only") << QList<int>{500} << QStringList{"G500", "I_always"} + second;
        QTest::newRow("items without the group") << QList<int>{501, 0} << second;
        QTest::newRow("the only item of a group") << QList<int>{601} << second + QStringList{"G600", "I601"};
        QTest::newRow("all") << QList<int>{0, 500, 501, 502}
                             << QStringList{"G500",
                                            "I_always",
                                            "I501",
                                            "I_root",
                                            "GAll",
                                            "I502",
                                            "NavBar_Item_FormulObject",
                                            "I_call",
                                            "NavBar_Item_AutoDocument"};
    }
    void rightsFilter()
    {
        QFETCH(QList<int>, rights);
        QFETCH(QStringList, shown);
        grant(rights);
        open(QStringLiteral("PopupMenu_Accountancy"));
        QCOMPARE(shownNames(bar(QStringLiteral("TFrame_Acc_Main"))), shown);
        QVERIFY(
            !bar(QStringLiteral("TFrame_Acc_Main"))->findChild<TNavBarItem *>(QStringLiteral("I_missing")));
        QVERIFY(
            !bar(QStringLiteral("TFrame_Acc_Main"))->findChild<TNavBarGroup *>(QStringLiteral("GNotBuilt")));
    }

    // A right granted meanwhile shows at the next switch, in every module (payroll and the car workshop
    // included); the warehouse never offers its two items; the shop disables instead of hiding.
    void rightsReloadedOnEverySwitch_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("frameClass");
        QTest::newRow("accounting") << "PopupMenu_Accountancy"
                                    << "TFrame_Acc_Main";
        QTest::newRow("payroll") << "PopupMenu_SalaryFee"
                                 << "TFrame_Fee_Main";
        QTest::newRow("car workshop") << "PopupMenu_CarSystem"
                                      << "TFrame_Car_Main";
        QTest::newRow("treasury") << "PopupMenu_Treasury"
                                  << "TFrame_Exr_Main";
    }
    void rightsReloadedOnEverySwitch()
    {
        QFETCH(QString, entry);
        QFETCH(QString, frameClass);
        open(entry);
        QVERIFY(!shownNames(bar(frameClass)).contains(QStringLiteral("I502")));
        grant({502});
        open(QStringLiteral("PopupMenu_Macro"));
        open(entry);
        QVERIFY(shownNames(bar(frameClass)).contains(QStringLiteral("I502")));
        QCOMPARE(mainWindow->fShownFrame(), mainWindow->fFrame(frameClass));
        QCOMPARE(mainWindow->ActiveNavBar, bar(frameClass));
    }

    void warehouseAndShop()
    {
        grant({0, 500, 501, 502});
        open(QStringLiteral("PopupMenu_Cellar"));
        const QStringList warehouse = shownNames(bar(QStringLiteral("TFrame_Clr_Main")));
        QVERIFY(!warehouse.contains(QStringLiteral("NavBar_Item_FormulObject")));
        QVERIFY(!warehouse.contains(QStringLiteral("NavBar_Item_AutoDocument")));
        QVERIFY(warehouse.contains(QStringLiteral("I502")));

        grant({});
        open(QStringLiteral("PopupMenu_StoreSal"));
        TNavBar *shop = bar(QStringLiteral("TFrame_Store_Main"));
        QCOMPARE(shownNames(shop).size(), 11); // nothing hidden
        QCOMPARE(shownNames(shop, true), (QStringList{"G500", "I_always", "GAll", "NavBar_Item_FormulObject",
                                                      "I_call", "NavBar_Item_AutoDocument", "G600"}));
    }

    // Under the user's own role, a right given or taken away by another session after the log-in is taken
    // up by the next opening from the menus, with no new log-in and no switch: the bar is filtered again,
    // and the item of a right taken away opens nothing and says so.
    void rightsTakenUpByTheNextOpening()
    {
        const QString password = QStringLiteral("Pass 1234!");
        UserRoles::pAddUser(6, QStringLiteral("صندوقدار"), password);
        Session.UserCode = 6;
        QCOMPARE(UserRoles::fConnectAs(1, 6, password), QString());
        open(QStringLiteral("PopupMenu_Accountancy"));
        TNavBar *menu = bar(QStringLiteral("TFrame_Acc_Main"));
        const auto click = [&](const char *name) {
            menu->findChild<TNavBarItem *>(QLatin1String(name))->click();
        };
        QVERIFY(!shownNames(menu).contains(QStringLiteral("I502")));

        QVERIFY(UserRoles::fRun(QStringLiteral("INSERT INTO Tbl_Main_DefineAccessUser VALUES (1, 6, 502)")));
        click("I_call");
        QCOMPARE(calls, QStringList{QStringLiteral("Test.pCall:7")});
        QVERIFY(shownNames(menu).contains(QStringLiteral("I502")));
        ScriptedResponder::clear();
        click("I502");
        QCOMPARE(ScriptedResponder::shownSummaries(), QStringList{QStringLiteral("Form: فرم آزمایشی")});

        QVERIFY(UserRoles::fRun(QStringLiteral("DELETE FROM Tbl_Main_DefineAccessUser WHERE UserID = 6")));
        ScriptedResponder::clear();
        formsMade = 0;
        click("I502"); // shown until this opening
        QCOMPARE(formsMade, 0);
        QCOMPARE(ScriptedResponder::shownTexts(),
                 QStringList{QStringLiteral("کاربر اجازه مشاهده اطلاعات را ندارد.")});
        QVERIFY(!shownNames(menu).contains(QStringLiteral("I502")));
    }

    // The caption names the company and the module; a switch while the voucher entry or checking window
    // is open changes nothing.
    void switchAndVoucherForm_data()
    {
        QTest::addColumn<QString>("form");
        QTest::newRow("voucher entry") << QStringLiteral("Form_Acc_Document");
        QTest::newRow("voucher checking") << QStringLiteral("Form_Acc_DocumentChecking");
    }
    void switchAndVoucherForm()
    {
        QFETCH(QString, form);
        open(QStringLiteral("PopupMenu_Accountancy"));
        QCOMPARE(mainWindow->windowTitle(), QStringLiteral("شرکت نمونه _ (  حسابداري )"));
        auto *voucher = new QWidget;
        voucher->setObjectName(form);
        voucher->show();
        open(QStringLiteral("PopupMenu_Cellar"));
        QCOMPARE(mainWindow->fShownFrame(), mainWindow->fFrame(QStringLiteral("TFrame_Acc_Main")));
        QCOMPARE(mainWindow->windowTitle(), QStringLiteral("شرکت نمونه _ (  حسابداري )"));
        QCOMPARE(mainWindow->ActiveNavBar, bar(QStringLiteral("TFrame_Acc_Main")));
        delete voucher; // the voucher form frees itself when closed
        open(QStringLiteral("PopupMenu_Cellar"));
        QCOMPARE(mainWindow->fShownFrame(), mainWindow->fFrame(QStringLiteral("TFrame_Clr_Main")));
    }

    // A document-kind chooser of another module is freed by a switch; its own module keeps it.
    void choosersFreed()
    {
        QPointer<QWidget> chooser = new QWidget;
        chooser->setObjectName(QStringLiteral("Form_Sal_TableDocuments"));
        open(QStringLiteral("PopupMenu_Sale"));
        QVERIFY(chooser);
        open(QStringLiteral("PopupMenu_Cellar"));
        QVERIFY(!chooser);
    }

    // Each way of opening, as its item is clicked.
    void openingWays()
    {
        open(QStringLiteral("PopupMenu_Budget"));
        TNavBar *ways = bar(QStringLiteral("TFrame_Bud_Main"));
        const auto click = [&](const char *name) {
            ways->findChild<TNavBarItem *>(QLatin1String(name))->click();
        };

        ScriptedResponder::clear();
        click("W_modal");
        QCOMPARE(ScriptedResponder::shownSummaries(), QStringList{QStringLiteral("Form: فرم آزمایشی")});
        QCOMPARE(calls, (QStringList{"prepared", "freed"}));

        click("W_single");
        click("W_single");
        QCOMPARE(formsMade, 2);
        QWidget *single = fFindForm(QStringLiteral("Form_Test_Single"));
        QVERIFY(single && single->isVisible());

        click("W_fresh");
        QPointer<QWidget> first = fFindForm(QStringLiteral("Form_Test_Fresh"));
        click("W_fresh");
        QVERIFY(!first);
        QVERIFY(fFindForm(QStringLiteral("Form_Test_Fresh")));
        QCOMPARE(formsMade, 4);

        calls.clear();
        click("W_dialog");
        click("W_keep");
        click("W_keep");
        QVERIFY(fFindForm(QStringLiteral("Form_Test_Action")));
        QVERIFY(!fFindForm(QStringLiteral("Form_Test_Action"))->isVisible());
        click("W_freshAction");
        QCOMPARE(calls, (QStringList{"TForm_Test_Dialog.ShowForm:4", "action", "action", "action", "freed"}));
        QCOMPARE(formsMade, 6);
    }

    // With Scroll Lock on, Up and Down move between the shown groups and a digit runs the n-th shown item
    // of the active group; a disabled item is never run. With it off the keys do nothing.
    void keyboardMode()
    {
        grant({500, 502});
        open(QStringLiteral("PopupMenu_Accountancy"));
        TNavBar *accounting = bar(QStringLiteral("TFrame_Acc_Main"));
        QVERIFY(!mainWindow->AclNavBarDown->isEnabled());
        QKeyEvent scrollLock(QEvent::KeyPress, Qt::Key_ScrollLock, Qt::NoModifier);
        QApplication::sendEvent(mainWindow.get(), &scrollLock);
        QVERIFY(mainWindow->AclNavBarDown->isEnabled());
        QCOMPARE(mainWindow->fStatusPanel(7), QStringLiteral("نوار ابزار با صفحه کلید : روشن"));

        QCOMPARE(accounting->fActiveGroup()->objectName(), QStringLiteral("G500"));
        mainWindow->AclNavBarDown->trigger();
        QCOMPARE(accounting->fActiveGroup()->objectName(), QStringLiteral("GAll"));
        mainWindow->AclNavBarDown->trigger(); // wraps round
        QCOMPARE(accounting->fActiveGroup()->objectName(), QStringLiteral("G500"));
        grant({502});
        open(QStringLiteral("PopupMenu_Accountancy")); // G500 hidden now
        mainWindow->AclNavBarUp->trigger();
        QCOMPARE(accounting->fActiveGroup()->objectName(), QStringLiteral("GAll"));
        mainWindow->AclNavBarUp->trigger(); // no other shown group
        QCOMPARE(accounting->fActiveGroup()->objectName(), QStringLiteral("GAll"));

        // GAll shows I502, the formula item, then the call.
        calls.clear();
        mainWindow->KeyDown = '3';
        mainWindow->AclSelectItemNavBar->trigger();
        QCOMPARE(calls, QStringList{QStringLiteral("Test.pCall:7")});

        mainWindow->ScrollLockOFF();
        QVERIFY(!mainWindow->AclSelectItemNavBar->isEnabled());
        QCOMPARE(mainWindow->fStatusPanel(7), QStringLiteral("نوار ابزار با صفحه کلید : خاموش"));

        grant({});
        open(QStringLiteral("PopupMenu_StoreSal"));
        QApplication::sendEvent(mainWindow.get(), &scrollLock);
        TNavBar *shop = bar(QStringLiteral("TFrame_Store_Main"));
        shop->pSetActiveGroup(shop->groups().at(1));
        calls.clear();
        mainWindow->KeyDown = '1'; // I502, disabled for this user
        mainWindow->AclSelectItemNavBar->trigger();
        mainWindow->KeyDown = '3';
        mainWindow->AclSelectItemNavBar->trigger();
        QCOMPARE(calls, QStringList{QStringLiteral("Test.pCall:7")});
    }

    // A module key does nothing while its entry is hidden.
    void moduleKeys()
    {
        QAction *treasury = mainWindow->fModuleAction(QStringLiteral("PopupMenu_Treasury"));
        QAction *key = nullptr;
        for (QAction *action : mainWindow->actions())
            if (action->shortcut() == QKeySequence(Qt::Key_F1)) key = action;
        QVERIFY(key);
        treasury->setVisible(false);
        key->trigger();
        QCOMPARE(mainWindow->fShownFrame(), nullptr);
        treasury->setVisible(true);
        key->trigger();
        QCOMPARE(mainWindow->fShownFrame(), mainWindow->fFrame(QStringLiteral("TFrame_Exr_Main")));
    }
};

QTEST_MAIN(tst_ModuleMenu)
#include "tst_modulemenu.moc"
