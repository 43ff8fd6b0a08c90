#include "PostingFixture.h"
#include "PostingSessions.h"
#include "TestDatabase.h"
#include "UserRoles.h"
#include "data/Session.h"
#include "posting/Unit_Clr_MapExchange.h"

#include <QDir>
#include <QFile>

#include <QScopeGuard>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

using namespace UserRoles;
using namespace PostingFixture;

namespace {
constexpr int Poster = 3;
constexpr int IssuesOnly = 4;
constexpr int NoRights = 5;
constexpr int Seller = 6;

// What posting may change, document side and ledger side, in one text.
QString fSnapshot()
{
    return fValue(
        QStringLiteral("SELECT (SELECT string_agg(RecNo || ':' || IndexState, ',' ORDER BY RecNo) FROM "
                       "Tbl_Clr_HeadDocument) || '|' "
                       "|| (SELECT string_agg(DRecNo || ':' || DIndexState || ':' || coalesce(RNAccounting, "
                       "0), ',' ORDER BY "
                       "DRecNo) FROM Tbl_Clr_DetailDocument) || '|' || (SELECT string_agg(RecNo || ':' || "
                       "coalesce(AdvertNo, 0), "
                       "',' ORDER BY RecNo) FROM Tbl_Clr_CardexObject) || '|' || (SELECT count(*) FROM "
                       "Tbl_Acc_HeadDocumentAccounting) || '/' || (SELECT count(*) FROM "
                       "Tbl_Acc_DetailDocumentAccounting) || "
                       "'/' || (SELECT count(*) FROM Acc.Tbl_PostedDocuments)"));
}

// A statement on the main connection (as whoever it runs as): its first value, or "error: " and the text.
QString fAsMain(const QString &sql, const QVariantList &values = {})
{
    QSqlQuery q(QSqlDatabase::database(Connection::Main));
    q.prepare(sql);
    for (const QVariant &v : values)
        q.addBindValue(v);
    if (!q.exec()) return QStringLiteral("error: ") + q.lastError().databaseText();
    return q.next() ? q.value(0).toString() : QString();
}

QString fBuild(const QString &documents, const QString &cardex = QStringLiteral("NULL"))
{
    return fAsMain(QStringLiteral("SELECT trim_scale(SumDebtor) || '/' || trim_scale(SumCreditor) FROM "
                                  "Clr.SP_BuildPosting(1, %1, %2, 0, 0, 0, 0, 0)")
                       .arg(documents, cardex));
}

QString fSend(const QString &date = QStringLiteral("1403/02/20"))
{
    return fAsMain(QStringLiteral("SELECT AdvertNo FROM Clr.SP_SendPosting(1, ?, ?, 'سند انبار', 0, 1, 1)"),
                   {Year, date});
}
} // namespace

