#include "TestDatabase.h"
#include "Unit_Acc_Module.h"
#include "Unit_Arm_Module.h"
#include "Unit_Ass_Module.h"
#include "Unit_Bud_Module.h"
#include "Unit_Buy_Module.h"
#include "Unit_Car_Module.h"
#include "Unit_Clr_Module.h"
#include "Unit_Cos_Module.h"
#include "Unit_Exr_Module.h"
#include "Unit_Fee_Module.h"
#include "Unit_Fin_Module.h"
#include "Unit_Por_Module.h"
#include "Unit_Rep_Module.h"
#include "Unit_Sal_Module.h"
#include "UserRoles.h"
#include "controls/MyDBGrid.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Connections.h"
#include "data/Unit_Sql.h"
#include "decrees/Unit_Fee_DefineFiat.h"
#include "definitions/Unit_Main_BaseNumber.h"
#include "definitions/Unit_Main_DefineGroupNumber.h"
#include "definitions/Unit_Main_Definitions.h"
#include "forms/ScriptedResponder.h"
#include "forms/Unit_Application.h"
#include "macro/Unit_Mac_Module.h"
#include "month/Unit_Fee_EnterMonthActList.h"
#include "month/Unit_Fee_ListBehoofCodeMonthfee.h"
#include "month/Unit_Fee_ReportDiff.h"
#include "month/Unit_Fee_TimeCard.h"
#include "payslip/Unit_Fee_CalculateFee.h"
#include "session/Unit_DM_Main.h"
#include "session/Unit_Main_Administration.h"
#include "session/Unit_Main_Dictionary.h"
#include "session/Unit_Main_FirstAdministrator.h"
#include "session/Unit_Main_LogIn.h"
#include "session/Unit_Main_PrintManagement.h"
#include "shell/Unit_Main.h"
#include "shell/Unit_Main_Main.h"
#include "shell/Unit_Main_MenuFrame.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QRegularExpression>
#include <QScreen>
#include <QSet>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocumentFragment>
#include <QToolBar>
#include <QToolButton>

// Every window a new installation shows, opened as its first administrator: each must fit a 1366x768
// screen (less a title bar) and speak Persian. A picture of each is left under the build folder
// (tests/screenshots/<class>.png) for a person to look at.
namespace {
const QSize SmallScreen(1366, 768 - 32);

// The windows open on a 1366x768 screen, as a small laptop's: set before the application starts.
const bool SmallScreenSet = [] {
    static QTemporaryDir folder;
    const QString config = folder.filePath(QStringLiteral("screen.json"));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly)) return false;
    file.write(R"({"screens": [{"name": "small", "x": 0, "y": 0, "width": 1366, "height": 768,)"
               R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    file.close();
    qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).toLocal8Bit());
    return true;
}();
const QString Password = QStringLiteral("Strong1!pass");

QString screenshotFolder()
{
    const QString folder =
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("screenshots"));
    QDir().mkpath(folder);
    return folder;
}

