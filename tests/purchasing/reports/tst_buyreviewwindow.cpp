#include "AdministratorSession.h"
#include "FormMessages.h"
#include "TestDatabase.h"
#include "Unit_Acc_Module.h"
#include "Unit_Buy_Module.h"
#include "Unit_Clr_Module.h"
#include "Unit_Sal_Module.h"
#include "UserRoles.h"
#include "controls/NavBar.h"
#include "data/Session.h"
#include "definitions/Unit_Main_Definitions.h"
#include "forms/ScriptedResponder.h"
#include "reports/Unit_Buy_BuyPerusal.h"
#include "session/Unit_Main_Administration.h"
#include "session/Unit_Main_Dictionary.h"
#include "shell/Unit_Main.h"
#include "shell/Unit_Main_MenuFrame.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

using namespace UserRoles;

namespace {
QString fGridText(QTableWidget *grid, int column)
{
    QStringList rows;
    for (int r = 0; r < grid->rowCount(); ++r)
        rows << (grid->item(r, column) ? grid->item(r, column)->text() : QString());
    return rows.join(u',');
}
} // namespace

// The purchase review window for the first administrator: from the purchasing menu, its levels, drill and
// back, and the circulation of the chosen rows.
class tst_BuyReviewWindow : public QObject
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
        pRegisterSalesModule();
        pRegisterPurchasingModule();
        QVERIFY(session.fOpen());
        Session.FiscalYearStart = QStringLiteral("1403/01/01");
        Session.FiscalYearEnd = QStringLiteral("1403/12/29");
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Sal.Tbl_DefineService (Company, RecNo, ServiceCode, ServiceName, RNScruple, Active)"
            " VALUES (1, 1, 'S1', 'نقاشی', 101, 1);"
            "INSERT INTO Tbl_Clr_DefineObject (RecNo, Company, CodeObject, NameObject, RNScruple, RNSecScruple,"
            " Each, Equal) VALUES (1, 1, 'G1', 'پیچ', 101, NULL, 0, 0);"
            "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona)"
            " VALUES (1, 7, '7', 'فروشنده'), (1, 8, '8', 'فروشنده دیگر');")));
        QVERIFY(fRunAsSteps(QStringLiteral(
            "INSERT INTO Tbl_Clr_HeadDocument (Company, RecNo, DocumentNo, FiscalYear, DocumentDate, DayNo,"
            " IndexDocument, AutoPrice, IndexState, System, IndexBase, RNFormal) VALUES"
            " (1, 20, 1, '1403/01/01', '1403/03/01', 1, 1169, 0, 2, 0, 1000, 8);"
            "INSERT INTO Tbl_Clr_DetailDocument (Company, DRecNo, RefRecNo, Row, RNObject, KindOfService, PriValue,"
            " Value, DIndexDocument, DIndexState, RNDFormal) VALUES (1, 100, 20, 1, 1, 1, 4, 4, 1169, 2, 7),"
            " (1, 101, 20, 2, 1, 2, 1, 1, 1169, 2, 8);"
            "INSERT INTO Tbl_Clr_DetailPrice (Company, RecNo, RefRecNo, IndexKind, Tot, TotFactor) VALUES"
            " (1, 1000, 100, 2, 800, 800), (1, 1010, 101, 2, 300, 300);")));
    }

    void init() { ScriptedResponder::clear(); }

    void cleanupTestCase() { session.pClose(); }

    // The menu's item opens the review; it fits a small screen, the circulation too.
    void openedFromTheMenu()
    {
        session.mainWindow->fModuleAction(QStringLiteral("PopupMenu_Buy"))->trigger();
        TNavBar *bar = session.mainWindow->fFrame(QStringLiteral("TFrame_Buy_Main"))->NavBar;
        auto *link = bar->findChild<TNavBarItem *>(QStringLiteral("NavBar_Item_BuyPerusalService"));
        QVERIFY(link && !link->isHidden());
        link->click();
        QCOMPARE(ScriptedResponder::shownSummaries(), QStringList{QStringLiteral("Form: مرور خريد ")});
        TForm_Buy_BuyPerusal review;
        QVERIFY(review.width() <= 1366 && review.height() <= 768 - 32);
        TForm_Buy_BuyCircuit circuit;
        QVERIFY(circuit.width() <= 1366 && circuit.height() <= 768 - 32);
    }

    // The item review on show, a drill into sellers from the goods row, back to the items, the circulation
    // of a row adding up to it.
    void drillAndBack()
    {
        TForm_Buy_BuyPerusal review(session.mainWindow.get());
        review.setProperty("vSystem", 1);
        review.setProperty("vNoModal", true);
        review.show();
        QCOMPARE(fGridText(review.MyDBGrid_Perusal, 1), QStringLiteral("G1,S1"));
        QCOMPARE(fGridText(review.MyDBGrid_Perusal, 5), QStringLiteral("800,300"));
        QVERIFY(!review.AclBackDetail->isEnabled());
        review.MyDBGrid_Perusal->setCurrentCell(0, 1);
        review.findChild<QAction *>(QStringLiteral("AclDFormalDetail"))->trigger();
        QCOMPARE(fGridText(review.MyDBGrid_Perusal, 1), QStringLiteral("7"));
        QCOMPARE(review.Label_Des->text(), QStringLiteral("اقلام:G1 - پیچ/"));
        QVERIFY(review.AclBackDetail->isEnabled());
        review.AclBackDetail->trigger();
        QCOMPARE(fGridText(review.MyDBGrid_Perusal, 1), QStringLiteral("G1,S1"));
        review.MyDBGrid_Perusal->setCurrentCell(1, 1);
        TForm_Buy_BuyCircuit circuit;
        SaleReviewPath path{{QStringLiteral("Object"), 1, 2}};
        circuit.pFetch(path, review.fKinds(), review.MyEdit_StartDate->text(), review.MyEdit_EndDate->text(), 0, 0);
        QCOMPARE(fGridText(circuit.MyDBGrid_Circuit, 11), QStringLiteral("300"));
        QCOMPARE(fShownMessages(), QStringList());
    }
};

QTEST_MAIN(tst_BuyReviewWindow)
#include "tst_buyreviewwindow.moc"
