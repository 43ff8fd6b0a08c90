#include "LedgerTestSupport.h"
#include "TestDatabase.h"
#include "controls/MyEdit.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "forms/ScriptedResponder.h"
#include "ledger/Unit_Acc_WorkCardChronogram.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>

// The prior-year adjustments worksheet: balances over a span of fiscal years equal to a plain sum over the
// lines, periods by voucher numbers across years, and a drill-down that restricts by whole accounts.
namespace {
using namespace LedgerTest;

struct Line
{
    int moein;
    int person;
    int centre;
    const char *debtor;
    const char *creditor;
};

int nextVoucher = 1;

bool voucher(const QString &year, int number, const QString &date, int state, const QList<Line> &lines)
{
    auto key = [](int recNo, bool quoted) {
        return !recNo   ? QStringLiteral("NULL")
               : quoted ? QStringLiteral("'%1'").arg(recNo)
                        : QString::number(recNo);
    };
    QStringList values;
    for (const Line &l : lines)
        values << QStringList{QString::number(l.moein), key(l.person, false), key(l.person, true),
                              key(l.centre, false),     key(l.centre, true),  QLatin1String(l.debtor),
                              QLatin1String(l.creditor)}
                      .join(QStringLiteral(", "));
    return fVoucher(
        nextVoucher++, year, number, date, state, 1,
        QStringLiteral("RNMoein, RNPersona, CodeFormal, RNCostcenter, CodeCostCenter, Debtor, Creditor"),
        values);
}

const QString Previous = QStringLiteral("1402/01/01");

// The shown rows as "code:start:turnover:end", each signed (debit positive).
QString shown(const DataSet &rows)
{
    QStringList list;
    for (int row = 0; row < rows.recordCount(); ++row) {
        auto net = [&](const char *debit, const char *credit) {
            return QString::number(rows.valueAt(row, QLatin1String(debit)).toDouble() -
                                   rows.valueAt(row, QLatin1String(credit)).toDouble());
        };
        list << rows.valueAt(row, QStringLiteral("Code")).toString() + u':' +
                    net("StartlDebtor", "StartCreditor") + u':' + net("PerusalDebtor", "PerusalCreditor") +
                    u':' + net("DebrisDebtor", "DebrisCreditor");
    }
    return list.join(u' ');
}
} // namespace

