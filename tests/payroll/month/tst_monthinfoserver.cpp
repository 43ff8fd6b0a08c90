#include "MonthFixture.h"
#include "TestDatabase.h"
#include "UserRoles.h"
#include "data/Session.h"

#include <QSqlDatabase>

#include <QTest>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
constexpr int Officer = 3;  // every work record right
constexpr int Clerk = 4;    // new records only, no dates
constexpr int Stranger = 7; // the officer's rights in company 2
const QList<int> OfficerRights{690, 13931, 13932, 13933, 13934, 13935, 13937, 13938, 13939};

// The window's save: person, month, items, dates, then person and month again for the version of the record
// as stored now.
const QString Save = QStringLiteral(
    "SELECT dbo.SP_Fee_SaveMonthInfo(1, ?, 1403, ?, 1, 1, ?::jsonb, ?::jsonb, (SELECT"
    " Main.Fun_RecordVersion('fee.monthinfo', 1, ARRAY[m.PersonelCode::text, '1403', m.Month::text])"
    " FROM Tbl_Fee_MonthInfo m WHERE m.Company = 1 AND m.PersonelCode = ? AND m.Year = 1403 AND m.Month = "
    "?))");
const QString Delete = QStringLiteral("SELECT dbo.SP_Fee_DeleteMonthInfo(1, ?, 1403, ?)");
const QString Month7 = QStringLiteral(
    R"({"P100": 28, "P104": 2, "HP105": 10, "SP105": 30, "P106": "2:3:15", "V1": "01 : 02 : 30", "P109": 5000000})");

// Everything a person's work record touches, as one text to compare.
QString snapshot(const QString &person)
{
    return fValue(
        QStringLiteral(
            "SELECT concat_ws(' | ',"
            " (SELECT string_agg(i.Month || ':' || i.ItemName || '=' || coalesce(i.Amount::text, '') || "
            "coalesce(i.TextValue, ''), ',' ORDER BY i.Month, i.ItemName) FROM Tbl_Fee_MonthInfoItems i"
            "   WHERE i.Company = 1 AND i.PersonelCode = ?),"
            " (SELECT string_agg(h.Month::text, ',' ORDER BY h.Month) FROM Tbl_Fee_MonthInfo h"
            "   WHERE h.Company = 1 AND h.PersonelCode = ?),"
            " (SELECT string_agg(a.RefBehoof || '@' || a.aData, ',' ORDER BY a.RefBehoof, a.aData)"
            "   FROM Tbl_Fee_PersonelActList a WHERE a.Company = 1 AND a.PersonelCode = ?),"
            " (SELECT concat_ws(',', TideTotal, YearsTotal, DVacationTotal, HVacationTotal, "
            "MVacationTotal) FROM Tbl_Fee_DefinePersonel WHERE Company = 1 AND PersonelCode = ?),"
            " (SELECT string_agg(RequestNO || '/' || DebitMonth || '=' || Status, ',' ORDER BY "
            "RequestNO, DebitMonth) FROM Tbl_Fee_Debit WHERE Company = 1 AND PersonelCode = ?),"
            " (SELECT string_agg(RequestNO || '/' || Month || '=' || Status, ',' ORDER BY RequestNO, "
            "Month) FROM Tbl_Fee_PaymentComIns WHERE Company = 1 AND PersonelCode = ?))"),
        {person, person, person, person, person, person});
}

QString item(const QString &person, int month, const QString &name)
{
    return fValue(
        QStringLiteral("SELECT coalesce(Amount::text, TextValue) FROM Tbl_Fee_MonthInfoItems WHERE "
                       "Company = 1 AND PersonelCode = ? AND Year = 1403 AND Month = ? AND ItemName = ?"),
        {person, month, name});
}
} // namespace

// What the server holds for the monthly work record, whoever writes: the month's person lists, the save
// with its checks of every value, the worked-days range, the per-day dates and their rights, the loans and
// premiums it settles and the running totals it keeps, a delete that puts everything back as it was, and
// the months a payslip, a reserve or a later record closes. The refusals are tried as the users' own roles.
class tst_MonthInfoServer : public QObject
{
    Q_OBJECT

