#include "TestDatabase.h"
#include "data/Session.h"
#include "data/Unit_Connections.h"
#include "data/Unit_Sql.h"
#include "forms/ScriptedResponder.h"
#include "forms/Unit_MyMsgDialog.h"
#include "text/Unit_SolarDate.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>

Q_DECLARE_METATYPE(TAlarm)
Q_DECLARE_METATYPE(TBtn)

namespace {
const QString SqlErrorText = QStringLiteral("خطا در اجرای دستورات پایگاه داده به وجود آمده است.");
const QString ServerLostText = QStringLiteral("خطایی در ارتباط با سرور بوجود آمده است");

struct LogRow
{
    QString title;
    QString detail;
    QString stamp;
    int user;
    int company;
};

QList<LogRow> logRows()
{
    QSqlQuery q(QSqlDatabase::database(Connection::Main, false));
    if (!q.exec(QStringLiteral(
            "SELECT ErrorTitle, ErrorDetail, EDateTime, UserID, Company FROM Main.Tbl_ErrorLog "
            "ORDER BY RecNo")))
        qFatal("cannot read the error log");
    QList<LogRow> rows;
    while (q.next())
        rows.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toInt(),
                     q.value(4).toInt()});
    return rows;
}

QStringList shownKinds()
{
    QStringList kinds;
    for (const ShownDialog &d : ScriptedResponder::shown())
        kinds << d.kind;
    return kinds;
}

// Which of the hidden pictures the dialog's icon shows.
QString picture(const TForm_MyMsgDialog &dialog)
{
    const qint64 shown = dialog.Image_View->pixmap().cacheKey();
    if (dialog.Image_View->pixmap().isNull()) return QStringLiteral("none");
    const std::pair<const QLabel *, const char *> images[] = {{dialog.Image_Warning, "warning"},
                                                              {dialog.Image_Error, "error"},
                                                              {dialog.Image_Information, "information"},
                                                              {dialog.Image_Question, "question"}};
    for (const auto &[image, name] : images)
        if (image->pixmap().cacheKey() == shown) return QString::fromLatin1(name);
    return QStringLiteral("other");
}

QString ask(TForm_MyMsgDialog &dialog, const QString &normal, const QString &error, const QString &detail,
            TAlarm alarm, TBtn buttons = {})
{
    return dialog.MyDialog(normal, error, detail, QStringLiteral("7"), QStringLiteral("3"), alarm, buttons,
                           false);
}
} // namespace

