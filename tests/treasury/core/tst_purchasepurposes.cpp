#include "../../accounting/vouchers/VoucherTestSupport.h"
#include "RequestTestSupport.h"
#include "TestDatabase.h"
#include "UserRoles.h"
#include "controls/MyDBGrid.h"
#include "core/Unit_Exr_Functions.h"
#include "core/Unit_Exr_PurchasePurposes.h"
#include "core/Unit_Exr_SelectForPayment.h"
#include "data/DataSet.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"
#include "forms/ScriptedResponder.h"

#include <QAction>
#include <QGroupBox>
#include <QTest>

using namespace UserRoles;
using namespace RequestTest;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
const QString Year = VoucherTest::Year;
enum User
{
    Issuer = 2,   // records requests, sees service purchase prices
    Approver = 3, // the process's final approver
    Cashier = 6,  // pays from box C01
    Plain = 7,    // may record requests but sees no purchase prices
    Colleague = 8 // records requests as the issuer does
};
constexpr int Supplier = 601;
constexpr int OtherSupplier = 602;

// Service purchases: 7001 (supplier 601, confirmed, two lines of 400 and 600), 7002 (still in its first
// state), 7003 (issued by another user), 7004 (the other supplier's). Warehouse receipts: 8001 a domestic
// purchase receipt of 601 (lines of 250 and 30), 8002 a receipt of another kind, 8003 in a warehouse the user
// may not see.
const QString Purchases = QStringLiteral(
    "INSERT INTO Tbl_Buy_HeadDocument (RecNo, Company, FiscalYear, IndexDocument, DocumentNo, DocumentDate,"
    " RNFormal, IndexState, IssuantID) VALUES (7001, 1, '1403/01/01', 1013, 1, '1403/02/01', 601, 2, 2),"
    " (7002, 1, '1403/01/01', 1013, 2, '1403/02/01', 601, 2, 2),"
    " (7003, 1, '1403/01/01', 1013, 3, '1403/02/01', 601, 2, 9),"
    " (7004, 1, '1403/01/01', 1013, 4, '1403/02/01', 602, 2, 2);"
    "INSERT INTO Tbl_Buy_DetailDocument (DRecNo, RefRecNo, Company, Row, RNService, DIndexDocument) VALUES"
    " (71, 7001, 1, 1, 1, 1013), (72, 7001, 1, 2, 1, 1013), (73, 7002, 1, 1, 1, 1013),"
    " (74, 7003, 1, 1, 1, 1013), (75, 7004, 1, 1, 1, 1013);"
    "INSERT INTO Tbl_Buy_DetailPrice (RecNo, Company, RefRecNo, IndexKind, SumTot) VALUES"
    " (1, 1, 71, 1, 400), (2, 1, 72, 1, 600), (3, 1, 73, 1, 100), (4, 1, 74, 1, 100), (5, 1, 75, 1, 100);"
    "SELECT Main.SP_SwitchRule('Buy.ServiceCancelConfirm', true);"
    "UPDATE Tbl_Buy_HeadDocument SET IndexState = 1 WHERE RecNo = 7002;"
    "INSERT INTO Tbl_Clr_HeadDocument (RecNo, Company, FiscalYear, IndexDocument, DocumentNo, DocumentDate,"
    " RNFormal, IndexState) VALUES (8001, 1, '1403/01/01', 1002, 1, '1403/02/02', 601, 2),"
    " (8002, 1, '1403/01/01', 1001, 1, '1403/02/02', 601, 2),"
    " (8003, 1, '1403/01/01', 1002, 2, '1403/02/02', 601, 2);"
    "INSERT INTO Tbl_Clr_DetailDocument (DRecNo, RefRecNo, Company, DIndexDocument, DRNCellar) VALUES"
    " (81, 8001, 1, 1002, NULL), (84, 8001, 1, 1002, NULL), (82, 8002, 1, 1001, NULL), (83, 8003, 1, 1002, 5);"
    "INSERT INTO Tbl_Clr_DetailPrice (RecNo, Company, RefRecNo, IndexKind, SumTot) VALUES"
    " (1, 1, 81, 1, 250), (4, 1, 84, 1, 30), (2, 1, 82, 1, 90), (3, 1, 83, 1, 80);");

} // namespace

// The purchase purposes of a payment request line: offered from the confirmed purchase lines the user may
// see, each the purpose of one line at most, stored with the request under its rules; and such a line,
// approved, paid by the treasury.
class tst_PurchasePurposes : public QObject
{
    Q_OBJECT

