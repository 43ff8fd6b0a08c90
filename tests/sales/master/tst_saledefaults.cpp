#include "FormMessages.h"
#include "TestDatabase.h"
#include "UserRoles.h"
#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "forms/ScriptedResponder.h"
#include "master/Unit_Sal_DefaultUserInfo.h"
#include "session/Unit_DM_Main.h"

#include <QAction>
#include <QComboBox>
#include <QTest>
#include <memory>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
const QList<int> Rights{3149, 3150, 3151, 3152};
constexpr int Clerk = 2;    // every right of the window, may issue from warehouse 01 only
constexpr int Target = 3;   // no right, may issue from warehouse 02 (and the inactive 03); 01 only viewed
constexpr int NoRight = 4;  // only the menu item
constexpr int Stranger = 5; // every right, company 2
constexpr int Admin = 6;    // a process administrator (3078 with 3173)

// The window's save, a stored row with its version as read now.
const QString Save = QStringLiteral(
    "SELECT Sal.SP_SaveDefaultUserInfo(1, a.r, a.u, a.f, a.p, a.c, a.m, a.s, a.k, a.w, a.b, false, true,"
    " Main.Fun_RecordVersion('sal.saledefaults', 1, ARRAY[a.r::text])) FROM (SELECT ?::integer, ?::integer,"
    " ?::integer, ?::integer, ?::integer, ?::integer, ?::integer, ?::integer, ?::text, ?::integer)"
    " a(r, u, f, p, c, m, s, k, w, b)");
const QString Insert = QStringLiteral(
    "INSERT INTO Sal.Tbl_DefaultUserInfo (Company, RecNo, RefUser, RefForm, RefProcess, RefSaleCenter,"
    " RefSaleMethod, RefDeliverySite, IndexRcptMethod, CellarCode, RefCustomer) VALUES"
    " (1, 800, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
const QString Rows = QStringLiteral(
    "SELECT coalesce(string_agg(concat_ws(',', Company, RefUser, RefForm, RefProcess, CellarCode), ';'"
    " ORDER BY Company, RecNo), '') FROM Sal.Tbl_DefaultUserInfo");

QVariant fNull()
{
    return QVariant(QMetaType::fromType<int>());
}

// The values of a save for the target user: recno, user, form, process, centre, method, site, receipt
// method, warehouse, customer.
QVariantList fRow(int form, int process, const QVariant &cellar = QVariant(QMetaType::fromType<QString>()),
                  int recNo = 0, int user = Target)
{
    return {recNo, user, form, process, 1, 1, 1, 0, cellar, 100};
}
} // namespace

// Users' default header values of sale documents: one row per (user, form, process), what it names checked
// on the server for every writer, the warehouse by the target user's rights, writes only under the rights.
class tst_SaleDefaults : public QObject
{
    Q_OBJECT

