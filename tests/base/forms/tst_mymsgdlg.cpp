#include "forms/MyMsgDlg.h"
#include "forms/ScriptedResponder.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>

Q_DECLARE_METATYPE(MsgDlgType)
Q_DECLARE_METATYPE(MsgDlgBtn)
Q_DECLARE_METATYPE(MsgDlgButtons)

namespace {
const MsgDlgButtons YesNo{MsgDlgBtn::Yes, MsgDlgBtn::No};
const MsgDlgButtons YesNoCancel{MsgDlgBtn::Yes, MsgDlgBtn::No, MsgDlgBtn::Cancel};
const MsgDlgButtons AllButtons{MsgDlgBtn::Yes,     MsgDlgBtn::No,       MsgDlgBtn::OK,     MsgDlgBtn::Cancel,
                               MsgDlgBtn::Abort,   MsgDlgBtn::Retry,    MsgDlgBtn::Ignore, MsgDlgBtn::All,
                               MsgDlgBtn::NoToAll, MsgDlgBtn::YesToAll, MsgDlgBtn::Help,   MsgDlgBtn::Close};
} // namespace

class tst_MyMsgDlg : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { ScriptedResponder::start(); }
    void cleanup() { ScriptedResponder::stop(); }

    // The answer "" leaves the box to its default; "Escape" is the Escape key; an unknown key is the close
    // box.
    void defaultAndEscape_data()
    {
        QTest::addColumn<MsgDlgButtons>("buttons");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("expected");
        QTest::newRow("yes/no/cancel default") << YesNoCancel << "" << int(mrYes);
        QTest::newRow("yes/no/cancel escape") << YesNoCancel << "Escape" << int(mrCancel);
        QTest::newRow("yes/no default") << YesNo << "" << int(mrYes);
        QTest::newRow("yes/no escape") << YesNo << "Escape" << int(mrNo);
        QTest::newRow("yes/no close box") << YesNo << "Close" << int(mrNo);
        QTest::newRow("yes/all/cancel default")
            << MsgDlgButtons{MsgDlgBtn::Yes, MsgDlgBtn::All, MsgDlgBtn::Cancel} << "" << int(mrYes);
        QTest::newRow("ok before yes") << MsgDlgButtons{MsgDlgBtn::Yes, MsgDlgBtn::OK} << "" << int(mrOk);
        QTest::newRow("ok/cancel escape")
            << MsgDlgButtons{MsgDlgBtn::OK, MsgDlgBtn::Cancel} << "Escape" << int(mrCancel);
        QTest::newRow("escape: no before ok")
            << MsgDlgButtons{MsgDlgBtn::No, MsgDlgBtn::OK} << "Escape" << int(mrNo);
        QTest::newRow("ok alone escape") << MsgDlgButtons{MsgDlgBtn::OK} << "Escape" << int(mrOk);
        QTest::newRow("abort/retry/ignore default")
            << MsgDlgButtons{MsgDlgBtn::Abort, MsgDlgBtn::Retry, MsgDlgBtn::Ignore} << "" << int(mrRetry);
        QTest::newRow("abort/retry/ignore escape")
            << MsgDlgButtons{MsgDlgBtn::Abort, MsgDlgBtn::Retry, MsgDlgBtn::Ignore} << "Escape"
            << int(mrCancel);
        QTest::newRow("no default rule: first button")
            << MsgDlgButtons{MsgDlgBtn::Ignore, MsgDlgBtn::Abort} << "" << int(mrAbort);
        QTest::newRow("close button")
            << MsgDlgButtons{MsgDlgBtn::OK, MsgDlgBtn::Close} << "Close" << int(mrClose);
        QTest::newRow("key not offered") << YesNo << "OK" << int(mrNo);
    }
    void defaultAndEscape()
    {
        QFETCH(MsgDlgButtons, buttons);
        QFETCH(QString, answer);
        QFETCH(int, expected);
        if (!answer.isEmpty()) ScriptedResponder::queueAnswer(answer);
        QCOMPARE(fMyMessageDlg(QStringLiteral("متن"), MsgDlgType::Confirmation, buttons), expected);
    }

    void explicitDefault_data()
    {
        QTest::addColumn<MsgDlgButtons>("buttons");
        QTest::addColumn<MsgDlgBtn>("wanted");
        QTest::addColumn<int>("expected");
        QTest::newRow("no offered") << YesNo << MsgDlgBtn::No << int(mrNo);
        QTest::newRow("cancel offered") << YesNoCancel << MsgDlgBtn::Cancel << int(mrCancel);
        QTest::newRow("not offered: usual rule") << YesNo << MsgDlgBtn::Cancel << int(mrYes);
        QTest::newRow("help never answers")
            << MsgDlgButtons{MsgDlgBtn::Help, MsgDlgBtn::Retry} << MsgDlgBtn::Help << int(mrRetry);
    }
    void explicitDefault()
    {
        QFETCH(MsgDlgButtons, buttons);
        QFETCH(MsgDlgBtn, wanted);
        QFETCH(int, expected);
        QCOMPARE(fMyMessageDlgDefault(QStringLiteral("متن"), MsgDlgType::Warning, buttons, 0, wanted),
                 expected);
        QCOMPARE(ScriptedResponder::shown().size(), 1);
    }

    void eachButtonGivesItsResult_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("expected");
        const std::pair<const char *, int> results[] = {
            {"Yes", mrYes},           {"No", mrNo},       {"OK", mrOk},
            {"Cancel", mrCancel},     {"Abort", mrAbort}, {"Retry", mrRetry},
            {"Ignore", mrIgnore},     {"All", mrAll},     {"NoToAll", mrNoToAll},
            {"YesToAll", mrYesToAll}, {"Close", mrClose}};
        for (const auto &[key, result] : results)
            QTest::newRow(key) << QString::fromLatin1(key) << result;
    }
    void eachButtonGivesItsResult()
    {
        QFETCH(QString, key);
        QFETCH(int, expected);
        ScriptedResponder::queueAnswer(key);
        QCOMPARE(fMyMessageDlg(QStringLiteral("متن"), MsgDlgType::Information, AllButtons), expected);
    }

    void helpKeepsTheBoxOpen()
    {
        ScriptedResponder::queueAnswer(QStringLiteral("Help"));
        ScriptedResponder::queueAnswer(QStringLiteral("No"));
        QCOMPARE(fMyMessageDlg(QStringLiteral("متن"), MsgDlgType::Confirmation,
                               {MsgDlgBtn::Yes, MsgDlgBtn::No, MsgDlgBtn::Help}),
                 int(mrNo));
        QCOMPARE(ScriptedResponder::shown().size(), 2);
    }

    void captions_data()
    {
        QTest::addColumn<MsgDlgType>("type");
        QTest::addColumn<QString>("caption");
        QTest::newRow("warning") << MsgDlgType::Warning << "هشدار";
        QTest::newRow("error") << MsgDlgType::Error << "خطا";
        QTest::newRow("information") << MsgDlgType::Information << "جهت اطلاع";
        QTest::newRow("confirmation") << MsgDlgType::Confirmation << "تاييد";
        QTest::newRow("custom: the application's title") << MsgDlgType::Custom << "عنوان برنامه";
    }
    void captions()
    {
        QFETCH(MsgDlgType, type);
        QFETCH(QString, caption);
        QGuiApplication::setApplicationDisplayName(QStringLiteral("عنوان برنامه"));
        fMyMessageDlg(QStringLiteral("متن"), type, {MsgDlgBtn::OK});
        QCOMPARE(ScriptedResponder::shown().last().caption, caption);
        const auto box = fCreateMyMessageDialog(QStringLiteral("متن"), type, {MsgDlgBtn::OK});
        QCOMPARE(box->findChild<QLabel *>(QStringLiteral("Icon"))->pixmap().isNull(),
                 type == MsgDlgType::Custom);
    }

    void recordsTextAndButtonsInTheirOrder()
    {
        fMyMessageDlg(QStringLiteral("آیا حذف شود؟"), MsgDlgType::Confirmation,
                      {MsgDlgBtn::Cancel, MsgDlgBtn::No, MsgDlgBtn::Yes});
        const ShownDialog shown = ScriptedResponder::shown().value(0);
        QCOMPARE(shown.kind, QStringLiteral("MessageDlg"));
        QCOMPARE(shown.text, QStringLiteral("آیا حذف شود؟"));
        QCOMPARE(shown.buttons, QStringList({"Yes", "No", "Cancel"}));
    }

    void buttonCaptionsStandSideBySideFromTheRight()
    {
        const auto box = fCreateMyMessageDialog(QStringLiteral("متن"), MsgDlgType::Confirmation, AllButtons);
        box->show();
        const QStringList captions{"بله",      "خير", "تاييد",         "انصراف",    "بي خيال", "سعي مجدد",
                                   "چشم پوشي", "همه", "انصراف از همه", "تاييد همه", "کمک",     "بستن"};
        QList<QPushButton *> buttons = box->findChildren<QPushButton *>();
        std::sort(buttons.begin(), buttons.end(),
                  [](QPushButton *a, QPushButton *b) { return a->x() > b->x(); });
        QStringList shownCaptions;
        for (QPushButton *b : buttons) {
            QCOMPARE(b->y(), buttons.first()->y());
            shownCaptions << b->text();
        }
        QCOMPARE(shownCaptions, captions);

        const QWidget *icon = box->findChild<QLabel *>(QStringLiteral("Icon"));
        const QWidget *text = box->findChild<QLabel *>(QStringLiteral("Message"));
        QVERIFY(icon->x() > text->x());
    }

    void textIsIndentedAndWrapsAtHalfTheScreen()
    {
        const QString longText = QStringLiteral("کلمه ").repeated(400);
        const auto box = fCreateMyMessageDialog(longText, MsgDlgType::Information, {MsgDlgBtn::OK});
        const auto *label = box->findChild<QLabel *>(QStringLiteral("Message"));
        QCOMPARE(label->text(), QStringLiteral("    ") + longText);
        QVERIFY(label->width() <= QGuiApplication::primaryScreen()->availableGeometry().width() / 2 + 4);
        QVERIFY(label->height() > 5 * label->fontMetrics().height());
    }

    // A detail stands under the message, as wide, wrapped, and is recorded apart from the message's text.
    void detailUnderTheMessage()
    {
        const QString detail = QStringLiteral("این دسترسی در «تنظیمات سیستم» داده می شود. ").repeated(6);
        const auto box = fCreateMyMessageDialog(QStringLiteral("کاربر اجازه ايجاد اطلاعات را ندارد."),
                                                MsgDlgType::Error, {MsgDlgBtn::OK}, std::nullopt, detail);
        box->show();
        const auto *message = box->findChild<QLabel *>(QStringLiteral("Message"));
        const auto *under = box->findChild<QLabel *>(QStringLiteral("Detail"));
        QVERIFY(under && under->isVisible());
        QCOMPARE(under->text(), detail);
        QVERIFY(under->y() >= message->y() + message->height());
        QCOMPARE(under->width(), message->width());
        QVERIFY(under->height() > under->fontMetrics().height());
        fMyMessageDlgDetail(QStringLiteral("متن"), detail, MsgDlgType::Error, {MsgDlgBtn::OK});
        QCOMPARE(ScriptedResponder::shown().value(0).text, QStringLiteral("متن"));
        QCOMPARE(ScriptedResponder::shown().value(0).detail, detail);
    }

    // The real keys, on a box that is shown but never waited on.
    void keyboard_data()
    {
        QTest::addColumn<MsgDlgButtons>("buttons");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("expected");
        QTest::newRow("enter presses yes") << YesNoCancel << int(Qt::Key_Return) << int(mrYes);
        QTest::newRow("escape presses cancel") << YesNoCancel << int(Qt::Key_Escape) << int(mrCancel);
        QTest::newRow("escape presses no") << YesNo << int(Qt::Key_Escape) << int(mrNo);
        QTest::newRow("escape presses ok")
            << MsgDlgButtons{MsgDlgBtn::OK} << int(Qt::Key_Escape) << int(mrOk);
    }
    void keyboard()
    {
        QFETCH(MsgDlgButtons, buttons);
        QFETCH(int, key);
        QFETCH(int, expected);
        const auto box = fCreateMyMessageDialog(QStringLiteral("متن"), MsgDlgType::Confirmation, buttons);
        box->show();
        QTest::keyClick(box.get(), Qt::Key(key));
        QVERIFY(!box->isVisible());
        QCOMPARE(box->result(), expected);
    }

    void closeBoxActsAsEscape()
    {
        const auto box = fCreateMyMessageDialog(QStringLiteral("متن"), MsgDlgType::Confirmation, YesNo);
        box->show();
        box->close();
        QCOMPARE(box->result(), int(mrNo));
    }

    void ctrlCCopiesTheBox()
    {
        const auto box = fCreateMyMessageDialog(QStringLiteral("متن"), MsgDlgType::Warning, YesNo);
        QTest::keyClick(box.get(), Qt::Key_C, Qt::ControlModifier);
        const QString divider = QString(27, u'-') + u'\n';
        QCOMPARE(QApplication::clipboard()->text(),
                 divider + "هشدار\n" + divider + "    متن\n" + divider + "بله   خير   \n" + divider);
    }
};

QTEST_MAIN(tst_MyMsgDlg)
#include "tst_mymsgdlg.moc"
