#include "PdfText.h"
#include "TestDatabase.h"
#include "UserRoles.h"
#include "chart/Unit_Acc_DefineCostCenter.h"
#include "chart/Unit_Acc_DefineProject.h"
#include "chart/Unit_Acc_FormalKinds.h"
#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Sql.h"
#include "forms/ScriptedResponder.h"
#include "report/ReportEngine.h"

#include <QAction>
#include <QComboBox>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {
bool run(const QString &sql, const QVariantList &values = {})
{
    if (fExecSQL(sql, values)) return true;
    qWarning("%s: %s", qPrintable(sql), qPrintable(fLastSqlError()));
    return false;
}

QString value(const QString &sql, const QVariantList &values = {})
{
    return fSqlValue(sql, values);
}
// The lines of a PDF as poppler's reader lays them out, left to right as printed (folded text).
QStringList fLayoutLines(const QString &pdf)
{
    QProcess reader;
    reader.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-enc"),
                                               QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
    reader.waitForFinished(30000);
    return fFoldedText(QString::fromUtf8(reader.readAllStandardOutput())).split(u'\n');
}
} // namespace

// Cost centres and projects share one window design; the cases run over both kinds where they agree.
class tst_CostCenter : public QObject
{
    Q_OBJECT

    // Gives a referencing table (made here when a later module would make it) a row of the company that
    // points at recNo through column.
    void pReferTo(const QString &table, const QString &column, int recNo)
    {
        if (table == QLatin1String("Tbl_Exr_DetailAccounting")) {
            // An article of a treasury document.
            QVERIFY(run(
                QStringLiteral("INSERT INTO Tbl_Exr_HeadDocument (Company, RecNo, FiscalYear, IndexDocument) "
                               "VALUES (1, 1, '1403/01/01', 201) ON CONFLICT DO NOTHING")));
            QVERIFY(run(
                QStringLiteral("INSERT INTO Tbl_Exr_DetailAccounting (Company, DRecNo, RefRecNo, Row, %1) "
                               "VALUES (1, 1, 1, 1, ?) ON CONFLICT (Company, DRecNo) DO UPDATE SET %1 = "
                               "EXCLUDED.%1")
                    .arg(column),
                {recNo}));
            return;
        }
        if (table == QLatin1String("Tbl_Clr_DetailDocument")) {
            // A row of a warehouse document.
            QVERIFY(run(QStringLiteral(
                "INSERT INTO Tbl_Clr_HeadDocument (Company, RecNo, DocumentNo, FiscalYear, DocumentDate, "
                "IndexDocument) VALUES (1, 1, 1, '1403/01/01', '1403/01/01', 1002) ON CONFLICT DO NOTHING")));
            QVERIFY(run(QStringLiteral(
                            "INSERT INTO Tbl_Clr_DetailDocument (Company, DRecNo, RefRecNo, DIndexDocument, "
                            "%1) VALUES (1, 1, 1, 1002, ?) ON CONFLICT (Company, DRecNo) DO UPDATE SET "
                            "%1 = EXCLUDED.%1")
                            .arg(column),
                        {recNo}));
            return;
        }
        if (table == QLatin1String("Clr.Tbl_DetailOrderBuy")) {
            // A line of a purchase order.
            QVERIFY(run(QStringLiteral("INSERT INTO Clr.Tbl_HeadOrderBuy (Company, RecNo, IndexDocument, "
                                       "DocumentNo, FiscalYear) VALUES"
                                       " (1, 1, 1166, 1, '1403/01/01') ON CONFLICT DO NOTHING")));
            QVERIFY(run(QStringLiteral("INSERT INTO Clr.Tbl_DetailOrderBuy (Company, DRecNo, RefRecNo, "
                                       "DIndexDocument, %1) VALUES (1, 1, 1, 1166, ?) ON CONFLICT (Company, "
                                       "DRecNo) DO UPDATE SET %1 = EXCLUDED.%1")
                            .arg(column),
                        {recNo}));
            return;
        }
        if (table == QLatin1String("Sal.Tbl_HeadDocument")) {
            // A sale document, with its key.
            QVERIFY(
                run(QStringLiteral("INSERT INTO Sal.Tbl_HeadDocument (Company, RecNo, %1) VALUES (1, 1, ?)")
                        .arg(column),
                    {recNo}));
            return;
        }
        if (table == QLatin1String("Sal.Tbl_DefineTreaty")) {
            // A sale contract, of a customer that is a person.
            QVERIFY(run(
                QStringLiteral("INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona)"
                               " VALUES (1, 900, '900', 'طرف')")));
            QVERIFY(run(
                QStringLiteral("INSERT INTO Sal.Tbl_DefineCustomer (Company, RecNo, CustomerCode, IsActive,"
                               " RefFormal) VALUES (1, 900, '900', 1, 900)")));
            QVERIFY(run(
                QStringLiteral("INSERT INTO Sal.Tbl_DefineTreaty (Company, RecNo, TreatyNo, RNPersona, %1)"
                               " VALUES (1, 1, 'T-1', 900, ?)")
                    .arg(column),
                {recNo}));
            return;
        }
        if (table == QLatin1String("Tbl_Fee_FiatMaster")) {
            // A decree of a person.
            QVERIFY(run(
                QStringLiteral("INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona)"
                               " VALUES (1, 901, '901', 'کارمند');"
                               "INSERT INTO Tbl_Fee_DefinePersonel (Company, PersonelCode, RNFormal) VALUES"
                               " (1, '000901', 901)")));
            QVERIFY(run(
                QStringLiteral("INSERT INTO Tbl_Fee_FiatMaster (Company, PersonelCode, FiatCode, ExportDate,"
                               " ExecuteDate, EXPDate, EmployeeCode, %1) VALUES (1, '000901', 1,"
                               " '1403/01/01', '1403/01/01', '1403/12/29', 1, ?)")
                    .arg(column),
                {recNo}));
            return;
        }
        if (table == QLatin1String("Tbl_Ass_HeadModify")) {
            // A place change of an asset, whose header keeps its number and dates.
            QVERIFY(run(
                QStringLiteral("INSERT INTO Tbl_Ass_HeadModify (Company, RecNo, IndexDocument, DocumentNo, "
                               "DocumentDate, %1) VALUES (1, 1, 3542, 1, '1403/01/01', ?) ON CONFLICT "
                               "(Company, RecNo) DO UPDATE SET %1 = EXCLUDED.%1")
                    .arg(column),
                {recNo}));
            return;
        }
        QVERIFY(run(QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (Company integer NOT NULL)").arg(table)));
        QVERIFY(run(QStringLiteral("ALTER TABLE %1 ADD COLUMN IF NOT EXISTS %2 integer").arg(table, column)));
        QVERIFY(
            run(QStringLiteral("INSERT INTO %1 (Company, %2) VALUES (1, ?)").arg(table, column), {recNo}));
    }

    int pCostCenter(int recNo, const QString &code, const QString &name, const QVariant &group = {})
    {
        run(QStringLiteral(
                "INSERT INTO Tbl_Acc_DefineCostCenter (Company, RecNo, CodeCostCenter, NameCostCenter,"
                " RNGroupFormal) VALUES (1, ?, ?, ?, ?)"),
            {recNo, code, name, group});
        return recNo;
    }

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        ScriptedResponder::start();
        pSetRightsLookup([](int, int, int) { return true; });
        Session.CompanyCode = 1;
        Session.AccLenKind[4] = 3;
        Session.AccLenKind[5] = 3;
        QVERIFY(run(QStringLiteral("INSERT INTO Tbl_Acc_DefineGroupFormal (Company, RecNo, Name, FormalType)"
                                   " VALUES (1, 900, 'کارگاه ها', 4)")));
    }

    void cleanupTestCase()
    {
        UserRoles::pDropRoles();
        ScriptedResponder::stop();
        TestDatabase::pDrop();
    }

    void init()
    {
        ScriptedResponder::clear();
        // A reference a failed case left would keep its account: the server refuses deleting a used one.
        QVERIFY(
            run(QStringLiteral("DO $$ BEGIN IF to_regclass('acc.tbl_detaildocument') IS NOT NULL THEN DELETE "
                               "FROM Acc.Tbl_DetailDocument; END IF; END $$")));
        QVERIFY(run(QStringLiteral("DELETE FROM Tbl_Acc_DefineCostCenter")));
        QVERIFY(run(QStringLiteral("DELETE FROM Tbl_Acc_DefineProject")));
        QVERIFY(run(QStringLiteral("DELETE FROM Tbl_Acc_DefinePersona")));
    }

    // A row in any table that refers to the cost centre by key blocks its delete, and the message names
    // the system; the row stays.
    void referenceBlocksDelete_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("system");
        QTest::newRow("sales") << "Sal.Tbl_HeadDocument"
                               << "RefCostCenter"
                               << "فروش و حسابداري فروش";
        QTest::newRow("payroll") << "Tbl_Fee_FiatMaster"
                                 << "RNCostCenter"
                                 << "حقوق و دستمزد";
        QTest::newRow("assets") << "Tbl_Ass_HeadModify"
                                << "NRNCostCenter"
                                << "اموال و دارايي ثابت";
        QTest::newRow("warehouse line") << "Tbl_Clr_DetailDocument"
                                        << "RNDCostCenter"
                                        << "انبار و حسابداري انبار";
        QTest::newRow("purchase order") << "Clr.Tbl_DetailOrderBuy"
                                        << "DRefCostCenter"
                                        << "انبار و حسابداري انبار";
        QTest::newRow("treasury") << "Tbl_Exr_DetailAccounting"
                                  << "RNCostCenter"
                                  << "خزانه داري";
        QTest::newRow("old station") << "Tbl_Main_DetailStation"
                                     << "RefRecNo"
                                     << "تعریف ایستگاه";
        QTest::newRow("voucher line") << "Acc.Tbl_DetailDocument"
                                      << "RNCostCenter"
                                      << "حسابداري";
    }

