#include "TestDatabase.h"
#include "UserRoles.h"
#include "data/Session.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
const QString SecondConnection = QStringLiteral("Tst_SecondCompany");
constexpr int Officer = 3;  // company 1
constexpr int Stranger = 4; // company 2
const QList<int> Rights{651, 652, 653};

// Runs sql on the connection; empty when it went through, else the server's message.
QString fOn(const QString &connection, const QString &sql, const QVariantList &values = {},
            QString *value = nullptr)
{
    QSqlQuery q(QSqlDatabase::database(connection));
    q.prepare(sql);
    for (const QVariant &v : values)
        q.addBindValue(v);
    if (!q.exec()) return q.lastError().databaseText().section(u'\n', 0, 0);
    if (value) *value = q.next() ? q.value(0).toString() : QString();
    return {};
}

// A payslip's item amounts as the wide layout gives them, read by the installation.
QString fPayslip(int company, const QString &person)
{
    return fValue(QStringLiteral("SELECT dbo.Fun_Fee_PayslipItems(?, ?, 1403, 1)::text"), {company, person});
}
} // namespace

// The per-item amounts are rows, not columns: items come and go by the thousand in two companies at once
// without a failure, without touching the other company's amounts, and without waiting for anyone's
// payroll work (no table is locked, no column added).
class tst_FeeItemStorage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        Session.CompanyCode = 1;
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (1, 'یک'), (2, 'دو') ON "
            "CONFLICT DO NOTHING;"
            "INSERT INTO Tbl_Fee_BehoofMaster (Company, BehoofCode, FarsiBehoof, AgentTypeIndex, "
            "BehoofTypeIndex, INTypeIndex)"
            " VALUES (1, 5, 'پایه', 0, 0, 6), (2, 5, 'پایه', 0, 0, 6), (2, 7, 'کارکرد', 2, 2, 4);"
            "INSERT INTO Tbl_Fee_MonthFeeItems (Company, PersonelCode, Year, Month, OrderCode, ItemName, "
            "Amount) VALUES"
            " (1, '100', 1403, 1, 0, 'P5', 1500000), (2, '200', 1403, 1, 0, 'P5', 2700000.5),"
            " (2, '200', 1403, 1, 0, 'HP7', 12), (2, '200', 1403, 1, 0, 'SP7', 30),"
            " (2, '200', 1403, 1, 100, 'P5', 90)")));
        pAddUser(Officer, QStringLiteral("کارگزین یک"), Password, Rights);
        pAddUser(Stranger, QStringLiteral("کارگزین دو"), Password, Rights, 2);
    }

    void cleanupTestCase()
    {
        QSqlDatabase::database(SecondConnection).close();
        pRestoreInstallation();
        pDropRoles();
        TestDatabase::pDrop();
    }

    // Two thousand items added and deleted in turn, the companies alternating, each with codes the other
    // uses too; the stored amounts of both stay exactly as they were, and an item shows in the wide
    // layout while it exists.
    void addAndRemoveInTurn()
    {
        const QString first = fPayslip(1, QStringLiteral("100"));
        const QString second = fPayslip(2, QStringLiteral("200"));
        QCOMPARE(second, QStringLiteral("{\"P5\": 2700000.5, \"HP7\": 12, \"SP7\": 30}"));
        QCOMPARE(fConnectAs(1, Officer, Password), QString());
        QCOMPARE(fConnectAs(2, Stranger, Password, SecondConnection), QString());
        for (int i = 0; i < 2000; ++i) {
            const QString connection = i % 2 ? SecondConnection : Connection::Main;
            const int code = 10 + (i / 2) % 240;
            const QVariantList item{code, QStringLiteral("عامل %1").arg(i), i % 3};
            const QString added =
                fOn(connection,
                    QStringLiteral(
                        "INSERT INTO Tbl_Fee_BehoofMaster (Company, BehoofCode, FarsiBehoof, AgentTypeIndex,"
                        " BehoofTypeIndex, INTypeIndex) VALUES (Main.Fun_SessionCompany(), ?, ?, 0, ?, 6)"),
                    item);
            QCOMPARE(added, QString());
            if (i % 250 == 0) {
                // The payslips' layout, as the items' officer (who reads no pay) sees it.
                QString wide;
                const QString error =
                    fOn(connection,
                        QStringLiteral(
                            "SELECT EXISTS (SELECT 1 FROM dbo.Fun_Fee_ItemColumns(Main.Fun_SessionCompany(),"
                            " 'MonthFee') WHERE ItemName = 'P' || ?::integer)"),
                        {code}, &wide);
                QCOMPARE(error, QString());
                QCOMPARE(wide, QStringLiteral("true"));
            }
            const QString removed = fOn(
                connection, QStringLiteral("DELETE FROM Tbl_Fee_BehoofMaster WHERE BehoofCode = ?"), {code});
            QCOMPARE(removed, QString());
        }
        QCOMPARE(fPayslip(1, QStringLiteral("100")), first);
        QCOMPARE(fPayslip(2, QStringLiteral("200")), second);
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT Amount FROM Tbl_Fee_MonthFeeItems WHERE Company = 2 AND OrderCode = 100")),
                 QStringLiteral("90"));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Fee_BehoofMaster")), QStringLiteral("3"));
        pRestoreInstallation();
    }

    // While one company's payroll work holds its transaction open (its payslip amounts written, not yet
    // committed), the other company adds and deletes an item without waiting.
    void addingBlocksNoOne()
    {
        QCOMPARE(fConnectAs(1, Officer, Password), QString());
        const QString payroll = TestDatabase::Installation;
        QVERIFY(QSqlDatabase::database(payroll).transaction());
        for (const char *sql : {"UPDATE Tbl_Fee_MonthFeeItems SET Amount = Amount + 1 WHERE Company = 2",
                                "INSERT INTO Tbl_Fee_MonthFeeItems (Company, PersonelCode, Year, Month, "
                                "OrderCode, ItemName, Amount)"
                                " VALUES (2, '201', 1403, 1, 0, 'P5', 5)",
                                "INSERT INTO Tbl_Fee_BehoofMaster (Company, BehoofCode, FarsiBehoof, "
                                "AgentTypeIndex, BehoofTypeIndex,"
                                " INTypeIndex) VALUES (2, 8, 'عیدی', 0, 1, 6)"}) {
            const QString done = fOn(payroll, QString::fromUtf8(sql));
            QCOMPARE(done, QString());
        }
        // Waiting would end the statement with an error instead of hanging the test.
        QCOMPARE(fUserMessage(QStringLiteral("SELECT set_config('lock_timeout', '20s', false)")), QString());
        QCOMPARE(fUserMessage(QStringLiteral("INSERT INTO Tbl_Fee_BehoofMaster (Company, BehoofCode, "
                                             "FarsiBehoof, AgentTypeIndex, BehoofTypeIndex,"
                                             " INTypeIndex) VALUES (1, 8, 'عیدی', 0, 1, 6)")),
                 QString());
        QCOMPARE(fValue(TestDatabase::LocksAwaited), QStringLiteral("0"));
        QCOMPARE(fUserMessage(QStringLiteral("DELETE FROM Tbl_Fee_BehoofMaster WHERE BehoofCode = 8")),
                 QString());
        QVERIFY(QSqlDatabase::database(payroll).commit());
        pRestoreInstallation();
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT sum(Amount) FROM Tbl_Fee_MonthFeeItems WHERE Company = 2 AND OrderCode = 0")),
                 QStringLiteral("2700050.5"));
    }

    // An item being added (its transaction still open) holds up no other company's payroll work: the
    // other company's payslip amounts are written and read meanwhile.
    void payrollWorkGoesOn()
    {
        QCOMPARE(fConnectAs(1, Officer, Password), QString());
        QSqlDatabase officer = QSqlDatabase::database(Connection::Main);
        QVERIFY(officer.transaction());
        QCOMPARE(fUserMessage(QStringLiteral("INSERT INTO Tbl_Fee_BehoofMaster (Company, BehoofCode, "
                                             "FarsiBehoof, AgentTypeIndex, BehoofTypeIndex,"
                                             " INTypeIndex) VALUES (1, 9, 'پاداش', 0, 1, 6)")),
                 QString());
        const QString payroll = TestDatabase::Installation;
        for (const char *sql :
             {"SELECT set_config('lock_timeout', '20s', false)",
              "INSERT INTO Tbl_Fee_BehoofMaster (Company, BehoofCode, FarsiBehoof, AgentTypeIndex, "
              "BehoofTypeIndex,"
              " INTypeIndex) VALUES (2, 9, 'پاداش', 0, 1, 6)",
              "INSERT INTO Tbl_Fee_MonthFeeItems (Company, PersonelCode, Year, Month, OrderCode, ItemName, "
              "Amount)"
              " VALUES (2, '202', 1403, 1, 0, 'P9', 40)",
              "UPDATE Tbl_Fee_MonthFeeItems SET Amount = Amount - 1 WHERE Company = 2 AND ItemName = 'P5'",
              "SELECT set_config('lock_timeout', '0', false)"}) {
            const QString done = fOn(payroll, QString::fromUtf8(sql));
            QCOMPARE(done, QString());
        }
        QCOMPARE(fPayslip(2, QStringLiteral("202")),
                 QStringLiteral("{\"P5\": 0, \"P8\": 0, \"P9\": 40, \"HP7\": 0, \"SP7\": 0}"));
        QVERIFY(officer.rollback());
        pRestoreInstallation();
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Fee_BehoofMaster WHERE Company = 1")),
                 QStringLiteral("1"));
    }
};

QTEST_GUILESS_MAIN(tst_FeeItemStorage)
#include "tst_feeitemstorage.moc"
