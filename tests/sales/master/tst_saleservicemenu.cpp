#include "AdministratorSession.h"
#include "TestDatabase.h"
#include "Unit_Acc_Module.h"
#include "Unit_Clr_Module.h"
#include "Unit_Sal_Module.h"
#include "controls/NavBar.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "forms/ScriptedResponder.h"
#include "shell/Unit_Main.h"
#include "shell/Unit_Main_MenuFrame.h"

#include <QAction>
#include <QStandardPaths>
#include <QTest>
#include <memory>

// A new installation's first administrator reaches the service groups and the services of the sales menu,
// the services window opened for provided services, and holds the rights the server asks of both and of
// the supplementary data of sellers and sale centres.
class tst_SaleServiceMenu : public QObject
{
    Q_OBJECT

    AdministratorSession session;

private Q_SLOTS:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        pRegisterAccountingModule();
        pRegisterWarehouseModule();
        pRegisterSalesModule();
        QVERIFY(session.fOpen());
    }

    void cleanupTestCase() { session.pClose(); }

    void menuItems_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("summary");
        QTest::newRow("service groups") << "NavBar_Item_GroupService"
                                        << "Form: گروه بندي خدمات";
        QTest::newRow("services") << "NavBar_Item_DefineService"
                                  << "Form: تعريف خدمات";
    }
    void menuItems()
    {
        QFETCH(QString, item);
        QFETCH(QString, summary);
        session.mainWindow->fModuleAction(QStringLiteral("PopupMenu_Sale"))->trigger();
        TNavBar *bar = session.mainWindow->fFrame(QStringLiteral("TFrame_Sal_Main"))->NavBar;
        auto *link = bar->findChild<TNavBarItem *>(item);
        QVERIFY2(link && !link->isHidden(), qPrintable(item));
        ScriptedResponder::clear();
        link->click();
        QCOMPARE(ScriptedResponder::shownSummaries(), QStringList{summary});
    }

    void servicesOfProvidedKind()
    {
        for (const MenuGroup &group : ModuleMenus::fGroups(QStringLiteral("TFrame_Sal_Main")))
            for (const MenuItem &item : group.items) {
                if (item.name != QLatin1String("NavBar_Item_DefineService")) continue;
                const std::unique_ptr<QWidget> form(Registry::fCreateForm(item.target, nullptr).form);
                QVERIFY(form);
                item.prepare(form.get());
                QCOMPARE(form->property("vKindService").toInt(), 2);
                return;
            }
        QFAIL("no services item");
    }

    void administratorsRights()
    {
        QVERIFY(fSqlValue(QStringLiteral("SELECT current_user")) != TestDatabase::InstallationRole);
        QString held;
        QCOMPARE(UserRoles::fUserMessage(
                     QStringLiteral(
                         "SELECT bool_and(Main.Fun_HasRight(r)) FROM unnest(ARRAY[3051, 3052, 3053, 3054,"
                         " 3055, 3056, 3057, 3058, 3059, 3262, 3263, 3006, 3007, 3008, 3039, 3040, 3041,"
                         " 3042]) r"),
                     {}, &held),
                 QString());
        QCOMPARE(held, QStringLiteral("true"));
    }
};

QTEST_MAIN(tst_SaleServiceMenu)
#include "tst_saleservicemenu.moc"
