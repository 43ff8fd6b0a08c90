#include "TestDatabase.h"
#include "UserRoles.h"
#include "compare/Unit_Rep_DataCompare.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "forms/ScriptedResponder.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
constexpr int Comparer = 3; // the comparison's right
constexpr int Viewer = 4;   // none
} // namespace

// The comparison window as a user sees it: the other server of the register reached under the user's own
// role with the password typed for it (here the same database, which must compare equal), a wrong
// password refused with the server's reason, and the comparison's right asked first.
class tst_DataCompare : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        Session.CompanyCode = 1;
        QVERIFY(fRun(
            QStringLiteral(
                "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (1, 'یک');"
                "INSERT INTO Rep.Tbl_DefineServer (Company, RecNo, ServerCode, ServerDes, ServerName, Self, "
                "Active, LowID, HighID) VALUES (1, 1, 1, 'اینجا', '', 1, 1, 1, 1000), (1, 2, 2, 'همان', "
                "'%1', 0, 1, 1001, 2000);"
                "INSERT INTO Tbl_Clr_DefineObject (Company, RecNo, CodeObject, NameObject, RNScruple) VALUES "
                "(1, 60, 'D1', 'میز', 101)")
                .arg(TestDatabase::fServer())));
        pAddUser(Comparer, QStringLiteral("مقایسه گر"), Password, {4038, 4039});
        pAddUser(Viewer, QStringLiteral("بیننده"), Password, {});
        // The rights the window checks on the client, as the log-in reads them.
        pSetRightsLookup([](int userId, int company, int right) {
            return fValue(
                       QStringLiteral("SELECT count(*) FROM Tbl_Main_DefineAccessUser WHERE UserID = ? AND "
                                      "Company = ? AND StateIndex = ?"),
                       {userId, company, right}) == QLatin1String("1");
        });
        ScriptedResponder::start();
    }
    void cleanupTestCase()
    {
        ScriptedResponder::stop();
        pSetRightsLookup({});
        pRestoreInstallation();
        pDropRoles();
        TestDatabase::pDrop();
    }

    void comparing_data()
    {
        QTest::addColumn<int>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("shown"); // in the result line, or in the message shown
        QTest::newRow("the same data") << Comparer << Password << "دو سرور در 1 جدول مقايسه شده يکسان هستند";
        QTest::newRow("a wrong password") << Comparer << "wrong"
                                          << "اتصال به سرور انتخابی ممکن نشد";
        QTest::newRow("without the right") << Viewer << Password << "مقايسه";
    }
    void comparing()
    {
        QFETCH(int, user);
        QFETCH(QString, password);
        QFETCH(QString, shown);
        QCOMPARE(fConnectAs(1, user, Password), QString());
        Session.UserCode = user;
        ScriptedResponder::clear();
        TForm_Rep_DataCompare form;
        QCOMPARE(form.ComboBox_Server->count(), 1);
        // One table chosen: none, then the ones the filter shows.
        TForm_Rep_OptionCompare *option = form.Form_Option;
        // Without the comparison's right nothing is offered.
        QCOMPARE(option->Grid_Option->rowCount() > 15, user == Comparer);
        if (user == Comparer) {
            option->AclClearAll->trigger();
            QVERIFY(option->fChosen().isEmpty());
            option->Edit_Filter->setText(QStringLiteral("tbl_clr_defineobject"));
            option->AclSelectFiltered->trigger();
            option->Edit_Filter->clear();
            QCOMPARE(option->fChosen(), QList<int>{4009});
        }
        form.Edit_Password->setText(password);
        form.AclCompareExecute();
        const QString early = ScriptedResponder::shownTexts().join(u'\n');
        QVERIFY2(form.Edit_Password->text().isEmpty() || user == Viewer, qPrintable(early));
        const QString seen = form.Label_Result->text() + u'\n' + ScriptedResponder::shownTexts().join(u'\n');
        QVERIFY2(seen.contains(shown), qPrintable(seen));
        QCOMPARE(form.Grid_Rows->rowCount(), 0);
        QCOMPARE(form.Grid_Data->rowCount(), user == Comparer && password == Password ? 1 : 0);
        QVERIFY(!form.AclSyncData->isEnabled());
    }
};

QTEST_MAIN(tst_DataCompare)
#include "tst_datacompare.moc"
