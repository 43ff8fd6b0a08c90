#include "TestDatabase.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Sql.h"
#include "definitions/Unit_Main_Calender.h"
#include "forms/ScriptedResponder.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTest>
#include <memory>
#include <unicode/calendar.h>
#include <unicode/timezone.h>

namespace {
const QStringList WeekDays{QStringLiteral("شنبه"),    QStringLiteral("یکشنبه"),   QStringLiteral("دوشنبه"),
                           QStringLiteral("سه شنبه"), QStringLiteral("چهارشنبه"), QStringLiteral("پنجشنبه"),
                           QStringLiteral("جمعه")};
const int Employment = 7;

// ICU's Persian calendar: the column of a day (Saturday 0) and the length of its month.
struct Persian
{
    std::unique_ptr<icu::Calendar> calendar;
    Persian()
    {
        UErrorCode status = U_ZERO_ERROR;
        calendar.reset(icu::Calendar::createInstance(icu::TimeZone::getGMT()->clone(),
                                                     icu::Locale("fa_IR@calendar=persian"), status));
    }
    void set(int year, int month, int day)
    {
        calendar->clear();
        calendar->set(year, month - 1, day, 12, 0, 0);
    }
    int column(int year, int month, int day)
    {
        UErrorCode status = U_ZERO_ERROR;
        set(year, month, day);
        return calendar->get(UCAL_DAY_OF_WEEK, status) % 7;
    }
    int length(int year, int month)
    {
        UErrorCode status = U_ZERO_ERROR;
        set(year, month, 1);
        return calendar->getActualMaximum(UCAL_DATE, status);
    }
};

// "holiday|group note|own note" of a day of the employment type's calendar as stored.
QString storedDay(int year, int month, int day)
{
    return fSqlValue(
        QStringLiteral("SELECT c.Holiday || '|' || COALESCE(c.DesVar, '') || '|' || "
                       "COALESCE(o.DesOwn, '') FROM Tbl_Main_Calender c LEFT JOIN "
                       "Tbl_Main_CalenderOwn o ON o.RNCalender = c.RecNo AND o.UserID = 1 "
                       "WHERE c.Company = 1 AND c.EmployeeCode = ? AND c.Year = ? AND c.Month = ? "
                       "AND c.Day = ?"),
        {Employment, year, month, day});
}
} // namespace

class tst_Calendar : public QObject
{
    Q_OBJECT

    bool holidayRight = true;

    std::unique_ptr<TForm_Main_Calender> open(int year, int month)
    {
        auto form = std::make_unique<TForm_Main_Calender>();
        form->setAttribute(Qt::WA_DontShowOnScreen);
        form->pConfigure(year, month, Employment);
        form->show();
        return form;
    }

