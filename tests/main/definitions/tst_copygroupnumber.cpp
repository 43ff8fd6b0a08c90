#include "TestDatabase.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "definitions/Unit_Main_CopyGroupNumber.h"
#include "forms/ScriptedResponder.h"

#include <QApplication>
#include <QComboBox>
#include <QTest>

namespace {
const QString Year = QStringLiteral("1402/01/01");
const QString LastYear = QStringLiteral("1401/01/01");
const QString Success = QStringLiteral("تکثیر اطلاعات با موفقیت انجام شد.");

bool run(const QString &sql, const QVariantList &values = {})
{
    if (fExecSQL(sql, values)) return true;
    qWarning("%s: %s", qPrintable(sql), qPrintable(fLastSqlError()));
    return false;
}

// The bases of a year with their kinds: "group/title/start-end/automatic cellar request:kinds;...".
QString basesOf(const QString &year)
{
    return fSqlValue(
        QStringLiteral(
            "SELECT coalesce(string_agg(b.AdvertRecNo || '/' || b.NameGroup || '/' || b.StartNumber || '-'"
            " || b.EndNumber || '/' || b.Automatic || b.Cellar || b.Request || ':' || (SELECT"
            " coalesce(string_agg(k.IndexDocument::text, ',' ORDER BY k.IndexDocument), '') FROM"
            " Tbl_Main_DocumentNumber k WHERE k.Company = b.Company AND k.RecNo = b.RecNo), ';'"
            " ORDER BY b.NameGroup), '') FROM Tbl_Main_FiscalYearNumber b"
            " WHERE b.Company = 1 AND b.StartFiscalYear = ?"),
        {year});
}
} // namespace

class tst_CopyGroupNumber : public QObject
{
    Q_OBJECT

    void pCopy()
    {
        TForm_Main_CopyGroupNumber form;
        form.ComboBox_SourceYear->setCurrentIndex(form.ComboBox_SourceYear->findData(LastYear));
        form.AclCopyExecute();
    }

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        ScriptedResponder::start();
        Session.CompanyCode = 1;
        Session.FiscalYearStart = Year;
        Session.FiscalYearName = QStringLiteral("1402");
        QVERIFY(
            run(QStringLiteral("INSERT INTO Tbl_Main_DefineFiscalYear VALUES (1, 1, '1401', ?, '1401/12/29'),"
                               " (2, 1, '1402', ?, '1402/12/29')"),
                {LastYear, Year}));
        QVERIFY(run(QStringLiteral(
            "INSERT INTO Tbl_Main_GroupNumber (Company, RecNo, CodeSystem) VALUES (1, 1, 5), (1, 2, 1)")));
    }

    void cleanupTestCase()
    {
        ScriptedResponder::stop();
        TestDatabase::pDrop();
    }

    void init()
    {
        ScriptedResponder::clear();
        QVERIFY(run(QStringLiteral("DROP TRIGGER IF EXISTS Trg_Test_FailCopy ON Tbl_Main_FiscalYearNumber")));
        QVERIFY(run(QStringLiteral("DELETE FROM Tbl_Main_FiscalYearNumber")));
        QVERIFY(run(QStringLiteral("INSERT INTO Tbl_Main_FiscalYearNumber (Company, RecNo, AdvertRecNo, "
                                   "StartFiscalYear, NameGroup, StartNumber,"
                                   " EndNumber, Automatic, Cellar, Request) VALUES (1, 101, 1, '1401/01/01', "
                                   "'الف', 1, 900, 1, 1, 0),"
                                   " (1, 102, 2, '1401/01/01', 'ب', 1000, 2000, 0, 0, 1)")));
        QVERIFY(run(QStringLiteral("INSERT INTO Tbl_Main_DocumentNumber (Company, RecNo, IndexDocument)"
                                   " VALUES (1, 101, 1002), (1, 101, 1003), (1, 102, 201)")));
    }

    // Every base of the source year once in the current year, same group, title, range, switches and kinds,
    // under keys of its own.
    void copyTakesEveryBase()
    {
        pCopy();
        QCOMPARE(ScriptedResponder::shownTexts(), QStringList{Success});
        QCOMPARE(basesOf(Year), basesOf(LastYear));
        QCOMPARE(fSqlValue(QStringLiteral(
                     "SELECT count(*) FROM Tbl_Main_FiscalYearNumber WHERE RecNo IN (101, 102)")),
                 QStringLiteral("2"));
    }

    void copyRefusedWhenTheYearHasABase()
    {
        QVERIFY(run(QStringLiteral(
                        "INSERT INTO Tbl_Main_FiscalYearNumber (Company, RecNo, AdvertRecNo, StartFiscalYear,"
                        " NameGroup, StartNumber, EndNumber) VALUES (1, 103, 1, ?, 'ج', 1, 10)"),
                    {Year}));
        pCopy();
        QCOMPARE(ScriptedResponder::shownTexts(),
                 QStringList{QStringLiteral("در سال مالی مقصد اطلاعات وجود دارد.")});
        QCOMPARE(basesOf(Year), QStringLiteral("1/ج/1-10/000:"));
    }

    // A copy that fails after its first base leaves the year without any copied base and says it failed.
    void copyFailingHalfWayLeavesNothing()
    {
        QVERIFY(run(
            QStringLiteral("CREATE FUNCTION pg_temp.fail_copy() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN"
                           " IF NEW.NameGroup = 'ب' AND NEW.StartFiscalYear = '1402/01/01' THEN RAISE "
                           "EXCEPTION 'stopped'; END IF;"
                           " RETURN NEW; END $$")));
        QVERIFY(
            run(QStringLiteral("CREATE TRIGGER Trg_Test_FailCopy BEFORE INSERT ON Tbl_Main_FiscalYearNumber"
                               " FOR EACH ROW EXECUTE FUNCTION pg_temp.fail_copy()")));
        pCopy();
        QVERIFY(!ScriptedResponder::shownTexts().contains(Success));
        QVERIFY(!ScriptedResponder::shownTexts().isEmpty());
        QCOMPARE(basesOf(Year), QString());
        QCOMPARE(fSqlValue(
                     QStringLiteral("SELECT count(*) FROM Tbl_Main_DocumentNumber WHERE StartFiscalYear = ?"),
                     {Year}),
                 QStringLiteral("0"));
    }
};

QTEST_MAIN(tst_CopyGroupNumber)
#include "tst_copygroupnumber.moc"
