#include "LoanFundFixture.h"
#include "TestDatabase.h"
#include "TwoSessions.h"
#include "UserRoles.h"
#include "data/Session.h"

#include <QFile>
#include <QTest>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
constexpr int Clerk = 3;    // the members' and the definitions' rights
constexpr int Viewer = 4;   // reads only
constexpr int Stranger = 7; // the clerk's rights in the second company
const QList<int> ClerkRights{1001, 14001, 14002, 14003, 14016, 14017, 14018, 14027};

const QString AddRecord =
    QStringLiteral("INSERT INTO Tbl_Loan_PersonnelEmploymentHistory (Company, Id_Personnel, EmployeeCode, "
                   "StartDate, EndDate,"
                   " RNCostCenter, IsActive) SELECT 1, Id, %1, %2, %3, %4, 1 FROM Tbl_Loan_DefinePersonnel"
                   " WHERE Company = 1 AND PersonelCode = '12'");
const QString AddRelative =
    QStringLiteral("INSERT INTO Tbl_Loan_PersonnelRelatives (Company, Id_Personnel, Index_Relation, Name, "
                   "Family, NationalCode)"
                   " SELECT 1, Id, %1, 'نام', 'خانواده', %2 FROM Tbl_Loan_DefinePersonnel WHERE Company = 1 "
                   "AND PersonelCode = %3");

} // namespace

