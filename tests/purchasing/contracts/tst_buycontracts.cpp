#include "TestDatabase.h"
#include "TwoSessions.h"
#include "UserRoles.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "services/Unit_Buy_BuyDocumentsData.h"

#include <QTest>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
const QString Year = QStringLiteral("1403/01/01");
constexpr int Keeper = 3;    // every right of the contracts and their details
constexpr int Writer = 4;    // contracts and new details only
constexpr int Requester = 5; // goods purchase requests
constexpr int Buyer = 6;     // service purchases
constexpr int Contract = 80;
constexpr int Painting = 1; // services
constexpr int Cleaning = 2;
constexpr int Screw = 1; // goods

// A detail's save, a stored one with its version as read now.
const QString Save = QStringLiteral("SELECT dbo.SP_Buy_SaveTreaty(?::jsonb, ?::jsonb, ?::jsonb,"
                                    " Main.Fun_RecordVersion('buy.treaty', 1, ARRAY[?::jsonb ->> 'RecNo']))");

QString fDetail(int recNo, int kind = 1, const QString &number = QStringLiteral("T-80"),
                const QString &date = QStringLiteral("1403/02/01"))
{
    return QStringLiteral(
               "{\"RecNo\": %1, \"RefTreaty\": %2, \"DTreatyNo\": \"%3\", \"DocumentDate\": \"%4\", "
               "\"StartDate\": \"1403/02/01\", \"EndDate\": \"1403/12/01\", \"IndexKind\": %5, "
               "\"RecoupmentNo\": \"R-1\"}")
        .arg(recNo)
        .arg(Contract)
        .arg(number, date)
        .arg(kind);
}

// An item row: kind (1 goods, 2 service), item, quantity (main unit), rate; a key to keep a stored row.
QString fItem(int kind, int item, const QString &qty, const QString &rate, int drecno = 0, int unit = 101)
{
    return QStringLiteral("{\"DRecNo\": %1, \"KindOfService\": %2, \"RefObject\": %3, \"RefScruple\": %4, "
                          "\"Qty\": %5, \"PriQty\": %5, \"Rate\": %6}")
        .arg(drecno)
        .arg(kind)
        .arg(item)
        .arg(unit > 0 ? QString::number(unit) : QStringLiteral("null"))
        .arg(qty, rate);
}

// Saves a detail as the session's user: empty when it went through, else the server's message; *recNo the
// detail's key.
QString fSaveDetail(const QString &detail, const QString &items,
                    const QString &deductions = QStringLiteral("[]"), int *recNo = nullptr)
{
    QString value;
    const QString message = fUserMessage(Save, {detail, items, deductions, detail}, &value);
    if (recNo) *recNo = value.toInt();
    return message;
}

// What a contract holds: per detail by Priority its kind, total, items and deductions.
QString fHeld()
{
    return fValue(QStringLiteral(
        "SELECT string_agg(concat_ws(' ', t.Priority, t.IndexKind, trim_scale(t.TotAmount), '[' || (SELECT "
        "string_agg(concat_ws(' ', o.Row, o.KindOfService, o.RefObject, trim_scale(o.Qty), "
        "trim_scale(o.Rate)), ', ' "
        "ORDER BY o.Row) FROM Tbl_Buy_ObjectTreaty o WHERE o.RefRecNo = t.RecNo) || ']', (SELECT string_agg("
        "o.DeductionsTitle || ' ' || trim_scale(o.Rate), ', ' ORDER BY o.Row) FROM Tbl_Buy_DeductionsTreaty "
        "o "
        "WHERE o.RefRecNo = t.RecNo)), ' | ' ORDER BY t.Priority) FROM Tbl_Buy_DetailTreaty t WHERE "
        "t.RefTreaty = 80"));
}

void pAs(int user)
{
    QCOMPARE(fConnectAs(1, user, Password), QString());
    Session.UserCode = user;
}

