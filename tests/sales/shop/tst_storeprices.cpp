#include "TestDatabase.h"
#include "UserRoles.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_XlsxWriter.h"
#include "pricing/Unit_Sal_PriceChoice.h"
#include "pricing/Unit_Sal_PriceTools.h"
#include "shop/Unit_Store_SalePrice.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
const QString Year = QStringLiteral("1402/01/01");
constexpr int Clerk = 2;    // every right of declarations, company 1
constexpr int Viewer = 3;   // the menu item only
constexpr int Stranger = 4; // every right, company 2
constexpr int Second = 6;   // another clerk of company 1

// Company 1: items 10 (unit 101, second unit 102) and 11, service 5 (unit 101); sale methods 1 and 2;
// currencies 1 (rial, base) and 2. Company 2: its own item 10 and rial.
const QString Masters = QStringLiteral(
    "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (1, 'یک'), (2, 'دو');"
    "INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, StartFiscalYear, EndFiscalYear) VALUES"
    " (1, 1, '1402/01/01', '1402/12/29'), (2, 2, '1402/01/01', '1402/12/29');"
    "INSERT INTO Tbl_Acc_DefineValuta (Company, RecNo, NameValuta, CodeValuta, CodeFormal) VALUES"
    " (1, 1, 'ریال', 1, '01'), (1, 2, 'دلار', 2, '02'), (2, 1, 'ریال', 1, '01');"
    "INSERT INTO Tbl_Clr_DefineScruple (RecNo, Company, NameScruple) VALUES (101, 1, 'عدد'), (102, 1, "
    "'کارتن'), (101, 2, 'عدد') ON CONFLICT DO NOTHING;"
    "INSERT INTO Tbl_Clr_DefineObject (Company, RecNo, CodeObject, NameObject, RNScruple, RNSecScruple, Each,"
    " Equal) VALUES (1, 10, '1001', 'پیچ', 101, 102, 1, 12), (1, 11, '1002', 'مهره', 101, NULL, 1, 1),"
    " (2, 10, '1001', 'دیگر', 101, NULL, 1, 1);"
    "INSERT INTO Sal.Tbl_DefineService (Company, RecNo, ServiceCode, ServiceName, RNScruple, KindService)"
    " VALUES (1, 5, '01', 'نصب', 101, 2);"
    "INSERT INTO Sal.Tbl_DefineSaleMethod (Company, RecNo, MethodCode, MethodName) VALUES"
    " (1, 1, '1', 'نقدی'), (1, 2, '2', 'اعتباری');");

// One shop declaration written as the installation role, as a save and the status steps leave it.
// rows: "Row,Kind,Object,Scruple,Discount,Tax,Rate,Type;..."
QString fDeclaration(int company, int recNo, int number, const QString &start, const QString &rows,
                     int status = 2, const QString &method = QStringLiteral("NULL"), bool store = true)
{
    QString sql =
        QStringLiteral("INSERT INTO Sal.Tbl_HeadSalePrice (Company, RecNo, FiscalYear, DocumentNo, StartDate,"
                       " RefValuta, RefSaleMethod, RefIssuant, IndexStatus, IsStore)"
                       " VALUES (%1, %2, '1402/01/01', %3, '%4', 1, %5, 1, 1, %6);")
            .arg(company)
            .arg(recNo)
            .arg(number)
            .arg(start, method, store ? QStringLiteral("true") : QStringLiteral("false"));
    int key = recNo * 100;
    for (const QString &row : rows.split(u';', Qt::SkipEmptyParts))
        sql += QStringLiteral(
                   "INSERT INTO Sal.Tbl_DetailSalePrice (Company, DRecNo, RefRecNo, Row, KindOfService,"
                   " RefObject, RefScruple, LowQty, HighQty, Rate, IndexTypePrice) VALUES (%1, %2, %3, %4);")
                   .arg(company)
                   .arg(++key)
                   .arg(recNo)
                   .arg(row.split(u',').join(u", "));
    if (status == 2 || status == 3)
        sql += QStringLiteral(
                   "UPDATE Sal.Tbl_HeadSalePrice SET IndexStatus = %1 WHERE Company = %2 AND RecNo = %3;")
                   .arg(status)
                   .arg(company)
                   .arg(recNo);
    return sql;
}

// A declared price as rate/unit/discount/tax/type, or "-" for none.
QString fShown(const StorePrices::DeclaredPrice &p)
{
    return p.found ? QStringLiteral("%1/%2/%3/%4/%5")
                         .arg(p.rate.toString())
                         .arg(p.refScruple)
                         .arg(p.discountPercent.toString(), p.taxPercent.toString())
                         .arg(p.indexTypePrice)
                   : QStringLiteral("-");
}

QString fAsInstallation(const QString &sql)
{
    const QSqlDatabase db = QSqlDatabase::database(TestDatabase::Installation, false);
    const PgResult result = fExecText(db, sql);
    if (result.ok()) return {};
    QString text = result.error().section(u'\n', 0, 0);
    return text.remove(QRegularExpression(QStringLiteral("^[A-Z]+:\\s+")));
}