    void as(int user) { QCOMPARE(fConnectAs(1, user, Password), QString()); }

    // A new request of the issuer with one line for the recipient; its line's Id in line.
    int request(int *line, int recipient = Supplier)
    {
        as(Issuer);
        const int id = fMine(QStringLiteral("SELECT Id FROM Exr.SP_NewRequest(1, '1403/03/01')")).toInt();
        *line = fMine(QStringLiteral("SELECT Exr.SP_NewRequestLine(1, ?, 1, '1403/03/10')"), {id}).toInt();
        fMine(QStringLiteral("UPDATE Tbl_Exr_RequestFromExchequerDetails SET RNPersona = ? WHERE Company = 1 AND"
                            " Id = ?"),
             {recipient, *line});
        fMine(QStringLiteral("UPDATE Tbl_Exr_RequestFromExchequerHead SET RNPersona = ?, RefIdSteps = 1 WHERE"
                            " Company = 1 AND Id = ?"),
             {recipient, id});
        return id;
    }

    // The purchase lines offered to a line: "kind/line:amount", in order.
    QString offered(int line)
    {
        return fMine(QStringLiteral("SELECT string_agg(KindOfService || '/' || DRecNo || ':' || trim_scale(SumTot),"
                                   " ' ') FROM Exr.Fun_PurchasePurposeSources(?)"),
                    {line});
    }

    QString add(int line, const QString &kinds, const QString &rows)
    {
        return fMine(QStringLiteral("SELECT Exr.SP_AddPurchasePurposes(?, ?::integer[], ?::integer[])"),
                    {line, kinds, rows});
    }

    // The version of the request's purposes, as the window reads it with the picks.
    QString version(int id)
    {
        return fMine(QStringLiteral("SELECT Main.Fun_RecordVersion('exr.purchasepurposes', 1, ARRAY[?::text])"),
                     {id});
    }

    // "saved", or the refusal; by default with the version as it stands.
    QString save(int id, const QString &read = {})
    {
        return fMine(QStringLiteral("SELECT 'saved' FROM Exr.SP_SavePurchasePurposes(?, ?::bigint)"),
                     {id, read.isEmpty() ? version(id) : read});
    }

    QString readPicks(int id)
    {
        return fMine(QStringLiteral("SELECT 'read' FROM Exr.SP_ReadPurchasePurposes(?)"), {id});
    }

