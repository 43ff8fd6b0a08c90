#include "../CarWindowSession.h"
#include "PdfText.h"
#include "controls/MyEdit.h"
#include "invoices/Unit_Car_Factor.h"
#include "reception/Unit_Car_AcceptingOperation.h"
#include "report/ReportEngine.h"
#include "trade/Unit_Sal_TradeRows.h"

#include <QAction>
#include <QTemporaryDir>
#include <QTest>

using namespace UserRoles;

namespace {
// The template rendered over the data sets to PDF and read back by an independent reader.
QString fRenderedText(const QString &name, const DataSet &first, const DataSet *second = nullptr)
{
    ReportEngine report;
    QString error;
    if (!report.loadTemplate(name + QStringLiteral(".fr3"), &error)) return QStringLiteral("load: ") + error;
    report.setDataSet(ReportDataSetFirst, &first);
    if (second) report.setDataSet(ReportDataSetSecond, second);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("print.pdf"));
    if (!report.exportPdf(pdf, &error)) return QStringLiteral("pdf: ") + error;
    return fPdfText(pdf);
}

void pVerifyShown(const QString &text, const QStringList &expected)
{
    for (const QString &piece : expected)
        QVERIFY2(text.contains(fFoldedText(piece)), qPrintable(piece + QStringLiteral(" not in:\n") + text));
}
} // namespace

// The workshop's two prints over the windows' own data: the reception's sheet and the car invoice with its
// reception, car and rows, each rendered to PDF and read back.
class tst_CarPrints : public QObject
{
    Q_OBJECT

    AdministratorSession session;
    int vReception = 0;
    QString vCustomer;

private Q_SLOTS:
    void initTestCase()
    {
        CarTestData::pOpenWindows(session);
        QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Clr_PermissionCellar (RecNo, Company, RNCellar, UserID,"
                                    " ViewDocument, InsertDocument, ConfValue, NotConfValue, Pricing,"
                                    " Del_Pricing, Show_Pricing, Active) VALUES (10, 1, 500, %1, 1, 1, 0, 0,"
                                    " 0, 0, 0, 1)")
                         .arg(Session.UserCode)));
        const QString saved = CarTestData::fSaveReception(CarTestData::fReception());
        QVERIFY2(saved.startsWith(QStringLiteral("saved")), qPrintable(saved));
        vReception = saved.mid(6).toInt();
        vCustomer =
            fValue(QStringLiteral("SELECT CustomerName FROM Sal.View_DefineCustomer WHERE Company = 1 "
                                  "AND RecNo = 100"));
        QVERIFY(!vCustomer.isEmpty());
    }

    void cleanupTestCase() { session.pClose(); }

    // The reception shown in the window: its number, customer, owner, car and the reasons of the visit.
    void receptionSheet()
    {
        TForm_Car_AcceptingOperation window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.AclFirst->trigger();
        QCOMPARE(window.MyEdit_AddmissionNo->text(), QStringLiteral("1"));
        QVERIFY(window.AclPrintPreview->isEnabled());
        DataSet rows;
        QVERIFY(window.fPrintRows(rows));
        pVerifyShown(fRenderedText(QStringLiteral("Rep_Car_AcceptOpreation"), rows),
                     {QStringLiteral("برگ پذیرش خودرو"), QStringLiteral("شماره پذیرش"), vCustomer,
                      QStringLiteral("علی رضایی"), QStringLiteral("سمند"), QStringLiteral("CH1"),
                      QStringLiteral("صدای موتور"), QStringLiteral("زاپاس")});
        // Nothing to print for a new reception being typed.
        window.AclNew->trigger();
        QVERIFY(!window.fPrintRows(rows));
        QVERIFY(!window.AclPrintPreview->isEnabled());
    }

    // The invoice shown, with its reception and car from the master and its rows' amounts and totals.
    void invoiceWithItsReception()
    {
        const QString saved = CarTestData::fSaveInvoice(vReception, 100, {{1, "2", 500}, {5, "3", 0}});
        QVERIFY2(saved.startsWith(QStringLiteral("saved")), qPrintable(saved));
        TForm_Car_Factor window;
        window.pManageCarForm(2, 20, 1);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The list holds the kind's invoices with their reception and car.
        QCOMPARE(window.ADO_HeadDocument.recordCount(), 1);
        QCOMPARE(window.ADO_HeadDocument.value(QStringLiteral("AddmissionNo")).toInt(), 1);
        QCOMPARE(window.ADO_HeadDocument.value(QStringLiteral("NameObject")).toString(),
                 QStringLiteral("سمند"));
        window.AclFirst->trigger();
        QCOMPARE(window.MyEdit_AddmissionNo->text(), QStringLiteral("1"));
        DataSet master;
        QVERIFY(window.fInvoicePrintMaster(master));
        QCOMPARE(master.recordCount(), 1);
        // No additions or deductions: their boxes print 0, not nothing.
        QCOMPARE(master.value(QStringLiteral("SumAddPrint")).toDouble(), 0.0);
        QVERIFY(!master.value(QStringLiteral("SumAddPrint")).isNull());
        QVERIFY(!master.value(QStringLiteral("SumDeductPrint")).isNull());
        QCOMPARE(window.Rows->ADO_Exportation.recordCount(), 2);
        pVerifyShown(
            fRenderedText(QStringLiteral("Rep_Car_BaseFactor"), window.Rows->ADO_Exportation, &master),
            {QStringLiteral("فاکتور خودرو"), master.asString(QStringLiteral("FinalNo")), vCustomer,
             QStringLiteral("علی رضایی"), QStringLiteral("سمند"), QStringLiteral("12ب345"),
             QStringLiteral("CH1"), QStringLiteral("فیلتر روغن"), QStringLiteral("تعویض روغن"),
             QStringLiteral("2,000"), QStringLiteral("3,000"), QStringLiteral("5,000")});
        // The service row's contractor is the row's.
        QCOMPARE(window.Rows->ADO_Exportation.valueAt(1, QStringLiteral("SellerCode")).toString(),
                 QStringLiteral("40"));
        // An invoice of another kind is not in the list, so nothing is printed from it.
        TForm_Car_Factor warranty;
        warranty.pManageCarForm(3, 20, 1);
        QCOMPARE(warranty.ADO_HeadDocument.recordCount(), 0);
        QVERIFY(!warranty.fInvoicePrintMaster(master));
    }
};

QTEST_MAIN(tst_CarPrints)
#include "tst_carprints.moc"
