#include "TestDatabase.h"
#include "UserRoles.h"
#include "data/Session.h"
#include "pricing/Unit_Sal_PriceChoice.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
const QString Year = QStringLiteral("1402/01/01");
constexpr int Clerk = 2;    // every right of declarations, company 1
constexpr int Viewer = 3;   // the menu item only
constexpr int Stranger = 4; // every right, company 2
constexpr int Editor = 5;   // edit and status steps, no new and no delete
constexpr int Second = 6;   // another clerk of company 1

// Company 1: items 10 and 11 (units 101, second unit 102), item 12; currencies 1 (rial, base) and 2;
// customers 1, 5 and 6; customer groups 7 to 11. Company 2: its own item 10 and rial.
const QString Masters = QStringLiteral(
    "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (1, 'یک'), (2, 'دو');"
    "INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, StartFiscalYear, EndFiscalYear) VALUES"
    " (1, 1, '1402/01/01', '1402/12/29'), (2, 2, '1402/01/01', '1402/12/29');"
    "INSERT INTO Tbl_Acc_DefineValuta (Company, RecNo, NameValuta, CodeValuta, CodeFormal) VALUES"
    " (1, 1, 'ریال', 1, '01'), (1, 2, 'دلار', 2, '02'), (2, 1, 'ریال', 1, '01');"
    "INSERT INTO Tbl_Clr_DefineScruple (RecNo, Company, NameScruple) VALUES (101, 1, 'عدد'), (102, 1, "
    "'کارتن'),"
    " (101, 2, 'عدد') ON CONFLICT DO NOTHING;"
    "INSERT INTO Tbl_Clr_DefineObject (Company, RecNo, CodeObject, NameObject, RNScruple, RNSecScruple, Each,"
    " Equal) VALUES (1, 10, '1001', 'پیچ', 101, 102, 1, 12), (1, 11, '1002', 'مهره', 101, NULL, 1, 1),"
    " (1, 12, '1003', 'واشر', 101, NULL, 1, 1), (2, 10, '1001', 'دیگر', 101, NULL, 1, 1);"
    "INSERT INTO Sal.Tbl_DefineCustomer (Company, RecNo, CustomerCode) VALUES (1, 1, '1'), (1, 5, '5'),"
    " (1, 6, '6'), (2, 5, '5');"
    "INSERT INTO Sal.Tbl_GroupCustomer (Company, RecNo, IndexKind, RNChild, GroupCode, GroupName) VALUES"
    " (1, 20, 1, 0, '', 'مشتري'), (1, 7, 1, 20, '01', 'عمده'), (1, 8, 1, 20, '02', 'خرده'),"
    " (1, 9, 1, 20, '03', 'شهری'), (1, 10, 1, 20, '04', 'روستایی'), (1, 11, 1, 20, '05', 'صادراتی');");

// One declaration written as the installation role, as a save and the status steps leave it: the header
// temporary, its rows, then its status. rows: "Row,Kind,Object,Scruple,Group,Customer,Low,High,Rate,Type;..."
// with empty fields for none.
QString fDeclaration(int company, int recNo, int number, const QString &start, const QString &rows,
                     int status = 2, int valuta = 1, const QString &center = QStringLiteral("NULL"),
                     const QString &method = QStringLiteral("NULL"),
                     const QString &process = QStringLiteral("NULL"))
{
    QString sql =
        QStringLiteral("INSERT INTO Sal.Tbl_HeadSalePrice (Company, RecNo, FiscalYear, DocumentNo, StartDate,"
                       " RefValuta, RefSaleCenter, RefSaleMethod, RefProcess, RefIssuant, IndexStatus)"
                       " VALUES (%1, %2, '1402/01/01', %3, '%4', %5, %6, %7, %8, 1, 1);")
            .arg(company)
            .arg(recNo)
            .arg(number)
            .arg(start)
            .arg(valuta)
            .arg(center, method, process);
    int key = recNo * 100;
    for (const QString &row : rows.split(u';', Qt::SkipEmptyParts)) {
        QStringList f = row.split(u',');
        for (QString &v : f)
            if (v.isEmpty()) v = QStringLiteral("NULL");
        sql += QStringLiteral(
                   "INSERT INTO Sal.Tbl_DetailSalePrice (Company, DRecNo, RefRecNo, Row, KindOfService,"
                   " RefObject, RefScruple, RefGroup, RefCustomer, LowQty, HighQty, Rate, IndexTypePrice)"
                   " VALUES (%1, %2, %3, %4);")
                   .arg(company)
                   .arg(++key)
                   .arg(recNo)
                   .arg(f.join(u", "));
    }
    if (status == 2 || status == 3)
        sql += QStringLiteral(
                   "UPDATE Sal.Tbl_HeadSalePrice SET IndexStatus = %1 WHERE Company = %2 AND RecNo = %3;")
                   .arg(status)
                   .arg(company)
                   .arg(recNo);
    return sql;
}

// Runs sql under the installation's role: empty when it went through, else the server's message.
QString fAsInstallation(const QString &sql)
{
    const QSqlDatabase db = QSqlDatabase::database(TestDatabase::Installation, false);
    const PgResult result = fExecText(db, sql);
    if (result.ok()) return {};
    QString text = result.error().section(u'\n', 0, 0);
    return text.remove(QRegularExpression(QStringLiteral("^[A-Z]+:\\s+")));
}

// The scratch rows of the connected user, then the save: the key and number, or the server's message.
// rows: "DRecNo,Kind,Object,Scruple,Group,Customer,Low,High,Rate,Type;..."
QString fSave(int recNo, const QString &start, const QString &rows, int valuta = 1)
{
    QString sql = QStringLiteral("DELETE FROM Sal.Tbl_TempSalePrice;");
    int n = 0;
    for (const QString &row : rows.split(u';', Qt::SkipEmptyParts)) {
        QStringList f = row.split(u',');
        for (QString &v : f)
            if (v.isEmpty()) v = QStringLiteral("NULL");
        sql +=
            QStringLiteral(
                "INSERT INTO Sal.Tbl_TempSalePrice (Company, UserID, Row, DRecNo, KindOfService, RefObject,"
                " RefScruple, RefGroup, RefCustomer, LowQty, HighQty, Rate, IndexTypePrice)"
                " VALUES (Main.Fun_SessionCompany(), Main.Fun_SessionUser(), %1, %2);")
                .arg(++n)
                .arg(f.join(u", "));
    }
    QSqlQuery q(QSqlDatabase::database(Connection::Main));
    if (!q.exec(sql)) return q.lastError().databaseText().section(u'\n', 0, 0);
    QString key;
    const QString error = fUserMessage(
        QStringLiteral(
            "SELECT RecNo || '/' || DocumentNo FROM Sal.SP_SaveSalePrice(?, ?, ?, ?, 0, 0, 0, 0::smallint,"
            " NULL, NULL, NULL, 'شرح', p_version => Main.Fun_RecordVersion('sal.pricelist', 1, "
            "ARRAY[?::text]))"),
        {recNo, Year, start, valuta, recNo}, &key);
    return error.isEmpty() ? key : error;
}

QString fStep(int recNo, const QString &action)
{
    QString answer;
    const QString error = fUserMessage(
        QStringLiteral("SELECT string_agg(RecNo || ':' || Changed || ':' || coalesce(Reason::text, '-'), ',')"
                       " FROM Sal.SP_SetSalePriceStatus(ARRAY[?]::integer[], ?)"),
        {recNo, action}, &answer);
    return error.isEmpty() ? answer : error;
}

QString fHeld(int recNo)
{
    return fValue(
        QStringLiteral(
            "SELECT h.IndexStatus || '/' || h.StartDate || '/' || coalesce(h.RefSeconder::text, '-') || '/' "
            "||"
            " coalesce((SELECT string_agg(d.Row || ':' || d.RefObject || ':' || d.LowQty::float8 || '-' ||"
            " d.HighQty::float8 || ':' || d.Rate::float8 || ':' || d.DIndexStatus, ',' ORDER BY d.Row)"
            " FROM Sal.Tbl_DetailSalePrice d WHERE d.Company = h.Company AND d.RefRecNo = h.RecNo), '')"
            " FROM Sal.Tbl_HeadSalePrice h WHERE h.Company = 1 AND h.RecNo = ?"),
        {recNo});
}
} // namespace

