#include "FormMessages.h"
#include "FormsFixture.h"
#include "TestDatabase.h"
#include "UserRoles.h"
#include "controls/MyEdit.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "forms/ScriptedResponder.h"
#include "forms/Unit_Fee_FormCaller.h"
#include "forms/Unit_Fee_FormPacking.h"
#include "session/Unit_DM_Main.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QProcess>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QTabBar>
#include <QTableWidget>
#include <QTest>
#include <QToolBar>

namespace {
// The packed text read back by an independent decoder: Python's base64 and zlib.
QByteArray fDecodedByPython(const QString &packed)
{
    QProcess python;
    python.start(
        QStringLiteral("/usr/bin/python3"),
        {QStringLiteral("-c"),
         QStringLiteral(
             "import sys, base64, zlib; text = sys.stdin.buffer.read();"
             " assert all(len(l) <= 76 for l in text.split(b'\\r\\n'));"
             " assert b'\\n' not in text.replace(b'\\r\\n', b'');"
             " sys.stdout.buffer.write(zlib.decompress(base64.b64decode(text.replace(b'\\r\\n', b''),"
             " validate=True)))")});
    python.write(packed.toLatin1());
    python.closeWriteChannel();
    python.waitForFinished(30000);
    if (python.exitCode() != 0) qWarning("%s", python.readAllStandardError().constData());
    return python.exitCode() == 0 ? python.readAllStandardOutput() : QByteArray("<failed>");
}

template <typename T> T *fControl(TFrame_Fee_FormCaller &frame, int behoof)
{
    return qobject_cast<T *>(frame.fControl(behoof));
}
} // namespace