    void referenceBlocksDelete()
    {
        QFETCH(QString, table);
        QFETCH(QString, column);
        QFETCH(QString, system);
        QVERIFY(run(QStringLiteral("CREATE SCHEMA IF NOT EXISTS Acc")));
        const int recNo = pCostCenter(501, QStringLiteral("001"), QStringLiteral("برش"));
        if (table == QLatin1String("Tbl_Main_DetailStation"))
            QVERIFY(
                run(QStringLiteral(
                        "INSERT INTO Tbl_Main_DetailStation (DRecNo, Company, RefRecNo) VALUES (1, 1, ?)"),
                    {recNo}));
        else
            pReferTo(table, column, recNo);
        TForm_Acc_DefineCostCenter form;
        QVERIFY(form.ADO_List->locate({QStringLiteral("RecNo")}, {recNo}));
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        form.AclDelete->trigger();
        QCOMPARE(
            value(QStringLiteral("SELECT count(*) FROM Tbl_Acc_DefineCostCenter WHERE RecNo = ?"), {recNo}),
            QStringLiteral("1"));
        const QString shown = ScriptedResponder::shownTexts().join(u'|');
        QVERIFY2(shown.contains(QStringLiteral("\"%1\"").arg(system)) &&
                     shown.contains(QStringLiteral("برش")),
                 qPrintable(shown));
        QVERIFY(run(QStringLiteral("DELETE FROM %1").arg(table)));
    }