    std::unique_ptr<TDM_Main> dm;

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        Session.CompanyCode = 1;
        Session.UserCode = 1;
        Session.CompanyIsPrimary = true;
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (1, 'یک'), (2, 'دو') "
            "ON CONFLICT DO NOTHING;"
            "INSERT INTO Tbl_Acc_DefineCostCenter (Company, RecNo, CodeCostCenter, NameCostCenter, "
            "IndexTypeTask)"
            " VALUES (1, 8, '801', 'فروش شمال', 1), (1, 9, '802', 'فروش جنوب', 1);"
            "INSERT INTO Sal.Tbl_DefineSaleCenter (Company, RecNo, RefFormal, SaleCenterCode, IsActive) "
            "VALUES"
            " (1, 1, 8, '01', 1), (1, 2, 9, '02', 0);"
            "INSERT INTO Sal.Tbl_DefineSaleMethod (Company, RecNo, MethodCode, MethodName, IsActive) VALUES"
            " (1, 1, '01', 'نقدی', 1), (1, 2, '02', 'بسته', 0);"
            "INSERT INTO Sal.Tbl_DefineDeliverySite (Company, RecNo, SiteCode, SiteName, IsActive) VALUES"
            " (1, 1, '01', 'درب کارخانه', 1), (1, 2, '02', 'بسته', 0);"
            "INSERT INTO Sal.Tbl_DefineCustomer (Company, RecNo, CustomerCode, IsActive) VALUES"
            " (1, 100, '100', 1), (1, 101, '101', 0), (2, 200, '200', 1);"
            "INSERT INTO Sal.Tbl_DefineForm (Company, RecNo, FormCode, FormName, IndexKind, IsActive, Cellar)"
            " VALUES (1, 10, '10', 'فاکتور', 3002, 1, 1), (1, 11, '11', 'پیش فاکتور', 3001, 1, 0),"
            " (1, 12, '12', 'بسته', 3003, 0, 1), (2, 30, '30', 'فاکتور دیگری', 3002, 1, 1);"
            "INSERT INTO Sal.Tbl_DefineProcess (Company, RecNo, ProcessCode, ProcessName, IsActive) VALUES"
            " (1, 1, 'P1', 'فروش', 1), (1, 2, 'P2', 'بسته', 0), (1, 3, 'P3', 'پیش فروش', 1);"
            "INSERT INTO Sal.Tbl_ProcessForm (Company, RecNo, RefProcess, RefForm, Priority) VALUES"
            " (1, 1, 1, 10, 1), (1, 2, 2, 10, 1), (1, 3, 3, 11, 1);"
            "INSERT INTO Tbl_Clr_DefineCellar (Company, RecNo, CodeCellar, NameCellar, Active) VALUES"
            " (1, 500, '01', 'انبار یک', 1), (1, 501, '02', 'انبار دو', 1), (1, 502, '03', 'انبار بسته', "
            "0);")));
        for (int right : Rights)
            QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Main_DefineAccessUser VALUES (1, 1, ?) "
                                        "ON CONFLICT DO NOTHING"),
                         {right}));
        pAddUser(Clerk, QStringLiteral("مدیر فروش"), Password, Rights);
        pAddUser(Target, QStringLiteral("فروشنده"), Password);
        pAddUser(NoRight, QStringLiteral("بی حق"), Password, {3149});
        pAddUser(Stranger, QStringLiteral("دیگری"), Password, Rights, 2);
        pAddUser(Admin, QStringLiteral("سرپرست"), Password, {3078, 3173, 3149});
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Clr_PermissionCellar (Company, RecNo, RNCellar, UserID, ViewDocument, "
            "InsertDocument,"
            " Active) VALUES (1, 1, 500, 2, 1, 1, 1), (1, 2, 501, 3, 1, 1, 1), (1, 3, 500, 3, 1, 0, 1),"
            " (1, 4, 502, 3, 1, 1, 1);")));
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
        QVERIFY(fRun(QStringLiteral("DELETE FROM Sal.Tbl_DefaultUserInfo")));
        ScriptedResponder::clear();
    }

    // One row per (user, form, process), "every process" being one value: the save function refuses the
    // second, and so does the table for the installation's role, a null process counting as every process.
    // A document reads the process's own row before the every-process one.
    void uniqueness()
    {
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        QString all;
        QString own;
        QCOMPARE(fUserMessage(Save, fRow(10, 0), &all), QString());
        QCOMPARE(fUserMessage(Save, fRow(10, 0)),
                 QStringLiteral("برای این کاربر، فرم و فرآیند قبلا اطلاعات پیش فرض ثبت شده است."));
        QCOMPARE(fUserMessage(Save, fRow(10, 1), &own), QString());
        QCOMPARE(fUserMessage(Save, fRow(10, 0, {}, own.toInt())),
                 QStringLiteral("برای این کاربر، فرم و فرآیند قبلا اطلاعات پیش فرض ثبت شده است."));
        pRestoreInstallation();
        QVERIFY(!fRun(Insert, {Target, 10, 0, 1, 1, 1, 0, QString(), 100}));
        QVERIFY(!fRun(Insert, {Target, 10, fNull(), 1, 1, 1, 0, QString(), 100}));
        QCOMPARE(fValue(Rows), QStringLiteral("1,3,10,0;1,3,10,1"));

        QCOMPARE(fConnectAs(1, Target, Password), QString());
        QString read;
        QCOMPARE(fUserMessage(QStringLiteral("SELECT RecNo FROM Sal.Fun_UserDefaults(1, 10, 1)"), {}, &read),
                 QString());
        QCOMPARE(read, own);
        QCOMPARE(fUserMessage(QStringLiteral("SELECT RecNo FROM Sal.Fun_UserDefaults(1, 10, 3)"), {}, &read),
                 QString());
        QCOMPARE(read, all);
        QCOMPARE(
            fUserMessage(QStringLiteral("SELECT count(*) FROM Sal.Fun_UserDefaults(1, 11, 1)"), {}, &read),
            QString());
        QCOMPARE(read, QStringLiteral("0"));
        // Another user's defaults are not the caller's.
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        QCOMPARE(
            fUserMessage(QStringLiteral("SELECT count(*) FROM Sal.Fun_UserDefaults(1, 10, 1)"), {}, &read),
            QString());
        QCOMPARE(read, QStringLiteral("0"));
    }

    // The warehouses are the target user's: the editor's own warehouse is refused for the target, the
    // target's is offered and taken; a form without a warehouse takes none; changing the row's user asks
    // the warehouse again.
    void cellarOfTargetUser()
    {
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        QString offered;
        QCOMPARE(
            fUserMessage(
                QStringLiteral("SELECT string_agg(CodeCellar, ',') FROM Sal.Fun_DefaultUserCellars(1, ?, ?)"),
                {Target, 10}, &offered),
            QString());
        QCOMPARE(offered, QStringLiteral("02"));
        QCOMPARE(
            fUserMessage(
                QStringLiteral("SELECT string_agg(CodeCellar, ',') FROM Sal.Fun_DefaultUserCellars(1, ?, ?)"),
                {Target, 11}, &offered),
            QString());
        QCOMPARE(offered, QString());
        const QString refused = QStringLiteral("انبار انتخابی برای کاربر و فرم انتخابی مجاز نیست.");
        QCOMPARE(fUserMessage(Save, fRow(10, 0, QStringLiteral("01"))), refused);
        QCOMPARE(fUserMessage(Save, fRow(11, 0, QStringLiteral("02"))), refused);
        QString recNo;
        QCOMPARE(fUserMessage(Save, fRow(10, 0, QStringLiteral("02")), &recNo), QString());
        QCOMPARE(fUserMessage(Save, fRow(10, 0, QStringLiteral("02"), recNo.toInt(), Clerk)), refused);
        QCOMPARE(fValue(Rows), QStringLiteral("1,3,10,0,02"));
        pRestoreInstallation();
        QVERIFY(!fRun(QStringLiteral("UPDATE Sal.Tbl_DefaultUserInfo SET CellarCode = '01'")));
        QCOMPARE(fValue(Rows), QStringLiteral("1,3,10,0,02"));
    }

    // What a row names must exist in the company and be active; refused through the save function and for
    // the installation's direct SQL alike.
    void validation_data()
    {
        QTest::addColumn<QVariantList>(
            "values"); // user, form, process, centre, method, site, receipt, cellar, customer
        QTest::addColumn<QString>("message");
        const QString user = QStringLiteral("کاربر انتخابی معتبر نیست.");
        const QString form = QStringLiteral("فرم انتخابی معتبر نیست.");
        const QString process = QStringLiteral("فرآیند انتخابی معتبر نیست یا فرم انتخابی از مراحل آن نیست.");
        const QString none = QString();
        const auto row = [](int u, int f, int p, int c, int m, int s, int r, const QString &w, int k) {
            return QVariantList{
                u, f, p, c, m, s, r, w.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : w, k};
        };
        QTest::newRow("unknown user") << row(99, 10, 0, 1, 1, 1, 0, none, 100) << user;
        QTest::newRow("another company's user") << row(Stranger, 10, 0, 1, 1, 1, 0, none, 100) << user;
        QTest::newRow("inactive form") << row(Target, 12, 0, 1, 1, 1, 0, none, 100) << form;
        QTest::newRow("another company's form") << row(Target, 30, 0, 1, 1, 1, 0, none, 100) << form;
        QTest::newRow("inactive process") << row(Target, 10, 2, 1, 1, 1, 0, none, 100) << process;
        QTest::newRow("process without the form") << row(Target, 10, 3, 1, 1, 1, 0, none, 100) << process;
        QTest::newRow("unknown process") << row(Target, 10, 99, 1, 1, 1, 0, none, 100) << process;
        QTest::newRow("inactive centre")
            << row(Target, 10, 0, 2, 1, 1, 0, none, 100) << QStringLiteral("مرکز فروش انتخابی معتبر نیست.");
        QTest::newRow("unknown centre")
            << row(Target, 10, 0, 99, 1, 1, 0, none, 100) << QStringLiteral("مرکز فروش انتخابی معتبر نیست.");
        QTest::newRow("inactive method")
            << row(Target, 10, 0, 1, 2, 1, 0, none, 100) << QStringLiteral("نحوه فروش انتخابی معتبر نیست.");
        QTest::newRow("inactive site")
            << row(Target, 10, 0, 1, 1, 2, 0, none, 100) << QStringLiteral("مکان تحویل انتخابی معتبر نیست.");
        QTest::newRow("inactive customer")
            << row(Target, 10, 0, 1, 1, 1, 0, none, 101) << QStringLiteral("مشتری انتخابی معتبر نیست.");
        QTest::newRow("another company's customer")
            << row(Target, 10, 0, 1, 1, 1, 0, none, 200) << QStringLiteral("مشتری انتخابی معتبر نیست.");
        QTest::newRow("inactive warehouse")
            << row(Target, 10, 0, 1, 1, 1, 0, QStringLiteral("03"), 100)
            << QStringLiteral("انبار انتخابی برای کاربر و فرم انتخابی مجاز نیست.");
        QTest::newRow("unknown receipt method")
            << row(Target, 10, 0, 1, 1, 1, 3, none, 100) << QStringLiteral("tbl_defaultuserinfo_values");
    }

    void validation()
    {
        QFETCH(QVariantList, values);
        QFETCH(QString, message);
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        QVERIFY2(fUserMessage(Save, QVariantList{0} + values).contains(message), qPrintable(message));
        pRestoreInstallation();
        QVERIFY(!fRun(Insert, values));
        QCOMPARE(fValue(Rows), QString());
        // The same row with valid values goes in, so the case is refused for its one value.
        QVERIFY(fRun(Insert, {Target, 10, 0, 1, 1, 1, 0, QStringLiteral("02"), 100}));
    }

    // Writes only under the rights, only through the functions: a user's role writes the table directly
    // with no right it may hold.
    void noRightWrites()
    {
        QVERIFY(fRun(Insert, {Target, 10, 0, 1, 1, 1, 0, QString(), 100}));
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        for (const QString &sql : {QStringLiteral("INSERT INTO Sal.Tbl_DefaultUserInfo (Company, RecNo, "
                                                  "RefUser, RefForm) VALUES (1, 801, 3, 10)"),
                                   QStringLiteral("UPDATE Sal.Tbl_DefaultUserInfo SET IsAutoStock = 1"),
                                   QStringLiteral("DELETE FROM Sal.Tbl_DefaultUserInfo")})
            QVERIFY2(fUserMessage(sql).startsWith(QStringLiteral("permission denied")),
                     qPrintable(fUserMessage(sql)));
        QCOMPARE(fConnectAs(1, NoRight, Password), QString());
        QVERIFY(fUserMessage(Save, fRow(10, 1)).startsWith(QStringLiteral("permission denied")));
        QVERIFY(fUserMessage(Save, fRow(10, 0, {}, 800)).startsWith(QStringLiteral("permission denied")));
        QVERIFY(fUserMessage(QStringLiteral("SELECT Sal.SP_DeleteDefaultUserInfo(1, 800)"))
                    .startsWith(QStringLiteral("permission denied")));
        QCOMPARE(fConnectAs(1, Target, Password), QString());
        QVERIFY(fUserMessage(QStringLiteral("SELECT count(*) FROM Sal.Fun_DefaultUserInfoList(1)"))
                    .startsWith(QStringLiteral("permission denied")));
        QVERIFY(fUserMessage(QStringLiteral("SELECT count(*) FROM Sal.Fun_DefaultUserCellars(1, 3, 10)"))
                    .startsWith(QStringLiteral("permission denied")));
        pRestoreInstallation();
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT concat_ws(',', count(*), max(IsAutoStock)) FROM Sal.Tbl_DefaultUserInfo")),
                 QStringLiteral("1,0"));
    }

    // Another company's rows are neither listed, nor deleted, nor rewritten by its key.
    void otherCompany()
    {
        QVERIFY(fRun(Insert, {Target, 10, 0, 1, 1, 1, 0, QString(), 100}));
        QVERIFY(fRun(QStringLiteral("INSERT INTO Sal.Tbl_DefaultUserInfo (Company, RecNo, RefUser, RefForm)"
                                    " VALUES (2, 900, 5, 30)")));
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        QString listed;
        QCOMPARE(
            fUserMessage(
                QStringLiteral(
                    "SELECT string_agg(Company || ':' || RecNo, ',') FROM Sal.Fun_DefaultUserInfoList(2)"),
                {}, &listed),
            QString());
        QCOMPARE(listed, QStringLiteral("1:800"));
        QCOMPARE(fUserMessage(QStringLiteral("SELECT Sal.SP_DeleteDefaultUserInfo(1, 900)")), QString());
        QCOMPARE(fConnectAs(2, Stranger, Password), QString());
        QCOMPARE(
            fUserMessage(
                QStringLiteral(
                    "SELECT string_agg(Company || ':' || RecNo, ',') FROM Sal.Fun_DefaultUserInfoList(1)"),
                {}, &listed),
            QString());
        QCOMPARE(listed, QStringLiteral("2:900"));
        QCOMPARE(
            fUserMessage(QStringLiteral(
                             "SELECT string_agg(Company || ':' || RecNo, ',') FROM Sal.Tbl_DefaultUserInfo"),
                         {}, &listed),
            QString());
        QCOMPARE(listed, QStringLiteral("2:900"));
        QCOMPARE(fUserMessage(QStringLiteral("SELECT Sal.SP_DeleteDefaultUserInfo(1, 800)")), QString());
        QCOMPARE(fUserMessage(Save, fRow(10, 0, {}, 800)),
                 QStringLiteral("اطلاعات پیش فرض انتخابی وجود ندارد."));
        pRestoreInstallation();
        QCOMPARE(fValue(Rows), QStringLiteral("1,3,10,0;2,5,30,0"));
    }

    // A customer a default row names stays: the row joins the customer's use check.
    void customerInUse()
    {
        QVERIFY(fRun(Insert, {Target, 10, 0, 1, 1, 1, 0, QString(), 100}));
        QCOMPARE(fValue(QStringLiteral("SELECT Sal.Fun_CustomerUse(1, 100)")),
                 QStringLiteral("از مشتری انتخابی در اطلاعات پیش فرض کاربران استفاده شده است."));
        QVERIFY(
            !fRun(QStringLiteral("DELETE FROM Sal.Tbl_DefineCustomer WHERE Company = 1 AND RecNo = 100")));
    }

    // The users offered: the company's active users, a process administrator left out by its rights.
    void userList()
    {
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        QString users;
        QCOMPARE(
            fUserMessage(
                QStringLiteral(
                    "SELECT string_agg(UserID::text, ',' ORDER BY UserID) FROM Sal.Fun_DefaultUserList(1)"),
                {}, &users),
            QString());
        QCOMPARE(users, QStringLiteral("2,3,4"));
    }

    // The window as the clerk: it lists the row with its names, offers the target user's warehouses, and
    // saves a new row for one process; a second row for the same user, form and process is refused.
    void window()
    {
        QVERIFY(fRun(Insert, {Target, 10, 0, 1, 1, 1, 1, QStringLiteral("02"), 100}));
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        TForm_Sal_DefaultUserInfo window;
        window.show();
        QVERIFY(window.frameGeometry().width() <= 1366 && window.frameGeometry().height() <= 768);
        QCOMPARE(window.ADO_DefaultInfo->recordCount(), 1);
        QCOMPARE(window.ADO_DefaultInfo->asString(QStringLiteral("ProcessName")),
                 QStringLiteral("تمام فرآيندها"));
        QCOMPARE(window.ComboBox_User->currentData().toInt(), Target);
        QCOMPARE(window.ComboBox_Form->currentText(), QStringLiteral("فاکتور"));
        QCOMPARE(window.ComboBox_SaleCenter->currentText(), QStringLiteral("فروش شمال"));
        QCOMPARE(window.ComboBox_RcptMethod->currentText(), QStringLiteral("موقت"));
        QCOMPARE(window.ComboBox_Cellar->currentData().toString(), QStringLiteral("02"));
        QCOMPARE(window.MyEdit_CustomerCode->text(), QStringLiteral("100"));
        QCOMPARE(window.ComboBox_User->findData(Admin), -1);

        window.AclNew->trigger();
        QVERIFY(window.AclOk->isEnabled());
        window.ComboBox_User->setCurrentIndex(window.ComboBox_User->findData(Target));
        window.ComboBox_Form->setCurrentIndex(window.ComboBox_Form->findData(10));
        window.pListCellars();
        QCOMPARE(window.ComboBox_Cellar->count(), 2); // none, and 02: the target's, not the clerk's 01
        QCOMPARE(window.ComboBox_Cellar->itemData(1).toString(), QStringLiteral("02"));
        window.ComboBox_Cellar->setCurrentIndex(1);
        window.AclOk->trigger();
        QCOMPARE(fShownMessages().value(0),
                 QStringLiteral("برای این کاربر، فرم و فرآیند قبلا اطلاعات پیش فرض ثبت شده است."));
        QVERIFY(window.AclOk->isEnabled());
        ScriptedResponder::clear();
        window.ComboBox_Process->setCurrentIndex(window.ComboBox_Process->findData(1));
        window.AclOk->trigger();
        QCOMPARE(fShownMessages(), QStringList());
        QVERIFY(!window.AclOk->isEnabled());
        QCOMPARE(window.ADO_DefaultInfo->recordCount(), 2);
        QCOMPARE(window.ADO_DefaultInfo->asString(QStringLiteral("ProcessName")), QStringLiteral("فروش"));
        pRestoreInstallation();
        QCOMPARE(fValue(Rows),
                 QStringLiteral("1,3,10,1,02;1,3,10,0,02")); // the new row's key is below the fixture's 800
    }
};

QTEST_MAIN(tst_SaleDefaults)
#include "tst_saledefaults.moc"
