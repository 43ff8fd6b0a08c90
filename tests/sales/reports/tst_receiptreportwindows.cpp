#include "../documents/SaleWindowSession.h"
#include "AdministratorSession.h"
#include "FormMessages.h"
#include "PdfText.h"
#include "TestDatabase.h"
#include "UserRoles.h"
#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/NavBar.h"
#include "controls/Unit_FiscalPeriod.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "forms/ScriptedResponder.h"
#include "report/ReportEngine.h"
#include "reports/Unit_Sal_ReceiptReports.h"
#include "shell/Unit_Main_MenuFrame.h"

#include <QCheckBox>
#include <QLabel>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace UserRoles;

// The receipts reports as a new installation's first administrator reaches and uses them: from the sales
// menu, each fitting the screen; the report's rows follow the ticked processes, its turnover the row.
class tst_ReceiptReportWindows : public QObject
{
    Q_OBJECT

    AdministratorSession session;

    // The shipped template rendered on a window's rows, read back from its PDF.
    static QString fPrintedText(const QString &name, const DataSet *rows)
    {
        ReportEngine print;
        QString error;
        if (!print.loadTemplate(name, &error)) return error;
        print.setDataSet(ReportDataSetFirst, rows);
        if (print.prepare() < 1) return QStringLiteral("no page");
        QTemporaryDir folder;
        const QString pdf = folder.filePath(QStringLiteral("print.pdf"));
        if (!print.exportPdf(pdf, &error)) return error;
        return fPdfText(pdf);
    }
    static void pExpectPrinted(const QString &text, const QStringList &expected)
    {
        for (const QString &e : expected)
            QVERIFY2(text.contains(fFoldedText(e)), qPrintable(e + QStringLiteral(" not in: ") + text));
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(SaleWindowSession::fOpenAsAdministrator(session));
        QVERIFY(fRunAsSteps(QStringLiteral(
            "INSERT INTO Tbl_Acc_DefineValuta (Company, RecNo, CodeValuta, NameValuta) VALUES (1, 1, 1, "
            "'ریال') ON CONFLICT DO NOTHING;"
            "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona) VALUES (1, 7, "
            "'P7', "
            "'خریدار یک');"
            "INSERT INTO Sal.Tbl_DefineCustomer (Company, RecNo, CustomerCode, IsActive, RefFormal, "
            "IndexKind) "
            "VALUES (1, 100, '100', 1, 7, 1);"
            "INSERT INTO Sal.Tbl_DefineForm (Company, RecNo, FormCode, FormName, IndexKind, IndexSpecial) "
            "VALUES (1, 20, '20', 'فاکتور', 3001, 2);"
            "INSERT INTO Sal.Tbl_DefineProcess (Company, RecNo, ProcessCode, ProcessName, IsActive, "
            "IndexTypeProcess) VALUES (1, 1, 'P1', 'فروش', 1, 1), (1, 2, 'P2', 'فروش دوم', 1, 1);"
            "INSERT INTO Sal.Tbl_HeadDocument (Company, RecNo, FiscalYear, DocumentNo, IndexDocument, "
            "DocumentDate, DayNo, RefForm, RefProcess, RefCustomer, IndexStatus, SumTot) VALUES"
            " (1, 1, '1403/01/01', 1, 3001, '1403/02/01', 1, 20, 1, 100, 1, 3000);"
            "INSERT INTO Sal.Tbl_DetailDocument (Company, DRecNo, RefRecNo, Row, KindOfService, RNObject,"
            " RNScruple, Qty, PriQty, Rate, IsGift, DIndexStatus) VALUES (1, 11, 1, 1, 1, 1, 101, 3, 3, "
            "1000, 0, 1);"
            "INSERT INTO Sal.Tbl_HeadRecieveInfo (Company, RecNo, RefCustomer, FiscalYear, DocumentNo, "
            "DocumentDate) VALUES (1, 1, 100, '1403/01/01', 1, '1403/02/10');"
            "INSERT INTO Sal.Tbl_RecieveInfo (Company, RecNo, RefRecNo, IndexKind, Serial, Series, RefBank, "
            "Date, RefValuta, Num, Rate) VALUES (1, 11, 1, 1, '501', 'A', NULL, '1403/03/01', 1, 1200, 1);"
            "INSERT INTO Sal.Tbl_ReceiptAndRefined (Company, RecNo, RefRecNo, RefRecieve, RefCustomer, "
            "RefSalDoc, TaypeIndex, Num, RNValuta) VALUES (1, 1, 1, 11, 100, 1, 1, 1200, 1);")));
    }

