#include "AdministratorSession.h"
#include "TestDatabase.h"
#include "Unit_Acc_Module.h"
#include "Unit_Clr_Module.h"
#include "Unit_DM_Sale.h"
#include "Unit_Sal_Module.h"
#include "controls/NavBar.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "forms/ScriptedResponder.h"
#include "shell/Unit_Main.h"
#include "shell/Unit_Main_MenuFrame.h"

#include <QAction>
#include <QStandardPaths>
#include <QTest>

// A new installation's first administrator reaches the numbering of sale forms and the re-sorting of sale
// documents from the sales menu, and the administrator's own role holds the rights the server asks.
class tst_SaleNumberingMenu : public QObject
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
        QTest::newRow("numbering") << "NavBar_Item_SalDocumentNoList"
                                   << "Form: شماره گذاري فرمهاي فروش";
        QTest::newRow("re-sorting") << "NavBar_Item_SaleSortDocument"
                                    << "Form: مرتب سازی اسناد فروش";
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

    // The seller item takes the company's word for a seller as the log-in reads the sales settings.
    void sellerItemFollowsTheSettings()
    {
        QVERIFY(
            fExecSQL(QStringLiteral("INSERT INTO Main.Tbl_SystemManager (Company, SalTitleSeller) VALUES (?,"
                                    " 'بازاریاب') ON CONFLICT (Company) DO UPDATE SET SalTitleSeller ="
                                    " EXCLUDED.SalTitleSeller"),
                     {Session.CompanyCode}));
        Registry::fCallHook(QStringLiteral("TForm_Sal_Main.pDefaultValue"));
        TNavBar *bar = session.mainWindow->fFrame(QStringLiteral("TFrame_Sal_Main"))->NavBar;
        auto *item = bar->findChild<TNavBarItem *>(QStringLiteral("NavBar_Item_DefineSeller"));
        QVERIFY(item);
        QCOMPARE(item->text(), QStringLiteral("معرفی بازاریاب"));
    }

    // The administrator's role writes, copies and re-sorts numbering rows: the rights the server asks are
    // the administrator's.
    void administratorsRights()
    {
        QVERIFY(fSqlValue(QStringLiteral("SELECT current_user")) != TestDatabase::InstallationRole);
        const QString company = QString::number(Session.CompanyCode);
        QVERIFY(UserRoles::fRun(
            QStringLiteral(
                "INSERT INTO Sal.Tbl_DefineForm (Company, RecNo, FormCode, FormName, IndexKind) VALUES"
                " (%1, 910, '910', 'فاکتور آزمایشی', 3099);"
                "INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, FiscalYear, StartFiscalYear,"
                " EndFiscalYear) VALUES (901, %1, '1403', '1403/01/01', '1403/12/30')")
                .arg(company)));
        Session.FiscalYearStart = QStringLiteral("1403/01/01");
        const QVariantList mine{Session.CompanyCode};
        QCOMPARE(
            UserRoles::fUserMessage(QStringLiteral("INSERT INTO Sal.Tbl_DocumentNo (Company, RecNo, RefForm,"
                                                   " StartFiscalYear, MinNo, MaxNo) VALUES (?, 910, 910, ?,"
                                                   " 1, 99)"),
                                    {Session.CompanyCode, Session.FiscalYearStart}),
            QString());
        QCOMPARE(
            UserRoles::fUserMessage(
                QStringLiteral("UPDATE Sal.Tbl_DocumentNo SET MaxNo = 98 WHERE Company = ? AND RecNo = 910"),
                mine),
            QString());
        QString changed;
        QCOMPARE(UserRoles::fUserMessage(QStringLiteral("SELECT Sal.SP_SortDocument(?, ?, 910, 1)"),
                                         {Session.FiscalYearStart, Session.CompanyCode}, &changed),
                 QString());
        QCOMPARE(changed, QStringLiteral("0"));
        QCOMPARE(
            UserRoles::fUserMessage(
                QStringLiteral("DELETE FROM Sal.Tbl_DocumentNo WHERE Company = ? AND RecNo = 910"), mine),
            QString());
    }
};

QTEST_MAIN(tst_SaleNumberingMenu)
#include "tst_salenumberingmenu.moc"
