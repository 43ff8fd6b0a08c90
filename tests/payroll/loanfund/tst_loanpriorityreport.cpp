#include "FormMessages.h"
#include "LoanFundFixture.h"
#include "TestDatabase.h"
#include "UserRoles.h"
#include "controls/MyDBGrid.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "forms/ScriptedResponder.h"
#include "loanfund/Unit_Loan_PriorityReportFee.h"
#include "session/Unit_DM_Main.h"

#include <QAction>
#include <QListWidget>
#include <QRadioButton>
#include <QTest>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
constexpr int Clerk = 3;  // saves the list
constexpr int Reader = 4; // reads it only

// The persons grid as "code/kind/amount" rows, sorted.
QString persons(const DataSet &data)
{
    QStringList out;
    for (int i = 0; i < data.recordCount(); ++i)
        out << data.valueAt(i, QStringLiteral("PersonelCode")).toString() + u'/' +
                   data.valueAt(i, QStringLiteral("CodeLoan")).toString() + u'/' +
                   QString::number(qRound64(data.valueAt(i, QStringLiteral("PayPrice")).toDouble()));
    out.sort();
    return out.join(u' ');
}

// The same rows straight from the payroll's requests: loans (type 1) and insurance (2) of the kinds.
QString independent(const QString &loans, const QString &insurance)
{
    return fValue(QStringLiteral(
                      "SELECT coalesce(string_agg(r, ' ' ORDER BY r COLLATE \"C\"), '') FROM (SELECT DISTINCT"
                      " p.MachineCode || '/' || x.c || '/' || x.a::bigint AS r FROM ("
                      " SELECT PersonelCode, CodeLoan AS c, PayPrice AS a FROM Tbl_Fee_RequestLoan WHERE %1"
                      " UNION ALL SELECT PersonelCode, CodeComIns, EmployeePrice + MasterPrice FROM"
                      " Tbl_Fee_RequestComIns WHERE %2) x JOIN Tbl_Fee_DefinePersonel p ON p.PersonelCode ="
                      " x.PersonelCode) t")
                      .arg(loans, insurance));
}

void pickKind(TForm_Loan_PriorityReportFee &form, int code)
{
    form.ADO_LoanList->locate({QStringLiteral("CodeLoan")}, {code});
}
} // namespace

