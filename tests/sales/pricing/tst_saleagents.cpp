#include "TestDatabase.h"
#include "UserRoles.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <thread>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
constexpr int Clerk = 3;    // every right of the agents and periods windows, company 1
constexpr int NoRight = 4;  // only the menu items
constexpr int Stranger = 5; // every right, company 2 (not the primary company)
const QList<int> Rights{3153, 3001, 3002, 3003, 3004, 3005, 3010, 4077, 4078, 4079, 3154, 3155, 3156,
                        3157, 3158, 3159, 3160, 3161, 3162, 3163, 3164, 3165, 3166, 3167, 3168};

// Company 1 (primary): persons 11 and 12, company 13; agent 1 (person 11, code 000001); customers 21, 22;
// factor 1 (an addition); period 1 "بهار" 1403/01/01-1403/03/31 with agent 1, one condition and factor 1;
// period 2 "کل سال" 1402/06/01-1404/05/31 with agent 1 and one condition; period 3 "بی واسط" without agents.
// Company 2: person 31, agent 2, period 9.
const QString Fixture = QStringLiteral(
    "DELETE FROM Sal.Tbl_HeadCommission; DELETE FROM Sal.Tbl_ConditionCommission;"
    " DELETE FROM Sal.Tbl_SellerCommission; DELETE FROM Sal.Tbl_BelongCommission;"
    " DELETE FROM Sal.Tbl_DefineCommission; DELETE FROM Sal.Tbl_SellerCustomer; DELETE FROM "
    "Sal.Tbl_HeadDocument;"
    " DELETE FROM Sal.Tbl_DefineSeller; DELETE FROM Sal.Tbl_DefineCustomer; DELETE FROM Sal.Tbl_DefineBelong;"
    " DELETE FROM Sal.Tbl_DefineGroupBelong;"
    " DELETE FROM Tbl_Acc_DefinePersona WHERE RecNo IN (11, 12, 31); DELETE FROM Tbl_Acc_DefineCompany WHERE "
    "RecNo = 13;"
    "UPDATE Tbl_Main_DefineCompany SET IsPrimary = (CompanyID = 1)::integer;"
    "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona, FamilyPersona, "
    "NationalCode)"
    " VALUES (1, 11, '11', 'علی', 'رضایی', '0012345678'), (1, 12, '12', 'مینا', 'کریمی', NULL),"
    " (2, 31, '31', 'حسن', 'نوری', NULL);"
    "INSERT INTO Tbl_Acc_DefineCompany (Company, RecNo, CodeCompany, NameCompany, Caption)"
    " VALUES (1, 13, '13', 'پخش البرز', 'سهامی خاص');"
    "INSERT INTO Sal.Tbl_DefineSeller (Company, RecNo, SellerCode, RNPersona) VALUES (1, 1, '000001', 11),"
    " (2, 2, '000002', 31);"
    "INSERT INTO Sal.Tbl_DefineCustomer (Company, RecNo, CustomerCode, RefFormal) VALUES (1, 21, '000021', "
    "12),"
    " (1, 22, '000022', 13);"
    "INSERT INTO Sal.Tbl_DefineGroupBelong (Company, RecNo, GroupCode, GroupName) VALUES (1, 1, '1', "
    "'اضافات');"
    "INSERT INTO Sal.Tbl_DefineBelong (Company, RecNo, RefGroup, BelongCode, BelongName, CalOrdering,"
    " IndexBelongType) VALUES (1, 1, 1, '101', 'حمل', 1, 1), (1, 2, 1, '102', 'خنثی', 2, 3);"
    "INSERT INTO Sal.Tbl_DefineCommission (Company, RecNo, CourseName, StartDate, EndDate) VALUES"
    " (1, 1, 'بهار', '1403/01/01', '1403/03/31'), (1, 2, 'کل سال', '1402/06/01', '1404/05/31'),"
    " (1, 3, 'بی واسط', '1403/01/01', '1403/12/29'), (2, 9, 'دیگر', '1403/01/01', '1403/12/29');"
    "INSERT INTO Sal.Tbl_SellerCommission (Company, RefRecNo, RefSeller) VALUES (1, 1, 1), (1, 2, 1), (2, 9, "
    "2);"
    "INSERT INTO Sal.Tbl_ConditionCommission (Company, DRecNo, RefRecNo, Row, Low, High, Amount) VALUES"
    " (1, 1, 1, 1, 0, 1000000, 2), (1, 2, 2, 1, 0, 1000000, 3), (1, 3, 3, 1, 0, 10, 1), (2, 9, 9, 1, 0, 10, "
    "1);"
    "INSERT INTO Sal.Tbl_BelongCommission (Company, DRecNo, RefRecNo, RefBelong) VALUES (1, 1, 1, 1);"
    "SELECT dbo.ManageDuplicatePK(c, 'Sal', t) FROM unnest(ARRAY[1, 2]) c,"
    " unnest(ARRAY['Tbl_DefineSeller', 'Tbl_SellerCustomer', 'Tbl_DefineCommission', "
    "'Tbl_ConditionCommission',"
    " 'Tbl_BelongCommission', 'Tbl_HeadCommission']) t;");

