#include "SaleReviewTestData.h"
#include "TestDatabase.h"
#include "UserRoles.h"
#include "data/Session.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

using namespace UserRoles;

// The discrepancy reports and the adjusted profit and loss as users read them on the server, figured by hand
// from the shared sales fixture and the rows added here: process 1 starts at the pro-forma 22 and goes on to
// the invoice 20, process 2 has the invoice only; invoice 7 (process 1, number 5, 1403/04/05) takes 2 of the
// pro-forma's row 51 at 1100 from warehouse 500; delivery notes issue 2 on row 71 (warehouse 500), 2 on row
// 21 (501) and 1 on row 21 from 500, and one return note takes 1 of item 1 back into 500; item 1 was last
// bought at 900 in 500, item 2 came in unpriced.
namespace {
const QString Password = QStringLiteral("Pass 1234!");
constexpr int Manager = 2;  // every process and warehouse
constexpr int Clerk = 3;    // process 1 and warehouse 500 only
constexpr int Keeper = 4;   // every process, warehouse 500 only
constexpr int Plain = 5;    // no amounts right
constexpr int Refused = 6;  // neither report's right
constexpr int Stranger = 7; // company 2

// A process's forms are set before its documents, which hold them.
const QString Forms =
    QStringLiteral("UPDATE Sal.Tbl_DefineProcess SET RefStartForm = 22 WHERE Company = 1 AND RecNo = 1;"
                   "INSERT INTO Sal.Tbl_ProcessForm (Company, RecNo, RefProcess, RefForm, Priority) VALUES"
                   " (1, 1, 1, 20, 1), (1, 2, 2, 20, 1);");
const QString Added = QStringLiteral(
    "INSERT INTO Sal.Tbl_HeadDocument (Company, RecNo, FiscalYear, DocumentNo, DocumentDate, DayNo, "
    "IndexDocument,"
    " RefForm, RefProcess, RefCustomer, RefCellar, IndexStatus) VALUES"
    " (1, 7, '1403/01/01', 5, '1403/04/05', 1, 3001, 20, 1, 100, 500, 1);"
    "INSERT INTO Sal.Tbl_DetailDocument (Company, DRecNo, RefRecNo, Row, KindOfService, RNObject, RNScruple, "
    "Qty,"
    " PriQty, ForQty, Rate, DIndexStatus, RNCellar, RecNoAdvert, IndexAdvert) VALUES"
    " (1, 71, 7, 1, 1, 1, 101, 2, 2, 0, 1100, 1, 500, 51, 3003);"
    "INSERT INTO Tbl_Clr_HeadDocument (Company, RecNo, DocumentNo, FiscalYear, DocumentDate, DayNo, "
    "IndexDocument,"
    " IndexState, RNCellar) VALUES (1, 2, 78, '1403/01/01', '1403/04/06', 1, 1124, 1, 500),"
    " (1, 3, 79, '1403/01/01', '1403/04/07', 1, 1044, 1, 500), (1, 4, 80, '1403/01/01', '1403/03/02', 1, "
    "1124, 1, 501),"
    " (1, 5, 81, '1403/01/01', '1403/01/15', 1, 1001, 3, 500);"
    "INSERT INTO Tbl_Clr_DetailDocument (Company, DRecNo, RefRecNo, Row, RNObject, DRNCellar, PriValue, "
    "ForValue,"
    " DIndexState, DIndexDocument, DDocumentDate, RecNoAdvert, IndexAdvert) VALUES"
    " (1, 2, 2, 1, 1, 500, 2, 0, 1, 1124, '1403/04/06', 71, 3001),"
    " (1, 3, 2, 2, 2, 500, 1, 0, 1, 1124, '1403/04/06', 21, 3001),"
    " (1, 4, 3, 1, 1, 500, 1, 0, 1, 1044, '1403/04/07', NULL, NULL),"
    " (1, 5, 4, 1, 2, 501, 2, 0, 1, 1124, '1403/03/02', 21, 3001),"
    " (1, 6, 5, 1, 1, 500, 10, 0, 3, 1001, '1403/01/15', NULL, NULL),"
    " (1, 7, 5, 2, 2, 500, 5, 0, 3, 1001, '1403/01/15', NULL, NULL),"
    " (1, 8, 5, 3, 2, 501, 5, 0, 3, 1001, '1403/01/15', NULL, NULL);"
    "INSERT INTO Tbl_Clr_DetailPrice (RecNo, Company, RefRecNo, IndexKind, Tot, SumTot, RialTax) VALUES"
    " (1, 1, 6, 1, 9000, 9000, 0);");

QString fAsUser(const QString &sql, const QVariantList &values = {})
{
    QSqlQuery q(QSqlDatabase::database(Connection::Main));
    q.prepare(sql);
    for (const QVariant &v : values)
        q.addBindValue(v);
    if (!q.exec()) {
        QString text = q.lastError().databaseText().section(u'\n', 0, 0);
        text.remove(QRegularExpression(QStringLiteral("^[A-Z]+:\\s+")));
        return QStringLiteral("error: ") + text;
    }
    QStringList rows;
    while (q.next())
        rows << q.value(0).toString();
    return rows.join(u' ');
}

// "warehouse/item:sold/returned/issued/taken back", in the report's order.
QString fAgainstStock()
{
    return fAsUser(
        QStringLiteral("SELECT format('%s/%s:%s/%s/%s/%s', CodeCellar, CodeObject, trim_scale(Sales_Amount),"
                       " trim_scale(Sales_Return_Amount), trim_scale(Stock_Sales), trim_scale(Stock_Return))"
                       " FROM Sal.SP_SaleStockDiscrepancy('1403/01/01', '1403/12/29')"));
}

// "form:document:basis document:quantity:open", in the report's order.
QString fForms(int process, int form, qint64 document = 0, bool openOnly = false)
{
    return fAsUser(QStringLiteral("SELECT format('%s:%s:%s:%s:%s', RefForm, DocumentNo, DetectNumber,"
                                  " trim_scale(Qty), trim_scale(Remind))"
                                  " FROM Sal.SP_RemindOfForms('1403/01/01', '1403/12/29', ?, ?, ?, ?)"),
                   {process, form, document, openOnly});
}

// "item:quantity:rate:amount:replacement rate:replacement value:adjusted profit", in the report's order.
QString fAdjusted(int process = 0, bool haveAmount = false)
{
    return fAsUser(QStringLiteral("SELECT format('%s:%s:%s:%s:%s:%s:%s', CodeObject, trim_scale(Qty),"
                                  " trim_scale(Rate), trim_scale(Amount), trim_scale(AlternativeRate),"
                                  " trim_scale(AlternativeAmount), trim_scale(CostAndBenefit))"
                                  " FROM Sal.SP_CostAndBenefitOFAlternativeValue('1403/01/01', '1403/12/29',"
                                  " ?, 0, ?)"),
                   {process, haveAmount});
}
} // namespace

