#include "TestDatabase.h"
#include "UserRoles.h"
#include "VoucherTestSupport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScopeGuard>

// The voucher save on the server and the rules the database holds every voucher writer to.
namespace {
using namespace VoucherTest;

// One line as the staging and the save take it; only the keys given are sent.
QJsonObject line(int row, int moein, const QString &debtor, const QString &creditor,
                 const QString &des = "شرح")
{
    QJsonObject o{{"Row", row}, {"RNMoein", moein}, {"Des", des}};
    if (!debtor.isEmpty()) o["Debtor"] = debtor.toDouble();
    if (!creditor.isEmpty()) o["Creditor"] = creditor.toDouble();
    return o;
}

struct Saved
{
    QString error;
    int recNo = 0;
    int documentNo = 0;
    int daysNo = 0;
};

// Saves through the server function with the lines sent as jsonb (the staging rows of user 1).
Saved save(const QJsonArray &lines, int state, int recNo = 0,
           const QString &date = QStringLiteral("1403/02/01"), int species = 100, int systemDocument = 0,
           const QSqlDatabase &db = mainDb(), int user = 1)
{
    const PgResult r = fExecParams(
        db,
        QStringLiteral(
            "SELECT RecNo, DocumentNo, DaysNo FROM dbo.SP_Acc_SaveDocument(1, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, "
            "'سند', ?::jsonb, 1)"),
        {user, recNo, Year, state, systemDocument, date, user, species,
         QString::fromUtf8(QJsonDocument(lines).toJson(QJsonDocument::Compact))});
    Saved s;
    if (!r.ok()) {
        s.error = r.error();
        return s;
    }
    s.recNo = r.text(0, 0).toInt();
    s.documentNo = r.text(0, 1).toInt();
    s.daysNo = r.text(0, 2).toInt();
    return s;
}

// The main connection as user `user`'s own role with the voucher rights, made at its first use (0: it
// stays the installation's role); the error of connecting, or empty.
QString connectAsWriter(int user, const QString &name, const QList<int> &rights = {455, 456})
{
    if (user == 0) return QString();
    const QString password = QStringLiteral("Pass 1234!");
    if (!UserRoles::fRoleExists(1, user)) UserRoles::pAddUser(user, name, password, rights);
    return UserRoles::fConnectAs(1, user, password);
}

QJsonArray balanced(int moein = 10)
{
    return {line(1, moein, "1000", ""), line(2, moein, "", "1000")};
}
} // namespace

