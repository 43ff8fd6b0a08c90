#include "FormMessages.h"
#include "TestDatabase.h"
#include "VoucherTestSupport.h"
#include "data/DataSet.h"
#include "session/Unit_DM_Main.h"
#include "vouchers/Unit_Acc_DocumentDefinite.h"

#include <QAction>
#include <QRadioButton>

// Checking and finalising vouchers: the server's runs and refusals as users with their own roles, two
// sessions at once, and the two windows.
namespace {
using namespace VoucherTest;
const QString Reviewer = QStringLiteral("Reviewer");
const QString NoRights = QStringLiteral("NoRights");

// Vouchers 1-5 of the year, in date order: 1 by user 3, 2 by the reviewer (user 2) himself, 3 by user 5
// whom the reviewer may not see, 4 a species-200 correction, 5 by user 3 again. states: "2,2,2,2,2".
bool fVouchers(const QString &states)
{
    const QStringList state = states.split(u',');
    const QList<std::tuple<QString, int, int, int>> rows = {{QStringLiteral("1403/02/01"), 1, 3, 100},
                                                            {QStringLiteral("1403/02/01"), 2, 2, 100},
                                                            {QStringLiteral("1403/02/02"), 1, 5, 100},
                                                            {QStringLiteral("1403/02/03"), 1, 3, 200},
                                                            {QStringLiteral("1403/02/04"), 1, 3, 100}};
    if (!UserRoles::fRun(QStringLiteral("TRUNCATE Tbl_Acc_DetailDocumentAccounting, "
                                        "Tbl_Acc_HeadDocumentAccounting, Tbl_Acc_DocumentTotal")))
        return false;
    for (int i = 0; i < rows.size(); ++i) {
        const auto &[date, days, issuer, species] = rows[i];
        if (!UserRoles::fRun(
                QStringLiteral(
                    "INSERT INTO Tbl_Acc_HeadDocumentAccounting (Company, RecNo, FiscalYear, DocumentNo, "
                    "AdvertNo, DaysNo, DocumentDate, DocumentStateNo, IssuantID, CodeDocumentSpecies, "
                    "SeconderID) VALUES (1, ?, ?, ?, ?, ?, ?, ?, ?, ?, CASE WHEN ? >= 3 THEN 2 ELSE 0 END)"),
                {i + 1, Year, i + 1, i + 1, days, date, state[i].toInt(), issuer, species, state[i].toInt()}))
            return false;
    }
    return true;
}

QString fStates()
{
    return UserRoles::fValue(QStringLiteral(
        "SELECT string_agg(DocumentStateNo::text, ',' ORDER BY RecNo) FROM Tbl_Acc_HeadDocumentAccounting"));
}

// A summary voucher over voucher numbers 5 to 5.
bool fSummaryOverFive()
{
    return UserRoles::fRun(QStringLiteral("INSERT INTO Tbl_Acc_DocumentTotal (RecNo, Company, FiscalYear, "
                                          "DocumentNo, DocumentDate, StartDate, "
                                          "EndDate, StartNo, EndNo, CountDocument) VALUES (1, 1, ?, 1, "
                                          "'1403/02/31', '1403/02/01', '1403/02/31', "
                                          "5, 5, 1)"),
                           {Year});
}

// The server's message of a failed call, or the call's result.
QString fCall(const QString &connection, const QString &sql)
{
    const PgResult r = fExecParams(QSqlDatabase::database(connection, false), sql, {});
    return r.ok() ? r.text(0, 0) : r.error();
}

QStringList fListed(DataSet &list)
{
    QStringList keys;
    for (int row = 0; row < list.recordCount(); ++row)
        keys << list.valueAt(row, QStringLiteral("RecNo")).toString();
    return keys;
}
} // namespace