    // A centre used only by a note voucher may change code and title, but not be deleted; once unused it
    // is deleted.
    void noteVoucherLocksDeleteOnly()
    {
        const int recNo = pCostCenter(502, QStringLiteral("002"), QStringLiteral("رنگ"));
        QVERIFY(run(QStringLiteral("CREATE SCHEMA IF NOT EXISTS Acc")));
        pReferTo(QStringLiteral("Acc.Tbl_DetailDocument"), QStringLiteral("RNCostCenter"), recNo);
        QVERIFY(run(QStringLiteral(
            "ALTER TABLE Acc.Tbl_DetailDocument ADD COLUMN IF NOT EXISTS DocumentStateNo integer")));
        QVERIFY(run(QStringLiteral("UPDATE Acc.Tbl_DetailDocument SET DocumentStateNo = 1")));
        TForm_Acc_DefineCostCenter form;
        QVERIFY(form.ADO_List->locate({QStringLiteral("RecNo")}, {recNo}));
        form.AclEdit->trigger();
        QVERIFY(!form.MyEdit_Name->isReadOnly());
        QVERIFY(form.ComboBox_TypeTask->isEnabled());
        form.AclUndo->trigger();
        form.AclDelete->trigger();
        QCOMPARE(
            value(QStringLiteral("SELECT count(*) FROM Tbl_Acc_DefineCostCenter WHERE RecNo = ?"), {recNo}),
            QStringLiteral("1"));
        QVERIFY(run(QStringLiteral("DELETE FROM Acc.Tbl_DetailDocument")));
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        form.AclDelete->trigger();
        QCOMPARE(
            value(QStringLiteral("SELECT count(*) FROM Tbl_Acc_DefineCostCenter WHERE RecNo = ?"), {recNo}),
            QStringLiteral("0"));
    }

