#include "FormMessages.h"
#include "TestDatabase.h"
#include "UserRoles.h"
#include "accounts/Unit_Sal_BelongMoein.h"
#include "accounts/Unit_Sal_FormalGroup.h"
#include "accounts/Unit_Sal_MoeinBox.h"
#include "controls/MyEdit.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "forms/ScriptedResponder.h"
#include "session/Unit_DM_Main.h"

#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <memory>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
constexpr int Accountant = 2;  // the detail accounts' edit right and the factors' accounts
constexpr int NoRight = 3;     // the menu items only
constexpr int GroupEditor = 4; // edits goods groups and factors, not their accounts or detail codes
constexpr int Stranger = 5;    // every right, company 2

// Goods groups 101 ('001', carried by a voucher line) and 102 ('003') under root 100; customer groups 201
// ('005') and 202 (none) under root 200, and 203 without members. Factor 1 with Moein 11; Moein 13 is
// inactive. Detail codes have three digits in company 1.
const QString Fixture = QStringLiteral(
    "UPDATE Sal.Tbl_GroupObject SET CodeFormal = CASE RecNo WHEN 101 THEN '001' WHEN 102 THEN '003' END;"
    "UPDATE Sal.Tbl_GroupCustomer SET CodeFormal = CASE RecNo WHEN 201 THEN '005' END;"
    "UPDATE Sal.Tbl_DefineBelong SET RefMoein = 11, DRefMoein = NULL, IndexFormal = NULL, BelongName = "
    "'تخفیف';"
    "UPDATE Main.Tbl_SystemManager SET PreventDuplicateFormalCode = 0 WHERE Company = 1");

QString fCodes()
{
    return fValue(QStringLiteral(
        "SELECT concat_ws(',', (SELECT coalesce(CodeFormal, '-') FROM Sal.Tbl_GroupObject WHERE RecNo = 102),"
        " (SELECT coalesce(CodeFormal, '-') FROM Sal.Tbl_GroupCustomer WHERE RecNo = 202),"
        " (SELECT coalesce(CodeFormal, '-') FROM Sal.Tbl_GroupObject WHERE RecNo = 101))"));
}

QString fBelong()
{
    return fValue(
        QStringLiteral("SELECT concat_ws(',', coalesce(RefMoein, 0), coalesce(DRefMoein, 0), "
                       "coalesce(IndexFormal, 0), BelongName) FROM Sal.Tbl_DefineBelong WHERE Company = 1 "
                       "AND RecNo = 1"));
}
} // namespace

