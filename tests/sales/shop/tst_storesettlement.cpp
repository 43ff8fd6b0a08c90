#include "StoreTestData.h"
#include "TestDatabase.h"
#include "TreasuryKindRights.h"
#include "TwoSessions.h"
#include "UserRoles.h"
#include "data/Session.h"
#include "data/Unit_Connections.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"
#include "session/SchemaPatchRunner.h"
#include "shop/Unit_Store_DocumentsData.h"

#include <QTest>

using namespace UserRoles;
using namespace StoreTestData;

namespace {
// The settlement's terms as its window sends them: with the settlement's version as read now.
QVariantMap fVersioned(int id, QVariantMap values)
{
    values.insert(
        QStringLiteral("RecordVersion"),
        fValue(QStringLiteral("SELECT Main.Fun_RecordVersion('sal.shopsettlement', 1, ARRAY[?::text])"),
               {id}));
    return values;
}
// The version of the settlement that line `id` belongs to, as a window reads it.
QVariant fLineVersion(const QVariant &id)
{
    return fValue(
        QStringLiteral("SELECT Main.Fun_RecordVersion('sal.shopsettlement', 1, ARRAY[(SELECT Id_Head"
                       " FROM Tbl_RecieveAndClearingDetails WHERE Id = ?)::text])"),
        {id});
}
// A line's columns with its settlement's version as read now.
QVariantMap fLineVersioned(QVariantMap line)
{
    line.insert(QStringLiteral("RecordVersion"), fLineVersion(line.value(QStringLiteral("Id"))));
    return line;
}
// The settlement's lines: "method:amount:status", in row order.
QString lines(int settlement)
{
    return fValue(
        QStringLiteral(
            "SELECT string_agg(PayMethod_Index || ':' || Amount::numeric(19,0) || ':' || Status_Index,"
            " ' ' ORDER BY Row) FROM Tbl_RecieveAndClearingDetails WHERE Id_Head = ?"),
        {settlement});
}

QString status(int document)
{
    return fValue(
        QStringLiteral(
            "SELECT concat_ws(' ', IndexStatus, Id_RecieptMethod, SeconderID) FROM Sal.Tbl_Store_HeadDocument"
            " WHERE Id = ?"),
        {document});
}

int lineId(int settlement, int row)
{
    return fValue(
               QStringLiteral("SELECT Id FROM Tbl_RecieveAndClearingDetails WHERE Id_Head = ? AND Row = ?"),
               {settlement, row})
        .toInt();
}

// The outcome of a data-layer call: empty when done, else the refusal's text.
template <typename F> QString outcome(F f)
{
    try {
        f();
    } catch (const SqlError &e) {
        return e.text;
    }
    return {};
}

const QString SettledHeld = QStringLiteral("سند تسویه شده و قابل تغییر نیست.");

// The link an export writes, set by hand as the treasury's step does.
QString exportedBy(int line)
{
    return QStringLiteral("SELECT Main.SP_SwitchRule('Sal.StoreExport', true);"
                          "UPDATE Tbl_RecieveAndClearingDetails SET ExrDocumentNo = 5, ExrIndexDocument = "
                          "201, ExrRecNo = 9"
                          " WHERE Id = %1;")
        .arg(line);
}
} // namespace

// The settlement of a shop document: its operations, its lines by method, the return invoices' credit
// under lock, exported lines held, the rights and boxes of the cashier, the export to the treasury.
class tst_StoreSettlement : public QObject
{
    Q_OBJECT

    // A registered document of `total` at box `box` (made by the installation role), its Id.
    int document(int total, int box = Box1, int process = Sale, int customer = 100)
    {
        pRestoreInstallation();
        // On the main connection: a buffer is its session's own.
        [&] {
            QCOMPARE(fUserMessage(QStringLiteral("DELETE FROM Sal.Tbl_TempExportation WHERE UserID = 0")),
                     QString());
            QCOMPARE(fUserMessage(fBufferRow(1, QStringLiteral("2"), QStringLiteral("101"),
                                             QStringLiteral("1"), QString::number(total))),
                     QString());
        }();
        QVariantMap header = fHeader(box, process, QStringLiteral("1403/02/01"), customer);
        StoreSavedDocument saved;
        [&] { QCOMPARE(fSaveOutcome(header, {}, &saved), QStringLiteral("saved")); }();
        fUserMessage(QStringLiteral("DELETE FROM Sal.Tbl_TempExportation WHERE UserID = 0"));
        return saved.Id;
    }

    // The cashier's treasury: a rial currency, its person as the cashier of the treasury box 901, the
    // treasury rights, and the box as its shop default.
    // The cashier's settlement of doc: 600 by card and the rest by a cheque of bank 40, both settled.
    int cardAndCheque(int doc, const QString &serial)
    {
        const int id = ShopSettlementData::fRun(ShopSettlementData::Open, doc, 2);
        ShopSettlementData::fRun(ShopSettlementData::NewLine, doc, 1);
        ShopSettlementData::pSaveLine(fLineVersioned({{QStringLiteral("Id"), lineId(id, 1)},
                                                      {QStringLiteral("POS_Id"), 1},
                                                      {QStringLiteral("Amount"), 600},
                                                      {QStringLiteral("Status_Index"), 1}}));
        ShopSettlementData::fRun(ShopSettlementData::NewLine, doc, 2);
        ShopSettlementData::pSaveLine(fLineVersioned({{QStringLiteral("Id"), lineId(id, 2)},
                                                      {QStringLiteral("RecNoBank"), 40},
                                                      {QStringLiteral("Serial"), serial},
                                                      {QStringLiteral("Status_Index"), 1}}));
        return id;
    }

    void treasury()
    {
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Acc_DefineValuta (Company, RecNo, NameValuta, CodeValuta, CodeFormal) VALUES "
            "(1, 801, 'ریال', 1, '01')"
            " ON CONFLICT DO NOTHING;"
            "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona) VALUES (1, 610, "
            "'610', 'صندوقدار')"
            " ON CONFLICT DO NOTHING;"
            "UPDATE Tbl_Main_DefineUser SET RNPersona = 610 WHERE Company = 1 AND UserID = 3;"
            "INSERT INTO Tbl_Acc_DefineCash (Company, RecNo, CodeCash, NameCash) VALUES (1, 901, 'C01', "
            "'صندوق') ON CONFLICT DO NOTHING;"
            "INSERT INTO Tbl_Acc_StockCash (Company, RecNo, RefCash, RefValuta, Num, RateValuta, Stock, "
            "Active)"
            " VALUES (1, 1, 901, 801, 0, 1, 0, 1) ON CONFLICT DO NOTHING;"
            "INSERT INTO Tbl_Acc_DefineCashier (Company, RecNo, RNPersona, RefCash, NoOrder, StartDate, "
            "EndDate)"
            " VALUES (1, 1, 610, 901, 1, '1403/01/01', '1403/12/30') ON CONFLICT DO NOTHING;"
            "INSERT INTO Tbl_Main_DefineAccessUser VALUES (1, 3, 215), (1, 3, 226), (1, 3, 259) ON CONFLICT "
            "DO NOTHING;"
            "INSERT INTO Sal.Tbl_Store_DefaultUserInfo (Company, UserId, RecNo_AccCash) VALUES (1, 3, 901)"
            " ON CONFLICT (Company, UserId) DO UPDATE SET RecNo_AccCash = 901;")));
    }

    void asUser(int user)
    {
        QCOMPARE(fConnectAs(1, user, Password), QString());
        Session.CompanyCode = 1;
        Session.UserCode = user;
    }

