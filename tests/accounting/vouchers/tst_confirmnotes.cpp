#include "TestDatabase.h"
#include "UserRoles.h"
#include "VoucherTestSupport.h"
#include "chart/Unit_Acc_DefaultFormal.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "forms/ScriptedResponder.h"

// Every note voucher of the year made temporary at once, all or none, and the confirm step of the default
// detail accounts, which first completes the notes' missing detail accounts from the defaults.
namespace {
using namespace VoucherTest;

// A note voucher of user 1 with a debit line on Moein debit and a credit line on Moein 10; its number.
QString note(int debitMoein, const QString &debit, const QString &credit)
{
    return value(
        QStringLiteral(
            "SELECT DocumentNo FROM dbo.SP_Acc_SaveDocument(1, 1, 0, ?, 1, 0, '1403/02/01', 1, 100, 0, "
            "0, 'سند', jsonb_build_array(jsonb_build_object('Row', 1, 'Des', 'شرح', 'RNMoein', ?::integer, "
            "'Debtor', "
            "?::numeric), jsonb_build_object('Row', 2, 'Des', 'شرح', 'RNMoein', 10, 'Creditor', "
            "?::numeric)), 1)"),
        {Year, debitMoein, debit, credit});
}

QString states()
{
    return value(
        QStringLiteral("SELECT string_agg(DocumentNo || ':' || DocumentStateNo, ' ' ORDER BY DocumentNo) "
                       "FROM Tbl_Acc_HeadDocumentAccounting"));
}

// The error of making every note temporary as the session's user, empty when it went through.
QString allTemporary()
{
    try {
        fOpenQuery(QStringLiteral("SELECT Acc.AccountingDocumentSetDocumentStateNo(?, ?, ?)"),
                   {Session.CompanyCode, Session.UserCode, Year});
    } catch (const SqlError &e) {
        return e.text;
    }
    return {};
}

const QString Password = QStringLiteral("Pass 1234!");
} // namespace

class tst_ConfirmNotes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        Session.CompanyCode = 1;
        Session.UserCode = 1;
        Session.FiscalYearStart = Year;
        QVERIFY(fSetUpYear());
        QVERIFY(run(
            QStringLiteral("INSERT INTO Tbl_Acc_DefineMoein (Company, RecNo, CodeMoein, NameMoein, Formal) "
                           "VALUES (1, 10, '1101', 'صندوق', ''), (1, 11, '1102', 'اشخاص', '{2}')")));
        QVERIFY(
            run(QStringLiteral("INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona) "
                               "VALUES (1, 50, '50', 'شخص')")));
    }
    void cleanupTestCase()
    {
        UserRoles::pDropRoles();
        TestDatabase::pDrop();
    }

    // One note that cannot be temporary keeps every note a note, and is named; the defaults complete a
    // line that misses its detail account.
    void allOrNone()
    {
        const QString good = note(10, "5", "5");
        const QString unbalanced = note(10, "5", "4");
        QString error = allTemporary();
        QVERIFY2(
            error.contains(QStringLiteral("سند شماره ") + unbalanced + QStringLiteral(" برای موقت شدن تراز")),
            qPrintable(error));
        QCOMPARE(states(), good + QStringLiteral(":1 ") + unbalanced + QStringLiteral(":1"));
        QVERIFY(run(
            QStringLiteral("UPDATE Tbl_Acc_DetailDocumentAccounting SET Creditor = 5 WHERE Creditor = 4")));

        const QString missing = note(11, "7", "7");
        error = allTemporary();
        QVERIFY2(error.contains(QStringLiteral("سند شماره ") + missing + QStringLiteral(" در ردیف(1)")),
                 qPrintable(error));
        QCOMPARE(states(), good + QStringLiteral(":1 ") + unbalanced + QStringLiteral(":1 ") + missing +
                               QStringLiteral(":1"));

        QVERIFY(run(QStringLiteral("INSERT INTO Tbl_Acc_DefineFormalAssumption (Company, RecNo, RNPersona) "
                                   "VALUES (1, 1, 50)")));
        pSetRightsLookup([](int, int, int) { return true; });
        ScriptedResponder::start();
        {
            TForm_Acc_DefineFormalAssumption form;
            ScriptedResponder::queueAnswer(QStringLiteral("No"));
            form.AclOkExecute();
            QCOMPARE(states(), good + QStringLiteral(":1 ") + unbalanced + QStringLiteral(":1 ") + missing +
                                   QStringLiteral(":1"));
            ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
            form.AclOkExecute();
        }
        const QStringList shown = ScriptedResponder::shownTexts();
        ScriptedResponder::stop();
        pSetRightsLookup({});
        QCOMPARE(shown.last(), QStringLiteral("عملیات با موفقیت انجام شد"));
        QCOMPARE(states(), good + QStringLiteral(":2 ") + unbalanced + QStringLiteral(":2 ") + missing +
                               QStringLiteral(":2"));
        QCOMPARE(value(QStringLiteral(
                     "SELECT RNPersona FROM Tbl_Acc_DetailDocumentAccounting WHERE RNMoein = 11")),
                 QStringLiteral("50"));
    }

    // A user's own role needs the edit right; acting as another user is refused.
    void usersNeedTheEditRight()
    {
        using namespace UserRoles;
        pAddUser(31, QStringLiteral("بی حق"), Password);
        pAddUser(32, QStringLiteral("ویرایشگر"), Password, {456});
        const QString fresh = note(10, "3", "3");
        QCOMPARE(fConnectAs(1, 31, Password), QString());
        Session.UserCode = 31;
        QVERIFY(allTemporary().contains(QStringLiteral("شما مجوز دسترسی به این قسمت را ندارید")));
        Session.UserCode = 32;
        QVERIFY(allTemporary().contains(QStringLiteral("کاربر نامعتبر است")));
        QCOMPARE(fConnectAs(1, 32, Password), QString());
        QCOMPARE(allTemporary(), QString());
        Session.UserCode = 1;
        pRestoreInstallation();
        QVERIFY(states().endsWith(fresh + QStringLiteral(":2")));
    }
};

QTEST_MAIN(tst_ConfirmNotes)
#include "tst_confirmnotes.moc"
