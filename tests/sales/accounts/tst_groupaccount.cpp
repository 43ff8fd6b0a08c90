#include "FormMessages.h"
#include "TestDatabase.h"
#include "TwoSessions.h"
#include "UserRoles.h"
#include "accounts/Unit_Sal_GroupAccount.h"
#include "accounts/Unit_Sal_MoeinBox.h"
#include "accounts/Unit_Sal_SelectObject.h"
#include "accounts/Unit_Sal_SelectSaleMethod.h"
#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "forms/ScriptedResponder.h"
#include "session/Unit_DM_Main.h"

#include <QAction>
#include <QComboBox>
#include <QScopeGuard>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <memory>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
const QList<int> Rights{3123, 3124, 3125, 3126, 3127, 3128, 3129, 3130};
constexpr int Clerk = 2;    // every right of the groups, company 1
constexpr int NoRight = 3;  // only the menu item
constexpr int Stranger = 4; // every right, company 2
constexpr int Second = 5;   // another clerk of company 1

// Company 1: Moein accounts 11 and 12 (active), 13 (inactive); two sale methods, a sale process (1) and a
// return process (2); goods 501-504 under inventory kind '1', 505 of no kind; services 601, 602. Groups: 1
// goods '01' holding 501, 2 services '02' without items, 3 goods '03' holding 503. Company 2: Moein 21,
// group 20.
const QString Fixture = QStringLiteral(
    "DELETE FROM Sal.Tbl_SelectObject; DELETE FROM Sal.Tbl_SelectSaleMethod; DELETE FROM "
    "Sal.Tbl_GroupAccount;"
    "INSERT INTO Sal.Tbl_GroupAccount (Company, RecNo, GroupCode, GroupName, IndexDistrictSale, RefMoein1) "
    "VALUES"
    " (1, 1, '01', 'کالای فروش', 1, 11), (1, 2, '02', 'خدمات فروش', 2, NULL), (1, 3, '03', 'کالای دیگر', 1, "
    "NULL),"
    " (2, 20, '01', 'دیگری', 1, 21);"
    "INSERT INTO Sal.Tbl_SelectObject (Company, RecNo, RefGroup, RefObject, KindOfService) VALUES"
    " (1, 1, 1, 501, 1), (1, 2, 3, 503, 1);"
    "INSERT INTO Sal.Tbl_SelectSaleMethod (Company, RecNo, RefGroup, TypeIndex, RefSaleMethod, RefProcess,"
    " RefMoein1) VALUES (1, 1, 2, 1, 1, NULL, 11), (1, 2, 2, 2, NULL, 2, NULL);"
    "SELECT dbo.ManageDuplicatePK(1, 'Sal', t) FROM unnest(ARRAY['Tbl_GroupAccount', 'Tbl_SelectObject',"
    " 'Tbl_SelectSaleMethod']) t;");

// What the tests may change, to see that a refused statement left everything as it was.
const QString Held = QStringLiteral(
    "SELECT concat_ws(' | ',"
    " (SELECT string_agg(concat_ws(',', RecNo, GroupCode, GroupName, IndexDistrictSale, RefMoein1), ';'"
    "  ORDER BY RecNo) FROM Sal.Tbl_GroupAccount WHERE Company = 1),"
    " (SELECT string_agg(RefGroup || ':' || RefObject, ';' ORDER BY RefGroup, RefObject) FROM "
    "Sal.Tbl_SelectObject"
    "  WHERE Company = 1),"
    " (SELECT string_agg(concat_ws(',', RefGroup, TypeIndex, RefSaleMethod, RefProcess, RefMoein1, "
    "RefMoein2),"
    "  ';' ORDER BY RecNo) FROM Sal.Tbl_SelectSaleMethod WHERE Company = 1))");
const QString Initial =
    QStringLiteral("1,01,کالای فروش,1,11;2,02,خدمات فروش,2;3,03,کالای دیگر,1 | 1:501;3:503 | 2,1,1,11;2,2,2");

QString fItems(int group)
{
    return fValue(
        QStringLiteral("SELECT coalesce(string_agg(RefObject::text, ',' ORDER BY RefObject), '') FROM "
                       "Sal.Tbl_SelectObject WHERE Company = 1 AND RefGroup = ?"),
        {group});
}
} // namespace

// Sale account groups, their items and their accounts per sale method and process: the rules the server
// holds for every writer, the save functions under their rights, and the windows over them.
class tst_GroupAccount : public QObject
{
    Q_OBJECT

