#include "FormMessages.h"
#include "LoanFundFixture.h"
#include "TestDatabase.h"
#include "UserRoles.h"
#include "controls/MyDBGrid.h"
#include "controls/MyDBGridColumns.h"
#include "controls/MyEdit.h"
#include "controls/Unit_FiscalPeriod.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "forms/ScriptedResponder.h"
#include "loanfund/Unit_Loan_Perusal.h"
#include "session/Unit_DM_Main.h"

#include <QItemSelectionModel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
constexpr int Clerk = 3;

// The grid's rows as "code:amount/total/paid/remaining", in the grid's order.
QString shown(const DataSet &data)
{
    QStringList out;
    for (int i = 0; i < data.recordCount(); ++i) {
        const auto n = [&](const char *f) {
            return QString::number(qRound64(data.valueAt(i, QLatin1String(f)).toDouble()));
        };
        out << data.valueAt(i, QStringLiteral("Code")).toString() + u':' + n("SumAmount") + u'/' +
                   n("SumTotalAmount") + u'/' + n("SumPayAmount") + u'/' + n("SumDebrisAmount");
    }
    return out.join(u' ');
}

// The same figures grouped straight from the instalments of the year.
QString direct(const QString &key, const QString &where = QStringLiteral("true"))
{
    return fValue(
        QStringLiteral("SELECT coalesce(string_agg(c || ':' || a || '/' || t || '/' || p || '/' || (t - p), "
                       "' ' ORDER BY c),"
                       " '') FROM (SELECT %1 AS c, sum(p.Amount)::bigint AS a, sum(p.Amount + "
                       "p.ProfitAmount)::bigint AS t,"
                       " sum(coalesce(p.PayAmount, 0) + coalesce(p.PayProfitAmount, 0))::bigint AS p"
                       " FROM Tbl_Loan_PaymentLoan p JOIN Tbl_Loan_RequestLoan r ON r.Id = p.Id_RequestLoan"
                       " JOIN Tbl_Loan_DefinePersonnel m ON m.RecNoPersona = r.RecNoPersona"
                       " JOIN Tbl_Loan_PersonnelEmploymentHistory e ON e.Id = r.Id_PersonnelEmployment"
                       " JOIN Tbl_Acc_DefineCostCenter c ON c.RecNo = e.RNCostCenter"
                       " LEFT JOIN Tbl_Main_Geography gp ON gp.Company = e.Company AND gp.Parent ="
                       " e.Geography_Province"
                       " JOIN Tbl_Loan_DefineLoan k ON k.Id = r.Id_Loan"
                       " WHERE p.Usance_Date BETWEEN '1403/01/01' AND '1403/12/29' AND (%2) GROUP BY 1) g")
            .arg(key, where));
}

void choose(TForm_Loan_Perusal &form, const QString &code)
{
    DataSet *data = form.ADO_Perusal;
    form.MyDBGrid_Perusal->clearSelection();
    for (int i = 0; i < data->recordCount(); ++i)
        if (data->valueAt(i, QStringLiteral("Code")).toString() == code) data->setRecNo(i + 1);
}
} // namespace