    // Delete selected walks the chosen rows: the unused one before a used one goes, the used one is refused
    // with the one-delete message and ends the walk, the rest stays.
    void deleteSelectedStopsAtAUsedOne()
    {
        pCostCenter(511, QStringLiteral("011"), QStringLiteral("یک"));
        pCostCenter(512, QStringLiteral("012"), QStringLiteral("دو"));
        pCostCenter(513, QStringLiteral("013"), QStringLiteral("سه"));
        QVERIFY(run(QStringLiteral("CREATE SCHEMA IF NOT EXISTS Acc")));
        pReferTo(QStringLiteral("Acc.Tbl_DetailDocument"), QStringLiteral("RNCostCenter"), 512);
        TForm_Acc_DefineCostCenter form;
        form.AclSelectAll->trigger();
        QCOMPARE(form.MyDBGrid_List->SelectedRows().size(), 3);
        ScriptedResponder::clear();
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        form.AclDeleteSelected->trigger();
        QCOMPARE(value(QStringLiteral("SELECT string_agg(CodeCostCenter, ',' ORDER BY CodeCostCenter) FROM "
                                      "Tbl_Acc_DefineCostCenter")),
                 QStringLiteral("012,013"));
        QVERIFY2(ScriptedResponder::shownTexts().join(u'|').contains(QStringLiteral("\"دو\"")),
                 qPrintable(ScriptedResponder::shownTexts().join(u'|')));
        QVERIFY(run(QStringLiteral("DELETE FROM Acc.Tbl_DetailDocument")));
    }

