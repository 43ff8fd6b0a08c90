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
#include "reports/Unit_Buy_ReportCostCarryOrderBuy.h"
#include "session/Unit_Main_Administration.h"
#include "session/Unit_Main_Dictionary.h"
#include "shell/Unit_Main.h"
#include "shell/Unit_Main_MenuFrame.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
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

// The order-cost report window for the first administrator: from the purchasing menu, empty until the
// filter is applied, then the order's document with its prices and order costs.
class tst_OrderCostReportWindow : public QObject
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
        QVERIFY(
            fRun(QStringLiteral("INSERT INTO Tbl_Clr_DefineObject (RecNo, Company, CodeObject, NameObject, "
                                "RNScruple, RNSecScruple,"
                                " Each, Equal) VALUES (1, 1, 'G1', 'پیچ', 101, NULL, 0, 0);"
                                "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona)"
                                " VALUES (1, 7, '7', 'فروشنده');"
                                "INSERT INTO Clr.Tbl_HeadOrderBuy (Company, RecNo, IndexDocument, "
                                "DocumentNo, DocumentDate, FiscalYear)"
                                " VALUES (1, 600, 1166, 41, '1403/01/15', '1403/01/01');"
                                "INSERT INTO Clr.Tbl_DetailOrderBuy (DRecNo, Company, RefRecNo, "
                                "DIndexDocument, Row, RNObject, PriQty)"
                                " VALUES (601, 1, 600, 1166, 1, 1, 4)")));
        QVERIFY(fRunAsSteps(QStringLiteral(
            "INSERT INTO Tbl_Clr_HeadDocument (Company, RecNo, DocumentNo, FiscalYear, DocumentDate, DayNo,"
            " IndexDocument, AutoPrice, IndexState, System, IndexBase, RNFormal) VALUES"
            " (1, 20, 5, '1403/01/01', '1403/03/01', 1, 1169, 0, 2, 0, 1166, 7);"
            "INSERT INTO Tbl_Clr_DetailDocument (Company, DRecNo, RefRecNo, Row, RNObject, KindOfService, "
            "PriValue,"
            " Value, DIndexDocument, DIndexState, RNDFormal, IndexAdvert, RecNoAdvert)"
            " VALUES (1, 100, 20, 1, 1, 1, 4, 4, 1169, 2, 7, 1166, 601);"
            "INSERT INTO Tbl_Clr_DetailPrice (Company, RecNo, RefRecNo, IndexKind, Tot, TotFactor, Other)"
            " VALUES (1, 1000, 100, 2, 800, 800, 120);"
            "INSERT INTO Tbl_Buy_CostCarryOrderShare (Company, RefRecNo, RefPrice, Share, ShareValuta)"
            " VALUES (1, 20, 1000, 120, 0)")));
    }

    void init() { ScriptedResponder::clear(); }

    void cleanupTestCase() { session.pClose(); }

    // The menu's item opens the report; it fits a small screen.
    void openedFromTheMenu()
    {
        session.mainWindow->fModuleAction(QStringLiteral("PopupMenu_Buy"))->trigger();
        TNavBar *bar = session.mainWindow->fFrame(QStringLiteral("TFrame_Buy_Main"))->NavBar;
        auto *link = bar->findChild<TNavBarItem *>(QStringLiteral("NavBar_Item_ReportCostCarryOrderBuy"));
        QVERIFY(link && !link->isHidden());
        link->click();
        QCOMPARE(ScriptedResponder::shownSummaries(),
                 QStringList{QStringLiteral("Form: گزارش هزینه های سفارش")});
        TForm_Buy_ReportCostCarryOrderBuy report;
        QVERIFY(report.width() <= 1366 && report.height() <= 768 - 32);
    }

    // Empty on show; the filter lists the order's document, its amount, other costs and total.
    void appliedFilter()
    {
        TForm_Buy_ReportCostCarryOrderBuy report(session.mainWindow.get());
        report.setProperty("vNoModal", true);
        report.show();
        QCOMPARE(report.MyDBGrid_DefineObject->rowCount(), 0);
        report.findChild<QPushButton *>(QStringLiteral("AclApplicatorFilter"))->click();
        QCOMPARE(fGridText(report.MyDBGrid_DefineObject, 0), QStringLiteral("41"));
        QCOMPARE(fGridText(report.MyDBGrid_DefineObject, 1), QStringLiteral("5"));
        QCOMPARE(fGridText(report.MyDBGrid_DefineObject, 5), QStringLiteral("800"));
        QCOMPARE(fGridText(report.MyDBGrid_DefineObject, 6), QStringLiteral("120"));
        QCOMPARE(fGridText(report.MyDBGrid_DefineObject, 7), QStringLiteral("920"));
        QCOMPARE(report.Label_Counter->text(), QStringLiteral("1 از 1"));
        QCOMPARE(report.fChosenOrders(), QList<int>{600});
        QVERIFY(report.AclCircuit->isEnabled());
        TForm_Buy_CircuitCostCarryOrderBuy circuit;
        QVERIFY(circuit.width() <= 1366 && circuit.height() <= 768 - 32);
        circuit.setProperty("vOrders", QVariantList{600});
        circuit.pFetch();
        QCOMPARE(fGridText(circuit.MyDBGrid_Circuit, 2), QStringLiteral("G1"));
        QCOMPARE(fGridText(circuit.MyDBGrid_Circuit, 6), QStringLiteral("920"));
        circuit.MyDBGrid_Circuit->setCurrentCell(0, 0);
        QCOMPARE(circuit.fChosenRows(), QList<int>{100});
        TForm_Buy_CircuitCostServiceOrderBuy services;
        QVERIFY(services.width() <= 1366 && services.height() <= 768 - 32);
        report.MyEdit_StartDate->setText(QStringLiteral("1403/04/01"));
        report.findChild<QPushButton *>(QStringLiteral("AclApplicatorFilter"))->click();
        QCOMPARE(report.MyDBGrid_DefineObject->rowCount(), 0);
        QCOMPARE(fShownMessages(), QStringList());
    }
};

QTEST_MAIN(tst_OrderCostReportWindow)
#include "tst_ordercostreportwindow.moc"
