#include "TestDatabase.h"
#include "UserRoles.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "forms/ScriptedResponder.h"
#include "master/Unit_Sal_BaseDataExchange.h"

#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
constexpr int Receiver = 2; // company 2, the branch: the receiving right and no right on the tables
constexpr int NoRight = 3;  // company 2, no right at all
constexpr int Stranger = 4; // company 3, the receiving right but no transfer settings

const QString LongName = QStringLiteral("خدمات ی ک پ گ ژ چ ").repeated(9).left(150);

// Company 1 is the head office, company 2 its branch: the branch has the head office's detail accounts
// under the same keys (as the chart's exchange keeps them) and its unit 800 came from the head office's 700.
const QString Fixture = QStringLiteral(
    "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (1, 'یک'), (2, 'دو'), (3, 'سه')"
    " ON CONFLICT DO NOTHING;"
    "INSERT INTO Main.Tbl_SystemManager (Company, SalLenCustomer, SalLenCustomerCompany) VALUES (1, 6, 6),"
    " (2, 6, 6) ON CONFLICT DO NOTHING;"
    "INSERT INTO Tbl_Acc_DefineCostCenter (Company, RecNo, CodeCostCenter, NameCostCenter, IndexTypeTask)"
    " SELECT c, 8, '801', 'فروش شمال', 1 FROM unnest(ARRAY[1, 2]) c;"
    "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona, FamilyPersona)"
    " SELECT c, 101, '000101', 'علی', 'رضایی' FROM unnest(ARRAY[1, 2]) c;"
    "INSERT INTO Tbl_Acc_DefineCompany (Company, RecNo, CodeCompany, NameCompany)"
    " SELECT c, 201, '000201', 'پخش البرز' FROM unnest(ARRAY[1, 2]) c;"
    "INSERT INTO Tbl_Clr_DefineScruple (Company, RecNo, NameScruple) VALUES (1, 700, 'ساعت');"
    "INSERT INTO Tbl_Clr_DefineScruple (Company, RecNo, NameScruple, RefMaster) VALUES (2, 800, 'ساعت', 700);"
    "INSERT INTO Sal.Tbl_DefineSaleCenter (Company, RecNo, RefFormal, SaleCenterCode) VALUES (1, 1, 8, '01');"
    "INSERT INTO Sal.Tbl_DefineDeliverySite (Company, RecNo, SiteCode, SiteName, IsActive) VALUES"
    " (1, 1, '01', 'انبار مرکزی', 1), (1, 2, '02', 'x''); DELETE FROM Sal.Tbl_DefineDeliverySite; --', 0);"
    "INSERT INTO Sal.Tbl_DefineSaleMethod (Company, RecNo, MethodCode, MethodName) VALUES (1, 1, '01', "
    "'نقدی');"
    "INSERT INTO Sal.Tbl_DefineSeller (Company, RecNo, SellerCode, RNPersona) VALUES (1, 1, '000001', 101);"
    "INSERT INTO Sal.Tbl_DefineCustomer (Company, RecNo, CustomerCode, RefFormal) VALUES (1, 5, '000201', "
    "201);"
    "INSERT INTO Sal.Tbl_DefineService (Company, RecNo, ServiceCode, ServiceName, RNScruple, KindService)"
    " VALUES (1, 1, '1010001', '%1', 700, 2);"
    "INSERT INTO Sal.Tbl_InfoCustomer (Company, RecNo, RefCustomer, Tel, Address, Original) VALUES"
    " (1, 1, 5, '021-88776655-123', 'تهران، خیابان آزادی، پلاک ۱۲', 1);"
    "INSERT INTO Sal.Tbl_GroupService (Company, RecNo, RNChild, GroupCode, GroupName, KindService) VALUES"
    " (1, 1, 0, '', 'گروه خدمات', 0), (1, 10, 1, '1', 'نصب', 2), (1, 11, 10, '101', 'نصب شبکه', 2),"
    " (2, 1, 0, '', 'خدمات شعبه', 0);"
    "INSERT INTO Sal.Tbl_GroupServiceDetail (Company, RecNo, RefService, RefGroup) VALUES (1, 1, 1, 11);"
    "INSERT INTO Sal.Tbl_DefineGroupBelong (Company, RecNo, GroupCode, GroupName) VALUES (1, 1, '1', "
    "'اضافات');"
    "INSERT INTO Sal.Tbl_DefineBelong (Company, RecNo, RefGroup, BelongCode, BelongName, CalOrdering,"
    " IndexBelongType) VALUES (1, 1, 1, '101', 'حمل', 1, 1);"
    // Keys given by hand: the counters follow them.
    "SELECT dbo.ManageDuplicatePK(1, 'Sal', t) FROM unnest(ARRAY['Tbl_DefineSaleCenter', "
    "'Tbl_DefineDeliverySite',"
    " 'Tbl_DefineSaleMethod', 'Tbl_DefineSeller', 'Tbl_DefineCustomer', 'Tbl_DefineService',"
    " 'Tbl_DefineGroupBelong', 'Tbl_DefineBelong', 'Tbl_GroupService', 'Tbl_GroupServiceDetail',"
    " 'Tbl_InfoCustomer']) t;"
    "INSERT INTO Clr.Tbl_TransferData (Company, RecNo, IsMaster, ServerName, UserName, DataBaseName, "
    "RefCompany)"
    " VALUES (2, 1, 0, 'localhost', 'branch', current_database(), 1);");

