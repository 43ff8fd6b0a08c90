#include "TestDatabase.h"
#include "UserRoles.h"
#include "data/Session.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
const QString Year = QStringLiteral("1403/01/01");
constexpr int Planner = 3;  // every right of periods and rates
constexpr int Viewer = 4;   // opens the windows only
constexpr int Stranger = 7; // a user of the second company

// Saves a period as the connected user, a stored one with its version as read now: its key, or the
// server's message.
QString fSavePeriod(int recNo, const QString &name, const QString &start, const QString &end,
                    bool active = false, const QString &year = Year)
{
    QString key;
    const QString error = fUserMessage(
        QStringLiteral("SELECT Clr.SP_SaveStandardPeriod(?, ?, ?, ?, ?, ?, NULL, Main.Fun_RecordVersion("
                       "'clr.standardperiod', coalesce(Main.Fun_SessionCompany(), 1), ARRAY[?::text]))"),
        {recNo, year, name, start, end, active, recNo}, &key);
    return error.isEmpty() ? key : error;
}

QString fRate(int period, int object, const QString &column)
{
    return fValue(
        QStringLiteral("SELECT %1::text FROM Tbl_Clr_StandardRate WHERE Company = 1 AND RNPeriod = ? "
                       "AND RNObject = ?")
            .arg(column),
        {period, object});
}

QString fImport(int period, const QJsonArray &rows, QStringList *refused)
{
    QSqlQuery q(QSqlDatabase::database(Connection::Main));
    q.prepare(QStringLiteral("SELECT RNDocument, DesError FROM Clr.SP_ImportStandardRate(?, ?, ?::jsonb)"));
    q.addBindValue(period);
    q.addBindValue(Year);
    q.addBindValue(QString::fromUtf8(QJsonDocument(rows).toJson(QJsonDocument::Compact)));
    if (!q.exec()) return q.lastError().databaseText().section(u'\n', 0, 0);
    while (q.next())
        *refused << QStringLiteral("%1: %2").arg(q.value(0).toString(), q.value(1).toString());
    return {};
}

QJsonObject fRow(int row, const QString &code, const QString &priStd, const QString &forStd = "0",
                 const QString &priAct = "0", const QString &forAct = "0")
{
    return {{"Row", row},
            {"CodeObject", code},
            {"PriStandardRate", priStd},
            {"ForStandardRate", forStd},
            {"PriActualRate", priAct},
            {"ForActualRate", forAct}};
}
} // namespace

