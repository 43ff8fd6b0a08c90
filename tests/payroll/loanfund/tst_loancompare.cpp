#include "LoanFundFixture.h"
#include "TestDatabase.h"
#include "UserRoles.h"
#include "controls/MyDBGrid.h"
#include "controls/MyDBGridColumns.h"
#include "controls/MyEdit.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "forms/ScriptedResponder.h"
#include "loanfund/Unit_Loan_Compare.h"
#include "session/Unit_DM_Main.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QTest>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
constexpr int Clerk = 3;

// The report's rows as "key/first/second/difference", in the grid's order.
QString shown(const DataSet &data)
{
    QStringList out;
    for (int i = 0; i < data.recordCount(); ++i) {
        const auto n = [&](const char *f) {
            const QVariant v = data.valueAt(i, QLatin1String(f));
            return v.isNull() ? QStringLiteral("-") : QString::number(qRound64(v.toDouble()));
        };
        out << data.valueAt(i, QStringLiteral("DueDate")).toString() +
                   data.valueAt(i, QStringLiteral("GroupKey")).toString() + u'/' + n("FirstAmount") + u'/' +
                   n("SecondAmount") + u'/' + n("Difference");
    }
    return out.join(u' ');
}

QStringList visibleFields(TMyDBGrid *grid)
{
    QStringList out;
    for (int i = 0; i < grid->Columns().Count(); ++i)
        if (grid->Columns().Items(i)->Visible()) out << grid->Columns().Items(i)->FieldName();
    return out;
}
} // namespace