// A service purchase under the contract of `value` of the service; empty when saved, else the refusal.
QString fBuyUnderContract(int service, const QString &value)
{
    pAs(Buyer);
    try {
        BuyDocumentsData::fSave({{QStringLiteral("RecNo"), 0},
                                 {QStringLiteral("IndexDocument"), 1014},
                                 {QStringLiteral("FiscalYear"), Year},
                                 {QStringLiteral("DocumentDate"), QStringLiteral("1403/02/10")},
                                 {QStringLiteral("RNFormal"), 7},
                                 {QStringLiteral("IndexBase"), 1000},
                                 {QStringLiteral("TypeBase"), 1},
                                 {QStringLiteral("RefDocument"), Contract},
                                 {QStringLiteral("IndexState"), 1}},
                                QList<QVariantMap>{{{QStringLiteral("RNObject"), service},
                                                    {QStringLiteral("RNScruple"), 101},
                                                    {QStringLiteral("Value"), value},
                                                    {QStringLiteral("DRecNo"), 0}}});
    } catch (const CellarDocumentRefused &e) {
        return e.text;
    } catch (const SqlError &e) {
        return e.text;
    }
    return {};
}

// A goods purchase request under the contract asking `qty` of the screw, as the request save's SQL text.
QString fRequestSql(const QString &qty)
{
    return QStringLiteral(
               "SELECT Clr.SP_SaveOrderBuy('{\"RecNo\": 0, \"IndexDocument\": 1165, \"FiscalYear\": "
               "\"1403/01/01\", \"DocumentDate\": \"1403/02/05\", \"NeedDate\": \"1403/02/05\", \"Title\": "
               "\"x\", "
               "\"RefCostCenter\": 8, \"RefProject\": 9, \"Version\": 0, \"RefTreaty\": 80}', '[{\"DRecNo\": "
               "0, "
               "\"RNObject\": 1, \"RNScruple\": 101, \"RqstQty\": %1}]')")
        .arg(qty);
}
} // namespace

// Purchase contracts through their save and delete functions and as users' own statements: the rights of
// the contract and its details, the checks of a detail, what purchases made under a contract keep, and what
// a contract bounds (goods requests' quantities, service purchases' services).
class tst_BuyContracts : public QObject
{
    Q_OBJECT