    std::unique_ptr<TDM_Main> dm;

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        Session.CompanyCode = 1;
        Session.UserCode = 1;
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (1, 'یک'), (2, 'دو') "
            "ON CONFLICT DO NOTHING;"
            "INSERT INTO Main.Tbl_SystemManager (Company, ClrLenKind) VALUES (1, 1) ON CONFLICT (Company) DO "
            "UPDATE SET ClrLenKind = 1;"
            "INSERT INTO Tbl_Acc_DefineMoein (Company, RecNo, CodeMoein, NameMoein, Formal, Active) VALUES"
            " (1, 11, '1101', 'فروش', 0, 1), (1, 12, '1102', 'برگشت از فروش', 0, 1),"
            " (1, 13, '1103', 'بسته', 0, 0), (2, 21, '1101', 'فروش دیگری', 0, 1);"
            "INSERT INTO Sal.Tbl_DefineSaleMethod (Company, RecNo, MethodCode, MethodName) VALUES"
            " (1, 1, '01', 'نقدی'), (1, 2, '02', 'اعتباری');"
            "INSERT INTO Sal.Tbl_DefineProcess (Company, RecNo, ProcessCode, ProcessName, IndexTypeProcess) "
            "VALUES"
            " (1, 1, '01', 'فروش', 1), (1, 2, '02', 'برگشت', 2);"
            "INSERT INTO Tbl_Clr_DefineCellarKind (RecNo, Company, CodeKind, NameKind) VALUES (1, 1, '1', "
            "'کالا');"
            "INSERT INTO Tbl_Clr_DefineObject (Company, RecNo, CodeObject, NameObject, RNScruple) VALUES"
            " (1, 501, '1000001', 'پیچ', 101), (1, 502, '1000002', 'مهره', 101), (1, 503, '1000003', 'واشر', "
            "101),"
            " (1, 504, '1000004', 'چرخ', 101), (1, 505, '9000001', 'بی نوع', 101);"
            "INSERT INTO Sal.Tbl_DefineService (Company, RecNo, ServiceCode, ServiceName, RNScruple, "
            "KindService)"
            " VALUES (1, 601, '1010001', 'نصب', 101, 2), (1, 602, '1010002', 'حمل', 101, 2)")));
        for (int right : Rights)
            QVERIFY(fRun(QStringLiteral(
                             "INSERT INTO Tbl_Main_DefineAccessUser VALUES (1, 1, ?) ON CONFLICT DO NOTHING"),
                         {right}));
        pAddUser(Clerk, QStringLiteral("حسابدار فروش"), Password, Rights);
        pAddUser(Second, QStringLiteral("همکار"), Password, Rights);
        pAddUser(NoRight, QStringLiteral("بی حق"), Password, {3123});
        pAddUser(Stranger, QStringLiteral("دیگری"), Password, Rights, 2);
        ScriptedResponder::start();
        dm = std::make_unique<TDM_Main>();
        QVERIFY(dm->CADO_DefineAccessUser());
    }

    void cleanupTestCase()
    {
        dm.reset();
        ScriptedResponder::stop();
        pRestoreInstallation();
        pDropRoles();
        TestDatabase::pDrop();
    }

    void init()
    {
        pRestoreInstallation();
        QVERIFY(fRun(Fixture));
        QCOMPARE(fValue(Held), Initial);
        ScriptedResponder::clear();
    }

    // What the tables hold for every writer: a clerk's direct SQL and the installation's role alike.
    void tableRules_data()
    {
        QTest::addColumn<bool>("asUser");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("refusal"); // a part of the error; empty: it goes through
        const QString itemsKept = QStringLiteral("به گروه انتخابی کالا مرتبط شده است");
        for (const bool asUser : {true, false}) {
            const char *who = asUser ? "clerk" : "installation";
            QTest::addRow("%s: renaming a group with items", who)
                << asUser << QStringLiteral("UPDATE Sal.Tbl_GroupAccount SET GroupName = 'x' WHERE RecNo = 1")
                << itemsKept;
            QTest::addRow("%s: recoding a group with items", who)
                << asUser
                << QStringLiteral("UPDATE Sal.Tbl_GroupAccount SET GroupCode = '09' WHERE RecNo = 1")
                << itemsKept;
            QTest::addRow("%s: another kind for a group with items", who)
                << asUser
                << QStringLiteral("UPDATE Sal.Tbl_GroupAccount SET IndexDistrictSale = 2 WHERE RecNo = 1")
                << itemsKept;
            QTest::addRow("%s: deleting a group with items", who)
                << asUser << QStringLiteral("DELETE FROM Sal.Tbl_GroupAccount WHERE RecNo = 1") << itemsKept;
            QTest::addRow("%s: accounts of a group with items", who)
                << asUser
                << QStringLiteral(
                       "UPDATE Sal.Tbl_GroupAccount SET RefMoein2 = 12, IsActive = 0 WHERE RecNo = 1")
                << QString();
            QTest::addRow("%s: renaming a group without items", who)
                << asUser << QStringLiteral("UPDATE Sal.Tbl_GroupAccount SET GroupName = 'x' WHERE RecNo = 2")
                << QString();
            QTest::addRow("%s: a code taken", who)
                << asUser
                << QStringLiteral(
                       "INSERT INTO Sal.Tbl_GroupAccount (Company, RecNo, GroupCode, GroupName) VALUES "
                       "(1, 9, '02', 'نو')")
                << QStringLiteral("tbl_groupaccount_code");
            QTest::addRow("%s: a title taken", who)
                << asUser
                << QStringLiteral(
                       "INSERT INTO Sal.Tbl_GroupAccount (Company, RecNo, GroupCode, GroupName) VALUES "
                       "(1, 9, '09', 'خدمات فروش')")
                << QStringLiteral("tbl_groupaccount_name");
            QTest::addRow("%s: a code of one character", who)
                << asUser
                << QStringLiteral(
                       "INSERT INTO Sal.Tbl_GroupAccount (Company, RecNo, GroupCode, GroupName) VALUES "
                       "(1, 9, '9', 'نو')")
                << QStringLiteral("tbl_groupaccount_values");
            QTest::addRow("%s: an inactive account", who)
                << asUser << QStringLiteral("UPDATE Sal.Tbl_GroupAccount SET RefMoein3 = 13 WHERE RecNo = 2")
                << QStringLiteral("فعال نیست");
            QTest::addRow("%s: another company's account", who)
                << asUser << QStringLiteral("UPDATE Sal.Tbl_GroupAccount SET RefMoein3 = 21 WHERE RecNo = 2")
                << QStringLiteral("وجود ندارد");
        }
        // Items and accounts rows are the functions' to write.
        QTest::newRow("clerk: an item by hand")
            << true
            << QStringLiteral(
                   "INSERT INTO Sal.Tbl_SelectObject (Company, RecNo, RefGroup, RefObject, KindOfService) "
                   "VALUES (1, 9, 1, 502, 1)")
            << QStringLiteral("permission denied");
        QTest::newRow("clerk: accounts by hand")
            << true << QStringLiteral("UPDATE Sal.Tbl_SelectSaleMethod SET RefMoein2 = 12")
            << QStringLiteral("permission denied");
        QTest::newRow("clerk: a group's row by hand")
            << true << QStringLiteral("DELETE FROM Sal.Tbl_SelectSaleMethod")
            << QStringLiteral("permission denied");
        QTest::newRow("installation: an item in a second group of its kind")
            << false
            << QStringLiteral(
                   "INSERT INTO Sal.Tbl_SelectObject (Company, RecNo, RefGroup, RefObject, KindOfService) "
                   "VALUES (1, 9, 3, 501, 1)")
            << QStringLiteral("tbl_selectobject_object");
        QTest::newRow("installation: an item of another kind than its group's")
            << false
            << QStringLiteral(
                   "INSERT INTO Sal.Tbl_SelectObject (Company, RecNo, RefGroup, RefObject, KindOfService) "
                   "VALUES (1, 9, 2, 502, 1)")
            << QStringLiteral("foreign key");
        QTest::newRow("installation: deleting an account a group names")
            << false << QStringLiteral("DELETE FROM Tbl_Acc_DefineMoein WHERE Company = 1 AND RecNo = 11")
            << QStringLiteral("حسابهای فروش");
        QTest::newRow("installation: deleting an account a method's row names")
            << false
            << QStringLiteral("UPDATE Sal.Tbl_GroupAccount SET RefMoein1 = NULL WHERE RecNo = 1; DELETE FROM "
                              "Tbl_Acc_DefineMoein WHERE Company = 1 AND RecNo = 11")
            << QStringLiteral("حسابهای فروش");
        QTest::newRow("installation: deleting goods a group holds")
            << false << QStringLiteral("DELETE FROM Tbl_Clr_DefineObject WHERE Company = 1 AND RecNo = 501")
            << QStringLiteral("گروه حساب فروش");
        QTest::newRow("installation: a method's row twice")
            << false
            << QStringLiteral("INSERT INTO Sal.Tbl_SelectSaleMethod (Company, RecNo, RefGroup, TypeIndex, "
                              "RefSaleMethod) "
                              "VALUES (1, 9, 2, 1, 1)")
            << QStringLiteral("tbl_selectsalemethod_row");
        QTest::newRow("installation: a row moved to another method")
            << false
            << QStringLiteral("UPDATE Sal.Tbl_SelectSaleMethod SET RefSaleMethod = 2 WHERE RecNo = 1")
            << QStringLiteral("قابل تغییر نیست");
        QTest::newRow("installation: an inactive account of a method")
            << false << QStringLiteral("UPDATE Sal.Tbl_SelectSaleMethod SET RefMoein2 = 13 WHERE RecNo = 1")
            << QStringLiteral("فعال نیست");
    }
    void tableRules()
    {
        QFETCH(bool, asUser);
        QFETCH(QString, sql);
        QFETCH(QString, refusal);
        QString error;
        if (asUser) {
            QCOMPARE(fConnectAs(1, Clerk, Password), QString());
            error = fUserMessage(sql);
        } else {
            // One message, so that statements separated by ";" go or fail together.
            const PgResult result = fExecText(QSqlDatabase::database(TestDatabase::Installation, false), sql);
            if (!result.ok()) error = result.error();
        }
        if (refusal.isEmpty()) {
            QCOMPARE(error, QString());
        } else {
            QVERIFY2(error.contains(refusal), qPrintable(error));
            QCOMPARE(fValue(Held), Initial);
        }
    }

    // The save and delete functions ask their rights of the session's own user, in its own company, and
    // give the window's messages; a refusal leaves everything as it was.
    void saveFunctions_data()
    {
        QTest::addColumn<int>("company");
        QTest::addColumn<int>("user");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("refusal");
        const QString save =
            QStringLiteral("SELECT Sal.SP_SaveGroupAccount(1, %1, '%2', '%3', %4, 1, '{11,12}', "
                           "Main.Fun_RecordVersion('sal.groupaccount', 1, ARRAY['%1']))");
        QTest::newRow("new") << 1 << Clerk
                             << save.arg(0).arg(QStringLiteral("04"), QStringLiteral("نو")).arg(1)
                             << QString();
        QTest::newRow("new without 3124")
            << 1 << NoRight << save.arg(0).arg(QStringLiteral("04"), QStringLiteral("نو")).arg(1)
            << QStringLiteral("permission denied");
        QTest::newRow("edit without 3125")
            << 1 << NoRight << save.arg(2).arg(QStringLiteral("02"), QStringLiteral("نو")).arg(2)
            << QStringLiteral("permission denied");
        QTest::newRow("delete without 3126")
            << 1 << NoRight << QStringLiteral("SELECT Sal.SP_DeleteGroupAccount(1, 2)")
            << QStringLiteral("permission denied");
        QTest::newRow("a code taken")
            << 1 << Clerk << save.arg(0).arg(QStringLiteral("02"), QStringLiteral("نو")).arg(1)
            << QStringLiteral("کد تکراري مي باشد");
        QTest::newRow("a title taken")
            << 1 << Clerk << save.arg(0).arg(QStringLiteral("04"), QStringLiteral("کالای دیگر")).arg(1)
            << QStringLiteral("عنوان تکراري مي باشد");
        QTest::newRow("a code of one character")
            << 1 << Clerk << save.arg(0).arg(QStringLiteral("4"), QStringLiteral("نو")).arg(1)
            << QStringLiteral("فرمت استاندارد کد 2 رقمي مي باشد");
        QTest::newRow("no title") << 1 << Clerk
                                  << save.arg(0).arg(QStringLiteral("04"), QStringLiteral(" ")).arg(1)
                                  << QStringLiteral("لطفا عنوان را وارد کنيد");
        QTest::newRow("renaming a group with items")
            << 1 << Clerk << save.arg(1).arg(QStringLiteral("01"), QStringLiteral("نو")).arg(1)
            << QStringLiteral("به گروه انتخابی کالا مرتبط شده است");
        QTest::newRow("deleting a group with items")
            << 1 << Clerk << QStringLiteral("SELECT Sal.SP_DeleteGroupAccount(1, 1)")
            << QStringLiteral("به گروه انتخابی کالا مرتبط شده است");
        QTest::newRow("another company")
            << 2 << Stranger << save.arg(0).arg(QStringLiteral("04"), QStringLiteral("نو")).arg(1)
            << QStringLiteral("company");
        QTest::newRow("another company's group")
            << 2 << Stranger << QStringLiteral("SELECT Sal.SP_DeleteGroupAccount(2, 2)")
            << QStringLiteral("وجود ندارد");
        QTest::newRow("another company's account")
            << 1 << Clerk
            << QStringLiteral(
                   "SELECT Sal.SP_SaveGroupAccount(1, 2, '02', 'خدمات "
                   "فروش', 2, 1, '{21}', Main.Fun_RecordVersion('sal.groupaccount', 1, ARRAY['2']))")
            << QStringLiteral("وجود ندارد");
        // A session setting is no leave: the right is still asked.
        QTest::newRow("a switch set by hand")
            << 1 << NoRight
            << QStringLiteral(
                   "SELECT set_config('tarvanel.rule', 'TableRights.sal.tbl_groupaccount', false), "
                   "Sal.SP_DeleteGroupAccount(1, 2)")
            << QStringLiteral("permission denied");
        QTest::newRow("direct delete without 3126")
            << 1 << NoRight << QStringLiteral("DELETE FROM Sal.Tbl_GroupAccount WHERE RecNo = 2")
            << QStringLiteral("permission denied");
    }
    void saveFunctions()
    {
        QFETCH(int, company);
        QFETCH(int, user);
        QFETCH(QString, sql);
        QFETCH(QString, refusal);
        QCOMPARE(fConnectAs(company, user, Password), QString());
        const QString error = fUserMessage(sql);
        if (refusal.isEmpty()) {
            QCOMPARE(error, QString());
        } else {
            QVERIFY2(error.contains(refusal), qPrintable(error));
            QCOMPARE(fValue(Held), Initial);
        }
    }

    // A saved group has a row for every sale method and process, each once; a later save adds the rows of a
    // new method and keeps the accounts already given. A delete takes the group's rows with it.
    void methodRows()
    {
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        QString key;
        QCOMPARE(fUserMessage(QStringLiteral("SELECT Sal.SP_SaveGroupAccount(1, 0, '04', 'نو', 1, 1, '{}')"),
                              {}, &key),
                 QString());
        const QString rows =
            QStringLiteral("SELECT string_agg(TypeIndex || ':' || coalesce(RefSaleMethod, RefProcess) "
                           "|| ':' || coalesce(RefMoein1, 0), ',' ORDER BY TypeIndex, "
                           "coalesce(RefSaleMethod, RefProcess)) FROM "
                           "Sal.Tbl_SelectSaleMethod WHERE Company = 1 AND RefGroup = ?");
        QCOMPARE(fValue(rows, {key}), QStringLiteral("1:1:0,1:2:0,2:1:0,2:2:0"));
        QCOMPARE(fUserMessage(
                     QStringLiteral("SELECT Sal.SP_SaveSelectSaleMethod(1, RecNo, '{11}', false, "
                                    "Main.Fun_RecordVersion('sal.groupmethod', 1, ARRAY[RecNo::text])) FROM "
                                    "Sal.Tbl_SelectSaleMethod WHERE RefGroup = ? AND TypeIndex = 1 AND "
                                    "RefSaleMethod = 1"),
                     {key}),
                 QString());
        QVERIFY(fRun(
            QStringLiteral("INSERT INTO Sal.Tbl_DefineSaleMethod (Company, RecNo, MethodCode, MethodName) "
                           "VALUES (1, 3, '03', 'اقساطی')")));
        QString added;
        QCOMPARE(fUserMessage(QStringLiteral("SELECT Sal.SP_SelectSaleMethod(1, ?, 1)"), {key}, &added),
                 QString());
        QCOMPARE(added, QStringLiteral("1"));
        QCOMPARE(fUserMessage(QStringLiteral("SELECT Sal.SP_SelectSaleMethod(1, ?, 1)"), {key}, &added),
                 QString());
        QCOMPARE(added, QStringLiteral("0"));
        QCOMPARE(fValue(rows, {key}), QStringLiteral("1:1:11,1:2:0,1:3:0,2:1:0,2:2:0"));
        QCOMPARE(fUserMessage(QStringLiteral("SELECT Sal.SP_DeleteGroupAccount(1, ?)"), {key}), QString());
        QCOMPARE(
            fValue(QStringLiteral("SELECT count(*) FROM Sal.Tbl_SelectSaleMethod WHERE RefGroup = ?"), {key}),
            QStringLiteral("0"));
        QVERIFY(fRun(QStringLiteral("DELETE FROM Sal.Tbl_DefineSaleMethod WHERE Company = 1 AND RecNo = 3")));
    }

    // The accounts of a method's or process's row: a picked account replaces the row's, one not picked
    // stays; clearing takes all six and keeps the row; both only with right 3130.
    void methodAccounts_data()
    {
        QTest::addColumn<int>("user");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QString>("held"); // row 1's RefMoein1, RefMoein2 afterwards
        QTest::newRow("one picked") << Clerk
                                    << QStringLiteral(
                                           "SELECT Sal.SP_SaveSelectSaleMethod(1, 1, '{NULL,12}', false, "
                                           "Main.Fun_RecordVersion('sal.groupmethod', 1, ARRAY[1::text]))")
                                    << QString() << QStringLiteral("11,12");
        QTest::newRow("none picked") << Clerk
                                     << QStringLiteral(
                                            "SELECT Sal.SP_SaveSelectSaleMethod(1, 1, '{}', false, "
                                            "Main.Fun_RecordVersion('sal.groupmethod', 1, ARRAY[1::text]))")
                                     << QString() << QStringLiteral("11,");
        QTest::newRow("cleared") << Clerk
                                 << QStringLiteral(
                                        "SELECT Sal.SP_SaveSelectSaleMethod(1, 1, NULL, true, "
                                        "Main.Fun_RecordVersion('sal.groupmethod', 1, ARRAY[1::text]))")
                                 << QString() << QStringLiteral(",");
        QTest::newRow("without 3130")
            << NoRight
            << QStringLiteral("SELECT Sal.SP_SaveSelectSaleMethod(1, 1, '{12}', false, "
                              "Main.Fun_RecordVersion('sal.groupmethod', 1, ARRAY[1::text]))")
            << QStringLiteral("permission denied") << QStringLiteral("11,");
        QTest::newRow("cleared without 3130")
            << NoRight
            << QStringLiteral("SELECT Sal.SP_SaveSelectSaleMethod(1, 1, NULL, true, "
                              "Main.Fun_RecordVersion('sal.groupmethod', 1, ARRAY[1::text]))")
            << QStringLiteral("permission denied") << QStringLiteral("11,");
        QTest::newRow("an inactive account")
            << Clerk
            << QStringLiteral("SELECT Sal.SP_SaveSelectSaleMethod(1, 1, '{13}', false, "
                              "Main.Fun_RecordVersion('sal.groupmethod', 1, ARRAY[1::text]))")
            << QStringLiteral("فعال نیست") << QStringLiteral("11,");
        QTest::newRow("another company's row")
            << Stranger
            << QStringLiteral("SELECT Sal.SP_SaveSelectSaleMethod(2, 1, '{21}', false, "
                              "Main.Fun_RecordVersion('sal.groupmethod', 2, ARRAY[1::text]))")
            << QStringLiteral("وجود ندارد") << QStringLiteral("11,");
    }
    void methodAccounts()
    {
        QFETCH(int, user);
        QFETCH(QString, sql);
        QFETCH(QString, refusal);
        QFETCH(QString, held);
        QCOMPARE(fConnectAs(user == Stranger ? 2 : 1, user, Password), QString());
        const QString error = fUserMessage(sql);
        if (refusal.isEmpty())
            QCOMPARE(error, QString());
        else
            QVERIFY2(error.contains(refusal), qPrintable(error));
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT concat(RefMoein1, ',', RefMoein2) FROM Sal.Tbl_SelectSaleMethod WHERE "
                     "Company = 1 AND RecNo = 1")),
                 held);
    }

    // The items of a group become exactly the chosen ones of its kind; one of another group, or not of the
    // kind, is refused and nothing changes; only with right 3128.
    void items_data()
    {
        QTest::addColumn<int>("user");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QString>("items"); // group 1's afterwards
        const QString save = QStringLiteral("SELECT Sal.SP_SaveSelectObject(1, 1, 1, '%1', "
                                            "Main.Fun_RecordVersion('sal.groupitems', 1, ARRAY['1']))");
        QTest::newRow("added") << Clerk << save.arg(QStringLiteral("{501,502,504}")) << QString()
                               << QStringLiteral("501,502,504");
        QTest::newRow("replaced") << Clerk << save.arg(QStringLiteral("{502}")) << QString()
                                  << QStringLiteral("502");
        QTest::newRow("emptied") << Clerk << save.arg(QStringLiteral("{}")) << QString() << QString();
        QTest::newRow("another group's item")
            << Clerk << save.arg(QStringLiteral("{501,503}")) << QStringLiteral("1000003 به گروه حساب دیگری")
            << QStringLiteral("501");
        QTest::newRow("goods of no inventory kind") << Clerk << save.arg(QStringLiteral("{505}"))
                                                    << QStringLiteral("وجود ندارد") << QStringLiteral("501");
        QTest::newRow("a service in a goods group") << Clerk << save.arg(QStringLiteral("{601}"))
                                                    << QStringLiteral("وجود ندارد") << QStringLiteral("501");
        QTest::newRow("the group's kind misnamed")
            << Clerk
            << QStringLiteral("SELECT Sal.SP_SaveSelectObject(1, 1, 2, '{601}', "
                              "Main.Fun_RecordVersion('sal.groupitems', 1, ARRAY['1']))")
            << QStringLiteral("حوزه فروش") << QStringLiteral("501");
        QTest::newRow("without 3128") << NoRight << save.arg(QStringLiteral("{502}"))
                                      << QStringLiteral("permission denied") << QStringLiteral("501");
        QTest::newRow("another company")
            << Stranger
            << QStringLiteral("SELECT Sal.SP_SaveSelectObject(1, 1, 1, '{502}', "
                              "Main.Fun_RecordVersion('sal.groupitems', 1, ARRAY['1']))")
            << QStringLiteral("company") << QStringLiteral("501");
    }
    void items()
    {
        QFETCH(int, user);
        QFETCH(QString, sql);
        QFETCH(QString, refusal);
        QFETCH(QString, items);
        QCOMPARE(fConnectAs(user == Stranger ? 2 : 1, user, Password), QString());
        const QString error = fUserMessage(sql);
        if (refusal.isEmpty())
            QCOMPARE(error, QString());
        else
            QVERIFY2(error.contains(refusal), qPrintable(error));
        QCOMPARE(fItems(1), items);
        QCOMPARE(fItems(3), QStringLiteral("503"));
    }

    // A group of fixed assets takes the assets known by the plaque of their first change; a service group
    // its services.
    void assetsAndServices()
    {
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Ass_DetailAsset (Company, DRecNo, NameAsset) VALUES (1, 701, 'خودرو'), (1, 702, "
            "'بی پلاک')"
            " ON CONFLICT DO NOTHING;"
            "INSERT INTO Tbl_Ass_AssetModify (Company, RecNo, RefRecNo, Ranking, NoPlaque) VALUES"
            " (1, 1, 701, 1, 'P-1'), (1, 2, 702, 2, 'P-2') ON CONFLICT DO NOTHING;"
            "INSERT INTO Sal.Tbl_GroupAccount (Company, RecNo, GroupCode, GroupName, IndexDistrictSale) "
            "VALUES"
            " (1, 4, '04', 'دارایی', 3)")));
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        QString offered;
        QCOMPARE(fUserMessage(QStringLiteral("SELECT string_agg(RecNo || ':' || CodeObject, ',') FROM "
                                             "Sal.Fun_SaleItems(1, 3)"),
                              {}, &offered),
                 QString());
        QCOMPARE(offered, QStringLiteral("701:P-1"));
        QVERIFY(fUserMessage(QStringLiteral("SELECT Sal.SP_SaveSelectObject(1, 4, 3, '{702}', "
                                            "Main.Fun_RecordVersion('sal.groupitems', 1, ARRAY['4']))"))
                    .contains(QStringLiteral("وجود ندارد")));
        QCOMPARE(fUserMessage(QStringLiteral("SELECT Sal.SP_SaveSelectObject(1, 4, 3, '{701}', "
                                             "Main.Fun_RecordVersion('sal.groupitems', 1, ARRAY['4']))")),
                 QString());
        QCOMPARE(fUserMessage(QStringLiteral("SELECT Sal.SP_SaveSelectObject(1, 2, 2, '{601,602}', "
                                             "Main.Fun_RecordVersion('sal.groupitems', 1, ARRAY['2']))")),
                 QString());
        QCOMPARE(fItems(4), QStringLiteral("701"));
        QCOMPARE(fItems(2), QStringLiteral("601,602"));
        // What a group holds stays, whoever deletes it.
        const QSqlDatabase installation = QSqlDatabase::database(TestDatabase::Installation, false);
        QVERIFY(
            fExecText(installation, QStringLiteral("DELETE FROM Sal.Tbl_DefineService WHERE Company = 1 AND "
                                                   "RecNo = 601"))
                .error()
                .contains(QStringLiteral("گروه حساب فروش")));
        QVERIFY(
            fExecText(installation, QStringLiteral("DELETE FROM Tbl_Ass_DetailAsset WHERE Company = 1 AND "
                                                   "DRecNo = 701"))
                .error()
                .contains(QStringLiteral("گروه حساب فروش")));
        QVERIFY(
            fExecText(installation, QStringLiteral("DELETE FROM Tbl_Ass_DetailAsset WHERE Company = 1 AND "
                                                   "DRecNo = 702"))
                .ok());
        // The same keys in another kind are other items.
        QCOMPARE(
            fUserMessage(QStringLiteral("SELECT string_agg(RecNo || ':' || coalesce(RefGroup, 0), ',') FROM "
                                        "Sal.Fun_SaleItems(1, 1)"),
                         {}, &offered),
            QString());
        QCOMPARE(offered, QStringLiteral("501:1,502:0,503:3,504:0"));
    }

    // Two clerks at once: one item cannot go into two groups, and a group getting its first items cannot
    // change its title at the same moment.
    void twoSessions_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("outcome"); // part of the second's result
        QTest::newRow("one item into two groups")
            << QStringLiteral("SELECT Sal.SP_SaveSelectObject(1, 1, 1, '{501,504}', "
                              "Main.Fun_RecordVersion('sal.groupitems', 1, ARRAY['1']))")
            << QStringLiteral("SELECT Sal.SP_SaveSelectObject(1, 3, 1, '{503,504}', "
                              "Main.Fun_RecordVersion('sal.groupitems', 1, ARRAY['3']))")
            << QStringLiteral("گروه حساب دیگری");
        QTest::newRow("renaming a group given items")
            << QStringLiteral("SELECT Sal.SP_SaveSelectObject(1, 2, 2, '{601}', "
                              "Main.Fun_RecordVersion('sal.groupitems', 1, ARRAY['2']))")
            << QStringLiteral("SELECT Sal.SP_SaveGroupAccount(1, 2, '02', 'نو', 2, 1, '{}', "
                              "Main.Fun_RecordVersion('sal.groupaccount', 1, ARRAY['2']))")
            << QStringLiteral("به گروه انتخابی کالا مرتبط شده است");
        QTest::newRow("items of a group being renamed")
            << QStringLiteral("SELECT Sal.SP_SaveGroupAccount(1, 2, '02', 'نو', 2, 1, '{}', "
                              "Main.Fun_RecordVersion('sal.groupaccount', 1, ARRAY['2']))")
            << QStringLiteral("SELECT Sal.SP_SaveSelectObject(1, 2, 2, '{601}', "
                              "Main.Fun_RecordVersion('sal.groupitems', 1, ARRAY['2']))")
            << QStringLiteral("saved");
    }
    void twoSessions()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(QString, outcome);
        const QString result = fSecondOfTwoSessions(first, second, Clerk, Second, Password);
        QVERIFY2(result.contains(outcome), qPrintable(result));
    }

    // A fixed asset given to a group, or a Moein account to a group's accounts, while it is deleted, at
    // every isolation level and in both orders: a REPEATABLE READ or SERIALIZABLE delete would not see it
    // taken while it waited, so there it is refused with a serialization failure; a group taking it there
    // fails the same way on what was deleted meanwhile. No group is left naming an asset or account gone.
    void groupItemsDeletedAtEveryLevel_data()
    {
        QTest::addColumn<int>("firstUser");
        QTest::addColumn<QString>("first");
        QTest::addColumn<int>("secondUser");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("outcome");
        const QList<std::tuple<const char *, QString, QString>> held = {
            {"asset",
             QStringLiteral("SELECT Sal.SP_SaveSelectObject(1, 4, 3, '{701}', "
                            "Main.Fun_RecordVersion('sal.groupitems', 1, ARRAY['4']))"),
             QStringLiteral("DELETE FROM Tbl_Ass_DetailAsset WHERE Company = 1 AND DRecNo = 701")},
            {"Moein",
             QStringLiteral("SELECT Sal.SP_SaveGroupAccount(1, 3, '03', 'کالای دیگر', 1, 1, '{14}', "
                            "Main.Fun_RecordVersion('sal.groupaccount', 1, ARRAY['3']))"),
             QStringLiteral("DELETE FROM Tbl_Acc_DefineMoein WHERE Company = 1 AND RecNo = 14")},
        };
        for (const QString &level : SnapshotLevels) {
            const QString refused = fRefusalAt(level);
            for (const auto &[what, give, gone] : held) {
                const QByteArray name = QByteArray(what) + ", " + level.toLatin1();
                QTest::newRow(QByteArray(name + ": given first").constData())
                    << Clerk << give << 0 << fAtIsolation(level, gone) << refused;
                QTest::newRow(QByteArray(name + ": given at the level first").constData())
                    << Clerk << fAtIsolation(level, give) << 0 << fAtIsolation(level, gone) << refused;
                QTest::newRow(QByteArray(name + ": gone first").constData())
                    << 0 << fAtIsolation(level, gone) << Clerk << fAtIsolation(level, give) << refused;
                QTest::newRow(QByteArray(name + ": gone first under READ COMMITTED").constData())
                    << 0 << gone << Clerk << fAtIsolation(level, give)
                    << QStringLiteral("could not serialize access due to concurrent");
            }
        }
    }
    void groupItemsDeletedAtEveryLevel()
    {
        QFETCH(int, firstUser);
        QFETCH(QString, first);
        QFETCH(int, secondUser);
        QFETCH(QString, second);
        QFETCH(QString, outcome);
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Ass_DetailAsset (Company, DRecNo, NameAsset) VALUES (1, 701, 'خودرو') ON CONFLICT "
            "DO NOTHING; INSERT INTO Tbl_Ass_AssetModify (Company, RecNo, RefRecNo, Ranking, NoPlaque) VALUES"
            " (1, 1, 701, 1, 'P-1') ON CONFLICT DO NOTHING;"
            "INSERT INTO Sal.Tbl_GroupAccount (Company, RecNo, GroupCode, GroupName, IndexDistrictSale) VALUES"
            " (1, 4, '04', 'دارایی', 3);"
            "INSERT INTO Tbl_Acc_DefineMoein (Company, RecNo, CodeMoein, NameMoein, Formal, Active) VALUES"
            " (1, 14, '1104', 'آزمون', 0, 1) ON CONFLICT DO NOTHING")));
        const auto cleanup = qScopeGuard([] {
            fRunAsSteps(QStringLiteral("UPDATE Sal.Tbl_GroupAccount SET RefMoein1 = NULL WHERE Company = 1 AND "
                                       "RefMoein1 = 14; DELETE FROM Tbl_Acc_DefineMoein WHERE Company = 1 AND "
                                       "RecNo = 14"));
        });
        const QString result = fSecondOfTwoSessions(first, second, fUserOrInstallation(firstUser, Password),
                                                    fUserOrInstallation(secondUser, Password));
        QVERIFY2(result.contains(outcome), qPrintable(result));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Sal.Tbl_SelectObject s WHERE s.KindOfService = 3 AND "
                                       "NOT EXISTS (SELECT 1 FROM Tbl_Ass_DetailAsset a WHERE a.Company = "
                                       "s.Company AND a.DRecNo = s.RefObject)")),
                 QStringLiteral("0"));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Sal.Tbl_GroupAccount g CROSS JOIN LATERAL unnest("
                                       "ARRAY[g.RefMoein1, g.RefMoein2, g.RefMoein3, g.RefMoein4, g.RefMoein5, "
                                       "g.RefMoein6]) k(Moein) WHERE k.Moein IS NOT NULL AND NOT EXISTS (SELECT 1 FROM "
                                       "Tbl_Acc_DefineMoein m WHERE m.Company = g.Company AND m.RecNo = k.Moein)")),
                 QStringLiteral("0"));
    }

    // The groups window: its checks' messages, a group with items keeps code, title and kind while its
    // accounts change, and its delete is refused; the companion actions follow their rights.
    void groupWindow()
    {
        QVERIFY(fGrantOnly(Rights));
        QVERIFY(dm->CADO_DefineAccessUser());
        TForm_Sal_GroupAccount form;
        QVERIFY(form.AclSelectObject->isVisible());
        QCOMPARE(form.ADO_GroupAccount.recordCount(), 3);
        form.AclNew->trigger();
        QVERIFY(form.fEditing());
        form.MyEdit_Code->setText(QStringLiteral("5"));
        form.MyEdit_Name->setText(QStringLiteral("نو"));
        form.AclOk->trigger();
        QCOMPARE(fShownMessages(), QStringList{QStringLiteral("فرمت استاندارد کد 2 رقمي مي باشد.")});
        ScriptedResponder::clear();
        form.MyEdit_Code->setText(QStringLiteral("02"));
        form.AclOk->trigger();
        QCOMPARE(fShownMessages(), QStringList{QStringLiteral("کد تکراري مي باشد")});
        ScriptedResponder::clear();
        form.MyEdit_Code->setText(QStringLiteral("05"));
        form.ComboBox_District->setCurrentIndex(1);
        form.MoeinBox[1]->MyEdit_Code->setText(QStringLiteral("1102"));
        form.MoeinBox[2]->MyEdit_Code->setText(QStringLiteral("1103")); // inactive: none
        form.AclOk->trigger();
        QVERIFY(!form.fEditing());
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT concat_ws(',', IndexDistrictSale, RefMoein1, RefMoein2, RefMoein3, "
                     "(SELECT count(*) FROM Sal.Tbl_SelectSaleMethod s WHERE s.RefGroup = g.RecNo)) "
                     "FROM Sal.Tbl_GroupAccount g WHERE Company = 1 AND GroupCode = '05'")),
                 QStringLiteral("2,12,4"));
        QCOMPARE(form.ADO_GroupAccount.asString(QStringLiteral("GroupCode")), QStringLiteral("05"));

        QVERIFY(form.ADO_GroupAccount.locate({QStringLiteral("RecNo")}, {1}));
        QCOMPARE(form.MoeinBox[0]->MyEdit_Name->text(), QStringLiteral("فروش"));
        form.AclEdit->trigger();
        QVERIFY(form.fEditing());
        QVERIFY(form.MyEdit_Code->isReadOnly());
        QVERIFY(form.MyEdit_Name->isReadOnly());
        QVERIFY(!form.ComboBox_District->isEnabled());
        form.MoeinBox[0]->MyEdit_Code->clear(); // erased: none
        form.MoeinBox[1]->MyEdit_Code->setText(QStringLiteral("1102"));
        form.AclOk->trigger();
        QVERIFY(!form.fEditing());
        QCOMPARE(fValue(QStringLiteral("SELECT concat_ws(',', GroupName, RefMoein1, RefMoein2) FROM "
                                       "Sal.Tbl_GroupAccount WHERE Company = 1 AND RecNo = 1")),
                 QStringLiteral("کالای فروش,12"));
        ScriptedResponder::clear();
        form.AclDelete->trigger();
        QCOMPARE(fShownMessages(), QStringList{QStringLiteral("به گروه انتخابی کالا مرتبط شده است.")});
        QCOMPARE(fItems(1), QStringLiteral("501"));

        QVERIFY(fGrantOnly({3123, 3124, 3125, 3126}));
        QVERIFY(dm->CADO_DefineAccessUser());
        TForm_Sal_GroupAccount bare;
        QVERIFY(!bare.AclSelectObject->isVisible());
        QVERIFY(!bare.AclSelectSaleMethod->isVisible());
        QVERIFY(!bare.AclSelectProcess->isVisible());
    }

    // The items window offers the goods of the group's kind that no other group holds, and saves the
    // choice whole.
    void itemsWindow()
    {
        QVERIFY(fGrantOnly(Rights));
        QVERIFY(dm->CADO_DefineAccessUser());
        TForm_Sal_SelectObject form;
        form.pManagerForm(1, 1, QStringLiteral("01"), QStringLiteral("کالای فروش"));
        QCOMPARE(form.windowTitle(), QStringLiteral("تخصيص کالا به گروه حساب"));
        const auto keys = [](const DataSet &list) {
            QStringList keys;
            for (int row = 0; row < list.recordCount(); ++row)
                keys << list.valueAt(row, QStringLiteral("RecNo")).toString();
            return keys.join(u',');
        };
        QCOMPARE(keys(form.ADO_Left), QStringLiteral("501"));
        QCOMPARE(keys(form.ADO_Right), QStringLiteral("502,504"));
        form.AclEdit->trigger();
        QVERIFY(form.fEditing());
        form.AclSelectAll->trigger();
        QCOMPARE(keys(form.ADO_Left), QStringLiteral("501,502,504"));
        QVERIFY(form.ADO_Left.locate({QStringLiteral("RecNo")}, {501}));
        form.AclDeleteOne->trigger();
        QCOMPARE(keys(form.ADO_Right), QStringLiteral("501"));
        form.AclOk->trigger();
        QVERIFY(!form.fEditing());
        QCOMPARE(fItems(1), QStringLiteral("502,504"));

        TForm_Sal_SelectObject services;
        services.pManagerForm(2, 2, QStringLiteral("02"), QStringLiteral("خدمات فروش"));
        QCOMPARE(services.Label_Right->text(), QStringLiteral("ليست خدمات"));
        QCOMPARE(keys(services.ADO_Right), QStringLiteral("601,602"));
    }

    // The accounts window of a group's processes shows a sale process's sales accounts and a return
    // process's returns accounts; a save keeps what was not picked.
    void accountsWindow()
    {
        QVERIFY(fGrantOnly(Rights));
        QVERIFY(dm->CADO_DefineAccessUser());
        QVERIFY(fRun(QStringLiteral("SELECT Sal.SP_SelectSaleMethod(1, 2, 2)")));
        TForm_Sal_SelectSaleMethod form;
        form.pManagerForm(2, 2, QStringLiteral("02"), QStringLiteral("خدمات فروش"));
        QCOMPARE(form.ADO_SelectSaleMethod.recordCount(), 2);
        QVERIFY(form.ADO_SelectSaleMethod.locate({QStringLiteral("RefProcess")}, {1}));
        QVERIFY(!form.MoeinBox[0]->MyEdit_Code->isHidden());
        QVERIFY(form.MoeinBox[1]->MyEdit_Code->isHidden());
        QVERIFY(form.ADO_SelectSaleMethod.locate({QStringLiteral("RefProcess")}, {2}));
        QVERIFY(form.MoeinBox[0]->MyEdit_Code->isHidden());
        QVERIFY(!form.MoeinBox[1]->MyEdit_Code->isHidden());
        form.AclEdit->trigger();
        QVERIFY(form.fEditing());
        form.vPicked[1] = 12;
        form.AclOk->trigger();
        QVERIFY(!form.fEditing());
        QCOMPARE(
            fValue(QStringLiteral("SELECT concat(RefMoein1, ',', RefMoein2) FROM Sal.Tbl_SelectSaleMethod "
                                  "WHERE Company = 1 AND RefGroup = 2 AND RefProcess = 2")),
            QStringLiteral(",12"));
        QCOMPARE(form.MoeinBox[1]->MyEdit_Code->text(), QStringLiteral("1102"));
        // A pick left behind on one row is not saved on the next.
        QVERIFY(form.ADO_SelectSaleMethod.locate({QStringLiteral("RefProcess")}, {1}));
        form.AclEdit->trigger();
        form.vPicked[0] = 11;
        form.AclUndo->trigger();
        QVERIFY(form.ADO_SelectSaleMethod.locate({QStringLiteral("RefProcess")}, {2}));
        form.AclEdit->trigger();
        form.AclOk->trigger();
        QVERIFY(!form.fEditing());
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT string_agg(concat(RefMoein1, ',', RefMoein2), ';' ORDER BY RefProcess) "
                     "FROM Sal.Tbl_SelectSaleMethod WHERE Company = 1 AND RefGroup = 2 AND "
                     "TypeIndex = 2")),
                 QStringLiteral(",;,12"));
        // Delete clears the row's accounts; the row stays for its process.
        ScriptedResponder::clear();
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        form.AclDelete->trigger();
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT string_agg(concat(RefProcess, ':', RefMoein1, ',', RefMoein2), ';' ORDER BY RefProcess) "
                     "FROM Sal.Tbl_SelectSaleMethod WHERE Company = 1 AND RefGroup = 2 AND TypeIndex = 2")),
                 QStringLiteral("1:,;2:,"));
    }
};

QTEST_MAIN(tst_GroupAccount)
#include "tst_groupaccount.moc"
