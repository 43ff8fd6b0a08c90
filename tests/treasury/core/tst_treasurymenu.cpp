#include "AdministratorSession.h"
#include "TestDatabase.h"
#include "Unit_Acc_Module.h"
#include "Unit_Exr_Module.h"
#include "controls/NavBar.h"
#include "core/Unit_Exr_DesAccounting.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "forms/ScriptedResponder.h"
#include "shell/Unit_Main.h"
#include "shell/Unit_Main_MenuFrame.h"

#include <QAction>
#include <QApplication>
#include <QStandardPaths>
#include <QTest>

// A new installation's first administrator reaches the treasury core's windows from the treasury menu, and
// the server lets the administrator's own role write what they edit.
class tst_TreasuryMenu : public QObject
{
    Q_OBJECT

    AdministratorSession session;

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
        pRegisterAccountingModule();
        pRegisterTreasuryModule();
        QVERIFY(session.fOpen());
    }

    void cleanupTestCase() { session.pClose(); }

    // The payment request windows open modally (recorded by the responder) for the administrator, who
    // holds their rights.
    void requestWindows_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("summary");
        QTest::newRow("request") << "NavBar_Item_Request"
                                 << "Form: درخواست پرداخت";
        QTest::newRow("processes") << "NavBar_Item_RequestSetting"
                                   << "Form: فرایند های تایید درخواست از خزانه";
        QTest::newRow("approval") << "NavBar_Item_RequestConfirm"
                                  << "Form: لیست درخواست های پرداخت";
    }
    void requestWindows()
    {
        QFETCH(QString, item);
        QFETCH(QString, summary);
        session.mainWindow->fModuleAction(QStringLiteral("PopupMenu_Treasury"))->trigger();
        TNavBar *bar = session.mainWindow->fFrame(QStringLiteral("TFrame_Exr_Main"))->NavBar;
        ScriptedResponder::clear();
        click(bar, qPrintable(item));
        QCOMPARE(ScriptedResponder::shownSummaries(), QStringList{summary});
    }

    // The treasury's captions are the longest of any menu: the frame is wide enough for each of them whole.
    void everyCaptionWhole()
    {
        TFrame_Menu *frame = session.mainWindow->fFrame(QStringLiteral("TFrame_Exr_Main"));
        for (const TNavBarGroup *group : frame->NavBar->groups())
            for (const TNavBarItem *item : group->links())
                QVERIFY2(item->minimumSizeHint().width() < frame->width(), qPrintable(item->text()));
    }

    void coreWindows()
    {
        session.mainWindow->fModuleAction(QStringLiteral("PopupMenu_Treasury"))->trigger();
        TNavBar *bar = session.mainWindow->fFrame(QStringLiteral("TFrame_Exr_Main"))->NavBar;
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
