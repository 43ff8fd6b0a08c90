#include "TestDatabase.h"
#include "UserRoles.h"
#include "data/Session.h"
#include "requests/Unit_Clr_RqstObjectData.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
const QString Year = QStringLiteral("1403/01/01");
constexpr int Requester = 3;
constexpr int Confirmer = 4;
constexpr int NoRights = 2;
constexpr int Keeper = 5;
constexpr int OtherCompanyUser = 6;
constexpr int CostCenter = 8;
constexpr int Cellar = 500;

QVariantMap fHeader(int kind = 0, const QString &date = QStringLiteral("1403/02/01"), int recNo = 0,
                    int state = 1)
{
    return {{QStringLiteral("RecNo"), recNo},         {QStringLiteral("IndexState"), state},
            {QStringLiteral("FiscalYear"), Year},     {QStringLiteral("RqstDate"), date},
            {QStringLiteral("IndexBase"), kind},      {QStringLiteral("RNCellar"), CostCenter},
            {QStringLiteral("RNFormal"), CostCenter}, {QStringLiteral("RNCostCenter"), CostCenter}};
}

// A transfer request: a warehouse asks, another consumes.
QVariantMap fTransfer(int recNo = 0)
{
    QVariantMap h = fHeader(5, QStringLiteral("1403/02/01"), recNo);
    h.insert(QStringLiteral("RNCellar"), 500);
    h.insert(QStringLiteral("RNFormal"), 501);
    return h;
}

QVariantMap fLine(int object, const QString &requested, int unit = 101, int drecNo = 0)
{
    return {{QStringLiteral("DRecNo"), drecNo},
            {QStringLiteral("RNObject"), object},
            {QStringLiteral("RNScruple"), unit},
            {QStringLiteral("ValueTotal"), requested}};
}

QVariantMap fConfirmLine(int drecNo, const QString &value, int receipt = 0)
{
    return {{QStringLiteral("DRecNo"), drecNo},
            {QStringLiteral("Value"), value},
            {QStringLiteral("IndexReceipt"), receipt}};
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

void pAs(int user, int company = 1)
{
    QCOMPARE(fConnectAs(company, user, Password), QString());
    Session.CompanyCode = company;
    Session.UserCode = user;
}

// The keys of a request's rows in line order.
QList<int> fRowKeys(int recNo)
{
    QList<int> keys;
    QSqlQuery q(QSqlDatabase::database(TestDatabase::Installation, false));
    q.prepare(QStringLiteral("SELECT DRecNo FROM Tbl_Clr_DetailDocument WHERE RefRecNo = ? ORDER BY Row"));
    q.addBindValue(recNo);
    q.exec();
    while (q.next())
        keys.append(q.value(0).toInt());
    return keys;
}

// The delivery text and what is left of each row of a request, as the session's user reads them.
QString fRowsShown(int recNo)
{
    QSqlQuery q(QSqlDatabase::database(Connection::Main));
    q.prepare(
        QStringLiteral("SELECT string_agg(concat_ws('/', NameReceipt, Debris::float8), ' ' ORDER BY Row) "
                       "FROM Clr.Fun_RqstRows(?)"));
    q.addBindValue(recNo);
    if (!q.exec() || !q.next()) return q.lastError().text();
    return q.value(0).toString();
}

// A row of another document (a purchase request) that takes part of a request row.
void pServe(int drecNo, const QString &quantity)
{
    QVERIFY(
        fRun(QStringLiteral("INSERT INTO Tbl_Clr_HeadDocument (Company, RecNo, FiscalYear, IndexDocument, "
                            "DocumentNo, DocumentDate) VALUES (1, 900, '1403/01/01', 1165, 1, '1403/03/01')"
                            " ON CONFLICT DO NOTHING")));
    QVERIFY(fRun(QStringLiteral(
                     "INSERT INTO Tbl_Clr_DetailDocument (Company, DRecNo, RefRecNo, RNObject, "
                     "RNScruple, Value, PriValue, DIndexDocument, RecNoAdvert, IndexAdvert) "
                     "SELECT 1, 1000 + r.DRecNo, 900, r.RNObject, r.RNScruple, ?::numeric, ?::numeric, 1165, "
                     "r.DRecNo, 1163 FROM Tbl_Clr_DetailDocument r WHERE r.DRecNo = ?"),
                 {quantity, quantity, drecNo}));
}
} // namespace

