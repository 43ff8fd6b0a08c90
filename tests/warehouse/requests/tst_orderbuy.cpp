#include "TestDatabase.h"
#include "UserRoles.h"
#include "data/Session.h"
#include "data/Unit_XlsxWriter.h"
#include "requests/Unit_Clr_OrderBuyData.h"
#include "requests/Unit_Clr_RqstObjectData.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
const QString Year = QStringLiteral("1403/01/01");
constexpr int NoRights = 2;
constexpr int Requester = 3;
constexpr int Confirmer = 4;
constexpr int Keeper = 5;
constexpr int Buyer = 6;
constexpr int BuyConfirmer = 7;
constexpr int Cellar = 500;
constexpr int Item = 1;

void pAs(int user)
{
    QCOMPARE(fConnectAs(1, user, Password), QString());
    Session.CompanyCode = 1;
    Session.UserCode = user;
    Session.FiscalYearStart = Year;
}

// The outcome of a call: empty when it went through, else "line:message".
template <typename F> QString fRefusal(F &&call)
{
    try {
        call();
    } catch (const CellarDocumentRefused &e) {
        return QStringLiteral("%1:%2").arg(e.Line).arg(e.text);
    } catch (const SqlError &e) {
        return QStringLiteral("sql:") + e.text;
    }
    return {};
}

// A goods request of `quantity` of the item, confirmed whole; returns its row's key.
int fConfirmedRequest(const QString &quantity)
{
    pAs(Requester);
    const int recNo = RqstObjectData::fSave({{QStringLiteral("RecNo"), 0},
                                             {QStringLiteral("IndexState"), 1},
                                             {QStringLiteral("FiscalYear"), Year},
                                             {QStringLiteral("RqstDate"), QStringLiteral("1403/02/01")},
                                             {QStringLiteral("IndexBase"), 0},
                                             {QStringLiteral("RNCellar"), 8},
                                             {QStringLiteral("RNCostCenter"), 8}},
                                            {{{QStringLiteral("RNObject"), Item},
                                              {QStringLiteral("RNScruple"), 101},
                                              {QStringLiteral("ValueTotal"), quantity}}});
    const int row =
        fValue(QStringLiteral("SELECT DRecNo FROM Tbl_Clr_DetailDocument WHERE RefRecNo = ?"), {recNo})
            .toInt();
    pAs(Confirmer);
    RqstObjectData::pConfirm(recNo, 1, QStringLiteral("1403/02/01"),
                             {{{QStringLiteral("DRecNo"), row}, {QStringLiteral("Value"), quantity}}});
    return row;
}

QVariantMap fCellarHeader(int kind, const QString &date)
{
    return {{QStringLiteral("RecNo"), 0},         {QStringLiteral("IndexDocument"), kind},
            {QStringLiteral("FiscalYear"), Year}, {QStringLiteral("DocumentDate"), date},
            {QStringLiteral("RNCellar"), Cellar}, {QStringLiteral("RNFormal"), 7},
            {QStringLiteral("RNCostCenter"), 8},  {QStringLiteral("RNProject"), 9},
            {QStringLiteral("IndexState"), 1}};
}

// A warehouse document of one row, taking `base` of kind `baseKind` when given.
QVariantMap fCellarLine(const QString &value, int baseKind = 1000, int base = 0)
{
    return {{QStringLiteral("RNObject"), Item},
            {QStringLiteral("RNScruple"), 101},
            {QStringLiteral("Value"), value},
            {QStringLiteral("DRecNo"), 0},
            {QStringLiteral("IndexAdvert"), baseKind},
            {QStringLiteral("RecNoAdvert"), base > 0 ? QVariant(base) : QVariant()}};
}

QString fCellarSave(int kind, const QString &value, int baseKind = 1000, int base = 0,
                    const QString &date = QStringLiteral("1403/03/01"))
{
    pAs(Keeper);
    return fRefusal([&] {
        CellarDocumentsData::fSave(fCellarHeader(kind, date), QList{fCellarLine(value, baseKind, base)});
    });
}

QVariantMap fBuyHeader(int kind, const QString &date = QStringLiteral("1403/02/05"))
{
    return {{QStringLiteral("RecNo"), 0},         {QStringLiteral("IndexDocument"), kind},
            {QStringLiteral("FiscalYear"), Year}, {QStringLiteral("DocumentDate"), date},
            {QStringLiteral("NeedDate"), date},   {QStringLiteral("Title"), QStringLiteral("خرید")},
            {QStringLiteral("RefCostCenter"), 8}, {QStringLiteral("RefProject"), 9},
            {QStringLiteral("Version"), 0}};
}

QVariantMap fBuyLine(const QString &quantity, int base = 0)
{
    return {{QStringLiteral("DRecNo"), 0},
            {QStringLiteral("RecNoAdvert"), base > 0 ? QVariant(base) : QVariant()},
            {QStringLiteral("RNObject"), Item},
            {QStringLiteral("RNScruple"), 101},
            {QStringLiteral("RqstQty"), quantity}};
}

// A line of the service in use, typed in.
QVariantMap fServiceLine(const QString &quantity)
{
    return {{QStringLiteral("DRecNo"), 0},
            {QStringLiteral("KindOfService"), 2},
            {QStringLiteral("RNObject"), 50},
            {QStringLiteral("RNScruple"), 102},
            {QStringLiteral("RqstQty"), quantity}};
}

// Saves a purchase request or order of one line; returns its RecNo, or 0 with the refusal in *refusal.
int fBuy(int kind, const QString &quantity, int base, QString *refusal = nullptr)
{
    pAs(Buyer);
    int recNo = 0;
    const QString outcome =
        fRefusal([&] { recNo = OrderBuyData::fSave(fBuyHeader(kind), {fBuyLine(quantity, base)}); });
    if (refusal) *refusal = outcome;
    return recNo;
}

int fLineOf(int recNo)
{
    return fValue(QStringLiteral("SELECT DRecNo FROM Clr.Tbl_DetailOrderBuy WHERE RefRecNo = ?"), {recNo})
        .toInt();
}

int fVersion(int recNo)
{
    return fValue(QStringLiteral("SELECT Version FROM Clr.Tbl_HeadOrderBuy WHERE RecNo = ?"), {recNo})
        .toInt();
}

// Confirms a purchase request or order whole with its requested quantities.
QString fConfirmBuy(int recNo, int kind)
{
    pAs(BuyConfirmer);
    return fRefusal(
        [&] { OrderBuyData::pConfirm(recNo, kind, fVersion(recNo), 2, QStringLiteral("1403/02/07"), {}); });
}