    QString stored(int line)
    {
        return fValue(QStringLiteral("SELECT string_agg(KindOfService || '/' || AdvertRecNo || ':' ||"
                                     " trim_scale(SumTot), ' ' ORDER BY Id) FROM Tbl_Exr_SelectForPayment"
                                     " WHERE RefRecNo = ?"),
                      {line});
    }

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        Session.CompanyCode = 1;
        Session.FiscalYearStart = Year;
        QVERIFY(VoucherTest::fSetUpYear());
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Acc_DefineValuta (Company, RecNo, CodeFormal, NameValuta, CodeValuta) "
            "VALUES (1, 801, '0001', 'ريال', '1');"
            "INSERT INTO Tbl_Acc_DefineCash (Company, RecNo, CodeCash, NameCash) VALUES (1, 1, 'C01', 'صندوق');"
            "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona) VALUES"
            " (1, 501, '5001', 'صندوقدار'), (1, 601, '6001', 'تامین کننده'), (1, 602, '6002', 'دیگری');"
            "INSERT INTO Tbl_Acc_DefineCashier (Company, RecNo, RNPersona, RefCash, NoOrder, StartDate, EndDate)"
            " VALUES (1, 1, 501, 1, 1, '1403/01/01', '1403/12/30');"
            "INSERT INTO Tbl_Acc_StockCash (Company, RecNo, RefCash, RefValuta, Num, RateValuta, Stock, Active)"
            " VALUES (1, 1, 1, 801, 100000000, 1, 100000000, 1);")));
        pAddUser(Issuer, QStringLiteral("درخواست کننده"), Password, {120, 1063});
        pAddUser(Approver, QStringLiteral("تایید کننده"), Password, {121});
        pAddUser(Cashier, QStringLiteral("صندوقدار"), Password, {215, 216, 220, 221, 222});
        pAddUser(Plain, QStringLiteral("بی قیمت"), Password, {120});
        pAddUser(Colleague, QStringLiteral("همکار"), Password, {120, 1063});
        QVERIFY(fRun(QStringLiteral(
            "UPDATE Tbl_Main_DefineUser SET RNPersona = 501 WHERE UserID = 6;"
            "INSERT INTO Tbl_Exr_RequestSeconderStepsHead (Company, Id, Title, IsActive) VALUES (1, 1, 'خرید', 1);"
            "INSERT INTO Tbl_Exr_RequestSeconderStepsDetail (Company, RefId, PriorityNo, SencenderID, IsMaster,"
            " IsActive) VALUES (1, 1, 1, 3, 1, 1);")));
        QVERIFY(fRunAsSteps(Purchases));
    }

    void cleanupTestCase()
    {
        pRestoreInstallation();
        pDropRoles();
        TestDatabase::pDrop();
    }

    // Offered, picked, stored with the request and read back; the line, approved for what its purposes
    // come to, paid by a cash payment of the treasury.
    void purposesPaidByTheTreasury()
    {
        int line = 0;
        const int id = request(&line);
        QCOMPARE(offered(line), QStringLiteral("2/71:400 2/72:600 2/75:100 1/81:250 1/84:30"));
        QCOMPARE(add(line, QStringLiteral("{2,1,2}"), QStringLiteral("{71,81,73}")), QStringLiteral("2"));
        // Picked, no longer offered; the user's picks are the user's own.
        QCOMPARE(offered(line), QStringLiteral("2/72:600 2/75:100 1/84:30"));
        QVERIFY(!fMine(QStringLiteral("INSERT INTO Tbl_Exr_TempSelectForPayment (Company, UserID, RefRecNo,"
                                     " IndexDocument, KindOfService, AdvertRecNo, SumTot) VALUES (1, 2, ?, 1999, 2,"
                                     " 72, 1)"),
                      {line})
                     .isEmpty());
        QCOMPARE(save(id), QStringLiteral("saved"));
        QCOMPARE(stored(line), QStringLiteral("2/71:400 1/81:250"));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Exr_TempSelectForPayment")), QStringLiteral("0"));
        // Read back as the user's picks.
        QCOMPARE(readPicks(id), QStringLiteral("read"));
        QCOMPARE(fMine(QStringLiteral("SELECT string_agg(AdvertRecNo || ' ' || DocumentNo || ' ' || NameFormal,"
                                     " ', ' ORDER BY AutoNumber) FROM Tbl_Exr_TempSelectForPayment")),
                 QStringLiteral("71 1 تامین کننده, 81 1 تامین کننده"));
        QCOMPARE(fMine(QStringLiteral("UPDATE Tbl_Exr_RequestFromExchequerDetails SET RequestAmount = 650 WHERE"
                                     " Company = 1 AND Id = ?"),
                      {line}),
                 QString());

        // Another line is offered none of them.
        int other = 0;
        request(&other);
        QCOMPARE(offered(other), QStringLiteral("2/72:600 2/75:100 1/84:30"));
        QCOMPARE(add(other, QStringLiteral("{2}"), QStringLiteral("{71}")), QStringLiteral("0"));

        as(Approver);
        QCOMPARE(fMine(QStringLiteral("SELECT ErrorMsg FROM dbo.Sp_Exr_ConfirmExchequerRequests(1, ?, 2, 650,"
                                     " '1403/03/02', true) WHERE ErrorCode = '1'"),
                      {line}),
                 QString());
        // Decided, its purposes stay.
        as(Issuer);
        QCOMPARE(add(line, QStringLiteral("{2}"), QStringLiteral("{72}")),
                 QStringLiteral("ردیف تایید یا لغو شده قابل ویرایش نیست"));

        as(Cashier);
        try {
            TransactionScope transaction;
            fExrSaveDocument({{QStringLiteral("FiscalYear"), Year},
                              {QStringLiteral("IndexDocument"), 202},
                              {QStringLiteral("IndexBase"), 2},
                              {QStringLiteral("DocumentDate"), QStringLiteral("1403/03/05")},
                              {QStringLiteral("CodeCash"), QStringLiteral("C01")},
                              {QStringLiteral("RNPersona"), Supplier}},
                             {{{QStringLiteral("Num"), 650}, {QStringLiteral("Des"), QStringLiteral("پرداخت")}}},
                             std::nullopt, QList<int>{line});
            transaction.commit();
        } catch (const SqlError &e) {
            QFAIL(qPrintable(fRefusalOf(e)));
        }
        QCOMPARE(fValue(QStringLiteral("SELECT concat_ws(' ', Kind, PaidAmount::numeric(19,0)) FROM"
                                       " View_Exr_RequestFromExchequer WHERE DId = ?"),
                        {line}),
                 QStringLiteral("پرداخت وجه نقد 650"));
    }

    // The store's rules as the users' roles meet them: one supplier for the line, its own recipient; no
    // change without right 120; nothing written past the functions; no prices shown, no purchase offered.
    void rulesHeld()
    {
        int line = 0;
        const int id = request(&line);
        QCOMPARE(add(line, QStringLiteral("{2,2}"), QStringLiteral("{72,75}")), QStringLiteral("2"));
        // The window shows the line's picks; read-only, nothing can be added or deleted.
        Session.UserCode = Issuer;
        for (const bool editable : {true, false}) {
            TForm_Exr_SelectForPayment form;
            form.vRefRecNo = line;
            form.vStatusExr = editable;
            form.show();
            QCOMPARE(form.ADO_Select->recordCount(), 2);
            QCOMPARE(form.AclNew->isEnabled(), editable);
            QCOMPARE(form.AclDelete->isEnabled(), editable);
            QVERIFY(!form.RadioGroup_Kind->isEnabled());
        }
        // Offered to the request window once the purchase module is there; its totals are two suppliers.
        QVERIFY(!fExrPurchasePurposes());
        Registry::pRegisterHook(QStringLiteral("Buy.PurchasePurposes"), [](const QVariantList &) { return true; });
        QCOMPARE(fExrPurchasePurposes(), fExrSelectForPayment());
        // The window answered by the scripted responder, closed at once.
        ScriptedResponder::start();
        QCOMPARE(fExrSelectForPayment()->fShow(nullptr, line, false).groups, 2);
        ScriptedResponder::stop();
        QCOMPARE(save(id), QStringLiteral("ردیف های انتخابی نمی تواند  ارز یا دریافت کننده متفاوت داشته باشد."));
        QCOMPARE(stored(line), QString());
        QCOMPARE(fMine(QStringLiteral("DELETE FROM Tbl_Exr_TempSelectForPayment WHERE AdvertRecNo = 72")), QString());
        QCOMPARE(save(id), QStringLiteral("دریافت کننده و ارز ردیف باید همان فروشنده و ارز بابت ها باشد"));
        QVERIFY(!fMine(QStringLiteral("INSERT INTO Tbl_Exr_SelectForPayment (Company, RefRecNo, IndexDocument,"
                                     " KindOfService, AdvertRecNo) VALUES (1, ?, 1999, 2, 72)"),
                      {line})
                     .isEmpty());
        as(Plain);
        QCOMPARE(offered(line), QStringLiteral("1/84:30"));
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Main_DefineAccessUser WHERE UserID = 7 AND StateIndex = 120")));
        as(Plain);
        QCOMPARE(add(line, QStringLiteral("{1}"), QStringLiteral("{84}")),
                 QStringLiteral("شما مجوز دسترسی به این قسمت را ندارید"));
    }

    // Purposes another user saved after the picks were read refuse the save, naming who, and stay; read
    // again, the save goes through with both.
    void savedElsewhereRefused()
    {
        int line = 0;
        const int id = request(&line);
        const QString opened = version(id);
        QCOMPARE(readPicks(id), QStringLiteral("read"));
        as(Colleague);
        QCOMPARE(readPicks(id), QStringLiteral("read"));
        QCOMPARE(add(line, QStringLiteral("{1}"), QStringLiteral("{84}")), QStringLiteral("1"));
        QCOMPARE(save(id), QStringLiteral("saved"));
        as(Issuer);
        QCOMPARE(add(line, QStringLiteral("{2}"), QStringLiteral("{72}")), QStringLiteral("1"));
        const QString refusal = save(id, opened);
        QVERIFY2(refusal.startsWith(QStringLiteral("اطلاعات پس از خواندن توسط کاربر همکار")), qPrintable(refusal));
        QCOMPARE(stored(line), QStringLiteral("1/84:30"));
        QCOMPARE(readPicks(id), QStringLiteral("read"));
        QCOMPARE(add(line, QStringLiteral("{2}"), QStringLiteral("{72}")), QStringLiteral("1"));
        QCOMPARE(save(id), QStringLiteral("saved"));
        QCOMPARE(stored(line), QStringLiteral("1/84:30 2/72:600"));
        // Unchanged since, a save keeps the version: nothing of the purposes is written again.
        const QString after = version(id);
        QCOMPARE(readPicks(id), QStringLiteral("read"));
        QCOMPARE(save(id, after), QStringLiteral("saved"));
        QCOMPARE(version(id), after);
    }
};

QTEST_MAIN(tst_PurchasePurposes)
#include "tst_purchasepurposes.moc"
