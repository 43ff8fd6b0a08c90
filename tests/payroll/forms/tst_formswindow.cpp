#include "FormMessages.h"
#include "FormsFixture.h"
#include "TestDatabase.h"
#include "UserRoles.h"
#include "controls/MyEdit.h"
#include "data/Session.h"
#include "forms/ScriptedResponder.h"
#include "forms/Unit_Fee_FormCaller.h"
#include "forms/Unit_Fee_FormPacking.h"
#include "session/Unit_DM_Main.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QProcess>
#include <QRandomGenerator>
#include <QTableWidget>
#include <QTest>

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
