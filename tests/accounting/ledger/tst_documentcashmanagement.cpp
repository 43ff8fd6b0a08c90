#include "CashTestSupport.h"
#include "TestDatabase.h"
#include "UserRoles.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "forms/ScriptedResponder.h"
#include "ledger/Unit_Acc_DocumentCashManagement.h"

#include <QLabel>

// The classification of cash lines among the counterpart lines of their voucher: what the window lists,
// what the save takes and refuses, the lock that keeps one copy, and the visibility of vouchers.
namespace {
using namespace CashTest;

// The listed rows as "line:value:left" in order.
QString listed()
{
    return value(
        QStringLiteral("SELECT string_agg(Drecno || ':' || ValueCash::float8 || ':' || "
                       "DebrisCash::float8, ' ' ORDER BY Row) FROM Tbl_Acc_TempDocumentCashManagement "
                       "WHERE Company = 1 AND UserID = 0"));
}

// The stored assignments of a cash line as "line:debit:credit".
QString stored(int cashLine)
{
    return value(QStringLiteral("SELECT string_agg(DRecNo || ':' || CashDebtor::float8 || ':' || "
                                "CashCreditor::float8, ' ' ORDER BY DRecNo) FROM Tbl_Acc_CashCircuit WHERE "
                                "Company = 1 AND DRecNoCash = ?"),
                 {cashLine});
}

const QString Refusal = QStringLiteral("مبلغ به صورت صحیح اختصاص نیافته است");
} // namespace