class tst_MyMsgDialog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        QVERIFY(fExecSQL(QStringLiteral("CREATE TABLE t (a integer)"))); // the table the injected text names
    }
    void cleanupTestCase() { TestDatabase::pDrop(); }
    void init()
    {
        QVERIFY(fExecSQL(QStringLiteral("DELETE FROM Main.Tbl_ErrorLog")));
        Session.UserCode = 7;
        Session.CompanyCode = 3;
        ScriptedResponder::start();
    }
    void cleanup() { ScriptedResponder::stop(); }

    void messageAndKind_data()
    {
        QTest::addColumn<QString>("normal");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QString>("detail");
        QTest::addColumn<TAlarm>("alarm");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QStringList>("buttons");
        QTest::addColumn<bool>("logged");
        const QStringList ok{"Ok"};
        QTest::newRow("both, no detail: information") << "موفق"
                                                      << "ناموفق"
                                                      << "" << TAlarm() << "موفق"
                                                      << "اطلاعات"
                                                      << "information" << ok << false;
        QTest::newRow("both with detail: logged error") << "موفق"
                                                        << "ناموفق"
                                                        << "سطر ۱" << TAlarm() << "ناموفق"
                                                        << "خطا"
                                                        << "error" << QStringList{"Ok", "More"} << true;
        QTest::newRow("error only") << ""
                                    << "ناموفق"
                                    << "" << TAlarm() << "ناموفق"
                                    << "خطا"
                                    << "error" << QStringList{"Ok", "More"} << true;
        QTest::newRow("normal only with detail") << "موفق"
                                                 << ""
                                                 << "سطر" << TAlarm() << "موفق"
                                                 << "اطلاعات"
                                                 << "information" << ok << false;
        QTest::newRow("warning") << "دقت"
                                 << ""
                                 << "" << TAlarm(TypeAlarm::msgWarning) << "دقت"
                                 << "اخطار"
                                 << "warning" << ok << false;
        QTest::newRow("question") << "حذف شود؟"
                                  << ""
                                  << "" << TAlarm(TypeAlarm::msgQuestion) << "حذف شود؟"
                                  << "سوال"
                                  << "question" << QStringList{"Yes", "No", "Cancel"} << false;
        QTest::newRow("custom has no icon") << "پیام"
                                            << ""
                                            << "" << TAlarm(TypeAlarm::msgCustom) << "پیام"
                                            << "پیام"
                                            << "none" << ok << false;
        QTest::newRow("error kind over a normal text") << "موفق"
                                                       << ""
                                                       << "" << TAlarm(TypeAlarm::msgError) << "موفق"
                                                       << "خطا"
                                                       << "error" << QStringList{"Ok", "More"} << true;
    }
    void messageAndKind()
    {
        QFETCH(QString, normal);
        QFETCH(QString, error);
        QFETCH(QString, detail);
        QFETCH(TAlarm, alarm);
        QFETCH(QString, text);
        QFETCH(QString, caption);
        QFETCH(QString, icon);
        QFETCH(QStringList, buttons);
        QFETCH(bool, logged);
        TForm_MyMsgDialog dialog;
        ask(dialog, normal, error, detail, alarm);
        QCOMPARE(shownKinds(), QStringList{"MyDialog"});
        const ShownDialog shown = ScriptedResponder::shown().first();
        QCOMPARE(shown.text, text);
        QCOMPARE(shown.caption, caption);
        QCOMPARE(shown.detail, detail);
        QCOMPARE(shown.buttons, buttons);
        QCOMPARE(picture(dialog), icon);
        QCOMPARE(dialog.Memo_MsgEnglish->layoutDirection(), Qt::RightToLeft);
        const QList<LogRow> rows = logRows();
        QCOMPARE(rows.size(), logged ? 1 : 0);
        if (logged) {
            QCOMPARE(rows.first().title, error);
            QCOMPARE(rows.first().detail, detail);
        }
    }

    // A kind of several members, or none, leaves the look of the previous call.
    void unclearKindKeepsThePreviousLook_data()
    {
        QTest::addColumn<QString>("normal");
        QTest::addColumn<QString>("error");
        QTest::addColumn<TAlarm>("alarm");
        QTest::addColumn<QString>("text");
        QTest::newRow("warning and error") << "دوم"
                                           << "" << (TypeAlarm::msgWarning | TypeAlarm::msgError) << "دوم";
        QTest::newRow("no text, no kind") << ""
                                          << "" << TAlarm() << "اول";
    }
    void unclearKindKeepsThePreviousLook()
    {
        QFETCH(QString, normal);
        QFETCH(QString, error);
        QFETCH(TAlarm, alarm);
        QFETCH(QString, text);
        TForm_MyMsgDialog dialog;
        ask(dialog, QStringLiteral("اول"), {}, {}, TypeAlarm::msgQuestion);
        ask(dialog, normal, error, QStringLiteral("جزئیات"), alarm);
        const ShownDialog second = ScriptedResponder::shown().last();
        QCOMPARE(second.text, text);
        QCOMPARE(second.caption, QStringLiteral("سوال"));
        QCOMPARE(second.buttons, QStringList({"Yes", "No", "Cancel"}));
        QCOMPARE(picture(dialog), QStringLiteral("question"));
        QVERIFY(logRows().isEmpty());
    }

    // The close box ("Close") gives the default result.
    void buttonsAndDefaultResult_data()
    {
        QTest::addColumn<TBtn>("buttons");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QStringList>("offered");
        QTest::addColumn<QString>("result");
        QTest::newRow("yes/no on a warning")
            << (TypeBtn::BtnYes | TypeBtn::BtnNo) << "Close" << QStringList{"Yes", "No"} << "Yes";
        QTest::newRow("no alone") << TBtn(TypeBtn::BtnNo) << "Close" << QStringList{"No"} << "No";
        QTest::newRow("cancel over no")
            << (TypeBtn::BtnNo | TypeBtn::BtnCancel) << "Close" << QStringList{"No", "Cancel"} << "Cancel";
        QTest::newRow("yes over cancel")
            << (TypeBtn::BtnCancel | TypeBtn::BtnYes) << "Close" << QStringList{"Yes", "Cancel"} << "Yes";
        QTest::newRow("ok over all") << TBtn(0x1f) << "Close"
                                     << QStringList{"Yes", "No", "Ok", "Cancel", "More"} << "Ok";
        QTest::newRow("more alone keeps the result")
            << TBtn(TypeBtn::BtnMore) << "Close" << QStringList{"More"} << "";
        QTest::newRow("no pressed") << (TypeBtn::BtnYes | TypeBtn::BtnNo) << "No" << QStringList{"Yes", "No"}
                                    << "No";
        QTest::newRow("cancel pressed")
            << (TypeBtn::BtnOk | TypeBtn::BtnCancel) << "Cancel" << QStringList{"Ok", "Cancel"} << "Cancel";
        QTest::newRow("hidden button cannot be pressed")
            << (TypeBtn::BtnYes | TypeBtn::BtnNo) << "Ok" << QStringList{"Yes", "No"} << "Yes";
    }
    void buttonsAndDefaultResult()
    {
        QFETCH(TBtn, buttons);
        QFETCH(QString, answer);
        QFETCH(QStringList, offered);
        QFETCH(QString, result);
        TForm_MyMsgDialog dialog;
        ScriptedResponder::queueAnswer(answer);
        QCOMPARE(ask(dialog, QStringLiteral("متن"), {}, {}, TypeAlarm::msgWarning, buttons), result);
        QCOMPARE(ScriptedResponder::shown().first().buttons, offered);
    }

    void resultSurvivesWhenNoButtonsAreGiven()
    {
        TForm_MyMsgDialog dialog;
        ScriptedResponder::queueAnswer(QStringLiteral("No"));
        QCOMPARE(ask(dialog, QStringLiteral("اول"), {}, {}, TypeAlarm::msgQuestion,
                     TypeBtn::BtnYes | TypeBtn::BtnNo),
                 QStringLiteral("No"));
        ScriptedResponder::queueAnswer(QStringLiteral("Close"));
        QCOMPARE(ask(dialog, QStringLiteral("دوم"), {}, {}, TypeAlarm::msgInformation), QStringLiteral("No"));
    }

    void detailStartsCollapsedInEveryDialog()
    {
        TForm_MyMsgDialog dialog;
        ScriptedResponder::queueAnswer(QStringLiteral("More"));
        ScriptedResponder::queueAnswer(QStringLiteral("Ok"));
        QCOMPARE(ask(dialog, {}, QStringLiteral("خطا"), QStringLiteral("جزئیات"), {}), QStringLiteral("Ok"));
        QCOMPARE(dialog.Memo_MsgEnglish->maximumHeight(), 200);
        QCOMPARE(dialog.BitBtn_More->text(), QStringLiteral("مخفی<<"));

        ScriptedResponder::queueAnswer(QStringLiteral("Ok"));
        ask(dialog, {}, QStringLiteral("خطا"), QStringLiteral("جزئیات"), {});
        QCOMPARE(dialog.Memo_MsgEnglish->maximumHeight(), 0);
        QCOMPARE(dialog.BitBtn_More->text(), QStringLiteral("بيشتر>>"));

        dialog.BitBtn_More->click();
        dialog.BitBtn_More->click();
        QCOMPARE(dialog.Memo_MsgEnglish->maximumHeight(), 0);
        QCOMPARE(dialog.BitBtn_More->text(), QStringLiteral("بيشتر>>"));
    }

    void closingStopsTheBlinkAndShowsTheIcon()
    {
        TForm_MyMsgDialog dialog;
        dialog.Image_View->hide(); // as a blink may leave it
        dialog.MyDialog(QStringLiteral("متن"), {}, {}, QStringLiteral("7"), QStringLiteral("3"), {}, {},
                        true);
        QVERIFY(!dialog.Timer->isActive());
        QVERIFY(!dialog.Image_View->isHidden());
    }

    void ctrlASelectsTheWholeDetail()
    {
        TForm_MyMsgDialog dialog;
        dialog.Memo_MsgEnglish->setPlainText(QStringLiteral("line one\nline two"));
        QTest::keyClick(dialog.Memo_MsgEnglish, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(dialog.Memo_MsgEnglish->textCursor().selectedText(),
                 QStringLiteral("line one\u2029line two"));
    }

    void layoutFromTheLeft()
    {
        TForm_MyMsgDialog dialog;
        ask(dialog, QStringLiteral("متن"), {}, {}, {}, TBtn(0x1f));
        dialog.show();
        QCOMPARE(dialog.width(), 496);
        QVERIFY(dialog.BitBtn_Yes->x() < dialog.BitBtn_Ok->x());
        QVERIFY(dialog.BitBtn_Ok->x() < dialog.BitBtn_No->x());
        QVERIFY(dialog.BitBtn_No->x() < dialog.BitBtn_Cancel->x());
        QVERIFY(dialog.BitBtn_Cancel->x() < dialog.BitBtn_More->x());
        QVERIFY(dialog.Image_View->x() < dialog.Label_MsgFarsi->x());
        dialog.hide();
    }

    // A message of six lines shows all six; a short one keeps the two-line height.
    void longMessageShown()
    {
        TForm_MyMsgDialog dialog;
        ask(dialog, QStringLiteral("یک\r\nدو\r\nسه\r\nچهار\r\nپنج\r\nشش"), {}, {}, {}, TypeBtn::BtnOk);
        dialog.show();
        QVERIFY(dialog.Label_MsgFarsi->height() > 47);
        QVERIFY(dialog.Label_MsgFarsi->height() >=
                dialog.Label_MsgFarsi->heightForWidth(dialog.Label_MsgFarsi->width()));
        QVERIFY(dialog.height() > dialog.Label_MsgFarsi->height());
        dialog.hide();
        ask(dialog, QStringLiteral("متن"), {}, {}, {}, TypeBtn::BtnOk);
        QCOMPARE(dialog.Label_MsgFarsi->maximumHeight(), 47);
    }

    void sqlErrorDialog()
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        QApplication::setOverrideCursor(Qt::WaitCursor);
        pMsgSqlError(SqlError(QStringLiteral("relation \"x\" does not exist")));
        QVERIFY(!QApplication::overrideCursor());
        QCOMPARE(shownKinds(), QStringList{"MyDialog"});
        const ShownDialog shown = ScriptedResponder::shown().first();
        QCOMPARE(shown.caption, QStringLiteral("خطا"));
        QCOMPARE(shown.text, SqlErrorText);
        QCOMPARE(shown.detail, QStringLiteral("relation \"x\" does not exist"));
        QCOMPARE(shown.buttons, QStringList({"Ok", "More"}));
        QVERIFY(!Form_MyMsgDialog()->Timer->isActive());

        const QList<LogRow> rows = logRows();
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first().user, 7);
        QCOMPARE(rows.first().company, 3);
        const QDate serverDate =
            QDate::fromString(fSqlValue(QStringLiteral("SELECT current_date::text")), Qt::ISODate);
        QCOMPARE(rows.first().stamp.left(11), fGregorianToSolar(serverDate) + u' ');
        QVERIFY(QRegularExpression(QStringLiteral("^\\d{4}/\\d{2}/\\d{2} \\d{2}:\\d{2}:\\d{2}$"))
                    .match(rows.first().stamp)
                    .hasMatch());
    }

    // A write a protected table's rule refused is told as the missing permission with where it is given,
    // not as a failed statement.
    void rightsRefusalNamesTheRight()
    {
        pMsgSqlError(
            SqlError(QStringLiteral("ERROR:  permission denied: INSERT on dbo.Tbl_Acc_StockCash needs "
                                    "right 528\nCONTEXT:  PL/pgSQL function")));
        const ShownDialog shown = ScriptedResponder::shown().last();
        QCOMPARE(shown.text, QStringLiteral("کاربر اجازه ايجاد اطلاعات را ندارد."));
        QCOMPARE(shown.detail,
                 QStringLiteral("این دسترسی در «تنظیمات سیستم» → «تنظيم محدوده دسترسي کاربران» زیر "
                                "«خزانه داري» → «اطلاعات پایه» → «تعريف صندوق» → «موجودي اوليه» → "
                                "«ايجاد» داده می شود."));
    }

    // A unique index's refusal names the value already held, not a failed statement.
    void duplicateNamesTheValue()
    {
        pMsgSqlError(SqlError(QStringLiteral(
            "ERROR:  duplicate key value violates unique constraint \"tbl_clr_definescruple_name\"\n"
            "DETAIL:  Key (company, replace(main.fun_storedletters(namescruple::text), ' '::text, ''::text))"
            "=(77, كارتن) already exists.")));
        QCOMPARE(ScriptedResponder::shown().last().text, QStringLiteral("\"كارتن\" تکراري مي باشد"));
    }

    // A refusal the server words for the user keeps every line of its message (a later one says where to
    // go), without the server's context lines or the driver's text; any other failure is no such message.
    void serverRefusalText_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QString>("message");
        QTest::newRow("one line, raised in a function")
            << "DO $$ BEGIN RAISE EXCEPTION 'سند یافت نشد'; END $$"
            << "سند یافت نشد";
        QTest::newRow("where to go on the next line")
            << "DO $$ BEGIN RAISE EXCEPTION E'نوع مشخص نشده است.\\nدر «تنظیمات» تعریف کنید.'; END $$"
            << "نوع مشخص نشده است.\nدر «تنظیمات» تعریف کنید.";
        QTest::newRow("with detail and hint")
            << "DO $$ BEGIN RAISE EXCEPTION 'مقدار نامعتبر' USING DETAIL = 'x', HINT = 'y'; END $$"
            << "مقدار نامعتبر";
        QTest::newRow("not worded for the user") << "SELECT 1/0"
                                                 << "";
    }
    void serverRefusalText()
    {
        QFETCH(QString, statement);
        QFETCH(QString, message);
        try {
            pExecSQL(statement);
            QFAIL("the statement ran");
        } catch (const SqlError &e) {
            QCOMPARE(fServerRefusalText(e), message);
            pMsgServerRefusal(e);
            const ShownDialog shown = ScriptedResponder::shown().last();
            QCOMPARE(shown.text, message.isEmpty() ? SqlErrorText : message);
        }
    }

    void errorTextsAreLoggedVerbatim_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("quote") << "column \"name\" can't be null";
        QTest::newRow("injection") << "x'); drop table t;--";
        QTest::newRow("backslash and persian") << "خطای «مقدار» \\ n'";
    }
    void errorTextsAreLoggedVerbatim()
    {
        QFETCH(QString, text);
        TForm_MyMsgDialog dialog;
        ask(dialog, {}, text, text, {});
        const QList<LogRow> rows = logRows();
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first().title, text);
        QCOMPARE(rows.first().detail, text);
        QVERIFY(fColumnExists(QStringLiteral("t")));
    }

    void errorBeforeLogInIsShownButNotLogged_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("company");
        QTest::newRow("user 0") << "0"
                                << "1";
        QTest::newRow("empty user and company") << ""
                                                << "";
    }
    void errorBeforeLogInIsShownButNotLogged()
    {
        QFETCH(QString, user);
        QFETCH(QString, company);
        TForm_MyMsgDialog dialog;
        dialog.MyDialog({}, QStringLiteral("خطا"), QStringLiteral("جزئیات"), user, company, {}, {}, false);
        QCOMPARE(shownKinds(), QStringList{"MyDialog"});
        QVERIFY(logRows().isEmpty());
    }

    void sqlErrorBeforeLogInIsNotLogged()
    {
        Session.UserCode = 0;
        pMsgSqlError(QStringLiteral("جزئیات"));
        QCOMPARE(shownKinds(), QStringList{"MyDialog"});
        QVERIFY(logRows().isEmpty());
    }

    void abortedTransactionOfTheUserDoesNotHideTheServer()
    {
        QSqlQuery main(QSqlDatabase::database(Connection::Main, false));
        QVERIFY(main.exec(QStringLiteral("BEGIN")));
        QVERIFY(!main.exec(QStringLiteral("SELECT 1/0")));
        QCOMPARE(fTransactionState(QSqlDatabase::database(Connection::Main, false)),
                 TransactionState::Failed);
        pMsgSqlError(QStringLiteral("division by zero"));
        QVERIFY(main.exec(QStringLiteral("ROLLBACK")));
        QCOMPARE(shownKinds(), QStringList{"MyDialog"});
        QCOMPARE(logRows().size(), 1);
        QCOMPARE(logRows().first().detail, QStringLiteral("division by zero"));
    }

    void rollbackOfTheUserKeepsTheLogRow()
    {
        QSqlQuery main(QSqlDatabase::database(Connection::Main, false));
        QVERIFY(main.exec(QStringLiteral("BEGIN")));
        pMsgSqlError(QStringLiteral("خطا"));
        QVERIFY(main.exec(QStringLiteral("ROLLBACK")));
        QCOMPARE(logRows().size(), 1);
    }

    void failedLogInsertShowsNothingMore()
    {
        QVERIFY(fExecSQL(QStringLiteral("ALTER TABLE Main.Tbl_ErrorLog RENAME TO tbl_errorlog_away")));
        pMsgSqlError(QStringLiteral("جزئیات"));
        QVERIFY(fExecSQL(QStringLiteral("ALTER TABLE Main.tbl_errorlog_away RENAME TO Tbl_ErrorLog")));
        QCOMPARE(shownKinds(), QStringList{"MyDialog"});
    }

    void unreachableServerEndsTheProgramAfterTheDialog()
    {
        const QSqlDatabase tunnel = QSqlDatabase::database(Connection::Tunnel, false);
        QSqlQuery q(tunnel);
        QVERIFY(q.exec(QStringLiteral("SELECT pg_backend_pid()")) && q.next());
        QVERIFY(fExecSQL(QStringLiteral("SELECT pg_terminate_backend(?)"), QVariantList{q.value(0)}));
        q.finish();

        pMsgSqlError(QStringLiteral("جزئیات"));
        QCOMPARE(shownKinds(), QStringList({"MessageDlg", "MyDialog", "Exit"}));
        QCOMPARE(ScriptedResponder::shown().first().text, ServerLostText);
        QCOMPARE(ScriptedResponder::shown().first().buttons, QStringList{"OK"});
        QCOMPARE(ScriptedResponder::shown().last().text, QStringLiteral("1"));

        QVERIFY(fOpenConnection(Connection::Tunnel, fConnectionTarget(Connection::Main)).isEmpty());
        QVERIFY(logRows().isEmpty());
    }
};

QTEST_MAIN(tst_MyMsgDialog)
#include "tst_mymsgdialog.moc"
