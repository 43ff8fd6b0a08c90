#include "TestDatabase.h"
#include "UserRoles.h"
#include "chart/Unit_Acc_Chart.h"
#include "chart/Unit_Acc_DefineMoein.h"
#include "controls/MyEdit.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Sql.h"
#include "forms/ScriptedResponder.h"
#include "forms/Unit_MultiList.h"

#include <QAction>
#include <QListWidget>
#include <QScopeGuard>
#include <QTest>

namespace {
bool run(const QString &sql, const QVariantList &values = {})
{
    if (fExecSQL(sql, values)) return true;
    qWarning("%s: %s", qPrintable(sql), qPrintable(fLastSqlError()));
    return false;
}

QString formalOf(int recNo)
{
    return fSqlValue(QStringLiteral("SELECT Formal FROM Tbl_Acc_DefineMoein WHERE RecNo = ?"), {recNo});
}

void pTick(QListWidget *list, const QList<int> &kinds)
{
    for (int i = 0; i < list->count(); ++i)
        list->item(i)->setCheckState(kinds.contains(i + 1) ? Qt::Checked : Qt::Unchecked);
}
} // namespace

// The Moein window: the code it composes, the detail kinds it stores, the question before a kinds change,
// and the refusals of a used Moein.
class tst_DefineMoein : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        ScriptedResponder::start();
        pSetRightsLookup([](int, int, int right) { return right >= 411 && right <= 414; });
        Session.CompanyCode = 1;
        Session.CompanyIsPrimary = true;
        Session.FiscalYearStart = QStringLiteral("1402/01/01");
        Session.AccLenGroup = 1;
        Session.AccLenTotal = 2;
        Session.AccLenMoein = 4;
        QVERIFY(run(QStringLiteral(
            "DELETE FROM Main.Tbl_SystemManager WHERE Company = 1;"
            " INSERT INTO Main.Tbl_SystemManager (Company, AccLenGroup, AccLenTotal, AccLenMoein)"
            " VALUES (1, 1, 2, 4);"
            " INSERT INTO Tbl_Acc_DefineGroup (Company, RecNo, CodeGroup, NameGroup)"
            " VALUES (1, 1, '1', 'دارایی');"
            " INSERT INTO Tbl_Acc_DefineTotal (Company, RecNo, RefGroup, CodeTotal, NameTotal)"
            " VALUES (1, 10, 1, '11', 'صندوق')")));
    }

    void cleanupTestCase()
    {
        UserRoles::pDropRoles();
        pSetRightsLookup({});
        ScriptedResponder::stop();
        TestDatabase::pDrop();
    }

    void init()
    {
        ScriptedResponder::clear();
        QVERIFY(run(
            QStringLiteral("DROP TABLE IF EXISTS Tbl_Exr_OperationMoein;"
                           " TRUNCATE Tbl_Acc_HeadDocumentAccounting CASCADE;"
                           " DELETE FROM Tbl_Acc_DefineMoein;"
                           " INSERT INTO Tbl_Acc_DefineMoein (Company, RecNo, RefTotal, CodeMoein, NameMoein,"
                           " Formal) VALUES (1, 20, 10, '1101', 'صندوق ریالی', '{2}')")));
    }

    // At the window's own size every detail kind's title is whole beside the flags.
    void kindTitlesReadable()
    {
        TForm_Acc_DefineMoein form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        const QListWidget *list = form.CheckListBox_Formal;
        QVERIFY(list->viewport()->width() >= list->sizeHintForColumn(0));
    }

    // Reached from another module's Moein list by a user short of the chart's rights, the window offers
    // only the verbs he holds; the server refuses the others as well.
    void verbsByRightsHeld_data()
    {
        QTest::addColumn<QList<int>>("held");
        QTest::addColumn<QString>("offered"); // New, Edit, Delete, DeleteSelected, FlagsEdit as 0/1
        QTest::newRow("none") << QList<int>{} << QStringLiteral("00000");
        QTest::newRow("new only") << QList<int>{411} << QStringLiteral("10000");
        QTest::newRow("edit and delete") << QList<int>{412, 413} << QStringLiteral("01111");
        QTest::newRow("all") << QList<int>{411, 412, 413, 414} << QStringLiteral("11111");
    }

    void verbsByRightsHeld()
    {
        QFETCH(QList<int>, held);
        QFETCH(QString, offered);
        pSetRightsLookup([held](int, int, int right) { return held.contains(right); });
        TForm_Acc_DefineMoein form;
        form.pManagerForm(QStringLiteral("11"), QStringLiteral("صندوق"), 10);
        QString shown;
        for (const QAction *verb :
             {form.AclNew, form.AclEdit, form.AclDelete, form.AclDeleteSelected, form.AclFlagsEdit})
            shown += verb->isEnabled() ? u'1' : u'0';
        pSetRightsLookup([](int, int, int right) { return right >= 411 && right <= 414; });
        QCOMPARE(shown, offered);
    }

    // Items 2, 4 and 8 give {2}{4}{8}; the code is the Kol's followed by the typed digits.
    void newMoeinUnderItsKol()
    {
        TForm_Acc_DefineMoein form;
        form.pManagerForm(QStringLiteral("11"), QStringLiteral("صندوق"), 10);
        form.AclNewExecute();
        QVERIFY(form.AclOk->isEnabled());
        form.MyEdit_CodeMoein->setText(QStringLiteral("02"));
        form.MyEdit_NameMoein->setText(QStringLiteral("صندوق ارزی"));
        pTick(form.CheckListBox_Formal, {2, 4, 8});
        form.AclOk->trigger();
        QVERIFY(!form.AclOk->isEnabled());
        QCOMPARE(fSqlValue(QStringLiteral("SELECT CodeMoein || '/' || RefTotal || '/' || Formal FROM"
                                          " Tbl_Acc_DefineMoein WHERE NameMoein = 'صندوق ارزی'")),
                 QStringLiteral("1102/10/{2}{4}{8}"));
    }

    // A stored Moein's edit is written; one read before another writer's change is refused naming who
    // changed it, the other change kept, and the window shows what is stored once the user asks for it.
    void editRefusedAfterAnotherChange()
    {
        TForm_Acc_DefineMoein form;
        form.pManagerForm(QStringLiteral("11"), QStringLiteral("صندوق"), 10);
        form.AclEdit->trigger();
        form.MyEdit_NameMoein->setText(QStringLiteral("صندوق ارزی"));
        form.AclOk->trigger();
        QVERIFY(!form.AclOk->isEnabled());
        const QString stored = QStringLiteral("SELECT NameMoein || '/' || NameMoeinEN FROM"
                                              " Tbl_Acc_DefineMoein WHERE RecNo = 20");
        QCOMPARE(fSqlValue(stored), QStringLiteral("صندوق ارزی/"));
        form.AclEdit->trigger();
        form.MyEdit_NameMoein->setText(QStringLiteral("صندوق اول"));
        QVERIFY(run(QStringLiteral("UPDATE Tbl_Acc_DefineMoein SET NameMoeinEN = 'Cash' WHERE RecNo = 20")));
        ScriptedResponder::clear();
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        form.AclOk->trigger();
        QVERIFY2(ScriptedResponder::shownTexts().value(0).startsWith(
                     QStringLiteral("اطلاعات پس از خواندن توسط کاربر سیستم در ")),
                 qPrintable(ScriptedResponder::shownTexts().join(u'|')));
        QCOMPARE(fSqlValue(stored), QStringLiteral("صندوق ارزی/Cash"));
        QVERIFY(!form.AclOk->isEnabled());
        QCOMPARE(form.MyEdit_NameMoein->text(), QStringLiteral("صندوق ارزی"));
    }

    // A used Moein's flags are written by their own edit, which is refused once another writer changed the
    // Moein after the edit began.
    void flagsEditRefusedAfterAnotherChange()
    {
        TForm_Acc_DefineMoein form;
        form.pManagerForm(QStringLiteral("11"), QStringLiteral("صندوق"), 10);
        const QString stored = QStringLiteral("SELECT IsDetection || '/' || coalesce(NameMoeinEN, '-') FROM"
                                              " Tbl_Acc_DefineMoein WHERE RecNo = 20");
        form.AclFlagsEditExecute();
        form.CheckBox_IsDetection->setChecked(true);
        form.AclFlagsOkExecute();
        QCOMPARE(fSqlValue(stored), QStringLiteral("1/-"));
        form.AclFlagsEditExecute();
        form.CheckBox_IsDetection->setChecked(false);
        QVERIFY(run(QStringLiteral("UPDATE Tbl_Acc_DefineMoein SET NameMoeinEN = 'Cash' WHERE RecNo = 20")));
        ScriptedResponder::clear();
        ScriptedResponder::queueAnswer(QStringLiteral("No"));
        form.AclFlagsOkExecute();
        QVERIFY2(ScriptedResponder::shownTexts().value(0).startsWith(
                     QStringLiteral("اطلاعات پس از خواندن توسط کاربر سیستم در ")),
                 qPrintable(ScriptedResponder::shownTexts().join(u'|')));
        QCOMPARE(fSqlValue(stored), QStringLiteral("1/Cash"));
    }

    // Opened for another Kol from the Kol window, a new Moein shows that Kol's code and title, not those of
    // the row the window showed before.
    void newMoeinShowsItsKol()
    {
        QVERIFY(run(QStringLiteral("INSERT INTO Tbl_Acc_DefineTotal (Company, RecNo, RefGroup, CodeTotal,"
                                   " NameTotal) VALUES (1, 11, 1, '12', 'بانک') ON CONFLICT DO NOTHING")));
        TForm_Acc_DefineMoein form;
        form.pManagerForm(QStringLiteral("11"), QStringLiteral("صندوق"), 10);
        QCOMPARE(form.MyEdit_NameTotal->text(), QStringLiteral("صندوق"));
        form.pManagerForm(QStringLiteral("12"), QStringLiteral("بانک"), 11);
        form.AclNewExecute();
        QCOMPARE(form.MyEdit_CodeTotal->text(), QStringLiteral("12"));
        QCOMPARE(form.MyEdit_NameTotal->text(), QStringLiteral("بانک"));
        form.MyEdit_CodeMoein->setText(QStringLiteral("01"));
        form.MyEdit_NameMoein->setText(QStringLiteral("بانک ملی"));
        form.AclOk->trigger();
        QVERIFY(!form.AclOk->isEnabled());
        QCOMPARE(fSqlValue(QStringLiteral("SELECT CodeMoein || '/' || RefTotal FROM Tbl_Acc_DefineMoein"
                                          " WHERE NameMoein = 'بانک ملی'")),
                 QStringLiteral("1201/11"));
    }

    // The Moein list of a company without active Moeins (as the posting maps pick them) says where Moeins are
    // made; with one active it says nothing.
    void emptyMoeinListSaysWhere()
    {
        pRegisterChartForms();
        QVERIFY(fExecSQL(QStringLiteral("UPDATE Tbl_Acc_DefineMoein SET Active = 0 WHERE Company = 1")));
        auto restore = qScopeGuard(
            [] { fExecSQL(QStringLiteral("UPDATE Tbl_Acc_DefineMoein SET Active = 1 WHERE Company = 1")); });
        QStringList shown;
        for (int pass = 0; pass < 2; ++pass) {
            if (pass == 1)
                QVERIFY(
                    fExecSQL(QStringLiteral("UPDATE Tbl_Acc_DefineMoein SET Active = 1 WHERE Company = 1")));
            TForm_MultiList list;
            list.FormInit(QStringLiteral("Tbl_Acc_DefineMoein"), QStringLiteral("ليست حسابهاي معین"),
                          QStringLiteral("CodeMoein"), QStringLiteral("کد"), QStringLiteral("NameMoein"),
                          QStringLiteral("عنوان"), QStringLiteral(" AND Active = 1"), false);
            list.show();
            QVERIFY(QTest::qWaitForWindowExposed(&list));
            shown << list.fShownEmptyReason();
        }
        QCOMPARE(shown,
                 (QStringList{QStringLiteral("حساب معین فعالی تعریف نشده است؛ معین ها را در «حسابداري» → "
                                             "«سرفصل حسابها» → «معين» تعریف کنید."),
                              QString()}));
    }

    // The Kol window's "معرفي معين" brings the Moein window already open to the front, for the new Kol.
    void openWindowComesToFront()
    {
        pRegisterChartForms();
        QWidget caller;
        caller.show();
        caller.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&caller));
        const QString hook = QStringLiteral("TForm_Acc_DefineMoein.pManagerForm");
        auto *form = qobject_cast<TForm_Acc_DefineMoein *>(
            Registry::fCallHook(hook, {QStringLiteral("11"), QStringLiteral("صندوق"), 10})
                .value<QObject *>());
        QVERIFY(form);
        QVERIFY(QTest::qWaitForWindowActive(form));
        caller.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&caller));
        QCOMPARE(
            Registry::fCallHook(hook, {QStringLiteral("11"), QStringLiteral("صندوق"), 10}).value<QObject *>(),
            form);
        QVERIFY(QTest::qWaitForWindowActive(form));
        delete form;
    }

    // The Kol's boxes take no typing: a click or Space on them opens the Kol list while a Moein is written,
    // and nothing while the list is browsed.
    void kolBoxOpensItsList_data()
    {
        QTest::addColumn<bool>("writing");
        QTest::addColumn<bool>("byKey");
        QTest::newRow("new, click") << true << false;
        QTest::newRow("new, Space") << true << true;
        QTest::newRow("browsing, click") << false << false;
    }
    void kolBoxOpensItsList()
    {
        QFETCH(bool, writing);
        QFETCH(bool, byKey);
        TForm_Acc_DefineMoein form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        if (writing) form.AclNewExecute();
        ScriptedResponder::clear();
        for (TMyEdit *box : {form.MyEdit_CodeTotal, form.MyEdit_NameTotal}) {
            if (byKey) {
                box->setFocus();
                QTest::keyClick(box, Qt::Key_Space);
            } else {
                QTest::mouseClick(box, Qt::LeftButton);
            }
        }
        const QStringList expected =
            writing ? QStringList(2, QStringLiteral("Form: ليست چند کاره")) : QStringList();
        QCOMPARE(ScriptedResponder::shownSummaries(), expected);
    }

    // The whole Moein code typed in the box of its own digits keeps the digits after the Kol's code,
    // where the box's length cut «1101» to «11».
    // The save's refusal names what is wrong with what was typed, never the length just typed; a right
    // code is saved.
    void wholeCodeTyped_data()
    {
        const QString saved = QStringLiteral("اطلاعات ثبت شد.");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("own");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("whole code") << QStringLiteral("1102") << QStringLiteral("02") << saved;
        QTest::newRow("own digits") << QStringLiteral("02") << QStringLiteral("02") << saved;
        QTest::newRow("another Kol's code")
            << QStringLiteral("1302") << QStringLiteral("1302") << QStringLiteral("کد کل باید \"11\" باشد.");
        QTest::newRow("short") << QStringLiteral("2") << QStringLiteral("2")
                               << QStringLiteral("فرمت استاندارد کد معين 2 رقمي مي باشد.");
        QTest::newRow("three") << QStringLiteral("302") << QStringLiteral("302")
                               << QStringLiteral("فرمت استاندارد کد معين 2 رقمي مي باشد.");
    }
    void wholeCodeTyped()
    {
        QFETCH(QString, typed);
        QFETCH(QString, own);
        QFETCH(QString, refusal);
        TForm_Acc_DefineMoein form;
        form.pManagerForm(QStringLiteral("11"), QStringLiteral("صندوق"), 10);
        form.AclNewExecute();
        QTest::keyClicks(form.MyEdit_CodeMoein, typed);
        QCOMPARE(form.MyEdit_CodeMoein->text(), own);
        form.MyEdit_NameMoein->setText(QStringLiteral("صندوق ارزی"));
        ScriptedResponder::clear();
        form.AclOk->trigger();
        QCOMPARE(ScriptedResponder::shownTexts().value(0), refusal);
    }

    // A kinds change of a Moein that temporary vouchers of the year use is saved only after Yes; without
    // such vouchers it is saved without the question; the treasury's operation codes refuse it with their
    // message.
    void kindsChangeAsksFirst_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("operationCode");
        QTest::addColumn<int>("voucherState");
        QTest::addColumn<QString>("stored");
        QTest::newRow("No") << "No" << false << 2 << "{2}";
        QTest::newRow("Yes") << "Yes" << false << 2 << "{1}{10}";
        QTest::newRow("Yes, used by operation codes") << "Yes" << true << 2 << "{2}";
        QTest::newRow("no temporary voucher") << QString() << false << 0 << "{1}{10}";
        QTest::newRow("only a note") << QString() << false << 1 << "{1}{10}";
    }
    void kindsChangeAsksFirst()
    {
        QFETCH(QString, answer);
        QFETCH(bool, operationCode);
        QFETCH(int, voucherState);
        QFETCH(QString, stored);
        if (operationCode)
            QVERIFY(run(QStringLiteral(
                "CREATE TABLE Tbl_Exr_OperationMoein (Company integer, Id integer, RNMoein integer);"
                " INSERT INTO Tbl_Exr_OperationMoein VALUES (1, 500, 20)")));
        if (voucherState > 0)
            QVERIFY(
                run(QStringLiteral(
                        "INSERT INTO Tbl_Acc_HeadDocumentAccounting (Company, RecNo, FiscalYear, DocumentNo,"
                        " AdvertNo, DocumentDate, DocumentStateNo) VALUES (1, 1, '1402/01/01', 1, 1,"
                        " '1402/01/02', %1);"
                        " INSERT INTO Tbl_Acc_DetailDocumentAccounting (Company, DRecNo, RefRecNo, RNMoein)"
                        " VALUES (1, 1, 1, 20)")
                        .arg(voucherState)));
        TForm_Acc_DefineMoein form;
        form.AclEditExecute();
        QVERIFY(form.AclOk->isEnabled());
        pTick(form.CheckListBox_Formal, {1, 10});
        if (!answer.isEmpty()) ScriptedResponder::queueAnswer(answer);
        form.AclOk->trigger();
        QCOMPARE(formalOf(20), stored);
        QCOMPARE(ScriptedResponder::shownTexts().value(0).contains(QStringLiteral("\"1101\"یادداشت می شود.")),
                 !answer.isEmpty());
        QCOMPARE(form.AclOk->isEnabled(), stored == QLatin1String("{2}"));
        if (operationCode)
            QVERIFY(ScriptedResponder::shownTexts().contains(
                QStringLiteral("معین در سیستم \"خزانه داری/تعریف کد های عملیاتی\" استفاده شده است!")));
        if (voucherState == 2)
            QCOMPARE(fSqlValue(QStringLiteral("SELECT DocumentStateNo FROM Tbl_Acc_HeadDocumentAccounting")),
                     stored == QLatin1String("{2}") ? QStringLiteral("2") : QStringLiteral("1"));
    }

    // A Moein used by another year's vouchers keeps its title in the window until Shift+F12 with right 36;
    // on the server, an earlier year's vouchers keep it for every writer without that right.
    void titleUnlock()
    {
        QVERIFY(run(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, FiscalYear, StartFiscalYear, "
            "EndFiscalYear) "
            "VALUES (9101, 1, '1402', '1402/01/01', '1402/12/29'), (9102, 1, '1403', '1403/01/01', "
            "'1403/12/30') "
            "ON CONFLICT DO NOTHING;"
            " INSERT INTO Tbl_Acc_HeadDocumentAccounting (Company, RecNo, FiscalYear, DocumentNo,"
            " AdvertNo, DocumentDate) VALUES (1, 1, '1403/01/01', 1, 1, '1403/01/02');"
            " INSERT INTO Tbl_Acc_DetailDocumentAccounting (Company, DRecNo, RefRecNo, RNMoein)"
            " VALUES (1, 1, 1, 20)")));
        TForm_Acc_DefineMoein form;
        QCOMPARE(form.Acl_Allow_Edit_For_Supporters->shortcut(), QKeySequence(Qt::SHIFT | Qt::Key_F12));
        form.AclEditExecute();
        QVERIFY(form.MyEdit_NameMoein->isReadOnly());
        form.Acl_Allow_Edit_For_Supporters->trigger();
        QVERIFY(form.MyEdit_NameMoein->isReadOnly());
        pSetRightsLookup([](int, int, int right) { return right == 36 || (right >= 411 && right <= 414); });
        form.Acl_Allow_Edit_For_Supporters->trigger();
        QVERIFY(!form.MyEdit_NameMoein->isReadOnly());
        QVERIFY(form.MyEdit_CodeMoein->isReadOnly());
        form.AclUndo->trigger();
        pSetRightsLookup([](int, int, int right) { return right >= 411 && right <= 414; });

        // Past the window: the voucher moved into the earlier year.
        QVERIFY(run(QStringLiteral("UPDATE Tbl_Acc_HeadDocumentAccounting SET FiscalYear = '1402/01/01', "
                                   "DocumentDate = '1402/05/01'")));
        const QString rename =
            QStringLiteral("UPDATE Tbl_Acc_DefineMoein SET NameMoein = 'نو' WHERE RecNo = 20");
        const QString flag =
            QStringLiteral("UPDATE Tbl_Acc_DefineMoein SET IsDetection = 1 WHERE RecNo = 20");
        UserRoles::pAddUser(51, QStringLiteral("بی عنوان"), QStringLiteral("pw-moein-51"), {412});
        UserRoles::pAddUser(52, QStringLiteral("با عنوان"), QStringLiteral("pw-moein-52"), {412, 36});
        QVERIFY(UserRoles::fConnectAs(1, 51, QStringLiteral("pw-moein-51")).isEmpty());
        const QString refused = UserRoles::fUserMessage(rename);
        const QString flagged = UserRoles::fUserMessage(flag);
        QVERIFY(UserRoles::fConnectAs(1, 52, QStringLiteral("pw-moein-52")).isEmpty());
        const QString allowed = UserRoles::fUserMessage(rename);
        UserRoles::pRestoreInstallation();
        QVERIFY(!refused.isEmpty());
        QCOMPARE(flagged, QString());
        QCOMPARE(allowed, QString());
        QCOMPARE(fSqlValue(QStringLiteral("SELECT NameMoein FROM Tbl_Acc_DefineMoein WHERE RecNo = 20")),
                 QStringLiteral("نو"));
    }

    void usedMoeinNotDeleted()
    {
        QVERIFY(run(QStringLiteral(
            "INSERT INTO Tbl_Acc_HeadDocumentAccounting (Company, RecNo, FiscalYear, DocumentNo,"
            " AdvertNo, DocumentDate) VALUES (1, 1, '1403/01/01', 1, 1, '1403/01/02');"
            " INSERT INTO Tbl_Acc_DetailDocumentAccounting (Company, DRecNo, RefRecNo, RNMoein)"
            " VALUES (1, 1, 1, 20)")));
        TForm_Acc_DefineMoein form;
        form.AclDeleteExecute();
        QCOMPARE(
            ScriptedResponder::shownTexts(),
            QStringList{QStringLiteral(" معین \"صندوق ریالی\" در سیستم(های)  \"حسابداري\"  استفاده شده است و"
                                       " قابل حذف نمی باشد")});
        QCOMPARE(fSqlValue(QStringLiteral("SELECT count(*) FROM Tbl_Acc_DefineMoein")), QStringLiteral("1"));
    }
};

QTEST_MAIN(tst_DefineMoein)
#include "tst_definemoein.moc"