// Members' relatives and employment records, savings funds and cost-centre grants as the server keeps them
// for every writer: direct writes as a user, the workbook import's rows, another company, two sessions.
class tst_LoanMembers : public QObject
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

    // The import's refusals, one a line ("row: reason"), as the clerk.
    static QString import(const QString &kind, const QList<QStringList> &rows)
    {
        QString lines;
        const QString message =
            as(Clerk,
               QStringLiteral("SELECT string_agg(SheetRow || ':' || ErrorText, '|' ORDER BY SheetRow)"
                              " FROM dbo.SP_Loan_ImportRows(1, ?, ?::jsonb)"),
               {kind, LoanFundFixture::fSheet(rows)}, 1, &lines);
        return message.isEmpty() ? lines : QStringLiteral("<%1>").arg(message);
    }

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        Session.CompanyCode = 1;
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (1, 'یک'), (2, 'دو')"
            " ON CONFLICT DO NOTHING;"
            "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona, FamilyPersona)"
            " SELECT c, r + 10 * c, '100' || r, 'نام' || r, 'خانواده' || r FROM generate_series(1, 2) c,"
            " generate_series(1, 3) r;"
            "INSERT INTO Tbl_Fee_DefineEmployeeType (Company, EmployeeCode, EmployeeName) VALUES (1, 1, "
            "'رسمی'),"
            " (2, 1, 'رسمی');"
            "INSERT INTO Tbl_Acc_DefineCostCenter (Company, RecNo, CodeCostCenter, NameCostCenter) VALUES"
            " (1, 71, '101', 'اداری'), (2, 72, '101', 'اداری دو');"
            "INSERT INTO Tbl_Main_Geography (Company, Child, Parent, Name) VALUES (1, 1, 98, 'ايران'),"
            " (1, 2, 10, 'تهران'), (2, 1, 198, 'ايران'), (2, 2, 110, 'شیراز');")));
        pAddUser(Clerk, QStringLiteral("کارمند صندوق"), Password, ClerkRights);
        pAddUser(Viewer, QStringLiteral("بی حق"), Password, {1001});
        pAddUser(Stranger, QStringLiteral("غریبه"), Password, ClerkRights, 2);
    }

    void cleanupTestCase()
    {
        pRestoreInstallation();
        pDropRoles();
        TestDatabase::pDrop();
    }

    // Members 12 and 13 of company 1; member 12 worked from 1400/01/01 to 1401/12/29.
    void init()
    {
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral(
            "DELETE FROM Tbl_Fee_LoanUserGrant; DELETE FROM Tbl_Loan_DefineDepositoryCash;"
            "DELETE FROM Tbl_Loan_PersonnelRelatives; DELETE FROM Tbl_Loan_PersonnelEmploymentHistory;"
            "DELETE FROM Tbl_Loan_DefinePersonnel;"
            "INSERT INTO Tbl_Loan_DefinePersonnel (Company, PersonelCode, RecNoPersona, BirthPlaceCode, "
            "EmissionPlaceCode, RefCountery, IndexDutyState, Certificate)"
            " VALUES (1, '12', 11, 10, 10, 98, 0, '12'), (1, '13', 12, 10, 10, 98, 0, '13');"
            "INSERT INTO Tbl_Loan_PersonnelEmploymentHistory (Company, Id_Personnel, EmployeeCode, StartDate,"
            " EndDate, RNCostCenter, IsActive) SELECT 1, Id, 1, '1400/01/01', '1401/12/29', 71, 1"
            " FROM Tbl_Loan_DefinePersonnel WHERE PersonelCode = '12';")));
    }

    // A record needs its type, its end after its start and a cost centre of the company; a new one starts
    // no earlier than the end of every other record of the member, and an edit's period overlaps none.
    void employmentChecks_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("refusal");
        const QString overlap = QStringLiteral("پرسنل در بازه تاریخی انتخابی سوابق استخدامی دارد!");
        const auto add = [](const char *type, const char *start, const char *end, const char *centre) {
            return AddRecord.arg(QLatin1String(type), QLatin1String(start), QLatin1String(end),
                                 QLatin1String(centre));
        };
        // clang-format off
        QTest::newRow("after the last end")    << add("1", "'1402/01/01'", "'1402/12/29'", "71") << QString();
        QTest::newRow("on the last end")       << add("1", "'1401/12/29'", "'1402/12/29'", "71") << QString();
        QTest::newRow("no type")               << add("NULL", "'1402/01/01'", "'1402/12/29'", "71")
                                               << QStringLiteral("لطفا نوع استخدامی را وارد کنيد.");
        QTest::newRow("no start")              << add("1", "''", "'1402/12/29'", "71")
                                               << QStringLiteral("لطفا تاریخ شروع فعالیت را وارد کنيد.");
        QTest::newRow("no end")                << add("1", "'1402/01/01'", "NULL", "71")
                                               << QStringLiteral("لطفا تاریخ پایان فعالیت را وارد کنيد.");
        QTest::newRow("empty end")             << add("1", "'1402/01/01'", "''", "71")
                                               << QStringLiteral("لطفا تاریخ پایان فعالیت را وارد کنيد.");
        QTest::newRow("end on the start")      << add("1", "'1402/01/01'", "'1402/01/01'", "71")
                                               << QStringLiteral("تاریخ پایان نمی تواند از تاریخ شروع کوچکتر باشد");
        QTest::newRow("no cost centre")        << add("1", "'1402/01/01'", "'1402/12/29'", "NULL")
                                               << QStringLiteral("لطفا مرکز مسئولیت را وارد کنيد.");
        QTest::newRow("another company's centre") << add("1", "'1402/01/01'", "'1402/12/29'", "72")
                                               << QStringLiteral("لطفا مرکز مسئولیت را وارد کنيد.");
        QTest::newRow("inside the last")       << add("1", "'1401/06/01'", "'1402/12/29'", "71") << overlap;
        QTest::newRow("before the last")       << add("1", "'1398/01/01'", "'1399/12/29'", "71") << overlap;
        QTest::newRow("edit into another")
            << QStringLiteral("UPDATE Tbl_Loan_PersonnelEmploymentHistory SET StartDate = '1401/01/01'"
                              " WHERE StartDate = '1402/06/01'") << overlap;
        QTest::newRow("edit within its own")
            << QStringLiteral("UPDATE Tbl_Loan_PersonnelEmploymentHistory SET EndDate = '1402/11/30'"
                              " WHERE StartDate = '1402/06/01'") << QString();
        QTest::newRow("edit dropping the end")
            << QStringLiteral("UPDATE Tbl_Loan_PersonnelEmploymentHistory SET EndDate = NULL"
                              " WHERE StartDate = '1402/06/01'")
            << QStringLiteral("لطفا تاریخ پایان فعالیت را وارد کنيد.");
        // clang-format on
    }

    void employmentChecks()
    {
        QFETCH(QString, sql);
        QFETCH(QString, refusal);
        // A second record, after the first, for the edits to move.
        QVERIFY(fRun(AddRecord.arg(QStringLiteral("1"), QStringLiteral("'1402/06/01'"),
                                   QStringLiteral("'1402/12/29'"), QStringLiteral("71"))));
        const QString before =
            fValue(QStringLiteral("SELECT string_agg(StartDate || '-' || EndDate, ' '"
                                  " ORDER BY StartDate) FROM Tbl_Loan_PersonnelEmploymentHistory"));
        if (sql.startsWith(QLatin1String("INSERT")) && refusal.isEmpty())
            QVERIFY(fRun(QStringLiteral(
                "DELETE FROM Tbl_Loan_PersonnelEmploymentHistory WHERE StartDate = '1402/06/01'")));
        QCOMPARE(as(Clerk, sql), refusal);
        if (!refusal.isEmpty())
            QCOMPARE(
                fValue(QStringLiteral("SELECT string_agg(StartDate || '-' || EndDate, ' ' ORDER BY StartDate)"
                                      " FROM Tbl_Loan_PersonnelEmploymentHistory")),
                before);
    }

    // A change of the other columns of a record kept without an end date still goes; so does the
    // deactivation a new active record makes.
    void employmentOlderRecords()
    {
        QVERIFY(fRun(QStringLiteral("ALTER TABLE Tbl_Loan_PersonnelEmploymentHistory DISABLE TRIGGER USER;"
                                    "UPDATE Tbl_Loan_PersonnelEmploymentHistory SET EndDate = NULL;"
                                    "ALTER TABLE Tbl_Loan_PersonnelEmploymentHistory ENABLE TRIGGER USER;")));
        QCOMPARE(as(Clerk, QStringLiteral("UPDATE Tbl_Loan_PersonnelEmploymentHistory SET Tell = '0211234'")),
                 QString());
        QCOMPARE(as(Clerk, AddRecord.arg(QStringLiteral("1"), QStringLiteral("'1403/01/01'"),
                                         QStringLiteral("'1403/12/29'"), QStringLiteral("71"))),
                 QString());
        QCOMPARE(
            fValue(QStringLiteral("SELECT string_agg(StartDate || '=' || IsActive, ' ' ORDER BY StartDate)"
                                  " FROM Tbl_Loan_PersonnelEmploymentHistory")),
            QStringLiteral("1400/01/01=0 1403/01/01=1"));
    }

    // Two sessions adding overlapping records of one member at once: the later waits for the member's row
    // and is refused, so only one record stands.
    void employmentTwoSessions()
    {
        const QString first = AddRecord.arg(QStringLiteral("1"), QStringLiteral("'1402/01/01'"),
                                            QStringLiteral("'1402/12/29'"), QStringLiteral("71"));
        const QString second = AddRecord.arg(QStringLiteral("1"), QStringLiteral("'1402/03/01'"),
                                             QStringLiteral("'1403/12/29'"), QStringLiteral("71"));
        const QString outcome = fSecondOfTwoSessions(first, second, Clerk, Clerk, Password);
        QVERIFY2(outcome.contains(QStringLiteral("پرسنل در بازه تاریخی انتخابی سوابق استخدامی دارد!")),
                 qPrintable(outcome));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Loan_PersonnelEmploymentHistory")),
                 QStringLiteral("2"));
    }

    // The import's rows are saved under the same rules: an overlap or a missing end is reported with its
    // row and stores nothing; the rows after it go on.
    void employmentImport()
    {
        const auto row = [](const char *start, const char *end) {
            return QStringList{QStringLiteral("12"), QLatin1String(start), QLatin1String(end),
                               QStringLiteral("1"), QStringLiteral("101")};
        };
        const QString refused =
            import(QStringLiteral("employment"),
                   {row("1401/06/01", "1402/12/29"), row("1402/01/01", ""), row("1402/01/01", "1402/12/29")});
        QVERIFY2(refused.contains(QStringLiteral("4: پرسنل در بازه تاریخی انتخابی سوابق استخدامی دارد!")),
                 qPrintable(refused));
        QVERIFY2(refused.contains(QStringLiteral("5: لطفا تاریخ پایان فعالیت را وارد کنيد.")),
                 qPrintable(refused));
        QCOMPARE(refused.count(u'|'), 1);
        QCOMPARE(
            fValue(QStringLiteral("SELECT string_agg(StartDate || '=' || IsActive, ' ' ORDER BY StartDate)"
                                  " FROM Tbl_Loan_PersonnelEmploymentHistory")),
            QStringLiteral("1400/01/01=0 1402/01/01=1"));
    }

    // An imported record's province, city (names or codes) and bank account (its code) become keys, its
    // postal code and address each their own.
    void employmentImportKeys()
    {
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_Geography (Company, Child, Parent, Name, Code) VALUES (1, 10, 12, 'ری', '021')"
            " ON CONFLICT DO NOTHING;"
            "INSERT INTO Tbl_Acc_DefineAccountBank (Company, RecNo, CodeAccount, NumberAccount) VALUES"
            " (1, 9601, '701', '0101-1') ON CONFLICT DO NOTHING")));
        QCOMPARE(import(QStringLiteral("employment"),
                        {{QStringLiteral("13"), QStringLiteral("1402/01/01"), QStringLiteral("1402/12/29"),
                          QStringLiteral("1"), QStringLiteral("101"), QStringLiteral("تهران"), QStringLiteral("021"),
                          QString(), QString(), QStringLiteral("701"), QString(), QString(),
                          QStringLiteral("1234567890"), QStringLiteral("خیابان یک")}}),
                 QString());
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT concat_ws('/', e.Geography_Province, e.Geography_City, e.RecNoAccountBank, e.PostalCode,"
                     " e.Address) FROM Tbl_Loan_PersonnelEmploymentHistory e JOIN Tbl_Loan_DefinePersonnel m"
                     " ON m.Id = e.Id_Personnel WHERE m.PersonelCode = '13'")),
                 QStringLiteral("10/12/9601/1234567890/خیابان یک"));
    }

    // An employment record's province and city are geography rows of its company and its bank account one of
    // the company's the writer may read (0 is none); the texts kept from before are never written again.
    void employmentKeys_data()
    {
        QTest::addColumn<QString>("set");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QString>("stored");
        const QString province = QStringLiteral("استان نامعتبر میباشد .");
        const QString city = QStringLiteral("شهر نامعتبر میباشد .");
        const QString account = QStringLiteral("حساب بانکی نامعتبر میباشد .");
        // clang-format off
        QTest::newRow("the company's places") << "Geography_Province = 98, Geography_City = 10" << QString()
                                              << "98/10/-/-";
        QTest::newRow("none as 0")            << "Geography_Province = 0, Geography_City = 0, RecNoAccountBank = 0"
                                              << QString() << "-/-/-/-";
        QTest::newRow("another company's city") << "Geography_City = 110" << city << "-/-/-/-";
        QTest::newRow("no such province")     << "Geography_Province = 5555" << province << "-/-/-/-";
        QTest::newRow("an account it reads") << "RecNoAccountBank = 9601" << QString() << "-/-/9601/-";
        QTest::newRow("an account it may not read") << "RecNoAccountBank = 9602" << account << "-/-/-/-";
        QTest::newRow("another company's account") << "RecNoAccountBank = 9603" << account << "-/-/-/-";
        QTest::newRow("a text by hand")       << "Province = 'ساختگی', NameAccount = '701'" << QString()
                                              << "-/-/-/-";
        // clang-format on
    }

    void employmentKeys()
    {
        QFETCH(QString, set);
        QFETCH(QString, refusal);
        QFETCH(QString, stored);
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Acc_DefineAccountBank (Company, RecNo, CodeAccount, NumberAccount) VALUES"
            " (1, 9601, '701', '0101-1'), (1, 9602, '702', '0101-2'), (2, 9603, '701', '0202-1')"
            " ON CONFLICT DO NOTHING;"
            "INSERT INTO Tbl_Acc_AccessAccountBank (Company, RecNo, RefAccount, UserID) VALUES (1, 9601, 9601, %1)"
            " ON CONFLICT DO NOTHING")
                         .arg(Clerk)));
        QCOMPARE(as(Clerk, QStringLiteral("UPDATE Tbl_Loan_PersonnelEmploymentHistory SET ") + set), refusal);
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT concat_ws('/', coalesce(Geography_Province::text, '-'), coalesce(Geography_City::text,"
                     " '-'), coalesce(RecNoAccountBank::text, '-'), coalesce(Province, '-'))"
                     " FROM Tbl_Loan_PersonnelEmploymentHistory")),
                 stored);
        // A new record the same.
        if (!refusal.isEmpty() && !set.startsWith(QLatin1String("Province"))) {
            const QString add =
                QStringLiteral("INSERT INTO Tbl_Loan_PersonnelEmploymentHistory (Company, Id_Personnel, EmployeeCode,"
                               " StartDate, EndDate, RNCostCenter, %1) SELECT 1, Id, 1, '1402/01/01',"
                               " '1402/12/29', 71, %2 FROM Tbl_Loan_DefinePersonnel WHERE PersonelCode = '13'")
                    .arg(set.section(u'=', 0, 0).trimmed(), set.section(u'=', 1).trimmed());
            QCOMPARE(as(Clerk, add), refusal);
        }
    }

    // The upgrade: a record kept with texts takes the keys they name (the city under the named province
    // first), a text naming nothing stays and is what the readers show.
    void employmentKeysUpgrade()
    {
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_Geography (Company, Child, Parent, Name) VALUES (1, 98, 20, 'فارس'),"
            " (1, 20, 21, 'مرکزی'), (1, 10, 11, 'مرکزی') ON CONFLICT DO NOTHING;"
            "INSERT INTO Tbl_Acc_DefineAccountBank (Company, RecNo, CodeAccount, NumberAccount) VALUES"
            " (1, 9601, '701', '0101-1') ON CONFLICT DO NOTHING;"
            "INSERT INTO Tbl_Loan_PersonnelEmploymentHistory (Company, Id_Personnel, EmployeeCode, StartDate,"
            " EndDate, RNCostCenter, IsActive) SELECT 1, Id, 1, '1402/01/01', '1402/12/29', 71, 1"
            " FROM Tbl_Loan_DefinePersonnel WHERE PersonelCode = '13';"
            "ALTER TABLE Tbl_Loan_PersonnelEmploymentHistory DISABLE TRIGGER USER;"
            "UPDATE Tbl_Loan_PersonnelEmploymentHistory e SET Province = 'تهران', City = 'مرکزی',"
            " NameAccount = '701', NumberAccount = '0101-1' FROM Tbl_Loan_DefinePersonnel m"
            " WHERE m.Id = e.Id_Personnel AND m.PersonelCode = '12';"
            "UPDATE Tbl_Loan_PersonnelEmploymentHistory e SET Province = 'کردستان', City = 'مرکزی',"
            " NumberAccount = 'ناشناخته' FROM Tbl_Loan_DefinePersonnel m"
            " WHERE m.Id = e.Id_Personnel AND m.PersonelCode = '13';"
            "ALTER TABLE Tbl_Loan_PersonnelEmploymentHistory ENABLE TRIGGER USER;")));
        QFile patch(qEnvironmentVariable("TARVANEL_SOURCE_DIR") +
                    QStringLiteral("/database/patches/4011_loan_fund_employment_keys.sql"));
        QVERIFY(patch.open(QIODevice::ReadOnly));
        QVERIFY(fRunAsSteps(QString::fromUtf8(patch.readAll())));
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT string_agg(concat_ws('/', m.PersonelCode, coalesce(e.Geography_Province::text, '-'),"
                     " coalesce(e.Geography_City::text, '-'), coalesce(e.RecNoAccountBank::text, '-'),"
                     " coalesce(e.Province, '-'), coalesce(e.NumberAccount, '-'), v.Province, v.City,"
                     " v.NumberAccount), ' ' ORDER BY m.PersonelCode) FROM Tbl_Loan_PersonnelEmploymentHistory e"
                     " JOIN Tbl_Loan_DefinePersonnel m ON m.Id = e.Id_Personnel"
                     " JOIN View_Loan_PersonnelEmploymentHistory v ON v.Id = e.Id")),
                 QStringLiteral("12/10/11/9601/-/-/تهران/مرکزی/0101-1"
                                " 13/-/11/-/کردستان/ناشناخته/کردستان/مرکزی/ناشناخته"));
        // What the member view shows is the same.
        QString value;
        QCOMPARE(as(Clerk, QStringLiteral("SELECT Province || '/' || City FROM View_Loan_Personnel WHERE"
                                          " PersonelCode = '13'"),
                    {}, 1, &value),
                 QString());
        QCOMPARE(value, QStringLiteral("کردستان/مرکزی"));
    }

    // A relative needs a relation and a national code; a member has one father, another member a father
    // of its own; the refusals are the fund's texts, not the index's.
    void relativeChecks_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("refusal");
        const QString father = QStringLiteral("برای پرسنل مورد نظر پدر معرفی شده است.");
        // clang-format off
        QTest::newRow("mother")                 << AddRelative.arg("1", "'0012345679'", "'12'") << QString();
        QTest::newRow("another member's father") << AddRelative.arg("0", "'0012345679'", "'13'") << QString();
        QTest::newRow("second father")          << AddRelative.arg("0", "'0012345679'", "'12'") << father;
        QTest::newRow("no relation")            << AddRelative.arg("NULL", "'0012345679'", "'12'")
                                                << QStringLiteral("لطفا نسبت شخص را وارد کنيد.");
        QTest::newRow("no national code")       << AddRelative.arg("2", "'  '", "'12'")
                                                << QStringLiteral("لطفا کد ملی را وارد کنيد.");
        QTest::newRow("mother made father")
            << QStringLiteral("UPDATE Tbl_Loan_PersonnelRelatives SET Index_Relation = 0 WHERE Index_Relation = 1")
            << father;
        QTest::newRow("father kept a father")
            << QStringLiteral("UPDATE Tbl_Loan_PersonnelRelatives SET Job = 'معلم' WHERE Index_Relation = 0")
            << QString();
        // clang-format on
    }

    // A linked relative's person is one of the company's, on an insert and on an edit.
    void relativePerson_data()
    {
        QTest::addColumn<int>("person");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("the company's") << 13 << QString();
        QTest::newRow("another company's") << 21 << QStringLiteral("مشخصات پرسنلی معتبر نیست ");
        QTest::newRow("none such") << 999 << QStringLiteral("مشخصات پرسنلی معتبر نیست ");
    }

    void relativePerson()
    {
        QFETCH(int, person);
        QFETCH(QString, refusal);
        QVERIFY(fRun(
            AddRelative.arg(QStringLiteral("1"), QStringLiteral("'0012345681'"), QStringLiteral("'12'"))));
        QCOMPARE(
            as(Clerk, QStringLiteral("UPDATE Tbl_Loan_PersonnelRelatives SET RecNoPersona = ?"), {person}),
            refusal);
        QCOMPARE(as(Clerk,
                    QStringLiteral(
                        "INSERT INTO Tbl_Loan_PersonnelRelatives (Company, Id_Personnel, RecNoPersona,"
                        " Index_Relation, Name, Family, NationalCode) SELECT 1, Id, ?, 2, 'نام',"
                        " 'خانواده', '0012345682' FROM Tbl_Loan_DefinePersonnel WHERE PersonelCode = '13'"),
                    {person}),
                 refusal);
    }

    // A member's places and country are geography rows of its company, the country a top one; the window's
    // words for a place that is not, on an edit and on an insert.
    void memberPlaces_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("refusal");
        const QString birth = QStringLiteral("شهر محل تولد نامعتبر میباشد .");
        const QString issue = QStringLiteral("شهر محل صدور نامعتبر میباشد .");
        const QString country = QStringLiteral("کشور نامعتبر میباشد .");
        // clang-format off
        QTest::newRow("own birth place")     << "BirthPlaceCode" << 10 << QString();
        QTest::newRow("own place of issue")  << "EmissionPlaceCode" << 10 << QString();
        QTest::newRow("own country")         << "RefCountery" << 98 << QString();
        QTest::newRow("another company's birth place") << "BirthPlaceCode" << 110 << birth;
        QTest::newRow("no such place of issue") << "EmissionPlaceCode" << 5 << issue;
        QTest::newRow("a city as country")   << "RefCountery" << 10 << country;
        QTest::newRow("another company's country") << "RefCountery" << 198 << country;
        // clang-format on
    }

    void memberPlaces()
    {
        QFETCH(QString, column);
        QFETCH(int, key);
        QFETCH(QString, refusal);
        QCOMPARE(as(Clerk,
                    QStringLiteral("UPDATE Tbl_Loan_DefinePersonnel SET %1 = ? WHERE PersonelCode = '12'")
                        .arg(column),
                    {key}),
                 refusal);
        // The other places a new member needs are given; the one under test is the value.
        QStringList values{QStringLiteral("10"), QStringLiteral("10"), QStringLiteral("98")};
        values[QStringList{"BirthPlaceCode", "EmissionPlaceCode", "RefCountery"}.indexOf(column)] = u'?';
        QCOMPARE(
            as(Clerk,
               QStringLiteral("INSERT INTO Tbl_Loan_DefinePersonnel (Company, PersonelCode, RecNoPersona,"
                              " BirthPlaceCode, EmissionPlaceCode, RefCountery, IndexDutyState,"
                              " Certificate) VALUES (1, '14', 13, %1, 0, '14')")
                   .arg(values.join(u',')),
               {key}),
            refusal);
    }

    // The certificate number, the places, the country and a man's military service are required of every
    // writer as the window requires them (an edit that takes one away: memberKeptFromBefore).
    void memberRequired_data()
    {
        QTest::addColumn<QString>("columns");
        QTest::addColumn<QString>("values");
        QTest::addColumn<QString>("refusal");
        const QString duty = QStringLiteral("لطفا نظام وظیفه را وارد کنيد.");
        const QString certificate = QStringLiteral("لطفا شماره شناسنامه  را وارد کنيد.");
        // clang-format off
        QTest::newRow("all given") << "Certificate, BirthPlaceCode, EmissionPlaceCode, RefCountery, IndexDutyState"
                                   << "'14', 10, 10, 98, 0" << QString();
        QTest::newRow("no certificate") << "BirthPlaceCode, EmissionPlaceCode, RefCountery, IndexDutyState"
                                        << "10, 10, 98, 0" << certificate;
        QTest::newRow("a blank certificate") << "Certificate, BirthPlaceCode, EmissionPlaceCode, RefCountery, IndexDutyState"
                                             << "'  ', 10, 10, 98, 0" << certificate;
        QTest::newRow("no birth place") << "Certificate, EmissionPlaceCode, RefCountery, IndexDutyState"
                                        << "'14', 10, 98, 0"
                                        << QStringLiteral("لطفا شهر محل تولد را وارد کنيد.");
        QTest::newRow("no place of issue") << "Certificate, BirthPlaceCode, RefCountery, IndexDutyState"
                                           << "'14', 10, 98, 0"
                                           << QStringLiteral("شهر محل صدور نامعتبر میباشد .");
        QTest::newRow("no country") << "Certificate, BirthPlaceCode, EmissionPlaceCode, IndexDutyState"
                                    << "'14', 10, 10, 0" << QStringLiteral("لطفا کشور را وارد کنيد.");
        QTest::newRow("a man without military service") << "Certificate, BirthPlaceCode, EmissionPlaceCode, RefCountery"
                                                        << "'14', 10, 10, 98" << duty;
        QTest::newRow("a man, his service none") << "Certificate, BirthPlaceCode, EmissionPlaceCode, RefCountery, IndexSex, IndexDutyState"
                                                 << "'14', 10, 10, 98, 1, NULL" << duty;
        QTest::newRow("a woman needs none") << "Certificate, BirthPlaceCode, EmissionPlaceCode, RefCountery, IndexSex"
                                            << "'14', 10, 10, 98, 0" << QString();
        // clang-format on
    }

    void memberRequired()
    {
        QFETCH(QString, columns);
        QFETCH(QString, values);
        QFETCH(QString, refusal);
        QCOMPARE(as(Clerk, QStringLiteral(
                               "INSERT INTO Tbl_Loan_DefinePersonnel (Company, PersonelCode, RecNoPersona,"
                               " %1) VALUES (1, '14', 13, %2)")
                               .arg(columns, values)),
                 refusal);
    }

    // A member kept from before without a certificate number or places still follows its employment
    // records and its status changes; any other change must give them.
    void memberKeptFromBefore()
    {
        QVERIFY(fRun(QStringLiteral(
            "BEGIN; ALTER TABLE Tbl_Loan_DefinePersonnel DISABLE TRIGGER Trg_Loan_DefinePersonnel_Rules;"
            "UPDATE Tbl_Loan_DefinePersonnel SET Certificate = NULL, BirthPlaceCode = NULL,"
            " EmissionPlaceCode = NULL, RefCountery = NULL, IndexDutyState = NULL WHERE PersonelCode = '13';"
            "ALTER TABLE Tbl_Loan_DefinePersonnel ENABLE TRIGGER Trg_Loan_DefinePersonnel_Rules; COMMIT;")));
        const QString where = QStringLiteral(" WHERE Company = 1 AND PersonelCode = '13'");
        QCOMPARE(
            as(Clerk, QStringLiteral("INSERT INTO Tbl_Loan_PersonnelEmploymentHistory (Company, Id_Personnel,"
                                     " EmployeeCode, StartDate, EndDate, RNCostCenter, IsActive)"
                                     " SELECT 1, Id, 1, '1400/01/01', '1401/12/29', 71, 1"
                                     " FROM Tbl_Loan_DefinePersonnel") +
                          where),
            QString());
        QCOMPARE(fValue(QStringLiteral("SELECT IsActive FROM Tbl_Loan_DefinePersonnel") + where).toInt(), 1);
        QCOMPARE(as(Clerk, QStringLiteral("UPDATE Tbl_Loan_DefinePersonnel SET Status_Index = 3") + where),
                 QString());
        QCOMPARE(
            as(Clerk, QStringLiteral("UPDATE Tbl_Loan_DefinePersonnel SET CertificateSerial = '9'") + where),
            QStringLiteral("لطفا شماره شناسنامه  را وارد کنيد."));
        QCOMPARE(as(Clerk, QStringLiteral("UPDATE Tbl_Loan_DefinePersonnel SET Certificate = '123'") + where),
                 QStringLiteral("لطفا شهر محل تولد را وارد کنيد."));
        QCOMPARE(as(Clerk, QStringLiteral("UPDATE Tbl_Loan_DefinePersonnel SET Certificate = '123',"
                                          " BirthPlaceCode = 10, EmissionPlaceCode = 10, RefCountery = 98") +
                               where),
                 QStringLiteral("لطفا نظام وظیفه را وارد کنيد."));
        QCOMPARE(as(Clerk, QStringLiteral("UPDATE Tbl_Loan_DefinePersonnel SET Certificate = '123',"
                                          " BirthPlaceCode = 10, EmissionPlaceCode = 10, RefCountery = 98,"
                                          " IndexDutyState = 1") +
                               where),
                 QString());
        // Once given they cannot be taken away.
        for (const QString &column : {QStringLiteral("Certificate"), QStringLiteral("BirthPlaceCode"),
                                      QStringLiteral("EmissionPlaceCode"), QStringLiteral("RefCountery"),
                                      QStringLiteral("IndexDutyState")})
            QVERIFY(!as(Clerk,
                        QStringLiteral("UPDATE Tbl_Loan_DefinePersonnel SET %1 = NULL").arg(column) + where)
                         .isEmpty());
    }

    void relativeChecks()
    {
        QFETCH(QString, sql);
        QFETCH(QString, refusal);
        QVERIFY(fRun(
            AddRelative.arg(QStringLiteral("0"), QStringLiteral("'0012345680'"), QStringLiteral("'12'")) +
            QStringLiteral(";") +
            AddRelative.arg(QStringLiteral("1"), QStringLiteral("'0012345681'"), QStringLiteral("'12'"))));
        QCOMPARE(as(Clerk, sql), refusal);
        QCOMPARE(as(Viewer, sql).isEmpty(), false);
    }

    // Two sessions naming the member's father at once: the later is told the fund's text.
    void relativeFatherTwoSessions()
    {
        const QString father =
            AddRelative.arg(QStringLiteral("0"), QStringLiteral("'0012345679'"), QStringLiteral("'12'"));
        const QString outcome = fSecondOfTwoSessions(father, father, Clerk, Clerk, Password);
        QVERIFY2(outcome.contains(QStringLiteral("برای پرسنل مورد نظر پدر معرفی شده است.")),
                 qPrintable(outcome));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Loan_PersonnelRelatives")),
                 QStringLiteral("1"));
    }

    // The members' import writes through the same rules: a row without a certificate number is refused
    // with its row, not stored.
    void memberImportCertificate_data()
    {
        QTest::addColumn<QString>("certificate");
        QTest::addColumn<QString>("refused");
        QTest::newRow("given") << QStringLiteral("55") << QString();
        QTest::newRow("left out") << QString() << QStringLiteral("4: لطفا شماره شناسنامه  را وارد کنيد.");
    }

    void memberImportCertificate()
    {
        QFETCH(QString, certificate);
        QFETCH(QString, refused);
        QCOMPARE(import(QStringLiteral("members"),
                        {{QStringLiteral("14"), QStringLiteral("1003"), QStringLiteral("تهران"), QString(),
                          QString(), QString(), certificate, QString(), QStringLiteral("0012345670"),
                          QStringLiteral("1360/01/01"), QStringLiteral("0"), QStringLiteral("1"),
                          QStringLiteral("ايران"), QString()}}),
                 refused);
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Loan_DefinePersonnel"
                                       " WHERE PersonelCode = '14'"))
                     .toInt(),
                 refused.isEmpty() ? 1 : 0);
    }

    // The import's relatives: a second father among the rows is the table's refusal with its row; a
    // relative of another company's member is not found.
    void relativeImport()
    {
        const auto row = [](const char *code, const char *relation, const char *national) {
            return QStringList{QLatin1String(code),    QLatin1String(relation),   QString(),
                               QStringLiteral("نام"),  QStringLiteral("خانواده"), QString(),
                               QLatin1String(national)};
        };
        const QString refused = import(QStringLiteral("relatives"),
                                       {row("12", "0", "0012345679"), row("00012", "0", "0012345680"),
                                        row("13", "0", "0012345681"), row("12", "2", "")});
        QVERIFY2(refused.startsWith(QStringLiteral("5: برای پرسنل مورد نظر پدر معرفی شده است.")),
                 qPrintable(refused));
        QCOMPARE(refused.count(u'|'), 1);
        QCOMPARE(fValue(QStringLiteral("SELECT string_agg(m.PersonelCode || '=' || r.Index_Relation, ' '"
                                       " ORDER BY m.PersonelCode) FROM Tbl_Loan_PersonnelRelatives r"
                                       " JOIN Tbl_Loan_DefinePersonnel m ON m.Id = r.Id_Personnel")),
                 QStringLiteral("12=0 13=0"));
    }

    // Savings funds: a title unique with its spaces left out, under the funds' rights, in the company.
    void savingsFunds_data()
    {
        QTest::addColumn<int>("user");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("saved");
        QTest::newRow("new title") << Clerk << QStringLiteral("صندوق دوم") << true;
        QTest::newRow("same without spaces") << Clerk << QStringLiteral("صندوق  قرض الحسنه ") << false;
        QTest::newRow("no title") << Clerk << QStringLiteral("  ") << false;
        QTest::newRow("without the right") << Viewer << QStringLiteral("صندوق سوم") << false;
    }

    void savingsFunds()
    {
        QFETCH(int, user);
        QFETCH(QString, name);
        QFETCH(bool, saved);
        QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Loan_DefineDepositoryCash;"
                                    "INSERT INTO Tbl_Loan_DefineDepositoryCash (Company, NameDepository)"
                                    " VALUES (1, 'صندوق قرض الحسنه')")));
        const QString message = as(user,
                                   QStringLiteral("INSERT INTO Tbl_Loan_DefineDepositoryCash (Company,"
                                                  " NameDepository) VALUES (1, ?)"),
                                   {name});
        QVERIFY2(message.isEmpty() == saved, qPrintable(message));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Loan_DefineDepositoryCash")),
                 saved ? QStringLiteral("2") : QStringLiteral("1"));
    }

    // Cost-centre grants: under their right, for a cost centre of the grant's own company only.
    void costCentreGrants_data()
    {
        QTest::addColumn<int>("user");
        QTest::addColumn<int>("centre");
        QTest::addColumn<bool>("saved");
        QTest::newRow("clerk, own centre") << Clerk << 71 << true;
        QTest::newRow("another company's centre") << Clerk << 72 << false;
        QTest::newRow("without the right") << Viewer << 71 << false;
    }

    void costCentreGrants()
    {
        QFETCH(int, user);
        QFETCH(int, centre);
        QFETCH(bool, saved);
        const QString message = as(user,
                                   QStringLiteral("INSERT INTO Tbl_Fee_LoanUserGrant (Company, UserId,"
                                                  " RNCostCenter) VALUES (1, ?, ?)"),
                                   {Viewer, centre});
        QVERIFY2(message.isEmpty() == saved, qPrintable(message));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Fee_LoanUserGrant")),
                 saved ? QStringLiteral("1") : QStringLiteral("0"));
    }
};

QTEST_MAIN(tst_LoanMembers)
#include "tst_loanmembers.moc"