class tst_DocumentChecking : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        QVERIFY(fSetUpYear());
        UserRoles::pAddUser(2, QStringLiteral("بازبین"), QStringLiteral("pw-review-2"),
                            {460, 461, 462, 463, 464, 465});
        UserRoles::pAddUser(3, QStringLiteral("صادر کننده"), QStringLiteral("pw-issue-3"));
        UserRoles::pAddUser(4, QStringLiteral("بی اجازه"), QStringLiteral("pw-none-4"), {460, 463});
        UserRoles::pAddUser(5, QStringLiteral("پنهان"), QStringLiteral("pw-hidden-5"));
        // The reviewer and the user without rights see user 3's vouchers, not user 5's.
        QVERIFY(UserRoles::fRun(
            QStringLiteral("INSERT INTO Tbl_Main_GroupUser (Company, UserID, UserView, System, "
                           "AccessView) VALUES (1, 2, 3, 1000, 1), (1, 4, 3, 1000, 1), "
                           "(1, 2, 5, 1, 1)")));
        QCOMPARE(UserRoles::fConnectAs(1, 2, QStringLiteral("pw-review-2"), Reviewer), QString());
        QCOMPARE(UserRoles::fConnectAs(1, 4, QStringLiteral("pw-none-4"), NoRights), QString());
    }

    void cleanupTestCase()
    {
        pRemoveConnection(Reviewer);
        pRemoveConnection(NoRights);
        UserRoles::pDropRoles();
        TestDatabase::pDrop();
    }

    // Each call as a user's own role: what it changes, and each refusal leaving every state as it was.
    void runsAndRefusals_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<bool>("summary");
        QTest::addColumn<QString>("connection");
        QTest::addColumn<QString>("call");
        QTest::addColumn<QString>("result"); // the count changed, or the refusal
        QTest::addColumn<QString>("after");

        const QString all2 = QStringLiteral("2,2,2,2,2");
        QTest::newRow("check one") << all2 << false << Reviewer
                                   << "SELECT Acc.SP_CheckDocuments('{1}', true, false, 1, 2)"
                                   << "(1,0)"
                                   << "3,2,2,2,2";
        QTest::newRow("check one, company and user from the session")
            << all2 << false << Reviewer << "SELECT Acc.SP_CheckDocuments('{1}', true)"
            << "(1,0)"
            << "3,2,2,2,2";
        // Hidden and species-200 vouchers stay out of the run; the hidden one is counted.
        QTest::newRow("check all up to 5")
            << all2 << false << Reviewer << "SELECT Acc.SP_CheckDocuments('{5}', true, true, 1, 2)"
            << "(3,1)"
            << "3,3,2,2,3";
        QTest::newRow("check all up to 1 stops at its day number")
            << all2 << false << Reviewer << "SELECT Acc.SP_CheckDocuments('{1}', true, true, 1, 2)"
            << "(1,0)"
            << "3,2,2,2,2";
        QTest::newRow("uncheck all from 1")
            << "3,3,3,3,3" << false << Reviewer << "SELECT Acc.SP_CheckDocuments('{1}', false, true, 1, 2)"
            << "(3,1)"
            << "2,2,3,3,2";
        // The rights decide: a lone accountant checks his own vouchers.
        QTest::newRow("own voucher") << all2 << false << Reviewer
                                     << "SELECT Acc.SP_CheckDocuments('{1,2}', true, false, 1, 2)"
                                     << "(2,0)"
                                     << "3,3,2,2,2";
        QTest::newRow("hidden issuer")
            << all2 << false << Reviewer << "SELECT Acc.SP_CheckDocuments('{3}', true, false, 1, 2)"
            << "کاربر اجازه دیدن سند شماره 3 را ندارد." << all2;
        QTest::newRow("species 200") << all2 << false << Reviewer
                                     << "SELECT Acc.SP_CheckDocuments('{4}', true, false, 1, 2)"
                                     << "سند مورد نظر یافت نشد" << all2;
        QTest::newRow("moved meanwhile")
            << "2,2,2,2,3" << false << Reviewer << "SELECT Acc.SP_CheckDocuments('{1,5}', true, false, 1, 2)"
            << "سند شماره 5 موقت نیست."
            << "2,2,2,2,3";
        QTest::newRow("uncheck a temporary")
            << all2 << false << Reviewer << "SELECT Acc.SP_CheckDocuments('{1}', false, false, 1, 2)"
            << "سند شماره 1 بررسی شده نیست." << all2;
        QTest::newRow("check without the right")
            << all2 << false << NoRights << "SELECT Acc.SP_CheckDocuments('{1}', true, false, 1, 4)"
            << "کاربر اجازه این عملیات را ندارد." << all2;
        QTest::newRow("check as another user")
            << all2 << false << Reviewer << "SELECT Acc.SP_CheckDocuments('{1}', true, false, 1, 3)"
            << "کاربر نامعتبر است" << all2;

        QTest::newRow("finalise with those below")
            << "4,3,4,2,3" << false << Reviewer << "SELECT Acc.SP_DefiniteDocuments(5, true, true, 1, 2)"
            << "2"
            << "4,4,4,2,4";
        QTest::newRow("finalise the first checked")
            << "4,4,4,1,3" << false << Reviewer << "SELECT Acc.SP_DefiniteDocuments(5, true, false, 1, 2)"
            << "1"
            << "4,4,4,1,4";
        // A hidden issuer's temporary voucher blocks as well.
        QTest::newRow("temporary below")
            << "4,4,2,2,3" << false << Reviewer << "SELECT Acc.SP_DefiniteDocuments(5, true, true, 1, 2)"
            << "تعداد از اسناد بررسي نشده است."
            << "4,4,2,2,3";
        QTest::newRow("checked below, not agreed")
            << "3,4,4,2,3" << false << Reviewer << "SELECT Acc.SP_DefiniteDocuments(5, true, false, 1, 2)"
            << "اسناد بررسي شده قبل از اين سند وجود دارد."
            << "3,4,4,2,3";
        QTest::newRow("hidden issuer below")
            << "4,4,3,2,3" << false << Reviewer << "SELECT Acc.SP_DefiniteDocuments(5, true, true, 1, 2)"
            << "اسناد کاربرانی که دیدن آنها مجاز نیست در این محدوده قرار دارد."
            << "4,4,3,2,3";
        QTest::newRow("finalise without the right")
            << "3,3,3,3,3" << false << NoRights << "SELECT Acc.SP_DefiniteDocuments(1, true, false, 1, 4)"
            << "کاربر اجازه این عملیات را ندارد."
            << "3,3,3,3,3";
        QTest::newRow("take back with those above")
            << "4,4,3,2,4" << false << Reviewer << "SELECT Acc.SP_DefiniteDocuments(1, false, true, 1, 2)"
            << "3"
            << "3,3,3,2,3";
        // Only a later voucher lies in the summary's range.
        QTest::newRow("take back under a summary")
            << "4,4,3,2,4" << true << Reviewer << "SELECT Acc.SP_DefiniteDocuments(1, false, true, 1, 2)"
            << "برای اسناد انتخابی سند کل صادر شده است."
            << "4,4,3,2,4";
        QTest::newRow("take back without the right")
            << "4,4,4,4,4" << false << NoRights << "SELECT Acc.SP_DefiniteDocuments(5, false, false, 1, 4)"
            << "کاربر اجازه این عملیات را ندارد."
            << "4,4,4,4,4";
        // A user's role writes no voucher by hand: only the ledger's functions do.
        QTest::newRow("final stays final for a plain update")
            << "4,4,4,4,4" << false << NoRights
            << "WITH u AS (UPDATE Tbl_Acc_HeadDocumentAccounting SET DocumentStateNo = 3 RETURNING 1) "
               "SELECT count(*) FROM u"
            << "permission denied for table tbl_acc_headdocumentaccounting"
            << "4,4,4,4,4";
    }
    void runsAndRefusals()
    {
        QFETCH(QString, before);
        QFETCH(bool, summary);
        QFETCH(QString, connection);
        QFETCH(QString, call);
        QFETCH(QString, result);
        QFETCH(QString, after);
        QVERIFY(fVouchers(before));
        if (summary) QVERIFY(fSummaryOverFive());
        const QString got = fCall(connection, call);
        QVERIFY2(got == result || (result.toInt() == 0 && got.contains(result)), qPrintable(got));
        QCOMPARE(fStates(), after);
        if (call.contains(QLatin1String("SP_CheckDocuments('{1}', true")) && result == QLatin1String("(1,0)"))
            QCOMPARE(UserRoles::fValue(QStringLiteral("SELECT SeconderID FROM Tbl_Acc_HeadDocumentAccounting "
                                                      "WHERE RecNo = 1")),
                     QStringLiteral("2"));
    }

    // A voucher no user issued (issuer 0: the group's member voucher transfer posts such) is checked and
    // finalised by whoever may see its branch and holds the right; a branch the user may not see refuses.
    void transferredVoucher_data()
    {
        QTest::addColumn<int>("branch");
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("connection");
        QTest::addColumn<QString>("call");
        QTest::addColumn<QString>("result");
        QTest::addColumn<int>("after");

        const QString check = QStringLiteral("SELECT Acc.SP_CheckDocuments('{1}', true, false, 1, %1)");
        const QString run = QStringLiteral("SELECT Acc.SP_CheckDocuments('{1}', true, true, 1, %1)");
        const QString definite = QStringLiteral("SELECT Acc.SP_DefiniteDocuments(1, true, false, 1, %1)");
        QTest::newRow("check, branch seen") << 7 << 2 << Reviewer << check.arg(2) << "(1,0)" << 3;
        QTest::newRow("check a run, branch seen") << 7 << 2 << Reviewer << run.arg(2) << "(1,0)" << 3;
        QTest::newRow("check, no branch") << 0 << 2 << Reviewer << check.arg(2) << "(1,0)" << 3;
        QTest::newRow("finalise, branch seen") << 7 << 3 << Reviewer << definite.arg(2) << "1" << 4;
        QTest::newRow("check, branch not seen")
            << 8 << 2 << Reviewer << check.arg(2) << "کاربر اجازه دیدن سند شماره 1 را ندارد." << 2;
        QTest::newRow("check a run, branch not seen") << 8 << 2 << Reviewer << run.arg(2) << "(0,1)" << 2;
        QTest::newRow("finalise, branch not seen")
            << 8 << 3 << Reviewer << definite.arg(2) << "سند مورد نظر یافت نشد" << 3;
        QTest::newRow("check without the right")
            << 7 << 2 << NoRights << check.arg(4) << "کاربر اجازه این عملیات را ندارد." << 2;
        QTest::newRow("finalise without the right")
            << 7 << 3 << NoRights << definite.arg(4) << "کاربر اجازه این عملیات را ندارد." << 3;
    }
    void transferredVoucher()
    {
        QFETCH(int, branch);
        QFETCH(int, state);
        QFETCH(QString, connection);
        QFETCH(QString, call);
        QFETCH(QString, result);
        QFETCH(int, after);
        // Branches 7 and 8; the reviewer and the user without rights may see branch 7 only.
        QVERIFY(UserRoles::fRun(QStringLiteral(
            "TRUNCATE Tbl_Acc_DetailDocumentAccounting, Tbl_Acc_HeadDocumentAccounting, Tbl_Acc_DocumentTotal;"
            "DELETE FROM Tbl_Main_ArmUsers; DELETE FROM Tbl_Main_DefineArm;"
            "INSERT INTO Tbl_Main_DefineArm (Company, RecNo, CodeArm, NameArm, Active) VALUES "
            "(1, 7, '7', 'تهران', 1), (1, 8, '8', 'تبریز', 0);"
            "INSERT INTO Tbl_Main_ArmUsers (Company, RecNo, UserID, RNArm, AccessView) VALUES "
            "(1, 1, 2, 7, 1), (1, 2, 4, 7, 1), (1, 3, 2, 8, 0)")));
        QVERIFY(UserRoles::fRun(
            QStringLiteral("INSERT INTO Tbl_Acc_HeadDocumentAccounting (Company, RecNo, FiscalYear, DocumentNo, "
                           "AdvertNo, DaysNo, DocumentDate, DocumentStateNo, IssuantID, CodeDocumentSpecies, "
                           "SeconderID, RNArm) VALUES (1, 1, ?, 1, 1, 1, '1403/02/01', ?, 0, 100, "
                           "CASE WHEN ? >= 3 THEN 2 ELSE 0 END, ?)"),
            {Year, state, state, branch}));
        const QString got = fCall(connection, call);
        const QString states = fStates();
        QVERIFY(UserRoles::fRun(
            QStringLiteral("DELETE FROM Tbl_Main_ArmUsers; DELETE FROM Tbl_Main_DefineArm;")));
        QVERIFY2(got == result || (result.toInt() == 0 && !result.startsWith(u'(') && got.contains(result)),
                 qPrintable(got));
        QCOMPARE(states, QString::number(after));
    }

    // Two sessions at once, ten times over: whichever goes first wins whole and the other either still
    // applies or is refused with its message; never a final voucher above an unchecked one.
    void twoSessionsAtOnce_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("callA");
        QTest::addColumn<QString>("callB");
        QTest::addColumn<QString>("refusalA"); // when B went first
        QTest::addColumn<QString>("refusalB"); // when A went first
        QTest::addColumn<QString>("afterA");   // A first (or both applied)
        QTest::addColumn<QString>("afterB");   // B first
        QTest::newRow("finalising 3 and 5") << "3,3,3,2,3"
                                            << "SELECT Acc.SP_DefiniteDocuments(3, true, true, 1)"
                                            << "SELECT Acc.SP_DefiniteDocuments(5, true, true, 1)"
                                            << "سند شماره 3 بررسی شده نیست."
                                            << ""
                                            << "4,4,4,2,4"
                                            << "4,4,4,2,4";
        QTest::newRow("finalising 5, unchecking 1") << "3,4,4,2,3"
                                                    << "SELECT Acc.SP_DefiniteDocuments(5, true, true, 1)"
                                                    << "SELECT Acc.SP_CheckDocuments('{1}', false, false, 1)"
                                                    << "تعداد از اسناد بررسي نشده است."
                                                    << "سند شماره 1 بررسی شده نیست."
                                                    << "4,4,4,2,4"
                                                    << "2,4,4,2,3";
    }
    void twoSessionsAtOnce()
    {
        QFETCH(QString, before);
        QFETCH(QString, callA);
        QFETCH(QString, callB);
        QFETCH(QString, refusalA);
        QFETCH(QString, refusalB);
        QFETCH(QString, afterA);
        QFETCH(QString, afterB);
        for (int round = 0; round < 10; ++round) {
            QVERIFY(fVouchers(before));
            const std::vector<QString> errors =
                fRunTogether(2, 1, [&](const QSqlDatabase &db, int client, int) {
                    const PgResult r = fExecParams(db, client == 0 ? callA : callB, {});
                    return r.ok() ? QString() : r.error();
                });
            QVERIFY2(errors[0].isEmpty() || errors[1].isEmpty(), qPrintable(errors[0] + u' ' + errors[1]));
            if (!errors[0].isEmpty()) {
                QCOMPARE(errors[0], refusalA);
                QCOMPARE(fStates(), afterB);
            } else {
                if (!errors[1].isEmpty()) QCOMPARE(errors[1], refusalB);
                QCOMPARE(fStates(), afterA);
            }
        }
    }

    // The windows as the reviewer after log-in: what they list, and a run through each.
    void windows()
    {
        QVERIFY(fVouchers(QStringLiteral("2,2,2,2,2")));
        QCOMPARE(UserRoles::fConnectAs(1, 2, QStringLiteral("pw-review-2")), QString());
        Session.CompanyCode = 1;
        Session.UserCode = 2;
        Session.FiscalYearStart = Year;
        ScriptedResponder::start();
        auto dm = std::make_unique<TDM_Main>();
        QVERIFY(dm->CADO_DefineAccessUser());
        {
            TForm_Acc_DocumentChecking form;
            QCOMPARE(fListed(form.CADO_HeadDocument), QStringList({"1", "2", "5"}));
            // The list says what the issuer rule keeps out of it, and where the rule is set.
            QVERIFY(!form.Label_Hidden->isHidden());
            QVERIFY(form.Label_Hidden->text().contains(QStringLiteral("1 سند")));
            QVERIFY(form.Label_Hidden->text().contains(QStringLiteral("«گروه کاربران»")));
            // The reviewer's own voucher.
            QVERIFY(form.CADO_HeadDocument.locate({QStringLiteral("RecNo")}, {2}));
            ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
            form.AclChecking->trigger();
            QCOMPARE(fShownMessages().last(), QStringLiteral("سند شماره 2 بررسی شد."));
            QCOMPARE(fStates(), QStringLiteral("2,3,2,2,2"));
            // A run tells what it changed and what it left for a hidden issuer.
            form.CADO_HeadDocument.last();
            ScriptedResponder::queueAnswer(QStringLiteral("All"));
            form.AclChecking->trigger();
            const QString told = fShownMessages().last();
            QVERIFY2(
                told.startsWith(QStringLiteral("اسناد تا سند شماره 5 بررسی شد.\nتعداد اسناد تغییر یافته: 2\n"
                                               "تغییر نکرد: 1 سند از کاربرانی")),
                qPrintable(told));
            QCOMPARE(fStates(), QStringLiteral("3,3,2,2,3"));
            QCOMPARE(fListed(form.CADO_HeadDocument), QStringList());
            // A run that changes nothing says so, not that it checked.
            QVERIFY(fVouchers(QStringLiteral("2,2,2,2,2")));
            form.AclRefreshExecute();
            form.CADO_HeadDocument.last();
            QVERIFY(UserRoles::fRun(
                QStringLiteral("UPDATE Tbl_Acc_HeadDocumentAccounting SET DocumentStateNo = 3 "
                               "WHERE RecNo <> 3")));
            ScriptedResponder::queueAnswer(QStringLiteral("All"));
            form.AclChecking->trigger();
            QVERIFY2(fShownMessages().last().startsWith(
                         QStringLiteral("هیچ سندی تغییر نکرد.\nتغییر نکرد: 1 سند از کاربرانی")),
                     qPrintable(fShownMessages().last()));
        }
        QVERIFY(fVouchers(QStringLiteral("3,3,2,2,3")));
        QVERIFY(
            UserRoles::fRun(QStringLiteral("UPDATE Tbl_Acc_HeadDocumentAccounting SET DocumentStateNo = 4 "
                                           "WHERE RecNo IN (2, 3)")));
        {
            TForm_Acc_DocumentDefinite form;
            form.show();
            QVERIFY(form.AclNotDefinite->isVisible());
            QCOMPARE(fListed(form.CADO_HeadDocument), QStringList({"1", "5"}));
            form.CADO_HeadDocument.last();
            ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
            form.AclDefinite->trigger();
            // Voucher 1 went with it: the outcome says so, in the order the run takes them.
            QCOMPARE(fShownMessages().last(),
                     QStringLiteral(
                         "اسناد تا سند شماره 5 (به ترتیب شماره سند) قطعی شد.\nتعداد اسناد تغییر یافته: 2"));
            QCOMPARE(fStates(), QStringLiteral("4,4,4,2,4"));
        }
        // Without the right to take back the action is not offered; an empty list offers no change.
        QVERIFY(UserRoles::fRun(
            QStringLiteral("DELETE FROM Tbl_Main_DefineAccessUser WHERE UserID = 2 AND StateIndex = 465")));
        QVERIFY(dm->CADO_DefineAccessUser());
        QVERIFY(fVouchers(QStringLiteral("4,4,4,4,4")));
        {
            TForm_Acc_DocumentDefinite form;
            form.show();
            QVERIFY(!form.AclNotDefinite->isVisible());
            QVERIFY(!form.AclDefinite->isEnabled());
        }
        QVERIFY(UserRoles::fRun(QStringLiteral("INSERT INTO Tbl_Main_DefineAccessUser VALUES (1, 2, 465)")));
        // Vouchers no user issued are listed by their branch: 3 of branch 7, which the reviewer sees, not 5
        // of branch 8.
        QVERIFY(fVouchers(QStringLiteral("2,2,2,2,2")));
        QVERIFY(UserRoles::fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineArm (Company, RecNo, CodeArm, NameArm, Active) VALUES "
            "(1, 7, '7', 'تهران', 1), (1, 8, '8', 'تبریز', 0);"
            "INSERT INTO Tbl_Main_ArmUsers (Company, RecNo, UserID, RNArm, AccessView) VALUES (1, 1, 2, 7, 1);"
            "UPDATE Tbl_Acc_HeadDocumentAccounting SET IssuantID = 0, RNArm = CASE RecNo WHEN 3 THEN 7 ELSE 8 END "
            "WHERE RecNo IN (3, 5)")));
        {
            TForm_Acc_DocumentChecking form;
            QCOMPARE(fListed(form.CADO_HeadDocument), QStringList({"1", "2", "3"}));
            QVERIFY(form.Label_Hidden->text().contains(QStringLiteral("1 سند")));
        }
        QVERIFY(UserRoles::fRun(
            QStringLiteral("DELETE FROM Tbl_Main_ArmUsers; DELETE FROM Tbl_Main_DefineArm;")));
        UserRoles::pRestoreInstallation();
        ScriptedResponder::stop();
    }
};

QTEST_MAIN(tst_DocumentChecking)
#include "tst_documentchecking.moc"