// The connected user's scratch rows, then the shop save (store true) or the sale save: the key and number,
// or the server's message. rows: "DRecNo,Kind,Object,Scruple,Discount,Tax,Rate,Type;..." with empty fields
// for none.
QString fSave(int recNo, const QString &start, const QString &rows, bool store = true, int method = 0,
              int valuta = 1, int center = 0)
{
    QString sql = QStringLiteral("DELETE FROM Sal.Tbl_TempSalePrice;");
    int n = 0;
    for (const QString &row : rows.split(u';', Qt::SkipEmptyParts)) {
        QStringList f = row.split(u',');
        for (QString &v : f)
            if (v.isEmpty()) v = QStringLiteral("NULL");
        sql +=
            QStringLiteral("INSERT INTO Sal.Tbl_TempSalePrice (Company, UserID, Row, DRecNo, KindOfService,"
                           " RefObject, RefScruple, LowQty, HighQty, Rate, IndexTypePrice, DIndexStatus)"
                           " VALUES (Main.Fun_SessionCompany(), Main.Fun_SessionUser(), %1, %2, 2);")
                .arg(++n)
                .arg(f.join(u", "));
    }
    QSqlQuery q(QSqlDatabase::database(Connection::Main));
    if (!q.exec(sql)) return q.lastError().databaseText().section(u'\n', 0, 0);
    QString key;
    const QString error = fUserMessage(
        QStringLiteral("SELECT RecNo || '/' || DocumentNo FROM Sal.SP_SaveSalePrice(?, ?, ?, ?, ?, ?, 0, "
                       "0::smallint, NULL, NULL, NULL, 'شرح', NULL, ?, "
                       "Main.Fun_RecordVersion('sal.pricelist', 1, ARRAY[?::text]))"),
        {recNo, Year, start, valuta, center, method, store, recNo}, &key);
    return error.isEmpty() ? key : error;
}

QString fStep(int recNo, const QString &action)
{
    QString answer;
    const QString error = fUserMessage(
        QStringLiteral(
            "SELECT coalesce(string_agg(RecNo || ':' || Changed || ':' || coalesce(Reason::text, '-'),"
            " ','), '') FROM Sal.SP_SetSalePriceStatus(ARRAY[?]::integer[], ?)"),
        {recNo, action}, &answer);
    return error.isEmpty() ? answer : error;
}

// A declaration as stored: status, kind, currency, centre, process, and its rows
// "Row:Object:Scruple:Discount-Tax:Rate:Type:Status".
QString fHeld(int recNo)
{
    return fValue(
        QStringLiteral(
            "SELECT h.IndexStatus || '/' || h.IsStore || '/' || h.RefValuta || '/' || "
            "coalesce(h.RefSaleCenter::text,"
            " '-') || '/' || coalesce(h.RefProcess::text, '-') || '/' || coalesce((SELECT string_agg(d.Row "
            "|| ':' ||"
            " d.RefObject || ':' || d.RefScruple || ':' || d.LowQty::float8 || '-' || d.HighQty::float8 || "
            "':' ||"
            " d.Rate::float8 || ':' || d.IndexTypePrice || ':' || d.DIndexStatus || ':' || d.IsStore, ','"
            " ORDER BY d.Row) FROM Sal.Tbl_DetailSalePrice d WHERE d.Company = h.Company AND d.RefRecNo ="
            " h.RecNo), '') FROM Sal.Tbl_HeadSalePrice h WHERE h.Company = 1 AND h.RecNo = ?"),
        {recNo});
}

QString fWorkbook(const QTemporaryDir &dir, const QList<QStringList> &rows)
{
    XlsxWorkbook book;
    XlsxSheet sheet;
    sheet.setValue(0, 0, QStringLiteral("اعلامیه قیمت"));
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size(); ++c)
            if (!rows[r][c].isEmpty()) sheet.setValue(3 + r, c, rows[r][c]);
    book.sheets << sheet;
    const QString path = dir.filePath(QStringLiteral("prices.xlsx"));
    QString error;
    if (!fWriteXlsx(path, book, error)) qWarning("%s", qPrintable(error));
    return path;
}
} // namespace

