#include "CashTestSupport.h"
#include "TestDatabase.h"
#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "forms/ScriptedResponder.h"
#include "ledger/Unit_Acc_CashCircuit.h"
#include "ledger/Unit_Acc_CashReport.h"

#include <QItemSelectionModel>
#include <QLabel>
#include <QRadioButton>

// The cash report and the cash turnover over a classified year: the rows of each level, the totals against
// plain sums over the voucher lines, and reclassification of lines against their account's class.
namespace {
using namespace CashTest;

const QString Start = QStringLiteral("1403/02/01");
const QString End = QStringLiteral("1403/06/31");

int report(const QString &level, const QString &options = {}, const QString &start = Start)
{
    return value(QStringLiteral("SELECT dbo.SP_Acc_CashReport(1, ?, true, ?, ?%1)").arg(options),
                 {level, start, start == Start ? End : start})
        .toInt();
}

// The report's rows as "tag code start net cash noncash debris" with signed amounts (debit positive).
QString reportRows()
{
    return value(QStringLiteral(
        "SELECT string_agg(COALESCE(Tag, '') || COALESCE(Code, '-') || ':' || "
        "COALESCE(StartDebtor - StartCreditor, 0)::float8 || ':' || COALESCE(NetDebtor - NetCreditor, "
        "0)::float8 "
        "|| ':' || COALESCE(CashDebtor - CashCreditor, 0)::float8 || ':' || COALESCE(NonCashDebtor, "
        "0)::float8 || "
        "'/' || COALESCE(NonCashCreditor, 0)::float8 || ':' || COALESCE(DebrisDebtor - DebrisCreditor, "
        "0)::float8, "
        "' ' ORDER BY Priority) FROM Tbl_Acc_TempCashReport WHERE Company = 1 AND UserID = 0"));
}

// The turnover's rows as "line:class:selection:cash debit/credit:non-cash debit/credit".
QString turnoverRows()
{
    return value(QStringLiteral(
        "SELECT string_agg(DRecNo || ':' || IndexDefault || ':' || IndexSelection || ':' || "
        "CashDebtor::float8 || "
        "'/' || CashCreditor::float8 || ':' || NonCashDebtor::float8 || '/' || NonCashCreditor::float8, ' ' "
        "ORDER BY AutoNumber) FROM Tbl_Acc_TempCashCircuit WHERE Company = 1 AND UserID = 0"));
}

bool classify(int cashLine, const QList<QPair<int, QString>> &amounts)
{
    return fAssign(cashLine, amounts) && fSave(cashLine).ok();
}
} // namespace

