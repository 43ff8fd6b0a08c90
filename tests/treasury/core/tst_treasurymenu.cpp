#include "TestDatabase.h"
#include "Unit_Acc_Module.h"
#include "Unit_Exr_Module.h"
#include "UserRoles.h"
#include "controls/NavBar.h"
#include "core/Unit_Exr_DesAccounting.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "forms/ScriptedResponder.h"
#include "session/Unit_DM_Main.h"
#include "session/Unit_Main_FirstAdministrator.h"
#include "shell/Unit_Main.h"
#include "shell/Unit_Main_Main.h"
#include "shell/Unit_Main_MenuFrame.h"

#include <QAction>
#include <QApplication>
#include <QStandardPaths>
#include <QTest>

namespace {
const QString Password = QStringLiteral("Strong1!pass");
}

// A new installation's first administrator reaches the treasury core's windows from the treasury menu, and
// the server lets the administrator's own role write what they edit.
class tst_TreasuryMenu : public QObject
{
    Q_OBJECT

    std::unique_ptr<TDM_Main> dm;
    std::unique_ptr<TForm_Main> mainWindow;

    void click(TNavBar *bar, const char *item)
    {
        auto *link = bar->findChild<TNavBarItem *>(QLatin1String(item));
        QVERIFY2(link && !link->isHidden(), item);
        link->click();
    }

private Q_SLOTS:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        TestDatabase::pCreate();
        pRegisterAccountingModule();
        pRegisterTreasuryModule();
        TForm_Main_Main::pRegister();
        ScriptedResponder::start();
        dm = std::make_unique<TDM_Main>();
        TForm_Main_FirstAdministrator first;
        ScriptedResponder::queueAnswer(Password);
        QVERIFY(first.fExecute());
        mainWindow = std::make_unique<TForm_Main>();
        QVERIFY(mainWindow->fStartUp({first.vUserName, Password}));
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

    void coreWindows()
    {
        mainWindow->fModuleAction(QStringLiteral("PopupMenu_Treasury"))->trigger();
        TNavBar *bar = mainWindow->fFrame(QStringLiteral("TFrame_Exr_Main"))->NavBar;
        ScriptedResponder::clear();
        click(bar, "NavBar_Item_DefineOperation");
        click(bar, "NavBar_Item_DesAccounting");
        click(bar, "NavBar_Item_Documents");
        QCOMPARE(ScriptedResponder::shownTexts(), QStringList());
        for (const char *form : {"Form_Exr_DefineOperation", "Form_Exr_DesAccounting", "Form_Exr_Documents"})
            QVERIFY2(fFindForm(QLatin1String(form)) && fFindForm(QLatin1String(form))->isVisible(), form);

        // The batch issue holds the treasury lock: renumbering waits until it closes.
        click(bar, "NavBar_Item_SortDocument");
        QCOMPARE(ScriptedResponder::shownTexts(),
                 QStringList{QStringLiteral("شما نمی توانید به صورت همزمان روی دو فرم خزانه فعالیت کنید")});
        fFindForm(QStringLiteral("Form_Exr_Documents"))->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        click(bar, "NavBar_Item_SortDocument");
        QVERIFY(fFindForm(QStringLiteral("Form_Exr_SortDocument")));

        // The administrator's own role writes the description templates.
        QVERIFY(fSqlValue(QStringLiteral("SELECT current_user")) != TestDatabase::InstallationRole);
        auto *descriptions =
            qobject_cast<TForm_Exr_DesAccounting *>(fFindForm(QStringLiteral("Form_Exr_DesAccounting")));
        QVERIFY(descriptions);
        descriptions->AclDefault->trigger();
        QCOMPARE(fSqlValue(QStringLiteral("SELECT count(*) FROM Exr.Tbl_DesAccounting")),
                 QStringLiteral("56"));
    }
};

QTEST_MAIN(tst_TreasuryMenu)
#include "tst_treasurymenu.moc"