// The shop's price declarations: the price a shop sale takes from them against hand-worked cases, and what
// the server holds for every writer (the kind of a declaration, its percentages, its states and rights,
// rows used by shop documents, other companies, two sessions at once), and the shop's workbook import.
class tst_StorePrices : public QObject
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
        QVERIFY(fRunAsSteps(
            QStringLiteral("DELETE FROM Sal.Tbl_Store_DetailDocument; DELETE FROM Sal.Tbl_Store_HeadDocument;"
                           "DELETE FROM Sal.Tbl_DetailDocument; DELETE FROM Sal.Tbl_HeadDocument;")));
        QVERIFY(fRun(QStringLiteral("TRUNCATE Sal.Tbl_HeadSalePrice, Sal.Tbl_DetailSalePrice, "
                                    "Sal.Tbl_DetailSalePrice_Object, Sal.Tbl_TempSalePrice CASCADE;")));
    }

    void prices_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("object");
        QTest::addColumn<int>("scruple");
        QTest::addColumn<QString>("date");
        QTest::addColumn<int>("method");
        QTest::addColumn<QString>("expected"); // rate/unit/discount/tax/type, or "-" for none

        QTest::newRow("before any declaration") << 1 << 10 << 0 << "1402/02/15" << 0 << "-";
        QTest::newRow("the first declaration on its own start date")
            << 1 << 10 << 0 << "1402/03/01" << 0 << "1000/101/5/9/1";
        QTest::newRow("same start date: the higher number")
            << 1 << 10 << 0 << "1402/04/01" << 0 << "1200/101/0/9/2";
        QTest::newRow("the second unit asked for")
            << 1 << 10 << 102 << "1402/04/01" << 0 << "11000/102/0/0/1";
        QTest::newRow("a unit nothing declares") << 1 << 11 << 102 << "1402/04/01" << 0 << "-";
        QTest::newRow("a method's declaration for a sale of that method")
            << 1 << 10 << 101 << "1402/05/10" << 1 << "1300/101/10/9/1";
        QTest::newRow("not for a sale of another method")
            << 1 << 10 << 101 << "1402/05/10" << 2 << "1200/101/0/9/2";
        QTest::newRow("not for a sale without a method")
            << 1 << 10 << 101 << "1402/05/10" << 0 << "1200/101/0/9/2";
        QTest::newRow("temporary and void declarations give nothing")
            << 1 << 11 << 101 << "1402/07/01" << 0 << "50/101/0/0/1";
        QTest::newRow("a sale declaration is not the shop's")
            << 1 << 11 << 101 << "1402/09/01" << 0 << "50/101/0/0/1";
        QTest::newRow("a service") << 2 << 5 << 0 << "1402/06/01" << 0 << "700/101/0/9/2";
        QTest::newRow("another kind under the service's key") << 1 << 5 << 0 << "1402/06/01" << 0 << "-";
    }

    // Each case against the shop price the server chooses, through the shop's own lookup, as the clerk.
    void prices()
    {
        QFETCH(int, kind);
        QFETCH(int, object);
        QFETCH(int, scruple);
        QFETCH(QString, date);
        QFETCH(int, method);
        QFETCH(QString, expected);
        QCOMPARE(fAsInstallation(
                     QStringLiteral("BEGIN;") + fDeclaration(1, 1, 1, "1402/03/01", "1,1,10,101,5,9,1000,1") +
                     fDeclaration(1, 6, 6, "1402/03/01", "1,1,11,101,0,0,50,1") +
                     fDeclaration(1, 2, 2, "1402/04/01", "1,1,10,101,0,9,1100,1;2,1,10,102,0,0,11000,1") +
                     fDeclaration(1, 3, 3, "1402/04/01", "1,1,10,101,0,9,1200,2;2,2,5,101,0,9,700,2") +
                     fDeclaration(1, 4, 4, "1402/05/01", "1,1,10,101,10,9,1300,1", 2, "1") +
                     fDeclaration(1, 7, 7, "1402/06/15", "1,1,11,101,0,0,60,1", 1) +
                     fDeclaration(1, 8, 8, "1402/06/15", "1,1,11,101,0,0,70,1", 3) +
                     fDeclaration(1, 9, 9, "1402/08/01", "1,1,11,101,1,10,90,1", 2, "NULL", false) +
                     fDeclaration(2, 20, 1, "1402/01/02", "1,1,10,101,0,0,7777,1") +
                     QStringLiteral("COMMIT;")),
                 QString());
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        const StorePrices::DeclaredPrice p = StorePrices::fDeclaredPrice(kind, object, scruple, date, method);
        QCOMPARE(fShown(p), expected);
        // The sale price choice takes nothing from a shop declaration, the sale one only.
        SalePriceRow row;
        row.RNObject = 11;
        row.RNScruple = 101;
        row.Qty = *Decimal::fromText(QStringLiteral("5"));
        row.DocumentDate = QStringLiteral("1402/09/01");
        const QList<SalePrice> sale = fSalePrices({row});
        QCOMPARE(sale.size(), 1);
        QCOMPARE(sale.first().Rate.toString(), QStringLiteral("90"));
        row.DocumentDate = QStringLiteral("1402/07/01");
        QVERIFY(!fSalePrices({row}).first().fFound());
        pRestoreInstallation();
    }

    // Where no shop declaration prices an item, the general sale declaration does: in the base currency,
    // for every sale centre, no customer or group, every process or the shop's; its percentages are none.
    void generalSaleDeclaration_data()
    {
        QTest::addColumn<QString>("change"); // made to sale declaration 9 before it is confirmed
        QTest::addColumn<QString>("after");  // a shop declaration after it
        QTest::addColumn<int>("process");
        QTest::addColumn<QString>("expected");
        QTest::newRow("every centre and process") << ""
                                                  << "" << 0 << "90/101/0/0/1";
        QTest::newRow("the shop's process")
            << "UPDATE Sal.Tbl_HeadSalePrice SET RefProcess = 7 WHERE RecNo = 9;"
            << "" << 7 << "90/101/0/0/1";
        QTest::newRow("another process") << "UPDATE Sal.Tbl_HeadSalePrice SET RefProcess = 7 WHERE RecNo = 9;"
                                         << "" << 8 << "-";
        QTest::newRow("one sale centre")
            << "UPDATE Sal.Tbl_HeadSalePrice SET RefSaleCenter = 3 WHERE RecNo = 9;"
            << "" << 0 << "-";
        QTest::newRow("another currency") << "UPDATE Sal.Tbl_HeadSalePrice SET RefValuta = 2 WHERE RecNo = 9;"
                                          << "" << 0 << "-";
        QTest::newRow("a customer group's row")
            << "UPDATE Sal.Tbl_DetailSalePrice SET RefGroup = 1 WHERE RefRecNo = 9;"
            << "" << 0 << "-";
        QTest::newRow("a shop declaration comes first")
            << "" << fDeclaration(1, 1, 1, "1402/05/01", "1,1,11,101,0,9,60,2") << 0 << "60/101/0/9/2";
    }
    void generalSaleDeclaration()
    {
        QFETCH(QString, change);
        QFETCH(QString, after);
        QFETCH(int, process);
        QFETCH(QString, expected);
        QCOMPARE(fAsInstallation(
                     QStringLiteral("BEGIN;") +
                     fDeclaration(1, 9, 9, "1402/04/01", "1,1,11,101,1,10,90,1", 1, "NULL", false) + change +
                     QStringLiteral("UPDATE Sal.Tbl_HeadSalePrice SET IndexStatus = 2 WHERE RecNo = 9;") +
                     after + QStringLiteral("COMMIT;")),
                 QString());
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        const StorePrices::DeclaredPrice p =
            StorePrices::fDeclaredPrice(1, 11, 0, QStringLiteral("1402/06/01"), 0, process);
        QCOMPARE(fShown(p), expected);
        pRestoreInstallation();
    }

    // The shop's save: percentages from 0 to 100 (none is 0), in the base currency for every centre and
    // process whatever the call says, its rows of its own kind and new rows temporary whatever the scratch
    // says; one row an item and unit; a declaration saved only as the kind it was made.
    void save()
    {
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        const QString saved =
            fSave(0, "1402/05/01", "0,1,10,101,,9,1000,1;0,1,10,102,100,0,12000,", true, 1, 2, 3);
        QCOMPARE(saved.section(u'/', 1), QStringLiteral("1"));
        const int recNo = saved.section(u'/', 0, 0).toInt();
        QCOMPARE(fHeld(recNo),
                 QStringLiteral("1/true/1/-/-/1:10:101:0-9:1000:1:1:true,2:10:102:100-0:12000:2:1:true"));
        QCOMPARE(
            fValue(QStringLiteral("SELECT coalesce(RefSaleMethod::text, '-') FROM Sal.Tbl_HeadSalePrice")),
            QStringLiteral("1"));
        QCOMPARE(fSave(recNo, "1402/05/01", "0,1,10,101,100.5,0,1000,1"),
                 QStringLiteral("درصد تخفیف باید بین 0 و 100 باشد."));
        QCOMPARE(fSave(recNo, "1402/05/01", "0,1,10,101,0,-1,1000,1"),
                 QStringLiteral("درصد مالیات باید بین 0 و 100 باشد."));
        QCOMPARE(fSave(recNo, "1402/05/01", "0,1,10,101,0,0,0,1"), QStringLiteral("فی را وارد کنید."));
        QCOMPARE(fSave(recNo, "1402/05/01", "0,1,10,101,0,0,10,1;0,1,10,101,5,5,20,1"),
                 QStringLiteral("ردیف 2 همان کالا و واحد سنجش ردیف 1 است."));
        // The sale save does not reach a shop declaration, nor the shop save a sale one.
        QCOMPARE(fSave(recNo, "1402/05/01", "0,1,10,101,1,10,1000,1", false),
                 QStringLiteral("اعلامیه قیمت یافت نشد."));
        const QString sale = fSave(0, "1402/05/01", "0,1,11,101,1,10,1000,1", false);
        QCOMPARE(sale.section(u'/', 1), QStringLiteral("2"));
        QCOMPARE(fSave(sale.section(u'/', 0, 0).toInt(), "1402/05/01", "0,1,11,101,1,10,1000,1"),
                 QStringLiteral("اعلامیه قیمت یافت نشد."));
        // A later shop declaration of an item holds an earlier one, as a later sale declaration does.
        QCOMPARE(fSave(0, "1402/04/01", "0,1,10,101,0,0,900,1"),
                 QStringLiteral("برای کالای \"1001 پیچ\" اعلامیه قیمت به شماره \"1\" صادر شده است."));
    }

    // The rules as a user's role by direct SQL, through the functions without the right or with another
    // company's key, and as the installation role where they are integrity rules.
    void rulesForEveryWriter_data()
    {
        QTest::addColumn<bool>("asUser");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("user: confirm by hand") << true << "UPDATE Sal.Tbl_HeadSalePrice SET IndexStatus = 2"
                                               << "permission denied";
        QTest::newRow("user: make it a sale declaration")
            << true << "UPDATE Sal.Tbl_HeadSalePrice SET IsStore = false"
            << "permission denied";
        QTest::newRow("user: a row by hand")
            << true
            << "INSERT INTO Sal.Tbl_DetailSalePrice (Company, DRecNo, RefRecNo, Row, RefObject, RefScruple, "
               "LowQty, HighQty, Rate, IsStore) VALUES (1, 999, 1, 9, 11, 101, 0, 0, 5, true)"
            << "permission denied";
        QTest::newRow("user: a rule switched by hand")
            << true << "SELECT Main.SP_SwitchRule('Sal.DeleteConfirmed', true)"
            << "permission denied";
        QTest::newRow("user: another company's declaration confirmed")
            << true
            << "SELECT * FROM Sal.SP_SetSalePriceStatus("
               "ARRAY[20], 'confirm')"
            << "";
        QTest::newRow("installation: the kind changed")
            << false << "UPDATE Sal.Tbl_HeadSalePrice SET IsStore = false WHERE RecNo = 1"
            << "کلید اعلامیه قیمت تغییر نمی کند.";
        QTest::newRow("installation: a row of the other kind")
            << false << "UPDATE Sal.Tbl_DetailSalePrice SET IsStore = false WHERE RefRecNo = 1"
            << "fk_tbl_detailsaleprice_kind";
        QTest::newRow("installation: a discount over 100")
            << false << "UPDATE Sal.Tbl_DetailSalePrice SET LowQty = 101 WHERE RefRecNo = 2"
            << "tbl_detailsaleprice_values";
        QTest::newRow("installation: a confirmed row's price")
            << false
            << "UPDATE Sal.Tbl_DetailSalePrice SET Rate = 1 "
               "WHERE RefRecNo = 1"
            << "ردیف های آن قابل تغییر نیست";
        QTest::newRow("installation: a confirmed declaration deleted")
            << false << "DELETE FROM Sal.Tbl_HeadSalePrice WHERE RecNo = 1"
            << "قابل حذف نیست";
    }
    void rulesForEveryWriter()
    {
        QFETCH(bool, asUser);
        QFETCH(QString, sql);
        QFETCH(QString, refusal);
        QCOMPARE(fAsInstallation(fDeclaration(1, 1, 1, "1402/05/01", "1,1,10,101,5,9,1000,1") +
                                 fDeclaration(1, 2, 2, "1402/05/01", "1,1,11,101,5,9,1000,1", 1) +
                                 fDeclaration(2, 20, 1, "1402/05/01", "1,1,10,101,0,0,7777,1", 1)),
                 QString());
        const QString before = fHeld(1) + fHeld(2) +
                               fValue(QStringLiteral("SELECT IndexStatus FROM "
                                                     "Sal.Tbl_HeadSalePrice WHERE Company = 2"));
        if (asUser) {
            QCOMPARE(fConnectAs(1, Clerk, Password), QString());
            QString answer;
            const QString message = fUserMessage(sql, {}, &answer);
            if (refusal.isEmpty())
                QVERIFY2(message.isEmpty() && answer.isEmpty(), qPrintable(message + answer));
            else
                QVERIFY2(message.contains(refusal), qPrintable(message));
            pRestoreInstallation();
        } else {
            const QString message = fAsInstallation(sql);
            QVERIFY2(message.contains(refusal), qPrintable(message));
        }
        QCOMPARE(fHeld(1) + fHeld(2) +
                     fValue(QStringLiteral("SELECT IndexStatus FROM Sal.Tbl_HeadSalePrice "
                                           "WHERE Company = 2")),
                 before);
    }

    // The status steps on a shop declaration need the edit right of the session's own user; the confirmed
    // rows follow the header; void goes past a later declaration, confirm and resume do not.
    void statusSteps()
    {
        QCOMPARE(fAsInstallation(fDeclaration(1, 1, 1, "1402/05/01", "1,1,10,101,5,9,1000,1", 1) +
                                 fDeclaration(1, 2, 2, "1402/06/01", "1,1,10,101,0,0,1100,1", 1)),
                 QString());
        QCOMPARE(fConnectAs(1, Viewer, Password), QString());
        QCOMPARE(fStep(2, "confirm"), QStringLiteral("کاربر اجازه اين عمل را ندارد"));
        QCOMPARE(fUserMessage(QStringLiteral("SELECT Sal.SP_DeleteSalePrice(2)")),
                 QStringLiteral("کاربر اجازه اين عمل را ندارد"));
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        QCOMPARE(fStep(2, "confirm"), QStringLiteral("2:true:-"));
        QCOMPARE(fStep(1, "confirm"), QStringLiteral("1:false:2"));
        QCOMPARE(fStep(1, "void"), QStringLiteral("1:true:-"));
        QCOMPARE(fStep(1, "resume"), QStringLiteral("1:false:2"));
        // Rows of a confirmed declaration change only with it: not through the save.
        QCOMPARE(fSave(2, "1402/06/01", "201,1,10,101,0,0,1,1"),
                 QStringLiteral("اعلامیه قیمت در وضعیت \"تایید\" می باشد و قابل ویرایش نیست."));
        pRestoreInstallation();
        QCOMPARE(fHeld(2), QStringLiteral("2/true/1/-/-/1:10:101:0-0:1100:1:2:true"));
        QCOMPARE(fHeld(1), QStringLiteral("3/true/1/-/-/1:10:101:5-9:1000:1:3:true"));
    }

    // The bulk change's "last price" of a shop declaration is the shop's last price, of a sale declaration
    // the sale one's, for stored rows and for the scratch rows of one being edited.
    void bulkFromTheLastPriceOfItsKind_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("expected");
        const QString call =
            QStringLiteral("SELECT string_agg(BaseRate::float8 || '>' || NewRate::float8, ',') FROM "
                           "Sal.SP_BulkSalePrice(1, %1, "
                           "%2, '1402/06/01', 1, 0, 0, 0, false, true, 1, 10, false, NULL, 0, false, %3)");
        QTest::newRow("stored shop declaration") << call.arg("3", "false", "false") << "1000>1100";
        QTest::newRow("stored sale declaration") << call.arg("4", "false", "false") << "5000>5500";
        QTest::newRow("scratch rows of a shop declaration") << call.arg("0", "true", "true") << "1000>1100";
        QTest::newRow("scratch rows of a sale declaration") << call.arg("0", "true", "false") << "5000>5500";
    }
    void bulkFromTheLastPriceOfItsKind()
    {
        QFETCH(QString, sql);
        QFETCH(QString, expected);
        QCOMPARE(
            fAsInstallation(fDeclaration(1, 2, 2, "1402/04/01", "1,1,10,101,1,10,5000,1", 2, "NULL", false) +
                            fDeclaration(1, 1, 1, "1402/05/01", "1,1,10,101,0,9,1000,1") +
                            fDeclaration(1, 3, 3, "1402/06/01", "1,1,10,101,0,9,1,1", 1) +
                            fDeclaration(1, 4, 4, "1402/06/01", "1,1,10,101,1,10,1,1", 1, "NULL", false)),
            QString());
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        QCOMPARE(fUserMessage(QStringLiteral("SELECT Sal.SP_LoadSalePrice(3)")), QString());
        QString got;
        QCOMPARE(fUserMessage(sql, {}, &got), QString());
        QCOMPARE(got, expected);
        pRestoreInstallation();
    }

    // The declaration report keeps to one kind: the shop's declarations from the shop's window, the sale ones
    // otherwise, their last prices and their history alike.
    void reportOfItsKind()
    {
        QCOMPARE(
            fAsInstallation(fDeclaration(1, 2, 2, "1402/04/01", "1,1,10,101,1,10,5000,1", 2, "NULL", false) +
                            fDeclaration(1, 1, 1, "1402/05/01", "1,1,10,101,0,9,1000,1")),
            QString());
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        for (const bool last : {true, false})
            for (const bool store : {true, false}) {
                QVariantList values;
                const QString sql =
                    SalePriceTools::fReportSql(QStringLiteral("1402/01/01"), QStringLiteral("1402/12/29"),
                                               last, 0, {}, false, {}, {}, values, store);
                QSqlQuery q(QSqlDatabase::database(Connection::Main));
                QVERIFY(q.prepare(sql));
                for (const QVariant &v : values)
                    q.addBindValue(v);
                QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
                QStringList got;
                while (q.next())
                    got << q.value(QStringLiteral("DocumentNo")).toString() + u':' +
                               Money::fromText(q.value(QStringLiteral("Rate")).toString())
                                   .value_or(Money())
                                   .toString();
                QCOMPARE(got, QStringList{store ? QStringLiteral("1:1000") : QStringLiteral("2:5000")});
            }
        pRestoreInstallation();
    }

    // The printed lines of a declaration carry a goods item's specials as its description holds them, and
    // nothing for a service.
    void printedSpecials()
    {
        QCOMPARE(
            fAsInstallation(fDeclaration(1, 1, 1, "1402/05/01", "1,1,10,101,5,9,1000,1;2,2,5,101,0,9,700,2") +
                            "UPDATE Tbl_Clr_DefineObject SET DesObject = 'رنگ: قرمز' WHERE Company = 1"
                            " AND RecNo = 10;"),
            QString());
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        QString lines;
        QCOMPARE(
            fUserMessage(QStringLiteral("SELECT string_agg(l.\"Row\" || '/' || l.ObjectSpecial, ',' ORDER BY"
                                        " l.\"Row\") FROM Sal.Fun_PrintSalePrice('{1}', 1) l"),
                         {}, &lines),
            QString());
        QCOMPARE(lines, QStringLiteral("1/رنگ: قرمز,2/"));
        QCOMPARE(fAsInstallation(
                     "UPDATE Tbl_Clr_DefineObject SET DesObject = NULL WHERE Company = 1 AND RecNo = 10;"),
                 QString());
    }

    // Another company's clerk: the shop price, the save, the steps and the delete of company 1's declaration
    // are out of reach whatever company the call names, and its rows are not seen.
    void otherCompany()
    {
        QCOMPARE(fAsInstallation(fDeclaration(1, 1, 1, "1402/05/01", "1,1,10,101,5,9,1000,1")), QString());
        QCOMPARE(fConnectAs(2, Stranger, Password), QString());
        QString seen;
        QCOMPARE(
            fUserMessage(QStringLiteral("SELECT count(*) FROM Sal.Tbl_DetailSalePrice WHERE Company = 1"), {},
                         &seen),
            QString());
        QCOMPARE(seen, QStringLiteral("0"));
        QVERIFY(!fUserMessage(
                     QStringLiteral("SELECT * FROM Sal.Fun_Store_SalePrice(1, 10, 101, '1402/06/01', 0, 1)"))
                     .isEmpty());
        QCOMPARE(fUserMessage(
                     QStringLiteral("SELECT * FROM Sal.SP_SaveSalePrice(1, '1402/01/01', '1402/05/01', 1, 0,"
                                    " 0, 0, 0::smallint, NULL, NULL, NULL, 'x', 1, true)")),
                 QStringLiteral("اعلامیه قیمت یافت نشد."));
        QCOMPARE(fStep(1, "void"), QString());
        QCOMPARE(fUserMessage(QStringLiteral("SELECT Sal.SP_DeleteSalePrice(1, 1)")),
                 QStringLiteral("اعلامیه قیمت یافت نشد."));
        pRestoreInstallation();
        QCOMPARE(fHeld(1), QStringLiteral("2/true/1/-/-/1:10:101:5-9:1000:1:2:true"));
    }

    // A declaration whose row a shop document row names is not deleted, by its function or by hand; the
    // window's scratch rows mark the row as used.
    void usedByAShopDocument()
    {
        QCOMPARE(fAsInstallation(fDeclaration(1, 1, 1, "1402/05/01", "1,1,10,101,5,9,1000,1", 1)), QString());
        QVERIFY(fRunAsSteps(QStringLiteral(
            "INSERT INTO Sal.Tbl_Store_HeadDocument (Id, Company, RecNo_FiscalYear, DocumentNo, DocumentDate)"
            " VALUES (1, 1, 1, 1, '1402/05/01');"
            "INSERT INTO Sal.Tbl_Store_DetailDocument (Id_Tbl_Store_HeadDocument, Company, Row, RecNo_Object,"
            " RecNo_Scruple, Qty, DRecNo_SalePrice) VALUES (1, 1, 1, 10, 101, 1, 101);")));
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        QString used;
        QCOMPARE(fUserMessage(QStringLiteral("SELECT Sal.SP_LoadSalePrice(1)")), QString());
        QCOMPARE(
            fUserMessage(QStringLiteral("SELECT string_agg(UseRecNo::text, ',') FROM Sal.Tbl_TempSalePrice"),
                         {}, &used),
            QString());
        QCOMPARE(used, QStringLiteral("1"));
        QCOMPARE(fUserMessage(QStringLiteral("SELECT Sal.SP_DeleteSalePrice(1)")),
                 QStringLiteral("از سند فوق در اسناد فروش استفاده شده است."));
        QCOMPARE(fSave(1, "1402/05/01", "101,1,10,101,5,9,1,1"),
                 QStringLiteral("رکورد انتخابی استفاده شده است."));
        pRestoreInstallation();
        QCOMPARE(fAsInstallation(QStringLiteral("DELETE FROM Sal.Tbl_HeadSalePrice WHERE RecNo = 1")),
                 QStringLiteral("از سند فوق در اسناد فروش استفاده شده است."));
        QVERIFY(
            fAsInstallation(QStringLiteral("UPDATE Sal.Tbl_Store_DetailDocument SET DRecNo_SalePrice = 999"))
                .contains(QLatin1String("fk_tbl_store_detaildocument_saleprice")));
        QCOMPARE(fHeld(1), QStringLiteral("1/true/1/-/-/1:10:101:5-9:1000:1:1:true"));
    }

    // Two clerks at once: one saves a new declaration of an item dated later and has not committed; the
    // other turns a row of an earlier temporary declaration into that item (no new key to wait for). The
    // second waits for the first and is then refused, so no earlier declaration of an item is saved beside a
    // later one that neither saw.
    void laterDeclarationTwoAtOnce()
    {
        QCOMPARE(fAsInstallation(fDeclaration(1, 1, 1, "1402/05/01", "1,1,11,101,0,0,500,1", 1)), QString());
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        QSqlDatabase main = QSqlDatabase::database(Connection::Main);
        QVERIFY(main.transaction());
        QCOMPARE(fSave(0, "1402/06/01", "0,1,10,101,0,0,1000,1").section(u'/', 1), QStringLiteral("2"));
        const QString second = fSecondSessionAfterWait(
            1, Second, Password,
            // one statement, so that its failure is the outcome
            QStringLiteral(
                "DO $$ BEGIN PERFORM Sal.SP_LoadSalePrice(1);"
                " UPDATE Sal.Tbl_TempSalePrice SET RefObject = 10;"
                " PERFORM Sal.SP_SaveSalePrice(1, '1402/01/01', '1402/05/01', 1, 0, 0, 0, 0::smallint,"
                " NULL, NULL, NULL, 'دوم', NULL, true,"
                " Main.Fun_RecordVersion('sal.pricelist', 1, ARRAY['1'])); END $$"),
            [&] { return main.commit(); });
        QVERIFY2(second.contains(QStringLiteral("اعلامیه قیمت به شماره \"2\" صادر شده است.")),
                 qPrintable(second));
        pRestoreInstallation();
        QCOMPARE(fHeld(1), QStringLiteral("1/true/1/-/-/1:11:101:0-0:500:1:1:true"));
    }

    // The shop's workbook: columns A to I, read to the first row whose A and B are both empty; refused rows
    // named, the others the scratch rows (empty unit the main unit, "2" the second, empty discount and tax
    // none); a row's status stays in the scratch but the save makes every new row temporary; under the
    // right to make a declaration.
    void import()
    {
        QTemporaryDir dir;
        const QList<QStringList> sheet{{"", "1001", "", "1", "", "1000", "", "9", "2"},
                                       {"", "1001", "2", "1", "2", "12000", "5", "", "1"},
                                       {"", "1002", "", "1", "1", "500", "150", "", ""},
                                       {"X1", "", "", "1", "", "10", "", "", ""},
                                       {"X9", "1002", "", "1", "", "10", "", "", ""},
                                       {"", "01", "", "2", "", "700", "", "", ""},
                                       {"", "1001", "", "1", "", "5", "", "", ""},
                                       {"", "", "", "", "", "", "", "", ""},
                                       {"", "1002", "", "1", "", "10", "", "", ""}};
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        QList<QVariantMap> rows;
        QString error;
        using SalePriceTools::ImportLayout;
        QVERIFY2(SalePriceTools::fReadWorkbook(fWorkbook(dir, sheet), rows, error, ImportLayout::Shop),
                 qPrintable(error));
        QCOMPARE(rows.size(), 7);
        QStringList refused;
        for (const QVariantMap &row : SalePriceTools::fImportRows(rows, true, ImportLayout::Shop))
            refused << row.value(QStringLiteral("Reason")).toString();
        QCOMPARE(refused,
                 (QStringList{QStringLiteral("در سطر 6 درصد تخفیف نامعتبر است"),
                              QStringLiteral("در سطر 7 کد کالا وارد نشده "),
                              QStringLiteral("در سطر 8 بارکد \"X9\" برای این کالا و واحد سنجش یافت نشد"),
                              QStringLiteral("در سطر 10 کالا و واحد سنجش سطر 4 تکرار شده است")}));
        QString scratch;
        QCOMPARE(
            fUserMessage(
                QStringLiteral(
                    "SELECT string_agg(Row || ':' || KindOfService || ':' || RefObject || ':' || RefScruple"
                    " || ':' || LowQty::float8 || '-' || HighQty::float8 || ':' || Rate::float8 || ':' ||"
                    " IndexTypePrice || ':' || DIndexStatus, ',' ORDER BY Row) FROM Sal.Tbl_TempSalePrice"),
                {}, &scratch),
            QString());
        QCOMPARE(scratch,
                 QStringLiteral("1:1:10:101:0-9:1000:1:2,2:1:10:102:5-0:12000:2:1,3:2:5:101:0-0:700:1:1"));
        QString key;
        QCOMPARE(fUserMessage(
                     QStringLiteral("SELECT RecNo FROM Sal.SP_SaveSalePrice(0, '1402/01/01', '1402/03/01',"
                                    " 1, 0, 0, 0, 0::smallint, NULL, NULL, NULL, 'از اکسل', NULL, true)"),
                     {}, &key),
                 QString());
        pRestoreInstallation();
        QCOMPARE(fHeld(key.toInt()),
                 QStringLiteral("1/true/1/-/-/1:10:101:0-9:1000:1:1:true,2:10:102:5-0:12000:2:1:true,"
                                "3:5:101:0-0:700:1:1:true"));
        QCOMPARE(SalePriceTools::fGuideLines(ImportLayout::Shop).size(), 27);
        QCOMPARE(fConnectAs(1, Viewer, Password), QString());
        QCOMPARE(fUserMessage(
                     QStringLiteral("SELECT count(*) FROM Sal.SP_ImportSalePriceRows(1, '[]'::jsonb, true, "
                                    "true)")),
                 QStringLiteral("permission denied: right 3116 of company 1 is not held"));
        pRestoreInstallation();
    }
};

QTEST_GUILESS_MAIN(tst_StorePrices)
#include "tst_storeprices.moc"
