#include "PostingSessions.h"
#include "TestDatabase.h"
#include "UserRoles.h"
#include "data/Session.h"
#include "data/Unit_Connections.h"
#include "loanfund/Unit_Loan_Formula.h"

#include <QSqlQuery>
#include <QTest>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
constexpr int Clerk = 3;    // every right of the fund
constexpr int Viewer = 4;   // opens the request list and adds requests, moves no money
constexpr int Stranger = 7; // the clerk's rights in the second company
const QList<int> ClerkRights{1001,  1009,  1011,  1012,  1014,  14001, 14002, 14003, 14010,
                             14011, 14012, 14013, 14014, 14015, 14020, 14021, 14022, 14023,
                             14024, 14025, 14026, 14030, 14031, 14032, 14040, 14041, 14042};

const QString Operation = QStringLiteral("SELECT Error FROM dbo.SP_Loan_RequestLoan_CalculateAndSave(1, ?, "
                                         "?, ?, ?, ?::numeric, ?, ?)");

QString state()
{
    return fValue(QStringLiteral("SELECT (SELECT string_agg(to_jsonb(r)::text, ';' ORDER BY r.Id) FROM "
                                 "Tbl_Loan_RequestLoan r) || '|' ||"
                                 " coalesce((SELECT string_agg(to_jsonb(p)::text, ';' ORDER BY p.Id) FROM "
                                 "Tbl_Loan_PaymentLoan p), '')"));
}
} // namespace

// What the server holds for the loan fund, whoever writes: codes unique as numbers, one active employment
// record, the request's state only through its operations, each money-moving step under its own right for
// the session's own user, exact schedules, undo to the exact rows, and vouchers that post each movement once.
class tst_LoanFundServer : public QObject
{
    Q_OBJECT

    static QString as(int user, const QString &sql, const QVariantList &values = {}, int company = 1,
                      QString *value = nullptr)
    {
        const QString error = fConnectAs(company, user, Password);
        if (!error.isEmpty()) return QStringLiteral("<connect: %1>").arg(error);
        const QString message = fUserMessage(sql, values, value);
        pRestoreInstallation();
        return message;
    }

    int vRequest = 0;

    QString run(const QString &operation, const QString &date, const QString &amount = QStringLiteral("0"),
                int count = 0, const QString &first = {}, int payment = 0, int user = Clerk)
    {
        QString error;
        const QString message =
            as(user, Operation, {vRequest, payment, operation, date, amount, count, first}, 1, &error);
        return message.isEmpty() ? error : message;
    }

    // The request confirmed for 900,000 and paid out in three instalments from 1403/02/01, all three
    // settled on 1403/05/01.
    void pSettledInstalments()
    {
        QCOMPARE(run(QStringLiteral("Confirm"), QStringLiteral("1403/01/15"), QStringLiteral("900000")),
                 QString());
        QCOMPARE(run(QStringLiteral("CalculatePayments"), QStringLiteral("1403/01/16"), QStringLiteral("0"),
                     3, QStringLiteral("1403/02/01")),
                 QString());
        for (int i = 0; i < 3; ++i)
            QCOMPARE(run(QStringLiteral("Clearing"), QStringLiteral("1403/05/01"), QStringLiteral("0"), 0, {},
                         payment(i)),
                     QString());
    }