class TestDocumentCashManagement : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        ScriptedResponder::start();
        Session.CompanyCode = 1;
        Session.FiscalYearStart = Year;
        QVERIFY(fSetUpCashCompany());
    }
    void cleanupTestCase()
    {
        ScriptedResponder::stop();
        TestDatabase::pDrop();
    }
    void init() { QVERIFY(run(QStringLiteral("DELETE FROM Tbl_Acc_CashCircuit"))); }

    // Only a whole, exact split of the cash line is stored; the amounts sit on the counterparts' sides.
    void save_data()
    {
        QTest::addColumn<int>("cashLine");
        QTest::addColumn<QString>("amounts");
        QTest::addColumn<QString>("expected");
        QTest::newRow("600 and 400 of a 1,000 receipt") << 201 << "202:600 203:400"
                                                        << "202:0:600 203:0:400";
        QTest::newRow("600 alone leaves 400: refused") << 201 << "202:600"
                                                       << "";
        QTest::newRow("more than a line holds: refused") << 201 << "202:700 203:300"
                                                         << "";
        QTest::newRow("a line of the same side: refused") << 201 << "202:600 203:300 201:100"
                                                          << "";
        QTest::newRow("a line of another voucher: refused") << 201 << "202:600 302:400"
                                                            << "";
        QTest::newRow("a negative amount: refused") << 201 << "202:1100 203:-100"
                                                    << "";
        QTest::newRow("a payment to a debit line") << 502 << "501:250"
                                                   << "501:250:0";
    }
    void save()
    {
        QFETCH(int, cashLine);
        QFETCH(QString, amounts);
        QFETCH(QString, expected);
        QVERIFY(fAssign(cashLine, {}));
        // Rows the window never lists reach the scratch table only by hand: the save checks them again.
        for (const QString &pair : amounts.split(u' ')) {
            const int line = pair.section(u':', 0, 0).toInt();
            QVERIFY(
                run(QStringLiteral("INSERT INTO Tbl_Acc_TempDocumentCashManagement (Company, UserID, Drecno) "
                                   "SELECT 1, 0, ? WHERE NOT EXISTS (SELECT 1 FROM "
                                   "Tbl_Acc_TempDocumentCashManagement WHERE UserID = 0 AND Drecno = ?)"),
                    {line, line}));
            QVERIFY(run(QStringLiteral("UPDATE Tbl_Acc_TempDocumentCashManagement SET ValueCash = ?::numeric "
                                       "WHERE UserID = 0 AND Drecno = ?"),
                        {pair.section(u':', 1), line}));
        }
        const PgResult r = fSave(cashLine);
        QCOMPARE(r.ok(), !expected.isEmpty());
        if (!r.ok()) QVERIFY2(r.error().contains(Refusal), qPrintable(r.error()));
        QCOMPARE(stored(cashLine), expected);
    }

    // The window lists the cash line and the lines on the other side with what is left of them; a line
    // taken wholly by another cash line of the voucher is not listed.
    void listing_data()
    {
        QTest::addColumn<int>("cashLine");
        QTest::addColumn<QString>("expected");
        QTest::newRow("receipt") << 201 << "201:0:0 202:0:600 203:0:400";
        QTest::newRow("second cash line after the first took line 403") << 402 << "402:0:0 404:0:300";
        QTest::newRow("first cash line sees what it gave") << 401 << "401:0:0 403:200:200 404:0:300";
        QTest::newRow("payment") << 502 << "501:0:250 502:0:0";
    }
    void listing()
    {
        QFETCH(int, cashLine);
        QFETCH(QString, expected);
        QVERIFY(fAssign(401, {{403, QStringLiteral("200")}}));
        QVERIFY(fSave(401).ok());
        QVERIFY(fAssign(cashLine, {}));
        QCOMPARE(listed(), expected);
    }

    // Saving again replaces the line's assignment; deleting it needs the right to undo a final voucher.
    void replaceAndDelete()
    {
        QVERIFY(fAssign(201, {{202, QStringLiteral("600")}, {203, QStringLiteral("400")}}));
        QVERIFY(fSave(201).ok());
        QVERIFY(fAssign(201, {{202, QStringLiteral("0")}, {203, QStringLiteral("0")}}));
        QVERIFY(fAssign(201, {{202, QStringLiteral("500")}}));
        QVERIFY(!fSave(201).ok());
        QCOMPARE(stored(201), QStringLiteral("202:0:600 203:0:400"));
        QCOMPARE(value(QStringLiteral("SELECT dbo.SP_Acc_DeleteCashManagement(1, 201)")),
                 QStringLiteral("2"));
        QCOMPARE(stored(201), QString());
    }

    // A voucher's changed or deleted lines take their assignments with them.
    void followsTheVoucher()
    {
        QVERIFY(fVoucher(8, QStringLiteral("1403/05/02"), 1, {{121, "90", "0"}, {111, "0", "90"}}));
        QVERIFY(fAssign(802, {{801, QStringLiteral("90")}}));
        QVERIFY(fSave(802).ok());
        QVERIFY(
            run(QStringLiteral("UPDATE Tbl_Acc_DetailDocumentAccounting SET Des = 'x' WHERE DRecNo = 801")));
        QCOMPARE(stored(802), QStringLiteral("801:90:0"));
        QVERIFY(
            run(QStringLiteral("UPDATE Tbl_Acc_DetailDocumentAccounting SET Debtor = CASE WHEN Debtor > 0 "
                               "THEN Debtor + 5 ELSE 0 END, "
                               "Creditor = "
                               "CASE WHEN Creditor > 0 THEN Creditor + 5 ELSE 0 END WHERE RefRecNo = 8")));
        QCOMPARE(stored(802), QString());
        QVERIFY(fAssign(802, {{801, QStringLiteral("95")}}));
        QVERIFY(fSave(802).ok());
        QVERIFY(run(QStringLiteral("DELETE FROM Tbl_Acc_DetailDocumentAccounting WHERE RefRecNo = 8")));
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM Tbl_Acc_CashCircuit")), QStringLiteral("0"));
    }

    // Two users saving the same cash line at once leave one copy, whatever the interleaving: each sends the
    // split it read, and of two that read the same the later is refused.
    void concurrentSavesKeepOneCopy()
    {
        QVERIFY(fAssign(201, {{202, QStringLiteral("600")}, {203, QStringLiteral("400")}}));
        const std::vector<QString> errors = fRunTogether(2, 25, [](const QSqlDatabase &db, int, int) {
            const PgResult r = fExecText(
                db, QStringLiteral("BEGIN; SELECT dbo.SP_Acc_SaveCashManagement(1, 201, (SELECT coalesce("
                                   "jsonb_object_agg(DRecNo, CashDebtor + CashCreditor), '{}') FROM "
                                   "Tbl_Acc_CashCircuit WHERE Company = 1 AND DRecNoCash = 201)); COMMIT;"));
            if (!r.ok()) fExecText(db, QStringLiteral("ROLLBACK"));
            return r.ok() || r.sqlState() == QLatin1String("TV001") ? QString() : r.error();
        });
        QCOMPARE(errors, std::vector<QString>(2));
        QCOMPARE(stored(201), QStringLiteral("202:0:600 203:0:400"));
    }

    // The window: double clicks assign a row's whole remainder and clear it again, a typed amount above
    // what is left is cleared, and only a whole split is saved.
    void window()
    {
        TForm_Acc_DocumentCashManagement form;
        form.pManagerForm(201);
        DataSet &rows = *form.ADO_TempDocumentCashManagement;
        QCOMPARE(rows.recordCount(), 3);
        QVERIFY(rows.locate({QStringLiteral("Drecno")}, {202}));
        const int sale = rows.recNo() - 1;
        const int debtor = sale == 1 ? 2 : 1;
        QCOMPARE(form.fRemainder(), Money::fromText(u"1000").value());
        form.pAssignValue(sale);
        QCOMPARE(form.Label_Debris->text(), QStringLiteral("400"));
        ScriptedResponder::clear();
        form.AclOkExecute();
        QCOMPARE(ScriptedResponder::shownTexts(), QStringList{Refusal});
        QCOMPARE(stored(201), QString());
        form.pAssignValue(sale);
        QCOMPARE(form.fRemainder(), Money::fromText(u"1000").value());
        ScriptedResponder::clear();
        QVERIFY(rows.setData(rows.index(debtor, rows.fieldIndex(QStringLiteral("ValueCash"))),
                             QStringLiteral("401")));
        rows.checkBrowseMode();
        QCOMPARE(ScriptedResponder::shownTexts(), QStringList{Refusal});
        QCOMPARE(rows.valueAt(debtor, QStringLiteral("ValueCash")).toString().toDouble(), 0.0);
        form.AclAssignAllExecute();
        QCOMPARE(form.Label_Debris->text(), QString());
        ScriptedResponder::clear();
        form.AclOkExecute();
        QCOMPARE(ScriptedResponder::shownTexts(), QStringList{QStringLiteral("مبالغ اختصاص یافتند")});
        QCOMPARE(stored(201), QStringLiteral("202:0:600 203:0:400"));
    }

    // A voucher issued by a user whose vouchers the session's user may not see shows nothing; deleting an
    // assignment needs the right.
    void visibilityAndRights()
    {
        QVERIFY(fVoucher(9, QStringLiteral("1403/05/01"), 1, {{111, "70", "0"}, {211, "0", "70"}}, 8));
        UserRoles::pAddUser(7, QStringLiteral("صندوقدار"), QStringLiteral("secret7"));
        QCOMPARE(UserRoles::fConnectAs(1, 7, QStringLiteral("secret7"), QStringLiteral("Cashier")),
                 QString());
        {
            const QSqlDatabase cashier = QSqlDatabase::database(QStringLiteral("Cashier"), false);
            const auto shown = [&] {
                const PgResult r = fExecParams(
                    cashier, QStringLiteral("SELECT dbo.SP_Acc_DocumentCashManagement(1, ?, 901)"), {Year});
                return r.ok() ? r.text(0, 0) : r.error();
            };
            QCOMPARE(shown(), QStringLiteral("0"));
            QVERIFY(UserRoles::fRun(
                QStringLiteral("INSERT INTO Tbl_Main_GroupUser (Company, UserID, UserView, System, "
                               "AccessView) VALUES (1, 7, 8, 1000, 1)")));
            QCOMPARE(shown(), QStringLiteral("9"));
            QVERIFY(fAssign(201, {{202, QStringLiteral("600")}, {203, QStringLiteral("400")}}));
            QVERIFY(fSave(201).ok());
            QVERIFY(
                !fExecText(cashier, QStringLiteral("SELECT dbo.SP_Acc_DeleteCashManagement(1, 201)")).ok());
            QCOMPARE(stored(201), QStringLiteral("202:0:600 203:0:400"));
            QVERIFY(
                UserRoles::fRun(QStringLiteral("INSERT INTO Tbl_Main_DefineAccessUser VALUES (1, 7, 465)")));
            QVERIFY(
                fExecText(cashier, QStringLiteral("SELECT dbo.SP_Acc_DeleteCashManagement(1, 201)")).ok());
            QCOMPARE(stored(201), QString());
        }
        pRemoveConnection(QStringLiteral("Cashier"));
    }
};

QTEST_MAIN(TestDocumentCashManagement)
#include "tst_documentcashmanagement.moc"
