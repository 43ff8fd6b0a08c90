#include "AdministratorSession.h"
#include "FormMessages.h"
#include "PdfText.h"
#include "TestDatabase.h"
#include "Unit_Acc_Module.h"
#include "Unit_Buy_Module.h"
#include "Unit_Clr_Module.h"
#include "Unit_Sal_Module.h"
#include "UserRoles.h"
#include "XlsxCheck.h"
#include "controls/MyEdit.h"
#include "controls/NavBar.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "definitions/Unit_Main_Definitions.h"
#include "forms/ScriptedResponder.h"
#include "forms/Unit_Main_ExportTo.h"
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
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace UserRoles;

namespace {
// A column of a list's rows, in the grid's order.
QString fGridText(const TBuy_ReportList &list, const QString &field)
{
    QStringList rows;
    for (int r = 0; r < list.ADO_List->recordCount(); ++r)
        rows << list.ADO_List->valueAt(r, field).toString().remove(
            QRegularExpression(QStringLiteral("\\.0+$")));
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

    // Empty on show; the filter lists the order's document, its amount, other costs and total; the
    // circulation lists the order's rows and the services behind a row's costs.
    void appliedFilter()
    {
        TForm_Buy_ReportCostCarryOrderBuy report(session.mainWindow.get());
        report.setProperty("vNoModal", true);
        report.show();
        QCOMPARE(report.ADO_List->recordCount(), 0);
        QCOMPARE(report.MyEdit_StartDate->text(), QStringLiteral("1403/01/01"));
        report.AclApplicatorFilter->trigger();
        QCOMPARE(fGridText(report, QStringLiteral("OrderDocumentNo")), QStringLiteral("41"));
        QCOMPARE(fGridText(report, QStringLiteral("DocumentNo")), QStringLiteral("5"));
        QCOMPARE(fGridText(report, QStringLiteral("TotFactor")), QStringLiteral("800"));
        QCOMPARE(fGridText(report, QStringLiteral("Other")), QStringLiteral("120"));
        QCOMPARE(fGridText(report, QStringLiteral("SumTot")), QStringLiteral("920"));
        QVERIFY2(report.Label_Sum->text().contains(QStringLiteral("مبلغ: 800")),
                 qPrintable(report.Label_Sum->text()));
        QCOMPARE(report.Label_Counter->text(), QStringLiteral("1 از 1"));
        QCOMPARE(report.fChosenOrders(), QList<int>{600});
        QVERIFY(report.AclCircuit->isEnabled());
        TForm_Buy_CircuitCostCarryOrderBuy circuit;
        QVERIFY(circuit.width() <= 1366 && circuit.height() <= 768 - 32);
        circuit.setProperty("vOrders", QVariantList{600});
        circuit.pFetch();
        QCOMPARE(fGridText(circuit, QStringLiteral("CodeObject")), QStringLiteral("G1"));
        QCOMPARE(fGridText(circuit, QStringLiteral("SumTot")), QStringLiteral("920"));
        circuit.ADO_List->first();
        QCOMPARE(circuit.fChosenRows(), QList<int>{100});
        TForm_Buy_CircuitCostServiceOrderBuy services;
        QVERIFY(services.width() <= 1366 && services.height() <= 768 - 32);
        report.MyEdit_StartDate->setText(QStringLiteral("1403/04/01"));
        report.AclApplicatorFilter->trigger();
        QCOMPARE(report.ADO_List->recordCount(), 0);
        QCOMPARE(fShownMessages(), QStringList());
    }

    // Each list prints over its own template, and an empty one only says so; the report's export is titled
    // and named after the window, openpyxl reads its lines back, and it needs the export right.
    void printAndExport()
    {
        TForm_Buy_ReportCostCarryOrderBuy report(session.mainWindow.get());
        report.show();
        ScriptedResponder::clear();
        report.AclPrinting->trigger();
        QCOMPARE(ScriptedResponder::shownTexts(), QStringList{QStringLiteral("!!داده ای برای گزارش نیست")});
        report.AclApplicatorFilter->trigger();
        QTemporaryDir dir;
        const auto print = [&dir](QAction *action, const QString &name) {
            const QString pdf = dir.filePath(name);
            ScriptedResponder::clear();
            ScriptedResponder::queueAnswer(pdf);
            action->trigger();
            return fPdfText(pdf).simplified();
        };
        QString text = print(report.AclPrinting, QStringLiteral("report.pdf"));
        QCOMPARE(ScriptedResponder::shownSummaries(),
                 QStringList{QStringLiteral("PrintDialog: Rep_Buy_ReportCostCarryOrderBuy.fr3")});
        for (const char *shown : {"گزارش هزینه های سفارش", "41", "920"})
            QVERIFY2(text.contains(fFoldedText(QString::fromUtf8(shown)).simplified()), qPrintable(text));
        TForm_Buy_CircuitCostCarryOrderBuy circuit;
        circuit.setProperty("vOrders", QVariantList{600});
        circuit.pFetch();
        text = print(circuit.AclPrinting, QStringLiteral("circuit.pdf"));
        QCOMPARE(ScriptedResponder::shownSummaries(),
                 QStringList{QStringLiteral("PrintDialog: Rep_Buy_CircuitCostCarryOrderBuy.fr3")});
        QVERIFY2(text.contains(QStringLiteral("G1")), qPrintable(text));
        TForm_Buy_CircuitCostServiceOrderBuy services;
        services.setProperty("vRows", QVariantList{100});
        services.pFetch();
        ScriptedResponder::clear();
        services.AclPrinting->trigger();
        QCOMPARE(ScriptedResponder::shownTexts(), QStringList{QStringLiteral("!!داده ای برای گزارش نیست")});

        const QString path = dir.filePath(QStringLiteral("report.xlsx"));
        {
            TForm_Main_ExportTo exporter;
            exporter.vShowExcel = false;
            report.pConfExport(exporter);
            exporter.MyEdit_PathFileName->setText(path);
            exporter.AclAddAllExecute();
            QCOMPARE(exporter.AclExportToExcelExecute(), path);
        }
        const QJsonObject sheet = XlsxCheck::fSheet(XlsxCheck::fReadBack(path), 0);
        QCOMPARE(sheet.value(QStringLiteral("name")).toString(),
                 QStringLiteral("لیست گزارش هزینه های سفارش"));
        QStringList cells;
        const QJsonObject all = sheet.value(QStringLiteral("cells")).toObject();
        for (auto c = all.begin(); c != all.end(); ++c)
            cells << c.value().toObject().value(QStringLiteral("v")).toVariant().toString();
        for (const QString &shown :
             {QStringLiteral("لیست گزارش هزینه های سفارش"), QStringLiteral("شماره سفارش"),
              QStringLiteral("41"), QStringLiteral("800"), QStringLiteral("920")})
            QVERIFY2(cells.contains(shown), qPrintable(shown + u' ' + cells.join(u',')));
        ScriptedResponder::clear();
        report.AclExportTo->trigger();
        QCOMPARE(ScriptedResponder::shownSummaries(), QStringList{QStringLiteral("Form: ارسال اطلاعات به")});
    }
};

QTEST_MAIN(tst_OrderCostReportWindow)
#include "tst_ordercostreportwindow.moc"
