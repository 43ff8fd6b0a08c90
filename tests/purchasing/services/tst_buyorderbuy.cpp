#include "TestDatabase.h"
#include "TwoSessions.h"
#include "UserRoles.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "services/Unit_Buy_OrderBuyData.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <QTest>
#include <atomic>
#include <thread>

using namespace UserRoles;
using Lines = QList<QVariantMap>;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
constexpr int Requester = 3; // issues requests
constexpr int Confirmer = 4; // confirms rows, cancels none
constexpr int Canceller = 5; // cancels rows, confirms none
constexpr int Editor = 6;    // may start a decision in the window, decides nothing
constexpr int Second = 7;    // another requester
constexpr int Buyer = 8;     // issues service purchases

// The outcome of a call: empty when it went through, else its code, row and message.
template <typename F> QString fRefusal(F &&call)
{
    try {
        call();
    } catch (const CellarDocumentRefused &e) {
        return QStringLiteral("%1/%2:%3").arg(e.Code).arg(e.Line).arg(e.text);
    } catch (const SqlError &e) {
        return e.text;
    }
    return {};
}

// Runs sql as the installation's role on a connection of its own: empty when it went through, else the
// server's message.
QString fInstallationMessage(const QString &sql)
{
    const PgResult result = fExecText(QSqlDatabase::database(TestDatabase::Installation, false), sql);
    return result.ok() ? QString()
                       : result.error()
                             .section(u'\n', 0, 0)
                             .remove(QRegularExpression(QStringLiteral("^[A-Z]+:\\s+")));
}

void pAs(int user)
{
    QCOMPARE(fConnectAs(1, user, Password), QString());
    Session.UserCode = user;
}

// The request 600 as stored: state, confirmation date and confirmer; per row state, confirmed and requested
// quantity.
QString fHeld()
{
    return fValue(QStringLiteral(
        "SELECT concat_ws('|', h.IndexStatus, coalesce(h.ConfDate, '-'), h.RefSeconder, (SELECT string_agg("
        "concat_ws(' ', d.DIndexStatus, coalesce(trim_scale(d.Qty)::text, '-'), trim_scale(d.RqstQty)), ', '"
        " ORDER BY d.Row) FROM Tbl_Buy_DetailOrderBuy d WHERE d.RefRecNo = h.RecNo))"
        " FROM Tbl_Buy_HeadOrderBuy h WHERE h.RecNo = 600"));
}

// A service purchase document (a stored one, at 2) whose rows the tests add by hand.
// A request's save in request mode, a stored one with its version as read now (the header's recno).
const QString SaveRequest =
    QStringLiteral("SELECT * FROM dbo.SP_Buy_SaveOrderBuy(?::jsonb, ?::jsonb, NULL,"
                   " Main.Fun_RecordVersion('buy.orderbuy', 1, ARRAY[?::jsonb ->> 'recno']))");
const QString DocumentSql = QStringLiteral(
    "SELECT Main.SP_SwitchRule('Buy.ServiceStates', true);"
    "INSERT INTO Tbl_Buy_HeadDocument (RecNo, Company, FiscalYear, IndexDocument, DocumentNo, DocumentDate,"
    " IndexBase, IndexState, IssuantID) VALUES (%1, 1, '1403/01/01', 1014, %1, '1403/02/01', 1171, 2, 3)");
QString fTakeSql(int drecNo, int document, int request, int service, const QString &value)
{
    return QStringLiteral(
               "INSERT INTO Tbl_Buy_DetailDocument (DRecNo, RefRecNo, Company, Row, RNService, Value,"
               " RecNoAdvert, IndexAdvert, DIndexDocument) VALUES (%1, %2, 1, %1, %4, %5, %3, 1171,"
               " 1014)")
        .arg(drecNo)
        .arg(document)
        .arg(request)
        .arg(service)
        .arg(value);
}
} // namespace