// Goods requests on the server, whoever writes: entry's checks and numbers, confirmation with its unit
// conversion, its cancellation and deletion each along the states and with its own right, two confirmers
// at once, users' direct writes and another company's requests; and the stock on hand from the kept stock.
class tst_RqstObject : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (1, 'یک'), (2, 'دو');"
            "INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, StartFiscalYear, EndFiscalYear)"
            " VALUES (1, 1, '1403/01/01', '1403/12/29'), (2, 2, '1403/01/01', '1403/12/29');"
            "INSERT INTO Tbl_Clr_DefineObject (RecNo, Company, CodeObject, NameObject, RNScruple, "
            "RNSecScruple, Each, Equal)"
            " VALUES (1, 1, '1001', 'پیچ', 101, NULL, 0, 0), (2, 1, '1002', 'مهره', 101, 107, 12, 1),"
            " (3, 2, '1003', 'واشر', 101, NULL, 0, 0);"
            "INSERT INTO Tbl_Clr_DefineCellar (RecNo, Company, CodeCellar, NameCellar, CodeFormal)"
            " VALUES (500, 1, '101', 'انبار الف', '001'), (501, 1, '102', 'انبار ب', '002');"
            "INSERT INTO Tbl_Acc_DefineCostCenter (Company, RecNo, CodeCostCenter, NameCostCenter, Active)"
            " VALUES (1, 8, '08', 'تولید', 1), (1, 9, '09', 'بسته', 0), (2, 8, '08', 'تولید', 1)")));
        // Purchase contracts: 1 holds 10 screws less 2 by an amendment, and 24 nuts; 2 is inactive; 3 names
        // screws only; 4 is another company's.
        QVERIFY(fRunAsSteps(QStringLiteral(
            "INSERT INTO dbo.Tbl_Buy_DefineTreaty (RecNo, Company, TreatyNo, RefProject, RNCompany, IsActive) "
            "VALUES (1, 1, 'T-1', 1, 1, 1), (2, 1, 'T-2', 1, 1, 0), (3, 1, 'T-3', 1, 1, 1), (4, 2, 'T-4', 1, 1, 1);"
            "INSERT INTO dbo.Tbl_Buy_DetailTreaty (RecNo, Company, RefTreaty, Priority, IndexKind) VALUES "
            "(1, 1, 1, 1, 1), (3, 1, 2, 1, 1), (4, 1, 3, 1, 1), (5, 2, 4, 1, 1);"
            "INSERT INTO dbo.Tbl_Buy_ObjectTreaty (DRecNo, Company, RefRecNo, Row, KindOfService, RefObject, PriQty) "
            "VALUES (1, 1, 1, 1, 1, 1, 10), (2, 1, 1, 2, 1, 2, 24), (4, 1, 3, 1, 1, 1, 10), "
            "(5, 1, 4, 1, 1, 1, 10), (6, 2, 5, 1, 1, 3, 10);"
            "INSERT INTO dbo.Tbl_Buy_DetailTreaty (RecNo, Company, RefTreaty, Priority, IndexKind) VALUES "
            "(2, 1, 1, 2, -1);"
            "INSERT INTO dbo.Tbl_Buy_ObjectTreaty (DRecNo, Company, RefRecNo, Row, KindOfService, RefObject, PriQty) "
            "VALUES (3, 1, 2, 1, 1, 1, 2)")));
        pAddUser(Requester, QStringLiteral("درخواست کننده"), Password, {1229, 1231, 1232, 1233});
        pAddUser(Confirmer, QStringLiteral("تایید کننده"), Password, {1230, 1234, 1373, 1235, 1236});
        pAddUser(NoRights, QStringLiteral("بی حق"), Password);
        pAddUser(Keeper, QStringLiteral("انباردار"), Password, {1229});
        pAddUser(OtherCompanyUser, QStringLiteral("دیگری"), Password,
                 {1229, 1230, 1231, 1232, 1233, 1373, 1235, 1236}, 2);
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
        QVERIFY(fRunAsSteps(
            QStringLiteral("DELETE FROM Tbl_Clr_DetailDocument; DELETE FROM Tbl_Clr_HeadDocument;"
                           "DELETE FROM Tbl_Main_FiscalYearNumber; DELETE FROM Tbl_Main_DocumentNumber;"
                           "UPDATE Tbl_Clr_SetupDocuments SET Project = 0 WHERE IndexKind = 1163")));
    }

    // Entry's checks: each refused header or row names its fault (a row its position); nothing is written.
    void entryChecks_data()
    {
        QTest::addColumn<QVariantMap>("header");
        QTest::addColumn<QList<QVariantMap>>("lines");
        QTest::addColumn<QString>("refusal");
        const QList<QVariantMap> one{fLine(1, QStringLiteral("5"))};
        QVariantMap h = fHeader(8);
        QTest::newRow("kind") << h << one << QStringLiteral("0:نوع درخواست نامعتبر مي باشد.");
        QTest::newRow("date outside the year")
            << fHeader(0, QStringLiteral("1404/01/05")) << one
            << QStringLiteral("0:تاریخ ورودی باید در محدوده سال مالی باشد.");
        QTest::newRow("date") << fHeader(0, QStringLiteral("1403/13/01")) << one
                              << QStringLiteral("0:تاریخ درخواست نامعتبر مي باشد.");
        h = fHeader(5);
        QTest::newRow("requester of another kind")
            << h << one << QStringLiteral("0:لطفا درخواسـت کـننده را وارد کنيد.");
        h = fTransfer();
        h.insert(QStringLiteral("RNFormal"), CostCenter);
        QTest::newRow("consumer of another kind")
            << h << one << QStringLiteral("0:لطفا مصــرف کـــنـنـده را وارد کنيد.");
        h = fHeader(0);
        h.insert(QStringLiteral("RNCostCenter"), 9);
        QTest::newRow("inactive cost centre")
            << h << one << QStringLiteral("0:لطفا مرکز مسئولیت را وارد کنيد.");
        QTest::newRow("no rows") << fHeader() << QList<QVariantMap>{}
                                 << QStringLiteral("0:خطایی در هم زمانی ذخیره داده بوجود آمده است");
        QTest::newRow("no item") << fHeader() << QList<QVariantMap>{fLine(1, "1"), fLine(0, "1")}
                                 << QStringLiteral("2:کد کالا را وارد کنید");
        QTest::newRow("another item's unit") << fHeader() << QList<QVariantMap>{fLine(1, "1", 107)}
                                             << QStringLiteral("1:واحد سنجش را وارد کنید");
        QTest::newRow("another company's item")
            << fHeader() << QList<QVariantMap>{fLine(3, "1")} << QStringLiteral("1:کد کالا را وارد کنید");
        QTest::newRow("nothing requested") << fHeader() << QList<QVariantMap>{fLine(2, "0", 107)}
                                           << QStringLiteral("1:مقدار کالا را وارد کنید");
    }

    void entryChecks()
    {
        QFETCH(QVariantMap, header);
        QFETCH(QList<QVariantMap>, lines);
        QFETCH(QString, refusal);
        pAs(Requester);
        QCOMPARE(fRefusal([&] { RqstObjectData::fSave(header, lines); }), refusal);
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Clr_HeadDocument")), QStringLiteral("0"));
    }

    // Under a purchase contract a request asks only for the contract's goods, and per item, in the main unit
    // and over all its rows, for no more than the contract's active details hold net less what the other
    // documents under the contract confirmed (a temporary one confirms nothing); an inactive contract or
    // another company's is refused.
    void contractBound_data()
    {
        QTest::addColumn<int>("treaty");
        QTest::addColumn<QList<QVariantMap>>("lines");
        QTest::addColumn<QString>("refusal");
        const QString over = QStringLiteral("مقدار کالای %1 بیشتر از مقدار قرارداد است");
        QTest::newRow("within") << 1 << QList<QVariantMap>{fLine(1, "5"), fLine(2, "2", 107)} << QString();
        QTest::newRow("over the net quantity") << 1 << QList<QVariantMap>{fLine(2, "1", 107), fLine(1, "6")}
                                               << QStringLiteral("2:") + over.arg(QStringLiteral("پیچ"));
        QTest::newRow("rows of one item add up")
            << 1 << QList<QVariantMap>{fLine(1, "3"), fLine(1, "3")}
            << QStringLiteral("1:") + over.arg(QStringLiteral("پیچ"));
        QTest::newRow("second unit in the main unit")
            << 1 << QList<QVariantMap>{fLine(2, "3", 107)} << QStringLiteral("1:") + over.arg(QStringLiteral("مهره"));
        QTest::newRow("item off the contract") << 3 << QList<QVariantMap>{fLine(1, "1"), fLine(2, "1", 107)}
                                               << QStringLiteral("2:کالای انتخاب شده در قرارداد وجود ندارد.");
        QTest::newRow("inactive contract")
            << 2 << QList<QVariantMap>{fLine(1, "1")} << QStringLiteral("0:قرارداد انتخاب شده وجود ندارد.");
        QTest::newRow("another company's contract")
            << 4 << QList<QVariantMap>{fLine(1, "1")} << QStringLiteral("0:قرارداد انتخاب شده وجود ندارد.");
    }

    void contractBound()
    {
        QFETCH(int, treaty);
        QFETCH(QList<QVariantMap>, lines);
        QFETCH(QString, refusal);
        // Another request under contract 1 confirmed 3 screws; a temporary one asks 100 and counts nothing.
        QVERIFY(fRunAsSteps(QStringLiteral(
            "INSERT INTO Tbl_Clr_HeadDocument (Company, RecNo, FiscalYear, IndexDocument, DocumentNo, RqstDate, "
            "DocumentDate, IndexState, RefTreaty) VALUES (1, 800, '1403/01/01', 1163, 50, '1403/01/10', '', 1, 1), "
            "(1, 801, '1403/01/01', 1163, 51, '1403/01/10', '', 1, 1);"
            "INSERT INTO Tbl_Clr_DetailDocument (Company, DRecNo, RefRecNo, RNObject, RNScruple, ValueTotal, "
            "Value, PriValue, DIndexDocument) VALUES (1, 800, 800, 1, 101, 3, 3, 3, 1163), "
            "(1, 801, 801, 1, 101, 100, 0, 0, 1163);"
            "UPDATE Tbl_Clr_HeadDocument SET IndexState = 2 WHERE RecNo = 800")));
        pAs(Requester);
        QVariantMap header = fHeader();
        header.insert(QStringLiteral("RefTreaty"), treaty);
        int recNo = 0;
        QCOMPARE(fRefusal([&] { recNo = RqstObjectData::fSave(header, lines); }), refusal);
        QCOMPARE(fValue(QStringLiteral("SELECT coalesce(max(RefTreaty), 0) FROM Tbl_Clr_HeadDocument WHERE RecNo = ?"),
                        {recNo}),
                 QString::number(refusal.isEmpty() ? treaty : 0));
    }

    // A kind without consumer stores none, on the header and the rows; numbers run on from the range's
    // first; a typed number must be free and inside the range; the request moves no stock.
    void entryNumbersAndConsumer()
    {
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_FiscalYearNumber (Company, RecNo, StartFiscalYear, Automatic, StartNumber, "
            "EndNumber) VALUES (1, 1, '1403/01/01', 1, 100, 101);"
            "INSERT INTO Tbl_Main_DocumentNumber (Company, RecNo, IndexDocument) VALUES (1, 1, 1163)")));
        pAs(Requester);
        const int first = RqstObjectData::fSave(fHeader(0), {fLine(1, "5"), fLine(2, "2", 107)});
        const int second = RqstObjectData::fSave(fTransfer(), {fLine(1, "1")});
        QCOMPARE(fValue(QStringLiteral("SELECT string_agg(concat_ws('/', DocumentNo, coalesce(RNFormal, 0), "
                                       "IndexState, IssuantID, SeconderID), ' ' ORDER BY DocumentNo) "
                                       "FROM Tbl_Clr_HeadDocument")),
                 QStringLiteral("100/0/1/3/0 101/501/1/3/0"));
        QCOMPARE(fValue(QStringLiteral(
                            "SELECT string_agg(concat_ws('/', RefRecNo = ?, Row, coalesce(RNDFormal, 0), "
                            "ValueTotal::float8, Value::float8), ' ' ORDER BY RefRecNo, Row) "
                            "FROM Tbl_Clr_DetailDocument"),
                        {first}),
                 QStringLiteral("t/1/0/5/0 t/2/0/2/0 f/1/501/1/0"));
        QCOMPARE(fRefusal([] { RqstObjectData::fSave(fHeader(0), {fLine(1, "5")}); }),
                 QStringLiteral("0:شماره رسید در محدوده تعریف شده نمی باشد."));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Clr.Tbl_Stock")), QStringLiteral("0"));

        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Main_FiscalYearNumber SET Automatic = 0, EndNumber = 200")));
        pAs(Requester);
        QVariantMap typed = fHeader(0);
        typed.insert(QStringLiteral("DocumentNo"), 101);
        QCOMPARE(fRefusal([&] { RqstObjectData::fSave(typed, {fLine(1, "1")}); }),
                 QStringLiteral("0:شماره درخواست تکراري مي باشد"));
        // Saving a request again keeps its own number from counting as taken.
        QVariantMap again = fTransfer(second);
        again.insert(QStringLiteral("DocumentNo"), 101);
        const QList<int> keys = fRowKeys(second);
        QCOMPARE(fRefusal([&] {
                     RqstObjectData::fSave(again, {fLine(1, "3", 101, keys.value(0)), fLine(2, "1", 107)});
                 }),
                 QString());
        QCOMPARE(
            fValue(QStringLiteral("SELECT string_agg(concat_ws('/', Row, ValueTotal::float8), ' ' ORDER BY "
                                  "Row) FROM Tbl_Clr_DetailDocument WHERE RefRecNo = ?"),
                   {second}),
            QStringLiteral("1/3 2/1"));
        QCOMPARE(fRowKeys(second).value(0), keys.value(0));
    }

    // With the numbering's "Request" set, each requester's numbers run from the range's first, and a typed
    // number is taken only among the same requester's requests.
    void numbersPerRequester()
    {
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_FiscalYearNumber (Company, RecNo, StartFiscalYear, Automatic, StartNumber, "
            "EndNumber, Request) VALUES (1, 1, '1403/01/01', 1, 100, 200, 1);"
            "INSERT INTO Tbl_Main_DocumentNumber (Company, RecNo, IndexDocument) VALUES (1, 1, 1163)")));
        pAs(Requester);
        for (const QVariantMap &header : {fHeader(0), fTransfer(), fHeader(0)})
            QCOMPARE(fRefusal([&] { RqstObjectData::fSave(header, {fLine(1, "1")}); }), QString());
        QCOMPARE(fValue(QStringLiteral("SELECT string_agg(concat_ws('/', RNCellar, DocumentNo), ' ' ORDER BY "
                                       "RecNo) FROM Tbl_Clr_HeadDocument")),
                 QStringLiteral("8/100 500/100 8/101"));
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Main_FiscalYearNumber SET Automatic = 0")));
        pAs(Requester);
        QVariantMap typed = fTransfer();
        typed.insert(QStringLiteral("DocumentNo"), 101);
        QCOMPARE(fRefusal([&] { RqstObjectData::fSave(typed, {fLine(1, "1")}); }), QString());
        typed.insert(QStringLiteral("DocumentNo"), 100);
        QCOMPARE(fRefusal([&] { RqstObjectData::fSave(typed, {fLine(1, "1")}); }),
                 QStringLiteral("0:شماره درخواست تکراري مي باشد"));
    }

    // A row's barcode must be one of its item's, for the request's save and for a direct write alike.
    void barcodeOfTheRowsItem()
    {
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Clr_ObjectBarCode (RecNo, Company, RNObject, RNScruple, BarCode, Priority)"
            " VALUES (41, 1, 1, 101, '6260041', 1) ON CONFLICT DO NOTHING")));
        pAs(Requester);
        QVariantMap line = fLine(1, "1");
        line.insert(QStringLiteral("RNBarCode"), 41);
        QCOMPARE(fRefusal([&] { RqstObjectData::fSave(fHeader(0), {line}); }), QString());
        line.insert(QStringLiteral("RNObject"), 2);
        QCOMPARE(fRefusal([&] { RqstObjectData::fSave(fHeader(0), {line}); }),
                 QStringLiteral("1:بارکد ردیف از آن کالای ردیف نیست"));
        pRestoreInstallation();
        QVERIFY(!fRun(QStringLiteral("UPDATE Tbl_Clr_DetailDocument SET RNObject = 2 WHERE RNBarCode = 41")));
    }

    // The life of a request: confirmed with its units converted, the date not before the request's;
    // confirmed again by another confirmer; the confirmation taken back only while nothing was
    // delivered, and then to no confirmed quantity in either unit; deleted only while temporary. Each step
    // needs its own right, and the other user's right does not do.
    void lifecycle()
    {
        pAs(Requester);
        const int recNo = RqstObjectData::fSave(fHeader(0, QStringLiteral("1403/02/10")),
                                                {fLine(1, "5"), fLine(2, "10", 107)});
        const QList<int> rows = fRowKeys(recNo);
        const QList<QVariantMap> all{fConfirmLine(rows[0], "4"), fConfirmLine(rows[1], "10")};
        QCOMPARE(fRefusal([&] { RqstObjectData::pConfirm(recNo, 1, QStringLiteral("1403/02/10"), all); }),
                 QStringLiteral("0:کاربر اجازه اين عمل را ندارد"));

        pAs(Confirmer);
        QCOMPARE(fRefusal([&] { RqstObjectData::pConfirm(recNo, 1, QStringLiteral("1403/02/09"), all); }),
                 QStringLiteral("0:تاریخ تایید نمی تواند کوچکتر از تاریخ درخواست باشد."));
        QCOMPARE(fRefusal([&] { RqstObjectData::fSave(fHeader(0, "1403/02/10", recNo), {fLine(1, "1")}); }),
                 QStringLiteral("0:کاربر اجازه اين عمل را ندارد"));
        QCOMPARE(fRefusal([&] { RqstObjectData::pDelete(recNo, 1); }),
                 QStringLiteral("0:کاربر اجازه اين عمل را ندارد"));
        QCOMPARE(fRefusal([&] { RqstObjectData::pConfirm(recNo, 1, QStringLiteral("1403/02/10"), all); }),
                 QString());
        QCOMPARE(fValue(QStringLiteral("SELECT concat_ws('/', IndexState, DocumentDate, SeconderID, DayNo) "
                                       "FROM Tbl_Clr_HeadDocument WHERE RecNo = ?"),
                        {recNo}),
                 QStringLiteral("2/1403/02/10/4/1"));
        // Ten boxes of twelve are 120 pieces.
        QCOMPARE(fValue(QStringLiteral("SELECT string_agg(concat_ws('/', Value::float8, PriValue::float8, "
                                       "ForValue::float8, DDocumentDate), ' ' ORDER BY Row) "
                                       "FROM Tbl_Clr_DetailDocument WHERE RefRecNo = ?"),
                        {recNo}),
                 QStringLiteral("4/4/0/1403/02/10 10/120/10/1403/02/10"));
        QCOMPARE(fValue(QStringLiteral("SELECT dbo.Fun_Clr_StateRqst(1, 1163, ?)"), {recNo}),
                 QStringLiteral("تایید"));

        // Entry no longer changes or deletes it.
        pAs(Requester);
        QCOMPARE(
            fRefusal([&] { RqstObjectData::fSave(fHeader(0, "1403/02/10", recNo, 2), {fLine(1, "1")}); }),
            QStringLiteral("0:سند در وضعیت تایید می باشد"));
        QCOMPARE(fRefusal([&] { RqstObjectData::pDelete(recNo, 2); }),
                 QStringLiteral("0:سند در وضعیت تایید می باشد"));

        // Part delivered: not confirmed below it, nor taken back.
        pRestoreInstallation();
        pServe(rows[0], QStringLiteral("3"));
        pAs(Confirmer);
        QCOMPARE(fRefusal([&] {
                     RqstObjectData::pConfirm(recNo, 2, QStringLiteral("1403/02/11"),
                                              {fConfirmLine(rows[0], "2")});
                 }),
                 QStringLiteral("1:مقدار تایید شده کالای پیچ کمتر از مقدار تحویل شده است"));
        QCOMPARE(fRefusal([&] { RqstObjectData::pCancelConfirm(recNo, 2); }),
                 QStringLiteral("0:از درخواست مورد نظر در عملیاتهای بعدی استفاده شده است."));
        QCOMPARE(fRowsShown(recNo), QStringLiteral("در جريان/1 در جريان/10"));
        // A row marked not needed.
        QCOMPARE(fRefusal([&] {
                     RqstObjectData::pConfirm(recNo, 2, QStringLiteral("1403/02/10"),
                                              {fConfirmLine(rows[0], "3"), fConfirmLine(rows[1], "10", 2)});
                 }),
                 QString());
        QCOMPARE(fRowsShown(recNo), QStringLiteral("تحویل شده/0 عدم نیاز/10"));

        // The delivery gone, the confirmation is taken back to nothing in either unit.
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Clr_DetailDocument WHERE RefRecNo = 900")));
        pAs(Confirmer);
        QCOMPARE(fRefusal([&] { RqstObjectData::pCancelConfirm(recNo, 1); }),
                 QStringLiteral("0:این سند در جای دیگر تغییر یافته است و قابل ثبت نمی باشد"));
        QCOMPARE(fRefusal([&] { RqstObjectData::pCancelConfirm(recNo, 2); }), QString());
        QCOMPARE(fValue(QStringLiteral(
                            "SELECT concat_ws('/', h.IndexState, h.DocumentDate, h.SeconderID, "
                            "sum(abs(d.Value) + abs(d.PriValue) + abs(d.ForValue) + d.IndexReceipt) = 0,"
                            " max(d.DDocumentDate)) FROM Tbl_Clr_HeadDocument h JOIN Tbl_Clr_DetailDocument "
                            "d ON d.RefRecNo = h.RecNo WHERE h.RecNo = ? GROUP BY h.Company, h.RecNo"),
                        {recNo}),
                 QStringLiteral("1//0/t/"));
        pAs(Requester);
        QCOMPARE(fRefusal([&] { RqstObjectData::pDelete(recNo, 1); }), QString());
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Clr_DetailDocument")), QStringLiteral("0"));
    }

    // Users' roles cannot get round the functions, with switches set by hand: direct writes, the general
    // document functions on a request, another company's request.
    void directWritesRefused_data()
    {
        QTest::addColumn<bool>("confirmed");
        QTest::addColumn<int>("user");
        QTest::addColumn<QString>("sql");
        for (const bool confirmed : {false, true}) {
            const char *state = confirmed ? "confirmed" : "temporary";
            QTest::addRow("%s: confirm by update", state)
                << confirmed << Confirmer << QStringLiteral("UPDATE Tbl_Clr_HeadDocument SET IndexState = 2");
            QTest::addRow("%s: back to temporary by update", state)
                << confirmed << Confirmer
                << QStringLiteral("UPDATE Tbl_Clr_HeadDocument SET IndexState = 1, SeconderID = 0");
            QTest::addRow("%s: confirmed rows by update", state)
                << confirmed << Confirmer
                << QStringLiteral("UPDATE Tbl_Clr_DetailDocument SET Value = 9, PriValue = 9");
            QTest::addRow("%s: delete", state)
                << confirmed << Requester << QStringLiteral("DELETE FROM Tbl_Clr_DetailDocument");
            QTest::addRow("%s: insert", state)
                << confirmed << Requester
                << QStringLiteral("INSERT INTO Tbl_Clr_HeadDocument (Company, RecNo, FiscalYear, "
                                  "IndexDocument, DocumentNo, DocumentDate, IndexState) VALUES "
                                  "(1, 77, '1403/01/01', 1163, 77, '1403/02/01', 2)");
            QTest::addRow("%s: general confirmation", state)
                << confirmed << Confirmer << QStringLiteral("SELECT Clr.SP_ConfirmDocument(%1, 1)");
            QTest::addRow("%s: general cancellation", state)
                << confirmed << Confirmer << QStringLiteral("SELECT Clr.SP_CancelConfirmDocument(%1, 2)");
            QTest::addRow("%s: general deletion", state)
                << confirmed << Requester << QStringLiteral("SELECT Clr.SP_DeleteDocument(%1, 1)");
            QTest::addRow("%s: general save", state)
                << confirmed << Requester
                << QStringLiteral(
                       "SELECT dbo.SP_Clr_SaveDocument('{\"RecNo\":%1,\"IndexDocument\":1163,"
                       "\"FiscalYear\":\"1403/01/01\",\"DocumentDate\":\"1403/02/01\",\"IndexState\":1}', "
                       "'[{\"RNObject\":1,\"RNScruple\":101,\"Value\":\"1\"}]')");
            QTest::addRow("%s: another company's user", state)
                << confirmed << OtherCompanyUser
                << QStringLiteral("SELECT Clr.SP_ConfirmRqstObject(%1, 1, '1403/02/02', '[]')");
        }
        QTest::addRow("confirmed: saved in entry")
            << true << Requester
            << QStringLiteral(
                   "SELECT Clr.SP_SaveRqstObject('{\"RecNo\": %1, \"IndexState\": 2, \"FiscalYear\": "
                   "\"1403/01/01\", \"RqstDate\": \"1403/02/01\", \"IndexBase\": 0, \"RNCellar\": 8, "
                   "\"RNCostCenter\": 8}', '[{\"RNObject\": 1, \"RNScruple\": 101, \"ValueTotal\": "
                   "\"1\"}]')");
        QTest::addRow("confirmed: deleted in entry")
            << true << Requester << QStringLiteral("SELECT Clr.SP_DeleteRqstObject(%1, 2)");
    }

    void directWritesRefused()
    {
        QFETCH(bool, confirmed);
        QFETCH(int, user);
        QFETCH(QString, sql);
        pAs(Requester);
        const int recNo = RqstObjectData::fSave(fHeader(), {fLine(1, "5")});
        if (confirmed) {
            pAs(Confirmer);
            RqstObjectData::pConfirm(recNo, 1, QStringLiteral("1403/02/01"),
                                     {fConfirmLine(fRowKeys(recNo).value(0), "5")});
        }
        pAs(user, user == OtherCompanyUser ? 2 : 1);
        QSqlQuery q(QSqlDatabase::database(Connection::Main));
        // The switches the installation's code sets, set by hand, change nothing.
        QVERIFY(q.exec(QStringLiteral("SELECT set_config('tarvanel.IsDisableTriggers', '1', false), "
                                      "set_config('tarvanel.DetailStock', '1', false)")));
        QVERIFY(!q.exec(sql.contains(QLatin1String("%1")) ? sql.arg(recNo) : sql));
        pRestoreInstallation();
        QCOMPARE(
            fValue(QStringLiteral("SELECT concat_ws('/', h.IndexState, d.Value::float8, count(*) OVER ()) "
                                  "FROM Tbl_Clr_HeadDocument h JOIN Tbl_Clr_DetailDocument d ON d.RefRecNo = "
                                  "h.RecNo")),
            confirmed ? QStringLiteral("2/5/1") : QStringLiteral("1/0/1"));
    }

    // Two confirmers at once: the second waits for the first's lock, then finds the state changed and is
    // refused; the first's confirmation stands.
    void twoConfirmers()
    {
        pAs(Requester);
        const int recNo = RqstObjectData::fSave(fHeader(), {fLine(1, "5")});
        const int row = fRowKeys(recNo).value(0);
        pAs(Confirmer);
        QSqlDatabase main = QSqlDatabase::database(Connection::Main);
        QVERIFY(main.transaction());
        RqstObjectData::pConfirm(recNo, 1, QStringLiteral("1403/02/01"), {fConfirmLine(row, "4")});
        const QString secondError = fSecondSessionAfterWait(
            1, Confirmer, Password,
            QStringLiteral(
                "SELECT Clr.SP_ConfirmRqstObject(%1, 1, '1403/02/02', '[{\"DRecNo\":%2,\"Value\":\"5\"}]')")
                .arg(recNo)
                .arg(row),
            [&] { return main.commit(); });
        QVERIFY2(secondError.contains(QStringLiteral("این سند در جای دیگر تغییر یافته است")),
                 qPrintable(secondError));
        pRestoreInstallation();
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT concat_ws('/', h.DocumentDate, d.Value::float8) FROM "
                     "Tbl_Clr_HeadDocument h JOIN Tbl_Clr_DetailDocument d ON d.RefRecNo = h.RecNo")),
                 QStringLiteral("1403/02/01/4"));
    }

    // Stock on hand comes from the kept stock, of the user's company and the warehouses the user may view;
    // the panel adds what requests await.
    void stockOnHand()
    {
        QVERIFY(fRun(
            QStringLiteral("DELETE FROM Clr.Tbl_Stock;"
                           "INSERT INTO Clr.Tbl_Stock (Company, RNCellar, RNObject, RNPhysical, Qty) VALUES"
                           " (1, 500, 1, 0, 7), (1, 500, 1, 3, 2), (1, 501, 1, 0, 40), (1, 500, 2, 0, 0),"
                           " (2, 500, 1, 0, 90)")));
        pAs(Requester);
        const int recNo = RqstObjectData::fSave(fHeader(), {fLine(1, "6")});
        RqstObjectData::fSave(fHeader(), {fLine(1, "2")});
        pAs(Confirmer);
        RqstObjectData::pConfirm(recNo, 1, QStringLiteral("1403/02/01"),
                                 {fConfirmLine(fRowKeys(recNo)[0], "5")});
        pServe(fRowKeys(recNo)[0], QStringLiteral("1"));
        pAs(Keeper);
        QSqlQuery q(QSqlDatabase::database(Connection::Main));
        QVERIFY(q.exec(QStringLiteral("SELECT string_agg(concat_ws('/', RNCellar, RNObject, RNPhysical, "
                                      "PriValue::float8), ' ' ORDER BY RNCellar, RNPhysical) "
                                      "FROM Clr.Fun_InventoryObject(NULL, NULL, 2)")));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("500/1/0/7 500/1/3/2"));
        const RqstPanelFigures figures = RqstObjectData::fPanel(1);
        QCOMPARE(figures.Stock.toString(), QStringLiteral("9"));
        QCOMPARE(figures.Confirmed.toString(), QStringLiteral("4"));
        QCOMPARE(figures.Unconfirmed.toString(), QStringLiteral("2"));
        QCOMPARE(RqstObjectData::fPanel(1, 501).Stock.toString(), QStringLiteral("0"));
        pAs(NoRights);
        QCOMPARE(fRefusal([] { RqstObjectData::fPanel(1); }),
                 QStringLiteral("0:کاربر اجازه اين عمل را ندارد"));
    }

    // The movements view signs every document row by its kind, whatever the document's state, lists the
    // rows that move nothing with zero, and summed per item gives the kept stock; a user sees only the
    // company's rows in the warehouses he may view.
    void movementsMatchKeptStock()
    {
        QVERIFY(fRun(QStringLiteral(
            "DELETE FROM Clr.Tbl_Stock;"
            "INSERT INTO Tbl_Clr_HeadDocument (Company, RecNo, FiscalYear, IndexDocument, DocumentNo, "
            "DocumentDate) SELECT c, r, '1403/01/01', k, r, '1403/02/01' FROM (VALUES (1, 1, 1001), "
            "(1, 2, 1002), (1, 3, 1101), (1, 4, 1001), (1, 5, 1165), (1, 6, 1001), (2, 7, 1001)) v(c, r, k);"
            "INSERT INTO Tbl_Clr_DetailDocument (Company, DRecNo, RefRecNo, DRNCellar, RNObject, RNPhysical, "
            "RNScruple, Value, PriValue, ForValue, DIndexDocument, DDocumentDate, DFiscalYear) VALUES"
            " (1, 1, 1, 500, 1, NULL, 101, 10, 10, 0, 1001, '1403/02/01', '1403/01/01'),"
            " (1, 2, 2, 500, 1, NULL, 101, 4, 4, 0, 1002, '1403/02/02', '1403/01/01'),"
            " (1, 3, 3, 500, 1, NULL, 101, 3, 3, 0, 1101, '1403/02/03', '1403/01/01'),"
            " (1, 4, 4, 500, 2, NULL, 107, 2, 24, 2, 1001, '1403/02/03', '1403/01/01'),"
            " (1, 5, 5, 500, 1, NULL, 101, 8, 8, 0, 1165, '1403/02/04', '1403/01/01'),"
            " (1, 6, 6, 501, 1, NULL, 101, 40, 40, 0, 1001, '1403/02/04', '1403/01/01'),"
            " (2, 7, 7, 500, 3, NULL, 101, 90, 90, 0, 1001, '1403/02/04', '1403/01/01')")));
        const auto asUser = [](const QString &sql) {
            QSqlQuery q(QSqlDatabase::database(Connection::Main));
            if (!q.exec(sql) || !q.next()) return q.lastError().text();
            return q.value(0).toString();
        };
        pAs(Keeper);
        QCOMPARE(asUser(QStringLiteral(
                     "SELECT string_agg(concat_ws('/', DRecNo, PriValue::float8, ForValue::float8), ' ' "
                     "ORDER BY DRecNo) FROM Clr.View_InventoryObject")),
                 QStringLiteral("1/10/0 2/4/0 3/-3/0 4/24/2 5/0/0"));
        const QString perItem = QStringLiteral(
            "SELECT string_agg(concat_ws('/', RNObject, Qty::float8), ' ' ORDER BY RNObject) FROM "
            "(SELECT RNObject, sum(PriValue) AS Qty FROM %1 GROUP BY RNObject HAVING sum(PriValue) <> 0) s");
        QCOMPARE(asUser(perItem.arg(QStringLiteral("Clr.View_InventoryObject"))),
                 QStringLiteral("1/11 2/24"));
        QCOMPARE(asUser(perItem.arg(QStringLiteral("Clr.Fun_InventoryObject()"))),
                 asUser(perItem.arg(QStringLiteral("Clr.View_InventoryObject"))));
        QCOMPARE(asUser(QStringLiteral("SELECT sum(PriValue)::float8 FROM "
                                       "Clr.Fun_InventoryMovements(1, 500, '1403/01/01', '1403/02/02')")),
                 QStringLiteral("14"));
        pAs(OtherCompanyUser, 2);
        QCOMPARE(asUser(QStringLiteral("SELECT count(*) FROM Clr.View_InventoryObject")),
                 QStringLiteral("0"));
        pRestoreInstallation();
        QCOMPARE(fValue(perItem.arg(QStringLiteral("Clr.View_InventoryObject WHERE Company = 1"))),
                 QStringLiteral("1/51 2/24"));
    }
};

QTEST_MAIN(tst_RqstObject)
#include "tst_rqstobject.moc"
