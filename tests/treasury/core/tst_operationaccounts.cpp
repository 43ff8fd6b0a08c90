#include "TestDatabase.h"
#include "UserRoles.h"
#include "core/Unit_Exr_DefineOperation.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "forms/ScriptedResponder.h"

#include <QSqlQuery>
#include <QTest>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
constexpr int Keeper = 3;
} // namespace

// A company made after the treasury was set up has the counter-side account rows to choose accounts for,
// once its operation codes window opens; a user adds them only for its own company.
class tst_OperationAccounts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (1, 'یک'), (2, 'دو')")));
        pAddUser(Keeper, QStringLiteral("خزانه دار"), Password, {201, 202, 203});
        Session.CompanyCode = 1;
        Session.UserCode = Keeper;
        ScriptedResponder::start();
    }

    void cleanupTestCase()
    {
        ScriptedResponder::stop();
        pRestoreInstallation();
        pDropRoles();
        TestDatabase::pDrop();
    }

    void rowsOfALaterCompany()
    {
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Exr_OperationMoein")), QStringLiteral("0"));
        QCOMPARE(fConnectAs(1, Keeper, Password), QString());
        {
            TForm_Exr_DefineOperation form;
            QCOMPARE(form.ADO_OperationMoein->recordCount(), 14);
            QVERIFY(form.ADO_OperationMoein->locate({QStringLiteral("Id")}, {500}));
            QCOMPARE(form.ADO_OperationMoein->value(QStringLiteral("OperationName")).toString(),
                     QStringLiteral("دریافت وجه نقد"));
        }
        // Again nothing; another company named by the user is its own.
        QCOMPARE(fSqlValue(QStringLiteral("SELECT Exr.SP_OperationMoeinRows(1)")), QStringLiteral("0"));
        QCOMPARE(fSqlValue(QStringLiteral("SELECT Exr.SP_OperationMoeinRows(2)")), QStringLiteral("0"));
        // Nor by its own writes.
        QSqlQuery q(QSqlDatabase::database(Connection::Main));
        QVERIFY(!q.exec(QStringLiteral(
            "INSERT INTO Tbl_Exr_OperationMoein (Company, Id, OperationName) VALUES (2, 500, 'x')")));
        pRestoreInstallation();
        QCOMPARE(fValue(QStringLiteral("SELECT string_agg(Company || ':' || n, ' ' ORDER BY Company) FROM "
                                       "(SELECT Company, count(*) AS n FROM Tbl_Exr_OperationMoein GROUP BY "
                                       "Company) s")),
                 QStringLiteral("1:14"));
        // The installation names the company.
        QCOMPARE(fValue(QStringLiteral("SELECT Exr.SP_OperationMoeinRows(2)")), QStringLiteral("14"));
    }
};

QTEST_MAIN(tst_OperationAccounts)
#include "tst_operationaccounts.moc"