// What the server holds for standard periods and their rates whoever writes: the dates of a period inside its
// year and apart from every other period, the one active period, a period in use kept, its rates and
// calendar deleted with it, the rights of each action and the company; the rates' lock by the stock card and
// the import's row-by-row checks.
class tst_StandardRates : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        Session.CompanyCode = 1;
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (1, 'یک'), (2, 'دو');"
            "INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, StartFiscalYear, EndFiscalYear)"
            " VALUES (1, 1, '1402/01/01', '1402/12/29'), (2, 1, '1403/01/01', '1403/12/30'),"
            " (3, 2, '1403/01/01', '1403/12/30');"
            "INSERT INTO Tbl_Clr_DefineObject (RecNo, Company, CodeObject, NameObject, RNScruple, Each, "
            "Equal,"
            " Standard) VALUES (1, 1, '1001', 'پیچ', 101, 1, 12, 1), (2, 1, '1002', 'مهره', 101, 0, 0, 1),"
            " (3, 1, '1003', 'واشر', 101, 0, 0, 0), (4, 2, '1001', 'دیگر', 101, 0, 0, 1);")));
        pAddUser(Planner, QStringLiteral("برنامه ریز"), Password, {1315, 1316, 1317, 1318, 1286, 1287});
        pAddUser(Viewer, QStringLiteral("بیننده"), Password, {1315, 1286});
        pAddUser(Stranger, QStringLiteral("غریبه"), Password, {1315, 1316, 1317, 1318, 1286, 1287}, 2);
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
        QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Clr_CardexObject; DELETE FROM Tbl_Clr_StandardRate;"
                                    " DELETE FROM Tbl_Cos_Calendar; DELETE FROM Tbl_Clr_StandardPeriod;"
                                    "INSERT INTO Tbl_Clr_StandardPeriod (RecNo, Company, FiscalYear, Name,"
                                    " StartDate, EndDate, IsActive) VALUES"
                                    " (900, 1, '1403/01/01', 'بهار', '1403/01/01', '1403/03/31', 0),"
                                    " (901, 1, '1402/01/01', 'پارسال', '1402/10/01', '1402/12/29', 1)")));
        QCOMPARE(fConnectAs(1, Planner, Password), QString());
    }

    void periodDates_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("error");
        const QString overlap = QStringLiteral("تاریخ دوره ها با هم تداخل دارند.");
        QTest::newRow("inside") << "1403/02/01"
                                << "1403/02/10" << overlap;
        QTest::newRow("around") << "1403/01/01"
                                << "1403/04/10" << overlap;
        QTest::newRow("ends on its first day") << "1403/01/01"
                                               << "1403/01/01" << overlap;
        QTest::newRow("starts on its last day") << "1403/03/31"
                                                << "1403/05/01" << overlap;
        QTest::newRow("the day after") << "1403/04/01"
                                       << "1403/06/31" << QString();
        QTest::newRow("start after end")
            << "1403/05/02"
            << "1403/05/01" << QStringLiteral("تاریخ شروع نمی تواند بزرگتر از تاریخ پایان باشد.");
        QTest::newRow("end after the year")
            << "1403/12/01"
            << "1404/01/05" << QStringLiteral("تاریخ پایان نمی تواند بزرگتر از سال مالی باشد.");
        QTest::newRow("no date") << "1403/13/01"
                                 << "1403/13/05" << QStringLiteral("تاریخ نامعتبر است.");
    }

    void periodDates()
    {
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QString, error);
        const QString result = fSavePeriod(0, QStringLiteral("تابستان"), start, end);
        if (error.isEmpty())
            QVERIFY2(result.toInt() > 0, qPrintable(result));
        else
            QCOMPARE(result, error);
    }

    // A period of another year with the same dates still blocks, and a period is not compared with itself.
    void overlapAcrossYearsAndItself()
    {
        QCOMPARE(fSavePeriod(0, QStringLiteral("پاییز"), "1402/11/01", "1402/11/30", false,
                             QStringLiteral("1402/01/01")),
                 QStringLiteral("تاریخ دوره ها با هم تداخل دارند."));
        QCOMPARE(fSavePeriod(900, QStringLiteral("بهار نو"), "1403/01/01", "1403/03/31"),
                 QStringLiteral("900"));
        QCOMPARE(fValue(QStringLiteral("SELECT Name FROM Tbl_Clr_StandardPeriod WHERE RecNo = 900")),
                 QStringLiteral("بهار نو"));
    }

    // The active period is one for the company over all years; its calendar holds each day, Fridays off.
    void activeAndCalendar()
    {
        const int key = fSavePeriod(0, QStringLiteral("تیر"), "1403/04/01", "1403/04/31", true).toInt();
        QVERIFY(key > 0);
        QCOMPARE(fValue(QStringLiteral("SELECT string_agg(RecNo::text, ',') FROM Tbl_Clr_StandardPeriod "
                                       "WHERE IsActive <> 0")),
                 QString::number(key));
        // 1 Tir 1403 is Friday 21 June 2024.
        QCOMPARE(
            fValue(QStringLiteral("SELECT count(*) || '/' || sum(Holiday) || '/' || min(PersianDate) || '/' "
                                  "|| min(Holiday::text) FILTER (WHERE PersianDate = '1403/04/01') "
                                  "FROM Tbl_Cos_Calendar WHERE RNPeriod = ?"),
                   {key}),
            QStringLiteral("31/5/1403/04/01/1"));
    }

    // A period with a rate above zero is neither edited nor deleted; one with zero rates is deleted with
    // them and its calendar, in one go.
    void periodInUse()
    {
        QVERIFY(fUserMessage(QStringLiteral("SELECT Clr.SP_ConfStandardRate(900)")).isEmpty());
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Clr_StandardRate WHERE RNPeriod = 900")),
                 QStringLiteral("2"));
        const QString rate =
            fValue(QStringLiteral("SELECT RecNo FROM Tbl_Clr_StandardRate WHERE RNObject = 1"));
        QCOMPARE(
            fUserMessage(QStringLiteral("SELECT Clr.SP_SaveStandardRate(?, 1, '1,000', '83.333', NULL,"
                                        " Main.Fun_RecordVersion('clr.standardrate', 1, ARRAY[?::text]))"),
                         {rate, rate}),
            QString());
        QCOMPARE(fSavePeriod(900, QStringLiteral("بهار"), "1403/01/01", "1403/03/30"),
                 QStringLiteral("از دوره انتخابی استفاده شده است."));
        QCOMPARE(fUserMessage(QStringLiteral("SELECT Clr.SP_DeleteStandardPeriod(900)")),
                 QStringLiteral("از دوره انتخابی استفاده شده است."));
        QCOMPARE(
            fUserMessage(QStringLiteral("SELECT Clr.SP_SaveStandardRate(?, 1, '0', '0', NULL,"
                                        " Main.Fun_RecordVersion('clr.standardrate', 1, ARRAY[?::text]))"),
                         {rate, rate}),
            QString());
        // Its zero actual and real rates go with it, as its standard ones.
        QVERIFY(fRun(
            QStringLiteral("INSERT INTO Tbl_Clr_ActualRate (Company, RNPeriod, RNObject) VALUES (1, 900, 1);"
                           "INSERT INTO Tbl_Clr_RealRate (RecNo, Company, RNPeriod, RNObject) VALUES "
                           "(9001, 1, 900, 1)")));
        QCOMPARE(fUserMessage(QStringLiteral("SELECT Clr.SP_DeleteStandardPeriod(900)")), QString());
        QCOMPARE(
            fValue(QStringLiteral("SELECT (SELECT count(*) FROM Tbl_Clr_StandardRate) + (SELECT count(*) "
                                  "FROM Tbl_Clr_StandardPeriod WHERE RecNo = 900) + (SELECT count(*) FROM "
                                  "Tbl_Clr_ActualRate WHERE RNPeriod = 900) + (SELECT count(*) FROM "
                                  "Tbl_Clr_RealRate WHERE RNPeriod = 900)")),
            QStringLiteral("0"));
    }

    // The ways round the rules a user might try: writing the tables, another user's rights, another company.
    void userCannotGetRound_data()
    {
        QTest::addColumn<int>("user");
        QTest::addColumn<int>("company");
        QTest::addColumn<QString>("sql");
        const QString save =
            QStringLiteral("SELECT Clr.SP_SaveStandardPeriod(0, '1403/01/01', 'x', '1403/05/01', "
                           "'1403/05/02', false)");
        QTest::newRow("insert a period")
            << Planner << 1
            << "INSERT INTO Tbl_Clr_StandardPeriod (RecNo, Company, FiscalYear, Name, "
               "StartDate, EndDate) VALUES (950, 1, '1403/01/01', 'x', '1403/01/05', "
               "'1403/01/06')";
        QTest::newRow("widen a period")
            << Planner << 1 << "UPDATE Tbl_Clr_StandardPeriod SET EndDate = '1403/12/30' WHERE RecNo = 900";
        QTest::newRow("delete a period")
            << Planner << 1 << "DELETE FROM Tbl_Clr_StandardPeriod WHERE RecNo = 900";
        QTest::newRow("write a rate")
            << Planner << 1
            << "INSERT INTO Tbl_Clr_StandardRate (RecNo, Company, RNPeriod, RNObject) "
               "VALUES (1, 1, 900, 3)";
        QTest::newRow("new without the right") << Viewer << 1 << save;
        QTest::newRow("delete without the right") << Viewer << 1 << "SELECT Clr.SP_DeleteStandardPeriod(900)";
        QTest::newRow("rate without the right")
            << Viewer << 1 << "SELECT Clr.SP_RemoveStandardRateItem(900, 1)";
        QTest::newRow("import without the right")
            << Viewer << 1 << "SELECT * FROM Clr.SP_ImportStandardRate(900, '1403/01/01', '[]')";
        QTest::newRow("another company's period")
            << Stranger << 2 << "SELECT Clr.SP_DeleteStandardPeriod(900)";
        QTest::newRow("company named by the user") << Stranger << 2
                                                   << "SELECT Clr.SP_SaveStandardPeriod(900, '1403/01/01', "
                                                      "'x', '1403/05/01', '1403/05/02', false, 1)";
        QTest::newRow("another company's period in use")
            << Stranger << 2 << "SELECT Clr.Fun_StandardPeriodInUse(1, 900)";
        QTest::newRow("another company's rate lock")
            << Stranger << 2 << "SELECT Clr.Fun_StandardRateLocked(1, 900, 1, 1)";
        QTest::newRow("another company's kind length")
            << Stranger << 2 << "SELECT Clr.Fun_ItemKindCode(1, '4001')";
    }

    void userCannotGetRound()
    {
        QFETCH(int, user);
        QFETCH(int, company);
        QFETCH(QString, sql);
        QCOMPARE(fConnectAs(company, user, Password), QString());
        QVERIFY(!fUserMessage(sql).isEmpty());
        pRestoreInstallation();
        QCOMPARE(fValue(QStringLiteral("SELECT Name || StartDate || EndDate FROM Tbl_Clr_StandardPeriod "
                                       "WHERE Company = 1 AND RecNo = 900")),
                 QStringLiteral("بهار1403/01/011403/03/31"));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Clr_StandardPeriod")), QStringLiteral("2"));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Clr_StandardRate")), QStringLiteral("0"));
    }

    // A period's rates follow the standard flags; a rate used by the stock card (an issue of the item in the
    // period, priced at standard) is no longer changed, and only its kind is locked.
    void ratesFollowFlagsAndLock()
    {
        QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Clr_StandardRate (RecNo, Company, RNPeriod, RNObject) "
                                    "VALUES (5000, 1, 900, 3)")));
        QVERIFY(fUserMessage(QStringLiteral("SELECT Clr.SP_ConfStandardRate(900)")).isEmpty());
        QCOMPARE(fValue(QStringLiteral("SELECT string_agg(RNObject::text, ',' ORDER BY RNObject) FROM "
                                       "Tbl_Clr_StandardRate WHERE RNPeriod = 900")),
                 QStringLiteral("1,2"));
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Clr_CardexObject (RecNo, Company, RNObject, RNCellar, "
            "DocumentDate, IndexKind, IndexDocument) VALUES (1, 1, 1, 1, '1403/02/01', 1, 1122)")));
        const QString rate =
            fValue(QStringLiteral("SELECT RecNo FROM Tbl_Clr_StandardRate WHERE RNObject = 1"));
        QCOMPARE(
            fUserMessage(QStringLiteral("SELECT Clr.SP_SaveStandardRate(?, 1, '5', '1', NULL,"
                                        " Main.Fun_RecordVersion('clr.standardrate', 1, ARRAY[?::text]))"),
                         {rate, rate}),
            QStringLiteral("نرخ در کاردکس کالا استفاده شده است و قابل تغییر نیست."));
        QCOMPARE(
            fUserMessage(QStringLiteral("SELECT Clr.SP_SaveStandardRate(?, 2, '۱۲٫۵', '-1', NULL,"
                                        " Main.Fun_RecordVersion('clr.standardrate', 1, ARRAY[?::text]))"),
                         {rate, rate}),
            QStringLiteral("نرخ نامعتبر است."));
        QCOMPARE(
            fUserMessage(QStringLiteral("SELECT Clr.SP_SaveStandardRate(?, 2, '۱۲٫۵', '۱٬۰۰۰', NULL,"
                                        " Main.Fun_RecordVersion('clr.standardrate', 1, ARRAY[?::text]))"),
                         {rate, rate}),
            QString());
        QCOMPARE(fRate(900, 1, "PriActualRate || '/' || ForActualRate || '/' || PriStandardRate"),
                 QStringLiteral("12.500/1000.000/0.000"));
        // An item with a rate is not taken out of the period; one with none is.
        QCOMPARE(
            fUserMessage(QStringLiteral("SELECT Clr.SP_RemoveStandardRateItem(900, 1)::text"), {}, nullptr),
            QString());
        QCOMPARE(fRate(900, 1, "RecNo"), rate);
        QString removed;
        QCOMPARE(fUserMessage(QStringLiteral("SELECT Clr.SP_RemoveStandardRateItem(900, 2)::integer"), {},
                              &removed),
                 QString());
        QCOMPARE(removed, QStringLiteral("1"));
    }

    // The reviewer's workbook: bad cells, an unknown code, a repeated code, a locked rate and Persian digits.
    // Each row stands alone; the good ones are written, every refused one is told, and cell text stays data.
    void importChecksEachRow()
    {
        QVERIFY(fUserMessage(QStringLiteral("SELECT Clr.SP_ConfStandardRate(900)")).isEmpty());
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Clr_CardexObject (RecNo, Company, RNObject, RNCellar, "
            "DocumentDate, IndexKind, IndexDocument) VALUES (1, 1, 2, 1, '1403/02/01', 2, 1122)")));
        QJsonArray rows{fRow(5, "1001", "۱۲۰۰", "100", "1,300.5"),
                        fRow(6, "1002", "abc"),
                        fRow(7, "x'); DROP TABLE Tbl_Clr_StandardRate;--", "1"),
                        fRow(9, "1002", "10", "0", "20", "0"),
                        fRow(10, "1001", "1"),
                        fRow(11, "1003", "1")};
        QStringList refused;
        QCOMPARE(fImport(900, rows, &refused), QString());
        QCOMPARE(refused,
                 QStringList({QStringLiteral("6: نرخ عدد نیست."),
                              QStringLiteral("7: کد کالا \"x'); DROP TABLE Tbl_Clr_StandardRate;--\" "
                                             "تعریف نشده است."),
                              QStringLiteral("9: نرخ در کاردکس کالا استفاده شده است و قابل تغییر نیست."),
                              QStringLiteral("10: کد کالا در سطرهای قبل آمده است."),
                              QStringLiteral("11: کالا در دوره نرخ ندارد.")}));
        QCOMPARE(fRate(900, 1, "PriStandardRate || '/' || ForStandardRate || '/' || PriActualRate"),
                 QStringLiteral("1200.000/100.000/1300.500"));
        QCOMPARE(fRate(900, 2, "PriStandardRate || '/' || PriActualRate"), QStringLiteral("0.000/0.000"));
        // A row that changes only the standard rates, which the card does not use, goes through.
        refused.clear();
        QCOMPARE(fImport(900, QJsonArray{fRow(5, "1002", "10")}, &refused), QString());
        QCOMPARE(refused, QStringList());
        QCOMPARE(fRate(900, 2, "PriStandardRate || '/' || PriActualRate"), QStringLiteral("10.000/0.000"));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Clr_RateImport")), QStringLiteral("0"));
    }

    // Two users importing at once neither mix nor lose rows: the staging is each user's, and the second
    // import waits for the first.
    void importsOfTwoUsersStayApart()
    {
        pAddUser(5, QStringLiteral("دوم"), Password, {1286, 1287});
        QVERIFY(fUserMessage(QStringLiteral("SELECT Clr.SP_ConfStandardRate(900)")).isEmpty());
        QSqlDatabase main = QSqlDatabase::database(Connection::Main);
        QVERIFY(main.transaction());
        QStringList refused;
        QCOMPARE(fImport(900, QJsonArray{fRow(5, "1001", "7")}, &refused), QString());
        const QString outcome = fSecondSessionAfterWait(
            1, 5, Password,
            QStringLiteral("SELECT * FROM Clr.SP_ImportStandardRate(900, '1403/01/01', "
                           "'[{\"Row\": 5, \"CodeObject\": \"1002\", \"PriStandardRate\": \"9\"}]')"),
            [&] { return main.commit(); });
        QCOMPARE(outcome, QStringLiteral("done"));
        QVERIFY(refused.isEmpty());
        QCOMPARE(fRate(900, 1, "PriStandardRate"), QStringLiteral("7.000"));
        QCOMPARE(fRate(900, 2, "PriStandardRate"), QStringLiteral("9.000"));
    }
};

QTEST_GUILESS_MAIN(tst_StandardRates)
#include "tst_standardrates.moc"