// Runs sql as the installation's role: empty when it went through, else the server's message.
QString fInstallationMessage(const QString &sql)
{
    const PgResult result = fExecText(QSqlDatabase::database(TestDatabase::Installation, false), sql);
    if (result.ok()) return QString();
    QString text = result.error().section(u'\n', 0, 0);
    return text.remove(QRegularExpression(QStringLiteral("^[A-Z]+:\\s+")));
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

// The window's save, a stored agent with its version as read now.
const QString SaveSellerSql =
    QStringLiteral("SELECT Sal.SP_SaveSeller(?, ?, ?, ?, ?, ?, ?, false, false, ?, ?, ?,"
                   " Main.Fun_RecordVersion('sal.seller', ?, ARRAY[?::text]))");

QString fSaveSeller(int recNo, const QString &code, const QVariant &kind, const QVariant &formal,
                    int indexKind = 1, bool active = true, int company = 1)
{
    return fUserMessage(SaveSellerSql, {company, recNo, code, kind, formal, QString(), QString(), indexKind,
                                        active, QStringLiteral("عامل فروش"), company, recNo});
}

QString fConditions(const QJsonArray &rows, int period = 1)
{
    return fUserMessage(QStringLiteral("SELECT Sal.SP_ConditionCommission(1, ?, ?::jsonb)"),
                        {period, QString::fromUtf8(QJsonDocument(rows).toJson(QJsonDocument::Compact))});
}

QJsonObject fCondition(const QJsonValue &low, const QJsonValue &high, const QJsonValue &amount,
                       const QJsonObject &more = {})
{
    QJsonObject row = more;
    row.insert(QStringLiteral("Low"), low);
    row.insert(QStringLiteral("High"), high);
    row.insert(QStringLiteral("Amount"), amount);
    return row;
}
} // namespace

