#include "StoreTestData.h"
#include "TestDatabase.h"
#include "TwoSessions.h"
#include "UserRoles.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "shop/Unit_Store_SendToSaleData.h"

#include <QTest>

using namespace UserRoles;
using namespace StoreTestData;

namespace {
constexpr int NoDefaults = 8; // every right, no shop defaults

// Sale invoice form 20 of the sale process (saved temporary), its numbering, the cashiers' sale and
// warehouse permissions; the delivery takes invoices as its base; warehouse 500 a goods warehouse; a sale
// process 3 without forms; the base currency; sale centre, method and site 1, the cashiers'
// defaults; the customers in group 2.
const QString SaleFixture = QStringLiteral(
    "INSERT INTO Tbl_Acc_DefineValuta (Company, RecNo, NameValuta, CodeValuta, CodeFormal) VALUES"
    " (1, 1, 'ریال', 1, '01');"
    "INSERT INTO Tbl_Acc_DefineCostCenter (Company, RecNo, CodeCostCenter, NameCostCenter, IndexTypeTask)"
    " VALUES (1, 8, '801', 'فروش شمال', 1);"
    "INSERT INTO Sal.Tbl_DefineSaleCenter (Company, RecNo, RefFormal, SaleCenterCode) VALUES (1, 1, 8, '01');"
    "INSERT INTO Sal.Tbl_DefineSaleMethod (Company, RecNo, MethodCode, MethodName) VALUES (1, 1, '01', "
    "'حضوری');"
    "INSERT INTO Sal.Tbl_GroupCustomer (Company, RecNo, GroupName, IndexKind, RNChild, GroupCode) VALUES"
    " (1, 1, 'همه', 1, 0, ''), (1, 2, 'عمده', 1, 1, '01');"
    "INSERT INTO Sal.Tbl_GroupCustomerDetail (Company, RecNo, RefGroup, RefCustomer) VALUES (1, 1, 2, 100),"
    " (1, 2, 2, 101);"
    "INSERT INTO Sal.Tbl_DefineDeliverySite (Company, RecNo, SiteCode, SiteName) VALUES (1, 1, '01', "
    "'مرکزی');"
    "INSERT INTO Sal.Tbl_DefineForm (Company, RecNo, FormCode, FormName, IndexKind, IndexSpecial, Cellar)"
    " VALUES (1, 20, '20', 'فاکتور', 3001, 2, 1);"
    "INSERT INTO Sal.Tbl_ProcessForm (Company, RecNo, RefProcess, RefForm, Priority, Conf)"
    " VALUES (1, 1, 1, 20, 1, 1);"
    "INSERT INTO Sal.Tbl_DocumentNo (Company, RecNo, RefForm, StartFiscalYear, MinNo, MaxNo, Automatic, Date,"
    " Title1, Separator1, Title2, Separator2) VALUES (1, 1, 20, '1403/01/01', 1, 99999, 1, 1, 0, 0, 0, 0);"
    "INSERT INTO Sal.Tbl_DefineProcess (Company, RecNo, ProcessCode, ProcessName, IsActive, IndexTypeProcess)"
    " VALUES (1, 3, 'P3', 'بی فرم', 1, 1);"
    "INSERT INTO Sal.Tbl_ProcessAccess (Company, RecNo, RefProcess, RefForm, RefUser, IsView, IsInsert, "
    "IsEdit, IsDelete, ShowDoc, IsOK, IsNotOK) SELECT 1, u, 1, 20, u, 1, 1, 1, 1, 1, 1, 1"
    " FROM unnest(ARRAY[3, 5, 6, 8]) u;"
    // The process without a form is one the cashiers may view, so that its documents reach the sending.
    "INSERT INTO Sal.Tbl_ProcessAccess (Company, RecNo, RefProcess, RefForm, RefUser, IsView, IsInsert, "
    "IsEdit, IsDelete, ShowDoc, IsOK, IsNotOK) SELECT 1, 50 + u, 3, 0, u, 1, 0, 0, 0, 0, 0, 0"
    " FROM unnest(ARRAY[3, 5, 6, 8]) u;"
    "INSERT INTO Tbl_Clr_DefineCellarKind (RecNo, Company, CodeKind, NameKind, IsAllCellar)"
    " VALUES (2, 1, '2', 'کالا', 0);"
    "INSERT INTO Tbl_Clr_CellarKind (RecNo, Company, RefCellar, RefKind) VALUES (1, 1, 500, 2);"
    "INSERT INTO Tbl_Clr_PermissionCellar (RecNo, Company, RNCellar, UserID, ViewDocument, InsertDocument,"
    " ConfValue, NotConfValue, Pricing, Del_Pricing, Show_Pricing, Active)"
    " VALUES (10, 1, 500, 8, 1, 1, 0, 0, 0, 0, 0, 1);");

// What each test starts from: no sale or warehouse documents, stock of items 1 and 2 as given.
const QString ClearSales = QStringLiteral(
    "DELETE FROM Tbl_Clr_DetailDocument; DELETE FROM Tbl_Clr_HeadDocument;"
    "DELETE FROM Sal.Tbl_DetailBelong; DELETE FROM Sal.Tbl_DetailDocument; DELETE FROM Sal.Tbl_HeadDocument;"
    "UPDATE Tbl_Clr_SetupDocuments SET IndexBase = '1000,3001' WHERE Company = 1 AND IndexKind = 1124;"
    "UPDATE Sal.Tbl_DefineForm SET ReceiptMethod = 0 WHERE RecNo = 20; DELETE FROM "
    "Sal.Tbl_Store_DefaultUserInfo; DELETE FROM Sal.Tbl_Store_Setting;"
    "INSERT INTO Sal.Tbl_Store_DefaultUserInfo (Company, UserId, RecNo_SaleCenter, RecNo_SaleMethod,"
    " RecNo_DeliverySite) VALUES (1, 3, 1, 1, 1), (1, 5, 1, 1, 1), (1, 6, 1, 1, 1);");

QString receiptSql(int item, const QString &qty)
{
    return QStringLiteral("SELECT dbo.SP_Clr_SaveDocument('{\"Company\": 1, \"RecNo\": 0, \"IndexDocument\": "
                          "1002, \"FiscalYear\": \"1403/01/01\", \"DocumentDate\": \"1403/01/10\", "
                          "\"RNCellar\": 500, \"RNFormal\": 601, \"IndexBase\": 1000, \"IndexState\": 1}', "
                          "'[{\"RNObject\": %1, \"RNScruple\": 101, \"Value\": \"%2\"}]')")
        .arg(item)
        .arg(qty);
}

QString stock(int item)
{
    return fValue(QStringLiteral("SELECT coalesce(trim_scale(sum(Qty)), 0) FROM Clr.Tbl_Stock"
                                 " WHERE Company = 1 AND RNCellar = 500 AND RNObject = ?"),
                  {item});
}

// The shop document's sale document: "status delivery: item x quantity @ rate, ..." or "none".
QString saleDocument(int id)
{
    return fValue(
        QStringLiteral(
            "SELECT coalesce((SELECT concat(s.IndexStatus, ' ', coalesce(s.IndexSell, 0), ': ', "
            "(SELECT string_agg(concat(d.RNObject, 'x', trim_scale(d.Qty), '@', trim_scale(d.Rate)), ', '"
            " ORDER BY d.Row) FROM Sal.Tbl_DetailDocument d WHERE d.Company = s.Company AND d.RefRecNo = "
            "s.RecNo))"
            " FROM Sal.Tbl_Store_HeadDocument h JOIN Sal.Tbl_HeadDocument s ON s.Company = h.Company AND"
            " s.RecNo = h.AdvertNo WHERE h.Id = ?), 'none')"),
        {id});
}

int saleDocuments()
{
    return fValue(QStringLiteral("SELECT count(*) FROM Sal.Tbl_HeadDocument")).toInt();
}

QString exportCall(int id, int operation)
{
    return QStringLiteral("SELECT ErrorCode FROM Sal.SP_Store_ExportDocumentToSalSystem(%1, %2)")
        .arg(id)
        .arg(operation);
}
} // namespace