// The service purchase requests' rules held by the server for every writer: the decision row by row asks
// the right of what it changes, what documents take of a confirmed row stays within its confirmed quantity
// for every writer and under two sessions at once, new requests get their numbers under the series' lock,
// and a user's role writes the request tables only through their functions.
class tst_BuyOrderBuy : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        Session.CompanyCode = 1;
        Session.FiscalYearStart = QStringLiteral("1403/01/01");
        Session.FiscalYearEnd = QStringLiteral("1403/12/29");
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (1, 'یک'), (2, 'دو');"
            "INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, StartFiscalYear, EndFiscalYear)"
            " VALUES (1, 1, '1403/01/01', '1403/12/29'), (2, 2, '1403/01/01', '1403/12/29');"
            "INSERT INTO Sal.Tbl_DefineService (Company, RecNo, ServiceCode, ServiceName, RNScruple, Active)"
            " VALUES (1, 1, 'S1', 'نقاشی', 101, 1), (1, 2, 'S2', 'نظافت', 101, 1);"
            "INSERT INTO Tbl_Acc_DefineCostCenter (Company, RecNo, CodeCostCenter, NameCostCenter, Active)"
            " VALUES (1, 40, '40', 'تولید', 1);"
            "INSERT INTO Tbl_Acc_DefineProject (Company, RecNo, CodeProject, NameProject, Active)"
            " VALUES (1, 50, '50', 'طرح', 1);"
            "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona)"
            " VALUES (1, 7, '7', 'پیمانکار')")));
        pAddUser(Requester, QStringLiteral("درخواست کننده"), Password, {2111, 2112, 2113, 2114});
        pAddUser(Confirmer, QStringLiteral("تایید کننده"), Password, {2113, 2115, 2117});
        pAddUser(Canceller, QStringLiteral("ابطال کننده"), Password, {2113, 2115, 2116});
        pAddUser(Editor, QStringLiteral("ویرایشگر"), Password, {2111, 2113, 2115});
        pAddUser(Second, QStringLiteral("درخواست کننده دوم"), Password, {2111, 2112, 2113});
        pAddUser(Buyer, QStringLiteral("کارپرداز"), Password, {2101, 2102, 2103});
        pAddUser(9, QStringLiteral("کاربر دوم"), Password, {2111, 2112, 2113, 2115, 2116, 2117}, 2);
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
        Session.UserCode = 0;
        Session.CompanyCode = 1;
        QVERIFY(fRun(QStringLiteral(
            "SELECT Main.SP_SwitchRule(r, true) FROM unnest(ARRAY['Buy.Pricing', 'Buy.Posting',"
            " 'Buy.SystemDocument', 'Buy.ServiceCancelConfirm', 'Buy.ServiceStates']) r;"
            "UPDATE Tbl_Buy_HeadDocument SET IndexState = 1, System = 0;"
            "DELETE FROM Tbl_Buy_DetailDocument; DELETE FROM Tbl_Buy_HeadDocument;"
            "DELETE FROM Tbl_Buy_HeadOrderBuy;"
            // A temporary request of two rows, 10 and 5 hours.
            "INSERT INTO Tbl_Buy_HeadOrderBuy (RecNo, Company, FiscalYear, DocumentNo, DocumentDate,"
            " RefCostCenter, RefProject, RefIssuant, IndexStatus) VALUES"
            " (600, 1, '1403/01/01', 1, '1403/01/10', 40, 50, 3, 1);"
            "INSERT INTO Tbl_Buy_DetailOrderBuy (DRecNo, RefRecNo, Company, Row, RNService, RqstQty, Qty,"
            " DIndexStatus) VALUES (700, 600, 1, 1, 1, 10, NULL, 1), (701, 600, 1, 2, 2, 5, NULL, 1)")));
    }

    // Deciding row by row asks a decision right at all, and for each row the right of what changes in it:
    // a row confirmed or given another confirmed quantity 2117, a row cancelled 2116; a row sent as stored
    // asks nothing. A refused decision leaves the request as it was.
    void decisionRights_data()
    {
        QTest::addColumn<int>("user");
        QTest::addColumn<bool>("firstConfirmed");
        QTest::addColumn<Lines>("rows");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QString>("held");
        const QString noRight = QStringLiteral("کاربر اجازه اين عمل را ندارد");
        const QVariantMap confirmFirst{{"DRecNo", 700}, {"DIndexStatus", 2}, {"Qty", "10"}};
        const QVariantMap lessFirst{{"DRecNo", 700}, {"DIndexStatus", 2}, {"Qty", "8"}};
        const QVariantMap cancelSecond{{"DRecNo", 701}, {"DIndexStatus", 3}};
        QTest::newRow("row confirmed without 2117")
            << Canceller << false << Lines{confirmFirst} << noRight << "1|-|0|1 - 10, 1 - 5";
        QTest::newRow("row cancelled without 2116")
            << Confirmer << false << Lines{cancelSecond} << noRight << "1|-|0|1 - 10, 1 - 5";
        QTest::newRow("row confirmed") << Confirmer << false << Lines{confirmFirst} << ""
                                       << "1|1403/01/20|4|2 10 10, 1 - 5";
        QTest::newRow("row cancelled") << Canceller << false << Lines{cancelSecond} << ""
                                       << "1|1403/01/20|5|1 - 10, 3 - 5";
        QTest::newRow("no decision right") << Editor << false << Lines{} << noRight << "1|-|0|1 - 10, 1 - 5";
        QTest::newRow("confirmed row sent as stored")
            << Canceller << true << Lines{confirmFirst, cancelSecond} << ""
            << "1|1403/01/20|5|2 10 10, 3 - 5";
        QTest::newRow("confirmed quantity changed without 2117")
            << Canceller << true << Lines{lessFirst} << noRight << "1|-|0|2 10 10, 1 - 5";
    }
    void decisionRights()
    {
        QFETCH(int, user);
        QFETCH(bool, firstConfirmed);
        QFETCH(Lines, rows);
        QFETCH(QString, refusal);
        QFETCH(QString, held);
        if (firstConfirmed)
            QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Buy_DetailOrderBuy SET DIndexStatus = 2, Qty = 10 "
                                        "WHERE DRecNo = 700")));
        pAs(user);
        const QString outcome =
            fRefusal([&] { BuyOrderBuyData::fDecide(600, QStringLiteral("1403/01/20"), QString(), rows); });
        QVERIFY2(refusal.isEmpty() ? outcome.isEmpty() : outcome.contains(refusal), qPrintable(outcome));
        pRestoreInstallation();
        QCOMPARE(fHeld(), held);
    }

    // A whole-request decision and the rows' own after it in one transaction: every row confirmed, then one
    // cancelled; the header confirmed by the user on the date.
    void confirmThenCancelOne()
    {
        pAddUserRights(Confirmer, {2116});
        pAs(Confirmer);
        QCOMPARE(fRefusal([&] {
                     BuyOrderBuyData::fDecide(600, QStringLiteral("1403/01/10"), QStringLiteral("confirm"),
                                              {QVariantMap{{"DRecNo", 701}, {"DIndexStatus", 3}}});
                 }),
                 QString());
        pRestoreInstallation();
        QCOMPARE(fHeld(), QStringLiteral("2|1403/01/10|4|2 10 10, 3 - 5"));
        QVERIFY(fRun(
            QStringLiteral("DELETE FROM Tbl_Main_DefineAccessUser WHERE UserID = ? AND StateIndex = 2116"),
            {Confirmer}));
    }

    // The save takes none of what is not the requester's to write: a request saved with a state, a
    // confirmer, a decision date, another issuer and confirmed rows in what it sends is stored temporary,
    // the user its issuer, with nothing confirmed; a decision names the request's own rows only, and only
    // as confirmed or cancelled.
    void forbiddenChanges_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("header");
        QTest::addColumn<QString>("lines");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QString>("held");
        QTest::newRow("request saved as confirmed")
            << QString()
            << R"({"recno": 600, "fiscalyear": "1403/01/01", "documentdate": "1403/01/10", "refcostcenter": 40,
                 "refproject": 50, "indexstatus": 2, "refseconder": 4, "confdate": "1403/01/11", "refissuant": 4})"
            << R"([{"drecno": 700, "rnobject": 1, "rqstqty": "10", "qty": "10", "dindexstatus": 2}])"
            << ""
            << "1|-|0|1 - 10";
        QTest::newRow("another request's row") << "rows"
                                               << R"({"recno": 600, "confdate": "1403/01/11"})"
                                               << R"([{"drecno": 799, "dindexstatus": 2, "qty": "1"}])"
                                               << "رکورد در حال ویرایش در بانک اطلاعاتی موجود نمی باشد."
                                               << "1|-|0|1 - 10, 1 - 5";
        QTest::newRow("row closed by hand") << "rows"
                                            << R"({"recno": 600, "confdate": "1403/01/11"})"
                                            << R"([{"drecno": 700, "dindexstatus": 4, "qty": "10"}])"
                                            << "وضعیت ردیف تنها تایید یا ابطال می شود."
                                            << "1|-|0|1 - 10, 1 - 5";
        QTest::newRow("unknown action") << "close"
                                        << R"({"recno": 600, "confdate": "1403/01/11"})"
                                        << "[]"
                                        << "p_action close"
                                        << "1|-|0|1 - 10, 1 - 5";
    }
    void forbiddenChanges()
    {
        QFETCH(QString, action);
        QFETCH(QString, header);
        QFETCH(QString, lines);
        QFETCH(QString, refusal);
        QFETCH(QString, held);
        QVERIFY(fRun(
            QStringLiteral("INSERT INTO Tbl_Buy_HeadOrderBuy (RecNo, Company, FiscalYear, DocumentNo,"
                           " DocumentDate, RefCostCenter, RefProject, RefIssuant, IndexStatus) VALUES"
                           " (601, 1, '1403/01/01', 2, '1403/01/10', 40, 50, 3, 1);"
                           "INSERT INTO Tbl_Buy_DetailOrderBuy (DRecNo, RefRecNo, Company, Row, RNService,"
                           " RqstQty, DIndexStatus) VALUES (799, 601, 1, 1, 1, 3, 1)")));
        pAddUserRights(Requester, {2116, 2117});
        pAs(Requester);
        const QString outcome =
            action.isEmpty()
                ? fUserMessage(SaveRequest, {header, lines, header})
                : fUserMessage(QStringLiteral("SELECT * FROM dbo.SP_Buy_SaveOrderBuy(?::jsonb, ?::jsonb, ?)"),
                               {header, lines, action});
        pRestoreInstallation();
        QVERIFY(
            fRun(QStringLiteral("DELETE FROM Tbl_Main_DefineAccessUser WHERE UserID = ? AND StateIndex IN "
                                "(2116, 2117)"),
                 {Requester}));
        QVERIFY2(refusal.isEmpty() ? outcome.isEmpty() : outcome.contains(refusal), qPrintable(outcome));
        QCOMPARE(fHeld(), held);
        if (refusal.isEmpty())
            QCOMPARE(fValue(QStringLiteral("SELECT RefIssuant FROM Tbl_Buy_HeadOrderBuy WHERE RecNo = 600")),
                     QStringLiteral("3"));
    }

    // What documents took of a confirmed row stays through the decisions as a user makes them: the request
    // neither cancelled nor taken back, the row not cancelled, its confirmed quantity not below what was
    // taken; confirmed again at a quantity that still holds it, it goes through.
    void consumedRowHeld_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("lines");
        QTest::addColumn<QString>("held");
        const QString taken =
            QStringLiteral("از ردیف درخواست به مقدار 6 در اسناد خرید خدمات استفاده شده است");
        QTest::newRow("request cancelled") << "cancel"
                                           << "[]" << taken;
        QTest::newRow("taken back") << "return"
                                    << "[]" << taken;
        QTest::newRow("row cancelled") << "rows"
                                       << R"([{"drecno": 700, "dindexstatus": 3}])" << taken;
        QTest::newRow("below what was taken")
            << "rows"
            << R"([{"drecno": 700, "dindexstatus": 2, "qty": "5"}])" << taken;
        QTest::newRow("still holding it") << "rows"
                                          << R"([{"drecno": 700, "dindexstatus": 2, "qty": "7"}])"
                                          << "";
    }
    void consumedRowHeld()
    {
        QFETCH(QString, action);
        QFETCH(QString, lines);
        QFETCH(QString, held);
        QVERIFY(
            fRun(QStringLiteral("UPDATE Tbl_Buy_HeadOrderBuy SET IndexStatus = 2, ConfDate = '1403/01/15';"
                                "UPDATE Tbl_Buy_DetailOrderBuy SET DIndexStatus = 2, Qty = RqstQty;") +
                 DocumentSql.arg(801) + u';' + fTakeSql(801, 801, 700, 1, "6")));
        pAddUserRights(Requester, {2116, 2117, 2118});
        pAs(Requester);
        const QString outcome =
            fUserMessage(QStringLiteral("SELECT * FROM dbo.SP_Buy_SaveOrderBuy(?::jsonb, ?::jsonb, ?)"),
                         {QStringLiteral(R"({"recno": 600, "confdate": "1403/01/20"})"), lines, action});
        pRestoreInstallation();
        QVERIFY(
            fRun(QStringLiteral("DELETE FROM Tbl_Main_DefineAccessUser WHERE UserID = ? AND StateIndex IN "
                                "(2116, 2117, 2118)"),
                 {Requester}));
        QVERIFY2(held.isEmpty() ? outcome.isEmpty() : outcome.contains(held), qPrintable(outcome));
        QCOMPARE(fHeld(), held.isEmpty() ? QStringLiteral("2|1403/01/20|3|2 7 10, 2 5 5")
                                         : QStringLiteral("2|1403/01/15|0|2 10 10, 2 5 5"));
    }

    // What service purchase rows take of a request row holds for the installation's own statements too:
    // a confirmed row of the same service, all the rows together within its confirmed quantity, a raised
    // quantity counted again; a row taking less, or leaving, is free.
    void takesHeldForEveryWriter_data()
    {
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("refusal");
        const QString unconfirmed = QStringLiteral("ردیف درخواست خرید خدمات تایید شده نیست.");
        const QString tooMuch = QStringLiteral("مقدار ردیف از مانده درخواست خرید خدمات بیشتر است.");
        QTest::newRow("the rest") << fTakeSql(802, 801, 700, 1, "4") << "";
        QTest::newRow("past the quantity") << fTakeSql(802, 801, 700, 1, "5") << tooMuch;
        QTest::newRow("raised past it")
            << QStringLiteral("UPDATE Tbl_Buy_DetailDocument SET Value = 11 WHERE DRecNo = 801") << tooMuch;
        QTest::newRow("lowered") << QStringLiteral(
                                        "UPDATE Tbl_Buy_DetailDocument SET Value = 2 WHERE DRecNo = 801")
                                 << "";
        QTest::newRow("temporary row") << fTakeSql(802, 801, 701, 2, "1") << unconfirmed;
        QTest::newRow("another service") << fTakeSql(802, 801, 700, 2, "1") << unconfirmed;
        QTest::newRow("moved to the temporary row")
            << QStringLiteral(
                   "UPDATE Tbl_Buy_DetailDocument SET RecNoAdvert = 701, RNService = 2 WHERE DRecNo = 801")
            << unconfirmed;
        QTest::newRow("no request") << fTakeSql(802, 801, 799, 1, "1") << unconfirmed;
    }
    void takesHeldForEveryWriter()
    {
        QFETCH(QString, second);
        QFETCH(QString, refusal);
        QVERIFY(fRun(QStringLiteral(
                         "UPDATE Tbl_Buy_HeadOrderBuy SET IndexStatus = 2, ConfDate = '1403/01/15';"
                         "UPDATE Tbl_Buy_DetailOrderBuy SET DIndexStatus = 2, Qty = 10 WHERE DRecNo = 700;") +
                     DocumentSql.arg(801) + u';' + fTakeSql(801, 801, 700, 1, "6")));
        QCOMPARE(fInstallationMessage(second), refusal);
    }

    // Two writers taking the last of a request row at once, each by its own statement: the second waits for
    // the first and then counts what it took, and is refused; the row keeps what the first took.
    void takesUnderTwoSessions()
    {
        QVERIFY(fRun(QStringLiteral(
                         "UPDATE Tbl_Buy_HeadOrderBuy SET IndexStatus = 2, ConfDate = '1403/01/15';"
                         "UPDATE Tbl_Buy_DetailOrderBuy SET DIndexStatus = 2, Qty = 10 WHERE DRecNo = 700;") +
                     DocumentSql.arg(801) + u';' + DocumentSql.arg(802)));
        const ConnectionTarget target = TestDatabase::fInstallationTarget();
        QCOMPARE(fOpenConnection(QStringLiteral("TakeA"), target), QString());
        QSqlDatabase a = QSqlDatabase::database(QStringLiteral("TakeA"), false);
        QVERIFY(fExecText(a, QStringLiteral("BEGIN")).ok());
        QVERIFY(fExecText(a, fTakeSql(811, 801, 700, 1, "6")).ok());
        std::atomic<bool> finished = false;
        QString outcome;
        std::thread second([&] {
            if (fOpenConnection(QStringLiteral("TakeB"), target).isEmpty()) {
                const PgResult result = fExecText(QSqlDatabase::database(QStringLiteral("TakeB"), false),
                                                  fTakeSql(812, 802, 700, 1, "6"));
                outcome = result.ok() ? QStringLiteral("saved") : result.error();
            }
            pRemoveConnection(QStringLiteral("TakeB"));
            finished = true;
        });
        fAwaitLockWait([&] { return bool(finished); });
        const bool waited = !finished;
        const bool committed = fExecText(a, QStringLiteral("COMMIT")).ok();
        second.join();
        pRemoveConnection(QStringLiteral("TakeA"));
        QVERIFY(committed);
        QVERIFY(waited);
        QVERIFY2(outcome.contains(QStringLiteral("مقدار ردیف از مانده درخواست خرید خدمات بیشتر است.")),
                 qPrintable(outcome));
        QCOMPARE(fValue(QStringLiteral("SELECT string_agg(DRecNo || ':' || trim_scale(Value), ' ') FROM "
                                       "Tbl_Buy_DetailDocument")),
                 QStringLiteral("811:6"));
    }

    // A confirmer cancelling a request row while a service purchase takes it: the decision waits for the
    // purchase's lock on the row and then meets what it took, and is refused.
    void decisionWaitsForATake()
    {
        QVERIFY(
            fRun(QStringLiteral("UPDATE Tbl_Buy_HeadOrderBuy SET IndexStatus = 2, ConfDate = '1403/01/15';"
                                "UPDATE Tbl_Buy_DetailOrderBuy SET DIndexStatus = 2, Qty = RqstQty;")));
        const QString take = QStringLiteral(
            "SELECT * FROM dbo.SP_Buy_SaveDocument('{\"recno\": 0, \"indexdocument\": 1014, \"fiscalyear\":"
            " \"1403/01/01\", \"documentdate\": \"1403/02/01\", \"rnformal\": 7, \"indexbase\": 1171}',"
            " '[{\"rnobject\": 1, \"rnscruple\": 101, \"value\": \"4\", \"recnoadvert\": 700,"
            " \"indexadvert\": 1171}]')");
        const QString cancel = QStringLiteral(
            "SELECT * FROM dbo.SP_Buy_SaveOrderBuy('{\"recno\": 600, \"confdate\": \"1403/01/20\"}',"
            " '[{\"drecno\": 700, \"dindexstatus\": 3}]', 'rows')");
        const QString outcome = fSecondOfTwoSessions(take, cancel, Buyer, Canceller, Password);
        QVERIFY2(outcome.contains(QStringLiteral("از ردیف درخواست به مقدار 4")), qPrintable(outcome));
        QCOMPARE(fHeld(), QStringLiteral("2|1403/01/15|0|2 10 10, 2 5 5"));
    }

    // Two requesters saving new requests at once: the second waits for the first's numbering lock and takes
    // the next number.
    void numbersUnderTwoSessions()
    {
        const QString save = QStringLiteral(
            "SELECT * FROM dbo.SP_Buy_SaveOrderBuy('{\"recno\": 0, \"fiscalyear\": \"1403/01/01\","
            " \"documentdate\": \"1403/02/01\", \"refcostcenter\": 40, \"refproject\": 50}',"
            " '[{\"rnobject\": 1, \"rnscruple\": 101, \"rqstqty\": \"3\"}]')");
        const QString outcome = fSecondOfTwoSessions(save, save, Requester, Second, Password);
        QCOMPARE(outcome, QStringLiteral("saved"));
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT string_agg(DocumentNo || ':' || RefIssuant, ' ' ORDER BY DocumentNo)"
                     " FROM Tbl_Buy_HeadOrderBuy WHERE RecNo <> 600")),
                 QStringLiteral("2:%1 3:%2").arg(Requester).arg(Second));
    }

    // A user's role writes the request tables by no statement of its own, whatever it sets in its
    // session: every change goes through the functions.
    void directWritesRefused_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::newRow("new request") << QStringLiteral(
            "INSERT INTO Tbl_Buy_HeadOrderBuy (RecNo, Company, FiscalYear, DocumentNo, DocumentDate,"
            " RefCostCenter, RefProject, RefIssuant, IndexStatus) VALUES (601, 1, '1403/01/01', 9,"
            " '1403/01/10', 40, 50, 3, 2)");
        QTest::newRow("confirmed by hand") << QStringLiteral(
            "UPDATE Tbl_Buy_HeadOrderBuy SET IndexStatus = 2, RefSeconder = 3 WHERE RecNo = 600");
        QTest::newRow("row quantity") << QStringLiteral(
            "UPDATE Tbl_Buy_DetailOrderBuy SET DIndexStatus = 2, Qty = 10 WHERE DRecNo = 700");
        QTest::newRow("row removed") << QStringLiteral(
            "DELETE FROM Tbl_Buy_DetailOrderBuy WHERE DRecNo = 701");
        QTest::newRow("request removed")
            << QStringLiteral("DELETE FROM Tbl_Buy_HeadOrderBuy WHERE RecNo = 600");
        QTest::newRow("a document's row taking it") << fTakeSql(802, 801, 700, 1, "1");
    }
    void directWritesRefused()
    {
        QFETCH(QString, sql);
        const QString before = fHeld();
        pAs(Requester);
        QVERIFY(
            fUserMessage(QStringLiteral("SELECT set_config('tarvanel.rule.Buy.ServiceStates', 'off', false)"))
                .isEmpty());
        QVERIFY(fUserMessage(sql).contains(QStringLiteral("permission denied")));
        pRestoreInstallation();
        QCOMPARE(fHeld(), before);
    }

    // Another company's user reaches none of the requests: not by the list, the rows, the decision or the
    // delete.
    void otherCompany()
    {
        QCOMPARE(fConnectAs(2, 9, Password), QString());
        Session.CompanyCode = 2;
        Session.UserCode = 9;
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM dbo.Fun_Buy_OrderBuyList('1403/01/01', "
                                       "ARRAY[1, 2, 3, 4])")),
                 QStringLiteral("0"));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM dbo.Fun_Buy_OrderBuyRows(600)")),
                 QStringLiteral("0"));
        QVERIFY(!fRefusal([&] {
                     BuyOrderBuyData::fDecide(600, QStringLiteral("1403/01/20"), QStringLiteral("confirm"),
                                              {});
                 }).isEmpty());
        QVERIFY(!fRefusal([&] { BuyOrderBuyData::pDelete(600); }).isEmpty());
        Session.CompanyCode = 1;
        pRestoreInstallation();
        QCOMPARE(fHeld(), QStringLiteral("1|-|0|1 - 10, 1 - 5"));
    }

private:
    void pAddUserRights(int user, const QList<int> &rights)
    {
        for (int right : rights)
            QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Main_DefineAccessUser VALUES (1, ?, ?)"),
                         {user, right}));
    }
};

QTEST_GUILESS_MAIN(tst_BuyOrderBuy)
#include "tst_buyorderbuy.moc"