class TestCashReport : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        ScriptedResponder::start();
        Session.CompanyCode = 1;
        Session.FiscalYearStart = Year;
        QVERIFY(fSetUpCashCompany());
        QVERIFY(classify(201, {{202, QStringLiteral("600")}, {203, QStringLiteral("400")}}));
        QVERIFY(classify(401, {{403, QStringLiteral("200")}}));
        QVERIFY(classify(402, {{404, QStringLiteral("300")}}));
        QVERIFY(classify(502, {{501, QStringLiteral("250")}}));
    }
    void cleanupTestCase()
    {
        ScriptedResponder::stop();
        TestDatabase::pDrop();
    }

    void rows_data()
    {
        QTest::addColumn<QString>("level");
        QTest::addColumn<QString>("options");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("expected");
        // The cash box brought 1,500 in and paid 250 out; the other accounts show what they brought about.
        QTest::newRow("Moein") << "Moein"
                               << "" << Start
                               << "*1101:500:1250:0:1500/250:0 -:0:0:0:0/0:0 1201:-500:150:150:0/300:150 "
                                  "2101:0:-1100:800:0/0:800 2102:0:-300:300:0/0:300";
        QTest::newRow("Kol") << "Total"
                             << "" << Start
                             << "*11:500:1250:0:1500/250:0 -:0:0:0:0/0:0 12:-500:150:150:0/300:150 "
                                "21:0:-1400:1100:0/0:1100";
        QTest::newRow("drilled into one Kol")
            << "Moein"
            << ", p_totals => ARRAY[21]" << Start << "2101:0:-1100:800:0/0:800 2102:0:-300:300:0/0:300";
        QTest::newRow("a day without vouchers") << "Moein"
                                                << ", p_moeins => ARRAY[211]"
                                                << "1403/01/20"
                                                << "";
    }
    void rows()
    {
        QFETCH(QString, level);
        QFETCH(QString, options);
        QFETCH(QString, start);
        QFETCH(QString, expected);
        report(level, options, start);
        QCOMPARE(reportRows(), expected);
    }

    // The turnover of each account and its cash change equal plain sums over the voucher lines and the
    // classification, grouped independently; the cash box's increase less its decrease equals the others'.
    void totalsAgreeWithPlainSums_data()
    {
        QTest::addColumn<QString>("level");
        QTest::newRow("Moein") << "Moein";
        QTest::newRow("Kol") << "Total";
    }
    void totalsAgreeWithPlainSums()
    {
        QFETCH(QString, level);
        report(level);
        const QString key =
            level == QLatin1String("Moein") ? QStringLiteral("m.CodeMoein") : QStringLiteral("t.CodeTotal");
        const QString plain = value(
            QStringLiteral(
                "SELECT string_agg(k || ':' || d::float8 || ':' || c::float8, ' ' ORDER BY k) FROM (SELECT "
                "%1 AS k, "
                "sum(d.Debtor) AS d, sum(d.Creditor) AS c FROM Tbl_Acc_DetailDocumentAccounting d JOIN "
                "Tbl_Acc_HeadDocumentAccounting h ON h.Company = d.Company AND h.RecNo = d.RefRecNo JOIN "
                "Tbl_Acc_DefineMoein m ON m.Company = d.Company AND m.RecNo = d.RNMoein JOIN "
                "Tbl_Acc_DefineTotal t ON "
                "t.Company = m.Company AND t.RecNo = m.RefTotal WHERE d.Company = 1 AND h.DocumentDate "
                "BETWEEN ? "
                "AND ? AND h.CodeDocumentSpecies NOT IN (101, 102, 103, 200) GROUP BY 1) s")
                .arg(key),
            {Start, End});
        QCOMPARE(value(QStringLiteral(
                     "SELECT string_agg(Code || ':' || Debtor::float8 || ':' || Creditor::float8, "
                     "' ' ORDER BY Code) FROM Tbl_Acc_TempCashReport WHERE Code IS NOT NULL")),
                 plain);
        const QString increase = value(QStringLiteral(
            "SELECT (sum(NonCashDebtor - NonCashCreditor) FILTER (WHERE Tag = '*'))::float8 || ':' || "
            "(sum(DebrisDebtor - DebrisCreditor) FILTER (WHERE Tag IS NULL))::float8 FROM "
            "Tbl_Acc_TempCashReport"));
        const QString assigned = value(QStringLiteral("SELECT sum(CashCreditor - CashDebtor)::float8 FROM "
                                                      "Tbl_Acc_CashCircuit WHERE DRecNoCash IS NOT NULL"));
        QCOMPARE(increase, assigned + u':' + assigned);
    }

    // Reclassifying part of a cash credit moves it to the non-cash side; returning the line restores it.
    // Nothing, or more than the line holds, reclassifies nothing.
    void reclassify_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<int>("changed");
        QTest::addColumn<QString>("line202");
        QTest::addColumn<QString>("row2101");
        QTest::newRow("300 of 600") << "300" << 1 << "202:1:2:0/300:0/300"
                                    << "2101:0:-1100:500:300/0:500";
        QTest::newRow("all of it") << "600" << 1 << "202:1:2:0/0:0/600"
                                   << "2101:0:-1100:200:600/0:200";
        QTest::newRow("zero") << "0" << 0 << "202:1:1:0/600:0/0"
                              << "2101:0:-1100:800:0/0:800";
        QTest::newRow("above the line") << "601" << 0 << "202:1:1:0/600:0/0"
                                        << "2101:0:-1100:800:0/0:800";
    }
    void reclassify()
    {
        QFETCH(QString, amount);
        QFETCH(int, changed);
        QFETCH(QString, line202);
        QFETCH(QString, row2101);
        QCOMPARE(
            value(QStringLiteral("SELECT dbo.SP_Acc_CashReclassify(1, ARRAY[202], ?::numeric)"), {amount})
                .toInt(),
            changed);
        value(QStringLiteral("SELECT dbo.SP_Acc_CashCircuit(1, true, ?, ?, p_moeins => ARRAY[211])"),
              {Start, End});
        QVERIFY2(turnoverRows().startsWith(line202), qPrintable(turnoverRows()));
        report(QStringLiteral("Moein"), QStringLiteral(", p_moeins => ARRAY[211]"));
        QCOMPARE(reportRows(), row2101);
        value(QStringLiteral("SELECT dbo.SP_Acc_CashReclassify(1, ARRAY[202], NULL)"));
        value(QStringLiteral("SELECT dbo.SP_Acc_CashCircuit(1, true, ?, ?, p_moeins => ARRAY[211])"),
              {Start, End});
        QVERIFY(turnoverRows().startsWith(QStringLiteral("202:1:1:0/600:0/0")));
    }

    // The window: the cash panel below the Kol level, and drilling into two Kol rows and back selects them
    // again.
    void window()
    {
        TForm_Acc_CashReport form;
        form.MyEdit_StartDate->setText(Start);
        form.MyEdit_EndDate->setText(End);
        form.show();
        DataSet &rows = *form.ADO_TempCashReport;
        const auto codes = [&rows] {
            QStringList list;
            for (int row = 0; row < rows.recordCount(); ++row)
                list << rows.valueAt(row, QStringLiteral("Code")).toString();
            return list;
        };
        QCOMPARE(codes(), (QStringList{"11", "", "12", "21"}));
        const auto total = [&form](const char *name) {
            return form.findChild<QLabel *>(QStringLiteral("Label_") + QLatin1String(name))->text();
        };
        QCOMPARE(total("Increase"), QStringLiteral("1,500"));
        QCOMPARE(total("Decrease"), QStringLiteral("250"));
        QCOMPARE(total("Cash"), QStringLiteral("1,250"));
        QCOMPARE(total("StartCash"), QStringLiteral("500"));
        QCOMPARE(total("EndCash"), QStringLiteral("1,750"));
        QItemSelectionModel *selection = form.MyDBGrid_CashReport->selectionModel();
        for (int row : {2, 3})
            selection->select(rows.index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        form.AclDBClick();
        QCOMPARE(codes(), (QStringList{"1201", "2101", "2102"}));
        QVERIFY(form.AclBackDetail->isEnabled());
        form.AclBackDetailExecute();
        QCOMPARE(codes(), (QStringList{"11", "", "12", "21"}));
        QCOMPARE(form.MyDBGrid_CashReport->SelectedRows(), (QList<int>{2, 3}));
        QVERIFY(!form.AclBackDetail->isEnabled());

        // A cash line nobody classified: the cash figures leave it out, and the window says so and where
        // it is classified.
        const int before = form.Label_Unclassified->isHidden()
                               ? 0
                               : form.Label_Unclassified->text().section(u' ', 0, 0).toInt();
        // Dated after the period the other cases read, which the window is widened to.
        QVERIFY(fVoucher(90, QStringLiteral("1403/09/10"), 100, {{111, "70", "0"}, {121, "0", "70"}}));
        form.MyEdit_EndDate->setText(QStringLiteral("1403/09/30"));
        QVERIFY(form.pSPPerusal());
        QCOMPARE(total("Increase"), QStringLiteral("1,500"));
        QVERIFY(!form.Label_Unclassified->isHidden());
        QCOMPARE(form.Label_Unclassified->text().section(u' ', 0, 0).toInt(), before + 1);
        QVERIFY(form.Label_Unclassified->text().contains(QStringLiteral("«مدیریت وجوه نقد»")));
    }

    // By voucher numbers: the range read by dates gives its numbers, and those numbers give back the
    // dates of their first and last voucher and the same figures.
    void windowByVoucherNumbers()
    {
        TForm_Acc_CashReport form;
        form.MyEdit_StartDate->setText(Start);
        form.MyEdit_EndDate->setText(End);
        form.show();
        const QString startNo = form.MyEdit_StartDocumentNo->text(),
                      endNo = form.MyEdit_EndDocumentNo->text();
        QVERIFY(startNo.toInt() > 0);
        QVERIFY(endNo.toInt() >= startNo.toInt());
        form.RadioButton_DocumentNo->setChecked(true);
        form.MyEdit_StartDate->clear();
        form.MyEdit_EndDate->clear();
        QVERIFY(form.pSPPerusal());
        QCOMPARE(form.MyEdit_StartDocumentNo->text(), startNo);
        QVERIFY(form.MyEdit_StartDate->text() >= Start);
        QVERIFY(form.MyEdit_EndDate->text() <= End);
        QVERIFY(!form.MyEdit_EndDate->text().isEmpty());
        const auto total = [&form](const char *name) {
            return form.findChild<QLabel *>(QStringLiteral("Label_") + QLatin1String(name))->text();
        };
        QCOMPARE(total("Increase"), QStringLiteral("1,500"));
        QCOMPARE(total("Decrease"), QStringLiteral("250"));
    }

    // The turnover window: the amount box offers a line's total, reclassifies part of it, and the filter
    // shows the reclassified lines until they are returned to their class.
    void turnoverWindow()
    {
        TForm_Acc_CashCircuit form;
        form.pManagerForm({{QStringLiteral("2101"), QStringLiteral("فروش کالا")}},
                          [](int, QLabel *) {
                              return !value(QStringLiteral("SELECT dbo.SP_Acc_CashCircuit(1, true, ?, ?, "
                                                           "p_moeins => ARRAY[211])"),
                                            {Start, End})
                                          .isEmpty();
                          },
                          {});
        DataSet &rows = *form.ADO_TempCashCircuit;
        QCOMPARE(rows.recordCount(), 3);
        QVERIFY(rows.locate({QStringLiteral("DRecNo")}, {202}));
        QCOMPARE(form.MyEdit_Amount->text(), QStringLiteral("600"));
        form.MyEdit_Amount->setText(QStringLiteral("300"));
        form.AclChangeExecute();
        QVERIFY(form.fChangeCash());
        form.RadioButton_Change->setChecked(true);
        QCOMPARE(rows.recordCount(), 1);
        QCOMPARE(rows.value(QStringLiteral("NonCashCreditor")).toString().toDouble(), 300.0);
        QVERIFY(form.MyEdit_Amount->isReadOnly());
        form.AclDefaultExecute();
        QCOMPARE(rows.recordCount(), 0);
        form.RadioButton_Default->setChecked(true);
        QCOMPARE(rows.recordCount(), 3);
    }

    // The turnover: the balance brought forward per class, then the lines in date order; a class-2 line
    // without a classification counts wholly as non-cash, a class-1 line without one as neither.
    void turnover_data()
    {
        QTest::addColumn<QString>("accounts");
        QTest::addColumn<QString>("expected");
        QTest::newRow("debtors") << "p_moeins => ARRAY[121]"
                                 << "0:2:2:0/0:0/500 203:2:2:0/400:0/0 301:2:2:0/0:300/0 501:2:2:250/0:0/0";
        QTest::newRow("sales") << "p_totals => ARRAY[21]"
                               << "202:1:1:0/600:0/0 302:1:1:0/0:0/0 403:1:1:0/200:0/0 404:2:2:0/300:0/0";
        QTest::newRow("cash box")
            << "p_moeins => ARRAY[111]"
            << "0:1:1:500/0:0/0 201:1:1:0/1000:0/0 401:1:1:0/200:0/0 402:1:1:0/300:0/0 502:1:1:250/0:0/0";
    }
    void turnover()
    {
        QFETCH(QString, accounts);
        QFETCH(QString, expected);
        value(QStringLiteral("SELECT dbo.SP_Acc_CashCircuit(1, true, ?, ?, %1)").arg(accounts), {Start, End});
        QCOMPARE(turnoverRows(), expected);
    }
};

QTEST_MAIN(TestCashReport)
#include "tst_cashreport.moc"
