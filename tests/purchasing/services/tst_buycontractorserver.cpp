#include "TestDatabase.h"
#include "TwoSessions.h"
#include "UserRoles.h"
#include "data/Session.h"

#include <QTest>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
constexpr int Keeper = 3;   // issues the purchases and holds the receipt and issue kinds' rights
constexpr int NoRights = 2; // sees the purchases, may issue no warehouse document
constexpr int Other = 5;    // the keeper's rights, but none over the keeper's documents
constexpr int Stranger = 7; // a user of the second company

// Items: an assembly (inventory kind 4), nuts and washers (2), a frame (5).
constexpr int Assembly = 11, Nut = 12, Washer = 13, Frame = 14;
constexpr int Box = 101;
// The contractor's purchase (1014, confirmed) and its service row; an order of items in transit (1016).
constexpr int Purchase = 900, PurchaseRow = 901, Transit = 910, TransitRow = 911;
// Warehouses: 501 the contractor's (its CodeCellarage the supplier's code), 502 products, 503 half-made.
constexpr int Contractor = 501;

// The assembly into 502, the frame into 503, a product of no quantity passed over.
const QString Products = QStringLiteral(
    "[{\"Key\": \"a\", \"RefDRecNo\": %1, \"RNCellar\": 502, \"RNObject\": 11, \"RNScruple\": 101, "
    "\"Value\": "
    "\"3\"}, {\"Key\": \"b\", \"RefDRecNo\": %1, \"RNCellar\": 503, \"RNObject\": 14, \"RNScruple\": 101, "
    "\"Value\": \"2\"}, {\"Key\": \"c\", \"RefDRecNo\": %1, \"RNCellar\": 503, \"RNObject\": 13, "
    "\"RNScruple\": 101, \"Value\": \"0\"}]");
// Six nuts for the assembly, one and a half washers for the frame, none of no quantity.
const QString Consumptions = QStringLiteral(
    "[{\"Product\": \"a\", \"RNObject\": 12, \"RNScruple\": 101, \"Value\": \"6\"}, {\"Product\": \"b\", "
    "\"RNObject\": 13, \"RNScruple\": 101, \"Value\": \"1.5\"}, {\"Product\": \"b\", \"RNObject\": 12, "
    "\"RNScruple\": 101, \"Value\": \"0\"}]");

QString fIssue(int purchase, const QString &products, const QString &consumptions,
               QString *messages = nullptr)
{
    return fUserMessage(QStringLiteral("SELECT dbo.SP_Buy_SaveDocInCellar(?, ?::jsonb, ?::jsonb)"),
                        {purchase, products, consumptions}, messages);
}

QString fIssueSql(int purchase)
{
    return QStringLiteral("SELECT dbo.SP_Buy_SaveDocInCellar(%1, '%2', '%3')")
        .arg(purchase)
        .arg(Products.arg(PurchaseRow), Consumptions);
}

// On-hand stock as "warehouse:item=quantity", and whether it agrees with the documents.
QString fStock()
{
    return fValue(
        QStringLiteral("SELECT string_agg(RNCellar || ':' || RNObject || '=' || trim_scale(Qty), ' ' "
                       "ORDER BY RNCellar, RNObject) FROM (SELECT RNCellar, RNObject, sum(Qty) AS Qty "
                       "FROM Clr.Tbl_Stock WHERE Company = 1 GROUP BY 1, 2) s WHERE Qty <> 0"));
}

QString fStockDrift()
{
    return fValue(
        QStringLiteral("SELECT count(*) FROM (SELECT RNCellar, RNObject, RNPhysical, Qty FROM Clr.Tbl_Stock "
                       "WHERE Company = 1 "
                       "AND Qty <> 0 EXCEPT SELECT * FROM Clr.Fun_RecomputeStock(1) WHERE Qty <> 0) d"));
}

// The warehouse documents based on the purchases' rows, and the issues based on those.
QString fIssued()
{
    return fValue(QStringLiteral("SELECT count(*) FROM Tbl_Clr_DetailDocument WHERE DIndexDocument IN (1004, "
                                 "1005, 1121)"));
}
} // namespace

