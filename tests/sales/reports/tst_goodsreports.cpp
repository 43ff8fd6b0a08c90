#include "TestDatabase.h"
#include "UserRoles.h"
#include "data/Session.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

using namespace UserRoles;

// The value-added-tax report and the goods status and attributes reports as users read them, on the
// server: figures from the documents' own factor rows, returns negated, and only what the user may see
// (company, processes, warehouses, amounts), whatever arguments or session settings the user sends.
namespace {
const QString Password = QStringLiteral("Pass 1234!");
constexpr int Full = 3;      // every report right, amounts, all processes, warehouses 500 and 501
constexpr int Limited = 4;   // the reports without amounts; processes 1 and 2, warehouse 500 only
constexpr int NoRight = 5;   // amounts only
constexpr int Elsewhere = 6; // every right, in company 2

// The review's path as its three arrays: levels, keys and kinds (0 any).
const QString NoPath = QStringLiteral("'{}', '{}', '{}'");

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
    while (q.next()) {
        QStringList cells;
        for (int i = 0; i < q.record().count(); ++i)
            cells << (q.value(i).isNull() ? QString() : q.value(i).toString());
        rows << cells.join(u'|');
    }
    return rows.join(u' ');
}

// The report's rows as "document.row:qty/amount/discount/net/duty/tax/total" in their order.
QString fValueAdded(const QString &path = NoPath, const QString &level = QStringLiteral("Customer"))
{
    return fAsUser(
        QStringLiteral("SELECT format('%s.%s:%s/%s/%s/%s/%s/%s/%s', RecNo, \"Row\", trim_scale(Qty), "
                       "trim_scale(Amount), trim_scale(Discount), trim_scale(AmountDis), "
                       "trim_scale(Toll), trim_scale(Tax), trim_scale(Tot)) FROM Sal.SP_ValueAdded(?, "
                       "NULL, %1, '1403/01/01', '1403/12/29', 'شرح') ORDER BY Seq")
            .arg(path),
        {level});
}
} // namespace