// Shop documents sent to sales as sale documents, taken back, and delivered from the warehouse; one at a
// time and many at once; the lists of shop documents.
class tst_StoreSendToSale : public QObject
{
    Q_OBJECT

    // A document of company 1 with rows "item qty rate" (made by the installation role), its Id.
    int document(const QStringList &rows, int box = Box1, int status = 1, int process = Sale,
                 const QString &date = QStringLiteral("1403/02/01"))
    {
        pRestoreInstallation();
        int id = 0;
        [&] {
            QCOMPARE(fUserMessage(QStringLiteral("DELETE FROM Sal.Tbl_TempExportation WHERE UserID = 0")),
                     QString());
            int row = 0;
            for (const QString &r : rows) {
                const QStringList p = r.split(u' ');
                QCOMPARE(fUserMessage(fBufferRow(++row, p[0], QStringLiteral("101"), p[1], p[2])), QString());
            }
            QVariantMap header = fHeader(box, process, date);
            header.insert(QStringLiteral("IndexStatus"), status);
            StoreSavedDocument saved;
            QCOMPARE(fSaveOutcome(header, {}, &saved), QStringLiteral("saved"));
            fUserMessage(QStringLiteral("DELETE FROM Sal.Tbl_TempExportation WHERE UserID = 0"));
            id = saved.Id;
        }();
        return id;
    }

