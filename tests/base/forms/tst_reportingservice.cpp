#include "TestDatabase.h"
#include "UserRoles.h"
#include "controls/MyEdit.h"
#include "data/DataSet.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Sql.h"
#include "forms/ScriptedResponder.h"
#include "forms/Unit_Main_ReportingService.h"
#include "report/ReportEngine.h"

#include <QTest>
#include <QTreeWidget>
#include <QUrlQuery>

namespace {
const QString NotDeletable = QStringLiteral("این رکورد قابل حذف نمیباشد .");
} // namespace

class tst_ReportingService : public QObject
{
    Q_OBJECT

    std::unique_ptr<TForm_Main_ReportingService> window;
    QList<QUrl> opened;
    QStringList started;
    QList<int> rights;
    QStringList printed; // the preview's first page

    void openWindow(int systemCode)
    {
        window = std::make_unique<TForm_Main_ReportingService>();
        window->vSystemCode = systemCode;
        window->show();
    }
    QList<int> shownEntries() const
    {
        QList<int> entries;
        for (QTreeWidgetItemIterator it(window->TreeView_ReportingService); *it; ++it)
            entries << (*it)->data(0, Qt::UserRole).toInt();
        std::sort(entries.begin(), entries.end());
        return entries;
    }
    int current() const { return window->ADO_ReportingService->value(QStringLiteral("RecNo")).toInt(); }
    void select(int recNo)
    {
        QVERIFY(window->fNode(recNo));
        window->TreeView_ReportingService->setCurrentItem(window->fNode(recNo));
        QCOMPARE(current(), recNo);
    }
    QString entryValue(const QString &field, int recNo)
    {
        return fSqlValue(
            QStringLiteral(
                "SELECT COALESCE(%1::text, '<null>') FROM Tbl_Main_ReportingService WHERE RecNo = ?")
                .arg(field),
            {recNo});
    }

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        Session.CompanyCode = 1;
        Session.UserCode = 7;
        Session.MainServerName = QStringLiteral("db.local");
        Session.MainDatabaseName = QStringLiteral("tarvanel");
        pSetRightsLookup([this](int, int, int right) { return rights.contains(right); });
        TForm_Main_ReportingService::fOpenUrl = [this](const QUrl &url) {
            opened << url;
            return true;
        };
        TForm_Main_ReportingService::fStartProgram = [this](const QString &program) {
            started << program;
            return false;
        };
        pExecSQL(QStringLiteral("INSERT INTO Main.Tbl_SystemManager (Company, MainComputerName, MainRSName, "
                                "MainPortNumber) VALUES (1, 'rs.example', 'ReportServer', 8080)"));
    }
    void cleanupTestCase()
    {
        UserRoles::pDropRoles();
        TestDatabase::pDrop();
    }

    // The preview goes through the session layer's routine in the registry; here the shipped template
    // draws what it is given.
    void previewPrintsTheShownTree()
    {
        Registry::pRegisterHook(QStringLiteral("pReportPreviewCDS"), [this](const QVariantList &arguments) {
            ReportEngine report;
            if (!report.loadTemplate(arguments.value(0).toString())) return QVariant();
            report.setDataSet(ReportDataSetFirst, arguments.value(1).value<const DataSet *>());
            report.prepare();
            printed = report.pageTexts(0);
            return QVariant();
        });
        openWindow(0);
        window->TreeView_ReportingService->collapseAll();
        window->TreeView_ReportingService->expandItem(window->fNode(10));
        window->AclPrintPreview->trigger();
        // The visible nodes in their order, five blanks per level.
        const QStringList expected{QStringLiteral("انبار"),
                                   QStringLiteral("ثابت"),
                                   QStringLiteral("گزارشات مالی"),
                                   QStringLiteral("     ترازنامه"),
                                   QStringLiteral("     حقوق ماهانه"),
                                   QStringLiteral("     گزارش 'ویژه'")};
        for (const QString &node : expected)
            QVERIFY2(printed.contains(node), qPrintable(printed.join(u'|')));
        QVERIFY(!printed.contains(QStringLiteral("     کاردکس"))); // under a closed node
    }

    void init()
    {
        ScriptedResponder::start();
        opened.clear();
        started.clear();
        rights = {602, 603, 604};
        pExecSQL(QStringLiteral("DELETE FROM Tbl_Main_ReportingService"));
        pExecSQL(QStringLiteral(
            "INSERT INTO Tbl_Main_ReportingService (RecNo, Company, Subject, Parent, URL, NoDelete, "
            "SystemCode) VALUES "
            "(10, 1, 'گزارشات مالی', 0, '', NULL, 0), (11, 1, 'ترازنامه', 10, '/Acc/Balance', NULL, 1), "
            "(12, 1, 'حقوق ماهانه', 10, '/Fee/Monthly', NULL, 5), (13, 1, 'انبار', 0, NULL, NULL, 3), "
            "(14, 1, 'کاردکس', 13, '/Clr/Kardex', NULL, 3), (15, 1, 'ثابت', 0, '/Fixed', 1, 0), "
            "(16, 1, 'گزارش ''ویژه''', 10, '/A&userID=1&dsp:DataSource1=x#y', NULL, 0), "
            "(20, 2, 'شرکت دیگر', 0, '/Other', NULL, 0)"));
    }
    void cleanup()
    {
        window.reset();
        ScriptedResponder::stop();
    }

    void listingPerModule_data()
    {
        QTest::addColumn<int>("systemCode");
        QTest::addColumn<QList<int>>("entries");
        QTest::addColumn<QString>("firstTop");
        QTest::newRow("all modules") << 0 << QList<int>{10, 11, 12, 13, 14, 15, 16}
                                     << QStringLiteral("انبار");
        QTest::newRow("payroll") << 5 << QList<int>{10, 12, 15, 16} << QStringLiteral("ثابت");
        QTest::newRow("warehouse") << 3 << QList<int>{10, 13, 14, 15, 16} << QStringLiteral("انبار");
    }
    void listingPerModule()
    {
        QFETCH(int, systemCode);
        QFETCH(QList<int>, entries);
        QFETCH(QString, firstTop);
        openWindow(systemCode);
        QCOMPARE(window->windowTitle(), QStringLiteral("ابزار گزارشگیری"));
        QCOMPARE(shownEntries(), entries);
        QCOMPARE(window->fNode(16)->parent(), window->fNode(10));
        // Each level in Persian alphabet order.
        QCOMPARE(window->TreeView_ReportingService->topLevelItem(0)->text(0), firstTop);
    }

    // The report's address names the report server of the settings, the entry's path and the report's
    // parameters, and never a credential; a folder opens nothing.
    void reportAddress()
    {
        openWindow(0);
        select(11);
        Q_EMIT window->TreeView_ReportingService->itemDoubleClicked(window->fNode(11), 0);
        QCOMPARE(opened.size(), 1);
        const QUrl url = opened.first();
        QCOMPARE(url.host(), QStringLiteral("rs.example"));
        QCOMPARE(url.port(), 8080);
        QCOMPARE(url.path(), QStringLiteral("/ReportServer/Pages/ReportViewer.aspx"));
        const QUrlQuery query(url);
        QCOMPARE(query.queryItems().value(0).first, QStringLiteral("/Acc/Balance"));
        QCOMPARE(query.queryItemValue(QStringLiteral("userID")), QStringLiteral("7"));
        QCOMPARE(query.queryItemValue(QStringLiteral("company")), QStringLiteral("1"));
        QCOMPARE(query.queryItemValue(QStringLiteral("ServerName")), QStringLiteral("db.local"));
        QCOMPARE(query.queryItemValue(QStringLiteral("DatabaseName")), QStringLiteral("tarvanel"));
        QVERIFY(!url.toString().contains(QStringLiteral("dsu")));
        QVERIFY(!url.toString().contains(QStringLiteral("dsp")));

        select(10);
        window->Acl_GotoReport->trigger();
        QCOMPARE(opened.size(), 1);
    }

    void storedPathCannotAddParameters()
    {
        openWindow(0);
        select(16);
        window->Acl_GotoReport->trigger();
        const QUrlQuery query(opened.value(0));
        QCOMPARE(query.allQueryItemValues(QStringLiteral("userID")), QStringList{"7"});
        QVERIFY(!query.hasQueryItem(QStringLiteral("dsp:DataSource1")));
        QVERIFY(opened.value(0).fragment().isEmpty());
        QCOMPARE(query.queryItems(QUrl::FullyDecoded).value(0).first,
                 QStringLiteral("/A&userID=1&dsp:DataSource1=x#y"));
    }

    void portalAndDesktop()
    {
        openWindow(0);
        window->AclPowerBI->trigger();
        QCOMPARE(opened.value(0).host(), QStringLiteral("rs.example"));
        window->Acl_EditReport->trigger();
        QCOMPARE(started.size(), 2);
        QVERIFY(started.at(1).contains(QStringLiteral("(x86)")));
    }

    // A new entry goes under the current one with its system code; it is stored, shown and selected.
    void newEntryUnderTheCurrent()
    {
        openWindow(5);
        select(12);
        window->AclNew->trigger();
        QVERIFY(window->AclOk->isEnabled());
        QVERIFY(window->Panel_Info->isVisible());
        QVERIFY(!window->Panel_Tree->isEnabled());
        window->MyEdit_Name->setText(QStringLiteral("  حقوق سالانه "));
        window->MyEdit_URL->setText(QStringLiteral(" /Fee/Yearly "));
        window->MyEdit_Location->setText(QStringLiteral("c:/reports/yearly.pbix"));
        window->AclOk->trigger();
        QVERIFY(!window->AclOk->isEnabled());
        QVERIFY(!window->Panel_Info->isVisible());
        const int recNo = current();
        QVERIFY(recNo > 16);
        QCOMPARE(window->fNode(recNo)->parent(), window->fNode(12));
        QCOMPARE(window->TreeView_ReportingService->currentItem(), window->fNode(recNo));
        QCOMPARE(entryValue(QStringLiteral("Subject"), recNo), QStringLiteral("حقوق سالانه"));
        QCOMPARE(entryValue(QStringLiteral("URL"), recNo), QStringLiteral("/Fee/Yearly"));
        QCOMPARE(entryValue(QStringLiteral("Parent"), recNo), QStringLiteral("12"));
        QCOMPARE(entryValue(QStringLiteral("SystemCode"), recNo), QStringLiteral("5"));
        QCOMPARE(entryValue(QStringLiteral("Company"), recNo), QStringLiteral("1"));
        QCOMPARE(entryValue(QStringLiteral("FileLocation"), recNo), QStringLiteral("<null>"));
        QCOMPARE(entryValue(QStringLiteral("NoDelete"), recNo), QStringLiteral("<null>"));
        QVERIFY(!window->AclCreateReport->isVisible());

        // An edit through the create-report button also keeps the location.
        window->AclEdit->trigger();
        QCOMPARE(window->Label_Name->text(), QStringLiteral("عنوان گزاش:"));
        QCOMPARE(window->MyEdit_Name->text(), QStringLiteral("حقوق سالانه"));
        window->MyEdit_Location->setText(QStringLiteral(" c:/reports/yearly.pbix "));
        window->AclCreateReportExecute();
        QCOMPARE(entryValue(QStringLiteral("FileLocation"), recNo), QStringLiteral("c:/reports/yearly.pbix"));
        QCOMPARE(current(), recNo);
    }

    void titleIsRequired()
    {
        openWindow(0);
        select(10);
        window->AclNew->trigger();
        window->MyEdit_Name->setText(QStringLiteral("   "));
        ScriptedResponder::clear();
        window->AclOk->trigger();
        QCOMPARE(ScriptedResponder::shown().size(), 1);
        QVERIFY(ScriptedResponder::shownTexts().first().contains(QStringLiteral("عنوان گزارش")));
        QVERIFY(window->AclOk->isEnabled());
        QCOMPARE(fSqlValue(QStringLiteral("SELECT count(*) FROM Tbl_Main_ReportingService")),
                 QStringLiteral("8"));
    }

    void rightsAreChecked_data()
    {
        QTest::addColumn<int>("right");
        QTest::newRow("new") << 602;
        QTest::newRow("edit") << 603;
        QTest::newRow("delete") << 604;
    }
    void rightsAreChecked()
    {
        QFETCH(int, right);
        rights.removeAll(right);
        openWindow(0);
        select(14);
        ScriptedResponder::clear();
        QAction *action = right == 602 ? window->AclNew : right == 603 ? window->AclEdit : window->AclDelete;
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        action->trigger();
        QVERIFY(!window->AclOk->isEnabled());
        QCOMPARE(ScriptedResponder::shown().size(), 1);
        QCOMPARE(entryValue(QStringLiteral("RecNo"), 14), QStringLiteral("14"));
    }

    // A folder keeps its children reachable: it is not deleted while it has any.
    void deleteRules_data()
    {
        QTest::addColumn<int>("recNo");
        QTest::addColumn<bool>("deleted");
        QTest::addColumn<bool>("asked");
        QTest::newRow("report") << 14 << true << true;
        QTest::newRow("folder with entries") << 13 << false << true;
        QTest::newRow("marked not deletable") << 15 << false << false;
    }
    void deleteRules()
    {
        QFETCH(int, recNo);
        QFETCH(bool, deleted);
        QFETCH(bool, asked);
        openWindow(0);
        select(recNo);
        ScriptedResponder::clear();
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        window->AclDelete->trigger();
        QCOMPARE(
            fSqlIsEmpty(QStringLiteral("SELECT 1 FROM Tbl_Main_ReportingService WHERE RecNo = ?"), {recNo}),
            deleted);
        QCOMPARE(bool(window->fNode(recNo)), !deleted);
        QCOMPARE(ScriptedResponder::shownTexts().contains(NotDeletable), !deleted);
        QCOMPARE(ScriptedResponder::shown().size(), int(asked) + int(!deleted));
        if (deleted) QCOMPARE(entryValue(QStringLiteral("RecNo"), 13), QStringLiteral("13"));
    }

    // The same rules hold for a user's own statements, with every right of the catalogue.
    void serverKeepsProtectedEntries_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("delete a report") << "DELETE FROM Tbl_Main_ReportingService WHERE RecNo = 14" << true;
        QTest::newRow("delete a folder with entries")
            << "DELETE FROM Tbl_Main_ReportingService WHERE RecNo = 13" << false;
        QTest::newRow("delete a protected entry")
            << "DELETE FROM Tbl_Main_ReportingService WHERE RecNo = 15" << false;
        QTest::newRow("unmark a protected entry")
            << "UPDATE Tbl_Main_ReportingService SET NoDelete = NULL WHERE RecNo = 15" << false;
        QTest::newRow("mark an entry")
            << "UPDATE Tbl_Main_ReportingService SET NoDelete = 1 WHERE RecNo = 14" << false;
        QTest::newRow("renumber an entry")
            << "UPDATE Tbl_Main_ReportingService SET RecNo = 99 WHERE RecNo = 14" << false;
        QTest::newRow("add a protected entry")
            << "INSERT INTO Tbl_Main_ReportingService (RecNo, Company, Subject, Parent, NoDelete) "
               "VALUES (30, 1, 'تازه', 10, 1)"
            << false;
        QTest::newRow("rename a protected entry")
            << "UPDATE Tbl_Main_ReportingService SET Subject = 'نو' WHERE RecNo = 15" << true;
    }
    void serverKeepsProtectedEntries()
    {
        QFETCH(QString, sql);
        QFETCH(bool, allowed);
        if (!UserRoles::fRoleExists(1, 7))
            UserRoles::pAddUser(7, QStringLiteral("کاربر"), QStringLiteral("p7"), {602, 603, 604});
        QCOMPARE(UserRoles::fConnectAs(1, 7, QStringLiteral("p7")), QString());
        const QString refusal = UserRoles::fUserMessage(sql);
        UserRoles::pRestoreInstallation();
        QVERIFY2(refusal.isEmpty() == allowed, qPrintable(refusal));
        if (sql.startsWith(QLatin1String("DELETE")) && !allowed) QCOMPARE(refusal, NotDeletable);
    }

    void searchByTitle()
    {
        openWindow(0);
        QVERIFY(!window->AclNextFind->isEnabled());
        window->MyEdit_Search->setText(QStringLiteral("'ویژه'"));
        QVERIFY(window->AclFind->isEnabled());
        window->AclFind->trigger();
        QCOMPARE(current(), 16);
        QVERIFY(window->AclNextFind->isEnabled());

        // "ا" is in several titles; next and previous go round the matches.
        window->MyEdit_Search->setText(QStringLiteral("ا"));
        window->AclFind->trigger();
        const int first = current();
        QList<int> seen{first};
        for (window->AclNextFind->trigger(); current() != first; window->AclNextFind->trigger())
            seen << current();
        QVERIFY(seen.size() >= 3);
        window->AclBackFind->trigger();
        QCOMPARE(current(), seen.last());

        // A match outside this module's tree selects nothing.
        openWindow(5);
        select(12);
        window->MyEdit_Search->setText(QStringLiteral("ترازنامه"));
        window->AclFind->trigger();
        QCOMPARE(current(), 12);
    }

    void expandAndCollapse()
    {
        openWindow(0);
        QVERIFY(!window->AclCollapseAll->isEnabled());
        window->AclExpandAll->trigger();
        QVERIFY(window->fNode(10)->isExpanded());
        QVERIFY(window->AclCollapseAll->isEnabled());
        QVERIFY(!window->AclExpandAll->isEnabled());
        window->AclCollapseAll->trigger();
        QVERIFY(!window->fNode(10)->isExpanded());
        QVERIFY(window->AclExpandAll->isEnabled());
    }
};

QTEST_MAIN(tst_ReportingService)
#include "tst_reportingservice.moc"