// The comparison report as the fund's clerk reads it: the system's instalments against a bank's monthly
// statement equal an independent matching of the two, by row and summed by month; the bank's paid loans
// against the first instalment of each loan made; the overall loans report without a breakdown.
class tst_LoanCompare : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        Session.CompanyCode = 1;
        Session.TodaySolar = QStringLiteral("1403/06/01");
        Session.FiscalYearStart = QStringLiteral("1403/01/01");
        Session.FiscalYearEnd = QStringLiteral("1403/12/29");
        QVERIFY(fRun(QString::fromUtf8(LoanFundFixture::Seed)));
        pAddUser(Clerk, QStringLiteral("کارمند صندوق"), Password,
                 {30, 31, 1012, 1014, 14020, 14021, 14022, 14023, 14024, 14025, 14070, 14071, 14073});
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        QString value;
        const auto run = [&](const QString &sql, const QVariantList &values = {}) {
            return fUserMessage(sql, values, &value);
        };
        // Two loans paid by the bank; the second's statement says 90,000 a month, the system 100,000.
        QCOMPARE(run(QStringLiteral("SELECT count(*) FROM dbo.SP_Loan_InsertBankFile(1, 1, 0, ?::jsonb)"),
                     {LoanFundFixture::fSheet({{"7", "12", "1", "5", "1403/01/10", "1403/01/15", "1403/02/01",
                                                "1200000", "12", "100000"},
                                               {"8", "13", "1", "5", "1403/01/10", "1403/01/15", "1403/02/01",
                                                "600000", "6", "90000"}})}),
                 QString());
        QCOMPARE(run(QStringLiteral("SELECT count(*) FROM dbo.SP_Loan_ConfirmBankFile(1,"
                                    " dbo.SP_Loan_SaveHeadFiles(1, 0, '1403/01/15', 0, 1), 1)")),
                 QString());
        QCOMPARE(value, QStringLiteral("0"));
        pRestoreInstallation();
        const QString first = fValue(QStringLiteral("SELECT min(Id) FROM Tbl_Loan_RequestLoan"));
        // The bank's monthly statement: the first loan's months 2 and 3, month 3 short.
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        QCOMPARE(run(QStringLiteral("SELECT count(*) FROM dbo.SP_Loan_InsertBankFile(1, 1, 2, ?::jsonb)"),
                     {LoanFundFixture::fSheet({{first, "12", "1", "5", "1403/02/01", "100000"},
                                               {first, "12", "1", "5", "1403/03/01", "80000"}})}),
                 QString());
        QCOMPARE(run(QStringLiteral("SELECT dbo.SP_Loan_SaveHeadFiles(1, 0, '1403/03/05', 2, 1)")),
                 QString());
        pRestoreInstallation();
    }

    void cleanupTestCase()
    {
        pRestoreInstallation();
        pDropRoles();
        TestDatabase::pDrop();
    }

    void reportEqualsIndependentMatching()
    {
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        Session.UserCode = Clerk;
        ScriptedResponder::start();
        {
            TDM_Main dm;
            QVERIFY(dm.CADO_DefineAccessUser());
            TForm_Loan_Compare form;
            QCOMPARE(form.DatePicker_From->text(), QStringLiteral("1403/01/01"));
            QVERIFY(form.DatePicker_MonthFrom->text().isEmpty());
            // The system against the bank's monthly statement, months 2 to 4.
            form.RadioGroup_IndexState->button(2)->click();
            form.DatePicker_MonthFrom->setText(QStringLiteral("1403/02/01"));
            form.DatePicker_MonthTo->setText(QStringLiteral("1403/04/31"));
            QVERIFY(form.fShowReport());
            const QString independent = QStringLiteral(
                "SELECT string_agg(p.Usance_Date || '/' || (p.Amount + p.ProfitAmount)::bigint || '/' ||"
                " coalesce(d.a::bigint::text, '-') || '/' || (p.Amount + p.ProfitAmount - coalesce(d.a, "
                "0))::bigint,"
                " ' ' ORDER BY p.Usance_Date, p.Id_RequestLoan)"
                " FROM Tbl_Loan_PaymentLoan p LEFT JOIN (SELECT d.RequestNo, d.ConfirmDate_Loan, "
                "sum(d.PaymentAmount_Loan) AS a"
                " FROM Tbl_Loan_DetailFiles d JOIN Tbl_Loan_HeadFiles h ON h.Id = d.Id_Head WHERE "
                "h.IndexState = 2"
                " GROUP BY 1, 2) d ON d.RequestNo = p.Id_RequestLoan::text AND d.ConfirmDate_Loan = "
                "p.Usance_Date"
                " WHERE p.Usance_Date BETWEEN '1403/02/01' AND '1403/04/31'");
            QCOMPARE(shown(*form.ADO_Report), fValue(independent));
            QVERIFY(shown(*form.ADO_Report).contains(QStringLiteral("1403/03/01/100000/80000/20000")));
            QVERIFY(shown(*form.ADO_Report).contains(QStringLiteral("1403/04/01/100000/-/100000")));
            QCOMPARE(form.MyDBGrid_Report->Columns().Items(8)->Title().Caption(),
                     QStringLiteral("مبلغ صورت حساب بانک"));
            QVERIFY(!visibleFields(form.MyDBGrid_Report).contains(QStringLiteral("ConfirmedAmount")));
            QCOMPARE(LoanFundFixture::fMissingFields(QStringLiteral("Rep_Loan_Compare"), *form.ADO_Report),
                     QStringList());
            // By month: the same rows summed.
            form.RadioGroup_1->button(1)->click();
            QVERIFY(form.fShowReport());
            QCOMPARE(
                shown(*form.ADO_Report),
                fValue(QStringLiteral(
                    "SELECT string_agg(k || '/' || a || '/' || coalesce(b::text, '-') || '/' || (a - "
                    "coalesce(b, 0)), ' ' ORDER BY k)"
                    " FROM (SELECT left(p.Usance_Date, 7) AS k, sum(p.Amount + p.ProfitAmount)::bigint AS a,"
                    " sum(d.a)::bigint AS b FROM Tbl_Loan_PaymentLoan p LEFT JOIN (SELECT d.RequestNo,"
                    " d.ConfirmDate_Loan, sum(d.PaymentAmount_Loan) AS a FROM Tbl_Loan_DetailFiles d JOIN"
                    " Tbl_Loan_HeadFiles h ON h.Id = d.Id_Head WHERE h.IndexState = 2 GROUP BY 1, 2) d"
                    " ON d.RequestNo = p.Id_RequestLoan::text AND d.ConfirmDate_Loan = p.Usance_Date"
                    " WHERE p.Usance_Date BETWEEN '1403/02/01' AND '1403/04/31' GROUP BY 1) g")));
            QVERIFY(visibleFields(form.MyDBGrid_Report).contains(QStringLiteral("RowCount")));
            QVERIFY(!visibleFields(form.MyDBGrid_Report).contains(QStringLiteral("PersonelCode")));
            QVERIFY(form.Label_Footer->text().startsWith(QStringLiteral("تعداد: 3")));
            // The bank's paid loans against each loan's first instalment.
            form.RadioGroup_IndexState->button(0)->click();
            form.RadioGroup_1->button(7)->click();
            QVERIFY(form.fShowReport());
            QCOMPARE(shown(*form.ADO_Report),
                     QStringLiteral("1403/01/15/100000/100000/0 1403/01/15/90000/100000/-10000"));
            // The overall loans: no breakdown.
            form.RadioGroup_1->button(3)->click();
            form.RadioGroup_IndexState->button(7)->click();
            QVERIFY(!form.GroupBox_Breakdown->isEnabled());
            QCOMPARE(form.fBreakdown(), 7);
            QVERIFY(form.fShowReport());
            QCOMPARE(form.ADO_Report->recordCount(), 2);
            QVERIFY(visibleFields(form.MyDBGrid_Report).contains(QStringLiteral("ConfirmedAmount")));
            QVERIFY(!visibleFields(form.MyDBGrid_Report).contains(QStringLiteral("FirstAmount")));
            form.RadioGroup_IndexState->button(1)->click();
            QVERIFY(form.GroupBox_Breakdown->isEnabled());
            QCOMPARE(form.fBreakdown(), 3);
        }
        ScriptedResponder::stop();
        pRestoreInstallation();
    }
};

QTEST_MAIN(tst_LoanCompare)
#include "tst_loancompare.moc"