// A person's records of a form with every input kind, entered in the form's page, saved through the
// server and read back; pictures stored as the packed bitmap an independent decoder reads byte for byte.
class tst_FormsWindow : public QObject
{
    Q_OBJECT
    std::unique_ptr<TDM_Main> dm;

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        Session.CompanyCode = 1;
        Session.UserCode = 1;
        Session.TodaySolar = QStringLiteral("1403/05/10");
    }
    void cleanupTestCase() { TestDatabase::pDrop(); }

    void init()
    {
        ScriptedResponder::start();
        QVERIFY(UserRoles::fRun(FormsFixture::fSeed()));
        QVERIFY(fGrantOnly({663, 692, 693, 694, 695}));
        dm = std::make_unique<TDM_Main>();
        QVERIFY(dm->CADO_DefineAccessUser());
    }

    void cleanup()
    {
        dm.reset();
        ScriptedResponder::stop();
    }

    // Byte for byte back, through our reader and Python's, over one line and over many.
    void packing_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("a few bytes") << 2;
        QTest::newRow("many lines") << 120;
    }
    void packing()
    {
        QFETCH(int, width);
        QImage picture(width, width, QImage::Format_RGB32);
        for (int y = 0; y < width; ++y)
            for (int x = 0; x < width; ++x)
                picture.setPixel(x, y, QRandomGenerator::global()->generate());
        const QByteArray bitmap = FeeFormPacking::fBitmapBytes(picture);
        QVERIFY(bitmap.startsWith("BM"));
        const QString packed = FeeFormPacking::fCompressToBase64(bitmap);
        QCOMPARE(fDecodedByPython(packed), bitmap);
        QCOMPARE(FeeFormPacking::fDecompressFromBase64(packed).value_or(QByteArray()), bitmap);
        if (width > 100) QVERIFY(packed.count(QStringLiteral("\r\n")) > 10);
        QVERIFY(!FeeFormPacking::fDecompressFromBase64(QStringLiteral("no packed text")));
    }

    // Every input kind entered, the computed item following, saved, shown in the grid and read back as
    // of three dates; an edit keeps the picture byte for byte.
    void everyKind()
    {
        const int rank =
            UserRoles::fValue(QStringLiteral("SELECT dbo.SP_Fee_SaveFormRecord(1, 100504, NULL, NULL,"
                                             " '{\"52\": \"رتبه یک\"}')"))
                .toInt();
        QVERIFY(rank > 0);
        TFrame_Fee_FormCaller frame(100500, QStringLiteral("000001"));
        QCOMPARE(frame.Items.size(), 9);
        QVERIFY(!frame.fControl(58)); // the tree item has no control
        QCOMPARE(frame.MyDBGrid_ListCoding->horizontalHeaderItem(1)->text(), QStringLiteral("مبلغ"));
        const auto enter = [&](const QString &date, const QString &amount, int coding, bool option) {
            frame.AclNew->trigger();
            QVERIFY(frame.fEditing());
            fControl<TMyEdit>(frame, 50)->setText(date);
            fControl<TMyEdit>(frame, 51)->setText(amount);
            fControl<TMyEdit>(frame, 52)->setText(QStringLiteral("یادداشت ") + date);
            auto *coding53 = fControl<QComboBox>(frame, 53);
            coding53->setCurrentIndex(coding53->findData(QString::number(coding)));
            fControl<QCheckBox>(frame, 54)->setChecked(option);
            auto *score = fControl<QComboBox>(frame, 56);
            score->setCurrentIndex(score->findData(QString::number(rank)));
            QCOMPARE(fControl<TMyEdit>(frame, 57)->text(), QString::number(amount.toInt() / 2));
            QVERIFY(!fControl<TMyEdit>(frame, 57)->isEnabled()); // computed
        };
        enter(QStringLiteral("1402/01/01"), QStringLiteral("1001"), 1, true);
        QImage picture(30, 20, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        frame.pSetPicture(55, picture);
        QVERIFY(frame.AclOkExecute());
        QCOMPARE(fShownMessages(), QStringList());
        enter(QStringLiteral("1403/01/01"), QStringLiteral("3000"), 2, false);
        QVERIFY(frame.AclOkExecute());
        // The same base date again is the server's refusal, and the entry stays.
        enter(QStringLiteral("1403/01/01"), QStringLiteral("5"), 2, false);
        ScriptedResponder::clear();
        QVERIFY(!frame.AclOkExecute());
        QCOMPARE(fShownMessages(), QStringList{QStringLiteral("تاریخ اجرا تکراری است")});
        QVERIFY(frame.fEditing());
        QCOMPARE(fControl<TMyEdit>(frame, 51)->text(), QStringLiteral("5"));
        frame.AclUndoExecute();
        QCOMPARE(frame.MyDBGrid_ListCoding->rowCount(), 2);

        const auto at = [](const char *date, int item) {
            return UserRoles::fValue(
                QStringLiteral("SELECT dbo.Fun_Fee_FormValueAt(1, '000001', 100500, ?, ?)"),
                {item, QString::fromLatin1(date)});
        };
        QCOMPARE(at("1401/06/01", 51), QString());
        QCOMPARE(at("1402/07/01", 51), QStringLiteral("1001"));
        QCOMPARE(at("1402/07/01", 57), QStringLiteral("500"));
        QCOMPARE(at("1402/07/01", 53), QStringLiteral("1"));
        QCOMPARE(at("1402/07/01", 54), QStringLiteral("1"));
        QCOMPARE(at("1402/07/01", 52), QStringLiteral("یادداشت 1402/01/01"));
        QCOMPARE(at("1404/01/01", 51), QStringLiteral("3000"));
        QCOMPARE(at("1404/01/01", 54), QStringLiteral("0"));
        const QString stored = at("1402/07/01", 55);
        QCOMPARE(fDecodedByPython(stored), FeeFormPacking::fBitmapBytes(picture));

        // The grid shows titles, and the first record read back shows every value again.
        frame.MyDBGrid_ListCoding->setCurrentCell(0, 0);
        QCOMPARE(frame.MyDBGrid_ListCoding->item(0, 3)->text(), QStringLiteral("رسمی"));
        QCOMPARE(frame.MyDBGrid_ListCoding->item(0, 6)->text(), QStringLiteral("توضیح : رتبه یک"));
        QCOMPARE(fControl<TMyEdit>(frame, 51)->text(), QStringLiteral("1001"));
        QCOMPARE(fControl<QComboBox>(frame, 53)->currentText(), QStringLiteral("رسمی"));
        QVERIFY(fControl<QCheckBox>(frame, 54)->isChecked());
        QVERIFY(!fControl<QLabel>(frame, 55)->pixmap().isNull());
        frame.AclEdit->trigger();
        fControl<TMyEdit>(frame, 52)->setText(QStringLiteral("تغییر"));
        QVERIFY(frame.AclOkExecute());
        QCOMPARE(at("1402/07/01", 55), stored);
        QCOMPARE(at("1402/07/01", 52), QStringLiteral("تغییر"));

        // Deleted after the question, confirmed.
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        frame.MyDBGrid_ListCoding->setCurrentCell(1, 0);
        frame.AclDelete->trigger();
        QCOMPARE(frame.MyDBGrid_ListCoding->rowCount(), 1);
        QCOMPARE(at("1404/01/01", 51), QStringLiteral("1001"));
    }

    // A record changed elsewhere while its page edits it: the save is refused naming who and when, and the
    // other change stays. Read again, the page shows what is stored and saves; kept, the edit stays open and
    // a further save is refused the same way.
    void changedWhileEdited_data() { pChangedElsewhereRows(); }
    void changedWhileEdited()
    {
        QFETCH(bool, reload);
        const QString group = UserRoles::fValue(QStringLiteral(
            "SELECT dbo.SP_Fee_SaveFormRecord(1, 100500, '000001', NULL, '{\"50\": \"1402/01/01\","
            " \"51\": \"10\", \"52\": \"پیشین\"}')"));
        TFrame_Fee_FormCaller frame(100500, QStringLiteral("000001"));
        frame.MyDBGrid_ListCoding->setCurrentCell(0, 0);
        frame.AclEdit->trigger();
        fControl<TMyEdit>(frame, 52)->setText(QStringLiteral("تازه"));
        QVERIFY(UserRoles::fRun(
            QStringLiteral("SELECT dbo.SP_Fee_SaveFormRecord(1, 100500, '000001', %1, '{\"51\": \"20\"}',"
                           " Main.Fun_RecordVersion('fee.formrecord', 1, ARRAY['%1']))")
                .arg(group)));
        const QString stored = QStringLiteral(
            "SELECT string_agg(Data, ',' ORDER BY RefBehoof) FROM Main.Tbl_FormsObjectData WHERE RecGroup = ?"
            " AND RefBehoof IN (51, 52)");
        pAnswerChangedElsewhere(reload);
        QVERIFY(!frame.AclOkExecute());
        const QStringList shown = fShownMessages();
        QVERIFY2(!shown.isEmpty() &&
                     shown.first().startsWith(QStringLiteral("اطلاعات پس از خواندن توسط کاربر")),
                 qPrintable(shown.join(u'|')));
        QCOMPARE(UserRoles::fValue(stored, {group}), QStringLiteral("20,پیشین"));
        QCOMPARE(frame.fEditing(), !reload);
        if (!reload) {
            pAnswerChangedElsewhere(false);
            QVERIFY(!frame.AclOkExecute());
            QCOMPARE(UserRoles::fValue(stored, {group}), QStringLiteral("20,پیشین"));
            frame.AclUndoExecute();
        }
        QCOMPARE(fControl<TMyEdit>(frame, 51)->text(), QStringLiteral("20"));
        frame.AclEdit->trigger();
        fControl<TMyEdit>(frame, 52)->setText(QStringLiteral("تازه"));
        ScriptedResponder::clear();
        QVERIFY(frame.AclOkExecute());
        QCOMPARE(fShownMessages(), QStringList());
        QCOMPARE(UserRoles::fValue(stored, {group}), QStringLiteral("20,تازه"));
    }

    // The insurance form's page: a base date before the first start of work asks first; an end of work
    // ends the latest decree and says so; a period a decree stands on opens only its end and note.
    void insurancePeriodAndDecree()
    {
        QVERIFY(UserRoles::fRun(QStringLiteral("INSERT INTO Main.Tbl_FormItems (ID, Company, RefForm, "
                                               "RefBehoof, fOrder, fMandatory, fLeadToFiat)"
                                               " VALUES (24, 1, 100502, 52, 5, 0, 0);"
                                               "INSERT INTO Tbl_Fee_DefineEmployeeType (Company, "
                                               "EmployeeCode, EmployeeName) VALUES (1, 1, 'رسمی')"
                                               " ON CONFLICT DO NOTHING;")));
        TFrame_Fee_FormCaller frame(100502, QStringLiteral("000001"));
        frame.AclNew->trigger();
        fControl<TMyEdit>(frame, 50)->setText(QStringLiteral("1402/01/01"));
        fControl<TMyEdit>(frame, 60)->setText(QStringLiteral("1402/01/01"));
        QVERIFY(frame.AclOkExecute());
        QVERIFY(UserRoles::fRun(QStringLiteral(
            "INSERT INTO Tbl_Fee_FiatMaster (Company, FiatCode, PersonelCode, ExportDate, ExecuteDate, "
            "EXPDate,"
            " EmployeeCode) VALUES (1, 1, '000001', '1402/03/01', '1402/03/01', '1402/12/29', 1)")));
        frame.MyDBGrid_ListCoding->setCurrentCell(0, 0);
        frame.AclEditExecute();
        QVERIFY(frame.fEditing());
        QVERIFY(!fControl<TMyEdit>(frame, 60)->isEnabled());
        QVERIFY(!fControl<TMyEdit>(frame, 50)->isEnabled());
        QVERIFY(fControl<TMyEdit>(frame, 61)->isEnabled());
        QVERIFY(fControl<TMyEdit>(frame, 52)->isEnabled());
        fControl<TMyEdit>(frame, 61)->setText(QStringLiteral("1402/09/30"));
        ScriptedResponder::clear();
        QVERIFY(frame.AclOkExecute());
        QCOMPARE(fShownMessages(), QStringList{QStringLiteral(
                                       "تغییرات انجام شده منجر به صدور حکم می شود\n\nتاریخ اجرای آخرین حکم :"
                                       " 1402/03/01\n\nتاریخ اجرای این تغییر : 1402/01/01")});
        QCOMPARE(UserRoles::fValue(QStringLiteral("SELECT EXPDate FROM Tbl_Fee_FiatMaster")),
                 QStringLiteral("1402/09/30"));
        // A new record dated before the first start asks; No keeps the entry unsaved.
        frame.AclNew->trigger();
        fControl<TMyEdit>(frame, 50)->setText(QStringLiteral("1401/06/01"));
        fControl<TMyEdit>(frame, 60)->setText(QStringLiteral("1402/10/01"));
        ScriptedResponder::clear();
        ScriptedResponder::queueAnswer(QStringLiteral("No"));
        QVERIFY(!frame.AclOkExecute());
        QCOMPARE(fShownMessages(), QStringList{QStringLiteral(
                                       "تاریخ اجرا قبل از تاریخ شروع بکار می باشد. (شروع بکار : 1402/01/01)\n"
                                       "آیا مایل به ثبت این ردیف می باشید؟")});
        QVERIFY(frame.fEditing());
        frame.AclUndoExecute();
        QVERIFY(UserRoles::fRun(QStringLiteral("DELETE FROM Tbl_Fee_FiatMaster")));
    }

    // A computed item that takes one date item from another counts the days between them, both included,
    // by the work calendar of the person's employment type as the employee form gives it today (a first
    // month of 25 days here); with no employment type it is 0 and the page says why, once.
    void dateDifference_data()
    {
        QTest::addColumn<bool>("typed");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("days");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("over a short month")
            << true << QStringLiteral("1403/01/20") << QStringLiteral("1403/02/05") << QStringLiteral("11")
            << QStringList();
        QTest::newRow("one day") << true << QStringLiteral("1403/03/10") << QStringLiteral("1403/03/10")
                                 << QStringLiteral("1") << QStringList();
        QTest::newRow("no employment type")
            << false << QStringLiteral("1403/01/20") << QStringLiteral("1403/02/05") << QStringLiteral("0")
            << QStringList{QStringLiteral(
                   "لطفاً جهت محاسبه فرمول با استفاده از این تاریخ مقدار نوع استخدام پرسنل را تعیین نمایید")};
    }
    void dateDifference()
    {
        QFETCH(bool, typed);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, days);
        QFETCH(QStringList, messages);
        QVERIFY(UserRoles::fRun(QStringLiteral(
            "INSERT INTO Main.Tbl_CodingTypes (ID, ctTitle, ctSystem, ctType, ctStandalone) VALUES"
            " (100505, 'مدت', 1, 1, 0), (100506, 'استخدام', 1, 1, 0);"
            "INSERT INTO Tbl_Fee_BehoofMaster (Company, BehoofCode, FarsiBehoof, LatinBehoof, AgentTypeIndex,"
            " BehoofTypeIndex, INTypeIndex) VALUES (1, 59, 'کد استخدام', 'P59', 2, 0, 2);"
            "INSERT INTO Main.Tbl_FormItems (ID, Company, RefForm, RefBehoof, fOrder, fLeadToFiat,"
            " FormulList) VALUES (50, 1, 100505, 50, 1, 0, NULL), (51, 1, 100505, 60, 2, 0, NULL),"
            " (52, 1, 100505, 61, 3, 0, NULL), (53, 1, 100505, 51, 4, 0, E'@P61\r\n - \r\n@P60\r\n'),"
            " (60, 1, 100506, 50, 1, 0, NULL), (61, 1, 100506, 59, 2, 1, NULL);"
            "UPDATE Main.Tbl_SystemManager SET FeeEmployeeForm = 100506 WHERE Company = 1;"
            "INSERT INTO Tbl_Fee_DefineEmployeeType (Company, EmployeeCode, EmployeeName) SELECT 1, 1, 'رسمی'"
            " WHERE NOT EXISTS (SELECT 1 FROM Tbl_Fee_DefineEmployeeType WHERE Company = 1 AND EmployeeCode "
            "= 1);"
            "DELETE FROM Tbl_Fee_DefineWorkCalendar WHERE Company = 1 AND EmployeeCode = 1;"
            "INSERT INTO Tbl_Fee_DefineWorkCalendar (Company, EmployeeCode, Year, Hour, Minute, Day1, Day2,"
            " Day3, Day4, Day5, Day6, Day7, Day8, Day9, Day10, Day11, Day12)"
            " VALUES (1, 1, 1403, 8, 0, 25, 31, 31, 31, 31, 31, 30, 30, 30, 30, 30, 30);")));
        if (typed)
            QVERIFY(
                UserRoles::fValue(QStringLiteral("SELECT dbo.SP_Fee_SaveFormRecord(1, 100506, '000001', NULL,"
                                                 " '{\"50\": \"1403/01/01\", \"59\": \"1\"}')"))
                    .toInt() > 0);
        TFrame_Fee_FormCaller frame(100505, QStringLiteral("000001"));
        ScriptedResponder::clear();
        frame.AclNew->trigger();
        fControl<TMyEdit>(frame, 50)->setText(QStringLiteral("1403/01/01"));
        fControl<TMyEdit>(frame, 60)->setText(from);
        fControl<TMyEdit>(frame, 61)->setText(to);
        fControl<TMyEdit>(frame, 50)->setText(QStringLiteral("1403/01/02")); // recomputes again
        QCOMPARE(fControl<TMyEdit>(frame, 51)->text(), days);
        QCOMPARE(fShownMessages(), messages);
        frame.AclUndoExecute();
        QVERIFY(UserRoles::fRun(QStringLiteral("UPDATE Main.Tbl_SystemManager SET FeeEmployeeForm = NULL"
                                               " WHERE Company = 1")));
    }

    // A running score: a formula naming an item with the aggregation mark reads the person's other records
    // up to the base date shown, in groups by the record's file coding (less the coding being entered); a
    // group counts one when its values sum to exactly 1. Item 254 counts +1 for 1 and -1 for 0.
    void aggregateCount_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<int>("coding");
        QTest::addColumn<QString>("count");
        QTest::newRow("one group of 1, one of 2") << QStringLiteral("1403/04/01") << 0 << QStringLiteral("1");
        QTest::newRow("the coding entered is left out")
            << QStringLiteral("1403/04/01") << 1 << QStringLiteral("0");
        QTest::newRow("a later record evens the second")
            << QStringLiteral("1403/07/01") << 0 << QStringLiteral("2");
        QTest::newRow("before any record") << QStringLiteral("1402/01/01") << 0 << QStringLiteral("0");
    }
    void aggregateCount()
    {
        QFETCH(QString, date);
        QFETCH(int, coding);
        QFETCH(QString, count);
        QVERIFY(UserRoles::fRun(QStringLiteral(
            "INSERT INTO Main.Tbl_CodingTypes (ID, ctTitle, ctSystem, ctType, ctStandalone) VALUES"
            " (100507, 'امتیاز', 1, 1, 0);"
            "INSERT INTO Tbl_Fee_BehoofMaster (Company, BehoofCode, FarsiBehoof, LatinBehoof, AgentTypeIndex,"
            " BehoofTypeIndex, INTypeIndex, LinkedCodingTable) VALUES (1, 59, 'گروه', 'P59', 2, 3, 7, "
            "100503);"
            "INSERT INTO Tbl_Fee_DefineEmployeeType (Company, EmployeeCode, EmployeeName) SELECT 1, 1, 'رسمی'"
            " WHERE NOT EXISTS (SELECT 1 FROM Tbl_Fee_DefineEmployeeType WHERE Company = 1 AND EmployeeCode "
            "= 1);"
            "INSERT INTO Tbl_Fee_DefineInsurance (Company, CodeInsurance, NameInsurance) SELECT 1, 1, 'تامین'"
            " WHERE NOT EXISTS (SELECT 1 FROM Tbl_Fee_DefineInsurance WHERE Company = 1 AND CodeInsurance = "
            "1);"
            "INSERT INTO Tbl_Fee_BehoofDetail (Company, BehoofCode, EmployeeCode, CodeInsurance, FromDate, "
            "ON_OFF,"
            " AggregationScore) VALUES (1, 51, 1, 1, '1400/01/01', 1, 1);"
            "INSERT INTO Main.Tbl_FormItems (ID, Company, RefForm, RefBehoof, fOrder, FormulList) VALUES"
            " (70, 1, 100507, 50, 1, NULL), (71, 1, 100507, 59, 2, NULL), (72, 1, 100507, 51, 3, NULL),"
            " (73, 1, 100507, 57, 4, E'@P51\r\n');")));
        for (const char *record :
             {"1403/01/01\", \"59\": \"1\", \"51\": \"1", "1403/02/01\", \"59\": \"2\", \"51\": \"1",
              "1403/03/01\", \"59\": \"2\", \"51\": \"1", "1403/06/01\", \"59\": \"2\", \"51\": \"-1"})
            QVERIFY(
                UserRoles::fValue(QStringLiteral("SELECT dbo.SP_Fee_SaveFormRecord(1, 100507, '000001', NULL,"
                                                 " '{\"50\": \"%1\"}')")
                                      .arg(QString::fromUtf8(record)))
                    .toInt() > 0);
        TFrame_Fee_FormCaller frame(100507, QStringLiteral("000001"));
        frame.AclNew->trigger();
        auto *group = fControl<QComboBox>(frame, 59);
        group->setCurrentIndex(coding ? group->findData(QString::number(coding)) : 0);
        fControl<TMyEdit>(frame, 50)->setText(date);
        QCOMPARE(fControl<TMyEdit>(frame, 57)->text(), count);
        frame.AclUndoExecute();
        // The item 254 reading, straight from the server as a user: 1, 0 and 1 in one group sum to 1.
        QVERIFY(UserRoles::fRun(QStringLiteral(
            "INSERT INTO Tbl_Fee_BehoofMaster (Company, BehoofCode, FarsiBehoof, LatinBehoof, AgentTypeIndex,"
            " BehoofTypeIndex, INTypeIndex) VALUES (1, 254, 'حضور', 'P254', 2, 3, 10) ON CONFLICT DO NOTHING;"
            "INSERT INTO Main.Tbl_FormsObjectData (Company, RefForm, RefBehoof, RefRecNo, RecGroup, Data)"
            " VALUES (1, 100507, 50, '000002', 990001, '1403/01/01'), (1, 100507, 254, '000002', 990001, "
            "'1'),"
            " (1, 100507, 50, '000002', 990002, '1403/01/02'), (1, 100507, 254, '000002', 990002, '0'),"
            " (1, 100507, 50, '000002', 990003, '1403/01/03'), (1, 100507, 254, '000002', 990003, '1');")));
        QCOMPARE(
            UserRoles::fValue(QStringLiteral(
                "SELECT dbo.Fun_Fee_FormAggregateCount(1, '000002', 100507, 254, '1403/12/29', NULL, '')")),
            QStringLiteral("1"));
        QCOMPARE(
            UserRoles::fValue(QStringLiteral(
                "SELECT dbo.Fun_Fee_FormAggregateCount(1, '000002', 100507, 254, '1403/01/02', NULL, '')")),
            QStringLiteral("0"));
        QVERIFY(UserRoles::fRun(
            QStringLiteral("DELETE FROM Tbl_Fee_BehoofDetail WHERE Company = 1 AND BehoofCode = 51;"
                           "DELETE FROM Main.Tbl_FormsObjectData WHERE RefBehoof = 254;"
                           "DELETE FROM Tbl_Fee_BehoofMaster WHERE BehoofCode = 254")));
    }

    void recordsWindow_data()
    {
        QTest::addColumn<int>("form");
        QTest::addColumn<QString>("person");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("pages");
        QTest::addColumn<bool>("card");
        QTest::newRow("every form of a person") << 0 << "000001"
                                                << "داده هاي فرآيندي"
                                                << "بیمه|سوابق" << true;
        QTest::newRow("one form of a person") << 100500 << "000001"
                                              << " ورود اطلاعات سوابق"
                                              << "سوابق" << true;
        QTest::newRow("a standalone form from the menu") << 100504 << "%%"
                                                         << " ورود اطلاعات رتبه ها"
                                                         << "رتبه ها" << false;
    }
    // The records' window: its title, a page per form by title, and the person's card.
    void recordsWindow()
    {
        QFETCH(int, form);
        QFETCH(QString, person);
        QFETCH(QString, title);
        QFETCH(QString, pages);
        QFETCH(bool, card);
        TForm_Main_FormsCaller window(person, form);
        QCOMPARE(window.windowTitle(), title);
        QStringList shown;
        for (int i = 0; i < window.PageControl->count(); ++i)
            shown << window.PageControl->tabText(i);
        QCOMPARE(shown.join(u'|'), pages);
        QCOMPARE(window.Panel_Person->isVisibleTo(&window), card);
        if (card) {
            QCOMPARE(window.Label_PersonelCode->text(), person);
            QCOMPARE(window.Label_Name->text(), QStringLiteral("نام1 خانواده1"));
        }
        // Without the caller's list there is no other person to move to.
        const auto *moves = window.findChild<QToolBar *>(QStringLiteral("ToolBar_Persons"));
        QVERIFY(moves && !moves->isVisibleTo(&window));
    }

    // How the pages are offered, by the setting «نحوه نمايش فرآيندهاي وابسته»: every form with the pages'
    // tabs at 1, else through the navigation list «سوابق» whose entries switch the pages; one form always
    // by its tab.
    void recordsNavigation_data()
    {
        QTest::addColumn<QVariant>("showType");
        QTest::addColumn<int>("form");
        QTest::addColumn<bool>("tabs");
        QTest::newRow("tabs at 1") << QVariant(1) << 0 << true;
        QTest::newRow("a list at 2") << QVariant(2) << 0 << false;
        QTest::newRow("a list without the setting") << QVariant() << 0 << false;
        QTest::newRow("one form at 2") << QVariant(2) << 100500 << true;
    }
    void recordsNavigation()
    {
        QFETCH(QVariant, showType);
        QFETCH(int, form);
        QFETCH(bool, tabs);
        QVERIFY(UserRoles::fRun(
            QStringLiteral(
                "INSERT INTO Main.Tbl_SystemManager (Company, FeeDocShowType) VALUES (1, ?::integer)"
                " ON CONFLICT (Company) DO UPDATE SET FeeDocShowType = EXCLUDED.FeeDocShowType"),
            {showType}));
        TForm_Main_FormsCaller window(QStringLiteral("000001"), form);
        QCOMPARE(window.PageControl->tabBar()->isVisibleTo(&window), tabs);
        QCOMPARE(window.NavBar->isVisibleTo(&window), !tabs);
        if (!tabs) {
            QStringList entries;
            for (int i = 0; i < window.NavBar->count(); ++i)
                entries << window.NavBar->item(i)->text();
            QCOMPARE(entries.join(u'|'), QStringLiteral("سوابق|بیمه|سوابق"));
            window.NavBar->setCurrentRow(2);
            QCOMPARE(window.PageControl->currentIndex(), 1);
            window.PageControl->setCurrentIndex(0);
            QCOMPARE(window.NavBar->currentRow(), 1);
        }
        QVERIFY(UserRoles::fRun(QStringLiteral("UPDATE Main.Tbl_SystemManager SET FeeDocShowType = NULL")));
    }

    // Previous and next walk the caller's list of persons; each page then shows that person's records, and
    // at either end the person stays.
    void previousAndNextPerson()
    {
        QVERIFY(UserRoles::fRun(QStringLiteral(
            "SELECT dbo.SP_Fee_SaveFormRecord(1, 100500, '000001', NULL, '{\"50\": \"1402/01/01\", "
            "\"51\": \"10\"}')")));
        DataSet persons;
        persons.setSql(QStringLiteral("SELECT PersonelCode FROM Tbl_Fee_DefinePersonel WHERE Company = 1 "
                                      "ORDER BY PersonelCode"));
        persons.open();
        TForm_Main_FormsCaller window(QStringLiteral("000001"), 0, nullptr, &persons);
        TFrame_Fee_FormCaller *records = window.Frames.value(1);
        QVERIFY(records && records->RefForm == 100500);
        const auto shown = [&]() -> QString {
            return window.Label_PersonelCode->text() + u':' + window.Label_Name->text() + u':' +
                   QString::number(records->MyDBGrid_ListCoding->rowCount());
        };
        QCOMPARE(shown(), QStringLiteral("000001:نام1 خانواده1:1"));
        for (const auto &[action, wanted] : {std::pair{window.AclBack, "000001:نام1 خانواده1:1"},
                                             std::pair{window.AclNext, "000002:نام2 خانواده2:0"},
                                             std::pair{window.AclNext, "000002:نام2 خانواده2:0"},
                                             std::pair{window.AclBack, "000001:نام1 خانواده1:1"}}) {
            action->trigger();
            QCOMPARE(shown(), QString::fromUtf8(wanted));
            QCOMPARE(records->LocalRefRecNo, persons.value(QStringLiteral("PersonelCode")).toString());
        }
    }

    // A company without a form is told what is missing and where it is made, and no empty pane opens.
    void recordsWithoutForms()
    {
        QVERIFY(fGrantOnly({663, 692}));
        QVERIFY(dm->CADO_DefineAccessUser());
        QVERIFY(UserRoles::fRun(
            QStringLiteral("UPDATE Main.Tbl_CodingTypes SET ctSystem = -ctSystem WHERE ctSystem = 1")));
        const auto restore = qScopeGuard([] {
            UserRoles::fRun(QStringLiteral("UPDATE Main.Tbl_CodingTypes SET ctSystem = 1 WHERE ctSystem = -1"));
        });
        ScriptedResponder::clear();
        TForm_Main_FormsCaller::ShowForm(nullptr, QStringLiteral("000001"));
        QCOMPARE(fShownMessages(), QStringList{TForm_Main_FormsCaller::NoFormsMessage});
        QVERIFY(TForm_Main_FormsCaller::NoFormsMessage.contains(QStringLiteral("«تعريف کدينگ سيستم»")));
        QVERIFY(!QApplication::activeModalWidget());
    }

    // Without the rights the page changes nothing.
    void rights()
    {
        QVERIFY(fGrantOnly({663, 692}));
        QVERIFY(dm->CADO_DefineAccessUser());
        TFrame_Fee_FormCaller frame(100500, QStringLiteral("000001"));
        frame.AclNew->trigger();
        QVERIFY(!frame.fEditing());
        QCOMPARE(fShownMessages().size(), 1);
    }
};

QTEST_MAIN(tst_FormsWindow)
#include "tst_formswindow.moc"