// Visible texts with Latin words: what a user reads should be Persian. Key names and the few technical
// names the windows must show (Excel, IP, the tax file number TFN; file extensions are not among them)
// pass, and so do the language dialog's texts, which a user of any language must read.
QStringList englishTexts(const QWidget *window)
{
    static const QRegularExpression latinWord(QStringLiteral("[A-Za-z]{2,}"));
    // A date's format as a guide names it ("yyyy/mm/dd") is no English word.
    static const QRegularExpression allowed(
        QStringLiteral("^(Ctrl|Shift|Alt|Esc|Enter|Insert|Delete|Scroll|Lock|Excel|PDF|IP|Tab|Del|Ins|Home|"
                       "End|Language|Set|As|Default|POWER|BI|SDF|POS|pos|TFN|yyyy|mm|dd)$"));
    QStringList texts{window->windowTitle()};
    // A label in rich text (a link) is read as it shows, without its markup.
    for (const QLabel *label : window->findChildren<QLabel *>())
        if (label->isVisibleTo(window))
            texts << (label->textFormat() != Qt::PlainText && Qt::mightBeRichText(label->text())
                          ? QTextDocumentFragment::fromHtml(label->text()).toPlainText()
                          : label->text());
    for (const QAbstractButton *button : window->findChildren<QAbstractButton *>())
        if (button->isVisibleTo(window)) texts << button->text();
    for (const QGroupBox *box : window->findChildren<QGroupBox *>())
        if (box->isVisibleTo(window)) texts << box->title();
    for (const QTabWidget *tabs : window->findChildren<QTabWidget *>())
        for (int i = 0; i < tabs->count(); ++i)
            texts << tabs->tabText(i);
    for (const QHeaderView *header : window->findChildren<QHeaderView *>()) {
        if (!header->isVisibleTo(window) || !header->model()) continue;
        // The system's grid writes its columns' titles.
        const auto *grid = qobject_cast<const TMyDBGrid *>(header->parentWidget());
        for (int i = 0; i < header->count(); ++i) {
            if (header->isSectionHidden(i)) continue;
            const TColumn *column = grid ? grid->ColumnOfField(i) : nullptr;
            texts << (column ? column->Title().Caption()
                             : header->model()->headerData(i, header->orientation()).toString());
        }
    }
    QStringList english;
    for (const QString &text : texts) {
        auto words = latinWord.globalMatch(text);
        while (words.hasNext())
            if (!allowed.match(words.next().captured()).hasMatch()) {
                english << text;
                break;
            }
    }
    return english;
}

// Menu entries that open nothing, each until the issue named builds what it opens (none now).
const QStringList KnownGaps;

// Module frames whose entry the log-in never shows: they need no menu of their own. The service-costing
// frame's windows open from the costing frame (serviceFrameHiddenByDesign).
const QStringList HiddenByDesign{QStringLiteral("TFrame_Serv_Main")};

// The frame classes of the main window's module frames.
QStringList shownFrames(const QWidget *mainWindow)
{
    QStringList frames;
    for (const TFrame_Menu *frame : mainWindow->findChildren<TFrame_Menu *>())
        frames << u'T' + frame->objectName();
    return frames;
}

// The menu entries no click opens, sorted, as "<frame> <item> «<caption>» (<target>)": the window, the class
// procedure of a class dialog or the routine of a call that no module registers. A module frame without a
// menu, and a menu that no module frame shows, count as one entry each.
QStringList deadEntries(const QStringList &frames)
{
    QStringList dead;
    for (const QString &frame : frames)
        if (ModuleMenus::fGroups(frame).isEmpty() && !HiddenByDesign.contains(frame))
            dead << frame + QStringLiteral(": no menu");
    for (const QString &frame : ModuleMenus::fFrameClasses()) {
        if (!frames.contains(frame)) dead << frame + QStringLiteral(": no frame shows this menu");
        for (const MenuGroup &group : ModuleMenus::fGroups(frame))
            for (const MenuItem &item : group.items)
                if (!fMenuItemAvailable(item))
                    dead
                        << QStringLiteral("%1 %2 «%3» (%4)").arg(frame, item.name, item.caption, item.target);
    }
    dead.sort();
    return dead;
}
} // namespace

class tst_WindowGallery : public QObject
{
    Q_OBJECT

    std::unique_ptr<TDM_Main> dm;
    std::unique_ptr<TForm_Main> mainWindow;

