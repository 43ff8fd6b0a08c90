#include "forms/ScriptedResponder.h"
#include "forms/Unit_Messages.h"

#include <QApplication>
#include <QTest>
#include <functional>

using Call = std::function<int()>;
Q_DECLARE_METATYPE(Call)

namespace {
// Two words, so that a lost or doubled blank around the caller's word shows.
const QString Word = QStringLiteral("کد کالا");

const QString ErrorCaption = QStringLiteral("خطا");
const QString InfoCaption = QStringLiteral("جهت اطلاع");
const QString WarningCaption = QStringLiteral("هشدار");
const QString ConfirmCaption = QStringLiteral("تاييد");
const QStringList Ok{"OK"};
const QStringList YesNo{"Yes", "No"};
const QStringList YesNoCancel{"Yes", "No", "Cancel"};

Call tell(void (*routine)(const QString &), const QString &text)
{
    return [=] {
        routine(text);
        return int(mrNone);
    };
}
Call ask(int (*routine)(const QString &), const QString &text)
{
    return [=] { return routine(text); };
}
} // namespace

class tst_Messages : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        ScriptedResponder::start();
        // A waiting cursor pushed twice, as nested waits leave it.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    void cleanup()
    {
        ScriptedResponder::stop();
        pDefaultCursor();
    }

    void boxes_data()
    {
        QTest::addColumn<Call>("call");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QStringList>("buttons");
        QTest::addColumn<bool>("arrow");
        QTest::newRow("pMsgError") << tell(pMsgError, Word) << Word << ErrorCaption << Ok << true;
        QTest::newRow("pMsgError2") << tell(pMsgError2, Word) << Word << ErrorCaption << Ok << true;
        QTest::newRow("pMsgInfo") << tell(pMsgInfo, Word) << Word << InfoCaption << Ok << true;
        QTest::newRow("pMsgDuplicate")
            << tell(pMsgDuplicate, Word) << "کد کالا تکراري مي باشد" << ErrorCaption << Ok << true;
        QTest::newRow("pMsgEnter") << tell(pMsgEnter, Word) << "لطفا کد کالا را وارد کنيد." << ErrorCaption
                                   << Ok << true;
        QTest::newRow("pMsgInvalid") << tell(pMsgInvalid, Word) << "کد کالا نامعتبر مي باشد." << ErrorCaption
                                     << Ok << true;
        QTest::newRow("pMsgNotExist")
            << tell(pMsgNotExist, Word) << "کد کالا وجود ندارد." << ErrorCaption << Ok << true;
        QTest::newRow("pMsgDigitFormat")
            << tell(pMsgDigitFormat, "8") << "فرمت استاندارد 8 رقمي مي باشد." << ErrorCaption << Ok << true;
        QTest::newRow("pMsgNotAllowed")
            << tell(pMsgNotAllowed, "حذف") << "اين رکورد قابل حذف نمي باشد." << InfoCaption << Ok << true;
        QTest::newRow("pMsgUsedIn") << tell(pMsgUsedIn, Word)
                                    << "از رکورد انتخابی در \"کد کالا\" استفاده شده است." << ErrorCaption
                                    << Ok << true;
        QTest::newRow("pMsgNoPermission")
            << tell(pMsgNoPermission, "ويرايش") << "کاربر اجازه ويرايش اطلاعات را ندارد." << ErrorCaption
            << Ok << true;
        QTest::newRow("pMsgSelect") << tell(pMsgSelect, Word) << "کد کالا را انتخاب کنيد." << WarningCaption
                                    << Ok << true;
        QTest::newRow("fMsgDelete") << Call(fMsgDelete) << "آيا اطلاعات حذف شود؟" << ConfirmCaption << YesNo
                                    << true;
        QTest::newRow("fMsgCreateNew")
            << ask(fMsgCreateNew, Word) << "آيا کد کالا جديد ايجاد شود؟" << ConfirmCaption << YesNo << true;
        QTest::newRow("fMsgSave keeps the cursor")
            << Call(fMsgSave) << "آيا اطلاعات ذخيره شود؟" << ConfirmCaption << YesNoCancel << false;
        QTest::newRow("fMsgYesAllCancel") << ask(fMsgYesAllCancel, Word) << Word << ConfirmCaption
                                          << QStringList{"Yes", "Cancel", "All"} << true;
        QTest::newRow("fMsgConfirm") << ask(fMsgConfirm, Word) << Word << ConfirmCaption << YesNo << true;
        QTest::newRow("fMsgYesNo") << Call([] { return fMsgYesNo(Word, MsgDlgBtn::No); }) << Word
                                   << WarningCaption << YesNo << true;
        QTest::newRow("fMsgQuestion mode 3")
            << Call([] { return fMsgQuestion(Word, 3); }) << Word << InfoCaption << YesNoCancel << true;
        QTest::newRow("fMsgQuestion mode 2: no cancel")
            << Call([] { return fMsgQuestion(Word, 2); }) << Word << InfoCaption << YesNo << true;
    }
    void boxes()
    {
        QFETCH(Call, call);
        QFETCH(QString, text);
        QFETCH(QString, caption);
        QFETCH(QStringList, buttons);
        QFETCH(bool, arrow);
        call();
        const QList<ShownDialog> shown = ScriptedResponder::shown();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].kind, QStringLiteral("MessageDlg"));
        QCOMPARE(shown[0].text, text);
        QCOMPARE(shown[0].caption, caption);
        QCOMPARE(shown[0].buttons, buttons);
        QCOMPARE(QApplication::overrideCursor() == nullptr, arrow);
    }

    // The answer "" leaves the box to its default button; "Escape" is the Escape key.
    void answers_data()
    {
        QTest::addColumn<Call>("call");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("expected");
        const Call yesNoDefaultNo = [] { return fMsgYesNo(Word, MsgDlgBtn::No); };
        const Call yesNoDefaultYes = [] { return fMsgYesNo(Word); };
        const Call questionMode2 = [] { return fMsgQuestion(Word, 2); };
        const Call questionMode3 = [] { return fMsgQuestion(Word, 3); };
        QTest::newRow("delete yes") << Call(fMsgDelete) << "Yes" << int(mrYes);
        QTest::newRow("delete no") << Call(fMsgDelete) << "No" << int(mrNo);
        QTest::newRow("delete escape") << Call(fMsgDelete) << "Escape" << int(mrNo);
        QTest::newRow("delete default") << Call(fMsgDelete) << "" << int(mrYes);
        QTest::newRow("create new yes") << ask(fMsgCreateNew, Word) << "Yes" << int(mrYes);
        QTest::newRow("create new escape") << ask(fMsgCreateNew, Word) << "Escape" << int(mrNo);
        QTest::newRow("save yes") << Call(fMsgSave) << "Yes" << int(mrYes);
        QTest::newRow("save no") << Call(fMsgSave) << "No" << int(mrNo);
        QTest::newRow("save cancel") << Call(fMsgSave) << "Cancel" << int(mrCancel);
        QTest::newRow("save escape") << Call(fMsgSave) << "Escape" << int(mrCancel);
        QTest::newRow("yes/all/cancel yes") << ask(fMsgYesAllCancel, Word) << "Yes" << int(mrYes);
        QTest::newRow("yes/all/cancel all") << ask(fMsgYesAllCancel, Word) << "All" << int(mrAll);
        QTest::newRow("yes/all/cancel cancel") << ask(fMsgYesAllCancel, Word) << "Cancel" << int(mrCancel);
        QTest::newRow("yes/all/cancel escape") << ask(fMsgYesAllCancel, Word) << "Escape" << int(mrCancel);
        QTest::newRow("yes/all/cancel default") << ask(fMsgYesAllCancel, Word) << "" << int(mrYes);
        QTest::newRow("confirm no") << ask(fMsgConfirm, Word) << "No" << int(mrNo);
        QTest::newRow("confirm escape") << ask(fMsgConfirm, Word) << "Escape" << int(mrNo);
        QTest::newRow("yes/no default no") << yesNoDefaultNo << "" << int(mrNo);
        QTest::newRow("yes/no default no, yes") << yesNoDefaultNo << "Yes" << int(mrYes);
        QTest::newRow("yes/no default yes") << yesNoDefaultYes << "" << int(mrYes);
        QTest::newRow("question mode 3 cancel") << questionMode3 << "Cancel" << int(mrCancel);
        QTest::newRow("question mode 3 escape") << questionMode3 << "Escape" << int(mrCancel);
        QTest::newRow("question mode 2 escape") << questionMode2 << "Escape" << int(mrNo);
        QTest::newRow("question mode 2 cancel not offered") << questionMode2 << "Cancel" << int(mrNo);
    }
    void answers()
    {
        QFETCH(Call, call);
        QFETCH(QString, answer);
        QFETCH(int, expected);
        if (!answer.isEmpty()) ScriptedResponder::queueAnswer(answer);
        QCOMPARE(call(), expected);
    }

    void balloons_data()
    {
        QTest::addColumn<Call>("call");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("icon");
        const QString attention = QStringLiteral("توجه");
        const auto status = [](int kind) {
            return Call([kind] {
                pBalloonStatus(kind);
                return 0;
            });
        };
        QTest::newRow("status 1") << status(1) << attention << "اطلاعات ثبت شد."
                                  << "Information";
        QTest::newRow("status 2") << status(2) << attention << "اطلاعات بروز رسانی شد"
                                  << "Information";
        QTest::newRow("status 4") << status(4) << attention << "اطلاعات در حال بروز رسانی میباشد"
                                  << "Information";
        QTest::newRow("status 8") << status(8) << attention << "اطلاعات حذف شد."
                                  << "Information";
        QTest::newRow("status 16") << status(16) << attention << "متاسفانه ثبت اطلاعات با مشکل مواجه شد!"
                                   << "Error";
        QTest::newRow("changed") << tell(pBalloonChanged, "سال مالي") << attention << "سال مالي تغيير کرد."
                                 << "Information";
        QTest::newRow("created") << tell(pBalloonCreated, "سال مالي") << attention << "سال مالي ايجاد شد."
                                 << "Information";
        QTest::newRow("done") << tell(pBalloonDone, "عمليات پشتيبان گيري") << attention
                              << "عمليات پشتيبان گيري با موفقيت انجام شد."
                              << "Information";
        QTest::newRow("hint with its own title") << Call([] {
            pBalloonHint(QStringLiteral("خطا"), Word, BalloonFlags::bfError);
            return 0;
        }) << "خطا" << Word << "Error";
    }
    void balloons()
    {
        QFETCH(Call, call);
        QFETCH(QString, title);
        QFETCH(QString, text);
        QFETCH(QString, icon);
        call();
        const QList<ShownDialog> shown = ScriptedResponder::shown();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].kind, QStringLiteral("Balloon"));
        QCOMPARE(shown[0].caption, title);
        QCOMPARE(shown[0].text, text);
        QCOMPARE(shown[0].detail, icon);
        QVERIFY(QApplication::overrideCursor() == nullptr);
    }

    void otherStatusKindsShowNothing_data()
    {
        QTest::addColumn<int>("kind");
        for (int kind : {0, 3, 5, 32, -1})
            QTest::addRow("%d", kind) << kind;
    }
    void otherStatusKindsShowNothing()
    {
        QFETCH(int, kind);
        pBalloonStatus(kind);
        QVERIFY(ScriptedResponder::shown().isEmpty());
    }
};

QTEST_MAIN(tst_Messages)
#include "tst_messages.moc"
