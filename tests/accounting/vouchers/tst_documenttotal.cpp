#include "FormMessages.h"
#include "SummaryTestSupport.h"
#include "TestDatabase.h"
#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "data/Session.h"
#include "forms/ScriptedResponder.h"
#include "session/Unit_DM_Main.h"
#include "text/Unit_Numbers.h"
#include "vouchers/Unit_Acc_DocumentForPrint.h"
#include "vouchers/Unit_Acc_DocumentTotal.h"
#include "vouchers/Unit_DM_Accountancy.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QTest>

// Summary vouchers: how a range of final vouchers is cut into summaries, the refusals, and the windows.
namespace {
using namespace SummaryTest;

const QString Overlap = QStringLiteral("انتخاب سندها تداخل دارد.");
const QString Gap = QStringLiteral("براي اسناد قبل از اين تاريخ سند کل صادر نشده ست.");

// 1 opening, 2-3 Farvardin, 4-5 one day of Ordibehesht, 6 closing of accounts, 7 the closing voucher, all
// final; 8 would follow but is never final.
bool fYear()
{
    const QList<Line> pair = {{1, "100.5", "0"}, {3, "0", "100.5"}};
    return fFinalVoucher(1, "1403/01/01", 103, 0, {{1, "1000", "0"}, {2, "0", "1000"}}) &&
           fFinalVoucher(2, "1403/01/05", 100, 0, pair) &&
           fFinalVoucher(3, "1403/01/20", 100, 0, {{1, "100.25", "0"}, {3, "0", "100.25"}}) &&
           fFinalVoucher(4, "1403/02/03", 100, 0, pair) && fFinalVoucher(5, "1403/02/03", 100, 0, pair) &&
           fFinalVoucher(6, "1403/12/29", 101, 1, {{3, "201", "0"}, {2, "0", "201"}}) &&
           fFinalVoucher(7, "1403/12/29", 102, 2, {{2, "1201", "0"}, {1, "0", "1201"}});
}
} // namespace

class tst_DocumentTotal : public QObject
{
    Q_OBJECT

    std::unique_ptr<TDM_Main> dm;

private Q_SLOTS:
    void initTestCase() { QVERIFY(fSetUp()); }
    void cleanupTestCase() { TestDatabase::pDrop(); }

    void init()
    {
        QVERIFY(fEmpty());
        QVERIFY(fYear());
    }

