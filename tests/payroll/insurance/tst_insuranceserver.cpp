#include "InsuranceFixture.h"
#include "TestDatabase.h"
#include "UserRoles.h"
#include "data/Session.h"
#include "data/Unit_Connections.h"

#include <QSqlDatabase>

#include <QTest>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
constexpr int Officer = 3;  // every insurance right
constexpr int Viewer = 4;   // opens the windows only
constexpr int Stranger = 7; // the officer's rights in company 2
constexpr int Remover = 8;  // takes persons off the payslip list
const QString Injection = QStringLiteral("1');DROP TABLE x;--");

// A list's persons with their days, capped total and shares: "code:days:DSW_MASH:DSW_MASH_with:P116".
QString listRows(const QString &number)
{
    return fValue(
        QStringLiteral("SELECT string_agg(PersonelCode || ':' || trunc(P100) || ':' || trunc(DSW_MASH) "
                       "|| ':' || trunc(DSW_MASH_with) || ':' || trunc(P116), ',' ORDER BY PersonelCode) "
                       "FROM Tbl_Fee_InsuranceReports WHERE Company = 1 AND ReportNumber = ?"),
        {number});
}
} // namespace

// Insurance kinds, branches with their contract rows, yearly tables with rates, file items and the monthly
// lists: the server's rules for every writer, tried as user roles, and the list's build.
class tst_InsuranceServer : public QObject
{
    Q_OBJECT

    static QString as(int user, const QString &sql, const QVariantList &values = {}, QString *value = nullptr)
    {
        const QString error = fConnectAs(user == Stranger ? 2 : 1, user, Password);
        if (!error.isEmpty()) return QStringLiteral("<connect: %1>").arg(error);
        const QString message = fUserMessage(sql, values, value);
        pRestoreInstallation();
        return message;
    }

