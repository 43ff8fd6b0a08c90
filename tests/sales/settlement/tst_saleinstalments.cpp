#include "../documents/SaleDocumentTestData.h"
#include "TestDatabase.h"
#include "TwoSessions.h"
#include "UserRoles.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"

#include <QCalendar>
#include <QDate>
#include <QTest>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
constexpr int Clerk = 3;       // every instalment right and the amounts
constexpr int Blind = 5;       // the instalment rights without the amounts
constexpr int Keeper = 6;      // saves, may not delete
constexpr int Remover = 7;     // deletes, may not save
constexpr int Stranger = 4;    // a clerk of company 2
constexpr int Clerk2 = 8;      // a second clerk of company 1
constexpr int Outsider = 9;    // every instalment right, but the process of the documents is hidden from him
constexpr int SalesClerk = 10; // the instalment and amounts rights of the sales processes (the twins)

const QList<int> ClerkRights{3276, 3277, 3278, 3341};

// Company 1: document 90 temporary, 91 confirmed, 92 void, 93 closed, each of 100,000 sold on 1403/02/01;
// company 2: document 90 of its own.
const QString Fixture = QStringLiteral(
    "INSERT INTO Sal.Tbl_DefineProcess (Company, RecNo, ProcessCode, ProcessName, IsActive) VALUES"
    " (1, 1, 'P1', 'فروش', 1), (2, 1, 'P1', 'فروش', 1);"
    "INSERT INTO Sal.Tbl_HeadDocument (Company, RecNo, FiscalYear, DocumentNo, DocumentDate, RefProcess, "
    "IndexStatus, SumTot) VALUES (1, 90, '1403/01/01', 90, '1403/02/01', 1, 1, 100000),"
    " (1, 91, '1403/01/01', 91, '1403/02/01', 1, 2, 100000), (1, 92, '1403/01/01', 92, '1403/02/01', 1, 3, "
    "100000),"
    " (1, 93, '1403/01/01', 93, '1403/02/01', 1, 4, 100000), (2, 90, '1403/01/01', 90, '1403/02/01', 1, 1, "
    "100000);");

const QString TwoRows = QStringLiteral("'[{\"Date\": \"1403/03/01\", \"Rial\": 40000, \"PercentPay\": 0.01},"
                                       " {\"Date\": \"1403/04/01\", \"Rial\": 60000, \"PercentPay\": 0}]'");

// The window's save, with the document's version as the window read it when it opened.
QString fSave(int ref, const QString &rows = TwoRows, int company = 1)
{
    return fUserMessage(QStringLiteral("SELECT Sal.SP_SavePayMent(%1, %2, %3::jsonb, Main.Fun_RecordVersion("
                                       "'sal.document', %1, ARRAY['%2']))")
                            .arg(company)
                            .arg(ref)
                            .arg(rows));
}

QString fStored(int ref, int company = 1)
{
    return fValue(
        QStringLiteral("SELECT string_agg(concat(Num, ' ', Date, ' ', SumDay, ' ', trim_scale(Rial), "
                       "' ', trim_scale(Interest), ' ', trim_scale(SumPrice)), '; ' ORDER BY Num) FROM "
                       "Sal.Tbl_PayMent WHERE Company = %1 AND RefRecNo = %2")
            .arg(company)
            .arg(ref));
}

// Rows of document `ref` laid out by the installation's role, past the rules' reach only where they allow.
bool fLay(int ref, const QString &amounts, int company = 1)
{
    return fRun(
        QStringLiteral("INSERT INTO Sal.Tbl_PayMent (Company, RefRecNo, Date, SumDay, Rial, SumPrice, Num) "
                       "SELECT %1, %2, '1403/03/01', 30, a, a, n FROM unnest('{%3}'::numeric[]) WITH "
                       "ORDINALITY AS u(a, n)")
            .arg(company)
            .arg(ref)
            .arg(amounts));
}
} // namespace