    void serverKeepsUsedAccounts_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("withTitleRight");
        QTest::addColumn<bool>("refused");
        QTest::newRow("a used centre deleted")
            << "DELETE FROM Tbl_Acc_DefineCostCenter WHERE RecNo = 521" << true << true;
        QTest::newRow("a used activity deleted")
            << "DELETE FROM Tbl_Acc_DefineProject WHERE RecNo = 621" << true << true;
        QTest::newRow("a used centre's code") << "UPDATE Tbl_Acc_DefineCostCenter SET CodeCostCenter = '099' "
                                                 "WHERE RecNo = 521"
                                              << true << true;
        QTest::newRow("a used centre's title without the right")
            << "UPDATE Tbl_Acc_DefineCostCenter SET NameCostCenter = 'نو' WHERE RecNo = 521" << false << true;
        QTest::newRow("a used activity's title without the right")
            << "UPDATE Tbl_Acc_DefineProject SET NameProject = 'نو' WHERE RecNo = 621" << false << true;
        QTest::newRow("a used centre's title with the right")
            << "UPDATE Tbl_Acc_DefineCostCenter SET NameCostCenter = 'نو' WHERE RecNo = 521" << true << false;
        QTest::newRow("a used centre's other fields")
            << "UPDATE Tbl_Acc_DefineCostCenter SET Active = 0 WHERE "
               "RecNo = 521"
            << false << false;
        QTest::newRow("an unused centre deleted")
            << "DELETE FROM Tbl_Acc_DefineCostCenter WHERE RecNo = 522" << false << false;
    }
    // As a user's own role, past the window: a used centre or activity is never deleted, keeps its code,
    // and its title changes only with the title unlock's right.
    void serverKeepsUsedAccounts()
    {
        QFETCH(QString, sql);
        QFETCH(bool, withTitleRight);
        QFETCH(bool, refused);
        pCostCenter(521, QStringLiteral("021"), QStringLiteral("برش"));
        pCostCenter(522, QStringLiteral("022"), QStringLiteral("آزاد"));
        QVERIFY(
            run(QStringLiteral("INSERT INTO Tbl_Acc_DefineProject (Company, RecNo, CodeProject, NameProject) "
                               "VALUES (1, 621, '021', 'پروژه')")));
        QVERIFY(run(QStringLiteral("CREATE SCHEMA IF NOT EXISTS Acc")));
        pReferTo(QStringLiteral("Acc.Tbl_DetailDocument"), QStringLiteral("RNCostCenter"), 521);
        // A line of a voucher past the note state: an edit counts it too.
        QVERIFY(run(
            QStringLiteral("ALTER TABLE Acc.Tbl_DetailDocument ADD COLUMN IF NOT EXISTS RNProject integer, "
                           "ADD COLUMN IF NOT EXISTS DocumentStateNo integer")));
        QVERIFY(
            run(QStringLiteral("UPDATE Acc.Tbl_DetailDocument SET RNProject = 621, DocumentStateNo = 2")));
        static int user = 40;
        ++user;
        const QString password = QStringLiteral("pw-cost-%1").arg(user);
        QList<int> rights{421, 422, 423, 426, 427, 428};
        if (withTitleRight) rights << 36;
        UserRoles::pAddUser(user, QStringLiteral("کاربر %1").arg(user), password, rights);
        QVERIFY(UserRoles::fConnectAs(1, user, password).isEmpty());
        const QString message = UserRoles::fUserMessage(sql);
        UserRoles::pRestoreInstallation();
        QCOMPARE(!message.isEmpty(), refused);
        QVERIFY(run(QStringLiteral("DELETE FROM Acc.Tbl_DetailDocument")));
    }

    // Shift+F12 makes a used centre's title writable again for a holder of right 36 only.
    void titleUnlock()
    {
        const int recNo = pCostCenter(531, QStringLiteral("031"), QStringLiteral("رنگ"));
        QVERIFY(run(QStringLiteral("CREATE SCHEMA IF NOT EXISTS Acc")));
        pReferTo(QStringLiteral("Acc.Tbl_DetailDocument"), QStringLiteral("RNCostCenter"), recNo);
        QVERIFY(
            run(QStringLiteral("ALTER TABLE Acc.Tbl_DetailDocument ADD COLUMN IF NOT EXISTS DocumentStateNo "
                               "integer")));
        QVERIFY(run(QStringLiteral("UPDATE Acc.Tbl_DetailDocument SET DocumentStateNo = 2")));
        TForm_Acc_DefineCostCenter form;
        QVERIFY(form.AclAllowTitleEdit);
        QCOMPARE(form.AclAllowTitleEdit->shortcut(), QKeySequence(Qt::SHIFT | Qt::Key_F12));
        QVERIFY(form.ADO_List->locate({QStringLiteral("RecNo")}, {recNo}));
        form.AclEdit->trigger();
        QVERIFY(form.MyEdit_Name->isReadOnly());
        pSetRightsLookup([](int, int, int right) { return right != 36; });
        form.AclAllowTitleEdit->trigger();
        QVERIFY(form.MyEdit_Name->isReadOnly());
        pSetRightsLookup([](int, int, int) { return true; });
        form.AclAllowTitleEdit->trigger();
        QVERIFY(!form.MyEdit_Name->isReadOnly());
        QVERIFY(form.MyEdit_Code->isReadOnly());
        form.AclUndo->trigger();
        QVERIFY(run(QStringLiteral("DELETE FROM Acc.Tbl_DetailDocument")));
    }

    // New while a grouped centre is shown proposes the company's next code and files the new centre into
    // no group, as the empty group field shows.
    // Filing a centre into a group makes it a costing station of that group, and taking it out again
    // leaves it none, whichever window writes the membership.
    void filingMakesAStation()
    {
        pCostCenter(505, QStringLiteral("009"), QStringLiteral("رنگ"));
        const QString station = QStringLiteral(
            "SELECT coalesce(RNGroupFormal::text, 'none') FROM Tbl_Acc_DefineCostCenter WHERE RecNo = 505");
        QCOMPARE(value(station), QStringLiteral("none"));
        pAddMembership(4, 505, 900);
        QCOMPARE(value(station), QStringLiteral("900"));
        QVERIFY(run(QStringLiteral("DELETE FROM Tbl_Acc_GroupFormal WHERE RNCostCenter = 505")));
        QCOMPARE(value(station), QStringLiteral("none"));
    }

    // A user given only the cost tree files his centres into the chart's groups, which makes them stations;
    // the asset tree, which shows the centres too, does not file them.
    void costTreeFilesItsCentres_data()
    {
        QTest::addColumn<int>("user");
        QTest::addColumn<int>("tree");
        QTest::addColumn<bool>("files");
        QTest::newRow("cost accountant") << 60 << -15 << true;
        QTest::newRow("asset keeper") << 61 << -7 << false;
    }
    void costTreeFilesItsCentres()
    {
        QFETCH(int, user);
        QFETCH(int, tree);
        QFETCH(bool, files);
        const QString password = QStringLiteral("Pass 1234!");
        UserRoles::pAddUser(user, QStringLiteral("کاربر %1").arg(user), password);
        QVERIFY(UserRoles::fGiveModuleTree(user, tree));
        pCostCenter(506, QStringLiteral("010"), QStringLiteral("تراش"));
        QCOMPARE(UserRoles::fConnectAs(1, user, password), QString());
        QString refusal;
        try {
            pAddMembership(4, 506, 900);
        } catch (const SqlError &e) {
            refusal = e.text;
        }
        UserRoles::pRestoreInstallation();
        QCOMPARE(refusal.isEmpty(), files);
        QCOMPARE(value(QStringLiteral("SELECT coalesce(RNGroupFormal::text, 'none') FROM Tbl_Acc_DefineCostCenter "
                                      "WHERE RecNo = 506")),
                 files ? QStringLiteral("900") : QStringLiteral("none"));
        QVERIFY(run(QStringLiteral("DELETE FROM Tbl_Acc_GroupFormal WHERE RNCostCenter = 506")));
    }

    // The cost-factor types are the accounts' behaviour window's: a user given only the cost tree adds one,
    // gives it its counter account and deletes it; the asset tree does none of it.
    void costTreeKeepsCostFactorTypes_data()
    {
        QTest::addColumn<int>("user");
        QTest::addColumn<int>("tree");
        QTest::addColumn<bool>("keeps");
        QTest::newRow("cost accountant") << 62 << -15 << true;
        QTest::newRow("asset keeper") << 63 << -7 << false;
    }
    void costTreeKeepsCostFactorTypes()
    {
        QFETCH(int, user);
        QFETCH(int, tree);
        QFETCH(bool, keeps);
        const QString password = QStringLiteral("Pass 1234!");
        UserRoles::pAddUser(user, QStringLiteral("کاربر %1").arg(user), password);
        QVERIFY(UserRoles::fGiveModuleTree(user, tree));
        // the type the update and the delete act on is there before, whoever may add
        const QString insert = QStringLiteral(
            "INSERT INTO Tbl_Acc_DefineTypeMoein (RecNo, Company, TypeName, Kind) VALUES (%1, 1, 'استهلاک %1', 2)");
        QVERIFY(run(insert.arg(700 + user)));
        QCOMPARE(UserRoles::fConnectAs(1, user, password), QString());
        const QStringList steps{insert.arg(800 + user),
                                QStringLiteral("UPDATE Tbl_Acc_DefineTypeMoein SET RNMoeinSide = 1 WHERE RecNo = %1")
                                    .arg(700 + user),
                                QStringLiteral("DELETE FROM Tbl_Acc_DefineTypeMoein WHERE RecNo = %1").arg(700 + user)};
        QStringList refusals;
        for (const QString &step : steps)
            refusals << UserRoles::fUserMessage(step);
        UserRoles::pRestoreInstallation();
        for (const QString &refusal : refusals)
            QVERIFY2(refusal.isEmpty() == keeps, qPrintable(refusal));
        QVERIFY(run(QStringLiteral("DELETE FROM Tbl_Acc_DefineTypeMoein")));
    }

    // The ledger rights the cost accountant's windows ask stand in the cost tree: the detail groups (415),
    // the accounts' behaviour (512) and the allocation voucher's issue (483).
    void costTreeHoldsLedgerRights_data()
    {
        QTest::addColumn<int>("right");
        QTest::newRow("detail groups") << 415;
        QTest::newRow("accounts' behaviour") << 512;
        QTest::newRow("allocation voucher") << 483;
    }
    void costTreeHoldsLedgerRights()
    {
        QFETCH(int, right);
        constexpr int Accountant = 64;
        const QString password = QStringLiteral("Pass 1234!");
        if (value(QStringLiteral("SELECT count(*) FROM Tbl_Main_DefineUser WHERE UserID = 64")) == u"0") {
            UserRoles::pAddUser(Accountant, QStringLiteral("حسابدار بها"), password);
            QVERIFY(UserRoles::fGiveModuleTree(Accountant, -15));
        }
        const QString held =
            UserRoles::fValueAs(1, Accountant, password, QStringLiteral("SELECT Main.Fun_HasRight(%1)").arg(right));
        UserRoles::pRestoreInstallation();
        QCOMPARE(held, QStringLiteral("true"));
    }

    void newIsFiledIntoNoHiddenGroup()
    {
        pCostCenter(503, QStringLiteral("007"), QStringLiteral("مونتاژ"), 900);
        pCostCenter(504, QStringLiteral("003"), QStringLiteral("انبار مواد"));
        TForm_Acc_DefineCostCenter form;
        QVERIFY(form.ADO_List->locate({QStringLiteral("RecNo")}, {503}));
        QCOMPARE(form.MyEdit_formalType->text(), QStringLiteral("کارگاه ها"));
        form.AclNew->trigger();
        QCOMPARE(form.MyEdit_Code->text(), QStringLiteral("008"));
        QVERIFY(form.MyEdit_formalType->text().isEmpty());
        form.MyEdit_Name->setText(QStringLiteral("بسته بندی"));
        form.ComboBox_TypeTask->setCurrentIndex(2);
        form.AclOk->trigger();
        QCOMPARE(value(QStringLiteral(
                     "SELECT coalesce(RNGroupFormal::text, 'none') || ':' || IndexTypeTask"
                     " || ':' || StateFormal FROM Tbl_Acc_DefineCostCenter WHERE CodeCostCenter = '008'")),
                 QStringLiteral("none:2:4"));
    }

    // The printed list puts each type under its own caption: the activity under "نوع فعالیت", the
    // responsibility under "نوع مسئولیت".
    void printedTypesUnderTheirCaptions()
    {
        QVERIFY(run(QStringLiteral(
            "INSERT INTO Tbl_Acc_DefineCostCenter (Company, RecNo, CodeCostCenter, NameCostCenter, "
            "IndexTypeCostCenter, IndexTypeTask) VALUES (1, 1, '101', 'کارگاه', 2, 1)")));
        TForm_Acc_DefineCostCenter form;
        ReportEngine report;
        QString error;
        QVERIFY2(report.loadTemplate(QStringLiteral("Rep_Acc_DefineCostCenter"), &error), qPrintable(error));
        report.setDataSet(ReportDataSetFirst, form.ADO_List);
        QVERIFY(report.prepare() >= 1);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("list.pdf"));
        QVERIFY2(report.exportPdf(pdf, &error), qPrintable(error));
        // The two captions stand in the order of the two values under them.
        const QStringList lines = fLayoutLines(pdf);
        const auto position = [&lines](const char *text) {
            for (const QString &line : lines)
                if (const qsizetype at = line.indexOf(fFoldedText(QString::fromUtf8(text))); at >= 0)
                    return at;
            return qsizetype(-1);
        };
        const qsizetype responsibility = position("نوع مسئولیت"), activity = position("نوع فعالیت");
        const qsizetype income = position("درآمد"), administrative = position("اداری");
        QVERIFY2(responsibility >= 0 && activity >= 0 && income >= 0 && administrative >= 0,
                 qPrintable(lines.join(u'\n')));
        QCOMPARE(responsibility < activity, income < administrative);
    }

    // The save checks of both kinds: a title may not repeat any detail account's (spaces ignored), a code
    // must have the kind's length and not repeat within the kind.
    void saveChecks_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        QTest::newRow("centre named like a person") << 4 << "010"
                                                    << "علی  رضایی"
                                                    << "نام تفضیلی";
        QTest::newRow("project named like a centre") << 5 << "010"
                                                     << "انبارمواد"
                                                     << "نام تفضیلی";
        QTest::newRow("short code") << 4 << "10"
                                    << "ریخته گری"
                                    << "کد تفضیلی 3";
        QTest::newRow("code of the kind") << 4 << "003"
                                          << "ریخته گری"
                                          << "کد تفضیلی";
        QTest::newRow("no title") << 5 << "011"
                                  << ""
                                  << "عنوان فعالیت";
    }

    void saveChecks()
    {
        QFETCH(int, kind);
        QFETCH(QString, code);
        QFETCH(QString, name);
        QFETCH(QString, message);
        pCostCenter(504, QStringLiteral("003"), QStringLiteral("انبار مواد"));
        QVERIFY(
            run(QStringLiteral("INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona,"
                               " FamilyPersona) VALUES (1, 505, '003', 'علی', 'رضایی')")));
        std::unique_ptr<TForm_Acc_DetailKind> form;
        if (kind == 4)
            form = std::make_unique<TForm_Acc_DefineCostCenter>();
        else
            form = std::make_unique<TForm_Acc_DefineProject>();
        const QString table =
            kind == 4 ? QStringLiteral("Tbl_Acc_DefineCostCenter") : QStringLiteral("Tbl_Acc_DefineProject");
        const QString before = value(QStringLiteral("SELECT count(*) FROM %1").arg(table));
        form->AclNew->trigger();
        form->MyEdit_Code->setText(code);
        form->MyEdit_Name->setText(name);
        form->AclOk->trigger();
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM %1").arg(table)), before);
        QVERIFY2(ScriptedResponder::shownTexts().join(u'|').contains(message),
                 qPrintable(ScriptedResponder::shownTexts().join(u'|')));
    }

    // A project used in a sale contract cannot be deleted; the project check probes by key.
    void projectInSaleContractBlocksDelete()
    {
        QVERIFY(
            run(QStringLiteral("INSERT INTO Tbl_Acc_DefineProject (Company, RecNo, CodeProject, NameProject)"
                               " VALUES (1, 601, '001', 'پروژه پل')")));
        pReferTo(QStringLiteral("Sal.Tbl_DefineTreaty"), QStringLiteral("RefProject"), 601);
        TForm_Acc_DefineProject form;
        QVERIFY(form.ADO_List->locate({QStringLiteral("RecNo")}, {601}));
        form.AclDelete->trigger();
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM Tbl_Acc_DefineProject")), QStringLiteral("1"));
        QVERIFY(
            ScriptedResponder::shownTexts().join(u'|').contains(QStringLiteral("\"فروش و حسابداري فروش\"")));
    }
};

QTEST_MAIN(tst_CostCenter)
#include "tst_costcenter.moc"