    // Builds as the officer: "number:added" or the refusal.
    static QString build(int kind, int arm, const QString &promise,
                         const QString &moreKinds = QStringLiteral("{}"),
                         const QString &moreArms = QStringLiteral("{}"), int user = Officer)
    {
        QString value;
        const QString message = as(
            user,
            QStringLiteral("SELECT ReportNumber || ':' || Added FROM dbo.SP_Fee_InsuranceReports(1, 1403, 1, "
                           "false, ?, ?, ?, ?::integer[], ?::integer[])"),
            {kind, arm, promise, moreKinds, moreArms}, &value);
        return message.isEmpty() ? value : message;
    }

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        Session.CompanyCode = 1;
        pAddUser(Officer, QStringLiteral("کارگزین"), Password, InsuranceFixture::OfficerRights);
        pAddUser(Viewer, QStringLiteral("بیننده"), Password, {600, 625, 629, 633, 14050, 708, 711});
        pAddUser(Stranger, QStringLiteral("غریبه"), Password, InsuranceFixture::OfficerRights, 2);
        pAddUser(Remover, QStringLiteral("حسابدار حقوق"), Password, {698, 700});
    }

    void cleanupTestCase()
    {
        pRestoreInstallation();
        pDropRoles();
        TestDatabase::pDrop();
    }

    void init()
    {
        pRestoreInstallation();
        QVERIFY(InsuranceFixture::fSeed());
    }

    // Every way round the rules as a user's role; "" means it went through.
    void serverRules_data()
    {
        QTest::addColumn<int>("user");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("officer adds a kind") << Officer
                                             << "INSERT INTO Tbl_Fee_DefineInsurance (Company, "
                                                "CodeInsurance, NameInsurance) VALUES (1, 9, ' نو ')"
                                             << "";
        QTest::newRow("a kind without its right") << Viewer
                                                  << "INSERT INTO Tbl_Fee_DefineInsurance (Company, "
                                                     "CodeInsurance, NameInsurance) VALUES (1, 9, 'نو')"
                                                  << "right 626";
        QTest::newRow("a kind changed without its right")
            << Viewer
            << "UPDATE Tbl_Fee_DefineInsurance SET WorkPlaceNO = '1' WHERE Company = 1 AND CodeInsurance = 2"
            << "right 627";
        QTest::newRow("a title twice, blanks round it")
            << Officer
            << "INSERT INTO Tbl_Fee_DefineInsurance (Company, CodeInsurance, NameInsurance) VALUES (1, 9, ' "
               "بی جدول ')"
            << "duplicate key";
        QTest::newRow("a used kind renamed") << Officer
                                             << "UPDATE Tbl_Fee_DefineInsurance SET NameInsurance = 'نو' "
                                                "WHERE Company = 1 AND CodeInsurance = 1"
                                             << "برای بیمه انتخاب شده، عامل حقوقی تعریف شده است.";
        QTest::newRow("a used kind's workshop number")
            << Officer
            << "UPDATE Tbl_Fee_DefineInsurance SET WorkPlaceNO = '42' WHERE Company = 1 AND CodeInsurance = 1"
            << "";
        QTest::newRow("a used kind deleted")
            << Officer << "DELETE FROM Tbl_Fee_DefineInsurance WHERE Company = 1 AND CodeInsurance = 2"
            << "برای بیمه انتخاب شده، عامل حقوقی تعریف شده است.";
        QTest::newRow("a kind's code changed")
            << Officer
            << "UPDATE Tbl_Fee_DefineInsurance SET CodeInsurance = 8 WHERE Company = 1 AND CodeInsurance = 3"
            << "کد بیمه قابل تغییر نمی باشد";
        QTest::newRow("a kind written for another company")
            << Stranger
            << "INSERT INTO Tbl_Fee_DefineInsurance (Company, CodeInsurance, NameInsurance) VALUES (1, 9, "
               "'نو')"
            << "row-level security";
        QTest::newRow("a branch in a city of no one") << Officer
                                                      << "INSERT INTO Tbl_Fee_DefineArmInsurance (Company, "
                                                         "CodeInsurance, CodeArm, NameArm, CityCode) VALUES "
                                                         "(1, 2, 5, 'غرب', 12)"
                                                      << "عنوان شهر نامعتبر میباشد .";
        QTest::newRow("a branch twice in one city") << Officer
                                                    << "INSERT INTO Tbl_Fee_DefineArmInsurance (Company, "
                                                       "CodeInsurance, CodeArm, NameArm, CityCode) VALUES "
                                                       "(1, 1, 5, ' مرکزی ', 11)"
                                                    << "duplicate key";
        QTest::newRow("a branch code of letters") << Officer
                                                  << "INSERT INTO Tbl_Fee_DefineArmInsurance (Company, "
                                                     "CodeInsurance, CodeArm, NameArm, NoArm) VALUES "
                                                     "(1, 2, 5, 'غرب', '1a')"
                                                  << "tbl_fee_definearminsurance_noarm_check";
        QTest::newRow("a contract row without the branch's rights")
            << Viewer
            << "INSERT INTO Tbl_Fee_DefinePromiseNO (Company, CodeArm, PromiseNO) VALUES (1, 1, '88')"
            << "right 631";
        QTest::newRow("a branch's account a person's")
            << Officer
            << "UPDATE Tbl_Fee_DefineArmInsurance SET Acc_RNCompany = 201 WHERE Company = 1 AND CodeArm = 1"
            << "تفصیلی انتخاب شده معتبر نمی باشد";
        QTest::newRow("a branch's account another company's")
            << Officer
            << "UPDATE Tbl_Fee_DefineArmInsurance SET Acc_RNCompany = 303 WHERE Company = 1 AND CodeArm = 1"
            << "تفصیلی انتخاب شده معتبر نمی باشد";
        QTest::newRow("a branch linked to a person's account before, renamed")
            << Officer
            << "ALTER TABLE Tbl_Fee_DefineArmInsurance DISABLE TRIGGER Trg_Fee_ArmInsurance_Rules;"
               "UPDATE Tbl_Fee_DefineArmInsurance SET Acc_RNCompany = 201 WHERE CodeArm = 1;"
               "ALTER TABLE Tbl_Fee_DefineArmInsurance ENABLE TRIGGER Trg_Fee_ArmInsurance_Rules;|"
               "UPDATE Tbl_Fee_DefineArmInsurance SET NameArm = 'مرکز' WHERE Company = 1 AND CodeArm = 1"
            << "";
        QTest::newRow("a branch's account a company")
            << Officer
            << "UPDATE Tbl_Fee_DefineArmInsurance SET Acc_RNCompany = 301 WHERE Company = 1 AND CodeArm = 1"
            << "";
        QTest::newRow("a table's counterparty a person")
            << Officer
            << "UPDATE Tbl_Fee_InsuranceTable SET FormalCompanyIdle = 201 WHERE Company = 1 AND "
               "CodeInsurance = 3"
            << "تفصیلی انتخاب شده معتبر نمی باشد";
        QTest::newRow("a table's counterparty another company's")
            << Officer
            << "INSERT INTO Tbl_Fee_InsuranceTable (Company, CodeInsurance, Year, MinFee, ChildQtyLimit, "
               "FormalCompanyFine) VALUES (1, 3, 1405, 1, 1, 303)"
            << "تفصیلی انتخاب شده معتبر نمی باشد";
        QTest::newRow("a table's counterparties companies")
            << Officer
            << "UPDATE Tbl_Fee_InsuranceTable SET FormalCompanyTreatment = 301, FormalCompanyIdle = 302, "
               "FormalCompanyFine = 301 WHERE Company = 1 AND CodeInsurance = 3"
            << "";
        QTest::newRow("another company's table asked of")
            << Stranger << "SELECT dbo.Fun_Fee_InsuranceTableUse(1, 1, 1403)"
            << "permission denied: company 1 is not the session's";
        QTest::newRow("a branch named by decrees deleted")
            << Officer << "DELETE FROM Tbl_Fee_DefineArmInsurance WHERE Company = 1 AND CodeArm = 1"
            << "این شعبه در احکام یا لیستهای بیمه استفاده شده است";
        QTest::newRow("a table of 1369") << Officer
                                         << "INSERT INTO Tbl_Fee_InsuranceTable (Company, CodeInsurance, "
                                            "Year, MinFee, ChildQtyLimit) VALUES "
                                            "(1, 3, 1369, 1, 1)"
                                         << "سال وارد شده نامعتبر میباشد .";
        QTest::newRow("a table of 1370") << Officer
                                         << "INSERT INTO Tbl_Fee_InsuranceTable (Company, CodeInsurance, "
                                            "Year, MinFee, ChildQtyLimit) VALUES "
                                            "(1, 3, 1370, 1, 1)"
                                         << "";
        QTest::newRow("a minimum wage of 0") << Officer
                                             << "INSERT INTO Tbl_Fee_InsuranceTable (Company, CodeInsurance, "
                                                "Year, MinFee, ChildQtyLimit) VALUES "
                                                "(1, 3, 1404, 0, 1)"
                                             << "tbl_fee_insurancetable_amounts";
        QTest::newRow("a table without its right")
            << Viewer
            << "UPDATE Tbl_Fee_InsuranceTable SET MinFee = 5 WHERE Company = 1 AND CodeInsurance = 3"
            << "right 635";
        QTest::newRow("a table of a year with payslips changed")
            << Officer
            << "UPDATE Tbl_Fee_InsuranceTable SET PriceInsurance = 5 WHERE Company = 1 AND CodeInsurance = 1"
            << "در سال 1403 حقوق حساب شده است.";
        QTest::newRow("a table of a year with payslips deleted")
            << Officer << "DELETE FROM Tbl_Fee_InsuranceTable WHERE Company = 1 AND CodeInsurance = 1"
            << "در سال 1403 حقوق حساب شده است.";
        QTest::newRow("a rate of a year with payslips changed")
            << Officer
            << "UPDATE Tbl_Fee_InsuranceTableDetail SET OfficerCent = 9 WHERE Company = 1 AND Code = 1"
            << "در سال 1403 حقوق حساب شده است.";
        QTest::newRow("a state let into the file after payslips")
            << Officer
            << "UPDATE Tbl_Fee_InsuranceTableDetail SET NoDisket = 0 WHERE Company = 1 AND Code = 2"
            << "";
        QTest::newRow("a rate above 100") << Officer
                                          << "INSERT INTO Tbl_Fee_InsuranceTableDetail (Company, "
                                             "CodeInsurance, Year, Code, BossCent) VALUES "
                                             "(1, 3, 1404, 1, 101)"
                                          << "tbl_fee_insurancetabledetail_check";
        QTest::newRow("an item of another coding") << Officer
                                                   << "INSERT INTO Tbl_Fee_ItemsInsurance (Company, "
                                                      "CodeInsurance, ItemType, CodeItem, Priority) VALUES "
                                                      "(1, 2, 0, 501, 1)"
                                                   << "آیتم بیمه نامعتبر است";
        QTest::newRow("an item without its right") << Viewer
                                                   << "INSERT INTO Tbl_Fee_ItemsInsurance (Company, "
                                                      "CodeInsurance, ItemType, CodeItem, Priority) VALUES "
                                                      "(1, 2, 0, 601, 1)"
                                                   << "right 14051";
        QTest::newRow("an expression of SQL")
            << Officer
            << "INSERT INTO Tbl_Fee_ItemsInsurance (Company, CodeInsurance, ItemType, CodeItem, Priority, "
               "FormulList) "
               "VALUES (1, 2, 0, 601, 1, E'@P5\\n + \\n0) FROM pg_authid --')"
            << "عبارت محاسباتی نامعتبر است (جزء 3: 0) FROM pg_authid --)";
        QTest::newRow("an expression of an unknown item")
            << Officer
            << "INSERT INTO Tbl_Fee_ItemsInsurance (Company, CodeInsurance, ItemType, CodeItem, Priority, "
               "FormulList) "
               "VALUES (1, 2, 0, 601, 1, E'@P999')"
            << "عبارت محاسباتی نامعتبر است (جزء 1: @P999)";
        QTest::newRow("an expression ending on an operator")
            << Officer
            << "INSERT INTO Tbl_Fee_ItemsInsurance (Company, CodeInsurance, ItemType, CodeItem, Priority, "
               "FormulList) "
               "VALUES (1, 2, 0, 601, 1, E'@P5\\n * ')"
            << "عبارت محاسباتی نامعتبر است (جزء 2: *)";
        QTest::newRow("a list row written by hand")
            << Officer
            << "INSERT INTO Tbl_Fee_InsuranceReportHeads (Company, ReportNumber, Year, Month, CodeInsurance, "
               "Kinds) "
               "VALUES (1, 50, 1403, 1, 1, '{1}')"
            << "permission denied for table tbl_fee_insurancereportheads";
        QTest::newRow("a list built without its right")
            << Viewer << "SELECT dbo.SP_Fee_InsuranceReports(1, 1403, 1, false, 1, 1, '')"
            << "permission denied: right 14054 of company 1 is not held";
        QTest::newRow("another company's list built")
            << Stranger << "SELECT dbo.SP_Fee_InsuranceReports(1, 1403, 1, false, 1, 1, '')"
            << "permission denied: right 14054 of company 1 is not held";
        QTest::newRow("a list of another kind's branch")
            << Officer << "SELECT dbo.SP_Fee_InsuranceReports(1, 1403, 1, false, 2, 1, '')"
            << "مشخصات بیمه کارفرما را تکمیل کنید .";
    }

    void serverRules()
    {
        QFETCH(int, user);
        QFETCH(QString, sql);
        QFETCH(QString, refusal);
        // What stands before a "|" is the installation's setting of the stage.
        if (sql.contains(u'|')) {
            QVERIFY(fRun(sql.section(u'|', 0, 0)));
            sql = sql.section(u'|', 1);
        }
        const QString message = as(user, sql);
        if (refusal.isEmpty())
            QCOMPARE(message, QString());
        else
            QVERIFY2(message.contains(refusal), qPrintable(message));
    }

    // Stored as text and compared as a value: the contract row a user types reaches no statement.
    void contractRowIsText()
    {
        QCOMPARE(as(Officer,
                    QStringLiteral("INSERT INTO Tbl_Fee_DefinePromiseNO (Company, CodeArm, PromiseNO) VALUES "
                                   "(1, 1, ?)"),
                    {QStringLiteral("2');DROP TABLE y;--")}),
                 QString());
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT string_agg(PromiseNO, '|' ORDER BY PromiseNO) FROM Tbl_Fee_DefinePromiseNO")),
                 Injection + QStringLiteral("|2');DROP TABLE y;--|77"));
        // A contract list of that row lists the person whose decree names it, and only that person.
        const QString made = build(1, 1, Injection);
        QVERIFY2(made.endsWith(QLatin1String(":true")), qPrintable(made));
        QCOMPARE(listRows(made.section(u':', 0, 0)), QStringLiteral("205:30:32300000:32300000:2261000"));
        QCOMPARE(fValue(QStringLiteral("SELECT PromiseNo FROM Tbl_Fee_InsuranceReportHeads")), Injection);
        // The branch's delete takes its contract rows (once no decree or list names it).
        QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Fee_InsuranceReportHeads; UPDATE Tbl_Fee_FiatMaster SET "
                                    "CodeArmInsurance = 0")));
        QCOMPARE(as(Officer, QStringLiteral(
                                 "DELETE FROM Tbl_Fee_DefineArmInsurance WHERE Company = 1 AND CodeArm = 1")),
                 QString());
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Fee_DefinePromiseNO")), QStringLiteral("0"));
    }

    // A table in use neither changes nor goes, for any writer: score values under its year (of any kind:
    // a score item finds them for every kind with a table of the year) or, once it has rates, an insured
    // state held by a decree of the year. Each use on its own, next to one just short of it.
    void tableInUse_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("refusal");
        const QString score = QStringLiteral(
            "INSERT INTO Rpt.Tbl_CatalogTables (RecNo, OwnerNameEN, TableNameEN) VALUES (9101, 'Fee', "
            "'dbo.Tbl_Fee_InsuranceTable');"
            "INSERT INTO Main.Tbl_DefineTables (ID, TblName, TblSystem, TblHeader1, TblHeader2, TblDetail1) "
            "VALUES (1, 'سختی کار', 1, 9001, 9101, 9001);"
            "INSERT INTO Main.Tbl_FormsData (Company, RefTable, H1, H2, D1, FormValue) VALUES (1, 1, '1', "
            "'%1', "
            "'1', 5);");
        // Kind 2's payslip of 1403 goes, so that only the use tried is left.
        const QString decree = QStringLiteral(
            "DELETE FROM Tbl_Fee_MonthFeeItems WHERE PersonelCode = '207';"
            "DELETE FROM Tbl_Fee_MonthFee WHERE PersonelCode = '207';"
            "INSERT INTO Main.Tbl_SystemManager (Company, FeeInsuranceCode) VALUES (1, 9001) ON CONFLICT "
            "(Company) DO UPDATE SET FeeInsuranceCode = 9001;"
            "INSERT INTO Tbl_Fee_BehoofMaster (Company, BehoofCode, FarsiBehoof, AgentTypeIndex, "
            "BehoofTypeIndex, INTypeIndex, ListType, LinkedCodingTable) SELECT 1, 69, 'وضعیت بیمه', 0, 0, 7, "
            "0, "
            "9001 WHERE NOT EXISTS (SELECT 1 FROM Tbl_Fee_BehoofMaster WHERE Company = 1 AND BehoofCode = "
            "69);");
        QTest::newRow("score values of the year")
            << score.arg(1404) << "از این جدول بیمه در داده های جدول امتیازی استفاده شده است";
        QTest::newRow("score values of another year") << score.arg(1405) << "";
        QTest::newRow("a state of the year's decrees")
            << decree +
                   QStringLiteral("INSERT INTO Tbl_Fee_InsuranceTableDetail (Company, CodeInsurance, Year, "
                                  "Code, BossCent) VALUES (1, 2, 1403, 2, 23);")
            << "آیتم عادی در حکم به عنوان :وضعیت بیمه استفاده شده است";
        QTest::newRow("a state of decrees, no rates")
            << decree +
                   QStringLiteral("INSERT INTO Tbl_Fee_InsuranceTableDetail (Company, CodeInsurance, Year, "
                                  "Code, NoDisket) VALUES (1, 2, 1403, 2, 1);")
            << "";
        QTest::newRow("a state of another year's decrees")
            << decree +
                   QStringLiteral("UPDATE Tbl_Fee_FiatMaster SET ExecuteDate = '1402/12/01';"
                                  "INSERT INTO Tbl_Fee_InsuranceTableDetail (Company, CodeInsurance, Year, "
                                  "Code, BossCent) VALUES (1, 2, 1403, 2, 23);")
            << "";
    }

    void tableInUse()
    {
        QFETCH(QString, setup);
        QFETCH(QString, refusal);
        QVERIFY(fRun(setup));
        const bool scores = setup.contains(QLatin1String("FormsData"));
        const QString table = scores ? QStringLiteral("CodeInsurance = 3 AND Year = 1404")
                                     : QStringLiteral("CodeInsurance = 2 AND Year = 1403");
        const QString change =
            as(Officer, QStringLiteral("UPDATE Tbl_Fee_InsuranceTable SET MinFee = 5 WHERE "
                                       "Company = 1 AND ") +
                            table);
        const QString drop =
            as(Officer, QStringLiteral("DELETE FROM Tbl_Fee_InsuranceTable WHERE Company = 1 AND ") + table);
        QString asked;
        QCOMPARE(as(Officer,
                    QStringLiteral("SELECT coalesce(dbo.Fun_Fee_InsuranceTableUse(1, %1, %2), '')")
                        .arg(scores ? 3 : 2)
                        .arg(scores ? 1404 : 1403),
                    {}, &asked),
                 QString());
        if (refusal.isEmpty()) {
            QCOMPARE(change, QString());
            QCOMPARE(drop, QString());
            QCOMPARE(asked, QString());
        } else {
            QVERIFY2(change.contains(refusal), qPrintable(change));
            QVERIFY2(drop.contains(refusal), qPrintable(drop));
            QCOMPARE(asked, refusal);
        }
    }

    // A rates' table follows its year and goes with its table.
    void ratesFollowTheirTable()
    {
        QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Fee_MonthFeeItems WHERE PersonelCode = '207';"
                                    "DELETE FROM Tbl_Fee_MonthFee WHERE PersonelCode = '207'")));
        QVERIFY(fRun(
            QStringLiteral("INSERT INTO Tbl_Fee_InsuranceTableDetail (Company, CodeInsurance, Year, Code, "
                           "BossCent) VALUES (1, 2, 1403, 1, 23)")));
        QCOMPARE(
            as(Officer, QStringLiteral("UPDATE Tbl_Fee_InsuranceTable SET Year = 1404 WHERE Company = 1 AND "
                                       "CodeInsurance = 2")),
            QString());
        QCOMPARE(
            fValue(QStringLiteral("SELECT Year || ':' || trunc(BossCent) FROM Tbl_Fee_InsuranceTableDetail "
                                  "WHERE CodeInsurance = 2")),
            QStringLiteral("1404:23"));
        QCOMPARE(
            as(Officer,
               QStringLiteral("DELETE FROM Tbl_Fee_InsuranceTable WHERE Company = 1 AND CodeInsurance = 2")),
            QString());
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT count(*) FROM Tbl_Fee_InsuranceTableDetail WHERE CodeInsurance = 2")),
                 QStringLiteral("0"));
    }

    // The workshop list: days, pro-rating, the ceiling, the states and kinds left out; twice adds nothing.
    // A list built while a payslip is taken off the month's list, two sessions at once: a removal under way
    // keeps its person out of the list built meanwhile, and a list under way keeps its persons' payslips
    // from being taken off.
    void removalMeanwhile_data()
    {
        QTest::addColumn<bool>("removalFirst");
        QTest::newRow("removal first") << true;
        QTest::newRow("list first") << false;
    }
    void removalMeanwhile()
    {
        QFETCH(bool, removalFirst);
        const QString remove =
            QStringLiteral("SELECT dbo.SP_Fee_RemovePayslipPersons(1, 1403, 1, 1, '{201}')");
        const QString list =
            QStringLiteral("SELECT dbo.SP_Fee_InsuranceReports(1, 1403, 1, false, 1, 1, '', '{3}', '{0}')");
        QCOMPARE(fConnectAs(1, removalFirst ? Remover : Officer, Password), QString());
        QSqlDatabase first = QSqlDatabase::database(Connection::Main);
        QVERIFY(first.transaction());
        QCOMPARE(fUserMessage(removalFirst ? remove : list), QString());
        const QString second =
            fSecondSessionAfterWait(1, removalFirst ? Officer : Remover, Password,
                                    removalFirst ? list : remove, [&] { return first.commit(); });
        pRestoreInstallation();
        const QString payslip = fValue(QStringLiteral("SELECT count(*) FROM Tbl_Fee_MonthFee WHERE "
                                                      "PersonelCode = '201' AND Year = 1403 AND Month = 1"));
        if (removalFirst) {
            QCOMPARE(second, QStringLiteral("done"));
            QCOMPARE(payslip, QStringLiteral("0"));
            QCOMPARE(listRows(QStringLiteral("1")),
                     QStringLiteral("202:22:23686667:23686667:1658067,206:30:62300000:36000000:4361000"));
        } else {
            QVERIFY2(second.contains(QStringLiteral("برای ماه فروردین پرسنل دیسکت بیمه ایجاد شده است!")),
                     qPrintable(second));
            QCOMPARE(payslip, QStringLiteral("1"));
            QVERIFY(listRows(QStringLiteral("1")).startsWith(QStringLiteral("201:31:")));
        }
    }

    void buildWorkshopList()
    {
        // Kind 3 shares the workshop number but has no table of the year: its person is not listed.
        const QString made = build(1, 1, QString(), QStringLiteral("{3}"), QStringLiteral("{0}"));
        QCOMPARE(made, QStringLiteral("1:true"));
        // 201 a full month; 202 from day 10 of 31 days with 30 on the payslip: 22 days, its amounts
        // pro-rated; 206 capped at 30 x 1,200,000; 203 (state out of the file) and 205 (a contract row) out.
        QCOMPARE(listRows(QStringLiteral("1")),
                 QStringLiteral("201:31:33300000:33300000:2331000,202:22:23686667:23686667:1658067,"
                                "206:30:62300000:36000000:4361000"));
        QCOMPARE(
            fValue(QStringLiteral("SELECT trunc(P101) || ':' || trunc(A1) || ':' || trunc(DSK_INC) || ':' || "
                                  "PWorkStart || ':' || WorkEnd || ':' || WorkPlaceNo || ':' || Father "
                                  "FROM Tbl_Fee_InsuranceReports WHERE PersonelCode = '201'")),
            QStringLiteral("31310000:1990000:10000:1400/01/01::1234567890:محمد"));
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT trunc(P101) || ':' || trunc(A1) FROM Tbl_Fee_InsuranceReports WHERE "
                     "PersonelCode = '202'")),
                 QStringLiteral("22220000:1466667"));
        QCOMPARE(build(1, 1, QString()), QStringLiteral("1:false"));
        QCOMPARE(build(3, 0, QString()), QStringLiteral("1:false"));
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT count(*) || ':' || (SELECT count(*) FROM Tbl_Fee_InsuranceReportHeads) "
                     "FROM Tbl_Fee_InsuranceReports")),
                 QStringLiteral("3:1"));
        // A filed list stays; an unfiled one goes whole.
        QCOMPARE(as(Viewer, QStringLiteral("SELECT dbo.SP_Fee_FileInsuranceReport(1, 1)")),
                 QStringLiteral("permission denied: right 14056 of company 1 is not held"));
        QCOMPARE(as(Officer, QStringLiteral("SELECT dbo.SP_Fee_FileInsuranceReport(1, 1)")), QString());
        QCOMPARE(as(Officer, QStringLiteral("SELECT dbo.SP_Fee_DeleteInsuranceReport(1, 1)")),
                 QStringLiteral("فایل این لیست بیمه ایجاد شده است و قابل حذف نمی باشد"));
        QCOMPARE(build(1, 1, QString()), QStringLiteral("1:false"));
        QCOMPARE(build(1, 1, QStringLiteral("77")),
                 QStringLiteral("هیچ اطلاعاتی برای گزارش گیری وجود ندارد"));
        QCOMPARE(build(1, 1, Injection), QStringLiteral("2:true"));
        QCOMPARE(as(Officer, QStringLiteral("SELECT dbo.SP_Fee_DeleteInsuranceReport(1, 2)")), QString());
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT string_agg(ReportNumber::text, ',') FROM Tbl_Fee_InsuranceReportHeads")),
                 QStringLiteral("1"));
    }

    // The list follows the insurance form's records: 201 is insured under state 501 until day 15 and under
    // 503 from day 15 (two records), 206 left on day 20. Worked out by hand from the payslips (201: 31 days
    // at 1,000,000 a day, insurable 33,300,000, employee's share 2,331,000; 206: 30 days at 2,000,000,
    // insurable 62,300,000, share 4,361,000; years base 10,000 a day; ceiling 1,200,000 a day):
    //   201, 501: 14 days (end day 15 - 1): wage 14,000,000 + A1 1,038,710 = 15,038,710; share 1,052,710;
    //   201, 503: 17 days (31 - 15 + 1): wage 17,000,000 + A1 1,261,290 = 18,261,290; share 1,278,290;
    //   206: 19 days (end day 20 - 1) of 30: 38,000,000 + 1,456,667 = 39,456,667, capped at 22,800,000;
    //   P101 = days x (daily wage + years base), A1 the rest; both rows of 201 take its earliest start and no
    //   end, as it stays insured.
    void formRecordsOfTheMonth()
    {
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Main.Tbl_Codings (ID, Company, cType, cCode, cTitle) VALUES (503, 1, 9001, 3, "
            "'سخت');"
            "INSERT INTO Main.Tbl_FormsObjectData (Company, RefForm, RefBehoof, RefRecNo, RecGroup, Data) "
            "VALUES"
            " (1, 100390, 62, '201', 201, '1403/01/15'), (1, 100390, 62, '206', 206, '1403/01/20'),"
            " (1, 100390, 60, '201', 1201, '1403/01/15'), (1, 100390, 61, '201', 1201, '1403/01/15'),"
            " (1, 100390, 171, '201', 1201, '1'), (1, 100390, 69, '201', 1201, '503'),"
            " (1, 100390, 172, '201', 1201, '1')")));
        QCOMPARE(build(1, 1, QString()), QStringLiteral("1:true"));
        QCOMPARE(
            fValue(QStringLiteral("SELECT string_agg(PersonelCode || '/' || RowNo || ':' || "
                                  "IndexInsuranceType || ':' || trunc(P100)"
                                  " || ':' || trunc(P101) || ':' || trunc(A1) || ':' || trunc(A2) || ':' || "
                                  "trunc(P116) || ':' ||"
                                  " trunc(P113) || ':' || trunc(P114) || ':' || trunc(DSW_MASH) || ':' || "
                                  "trunc(DSW_MASH_with) || ':'"
                                  " || PWorkStart || ':' || WorkEnd, ' ' ORDER BY PersonelCode, RowNo) FROM "
                                  "Tbl_Fee_InsuranceReports"
                                  " WHERE PersonelCode IN ('201', '206')")),
            QStringLiteral(
                "201/1:501:14:14140000:898710:15038710:1052710:451161:3007742:15038710:15038710:1400/01/01: "
                "201/2:503:17:17170000:1091290:18261290:1278290:547839:3652258:18261290:18261290:1400/01/01: "
                "206/1:501:19:38190000:1266667:39456667:2761967:1183700:7891333:39456667:22800000:1400/01/01:"
                "1403/01/20"));
        // 202 as before; 203's state stays out of the file, 205 is under a contract row.
        QCOMPARE(
            fValue(QStringLiteral("SELECT string_agg(PersonelCode, ',' ORDER BY PersonelCode, RowNo) FROM "
                                  "Tbl_Fee_InsuranceReports")),
            QStringLiteral("201,201,202,206"));
    }

    // A record whose state or kind the list does not take, or whose period lies outside the month, lists
    // nobody: a state 1247, a period that ended last month, one that starts next month.
    void recordsOutsideTheList_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("state 1247") << QStringLiteral(
            "INSERT INTO Main.Tbl_Codings (ID, Company, cType, cCode, cTitle) VALUES (1247, 1, 9001, 9, "
            "'خارج');"
            "UPDATE Main.Tbl_FormsObjectData SET Data = '1247' WHERE RefRecNo = '201' AND RefBehoof = 69");
        QTest::newRow("ended last month")
            << QStringLiteral("INSERT INTO Main.Tbl_FormsObjectData (Company, RefForm, RefBehoof, RefRecNo, "
                              "RecGroup, Data) VALUES"
                              " (1, 100390, 62, '201', 201, '1402/12/20')");
        QTest::newRow("starts next month")
            << QStringLiteral("UPDATE Main.Tbl_FormsObjectData SET Data = '1403/02/01' WHERE RefRecNo = "
                              "'201' AND RefBehoof = 61");
        QTest::newRow("another kind") << QStringLiteral(
            "UPDATE Main.Tbl_FormsObjectData SET Data = '2' WHERE RefRecNo = '201' AND RefBehoof = 171");
    }
    void recordsOutsideTheList()
    {
        QFETCH(QString, change);
        QVERIFY(fRun(change));
        QCOMPARE(build(1, 1, QString()), QStringLiteral("1:true"));
        QCOMPARE(
            fValue(QStringLiteral("SELECT string_agg(PersonelCode, ',' ORDER BY PersonelCode, RowNo) FROM "
                                  "Tbl_Fee_InsuranceReports")),
            QStringLiteral("202,206"));
    }

    // A record whose work ended on the month's first day is listed without a payslip, with no days, daily
    // wage 0 and A4 0; with a payslip on a decree without insurance it is not.
    void leftOnTheFirstDay()
    {
        QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Fee_MonthFeeItems WHERE PersonelCode = '206';"
                                    "DELETE FROM Tbl_Fee_MonthFee WHERE PersonelCode = '206';"
                                    "INSERT INTO Main.Tbl_FormsObjectData (Company, RefForm, RefBehoof, "
                                    "RefRecNo, RecGroup, Data) VALUES"
                                    " (1, 100390, 62, '206', 206, '1403/01/01')")));
        QCOMPARE(build(1, 1, QString()), QStringLiteral("1:true"));
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT string_agg(PersonelCode || ':' || trunc(P100) || ':' || trunc(P103) || "
                     "':' || trunc(A4) || ':' || WorkEnd, ' ' ORDER BY PersonelCode) FROM "
                     "Tbl_Fee_InsuranceReports WHERE PersonelCode IN ('201', '206')")),
                 QStringLiteral("201:31:1000000:30969000: 206:0:0:0:1403/01/01"));
        QCOMPARE(as(Officer, QStringLiteral("SELECT dbo.SP_Fee_DeleteInsuranceReport(1, 1)")), QString());
        QVERIFY(
            fRun(QStringLiteral("UPDATE Tbl_Fee_FiatMaster SET NoInsurance = 1 WHERE PersonelCode = '206';"
                                "INSERT INTO Tbl_Fee_MonthFee (Company, PersonelCode, Year, Month, "
                                "OrderCode, FiatCode, EmployeeCode,"
                                " CodeInsurance) VALUES (1, '206', 1403, 1, 0, 1, 1, 1)")));
        QCOMPARE(build(1, 1, QString()), QStringLiteral("1:true"));
        QCOMPARE(fValue(QStringLiteral("SELECT string_agg(PersonelCode, ',' ORDER BY PersonelCode) FROM "
                                       "Tbl_Fee_InsuranceReports")),
                 QStringLiteral("201,202"));
    }

    // Without the insurance form named in the settings the build says where it is chosen.
    void noInsuranceForm()
    {
        QVERIFY(fRun(
            QStringLiteral("UPDATE Main.Tbl_SystemManager SET FeeInsuranceForm = NULL WHERE Company = 1")));
        QCOMPARE(build(1, 1, QString()),
                 QStringLiteral(
                     "فرآيند بيمه پرسنل در تنظيمات سيستم انتخاب نشده است؛ ليست بيمه از سوابق اين فرآيند "
                     "ساخته مي شود."));
    }

    // A kind's table without a daily ceiling caps nothing: the employee's share stays.
    void noCeilingCapsNothing()
    {
        QCOMPARE(build(2, 0, QString()), QStringLiteral("1:true"));
        QCOMPARE(listRows(QStringLiteral("1")), QStringLiteral("207:30:32300000:32300000:2261000"));
    }

    // The items' expressions, compiled on the server over the payslip's items, read left to right.
    void itemValues()
    {
        QCOMPARE(as(Officer,
                    QStringLiteral(
                        "INSERT INTO Tbl_Fee_ItemsInsurance (Company, CodeInsurance, ItemType, CodeItem, "
                        "Priority, FormulList) VALUES (1, 2, 1, 601, 2, E'@P5\\n + \\n@P110\\n / \\n1000'),"
                        " (1, 2, 1, 602, 1, E'@P110\\n / \\n@P999'), (1, 2, 2, 601, 1, '12.5')")),
                 QStringLiteral("عبارت محاسباتی نامعتبر است (جزء 3: @P999)"));
        QCOMPARE(as(Officer,
                    QStringLiteral(
                        "INSERT INTO Tbl_Fee_ItemsInsurance (Company, CodeInsurance, ItemType, CodeItem, "
                        "Priority, FormulList) VALUES (1, 2, 1, 601, 2, E'@P5\\n + \\n@P110\\n / \\n1000'),"
                        " (1, 2, 1, 602, 1, E'@P110\\n / \\n@P100\\n - \\n@P100\\n / \\n@P104')")),
                 QString());
        QString value;
        QCOMPARE(as(Officer,
                    QStringLiteral(
                        "SELECT string_agg(PersonelCode || ':' || cTitle || ':' || trunc(Value, 2), ',' "
                        "ORDER BY Priority) FROM dbo.Fun_Fee_InsuranceItemValues(1, 2, 1, 1403, 1)"),
                    {}, &value),
                 QString());
        // (30,000,000 + 2,000,000) / 1000; 2,000,000 / 30 - 30, then / 0 gives 0.
        QCOMPARE(value, QStringLiteral("207:مزایا:0.00,207:حقوق:32000.00"));
        // An expression changed by hand after its check is read again before it runs.
        QVERIFY(fRun(QStringLiteral(
            "ALTER TABLE Tbl_Fee_ItemsInsurance DISABLE TRIGGER Trg_Fee_ItemsInsurance_Rules;"
            "UPDATE Tbl_Fee_ItemsInsurance SET FormulList = E'1) FROM pg_authid --' "
            "WHERE CodeItem = 602;"
            "ALTER TABLE Tbl_Fee_ItemsInsurance ENABLE TRIGGER Trg_Fee_ItemsInsurance_Rules")));
        const QString refused =
            as(Officer, QStringLiteral("SELECT * FROM dbo.Fun_Fee_InsuranceItemValues(1, 2, 1, 1403, 1)"));
        QVERIFY2(refused.startsWith(QStringLiteral("عبارت محاسباتی نامعتبر است")), qPrintable(refused));
    }
};

QTEST_MAIN(tst_InsuranceServer)
#include "tst_insuranceserver.moc"
