#include "LoanFundFixture.h"
#include "TestDatabase.h"
#include "UserRoles.h"
#include "controls/MyDBGrid.h"
#include "controls/MyDBGridColumns.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "forms/FieldBinder.h"
#include "forms/ScriptedResponder.h"
#include "loanfund/Unit_Loan_Insurance.h"
#include "loanfund/Unit_Loan_RequestLoanList.h"
#include "loanfund/Unit_Loan_RequestMembers.h"
#include "session/Unit_DM_Main.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include <memory>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
constexpr int Clerk = 3;

QString listed(const DataSet &data)
{
    QList<int> ids;
    for (int i = 0; i < data.recordCount(); ++i)
        ids << data.valueAt(i, QStringLiteral("Id")).toInt();
    std::sort(ids.begin(), ids.end());
    QStringList out;
    for (int id : ids)
        out << QString::number(id);
    return out.join(u',');
}

QString expected(const QString &where)
{
    return fValue(QStringLiteral("SELECT coalesce(string_agg(Id::text, ',' ORDER BY Id), '') FROM"
                                 " Tbl_Loan_RequestInsurance WHERE %1")
                      .arg(where));
}
} // namespace

// The insurance request list's filters: the ticked statuses, insert methods and types (none ticked: all;
// settled requests and claims always shown) and one member's requests, each the rows an independent
// query picks; the member list's filters by the active state and by requests.
class tst_LoanInsuranceList : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        Session.CompanyCode = 1;
        Session.TodaySolar = QStringLiteral("1403/06/01");
        QVERIFY(fRun(QString::fromUtf8(LoanFundFixture::Seed)));
        // Every status, insert method and type, spread over two members.
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Loan_DefineInsurance (Id, Company, Code, Name, InsuranceTypeIndex) VALUES"
            " (2, 1, '8', 'درمان', 1);"
            "INSERT INTO Tbl_Loan_InsuranceTreaty (Id, Company, Id_Insurance, Title, AgeRange, "
            "BelowAgeAmount,"
            " AboveAgeAmount, TaxAndTollCalculate) VALUES (20, 1, 2, 'درمان', 60, 1200000, 2400000, false);"
            "SELECT Main.SP_SwitchRule('Loan.InsuranceState', true);"
            "INSERT INTO Tbl_Loan_RequestInsurance (Id, Company, RecNoPersona, Id_Insurance, "
            "Id_InsuranceTreaty,"
            " RequestType_Index, RequestStatus_Index, RequestInsertMethod_Index, StartDate, EndDate, Amount)"
            " SELECT 100 + n, 1, 1 + n % 2, 2, 20, n % 3, (n / 3) % 4, (n / 2) % 3, '1403/01/01', "
            "'1404/01/01',"
            " 1200000 FROM generate_series(0, 23) n;")));
        pAddUser(Clerk, QStringLiteral("کارمند بیمه"), Password, {1004, 1006, 14060, 14061, 14062});
    }

    void cleanupTestCase()
    {
        pRestoreInstallation();
        pDropRoles();
        TestDatabase::pDrop();
    }

    void filters()
    {
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        Session.UserCode = Clerk;
        ScriptedResponder::start();
        {
            TDM_Main dm;
            QVERIFY(dm.CADO_DefineAccessUser());
            TForm_Loan_RequestInsurance form;
            QCOMPARE(listed(*form.ADO_List), expected(QStringLiteral("true")));
            QCOMPARE(LoanFundFixture::fMissingFields(QStringLiteral("Rep_Loan_RequestLoan"), *form.ADO_List),
                     QStringList());
            TLoanRequestMembers *pages = form.PageControl_Requests;
            const QList<QCheckBox *> statuses = pages->CheckBox_Groups[0],
                                     methods = pages->CheckBox_Groups[1], types = pages->CheckBox_Groups[2];
            statuses[1]->setChecked(true);
            // The booklet of the request shown.
            QCOMPARE(LoanFundFixture::fMissingFields(QStringLiteral("Rep_Loan_Payments"), *form.ADO_Payments),
                     QStringList());
            QCOMPARE(listed(*form.ADO_List), expected(QStringLiteral("RequestStatus_Index IN (1, 3)")));
            methods[1]->setChecked(true);
            methods[2]->setChecked(true);
            QCOMPARE(listed(*form.ADO_List),
                     expected(QStringLiteral("RequestStatus_Index IN (1, 3) AND"
                                             " RequestInsertMethod_Index IN (1, 2)")));
            types[0]->setChecked(true);
            QCOMPARE(listed(*form.ADO_List),
                     expected(QStringLiteral(
                         "RequestStatus_Index IN (1, 3) AND RequestInsertMethod_Index IN (1, 2)"
                         " AND RequestType_Index IN (0, 2)")));
            // One member's: the member list's, which follows the request shown while every request is.
            const int member = form.ADO_List->value(QStringLiteral("RecNoPersona")).toInt();
            form.ADO_List->last();
            form.ADO_List->first();
            QCOMPARE(pages->fMember(), member);
            form.RadioButton_Member->setChecked(true);
            QCOMPARE(listed(*form.ADO_List),
                     expected(QStringLiteral(
                                  "RequestStatus_Index IN (1, 3) AND RequestInsertMethod_Index IN (1, 2)"
                                  " AND RequestType_Index IN (0, 2) AND RecNoPersona = %1")
                                  .arg(member)));
            QVERIFY(!listed(*form.ADO_List).isEmpty());
            for (QCheckBox *box : statuses + methods + types)
                box->setChecked(false);
            form.RadioButton_All->setChecked(true);
            QCOMPARE(listed(*form.ADO_List), expected(QStringLiteral("true")));
            // The members: active ones by default, with or without insurance requests.
            const auto members = [pages] {
                QStringList codes;
                for (int row = 0; row < pages->ADO_Members->rowCount(); ++row)
                    codes << pages->ADO_Members->valueAt(row, QStringLiteral("PersonelCode")).toString();
                return codes.join(u',');
            };
            QCOMPARE(members(), QStringLiteral("12,13,14"));
            pages->RadioButton_Requests[0]->setChecked(true);
            QCOMPARE(members(), QStringLiteral("12,13"));
            pages->RadioButton_Requests[1]->setChecked(true);
            QCOMPARE(members(), QStringLiteral("14"));
            QCOMPARE(pages->findChild<QLineEdit *>(QStringLiteral("MyEdit_MemberPersonelCode"))->text(),
                     QStringLiteral("14"));
            pages->RadioButton_Active[1]->setChecked(true);
            QCOMPARE(members(), QString());
            QVERIFY(
                pages->findChild<QLineEdit *>(QStringLiteral("MyEdit_MemberPersonelCode"))->text().isEmpty());
            QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Loan_PersonnelEmploymentHistory SET IsActive = 0"
                                        " WHERE Id_Personnel = (SELECT Id FROM Tbl_Loan_DefinePersonnel"
                                        " WHERE PersonelCode = '14')")));
            pages->pReadMembers();
            QCOMPARE(members(), QStringLiteral("14"));
            pages->RadioButton_Active[2]->setChecked(true);
            pages->RadioButton_Requests[2]->setChecked(true);
            QCOMPARE(members(), QStringLiteral("12,13,14"));
        }
        ScriptedResponder::stop();
        pRestoreInstallation();
    }

    // «مبلغ تایید شده» in grouped rials, as the list shows amounts, also the contract's premium on a new
    // request.
    void shownAmount()
    {
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        Session.UserCode = Clerk;
        ScriptedResponder::start();
        {
            TDM_Main dm;
            QVERIFY(dm.CADO_DefineAccessUser());
            TForm_Loan_RequestInsurance form;
            QVERIFY(!form.ADO_List->isEmpty());
            QCOMPARE(form.MyEdit_Amount->text(), QStringLiteral("1,200,000"));
            form.ADO_List->last();
            QCOMPARE(form.MyEdit_Amount->text(), QStringLiteral("1,200,000"));
            form.AclNew->trigger();
            QVERIFY(form.fEditing());
            QVERIFY(form.MyEdit_Amount->text().isEmpty());
            FieldBinder::pSetLookupKey(form.ComboBox_Treaty, 20);
            QCOMPARE(form.MyEdit_Amount->text(), QStringLiteral("1,200,000"));
            form.AclUndo->trigger();
        }
        ScriptedResponder::stop();
        pRestoreInstallation();
    }

    // Enter in the member data's personnel code lists every member first and finds the member by its code
    // as a number; the national code does the same in the insurance window and within the list as it is
    // filtered in the loan window; a member not listed clears the member's fields. Only the insurance
    // window has the search bar settings, which show the member grid's filter bar.
    void findMember_data()
    {
        QTest::addColumn<bool>("insurance");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("activeOnly");
        QTest::addColumn<QString>("found");
        // clang-format off
        QTest::newRow("insurance code")          << true  << "PersonelCode" << "00014"      << false << "14";
        QTest::newRow("insurance national code") << true  << "NationalCode" << "0012345681" << false << "14";
        QTest::newRow("unknown code")            << true  << "PersonelCode" << "99"         << false << "";
        QTest::newRow("inactive, active listed") << true  << "PersonelCode" << "14"         << true  << "";
        QTest::newRow("loans code")              << false << "PersonelCode" << "14"         << false << "14";
        QTest::newRow("loans national code")     << false << "NationalCode" << "0012345681" << false << "";
        // clang-format on
    }

    void findMember()
    {
        QFETCH(bool, insurance);
        QFETCH(QString, column);
        QFETCH(QString, typed);
        QFETCH(bool, activeOnly);
        QFETCH(QString, found);
        // Member 14 has no request of either kind; it is inactive when only active members are listed.
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Loan_PersonnelEmploymentHistory SET IsActive = ?"
                                    " WHERE Id_Personnel = (SELECT Id FROM Tbl_Loan_DefinePersonnel"
                                    " WHERE PersonelCode = '14')"),
                     {activeOnly ? 0 : 1}));
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        Session.UserCode = Clerk;
        ScriptedResponder::start();
        {
            TDM_Main dm;
            QVERIFY(dm.CADO_DefineAccessUser());
            std::unique_ptr<TLoanRequestForm> form;
            if (insurance)
                form = std::make_unique<TForm_Loan_RequestInsurance>();
            else
                form = std::make_unique<TForm_Loan_RequestLoanList>();
            TLoanRequestMembers *pages = form->PageControl_Requests;
            // The member grid shows its own columns (the insurance requests the members' identity and
            // employment), also after the members are read again.
            const auto shownColumns = [pages] {
                int shown = 0;
                for (int field = 0; field < pages->ADO_Members->columnCount(); ++field)
                    shown += pages->MyDBGrid_Members->ColumnOfField(field) ? 1 : 0;
                return shown;
            };
            QCOMPARE(shownColumns(), insurance ? 20 : 6);
            // Only members with a request of the window's kind listed, and the first of them shown.
            pages->RadioButton_Active[activeOnly ? 0 : 2]->setChecked(true);
            pages->RadioButton_Requests[0]->setChecked(true);
            QCOMPARE(shownColumns(), insurance ? 20 : 6);
            QLineEdit *box = pages->findChild<QLineEdit *>(QStringLiteral("MyEdit_Member") + column);
            QVERIFY(!box->isReadOnly());
            box->setText(typed);
            QTest::keyClick(box, Qt::Key_Return);
            QCOMPARE(pages->MyEdit_MemberPersonelCode->text(),
                     found.isEmpty() && column == u"PersonelCode" ? typed : found);
            QCOMPARE(pages->findChild<QLineEdit *>(QStringLiteral("MyEdit_MemberFamilyPersonel"))
                         ->text()
                         .isEmpty(),
                     found.isEmpty());
            if (!found.isEmpty())
                QCOMPARE(pages->ADO_Members->asString(QStringLiteral("PersonelCode")), found);
            QCOMPARE(bool(pages->ComboBox_SearchBar), insurance);
            if (insurance) {
                QVERIFY(!pages->MyDBGrid_Members->ShowFilterBar());
                pages->ComboBox_SearchBar->setCurrentIndex(1);
                QVERIFY(pages->MyDBGrid_Members->ShowFilterBar());
                QCOMPARE(pages->ComboBox_SearchBar->currentText(), QStringLiteral("نوار جستجو فعال"));
            }
        }
        ScriptedResponder::stop();
        pRestoreInstallation();
    }
};

QTEST_MAIN(tst_LoanInsuranceList)
#include "tst_loaninsurancelist.moc"
