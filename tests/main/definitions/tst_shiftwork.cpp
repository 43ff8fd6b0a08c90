#include "FormMessages.h"
#include "TestDatabase.h"
#include "controls/MyEdit.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "definitions/Unit_Main_DefineShiftWork.h"
#include "forms/ScriptedResponder.h"
#include "session/Unit_DM_Main.h"

#include <QAction>
#include <QTest>

namespace {
QString shifts()
{
    return fSqlValue(
        QStringLiteral("SELECT coalesce(string_agg(ShiftName || ':' || RENGSHIFT || ':' || RNEmployeeCode,"
                       " ' ' ORDER BY RecNo), '') FROM Tbl_Main_DefineShiftWork WHERE Company = 1"));
}

} // namespace

class tst_ShiftWork : public QObject
{
    Q_OBJECT

    std::unique_ptr<TDM_Main> dm;

    void addShift(TForm_Main_DefineShiftWork &form, const QString &name, const QString &start,
                  const QString &end)
    {
        form.AclNew->trigger();
        form.MyEdit_ShiftName->setText(name);
        form.MyEdit_StartTime->setText(start.section(u':', 0, 0));
        form.MyEdit_StartTimeMin->setText(start.section(u':', 1, 1));
        form.MyEdit_EndTime->setText(end.section(u':', 0, 0));
        form.MyEdit_EndTimeMin->setText(end.section(u':', 1, 1));
        form.AclOk->trigger();
    }

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        Session.CompanyCode = 1;
        Session.UserCode = 1;
    }

    void cleanupTestCase() { TestDatabase::pDrop(); }

    void init()
    {
        ScriptedResponder::start();
        QVERIFY(UserRoles::fRun(
            QStringLiteral("TRUNCATE Tbl_Main_DefineShiftWork, Tbl_Main_DetailStation, "
                           "Tbl_Main_StationSpecifications, Tbl_Fee_DefineEmployeeType CASCADE")));
        QVERIFY(fGrantOnly({426, 21691, 21692}));
        dm = std::make_unique<TDM_Main>();
        QVERIFY(dm->CADO_DefineAccessUser());
    }

    void cleanup()
    {
        dm.reset();
        ScriptedResponder::stop();
    }

    // A new shift's four time boxes come empty, each saying whether it takes the hour or the minutes (the
    // two of a time stand side by side under one label, the minutes nearer to it).
    void timeBoxesSayWhatTheyTake()
    {
        TForm_Main_DefineShiftWork form;
        form.AclNew->trigger();
        QStringList shown;
        for (const TMyEdit *box :
             {form.MyEdit_StartTime, form.MyEdit_StartTimeMin, form.MyEdit_EndTime, form.MyEdit_EndTimeMin})
            shown << box->text() + u'|' + box->placeholderText();
        QCOMPARE(shown, (QStringList{QStringLiteral("|ساعت"), QStringLiteral("|دقیقه"), QStringLiteral("|ساعت"),
                                     QStringLiteral("|دقیقه")}));
    }

    // Lengths count minutes; a shift stays within one day; every check names its fault.
    void checks_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("stored");
        QTest::newRow("quarter hour") << "صبح"
                                      << "08:30"
                                      << "08:45"
                                      << ""
                                      << "صبح:15:0";
        QTest::newRow("across an hour") << "صبح"
                                        << "08:45"
                                        << "09:10"
                                        << ""
                                        << "صبح:25:0";
        QTest::newRow("across midnight") << "شب"
                                         << "22:00"
                                         << "06:00"
                                         << ".زمان های وارد شده معتبر نمی باشند"
                                         << "";
        QTest::newRow("same minute") << "شب"
                                     << "08:30"
                                     << "08:30"
                                     << ".زمان های وارد شده معتبر نمی باشند"
                                     << "";
        QTest::newRow("hour 24") << "شب"
                                 << "08:00"
                                 << "24:00"
                                 << ".زمان وارد شده معتبر نمی باشد"
                                 << "";
        QTest::newRow("no start minute") << "شب"
                                         << "08:"
                                         << "09:00"
                                         << ".زمان شروع وارد نشده است"
                                         << "";
        QTest::newRow("no end") << "شب"
                                << "08:00"
                                << ":"
                                << ".زمان پایان وارد نشده است"
                                << "";
        QTest::newRow("no name") << " "
                                 << "08:00"
                                 << "09:00"
                                 << "لطفا نام شیفت  را وارد کنيد."
                                 << "";
    }

    void checks()
    {
        QFETCH(QString, name);
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QString, message);
        QFETCH(QString, stored);
        TForm_Main_DefineShiftWork form;
        addShift(form, name, start, end);
        QCOMPARE(fShownMessages(), message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(shifts(), stored);
        QCOMPARE(form.fEditing(), !message.isEmpty());
    }

    // Names that differ only by spaces are one name; a shift without a contract type is listed; one a
    // capacity uses is neither changed nor deleted.
    void listAndUse()
    {
        TForm_Main_DefineShiftWork form;
        addShift(form, QStringLiteral("شیفت صبح"), QStringLiteral("08:00"), QStringLiteral("16:00"));
        addShift(form, QStringLiteral("شیفت  صبح "), QStringLiteral("09:00"), QStringLiteral("10:00"));
        QCOMPARE(fShownMessages(), QStringList{QStringLiteral("نام شیفت تکراري مي باشد")});
        form.AclUndo->trigger();
        QCOMPARE(form.ADO_ShiftWork->recordCount(), 1);
        QCOMPARE(form.ADO_ShiftWork->asString(QStringLiteral("StartTimeMDW")), QStringLiteral("08:00"));

        QVERIFY(UserRoles::fRun(
            QStringLiteral(
                "INSERT INTO Tbl_Main_StationSpecifications (Company, Id, RNShift) VALUES (1, 5, ") +
            QString::number(form.vRecNo) + u')'));
        ScriptedResponder::clear();
        form.AclEdit->trigger();
        QVERIFY(!form.fEditing());
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        form.AclDelete->trigger();
        QCOMPARE(fShownMessages(),
                 QStringList(2, QStringLiteral("این اطلاعات در جای دیگری استفاده شده است")));
        // The server keeps the used shift and the name rule for a writer that skips the window.
        for (const char *sql : {"UPDATE Tbl_Main_DefineShiftWork SET EndTime = 17, RENGSHIFT = 540",
                                "DELETE FROM Tbl_Main_DefineShiftWork"})
            QVERIFY(UserRoles::fUserMessage(QString::fromUtf8(sql))
                        .contains(QStringLiteral("این اطلاعات در جای دیگری استفاده شده است")));
        QVERIFY(UserRoles::fUserMessage(
                    QStringLiteral("INSERT INTO Tbl_Main_DefineShiftWork (Company, RecNo, ShiftName, StartTime,"
                                   " StartTimeMin, EndTime, EndTimeMin, RENGSHIFT) VALUES (1, 900, ' شیفت صبح',"
                                   " 9, 0, 10, 0, 60)"))
                    .contains(QStringLiteral("نام شیفت تکراري مي باشد")));
        QCOMPARE(shifts(), QStringLiteral("شیفت صبح:480:0"));
    }
};

QTEST_MAIN(tst_ShiftWork)
#include "tst_shiftwork.moc"