    // Each issue is one statement over the final vouchers in number order.
    void issue_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("entry");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("summaries");
        QTest::newRow("a month holding the opening voucher gives two")
            << 1 << 0 << 1 << 3 << "1403/01/31"
            << "1-1 1403/01/31 0 | 2-3 1403/01/31 0";
        QTest::newRow("months leave the closing vouchers out") << 1 << 0 << 1 << 7 << "1403/02/31"
                                                               << "1-1 1403/02/31 0 | 2-5 1403/02/31 0";
        QTest::newRow("days: closing of accounts and the closing voucher alone")
            << 2 << 0 << 1 << 8 << ""
            << "1-1 1403/01/01 0 | 2-2 1403/01/05 0 | 3-3 1403/01/20 0 | 4-5 1403/02/03 0 | "
               "6-6 1403/12/29 0 | 7-7 1403/12/29 2";
        QTest::newRow("single vouchers") << 3 << 0 << 1 << 3 << ""
                                         << "1-1 1403/01/01 0 | 2-2 1403/01/05 0 | 3-3 1403/01/20 0";
    }

    void issue()
    {
        QFETCH(int, kind);
        QFETCH(int, entry);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QString, date);
        QFETCH(QString, summaries);
        QString error;
        QVERIFY(fIssueDocumentTotal(kind, entry, from, to, date, &error) > 0);
        QCOMPARE(error, QString());
        QCOMPARE(fSummaries(), summaries);
        QCOMPARE(value(QStringLiteral("SELECT string_agg(DocumentNo::text, ',' ORDER BY StartNo) FROM "
                                      "Tbl_Acc_DocumentTotal")),
                 value(QStringLiteral("SELECT string_agg(g::text, ',') FROM generate_series(1, (SELECT "
                                      "count(*) FROM Tbl_Acc_DocumentTotal)::integer) g")));
    }

    // With summaries over 2..4 (and 1 when asked), a refused range leaves the table as it was.
    void refusals_data()
    {
        QTest::addColumn<bool>("coverFirst");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QString>("message");
        QTest::newRow("touching the first number") << true << 1 << 2 << Overlap;
        QTest::newRow("touching the last number") << true << 4 << 5 << Overlap;
        QTest::newRow("inside") << true << 3 << 3 << Overlap;
        QTest::newRow("the first summary starts above 1") << false << 5 << 5 << Gap;
        QTest::newRow("no final voucher in the range")
            << true << 8 << 9 << "در اين محدوده سند قطعي شده اي نيست";
        QTest::newRow("numbers reversed")
            << true << 6 << 5 << "شماره سند شروع  بايد کوچکتر از شماره سند  پايان باشد.";
    }

    void refusals()
    {
        QFETCH(bool, coverFirst);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QString, message);
        QString error;
        if (coverFirst) QVERIFY(fIssueDocumentTotal(3, 0, 1, 1, {}, &error) == 1);
        QVERIFY(
            run(QStringLiteral("INSERT INTO Tbl_Acc_DocumentTotal (RecNo, Company, FiscalYear, DocumentNo, "
                               "DocumentDate, StartNo, EndNo, CountDocument) VALUES (90, 1, ?, 90, "
                               "'1403/02/31', 2, 4, 3)"),
                {Year}));
        const QString before = fSummaries();
        QCOMPARE(fIssueDocumentTotal(3, 0, from, to, {}, &error), 0);
        QVERIFY2(error.contains(message), qPrintable(error));
        QCOMPARE(fSummaries(), before);
    }

    // The table itself refuses an overlapping row, whoever writes it.
    void databaseRefusesOverlap()
    {
        QVERIFY(fIssueDocumentTotal(1, 0, 1, 3, QStringLiteral("1403/01/31"), nullptr) == 2);
        const PgResult r = fExecParams(
            mainDb(),
            QStringLiteral(
                "INSERT INTO Tbl_Acc_DocumentTotal (RecNo, Company, FiscalYear, DocumentNo, "
                "DocumentDate, StartNo, EndNo, CountDocument) VALUES (91, 1, ?, 9, '1403/02/31', 3, 5, 3)"),
            {Year});
        QVERIFY(r.error().contains(Overlap));
    }

    // A summary voucher prints its vouchers' lines added up across them under its own number and date:
    // with the Kol alone, one debit and one credit row per Kol, the total in words on every row.
    void summaryPrintRows()
    {
        VoucherPrintOptions options;
        options.position = {1, 0, 0, 0, 0};
        options.order = VoucherPrintOptions::Order::Account;
        options.summaryNo = 2;
        options.summaryDate = QStringLiteral("1403/01/31");
        DataSet rows;
        QVERIFY(fOpenVoucherPrintRows(rows, Year, {2, 3}, options));
        QStringList printed;
        for (int row = 0; row < rows.recordCount(); ++row) {
            QStringList fields;
            for (const char *field : {"DocumentNo", "DocumentDate", "Code1", "Debtor1", "Creditor1", "Des"})
                fields << rows.valueAt(row, QLatin1String(field)).toString();
            printed << fields.join(u' ');
            QCOMPARE(rows.valueAt(row, QStringLiteral("Harf")).toString(),
                     fNumToWords(QStringLiteral("201"), QStringLiteral("Rial")).simplified());
        }
        QCOMPARE(printed, (QStringList{"2 1403/01/31 11 200.75 0 ", "2 1403/01/31 31 0 200.75 "}));
    }

    // The windows: the issue dialog of the first month, the viewer's totals, the delete of the selection.
    void windows()
    {
        ScriptedResponder::start();
        QVERIFY(fGrantOnly({494, 495, 496}));
        dm = std::make_unique<TDM_Main>();
        QVERIFY(dm->CADO_DefineAccessUser());
        {
            TForm_Acc_DocumentTotal list;
            TForm_Acc_ExportationDocumentTotal issue;
            QCOMPARE(issue.MyEdit_StartDate->text(), QStringLiteral("1403/01/01"));
            QCOMPARE(issue.MyEdit_EndNo->text(), QStringLiteral("3"));
            QCOMPARE(issue.Label_Count->text(), QStringLiteral("1"));
            issue.AclOk->trigger();
            // A month without final vouchers keeps its dates, and issuing says there is nothing to issue.
            issue.ComboBox_Month->setCurrentIndex(2);
            QCOMPARE(issue.Label_Count->text(), QStringLiteral("0"));
            QCOMPARE(issue.MyEdit_StartDate->text(), QStringLiteral("1403/03/01"));
            QCOMPARE(issue.MyEdit_EndDate->text(), QStringLiteral("1403/03/31"));
            QCOMPARE(issue.MyEdit_EndNo->text(), QString());
            issue.AclOk->trigger();
            QCOMPARE(issue.MyEdit_StartDate->text(), QStringLiteral("1403/03/01"));
            issue.close(); // issuing is no edit: leaving asks nothing
            QCOMPARE(fShownMessages(),
                     (QStringList{QStringLiteral("سند صادر شد."),
                                  QStringLiteral("در محدوده انتخاب شده سند قطعی وجود ندارد.")}));
            QCOMPARE(fSummaries(), QStringLiteral("1-1 1403/01/31 0 | 2-3 1403/01/31 0"));

            DataSet &summaries = DM_Accountancy().ADO_DocumentTotal;
            QCOMPARE(summaries.recordCount(), 2);
            summaries.setRecNo(2);
            TForm_Acc_ViewDocumentTotal viewer;
            viewer.AclFormShowExecute();
            QCOMPARE(viewer.ADO_Lines->recordCount(), 2);
            QCOMPARE(viewer.Label_SumDebtor->text(), QStringLiteral("200.75"));
            // Its print carries the same range into the template.
            TForm_Acc_DocumentForPrint print;
            print.pManagerSummary(Year, {2, 3}, 2, QStringLiteral("1403/01/31"));
            const QVariantMap header = print.fSummaryHeader();
            QCOMPARE(QStringList({header.value(QStringLiteral("Memo_SDate")).toString(),
                                  header.value(QStringLiteral("Memo_EDate")).toString(),
                                  header.value(QStringLiteral("Memo_SNo")).toString(),
                                  header.value(QStringLiteral("Memo_ENo")).toString()}),
                     (QStringList{summaries.value(QStringLiteral("StartDate")).toString(),
                                  summaries.value(QStringLiteral("EndDate")).toString(), "2", "3"}));

            ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
            list.MyDBGrid_DocumentTotal->selectAll();
            list.AclDelete->trigger();
            QCOMPARE(fSummaries(), QString());
            QCOMPARE(value(QStringLiteral("SELECT count(*) FROM Tbl_Acc_HeadDocumentAccounting")),
                     QStringLiteral("7"));
        }
        dm.reset();
        ScriptedResponder::stop();
    }
};

QTEST_MAIN(tst_DocumentTotal)
#include "tst_documenttotal.moc"