// The factors' accounts and the detail codes of goods and customer groups: set under their own rights and
// rules, whoever writes, and the windows over them.
class tst_AccountCodes : public QObject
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
            "INSERT INTO Main.Tbl_SystemManager (Company, AccLenSalGroupObject, AccLenSalGroupCustomer) "
            "VALUES "
            "(1, 3, 3) ON CONFLICT (Company) DO UPDATE SET AccLenSalGroupObject = 3, AccLenSalGroupCustomer "
            "= 3;"
            "INSERT INTO Tbl_Acc_DefineMoein (Company, RecNo, CodeMoein, NameMoein, Formal, Active) VALUES"
            " (1, 11, '1101', 'تخفیفات', 0, 1), (1, 12, '1102', 'طرف مقابل', 0, 1), (1, 13, '1103', 'بسته', "
            "0, 0),"
            " (2, 21, '1101', 'دیگری', 0, 1);"
            "INSERT INTO Tbl_Clr_DefineObject (Company, RecNo, CodeObject, NameObject, RNScruple) VALUES"
            " (1, 501, '1000001', 'پیچ', 101), (1, 502, '1000002', 'آچار', 101);"
            "INSERT INTO Sal.Tbl_GroupObject (Company, RecNo, RNChild, GroupCode, GroupName) VALUES"
            " (1, 100, 0, '', 'گروه کالا'), (1, 101, 100, '1', 'پیچ و مهره'), (1, 102, 100, '2', 'ابزار');"
            "INSERT INTO Sal.Tbl_GroupObjectDetail (Company, RecNo, RefObject, RefGroup) VALUES"
            " (1, 1, 501, 101), (1, 2, 502, 102);"
            "INSERT INTO Sal.Tbl_GroupCustomer (Company, RecNo, IndexKind, RNChild, GroupCode, GroupName) "
            "VALUES"
            " (1, 200, 1, 0, '', 'مشتریان'), (1, 201, 1, 200, '1', 'عمده'), (1, 202, 1, 200, '2', 'خرده'),"
            " (1, 203, 1, 200, '3', 'خالی');"
            "INSERT INTO Sal.Tbl_DefineCustomer (Company, RecNo, CustomerCode) VALUES (1, 9, '9'), (1, 10, '10');"
            "INSERT INTO Sal.Tbl_GroupCustomerDetail (Company, RecNo, RefGroup, RefCustomer) VALUES"
            " (1, 1, 201, 9), (1, 2, 202, 10);"
            "INSERT INTO Sal.Tbl_DefineGroupBelong (Company, RecNo, GroupCode, GroupName) VALUES (1, 1, '1', "
            "'عوامل');"
            "INSERT INTO Sal.Tbl_DefineBelong (Company, RecNo, RefGroup, BelongCode, BelongName, "
            "CalOrdering) VALUES"
            " (1, 1, 1, '101', 'تخفیف', 1);"
            "INSERT INTO Tbl_Acc_HeadDocumentAccounting (Company, RecNo, FiscalYear, DocumentNo, AdvertNo, "
            "DocumentDate) VALUES (1, 1, '1403/01/01', 1, 1, '1403/01/02');"
            "INSERT INTO Tbl_Acc_DetailDocumentAccounting (Company, DRecNo, RefRecNo, CodeFormal) VALUES (1, "
            "1, 1, "
            "'001')")));
        pAddUser(Accountant, QStringLiteral("حسابدار"), Password, {417, 3133, 3134});
        pAddUser(NoRight, QStringLiteral("بی حق"), Password, {3133});
        pAddUser(GroupEditor, QStringLiteral("فروش"), Password, {3141, 3143, 3067, 3069});
        pAddUser(Stranger, QStringLiteral("دیگری"), Password, {417, 3133, 3134}, 2);
        ScriptedResponder::start();
        dm = std::make_unique<TDM_Main>();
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
        QCOMPARE(fCodes(), QStringLiteral("003,-,001"));
        ScriptedResponder::clear();
    }

    // A group's detail code: what a user's role may set, every way round the rules it was tried, and the
    // installation's own writes held to the same rules.
    void groupCode_data()
    {
        QTest::addColumn<int>("user"); // 0: the installation's role
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("everyKind"); // the company forbids repeated codes across kinds
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QString>("codes"); // 102's, 202's and 101's codes afterwards
        const QString goods = QStringLiteral("SELECT Sal.SP_SetGroupFormal(1, 12, %1, '%2')");
        const QString customers = QStringLiteral("SELECT Sal.SP_SetGroupFormal(1, 13, 202, '%1')");
        QTest::newRow("new code") << Accountant << goods.arg(102).arg(QStringLiteral("002")) << false
                                  << QString() << QStringLiteral("002,-,001");
        QTest::newRow("cleared") << Accountant << goods.arg(102).arg(QString()) << false << QString()
                                 << QStringLiteral("-,-,001");
        QTest::newRow("a goods group's code on a customer group")
            << Accountant << customers.arg(QStringLiteral("003")) << false << QString()
            << QStringLiteral("003,003,001");
        QTest::newRow("the same, repeats forbidden")
            << Accountant << customers.arg(QStringLiteral("003")) << true << QStringLiteral("تکراري")
            << QStringLiteral("003,-,001");
        QTest::newRow("another goods group's code")
            << Accountant << goods.arg(102).arg(QStringLiteral("001")) << false << QStringLiteral("تکراري")
            << QStringLiteral("003,-,001");
        QTest::newRow("another customer group's code")
            << Accountant << customers.arg(QStringLiteral("005")) << false << QStringLiteral("تکراري")
            << QStringLiteral("003,-,001");
        QTest::newRow("short") << Accountant << goods.arg(102).arg(QStringLiteral("02")) << false
                               << QStringLiteral("فرمت") << QStringLiteral("003,-,001");
        QTest::newRow("long") << Accountant << customers.arg(QStringLiteral("0002")) << false
                              << QStringLiteral("فرمت") << QStringLiteral("003,-,001");
        QTest::newRow("letters") << Accountant << goods.arg(102).arg(QStringLiteral("0a2")) << false
                                 << QStringLiteral("فرمت") << QStringLiteral("003,-,001");
        QTest::newRow("used in a voucher")
            << Accountant << goods.arg(101).arg(QStringLiteral("007")) << false
            << QStringLiteral("در اسناد حسابداری استفاده شده است") << QStringLiteral("003,-,001");
        QTest::newRow("used in a voucher, cleared")
            << Accountant << goods.arg(101).arg(QString()) << false
            << QStringLiteral("در اسناد حسابداری استفاده شده است") << QStringLiteral("003,-,001");
        QTest::newRow("without 417") << NoRight << goods.arg(102).arg(QStringLiteral("002")) << false
                                     << QStringLiteral("permission denied") << QStringLiteral("003,-,001");
        QTest::newRow("another company")
            << Stranger << QStringLiteral("SELECT Sal.SP_SetGroupFormal(1, 12, 102, '002')") << false
            << QStringLiteral("company") << QStringLiteral("003,-,001");
        QTest::newRow("another company's group")
            << Stranger << QStringLiteral("SELECT Sal.SP_SetGroupFormal(2, 12, 102, '002')") << false
            << QStringLiteral("وجود ندارد") << QStringLiteral("003,-,001");
        // The groups' own edit right is not the detail accounts'.
        QTest::newRow("goods group editor by hand")
            << GroupEditor
            << QStringLiteral("UPDATE Sal.Tbl_GroupObject SET CodeFormal = '002' WHERE RecNo = 102") << false
            << QStringLiteral("permission denied") << QStringLiteral("003,-,001");
        QTest::newRow("accountant by hand on goods groups")
            << Accountant
            << QStringLiteral("UPDATE Sal.Tbl_GroupObject SET CodeFormal = '002' WHERE RecNo = 102") << false
            << QStringLiteral("permission denied") << QStringLiteral("003,-,001");
        QTest::newRow("accountant by hand on customer groups")
            << Accountant
            << QStringLiteral("UPDATE Sal.Tbl_GroupCustomer SET CodeFormal = '002' WHERE RecNo = 202")
            << false << QString() << QStringLiteral("003,002,001");
        QTest::newRow("the module's switch called by the user")
            << GroupEditor
            << QStringLiteral("SELECT RuleSwitch.SP_Switch('TableRights.sal.tbl_groupobject', true)") << false
            << QStringLiteral("permission denied") << QStringLiteral("003,-,001");
        QTest::newRow("installation: another goods group's code")
            << 0 << QStringLiteral("UPDATE Sal.Tbl_GroupObject SET CodeFormal = '001' WHERE RecNo = 102")
            << false << QStringLiteral("تکراري") << QStringLiteral("003,-,001");
        QTest::newRow("installation: short")
            << 0 << QStringLiteral("UPDATE Sal.Tbl_GroupCustomer SET CodeFormal = '1' WHERE RecNo = 202")
            << false << QStringLiteral("فرمت") << QStringLiteral("003,-,001");
        QTest::newRow("installation: used in a voucher")
            << 0 << QStringLiteral("UPDATE Sal.Tbl_GroupObject SET CodeFormal = '009' WHERE RecNo = 101")
            << false << QStringLiteral("در اسناد حسابداری") << QStringLiteral("003,-,001");
    }
    void groupCode()
    {
        QFETCH(int, user);
        QFETCH(QString, sql);
        QFETCH(bool, everyKind);
        QFETCH(QString, refusal);
        QFETCH(QString, codes);
        QVERIFY(
            fRun(QStringLiteral(
                     "UPDATE Main.Tbl_SystemManager SET PreventDuplicateFormalCode = ? WHERE Company = 1"),
                 {everyKind ? 1 : 0}));
        QString error;
        if (user != 0) {
            QCOMPARE(fConnectAs(user == Stranger ? 2 : 1, user, Password), QString());
            error = fUserMessage(sql);
        } else {
            QSqlQuery q(QSqlDatabase::database(TestDatabase::Installation, false));
            if (!q.exec(sql)) error = q.lastError().text();
        }
        if (refusal.isEmpty())
            QCOMPARE(error, QString());
        else
            QVERIFY2(error.contains(refusal), qPrintable(error));
        QCOMPARE(fCodes(), codes);
    }

    // A voucher line being written holds the group it names: a change of the group's code waits for it and
    // then finds the code used; a line that names the group by key with another code is refused.
    void voucherLineHoldsCode()
    {
        QSqlDatabase installation = QSqlDatabase::database(TestDatabase::Installation, false);
        QSqlQuery q(installation);
        QVERIFY(q.exec(QStringLiteral("BEGIN")));
        QVERIFY(
            q.exec(QStringLiteral("INSERT INTO Tbl_Acc_DetailDocumentAccounting (Company, DRecNo, RefRecNo, "
                                  "CodeFormal, RNSaleGroupObject) VALUES (1, 2, 1, '003', 102)")));
        const QString outcome = fSecondSessionAfterWait(
            1, Accountant, Password, QStringLiteral("SELECT Sal.SP_SetGroupFormal(1, 12, 102, '004')"),
            [&] { return QSqlQuery(installation).exec(QStringLiteral("COMMIT")); });
        QVERIFY2(outcome.contains(QStringLiteral("در اسناد حسابداری استفاده شده است")), qPrintable(outcome));
        QCOMPARE(fCodes(), QStringLiteral("003,-,001"));
        QVERIFY(
            !fRun(QStringLiteral("INSERT INTO Tbl_Acc_DetailDocumentAccounting (Company, DRecNo, RefRecNo, "
                                 "CodeFormal, RNSaleGroupCustomer) VALUES (1, 3, 1, '009', 202)")));
        QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Acc_DetailDocumentAccounting WHERE DRecNo IN (2, 3)")));
    }

    // A factor's accounts change only with right 3134, whatever the user's rights on the factors, and name
    // active Moein accounts of the company; the factor's own columns stay the factor window's.
    void factorAccounts_data()
    {
        QTest::addColumn<int>("user");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QString>("held"); // RefMoein, DRefMoein, IndexFormal, BelongName afterwards
        const QString save = QStringLiteral("SELECT Sal.SP_SaveBelongMoein(1, 1, %1, %2, %3,"
                                            " Main.Fun_RecordVersion('sal.factor', 1, ARRAY['1']))");
        QTest::newRow("saved") << Accountant << save.arg(12).arg(11).arg(3) << QString()
                               << QStringLiteral("12,11,3,تخفیف");
        QTest::newRow("cleared") << Accountant
                                 << save.arg(QStringLiteral("NULL"), QStringLiteral("NULL")).arg(1)
                                 << QString() << QStringLiteral("0,0,1,تخفیف");
        QTest::newRow("an inactive account") << Accountant << save.arg(13).arg(QStringLiteral("NULL")).arg(1)
                                             << QStringLiteral("فعال نیست") << QStringLiteral("11,0,0,تخفیف");
        QTest::newRow("another company's account")
            << Accountant << save.arg(21).arg(QStringLiteral("NULL")).arg(1) << QStringLiteral("وجود ندارد")
            << QStringLiteral("11,0,0,تخفیف");
        QTest::newRow("a kind of detail account that is none")
            << Accountant << save.arg(12).arg(11).arg(7) << QStringLiteral("نوع تفضيلي")
            << QStringLiteral("11,0,0,تخفیف");
        QTest::newRow("without 3134")
            << GroupEditor << save.arg(12).arg(11).arg(3) << QStringLiteral("permission denied")
            << QStringLiteral("11,0,0,تخفیف");
        QTest::newRow("factor editor by hand")
            << GroupEditor << QStringLiteral("UPDATE Sal.Tbl_DefineBelong SET RefMoein = 12 WHERE RecNo = 1")
            << QStringLiteral("3134") << QStringLiteral("11,0,0,تخفیف");
        QTest::newRow("factor editor, the factor's own column")
            << GroupEditor
            << QStringLiteral("UPDATE Sal.Tbl_DefineBelong SET BelongName = 'تخفیف نقدی' WHERE RecNo = 1")
            << QString() << QStringLiteral("11,0,0,تخفیف نقدی");
        QTest::newRow("accountant by hand")
            << Accountant << QStringLiteral("UPDATE Sal.Tbl_DefineBelong SET RefMoein = 12 WHERE RecNo = 1")
            << QStringLiteral("permission denied") << QStringLiteral("11,0,0,تخفیف");
        QTest::newRow("another company") << Stranger << save.arg(21).arg(QStringLiteral("NULL")).arg(1)
                                         << QStringLiteral("company") << QStringLiteral("11,0,0,تخفیف");
        QTest::newRow("installation: a kind out of range")
            << 0 << QStringLiteral("UPDATE Sal.Tbl_DefineBelong SET IndexFormal = 9 WHERE RecNo = 1")
            << QStringLiteral("tbl_definebelong_formal") << QStringLiteral("11,0,0,تخفیف");
    }
    void factorAccounts()
    {
        QFETCH(int, user);
        QFETCH(QString, sql);
        QFETCH(QString, refusal);
        QFETCH(QString, held);
        QString error;
        if (user != 0) {
            QCOMPARE(fConnectAs(user == Stranger ? 2 : 1, user, Password), QString());
            error = fUserMessage(sql);
        } else {
            QSqlQuery q(QSqlDatabase::database(TestDatabase::Installation, false));
            if (!q.exec(sql)) error = q.lastError().text();
        }
        if (refusal.isEmpty())
            QCOMPARE(error, QString());
        else
            QVERIFY2(error.contains(refusal), qPrintable(error));
        QCOMPARE(fBelong(), held);
    }

    // The detail-code window lists the groups with members, refuses editing a code vouchers carry, and
    // saves through the server; the customer groups' twin does the same for its kind.
    void groupCodeWindow()
    {
        QVERIFY(fGrantOnly({417}));
        QVERIFY(dm->CADO_DefineAccessUser());
        TForm_Sal_FormalGroupObject form;
        QCOMPARE(form.ADO_GroupObject.recordCount(), 2);
        QVERIFY(form.ADO_GroupObject.locate({QStringLiteral("RecNo")}, {101}));
        form.AclEdit->trigger();
        QVERIFY(!form.fEditing());
        QCOMPARE(fShownMessages(),
                 QStringList{QStringLiteral("کد تفضیلی در اسناد حسابداری استفاده شده است.")});
        ScriptedResponder::clear();
        QVERIFY(form.ADO_GroupObject.locate({QStringLiteral("RecNo")}, {102}));
        form.AclEdit->trigger();
        QVERIFY(form.fEditing());
        form.MyEdit_CodeFormal->setText(QStringLiteral("01"));
        form.AclOk->trigger();
        QCOMPARE(fShownMessages(), QStringList{QStringLiteral("فرمت استاندارد کد تفضیلی 3 رقمي مي باشد.")});
        ScriptedResponder::clear();
        form.MyEdit_CodeFormal->setText(QStringLiteral("001"));
        form.AclOk->trigger();
        QCOMPARE(fShownMessages(), QStringList{QStringLiteral("کد تفضیلی تکراري مي باشد")});
        form.MyEdit_CodeFormal->setText(QStringLiteral("004"));
        form.AclOk->trigger();
        QVERIFY(!form.fEditing());
        QCOMPARE(fCodes(), QStringLiteral("004,-,001"));
        QCOMPARE(form.ADO_GroupObject.asString(QStringLiteral("CodeFormal")), QStringLiteral("004"));

        TForm_Sal_FormalCustomer customers;
        QCOMPARE(customers.windowTitle(), QStringLiteral("معرفي تفضيلي گروه مشتريان"));
        QCOMPARE(customers.ADO_GroupObject.recordCount(), 2); // 203 has no members
        QVERIFY(customers.ADO_GroupObject.locate({QStringLiteral("RecNo")}, {202}));
        customers.AclEdit->trigger();
        customers.MyEdit_CodeFormal->setText(QStringLiteral("004")); // a goods group's: another kind
        customers.AclOk->trigger();
        QVERIFY(!customers.fEditing());
        QCOMPARE(fCodes(), QStringLiteral("004,004,001"));
    }

    // The factors' accounts window: a code that names no active account saves as none, the counter-party
    // account stays as loaded unless its editors are opened, and the kind of detail account is saved.
    void factorWindow()
    {
        QVERIFY(fGrantOnly({3133, 3134}));
        QVERIFY(dm->CADO_DefineAccessUser());
        QVERIFY(fRun(QStringLiteral("UPDATE Sal.Tbl_DefineBelong SET DRefMoein = 12 WHERE RecNo = 1")));
        TForm_Sal_BelongMoein form;
        QCOMPARE(form.ADO_DefineBelong.recordCount(), 1);
        QVERIFY(form.RadioGroup_Formal->button(1)->isChecked()); // null reads as none
        QVERIFY(form.MoeinBox_DMoein->MyEdit_Code->isHidden());
        form.AclEdit->trigger();
        QVERIFY(form.fEditing());
        form.MoeinBox_Moein->MyEdit_Code->setText(QStringLiteral("1103")); // inactive
        form.RadioGroup_Formal->button(4)->setChecked(true);
        form.AclOk->trigger();
        QVERIFY(!form.fEditing());
        QCOMPARE(fBelong(), QStringLiteral("0,12,4,تخفیف"));
        form.AclEdit->trigger();
        form.MoeinBox_Moein->MyEdit_Code->setText(QStringLiteral("1101"));
        form.Label_DMoein->click();
        QVERIFY(!form.MoeinBox_DMoein->MyEdit_Code->isHidden());
        form.MoeinBox_DMoein->MyEdit_Code->clear();
        form.AclOk->trigger();
        QCOMPARE(fBelong(), QStringLiteral("11,0,4,تخفیف"));
        QVERIFY(form.MoeinBox_DMoein->MyEdit_Code->isHidden());
    }
};

QTEST_MAIN(tst_AccountCodes)
#include "tst_accountcodes.moc"