class TestWorkCardChronogram : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        ScriptedResponder::start();
        Session.CompanyCode = 1;
        Session.FiscalYearStart = Year;
        Session.FiscalYearEnd = QStringLiteral("1403/12/30");
        Session.TodaySolar = QStringLiteral("1403/11/01");
        QVERIFY(fSetUpYear());
        const PgResult chart = fExecText(
            mainDb(),
            QStringLiteral(
                "INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, FiscalYear, StartFiscalYear, "
                "EndFiscalYear) VALUES (9000, 1, '1402', '1402/01/01', '1402/12/29');"
                "DELETE FROM Main.Tbl_SystemManager WHERE Company = 1;"
                "INSERT INTO Main.Tbl_SystemManager (Company, AccLenGroup, AccLenTotal, AccLenMoein) VALUES "
                "(1, 1, 2, 4);"
                "INSERT INTO Tbl_Acc_DefineGroup (Company, RecNo, CodeGroup, NameGroup) VALUES (1, 1, '1', "
                "'دارایی');"
                "INSERT INTO Tbl_Acc_DefineTotal (Company, RecNo, RefGroup, CodeTotal, NameTotal) VALUES "
                "(1, 11, 1, '11', 'نقد'), (1, 12, 1, '12', 'بدهی');"
                "INSERT INTO Tbl_Acc_DefineMoein (Company, RecNo, RefTotal, CodeMoein, NameMoein, Formal) "
                "VALUES "
                "(1, 111, 11, '1101', 'صندوق', '{2}{4}'), (1, 121, 12, '1201', 'اشخاص', '');"
                "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona) VALUES "
                "(1, 50, '50', 'علی'), (1, 501, '501', 'رضا');"
                "INSERT INTO Tbl_Acc_DefineCostCenter (Company, RecNo, CodeCostCenter, NameCostCenter) "
                "VALUES "
                "(1, 61, '61', 'اداری'), (1, 62, '62', 'فروش')"));
        QVERIFY2(chart.ok(), qPrintable(chart.error()));
        QVERIFY(voucher(Previous, 1, "1402/05/01", 2, {{111, 50, 61, "100", "0"}, {121, 0, 0, "0", "100"}}));
        QVERIFY(voucher(Previous, 2, "1402/06/01", 2, {{111, 501, 61, "30", "0"}, {121, 0, 0, "0", "30"}}));
        QVERIFY(voucher(Year, 1, "1403/02/01", 3, {{111, 50, 62, "0", "40"}, {121, 0, 0, "40", "0"}}));
        // A note never counts.
        QVERIFY(voucher(Year, 2, "1403/03/01", 1, {{111, 50, 61, "999", "0"}, {121, 0, 0, "0", "999"}}));
    }
    void cleanupTestCase() { TestDatabase::pDrop(); }

    // End balances over both years equal the plain sum of the lines that count.
    void endBalancesAreTheLinesSums()
    {
        QCOMPARE(
            value(QStringLiteral("SELECT string_agg(Code || ':' || (DebrisDebtor - DebrisCreditor)::float8, "
                                 "' ' ORDER BY Code) FROM dbo.SP_Acc_WorkCardChronogram(1, 'Moein', false, "
                                 "?, ?, true, '1402/01/01', '1403/12/29')"),
                  {Previous, Year}),
            value(QStringLiteral("SELECT string_agg(CodeMoein || ':' || b::float8, ' ' ORDER BY CodeMoein) "
                                 "FROM (SELECT m.CodeMoein, sum(d.Debtor - d.Creditor) AS b FROM "
                                 "Tbl_Acc_DetailDocumentAccounting d JOIN Tbl_Acc_HeadDocumentAccounting h "
                                 "ON h.Company = d.Company AND h.RecNo = d.RefRecNo JOIN Tbl_Acc_DefineMoein "
                                 "m ON m.Company = d.Company AND m.RecNo = d.RNMoein WHERE h.DocumentStateNo "
                                 "> 1 GROUP BY m.CodeMoein) x")));
    }

    void periods_data()
    {
        QTest::addColumn<QString>("arguments");
        QTest::addColumn<QString>("expected");
        QTest::newRow("by dates across years")
            << "?, ?, true, p_start_date => '1403/01/01', p_end_date => '1403/12/29'"
            << "11:130:-40:90 12:-130:40:-90";
        QTest::newRow("by numbers across years: the dates of those vouchers")
            << "?, ?, false, p_start_no => 2, p_end_no => 1"
            << "11:100:-10:90 12:-100:10:-90";
        QTest::newRow("by numbers within one year") << "?, ?, false, p_start_no => 1, p_end_no => 1"
                                                    << "11:0:100:100 12:0:-100:-100";
    }
    void periods()
    {
        QFETCH(QString, arguments);
        QFETCH(QString, expected);
        const QString end =
            QTest::currentDataTag() == QByteArray("by numbers within one year") ? Previous : Year;
        DataSet rows;
        rows.setSql(
            QStringLiteral("SELECT * FROM dbo.SP_Acc_WorkCardChronogram(1, 'Total', false, %1) ORDER BY Code")
                .arg(arguments),
            {Previous, end});
        rows.open();
        QCOMPARE(shown(rows), expected);
    }

    // Levels are an enumeration: any other text is refused, never read as SQL.
    void unknownLevelRefused()
    {
        QVERIFY(
            !fExecParams(
                 mainDb(),
                 QStringLiteral("SELECT * FROM dbo.SP_Acc_WorkCardChronogram(1, 'Total''; DROP TABLE x; --', "
                                "false, ?, ?, true, '1402/01/01', '1403/12/29')"),
                 {Previous, Year})
                 .ok());
    }

    // The month boxes set the dates of their months, and a typed date chooses its month.
    void monthsSetTheDates()
    {
        TForm_Acc_WorkCardChronogram form;
        form.DBLookupComboBox_StartMonth->setCurrentIndex(1);
        Q_EMIT form.DBLookupComboBox_StartMonth->activated(1);
        form.DBLookupComboBox_EndMonth->setCurrentIndex(2);
        Q_EMIT form.DBLookupComboBox_EndMonth->activated(2);
        QCOMPARE(form.MyEdit_StartDate->text() + u' ' + form.MyEdit_EndDate->text(),
                 QStringLiteral("1403/02/01 1403/03/31"));
        form.MyEdit_EndDate->setText(QStringLiteral("1403/07/15"));
        Q_EMIT form.MyEdit_EndDate->editingFinished();
        QCOMPARE(form.DBLookupComboBox_EndMonth->currentIndex(), 6);
    }

    // Drilling from a Kol to its Moein, a person and the person's cost centres restricts by whole accounts:
    // the person "50" does not take in "501"; going back returns to the rows drilled from.
    void drillDown()
    {
        TForm_Acc_WorkCardChronogram form;
        form.DBLookupComboBox_StartFiscalYear->setCurrentIndex(
            form.DBLookupComboBox_StartFiscalYear->findText(Previous.left(4)));
        form.MyEdit_StartDate->setText(QStringLiteral("1403/01/01"));
        form.FetchInformation();
        QCOMPARE(shown(*form.ADO_WorkCard), QStringLiteral("11:130:-40:90 12:-130:40:-90"));
        QVERIFY(form.ADO_WorkCard->locate({QStringLiteral("Code")}, {QStringLiteral("11")}));
        form.pDrillDown(QStringLiteral("Moein"));
        QCOMPARE(shown(*form.ADO_WorkCard), QStringLiteral("1101:130:-40:90"));
        QVERIFY(form.AclDetails.value(QStringLiteral("Formal"))->isEnabled());
        QVERIFY(!form.AclDetails.value(QStringLiteral("Project"))->isEnabled());
        form.pDrillDown(QStringLiteral("Formal"));
        QCOMPARE(shown(*form.ADO_WorkCard), QStringLiteral("50:100:-40:60 501:30:0:30"));
        QVERIFY(form.ADO_WorkCard->locate({QStringLiteral("Code")}, {QStringLiteral("50")}));
        form.pDrillDown(QStringLiteral("CostCenter"));
        QCOMPARE(shown(*form.ADO_WorkCard), QStringLiteral("61:100:0:100 62:0:-40:-40"));
        QCOMPARE(form.Label_Des->text(), QStringLiteral("کل:11 - نقد/معين:1101 - صندوق/تفضيلي:50 - علی/"));
        QCOMPARE(form.fCircuitRequest().value(QStringLiteral("p_formals")).toList(), QVariantList{50});
        form.AclBackDetailExecute();
        form.AclBackDetailExecute();
        form.AclBackDetailExecute();
        QCOMPARE(form.ADO_WorkCard->value(QStringLiteral("Code")).toString(), QStringLiteral("11"));
        QVERIFY(!form.AclBackDetail->isEnabled());
        QCOMPARE(form.fPrintValues().value(QStringLiteral("Memo_Des")).toString(), QStringLiteral("تراز کل"));
        form.pDrillDown(QStringLiteral("Valuta"));
        QCOMPARE(form.windowTitle(), QStringLiteral("کاربرگ تعدیلات سنواتی_ارزی"));
        form.AclBackDetailExecute();
        QCOMPARE(form.windowTitle(), QStringLiteral("کاربرگ تعدیلات سنواتی_ریالی"));
    }

    // The other form of the period follows: numbers from dates, dates from numbers, across the two years.
    void periodInStep()
    {
        TForm_Acc_WorkCardChronogram form;
        form.DBLookupComboBox_StartFiscalYear->setCurrentIndex(
            form.DBLookupComboBox_StartFiscalYear->findText(Previous.left(4)));
        form.MyEdit_StartDate->setText(QStringLiteral("1402/05/15"));
        form.MyEdit_EndDate->setText(QStringLiteral("1403/12/29"));
        form.OptionDate();
        QCOMPARE(form.MyEdit_StartDocumentNo->text() + u'-' + form.MyEdit_EndDocumentNo->text(),
                 QStringLiteral("2-2"));
        form.RadioButton_DocumentNo->setChecked(true);
        form.MyEdit_StartDocumentNo->setText(QStringLiteral("1"));
        form.MyEdit_EndDocumentNo->setText(QStringLiteral("1"));
        form.OptionDate();
        QCOMPARE(form.MyEdit_StartDate->text() + u'-' + form.MyEdit_EndDate->text(),
                 QStringLiteral("1402/05/01-1403/02/01"));
    }
};

QTEST_MAIN(TestWorkCardChronogram)
#include "tst_workcardchronogram.moc"