// What the server holds for a contractor's service purchase: its product receipts and consumption issue go
// through the warehouse save once, whoever asks and however many at once, with the stock moving by exactly
// their rows; the receipts' link to a purchase row is written by no one else.
class tst_BuyContractorServer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        Session.CompanyCode = 1;
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (1, 'یک'), (2, 'دو');"
            "INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, StartFiscalYear, EndFiscalYear)"
            " VALUES (1, 1, '1403/01/01', '1403/12/30'), (3, 2, '1403/01/01', '1403/12/30');"
            "INSERT INTO Tbl_Clr_DefineObject (RecNo, Company, CodeObject, NameObject, RNScruple, "
            "RNSecScruple, Each, Equal)"
            " VALUES (11, 1, '4011', 'مونتاژ', 101, NULL, 0, 0), (12, 1, '2012', 'مهره', 101, NULL, 0, 0),"
            " (13, 1, '2013', 'واشر', 101, NULL, 0, 0), (14, 1, '5014', 'بدنه', 101, NULL, 0, 0);"
            "INSERT INTO Tbl_Clr_DefineCellarKind (RecNo, Company, CodeKind, NameKind, IsAllCellar)"
            " VALUES (2, 1, '2', 'کالا', 0), (4, 1, '4', 'محصول', 0), (5, 1, '5', 'نیمه ساخته', 0);"
            "INSERT INTO Main.Tbl_SystemManager (Company, ClrLenKind) VALUES (1, 1)"
            " ON CONFLICT (Company) DO UPDATE SET ClrLenKind = 1;"
            "INSERT INTO Tbl_Acc_DefineOther (Company, RecNo, CodeOther, NameOther) VALUES (1, 7, '7001', "
            "'پیمانکار');"
            "UPDATE Tbl_Clr_SetupDocuments SET KindCellar = '2,4,5', StateFormal = NULL, CostCenter = 0, "
            "Project = 0 WHERE Company = 1 AND IndexKind IN (1002, 1004, 1005, 1121);"
            "UPDATE Tbl_Clr_SetupDocuments SET IndexBase = '1000,1013,1014' WHERE Company = 1 AND IndexKind "
            "IN "
            "(1004, 1005);"
            "UPDATE Tbl_Clr_SetupDocuments SET IndexBase = '1004,1005' WHERE Company = 1 AND IndexKind = "
            "1121;")));
        for (int cellar = 501; cellar <= 503; ++cellar) {
            const int kind = cellar == 502 ? 4 : cellar == 503 ? 5 : 2;
            QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Clr_DefineCellar (RecNo, Company, CodeCellar, "
                                        "NameCellar, CodeFormal, AllowNegative) VALUES (?, 1, ?, ?, ?, 0);"),
                         {cellar, QString::number(cellar), QStringLiteral("انبار %1").arg(cellar),
                          QString::number(cellar)}) &&
                    fRun(QStringLiteral("INSERT INTO Tbl_Clr_CellarKind (RecNo, Company, RefCellar, RefKind) "
                                        "VALUES (?, 1, ?, ?)"),
                         {cellar, cellar, kind}));
            for (int user : {Keeper, Other, NoRights})
                QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Clr_PermissionCellar (RecNo, Company, RNCellar, "
                                            "UserID, ViewDocument, InsertDocument, ConfValue, NotConfValue)"
                                            " VALUES (?, 1, ?, ?, 1, 1, 1, 1)"),
                             {cellar * 10 + user, cellar, user}));
        }
        // 504 takes products, but no one may issue into it; item 20 is the second company's.
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Clr_DefineCellar (RecNo, Company, CodeCellar, NameCellar, CodeFormal, "
            "AllowNegative) "
            "VALUES (504, 1, '504', 'انبار 504', '504', 0);"
            "INSERT INTO Tbl_Clr_CellarKind (RecNo, Company, RefCellar, RefKind) VALUES (504, 1, 504, 4);"
            "INSERT INTO Tbl_Clr_DefineObject (RecNo, Company, CodeObject, NameObject, RNScruple) VALUES "
            "(20, 2, "
            "'4020', 'دیگری', 101) ON CONFLICT DO NOTHING")));
        const QList<int> keeperRights{1049, 1051, 1052, 1060, 1062, 1085, 1087, 1105, 1242, 1080, 2101};
        pAddUser(Keeper, QStringLiteral("انباردار"), Password, keeperRights);
        pAddUser(Other, QStringLiteral("انباردار دیگر"), Password, keeperRights);
        pAddUser(NoRights, QStringLiteral("بی حق"), Password, {1049, 2101});
        pAddUser(Stranger, QStringLiteral("غریبه"), Password, keeperRights, 2);
        QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Main_GroupUser (Company, UserID, UserView, System, "
                                    "AccessView) VALUES (1, ?, ?, 2500, 1)"),
                     {NoRights, Keeper}));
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
        QVERIFY(fRunAsSteps(QStringLiteral(
            "DELETE FROM Tbl_Clr_DetailSupplyTag; DELETE FROM Tbl_Clr_HeadSupplyTag;"
            "DELETE FROM Tbl_Clr_PeriodInventory; DELETE FROM Tbl_Clr_CellarMethod;"
            "DELETE FROM Tbl_Clr_DetailDocument; DELETE FROM Tbl_Clr_HeadDocument; DELETE FROM Clr.Tbl_Stock;"
            "UPDATE Tbl_Clr_DefineCellar SET CodeCellarage = CASE RecNo WHEN 501 THEN '7001' END;"
            "UPDATE Tbl_Clr_SetupDocuments SET IndexBase = '1000,1013,1014' WHERE Company = 1 AND IndexKind "
            "IN "
            "(1004, 1005);"
            "SELECT Main.SP_SwitchRule('Buy.ServiceCancelConfirm', true);"
            "UPDATE Tbl_Buy_HeadDocument SET IndexState = 1; DELETE FROM Tbl_Buy_HeadDocument;")));
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Buy_HeadDocument (RecNo, Company, FiscalYear, IndexDocument, DocumentNo, "
            "DocumentDate, IndexState, IssuantID, RNFormal) VALUES (900, 1, '1403/01/01', 1014, 1, "
            "'1403/03/01', "
            "2, 3, 7), (910, 1, '1403/01/01', 1016, 1, '1403/03/01', 2, 3, 7);"
            "INSERT INTO Tbl_Buy_DetailDocument (DRecNo, RefRecNo, Company, Row, RNService, Value, PriValue, "
            "DIndexState, DDocumentDate, DFiscalYear, DIndexDocument, RNDFormal) VALUES (901, 900, 1, 1, 50, "
            "3, "
            "3, 2, '1403/03/01', '1403/01/01', 1014, 7), (911, 910, 1, 1, 50, 3, 3, 2, '1403/03/01', "
            "'1403/01/01', 1016, 7)")));
        // Materials at the contractor.
        const QString saved = fValue(QStringLiteral(
            "SELECT dbo.SP_Clr_SaveDocument(jsonb_build_object('Company', 1, 'IndexDocument', "
            "1002, 'FiscalYear', '1403/01/01', 'DocumentDate', '1403/02/01', 'RNCellar', 501), "
            "jsonb_build_array(jsonb_build_object('RNObject', 12, 'RNScruple', 101, 'Value', '10', "
            "'RNPhysical', Clr.Fun_DefaultPlace(1, 501, NULL)), jsonb_build_object('RNObject', 13, "
            "'RNScruple', 101, 'Value', '10', 'RNPhysical', Clr.Fun_DefaultPlace(1, 501, NULL))))"));
        QVERIFY2(saved.toInt() > 0, qPrintable(saved));
        QCOMPARE(fConnectAs(1, Keeper, Password), QString());
    }

    // The receipts per warehouse and the issue from the contractor's warehouse, each row based on its
    // purchase row or its product's receipt row; the stock moves by exactly those rows. Issued again, the
    // purchase is refused with the documents it has, and nothing moves.
    void issuedOnce()
    {
        const QString before = fStock();
        QCOMPARE(before, QStringLiteral("501:12=10 501:13=10"));
        QString messages;
        QCOMPARE(fIssue(Purchase, Products.arg(PurchaseRow), Consumptions, &messages), QString());
        pRestoreInstallation();
        QCOMPARE(
            messages,
            fValue(QStringLiteral(
                "SELECT string_agg(E'\\r\\n' || CASE IndexDocument WHEN 1005 THEN 'سند رسید محصول انبار با "
                "شماره \"' ELSE 'سند حواله  انبار با شماره \"' END || DocumentNo || ' در انبار ' || "
                "RNCellar || '\" صادر شد.*', '' ORDER BY IndexDocument, RNCellar) FROM "
                "Tbl_Clr_HeadDocument WHERE IndexDocument IN (1005, 1121)")));
        QCOMPARE(messages.count(QStringLiteral("صادر شد.*")), 3);
        QCOMPARE(
            fValue(QStringLiteral(
                "SELECT string_agg(h.IndexDocument || '@' || h.RNCellar || '<' || h.IndexBase || ':' || "
                "r.RNObject || '=' || trim_scale(r.Value) || '^' || r.IndexAdvert || '/' || r.AdvertNo || "
                "'#' || h.IndexState, ' ' ORDER BY h.IndexDocument, h.RNCellar, r.Row) FROM "
                "Tbl_Clr_HeadDocument h JOIN Tbl_Clr_DetailDocument r ON r.RefRecNo = h.RecNo WHERE "
                "h.IndexDocument IN (1005, 1121)")),
            QStringLiteral("1005@502<1014:11=3^1014/1#1 1005@503<1014:14=2^1014/1#1 "
                           "1121@501<1005:12=6^1005/1#1 1121@501<1005:13=1.5^1005/1#1"));
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT string_agg(coalesce(p.RNObject, 0) || '<' || coalesce(p.RecNoAdvert, 0), ',' "
                     "ORDER BY i.Row) FROM Tbl_Clr_DetailDocument i LEFT JOIN Tbl_Clr_DetailDocument p ON "
                     "p.DRecNo = i.RecNoAdvert WHERE i.DIndexDocument = 1121")),
                 QStringLiteral("11<901,14<901"));
        const QString after = fStock();
        QCOMPARE(after, QStringLiteral("501:12=4 501:13=8.5 502:11=3 503:14=2"));
        QCOMPARE(fStockDrift(), QStringLiteral("0"));

        QCOMPARE(fConnectAs(1, Keeper, Password), QString());
        const QString again = fIssue(Purchase, Products.arg(PurchaseRow), Consumptions);
        QVERIFY2(again.startsWith(QStringLiteral("رسید  در انبار 502به شماره ")), qPrintable(again));
        QCOMPARE(again.count(QStringLiteral(" در تاريخ 1403/03/01*")), 2);
        QVERIFY2(again.endsWith(QStringLiteral(" براي اين فاکتور قبلا صادر گرديده است.")), qPrintable(again));
        pRestoreInstallation();
        QCOMPARE(fStock(), after);
        QCOMPARE(fIssued(), QStringLiteral("4"));
    }

    // The receipts' kind is the first product's (4: product receipt, else half-made) for every warehouse;
    // materials of no quantity give no issue. The purchase row then keeps what its receipt took, for every
    // writer.
    void kindsAndMaterials_data()
    {
        QTest::addColumn<QString>("products");
        QTest::addColumn<QString>("consumptions");
        QTest::addColumn<QString>("documents");
        const QString products = Products.arg(PurchaseRow);
        QTest::newRow("assembly first") << products << Consumptions << "1005@502 1005@503 1121@501";
        const QString frameFirst = QStringLiteral(
            "[{\"Key\": \"b\", \"RefDRecNo\": 901, \"RNCellar\": 503, \"RNObject\": 14, \"RNScruple\": 101, "
            "\"Value\": \"2\"}, {\"Key\": \"a\", \"RefDRecNo\": 901, \"RNCellar\": 502, \"RNObject\": 11, "
            "\"RNScruple\": 101, \"Value\": \"3\"}]");
        QTest::newRow("frame first") << frameFirst << Consumptions << "1004@502 1004@503 1121@501";
        QTest::newRow("no material consumed")
            << products
            << "[{\"Product\": \"a\", \"RNObject\": 12, \"RNScruple\": 101, \"Value\": \"0\"}, {\"Product\": "
               "\"b\", \"RNObject\": 13, \"RNScruple\": 101, \"Value\": \"-1\"}]"
            << "1005@502 1005@503";
    }
    void kindsAndMaterials()
    {
        QFETCH(QString, products);
        QFETCH(QString, consumptions);
        QFETCH(QString, documents);
        QString messages;
        QCOMPARE(fIssue(Purchase, products, consumptions, &messages), QString());
        QCOMPARE(messages.count(QStringLiteral("صادر شد.*")), int(documents.count(u'@')));
        pRestoreInstallation();
        QCOMPARE(
            fValue(QStringLiteral("SELECT string_agg(IndexDocument || '@' || RNCellar, ' ' ORDER BY "
                                  "IndexDocument, RNCellar) FROM Tbl_Clr_HeadDocument WHERE IndexDocument "
                                  "IN (1004, 1005, 1121)")),
            documents);
        QVERIFY(!fRun(QStringLiteral("UPDATE Tbl_Buy_DetailDocument SET Value = 9 WHERE DRecNo = 901")));
        QVERIFY(!fRun(QStringLiteral("DELETE FROM Tbl_Buy_DetailDocument WHERE DRecNo = 901")));
        QCOMPARE(
            fValue(QStringLiteral("SELECT trim_scale(Value) FROM Tbl_Buy_DetailDocument WHERE DRecNo = 901")),
            QStringLiteral("3"));
    }

    // Two users issuing the same purchase at once: the second waits for the first and is refused.
    void twoAtOnce()
    {
        pRestoreInstallation();
        const QString second =
            fSecondOfTwoSessions(fIssueSql(Purchase), fIssueSql(Purchase), Keeper, Keeper, Password);
        QVERIFY2(second.contains(QStringLiteral("براي اين فاکتور قبلا صادر گرديده است.")),
                 qPrintable(second));
        QCOMPARE(fIssued(), QStringLiteral("4"));
        QCOMPARE(fStock(), QStringLiteral("501:12=4 501:13=8.5 502:11=3 503:14=2"));
    }

    // Every refusal, of the purchase, the lists or the warehouse save, leaves no document and no stock moved.
    void refused_data()
    {
        QTest::addColumn<int>("user");
        QTest::addColumn<int>("purchase");
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("products");
        QTest::addColumn<QString>("consumptions");
        QTest::addColumn<QString>("refusal");
        const QString products = Products.arg(PurchaseRow);
        QTest::newRow("no right to the receipt kind") << NoRights << Purchase << QString() << products
                                                      << Consumptions << "کاربر اجازه اين عمل را ندارد";
        QTest::newRow("another issuer's purchase")
            << Other << Purchase << QString() << products << Consumptions << "فاکتور یافت نشد.";
        QTest::newRow("another company's purchase")
            << Stranger << Purchase << QString() << products << Consumptions << "فاکتور یافت نشد.";
        QTest::newRow("a temporary purchase")
            << Keeper << Purchase
            << "SELECT Main.SP_SwitchRule('Buy.ServiceCancelConfirm', true); UPDATE Tbl_Buy_HeadDocument SET "
               "IndexState = 1 WHERE RecNo = 900"
            << products << Consumptions << "برای این سند اسناد انبار صادر نمی شود.";
        QTest::newRow("an order of items in transit")
            << Keeper << Transit << QString() << Products.arg(TransitRow) << Consumptions
            << "برای این سند اسناد انبار صادر نمی شود.";
        QTest::newRow("a row of another purchase")
            << Keeper << Purchase << QString() << Products.arg(TransitRow) << Consumptions
            << "برای اسناد رسید ردیف فاکتور مشخص نشده است";
        QTest::newRow("a product without its warehouse")
            << Keeper << Purchase << QString()
            << QString(products).replace(QStringLiteral("503"), QStringLiteral("0")) << Consumptions
            << "برای اسناد رسید انبار مشخص نشده است";
        QTest::newRow("a supplier without a warehouse")
            << Keeper << Purchase << "UPDATE Tbl_Clr_DefineCellar SET CodeCellarage = NULL" << products
            << Consumptions << "انبار پیمانکار مشخص نشده است!";
        QTest::newRow("receipts not based on purchases")
            << Keeper << Purchase
            << "UPDATE Tbl_Clr_SetupDocuments SET IndexBase = '1000' WHERE Company = 1 AND IndexKind = 1005"
            << products << Consumptions
            << "سند از نوع \"رسيد دریافت محصول از تولید\" نمی تواند مبنای خرید خدمات باشد؛ تنظیمات اسناد "
               "انبار را اصلاح "
               "نمایید!";
        QTest::newRow("a closed products warehouse")
            << Keeper << Purchase
            << "INSERT INTO Tbl_Clr_HeadDocument (RecNo, Company, DocumentNo, FiscalYear, DocumentDate, "
               "DayNo, "
               "IndexDocument, RNCellar, IndexState, IssuantID) VALUES (800, 1, 1, '1403/01/01', "
               "'1403/12/29', "
               "1, 1160, 503, 1, 0)"
            << products << Consumptions << "کد خطا:10  در سال مالی جاری انبار \"انبار 503\" بسته شده است.";
        const QString counted = QStringLiteral(
            "INSERT INTO Tbl_Clr_CellarMethod (RecNo, Company, Name) VALUES (1, 1, 'روش');"
            "INSERT INTO Tbl_Clr_PeriodInventory (RecNo, Company, FiscalYear, NamePeriod, "
            "DatePeriod, RNMethod) VALUES (1, 1, '1403/01/01', 'دوره', '1403/06/01', 1);"
            "INSERT INTO Tbl_Clr_HeadSupplyTag (RecNo, Company, RefPeriod, RNCellar, RNMethod, "
            "RNPhysical) VALUES (1, 1, 1, %1, 1, Clr.Fun_DefaultPlace(1, %1, NULL));"
            "INSERT INTO Tbl_Clr_DetailSupplyTag (Company, RefRecNo, DRecNo, RNObject, PriValue1) "
            "VALUES (1, 1, 1, 12, 1)");
        const QString countRefusal =
            QStringLiteral("انبار در دوره انبارگردانی \"دوره\" تا تاریخ \"1403/06/01\" "
                           "شمارش شده است و سند تا این تاریخ قابل ثبت نمی باشد.");
        QTest::newRow("a counted products warehouse")
            << Keeper << Purchase << counted.arg(502) << products << Consumptions << countRefusal;
        QTest::newRow("a counted contractor's warehouse")
            << Keeper << Purchase << counted.arg(Contractor) << products << Consumptions << countRefusal;
        QTest::newRow("a warehouse the user may not issue into")
            << Keeper << Purchase << QString()
            << QString(products).replace(QStringLiteral("502"), QStringLiteral("504")) << Consumptions
            << "برای انبار انتخابی دسترسی ندارید.";
        QTest::newRow("another company's item")
            << Keeper << Purchase << QString()
            << QString(products).replace(QStringLiteral("\"RNObject\": 11"),
                                         QStringLiteral("\"RNObject\": 20"))
            << Consumptions << "کد کالا را وارد کنید";
        QTest::newRow("more material than the contractor holds")
            << Keeper << Purchase << QString() << products
            << QString(Consumptions).replace(QStringLiteral("1.5"), QStringLiteral("11"))
            << "=موجودی کالای \"واشر\"";
    }
    void refused()
    {
        QFETCH(int, user);
        QFETCH(int, purchase);
        QFETCH(QString, setup);
        QFETCH(QString, products);
        QFETCH(QString, consumptions);
        QFETCH(QString, refusal);
        pRestoreInstallation();
        if (!setup.isEmpty()) QVERIFY(fRunAsSteps(setup));
        const QString before = fStock();
        QCOMPARE(fConnectAs(user == Stranger ? 2 : 1, user, Password), QString());
        const QString error = fIssue(purchase, products, consumptions);
        if (refusal.startsWith(u'='))
            QVERIFY2(error.startsWith(refusal.mid(1)), qPrintable(error));
        else
            QCOMPARE(error, refusal);
        pRestoreInstallation();
        QCOMPARE(fIssued(), QStringLiteral("0"));
        QCOMPARE(fStock(), before);
    }

    // A receipt row naming a purchase row is written only by the purchase's issue: not through the
    // warehouse save, with the rule's switch asked for by hand or a setting of the same name, nor by direct
    // statements, for a user nor the installation.
    void linkOnlyByTheIssue_data()
    {
        QTest::addColumn<bool>("asUser");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("refusal");
        const QString noSource = QStringLiteral("سند مبنای این ردیف در این سیستم ثبت نمی شود.");
        const QString save = QStringLiteral(
            "SELECT dbo.SP_Clr_SaveDocument(jsonb_build_object('Company', 1, 'IndexDocument', 1005, "
            "'FiscalYear', '1403/01/01', 'DocumentDate', '1403/03/01', 'RNCellar', 502, 'IndexBase', 1014), "
            "jsonb_build_array(jsonb_build_object('RNObject', 11, 'RNScruple', 101, 'Value', '3', "
            "'RecNoAdvert', 901, 'IndexAdvert', 1014, 'AdvertNo', 1, 'RNPhysical', Clr.Fun_DefaultPlace(1, "
            "502, NULL))))");
        QTest::newRow("the warehouse save") << true << save << noSource;
        QTest::newRow("the switch by hand")
            << true << "SELECT Main.SP_SwitchRule('Clr.ServicePurchaseBase', true); " + save
            << "permission denied for function sp_switchrule";
        QTest::newRow("the module's switch")
            << true << "SELECT RuleSwitch.SP_Switch('Clr.ServicePurchaseBase', true); " + save
            << "permission denied for function sp_switch";
        QTest::newRow("a setting of its name")
            << true << "SELECT set_config('tarvanel.Clr.ServicePurchaseBase', 'off', false); " + save
            << noSource;
        QTest::newRow("a direct row") << true
                                      << "INSERT INTO Tbl_Clr_DetailDocument (Company, DRecNo, RefRecNo, "
                                         "Row, RNObject, Value, PriValue, "
                                         "RecNoAdvert, IndexAdvert, DIndexDocument, DRNCellar) VALUES (1, "
                                         "990, 1, 1, 11, 3, 3, 901, 1014, "
                                         "1005, 502)"
                                      << "permission denied for table tbl_clr_detaildocument";
        QTest::newRow("the installation's save") << false << save << noSource;
    }
    void linkOnlyByTheIssue()
    {
        QFETCH(bool, asUser);
        QFETCH(QString, sql);
        QFETCH(QString, refusal);
        if (!asUser) pRestoreInstallation();
        const PgResult result = fExecText(QSqlDatabase::database(Connection::Main), sql);
        QVERIFY(!result.ok());
        QVERIFY2(result.error().contains(refusal), qPrintable(result.error()));
        pRestoreInstallation();
        QCOMPARE(
            fValue(QStringLiteral("SELECT count(*) FROM Tbl_Clr_DetailDocument WHERE IndexAdvert = 1014")),
            QStringLiteral("0"));
        // The issue itself still passes.
        QCOMPARE(fConnectAs(1, Keeper, Password), QString());
        QCOMPARE(fIssue(Purchase, Products.arg(PurchaseRow), Consumptions), QString());
    }
};

QTEST_GUILESS_MAIN(tst_BuyContractorServer)
#include "tst_buycontractorserver.moc"