class tst_SaleAgents : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        Session.CompanyCode = 1;
        QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (1, "
                                    "'یک'), (2, 'دو') ON CONFLICT DO NOTHING")));
        pAddUser(Clerk, QStringLiteral("کارشناس فروش"), Password, Rights);
        pAddUser(NoRight, QStringLiteral("بی حق"), Password, {3153, 3001, 3154, 3158, 3010});
        pAddUser(Stranger, QStringLiteral("دیگری"), Password, Rights, 2);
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

    // The rights the windows ask are in the catalogue, under the menu items that open them.
    void rightsInCatalogue()
    {
        QCOMPARE(
            fValue(QStringLiteral("SELECT string_agg(RecNo || ':' || acParent, ',' ORDER BY RecNo) FROM "
                                  "Main.Tbl_SystemActionForms"
                                  " WHERE RecNo IN (3002, 3003, 3004, 3005, 3155, 3157, 3159, 3161, 3163, "
                                  "3166, 3168, 4077, 4079)")),
            QStringLiteral("3002:3001,3003:3001,3004:3001,3005:3001,3155:3154,3157:3154,3159:3158,3161:3158,"
                           "3163:3162,3166:3165,3168:3167,4077:3010,4079:3010"));
    }

    // The agent's save checks in the window's order, on the server.
    void sellerSave_data()
    {
        QTest::addColumn<int>("recNo");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QVariant>("kind");
        QTest::addColumn<QVariant>("formal");
        QTest::addColumn<QString>("message");
        const QVariant none(QMetaType(QMetaType::Int));
        QTest::newRow("empty code") << 0 << "" << QVariant(2) << QVariant(12) << "لطفا کد را وارد کنيد.";
        QTest::newRow("five digits") << 0 << "00012" << QVariant(2) << QVariant(12)
                                     << "فرمت استاندارد کد 6 رقمي مي باشد.";
        QTest::newRow("letters") << 0 << "00001a" << QVariant(2) << QVariant(12)
                                 << "فرمت استاندارد کد 6 رقمي مي باشد.";
        QTest::newRow("nobody") << 0 << "000005" << none << none << "عامل فروش را انتخاب کنيد.";
        QTest::newRow("person given as company")
            << 0 << "000005" << QVariant(3) << QVariant(12) << "عامل فروش را انتخاب کنيد.";
        QTest::newRow("duplicate code")
            << 0 << "000001" << QVariant(2) << QVariant(12) << "کد تکراري مي باشد";
        QTest::newRow("person of another agent")
            << 0 << "000005" << QVariant(2) << QVariant(11) << "شخص یا شرکت انتخابی واسط فروش دیگری است.";
        QTest::newRow("own code and person kept") << 1 << "000001" << QVariant(2) << QVariant(11) << "";
        QTest::newRow("new person") << 0 << "000005" << QVariant(2) << QVariant(12) << "";
        QTest::newRow("new company") << 0 << "000006" << QVariant(3) << QVariant(13) << "";
    }
    void sellerSave()
    {
        QFETCH(int, recNo);
        QFETCH(QString, code);
        QFETCH(QVariant, kind);
        QFETCH(QVariant, formal);
        QFETCH(QString, message);
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        QCOMPARE(fSaveSeller(recNo, code, kind, formal), message);
        if (message.isEmpty() && recNo == 0)
            QCOMPARE(
                fValue(QStringLiteral("SELECT SellerName || '|' || StateFormal FROM Sal.View_DefineSeller"
                                      " WHERE Company = 1 AND SellerCode = ?"),
                       {code}),
                kind.toInt() == 2 ? QStringLiteral("مینا کریمی|2")
                                  : QStringLiteral("پخش البرز (سهامی خاص)|3"));
    }

    // Rights, the primary company and the session's company hold for the save and delete functions, and the
    // user's role cannot change or delete agents around them.
    void sellerRights()
    {
        QCOMPARE(fConnectAs(1, NoRight, Password), QString());
        QVERIFY(!fSaveSeller(0, QStringLiteral("000005"), 2, 12).isEmpty());
        QVERIFY(!fSaveSeller(1, QStringLiteral("000001"), 2, 11, 2).isEmpty());
        QVERIFY(!fUserMessage(QStringLiteral("SELECT Sal.SP_DeleteSeller(1, 1)")).isEmpty());
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        QVERIFY(fUserStatement(QStringLiteral("UPDATE Sal.Tbl_DefineSeller SET SellerCode = '999999'"))
                    .contains(QStringLiteral("permission denied")));
        QVERIFY(fUserStatement(QStringLiteral("DELETE FROM Sal.Tbl_DefineSeller"))
                    .contains(QStringLiteral("permission denied")));
        // Another company's agents are out of sight and out of reach.
        QCOMPARE(fUserStatement(QStringLiteral("SELECT * FROM Sal.View_DefineSeller WHERE Company = 2")),
                 QStringLiteral("rows 0"));
        QVERIFY(!fSaveSeller(2, QStringLiteral("000002"), 2, 31, 1, false, 2).isEmpty());
        // The use checks read as their owner: they answer of the session's company only.
        QVERIFY(fUserMessage(QStringLiteral("SELECT Sal.Fun_SellerUse(2, 2)"))
                    .contains(QStringLiteral("permission denied")));
        QVERIFY(fUserMessage(QStringLiteral("SELECT Sal.Fun_CommissionLinks(2, 1)"))
                    .contains(QStringLiteral("permission denied")));
        QCOMPARE(fUserMessage(QStringLiteral("SELECT Sal.Fun_SellerUse(1, 1)")), QString());
        // Company 2 is not the primary company: it edits its agents but neither adds nor deletes them.
        QCOMPARE(fConnectAs(2, Stranger, Password), QString());
        QCOMPARE(fSaveSeller(2, QStringLiteral("000002"), 2, 31, 1, false, 2), QString());
        QCOMPARE(fSaveSeller(0, QStringLiteral("000003"), 2, 31, 1, true, 2),
                 QStringLiteral("واسط فروش فقط در شرکت اصلی تعریف می شود."));
        QCOMPARE(fUserMessage(QStringLiteral("SELECT Sal.SP_DeleteSeller(2, 2)")),
                 QStringLiteral("واسط فروش فقط در شرکت اصلی حذف می شود."));
        QCOMPARE(fUserStatement(QStringLiteral("SELECT * FROM Sal.Tbl_DefineSeller WHERE Company = 1")),
                 QStringLiteral("rows 0"));
    }

    // An agent in use keeps its code, kind and person and stays, but its active flag changes; the first use
    // found is the message. The rule holds for the installation's role too.
    void sellerInUse_data()
    {
        QTest::addColumn<QString>("use");
        QTest::addColumn<QString>("message");
        QTest::newRow("sale document")
            << "INSERT INTO Sal.Tbl_HeadDocument (Company, RecNo, FiscalYear, DocumentNo, IndexDocument, "
               "IndexStatus,"
               " DocumentDate, RefSeller) VALUES (1, 1, '1403/01/01', 1, 3002, 1, '1403/02/01', 1)"
            << "از واسط انتخابی در اسناد فروش استفاده شده است.";
        QTest::newRow("customer")
            << "INSERT INTO Sal.Tbl_SellerCustomer (Company, RecNo, RefCustomer, RefSeller)"
               " VALUES (1, 1, 21, 1)"
            << "به واسط انتخابی مشتری تخصیص داده شده است.";
        QTest::newRow("period") << "SELECT 1"
                                << "واسط انتخابی در دوره پورسانت استفاده شده است.";
    }
    void sellerInUse()
    {
        QFETCH(QString, use);
        QFETCH(QString, message);
        QVERIFY(fRunAsSteps(use));
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        QCOMPARE(fSaveSeller(1, QStringLiteral("000009"), 2, 11), message);
        QCOMPARE(fSaveSeller(1, QStringLiteral("000001"), 2, 11, 2), message);
        QCOMPARE(fSaveSeller(1, QStringLiteral("000001"), 2, 11, 1, false), QString());
        QCOMPARE(fUserMessage(QStringLiteral("SELECT Sal.SP_DeleteSeller(1, 1)")), message);
        pRestoreInstallation();
        QCOMPARE(fInstallationMessage(
                     QStringLiteral("UPDATE Sal.Tbl_DefineSeller SET RNPersona = 12 WHERE RecNo = 1")),
                 message);
        QCOMPARE(fInstallationMessage(QStringLiteral("DELETE FROM Sal.Tbl_DefineSeller WHERE RecNo = 1")),
                 message);
        QCOMPARE(
            fValue(QStringLiteral("SELECT SellerCode || IsActive FROM Sal.Tbl_DefineSeller WHERE RecNo = 1")),
            QStringLiteral("0000010"));
    }

    // A customer's agents form a tree whatever the writer gives: the path comes from the parent, a parent
    // is of the same customer, a node keeps its place and a node with children stays.
    void customerTree()
    {
        QVERIFY(fRun(QStringLiteral("INSERT INTO Sal.Tbl_DefineSeller (Company, RecNo, SellerCode, RNPersona)"
                                    " VALUES (1, 3, '000003', 12)")));
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        QCOMPARE(
            fUserMessage(QStringLiteral(
                "INSERT INTO Sal.Tbl_SellerCustomer (Company, RecNo, RefCustomer, RefSeller, RNChild, Router)"
                " VALUES (1, 12, 21, 1, 0, '{99}'), (1, 15, 21, 3, 12, 'x'), (1, 16, 22, 1, 0, '')")),
            QString());
        QCOMPARE(fValue(QStringLiteral("SELECT string_agg(RecNo || '=' || Router, ',' ORDER BY RecNo)"
                                       " FROM Sal.Tbl_SellerCustomer")),
                 QStringLiteral("12={12},15={12}{15},16={16}"));
        QCOMPARE(
            fUserMessage(QStringLiteral("INSERT INTO Sal.Tbl_SellerCustomer (Company, RecNo, RefCustomer,"
                                        " RefSeller, RNChild) VALUES (1, 17, 22, 3, 12)")),
            QStringLiteral("ابتدا واسط اصلی را معرفی کنید."));
        QVERIFY(
            !fUserMessage(QStringLiteral("INSERT INTO Sal.Tbl_SellerCustomer (Company, RecNo, RefCustomer,"
                                         " RefSeller) VALUES (1, 18, 21, 3)"))
                 .isEmpty());
        QCOMPARE(
            fUserMessage(QStringLiteral("UPDATE Sal.Tbl_SellerCustomer SET RNChild = 16 WHERE RecNo = 15")),
            QStringLiteral("جای واسط در درخت مشتری تغییر نمی کند."));
        QCOMPARE(
            fUserMessage(QStringLiteral("UPDATE Sal.Tbl_SellerCustomer SET Router = '{1}' WHERE RecNo = 15")),
            QString());
        QCOMPARE(fUserMessage(QStringLiteral("DELETE FROM Sal.Tbl_SellerCustomer WHERE RecNo = 12")),
                 QStringLiteral("ابتدا واسط های فرعی این واسط را حذف کنید."));
        QCOMPARE(fConnectAs(1, NoRight, Password), QString());
        QVERIFY(fUserStatement(QStringLiteral("DELETE FROM Sal.Tbl_SellerCustomer WHERE RecNo = 15")) !=
                QStringLiteral("rows 1"));
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        QCOMPARE(fUserMessage(QStringLiteral("DELETE FROM Sal.Tbl_SellerCustomer WHERE RecNo IN (15, 12)")),
                 QStringLiteral("ابتدا واسط های فرعی این واسط را حذف کنید."));
        QCOMPARE(fUserMessage(QStringLiteral("DELETE FROM Sal.Tbl_SellerCustomer WHERE RecNo = 15")),
                 QString());
        QCOMPARE(fUserMessage(QStringLiteral("DELETE FROM Sal.Tbl_SellerCustomer WHERE RecNo = 12")),
                 QString());
        QCOMPARE(fValue(QStringLiteral("SELECT Router FROM Sal.Tbl_SellerCustomer")), QStringLiteral("{16}"));
    }

    // A period with links changes only its active flag and stays; the first kind of link is the message.
    void periodLinks()
    {
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        QCOMPARE(fUserMessage(QStringLiteral(
                     "UPDATE Sal.Tbl_DefineCommission SET EndDate = '1403/04/31' WHERE RecNo = 1")),
                 QStringLiteral("اطلاعات آیتم برای دوره پورسانت وارد شده است."));
        QCOMPARE(
            fUserMessage(QStringLiteral("UPDATE Sal.Tbl_DefineCommission SET IsActive = 0 WHERE RecNo = 1")),
            QString());
        QCOMPARE(fUserMessage(QStringLiteral("DELETE FROM Sal.Tbl_DefineCommission WHERE RecNo = 1")),
                 QStringLiteral("اطلاعات آیتم برای دوره پورسانت وارد شده است."));
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral("DELETE FROM Sal.Tbl_ConditionCommission WHERE RefRecNo = 1")));
        QCOMPARE(fInstallationMessage(
                     QStringLiteral("UPDATE Sal.Tbl_DefineCommission SET IndexPeriod = 2 WHERE RecNo = 1")),
                 QStringLiteral("واسط های فروش با دوره پورسانت مرتبط شده است."));
        QVERIFY(fRun(QStringLiteral("DELETE FROM Sal.Tbl_SellerCommission WHERE RefRecNo = 1")));
        QCOMPARE(fInstallationMessage(QStringLiteral("DELETE FROM Sal.Tbl_DefineCommission WHERE RecNo = 1")),
                 QStringLiteral("عوامل فروش برای دوره پورسانت مشخص شده است."));
        // A period without links opens everything; the title stays unique and the dates in order.
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        QVERIFY(!fUserMessage(QStringLiteral(
                                  "UPDATE Sal.Tbl_DefineCommission SET CourseName = 'بهار' WHERE RecNo = 3"))
                     .isEmpty());
        QVERIFY(
            !fUserMessage(
                 QStringLiteral("INSERT INTO Sal.Tbl_DefineCommission (Company, RecNo, CourseName,"
                                " StartDate, EndDate) VALUES (1, 7, 'تابستان', '1403/06/01', '1403/04/01')"))
                 .isEmpty());
        QCOMPARE(fUserMessage(QStringLiteral(
                     "INSERT INTO Sal.Tbl_DefineCommission (Company, RecNo, CourseName,"
                     " StartDate, EndDate) VALUES (1, 7, 'یک روز', '1403/06/01', '1403/06/01')")),
                 QString());
        QCOMPARE(fConnectAs(1, NoRight, Password), QString());
        QVERIFY(!fUserMessage(QStringLiteral(
                                  "INSERT INTO Sal.Tbl_DefineCommission (Company, RecNo, CourseName,"
                                  " StartDate, EndDate) VALUES (1, 8, 'پاییز', '1403/07/01', '1403/09/01')"))
                     .isEmpty());
    }

    // Once a period has a calculation its agents, factors and conditions are fixed, through the save
    // functions and by direct SQL, for the installation's role too; other periods stay open.
    void calculatedPeriodFixed_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("asUser");
        QTest::newRow("agents saved") << "SELECT Sal.SP_SellerCommission(1, 1, '{}')" << true;
        QTest::newRow("factors saved") << "SELECT Sal.SP_BelongCommission(1, 1, '{}')" << true;
        QTest::newRow("conditions saved") << "SELECT Sal.SP_ConditionCommission(1, 1, '[{\"DRecNo\": 1, "
                                             "\"Low\": 0, \"High\": 5, \"Amount\": 2}]')"
                                          << true;
        QTest::newRow("agent added by hand")
            << "INSERT INTO Sal.Tbl_SellerCommission (Company, RefRecNo, RefSeller) VALUES (1, 1, 3)" << true;
        QTest::newRow("condition changed by hand")
            << "UPDATE Sal.Tbl_ConditionCommission SET Amount = 9 WHERE DRecNo = 1" << true;
        QTest::newRow("factor deleted by hand")
            << "DELETE FROM Sal.Tbl_BelongCommission WHERE RefRecNo = 1" << true;
        QTest::newRow("installation: agent deleted")
            << "DELETE FROM Sal.Tbl_SellerCommission WHERE RefRecNo = 1" << false;
        QTest::newRow("installation: condition moved here")
            << "UPDATE Sal.Tbl_ConditionCommission SET RefRecNo = 1, Row = 2 WHERE DRecNo = 3" << false;
    }
    void calculatedPeriodFixed()
    {
        QFETCH(QString, sql);
        QFETCH(bool, asUser);
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Sal.Tbl_DefineSeller (Company, RecNo, SellerCode, RNPersona)"
            " VALUES (1, 3, '000003', 12);"
            "INSERT INTO Sal.Tbl_HeadCommission (Company, RecNo, FiscalYear, RefCommission,"
            " StartDate, EndDate) VALUES (1, 1, '1403/01/01', 1, '1403/01/01', '1403/01/31')")));
        const QString fixed = QStringLiteral("از دوره انتخابی در محاسبه پورسانت استفاده شده است.");
        if (asUser) {
            QCOMPARE(fConnectAs(1, Clerk, Password), QString());
            QCOMPARE(fUserMessage(sql), fixed);
            // The same write on a period without a calculation goes through.
            QString open = sql;
            open.replace(QStringLiteral("(1, 1, "), QStringLiteral("(1, 2, "))
                .replace(QStringLiteral("\"DRecNo\": 1"), QStringLiteral("\"DRecNo\": 2"))
                .replace(QStringLiteral("VALUES (1, 1, 3)"), QStringLiteral("VALUES (1, 2, 3)"))
                .replace(QStringLiteral("DRecNo = 1"), QStringLiteral("DRecNo = 2"))
                .replace(QStringLiteral("RefRecNo = 1"), QStringLiteral("RefRecNo = 2"));
            QCOMPARE(fUserMessage(open), QString());
        } else {
            QCOMPARE(fInstallationMessage(sql), fixed);
        }
    }

    // Two sessions at once: a first calculation being written holds the period, so a change of its agents
    // waits and is then refused; a period being switched off holds a calculation being written until it is
    // off, which then refuses it.
    void twoSessions()
    {
        const QSqlDatabase installation = QSqlDatabase::database(TestDatabase::Installation, false);
        QVERIFY(
            fExecText(installation,
                      QStringLiteral("BEGIN; INSERT INTO Sal.Tbl_HeadCommission (Company, RecNo, FiscalYear,"
                                     " RefCommission, StartDate, EndDate) VALUES (1, 1, '1403/01/01', 1,"
                                     " '1403/01/01', '1403/01/31')"))
                .ok());
        const QString second = fSecondSessionAfterWait(
            1, Clerk, Password, QStringLiteral("SELECT Sal.SP_SellerCommission(1, 1, '{}')"),
            [&installation] { return fExecText(installation, QStringLiteral("COMMIT")).ok(); });
        QVERIFY2(second.contains(QStringLiteral("از دوره انتخابی در محاسبه پورسانت استفاده شده است.")),
                 qPrintable(second));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Sal.Tbl_SellerCommission WHERE RefRecNo = 1")),
                 QStringLiteral("1"));

        // The other way round: a period being switched off holds a calculation being written, then refuses
        // it.
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        QVERIFY(fExecSQL(QStringLiteral("BEGIN")));
        QCOMPARE(
            fUserMessage(QStringLiteral("UPDATE Sal.Tbl_DefineCommission SET IsActive = 0 WHERE RecNo = 2")),
            QString());
        QString outcome;
        std::thread writer([&outcome] {
            {
                QSqlDatabase db =
                    QSqlDatabase::cloneDatabase(TestDatabase::Installation, QStringLiteral("writer"));
                if (!db.open()) return;
                outcome =
                    fExecText(db, QStringLiteral("INSERT INTO Sal.Tbl_HeadCommission (Company, RecNo,"
                                                 " FiscalYear, RefCommission, StartDate, EndDate) VALUES"
                                                 " (1, 2, '1403/01/01', 2, '1403/01/01', '1403/01/31')"))
                        .error();
                db.close();
            }
            QSqlDatabase::removeDatabase(QStringLiteral("writer"));
        });
        const bool waited = fAwaitLockWait();
        QVERIFY(fExecSQL(QStringLiteral("COMMIT")));
        writer.join();
        QVERIFY(waited);
        QVERIFY2(outcome.contains(QStringLiteral("دوره انتخابی غیر فعال می باشد.")), qPrintable(outcome));
        QCOMPARE(fValue(QStringLiteral("SELECT string_agg(RecNo::text, ',') FROM Sal.Tbl_HeadCommission")),
                 QStringLiteral("1"));
    }

    // An inactive period takes no new, changed or deleted calculation, from any writer.
    void inactivePeriodCalculations()
    {
        QVERIFY(fRun(
            QStringLiteral("INSERT INTO Sal.Tbl_HeadCommission (Company, RecNo, FiscalYear, RefCommission,"
                           " StartDate, EndDate, Des) VALUES (1, 1, '1403/01/01', 1, '1403/01/01',"
                           " '1403/01/31', 'فروردین');"
                           "UPDATE Sal.Tbl_DefineCommission SET IsActive = 0 WHERE RecNo = 1")));
        // The rule is the table's, so it is shown as the installation's role meets it; a user's role gets no
        // further (its writes go through the calculation's functions, which meet the same rule).
        const QString inactive = QStringLiteral("دوره انتخابی غیر فعال می باشد.");
        const QString insert =
            QStringLiteral("INSERT INTO Sal.Tbl_HeadCommission (Company, RecNo, FiscalYear,"
                           " RefCommission, StartDate, EndDate) VALUES (1, 2, '1403/01/01', 1,"
                           " '1403/02/01', '1403/02/31')");
        const QString update = QStringLiteral("UPDATE Sal.Tbl_HeadCommission SET Des = 'x' WHERE RecNo = 1");
        const QString remove = QStringLiteral("DELETE FROM Sal.Tbl_HeadCommission WHERE RecNo = 1");
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        for (const QString &sql : {insert, update, remove})
            QVERIFY2(!fUserStatement(sql).startsWith(QStringLiteral("rows 1")), qPrintable(sql));
        pRestoreInstallation();
        for (const QString &sql : {insert, update, remove})
            QCOMPARE(fInstallationMessage(sql), inactive);
        QCOMPARE(fInstallationMessage(QStringLiteral("UPDATE Sal.Tbl_HeadCommission SET RefCommission = 2")),
                 QStringLiteral("محاسبه به دوره دیگری منتقل نمی شود."));
        // Active again, the calculation changes.
        QVERIFY(fRun(QStringLiteral("UPDATE Sal.Tbl_DefineCommission SET IsActive = 1 WHERE RecNo = 1")));
        QCOMPARE(fInstallationMessage(update), QString());
        QCOMPARE(fInstallationMessage(remove), QString());
        QCOMPARE(fConnectAs(1, NoRight, Password), QString());
        QVERIFY(fUserStatement(insert) != QStringLiteral("rows 1"));
    }

    // Periods are found by overlap with the fiscal year: one spanning the whole year is listed, one without
    // agents is not, and another company's never.
    void periodsByOverlap()
    {
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        QString listed;
        QCOMPARE(fUserMessage(QStringLiteral("SELECT string_agg(CourseName, ',') FROM"
                                             " Sal.Fun_CommissionPeriods('1403/01/01', '1403/12/29')"),
                              {}, &listed),
                 QString());
        QCOMPARE(listed, QStringLiteral("کل سال,بهار"));
        QCOMPARE(fUserMessage(QStringLiteral("SELECT string_agg(CourseName, ',') FROM"
                                             " Sal.Fun_CommissionPeriods('1404/06/01', '1405/05/31')"),
                              {}, &listed),
                 QString());
        QCOMPARE(listed, QString());
        QCOMPARE(fConnectAs(2, Stranger, Password), QString());
        QCOMPARE(fUserMessage(QStringLiteral("SELECT string_agg(CourseName, ',') FROM"
                                             " Sal.Fun_CommissionPeriods('1403/01/01', '1403/12/29')"),
                              {}, &listed),
                 QString());
        QCOMPARE(listed, QStringLiteral("دیگر"));
        QCOMPARE(
            fUserStatement(QStringLiteral("SELECT * FROM Sal.Tbl_ConditionCommission WHERE Company = 1")),
            QStringLiteral("rows 0"));
        QVERIFY(!fUserMessage(QStringLiteral("SELECT Sal.SP_SellerCommission(1, 2, '{}')")).isEmpty());
    }

    // The conditions' row checks in the window's order, on the server, and the replace as a whole.
    void conditionRows_data()
    {
        QTest::addColumn<int>("calculation");
        QTest::addColumn<QJsonArray>("rows");
        QTest::addColumn<QString>("message");
        QTest::newRow("no start") << 1 << QJsonArray{fCondition(QJsonValue(), 10, 2)}
                                  << "ردیف 1: لطفا از را وارد کنيد.";
        QTest::newRow("range reversed") << 1 << QJsonArray{fCondition(0, 10, 2), fCondition(500, 100, 2)}
                                        << "ردیف 2: \"از\" بزرگتر از \"تا\" است.";
        QTest::newRow("rate 0") << 1 << QJsonArray{fCondition(0, 10, 0)}
                                << "ردیف 1: لطفا مقدار را وارد کنيد.";
        QTest::newRow("percent 100.5")
            << 1 << QJsonArray{fCondition(0, 10, "100.5")} << "درصد نمی تواند بزرگتر از 100 باشد.";
        QTest::newRow("percent 100") << 1 << QJsonArray{fCondition(0, "1,000,000", "100")} << "";
        QTest::newRow("amount 250 per unit") << 2 << QJsonArray{fCondition(0, 10, "250")} << "";
        QTest::newRow("goods without reward unit")
            << 3 << QJsonArray{fCondition(0, 10, 1, {{QStringLiteral("RefObjectA"), 5}})}
            << "ردیف 1: لطفا واحد سنجش را وارد کنيد.";
        QTest::newRow("goods with reward")
            << 3
            << QJsonArray{fCondition(
                   0, 10, 1, {{QStringLiteral("RefObjectA"), 5}, {QStringLiteral("RefScrupleA"), 101}})}
            << "";
    }
    void conditionRows()
    {
        QFETCH(int, calculation);
        QFETCH(QJsonArray, rows);
        QFETCH(QString, message);
        QVERIFY(
            fRun(QStringLiteral("DELETE FROM Sal.Tbl_ConditionCommission WHERE RefRecNo = 3;"
                                "UPDATE Sal.Tbl_DefineCommission SET IndexCalculation = %1 WHERE RecNo = 3")
                     .arg(calculation)));
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        QCOMPARE(fConditions(rows, 3), message);
        QCOMPARE(
            fValue(QStringLiteral("SELECT count(*) FROM Sal.Tbl_ConditionCommission WHERE RefRecNo = 3")),
            QString::number(message.isEmpty() ? rows.size() : 0));
    }

    // A save replaces the period's conditions: kept rows keep their keys (also renumbered), dropped ones
    // go under the delete right.
    void conditionsReplaced()
    {
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        QCOMPARE(
            fConditions(
                {fCondition(0, 10, 1, {{QStringLiteral("DRecNo"), 3}, {QStringLiteral("Row"), 2}}),
                 fCondition(11, 20, 2, {{QStringLiteral("Row"), 1}, {QStringLiteral("RefCustomer"), 21}})},
                3),
            QString());
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT string_agg(Row || ':' || (DRecNo = 3) || ':' || coalesce(RefCustomer, 0)"
                     " || ':' || Amount::float8, ',' ORDER BY Row) FROM Sal.Tbl_ConditionCommission"
                     " WHERE RefRecNo = 3")),
                 QStringLiteral("1:false:21:2,2:true:0:1"));
        const QString kept = fValue(
            QStringLiteral("SELECT DRecNo FROM Sal.Tbl_ConditionCommission WHERE RefRecNo = 3 AND Row = 1"));
        QCOMPARE(fConnectAs(1, NoRight, Password), QString());
        QVERIFY(!fConditions({}, 3).isEmpty());
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        QCOMPARE(fConditions({fCondition(11, 20, 2, {{QStringLiteral("DRecNo"), kept.toInt()}})}, 3),
                 QString());
        QCOMPARE(fValue(QStringLiteral("SELECT string_agg(DRecNo::text, ',') FROM Sal.Tbl_ConditionCommission"
                                       " WHERE RefRecNo = 3")),
                 kept);
    }

    // Agents and factors of a period replaced as a whole; only active additions and deductions are factors.
    void agentsAndFactors()
    {
        QVERIFY(fRun(QStringLiteral("INSERT INTO Sal.Tbl_DefineSeller (Company, RecNo, SellerCode, RNPersona)"
                                    " VALUES (1, 3, '000003', 12)")));
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        QCOMPARE(fUserMessage(QStringLiteral("SELECT Sal.SP_SellerCommission(1, 3, '{1,3,3}')")), QString());
        QCOMPARE(fValue(QStringLiteral("SELECT string_agg(RefSeller::text, ',' ORDER BY RefSeller)"
                                       " FROM Sal.Tbl_SellerCommission WHERE RefRecNo = 3")),
                 QStringLiteral("1,3"));
        QCOMPARE(fUserMessage(QStringLiteral("SELECT Sal.SP_SellerCommission(1, 3, '{3}')")), QString());
        QCOMPARE(fValue(QStringLiteral("SELECT string_agg(RefSeller::text, ',') FROM Sal.Tbl_SellerCommission"
                                       " WHERE RefRecNo = 3")),
                 QStringLiteral("3"));
        QVERIFY(!fUserMessage(QStringLiteral("SELECT Sal.SP_SellerCommission(1, 3, '{2}')")).isEmpty());
        QCOMPARE(fUserMessage(QStringLiteral("SELECT Sal.SP_BelongCommission(1, 3, '{2}')")),
                 QStringLiteral("عامل انتخابی فعال نیست یا افزاینده و کاهنده نیست."));
        QCOMPARE(fUserMessage(QStringLiteral("SELECT Sal.SP_BelongCommission(1, 1, '{}')")), QString());
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Sal.Tbl_BelongCommission WHERE RefRecNo = 1")),
                 QStringLiteral("0"));
        QCOMPARE(fConnectAs(1, NoRight, Password), QString());
        QVERIFY(!fUserMessage(QStringLiteral("SELECT Sal.SP_BelongCommission(1, 1, '{1}')")).isEmpty());
        QVERIFY(fUserStatement(
                    QStringLiteral("INSERT INTO Sal.Tbl_SellerCommission (Company, RefRecNo, RefSeller)"
                                   " VALUES (1, 3, 1)")) != QStringLiteral("rows 1"));
    }
};

QTEST_MAIN(tst_SaleAgents)
#include "tst_saleagents.moc"
