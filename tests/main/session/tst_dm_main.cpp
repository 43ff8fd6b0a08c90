#include "TestDatabase.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "forms/ScriptedResponder.h"
#include "session/Unit_DM_Main.h"

#include <QSignalSpy>
#include <QTest>

namespace {
const QString SqlErrorText = QStringLiteral("خطا در اجرای دستورات پایگاه داده به وجود آمده است.");

bool run(const QString &sql, const QVariantList &values = {})
{
    if (fExecSQL(sql, values)) return true;
    qWarning("%s: %s", qPrintable(sql), qPrintable(fLastSqlError()));
    return false;
}

// One field of every row, in the dataset's order, as texts.
QStringList column(const DataSet &dataSet, const QString &field)
{
    QStringList values;
    for (int row = 0; row < dataSet.recordCount(); ++row)
        values << dataSet.valueAt(row, field).toString();
    return values;
}

} // namespace

class tst_DM_Main : public QObject
{
    Q_OBJECT

    std::unique_ptr<TDM_Main> dm;

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        QVERIFY(run(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineUser (UserID, Company, UserName, RNPersona, PassWord, Active, "
            "SQLUserName, SQLPassword, WebPassword) VALUES "
            "(1, 1, 'ادمين تاروانل', NULL, '$argon2id$a', 1, 'db_ts_1_1', 's', 'w'), "
            "(2, 1, 'علی', 10, '$argon2id$b', 1, 'db_ts_1_2', 's', 'w'), "
            "(3, 1, 'رضا', NULL, '$argon2id$c', 0, 'db_ts_1_3', 's', 'w'), "
            "(1, 2, 'مریم', 10, '$argon2id$d', 1, 'db_ts_2_1', 's', 'w')")));
        QVERIFY(run(QStringLiteral("INSERT INTO Tbl_Acc_DefinePersona VALUES (1, 10, 'P1', 'علی', 'احمدی'), "
                                   "(2, 10, 'P2', 'مریم', NULL)")));
        QVERIFY(run(QStringLiteral("DELETE FROM Tbl_Main_StaticValue"))); // in place of the installed values
        QVERIFY(run(QStringLiteral("INSERT INTO Tbl_Main_StaticValue (Number, Active, TypeFormal) VALUES "
                                   "(0, 1, 'صفر'), (1, 1, 'فروردین'), (12, 1, 'اسفند'), (13, 1, 'اشخاص')")));
        QVERIFY(run(QStringLiteral("DELETE FROM Tbl_Main_FixGeography"))); // in place of the delivered tree
        QVERIFY(run(QStringLiteral("INSERT INTO Tbl_Main_FixGeography (Child, Parent, Code, Name) VALUES "
                                   "(1, 0, '', 'ایران'), (2, 1, '021', 'تهران')")));
        QVERIFY(
            run(QStringLiteral("INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany, Active) VALUES "
                               "(1, 'الف', 1), (2, 'ب', 1), (3, 'ج', 0)")));
    }
    void cleanupTestCase() { TestDatabase::pDrop(); }

    void init()
    {
        ScriptedResponder::start();
        dm = std::make_unique<TDM_Main>();
        Session.CompanyCode = 1;
        Session.UserCode = 2;
    }

    void cleanup()
    {
        dm.reset();
        ScriptedResponder::stop();
    }

    void theNewestModuleAnswers()
    {
        QCOMPARE(&DM_Main(), dm.get());
        {
            TDM_Main second;
            QCOMPARE(&DM_Main(), &second);
        }
        auto third = std::make_unique<TDM_Main>();
        QCOMPARE(&DM_Main(), third.get());
    }

    void definedUsers_data()
    {
        QTest::addColumn<QString>("typeShow");
        QTest::addColumn<QStringList>("users");
        QTest::newRow("Filter") << "Filter" << QStringList{"1/1", "1/2", "1/3"};
        QTest::newRow("FilterActive") << "FilterActive" << QStringList{"1/1", "1/2"};
        QTest::newRow("FilterAdmin") << "FilterAdmin" << QStringList{"1/2", "1/3"};
        QTest::newRow("anything else: every company") << "" << QStringList{"1/1", "1/2", "1/3", "2/1"};
        QTest::newRow("All") << "All" << QStringList{"1/1", "1/2", "1/3", "2/1"};
    }
    void definedUsers()
    {
        QFETCH(QString, typeShow);
        QFETCH(QStringList, users);
        QVERIFY(dm->CADO_DefineUser(typeShow));
        QStringList found;
        for (int row = 0; row < dm->ADO_DefineUser.recordCount(); ++row)
            found << dm->ADO_DefineUser.valueAt(row, QStringLiteral("Company")).toString() + u'/' +
                         dm->ADO_DefineUser.valueAt(row, QStringLiteral("UserID")).toString();
        QCOMPARE(found, users);
        for (const char *secret : {"PassWord", "SQLPassword", "WebPassword", "PassWordCheck"})
            QCOMPARE(dm->ADO_DefineUser.fieldIndex(QLatin1String(secret)), -1);
    }

    // The person code and full name come from the user's person of the same company; a person with a first
    // name only keeps it, and a user without a person has neither.
    void usersCarryTheirPerson()
    {
        QVERIFY(dm->CADO_DefineUser(QString()));
        QVERIFY(dm->ADO_DefineUser.locate({QStringLiteral("Company"), QStringLiteral("UserID")}, {1, 2}));
        QCOMPARE(dm->ADO_DefineUser.asString(QStringLiteral("codepersona")), QStringLiteral("P1"));
        QCOMPARE(dm->ADO_DefineUser.asString(QStringLiteral("NameFormal")), QStringLiteral("علی احمدی"));
        QVERIFY(dm->ADO_DefineUser.locate({QStringLiteral("Company"), QStringLiteral("UserID")}, {2, 1}));
        QCOMPARE(dm->ADO_DefineUser.asString(QStringLiteral("CodePersona")), QStringLiteral("P2"));
        QCOMPARE(dm->ADO_DefineUser.asString(QStringLiteral("NameFormal")), QStringLiteral("مریم"));
        QVERIFY(dm->ADO_DefineUser.locate({QStringLiteral("Company"), QStringLiteral("UserID")}, {1, 3}));
        QVERIFY(dm->ADO_DefineUser.value(QStringLiteral("CodePersona")).isNull());
        QVERIFY(dm->ADO_DefineUser.value(QStringLiteral("NameFormal")).isNull());
    }

    void staticValues_data()
    {
        QTest::addColumn<int>("vIndex");
        QTest::addColumn<QStringList>("numbers");
        QTest::newRow("months only") << 1 << QStringList{"1", "12"};
        QTest::newRow("every number") << 0 << QStringList{"0", "1", "12", "13"};
    }
    void staticValues()
    {
        QFETCH(int, vIndex);
        QFETCH(QStringList, numbers);
        QVERIFY(dm->CADO_StartStaticValue(vIndex));
        QVERIFY(dm->CADO_EndStaticValue(vIndex));
        QCOMPARE(column(dm->ADO_StartStaticValue, QStringLiteral("Number")), numbers);
        QCOMPARE(column(dm->ADO_EndStaticValue, QStringLiteral("Number")), numbers);
        QCOMPARE(dm->ADO_StartStaticValue.valueAt(0, QStringLiteral("TypeFormal")).toString().left(5),
                 QStringLiteral("گروه "));
    }

    void activeCompaniesOnly()
    {
        QVERIFY(dm->CADO_Company(QStringLiteral("%%")));
        QCOMPARE(column(dm->ADO_DefineCompany, QStringLiteral("CompanyID")), (QStringList{"1", "2"}));
    }

    // A company without geography gets the fixed tree once, marked undeletable with icon 10.
    void geographySeededOnce()
    {
        Session.CompanyCode = 7;
        QVERIFY(dm->CADO_Geography());
        QCOMPARE(column(dm->ADO_Geography, QStringLiteral("Child")), (QStringList{"1", "2"}));
        QCOMPARE(column(dm->ADO_Geography, QStringLiteral("IconField")), (QStringList{"10", "10"}));
        QCOMPARE(column(dm->ADO_Geography, QStringLiteral("NoDelete")), (QStringList{"1", "1"}));
        QCOMPARE(column(dm->ADO_Geography, QStringLiteral("Pre")), (QStringList{"ایران", "( 021 )تهران"}));
        QVERIFY(run(QStringLiteral("DELETE FROM Tbl_Main_Geography WHERE Company = 7 AND Child = 2")));
        QVERIFY(dm->CADO_Geography());
        QCOMPARE(column(dm->ADO_Geography, QStringLiteral("Child")), QStringList{"1"});
        QCOMPARE(fSqlValue(QStringLiteral("SELECT count(*) FROM Tbl_Main_Geography WHERE Company <> 7")),
                 QStringLiteral("0"));
    }

    void branches_data()
    {
        QTest::addColumn<bool>("vFilter");
        QTest::addColumn<QStringList>("branches");
        QTest::newRow("all branches") << false << QStringList{"1", "2", "3"};
        QTest::newRow("the user's visible branches") << true << QStringList{"2"};
    }
    void branches()
    {
        QFETCH(bool, vFilter);
        QFETCH(QStringList, branches);
        QVERIFY(run(QStringLiteral("TRUNCATE Tbl_Main_DefineArm, Tbl_Main_ArmUsers")));
        QVERIFY(run(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineArm VALUES (1, 1, 0), (1, 2, 1), (1, 3, 0), (2, 3, 0)")));
        // User 2 may see branch 2 but not 1; the row of user 2 of company 2 names branch 3 of that company.
        QVERIFY(run(QStringLiteral("INSERT INTO Tbl_Main_ArmUsers VALUES (1, 1, 2, 2, 1), (1, 2, 2, 1, 0), "
                                   "(1, 3, 9, 3, 1), (2, 4, 2, 3, 1)")));
        QSignalSpy follower(&dm->ADO_DefineArm, &DataSet::currentChanged);
        QVERIFY(dm->CADO_DefineArm(vFilter));
        QCOMPARE(column(dm->ADO_DefineArm, QStringLiteral("RecNo")), branches);
        QCOMPARE(follower.last().first().toInt(), 1); // a following list window sees the first branch
        QCOMPARE(dm->ADO_DefineArm.valueAt(branches.indexOf("2"), QStringLiteral("SActive")).toString(),
                 QStringLiteral("پیش فرض"));
        dm->ADO_DefineArm.last();
        QCOMPARE(dm->fFirstArm(true), branches.first().toInt());
        QCOMPARE(dm->ADO_DefineArm.recNo(), 1);
        QCOMPARE(dm->fFirstArm(false), 0);
    }

    void branchRequired_data()
    {
        QTest::addColumn<bool>("branchUsers");
        QTest::addColumn<int>("armNo");
        QTest::addColumn<bool>("error");
        QTest::newRow("no branch users") << false << 0 << false;
        QTest::newRow("branch users, no branch") << true << 0 << true;
        QTest::newRow("branch users, a branch") << true << 3 << false;
    }
    void branchRequired()
    {
        QFETCH(bool, branchUsers);
        QFETCH(int, armNo);
        QFETCH(bool, error);
        QVERIFY(run(QStringLiteral("TRUNCATE Tbl_Main_ArmUsers")));
        QVERIFY(run(QStringLiteral("INSERT INTO Tbl_Main_ArmUsers VALUES (2, 1, 2, 2, 1)")));
        if (branchUsers)
            QVERIFY(run(QStringLiteral("INSERT INTO Tbl_Main_ArmUsers VALUES (1, 12, 2, 2, 1)")));
        QCOMPARE(dm->fErrorArm(armNo), error);
        QCOMPARE(ScriptedResponder::shownTexts(),
                 error ? QStringList{QStringLiteral("شعبه نباید خالی باشد")} : QStringList());
    }

    // A check that cannot read the branch users refuses; a refresh that fails closes its dataset.
    void failuresAreShownAndRefuse()
    {
        QVERIFY(run(QStringLiteral("ALTER TABLE Tbl_Main_ArmUsers RENAME TO Tbl_Main_ArmUsers_Away")));
        QVERIFY(dm->fErrorArm(0));
        QVERIFY(dm->CADO_DefineArm(false));
        QVERIFY(!dm->CADO_DefineArm(true));
        QVERIFY(!dm->ADO_DefineArm.isOpen());
        QCOMPARE(ScriptedResponder::shownTexts(), (QStringList{SqlErrorText, SqlErrorText}));
        QVERIFY(run(QStringLiteral("ALTER TABLE Tbl_Main_ArmUsers_Away RENAME TO Tbl_Main_ArmUsers")));
    }

    // The operation log is read on its own connection, the company's rows only.
    void controlUsersOnTheLogConnection()
    {
        QVERIFY(run(QStringLiteral("INSERT INTO Tbl_Main_ControlUsers (Company, Operation) VALUES (1, 'a'), "
                                   "(2, 'b'), (1, 'c')")));
        QVERIFY(dm->CADO_ControlUsers());
        QCOMPARE(column(dm->ADO_ControlUsers, QStringLiteral("Operation")), (QStringList{"a", "c"}));
        QSqlDatabase::database(Connection::AttachLog, false).close();
        QVERIFY(!dm->CADO_ControlUsers());
        QVERIFY(dm->CADO_DefineFiscalYear()); // the main connection is another one
    }

    // Settings and options post to their own tables by key.
    void settingsPostByKey()
    {
        QVERIFY(
            run(QStringLiteral("INSERT INTO Main.Tbl_SystemManager VALUES (1, '000000'), (2, '111111')")));
        QVERIFY(dm->CADO_SystemManager());
        QCOMPARE(dm->ADO_SystemManager.recordCount(), 1);
        dm->ADO_SystemManager.setValue(QStringLiteral("PasswordSettings"), QStringLiteral("100008"));
        dm->ADO_SystemManager.post();
        QCOMPARE(fSqlValue(QStringLiteral("SELECT string_agg(PasswordSettings, ',' ORDER BY Company) "
                                          "FROM Main.Tbl_SystemManager")),
                 QStringLiteral("100008,111111"));
    }

    void printTemplatesShowTheirDefault()
    {
        QVERIFY(
            run(QStringLiteral("INSERT INTO Tbl_Main_DetailPrintManagement (Company, CodeManagement, Des, "
                               "PrintDefault) VALUES (1, 5, 'a', 1), (1, 5, 'b', 0), (1, 6, 'c', 1), "
                               "(2, 5, 'd', 1)")));
        QVERIFY(dm->CADO_DetailPrintManagement(5));
        QCOMPARE(column(dm->ADO_DetailPrintManagement, QStringLiteral("Des")), (QStringList{"a", "b"}));
        QCOMPARE(column(dm->ADO_DetailPrintManagement, QStringLiteral("CalPrintDefault")),
                 (QStringList{"پیش فرض", ""}));
    }
};

QTEST_MAIN(tst_DM_Main)
#include "tst_dm_main.moc"