    void cleanupTestCase() { session.pClose(); }

    void init()
    {
        ScriptedResponder::start();
        ScriptedResponder::clear();
    }
    void cleanup() { ScriptedResponder::stop(); }

    void menuItems_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("summary");
        QTest::newRow("receipts and settlements") << "NavBar_tem_Form_Sal_RecievePerusal"
                                                  << "Form: گزارش وصول و تسویه";
        QTest::newRow("cheques") << "NavBar_Item_RecieveAndExchequer"
                                 << "Form: گزارشات وضعیت چکهای وصول تسویه";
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

    // Nothing ticked: the customer with its receipt only; process 1 ticked: its invoice, settled part and
    // what remains; the turnover of the row in its own window.
    void perusal()
    {
        TForm_Sal_RecieveAndRefindPerusal form(session.mainWindow.get());
        QVERIFY(form.width() <= 1366 && form.height() <= 768);
        QCOMPARE(form.ListProcess->rowCount(), 2);
        form.Period->MyEdit_StartDate->setText(QStringLiteral("1403/01/01"));
        form.Period->pFollow(QStringLiteral("StartDate"));
        form.AclApplicatorFilterExecute();
        QCOMPARE(form.ADO_TempAccountPerusal->recordCount(), 1);
        QCOMPARE(form.ADO_TempAccountPerusal->value(QStringLiteral("DocCount")).toInt(), 0);
        QCOMPARE(form.ADO_TempAccountPerusal->value(QStringLiteral("Sum1")).toDouble(), 1200.0);
        form.ListProcess->item(0, 0)->setCheckState(Qt::Checked);
        form.AclApplicatorFilterExecute();
        QCOMPARE(form.ADO_TempAccountPerusal->value(QStringLiteral("DocCount")).toInt(), 1);
        QCOMPARE(form.ADO_TempAccountPerusal->value(QStringLiteral("SumTot")).toDouble(), 3000.0);
        QCOMPARE(form.ADO_TempAccountPerusal->value(QStringLiteral("SumRemind")).toDouble(), 1800.0);
        QCOMPARE(form.ADO_TempAccountPerusal->value(QStringLiteral("RemainAccount")).toDouble(), 1800.0);
        QVERIFY2(form.Label_Sum->text().contains(QStringLiteral("جمع کل فروش 3,000")),
                 qPrintable(form.Label_Sum->text()));
        ScriptedResponder::clear();
        form.AclCircuitExecute();
        QCOMPARE(ScriptedResponder::shownSummaries(), QStringList{QStringLiteral("Form: گردش وصول تصویه")});
        pExpectPrinted(fPrintedText(QStringLiteral("Rep_Acc_RecieveInfo"), form.ADO_TempAccountPerusal),
                       {QStringLiteral("گزارش وصول و تسویه"), QStringLiteral("خریدار یک"),
                        QStringLiteral("3,000"), QStringLiteral("1,200"), QStringLiteral("1,800"),
                        QStringLiteral("مانده حساب")});
    }