    // The message of a statement run as a user, empty when it went through.
    static QString as(int user, const QString &sql, const QVariantList &values = {}, int company = 1)
    {
        const QString error = fConnectAs(company, user, Password);
        if (!error.isEmpty()) return QStringLiteral("<connect: %1>").arg(error);
        return fUserMessage(sql, values);
    }

    static QString save(int user, const QString &person, int month, const QString &items,
                        const QString &dates = QStringLiteral("{}"))
    {
        return as(user, Save, {person, month, items, dates, person, month});
    }

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        Session.CompanyCode = 1;
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (1, 'یک'), (2, 'دو')"
            " ON CONFLICT DO NOTHING")));
        pAddUser(Officer, QStringLiteral("کارگزین"), Password, OfficerRights);
        pAddUser(Clerk, QStringLiteral("ثبت کننده"), Password, {690, 13931, 13935});
        pAddUser(Stranger, QStringLiteral("غریبه"), Password, OfficerRights, 2);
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
        QVERIFY(MonthFixture::fSeed());
    }

    // The balance text keeps three characters a part, a negative one "-" and two digits.
    void leaveText_data()
    {
        QTest::addColumn<int>("minutes");
        QTest::addColumn<int>("day");
        QTest::addColumn<QString>("text");
        QTest::newRow("negative") << -2540 << 440 << QStringLiteral("-05 : -05 : -40");
        QTest::newRow("positive") << 3000 << 440 << QStringLiteral("006 : 006 : 000");
        QTest::newRow("zero") << 0 << 440 << QStringLiteral("000 : 000 : 000");
        QTest::newRow("minutes short") << -30 << 440 << QStringLiteral("-00 : -00 : -30");
        QTest::newRow("no working day") << 150 << 0 << QStringLiteral("000 : 002 : 030");
    }
    void leaveText()
    {
        QFETCH(int, minutes);
        QFETCH(int, day);
        QFETCH(QString, text);
        QCOMPARE(fValue(QStringLiteral("SELECT dbo.Fun_Fee_LeaveBalanceText(?, ?)"), {minutes, day}), text);
    }

    // Mode 1 splits the company's persons of the type and insurance by a record of the month; mode 2 keeps
    // those whose payslip is calculated; mode 3 reads the decrees in force on the payment date. A user of
    // company 2 sees its own person only.
    void personLists()
    {
        const QString list = QStringLiteral("SELECT string_agg(PersonelCode, ',' ORDER BY PersonelCode) FROM "
                                            "dbo.SP_Fee_MonthInfo(1, 1403, 7, ?, "
                                            "?, 1, 1, '1403/07', ?)");
        QCOMPARE(fValue(list, {0, 1, QString()}), QStringLiteral("101,102,103,104,105"));
        QCOMPARE(fValue(list, {1, 1, QString()}), QString());
        QCOMPARE(save(Officer, QStringLiteral("104"), 7, QStringLiteral(R"({"P100": 30})")), QString());
        QCOMPARE(fValue(list, {0, 1, QString()}), QStringLiteral("101,102,103,105"));
        QCOMPARE(fValue(list, {1, 1, QString()}), QStringLiteral("104"));
        QVERIFY(fRun(
            QStringLiteral("INSERT INTO Tbl_Fee_MonthFee (Company, PersonelCode, Year, Month, OrderCode, "
                           "ISFee) VALUES (1, '105', 1403, 7, 0, 1), (1, '104', 1403, 7, 0, 0)")));
        QCOMPARE(fValue(list, {1, 2, QString()}), QStringLiteral("105"));
        QVERIFY(
            fRun(QStringLiteral("UPDATE Tbl_Fee_FiatMaster SET EXPDate = '1403/05/31' WHERE PersonelCode = "
                                "'102'")));
        QCOMPARE(fValue(list, {1, 3, QStringLiteral("1403/05/31")}), QStringLiteral("101,102,103,104,105"));
        QCOMPARE(fValue(list, {1, 3, QStringLiteral("1403/06/01")}), QStringLiteral("101,103,104,105"));
        QCOMPARE(fConnectAs(2, Stranger, Password), QString());
        QString value;
        QCOMPARE(
            fUserMessage(QStringLiteral("SELECT string_agg(PersonelCode, ',') FROM dbo.SP_Fee_MonthInfo(1, "
                                        "1403, 7, NULL, 1, 1, 1, '1403/07', NULL)"),
                         {}, &value),
            QString());
        QCOMPARE(value, QString());
    }

    // A save stores the panel's values, the dates' count, the month's loans and premium by kind (settling
    // them, not the one settled by hand) and the totals from those before it; a rewrite starts from the
    // same totals, so saving twice is saving once; a delete puts every table back as it was.
    void saveRewriteDelete()
    {
        const QString before = snapshot(QStringLiteral("101"));
        QCOMPARE(save(Officer, QStringLiteral("101"), 7, Month7,
                      QStringLiteral(R"({"108": ["1403/07/05", "1403/07/09"]})")),
                 QString());
        QCOMPARE(item(QStringLiteral("101"), 7, QStringLiteral("P108")), QStringLiteral("2"));
        QCOMPARE(item(QStringLiteral("101"), 7, QStringLiteral("P106")), QStringLiteral("2:3:15"));
        QCOMPARE(item(QStringLiteral("101"), 7, QStringLiteral("L3")), QStringLiteral("1250000.0000"));
        QCOMPARE(item(QStringLiteral("101"), 7, QStringLiteral("C2")), QStringLiteral("500000.0000"));
        QCOMPARE(item(QStringLiteral("101"), 7, QStringLiteral("P123")), QStringLiteral("30"));
        QCOMPARE(item(QStringLiteral("101"), 7, QStringLiteral("P122")), QStringLiteral("105"));
        // The leave ledger's balance in the work record's form: 30 days of 1,120 minutes over 31, less 590.
        QCOMPARE(item(QStringLiteral("101"), 7, QStringLiteral("P124")), QStringLiteral("001 : 000 : 053"));
        // Opening 1,070 minutes + 28 x 1,120 / 31 earned - 590 taken = 1,491: 3 days, 2 hours, 51 minutes.
        const QString saved = snapshot(QStringLiteral("101"));
        QVERIFY2(saved.contains(QStringLiteral("| 30,100,3,2,51 | 1/7=1,1/8=2,2/7=1,2/8=0 | 1/7=1")),
                 qPrintable(saved));
        QCOMPARE(save(Officer, QStringLiteral("101"), 7, Month7,
                      QStringLiteral(R"({"108": ["1403/07/05", "1403/07/09"]})")),
                 QString());
        QCOMPARE(snapshot(QStringLiteral("101")), saved);
        // Month 8 builds on month 7: bonus days 30 + 30.
        QCOMPARE(save(Officer, QStringLiteral("101"), 8, QStringLiteral(R"({"P100": 30})")), QString());
        QCOMPARE(item(QStringLiteral("101"), 8, QStringLiteral("P123")), QStringLiteral("60"));
        QCOMPARE(as(Officer, Delete, {QStringLiteral("101"), 8}), QString());
        QCOMPARE(as(Officer, Delete, {QStringLiteral("101"), 7}), QString());
        QCOMPARE(snapshot(QStringLiteral("101")), before);
    }

    // Two companies keep the same person code's month apart.
    void twoCompanies()
    {
        QCOMPARE(save(Officer, QStringLiteral("101"), 7, QStringLiteral(R"({"P100": 30})")), QString());
        QCOMPARE(as(Stranger,
                    QStringLiteral(
                        "SELECT dbo.SP_Fee_SaveMonthInfo(2, '101', 1403, 7, 1, 1, '{\"P100\": 20}', '{}')"),
                    {}, 2),
                 QString());
        pRestoreInstallation();
        QCOMPARE(
            fValue(QStringLiteral("SELECT string_agg(Company || '=' || Amount, ',' ORDER BY Company) FROM "
                                  "Tbl_Fee_MonthInfoItems WHERE PersonelCode = '101' AND ItemName = 'P100'")),
            QStringLiteral("1=30,2=20"));
    }

    // The worked days P100 + P104 lie in 1 .. the month's working days, less the days before the start
    // and from the end in the month.
    void workedDays_data()
    {
        QTest::addColumn<QString>("person");
        QTest::addColumn<QString>("items");
        QTest::addColumn<QString>("refusal");
        const QString range = QStringLiteral(" برای %1(%2)بازه روزهای کارکرد 1 تا %3 روز می باشد.");
        QTest::newRow("full month") << QStringLiteral("104") << QStringLiteral(R"({"P100": 30, "P104": 1})")
                                    << QString();
        QTest::newRow("over the month")
            << QStringLiteral("104") << QStringLiteral(R"({"P100": 31, "P104": 1})")
            << range.arg(QStringLiteral("نام4 خانواده4"), QStringLiteral("104")).arg(31);
        QTest::newRow("none") << QStringLiteral("104") << QStringLiteral(R"({"P100": 0})")
                              << range.arg(QStringLiteral("نام4 خانواده4"), QStringLiteral("104")).arg(31);
        QTest::newRow("started on the 10th")
            << QStringLiteral("102") << QStringLiteral(R"({"P100": 23})")
            << range.arg(QStringLiteral("نام2 خانواده2"), QStringLiteral("102")).arg(22);
        QTest::newRow("started, in range")
            << QStringLiteral("102") << QStringLiteral(R"({"P100": 22})") << QString();
        QTest::newRow("left on the 1st")
            << QStringLiteral("103") << QStringLiteral(R"({"P100": 1})")
            << range.arg(QStringLiteral("نام3 خانواده3"), QStringLiteral("103")).arg(0);
    }
    void workedDays()
    {
        QFETCH(QString, person);
        QFETCH(QString, items);
        QFETCH(QString, refusal);
        // The server's message comes without its leading blank.
        QCOMPARE(save(Officer, person, 7, items), refusal.trimmed());
    }

    // Every value is checked against its item's kind on the server, as the panel checks it when typed;
    // items not of the type's month, the derived and never-stored ones are refused.
    void valueChecks_data()
    {
        QTest::addColumn<QString>("items");
        QTest::addColumn<QString>("dates");
        QTest::addColumn<QString>("refusal");
        const QString invalid = QStringLiteral("%1 نامعتبر مي باشد.");
        const QString foreign = QStringLiteral("عامل %1 در اطلاعات ماهانه این نوع استخدامی نیست.");
        const QString leave =
            fValue(QStringLiteral("SELECT FarsiVacation FROM Tbl_Fee_DefineVacation WHERE Company = 1"));
        QTest::newRow("minutes 60") << QStringLiteral(R"({"P100": 30, "HP105": 1, "SP105": 60})") << "{}"
                                    << invalid.arg(QStringLiteral("اضافه کار"));
        QTest::newRow("hours 1000") << QStringLiteral(R"({"P100": 30, "HP105": 1000})") << "{}"
                                    << invalid.arg(QStringLiteral("اضافه کار"));
        QTest::newRow("d:h:m minutes") << QStringLiteral(R"({"P100": 30, "P106": "1:2:75"})") << "{}"
                                       << invalid.arg(QStringLiteral("تاخیر"));
        QTest::newRow("d:h:m text") << QStringLiteral(R"({"P100": 30, "P106": "1;2"})") << "{}"
                                    << invalid.arg(QStringLiteral("تاخیر"));
        QTest::newRow("leave hours 24")
            << QStringLiteral(R"({"P100": 30, "V1": "01 : 24 : 00"})") << "{}" << invalid.arg(leave);
        QTest::newRow("leave form") << QStringLiteral(R"({"P100": 30, "V1": "1:2:3"})") << "{}"
                                    << invalid.arg(leave);
        QTest::newRow("days fraction")
            << QStringLiteral(R"({"P100": 29.5})") << "{}" << invalid.arg(QStringLiteral("روز کارکرد"));
        QTest::newRow("rial negative")
            << QStringLiteral(R"({"P100": 30, "P109": -5})") << "{}" << invalid.arg(QStringLiteral("پاداش"));
        QTest::newRow("decree item") << QStringLiteral(R"({"P100": 30, "P5": 1})") << "{}"
                                     << foreign.arg(QStringLiteral("P5"));
        QTest::newRow("derived item")
            << QStringLiteral(R"({"P100": 30, "P123": 90})") << "{}" << foreign.arg(QStringLiteral("P123"));
        QTest::newRow("hours as a whole")
            << QStringLiteral(R"({"P100": 30, "P105": 90})") << "{}" << foreign.arg(QStringLiteral("P105"));
        QTest::newRow("loan typed") << QStringLiteral(R"({"P100": 30, "L3": 1})") << "{}"
                                    << foreign.arg(QStringLiteral("L3"));
        QTest::newRow("date of another month")
            << QStringLiteral(R"({"P100": 30})") << QStringLiteral(R"({"108": ["1403/08/01"]})")
            << QStringLiteral("تاریخ نامعتبر مي باشد.");
        QTest::newRow("day 31 of Mehr")
            << QStringLiteral(R"({"P100": 30})") << QStringLiteral(R"({"108": ["1403/07/31"]})")
            << QStringLiteral("تاریخ نامعتبر مي باشد.");
        QTest::newRow("dates of an item without")
            << QStringLiteral(R"({"P100": 30})") << QStringLiteral(R"({"100": ["1403/07/02"]})")
            << QStringLiteral("عامل 100 با ریز تاریخ در اطلاعات ماهانه این نوع استخدامی نیست.");
    }
    void valueChecks()
    {
        QFETCH(QString, items);
        QFETCH(QString, dates);
        QFETCH(QString, refusal);
        QCOMPARE(save(Officer, QStringLiteral("104"), 7, items, dates), refusal);
        pRestoreInstallation();
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Fee_MonthInfo")), QStringLiteral("0"));
    }

    // A month with a payslip (issued, calculated or posted) is neither saved nor deleted; a reserve of the
    // month stops a delete only; a later month's record stops both, naming the months.
    void closedMonths()
    {
        QCOMPARE(save(Officer, QStringLiteral("101"), 7, QStringLiteral(R"({"P100": 30})")), QString());
        QCOMPARE(save(Officer, QStringLiteral("104"), 7, QStringLiteral(R"({"P100": 30})")), QString());
        pRestoreInstallation();
        QVERIFY(fRun(
            QStringLiteral("INSERT INTO Tbl_Fee_MonthFee (Company, PersonelCode, Year, Month, OrderCode, "
                           "ISFee, AdvertNo) VALUES (1, '101', 1403, 7, 0, 0, 0);"
                           "INSERT INTO Tbl_Fee_BuyVacation (Company, PersonelCode, Year, Month, IndexKind) "
                           "VALUES (1, '104', 1403, 7, 1)")));
        const QString closed = QStringLiteral("اطلاعات ماهانه نام1 خانواده1 قابل ویرایش نمیباشد .");
        QCOMPARE(save(Officer, QStringLiteral("101"), 7, QStringLiteral(R"({"P100": 29})")), closed);
        QCOMPARE(as(Officer, Delete, {QStringLiteral("101"), 7}),
                 QStringLiteral("اطلاعات ماهانه نام1 خانواده1 قابل حذف نمیباشد ."));
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Fee_MonthFee SET ISFee = 1, AdvertNo = 12")));
        QCOMPARE(save(Officer, QStringLiteral("101"), 7, QStringLiteral(R"({"P100": 29})")), closed);
        QCOMPARE(save(Officer, QStringLiteral("104"), 7, QStringLiteral(R"({"P100": 29})")), QString());
        QCOMPARE(as(Officer, Delete, {QStringLiteral("104"), 7}),
                 QStringLiteral("اطلاعات ماهانه نام4 خانواده4 قابل حذف نمیباشد ."));
        QCOMPARE(save(Officer, QStringLiteral("105"), 9, QStringLiteral(R"({"P100": 30})")), QString());
        QCOMPARE(save(Officer, QStringLiteral("105"), 11, QStringLiteral(R"({"P100": 30})")), QString());
        QCOMPARE(save(Officer, QStringLiteral("105"), 7, QStringLiteral(R"({"P100": 30})")),
                 QStringLiteral("برای ماه آذر"));
        QCOMPARE(fValue(QStringLiteral("SELECT dbo.Fun_Fee_NextMonthInfo(1, '105', 1403, 7)")),
                 QStringLiteral("آذر\nبهمن\n"));
        QCOMPARE(as(Officer, Delete, {QStringLiteral("105"), 9}), QStringLiteral("برای ماه(های) بهمن"));
    }

    // The rights of each change, the company, and direct writes of the tables, as users' own roles.
    void refusedWriters()
    {
        QCOMPARE(save(Clerk, QStringLiteral("104"), 7, QStringLiteral(R"({"P100": 30})")), QString());
        QVERIFY(save(Clerk, QStringLiteral("104"), 7, QStringLiteral(R"({"P100": 29})")).contains(u"13932"));
        QVERIFY(as(Clerk, Delete, {QStringLiteral("104"), 7}).contains(u"13933"));
        QVERIFY(save(Clerk, QStringLiteral("105"), 7, QStringLiteral(R"({"P100": 30, "P109": 1})"))
                    .contains(u"permission denied"));
        QVERIFY(save(Clerk, QStringLiteral("105"), 7, QStringLiteral(R"({"P100": 30})"),
                     QStringLiteral(R"({"108": ["1403/07/02"]})"))
                    .contains(u"permission denied"));
        QCOMPARE(
            as(Stranger, Save,
               {QStringLiteral("101"), 7, QStringLiteral(R"({"P100": 30})"), "{}", QStringLiteral("101"), 7},
               2),
            QStringLiteral("شما به اطلاعات این شرکت دسترسی ندارید."));
        for (const QString &sql :
             {QStringLiteral(
                  "INSERT INTO Tbl_Fee_MonthInfo (Company, PersonelCode, Year, Month, EmployeeCode) "
                  "VALUES (1, '105', 1403, 8, 1)"),
              QStringLiteral("UPDATE Tbl_Fee_MonthInfoItems SET Amount = 31 WHERE ItemName = 'P100'"),
              QStringLiteral("DELETE FROM Tbl_Fee_MonthInfo"),
              QStringLiteral("INSERT INTO Tbl_Fee_PersonelActList VALUES (1, '104', 108, '1403/07/03')"),
              QStringLiteral("UPDATE Tbl_Fee_Debit SET Status = 1"),
              QStringLiteral("UPDATE Tbl_Fee_DefinePersonel SET TideTotal = 0"),
              QStringLiteral("SELECT dbo.SP_Fee_CalculatePostForm(0, 1, '104', '1403/07/01', '1403/08/01')"),
              QStringLiteral("SELECT dbo.SP_Fee_RestoreMonthInfoTotals(1, '104', 1403, 7)")})
            QVERIFY2(as(Officer, sql).contains(u"permission denied"), qPrintable(sql));
        pRestoreInstallation();
        QCOMPARE(fValue(QStringLiteral("SELECT string_agg(ItemName || '=' || Amount, ',') FROM "
                                       "Tbl_Fee_MonthInfoItems WHERE ItemName = 'P100'")),
                 QStringLiteral("P100=30"));
    }

    // Two sessions saving one person's month that neither read stored: the second waits for the first, then
    // is refused (the record was made meanwhile), so the bonus days are counted once, the first's.
    void twoSessions()
    {
        QCOMPARE(fConnectAs(1, Officer, Password), QString());
        QSqlDatabase officer = QSqlDatabase::database(Connection::Main);
        QVERIFY(officer.transaction());
        QCOMPARE(fUserMessage(Save, {QStringLiteral("101"), 7, QStringLiteral(R"({"P100": 20})"), "{}",
                                     QStringLiteral("101"), 7}),
                 QString());
        const QString outcome = fSecondSessionAfterWait(
            1, Officer, Password,
            QStringLiteral(
                R"(SELECT dbo.SP_Fee_SaveMonthInfo(1, '101', 1403, 7, 1, 1, '{"P100": 25}', '{}', NULL))"),
            [&] { return officer.commit(); });
        QVERIFY2(outcome.contains(QStringLiteral("اطلاعات پس از خواندن توسط کاربر")), qPrintable(outcome));
        pRestoreInstallation();
        QCOMPARE(item(QStringLiteral("101"), 7, QStringLiteral("P123")), QStringLiteral("20"));
        QCOMPARE(fValue(QStringLiteral("SELECT TideTotal FROM Tbl_Fee_DefinePersonel WHERE Company = 1 AND "
                                       "PersonelCode = '101'")),
                 QStringLiteral("20"));
    }
};

QTEST_MAIN(tst_MonthInfoServer)
#include "tst_monthinfoserver.moc"
