#include "TestDatabase.h"
#include "Unit_DM_Sale.h"
#include "UserRoles.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QScopeGuard>
#include <QTest>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
constexpr int Manager = 3;  // every right of the service windows in company 1
constexpr int NoRight = 4;  // a user of company 1 without any
constexpr int Stranger = 5; // a manager of company 2

const QList<int> ServiceRights{3053, 3054, 3055, 3057, 3058, 3059, 3262, 3263};

// Company 1: service groups root 1 > 10 "1" (kind 2) > 11 "101" (services 1 and 2), 12 "2" (kind 1,
// service 3), 13 "3" empty; service 4 is in no group. Document 100 sells service 1 (article kind 2) and item
// 3 (kind 1, the same key as service 3). Company 2 has its own root 1, group 10 and service 1.
const QString Fixture = QStringLiteral(
    "DELETE FROM Tbl_Clr_DetailDocument; DELETE FROM Tbl_Clr_HeadDocument;"
    "DELETE FROM Sal.Tbl_HeadDocument; TRUNCATE Sal.Tbl_GroupServiceDetail, Sal.Tbl_GroupService;"
    "DELETE FROM Sal.Tbl_DefineService; DELETE FROM Sal.Tbl_DefineForm;"
    "INSERT INTO Sal.Tbl_DefineForm (Company, RecNo, IndexKind, FormCode, FormName, IndexSpecial) VALUES"
    " (1, 11, 3001, '01', 'پیش فاکتور', 1);"
    "INSERT INTO Sal.Tbl_GroupService (Company, RecNo, RNChild, GroupCode, GroupName, KindService) VALUES"
    " (1, 1, 0, '', 'گروه خدمات', 0), (1, 10, 1, '1', 'نصب', 2), (1, 11, 10, '101', 'نصب شبکه', 2),"
    " (1, 12, 1, '2', 'حمل', 1), (1, 13, 1, '3', 'خالی', 1), (2, 1, 0, '', 'گروه خدمات', 0),"
    " (2, 10, 1, '1', 'دیگر', 2);"
    "INSERT INTO Sal.Tbl_DefineService (Company, RecNo, ServiceCode, ServiceName, RNScruple, KindService) "
    "VALUES"
    " (1, 1, '1010001', 'نصب کابل', 101, 2), (1, 2, '1010002', 'نصب سوکت', 101, 2),"
    " (1, 3, '2000001', 'حمل بار', 101, 1), (1, 4, '9000001', 'بی گروه', 101, 1), (2, 1, '1000001', 'دیگر', "
    "101, 2);"
    "INSERT INTO Sal.Tbl_GroupServiceDetail (Company, RecNo, RefService, RefGroup) VALUES"
    " (1, 1, 1, 11), (1, 2, 2, 11), (1, 3, 3, 12), (2, 1, 1, 10);"
    "INSERT INTO Sal.Tbl_HeadDocument (Company, RecNo, FiscalYear, DocumentNo, RefForm, RefProcess, "
    "RefCustomer,"
    " IndexStatus) VALUES (1, 100, '1403/01/01', 1, 11, 1, 9, 1);"
    "INSERT INTO Sal.Tbl_DetailDocument (Company, DRecNo, RefRecNo, Row, KindOfService, RNObject, Qty) VALUES"
    " (1, 1001, 100, 1, 2, 1, 1), (1, 1002, 100, 2, 1, 3, 1);");

QString fInstallationMessage(const QString &sql)
{
    const PgResult result = fExecText(QSqlDatabase::database(TestDatabase::Installation, false), sql);
    return result.ok() ? QString() : result.error();
}

// A user's statement run whole (a DO block keeps its semicolons): empty, or the server's message.
QString fUserExec(const QString &sql)
{
    QSqlQuery q(QSqlDatabase::database(Connection::Main));
    return q.exec(sql) ? QString() : q.lastError().databaseText().section(u'\n', 0, 0);
}