// What a kind's rows of the company hold, by codes (the keys of the two companies differ).
QString fContents(const QString &kind, int company)
{
    static const QHash<QString, QString> queries{
        {QStringLiteral("DefineSaleCenter"),
         QStringLiteral(
             "SELECT string_agg(concat_ws(',', SaleCenterCode, RefFormal, coalesce(ServerCodeOwner::text,"
             " 'null'), IsActive), ';' ORDER BY SaleCenterCode) FROM Sal.Tbl_DefineSaleCenter"
             " WHERE Company = %1")},
        {QStringLiteral("DefineDeliverySite"),
         QStringLiteral("SELECT string_agg(concat_ws(',', SiteCode, SiteName, SiteNameEN, IsActive), ';'"
                        " ORDER BY SiteCode) FROM Sal.Tbl_DefineDeliverySite WHERE Company = %1")},
        {QStringLiteral("DefineSaleMethod"),
         QStringLiteral("SELECT string_agg(concat_ws(',', MethodCode, MethodName, IsActive), ';' ORDER BY"
                        " MethodCode) FROM Sal.Tbl_DefineSaleMethod WHERE Company = %1")},
        {QStringLiteral("DefineSeller"),
         QStringLiteral(
             "SELECT string_agg(concat_ws(',', SellerCode, RNPersona, RNCompany, IndexKind, IsActive),"
             " ';' ORDER BY SellerCode) FROM Sal.Tbl_DefineSeller WHERE Company = %1")},
        {QStringLiteral("DefineCustomer"),
         QStringLiteral(
             "SELECT string_agg(concat_ws(',', CustomerCode, RefFormal, IndexCredit, IsActive), ';'"
             " ORDER BY CustomerCode) FROM Sal.Tbl_DefineCustomer WHERE Company = %1")},
        {QStringLiteral("DefineService"),
         QStringLiteral("SELECT string_agg(concat_ws(',', s.ServiceCode, s.ServiceName, u.NameScruple,"
                        " s.KindService, s.Active), ';' ORDER BY s.ServiceCode) FROM Sal.Tbl_DefineService s"
                        " JOIN Tbl_Clr_DefineScruple u ON u.Company = s.Company AND u.RecNo = s.RNScruple"
                        " WHERE s.Company = %1")},
        // The root keeps the branch's own name.
        {QStringLiteral("DefineGroupService"),
         QStringLiteral(
             "SELECT string_agg(concat_ws(',', g.GroupCode, CASE WHEN g.RNChild = 0 THEN 'root' ELSE"
             " g.GroupName END, p.GroupCode, g.KindService, length(g.Router) > 2), ';' ORDER BY"
             " g.GroupCode) FROM Sal.Tbl_GroupService g LEFT JOIN Sal.Tbl_GroupService p ON"
             " p.Company = g.Company AND p.RecNo = g.RNChild WHERE g.Company = %1")},
        {QStringLiteral("GroupServiceDetail"),
         QStringLiteral("SELECT string_agg(s.ServiceCode || ':' || g.GroupCode, ';' ORDER BY s.ServiceCode)"
                        " FROM Sal.Tbl_GroupServiceDetail d JOIN Sal.Tbl_DefineService s ON s.Company ="
                        " d.Company AND s.RecNo = d.RefService JOIN Sal.Tbl_GroupService g ON g.Company ="
                        " d.Company AND g.RecNo = d.RefGroup WHERE d.Company = %1")},
        {QStringLiteral("InfoCustomer"),
         QStringLiteral("SELECT string_agg(concat_ws(',', c.CustomerCode, i.Tel, i.Address, i.Original), ';'"
                        " ORDER BY c.CustomerCode) FROM Sal.Tbl_InfoCustomer i JOIN Sal.Tbl_DefineCustomer c"
                        " ON c.Company = i.Company AND c.RecNo = i.RefCustomer WHERE i.Company = %1")},
        {QStringLiteral("DefineGroupBelong"),
         QStringLiteral("SELECT string_agg(concat_ws(',', GroupCode, GroupName), ';' ORDER BY GroupCode)"
                        " FROM Sal.Tbl_DefineGroupBelong WHERE Company = %1")},
        {QStringLiteral("DefineBelong"),
         QStringLiteral(
             "SELECT string_agg(concat_ws(',', b.BelongCode, b.BelongName, g.GroupCode, b.CalOrdering,"
             " b.IndexBelongType, coalesce(b.RefMoein::text, 'null')), ';' ORDER BY b.BelongCode)"
             " FROM Sal.Tbl_DefineBelong b JOIN Sal.Tbl_DefineGroupBelong g ON g.Company = b.Company"
             " AND g.RecNo = b.RefGroup WHERE b.Company = %1")}};
    return fValue(queries.value(kind).arg(company));
}

