#include "FormMessages.h"
#include "TestDatabase.h"
#include "UserRoles.h"
#include "controls/MyEdit.h"
#include "data/Session.h"
#include "forms/ScriptedResponder.h"
#include "specials/Unit_DefineSerialBarcode.h"

#include <QAction>
#include <QCheckBox>
#include <QSqlQuery>
#include <QTest>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
constexpr int Keeper = 3;

// The structures of group 10 as "RowId:active:date:components" (components as id/length in order).
QString fStructures()
{
    return fValue(QStringLiteral(
        "SELECT string_agg(format('%s:%s:%s:%s', b.IsActive, coalesce(b.CreateDate, '-'), b.Kind, (SELECT "
        "string_agg(d.IdComponents || '/' || d.lenComponents, ',' ORDER BY d.PriorityNo) FROM "
        "Tbl_Clr_DefineSerialBarcodeDetail d WHERE d.RefId = b.RowId)), ' ' ORDER BY b.RowId) FROM "
        "Tbl_Clr_DefineSerialBarcode b WHERE b.RNGroup = 10"));
}
} // namespace

// A group's serial structures as a user keeps them: a new one makes the earlier ones inactive, components
// are chosen from those not yet used, the checks of a save, Undo of a new one, and a structure that serials
// refer to kept as it was by the window and by the server.
class tst_DefineSerialBarcode : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        Session.CompanyCode = 1;
        Session.TodaySolar = QStringLiteral("1405/09/27");
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (1, 'یک');"
            "INSERT INTO Tbl_Clr_DefineGroupObject (RecNo, Company, RNChild, CodeGroup, NameGroup)"
            " VALUES (10, 1, 0, '01', 'پارچه');")));
        pAddUser(Keeper, QStringLiteral("نگهدار"), Password, {1043});
    }

    void cleanupTestCase()
    {
        pRestoreInstallation();
        pDropRoles();
        TestDatabase::pDrop();
    }

    void init()
    {
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral(
            "DELETE FROM Tbl_Clr_SerialObject; DELETE FROM Tbl_Clr_DefineSerialBarcode;"
            "SELECT setval(pg_get_serial_sequence('tbl_clr_defineserialbarcode', 'rowid'), 100);"
            "INSERT INTO Tbl_Clr_DefineSerialBarcode (RowId, Company, RNGroup, CreateDate, "
            "IsActive, Kind) VALUES (1, 1, 10, '1400/01/01', 1, 1);"
            "INSERT INTO Tbl_Clr_DefineSerialBarcodeDetail (Company, RefId, PriorityNo, "
            "IdComponents, lenComponents) VALUES (1, 1, 1, 12, 6);")));
        QCOMPARE(fConnectAs(1, Keeper, Password), QString());
        Session.UserCode = Keeper;
        ScriptedResponder::start();
    }

    void cleanup() { ScriptedResponder::stop(); }

    // Components chosen for the new structure's rows in order (0: none chosen); the refusal, or empty.
    void save_data()
    {
        QTest::addColumn<QList<int>>("components");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("year, month, counter") << QList<int>{2, 3, 12} << "";
        QTest::newRow("no counter") << QList<int>{1, 4} << "";
        QTest::newRow("counter not last") << QList<int>{12, 2} << "شمارنده باید آخرین اولویت باشد";
        QTest::newRow("a row without its component") << QList<int>{2, 0} << "اجزا مشخص نشده";
        QTest::newRow("no rows") << QList<int>{} << "لطفا یک یا چند جزئ اضافه کنید";
    }
    void save()
    {
        QFETCH(QList<int>, components);
        QFETCH(QString, refusal);
        TForm_DefineSerialBarcode form;
        form.vRNGroup = 10;
        form.pShow(0);
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        form.AclNew->trigger();
        // New asked before making the earlier structure inactive, and began with one row.
        QCOMPARE(fShownMessages().size(), 1);
        QCOMPARE(form.ADO_Detail->recordCount(), 1);
        if (components.isEmpty()) form.AclDelRow->trigger();
        for (int i = 0; i < components.size(); ++i) {
            if (i > 0) form.AclNewRow->trigger();
            if (components[i]) form.pChooseComponent(components[i]);
        }
        // A kind already used is not offered again.
        for (const auto &c : form.fFreeComponents())
            QVERIFY(!components.contains(c.id));
        ScriptedResponder::clear();
        form.AclOk->trigger();
        QCOMPARE(fShownMessages(), refusal.isEmpty() ? QStringList() : QStringList{refusal});
        QCOMPARE(form.AclOk->isEnabled(), !refusal.isEmpty());
        if (!refusal.isEmpty()) return;
        const QStringList lengths = {"", "2", "4", "2", "2"};
        QStringList parts;
        for (int id : components)
            parts << QStringLiteral("%1/%2").arg(id).arg(id == 12 ? QStringLiteral("0") : lengths[id]);
        QCOMPARE(fStructures(), QStringLiteral("0:1400/01/01:1:12/6 1:1405/09/27:1:") + parts.join(u','));
    }

    // Undo of a new structure deletes it; the one New made inactive stays so.
    void undoOfNew()
    {
        TForm_DefineSerialBarcode form;
        form.vRNGroup = 10;
        form.pShow(0);
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        form.AclNew->trigger();
        form.pChooseComponent(2);
        form.AclUndo->trigger();
        QCOMPARE(fStructures(), QStringLiteral("0:1400/01/01:1:12/6"));
        QCOMPARE(form.vId, 1);
    }

    // Serials refer to the structure: the window offers no change, the server refuses any but title and
    // being active, whoever writes.
    void usedStructureKept()
    {
        QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Clr_SerialObject (Company, TagSystem, RNSerialBarcode, "
                                    "RNObject, RefDRecNoSale, SerialCounter) VALUES (1, 2, 1, 1, 1, 5)")));
        TForm_DefineSerialBarcode form;
        form.vRNGroup = 10;
        form.pShow(0);
        QVERIFY(!form.AclEdit->isEnabled());
        QVERIFY(!form.AclDelete->isEnabled());
        QSqlQuery q(QSqlDatabase::database(Connection::Main));
        for (const char *sql :
             {"UPDATE Tbl_Clr_DefineSerialBarcode SET CreateDate = '1399/01/01' WHERE RowId = 1",
              "UPDATE Tbl_Clr_DefineSerialBarcode SET Kind = 2 WHERE RowId = 1",
              "DELETE FROM Tbl_Clr_DefineSerialBarcode WHERE RowId = 1",
              "UPDATE Tbl_Clr_DefineSerialBarcodeDetail SET lenComponents = 3 WHERE RefId = 1",
              "INSERT INTO Tbl_Clr_DefineSerialBarcodeDetail (Company, RefId, PriorityNo, IdComponents) "
              "VALUES (1, 1, "
              "0, 2)",
              "DELETE FROM Tbl_Clr_DefineSerialBarcodeDetail WHERE RefId = 1"})
            QVERIFY2(!q.exec(QString::fromUtf8(sql)), sql);
        QVERIFY(q.exec(
            QStringLiteral("UPDATE Tbl_Clr_DefineSerialBarcode SET Title = 'قدیمی', IsActive = 0 WHERE "
                           "RowId = 1")));
        QCOMPARE(fStructures(), QStringLiteral("0:1400/01/01:1:12/6"));
    }
};

QTEST_MAIN(tst_DefineSerialBarcode)
#include "tst_defineserialbarcode.moc"
