#include "FormsFixture.h"
#include "TestDatabase.h"
#include "UserRoles.h"
#include "data/Session.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
constexpr int Clerk = 3;    // every right of the personnel forms
constexpr int Reader = 4;   // sees the forms, changes nothing
constexpr int Adder = 5;    // adds records only
constexpr int Stranger = 7; // the clerk's rights in company 2
const QList<int> ClerkRights{663, 692, 693, 694, 695, 656};

// A record's save: form, person, record (null for a new one), values, then the record again for its version
// as stored now.
const QString Save = QStringLiteral("SELECT dbo.SP_Fee_SaveFormRecord(1, ?, ?, ?, ?::jsonb,"
                                    " Main.Fun_RecordVersion('fee.formrecord', 1, ARRAY[?::text]))");
const QVariant NoGroup(QMetaType(QMetaType::Int));

QString record(const QString &date, const QString &amount, const QString &more = QString())
{
    return QStringLiteral("{\"50\": \"%1\", \"51\": \"%2\"%3}").arg(date, amount, more);
}

QString period(const QString &date, const QString &start, const QString &end)
{
    return QStringLiteral("{\"50\": \"%1\", \"60\": \"%2\", \"61\": \"%3\"}").arg(date, start, end);
}
} // namespace

// What the server holds for the personnel forms' records, whoever writes: the rights, the company, keys
// from the counter, one base date a person, the value in force at a date, and the insurance form's work
// periods checked and written with their record in one transaction.
class tst_FormsServer : public QObject
{
    Q_OBJECT

    static QString as(int user, const QString &sql, const QVariantList &values = {}, QString *value = nullptr,
                      int company = 1)
    {
        const QString error = fConnectAs(company, user, Password);
        if (!error.isEmpty()) return QStringLiteral("<connect: %1>").arg(error);
        return fUserMessage(sql, values, value);
    }

    // An insurance-form record saved as the clerk: its number, or the server's refusal.
    static QString savedPeriod(const QString &person, const QString &values, const QVariant &group)
    {
        QString value;
        const QString message = as(Clerk, Save, {100502, person, group, values, group}, &value);
        pRestoreInstallation();
        return message.isEmpty() ? value : message;
    }