// The detailed report as the fund's clerk uses it: the payroll's loan kinds chosen into an ordered list
// saved for the company under its right, and the persons list that follows the saved kinds, equal to an
// independent reading of the payroll's requests.
class tst_LoanPriorityReport : public QObject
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
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (1, 'یک') ON CONFLICT DO "
            "NOTHING;"
            "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona, FamilyPersona, "
            "Active)"
            " SELECT 1, r, '10' || r, 'نام' || r, 'خانواده' || r, 1 FROM generate_series(1, 3) r;"
            "INSERT INTO Tbl_Fee_DefinePersonel (Company, PersonelCode, RNFormal, MachineCode, WorkStart)"
            " SELECT 1, '10' || r, r, '9' || r, '1400/01/01' FROM generate_series(1, 3) r;"
            "INSERT INTO Tbl_Fee_DefineLoan (Company, CodeLoan, FarsiLoan, LatinLoan) VALUES"
            " (1, 1, 'ضروری', 'L1'), (1, 2, 'مسکن', 'L2'), (1, 3, 'خرید', 'L3');"
            "INSERT INTO Tbl_Fee_DefineComIns (Company, CodeComIns, FarsiComIns, LatinComIns) VALUES"
            " (1, 1, 'درمان', 'C1');"
            // Person 101 has two requests of kind 1 at one amount (one row) and one at another (a second).
            "INSERT INTO Tbl_Fee_RequestLoan (Company, PersonelCode, RequestNO, CodeLoan, PayPrice) VALUES"
            " (1, '101', 1, 1, 5000000), (1, '101', 2, 1, 5000000), (1, '101', 3, 1, 7000000),"
            " (1, '102', 1, 2, 9000000), (1, '103', 1, 3, 1000000);"
            "INSERT INTO Tbl_Fee_RequestComIns (Company, PersonelCode, RequestNO, CodeComIns, StartDate,"
            " EndDate, EmployeePrice, MasterPrice) VALUES (1, '102', 1, 1, '1403/01/01', '1403/12/29', "
            "200000,"
            " 300000);")));
        pAddUser(Clerk, QStringLiteral("کارمند صندوق"), Password, {30, 31, 1392, 1394, 14080});
        pAddUser(Reader, QStringLiteral("خواننده"), Password, {1392, 1394});
    }

    void cleanupTestCase()
    {
        pRestoreInstallation();
        pDropRoles();
        TestDatabase::pDrop();
    }

    void chosenListAndPersons()
    {
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        Session.UserCode = Clerk;
        ScriptedResponder::start();
        {
            TDM_Main dm;
            QVERIFY(dm.CADO_DefineAccessUser());
            TForm_Loan_PriorityReportFee form;
            // Nothing saved: every request of both types.
            QCOMPARE(form.ADO_LoanList->recordCount(), 3);
            QVERIFY(!form.AclOk->isEnabled());
            QCOMPARE(persons(*form.ADO_ListPersonel),
                     independent(QStringLiteral("true"), QStringLiteral("true")));
            QVERIFY(persons(*form.ADO_ListPersonel).contains(QStringLiteral("91/1/5000000 91/1/7000000")));
            QCOMPARE(LoanFundFixture::fMissingFields(QStringLiteral("Rep_Loan_PriorityReportFee"),
                                                     *form.ADO_ListPersonel),
                     QStringList());
            QCOMPARE(form.MyDBGrid_ListPersonel->SelectedRows().size(), form.ADO_ListPersonel->recordCount());
            // Kinds 3 then 1, the second added twice (refused), then moved up.
            pickKind(form, 3);
            QVERIFY(form.fAddItem());
            pickKind(form, 1);
            QVERIFY(form.fAddItem());
            pickKind(form, 1);
            ScriptedResponder::clear();
            QVERIFY(!form.fAddItem());
            QCOMPARE(fShownMessages(),
                     QStringList{QStringLiteral("وام یا بیمه انتخابی در لیست اضافه شده است")});
            QCOMPARE(form.ListBox_Chosen->count(), 2);
            QVERIFY(form.AclOrderUp1->isEnabled());
            QVERIFY(!form.AclOrderDown1->isEnabled());
            form.pMove(-1);
            QCOMPARE(form.fChosenCodes(), (QList<int>{1, 3}));
            form.AclOk->trigger();
            QCOMPARE(fValue(QStringLiteral("SELECT string_agg(Code || ':' || Name, ',' ORDER BY Ranking) FROM"
                                           " Tbl_Loan_ReportLoanList WHERE Type = 1")),
                     QStringLiteral("1:ضروری,3:خرید"));
            QCOMPARE(form.fChosenCodes(), (QList<int>{1, 3}));
            QCOMPARE(persons(*form.ADO_ListPersonel),
                     independent(QStringLiteral("CodeLoan IN (1, 3)"), QStringLiteral("false")));
            // The insurance list is its own.
            form.RadioButton_Insurance->setChecked(true);
            QCOMPARE(form.ListBox_Chosen->count(), 0);
            QCOMPARE(form.ADO_LoanList->recordCount(), 1);
            QCOMPARE(persons(*form.ADO_ListPersonel),
                     independent(QStringLiteral("true"), QStringLiteral("true")));
            QVERIFY(form.fAddItem());
            form.AclOk->trigger();
            QCOMPARE(persons(*form.ADO_ListPersonel),
                     independent(QStringLiteral("false"), QStringLiteral("true")));
            QCOMPARE(persons(*form.ADO_ListPersonel), QStringLiteral("92/1/500000"));
            // A kind made inactive stays in the saved list and its requests still show; it is offered no
            // more.
            pRestoreInstallation();
            QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Fee_DefineLoan SET ON_OFF = 0 WHERE CodeLoan = 3")));
            QCOMPARE(fConnectAs(1, Clerk, Password), QString());
            form.RadioButton_Loan->setChecked(true);
            QCOMPARE(form.ADO_LoanList->recordCount(), 2);
            QCOMPARE(form.fChosenCodes(), (QList<int>{1, 3}));
            QCOMPARE(persons(*form.ADO_ListPersonel),
                     independent(QStringLiteral("CodeLoan IN (1, 3)"), QStringLiteral("false")));
            // Emptied, the list cannot be saved; the stored one stays.
            form.ListBox_Chosen->setCurrentRow(0);
            form.pRemoveItem();
            form.pRemoveItem();
            QVERIFY(!form.AclOk->isEnabled());
            QVERIFY(!form.fSaveList());
            QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Loan_ReportLoanList WHERE Type = 1")),
                     QStringLiteral("2"));
        }
        ScriptedResponder::stop();
        pRestoreInstallation();
    }

    // The list is saved only under its right, however it is written.
    void saveNeedsItsRight()
    {
        QCOMPARE(as(Reader, QStringLiteral("DELETE FROM Tbl_Loan_ReportLoanList")).isEmpty(), false);
        QCOMPARE(
            as(Reader, QStringLiteral("INSERT INTO Tbl_Loan_ReportLoanList (Company, Type, Ranking, Code,"
                                      " Name) VALUES (1, 1, 9, 2, 'مسکن')"))
                .isEmpty(),
            false);
        QCOMPARE(
            as(Clerk, QStringLiteral("UPDATE Tbl_Loan_ReportLoanList SET Ranking = Ranking + 10")).isEmpty(),
            false);
        QCOMPARE(
            fValue(QStringLiteral("SELECT string_agg(Type || ':' || Code, ',' ORDER BY Type, Ranking) FROM"
                                  " Tbl_Loan_ReportLoanList")),
            QStringLiteral("1:1,1:3,2:1"));
    }

private:
    static QString as(int user, const QString &sql)
    {
        const QString error = fConnectAs(1, user, Password);
        if (!error.isEmpty()) return error;
        const QString message = fUserMessage(sql, {});
        pRestoreInstallation();
        return message;
    }
};

QTEST_MAIN(tst_LoanPriorityReport)
#include "tst_loanpriorityreport.moc"