    // The print takes the current row, or the chosen rows when two or more are (a second customer with a
    // receipt of its own beside the first).
    void printedRows()
    {
        QVERIFY(fRunAsSteps(QStringLiteral(
            "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona) VALUES"
            " (1, 8, 'P8', 'خریدار دو');"
            "INSERT INTO Sal.Tbl_DefineCustomer (Company, RecNo, CustomerCode, IsActive, RefFormal, "
            "IndexKind)"
            " VALUES (1, 101, '101', 1, 8, 1);"
            "INSERT INTO Sal.Tbl_HeadRecieveInfo (Company, RecNo, RefCustomer, FiscalYear, DocumentNo,"
            " DocumentDate) VALUES (1, 2, 101, '1403/01/01', 2, '1403/02/11');"
            "INSERT INTO Sal.Tbl_RecieveInfo (Company, RecNo, RefRecNo, IndexKind, Serial, Series, RefBank,"
            " Date, RefValuta, Num, Rate) VALUES (1, 21, 2, 3, NULL, NULL, NULL, '1403/02/11', 1, 700, "
            "1);")));
        TForm_Sal_RecieveAndRefindPerusal form(session.mainWindow.get());
        form.Period->MyEdit_StartDate->setText(QStringLiteral("1403/01/01"));
        form.Period->pFollow(QStringLiteral("StartDate"));
        form.AclApplicatorFilterExecute();
        QCOMPARE(form.ADO_TempAccountPerusal->recordCount(), 2);
        const auto printed = [&form] {
            QVariantList values;
            const QString sql = form.fPrintSql(values);
            return fSqlValue(
                QStringLiteral("SELECT string_agg(CustomerCode, ' ' ORDER BY Seq) FROM (%1) r").arg(sql),
                values);
        };
        form.ADO_TempAccountPerusal->setRecNo(2);
        const QString second = form.ADO_TempAccountPerusal->value(QStringLiteral("CustomerCode")).toString();
        QCOMPARE(printed(), second);
        form.MyDBGrid_ListAccountPerusal->selectAll();
        QCOMPARE(printed().split(u' ').size(), 2);
        QVERIFY(fRunAsSteps(
            QStringLiteral("DELETE FROM Sal.Tbl_RecieveInfo WHERE Company = 1 AND RecNo = 21;"
                           "DELETE FROM Sal.Tbl_HeadRecieveInfo WHERE Company = 1 AND RecNo = 2")));
    }

    void circuit()
    {
        TForm_Sal_RecieveAndRefindCircuit form(session.mainWindow.get());
        QVERIFY(form.width() <= 1366 && form.height() <= 768);
        form.pRun(100, QStringLiteral("1403/01/01"), QStringLiteral("1403/12/29"), {1}, 0);
        QCOMPARE(form.ADO_Circuit->recordCount(), 2);
        form.ADO_Circuit->last();
        QCOMPARE(form.ADO_Circuit->value(QStringLiteral("DebrisDebtor")).toDouble(), 1800.0);
        QVERIFY2(form.Label_Remain->text().contains(QStringLiteral("1,800")),
                 qPrintable(form.Label_Remain->text()));
        pExpectPrinted(fPrintedText(QStringLiteral("Rep_Sal_RecieveAndRefindCircuit"), form.ADO_Circuit),
                       {QStringLiteral("گردش وصول و تسویه مشتری"), QStringLiteral("خریدار یک"),
                        QStringLiteral("1403/02/10"), QStringLiteral("3,000"), QStringLiteral("1,800"),
                        QStringLiteral("مانده بدهکار")});
        // A customer without lines in the period prints nothing and says so.
        form.pRun(100, QStringLiteral("1403/10/01"), QStringLiteral("1403/12/29"), {1}, 0);
        QCOMPARE(form.ADO_Circuit->recordCount(), 0);
        ScriptedResponder::clear();
        form.AclPrinting->trigger();
        QCOMPARE(fShownMessages(), QStringList{QStringLiteral("!!داده ای برای گزارش نیست")});
    }

    void cheques()
    {
        TForm_Sal_RecieveAndExchequer form(session.mainWindow.get());
        QVERIFY(form.width() <= 1366 && form.height() <= 768);
        form.Period->MyEdit_StartDate->setText(QStringLiteral("1403/01/01"));
        form.Period->pFollow(QStringLiteral("StartDate"));
        form.AclApplicatorFilterExecute();
        QCOMPARE(form.ADO_Report3->recordCount(), 1);
        QCOMPARE(form.ADO_Report3->value(QStringLiteral("SalDocumentNo")).toInt(), 1);
        QCOMPARE(form.ADO_Report3->value(QStringLiteral("RefinedAmount")).toDouble(), 1200.0);
        pExpectPrinted(fPrintedText(QStringLiteral("Rep_Sal_RecieveAndExchequer"), form.ADO_Report3),
                       {QStringLiteral("گزارش وضعیت چکهای وصول تسویه"), QStringLiteral("خریدار یک"),
                        QStringLiteral("1403/02/10"), QStringLiteral("1,200"),
                        QStringLiteral("آخرین وضعیت چک")});
    }
};

QTEST_MAIN(tst_ReceiptReportWindows)
#include "tst_receiptreportwindows.moc"
