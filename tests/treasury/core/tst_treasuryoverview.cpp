#include "TestDatabase.h"
#include "UserRoles.h"
#include "controls/MyEdit.h"
#include "core/Unit_Exr_ExchequerPerusal.h"
#include "data/DataSet.h"
#include "data/Session.h"

#include <QTest>

using namespace UserRoles;

// The treasury overview on the server: opening, turnover and closing balance per group, per object and per
// currency of a period, only for a user holding its right.
class tst_TreasuryOverview : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        Session.CompanyCode = 1;
        // Box C01 opens with 1,000,000, takes 300,000 before the period and pays 100,000 in it; account B01
        // opens with 500,000 and takes a deposit of 200,000 on the period's first day.
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineFiscalYear (Company, RecNo, StartFiscalYear, EndFiscalYear) VALUES"
            " (1, 1, '1403/01/01', '1403/12/30');"
            "INSERT INTO Tbl_Acc_DefineValuta (Company, RecNo, CodeFormal, NameValuta, CodeValuta) VALUES"
            " (1, 801, '0001', 'ريال', '1');"
            "INSERT INTO Tbl_Acc_DefineCash (Company, RecNo, CodeCash, NameCash) VALUES (1, 1, 'C01', 'صندوق "
            "یک');"
            "INSERT INTO Tbl_Acc_StockCash (Company, RecNo, RefCash, RefValuta, Num, RateValuta, Stock, "
            "Active)"
            " VALUES (1, 1, 1, 801, 1000000, 1, 1000000, 1);"
            "INSERT INTO Tbl_Acc_DefineAccountBank (Company, RecNo, CodeAccount, NumberAccount, RNValuta, "
            "Num, "
            "Stock, DateOpen) VALUES (1, 11, 'B01', '123-4', 801, 500000, 500000, '1403/01/01');"
            "SELECT Exr.SP_SaveDocument(1, '{\"fiscalyear\": \"1403/01/01\", \"indexdocument\": 201, "
            "\"documentdate\": \"1403/02/01\", \"codecash\": \"C01\"}', '[{\"num\": 300000}]', NULL);"
            "SELECT Exr.SP_SaveDocument(1, '{\"fiscalyear\": \"1403/01/01\", \"indexdocument\": 202, "
            "\"documentdate\": \"1403/05/01\", \"codecash\": \"C01\"}', '[{\"num\": 100000}]', NULL);"
            "SELECT Exr.SP_SaveDocument(1, '{\"fiscalyear\": \"1403/01/01\", \"indexdocument\": 200, "
            "\"indexkind\": 0, \"indexkind1\": 3, \"documentdate\": \"1403/03/01\"}', '[{\"num\": 200000, "
            "\"drnaccountbank\": 11, \"wagenum\": 200000}]', NULL);")));
        pAddUser(2, QStringLiteral("خزانه دار"), QStringLiteral("Pass 1234!"), {320});
        pAddUser(3, QStringLiteral("بدون دسترسی"), QStringLiteral("Pass 1234!"));
    }

    void cleanupTestCase()
    {
        pRestoreInstallation();
        pDropRoles();
        TestDatabase::pDrop();
    }

    // Each level's rows as "code name opening-debtor opening-creditor debtor creditor closing-debtor
    // closing-creditor", in the groups' order.
    void levels_data()
    {
        QTest::addColumn<QString>("call");
        QTest::addColumn<QString>("rows");
        QTest::newRow("groups")
            << "'Main', NULL, NULL, NULL"
            << "01 صندوق ها 1300000 0 0 100000 1200000 0; 02 بانک ها 500000 0 200000 0 700000 0";
        QTest::newRow("cash boxes") << "'Operation', '{01}', NULL, NULL"
                                    << "C01 صندوق یک 1300000 0 0 100000 1200000 0";
        QTest::newRow("currencies of one account") << "'Valuta', '{02}', '{B01}', NULL"
                                                   << "0001 ريال 500000 0 200000 0 700000 0";
        QTest::newRow("no movement in another currency") << "'Main', NULL, NULL, NULL"
                                                         << "";
    }
    void levels()
    {
        QFETCH(QString, call);
        QFETCH(QString, rows);
        const bool rial =
            !QString::fromLatin1(QTest::currentDataTag()).startsWith(QLatin1String("no movement"));
        QCOMPARE(fConnectAs(1, 2, QStringLiteral("Pass 1234!")), QString());
        QSqlQuery q(QSqlDatabase::database(Connection::Main, false));
        QVERIFY(q.exec(
            QStringLiteral("SELECT string_agg(concat_ws(' ', Code, Name, StartDebtor::numeric(19,0), "
                           "StartCreditor::numeric(19,0), Debtor::numeric(19,0), Creditor::numeric(19,0), "
                           "DebrisDebtor::numeric(19,0), DebrisCreditor::numeric(19,0)), '; ') FROM "
                           "Exr.SP_Perusal(1, %1, '1403/03/01', '1403/12/30', %2)")
                .arg(call, rial ? QStringLiteral("true") : QStringLiteral("false"))));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), rows);
        pRestoreInstallation();
    }

    // A user without the overview's right reads nothing through it.
    void rightRequired()
    {
        QCOMPARE(fConnectAs(1, 3, QStringLiteral("Pass 1234!")), QString());
        QSqlQuery q(QSqlDatabase::database(Connection::Main, false));
        QVERIFY(
            !q.exec(QStringLiteral("SELECT * FROM Exr.SP_Perusal(1, 'Main', NULL, NULL, NULL, '1403/01/01', "
                                   "'1403/12/30', true)")));
        pRestoreInstallation();
    }

    // The window shows the groups of the period and drills into a group's objects and an object's
    // currencies and back, each level as the server computes it.
    void windowDrillsDown()
    {
        QCOMPARE(fConnectAs(1, 2, QStringLiteral("Pass 1234!")), QString());
        TForm_Exr_ExchequerPerusal form;
        form.MyEdit_StartDate->setText(QStringLiteral("1403/03/01"));
        form.MyEdit_EndDate->setText(QStringLiteral("1403/12/30"));
        auto shown = [&form] {
            QStringList rows;
            for (int row = 0; row < form.ADO_Perusal->recordCount(); ++row)
                rows << form.ADO_Perusal->valueAt(row, QStringLiteral("Code")).toString() + u' ' +
                            QString::number(
                                form.ADO_Perusal->valueAt(row, QStringLiteral("DebrisDebtor")).toDouble(),
                                'f', 0);
            return rows.join(QStringLiteral("; "));
        };
        form.pReadList();
        QCOMPARE(shown(), QStringLiteral("01 1200000; 02 700000"));
        form.ADO_Perusal->first();
        form.pDrillDown();
        QCOMPARE(shown(), QStringLiteral("C01 1200000"));
        form.pDrillDown();
        QCOMPARE(shown(), QStringLiteral("0001 1200000"));
        form.pDrillUp();
        form.pDrillUp();
        QCOMPARE(shown(), QStringLiteral("01 1200000; 02 700000"));
        QVERIFY(!form.AclBackLevel->isEnabled());
        pRestoreInstallation();
    }
};

QTEST_MAIN(tst_TreasuryOverview)
#include "tst_treasuryoverview.moc"
