#include "../../accounting/vouchers/VoucherTestSupport.h"
#include "RequestTestSupport.h"
#include "TestDatabase.h"
#include "UserRoles.h"
#include "core/Unit_Exr_Functions.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"

#include <QTest>
#include <atomic>
#include <thread>

using namespace UserRoles;
using namespace RequestTest;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
const QString Year = VoucherTest::Year;
enum User
{
    Issuer = 2,    // records requests
    ApproverA = 3, // first in the process
    ApproverB = 4, // second, the final approver
    Outsider = 5,  // may approve, but in no process
    Cashier = 6    // pays from box C01
};
constexpr int Process = 1;
constexpr int Recipient = 601;
constexpr int OtherRecipient = 602;

} // namespace

// Payment requests as the server holds them: approvers decide in the order of the process, the final
// approver last; a treasury payment pays only approved lines not paid yet, checked under their locks, so
// no line is paid twice; and a user's role cannot write decisions, approvers or payment marks itself.
class tst_PaymentRequests : public QObject
{
    Q_OBJECT

    void as(int user) { QCOMPARE(fConnectAs(1, user, Password), QString()); }

    // A saved request of the issuer with lines of these amounts for the recipient; returns the lines' Ids.
    QList<int> request(const QList<int> &amounts, int recipient = Recipient, int process = Process)
    {
        as(Issuer);
        QList<int> lines;
        const int id = fMine(QStringLiteral("SELECT Id FROM Exr.SP_NewRequest(1, '1403/03/01')")).toInt();
        for (int amount : amounts) {
            const int line =
                fMine(QStringLiteral("SELECT Exr.SP_NewRequestLine(1, ?, ?, '1403/03/10')"), {id, process})
                    .toInt();
            [&] {
                QVERIFY(line > 0);
                QCOMPARE(
                    fMine(QStringLiteral("UPDATE Tbl_Exr_RequestFromExchequerDetails SET RequestAmount = ?, "
                                        "RNPersona = ?, Des = 'بابت' WHERE Company = 1 AND Id = ?"),
                         {amount, recipient, line}),
                    QString());
            }();
            lines << line;
        }
        [&] {
            QCOMPARE(fMine(QStringLiteral("UPDATE Tbl_Exr_RequestFromExchequerHead SET RNPersona = ?, "
                                         "RefIdSteps = ?, IndexStatus = 1 WHERE Company = 1 AND Id = ?"),
                          {Recipient, process, id}),
                     QString());
        }();
        return lines;
    }

    // One decision by a user: the refusal, or empty when it was recorded.
    QString decide(int user, int line, int status, int amount, bool final)
    {
        as(user);
        try {
            QSqlQuery q =
                fOpenQuery(QStringLiteral("SELECT ErrorMsg, ErrorCode FROM "
                                          "dbo.Sp_Exr_ConfirmExchequerRequests(1, ?, ?, ?, '1403/03/02', ?)"),
                           {line, status, amount, final});
            if (!q.next()) return QStringLiteral("no result");
            return q.value(1).toString() == QLatin1String("1") ? q.value(0).toString() : QString();
        } catch (const SqlError &e) {
            return fRefusalOf(e);
        }
    }

    // Approved by both approvers in order, for the amount.
    void approve(int line, int amount)
    {
        QCOMPARE(decide(ApproverA, line, 2, amount, false), QString());
        QCOMPARE(decide(ApproverB, line, 2, amount, true), QString());
    }

    // A cash payment from box C01 of the amount paying the lines, as the cashier: given as the lines it pays,
    // or (named) each line named by a row of the amount. Its RecNo, or the refusal.
    QString pay(const QList<int> &lines, qint64 amount, int *recNo = nullptr, bool named = false)
    {
        as(Cashier);
        QList<QVariantMap> rows;
        for (int line : named ? lines : QList<int>{0}) {
            QVariantMap row{{QStringLiteral("Num"), amount},
                            {QStringLiteral("Des"), QStringLiteral("پرداخت")}};
            if (named) {
                row.insert(QStringLiteral("AdvertIndex"), 3990);
                row.insert(QStringLiteral("AdvertRecNo"), line);
            }
            rows << row;
        }
        try {
            TransactionScope transaction;
            const ExrDocumentNumbers numbers =
                fExrSaveDocument({{QStringLiteral("FiscalYear"), Year},
                                  {QStringLiteral("IndexDocument"), 202},
                                  {QStringLiteral("DocumentDate"), QStringLiteral("1403/03/05")},
                                  {QStringLiteral("CodeCash"), QStringLiteral("C01")},
                                  {QStringLiteral("RNPersona"), Recipient}},
                                 rows, std::nullopt, named ? std::optional<QList<int>>() : lines);
            transaction.commit();
            if (recNo) *recNo = numbers.RecNo;
        } catch (const SqlError &e) {
            return fRefusalOf(e);
        }
        return {};
    }