    // The cell of a day of the shown month.
    static QPoint cellOf(const TForm_Main_Calender &form, int day)
    {
        for (int row = 1; row <= 6; ++row)
            for (int column = 0; column < 7; ++column)
                if (form.fCell(row, column).inMonth && form.fCell(row, column).day == day)
                    return {column, row};
        return {-1, -1};
    }

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        ScriptedResponder::start();
        pSetRightsLookup([this](int, int, int right) { return right != 25 || holidayRight; });
        Session.CompanyCode = 1;
        Session.UserCode = 1;
        Session.TodaySolar = QStringLiteral("1403/01/15");
    }

    void cleanupTestCase()
    {
        ScriptedResponder::stop();
        TestDatabase::pDrop();
    }

    void init()
    {
        ScriptedResponder::clear();
        holidayRight = true;
    }

    void monthGrid_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::newRow("1403/01 begins on a Wednesday") << 1403 << 1;
        QTest::newRow("leap Esfand") << 1403 << 12;
        QTest::newRow("common Esfand") << 1404 << 12;
        QTest::newRow("begins on a Saturday") << 1405 << 1;
        QTest::newRow("autumn") << 1399 << 8;
    }

    // Every day sits under its weekday as ICU gives it; a month beginning on Saturday to Monday starts in
    // the second week, so a full week of the month before shows; the month has ICU's length.
    void monthGrid()
    {
        QFETCH(int, year);
        QFETCH(int, month);
        Persian icu;
        auto form = open(year, month);
        QCOMPARE(form->fYear(), year);
        QCOMPARE(form->fMonth(), month);
        const int length = icu.length(year, month);
        for (int day = 1; day <= length; ++day) {
            const QPoint cell = cellOf(*form, day);
            QCOMPARE(cell.x(), icu.column(year, month, day));
        }
        QCOMPARE(cellOf(*form, length + 1), QPoint(-1, -1));
        const int firstColumn = icu.column(year, month, 1);
        QCOMPARE(cellOf(*form, 1).y(), firstColumn <= 2 ? 2 : 1);
        QCOMPARE(form->Grid_Calender->item(0, firstColumn)->text(), WeekDays.at(firstColumn));
        QVERIFY(!form->fCell(1, 0).inMonth);
        if (year == 1403 && month == 1) QCOMPARE(WeekDays.at(firstColumn), QStringLiteral("چهارشنبه"));
    }

    // A year without days is made on opening and read back at once: a holiday and notes set right away
    // are stored, and the next opening shows them.
    void newYearKeepsChanges()
    {
        QVERIFY(
            fExecSQL(QStringLiteral("DELETE FROM Tbl_Main_Calender WHERE EmployeeCode = ?"), {Employment}));
        auto form = open(1405, 2);
        const QPoint cell = cellOf(*form, 10);
        form->pSelectCell(cell.y(), cell.x());
        const bool wasHoliday = form->fCell(cell.y(), cell.x()).holiday;
        form->pToggleHoliday();
        form->AclGroupNoteExecute();
        form->Memo_Note->setPlainText(QStringLiteral("جلسه ' + گروه"));
        form->AclSaveNoteExecute();
        form->AclOwnNoteExecute();
        form->Memo_Note->setPlainText(QStringLiteral("یادداشت من"));
        form->AclSaveNoteExecute();
        QCOMPARE(ScriptedResponder::shownSummaries(), QStringList());
        const QString expected = QStringLiteral("%1|جلسه ' + گروه|یادداشت من").arg(wasHoliday ? 0 : 1);
        QCOMPARE(storedDay(1405, 2, 10), expected);

        auto again = open(1405, 2);
        const TForm_Main_Calender::Cell &shown = again->fCell(cell.y(), cell.x());
        QCOMPARE(shown.holiday, !wasHoliday);
        QCOMPARE(shown.desVar, QStringLiteral("جلسه ' + گروه"));
        QCOMPARE(shown.desOwn, QStringLiteral("یادداشت من"));
    }

    void holidaysOfANewYear_data()
    {
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("day");
        QTest::addColumn<QString>("stored");
        QTest::newRow("Nowruz") << 1 << 1 << QStringLiteral("1|عید نوروز");
        QTest::newRow("a Friday") << 1 << 20 << QStringLiteral("1|"); // 1406/01/01 is a Sunday
        QTest::newRow("a working day") << 1 << 7 << QStringLiteral("0|");
        QTest::newRow("no Esfand 30 in a common year") << 12 << 30 << QString();
    }

    void holidaysOfANewYear()
    {
        QFETCH(int, month);
        QFETCH(int, day);
        QFETCH(QString, stored);
        QVERIFY(fExecSQL(QStringLiteral("SELECT dbo.SP_SaveCalenderEmployee(1, 1406, 0)")));
        QCOMPARE(
            fSqlValue(QStringLiteral("SELECT Holiday || '|' || COALESCE(DesFix, '') FROM Tbl_Main_Calender "
                                     "WHERE Company = 1 AND EmployeeCode = 0 AND Year = 1406 AND Month = ? "
                                     "AND Day = ?"),
                      {month, day}),
            stored);
    }

    // Without right 25 the day stays as it was.
    void holidayNeedsItsRight()
    {
        holidayRight = false;
        auto form = open(1403, 1);
        const QPoint cell = cellOf(*form, 20);
        form->pSelectCell(cell.y(), cell.x());
        const bool before = form->fCell(cell.y(), cell.x()).holiday;
        form->pToggleHoliday();
        QCOMPARE(ScriptedResponder::shownSummaries().size(), 1);
        QVERIFY(ScriptedResponder::shownTexts().value(0).contains(QStringLiteral("ویرایش تعطیلات")));
        QCOMPARE(form->fCell(cell.y(), cell.x()).holiday, before);
        QCOMPARE(storedDay(1403, 1, 20).left(1), before ? QStringLiteral("1") : QStringLiteral("0"));
    }

    void moves_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("day");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("shown"); // year/month/selected day after the key
        QTest::newRow("up from the first week of the year")
            << 1403 << 1 << 2 << int(Qt::Key_Up) << QStringLiteral("1402/12/24");
        QTest::newRow("down from the last week")
            << 1403 << 7 << 30 << int(Qt::Key_Down) << QStringLiteral("1403/8/7");
    }

    void moves()
    {
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(int, day);
        QFETCH(int, key);
        QFETCH(QString, shown);
        auto form = open(year, month);
        const QPoint cell = cellOf(*form, day);
        form->Grid_Calender->setCurrentCell(cell.y(), cell.x());
        QTest::keyClick(form->Grid_Calender, Qt::Key(key));
        QCOMPARE(QStringLiteral("%1/%2/%3").arg(form->fYear()).arg(form->fMonth()).arg(form->fSelectedDay()),
                 shown);
    }

    // A greyed day of the next month moves the grid on.
    void otherMonthCellMoves()
    {
        auto form = open(1403, 1);
        form->pSelectCell(6, 6);
        QCOMPARE(form->fMonth(), 2);
    }
};

QTEST_MAIN(tst_Calendar)
#include "tst_calendar.moc"