// What is open of a row for a taker, as the pickers offer it: "-" when it is not offered.
QString fOpen(int base, int taker, int drecNo)
{
    pRestoreInstallation();
    const QString open =
        fValue(QStringLiteral("SELECT coalesce((SELECT Debris::float8::text FROM "
                              "Clr.Fun_BaseOpenRows(?, ?, '1403/12/29', 1) WHERE DRecNo = ?), '-')"),
               {base, taker, drecNo});
    return open;
}

QString fStates(int recNo)
{
    return fValue(
        QStringLiteral("SELECT h.IndexStatus || '/' || string_agg(d.DIndexStatus::text, ',' ORDER BY d.Row) "
                       "FROM Clr.Tbl_HeadOrderBuy h JOIN Clr.Tbl_DetailOrderBuy d ON d.RefRecNo = h.RecNo "
                       "WHERE h.RecNo = ? GROUP BY h.IndexStatus"),
        {recNo});
}
} // namespace

// Purchase requests and orders held by the server whoever writes, and the open quantity of every row a
// document takes: a goods request row served by warehouse issues and turned into a purchase request, the
// request line into an order, the order line received and closed; each action with its right and along
// the states; two users taking the same open quantity at once; users' direct writes.
class tst_OrderBuy : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (1, 'یک'), (2, 'دو');"
            "INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, StartFiscalYear, EndFiscalYear)"
            " VALUES (1, 1, '1403/01/01', '1403/12/29');"
            "INSERT INTO Tbl_Clr_DefineObject (RecNo, Company, CodeObject, NameObject, RNScruple, "
            "RNSecScruple, Each, Equal) VALUES (1, 1, '1001', 'پیچ', 101, NULL, 0, 0);"
            "INSERT INTO Tbl_Clr_DefineCellar (RecNo, Company, CodeCellar, NameCellar, CodeFormal)"
            " VALUES (500, 1, '101', 'انبار الف', '001');"
            "INSERT INTO Tbl_Clr_DefineCellarKind (RecNo, Company, CodeKind, NameKind, IsAllCellar)"
            " VALUES (2, 1, '2', 'کالا', 0);"
            "INSERT INTO Tbl_Clr_CellarKind (RecNo, Company, RefCellar, RefKind) VALUES (1, 1, 500, 2);"
            "INSERT INTO Tbl_Acc_DefineCostCenter (Company, RecNo, CodeCostCenter, NameCostCenter, Active)"
            " VALUES (1, 8, '08', 'تولید', 1);"
            "INSERT INTO Tbl_Acc_DefineProject (Company, RecNo, CodeProject, NameProject, Active)"
            " VALUES (1, 9, '09', 'طرح', 1);"
            // Services: one in use, one out of use, one of the other company.
            "INSERT INTO Sal.Tbl_DefineService (Company, RecNo, ServiceCode, ServiceName, RNScruple, Active)"
            " VALUES (1, 50, 'S1', 'نصب', 102, 1), (1, 51, 'S2', 'حمل', 102, 0), (2, 52, 'S3', 'تعمیر', 102, 1)")));
        pAddUser(NoRights, QStringLiteral("بی حق"), Password);
        pAddUser(Requester, QStringLiteral("درخواست کننده"), Password, {1229, 1231, 1232, 1233});
        pAddUser(Confirmer, QStringLiteral("تایید کننده"), Password, {1230, 1234, 1373, 1235, 1236});
        // Purchase receipts (1002) and general issues (1122) in the warehouse.
        pAddUser(Keeper, QStringLiteral("انباردار"), Password,
                 {1059, 1060, 1061, 1062, 1084, 1085, 1086, 1087});
        pAddUser(Buyer, QStringLiteral("خریدار"), Password, {1340, 1341, 1342, 1343, 1349, 1350, 1351, 1352});
        pAddUser(BuyConfirmer, QStringLiteral("تایید خرید"), Password,
                 {1348, 1374, 1375, 1376, 1353, 1377, 1378, 1379, 1385});
        QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Clr_PermissionCellar (RecNo, Company, RNCellar, UserID, "
                                    "ViewDocument, InsertDocument) VALUES (1, 1, 500, 5, 1, 1)")));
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
        // Documents past temporary are kept from deletes: the tests' own clean-up empties their tables.
        QVERIFY(
            fRunAsSteps(QStringLiteral("TRUNCATE Clr.Tbl_DetailOrderBuy, Clr.Tbl_HeadOrderBuy;"
                                       "DELETE FROM Tbl_Clr_DetailDocument; DELETE FROM Tbl_Clr_HeadDocument;"
                                       "DELETE FROM Clr.Tbl_Stock; DELETE FROM Tbl_Clr_TempExportation;"
                                       "TRUNCATE dbo.Tbl_Buy_HeadDocument CASCADE")));
    }

    // A request of 10 with 4 in stock: 4 issued against it, the other 6 asked to be bought, ordered, 5 of
    // them received and the order closed; at each step what is open of each row, and every attempt to take
    // more than is open refused.
    void requestToOrder()
    {
        QCOMPARE(fCellarSave(1002, QStringLiteral("4")), QString());
        const int row = fConfirmedRequest(QStringLiteral("10"));
        QCOMPARE(fOpen(1163, 1122, row), QStringLiteral("10"));
        QCOMPARE(fOpen(1163, 1165, row), QStringLiteral("6"));
        const int request =
            fValue(QStringLiteral("SELECT RefRecNo FROM Tbl_Clr_DetailDocument WHERE DRecNo = ?"), {row})
                .toInt();
        QCOMPARE(fValue(QStringLiteral("SELECT dbo.Fun_Clr_EndRqst(1, 1163, ?)"), {request}),
                 QStringLiteral("0"));

        // Served in part from stock.
        QCOMPARE(fCellarSave(1122, QStringLiteral("4"), 1163, row), QString());
        QCOMPARE(fOpen(1163, 1122, row), QStringLiteral("6"));
        QCOMPARE(fOpen(1163, 1165, row), QStringLiteral("6"));
        QCOMPARE(fValue(QStringLiteral("SELECT dbo.Fun_Clr_EndRqst(1, 1163, ?)"), {request}),
                 QStringLiteral("1"));
        QCOMPARE(fCellarSave(1122, QStringLiteral("7"), 1163, row),
                 QStringLiteral("1:مقدار کالای \"پیچ\" بیشتر از مانده سند مبنا (6) است."));

        // The rest asked to be bought; nothing more can be.
        QString refusal;
        const int purchase = fBuy(1165, QStringLiteral("6"), row, &refusal);
        QCOMPARE(refusal, QString());
        QCOMPARE(fOpen(1163, 1165, row), QStringLiteral("-"));
        QCOMPARE(fOpen(1163, 1122, row), QStringLiteral("6"));
        fBuy(1165, QStringLiteral("1"), row, &refusal);
        QCOMPARE(refusal, QStringLiteral("1:مقدار کالای \"پیچ\" بیشتر از مانده سند مبنا (0) است."));
        QCOMPARE(
            fValue(QStringLiteral("SELECT concat_ws('/', d.AdvertNo = h.DocumentNo, d.PriRqstQty::float8, "
                                  "d.StockQty::float8, d.FullRqstQty::float8, d.LowQty::float8, "
                                  "d.DRefCostCenter, d.DIndexStatus) FROM Clr.Tbl_DetailOrderBuy d, "
                                  "Tbl_Clr_HeadDocument h WHERE d.RefRecNo = ? AND h.RecNo = ?"),
                   {purchase, request}),
            QStringLiteral("t/6/0/10/10/8/1"));
        // Not ordered before it is confirmed, nor the request's confirmation taken back.
        QCOMPARE(fOpen(1165, 1166, fLineOf(purchase)), QStringLiteral("-"));
        fBuy(1166, QStringLiteral("6"), fLineOf(purchase), &refusal);
        QCOMPARE(refusal, QStringLiteral("1:درخواست خرید مبنا در وضعیت تایید نمی باشد."));
        pAs(Confirmer);
        QCOMPARE(fRefusal([&] { RqstObjectData::pCancelConfirm(request, 2); }),
                 QStringLiteral("0:از درخواست مورد نظر در عملیاتهای بعدی استفاده شده است."));
        // Nor confirmed again below what was asked to be bought.
        QCOMPARE(fRefusal([&] {
                     RqstObjectData::pConfirm(
                         request, 2, QStringLiteral("1403/02/01"),
                         {{{QStringLiteral("DRecNo"), row}, {QStringLiteral("Value"), "5"}}});
                 }),
                 QStringLiteral("1:مقدار تایید شده کالای پیچ کمتر از مقدار درخواست خرید آن است"));

        // Confirmed and ordered.
        QCOMPARE(fConfirmBuy(purchase, 1165), QString());
        QCOMPARE(fStates(purchase), QStringLiteral("2/2"));
        QCOMPARE(fOpen(1165, 1166, fLineOf(purchase)), QStringLiteral("6"));
        const int order = fBuy(1166, QStringLiteral("6"), fLineOf(purchase), &refusal);
        QCOMPARE(refusal, QString());
        QCOMPARE(fOpen(1165, 1166, fLineOf(purchase)), QStringLiteral("-"));
        fBuy(1166, QStringLiteral("0.5"), fLineOf(purchase), &refusal);
        QCOMPARE(refusal, QStringLiteral("1:مقدار کالای \"پیچ\" بیشتر از مانده سند مبنا (0) است."));
        // The ordered request is no longer changed in confirmation.
        pAs(BuyConfirmer);
        QCOMPARE(fRefusal([&] {
                     OrderBuyData::pConfirm(purchase, 1165, fVersion(purchase), 3,
                                            QStringLiteral("1403/02/08"), {});
                 }),
                 QStringLiteral("0:کالای \"1001 پیچ\" در سفارش خرید استفاده شده است."));
        QCOMPARE(fCellarSave(1002, QStringLiteral("5"), 1166, fLineOf(order)),
                 QStringLiteral("1:سفارش خرید مبنا در وضعیت تایید نمی باشد."));
        QCOMPARE(fConfirmBuy(order, 1166), QString());
        QCOMPARE(fOpen(1166, 1002, fLineOf(order)), QStringLiteral("6"));

        // Received in part; the receipt is not dated before the order's confirmation.
        QCOMPARE(fCellarSave(1002, QStringLiteral("5"), 1166, fLineOf(order), QStringLiteral("1403/02/06")),
                 QStringLiteral("1:تاریخ تایید سند مبنا بعد از تاریخ سند است."));
        QCOMPARE(fCellarSave(1002, QStringLiteral("5"), 1166, fLineOf(order)), QString());
        QCOMPARE(fOpen(1166, 1002, fLineOf(order)), QStringLiteral("1"));
        QCOMPARE(fCellarSave(1002, QStringLiteral("2"), 1166, fLineOf(order)),
                 QStringLiteral("1:مقدار کالای \"پیچ\" بیشتر از مانده سند مبنا (1) است."));

        // Closed, nothing more is received; reopened, the one left is.
        pAs(BuyConfirmer);
        QCOMPARE(OrderBuyData::fClose(order, fVersion(order), 0, false), 1);
        QCOMPARE(fStates(order), QStringLiteral("4/4"));
        QCOMPARE(fOpen(1166, 1002, fLineOf(order)), QStringLiteral("-"));
        QCOMPARE(fCellarSave(1002, QStringLiteral("1"), 1166, fLineOf(order)),
                 QStringLiteral("1:سفارش خرید مبنا در وضعیت تایید نمی باشد."));
        pAs(BuyConfirmer);
        QCOMPARE(OrderBuyData::fClose(order, fVersion(order), 0, true), 1);
        QCOMPARE(fStates(order), QStringLiteral("2/2"));
        QCOMPARE(fCellarSave(1002, QStringLiteral("1"), 1166, fLineOf(order)), QString());
        // Fully received: closing finds nothing to close.
        pAs(BuyConfirmer);
        QCOMPARE(OrderBuyData::fClose(order, fVersion(order), 0, false), 0);
        QCOMPARE(fStates(order), QStringLiteral("2/2"));

        // What arrived serves the request's rest.
        QCOMPARE(fCellarSave(1122, QStringLiteral("6"), 1163, row), QString());
        QCOMPARE(fOpen(1163, 1122, row), QStringLiteral("-"));
        QCOMPARE(fValue(QStringLiteral("SELECT dbo.Fun_Clr_EndRqst(1, 1163, ?)"), {request}),
                 QStringLiteral("2"));
        QCOMPARE(fValue(QStringLiteral("SELECT dbo.Fun_Clr_FindAdvertNo(?, 1)"), {order}),
                 fValue(QStringLiteral("SELECT DocumentNo::text FROM Clr.Tbl_HeadOrderBuy WHERE RecNo = ?"),
                        {purchase}));
    }

    // Each action asks its own right and moves along the states only; a document saved by another user
    // since it was loaded is refused; a cancelled purchase request line takes nothing of its row.
    void statesAndRights()
    {
        const int row = fConfirmedRequest(QStringLiteral("5"));
        pAs(NoRights);
        QCOMPARE(
            fRefusal([&] { OrderBuyData::fSave(fBuyHeader(1165), {fBuyLine(QStringLiteral("1"), row)}); }),
            QStringLiteral("0:کاربر اجازه اين عمل را ندارد"));
        QString refusal;
        QVariantMap noProject = fBuyHeader(1165);
        noProject.remove(QStringLiteral("RefProject"));
        pAs(Buyer);
        QCOMPARE(fRefusal([&] { OrderBuyData::fSave(noProject, {fBuyLine(QStringLiteral("1"))}); }),
                 QStringLiteral("0:لطفا قرارداد / فعالیت را وارد کنيد."));
        QCOMPARE(fRefusal([&] { OrderBuyData::fSave(fBuyHeader(1165), {fBuyLine(QStringLiteral("0"))}); }),
                 QStringLiteral("1:مقدار درخواست را وارد کنید."));
        // A barcode of another item (one that names none here).
        QVariantMap strayBarcode = fBuyLine(QStringLiteral("1"));
        strayBarcode.insert(QStringLiteral("RNBarCode"), 77);
        QCOMPARE(fRefusal([&] { OrderBuyData::fSave(fBuyHeader(1165), {strayBarcode}); }),
                 QStringLiteral("1:بارکد ردیف از آن کالای ردیف نیست"));
        const int recNo = fBuy(1165, QStringLiteral("5"), row, &refusal);
        QCOMPARE(refusal, QString());
        const int version = fVersion(recNo);

        // The buyer neither confirms nor closes; the confirmer neither issues nor deletes.
        QCOMPARE(fRefusal([&] {
                     OrderBuyData::pConfirm(recNo, 1165, version, 2, QStringLiteral("1403/02/07"), {});
                 }),
                 QStringLiteral("0:کاربر اجازه اين عمل را ندارد"));
        pAs(BuyConfirmer);
        QCOMPARE(fRefusal([&] { OrderBuyData::pDelete(recNo, 1165, version); }),
                 QStringLiteral("0:کاربر اجازه اين عمل را ندارد"));
        QCOMPARE(fRefusal([&] {
                     OrderBuyData::pConfirm(recNo, 1165, version, 2, QStringLiteral("1403/02/04"), {});
                 }),
                 QStringLiteral("0:تاریخ تایید نمی تواند کوچکتر از تاریخ درخواست باشد."));
        QCOMPARE(fRefusal([&] { OrderBuyData::fClose(recNo, version, 0, false); }),
                 QStringLiteral("0:رکورد در حال ویرایش در بانک اطلاعاتی موجود نمی باشد."));

        // Two users on one loaded version: the second is refused.
        pAs(Buyer);
        QVariantMap again = fBuyHeader(1165);
        again.insert(QStringLiteral("RecNo"), recNo);
        again.insert(QStringLiteral("Version"), version);
        QVariantMap line = fBuyLine(QStringLiteral("4"), row);
        line.insert(QStringLiteral("DRecNo"), fLineOf(recNo));
        QCOMPARE(fRefusal([&] { OrderBuyData::fSave(again, {line}); }), QString());
        QCOMPARE(fRefusal([&] { OrderBuyData::fSave(again, {line}); }),
                 QStringLiteral("0:این سند در جای دیگر تغییر یافته است و قابل ثبت نمی باشد"));

        // Cancelled, its line gives back what it took; undone, it is temporary again.
        pAs(BuyConfirmer);
        QCOMPARE(fRefusal([&] {
                     OrderBuyData::pConfirm(recNo, 1165, fVersion(recNo), 3, QStringLiteral("1403/02/07"),
                                            {});
                 }),
                 QString());
        QCOMPARE(fStates(recNo), QStringLiteral("3/3"));
        QCOMPARE(fOpen(1163, 1165, row), QStringLiteral("5"));
        pAs(BuyConfirmer);
        QCOMPARE(fRefusal([&] {
                     OrderBuyData::pConfirm(recNo, 1165, fVersion(recNo), 1, QStringLiteral("1403/02/07"),
                                            {});
                 }),
                 QString());
        QCOMPARE(fStates(recNo), QStringLiteral("1/1"));
        // One line confirmed at its own quantity leaves the document's state as it was.
        pAs(BuyConfirmer);
        QCOMPARE(fRefusal([&] {
                     OrderBuyData::pConfirm(recNo, 1165, fVersion(recNo), 1, QStringLiteral("1403/02/07"),
                                            {{{QStringLiteral("DRecNo"), fLineOf(recNo)},
                                              {QStringLiteral("DIndexStatus"), 2},
                                              {QStringLiteral("Qty"), QStringLiteral("3")}}});
                 }),
                 QString());
        QCOMPARE(fValue(QStringLiteral("SELECT concat_ws('/', h.IndexStatus, d.DIndexStatus, d.Qty::float8, "
                                       "d.PriQty::float8, h.RefSeconder) FROM Clr.Tbl_HeadOrderBuy h "
                                       "JOIN Clr.Tbl_DetailOrderBuy d ON d.RefRecNo = h.RecNo")),
                 QStringLiteral("1/2/3/3/7"));
        pAs(Buyer);
        QCOMPARE(fRefusal([&] { OrderBuyData::pDelete(recNo, 1165, fVersion(recNo)); }), QString());
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Clr.Tbl_DetailOrderBuy")), QStringLiteral("0"));
    }

    // An order a service purchase was made from stays, even once taken back to temporary; without one
    // it goes.
    void orderOfAServicePurchaseKept_data()
    {
        QTest::addColumn<bool>("servicePurchase");
        QTest::newRow("named by a service purchase") << true;
        QTest::newRow("named by none") << false;
    }

    void orderOfAServicePurchaseKept()
    {
        QFETCH(bool, servicePurchase);
        QString error;
        const int request = fBuy(1165, QStringLiteral("5"), 0, &error);
        QCOMPARE(error, QString());
        QCOMPARE(fConfirmBuy(request, 1165), QString());
        const int recNo = fBuy(1166, QStringLiteral("5"), fLineOf(request), &error);
        QCOMPARE(error, QString());
        if (servicePurchase)
            QVERIFY(fRun(
                QStringLiteral("INSERT INTO dbo.Tbl_Buy_HeadDocument (RecNo, Company, FiscalYear,"
                               " IndexDocument, DocumentDate, IssuantID, DocumentNo, IndexState, RefSale)"
                               " VALUES (70, 1, ?, 1013, '1403/02/10', 1, 1, 2, ?)"),
                {Year, recNo}));
        pAs(Buyer);
        QCOMPARE(fRefusal([&] { OrderBuyData::pDelete(recNo, 1166, fVersion(recNo)); }),
                 servicePurchase ? QStringLiteral("0:از این سفارش در خرید خدمات استفاده شده است.")
                                 : QString());
        pRestoreInstallation();
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Clr.Tbl_HeadOrderBuy WHERE RecNo = ?"), {recNo}),
                 servicePurchase ? QStringLiteral("1") : QStringLiteral("0"));
    }

    // Purchase requests from a workbook: read from its fourth row to the first row without number or date,
    // a description keeping its inner blank; each refused row reported, the valid rows made into their
    // documents; nothing without the right to issue requests.
    void fromWorkbook()
    {
        QTemporaryDir dir;
        XlsxWorkbook book;
        XlsxSheet sheet;
        const QList<QStringList> rows{
            {"7", "1403/02/05", "", "", "08", "", "09", "", "", "1001", "", "5", "دو کلمه"},
            {"7", "1403/02/05", "", "", "08", "", "09", "", "", "1001", "", "abc", ""},    // no quantity
            {"8", "1403/02/05", "", "", "08", "", "09", "", "", "9999", "", "1", ""},      // no such item
            {"9", "1404/02/05", "", "", "08", "", "09", "", "", "1001", "", "1", ""},      // another year
            {"10", "1403/02/06", "", "", "08", "", "09", "", "", "1001 ", "عدد", "2", ""}, // trailing blank
            {"", "1403/02/06", "", "", "08", "", "09", "", "", "1001", "", "2", ""},       // the end
            {"11", "1403/02/06", "", "", "08", "", "09", "", "", "1001", "", "2", ""}};    // not read
        for (int r = 0; r < rows.size(); ++r)
            for (int c = 0; c < rows[r].size(); ++c)
                if (!rows[r][c].isEmpty()) sheet.setValue(3 + r, c, rows[r][c]);
        book.sheets << sheet;
        const QString path = dir.filePath(QStringLiteral("requests.xlsx"));
        QString error;
        QVERIFY2(fWriteXlsx(path, book, error), qPrintable(error));
        QList<QVariantMap> read;
        QVERIFY2(OrderBuyData::fReadWorkbook(path, read, error), qPrintable(error));
        QCOMPARE(read.size(), 5);
        QCOMPARE(read[4].value(QStringLiteral("CodeObject")).toString(), QStringLiteral("1001"));

        pAs(BuyConfirmer);
        QCOMPARE(fRefusal([&] { OrderBuyData::fImport(1165, read); }),
                 QStringLiteral("0:کاربر اجازه اين عمل را ندارد"));
        pAs(Buyer);
        QStringList refused;
        for (const QVariantMap &row : OrderBuyData::fImport(1165, read))
            refused << row.value(QStringLiteral("RNDocument")).toString() + u':' +
                           row.value(QStringLiteral("DesError")).toString();
        QCOMPARE(refused, (QStringList{QStringLiteral("5:مقدار درخواست را وارد کنید."),
                                       QStringLiteral("6:کالا یافت نشد"),
                                       QStringLiteral("7:تاریخ ورودی باید در محدوده سال مالی باشد.")}));
        QCOMPARE(fValue(QStringLiteral("SELECT string_agg(concat_ws('/', h.DocumentDate, h.IndexStatus, "
                                       "d.RqstQty::float8, d.Des), ' | ' ORDER BY h.DocumentNo) "
                                       "FROM Clr.Tbl_HeadOrderBuy h JOIN Clr.Tbl_DetailOrderBuy d ON "
                                       "d.RefRecNo = h.RecNo")),
                 QStringLiteral("1403/02/05/1/5/دو کلمه | 1403/02/06/1/2"));
    }

    // A service line: of an active service of the company, in its unit, with no barcode; a line stored
    // before keeps its service once put out of use.
    void serviceLineRefused_data()
    {
        QTest::addColumn<QVariantMap>("change");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("in use") << QVariantMap{} << QString();
        QTest::newRow("no service") << QVariantMap{{QStringLiteral("RNObject"), QVariant()}}
                                    << QStringLiteral("1:کد  را وارد کنید");
        QTest::newRow("out of use") << QVariantMap{{QStringLiteral("RNObject"), 51}}
                                    << QStringLiteral("1:کد  را وارد کنید");
        QTest::newRow("other company") << QVariantMap{{QStringLiteral("RNObject"), 52}}
                                       << QStringLiteral("1:کد  را وارد کنید");
        // An item's key is no service.
        QTest::newRow("item's key") << QVariantMap{{QStringLiteral("RNObject"), Item}}
                                    << QStringLiteral("1:کد  را وارد کنید");
        QTest::newRow("other unit") << QVariantMap{{QStringLiteral("RNScruple"), 101}}
                                    << QStringLiteral("1:واحد سنجش را وارد کنید");
        QTest::newRow("barcode") << QVariantMap{{QStringLiteral("RNBarCode"), 77}}
                                 << QStringLiteral("1:بارکد ردیف از آن کالای ردیف نیست");
        QTest::newRow("no such kind") << QVariantMap{{QStringLiteral("KindOfService"), 3}}
                                      << QStringLiteral("1:نوع خرید نامعتبر است.");
    }

    void serviceLineRefused()
    {
        QFETCH(QVariantMap, change);
        QFETCH(QString, refusal);
        for (const int kind : {1165, 1166}) {
            QVariantMap line = fServiceLine(QStringLiteral("2"));
            line.insert(change);
            pAs(Buyer);
            int recNo = 0;
            QCOMPARE(fRefusal([&] { recNo = OrderBuyData::fSave(fBuyHeader(kind), {line}); }), refusal);
            if (!refusal.isEmpty()) continue;
            QCOMPARE(fValue(QStringLiteral("SELECT concat_ws('/', KindOfService, RNObject IS NULL, RNService, "
                                           "PriRqstQty::float8, ForRqstQty::float8, StockQty IS NULL) "
                                           "FROM Clr.Tbl_DetailOrderBuy WHERE RefRecNo = ?"),
                            {recNo}),
                     QStringLiteral("2/t/50/2/0/t"));
            // Put out of use, the stored line is saved again; a new line of it is refused.
            pRestoreInstallation();
            QVERIFY(fRun(QStringLiteral("UPDATE Sal.Tbl_DefineService SET Active = 0 WHERE RecNo = 50")));
            pAs(Buyer);
            QVariantMap again = fBuyHeader(kind);
            again.insert(QStringLiteral("RecNo"), recNo);
            again.insert(QStringLiteral("Version"), fVersion(recNo));
            QVariantMap stored = line;
            stored.insert(QStringLiteral("DRecNo"), fLineOf(recNo));
            stored.insert(QStringLiteral("RqstQty"), QStringLiteral("3"));
            QCOMPARE(fRefusal([&] { OrderBuyData::fSave(again, {stored, line}); }),
                     QStringLiteral("2:کد  را وارد کنید"));
            QCOMPARE(fRefusal([&] { OrderBuyData::fSave(again, {stored}); }), QString());
            pRestoreInstallation();
            QVERIFY(fRun(QStringLiteral("UPDATE Sal.Tbl_DefineService SET Active = 1 WHERE RecNo = 50")));
        }
    }

    // A service asked to be bought, confirmed, ordered in part and closed: the lines read back with the
    // service, counted in its one unit; an order takes no more of the request's line than is open, and no
    // warehouse receipt takes a service line.
    void serviceRequestToOrder()
    {
        pAs(Buyer);
        const int request = OrderBuyData::fSave(fBuyHeader(1165), {fServiceLine(QStringLiteral("1,250.5"))});
        pAs(BuyConfirmer);
        QCOMPARE(fRefusal([&] {
                     OrderBuyData::pConfirm(request, 1165, fVersion(request), 2, QStringLiteral("1403/02/07"),
                                            {{{QStringLiteral("DRecNo"), fLineOf(request)},
                                              {QStringLiteral("DIndexStatus"), 2},
                                              {QStringLiteral("Qty"), QStringLiteral("3.5")}}});
                 }),
                 QString());
        const int line = fLineOf(request);
        // As the window reads it, under the user's own rights.
        QSqlQuery rows(QSqlDatabase::database(Connection::Main));
        rows.prepare(QStringLiteral("SELECT concat_ws('/', KindOfService, RNObject, CodeObject, NameObject, "
                                    "PriScruple, RqstQty::float8, Qty::float8, PriQty::float8, ForQty::float8, "
                                    "Debris::float8) FROM Clr.Fun_OrderBuyRows(?)"));
        rows.addBindValue(request);
        QVERIFY2(rows.exec() && rows.next(), qPrintable(rows.lastError().text()));
        QCOMPARE(rows.value(0).toString(), QStringLiteral("2/50/S1/نصب/102/1250.5/3.5/3.5/0/3.5"));
        rows.prepare(QStringLiteral("SELECT concat_ws('/', CodeObject, NameObject) "
                                    "FROM Clr.Fun_OrderBuyPrint(ARRAY[?]::integer[])"));
        rows.addBindValue(request);
        QVERIFY2(rows.exec() && rows.next(), qPrintable(rows.lastError().text()));
        QCOMPARE(rows.value(0).toString(), QStringLiteral("S1/نصب"));
        QCOMPARE(fOpen(1165, 1166, line), QStringLiteral("3.5"));
        // Neither a receipt based on requests nor a purchase request is offered a service line.
        QCOMPARE(fOpen(1165, 1002, line), QStringLiteral("-"));

        // The order line takes the request line's kind and service whatever it is sent with.
        QString refusal;
        const int order = fBuy(1166, QStringLiteral("2"), line, &refusal);
        QCOMPARE(refusal, QString());
        QCOMPARE(fValue(QStringLiteral("SELECT concat_ws('/', KindOfService, RNObject IS NULL, RNService, "
                                       "PriRqstQty::float8) FROM Clr.Tbl_DetailOrderBuy WHERE RefRecNo = ?"),
                        {order}),
                 QStringLiteral("2/t/50/2"));
        QCOMPARE(fOpen(1165, 1166, line), QStringLiteral("1.5"));
        fBuy(1166, QStringLiteral("2"), line, &refusal);
        QCOMPARE(refusal, QStringLiteral("1:مقدار کالای \"نصب\" بیشتر از مانده سند مبنا (1.5) است."));
        QCOMPARE(fConfirmBuy(order, 1166), QString());

        // No goods are received against it.
        QCOMPARE(fOpen(1166, 1002, fLineOf(order)), QStringLiteral("-"));
        QCOMPARE(fCellarSave(1002, QStringLiteral("1"), 1166, fLineOf(order)),
                 QStringLiteral("1:سفارش خرید مبنا در وضعیت تایید نمی باشد."));
        QCOMPARE(fCellarSave(1002, QStringLiteral("1"), 1165, line),
                 QStringLiteral("1:درخواست خرید مبنا در وضعیت تایید نمی باشد."));
        // The ordered request is not changed in confirmation.
        pAs(BuyConfirmer);
        QCOMPARE(fRefusal([&] {
                     OrderBuyData::pConfirm(request, 1165, fVersion(request), 3, QStringLiteral("1403/02/08"), {});
                 }),
                 QStringLiteral("0:کالای \"S1 نصب\" در سفارش خرید استفاده شده است."));
        pAs(BuyConfirmer);
        QCOMPARE(OrderBuyData::fClose(order, fVersion(order), 0, false), 1);
        QCOMPARE(fStates(order), QStringLiteral("4/4"));
        // The database holds a temporary line to one of an item and a service, for every writer.
        pAs(Buyer);
        const int draft = OrderBuyData::fSave(fBuyHeader(1165), {fServiceLine(QStringLiteral("1"))});
        pRestoreInstallation();
        const QString update = QStringLiteral("UPDATE Clr.Tbl_DetailOrderBuy SET %1 WHERE RefRecNo = ?");
        QVERIFY(fRun(update.arg(QStringLiteral("Des = 'x'")), {draft}));
        QVERIFY(!fRun(update.arg(QStringLiteral("RNObject = 1")), {draft}));
        QVERIFY(!fRun(update.arg(QStringLiteral("KindOfService = 1")), {draft}));
        QVERIFY(!fRun(update.arg(QStringLiteral("RNService = NULL")), {draft}));
    }

    // A request or order past temporary is changed by no writer: its save and delete, the installation's
    // direct writes of what was issued, its state or a line's set back or jumped past its steps, a received
    // line's confirmed quantity, a user who switches the step back on by hand; it goes back only by its
    // own steps (reopened, the confirmation undone) and is then saved again.
    void statesHeld_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("refusal");
        const QString past = QStringLiteral("در وضعیت تایید می باشد.");
        const QString noStep = QStringLiteral("وضعیت سند اجازه این عمل را نمی دهد.");
        for (const int state : {2, 3, 4}) {
            QTest::addRow("%d: saved", state) << state << "save" << past;
            QTest::addRow("%d: deleted", state) << state << "delete" << past;
            QTest::addRow("%d: the switch of the steps back, by the user", state)
                << state << "SELECT Main.SP_SwitchRule('Clr.OrderBuyBack', true)"
                << "permission denied";
            QTest::addRow("%d: back to temporary by the user directly", state)
                << state << "user:UPDATE Clr.Tbl_HeadOrderBuy SET IndexStatus = 1 WHERE RecNo = %1"
                << "permission denied";
            QTest::addRow("%d: a line's quantity changed by the user directly", state)
                << state << "user:UPDATE Clr.Tbl_DetailOrderBuy SET PriQty = 9, Qty = 9 WHERE RefRecNo = %1"
                << "permission denied";
            QTest::addRow("%d: its title changed directly", state)
                << state << "UPDATE Clr.Tbl_HeadOrderBuy SET Title = 'x' WHERE RecNo = %1" << past;
            QTest::addRow("%d: deleted directly", state)
                << state << "DELETE FROM Clr.Tbl_HeadOrderBuy WHERE RecNo = %1" << past;
            QTest::addRow("%d: back to temporary directly", state)
                << state << "UPDATE Clr.Tbl_HeadOrderBuy SET IndexStatus = 1 WHERE RecNo = %1" << noStep;
            QTest::addRow("%d: a line's requested quantity changed directly", state)
                << state
                << "UPDATE Clr.Tbl_DetailOrderBuy SET RqstQty = 1, PriRqstQty = 1 WHERE RefRecNo = %1"
                << past;
            QTest::addRow("%d: a line added directly", state)
                << state
                << "INSERT INTO Clr.Tbl_DetailOrderBuy (DRecNo, Company, RefRecNo, DIndexDocument, Row, "
                   "RNObject, "
                   "RNScruple, RqstQty) SELECT 9900, 1, %1, IndexDocument, 9, 1, 101, 1 FROM "
                   "Clr.Tbl_HeadOrderBuy "
                   "WHERE RecNo = %1"
                << past;
            QTest::addRow("%d: a line deleted directly", state)
                << state << "DELETE FROM Clr.Tbl_DetailOrderBuy WHERE RefRecNo = %1" << past;
            QTest::addRow("%d: a line back to temporary directly", state)
                << state << "UPDATE Clr.Tbl_DetailOrderBuy SET DIndexStatus = 1 WHERE RefRecNo = %1"
                << noStep;
        }
        QTest::addRow("4: reopened directly")
            << 4 << "UPDATE Clr.Tbl_HeadOrderBuy SET IndexStatus = 2 WHERE RecNo = %1" << noStep;
        QTest::addRow("3: closed directly")
            << 3 << "UPDATE Clr.Tbl_HeadOrderBuy SET IndexStatus = 4 WHERE RecNo = %1" << noStep;
        QTest::addRow("2: a received line's confirmed quantity changed directly")
            << -2 << "UPDATE Clr.Tbl_DetailOrderBuy SET Qty = 1, PriQty = 1 WHERE RefRecNo = %1"
            << "از رکورد فوق در عملیات های بعدی استفاده شده است.";
        QTest::addRow("2: a received line cancelled directly")
            << -2
            << "UPDATE Clr.Tbl_DetailOrderBuy SET DIndexStatus = 3, Qty = NULL, PriQty = 0 WHERE RefRecNo = "
               "%1"
            << "از رکورد فوق در عملیات های بعدی استفاده شده است.";
    }
    void statesHeld()
    {
        QFETCH(int, state);
        QFETCH(QString, sql);
        QFETCH(QString, refusal);
        // An order of 5 on a confirmed purchase request, confirmed; cancelled, closed or received from.
        QString error;
        const int request = fBuy(1165, QStringLiteral("5"), 0, &error);
        QCOMPARE(error, QString());
        QCOMPARE(fConfirmBuy(request, 1165), QString());
        const int recNo = fBuy(1166, QStringLiteral("5"), fLineOf(request), &error);
        QCOMPARE(error, QString());
        pAs(BuyConfirmer);
        QCOMPARE(fRefusal([&] {
                     OrderBuyData::pConfirm(recNo, 1166, fVersion(recNo), state == 3 ? 3 : 2,
                                            QStringLiteral("1403/02/07"), {});
                 }),
                 QString());
        if (state == 4) QCOMPARE(OrderBuyData::fClose(recNo, fVersion(recNo), 0, false), 1);
        if (state < 0) QCOMPARE(fCellarSave(1002, QStringLiteral("2"), 1166, fLineOf(recNo)), QString());
        const QString shown = QStringLiteral(
            "SELECT concat_ws('/', h.IndexStatus, h.Title, string_agg(concat_ws(' ', d.DIndexStatus, "
            "d.RqstQty::float8, d.Qty::float8, d.PriQty::float8), ',')) FROM Clr.Tbl_HeadOrderBuy h "
            "JOIN Clr.Tbl_DetailOrderBuy d ON d.RefRecNo = h.RecNo WHERE h.RecNo = ? GROUP BY h.RecNo");
        const QString before = fValue(shown, {recNo});
        if (sql == u"save" || sql == u"delete") {
            pAs(Buyer);
            error = fRefusal([&] {
                if (sql == u"delete") {
                    OrderBuyData::pDelete(recNo, 1166, fVersion(recNo));
                    return;
                }
                QVariantMap header = fBuyHeader(1166);
                header.insert(QStringLiteral("RecNo"), recNo);
                header.insert(QStringLiteral("Version"), fVersion(recNo));
                QVariantMap line = fBuyLine(QStringLiteral("4"), fLineOf(request));
                line.insert(QStringLiteral("DRecNo"), fLineOf(recNo));
                OrderBuyData::fSave(header, {line});
            });
        } else if (sql.startsWith(u"SELECT Main")) {
            pAs(BuyConfirmer);
            error = fUserMessage(sql);
        } else if (sql.startsWith(u"user:")) {
            pAs(BuyConfirmer);
            error = fUserMessage(sql.mid(5).arg(recNo));
        } else {
            QSqlQuery q(QSqlDatabase::database(TestDatabase::Installation, false));
            if (!q.exec(sql.arg(recNo))) error = q.lastError().databaseText();
        }
        QVERIFY2(error.contains(refusal), qPrintable(error));
        pRestoreInstallation();
        QCOMPARE(fValue(shown, {recNo}), before);
        if (state < 0) return;
        // The way back: its own steps, then a save.
        pAs(BuyConfirmer);
        if (state == 4) QCOMPARE(OrderBuyData::fClose(recNo, fVersion(recNo), 0, true), 1);
        QCOMPARE(fRefusal([&] {
                     OrderBuyData::pConfirm(recNo, 1166, fVersion(recNo), 1, QStringLiteral("1403/02/07"),
                                            {});
                 }),
                 QString());
        QCOMPARE(fStates(recNo), QStringLiteral("1/1"));
        pAs(Buyer);
        QVariantMap header = fBuyHeader(1166);
        header.insert(QStringLiteral("RecNo"), recNo);
        header.insert(QStringLiteral("Version"), fVersion(recNo));
        QVariantMap line = fBuyLine(QStringLiteral("4"), fLineOf(request));
        line.insert(QStringLiteral("DRecNo"), fLineOf(recNo));
        QCOMPARE(fRefusal([&] { OrderBuyData::fSave(header, {line}); }), QString());
    }

    // Users' roles cannot get round the functions: direct writes of the tables, with the switches set by
    // hand, change nothing.
    void directWritesRefused_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::newRow("confirm by update")
            << QStringLiteral("UPDATE Clr.Tbl_DetailOrderBuy SET DIndexStatus = 2, "
                              "PriQty = 99");
        QTest::newRow("header by update")
            << QStringLiteral("UPDATE Clr.Tbl_HeadOrderBuy SET IndexStatus = 2");
        QTest::newRow("insert") << QStringLiteral(
            "INSERT INTO Clr.Tbl_HeadOrderBuy (Company, RecNo, FiscalYear, IndexDocument, "
            "DocumentNo, IndexStatus) VALUES (1, 77, '1403/01/01', 1166, 77, 2)");
        QTest::newRow("delete") << QStringLiteral("DELETE FROM Clr.Tbl_DetailOrderBuy");
    }

    void directWritesRefused()
    {
        QFETCH(QString, sql);
        QString refusal;
        fBuy(1165, QStringLiteral("2"), 0, &refusal);
        QCOMPARE(refusal, QString());
        pAs(BuyConfirmer);
        QSqlQuery q(QSqlDatabase::database(Connection::Main));
        QVERIFY(q.exec(QStringLiteral("SELECT set_config('tarvanel.IsDisableTriggers', '1', false)")));
        QVERIFY(!q.exec(sql));
        pRestoreInstallation();
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT concat_ws('/', h.IndexStatus, d.DIndexStatus, d.PriQty::float8, "
                     "count(*) OVER ()) FROM Clr.Tbl_HeadOrderBuy h JOIN Clr.Tbl_DetailOrderBuy d "
                     "ON d.RefRecNo = h.RecNo")),
                 QStringLiteral("1/1/0/1"));
    }

    // Two users take the last 4 of a request row at once, by warehouse issues or by purchase requests: the
    // second waits for the first's lock on the row, then finds nothing open and is refused.
    void twoTakersAtOnce_data()
    {
        QTest::addColumn<bool>("purchase");
        QTest::newRow("issues") << false;
        QTest::newRow("purchase requests") << true;
    }

    void twoTakersAtOnce()
    {
        QFETCH(bool, purchase);
        QCOMPARE(fCellarSave(1002, QStringLiteral("10")), QString());
        const int row = fConfirmedRequest(QStringLiteral("4"));
        if (purchase) {
            // Nothing in stock, so the whole request is to be bought.
            QCOMPARE(fCellarSave(1122, QStringLiteral("10")), QString());
        }
        const int user = purchase ? Buyer : Keeper;
        pAs(user);
        QSqlDatabase main = QSqlDatabase::database(Connection::Main);
        QVERIFY(main.transaction());
        if (purchase)
            OrderBuyData::fSave(fBuyHeader(1165), {fBuyLine(QStringLiteral("4"), row)});
        else
            CellarDocumentsData::fSave(fCellarHeader(1122, QStringLiteral("1403/03/01")),
                                       QList{fCellarLine(QStringLiteral("4"), 1163, row)});
        const QString secondCall =
            purchase
                ? QStringLiteral(
                      "SELECT Clr.SP_SaveOrderBuy('{\"IndexDocument\":1165,\"FiscalYear\":\"1403/01/01\","
                      "\"DocumentDate\":\"1403/02/05\",\"RefCostCenter\":8,\"RefProject\":9}', "
                      "'[{\"RecNoAdvert\":%1,\"RNObject\":1,\"RNScruple\":101,\"RqstQty\":\"4\"}]')")
                : QStringLiteral(
                      "SELECT dbo.SP_Clr_SaveDocument('{\"IndexDocument\":1122,\"FiscalYear\":"
                      "\"1403/01/01\",\"DocumentDate\":\"1403/03/01\",\"RNCellar\":500,\"RNFormal\":7,"
                      "\"RNCostCenter\":8,\"RNProject\":9,\"IndexState\":1}', '[{\"RNObject\":1,"
                      "\"RNScruple\":101,\"Value\":\"4\",\"IndexAdvert\":1163,\"RecNoAdvert\":%1}]')");
        const QString secondError =
            fSecondSessionAfterWait(1, user, Password, secondCall.arg(row), [&] { return main.commit(); });
        QVERIFY2(secondError.contains(QStringLiteral("بیشتر از مانده سند مبنا (0)")),
                 qPrintable(secondError));
        pRestoreInstallation();
        QCOMPARE(fValue(QStringLiteral(
                            "SELECT (SELECT count(*) FROM Tbl_Clr_DetailDocument WHERE RecNoAdvert = ?) + "
                            "(SELECT count(*) FROM Clr.Tbl_DetailOrderBuy WHERE RecNoAdvert = ?)"),
                        {row, row}),
                 QStringLiteral("1"));
    }
};

QTEST_MAIN(tst_OrderBuy)
#include "tst_orderbuy.moc"