class tst_GoodsReports : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        Session.CompanyCode = 1;
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (1, 'یک'), (2, 'دو');"
            "INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, FiscalYear, StartFiscalYear, "
            "EndFiscalYear)"
            " VALUES (1, 1, '1403', '1403/01/01', '1403/12/29'), (2, 2, '1403', '1403/01/01', '1403/12/29');"
            "INSERT INTO Tbl_Clr_DefineScruple (Company, RecNo, NameScruple) VALUES (1, 101, 'عدد'),"
            " (2, 101, 'عدد') ON CONFLICT (Company, RecNo) DO UPDATE SET NameScruple = EXCLUDED.NameScruple;"
            "INSERT INTO Tbl_Clr_DefineObject (RecNo, Company, CodeObject, NameObject, RNScruple, Active) "
            "VALUES"
            " (1, 1, '1001', 'پیچ', 101, 1), (2, 1, '2001', 'مهره', 101, 1), (1, 2, '1001', 'پیچ', 101, 1);"
            "INSERT INTO Tbl_Clr_DefineCellarKind (RecNo, Company, CodeKind, NameKind, IsAllCellar, IsAsset)"
            " VALUES (1, 1, '1', 'مواد', 0, 0), (2, 1, '2', 'کالا', 0, 0);"
            "INSERT INTO Tbl_Clr_DefineGroupObject (RecNo, Company, RNChild, CodeGroup, NameGroup) VALUES"
            " (10, 1, 0, '9', 'همه'), (11, 1, 10, '91', 'اتصالات');"
            "INSERT INTO Tbl_Clr_GroupObject (Company, RecNo, RNObject, RNGroup) VALUES (1, 1, 1, 11), (1, "
            "2, "
            "2, 11);"
            "INSERT INTO Tbl_Clr_DefineCellar (RecNo, Company, CodeCellar, NameCellar, CodeFormal, Active)"
            " VALUES (500, 1, '101', 'انبار الف', '001', 1), (501, 1, '102', 'انبار ب', '002', 1);"
            "INSERT INTO Tbl_Clr_ObjectBarCode (RecNo, Company, RNObject, RNScruple, BarCode, Priority) "
            "VALUES"
            " (1, 1, 1, 101, '626001', 1), (2, 1, 2, 101, '626002', 1);"
            "INSERT INTO Tbl_Main_Geography (Company, Child, Parent, Code, Name) VALUES (1, 1, 9011, '021', "
            "'تهران'),"
            " (1, 1, 9012, '031', 'اصفهان');"
            "INSERT INTO Tbl_Acc_DefineValuta (Company, RecNo, CodeValuta, NameValuta) VALUES (1, 1, 1, "
            "'ریال'),"
            " (2, 1, 1, 'ریال') ON CONFLICT DO NOTHING;"
            "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona) VALUES"
            " (1, 7, 'P7', 'خریدار یک'), (1, 8, 'P8', 'خریدار دو'), (2, 7, 'P7', 'خریدار');"
            "INSERT INTO Sal.Tbl_DefineCustomer (Company, RecNo, CustomerCode, IsActive, RefFormal, "
            "IndexKind,"
            " NationalCode, EconomicCode) VALUES (1, 100, '100', 1, 7, 1, '0012345678', ''),"
            " (1, 101, '101', 1, 8, 2, NULL, NULL), (2, 100, '100', 1, 7, 1, '0099', '');"
            "INSERT INTO Sal.Tbl_InfoCustomer (Company, RecNo, RefCustomer, RefProvince, RefCity, Address,"
            " PostalCode, Tel) VALUES (1, 1, 100, 1, 9011, 'خیابان یک', '11111', '021-1');"
            "INSERT INTO Sal.Tbl_GroupObject (Company, RecNo, GroupName, RNChild, GroupCode) VALUES"
            " (1, 1, 'همه', 0, ''), (1, 5, 'پیچ و مهره', 1, '05');"
            "INSERT INTO Sal.Tbl_GroupObjectDetail (Company, RecNo, RefObject, RefGroup) VALUES (1, 1, 1, 5);"
            "INSERT INTO Sal.Tbl_DefineGroupBelong (Company, RecNo, GroupCode, GroupName, IndexEffectType,"
            " IndexDistrictSale) VALUES (1, 1, '1', 'عوامل', 2, 4), (2, 1, '1', 'عوامل', 2, 4);"
            // Tax (special 2), duty (3), a discount, and a deduction of special 6 that is no discount.
            "INSERT INTO Sal.Tbl_DefineBelong (Company, RecNo, RefGroup, BelongCode, BelongName, CalOrdering,"
            " IndexBelongType, IndexSpecial) VALUES (1, 1, 1, '101', 'مالیات', 1, 1, 2),"
            " (1, 2, 1, '102', 'عوارض', 2, 1, 3), (1, 3, 1, '103', 'تخفیف', 3, 2, 1),"
            " (1, 4, 1, '104', 'کسر دیگر', 4, 2, 6), (2, 1, 1, '101', 'مالیات', 1, 1, 2);"
            "INSERT INTO Sal.Tbl_DefineForm (Company, RecNo, FormCode, FormName, IndexKind, IndexSpecial) "
            "VALUES"
            " (1, 20, '20', 'فاکتور', 3001, 2), (1, 21, '21', 'برگشتی', 3002, 3), (1, 22, '22', 'پیش فاکتور',"
            " 3003, 1), (2, 20, '20', 'فاکتور', 3001, 2);"
            "INSERT INTO Sal.Tbl_DefineProcess (Company, RecNo, ProcessCode, ProcessName, IsActive,"
            " IndexTypeProcess) VALUES (1, 1, 'P1', 'فروش', 1, 1), (1, 2, 'P2', 'برگشت', 1, 2),"
            " (1, 3, 'P3', 'فروش ویژه', 1, 1), (2, 1, 'P1', 'فروش', 1, 1);")));
        pAddUser(Full, QStringLiteral("کامل"), Password, {3148, 3088, 3341, 3078, 3173, 3194});
        pAddUser(Limited, QStringLiteral("محدود"), Password, {3148, 3088});
        pAddUser(NoRight, QStringLiteral("بی گزارش"), Password, {3341});
        pAddUser(Elsewhere, QStringLiteral("دیگری"), Password, {3148, 3088, 3341, 3078, 3173}, 2);
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Clr_PermissionCellar (RecNo, Company, RNCellar, UserID, ViewDocument, "
            "InsertDocument,"
            " Show_Pricing, Active) VALUES (1, 1, 500, 3, 1, 1, 1, 1), (2, 1, 501, 3, 1, 0, 1, 1),"
            " (3, 1, 500, 4, 1, 1, 1, 1);"
            "INSERT INTO Sal.Tbl_ProcessAccess (Company, RecNo, RefProcess, RefForm, RefUser, IsView) VALUES"
            " (1, 1, 1, 20, 4, 1), (1, 2, 2, 21, 4, 1);")));
        // Two confirmed declarations of item 1, the later at 1,200 (before the documents, which they price).
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Sal.Tbl_HeadSalePrice (Company, RecNo, FiscalYear, DocumentNo, StartDate, RefValuta,"
            " RefIssuant, IndexStatus) VALUES (1, 60, '1403/01/01', 1, '1403/01/10', 1, 1, 1);"
            "INSERT INTO Sal.Tbl_DetailSalePrice (Company, DRecNo, RefRecNo, Row, KindOfService, RefObject,"
            " RefScruple, LowQty, HighQty, Rate, IndexTypePrice) VALUES (1, 6001, 60, 1, 1, 1, 101, 1, 1000,"
            " 1100, 1);"
            "UPDATE Sal.Tbl_HeadSalePrice SET IndexStatus = 2 WHERE Company = 1 AND RecNo = 60;"
            "INSERT INTO Sal.Tbl_HeadSalePrice (Company, RecNo, FiscalYear, DocumentNo, StartDate, RefValuta,"
            " RefIssuant, IndexStatus) VALUES (1, 61, '1403/01/01', 2, '1403/03/01', 1, 1, 1);"
            "INSERT INTO Sal.Tbl_DetailSalePrice (Company, DRecNo, RefRecNo, Row, KindOfService, RefObject,"
            " RefScruple, LowQty, HighQty, Rate, IndexTypePrice) VALUES (1, 6101, 61, 1, 1, 1, 101, 1, 1000,"
            " 1200, 1);"
            "UPDATE Sal.Tbl_HeadSalePrice SET IndexStatus = 2 WHERE Company = 1 AND RecNo = 61;")));
        // Documents: 1 an invoice with every kind of factor and a gift row, 2 a return, 3 a casual buyer's
        // invoice from warehouse 501, 4 a void invoice, 5 an invoice of process 3, 6 a pro-forma; company
        // 2's document 1 overlaps company 1's keys.
        QVERIFY(fRunAsSteps(QStringLiteral(
            "INSERT INTO Sal.Tbl_HeadDocument (Company, RecNo, FiscalYear, DocumentNo, IndexDocument, "
            "DocumentDate,"
            " DayNo, RefForm, RefProcess, RefCustomer, RefAddress, RefCellar, IndexStatus) VALUES"
            " (1, 1, '1403/01/01', 1, 3001, '1403/02/01', 1, 20, 1, 100, 1, 500, 2),"
            " (1, 2, '1403/01/01', 1, 3002, '1403/02/05', 1, 21, 2, 100, 1, 500, 2),"
            " (1, 3, '1403/01/01', 2, 3001, '1403/02/10', 1, 20, 1, 101, NULL, 501, 2),"
            " (1, 4, '1403/01/01', 3, 3001, '1403/02/11', 1, 20, 1, 100, 1, 500, 3),"
            " (1, 5, '1403/01/01', 4, 3001, '1403/02/12', 1, 20, 3, 100, 1, 500, 2),"
            " (1, 6, '1403/01/01', 1, 3003, '1403/02/13', 1, 22, 1, 100, 1, 500, 2),"
            " (2, 1, '1403/01/01', 1, 3001, '1403/02/01', 1, 20, 1, 100, NULL, NULL, 2);"
            "INSERT INTO Sal.Tbl_DetailDocument (Company, DRecNo, RefRecNo, Row, KindOfService, RNObject,"
            " RNScruple, Qty, PriQty, Rate, RNCellar, IsGift, DIndexStatus) VALUES"
            " (1, 11, 1, 1, 1, 1, 101, 10, 10, 1000, 500, 0, 2), (1, 12, 1, 2, 1, 1, 101, 1, 1, 0, 500, 1, "
            "2),"
            " (1, 21, 2, 1, 1, 1, 101, 2, 2, 1000, 500, 0, 2), (1, 31, 3, 1, 1, 2, 101, 1, 1, 5000, 501, 0, "
            "2),"
            " (1, 41, 4, 1, 1, 1, 101, 1, 1, 9000, 500, 0, 3), (1, 51, 5, 1, 1, 1, 101, 1, 1, 3000, 500, 0, "
            "2),"
            " (1, 61, 6, 1, 1, 1, 101, 1, 1, 4000, 500, 0, 2), (2, 11, 1, 1, 1, 1, 101, 7, 7, 7000, NULL, 0, "
            "2);"
            "INSERT INTO Sal.Tbl_DetailBelong (Company, RecNo, RefRecNo, RefDRecNo, RefBelong, AmountBelong)"
            " VALUES (1, 1, 1, 11, 1, 900), (1, 2, 1, 11, 2, 300), (1, 3, 1, 11, 3, 500), (1, 4, 1, 11, 4, "
            "200),"
            " (1, 5, 2, 21, 1, 90), (1, 6, 3, 31, 1, 450), (2, 1, 1, 11, 1, 630);"
            "INSERT INTO Sal.Tbl_OtherAddress (Company, RecNo, RefRecNo, CustomerName, RefCity, NationalCode,"
            " EconomicCode, Address) VALUES (1, 1, 3, 'خریدار متفرقه', 9012, '0077', '411111111111', 'میدان "
            "دو');")));
    }

    // The last declared sale price of an item, in the status list and the attributes list, only to a user
    // with the amounts right; the declaration rows counted for "more than one declaration".
    void goodsPrices_data()
    {
        QTest::addColumn<int>("user");
        QTest::addColumn<QString>("prices");
        QTest::newRow("amounts") << Full << "1200 1200|2";
        QTest::newRow("no amounts") << Limited << " |2";
    }
    void goodsPrices()
    {
        QFETCH(int, user);
        QFETCH(QString, prices);
        QCOMPARE(fConnectAs(1, user, Password), QString());
        QCOMPARE(
            fAsUser(
                QStringLiteral("SELECT trim_scale(Rate) FROM Sal.SP_ReportInformationObject('1403/01/01', "
                               "'1403/01/01', '1403/12/29', NULL, NULL, '{1}', NULL)")) +
                u' ' +
                fAsUser(QStringLiteral("SELECT trim_scale(Rate), PriceCount FROM Sal.SP_ObjectSpecial(10, "
                                       "'1403/01/01', true, NULL, NULL)")),
            prices);
        // The specials reader serves the reports' own functions only.
        QVERIFY(fAsUser(QStringLiteral("SELECT count(*) FROM Sal.Fun_ItemSpecialValues(1, '{1,2}')"))
                    .startsWith(QStringLiteral("error: permission denied")));
        pRestoreInstallation();
    }

    void cleanupTestCase()
    {
        pRestoreInstallation();
        pDropRoles();
        TestDatabase::pDrop();
    }

    // Each user reads the rows and figures its rights allow: a gift row, a void document and a pro-forma
    // never; a return negated (2 units at 1,000 with 90 tax: -2,090); the duty and tax of special kinds 3
    // and 2, the discount of deductions but of special kind 6; no amounts without right 3341; processes
    // and warehouses the user may not view left out; company 2 its own row only.
    void valueAddedRows_data()
    {
        QTest::addColumn<int>("company");
        QTest::addColumn<int>("user");
        QTest::addColumn<QString>("rows");
        QTest::newRow("every right") << 1 << Full
                                     << "1.1:10/10000/500/9500/300/900/10700 2.1:-2/-2000//-2000//-90/-2090 "
                                        "3.1:1/5000//5000//450/5450 5.1:1/3000//3000///3000";
        QTest::newRow("processes, warehouse, no amounts") << 1 << Limited << "1.1:10////// 2.1:-2//////";
        QTest::newRow("no report right") << 1 << NoRight << "error: دسترسی به این گزارش وجود ندارد";
        QTest::newRow("other company") << 2 << Elsewhere << "1.1:7/49000//49000//630/49630";
    }
    void valueAddedRows()
    {
        QFETCH(int, company);
        QFETCH(int, user);
        QFETCH(QString, rows);
        QCOMPARE(fConnectAs(company, user, Password), QString());
        QCOMPARE(fValueAdded(), rows);
        pRestoreInstallation();
    }

    // The buyer's data: a customer of kind 1 from its address record and its national code where it has no
    // economic code; a casual buyer from the document's own address record; the goods group, unit and the
    // description as written, an apostrophe too.
    void valueAddedBuyers()
    {
        QCOMPARE(fConnectAs(1, Full, Password), QString());
        const QString des = QStringLiteral("مشتری: 100 - خریدار 'یک'");
        QCOMPARE(
            fAsUser(
                QStringLiteral("SELECT format('%s/%s/%s/%s/%s/%s/%s/%s/%s/%s/%s/%s', CustomerCode, "
                               "CustomerName, EconomicCode, CityName, Code, Address, PostalCode, GroupName,"
                               " CodeObject, ScrupleName, FormName, Des) FROM Sal.SP_ValueAdded('Customer',"
                               " NULL, '{}', '{}', '{}', '1403/01/01', '1403/12/29', ?) WHERE RecNo IN (1, 3)"
                               " ORDER BY Seq"),
                {des}),
            QStringLiteral("100/خریدار یک/0012345678/تهران/021/خیابان یک/11111/پیچ و مهره/1001/عدد/فاکتور/") +
                des +
                QStringLiteral(" 101/خریدار متفرقه/411111111111/اصفهان/031/میدان دو///2001/عدد/فاکتور/") +
                des);
        pRestoreInstallation();
    }

    // The path keeps, at each of its levels, the rows whose key is one of the level's choices (of the
    // choice's kind where it names one); a factor on the path keeps the rows with a listed factor and counts
    // only the listed factors' duty and tax (the discount all). Keys are integers bound as values; a level
    // the server does not know, in the level or on the path, is refused; a warehouse on the path narrows
    // nothing.
    void valueAddedPath_data()
    {
        QTest::addColumn<QString>("level");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("rows");
        const QString all =
            QStringLiteral("1.1:10/10000/500/9500/300/900/10700 2.1:-2/-2000//-2000//-90/-2090 "
                           "3.1:1/5000//5000//450/5450 5.1:1/3000//3000///3000");
        QTest::newRow("customer") << "Customer"
                                  << "'{Customer}', '{101}', '{0}'"
                                  << "3.1:1/5000//5000//450/5450";
        QTest::newRow("customer, goods") << "Customer"
                                         << "'{Customer}', '{101}', '{1}'"
                                         << "3.1:1/5000//5000//450/5450";
        QTest::newRow("customer, services") << "Customer"
                                            << "'{Customer}', '{101}', '{2}'"
                                            << "";
        QTest::newRow("two customers") << "Customer"
                                       << "'{Customer,Customer}', '{100,101}', '{0,0}'" << all;
        QTest::newRow("customer and process")
            << "Process"
            << "'{Customer,Process,Process}', '{100,1,3}', '{0,0,0}'"
            << "1.1:10/10000/500/9500/300/900/10700 5.1:1/3000//3000///3000";
        QTest::newRow("goods") << "Object"
                               << "'{Object}', '{2}', '{1}'"
                               << "3.1:1/5000//5000//450/5450";
        QTest::newRow("service of the goods' key") << "Object"
                                                   << "'{Object}', '{2}', '{2}'"
                                                   << "";
        QTest::newRow("goods group") << "GObject"
                                     << "'{GObject}', '{5}', '{1}'"
                                     << "1.1:10/10000/500/9500/300/900/10700 2.1:-2/-2000//-2000//-90/-2090 "
                                        "5.1:1/3000//3000///3000";
        QTest::newRow("listed duty only") << "Belong"
                                          << "'{Belong}', '{2}', '{0}'"
                                          << "1.1:10/10000/500/9500/300//9800";
        QTest::newRow("process") << "Process"
                                 << "'{Process}', '{2}', '{0}'"
                                 << "2.1:-2/-2000//-2000//-90/-2090";
        // A form chosen reads its documents whatever the kinds: the pro-forma too.
        QTest::newRow("form") << "Document"
                              << "'{Document}', '{22}', '{0}'"
                              << "6.1:1/4000//4000///4000";
        QTest::newRow("warehouse on the path") << "Customer"
                                               << "'{Cellar}', '{501}', '{1}'" << all;
        QTest::newRow("unknown level")
            << "Customer; DROP TABLE x" << NoPath << "error: سطح گزارش نامعتبر است";
        QTest::newRow("unknown level on the path") << "Customer"
                                                   << "'{\"Customer) OR (1=1\"}', '{100}', '{0}'"
                                                   << "error: سطح گزارش نامعتبر است";
        QTest::newRow("arrays apart") << "Customer"
                                      << "'{Customer}', '{100,101}', '{0}'"
                                      << "error: سطح گزارش نامعتبر است";
    }
    void valueAddedPath()
    {
        QFETCH(QString, level);
        QFETCH(QString, path);
        QFETCH(QString, rows);
        QCOMPARE(fConnectAs(1, Full, Password), QString());
        QCOMPARE(fValueAdded(path, level), rows);
        pRestoreInstallation();
    }

    // A user's settings are no authority: the company setting set by hand, another company's user still
    // reads its own; and the rows' tables themselves hold the amounts back from a user without 3341.
    void valueAddedSessionSettings()
    {
        QCOMPARE(fConnectAs(2, Elsewhere, Password), QString());
        QCOMPARE(fAsUser(QStringLiteral("SELECT set_config('tarvanel.company', '1', false)")),
                 QStringLiteral("1"));
        QCOMPARE(fValueAdded(), QStringLiteral("1.1:7/49000//49000//630/49630"));
        pRestoreInstallation();
        QCOMPARE(fConnectAs(1, Limited, Password), QString());
        QVERIFY(
            fAsUser(QStringLiteral("SELECT Rate FROM Sal.Tbl_DetailDocument LIMIT 1")).startsWith("error:"));
        QVERIFY(fAsUser(QStringLiteral("SELECT AmountBelong FROM Sal.Tbl_DetailBelong LIMIT 1"))
                    .startsWith("error:"));
        pRestoreInstallation();
    }

    // The goods status list: stock over the warehouses the user views and over those it issues from,
    // each ticked list narrowing the goods; the side panel's cost and quantities of one item.
    void goodsStatus_data()
    {
        QTest::addColumn<int>("user");
        QTest::addColumn<QString>("lists");
        QTest::addColumn<QString>("rows");
        QTest::newRow("every item") << Full << "NULL, NULL, NULL, NULL"
                                    << "1001|پیچ|626001|پیچ و مهره|اتصالات|7|4 2001|مهره|626002||اتصالات|3|0";
        QTest::newRow("one warehouse")
            << Limited << "NULL, NULL, NULL, NULL"
            << "1001|پیچ|626001|پیچ و مهره|اتصالات|4|4 2001|مهره|626002||اتصالات|0|0";
        QTest::newRow("inventory kind") << Full << "'{2}', NULL, NULL, NULL"
                                        << "2001|مهره|626002||اتصالات|3|0";
        QTest::newRow("sale group") << Full << "NULL, '{5}', NULL, NULL"
                                    << "1001|پیچ|626001|پیچ و مهره|اتصالات|7|4";
        QTest::newRow("barcode") << Full << "NULL, NULL, NULL, '{2}'"
                                 << "2001|مهره|626002||اتصالات|3|0";
        QTest::newRow("no report right") << NoRight << "NULL, NULL, NULL, NULL"
                                         << "error: دسترسی به این گزارش وجود ندارد";
    }
    void goodsStatus()
    {
        QFETCH(int, user);
        QFETCH(QString, lists);
        QFETCH(QString, rows);
        pWarehouseRows();
        QCOMPARE(fConnectAs(1, user, Password), QString());
        QCOMPARE(fAsUser(QStringLiteral(
                             "SELECT CodeObject, NameObject, BarCode, GroupObjectSale, GroupObjectCellar,"
                             " trim_scale(PriValue), trim_scale(CellarPriValue) FROM "
                             "Sal.SP_ReportInformationObject('1403/01/01', '1403/01/01', '1403/12/29', %1)")
                             .arg(lists)),
                 rows);
        pRestoreInstallation();
    }

    // The side panel: the stock-card value of the sale issue less the return received, of warehouses whose
    // prices the user may see and only with the amounts right; sold, returned and net quantities of the
    // period's invoices and returns (gift rows are issued goods too), void documents, hidden processes and
    // other warehouses left out.
    void saleSummary_data()
    {
        QTest::addColumn<int>("user");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("figures");
        QTest::newRow("every right") << Full << "1403/01/01"
                                     << "6000|12|2|10";
        QTest::newRow("limited") << Limited << "1403/01/01"
                                 << "|11|2|9";
        // A period that starts within the fiscal year counts its own rows.
        QTest::newRow("from the second month") << Full << "1403/02/01"
                                               << "6000|12|2|10";
        QTest::newRow("after the sale") << Full << "1403/02/02"
                                        << "-6000|1|2|-1";
        QTest::newRow("after every row") << Full << "1403/03/01"
                                         << "|||";
    }
    void saleSummary()
    {
        QFETCH(int, user);
        QFETCH(QString, start);
        QFETCH(QString, figures);
        pWarehouseRows();
        QCOMPARE(fConnectAs(1, user, Password), QString());
        QCOMPARE(fAsUser(QStringLiteral(
                             "SELECT trim_scale(Tot), trim_scale(Originalvalue), trim_scale(ReturnValue),"
                             " trim_scale(TotValue) FROM Sal.Fun_ObjectSaleSummary(1, ?, '1403/12/29')"),
                         {start}),
                 figures);
        pRestoreInstallation();
    }

    // The attributes of a group's goods (its subgroups' too), a column per special any has a value of, and
    // the goods sales with them; amounts empty without right 3341.
    void specials_data()
    {
        QTest::addColumn<int>("user");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("rows");
        const QString attributes =
            QStringLiteral("SELECT CodeObject, array_to_string(Titles, ','), array_to_string(Vals, ',') FROM "
                           "Sal.SP_ObjectSpecial(10, '1403/01/01', false, NULL, NULL)");
        const QString sales = QStringLiteral(
            "SELECT CodeObject, trim_scale(SaleQty), trim_scale(ReturnQty), trim_scale(NetQty), "
            "trim_scale(NetAmount), array_to_string(Vals, ',') FROM "
            "Sal.SP_Sal_CircuitWithSpecials('1403/01/01',"
            " '1403/12/29', 0, 11)");
        QTest::newRow("attributes") << Full << attributes << "1001|رنگ,قطر|سفید,8 2001|رنگ,قطر|,10";
        QTest::newRow("attributes, barcode")
            << Full << QString(attributes).replace("NULL, NULL)", "NULL, '{2}')") << "2001|قطر|10";
        QTest::newRow("sales") << Full << sales << "1001|12|2|10|11000|سفید,8 2001|1|0|1|5000|,10";
        QTest::newRow("sales, limited") << Limited << sales << "1001|11|2|9||سفید,8";
        QTest::newRow("no group")
            << Full << "SELECT count(*) FROM Sal.SP_ObjectSpecial(0, '1403/01/01', false, NULL, NULL)"
            << "error: هیچ گروه کالایی انتخاب نشده !";
    }
    void specials()
    {
        QFETCH(int, user);
        QFETCH(QString, sql);
        QFETCH(QString, rows);
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Clr.Tbl_NewDefineSpecial (Company, RecNo, SpecialName, IndexKind, LengthSpecialCode)"
            " VALUES (1, 1, 'رنگ', 1, 10), (1, 2, 'قطر', 2, 10) ON CONFLICT DO NOTHING;"
            "DELETE FROM Clr.Tbl_NewObjectSpecial;"
            "INSERT INTO Clr.Tbl_NewObjectSpecial (Company, RNGroup, RNObject, RNSpecial, Value) VALUES"
            " (1, 11, 1, 1, 'سفید'), (1, 11, 1, 2, '8'), (1, 11, 2, 2, '10');")));
        QCOMPARE(fConnectAs(1, user, Password), QString());
        QCOMPARE(fAsUser(sql), rows);
        pRestoreInstallation();
    }