// The call a user makes of the receiving function, with the head office's database and company.
QString fReceiveCall(const QString &kind, const QString &rows,
                     const QString &database = QStringLiteral("$db"), int company = 1)
{
    return QStringLiteral("SELECT count(*) FROM Sal.SP_ReceiveBaseData('%1', %2, %3, '%4'::jsonb)")
        .arg(kind, database == QLatin1String("$db") ? QStringLiteral("current_database()")
                                                    : QStringLiteral("'%1'").arg(database))
        .arg(company)
        .arg(rows);
}
} // namespace

// Sales base data go from a head office to a branch (two companies of one database, the second's transfer
// settings naming the first as its head office): written through the chart's files, taken only by the
// server's receiving function as the branch's user.
class tst_SaleBaseData : public QObject
{
    Q_OBJECT

    QTemporaryDir vFiles;

    QString fPath(const QString &kind) const { return vFiles.filePath(kind + QStringLiteral(".ts")); }

    // The head office writes every row of the kind.
    void pSend(const ExchangeKind &kind)
    {
        pRestoreInstallation();
        Session.CompanyCode = 1;
        QList<int> keys;
        QSqlQuery q = fOpenQuery(
            QStringLiteral("SELECT RecNo FROM %1 WHERE Company = 1 ORDER BY RecNo").arg(kind.table));
        while (q.next())
            keys << q.value(0).toInt();
        QCOMPARE(fSendExchange(kind, keys, fPath(kind.name)), QString());
    }

    // The branch's user takes the file.
    ExchangeReceipt fReceive(const ExchangeKind &kind, int userId = Receiver, int company = 2)
    {
        if (!fConnectAs(company, userId, Password).isEmpty())
            return {QStringLiteral("no connection"), {}, 0, 0};
        Session.CompanyCode = company;
        const ExchangeReceipt receipt = fReceiveSalBaseData(kind, fPath(kind.name));
        pRestoreInstallation();
        Session.CompanyCode = 1;
        return receipt;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(vFiles.isValid());
        TestDatabase::pCreate();
        ScriptedResponder::start();
        Session.CompanyCode = 1;
        Session.UserCode = 1;
        Session.TransferRegistryKey = QStringLiteral("7");
        QVERIFY(fRun(Fixture.arg(LongName)));
        pAddUser(Receiver, QStringLiteral("شعبه"), Password, {3372}, 2);
        pAddUser(NoRight, QStringLiteral("بی حق"), Password, {}, 2);
        pAddUser(Stranger, QStringLiteral("دیگر"), Password, {3372}, 3);
    }

    void cleanupTestCase()
    {
        pRestoreInstallation();
        pDropRoles();
    }