QString fInstallationValue(const QString &sql)
{
    QSqlQuery q(QSqlDatabase::database(TestDatabase::Installation, false));
    return q.exec(sql) && q.next() ? q.value(0).toString() : q.lastError().text();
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

// Services and their group tree on the server: codes kept unique, members or sub-groups, the kind shared by
// a subtree, services in use kept, kinds kept, memberships going with their service, rights and companies.
class tst_SaleServices : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        Session.CompanyCode = 1;
        QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (1, "
                                    "'یک'), (2, 'دو') ON CONFLICT DO NOTHING")));
        pAddUser(Manager, QStringLiteral("مدیر خدمات"), Password, ServiceRights);
        pAddUser(NoRight, QStringLiteral("بی حق"), Password);
        pAddUser(Stranger, QStringLiteral("مدیر دیگر"), Password, ServiceRights, 2);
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

    // The root's children are numbered 1, 2, ..., deeper levels add two digits, past codes the tree holds.
    void nextCode_data()
    {
        QTest::addColumn<int>("parent");
        QTest::addColumn<QString>("code");
        QTest::newRow("root") << 1 << "4";
        QTest::newRow("first child") << 12 << "201";
        QTest::newRow("next child") << 10 << "102";
        QTest::newRow("under a deeper group") << 11 << "10101";
    }

    void nextCode()
    {
        QFETCH(int, parent);
        QFETCH(QString, code);
        QCOMPARE(
            fInstallationValue(QStringLiteral("SELECT Sal.Fun_NextGroupCode('Service', 1, %1)").arg(parent)),
            code);
    }

    // 150 children of one group and 150 of the root, each coded by the server as the window does: no two
    // alike, the hundredth child inside its parent's range.
    void hundredFiftyChildren()
    {
        QCOMPARE(fConnectAs(1, Manager, Password), QString());
        const QString insert =
            QStringLiteral("DO $$ BEGIN FOR i IN 1..150 LOOP"
                           " INSERT INTO Sal.Tbl_GroupService (Company, RecNo, RNChild, GroupCode, GroupName)"
                           " VALUES (1, 1000 + i, %1, Sal.Fun_NextGroupCode('Service', 1, %1), 'g' || i);"
                           " END LOOP; END $$");
        QCOMPARE(fUserExec(insert.arg(13)), QString());
        QCOMPARE(fUserExec(insert.arg(1).replace(QStringLiteral("1000 + i"), QStringLiteral("2000 + i"))),
                 QString());
        QString value;
        QCOMPARE(
            fUserMessage(QStringLiteral("SELECT count(DISTINCT GroupCode) || ':' || count(*) || ':' ||"
                                        " (SELECT GroupCode FROM Sal.Tbl_GroupService WHERE RecNo = 1100)"
                                        " || ':' || (SELECT GroupCode FROM Sal.Tbl_GroupService WHERE"
                                        " RecNo = 1150) FROM Sal.Tbl_GroupService WHERE RecNo > 1000"),
                         {}, &value),
            QString());
        QCOMPARE(value, QStringLiteral("300:300:3100:3150"));
        // The unique index refuses a repeated code from any writer.
        QVERIFY(
            fInstallationMessage(QStringLiteral("INSERT INTO Sal.Tbl_GroupService (Company, RecNo, RNChild,"
                                                " GroupCode, GroupName) VALUES (1, 90, 13, '301', 'x')"))
                .contains(QStringLiteral("tbl_groupservice_code")));
    }

    // A group holds sub-groups or services, never both; a group with a detail-account code stays.
    void membersOrChildren_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("message");
        QTest::newRow("sub-group under a group with services")
            << "INSERT INTO Sal.Tbl_GroupService (Company, RecNo, RNChild, GroupCode, GroupName) VALUES (1, "
               "80, "
               "11, '10101', 'x')"
            << "برای شاخه انتخابی خدمات معرفی شده است.";
        QTest::newRow("service into a group with sub-groups")
            << "INSERT INTO Sal.Tbl_GroupServiceDetail VALUES (9, 1, 3, 10)"
            << "برای شاخه انتخابی زیر شاخه معرفی شده است.";
        QTest::newRow("group with sub-groups deleted")
            << "DELETE FROM Sal.Tbl_GroupService WHERE Company = 1 AND RecNo = 10"
            << "برای شاخه انتخابی زیر شاخه معرفی شده است.";
        QTest::newRow("group with services deleted") << "DELETE FROM Sal.Tbl_GroupService WHERE RecNo = 12"
                                                     << "برای شاخه انتخابی خدمات معرفی شده است.";
        QTest::newRow("group with an account deleted")
            << "DELETE FROM Sal.Tbl_GroupService WHERE RecNo = 13"
            << "برای گروه انتخابی حساب تفصیلی معرفی شده است و قابل حذف نیست.";
    }

    void membersOrChildren()
    {
        QFETCH(QString, sql);
        QFETCH(QString, message);
        QCOMPARE(
            fInstallationMessage(QStringLiteral("UPDATE Sal.Tbl_GroupService SET CodeFormal = '7001' WHERE "
                                                "RecNo = 13")),
            QString());
        QVERIFY2(fInstallationMessage(sql).contains(message), qPrintable(fInstallationMessage(sql)));
        QCOMPARE(fConnectAs(1, Manager, Password), QString());
        QCOMPARE(fUserStatement(sql), message);
    }

    // A group below the root's children takes its parent's kind whatever it is given; a changed kind or code
    // reaches the whole subtree in the same statement.
    void kindPassesDown()
    {
        QCOMPARE(fConnectAs(1, Manager, Password), QString());
        QCOMPARE(fUserMessage(QStringLiteral(
                     "INSERT INTO Sal.Tbl_GroupService (Company, RecNo, RNChild, GroupCode, GroupName, "
                     "KindService)"
                     " VALUES (1, 20, 10, '102', 'نصب برق', 1), (1, 21, 20, '10201', 'نصب چراغ', 0)")),
                 QString());
        QString value;
        const QString tree = QStringLiteral(
            "SELECT string_agg(RecNo || '=' || GroupCode || '/' || KindService, ' ' ORDER BY RecNo) FROM "
            "Sal.Tbl_GroupService WHERE RecNo IN (10, 11, 20, 21, 12)");
        QCOMPARE(fUserMessage(tree, {}, &value), QString());
        QCOMPARE(value, QStringLiteral("10=1/2 11=101/2 12=2/1 20=102/2 21=10201/2"));
        QCOMPARE(
            fUserMessage(QStringLiteral("UPDATE Sal.Tbl_GroupService SET KindService = 1, GroupCode = '5' "
                                        "WHERE RecNo = 10")),
            QString());
        QCOMPARE(fUserMessage(tree, {}, &value), QString());
        QCOMPARE(value, QStringLiteral("10=5/1 11=501/1 12=2/1 20=502/1 21=50201/1"));
        // A subtree's own group cannot leave its parent's kind.
        QCOMPARE(
            fUserMessage(QStringLiteral("UPDATE Sal.Tbl_GroupService SET KindService = 2 WHERE RecNo = 20")),
            QString());
        QCOMPARE(fUserMessage(tree, {}, &value), QString());
        QCOMPARE(value, QStringLiteral("10=5/1 11=501/1 12=2/1 20=502/1 21=50201/1"));
        QCOMPARE(fUserMessage(QStringLiteral("SELECT Sal.Fun_Router(1, Router, 'Service') FROM "
                                             "Sal.Tbl_GroupService WHERE RecNo = 21"),
                              {}, &value),
                 QString());
        QCOMPARE(value, QStringLiteral("گروه خدمات->نصب->نصب برق->نصب چراغ"));
    }

    // A service named by a sale row of article kind 2 or a warehouse row stays, for a user and for the
    // installation; an item row with the same key does not hold the service.
    void usedServiceKept_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("message");
        QTest::newRow("sale row") << "DELETE FROM Sal.Tbl_DefineService WHERE RecNo = 1"
                                  << "از خدمت انتخابی در اسناد فروش یا درخواست خدمات استفاده شده است.";
        QTest::newRow("renamed")
            << "UPDATE Sal.Tbl_DefineService SET ServiceName = 'x' WHERE RecNo = 1"
            << "از خدمت انتخابی در اسناد فروش یا درخواست خدمات استفاده شده است. کد و عنوان "
               "آن قابل تغییر نیست.";
        QTest::newRow("latin name") << "UPDATE Sal.Tbl_DefineService SET ServiceNameEN = 'x' WHERE RecNo = 1"
                                    << "rows 1";
        QTest::newRow("item row of the same key") << "DELETE FROM Sal.Tbl_DefineService WHERE RecNo = 3"
                                                  << "rows 1";
    }

    void usedServiceKept()
    {
        QFETCH(QString, sql);
        QFETCH(QString, message);
        QCOMPARE(fConnectAs(1, Manager, Password), QString());
        QCOMPARE(fUserStatement(sql), message);
        if (!message.startsWith(QStringLiteral("rows")))
            QVERIFY2(fInstallationMessage(sql).contains(message), qPrintable(fInstallationMessage(sql)));
    }

    void warehouseRowKeepsService()
    {
        QCOMPARE(
            fInstallationMessage(QStringLiteral(
                "INSERT INTO Tbl_Clr_HeadDocument (Company, RecNo, DocumentNo, FiscalYear, DocumentDate, "
                "DayNo,"
                " IndexDocument, IndexState) VALUES (1, 7000, 1, '1403/01/01', '1403/01/01', 1, 1, 1);"
                "INSERT INTO Tbl_Clr_DetailDocument (Company, DRecNo, RefRecNo, DIndexDocument, RNService, "
                "KindOfService) VALUES (1, 7001, 7000, 1, 2, 2)")),
            QString());
        QCOMPARE(fConnectAs(1, Manager, Password), QString());
        QCOMPARE(fUserStatement(QStringLiteral("DELETE FROM Sal.Tbl_DefineService WHERE RecNo = 2")),
                 QStringLiteral("از خدمت انتخابی در اسناد انبار استفاده شده است."));
    }

    // A service a service purchase names stays too, for every writer.
    void purchaseKeepsService()
    {
        QCOMPARE(fInstallationMessage(QStringLiteral(
                     "INSERT INTO dbo.Tbl_Buy_HeadDocument (RecNo, Company, FiscalYear, IndexDocument, "
                     "DocumentDate, IssuantID, IndexState, DocumentNo) VALUES (70, 1, '1403/01/01', 1013, "
                     "'1403/02/01', 1, 2, 1);"
                     "INSERT INTO dbo.Tbl_Buy_DetailDocument (DRecNo, RefRecNo, Company, Row, RNService, "
                     "DIndexDocument) VALUES (71, 70, 1, 1, 2, 1013)")),
                 QString());
        const auto drop = qScopeGuard([] {
            fInstallationMessage(QStringLiteral(
                "BEGIN; SELECT Main.SP_SwitchRule('Buy.ServiceCancelConfirm', true); UPDATE "
                "dbo.Tbl_Buy_HeadDocument SET IndexState = 1; COMMIT"));
            fInstallationMessage(QStringLiteral("DELETE FROM dbo.Tbl_Buy_HeadDocument"));
        });
        const QString message = QStringLiteral("از خدمت انتخابی در اسناد خرید خدمات استفاده شده است.");
        QVERIFY(fInstallationMessage(QStringLiteral("DELETE FROM Sal.Tbl_DefineService WHERE RecNo = 2"))
                    .contains(message));
        QCOMPARE(fConnectAs(1, Manager, Password), QString());
        QCOMPARE(fUserStatement(QStringLiteral("DELETE FROM Sal.Tbl_DefineService WHERE RecNo = 2")), message);
    }

    // A service an activity link or an item attribute names is not deleted, whoever deletes it; renamed,
    // the links follow it.
    void linkedServiceKept_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("message");
        QTest::newRow("activity")
            << "INSERT INTO Tbl_Acc_DefineProject (Company, RecNo, CodeProject, NameProject) VALUES (1, 80, "
               "'P80', 'نصب');"
               "INSERT INTO Tbl_Clr_ProjectRelatedObjects (Company, RNService, RNProject) VALUES (1, 4, 80)"
            << "خدمت انتخابی به فعالیت ها اختصاص داده شده است.";
        QTest::newRow("item attribute")
            << "INSERT INTO Clr.Tbl_NewDefineSpecial (RecNo, Company, SpecialName, IndexKind, LengthSpecialCode, "
               "RefService) VALUES (80, 1, 'متراژ', 1, 5, 4)"
            << "از خدمت انتخابی در تعریف ویژگی ها استفاده شده است.";
    }
    void linkedServiceKept()
    {
        QFETCH(QString, link);
        QFETCH(QString, message);
        QCOMPARE(fInstallationMessage(link), QString());
        const auto drop = qScopeGuard([] {
            fInstallationMessage(QStringLiteral("DELETE FROM Tbl_Clr_ProjectRelatedObjects; DELETE FROM "
                                                "Clr.Tbl_NewDefineSpecial; DELETE FROM Tbl_Acc_DefineProject"));
        });
        const QString deleting = QStringLiteral("DELETE FROM Sal.Tbl_DefineService WHERE RecNo = 4");
        QVERIFY2(fInstallationMessage(deleting).contains(message), qPrintable(fInstallationMessage(deleting)));
        QCOMPARE(fConnectAs(1, Manager, Password), QString());
        QCOMPARE(fUserStatement(deleting), message);
        QCOMPARE(fUserStatement(QStringLiteral("UPDATE Sal.Tbl_DefineService SET ServiceName = 'نو' WHERE RecNo = 4")),
                 QStringLiteral("rows 1"));
    }

    // One kind's window never rewrites another kind's service; other edits go through.
    void kindKept()
    {
        QCOMPARE(fConnectAs(1, Manager, Password), QString());
        QCOMPARE(fUserStatement(
                     QStringLiteral("UPDATE Sal.Tbl_DefineService SET KindService = 2 WHERE RecNo = 3")),
                 QStringLiteral("نوع خدمت قابل تغییر نیست."));
        QVERIFY(fInstallationMessage(
                    QStringLiteral("UPDATE Sal.Tbl_DefineService SET KindService = 0 WHERE RecNo = 2"))
                    .contains(QStringLiteral("نوع خدمت قابل تغییر نیست.")));
        QCOMPARE(
            fUserStatement(QStringLiteral("UPDATE Sal.Tbl_DefineService SET ServiceName = 'حمل کالا' WHERE "
                                          "RecNo = 3")),
            QStringLiteral("rows 1"));
    }

    // The save function: a new service and its membership in one step under the services' right alone, the
    // code proposed when empty; an edit reaches only the window's own kind.
    void saveService()
    {
        pAddUser(8, QStringLiteral("تعریف خدمت"), Password, {3053, 3054});
        QCOMPARE(fConnectAs(1, 8, Password), QString());
        QString value;
        QCOMPARE(
            fUserMessage(QStringLiteral("SELECT Sal.SP_SaveService(1, 0, 2, 11, '', 'نصب پریز', NULL, 101,"
                                        " 1::smallint)"),
                         {}, &value),
            QString());
        QCOMPARE(fUserMessage(
                     QStringLiteral("SELECT s.ServiceCode || ':' || s.KindService || ':' || m.RefGroup FROM"
                                    " Sal.Tbl_DefineService s JOIN Sal.Tbl_GroupServiceDetail m ON"
                                    " m.Company = s.Company AND m.RefService = s.RecNo WHERE s.RecNo = ?"),
                     {value.toInt()}, &value),
                 QString());
        QVERIFY2(value.startsWith(QStringLiteral("101")) && value.endsWith(QStringLiteral(":2:11")),
                 qPrintable(value));
        QCOMPARE(fUserStatement(QStringLiteral(
                     "SELECT Sal.SP_SaveService(1, 3, 2, 12, '', 'x', NULL, 101, 1::smallint)")),
                 QStringLiteral("خدمت انتخابی یافت نشد."));
        // Another company's tree is not the session's to write.
        QVERIFY(
            !fUserStatement(
                 QStringLiteral("SELECT Sal.SP_SaveService(2, 0, 2, 10, '', 'x', NULL, 101, 1::smallint)"))
                 .startsWith(QStringLiteral("rows")));
        QCOMPARE(fConnectAs(1, NoRight, Password), QString());
        QVERIFY(fUserStatement(
                    QStringLiteral("SELECT Sal.SP_SaveService(1, 0, 2, 11, '', 'y', NULL, 101, 1::smallint)"))
                    .contains(QStringLiteral("permission denied")));
    }

    // A typed code is the group's code and digits to the group's code length, whoever calls the save.
    void typedCodeChecked_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("outcome");
        QTest::newRow("the group's") << "1010009"
                                     << "rows 1";
        QTest::newRow("another group's") << "2010009"
                                         << "فرمت استاندارد 4 رقمي مي باشد.";
        QTest::newRow("not digits") << "10100A9"
                                    << "فرمت استاندارد 4 رقمي مي باشد.";
        QTest::newRow("too long") << "10100009"
                                  << "فرمت استاندارد 4 رقمي مي باشد.";
    }
    void typedCodeChecked()
    {
        QFETCH(QString, code);
        QFETCH(QString, outcome);
        QVERIFY(fRun(
            QStringLiteral("DELETE FROM Main.Tbl_SystemManager WHERE Company = 1;"
                           "INSERT INTO Main.Tbl_SystemManager (Company, SalLenService) VALUES (1, 7)")));
        QCOMPARE(fConnectAs(1, Manager, Password), QString());
        QCOMPARE(fUserStatement(
                     QStringLiteral("SELECT Sal.SP_SaveService(1, 0, 2, 11, '%1', 'نصب پریز', NULL, 101,"
                                    " 1::smallint)")
                         .arg(code)),
                 outcome);
    }

    // A deleted service takes its membership with it in the same statement.
    void deleteRemovesMembership()
    {
        QCOMPARE(fConnectAs(1, Manager, Password), QString());
        QCOMPARE(fUserMessage(QStringLiteral("DELETE FROM Sal.Tbl_DefineService WHERE RecNo = 2")),
                 QString());
        QString value;
        QCOMPARE(
            fUserMessage(QStringLiteral("SELECT string_agg(RefService::text, ',' ORDER BY RefService) FROM "
                                        "Sal.Tbl_GroupServiceDetail"),
                         {}, &value),
            QString());
        QCOMPARE(value, QStringLiteral("1,3"));
    }

    // Service codes: the group's code and the next running number to the service-code length.
    void nextServiceCode()
    {
        QCOMPARE(
            fInstallationMessage(QStringLiteral("UPDATE Main.Tbl_SystemManager SET SalLenService = 7 WHERE "
                                                "Company = 1")),
            QString());
        const QString has = fInstallationValue(
            QStringLiteral("SELECT count(*) FROM Main.Tbl_SystemManager WHERE Company = 1"));
        if (has == QStringLiteral("0"))
            QCOMPARE(fInstallationMessage(QStringLiteral(
                         "INSERT INTO Main.Tbl_SystemManager (Company, SalLenService) VALUES (1, 7)")),
                     QString());
        QCOMPARE(fInstallationValue(QStringLiteral("SELECT Sal.Fun_NextServiceCode(1, 11)")),
                 QStringLiteral("1010003"));
        QCOMPARE(fInstallationValue(QStringLiteral("SELECT Sal.Fun_NextServiceCode(1, 13)")),
                 QStringLiteral("3000001"));
        QVERIFY(fInstallationMessage(QStringLiteral("INSERT INTO Sal.Tbl_DefineService (Company, RecNo, "
                                                    "ServiceCode, ServiceName) VALUES (1, 9, "
                                                    "'1010001', 'دیگر')"))
                    .contains(QStringLiteral("tbl_defineservice_code")));
        QVERIFY(fInstallationMessage(QStringLiteral("INSERT INTO Sal.Tbl_DefineService (Company, RecNo, "
                                                    "ServiceCode, ServiceName) VALUES (1, 9, "
                                                    "'1010009', 'نصب  کابل ')"))
                    .contains(QStringLiteral("tbl_defineservice_name")));
    }

    // The sales reports' list holds the goods groups and, with the collation, the service groups interleaved
    // by code and told apart by their article kind.
    void groupsOfReports()
    {
        QVERIFY(fRun(
            QStringLiteral("DELETE FROM Sal.Tbl_GroupObjectDetail; DELETE FROM Sal.Tbl_GroupObject;"
                           "INSERT INTO Sal.Tbl_GroupObject (Company, RecNo, RNChild, GroupCode, GroupName)"
                           " VALUES (1, 1, 0, '', 'گروه كالا'), (1, 10, 1, '01', 'ابزار')")));
        QCOMPARE(fConnectAs(1, Manager, Password), QString());
        const auto listed = [] {
            QStringList rows;
            DataSet &set = DM_Sale().ADO_GroupObject;
            for (set.first(); !set.eof(); set.next())
                rows << set.value(QStringLiteral("GroupCode")).toString() + u'/' +
                            set.value(QStringLiteral("KindOfService")).toString();
            return rows.join(u' ');
        };
        QVERIFY(DM_Sale().CADO_GroupObject(false));
        QCOMPARE(listed(), QStringLiteral("/1 01/1"));
        QVERIFY(DM_Sale().CADO_GroupObject(true));
        QCOMPARE(listed(), QStringLiteral("/1 /2 01/1 1/2 101/2 2/2 3/2"));
    }

    void otherCompanyInvisible()
    {
        QCOMPARE(fConnectAs(2, Stranger, Password), QString());
        QString value;
        QCOMPARE(fUserMessage(
                     QStringLiteral(
                         "SELECT (SELECT count(*) FROM Sal.Tbl_GroupService) || ':' || (SELECT count(*) FROM "
                         "Sal.Tbl_GroupServiceDetail) || ':' || (SELECT count(*) FROM Sal.Tbl_DefineService)"
                         " || ':' || coalesce(Sal.Fun_Router(1, '{1}{10}{11}', 'Service'), '-')"),
                     {}, &value),
                 QString());
        QCOMPARE(value, QStringLiteral("2:1:1:-"));
        QCOMPARE(fUserStatement(
                     QStringLiteral("UPDATE Sal.Tbl_DefineService SET ServiceName = 'x' WHERE Company = 1")),
                 QStringLiteral("rows 0"));
        QCOMPARE(fUserStatement(QStringLiteral("DELETE FROM Sal.Tbl_GroupServiceDetail WHERE Company = 1")),
                 QStringLiteral("rows 0"));
        QVERIFY(
            !fUserStatement(QStringLiteral("SELECT Sal.Fun_MasterUse(1, 'Service', 1)")).startsWith(u'r'));
    }

    void noRightRefused_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::newRow("new group") << "INSERT INTO Sal.Tbl_GroupService (Company, RecNo, RNChild, GroupCode, "
                                      "GroupName) VALUES (1, 80, 13, '301', 'x')";
        QTest::newRow("group renamed") << "UPDATE Sal.Tbl_GroupService SET GroupName = 'x' WHERE RecNo = 13";
        QTest::newRow("group deleted") << "DELETE FROM Sal.Tbl_GroupService WHERE RecNo = 13";
        QTest::newRow("service added to a group")
            << "INSERT INTO Sal.Tbl_GroupServiceDetail VALUES (9, 1, 4, 13)";
        QTest::newRow("service removed") << "DELETE FROM Sal.Tbl_GroupServiceDetail WHERE RecNo = 3";
        QTest::newRow("new service") << "INSERT INTO Sal.Tbl_DefineService (Company, RecNo, ServiceCode, "
                                        "ServiceName) VALUES (1, 9, '3000001', 'x')";
        QTest::newRow("service renamed")
            << "UPDATE Sal.Tbl_DefineService SET ServiceName = 'x' WHERE RecNo = 3";
        QTest::newRow("service deleted") << "DELETE FROM Sal.Tbl_DefineService WHERE RecNo = 3";
    }

    void noRightRefused()
    {
        QFETCH(QString, sql);
        QCOMPARE(fConnectAs(1, NoRight, Password), QString());
        const QString outcome = fUserStatement(sql);
        QVERIFY2(outcome.contains(QStringLiteral("permission denied")), qPrintable(outcome));
    }
};

QTEST_MAIN(tst_SaleServices)
#include "tst_saleservices.moc"