// Instalment schedules of sale documents on the server: stored only through their functions under their
// rights, with the days and interest counted at save, the amounts adding up to the document's total; the
// schedule of a confirmed, void or closed document stays for every writer, and no writer makes the
// instalments add up past the total, also two sessions at once.
class tst_SaleInstalments : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        SaleDocumentTestData::pCreateDatabase();
        QVERIFY(fRun(SaleDocumentTestData::TwoCompanies + Fixture));
        pAddUser(Clerk, QStringLiteral("کارمند اقساط"), Password, ClerkRights);
        pAddUser(Clerk2, QStringLiteral("کارمند دوم"), Password, ClerkRights);
        pAddUser(Blind, QStringLiteral("بی مبلغ"), Password, {3276, 3277, 3278});
        pAddUser(Keeper, QStringLiteral("ثبت کننده"), Password, {3276, 3277, 3341});
        pAddUser(Remover, QStringLiteral("حذف کننده"), Password, {3276, 3278, 3341});
        pAddUser(Stranger, QStringLiteral("کارمند دیگر"), Password, ClerkRights, 2);
        pAddUser(Outsider, QStringLiteral("بیرون از فرایند"), Password, ClerkRights);
        pAddUser(SalesClerk, QStringLiteral("کارمند فروش"), Password, {3358, 3359, 3360, 3342});
        // Process 1 in view of every user but the outsider.
        QVERIFY(fRun(QStringLiteral(
                         "INSERT INTO Sal.Tbl_ProcessAccess (Company, RecNo, RefProcess, RefForm, RefUser, "
                         "IsView) SELECT u.Company, u.UserID, 1, 20, u.UserID, 1 FROM Tbl_Main_DefineUser u "
                         "WHERE u.UserID IN (%1, %2, %3, %4, %5, %6, %7)")
                         .arg(SalesClerk)
                         .arg(Clerk)
                         .arg(Clerk2)
                         .arg(Blind)
                         .arg(Keeper)
                         .arg(Remover)
                         .arg(Stranger)));
    }

    void cleanupTestCase() { SaleDocumentTestData::pDropDatabase(); }

    void init()
    {
        pRestoreInstallation();
        QVERIFY(fRunAsSteps(QStringLiteral("DELETE FROM Sal.Tbl_PayMent;")));
    }

    // The save stores the rows with their days and interest counted from the dates; the rate of 0.01% a
    // day on 40,000 over 31 days is 124.
    void save()
    {
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        QCOMPARE(fSave(90), QString());
        QCOMPARE(fStored(90),
                 QStringLiteral("1 1403/03/01 31 40000 124 40124; 2 1403/04/01 62 60000 0 60000"));
        // A second save replaces the schedule.
        QCOMPARE(fSave(90, QStringLiteral("'[{\"Date\": \"1403/02/01\", \"Rial\": 100000}]'")), QString());
        QCOMPARE(fStored(90), QStringLiteral("1 1403/02/01 0 100000 0 100000"));
        QString rows;
        QCOMPARE(fUserMessage(QStringLiteral("SELECT count(*) FROM Sal.Fun_PayMentRows(1, 90)"), {}, &rows),
                 QString());
        QCOMPARE(rows, QStringLiteral("1"));
    }

    // A sales clerk holding the twins of the instalment rights under the sales processes saves and deletes
    // a schedule as the shop's clerk does; his own statements on the table are refused still.
    void salesModuleRights()
    {
        QCOMPARE(fConnectAs(1, SalesClerk, Password), QString());
        QCOMPARE(fSave(90), QString());
        QCOMPARE(fStored(90),
                 QStringLiteral("1 1403/03/01 31 40000 124 40124; 2 1403/04/01 62 60000 0 60000"));
        QVERIFY(!fUserMessage(QStringLiteral("DELETE FROM Sal.Tbl_PayMent WHERE RefRecNo = 90")).isEmpty());
        QCOMPARE(fUserMessage(QStringLiteral("SELECT Sal.SP_DeletePayMent(1, 90)")), QString());
        QCOMPARE(fStored(90), QString());
    }

    // What the save refuses, each time with nothing stored.
    void refusals_data()
    {
        QTest::addColumn<int>("user");
        QTest::addColumn<int>("ref");
        QTest::addColumn<QString>("rows");
        QTest::addColumn<QString>("refusal");
        const QString denied = QStringLiteral("permission denied");
        QTest::newRow("without the save right") << Remover << 90 << TwoRows << denied;
        QTest::newRow("without the amounts right") << Blind << 90 << TwoRows << denied;
        QTest::newRow("short of the total")
            << Clerk << 90 << QStringLiteral("'[{\"Date\": \"1403/03/01\", \"Rial\": 99999}]'")
            << QStringLiteral("جمع اقساط با مبلغ فروش برابر نیست.");
        QTest::newRow("past the total")
            << Clerk << 90
            << QStringLiteral("'[{\"Date\": \"1403/03/01\", \"Rial\": 60000}, {\"Date\": \"1403/03/02\", "
                              "\"Rial\": 60000}]'")
            << QStringLiteral("جمع اقساط با مبلغ فروش برابر نیست.");
        QTest::newRow("due before the sale")
            << Clerk << 90 << QStringLiteral("'[{\"Date\": \"1403/01/31\", \"Rial\": 100000}]'")
            << QStringLiteral("تاریخ سررسید قسط 1 معتبر نیست یا قبل از تاریخ فروش است.");
        QTest::newRow("no solar date")
            << Clerk << 90 << QStringLiteral("'[{\"Date\": \"1403/13/01\", \"Rial\": 100000}]'")
            << QStringLiteral("تاریخ سررسید قسط 1 معتبر نیست یا قبل از تاریخ فروش است.");
        QTest::newRow("a zero instalment")
            << Clerk << 90
            << QStringLiteral(
                   "'[{\"Date\": \"1403/03/01\", \"Rial\": 0}, {\"Date\": \"1403/03/02\", \"Rial\": "
                   "100000}]'")
            << QStringLiteral("مبلغ قسط 1 را وارد کنید.");
        QTest::newRow("no rows") << Clerk << 90 << QStringLiteral("'[]'")
                                 << QStringLiteral("لطفا اقساط را وارد کنيد.");
        QTest::newRow("confirmed document")
            << Clerk << 91 << TwoRows
            << QStringLiteral("اقساط سند تایید، ابطال یا اختتام شده قابل تغییر نیست.");
        QTest::newRow("void document")
            << Clerk << 92 << TwoRows
            << QStringLiteral("اقساط سند تایید، ابطال یا اختتام شده قابل تغییر نیست.");
        QTest::newRow("closed document")
            << Clerk << 93 << TwoRows
            << QStringLiteral("اقساط سند تایید، ابطال یا اختتام شده قابل تغییر نیست.");
    }

    void refusals()
    {
        QFETCH(int, user);
        QFETCH(int, ref);
        QFETCH(QString, rows);
        QFETCH(QString, refusal);
        QCOMPARE(fConnectAs(1, user, Password), QString());
        QVERIFY2(fSave(ref, rows).startsWith(refusal), qPrintable(fSave(ref, rows)));
        pRestoreInstallation();
        QCOMPARE(fStored(ref), QString());
    }

    // Direct statements and other companies as a user: refused, whatever rights the user holds.
    void userStatements_data()
    {
        QTest::addColumn<int>("company");
        QTest::addColumn<int>("user");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("refusal");
        const QString denied = QStringLiteral("permission denied");
        QTest::newRow("insert") << 1 << Clerk
                                << QStringLiteral(
                                       "INSERT INTO Sal.Tbl_PayMent (Company, RefRecNo, Date, Rial, "
                                       "SumPrice) VALUES (1, 90, '1403/03/01', 100000, 100000)")
                                << denied;
        QTest::newRow("update") << 1 << Clerk
                                << QStringLiteral("UPDATE Sal.Tbl_PayMent SET Date = '1403/05/01'") << denied;
        QTest::newRow("delete") << 1 << Clerk << QStringLiteral("DELETE FROM Sal.Tbl_PayMent") << denied;
        QTest::newRow("amounts read")
            << 1 << Clerk << QStringLiteral("SELECT Rial FROM Sal.Tbl_PayMent") << denied;
        QTest::newRow("rule switched by hand")
            << 1 << Clerk << QStringLiteral("SELECT Main.SP_SwitchRule('Sal.CancelConfirm', true)") << denied;
        QTest::newRow("delete without its right")
            << 1 << Keeper << QStringLiteral("SELECT Sal.SP_DeletePayMent(1, 90)") << denied;
        QTest::newRow("other company's save") << 2 << Stranger
                                              << QStringLiteral("SELECT Sal.SP_SavePayMent(1, 90, "
                                                                "'[{\"Date\": \"1403/03/01\", "
                                                                "\"Rial\": 100000}]', 0)")
                                              << denied;
        QTest::newRow("other company's delete")
            << 2 << Stranger << QStringLiteral("SELECT Sal.SP_DeletePayMent(1, 90)") << denied;
        QTest::newRow("other company's rows")
            << 2 << Stranger << QStringLiteral("SELECT * FROM Sal.Fun_PayMentRows(1, 90)") << denied;
        QTest::newRow("hidden process's save")
            << 1 << Outsider
            << QStringLiteral(
                   "SELECT Sal.SP_SavePayMent(1, 90, '[{\"Date\": \"1403/03/01\", \"Rial\": 100000}]', 0)")
            << QStringLiteral("سند فروش انتخابی یافت نشد.");
        QTest::newRow("hidden process's delete")
            << 1 << Outsider << QStringLiteral("SELECT Sal.SP_DeletePayMent(1, 90)")
            << QStringLiteral("سند فروش انتخابی یافت نشد.");
        QTest::newRow("hidden process's build")
            << 1 << Outsider << QStringLiteral("SELECT * FROM Sal.Fun_BuildPayMent(1, 90, 2, 60, 0)")
            << QStringLiteral("سند فروش انتخابی یافت نشد.");
        QTest::newRow("other company's build")
            << 2 << Stranger << QStringLiteral("SELECT * FROM Sal.Fun_BuildPayMent(1, 90, 2, 60, 0)")
            << denied;
    }

    void userStatements()
    {
        QFETCH(int, company);
        QFETCH(int, user);
        QFETCH(QString, sql);
        QFETCH(QString, refusal);
        QVERIFY(fLay(90, QStringLiteral("100000")));
        QCOMPARE(fConnectAs(company, user, Password), QString());
        const QString message = fUserMessage(sql);
        QVERIFY2(message.startsWith(refusal), qPrintable(message));
        pRestoreInstallation();
        QCOMPARE(fStored(90), QStringLiteral("1 1403/03/01 30 100000 0 100000"));
    }

    // The installation's own statements: a held document's schedule stays, and no schedule passes the
    // document's total, neither by rows added nor by a total lowered below it.
    void installationStatements_data()
    {
        QTest::addColumn<int>("ref");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("kept");
        const QString held = QStringLiteral("1 1403/03/01 30 100000 0 100000");
        for (int ref : {91, 92, 93}) {
            const QByteArray name = QByteArray::number(ref);
            QTest::newRow(QByteArray("held insert " + name).constData())
                << ref
                << QStringLiteral(
                       "INSERT INTO Sal.Tbl_PayMent (Company, RefRecNo, Date, Rial, SumPrice) VALUES "
                       "(1, %1, '1403/05/01', 1, 1)")
                       .arg(ref)
                << held;
            QTest::newRow(QByteArray("held update " + name).constData())
                << ref
                << QStringLiteral("UPDATE Sal.Tbl_PayMent SET Date = '1403/05/01' WHERE RefRecNo = %1")
                       .arg(ref)
                << held;
            QTest::newRow(QByteArray("held delete " + name).constData())
                << ref << QStringLiteral("DELETE FROM Sal.Tbl_PayMent WHERE RefRecNo = %1").arg(ref) << held;
        }
        QTest::newRow("past the total")
            << 90
            << QStringLiteral(
                   "INSERT INTO Sal.Tbl_PayMent (Company, RefRecNo, Date, Rial, SumPrice) VALUES (1, 90, "
                   "'1403/05/01', 1, 1)")
            << held;
        QTest::newRow("raised past the total")
            << 90
            << QStringLiteral(
                   "UPDATE Sal.Tbl_PayMent SET Rial = 100001, SumPrice = 100001 WHERE RefRecNo = 90")
            << held;
        QTest::newRow("total lowered")
            << 90
            << QStringLiteral("UPDATE Sal.Tbl_HeadDocument SET SumTot = 99999 WHERE "
                              "Company = 1 AND RecNo = 90")
            << held;
        QTest::newRow("moved to another document")
            << 90 << QStringLiteral("UPDATE Sal.Tbl_PayMent SET RefRecNo = 91 WHERE RefRecNo = 90") << held;
    }

    void installationStatements()
    {
        QFETCH(int, ref);
        QFETCH(QString, sql);
        QFETCH(QString, kept);
        QVERIFY(fRunAsSteps(
            QStringLiteral("UPDATE Sal.Tbl_HeadDocument SET IndexStatus = 1 WHERE Company = 1 AND "
                           "RecNo = %1;")
                .arg(ref)));
        QVERIFY(fLay(ref, QStringLiteral("100000")));
        QVERIFY(fRunAsSteps(
            QStringLiteral("UPDATE Sal.Tbl_HeadDocument SET IndexStatus = %1 WHERE Company = 1 AND "
                           "RecNo = %2;")
                .arg(ref == 90 ? 1 : ref - 89)
                .arg(ref)));
        QVERIFY(!fRun(sql));
        QCOMPARE(fStored(ref), kept);
        // The document's own step may still clear it, with its schedule.
        if (ref != 90) {
            QVERIFY(fRunAsSteps(
                QStringLiteral("DELETE FROM Sal.Tbl_HeadDocument WHERE Company = 1 AND RecNo = %1;")
                    .arg(ref)));
            QCOMPARE(fStored(ref), QString());
            QVERIFY(fRun(
                QStringLiteral("INSERT INTO Sal.Tbl_HeadDocument (Company, RecNo, FiscalYear, DocumentNo, "
                               "DocumentDate, RefProcess, IndexStatus, SumTot) VALUES (1, %1, '1403/01/01', "
                               "%1, '1403/02/01', 1, %2, 100000)")
                    .arg(ref)
                    .arg(ref - 89)));
        }
    }

    // Two clerks adding to one schedule at once: the second waits for the first and then counts its rows.
    void twoSessions()
    {
        QVERIFY(fRun(QStringLiteral("GRANT INSERT ON Sal.Tbl_PayMent TO %1, %2; GRANT USAGE ON SEQUENCE "
                                    "Sal.Tbl_PayMent_RecNo_seq TO %1, %2")
                         .arg(fQuotedIdent(fRoleName(1, Clerk)), fQuotedIdent(fRoleName(1, Clerk2)))));
        const QString add =
            QStringLiteral("INSERT INTO Sal.Tbl_PayMent (Company, RefRecNo, Date, Rial, SumPrice) "
                           "VALUES (1, 90, '1403/03/01', 60000, 60000)");
        const QString second = fSecondOfTwoSessions(add, add, Clerk, Clerk2, Password);
        QVERIFY(fRun(QStringLiteral("REVOKE INSERT ON Sal.Tbl_PayMent FROM %1, %2; REVOKE USAGE ON SEQUENCE "
                                    "Sal.Tbl_PayMent_RecNo_seq FROM %1, %2")
                         .arg(fQuotedIdent(fRoleName(1, Clerk)), fQuotedIdent(fRoleName(1, Clerk2)))));
        QVERIFY2(second.contains(QStringLiteral("جمع اقساط از مبلغ فروش بیشتر است.")), qPrintable(second));
        QCOMPARE(
            fValue(QStringLiteral("SELECT trim_scale(sum(Rial)) FROM Sal.Tbl_PayMent WHERE RefRecNo = 90")),
            QStringLiteral("60000"));
        // Two saves of whole schedules read at the same version: the second waits for the first, then is
        // refused, and the first's schedule stays.
        QVERIFY(fRunAsSteps(QStringLiteral("DELETE FROM Sal.Tbl_PayMent;")));
        const QString version =
            fValue(QStringLiteral("SELECT Main.Fun_RecordVersion('sal.document', 1, ARRAY['90'])"));
        const QString save = QStringLiteral("SELECT Sal.SP_SavePayMent(1, 90, '[{\"Date\": \"1403/0%1/01\", "
                                            "\"Rial\": 100000}]', %2)");
        const QString late =
            fSecondOfTwoSessions(save.arg(3).arg(version), save.arg(4).arg(version), Clerk, Clerk2, Password);
        QVERIFY2(late.contains(QStringLiteral("این سند در جای دیگر تغییر یافته است و قابل ثبت نمی باشد")),
                 qPrintable(late));
        QCOMPARE(fStored(90), QStringLiteral("1 1403/03/01 31 100000 0 100000"));
    }

    // The days from the sale date and the interest, beside Qt's own solar calendar; interest rounds half
    // away from zero (0.01% of 2,500 for 2 days is 0.5).
    void figures_data()
    {
        QTest::addColumn<QString>("due");
        QTest::addColumn<QString>("rial");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("interest");
        QTest::newRow("the sale date") << QStringLiteral("1403/02/01") << QStringLiteral("2500")
                                       << QStringLiteral("1") << QStringLiteral("0");
        QTest::newRow("half a rial") << QStringLiteral("1403/02/03") << QStringLiteral("2500")
                                     << QStringLiteral("0.01") << QStringLiteral("1");
        QTest::newRow("under half") << QStringLiteral("1403/02/02") << QStringLiteral("2500")
                                    << QStringLiteral("0.01") << QStringLiteral("0");
        QTest::newRow("past the leap day") << QStringLiteral("1404/01/05") << QStringLiteral("100000")
                                           << QStringLiteral("0.05") << QString();
        QTest::newRow("past the second half")
            << QStringLiteral("1403/07/01") << QStringLiteral("100000") << QStringLiteral("0.1") << QString();
    }

    void figures()
    {
        QFETCH(QString, due);
        QFETCH(QString, rial);
        QFETCH(QString, rate);
        QFETCH(QString, interest);
        const QCalendar jalali(QCalendar::System::Jalali);
        const QStringList d = due.split(u'/');
        const qint64 days =
            QDate(1403, 2, 1, jalali).daysTo(QDate(d[0].toInt(), d[1].toInt(), d[2].toInt(), jalali));
        if (interest.isEmpty())
            interest = QString::number(qRound64(rate.toDouble() * rial.toDouble() / 100 * days));
        QCOMPARE(fValue(QStringLiteral(
                            "SELECT concat(SumDay, ' ', trim_scale(Interest)) FROM "
                            "Sal.Fun_PayMentFigures(1, 90, jsonb_build_array(jsonb_build_object('Date', "
                            "?::text, 'Rial', ?::numeric, 'PercentPay', ?::numeric)))"),
                        {due, rial, rate}),
                 QStringLiteral("%1 %2").arg(days).arg(interest));
    }

    // A schedule built from two of the number of instalments, the period and the average due days.
    void build_data()
    {
        QTest::addColumn<int>("num");
        QTest::addColumn<int>("days");
        QTest::addColumn<int>("head");
        QTest::addColumn<QString>("outcome");
        QTest::newRow("number and period")
            << 3 << 90 << 0
            << QStringLiteral("|60|90|3|1403/02/31 33333; 1403/03/30 33333; 1403/04/29 33334");
        QTest::newRow("number and average")
            << 2 << 0 << 45 << QStringLiteral("|45|60|2|1403/02/31 50000; 1403/03/30 50000");
        QTest::newRow("period and average")
            << 0 << 60 << 45 << QStringLiteral("|45|60|2|1403/02/31 50000; 1403/03/30 50000");
        QTest::newRow("average too short")
            << 0 << 60 << 30 << QStringLiteral("راس کل باید بیش از نصف مدت باز پرداخت باشد.||||");
        QTest::newRow("nothing") << 0 << 0 << 0
                                 << QStringLiteral("تعداد اقساط و مدت باز پرداخت را وارد کنید.||||");
    }

    void build()
    {
        QFETCH(int, num);
        QFETCH(int, days);
        QFETCH(int, head);
        QFETCH(QString, outcome);
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        QString value;
        QCOMPARE(fUserMessage(
                     QStringLiteral("SELECT concat(b.Error, '|', b.PayHead, '|', b.DayDiff, '|', b.NumPay, "
                                    "'|', (SELECT string_agg(concat(e ->> 'Date', ' ', e ->> 'Rial'), '; ') "
                                    "FROM jsonb_array_elements(b.Rows) e)) FROM Sal.Fun_BuildPayMent(1, 90, "
                                    "?, ?, ?) b"),
                     {num, days, head}, &value),
                 QString());
        QCOMPARE(value, outcome);
        // Equal instalments of the same dates.
        QCOMPARE(
            fUserMessage(QStringLiteral("SELECT (SELECT string_agg(e ->> 'Rial', ' ') FROM "
                                        "jsonb_array_elements(Sal.Fun_RoundPayMent(1, 90, '[{\"Rial\": 1}, "
                                        "{\"Rial\": 2}, {\"Rial\": 3}]')) e)"),
                         {}, &value),
            QString());
        QCOMPARE(value, QStringLiteral("33333 33333 33334"));
        QCOMPARE(fConnectAs(1, Blind, Password), QString());
        QVERIFY(fUserMessage(QStringLiteral("SELECT * FROM Sal.Fun_BuildPayMent(1, 90, 2, 60, 0)"))
                    .startsWith(QStringLiteral("permission denied")));
    }

    // The stored rows read back, without their amounts for a user without the amounts right.
    void hiddenAmounts()
    {
        QVERIFY(fLay(90, QStringLiteral("30000,70000")));
        QString value;
        QCOMPARE(fConnectAs(1, Blind, Password), QString());
        QCOMPARE(fUserMessage(
                     QStringLiteral("SELECT string_agg(concat(Date, ' ', coalesce(Rial::text, '-')), '; ') "
                                    "FROM Sal.Fun_PayMentRows(1, 90)"),
                     {}, &value),
                 QString());
        QCOMPARE(value, QStringLiteral("1403/03/01 -; 1403/03/01 -"));
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        QCOMPARE(fUserMessage(QStringLiteral("SELECT string_agg(trim_scale(Rial)::text, ' ') FROM "
                                             "Sal.Fun_PayMentRows(1, 90)"),
                              {}, &value),
                 QString());
        QCOMPARE(value, QStringLiteral("30000 70000"));
        // A document of a hidden process keeps its schedule out of sight.
        QCOMPARE(fConnectAs(1, Outsider, Password), QString());
        QCOMPARE(
            fUserMessage(
                QStringLiteral("SELECT (SELECT count(*) FROM Sal.Fun_PayMentRows(1, 90)) + (SELECT count(*) "
                               "FROM Sal.Tbl_PayMent)"),
                {}, &value),
            QString());
        QCOMPARE(value, QStringLiteral("0"));
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        // Deleting under its right.
        QCOMPARE(fUserMessage(QStringLiteral("SELECT Sal.SP_DeletePayMent(1, 90)"), {}, &value), QString());
        QCOMPARE(value, QStringLiteral("2"));
    }
};

QTEST_MAIN(tst_SaleInstalments)
#include "tst_saleinstalments.moc"