    // Each kind arrives whole and as the head office holds it, in the order a branch takes them (a factor
    // after its group); a second receipt of the same file adds nothing and keeps the rows' keys.
    void roundTrip_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("rows");
        for (const ExchangeKind &kind : fSalExchangeKinds())
            QTest::newRow(qPrintable(kind.name))
                << kind.name
                << fValue(QStringLiteral("SELECT count(*) FROM %1 WHERE Company = 1").arg(kind.table))
                       .toInt();
    }
    void roundTrip()
    {
        QFETCH(QString, kind);
        QFETCH(int, rows);
        const ExchangeKind *exchange = fSalExchangeKind(kind);
        QVERIFY(exchange);
        QVERIFY(rows > 0);
        pSend(*exchange);
        ExchangeReceipt receipt = fReceive(*exchange);
        QCOMPARE(receipt.error, QString());
        for (const ExchangeLine &line : receipt.lines)
            QVERIFY2(line.ok, qPrintable(line.text + u' ' + line.reason));
        QCOMPARE(receipt.success, rows);
        QCOMPARE(fContents(kind, 2), fContents(kind, 1));
        const QString keys = QStringLiteral("SELECT string_agg(RecNo || ':' || RefMaster, ',' ORDER BY RecNo)"
                                            " FROM %1 WHERE Company = 2")
                                 .arg(exchange->table);
        const QString before = fValue(keys);

        receipt = fReceive(*exchange);
        QCOMPARE(receipt.error, QString());
        QCOMPARE(receipt.success, rows);
        QVERIFY(receipt.lines.first().text.contains(QStringLiteral("به روز شد")));
        QCOMPARE(fValue(keys), before);
        QCOMPARE(fContents(kind, 2), fContents(kind, 1));
    }

    // What the layouts must keep: a code's leading zero, an owner-less centre, a 150-character Persian name,
    // a name that looks like SQL, a factor's accounts left to the branch.
    void valuesKept()
    {
        QCOMPARE(fValue(QStringLiteral("SELECT MethodCode FROM Sal.Tbl_DefineSaleMethod WHERE Company = 2")),
                 QStringLiteral("01"));
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT ServerCodeOwner IS NULL FROM Sal.Tbl_DefineSaleCenter WHERE Company = 2")),
                 QStringLiteral("true"));
        QCOMPARE(fValue(QStringLiteral("SELECT ServiceName FROM Sal.Tbl_DefineService WHERE Company = 2")),
                 LongName);
        QCOMPARE(fValue(QStringLiteral("SELECT SiteName FROM Sal.Tbl_DefineDeliverySite WHERE Company = 2 AND"
                                       " SiteCode = '02'")),
                 QStringLiteral("x'); DELETE FROM Sal.Tbl_DefineDeliverySite; --"));
        QCOMPARE(fValue(QStringLiteral("SELECT RefMaster FROM Sal.Tbl_DefineSeller WHERE Company = 2")),
                 QStringLiteral("1"));
    }

    // A received row stays under its key while a local document names it: a later file changes its values
    // in place, a file without it leaves it, and nothing the receipt does deletes.
    void namedRowsStay()
    {
        const ExchangeKind &kind = *fSalExchangeKind(QStringLiteral("DefineCustomer"));
        const QString local =
            fValue(QStringLiteral("SELECT RecNo FROM Sal.Tbl_DefineCustomer WHERE Company = 2"));
        QVERIFY(!local.isEmpty());
        QVERIFY(fRun(
            QStringLiteral("INSERT INTO Sal.Tbl_HeadDocument (Company, RecNo, RefCustomer) VALUES (2, 6, %1)")
                .arg(local)));
        QVERIFY(fRun(QStringLiteral("UPDATE Sal.Tbl_DefineCustomer SET IndexCredit = 2 WHERE Company = 1")));
        pSend(kind);
        QCOMPARE(fReceive(kind).success, 1);
        QCOMPARE(fValue(QStringLiteral("SELECT RecNo || ',' || IndexCredit FROM Sal.Tbl_DefineCustomer WHERE"
                                       " Company = 2")),
                 local + QStringLiteral(",2"));
        // A file of no rows.
        pRestoreInstallation();
        QCOMPARE(fSendExchange(kind, {}, fPath(kind.name)), QString());
        QCOMPARE(fReceive(kind).success, 0);
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT count(*) FROM Sal.Tbl_DefineCustomer c JOIN Sal.Tbl_HeadDocument d"
                     " ON d.Company = c.Company AND d.RefCustomer = c.RecNo WHERE c.Company = 2")),
                 QStringLiteral("1"));
    }

    // The branch's users get round the receipt neither by direct SQL nor by the function with what a file
    // may not carry; each refusal leaves the branch's rows as they were.
    void attacks_data()
    {
        QTest::addColumn<int>("company");
        QTest::addColumn<int>("user");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("refusal");
        const QString site =
            QStringLiteral(R"([{"RecNo": 90, "SiteCode": "09", "SiteName": "x", "IsActive": 1}])");
        QTest::newRow("no receiving right")
            << 2 << NoRight << fReceiveCall(QStringLiteral("DefineDeliverySite"), site)
            << "permission denied";
        QTest::newRow("file of another company")
            << 2 << Receiver
            << fReceiveCall(QStringLiteral("DefineDeliverySite"), site, QStringLiteral("$db"), 3)
            << "فایل از سرور اصلی این شرکت نیست.";
        QTest::newRow("file of another server")
            << 2 << Receiver
            << fReceiveCall(QStringLiteral("DefineDeliverySite"), site, QStringLiteral("elsewhere"))
            << "فایل از سرور اصلی این شرکت نیست.";
        QTest::newRow("branch without settings")
            << 3 << Stranger << fReceiveCall(QStringLiteral("DefineDeliverySite"), site)
            << "سرور اصلی این شرکت در تنظیمات انتقال اطلاعات تعریف نشده است.";
        QTest::newRow("a table as the kind")
            << 2 << Receiver << fReceiveCall(QStringLiteral("Tbl_Main_DefineUser"), site)
            << "نوع اطلاعات انتقالی معتبر نیست.";
        QTest::newRow("one key twice")
            << 2 << Receiver
            << fReceiveCall(
                   QStringLiteral("DefineDeliverySite"),
                   QStringLiteral(R"([{"RecNo": 90, "SiteCode": "09", "SiteName": "x", "IsActive": 1},)"
                                  R"( {"recno": 90, "SiteCode": "08", "SiteName": "y", "IsActive": 1}])"))
            << "کلید تکراری در فایل انتقال.";
        QTest::newRow("direct insert")
            << 2 << Receiver
            << "INSERT INTO Sal.Tbl_DefineDeliverySite (Company, RecNo, SiteCode, SiteName, RefMaster)"
               " VALUES (2, 90, '09', 'x', 90)"
            << "permission denied";
        QTest::newRow("table right after a receipt")
            << 2 << Receiver
            << "WITH r AS (SELECT count(*) AS n FROM Sal.SP_ReceiveBaseData('DefineDeliverySite',"
               " current_database(), 1, '[]'::jsonb)) INSERT INTO Sal.Tbl_DefineDeliverySite (Company, RecNo,"
               " SiteCode, SiteName) SELECT 2, 90 + n, '09', 'x' FROM r"
            << "permission denied";
        QTest::newRow("address right after a receipt")
            << 2 << Receiver
            << "WITH r AS (SELECT count(*) AS n FROM Sal.SP_ReceiveBaseData('InfoCustomer', "
               "current_database(),"
               " 1, '[]'::jsonb)) INSERT INTO Sal.Tbl_InfoCustomer (Company, RecNo, RefCustomer, Address)"
               " SELECT 2, 90 + n, c.RecNo, 'x' FROM r, Sal.Tbl_DefineCustomer c WHERE c.Company = 2"
            << "permission denied";
        QTest::newRow("direct update")
            << 2 << Receiver
            << "UPDATE Sal.Tbl_DefineDeliverySite SET RefMaster = 99, SiteName = 'z' WHERE Company = 2"
               " AND SiteCode = '01'"
            << "";
        QTest::newRow("direct delete")
            << 2 << Receiver << "DELETE FROM Sal.Tbl_DefineDeliverySite WHERE Company = 2"
            << "";
    }
    void attacks()
    {
        QFETCH(int, company);
        QFETCH(int, user);
        QFETCH(QString, sql);
        QFETCH(QString, refusal);
        const QString held =
            QStringLiteral("SELECT concat_ws('|', (SELECT string_agg(concat_ws(',', Company, RecNo, "
                           "SiteCode, SiteName, RefMaster),"
                           " ';' ORDER BY Company, RecNo) FROM Sal.Tbl_DefineDeliverySite),"
                           " (SELECT count(*) FROM Sal.Tbl_InfoCustomer))");
        const QString before = fValue(held);
        QCOMPARE(fConnectAs(company, user, Password), QString());
        Session.CompanyCode = company;
        const QString message = fUserMessage(sql);
        pRestoreInstallation();
        Session.CompanyCode = 1;
        // A row level rule shows the user no row to change: the statement goes through and changes nothing.
        if (refusal.isEmpty())
            QVERIFY2(message.isEmpty() || message.contains(QLatin1String("permission denied")),
                     qPrintable(message));
        else
            QVERIFY2(message.contains(refusal), qPrintable(message));
        QCOMPARE(fValue(held), before);
    }

    // A row's fields are data: names the layout lacks (the company, the received key, a column that is not
    // the kind's) are ignored, a value that does not fit its column refuses that row alone, and the rows land
    // in the session's company whatever the row says.
    void fieldsAreData()
    {
        QCOMPARE(fConnectAs(2, Receiver, Password), QString());
        Session.CompanyCode = 2;
        QString count;
        const QString rows = QStringLiteral(
            R"([{"RecNo": 91, "SiteCode": "07", "SiteName": "a'' || (SELECT 1) || ''", "IsActive": 1, "Company": 1,)"
            R"( "RefMaster": 5, "RegistryKey = 1; --": 7},)"
            R"( {"RecNo": 92, "SiteCode": "06", "SiteName": "b", "IsActive": "yes"}])");
        QCOMPARE(fUserMessage(fReceiveCall(QStringLiteral("DefineDeliverySite"), rows), {}, &count),
                 QString());
        QCOMPARE(count, QStringLiteral("2"));
        pRestoreInstallation();
        Session.CompanyCode = 1;
        QCOMPARE(fValue(QStringLiteral("SELECT Company || ',' || RefMaster || ',' || SiteName FROM"
                                       " Sal.Tbl_DefineDeliverySite WHERE SiteCode = '07'")),
                 QStringLiteral("2,91,a' || (SELECT 1) || '"));
        QCOMPARE(
            fValue(QStringLiteral("SELECT count(*) FROM Sal.Tbl_DefineDeliverySite WHERE SiteCode = '06'")),
            QStringLiteral("0"));
    }

    // Two receipts of one file at once add its rows once: the second waits for the first and is refused
    // what the first added. The installation's role may not add a second row of one head-office key either.
    void receivedOnceAtOnce()
    {
        const QString call = fReceiveCall(
            QStringLiteral("DefineDeliverySite"),
            QStringLiteral(R"([{"RecNo": 95, "SiteCode": "05", "SiteName": "همزمان", "IsActive": 1}])"));
        QCOMPARE(fConnectAs(2, Receiver, Password), QString());
        const QSqlDatabase main = QSqlDatabase::database(Connection::Main, false);
        QVERIFY(fExecText(main, QStringLiteral("BEGIN; ") + call).ok());
        const QString outcome = fSecondSessionAfterWait(
            2, Receiver, Password, call, [&] { return fExecText(main, QStringLiteral("COMMIT")).ok(); });
        pRestoreInstallation();
        QCOMPARE(outcome, QStringLiteral("done"));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Sal.Tbl_DefineDeliverySite WHERE Company = 2 AND"
                                       " RefMaster = 95")),
                 QStringLiteral("1"));
        QVERIFY(fValue(QStringLiteral(
                           "INSERT INTO Sal.Tbl_DefineDeliverySite (Company, RecNo, SiteCode, SiteName,"
                           " RefMaster) VALUES (2, 96, '04', 'دوم', 95)"))
                    .contains(QLatin1String("tbl_definedeliverysite_refmaster")));
    }

    // A reference the branch lacks refuses its row, and says which.
    void missingReference()
    {
        QCOMPARE(fConnectAs(2, Receiver, Password), QString());
        Session.CompanyCode = 2;
        QSqlQuery q(QSqlDatabase::database(Connection::Main, false));
        const bool done = q.exec(QStringLiteral(
            "SELECT Outcome, Reason FROM Sal.SP_ReceiveBaseData('DefineCustomer', current_database(), 1,"
            " '[{\"RecNo\": 77, \"CustomerCode\": \"000777\", \"RefFormal\": 777, \"IsActive\": 1,"
            " \"IndexCredit\": 1, \"IndexKind\": 1, \"IndexClass\": 1, \"IndexState\": 1, \"IndexOwner\": 1,"
            " \"LockNational\": 0, \"LockEconomic\": 0}]'::jsonb)"));
        QVERIFY(done && q.next());
        QCOMPARE(q.value(0).toInt(), 0);
        QVERIFY2(q.value(1).toString().contains(QLatin1String("777")), qPrintable(q.value(1).toString()));
        q.finish();
        pRestoreInstallation();
        Session.CompanyCode = 1;
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Sal.Tbl_DefineCustomer WHERE RefMaster = 77")),
                 QStringLiteral("0"));
    }
};

QTEST_MAIN(tst_SaleBaseData)
#include "tst_salebasedata.moc"