    void check(QWidget *window, const QString &name)
    {
        window->setAttribute(Qt::WA_DontShowOnScreen);
        window->show();
        QApplication::processEvents();
        const QSize size = window->size();
        // Where it opens, it lies on the screen whole.
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        QVERIFY2(SmallScreenSet && screen.size() == QSize(1366, 768), qPrintable(name));
        QVERIFY2(screen.contains(window->frameGeometry()),
                 qPrintable(QStringLiteral("%1 opens at %2,%3 %4x%5")
                                .arg(name)
                                .arg(window->frameGeometry().x())
                                .arg(window->frameGeometry().y())
                                .arg(window->frameGeometry().width())
                                .arg(window->frameGeometry().height())));
        QVERIFY2(window->grab().save(QDir(screenshotFolder()).filePath(name + QStringLiteral(".png"))),
                 qPrintable(name));
        QVERIFY2(size.width() <= SmallScreen.width() && size.height() <= SmallScreen.height(),
                 qPrintable(QStringLiteral("%1 is %2x%3").arg(name).arg(size.width()).arg(size.height())));
        // Every command of its bars shows: none is pushed behind a bar's overflow button.
        QStringList crowded;
        for (const QToolBar *bar : window->findChildren<QToolBar *>()) {
            const auto *more = bar->findChild<QToolButton *>(QStringLiteral("qt_toolbar_ext_button"));
            if (bar->isVisibleTo(window) && more && more->isVisibleTo(window))
                crowded << QStringLiteral("%1 %2x%3 of %4x%5")
                               .arg(bar->objectName())
                               .arg(bar->width())
                               .arg(bar->height())
                               .arg(bar->sizeHint().width())
                               .arg(bar->sizeHint().height());
        }
        QVERIFY2(crowded.isEmpty(),
                 qPrintable(name + QStringLiteral(": ") + crowded.join(QStringLiteral(", "))));
        // A bar offers each command once: a second «چاپ» or «تاييد» beside the first leaves the user
        // guessing.
        for (const QToolBar *bar : window->findChildren<QToolBar *>()) {
            if (!bar->isVisibleTo(window)) continue;
            QMap<QString, QStringList> byText;
            for (QAction *a : bar->actions()) {
                const QWidget *button = bar->widgetForAction(a);
                if (!a->isSeparator() && !a->text().isEmpty() && button && button->isVisibleTo(window))
                    byText[a->text()] << a->objectName();
            }
            for (auto it = byText.cbegin(); it != byText.cend(); ++it)
                QVERIFY2(
                    it->size() <= 1,
                    qPrintable(
                        QStringLiteral("%1: «%2» %3").arg(name, it.key(), it->join(QStringLiteral(", ")))));
        }
        const QStringList english = englishTexts(window);
        QVERIFY2(english.isEmpty(),
                 qPrintable(name + QStringLiteral(": ") + english.join(QStringLiteral(" | "))));
    }

    // Every print, preview and design action of the window, in Persian and in Latin reports, opens a
    // template the installation ships: none is missing, and each one previewed or designed is a file of
    // the templates folder.
    void checkPrints(QWidget *window, const QString &name)
    {
        const QDir shipped(qEnvironmentVariable("TARVANEL_REPORTS"));
        const int language = Session.ReportLanguage;
        for (const int reportLanguage : {1, 2}) {
            Session.ReportLanguage = reportLanguage;
            for (const char *action : {"AclPrinting", "AclPrintPreview", "AclPrintSetup", "AclPrintDesign"}) {
                for (QAction *print : window->findChildren<QAction *>(QLatin1String(action))) {
                    if (!print->isEnabled()) continue;
                    ScriptedResponder::clear();
                    print->trigger();
                    for (const ShownDialog &shown : ScriptedResponder::shown()) {
                        const QString where = name + u' ' + QLatin1String(action) + u' ' + shown.text;
                        QVERIFY2(!shown.text.contains(QStringLiteral("فایل چاپ")), qPrintable(where));
                        if (shown.kind == QLatin1String("Preview") || shown.kind == QLatin1String("Designer"))
                            QVERIFY2(shipped.exists(shown.text), qPrintable(where));
                    }
                }
            }
        }
        Session.ReportLanguage = language;
        ScriptedResponder::clear();
    }

private Q_SLOTS:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QApplication::setLayoutDirection(Qt::RightToLeft);
        QApplication::setFont(QFont(QStringLiteral("Noto Sans Arabic"), 10));
        QVERIFY(QFontDatabase::families(QFontDatabase::Arabic).contains(QStringLiteral("Noto Sans Arabic")));
        // The windows fit in the style a new installation starts with.
        QFile style(qEnvironmentVariable("TARVANEL_SOURCE_DIR") + QStringLiteral("/styles/Sky.qss"));
        QVERIFY(style.open(QIODevice::ReadOnly));
        qApp->setStyleSheet(QString::fromUtf8(style.readAll()));
        TestDatabase::pCreate();
        pRegisterAdministrationForms();
        pRegisterDictionaryForms();
        pRegisterDefinitionForms();
        pRegisterMacroForms();
        pRegisterAccountingModule();
        pRegisterWarehouseModule();
        pRegisterSalesModule();
        pRegisterTreasuryModule();
        pRegisterPurchasingModule();
        pRegisterPayrollModule();
        pRegisterAssetsModule();
        pRegisterCostingModule();
        pRegisterProductionModule();
        pRegisterBudgetModule();
        pRegisterGroupModule();
        pRegisterStatementsModule();
        pRegisterReplicationModule();
        pRegisterCarsModule();
        TForm_Main_Main::pRegister();
        ScriptedResponder::start();
        dm = std::make_unique<TDM_Main>();