    void asUser(int user)
    {
        QCOMPARE(fConnectAs(1, user, Password), QString());
        Session.CompanyCode = 1;
        Session.UserCode = user;
    }

    static StoreListDocument listed(int id)
    {
        const QVariantMap state = StoreSendData::fState(id);
        return {id, state.value(QStringLiteral("documentno")).toInt(),
                state.value(QStringLiteral("advertno")).toInt(),
                state.value(QStringLiteral("indexcellar")).toInt(),
                state.value(QStringLiteral("processname")).toString()};
    }

private Q_SLOTS:
    void initTestCase()
    {
        pCreateDatabase();
        const QList<int> rights = ShopRights + QList<int>{3101, 3102, 3103, 3104, 3105, 1124, 1125, 1126,
                                                          1127, 1129, 1130, 1131, 1132, 3183, 3184, 3341};
        QVERIFY(fRun(
            QStringLiteral("DELETE FROM Tbl_Main_DefineAccessUser WHERE Company = 1 AND UserID IN (3, 5)")));
        QVERIFY(fRun(
            QStringLiteral("INSERT INTO Tbl_Main_DefineAccessUser SELECT 1, u, r FROM unnest(ARRAY[3, 5]) u,"
                           " unnest(?::integer[]) r"),
            {fSqlIntArray(rights)}));
        pAddUser(NoDefaults, QStringLiteral("بی پیش فرض"), Password, rights);
        QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Main_DefineAccessUser VALUES (2, 7, 3103)")));
        QVERIFY(fRun(SaleFixture));
    }
    void cleanupTestCase() { pDropDatabase(); }
    void init()
    {
        pRestoreInstallation();
        QVERIFY(fRunAsSteps(ClearDocuments + ClearSales));
        QVERIFY(fRun(QStringLiteral("DELETE FROM Clr.Tbl_Stock WHERE Company = 1;") +
                     receiptSql(1, QStringLiteral("10"))));
    }

    // Sent, the document becomes a temporary sale document of its rows and names it; taken back, the sale
    // document is gone and the document free again; sent once more and delivered, the sale document is
    // confirmed and delivered, the stock goes down, and the sending can no longer be taken back.
    void sendTakeBackDeliver()
    {
        const int id = document({QStringLiteral("1 2 1000"), QStringLiteral("1 1 500")});
        asUser(Cashier);
        StoreStepOutcome sent = StoreSendData::fSend(id, false);
        QVERIFY2(sent.Ok, qPrintable(sent.Message));
        QCOMPARE(sent.Message, StoreSendData::fSentText(1, QStringLiteral("فروش")));
        QCOMPARE(saleDocument(id), QStringLiteral("1 1: 1x2@1000, 1x1@500"));
        // Sent already: the server answers 3 and writes nothing.
        QCOMPARE(StoreSendData::fExport(id, 1).ErrorCode, 3);
        QCOMPARE(saleDocuments(), 1);

        StoreStepOutcome back = StoreSendData::fTakeBack(id);
        QVERIFY2(back.Ok, qPrintable(back.Message));
        QCOMPARE(back.Message, QStringLiteral("سند انتخابی برگشت از تایید شد!"));
        QCOMPARE(saleDocument(id), QStringLiteral("none"));
        QCOMPARE(saleDocuments(), 0);

        sent = StoreSendData::fSend(id, true);
        QVERIFY2(sent.Ok && sent.Delivered, qPrintable(sent.Message));
        const int number = fValue(QStringLiteral("SELECT DocumentNo FROM Sal.Tbl_HeadDocument")).toInt();
        QVERIFY(sent.Message.startsWith(StoreSendData::fSentText(number, QStringLiteral("فروش")) + u'\n'));
        QCOMPARE(saleDocument(id), QStringLiteral("2 3: 1x2@1000, 1x1@500"));
        QCOMPARE(stock(1), QStringLiteral("7"));

        back = StoreSendData::fTakeBack(id);
        QVERIFY(!back.Ok);
        QCOMPARE(back.Message, QStringLiteral("سند فروش  در وضعیت تایید قرار دارد!"));
        QCOMPARE(saleDocument(id), QStringLiteral("2 3: 1x2@1000, 1x1@500"));
        const StoreStepOutcome again = StoreSendData::fDeliver(id);
        QVERIFY(!again.Ok);
        QCOMPARE(again.Message, QStringLiteral("قبلا حواله صادر شده است"));
        QCOMPARE(stock(1), QStringLiteral("7"));

        // The view actions find the sale document and its note.
        QCOMPARE(StoreSendData::fLinked(id, 1).value(QStringLiteral("refform")).toInt(), 20);
        QCOMPARE(StoreSendData::fLinked(id, 2).value(QStringLiteral("indexdocument")).toInt(), 1124);

        // Sent and delivered, it is settled at the till as any document, and stays sent.
        ShopSettlementData::fRun(ShopSettlementData::Open, id, 0);
        ShopSettlementData::fRun(ShopSettlementData::Confirm, id, 0);
        QCOMPARE(fValue(QStringLiteral("SELECT concat_ws(' ', IndexStatus, AdvertNo IS NOT NULL) FROM"
                                       " Sal.Tbl_Store_HeadDocument WHERE Id = ?"),
                        {id}),
                 QStringLiteral("2 t"));
    }

