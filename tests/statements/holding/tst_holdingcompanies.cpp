#include "FormMessages.h"
#include "TemplatePdf.h"
#include "TestDatabase.h"
#include "UserRoles.h"
#include "controls/MyEdit.h"
#include "data/DataSet.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Sql.h"
#include "holding/Unit_Fin_AllowanceMember.h"
#include "holding/Unit_Fin_CompanyGroups.h"
#include "holding/Unit_Fin_MainCompany.h"
#include "holding/Unit_Fin_ShareHolderCompanies.h"

#include <QAction>
#include <QTest>

using namespace UserRoles;

// The register of the holding as its clerks keep it and as a user's role meets its rules on the server:
// the key scheme, the names compared without spaces, the rights of the two kinds of shareholder company,
// memberships once, and the 100 per cent of a subsidiary's active holdings, also with two sessions at once.
class tst_HoldingCompanies : public QObject
{
    Q_OBJECT

    const QString Password = QStringLiteral("Ramz-e-Holding-1");

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        QVERIFY(fRun(
            QStringLiteral("INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (1, 'مادر')"
                           " ON CONFLICT DO NOTHING")));
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Fin.Tbl_ShareHolderCompanies (RecNo, CompanyName, isParentCompany, "
            "StartFiscalYearMonth)"
            " VALUES (7, 'هلدینگ مادر', 1, 1), (8, 'سرمایه گذاری بیرونی', 0, 4);"
            "INSERT INTO Fin.Tbl_MainCompanies (RecNo, CompanyName, StartFiscalYearMonth, RefParentCompany)"
            " VALUES (1, 'فرعی یک', 1, 7), (2, 'فرعی دو', 4, 7)")));
        Session.CompanyCode = 1;
        Session.UserCode = 1;
        Session.FiscalYearName = QStringLiteral("1403");
        Session.FiscalYearStart = QStringLiteral("1403/01/01");
        pSetRightsLookup([](int, int, int) { return true; });
        ScriptedResponder::start();
    }
    void cleanupTestCase()
    {
        ScriptedResponder::stop();
        pRestoreInstallation();
        pDropRoles();
        TestDatabase::pDrop();
    }

    // A main company's key is 10000000 plus its RecNo; a key naming no company, or a RecNo that would
    // reach into the main companies' range, is refused for every writer.
    void keySchemeHeldByTheServer_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("taken");
        QTest::newRow("main company key")
            << "INSERT INTO Fin.Tbl_UserCompanyAccess VALUES (1, 1, 10000007)" << true;
        QTest::newRow("subsidiary key") << "INSERT INTO Fin.Tbl_UserCompanyAccess VALUES (1, 1, 2)" << true;
        QTest::newRow("outside shareholder has no key")
            << "INSERT INTO Fin.Tbl_UserCompanyAccess VALUES (1, 1, 10000008)" << false;
        QTest::newRow("no such subsidiary")
            << "INSERT INTO Fin.Tbl_UserCompanyAccess VALUES (1, 1, 3)" << false;
        QTest::newRow("subsidiary in the main range")
            << "INSERT INTO Fin.Tbl_MainCompanies VALUES (10000001, 'x', 1, 7)" << false;
        QTest::newRow("statement of no company") << "INSERT INTO Fin.Tbl_Report (RecNo, RefMainCompany, "
                                                    "Name, FiscalYear, StartPeriodDate, EndPeriodDate)"
                                                    " VALUES (1, 5, 'x', 1403, '1403/01/01', '1403/12/30')"
                                                 << false;
    }
    void keySchemeHeldByTheServer()
    {
        QFETCH(QString, sql);
        QFETCH(bool, taken);
        QCOMPARE(fRun(sql), taken);
        QVERIFY(fRun(QStringLiteral("DELETE FROM Fin.Tbl_UserCompanyAccess")));
    }

    void subsidiaryNamesWithoutSpacesAndItsStatements()
    {
        ScriptedResponder::clear();
        TForm_Fin_MainCompany form;
        QCOMPARE(form.ComboBox_MainCompany->currentText(), QStringLiteral("هلدینگ مادر"));
        QCOMPARE(form.ADO_List->recordCount(), 2);
        form.AclNew->trigger();
        form.MyEdit_CompanyName->setText(QStringLiteral("فرعی  یک"));
        form.AclOk->trigger();
        QVERIFY(form.fEditing());
        QCOMPARE(fShownMessages().join(u'\n'), QStringLiteral("نام شرکت تکراري مي باشد"));
        form.MyEdit_CompanyName->setText(QStringLiteral("فرعی سه"));
        form.ComboBox_Month->setCurrentIndex(6);
        form.AclOk->trigger();
        QVERIFY(!form.fEditing());
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT StartFiscalYearMonth || '/' || RefParentCompany FROM Fin.Tbl_MainCompanies"
                     " WHERE CompanyName = 'فرعی سه'")),
                 QStringLiteral("7/7"));
        // A subsidiary with a statement keeps its name and stays.
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Fin.Tbl_Report (RecNo, RefMainCompany, Name, FiscalYear, StartPeriodDate,"
            " EndPeriodDate) VALUES (900, 1, 'سالانه', 1403, '1403/01/01', '1403/12/30')")));
        QVERIFY(form.ADO_List->locate({QStringLiteral("RecNo")}, {1}));
        form.AclEdit->trigger();
        QVERIFY(form.MyEdit_CompanyName->isReadOnly());
        form.AclUndo->trigger();
        ScriptedResponder::clear();
        form.AclDelete->trigger();
        QCOMPARE(fShownMessages().join(u'\n'), QStringLiteral("اين رکورد قابل حذف نمي باشد."));

        // The same rules for a clerk writing directly under the clerk's own role.
        pAddUser(44, QStringLiteral("دفتردار شرکتها"), Password, {5006, 5007, 5008});
        const QString three =
            fValue(QStringLiteral("SELECT RecNo FROM Fin.Tbl_MainCompanies WHERE CompanyName = 'فرعی سه'"));
        const QList<std::pair<QString, QString>> writes{
            {QStringLiteral("INSERT INTO Fin.Tbl_MainCompanies VALUES (20, ' فرعی دو', 1, 7) RETURNING 'ok'"),
             QStringLiteral("!نام شرکت تکراري مي باشد")},
            {QStringLiteral(
                 "UPDATE Fin.Tbl_MainCompanies SET CompanyName = 'فرعی  دو' WHERE RecNo = %1 RETURNING "
                 "'ok'")
                 .arg(three),
             QStringLiteral("!نام شرکت تکراري مي باشد")},
            {QStringLiteral(
                 "UPDATE Fin.Tbl_MainCompanies SET CompanyName = 'فرعی یکم' WHERE RecNo = 1 RETURNING 'ok'"),
             QStringLiteral("!اين رکورد قابل ويرايش نمي باشد.")},
            {QStringLiteral("DELETE FROM Fin.Tbl_MainCompanies WHERE RecNo = 1 RETURNING 'ok'"),
             QStringLiteral("!اين رکورد قابل حذف نمي باشد.")},
            {QStringLiteral(
                 "UPDATE Fin.Tbl_MainCompanies SET StartFiscalYearMonth = 1 WHERE RecNo = 1 RETURNING 'ok'"),
             QStringLiteral("ok")},
        };
        for (const auto &[sql, outcome] : writes)
            QCOMPARE(fValueAs(1, 44, Password, sql), outcome);
        // Two clerks saving one name at once: the second waits for the first and is refused.
        QSqlDatabase main = QSqlDatabase::database(Connection::Main);
        QVERIFY(main.transaction());
        QCOMPARE(
            fUserMessage(QStringLiteral("INSERT INTO Fin.Tbl_MainCompanies VALUES (30, 'فرعی چهار', 1, 7)")),
            QString());
        const QString second = fSecondSessionAfterWait(
            1, 44, Password,
            QStringLiteral("INSERT INTO Fin.Tbl_MainCompanies VALUES (31, 'فرعی  چهار', 1, 7)"),
            [&] { return main.commit(); });
        QVERIFY2(second.contains(QStringLiteral("نام شرکت تکراري مي باشد")), qPrintable(second));
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral(
            "DELETE FROM Fin.Tbl_Report; DELETE FROM Fin.Tbl_MainCompanies WHERE RecNo = 30")));
    }

    // One table, two kinds, each under its own rights on the server.
    void shareHolderKindsUnderTheirRights_data()
    {
        QTest::addColumn<QList<int>>("rights");
        QTest::addColumn<int>("parent");
        QTest::addColumn<bool>("taken");
        QTest::newRow("main company with its right") << QList<int>{5002} << 1 << true;
        QTest::newRow("main company with the other kind's right") << QList<int>{5050} << 1 << false;
        QTest::newRow("shareholder with its right") << QList<int>{5050} << 0 << true;
        QTest::newRow("shareholder without it") << QList<int>{5002} << 0 << false;
    }
    void shareHolderKindsUnderTheirRights()
    {
        QFETCH(QList<int>, rights);
        QFETCH(int, parent);
        QFETCH(bool, taken);
        static int user = 10;
        ++user;
        pAddUser(user, QStringLiteral("کاربر %1").arg(user), Password, rights);
        QCOMPARE(fConnectAs(1, user, Password), QString());
        const QString error = fUserMessage(QStringLiteral("INSERT INTO Fin.Tbl_ShareHolderCompanies (RecNo, "
                                                          "CompanyName, isParentCompany) VALUES (?, ?, ?)"),
                                           {100 + user, QStringLiteral("شرکت %1").arg(user), parent});
        pRestoreInstallation();
        QCOMPARE(error.isEmpty(), taken);
    }

    // 60 and 40 fill a subsidiary; an ended holding frees its share, and once another took it the ended
    // one is not made active again, whoever writes.
    void holdingsAtMostAHundred()
    {
        QVERIFY(fRun(QStringLiteral("INSERT INTO Fin.Tbl_ShareHolderPersons VALUES (1, 'علی', 'رضایی', 8);"
                                    "INSERT INTO Fin.Tbl_AllowanceMember (RecNo, RefMainCompany, "
                                    "RefShareHolderCompany, AllowancePercent,"
                                    " RefShareHolderPerson) VALUES (1, 2, 7, 60, 1), (2, 2, 8, 40, 1)")));
        QVERIFY(!fRun(QStringLiteral(
            "INSERT INTO Fin.Tbl_AllowanceMember (RecNo, RefMainCompany, RefShareHolderCompany,"
            " AllowancePercent) VALUES (3, 2, 8, 0.00000001)")));
        QCOMPARE(fValue(QStringLiteral("SELECT Fin.Fun_AllowanceRemaining(2, 1)")),
                 QStringLiteral("60.00000000"));
        QVERIFY(fRun(QStringLiteral("UPDATE Fin.Tbl_AllowanceMember SET Inactive = 1 WHERE RecNo = 2")));
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Fin.Tbl_AllowanceMember (RecNo, RefMainCompany, RefShareHolderCompany,"
            " AllowancePercent) VALUES (3, 2, 8, 30.5)")));
        QVERIFY(!fRun(QStringLiteral("UPDATE Fin.Tbl_AllowanceMember SET Inactive = 0 WHERE RecNo = 2")));
        // The window's chart and total count the active holdings only, whatever the list shows.
        TForm_Fin_AllowanceMember window(2, QStringLiteral("فرعی دو"));
        QCOMPARE(window.Label_Total->text(), QStringLiteral("جمع درصد سهام : 90.500   "));
        QCOMPARE(window.Chart_Pie->vSlices.last().first, QStringLiteral("سهام تعیین نشده"));
        QCOMPARE(window.Chart_Pie->vSlices.last().second.toString(), QStringLiteral("9.5"));
        // The print shows the active holdings as listed.
        const QString text = fTemplatePdfText(QStringLiteral("Rep_Fin_AllowanceMember"), *window.ADO_Right);
        for (const QString &expected :
             {QStringLiteral("هلدینگ مادر"), QStringLiteral("60"), QStringLiteral("30.5")})
            QVERIFY2(text.contains(fFoldedText(expected)), qPrintable(expected + u' ' + text));
        // Designed under the list's title, not the window's (the hook outlives the test).
        const auto designed = std::make_shared<QString>();
        Registry::pRegisterHook(
            QStringLiteral("pReportDesignQuery"), [designed](const QVariantList &arguments) {
                *designed = arguments.value(0).toString() + u'|' + arguments.value(1).toString();
                return QVariant();
            });
        window.findChild<QAction *>(QStringLiteral("AclPrintSetup"))->trigger();
        QCOMPARE(*designed,
                 QStringLiteral("Rep_Fin_AllowanceMember| شرکت هاي سهام دار مربوط به \"فرعی دو\""));
        // The full shareholder report of the main company: every subsidiary's active holdings, each holder's
        // sum in its subsidiary beside them.
        {
            TForm_Fin_MainCompany subsidiaries;
            subsidiaries.ComboBox_MainCompany->setCurrentIndex(
                subsidiaries.ComboBox_MainCompany->findData(7));
            subsidiaries.pReadPrintRows();
            QStringList rows;
            for (int r = 0; r < subsidiaries.ADO_Print.recordCount(); ++r)
                rows << QStringList{subsidiaries.ADO_Print.valueAt(r, QStringLiteral("Company")).toString(),
                                    subsidiaries.ADO_Print.valueAt(r, QStringLiteral("CompanyName"))
                                        .toString(),
                                    subsidiaries.ADO_Print.valueAt(r, QStringLiteral("CompanyShareHolder"))
                                        .toString(),
                                    subsidiaries.ADO_Print.valueAt(r, QStringLiteral("sumAllowancePercent"))
                                        .toString()}
                            .join(u'|');
            QCOMPARE(rows, (QStringList{QStringLiteral("هلدینگ مادر|فرعی دو|سرمایه گذاری بیرونی|30.50000000"),
                                        QStringLiteral("هلدینگ مادر|فرعی دو|هلدینگ مادر|60.00000000")}));
            const QString full =
                fTemplatePdfText(QStringLiteral("Rep_Fin_FullAllowanceMember"), subsidiaries.ADO_Print);
            for (const QString &expected :
                 {QStringLiteral("گزارش سهامداران"), QStringLiteral("30.5"), QStringLiteral("فرعی دو")})
                QVERIFY2(full.contains(fFoldedText(expected)), qPrintable(expected + u' ' + full));
        }
        window.CheckBox_Inactive->setChecked(true);
        QCOMPARE(window.ADO_Right->recordCount(), 1);
        QCOMPARE(window.Label_Total->text(), QStringLiteral("جمع درصد سهام : 90.500   "));
        // The dialog offers what is left and refuses more.
        AllowanceValues values;
        TForm_Fin_AddAllowanceMember dialog(QStringLiteral("فرعی دو"), QStringLiteral("هلدینگ مادر"), 2, 7,
                                            values, 0);
        QCOMPARE(dialog.MyEdit_Percent->text(), QStringLiteral("9.5"));
        dialog.MyEdit_Percent->setText(QStringLiteral("9.6"));
        ScriptedResponder::clear();
        QVERIFY(!dialog.fOk());
        QCOMPARE(fShownMessages().join(u'\n'), QStringLiteral("درصد وارد شده صحیح نمی باشد"));
    }

    // Two clerks filling the last 9.5 per cent at once: the second waits for the first and is refused.
    void twoSessionsCannotBothTakeTheRoom()
    {
        pAddUser(30, QStringLiteral("سهام یک"), Password, {5046, 5047});
        QCOMPARE(fConnectAs(1, 30, Password), QString());
        QSqlDatabase main = QSqlDatabase::database(Connection::Main);
        QVERIFY(main.transaction());
        QCOMPARE(
            fUserMessage(QStringLiteral("INSERT INTO Fin.Tbl_AllowanceMember (RecNo, RefMainCompany,"
                                        " RefShareHolderCompany, AllowancePercent) VALUES (20, 2, 7, 9.5)")),
            QString());
        const QString outcome = fSecondSessionAfterWait(
            1, 30, Password,
            QStringLiteral(
                "INSERT INTO Fin.Tbl_AllowanceMember (RecNo, RefMainCompany, RefShareHolderCompany,"
                " AllowancePercent) VALUES (21, 2, 8, 5)"),
            [&] { return main.commit(); });
        pRestoreInstallation();
        QVERIFY2(outcome.contains(QStringLiteral("درصد وارد شده صحیح نمی باشد")), qPrintable(outcome));
        QCOMPARE(fValue(QStringLiteral("SELECT sum(AllowancePercent) FROM Fin.Tbl_AllowanceMember WHERE"
                                       " RefMainCompany = 2 AND Inactive = 0")),
                 QStringLiteral("100.00000000"));
    }

    void membersOnceEachAndGroupsInUse()
    {
        QVERIFY(fRun(QStringLiteral("INSERT INTO Fin.Tbl_CompanyGroups VALUES (1, 'صنعتی')")));
        TForm_Fin_GroupMembers members(1, QStringLiteral("صنعتی"));
        QCOMPARE(members.ADO_Left->recordCount(), 3);
        ScriptedResponder::clear();
        members.pAddAll();
        QCOMPARE(members.ADO_Right->recordCount(), 3);
        QVERIFY(fShownMessages().isEmpty());
        members.ADO_Left->first();
        members.pAdd();
        QVERIFY(
            fShownMessages().join(u'\n').startsWith(QStringLiteral("شرکت انتخاب شده تکراری می باشد ! ( ")));
        QCOMPARE(members.ADO_Right->recordCount(), 3);
        {
            TForm_Fin_CompanyGroups groups;
            ScriptedResponder::clear();
            groups.AclDelete->trigger();
            QCOMPARE(fShownMessages().join(u'\n'), QStringLiteral("اين رکورد قابل حذف نمي باشد."));
            // The print lists every group's members; without the print right nothing is printed.
            groups.pReadPrintRows();
            const QString text = fTemplatePdfText(QStringLiteral("Rep_Fin_CompanyGroups"), groups.ADO_Print);
            for (const QString &expected : {QStringLiteral("صنعتی"), QStringLiteral("فرعی یک"),
                                            QStringLiteral("فرعی دو"), QStringLiteral("گروه شرکتها")})
                QVERIFY2(text.contains(fFoldedText(expected)), qPrintable(expected + u' ' + text));
            pSetRightsLookup([](int, int, int right) { return right != 31; });
            ScriptedResponder::clear();
            groups.findChild<QAction *>(QStringLiteral("AclPrintPreview"))->trigger();
            QCOMPARE(fShownMessages().join(u'\n'),
                     QStringLiteral("کاربر اجازه خروجی پرینت اطلاعات را ندارد."));
            pSetRightsLookup([](int, int, int) { return true; });
        }
        {
            TForm_Fin_ShareHolderCompanies holders(false);
            const QString text =
                fTemplatePdfText(QStringLiteral("Fin_ShareHolderCompanies"), *holders.ADO_List);
            for (const QString &expected :
                 {QStringLiteral("هلدینگ مادر"), QStringLiteral("سرمایه گذاری بیرونی"),
                  QStringLiteral("شرکتهای اصلی")})
                QVERIFY2(text.contains(fFoldedText(expected)), qPrintable(expected + u' ' + text));
        }
        members.pRemoveAll();
        QCOMPARE(members.ADO_Right->recordCount(), 0);
    }

    // A clerk opens companies to the users of the system company under the clerk's own role: once each,
    // a main company apart from its subsidiaries; a former user's rows stay listed though the user is not
    // offered; the rights are the server's too.
    void usersOpenedToCompaniesOnceEach()
    {
        pAddUser(40, QStringLiteral("کاربر دسترسی"), Password, {5013, 5014, 5016});
        pAddUser(41, QStringLiteral("کاربر پیشین"), Password);
        pAddUser(42, QStringLiteral("کاربر بی حق"), Password, {5013});
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Main_DefineUser SET Active = 0 WHERE UserID = 41;"
                                    "INSERT INTO Fin.Tbl_UserCompanyAccess VALUES (41, 1, 1)")));
        QCOMPARE(fConnectAs(1, 40, Password), QString());
        Session.UserCode = 40;
        TForm_Fin_UserCompanyAccess access;
        QVERIFY(access.ADO_Left->locate({QStringLiteral("UserID")}, {40}));
        QVERIFY(!access.ADO_Left->locate({QStringLiteral("UserID")}, {41}));
        const auto choose = [&](const QString &company) {
            access.ComboBox_Company->setCurrentIndex(access.ComboBox_Company->findText(company));
            QCOMPARE(access.Label_Right->text(),
                     QStringLiteral(" کاربران داراي دسترسي به شرکت \"%1\"").arg(company));
        };
        const auto opened = [&] {
            QStringList names;
            for (int row = 1; row <= access.ADO_Right->recordCount(); ++row) {
                access.ADO_Right->setRecNo(row);
                names << access.ADO_Right->asString(QStringLiteral("UserName"));
            }
            return names;
        };
        choose(QStringLiteral("فرعی یک"));
        QCOMPARE(opened(), QStringList{QStringLiteral("کاربر پیشین")});
        for (int time = 0; time < 2; ++time) {
            ScriptedResponder::clear();
            QVERIFY(access.ADO_Left->locate({QStringLiteral("UserID")}, {40}));
            access.pAdd();
            QCOMPARE(fShownMessages().join(u'\n'),
                     time ? QStringLiteral("کاربر انتخاب شده تکراری می باشد ! ( کاربر دسترسی )") : QString());
        }
        QCOMPARE(opened(), (QStringList{QStringLiteral("کاربر پیشین"), QStringLiteral("کاربر دسترسی")}));
        // The subsidiary is opened, not its main company, until that is opened too.
        const QString seen =
            QStringLiteral("SELECT Fin.Fun_CompanySeen(1) || '/' || Fin.Fun_CompanySeen(10000007)");
        QCOMPARE(fSqlValue(seen), QStringLiteral("true/false"));
        choose(QStringLiteral("هلدینگ مادر"));
        QCOMPARE(opened(), QStringList());
        ScriptedResponder::clear();
        access.pRemove();
        QCOMPARE(fShownMessages().join(u'\n'), QStringLiteral("کاربری در لیست وجود ندارد !"));
        QVERIFY(access.ADO_Left->locate({QStringLiteral("UserID")}, {40}));
        access.pAdd();
        QCOMPARE(fSqlValue(seen), QStringLiteral("true/true"));
        access.pRemove();
        QCOMPARE(opened(), QStringList());
        QCOMPARE(fSqlValue(seen), QStringLiteral("true/false"));
        // Without the rights the server refuses a grant and a withdrawal written directly.
        for (const auto &[sql, right] :
             {std::pair{"INSERT INTO Fin.Tbl_UserCompanyAccess VALUES (42, 1, 2)", "5014"},
              std::pair{"DELETE FROM Fin.Tbl_UserCompanyAccess WHERE RefUser = 40", "5016"}}) {
            const QString refusal = fValueAs(1, 42, Password, QLatin1String(sql));
            QVERIFY2(refusal.startsWith(u'!') && refusal.contains(QLatin1String("needs right ") + right),
                     qPrintable(refusal));
        }
        pRestoreInstallation();
        QCOMPARE(
            fValue(QStringLiteral("SELECT string_agg(RefUser || ':' || RefMainCompany, ' ' ORDER BY RefUser) "
                                  "FROM Fin.Tbl_UserCompanyAccess")),
            QStringLiteral("40:1 41:1"));
    }
};

QTEST_MAIN(tst_HoldingCompanies)
#include "tst_holdingcompanies.moc"
