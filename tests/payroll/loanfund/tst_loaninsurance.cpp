#include "TestDatabase.h"
#include "TwoSessions.h"
#include "UserRoles.h"
#include "data/Session.h"
#include "data/Unit_Connections.h"
#include "loanfund/Unit_Loan_InsuranceData.h"

#include <QSqlQuery>
#include <QTest>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
constexpr int Clerk = 3;    // every right of the fund's insurance
constexpr int Writer = 4;   // enters and edits requests, decides nothing
constexpr int Stranger = 7; // the clerk's rights in the second company
const QList<int> ClerkRights{1004,  1005,  1006,  14050, 14051, 14052, 14053, 14054, 14055,
                             14056, 14057, 14058, 14060, 14061, 14062, 14063, 14064};

const QString Operation =
    QStringLiteral("SELECT Error FROM dbo.SP_Loan_RequestInsurance_CalculateAndSave(?, ?, ?, ?, ?)");
const QString NewRequest = QStringLiteral(
    "INSERT INTO Tbl_Loan_RequestInsurance (Company, RecNoPersona, Id_Insurance, Id_InsuranceTreaty,"
    " StartDate, EndDate, FireHomeIns_Index, UnitCount, Amount, RequestStatus_Index)"
    " VALUES (1, 1, ?, ?, '1403/01/01', '1404/01/01', ?, ?, 1, 1)");
} // namespace

