#include "TestDatabase.h"
#include "UserRoles.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"

#include <QTest>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
constexpr int Officer = 3; // the detail kinds, warehouses, links and activities
constexpr int Reader = 4;  // no right to write
constexpr int Other = 5;   // an officer of company 2

const QList<int> OfficerRights{416,  417,  418,  419,  1023, 1024, 1025, 1370,
                               1371, 1372, 7030, 7031, 7032, 7035, 7045};

void pAs(int user, int company = 1)
{
    QCOMPARE(fConnectAs(company, user, Password), QString());
    Session.UserCode = user;
    Session.CompanyCode = company;
}
} // namespace

// The budget's persons, companies and warehouses, the groups of detail accounts, the links to accounting
// codes and the activity links, as the server keeps them for users' own statements: keys and names across
// the kinds, a group tree without cycles whose members sit in leaves of their kind, one link per
// accounting code of a level, one activity link per product, the rights and the company.
class tst_BudgetLinksServer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        Session.CompanyCode = 1;
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany, IsPrimary) VALUES (1, 'یک', 1),"
            " (2, 'دو', 0);"
            "INSERT INTO Main.Tbl_SystemManager (Company, ClrLenKind, BudLenGroup, BudLenTotal, BudLenMoein,"
            " AccLenGroup, AccLenTotal, AccLenMoein) VALUES (1, 2, 1, 3, 5, 1, 3, 5), (2, 2, 1, 3, 5, 1, 3, "
            "5)"
            " ON CONFLICT (Company) DO UPDATE SET ClrLenKind = 2, BudLenGroup = 1, BudLenTotal = 3,"
            " BudLenMoein = 5, AccLenGroup = 1, AccLenTotal = 3, AccLenMoein = 5;"
            "INSERT INTO Tbl_Clr_DefineCellarKind (Company, RecNo, CodeKind, NameKind) VALUES"
            " (1, 1, '12', 'مواد'), (1, 2, '13', 'کالا');"
            "INSERT INTO Tbl_Bud_DefineOther (RecNo, Company, CodeOther, NameOther) VALUES (1, 1, '001', "
            "'علیرضایی');"
            "INSERT INTO Tbl_Bud_DefineCostCenter (RecNo, Company, CodeCostCenter, NameCostCenter) VALUES"
            " (2, 1, '01', 'ایستگاه برش');"
            "INSERT INTO Tbl_Bud_DefineProject (RecNo, Company, CodeProject, NameProject) VALUES (3, 1, "
            "'01', 'تولید');"
            "INSERT INTO Tbl_Bud_DefineGroup (RecNo, Company, CodeGroup, NameGroup) VALUES (4, 1, '1', "
            "'دارایی');"
            "INSERT INTO Tbl_Bud_DefineTotal (RecNo, Company, CodeTotal, NameTotal, RefGroup) VALUES"
            " (5, 1, '101', 'نقد', 4);"
            "INSERT INTO Tbl_Acc_DefineGroup (Company, RecNo, CodeGroup, NameGroup) VALUES (1, 1, '1', "
            "'دارایی');"
            "INSERT INTO Tbl_Acc_DefineTotal (Company, RecNo, CodeTotal, NameTotal, RefGroup) VALUES"
            " (1, 11, '101', 'نقد', 1), (1, 12, '102', 'بانک', 1);"
            "INSERT INTO Tbl_Acc_DefineMoein (Company, RecNo, CodeMoein, NameMoein, RefTotal) VALUES"
            " (1, 21, '10101', 'صندوق', 11), (1, 22, '10201', 'جاری', 12);"
            "INSERT INTO Tbl_Acc_DefineCostCenter (Company, RecNo, CodeCostCenter, NameCostCenter) VALUES"
            " (1, 31, '01', 'برش'), (1, 32, '02', 'رنگ');"
            "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona, FamilyPersona) "
            "VALUES"
            " (1, 41, '0001', 'مینا', 'کریمی'), (1, 42, '0002', 'رضا', 'نوری');"
            "INSERT INTO Tbl_Clr_DefineObject (Company, RecNo, CodeObject, NameObject, RNScruple)"
            " SELECT 1, 51, '12001', 'ورق', min(RecNo) FROM Tbl_Clr_DefineScruple WHERE Company = 1;"
            "INSERT INTO Tbl_Bud_DefineMoein (RecNo, Company, CodeMoein, NameMoein, RefTotal) VALUES"
            " (6, 1, '10101', 'صندوق', 5)")));
        pAddUser(Officer, QStringLiteral("بودجه"), Password, OfficerRights);
        pAddUser(Reader, QStringLiteral("خواننده"), Password, {});
        pAddUser(Other, QStringLiteral("دیگری"), Password, OfficerRights, 2);
    }

    void cleanupTestCase()
    {
        pRestoreInstallation();
        pDropRoles();
        TestDatabase::pDrop();
    }

    // A user's own statements on the new kinds: one key series and names across the kinds (a person's name
    // and family read as one), the national code's length, a warehouse within an inventory kind with a
    // title unique in that kind and a responsible budget person, the rights and the company.
    void detailKinds_data()
    {
        QTest::addColumn<int>("user");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("refusal"); // empty: taken
        const QString person =
            QStringLiteral("INSERT INTO Tbl_Bud_DefinePersona (RecNo, Company, CodePersona,"
                           " NamePersona, FamilyPersona, NationalCode, Nationality) VALUES ");
        const QString cellar = QStringLiteral("INSERT INTO Tbl_Bud_DefineCellar (RecNo, Company, CodeCellar, "
                                              "NameCellar, CodeCellarage) VALUES ");
        QTest::newRow("person") << Officer << person + "(10, 1, '0001', 'مینا', 'کریمی', '0012345678', 1)"
                                << QString();
        QTest::newRow("key of another kind") << Officer << person + "(1, 1, '0002', 'رضا', 'نوری', '', 1)"
                                             << "کلید تفضیلی در نوع دیگری به کار رفته است";
        QTest::newRow("name and family of another kind's name")
            << Officer << person + "(11, 1, '0002', 'علی', 'رضایی', '', 1)"
            << "نام تفضیلی تکراری می باشد";
        QTest::newRow("Iranian national code of 11 digits")
            << Officer << person + "(11, 1, '0002', 'رضا', 'نوری', '00123456789', 1)"
            << "tbl_bud_definepersona_nationalcode";
        QTest::newRow("foreign national code of 11 digits")
            << Officer << person + "(11, 1, '0002', 'رضا', 'نوری', '00123456789', 0)" << QString();
        QTest::newRow("company of a taken name")
            << Officer
            << "INSERT INTO Tbl_Bud_DefineCompany (RecNo, Company, CodeCompany, Caption, NameCompany)"
               " VALUES (12, 1, '01', 'پارس', 'مینا کریمی')"
            << "نام تفضیلی تکراری می باشد";
        QTest::newRow("company of a type outside the list")
            << Officer
            << "INSERT INTO Tbl_Bud_DefineCompany (RecNo, Company, CodeCompany, Caption, NameCompany,"
               " TypeCompany) VALUES (12, 1, '01', 'پارس', 'پارس', 10)"
            << "tbl_bud_definecompany_typecompany";
        QTest::newRow("company registered on a date that is none")
            << Officer
            << "INSERT INTO Tbl_Bud_DefineCompany (RecNo, Company, CodeCompany, Caption, NameCompany,"
               " RegisterDate) VALUES (12, 1, '01', 'پارس', 'پارس', '1403/13/01')"
            << "tbl_bud_definecompany_registerdate_check";
        QTest::newRow("warehouse") << Officer << cellar + "(13, 1, '12001', 'مرکزی', '0001')" << QString();
        QTest::newRow("same title in another kind")
            << Officer << cellar + "(14, 1, '13001', 'مرکزی', NULL)" << QString();
        QTest::newRow("same title in its kind") << Officer << cellar + "(15, 1, '12002', 'مر کزی', NULL)"
                                                << "نام انبار تکراری می باشد";
        QTest::newRow("warehouse outside every kind") << Officer << cellar + "(15, 1, '99001', 'فرعی', NULL)"
                                                      << "نوع انبار را مشخص کنید.";
        QTest::newRow("responsible who is no budget person")
            << Officer << cellar + "(15, 1, '12003', 'فرعی', '0009')"
            << "نام مسئول انبار معتبر نمی باشد";
        const QString rights =
            QStringLiteral("INSERT INTO Tbl_Bud_PermissionCellar (RecNo, Company, RNCellar,"
                           " UserID, ViewDocument) VALUES ");
        QTest::newRow("users' rights on a budget warehouse")
            << Officer << rights + "(1, 1, 13, 3, 1)" << QString();
        QTest::newRow("users' rights on no budget warehouse") << Officer << rights + "(2, 1, 99, 3, 1)"
                                                              << "tbl_bud_permissioncellar_cellar";
        QTest::newRow("a warehouse with users' rights stays")
            << Officer << "DELETE FROM Tbl_Bud_DefineCellar WHERE RecNo = 13"
            << "استفاده شده است";
        QTest::newRow("owning server of no server")
            << Officer << "UPDATE Tbl_Bud_DefineCellar SET ServerCodeOwner = 9 WHERE RecNo = 13"
            << "سرور معتبر نمی باشد";
        QTest::newRow("users' rights without the right") << Reader << rights + "(3, 1, 14, 3, 1)"
                                                         << "permission denied";
        QTest::newRow("reader") << Reader << person + "(16, 1, '0005', 'سارا', 'امینی', '', 1)"
                                << "permission denied";
        QTest::newRow("into another company") << Other << person + "(16, 1, '0005', 'سارا', 'امینی', '', 1)"
                                              << "row-level security";
    }
    void detailKinds()
    {
        QFETCH(int, user);
        QFETCH(QString, sql);
        QFETCH(QString, refusal);
        pAs(user, user == Other ? 2 : 1);
        const QString message = fUserMessage(sql);
        if (refusal.isEmpty())
            QCOMPARE(message, QString());
        else
            QVERIFY2(message.contains(refusal), qPrintable(message));
        pRestoreInstallation();
    }

    // The new kinds are in the one list; another company sees none of them.
    void listFormal()
    {
        pAs(Officer);
        QCOMPARE(
            fUserMessage(QStringLiteral("SELECT string_agg(StateFormal || ':' || NameFormal, ',' ORDER BY"
                                        " RecNo) FROM View_Bud_ListFormal WHERE StateFormal IN (2, 9)"),
                         {}, nullptr),
            QString());
        QString list;
        fUserMessage(QStringLiteral("SELECT string_agg(StateFormal || ':' || NameFormal, ',' ORDER BY RecNo)"
                                    " FROM View_Bud_ListFormal WHERE StateFormal IN (2, 9)"),
                     {}, &list);
        QCOMPARE(list, QStringLiteral("2:مینا کریمی,2:رضا نوری,9:مرکزی,9:مرکزی"));
        pAs(Other, 2);
        fUserMessage(QStringLiteral("SELECT count(*) FROM View_Bud_ListFormal"), {}, &list);
        QCOMPARE(list, QStringLiteral("0"));
        pRestoreInstallation();
    }

    // The group tree: a parent of the account's kind, never the group itself or one below it; a group with
    // members takes no subgroup, a group with subgroups no member; a member once and of the group's kind;
    // the paths follow a move; a group something hangs on stays.
    void groups()
    {
        pAs(Officer);
        QCOMPARE(fUserMessage(QStringLiteral(
                     "INSERT INTO Tbl_Bud_DefineGroupFormal (RecNo, Company, Name, Parent, FormalType) VALUES"
                     " (100, 1, 'کارکنان', 0, 2), (101, 1, 'تولید', 100, 2), (102, 1, 'برش', 101, 2),"
                     " (103, 1, 'ایستگاه ها', 0, 4), (104, 1, 'فروش', 0, 2)")),
                 QString());
        QString value;
        fUserMessage(QStringLiteral("SELECT Router || '=' || dbo.Fun_Bud_Router(Company, Router)"
                                    " FROM Tbl_Bud_DefineGroupFormal WHERE RecNo = 102"),
                     {}, &value);
        QCOMPARE(value, QStringLiteral("{100}{101}{102}=کارکنان / تولید / برش"));
        const QList<QPair<QString, QString>> refused{
            {QStringLiteral("UPDATE Tbl_Bud_DefineGroupFormal SET Parent = 102 WHERE RecNo = 100"),
             QStringLiteral("گروه به زیر گروه های خودش منتقل نمی شود")},
            {QStringLiteral("UPDATE Tbl_Bud_DefineGroupFormal SET Parent = 101 WHERE RecNo = 101"),
             QStringLiteral("گروه به زیر گروه های خودش منتقل نمی شود")},
            {QStringLiteral("UPDATE Tbl_Bud_DefineGroupFormal SET Parent = 103 WHERE RecNo = 104"),
             QStringLiteral("گروه بالاتر از همین نوع تفضیلی نیست")},
            {QStringLiteral("INSERT INTO Tbl_Bud_GroupFormal (RecNo, Company, RNFormal, RNGroupFormal)"
                            " VALUES (200, 1, 10, 101)"),
             QStringLiteral("فقط آخرین لایه قابل انتخاب است")},
            {QStringLiteral("INSERT INTO Tbl_Bud_GroupFormal (RecNo, Company, RNFormal, RNGroupFormal)"
                            " VALUES (200, 1, 2, 102)"),
             QStringLiteral("تفضیلی از نوع گروه")},
        };
        for (const auto &[sql, refusal] : refused) {
            const QString message = fUserMessage(sql);
            QVERIFY2(message.contains(refusal), qPrintable(sql + QStringLiteral(": ") + message));
        }
        QCOMPARE(fUserMessage(QStringLiteral(
                     "INSERT INTO Tbl_Bud_GroupFormal (RecNo, Company, RNFormal, RNGroupFormal) VALUES"
                     " (200, 1, 10, 102), (201, 1, 11, 102), (202, 1, 2, 103)")),
                 QString());
        QVERIFY(fUserMessage(QStringLiteral("INSERT INTO Tbl_Bud_GroupFormal (RecNo, Company, RNFormal,"
                                            " RNGroupFormal) VALUES (203, 1, 10, 102)"))
                    .contains(QLatin1String("tbl_bud_groupformal_member")));
        QVERIFY(fUserMessage(QStringLiteral("INSERT INTO Tbl_Bud_DefineGroupFormal (RecNo, Company, Name,"
                                            " Parent, FormalType) VALUES (105, 1, 'زیر', 102, 2)"))
                    .contains(QStringLiteral("برای این گروه تفضیلی تفضیلی تعریف شده است!")));
        QVERIFY(fUserMessage(QStringLiteral("DELETE FROM Tbl_Bud_DefineGroupFormal WHERE RecNo = 102"))
                    .contains(QStringLiteral("گروه مورد نظر با تفضیلی ارتباط دارد")));
        QVERIFY(fUserMessage(QStringLiteral("DELETE FROM Tbl_Bud_DefineGroupFormal WHERE RecNo = 101"))
                    .contains(QStringLiteral("گروه انتخابی دارای زیرگروه می باشد")));
        // A person's own group holds its group too.
        QCOMPARE(fUserMessage(
                     QStringLiteral("UPDATE Tbl_Bud_DefinePersona SET RNGroupFormal = 104 WHERE RecNo = 10")),
                 QString());
        QVERIFY(fUserMessage(QStringLiteral("DELETE FROM Tbl_Bud_DefineGroupFormal WHERE RecNo = 104"))
                    .contains(QStringLiteral("گروه مورد نظر با تفضیلی ارتباط دارد")));
        // Moving a branch under another top group rewrites the paths of the whole branch.
        QCOMPARE(fUserMessage(
                     QStringLiteral("UPDATE Tbl_Bud_DefineGroupFormal SET Parent = 104 WHERE RecNo = 101")),
                 QString());
        fUserMessage(QStringLiteral("SELECT string_agg(RecNo || Router, ',' ORDER BY RecNo)"
                                    " FROM Tbl_Bud_DefineGroupFormal WHERE FormalType = 2"),
                     {}, &value);
        QCOMPARE(value, QStringLiteral("100{100},101{104}{101},102{104}{101}{102},104{104}"));
        // A router typed by hand does not stick.
        QCOMPARE(fUserMessage(
                     QStringLiteral("UPDATE Tbl_Bud_DefineGroupFormal SET Router = '{1}' WHERE RecNo = 102")),
                 QString());
        fUserMessage(QStringLiteral("SELECT Router FROM Tbl_Bud_DefineGroupFormal WHERE RecNo = 102"), {},
                     &value);
        QCOMPARE(value, QStringLiteral("{104}{101}{102}"));
        // An account deleted leaves its memberships with it.
        QCOMPARE(fUserMessage(QStringLiteral("DELETE FROM Tbl_Bud_DefinePersona WHERE RecNo = 11")),
                 QString());
        fUserMessage(QStringLiteral("SELECT count(*) FROM Tbl_Bud_GroupFormal WHERE RNFormal = 11"), {},
                     &value);
        QCOMPARE(value, QStringLiteral("0"));
        // Another company neither sees nor writes the tree.
        pAs(Other, 2);
        fUserMessage(QStringLiteral("SELECT count(*) FROM Tbl_Bud_DefineGroupFormal"), {}, &value);
        QCOMPARE(value, QStringLiteral("0"));
        QVERIFY(
            !fUserMessage(QStringLiteral("UPDATE Tbl_Bud_DefineGroupFormal SET Parent = 0 WHERE RecNo = 101"))
                 .isEmpty() ||
            fValue(QStringLiteral("SELECT Parent FROM Tbl_Bud_DefineGroupFormal WHERE RecNo = 101")) ==
                QStringLiteral("104"));
        pRestoreInstallation();
    }

    // Links: one per accounting code of a level and one per centre; each names codes of its level; the
    // reader cannot link; a linked account keeps its row; every linked ledger line is counted once.
    void links()
    {
        pAs(Officer);
        const QString insert = QStringLiteral("INSERT INTO Tbl_Bud_LinkBudAndAcc (RecNo, Company, TypeCoding,"
                                              " BudRecNo, AccRecNo, AccRecNo1) VALUES ");
        // A Kol, a Moein for one centre, a station (responsibility centre) and a person.
        QCOMPARE(fUserMessage(insert + QStringLiteral("(1, 1, 10, 5, 11, NULL), (2, 1, 10, 5, 12, NULL),"
                                                      " (3, 1, 1, 6, 21, 31), (4, 1, 2, 2, 31, NULL),"
                                                      " (5, 1, 5, 10, 41, NULL)")),
                 QString());
        const QList<QPair<QString, QString>> refused{
            {insert + QStringLiteral("(6, 1, 10, 5, 11, NULL)"), QStringLiteral("tbl_bud_linkbudandacc_acc")},
            {insert + QStringLiteral("(6, 1, 1, 6, 22, 31)"), QStringLiteral("tbl_bud_linkbudandacc_centre")},
            {insert + QStringLiteral("(6, 1, 5, 2, 42, NULL)"),
             QStringLiteral("لطفا کدینگ بودجه را انتخاب نمایید")},
            {insert + QStringLiteral("(6, 1, 5, 10, 99, NULL)"), QStringLiteral("در این سطح وجود ندارد")},
            {insert + QStringLiteral("(6, 1, 2, 2, 32, 31)"), QStringLiteral("tbl_bud_linkbudandacc_check")},
            {QStringLiteral("DELETE FROM Tbl_Bud_DefinePersona WHERE RecNo = 10"),
             QStringLiteral("ارتباط بودجه و حسابداري")},
            {QStringLiteral("DELETE FROM Tbl_Bud_DefineTotal WHERE RecNo = 5"),
             QStringLiteral("استفاده شده")},
        };
        for (const auto &[sql, refusal] : refused) {
            const QString message = fUserMessage(sql);
            QVERIFY2(message.contains(refusal), qPrintable(sql + QStringLiteral(": ") + message));
        }
        QString value;
        fUserMessage(QStringLiteral("SELECT string_agg(Code || '>' || BCode, ',' ORDER BY Code)"
                                    " FROM dbo.Fun_Bud_LinkCodes(1, 5, 'links')"),
                     {}, &value);
        QCOMPARE(value, QStringLiteral("0001>0001"));
        fUserMessage(
            QStringLiteral(
                "SELECT string_agg(Code, ',' ORDER BY Code) FROM dbo.Fun_Bud_LinkCodes(1, 5, 'acc')"),
            {}, &value);
        QCOMPARE(value, QStringLiteral("0002"));
        fUserMessage(
            QStringLiteral("SELECT string_agg(Code, ',') FROM dbo.Fun_Bud_LinkCodes(1, 1, 'centre')"), {},
            &value);
        QCOMPARE(value, QStringLiteral("02"));
        pAs(Reader);
        QVERIFY(fUserMessage(insert + QStringLiteral("(7, 1, 5, 10, 42, NULL)"))
                    .contains(QLatin1String("permission denied")));
        pRestoreInstallation();

        // Ledger lines: Moein 10101 of centre 31 (counted), of centre 32 (not: the link is centre 31's),
        // Moein 10201, the person 41, and a line of company 2.
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Acc_HeadDocumentAccounting (Company, RecNo, FiscalYear, DocumentNo, AdvertNo,"
            " DocumentDate) VALUES (1, 1, '1403/01/01', 1, 1, '1403/01/02'), (2, 2, '1403/01/01', 1, 1, "
            "'1403/01/02');"
            "INSERT INTO Tbl_Acc_DetailDocumentAccounting (Company, DRecNo, RefRecNo, RNMoein, RNCostcenter,"
            " RNPersona, Debtor, Creditor) VALUES (1, 1, 1, 21, 31, 41, 100, 0), (1, 2, 1, 21, 32, NULL, 0, "
            "40),"
            " (1, 3, 1, 22, 31, 41, 7, 0), (2, 4, 2, 21, 31, 41, 1000, 0)")));
        pAs(Officer);
        const QString sums = QStringLiteral(
            "SELECT count(*) || ':' || count(DISTINCT DRecNo) || ':' || coalesce(sum(Debtor - Creditor), 0)"
            " FROM dbo.Fun_Bud_LinkedLedgerLines(1, ?)");
        const QList<QPair<int, QString>> expected{{10, QStringLiteral("3:3:67.0000")},
                                                  {9, QStringLiteral("0:0:0")},
                                                  {1, QStringLiteral("1:1:100.0000")},
                                                  {2, QStringLiteral("2:2:107.0000")},
                                                  {5, QStringLiteral("2:2:107.0000")}};
        for (const auto &[level, outcome] : expected) {
            QCOMPARE(fUserMessage(sums, {level}, &value), QString());
            QCOMPARE(value, outcome);
        }
        pRestoreInstallation();
    }

    // Activity links: a product once, whatever its activity; the group one the activity is in.
    void activityLinks()
    {
        pAs(Officer);
        const QString insert = QStringLiteral("INSERT INTO Tbl_Bud_ProjectRelatedObjects (Company, RNObject,"
                                              " RNservice, RNProject, RNGroupProject) VALUES ");
        QCOMPARE(fUserMessage(insert + QStringLiteral("(1, 51, NULL, 3, NULL)")), QString());
        QVERIFY(fUserMessage(insert + QStringLiteral("(1, 51, NULL, 3, NULL)"))
                    .contains(QLatin1String("tbl_bud_projectrelatedobjects_object")));
        QVERIFY(fUserMessage(insert + QStringLiteral("(1, 52, NULL, 3, NULL)"))
                    .contains(QStringLiteral("کالا وجود ندارد")));
        QVERIFY(fUserMessage(insert + QStringLiteral("(1, NULL, 51, 3, 102)"))
                    .contains(QStringLiteral("خدمات وجود ندارد")));
        QVERIFY(fUserMessage(QStringLiteral("DELETE FROM Tbl_Bud_DefineProject WHERE RecNo = 3"))
                    .contains(QStringLiteral("استفاده شده است")));
        pRestoreInstallation();
    }

    // Posting rows name the company's Moeins only, and a named Moein stays; a copy leaves the target period
    // with as many rows as the source, in one statement, for the caller's company only.
    void postingAccounts()
    {
        QVERIFY(
            fRun(QStringLiteral("INSERT INTO Tbl_Clr_StandardPeriod (Company, RecNo, FiscalYear, Name) VALUES"
                                " (1, 70, '1403/01/01', 'بهار'), (1, 71, '1403/01/01', 'تابستان'),"
                                " (2, 72, '1403/01/01', 'بهار')")));
        pAs(Officer);
        const QString insert =
            QStringLiteral("INSERT INTO Tbl_Bud_BudgetMoeinAccount (RecNo, Company, RNPeriod,"
                           " KindOfService, Sal_DRNMoein1) VALUES ");
        QCOMPARE(
            fUserMessage(insert + QStringLiteral("(1, 1, 70, 1, 6), (2, 1, 70, 2, NULL), (3, 1, 71, 1, 6)")),
            QString());
        QVERIFY(fUserMessage(insert + QStringLiteral("(4, 1, 70, 1, 99)"))
                    .contains(QLatin1String("tbl_bud_budgetmoeinaccount_sal_drnmoein1")));
        QVERIFY(fUserMessage(insert + QStringLiteral("(4, 1, 70, 3, NULL)"))
                    .contains(QLatin1String("tbl_bud_budgetmoeinaccount_kindofservice_check")));
        QVERIFY(fUserMessage(QStringLiteral("DELETE FROM Tbl_Bud_DefineMoein WHERE RecNo = 6"))
                    .contains(QStringLiteral("معین گذاری حساب های بودجه")));
        QString value;
        // The goods a row covers, set as a whole: each once, and only the company's items.
        // The row's save with its version as read now.
        const QString cover = QStringLiteral("SELECT dbo.SP_Bud_SaveSelectObject(1, 1, 1, ?::integer[],"
                                             " Main.Fun_RecordVersion('bud.postingrow', 1, ARRAY['1']))");
        for (int run = 0; run < 2; ++run) {
            QCOMPARE(fUserMessage(cover, {QStringLiteral("{51,51}")}, &value), QString());
            QCOMPARE(value, QStringLiteral("1"));
        }
        QVERIFY(fUserMessage(cover, {QStringLiteral("{51,52}")})
                    .contains(QStringLiteral("کالا \"52\" وجود ندارد")));
        QVERIFY(fUserMessage(
                    QStringLiteral("INSERT INTO Tbl_Bud_CellarKindMoein (RecNo, Company, RefRecNo, RNPeriod,"
                                   " KindOfService, RNObject) VALUES (90, 1, 1, 70, 1, 51)"))
                    .contains(QLatin1String("tbl_bud_cellarkindmoein_object")));
        QCOMPARE(
            fUserMessage(QStringLiteral("SELECT dbo.Sp_Bud_CopyBudgetMoeinAccount(1, 70, 71)"), {}, &value),
            QString());
        QCOMPARE(value, QStringLiteral("2"));
        // The copy carries what each row covers.
        fUserMessage(QStringLiteral("SELECT string_agg(RNPeriod || ':' || RNObject, ',' ORDER BY RNPeriod)"
                                    " FROM Tbl_Bud_CellarKindMoein"),
                     {}, &value);
        QCOMPARE(value, QStringLiteral("70:51,71:51"));
        fUserMessage(
            QStringLiteral("SELECT string_agg(RNPeriod || ':' || KindOfService, ',' ORDER BY RNPeriod,"
                           " KindOfService) FROM Tbl_Bud_BudgetMoeinAccount"),
            {}, &value);
        QCOMPARE(value, QStringLiteral("70:1,70:2,71:1,71:2"));
        // An empty source empties the target.
        QCOMPARE(
            fUserMessage(QStringLiteral("SELECT dbo.Sp_Bud_CopyBudgetMoeinAccount(1, 72, 71)"), {}, &value),
            QString());
        fUserMessage(QStringLiteral("SELECT count(*) FROM Tbl_Bud_BudgetMoeinAccount WHERE RNPeriod = 71"),
                     {}, &value);
        QCOMPARE(value, QStringLiteral("0"));
        fUserMessage(QStringLiteral("SELECT count(*) FROM Tbl_Bud_CellarKindMoein WHERE RNPeriod = 71"), {},
                     &value);
        QCOMPARE(value, QStringLiteral("0"));
        pAs(Reader);
        QVERIFY(fUserMessage(QStringLiteral("SELECT dbo.Sp_Bud_CopyBudgetMoeinAccount(1, 70, 71)"))
                    .contains(QLatin1String("permission denied")));
        QVERIFY(fUserMessage(cover, {QStringLiteral("{}")}).contains(QLatin1String("permission denied")));
        pAs(Other, 2);
        QVERIFY(
            !fUserMessage(QStringLiteral("SELECT dbo.Sp_Bud_CopyBudgetMoeinAccount(1, 70, 71)")).isEmpty());
        pRestoreInstallation();
        QCOMPARE(
            fValue(QStringLiteral("SELECT count(*) FROM Tbl_Bud_BudgetMoeinAccount WHERE RNPeriod = 70")),
            QStringLiteral("2"));
    }

    // The item groups a posting row covers, for every writer: bottom groups of the company's item tree,
    // goods, in the row's period, each once per row; a branch gives all its bottom groups or those without
    // a Moein in the period.
    void groupCoverage_data()
    {
        QTest::addColumn<int>("user");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("outcome"); // the refusal's words, or the stored groups after it ("g:row")
        const QString save = QStringLiteral("SELECT string_agg(RNGroup || ':' || Stored, ',')"
                                            " FROM dbo.SP_Bud_SaveCellarKindGroup(1, %1, %2, %3)");
        const QString insert = QStringLiteral("INSERT INTO Tbl_Bud_CellarKindMoein (RecNo, Company, RefRecNo,"
                                              " RNPeriod, KindOfService, RNGroup) VALUES ");
        QTest::newRow("branch without a choice")
            << Officer << save.arg(1).arg(100).arg(0) << QStringLiteral("زیر شاخه معرفی شده است");
        QTest::newRow("every bottom group")
            << Officer << save.arg(1).arg(100).arg(1) << QStringLiteral("103:1,102:1");
        QTest::newRow("again: passed over")
            << Officer << save.arg(1).arg(100).arg(1) << QStringLiteral("103:1,102:1");
        QTest::newRow("without a Moein")
            << Officer << save.arg(2).arg(100).arg(2) << QStringLiteral("103:1,102:1,102:2");
        QTest::newRow("a bottom group alone")
            << Officer << save.arg(2).arg(103).arg(0) << QStringLiteral("103:1,102:1,102:2,103:2");
        QTest::newRow("another company's group")
            << Officer << save.arg(1).arg(200).arg(1) << QStringLiteral("گروه کالا وجود ندارد");
        QTest::newRow("direct: middle group") << Officer << insert + QStringLiteral("(900, 1, 1, 70, 1, 101)")
                                              << QStringLiteral("زیر شاخه معرفی شده است");
        QTest::newRow("direct: services") << Officer << insert + QStringLiteral("(900, 1, 1, 70, 2, 104)")
                                          << QStringLiteral("فقط برای کالا");
        QTest::newRow("direct: another period")
            << Officer << insert + QStringLiteral("(900, 1, 1, 71, 1, 104)")
            << QStringLiteral("دوره با دوره سطر");
        QTest::newRow("direct: another company's group")
            << Officer << insert + QStringLiteral("(900, 1, 1, 70, 1, 200)")
            << QStringLiteral("tbl_bud_cellarkindmoein_group");
        QTest::newRow("moved to a middle group")
            << Officer
            << QStringLiteral("UPDATE Tbl_Bud_CellarKindMoein SET RNGroup = 101 WHERE RNGroup IS NOT NULL")
            << QStringLiteral("زیر شاخه معرفی شده است");
        QTest::newRow("no right") << Reader << save.arg(1).arg(104).arg(0)
                                  << QStringLiteral("permission denied");
        QTest::newRow("another company")
            << Other << save.arg(1).arg(104).arg(0) << QStringLiteral("is not the session");
    }

    void groupCoverage()
    {
        QFETCH(int, user);
        QFETCH(QString, sql);
        QFETCH(QString, outcome);
        if (QByteArray(QTest::currentDataTag()) == "branch without a choice") {
            QVERIFY(fRun(QStringLiteral(
                "INSERT INTO Tbl_Clr_DefineGroupObject (Company, RecNo, RNChild, CodeGroup, NameGroup) VALUES"
                " (1, 100, 0, '81', 'مواد'), (1, 101, 100, '8101', 'فلزات'), (1, 102, 100, '8102', 'رنگ'),"
                " (1, 103, 101, '810101', 'ورق'), (1, 104, 0, '82', 'قطعات'), (2, 200, 0, '81', 'مواد')")));
        }
        // The first posting row names a Moein for its group 103, so 103 has one in the period.
        if (QByteArray(QTest::currentDataTag()) == "without a Moein")
            QVERIFY(
                fRun(QStringLiteral("UPDATE Tbl_Bud_CellarKindMoein SET RNMoein1 = 6 WHERE RNGroup = 103")));
        pAs(user, user == Other ? 2 : 1);
        QString value;
        const QString error = fUserMessage(sql, {}, &value);
        pRestoreInstallation();
        const QString stored = fValue(
            QStringLiteral("SELECT string_agg(RNGroup || ':' || RefRecNo, ',' ORDER BY RefRecNo, RecNo)"
                           " FROM Tbl_Bud_CellarKindMoein WHERE RNGroup IS NOT NULL"));
        if (outcome.contains(u':'))
            QCOMPARE(error + stored, outcome);
        else
            QVERIFY2(error.contains(outcome), qPrintable(error));
    }
};

QTEST_MAIN(tst_BudgetLinksServer)
#include "tst_budgetlinksserver.moc"
