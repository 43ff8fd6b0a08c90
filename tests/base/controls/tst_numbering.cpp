#include "TestDatabase.h"
#include "TestMain.h"
#include "UserRoles.h"
#include "controls/MyEdit.h"
#include "controls/Unit_Numbering.h"
#include "data/Session.h"
#include "data/Unit_Connections.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"
#include "forms/ScriptedResponder.h"

#include <QApplication>
#include <QProcess>
#include <QSqlQuery>
#include <QTest>
#include <iostream>

namespace {
const QString SaverSwitch = QStringLiteral("--saver");
// The refusal names the window where numbering is set and the step inside it, as the server's does.
const QString NoSettingsMessage = QStringLiteral(
    "نوع شماره گذاری سند مشخص نشده است.\nدر «تنظيمات سيستم» > «مبناي شماره گذاري عطف اسناد» "
    "با «جديد» و «انتخاب سيستم» سیستم اسناد (برای اسناد حسابداری، از هر سیستمی که صادر شوند، "
    "«حسابداري») را ثبت کنید، سند را به اسناد انتخابی بیفزایید و با «مبناي شماره گذاري» مبنای آن "
    "را برای سال مالی تعریف کنید.");
const QString RangeMessage = QStringLiteral("شماره سند در محدوده تعریف شده نمی باشد.");
const QString Caption = QStringLiteral("شماره سند");
const QString Year = QStringLiteral("1402/01/01");

// Kinds of the settings below, for company 1 in the year 1402.
const int TypedKind = 10;     // typed, 1000 to 1999
const int AutomaticKind = 20; // automatic, 1 to 500
const int OtherYearKind = 30; // set only for 1401
const int OtherCompanyKind = 40;

bool run(const QString &sql, const QVariantList &values = {})
{
    if (fExecSQL(sql, values)) return true;
    qWarning("%s: %s", qPrintable(sql), qPrintable(fLastSqlError()));
    return false;
}

// The rows of one kind in the session's year, as a document form restricts them.
QString yearAndKind(int kind)
{
    return QStringLiteral("And FiscalYear = %1 And Kind = %2")
        .arg(fQuoted(Session.FiscalYearStart))
        .arg(kind);
}

qint64 takeNumber(int kind)
{
    return fNextDocumentNumber(QString::number(kind), QStringLiteral("dbo.Tbl_Test_Document"),
                               QStringLiteral("DocumentNo"), yearAndKind(kind), Caption);
}

void pInsertDocument(int kind, qint64 number)
{
    pExecSQL(QStringLiteral("INSERT INTO dbo.Tbl_Test_Document (Company, FiscalYear, Kind, DocumentNo)"
                            " VALUES (?, ?, ?, ?)"),
             {Session.CompanyCode, Session.FiscalYearStart, kind, number});
}

// A saver of its own process: numbers an automatic document inside a transaction, writes it, commits and
// prints the number.
int runSaver(const QString &database)
{
    ConnectionTarget target;
    target.ServerName = qEnvironmentVariable("PGHOST");
    target.UserName = QStringLiteral("postgres");
    target.DataBaseName = database;
    if (!fOpenConnection(Connection::Main, target).isEmpty()) return 2;
    Session.FiscalYearStart = Year;
    pCreateQuery(Session.SharedQuery);
    try {
        pBeginTrans(true, QStringLiteral("dbo"), {});
        const qint64 number = takeNumber(AutomaticKind);
        pInsertDocument(AutomaticKind, number);
        pCommitTrans(true);
        std::cout << number;
    } catch (const SqlError &e) {
        std::cerr << e.what();
        return 1;
    }
    Session.SharedQuery.reset();
    return 0;
}
} // namespace

class tst_Numbering : public QObject
{
    Q_OBJECT

    std::unique_ptr<TMyEdit> edit;

