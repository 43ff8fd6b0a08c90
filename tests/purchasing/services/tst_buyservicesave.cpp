#include "TestDatabase.h"
#include "TwoSessions.h"
#include "UserRoles.h"
#include "data/Session.h"
#include "data/Unit_RecordVersion.h"
#include "data/Unit_Sql.h"
#include "services/Unit_Buy_BuyDocumentsData.h"

#include <QSqlQuery>
#include <QTest>

using namespace UserRoles;
using Lines = QList<QVariantMap>;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
const QString Year = QStringLiteral("1403/01/01");
constexpr int Kind = 1014;
constexpr int Buyer = 3;  // every right of the documents
constexpr int Clerk = 4;  // new and edit, no amounts; sees and edits the buyer's documents by group rights
constexpr int Viewer = 5; // may only look at documents, and has no group right
constexpr int Other = 6;  // every right, but no group right over the buyer
constexpr int Supplier = 7;
constexpr int Keeper = 8;   // reads the purchase receipts only
constexpr int Painting = 1; // services
constexpr int Cleaning = 2;

// A stored document's header carries the record version a window reads with it: the one stored now.
QVariantMap fHeader(int recNo = 0, int state = 1)
{
    QVariantMap header{{QStringLiteral("RecNo"), recNo},
                       {QStringLiteral("IndexDocument"), Kind},
                       {QStringLiteral("FiscalYear"), Year},
                       {QStringLiteral("DocumentDate"), QStringLiteral("1403/02/01")},
                       {QStringLiteral("RNFormal"), Supplier},
                       {QStringLiteral("IndexBase"), 1000},
                       {QStringLiteral("IndexState"), state}};
    if (recNo > 0)
        header.insert(QStringLiteral("RecordVersion"),
                      UserRoles::fValue(QStringLiteral("SELECT Main.Fun_RecordVersion('buy.document', 1, "
                                                       "ARRAY[?::text])"),
                                        {recNo})
                          .toLongLong());
    return header;
}

// A service row with its quantity and invoice price (rate, amount).
QVariantMap fLine(int service, const QString &value, const QVariant &rate = {}, const QVariant &amount = {},
                  int drecno = 0)
{
    QVariantMap line{{QStringLiteral("RNObject"), service},
                     {QStringLiteral("RNScruple"), 101},
                     {QStringLiteral("Value"), value},
                     {QStringLiteral("DRecNo"), drecno}};
    if (rate.isValid()) line.insert(QStringLiteral("RateActual"), rate);
    if (amount.isValid()) line.insert(QStringLiteral("TotRepair"), amount);
    return line;
}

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

// Runs sql as the installation's role: empty when it went through, else the server's message.
QString fInstallationMessage(const QString &sql)
{
    const PgResult result = fExecText(QSqlDatabase::database(TestDatabase::Installation, false), sql);
    return result.ok() ? QString()
                       : result.error()
                             .section(u'\n', 0, 0)
                             .remove(QRegularExpression(QStringLiteral("^[A-Z]+:\\s+")));
}

// Fixture statements as the system's own steps run them: pricing, posting and system documents switched
// on for the one transaction.
bool fRunAsBuySteps(const QString &sql)
{
    return fRun(QStringLiteral("SELECT Main.SP_SwitchRule(r, true) FROM unnest(ARRAY['Buy.Pricing', "
                               "'Buy.Posting', 'Buy.SystemDocument', 'Buy.ServiceCancelConfirm']) r;") +
                sql);
}

// What a document holds: state, pricer, number; per row service, quantity, state and actual amount.
QString fHeld(int recNo)
{
    return fValue(
        QStringLiteral(
            "SELECT concat_ws('|', h.IndexState, h.PricerID, h.DocumentNo, (SELECT string_agg(concat_ws(' ', "
            "d.RNService, trim_scale(d.Value), d.DIndexState, (SELECT trim_scale(sum(p.Tot)) FROM "
            "Tbl_Buy_DetailPrice p WHERE p.RefRecNo = d.DRecNo AND p.IndexKind = 2)), ', ' ORDER BY d.Row) "
            "FROM Tbl_Buy_DetailDocument d WHERE d.RefRecNo = h.RecNo)) FROM Tbl_Buy_HeadDocument h "
            "WHERE h.RecNo = ?"),
        {recNo});
}

QString fFirstRow(int recNo)
{
    return fValue(QStringLiteral("SELECT min(DRecNo) FROM Tbl_Buy_DetailDocument WHERE RefRecNo = ?"),
                  {recNo});
}

void pAs(int user)
{
    QCOMPARE(fConnectAs(1, user, Password), QString());
    Session.UserCode = user;
}

// The document's version as its accounts window reads it now.
QVariant fDocumentVersion(int recNo)
{
    return fRecordVersion(QStringLiteral("buy.document"), {QString::number(recNo)});
}
} // namespace

// The service purchase document's save, delete and state rules, held by the server for every writer:
// through the save, by a user's own statements and by the installation's statements.
class tst_BuyServiceSave : public QObject
{
    Q_OBJECT

    int fSaved(const Lines &lines, const QVariantMap &header = fHeader())
    {
        return BuyDocumentsData::fSave(header, lines).RecNo;
    }

