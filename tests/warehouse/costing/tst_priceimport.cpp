#include "TestDatabase.h"
#include "UserRoles.h"
#include "data/Session.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
constexpr int Cellar = 500;
constexpr int Pricer = 3;
constexpr int Viewer = 4;   // reads receipts, prices nothing
constexpr int Outsider = 5; // of company 2

// A receipt of the given kind with rows of items and quantities.
void pReceipt(int recNo, int kind, const QList<std::pair<int, int>> &rows)
{
    QVERIFY(
        fRun(QStringLiteral("INSERT INTO Tbl_Clr_HeadDocument (Company, RecNo, DocumentNo, FiscalYear, "
                            "DocumentDate, DayNo, IndexDocument, RNCellar, AutoPrice, IndexState, System) "
                            "VALUES (1, ?, ?, '1403/01/01', '1403/02/01', ?, ?, ?, 0, 2, 0)"),
             {recNo, recNo, recNo, kind, Cellar}));
    for (qsizetype i = 0; i < rows.size(); ++i)
        QVERIFY(fRun(
            QStringLiteral("INSERT INTO Tbl_Clr_DetailDocument (Company, DRecNo, RefRecNo, Row, RNObject, "
                           "PriValue, Value, DIndexDocument, DRNCellar, DIndexState) "
                           "VALUES (1, ?, ?, ?, ?, ?, ?, ?, ?, 2)"),
            {recNo * 10 + int(i) + 1, recNo, int(i + 1), rows.at(i).first, rows.at(i).second,
             rows.at(i).second, kind, Cellar}));
}

// Imports sheet rows into a document as the connected user: the refused rows ("row: reason"), or the
// server's message.
QStringList fImport(int head, const QJsonArray &rows)
{
    QSqlQuery q(QSqlDatabase::database(Connection::Main));
    q.prepare(QStringLiteral("SELECT RNDocument, DesError FROM dbo.SP_Clr_SavePriceFromExcell(?, ?::jsonb)"));
    q.addBindValue(head);
    q.addBindValue(QString::fromUtf8(QJsonDocument(rows).toJson(QJsonDocument::Compact)));
    if (!q.exec()) return {q.lastError().databaseText().section(u'\n', 0, 0)};
    QStringList refused;
    while (q.next())
        refused << QStringLiteral("%1:%2").arg(q.value(0).toString(), q.value(1).toString());
    return refused;
}

QJsonObject fSheetRow(int row, const QString &code, const QString &qty, const QJsonObject &more)
{
    QJsonObject r{{"Row", row},
                  {"NoDetection", "1"},
                  {"DateDetection", "1403/02/01"},
                  {"CodeObject", code},
                  {"Qty", qty}};
    for (auto it = more.begin(); it != more.end(); ++it)
        r.insert(it.key(), it.value());
    return r;
}

QString fPrices()
{
    return fValue(QStringLiteral("SELECT string_agg(RefRecNo || ':' || trim_scale(RateFactor::numeric) || "
                                 "'/' || trim_scale(TotFactor::numeric) "
                                 "|| '/' || trim_scale(SumTot::numeric) || coalesce('/' || "
                                 "trim_scale(SumTotValuta::numeric), ''), ' ' "
                                 "ORDER BY RefRecNo) FROM Tbl_Clr_DetailPrice WHERE IndexKind = 2"));
}
} // namespace