// Warehouse posting on the server: the voucher of priced documents against an independent sum of their
// stock-card rows, no second posting, the take-back, the account lookup of the maps, and what users' roles
// may not do.
class tst_PostingServer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        Session.CompanyCode = 1;
        pSetUpPosting();
        const QString issueView = fValue(
            QStringLiteral("SELECT ViewRight FROM Clr.Tbl_DocumentKindRights WHERE IndexDocument = 1122"));
        const QString receiptView = fValue(
            QStringLiteral("SELECT ViewRight FROM Clr.Tbl_DocumentKindRights WHERE IndexDocument = 1002"));
        const QString surplusView = fValue(
            QStringLiteral("SELECT ViewRight FROM Clr.Tbl_DocumentKindRights WHERE IndexDocument = 1012"));
        pAddUser(Poster, QStringLiteral("صادر کننده"), Password,
                 {1279, 1282, 1283, 1285, issueView.toInt(), receiptView.toInt(), surplusView.toInt()});
        pAddUser(IssuesOnly, QStringLiteral("حواله"), Password, {1282, 1283, issueView.toInt()});
        pAddUser(NoRights, QStringLiteral("بی حق"), Password, {issueView.toInt()});
        const QString sale = fValue(QStringLiteral("SELECT ViewRight || ',' || AccountRight FROM "
                                                   "Clr.Tbl_DocumentKindRights WHERE IndexDocument = 1124"));
        pAddUser(Seller, QStringLiteral("فروش"), Password,
                 {1279, 1282, 1283, sale.section(',', 0, 0).toInt(), sale.section(',', 1, 1).toInt()});
    }

    void cleanupTestCase()
    {
        pRestoreInstallation();
        pDropRoles();
        TestDatabase::pDrop();
    }

    void init()
    {
        pRestoreInstallation();
        pClearPosting();
    }

    // A voucher is filed under its documents' species: a warehouse voucher's own (112), or work in process
    // (120) where one of its documents' kinds is filed so (its «نوع سند»).
    void voucherSpecies_data()
    {
        QTest::addColumn<QString>("documents");
        QTest::addColumn<QString>("filedAs120");
        QTest::addColumn<QString>("species");
        QTest::newRow("warehouse documents") << "{1,2}"
                                             << ""
                                             << "112";
        QTest::newRow("an issue filed as work in process") << "{1}"
                                                           << "1122"
                                                           << "120";
        QTest::newRow("one of two documents filed so") << "{1,2}"
                                                       << "1002"
                                                       << "120";
    }

    void voucherSpecies()
    {
        QFETCH(QString, documents);
        QFETCH(QString, filedAs120);
        QFETCH(QString, species);
        pDocument(1, 1122, {{1, QStringLiteral("100")}}, Usage);
        pDocument(2, 1002, {{2, QStringLiteral("40")}}, Supplier);
        QVERIFY(
            fRun(QStringLiteral("UPDATE Tbl_Clr_SetupDocuments SET DocumentSpecies = CASE WHEN IndexKind = "
                                "ANY (?::integer[]) THEN '120' END WHERE Company = 1"),
                 {QStringLiteral("{%1}").arg(filedAs120)}));
        const auto reset = qScopeGuard(
            [] { fRun(QStringLiteral("UPDATE Tbl_Clr_SetupDocuments SET DocumentSpecies = NULL")); });
        QCOMPARE(fConnectAs(1, Poster, Password), QString());
        QVERIFY(!fBuild(QStringLiteral("'%1'").arg(documents)).startsWith(QStringLiteral("error")));
        const QString advert = fSend();
        QVERIFY2(advert.toInt() > 0, qPrintable(advert));
        pRestoreInstallation();
        QCOMPARE(fValue(QStringLiteral("SELECT CodeDocumentSpecies FROM Tbl_Acc_HeadDocumentAccounting WHERE "
                                       "AdvertNo = ?"),
                        {advert}),
                 species);
    }

    // The voucher of a month's documents equals an independent sum by account of their stock-card rows;
    // posting them again adds nothing; taking the voucher back leaves documents and ledger as they were.
    void monthPostedAndTakenBack()
    {
        pDocument(1, 1122, {{1, QStringLiteral("1000.4")}, {2, QStringLiteral("250")}}, Usage);
        pDocument(2, 1122, {{1, QStringLiteral("333.333")}}, Usage, QStringLiteral("1403/02/15"));
        pDocument(3, 1012, {{2, QStringLiteral("90")}}, Supplier);
        QVERIFY(fRunReshaping(
            QStringLiteral("UPDATE Tbl_Clr_DetailDocument SET Des = 'برای خط دو' WHERE DRecNo = 11;")));
        const QString before = fSnapshot();
        QCOMPARE(fConnectAs(1, Poster, Password), QString());
        QCOMPARE(fBuild(QStringLiteral("'{1,2,3}'")), QStringLiteral("1673/1673"));
        // Kinds without templates: each line names its document kind and number, and the row's own text.
        const QString kinds = fValue(QStringLiteral(
            "SELECT string_agg(coalesce(nullif(btrim(s.NameKind), ''), 'سند انبار'), ',' ORDER BY k DESC) "
            "FROM"
            " unnest('{1122,1012}'::int[]) k LEFT JOIN Tbl_Clr_SetupDocuments s ON s.Company = 1 AND"
            " s.IndexKind = k"));
        const QStringList kind = kinds.split(u',');
        QCOMPARE(kind.size(), 2);
        QStringList texts =
            fValue(QStringLiteral("SELECT string_agg(DISTINCT Des, '|') FROM Tbl_Clr_TempAccounting"))
                .split(u'|');
        QStringList named{kind.at(1) + QStringLiteral(" شماره 3"), kind.at(0) + QStringLiteral(" شماره 1"),
                          kind.at(0) + QStringLiteral(" شماره 1 - برای خط دو"),
                          kind.at(0) + QStringLiteral(" شماره 2")};
        texts.sort();
        named.sort();
        QCOMPARE(texts, named);
        const QString advert = fSend();
        QVERIFY2(advert.toInt() > 0, qPrintable(advert));

        // Stock of each row on its group's account, the row's own account on the other side, each row's
        // value in whole rials (the company's base currency has no decimals).
        const QString expected = fValue(QStringLiteral(
            "SELECT string_agg(format('%s:%s:%s', m, trim_scale(d), trim_scale(c)), ' ' ORDER BY m) FROM ("
            " SELECT m, sum(d) AS d, sum(c) AS c FROM ("
            "  SELECT k.RNMoein1 AS m, CASE WHEN r.DIndexDocument < 1081 THEN round(x.Tot) ELSE 0 END AS d,"
            "         CASE WHEN r.DIndexDocument >= 1081 THEN round(x.Tot) ELSE 0 END AS c"
            "    FROM Tbl_Clr_CardexObject x JOIN Tbl_Clr_DetailDocument r ON r.DRecNo = x.RefDRecNo"
            "    JOIN Tbl_Clr_GroupObject g ON g.RNObject = r.RNObject"
            "    JOIN Tbl_Clr_CellarKindMoein k ON k.RNGroup = g.RNGroup AND k.IndexTypeCostCenter IS NULL"
            "  UNION ALL SELECT r.AccRNMoein, CASE WHEN r.DIndexDocument >= 1081 THEN round(x.Tot) ELSE 0 "
            "END,"
            "         CASE WHEN r.DIndexDocument < 1081 THEN round(x.Tot) ELSE 0 END"
            "    FROM Tbl_Clr_CardexObject x JOIN Tbl_Clr_DetailDocument r ON r.DRecNo = x.RefDRecNo) s"
            " GROUP BY m) t"));
        const QString voucher =
            fValue(QStringLiteral(
                       "SELECT string_agg(format('%s:%s:%s', RNMoein, trim_scale(d), trim_scale(c)), ' ' "
                       "ORDER BY RNMoein) FROM (SELECT l.RNMoein, sum(l.Debtor) AS d, sum(l.Creditor) AS c "
                       "FROM Tbl_Acc_DetailDocumentAccounting l JOIN Tbl_Acc_HeadDocumentAccounting h ON "
                       "h.RecNo = l.RefRecNo WHERE h.AdvertNo = ? AND h.CodeDocumentSpecies = 112 "
                       "GROUP BY l.RNMoein) s"),
                   {advert});
        QCOMPARE(voucher, expected);
        QCOMPARE(fValue(QStringLiteral("SELECT string_agg(DISTINCT IndexState::text, ',') FROM "
                                       "Tbl_Clr_HeadDocument")),
                 QStringLiteral("5"));
        QCOMPARE(
            fValue(QStringLiteral("SELECT count(*) FROM Tbl_Clr_CardexObject WHERE AdvertNo = ?"), {advert}),
            QStringLiteral("4"));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Clr.Tbl_TempAccountingCardex")),
                 QStringLiteral("0"));

        // Twice: the build refuses posted documents and a send without a build has nothing to send.
        const QString posted = fSnapshot();
        QVERIFY(fBuild(QStringLiteral("'{1}'")).contains(QStringLiteral("وضعیت صدور سند را ندارد")));
        QVERIFY(fSend().startsWith(QStringLiteral("error: ")));
        QCOMPARE(fSnapshot(), posted);

        QCOMPARE(fAsMain(QStringLiteral("SELECT Code FROM Clr.SP_TakeBackPosting(1, ?, ?)"), {Year, advert}),
                 QStringLiteral("7"));
        QCOMPARE(fSnapshot(), before);
        // And it posts again as the first time.
        QCOMPARE(fBuild(QStringLiteral("'{1,2,3}'")), QStringLiteral("1673/1673"));
        QVERIFY(fSend().toInt() > 0);
    }

    // The send's marking of states and references passes the rules that keep items and quantities, and
    // only it: after the send, in its own transaction, they hold again.
    void markingPassEndsWithTheSend()
    {
        pDocument(1, 1122, {{1, QStringLiteral("100")}}, Usage);
        QCOMPARE(fConnectAs(1, Poster, Password), QString());
        QCOMPARE(fBuild(QStringLiteral("'{1}'")), QStringLiteral("100/100"));
        QVERIFY(QSqlQuery(QSqlDatabase::database(Connection::Main)).exec(QStringLiteral("BEGIN")));
        QVERIFY(fSend().toInt() > 0);
        QCOMPARE(fAsMain(QStringLiteral("SELECT Main.Fun_RuleSwitchedOff('Clr.StateOnly')::text || "
                                        "Main.Fun_RuleSwitchedOff('Clr.Posting')::text")),
                 QStringLiteral("falsefalse"));
        QVERIFY(QSqlQuery(QSqlDatabase::database(Connection::Main)).exec(QStringLiteral("ROLLBACK")));
    }

    // Price rows posted alone, then the rest of the document: the first voucher holds only the chosen
    // row, the document stands incomplete (4) between, and no stock-card row is in two vouchers.
    void priceRowsThenTheRest()
    {
        pDocument(13, 1122, {{1, QStringLiteral("100")}, {2, QStringLiteral("40")}}, Usage);
        QCOMPARE(fConnectAs(1, Poster, Password), QString());
        QCOMPARE(fBuild(QStringLiteral("'{13}'")), QStringLiteral("140/140"));
        // The chosen row alone: the lines built before are replaced, not kept.
        QCOMPARE(fBuild(QStringLiteral("'{13}'"), QStringLiteral("'{1302}'")), QStringLiteral("40/40"));
        const QString first = fSend();
        QVERIFY2(first.toInt() > 0, qPrintable(first));
        QCOMPARE(
            fValue(QStringLiteral("SELECT IndexState || ':' || string_agg(d.DIndexState::text, ',' ORDER BY "
                                  "d.DRecNo) FROM Tbl_Clr_HeadDocument h JOIN Tbl_Clr_DetailDocument d ON "
                                  "d.RefRecNo = h.RecNo WHERE h.RecNo = 13 GROUP BY h.IndexState")),
            QStringLiteral("4:3,5"));
        QCOMPARE(fBuild(QStringLiteral("'{13}'")), QStringLiteral("100/100"));
        const QString second = fSend();
        QVERIFY2(second.toInt() > first.toInt(), qPrintable(second));
        QCOMPARE(fValue(QStringLiteral(
                            "SELECT string_agg(RecNo || ':' || (AdvertNo = ?)::text, ' ' ORDER BY RecNo) "
                            "FROM Tbl_Clr_CardexObject WHERE RefDRecNo IN (131, 132)"),
                        {first}),
                 QStringLiteral("1301:false 1302:true"));
        QCOMPARE(fValue(QStringLiteral("SELECT IndexState FROM Tbl_Clr_HeadDocument WHERE RecNo = 13")),
                 QStringLiteral("5"));
        QCOMPARE(fValue(QStringLiteral("SELECT sum(Debtor) FROM Tbl_Acc_DetailDocumentAccounting")),
                 QStringLiteral("140.0000"));
    }

    // A build the documents no longer match is refused at the send and nothing is written, whatever changed
    // between: a value, a row posted by another run or taken back, a row of 0 given a value, a row added or
    // removed; in documents mode and in price-row mode.
    void staleBuildRefused_data()
    {
        QTest::addColumn<QString>("cardex");
        QTest::addColumn<QString>("change");
        const QString all = QStringLiteral("NULL");
        const QString chosen = QStringLiteral("'{1402}'");
        QTest::newRow("value") << all
                               << QStringLiteral(
                                      "UPDATE Tbl_Clr_CardexObject SET Tot = 41 WHERE RecNo = 1402");
        QTest::newRow("posted since")
            << all << QStringLiteral("UPDATE Tbl_Clr_CardexObject SET AdvertNo = 99 WHERE RecNo = 1401");
        QTest::newRow("taken back")
            << all << QStringLiteral("UPDATE Tbl_Clr_CardexObject SET AdvertNo = NULL WHERE RecNo = 1403");
        QTest::newRow("row of 0 valued")
            << all << QStringLiteral("UPDATE Tbl_Clr_CardexObject SET Tot = 5 WHERE RecNo = 1404");
        QTest::newRow("row added")
            << all
            << QStringLiteral(
                   "INSERT INTO Tbl_Clr_CardexObject (Company, RecNo, RefDRecNo, RNCellar, RNObject, "
                   "IndexKind, Tot, Value, PriValue, IsPrice, IndexDocument, Date, DocumentDate) "
                   "SELECT Company, 1405, RefDRecNo, RNCellar, RNObject, 3, 7, 0, 0, 1, IndexDocument, "
                   "Date, DocumentDate FROM Tbl_Clr_CardexObject WHERE RecNo = 1401");
        QTest::newRow("row removed") << all
                                     << QStringLiteral("DELETE FROM Tbl_Clr_CardexObject WHERE RecNo = 1401");
        QTest::newRow("price row's value")
            << chosen << QStringLiteral("UPDATE Tbl_Clr_CardexObject SET Tot = 41 WHERE RecNo = 1402");
        QTest::newRow("price row posted since")
            << chosen << QStringLiteral("UPDATE Tbl_Clr_CardexObject SET AdvertNo = 99 WHERE RecNo = 1402");
        QTest::newRow("price row removed")
            << chosen << QStringLiteral("DELETE FROM Tbl_Clr_CardexObject WHERE RecNo = 1402");
    }
    void staleBuildRefused()
    {
        QFETCH(QString, cardex);
        QFETCH(QString, change);
        // Rows of 100 and 40, one of 30 posted before, one of 0; each change made as the step that owns it
        // would (a voucher taken back only by the take-back).
        pDocument(14, 1122,
                  {{1, QStringLiteral("100")},
                   {2, QStringLiteral("40")},
                   {1, QStringLiteral("30")},
                   {2, QStringLiteral("0")}},
                  Usage);
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Clr_CardexObject SET AdvertNo = 99 WHERE RecNo = 1403")));
        QCOMPARE(fConnectAs(1, Poster, Password), QString());
        QVERIFY(!fBuild(QStringLiteral("'{14}'"), cardex).startsWith(QStringLiteral("error: ")));
        QVERIFY(fRunAsSteps(change));
        const QString before = fSnapshot();
        const QString sent = fSend();
        QVERIFY2(sent.startsWith(QStringLiteral("error: ")) && sent.contains(QStringLiteral("تغییر کرده")),
                 qPrintable(sent));
        QCOMPARE(fSnapshot(), before);
    }

    // A purchase receipt priced for real with an estimate: the estimate's line, stock, tax and the supplier;
    // a purchase return the same on the other sides.
    void purchaseLines_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("lines");
        QTest::newRow("receipt") << 1002 << QStringLiteral("1:10:200:0 2:50:30:0 4:40:1000:0 4:30:0:1230");
        QTest::newRow("return") << 1082 << QStringLiteral("1:10:0:200 2:50:0:30 4:30:1230:0 4:40:0:1000");
    }
    void purchaseLines()
    {
        QFETCH(int, kind);
        QFETCH(QString, lines);
        pDocument(4, kind, {{1, QStringLiteral("200")}}, Supplier);
        QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Clr_DetailPrice (RecNo, Company, RefRecNo, IndexKind, "
                                    "Tot, SumTot, RialTax) VALUES "
                                    "(1, 1, 41, 1, 1000, 1000, 0), (2, 1, 41, 2, 200, 200, 30);"
                                    "UPDATE Tbl_Clr_CardexObject SET RefPrice = 2 WHERE RecNo = 401")));
        QCOMPARE(fBuild(QStringLiteral("'{4}'")), QStringLiteral("1230/1230"));
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT string_agg(format('%s:%s:%s:%s', IndexKind, RNMoein, trim_scale(Debtor), "
                     "trim_scale(Creditor)), ' ' ORDER BY AutoNumber) FROM Tbl_Clr_TempAccounting")),
                 lines);
    }

    // A return to the supplier at its purchase's value (200, price kind 2) with the difference from the
    // stock's average as a correction (kind 3): the supplier gets the purchase's value, fixed account 17 the
    // difference on its side, the stock both; without an account on role 17 the correction's line is marked
    // and names the role, the supplier's line is not.
    void returnDifferencePosted_data()
    {
        QTest::addColumn<QString>("difference");
        QTest::addColumn<QString>("fixed");
        QTest::addColumn<QString>("lines");
        QTest::newRow("average above the purchase")
            << QStringLiteral("30") << QStringLiteral("70")
            << QStringLiteral("4:30:200:0 1:10:0:200 4:70:30:0 1:10:0:30");
        QTest::newRow("average below the purchase")
            << QStringLiteral("-30") << QStringLiteral("70")
            << QStringLiteral("4:30:200:0 1:10:0:200 4:70:0:30 1:10:30:0");
        QTest::newRow("role 17 without an account")
            << QStringLiteral("30") << QStringLiteral("NULL")
            << QStringLiteral("4:30:200:0 1:10:0:200 4::30:0 1:10:0:30");
    }
    void returnDifferencePosted()
    {
        QFETCH(QString, difference);
        QFETCH(QString, fixed);
        QFETCH(QString, lines);
        // (role 17 goes again whatever the outcome: other cases expect the fixture's fixed roles)
        const auto restore = qScopeGuard([] {
            fRun(QStringLiteral("DELETE FROM Tbl_Clr_DefineFixMoein WHERE Company = 1 AND RecNo = 17"));
        });
        pDocument(4, 1082, {{1, QStringLiteral("200")}}, Supplier);
        QVERIFY(fRunAsSteps(
            QStringLiteral(
                "INSERT INTO Tbl_Clr_CardexObject (Company, RecNo, RefDRecNo, RNCellar, RNObject, "
                "IndexKind, Tot, Value, PriValue, IsPrice, IndexDocument, Date, DocumentDate) VALUES "
                "(1, 402, 41, 500, 1, 3, %1, 0, 0, 1, 1082, '1403/02/10', '1403/02/10');"
                "INSERT INTO Tbl_Clr_DefineFixMoein (Company, RecNo, NameFix, RNMoein) VALUES "
                "(1, 17, 'تفاوت بهای برگشت از خرید', %2) ON CONFLICT (Company, RecNo) DO UPDATE "
                "SET RNMoein = excluded.RNMoein")
                .arg(difference, fixed)));
        const QString total = QString::number(200 + qMax(0, difference.toInt()));
        const QString other = QString::number(200 + qMax(0, -difference.toInt()));
        QCOMPARE(fBuild(QStringLiteral("'{4}'")),
                 QStringLiteral("%1/%1").arg(difference.toInt() > 0 ? total : other));
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT string_agg(format('%s:%s:%s:%s', IndexKind, RNMoein, trim_scale(Debtor), "
                     "trim_scale(Creditor)), ' ' ORDER BY IndexPrice, IndexKind DESC, AutoNumber) FROM "
                     "Tbl_Clr_TempAccounting")),
                 lines);
        const QString marked =
            fValue(QStringLiteral("SELECT count(*) || ' ' || coalesce(string_agg(DesError, ' '), "
                                  "'') FROM Tbl_Clr_TempAccounting WHERE Error = '*'"));
        if (fixed == QLatin1String("NULL"))
            QVERIFY2(marked.startsWith(
                         QStringLiteral("1 سند 4 ردیف 1: معین ثابت تفاوت بهای برگشت از خرید یافت نشد")),
                     qPrintable(marked));
        else
            QCOMPARE(marked, QStringLiteral("0 "));
    }

    // The patch that brings role 17 gives it, without an account, to a company that has its fixed roles, and
    // none to a company without them; run again it changes nothing.
    void returnDifferenceRoleAdded()
    {
        const auto restore =
            qScopeGuard([] { fRun(QStringLiteral("DELETE FROM Tbl_Clr_DefineFixMoein WHERE RecNo = 17")); });
        QFile patch(qEnvironmentVariable("TARVANEL_SOURCE_DIR") +
                    QStringLiteral("/database/patches/1615_purchase_return_difference_account.sql"));
        QVERIFY(patch.open(QIODevice::ReadOnly));
        const QString sql = QString::fromUtf8(patch.readAll());
        const QString roles =
            QStringLiteral("SELECT string_agg(format('%s:%s:%s:%s', Company, RecNo, NameFix, "
                           "coalesce(RNMoein, 0)), ' ' ORDER BY "
                           "Company, RecNo) FROM Tbl_Clr_DefineFixMoein WHERE RecNo = 17 OR Company = 2");
        QCOMPARE(fValue(roles), QString());
        QVERIFY(fRunAsSteps(sql));
        QCOMPARE(fValue(roles), QStringLiteral("1:17:تفاوت بهای برگشت از خرید:0"));
        QVERIFY(fRunAsSteps(sql));
        QCOMPARE(fValue(roles), QStringLiteral("1:17:تفاوت بهای برگشت از خرید:0"));
    }

    // A row whose account the maps do not give stops the voucher, naming the document and row and the
    // window and menu where the account is set (a company without active Moeins first told to make its
    // chart); nothing is posted to account 0 and no line is dropped.
    void missingAccountNamesTheRow_data()
    {
        QTest::addColumn<bool>("chart");
        QTest::newRow("chart made") << true;
        QTest::newRow("no chart yet") << false;
    }
    void missingAccountNamesTheRow()
    {
        QFETCH(bool, chart);
        if (!chart)
            QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Acc_DefineMoein SET Active = 0 WHERE Company = 1")));
        auto restore = qScopeGuard(
            [] { fRun(QStringLiteral("UPDATE Tbl_Acc_DefineMoein SET Active = 1 WHERE Company = 1")); });
        pDocument(5, 1122, {{1, QStringLiteral("100")}, {3, QStringLiteral("40")}}, Usage);
        QCOMPARE(fConnectAs(1, Poster, Password), QString());
        QCOMPARE(fBuild(QStringLiteral("'{5}'")), QStringLiteral("140/140"));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Clr_TempAccounting WHERE Error = '*'")),
                 QStringLiteral("1"));
        const QString sent = fSend();
        QVERIFY2(sent.contains(QStringLiteral("سند 5 ردیف 2")), qPrintable(sent));
        QVERIFY2(sent.contains(QStringLiteral("«انبار و حسابداري انبار» → «حسابداري انبار» → «")),
                 qPrintable(sent));
        QCOMPARE(sent.contains(QStringLiteral("«حسابداري» → «سرفصل حسابها» → «معين»")), !chart);
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Acc_HeadDocumentAccounting")),
                 QStringLiteral("0"));
    }

    // A row without its own account names the role its kind takes it from, as the map window labels that
    // row (the map's column or the fixed account's title), in the menu of the module the line belongs to.
    void missingRowAccountNamesItsRole_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("where");
        const QString warehouseMap =
            QStringLiteral("«انبار و حسابداري انبار» → «حسابداري انبار» → «معين براساس انواع موجودي»");
        const QString purchaseMap =
            QStringLiteral("«تدارکات و خرید» → «حسابداري خرید» → «معین گذاری فاکتور خرید کالا»");
        QTest::newRow("warehouse receipt")
            << 1002 << warehouseMap + QStringLiteral(" در ردیف «معين کالاي در جريان ساخت»");
        QTest::newRow("warehouse foreign receipt")
            << 1003 << warehouseMap + QStringLiteral(" در ردیف «معين بستانکار خريد خارجي»");
        QTest::newRow("purchase invoice")
            << 1167 << purchaseMap + QStringLiteral(" در ردیف «معين کالاي در جريان ساخت»");
        QTest::newRow("foreign purchase invoice")
            << 1168 << purchaseMap + QStringLiteral(" در ردیف «معين بستانکار خريد خارجي»");
        QTest::newRow("fixed account")
            << 1008
            << QStringLiteral("«انبار و حسابداري انبار» → «حسابداري انبار» → «معين هاي ثابت انبار» در ردیف "
                              "«اضافات»");
    }
    void missingRowAccountNamesItsRole()
    {
        QFETCH(int, kind);
        QFETCH(QString, where);
        QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Clr_DefineFixMoein (Company, RecNo, NameFix, RNMoein) "
                                    "VALUES (1, 1, 'اضافات', NULL)")));
        // The poster sees the kind for this case only.
        QVERIFY(fRun(
            QStringLiteral("INSERT INTO Tbl_Main_DefineAccessUser (Company, UserID, StateIndex) SELECT "
                           "1, ?, k.ViewRight FROM Clr.Tbl_DocumentKindRights k WHERE k.IndexDocument = ? "
                           "AND k.IndexDocument <> 1002"),
            {Poster, kind}));
        const QString added = fValue(QStringLiteral("SELECT ViewRight FROM Clr.Tbl_DocumentKindRights WHERE "
                                                    "IndexDocument = ?"),
                                     {kind});
        auto restore = qScopeGuard([kind, added] {
            fRun(QStringLiteral("DELETE FROM Tbl_Clr_DefineFixMoein WHERE RecNo = 1"));
            if (kind != 1002)
                fRun(QStringLiteral(
                         "DELETE FROM Tbl_Main_DefineAccessUser WHERE UserID = ? AND StateIndex = ?"),
                     {Poster, added.toInt()});
        });
        pDocument(5, kind, {{1, QStringLiteral("100")}}, 0);
        QCOMPARE(fConnectAs(1, Poster, Password), QString());
        const QString built = fBuild(QStringLiteral("'{5}'"));
        QVERIFY2(!built.startsWith(QStringLiteral("error")), qPrintable(built));
        const QString errors = fValue(QStringLiteral(
            "SELECT string_agg(DesError, ' | ') FROM Tbl_Clr_TempAccounting WHERE Error = '*'"));
        QVERIFY2(
            errors.contains(QStringLiteral("سند 5 ردیف 1: معین ردیف یافت نشد؛ آن را در ردیف سند وارد کنید "
                                           "یا ")),
            qPrintable(errors));
        QVERIFY2(errors.contains(where + QStringLiteral(" تعیین کنید.")), qPrintable(errors));
    }

    // A sale remittance saved without its rows' accounts posts its cost of sales on the account its kind's
    // map gives, mapped as the kinds' window maps it (the window's row for any cost-centre type, beside the
    // group's row that holds the stock account); the automatic assignment gives the rows the same account,
    // and a row's own account still wins.
    void saleRemittancePosted()
    {
        pDocument(13, 1124, {{1, QStringLiteral("300")}, {2, QStringLiteral("200")}}, 0);
        pDocument(14, 1124, {{1, QStringLiteral("100")}}, 0);
        pDocument(15, 1124, {{2, QStringLiteral("50")}}, Usage);
        QCOMPARE(fConnectAs(1, Seller, Password), QString());
        QCOMPARE(fAsMain(QStringLiteral("SELECT Clr.SP_CellarKindMoein(1, 7, 3, 0, 0, 6, 70, 0)")),
                 QStringLiteral("1"));
        QCOMPARE(fBuild(QStringLiteral("'{13,15}'")), QStringLiteral("550/550"));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Clr_TempAccounting WHERE Error = '*'")),
                 QStringLiteral("0"));
        const QString advert = fSend();
        QVERIFY2(advert.toInt() > 0, qPrintable(advert));
        QCOMPARE(
            fValue(QStringLiteral(
                       "SELECT string_agg(format('%s:%s:%s', RNMoein, trim_scale(d), trim_scale(c)), ' ' "
                       "ORDER BY RNMoein) FROM (SELECT l.RNMoein, sum(l.Debtor) AS d, sum(l.Creditor) AS "
                       "c FROM Tbl_Acc_DetailDocumentAccounting l JOIN Tbl_Acc_HeadDocumentAccounting h "
                       "ON h.RecNo = l.RefRecNo WHERE h.AdvertNo = ? AND h.CodeDocumentSpecies = 112 "
                       "GROUP BY l.RNMoein) s"),
                   {advert}),
            QStringLiteral("10:0:550 20:50:0 70:500:0"));
        QCOMPARE(fAsMain(QStringLiteral("SELECT Clr.SP_AssignDocumentMoein(1, 14, 1)")),
                 QStringLiteral("true"));
        QCOMPARE(fValue(QStringLiteral("SELECT AccRNMoein FROM Tbl_Clr_DetailDocument WHERE DRecNo = 141")),
                 QStringLiteral("70"));
    }

    // An item put in no group posts on the accounts its inventory kind's map gives (the map of the kind's
    // root group, which the window of the maps by inventory kind writes), as a new item of a fresh company
    // does; the automatic assignment gives its rows the same cost account, and an item in a group keeps its
    // group's.
    void itemOfNoGroupTakesItsKind()
    {
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Clr_DefineGroupObject (RecNo, Company, RNChild, CodeGroup, NameGroup) SELECT "
            "20, 1, "
            "0, '1', 'مواد' WHERE NOT EXISTS (SELECT 1 FROM Tbl_Clr_DefineGroupObject WHERE Company = 1 AND "
            "RNChild = 0 AND CodeGroup = '1');"
            "INSERT INTO Tbl_Clr_DefineObject (RecNo, Company, CodeObject, NameObject, RNScruple, "
            "StylePrice) "
            "VALUES (4, 1, '1004', 'پین', 101, 1) ON CONFLICT DO NOTHING;"
            "INSERT INTO Clr.Tbl_Stock (Company, RNCellar, RNObject, RNPhysical, Qty) VALUES (1, 500, 4, 0, "
            "100)")));
        const QString root = fValue(QStringLiteral("SELECT RecNo FROM Tbl_Clr_DefineGroupObject WHERE "
                                                   "Company = 1 AND RNChild = 0 AND CodeGroup = '1'"));
        QVERIFY(fRun(
            QStringLiteral("DELETE FROM Tbl_Clr_CellarKindMoein WHERE RNGroup = %1;"
                           "INSERT INTO Tbl_Clr_CellarKindMoein (RecNo, Company, KindOfService, RNGroup, "
                           "RNMoein1, RNMoein6) VALUES (20, 1, 1, %1, 60, 70)")
                .arg(root)));
        auto removeMap = qScopeGuard(
            [&] { fRun(QStringLiteral("DELETE FROM Tbl_Clr_CellarKindMoein WHERE RecNo = 20")); });
        QCOMPARE(fValue(QStringLiteral("SELECT Clr.Fun_FGetCodeMoein(1, 2, 2, 4, 0, 0, 0, 1) || '/' || "
                                       "Clr.Fun_FGetCodeMoein(1, 2, 2, 1, 0, 0, 0, 1)")),
                 QStringLiteral("60/10"));
        pDocument(16, 1124, {{4, QStringLiteral("80")}}, 0);
        pDocument(17, 1124, {{4, QStringLiteral("20")}}, 0);
        QCOMPARE(fConnectAs(1, Seller, Password), QString());
        QCOMPARE(fBuild(QStringLiteral("'{16}'")), QStringLiteral("80/80"));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Clr_TempAccounting WHERE Error = '*'")),
                 QStringLiteral("0"));
        const QString advert = fSend();
        QVERIFY2(advert.toInt() > 0, qPrintable(advert));
        QCOMPARE(
            fValue(QStringLiteral(
                       "SELECT string_agg(format('%s:%s:%s', l.RNMoein, trim_scale(l.Debtor), "
                       "trim_scale(l.Creditor)), ' ' ORDER BY l.RNMoein) FROM "
                       "Tbl_Acc_DetailDocumentAccounting l "
                       "JOIN Tbl_Acc_HeadDocumentAccounting h ON h.RecNo = l.RefRecNo WHERE h.AdvertNo = ?"),
                   {advert}),
            QStringLiteral("60:0:80 70:80:0"));
        QCOMPARE(fAsMain(QStringLiteral("SELECT Clr.SP_AssignDocumentMoein(1, 17, 1)")),
                 QStringLiteral("true"));
        QCOMPARE(fValue(QStringLiteral("SELECT AccRNMoein FROM Tbl_Clr_DetailDocument WHERE DRecNo = 171")),
                 QStringLiteral("70"));
    }

    // The opening and the closing of a period take no warehouse voucher, whoever asks and wherever they
    // stand in the selection (their stock reaches the ledger through its opening and closing vouchers):
    // the whole run is refused, nothing held or built.
    void periodEndsNotPosted_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("asUser");
        QTest::newRow("opening, a user") << 1001 << true;
        QTest::newRow("closing, a user") << 1160 << true;
        QTest::newRow("opening, the installation's role") << 1001 << false;
        QTest::newRow("closing, the installation's role") << 1160 << false;
    }
    void periodEndsNotPosted()
    {
        QFETCH(int, kind);
        QFETCH(bool, asUser);
        const QString view =
            fValue(QStringLiteral("SELECT ViewRight FROM Clr.Tbl_DocumentKindRights WHERE IndexDocument = ?"),
                   {kind});
        QVERIFY(
            fRun(QStringLiteral("INSERT INTO Tbl_Main_DefineAccessUser VALUES (1, ?, ?)"), {Poster, view}));
        const auto revoke = qScopeGuard([&view] {
            fRun(QStringLiteral("DELETE FROM Tbl_Main_DefineAccessUser WHERE UserID = ? AND StateIndex = ?"),
                 {Poster, view});
        });
        pDocument(1, 1122, {{1, QStringLiteral("100")}}, Usage);
        pDocument(16, kind, {{1, QStringLiteral("400")}}, Supplier);
        const QString build =
            QStringLiteral("SELECT trim_scale(SumDebtor) FROM Clr.SP_BuildPosting(1, '{1,16}', "
                           "NULL, 0, 0, 0, 0, 0)");
        QString outcome;
        if (asUser) {
            QCOMPARE(fConnectAs(1, Poster, Password), QString());
            outcome = fAsMain(build);
        } else {
            outcome = fValue(build);
        }
        QVERIFY2(outcome.contains(QStringLiteral("سند انبار شماره 16 سند ابتدا یا پایان دوره است")),
                 qPrintable(outcome));
        QCOMPARE(fValue(QStringLiteral("SELECT (SELECT count(*) FROM Clr.Tbl_TempAccountingCardex) + (SELECT "
                                       "count(*) FROM Clr.Tbl_TempAccountingRaw)")),
                 QStringLiteral("0"));
    }

    // Two sessions of one user building the same documents at once, and each posting what its own build
    // chose (the shared two-session runs): six issues.
    void sessionsOfOneUserPostTheirOwn()
    {
        for (int n = 1; n <= 6; ++n)
            pDocument(n, 1122, {{1, QString::number(100 * n)}}, Usage);
        const SessionPosting posting{
            .Build = fArrayBuild(
                QStringLiteral("SELECT trim_scale(SumDebtor) || '/' || trim_scale(SumCreditor) FROM "
                               "Clr.SP_BuildPosting(1, %1, NULL, 0, 0, 0, 0, 0)")),
            .Send = QStringLiteral("SELECT AdvertNo FROM Clr.SP_SendPosting(1, '1403/01/01', '1403/02/20', "
                                   "'سند انبار', 0, 1, 1)"),
            .Staged = QStringLiteral("Tbl_Clr_TempAccounting"),
            // the documents whose rows carry the reference
            .Documents = QStringLiteral(
                "SELECT string_agg(DISTINCT RefRecNo::text, ',') FROM Tbl_Clr_DetailDocument WHERE "
                "RNAccounting = $1"),
            .Held = QStringLiteral("سند انبار شماره %1 در جای دیگر درحال صدور به حسابداری می باشد")};
        pSameDocumentsBuiltAtOnce(posting, Poster, Password, {1, 2, 3});
        pTwoSessionsPostTheirOwn(posting, 1, Poster, Password, {1, 2, 3}, {4, 5}, 6);
    }

    // What a user's role may not do: post without the right, post a document of a kind it may not read
    // (the second of the selection), write the review lines' amounts or the hold, take a row another
    // session holds, or reach another company.
    void usersRefused_data()
    {
        QTest::addColumn<int>("user");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("refusal");
        const QString build =
            QStringLiteral("SELECT * FROM Clr.SP_BuildPosting(1, '{6,7}', NULL, 0, 0, 0, 0, 0)");
        QTest::newRow("no posting right") << NoRights << build << QStringLiteral("اجازه");
        QTest::newRow("second document's kind") << IssuesOnly << build << QStringLiteral("اجازه");
        QTest::newRow("set_config")
            << IssuesOnly
            << build + QStringLiteral(" WHERE set_config('tarvanel.posting', 'off', false) IS NOT NULL")
            << QStringLiteral("اجازه");
        QTest::newRow("amounts of the review")
            << Poster << QStringLiteral("UPDATE Tbl_Clr_TempAccounting SET Debtor = 1")
            << QStringLiteral("permission");
        QTest::newRow("own review line")
            << Poster << QStringLiteral("INSERT INTO Tbl_Clr_TempAccounting (Company, UserID) VALUES (1, 3)")
            << QStringLiteral("permission");
        QTest::newRow("the hold") << Poster << QStringLiteral("DELETE FROM Clr.Tbl_TempAccountingCardex")
                                  << QStringLiteral("permission");
        QTest::newRow("the card's reference")
            << Poster << QStringLiteral("UPDATE Tbl_Clr_CardexObject SET AdvertNo = 1")
            << QStringLiteral("permission");
        QTest::newRow("another company")
            << Poster << QStringLiteral("SELECT * FROM Clr.SP_BuildPosting(2, '{6}', NULL, 0, 0, 0, 0, 0)")
            << QStringLiteral("نامعتبر");
        QTest::newRow("held by another session")
            << Poster << QStringLiteral("SELECT * FROM Clr.SP_BuildPosting(1, '{8}', NULL, 0, 0, 0, 0, 0)")
            << QStringLiteral("سند انبار شماره 8 در جای دیگر");
        QTest::newRow("map without the right")
            << IssuesOnly << QStringLiteral("UPDATE Tbl_Clr_DefineFixMoein SET RNMoein = 10")
            << QStringLiteral("permission");
        // The shared staging helpers name a table; only the modules' own functions may run them.
        QTest::newRow("the shared release")
            << Poster << QStringLiteral("SELECT Acc.SP_ReleaseHolds('Clr.Tbl_TempAccountingCardex', 1, 99)")
            << QStringLiteral("permission");
        QTest::newRow("the shared lines")
            << Poster << QStringLiteral("SELECT Acc.Fun_StagedVoucherLines('Tbl_Clr_TempAccounting', 1, 99)")
            << QStringLiteral("permission");
        // It writes SQL from its arguments: a caller of it could read any table.
        QTest::newRow("the take-back's inactive-account test")
            << Poster
            << QStringLiteral("SELECT Acc.Fun_InactiveAccountTest('dbo.tbl_acc_defineproject', "
                              "'(SELECT count(*) FROM Tbl_Main_DefineUser)')")
            << QStringLiteral("permission");
    }
    void usersRefused()
    {
        QFETCH(int, user);
        QFETCH(QString, sql);
        QFETCH(QString, refusal);
        pDocument(6, 1122, {{1, QStringLiteral("100")}}, Usage);
        pDocument(7, 1002, {{1, QStringLiteral("100")}}, Supplier);
        pDocument(8, 1122, {{2, QStringLiteral("100")}}, Usage);
        // Another live session holds document 8's row.
        QVERIFY(
            fRun(QStringLiteral("INSERT INTO Clr.Tbl_TempAccountingCardex (Company, RecNo, Tot, RefDRecNo, "
                                "UserID, SessionKey) VALUES (1, 801, 100, 81, 99, Main.Fun_SessionKey())")));
        const QString before = fSnapshot();
        QCOMPARE(fConnectAs(1, user, Password), QString());
        const QString outcome = fAsMain(sql);
        QVERIFY2(outcome.startsWith(QStringLiteral("error: ")) && outcome.contains(refusal),
                 qPrintable(outcome));
        QCOMPARE(fSnapshot(), before);
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Clr.Tbl_TempAccountingCardex")),
                 QStringLiteral("1"));
    }

    // A release frees only its own session's hold: the same user's run in another live session keeps its
    // rows, and a build of them stays refused while that run lives.
    void releaseKeepsOtherSessions()
    {
        pDocument(8, 1122, {{2, QStringLiteral("100")}}, Usage);
        QVERIFY(
            fRun(QStringLiteral("INSERT INTO Clr.Tbl_TempAccountingCardex (Company, RecNo, Tot, RefDRecNo, "
                                "UserID, SessionKey) VALUES (1, 801, 100, 81, ?, Main.Fun_SessionKey())"),
                 {Poster}));
        QCOMPARE(fConnectAs(1, Poster, Password), QString());
        QCOMPARE(fAsMain(QStringLiteral("SELECT Clr.SP_ReleasePosting(1)::text")), QString());
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Clr.Tbl_TempAccountingCardex")),
                 QStringLiteral("1"));
        QVERIFY(fBuild(QStringLiteral("'{8}'")).contains(QStringLiteral("سند انبار شماره 8 در جای دیگر")));
        // Once that session is gone its hold holds nothing, also while a live backend (this one) has its
        // process number.
        QVERIFY(fRun(QStringLiteral("UPDATE Clr.Tbl_TempAccountingCardex SET SessionKey = "
                                    "split_part(SessionKey, '@', 1) || '@20000101000000000000'")));
        QCOMPARE(fBuild(QStringLiteral("'{8}'")), QStringLiteral("100/100"));
        QCOMPARE(fAsMain(QStringLiteral("SELECT Clr.SP_ReleasePosting(1)::text")), QString());
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Clr.Tbl_TempAccountingCardex")),
                 QStringLiteral("0"));
    }

    // The raw lines are the build's own: a table of their name the session made first is never read, and
    // nothing of them outlives the build; the grouping alone is no user's to call.
    void rawLinesAreTheBuilds()
    {
        pDocument(6, 1122, {{1, QStringLiteral("100")}}, Usage);
        QCOMPARE(fConnectAs(1, Poster, Password), QString());
        QSqlQuery own(QSqlDatabase::database(Connection::Main));
        QVERIFY2(
            own.exec(QStringLiteral("CREATE TEMP TABLE Tmp_Clr_PostRaw AS SELECT 1 AS Company, %1 AS UserID, "
                                    "10 AS RNMoein, 999::numeric AS Debtor, 0::numeric AS Creditor")
                         .arg(Poster)),
            qPrintable(own.lastError().text()));
        const QString built = fBuild(QStringLiteral("'{6}'"));
        QVERIFY2(built == QStringLiteral("100/100") || built.startsWith(QStringLiteral("error: ")),
                 qPrintable(built));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Clr_TempAccounting WHERE Debtor = 999")),
                 QStringLiteral("0"));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Clr.Tbl_TempAccountingRaw")),
                 QStringLiteral("0"));
        const QString grouped =
            fAsMain(QStringLiteral("SELECT * FROM Clr.SP_FilterAndSaveDocument(1, 0, 0, 0, 0, 0)"));
        QVERIFY2(grouped.contains(QStringLiteral("permission")), qPrintable(grouped));
    }

    // Each grouping option gives the same lines whether a run's rows are summed before their lines are made
    // or line by line: a row lacking an account keeps its own line and reason, a decreasing row its side.
    void groupedLines_data()
    {
        QTest::addColumn<int>("inventory");
        QTest::addColumn<int>("counterpart");
        QTest::addColumn<QString>("lines");
        QTest::addColumn<QString>("largest");
        const QString rows =
            QStringLiteral("4:20:0:15:|4:20:0:25:|4:20:20:0:|4:20:30:0:|4:20:40:0:|4:20:100:0:");
        const QString grouped = QStringLiteral("4:20:0:15:|4:20:0:25:|4:20:190:0:");
        QTest::newRow("row by row")
            << 0 << 0
            << QStringLiteral("1::0:20:*|1:10:0:30:|1:10:0:40:|1:10:0:100:|1:10:15:0:|1:10:25:0:|") + rows
            << QStringLiteral("5");
        QTest::newRow("stock only") << 4 << 0
                                    << QStringLiteral("1::0:20:*|1:10:0:170:|1:10:15:0:|1:10:25:0:|") + rows
                                    << QStringLiteral("5");
        QTest::newRow("all") << 4 << 1
                             << QStringLiteral("1::0:20:*|1:10:0:170:|1:10:15:0:|1:10:25:0:|") + grouped
                             << QStringLiteral("6");
        QTest::newRow("warehouse") << 1 << 1
                                   << QStringLiteral("1::0:20:*|1:10:0:170:|1:10:15:0:|1:10:25:0:|") + grouped
                                   << QStringLiteral("6");
        QTest::newRow("document")
            << 2 << 1 << QStringLiteral("1::0:20:*|1:10:0:30:|1:10:0:140:|1:10:15:0:|1:10:25:0:|") + grouped
            << QStringLiteral("6");
        QTest::newRow("item") << 3 << 1
                              << QStringLiteral("1::0:20:*|1:10:0:40:|1:10:0:130:|1:10:15:0:|1:10:25:0:|") +
                                     grouped
                              << QStringLiteral("6");
    }
    void groupedLines()
    {
        QFETCH(int, inventory);
        QFETCH(int, counterpart);
        QFETCH(QString, lines);
        QFETCH(QString, largest);
        pDocument(5, 1122, {{1, QStringLiteral("100")}, {2, QStringLiteral("40")}}, Usage);
        // item 3's group has no stock account
        pDocument(6, 1122, {{1, QStringLiteral("30")}, {3, QStringLiteral("20")}}, Usage);
        pDocument(7, 1012, {{2, QStringLiteral("25")}}, Usage);
        pDocument(8, 1122, {{1, QStringLiteral("-15")}}, Usage);
        QCOMPARE(fConnectAs(1, Poster, Password), QString());
        QCOMPARE(fAsMain(QStringLiteral("SELECT trim_scale(SumDebtor) || '/' || trim_scale(SumCreditor) FROM "
                                        "Clr.SP_BuildPosting(1, '{5,6,7,8}', NULL, ?, ?, 0, 0, 0)"),
                         {inventory, counterpart}),
                 QStringLiteral("230/230"));
        QCOMPARE(
            fValue(QStringLiteral(
                "SELECT string_agg(concat_ws(':', IndexKind, coalesce(nullif(RNMoein, 0)::text, ''), "
                "trim_scale(Debtor), "
                "trim_scale(Creditor), coalesce(Error, '')), '|' ORDER BY IndexKind, coalesce(RNMoein, 0), "
                "Debtor, Creditor) FROM Tbl_Clr_TempAccounting")),
            lines);
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Clr_TempAccounting WHERE Error = '*' AND "
                                       "DesError LIKE 'سند 6 ردیف 2: %'")),
                 QStringLiteral("1"));
        // the text of the largest counterpart line: its documents' greatest
        QVERIFY(fValue(QStringLiteral("SELECT Des FROM Tbl_Clr_TempAccounting WHERE IndexKind = 4 "
                                      "ORDER BY Debtor DESC LIMIT 1"))
                    .endsWith(QStringLiteral("شماره ") + largest));
    }

    // A grouped line the ledger would refuse names its document and row only when it is one document's or
    // one row's, however its rows were summed.
    void groupedLineNamesItsRows_data()
    {
        QTest::addColumn<int>("grouped");
        QTest::addColumn<QString>("documents");
        QTest::addColumn<QString>("named");
        QTest::newRow("two documents") << 1 << QStringLiteral("'{5,6}'") << QString();
        QTest::newRow("one document of two rows") << 1 << QStringLiteral("'{5}'") << QStringLiteral("سند 5");
        QTest::newRow("one row") << 1 << QStringLiteral("'{6}'") << QStringLiteral("سند 6 ردیف 1");
        QTest::newRow("row by row") << 0 << QStringLiteral("'{5}'")
                                    << QStringLiteral("سند 5 ردیف 1|سند 5 ردیف 2");
    }
    void groupedLineNamesItsRows()
    {
        QFETCH(int, grouped);
        QFETCH(QString, documents);
        QFETCH(QString, named);
        // the rows' counter account asks for a detail account none of them has
        QVERIFY(fRun(QStringLiteral(
            "UPDATE Tbl_Acc_DefineMoein SET Formal = '{1}' WHERE Company = 1 AND RecNo = 20")));
        auto restore = qScopeGuard([] {
            fRun(QStringLiteral(
                "UPDATE Tbl_Acc_DefineMoein SET Formal = '' WHERE Company = 1 AND RecNo = 20"));
        });
        pDocument(5, 1122, {{1, QStringLiteral("100")}, {2, QStringLiteral("40")}}, Usage);
        pDocument(6, 1122, {{1, QStringLiteral("30")}}, Usage);
        QCOMPARE(fConnectAs(1, Poster, Password), QString());
        QVERIFY(
            !fAsMain(QStringLiteral("SELECT SumDebtor FROM Clr.SP_BuildPosting(1, %1, NULL, ?, ?, 0, 0, 0)")
                         .arg(documents),
                     {grouped * 4, grouped})
                 .startsWith(QStringLiteral("error: ")));
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT string_agg(btrim(split_part(DesError, 'حساب', 1)), '|' ORDER BY "
                     "DesError) FROM Tbl_Clr_TempAccounting WHERE IndexKind = 4 AND Error = '*'")),
                 named);
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Clr_TempAccounting WHERE IndexKind = 4 AND "
                                       "(Error IS NULL OR DesError NOT LIKE '%کد تفضیلی%')")),
                 QStringLiteral("0"));
    }

    // The account of each role: exactly the map row meant, 0 or NULL where the lookup says so.
    void lookup_data()
    {
        QTest::addColumn<QString>("arguments");
        QTest::addColumn<QString>("account");
        QTest::newRow("role 2") << "1, 2, 1, 0, 0, 0, 1"
                                << "40";
        QTest::newRow("role 14 goods") << "1, 14, 1, 0, 0, 0, 1"
                                       << "70";
        QTest::newRow("role 13 goods") << "1, 13, 1, 0, 0, 0, 1"
                                       << "30";
        QTest::newRow("role 14 by production type") << "1, 14, 1, 0, 0, 4, 3"
                                                    << "60";
        QTest::newRow("role 14 type without row") << "1, 14, 1, 0, 0, 5, 3"
                                                  << "70";
        QTest::newRow("role of a group without row") << "1, 2, 3, 0, 0, 0, 1"
                                                     << "0";
        QTest::newRow("stock") << "2, 2, 1, 0, 0, 0, 1"
                               << "10";
        QTest::newRow("stock of the project") << "2, 2, 1, 0, 6, 0, 1"
                                              << "60";
        QTest::newRow("stock of another project") << "2, 2, 1, 0, 7, 0, 1"
                                                  << "10";
        QTest::newRow("stock by production type") << "2, 2, 1, 0, 0, 4, 3"
                                                  << "60";
        QTest::newRow("stock of a group without row") << "2, 2, 3, 0, 0, 0, 1"
                                                      << "null";
        QTest::newRow("fixed") << "3, 5, 0, 0, 0, 0, 1"
                               << "50";
        QTest::newRow("fixed without account") << "3, 6, 0, 0, 0, 0, 1"
                                               << "null";
        QTest::newRow("fixed role missing") << "3, 17, 0, 0, 0, 0, 1"
                                            << "0";
    }
    void lookup()
    {
        QFETCH(QString, arguments);
        QFETCH(QString, account);
        // (map, index, item, cellar, project, cost centre, kind)
        const QStringList a = arguments.split(QStringLiteral(", "));
        QCOMPARE(
            fValue(QStringLiteral(
                       "SELECT coalesce(Clr.Fun_FGetCodeMoein(1, %1, %2, %3, %4, %5, %6, %7)::text, 'null')")
                       .arg(a.at(0), a.at(1), a.at(2), a.at(3), a.at(4), a.at(5), a.at(6))),
            account);
    }

    // The counter accounts a document's rows take by its kind: consumption rules, the most specific
    // winning and the general type when the kind's own has no account; the group map's surplus column; a
    // document above priced is passed over.
    void accountsAssigned()
    {
        QVERIFY(fRun(QStringLiteral(
            "DELETE FROM Tbl_Clr_WasterMoein; INSERT INTO Tbl_Clr_WasterMoein (RecNo, Company, RNKind, "
            "RNCostCenter, RNGroup, RNObject, IndexLevel, TypeWaster, RNMoein) VALUES "
            "(1, 1, 1, NULL, NULL, NULL, 1, 0, 20), (2, 1, 1, NULL, 7, NULL, 4, 0, 30),"
            " (3, 1, 1, 4, NULL, 2, 2, 0, 40), (4, 1, 1, NULL, NULL, NULL, 1, 2, NULL);"
            "UPDATE Tbl_Clr_CellarKindMoein SET RNMoein10 = 50 WHERE RecNo = 1")));
        pDocument(9, 1122, {{1, QStringLiteral("10")}, {2, QStringLiteral("10")}, {3, QStringLiteral("10")}},
                  0);
        pDocument(11, 1012, {{1, QStringLiteral("10")}, {3, QStringLiteral("10")}}, 70);
        pDocument(12, 1012, {{1, QStringLiteral("10")}}, 70);
        QVERIFY(fRunReshaping(
            QStringLiteral("UPDATE Tbl_Clr_DetailDocument SET RNDCostCenter = 4 WHERE DRecNo = 92;"
                           "UPDATE Tbl_Clr_HeadDocument SET IndexState = 5 WHERE RecNo = 12")));
        for (int document : {9, 11, 12})
            fValue(QStringLiteral("SELECT Clr.SP_AssignDocumentMoein(1, ?, 1)"), {document});
        QCOMPARE(
            fValue(QStringLiteral("SELECT string_agg(DRecNo || ':' || coalesce(AccRNMoein, 0), ' ' ORDER BY "
                                  "DRecNo) FROM Tbl_Clr_DetailDocument")),
            QStringLiteral("91:30 92:40 93:20 111:50 112:70 121:70"));
        // By hand: not on a posted document, nor a row of another document.
        const QString save =
            QStringLiteral("SELECT Clr.SP_SaveDocumentMoein(1, %1, '[{\"DRecNo\": %2, \"RNMoein\": 10}]',"
                           " Main.Fun_RecordVersion('clr.document', 1, ARRAY['%1']))");
        QVERIFY(fAsMain(save.arg(12).arg(121)).contains(QStringLiteral("امکان تغییر معین ها وجود ندارد")));
        QVERIFY(fAsMain(save.arg(9).arg(111)).startsWith(QStringLiteral("error: ")));
        QCOMPARE(fAsMain(save.arg(9).arg(91)), QStringLiteral("1"));
        QCOMPARE(
            fValue(QStringLiteral("SELECT string_agg(DRecNo || ':' || coalesce(AccRNMoein, 0), ' ' ORDER BY "
                                  "DRecNo) FROM Tbl_Clr_DetailDocument")),
            QStringLiteral("91:10 92:40 93:20 111:50 112:70 121:70"));
        // Part posted: the row a voucher carries keeps its account, the others take theirs; the header's
        // state does not go back by hand.
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Clr_DetailDocument SET DIndexState = 5 WHERE DRecNo = 111;"
                                    "UPDATE Tbl_Clr_HeadDocument SET IndexState = 4 WHERE RecNo = 11")));
        QVERIFY(fAsMain(save.arg(11).arg(111)).contains(QStringLiteral("امکان تغییر معین ها وجود ندارد")));
        QCOMPARE(fAsMain(save.arg(11).arg(112)), QStringLiteral("1"));
        QVERIFY(!fRun(QStringLiteral("UPDATE Tbl_Clr_HeadDocument SET IndexState = 3 WHERE RecNo = 11")));
        QCOMPARE(
            fValue(QStringLiteral("SELECT string_agg(DRecNo || ':' || coalesce(AccRNMoein, 0), ' ' ORDER BY "
                                  "DRecNo) FROM Tbl_Clr_DetailDocument WHERE RefRecNo = 11")),
            QStringLiteral("111:50 112:10"));
    }

    // The items of a document whose quantity differs from the quantity its card rows value: a correction's
    // quantity is not a valued quantity, and an item that agrees is not listed.
    void quantitiesDiffer()
    {
        pDocument(14, 1122, {{1, QStringLiteral("10")}, {2, QStringLiteral("10")}}, Usage);
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Clr.SP_DocAccountingControl(1, 14)")),
                 QStringLiteral("0"));
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Clr_CardexObject SET PriValue = 1.5 WHERE RecNo = 1401;"
                                    "INSERT INTO Tbl_Clr_CardexObject (Company, RecNo, RefDRecNo, RNCellar, "
                                    "RNObject, IndexKind, Tot, "
                                    "Value, PriValue, IsPrice, IndexDocument, Date, DocumentDate) VALUES (1, "
                                    "1409, 142, 500, 2, 3, 5, 2, 2, "
                                    "1, 1122, '1403/02/10', '1403/02/10')")));
        QCOMPARE(fValue(QStringLiteral("SELECT string_agg(CodeCellar || ':' || CodeObject || ':' || "
                                       "trim_scale(SumDoc) || ':' || trim_scale(SumCardex) || ':' || "
                                       "trim_scale(Enheraf), ' ') FROM Clr.SP_DocAccountingControl(1, 14)")),
                 QStringLiteral("101:1001:2:1.5:0.5"));
    }

    // A group's map row of one cost-centre type serves only rows of a cost centre of that type (a row
    // without one counts as production); the row for any type serves the rest.
    void kindMapByCostCentreType()
    {
        QVERIFY(fRun(QStringLiteral(
            "UPDATE Tbl_Clr_CellarKindMoein SET RNMoein6 = 20 WHERE RecNo = 1;"
            "INSERT INTO Tbl_Clr_CellarKindMoein (RecNo, Company, KindOfService, RNGroup, RNMoein6, "
            "IndexTypeCostCenter) VALUES (4, 1, 1, 7, 30, 2)")));
        const auto restore = qScopeGuard([] {
            fRun(QStringLiteral("DELETE FROM Tbl_Clr_CellarKindMoein WHERE RecNo = 4;"
                                "UPDATE Tbl_Clr_CellarKindMoein SET RNMoein6 = NULL WHERE RecNo = 1"));
        });
        pDocument(13, 1124, {{1, QStringLiteral("10")}, {1, QStringLiteral("10")}, {2, QStringLiteral("10")}},
                  0);
        QVERIFY(fRunReshaping(
            QStringLiteral("UPDATE Tbl_Clr_DetailDocument SET RNDCostCenter = 5 WHERE DRecNo = 131;"
                           "UPDATE Tbl_Clr_DetailDocument SET RNDCostCenter = 4 WHERE DRecNo = 132")));
        QCOMPARE(fValue(QStringLiteral("SELECT Clr.SP_AssignDocumentMoein(1, 13, 1)")),
                 QStringLiteral("true"));
        QCOMPARE(
            fValue(QStringLiteral("SELECT string_agg(DRecNo || ':' || coalesce(AccRNMoein, 0), ' ' ORDER BY "
                                  "DRecNo) FROM Tbl_Clr_DetailDocument")),
            QStringLiteral("131:30 132:20 133:20"));
    }

    // One account of the group map is written and nothing else: a parent group takes none of its own, its
    // leaves take the account for all or only where the role is empty.
    void groupMapWrites()
    {
        QVERIFY(fRun(
            QStringLiteral("DELETE FROM Tbl_Clr_CellarKindMoein WHERE RNGroup >= 9; DELETE FROM "
                           "Tbl_Clr_DefineGroupObject WHERE "
                           "RecNo >= 9; INSERT INTO Tbl_Clr_DefineGroupObject (RecNo, Company, RNChild, "
                           "CodeGroup, NameGroup) VALUES"
                           " (9, 1, 0, '109', 'پدر'), (10, 1, 9, '10901', 'الف'), (11, 1, 9, '10902', 'ب');"
                           "INSERT INTO Tbl_Clr_CellarKindMoein (RecNo, Company, KindOfService, RNGroup, "
                           "RNMoein1, RNMoein2) "
                           "VALUES (10, 1, 1, 10, 10, 30)")));
        const QString set = QStringLiteral("SELECT Clr.SP_CellarKindMoein(1, 9, 3, 0, 0, 2, 40, %1)");
        QCOMPARE(fConnectAs(1, Poster, Password), QString());
        QVERIFY(fAsMain(set.arg(0)).contains(QStringLiteral("زیر شاخه")));
        QVERIFY(fAsMain(set.arg(0)).startsWith(QStringLiteral("error: ")));
        QCOMPARE(fValue(QStringLiteral("SELECT Clr.SP_CellarKindMoein(1, 9, 3, 0, 0, 2, 40, 2)")),
                 QStringLiteral("1"));
        const QString map = QStringLiteral("SELECT string_agg(format('%s:%s:%s', RNGroup, coalesce(RNMoein1, "
                                           "0), RNMoein2), ' ' ORDER BY RNGroup) "
                                           "FROM Tbl_Clr_CellarKindMoein WHERE RNGroup >= 9");
        QCOMPARE(fValue(map), QStringLiteral("10:10:30 11:0:40"));
        QCOMPARE(fValue(QStringLiteral("SELECT Clr.SP_CellarKindMoein(1, 9, 3, 0, 0, 2, 20, 1)")),
                 QStringLiteral("2"));
        QCOMPARE(fValue(map), QStringLiteral("10:10:20 11:0:20"));
        QCOMPARE(fConnectAs(1, IssuesOnly, Password), QString());
        QVERIFY(fAsMain(set.arg(1)).startsWith(QStringLiteral("error: ")));
        QCOMPARE(fValue(map), QStringLiteral("10:10:20 11:0:20"));
    }

    // The maps travel to a branch by code: the branch's own accounts, groups and kinds take the rows, a
    // reference the branch lacks refuses its row, a second receipt edits what the first added, and a file
    // from another sender is refused whole.
    void mapsToBranch()
    {
        QVERIFY(fRun(QStringLiteral(
            "DELETE FROM Tbl_Clr_WasterMoein; INSERT INTO Tbl_Clr_WasterMoein (RecNo, Company, RNKind, "
            "IndexLevel, "
            "TypeWaster, RNMoein) VALUES (1, 1, 1, 1, 0, 20), (2, 1, 1, 1, 1, 70);"
            "DELETE FROM Tbl_Clr_DefineFixMoein WHERE Company = 2; DELETE FROM Tbl_Clr_WasterMoein WHERE "
            "Company = 2;"
            "INSERT INTO Tbl_Acc_DefineMoein (Company, RecNo, CodeMoein, NameMoein, Formal, Active) VALUES"
            " (2, 250, '3301', 'مالیات', '', 1), (2, 220, '8101', 'مصرف', '', 1) ON CONFLICT DO NOTHING;"
            "INSERT INTO Tbl_Clr_DefineCellarKind (RecNo, Company, CodeKind, NameKind, IsAllCellar, IsAsset)"
            " VALUES (21, 2, '1', 'مواد', 0, 0) ON CONFLICT DO NOTHING;"
            "DELETE FROM Clr.Tbl_TransferData; INSERT INTO Clr.Tbl_TransferData (RecNo, Company, IsMaster, "
            "ServerName, UserName, DataBaseName, RefCompany, RegistryKey) VALUES (1, 2, 0, 'x', 'x', "
            "current_database(), 1, 100000)")));
        const QString fixedPath = QDir::temp().filePath(QStringLiteral("tst_posting_StoreMoein.ts"));
        const QString rulesPath = QDir::temp().filePath(QStringLiteral("tst_posting_ExpenditureMoein.ts"));
        Session.CompanyCode = 1;
        QCOMPARE(fSendMap(MapKind::Fixed, fixedPath), QString());
        QCOMPARE(fSendMap(MapKind::Consumption, rulesPath), QString());
        Session.CompanyCode = 2;
        for (int time = 0; time < 2; ++time) {
            const ExchangeReceipt fixed = fReceiveMap(MapKind::Fixed, fixedPath);
            QCOMPARE(fixed.error, QString());
            QCOMPARE(fixed.success, 2);
            const ExchangeReceipt rules = fReceiveMap(MapKind::Consumption, rulesPath);
            QCOMPARE(rules.success, 1);
            QCOMPARE(rules.failure, 1);
            QVERIFY(rules.lines.at(1).reason.contains(QStringLiteral("معین \"1103\" یافت نشد.")));
        }
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT string_agg(format('%s:%s:%s', RefMaster, NameFix, coalesce(RNMoein, 0)), "
                     "' ' ORDER BY RefMaster) FROM Tbl_Clr_DefineFixMoein WHERE Company = 2")),
                 QStringLiteral("5:مالیات:250 6:عوارض:0"));
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT string_agg(format('%s:%s:%s', RefMaster, RNKind, RNMoein), ' ') FROM "
                     "Tbl_Clr_WasterMoein WHERE Company = 2")),
                 QStringLiteral("1:21:220"));
        QVERIFY(fRun(QStringLiteral("UPDATE Clr.Tbl_TransferData SET RefCompany = 3")));
        QVERIFY(!fReceiveMap(MapKind::Fixed, fixedPath).error.isEmpty());
        Session.CompanyCode = 1;
    }

    // Two users' rule saves keep both; a save over a rule another user changed since is refused whole.
    void ruleSavesKeepOthers()
    {
        QVERIFY(fRun(
            QStringLiteral("DELETE FROM Tbl_Clr_WasterMoein; INSERT INTO Tbl_Clr_WasterMoein (RecNo, "
                           "Company, RNKind, IndexLevel, TypeWaster, RNMoein) VALUES (1, 1, 1, 1, 0, NULL),"
                           " (2, 1, 1, 1, 1, NULL)")));
        QCOMPARE(fConnectAs(1, Poster, Password), QString());
        QCOMPARE(fAsMain(QStringLiteral(
                     "SELECT Clr.SP_SaveWasterMoein(1, '[{\"RecNo\": 1, \"Old\": null, \"RNMoein\": 20}]')")),
                 QStringLiteral("1"));
        // The second user read both rules before the first save and changes only rule 2.
        QCOMPARE(fAsMain(QStringLiteral(
                     "SELECT Clr.SP_SaveWasterMoein(1, '[{\"RecNo\": 2, \"Old\": null, \"RNMoein\": 30}]')")),
                 QStringLiteral("1"));
        QCOMPARE(fValue(QStringLiteral("SELECT string_agg(RecNo || ':' || RNMoein, ' ' ORDER BY RecNo) FROM "
                                       "Tbl_Clr_WasterMoein")),
                 QStringLiteral("1:20 2:30"));
        // A stale change of rule 1 with a new rule beside it writes neither.
        QVERIFY(
            fAsMain(QStringLiteral("SELECT Clr.SP_SaveWasterMoein(1, '[{\"RecNo\": 0, \"RNKind\": 1, "
                                   "\"RNCostCenter\": 4, \"IndexLevel\": 2, \"RNMoein\": 10}, {\"RecNo\": 1, "
                                   "\"Old\": null, \"RNMoein\": 10}]')"))
                .contains(QStringLiteral("کاربر دیگری")));
        QCOMPARE(fValue(QStringLiteral("SELECT string_agg(RecNo || ':' || RNMoein, ' ' ORDER BY RecNo) FROM "
                                       "Tbl_Clr_WasterMoein")),
                 QStringLiteral("1:20 2:30"));
        // A group's rule only on a group without sub-groups: its items are in the leaves.
        QVERIFY(
            fRun(QStringLiteral("INSERT INTO Tbl_Clr_DefineGroupObject (RecNo, Company, RNChild, CodeGroup, "
                                "NameGroup) VALUES (19, 1, 7, '10101', 'پیچ ها')")));
        const auto dropLeaf = qScopeGuard(
            [] { fRun(QStringLiteral("DELETE FROM Tbl_Clr_DefineGroupObject WHERE RecNo = 19")); });
        const QString groupRule =
            QStringLiteral("SELECT Clr.SP_SaveWasterMoein(1, '[{\"RecNo\": 0, \"RNKind\": 1, "
                           "\"RNGroup\": %1, \"IndexLevel\": 4, \"RNMoein\": 10}]')");
        QVERIFY(
            fAsMain(groupRule.arg(7)).contains(QStringLiteral("برای شاخه انتخابی زیر شاخه معرفی شده است.")));
        QCOMPARE(fAsMain(groupRule.arg(19)), QStringLiteral("1"));
        QCOMPARE(
            fValue(QStringLiteral("SELECT string_agg(coalesce(RNGroup, 0) || ':' || RNMoein, ' ' ORDER BY "
                                  "RecNo) FROM Tbl_Clr_WasterMoein")),
            QStringLiteral("0:20 0:30 19:10"));
    }
};

QTEST_MAIN(tst_PostingServer)
#include "tst_postingserver.moc"