// Price declarations and the price a sale row takes from them: the declaration cases against the price the
// server chooses, and the rules the server holds for every writer (the state of a declaration, rows used by
// sale rows, later sales and declarations, overlapping ranges, rights, other companies).
class tst_SalePrices : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        Session.CompanyCode = 1;
        QVERIFY(fRun(Masters));
        pAddUser(Clerk, QStringLiteral("فروشنده"), Password, {3115, 3116, 3117, 3181});
        pAddUser(Viewer, QStringLiteral("بیننده"), Password, {3115});
        pAddUser(Stranger, QStringLiteral("غریبه"), Password, {3115, 3116, 3117, 3181}, 2);
        pAddUser(Editor, QStringLiteral("ویرایشگر"), Password, {3115, 3117});
        pAddUser(Second, QStringLiteral("فروشنده دوم"), Password, {3115, 3116, 3117, 3181});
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
        // Confirmed declarations and used rows are kept from deletes: the tests' own clean-up empties them,
        // and the sale rows that name them.
        QVERIFY(
            fRunAsSteps(QStringLiteral("DELETE FROM Sal.Tbl_DetailDocument; DELETE FROM Sal.Tbl_HeadDocument;"
                                       "DELETE FROM Sal.Tbl_TempExportation;")));
        QVERIFY(fRun(QStringLiteral("TRUNCATE Sal.Tbl_HeadSalePrice, Sal.Tbl_DetailSalePrice, "
                                    "Sal.Tbl_DetailSalePrice_Object, Sal.Tbl_TempSalePrice CASCADE;")));
    }

    void prices_data()
    {
        QTest::addColumn<int>("object");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("qty");
        QTest::addColumn<int>("customer");
        QTest::addColumn<int>("group");
        QTest::addColumn<int>("center");
        QTest::addColumn<int>("method");
        QTest::addColumn<int>("process");
        QTest::addColumn<int>("valuta");
        QTest::addColumn<int>("master");
        QTest::addColumn<QString>("expected"); // rate/type, or "-" for no price

        QTest::newRow("the first declaration before the second")
            << 10 << "1402/05/20"
            << "5" << 0 << 0 << 0 << 0 << 0 << 0 << 0 << "1000/1";
        QTest::newRow("the start date counts from its own day; same day, higher number")
            << 10 << "1402/06/01"
            << "5" << 0 << 0 << 0 << 0 << 0 << 0 << 0 << "1150/2";
        QTest::newRow("a range only the older number declares")
            << 10 << "1402/06/10"
            << "55" << 0 << 0 << 0 << 0 << 0 << 0 << 0 << "777/1";
        QTest::newRow("the low end is inside") << 10 << "1402/05/20"
                                               << "11" << 0 << 0 << 0 << 0 << 0 << 0 << 0 << "900/1";
        QTest::newRow("the high end is inside") << 10 << "1402/05/20"
                                                << "10" << 0 << 0 << 0 << 0 << 0 << 0 << 0 << "1000/1";
        QTest::newRow("above every range") << 10 << "1402/05/20"
                                           << "101" << 0 << 0 << 0 << 0 << 0 << 0 << 0 << "-";
        QTest::newRow("a fraction between two ranges") << 10 << "1402/05/20"
                                                       << "10.5" << 0 << 0 << 0 << 0 << 0 << 0 << 0 << "-";
        QTest::newRow("no quantity counts as one") << 10 << "1402/05/20"
                                                   << "0" << 0 << 0 << 0 << 0 << 0 << 0 << 0 << "1000/1";
        QTest::newRow("the customer's price over a newer general one")
            << 10 << "1402/05/20"
            << "5" << 5 << 0 << 0 << 0 << 0 << 0 << 0 << "500/1";
        QTest::newRow("customer and group over the customer alone")
            << 10 << "1402/05/20"
            << "5" << 5 << 7 << 0 << 0 << 0 << 0 << 0 << "450/1";
        QTest::newRow("the group's price over a newer general one")
            << 10 << "1402/05/20"
            << "5" << 6 << 7 << 0 << 0 << 0 << 0 << 0 << "600/2";
        QTest::newRow("customer 1's price is not another customer's")
            << 10 << "1402/05/20"
            << "5" << 6 << 0 << 0 << 0 << 0 << 0 << 0 << "1000/1";
        QTest::newRow("customer 1's price is not a sale without a customer")
            << 10 << "1402/05/20"
            << "5" << 0 << 0 << 0 << 0 << 0 << 0 << 0 << "1000/1";
        QTest::newRow("customer 1 takes its own") << 10 << "1402/05/20"
                                                  << "5" << 1 << 0 << 0 << 0 << 0 << 0 << 0 << "100/1";
        QTest::newRow("another group's newer price is not a sale without a customer")
            << 10 << "1402/06/20"
            << "5" << 0 << 0 << 0 << 0 << 0 << 0 << 0 << "1150/2";
        QTest::newRow("another group's newer price is not another group's customer")
            << 10 << "1402/06/20"
            << "5" << 6 << 9 << 0 << 0 << 0 << 0 << 0 << "1150/2";
        QTest::newRow("the group's own newer price") << 10 << "1402/06/20"
                                                     << "5" << 6 << 8 << 0 << 0 << 0 << 0 << 0 << "650/1";
        QTest::newRow("two rows of one declaration for the customer: the first row")
            << 10 << "1402/05/20"
            << "5" << 5 << 11 << 0 << 0 << 0 << 0 << 0 << "520/1";
        QTest::newRow("a centre's own declaration there")
            << 10 << "1402/07/10"
            << "5" << 0 << 0 << 3 << 0 << 0 << 0 << 0 << "2000/1";
        QTest::newRow("not at another centre") << 10 << "1402/07/10"
                                               << "5" << 0 << 0 << 2 << 0 << 0 << 0 << 0 << "1150/2";
        QTest::newRow("a method's own declaration") << 10 << "1402/07/10"
                                                    << "5" << 0 << 0 << 0 << 4 << 0 << 0 << 0 << "2100/1";
        QTest::newRow("centre and method: the higher number of one day")
            << 10 << "1402/07/10"
            << "5" << 0 << 0 << 3 << 4 << 0 << 0 << 0 << "2100/1";
        QTest::newRow("a process's own declaration") << 10 << "1402/07/20"
                                                     << "5" << 0 << 0 << 0 << 0 << 9 << 0 << 0 << "2200/1";
        QTest::newRow("not in another process") << 10 << "1402/07/20"
                                                << "5" << 0 << 0 << 0 << 0 << 0 << 0 << 0 << "1150/2";
        QTest::newRow("the dollar declaration in dollars")
            << 10 << "1402/05/20"
            << "5" << 0 << 0 << 0 << 0 << 0 << 2 << 0 << "3.5/1";
        QTest::newRow("temporary and void declarations are not priced")
            << 10 << "1402/08/10"
            << "5" << 0 << 0 << 0 << 0 << 0 << 0 << 0 << "1150/2";
        QTest::newRow("the row linked to the master item")
            << 11 << "1402/05/01"
            << "1" << 0 << 0 << 0 << 0 << 0 << 0 << 10 << "50/1";
        QTest::newRow("without a master item the newest") << 11 << "1402/05/01"
                                                          << "1" << 0 << 0 << 0 << 0 << 0 << 0 << 0 << "60/2";
        QTest::newRow("a link to another master item does not hold it back")
            << 11 << "1402/05/01"
            << "1" << 0 << 0 << 0 << 0 << 0 << 0 << 12 << "60/2";
        QTest::newRow("before any declaration") << 10 << "1402/01/15"
                                                << "5" << 0 << 0 << 0 << 0 << 0 << 0 << 0 << "-";
        QTest::newRow("an item without declarations") << 12 << "1402/05/20"
                                                      << "5" << 0 << 0 << 0 << 0 << 0 << 0 << 0 << "-";
    }

    // Each case against the price the server chooses, priced once alone and once among all the cases in one
    // call (the answers keep their rows), as the sale window's user.
    void prices()
    {
        QFETCH(int, object);
        QFETCH(QString, date);
        QFETCH(QString, qty);
        QFETCH(int, customer);
        QFETCH(int, group);
        QFETCH(int, center);
        QFETCH(int, method);
        QFETCH(int, process);
        QFETCH(int, valuta);
        QFETCH(int, master);
        QFETCH(QString, expected);
        {
            // In the order of their start dates, as later declarations hold earlier ones.
            const QString sql =
                // A master item is linked while its declaration is temporary, as the window links it.
                fDeclaration(1, 11, 11, "1402/02/01", "1,1,11,101,,,1,10,50,1", 1) +
                "INSERT INTO Sal.Tbl_DetailSalePrice_Object (Company, RecNo, RefDRecNo, RNObject) VALUES"
                " (1, 1, 1101, 10);"
                "UPDATE Sal.Tbl_HeadSalePrice SET IndexStatus = 2 WHERE Company = 1 AND RecNo = 11;" +
                fDeclaration(1, 7, 7, "1402/03/01", "1,1,10,101,,,1,10,3.5,1", 2, 2) +
                fDeclaration(1, 12, 12, "1402/03/01", "1,1,11,101,,,1,10,60,2") +
                fDeclaration(1, 4, 4, "1402/04/01",
                             "1,1,10,101,,5,1,10,500,1;2,1,10,101,7,,1,10,600,2;3,1,10,101,7,5,1,10,450,1;"
                             "4,1,10,101,,1,1,10,100,1") +
                fDeclaration(1, 13, 13, "1402/04/15",
                             "2,1,10,101,9,5,1,10,510,1;1,1,10,101,10,5,1,10,520,1") +
                fDeclaration(1, 1, 1, "1402/05/01", "1,1,10,101,,,1,10,1000,1;2,1,10,101,,,11,100,900,1") +
                fDeclaration(1, 15, 15, "1402/05/10", "1,1,10,101,,1,1,10,100,1") +
                fDeclaration(1, 2, 2, "1402/06/01", "1,1,10,101,,,1,10,1100,1;2,1,10,101,,,50,60,777,1") +
                fDeclaration(1, 3, 3, "1402/06/01", "1,1,10,101,,,1,10,1150,2") +
                fDeclaration(1, 10, 10, "1402/06/15", "1,1,10,101,8,,1,10,650,1") +
                fDeclaration(1, 5, 5, "1402/07/01", "1,1,10,101,,,1,10,2000,1", 2, 1, "3") +
                fDeclaration(1, 6, 6, "1402/07/01", "1,1,10,101,,,1,10,2100,1", 2, 1, "NULL", "4") +
                fDeclaration(1, 14, 14, "1402/07/15", "1,1,10,101,,,1,10,2200,1", 2, 1, "NULL", "NULL", "9") +
                fDeclaration(1, 8, 8, "1402/08/01", "1,1,10,101,,,1,10,9999,1", 1) +
                fDeclaration(1, 9, 9, "1402/08/01", "1,1,10,101,,,1,10,8888,1", 3) +
                fDeclaration(2, 20, 1, "1402/01/02", "1,1,10,101,,,1,10,7777,1");
            QCOMPARE(fAsInstallation(QStringLiteral("BEGIN;") + sql + QStringLiteral("COMMIT;")), QString());
        }
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        auto row = [](int object, const QString &date, const QString &qty, int customer, int group,
                      int center, int method, int process, int valuta, int master) {
            SalePriceRow r;
            r.RNObject = object;
            r.RNScruple = 101;
            r.Qty = *Decimal::fromText(qty);
            r.DocumentDate = date;
            r.RefCustomer = customer;
            r.GroupCustomer = group;
            r.RefSaleCenter = center;
            r.RefSaleMethod = method;
            r.RefProcess = process;
            r.RNValuta = valuta;
            r.MasterRNObject = master;
            return r;
        };
        auto text = [](const SalePrice &p) {
            return p.fFound() ? p.Rate.toString() + u'/' + QString::number(p.IndexTypePrice)
                              : QStringLiteral("-");
        };
        const SalePrice alone =
            fSalePrice(row(object, date, qty, customer, group, center, method, process, valuta, master));
        QCOMPARE(text(alone), expected);
        if (alone.fFound())
            QCOMPARE(fValue(QStringLiteral(
                                "SELECT Rate::float8 FROM Sal.Tbl_DetailSalePrice WHERE Company = 1 AND "
                                "DRecNo = ?"),
                            {alone.DRecNo}),
                     alone.Rate.toString());
        // Among other rows in one call: the same answer in its own place.
        QList<SalePriceRow> many{
            row(12, date, qty, 0, 0, 0, 0, 0, 0, 0),
            row(object, date, qty, customer, group, center, method, process, valuta, master),
            row(10, "1402/05/20", "5", 0, 0, 0, 0, 0, 0, 0)};
        const QList<SalePrice> prices = fSalePrices(many);
        QCOMPARE(prices.size(), 3);
        QCOMPARE(text(prices.at(0)), QStringLiteral("-"));
        QCOMPARE(text(prices.at(1)), expected);
        QCOMPARE(prices.at(1).DRecNo, alone.DRecNo);
        QCOMPARE(text(prices.at(2)), QStringLiteral("1000/1"));
    }

    // One row of the sale document being edited, by its values: its buffer row's master item chooses the
    // price linked to it.
    void saleDocumentRow()
    {
        QCOMPARE(
            fAsInstallation(fDeclaration(1, 11, 11, "1402/02/01", "1,1,11,101,,,1,10,50,1", 1) +
                            "INSERT INTO Sal.Tbl_DetailSalePrice_Object (Company, RecNo, RefDRecNo, RNObject)"
                            " VALUES (1, 1, 1101, 10);"
                            "UPDATE Sal.Tbl_HeadSalePrice SET IndexStatus = 2 WHERE RecNo = 11;" +
                            fDeclaration(1, 12, 12, "1402/03/01", "1,1,11,101,,,1,10,60,2")),
            QString());
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        QCOMPARE(
            fUserMessage(QStringLiteral("INSERT INTO Sal.Tbl_TempExportation"
                                        " (Company, UserID, DRecNo, MasterRNObject) VALUES (1, ?, 55, 10)"),
                         {Clerk}),
            QString());
        const QString sql = QStringLiteral("SELECT Rate::float8 || '/' || IndexTypePrice FROM "
                                           "Sal.SP_SaleDocuments_SalePrice(1, ?, ?, 0, 0, 1, 11,"
                                           " 101, 0, '1402/05/01', 1, 1, 0, 0)");
        QString answer;
        QCOMPARE(fUserMessage(sql, {Clerk, 55}, &answer), QString());
        QCOMPARE(answer, QStringLiteral("50/1"));
        QCOMPARE(fUserMessage(sql, {Clerk, 56}, &answer), QString());
        QCOMPARE(answer, QStringLiteral("60/2"));
    }

    // Another company's declarations are not seen, not priced and not named; the function will not price
    // for another company even when asked to.
    void otherCompany()
    {
        QCOMPARE(fAsInstallation(fDeclaration(1, 1, 1, "1402/05/01", "1,1,10,101,,,1,10,1000,1") +
                                 fDeclaration(2, 20, 1, "1402/05/02", "1,1,10,101,,,1,10,7777,1")),
                 QString());
        QCOMPARE(fConnectAs(2, Stranger, Password), QString());
        QString seen;
        QCOMPARE(fUserMessage(QStringLiteral("SELECT string_agg(Company || ':' || DRecNo, ',') FROM "
                                             "Sal.Tbl_DetailSalePrice"),
                              {}, &seen),
                 QString());
        QCOMPARE(seen, QStringLiteral("2:2001"));
        fUserMessage(
            QStringLiteral("SELECT string_agg(Company || ':' || RecNo, ',') FROM Sal.Tbl_HeadSalePrice"), {},
            &seen);
        QCOMPARE(seen, QStringLiteral("2:20"));
        SalePriceRow r;
        r.RNObject = 10;
        r.RNScruple = 101;
        r.Qty = *Decimal::fromText(u"1");
        r.DocumentDate = QStringLiteral("1402/06/01");
        QCOMPARE(fSalePrice(r).Rate.toString(), QStringLiteral("7777"));
        QCOMPARE(fUserMessage(
                     QStringLiteral("SELECT count(*) FROM Sal.Fun_SalePrices('[{\"Idx\": 1, \"RNObject\": 10,"
                                    " \"RNScruple\": 101, \"DocumentDate\": \"1402/06/01\"}]', 1)")),
                 QStringLiteral("permission denied: company 1 is not the session's"));
        // Company 1's declaration is neither edited, moved nor deleted from company 2.
        QCOMPARE(fSave(1, "1402/05/01", "0,1,10,101,,,1,10,5,1"), QStringLiteral("اعلامیه قیمت یافت نشد."));
        QCOMPARE(fStep(1, "void"), QString());
        QCOMPARE(fUserMessage(QStringLiteral("SELECT Sal.SP_DeleteSalePrice(1)")),
                 QStringLiteral("اعلامیه قیمت یافت نشد."));
        QCOMPARE(fUserMessage(QStringLiteral("SELECT Sal.SP_LoadSalePrice(1)"), {}, &seen), QString());
        QCOMPARE(seen, QStringLiteral("0"));
        pRestoreInstallation();
        QCOMPARE(fHeld(1), QStringLiteral("2/1402/05/01/-/1:10:1-10:1000:2"));
    }

    // A declaration saved through the window's save: numbered in its year, rows in their order with new
    // keys, a group and customer of 0 stored as none, a row without a type not final; edited with the keys
    // kept, a row removed and one added.
    void saveAndEdit()
    {
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        const QString first = fSave(0, "1402/05/01", "0,1,10,101,0,0,1,10,1000,;0,1,10,102,,,1,5,9000,1");
        QVERIFY2(first.contains(u'/'), qPrintable(first));
        const int key = first.section(u'/', 0, 0).toInt();
        QCOMPARE(first.section(u'/', 1), QStringLiteral("1"));
        QCOMPARE(fSave(0, "1402/05/02", "0,1,11,101,,,1,10,10,1").section(u'/', 1), QStringLiteral("2"));
        // Rows that name no barcode show their item's, in the row's unit first.
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Clr_ObjectBarCode (RecNo, Company, RNObject, RNScruple, BarCode,"
            " Priority) VALUES (9001, 1, 10, 102, 'B-102', 1), (9002, 1, 10, 101, 'B-101', 2)")));
        const auto barcodes = qScopeGuard([] {
            pRestoreInstallation();
            QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Clr_ObjectBarCode WHERE RecNo IN (9001, 9002)")));
        });
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        QString shown;
        QCOMPARE(fUserMessage(QStringLiteral("SELECT Sal.SP_LoadSalePrice(%1)").arg(key)), QString());
        QCOMPARE(
            fUserMessage(QStringLiteral("SELECT string_agg(coalesce(BarCode, '-'), ',' ORDER BY Row) FROM "
                                        "Sal.Tbl_TempSalePrice WHERE SessionPid = pg_backend_pid()"),
                         {}, &shown),
            QString());
        QCOMPARE(shown, QStringLiteral("B-101,B-102"));
        pRestoreInstallation();
        QCOMPARE(fHeld(key), QStringLiteral("1/1402/05/01/-/1:10:1-10:1000:1,2:10:1-5:9000:1"));
        QCOMPARE(fValue(QStringLiteral(
                            "SELECT string_agg(coalesce(RefGroup, 0) || ':' || coalesce(RefCustomer, 0) ||"
                            " ':' || IndexTypePrice, ',' ORDER BY Row) FROM Sal.Tbl_DetailSalePrice"
                            " WHERE RefRecNo = ?"),
                        {key}),
                 QStringLiteral("0:0:2,0:0:1"));
        const QString firstRow = fValue(
            QStringLiteral("SELECT DRecNo FROM Sal.Tbl_DetailSalePrice WHERE RefRecNo = ? AND Row = 1"),
            {key});
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        QCOMPARE(fSave(key, "1402/05/03", firstRow + ",1,10,101,,,1,10,1200,1;0,1,12,101,,,1,3,40,2"),
                 QStringLiteral("%1/1").arg(key));
        pRestoreInstallation();
        QCOMPARE(fHeld(key), QStringLiteral("1/1402/05/03/-/1:10:1-10:1200:1,2:12:1-3:40:1"));
        QCOMPARE(fValue(QStringLiteral(
                            "SELECT DRecNo FROM Sal.Tbl_DetailSalePrice WHERE RefRecNo = ? AND Row = 1"),
                        {key}),
                 firstRow);
    }

    void saveRefusals_data()
    {
        QTest::addColumn<QString>("rows");
        QTest::addColumn<QString>("message");
        QTest::newRow("no item") << ",1,,101,,,1,10,5,1"
                                 << "کد کالا را وارد کنید";
        QTest::newRow("no unit") << "0,1,10,,,,1,10,5,1"
                                 << "واحد سنجش را وارد کنید";
        QTest::newRow("another item's unit") << "0,1,11,102,,,1,10,5,1"
                                             << "واحد سنجش از واحدهای محصول نیست.";
        QTest::newRow("no low quantity") << "0,1,10,101,,,0,10,5,1"
                                         << "از مقدار را وارد کنید.";
        QTest::newRow("no high quantity") << "0,1,10,101,,,1,,5,1"
                                          << "تا مقدار را وارد کنید.";
        QTest::newRow("low above high") << "0,1,10,101,,,20,10,5,1"
                                        << "از مقدار بیشتر از تا مقدار است.";
        QTest::newRow("no price") << "0,1,10,101,,,1,10,0,1"
                                  << "فی را وارد کنید.";
        QTest::newRow("another company's item") << "0,1,99,101,,,1,10,5,1"
                                                << "محصول ردیف یافت نشد.";
        QTest::newRow("a row of another declaration") << "999,1,10,101,,,1,10,5,1"
                                                      << "ردیف اعلامیه قیمت یافت نشد.";
        QTest::newRow("overlapping ranges")
            << "0,1,10,101,,,1,10,5,1;0,1,10,101,,,10,20,4,1"
            << "بازه مقدار ردیف 2 با ردیف 1 برای همان کالا، واحد، گروه مشتری و مشتری "
               "هم پوشانی دارد.";
        QTest::newRow("the same range for two customers is no overlap")
            << "0,1,10,101,,5,1,10,5,1;0,1,10,101,,6,1,10,4,1"
            << "";
        QTest::newRow("a date outside the year") << "0,1,10,101,,,1,10,5,1;date 1403/01/05"
                                                 << "تاریخ ورودی باید در محدوده سال مالی باشد.";
    }

    // Each scratch row is checked by the save before anything is written; the refusal leaves nothing.
    void saveRefusals()
    {
        QFETCH(QString, rows);
        QFETCH(QString, message);
        QString date = QStringLiteral("1402/05/01");
        if (rows.contains(QLatin1String(";date "))) {
            date = rows.section(QStringLiteral(";date "), 1);
            rows = rows.section(QStringLiteral(";date "), 0, 0);
        }
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        const QString outcome = fSave(0, date, rows);
        if (message.isEmpty()) {
            QVERIFY2(outcome.contains(u'/'), qPrintable(outcome));
            return;
        }
        QCOMPARE(outcome, message);
        pRestoreInstallation();
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Sal.Tbl_HeadSalePrice")), QStringLiteral("0"));
    }

    // Direct writes by a user's role are refused, whatever rights it holds and whatever it switches; only
    // the functions write, under the right of their action.
    void rightsAndDirectWrites()
    {
        QCOMPARE(fAsInstallation(fDeclaration(1, 1, 1, "1402/05/01", "1,1,10,101,,,1,10,1000,1", 1)),
                 QString());
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        for (const QString &sql :
             {QStringLiteral("UPDATE Sal.Tbl_DetailSalePrice SET Rate = 1"),
              QStringLiteral("DELETE FROM Sal.Tbl_DetailSalePrice"),
              QStringLiteral("UPDATE Sal.Tbl_HeadSalePrice SET IndexStatus = 2"),
              QStringLiteral(
                  "INSERT INTO Sal.Tbl_HeadSalePrice (Company, RecNo, FiscalYear, DocumentNo, StartDate,"
                  " RefValuta, RefIssuant) VALUES (1, 50, '1402/01/01', 50, '1402/05/01', 1, 2)"),
              QStringLiteral("INSERT INTO Sal.Tbl_DetailSalePrice_Object VALUES (1, 1, 101, 10)"),
              QStringLiteral("SELECT Main.SP_SwitchRule('TableRights.sal.tbl_headsaleprice', true)"),
              QStringLiteral("SELECT RuleSwitch.SP_Switch('Sal.DeleteConfirmed', true)")})
            QVERIFY2(fUserMessage(sql).startsWith(QLatin1String("permission denied")), qPrintable(sql));
        // Scratch rows are each user's own.
        QVERIFY(
            fUserMessage(QStringLiteral("INSERT INTO Sal.Tbl_TempSalePrice (Company, UserID) VALUES (1, ?)"),
                         {Second})
                .contains(QLatin1String("row-level security")));
        QCOMPARE(fConnectAs(1, Viewer, Password), QString());
        QCOMPARE(fSave(0, "1402/05/02", "0,1,11,101,,,1,10,5,1"),
                 QStringLiteral("کاربر اجازه اين عمل را ندارد"));
        QCOMPARE(fSave(1, "1402/05/02", "0,1,11,101,,,1,10,5,1"),
                 QStringLiteral("کاربر اجازه اين عمل را ندارد"));
        QCOMPARE(fStep(1, "confirm"), QStringLiteral("کاربر اجازه اين عمل را ندارد"));
        QCOMPARE(fConnectAs(1, Editor, Password), QString());
        QCOMPARE(fSave(0, "1402/05/02", "0,1,11,101,,,1,10,5,1"),
                 QStringLiteral("کاربر اجازه اين عمل را ندارد"));
        QCOMPARE(fUserMessage(QStringLiteral("SELECT Sal.SP_DeleteSalePrice(1)")),
                 QStringLiteral("کاربر اجازه اين عمل را ندارد"));
        QCOMPARE(fStep(1, "confirm"), QStringLiteral("1:true:-"));
        pRestoreInstallation();
        QCOMPARE(fHeld(1), QStringLiteral("2/1402/05/01/5/1:10:1-10:1000:2"));
    }

    // The status steps: from which status each moves, the confirmer set and cleared, the rows following;
    // confirming, taking back and resuming are passed over while a later sale or declaration holds the items,
    // voiding is not.
    void statusSteps()
    {
        QCOMPARE(fAsInstallation(fDeclaration(1, 1, 1, "1402/05/01", "1,1,10,101,,,1,10,1000,1", 1)),
                 QString());
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        QCOMPARE(fStep(1, "reconfirm"), QStringLiteral("1:false:-"));
        QCOMPARE(fStep(1, "resume"), QStringLiteral("1:false:-"));
        QCOMPARE(fStep(1, "confirm"), QStringLiteral("1:true:-"));
        QCOMPARE(fStep(1, "confirm"), QStringLiteral("1:false:-"));
        QCOMPARE(fStep(1, "reconfirm"), QStringLiteral("1:true:-"));
        pRestoreInstallation();
        QCOMPARE(fHeld(1), QStringLiteral("1/1402/05/01/-/1:10:1-10:1000:1"));
        // A later sale of the item in the declaration's currency holds it.
        QVERIFY(fRunAsSteps(QStringLiteral(
            "INSERT INTO Sal.Tbl_HeadDocument (Company, RecNo, DocumentNo, DocumentDate, IndexStatus)"
            " VALUES (1, 70, 1, '1402/05/10', 1);"
            "INSERT INTO Sal.Tbl_DetailDocument (Company, DRecNo, RefRecNo, Row, KindOfService, RNObject, "
            "RNScruple,"
            " Qty) VALUES (1, 700, 70, 1, 1, 10, 101, 1);")));
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        QCOMPARE(fStep(1, "confirm"), QStringLiteral("1:false:1"));
        QCOMPARE(fSave(1, "1402/05/01", "101,1,10,101,,,1,10,1100,1"),
                 QStringLiteral("بعد از تاریخ \"1402/05/01\" سند فروش صادر شده است."));
        QCOMPARE(fUserMessage(QStringLiteral("SELECT Sal.SP_DeleteSalePrice(1)")),
                 QStringLiteral("بعد از تاریخ \"1402/05/01\" سند فروش صادر شده است."));
        QCOMPARE(fStep(1, "void"), QStringLiteral("1:true:-"));
        QCOMPARE(fStep(1, "resume"), QStringLiteral("1:false:1"));
        pRestoreInstallation();
        QCOMPARE(fHeld(1), QStringLiteral("3/1402/05/01/2/1:10:1-10:1000:3"));
        // A sale in another currency, or before the date, does not.
        QVERIFY(fRunAsSteps(QStringLiteral("UPDATE Sal.Tbl_DetailDocument SET RNValuta = 2;")));
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        QCOMPARE(fStep(1, "resume"), QStringLiteral("1:true:-"));
        // A later declaration of the item holds it, of any status.
        QCOMPARE(fSave(0, "1402/06/01", "0,1,10,101,,,1,10,1200,1").section(u'/', 1), QStringLiteral("2"));
        QCOMPARE(fStep(1, "confirm"), QStringLiteral("1:false:2"));
        QString held;
        QCOMPARE(fUserMessage(QStringLiteral("SELECT Reason || ':' || Message FROM Sal.Fun_SalePriceHeld(1)"),
                              {}, &held),
                 QString());
        QCOMPARE(held, QStringLiteral("2:برای کالای \"1001 پیچ\" اعلامیه قیمت به شماره \"2\" صادر شده است."));
        QCOMPARE(fSave(1, "1402/05/01", "101,1,10,101,,,1,10,1100,1"),
                 QStringLiteral("برای کالای \"1001 پیچ\" اعلامیه قیمت به شماره \"2\" صادر شده است."));
        // Dating a new declaration before it is refused for the same item, not for another.
        QCOMPARE(fSave(0, "1402/05/15", "0,1,10,101,,,1,10,1200,1"),
                 QStringLiteral("برای کالای \"1001 پیچ\" اعلامیه قیمت به شماره \"2\" صادر شده است."));
        QVERIFY(fSave(0, "1402/05/15", "0,1,11,101,,,1,10,1200,1").contains(u'/'));
    }

    // What the state rules refuse whoever writes: the installation role's direct statements too.
    void rulesForEveryWriter_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("message");
        QTest::newRow("a confirmed row's price")
            << "UPDATE Sal.Tbl_DetailSalePrice SET Rate = 1 WHERE DRecNo = 102"
            << "اعلامیه قیمت در وضعیت \"تایید\" می باشد و ردیف های آن قابل تغییر نیست.";
        QTest::newRow("a row into a confirmed declaration")
            << "INSERT INTO Sal.Tbl_DetailSalePrice (Company, DRecNo, RefRecNo, Row, RefObject, RefScruple, "
               "LowQty,"
               " HighQty, Rate) VALUES (1, 150, 1, 5, 11, 101, 1, 2, 3)"
            << "اعلامیه قیمت در وضعیت \"تایید\" می باشد و ردیف های آن قابل تغییر نیست.";
        QTest::newRow("a confirmed row deleted")
            << "DELETE FROM Sal.Tbl_DetailSalePrice WHERE DRecNo = 102"
            << "اعلامیه قیمت در وضعیت \"تایید\" می باشد و ردیف های آن قابل تغییر نیست.";
        QTest::newRow("a used row deleted") << "DELETE FROM Sal.Tbl_DetailSalePrice WHERE DRecNo = 101"
                                            << "رکورد انتخابی استفاده شده است.";
        QTest::newRow("a confirmed declaration's date")
            << "UPDATE Sal.Tbl_HeadSalePrice SET StartDate = '1402/05/02'"
            << "اعلامیه قیمت در وضعیت \"تایید\" می باشد و قابل ویرایش نیست.";
        QTest::newRow("a confirmed declaration deleted")
            << "DELETE FROM Sal.Tbl_HeadSalePrice"
            << "اعلامیه قیمت در وضعیت \"تایید\" می باشد و قابل حذف نیست.";
        QTest::newRow("a row's status apart from its declaration")
            << "UPDATE Sal.Tbl_DetailSalePrice SET DIndexStatus = 1 WHERE DRecNo = 102"
            << "وضعیت ردیف اعلامیه قیمت همان وضعیت اعلامیه است.";
        QTest::newRow("a new declaration confirmed at once")
            << "INSERT INTO Sal.Tbl_HeadSalePrice (Company, RecNo, FiscalYear, DocumentNo, StartDate, "
               "RefValuta,"
               " RefIssuant, IndexStatus) VALUES (1, 50, '1402/01/01', 50, '1402/05/01', 1, 1, 2)"
            << "اعلامیه قیمت جدید در وضعیت \"موقت\" صادر می شود.";
        QTest::newRow("confirmed back from void")
            << "UPDATE Sal.Tbl_HeadSalePrice SET IndexStatus = 3;"
               "UPDATE Sal.Tbl_HeadSalePrice SET IndexStatus = 2"
            << "وضعیت اعلامیه قیمت از \"ابطال\" به \"تایید\" تغییر نمی کند.";
        QTest::newRow("a used row of a temporary declaration changed")
            << "UPDATE Sal.Tbl_HeadSalePrice SET IndexStatus = 1; UPDATE Sal.Tbl_DetailSalePrice SET Rate = 5"
               " WHERE DRecNo = 101"
            << "رکورد انتخابی استفاده شده است.";
        QTest::newRow("a declaration with a used row deleted")
            << "UPDATE Sal.Tbl_HeadSalePrice SET IndexStatus = 1; DELETE FROM Sal.Tbl_HeadSalePrice"
            << "از سند فوق در اسناد فروش استفاده شده است.";
        QTest::newRow("overlapping ranges written directly")
            << "UPDATE Sal.Tbl_HeadSalePrice SET IndexStatus = 1; UPDATE Sal.Tbl_DetailSalePrice SET LowQty "
               "= 5"
               " WHERE DRecNo = 102"
            << "بازه مقدار ردیف 2 با ردیف 1 برای همان کالا، واحد، گروه مشتری و مشتری هم پوشانی دارد.";
        QTest::newRow("a row moved into another declaration")
            << "UPDATE Sal.Tbl_HeadSalePrice SET IndexStatus = 1; UPDATE Sal.Tbl_DetailSalePrice SET "
               "RefRecNo = 2"
               " WHERE DRecNo = 102"
            << "ردیف اعلامیه قیمت به اعلامیه دیگری نمی رود.";
        QTest::newRow("an unused row of a temporary declaration is free")
            << "UPDATE Sal.Tbl_HeadSalePrice SET IndexStatus = 1; UPDATE Sal.Tbl_DetailSalePrice SET Rate = 5"
               " WHERE DRecNo = 102; DELETE FROM Sal.Tbl_DetailSalePrice WHERE DRecNo = 102"
            << "";
    }

    void rulesForEveryWriter()
    {
        QFETCH(QString, sql);
        QFETCH(QString, message);
        QCOMPARE(fAsInstallation(fDeclaration(1, 1, 1, "1402/05/01",
                                              "1,1,10,101,,,1,10,1000,1;2,1,10,101,,,11,20,900,1") +
                                 fDeclaration(1, 2, 2, "1402/04/01", "1,1,11,101,,,1,10,10,1", 1)),
                 QString());
        // Row 101 is named by a sale row on the declaration's own date (no later sale).
        QVERIFY(fRunAsSteps(QStringLiteral(
            "INSERT INTO Sal.Tbl_HeadDocument (Company, RecNo, DocumentNo, DocumentDate, IndexStatus)"
            " VALUES (1, 70, 1, '1402/05/01', 1);"
            "INSERT INTO Sal.Tbl_DetailDocument (Company, DRecNo, RefRecNo, Row, KindOfService, RNObject, "
            "RNScruple,"
            " Qty, RefSalePrice) VALUES (1, 700, 70, 1, 1, 10, 101, 1, 101);")));
        const QString before = fHeld(1);
        const QString outcome = fAsInstallation(QStringLiteral("BEGIN;") + sql + QStringLiteral(";COMMIT;"));
        if (!outcome.isEmpty()) fAsInstallation(QStringLiteral("ROLLBACK"));
        QCOMPARE(outcome, message);
        if (!message.isEmpty()) QCOMPARE(fHeld(1), before);
    }

    void pricesHeld_data()
    {
        QTest::addColumn<int>("object");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<int>("refSalePrice");
        QTest::addColumn<QString>("expected"); // held, or the message
        QTest::newRow("the final price typed") << 10 << "1000" << 101 << "held";
        QTest::newRow("the final price with its zeros") << 10 << "1000.0000" << 101 << "held";
        QTest::newRow("another price for a final one")
            << 10 << "999" << 101 << "فی ردیف 1 بر اساس اعلامیه قیمت قطعی است و باید 1000 باشد.";
        QTest::newRow("a final price naming no declaration row")
            << 10 << "1000" << 0 << "فی ردیف 1 بر اساس اعلامیه قیمت قطعی است و باید 1000 باشد.";
        QTest::newRow("a price that is not final stays editable") << 11 << "75" << 0 << "held";
        QTest::newRow("no declared price") << 12 << "5" << 0 << "held";
    }

    // A typed price checked again the way a sale save checks it: a final price holds its rate and its
    // declaration row; a price that is not final, or none, leaves the typed rate.
    void pricesHeld()
    {
        QFETCH(int, object);
        QFETCH(QString, rate);
        QFETCH(int, refSalePrice);
        QFETCH(QString, expected);
        QCOMPARE(fAsInstallation(
                     fDeclaration(1, 1, 1, "1402/05/01", "1,1,10,101,,,1,10,1000,1;2,1,11,101,,,1,10,60,2")),
                 QString());
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        QString answer;
        QCOMPARE(
            fUserMessage(
                QStringLiteral("SELECT CASE WHEN Held THEN 'held' ELSE Message END FROM "
                               "Sal.Fun_SalePricesHeld(jsonb_build_array(jsonb_build_object('Idx', 1, "
                               "'RNObject', ?::integer, 'RNScruple', 101, 'Qty', 5, 'DocumentDate', "
                               "'1402/05/20', 'Rate', ?::numeric, 'RefSalePrice', nullif(?::integer, 0))))"),
                {object, rate, refSalePrice}, &answer),
            QString());
        QCOMPARE(answer, expected);
    }

    // The last declared price: the general row of the latest confirmed declaration in the same unit and
    // currency, on or strictly before the date.
    void lastPrice()
    {
        QCOMPARE(fAsInstallation(fDeclaration(1, 1, 1, "1402/05/01",
                                              "1,1,10,101,,,11,20,900,2;2,1,10,101,,,1,10,1000,1") +
                                 fDeclaration(1, 2, 2, "1402/06/01", "1,1,10,101,,,1,10,1100,1") +
                                 fDeclaration(1, 4, 4, "1402/06/15", "1,1,10,101,,5,1,10,500,1") +
                                 fDeclaration(1, 3, 3, "1402/07/01", "1,1,10,101,,,1,10,1300,1", 1)),
                 QString());
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        auto last = [](int scruple, int valuta, const char *date, bool before) {
            const SalePrice p = fLastSalePrice(1, 10, scruple, valuta, QLatin1String(date), before);
            return p.fFound() ? p.Rate.toString() + u'/' + QString::number(p.IndexTypePrice)
                              : QStringLiteral("-");
        };
        QCOMPARE(last(101, 0, "1402/06/01", false), QStringLiteral("1100/1"));
        QCOMPARE(last(101, 0, "1402/06/01", true), QStringLiteral("1000/1"));
        QCOMPARE(last(101, 1, "1402/08/01", false), QStringLiteral("1100/1"));
        QCOMPARE(last(102, 0, "1402/08/01", false), QStringLiteral("-"));
        QCOMPARE(last(101, 2, "1402/08/01", false), QStringLiteral("-"));
        QCOMPARE(last(101, 0, "1402/04/30", false), QStringLiteral("-"));
        // The general price for a quantity, as print queries read it: no customer's price, 0 when none.
        const QString general = QStringLiteral(
            "SELECT Price::float8 || '/' || TypePrice FROM dbo.Fun_Sal_SalPrice(1, 10, 101, ?, ?, 1)");
        QCOMPARE(fValue(general, {QStringLiteral("1402/06/20"), 5}), QStringLiteral("1100/1"));
        QCOMPARE(fValue(general, {QStringLiteral("1402/06/20"), 15}), QStringLiteral("900/2"));
        QCOMPARE(fValue(general, {QStringLiteral("1402/04/20"), 5}), QStringLiteral("0/0"));
    }

    // Two clerks issuing declarations at once take numbers one after the other: the second waits for the
    // first's number.
    void numbersTwoAtOnce()
    {
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        QSqlDatabase main = QSqlDatabase::database(Connection::Main);
        QVERIFY(main.transaction());
        QCOMPARE(fSave(0, "1402/05/01", "0,1,10,101,,,1,10,5,1").section(u'/', 1), QStringLiteral("1"));
        const QString second = fSecondSessionAfterWait(
            1, Second, Password,
            QStringLiteral(
                "INSERT INTO Sal.Tbl_TempSalePrice (Company, UserID, Row, RefObject, RefScruple, LowQty,"
                " HighQty, Rate) VALUES (1, Main.Fun_SessionUser(), 1, 11, 101, 1, 10, 5);"
                "SELECT * FROM Sal.SP_SaveSalePrice(0, '1402/01/01', '1402/05/01', 1, 0, 0, 0, 0::smallint,"
                " NULL, NULL, NULL, 'دوم')"),
            [&] { return main.commit(); });
        QCOMPARE(second, QStringLiteral("done"));
        pRestoreInstallation();
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT string_agg(DocumentNo || ':' || RefIssuant, ',' ORDER BY DocumentNo)"
                     " FROM Sal.Tbl_HeadSalePrice")),
                 QStringLiteral("1:%1,2:%2").arg(Clerk).arg(Second));
    }

    // A sale row being saved names a row of a temporary declaration while the clerk deletes that
    // declaration: the delete waits for the sale and is then refused, so no sale row names a row that is
    // gone.
    void deleteWhileASaleNamesIt()
    {
        QCOMPARE(fAsInstallation(fDeclaration(1, 1, 1, "1402/05/01", "1,1,10,101,,,1,10,1000,1", 1)),
                 QString());
        const QSqlDatabase installation = QSqlDatabase::database(TestDatabase::Installation, false);
        QCOMPARE(
            fAsInstallation(QStringLiteral(
                "BEGIN; SELECT Main.SP_SwitchRule('Sal.DeleteConfirmed', true);"
                "INSERT INTO Sal.Tbl_HeadDocument (Company, RecNo, DocumentNo, DocumentDate, IndexStatus)"
                " VALUES (1, 70, 1, '1402/05/01', 1);"
                "INSERT INTO Sal.Tbl_DetailDocument (Company, DRecNo, RefRecNo, Row, KindOfService, RNObject,"
                " RNScruple, Qty, RefSalePrice) VALUES (1, 700, 70, 1, 1, 10, 101, 1, 101);")),
            QString());
        const QString outcome =
            fSecondSessionAfterWait(1, Clerk, Password, QStringLiteral("SELECT Sal.SP_DeleteSalePrice(1)"),
                                    [&] { return fExecText(installation, "COMMIT").ok(); });
        // The sale row's key lock on the declaration row made the delete wait; then it sees the sale row.
        QVERIFY2(outcome.contains(QStringLiteral("رکورد انتخابی استفاده شده است.")), qPrintable(outcome));
        QCOMPARE(fHeld(1), QStringLiteral("1/1402/05/01/-/1:10:1-10:1000:1"));
    }

    // What a declaration names stays named: its currencies, its sale centre, a customer of its rows, the
    // declaration row of a sale row.
    void mastersInUse()
    {
        QCOMPARE(fAsInstallation(fDeclaration(
                     1, 1, 1, "1402/05/01", "1,1,10,101,7,,1,10,1000,1;2,1,10,101,,5,1,10,900,1", 1, 2, "3")),
                 QString());
        QCOMPARE(fValue(QStringLiteral("SELECT dbo.Fun_Acc_ValutaInUse(1, 2)::text || '/' || "
                                       "dbo.Fun_Acc_ValutaInUse(1, 1)::text")),
                 QStringLiteral("true/false"));
        QCOMPARE(fValue(QStringLiteral("SELECT Sal.Fun_MasterUse(1, 'SaleCenter', 3)")),
                 QStringLiteral("از مرکز فروش انتخابی در اعلامیه قیمت استفاده شده است."));
        QCOMPARE(fValue(QStringLiteral("SELECT Sal.Fun_CustomerUse(1, 5)")),
                 QStringLiteral("از مشتری انتخابی در اعلامیه قیمت استفاده شده است."));
        QCOMPARE(fValue(QStringLiteral("SELECT coalesce(Sal.Fun_CustomerUse(1, 6), '-')")),
                 QStringLiteral("-"));
        // A sale row names only a declaration row that is there.
        QVERIFY(
            fAsInstallation(
                QStringLiteral(
                    "INSERT INTO Sal.Tbl_HeadDocument (Company, RecNo, DocumentNo, DocumentDate, "
                    "IndexStatus) VALUES (1, 70, 1, '1402/05/01', 1);"
                    "INSERT INTO Sal.Tbl_DetailDocument (Company, DRecNo, RefRecNo, Row, KindOfService,"
                    " RNObject, RNScruple, Qty, RefSalePrice) VALUES (1, 700, 70, 1, 1, 10, 101, 1, 999)"))
                .contains(QLatin1String("fk_tbl_detaildocument_tbl_detailsaleprice")));
    }

    // The rounding to a base, on the server and in C++ alike.
    // Two sessions of one clerk each keep their own declaration on screen: loading, changing and saving in
    // the second leaves the first's rows, and neither reaches the other's rows by hand.
    void scratchRowsPerSession()
    {
        QCOMPARE(fAsInstallation(fDeclaration(1, 1, 1, "1402/05/01",
                                              "1,1,10,101,,,1,10,1000,1;2,1,11,101,,,1,10,2000,1", 1) +
                                 fDeclaration(1, 2, 2, "1402/05/02", "1,1,12,101,,,1,10,300,1", 1)),
                 QString());
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        QString loaded;
        QCOMPARE(fUserMessage(QStringLiteral("SELECT Sal.SP_LoadSalePrice(1)"), {}, &loaded), QString());
        QCOMPARE(loaded, QStringLiteral("2"));
        QString firstPid;
        QCOMPARE(fUserMessage(QStringLiteral("SELECT pg_backend_pid()"), {}, &firstPid), QString());
        const QString other = QStringLiteral("clerk_second_session");
        QCOMPARE(fConnectAs(1, Clerk, Password, other), QString());
        {
            QSqlQuery q(QSqlDatabase::database(other));
            QVERIFY(q.exec(QStringLiteral("SELECT Sal.SP_LoadSalePrice(2)")) && q.next());
            QCOMPARE(q.value(0).toInt(), 1);
            QVERIFY(q.exec(QStringLiteral("UPDATE Sal.Tbl_TempSalePrice SET Rate = 7")));
            QCOMPARE(q.numRowsAffected(), 1);
            // The first session's rows are not this one's to write, whatever the row says.
            QVERIFY(
                !q.exec(QStringLiteral("INSERT INTO Sal.Tbl_TempSalePrice (Company, UserID, SessionPid, Row,"
                                       " RefObject, RefScruple, LowQty, HighQty, Rate) VALUES (1, %1, %2, 3,"
                                       " 12, 101, 1, 10, 5)")
                            .arg(Clerk)
                            .arg(firstPid)));
            QVERIFY(q.lastError().databaseText().contains(QLatin1String("row-level security")));
            QVERIFY(q.exec(
                QStringLiteral("SELECT RecNo FROM Sal.SP_SaveSalePrice(2, '1402/01/01', '1402/05/02',"
                               " 1, 0, 0, 0, 0::smallint, NULL, NULL, NULL, 'دوم', "
                               "p_version => Main.Fun_RecordVersion('sal.pricelist', 1, ARRAY['2']))")));
        }
        QSqlDatabase::removeDatabase(other);
        QString rows;
        QCOMPARE(
            fUserMessage(QStringLiteral("SELECT string_agg(RefObject || ':' || Rate::float8, ',' ORDER BY "
                                        "Row) FROM Sal.Tbl_TempSalePrice"),
                         {}, &rows),
            QString());
        QCOMPARE(rows, QStringLiteral("10:1000,11:2000"));
        QCOMPARE(fUserMessage(
                     QStringLiteral("SELECT RecNo FROM Sal.SP_SaveSalePrice(1, '1402/01/01', "
                                    "'1402/05/01', 1, 0, 0, 0, 0::smallint, NULL, NULL, NULL, 'یک', "
                                    "p_version => Main.Fun_RecordVersion('sal.pricelist', 1, ARRAY['1']))")),
                 QString());
        QCOMPARE(fHeld(1), QStringLiteral("1/1402/05/01/-/1:10:1-10:1000:1,2:11:1-10:2000:1"));
        QCOMPARE(fHeld(2), QStringLiteral("1/1402/05/02/-/1:12:1-10:7:1"));
    }

    // Master items of a declaration row: added and removed at once through the window's function, only on
    // a row of a temporary declaration of the user's own company that no sale row names, under the edit
    // right; the installation role's direct writes are held to the same.
    void masterItems_data()
    {
        QTest::addColumn<int>("user");
        QTest::addColumn<int>("company");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("add");
        QTest::addColumn<QString>("expected");
        QTest::newRow("a row of a temporary declaration") << Clerk << 1 << 101 << "{11,12,11}"
                                                          << "3";
        QTest::newRow("an item already linked is passed over") << Clerk << 1 << 101 << "{10}"
                                                               << "1";
        QTest::newRow("a confirmed declaration")
            << Clerk << 1 << 201 << "{11}"
            << "اعلامیه قیمت در وضعیت \"تایید\" می باشد و ردیف های آن قابل تغییر نیست.";
        QTest::newRow("a row a sale row names") << Clerk << 1 << 102 << "{12}"
                                                << "رکورد انتخابی استفاده شده است.";
        QTest::newRow("an item of no such key") << Clerk << 1 << 101 << "{99}"
                                                << "کالا یافت نشد.";
        QTest::newRow("another company's row") << Stranger << 2 << 101 << "{11}"
                                               << "ردیف اعلامیه قیمت یافت نشد.";
        QTest::newRow("without the edit right") << Viewer << 1 << 101 << "{11}"
                                                << "کاربر اجازه اين عمل را ندارد";
    }

    void masterItems()
    {
        QFETCH(int, user);
        QFETCH(int, company);
        QFETCH(int, row);
        QFETCH(QString, add);
        QFETCH(QString, expected);
        QCOMPARE(
            fAsInstallation(
                fDeclaration(1, 1, 1, "1402/05/01", "1,1,10,101,,,1,10,1000,1;2,1,11,101,,,1,10,2000,1", 1) +
                fDeclaration(1, 2, 2, "1402/05/02", "1,1,12,101,,,1,10,300,1", 1) +
                "INSERT INTO Sal.Tbl_DetailSalePrice_Object (Company, RecNo, RefDRecNo, RNObject)"
                " VALUES (1, 900, 101, 10), (1, 901, 201, 10);"
                "UPDATE Sal.Tbl_HeadSalePrice SET IndexStatus = 2 WHERE RecNo = 2;"),
            QString());
        QVERIFY(fRunAsSteps(QStringLiteral(
            "INSERT INTO Sal.Tbl_HeadDocument (Company, RecNo, DocumentNo, DocumentDate, IndexStatus)"
            " VALUES (1, 70, 1, '1402/05/01', 1);"
            "INSERT INTO Sal.Tbl_DetailDocument (Company, DRecNo, RefRecNo, Row, KindOfService, RNObject,"
            " RNScruple, Qty, RefSalePrice) VALUES (1, 700, 70, 1, 1, 11, 101, 1, 102);")));
        const QString links =
            QStringLiteral("SELECT string_agg(RefDRecNo || ':' || RNObject, ',' ORDER BY RefDRecNo, RNObject)"
                           " FROM Sal.Tbl_DetailSalePrice_Object");
        const QString before = fValue(links);
        QCOMPARE(fConnectAs(company, user, Password), QString());
        QString count;
        // The panel's change, with the row's items' version as read now.
        const QString error =
            fUserMessage(QStringLiteral("SELECT Sal.SP_SaveSalePriceObject(?, ?::integer[], '{}', NULL,"
                                        " Main.Fun_RecordVersion('sal.priceitems', ?, ARRAY[?::text]))"),
                         {row, add, company, row}, &count);
        if (expected.toInt() > 0) {
            QCOMPARE(error, QString());
            QCOMPARE(count, expected);
            QCOMPARE(fValue(links).section(u',', 0, expected.toInt() - 1),
                     expected == QLatin1String("3") ? QStringLiteral("101:10,101:11,101:12")
                                                    : QStringLiteral("101:10"));
            // The link chosen is removed, the others stay.
            QCOMPARE(
                fUserMessage(QStringLiteral("SELECT Sal.SP_SaveSalePriceObject(101, '{}', '{900}', NULL,"
                                            " Main.Fun_RecordVersion('sal.priceitems', 1, ARRAY['101']))"),
                             {}, &count),
                QString());
            QVERIFY(!fValue(links).contains(QLatin1String("101:10")));
            return;
        }
        QCOMPARE(error, expected);
        QCOMPARE(fValue(links), before);
    }

    void masterItemsDirect_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("expected");
        QTest::newRow("added on a confirmed declaration")
            << "INSERT INTO Sal.Tbl_DetailSalePrice_Object VALUES (902, 1, 201, 11)"
            << "اعلامیه قیمت در وضعیت \"تایید\" می باشد و ردیف های آن قابل تغییر نیست.";
        QTest::newRow("removed from a confirmed declaration")
            << "DELETE FROM Sal.Tbl_DetailSalePrice_Object WHERE RecNo = 901"
            << "اعلامیه قیمت در وضعیت \"تایید\" می باشد و ردیف های آن قابل تغییر نیست.";
        QTest::newRow("moved to another row")
            << "UPDATE Sal.Tbl_DetailSalePrice_Object SET RefDRecNo = 102"
            << "کالای اصلی ردیف اعلامیه قیمت تغییر نمی کند؛ حذف و دوباره افزوده شود.";
        QTest::newRow("a temporary declaration deleted takes its links")
            << "DELETE FROM Sal.Tbl_HeadSalePrice "
               "WHERE RecNo = 1"
            << "";
    }

    void masterItemsDirect()
    {
        QFETCH(QString, sql);
        QFETCH(QString, expected);
        QCOMPARE(
            fAsInstallation(
                fDeclaration(1, 1, 1, "1402/05/01", "1,1,10,101,,,1,10,1000,1;2,1,11,101,,,1,10,2000,1", 1) +
                fDeclaration(1, 2, 2, "1402/05/02", "1,1,12,101,,,1,10,300,1", 1) +
                "INSERT INTO Sal.Tbl_DetailSalePrice_Object (Company, RecNo, RefDRecNo, RNObject)"
                " VALUES (1, 900, 101, 10), (1, 901, 201, 10);"
                "UPDATE Sal.Tbl_HeadSalePrice SET IndexStatus = 2 WHERE RecNo = 2;"),
            QString());
        QCOMPARE(fAsInstallation(sql), expected);
        QCOMPARE(fValue(QStringLiteral("SELECT string_agg(RecNo::text, ',' ORDER BY RecNo) FROM "
                                       "Sal.Tbl_DetailSalePrice_Object")),
                 expected.isEmpty() ? QStringLiteral("901") : QStringLiteral("900,901"));
    }

    // The list's advanced search and the print, by values: declarations with a row of the chosen item and
    // in the number range; a field it does not know is refused; another company's user finds none.
    void searchAndPrint()
    {
        QCOMPARE(fAsInstallation(fDeclaration(1, 1, 1, "1402/05/01",
                                              "1,1,10,101,,,1,10,1000,1;2,1,11,101,,,1,10,2000,1", 1) +
                                 fDeclaration(1, 2, 2, "1402/05/02", "1,1,12,101,,,1,10,300,1") +
                                 fDeclaration(1, 3, 3, "1402/05/03", "1,1,11,101,,,1,10,2500,2")),
                 QString());
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        const QString found = QStringLiteral(
            "SELECT string_agg(f::text, ',' ORDER BY f) FROM Sal.Fun_SalePriceFilter(?::jsonb, 1) f");
        QString keys;
        QCOMPARE(fUserMessage(found, {QStringLiteral("[]")}, &keys), QString());
        QCOMPARE(keys, QStringLiteral("1,2,3"));
        QCOMPARE(fUserMessage(found, {QStringLiteral("[{\"Field\":\"RefObject\",\"Chosen\":[11]}]")}, &keys),
                 QString());
        QCOMPARE(keys, QStringLiteral("1,3"));
        QCOMPARE(fUserMessage(found,
                              {QStringLiteral("[{\"Field\":\"RefObject\",\"Chosen\":[11]},"
                                              "{\"Field\":\"DocumentNo\",\"Low\":\"2\",\"High\":\"5\"},"
                                              "{\"Field\":\"StartDate\",\"Low\":\"1402/05/02\"}]")},
                              &keys),
                 QString());
        QCOMPARE(keys, QStringLiteral("3"));
        QVERIFY(fUserMessage(found, {QStringLiteral("[{\"Field\":\"1=1) OR (true\",\"Low\":\"1\"}]")})
                    .contains(QLatin1String("unknown price declaration filter field")));
        QString lines;
        // A goods line carries its item's attributes text.
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Clr_DefineObject SET DesObject = 'رنگ سفید' WHERE Company = 1"
                                    " AND CodeObject = '1001'")));
        QCOMPARE(
            fUserMessage(QStringLiteral("SELECT string_agg(DocumentNo || ':' || \"Row\" || ':' || CodeObject "
                                        "|| ':' || Rate::float8 || ':' || TypePrice || ':' || Status || ':' "
                                        "|| SaleCenterName || ':' || coalesce(ObjectSpecial, ''), ',') FROM "
                                        "Sal.Fun_PrintSalePrice('{3,1}', 1)"),
                         {}, &lines),
            QString());
        QCOMPARE(lines,
                 QStringLiteral("1:1:1001:1000:قطعي:موقت:همه مراکز فروش ها:رنگ سفید,1:2:1002:2000:قطعي:"
                                "موقت:همه مراکز فروش ها:,3:1:1002:2500:غير قطعي:تایید:همه مراکز فروش ها:"));
        QCOMPARE(fConnectAs(2, Stranger, Password), QString());
        QCOMPARE(fUserMessage(found, {QStringLiteral("[]")}, &keys), QString());
        QCOMPARE(keys, QString());
        QCOMPARE(fUserMessage(QStringLiteral("SELECT count(*) FROM Sal.Fun_PrintSalePrice('{1,2,3}', 1)"), {},
                              &lines),
                 QString());
        QCOMPARE(lines, QStringLiteral("0"));
    }

    void customRound_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("base");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("expected");
        QTest::newRow("nearest") << "1358023.7"
                                 << "10000" << 0 << "1360000";
        QTest::newRow("up") << "1358023.7"
                            << "10000" << 1 << "1360000";
        QTest::newRow("down") << "1358023.7"
                              << "10000" << 2 << "1350000";
        QTest::newRow("a half goes away from zero") << "15000"
                                                    << "10000" << 0 << "20000";
        QTest::newRow("below a half") << "14999.9999"
                                      << "10000" << 0 << "10000";
        QTest::newRow("a multiple stays, up") << "750000"
                                              << "10000" << 1 << "750000";
        QTest::newRow("a multiple stays, down") << "750000"
                                                << "10000" << 2 << "750000";
        QTest::newRow("fixed price rounded up") << "99999"
                                                << "10000" << 1 << "100000";
        QTest::newRow("a fractional base") << "12.3456"
                                           << "0.05" << 0 << "12.35";
        QTest::newRow("a negative value, down") << "-15"
                                                << "10" << 2 << "-20";
        QTest::newRow("a negative half") << "-15"
                                         << "10" << 0 << "-20";
        QTest::newRow("no base") << "1234.5"
                                 << "0" << 1 << "1234.5";
        QTest::newRow("a negative base") << "1234.5"
                                         << "-10" << 0 << "1234.5";
    }

    void customRound()
    {
        QFETCH(QString, value);
        QFETCH(QString, base);
        QFETCH(int, mode);
        QFETCH(QString, expected);
        QCOMPARE(fCustomRound(*Money::fromText(value), *Money::fromText(base), CustomRound(mode)).toString(),
                 expected);
        QCOMPARE(fValue(QStringLiteral("SELECT trim_scale(dbo.Fun_CustomRound(?::numeric, ?::numeric, ?))"),
                        {value, base, mode}),
                 expected);
    }
};

QTEST_GUILESS_MAIN(tst_SalePrices)
#include "tst_saleprices.moc"