// The fund's insurance on the server, whoever writes: the premium from the contract, the status only through
// the operations (each under its right for the session's own user and company), instalments that sum to the
// premium, and a kind in use kept.
class tst_LoanInsurance : public QObject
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

    // The operation's refusal: the server's message or the Error it returns.
    static QString run(const QString &operation, int request, const QVariant &row = 0, int user = Clerk,
                       int company = 1, int sessionCompany = 1)
    {
        QString error;
        const QString message =
            as(user, Operation, {company, request, row, operation, QStringLiteral("1403/02/15")},
               sessionCompany, &error);
        return message.isEmpty() ? error : message;
    }

    static int request(int kind, int treaty, const QVariant &cover = QVariant(QMetaType(QMetaType::Int)),
                       const QVariant &units = QVariant(QMetaType(QMetaType::Int)))
    {
        const QString message = as(Clerk, NewRequest, {kind, treaty, cover, units});
        if (!message.isEmpty()) qWarning() << message;
        return fValue(QStringLiteral("SELECT max(Id) FROM Tbl_Loan_RequestInsurance")).toInt();
    }

    static QString status(int request)
    {
        return fValue(
            QStringLiteral("SELECT RequestStatus_Index || '/' || coalesce(Id_DeclineReason::text, '-')"
                           " FROM Tbl_Loan_RequestInsurance WHERE Id = ?"),
            {request});
    }

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        Session.CompanyCode = 1;
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (1, 'یک'), (2, 'دو')"
            " ON CONFLICT DO NOTHING")));
        pAddUser(Clerk, QStringLiteral("کارمند بیمه"), Password, ClerkRights);
        pAddUser(Writer, QStringLiteral("ثبت کننده"), Password, {1006, 14060, 14061});
        pAddUser(Stranger, QStringLiteral("غریبه"), Password, ClerkRights, 2);
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona, FamilyPersona)"
            " SELECT c, r, '100' || r, 'نام' || r, 'خانواده' || r FROM generate_series(1, 2) c, "
            "generate_series(1, 3) r;"
            "INSERT INTO Tbl_Fee_DefineEmployeeType (Company, EmployeeCode, EmployeeName) VALUES (1, 1, "
            "'رسمی');"
            "INSERT INTO Tbl_Main_Geography (Company, Child, Parent, Name) SELECT c, g.*"
            " FROM (VALUES (1, 98, 'ايران'), (2, 10, 'تهران')) g, generate_series(1, 2) c ON CONFLICT DO "
            "NOTHING;"
            "INSERT INTO Tbl_Loan_DefinePersonnel (Company, PersonelCode, RecNoPersona, BirthPlaceCode, "
            "EmissionPlaceCode, RefCountery, IndexDutyState, Certificate)"
            " VALUES (1, '12', 1, 10, 10, 98, 0, '12'), (1, '13', 2, 10, 10, 98, 0, '13'),"
            " (2, '12', 1, 10, 10, 98, 0, '12');"
            "INSERT INTO Tbl_Acc_DefineCostCenter (Company, RecNo, CodeCostCenter, NameCostCenter)"
            " SELECT 1, 9070, '970', 'اداری' WHERE NOT EXISTS (SELECT 1 FROM Tbl_Acc_DefineCostCenter"
            " WHERE RecNo = 9070);"
            "INSERT INTO Tbl_Loan_PersonnelEmploymentHistory (Company, Id_Personnel, EmployeeCode, StartDate,"
            " EndDate, RNCostCenter, IsActive) SELECT 1, Id, 1, '1400/01/01', '1409/12/29', 9070, 1"
            " FROM Tbl_Loan_DefinePersonnel WHERE PersonelCode = "
            "'12'"
            " AND Company = 1;"
            "INSERT INTO Tbl_Loan_PersonnelRelatives (Id, Company, Id_Personnel, Index_Relation, Name, "
            "Family, NationalCode)"
            " SELECT 50 + n, 1, Id, 2 + n, 'بستگان' || n, 'خانواده', '001234568' || n"
            " FROM Tbl_Loan_DefinePersonnel,"
            " generate_series(0, 1) n WHERE PersonelCode = '12' AND Company = 1;")));
    }

    void cleanupTestCase()
    {
        pRestoreInstallation();
        pDropRoles();
        TestDatabase::pDrop();
    }

    // A homes kind (1) with its contract (10: building 100,000, furniture 250,000, both 300,000) and a
    // health kind (2) with its contract (20: 1,200,000 below 60 years, 2,400,000 above, with 10% tax).
    void init()
    {
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral(
            "DELETE FROM Tbl_Loan_RequestInsurance; DELETE FROM Tbl_Loan_InsuranceTreaty;"
            " DELETE FROM Tbl_Loan_DefineInsurance; DELETE FROM Tbl_Loan_InsuranceDeclineReason;"
            " DELETE FROM Tbl_Fee_RequestComIns;"
            "INSERT INTO Tbl_Loan_DefineInsurance (Id, Company, Code, Name, InsuranceTypeIndex) VALUES"
            " (1, 1, '7', 'آتش سوزی', 4), (2, 1, '8', 'درمان', 1), (3, 1, '9', 'عمر', 3);"
            "INSERT INTO Tbl_Loan_InsuranceTreaty (Id, Company, Id_Insurance, Title, Homes_Amount,"
            " Homes_FurnitureAmount, Homes_TotalAmount, AgeRange, BelowAgeAmount, AboveAgeAmount,"
            " TaxAndTollCalculate) VALUES (10, 1, 1, 'منازل', 100000, 250000, 300000, 70, NULL, NULL, false),"
            " (20, 1, 2, 'درمان', NULL, NULL, NULL, 60, 1200000, 2400000, true);"
            "INSERT INTO Tbl_Loan_InsuranceDeclineReason (Id, Company, Title) VALUES (5, 1, 'مدارک "
            "ناقص');")));
    }

    // The amount is the contract's whatever the writer sends: units times the cover's fire premium (one
    // unit when none is given), or the contract's premium.
    void premiumFromContract_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("treaty");
        QTest::addColumn<QVariant>("cover");
        QTest::addColumn<QVariant>("units");
        QTest::addColumn<QString>("amount");
        const QVariant none(QMetaType(QMetaType::Int));
        QTest::newRow("furniture, 3 units")
            << 1 << 10 << QVariant(2) << QVariant(3) << QStringLiteral("750000");
        QTest::newRow("building, no units") << 1 << 10 << QVariant(1) << none << QStringLiteral("100000/1");
        QTest::newRow("full, 2 units") << 1 << 10 << QVariant(0) << QVariant(2) << QStringLiteral("600000");
        QTest::newRow("health") << 2 << 20 << none << none << QStringLiteral("1200000");
    }

    void premiumFromContract()
    {
        QFETCH(int, kind);
        QFETCH(int, treaty);
        QFETCH(QVariant, cover);
        QFETCH(QVariant, units);
        QFETCH(QString, amount);
        const int id = request(kind, treaty, cover, units);
        QVERIFY(id > 0);
        QString shown =
            fValue(QStringLiteral("SELECT Amount::bigint || CASE WHEN ? THEN '/' || UnitCount ELSE ''"
                                  " END || '|' || RequestStatus_Index || '|' || RequestNo FROM"
                                  " Tbl_Loan_RequestInsurance WHERE Id = ?"),
                   {amount.contains(u'/'), id});
        // A new request is under review whatever was sent, numbered one past the largest.
        QCOMPARE(shown, amount + QStringLiteral("|0|1"));
        // The window's data unit shows before the save what the server stores.
        QCOMPARE(fLoanInsurancePremium(treaty, units.isNull() ? QString() : units.toString(),
                                       cover.isNull() ? 0 : cover.toInt()),
                 amount.section(u'/', 0, 0));
        // A contract of another kind is refused.
        QCOMPARE(as(Clerk, NewRequest, {3, treaty, cover, units}),
                 QStringLiteral("قرارداد انتخابی از این نوع بیمه نیست."));
    }

    // Numbers run from the largest numeric one: "9" and "10" give "11"; a member without an employment
    // record gets none.
    void numbersAndMembers()
    {
        QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Loan_RequestInsurance (Company, RequestNo, RecNoPersona,"
                                    " Id_Insurance, Id_InsuranceTreaty, StartDate, EndDate) VALUES"
                                    " (1, '9', 1, 2, 20, '1403/01/01', '1403/12/29'),"
                                    " (1, '10', 1, 2, 20, '1403/01/01', '1403/12/29')")));
        const int id = request(2, 20);
        QCOMPARE(fValue(QStringLiteral("SELECT RequestNo FROM Tbl_Loan_RequestInsurance WHERE Id = ?"), {id}),
                 QStringLiteral("11"));
        QCOMPARE(as(Clerk, QStringLiteral(
                               "INSERT INTO Tbl_Loan_RequestInsurance (Company, RecNoPersona, Id_Insurance,"
                               " Id_InsuranceTreaty, StartDate, EndDate) VALUES (1, 2, 2, 20,"
                               " '1403/01/01', '1403/12/29')")),
                 QStringLiteral("اطلاعات استخدامی پرسنل یافت نشد!"));
    }

    // A claim keeps its amount and its coverage row, which must be a row of the request's own contract,
    // whether the writer inserts the claim or moves it to another row afterwards.
    void claimCoverage_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("refusal");
        const QString notCovered = QStringLiteral("موضوع هزینه از پوشش های این قرارداد نیست.");
        const QString claim = QStringLiteral(
            "INSERT INTO Tbl_Loan_RequestInsurance (Company, RecNoPersona, Id_Insurance, Id_InsuranceTreaty,"
            " StartDate, EndDate, RequestType_Index, Id_InsuranceTreatyDetails, CostAmount)"
            " VALUES (1, 1, 2, 20, '1403/01/01', '1404/01/01', 2, %1, 750000)");
        const QString move =
            QStringLiteral("UPDATE Tbl_Loan_RequestInsurance SET Id_InsuranceTreatyDetails = %1"
                           " WHERE Id_InsuranceTreatyDetails = 30");
        // clang-format off
        QTest::newRow("its contract's row")     << claim.arg(30) << QString();
        QTest::newRow("another contract's row") << claim.arg(31) << notCovered;
        QTest::newRow("moved to another's row") << move.arg(31) << notCovered;
        QTest::newRow("moved to its own row")   << move.arg(32) << QString();
        // clang-format on
    }

    void claimCoverage()
    {
        QFETCH(QString, sql);
        QFETCH(QString, refusal);
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Loan_InsuranceTreatyDetails (Id, Company, Id_InsuranceTreaty, Title, Amount) "
            "VALUES"
            " (30, 1, 20, 'بستری', 5000000), (31, 1, 10, 'آتش', 9000000), (32, 1, 20, 'دارو', 1000000)")));
        if (sql.startsWith(QLatin1String("UPDATE")))
            QCOMPARE(
                as(Writer, QStringLiteral(
                               "INSERT INTO Tbl_Loan_RequestInsurance (Company, RecNoPersona, Id_Insurance,"
                               " Id_InsuranceTreaty, StartDate, EndDate, RequestType_Index,"
                               " Id_InsuranceTreatyDetails, CostAmount) VALUES (1, 1, 2, 20, '1403/01/01',"
                               " '1404/01/01', 2, 30, 750000)")),
                QString());
        QCOMPARE(as(Writer, sql), refusal);
        if (refusal.isEmpty())
            QVERIFY(
                fValue(QStringLiteral("SELECT Id_InsuranceTreatyDetails || '/' || CostAmount::numeric(19,0)"
                                      " FROM Tbl_Loan_RequestInsurance"))
                    .endsWith(QStringLiteral("/750000")));
        QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Loan_RequestInsurance;"
                                    " DELETE FROM Tbl_Loan_InsuranceTreatyDetails")));
    }

    // Confirming splits the premium (the member's and each covered person's by age) into monthly
    // instalments in whole rials that sum to it exactly, each with its tax; a save after the confirm, sending
    // the status it showed before, keeps the confirmed state.
    void confirmAndSaveKeepsState()
    {
        const int id = request(2, 20);
        QCOMPARE(
            as(Clerk,
               QStringLiteral("INSERT INTO Tbl_Loan_RequestInsuranceDetails (Company, Id_RequestInsurance,"
                              " Id_PersonnelRelatives, Age) VALUES (1, ?, 50, 30), (1, ?, 51, 65)"),
               {id, id}),
            QString());
        QCOMPARE(run(QStringLiteral("Confirm"), id), QString());
        QCOMPARE(status(id), QStringLiteral("1/-"));
        // 1,200,000 + 1,200,000 + 2,400,000 over the twelve months from 1403/01/01 to 1404/01/01.
        QCOMPARE(
            fValue(QStringLiteral(
                       "SELECT count(*) || '|' || sum(Amount)::bigint || '|' || sum(TaxAndTollAmount)::bigint"
                       " || '|' || min(Usance_Date) || '|' || max(Usance_Date)"
                       " FROM Tbl_Loan_PaymentInsurance WHERE Id_RequestInsurance = ?"),
                   {id}),
            QStringLiteral("12|4800000|480000|1403/01/01|1403/12/01"));
        // The window's save with the status it showed: the confirmed state stays, the description changes.
        QCOMPARE(as(Writer,
                    QStringLiteral("UPDATE Tbl_Loan_RequestInsurance SET RequestStatus_Index = 0, Des = 'ب',"
                                   " Amount = 1 WHERE Id = ?"),
                    {id}),
                 QString());
        QCOMPARE(fValue(QStringLiteral("SELECT RequestStatus_Index || '|' || Des || '|' || Amount::bigint"
                                       " FROM Tbl_Loan_RequestInsurance WHERE Id = ?"),
                        {id}),
                 QStringLiteral("1|ب|1200000"));
        // What was asked no longer changes, nor do the covered persons.
        QVERIFY(
            !as(Writer,
                QStringLiteral("UPDATE Tbl_Loan_RequestInsurance SET EndDate = '1405/01/01' WHERE Id = ?"),
                {id})
                 .isEmpty());
        QVERIFY(!as(Clerk, QStringLiteral("DELETE FROM Tbl_Loan_RequestInsuranceDetails")).isEmpty());
        // Settling every instalment settles the request; unsettling one returns it to confirmed.
        const QStringList payments =
            fValue(
                QStringLiteral(
                    "SELECT string_agg(Id::text, ',' ORDER BY Usance_Date) FROM Tbl_Loan_PaymentInsurance"))
                .split(u',');
        for (const QString &payment : payments)
            QCOMPARE(run(QStringLiteral("Clearing"), id, payment.toInt()), QString());
        QCOMPARE(status(id), QStringLiteral("3/-"));
        QCOMPARE(run(QStringLiteral("DelClearing"), id, payments.first().toInt()), QString());
        QCOMPARE(status(id), QStringLiteral("1/-"));
        // Undo and delete are refused while an instalment is settled.
        QCOMPARE(run(QStringLiteral("UndoConfirm"), id), QStringLiteral("اقساط وام انتخابی پرداخت شده است."));
        QVERIFY(
            !as(Clerk, QStringLiteral("DELETE FROM Tbl_Loan_RequestInsurance WHERE Id = ?"), {id}).isEmpty());
        QCOMPARE(run(QStringLiteral("DelClearingAll"), id), QString());
        QCOMPARE(run(QStringLiteral("UndoConfirm"), id), QString());
        QCOMPARE(status(id) + fValue(QStringLiteral("SELECT count(*) FROM Tbl_Loan_PaymentInsurance")),
                 QStringLiteral("0/-0"));
    }

    // Two decisions on one request at once: the second waits for the first's lock on the request, then finds
    // it decided and changes nothing (its Error, cast to a number, makes the refusal the statement's error).
    void secondDecisionFindsTheFirst()
    {
        const int id = request(2, 20);
        const auto decide = [id](const char *operation) {
            return QStringLiteral("SELECT nullif(Error, '')::integer FROM"
                                  " dbo.SP_Loan_RequestInsurance_CalculateAndSave(1, %1, NULL, '%2', '1403/02/15')")
                .arg(id)
                .arg(QLatin1String(operation));
        };
        const QString second =
            fSecondOfTwoSessions(decide("Confirm"), decide("Decline"), Clerk, Clerk, Password);
        QVERIFY2(second.contains(QStringLiteral("درخواست در دست بررسی نیست.")), qPrintable(second));
        QCOMPARE(status(id), QStringLiteral("1/-"));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Loan_PaymentInsurance WHERE Id_RequestInsurance = ?"),
                        {id}),
                 QStringLiteral("12"));
    }

    // Declining keeps the reason, or none; another company's reason is refused.
    void decline_data()
    {
        QTest::addColumn<QVariant>("reason");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QString>("state");
        QTest::newRow("reason") << QVariant(5) << QString() << QStringLiteral("2/5");
        QTest::newRow("none") << QVariant(QMetaType(QMetaType::Int)) << QString() << QStringLiteral("2/-");
        QTest::newRow("unknown") << QVariant(99) << QStringLiteral("علت عدم تایید یافت نشد.")
                                 << QStringLiteral("0/-");
    }

    void decline()
    {
        QFETCH(QVariant, reason);
        QFETCH(QString, error);
        QFETCH(QString, state);
        const int id = request(2, 20);
        QCOMPARE(run(QStringLiteral("Decline"), id, reason), error);
        QCOMPARE(status(id), state);
    }

    // Every way round the operations' rights: a user without the right, the status written directly,
    // instalments written directly, another company's session or request.
    void operationsNeedTheirRights()
    {
        const int id = request(2, 20);
        QVERIFY(!run(QStringLiteral("Confirm"), id, 0, Writer).isEmpty());
        QCOMPARE(status(id), QStringLiteral("0/-"));
        QCOMPARE(
            as(Writer,
               QStringLiteral("UPDATE Tbl_Loan_RequestInsurance SET RequestStatus_Index = 1 WHERE Id = ?"),
               {id}),
            QString());
        QCOMPARE(status(id), QStringLiteral("0/-"));
        QVERIFY(!as(Clerk,
                    QStringLiteral("INSERT INTO Tbl_Loan_PaymentInsurance (Company, Id_RequestInsurance,"
                                   " Usance_Date, Amount) VALUES (1, ?, '1403/01/01', 5)"),
                    {id})
                     .isEmpty());
        QVERIFY(
            !as(Clerk, QStringLiteral("SELECT Main.SP_SwitchRule('Loan.InsuranceState', true)")).isEmpty());
        // The stranger of company 2: its own company finds no such request; naming company 1 is refused.
        QCOMPARE(run(QStringLiteral("Confirm"), id, 0, Stranger, 2, 2),
                 QStringLiteral("درخواست بیمه یافت نشد."));
        QVERIFY(!run(QStringLiteral("Confirm"), id, 0, Stranger, 1, 2).isEmpty());
        QCOMPARE(status(id), QStringLiteral("0/-"));
        QCOMPARE(run(QStringLiteral("Confirm"), id), QString());
        QCOMPARE(status(id), QStringLiteral("1/-"));
    }

    // A kind named by a contract, a request or payroll's complementary-insurance requests is kept; an
    // unused one goes.
    void kindInUseKept()
    {
        const QString refused = QStringLiteral("امکان حذف بیمه تکمیلی وجود ندارد .");
        const QString drop = QStringLiteral("DELETE FROM Tbl_Loan_DefineInsurance WHERE Id = ?");
        QCOMPARE(as(Clerk, drop, {1}), refused);
        request(2, 20);
        QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Loan_InsuranceTreaty WHERE Id = 10")));
        QCOMPARE(as(Clerk, drop, {2}), refused);
        QVERIFY(fRun(
            QStringLiteral("INSERT INTO Tbl_Fee_RequestComIns (Company, RequestNO, PersonelCode, CodeComIns)"
                           " VALUES (1, 1, '12', 9)")));
        QCOMPARE(as(Clerk, drop, {3}), refused);
        QCOMPARE(as(Clerk, drop, {1}), QString());
        // Without the right, nothing goes.
        QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Fee_RequestComIns")));
        QVERIFY(!as(Writer, drop, {3}).isEmpty());
        QCOMPARE(as(Stranger, drop, {3}, 2), QString());
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Loan_DefineInsurance WHERE Id = 3")),
                 QStringLiteral("1"));
    }
};

QTEST_GUILESS_MAIN(tst_LoanInsurance)
#include "tst_loaninsurance.moc"