        // A fresh database asks for the administrator's password once.
        TForm_Main_FirstAdministrator first;
        check(&first, QStringLiteral("TForm_Main_FirstAdministrator"));
        const QList<QLabel *> labels = first.findChildren<QLabel *>();
        QVERIFY(std::any_of(labels.begin(), labels.end(),
                            [](const QLabel *l) { return l->text() == QStringLiteral("ادمين تاروانل"); }));
        ScriptedResponder::queueAnswer(Password);
        QVERIFY(first.fExecute());

        mainWindow = std::make_unique<TForm_Main>();
        pSetApplicationTag(0);
        {
            TForm_Main_LogIn logIn(mainWindow.get());
            logIn.AclFormShowExecute();
            check(&logIn, QStringLiteral("TForm_Main_LogIn"));
        }
        QVERIFY(mainWindow->fStartUp({first.vUserName, Password}));
        check(mainWindow.get(), QStringLiteral("TForm_Main"));
        // The status bar names what it shows: no bare ": value".
        for (int panel : {0, 1, 2, 7}) {
            const QString text = mainWindow->fStatusPanel(panel).trimmed();
            QVERIFY2(!text.isEmpty() && !text.startsWith(u':'), qPrintable(text));
        }
    }

    void cleanupTestCase()
    {
        mainWindow.reset();
        dm.reset();
        ScriptedResponder::stop();
        UserRoles::pRestoreInstallation();
        UserRoles::pDropRoles();
        TestDatabase::pDrop();
    }

    // F11 is a statement window's print there and the branch-management module's key in the main window:
    // each window's key stays its own, whichever is in front.
    void printKeyOfTheStatementWindows_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("print");
        QTest::newRow("page designer") << "TForm_Fin_DesignER"
                                       << "Action_Print";
        QTest::newRow("booklets") << "TForm_Fin_Reports"
                                  << "Action_FullPrint";
    }
    void printKeyOfTheStatementWindows()
    {
        QFETCH(QString, window);
        QFETCH(QString, print);
        std::unique_ptr<QWidget> form(Registry::fCreateForm(window, mainWindow.get()).form);
        QVERIFY(form);
        QAction *own = form->findChild<QAction *>(print);
        QAction *module = nullptr;
        for (QAction *a : mainWindow->actions())
            if (a->shortcut() == QKeySequence(Qt::Key_F11)) module = a;
        QVERIFY(own && module);
        QSignalSpy printed(own, &QAction::triggered), switched(module, &QAction::triggered);
        mainWindow->show();
        QApplication::setActiveWindow(mainWindow.get());
        QCOMPARE(QApplication::activeWindow(), static_cast<QWidget *>(mainWindow.get()));
        QTest::keyClick(mainWindow.get(), Qt::Key_F11);
        QCOMPARE(switched.count(), 1);
        QCOMPARE(printed.count(), 0);
        form->show();
        QApplication::setActiveWindow(form.get());
        QCOMPARE(QApplication::activeWindow(), form.get());
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : form.get(), Qt::Key_F11);
        QCOMPARE(printed.count(), 1);
        QCOMPARE(switched.count(), 1);
        form->hide();
        mainWindow->hide();
        ScriptedResponder::clear();
    }

    void registeredWindow_data()
    {
        QTest::addColumn<QString>("name");
        for (const QString &name : Registry::fFormNames())
            QTest::newRow(qPrintable(name)) << name;
    }

    void registeredWindow()
    {
        QFETCH(QString, name);
        ScriptedResponder::clear();
        const RegisteredForm registered = Registry::fCreateForm(name, mainWindow.get());
        QVERIFY(registered.form);
        const QPointer<QWidget> form = registered.form;
        check(form, name);
        // No window opens with a complaint.
        QCOMPARE(ScriptedResponder::shownSummaries().join(u'\n'), QString());
        checkPrints(form, name);
        if (form) {
            form->setAttribute(Qt::WA_DeleteOnClose, false);
            form->close();
            delete form.data();
        }
    }

    // A window the menu prepares before showing it (its entry call) still lies on the screen whole once
    // prepared: what the preparation adds (a kind's base buttons, columns, panels) may widen it.
    void preparedWindow_data()
    {
        QTest::addColumn<QString>("frame");
        QTest::addColumn<QString>("item");
        for (const QString &frameClass : ModuleMenus::fFrameClasses())
            for (const MenuGroup &group : ModuleMenus::fGroups(frameClass))
                for (const MenuItem &item : group.items)
                    if (item.way == MenuWay::Single && item.prepare && Registry::fHasForm(item.target) &&
                        fMenuItemAvailable(item))
                        QTest::newRow(qPrintable(frameClass + u' ' + item.name)) << frameClass << item.name;
    }
    void preparedWindow()
    {
        QFETCH(QString, frame);
        QFETCH(QString, item);
        for (const MenuGroup &group : ModuleMenus::fGroups(frame))
            for (const MenuItem &entry : group.items) {
                if (entry.name != item) continue;
                ScriptedResponder::clear();
                const RegisteredForm registered = Registry::fCreateForm(entry.target, mainWindow.get());
                QVERIFY(registered.form);
                const QPointer<QWidget> form = registered.form;
                entry.prepare(form);
                if (!form) return; // refused and gone, as the menu leaves it
                check(form, entry.target);
                form->setAttribute(Qt::WA_DeleteOnClose, false);
                form->close();
                delete form.data();
                return;
            }
    }

    // No menu entry hides a window: the menus over every module, as built, leave out only the known gaps.
    void menuEntriesReachable()
    {
        QCOMPARE(deadEntries(shownFrames(mainWindow.get())).join(u'\n'), KnownGaps.join(u'\n'));
    }

    // The service-costing frame stays without a menu, its module entry hidden: every window its bar would
    // open (the costing windows of both frames) opens from the costing frame instead.
    void serviceFrameHiddenByDesign()
    {
        QVERIFY(shownFrames(mainWindow.get()).contains(QStringLiteral("TFrame_Serv_Main")));
        QVERIFY(ModuleMenus::fGroups(QStringLiteral("TFrame_Serv_Main")).isEmpty());
        QSet<QString> costing;
        for (const MenuGroup &group : ModuleMenus::fGroups(QStringLiteral("TFrame_Cos_Main")))
            for (const MenuItem &item : group.items)
                costing << item.target;
        const QStringList servicesWindows{QStringLiteral("TForm_Cos_Portion"),
                                          QStringLiteral("TForm_Cos_ValuePortion"),
                                          QStringLiteral("TForm_Cos_DefineMoeinCostcenterAction"),
                                          QStringLiteral("TForm_Cos_EstimatCostOverhead"),
                                          QStringLiteral("TForm_Cos_ProductInStation"),
                                          QStringLiteral("TForm_Cos_ProjectInStation"),
                                          QStringLiteral("TForm_Cos_EstimatCosSalary"),
                                          QStringLiteral("TForm_Cos_CostSharingStation"),
                                          QStringLiteral("TForm_Cos_ProjectsCostSharing"),
                                          QStringLiteral("TForm_Cos_CostSharingProduct"),
                                          QStringLiteral("TForm_Cos_CostPortion"),
                                          QStringLiteral("TForm_Cos_CostSharingProject"),
                                          QStringLiteral("TForm_Cos_SetCellarPrice"),
                                          QStringLiteral("TForm_Cos_DeterminProFee"),
                                          QStringLiteral("TForm_Cos_DeterminStandardFee"),
                                          QStringLiteral("TForm_Cos_DeterminCostObjOfPro"),
                                          QStringLiteral("TForm_Acc_Portion"),
                                          QStringLiteral("TForm_Acc_CostSharing")};
        QStringList missing;
        for (const QString &window : servicesWindows)
            if (!costing.contains(window)) missing << window;
        QCOMPARE(missing, QStringList());
    }

    // The check finds what a module forgot: an entry whose window, class procedure or routine nobody
    // registers, and a menu given to a frame the main window does not have; entries that open stay out.
    void deadEntriesFound()
    {
        const QString frame = QStringLiteral("TFrame_Tst_Main");
        const QStringList before = deadEntries(shownFrames(mainWindow.get()));
        ModuleMenus::pAdd(
            frame,
            {fGroup(QStringLiteral("NavBar_Group_Tst"), QStringLiteral("آزمایشی"), -1,
                    {fModalItem(QStringLiteral("NavBar_Item_NoWindow"), QStringLiteral("بی پنجره"), -1,
                                QStringLiteral("TForm_Tst_Nowhere")),
                     fSingleItem(QStringLiteral("NavBar_Item_Window"), QStringLiteral("با پنجره"), -1,
                                 QStringLiteral("TForm_Acc_DefineValuta")),
                     fClassDialogItem(QStringLiteral("NavBar_Item_NoShowForm"), QStringLiteral("بی روال"), -1,
                                      QStringLiteral("TForm_Acc_DefineValuta")),
                     fClassDialogItem(QStringLiteral("NavBar_Item_ShowForm"), QStringLiteral("با روال"), -1,
                                      QStringLiteral("TForm_Main_ChangeFiscalYear")),
                     fCallItem(QStringLiteral("NavBar_Item_NoRoutine"), QStringLiteral("بی اجرا"), -1,
                               QStringLiteral("TForm_Tst_Nowhere.pRun"))})});
        const QStringList dead = deadEntries(shownFrames(mainWindow.get()));
        ModuleMenus::pRemove(frame);
        QStringList expected =
            before + QStringList{QStringLiteral("TFrame_Tst_Main: no frame shows this menu"),
                                 QStringLiteral("TFrame_Tst_Main NavBar_Item_NoWindow «بی پنجره» "
                                                "(TForm_Tst_Nowhere)"),
                                 QStringLiteral("TFrame_Tst_Main NavBar_Item_NoShowForm «بی روال» "
                                                "(TForm_Acc_DefineValuta)"),
                                 QStringLiteral("TFrame_Tst_Main NavBar_Item_NoRoutine «بی اجرا» "
                                                "(TForm_Tst_Nowhere.pRun)")};
        expected.sort();
        QCOMPARE(dead.join(u'\n'), expected.join(u'\n'));
        QCOMPARE(deadEntries(shownFrames(mainWindow.get())), before);
    }

    // Every template name the modules register for a print code is a shipped file; a name registered for
    // a family of layouts (the voucher's orientations, "<name>_<layout>") is met by its members.
    void registeredTemplates_data()
    {
        QTest::addColumn<QString>("name");
        pConfigAllPrintTables();
        QSqlQuery names = fOpenQuery(
            QStringLiteral(
                "SELECT Code, FormName FROM Tbl_Main_PrintManagement WHERE Company = ? AND Code > 0 "
                "ORDER BY Code"),
            {Session.CompanyCode});
        while (names.next())
            QTest::addRow("%d", names.value(0).toInt()) << names.value(1).toString();
    }
    void registeredTemplates()
    {
        QFETCH(QString, name);
        const QDir shipped(qEnvironmentVariable("TARVANEL_REPORTS"));
        QVERIFY2(shipped.exists(name + QStringLiteral(".fr3")) ||
                     !shipped.entryList({name + QStringLiteral("_*.fr3")}, QDir::Files).isEmpty(),
                 qPrintable(name));
    }

    // No two modules register one print code for different templates: the later would replace the
    // earlier's template in the print settings.
    void printCodesDistinct()
    {
        QVERIFY(UserRoles::fRun(QStringLiteral(
            "CREATE TABLE public.Tst_PrintLog (Code integer, FormName text);"
            "CREATE FUNCTION public.Tst_PrintLog() RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER"
            " SET search_path = public AS $f$ BEGIN INSERT INTO public.Tst_PrintLog VALUES (NEW.Code,"
            " NEW.FormName); RETURN NEW; END $f$;"
            "CREATE TRIGGER Tst_PrintLog BEFORE INSERT ON dbo.Tbl_Main_PrintManagement FOR EACH ROW"
            " EXECUTE FUNCTION public.Tst_PrintLog();")));
        pConfigAllPrintTables();
        QSqlQuery twice(QSqlDatabase::database(TestDatabase::Installation, false));
        QVERIFY(twice.exec(QStringLiteral("SELECT Code || ': ' || string_agg(DISTINCT FormName, ', ')"
                                          " FROM public.Tst_PrintLog GROUP BY Code"
                                          " HAVING count(DISTINCT FormName) > 1 ORDER BY Code")));
        QStringList clashes;
        while (twice.next())
            clashes << twice.value(0).toString();
        QVERIFY(UserRoles::fRun(
            QStringLiteral("DROP TRIGGER Tst_PrintLog ON dbo.Tbl_Main_PrintManagement;"
                           "DROP FUNCTION public.Tst_PrintLog(); DROP TABLE public.Tst_PrintLog;")));
        QCOMPARE(clashes.join(u'\n'), QString());
    }

    // The numbering bases open only from the group window, over its current group.
    void numberingBases()
    {
        ScriptedResponder::clear();
        QVERIFY(fExecSQL(
            QStringLiteral("INSERT INTO Tbl_Main_GroupNumber (Company, RecNo, CodeSystem) VALUES (?, 1, 5)"),
            {Session.CompanyCode}));
        TForm_Main_DefineGroupNumber groups(mainWindow.get());
        TForm_Main_BaseNumber bases(&groups);
        check(&bases, QStringLiteral("TForm_Main_BaseNumber"));
        QCOMPARE(ScriptedResponder::shownSummaries().join(u'\n'), QString());
    }

    // The decree window opens only from the decree list, for the list's person.
    void decreeWindow()
    {
        ScriptedResponder::clear();
        TForm_Fee_DefineFiat fiat(mainWindow.get());
        fiat.pLoad(false, QStringLiteral("000001"), 0, false);
        check(&fiat, QStringLiteral("TForm_Fee_DefineFiat"));
        QCOMPARE(ScriptedResponder::shownSummaries().join(u'\n'), QString());
    }

    // The work record's dates dialog, the payslip field viewer, the time-card import, the supplement's
    // report and the payslip run open from their windows.
    void payrollMonthDialogs()
    {
        ScriptedResponder::clear();
        TForm_Fee_EnterMonthActList dates(QStringLiteral("شب کاری"), QStringLiteral("1403/07"), {},
                                          mainWindow.get());
        check(&dates, QStringLiteral("TForm_Fee_EnterMonthActList"));
        TForm_Fee_ListBehoofCodeMonthfee viewer(mainWindow.get());
        viewer.Execute(QStringLiteral("000001"), QStringLiteral("1"), QStringLiteral("1"),
                       QStringLiteral("1403"), QStringLiteral("7"));
        check(&viewer, QStringLiteral("TForm_Fee_ListBehoofCodeMonthfee"));
        TForm_Fee_TimeCard cards(1403, 7, 1, 1, mainWindow.get());
        check(&cards, QStringLiteral("TForm_Fee_TimeCard"));
        TForm__Fee_ReportDiff diff(1403, 7, QStringLiteral("000001"), 1, 1, mainWindow.get());
        check(&diff, QStringLiteral("TForm__Fee_ReportDiff"));
        TForm_Fee_CalculateFee run(1403, 7, {}, mainWindow.get());
        run.fRun();
        check(&run, QStringLiteral("TForm_Fee_CalculateFee"));
        QCOMPARE(ScriptedResponder::shownSummaries().join(u'\n'), QString());
    }
};

QTEST_MAIN(tst_WindowGallery)
#include "tst_windowgallery.moc"