private Q_SLOTS:
    void initTestCase()
    {
        pCreateDatabase();
        // A bank account with its terminal, and a bank, for card and cheque lines.
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Acc_DefineBank (Company, RecNo, NameBank) VALUES (1, 40, 'ملی');"
            "INSERT INTO Tbl_Acc_DefineAccountBank (Company, RecNo, CodeAccount, NumberAccount, Active)"
            " VALUES (1, 701, '701', '1234', 1);"
            "INSERT INTO Tbl_Acc_AccessAccountBank (Company, RecNo, UserID, RefAccount) VALUES (1, 1, 3, "
            "701), (1, 2, 5, 701);"
            "INSERT INTO Sal.Tbl_Store_POS (Id, Company, RNAccountBank, POS_Serial) VALUES (1, 1, 701, "
            "'P-1');")));
    }
    void cleanupTestCase() { pDropDatabase(); }
    void init()
    {
        pRestoreInstallation();
        QVERIFY(fRun(ClearDocuments));
    }

    // Opened by cash or card alone, the settlement has its one line for the whole amount; combined it has
    // none until lines are added; confirming settles the document by what the lines pay.
    void openAndConfirm_data()
    {
        QTest::addColumn<int>("method");
        QTest::addColumn<QString>("amounts");
        QTest::addColumn<QString>("opened");
        QTest::addColumn<QString>("settled");
        QTest::newRow("cash") << 0 << QString() << QStringLiteral("0:1000:1") << QStringLiteral("2 0 3");
        QTest::newRow("card") << 1 << QString() << QStringLiteral("1:1000:1") << QStringLiteral("2 1 3");
        QTest::newRow("combined exact")
            << 2 << QStringLiteral("600 400") << QString() << QStringLiteral("2 2 3");
        QTest::newRow("combined less") << 2 << QStringLiteral("600") << QString() << QStringLiteral("3 2 3");
        QTest::newRow("combined more")
            << 2 << QStringLiteral("600 500") << QString() << QStringLiteral("4 2 3");
    }
    void openAndConfirm()
    {
        QFETCH(int, method);
        QFETCH(QString, amounts);
        QFETCH(QString, opened);
        QFETCH(QString, settled);
        const int doc = document(1000);
        asUser(Cashier);
        const int id = ShopSettlementData::fRun(ShopSettlementData::Open, doc, method);
        QCOMPARE(lines(id), opened);
        QCOMPARE(status(doc), QStringLiteral("1"));
        int row = 0;
        for (const QString &amount : amounts.split(u' ', Qt::SkipEmptyParts)) {
            ShopSettlementData::fRun(ShopSettlementData::NewLine, doc, row == 0 ? 0 : 1);
            ShopSettlementData::pSaveLine(fLineVersioned(
                {{QStringLiteral("Id"), lineId(id, ++row)}, {QStringLiteral("Amount"), amount}}));
        }
        ShopSettlementData::fRun(ShopSettlementData::Confirm, doc, method);
        QCOMPARE(status(doc), settled);
        // Opening it again finds the same settlement.
        QCOMPARE(ShopSettlementData::fRun(ShopSettlementData::Open, doc, method), id);
    }

    // Nothing left to settle, no new line; cash or card alone keep their amount; a line's columns follow
    // its method; a settled document's status follows its lines.
    void lineRules()
    {
        const int doc = document(1000);
        asUser(Cashier);
        int id = ShopSettlementData::fRun(ShopSettlementData::Open, doc, 0);
        QCOMPARE(outcome([&] { ShopSettlementData::fRun(ShopSettlementData::NewLine, doc, 1); }),
                 QStringLiteral("مبلغی برای تسویه وجود ندارد!"));
        QCOMPARE(outcome([&] {
                     ShopSettlementData::pSaveLine(fLineVersioned(
                         {{QStringLiteral("Id"), lineId(id, 1)}, {QStringLiteral("Amount"), 900}}));
                 }),
                 QStringLiteral("مبلغ این ردیف قابل تغییر نیست."));
        ShopSettlementData::fRun(ShopSettlementData::Delete, doc);
        id = ShopSettlementData::fRun(ShopSettlementData::Open, doc, 2);
        ShopSettlementData::fRun(ShopSettlementData::NewLine, doc, 1);
        QCOMPARE(lines(id), QStringLiteral("1:1000:0"));
        // A card line's terminal brings its account; a cheque keeps no terminal.
        const int card = lineId(id, 1);
        ShopSettlementData::pSaveLine(fLineVersioned({{QStringLiteral("Id"), card},
                                                      {QStringLiteral("POS_Id"), 1},
                                                      {QStringLiteral("Serial"), QStringLiteral("778")},
                                                      {QStringLiteral("Series"), QStringLiteral("ignored")},
                                                      {QStringLiteral("Amount"), 700}}));
        QCOMPARE(fValue(QStringLiteral("SELECT concat_ws(' ', POS_Id, RecNoAccountBank, AccountNumber, "
                                       "Serial, coalesce(Series, '-'))"
                                       " FROM Tbl_RecieveAndClearingDetails WHERE Id = ?"),
                        {card}),
                 QStringLiteral("1 701 1234 778 -"));
        ShopSettlementData::fRun(ShopSettlementData::NewLine, doc, 2);
        const int cheque = lineId(id, 2);
        ShopSettlementData::pSaveLine(fLineVersioned({{QStringLiteral("Id"), cheque},
                                                      {QStringLiteral("POS_Id"), 1},
                                                      {QStringLiteral("RecNoBank"), 40},
                                                      {QStringLiteral("Series"), QStringLiteral("A")},
                                                      {QStringLiteral("Status_Index"), 1}}));
        QCOMPARE(fValue(QStringLiteral("SELECT concat_ws(' ', coalesce(POS_Id::text, '-'), RecNoBank, "
                                       "Series, Amount::numeric(19,0))"
                                       " FROM Tbl_RecieveAndClearingDetails WHERE Id = ?"),
                        {cheque}),
                 QStringLiteral("- 40 A 300"));
        ShopSettlementData::fRun(ShopSettlementData::Confirm, doc, 2);
        QCOMPARE(status(doc), QStringLiteral("2 2 3"));
        // Settled, its lines stay (settledHeld tries every way round).
        QCOMPARE(outcome([&] { ShopSettlementData::pDeleteLine(cheque, fLineVersion(cheque)); }),
                 SettledHeld);
        QCOMPARE(status(doc), QStringLiteral("2 2 3"));
        // Deleting the settlement registers the document again.
        ShopSettlementData::fRun(ShopSettlementData::Delete, doc);
        QCOMPARE(status(doc), QStringLiteral("1"));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_RecieveAndClearingDetails")),
                 QStringLiteral("0"));
    }

    // A credit sale: the prepayment and the instalments with simple interest on what is left after it,
    // whole rials, the last taking the rounding, dated month by month within each month's days.
    void instalments()
    {
        const int doc = document(1000);
        asUser(Cashier);
        const int id = ShopSettlementData::fRun(ShopSettlementData::Open, doc, 2);
        ShopSettlementData::pSaveHead(
            id, fVersioned(id, {{QStringLiteral("PayKindIndex"), 1},
                                {QStringLiteral("Prepayment"), 100},
                                {QStringLiteral("HasProfit"), 1},
                                {QStringLiteral("ProfitRate"), 10},
                                {QStringLiteral("PayNumber"), 4},
                                {QStringLiteral("PayInterval"), 2},
                                {QStringLiteral("PayStartDate"), QStringLiteral("1403/06/31")}}));
        ShopSettlementData::fRun(ShopSettlementData::Instalments, doc, 0, 2, 1);
        QCOMPARE(
            fValue(
                QStringLiteral(
                    "SELECT string_agg(PayMethod_Index || ':' || Amount::numeric(19,0) || ':' || PayDate, ' '"
                    " ORDER BY Row) FROM Tbl_RecieveAndClearingDetails WHERE Id_Head = ?"),
                {id}),
            QStringLiteral(
                "1:100:1403/02/01 2:247:1403/06/31 2:247:1403/08/30 2:247:1403/10/30 2:249:1403/12/29"));
        QCOMPARE(fValue(QStringLiteral("SELECT concat_ws(' ', ProfitAmount::numeric(19,0), "
                                       "PayAmount::numeric(19,0), RemindAmount::numeric(19,0))"
                                       " FROM View_RecieveAndClearingHead WHERE Id = ?"),
                        {id}),
                 QStringLiteral("90 1090 0"));
        // The kind stays while lines are there.
        QCOMPARE(outcome([&] {
                     ShopSettlementData::pSaveHead(id, fVersioned(id, {{QStringLiteral("PayKindIndex"), 0}}));
                 }),
                 QStringLiteral("نحوه تسویه تنها پیش از ثبت ردیف ها تغییر می کند."));
        ShopSettlementData::fRun(ShopSettlementData::Confirm, doc, 2);
        QCOMPARE(status(doc), QStringLiteral("2 2 3"));
        // The windows' read model: the total with the interest, the texts of the status and the method.
        pRestoreInstallation();
        QCOMPARE(
            fValue(
                QStringLiteral(
                    "SELECT concat_ws('|', Status, RecieptMethod, SumQty::numeric(19,0), "
                    "ProfitAmount::numeric(19,0),"
                    " TotalAmount::numeric(19,0), CustomerName, NameCashBox, Issuant, Seconder, AdvertStatus)"
                    " FROM Sal.View_Store_HeadDocuments WHERE Id = ?"),
                {doc}),
            QStringLiteral("تسویه شده|ترکیبی|1|90|1090|علی احمدی|صندوق یک|صندوقدار|تایید نشده"));
    }

    // A return invoice's credit: at most what the settlement has left and never more than the invoice's own
    // remainder over every settlement; only a registered return invoice of the same customer; for every
    // writer; the return invoice spent keeps its rows.
    void returnInvoice()
    {
        const int credit = document(300, Box1, Return);
        const int otherCustomers = document(300, Box1, Return, 101);
        const int larger = document(500, Box1, Return);
        const int first = document(1000);
        const int second = document(100);
        asUser(Cashier);
        const int s1 = ShopSettlementData::fRun(ShopSettlementData::Open, first, 2);
        ShopSettlementData::fRun(ShopSettlementData::NewLine, first, 4);
        const int l1 = lineId(s1, 1);
        QCOMPARE(lines(s1), QStringLiteral("4:0:0"));
        for (int refused : {otherCustomers, second})
            QCOMPARE(outcome([&] {
                         ShopSettlementData::pSaveLine(fLineVersioned(
                             {{QStringLiteral("Id"), l1}, {QStringLiteral("Id_StoreHead"), refused}}));
                     }),
                     QStringLiteral("فاکتور برگشتی انتخاب شده از مشتری همین سند نیست."));
        ShopSettlementData::pSaveLine(
            fLineVersioned({{QStringLiteral("Id"), l1}, {QStringLiteral("Id_StoreHead"), credit}}));
        QCOMPARE(lines(s1), QStringLiteral("4:300:1"));
        // Spent: the next settlement finds nothing left of it, and takes of a larger one only what it has
        // left to settle.
        const int s2 = ShopSettlementData::fRun(ShopSettlementData::Open, second, 2);
        ShopSettlementData::fRun(ShopSettlementData::NewLine, second, 4);
        const int l2 = lineId(s2, 1);
        QCOMPARE(outcome([&] {
                     ShopSettlementData::pSaveLine(fLineVersioned(
                         {{QStringLiteral("Id"), l2}, {QStringLiteral("Id_StoreHead"), credit}}));
                 }),
                 QStringLiteral("فاکتور برگشتی مانده ای ندارد."));
        ShopSettlementData::pSaveLine(
            fLineVersioned({{QStringLiteral("Id"), l2}, {QStringLiteral("Id_StoreHead"), larger}}));
        QCOMPARE(lines(s2), QStringLiteral("4:100:1"));
        // What is left of each return is an amount: read with the amounts right only.
        const QString reminds =
            QStringLiteral("SELECT string_agg(Id || ':' || coalesce(Remind::numeric(19,0)::text, '-'), ' '"
                           " ORDER BY Id) FROM Sal.View_Store_ReturnDocuments");
        QString remind;
        QCOMPARE(fUserMessage(reminds, {}, &remind), QString());
        QCOMPARE(remind, QStringLiteral("%1:- %2:- %3:-").arg(credit).arg(otherCustomers).arg(larger));
        QVERIFY(
            fRun(QStringLiteral("INSERT INTO Tbl_Main_DefineAccessUser VALUES (1, %1, 3341)").arg(Cashier)));
        QCOMPARE(fUserMessage(reminds, {}, &remind), QString());
        QVERIFY(fRun(
            QStringLiteral("DELETE FROM Tbl_Main_DefineAccessUser WHERE UserID = %1 AND StateIndex = 3341")
                .arg(Cashier)));
        QCOMPARE(remind, QStringLiteral("%1:0 %2:300 %3:400").arg(credit).arg(otherCustomers).arg(larger));
        // The same limits for the installation role's direct statements; the spent invoice keeps its rows.
        pRestoreInstallation();
        for (const QString &sql :
             {QStringLiteral("UPDATE Tbl_RecieveAndClearingDetails SET Amount = 301 WHERE Id = %1").arg(l1),
              QStringLiteral("UPDATE Tbl_RecieveAndClearingDetails SET Amount = 101 WHERE Id = %1").arg(l2),
              QStringLiteral(
                  "INSERT INTO Tbl_RecieveAndClearingDetails (Id_Head, Company, Row, PayMethod_Index, Amount,"
                  " Id_StoreHead) VALUES (%1, 1, 5, 4, 1, %2)")
                  .arg(s2)
                  .arg(credit),
              QStringLiteral("UPDATE Tbl_RecieveAndClearingDetails SET Id_StoreHead = %1 WHERE Id = %2")
                  .arg(credit)
                  .arg(l2),
              QStringLiteral(
                  "UPDATE Sal.Tbl_Store_DetailDocument SET Rate = 1 WHERE Id_Tbl_Store_HeadDocument = %1")
                  .arg(credit),
              QStringLiteral(
                  "SELECT Main.SP_SwitchRule('Sal.StoreSettle', true); UPDATE Sal.Tbl_Store_HeadDocument"
                  " SET SumTot = 10 WHERE Id = %1")
                  .arg(credit)})
            QVERIFY2(!fRun(sql), qPrintable(sql));
        QCOMPARE(lines(s1) + u' ' + lines(s2), QStringLiteral("4:300:1 4:100:1"));
    }

    // A line saved, or deleted, from a settlement read before another window's save of it is refused with
    // who and when, and what that save wrote stays; read again, the save goes through.
    void lateLineSave()
    {
        const int doc = document(1000);
        asUser(Cashier);
        const int id = ShopSettlementData::fRun(ShopSettlementData::Open, doc, 2);
        ShopSettlementData::fRun(ShopSettlementData::NewLine, doc, 1);
        const int line = lineId(id, 1);
        const QVariant opened = fLineVersion(line);
        const auto des = [&] {
            return fValue(QStringLiteral("SELECT Des FROM Tbl_RecieveAndClearingDetails WHERE Id = ?"),
                          {line});
        };
        ShopSettlementData::pSaveLine(
            fLineVersioned({{QStringLiteral("Id"), line}, {QStringLiteral("Des"), 2}}));
        const QString refused = QStringLiteral("اطلاعات پس از خواندن توسط کاربر");
        QVERIFY(outcome([&] {
                    ShopSettlementData::pSaveLine({{QStringLiteral("Id"), line},
                                                   {QStringLiteral("Des"), 1},
                                                   {QStringLiteral("RecordVersion"), opened}});
                }).contains(refused));
        QVERIFY(outcome([&] { ShopSettlementData::pDeleteLine(line, opened); }).contains(refused));
        QCOMPARE(des(), QStringLiteral("2"));
        ShopSettlementData::pSaveLine(
            fLineVersioned({{QStringLiteral("Id"), line}, {QStringLiteral("Des"), 1}}));
        QCOMPARE(des(), QStringLiteral("1"));
        // None read: a stored settlement's line is not written.
        QVERIFY(outcome([&] {
                    ShopSettlementData::pSaveLine({{QStringLiteral("Id"), line}, {QStringLiteral("Des"), 3}});
                }).contains(refused));
        QCOMPARE(des(), QStringLiteral("1"));
    }

    // Two tills spending the last of one return invoice at once: the second waits for the first's lock on
    // the invoice and then finds nothing left.
    void twoTillsOneRemainder()
    {
        const int credit = document(300, Box1, Return);
        const int a = document(1000, Box1);
        const int b = document(1000, Box2);
        asUser(Cashier);
        const int sa = ShopSettlementData::fRun(ShopSettlementData::Open, a, 2);
        ShopSettlementData::fRun(ShopSettlementData::NewLine, a, 4);
        asUser(Other);
        const int sb = ShopSettlementData::fRun(ShopSettlementData::Open, b, 2);
        ShopSettlementData::fRun(ShopSettlementData::NewLine, b, 4);
        pRestoreInstallation();
        const QString take = QStringLiteral(
            "SELECT Sal.SP_SaveRecieveAndClearingLine(jsonb_build_object('Id', %1, 'Id_StoreHead', %2,"
            " 'RecordVersion', Main.Fun_RecordVersion('sal.shopsettlement', 1, ARRAY[(SELECT Id_Head FROM"
            " Tbl_RecieveAndClearingDetails WHERE Id = %1)::text])))");
        const QString second =
            fSecondOfTwoSessions(take.arg(lineId(sa, 1)).arg(credit), take.arg(lineId(sb, 1)).arg(credit),
                                 Cashier, Other, Password);
        QVERIFY2(second.contains(QStringLiteral("فاکتور برگشتی مانده ای ندارد.")), qPrintable(second));
        QCOMPARE(lines(sa) + u' ' + lines(sb), QStringLiteral("4:300:1 4:0:0"));
    }

    // An exported line is neither changed nor deleted, nor its settlement deleted, by any writer; its link
    // is the treasury's to write.
    void exportedHeld()
    {
        const int doc = document(1000);
        asUser(Cashier);
        const int id = ShopSettlementData::fRun(ShopSettlementData::Open, doc, 2);
        ShopSettlementData::fRun(ShopSettlementData::NewLine, doc, 0);
        const int line = lineId(id, 1);
        pRestoreInstallation();
        QVERIFY(
            !fRun(QStringLiteral("UPDATE Tbl_RecieveAndClearingDetails SET ExrDocumentNo = 5 WHERE Id = %1")
                      .arg(line)));
        QVERIFY(fRun(exportedBy(line)));
        const QString held = QStringLiteral("!برای سند جاری سند خزانه داری صادر شده است");
        asUser(Cashier);
        QCOMPARE(outcome([&] {
                     ShopSettlementData::pSaveLine(fLineVersioned(
                         {{QStringLiteral("Id"), line}, {QStringLiteral("Des"), QStringLiteral("x")}}));
                 }),
                 held);
        QCOMPARE(outcome([&] { ShopSettlementData::pDeleteLine(line, fLineVersion(line)); }), held);
        QCOMPARE(outcome([&] { ShopSettlementData::fRun(ShopSettlementData::Delete, doc); }), held);
        QCOMPARE(outcome([&] { ShopSettlementData::fRun(ShopSettlementData::Instalments, doc); }),
                 QStringLiteral("اقساط تنها برای فروش اعتباری محاسبه می شود."));
        pRestoreInstallation();
        for (const QString &sql :
             {QStringLiteral("UPDATE Tbl_RecieveAndClearingDetails SET Amount = 1 WHERE Id = %1"),
              QStringLiteral("DELETE FROM Tbl_RecieveAndClearingDetails WHERE Id = %1"),
              QStringLiteral("SELECT Main.SP_SwitchRule('Sal.StoreExport', true);"
                             " UPDATE Tbl_RecieveAndClearingDetails SET Amount = 1 WHERE Id = %1")})
            QVERIFY2(!fRun(sql.arg(line)), qPrintable(sql));
        QCOMPARE(lines(id), QStringLiteral("0:1000:0"));
    }

    // Confirmed, a document's settlement stays as it settled it, for every writer: no line is marked not
    // settled, changed, added or deleted, nor the header changed, through the steps or by direct statements
    // of the installation role, even under the settlement's own switch; its status is what its lines pay.
    void settledHeld_data()
    {
        QTest::addColumn<QString>("step");
        QTest::addColumn<QString>("sql");
        QTest::newRow("line not settled") << QStringLiteral("not settled") << QString();
        QTest::newRow("line amount") << QStringLiteral("amount") << QString();
        QTest::newRow("line deleted") << QStringLiteral("delete line") << QString();
        QTest::newRow("new line") << QStringLiteral("new line") << QString();
        QTest::newRow("credit terms") << QStringLiteral("terms") << QString();
        QTest::newRow("confirmed again by another method") << QStringLiteral("confirm") << QString();
        QTest::newRow("user's own statement")
            << QString() << QStringLiteral("UPDATE Tbl_RecieveAndClearingDetails SET Status_Index = 0");
        const QString settle = QStringLiteral("SELECT Main.SP_SwitchRule('Sal.StoreSettle', true);");
        QTest::newRow("direct: not settled")
            << QString()
            << QStringLiteral(
                   "UPDATE Tbl_RecieveAndClearingDetails SET Status_Index = 0 WHERE Id_Head = {settlement}");
        QTest::newRow("direct: line deleted")
            << QString()
            << QStringLiteral("DELETE FROM Tbl_RecieveAndClearingDetails WHERE Id_Head = {settlement}");
        QTest::newRow("direct: line added")
            << QString()
            << QStringLiteral(
                   "INSERT INTO Tbl_RecieveAndClearingDetails (Id_Head, Company, Row, PayMethod_Index, "
                   "Amount, Status_Index) VALUES ({settlement}, 1, 2, 0, 400, 1)");
        QTest::newRow("direct: header")
            << QString()
            << QStringLiteral("UPDATE Tbl_RecieveAndClearing SET ProfitAmount = 100 WHERE Id = {settlement}");
        QTest::newRow("switched: lines deleted")
            << QString()
            << settle +
                   QStringLiteral("DELETE FROM Tbl_RecieveAndClearingDetails WHERE Id_Head = {settlement}");
        QTest::newRow("switched: settlement deleted")
            << QString()
            << settle +
                   QStringLiteral("DELETE FROM Tbl_RecieveAndClearingDetails WHERE Id_Head = {settlement};"
                                  "DELETE FROM Tbl_RecieveAndClearing WHERE Id = {settlement}");
        QTest::newRow("switched: status not what the lines pay")
            << QString()
            << settle +
                   QStringLiteral("UPDATE Sal.Tbl_Store_HeadDocument SET IndexStatus = 2 WHERE Id = {doc}");
        QTest::newRow("switched: line amount under the treasury's switch too")
            << QString()
            << settle +
                   QStringLiteral(
                       "SELECT Main.SP_SwitchRule('Sal.StoreExport', true);"
                       "UPDATE Tbl_RecieveAndClearingDetails SET Amount = 1000 WHERE Id_Head = {settlement}");
    }
    void settledHeld()
    {
        QFETCH(QString, step);
        QFETCH(QString, sql);
        const int doc = document(1000);
        asUser(Cashier);
        const int id = ShopSettlementData::fRun(ShopSettlementData::Open, doc, 2);
        ShopSettlementData::fRun(ShopSettlementData::NewLine, doc, 0);
        const int line = lineId(id, 1);
        ShopSettlementData::pSaveLine(fLineVersioned({{QStringLiteral("Id"), line},
                                                      {QStringLiteral("Amount"), 1200},
                                                      {QStringLiteral("Status_Index"), 1}}));
        ShopSettlementData::fRun(ShopSettlementData::Confirm, doc, 2);
        const QString settled = status(doc) + u' ' + lines(id);
        QCOMPARE(settled, QStringLiteral("4 2 3 0:1200:1"));
        if (!step.isEmpty()) {
            const QString got = outcome([&] {
                if (step == QLatin1String("not settled"))
                    ShopSettlementData::pSaveLine(
                        fLineVersioned({{QStringLiteral("Id"), line}, {QStringLiteral("Status_Index"), 0}}));
                if (step == QLatin1String("amount"))
                    ShopSettlementData::pSaveLine(
                        fLineVersioned({{QStringLiteral("Id"), line}, {QStringLiteral("Amount"), 1000}}));
                if (step == QLatin1String("delete line"))
                    ShopSettlementData::pDeleteLine(line, fLineVersion(line));
                if (step == QLatin1String("new line"))
                    ShopSettlementData::fRun(ShopSettlementData::NewLine, doc, 1);
                if (step == QLatin1String("terms"))
                    ShopSettlementData::pSaveHead(id, fVersioned(id, {{QStringLiteral("Prepayment"), 100}}));
                if (step == QLatin1String("confirm"))
                    ShopSettlementData::fRun(ShopSettlementData::Confirm, doc, 0);
            });
            QCOMPARE(got, SettledHeld);
        } else if (sql.startsWith(
                       QLatin1String("UPDATE Tbl_RecieveAndClearingDetails SET Status_Index = 0")) &&
                   !sql.contains(u'{')) {
            QVERIFY(!fUserMessage(sql).isEmpty());
        } else {
            pRestoreInstallation();
            const QString statement = QString(sql)
                                          .replace(QStringLiteral("{settlement}"), QString::number(id))
                                          .replace(QStringLiteral("{doc}"), QString::number(doc));
            QVERIFY2(!fRun(statement), qPrintable(statement));
        }
        QCOMPARE(status(doc) + u' ' + lines(id), settled);
        // Confirming again by its own method and opening it again change nothing.
        asUser(Cashier);
        ShopSettlementData::fRun(ShopSettlementData::Confirm, doc, 2);
        QCOMPARE(ShopSettlementData::fRun(ShopSettlementData::Open, doc, 0), id);
        QCOMPARE(status(doc) + u' ' + lines(id), settled);
    }

    // Two cashiers of one box at once: a line marked not settled while the document is being confirmed waits
    // for the confirmation and is then refused (its window read the settlement before the confirmation
    // changed it), so the status stays what the lines pay.
    void confirmAndLineAtOnce()
    {
        const int doc = document(1000);
        asUser(Cashier);
        const int id = ShopSettlementData::fRun(ShopSettlementData::Open, doc, 2);
        ShopSettlementData::fRun(ShopSettlementData::NewLine, doc, 0);
        const int line = lineId(id, 1);
        ShopSettlementData::pSaveLine(fLineVersioned({{QStringLiteral("Id"), line},
                                                      {QStringLiteral("Amount"), 1200},
                                                      {QStringLiteral("Status_Index"), 1}}));
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Main_DefineAccessUser VALUES (1, ?, 3098)"), {NoRight}));
        const QString second = fSecondOfTwoSessions(
            QStringLiteral("SELECT Sal.SP_SaveRecieveAndClearing(2, %1, 2)").arg(doc),
            QStringLiteral(
                "SELECT Sal.SP_SaveRecieveAndClearingLine(jsonb_build_object('Id', %1, 'Status_Index', 0,"
                " 'RecordVersion', Main.Fun_RecordVersion('sal.shopsettlement', 1, ARRAY[(SELECT Id_Head FROM"
                " Tbl_RecieveAndClearingDetails WHERE Id = %1)::text])))")
                .arg(line),
            Cashier, NoRight, Password);
        QVERIFY(fRun(
            QStringLiteral("DELETE FROM Tbl_Main_DefineAccessUser WHERE UserID = ? AND StateIndex = 3098"),
            {NoRight}));
        QVERIFY2(second.contains(QStringLiteral("اطلاعات پس از خواندن توسط کاربر")), qPrintable(second));
        QCOMPARE(status(doc) + u' ' + lines(id), QStringLiteral("4 2 3 0:1200:1"));
        // Read after it, the line is held by the settled document's rule.
        asUser(Cashier);
        QCOMPARE(outcome([&] {
                     ShopSettlementData::pSaveLine(fLineVersioned(
                         {{QStringLiteral("Id"), line}, {QStringLiteral("Status_Index"), 0}}));
                 }),
                 SettledHeld);
    }

    // A database upgraded from before these rules: a document left settled after its settlement's lines
    // changed takes the status its lines give, one left settled without a settlement is registered again.
    void settledStatusRepaired()
    {
        const int changed = document(1000);
        const int gone = document(500);
        for (int doc : {changed, gone})
            QVERIFY(fRun(fSettledBy(200).arg(doc)));
        QCOMPARE(status(changed) + u' ' + status(gone), QStringLiteral("4 2 4 2"));
        // The past's writes, which no rule held then.
        QVERIFY(
            fRun(QStringLiteral(
                     "ALTER TABLE Tbl_RecieveAndClearingDetails DISABLE TRIGGER USER;"
                     "ALTER TABLE Tbl_RecieveAndClearing DISABLE TRIGGER USER;"
                     "UPDATE Tbl_RecieveAndClearingDetails l SET Amount = 700 FROM Tbl_RecieveAndClearing s"
                     " WHERE s.Id = l.Id_Head AND s.Id_StoreHead = %1;"
                     "DELETE FROM Tbl_RecieveAndClearingDetails l USING Tbl_RecieveAndClearing s"
                     " WHERE s.Id = l.Id_Head AND s.Id_StoreHead = %2;"
                     "DELETE FROM Tbl_RecieveAndClearing WHERE Id_StoreHead = %2;"
                     "ALTER TABLE Tbl_RecieveAndClearingDetails ENABLE TRIGGER USER;"
                     "ALTER TABLE Tbl_RecieveAndClearing ENABLE TRIGGER USER;")
                     .arg(changed)
                     .arg(gone)));
        // The patch switched its rule as a row of the switches' table of its day: today the module holds
        // the switch, and a table of that shape stands in for the patch's own statements while it runs.
        const QString patch =
            QStringLiteral("CREATE TABLE Main.Tbl_RuleSwitch (Pid integer, Txid bigint, Rule text); "
                           "SELECT Main.SP_SwitchRule('Sal.StoreSettle', true);\n") +
            fDatabaseFileText(QStringLiteral("patches/2395_shop_settled_status_from_lines.sql")) +
            QStringLiteral(";\nDROP TABLE Main.Tbl_RuleSwitch;");
        QVERIFY(patch.contains(QStringLiteral("UPDATE Sal.Tbl_Store_HeadDocument")));
        const QSqlDatabase db = QSqlDatabase::database(TestDatabase::Installation, false);
        QCOMPARE(fExecScript(db, patch), QString());
        QCOMPARE(status(changed) + u'|' + status(gone), QStringLiteral("3 2|1"));
        // Run again it changes nothing.
        QCOMPARE(fExecScript(db, patch), QString());
        QCOMPARE(status(changed) + u'|' + status(gone), QStringLiteral("3 2|1"));
    }

    // The export is whole or nothing in itself: called directly by a cashier outside any transaction of the
    // window, a refusal of its second kind (the cheques, without the cashier's treasury box) leaves the bank
    // advice of the first kind unissued and no line linked. A settled document is then exported and its
    // treasury document deleted by the treasury's own steps, its status as it was.
    void exportWholeOrNothing()
    {
        treasury();
        QVERIFY(fRun(QStringLiteral(
            "UPDATE Sal.Tbl_Store_DefaultUserInfo SET RecNo_AccCash = NULL WHERE UserId = 3")));
        const QString issued = QStringLiteral("SELECT count(*) FROM Tbl_Exr_HeadDocument");
        const QString linked = QStringLiteral(
            "SELECT count(*) FROM Tbl_RecieveAndClearingDetails WHERE Id_Head = ? AND (ExrDocumentNo <> 0 OR "
            "AdvertExrDRecNo IS NOT NULL)");
        const QString before = fValue(issued);
        const int doc = document(1000);
        asUser(Cashier);
        const int id = cardAndCheque(doc, QStringLiteral("778899"));
        const QString exportSql = QStringLiteral("SELECT Sal.SP_ExportRecieveAndClearing(?, true, 1)");
        QString message;
        QCOMPARE(fUserMessage(exportSql, {id}, &message), QString());
        // The refusal says where the box is chosen and where boxes are made (a fresh company has none).
        QCOMPARE(message,
                 QStringLiteral("صندوق خزانه داری کاربر در تنظیمات پیش فرض فروشگاه مشخص نشده است: آن "
                                "را در «فروش فروشگاهی» → «تنظیمات فروشگاهی» → «تنظیمات سیستم» → "
                                "«تنظیمات پیش فرض کاربر در فرم فروشگاهی» تعیین کنید؛ صندوق ها در "
                                "«خزانه داري» → «اطلاعات پایه» → «تعریف صندوق» تعریف می شوند."));
        QCOMPARE(fValue(issued), before);
        QCOMPARE(fValue(linked, {id}), QStringLiteral("0"));
        // With the box but no cashier of it that day, the treasury's refusal is told with what mends it, not
        // raised as a database error; nothing is issued.
        QVERIFY(fRun(
            QStringLiteral("UPDATE Sal.Tbl_Store_DefaultUserInfo SET RecNo_AccCash = 901 WHERE UserId = 3")));
        QVERIFY(fRun(
            QStringLiteral("UPDATE Tbl_Acc_DefineCashier SET StartDate = '1403/12/30' WHERE RefCash = 901")));
        QCOMPARE(fUserMessage(exportSql, {id}, &message), QString());
        QVERIFY2(message.contains(QStringLiteral("صندوقدار صندوق «")) &&
                     message.contains(
                         QStringLiteral("«خزانه داري» → «اطلاعات پایه» → «تعریف صندوق» → «صندوق دار»")),
                 qPrintable(message));
        QCOMPARE(fValue(issued), before);
        QVERIFY(fRun(
            QStringLiteral("UPDATE Tbl_Acc_DefineCashier SET StartDate = '1403/01/01' WHERE RefCash = 901")));
        // Confirmed and then exported: the treasury links the settled document's lines.
        ShopSettlementData::fRun(ShopSettlementData::Confirm, doc, 2);
        QCOMPARE(status(doc), QStringLiteral("2 2 3"));
        QCOMPARE(fUserMessage(exportSql, {id}, &message), QString());
        QCOMPARE(message, QString());
        QCOMPARE(fValue(issued).toInt(), before.toInt() + 2);
        QCOMPARE(fValue(linked, {id}), QStringLiteral("2"));
        pRestoreInstallation();
        QVERIFY(
            fRun(QStringLiteral("SELECT Exr.SP_DeleteDocument(1, ExrRecNo) FROM Tbl_RecieveAndClearingDetails"
                                " WHERE Id_Head = %1 AND Row = 2")
                     .arg(id)));
        QCOMPARE(fValue(linked, {id}), QStringLiteral("1"));
        QCOMPARE(status(doc) + u' ' + lines(id), QStringLiteral("2 2 3 1:600:1 2:400:1"));
    }

    void exportMissingTreasuryRights_data()
    {
        using namespace TreasuryKindRights;
        QTest::addColumn<QList<int>>("lacking");
        QTest::addColumn<QList<int>>("named");
        QTest::newRow("the card's and the cheque's")
            << QList<int>{BankAdvice, ChequeReceipt} << QList<int>{BankAdvice, ChequeReceipt};
        QTest::newRow("the cheque's only") << QList<int>{ChequeReceipt} << QList<int>{ChequeReceipt};
        QTest::newRow("a right the lines do not need") << QList<int>{CashReceipt} << QList<int>{};
    }
    // A cashier without the treasury's new right of a kind the settled lines need is told, before anything
    // is written, every one missing and where the administrator gives it, as the export's own answer (the
    // window shows it); given them meanwhile, the same session exports at once.
    void exportMissingTreasuryRights()
    {
        QFETCH(QList<int>, lacking);
        QFETCH(QList<int>, named);
        treasury();
        const QString issued = QStringLiteral("SELECT count(*) FROM Tbl_Exr_HeadDocument");
        const QString before = fValue(issued);
        const int doc = document(1000);
        asUser(Cashier);
        const int id = cardAndCheque(doc, QString::number(660000 + doc));
        ShopSettlementData::fRun(ShopSettlementData::Confirm, doc, 2);
        QVERIFY(TreasuryKindRights::fTake(Cashier, lacking));
        const QString exportSql = QStringLiteral("SELECT Sal.SP_ExportRecieveAndClearing(?, true, 1)");
        QString message;
        QCOMPARE(fUserMessage(exportSql, {id}, &message), QString());
        if (!named.isEmpty()) {
            QCOMPARE(TreasuryKindRights::fRefusalFault(message, named), QString());
            QCOMPARE(fValue(issued), before);
            QCOMPARE(lines(id), QStringLiteral("1:600:1 2:400:1"));
            QVERIFY(TreasuryKindRights::fGive(Cashier, lacking));
            QCOMPARE(fUserMessage(exportSql, {id}, &message), QString());
        }
        QCOMPARE(message, QString());
        QCOMPARE(fValue(issued).toInt(), before.toInt() + 2);
        QVERIFY(TreasuryKindRights::fGive(Cashier, lacking));
        pRestoreInstallation();
    }

    // The rights of the settlement's actions and the cashier's own boxes, on the server.
    void refusals_data()
    {
        QTest::addColumn<int>("user");
        QTest::addColumn<int>("withoutRight");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("message");
        const QString noRight = QStringLiteral("شما مجوز دسترسی به این قسمت را ندارید");
        const QString notTheirs = QStringLiteral("صندوق فروشگاهی سند از صندوق های شما نیست.");
        QTest::newRow("open without 3098") << NoRight << 0 << QStringLiteral("open") << noRight;
        QTest::newRow("line without 3098") << Cashier << 3098 << QStringLiteral("line") << noRight;
        QTest::newRow("delete without 3099") << Cashier << 3099 << QStringLiteral("delete") << noRight;
        QTest::newRow("export without 3107") << Cashier << 3107 << QStringLiteral("export") << noRight;
        QTest::newRow("open at another's box") << Other << 0 << QStringLiteral("open") << notTheirs;
        QTest::newRow("line at another's box") << Other << 0 << QStringLiteral("line") << notTheirs;
        QTest::newRow("export at another's box") << Other << 0 << QStringLiteral("export") << notTheirs;
        QTest::newRow("confirm at another's box") << Other << 0 << QStringLiteral("confirm") << notTheirs;
    }
    void refusals()
    {
        QFETCH(int, user);
        QFETCH(int, withoutRight);
        QFETCH(QString, action);
        QFETCH(QString, message);
        const int doc = document(1000);
        asUser(Cashier);
        const int id = ShopSettlementData::fRun(ShopSettlementData::Open, doc, 0);
        const int line = lineId(id, 1);
        pRestoreInstallation();
        QVERIFY(
            fRun(QStringLiteral("DELETE FROM Tbl_Main_DefineAccessUser WHERE UserID = ? AND StateIndex = ?"),
                 {user, withoutRight}));
        asUser(user);
        const QString got = outcome([&] {
            if (action == QLatin1String("open")) ShopSettlementData::fRun(ShopSettlementData::Open, doc, 0);
            if (action == QLatin1String("confirm"))
                ShopSettlementData::fRun(ShopSettlementData::Confirm, doc, 0);
            if (action == QLatin1String("delete")) ShopSettlementData::fRun(ShopSettlementData::Delete, doc);
            if (action == QLatin1String("line"))
                ShopSettlementData::pSaveLine(fLineVersioned(
                    {{QStringLiteral("Id"), line}, {QStringLiteral("Des"), QStringLiteral("x")}}));
            if (action == QLatin1String("export")) ShopSettlementData::fExport(id);
        });
        pRestoreInstallation();
        if (withoutRight)
            QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Main_DefineAccessUser VALUES (1, ?, ?)"),
                         {user, withoutRight}));
        QCOMPARE(got, message);
        QCOMPARE(status(doc) + u' ' + lines(id), QStringLiteral("1 0:1000:1"));
    }

    // A terminal a settlement line names stays as it is.
    void terminalInUse()
    {
        const int doc = document(1000);
        asUser(Cashier);
        const int id = ShopSettlementData::fRun(ShopSettlementData::Open, doc, 2);
        ShopSettlementData::fRun(ShopSettlementData::NewLine, doc, 1);
        ShopSettlementData::pSaveLine(
            fLineVersioned({{QStringLiteral("Id"), lineId(id, 1)}, {QStringLiteral("POS_Id"), 1}}));
        pRestoreInstallation();
        QVERIFY(!fRun(QStringLiteral("DELETE FROM Sal.Tbl_Store_POS WHERE Id = 1")));
        QVERIFY(!fRun(QStringLiteral("UPDATE Sal.Tbl_Store_POS SET POS_Serial = 'P-2' WHERE Id = 1")));
        QCOMPARE(fValue(QStringLiteral("SELECT POS_Serial FROM Sal.Tbl_Store_POS WHERE Id = 1")),
                 QStringLiteral("P-1"));
    }

    // The export issues the treasury's own documents through its save: the cash line a cash receipt into
    // the cashier's treasury box, the card line a bank advice into the terminal's account, each line linked
    // to the treasury line it produced and the amounts equal; lines not settled are asked about first; a
    // second export finds nothing; deleting the treasury document frees its lines.
    void exportToTreasury()
    {
        treasury();
        const int doc = document(1000);
        asUser(Cashier);
        const int id = ShopSettlementData::fRun(ShopSettlementData::Open, doc, 2);
        ShopSettlementData::fRun(ShopSettlementData::NewLine, doc, 0);
        ShopSettlementData::pSaveLine(fLineVersioned({{QStringLiteral("Id"), lineId(id, 1)},
                                                      {QStringLiteral("Amount"), 600},
                                                      {QStringLiteral("Status_Index"), 1}}));
        ShopSettlementData::fRun(ShopSettlementData::NewLine, doc, 1);
        ShopSettlementData::pSaveLine(fLineVersioned({{QStringLiteral("Id"), lineId(id, 2)},
                                                      {QStringLiteral("POS_Id"), 1},
                                                      {QStringLiteral("Amount"), 200}}));
        // A deposit receipt into the bank account and a cheque of bank 40, both settled.
        ShopSettlementData::fRun(ShopSettlementData::NewLine, doc, 3);
        ShopSettlementData::pSaveLine(fLineVersioned({{QStringLiteral("Id"), lineId(id, 3)},
                                                      {QStringLiteral("RecNoAccountBank"), 701},
                                                      {QStringLiteral("Serial"), QStringLiteral("5501")},
                                                      {QStringLiteral("Amount"), 100},
                                                      {QStringLiteral("Status_Index"), 1}}));
        ShopSettlementData::fRun(ShopSettlementData::NewLine, doc, 2);
        ShopSettlementData::pSaveLine(
            fLineVersioned({{QStringLiteral("Id"), lineId(id, 4)},
                            {QStringLiteral("RecNoBank"), 40},
                            {QStringLiteral("Serial"), QStringLiteral("778899")},
                            {QStringLiteral("PayDate"), QStringLiteral("1403/03/01")},
                            {QStringLiteral("Status_Index"), 1}}));
        QCOMPARE(lines(id), QStringLiteral("0:600:1 1:200:0 3:100:1 2:100:1"));
        // The card line is not settled yet: asked, and nothing issued until the user accepts.
        {
            TransactionScope transaction;
            const QString warning = ShopSettlementData::fExport(id);
            QVERIFY2(warning.contains(QStringLiteral("{کد1}")), qPrintable(warning));
        }
        ShopSettlementData::pSaveLine(
            fLineVersioned({{QStringLiteral("Id"), lineId(id, 2)}, {QStringLiteral("Status_Index"), 1}}));
        {
            TransactionScope transaction;
            QCOMPARE(ShopSettlementData::fExport(id), QString());
            transaction.commit();
        }
        pRestoreInstallation();
        QCOMPARE(fValue(QStringLiteral("SELECT string_agg(l.PayMethod_Index || ':' || l.ExrIndexDocument || "
                                       "':' || (e.Num = l.Amount) || ':'"
                                       " || (h.DocumentNo = l.ExrDocumentNo), ' ' ORDER BY l.Row)"
                                       " FROM Tbl_RecieveAndClearingDetails l JOIN Tbl_Exr_DetailDocument e "
                                       "ON e.Company = l.Company"
                                       " AND e.DRecNo = l.AdvertExrDRecNo JOIN Tbl_Exr_HeadDocument h ON "
                                       "h.Company = e.Company AND h.RecNo = e.RefRecNo"
                                       " AND h.RecNo = l.ExrRecNo WHERE l.Id_Head = ?"),
                        {id}),
                 QStringLiteral("0:201:true:true 1:200:true:true 3:200:true:true 2:207:true:true"));
        // The card payment and the deposit receipt are one bank advice; the cheque keeps its bank, serial and
        // date.
        QCOMPARE(
            fValue(
                QStringLiteral(
                    "SELECT count(DISTINCT ExrRecNo) FROM Tbl_RecieveAndClearingDetails WHERE Id_Head = ?"),
                {id}),
            QStringLiteral("3"));
        QCOMPARE(
            fValue(
                QStringLiteral(
                    "SELECT concat_ws(' ', e.DRNBank, e.Serial, e.Date) FROM Tbl_RecieveAndClearingDetails l"
                    " JOIN Tbl_Exr_DetailDocument e ON e.Company = l.Company AND e.DRecNo = l.AdvertExrDRecNo"
                    " WHERE l.Id_Head = ? AND l.PayMethod_Index = 2"),
                {id}),
            QStringLiteral("40 778899 1403/03/01"));
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT concat_ws(' ', h.CodeCash, h.RNPersona, e.DRNAccountBank, e.DRNPersona) FROM"
                     " Tbl_Exr_HeadDocument h JOIN Tbl_Exr_DetailDocument e ON e.Company = h.Company"
                     " AND e.RefRecNo = h.RecNo WHERE h.IndexDocument = 201 OR e.DRNAccountBank IS NOT NULL"
                     " ORDER BY h.IndexDocument DESC LIMIT 1")),
                 QStringLiteral("C01 601"));
        asUser(Cashier);
        {
            TransactionScope transaction;
            QCOMPARE(ShopSettlementData::fExport(id),
                     QStringLiteral("ردیفی برای صدور سند خزانه داری وجود ندارد."));
        }
        QCOMPARE(
            outcome([&] {
                ShopSettlementData::pSaveLine(fLineVersioned(
                    {{QStringLiteral("Id"), lineId(id, 1)}, {QStringLiteral("Des"), QStringLiteral("x")}}));
            }),
            QStringLiteral("!برای سند جاری سند خزانه داری صادر شده است"));
        // The cash receipt deleted by the treasury: its line is free again, the card line stays exported.
        pRestoreInstallation();
        const int receipt =
            fValue(QStringLiteral("SELECT ExrRecNo FROM Tbl_RecieveAndClearingDetails WHERE Id = ?"),
                   {lineId(id, 1)})
                .toInt();
        QVERIFY(fRun(QStringLiteral("SELECT Exr.SP_DeleteDocument(1, %1)").arg(receipt)));
        QCOMPARE(fValue(QStringLiteral("SELECT string_agg(ExrDocumentNo::text || ':' || "
                                       "coalesce(ExrIndexDocument::text, '-'), ' '"
                                       " ORDER BY Row) FROM Tbl_RecieveAndClearingDetails WHERE Id_Head = ?"),
                        {id})
                     .section(u' ', 0, 0),
                 QStringLiteral("0:-"));
    }
};

QTEST_GUILESS_MAIN(tst_StoreSettlement)
#include "tst_storesettlement.moc"