    void pContract()
    {
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Buy_DefineTreaty (RecNo, Company, TreatyNo, RefProject, "
                                    "RNPersona) VALUES (80, 1, 'T-80', 9, 7)")));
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
            " VALUES (1, 1, 'S1', 'نقاشی', 101, 1), (1, 2, 'S2', 'نظافت', 101, 1);"
            "INSERT INTO Tbl_Clr_DefineObject (RecNo, Company, CodeObject, NameObject, RNScruple, "
            "RNSecScruple, Each, Equal) VALUES (1, 1, '1001', 'پیچ', 101, NULL, 0, 0);"
            "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona)"
            " VALUES (1, 7, '7', 'پیمانکار');"
            "INSERT INTO Tbl_Acc_DefineCostCenter (Company, RecNo, CodeCostCenter, NameCostCenter, Active)"
            " VALUES (1, 8, '08', 'تولید', 1);"
            "INSERT INTO Tbl_Acc_DefineProject (Company, RecNo, CodeProject, NameProject, Active)"
            " VALUES (1, 9, '09', 'طرح', 1)")));
        pAddUser(Keeper, QStringLiteral("قراردادها"), Password,
                 {2140, 2141, 2142, 2143, 3190, 3191, 3192, 3193});
        pAddUser(Writer, QStringLiteral("ثبت قرارداد"), Password, {2140, 2141, 3190, 3191});
        pAddUser(Requester, QStringLiteral("خریدار کالا"), Password, {1340, 1341, 1342, 1343});
        pAddUser(Requester + 10, QStringLiteral("خریدار کالا دو"), Password, {1340, 1341, 1342, 1343});
        pAddUser(Buyer, QStringLiteral("کارپرداز"), Password, {2101, 2102, 2103, 2104, 1063});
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
        QVERIFY(fRun(QStringLiteral(
            "SELECT Main.SP_SwitchRule(r, true) FROM unnest(ARRAY['Buy.Pricing', 'Buy.Posting', "
            "'Buy.SystemDocument', 'Buy.ServiceCancelConfirm']) r;"
            "UPDATE Tbl_Buy_HeadDocument SET IndexState = 1; DELETE FROM Tbl_Buy_HeadDocument;"
            "TRUNCATE Clr.Tbl_DetailOrderBuy, Clr.Tbl_HeadOrderBuy;"
            "DELETE FROM Tbl_Buy_DetailTreaty WHERE Priority = 3; DELETE FROM Tbl_Buy_DetailTreaty WHERE "
            "Priority = 2;"
            "DELETE FROM Tbl_Buy_DetailTreaty; DELETE FROM Tbl_Buy_DefineTreaty")));
        pContract();
    }

    // A detail's save: its rights and its checks, each refusing with nothing written.
    void saveChecks_data()
    {
        QTest::addColumn<int>("user");
        QTest::addColumn<QString>("detail");
        QTest::addColumn<QString>("items");
        QTest::addColumn<QString>("deductions");
        QTest::addColumn<QString>("refusal");
        const QString item = QLatin1Char('[') + fItem(2, Painting, "10", "50") + QLatin1Char(']');
        const QString insurance = QStringLiteral("[{\"DeductionsTitle\": \"بیمه\", \"Rate\": 5}]");
        QTest::newRow("saved") << Keeper << fDetail(0) << item << insurance << "";
        QTest::newRow("no detail right")
            << Requester << fDetail(0) << item << insurance << "کاربر اجازه اين عمل را ندارد";
        QTest::newRow("no number") << Keeper << fDetail(0, 1, " ") << item << insurance
                                   << "لطفا شماره قرارداد را وارد کنيد.";
        QTest::newRow("bad date") << Keeper << fDetail(0, 1, "T-80", "1403/13/01") << item << insurance
                                  << "لطفا تاریخ قرارداد را وارد کنيد.";
        QTest::newRow("no item") << Keeper << fDetail(0) << "[" + fItem(2, 0, "10", "50") + "]" << insurance
                                 << "کد محصول را وارد کنید";
        QTest::newRow("no unit") << Keeper << fDetail(0) << "[" + fItem(2, Painting, "10", "50", 0, 0) + "]"
                                 << insurance << "واحد سنجش را وارد کنید";
        QTest::newRow("no quantity") << Keeper << fDetail(0) << "[" + fItem(2, Painting, "0", "50") + "]"
                                     << insurance << "مقدار محصول را وارد کنید";
        QTest::newRow("no rate") << Keeper << fDetail(0)
                                 << "[" + fItem(2, Painting, "10", "50") + ", " +
                                        fItem(2, Cleaning, "1", "0") + "]"
                                 << insurance << "نرخ را وارد کنید.";
        QTest::newRow("no deduction title") << Keeper << fDetail(0) << item << "[{\"Rate\": 5}]"
                                            << "لطفا عنوان کسورات را وارد کنيد.";
    }
    void saveChecks()
    {
        QFETCH(int, user);
        QFETCH(QString, detail);
        QFETCH(QString, items);
        QFETCH(QString, deductions);
        QFETCH(QString, refusal);
        pAs(user);
        QCOMPARE(fSaveDetail(detail, items, deductions), refusal);
        pRestoreInstallation();
        QCOMPARE(fHeld(), refusal.isEmpty() ? QStringLiteral("1 1 500 [1 2 1 10 50] بیمه 5") : QString());
    }

    // A row's quantity in the item's main and second unit is counted by the server from the entered unit,
    // whatever the client sends; a unit not the item's, or a barcode of another item, is refused.
    void unitsAreTheServers_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QString>("held");
        const QString row =
            QStringLiteral("{\"KindOfService\": 1, \"RefObject\": 2, \"Qty\": 10, \"Rate\": 3, "
                           "\"PriQty\": 1000, \"ForQty\": 1000, \"Each\": 5, \"Equal\": 5, ");
        QTest::newRow("second unit") << row + "\"RefScruple\": 102}"
                                     << ""
                                     << "10 0.833 10 1 12";
        QTest::newRow("main unit") << row + "\"RefScruple\": 101}"
                                   << ""
                                   << "10 10 120 1 12";
        QTest::newRow("no second unit") << fItem(1, Screw, "10", "3") << ""
                                        << "10 10 0 0 0";
        QTest::newRow("service") << fItem(2, Painting, "7", "3") << ""
                                 << "7 7 0";
        QTest::newRow("not the item's unit") << row + "\"RefScruple\": 103}"
                                             << "واحد سنجش را وارد کنید"
                                             << "";
        QTest::newRow("another company's item") << fItem(1, 3, "10", "3") << "کد محصول را وارد کنید"
                                                << "";
        QTest::newRow("the item's barcode") << row + "\"RefScruple\": 101, \"RefBarCode\": 21}"
                                            << ""
                                            << "10 10 120 1 12";
        QTest::newRow("another item's barcode") << row + "\"RefScruple\": 101, \"RefBarCode\": 22}"
                                                << "بارکد متعلق به کالای ردیف نیست."
                                                << "";
    }
    void unitsAreTheServers()
    {
        QFETCH(QString, row);
        QFETCH(QString, refusal);
        QFETCH(QString, held);
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Clr_DefineScruple (RecNo, Company, NameScruple) VALUES (102, 1, 'جعبه'), "
            "(103, 1, 'کارتن') ON CONFLICT DO NOTHING;"
            "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (2, 'دو') ON CONFLICT DO "
            "NOTHING;"
            "INSERT INTO Tbl_Clr_DefineScruple (RecNo, Company, NameScruple) VALUES (101, 2, 'عدد')"
            " ON CONFLICT DO NOTHING;"
            "INSERT INTO Tbl_Clr_DefineObject (RecNo, Company, CodeObject, NameObject, RNScruple, "
            "RNSecScruple, "
            "Each, Equal) VALUES (2, 1, '1002', 'مهره', 101, 102, 1, 12), (3, 2, '1003', 'واشر', 101, NULL, "
            "0, 0)"
            " ON CONFLICT DO NOTHING;"
            "INSERT INTO Tbl_Clr_ObjectBarCode (RecNo, Company, RNObject, RNScruple, BarCode, Priority)"
            " VALUES (21, 1, 2, 101, 'B-2', 1), (22, 1, 1, 101, 'B-1', 1) ON CONFLICT DO NOTHING")));
        pAs(Keeper);
        int detail = 0;
        QCOMPARE(fSaveDetail(fDetail(0), "[" + row + "]", QStringLiteral("[]"), &detail), refusal);
        if (!refusal.isEmpty()) return;
        QCOMPARE(fValue(QStringLiteral("SELECT concat_ws(' ', trim_scale(Qty), trim_scale(PriQty), "
                                       "trim_scale(ForQty), trim_scale(Each), trim_scale(Equal)) FROM "
                                       "Tbl_Buy_ObjectTreaty WHERE RefRecNo = %1")
                            .arg(detail)),
                 held);
    }

    // A contract with an amendment, read back whole; the base contract is then frozen, the amendment's
    // stored rows keep their keys when it is saved again, and a detail's edit needs 3192.
    void amendment()
    {
        pAs(Keeper);
        int base = 0;
        int amendment = 0;
        QCOMPARE(fSaveDetail(fDetail(0), "[" + fItem(2, Painting, "100", "50") + "]",
                             QStringLiteral("[{\"DeductionsTitle\": \"بیمه\", \"Rate\": 5}]"), &base),
                 QString());
        QCOMPARE(fSaveDetail(fDetail(0, -1, "T-80-1"),
                             "[" + fItem(2, Painting, "30", "55") + ", " + fItem(1, Screw, "4", "2") + "]",
                             QStringLiteral("[]"), &amendment),
                 QString());
        QCOMPARE(fHeld(),
                 QStringLiteral("1 1 5000 [1 2 1 100 50] بیمه 5 | 2 -1 1658 [1 2 1 30 55, 2 1 1 4 2]"));
        QCOMPARE(fValue(QStringLiteral("SELECT concat_ws(' ', trim_scale(PriQty), trim_scale(Rate)) FROM "
                                       "View_Buy_ObjectTreaty WHERE RefTreaty = 80 AND KindOfService = 2")),
                 QStringLiteral("70 55"));
        // The base contract, now an earlier detail: refused through the save and by direct statements.
        const QString later =
            QStringLiteral("برای این قرارداد جزئیات بعدی ثبت شده است و این جزئیات قابل تغییر نیست.");
        QCOMPARE(fSaveDetail(fDetail(base), "[" + fItem(2, Painting, "120", "50") + "]"), later);
        QCOMPARE(fUserMessage(QStringLiteral("SELECT dbo.SP_Buy_DeleteTreatyDetail(?)"), {base}), later);
        const QString kept = fValue(
            QStringLiteral("SELECT min(DRecNo) FROM Tbl_Buy_ObjectTreaty WHERE RefRecNo = ?"), {amendment});
        QCOMPARE(fSaveDetail(fDetail(amendment, -1, "T-80-1"),
                             "[" + fItem(2, Painting, "20", "55", kept.toInt()) + "]"),
                 QString());
        QCOMPARE(fValue(QStringLiteral("SELECT string_agg(DRecNo::text, ',') FROM Tbl_Buy_ObjectTreaty WHERE "
                                       "RefRecNo = ?"),
                        {amendment}),
                 kept);
        pAs(Writer);
        QCOMPARE(fSaveDetail(fDetail(amendment, -1, "T-80-1"),
                             "[" + fItem(2, Painting, "25", "55", kept.toInt()) + "]"),
                 QStringLiteral("کاربر اجازه اين عمل را ندارد"));
        QCOMPARE(fUserMessage(QStringLiteral("SELECT dbo.SP_Buy_DeleteTreatyDetail(?)"), {amendment}),
                 QStringLiteral("کاربر اجازه اين عمل را ندارد"));
    }

    // Purchases made under the contract keep their cover: a detail they need is not deleted, set inactive
    // or turned round, a decreasing amendment below them is not added, and an item row not lowered, through
    // the save, the delete and users' and the installation's own statements.
    void cover_data()
    {
        QTest::addColumn<bool>("installation");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("refusal");
        const QString used = QStringLiteral("از رکورد انتخابی در اسناد  خرید استفاده شده است.");
        QTest::newRow("delete through the function")
            << false << "SELECT dbo.SP_Buy_DeleteTreatyDetail(%1)" << used;
        QTest::newRow("delete directly")
            << false << "DELETE FROM Tbl_Buy_DetailTreaty WHERE RecNo = %1" << used;
        QTest::newRow("installation deletes")
            << true << "DELETE FROM Tbl_Buy_DetailTreaty WHERE RecNo = %1" << used;
        QTest::newRow("set inactive")
            << false << "UPDATE Tbl_Buy_DetailTreaty SET IsActive = 0 WHERE RecNo = %1" << used;
        QTest::newRow("turned round")
            << false << "UPDATE Tbl_Buy_DetailTreaty SET IndexKind = -1 WHERE RecNo = %1" << used;
        QTest::newRow("row lowered") << false
                                     << "UPDATE Tbl_Buy_ObjectTreaty SET PriQty = 40 WHERE RefRecNo = %1"
                                     << used;
        QTest::newRow("row lowered by installation")
            << true << "UPDATE Tbl_Buy_ObjectTreaty SET PriQty = 40 WHERE RefRecNo = %1" << used;
        QTest::newRow("decreasing amendment")
            << false
            << "SELECT dbo.SP_Buy_SaveTreaty('%1'::jsonb, '%2'::jsonb, '[]')" << used;
        QTest::newRow("row kept") << false
                                  << "UPDATE Tbl_Buy_ObjectTreaty SET PriQty = 60 WHERE RefRecNo = %1"
                                  << "";
    }
    void cover()
    {
        QFETCH(bool, installation);
        QFETCH(QString, sql);
        QFETCH(QString, refusal);
        pAs(Keeper);
        int detail = 0;
        QCOMPARE(fSaveDetail(fDetail(0), "[" + fItem(2, Painting, "100", "50") + "]", QStringLiteral("[]"),
                             &detail),
                 QString());
        QCOMPARE(fBuyUnderContract(Painting, QStringLiteral("50")), QString());
        QString statement =
            sql.contains(QLatin1String("'%1'::jsonb"))
                ? sql.arg(fDetail(0, -1, "T-80-1"), "[" + fItem(2, Painting, "60", "50") + "]")
                : sql.arg(detail);
        if (installation)
            pRestoreInstallation();
        else
            pAs(Keeper);
        QCOMPARE(fUserMessage(statement), refusal);
        pRestoreInstallation();
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Buy_DetailTreaty")), QStringLiteral("1"));
    }

    // A detail purchases do not need goes whole, rows and all, in one call; a contract with details, or
    // named by a document, is not deleted.
    void deletes()
    {
        pAs(Keeper);
        int detail = 0;
        QCOMPARE(fSaveDetail(fDetail(0), "[" + fItem(2, Painting, "100", "50") + "]",
                             QStringLiteral("[{\"DeductionsTitle\": \"بیمه\", \"Rate\": 5}]"), &detail),
                 QString());
        QCOMPARE(fUserMessage(QStringLiteral("DELETE FROM Tbl_Buy_DefineTreaty WHERE RecNo = 80")),
                 QStringLiteral("جزئیات قرارداد وارد شده است."));
        QCOMPARE(fUserMessage(QStringLiteral("SELECT dbo.SP_Buy_DeleteTreatyDetail(?)"), {detail}),
                 QString());
        pRestoreInstallation();
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT (SELECT count(*) FROM Tbl_Buy_DetailTreaty) + (SELECT count(*) FROM "
                     "Tbl_Buy_ObjectTreaty) + (SELECT count(*) FROM Tbl_Buy_DeductionsTreaty)")),
                 QStringLiteral("0"));
        // Named by a service purchase of another user's, which the deleting user does not see.
        QCOMPARE(fBuyUnderContract(Painting, QStringLiteral("1")), QString());
        const QString named = QStringLiteral("از قرارداد انتخابی در اسناد استفاده شده است.");
        pAs(Keeper);
        QCOMPARE(fUserMessage(QStringLiteral("DELETE FROM Tbl_Buy_DefineTreaty WHERE RecNo = 80")), named);
        pRestoreInstallation();
        QCOMPARE(fUserMessage(QStringLiteral("DELETE FROM Tbl_Buy_DefineTreaty WHERE RecNo = 80")), named);
    }

    // Goods requests under a contract ask for no more than it holds: one request alone, and two sessions
    // whose requests together pass it (the second, waiting for the first, refused).
    void requests_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("outcome");
        QTest::newRow("together within") << "4"
                                         << "6"
                                         << "saved";
        QTest::newRow("together past") << "6"
                                       << "6"
                                       << "مقدار درخواست شده از مقدار قرارداد (10) بیشتر است.";
    }
    void requests()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(QString, outcome);
        pAs(Keeper);
        QCOMPARE(fSaveDetail(fDetail(0), "[" + fItem(1, Screw, "10", "3") + "]"), QString());
        pAs(Requester);
        QCOMPARE(fUserMessage(fRequestSql(QStringLiteral("11"))),
                 QStringLiteral("مقدار درخواست شده از مقدار قرارداد (10) بیشتر است."));
        const QString result = fSecondOfTwoSessions(fRequestSql(first), fRequestSql(second), Requester,
                                                    Requester + 10, Password);
        QVERIFY2(result.contains(outcome), qPrintable(result));
        pRestoreInstallation();
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Clr.Tbl_HeadOrderBuy WHERE RefTreaty = 80")),
                 outcome == QLatin1String("saved") ? QStringLiteral("2") : QStringLiteral("1"));
    }

    // A service purchase under a contract buys the contract's services only, and is offered its rate.
    void servicePurchases()
    {
        pAs(Keeper);
        QCOMPARE(fSaveDetail(fDetail(0), "[" + fItem(2, Painting, "100", "50") + "]"), QString());
        QCOMPARE(fBuyUnderContract(Cleaning, QStringLiteral("1")),
                 QStringLiteral("خدمت \"S2\" در قرارداد مبنای سند نیست."));
        QCOMPARE(fBuyUnderContract(Painting, QStringLiteral("1")), QString());
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Buy_HeadDocument")), QStringLiteral("1"));
        pAs(Buyer);
        QString rate;
        QCOMPARE(fUserMessage(QStringLiteral("SELECT trim_scale(dbo.Fun_Buy_TreatyRate(80, ?))"), {Painting},
                              &rate),
                 QString());
        QCOMPARE(rate, QStringLiteral("50"));
    }
};

QTEST_GUILESS_MAIN(tst_BuyContracts)
#include "tst_buycontracts.moc"