class tst_Discrepancy : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        Session.CompanyCode = 1;
        QString fixture = SaleReviewTestData::Fixture;
        const QString documents = QStringLiteral("INSERT INTO Sal.Tbl_HeadDocument");
        fixture.insert(fixture.indexOf(documents), Forms);
        QVERIFY(fRunAsSteps(fixture));
        QVERIFY(fRunAsSteps(Added));
        // 3078 and 3173 let a user see every process.
        const QList<int> all{11004, 3229, 3341, 3194, 3078, 3173};
        pAddUser(Manager, QStringLiteral("مدیر فروش"), Password, all);
        pAddUser(Clerk, QStringLiteral("فروشنده"), Password, {11004, 3229, 3341, 3194});
        pAddUser(Keeper, QStringLiteral("انبار الف"), Password, all);
        pAddUser(Plain, QStringLiteral("انباردار"), Password, {11004, 3229, 3194, 3078, 3173});
        pAddUser(Refused, QStringLiteral("حسابدار"), Password, {3341, 3194, 3148});
        pAddUser(Stranger, QStringLiteral("غریبه"), Password, all, 2);
        QVERIFY(fRun(
            QStringLiteral(
                "INSERT INTO Sal.Tbl_ProcessAccess (Company, RecNo, RefProcess, RefForm, RefUser, IsView)"
                " VALUES (1, 1, 1, 20, %1, 1);"
                "INSERT INTO Tbl_Clr_PermissionCellar (Company, RecNo, RNCellar, UserID, ViewDocument,"
                " InsertDocument, ConfValue, NotConfValue, Pricing, Del_Pricing, Show_Pricing, Active)"
                " VALUES (1, 1, 500, %2, 1, 0, 0, 0, 0, 0, 1, 1), (1, 2, 501, %2, 1, 0, 0, 0, 0, 0, 1, 1),"
                " (1, 3, 500, %1, 1, 0, 0, 0, 0, 0, 1, 1), (1, 4, 500, %3, 1, 0, 0, 0, 0, 0, 1, 1),"
                " (1, 5, 500, %4, 1, 0, 0, 0, 0, 0, 1, 1), (1, 6, 501, %4, 1, 0, 0, 0, 0, 0, 1, 1),"
                " (2, 7, 500, %5, 1, 0, 0, 0, 0, 0, 1, 1);")
                .arg(Clerk)
                .arg(Manager)
                .arg(Keeper)
                .arg(Plain)
                .arg(Stranger)));
    }

    // Sales against the delivery notes per warehouse and item: void documents, pro-formas and other warehouse
    // kinds never count; a user sees only its company, warehouses and the processes it may view, and no note
    // built on a document of a process it may not view.
    void againstStock_data()
    {
        QTest::addColumn<int>("company");
        QTest::addColumn<int>("user");
        QTest::addColumn<QString>("rows");
        QTest::newRow("every process and warehouse")
            << 1 << Manager << "101/1001:9/1/2/1 101/1002:0/0/1/0 102/1001:1/0/0/0 102/1002:3/0/2/0";
        QTest::newRow("process 1 and warehouse 500") << 1 << Clerk << "101/1001:9/1/2/1";
        QTest::newRow("warehouse 500") << 1 << Keeper << "101/1001:9/1/2/1 101/1002:0/0/1/0";
        QTest::newRow("no amounts right, quantities still")
            << 1 << Plain
            << "101/1001:9/1/2/1 101/1002:0/0/1/0 102/1001:1/0/0/0 "
               "102/1002:3/0/2/0";
        QTest::newRow("other company") << 2 << Stranger << "101/1001:7/0/0/0";
        QTest::newRow("no right") << 1 << Refused << "error: دسترسی به این گزارش وجود ندارد";
    }
    void againstStock()
    {
        QFETCH(int, company);
        QFETCH(int, user);
        QFETCH(QString, rows);
        QCOMPARE(fConnectAs(company, user, Password), QString());
        QCOMPARE(fAgainstStock(), rows);
    }

    // The forms of a process with what later forms and the warehouse took from each row: the pro-forma's 5
    // less the 2 invoiced on it, an invoice row delivered in full, one not delivered; narrowed by form, by a
    // document number (its own and those built on it) and to open rows; nothing of a hidden process or
    // warehouse.
    void forms_data()
    {
        QTest::addColumn<int>("user");
        QTest::addColumn<int>("process");
        QTest::addColumn<int>("form");
        QTest::addColumn<qint64>("document");
        QTest::addColumn<bool>("openOnly");
        QTest::addColumn<QString>("rows");
        QTest::newRow("every form") << Manager << 1 << 0 << qint64(0) << false
                                    << "22:1::5:3 20:1::2:0 20:5:1:2:0 20:4::5:5";
        QTest::newRow("open only") << Manager << 1 << 0 << qint64(0) << true << "22:1::5:3 20:4::5:5";
        QTest::newRow("one form") << Manager << 1 << 20 << qint64(0) << false
                                  << "20:1::2:0 20:5:1:2:0 20:4::5:5";
        QTest::newRow("one document and those built on it")
            << Manager << 1 << 0 << qint64(1) << false << "22:1::5:3 20:1::2:0 20:5:1:2:0";
        QTest::newRow("a form of another process") << Manager << 2 << 22 << qint64(0) << false << "";
        QTest::newRow("second process") << Manager << 2 << 0 << qint64(0) << false << "20:2::3:0 20:2::1:1";
        QTest::newRow("hidden process") << Clerk << 2 << 0 << qint64(0) << false << "";
        QTest::newRow("hidden warehouse") << Keeper << 2 << 0 << qint64(0) << false << "";
        QTest::newRow("visible process")
            << Clerk << 1 << 0 << qint64(0) << false << "22:1::5:3 20:1::2:0 20:5:1:2:0 20:4::5:5";
        QTest::newRow("other company's keys") << Stranger << 1 << 0 << qint64(0) << false << "";
        QTest::newRow("no right") << Refused << 1 << 0 << qint64(0) << false
                                  << "error: دسترسی به این گزارش وجود ندارد";
    }
    void forms()
    {
        QFETCH(int, user);
        QFETCH(int, process);
        QFETCH(int, form);
        QFETCH(qint64, document);
        QFETCH(bool, openOnly);
        QFETCH(QString, rows);
        QCOMPARE(fConnectAs(user == Stranger ? 2 : 1, user, Password), QString());
        QCOMPARE(fForms(process, form, document, openOnly), rows);
    }

    // Net sales of each item at its last purchase rate: item 1 sold 2 - 1 + 5 + 2 in 500 and 1 in 501 for
    // 2000 - 1000 + 5000 + 2200 + 1000, at 900 worth 8100; item 2 has no purchase. Amounts empty without
    // 3341.
    void adjusted_data()
    {
        QTest::addColumn<int>("user");
        QTest::addColumn<int>("process");
        QTest::addColumn<bool>("haveAmount");
        QTest::addColumn<QString>("rows");
        QTest::newRow("all") << Manager << 0 << false
                             << "1001:9:1022.22:9200:900:8100:1100 1002:3:200:600:0:0:600";
        QTest::newRow("with a replacement value")
            << Manager << 0 << true << "1001:9:1022.22:9200:900:8100:1100";
        QTest::newRow("one process") << Manager << 2 << false
                                     << "1001:1:1000:1000:900:900:100 1002:3:200:600:0:0:600";
        QTest::newRow("process 1, warehouse 500") << Clerk << 0 << false << "1001:8:1025:8200:900:7200:1000";
        QTest::newRow("hidden process asked") << Clerk << 2 << false << "";
        QTest::newRow("no amounts") << Plain << 0 << false << "1001:9::::: 1002:3:::::";
        QTest::newRow("other company") << Stranger << 0 << false << "1001:7:77:539:0:0:539";
        QTest::newRow("no right") << Refused << 0 << false << "error: دسترسی به این گزارش وجود ندارد";
    }
    void adjusted()
    {
        QFETCH(int, user);
        QFETCH(int, process);
        QFETCH(bool, haveAmount);
        QFETCH(QString, rows);
        QCOMPARE(fConnectAs(user == Stranger ? 2 : 1, user, Password), QString());
        QCOMPARE(fAdjusted(process, haveAmount), rows);
    }

    // Session settings set by hand name neither another company nor another user.
    void settingsByHand()
    {
        QCOMPARE(fConnectAs(2, Stranger, Password), QString());
        QCOMPARE(fAsUser(QStringLiteral("SELECT set_config('tarvanel.company', '1', false)"
                                        " || set_config('tarvanel.user', '2', false)")),
                 QStringLiteral("12"));
        QCOMPARE(fAgainstStock(), QStringLiteral("101/1001:7/0/0/0"));
        QCOMPARE(fAdjusted(), QStringLiteral("1001:7:77:539:0:0:539"));
    }

    void cleanupTestCase()
    {
        pDropRoles();
        TestDatabase::pDrop();
    }
};

QTEST_MAIN(tst_Discrepancy)
#include "tst_discrepancy.moc"