// The review as the fund's clerk reads it: each level's totals equal a direct grouping of the period's
// instalments, a drill keeps to the chosen rows through the server's arrays, going back clears that
// filter and chooses the rows again, and the insurance kind retitles the profit column.
class tst_LoanPerusal : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        Session.CompanyCode = 1;
        Session.TodaySolar = QStringLiteral("1403/06/01");
        Session.FiscalYearStart = QStringLiteral("1403/01/01");
        QVERIFY(fRun(QString::fromUtf8(LoanFundFixture::Seed)));
        pAddUser(Clerk, QStringLiteral("کارمند صندوق"), Password,
                 {30, 31, 1012, 1014, 1394, 14020, 14021, 14022, 14023, 14024, 14025, 14070, 14071, 14073});
        // Four loans paid out through a bank statement; one instalment repaid.
        const auto line = [](const char *request, const char *member, const char *kind, const char *first,
                             const char *amount, const char *count) {
            return QStringList{QLatin1String(request),       QLatin1String(member),
                               QStringLiteral("1"),          QLatin1String(kind),
                               QStringLiteral("1403/01/10"), QStringLiteral("1403/01/15"),
                               QLatin1String(first),         QLatin1String(amount),
                               QLatin1String(count),         QStringLiteral("100000")};
        };
        const QString cells = LoanFundFixture::fSheet({line("7", "12", "5", "1403/02/01", "1200000", "12"),
                                                       line("8", "13", "5", "1403/03/01", "700000", "7"),
                                                       line("9", "13", "6", "1403/02/01", "600000", "6"),
                                                       line("10", "14", "6", "1403/05/01", "2400000", "24")});
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        QString value;
        QCOMPARE(
            fUserMessage(QStringLiteral("SELECT count(*) FROM dbo.SP_Loan_InsertBankFile(1, 1, 0, ?::jsonb)"),
                         {cells}, &value),
            QString());
        QCOMPARE(value, QStringLiteral("0"));
        QCOMPARE(fUserMessage(QStringLiteral("SELECT count(*) FROM dbo.SP_Loan_ConfirmBankFile(1,"
                                             " dbo.SP_Loan_SaveHeadFiles(1, 0, '1403/01/15', 0, 1), 1)"),
                              {}, &value),
                 QString());
        QCOMPARE(value, QStringLiteral("0"));
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral(
            "UPDATE Tbl_Loan_PaymentLoan SET Status_Index = 2, PayAmount = Amount, PayProfitAmount = 0"
            " WHERE Id = (SELECT min(Id) FROM Tbl_Loan_PaymentLoan)")));
    }

    void cleanupTestCase()
    {
        pRestoreInstallation();
        pDropRoles();
        TestDatabase::pDrop();
    }

    void totalsDrillAndBack()
    {
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        Session.UserCode = Clerk;
        ScriptedResponder::start();
        {
            TDM_Main dm;
            QVERIFY(dm.CADO_DefineAccessUser());
            TForm_Loan_Perusal form;
            form.Period->MyEdit_StartDate->setText(QStringLiteral("1403/01/01"));
            form.Period->MyEdit_EndDate->setText(QStringLiteral("1403/12/29"));
            form.pRun();
            QCOMPARE(form.vLevels, QStringList{QStringLiteral("CostCenter")});
            QCOMPARE(shown(*form.ADO_Perusal), direct(QStringLiteral("c.CodeCostCenter")));
            QVERIFY(shown(*form.ADO_Perusal).contains(u' '));
            QCOMPARE(LoanFundFixture::fMissingFields(QStringLiteral("Rep_Loan_Perusal"), *form.ADO_Perusal),
                     QStringList());
            QCOMPARE(form.MyDBGrid_Perusal->Columns().Items(0)->Title().Caption(),
                     QStringLiteral("کد مرکز مسئولیت"));
            // Into the members of cost centre 101, then their kinds.
            choose(form, QStringLiteral("101"));
            form.pAutoDrill();
            QCOMPARE(form.vLevels.last(), QStringLiteral("Province"));
            QCOMPARE(shown(*form.ADO_Perusal),
                     direct(QStringLiteral("gp.Name"), QStringLiteral("c.CodeCostCenter = '101'")));
            choose(form, QStringLiteral("فارس"));
            form.pDrill(QStringLiteral("Loan"));
            QCOMPARE(shown(*form.ADO_Perusal),
                     direct(QStringLiteral("k.Code"),
                            QStringLiteral("c.CodeCostCenter = '101' AND gp.Name = 'فارس'")));
            QCOMPARE(form.Label_Description->text(),
                     QStringLiteral("مرکز مسئولیت:101 - اداری/استان:فارس - فارس/"));
            QVERIFY(!form.vDrillButtons.value(QStringLiteral("Loan"))->isEnabled());
            // Several rows at once.
            form.MyDBGrid_Perusal->selectAll();
            form.pDrill(QStringLiteral("Personnel"));
            QCOMPARE(shown(*form.ADO_Perusal),
                     direct(QStringLiteral("m.PersonelCode"),
                            QStringLiteral("c.CodeCostCenter = '101' AND gp.Name = 'فارس'")));
            // Back: the kinds' filter goes, the province's stays, the rows drilled from are chosen again.
            form.pBack();
            QCOMPARE(form.vLevels.last(), QStringLiteral("Loan"));
            QVERIFY(!form.vFilters.contains(QStringLiteral("Loan")));
            QVERIFY(form.vFilters.contains(QStringLiteral("Province")));
            QVERIFY(form.vDrillButtons.value(QStringLiteral("Personnel"))->isEnabled());
            QCOMPARE(form.MyDBGrid_Perusal->fChosenValues(QStringLiteral("Code")).size(),
                     form.ADO_Perusal->recordCount());
            form.pBack();
            form.pBack();
            QCOMPARE(form.vLevels, QStringList{QStringLiteral("CostCenter")});
            QVERIFY(!form.AdvGlowButton_Back->isEnabled());
            QCOMPARE(shown(*form.ADO_Perusal), direct(QStringLiteral("c.CodeCostCenter")));
            // A changed period is told until the review runs again.
            form.Period->MyEdit_EndDate->setText(QStringLiteral("1403/03/31"));
            Q_EMIT form.Period->changed();
            QVERIFY(!form.Label_Changed->isHidden());
            form.AdvGlowButton_Filter->click();
            QVERIFY(form.Label_Changed->isHidden());
            QCOMPARE(shown(*form.ADO_Perusal), direct(QStringLiteral("c.CodeCostCenter"),
                                                      QStringLiteral("p.Usance_Date <= '1403/03/31'")));
            // Insurance: the profit column is the value-added tax, the review restarts at the kinds.
            form.RadioButton_Insurance->setChecked(true);
            QCOMPARE(form.vLevels, QStringList{QStringLiteral("Loan")});
            QCOMPARE(form.MyDBGrid_Perusal->Columns().Items(3)->Title().Caption(),
                     QStringLiteral("ارزش افزوده"));
            QCOMPARE(form.ADO_Perusal->recordCount(), 0);
        }
        ScriptedResponder::stop();
        pRestoreInstallation();
    }
};

QTEST_MAIN(tst_LoanPerusal)
#include "tst_loanperusal.moc"
