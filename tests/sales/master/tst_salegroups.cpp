#include "TestDatabase.h"
#include "UserRoles.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
constexpr int Manager = 3;  // a sales manager of company 1 with every right of the group windows
constexpr int NoRight = 4;  // a user of company 1 without any
constexpr int Stranger = 5; // a manager of company 2
constexpr int MainOnly = 6; // the main grouping's rights only
constexpr int Accounts = 7; // the groups' accounts right only

const QList<int> GroupRights{3142, 3143, 3144, 3145, 3146, 3019, 3020, 3021,
                             3022, 3023, 3025, 3026, 3027, 3028, 3029, 3132};

// Company 1: goods groups root 1 > 10 "01" (items 1 and 2) and 11 "02" > 12 "0201" (item 3); customer main
// grouping root 20 > 21 "01" (customers 7 and 8) > ... and 22 "02" > 23 "0201"; the sub grouping root 30 >
// 31 "01" > 32 "0101" (customer 7). Form 11 is a plain sale form, 12 an invoice form. Document 100 (form 11,
// not posted) sells item 1; 200 (invoice form) sells item 2 to customer 7 of group 21; 300 (form 11, posted)
// sells item 3 to customer 8 of group 21. Company 2 has its own goods root 1.
const QString Fixture = QStringLiteral(
    "DELETE FROM Sal.Tbl_HeadDocument; TRUNCATE Sal.Tbl_GroupObjectDetail, Sal.Tbl_GroupCustomerDetail,"
    " Sal.Tbl_GroupObject, Sal.Tbl_GroupCustomer;"
    "DELETE FROM Tbl_Clr_DefineObject; DELETE FROM Sal.Tbl_DefineForm;"
    "INSERT INTO Tbl_Clr_DefineObject (Company, RecNo, CodeObject, NameObject, RNScruple) VALUES"
    " (1, 1, '1000001', 'پیچ', 101), (1, 2, '1000002', 'مهره', 101), (1, 3, '1000003', 'واشر', 101),"
    " (1, 4, '1000004', 'چرخ', 101);"
    "INSERT INTO Sal.Tbl_DefineForm (Company, RecNo, IndexKind, FormCode, FormName, IndexSpecial) VALUES"
    " (1, 11, 3001, '01', 'پیش فاکتور', 1), (1, 12, 3002, '02', 'فاکتور', 2);"
    "INSERT INTO Sal.Tbl_GroupObject (Company, RecNo, RNChild, GroupCode, GroupName) VALUES"
    " (1, 1, 0, '', 'گروه كالا'), (1, 10, 1, '01', 'ابزار'), (1, 11, 1, '02', 'قطعات'),"
    " (1, 12, 11, '0201', 'واشرها'), (2, 1, 0, '', 'گروه كالا'), (2, 10, 1, '01', 'دیگر');"
    "INSERT INTO Sal.Tbl_GroupObjectDetail (Company, RecNo, RefObject, RefGroup) VALUES"
    " (1, 1, 1, 10), (1, 2, 2, 10), (1, 3, 3, 12);"
    "INSERT INTO Sal.Tbl_GroupCustomer (Company, RecNo, IndexKind, RNChild, GroupCode, GroupName) VALUES"
    " (1, 20, 1, 0, '', 'مشتري'), (1, 21, 1, 20, '01', 'عمده'), (1, 22, 1, 20, '02', 'خرده'),"
    " (1, 23, 1, 22, '0201', 'شهری'), (1, 30, 2, 0, '', 'مشتري'), (1, 31, 2, 30, '01', 'شمال'),"
    " (1, 32, 2, 31, '0101', 'گیلان'), (2, 20, 1, 0, '', 'مشتري');"
    "INSERT INTO Sal.Tbl_GroupCustomerDetail (Company, RecNo, RefGroup, RefCustomer) VALUES"
    " (1, 1, 21, 7), (1, 2, 21, 8), (1, 3, 32, 7), (1, 4, 23, 9);"
    "INSERT INTO Sal.Tbl_HeadDocument (Company, RecNo, FiscalYear, DocumentNo, RefForm, RefProcess, "
    "RefCustomer,"
    " RefGroupCustomer, IndexStatus, AdvertNo) VALUES (1, 100, '1403/01/01', 1, 11, 1, 9, 23, 1, NULL),"
    " (1, 200, '1403/01/01', 2, 12, 1, 7, 21, 1, NULL), (1, 300, '1403/01/01', 3, 11, 1, 8, 21, 2, 57);"
    "INSERT INTO Sal.Tbl_DetailDocument (Company, DRecNo, RefRecNo, Row, KindOfService, RNObject, Qty) VALUES"
    " (1, 1001, 100, 1, 1, 1, 1), (1, 2001, 200, 1, 1, 2, 1), (1, 3001, 300, 1, 1, 3, 1),"
    " (1, 3002, 300, 2, 2, 4, 1);");

// Runs sql as the installation's role: empty when it went through, else the server's message.
QString fInstallationMessage(const QString &sql)
{
    const PgResult result = fExecText(QSqlDatabase::database(TestDatabase::Installation, false), sql);
    return result.ok() ? QString() : result.error();
}

// A user's direct statement inside a transaction rolled back: the server's message, or "rows N".
QString fUserStatement(const QString &sql)
{
    QSqlQuery q(QSqlDatabase::database(Connection::Main));
    q.exec(QStringLiteral("BEGIN"));
    QString outcome;
    if (q.exec(sql)) {
        outcome = QStringLiteral("rows %1").arg(q.numRowsAffected());
    } else {
        outcome = q.lastError().databaseText().section(u'\n', 0, 0);
        outcome.remove(QRegularExpression(QStringLiteral("^[A-Z]+:\\s+")));
    }
    QSqlQuery(QSqlDatabase::database(Connection::Main)).exec(QStringLiteral("ROLLBACK"));
    return outcome;
}
} // namespace

