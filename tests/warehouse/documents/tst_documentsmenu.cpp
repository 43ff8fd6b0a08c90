#include "AdministratorSession.h"
#include "TestDatabase.h"
#include "Unit_Acc_Module.h"
#include "Unit_Clr_Module.h"
#include "controls/NavBar.h"
#include "definitions/Unit_Main_Definitions.h"
#include "documents/Unit_Clr_CellarDocuments.h"
#include "documents/Unit_Clr_TableDocuments.h"
#include "forms/ScriptedResponder.h"
#include "session/Unit_Main_Administration.h"
#include "session/Unit_Main_Dictionary.h"
#include "shell/Unit_Main.h"
#include "shell/Unit_Main_MenuFrame.h"

#include <QAction>
#include <QListWidget>
#include <QTest>

// A new installation's first administrator reaches the warehouse document window of every kind from the
// warehouse menu: through the kind chooser of each menu item, or directly for the kinds an item opens by
// itself. (The warehouse menu's purchase documents item needs right 0, which nobody holds: purchase
// receipts are reached from the purchasing menus.)
class tst_DocumentsMenu : public QObject
{
    Q_OBJECT

    AdministratorSession session;

    TNavBarItem *link(const QString &item)
    {
        session.mainWindow->fModuleAction(QStringLiteral("PopupMenu_Cellar"))->trigger();
        TNavBar *bar = session.mainWindow->fFrame(QStringLiteral("TFrame_Clr_Main"))->NavBar;
        return bar->findChild<TNavBarItem *>(item);
    }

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

    void cleanupTestCase()
    {
        delete TForm_Clr_CellarDocuments::fOpenWindow();
        session.pClose();
    }

    void chooserItems_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QList<int>>("kinds");
        QTest::newRow("period") << "NavBar_Item_Pitch" << QList<int>{1001, 1160};
        QTest::newRow("consumption") << "NavBar_Item_Waster"
                                     << QList<int>{1121, 1122, 1135, 1136, 1041, 1042};
        QTest::newRow("semi-finished") << "NavBar_Item_Half" << QList<int>{1123, 1004, 1043, 1083};
        QTest::newRow("product") << "NavBar_Item_Product" << QList<int>{1005, 1084};
        QTest::newRow("sale") << "NavBar_Item_Sell" << QList<int>{1124, 1044};
        QTest::newRow("consignment") << "NavBar_Item_Trust" << QList<int>{1125, 1006, 1045, 1085};
        QTest::newRow("transfer") << "NavBar_Item_Change" << QList<int>{1126, 1007, 1127, 1008, 1134, 1015};
        QTest::newRow("waste") << "NavBar_Item_Wastage" << QList<int>{1129, 1011, 1010, 1131, 1130};
        QTest::newRow("stock count") << "NavBar_Item_Cellar" << QList<int>{1012, 1133};
    }
    // Each item lists its kinds; each kind opens the document window of that kind.
    void chooserItems()
    {
        QFETCH(QString, item);
        QFETCH(QList<int>, kinds);
        TNavBarItem *menuLink = link(item);
        QVERIFY(menuLink && !menuLink->isHidden());
        ScriptedResponder::clear();
        menuLink->click();
        TForm_Clr_TableDocuments *chooser = TForm_Clr_TableDocuments::pCreateForm();
        QVERIFY(chooser->isVisible());
        QCOMPARE(chooser->ListView_Documents->count(), kinds.size());
        for (int i = 0; i < kinds.size(); ++i) {
            QListWidgetItem *kind = chooser->ListView_Documents->item(i);
            QVERIFY(!kind->text().isEmpty());
            chooser->ListView_Documents->setCurrentItem(kind);
            chooser->ListView_DocumentsDblClick();
            TForm_Clr_CellarDocuments *window = TForm_Clr_CellarDocuments::fOpenWindow();
            QVERIFY2(window && window->isVisible(), qPrintable(kind->text()));
            // The chooser closes once its document window is open.
            QVERIFY(!chooser->isVisible());
            QCOMPARE(window->vIndexDocument, kinds[i]);
            QCOMPARE(window->windowTitle(), kind->text());
            QVERIFY(window->AclNew->isEnabled());
        }
        QCOMPARE(ScriptedResponder::shownSummaries(), QStringList());
    }

    // The inspection and fixed-asset delivery items open their kind's window without a chooser.
    void directItems_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("kind");
        QTest::newRow("inspection") << "NavBar_Item_Quality" << 1162;
        QTest::newRow("fixed-asset delivery") << "NavBar_Item_Asset" << 1132;
    }
    void directItems()
    {
        QFETCH(QString, item);
        QFETCH(int, kind);
        TNavBarItem *menuLink = link(item);
        QVERIFY(menuLink && !menuLink->isHidden());
        ScriptedResponder::clear();
        menuLink->click();
        TForm_Clr_CellarDocuments *window = TForm_Clr_CellarDocuments::fOpenWindow();
        QVERIFY(window && window->isVisible());
        QCOMPARE(window->vIndexDocument, kind);
        QCOMPARE(ScriptedResponder::shownSummaries(), QStringList());
    }
};

QTEST_MAIN(tst_DocumentsMenu)
#include "tst_documentsmenu.moc"