class tst_SaveDocument : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        QVERIFY(fSetUpYear());
        // Moeins by their tokens: 10 none, 11 persons, 12 cost centre only, 13 persons + cost centre +
        // currency, 14 project, 15 kind 10 (assets).
        QVERIFY(run(QStringLiteral(
            "INSERT INTO Tbl_Acc_DefineMoein (Company, RecNo, CodeMoein, NameMoein, Formal) VALUES "
            "(1, 10, '1101', 'صندوق', ''), (1, 11, '1102', 'اشخاص', '{2}'), (1, 12, '1103', 'هزینه', '{4}'), "
            "(1, 13, '1104', 'ارزی', '{2}{4}{8}'), (1, 14, '1105', 'فعالیت', '{5}'), (1, 15, '1106', "
            "'اموال', '{10}')")));
    }
    void cleanupTestCase() { TestDatabase::pDrop(); }

    void init()
    {
        // Checked and final vouchers cannot be deleted: the fixture empties the tables past the triggers.
        QVERIFY(
            run(QStringLiteral("TRUNCATE Tbl_Acc_DetailDocumentAccounting, Tbl_Acc_HeadDocumentAccounting, "
                               "Tbl_Acc_AccountingDocumentIssueTemp")));
    }

    void balanceDecidesFullSavesOnly_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("credit");
        QTest::addColumn<bool>("saved");
        QTest::newRow("note, unbalanced") << 1 << "900" << true;
        QTest::newRow("temporary, unbalanced") << 2 << "900" << false;
        QTest::newRow("temporary, 0.0009 apart") << 2 << "999.9991" << true;
        QTest::newRow("temporary, 0.001 apart") << 2 << "999.999" << false;
    }
    void balanceDecidesFullSavesOnly()
    {
        QFETCH(int, state);
        QFETCH(QString, credit);
        QFETCH(bool, saved);
        const Saved s = save({line(1, 10, "1000", ""), line(2, 10, "", credit)}, state);
        QCOMPARE(s.error.isEmpty(), saved);
        if (!saved)
            QVERIFY2(s.error.contains(QStringLiteral("سند برای موقت شدن تراز نمی باشد")),
                     qPrintable(s.error));
        else
            QCOMPARE(
                value(QStringLiteral("SELECT sum(Creditor)::text FROM Tbl_Acc_DetailDocumentAccounting")),
                QString::number(credit.toDouble(), 'f', 4));
    }

    void linesAreCheckedAgainstTheirMoein_data()
    {
        QTest::addColumn<QJsonObject>("extra");
        QTest::addColumn<int>("moein");
        QTest::addColumn<int>("species");
        QTest::addColumn<QString>("message");
        const QJsonObject none;
        QTest::newRow("detail required") << none << 11 << 100 << " کد تفضیلی وارد نشده یا نامعتبر است";
        QTest::newRow("detail of a listed kind") << QJsonObject{{"RNPersona", 7}} << 11 << 100 << "";
        QTest::newRow("detail of another kind")
            << QJsonObject{{"RNPersona", 7}, {"RNOther", 8}} << 11 << 100 << " کد تفضیلی  نامعتبر است";
        // {1} is not found inside {10}.
        QTest::newRow("kind 1 on a kind-10 Moein")
            << QJsonObject{{"RNOther", 8}} << 15 << 100 << " کد تفضیلی  نامعتبر است";
        QTest::newRow("kind 10 on a kind-10 Moein") << QJsonObject{{"RNAsset", 8}} << 15 << 100 << "";
        QTest::newRow("cost centre required")
            << none << 12 << 100 << " کد مرکز مسئولیت وارد نشده یا نامعتبر است";
        QTest::newRow("cost centre not taken")
            << QJsonObject{{"RNCostcenter", 3}} << 10 << 100 << " کد مرکز مسئولیت  نامعتبر است";
        QTest::newRow("project required") << none << 14 << 100 << " کد فعالیت وارد نشده یا نامعتبر است";
        const QJsonObject person{{"RNPersona", 7}, {"RNCostcenter", 3}};
        QTest::newRow("currency required") << person << 13 << 100 << " کد ارز وارد نشده یا نامعتبر است";
        QTest::newRow("revaluation needs no currency") << person << 13 << 116 << "";
        QJsonObject currency = person;
        currency["RNValuta"] = 2;
        QTest::newRow("currency amount") << currency << 13 << 100 << " مبلغ بدهکار یا بستانکار وارد نشده است";
        currency["VCreditor"] = 10;
        QTest::newRow("rate") << currency << 13 << 100 << "نرخ برابری ارز وارد نشده است";
        currency["CurEqualRate"] = 100;
        QTest::newRow("complete currency line") << currency << 13 << 100 << "";
        QTest::newRow("no Moein") << none << 0 << 100 << " حساب معین وارد نشده یا نامعتبر است";
        QTest::newRow("no description")
            << QJsonObject{{"Des", ""}} << 10 << 100 << " شرح وارد نشده یا نامعتبر است";
    }
    void linesAreCheckedAgainstTheirMoein()
    {
        QFETCH(QJsonObject, extra);
        QFETCH(int, moein);
        QFETCH(int, species);
        QFETCH(QString, message);
        QJsonObject checked = line(2, moein, "", "1000");
        for (auto it = extra.begin(); it != extra.end(); ++it)
            checked[it.key()] = it.value();
        const Saved s = save({line(1, 10, "1000", ""), checked}, 2, 0, QStringLiteral("1403/02/01"), species);
        if (message.isEmpty())
            QVERIFY2(s.error.isEmpty(), qPrintable(s.error));
        else
            QVERIFY2(s.error.contains(QStringLiteral("در ردیف(2)") + message), qPrintable(s.error));
    }

    // Each detail kind is read from its own column: taken by a Moein of that kind alone, refused by one of
    // every other kind, and asked for by its own kind's Moein when missing.
    void eachDetailKindFromItsColumn_data() { pDetailKindRows(); }
    void eachDetailKindFromItsColumn()
    {
        QFETCH(QString, column);
        QFETCH(int, kind);
        QVERIFY(fSetUpDetailKindMoeins());
        const auto saved = [&](int moein, bool withDetail) {
            QJsonObject checked = line(2, moein, "", "1000");
            if (withDetail) checked[column] = 8;
            return save({line(1, 10, "1000", ""), checked}, 2).error;
        };
        QString error = saved(200 + kind, true);
        QVERIFY2(error.contains(QStringLiteral("در ردیف(2) کد تفضیلی  نامعتبر است")), qPrintable(error));
        error = saved(100 + kind, false);
        QVERIFY2(error.contains(QStringLiteral("در ردیف(2) کد تفضیلی وارد نشده یا نامعتبر است")),
                 qPrintable(error));
        error = saved(100 + kind, true);
        QVERIFY2(error.isEmpty(), qPrintable(error));
    }

    void amountsBeforeTheDescription()
    {
        const Saved s = save({line(1, 10, "", "", "")}, 2);
        QVERIFY2(s.error.contains(QStringLiteral("در ردیف(1) مبلغ بدهکار یا بستانکار وارد نشده است")),
                 qPrintable(s.error));
    }

    void costAllocationTurnsIntoANote()
    {
        const Saved s = save({line(1, 11, "1000", ""), line(2, 10, "", "1000")}, 2, 0,
                             QStringLiteral("1403/02/01"), 115, 4);
        QVERIFY2(s.error.isEmpty(), qPrintable(s.error));
        QCOMPARE(value(QStringLiteral(
                           "SELECT DocumentStateNo FROM Tbl_Acc_HeadDocumentAccounting WHERE RecNo = ?"),
                       {s.recNo}),
                 QStringLiteral("1"));
    }

    void numbersAndDays()
    {
        const Saved first = save(balanced(), 2);
        const Saved second = save(balanced(), 2);
        QVERIFY2(first.error.isEmpty(), qPrintable(first.error));
        QCOMPARE(first.documentNo, 1); // the range's start
        QCOMPARE(second.documentNo, 2);
        QCOMPARE(second.daysNo, 2);

        // A changed date takes the next ordinal of the new date; an unchanged one keeps its own.
        const Saved moved = save(balanced(), 2, first.recNo, QStringLiteral("1403/03/01"));
        QCOMPARE(moved.daysNo, 1);
        const Saved kept = save(balanced(), 2, second.recNo);
        QCOMPARE(kept.daysNo, 2);
        QCOMPARE(kept.documentNo, 2);
    }

    void editKeepsLinesAndIssuer()
    {
        const Saved first = save(balanced(), 2);
        QVERIFY(run(QStringLiteral("UPDATE Tbl_Acc_HeadDocumentAccounting SET IssuantID = 77")));
        // The user edits: line 1 kept by key, line 2 dropped, a new line added.
        const QString kept =
            value(QStringLiteral(
                      "SELECT DRecNo FROM Tbl_Acc_DetailDocumentAccounting WHERE Row = 1 AND RefRecNo = ?"),
                  {first.recNo});
        QJsonObject keptLine = line(1, 10, "500", "");
        keptLine["DRecNo"] = kept.toInt();
        const Saved edited = save({keptLine, line(3, 10, "", "500")}, 2, first.recNo);
        QVERIFY2(edited.error.isEmpty(), qPrintable(edited.error));
        QCOMPARE(value(QStringLiteral("SELECT string_agg(Row || ':' || Debtor::text || ':' || "
                                      "Creditor::text, ',' ORDER BY Row) "
                                      "FROM Tbl_Acc_DetailDocumentAccounting WHERE RefRecNo = ?"),
                       {first.recNo}),
                 QStringLiteral("1:500.0000:0.0000,3:0.0000:500.0000"));
        QCOMPARE(value(QStringLiteral("SELECT DRecNo FROM Tbl_Acc_DetailDocumentAccounting WHERE Row = 1")),
                 kept);
        QCOMPARE(value(QStringLiteral("SELECT IssuantID FROM Tbl_Acc_HeadDocumentAccounting")),
                 QStringLiteral("77"));
    }

    // A staged row naming a line of another voucher becomes a new line; the other voucher is untouched.
    void aStagedRowNeverReachesAnotherVoucher()
    {
        const Saved other = save(balanced(), 2);
        const int foreign =
            value(
                QStringLiteral("SELECT min(DRecNo) FROM Tbl_Acc_DetailDocumentAccounting WHERE RefRecNo = ?"),
                {other.recNo})
                .toInt();
        QJsonObject stray = line(1, 10, "300", "");
        stray["DRecNo"] = foreign;
        const Saved mine = save({stray, line(2, 10, "", "300")}, 2);
        QVERIFY2(mine.error.isEmpty(), qPrintable(mine.error));
        QCOMPARE(value(QStringLiteral(
                           "SELECT Debtor::text FROM Tbl_Acc_DetailDocumentAccounting WHERE DRecNo = ?"),
                       {foreign}),
                 QStringLiteral("1000.0000"));
        QCOMPARE(
            value(QStringLiteral("SELECT count(*) FROM Tbl_Acc_DetailDocumentAccounting WHERE RefRecNo = ?"),
                  {mine.recNo}),
            QStringLiteral("2"));
    }

    void headerChecks_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("message");
        QTest::newRow("invalid date") << "1403/13/01"
                                      << "تاریخ سند نامعتبر است.";
        QTest::newRow("outside the year") << "1404/01/05"
                                          << "تاريخ وارد شده در محدوده سال مالي نمي باشد";
    }
    void headerChecks()
    {
        QFETCH(QString, date);
        QFETCH(QString, message);
        QVERIFY(save(balanced(), 1, 0, date).error.contains(message));
    }

    void closingVoucherAndFinalDate()
    {
        const Saved final = save(balanced(), 2, 0, QStringLiteral("1403/05/01"));
        QVERIFY(run(
            QStringLiteral("UPDATE Tbl_Acc_HeadDocumentAccounting SET DocumentStateNo = 3, SeconderID = 2")));
        QVERIFY(run(QStringLiteral("UPDATE Tbl_Acc_HeadDocumentAccounting SET DocumentStateNo = 4")));
        const QString finalMessage =
            QStringLiteral("در اين تاريخ اسناد قطعي شده است و امکان اضافه کردن نيست");
        QVERIFY(save(balanced(), 2, 0, QStringLiteral("1403/04/01")).error.contains(finalMessage));
        // The database refuses it whoever writes.
        QVERIFY(
            !run(QStringLiteral(
                     "INSERT INTO Tbl_Acc_HeadDocumentAccounting (Company, RecNo, FiscalYear, DocumentNo, "
                     "AdvertNo, DocumentDate) VALUES (1, 99999, ?, 500, 500, '1403/04/01')"),
                 {Year}));
        QVERIFY(save(balanced(), 2, 0, QStringLiteral("1403/06/01")).error.isEmpty());

        QVERIFY(save(balanced(), 2, 0, QStringLiteral("1403/12/29"), 102, 2).error.isEmpty());
        const QString closed = QStringLiteral("سند اختتامیه در سال جاری صادر شده امکان صدور سند نیست");
        QVERIFY(save(balanced(), 2, 0, QStringLiteral("1403/12/29"), 102, 2).error.contains(closed));
        QVERIFY(save(balanced(), 1, 0, QStringLiteral("1403/12/29")).error.contains(closed));
        Q_UNUSED(final);
    }

    // Statements any writer might send straight to the tables, and whether the database takes them.
    void databaseHoldsEveryWriter_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("statement");
        QTest::addColumn<bool>("taken");
        const QString lineChange = "UPDATE Tbl_Acc_DetailDocumentAccounting SET Des = 'x'";
        QTest::newRow("line of a temporary voucher") << 2 << lineChange << true;
        QTest::newRow("line of a checked voucher") << 3 << lineChange << false;
        QTest::newRow("line of a final voucher") << 4 << lineChange << false;
        QTest::newRow("budget mark alone of a checked voucher's line")
            << 3 << "UPDATE Tbl_Acc_DetailDocumentAccounting SET BudgetReporting = 1 - coalesce(BudgetReporting, 0)" << true;
        QTest::newRow("budget mark and description of a checked voucher's line")
            << 3 << "UPDATE Tbl_Acc_DetailDocumentAccounting SET BudgetReporting = 1 - coalesce(BudgetReporting, 0), Des = 'x'"
            << false;
        QTest::newRow("line added to a checked voucher")
            << 3
            << "INSERT INTO Tbl_Acc_DetailDocumentAccounting (Company, DRecNo, RefRecNo, Debtor) "
               "SELECT Company, 99999, RecNo, 0 FROM Tbl_Acc_HeadDocumentAccounting"
            << false;
        QTest::newRow("unbalancing a temporary voucher")
            << 2 << "UPDATE Tbl_Acc_DetailDocumentAccounting SET Debtor = Debtor + 1 WHERE Debtor > 0"
            << false;
        QTest::newRow("unbalancing a note")
            << 1 << "UPDATE Tbl_Acc_DetailDocumentAccounting SET Debtor = 5 WHERE Debtor > 0" << true;
        QTest::newRow("a line of both sides")
            << 1 << "UPDATE Tbl_Acc_DetailDocumentAccounting SET Debtor = 5" << false;
        QTest::newRow("a negative amount")
            << 1 << "UPDATE Tbl_Acc_DetailDocumentAccounting SET Debtor = -5 WHERE Debtor > 0" << false;
        QTest::newRow("header of a final voucher")
            << 4 << "UPDATE Tbl_Acc_HeadDocumentAccounting SET DocumentDes = 'x'" << false;
        QTest::newRow("final back to temporary")
            << 4 << "UPDATE Tbl_Acc_HeadDocumentAccounting SET DocumentStateNo = 2" << false;
        QTest::newRow("unchecking")
            << 3 << "UPDATE Tbl_Acc_HeadDocumentAccounting SET DocumentStateNo = 2, SeconderID = 0" << true;
        QTest::newRow("selecting a final voucher")
            << 4 << "UPDATE Tbl_Acc_HeadDocumentAccounting SET Selected = 0" << true;
        QTest::newRow("deleting a checked voucher")
            << 3 << "DELETE FROM Tbl_Acc_HeadDocumentAccounting" << false;
        QTest::newRow("renumbering a final voucher by its function")
            << 4 << "SELECT dbo.SP_Acc_SortDocument('1403/01/01', NULL, 1)" << true;
        QTest::newRow("renumbering switched on by a setting")
            << 4
            << "BEGIN; SET LOCAL tarvanel.renumbering = 'on'; "
               "UPDATE Tbl_Acc_HeadDocumentAccounting SET DocumentNo = DocumentNo + 10; COMMIT"
            << false;
        QTest::newRow("numbers of a final voucher otherwise")
            << 4 << "UPDATE Tbl_Acc_HeadDocumentAccounting SET DocumentNo = DocumentNo + 10" << false;
        QTest::newRow("a second voucher with the same number")
            << 2
            << "INSERT INTO Tbl_Acc_HeadDocumentAccounting (Company, RecNo, FiscalYear, DocumentNo, "
               "AdvertNo, "
               "DocumentDate) SELECT Company, 99999, FiscalYear, DocumentNo, 777, DocumentDate "
               "FROM Tbl_Acc_HeadDocumentAccounting"
            << false;
    }
    void databaseHoldsEveryWriter()
    {
        QFETCH(int, state);
        QFETCH(QString, statement);
        QFETCH(bool, taken);
        const Saved s = save(balanced(), state == 1 ? 1 : 2);
        QVERIFY2(s.error.isEmpty(), qPrintable(s.error));
        if (state >= 3)
            QVERIFY(run(QStringLiteral("UPDATE Tbl_Acc_HeadDocumentAccounting SET DocumentStateNo = 3")));
        if (state == 4)
            QVERIFY(run(QStringLiteral("UPDATE Tbl_Acc_HeadDocumentAccounting SET DocumentStateNo = 4")));
        const PgResult r = fExecText(mainDb(), statement);
        if (!r.ok()) fExecText(mainDb(), QStringLiteral("ROLLBACK"));
        QVERIFY2(r.ok() == taken, qPrintable(r.error()));
    }

    // A voucher the group's transfer copied into another company stays as it is while the copy stands.
    void voucherTiedToAnotherCompanyStays()
    {
        const Saved s = save(balanced(), 2);
        QVERIFY2(s.error.isEmpty(), qPrintable(s.error));
        QVERIFY(run(QStringLiteral(
            "INSERT INTO Tbl_Acc_HeadDocumentAccounting (Company, RecNo, FiscalYear, DocumentNo, AdvertNo, "
            "DocumentDate, DaysNo, DocumentStateNo, CodeDocumentSpecies) VALUES (2, 500, ?, 1, 1, "
            "'1403/02/01', 1, 1, 100)"),
                    {Year}));
        QVERIFY(run(QStringLiteral("UPDATE Tbl_Acc_HeadDocumentAccounting SET TransferCompany = 2, "
                                   "TransferRecNo = 500 WHERE Company = 1 AND RecNo = ?"),
                    {s.recNo}));
        const QString tied = QStringLiteral("بدلیل  ارتباط سند با اسناد  شرکت های دیگر امکان تغییر سند وجود ندارد!");
        QVERIFY(save(balanced(), 2, s.recNo).error.contains(tied));
        const PgResult deleted =
            fExecText(mainDb(), QStringLiteral("SELECT dbo.SP_Acc_DeleteDocument(1, 1, %1)").arg(s.recNo));
        QVERIFY(!deleted.ok() && deleted.error().contains(tied));
        QVERIFY(run(QStringLiteral("DELETE FROM Tbl_Acc_HeadDocumentAccounting WHERE Company = 2")));
        const Saved again = save(balanced(), 2, s.recNo);
        QVERIFY2(again.error.isEmpty(), qPrintable(again.error));
    }

    // Four users save at once, each on a connection of their own: every voucher gets its own numbers.
    void concurrentSavesTakeDistinctNumbers()
    {
        const std::vector<QString> errors = fRunTogether(4, 10, [](const QSqlDatabase &db, int client, int) {
            return save(balanced(), 2, 0, QStringLiteral("1403/02/01"), 100, 0, db, 10 + client).error;
        });
        for (const QString &error : errors)
            QVERIFY2(error.isEmpty(), qPrintable(error));
        QCOMPARE(value(QStringLiteral(
                     "SELECT count(DISTINCT DocumentNo) || '/' || count(DISTINCT AdvertNo) || '/' || "
                     "max(DocumentNo) FROM Tbl_Acc_HeadDocumentAccounting")),
                 QStringLiteral("40/40/40"));
    }

    // The header triggers keep the plans of a session's first statement: a change of one voucher's
    // description first, then a change of three hundred vouchers' state, still sums each of them.
    void smallHeaderChangeFirstThenLargeOneChecksEachVoucher()
    {
        QVERIFY(run(QStringLiteral(
            "INSERT INTO Tbl_Acc_HeadDocumentAccounting (Company, RecNo, FiscalYear, DocumentNo, AdvertNo, "
            "DocumentDate, DocumentStateNo) SELECT 1, 6000 + g, ?, g, g, '1403/02/01', 1 "
            "FROM generate_series(1, 300) g"), {Year}));
        QVERIFY(run(QStringLiteral(
            "INSERT INTO Tbl_Acc_DetailDocumentAccounting (Company, DRecNo, RefRecNo, RNMoein, Debtor, Creditor) "
            "SELECT 1, 2 * g + s, 6000 + g, 10, s * CASE WHEN g = 300 THEN 2 ELSE 1 END, 1 - s "
            "FROM generate_series(1, 300) g CROSS JOIN generate_series(0, 1) s")));
        TestDatabase::pReconnectInstallation();
        QVERIFY(run(QStringLiteral("UPDATE Tbl_Acc_HeadDocumentAccounting SET DocumentDes = 'x' WHERE RecNo = 6001")));
        QVERIFY(!fExecText(mainDb(), QStringLiteral("UPDATE Tbl_Acc_HeadDocumentAccounting SET DocumentStateNo = 2"))
                     .ok());
        QVERIFY(run(QStringLiteral("UPDATE Tbl_Acc_HeadDocumentAccounting SET DocumentStateNo = 2 WHERE RecNo < 6300")));
        QCOMPARE(value(QStringLiteral("SELECT string_agg(DocumentStateNo || ':' || n, ' ' ORDER BY DocumentStateNo) "
                                      "FROM (SELECT DocumentStateNo, count(*) AS n "
                                      "FROM Tbl_Acc_HeadDocumentAccounting GROUP BY 1) x")),
                 QStringLiteral("1:1 2:299"));
    }

    // The line triggers keep the plans of a session's first statement: a one-line change first, then one
    // of two thousand lines, still holds the rules to each line (budget mark alone passes on a checked
    // voucher, anything more does not; a line whose account changed loses its cash-flow rows, from it and
    // to it, and only those).
    void smallChangeFirstThenLargeOneKeepsTheRules()
    {
        QVERIFY(run(QStringLiteral(
            "INSERT INTO Tbl_Acc_DefineMoein (Company, RecNo, CodeMoein, NameMoein, Formal) VALUES "
            "(1, 16, '1107', 'بانک', '') ON CONFLICT DO NOTHING")));
        QVERIFY(run(QStringLiteral(
            "INSERT INTO Tbl_Acc_HeadDocumentAccounting (Company, RecNo, FiscalYear, DocumentNo, AdvertNo, "
            "DocumentDate, DocumentStateNo) VALUES (1, 5001, ?, 1, 1, '1403/02/01', 2)"), {Year}));
        QVERIFY(run(QStringLiteral(
            "INSERT INTO Tbl_Acc_DetailDocumentAccounting (Company, DRecNo, RefRecNo, RNMoein, Debtor, Creditor, "
            "BudgetReporting) SELECT 1, g, 5001, 10, g % 2, 1 - g % 2, 1 FROM generate_series(1, 2000) g")));
        QVERIFY(run(QStringLiteral("DELETE FROM Tbl_Acc_CashCircuit")));
        QVERIFY(run(QStringLiteral("INSERT INTO Tbl_Acc_CashCircuit (Company, DRecNo, IndexCash) "
                                   "SELECT 1, g, 1 FROM generate_series(1, 2000, 10) g")));
        QVERIFY(run(QStringLiteral("INSERT INTO Tbl_Acc_CashCircuit (Company, DRecNo, DRecNoCash) "
                                   "SELECT 1, g, 2001 - g FROM generate_series(1, 200) g")));
        QVERIFY(run(QStringLiteral("UPDATE Tbl_Acc_HeadDocumentAccounting SET DocumentStateNo = 3")));
        TestDatabase::pReconnectInstallation();
        QVERIFY(run(QStringLiteral("UPDATE Tbl_Acc_DetailDocumentAccounting SET BudgetReporting = 0 WHERE DRecNo = 1")));
        QVERIFY(run(QStringLiteral("UPDATE Tbl_Acc_DetailDocumentAccounting SET BudgetReporting = 0 WHERE DRecNo > 1")));
        QVERIFY(!fExecText(mainDb(), QStringLiteral("UPDATE Tbl_Acc_DetailDocumentAccounting "
                                                    "SET BudgetReporting = 1, Des = 'x' WHERE DRecNo > 1")).ok());
        QCOMPARE(value(QStringLiteral("SELECT count(*) FILTER (WHERE BudgetReporting = 0) || '/' || "
                                      "count(*) FILTER (WHERE Des = 'x') FROM Tbl_Acc_DetailDocumentAccounting")),
                 QStringLiteral("2000/0"));

        QVERIFY(run(QStringLiteral("UPDATE Tbl_Acc_HeadDocumentAccounting SET DocumentStateNo = 2, SeconderID = 0")));
        TestDatabase::pReconnectInstallation();
        QVERIFY(run(QStringLiteral("UPDATE Tbl_Acc_DetailDocumentAccounting SET Des = 'y' WHERE DRecNo = 2000")));
        QVERIFY(run(QStringLiteral("UPDATE Tbl_Acc_DetailDocumentAccounting SET RNMoein = 16 WHERE DRecNo > 1900")));
        // Lines 1901..2000 lose their reclassifications (10 of them) and the assignments made from them to
        // the lines 1..100 (100); lines 1..1900 keep theirs.
        QCOMPARE(value(QStringLiteral("SELECT count(*) FILTER (WHERE DRecNoCash IS NULL) || '/' || "
                                      "count(*) FILTER (WHERE DRecNoCash IS NOT NULL) || '/' || "
                                      "min(DRecNoCash) FROM Tbl_Acc_CashCircuit")),
                 QStringLiteral("190/100/1801"));
    }

    // A change of a Moein's detail kinds turns the year's temporary vouchers on it into notes; checked
    // vouchers of the year and vouchers of other years are what keep the Moein from changing.
    void moeinKindChangeTurnsVouchersIntoNotes()
    {
        const Saved onMoein = save(balanced(10), 2);
        const Saved elsewhere = save({line(1, 14, "5", ""), line(2, 14, "", "5")}, 1);
        QVERIFY2(onMoein.error.isEmpty() && elsewhere.error.isEmpty(),
                 qPrintable(onMoein.error + elsewhere.error));
        QCOMPARE(value(QStringLiteral("SELECT Acc.SP_MoeinVouchersToNotes(1, 10, ?)"), {Year}),
                 QStringLiteral("1"));
        QCOMPARE(value(QStringLiteral("SELECT string_agg(DocumentStateNo::text, ',' ORDER BY RecNo) "
                                      "FROM Tbl_Acc_HeadDocumentAccounting")),
                 QStringLiteral("1,1"));
        QCOMPARE(
            value(QStringLiteral(
                      "SELECT CheckedThisYear || '/' || OtherYears FROM Acc.Fun_MoeinVoucherUse(1, 10, ?)"),
                  {Year}),
            QStringLiteral("false/false"));
        QCOMPARE(value(QStringLiteral(
                     "SELECT CheckedThisYear || '/' || OtherYears FROM Acc.Fun_MoeinVoucherUse(1, 10, "
                     "'1402/01/01')")),
                 QStringLiteral("false/true"));
    }

    // A new voucher's lines are held to its rules and brought into the kept balances before it takes its
    // numbers, by the save itself; its header's trigger then passes it, once.
    void newVoucherHeldBeforeItsNumbers()
    {
        const Saved checked = save(balanced(), 3);
        QVERIFY2(checked.error.contains(QStringLiteral("سند بررسی شده یا دائمی قابل تغییر نیست")),
                 qPrintable(checked.error));
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM Tbl_Acc_HeadDocumentAccounting")), QStringLiteral("0"));
        QVERIFY(run(QStringLiteral("BEGIN")));
        const Saved first = save(balanced(), 2);
        const Saved second = save({line(1, 10, "5", ""), line(2, 10, "", "5")}, 1);
        // (a rule still passing: its newest switch lets it pass)
        const QString passes =
            value(QStringLiteral("SELECT count(RuleSwitch.Fun_Passing('voucher lines adopted '))"));
        QVERIFY(run(QStringLiteral("COMMIT")));
        QVERIFY2(first.error.isEmpty() && second.error.isEmpty(), qPrintable(first.error + second.error));
        QCOMPARE(passes, QStringLiteral("0"));
        QCOMPARE(value(QStringLiteral("SELECT sum(Debtor)::text || '/' || sum(Lines) FROM "
                                      "Acc.Fun_Acc_KeptBalances(1)")),
                 QStringLiteral("1005.0000/4"));
    }

    // A new voucher's lines mark no balance check, the save summing them itself; the pass ends with its
    // header, so a line added to it afterwards in the same transaction is marked and the commit refuses the
    // voucher unbalanced, and so does a line written straight into a voucher without the save.
    void balanceHeldBeyondTheSave_data()
    {
        QTest::addColumn<bool>("throughTheSave");
        QTest::newRow("a line added after the save") << true;
        QTest::newRow("a voucher written without the save") << false;
    }
    void balanceHeldBeyondTheSave()
    {
        QFETCH(bool, throughTheSave);
        const QSqlDatabase db = mainDb();
        QVERIFY(run(QStringLiteral("BEGIN")));
        int recNo = 7001;
        if (throughTheSave) {
            const Saved saved = save(balanced(), 2);
            QVERIFY2(saved.error.isEmpty(), qPrintable(saved.error));
            recNo = saved.recNo;
            QCOMPARE(fExecText(db, QStringLiteral("SELECT count(*) FROM Acc.Tbl_VoucherBalanceDue")).text(0, 0),
                     QStringLiteral("0"));
        } else {
            QVERIFY(run(QStringLiteral(
                "INSERT INTO Tbl_Acc_HeadDocumentAccounting (Company, RecNo, FiscalYear, DocumentNo, AdvertNo, "
                "DocumentDate, DocumentStateNo) VALUES (1, 7001, ?, 7001, 7001, '1403/02/01', 2)"), {Year}));
        }
        QVERIFY(run(QStringLiteral("INSERT INTO Tbl_Acc_DetailDocumentAccounting (Company, DRecNo, RefRecNo, "
                                   "RNMoein, Debtor, Creditor) VALUES (1, 990001, ?, 10, 5, 0)"),
                    {recNo}));
        const PgResult commit = fExecText(db, QStringLiteral("COMMIT"));
        QVERIFY(!commit.ok());
        QVERIFY2(commit.error().contains(QStringLiteral("سند برای موقت شدن تراز نمی باشد")), qPrintable(commit.error()));
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM Tbl_Acc_HeadDocumentAccounting")), QStringLiteral("0"));
    }

    // A new voucher's lines pass the triggers that need their header (the rules, the kept balances) for the
    // save's own statement alone: lines the installation's role writes straight after a save, in the same
    // transaction, into a voucher already there are held to its rules and reach the kept balances.
    void linesAfterTheSaveKeepTheRules_data()
    {
        QTest::addColumn<int>("state");
        QTest::newRow("a temporary voucher's lines reach the balances") << 2;
        QTest::newRow("a checked voucher's lines are refused") << 3;
    }
    void linesAfterTheSaveKeepTheRules()
    {
        QFETCH(int, state);
        const Saved stored = save(balanced(), 2);
        QVERIFY2(stored.error.isEmpty(), qPrintable(stored.error));
        if (state == 3)
            QVERIFY(run(QStringLiteral("UPDATE Tbl_Acc_HeadDocumentAccounting SET DocumentStateNo = 3")));
        const QSqlDatabase db = mainDb();
        QVERIFY(run(QStringLiteral("BEGIN")));
        const Saved saved = save({line(1, 10, "40", ""), line(2, 10, "", "40")}, 2);
        QVERIFY2(saved.error.isEmpty(), qPrintable(saved.error));
        const PgResult added = fExecParams(
            db,
            QStringLiteral("INSERT INTO Tbl_Acc_DetailDocumentAccounting (Company, DRecNo, RefRecNo, RNMoein, "
                           "Debtor, Creditor) VALUES (1, 990001, ?, 12, 7, 0), (1, 990002, ?, 10, 0, 7)"),
            {stored.recNo, stored.recNo});
        const PgResult commit = fExecText(db, added.ok() ? QStringLiteral("COMMIT") : QStringLiteral("ROLLBACK"));
        QVERIFY2(commit.ok(), qPrintable(commit.error()));
        if (state == 3) {
            QVERIFY(!added.ok());
            QVERIFY2(added.error().contains(QStringLiteral("سند بررسی شده یا دائمی قابل تغییر نیست")),
                     qPrintable(added.error()));
            return;
        }
        QVERIFY2(added.ok(), qPrintable(added.error()));
        // Per Moein, as kept and as the lines give it: the lines added and the new voucher's both counted.
        const QString kept = value(QStringLiteral(
            "SELECT string_agg(k.RNMoein || ':' || k.Debtor || '/' || k.Creditor, ' ' ORDER BY k.RNMoein) FROM "
            "(SELECT RNMoein, sum(Debtor)::numeric(18, 2) AS Debtor, sum(Creditor)::numeric(18, 2) AS Creditor "
            "FROM Acc.Fun_Acc_KeptBalances(1) GROUP BY RNMoein) k"));
        QCOMPARE(kept, value(QStringLiteral(
                           "SELECT string_agg(k.RNMoein || ':' || k.Debtor || '/' || k.Creditor, ' ' ORDER BY "
                           "k.RNMoein) FROM (SELECT RNMoein, sum(Debtor)::numeric(18, 2) AS Debtor, "
                           "sum(Creditor)::numeric(18, 2) AS Creditor FROM Tbl_Acc_DetailDocumentAccounting "
                           "WHERE Company = 1 GROUP BY RNMoein) k")));
        QCOMPARE(kept, QStringLiteral("10:1040.00/1047.00 12:7.00/0.00"));
    }

    // The save's header passes the header's trigger for its own insert alone (the save holds its lines to
    // the rules under the numbering lock and brings them into the kept balances itself): lines and then
    // their header written straight after a save, in the same transaction, by the installation's role are
    // held to that header's rules, each refusal with its own message, reach the kept balances and are
    // checked for balance at commit.
    void headerAfterTheSaveKeepsItsRules_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<int>("buildId");
        QTest::addColumn<QString>("credit");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("a checked header") << 3 << 2 << "7" << QStringLiteral("سند بررسی شده یا دائمی قابل تغییر نیست");
        QTest::newRow("another module's header")
            << 2 << 3 << "7" << QStringLiteral("سند صادر شده از سیستم دیگر فقط در همان سیستم قابل تغییر یا حذف است");
        QTest::newRow("an unbalanced voucher") << 2 << 2 << "6" << QStringLiteral("سند برای موقت شدن تراز نمی باشد");
        QTest::newRow("a voucher that keeps the rules") << 2 << 2 << "7" << QString();
    }
    void headerAfterTheSaveKeepsItsRules()
    {
        QFETCH(int, state);
        QFETCH(int, buildId);
        QFETCH(QString, credit);
        QFETCH(QString, refusal);
        const QSqlDatabase db = mainDb();
        QVERIFY(run(QStringLiteral("BEGIN")));
        const Saved saved = save(balanced(), 2);
        QVERIFY2(saved.error.isEmpty(), qPrintable(saved.error));
        PgResult written = fExecText(
            db, QStringLiteral("SET CONSTRAINTS dbo.Tbl_Acc_DetailDocumentAccounting_Voucher DEFERRED"));
        if (written.ok())
            written = fExecParams(
                db,
                QStringLiteral("INSERT INTO Tbl_Acc_DetailDocumentAccounting (Company, DRecNo, RefRecNo, Row, "
                               "RNMoein, Debtor, Creditor) VALUES (1, 990001, 7001, 1, 12, 7, 0), "
                               "(1, 990002, 7001, 2, 10, 0, ?)"),
                {credit});
        if (written.ok())
            written = fExecParams(
                db,
                QStringLiteral("INSERT INTO Tbl_Acc_HeadDocumentAccounting (Company, RecNo, FiscalYear, "
                               "DocumentNo, AdvertNo, DaysNo, DocumentDate, CodeDocumentSpecies, "
                               "DocumentStateNo, SystemDocument, IssuantID, BuildID) VALUES (1, 7001, ?, 7001, "
                               "7001, 7001, '1403/02/01', 100, ?, 0, 1, ?)"),
                {Year, state, buildId});
        const PgResult commit = fExecText(db, written.ok() ? QStringLiteral("COMMIT") : QStringLiteral("ROLLBACK"));
        if (!refusal.isEmpty()) {
            const QString error = written.ok() ? commit.error() : written.error();
            QVERIFY2(error.contains(refusal), qPrintable(error));
            QCOMPARE(value(QStringLiteral("SELECT count(*) FROM Tbl_Acc_HeadDocumentAccounting")),
                     QStringLiteral("0"));
            return;
        }
        QVERIFY2(written.ok() && commit.ok(), qPrintable(written.error() + commit.error()));
        // Per Moein, as kept and as the lines give it: the save's voucher and the one written by hand.
        const QString kept = value(QStringLiteral(
            "SELECT string_agg(k.RNMoein || ':' || k.Debtor || '/' || k.Creditor, ' ' ORDER BY k.RNMoein) FROM "
            "(SELECT RNMoein, sum(Debtor)::numeric(18, 2) AS Debtor, sum(Creditor)::numeric(18, 2) AS Creditor "
            "FROM Acc.Fun_Acc_KeptBalances(1) GROUP BY RNMoein) k"));
        QCOMPARE(kept, QStringLiteral("10:1000.00/1007.00 12:7.00/0.00"));
    }

    // The save reads the staged lines of the user it names, and a user's role may name only itself: another
    // user or none is refused as an unknown user; the installation's role may name any, or none. A user's
    // role saves only in its own company, and a new voucher only with the right to add one (455), each
    // refusal with its own message.
    void userNamesItself_data()
    {
        QTest::addColumn<int>("role");
        QTest::addColumn<QList<int>>("rights");
        QTest::addColumn<int>("company");
        QTest::addColumn<QVariant>("named");
        QTest::addColumn<QString>("refusal");
        const QList<int> both{455, 456};
        const QVariant none(QMetaType(QMetaType::Int));
        const QString unknown = QStringLiteral("کاربر نامعتبر است");
        QTest::newRow("a user's role, itself") << 52 << both << 1 << QVariant(52) << QString();
        QTest::newRow("a user's role, another user") << 52 << both << 1 << QVariant(1) << unknown;
        QTest::newRow("a user's role, no one") << 52 << both << 1 << none << unknown;
        QTest::newRow("a user's role, another company") << 52 << both << 2 << QVariant(52) << unknown;
        QTest::newRow("a user's role without the right to add")
            << 53 << QList<int>{456} << 1 << QVariant(53)
            << QStringLiteral("شما مجوز دسترسی به این قسمت را ندارید");
        QTest::newRow("the installation's role, no one") << 0 << both << 1 << none << QString();
    }
    void userNamesItself()
    {
        QFETCH(int, role);
        QFETCH(QList<int>, rights);
        QFETCH(int, company);
        QFETCH(QVariant, named);
        QFETCH(QString, refusal);
        QCOMPARE(connectAsWriter(role, QStringLiteral("نام برنده %1").arg(role), rights), QString());
        const auto restore = qScopeGuard([&] {
            if (role != 0) UserRoles::pRestoreInstallation();
        });
        const PgResult r = fExecParams(
            mainDb(),
            QStringLiteral("SELECT RecNo FROM dbo.SP_Acc_SaveDocument(?, ?, 0, ?, 2, 0, '1403/02/01', 1, 100, 0, 0, "
                           "'سند', ?::jsonb, 1)"),
            {company, named, Year, QString::fromUtf8(QJsonDocument(balanced()).toJson(QJsonDocument::Compact))});
        QVERIFY2(r.ok() == refusal.isEmpty(), qPrintable(r.error()));
        if (!refusal.isEmpty())
            QVERIFY2(r.error().contains(refusal), qPrintable(r.error()));
    }

    // A new voucher's save writes its two inserts' row history itself, as the history triggers write it
    // (one record of the lines' keys in order, one of the header's), the triggers passing for the save's
    // own statements only: a header and a line written straight after it in the same transaction by the
    // installation's role are recorded by the triggers as before. A user's own role writes the tables
    // through the save alone (refused a direct insert).
    void newVoucherRecordsItsHistory_data()
    {
        QTest::addColumn<int>("user");
        QTest::newRow("the installation's role") << 0;
        QTest::newRow("a user's own role") << 51;
    }
    void newVoucherRecordsItsHistory()
    {
        QFETCH(int, user);
        QCOMPARE(connectAsWriter(user, QStringLiteral("سند نویس")), QString());
        const auto restore = qScopeGuard([&] {
            if (user != 0) UserRoles::pRestoreInstallation();
        });
        const QString last = value(QStringLiteral("SELECT coalesce(max(id_no), 0) FROM Tbl_Main_HistoryLog"));
        QVERIFY(run(QStringLiteral("BEGIN")));
        const Saved saved = save({line(1, 10, "1000", ""), line(2, 10, "", "400"), line(3, 10, "", "600")}, 1,
                                 0, QStringLiteral("1403/02/01"), 100, 0, mainDb(), user == 0 ? 1 : user);
        QVERIFY2(saved.error.isEmpty(), qPrintable(saved.error));
        const QString header = QStringLiteral(
            "INSERT INTO Tbl_Acc_HeadDocumentAccounting (Company, RecNo, FiscalYear, DocumentNo, AdvertNo, "
            "DocumentDate, DocumentStateNo) VALUES (1, 7001, ?, 7001, 7001, '1403/02/01', 1)");
        if (user == 0) {
            QVERIFY(run(header, {Year}));
            QVERIFY(run(
                QStringLiteral("INSERT INTO Tbl_Acc_DetailDocumentAccounting (Company, DRecNo, "
                               "RefRecNo, RNMoein, Debtor, Creditor) VALUES (1, 990001, 7001, 10, 5, 0)")));
        }
        QVERIFY(run(QStringLiteral("COMMIT")));
        if (user != 0)
            QVERIFY(
                fExecParams(mainDb(), header, {Year}).error().contains(QStringLiteral("permission denied")));
        // Each record: its table, whether the session's role is its writer, the voucher it names, and whether
        // its keys are those of the voucher's rows, in the order written.
        const PgResult records = fExecParams(
            mainDb(),
            QStringLiteral(
                "SELECT string_agg(concat_ws(' ', h.table_name, h.sql_user = session_user, v.RecNo, "
                "h.row_keys = CASE WHEN h.TableId IS NULL THEN (SELECT jsonb_agg(jsonb_build_object("
                "'company', d.Company, 'drecno', d.DRecNo) ORDER BY d.DRecNo) FROM "
                "Tbl_Acc_DetailDocumentAccounting d WHERE d.Company = 1 AND d.RefRecNo = v.RecNo) "
                "ELSE jsonb_build_array(jsonb_build_object('company', 1, 'recno', v.RecNo)) END), "
                "'|' ORDER BY h.id_no) FROM Tbl_Main_HistoryLog h CROSS JOIN LATERAL (SELECT "
                "coalesce(h.TableId, (SELECT x.RefRecNo FROM Tbl_Acc_DetailDocumentAccounting x WHERE "
                "x.Company = 1 AND x.DRecNo = (h.row_keys -> 0 ->> 'drecno')::integer)) AS RecNo) v "
                "WHERE h.id_no > ? AND h.action_type = 1 AND h.TableCompanyId = 1 "
                "AND h.table_name LIKE 'dbo.tbl_acc_%documentaccounting'"),
            {last});
        QVERIFY2(records.ok(), qPrintable(records.error()));
        QCOMPARE(records.text(0, 0),
                 QStringLiteral(
                     "dbo.tbl_acc_detaildocumentaccounting t %1 t|dbo.tbl_acc_headdocumentaccounting t %1 t")
                         .arg(saved.recNo) +
                     (user == 0 ? QStringLiteral("|dbo.tbl_acc_headdocumentaccounting t 7001 t|"
                                                 "dbo.tbl_acc_detaildocumentaccounting t 7001 t")
                                : QString()));
    }

    void withoutANumberingRange()
    {
        QVERIFY(
            run(QStringLiteral("UPDATE Tbl_Main_DocumentNumber SET IndexDocument = 401 WHERE RecNo = 9001")));
        const Saved s = save(balanced(), 2);
        QVERIFY(
            run(QStringLiteral("UPDATE Tbl_Main_DocumentNumber SET IndexDocument = 400 WHERE RecNo = 9001")));
        QVERIFY2(s.error.contains(QStringLiteral("نوع شماره گذاری سند مشخص نشده است.")), qPrintable(s.error));
        QVERIFY2(s.error.contains(QStringLiteral("«مبناي شماره گذاري عطف اسناد»")), qPrintable(s.error));
    }
};

QTEST_MAIN(tst_SaveDocument)
#include "tst_savedocument.moc"