    // A stored document of the buyer with one priced row, taken to a state (and System) by the steps.
    int fStoredAt(int state, bool system = false)
    {
        pAs(Buyer);
        const int recNo = fSaved({fLine(Painting, QStringLiteral("2"), QStringLiteral("500"))});
        pRestoreInstallation();
        if (!fRunAsBuySteps(QStringLiteral("UPDATE Tbl_Buy_HeadDocument SET IndexState = %1, System = %2 "
                                           "WHERE RecNo = %3;")
                                .arg(state)
                                .arg(system ? 1 : 0)
                                .arg(recNo)))
            return 0;
        return recNo;
    }

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        Session.CompanyCode = 1;
        Session.FiscalYearStart = Year;
        Session.FiscalYearEnd = QStringLiteral("1403/12/29");
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (1, 'یک');"
            "INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, StartFiscalYear, EndFiscalYear)"
            " VALUES (1, 1, '1403/01/01', '1403/12/29');"
            "INSERT INTO Sal.Tbl_DefineService (Company, RecNo, ServiceCode, ServiceName, RNScruple, Active)"
            " VALUES (1, 1, 'S1', 'نقاشی', 101, 1), (1, 2, 'S2', 'نظافت', 101, 1), (1, 3, 'S3', 'بسته', 101, "
            "0);"
            "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona)"
            " VALUES (1, 7, '7', 'پیمانکار'), (1, 8, '8', 'پیمانکار دیگر');"
            "INSERT INTO Tbl_Acc_DefineCostCenter (Company, RecNo, CodeCostCenter, NameCostCenter, Active)"
            " VALUES (1, 40, '40', 'تولید', 1), (1, 41, '41', 'اداری', 1);"
            // Goods purchase orders: a confirmed one and one still temporary.
            "INSERT INTO Clr.Tbl_HeadOrderBuy (Company, RecNo, IndexDocument, FiscalYear, DocumentNo, "
            "DocumentDate, IndexStatus) VALUES (1, 900, 1166, '1403/01/01', 1, '1403/01/10', 2),"
            " (1, 901, 1166, '1403/01/01', 2, '1403/01/10', 1);")));
        pAddUser(Buyer, QStringLiteral("کارپرداز"), Password,
                 {2101, 2102, 2103, 2104, 2106, 2107, 1063, 1279, 2122, 2141, 2142,
                  2143, 3191, 3192, 3193, 2112, 2113, 2114, 2116, 2117, 2118, 1376});
        pAddUser(Clerk, QStringLiteral("منشی خرید"), Password, {2101, 2102, 2103, 2112, 2113});
        pAddUser(Viewer, QStringLiteral("بیننده"), Password, {2101});
        pAddUser(Other, QStringLiteral("کارپرداز دیگر"), Password, {2101, 2102, 2103, 2104, 2107, 1063});
        pAddUser(Keeper, QStringLiteral("انباردار"), Password, {2101, 1059});
        QVERIFY(
            fRun(QStringLiteral("INSERT INTO Tbl_Main_GroupUser (Company, UserID, UserView, System, "
                                "AccessView, AccessEdit, AccessDelete) VALUES (1, 4, 3, 2500, 1, 1, 0)")));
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
        QVERIFY(fRunAsBuySteps(QStringLiteral(
            "UPDATE Tbl_Buy_HeadDocument SET IndexState = 1, System = 0;"
            "DELETE FROM Tbl_Buy_CostCarryOrderBuy; DELETE FROM Tbl_Clr_HeadDocument WHERE RecNo = 77;"
            "DELETE FROM Tbl_Buy_DetailDocument WHERE RecNoAdvert > 0; DELETE FROM Tbl_Buy_HeadDocument;"
            "DELETE FROM Tbl_Buy_HeadOrderBuy; DELETE FROM Tbl_Clr_TempExportation;"
            "DELETE FROM Tbl_Buy_SelectDocumentsBuy; DELETE FROM Tbl_Main_DocumentNumber;"
            "DELETE FROM Tbl_Main_FiscalYearNumber;")));
    }

    // Every save leaves the document at 2 or 3, worked out from its rows, never at 1: priced rows (an
    // invoice rate) are 3, the others 1; the document is 3 with the saving user as pricer when every row is
    // priced (a document without rows too), else 2 without a pricer. Saved again after its confirmation was
    // cancelled, the same.
    void states_data()
    {
        QTest::addColumn<Lines>("lines");
        QTest::addColumn<QString>("held");
        QTest::newRow("all priced") << Lines{fLine(Painting, "2", "500"), fLine(Cleaning, "3", {}, "900")}
                                    << "3|3|1|1 2 3 1000, 2 3 3 900";
        QTest::newRow("one unpriced")
            << Lines{fLine(Painting, "2", "500"), fLine(Cleaning, "3")} << "2|0|1|1 2 3 1000, 2 3 1";
        QTest::newRow("no rows") << Lines{} << "3|3|1";
        QTest::newRow("rate below 1") << Lines{fLine(Painting, "4", "0.5")} << "3|3|1|1 4 3 2";
    }
    void states()
    {
        QFETCH(Lines, lines);
        QFETCH(QString, held);
        pAs(Buyer);
        const ClrSavedDocument saved = BuyDocumentsData::fSave(fHeader(), lines);
        QCOMPARE(saved.IndexState, held.section(u'|', 0, 0).toInt());
        pRestoreInstallation();
        QCOMPARE(fHeld(saved.RecNo), held);
        pAs(Buyer);
        QCOMPARE(BuyDocumentsData::fCancelConfirm(saved.RecNo, saved.IndexState), 1);
        const ClrSavedDocument again = BuyDocumentsData::fSave(fHeader(saved.RecNo, 1), lines);
        pRestoreInstallation();
        QCOMPARE(fHeld(again.RecNo), held);
    }

    // What the state table forbids, refused through the save and the delete, by the user's own statements and
    // by the installation's (also after a session setting a trigger switch might be read from): editing a
    // document past priced or made by the system, deleting one past temporary or made by the system, storing
    // one at 1 or taking one back to 1 but by the cancellation of its confirmation. Editing at 2 and 3 passes
    // through the save and the installation's statements (users' roles write none of the tables).
    void forbidden_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("system");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("message");
        const QString incomplete =
            QStringLiteral("سند در وضعیت \"سند تکمیل نشده\" می باشد و قابل ویرایش نیست.");
        const QString posted = QStringLiteral("سند در وضعیت \"سند حسابداری\" می باشد و قابل ویرایش نیست.");
        const QString systemEdit = QStringLiteral("این سند توسط سیستم صادر شده است و قابل ویرایش نمی باشد.");
        const QString systemDelete = QStringLiteral("این سند توسط سیستم صادر شده است و قابل حذف نمی باشد.");
        const QString confirmedDelete = QStringLiteral("سند در وضعیت \"تایید\" می باشد و قابل حذف نیست.");
        const QString pricedDelete = QStringLiteral("سند در وضعیت \"قیمت گذاری\" می باشد و قابل حذف نیست.");
        const QString toTemporary = QStringLiteral("سند تنها با لغو تایید به وضعیت \"موقت\" برمی گردد.");
        QTest::newRow("save at 2") << 2 << false << "save"
                                   << "";
        QTest::newRow("save at 3") << 3 << false << "save"
                                   << "";
        QTest::newRow("row sql at 3") << 3 << false << "row"
                                      << "";
        QTest::newRow("save at 4") << 4 << false << "save" << incomplete;
        QTest::newRow("save at 5") << 5 << false << "save" << posted;
        QTest::newRow("save system") << 2 << true << "save" << systemEdit;
        QTest::newRow("header sql at 4") << 4 << false << "header" << incomplete;
        QTest::newRow("header sql at 5") << 5 << false << "header" << posted;
        QTest::newRow("header sql system") << 3 << true << "header" << systemEdit;
        QTest::newRow("row sql at 5") << 5 << false << "row"
                                      << "سند در وضعیت \"سند حسابداری\" می باشد و قابل ویرایش نیست.";
        QTest::newRow("row sql system") << 2 << true << "row" << systemEdit;
        QTest::newRow("add row at 4")
            << 4 << false << "addrow"
            << "سند در وضعیت \"سند تکمیل نشده\" می باشد و ردیفی به آن افزوده نمی شود.";
        QTest::newRow("delete at 2") << 2 << false << "delete" << confirmedDelete;
        QTest::newRow("delete at 3") << 3 << false << "delete" << pricedDelete;
        QTest::newRow("delete system") << 1 << true << "delete" << systemDelete;
        QTest::newRow("sql delete at 3") << 3 << false << "sqldelete" << pricedDelete;
        QTest::newRow("sql delete system") << 1 << true << "sqldelete" << systemDelete;
        QTest::newRow("back to 1") << 3 << false << "totemporary" << toTemporary;
        QTest::newRow("made system") << 2 << false << "makesystem"
                                     << "سند سیستمی را تنها خود سیستم صادر می کند.";
    }
    void forbidden()
    {
        QFETCH(int, state);
        QFETCH(bool, system);
        QFETCH(QString, action);
        QFETCH(QString, message);
        const int recNo = fStoredAt(state, system);
        QVERIFY(recNo > 0);
        const QString before = fHeld(recNo);
        const QString drecno = fFirstRow(recNo);
        QString sql;
        if (action == QLatin1String("save") || action == QLatin1String("delete")) {
            pAs(Buyer);
            const QString refusal = fRefusal([&] {
                if (action == QLatin1String("save"))
                    BuyDocumentsData::fSave(fHeader(recNo, state),
                                            Lines{fLine(Painting, "5", "500", {}, drecno.toInt())});
                else
                    BuyDocumentsData::pDelete(recNo, state);
            });
            QVERIFY2(message.isEmpty() ? refusal.isEmpty() : refusal.endsWith(message), qPrintable(refusal));
        } else {
            if (action == QLatin1String("header"))
                sql = QStringLiteral("UPDATE Tbl_Buy_HeadDocument SET NoDetection = 'x' WHERE RecNo = %1")
                          .arg(recNo);
            else if (action == QLatin1String("row"))
                sql = QStringLiteral("UPDATE Tbl_Buy_DetailDocument SET Value = 9 WHERE DRecNo = %1")
                          .arg(drecno);
            else if (action == QLatin1String("addrow"))
                sql = QStringLiteral("INSERT INTO Tbl_Buy_DetailDocument (DRecNo, RefRecNo, Company, Row, "
                                     "RNService, Value, DIndexDocument) VALUES (99999, %1, 1, 2, 1, 1, 1014)")
                          .arg(recNo);
            else if (action == QLatin1String("sqldelete"))
                sql = QStringLiteral("DELETE FROM Tbl_Buy_HeadDocument WHERE RecNo = %1").arg(recNo);
            else if (action == QLatin1String("totemporary"))
                sql = QStringLiteral("UPDATE Tbl_Buy_HeadDocument SET IndexState = 1 WHERE RecNo = %1")
                          .arg(recNo);
            else
                sql =
                    QStringLiteral("UPDATE Tbl_Buy_HeadDocument SET System = 1 WHERE RecNo = %1").arg(recNo);
            // A user's role writes none of the tables; the installation's statements meet the state rules,
            // whatever the session set.
            pAs(Buyer);
            QVERIFY(fUserMessage(sql).startsWith(QLatin1String("permission denied")));
            QCOMPARE(fUserMessage(QStringLiteral("SELECT set_config('app.skip_doc_triggers', 'on', false), "
                                                 "set_config('tarvanel.rule_off', 'Buy.Posting', false)")),
                     QString());
            QVERIFY(fUserMessage(sql).startsWith(QLatin1String("permission denied")));
            pRestoreInstallation();
            QCOMPARE(fInstallationMessage(QStringLiteral("SELECT set_config('app.skip_doc_triggers', 'on', "
                                                         "false);") +
                                          sql),
                     message);
        }
        pRestoreInstallation();
        if (message.isEmpty())
            QVERIFY(fHeld(recNo) != before);
        else
            QCOMPARE(fHeld(recNo), before);
    }

    // The price chain, for every writer: each price row's Tot is the change it brings against every other
    // price row of the same row, worked out when it is added or its net amount changes, never set by hand
    // and never moved by a change of anything else; so the row's amount is the last saved net amount.
    void priceChain_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("tots");
        const QString survey =
            QStringLiteral("INSERT INTO Tbl_Buy_DetailPrice (RecNo, Company, RefRecNo, IndexKind, "
                           "SumTot, TotFactor, Tot) VALUES (1001, 1, %1, 1, 1000, 1000, 0);");
        const QString actual =
            QStringLiteral("INSERT INTO Tbl_Buy_DetailPrice (RecNo, Company, RefRecNo, IndexKind, "
                           "SumTot, TotFactor, Tot) VALUES (1002, 1, %1, 2, 1200, 1200, 7);");
        QTest::newRow("first price row") << actual << "1200";
        QTest::newRow("survey then actual") << survey + actual << "1000 200";
        QTest::newRow("actual below survey")
            << survey + actual + "UPDATE Tbl_Buy_DetailPrice SET SumTot = 900 WHERE RecNo = 1002;"
            << "1000 -100";
        QTest::newRow("Tot by hand") << survey + actual + "UPDATE Tbl_Buy_DetailPrice SET Tot = 5;"
                                     << "1000 200";
        QTest::newRow("another column") << survey + actual +
                                               "UPDATE Tbl_Buy_DetailPrice SET Des = 'x' WHERE "
                                               "RecNo = 1001;"
                                        << "1000 200";
    }
    void priceChain()
    {
        QFETCH(QString, sql);
        QFETCH(QString, tots);
        pAs(Buyer);
        const int recNo = fSaved({fLine(Painting, "2")});
        pRestoreInstallation();
        QVERIFY(fRun(sql.arg(fFirstRow(recNo))));
        QCOMPARE(fValue(QStringLiteral("SELECT string_agg(trim_scale(Tot)::text, ' ' ORDER BY RecNo) FROM "
                                       "Tbl_Buy_DetailPrice")),
                 tots);
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT trim_scale(sum(Tot)) = (SELECT trim_scale(SumTot) FROM "
                     "Tbl_Buy_DetailPrice ORDER BY RecNo DESC LIMIT 1) FROM Tbl_Buy_DetailPrice")),
                 QStringLiteral("true"));
    }

    // A row a later document took or a goods document spread as an order cost, or whose amount pricing
    // changed (a survey price row, a discount), keeps all but its party, cost centre and activity: the save
    // refuses another change with the row, the installation's statements meet the same rule; the cost
    // centre changes, and the save leaves its prices.
    void heldRow_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("refusal");
        const QString priced = QStringLiteral("0/1:مبلغ این ردیف در قیمت گذاری تغییر یافته است و جز طرف "
                                              "حساب، مرکز هزینه و فعالیت آن قابل تغییر نیست.");
        const QString taken = QStringLiteral("0/1:از سند فوق در عملیات های بعدی استفاده شده است.");
        const QString spread = QStringLiteral("0/1:بر مبنای سند فوق تسهیم انجام شده و قابل تغییر نمی باشد.");
        QTest::newRow("survey, quantity") << "survey"
                                          << "quantity" << priced;
        QTest::newRow("survey, amount") << "survey"
                                        << "amount" << priced;
        QTest::newRow("survey, cost centre") << "survey"
                                             << "costcentre"
                                             << "";
        QTest::newRow("discount, service") << "discount"
                                           << "service" << priced;
        QTest::newRow("discount, cost centre") << "discount"
                                               << "costcentre"
                                               << "";
        QTest::newRow("taken, quantity") << "taken"
                                         << "quantity" << taken;
        QTest::newRow("taken, cost centre") << "taken"
                                            << "costcentre"
                                            << "";
        QTest::newRow("spread, quantity") << "spread"
                                          << "quantity" << spread;
        QTest::newRow("spread, amount") << "spread"
                                        << "amount" << spread;
        QTest::newRow("spread, cost centre") << "spread"
                                             << "costcentre"
                                             << "";
        QTest::newRow("free, quantity") << "free"
                                        << "quantity"
                                        << "";
    }
    void heldRow()
    {
        QFETCH(QString, fixture);
        QFETCH(QString, change);
        QFETCH(QString, refusal);
        pAs(Buyer);
        const ClrSavedDocument saved = BuyDocumentsData::fSave(fHeader(), Lines{fLine(Painting, "2", "500")});
        pRestoreInstallation();
        const QString drecno = fFirstRow(saved.RecNo);
        if (fixture == QLatin1String("survey"))
            QVERIFY(
                fRun(QStringLiteral("INSERT INTO Tbl_Buy_DetailPrice (RecNo, Company, RefRecNo, IndexKind, "
                                    "SumTot, TotFactor) VALUES (1001, 1, %1, 1, 800, 800)")
                         .arg(drecno)));
        else if (fixture == QLatin1String("discount"))
            QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Buy_DetailPrice SET RialDiscount = 100, SumTot = 900")));
        else if (fixture == QLatin1String("taken"))
            QVERIFY(
                fRun(QStringLiteral("INSERT INTO Tbl_Buy_HeadDocument (RecNo, Company, FiscalYear, "
                                    "IndexDocument, DocumentNo, DocumentDate, IndexState, IssuantID) VALUES "
                                    "(5000, 1, '1403/01/01', 1091, 1, '1403/02/05', 2, 3);"
                                    "INSERT INTO Tbl_Buy_DetailDocument (DRecNo, RefRecNo, Company, Row, "
                                    "RNService, Value, RecNoAdvert, IndexAdvert, DIndexDocument) VALUES "
                                    "(5001, 5000, 1, 1, 1, 1, %1, 1014, 1091)")
                         .arg(drecno)));
        else if (fixture == QLatin1String("spread"))
            QVERIFY(fRun(QStringLiteral(
                             "INSERT INTO Tbl_Clr_HeadDocument (Company, RecNo, DocumentNo, FiscalYear, "
                             "DocumentDate, IndexDocument, IndexState, System, IndexBase) VALUES (1, 77, 1, "
                             "'1403/01/01', '1403/02/01', 1169, 1, 0, 1000); INSERT INTO "
                             "Tbl_Buy_CostCarryOrderBuy (Company, RefRecNo, IndexDocument, AdvertRecNo, "
                             "AdvertIndex, SumTot, IndexCost) VALUES (1, 77, 1169, %1, 1014, 10, 1)")
                             .arg(drecno)));
        const QString prices =
            fValue(QStringLiteral("SELECT string_agg(concat_ws(' ', trim_scale(TotFactor), "
                                  "trim_scale(Tot)), ', ' ORDER BY RecNo) FROM Tbl_Buy_DetailPrice"));
        QVariantMap line = fLine(Painting, "2", "500", {}, drecno.toInt());
        QString sql =
            QStringLiteral("UPDATE Tbl_Buy_DetailDocument SET RNDCostCenter = 41 WHERE DRecNo = ") + drecno;
        if (change == QLatin1String("quantity")) {
            line = fLine(Painting, "3", "500", {}, drecno.toInt());
            sql = QStringLiteral("UPDATE Tbl_Buy_DetailDocument SET Value = 3 WHERE DRecNo = ") + drecno;
        } else if (change == QLatin1String("amount")) {
            line = fLine(Painting, "2", "600", {}, drecno.toInt());
        } else if (change == QLatin1String("service")) {
            line = fLine(Cleaning, "2", "500", {}, drecno.toInt());
            sql = QStringLiteral("UPDATE Tbl_Buy_DetailDocument SET RNService = 2 WHERE DRecNo = ") + drecno;
        } else {
            line.insert(QStringLiteral("RNCostCenter"), 41);
        }
        pAs(Buyer);
        QCOMPARE(
            fRefusal([&] { BuyDocumentsData::fSave(fHeader(saved.RecNo, saved.IndexState), Lines{line}); }),
            refusal);
        pRestoreInstallation();
        if (refusal.isEmpty() && fixture != QLatin1String("free")) {
            QCOMPARE(
                fValue(QStringLiteral("SELECT RNDCostCenter FROM Tbl_Buy_DetailDocument WHERE DRecNo = ") +
                       drecno),
                QStringLiteral("41"));
            QCOMPARE(
                fValue(QStringLiteral("SELECT string_agg(concat_ws(' ', trim_scale(TotFactor), "
                                      "trim_scale(Tot)), ', ' ORDER BY RecNo) FROM Tbl_Buy_DetailPrice")),
                prices);
        }
        if (change != QLatin1String("amount")) QCOMPARE(fInstallationMessage(sql), refusal.section(u':', 1));
        if (fixture != QLatin1String("spread") || change != QLatin1String("quantity")) return;
        // A spread row marks its row used on loading, and its document is neither edited nor deleted,
        // back at temporary too, by the window's user or the installation's statements.
        const QString message = QStringLiteral("بر مبنای سند فوق تسهیم انجام شده و قابل تغییر نمی باشد.");
        pAs(Buyer);
        BuyDocumentsData::fLoad(saved.RecNo);
        QCOMPARE(BuyDocumentsData::fChangeRefusal(saved.RecNo), message);
        QCOMPARE(BuyDocumentsData::fCancelConfirm(saved.RecNo, saved.IndexState), 1);
        QCOMPARE(fRefusal([&] { BuyDocumentsData::pDelete(saved.RecNo, 1); }),
                 QStringLiteral("0/0:") + message);
        pRestoreInstallation();
        QCOMPARE(
            fValue(QStringLiteral("SELECT UseRecNo FROM Tbl_Clr_TempExportation WHERE DRecNo = ") + drecno),
            QStringLiteral("1"));
        QCOMPARE(fInstallationMessage(
                     QStringLiteral("DELETE FROM Tbl_Buy_HeadDocument WHERE RecNo = %1").arg(saved.RecNo)),
                 message);
    }

    // A service purchase row takes no warehouse receipt, for every writer: not through the save (a new row or
    // a stored one given one), not by the installation's statements; a row saved again keeps its empty
    // receipt.
    void receipts_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<QString>("refusal");
        const QString refused = QStringLiteral("ردیف خدمت رسید انبار نمی پذیرد: رسید تنها برای کالای با روش "
                                               "قیمت گذاری شناسایی ویژه انتخاب می شود.");
        QTest::newRow("new row in a save") << "new" << refused;
        QTest::newRow("stored row in a save") << "stored" << refused;
        QTest::newRow("stored row saved again") << "again"
                                                << "";
        QTest::newRow("installation's update") << "update" << refused;
        QTest::newRow("installation's insert") << "insert" << refused;
    }
    void receipts()
    {
        QFETCH(QString, way);
        QFETCH(QString, refusal);
        pAs(Buyer);
        const ClrSavedDocument saved = BuyDocumentsData::fSave(fHeader(), Lines{fLine(Painting, "2", "500")});
        pRestoreInstallation();
        const QString drecno = fFirstRow(saved.RecNo);
        const auto withReceipt = [](QVariantMap line) {
            line.insert(QStringLiteral("RecNoReceipt"), 61);
            line.insert(QStringLiteral("IndexReceipt"), 1002);
            line.insert(QStringLiteral("NoReceipt"), 3);
            return line;
        };
        QString outcome;
        if (way == QLatin1String("update") || way == QLatin1String("insert")) {
            outcome = fInstallationMessage(
                way == QLatin1String("update")
                    ? QStringLiteral(
                          "UPDATE Tbl_Buy_DetailDocument SET RecNoReceipt = 61, IndexReceipt = 1002 "
                          "WHERE DRecNo = ") +
                          drecno
                    : QStringLiteral(
                          "INSERT INTO Tbl_Buy_DetailDocument (DRecNo, RefRecNo, Company, Row, "
                          "RNService, Value, NoReceipt, DIndexDocument) VALUES (99998, %1, 1, 2, 1, "
                          "1, 3, 1014)")
                          .arg(saved.RecNo));
        } else {
            const QVariantMap stored = fLine(Painting, "2", "500", {}, drecno.toInt());
            const Lines lines = way == QLatin1String("new")
                                    ? Lines{stored, withReceipt(fLine(Cleaning, "1"))}
                                    : Lines{way == QLatin1String("stored") ? withReceipt(stored) : stored};
            pAs(Buyer);
            outcome =
                fRefusal([&] { BuyDocumentsData::fSave(fHeader(saved.RecNo, saved.IndexState), lines); });
            pRestoreInstallation();
        }
        QVERIFY2(refusal.isEmpty() ? outcome.isEmpty() : outcome.endsWith(refusal), qPrintable(outcome));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Buy_DetailDocument WHERE RefRecNo = ? AND "
                                       "coalesce(RecNoReceipt, 0) + coalesce(IndexReceipt, 0) + "
                                       "coalesce(NoReceipt, 0) <> 0"),
                        {saved.RecNo}),
                 QStringLiteral("0"));
    }

    // Repeated rows are refused whatever the base option: one service twice with neither a base row nor a
    // reference number to tell the rows apart (111 without a base option; 112 with one, a new row's base
    // row 0 counting as none), and passed when reference numbers or base rows tell them apart.
    void repeats_data()
    {
        QTest::addColumn<int>("indexBase");
        QTest::addColumn<QVariantList>("adverts");
        QTest::addColumn<QString>("refusal");
        const QString repeated = QStringLiteral("کد خدمت\"S1\" تکراری می باشد.");
        QTest::newRow("no base") << 1000 << QVariantList{QVariant(), QVariant()} << "111/2:" + repeated;
        QTest::newRow("no base, numbered") << 1000 << QVariantList{1, 2} << "";
        QTest::newRow("request base, new rows") << 1171 << QVariantList{0, 0} << "112/2:" + repeated;
        QTest::newRow("receipt base, new rows") << 1002 << QVariantList{0, 0} << "112/2:" + repeated;
    }
    void repeats()
    {
        QFETCH(int, indexBase);
        QFETCH(QVariantList, adverts);
        QFETCH(QString, refusal);
        QVariantMap header = fHeader();
        header.insert(QStringLiteral("IndexBase"), indexBase);
        Lines lines;
        for (const QVariant &advert : adverts) {
            QVariantMap line = fLine(Painting, "1", "100");
            if (indexBase == 1000)
                line.insert(QStringLiteral("AdvertNo"), advert);
            else
                line.insert(QStringLiteral("RecNoAdvert"), advert);
            lines.append(line);
        }
        pAs(Buyer);
        QCOMPARE(fRefusal([&] { BuyDocumentsData::fSave(header, lines); }), refusal);
        pRestoreInstallation();
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Buy_HeadDocument")),
                 refusal.isEmpty() ? QStringLiteral("1") : QStringLiteral("0"));
    }

    // Rights on the server: new, edit, delete and the confirmation with its cancellation each need their
    // right; another issuer's document only by the group rights of system 2500 (the clerk edits the buyer's
    // documents but may not delete them; another buyer may do neither).
    void rights_data()
    {
        QTest::addColumn<int>("user");
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("viewer new") << Viewer << "new" << false;
        QTest::newRow("clerk new") << Clerk << "new" << true;
        QTest::newRow("clerk edits buyer's") << Clerk << "edit" << true;
        QTest::newRow("other edits buyer's") << Other << "edit" << false;
        QTest::newRow("clerk deletes") << Clerk << "delete" << false;
        QTest::newRow("other deletes buyer's") << Other << "delete" << false;
        QTest::newRow("buyer deletes") << Buyer << "delete" << true;
        QTest::newRow("clerk cancels") << Clerk << "cancel" << false;
        QTest::newRow("other cancels buyer's") << Other << "cancel" << false;
        QTest::newRow("buyer cancels") << Buyer << "cancel" << true;
    }
    void rights()
    {
        QFETCH(int, user);
        QFETCH(QString, action);
        QFETCH(bool, allowed);
        pAs(Buyer);
        const ClrSavedDocument saved = BuyDocumentsData::fSave(fHeader(), Lines{fLine(Painting, "2")});
        if (action == QLatin1String("delete"))
            BuyDocumentsData::fCancelConfirm(saved.RecNo, saved.IndexState);
        const QString before = (pRestoreInstallation(), fHeld(saved.RecNo));
        pAs(user);
        const QString refusal = fRefusal([&] {
            if (action == QLatin1String("new"))
                BuyDocumentsData::fSave(fHeader(), Lines{fLine(Cleaning, "1")});
            else if (action == QLatin1String("edit"))
                BuyDocumentsData::fSave(fHeader(saved.RecNo, 2), Lines{fLine(Cleaning, "1")});
            else if (action == QLatin1String("delete"))
                BuyDocumentsData::pDelete(saved.RecNo, 1);
            else
                BuyDocumentsData::fCancelConfirm(saved.RecNo, 2);
        });
        QVERIFY2(refusal.isEmpty() == allowed, qPrintable(refusal));
        pRestoreInstallation();
        if (!allowed) {
            QCOMPARE(fHeld(saved.RecNo), before);
            QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Buy_HeadDocument")),
                     QStringLiteral("1"));
        }
    }

    // The list and the tables show a user the user's own documents and those of the issuers the group rights
    // let the user see, never all for want of any; amounts only with right 1063.
    void visibility_data()
    {
        QTest::addColumn<int>("user");
        QTest::addColumn<QList<int>>("states");
        QTest::addColumn<QString>("listed");
        QTest::addColumn<QString>("sums");
        QTest::addColumn<QString>("priceRows");
        QTest::newRow("buyer") << Buyer << QList<int>{} << "2"
                               << "1000"
                               << "1";
        QTest::newRow("buyer, priced only") << Buyer << QList<int>{3} << "1"
                                            << "1000"
                                            << "1";
        QTest::newRow("clerk by group") << Clerk << QList<int>{} << "2"
                                        << "0"
                                        << "0";
        QTest::newRow("other") << Other << QList<int>{} << "1"
                               << "0"
                               << "0";
        QTest::newRow("viewer, no issuer") << Viewer << QList<int>{} << "0"
                                           << ""
                                           << "0";
    }
    void visibility()
    {
        QFETCH(int, user);
        QFETCH(QList<int>, states);
        QFETCH(QString, listed);
        QFETCH(QString, sums);
        QFETCH(QString, priceRows);
        pAs(Buyer);
        fSaved({fLine(Painting, "2", "500")});
        fSaved({fLine(Painting, "2")});
        pAs(Other);
        fSaved({fLine(Cleaning, "1")});
        pAs(user);
        BuyServiceFilter filter;
        filter.IndexDocument = Kind;
        filter.States = states;
        const QList<QVariantMap> rows = BuyDocumentsData::fList(filter);
        QCOMPARE(QString::number(rows.size()), listed);
        Money sum;
        for (const QVariantMap &row : rows)
            sum += Money::fromText(row.value(QStringLiteral("sumprice")).toString()).value_or(Money());
        QCOMPARE(rows.isEmpty() ? QString() : sum.toString(), sums);
        QString seen;
        QCOMPARE(fUserMessage(
                     QStringLiteral("SELECT count(*) FROM Tbl_Buy_HeadDocument WHERE IndexState = ANY "
                                    "(?::int[]) OR cardinality(?::int[]) = 0"),
                     {QStringLiteral("{%1}").arg(states.isEmpty() ? QString() : QString::number(states[0])),
                      QStringLiteral("{%1}").arg(states.isEmpty() ? QString() : QString::number(states[0]))},
                     &seen),
                 QString());
        QCOMPARE(seen, listed);
        QCOMPARE(fUserMessage(QStringLiteral("SELECT count(*) FROM Tbl_Buy_DetailPrice"), {}, &seen),
                 QString());
        QCOMPARE(seen, priceRows);
        // The total is read only through the functions, for every user; a loaded header shows it with 1063.
        QVERIFY(fUserMessage(QStringLiteral("SELECT sum(SumPrice) FROM Tbl_Buy_HeadDocument"))
                    .startsWith(QLatin1String("permission denied")));
        if (!rows.isEmpty()) {
            Money loaded;
            for (const QVariantMap &row : rows)
                loaded += Money::fromText(BuyDocumentsData::fLoad(row.value(QStringLiteral("recno")).toInt())
                                              .value(QStringLiteral("sumprice"))
                                              .toString())
                              .value_or(Money());
            QCOMPARE(loaded.toString(), sums);
        }
    }

    // Rows taken from a confirmed service purchase request row consume its confirmed quantity, across
    // documents: 4 of 10 leave 6; 7 more are refused, 6 pass. A row not confirmed, confirmed after the
    // document's date, or of a request of another fiscal year is neither offered nor taken. What was taken
    // stays, for every writer: the consumed row is neither cancelled, taken back to temporary, deleted, nor
    // given a confirmed quantity below it.
    void requestBase_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("refusal");
        const QString unconfirmed = QStringLiteral("0/1:ردیف درخواست خرید خدمات تایید شده نیست.");
        QTest::newRow("too much") << 700 << "7"
                                  << "0/1:مقدار ردیف از مانده درخواست خرید خدمات بیشتر است.";
        QTest::newRow("the rest") << 700 << "6"
                                  << "";
        QTest::newRow("temporary row") << 701 << "1" << unconfirmed;
        QTest::newRow("confirmed later") << 702 << "1" << unconfirmed;
        QTest::newRow("another fiscal year")
            << 703 << "1" << QStringLiteral("0/0:درخواست خرید خدمات این ردیف از سال مالی دیگری است.");
    }
    void requestBase()
    {
        QFETCH(int, row);
        QFETCH(QString, second);
        QFETCH(QString, refusal);
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Buy_HeadOrderBuy (RecNo, Company, FiscalYear, DocumentNo, DocumentDate, "
            "ConfDate, "
            "RefCostCenter, RefProject, RefIssuant, IndexStatus) VALUES "
            "(600, 1, '1403/01/01', 1, '1403/01/10', '1403/01/15', 40, 50, 3, 2),"
            "(601, 1, '1403/01/01', 2, '1403/01/10', '', 40, 50, 3, 1),"
            "(602, 1, '1403/01/01', 3, '1403/01/10', '1403/03/01', 40, 50, 3, 2),"
            "(603, 1, '1402/01/01', 1, '1402/12/10', '1402/12/15', 40, 50, 3, 2);"
            "INSERT INTO Tbl_Buy_DetailOrderBuy (DRecNo, RefRecNo, Company, Row, RNService, RqstQty, Qty, "
            "DIndexStatus) VALUES (700, 600, 1, 1, 1, 10, 10, 2), (701, 601, 1, 1, 1, 10, NULL, 1),"
            " (702, 602, 1, 1, 1, 10, 10, 2), (703, 603, 1, 1, 1, 10, 10, 2)")));
        auto based = [](int request, const QString &value) {
            QVariantMap line = fLine(Painting, value, "100");
            line.insert(QStringLiteral("RecNoAdvert"), request);
            line.insert(QStringLiteral("IndexAdvert"), 1171);
            return line;
        };
        QVariantMap header = fHeader();
        header.insert(QStringLiteral("IndexBase"), 1171);
        pAs(Buyer);
        // Offered: the confirmed rows of the year's requests confirmed by the date.
        QCOMPARE(fSqlValue(QStringLiteral("SELECT string_agg(DRecNo::text, ',' ORDER BY DRecNo) FROM "
                                          "dbo.Fun_Buy_OpenRequestRows(?, '1403/02/01', 0)"),
                           {Year}),
                 QStringLiteral("700"));
        QCOMPARE(fRefusal([&] { BuyDocumentsData::fSave(header, Lines{based(700, "4")}); }), QString());
        QCOMPARE(fRefusal([&] { BuyDocumentsData::fSave(header, Lines{based(row, second)}); }), refusal);
        pRestoreInstallation();
        const QString consumed =
            QStringLiteral("از ردیف درخواست به مقدار %1 در اسناد خرید خدمات استفاده شده است و "
                           "این تغییر در آن ممکن نیست.")
                .arg(refusal.isEmpty() && row == 700 ? 10 : 4);
        for (const QString &sql :
             {QStringLiteral("UPDATE Tbl_Buy_DetailOrderBuy SET DIndexStatus = 3, Qty = NULL "
                             "WHERE DRecNo = 700"),
              QStringLiteral("UPDATE Tbl_Buy_DetailOrderBuy SET DIndexStatus = 1 WHERE DRecNo = 700"),
              QStringLiteral("UPDATE Tbl_Buy_DetailOrderBuy SET Qty = 3 WHERE DRecNo = 700"),
              QStringLiteral("DELETE FROM Tbl_Buy_HeadOrderBuy WHERE RecNo = 600")})
            QCOMPARE(fInstallationMessage(sql), consumed);
        QCOMPARE(fInstallationMessage(
                     QStringLiteral("UPDATE Tbl_Buy_DetailOrderBuy SET Des = 'x' WHERE DRecNo = 700")),
                 QString());
    }

    // Rows taken from a warehouse document's service line (past confirmation), a sale document's confirmed
    // service row or a production order's confirmed service row (its confirmed quantity) consume what it
    // gives, across documents, counted by the save under the base row's lock: 4 of 10 leave 6; 7 more are
    // refused, 6 pass. A base not open, dated after the document, or of another service is refused. The base
    // side keeps what was taken, whoever writes: not given less, not deleted, another service refused; its
    // other columns change. A direct writer taking too much is refused too.
    void serviceBases_data()
    {
        QTest::addColumn<int>("base");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("refusal");
        const QString over = QStringLiteral("0/1:مقدار خدمت \"نقاشی\" بیشتر از مانده سند مبنا (6) است.");
        const QString later = QStringLiteral("0/1:تاریخ سند مبنا بعد از تاریخ سند است.");
        QTest::newRow("warehouse, too much") << 1002 << 1 << "7" << over;
        QTest::newRow("warehouse, the rest") << 1002 << 1 << "6"
                                             << "";
        QTest::newRow("warehouse, not past confirmation") << 1002 << 2 << "1"
                                                          << "0/1:ردیف سند مبنا یافت نشد.";
        QTest::newRow("warehouse, dated later") << 1002 << 3 << "1" << later;
        QTest::newRow("sale, too much") << 3001 << 4 << "7" << over;
        QTest::newRow("sale, the rest") << 3001 << 4 << "6"
                                        << "";
        QTest::newRow("sale, row not confirmed") << 3001 << 5 << "1"
                                                 << "0/1:ردیف سند فروش مبنا در وضعیت تایید نمی باشد.";
        QTest::newRow("sale, dated later") << 3001 << 6 << "1" << later;
        QTest::newRow("order, too much") << 4001 << 7 << "7" << over;
        QTest::newRow("order, the rest") << 4001 << 7 << "6"
                                         << "";
        QTest::newRow("order, row not confirmed") << 4001 << 8 << "1"
                                                  << "0/1:ردیف دستور ساخت تایید شده نیست.";
        QTest::newRow("order, confirmed later") << 4001 << 9 << "1"
                                                << "0/1:تاریخ تایید دستور ساخت بعد از تاریخ سند است.";
    }
    void serviceBases()
    {
        QFETCH(int, base);
        QFETCH(int, row);
        QFETCH(QString, second);
        QFETCH(QString, refusal);
        // Bases past confirmation are not deleted: each case has its own keys.
        static int round = 0;
        const int k = 10000 + 100 * ++round;
        QVERIFY(fRun(
            QStringLiteral(
                "INSERT INTO Tbl_Clr_HeadDocument (Company, RecNo, DocumentNo, FiscalYear, DocumentDate, "
                "IndexDocument, IndexState, System, IndexBase) VALUES (1, %1, %1, '1403/01/01', "
                "'1403/01/20', 1002, "
                "1, 0, 1000), (1, %1 + 2, %1 + 2, '1403/01/01', '1403/01/20', 1002, 1, 0, 1000),"
                " (1, %1 + 3, %1 + 3, '1403/01/01', '1403/03/20', 1002, 1, 0, 1000);"
                "INSERT INTO Tbl_Clr_DetailDocument (Company, DRecNo, RefRecNo, Row, DIndexDocument, "
                "KindOfService, "
                "RNService, RNScruple, Value, PriValue) VALUES (1, %1 + 1, %1, 1, 1002, 2, 1, 101, 10, 10),"
                " (1, %1 + 2, %1 + 2, 1, 1002, 2, 1, 101, 10, 10), (1, %1 + 3, %1 + 3, 1, 1002, 2, 1, 101, "
                "10, 10);"
                "UPDATE Tbl_Clr_HeadDocument SET IndexState = 2 WHERE RecNo BETWEEN %1 AND %1 + 3;"
                "UPDATE Tbl_Clr_HeadDocument SET IndexState = 3 WHERE RecNo IN (%1, %1 + 3);"
                "INSERT INTO Sal.Tbl_HeadDocument (Company, RecNo, FiscalYear, IndexDocument, DocumentNo, "
                "DocumentDate, IndexStatus) VALUES (1, %1, '1403/01/01', 3001, %1, '1403/01/20', 1),"
                " (1, %1 + 6, '1403/01/01', 3001, %1 + 6, '1403/03/20', 1);"
                "INSERT INTO Sal.Tbl_DetailDocument (Company, DRecNo, RefRecNo, Row, KindOfService, "
                "RNObject, "
                "RNScruple, Qty, PriQty, DIndexStatus) VALUES (1, %1 + 4, %1, 1, 2, 1, 101, 10, 10, 2),"
                " (1, %1 + 5, %1, 2, 2, 1, 101, 10, 10, 1), (1, %1 + 6, %1 + 6, 1, 2, 1, 101, 10, 10, 2);"
                "UPDATE Sal.Tbl_DetailDocument SET SerialObject = 'قرمز' WHERE DRecNo = %1 + 4;"
                "UPDATE Sal.Tbl_HeadDocument SET IndexStatus = 2 WHERE RecNo IN (%1, %1 + 6);"
                // A production order's service rows: confirmed, requested only, confirmed later.
                "INSERT INTO Tbl_Por_HeadRequest (Company, RecNo, RequestNo, RequestDate, FiscalYear, "
                "RequestTitle) VALUES (1, %1, %1, '1403/01/10', '1403/01/01', 'ساخت');"
                "INSERT INTO Tbl_Por_DetailRequest (Company, DRecNo, RefRecNo, KindOfService, CodeObject, "
                "RNObject, RNScruple, RequestValue, ConfirmedValue, ConfirmedDate, Status) VALUES"
                " (1, %1 + 7, %1, 2, 'S1', 1, 101, 10, 10, '1403/01/20', 3),"
                " (1, %1 + 8, %1, 2, 'S1', 1, 101, 10, 0, NULL, 1),"
                " (1, %1 + 9, %1, 2, 'S1', 1, 101, 10, 10, '1403/03/20', 3)")
                .arg(k)));
        auto based = [base](int baseRow, const QString &value) {
            QVariantMap line = fLine(Painting, value, "100");
            line.insert(QStringLiteral("RecNoAdvert"), baseRow);
            line.insert(QStringLiteral("IndexAdvert"), base);
            return line;
        };
        QVariantMap header = fHeader();
        header.insert(QStringLiteral("IndexBase"), base);
        const int first = k + (base == 1002 ? 1 : base == 4001 ? 7 : 4);
        pAs(Buyer);
        // A row taking a sale row carries that row's attribute values, whatever was sent.
        QVariantMap taking = based(first, "4");
        taking.insert(QStringLiteral("SerialObject"), QStringLiteral("آبی"));
        QCOMPARE(fRefusal([&] { BuyDocumentsData::fSave(header, Lines{taking}); }), QString());
        QCOMPARE(fRefusal([&] { BuyDocumentsData::fSave(header, Lines{based(k + row, second)}); }), refusal);
        // What the window offers of the base kind, with what is left, to a user who reads its documents.
        if (base != 3001)
            QCOMPARE(fValueAs(1, base == 1002 ? Keeper : Buyer, Password,
                              QStringLiteral(
                                  "SELECT string_agg(DRecNo || ' ' || trim_scale(Debris), ', ' ORDER BY "
                                  "DRecNo) FROM dbo.Fun_Buy_BaseOpenRows(%2, 1014, 0, '1403/02/01', 0, "
                                  "%3) WHERE DRecNo > %1")
                                  .arg(k)
                                  .arg(base)
                                  // An order has no cost centre or activity to narrow it by.
                                  .arg(base == 4001 ? QStringLiteral("40, 50") : QStringLiteral("0, 0"))),
                     refusal.isEmpty() && row + k == first ? QString() : QStringLiteral("%1 6").arg(first));
        pRestoreInstallation();
        QCOMPARE(fValue(QStringLiteral("SELECT coalesce(SerialObject, '-') FROM Tbl_Buy_DetailDocument "
                                       "WHERE RecNoAdvert = %1 ORDER BY DRecNo LIMIT 1")
                            .arg(first)),
                 base == 3001 ? QStringLiteral("قرمز") : QStringLiteral("آبی"));
        // A direct writer taking more than is left is refused too.
        const QString direct =
            QStringLiteral("UPDATE Tbl_Buy_DetailDocument SET Value = 11 WHERE RecNoAdvert = %1").arg(first);
        QCOMPARE(fInstallationMessage(direct),
                 base == 4001 ? QStringLiteral("مقدار ردیف از مانده دستور ساخت بیشتر است.")
                              : QStringLiteral("مقدار ردیف از مانده سند مبنا بیشتر است."));
        // A user's role writes no service purchase row of its own.
        QVERIFY(fValueAs(1, Buyer, Password, direct).startsWith(u'!'));
        // The base, past confirmation, is held by its own module's rules; taken back (its rules aside here),
        // by what service purchases took of it.
        const bool warehouse = base == 1002;
        const bool order = base == 4001;
        const QString kept = QStringLiteral("از ردیف %2 به مقدار %1 در اسناد خرید خدمات برداشته شده است؛ ")
                                 .arg(refusal.isEmpty() && row + k == first ? 10 : 4)
                                 .arg(order ? QStringLiteral("دستور ساخت") : QStringLiteral("1"));
        const QString table = warehouse ? QStringLiteral("Tbl_Clr_DetailDocument")
                              : order   ? QStringLiteral("Tbl_Por_DetailRequest")
                                        : QStringLiteral("Sal.Tbl_DetailDocument");
        const QString quantity = warehouse ? QStringLiteral("PriValue")
                                 : order   ? QStringLiteral("ConfirmedValue")
                                           : QStringLiteral("PriQty");
        const QString service = warehouse ? QStringLiteral("RNService") : QStringLiteral("RNObject");
        QStringList changes{quantity + QStringLiteral(" = 3"), service + QStringLiteral(" = 2")};
        // An order row gives nothing once taken back to requested.
        if (order) changes << QStringLiteral("Status = 1, ConfirmedValue = 0, ConfirmedDate = NULL");
        const QString where = QStringLiteral(" WHERE DRecNo = ") + QString::number(first);
        QVERIFY(fRun(QStringLiteral("ALTER TABLE %1 DISABLE TRIGGER USER; ALTER TABLE %1 ENABLE TRIGGER "
                                    "Trg_Buy_ServiceBaseGives; ALTER TABLE %1 ENABLE TRIGGER "
                                    "Trg_Buy_ServiceBaseGivesDelete")
                         .arg(table)));
        for (const QString &set : changes)
            QCOMPARE(fInstallationMessage(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ") + set +
                                          where),
                     kept + QStringLiteral("این تغییر در آن ممکن نیست."));
        QCOMPARE(fInstallationMessage(QStringLiteral("DELETE FROM ") + table + where),
                 kept + QStringLiteral("ردیف قابل حذف نیست."));
        QCOMPARE(fInstallationMessage(
                     QStringLiteral("UPDATE ") + table +
                     (order ? QStringLiteral(" SET MethodsCode = 1, ") : QStringLiteral(" SET Des = 'x', ")) +
                     quantity + QStringLiteral(" = 12") + where),
                 QString());
        QVERIFY(fRun(QStringLiteral("ALTER TABLE %1 ENABLE TRIGGER USER").arg(table)));
    }

    // The sale service rows a service purchase is offered: confirmed rows of confirmed documents of the sale
    // form, dated by the document's date, with what is left; where a process has the purchase's kind directly
    // after the sale form, only that process's documents (and those of no process).
    void saleBaseList()
    {
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Sal.Tbl_DefineForm (Company, RecNo, FormCode, FormName, IndexKind) VALUES"
            " (1, 60, '60', 'فاکتور', 3005), (1, 61, '61', 'خرید خدمات', 1014);"
            "INSERT INTO Sal.Tbl_DefineProcess (Company, RecNo, ProcessCode, ProcessName, IsActive)"
            " VALUES (1, 60, 'P60', 'خدمات', 1), (1, 61, 'P61', 'دیگر', 1);"
            "INSERT INTO Sal.Tbl_ProcessAccess (Company, RecNo, RefProcess, RefForm, RefUser, IsView) VALUES"
            " (1, 60, 60, 60, 3, 1), (1, 61, 61, 60, 3, 1);"
            "INSERT INTO Sal.Tbl_ProcessForm (Company, RecNo, RefProcess, RefForm, Priority, Conf) VALUES"
            " (1, 60, 60, 60, 1, 1), (1, 61, 60, 61, 2, 1), (1, 62, 61, 60, 1, 1);"
            "INSERT INTO Sal.Tbl_HeadDocument (Company, RecNo, FiscalYear, IndexDocument, DocumentNo, "
            "DocumentDate, IndexStatus, RefProcess) VALUES (1, 960, '1403/01/01', 3005, 1, '1403/01/20', 1, "
            "60),"
            " (1, 961, '1403/01/01', 3005, 2, '1403/01/20', 1, 61), (1, 962, '1403/01/01', 3005, 3, "
            "'1403/01/20', 1, NULL);"
            "INSERT INTO Sal.Tbl_DetailDocument (Company, DRecNo, RefRecNo, Row, KindOfService, RNObject, "
            "RNScruple, Qty, PriQty, DIndexStatus) VALUES (1, 9601, 960, 1, 2, 1, 101, 5, 5, 2),"
            " (1, 9611, 961, 1, 2, 1, 101, 5, 5, 2), (1, 9621, 962, 1, 2, 2, 101, 3, 3, 2),"
            " (1, 9622, 962, 2, 1, 1, 101, 3, 3, 2);"
            "UPDATE Sal.Tbl_HeadDocument SET IndexStatus = 2 WHERE RecNo IN (960, 961, 962)")));
        const QString list =
            QStringLiteral("SELECT string_agg(DRecNo || ' ' || CodeObject || ' ' || trim_scale(Debris), ', ' "
                           "ORDER BY DRecNo) "
                           "FROM dbo.Fun_Buy_BaseOpenRows(3005, %1, 0, '1403/02/01', 0, 0, 0)");
        // 1013 follows the form in no process: every process's documents; 1014 follows it in process 60.
        QCOMPARE(fValueAs(1, Buyer, Password, list.arg(1013)),
                 QStringLiteral("9601 S1 5, 9611 S1 5, 9621 S2 3"));
        QCOMPARE(fValueAs(1, Buyer, Password, list.arg(1014)), QStringLiteral("9601 S1 5, 9621 S2 3"));
        // A row's buyer data: the sale document and its customer, only with the sale documents' edit right
        // and only of a document the user reads (a hidden process's is not found).
        const QString buyer = QStringLiteral(
            "SELECT coalesce(string_agg(Document || ' ' || coalesce(RefAddress, 0), ', '), '-') FROM "
            "dbo.Fun_Buy_SaleBaseBuyer(3005, %1)");
        QCOMPARE(fValueAs(1, Buyer, Password, buyer.arg(9601)), QStringLiteral("-"));
        QVERIFY(
            fRun(QStringLiteral("INSERT INTO Tbl_Main_DefineAccessUser VALUES (1, %1, 3183)").arg(Buyer)));
        QCOMPARE(fValueAs(1, Buyer, Password, buyer.arg(9601)), QStringLiteral("960 0"));
        QVERIFY(fRun(QStringLiteral("UPDATE Sal.Tbl_ProcessAccess SET IsView = 0 WHERE RecNo = 60")));
        QCOMPARE(fValueAs(1, Buyer, Password, buyer.arg(9601)), QStringLiteral("-"));
        QCOMPARE(fValueAs(1, Buyer, Password, buyer.arg(9621)), QStringLiteral("962 0"));
        // An ordinary customer's buyer data stand on its transport address where one is marked, else on the
        // document's address; a miscellaneous customer's on the document's.
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Sal.Tbl_DefineCustomer (Company, RecNo, CustomerCode, IsActive, RefFormal, "
            "IndexKind)"
            " VALUES (1, 90, 'C90', 1, 7, 1);"
            "INSERT INTO Sal.Tbl_InfoCustomer (Company, RecNo, RefCustomer, Address, Transport) VALUES"
            " (1, 91, 90, 'دفتر', 0), (1, 92, 90, 'انبار', 1);"
            "INSERT INTO Sal.Tbl_HeadDocument (Company, RecNo, FiscalYear, IndexDocument, DocumentNo, "
            "DocumentDate, IndexStatus, RefCustomer, RefAddress) VALUES (1, 963, '1403/01/01', 3005, 4, "
            "'1403/01/20', 1, 90, 91);"
            "INSERT INTO Sal.Tbl_DetailDocument (Company, DRecNo, RefRecNo, Row, KindOfService, RNObject, "
            "RNScruple, Qty, PriQty, DIndexStatus) VALUES (1, 9631, 963, 1, 2, 2, 101, 3, 3, 1)")));
        QCOMPARE(fValueAs(1, Buyer, Password, buyer.arg(9631)), QStringLiteral("963 92"));
        QVERIFY(fRun(QStringLiteral("UPDATE Sal.Tbl_DefineCustomer SET IndexKind = 2 WHERE RecNo = 90")));
        QCOMPARE(fValueAs(1, Buyer, Password, buyer.arg(9631)), QStringLiteral("963 91"));
        QVERIFY(fRun(QStringLiteral("UPDATE Sal.Tbl_DefineCustomer SET IndexKind = 1 WHERE RecNo = 90;"
                                    "UPDATE Sal.Tbl_InfoCustomer SET Transport = 0 WHERE RecNo = 92")));
        QCOMPARE(fValueAs(1, Buyer, Password, buyer.arg(9631)), QStringLiteral("963 91"));
        QVERIFY(fRun(
            QStringLiteral("UPDATE Sal.Tbl_ProcessAccess SET IsView = 1 WHERE RecNo = 60;"
                           "DELETE FROM Tbl_Main_DefineAccessUser WHERE UserID = %1 AND StateIndex = 3183")
                .arg(Buyer)));
    }

    // The controller's refusals stop the save before anything is written, with their codes: the supplier,
    // the date inside the year, a contract of another supplier, an order not confirmed.
    void controller_data()
    {
        QTest::addColumn<QVariantMap>("changes");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("no supplier") << QVariantMap{{"RNFormal", 0}} << "2/0:فروشنده وارد نشده است!";
        QTest::newRow("closed date") << QVariantMap{{"DocumentDate", "1404/01/05"}}
                                     << "20/0:تاریخ ورودی باید در محدوده سال مالی باشد.";
        QTest::newRow("other supplier's contract") << QVariantMap{{"TypeBase", 1}, {"RefDocument", 80}}
                                                   << "21/0:طرف قرارداد با فروشنده سند یکی نیست.";
        QTest::newRow("temporary order")
            << QVariantMap{{"TypeBase", 0}, {"RefSale", 901}} << "22/0:سفارش انتخاب شده تایید شده نیست.";
        QTest::newRow("temporary order linked")
            << QVariantMap{{"orders", QVariantList{900, 901}}} << "22/0:سفارش انتخاب شده تایید شده نیست.";
        QTest::newRow("general contract") << QVariantMap{{"TypeBase", 1}, {"RefDocument", 81}} << "";
    }
    void controller()
    {
        QFETCH(QVariantMap, changes);
        QFETCH(QString, refusal);
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Buy_DefineTreaty (RecNo, Company, TreatyNo, RefProject, "
            "RNPersona, IsGeneral) VALUES (80, 1, 'T-80', 50, 8, 0), (81, 1, 'T-81', 50, 8, 1)")));
        QVariantMap header = fHeader();
        for (auto it = changes.cbegin(); it != changes.cend(); ++it)
            header.insert(it.key(), it.value());
        pAs(Buyer);
        QCOMPARE(fRefusal([&] { BuyDocumentsData::fSave(header, Lines{fLine(Painting, "1", "10")}); }),
                 refusal);
        pRestoreInstallation();
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Buy_HeadDocument")),
                 refusal.isEmpty() ? QStringLiteral("1") : QStringLiteral("0"));
        // The controller returns its refusal rather than raising it; the save refuses on what it returned.
        if (refusal.startsWith(QLatin1String("2/")))
            QCOMPARE(
                fValue(QStringLiteral("SELECT concat_ws('|', ErrorCode, ErrorMessages) FROM "
                                      "dbo.SP_Buy_ControlerSaveDocuments('{\"company\": 1, \"recno\": 0, "
                                      "\"indexdocument\": 1014, \"fiscalyear\": \"1403/01/01\", "
                                      "\"documentdate\": \"1403/02/01\"}')")),
                QStringLiteral("2|فروشنده وارد نشده است!"));
        QVERIFY(fRunAsBuySteps(QStringLiteral("UPDATE Tbl_Buy_HeadDocument SET IndexState = 1; DELETE FROM "
                                              "Tbl_Buy_HeadDocument; DELETE FROM Tbl_Buy_DefineTreaty")));
    }

    // Quantity confirmation at 1 only: priced rows 3, the others 2, the document 3 when none is left at 2;
    // its cancellation back to 1, rows too; each refused from the wrong state, changing nothing.
    void confirmation()
    {
        pAs(Buyer);
        const ClrSavedDocument saved =
            BuyDocumentsData::fSave(fHeader(), Lines{fLine(Painting, "2", "500"), fLine(Cleaning, "1")});
        QCOMPARE(fRefusal([&] { BuyDocumentsData::fConfirm(saved.RecNo, 2); }),
                 QStringLiteral("0/0:سند در وضعیت تایید می باشد"));
        QCOMPARE(BuyDocumentsData::fCancelConfirm(saved.RecNo, 2), 1);
        QCOMPARE(fRefusal([&] { BuyDocumentsData::fCancelConfirm(saved.RecNo, 1); }),
                 QStringLiteral("0/0:سند در وضعیت موقت می باشد"));
        pRestoreInstallation();
        QCOMPARE(fHeld(saved.RecNo), QStringLiteral("1|0|1|1 2 1 1000, 2 1 1"));
        pAs(Buyer);
        QCOMPARE(BuyDocumentsData::fConfirm(saved.RecNo, 1), 2);
        pRestoreInstallation();
        QCOMPARE(fHeld(saved.RecNo), QStringLiteral("2|0|1|1 2 3 1000, 2 1 2"));
        QCOMPARE(fValue(QStringLiteral("SELECT SeconderID FROM Tbl_Buy_HeadDocument")),
                 QString::number(Buyer));
    }

    // The window's round trip through the user's buffer: a load fills it with the rows, their names and,
    // for a user who may see them, their prices (none for the clerk); a save without lines takes the buffer
    // in row order, a new row gets its key written back and the changed row keeps its own.
    void bufferRoundTrip()
    {
        pAs(Buyer);
        const ClrSavedDocument saved = BuyDocumentsData::fSave(fHeader(), Lines{fLine(Painting, "2", "500")});
        const QString drecno = (pRestoreInstallation(), fFirstRow(saved.RecNo));
        const QString buffer = QStringLiteral(
            "SELECT string_agg(concat_ws(' ', DRecNo > 0, CodeObject, Value, trim_scale(RateActual), "
            "trim_scale(TotRepair), DIndexState), ', ' ORDER BY Row) FROM Tbl_Clr_TempExportation");
        QString seen;
        pAs(Clerk);
        QCOMPARE(BuyDocumentsData::fLoad(saved.RecNo).value(QStringLiteral("documentno")).toInt(), 1);
        QCOMPARE(fUserMessage(buffer, {}, &seen), QString());
        QCOMPARE(seen, QStringLiteral("t S1 2 3"));
        pAs(Buyer);
        QCOMPARE(BuyDocumentsData::fLoad(saved.RecNo).value(QStringLiteral("documentno")).toInt(), 1);
        QCOMPARE(fUserMessage(buffer, {}, &seen), QString());
        QCOMPARE(seen, QStringLiteral("t S1 2 500 1000 3"));
        QCOMPARE(fUserMessage(QStringLiteral(
                     "UPDATE Tbl_Clr_TempExportation SET Value = '3', TotRepair = 1500, SaveRecord = 1")),
                 QString());
        QCOMPARE(fUserMessage(QStringLiteral(
                     "INSERT INTO Tbl_Clr_TempExportation (Company, UserID, Row, RNObject, RNScruple, Value, "
                     "RateActual, TotRepair) VALUES (1, 3, 2, 2, 101, '1', 0, 0)")),
                 QString());
        const ClrSavedDocument again = BuyDocumentsData::fSave(fHeader(saved.RecNo, saved.IndexState));
        QCOMPARE(again.IndexState, 2);
        QCOMPARE(
            fUserMessage(QStringLiteral("SELECT string_agg(concat_ws(' ', DRecNo, SaveRecord, DIndexState), "
                                        "', ' ORDER BY Row) FROM Tbl_Clr_TempExportation"),
                         {}, &seen),
            QString());
        pRestoreInstallation();
        QCOMPARE(seen, fValue(QStringLiteral("SELECT string_agg(concat_ws(' ', DRecNo, 0, DIndexState), ', ' "
                                             "ORDER BY Row) FROM Tbl_Buy_DetailDocument")));
        QCOMPARE(fFirstRow(saved.RecNo), drecno);
        QCOMPARE(fHeld(saved.RecNo), QStringLiteral("2|0|1|1 3 3 1500, 2 1 1"));
    }

    // The automatic creditor accounts, given by every save and on request: the role the kind and the
    // supplier's kind choose (a person supplier of an internal purchase role 7, an external purchase role
    // 9), of the row's service group, the activity's row over the cost centre's over the group's own, each
    // only where it holds the role; asked for, a kind without a role, a document past priced and a user
    // without right 2106 leave the accounts, each named; typed accounts must be active ones of the company,
    // and a posted document's stay.
    void accounts_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("state");
        QTest::addColumn<int>("user");
        QTest::addColumn<QString>("accounts");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QString>("saved");
        QTest::newRow("internal, person") << 1013 << 3 << Buyer << "71 72 73 71"
                                          << ""
                                          << "71 72 73 71";
        QTest::newRow("external") << 1014 << 3 << Buyer << "91 91 91 91"
                                  << ""
                                  << "91 91 91 91";
        QTest::newRow("items in transit") << 1016 << 3 << Buyer << "- - - -"
                                          << "برای این نوع سند و طرف حساب آن معین بستانکار تعریف نمی شود."
                                          << "- - - -";
        QTest::newRow("past priced") << 1013 << 4 << Buyer << "- - - -"
                                     << "سند در وضعیت \"سند تکمیل نشده\" می باشد و معین آن تغییر نمی کند."
                                     << "71 72 73 71";
        QTest::newRow("no right") << 1013 << 3 << Clerk << "- - - -"
                                  << "کاربر اجازه اين عمل را ندارد"
                                  << "71 72 73 71";
    }
    void accounts()
    {
        QFETCH(int, kind);
        QFETCH(int, state);
        QFETCH(int, user);
        QFETCH(QString, accounts);
        QFETCH(QString, refusal);
        QFETCH(QString, saved);
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Acc_DefineMoein (Company, RecNo, CodeMoein, NameMoein) SELECT 1, m, m::text, "
            "'معین' "
            "FROM unnest(ARRAY[71, 72, 73, 91]) m ON CONFLICT DO NOTHING;"
            "INSERT INTO Tbl_Acc_DefineMoein (Company, RecNo, CodeMoein, NameMoein, Active) VALUES "
            "(1, 79, '79', 'بسته', 0) ON CONFLICT DO NOTHING;"
            "INSERT INTO Tbl_Acc_DefineProject (Company, RecNo, CodeProject, NameProject, Active) VALUES "
            "(1, 50, '50', 'طرح', 1) ON CONFLICT DO NOTHING;"
            "INSERT INTO Sal.Tbl_GroupService (Company, RecNo, RNChild, GroupCode, GroupName, KindService) "
            "VALUES "
            "(1, 9, 0, '', 'گروه خدمات', 0), (1, 10, 9, '1', 'خدمات', 0) ON CONFLICT DO NOTHING;"
            "INSERT INTO Sal.Tbl_GroupServiceDetail (Company, RecNo, RefService, RefGroup) VALUES "
            "(1, 1, 1, 10), (1, 2, 2, 10) ON CONFLICT DO NOTHING;"
            "DELETE FROM Tbl_Clr_CellarKindMoein;"
            "INSERT INTO Tbl_Clr_CellarKindMoein (RecNo, Company, KindOfService, RNGroupService, "
            "RNCostCenter, "
            "RNProject, RNMoein7, RNMoein9) VALUES (1, 1, 2, 10, NULL, NULL, 71, 91), (2, 1, 2, 10, 40, "
            "NULL, 72, NULL),"
            " (3, 1, 2, 10, NULL, 50, 73, NULL)")));
        QVariantMap header = fHeader();
        header.insert(QStringLiteral("IndexDocument"), kind);
        auto row = [](int costCenter, int project) {
            QVariantMap line = fLine(Painting, "1");
            if (costCenter) line.insert(QStringLiteral("RNCostCenter"), costCenter);
            if (project) line.insert(QStringLiteral("RNProject"), project);
            line.insert(QStringLiteral("AdvertNo"), costCenter + project + 1);
            return line;
        };
        pAs(Buyer);
        const int recNo = fSaved({row(0, 0), row(40, 0), row(0, 50), row(41, 0)}, header);
        pRestoreInstallation();
        QVERIFY(recNo > 0);
        const QString stored =
            QStringLiteral("SELECT string_agg(coalesce(AccRNMoein::text, '-'), ' ' ORDER BY Row) "
                           "FROM Tbl_Buy_DetailDocument");
        // The save itself assigns them, whoever saves; the request is then tried on rows without any.
        QCOMPARE(fValue(stored), saved);
        QVERIFY(fRunAsBuySteps(QStringLiteral("UPDATE Tbl_Buy_DetailDocument SET AccRNMoein = NULL;"
                                              "UPDATE Tbl_Buy_HeadDocument SET IndexState = %1")
                                   .arg(state)));
        pAs(user);
        QString outcome;
        try {
            const QList<QVariantMap> done = BuyDocumentsData::fAssignMoein({recNo});
            QCOMPARE(done.size(), 1);
            outcome = done[0].value(QStringLiteral("Refusal")).toString();
        } catch (const SqlError &e) {
            outcome = e.text;
        }
        QCOMPARE(outcome, refusal);
        pRestoreInstallation();
        QCOMPARE(fValue(stored), accounts);
        // By hand: an active account of the company, not a closed one; nothing once posted.
        const QString first = fFirstRow(recNo);
        pAs(Buyer);
        if (state <= 3) {
            QCOMPARE(fRefusal([&] {
                         BuyDocumentsData::pSaveMoein(recNo, {{{"DRecNo", first.toInt()}, {"RNMoein", 79}}},
                                                      fDocumentVersion(recNo));
                     }),
                     QStringLiteral("0/1:حساب معین ردیف معتبر نیست."));
            QCOMPARE(fRefusal([&] {
                         BuyDocumentsData::pSaveMoein(recNo, {{{"DRecNo", first.toInt()}, {"RNMoein", 91}}},
                                                      fDocumentVersion(recNo));
                     }),
                     QString());
            pRestoreInstallation();
            QCOMPARE(fValue(stored).section(u' ', 0, 0), QStringLiteral("91"));
        }
        pRestoreInstallation();
        QVERIFY(fRunAsBuySteps(QStringLiteral("UPDATE Tbl_Buy_HeadDocument SET IndexState = 5")));
        pAs(Buyer);
        QCOMPARE(fRefusal([&] {
                     BuyDocumentsData::pSaveMoein(recNo, {{{"DRecNo", first.toInt()}, {"RNMoein", 71}}},
                                                  fDocumentVersion(recNo));
                 }),
                 QStringLiteral("0/0:به علت صدور سند حسابداری امکان تغییر معین ها وجود ندارد."));
    }

    // Two users saving at once: the second waits for the first and then counts what it left (a request row, a
    // warehouse service line or a production order's service row alike). Of a request
    // row's 10 both take 6: the second is refused; two new documents get two numbers.
    void twoSessions_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("numbers");
        QTest::newRow("last of a request row")
            << R"({"rnobject": 1, "rnscruple": 101, "value": "6", "recnoadvert": 700, "indexadvert": 1171})"
            << "مقدار ردیف از مانده درخواست خرید خدمات بیشتر است."
            << "1";
        QTest::newRow("last of a warehouse service line")
            << R"({"rnobject": 1, "rnscruple": 101, "value": "6", "recnoadvert": 20001, "indexadvert": 1002})"
            << "مقدار خدمت \"نقاشی\" بیشتر از مانده سند مبنا (4) است."
            << "1";
        QTest::newRow("last of a production order row")
            << R"({"rnobject": 1, "rnscruple": 101, "value": "6", "recnoadvert": 20007, "indexadvert": 4001})"
            << "مقدار خدمت \"نقاشی\" بیشتر از مانده سند مبنا (4) است."
            << "1";
        QTest::newRow("numbers") << R"({"rnobject": 1, "rnscruple": 101, "value": "6"})"
                                 << "saved"
                                 << "1 2";
    }
    void twoSessions()
    {
        QFETCH(QString, line);
        QFETCH(QString, second);
        QFETCH(QString, numbers);
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Buy_HeadOrderBuy (RecNo, Company, FiscalYear, DocumentNo, DocumentDate, "
            "ConfDate, "
            "RefCostCenter, RefProject, RefIssuant, IndexStatus) VALUES "
            "(600, 1, '1403/01/01', 1, '1403/01/10', '1403/01/15', 40, 50, 3, 2);"
            "INSERT INTO Tbl_Buy_DetailOrderBuy (DRecNo, RefRecNo, Company, Row, RNService, RqstQty, Qty, "
            "DIndexStatus) VALUES (700, 600, 1, 1, 1, 10, 10, 2);"
            // A receipt past confirmation with a service line of 10, kept between the cases.
            "INSERT INTO Tbl_Clr_HeadDocument (Company, RecNo, DocumentNo, FiscalYear, DocumentDate, "
            "IndexDocument, IndexState, System, IndexBase) SELECT 1, 20000, 20000, '1403/01/01', "
            "'1403/01/20', "
            "1002, 1, 0, 1000 WHERE NOT EXISTS (SELECT 1 FROM Tbl_Clr_HeadDocument WHERE RecNo = 20000);"
            "INSERT INTO Tbl_Clr_DetailDocument (Company, DRecNo, RefRecNo, Row, DIndexDocument, "
            "KindOfService, "
            "RNService, RNScruple, Value, PriValue) SELECT 1, 20001, 20000, 1, 1002, 2, 1, 101, 10, 10 WHERE "
            "NOT "
            "EXISTS (SELECT 1 FROM Tbl_Clr_DetailDocument WHERE DRecNo = 20001);"
            "UPDATE Tbl_Clr_HeadDocument SET IndexState = 2 WHERE RecNo = 20000 AND IndexState = 1;"
            "UPDATE Tbl_Clr_HeadDocument SET IndexState = 3 WHERE RecNo = 20000 AND IndexState = 2;"
            // A production order's confirmed service row of 10, kept between the cases as well.
            "INSERT INTO Tbl_Por_HeadRequest (Company, RecNo, RequestNo, RequestDate, FiscalYear, "
            "RequestTitle)"
            " SELECT 1, 20000, '20000', '1403/01/10', '1403/01/01', 'ساخت' WHERE NOT EXISTS (SELECT 1 FROM "
            "Tbl_Por_HeadRequest WHERE RecNo = 20000);"
            "INSERT INTO Tbl_Por_DetailRequest (Company, DRecNo, RefRecNo, KindOfService, CodeObject, "
            "RNObject,"
            " RNScruple, RequestValue, ConfirmedValue, ConfirmedDate, Status) SELECT 1, 20007, 20000, 2, "
            "'S1', "
            "1, 101, 10, 10, '1403/01/20', 3 WHERE NOT EXISTS (SELECT 1 FROM Tbl_Por_DetailRequest WHERE "
            "DRecNo "
            "= 20007)")));
        const QString save = QStringLiteral("SELECT * FROM dbo.SP_Buy_SaveDocument('{\"recno\": 0, "
                                            "\"indexdocument\": 1014, \"fiscalyear\": "
                                            "\"1403/01/01\", \"documentdate\": \"1403/02/01\", \"rnformal\": "
                                            "7, \"indexbase\": 1171}', '[%1]')")
                                 .arg(line);
        const QString outcome = fSecondOfTwoSessions(save, save, Buyer, Other, Password);
        QVERIFY2(outcome.contains(second), qPrintable(outcome));
        QCOMPARE(fValue(QStringLiteral("SELECT string_agg(DocumentNo::text, ' ' ORDER BY DocumentNo) FROM "
                                       "Tbl_Buy_HeadDocument")),
                 numbers);
    }

    // Two buyers save at once, each session having saved a document before (so its key blocks are taken):
    // the number comes last, under its series' lock (kind and year), so the second waits for the first only
    // when both number one series; a document of another kind on the same date is saved meanwhile, with a day
    // number of its own. The numbers run on without a gap.
    void numbersWaitOnlyForTheirSeries_data()
    {
        QTest::addColumn<int>("secondKind");
        QTest::addColumn<QString>("outcome");
        QTest::newRow("same kind and year") << 1014 << "waited: saved; 1014 3/1, 1014 4/2";
        QTest::newRow("other kind, same date") << 1013 << "not waiting: saved; 1013 1/2, 1014 3/1";
    }
    void numbersWaitOnlyForTheirSeries()
    {
        QFETCH(int, secondKind);
        QFETCH(QString, outcome);
        auto save = [](int kind, const QString &date) {
            return QStringLiteral(
                       "SELECT * FROM dbo.SP_Buy_SaveDocument('{\"recno\": 0, \"indexdocument\": %1, "
                       "\"fiscalyear\": \"1403/01/01\", \"documentdate\": \"%2\", \"rnformal\": 7}', "
                       "'[{\"rnobject\": 1, \"rnscruple\": 101, \"value\": \"6\"}]')")
                .arg(kind)
                .arg(date);
        };
        const QString raced = fRaceOfWarmSessions(
            save(Kind, QStringLiteral("1403/01/20")), save(Kind, QStringLiteral("1403/01/21")),
            save(Kind, QStringLiteral("1403/02/01")), save(secondKind, QStringLiteral("1403/02/01")), Buyer,
            Other, Password);
        QCOMPARE(
            raced + QStringLiteral("; ") +
                fValue(QStringLiteral("SELECT string_agg(IndexDocument || ' ' || DocumentNo || '/' || DayNo, "
                                      "', ' ORDER BY IndexDocument, DocumentNo) FROM Tbl_Buy_HeadDocument "
                                      "WHERE DocumentDate = '1403/02/01'")),
            outcome);
    }

    // Another company's user reaches none of the documents: not by the list, the load, the save or the
    // delete.
    void otherCompany()
    {
        pAs(Buyer);
        const ClrSavedDocument saved = BuyDocumentsData::fSave(fHeader(), Lines{fLine(Painting, "2", "500")});
        QCOMPARE(BuyDocumentsData::fCancelConfirm(saved.RecNo, saved.IndexState), 1);
        pRestoreInstallation();
        const QString before = fHeld(saved.RecNo);
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (2, 'دو') "
            "ON CONFLICT DO NOTHING;"
            "INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, StartFiscalYear, "
            "EndFiscalYear) VALUES (2, 2, '1403/01/01', '1403/12/29') ON CONFLICT DO NOTHING")));
        if (!fRoleExists(2, 9))
            pAddUser(9, QStringLiteral("کارپرداز دوم"), Password, {2101, 2102, 2103, 2104, 2106, 2107, 1063},
                     2);
        QCOMPARE(fConnectAs(2, 9, Password), QString());
        Session.CompanyCode = 2;
        BuyServiceFilter filter;
        filter.IndexDocument = Kind;
        QCOMPARE(BuyDocumentsData::fList(filter).size(), 0);
        QVERIFY(BuyDocumentsData::fLoad(saved.RecNo).isEmpty());
        QVERIFY(!fRefusal([&] {
                     BuyDocumentsData::fSave(fHeader(saved.RecNo, 1), Lines{fLine(Painting, "9")});
                 }).isEmpty());
        QVERIFY(!fRefusal([&] { BuyDocumentsData::pDelete(saved.RecNo, 1); }).isEmpty());
        QVERIFY(!fRefusal([&] { BuyDocumentsData::fConfirm(saved.RecNo, 1); }).isEmpty());
        Session.CompanyCode = 1;
        pRestoreInstallation();
        QCOMPARE(fHeld(saved.RecNo), before);
    }

    // The accounts per service group, saved one role at a time and all or nothing: a leaf group's own row;
    // a group with sub-groups only with an option, every leaf or those without an account in the role;
    // services only in role 1, taken away again with no account; active accounts only; rights 1279 and 2122.
    void serviceKindMoein_data()
    {
        QTest::addColumn<int>("user");
        QTest::addColumn<int>("group");
        QTest::addColumn<int>("role");
        QTest::addColumn<int>("moein");
        QTest::addColumn<QList<int>>("services");
        QTest::addColumn<QString>("apply");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QString>("rows");
        QTest::newRow("leaf group") << Buyer << 10 << 2 << 71 << QList<int>{} << ""
                                    << ""
                                    << "10 - 71, 21 - 72";
        QTest::newRow("parent, no option") << Buyer << 20 << 2 << 71 << QList<int>{} << ""
                                           << "0/0:برای شاخه انتخابی زیر شاخه معرفی شده است."
                                           << "21 - 72";
        QTest::newRow("parent, missing") << Buyer << 20 << 2 << 71 << QList<int>{} << "missing"
                                         << ""
                                         << "21 - 72, 22 - 71";
        QTest::newRow("parent, all") << Buyer << 20 << 2 << 71 << QList<int>{} << "all"
                                     << ""
                                     << "21 - 71, 22 - 71";
        QTest::newRow("services, role 3") << Buyer << 10 << 3 << 71 << QList<int>{1} << ""
                                          << "0/0:برای لایه خدمات فقط میتوان معین خرید خدمات انتخاب کرد"
                                          << "21 - 72";
        QTest::newRow("service, role 1") << Buyer << 10 << 1 << 73 << QList<int>{1} << ""
                                         << ""
                                         << "10 1 -, 21 - 72";
        QTest::newRow("service taken away") << Buyer << 10 << 1 << 0 << QList<int>{1} << ""
                                            << ""
                                            << "21 - 72";
        QTest::newRow("closed account") << Buyer << 10 << 2 << 79 << QList<int>{} << ""
                                        << "0/0:حساب معین معتبر نیست."
                                        << "21 - 72";
        QTest::newRow("no right") << Clerk << 10 << 2 << 71 << QList<int>{} << ""
                                  << "0/0:کاربر اجازه اين عمل را ندارد"
                                  << "21 - 72";
    }
    void serviceKindMoein()
    {
        QFETCH(int, user);
        QFETCH(int, group);
        QFETCH(int, role);
        QFETCH(int, moein);
        QFETCH(QList<int>, services);
        QFETCH(QString, apply);
        QFETCH(QString, refusal);
        QFETCH(QString, rows);
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Acc_DefineMoein (Company, RecNo, CodeMoein, NameMoein) SELECT 1, m, m::text, "
            "'معین' "
            "FROM unnest(ARRAY[71, 72, 73]) m ON CONFLICT DO NOTHING;"
            "INSERT INTO Tbl_Acc_DefineMoein (Company, RecNo, CodeMoein, NameMoein, Active) VALUES "
            "(1, 79, '79', 'بسته', 0) ON CONFLICT DO NOTHING;"
            "INSERT INTO Sal.Tbl_GroupService (Company, RecNo, RNChild, GroupCode, GroupName, KindService) "
            "VALUES "
            "(1, 9, 0, '', 'گروه خدمات', 0), (1, 10, 9, '1', 'خدمات', 0), (1, 20, 9, '2', 'پیمانکاری', 0),"
            " (1, 21, 20, '201', 'ساختمان', 0), (1, 22, 20, '202', 'تاسیسات', 0) ON CONFLICT DO NOTHING;"
            "INSERT INTO Sal.Tbl_GroupServiceDetail (Company, RecNo, RefService, RefGroup) VALUES "
            "(1, 1, 1, 10), (1, 2, 2, 10) ON CONFLICT DO NOTHING;"
            "DELETE FROM Tbl_Clr_CellarKindMoein;"
            "INSERT INTO Tbl_Clr_CellarKindMoein (RecNo, Company, KindOfService, RNGroupService, RNMoein2, "
            "RNMoein1) VALUES (1, 1, 2, 21, 72, NULL)")));
        pAs(user);
        const auto version = [group] { return BuyDocumentsData::fServiceAccountsVersion(group); };
        if (moein == 0) BuyDocumentsData::fSaveServiceKindMoein(group, 3, role, 73, version(), services, apply);
        QCOMPARE(fRefusal([&] {
                     BuyDocumentsData::fSaveServiceKindMoein(group, 3, role, moein, version(), services, apply);
                 }),
                 refusal);
        pRestoreInstallation();
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT string_agg(concat_ws(' ', RNGroupService, coalesce(RNService::text, '-'), "
                     "coalesce(CASE WHEN RNService IS NULL THEN RNMoein2 END::text, '-')), ', ' "
                     "ORDER BY RNGroupService, RNService) FROM Tbl_Clr_CellarKindMoein")),
                 rows);
    }

    // Purchase contracts, as the buyer's own statements write them (and the installation's): details take
    // the next Priority whatever is sent; only the latest detail, its item rows and deductions change or go;
    // a contract with details keeps its number, activity and supplier and stays. The net item quantity adds
    // the increasing details and takes off the decreasing ones, the rate is the latest detail's.
    void contracts_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("view");
        const QString later =
            QStringLiteral("برای این قرارداد جزئیات بعدی ثبت شده است و این جزئیات قابل تغییر نیست.");
        QTest::newRow("earlier detail")
            << "UPDATE Tbl_Buy_DetailTreaty SET EndDate = '1403/12/01' WHERE RecNo = 1" << later << "70 55";
        QTest::newRow("latest detail inactive")
            << "UPDATE Tbl_Buy_DetailTreaty SET IsActive = 0 WHERE RecNo = 2"
            << ""
            << "100 50";
        QTest::newRow("delete earlier")
            << "DELETE FROM Tbl_Buy_DetailTreaty WHERE RecNo = 1" << later << "70 55";
        QTest::newRow("delete latest") << "DELETE FROM Tbl_Buy_DetailTreaty WHERE RecNo = 2"
                                       << ""
                                       << "100 50";
        QTest::newRow("earlier item row")
            << "UPDATE Tbl_Buy_ObjectTreaty SET Rate = 1 WHERE DRecNo = 11" << later << "70 55";
        QTest::newRow("earlier deduction")
            << "INSERT INTO Tbl_Buy_DeductionsTreaty (DRecNo, Company, RefRecNo, Row, DeductionsTitle, Rate) "
               "VALUES (31, 1, 1, 2, 'حسن انجام کار', 10)"
            << later << "70 55";
        QTest::newRow("priority sent")
            << "INSERT INTO Tbl_Buy_DetailTreaty (RecNo, Company, RefTreaty, Priority, "
               "IndexKind) VALUES (3, 1, 80, 1, 1)"
            << ""
            << "70 55";
        QTest::newRow("contract number")
            << "UPDATE Tbl_Buy_DefineTreaty SET TreatyNo = 'T-9' WHERE RecNo = 80"
            << "جزئیات قرارداد وارد شده است و شماره، فعالیت و طرف قرارداد آن قابل تغییر نیست."
            << "70 55";
        QTest::newRow("contract activity group")
            << "UPDATE Tbl_Buy_DefineTreaty SET RNGroupProject = 99 WHERE RecNo = 80"
            << "جزئیات قرارداد وارد شده است و شماره، فعالیت و طرف قرارداد آن قابل تغییر نیست."
            << "70 55";
        QTest::newRow("contract subject") << "UPDATE Tbl_Buy_DefineTreaty SET Subject = 'x' WHERE RecNo = 80"
                                          << ""
                                          << "70 55";
        QTest::newRow("delete contract") << "DELETE FROM Tbl_Buy_DefineTreaty WHERE RecNo = 80"
                                         << "جزئیات قرارداد وارد شده است."
                                         << "70 55";
        QTest::newRow("number twice")
            << "INSERT INTO Tbl_Buy_DefineTreaty (RecNo, Company, TreatyNo, RefProject, "
               "RNCompany) VALUES (81, 1, 'T-80', 50, 8)"
            << "duplicate key value violates unique constraint "
               "\"tbl_buy_definetreaty_number\""
            << "70 55";
        QTest::newRow("end before start")
            << "UPDATE Tbl_Buy_DetailTreaty SET StartDate = '1403/05/01', EndDate = "
               "'1403/04/01' WHERE RecNo = 2"
            << "new row for relation \"tbl_buy_detailtreaty\" violates check "
               "constraint \"tbl_buy_detailtreaty_period\""
            << "70 55";
    }
    void contracts()
    {
        QFETCH(QString, sql);
        QFETCH(QString, message);
        QFETCH(QString, view);
        QVERIFY(fRunAsBuySteps(
            QStringLiteral("DELETE FROM Tbl_Buy_HeadDocument; DELETE FROM Tbl_Buy_DetailTreaty "
                           "WHERE Priority = 3; DELETE FROM Tbl_Buy_DetailTreaty WHERE Priority = 2;"
                           "DELETE FROM Tbl_Buy_DetailTreaty; DELETE FROM Tbl_Buy_DefineTreaty")));
        pAs(Buyer);
        for (const QString &setup :
             {QStringLiteral(
                  "INSERT INTO Tbl_Buy_DefineTreaty (RecNo, Company, TreatyNo, RefProject, RNPersona) "
                  "VALUES (80, 1, 'T-80', 50, 7)"),
              QStringLiteral(
                  "INSERT INTO Tbl_Buy_DetailTreaty (RecNo, Company, RefTreaty, Priority, IndexKind) "
                  "VALUES (1, 1, 80, 5, 1)"),
              QStringLiteral(
                  "INSERT INTO Tbl_Buy_ObjectTreaty (DRecNo, Company, RefRecNo, Row, KindOfService, "
                  "RefObject, PriQty, Rate) VALUES (11, 1, 1, 1, 2, 1, 100, 50)"),
              QStringLiteral(
                  "INSERT INTO Tbl_Buy_DeductionsTreaty (DRecNo, Company, RefRecNo, Row, DeductionsTitle, "
                  "Rate) VALUES (30, 1, 1, 1, 'بیمه', 5)"),
              QStringLiteral(
                  "INSERT INTO Tbl_Buy_DetailTreaty (RecNo, Company, RefTreaty, Priority, IndexKind) "
                  "VALUES (2, 1, 80, 1, -1)"),
              QStringLiteral(
                  "INSERT INTO Tbl_Buy_ObjectTreaty (DRecNo, Company, RefRecNo, Row, KindOfService, "
                  "RefObject, PriQty, Rate) VALUES (12, 1, 2, 1, 2, 1, 30, 55)")})
            QCOMPARE(fUserMessage(setup), QString());
        QCOMPARE(fUserMessage(sql), message);
        pRestoreInstallation();
        QCOMPARE(
            fValue(QStringLiteral("SELECT bool_and(Priority = n) FROM (SELECT Priority, row_number() OVER "
                                  "(ORDER BY RecNo) AS n FROM Tbl_Buy_DetailTreaty) t")),
            QStringLiteral("true"));
        QCOMPARE(fValue(QStringLiteral("SELECT concat_ws(' ', trim_scale(PriQty), trim_scale(Rate)) FROM "
                                       "View_Buy_ObjectTreaty WHERE RefTreaty = 80")),
                 view);
        if (!message.isEmpty() && !message.startsWith(QLatin1String("new row")) &&
            !message.startsWith(QLatin1String("duplicate")))
            QCOMPARE(fInstallationMessage(sql), message);
    }

    // Service purchase requests through their save, as the request window calls it (no window calls it yet):
    // request mode edits and deletes only a temporary request, and makes every row temporary; confirmation
    // mode writes only states, confirmed quantities, the date and the confirmer, each whole-request decision
    // and each row's own state under its right; a confirmed quantity never passes the requested one.
    void requests_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("user");
        QTest::addColumn<QString>("call");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QString>("held");
        const QString start = QStringLiteral("1|-|1 - 10, 1 - 5");
        QTest::newRow("edit temporary") << 1 << Clerk << "edit"
                                        << ""
                                        << "1|-|1 - 12, 1 - 5";
        QTest::newRow("edit confirmed") << 2 << Buyer << "edit"
                                        << "درخواست در وضعیت \"تایید\" می باشد و قابل ویرایش نیست."
                                        << "2|-|1 - 10, 1 - 5";
        QTest::newRow("confirm") << 1 << Buyer << "confirm"
                                 << ""
                                 << "2|1403/01/20|2 10 10, 2 5 5";
        QTest::newRow("confirm without right") << 1 << Clerk << "confirm"
                                               << "کاربر اجازه اين عمل را ندارد" << start;
        QTest::newRow("cancel") << 2 << Buyer << "cancel"
                                << ""
                                << "3|1403/01/20|3 - 10, 3 - 5";
        QTest::newRow("return") << 2 << Buyer << "return"
                                << ""
                                << "1|1403/01/20|1 - 10, 1 - 5";
        QTest::newRow("row confirmed by the clerk") << 1 << Clerk << "rows"
                                                    << "کاربر اجازه اين عمل را ندارد" << start;
        QTest::newRow("row confirmed, less") << 1 << Buyer << "rows"
                                             << ""
                                             << "1|1403/01/20|2 8 10, 1 - 5";
        QTest::newRow("row above requested")
            << 1 << Buyer << "rowsabove"
            << "violates check constraint \"tbl_buy_detailorderbuy_qty\"" << start;
        QTest::newRow("decided before the request")
            << 1 << Buyer << "early"
            << "کد خطا:20  تاریخ تایید نباید قبل از تاریخ درخواست باشد." << start;
        QTest::newRow("delete confirmed") << 2 << Buyer << "delete"
                                          << "درخواست در وضعیت موقت نیست و قابل حذف نمی باشد."
                                          << "2|-|1 - 10, 1 - 5";
        QTest::newRow("delete temporary") << 1 << Buyer << "delete"
                                          << ""
                                          << "";
        QTest::newRow("number taken") << 1 << Buyer << "number"
                                      << "کد خطا:8  شماره سند تکراری است" << start;
    }
    void requests()
    {
        QFETCH(int, stored);
        QFETCH(int, user);
        QFETCH(QString, call);
        QFETCH(QString, refusal);
        QFETCH(QString, held);
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Acc_DefineProject (Company, RecNo, CodeProject, NameProject, Active) "
            "VALUES (1, 50, '50', 'طرح', 1) ON CONFLICT DO NOTHING")));
        const QString header =
            QStringLiteral("{\"recno\": %1, \"fiscalyear\": \"1403/01/01\", \"documentno\": %2, "
                           "\"documentdate\": \"1403/01/10\", "
                           "\"refcostcenter\": 40, \"refproject\": 50, \"confdate\": \"%3\"}");
        const QString lines = QStringLiteral("[{\"drecno\": %1, \"rnobject\": 1, \"rqstqty\": \"%2\"},"
                                             " {\"drecno\": %3, \"rnobject\": 2, \"rqstqty\": \"5\"}]");
        QString recNo;
        pAs(Buyer);
        QCOMPARE(fUserMessage(QStringLiteral("SELECT RecNo FROM dbo.SP_Buy_SaveOrderBuy(?::jsonb, ?::jsonb)"),
                              {header.arg(0).arg(0).arg(QString()), lines.arg(0).arg(10).arg(0)}, &recNo),
                 QString());
        pRestoreInstallation();
        const QString rows = fValue(QStringLiteral("SELECT string_agg(DRecNo::text, ' ' ORDER BY Row) FROM "
                                                   "Tbl_Buy_DetailOrderBuy"));
        if (stored != 1)
            QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Buy_HeadOrderBuy SET IndexStatus = %1").arg(stored)));
        pAs(user);
        const QString first = rows.section(u' ', 0, 0), second = rows.section(u' ', 1, 1);
        QString outcome;
        if (call == QLatin1String("edit"))
            // The request as its window reads it now.
            outcome = fUserMessage(
                QStringLiteral("SELECT * FROM dbo.SP_Buy_SaveOrderBuy(?::jsonb, ?::jsonb, NULL,"
                               " Main.Fun_RecordVersion('buy.orderbuy', 1, ARRAY[?::text]))"),
                {header.arg(recNo).arg(0).arg(QString()), lines.arg(first).arg(12).arg(second), recNo});
        else if (call == QLatin1String("delete"))
            outcome = fUserMessage(QStringLiteral("SELECT dbo.SP_Buy_DeleteOrderBuy(?)"), {recNo});
        else if (call == QLatin1String("number")) {
            // Numbers typed by hand, 1 to 100 in the year.
            QVERIFY(fRun(QStringLiteral(
                "INSERT INTO Tbl_Main_FiscalYearNumber (Company, RecNo, StartFiscalYear, Automatic, "
                "StartNumber, "
                "EndNumber) VALUES (1, 1, '1403/01/01', 0, 1, 100);"
                "INSERT INTO Tbl_Main_DocumentNumber (Company, RecNo, IndexDocument, StartFiscalYear) VALUES "
                "(1, 1, 1171, '1403/01/01')")));
            outcome =
                fUserMessage(QStringLiteral("SELECT * FROM dbo.SP_Buy_SaveOrderBuy(?::jsonb, ?::jsonb)"),
                             {header.arg(0).arg(1).arg(QString()), lines.arg(0).arg(10).arg(0)});
        } else {
            const QString action = call.startsWith(QLatin1String("rows")) ? QStringLiteral("rows")
                                   : call == QLatin1String("early")       ? QStringLiteral("confirm")
                                                                          : call;
            const QString rowLines =
                QStringLiteral("[{\"drecno\": %1, \"dindexstatus\": 2, \"qty\": \"%2\"}]")
                    .arg(first)
                    .arg(call == QLatin1String("rowsabove") ? 12 : 8);
            outcome = fUserMessage(
                QStringLiteral("SELECT * FROM dbo.SP_Buy_SaveOrderBuy(?::jsonb, ?::jsonb, ?)"),
                {header.arg(recNo).arg(0).arg(call == QLatin1String("early") ? "1403/01/05" : "1403/01/20"),
                 action == QLatin1String("rows") ? rowLines : QStringLiteral("[]"), action});
        }
        QVERIFY2(refusal.isEmpty() ? outcome.isEmpty() : outcome.contains(refusal), qPrintable(outcome));
        pRestoreInstallation();
        QCOMPARE(fValue(QStringLiteral("SELECT concat_ws('|', h.IndexStatus, coalesce(h.ConfDate, '-'), "
                                       "(SELECT string_agg(concat_ws(' ', "
                                       "d.DIndexStatus, coalesce(trim_scale(d.Qty)::text, '-'), "
                                       "trim_scale(d.RqstQty)), ', ' ORDER BY "
                                       "d.Row) FROM Tbl_Buy_DetailOrderBuy d WHERE d.RefRecNo = h.RecNo)) "
                                       "FROM Tbl_Buy_HeadOrderBuy h")),
                 held);
    }

    // Delete at 1 takes the document whole: rows, price rows, order links and withheld deductions.
    void deleteWhole()
    {
        pAs(Buyer);
        QVariantMap header = fHeader();
        header.insert(QStringLiteral("orders"), QVariantList{900});
        const ClrSavedDocument saved =
            BuyDocumentsData::fSave(header, Lines{fLine(Painting, "2", "500"), fLine(Cleaning, "1")});
        QCOMPARE(BuyDocumentsData::fCancelConfirm(saved.RecNo, saved.IndexState), 1);
        QCOMPARE(fRefusal([&] { BuyDocumentsData::pDelete(saved.RecNo, 2); }),
                 QStringLiteral("0/0:این سند در جای دیگر تغییر یافته است و قابل حذف نمی باشد"));
        QCOMPARE(fRefusal([&] { BuyDocumentsData::pDelete(saved.RecNo, 1); }), QString());
        pRestoreInstallation();
        QCOMPARE(
            fValue(QStringLiteral(
                "SELECT (SELECT count(*) FROM Tbl_Buy_HeadDocument) + (SELECT count(*) FROM "
                "Tbl_Buy_DetailDocument) + (SELECT count(*) FROM Tbl_Buy_DetailPrice) + (SELECT count(*) "
                "FROM Tbl_Buy_DocumentsOrderBuy)")),
            QStringLiteral("0"));
    }

    // A failure after the header was written leaves the stored document as it was, rows and all: a row
    // insert that fails late in the save, a row delete that fails inside the document's delete.
    void lateFailureLeavesNothing()
    {
        pAs(Buyer);
        const ClrSavedDocument saved = BuyDocumentsData::fSave(fHeader(), Lines{fLine(Painting, "2", "500")});
        QCOMPARE(BuyDocumentsData::fCancelConfirm(saved.RecNo, saved.IndexState), 1);
        pRestoreInstallation();
        const QString before = fHeld(saved.RecNo);
        QVERIFY(fRun(
            QStringLiteral("CREATE FUNCTION public.buy_test_fail() RETURNS trigger LANGUAGE plpgsql AS "
                           "$$ BEGIN IF (CASE TG_OP WHEN 'DELETE' THEN OLD.Des ELSE NEW.Des END) = 'fail' "
                           "THEN RAISE EXCEPTION 'late failure'; END IF; RETURN NULL; END $$;"
                           "CREATE TRIGGER buy_test_fail AFTER INSERT OR DELETE ON "
                           "Tbl_Buy_DetailDocument FOR EACH ROW EXECUTE FUNCTION public.buy_test_fail()")));
        pAs(Buyer);
        QVariantMap failing = fLine(Cleaning, "1", "10");
        failing.insert(QStringLiteral("Des"), QStringLiteral("fail"));
        QVariantMap header = fHeader(saved.RecNo, 1);
        header.insert(QStringLiteral("NoDetection"), QStringLiteral("changed"));
        QVERIFY(fRefusal([&] { BuyDocumentsData::fSave(header, Lines{failing}); }).contains("late failure"));
        pRestoreInstallation();
        QCOMPARE(fHeld(saved.RecNo), before);
        QCOMPARE(fValue(QStringLiteral("SELECT coalesce(NoDetection, '') FROM Tbl_Buy_HeadDocument")),
                 QString());
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Buy_DetailDocument SET Des = 'fail'")));
        pAs(Buyer);
        QVERIFY(fRefusal([&] { BuyDocumentsData::pDelete(saved.RecNo, 1); }).contains("late failure"));
        pRestoreInstallation();
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Buy_HeadDocument")), QStringLiteral("1"));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Buy_DetailDocument")), QStringLiteral("1"));
        QVERIFY(fRun(QStringLiteral("DROP TRIGGER buy_test_fail ON Tbl_Buy_DetailDocument; DROP FUNCTION "
                                    "public.buy_test_fail()")));
    }
};

QTEST_GUILESS_MAIN(tst_BuyServiceSave)
#include "tst_buyservicesave.moc"