// Actual prices of a document's rows read from a workbook: a missing rate or amount worked out, the
// currency of a foreign purchase, discounts taken off, every row matched by item, quantity and serial, each
// refused row told alone while the others are saved, and the right and company of the call.
class tst_PriceImport : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        Session.FiscalYearStart = QStringLiteral("1403/01/01");
        Session.FiscalYearEnd = QStringLiteral("1403/12/29");
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (1, 'یک'), (2, 'دو');"
            "INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, StartFiscalYear, EndFiscalYear)"
            " VALUES (1, 1, '1403/01/01', '1403/12/29');"
            "INSERT INTO Tbl_Acc_DefineValuta (Company, RecNo, NameValuta) VALUES (1, 7, 'دلار');"
            "INSERT INTO Tbl_Clr_DefineObject (RecNo, Company, CodeObject, NameObject, RNScruple, StylePrice)"
            " VALUES (1, 1, '1001', 'پیچ', 101, 1), (2, 1, '1002', 'مهره', 101, 2), (3, 1, '1003', 'واشر', "
            "101, 0);"
            "INSERT INTO Tbl_Clr_DefineCellar (RecNo, Company, CodeCellar, NameCellar, CodeFormal)"
            " VALUES (500, 1, '101', 'انبار الف', '001')")));
        // Receipts 1002 and foreign purchases 1003: view 1059 and 1064, pricing 1063 and 1068.
        pAddUser(Pricer, QStringLiteral("قیمت گذار"), Password, {1059, 1063, 1064, 1068});
        pAddUser(Viewer, QStringLiteral("بیننده"), Password, {1059});
        pAddUser(Outsider, QStringLiteral("دیگری"), Password, {1059, 1063}, 2);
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
        Session.CompanyCode = 1;
        QVERIFY(
            fRunAsSteps(QStringLiteral("DELETE FROM Tbl_Clr_SubCardex; DELETE FROM Tbl_Clr_CardexObject;"
                                       "DELETE FROM Tbl_Clr_DetailPrice; DELETE FROM Tbl_Clr_DetailDocument;"
                                       "DELETE FROM Tbl_Clr_HeadDocument; DELETE FROM Clr.Tbl_Stock;")));
        QCOMPARE(fConnectAs(1, Pricer, Password), QString());
    }

    // One sheet row per case against a receipt's row; the price saved (row: rate/amount/value[/currency])
    // or the refusal.
    void oneRow_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("item");
        QTest::addColumn<int>("qty");
        QTest::addColumn<QJsonObject>("cells");
        QTest::addColumn<QString>("outcome");
        QTest::newRow("amount only") << 1002 << 1 << 8 << QJsonObject{{"Amount", "1,000"}}
                                     << "11:125/1000/1000";
        QTest::newRow("rate only") << 1002 << 1 << 10 << QJsonObject{{"Rate", "12.6"}} << "11:12.6/126/126";
        QTest::newRow("Persian digits") << 1002 << 1 << 10 << QJsonObject{{"Rate", "۲۰"}} << "11:20/200/200";
        QTest::newRow("discounts taken off")
            << 1002 << 1 << 10
            << QJsonObject{{"Amount", "1000"}, {"DAmountBelong", "100"}, {"ToleranceQty", "10"}}
            << "11:100/1000/800";
        QTest::newRow("currency amount")
            << 1003 << 1 << 10
            << QJsonObject{{"CurAmount", "500"}, {"CurEqualRate", "42,000"}, {"NameValuta", "دلار"}}
            << "11:2100000/21000000/21000000/500";
        QTest::newRow("no pricing method")
            << 1002 << 3 << 10 << QJsonObject{{"Amount", "1000"}}
            << "1: در ردیف 1 خطاهای زیر وجود دارد: روش قیمت گذاری کالا مشخص نشده";
        QTest::newRow("rate below a rial")
            << 1002 << 1 << 10 << QJsonObject{{"Amount", "4"}}
            << "1: در ردیف 1 خطاهای زیر وجود دارد: نرخ ورودی باید برابر یا بیشتر از یک ریال باشد";
        QTest::newRow("a cell that is no number")
            << 1002 << 1 << 10 << QJsonObject{{"Amount", "1);DELETE FROM Tbl_Clr_DetailPrice;--"}}
            << "1: در ردیف 1 خطاهای زیر وجود دارد: مقدار یا مبلغی عدد نیست.";
        QTest::newRow("another quantity") << 1002 << 1 << 9 << QJsonObject{{"Amount", "1000"}}
                                          << "1: در ردیف 1 خطاهای زیر وجود دارد: ردیفی با این کالا، مقدار و "
                                             "سریال در سند نیست.";
        QTest::newRow("unknown currency")
            << 1003 << 1 << 10 << QJsonObject{{"CurAmount", "500"}, {"NameValuta", "ین"}}
            << "1: در ردیف 1 خطاهای زیر وجود دارد: ارز \"ین\" تعریف نشده است.";
    }

    void oneRow()
    {
        QFETCH(int, kind);
        QFETCH(int, item);
        QFETCH(int, qty);
        QFETCH(QJsonObject, cells);
        QFETCH(QString, outcome);
        // The document's row holds the quantity, but for the case of another one.
        pReceipt(1, kind, {{item, qty == 9 ? 10 : qty}});
        const QStringList refused =
            fImport(1, {fSheetRow(1, item == 3 ? "1003" : "1001", QString::number(qty), cells)});
        if (outcome.startsWith(QStringLiteral("11:"))) {
            QCOMPARE(refused, QStringList());
            QCOMPARE(fPrices(), outcome);
        } else {
            QCOMPARE(refused, QStringList{outcome});
            QCOMPARE(fPrices(), QString());
        }
    }

    // Two document rows of one item and quantity both take the sheet row's price; a row already priced is
    // refused alone, a sheet row without a price is passed by, and the other rows are saved.
    void manyRows()
    {
        pReceipt(1, 1002, {{1, 10}, {1, 10}, {2, 4}});
        QCOMPARE(fImport(1, {fSheetRow(4, "1001", "10", {{"Amount", "1000"}})}), QStringList());
        QCOMPARE(fPrices(), QStringLiteral("11:100/1000/1000 12:100/1000/1000"));
        const QStringList refused =
            fImport(1, {fSheetRow(4, "1001", "10", {{"Amount", "2000"}}),
                        fSheetRow(5, "1002", "4", {{"Rate", "50"}}), fSheetRow(6, "1002", "4", {})});
        QCOMPARE(refused, QStringList{QStringLiteral("4: در ردیف 4 خطاهای زیر وجود دارد: ردیف سند قیمت واقعی "
                                                     "دارد. ردیف سند قیمت واقعی دارد.")});
        QCOMPARE(fPrices(), QStringLiteral("11:100/1000/1000 12:100/1000/1000 13:50/200/200"));
    }

    // Without the pricing right nothing is priced; another company's document is not found; the price rows
    // cannot be written straight.
    void userCannotGetRound()
    {
        pReceipt(1, 1002, {{1, 10}});
        const QJsonArray rows{fSheetRow(1, "1001", "10", {{"Amount", "1000"}})};
        QCOMPARE(fConnectAs(1, Viewer, Password), QString());
        QCOMPARE(fImport(1, rows), QStringList{QStringLiteral("ERROR:  کاربر اجازه اين عمل را ندارد")});
        QCOMPARE(fConnectAs(2, Outsider, Password), QString());
        QCOMPARE(fImport(1, rows), QStringList{QStringLiteral("ERROR:  سند پیدا نشد.")});
        QCOMPARE(fConnectAs(1, Pricer, Password), QString());
        QVERIFY(!fUserMessage(
                     QStringLiteral("INSERT INTO Tbl_Clr_DetailPrice (Company, RecNo, RefRecNo, IndexKind) "
                                    "VALUES (1, 1, 11, 2)"))
                     .isEmpty());
        QCOMPARE(fPrices(), QString());
    }
};

QTEST_GUILESS_MAIN(tst_PriceImport)
#include "tst_priceimport.moc"