    // What the server refuses, by ErrorCode or by an error, leaves nothing written.
    void refusals_data()
    {
        QTest::addColumn<int>("user");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("process");
        QTest::addColumn<QString>("prepare"); // run as the installation role, %1 the document
        QTest::addColumn<int>("operation");
        QTest::addColumn<QString>("message");
        const QString noRight = QStringLiteral("شما مجوز دسترسی به این قسمت را ندارید");
        QTest::newRow("pending") << Cashier << 0 << Sale << QString() << 1
                                 << QStringLiteral("اطلاعات فاکتور برای ارسال  کامل نمی باشد");
        QTest::newRow("process without a form") << Cashier << 1 << 3 << QString() << 1
                                                << QStringLiteral("اطلاعات فاکتور برای ارسال  کامل نمی باشد");
        QTest::newRow("what the sale save refuses")
            << Cashier << 1 << Sale
            << QStringLiteral("UPDATE Sal.Tbl_DefineForm SET Cellar = 1, ReceiptMethod = 1 WHERE RecNo = 20")
            << 1 << QStringLiteral("اطلاعات فاکتور برای ارسال  کامل نمی باشد\n");
        // The shop window names no sale method: the user's shop defaults give it, and the refusal says so.
        QTest::newRow("no sale method in the shop defaults")
            << Cashier << 1 << Sale
            << QStringLiteral("UPDATE Sal.Tbl_Store_DefaultUserInfo SET RecNo_SaleMethod = NULL") << 1
            << QStringLiteral(
                   "اطلاعات فاکتور برای ارسال  کامل نمی باشد\nنحوه فروش را مشخص کنيد. فروشگاه نحوه فروش را "
                   "از اطلاعات پیش فرض کاربر می گیرد؛ آن را در «فروش فروشگاهی» → «تنظیمات فروشگاهی» → "
                   "«تنظیمات سیستم» → «تنظیمات پیش فرض کاربر در فرم فروشگاهی» → «نحوه فروش(سیستم اصلی)» "
                   "تعیین کنید.");
        QTest::newRow("no shop defaults") << NoDefaults << 1 << Sale << QString() << 1
                                          << QStringLiteral("اطلاعات پیش فرض کاربر در اسناد تنظیم نشده است!");
        QTest::newRow("no right to send")
            << NoRight << 1 << Sale << QString() << 1
            << QStringLiteral("در هنگام تایید و صدور سند خطایی رخ داده است!\n") + noRight;
        QTest::newRow("settled, send") << Cashier << 1 << Sale << fSettledBy() << 1
                                       << QStringLiteral("در هنگام تایید و صدور سند خطایی رخ داده است!\n");
        QTest::newRow("never sent, take back")
            << Cashier << 1 << Sale << QString() << 2 << QStringLiteral("سند فروش  یافت نشد!");
        QTest::newRow("no right to take back")
            << NoRight << 1 << Sale << QString() << 2 << QStringLiteral("خطایی رخ داده است\n") + noRight;
        QTest::newRow("not sent, deliver") << Cashier << 1 << Sale << QString() << 3
                                           << QStringLiteral("فاکتور انتخابی در وضعیت تایید قرار ندارد!");
    }
    void refusals()
    {
        QFETCH(int, user);
        QFETCH(int, status);
        QFETCH(int, process);
        QFETCH(QString, prepare);
        QFETCH(int, operation);
        QFETCH(QString, message);
        pRestoreInstallation();
        const int id = document({QStringLiteral("1 2 1000")}, Box1, status, process);
        if (!prepare.isEmpty()) QVERIFY(fRunAsSteps(prepare.arg(id)));
        asUser(user);
        const StoreStepOutcome outcome = operation == 1   ? StoreSendData::fSend(id, true)
                                         : operation == 2 ? StoreSendData::fTakeBack(id)
                                                          : StoreStepOutcome(StoreSendData::fDeliver(id));
        QVERIFY(!outcome.Ok);
        QVERIFY2(outcome.Message.startsWith(message), qPrintable(outcome.Message));
        pRestoreInstallation();
        QCOMPARE(saleDocuments(), 0);
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT count(*) FROM Sal.Tbl_Store_HeadDocument WHERE AdvertNo IS NOT NULL")),
                 QStringLiteral("0"));
    }

    // A settled document goes to sales only when the company sends after settlement: then the
    // settlement's confirmation sends it (and delivers it with the automatic delivery), and the sending
    // may be taken back while its sale document is not confirmed; otherwise the confirmation sends
    // nothing and the server refuses it, whoever sends.
    void sendAfterSettlement_data()
    {
        QTest::addColumn<int>("sending"); // AutoSendDocumentToSaleIndex
        QTest::addColumn<bool>("deliver");
        QTest::addColumn<QString>("sale");
        QTest::newRow("by hand") << 0 << false << QStringLiteral("none");
        QTest::newRow("after a save") << 1 << true << QStringLiteral("none");
        QTest::newRow("after settlement") << 2 << false << QStringLiteral("1 1: 1x2@1000");
        QTest::newRow("after settlement, delivered") << 2 << true << QStringLiteral("2 3: 1x2@1000");
    }
    void sendAfterSettlement()
    {
        QFETCH(int, sending);
        QFETCH(bool, deliver);
        QFETCH(QString, sale);
        const int id = document({QStringLiteral("1 2 1000")});
        QVERIFY(fRunAsSteps(fSettledBy().arg(id)));
        QVERIFY(fRun(QStringLiteral("INSERT INTO Sal.Tbl_Store_Setting (Company, AutoSendDocumentToSaleIndex,"
                                    " AutoSendDocumentToCellar) VALUES (1, ?, ?)"),
                     {sending, int(deliver)}));
        asUser(Cashier);
        const std::optional<StoreStepOutcome> sent = StoreSendData::fSendAfterSettlement(id);
        QCOMPARE(sent.has_value(), sending == 2);
        if (sent) QVERIFY2(sent->Ok && sent->Delivered == deliver, qPrintable(sent->Message));
        QCOMPARE(saleDocument(id), sale);
        QString code;
        QCOMPARE(fUserMessage(exportCall(id, sent ? 2 : 1), {}, &code),
                 sent ? QString()
                      : QStringLiteral("سند تسویه شده است؛ ارسال یا برگشت آن از سیستم فروش ممکن نیست."));
        if (!sent) return;
        QCOMPARE(code, deliver ? QStringLiteral("2") : QStringLiteral("0"));
        QCOMPARE(saleDocument(id), deliver ? sale : QStringLiteral("none"));
        QCOMPARE(
            fValue(QStringLiteral("SELECT IndexStatus FROM Sal.Tbl_Store_HeadDocument WHERE Id = ?"), {id}),
            QStringLiteral("2"));
    }

    // The sending's mark and the rights are the server's: a user's role writes no shop header, sets no
    // rule switch, cannot deliver without the right nor reach another company's document; the installation
    // role's own statements do not set the mark either.
    void serverHolds()
    {
        const int id = document({QStringLiteral("1 2 1000")});
        asUser(Cashier);
        QVERIFY(!fUserMessage(
                     QStringLiteral("UPDATE Sal.Tbl_Store_HeadDocument SET AdvertNo = 1 WHERE Id = ?"), {id})
                     .isEmpty());
        QVERIFY(
            !fUserMessage(QStringLiteral("SELECT Main.SP_SwitchRule('Sal.StoreAdvert', true)")).isEmpty());
        QVERIFY(StoreSendData::fSend(id, false).Ok);
        QVERIFY(
            !fUserMessage(
                 QStringLiteral("UPDATE Sal.Tbl_Store_HeadDocument SET AdvertNo = NULL WHERE Id = ?"), {id})
                 .isEmpty());
        QVERIFY(!fUserMessage(QStringLiteral("DELETE FROM Sal.Tbl_HeadDocument")).isEmpty());

        asUser(NoRight);
        QCOMPARE(fUserMessage(QStringLiteral("SELECT Sal.SP_Store_DeliverDocument(?)"), {id}),
                 QStringLiteral("شما مجوز دسترسی به این قسمت را ندارید"));
        QCOMPARE(fUserMessage(QStringLiteral("SELECT * FROM Sal.Fun_Store_LinkedDocument(?, 1)"), {id}),
                 QStringLiteral("شما مجوز دسترسی به این قسمت را ندارید"));
        QCOMPARE(fUserMessage(QStringLiteral("SELECT * FROM Sal.Fun_Store_LinkedDocument(?, 2)"), {id}),
                 QStringLiteral("شما مجوز دسترسی به این قسمت را ندارید"));

        // A cashier of company 2 naming company 1 reaches nothing.
        QCOMPARE(fConnectAs(2, Stranger, Password), QString());
        QCOMPARE(fUserMessage(QStringLiteral("SELECT * FROM Sal.SP_Store_ExportDocumentToSalSystem(?, 2, 1)"),
                              {id}),
                 QStringLiteral("رکورد در حال ویرایش در بانک اطلاعاتی موجود نمی باشد."));

        pRestoreInstallation();
        QCOMPARE(saleDocuments(), 1);
        QVERIFY(
            !fUserMessage(
                 QStringLiteral("UPDATE Sal.Tbl_Store_HeadDocument SET AdvertNo = NULL WHERE Id = ?"), {id})
                 .isEmpty());
    }

    // Two sessions sending one document: the second waits for the first and finds it sent (ErrorCode 3);
    // one sale document is made.
    void twoSessionsSendOneDocument()
    {
        const int id = document({QStringLiteral("1 2 1000")}, Box2);
        const QString second =
            QStringLiteral("SELECT CASE WHEN ErrorCode = 3 THEN 1 ELSE 1 / (ErrorCode - ErrorCode) END FROM "
                           "Sal.SP_Store_ExportDocumentToSalSystem(%1, 1)")
                .arg(id);
        QCOMPARE(fSecondOfTwoSessions(exportCall(id, 1), second, Cashier, Other, Password),
                 QStringLiteral("saved"));
        pRestoreInstallation();
        QCOMPARE(saleDocuments(), 1);
    }

    // Two tills delivering the last unit at once: the second waits for the first and is refused by the
    // warehouse's stock rule; its document stays sent and undelivered, and the list's delivery says so.
    void twoTillsDeliverTheLastUnit()
    {
        QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Clr_DetailDocument; DELETE FROM Tbl_Clr_HeadDocument;"
                                    "DELETE FROM Clr.Tbl_Stock WHERE Company = 1;") +
                     receiptSql(1, QStringLiteral("1"))));
        const int first = document({QStringLiteral("1 1 1000")}, Box1);
        const int second = document({QStringLiteral("1 1 1000")}, Box2);
        asUser(Cashier);
        QVERIFY(StoreSendData::fSend(first, false).Ok);
        QVERIFY(StoreSendData::fSend(second, false).Ok);
        const QString deliverFirst = QStringLiteral("SELECT Sal.SP_Store_DeliverDocument(%1)").arg(first);
        const QString deliverSecond = QStringLiteral("SELECT Sal.SP_Store_DeliverDocument(%1)").arg(second);
        const QString refused = fSecondOfTwoSessions(deliverFirst, deliverSecond, Cashier, Other, Password);
        QVERIFY2(refused != QLatin1String("saved") && refused != QLatin1String("not waiting"),
                 qPrintable(refused));
        pRestoreInstallation();
        QCOMPARE(stock(1), QStringLiteral("0"));
        QCOMPARE(saleDocument(second).left(4), QStringLiteral("1 1:"));

        asUser(Other);
        const QList<StoreListOutcome> outcomes = StoreSendData::fDeliverMany({listed(first), listed(second)});
        QCOMPARE(outcomes.size(), 2);
        QVERIFY(!outcomes[0].Ok);
        QVERIFY(outcomes[0].Message.endsWith(QStringLiteral("قبلا حواله صادر شده است")));
        QVERIFY(!outcomes[1].Ok);
        QVERIFY(
            outcomes[1].Message.startsWith(QStringLiteral("سند شماره:%1: ").arg(listed(second).DocumentNo)));
        QVERIFY(!StoreSendData::fSend(second, true).Ok);
        pRestoreInstallation();
        QCOMPARE(saleDocument(second).left(4), QStringLiteral("1 1:"));
    }

    // Sending many: each document worked alone, its outcome reported; one sent already is passed over;
    // a failed delivery after a good sending reports failure and leaves the document sent.
    void sendMany()
    {
        const int good = document({QStringLiteral("1 2 1000")});
        const int pending = document({QStringLiteral("1 1 1000")}, Box1, 0);
        const int already = document({QStringLiteral("1 1 1000")});
        const int short_ = document({QStringLiteral("2 1 1000")}); // item 2 has no stock
        asUser(Cashier);
        QVERIFY(StoreSendData::fSend(already, false).Ok);
        const QList<StoreListOutcome> outcomes =
            StoreSendData::fSendMany({listed(good), listed(pending), listed(already), listed(short_)}, true);
        QCOMPARE(outcomes.size(), 3);
        QCOMPARE(outcomes[0].Id, good);
        QVERIFY2(outcomes[0].Ok, qPrintable(outcomes[0].Message));
        QVERIFY(outcomes[0].Message.startsWith(
            QStringLiteral("سند شماره:%1:  با شماره: 2 در \"فروش\\2 ثبت شد!").arg(listed(good).DocumentNo)));
        QCOMPARE(outcomes[1].Id, pending);
        QVERIFY(!outcomes[1].Ok);
        QVERIFY(outcomes[1].Message.contains(QStringLiteral(": اطلاعات فاکتور برای ارسال  کامل نمی باشد\n")));
        QCOMPARE(outcomes[2].Id, short_);
        QVERIFY(!outcomes[2].Ok);
        QVERIFY(outcomes[2].Message.contains(QStringLiteral(" ثبت شد!\n")));
        pRestoreInstallation();
        QCOMPARE(saleDocument(good).left(4), QStringLiteral("2 3:"));
        QCOMPARE(saleDocument(short_).left(4), QStringLiteral("1 1:"));
        QCOMPARE(saleDocument(pending), QStringLiteral("none"));

        // Taking many back: the confirmed one refused, the others back.
        asUser(Cashier);
        const QList<StoreListOutcome> back =
            StoreSendData::fTakeBackMany({listed(good), listed(pending), listed(short_)});
        QCOMPARE(back.size(), 3);
        QVERIFY(!back[0].Ok);
        QVERIFY(
            back[0].Message.endsWith(QStringLiteral("سند فروش  در سیستم اصلی در وضعیت تایید قرار دارد!")));
        QVERIFY(!back[1].Ok);
        QVERIFY(back[1].Message.endsWith(QStringLiteral("سند فروش  یافت نشد!")));
        QVERIFY(back[2].Ok);
    }

    // The lists: by status, sent and delivered; the shop window's type 1 only the process's documents at
    // the user's own boxes; the item lists one line a row of the item.
    void lists_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("scoped");
        QTest::addColumn<QList<int>>("statuses");
        QTest::addColumn<int>("sent");
        QTest::addColumn<int>("delivered");
        QTest::addColumn<QString>("listed"); // documents by their order of making, from 1
        QTest::newRow("all") << 1 << false << QList<int>() << 0 << 0 << QStringLiteral("1 2 3 4");
        QTest::newRow("pending only") << 1 << false << QList<int>{0} << 0 << 0 << QStringLiteral("4");
        QTest::newRow("sent") << 1 << false << QList<int>() << 1 << 0 << QStringLiteral("1 2");
        QTest::newRow("not sent") << 1 << false << QList<int>() << 2 << 0 << QStringLiteral("3 4");
        QTest::newRow("delivered") << 1 << false << QList<int>() << 0 << 1 << QStringLiteral("1");
        QTest::newRow("not delivered") << 1 << false << QList<int>() << 0 << 2 << QStringLiteral("2 3 4");
        QTest::newRow("own boxes") << 1 << true << QList<int>() << 0 << 0 << QStringLiteral("1 2 4");
        QTest::newRow("item") << 3 << true << QList<int>() << 0 << 0 << QStringLiteral("1:2 2:1 3:5");
    }
    void lists()
    {
        QFETCH(int, type);
        QFETCH(bool, scoped);
        QFETCH(QList<int>, statuses);
        QFETCH(int, sent);
        QFETCH(int, delivered);
        QFETCH(QString, listed);
        const QList<int> ids{document({QStringLiteral("1 2 1000")}), document({QStringLiteral("1 1 1000")}),
                             document({QStringLiteral("1 5 1000")}, Box2),
                             document({QStringLiteral("2 1 1000")}, Box1, 0)};
        asUser(Cashier);
        QVERIFY(StoreSendData::fSend(ids[0], true).Delivered);
        QVERIFY(StoreSendData::fSend(ids[1], false).Ok);
        StoreListFilter filter;
        filter.From = QStringLiteral("1403/01/01");
        filter.To = QStringLiteral("1403/12/29");
        filter.Type = type;
        filter.Scoped = scoped;
        filter.Process = Sale;
        filter.Customer = 100;
        filter.Item = 1;
        filter.Statuses = statuses;
        filter.Sent = sent;
        filter.Delivered = delivered;
        QStringList got;
        for (const QVariantMap &row : StoreSendData::fList(filter)) {
            const QString n = QString::number(ids.indexOf(row.value(QStringLiteral("id")).toInt()) + 1);
            got << (type >= 3 ? n + u':' + QString::number(row.value(QStringLiteral("sumqty")).toDouble())
                              : n);
        }
        QCOMPARE(got.join(u' '), listed);
    }

    // The lists show no document of a process the user may not view, its rows and amounts neither.
    void listsHideProcesses_data()
    {
        QTest::addColumn<int>("type");
        QTest::newRow("documents") << 1;
        QTest::newRow("the item's sales") << 3;
    }
    void listsHideProcesses()
    {
        QFETCH(int, type);
        const QList<int> ids{
            document({QStringLiteral("1 2 1000")}, Box1, 1, Sale, QStringLiteral("1403/09/01")),
            document({QStringLiteral("1 3 1000")}, Box1, 1, 3, QStringLiteral("1403/09/01"))};
        StoreListFilter filter;
        filter.From = QStringLiteral("1403/09/01");
        filter.To = QStringLiteral("1403/09/01");
        filter.Type = type;
        filter.Item = 1;
        const auto listed = [&](int user) {
            asUser(user);
            QStringList got;
            for (const QVariantMap &row : StoreSendData::fList(filter))
                got << QString::number(ids.indexOf(row.value(QStringLiteral("id")).toInt()) + 1) + u':' +
                           QString::number(row.value(QStringLiteral("sumqty")).toDouble());
            return got.join(u' ');
        };
        QCOMPARE(listed(Cashier), QStringLiteral("1:2 2:3"));
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral("DELETE FROM Sal.Tbl_ProcessAccess WHERE Company = 1 AND RecNo = 55")));
        QCOMPARE(listed(Other), QStringLiteral("1:2"));
        // Nor does a direct read of the shop's tables.
        QString count;
        QCOMPARE(
            fUserMessage(QStringLiteral("SELECT (SELECT count(*) FROM Sal.Tbl_Store_HeadDocument WHERE"
                                        " RecNo_Process = 3) + (SELECT count(*) FROM"
                                        " Sal.Tbl_Store_DetailDocument WHERE Id_Tbl_Store_HeadDocument = ?)"),
                         {ids[1]}, &count),
            QString());
        QCOMPARE(count, QStringLiteral("0"));
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Sal.Tbl_ProcessAccess (Company, RecNo, RefProcess, RefForm, RefUser, IsView, "
            "IsInsert,"
            " IsEdit, IsDelete, ShowDoc, IsOK, IsNotOK) VALUES (1, 55, 3, 0, 5, 1, 0, 0, 0, 0, 0, 0)")));
    }
};

QTEST_GUILESS_MAIN(tst_StoreSendToSale)
#include "tst_storesendtosale.moc"
