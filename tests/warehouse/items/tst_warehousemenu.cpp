#include "AdministratorSession.h"
#include "TestDatabase.h"
#include "Unit_Acc_Module.h"
#include "Unit_Clr_Module.h"
#include "controls/NavBar.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "definitions/Unit_Main_Definitions.h"
#include "forms/ScriptedResponder.h"
#include "session/Unit_Main_Administration.h"
#include "session/Unit_Main_Dictionary.h"
#include "shell/Unit_Main.h"
#include "shell/Unit_Main_MenuFrame.h"

#include <QAction>
#include <QTest>

// A new installation's first administrator reaches the warehouse's master-data windows from the warehouse
// menu: the module's rights come with the installation, and a company without warehouse settings works
// with the default code lengths.
class tst_WarehouseMenu : public QObject
{
    Q_OBJECT

    AdministratorSession session;

private Q_SLOTS:
    void initTestCase()
    {
        pRegisterAdministrationForms();
        pRegisterDictionaryForms();
        pRegisterDefinitionForms();
        pRegisterAccountingModule();
        pRegisterWarehouseModule();
        QVERIFY(session.fOpen());
    }

    void cleanupTestCase() { session.pClose(); }

    void items_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("caption");
        QTest::newRow("units") << "NavBar_Item_Scruple"
                               << "معرفي واحد سنجش";
        QTest::newRow("inventory kinds") << "NavBar_Item_CellarKind"
                                         << "معرفي انواع موجودي";
        QTest::newRow("warehouses") << "NavBar_Item_DefineCellar"
                                    << "انبار";
        QTest::newRow("item groups") << "NavBar_Item_GroupObject"
                                     << "گروه بندي کالاها";
        QTest::newRow("physical places") << "NavBar_Item_PhysicalPlaceObject"
                                         << "محل فيزيکي کالا";
        QTest::newRow("items") << "NavBar_Item_DefineObject"
                               << "کالا";
    }
    void items()
    {
        QFETCH(QString, item);
        QFETCH(QString, caption);
        session.mainWindow->fModuleAction(QStringLiteral("PopupMenu_Cellar"))->trigger();
        TNavBar *bar = session.mainWindow->fFrame(QStringLiteral("TFrame_Clr_Main"))->NavBar;
        TNavBarItem *link = bar->findChild<TNavBarItem *>(item);
        QVERIFY(link && !link->isHidden());
        ScriptedResponder::clear();
        link->click();
        // The modal window was shown (and answered at once), with no complaint before it.
        QCOMPARE(ScriptedResponder::shownSummaries(), QStringList{QStringLiteral("Form: ") + caption});
    }
};

QTEST_MAIN(tst_WarehouseMenu)
#include "tst_warehousemenu.moc"
