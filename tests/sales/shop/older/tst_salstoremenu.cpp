#include "AdministratorSession.h"
#include "FormMessages.h"
#include "TestDatabase.h"
#include "Unit_Acc_Module.h"
#include "Unit_Clr_Module.h"
#include "Unit_Sal_Module.h"
#include "controls/NavBar.h"
#include "forms/ScriptedResponder.h"
#include "shell/Unit_Main.h"
#include "shell/Unit_Main_MenuFrame.h"

#include <QAction>
#include <QStandardPaths>
#include <QTest>

// The older shop counter window as a new installation's first administrator: the shop menu opens its sales
// report at once, and the sales menu's counter items reach its opening checks (a new installation has no
// sale type for the administrator yet, so they stop there with the check's message).
class tst_SalStoreMenu : public QObject
{
    Q_OBJECT

    AdministratorSession session;

    TNavBarItem *link(const QString &module, const QString &frame, const QString &name)
    {
        session.mainWindow->fModuleAction(module)->trigger();
        TNavBar *bar = session.mainWindow->fFrame(frame)->NavBar;
        return bar->findChild<TNavBarItem *>(name);
    }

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
    void init() { ScriptedResponder::clear(); }

    void menuItems_data()
    {
        QTest::addColumn<QString>("module");
        QTest::addColumn<QString>("frame");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("shown");
        const QString sale = QStringLiteral("PopupMenu_Sale");
        const QString saleFrame = QStringLiteral("TFrame_Sal_Main");
        const QString noType = QStringLiteral("MessageDlg: شما به نوع فروش دسترسی ندارید");
        QTest::newRow("shop report") << QStringLiteral("PopupMenu_StoreSal")
                                     << QStringLiteral("TFrame_Store_Main")
                                     << QStringLiteral("NavBar_StoreItem_Reports")
                                     << QStringLiteral("Form: گزارش فروش");
        QTest::newRow("sales report") << sale << saleFrame << QStringLiteral("NavBar_Item_ReportStoreSale")
                                      << QStringLiteral("Form: گزارش فروش");
        for (const char *item : {"NavBar_Item_CreateBil", "NavBar_Item_CreateRecipt",
                                 "NavBar_Item_BilAndRecipt", "NavBar_Item_Reject"})
            QTest::newRow(item) << sale << saleFrame << QString::fromLatin1(item) << noType;
    }
    void menuItems()
    {
        QFETCH(QString, module);
        QFETCH(QString, frame);
        QFETCH(QString, item);
        QFETCH(QString, shown);
        TNavBarItem *found = link(module, frame, item);
        QVERIFY(found && !found->isHidden() && found->isEnabled());
        ScriptedResponder::clear();
        found->click();
        QCOMPARE(ScriptedResponder::shownSummaries(), QStringList{shown});
    }
};

QTEST_MAIN(tst_SalStoreMenu)
#include "tst_salstoremenu.moc"
