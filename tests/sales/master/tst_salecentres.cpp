#include "FormMessages.h"
#include "ListAnswer.h"
#include "TestDatabase.h"
#include "TwoSessions.h"
#include "Unit_DM_Sale.h"
#include "UserRoles.h"
#include "chart/Unit_Acc_DefineCostCenter.h"
#include "controls/MyEdit.h"
#include "data/DataSet.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "forms/FormBase.h"
#include "forms/ScriptedResponder.h"
#include "forms/Unit_MultiList.h"
#include "master/Unit_Sal_CodeNames.h"
#include "master/Unit_Sal_DefineSaleCenter.h"
#include "session/Unit_DM_Main.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>
#include <memory>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
const QList<int> Rights{3035, 3036, 3037, 3038, 3039, 3043, 3044, 3045, 3046, 3047, 3048, 3049, 3050, 31};
constexpr int Clerk = 2;    // every right of the three windows, company 1
constexpr int NoRight = 3;  // only the menu items
constexpr int Stranger = 4; // every right, company 2
constexpr int Second = 5;   // another clerk of company 1

// Company 1: centre 1 ('01', cost centre 8) with warehouses 500 and 501, site 1 ('01'), method 1 ('01')
// with two ledger links; company 2: centre 21, site 21, method 21.
const QString Fixture = QStringLiteral(
    "DELETE FROM Sal.Tbl_HeadDocument; DELETE FROM Sal.Tbl_DetailClause; DELETE FROM Sal.Tbl_HeadSalePrice;"
    "DELETE FROM Sal.Tbl_DefineSaleCenter; DELETE FROM Sal.Tbl_DefineDeliverySite;"
    "DELETE FROM Sal.Tbl_DefineSaleMethod;"
    "INSERT INTO Sal.Tbl_DefineSaleCenter (Company, RecNo, RefFormal, SaleCenterCode) VALUES (1, 1, 8, '01'),"
    " (2, 21, 18, '01');"
    "INSERT INTO Sal.Tbl_CellarOfSaleCenter (Company, RecNo, RefSaleCenter, RefCellar) VALUES (1, 1, 1, 500),"
    " (1, 2, 1, 501);"
    "INSERT INTO Sal.Tbl_DefineDeliverySite (Company, RecNo, SiteCode, SiteName) VALUES (1, 1, '01', "
    "'انبار'),"
    " (2, 21, '01', 'دیگری');"
    "INSERT INTO Sal.Tbl_DefineSaleMethod (Company, RecNo, MethodCode, MethodName) VALUES (1, 1, '01', "
    "'نقدی'),"
    " (2, 21, '01', 'دیگری');"
    "INSERT INTO Sal.Tbl_GroupAccount (Company, RecNo, GroupCode, GroupName) VALUES (1, 1, '01', 'کالا'),"
    " (1, 2, '02', 'خدمات') ON CONFLICT DO NOTHING;"
    "INSERT INTO Sal.Tbl_SelectSaleMethod (Company, RecNo, RefGroup, RefSaleMethod) VALUES (1, 1, 1, 1),"
    " (1, 2, 2, 1);"
    // The keys were given by hand: the counters follow them.
    "SELECT dbo.ManageDuplicatePK(1, 'Sal', t) FROM unnest(ARRAY['Tbl_DefineSaleCenter', "
    "'Tbl_CellarOfSaleCenter', 'Tbl_DefineDeliverySite', 'Tbl_DefineSaleMethod']) t;");

// The rows of company 1 the tests change, to see that a refused statement left everything as it was.
const QString Held = QStringLiteral(
    "SELECT concat_ws(' | ',"
    " (SELECT string_agg(concat_ws(',', RecNo, RefFormal, SaleCenterCode, IsActive), ';' ORDER BY RecNo)"
    "  FROM Sal.Tbl_DefineSaleCenter WHERE Company = 1),"
    " (SELECT string_agg(RefSaleCenter || ':' || RefCellar, ';' ORDER BY RefCellar) FROM"
    "  Sal.Tbl_CellarOfSaleCenter WHERE Company = 1),"
    " (SELECT string_agg(concat_ws(',', RecNo, SiteCode, SiteName, IsActive), ';' ORDER BY RecNo)"
    "  FROM Sal.Tbl_DefineDeliverySite WHERE Company = 1),"
    " (SELECT string_agg(concat_ws(',', RecNo, MethodCode, MethodName, IsActive), ';' ORDER BY RecNo)"
    "  FROM Sal.Tbl_DefineSaleMethod WHERE Company = 1),"
    " (SELECT count(*) FROM Sal.Tbl_SelectSaleMethod WHERE Company = 1))");
const QString Initial = QStringLiteral("1,8,01,1 | 1:500;1:501 | 1,01,انبار,1 | 1,01,نقدی,1 | 2");

std::unique_ptr<TForm_Sal_MasterList> fWindow(const QString &kind)
{
    if (kind == QLatin1String("SaleCenter")) return std::make_unique<TForm_Sal_DefineSaleCenter>();
    if (kind == QLatin1String("DeliverySite"))
        return std::make_unique<TForm_Sal_CodeNames>(fSalDeliverySiteKind());
    return std::make_unique<TForm_Sal_CodeNames>(fSalSaleMethodKind());
}

QString fTable(const QString &kind)
{
    return kind == QLatin1String("SaleCenter")     ? QStringLiteral("Sal.Tbl_DefineSaleCenter")
           : kind == QLatin1String("DeliverySite") ? QStringLiteral("Sal.Tbl_DefineDeliverySite")
                                                   : QStringLiteral("Sal.Tbl_DefineSaleMethod");
}