private:
    // Item 1: 5 received in 500 and 3 in 501, 2 issued to a sale from 500 (12,000 on its stock card) and 1
    // of them received back (6,000); item 2: 3 received in 501.
    void pWarehouseRows()
    {
        QVERIFY(fRunAsSteps(QStringLiteral(
            "DELETE FROM Tbl_Clr_CardexObject; DELETE FROM Tbl_Clr_DetailDocument; DELETE FROM "
            "Tbl_Clr_HeadDocument;"
            "INSERT INTO Tbl_Clr_HeadDocument (Company, RecNo, DocumentNo, FiscalYear, DocumentDate, DayNo,"
            " IndexDocument, RNCellar, IndexState) VALUES (1, 1, 1, '1403/01/01', '1403/01/05', 1, 1002, "
            "500, 3),"
            " (1, 2, 2, '1403/01/01', '1403/01/05', 1, 1002, 501, 3), (1, 3, 1, '1403/01/01', '1403/02/01', "
            "1, 1124,"
            " 500, 3), (1, 4, 1, '1403/01/01', '1403/02/05', 1, 1044, 500, 3);"
            "INSERT INTO Tbl_Clr_DetailDocument (Company, DRecNo, RefRecNo, Row, RNObject, PriValue, "
            "ForValue,"
            " DIndexDocument, DRNCellar, DIndexState, DDocumentDate, DFiscalYear) VALUES"
            " (1, 1, 1, 1, 1, 5, 0, 1002, 500, 3, '1403/01/05', '1403/01/01'),"
            " (1, 2, 2, 1, 1, 3, 0, 1002, 501, 3, '1403/01/05', '1403/01/01'),"
            " (1, 3, 2, 2, 2, 3, 0, 1002, 501, 3, '1403/01/05', '1403/01/01'),"
            " (1, 4, 3, 1, 1, 2, 0, 1124, 500, 3, '1403/02/01', '1403/01/01'),"
            " (1, 5, 4, 1, 1, 1, 0, 1044, 500, 3, '1403/02/05', '1403/01/01');"
            "INSERT INTO Tbl_Clr_CardexObject (Company, RecNo, RefDRecNo, RNObject, RNCellar, IndexDocument,"
            " IndexKind, Date, DocumentDate, DayNo, PriValue, ForValue, Tot, IsPrice) VALUES"
            " (1, 4, 4, 1, 500, 1124, 2, '1403/02/01', '1403/02/01', 1, 2, 0, 12000, 1),"
            " (1, 5, 5, 1, 500, 1044, 1, '1403/02/05', '1403/02/05', 1, 1, 0, 6000, 1);")));
    }
};

QTEST_MAIN(tst_GoodsReports)
#include "tst_goodsreports.moc"