    int payment(int row) const
    {
        return fValue(QStringLiteral("SELECT Id FROM Tbl_Loan_PaymentLoan WHERE Id_RequestLoan = ? ORDER BY"
                                     " Usance_Date OFFSET ? LIMIT 1"),
                      {vRequest, row})
            .toInt();
    }

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        Session.CompanyCode = 1;
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (1, 'یک'), (2, 'دو')"
            " ON CONFLICT DO NOTHING;"
            "UPDATE Tbl_Main_DefineCompany SET IsPrimary = CASE CompanyID WHEN 1 THEN 1 ELSE 0 END")));
        pAddUser(Clerk, QStringLiteral("کارمند صندوق"), Password, ClerkRights);
        pAddUser(Viewer, QStringLiteral("بی حق"), Password, {1012, 14020});
        pAddUser(Stranger, QStringLiteral("غریبه"), Password, ClerkRights, 2);
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, FiscalYear, StartFiscalYear, "
            "EndFiscalYear)"
            " VALUES (9001, 1, '1403', '1403/01/01', '1403/12/29');"
            "INSERT INTO Tbl_Main_FiscalYearNumber (Company, RecNo, StartFiscalYear, Automatic, StartNumber,"
            " EndNumber) VALUES (1, 9001, '1403/01/01', 1, 1, 9999);"
            "INSERT INTO Tbl_Main_DocumentNumber (Company, RecNo, IndexDocument) VALUES (1, 9001, 400);"
            "INSERT INTO Tbl_Acc_DefineMoein (Company, RecNo, CodeMoein, NameMoein, Formal, Active) VALUES"
            " (1, 10, '1101', 'بانک', '', 1), (1, 11, '1102', 'وام کارکنان', '{2}', 1), (1, 12, '6101', "
            "'درآمد بهره', '', 1);"
            "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona, FamilyPersona)"
            " SELECT c, r, '100' || r, 'نام' || r, 'خانواده' || r FROM generate_series(1, 2) c, "
            "generate_series(1, 3) r;"
            "INSERT INTO Tbl_Fee_DefineEmployeeType (Company, EmployeeCode, EmployeeName) VALUES (1, 1, "
            "'رسمی');")));
    }

    void cleanupTestCase()
    {
        pRestoreInstallation();
        pDropRoles();
        TestDatabase::pDrop();
    }

    // Member 12 (person 1) with an active employment record; group, kind and a contract (ceiling 5,000,000,
    // monthly, 4 % interest a year, no formula); group accounts; one request of 1,000,000 under review,
    // entered by the clerk.
    void init()
    {
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral(
            "TRUNCATE Tbl_Acc_DetailDocumentAccounting, Tbl_Acc_HeadDocumentAccounting, "
            "Acc.Tbl_PostedDocuments;"
            "DELETE FROM Tbl_Loan_TempAdverts; DELETE FROM Tbl_Loan_TempAccounting; DELETE FROM "
            "Tbl_Loan_PaymentLoan;"
            "DELETE FROM Tbl_Loan_RequestLoan;"
            "DELETE FROM Tbl_Loan_FixMoein; DELETE FROM Tbl_Loan_DefineLoanTreaty; DELETE FROM "
            "Tbl_Loan_DefineLoan;"
            "DELETE FROM Tbl_Loan_GroupLoan; DELETE FROM Tbl_Loan_DefinePersonnel;"
            "INSERT INTO Tbl_Main_Geography (Company, Child, Parent, Name) VALUES (1, 1, 98, 'ايران'), (1, "
            "2, 10, 'تهران')"
            " ON CONFLICT DO NOTHING;"
            "INSERT INTO Tbl_Loan_DefinePersonnel (Company, PersonelCode, RecNoPersona, NationalCode, "
            "Iranian, BirthPlaceCode, EmissionPlaceCode, RefCountery, IndexDutyState, Certificate)"
            " VALUES (1, '12', 1, '0012345679', 1, 10, 10, 98, 0, '12');"
            "INSERT INTO Tbl_Acc_DefineCostCenter (Company, RecNo, CodeCostCenter, NameCostCenter)"
            " SELECT 1, 9070, '970', 'اداری' WHERE NOT EXISTS (SELECT 1 FROM Tbl_Acc_DefineCostCenter"
            " WHERE RecNo = 9070);"
            "INSERT INTO Tbl_Loan_PersonnelEmploymentHistory (Company, Id_Personnel, EmployeeCode, "
            "StartDate, EndDate, RNCostCenter, IsActive)"
            " SELECT 1, Id, 1, '1400/01/01', '1401/12/29', 9070, 1 FROM Tbl_Loan_DefinePersonnel;"
            "INSERT INTO Tbl_Loan_GroupLoan (Id, Company, GroupName) VALUES (1, 1, 'وام ضروری');"
            "INSERT INTO Tbl_Loan_DefineLoan (Id, Company, Id_GroupLoan, Code, Name) VALUES (1, 1, 1, '1', "
            "'ضروری');"
            "INSERT INTO Tbl_Loan_DefineLoanTreaty (Id, Company, Id_Loan, Title, MaxLoan, HasProfit, "
            "ProfitRate,"
            " MaxPaymentNumber) VALUES (1, 1, 1, 'قرارداد', 5000000, true, 4, 36);"
            "INSERT INTO Tbl_Loan_FixMoein (Company, Id_GroupLoan, RNMoein_Amount, RNMoein_TotalAmount,"
            " RNMoein_PayAmount, RNMoein_PayProfitAmount, RNMoein_PayTotalAmount) VALUES (1, 1, 11, 10, 11, "
            "12, 10);")));
        QCOMPARE(
            as(Clerk, QStringLiteral("INSERT INTO Tbl_Loan_RequestLoan (Company, RequestNo, RecNoPersona,"
                                     " Id_GroupLoan, Id_Loan, Id_TreatyLoan, RequestDate, RequestAmount)"
                                     " VALUES (1, 1, 1, 1, 1, 1, '1403/01/10', 1000000)")),
            QString());
        vRequest = fValue(QStringLiteral("SELECT max(Id) FROM Tbl_Loan_RequestLoan")).toInt();
    }

    // Codes are numbers: a second member or kind whose code is the same number is refused.
    void codesAreNumbers_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("passes");
        const QString member = QStringLiteral("INSERT INTO Tbl_Loan_DefinePersonnel (Company, PersonelCode,"
                                              " RecNoPersona, BirthPlaceCode, EmissionPlaceCode, RefCountery,"
                                              " IndexDutyState, Certificate)"
                                              " VALUES (1, '%1', 2, 10, 10, 98, 0, '13')");
        const QString kind =
            QStringLiteral("INSERT INTO Tbl_Loan_DefineLoan (Company, Id_GroupLoan, Code, Name)"
                           " VALUES (1, 1, '%1', 'دیگر')");
        QTest::newRow("member 00012") << member.arg(QStringLiteral("00012")) << false;
        QTest::newRow("member 13") << member.arg(QStringLiteral("13")) << true;
        QTest::newRow("member not digits") << member.arg(QStringLiteral("12a")) << false;
        QTest::newRow("kind 001") << kind.arg(QStringLiteral("001")) << false;
        QTest::newRow("kind 2") << kind.arg(QStringLiteral("2")) << true;
    }

    void codesAreNumbers()
    {
        QFETCH(QString, sql);
        QFETCH(bool, passes);
        const QString message = as(Clerk, sql);
        QVERIFY2(message.isEmpty() == passes, qPrintable(message));
    }

    // A new member's person is an active detail account; a member whose person became inactive later is
    // still saved.
    void memberOfActivePerson_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("passes");
        QTest::newRow("new, person active")
            << QStringLiteral("INSERT INTO Tbl_Loan_DefinePersonnel (Company, PersonelCode, RecNoPersona,"
                              " BirthPlaceCode, EmissionPlaceCode, RefCountery, IndexDutyState, Certificate)"
                              " VALUES (1, '13', 3, 10, 10, 98, 0, '13')")
            << true;
        QTest::newRow("new, person inactive")
            << QStringLiteral("INSERT INTO Tbl_Loan_DefinePersonnel (Company, PersonelCode, RecNoPersona,"
                              " BirthPlaceCode, EmissionPlaceCode, RefCountery, IndexDutyState, Certificate)"
                              " VALUES (1, '13', 2, 10, 10, 98, 0, '13')")
            << false;
        QTest::newRow("kept, person inactive")
            << QStringLiteral("UPDATE Tbl_Loan_DefinePersonnel SET Certificate = '55' WHERE RecNoPersona = 1")
            << true;
    }

    void memberOfActivePerson()
    {
        QFETCH(QString, sql);
        QFETCH(bool, passes);
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Acc_DefinePersona SET Active = 0 WHERE Company = 1 AND"
                                    " RecNo IN (1, 2)")));
        const QString message = as(Clerk, sql);
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Acc_DefinePersona SET Active = 1 WHERE Company = 1")));
        QVERIFY2(message.isEmpty() == passes, qPrintable(message));
        if (!passes) QVERIFY2(message.contains(QStringLiteral("غیر فعال")), qPrintable(message));
    }

    // Loan kinds sit only in the groups at the bottom of the tree, whoever writes: no kind in a group with
    // sub-groups, no sub-group under a group holding kinds.
    void kindsInLeafGroups_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("refusal");
        const QString kind =
            QStringLiteral("INSERT INTO Tbl_Loan_DefineLoan (Company, Id_GroupLoan, Code, Name)"
                           " VALUES (1, %1, '7', 'دیگر')");
        const QString leaf = QStringLiteral("فقط آخرین لایه قابل انتخاب است!");
        const QString holds = QStringLiteral("در گروه انتخابی تسهیلات تعریف شده است");
        QTest::newRow("sub-group under a group holding kinds")
            << QStringLiteral(
                   "INSERT INTO Tbl_Loan_GroupLoan (Company, ParentId, GroupName) VALUES (1, 1, 'زیر')")
            << holds;
        QTest::newRow("group moved under a group holding kinds")
            << QStringLiteral("UPDATE Tbl_Loan_GroupLoan SET ParentId = 1 WHERE Id = 4") << holds;
        QTest::newRow("kind in a group with sub-groups") << kind.arg(3) << leaf;
        QTest::newRow("kind moved to a group with sub-groups")
            << QStringLiteral("UPDATE Tbl_Loan_DefineLoan SET Id_GroupLoan = 3 WHERE Id = 1") << leaf;
        QTest::newRow("kind in a bottom group") << kind.arg(4) << QString();
        QTest::newRow("group at the top")
            << QStringLiteral(
                   "INSERT INTO Tbl_Loan_GroupLoan (Company, ParentId, GroupName) VALUES (1, 0, 'بالا')")
            << QString();
    }

    void kindsInLeafGroups()
    {
        QFETCH(QString, sql);
        QFETCH(QString, refusal);
        QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Loan_GroupLoan (Id, Company, ParentId, GroupName) VALUES"
                                    " (3, 1, 0, 'مسکن'), (4, 1, 3, 'خرید')")));
        QCOMPARE(as(Clerk, sql), refusal);
    }

    // Loan contracts are made and deleted in the primary company (1) only, whoever writes; the second company
    // edits its own.
    void contractsInThePrimaryCompany_data()
    {
        QTest::addColumn<int>("user");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("passes");
        QTest::newRow("new, primary") << Clerk
                                      << QStringLiteral("INSERT INTO Tbl_Loan_DefineLoanTreaty (Id, Company,"
                                                        " Id_Loan, Title) VALUES (22, 1, 1, 'دیگر')")
                                      << true;
        QTest::newRow("new, second company")
            << Stranger
            << QStringLiteral("INSERT INTO Tbl_Loan_DefineLoanTreaty (Id, Company, Id_Loan, Title)"
                              " VALUES (23, 2, 21, 'دیگر')")
            << false;
        QTest::newRow("deleted, second company")
            << Stranger << QStringLiteral("DELETE FROM Tbl_Loan_DefineLoanTreaty WHERE Id = 21") << false;
        QTest::newRow("changed, second company")
            << Stranger << QStringLiteral("UPDATE Tbl_Loan_DefineLoanTreaty SET Title = 'تازه' WHERE Id = 21")
            << true;
    }

    void contractsInThePrimaryCompany()
    {
        QFETCH(int, user);
        QFETCH(QString, sql);
        QFETCH(bool, passes);
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Loan_GroupLoan (Id, Company, GroupName) VALUES (21, 2, 'ضروری');"
            "INSERT INTO Tbl_Loan_DefineLoan (Id, Company, Id_GroupLoan, Code, Name) VALUES (21, 2, 21, '1', "
            "'ضروری');"
            "INSERT INTO Tbl_Loan_DefineLoanTreaty (Id, Company, Id_Loan, Title) VALUES (21, 2, 21, "
            "'قرارداد');")));
        const QString message = as(user, sql, {}, user == Stranger ? 2 : 1);
        QVERIFY2(message.isEmpty() == passes, qPrintable(message));
        if (!passes) QVERIFY2(message.contains(QStringLiteral("تنها در شرکت اصلی")), qPrintable(message));
    }

    // A contract of an on-account kind is paid back in one sum whatever interval it is written with; another
    // kind's keeps its own.
    void onAccountInOneSum_data()
    {
        QTest::addColumn<int>("payIndex");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<int>("interval");
        QTest::addColumn<int>("contract");
        const QString insert = QStringLiteral("INSERT INTO Tbl_Loan_DefineLoanTreaty (Id, Company, Id_Loan,"
                                              " Title, PayMentIndex) VALUES (2, 1, 1, 'دیگر', 2)");
        const QString update = QStringLiteral("UPDATE Tbl_Loan_DefineLoanTreaty SET PayMentIndex = 2");
        QTest::newRow("on account, new") << 2 << insert << 5 << 2;
        QTest::newRow("on account, changed") << 2 << update << 5 << 1;
        QTest::newRow("fixed, new") << 0 << insert << 2 << 2;
        QTest::newRow("fixed, changed") << 0 << update << 2 << 1;
    }

    void onAccountInOneSum()
    {
        QFETCH(int, payIndex);
        QFETCH(QString, sql);
        QFETCH(int, interval);
        QFETCH(int, contract);
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Loan_DefineLoan SET PayIndex = ? WHERE Id = 1"), {payIndex}));
        QCOMPARE(as(Clerk, sql), QString());
        QCOMPARE(fValue(QStringLiteral("SELECT PayMentIndex FROM Tbl_Loan_DefineLoanTreaty WHERE Id = ?"),
                        {contract}),
                 QString::number(interval));
    }

    // A member never has two active employment records: a record saved active makes the others inactive,
    // the active one deleted hands over to the latest other; the member is active while it has one.
    void oneActiveEmployment()
    {
        const QString member = fValue(QStringLiteral("SELECT Id FROM Tbl_Loan_DefinePersonnel"));
        const QString active =
            QStringLiteral("SELECT string_agg(e.StartDate || '=' || e.IsActive, ' ' ORDER BY e.Id) ||"
                           " '/' || min(m.IsActive) FROM Tbl_Loan_PersonnelEmploymentHistory e"
                           " JOIN Tbl_Loan_DefinePersonnel m ON m.Id = e.Id_Personnel");
        QCOMPARE(fValue(active), QStringLiteral("1400/01/01=1/1"));
        const QString add = QStringLiteral(
            "INSERT INTO Tbl_Loan_PersonnelEmploymentHistory (Company, Id_Personnel,"
            " EmployeeCode, RNCostCenter, StartDate, EndDate, IsActive) VALUES (1, ?, 1, 9070, ?, ?, 1)");
        QCOMPARE(as(Clerk, add, {member, QStringLiteral("1402/01/01"), QStringLiteral("1402/12/29")}),
                 QString());
        QCOMPARE(fValue(active), QStringLiteral("1400/01/01=0 1402/01/01=1/1"));
        // Two active records in one statement, or an end not after the start, are refused.
        QVERIFY(!as(Clerk, QStringLiteral("UPDATE Tbl_Loan_PersonnelEmploymentHistory SET IsActive = 1"))
                     .isEmpty());
        QCOMPARE(as(Clerk, add, {member, QStringLiteral("1403/01/01"), QStringLiteral("1403/01/01")}),
                 QStringLiteral("تاریخ پایان نمی تواند از تاریخ شروع کوچکتر باشد"));
        QCOMPARE(
            as(Clerk, QStringLiteral("DELETE FROM Tbl_Loan_PersonnelEmploymentHistory WHERE IsActive = 1")),
            QString());
        QCOMPARE(fValue(active), QStringLiteral("1400/01/01=1/1"));
        QCOMPARE(as(Clerk, QStringLiteral("UPDATE Tbl_Loan_PersonnelEmploymentHistory SET IsActive = 0")),
                 QString());
        QCOMPARE(fValue(active), QStringLiteral("1400/01/01=0/0"));
        // The writer does not set the member's state itself.
        QCOMPARE(as(Clerk, QStringLiteral("UPDATE Tbl_Loan_DefinePersonnel SET IsActive = 1")), QString());
        QCOMPARE(fValue(QStringLiteral("SELECT IsActive FROM Tbl_Loan_DefinePersonnel")),
                 QStringLiteral("0"));
    }

    // A new request is under review and stamped with the session's user; its state, decision and schedule
    // are not the writer's; its amount stays within the contract's ceiling.
    void requestRules_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::newRow("state") << "UPDATE Tbl_Loan_RequestLoan SET RequestStatus_Index = 3";
        QTest::newRow("confirmed amount") << "UPDATE Tbl_Loan_RequestLoan SET ConfirmedAmount = 9";
        QTest::newRow("voucher") << "UPDATE Tbl_Loan_RequestLoan SET AdvertNo = 9";
        QTest::newRow("above the ceiling") << "UPDATE Tbl_Loan_RequestLoan SET RequestAmount = 5000001";
        QTest::newRow("instalment")
            << "INSERT INTO Tbl_Loan_PaymentLoan (Company, Id_RequestLoan, Usance_Date, Amount) SELECT 1, Id,"
               " '1403/02/01', 1 FROM Tbl_Loan_RequestLoan";
        QTest::newRow("journal") << "DELETE FROM Tbl_Loan_RequestLoanJournal";
        QTest::newRow("a member who has died, no relative")
            << "UPDATE Tbl_Loan_RequestLoan SET RequestAmount = 999 WHERE dbo.Fun_Loan_MemberByCode(1, '12') "
               "IN"
               " (SELECT Id FROM Tbl_Loan_DefinePersonnel WHERE Status_Index = 29)";
        QTest::newRow("a member who has left") << "UPDATE Tbl_Loan_RequestLoan SET RequestAmount = 999";
        QTest::newRow("formula with ;")
            << "UPDATE Tbl_Loan_DefineLoanTreaty SET PaymentLatinFormul = 'ConfirmedAmount; SELECT 1'";
        QTest::newRow("formula with a function")
            << "UPDATE Tbl_Loan_DefineLoanTreaty SET PaymentLatinFormul = 'pg_sleep(1)'";
    }

    void requestRules()
    {
        QFETCH(QString, sql);
        if (QByteArray(QTest::currentDataTag()).startsWith("a member who has died"))
            QCOMPARE(
                as(Clerk, QStringLiteral("UPDATE Tbl_Loan_PersonnelEmploymentHistory SET Status_Index = 29")),
                QString());
        // (the installation marks the member as left; only its own rule switch lets it)
        if (QByteArray(QTest::currentDataTag()).startsWith("a member who has left"))
            QVERIFY(fRun(QStringLiteral("SELECT Main.SP_SwitchRule('Loan.MemberActive', true);"
                                        "UPDATE Tbl_Loan_DefinePersonnel SET IsActive = 0;"
                                        "SELECT Main.SP_SwitchRule('Loan.MemberActive', false);")));
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT RequestStatus_Index || '/' || InsertUserId FROM Tbl_Loan_RequestLoan")),
                 QStringLiteral("0/%1").arg(Clerk));
        const QString before = state();
        QVERIFY(!as(Clerk, sql).isEmpty());
        QCOMPARE(state(), before);
    }

    // A request's guarantees: added by a user with the request's new right, changed only with its edit
    // right, and never written onto another company's request.
    void guarantees()
    {
        const QString add = QStringLiteral("INSERT INTO Tbl_Loan_RequestLoanDetails (Company, Id_RequestLoan,"
                                           " GuarantorType_Index, Guarantor_Name) VALUES (?, ?, 1, 'ضامن')");
        QCOMPARE(as(Viewer, add, {1, vRequest}), QString());
        QVERIFY(!as(Viewer, QStringLiteral("UPDATE Tbl_Loan_RequestLoanDetails SET Guarantor_Name = 'دیگر'"))
                     .isEmpty());
        QVERIFY(!as(Stranger, add, {2, vRequest}, 2).isEmpty());
        QVERIFY(!as(Stranger, add, {1, vRequest}, 2).isEmpty());
        QCOMPARE(as(Stranger, QStringLiteral("DELETE FROM Tbl_Loan_RequestLoanDetails"), {}, 2), QString());
        QCOMPARE(
            fValue(QStringLiteral("SELECT string_agg(Guarantor_Name, ',') FROM Tbl_Loan_RequestLoanDetails")),
            QStringLiteral("ضامن"));
    }

    // Each money-moving step, called directly by a user without its right or by another company's user, is
    // refused and changes nothing.
    void moneyNeedsRights_data()
    {
        QTest::addColumn<int>("user");
        QTest::addColumn<QString>("operation");
        QTest::addColumn<int>("stage"); // 0 under review, 1 confirmed, 3 paid out with a settled instalment
        for (const char *op : {"Confirm", "Decline"})
            QTest::newRow(op) << Viewer << op << 0;
        QTest::newRow("CalculatePayments") << Viewer << "CalculatePayments" << 1;
        for (const char *op : {"Clearing", "DelClearing", "DelClearingAll", "ClearingAll", "Extend",
                               "UndoLastChanges", "ClearingPart", "Surchange"})
            QTest::newRow(op) << Viewer << op << 3;
        QTest::newRow("another company confirms") << Stranger << "Confirm" << 0;
        QTest::newRow("another company pays out") << Stranger << "CalculatePayments" << 1;
        QTest::newRow("another company settles") << Stranger << "ClearingAll" << 3;
    }

    void moneyNeedsRights()
    {
        QFETCH(int, user);
        QFETCH(QString, operation);
        QFETCH(int, stage);
        if (stage >= 1)
            QCOMPARE(run(QStringLiteral("Confirm"), QStringLiteral("1403/01/15"), QStringLiteral("900000")),
                     QString());
        if (stage >= 3) {
            QCOMPARE(run(QStringLiteral("CalculatePayments"), QStringLiteral("1403/01/16"),
                         QStringLiteral("0"), 3, QStringLiteral("1403/02/01")),
                     QString());
            QCOMPARE(run(QStringLiteral("Clearing"), QStringLiteral("1403/02/01"), QStringLiteral("0"), 0, {},
                         payment(0)),
                     QString());
        }
        const QString before = state();
        const QString message = as(user, Operation,
                                   {vRequest, payment(1), operation, QStringLiteral("1403/02/01"),
                                    QStringLiteral("900000"), 3, QStringLiteral("1403/03/01")},
                                   user == Stranger ? 2 : 1);
        QVERIFY2(!message.isEmpty(), qPrintable(operation));
        QCOMPARE(state(), before);
    }

    // The life of a loan: confirmed, paid out in three instalments whose principal parts sum to the
    // confirmed amount exactly, each with the interest the server works out, repaid, and a day's changes
    // taken back to the very rows they were.
    void lifecycle()
    {
        QCOMPARE(run(QStringLiteral("Confirm"), QStringLiteral("1403/01/15"), QStringLiteral("1000000")),
                 QString());
        QCOMPARE(run(QStringLiteral("Confirm"), QStringLiteral("1403/01/15"), QStringLiteral("1000000")),
                 QStringLiteral("درخواست در وضعیت بررسی نیست."));
        QCOMPARE(
            fValue(QStringLiteral("SELECT RequestStatus_Index || '/' || trim_scale(ConfirmedAmount) || '/' ||"
                                  " UpdateUserId FROM Tbl_Loan_RequestLoan")),
            QStringLiteral("1/1000000/%1").arg(Clerk));
        QCOMPARE(run(QStringLiteral("CalculatePayments"), QStringLiteral("1403/01/16"), QStringLiteral("0"),
                     3, QStringLiteral("1403/02/31")),
                 QString());
        // 4 % a year on what is left: 1,000,000, 666,667 and 333,334 for a month each.
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT string_agg(Usance_Date || ' ' || trim_scale(Amount) || '+' ||"
                     " trim_scale(ProfitAmount), ', ' ORDER BY Usance_Date) FROM Tbl_Loan_PaymentLoan")),
                 QStringLiteral("1403/02/31 333333+3333, 1403/03/31 333333+2222, 1403/04/31 333334+1111"));
        QCOMPARE(fValue(QStringLiteral("SELECT sum(Amount) = 1000000 FROM Tbl_Loan_PaymentLoan")),
                 QStringLiteral("true"));
        const QString paidOut = state();
        for (int i = 0; i < 2; ++i)
            QCOMPARE(run(QStringLiteral("Clearing"), QStringLiteral("1403/03/01"), QStringLiteral("0"), 0, {},
                         payment(i)),
                     QString());
        QCOMPARE(run(QStringLiteral("Clearing"), QStringLiteral("1403/05/01"), QStringLiteral("0"), 0, {},
                     payment(2)),
                 QString());
        QCOMPARE(fValue(QStringLiteral("SELECT RequestStatus_Index FROM Tbl_Loan_RequestLoan")),
                 QStringLiteral("4"));
        // A day with later changes is not taken back first; then each day in turn.
        QVERIFY(!run(QStringLiteral("UndoLastChanges"), QStringLiteral("1403/03/01")).isEmpty());
        QCOMPARE(run(QStringLiteral("UndoLastChanges"), QStringLiteral("1403/05/01")), QString());
        QCOMPARE(run(QStringLiteral("UndoLastChanges"), QStringLiteral("1403/03/01")), QString());
        QCOMPARE(state(), paidOut);
    }

    // A part payment settles the last instalments back, splitting the one it covers in part so that the
    // principal parts still sum to the confirmed amount; more than the open principal is refused; the
    // day's undo gives back the very rows.
    void partPayment()
    {
        QCOMPARE(run(QStringLiteral("Confirm"), QStringLiteral("1403/01/15"), QStringLiteral("1000000")),
                 QString());
        QCOMPARE(run(QStringLiteral("CalculatePayments"), QStringLiteral("1403/01/16"), QStringLiteral("0"),
                     3, QStringLiteral("1403/02/01")),
                 QString());
        const QString paidOut = state();
        QCOMPARE(run(QStringLiteral("ClearingPart"), QStringLiteral("1403/02/10"), QStringLiteral("1000001"),
                     0, QStringLiteral("1403/02/10")),
                 QStringLiteral("مبلغ پرداختی باید بیشتر از صفر و حداکثر برابر مانده اصل تسهیلات باشد."));
        QCOMPARE(run(QStringLiteral("ClearingPart"), QStringLiteral("1403/02/10"), QStringLiteral("500000"),
                     0, QStringLiteral("1403/02/10")),
                 QString());
        QCOMPARE(
            fValue(QStringLiteral(
                "SELECT string_agg(Usance_Date || ' ' || trim_scale(Amount) || ' ' || Status_Index || ' ' ||"
                " coalesce(Pay_Date, '-'), ', ' ORDER BY Usance_Date, Status_Index) FROM "
                "Tbl_Loan_PaymentLoan")),
            QStringLiteral("1403/02/01 333333 0 -, 1403/03/01 166667 0 -, 1403/03/01 166666 3 1403/02/10,"
                           " 1403/04/01 333334 3 1403/02/10"));
        QCOMPARE(fValue(QStringLiteral("SELECT sum(Amount) FROM Tbl_Loan_PaymentLoan")).toDouble(),
                 1000000.0);
        QCOMPARE(fValue(QStringLiteral("SELECT RequestStatus_Index FROM Tbl_Loan_RequestLoan")),
                 QStringLiteral("3"));
        QCOMPARE(run(QStringLiteral("ClearingPart"), QStringLiteral("1403/02/10"), QStringLiteral("500000"),
                     0, QStringLiteral("1403/02/10")),
                 QString());
        QCOMPARE(fValue(QStringLiteral("SELECT RequestStatus_Index FROM Tbl_Loan_RequestLoan")),
                 QStringLiteral("4"));
        QCOMPARE(run(QStringLiteral("UndoLastChanges"), QStringLiteral("1403/02/10")), QString());
        QCOMPARE(state(), paidOut);
    }

    // The late penalty: the days from the due date to the payment (the operation's date when unpaid), at
    // the contract's yearly rate on the instalment, or by its penalty formula; whatever amount and count the
    // call carries. The first instalment of 1,000,000 in three at 4 % is 333,333 + 3,333.
    void penalty_data()
    {
        QTest::addColumn<bool>("settled");
        QTest::addColumn<QString>("formula");
        QTest::addColumn<QString>("expected");
        // 336666 x 12% x 31 / 365 = 3431.2
        QTest::newRow("unpaid, at the rate") << false << QString() << QStringLiteral("31 3431");
        // 336666 x 12% x 10 / 365 = 1106.9
        QTest::newRow("paid late, at the rate") << true << QString() << QStringLiteral("10 1107");
        // 333333 x 31 x 12 / 36500 = 3397.3
        QTest::newRow("formula on the principal")
            << false << QStringLiteral("PayAmount * DelayDays * ProfitRate / 36500")
            << QStringLiteral("31 3397");
        // (333333 + 3333) x 10 x 12 / 36500 = 1106.9, as the rate gives it
        QTest::newRow("formula as the rate") << true
                                             << QStringLiteral("(PayAmount + PayProfitAmount) * DelayDays *"
                                                               " ProfitRate / 36500")
                                             << QStringLiteral("10 1107");
        // the open balance 1,006,666 x 12 / 1200 = 10066.7
        QTest::newRow("formula on the balance")
            << false << QStringLiteral("SumDebrisAmount * ProfitRate / 1200") << QStringLiteral("31 10067");
    }

    void penalty()
    {
        QFETCH(bool, settled);
        QFETCH(QString, formula);
        QFETCH(QString, expected);
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Loan_DefineLoanTreaty SET DelaySurchargeRate = 12,"
                                    " SurchangeLatinFormul = nullif(?, '')"),
                     {formula}));
        QCOMPARE(run(QStringLiteral("Confirm"), QStringLiteral("1403/01/15"), QStringLiteral("1000000")),
                 QString());
        QCOMPARE(run(QStringLiteral("CalculatePayments"), QStringLiteral("1403/01/16"), QStringLiteral("0"),
                     3, QStringLiteral("1403/02/01")),
                 QString());
        if (settled)
            QCOMPARE(run(QStringLiteral("Clearing"), QStringLiteral("1403/02/11"), QStringLiteral("0"), 0, {},
                         payment(0)),
                     QString());
        QCOMPARE(run(QStringLiteral("Surchange"), QStringLiteral("1403/03/01"), QStringLiteral("999999"), 77,
                     {}, payment(0)),
                 QString());
        QCOMPARE(fValue(QStringLiteral("SELECT DelayDays || ' ' || trim_scale(PayDelaySurchargeAmount) FROM"
                                       " Tbl_Loan_PaymentLoan WHERE Id = ?"),
                        {payment(0)}),
                 expected);
    }

    // The instalments a pay-out makes, worked out by the server from the contract alone (the call names
    // the request, the count and the first date): none without interest, the rate a year on the principal
    // left for the interval's months, or each instalment's amount by the contract's formula, the part above
    // the principal its interest. Worked by hand; a formula's figures also as the program's evaluator gives
    // them.
    void instalments_data()
    {
        QTest::addColumn<bool>("profit");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<int>("interval");
        QTest::addColumn<QString>("formula");
        QTest::addColumn<QString>("confirmed");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("expected");
        QTest::newRow("interest-free, a rate kept")
            << false << "18" << 0 << QString() << "1200000" << 4
            << "1403/02/01 300000+0, 1403/03/01 300000+0, 1403/04/01 300000+0, 1403/05/01 300000+0";
        // 1,200,000, 900,000, 600,000 and 300,000 at 18 % for a month each
        QTest::newRow("monthly at 18 %") << true << "18" << 0 << QString() << "1200000" << 4
                                         << "1403/02/01 300000+18000, 1403/03/01 300000+13500, 1403/04/01 "
                                            "300000+9000, 1403/05/01 300000+4500";
        // three months each: 1,000,000 x 12 x 3 / 1200, 666,667 x 36 / 1200 = 20000.01, 333,334 -> 10000.02
        QTest::newRow("every three months at 12 %")
            << true << "12" << 2 << QString() << "1000000" << 3
            << "1403/02/01 333333+30000, 1403/05/01 333333+20000, 1403/08/01 333334+10000";
        // 1,000,100 x 6 / 1200 = 5000.5 rounds away from zero; 500,050 x 6 / 1200 = 2500.25
        QTest::newRow("a half rial up") << true << "6" << 0 << QString() << "1000100" << 2
                                        << "1403/02/01 500050+5001, 1403/03/01 500050+2500";
        // paid in one sum whatever the count asked: a month at 12 %
        QTest::newRow("in one sum") << true << "12" << 5 << QString() << "500000" << 6
                                    << "1403/02/01 500000+5000";
        // 1,000,000 x 1.04 / 3 = 346,666.67 -> 346,667 an instalment
        QTest::newRow("formula: the whole over the months")
            << true << "4" << 0 << "ConfirmedAmount * (1 + ProfitRate / 100) / Payment_MonthNumber"
            << "1000000" << 3 << "1403/02/01 333333+13334, 1403/03/01 333333+13334, 1403/04/01 333334+13333";
        // the principal part plus 1 % of what is left: 343,333, 340,000, 336,667
        QTest::newRow("formula: on what is left")
            << true << "12" << 0 << "PayAmount + SumDebrisAmount * ProfitRate / 1200"
            << "1000000" << 3 << "1403/02/01 333333+10000, 1403/03/01 333333+6667, 1403/04/01 333334+3333";
        // six months of a yearly-quoted 12 % on the principal part, two instalments every six months
        QTest::newRow("formula over the months of an interval")
            << true << "12" << 3 << "PayAmount * (1 + ProfitRate / 100 * Payment_MonthNumber / 24)"
            << "800000" << 2 << "1403/02/01 400000+24000, 1403/08/01 400000+24000";
    }

    void instalments()
    {
        QFETCH(bool, profit);
        QFETCH(QString, rate);
        QFETCH(int, interval);
        QFETCH(QString, formula);
        QFETCH(QString, confirmed);
        QFETCH(int, count);
        QFETCH(QString, expected);
        QVERIFY(
            fRun(QStringLiteral("UPDATE Tbl_Loan_DefineLoanTreaty SET HasProfit = ?, ProfitRate = ?::numeric,"
                                " PayMentIndex = ?, PaymentLatinFormul = nullif(?, '')"),
                 {profit, rate, interval, formula}));
        QCOMPARE(as(Clerk, QStringLiteral("UPDATE Tbl_Loan_RequestLoan SET RequestAmount = ?::numeric"),
                    {confirmed}),
                 QString());
        QCOMPARE(run(QStringLiteral("Confirm"), QStringLiteral("1403/01/15"), confirmed), QString());
        QCOMPARE(run(QStringLiteral("CalculatePayments"), QStringLiteral("1403/01/16"), QStringLiteral("0"),
                     count, QStringLiteral("1403/02/01")),
                 QString());
        QCOMPARE(
            fValue(QStringLiteral(
                       "SELECT string_agg(Usance_Date || ' ' || trim_scale(Amount) || '+' || "
                       "trim_scale(ProfitAmount),"
                       " ', ' ORDER BY Usance_Date) || '/' || bool_and(InfoAmount = Amount + ProfitAmount)"
                       " || '/' || (sum(Amount) = ?::numeric) FROM Tbl_Loan_PaymentLoan"),
                   {confirmed}),
            expected + QStringLiteral("/true/true"));
        if (!formula.isEmpty()) {
            // The program's evaluator gives the same instalments.
            const int months = count * QList<int>{1, 2, 3, 6, 12, 1}.value(interval);
            const std::optional<QList<Money>> amounts = LoanFormula::fInstalments(
                formula, Money::fromText(confirmed).value(), count, months, Money::fromText(rate).value());
            QVERIFY(amounts);
            QStringList texts;
            for (const Money &m : *amounts)
                texts << m.toString();
            QCOMPARE(fValue(QStringLiteral("SELECT string_agg(trim_scale(InfoAmount)::text, ' ' ORDER BY"
                                           " Usance_Date) FROM Tbl_Loan_PaymentLoan")),
                     texts.join(u' '));
        }
    }

    // No writer stores an instalment or a penalty of its own, a user with every right of the fund
    // included: not by writing the instalments, not by handing the pay-out a list of amounts (the old call
    // that took one is gone), not for another company's request.
    void noInstalmentButTheServers_data()
    {
        QTest::addColumn<int>("user");
        QTest::addColumn<int>("company");
        QTest::addColumn<QString>("sql");
        QTest::newRow("interest by hand") << Clerk << 1 << "UPDATE Tbl_Loan_PaymentLoan SET ProfitAmount = 0";
        QTest::newRow("instalment amount by hand")
            << Clerk << 1 << "UPDATE Tbl_Loan_PaymentLoan SET InfoAmount = Amount";
        QTest::newRow("penalty by hand") << Clerk << 1
                                         << "UPDATE Tbl_Loan_PaymentLoan SET PayDelaySurchargeAmount = 1, "
                                            "DelayDays = 0";
        QTest::newRow("instalments dropped") << Clerk << 1 << "DELETE FROM Tbl_Loan_PaymentLoan";
        QTest::newRow("an instalment added")
            << Clerk << 1
            << "INSERT INTO Tbl_Loan_PaymentLoan (Company, Id_RequestLoan, Usance_Date, Amount, ProfitAmount)"
               " SELECT Company, Id_RequestLoan, Usance_Date, Amount, 0 FROM Tbl_Loan_PaymentLoan";
        QTest::newRow("a forged list")
            << Clerk << 1
            << "SELECT Error FROM dbo.SP_Loan_RequestLoan_CalculateAndSave(1, %1, 0, 'CalculatePayments',"
               " '1403/01/16', 0, 3, '1403/02/01', '{333333,333333,333334}'::numeric[])";
        QTest::newRow("a NULL list")
            << Clerk << 1
            << "SELECT Error FROM dbo.SP_Loan_RequestLoan_CalculateAndSave(1, %1, 0, 'CalculatePayments',"
               " '1403/01/16', 0, 3, '1403/02/01', NULL::numeric[])";
        QTest::newRow("a forged penalty")
            << Clerk << 1
            << "SELECT Error FROM dbo.SP_Loan_RequestLoan_CalculateAndSave(1, %1, %2, 'Surchange',"
               " '1403/03/01', 0, 0, '', '{1}'::numeric[])";
        QTest::newRow("another company pays out")
            << Stranger << 2
            << "SELECT Error FROM dbo.SP_Loan_RequestLoan_CalculateAndSave(1, %1, 0, 'CalculatePayments',"
               " '1403/01/16', 0, 3, '1403/02/01')";
        QTest::newRow("another company's penalty")
            << Stranger << 2
            << "SELECT Error FROM dbo.SP_Loan_RequestLoan_CalculateAndSave(2, %1, %2, 'Surchange',"
               " '1403/03/01', 0, 0, '')";
    }

    void noInstalmentButTheServers()
    {
        QFETCH(int, user);
        QFETCH(int, company);
        QFETCH(QString, sql);
        // A second request, confirmed and not paid out, for the pay-outs; the first paid out in three.
        QCOMPARE(run(QStringLiteral("Confirm"), QStringLiteral("1403/01/15"), QStringLiteral("1000000")),
                 QString());
        QCOMPARE(run(QStringLiteral("CalculatePayments"), QStringLiteral("1403/01/16"), QStringLiteral("0"),
                     3, QStringLiteral("1403/02/01")),
                 QString());
        const int paidOut = vRequest;
        QCOMPARE(
            as(Clerk, QStringLiteral("INSERT INTO Tbl_Loan_RequestLoan (Company, RequestNo, RecNoPersona,"
                                     " Id_GroupLoan, Id_Loan, Id_TreatyLoan, RequestDate, RequestAmount)"
                                     " VALUES (1, 2, 1, 1, 1, 1, '1403/01/10', 1000000)")),
            QString());
        vRequest = fValue(QStringLiteral("SELECT max(Id) FROM Tbl_Loan_RequestLoan")).toInt();
        QCOMPARE(run(QStringLiteral("Confirm"), QStringLiteral("1403/01/15"), QStringLiteral("1000000")),
                 QString());
        const int confirmed = vRequest;
        vRequest = paidOut;
        const bool payOut = sql.contains(QStringLiteral("CalculatePayments"));
        const QString before = state();
        QString error;
        QString call = sql;
        if (call.contains(QStringLiteral("%1"))) call = call.arg(payOut ? confirmed : paidOut);
        if (call.contains(QStringLiteral("%2"))) call = call.arg(payment(0));
        const QString message = as(user, call, {}, company, &error);
        QVERIFY2(!message.isEmpty() || !error.isEmpty(), qPrintable(sql));
        QCOMPARE(state(), before);
    }
    // Two sessions of one user building the same documents at once, and each posting what its own build
    // chose (the shared two-session runs): three settled instalments, each its own run.
    void sessionsOfOneUserPostTheirOwn()
    {
        pSettledInstalments();
        if (QTest::currentTestFailed()) return;
        const SessionPosting posting{
            .Build = fArrayBuild(
                QStringLiteral("SELECT trim_scale(SumDebtor) || '/' || trim_scale(SumCreditor) FROM "
                               "dbo.SP_Loan_BuildPosting(1, 1, '1403/01/01', '1403/12/29', %1)")),
            .Send =
                QStringLiteral("SELECT AdvertNo FROM dbo.SP_Loan_SendPosting(1, '1403/01/01', '1403/05/02', "
                               "'اقساط', 0, 1, 1)"),
            .Staged = QStringLiteral("Tbl_Loan_TempAccounting"),
            // the instalments that carry the reference
            .Documents = QStringLiteral(
                "SELECT string_agg(Id::text, ',' ORDER BY Id) FROM Tbl_Loan_PaymentLoan WHERE AdvertNo = $1"),
            .Held = QStringLiteral("تسهیلات انتخابی در جای دیگر درحال صدور به حسابداری می باشد")};
        pSameDocumentsBuiltAtOnce(posting, Clerk, Password, {payment(0), payment(1)});
        pTwoSessionsPostTheirOwn(posting, 1, Clerk, Password, {payment(0)}, {payment(1)}, payment(2));
    }

    // Settled instalments post once: under payroll's kind they take the voucher (species 117) and its
    // reference in one transaction, and the bank's kind finds nothing left; taken back, they post again.
    void vouchers()
    {
        pSettledInstalments();
        if (QTest::currentTestFailed()) return;
        const QString build =
            QStringLiteral("SELECT SumDebtor FROM dbo.SP_Loan_BuildPosting(1, ?, '1403/01/01',"
                           " '1403/12/29');");
        const QString send =
            QStringLiteral("SELECT AdvertNo FROM dbo.SP_Loan_SendPosting(1, '1403/01/01', '1403/05/02',"
                           " 'اقساط', 0, 1, 1)");
        // Without the posting right, by direct call.
        QVERIFY(!as(Viewer, build, {1}).isEmpty());
        QVERIFY(!as(Viewer, QStringLiteral("SELECT * FROM dbo.SP_Loan_TakeBackPosting(1, '1403/01/01', 1)"))
                     .isEmpty());
        // Build and send in one session, as the issue window does.
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        QString advert;
        QCOMPARE(fUserMessage(build, {1}, &advert), QString());
        // The principal and the interest paid: 900,000 + 3,000 + 2,000 + 1,000.
        QCOMPARE(advert, QStringLiteral("906000.0000"));
        QCOMPARE(fUserMessage(send, {}, &advert), QString());
        // The bank's kind finds them posted.
        QVERIFY(!fUserMessage(build, {2}).isEmpty());
        pRestoreInstallation();
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) || '/' || min(AdvertNo) || '/' || count(AdvertNo1)"
                                       " FROM Tbl_Loan_PaymentLoan")),
                 QStringLiteral("3/%1/0").arg(advert));
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT CodeDocumentSpecies || '/' || BuildID FROM Tbl_Acc_HeadDocumentAccounting")),
                 QStringLiteral("117/7"));
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT sum(Debtor) || '/' || sum(Creditor) FROM Tbl_Acc_DetailDocumentAccounting")),
                 fValue(QStringLiteral(
                     "SELECT sum(PayAmount + PayProfitAmount) || '/' || sum(PayAmount + PayProfitAmount)"
                     " FROM Tbl_Loan_PaymentLoan")));
        // A posted instalment is not unsettled nor its day taken back.
        QVERIFY(!run(QStringLiteral("DelClearing"), QStringLiteral("1403/05/03"), QStringLiteral("0"), 0, {},
                     payment(0))
                     .isEmpty());
        QVERIFY(!run(QStringLiteral("UndoLastChanges"), QStringLiteral("1403/05/01")).isEmpty());
        QString code;
        QCOMPARE(as(Clerk, QStringLiteral("SELECT Code FROM dbo.SP_Loan_TakeBackPosting(1, '1403/01/01', ?)"),
                    {advert}, 1, &code),
                 QString());
        QCOMPARE(code, QStringLiteral("7"));
        QCOMPARE(fValue(QStringLiteral("SELECT count(AdvertNo) FROM Tbl_Loan_PaymentLoan")),
                 QStringLiteral("0"));
        QCOMPARE(as(Clerk, build, {2}), QString());
    }

    // The fund's chart keeps payroll's rules on its own table: the root is the company's, nothing hangs
    // under a post, and a post an employment record names is not deleted; its rights are the fund's.
    void organisationChart()
    {
        QCOMPARE(as(Clerk, QStringLiteral("SELECT dbo.SP_Fee_OrganizationRoot(1, true)")), QString());
        QCOMPARE(fValue(QStringLiteral("SELECT Name || Router FROM Tbl_Loan_Organization WHERE Parent = 1")),
                 QStringLiteral("یک{1}"));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Fee_Organization")), QStringLiteral("0"));
        const QString node =
            QStringLiteral("INSERT INTO Tbl_Loan_Organization (Company, Parent, Child, Name, Router,"
                           " Flag, SumPost) VALUES (1, %1, %2, 'واحد', '', %3, %4)");
        QCOMPARE(as(Clerk, node.arg(7).arg(1).arg(0).arg(QStringLiteral("NULL"))), QString());
        QCOMPARE(as(Clerk, node.arg(8).arg(7).arg(1).arg(2)), QString());
        QCOMPARE(fValue(QStringLiteral("SELECT Router FROM Tbl_Loan_Organization WHERE Parent = 8")),
                 QStringLiteral("{1}{7}{8}"));
        QVERIFY(!as(Clerk, node.arg(9).arg(8).arg(0).arg(QStringLiteral("NULL"))).isEmpty());
        QVERIFY(!as(Viewer, node.arg(9).arg(7).arg(0).arg(QStringLiteral("NULL"))).isEmpty());
        QCOMPARE(as(Clerk, QStringLiteral("UPDATE Tbl_Loan_PersonnelEmploymentHistory SET"
                                          " Id_Organization_Unit = 7, Id_Organization_Post = 8")),
                 QString());
        QVERIFY(!as(Clerk, QStringLiteral("DELETE FROM Tbl_Loan_Organization WHERE Parent = 8")).isEmpty());
        QVERIFY(!as(Clerk, QStringLiteral("DELETE FROM Tbl_Loan_Organization WHERE Parent = 7")).isEmpty());
        pRestoreInstallation();
        QVERIFY(
            fRun(QStringLiteral("UPDATE Tbl_Loan_PersonnelEmploymentHistory SET Id_Organization_Unit = NULL,"
                                " Id_Organization_Post = NULL;"
                                "DELETE FROM Tbl_Loan_Organization WHERE Parent = 8;"
                                "DELETE FROM Tbl_Loan_Organization WHERE Parent = 7;")));
    }

    // An employment record's post is a post of its unit: units 7 and 9, post 8 under 7 and 10 under 9;
    // a post of the other unit, a post given as the unit, a unit as the post and a post without a unit
    // are refused to the writer's own role.
    void postOfItsUnit_data()
    {
        QTest::addColumn<QVariant>("unit");
        QTest::addColumn<QVariant>("post");
        QTest::addColumn<QString>("message");
        const QVariant none(QMetaType(QMetaType::Int));
        QTest::newRow("its unit's") << QVariant(7) << QVariant(8) << QString();
        QTest::newRow("unit alone") << QVariant(9) << none << QString();
        QTest::newRow("other unit's")
            << QVariant(9) << QVariant(8) << QStringLiteral("پست سازمانی نامعتبر میباشد .");
        QTest::newRow("post as unit")
            << QVariant(8) << none << QStringLiteral("واحد سازمانی نامعتبر میباشد .");
        QTest::newRow("unit as post")
            << QVariant(7) << QVariant(9) << QStringLiteral("پست سازمانی نامعتبر میباشد .");
        QTest::newRow("root as unit")
            << QVariant(1) << none << QStringLiteral("واحد سازمانی نامعتبر میباشد .");
        QTest::newRow("no unit") << none << QVariant(8) << QStringLiteral("واحد سازمانی مشخص نشده");
    }

    void postOfItsUnit()
    {
        QFETCH(QVariant, unit);
        QFETCH(QVariant, post);
        QFETCH(QString, message);
        QCOMPARE(as(Clerk, QStringLiteral("SELECT dbo.SP_Fee_OrganizationRoot(1, true)")), QString());
        const QString node = QStringLiteral("INSERT INTO Tbl_Loan_Organization (Company, Parent, Child, Name,"
                                            " Router, Flag, SumPost) VALUES (1, ?, ?, ?, '', ?, ?)");
        const QVariant noCount(QMetaType(QMetaType::Int));
        QCOMPARE(as(Clerk, node, {7, 1, QStringLiteral("اداری"), 0, noCount}), QString());
        QCOMPARE(as(Clerk, node, {9, 1, QStringLiteral("تولید"), 0, noCount}), QString());
        QCOMPARE(as(Clerk, node, {8, 7, QStringLiteral("منشی"), 1, 1}), QString());
        QCOMPARE(as(Clerk, node, {10, 9, QStringLiteral("کارگر"), 1, 3}), QString());
        QCOMPARE(as(Clerk,
                    QStringLiteral("UPDATE Tbl_Loan_PersonnelEmploymentHistory SET Id_Organization_Unit = ?,"
                                   " Id_Organization_Post = ?"),
                    {unit, post}),
                 message);
        pRestoreInstallation();
        QVERIFY(
            fRun(QStringLiteral("UPDATE Tbl_Loan_PersonnelEmploymentHistory SET Id_Organization_Unit = NULL,"
                                " Id_Organization_Post = NULL;"
                                "DELETE FROM Tbl_Loan_Organization WHERE Flag = 1;"
                                "DELETE FROM Tbl_Loan_Organization WHERE Flag = 0;")));
    }

    // Two pay-outs of one request at once take turns: the second waits for the first and is then refused,
    // so the request has one schedule.
    void payOutTwiceAtOnce()
    {
        QCOMPARE(run(QStringLiteral("Confirm"), QStringLiteral("1403/01/15"), QStringLiteral("900000")),
                 QString());
        const QString payOut =
            QStringLiteral("SELECT Error FROM dbo.SP_Loan_RequestLoan_CalculateAndSave(1, %1, 0,"
                           " 'CalculatePayments', '1403/01/16', 0, 3, '1403/02/01')")
                .arg(vRequest);
        const QSqlDatabase installation = QSqlDatabase::database(TestDatabase::Installation, false);
        QVERIFY(fExecText(installation, QStringLiteral("BEGIN; ") + payOut).ok());
        const QString outcome = fSecondSessionAfterWait(1, Clerk, Password, payOut, [&] {
            return fExecText(installation, QStringLiteral("COMMIT")).ok();
        });
        QCOMPARE(outcome, QStringLiteral("done"));
        pRestoreInstallation();
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) || '/' || sum(Amount) FROM Tbl_Loan_PaymentLoan")),
                 QStringLiteral("3/900000.0000"));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Loan_RequestLoanJournal WHERE Operation ="
                                       " 'CalculatePayments'")),
                 QStringLiteral("1"));
    }

    // A member is a person made from the staff window's persons list: the loan fund tree's twin of the
    // persons' «اضافه» lets its holder make one; the fund's other rights do not.
    void memberPersonMade_data()
    {
        QTest::addColumn<int>("user");
        QTest::addColumn<int>("right");
        QTest::addColumn<bool>("made");
        QTest::newRow("loan fund tree's twin") << 8 << 22829 << true;
        QTest::newRow("the fund's base data only") << 9 << 1001 << false;
    }
    void memberPersonMade()
    {
        QFETCH(int, user);
        QFETCH(int, right);
        QFETCH(bool, made);
        pAddUser(user, QStringLiteral("مسئول%1").arg(user), Password, {right});
        const int recNo = 9000 + user;
        const QString refusal = as(user,
                                   QStringLiteral("SELECT Acc.SP_SavePersona(1, ?, true, "
                                                  "jsonb_build_object('codepersona', ?::text, "
                                                  "'namepersona', 'عضو صندوق'))"),
                                   {recNo, QString::number(recNo)});
        QVERIFY2(refusal.isEmpty() == made, qPrintable(refusal));
        QCOMPARE(
            fValue(QStringLiteral("SELECT count(*) FROM Tbl_Acc_DefinePersona WHERE RecNo = ?"), {recNo}),
            made ? QStringLiteral("1") : QStringLiteral("0"));
    }

    // Another company's user sees none of this company's fund.
    void companiesApart()
    {
        QString count;
        QCOMPARE(as(Stranger,
                    QStringLiteral("SELECT (SELECT count(*) FROM Tbl_Loan_RequestLoan) +"
                                   " (SELECT count(*) FROM Tbl_Loan_DefinePersonnel)"),
                    {}, 2, &count),
                 QString());
        QCOMPARE(count, QStringLiteral("0"));
    }
};

QTEST_MAIN(tst_LoanFundServer)
#include "tst_loanfundserver.moc"
