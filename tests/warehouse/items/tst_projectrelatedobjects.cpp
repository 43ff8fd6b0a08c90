#include "FormMessages.h"
#include "TestDatabase.h"
#include "Unit_Clr_Module.h"
#include "UserRoles.h"
#include "controls/MyDBGrid.h"
#include "controls/MyDBGridColumns.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "documents/Unit_Clr_CellarDocuments.h"
#include "documents/Unit_Clr_TableDocuments.h"
#include "forms/ScriptedResponder.h"
#include "items/Unit_Clr_ProjectRelatedObjects.h"
#include "session/Unit_DM_Main.h"

#include <QAction>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Pass 1234!");

QString fAsUser(const QString &sql)
{
    QSqlQuery q(QSqlDatabase::database(Connection::Main));
    return q.exec(sql) ? QString() : q.lastError().text();
}

QString fLinks()
{
    return fValue(QStringLiteral(
        "SELECT string_agg(RNObject || '>' || RNProject || '/' || coalesce(RNGroupProject::text, "
        "'-'), ' ' ORDER BY RNObject) FROM Tbl_Clr_ProjectRelatedObjects WHERE Company = 1"));
}
} // namespace

// Items tied to activities: links made and taken off under the menu item's right, whoever writes, to the
// company's own activities.
class tst_ProjectRelatedObjects : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        Session.CompanyCode = 1;
        Session.UserCode = 1;
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (1, 'یک'), (2, 'دو');"
            "INSERT INTO Tbl_Clr_DefineCellarKind (RecNo, Company, CodeKind, NameKind) VALUES (1, 1, '1', "
            "'مواد'), (2, 1, '2', 'کالا');"
            "INSERT INTO Tbl_Clr_DefineObject (RecNo, Company, CodeObject, NameObject, RNScruple) VALUES "
            "(1, 1, '1000001', 'پیچ', 101), (2, 1, '1000002', 'مهره', 101), (3, 1, '2000001', 'میز', 101);"
            "INSERT INTO Tbl_Acc_DefineProject (RecNo, Company, CodeProject, NameProject) VALUES "
            "(50, 1, '01', 'ساخت'), (51, 1, '02', 'نصب'), (60, 2, '01', 'دیگری');"
            "INSERT INTO Tbl_Acc_DefineGroupFormal (RecNo, Company, Name, Router) VALUES (70, 1, 'پروژه ها', "
            "'{70}'), (71, 1, 'سایر', '{71}');"
            "INSERT INTO Tbl_Acc_GroupFormal (RecNo, Company, RNGroupFormal, RNProject) VALUES (1, 1, 70, "
            "50), "
            "(2, 1, 71, 50);")));
        pReadWarehouseOptions();
        pAddUser(2, QStringLiteral("با حق"), Password, {1386});
        pAddUser(3, QStringLiteral("بی حق"), Password, {});
        pAddUser(4, QStringLiteral("فروش"), Password, {3052});
        QVERIFY(fRun(
            QStringLiteral("INSERT INTO Sal.Tbl_DefineService (Company, RecNo, ServiceCode, ServiceName) "
                           "VALUES (1, 30, '501', 'نصب'), (1, 31, '502', 'حمل')")));
    }

    void cleanupTestCase()
    {
        pRestoreInstallation();
        pDropRoles();
        TestDatabase::pDrop();
    }

    void init() { QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Clr_ProjectRelatedObjects"))); }
    void cleanup() { pRestoreInstallation(); }

    void serverRules_data()
    {
        QTest::addColumn<int>("user");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("refusal"); // empty: it goes through
        const QString insert = QStringLiteral("INSERT INTO Tbl_Clr_ProjectRelatedObjects (Company, RNObject, "
                                              "RNProject, RNGroupProject) VALUES %1");
        QTest::newRow("with the right") << 2 << insert.arg(QStringLiteral("(1, 1, 50, 70)")) << QString();
        QTest::newRow("activity in no group")
            << 2 << insert.arg(QStringLiteral("(1, 1, 51, NULL)")) << QString();
        QTest::newRow("without the right")
            << 3 << insert.arg(QStringLiteral("(1, 1, 50, 70)")) << QStringLiteral("permission denied");
        QTest::newRow("another company")
            << 2 << insert.arg(QStringLiteral("(2, 1, 60, NULL)")) << QStringLiteral("row-level security");
        // A service's link takes the sales menu's right, an item's the warehouse menu's.
        const QString service =
            QStringLiteral("INSERT INTO Tbl_Clr_ProjectRelatedObjects (Company, RNService, "
                           "RNProject) VALUES (1, 30, 50)");
        QTest::newRow("a service with the sales right") << 4 << service << QString();
        QTest::newRow("an item with the sales right")
            << 4 << insert.arg(QStringLiteral("(1, 1, 50, 70)")) << QStringLiteral("permission denied");
        QTest::newRow("a service with the warehouse right")
            << 2 << service << QStringLiteral("permission denied");
        QTest::newRow("another company's activity")
            << 2 << insert.arg(QStringLiteral("(1, 1, 60, NULL)")) << QStringLiteral("foreign key");
    }
    void serverRules()
    {
        QFETCH(int, user);
        QFETCH(QString, sql);
        QFETCH(QString, refusal);
        QCOMPARE(fConnectAs(1, user, Password), QString());
        const QString error = fAsUser(sql);
        if (refusal.isEmpty()) {
            QCOMPARE(error, QString());
        } else {
            QVERIFY2(error.contains(refusal, Qt::CaseInsensitive), qPrintable(error));
            QCOMPARE(fLinks(), QString());
        }
    }

    // A link is never changed in place by a user's role, whatever its rights: it is taken off and made
    // again, each under its own right, so that a service's link cannot become an item's (or the reverse)
    // under the other menu's right.
    void noChangeInPlace_data()
    {
        QTest::addColumn<int>("user");
        QTest::addColumn<QString>("change");
        const QString toItem = QStringLiteral("RNService = NULL, RNObject = 1");
        QTest::newRow("service to item, warehouse right") << 2 << toItem;
        QTest::newRow("service to item, sales right") << 4 << toItem;
        QTest::newRow("service's activity, sales right") << 4 << QStringLiteral("RNProject = 51");
    }
    void noChangeInPlace()
    {
        QFETCH(int, user);
        QFETCH(QString, change);
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Clr_ProjectRelatedObjects (Company, RNService, RNProject) VALUES (1, 30, 50)")));
        QCOMPARE(fConnectAs(1, user, Password), QString());
        const QString error = fAsUser(
            QStringLiteral("UPDATE Tbl_Clr_ProjectRelatedObjects SET %1 WHERE Company = 1").arg(change));
        QVERIFY2(error.contains(QStringLiteral("permission denied")), qPrintable(error));
        QCOMPARE(
            fValue(QStringLiteral("SELECT count(*) FROM Tbl_Clr_ProjectRelatedObjects WHERE RNService = 30"
                                  " AND RNProject = 50")),
            QStringLiteral("1"));
    }

    // Deleting needs the right too, and another company's links are neither read nor deleted.
    void deleteAndRead()
    {
        QVERIFY(fRun(
            QStringLiteral("INSERT INTO Tbl_Clr_ProjectRelatedObjects (Company, RNObject, RNProject) VALUES "
                           "(1, 1, 51); INSERT INTO Tbl_Clr_DefineObject (RecNo, Company, CodeObject, "
                           "NameObject, RNScruple) VALUES (9, 2, '1000009', 'دیگر', 101) ON CONFLICT DO "
                           "NOTHING; INSERT INTO Tbl_Clr_ProjectRelatedObjects (Company, RNObject, "
                           "RNProject) VALUES (2, 9, 60)")));
        QCOMPARE(fConnectAs(1, 3, Password), QString());
        QVERIFY(fAsUser(QStringLiteral("DELETE FROM Tbl_Clr_ProjectRelatedObjects"))
                    .contains(QStringLiteral("permission denied")));
        QCOMPARE(fConnectAs(1, 2, Password), QString());
        QSqlQuery q(QSqlDatabase::database(Connection::Main));
        QVERIFY(q.exec(QStringLiteral("SELECT count(*) FROM Tbl_Clr_ProjectRelatedObjects")) && q.next());
        QCOMPARE(q.value(0).toInt(), 1);
        QCOMPARE(fAsUser(QStringLiteral("DELETE FROM Tbl_Clr_ProjectRelatedObjects")), QString());
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Clr_ProjectRelatedObjects")),
                 QStringLiteral("1"));
    }

    // The window links the selected items of the kind to the activity row chosen, with that row's group,
    // and takes links off again.
    void window()
    {
        ScriptedResponder::start();
        {
            TForm_Clr_ProjectRelatedObjects form;
            form.pManageForm(1);
            QCOMPARE(form.ADO_ListObject->recordCount(), 2);
            // Activity 50 is listed once per group, 51 once without one.
            QCOMPARE(form.ADO_Project->recordCount(), 3);
            QVERIFY(form.ADO_Project->locate({QStringLiteral("RNGroup")}, {71}));
            form.MyDBGrid_ListObject->selectAll();
            form.AclProject->trigger();
            QCOMPARE(fLinks(), QStringLiteral("1>50/71 2>50/71"));
            QVERIFY2(ScriptedResponder::shown().isEmpty(),
                     qPrintable(ScriptedResponder::shown().value(0).detail));
            QCOMPARE(form.ADO_ListObject->recordCount(), 0);
            QCOMPARE(form.ADO_Related->recordCount(), 2);
            form.DBLookup_1->setCurrentIndex(1);
            QCOMPARE(form.ADO_ListObject->recordCount(), 1);
            QCOMPARE(form.ADO_Related->recordCount(), 0);
            QVERIFY(form.ADO_Project->locate({QStringLiteral("RecNo")}, {51}));
            form.AclProject->trigger();
            QCOMPARE(fLinks(), QStringLiteral("1>50/71 2>50/71 3>51/-"));
            form.AclDeleteRelation->trigger();
            QCOMPARE(fLinks(), QStringLiteral("1>50/71 2>50/71"));
            QCOMPARE(fShownMessages(), QStringList());
        }
        ScriptedResponder::stop();
    }

    // Mode 2: the sale services not yet linked, without the kind box; a link names the service.
    void serviceLinks()
    {
        ScriptedResponder::start();
        {
            TForm_Clr_ProjectRelatedObjects form;
            form.pManageForm(2);
            QCOMPARE(form.windowTitle(), QStringLiteral("ارتباط بین خدمات و فعالیت"));
            QVERIFY(form.DBLookup_1->isHidden());
            QCOMPARE(form.MyDBGrid_ListObject->Columns().Items(0)->Title().Caption(),
                     QStringLiteral("کد خدمات"));
            QCOMPARE(form.ADO_ListObject->recordCount(), 2);
            QVERIFY(form.ADO_Project->locate({QStringLiteral("RecNo")}, {51}));
            form.AclProject->trigger();
            QCOMPARE(fValue(QStringLiteral("SELECT string_agg(RNService || '>' || RNProject, ' ') FROM "
                                           "Tbl_Clr_ProjectRelatedObjects WHERE RNObject IS NULL")),
                     QStringLiteral("30>51"));
            QCOMPARE(form.ADO_ListObject->recordCount(), 1);
            QCOMPARE(form.ADO_Related->asString(QStringLiteral("Name")), QStringLiteral("نصب"));
            QCOMPARE(fShownMessages(), QStringList());
        }
        ScriptedResponder::stop();
    }

    // A warehouse document row takes its item's activity and its group when the item is entered; not a row
    // from a base row, nor while the company's option keeps items' activities out of documents.
    void linkReachesDocumentRows_data()
    {
        QTest::addColumn<bool>("optionOn");
        QTest::addColumn<int>("base");
        QTest::addColumn<QString>("row"); // project/group
        QTest::newRow("linked") << false << 0 << "50/70";
        QTest::newRow("company says no") << true << 0 << "/";
        QTest::newRow("from a base row") << false << 77 << "/";
    }
    void linkReachesDocumentRows()
    {
        QFETCH(bool, optionOn);
        QFETCH(int, base);
        QFETCH(QString, row);
        QVERIFY(
            fRun(QStringLiteral("INSERT INTO Tbl_Clr_ProjectRelatedObjects (Company, RNObject, RNProject, "
                                "RNGroupProject) VALUES (1, 1, 50, 70)")));
        // The company's switch, as the log-in reads it.
        const auto setting = [](bool on) {
            return fRun(
                QStringLiteral("INSERT INTO Main.Tbl_SystemManager (Company, ClrLenKind, ClrLenCellar, "
                               "ClrLenObject, Clr_RelatedProject) VALUES (1, 1, 3, 7, ?) ON CONFLICT "
                               "(Company) DO UPDATE SET Clr_RelatedProject = EXCLUDED.Clr_RelatedProject"),
                {on ? 1 : 0});
        };
        QVERIFY(setting(optionOn));
        pReadWarehouseOptions();
        QCOMPARE(Session.Clr_RelatedProject, optionOn);
        pSetRightsLookup([](int, int, int) { return true; });
        ScriptedResponder::start();
        {
            TForm_Clr_CellarDocuments form;
            TForm_Clr_TableDocuments::pPermissionOperation(1002, &form);
            QVERIFY(form.pManageForm(1002));
            form.AclNew->trigger();
            form.AclInsert->trigger();
            form.ADO_Exportation.edit();
            form.ADO_Exportation.setValue(QStringLiteral("RecNoAdvert"), base);
            form.ADO_Exportation.post();
            QVERIFY(form.fFillRowFromItem(QStringLiteral("1000001")));
            QCOMPARE(form.ADO_Exportation.asString(QStringLiteral("RNProject")) + u'/' +
                         form.ADO_Exportation.asString(QStringLiteral("DRNGroupProjectFormal")),
                     row);
        }
        ScriptedResponder::stop();
        QVERIFY(setting(false));
        pReadWarehouseOptions();
    }
};

QTEST_MAIN(tst_ProjectRelatedObjects)
#include "tst_projectrelatedobjects.moc"