QString fCodeColumn(const QString &kind)
{
    return kind == QLatin1String("SaleCenter")     ? QStringLiteral("SaleCenterCode")
           : kind == QLatin1String("DeliverySite") ? QStringLiteral("SiteCode")
                                                   : QStringLiteral("MethodCode");
}
} // namespace

// Sale centres with their warehouses, delivery sites and sale methods: the rules the server holds for every
// writer, and the windows over them.
class tst_SaleCentres : public QObject
{
    Q_OBJECT

    std::unique_ptr<TDM_Main> dm;

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        // The cost centres' window, which the revenue-centre picker's add-item button opens.
        Registry::pRegisterFormClass<TForm_Acc_DefineCostCenter>("Acc_DefineCostCenter");
        Session.CompanyCode = 1;
        Session.UserCode = 1;
        Session.CompanyIsPrimary = true;
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (1, 'یک'), (2, 'دو') "
            "ON CONFLICT DO NOTHING;"
            "INSERT INTO Tbl_Acc_DefineCostCenter (Company, RecNo, CodeCostCenter, NameCostCenter,"
            " NameCostCenterEN, IndexTypeTask) VALUES (1, 8, '801', 'فروش شمال', 'North', 1),"
            " (1, 9, '802', 'فروش جنوب', 'South', 1), (1, 10, '803', 'فروش غرب', NULL, 1),"
            " (1, 7, '701', 'اداری', NULL, 0),"
            " (2, 18, '801', 'فروش دیگری', NULL, 1);"
            "INSERT INTO Tbl_Clr_DefineCellar (Company, RecNo, CodeCellar, NameCellar, Active) VALUES"
            " (1, 500, '01', 'انبار یک', 1), (1, 501, '02', 'انبار دو', 1), (1, 502, '03', 'انبار بسته', 0),"
            " (1, 503, '04', 'انبار چهار', 1), (2, 600, '01', 'انبار دیگری', 1);"
            // A failure after a delete, for the tests that a delete goes whole or not at all.
            "CREATE FUNCTION Sal.Test_Fail() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION "
            "'failed'; END $$;")));
        for (int right : Rights)
            QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Main_DefineAccessUser VALUES (1, 1, ?) "
                                        "ON CONFLICT DO NOTHING"),
                         {right}));
        pAddUser(Clerk, QStringLiteral("مدیر فروش"), Password, Rights);
        pAddUser(Second, QStringLiteral("همکار"), Password, Rights);
        pAddUser(NoRight, QStringLiteral("بی حق"), Password, {3035, 3043, 3047});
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
        QVERIFY(fRun(QStringLiteral("DROP TRIGGER IF EXISTS Trg_Test_Fail ON Sal.Tbl_DefineSaleCenter;"
                                    "DROP TRIGGER IF EXISTS Trg_Test_Fail ON Sal.Tbl_DefineSaleMethod")));
        Session.MultiServerMode = false;
        QVERIFY(fRunAsSteps(Fixture));
        QCOMPARE(fValue(Held), Initial);
        ScriptedResponder::clear();
    }

    // What names a row holds it, for a clerk's direct SQL, for the installation's role and through the
    // window's delete: no delete, no change of code or names; the active flag may change.
    void inUse_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("use");
        QTest::addColumn<QString>("message");
        const QString head = QStringLiteral(
            "INSERT INTO Sal.Tbl_HeadDocument (Company, RecNo, FiscalYear, DocumentNo, IndexDocument, "
            "IndexStatus, %1) VALUES (1, 100, '1403', 1, 3002, 1, 1)");
        const QString row =
            head.arg(QStringLiteral("RefForm")) +
            QStringLiteral(";INSERT INTO Sal.Tbl_DetailDocument (Company, DRecNo, RefRecNo, Row, "
                           "KindOfService, RNObject, DIndexStatus, %1) VALUES (1, 1, 100, 1, 1, 1, "
                           "1, 1)");
        // A condition of a factor whose relation names the kind (5 sites, 6 centres, 7 methods), with a tier.
        const QString clause = QStringLiteral(
            "INSERT INTO Sal.Tbl_DefineGroupBelong (Company, RecNo, GroupCode, GroupName) VALUES (1, 1, '1', "
            "'تخفیف') ON CONFLICT DO NOTHING;"
            "INSERT INTO Sal.Tbl_DefineBelong (Company, RecNo, RefGroup, BelongCode, BelongName, CalOrdering,"
            " IndexRelation) VALUES (1, %2, 1, '10%2', 'عامل %2', 1, %2) ON CONFLICT DO NOTHING;"
            "INSERT INTO Sal.Tbl_HeadClause (Company, RecNo, RefBelong, StartDate, EndDate, IndexTypeBase)"
            " VALUES (1, %2, %2, '1403/01/01', '1403/12/30', 2) ON CONFLICT DO NOTHING;"
            "INSERT INTO Sal.Tbl_DetailClause (Company, DRecNo, RefRecNo, %1) VALUES (1, %2, %2, 1);"
            "INSERT INTO Sal.Tbl_DetailStepwise (Company, RecNo, RefDRecNo, Low, High, Amount)"
            " VALUES (1, %2, %2, 1, 100, 5)");
        const QString centreDoc = QStringLiteral("از مرکز فروش انتخابی در اسناد فروش استفاده شده است.");
        const QString siteDoc = QStringLiteral("از مکان فروش انتخابی در اسناد فروش استفاده شده است.");
        const QString methodDoc = QStringLiteral("از نحوه فروش انتخابی در اسناد فروش استفاده شده است.");
        QTest::newRow("centre on a header")
            << "SaleCenter" << head.arg(QStringLiteral("RefSaleCenter")) << centreDoc;
        QTest::newRow("centre on a row")
            << "SaleCenter" << row.arg(QStringLiteral("DRefSaleCenter")) << centreDoc;
        QTest::newRow("centre in a condition")
            << "SaleCenter" << clause.arg(QStringLiteral("RefSaleCenter"), QStringLiteral("6"))
            << QStringLiteral("از مرکز فروش انتخابی در معرفی عوامل فروش استفاده شده است.");
        QTest::newRow("site on a header")
            << "DeliverySite" << head.arg(QStringLiteral("RefDeliverySite")) << siteDoc;
        QTest::newRow("site on a row only")
            << "DeliverySite" << row.arg(QStringLiteral("DRefDeliverySite")) << siteDoc;
        QTest::newRow("site in a condition")
            << "DeliverySite" << clause.arg(QStringLiteral("RefDeliverySite"), QStringLiteral("5"))
            << QStringLiteral("از مکان تحویل انتخابی در معرفی عوامل فروش استفاده شده است.");
        QTest::newRow("method on a header")
            << "SaleMethod" << head.arg(QStringLiteral("RefSaleMethod")) << methodDoc;
        QTest::newRow("method on a row")
            << "SaleMethod" << row.arg(QStringLiteral("DRefSaleMethod")) << methodDoc;
        QTest::newRow("method in a condition")
            << "SaleMethod" << clause.arg(QStringLiteral("RefSaleMethod"), QStringLiteral("7"))
            << QStringLiteral("از نحوه فروش انتخابی در معرفی عوامل فروش استفاده شده است.");
        QTest::newRow("method in a price declaration")
            << "SaleMethod"
            << QStringLiteral(
                   "INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, StartFiscalYear, EndFiscalYear) "
                   "VALUES (9401, 1, '1403/01/01', '1403/12/30') ON CONFLICT DO NOTHING;"
                   "INSERT INTO Sal.Tbl_HeadSalePrice (Company, RecNo, FiscalYear, DocumentNo, StartDate, "
                   "RefValuta, RefIssuant, RefSaleMethod) VALUES (1, 1, '1403/01/01', 1, '1403/01/02', 1, 1, "
                   "1)")
            << QStringLiteral("از نحوه فروش انتخابی در اعلامیه قیمت استفاده شده است.");
    }

    void inUse()
    {
        QFETCH(QString, kind);
        QFETCH(QString, use);
        QFETCH(QString, message);
        QVERIFY(fRun(use));
        const QString table = fTable(kind);
        const QString code = fCodeColumn(kind);
        const QString deleteSql = QStringLiteral("DELETE FROM %1 WHERE RecNo = 1").arg(table);
        const QString codeSql = QStringLiteral("UPDATE %1 SET %2 = '09' WHERE RecNo = 1").arg(table, code);
        const QString nameSql =
            kind == QLatin1String("SaleCenter")
                ? QStringLiteral("UPDATE Sal.Tbl_DefineSaleCenter SET RefFormal = 9 WHERE RecNo = 1")
                : QStringLiteral("UPDATE %1 SET %2 = 'دیگر' WHERE RecNo = 1")
                      .arg(table, kind == QLatin1String("DeliverySite") ? QStringLiteral("SiteNameEN")
                                                                        : QStringLiteral("MethodNameEN"));
        const QString cellarSql =
            QStringLiteral("UPDATE Sal.Tbl_CellarOfSaleCenter SET RefCellar = 503 WHERE "
                           "RefCellar = 501");

        // The installation's role is held as well.
        QVERIFY(!fRun(deleteSql));
        QVERIFY(!fRun(codeSql));
        QCOMPARE(fValue(Held), Initial);

        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        QCOMPARE(fUserMessage(deleteSql), message);
        for (const QString &sql : {codeSql, nameSql})
            QVERIFY2(fUserMessage(sql).startsWith(message), qPrintable(sql));
        if (kind == QLatin1String("SaleCenter")) QVERIFY(!fUserMessage(cellarSql).isEmpty());
        QCOMPARE(fValue(Held), Initial);
        QCOMPARE(fUserMessage(QStringLiteral("UPDATE %1 SET IsActive = 0 WHERE RecNo = 1").arg(table)),
                 QString());
        QVERIFY(fValue(Held) != Initial);

        // The window tells the use, deletes nothing and, on edit, opens only the active flag.
        auto window = fWindow(kind);
        window->show();
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        window->AclDelete->trigger();
        QCOMPARE(fShownMessages().value(0), message);
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM %1 WHERE Company = 1").arg(table)),
                 QStringLiteral("1"));
        window->AclEdit->trigger();
        QVERIFY(window->fEditing());
        QVERIFY(window->MyEdit_Code->isReadOnly());
        QVERIFY(window->CheckBox_IsActive->isEnabled());
        window->CheckBox_IsActive->setChecked(true);
        window->AclOk->trigger();
        QVERIFY(!window->fEditing());
        QCOMPARE(fValue(Held), Initial);
        window.reset();
        pRestoreInstallation();
    }

    // A centre's warehouses and a method's ledger links go with it in the deleting statement; a failure
    // after them leaves the row and its rows both. A warehouse freed so is offered to another centre.
    void deleteWithRows_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("held");
        QTest::newRow("centre") << "SaleCenter" << QStringLiteral("1,01,انبار,1 | 1,01,نقدی,1 | 2");
        QTest::newRow("method") << "SaleMethod"
                                << QStringLiteral("1,8,01,1 | 1:500;1:501 | 1,01,انبار,1 | 0");
    }

    void deleteWithRows()
    {
        QFETCH(QString, kind);
        QFETCH(QString, held);
        const QString table = fTable(kind);
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        auto window = fWindow(kind);
        window->show();
        // A failure after the delete of the row and its rows.
        QVERIFY(fRun(
            QStringLiteral("CREATE TRIGGER Trg_Test_Fail AFTER DELETE ON %1 FOR EACH ROW EXECUTE FUNCTION "
                           "Sal.Test_Fail()")
                .arg(table)));
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        window->AclDelete->trigger();
        QCOMPARE(ScriptedResponder::shown().value(1).detail.contains(QStringLiteral("failed")), true);
        QCOMPARE(fValue(Held), Initial);
        QVERIFY(fRun(QStringLiteral("DROP TRIGGER Trg_Test_Fail ON %1").arg(table)));

        ScriptedResponder::clear();
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        window->AclDelete->trigger();
        QCOMPARE(fValue(Held), held);
        window.reset();
        if (kind == QLatin1String("SaleCenter")) {
            QCOMPARE(
                fUserMessage(QStringLiteral("INSERT INTO Sal.Tbl_DefineSaleCenter (Company, RecNo, RefFormal,"
                                            " SaleCenterCode) VALUES (1, 2, 9, '02')")),
                QString());
            QCOMPARE(
                fUserMessage(QStringLiteral("INSERT INTO Sal.Tbl_CellarOfSaleCenter (Company, RefSaleCenter,"
                                            " RefCellar) VALUES (1, 2, 500)")),
                QString());
        }
        pRestoreInstallation();
    }

    // A centre is a revenue cost centre of its company, its warehouses active ones of its company, each
    // warehouse one centre's; a warehouse its centre sold from stays. For every writer.
    void centreRules_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("refusal");
        const QString centre = QStringLiteral("INSERT INTO Sal.Tbl_DefineSaleCenter (Company, RecNo, "
                                              "RefFormal, SaleCenterCode) VALUES (1, 2, %1)");
        const QString cellar = QStringLiteral(
            "INSERT INTO Sal.Tbl_CellarOfSaleCenter (Company, RefSaleCenter, RefCellar) VALUES "
            "(1, 1, %1)");
        QTest::newRow("a cost centre that is no revenue centre")
            << centre.arg(QStringLiteral("7, '02'")) << QStringLiteral("مراکز درآمد");
        QTest::newRow("another company's cost centre")
            << centre.arg(QStringLiteral("18, '02'")) << QStringLiteral("مراکز درآمد");
        QTest::newRow("a cost centre another centre is")
            << centre.arg(QStringLiteral("8, '02'")) << QStringLiteral("tbl_definesalecenter_formal");
        QTest::newRow("a code another centre has")
            << centre.arg(QStringLiteral("9, '01'")) << QStringLiteral("tbl_definesalecenter_code");
        QTest::newRow("a code of letters")
            << centre.arg(QStringLiteral("9, '0a'")) << QStringLiteral("tbl_definesalecenter_codedigits");
        QTest::newRow("deleting a centre's cost centre")
            << QStringLiteral("DELETE FROM Tbl_Acc_DefineCostCenter WHERE Company = 1 AND RecNo = 8")
            << QStringLiteral("tbl_acc_definecostcenter");
        QTest::newRow("a server the company lacks")
            << QStringLiteral("UPDATE Sal.Tbl_DefineSaleCenter SET ServerCodeOwner = 5 WHERE RecNo = 1")
            << QStringLiteral("سرور");
        QTest::newRow("an inactive warehouse") << cellar.arg(502) << QStringLiteral("فعال");
        QTest::newRow("another company's warehouse") << cellar.arg(600) << QStringLiteral("فعال");
        QTest::newRow("a warehouse another centre holds")
            << cellar.arg(500) << QStringLiteral("tbl_cellarofsalecenter_cellar");
        QTest::newRow("a warehouse its centre sold from")
            << QStringLiteral("DELETE FROM Sal.Tbl_CellarOfSaleCenter WHERE RefCellar = 501")
            << QStringLiteral("از انبار و مرکز فروش انتخابی در اسناد فروش استفاده شده است.");
    }

    void centreRules()
    {
        QFETCH(QString, sql);
        QFETCH(QString, refusal);
        // Centre 1 sold from warehouse 501 on a document; centre 3 is another revenue centre.
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Sal.Tbl_DefineSaleCenter (Company, RecNo, RefFormal, SaleCenterCode) VALUES (1, 3, "
            "9,"
            " '03');"
            "INSERT INTO Sal.Tbl_HeadDocument (Company, RecNo, FiscalYear, DocumentNo, IndexDocument, "
            "IndexStatus,"
            " RefSaleCenter) VALUES (1, 100, '1403', 1, 3002, 1, 1);"
            "INSERT INTO Sal.Tbl_DetailDocument (Company, DRecNo, RefRecNo, Row, KindOfService, RNObject,"
            " DIndexStatus, RNCellar) VALUES (1, 1, 100, 1, 1, 1, 1, 501)")));
        if (refusal == QLatin1String("tbl_definesalecenter_formal") ||
            refusal == QLatin1String("tbl_definesalecenter_code"))
            QVERIFY(fRun(QStringLiteral("DELETE FROM Sal.Tbl_DefineSaleCenter WHERE RecNo = 3")));
        const QString before = fValue(Held);
        QVERIFY(!fRun(sql));
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        QVERIFY2(fUserMessage(sql).contains(refusal, Qt::CaseInsensitive), qPrintable(fUserMessage(sql)));
        pRestoreInstallation();
        QCOMPARE(fValue(Held), before);
    }

    // Codes and titles are their company's once, by the tables' indexes: through the window the refusal is
    // the duplicate message of its word; a title with a quote is a title like any other. Another company
    // may use the same code and title.
    void duplicates_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        QTest::newRow("site code") << "DeliverySite"
                                   << "01"
                                   << "O'Neil" << QStringLiteral("کد تکراري مي باشد");
        QTest::newRow("site title") << "DeliverySite"
                                    << "02"
                                    << "انبار" << QStringLiteral("عنوان تکراري مي باشد");
        QTest::newRow("method code") << "SaleMethod"
                                     << "01"
                                     << "O'Neil" << QStringLiteral("کد تکراري مي باشد");
        QTest::newRow("method title") << "SaleMethod"
                                      << "02"
                                      << "نقدی" << QStringLiteral("عنوان تکراري مي باشد");
        QTest::newRow("short code") << "SaleMethod"
                                    << "7"
                                    << "O'Neil" << QStringLiteral("فرمت استاندارد کد 2 رقمي مي باشد.");
        QTest::newRow("no title") << "DeliverySite"
                                  << "02"
                                  << " " << QStringLiteral("لطفا عنوان را وارد کنيد.");
    }

    void duplicates()
    {
        QFETCH(QString, kind);
        QFETCH(QString, code);
        QFETCH(QString, name);
        QFETCH(QString, message);
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        auto window = fWindow(kind);
        window->show();
        QVERIFY(window->frameGeometry().width() <= 1366 && window->frameGeometry().height() <= 768);
        TMyEdit *title = window->findChild<TMyEdit *>(QStringLiteral("MyEdit_Name"));
        window->AclNew->trigger();
        window->MyEdit_Code->setText(code);
        title->setText(name);
        window->AclOk->trigger();
        QCOMPARE(fShownMessages(), QStringList{message});
        QVERIFY(window->fEditing());
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM %1 WHERE Company = 1").arg(fTable(kind))),
                 QStringLiteral("1"));
        // Corrected, it goes in; saving it again unchanged is no duplicate of itself.
        window->MyEdit_Code->setText(QStringLiteral("07"));
        title->setText(QStringLiteral("O'Neil"));
        ScriptedResponder::clear();
        window->AclOk->trigger();
        QCOMPARE(fShownMessages(), QStringList());
        QVERIFY(!window->fEditing());
        window->AclEdit->trigger();
        QVERIFY(!window->MyEdit_Code->isReadOnly());
        window->AclOk->trigger();
        QCOMPARE(fShownMessages(), QStringList());
        QCOMPARE(fValue(QStringLiteral("SELECT string_agg(%2, ',' ORDER BY %2) FROM %1 WHERE Company = 1")
                            .arg(fTable(kind), fCodeColumn(kind))),
                 QStringLiteral("01,07"));
        window.reset();
        pRestoreInstallation();
    }

    // Two clerks saving one code or one title at once: the second waits for the first and its index
    // refuses the second, whatever each saw before.
    void twoClerksAtOnce_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("index");
        QTest::newRow("site code") << "INSERT INTO Sal.Tbl_DefineDeliverySite (Company, RecNo, SiteCode, "
                                      "SiteName) VALUES (1, 5, '05', 'الف')"
                                   << "INSERT INTO Sal.Tbl_DefineDeliverySite (Company, RecNo, SiteCode, "
                                      "SiteName) VALUES (1, 6, '05', 'ب')"
                                   << "tbl_definedeliverysite_code";
        QTest::newRow("method title") << "INSERT INTO Sal.Tbl_DefineSaleMethod (Company, RecNo, MethodCode, "
                                         "MethodName) VALUES (1, 5, '05', 'الف')"
                                      << "INSERT INTO Sal.Tbl_DefineSaleMethod (Company, RecNo, MethodCode, "
                                         "MethodName) VALUES (1, 6, '06', 'الف')"
                                      << "tbl_definesalemethod_name";
        QTest::newRow("centre cost centre") << "INSERT INTO Sal.Tbl_DefineSaleCenter (Company, RecNo, "
                                               "RefFormal, SaleCenterCode) VALUES (1, 5, 9, '05')"
                                            << "INSERT INTO Sal.Tbl_DefineSaleCenter (Company, RecNo, "
                                               "RefFormal, SaleCenterCode) VALUES (1, 6, 9, '06')"
                                            << "tbl_definesalecenter_formal";
    }

    void twoClerksAtOnce()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(QString, index);
        const QString outcome = fSecondOfTwoSessions(first, second, Clerk, Second, Password);
        QVERIFY2(outcome.contains(index), qPrintable(outcome));
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT count(*) FROM (SELECT RecNo FROM Sal.Tbl_DefineDeliverySite UNION ALL "
                     "SELECT RecNo FROM Sal.Tbl_DefineSaleMethod UNION ALL SELECT RecNo FROM "
                     "Sal.Tbl_DefineSaleCenter) t WHERE RecNo = 6")),
                 QStringLiteral("0"));
    }

    // A user without the rights writes none of the tables by hand; another company's user sees none of
    // company 1's rows and changes none. The ledger links are read-only to every user.
    void userRoles()
    {
        const QStringList writes{
            "INSERT INTO Sal.Tbl_DefineSaleCenter (Company, RecNo, RefFormal, SaleCenterCode) VALUES (1, 5, "
            "9, "
            "'05')",
            "UPDATE Sal.Tbl_DefineSaleCenter SET IsActive = 0",
            "DELETE FROM Sal.Tbl_DefineSaleCenter",
            "INSERT INTO Sal.Tbl_CellarOfSaleCenter (Company, RefSaleCenter, RefCellar) VALUES (1, 1, 503)",
            "UPDATE Sal.Tbl_CellarOfSaleCenter SET RefCellar = 503 WHERE RefCellar = 501",
            "DELETE FROM Sal.Tbl_CellarOfSaleCenter",
            "INSERT INTO Sal.Tbl_DefineDeliverySite (Company, RecNo, SiteCode, SiteName) VALUES (1, 5, '05', "
            "'x')",
            "UPDATE Sal.Tbl_DefineDeliverySite SET SiteName = 'x'",
            "DELETE FROM Sal.Tbl_DefineDeliverySite",
            "INSERT INTO Sal.Tbl_DefineSaleMethod (Company, RecNo, MethodCode, MethodName) VALUES (1, 5, "
            "'05', 'x')",
            "UPDATE Sal.Tbl_DefineSaleMethod SET MethodName = 'x'",
            "DELETE FROM Sal.Tbl_DefineSaleMethod",
            "DELETE FROM Sal.Tbl_SelectSaleMethod",
            "SELECT Main.SP_SwitchRule('TableRights.sal.tbl_definesalemethod', true)"};
        QCOMPARE(fConnectAs(1, NoRight, Password), QString());
        QCOMPARE(fUserMessage(QStringLiteral("SELECT set_config('tarvanel.rule', "
                                             "'TableRights.sal.tbl_definedeliverysite', false)")),
                 QString());
        for (const QString &sql : writes)
            QVERIFY2(!fUserMessage(sql).isEmpty(), qPrintable(sql));
        QCOMPARE(fValue(Held), Initial);
        // The clerk holds the rights, and writes the ledger links no more than the other.
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        QVERIFY(!fUserMessage(writes[12]).isEmpty());

        QCOMPARE(fConnectAs(2, Stranger, Password), QString());
        QString seen;
        for (const char *table :
             {"Sal.Tbl_DefineSaleCenter", "Sal.Tbl_CellarOfSaleCenter", "Sal.Tbl_DefineDeliverySite",
              "Sal.Tbl_DefineSaleMethod", "Sal.Tbl_SelectSaleMethod", "Sal.View_DefineSaleCenter"}) {
            QCOMPARE(
                fUserMessage(
                    QStringLiteral("SELECT string_agg(Company::text, ',') FROM %1").arg(QLatin1String(table)),
                    {}, &seen),
                QString());
            QVERIFY2(seen.isEmpty() || seen == QLatin1String("2"), table);
        }
        for (const QString &sql : {writes[1], writes[2], writes[5], writes[8], writes[11]})
            fUserMessage(sql);
        QVERIFY(!fUserMessage(QStringLiteral("SELECT Sal.Fun_MasterUse(1, 'SaleCenter', 1)")).isEmpty());
        pRestoreInstallation();
        QCOMPARE(fValue(Held), Initial);
    }

    // The list of centres by server: the owner's own, or every one on the source server; each centre
    // once, also one that joins its owner's row and the source server's.
    void serverLists_data()
    {
        QTest::addColumn<QString>("servers");
        QTest::addColumn<bool>("onlySelf");
        QTest::addColumn<QString>("codes");
        QTest::newRow("no servers, all") << "" << false << "01,02,03";
        QTest::newRow("no servers, own") << "" << true << "";
        QTest::newRow("this server owns 01 and 02") << "(1, 1, 1, 0), (2, 2, 0, 0)" << true << "01,02";
        QTest::newRow("another server's 03 listed for all")
            << "(1, 1, 1, 0), (2, 2, 0, 0)" << false << "01,02,03";
        QTest::newRow("the source server sees every one")
            << "(1, 1, 1, 1), (2, 2, 0, 0)" << true << "01,02,03";
        QTest::newRow("a source server elsewhere")
            << "(1, 1, 0, 0), (2, 2, 1, 0), (3, 3, 0, 1)" << true << "03";
    }

    void serverLists()
    {
        QFETCH(QString, servers);
        QFETCH(bool, onlySelf);
        QFETCH(QString, codes);
        QVERIFY(fRun(QStringLiteral("DELETE FROM Rep.Tbl_DefineServer;"
                                    "INSERT INTO Rep.Tbl_DefineServer (Company, RecNo, ServerCode, Self, "
                                    "ServerSource) VALUES (1, 9, 1, 0, "
                                    "0), (1, 8, 2, 0, 0);"
                                    "INSERT INTO Sal.Tbl_DefineSaleCenter (Company, RecNo, RefFormal, "
                                    "SaleCenterCode, ServerCodeOwner)"
                                    " VALUES (1, 2, 9, '02', 1);"
                                    "UPDATE Sal.Tbl_DefineSaleCenter SET ServerCodeOwner = 1 WHERE RecNo = 1;"
                                    "INSERT INTO Sal.Tbl_DefineSaleCenter (Company, RecNo, RefFormal, "
                                    "SaleCenterCode, ServerCodeOwner)"
                                    " VALUES (1, 3, 10, '03', 2);"
                                    "DELETE FROM Rep.Tbl_DefineServer")));
        if (!servers.isEmpty())
            QVERIFY(fRun(QStringLiteral("INSERT INTO Rep.Tbl_DefineServer (Company, RecNo, ServerCode, Self, "
                                        "ServerSource) SELECT 1, r, c, s, o FROM (VALUES %1) v (r, c, s, o)")
                             .arg(servers)));
        QVERIFY(DM_Sale().CADO_DefineSaleCenter(false, onlySelf));
        QStringList listed;
        DataSet &list = DM_Sale().ADO_DefineSaleCenter;
        for (list.first(); !list.eof(); list.next())
            listed << list.value(QStringLiteral("SaleCenterCode")).toString();
        QCOMPARE(listed.join(u','), codes);
        QVERIFY(fRun(QStringLiteral("DELETE FROM Rep.Tbl_DefineServer")));
    }

    // With no free revenue centre the picker says who makes one: the user through its add-item button when
    // he holds the cost centres' add right, else a user who holds it; a clerk is not offered the button.
    void noFreeRevenueCentre_data()
    {
        QTest::addColumn<bool>("mayAdd");
        QTest::newRow("may add cost centres") << true;
        QTest::newRow("may not") << false;
    }
    void noFreeRevenueCentre()
    {
        QFETCH(bool, mayAdd);
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Acc_DefineCostCenter SET IndexTypeTask = 0"
                                    " WHERE Company = 1 AND RecNo IN (9, 10)")));
        if (mayAdd) QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Main_DefineAccessUser VALUES (1, 1, 421)")));
        QVERIFY(dm->CADO_DefineAccessUser());
        const auto restore = qScopeGuard([this] {
            fRun(QStringLiteral(
                "UPDATE Tbl_Acc_DefineCostCenter SET IndexTypeTask = 1"
                " WHERE Company = 1 AND RecNo IN (9, 10);"
                "DELETE FROM Tbl_Main_DefineAccessUser WHERE UserID = 1 AND StateIndex = 421"));
            dm->CADO_DefineAccessUser();
        });
        TForm_Sal_DefineSaleCenter window;
        window.show();
        window.AclNew->trigger();
        QString reason;
        bool offered = false;
        int newType = -2;
        pAnswerNextList([&](TForm_MultiList &list) {
            reason = list.fShownEmptyReason();
            offered = list.AclAdd->isVisible();
            if (offered) {
                // The cost centres opened from here (modally) start a new centre as a revenue centre, which
                // the list offers (it started as a cost centre, which the list leaves out).
                QTimer::singleShot(0, [&] {
                    for (QWidget *top : QApplication::topLevelWidgets())
                        if (auto *form = qobject_cast<TFormBase *>(top);
                            form && form->isVisible() &&
                            form->objectName() == QLatin1String("Form_Acc_DefineCostCenter")) {
                            form->AclNew->trigger();
                            if (auto *type =
                                    form->findChild<QComboBox *>(QStringLiteral("ComboBox_TypeTask")))
                                newType = type->currentIndex();
                            form->AclUndo->trigger();
                        }
                    if (QWidget *modal = QApplication::activeModalWidget(); modal && modal != &list)
                        modal->close();
                });
                list.AclAdd->trigger();
            }
            return false;
        });
        window.AclSelectFormal->trigger();
        QCOMPARE(offered, mayAdd);
        QCOMPARE(newType, mayAdd ? 1 : -2);
        const QString where = QStringLiteral("«حسابداري» → «سرفصل حسابها» → «مراکز مسئوليت»");
        QCOMPARE(reason,
                 QStringLiteral("مرکز درآمدی نیست که مرکز فروش دیگری نباشد؛ مرکز فروش بر یک مرکز "
                                "مسئولیت از نوع «مراکز درآمد» بنا می شود: ") +
                     (mayAdd ? QStringLiteral("آن را با «افزودن آیتم جدید به لیست» یا در %1 تعریف کنید.")
                             : QStringLiteral("آن را کاربری که دسترسی ایجاد آن را دارد در %1 تعریف می کند."))
                         .arg(where));
        window.AclUndo->trigger();
    }

    // The line telling a code's length is read whole in the program's own font, in either mode and at the
    // window's narrowest.
    void codeLengthToldWhole_data()
    {
        QTest::addColumn<bool>("multiServer");
        QTest::addColumn<bool>("narrowest");
        QTest::newRow("one server") << false << false;
        QTest::newRow("servers") << true << false;
        QTest::newRow("narrowest") << false << true;
    }
    void codeLengthToldWhole()
    {
        QFETCH(bool, multiServer);
        QFETCH(bool, narrowest);
        const auto restoreMode =
            qScopeGuard([was = Session.MultiServerMode] { Session.MultiServerMode = was; });
        Session.MultiServerMode = multiServer;
        const QFont before = QApplication::font();
        const auto restoreFont = qScopeGuard([&] { QApplication::setFont(before); });
        QApplication::setFont(QFont(QStringLiteral("Noto Sans Arabic"), 10));
        TForm_Sal_DefineSaleCenter window;
        window.show();
        window.AclNew->trigger();
        QTest::keyClicks(window.MyEdit_Code, QStringLiteral("2"));
        if (narrowest) window.resize(window.minimumSizeHint().width(), window.height());
        QApplication::processEvents();
        const QLabel *told = window.Label_CodeFormat;
        QVERIFY(told->isVisible());
        const QRect room = told->contentsRect();
        const QRect needed = told->fontMetrics().boundingRect(room, Qt::TextWordWrap, told->text());
        QVERIFY2(room.width() >= needed.width() && room.height() >= needed.height(),
                 qPrintable(QStringLiteral("%1x%2 < %3x%4")
                                .arg(room.width())
                                .arg(room.height())
                                .arg(needed.width())
                                .arg(needed.height())));
    }

    // The centre window over the chart's revenue centres: a new centre takes one no other centre is, its
    // names come from it; in multi-server mode it shows the server and the centre's warehouses, and adds
    // one that no centre holds.
    void centreWindow()
    {
        QVERIFY(fRun(
            QStringLiteral("INSERT INTO Rep.Tbl_DefineServer (Company, RecNo, ServerCode, Self, ServerDes)"
                           " VALUES (1, 1, 1, 1, 'مرکزی')")));
        Session.MultiServerMode = true;
        TForm_Sal_DefineSaleCenter window;
        window.show();
        QVERIFY(window.frameGeometry().width() <= 1366 && window.frameGeometry().height() <= 768);
        QVERIFY(window.GroupBox_Cellar->isVisible());
        QCOMPARE(window.ADO_Cellar->recordCount(), 2);
        QCOMPARE(window.MyEdit_Name->text(), QStringLiteral("فروش شمال"));
        window.AclNew->trigger();
        // The title is the revenue centre's: nothing typed there would be kept.
        QVERIFY(window.MyEdit_Name->isReadOnly() && window.MyEdit_NameEN->isReadOnly());
        // A code of another length is told as it is typed, before the save.
        QTest::keyClicks(window.MyEdit_Code, QStringLiteral("2"));
        QVERIFY(window.Label_CodeFormat->isVisible());
        QCOMPARE(window.Label_CodeFormat->text(), QStringLiteral("فرمت استاندارد کد 2 رقمي مي باشد."));
        window.MyEdit_Code->setText(QStringLiteral("02"));
        QVERIFY(!window.Label_CodeFormat->isVisible());
        window.AclOk->trigger();
        QCOMPARE(fShownMessages().value(0), QStringLiteral("لطفا مرکز فروش را وارد کنيد."));
        ScriptedResponder::clear();
        // The picker offers the one revenue centre no centre is.
        QStringList offered;
        const auto choose = [&offered] {
            auto *list = qobject_cast<TForm_MultiList *>(QApplication::activeModalWidget());
            if (!list) return;
            for (int row = 1; row <= list->ADO_MultiList->recordCount(); ++row) {
                list->ADO_MultiList->setRecNo(row);
                offered << list->ADO_MultiList
                               ->value(list->ADO_MultiList->fieldIndex(QStringLiteral("CodeCostCenter")) >= 0
                                           ? QStringLiteral("CodeCostCenter")
                                           : QStringLiteral("CodeCellar"))
                               .toString();
            }
            list->ADO_MultiList->setRecNo(1);
            list->AclOk->trigger();
        };
        QTimer::singleShot(0, qApp, choose);
        window.AclSelectFormal->trigger();
        QCOMPARE(offered, (QStringList{QStringLiteral("802"), QStringLiteral("803")}));
        QCOMPARE(window.MyEdit_NameEN->text(), QStringLiteral("South"));
        window.AclOk->trigger();
        QCOMPARE(fShownMessages().value(0), QStringLiteral("لطفا سرور را وارد کنيد."));
        window.ComboBox_Server->setCurrentIndex(0);
        ScriptedResponder::clear();
        window.AclOk->trigger();
        QCOMPARE(fShownMessages(), QStringList());
        QCOMPARE(
            fValue(QStringLiteral("SELECT concat_ws(',', RefFormal, SaleCenterCode, ServerCodeOwner) FROM "
                                  "Sal.Tbl_DefineSaleCenter WHERE Company = 1 AND RecNo <> 1")),
            QStringLiteral("9,02,1"));
        QCOMPARE(window.ADO_Cellar->recordCount(), 0);
        offered.clear();
        QTimer::singleShot(0, qApp, choose);
        window.AclAddCellar->trigger();
        QCOMPARE(offered, QStringList{QStringLiteral("04")});
        QCOMPARE(window.ADO_Cellar->value(QStringLiteral("CodeCellar")).toString(), QStringLiteral("04"));
        // Freed again, the warehouse moves to centre 1's second row; once centre 1 is in use its rows stay.
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        window.AclDeleteCellar->trigger();
        QCOMPARE(window.ADO_Cellar->recordCount(), 0);
        window.AclFirst->trigger();
        QCOMPARE(window.ADO_Cellar->recordCount(), 2);
        window.ADO_Cellar->last();
        offered.clear();
        QTimer::singleShot(0, qApp, choose);
        window.AclEditCellar->trigger();
        QCOMPARE(offered, QStringList{QStringLiteral("04")});
        const QString cellars = QStringLiteral(
            "SELECT string_agg(RefSaleCenter || ':' || RefCellar, ';' ORDER BY RefCellar) FROM "
            "Sal.Tbl_CellarOfSaleCenter WHERE Company = 1");
        QCOMPARE(fValue(cellars), QStringLiteral("1:500;1:503"));
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Sal.Tbl_HeadDocument (Company, RecNo, FiscalYear, DocumentNo, "
            "IndexDocument, IndexStatus, RefSaleCenter) VALUES (1, 100, '1403', 1, 3002, 1, 1)")));
        ScriptedResponder::clear();
        window.AclEditCellar->trigger();
        QCOMPARE(fShownMessages(),
                 QStringList{QStringLiteral("از مرکز فروش انتخابی در اسناد فروش استفاده شده است.")});
        QCOMPARE(fValue(cellars), QStringLiteral("1:500;1:503"));
        Session.MultiServerMode = false;
        QVERIFY(fRun(QStringLiteral("DELETE FROM Rep.Tbl_DefineServer")));
    }
};

QTEST_MAIN(tst_SaleCentres)
#include "tst_salecentres.moc"