// The group trees of sales on the server: codes proposed under a lock, the path of names, members or
// sub-groups, issued groups and members kept, the account copy within one grouping, rights and companies.
class tst_SaleGroups : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        Session.CompanyCode = 1;
        QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (1, "
                                    "'یک'), (2, 'دو') ON CONFLICT DO NOTHING;"
                                    "INSERT INTO Sal.Tbl_DefineCustomer (Company, RecNo, CustomerCode) VALUES "
                                    "(1, 7, '7'), (1, 8, '8'), (1, 9, '9'), (1, 11, '11'), (2, 12, '12')")));
        pAddUser(Manager, QStringLiteral("مدیر فروش"), Password, GroupRights);
        pAddUser(NoRight, QStringLiteral("بی حق"), Password);
        pAddUser(Stranger, QStringLiteral("مدیر دیگر"), Password, GroupRights, 2);
        pAddUser(MainOnly, QStringLiteral("گروه اصلی"), Password, {3019, 3020, 3021, 3022, 3023});
        pAddUser(Accounts, QStringLiteral("معین گروه"), Password, {3132});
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
        QVERIFY(fRunAsSteps(Fixture));
    }

    // The code of a new child: the parent's code and the next number of its own children, two digits at
    // least, past segments that are not numbers and past codes the tree holds already.
    void nextCode_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("parent");
        QTest::addColumn<QString>("code");
        QTest::newRow("root's next child") << QString() << "Object" << 1 << "03";
        QTest::newRow("first child")
            << "INSERT INTO Sal.Tbl_GroupObject (Company, RecNo, RNChild, GroupCode, GroupName) VALUES "
               "(1, 13, 1, '03', 'خالی')"
            << "Object" << 13 << "0301";
        QTest::newRow("children only, not deeper codes")
            << "INSERT INTO Sal.Tbl_GroupObject (Company, RecNo, RNChild, GroupCode, GroupName) VALUES "
               "(1, 50, 11, '0202', 'دوم'), (1, 51, 50, '020299', 'ژرف')"
            << "Object" << 11 << "0203";
        QTest::newRow("hundredth child")
            << "INSERT INTO Sal.Tbl_GroupObject (Company, RecNo, RNChild, GroupCode, GroupName) SELECT 1, "
               "100 + "
               "n, 11, '02' || lpad(n::text, 2, '0'), 'ش' || n FROM generate_series(2, 99) n"
            << "Object" << 11 << "02100";
        QTest::newRow("a segment not a number")
            << "INSERT INTO Sal.Tbl_GroupObject (Company, RecNo, RNChild, GroupCode, GroupName) VALUES "
               "(1, 50, 11, '02AB', 'حرفی'), (1, 51, 11, '02x7', 'درهم')"
            << "Object" << 11 << "0202";
        QTest::newRow("code taken elsewhere in the tree")
            << "INSERT INTO Sal.Tbl_GroupObject (Company, RecNo, RNChild, GroupCode, GroupName) SELECT 1, "
               "100 + "
               "n, 11, '02' || lpad(n::text, 2, '0'), 'ش' || n FROM generate_series(2, 99) n;"
               "INSERT INTO Sal.Tbl_GroupObject (Company, RecNo, RNChild, GroupCode, GroupName) VALUES "
               "(1, 300, 110, '02100', 'کوتاه')"
            << "Object" << 11 << "02101";
        QTest::newRow("customer grouping") << QString() << "Customer" << 22 << "0202";
        QTest::newRow("each grouping its own codes") << QString() << "Customer" << 30 << "02";
    }

    void nextCode()
    {
        QFETCH(QString, setup);
        QFETCH(QString, kind);
        QFETCH(int, parent);
        QFETCH(QString, code);
        if (!setup.isEmpty()) QVERIFY(fRun(setup));
        QCOMPARE(fValue(QStringLiteral("SELECT Sal.Fun_NextGroupCode(?, 1, ?)"), {kind, parent}), code);
        // The proposal goes in as it is.
        const QString table = kind == u"Object" ? QStringLiteral("Sal.Tbl_GroupObject")
                                                : QStringLiteral("Sal.Tbl_GroupCustomer");
        const QString tree = kind == u"Object" ? QString() : QStringLiteral(", IndexKind");
        QCOMPARE(fInstallationMessage(
                     QStringLiteral("INSERT INTO %1 (Company, RecNo, RNChild, GroupCode, GroupName%2) "
                                    "SELECT 1, 999, RecNo, '%3', 'تازه'%2 FROM %1 WHERE Company = 1 "
                                    "AND RecNo = %4")
                         .arg(table, tree, code)
                         .arg(parent)),
                 QString());
    }

    // Two managers adding under one parent at once: the second waits for the first's code and takes the next.
    void nextCodeUnderLock()
    {
        QCOMPARE(fConnectAs(1, Manager, Password), QString());
        QSqlQuery q(QSqlDatabase::database(Connection::Main));
        QVERIFY(q.exec(QStringLiteral("BEGIN")));
        QVERIFY(q.exec(
            QStringLiteral("INSERT INTO Sal.Tbl_GroupObject (Company, RecNo, RNChild, GroupCode, GroupName) "
                           "VALUES (1, 60, 1, Sal.Fun_NextGroupCode('Object', 1, 1), 'اول')")));
        const QString second = fSecondSessionAfterWait(
            1, Manager, Password,
            QStringLiteral("INSERT INTO Sal.Tbl_GroupObject (Company, RecNo, RNChild, GroupCode, GroupName) "
                           "VALUES (1, 61, 1, Sal.Fun_NextGroupCode('Object', 1, 1), 'دوم')"),
            [&] { return q.exec(QStringLiteral("COMMIT")); });
        QCOMPARE(second, QStringLiteral("done"));
        QCOMPARE(
            fValue(QStringLiteral("SELECT string_agg(GroupCode, ',' ORDER BY RecNo) FROM Sal.Tbl_GroupObject "
                                  "WHERE Company = 1 AND RecNo IN (60, 61)")),
            QStringLiteral("03,04"));
    }

    // On a random tree of some hundreds of groups the path of names and of keys equals a recursive walk of
    // the parents, also after a group's segment changed, which its whole subtree's codes follow.
    void routerMatchesTree()
    {
        QVERIFY(fRun(QStringLiteral(
            "SELECT setseed(0.42);"
            "DO $$ DECLARE v_parent integer; BEGIN"
            " FOR n IN 1000..1600 LOOP"
            "  SELECT RecNo INTO v_parent FROM Sal.Tbl_GroupObject WHERE Company = 1 AND RecNo NOT IN (10, "
            "12)"
            "   ORDER BY random() LIMIT 1;"
            "  INSERT INTO Sal.Tbl_GroupObject (Company, RecNo, RNChild, GroupCode, GroupName)"
            "   VALUES (1, n, v_parent, Sal.Fun_NextGroupCode('Object', 1, v_parent), 'گروه ' || n);"
            " END LOOP; END $$;")));
        const QString compare = QStringLiteral(
            "WITH RECURSIVE walk AS ("
            " SELECT RecNo, Router, '{' || RecNo || '}' AS Keys, GroupName::text AS Names, GroupCode::text "
            "AS Code"
            "   FROM Sal.Tbl_GroupObject WHERE Company = 1 AND RNChild = 0"
            " UNION ALL"
            " SELECT g.RecNo, g.Router, w.Keys || '{' || g.RecNo || '}', w.Names || '->' || g.GroupName, "
            "w.Code"
            "   FROM Sal.Tbl_GroupObject g JOIN walk w ON g.Company = 1 AND g.RNChild = w.RecNo)"
            " SELECT count(*) || ':' || count(*) FILTER (WHERE w.Router = w.Keys AND"
            " Sal.Fun_Router(1, w.Router, 'Object') = w.Names)"
            " || ':' || (SELECT count(*) FROM Sal.Tbl_GroupObject c JOIN Sal.Tbl_GroupObject p ON p.Company "
            "= c.Company"
            "   AND p.RecNo = c.RNChild WHERE c.Company = 1 AND left(c.GroupCode, length(p.GroupCode)) <> "
            "p.GroupCode)"
            " FROM walk w");
        QCOMPARE(fValue(compare), QStringLiteral("605:605:0"));
        // A group with a deep subtree takes another segment and its subtree follows in the same statement.
        const QString top = fValue(QStringLiteral("SELECT p.RecNo FROM Sal.Tbl_GroupObject p WHERE p.Company "
                                                  "= 1 AND p.RNChild = 1 AND p.RecNo >= 1000 "
                                                  "ORDER BY (SELECT count(*) FROM Sal.Tbl_GroupObject d "
                                                  "WHERE d.Router LIKE p.Router || '_%') DESC LIMIT 1"));
        QVERIFY(fRun(
            QStringLiteral("UPDATE Sal.Tbl_GroupObject SET GroupCode = 'Z9' WHERE Company = 1 AND RecNo = ") +
            top));
        QCOMPARE(fValue(compare), QStringLiteral("605:605:0"));
        QCOMPARE(
            fValue(QStringLiteral(
                       "SELECT bool_and(d.GroupCode LIKE 'Z9%') AND count(*) > 3 FROM Sal.Tbl_GroupObject d "
                       "JOIN Sal.Tbl_GroupObject p ON p.Company = 1 AND p.RecNo = ? "
                       "WHERE d.Company = 1 AND d.Router LIKE p.Router || '%'"),
                   {top.toInt()}),
            QStringLiteral("true"));
    }

    // A group holds members or sub-groups, never both, for a user's role as for the installation's.
    void membersOrChildren_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("message");
        const QString members = QStringLiteral("برای شاخه انتخابی زیر شاخه معرفی شده است.");
        QTest::newRow("item into a group with sub-groups")
            << "INSERT INTO Sal.Tbl_GroupObjectDetail (Company, RecNo, RefObject, RefGroup) VALUES (1, 9, 4, "
               "11)"
            << members;
        QTest::newRow("item moved onto a group with sub-groups")
            << "UPDATE Sal.Tbl_GroupObjectDetail SET RefGroup = 1 WHERE Company = 1 AND RecNo = 1" << members;
        QTest::newRow("sub-group under a group with items")
            << "INSERT INTO Sal.Tbl_GroupObject (Company, RecNo, RNChild, GroupCode, GroupName) VALUES (1, "
               "70, 10, "
               "'0101', 'زیر')"
            << QStringLiteral("برای شاخه انتخابی کالا معرفی شده است.");
        QTest::newRow("customer into a group with sub-groups")
            << "INSERT INTO Sal.Tbl_GroupCustomerDetail (Company, RecNo, RefGroup, RefCustomer) VALUES (1, "
               "9, 22, 7)"
            << members;
        QTest::newRow("sub-group under a group with customers")
            << "INSERT INTO Sal.Tbl_GroupCustomer (Company, RecNo, IndexKind, RNChild, GroupCode, GroupName) "
               "VALUES "
               "(1, 70, 2, 32, '010101', 'زیر')"
            << QStringLiteral("برای شاخه انتخابی مشتری معرفی شده است.");
        QTest::newRow("sub-group under the other grouping's group")
            << "INSERT INTO Sal.Tbl_GroupCustomer (Company, RecNo, IndexKind, RNChild, GroupCode, GroupName) "
               "VALUES "
               "(1, 70, 1, 31, '0102', 'زیر')"
            << QStringLiteral("گروه بالاتر در این درخت یافت نشد.");
        QTest::newRow("code outside the parent's")
            << "INSERT INTO Sal.Tbl_GroupObject (Company, RecNo, RNChild, GroupCode, GroupName) VALUES (1, "
               "70, 11, "
               "'0301', 'بیرون')"
            << QStringLiteral("کد گروه باید با کد گروه بالاتر آغاز شود و از آن بلندتر باشد.");
        QTest::newRow("group moved")
            << "UPDATE Sal.Tbl_GroupObject SET RNChild = 10 WHERE Company = 1 AND RecNo = 12"
            << QStringLiteral("جای گروه در درخت قابل تغییر نیست.");
        QTest::newRow("group with sub-groups deleted")
            << "DELETE FROM Sal.Tbl_GroupCustomer WHERE Company = 1 AND RecNo = 22" << members;
        // A member is a customer of the group's company.
        QTest::newRow("another company's customer")
            << "INSERT INTO Sal.Tbl_GroupCustomerDetail (Company, RecNo, RefGroup, RefCustomer) VALUES (1, 9, 21, "
               "12)"
            << QStringLiteral("insert or update on table \"tbl_groupcustomerdetail\" violates foreign key "
                              "constraint \"fk_tbl_groupcustomerdetail_tbl_definecustomer\"");
    }

    void membersOrChildren()
    {
        QFETCH(QString, sql);
        QFETCH(QString, message);
        QVERIFY2(fInstallationMessage(sql).contains(message), qPrintable(fInstallationMessage(sql)));
        QCOMPARE(fConnectAs(1, Manager, Password), QString());
        QCOMPARE(fUserStatement(sql), message);
    }

    // A member and a sub-group put into one empty group at the same moment: the second writer waits for the
    // first and is then refused.
    void membersAndChildrenAtOnce()
    {
        QVERIFY(fRun(
            QStringLiteral("INSERT INTO Sal.Tbl_GroupObject (Company, RecNo, RNChild, GroupCode, GroupName) "
                           "VALUES (1, 13, 1, '03', 'خالی')")));
        QCOMPARE(fConnectAs(1, Manager, Password), QString());
        QSqlQuery q(QSqlDatabase::database(Connection::Main));
        QVERIFY(q.exec(QStringLiteral("BEGIN")));
        QVERIFY(q.exec(
            QStringLiteral("INSERT INTO Sal.Tbl_GroupObjectDetail (Company, RecNo, RefObject, RefGroup) "
                           "VALUES (1, 9, 4, 13)")));
        const QString second = fSecondSessionAfterWait(
            1, Manager, Password,
            QStringLiteral("INSERT INTO Sal.Tbl_GroupObject (Company, RecNo, RNChild, GroupCode, GroupName) "
                           "VALUES (1, 14, 13, '0301', 'زیر')"),
            [&] { return q.exec(QStringLiteral("COMMIT")); });
        QVERIFY2(second.contains(QStringLiteral("برای شاخه انتخابی کالا معرفی شده است.")),
                 qPrintable(second));
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT count(*) FROM Sal.Tbl_GroupObject WHERE Company = 1 AND RNChild = 13")),
                 QStringLiteral("0"));
    }

    // A group or member on an issued invoice (an invoice form's document, or a posted one) stays as it is for
    // a user's role writing by hand; one on a plain unposted document does not.
    void issuedHeld_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("message");
        const QString invoice = QStringLiteral("به دلیل صدور فاکتور فروش امکان تغییر وجود ندارد.");
        const QString posted = QStringLiteral("به دلیل صدور سند حسابداری امکان تغییر وجود ندارد.");
        QTest::newRow("item on an invoice removed")
            << "DELETE FROM Sal.Tbl_GroupObjectDetail WHERE Company = 1 AND RefObject = 2" << invoice;
        QTest::newRow("item on a posted document removed")
            << "DELETE FROM Sal.Tbl_GroupObjectDetail WHERE Company = 1 AND RefObject = 3" << posted;
        QTest::newRow("group of a sold item renamed")
            << "UPDATE Sal.Tbl_GroupObject SET GroupName = 'دیگر' WHERE Company = 1 AND RecNo = 10"
            << invoice;
        QTest::newRow("parent of a sold item's group recoded")
            << "UPDATE Sal.Tbl_GroupObject SET GroupCode = '07' WHERE Company = 1 AND RecNo = 11" << posted;
        QTest::newRow("group with a sold item deleted with it")
            << "DELETE FROM Sal.Tbl_GroupObjectDetail WHERE Company = 1 AND RefGroup = 10;"
               "DELETE FROM Sal.Tbl_GroupObject WHERE Company = 1 AND RecNo = 10"
            << invoice;
        QTest::newRow("item sold on a plain document removed")
            << "DELETE FROM Sal.Tbl_GroupObjectDetail WHERE Company = 1 AND RefObject = 1"
            << "rows 1";
        QTest::newRow("customer invoiced in the group removed")
            << "DELETE FROM Sal.Tbl_GroupCustomerDetail WHERE Company = 1 AND RecNo = 1" << invoice;
        QTest::newRow("customer posted in the group moved")
            << "UPDATE Sal.Tbl_GroupCustomerDetail SET RefGroup = 23 WHERE Company = 1 AND RecNo = 2"
            << posted;
        QTest::newRow("invoiced group renamed")
            << "UPDATE Sal.Tbl_GroupCustomer SET GroupNameEN = 'Wholesale' WHERE Company = 1 AND RecNo = 21"
            << posted;
        QTest::newRow("invoiced group's accounts")
            << "UPDATE Sal.Tbl_GroupCustomer SET RefMoein1 = 5 WHERE Company = 1 AND RecNo = 21" << posted;
        QTest::newRow("same customer in a group the invoice does not name")
            << "DELETE FROM Sal.Tbl_GroupCustomerDetail WHERE Company = 1 AND RecNo = 3"
            << "rows 1";
        QTest::newRow("group of a plain document's customer renamed")
            << "UPDATE Sal.Tbl_GroupCustomer SET GroupName = 'شهر' WHERE Company = 1 AND RecNo = 23"
            << "rows 1";
    }

    void issuedHeld()
    {
        QFETCH(QString, sql);
        QFETCH(QString, message);
        QCOMPARE(fConnectAs(1, Manager, Password), QString());
        QSqlQuery q(QSqlDatabase::database(Connection::Main));
        QString outcome;
        const QStringList statements = sql.split(u';');
        QVERIFY(q.exec(QStringLiteral("BEGIN")));
        for (const QString &statement : statements) {
            if (q.exec(statement)) {
                outcome = QStringLiteral("rows %1").arg(q.numRowsAffected());
                continue;
            }
            outcome = q.lastError().databaseText().section(u'\n', 0, 0);
            outcome.remove(QRegularExpression(QStringLiteral("^[A-Z]+:\\s+")));
            break;
        }
        QVERIFY(q.exec(QStringLiteral("ROLLBACK")));
        QCOMPARE(outcome, message);
    }

    // A customer group's accounts are what its invoices' vouchers take: an invoice not yet posted leaves them
    // free (its voucher was refused for want of them), its name stays; once posted, they are held too.
    void accountsFreeUntilPosted()
    {
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Sal.Tbl_GroupCustomer (Company, RecNo, IndexKind, RNChild, GroupCode, GroupName) "
            "VALUES (1, 25, 1, 20, '03', 'صادرات');"
            "INSERT INTO Sal.Tbl_GroupCustomerDetail (Company, RecNo, RefGroup, RefCustomer) VALUES (1, 5, "
            "25, 11);"
            "INSERT INTO Sal.Tbl_HeadDocument (Company, RecNo, FiscalYear, DocumentNo, RefForm, RefProcess, "
            "RefCustomer, RefGroupCustomer, IndexStatus) VALUES (1, 500, '1403/01/01', 5, 12, 1, 11, 25, "
            "1)")));
        QCOMPARE(fConnectAs(1, Manager, Password), QString());
        const QString accounts =
            QStringLiteral("UPDATE Sal.Tbl_GroupCustomer SET RefMoein2 = 5 WHERE Company = 1 AND RecNo = 25");
        QCOMPARE(fUserStatement(accounts), QStringLiteral("rows 1"));
        QCOMPARE(fUserStatement(QStringLiteral(
                     "UPDATE Sal.Tbl_GroupCustomer SET GroupName = 'دیگر' WHERE Company = 1 AND RecNo = 25")),
                 QStringLiteral("به دلیل صدور فاکتور فروش امکان تغییر وجود ندارد."));
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT Sal.Fun_GroupIssued('Customer', 1, 25, NULL, false, true) IS NULL")),
                 QStringLiteral("true"));
        // Copied down from the root, the invoiced group takes them; the posted group 21 keeps its own.
        QVERIFY(fRun(QStringLiteral(
            "UPDATE Sal.Tbl_GroupCustomer SET RefMoein2 = 6 WHERE Company = 1 AND RecNo = 20")));
        QString copied;
        QCOMPARE(fUserMessage(QStringLiteral("SELECT Sal.SP_CopyGroupMoein(1, 20)"), {}, &copied), QString());
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT string_agg(RecNo || ':' || coalesce(RefMoein2, 0), ' ' ORDER BY "
                     "RecNo) FROM Sal.Tbl_GroupCustomer WHERE Company = 1 AND RecNo IN (21, 25)")),
                 QStringLiteral("21:0 25:6"));
        QVERIFY(fRunAsSteps(
            QStringLiteral("INSERT INTO Sal.Tbl_HeadDocument (Company, RecNo, FiscalYear, DocumentNo, "
                           "RefForm, RefProcess, RefCustomer, RefGroupCustomer, IndexStatus, AdvertNo) "
                           "VALUES (1, 501, '1403/01/01', 6, 11, 1, 11, 25, 2, 58)")));
        QCOMPARE(fUserStatement(accounts),
                 QStringLiteral("به دلیل صدور سند حسابداری امکان تغییر وجود ندارد."));
    }

    // An item taken off its group while an invoice that sells it is being saved: the removal waits for the
    // invoice and is then refused.
    void issuedAtTheSameMoment()
    {
        const QSqlDatabase installation = QSqlDatabase::database(TestDatabase::Installation, false);
        QVERIFY(
            fExecText(installation,
                      QStringLiteral("BEGIN;"
                                     "INSERT INTO Sal.Tbl_HeadDocument (Company, RecNo, FiscalYear, "
                                     "DocumentNo, RefForm, RefProcess, IndexStatus) VALUES (1, 400, "
                                     "'1403/01/01', 4, 12, 1, 1);"
                                     "INSERT INTO Sal.Tbl_DetailDocument (Company, DRecNo, RefRecNo, "
                                     "Row, KindOfService, RNObject, Qty) VALUES (1, 4001, 400, 1, 1, 1, 1)"))
                .ok());
        const QString second = fSecondSessionAfterWait(
            1, Manager, Password,
            QStringLiteral("DELETE FROM Sal.Tbl_GroupObjectDetail WHERE Company = 1 AND RefObject = 1"),
            [&] { return fExecText(installation, QStringLiteral("COMMIT")).ok(); });
        QVERIFY2(second.contains(QStringLiteral("به دلیل صدور فاکتور فروش امکان تغییر وجود ندارد.")),
                 qPrintable(second));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Sal.Tbl_GroupObjectDetail WHERE RefObject = 1")),
                 QStringLiteral("1"));
    }

    // The accounts copy down a main-grouping group's own subtree, found by keys: the sub grouping's groups
    // of the same code prefix keep theirs, and so does a group with an invoiced member.
    void copyMoeinByKey()
    {
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Sal.Tbl_GroupCustomer (Company, RecNo, IndexKind, RNChild, GroupCode, GroupName) "
            "VALUES"
            " (1, 24, 1, 22, '0202', 'مرکز'), (1, 33, 2, 30, '02', 'جنوب'), (1, 34, 2, 33, '0201', 'فارس');"
            "UPDATE Sal.Tbl_GroupCustomer SET RefMoein1 = 41, RefMoein2 = 42, RefMoein5 = 45"
            " WHERE Company = 1 AND RecNo = 22;")));
        QCOMPARE(fConnectAs(1, Manager, Password), QString());
        QString copied;
        QCOMPARE(fUserMessage(QStringLiteral("SELECT Sal.SP_CopyGroupMoein(1, 22)"), {}, &copied), QString());
        QCOMPARE(copied, QStringLiteral("2"));
        QCOMPARE(
            fValue(QStringLiteral("SELECT string_agg(RecNo || ':' || concat_ws('/', RefMoein1, RefMoein2, "
                                  "RefMoein3, RefMoein4, RefMoein5), ' ' ORDER BY RecNo) FROM "
                                  "Sal.Tbl_GroupCustomer WHERE Company = 1")),
            QStringLiteral("20: 21: 22:41/42/45 23:41/42/45 24:41/42/45 30: 31: 32: 33: 34:"));
        // From the root, the invoiced group 21 keeps its empty accounts.
        QVERIFY(fRun(QStringLiteral(
            "UPDATE Sal.Tbl_GroupCustomer SET RefMoein3 = 43 WHERE Company = 1 AND RecNo = 20")));
        QCOMPARE(fUserMessage(QStringLiteral("SELECT Sal.SP_CopyGroupMoein(1, 20)"), {}, &copied), QString());
        QCOMPARE(copied, QStringLiteral("3"));
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT string_agg(RecNo || ':' || concat_ws('/', RefMoein1, RefMoein3), ' ' "
                     "ORDER BY RecNo) FROM Sal.Tbl_GroupCustomer WHERE Company = 1 AND IndexKind = 1")),
                 QStringLiteral("20:43 21: 22:43 23:43 24:43"));
    }

    // A voucher line that names a sale group by key carries the group's own detail code, or none; lines
    // that name no group pass. Written by the installation's role: the rule holds for every writer.
    void voucherLineGroupCode_data()
    {
        QTest::addColumn<QString>("columns");
        QTest::addColumn<QString>("values");
        QTest::addColumn<bool>("refused");
        QTest::newRow("no group, no code") << ""
                                           << "" << false;
        QTest::newRow("a code, no group") << ", CodeFormal"
                                          << ", '0101'" << false;
        QTest::newRow("goods group, no code") << ", RNSaleGroupObject"
                                              << ", 10" << false;
        QTest::newRow("goods group, its code") << ", RNSaleGroupObject, CodeFormal"
                                               << ", 10, '01'" << false;
        QTest::newRow("goods group, another code") << ", RNSaleGroupObject, CodeFormal"
                                                   << ", 10, '09'" << true;
        QTest::newRow("customer group, another code") << ", RNSaleGroupCustomer, CodeFormal"
                                                      << ", 21, '09'" << true;
    }
    void voucherLineGroupCode()
    {
        QFETCH(QString, columns);
        QFETCH(QString, values);
        QFETCH(bool, refused);
        QVERIFY(fRun(QStringLiteral(
            "UPDATE Sal.Tbl_GroupObject SET CodeFormal = nullif(GroupCode, '') WHERE Company = 1")));
        const QString error = fInstallationMessage(
            QStringLiteral(
                "INSERT INTO Tbl_Acc_HeadDocumentAccounting (Company, RecNo, FiscalYear, DocumentNo, "
                "AdvertNo, DocumentDate) VALUES (1, 1, '1403/01/01', 1, 1, '1403/01/02');"
                "INSERT INTO Tbl_Acc_DetailDocumentAccounting (Company, DRecNo, RefRecNo%1) "
                "VALUES (1, 1, 1%2)")
                .arg(columns, values));
        QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Acc_DetailDocumentAccounting; "
                                    "DELETE FROM Tbl_Acc_HeadDocumentAccounting")));
        if (refused)
            QVERIFY2(error.contains(QStringLiteral("کد تفضیلی گروه تغییر کرده است")), qPrintable(error));
        else
            QVERIFY2(error.isEmpty(), qPrintable(error));
    }

    // A user of company 2 sees none of company 1's groups, members or their names along a path, and its
    // writes reach none of them.
    void otherCompanyInvisible()
    {
        QCOMPARE(fConnectAs(2, Stranger, Password), QString());
        QString value;
        QCOMPARE(fUserMessage(
                     QStringLiteral(
                         "SELECT (SELECT count(*) FROM Sal.Tbl_GroupObject) || ':' || (SELECT count(*) FROM "
                         "Sal.Tbl_GroupObjectDetail) || ':' || (SELECT count(*) FROM Sal.Tbl_GroupCustomer) "
                         "|| ':' || (SELECT count(*) FROM Sal.Tbl_GroupCustomerDetail) || ':' || "
                         "coalesce(Sal.Fun_Router(1, '{1}{11}{12}', 'Object'), '-') || ':' || "
                         "coalesce(Sal.Fun_Router(1, '{20}{21}', 'Customer'), '-')"),
                     {}, &value),
                 QString());
        QCOMPARE(value, QStringLiteral("2:0:1:0:-:-"));
        QCOMPARE(fUserStatement(
                     QStringLiteral("UPDATE Sal.Tbl_GroupObject SET GroupName = 'x' WHERE Company = 1")),
                 QStringLiteral("rows 0"));
        QCOMPARE(fUserStatement(QStringLiteral("DELETE FROM Sal.Tbl_GroupCustomerDetail")),
                 QStringLiteral("rows 0"));
        QVERIFY(!fUserStatement(QStringLiteral("SELECT Sal.Fun_GroupIssued('Object', 1, 10)")).isEmpty());
        QVERIFY(fUserStatement(QStringLiteral("SELECT Sal.Fun_GroupIssued('Object', 1, 10)"))
                    .contains(QStringLiteral("permission denied")));
        QCOMPARE(fUserStatement(QStringLiteral("SELECT Sal.SP_CopyGroupMoein(1, 22)")),
                 QStringLiteral("گروه انتخابی یافت نشد."));
        // Its own path reads.
        QCOMPARE(
            fUserMessage(QStringLiteral("SELECT Sal.Fun_Router(2, Router, 'Object') FROM Sal.Tbl_GroupObject "
                                        "WHERE RecNo = 10"),
                         {}, &value),
            QString());
        QCOMPARE(value, QStringLiteral("گروه كالا->دیگر"));
    }

    // The customer groupings' rights go by the grouping a row is in, and the accounts' right changes the
    // accounts alone.
    void groupingRights_data()
    {
        QTest::addColumn<int>("user");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("main grouping's group")
            << MainOnly
            << "INSERT INTO Sal.Tbl_GroupCustomer (Company, RecNo, IndexKind, "
               "RNChild, GroupCode, GroupName) VALUES (1, 80, 1, 20, '09', 'x')"
            << true;
        QTest::newRow("sub grouping's group")
            << MainOnly
            << "INSERT INTO Sal.Tbl_GroupCustomer (Company, RecNo, IndexKind, "
               "RNChild, GroupCode, GroupName) VALUES (1, 80, 2, 30, '09', 'x')"
            << false;
        QTest::newRow("main grouping's member")
            << MainOnly << "DELETE FROM Sal.Tbl_GroupCustomerDetail WHERE RecNo = 4" << true;
        QTest::newRow("sub grouping's member")
            << MainOnly << "DELETE FROM Sal.Tbl_GroupCustomerDetail WHERE RecNo = 3" << false;
        QTest::newRow("sub grouping's member moved into the main grouping")
            << MainOnly << "UPDATE Sal.Tbl_GroupCustomerDetail SET RefGroup = 23 WHERE RecNo = 3" << false;
        QTest::newRow("main grouping's member moved within it")
            << MainOnly << "UPDATE Sal.Tbl_GroupCustomerDetail SET RefGroup = 21 WHERE RecNo = 4" << true;
        QTest::newRow("main group moved into the sub grouping")
            << MainOnly << "UPDATE Sal.Tbl_GroupCustomer SET IndexKind = 2 WHERE RecNo = 23" << false;
        QTest::newRow("sub group renamed")
            << MainOnly << "UPDATE Sal.Tbl_GroupCustomer SET GroupName = 'x' WHERE RecNo = 31" << false;
        QTest::newRow("accounts with the accounts' right")
            << Accounts << "UPDATE Sal.Tbl_GroupCustomer SET RefMoein2 = 9 WHERE RecNo = 23" << true;
        QTest::newRow("name with the accounts' right")
            << Accounts << "UPDATE Sal.Tbl_GroupCustomer SET GroupName = 'x', RefMoein2 = 9 WHERE RecNo = 23"
            << false;
        QTest::newRow("copy with the accounts' right")
            << Accounts << "SELECT Sal.SP_CopyGroupMoein(1, 22)" << true;
    }

    void groupingRights()
    {
        QFETCH(int, user);
        QFETCH(QString, sql);
        QFETCH(bool, allowed);
        QVERIFY(fRun(QStringLiteral("UPDATE Sal.Tbl_GroupCustomer SET RefMoein1 = 1 WHERE RecNo = 22")));
        QCOMPARE(fConnectAs(1, user, Password), QString());
        const QString outcome = fUserStatement(sql);
        QVERIFY2(outcome.startsWith(QStringLiteral("rows 1")) == allowed, qPrintable(outcome));
        if (!allowed) QVERIFY2(outcome.contains(QStringLiteral("permission denied")), qPrintable(outcome));
    }

    // An empty tree gets its root from whichever user of the company opens it first, once, and only its own
    // company's.
    void rootForAnyUser()
    {
        QVERIFY(fRun(QStringLiteral("TRUNCATE Sal.Tbl_GroupObjectDetail, Sal.Tbl_GroupCustomerDetail, "
                                    "Sal.Tbl_GroupObject, Sal.Tbl_GroupCustomer")));
        QCOMPARE(fConnectAs(1, NoRight, Password), QString());
        QString first, again, sub;
        QCOMPARE(fUserMessage(QStringLiteral("SELECT Sal.SP_EnsureGroupRoot('Object', 1)"), {}, &first),
                 QString());
        QCOMPARE(fUserMessage(QStringLiteral("SELECT Sal.SP_EnsureGroupRoot('Object', 1)"), {}, &again),
                 QString());
        QCOMPARE(again, first);
        QCOMPARE(fUserMessage(QStringLiteral("SELECT Sal.SP_EnsureGroupRoot('Customer', 1, 2)"), {}, &sub),
                 QString());
        QVERIFY(fUserStatement(QStringLiteral("SELECT Sal.SP_EnsureGroupRoot('Object', 2)"))
                    .contains(QStringLiteral("permission denied")));
        // The switch the root's insert used holds nothing after it.
        QVERIFY(fUserStatement(
                    QStringLiteral("INSERT INTO Sal.Tbl_GroupObject (Company, RecNo, RNChild, GroupCode, "
                                   "GroupName) VALUES (1, 80, %1, '01', 'x')")
                        .arg(first))
                    .contains(QStringLiteral("permission denied")));
        QCOMPARE(fValue(QStringLiteral("SELECT string_agg(Company || ':' || coalesce(IndexKind::text, '-') "
                                       "|| ':' || GroupName || ':' || "
                                       "(Router = '{' || RecNo || '}'), ' ' ORDER BY IndexKind NULLS FIRST) "
                                       "FROM (SELECT Company, NULL::smallint "
                                       "AS IndexKind, GroupName, Router, RecNo FROM Sal.Tbl_GroupObject "
                                       "UNION ALL SELECT Company, IndexKind, "
                                       "GroupName, Router, RecNo FROM Sal.Tbl_GroupCustomer) t")),
                 QStringLiteral("1:-:گروه كالا:true 1:2:مشتري:true"));
    }

    // Goods and customer groups are detail accounts: their roots take keys no person, currency or other
    // group has, or the log-in refuses the company.
    void rootsAreDetailAccounts()
    {
        QVERIFY(fRun(QStringLiteral("TRUNCATE Sal.Tbl_GroupObjectDetail, Sal.Tbl_GroupCustomerDetail, "
                                    "Sal.Tbl_GroupObject, Sal.Tbl_GroupCustomer")));
        QVERIFY(
            fRun(QStringLiteral("INSERT INTO Tbl_Acc_DefineValuta (RecNo, Company, CodeFormal, NameValuta) "
                                "VALUES (1, 1, '000001', 'ريال') ON CONFLICT DO NOTHING")));
        QVERIFY(fRun(QStringLiteral("SELECT dbo.ManageDuplicatePK(1, 'dbo', 'View_Acc_ListFormal')")));
        QCOMPARE(fConnectAs(1, NoRight, Password), QString());
        for (const char *call :
             {"SELECT Sal.SP_EnsureGroupRoot('Object', 1)", "SELECT Sal.SP_EnsureGroupRoot('Customer', 1, 1)",
              "SELECT Sal.SP_EnsureGroupRoot('Customer', 1, 2)"})
            QCOMPARE(fUserMessage(QLatin1String(call)), QString());
        QCOMPARE(fValue(QStringLiteral("SELECT coalesce(string_agg(x, ' '), '0') FROM (SELECT RecNo || ':' "
                                       "|| string_agg(StateFormal::text, ',') x FROM dbo.View_Acc_ListFormal "
                                       "WHERE Company = 1 GROUP BY RecNo HAVING count(*) > 1) d")),
                 QStringLiteral("0"));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM dbo.View_Acc_ListFormal WHERE Company = 1 "
                                       "AND StateFormal IN (12, 13)")),
                 QStringLiteral("3"));
    }

    // A user without the rights writes nothing of the trees by hand, whatever the tree or grouping.
    void noRightRefused_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::newRow("new goods group")
            << "INSERT INTO Sal.Tbl_GroupObject (Company, RecNo, RNChild, GroupCode, "
               "GroupName) VALUES (1, 80, 1, '09', 'x')";
        QTest::newRow("goods group renamed")
            << "UPDATE Sal.Tbl_GroupObject SET GroupName = 'x' WHERE RecNo = 11";
        QTest::newRow("goods group deleted") << "DELETE FROM Sal.Tbl_GroupObject WHERE RecNo = 13";
        QTest::newRow("item added") << "INSERT INTO Sal.Tbl_GroupObjectDetail VALUES (9, 1, 4, 10)";
        QTest::newRow("item removed") << "DELETE FROM Sal.Tbl_GroupObjectDetail WHERE RefObject = 1";
        QTest::newRow("main group")
            << "INSERT INTO Sal.Tbl_GroupCustomer (Company, RecNo, IndexKind, RNChild, "
               "GroupCode, GroupName) VALUES (1, 80, 1, 20, '09', 'x')";
        QTest::newRow("sub group")
            << "INSERT INTO Sal.Tbl_GroupCustomer (Company, RecNo, IndexKind, RNChild, "
               "GroupCode, GroupName) VALUES (1, 80, 2, 30, '09', 'x')";
        QTest::newRow("group renamed") << "UPDATE Sal.Tbl_GroupCustomer SET GroupName = 'x' WHERE RecNo = 31";
        QTest::newRow("accounts") << "UPDATE Sal.Tbl_GroupCustomer SET RefMoein1 = 1 WHERE RecNo = 23";
        QTest::newRow("group deleted") << "DELETE FROM Sal.Tbl_GroupCustomer WHERE RecNo = 32";
        QTest::newRow("customer added") << "INSERT INTO Sal.Tbl_GroupCustomerDetail VALUES (9, 1, 32, 8)";
        QTest::newRow("customer removed") << "DELETE FROM Sal.Tbl_GroupCustomerDetail WHERE RecNo = 3";
        QTest::newRow("accounts copied") << "SELECT Sal.SP_CopyGroupMoein(1, 22)";
    }

    void noRightRefused()
    {
        QFETCH(QString, sql);
        QVERIFY(fRun(
            QStringLiteral("INSERT INTO Sal.Tbl_GroupObject (Company, RecNo, RNChild, GroupCode, GroupName) "
                           "VALUES (1, 13, 1, '03', 'خالی');"
                           "UPDATE Sal.Tbl_GroupCustomer SET RefMoein1 = 1 WHERE RecNo = 22")));
        QCOMPARE(fConnectAs(1, NoRight, Password), QString());
        const QString outcome = fUserStatement(sql);
        QVERIFY2(outcome.contains(QStringLiteral("permission denied")), qPrintable(outcome));
    }
};

QTEST_MAIN(tst_SaleGroups)
#include "tst_salegroups.moc"