    // A record saved as the installation; its number.
    static int saved(int form, const QString &person, const QString &values, const QVariant &group = NoGroup)
    {
        return fValue(Save, {form, person, group, values, group}).toInt();
    }

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        Session.CompanyCode = 1;
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (1, 'یک'), (2, 'دو')"
            " ON CONFLICT DO NOTHING")));
        pAddUser(Clerk, QStringLiteral("کارگزین"), Password, ClerkRights);
        pAddUser(Reader, QStringLiteral("بیننده"), Password, {663, 692});
        pAddUser(Adder, QStringLiteral("ثبت کننده"), Password, {663, 692, 693});
        pAddUser(Stranger, QStringLiteral("غریبه"), Password, ClerkRights, 2);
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
        QVERIFY(fRun(FormsFixture::fSeed()));
    }

    // Every way round the functions, their rights or the company; "" means it went through.
    void rights_data()
    {
        QTest::addColumn<int>("user");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("refusal");
        const QString add = QStringLiteral("SELECT dbo.SP_Fee_SaveFormRecord(1, 100500, '000001', NULL, "
                                           "'{\"50\": \"1402/01/01\", \"51\": \"100\"}')");
        QTest::newRow("clerk adds") << Clerk << add << "";
        QTest::newRow("adder adds") << Adder << add << "";
        QTest::newRow("reader adds") << Reader << add << "right 693";
        QTest::newRow("adder edits") << Adder
                                     << "SELECT dbo.SP_Fee_SaveFormRecord(1, 100500, '000001', 7001, "
                                        "'{\"51\": \"5\"}')"
                                     << "right 694";
        QTest::newRow("adder deletes")
            << Adder << "SELECT dbo.SP_Fee_DeleteFormRecord(1, 100500, '000001', 7001)"
            << "right 695";
        QTest::newRow("another company's user") << Stranger << add << "company 1";
        QTest::newRow("another company's form")
            << Clerk
            << "SELECT dbo.SP_Fee_SaveFormRecord(1, 100600, '000001', NULL,"
               " '{\"50\": \"1402/01/01\"}')"
            << "فرم مورد نظر وجود ندارد.";
        QTest::newRow("another company's person")
            << Clerk
            << "SELECT dbo.SP_Fee_SaveFormRecord(1, 100500, '000900', NULL,"
               " '{\"50\": \"1402/01/01\", \"51\": \"1\"}')"
            << "پرسنل مورد نظر وجود ندارد.";
        QTest::newRow("direct insert")
            << Clerk
            << "INSERT INTO Main.Tbl_FormsObjectData (Company, RefForm, RefBehoof,"
               " RefRecNo, RecGroup, Data) VALUES (1, 100500, 51, '000001', 7001, '9')"
            << "permission denied";
        QTest::newRow("direct update") << Clerk << "UPDATE Main.Tbl_FormsObjectData SET Data = '9'"
                                       << "permission denied";
        QTest::newRow("direct delete") << Clerk << "DELETE FROM Main.Tbl_FormsObjectData"
                                       << "permission denied";
        QTest::newRow("direct period")
            << Clerk
            << "INSERT INTO Tbl_Fee_EffectiveDate (Company, PersonelCode, CodeOrder,"
               " SDate) VALUES (1, '000001', 9, '1400/01/01')"
            << "permission denied";
        QTest::newRow("direct item formula") << Clerk << "UPDATE Main.Tbl_FormItems SET FormulList = '1'"
                                             << "permission denied";
        QTest::newRow("a form item's formula without 656")
            << Reader << "SELECT dbo.SP_Fee_SaveFormItemFormula(1, 8, E'@P51\\r\\n', 'مبلغ', '@P51')"
            << "right 656";
        QTest::newRow("a form item's formula closing a ring")
            << Clerk
            << "SELECT dbo.SP_Fee_SaveFormItemFormula(1, 2, E'@P57\\r\\n', 'نیمه', '@P57',"
               " Main.Fun_RecordVersion('fee.formitem', 1, '{2}'))"
            << "فرمول عاملها حلقه می سازد: P51 ← P57 ← P51";
        QTest::newRow("another company's form item")
            << Stranger << "SELECT dbo.SP_Fee_SaveFormItemFormula(1, 2, '1', '1', '1')"
            << "company 1";
        QTest::newRow("an item of no form") << Clerk
                                            << "SELECT dbo.SP_Fee_SaveFormRecord(1, 100500, '000001', NULL,"
                                               " '{\"50\": \"1402/01/01\", \"51\": \"1\", \"60\": \"x\"}')"
                                            << "عامل 60 در این فرم نیست.";
        QTest::newRow("a coding of no such row")
            << Clerk
            << "SELECT dbo.SP_Fee_SaveFormRecord(1, 100500, '000001', NULL,"
               " '{\"50\": \"1402/01/01\", \"51\": \"1\", \"53\": \"99\"}')"
            << "گزینه انتخاب شده برای نوع استخدام وجود ندارد.";
    }
    void rights()
    {
        QFETCH(int, user);
        QFETCH(QString, sql);
        QFETCH(QString, refusal);
        QVERIFY(saved(100500, QStringLiteral("000001"),
                      record(QStringLiteral("1401/01/01"), QStringLiteral("1"))) > 0);
        QVERIFY(fRun(QStringLiteral("UPDATE Main.Tbl_FormsObjectData SET RecGroup = 7001")));
        const auto state = []() -> QString {
            return fValue(QStringLiteral(
                       "SELECT string_agg(RecGroup || ':' || RefBehoof || '=' || Data, ',' ORDER BY"
                       " ID) FROM Main.Tbl_FormsObjectData")) +
                   fValue(QStringLiteral("SELECT string_agg(coalesce(FormulList, ''), ',' ORDER BY ID) FROM"
                                         " Main.Tbl_FormItems"));
        };
        const QString before = state();
        const QString message = as(user, sql, {}, nullptr, user == Stranger ? 2 : 1);
        pRestoreInstallation();
        if (refusal.isEmpty()) {
            QCOMPARE(message, QString());
        } else {
            QVERIFY2(message.contains(refusal), qPrintable(message));
            QCOMPARE(state(), before);
        }
    }

    // A user of another company reads none of company 1's records, items, codings or periods, nor their
    // running scores.
    void companyRows()
    {
        QVERIFY(saved(100502, QStringLiteral("000001"),
                      period(QStringLiteral("1401/01/01"), QStringLiteral("1401/01/01"), QString())) > 0);
        QString count;
        QCOMPARE(as(Stranger,
                    QStringLiteral("SELECT (SELECT count(*) FROM Main.Tbl_FormsObjectData WHERE Company = 1)"
                                   " + (SELECT count(*) FROM Main.Tbl_FormItems WHERE Company = 1)"
                                   " + (SELECT count(*) FROM Main.Tbl_Codings WHERE Company = 1)"
                                   " + (SELECT count(*) FROM Tbl_Fee_EffectiveDate WHERE Company = 1)"
                                   " + (SELECT count(*) FROM dbo.Fun_Fee_FormCells(1, 100502, '000001'))"),
                    {}, &count, 2),
                 QString());
        QCOMPARE(count, QStringLiteral("0"));
        // Nor counts a running score over them, which the clerk of company 1 does.
        QVERIFY(saved(100500, QStringLiteral("000001"),
                      QStringLiteral("{\"50\": \"1402/01/01\", \"51\": \"1\"}")) > 0);
        const QString score = QStringLiteral(
            "SELECT dbo.Fun_Fee_FormAggregateCount(1, '000001', 100500, 51, '1403/12/29', NULL, '')");
        QCOMPARE(as(Clerk, score, {}, &count), QString());
        QCOMPARE(count, QStringLiteral("1"));
        QCOMPARE(as(Stranger, score, {}, &count, 2), QString());
        QCOMPARE(count, QStringLiteral("0"));
    }

    // The checks of a save, each refusal with its message and nothing written.
    void checks_data()
    {
        QTest::addColumn<QString>("values");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("no base date")
            << record(QStringLiteral("    /  /  "), QStringLiteral("1")) << "لطفاً تاریخ اجرا را وارد نمائید";
        QTest::newRow("invalid base date")
            << record(QStringLiteral("1402/13/01"), QStringLiteral("1")) << "تاریخ اجرا نامعتبر میباشد .";
        QTest::newRow("required amount")
            << record(QStringLiteral("1402/02/01"), QString()) << "لطفا مبلغ را وارد کنيد.";
        QTest::newRow("amount no number")
            << record(QStringLiteral("1402/02/01"), QStringLiteral("1,000")) << "مقدار مبلغ عدد نیست.";
        QTest::newRow("same base date")
            << record(QStringLiteral("1402/01/01"), QStringLiteral("5")) << "تاریخ اجرا تکراری است";
        QTest::newRow("picture not packed") << record(QStringLiteral("1402/02/01"), QStringLiteral("5"),
                                                      QStringLiteral(", \"55\": \"<svg>\""))
                                            << "تصویر عکس خوانا نیست.";
        QTest::newRow("option neither 0 nor 1")
            << record(QStringLiteral("1402/02/01"), QStringLiteral("5"), QStringLiteral(", \"54\": \"2\""))
            << "مقدار فعال تنها 0 یا 1 است.";
    }
    void checks()
    {
        QFETCH(QString, values);
        QFETCH(QString, refusal);
        QVERIFY(saved(100500, QStringLiteral("000001"),
                      record(QStringLiteral("1402/01/01"), QStringLiteral("1"))) > 0);
        const QString message = as(Clerk, Save, {100500, QStringLiteral("000001"), NoGroup, values, NoGroup});
        pRestoreInstallation();
        QCOMPARE(message, refusal);
        QCOMPARE(fValue(QStringLiteral("SELECT count(DISTINCT RecGroup) FROM Main.Tbl_FormsObjectData")),
                 QStringLiteral("1"));
    }

    // An edit keeps its own base date, changes the values it is given, and keeps a coding left empty.
    void edit()
    {
        const int group = saved(100500, QStringLiteral("000001"),
                                record(QStringLiteral("1402/01/01"), QStringLiteral("1"),
                                       QStringLiteral(", \"52\": \"یادداشت فارسی\", \"53\": \"2\"")));
        QCOMPARE(
            as(Clerk, Save,
               {100500, QStringLiteral("000001"), group,
                record(QStringLiteral("1402/01/01"), QStringLiteral("7"), QStringLiteral(", \"53\": \"\"")),
                group}),
            QString());
        pRestoreInstallation();
        QCOMPARE(fValue(QStringLiteral("SELECT string_agg(RefBehoof || '=' || Data, ',' ORDER BY RefBehoof)"
                                       " FROM Main.Tbl_FormsObjectData WHERE RecGroup = ?"),
                        {group}),
                 QStringLiteral("50=1402/01/01,51=7,52=یادداشت فارسی,53=2"));
    }

    // A record in use is neither changed nor deleted, as the clerk (the same function the window asks
    // before an edit): one whose decree-leading values (amount 51, coding 53 by its code) all stand in the
    // person's decrees, or that a person's coding item chose on a standalone form. A decree holding only
    // some of them, or the coding's row number in place of its code, leaves the record free.
    void recordInUse_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("refusal");
        const QString decree = QStringLiteral(
            "INSERT INTO Tbl_Fee_FiatMaster (Company, FiatCode, PersonelCode, ExportDate, ExecuteDate, "
            "EXPDate,"
            " EmployeeCode) VALUES (1, 1, '000001', '1402/02/01', '1402/02/01', '1402/12/29', 1);");
        const QString used = QStringLiteral("رکورد انتخابی در سیستم استفاده شده است ");
        QTest::newRow("no decree") << QString() << QString();
        QTest::newRow("a decree holding the amount alone")
            << decree + "INSERT INTO Tbl_Fee_FiatDetail VALUES (1, 1, '000001', 51, '100')" << QString();
        QTest::newRow("a decree holding every value")
            << decree + "INSERT INTO Tbl_Fee_FiatDetail VALUES (1, 1, '000001', 51, '100'), (1, 1, '000001', "
                        "53, '7')"
            << used;
        QTest::newRow("the coding's row number is not its code")
            << decree + "INSERT INTO Tbl_Fee_FiatDetail VALUES (1, 1, '000001', 51, '100'), (1, 1, '000001', "
                        "53, '3')"
            << QString();
        QTest::newRow("another person's decree")
            << QString(decree).replace(QStringLiteral("'000001'"), QStringLiteral("'000002'")) +
                   "INSERT INTO Tbl_Fee_FiatDetail VALUES (1, 1, '000002', 51, '100'), (1, 1, '000002', 53, "
                   "'7')"
            << QString();
        QTest::newRow("a standalone record a person chose")
            << "INSERT INTO Main.Tbl_FormsObjectData (Company, RefForm, RefBehoof, RefRecNo, RecGroup, Data)"
               " VALUES (1, 100504, 52, NULL, 8001, 'ممتاز'), (1, 100500, 59, '000002', 8002, '8001')"
            << "این رتبه ها برای نام2 خانواده2 شماره پرسنلی 000002 استفاده شده است";
    }
    void recordInUse()
    {
        QFETCH(QString, fixture);
        QFETCH(QString, refusal);
        QVERIFY(fRun(QStringLiteral(
            "DELETE FROM Tbl_Fee_FiatDetail; DELETE FROM Tbl_Fee_FiatMaster;"
            "INSERT INTO Main.Tbl_Codings (ID, Company, cType, cCode, cTitle) VALUES (3, 1, 100503, 7, "
            "'پیمانی');"
            "INSERT INTO Tbl_Fee_BehoofMaster (Company, BehoofCode, FarsiBehoof, LatinBehoof, AgentTypeIndex,"
            " BehoofTypeIndex, INTypeIndex, LinkedCodingTable) VALUES (1, 59, 'رتبه پرسنل', 'P59', 2, 3, 7, "
            "100504)"
            " ON CONFLICT DO NOTHING;"
            "INSERT INTO Main.Tbl_FormItems (ID, Company, RefForm, RefBehoof, fOrder, fMandatory, "
            "fLeadToFiat)"
            " VALUES (10, 1, 100500, 59, 10, 0, 0);"
            "INSERT INTO Tbl_Fee_DefineEmployeeType (Company, EmployeeCode, EmployeeName) VALUES (1, 1, "
            "'رسمی')")));
        const bool standalone = fixture.contains(QStringLiteral("100504"));
        const QString person = standalone ? QString() : QStringLiteral("000001");
        const int group = standalone ? 8001
                                     : saved(100500, person,
                                             record(QStringLiteral("1402/01/01"), QStringLiteral("100"),
                                                    QStringLiteral(", \"53\": \"3\"")));
        if (!fixture.isEmpty()) QVERIFY(fRun(fixture));
        const int form = standalone ? 100504 : 100500;
        const QVariant who = standalone ? QVariant(QMetaType(QMetaType::QString)) : QVariant(person);
        QString told;
        QCOMPARE(as(Clerk, QStringLiteral("SELECT coalesce(dbo.Fun_Fee_FormRecordUse(1, ?, ?, ?), '')"),
                    {form, who, group}, &told),
                 QString());
        QCOMPARE(told, refusal);
        const QString values = standalone ? QStringLiteral("{\"52\": \"عالی\"}")
                                          : record(QStringLiteral("1402/01/01"), QStringLiteral("120"),
                                                   QStringLiteral(", \"53\": \"3\""));
        const QString before =
            fValue(QStringLiteral("SELECT string_agg(RefBehoof || '=' || Data, ',' ORDER BY RefBehoof)"
                                  " FROM Main.Tbl_FormsObjectData WHERE RecGroup = ?"),
                   {group});
        QCOMPARE(as(Clerk, Save, {form, who, group, values, group}), refusal);
        QCOMPARE(
            as(Clerk, QStringLiteral("SELECT dbo.SP_Fee_DeleteFormRecord(1, ?, ?, ?)"), {form, who, group}),
            refusal);
        pRestoreInstallation();
        if (!refusal.isEmpty())
            QCOMPARE(
                fValue(QStringLiteral("SELECT string_agg(RefBehoof || '=' || Data, ',' ORDER BY RefBehoof)"
                                      " FROM Main.Tbl_FormsObjectData WHERE RecGroup = ?"),
                       {group}),
                before);
        QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Fee_FiatDetail; DELETE FROM Tbl_Fee_FiatMaster;"
                                    " DELETE FROM Tbl_Fee_DefineEmployeeType WHERE Company = 1")));
    }

    // On the family form a person has one father: the relation (the form's first coding item) whose coding
    // has the code 0. A second father of the same person is refused, as is a record changed into one; the
    // father's own record is changed, another person has a father of its own, and a son is no father.
    void oneFather_data()
    {
        QTest::addColumn<QString>("person");
        QTest::addColumn<QString>("relation");
        QTest::addColumn<QString>("edited"); // the record changed: none (a new one), the father's, a son's
        QTest::addColumn<QString>("refusal");
        const QString refused = QStringLiteral("تنها یک پدر برای شخص قابل تعریف است");
        QTest::newRow("a second father") << "000001"
                                         << "6"
                                         << "" << refused;
        QTest::newRow("the father's record changed") << "000001"
                                                     << "6"
                                                     << "father" << QString();
        QTest::newRow("another person's father") << "000002"
                                                 << "6"
                                                 << "" << QString();
        QTest::newRow("a son") << "000001"
                               << "2"
                               << "" << QString();
        QTest::newRow("a son's record changed into a father") << "000001"
                                                              << "6"
                                                              << "son" << refused;
    }
    void oneFather()
    {
        QFETCH(QString, person);
        QFETCH(QString, relation);
        QFETCH(QString, edited);
        QFETCH(QString, refusal);
        QVERIFY(
            fRun(QStringLiteral("UPDATE Main.Tbl_SystemManager SET FeeFamilyForm = 100500 WHERE Company = 1;"
                                "INSERT INTO Main.Tbl_Codings (ID, Company, cType, cCode, cTitle) VALUES (6, "
                                "1, 100503, 0, 'پدر')")));
        const int father = saved(
            100500, QStringLiteral("000001"),
            record(QStringLiteral("1402/01/01"), QStringLiteral("1"), QStringLiteral(", \"53\": \"6\"")));
        QVERIFY(father > 0);
        QVariant group = NoGroup;
        QString date = QStringLiteral("1402/03/01");
        if (edited == QLatin1String("father")) {
            group = father;
            date = QStringLiteral("1402/01/01");
        } else if (edited == QLatin1String("son")) {
            group = saved(100500, QStringLiteral("000001"),
                          record(date, QStringLiteral("1"), QStringLiteral(", \"53\": \"2\"")));
            QVERIFY(group.toInt() > 0);
        }
        const QString message =
            as(Clerk, Save,
               {100500, person, group,
                record(date, QStringLiteral("2"), QStringLiteral(", \"53\": \"%1\"").arg(relation)), group});
        pRestoreInstallation();
        QCOMPARE(message, refusal);
        QCOMPARE(
            fValue(QStringLiteral("SELECT count(*) FROM Main.Tbl_FormsObjectData o JOIN Main.Tbl_Codings c"
                                  " ON c.ID::text = o.Data WHERE o.RefBehoof = 53 AND c.cCode = 0"
                                  " AND o.RefRecNo = '000001'")),
            QStringLiteral("1"));
        QVERIFY(
            fRun(QStringLiteral("UPDATE Main.Tbl_SystemManager SET FeeFamilyForm = NULL WHERE Company = 1")));
    }

    // Keys come from the counter: a save of another person waits for the counter while a first save is
    // open, and then takes the next number, so two records saved at once never merge into one.
    void concurrentSavesNeverMerge()
    {
        QVERIFY(fConnectAs(1, Clerk, Password).isEmpty());
        QSqlQuery first(QSqlDatabase::database(Connection::Main));
        QVERIFY(first.exec(QStringLiteral("BEGIN")));
        QVERIFY(first.exec(QStringLiteral("SELECT dbo.SP_Fee_SaveFormRecord(1, 100500, '000001', NULL, "
                                          "'{\"50\": \"1402/01/01\", \"51\": \"1\"}')")));
        const QString outcome = fSecondSessionAfterWait(
            1, Clerk, Password,
            QStringLiteral("SELECT dbo.SP_Fee_SaveFormRecord(1, 100500, '000002', NULL, "
                           "'{\"50\": \"1402/01/01\", \"51\": \"2\"}')"),
            [&] { return first.exec(QStringLiteral("COMMIT")); });
        pRestoreInstallation();
        QCOMPARE(outcome, QStringLiteral("done"));
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT string_agg(RefRecNo || ':' || n, ',' ORDER BY RefRecNo) FROM"
                     " (SELECT RecGroup, min(RefRecNo) AS RefRecNo, count(DISTINCT RefRecNo) AS n"
                     " FROM Main.Tbl_FormsObjectData GROUP BY RecGroup) g")),
                 QStringLiteral("000001:1,000002:1"));
    }

    // A form of running scores: the aggregate item 57 (its formula the score item 51, which carries the
    // aggregation mark) of each record is the count of the other coding groups (item 59) whose scores up to
    // its date sum to exactly 1, records whose indicator 54 is not ticked counting 0. The server counts it
    // for the record saved and every later one on each save and delete, whatever the writer sent.
    void laterAggregates()
    {
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Main.Tbl_CodingTypes (ID, ctTitle, ctSystem, ctType, ctStandalone) VALUES"
            " (100508, 'امتیازها', 1, 1, 0);"
            "INSERT INTO Main.Tbl_Codings (ID, Company, cType, cCode, cTitle) VALUES (5, 1, 100503, 3, "
            "'پیمانی');"
            "INSERT INTO Tbl_Fee_BehoofMaster (Company, BehoofCode, FarsiBehoof, LatinBehoof, AgentTypeIndex,"
            " BehoofTypeIndex, INTypeIndex, LinkedCodingTable) VALUES (1, 59, 'گروه', 'P59', 2, 3, 7, 100503)"
            " ON CONFLICT DO NOTHING;"
            "INSERT INTO Tbl_Fee_DefineEmployeeType (Company, EmployeeCode, EmployeeName) VALUES (1, 1, "
            "'رسمی');"
            "INSERT INTO Tbl_Fee_DefineInsurance (Company, CodeInsurance, NameInsurance) VALUES (1, 1, "
            "'تامین');"
            "DELETE FROM Tbl_Fee_BehoofDetail WHERE Company = 1 AND BehoofCode = 51;"
            "INSERT INTO Tbl_Fee_BehoofDetail (Company, BehoofCode, EmployeeCode, CodeInsurance, FromDate,"
            " ON_OFF, AggregationScore) VALUES (1, 51, 1, 1, '1400/01/01', 1, 1);"
            "INSERT INTO Main.Tbl_FormItems (ID, Company, RefForm, RefBehoof, fOrder, fIndicator, FormulList,"
            " FormulMerge) VALUES (80, 1, 100508, 50, 1, 0, NULL, NULL), (81, 1, 100508, 59, 2, 0, NULL, "
            "NULL),"
            " (82, 1, 100508, 51, 3, 0, NULL, NULL), (83, 1, 100508, 54, 4, 1, NULL, NULL),"
            " (84, 1, 100508, 57, 5, 0, E'@P51\r\n', E'@P51\r\n')")));
        const auto values = [](const char *date, int group, int score, int ticked, const char *more = "") {
            return QStringLiteral("{\"50\": \"%1\", \"59\": \"%2\", \"51\": \"%3\", \"54\": \"%4\"%5}")
                .arg(QLatin1String(date))
                .arg(group)
                .arg(score)
                .arg(ticked)
                .arg(QLatin1String(more));
        };
        const auto save = [&](const QString &v, const QVariant &group = NoGroup) {
            QString number;
            const QString message =
                as(Clerk, Save, {100508, QStringLiteral("000001"), group, v, group}, &number);
            pRestoreInstallation();
            return message.isEmpty() ? number.toInt() : -1;
        };
        const auto scores = [] {
            return fValue(QStringLiteral(
                "SELECT string_agg(d.Data || '=' || coalesce(a.Data, '-'), ' ' ORDER BY d.Data)"
                " FROM Main.Tbl_FormsObjectData d LEFT JOIN Main.Tbl_FormsObjectData a ON a.Company = "
                "d.Company"
                " AND a.RecGroup = d.RecGroup AND a.RefBehoof = 57"
                " WHERE d.RefForm = 100508 AND d.RefBehoof = 50 AND d.RefRecNo = '000001'"));
        };
        // Entered in date order, the sender's own figure (99) not taken.
        QVERIFY(save(values("1403/01/01", 1, 1, 1, ", \"57\": \"99\"")) > 0);
        const int b = save(values("1403/03/01", 2, 1, 1));
        QVERIFY(b > 0);
        QVERIFY(save(values("1403/05/01", 5, 1, 1)) > 0);
        QCOMPARE(scores(), QStringLiteral("1403/01/01=0 1403/03/01=1 1403/05/01=2"));
        // An earlier record entered afterwards: group 2 sums to 2 and no longer counts for the later ones.
        const int d = save(values("1403/02/01", 2, 1, 1));
        QVERIFY(d > 0);
        QCOMPARE(scores(), QStringLiteral("1403/01/01=0 1403/02/01=1 1403/03/01=1 1403/05/01=1"));
        // Its indicator untaken, it counts nothing again.
        QCOMPARE(save(values("1403/02/01", 2, 1, 0), d), d);
        QCOMPARE(scores(), QStringLiteral("1403/01/01=0 1403/02/01=1 1403/03/01=1 1403/05/01=2"));
        // Ticked and moved past the others: the records it left behind are counted without it.
        QCOMPARE(save(values("1403/06/01", 2, 1, 1), d), d);
        QCOMPARE(scores(), QStringLiteral("1403/01/01=0 1403/03/01=1 1403/05/01=2 1403/06/01=2"));
        // A deleted record leaves the later counts.
        QCOMPARE(as(Clerk, QStringLiteral("SELECT dbo.SP_Fee_DeleteFormRecord(1, 100508, '000001', ?)"), {b}),
                 QString());
        pRestoreInstallation();
        QCOMPARE(scores(), QStringLiteral("1403/01/01=0 1403/05/01=1 1403/06/01=2"));
        // Nor is a count written straight into the table.
        QVERIFY(
            !as(Clerk, QStringLiteral("UPDATE Main.Tbl_FormsObjectData SET Data = '9' WHERE RefBehoof = 57"))
                 .isEmpty());
        pRestoreInstallation();
        // A record saved while another session's save of an earlier one is open waits for it and counts it.
        QVERIFY(fConnectAs(1, Clerk, Password).isEmpty());
        QSqlQuery first(QSqlDatabase::database(Connection::Main));
        QVERIFY(first.exec(QStringLiteral("BEGIN")));
        QVERIFY(first.exec(QStringLiteral("SELECT dbo.SP_Fee_SaveFormRecord(1, 100508, '000001', NULL, '%1')")
                               .arg(values("1403/04/01", 2, 1, 1))));
        const QString outcome = fSecondSessionAfterWait(
            1, Clerk, Password,
            QStringLiteral("SELECT dbo.SP_Fee_SaveFormRecord(1, 100508, '000001', NULL, '%1')")
                .arg(values("1403/07/01", 1, 1, 1)),
            [&] { return first.exec(QStringLiteral("COMMIT")); });
        pRestoreInstallation();
        QCOMPARE(outcome, QStringLiteral("done"));
        QCOMPARE(scores(),
                 QStringLiteral("1403/01/01=0 1403/04/01=1 1403/05/01=2 1403/06/01=2 1403/07/01=1"));
        QVERIFY(fRun(
            QStringLiteral("DELETE FROM Tbl_Fee_BehoofDetail WHERE Company = 1 AND BehoofCode = 51;"
                           "DELETE FROM Tbl_Fee_DefineEmployeeType WHERE Company = 1 AND EmployeeCode = 1;"
                           "DELETE FROM Tbl_Fee_DefineInsurance WHERE Company = 1 AND CodeInsurance = 1")));
    }

    // The value in force at a date: the latest base date not after it; of two records of one day the
    // later one (the greater number) holds; nothing before the first record.
    void valueInForce_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("amount");
        QTest::newRow("before any") << "1401/12/29"
                                    << "";
        QTest::newRow("first day") << "1402/01/01"
                                   << "100";
        QTest::newRow("between") << "1402/05/31"
                                 << "100";
        QTest::newRow("second") << "1402/06/01"
                                << "200";
        QTest::newRow("two of one day") << "1403/01/01"
                                        << "400";
        QTest::newRow("later still") << "1404/01/01"
                                     << "400";
    }
    void valueInForce()
    {
        QFETCH(QString, date);
        QFETCH(QString, amount);
        // Entered out of order: the date decides, not the order of entry.
        saved(100500, QStringLiteral("000001"), record(QStringLiteral("1402/06/01"), QStringLiteral("200")));
        saved(100500, QStringLiteral("000001"), record(QStringLiteral("1402/01/01"), QStringLiteral("100")));
        const int a = saved(100500, QStringLiteral("000001"),
                            record(QStringLiteral("1403/01/01"), QStringLiteral("300")));
        saved(100500, QStringLiteral("000002"), record(QStringLiteral("1402/03/01"), QStringLiteral("999")));
        // A second record of that day, as a form of aggregate scores keeps them.
        QVERIFY(
            fRun(QStringLiteral("INSERT INTO Main.Tbl_FormsObjectData (Company, RefForm, RefBehoof, RefRecNo,"
                                " RecGroup, Data) VALUES (1, 100500, 50, '000001', ?, '1403/01/01'),"
                                " (1, 100500, 51, '000001', ?, '400')"),
                 {a + 1000, a + 1000}));
        QString value;
        QCOMPARE(as(Reader, QStringLiteral("SELECT dbo.Fun_Fee_FormValueAt(1, '000001', 100500, 51, ?)"),
                    {date}, &value),
                 QString());
        QCOMPARE(value, amount);
    }

    // The grid's cells: (record, item, text) rows, codings and chosen records by their titles; the
    // standalone form's records belong to no person.
    void cells()
    {
        const int rank = saved(100504, QString(), QStringLiteral("{\"52\": \"رتبه یک\"}"));
        QCOMPARE(
            fValue(QStringLiteral("SELECT count(*) FROM Main.Tbl_FormsObjectData WHERE RefRecNo IS NULL")),
            QStringLiteral("1"));
        const int group = saved(100500, QStringLiteral("000001"),
                                record(QStringLiteral("1402/01/01"), QStringLiteral("100"),
                                       QStringLiteral(", \"53\": \"1\", \"56\": \"%1\"").arg(rank)));
        QString cells;
        QCOMPARE(as(Reader,
                    QStringLiteral("SELECT string_agg(RecGroup || ':' || RefBehoof || '=' || CellText, ',')"
                                   " FROM dbo.Fun_Fee_FormCells(1, 100500, '000001')"),
                    {}, &cells),
                 QString());
        QCOMPARE(cells,
                 QStringLiteral("%1:50=1402/01/01,%1:51=100,%1:53=رسمی,%1:56=توضیح : رتبه یک").arg(group));
    }

    // The insurance form's work periods, with their record, in one transaction.
    void workPeriods()
    {
        const QString person = QStringLiteral("000001");
        const auto save = [&](const QString &values, const QVariant &group = NoGroup) {
            return savedPeriod(person, values, group);
        };
        const auto state = [&] {
            return fValue(QStringLiteral(
                "SELECT coalesce((SELECT string_agg(CodeOrder || ':' || SDate || '-' || EDate, ',' ORDER BY"
                " CodeOrder) FROM Tbl_Fee_EffectiveDate), '') || ' ' || WorkStart || '-' || WorkEnd || ' ' ||"
                " ActivePersonel FROM Tbl_Fee_DefinePersonel WHERE Company = 1 AND PersonelCode = '000001'"));
        };
        const QString first =
            save(period(QStringLiteral("1400/01/01"), QStringLiteral("1400/01/01"), QString()));
        QVERIFY2(first.toInt() > 0, qPrintable(first));
        QCOMPARE(state(), QStringLiteral("1:1400/01/01-    /  /   1400/01/01-    /  /   0"));
        QCOMPARE(save(period(QStringLiteral("1401/01/01"), QStringLiteral("1401/01/01"), QString())),
                 QStringLiteral("آخرین تاریخ پایان کار خالی می باشد"));
        QCOMPARE(fValue(QStringLiteral("SELECT count(DISTINCT RecGroup) FROM Main.Tbl_FormsObjectData")),
                 QStringLiteral("1")); // the refused period took its record back with it
        QCOMPARE(save(period(QStringLiteral("1400/01/01"), QStringLiteral("1400/01/01"),
                             QStringLiteral("1399/12/01")),
                      first),
                 QStringLiteral("تاریخ پایان فعالیت باید بزرگتر از تاریخ شروع فعالیت باشد ."));
        QCOMPARE(save(period(QStringLiteral("1400/01/01"), QStringLiteral("1400/01/01"),
                             QStringLiteral("1400/12/29")),
                      first),
                 QString::number(first.toInt()));
        QCOMPARE(state(), QStringLiteral("1:1400/01/01-1400/12/29 1400/01/01-1400/12/29 1"));
        QCOMPARE(save(period(QStringLiteral("1401/01/01"), QStringLiteral("1400/06/01"), QString())),
                 QStringLiteral("تاریخ شروع با تاریخ ترک کارهای قبلی هم پوشانی دارد"));
        const QString second =
            save(period(QStringLiteral("1401/01/01"), QStringLiteral("1401/01/01"), QString()));
        QVERIFY2(second.toInt() > 0, qPrintable(second));
        QCOMPARE(state(),
                 QStringLiteral("1:1400/01/01-1400/12/29,2:1401/01/01-    /  /   1401/01/01-    /  /   0"));
        QCOMPARE(save(period(QStringLiteral("1400/01/01"), QStringLiteral("1400/01/01"),
                             QStringLiteral("1400/12/28")),
                      first),
                 QStringLiteral("رکورد انتخابی در سیستم استفاده شده است "));
        QCOMPARE(
            as(Clerk, QStringLiteral("SELECT dbo.SP_Fee_DeleteFormRecord(1, 100502, '000001', ?)"), {first}),
            QStringLiteral("اطلاعات می بایست از آخر حذف شوند"));
        pRestoreInstallation();
        QVERIFY(
            fRun(QStringLiteral("INSERT INTO Tbl_Fee_MonthFee (Company, PersonelCode, Year, Month, OrderCode,"
                                " PayDate) VALUES (1, '000001', 1401, 2, 0, '1401/02/31')")));
        QCOMPARE(
            as(Clerk, QStringLiteral("SELECT dbo.SP_Fee_DeleteFormRecord(1, 100502, '000001', ?)"), {second}),
            QStringLiteral("در فیش حقوقی استفاده شده است و نمی توان پاک نمود"));
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Fee_MonthFee")));
        QCOMPARE(
            as(Clerk, QStringLiteral("SELECT dbo.SP_Fee_DeleteFormRecord(1, 100502, '000001', ?)"), {second}),
            QString());
        pRestoreInstallation();
        QCOMPARE(state(), QStringLiteral("1:1400/01/01-1400/12/29 1400/01/01-1400/12/29 1"));
        QCOMPARE(
            as(Clerk, QStringLiteral("SELECT dbo.SP_Fee_DeleteFormRecord(1, 100502, '000001', ?)"), {first}),
            QString());
        pRestoreInstallation();
        QCOMPARE(state(), QStringLiteral("     /  /  -    /  /   0"));
    }

    // A period that decrees stand on, whoever writes: its start is held, its end comes after the latest
    // decree's execution (also when that decree is saved by another session meanwhile) and ends that
    // decree, only its end and note change, and it is not deleted while a decree or a month's work record
    // falls in it.
    void workPeriodsWithDecrees()
    {
        const QString person = QStringLiteral("000001");
        const auto save = [&](const QString &values, const QVariant &group = NoGroup) {
            return savedPeriod(person, values, group);
        };
        const auto record = [](const char *start, const char *end, const char *amount, const char *note) {
            return QStringLiteral("{\"50\": \"1400/01/01\", \"60\": \"%1\", \"61\": \"%2\", \"51\": \"%3\","
                                  " \"52\": \"%4\"}")
                .arg(QLatin1String(start), QLatin1String(end), QLatin1String(amount), QLatin1String(note));
        };
        const auto remove = [&](const QString &group) {
            const QString message = as(
                Clerk, QStringLiteral("SELECT dbo.SP_Fee_DeleteFormRecord(1, 100502, '000001', ?)"), {group});
            pRestoreInstallation();
            return message;
        };
        QVERIFY(fRun(QStringLiteral("INSERT INTO Main.Tbl_FormItems (ID, Company, RefForm, RefBehoof, "
                                    "fOrder, fMandatory, fLeadToFiat)"
                                    " VALUES (23, 1, 100502, 51, 4, 0, 0), (24, 1, 100502, 52, 5, 0, 0);"
                                    "INSERT INTO Tbl_Fee_DefineEmployeeType (Company, EmployeeCode, "
                                    "EmployeeName) VALUES (1, 1, 'رسمی')"
                                    " ON CONFLICT DO NOTHING")));
        const QString first = save(record("1400/01/01", "", "100", "اول"));
        QVERIFY2(first.toInt() > 0, qPrintable(first));
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Fee_FiatMaster (Company, FiatCode, PersonelCode, ExportDate, ExecuteDate, "
            "EXPDate,"
            " EmployeeCode) VALUES (1, 1, '000001', '1400/06/01', '1400/06/01', '1400/12/29', 1)")));
        QCOMPARE(save(record("1400/02/01", "", "100", "اول"), first),
                 QStringLiteral("بدلیل وجود حکم تاریخ شروع قابل تغییر نیست"));
        QVERIFY(save(record("1400/01/01", "", "200", "اول"), first)
                    .startsWith(QStringLiteral("بدلیل وجود حکم تنها تاریخ پایان کار و شرح قابل تغییر است")));
        QCOMPARE(save(record("1400/01/01", "1400/05/31", "100", "اول"), first),
                 QStringLiteral("تاریخ پایان کار باید از تاریخ اجرای آخرین حکم زده شده  بزرگتر باشد"));
        QCOMPARE(save(record("1400/01/01", "1400/10/01", "100", "دوم"), first), first);
        QCOMPARE(
            fValue(QStringLiteral("SELECT EXPDate FROM Tbl_Fee_FiatMaster WHERE PersonelCode = '000001'")),
            QStringLiteral("1400/10/01"));
        QCOMPARE(remove(first), QStringLiteral("در اطلاعات حکم استفاده شده است و نمی توان پاک نمود"));

        // A decree saved by another session while the end is being saved: the end waits, then sees it.
        QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Fee_FiatMaster")));
        {
            QSqlQuery q(QSqlDatabase::database(Connection::Main));
            QVERIFY(q.exec(QStringLiteral("BEGIN")));
            QVERIFY(q.exec(QStringLiteral("SELECT 1 FROM Tbl_Fee_DefinePersonel WHERE Company = 1 AND"
                                          " PersonelCode = '000001' FOR UPDATE")));
            QVERIFY(q.exec(QStringLiteral(
                "INSERT INTO Tbl_Fee_FiatMaster (Company, FiatCode, PersonelCode, ExportDate, ExecuteDate, "
                "EXPDate,"
                " EmployeeCode) VALUES (1, 1, '000001', '1400/11/01', '1400/11/01', '1400/12/29', 1)")));
            const QString outcome = fSecondSessionAfterWait(
                1, Clerk, Password,
                QStringLiteral("SELECT dbo.SP_Fee_SaveFormRecord(1, 100502, '000001', %1, '%2',"
                               " Main.Fun_RecordVersion('fee.formrecord', 1, ARRAY['%1']))")
                    .arg(first, record("1400/01/01", "1400/10/15", "100", "دوم")),
                [&] { return q.exec(QStringLiteral("COMMIT")); });
            QVERIFY2(outcome.contains(QStringLiteral("تاریخ پایان کار باید از تاریخ اجرای آخرین حکم")),
                     qPrintable(outcome));
        }

        // Without decrees, a month's work record in the period still holds it.
        QVERIFY(fRun(
            QStringLiteral("DELETE FROM Tbl_Fee_FiatMaster;"
                           "INSERT INTO Tbl_Fee_MonthInfo (Company, PersonelCode, Year, Month, EmployeeCode)"
                           " VALUES (1, '000001', 1400, 9, 1)")));
        QCOMPARE(remove(first), QStringLiteral("در کارکرد ماهانه استفاده شده است و نمی توان پاک نمود"));
        QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Fee_MonthInfo")));
        QCOMPARE(remove(first), QString());
    }
};

QTEST_MAIN(tst_FormsServer)
#include "tst_formsserver.moc"