    // Every line's kept paid amount equals what its payments pay.
    void keptPaymentsHold()
    {
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Exr.Fun_RecomputeRequestPayments(1) "
                                       "WHERE Kept <> Computed")),
                 QStringLiteral("0"));
    }

    QString line(int id, const QString &columns)
    {
        return fValue(
            QStringLiteral("SELECT concat_ws(' ', %1) FROM View_Exr_RequestFromExchequer WHERE DId = ?")
                .arg(columns),
            {id});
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
            "VALUES (1, 801, '0001', 'ريال', '1'), (1, 802, '0002', 'دلار', '2');"
            "INSERT INTO Tbl_Acc_DefineCash (Company, RecNo, CodeCash, NameCash) VALUES (1, 1, 'C01', "
            "'صندوق');"
            "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona, FamilyPersona) "
            "VALUES"
            " (1, 501, '5001', 'صندوقدار', 'یک'), (1, 601, '6001', 'حسن', 'رضایی'), (1, 602, '6002', 'علی', "
            "'کریمی');"
            "INSERT INTO Tbl_Acc_DefineCashier (Company, RecNo, RNPersona, RefCash, NoOrder, StartDate, "
            "EndDate)"
            " VALUES (1, 1, 501, 1, 1, '1403/01/01', '1403/12/30');"
            "INSERT INTO Tbl_Acc_StockCash (Company, RecNo, RefCash, RefValuta, Num, RateValuta, Stock, "
            "Active)"
            " VALUES (1, 1, 1, 801, 100000000, 1, 100000000, 1);")));
        pAddUser(Issuer, QStringLiteral("درخواست کننده"), Password, {120});
        pAddUser(ApproverA, QStringLiteral("تایید کننده اول"), Password, {121});
        pAddUser(ApproverB, QStringLiteral("تایید کننده نهایی"), Password, {121});
        pAddUser(Outsider, QStringLiteral("بیرون از فرایند"), Password, {121});
        pAddUser(Cashier, QStringLiteral("صندوقدار"), Password, {215, 216, 220, 221, 222});
        QVERIFY(
            fRun(QStringLiteral("UPDATE Tbl_Main_DefineUser SET RNPersona = 501 WHERE UserID = 6;"
                                "INSERT INTO Tbl_Exr_RequestSeconderStepsHead (Company, Id, Title, IsActive) "
                                "VALUES (1, 1, 'خرید', 1), (1, 2, 'تنخواه', 1);"
                                "INSERT INTO Tbl_Exr_RequestSeconderStepsDetail (Company, RefId, PriorityNo, "
                                "SencenderID, IsMaster, "
                                "IsActive) VALUES (1, 1, 1, 3, 0, 1), (1, 1, 2, 4, 1, 1), (1, 1, 3, 5, 0, "
                                "0), (1, 2, 1, 2, 1, 1);")));
    }

    void cleanupTestCase()
    {
        pRestoreInstallation();
        pDropRoles();
        TestDatabase::pDrop();
    }

    void cleanup()
    {
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Exr_RequestSeconderStepsHead SET AmountControl = 0")));
    }

    // The reviewer's case: a request of three lines, each approved by both approvers in order, paid in part
    // by two payments; the remainder is the third line. Deleting a payment frees its line again.
    void approvedInOrderAndPaidInPart()
    {
        const QList<int> lines = request({3000000, 2000000, 1500000});
        // Every active user of the process is an approver of each line; the inactive one is not.
        QCOMPARE(fValue(QStringLiteral("SELECT string_agg(SencenderID::text, ',' ORDER BY PriorityNo) FROM "
                                       "Tbl_Exr_RequestFromExchequerSecondersDetails WHERE DRefId = ?"),
                        {lines[0]}),
                 QStringLiteral("3,4"));
        QCOMPARE(decide(ApproverB, lines[0], 2, 3000000, true),
                 QStringLiteral("تایید کنندگان قبلی هنوز تایید نکرده اند"));
        QCOMPARE(decide(ApproverB, lines[0], 2, 3000000, false),
                 QStringLiteral("تایید کنندگان با اولویت بالاتر هنوز تایید نکرده اند"));
        approve(lines[0], 3000000);
        approve(lines[1], 1800000);
        approve(lines[2], 1500000);
        QCOMPARE(line(lines[1], QStringLiteral("Status, ConfirmedAmount::numeric(19,0)")),
                 QStringLiteral("تایید شده 1800000"));

        int first = 0;
        QCOMPARE(pay({lines[0]}, 3000000, &first), QString());
        QCOMPARE(pay({lines[1]}, 1800000), QString());
        QCOMPARE(
            line(lines[0], QStringLiteral("Kind, PaidAmount::numeric(19,0), RemainAmount::numeric(19,0)")),
            QStringLiteral("پرداخت وجه نقد 4800000 1500000"));
        QCOMPARE(pay({lines[0]}, 3000000),
                 QStringLiteral("درخواست انتخابی تایید نشده یا قبلا پرداخت شده است"));

        as(Cashier);
        {
            TransactionScope transaction;
            pExrDeleteDocument(first);
            transaction.commit();
        }
        QCOMPARE(line(lines[0], QStringLiteral("coalesce(ExchequerAdvertRecNo, 0), coalesce(Kind, '-'), "
                                               "RemainAmount::numeric(19,0)")),
                 QStringLiteral("0 - 4500000"));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Exr_ExchequerPurpose")),
                 QStringLiteral("1"));
    }

    // One line approved by both approvers in order and paid in part by two payments: each payment pays
    // what it holds, the line shows what is left, a third payment takes only the remainder, and one more
    // is refused. Changing a payment's amount moves what it paid; deleting it frees its part again.
    void linePaidInPartByTwoPayments()
    {
        const QList<int> lines = request({3000000});
        QCOMPARE(decide(ApproverA, lines[0], 2, 2500000, false), QString());
        QCOMPARE(line(lines[0], QStringLiteral("Status")), QStringLiteral("در دست بررسی"));
        QCOMPARE(pay(lines, 1000), QStringLiteral("درخواست انتخابی تایید نشده یا قبلا پرداخت شده است"));
        QCOMPARE(decide(ApproverB, lines[0], 2, 2500000, true), QString());
        int first = 0;
        int second = 0;
        QCOMPARE(pay(lines, 1000000, &first), QString());
        QCOMPARE(pay(lines, 1200000, &second), QString());
        QCOMPARE(
            line(lines[0], QStringLiteral("DPaidAmount::numeric(19,0), DRemainAmount::numeric(19,0), Kind")),
            QStringLiteral("2200000 300000 پرداخت وجه نقد"));
        keptPaymentsHold();
        QCOMPARE(
            fValue(QStringLiteral("SELECT string_agg(PaidAmount::numeric(19,0)::text, ',' ORDER BY Id) FROM "
                                  "Tbl_Exr_ExchequerPurpose WHERE AdvertRecNo = ?"),
                   {lines[0]}),
            QStringLiteral("1000000,1200000"));
        QCOMPARE(line(lines[0], QStringLiteral("ExchequerAdvertRecNo")), QString::number(second));

        // Only the remainder is left to pay.
        int third = 0;
        QCOMPARE(pay(lines, 500000, &third), QString());
        QCOMPARE(line(lines[0], QStringLiteral("DPaidAmount::numeric(19,0), DRemainAmount::numeric(19,0)")),
                 QStringLiteral("2500000 0"));
        QCOMPARE(pay(lines, 1), QStringLiteral("درخواست انتخابی تایید نشده یا قبلا پرداخت شده است"));

        // The second payment lowered: its part of the line follows.
        as(Cashier);
        {
            TransactionScope transaction;
            fExrSaveDocument({{QStringLiteral("RecNo"), second},
                              {QStringLiteral("FiscalYear"), Year},
                              {QStringLiteral("IndexDocument"), 202},
                              {QStringLiteral("DocumentDate"), QStringLiteral("1403/03/05")},
                              {QStringLiteral("CodeCash"), QStringLiteral("C01")},
                              {QStringLiteral("RNPersona"), Recipient}},
                             {{{QStringLiteral("Num"), 700000}}});
            transaction.commit();
        }
        QCOMPARE(line(lines[0], QStringLiteral("DPaidAmount::numeric(19,0), DRemainAmount::numeric(19,0)")),
                 QStringLiteral("2000000 500000"));
        keptPaymentsHold();

        // Deleting the latest payment frees its part; the line's paying document is the one before.
        {
            TransactionScope transaction;
            pExrDeleteDocument(third);
            transaction.commit();
        }
        QCOMPARE(line(lines[0], QStringLiteral("DPaidAmount::numeric(19,0), ExchequerAdvertRecNo")),
                 QStringLiteral("1700000 %1").arg(second));
        keptPaymentsHold();
    }

    // A process that asks the amount paid to equal the amount requested: a payment pays what is left of
    // its lines exactly.
    void amountControlHeldByTheServer()
    {
        QVERIFY(fRun(
            QStringLiteral("UPDATE Tbl_Exr_RequestSeconderStepsHead SET AmountControl = 1 WHERE Id = 1")));
        const QList<int> lines = request({400000});
        approve(lines[0], 400000);
        QCOMPARE(pay(lines, 300000),
                 QStringLiteral("جمع مبلغ برداشتی نمی تواند با جمع مبلغ درخواستی متفاوت باشد"));
        QCOMPARE(pay(lines, 500000),
                 QStringLiteral("جمع مبلغ برداشتی نمی تواند با جمع مبلغ درخواستی متفاوت باشد"));
        QCOMPARE(pay(lines, 400000), QString());
        QCOMPARE(line(lines[0], QStringLiteral("DRemainAmount::numeric(19,0)")), QStringLiteral("0"));
        keptPaymentsHold();
    }

    // A cash receipt's base: a bank withdrawal into the box booked to the person standing for the cash,
    // taken by one row of one receipt; another base, a second taking or a payment naming one is refused.
    void cashReceiptBases_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("base");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("the withdrawal") << 201 << 9901 << "";
        QTest::newRow("taken again") << 201 << 9901 << "این سند مبنا قبلا استفاده شده است";
        QTest::newRow("not booked to the cash person") << 201 << 9902 << "سند مبنای انتخابی معتبر نیست";
        QTest::newRow("by a payment") << 202 << 9902 << "سند مبنای انتخابی معتبر نیست";
    }
    void cashReceiptBases()
    {
        QFETCH(int, kind);
        QFETCH(int, base);
        QFETCH(QString, refusal);
        if (fValue(QStringLiteral("SELECT count(*) FROM Tbl_Exr_HeadDocument WHERE RecNo = 9901")) ==
            QLatin1String("0"))
            QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, "
                                        "NamePersona, FamilyPersona, AsCash)"
                                        " VALUES (1, 701, '7001', 'صندوق', 'شرکت', 1);"
                                        "INSERT INTO Tbl_Exr_HeadDocument (Company, RecNo, FiscalYear, "
                                        "IndexDocument, DocumentNo, AdvertNo,"
                                        " DayNo, DocumentDate, IndexKind, RNCash) VALUES (1, 9901, '%1', "
                                        "200, 9901, 9901, 91, '1403/02/20',"
                                        " 1, 1), (1, 9902, '%1', 200, 9902, 9902, 92, '1403/02/20', 1, 1);"
                                        "INSERT INTO Tbl_Exr_DetailAccounting (Company, DRecNo, RefRecNo, "
                                        "Row, RNPersona, Debtor) VALUES"
                                        " (1, 99001, 9901, 1, 701, 1000), (1, 99002, 9902, 1, 601, 1000);")
                             .arg(Year)));
        as(Cashier);
        QString error;
        try {
            TransactionScope transaction;
            fExrSaveDocument({{QStringLiteral("FiscalYear"), Year},
                              {QStringLiteral("IndexDocument"), kind},
                              {QStringLiteral("DocumentDate"), QStringLiteral("1403/03/05")},
                              {QStringLiteral("CodeCash"), QStringLiteral("C01")},
                              {QStringLiteral("RNPersona"), 701}},
                             {{{QStringLiteral("Num"), 1000},
                               {QStringLiteral("AdvertIndex"), 200},
                               {QStringLiteral("AdvertRecNo"), base}}});
            transaction.commit();
        } catch (const SqlError &e) {
            error = e.text;
        }
        QVERIFY2(refusal.isEmpty() ? error.isEmpty() : error.contains(refusal), qPrintable(error));
    }

    // A payment takes only approved lines paid by no other document, of one recipient who is its own party,
    // whether it gives them or its rows name them; a row naming a line pays it in the line's currency.
    void paymentRefusals_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<bool>("named");
        QTest::addColumn<QString>("refusal");
        const QString unapproved = QStringLiteral("درخواست انتخابی تایید نشده یا قبلا پرداخت شده است");
        QTest::newRow("under review") << "review" << false << unapproved;
        QTest::newRow("under review, named by a row") << "review" << true << unapproved;
        QTest::newRow("approved by the first only") << "first" << false << unapproved;
        QTest::newRow("approved by the first only, named by a row") << "first" << true << unapproved;
        QTest::newRow("cancelled") << "cancelled" << false << unapproved;
        QTest::newRow("two recipients")
            << "recipients" << false << "در خواستهای انتخابی باید برای یک شخص باشد.";
        QTest::newRow("two recipients, named by rows")
            << "recipients" << true << "در خواستهای انتخابی باید برای یک شخص باشد.";
        QTest::newRow("a line in another currency named by a rial row")
            << "currency" << true << "ارز ردیف با ارز درخواست پرداخت یکسان نیست";
        const QString party = QStringLiteral("دریافت کننده درخواست پرداخت با طرف مقابل سند یکسان نیست");
        QTest::newRow("a line of another party") << "party" << false << party;
        QTest::newRow("a line of another party, named by a row") << "party" << true << party;
    }
    void paymentRefusals()
    {
        QFETCH(QString, state);
        QFETCH(bool, named);
        QFETCH(QString, refusal);
        QList<int> lines = request({1000}, state == QLatin1String("party") ? OtherRecipient : Recipient);
        if (state == QLatin1String("party")) approve(lines[0], 1000);
        if (state == QLatin1String("first")) QCOMPARE(decide(ApproverA, lines[0], 2, 1000, false), QString());
        if (state == QLatin1String("cancelled")) {
            QCOMPARE(decide(ApproverA, lines[0], 2, 1000, false), QString());
            QCOMPARE(decide(ApproverB, lines[0], 3, 0, true), QString());
        }
        if (state == QLatin1String("recipients")) {
            lines << request({1000}, OtherRecipient);
            approve(lines[0], 1000);
            approve(lines[1], 1000);
        }
        if (state == QLatin1String("currency")) {
            as(Issuer);
            QCOMPARE(fMine(QStringLiteral("UPDATE Tbl_Exr_RequestFromExchequerDetails SET RNValuta = 802 "
                                         "WHERE Company = 1 AND Id = ?"),
                          {lines[0]}),
                     QString());
            approve(lines[0], 1000);
        }
        const QString before = fValue(QStringLiteral("SELECT count(*) FROM Tbl_Exr_HeadDocument"));
        QCOMPARE(pay(lines, 1000, nullptr, named), refusal);
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Exr_HeadDocument")), before);
    }

    // Who may decide what, in which order.
    void decisionRefusals_data()
    {
        QTest::addColumn<int>("user");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("amount");
        QTest::addColumn<bool>("final");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("not an approver of the line")
            << int(Outsider) << 2 << 100 << false << "شما تایید کننده این درخواست نیستید";
        QTest::newRow("final by a plain approver")
            << int(ApproverA) << 2 << 100 << true << "شما تایید کننده نهایی این فرایند نیستید";
        QTest::newRow("more than requested")
            << int(ApproverA) << 2 << 101 << false
            << "مبلغ مورد تایید باید بیشتر از صفر و حداکثر برابر مبلغ درخواست باشد";
        QTest::newRow("the issuer") << int(Issuer) << 2 << 100 << false << "کاربر اجازه اين عمل را ندارد";
        QTest::newRow("taken back after the next decided")
            << int(ApproverA) << 1 << 0 << false << "تایید کنندگان بعدی درباره این درخواست تصمیم گرفته اند";
    }
    void decisionRefusals()
    {
        QFETCH(int, user);
        QFETCH(int, status);
        QFETCH(int, amount);
        QFETCH(bool, final);
        QFETCH(QString, refusal);
        const QList<int> lines = request({100});
        if (status == 1) {
            QCOMPARE(decide(ApproverA, lines[0], 2, 100, false), QString());
            QCOMPARE(decide(ApproverB, lines[0], 2, 100, false), QString());
        }
        const QString before = line(lines[0], QStringLiteral("DIndexStatus"));
        QVERIFY2(decide(user, lines[0], status, amount, final).contains(refusal), qPrintable(refusal));
        QCOMPARE(line(lines[0], QStringLiteral("DIndexStatus")), before);
    }

    // Who decides is the process's: an issuer who is its final approver, holding the right, decides on
    // their own request as any approver would.
    void issuerWhoApprovesDecides()
    {
        const QList<int> lines = request({100}, Recipient, 2);
        QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Main_DefineAccessUser VALUES (1, 2, 121)")));
        QCOMPARE(decide(Issuer, lines[0], 2, 100, true), QString());
        QCOMPARE(line(lines[0], QStringLiteral("DIndexStatus")), QStringLiteral("2"));
        QVERIFY(fRun(
            QStringLiteral("DELETE FROM Tbl_Main_DefineAccessUser WHERE UserID = 2 AND StateIndex = 121")));
    }

    // A user's role going round the functions: decisions, approvers and payment marks are not its to write;
    // decided and paid lines keep their content; a paid line stays.
    void directWritesRefused_data()
    {
        QTest::addColumn<int>("user");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("approve own line")
            << int(Issuer)
            << "UPDATE Tbl_Exr_RequestFromExchequerDetails SET DIndexStatus = 2, "
               "ConfirmedAmount = RequestAmount WHERE Id = %1"
            << "permission denied";
        QTest::newRow("approver row")
            << int(ApproverA)
            << "UPDATE Tbl_Exr_RequestFromExchequerSecondersDetails SET DIndexStatus = 2 "
               "WHERE DRefId = %1"
            << "permission denied";
        QTest::newRow("add self as approver")
            << int(Issuer)
            << "INSERT INTO Tbl_Exr_RequestFromExchequerSecondersDetails (Company, "
               "DRefId, PriorityNo, SencenderID) VALUES (1, %1, 9, 2)"
            << "permission denied";
        QTest::newRow("mark paid")
            << int(Cashier)
            << "UPDATE Tbl_Exr_RequestFromExchequerDetails SET ExchequerAdvertRecNo = NULL "
               "WHERE Id = %1"
            << "permission denied";
        QTest::newRow("pay by the purposes function itself")
            << int(Cashier) << "SELECT Exr.SP_SavePurposes(1, 1, 202, ARRAY[%1])"
            << "permission denied";
        QTest::newRow("raise what a payment paid")
            << int(Cashier) << "UPDATE Tbl_Exr_ExchequerPurpose SET PaidAmount = 0 WHERE AdvertRecNo = %1"
            << "permission denied";
        QTest::newRow("drop the purpose")
            << int(Cashier) << "DELETE FROM Tbl_Exr_ExchequerPurpose WHERE AdvertRecNo = %1"
            << "permission denied";
        QTest::newRow("raise a paid amount")
            << int(Issuer)
            << "UPDATE Tbl_Exr_RequestFromExchequerDetails SET RequestAmount = 9e6 "
               "WHERE Id = %1"
            << "ردیف تایید یا لغو شده قابل ویرایش نیست";
        QTest::newRow("delete a paid line")
            << int(Issuer) << "DELETE FROM Tbl_Exr_RequestFromExchequerDetails WHERE Id = %1"
            << "بر مبنای درخواست سند خزانه داری صادر شده!";
        QTest::newRow("delete the request") << int(Issuer)
                                            << "SELECT Exr.SP_DeleteRequest(1, (SELECT RefId FROM "
                                               "Tbl_Exr_RequestFromExchequerDetails WHERE Id = %1))"
                                            << "بر مبنای درخواست سند خزانه داری صادر شده!";
        QTest::newRow("decide for another company")
            << int(ApproverA)
            << "SELECT ErrorCode FROM dbo.Sp_Exr_ConfirmExchequerRequests(2, %1, "
               "2, 1, '1403/03/02', false)"
            << "کاربر نامعتبر است";
    }
    void directWritesRefused()
    {
        QFETCH(int, user);
        QFETCH(QString, sql);
        QFETCH(QString, refusal);
        const QList<int> lines = request({500});
        approve(lines[0], 500);
        QCOMPARE(pay(lines, 500), QString());
        const QString before =
            line(lines[0], QStringLiteral("RequestAmount, DIndexStatus, ExchequerAdvertRecNo"));
        as(user);
        const QString error = fMine(sql.arg(lines[0]));
        QVERIFY2(error.contains(refusal), qPrintable(error));
        QCOMPARE(line(lines[0], QStringLiteral("RequestAmount, DIndexStatus, ExchequerAdvertRecNo")), before);
    }

    // Two cashiers paying one approved line at the same moment: the second waits for the first and is
    // refused.
    void twoPaymentsOfOneLine()
    {
        const QList<int> lines = request({700});
        approve(lines[0], 700);
        const QString payment =
            QStringLiteral(
                "SELECT RecNo FROM Exr.SP_SaveDocument(1, '{\"fiscalyear\": \"%1\", \"indexdocument\": "
                "202, \"documentdate\": \"1403/03/05\", \"codecash\": \"C01\", \"rnpersona\": %3}', "
                "'[{\"num\": 700}]', "
                "NULL, '[%2]')")
                .arg(Year)
                .arg(lines[0])
                .arg(Recipient);
        ConnectionTarget target = TestDatabase::fInstallationTarget();
        target.UserName = fRoleName(1, Cashier);
        target.Password = Password;
        QCOMPARE(fOpenConnection(QStringLiteral("PayA"), target), QString());
        QSqlDatabase a = QSqlDatabase::database(QStringLiteral("PayA"), false);
        QVERIFY(fExecText(a, QStringLiteral("BEGIN")).ok());
        QVERIFY(fExecText(a, payment).ok());
        std::atomic<bool> finished = false;
        QString errorB;
        std::thread second([&] {
            errorB = fOpenConnection(QStringLiteral("PayB"), target);
            if (errorB.isEmpty()) {
                const QSqlDatabase b = QSqlDatabase::database(QStringLiteral("PayB"), false);
                fExecText(b, QStringLiteral("BEGIN"));
                const PgResult paid = fExecText(b, payment);
                errorB = paid.ok() ? QStringLiteral("paid") : paid.error();
                fExecText(b, paid.ok() ? QStringLiteral("COMMIT") : QStringLiteral("ROLLBACK"));
            }
            pRemoveConnection(QStringLiteral("PayB"));
            finished = true;
        });
        const bool waiting = fAwaitLockWait();
        QVERIFY(waiting);
        QVERIFY(!finished);
        QVERIFY(fExecText(a, QStringLiteral("COMMIT")).ok());
        second.join();
        a = QSqlDatabase();
        pRemoveConnection(QStringLiteral("PayA"));
        QVERIFY2(errorB.contains(QStringLiteral("درخواست انتخابی تایید نشده یا قبلا پرداخت شده است")),
                 qPrintable(errorB));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Exr_ExchequerPurpose WHERE AdvertRecNo = ?"),
                        {lines[0]}),
                 QStringLiteral("1"));
    }
};

QTEST_MAIN(tst_PaymentRequests)
#include "tst_paymentrequests.moc"
