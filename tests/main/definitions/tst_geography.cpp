#include "TestDatabase.h"
#include "UserRoles.h"
#include "controls/MyEdit.h"
#include "controls/TreeModel.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Sql.h"
#include "definitions/Unit_Main_Geography.h"
#include "forms/ScriptedResponder.h"
#include "session/Unit_DM_Main.h"

#include <QApplication>
#include <QTest>
#include <QTreeView>

namespace {
bool run(const QString &sql, const QVariantList &values = {})
{
    if (fExecSQL(sql, values)) return true;
    qWarning("%s: %s", qPrintable(sql), qPrintable(fLastSqlError()));
    return false;
}

// "key:above:code:name" of a place as stored, empty when it is not there.
QString stored(int key)
{
    return fSqlValue(QStringLiteral("SELECT Parent || ':' || Child || ':' || Code || ':' || Name "
                                    "FROM Tbl_Main_Geography WHERE Company = 1 AND Parent = ?"),
                     {key});
}
const QString Password = QStringLiteral("Pass 1234!");
} // namespace

class tst_Geography : public QObject
{
    Q_OBJECT

    std::unique_ptr<TDM_Main> dm;
    std::unique_ptr<TForm_Main_Geography> form;

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        ScriptedResponder::start();
        Session.CompanyCode = 1;
        Session.UserCode = 1;
        dm = std::make_unique<TDM_Main>();
        pSetRightsLookup([](int, int, int) { return true; });
        UserRoles::pAddUser(9, QStringLiteral("جغرافیا"), Password, {602, 603, 604});
    }

    void cleanupTestCase()
    {
        form.reset();
        dm.reset();
        UserRoles::pRestoreInstallation();
        UserRoles::pDropRoles();
        ScriptedResponder::stop();
        TestDatabase::pDrop();
    }

    // Iran (delivered) with Tehran under it; a town of one name under Tehran and under Iran; Tehran has
    // no code of its own in the second case.
    void init()
    {
        ScriptedResponder::clear();
        QVERIFY(run(QStringLiteral("DELETE FROM Tbl_Main_Geography")));
        QVERIFY(run(QStringLiteral(
            "INSERT INTO Tbl_Main_Geography (Company, Parent, Child, IconField, Code, Name, NoDelete) VALUES "
            "(1, 1, 0, 10, '98', 'ایران', 1), (1, 2, 1, 10, '021', 'تهران', 0), "
            "(1, 3, 2, 10, '11', 'شهرک', 0), (1, 4, 1, 10, '', 'شهرک', 0)")));
        form = std::make_unique<TForm_Main_Geography>();
        form->setAttribute(Qt::WA_DontShowOnScreen);
        form->show();
        form->TreeView_Geography->expandAll();
    }

    void cleanup() { form.reset(); }

    // Each shown place exports its own code and key, also where two places share a name; deeper places
    // are indented by five spaces a level, however long that makes the line.
    void exportFindsCodesByKey()
    {
        QStringList lines;
        for (const auto &row : form->fExportRows())
            lines << QStringLiteral("%1|%2|%3").arg(row.name, row.code).arg(row.key);
        QCOMPARE(lines,
                 (QStringList{QStringLiteral("ایران|98|1"), QStringLiteral("     تهران|021|2"),
                              QStringLiteral("          شهرک|11|3"), QStringLiteral("     شهرک|0|4")}));
        form->TreeView_Geography->collapse(form->fNode(2));
        QCOMPARE(form->fExportRows().size(), 3);
    }

    void saveNew_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("message"); // empty: saved

        QTest::newRow("saved") << QStringLiteral(" ورامین ") << QStringLiteral("0291") << QString();
        QTest::newRow("no name") << QStringLiteral("  ") << QStringLiteral("1")
                                 << QStringLiteral("لطفا نام موقعیت را وارد کنيد.");
        QTest::newRow("no code") << QStringLiteral("ورامین") << QString()
                                 << QStringLiteral("لطفا کد موقعیت را وارد کنيد.");
        QTest::newRow("name too long") << QString(31, QChar(u'ب')) << QStringLiteral("1")
                                       << QStringLiteral("نام موقعیت بیش از 30 حرف است.");
        QTest::newRow("thirty letters") << QString(30, QChar(u'ب')) << QStringLiteral("1") << QString();
    }

    // A new place goes under the selected one with a new key; a refused one leaves the window editing.
    void saveNew()
    {
        QFETCH(QString, name);
        QFETCH(QString, code);
        QFETCH(QString, message);
        form->pSelectPlace(2);
        form->AclNew->trigger();
        form->MyEdit_Name->setText(name);
        form->MyEdit_Code->setText(code);
        form->AclOk->trigger();
        const QString added =
            fSqlValue(QStringLiteral("SELECT Child || ':' || Code || ':' || Name FROM Tbl_Main_Geography "
                                     "WHERE Company = 1 AND Parent > 4"));
        if (!message.isEmpty()) {
            QCOMPARE(ScriptedResponder::shownTexts(), QStringList{message});
            QVERIFY(form->AclOk->isEnabled());
            QCOMPARE(added, QString());
            return;
        }
        QCOMPARE(added, QStringLiteral("2:%1:%2").arg(code, name.trimmed()));
        QVERIFY(!form->AclOk->isEnabled());
        QCOMPARE(
            form->Model->fValue(form->TreeView_Geography->currentIndex(), QStringLiteral("Name")).toString(),
            name.trimmed());
    }

    void edit()
    {
        form->pSelectPlace(3);
        form->AclEdit->trigger();
        QCOMPARE(form->MyEdit_Name->text(), QStringLiteral("شهرک"));
        form->MyEdit_Code->setText(QStringLiteral("12"));
        form->AclOk->trigger();
        QCOMPARE(stored(3), QStringLiteral("3:2:12:شهرک"));
    }

    void deletes_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("deleted");
        QTest::newRow("leaf") << 3 << true;
        QTest::newRow("has places under it") << 2 << false;
        QTest::newRow("delivered") << 1 << false;
    }

    void deletes()
    {
        QFETCH(int, key);
        QFETCH(bool, deleted);
        form->pSelectPlace(key);
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        form->AclDelete->trigger();
        QCOMPARE(stored(key).isEmpty(), deleted);
        if (deleted) QCOMPARE(form->fCurrentKey(), 2);
    }

    // A user with the places' rights cannot get round the window by direct statements.
    void rulesHeldByTheServer_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("refusal");
        const QString noDelete = QStringLiteral("این رکورد قابل حذف نمیباشد .");
        const QString noChange = QStringLiteral("اين رکورد قابل اصلاح نمي باشد.");
        QTest::newRow("the first place deleted") << "DELETE FROM Tbl_Main_Geography WHERE Parent = 1" << noDelete;
        QTest::newRow("a place with places under it deleted")
            << "DELETE FROM Tbl_Main_Geography WHERE Parent = 2" << noDelete;
        QTest::newRow("the first place renamed")
            << "UPDATE Tbl_Main_Geography SET Name = 'x' WHERE Parent = 1" << noChange;
        QTest::newRow("a delivered place unmarked")
            << "UPDATE Tbl_Main_Geography SET NoDelete = 0 WHERE Parent = 1" << noChange;
        QTest::newRow("a place moved") << "UPDATE Tbl_Main_Geography SET Child = 4 WHERE Parent = 3" << noChange;
        QTest::newRow("a place renamed") << "UPDATE Tbl_Main_Geography SET Name = 'x' WHERE Parent = 3" << "";
        QTest::newRow("a leaf deleted") << "DELETE FROM Tbl_Main_Geography WHERE Parent = 3" << "";
    }
    void rulesHeldByTheServer()
    {
        QFETCH(QString, sql);
        QFETCH(QString, refusal);
        const QString outcome = UserRoles::fValueAs(1, 9, Password, sql);
        UserRoles::pRestoreInstallation();
        QVERIFY2(refusal.isEmpty() ? !outcome.startsWith(u'!') : outcome.contains(refusal), qPrintable(outcome));
    }

    void picker_data()
    {
        QTest::addColumn<int>("tag");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("result");
        QTest::newRow("picks a place with a code") << 1 << 3 << 2;
        QTest::newRow("not a place without a code") << 1 << 4 << 1;
        QTest::newRow("plain window") << 0 << 3 << 0;
    }

    // The chosen place is the current row of the shared list, with the key of the place above it.
    void picker()
    {
        QFETCH(int, tag);
        QFETCH(int, key);
        QFETCH(int, result);
        form->vTag = tag;
        form->pSelectPlace(key);
        QTest::keyClick(form->TreeView_Geography, Qt::Key_Return);
        QCOMPARE(form->vTag, result);
        QCOMPARE(form->isVisible(), result != 2);
        if (result == 2) {
            QCOMPARE(DM_Main().ADO_Geography.value(QStringLiteral("Parent")).toInt(), key);
            QCOMPARE(DM_Main().ADO_Geography.value(QStringLiteral("Child")).toInt(), 2);
        }
    }

    void searchWraps()
    {
        form->MyEdit_Search->setText(QStringLiteral("شهر"));
        form->AclFind->trigger();
        const int first = form->fCurrentKey();
        QVERIFY(first == 3 || first == 4);
        form->AclNextFind->trigger();
        QCOMPARE(form->fCurrentKey(), 7 - first);
        form->AclNextFind->trigger();
        QCOMPARE(form->fCurrentKey(), first);
        form->AclBackFind->trigger();
        QCOMPARE(form->fCurrentKey(), 7 - first);
    }
};

QTEST_MAIN(tst_Geography)
#include "tst_geography.moc"
