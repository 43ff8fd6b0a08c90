#include "AdministratorSession.h"
#include "TestDatabase.h"
#include "Unit_Acc_Module.h"
#include "Unit_Clr_Module.h"
#include "Unit_Sal_Module.h"
#include "UserRoles.h"
#include "controls/NavBar.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "forms/ScriptedResponder.h"
#include "master/Unit_Sal_BaseDataExchange.h"
#include "shell/Unit_Main.h"
#include "shell/Unit_Main_MenuFrame.h"

#include <QAction>
#include <QStandardPaths>
#include <QTest>

// A new installation's first administrator reaches the send and receive windows of every kind of sales base
// data from the sales menu; each fits a 1366x768 screen, and the administrator's role holds the receiving
// right the server asks.
class tst_SaleBaseDataMenu : public QObject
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

    void windows_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("caption");
        for (const ExchangeKind &kind : fSalExchangeKinds()) {
            const QString name = QStringLiteral("TForm_Sal_") + kind.name;
            QTest::newRow(qPrintable(kind.name + QStringLiteral(" send")))
                << name + QStringLiteral("ED") << kind.sendCaption;
            QTest::newRow(qPrintable(kind.name + QStringLiteral(" receive")))
                << name + QStringLiteral("ID") << kind.receiveCaption;
        }
    }
    void windows()
    {
        QFETCH(QString, form);
        QFETCH(QString, caption);
        session.mainWindow->fModuleAction(QStringLiteral("PopupMenu_Sale"))->trigger();
        TNavBar *bar = session.mainWindow->fFrame(QStringLiteral("TFrame_Sal_Main"))->NavBar;
        const QString item = QStringLiteral("NavBar_Item_") + form.mid(QStringLiteral("TForm_Sal_").size());
        auto *link = bar->findChild<TNavBarItem *>(item);
        QVERIFY2(link && !link->isHidden(), qPrintable(item));
        ScriptedResponder::clear();
        link->click();
        QCOMPARE(ScriptedResponder::shownSummaries(), QStringList{QStringLiteral("Form: ") + caption});

        const RegisteredForm created = Registry::fCreateForm(form, session.mainWindow.get());
        QVERIFY(created.form);
        created.form->show();
        QVERIFY2(created.form->width() <= 1366 && created.form->height() <= 768 - 32,
                 qPrintable(QStringLiteral("%1x%2").arg(created.form->width()).arg(created.form->height())));
        delete created.form;
    }

    // The definition windows of centres, sites, methods, factor groups and factors offer receiving on a
    // branch and sending on a head office, each opening that kind's window.
    void definitionWindows_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("kind");
        QTest::newRow("centres") << "TForm_Sal_DefineSaleCenter"
                                 << "DefineSaleCenter";
        QTest::newRow("sites") << "TForm_Sal_DefineDeliverySite"
                               << "DefineDeliverySite";
        QTest::newRow("methods") << "TForm_Sal_DefineSaleMethod"
                                 << "DefineSaleMethod";
        QTest::newRow("factor groups") << "TForm_Sal_DefineGroupBelong"
                                       << "DefineGroupBelong";
        QTest::newRow("factors") << "TForm_Sal_DefineBelong"
                                 << "DefineBelong";
    }
    void definitionWindows()
    {
        QFETCH(QString, form);
        QFETCH(QString, kind);
        const ExchangeKind *exchange = fSalExchangeKind(kind);
        QVERIFY(exchange);
        for (const bool master : {false, true}) {
            QVERIFY(
                UserRoles::fRun(QStringLiteral("DELETE FROM Clr.Tbl_TransferData WHERE Company = %1;"
                                               "INSERT INTO Clr.Tbl_TransferData (Company, RecNo, IsMaster)"
                                               " VALUES (%1, 1, %2)")
                                    .arg(Session.CompanyCode)
                                    .arg(master ? 1 : 0)));
            const RegisteredForm created = Registry::fCreateForm(form, session.mainWindow.get());
            QVERIFY(created.form);
            auto *send = created.form->findChild<QAction *>(QStringLiteral("AclExportData"));
            auto *receive = created.form->findChild<QAction *>(QStringLiteral("AclImportData"));
            QVERIFY(send && receive);
            QCOMPARE(send->isVisible(), master);
            QCOMPARE(receive->isVisible(), !master);
            ScriptedResponder::clear();
            (master ? send : receive)->trigger();
            QCOMPARE(ScriptedResponder::shownSummaries(),
                     QStringList{QStringLiteral("Form: ") +
                                 (master ? exchange->sendCaption : exchange->receiveCaption)});
            delete created.form;
        }
        QVERIFY(UserRoles::fRun(
            QStringLiteral("DELETE FROM Clr.Tbl_TransferData WHERE Company = %1").arg(Session.CompanyCode)));
    }

    // The administrator's own role passes the receiving right; what stops it here is that this server is
    // no branch.
    void administratorsRight()
    {
        QVERIFY(fSqlValue(QStringLiteral("SELECT current_user")) != TestDatabase::InstallationRole);
        const QString message = UserRoles::fUserMessage(QStringLiteral(
            "SELECT count(*) FROM Sal.SP_ReceiveBaseData('DefineSaleMethod', current_database(),"
            " 1, '[]'::jsonb)"));
        QVERIFY2(
            message.contains(QStringLiteral("سرور اصلی این شرکت در تنظیمات انتقال اطلاعات تعریف نشده است.")),
            qPrintable(message));
    }
};

QTEST_MAIN(tst_SaleBaseDataMenu)
#include "tst_salebasedatamenu.moc"