    bool fSomeoneWaitsForALock()
    {
        QSqlQuery q(QSqlDatabase::database(Connection::Tunnel, false));
        return q.exec(TestDatabase::LocksAwaited) && q.next() && q.value(0).toInt() > 0;
    }

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        ScriptedResponder::start();
        Session.CompanyCode = 1;
        Session.FiscalYearStart = Year;
        QVERIFY(run(QStringLiteral(
            "INSERT INTO Tbl_Main_FiscalYearNumber (Company, RecNo, StartFiscalYear, Automatic, StartNumber,"
            " EndNumber) VALUES (1, 1, '1402/01/01', 0, 1000, 1999), (1, 2, '1402/01/01', 1, 1, 500),"
            " (1, 3, '1401/01/01', 1, 1, 99), (2, 1, '1402/01/01', 1, 1, 99)")));
        QVERIFY(
            run(QStringLiteral("INSERT INTO Tbl_Main_DocumentNumber (Company, RecNo, IndexDocument) VALUES"
                               " (1, 1, ?), (1, 2, ?), (1, 3, ?), (2, 1, ?)"),
                {TypedKind, AutomaticKind, OtherYearKind, OtherCompanyKind}));
        // A unique index as the documents' tables have, so a number taken twice would fail the second save.
        QVERIFY(
            run(QStringLiteral("CREATE TABLE dbo.Tbl_Test_Document (Company integer, FiscalYear varchar(10),"
                               " Kind integer, DocumentNo integer, UNIQUE (Company, FiscalYear, Kind,"
                               " DocumentNo))")));
        edit = std::make_unique<TMyEdit>();
    }

    void cleanupTestCase()
    {
        edit.reset();
        ScriptedResponder::stop();
        UserRoles::pDropRoles();
        TestDatabase::pDrop();
    }

    void init()
    {
        ScriptedResponder::clear();
        QVERIFY(run(QStringLiteral("TRUNCATE dbo.Tbl_Test_Document")));
    }

    void setUpFromTheSettings_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("automatic");
        QTest::addColumn<double>("low");
        QTest::addColumn<double>("high");
        QTest::addColumn<bool>("missing");
        QTest::newRow("typed") << TypedKind << false << 1000.0 << 1999.0 << false;
        QTest::newRow("automatic") << AutomaticKind << true << 1.0 << 500.0 << false;
        QTest::newRow("set for another year only") << OtherYearKind << true << 0.0 << 0.0 << true;
        QTest::newRow("set for another company only") << OtherCompanyKind << true << 0.0 << 0.0 << true;
        QTest::newRow("never set") << 99 << true << 0.0 << 0.0 << true;
    }
    // The text and the integer form of the kind set the box alike.
    void setUpFromTheSettings()
    {
        QFETCH(int, kind);
        QFETCH(bool, automatic);
        QFETCH(bool, missing);
        for (const bool asText : {true, false}) {
            ScriptedResponder::clear();
            TMyEdit box;
            box.SetMinValue(-5);
            box.SetMaxValue(-5);
            bool flag = !automatic;
            if (asText)
                pDocumentNumberSetup(QString::number(kind), flag, &box);
            else
                pDocumentNumberSetupInt(kind, flag, &box);
            QCOMPARE(flag, automatic);
            QTEST(box.MinValue(), "low");
            QTEST(box.MaxValue(), "high");
            const QPalette standard = QApplication::palette(&box);
            QVERIFY(standard.color(QPalette::Button) != standard.color(QPalette::Base));
            QCOMPARE(box.palette().color(QPalette::Base),
                     standard.color(automatic ? QPalette::Button : QPalette::Base));
            QCOMPARE(ScriptedResponder::shownTexts(),
                     missing ? QStringList{NoSettingsMessage} : QStringList{});
            if (missing)
                QCOMPARE(fSqlValue(QStringLiteral("SELECT dbo.Fun_Acc_NumberingUnset()")), NoSettingsMessage);
        }
    }

    // A kind whose setting changed from typed to automatic gives the box its colour back.
    void setUpAgainChangesTheColour()
    {
        TMyEdit box;
        bool automatic = true;
        pDocumentNumberSetupInt(TypedKind, automatic, &box);
        pDocumentNumberSetupInt(AutomaticKind, automatic, &box);
        QCOMPARE(box.palette().color(QPalette::Base), QApplication::palette(&box).color(QPalette::Button));
    }

    // Users work under roles of their own, members of tarvanel_user, and may read their company's settings.
    void usersMayReadTheSettings()
    {
        const QString password = QStringLiteral("Pass 1234!");
        UserRoles::pAddUser(9, QStringLiteral("کاربر"), password);
        QCOMPARE(UserRoles::fConnectAs(1, 9, password), QString());
        TMyEdit box;
        bool automatic = true;
        try {
            pDocumentNumberSetupInt(TypedKind, automatic, &box);
        } catch (const SqlError &e) {
            QWARN(qPrintable(e.text));
        }
        UserRoles::pRestoreInstallation();
        QVERIFY(!automatic);
    }

    void outOfRange_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("number");
        QTest::addColumn<bool>("showMessage");
        QTest::addColumn<bool>("outside");
        QTest::newRow("below") << TypedKind << "999" << true << true;
        QTest::newRow("above") << TypedKind << "2000" << true << true;
        QTest::newRow("inside") << TypedKind << "1500" << true << false;
        QTest::newRow("first") << TypedKind << "1000" << true << false;
        QTest::newRow("last") << TypedKind << "1999" << true << false;
        QTest::newRow("above, silent") << TypedKind << "2000" << false << true;
        QTest::newRow("empty box outside the range") << TypedKind << "" << true << true;
        QTest::newRow("empty box without settings") << 99 << "" << true << false;
        QTest::newRow("a number without settings") << 99 << "1" << true << true;
    }
    void outOfRange()
    {
        QFETCH(int, kind);
        QFETCH(QString, number);
        QFETCH(bool, showMessage);
        QFETCH(bool, outside);
        bool automatic = false;
        pDocumentNumberSetupInt(kind, automatic, edit.get());
        ScriptedResponder::clear();
        edit->setText(number);
        QCOMPARE(fOutOfRange(edit.get(), showMessage, Caption), outside);
        QCOMPARE(ScriptedResponder::shownTexts(),
                 outside && showMessage ? QStringList{RangeMessage} : QStringList{});
    }

    void nextNumber_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QList<qint64>>("present");
        QTest::addColumn<qint64>("expected");
        QTest::newRow("first of a range") << TypedKind << QList<qint64>{} << qint64(1000);
        QTest::newRow("after the last") << TypedKind << QList<qint64>{1000, 1500} << qint64(1501);
        QTest::newRow("first from 1") << AutomaticKind << QList<qint64>{} << qint64(1);
        QTest::newRow("last of the range") << AutomaticKind << QList<qint64>{499} << qint64(500);
        QTest::newRow("without settings") << 99 << QList<qint64>{7} << qint64(8);
    }
    // Only the kind's rows of the session's company and year count.
    void nextNumber()
    {
        QFETCH(int, kind);
        QFETCH(QList<qint64>, present);
        QVERIFY(run(QStringLiteral("INSERT INTO dbo.Tbl_Test_Document VALUES (1, '1401/01/01', ?, 1800),"
                                   " (2, ?, ?, 1900), (1, ?, ?, 1700)"),
                    {kind, Year, kind, Year, kind + 1}));
        pBeginTrans(true, QStringLiteral("dbo"), {});
        for (const qint64 number : present)
            pInsertDocument(kind, number);
        const qint64 next = takeNumber(kind);
        pInsertDocument(kind, next);
        pCommitTrans(true);
        QTEST(next, "expected");
        QVERIFY(ScriptedResponder::shownTexts().isEmpty());
    }

    void nextNumberPastTheRangeIsRefused()
    {
        pBeginTrans(true, QStringLiteral("dbo"), {});
        pInsertDocument(AutomaticKind, 500);
        QVERIFY_THROWS_EXCEPTION(ActionAborted, takeNumber(AutomaticKind));
        pRollbackTrans(true);
        QCOMPARE(ScriptedResponder::shownTexts(), QStringList{RangeMessage});
    }

    void nextNumberNeedsTheSavingTransaction()
    {
        QVERIFY_THROWS_EXCEPTION(SqlError, takeNumber(AutomaticKind));
    }

    // A second saver, in a process of its own, waits for this transaction and then takes the next number.
    void concurrentSaversNeverShareANumber()
    {
        pBeginTrans(true, QStringLiteral("dbo"), {});
        const qint64 mine = takeNumber(AutomaticKind);
        pInsertDocument(AutomaticKind, mine);
        QProcess other;
        other.start(QCoreApplication::applicationFilePath(),
                    TestMain::fSelfArguments({SaverSwitch, TestDatabase::fName()}));
        QVERIFY(other.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(other.state() == QProcess::NotRunning || fSomeoneWaitsForALock(), 20000);
        pCommitTrans(true);
        QVERIFY(other.state() == QProcess::NotRunning || other.waitForFinished(20000));
        QVERIFY2(other.exitCode() == 0, other.readAllStandardError().constData());
        QCOMPARE(mine, qint64(1));
        QCOMPARE(other.readAllStandardOutput().toLongLong(), qint64(2));
    }
};

namespace {
// Started with the saver switch, the program is the second saver the test runs beside itself.
int numberingMain(int argc, char *argv[])
{
    if (argc == 3 && SaverSwitch == QLatin1String(argv[1])) {
        QCoreApplication app(argc, argv);
        return runSaver(QString::fromLocal8Bit(argv[2]));
    }
    QApplication app(argc, argv);
    tst_Numbering tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}
} // namespace

TARVANEL_TEST_OWN_MAIN(tst_Numbering, numberingMain)

#include "tst_numbering.moc"
