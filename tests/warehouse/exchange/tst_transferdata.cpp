#include "TestDatabase.h"
#include "UserRoles.h"
#include "controls/MyEdit.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "exchange/Unit_Clr_TransferData.h"
#include "forms/ScriptedResponder.h"

#include <QAction>
#include <QComboBox>
#include <QRadioButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Pass 1234!");

// The error of a statement on the main connection (a user's role after fConnectAs); empty when it went
// through.
QString fAsUser(const QString &sql)
{
    QSqlQuery q(QSqlDatabase::database(Connection::Main));
    return q.exec(sql) ? QString() : q.lastError().text();
}

QString fStored()
{
    return fValue(QStringLiteral(
        "SELECT coalesce(string_agg(concat_ws(':', IsMaster, ServerName, UserName, DataBaseName, RefCompany,"
        " RegistryKey), ',' ORDER BY RecNo), '') FROM Clr.Tbl_TransferData WHERE Company = 1"));
}
} // namespace

// The counterpart settings: an administrator's, kept without a password, saved whole or not at all.
class tst_TransferData : public QObject
{
    Q_OBJECT

    ConnectionTarget vHere;

    // The window pointed at this test database, as the installation role reaches it.
    void pFill(TForm_Clr_TransferData &form, const QString &server)
    {
        form.ComboBox_ServerName->setEditText(server);
        form.MyEdit_UserName->setText(vHere.UserName);
        form.MyEdit_Password->setText(vHere.Password);
        form.ComboBox_DataBaseName->setEditText(vHere.DataBaseName);
    }

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        ScriptedResponder::start();
        pSetRightsLookup([](int, int, int) { return true; });
        Session.CompanyCode = 1;
        vHere = TestDatabase::fInstallationTarget();
        QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES"
                                    " (1, 'شرکت یک'), (2, 'شرکت دو')")));
        pAddUser(2, QStringLiteral("مدیر"), Password, {27});
        pAddUser(3, QStringLiteral("کاربر"), Password, {1024});
    }

    void cleanupTestCase()
    {
        ScriptedResponder::stop();
        pRestoreInstallation();
        pDropRoles();
        TestDatabase::pDrop();
    }

    void cleanup()
    {
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral("DELETE FROM Clr.Tbl_TransferData")));
    }

    // Who may write the settings and how: only through the save function, under right 27, for the
    // session's company, with the number in its range; every other way is refused.
    void serverRules_data()
    {
        QTest::addColumn<int>("user");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("stored"); // empty: refused, nothing stored
        const QString save =
            QStringLiteral("SELECT Clr.SP_SaveTransferData(%1, false, 'h', 'u', 'd', 2, %2)");
        QTest::newRow("administrator") << 2 << save.arg(1).arg(100000) << "0:h:u:d:2:100000";
        QTest::newRow("highest number") << 2 << save.arg(1).arg(9999999) << "0:h:u:d:2:9999999";
        QTest::newRow("number too small") << 2 << save.arg(1).arg(99999) << "";
        QTest::newRow("number too large") << 2 << save.arg(1).arg(10000000) << "";
        QTest::newRow("no company there")
            << 2 << QStringLiteral("SELECT Clr.SP_SaveTransferData(1, true, 'h', 'u', 'd', NULL, 100000)")
            << "";
        QTest::newRow("without the right") << 3 << save.arg(1).arg(100000) << "";
        QTest::newRow("another company") << 2 << save.arg(2).arg(100000) << "";
        QTest::newRow("direct insert")
            << 2
            << QStringLiteral("INSERT INTO Clr.Tbl_TransferData (RecNo, Company, IsMaster, ServerName)"
                              " VALUES (9, 1, 1, 'elsewhere')")
            << "";
        QTest::newRow("session setting")
            << 2
            << QStringLiteral("SELECT set_config('tarvanel.company', '2', false),"
                              " Clr.SP_SaveTransferData(2, false, 'h', 'u', 'd', 2, 100000)")
            << "";
    }
    void serverRules()
    {
        QFETCH(int, user);
        QFETCH(QString, sql);
        QFETCH(QString, stored);
        QCOMPARE(fConnectAs(1, user, Password), QString());
        const QString error = fAsUser(sql);
        QVERIFY2(error.isEmpty() == !stored.isEmpty(), qPrintable(error));
        QCOMPARE(fStored(), stored);
    }

    // A second save changes the company's one row, and another company's row is neither read nor changed.
    void oneRowPerCompany()
    {
        QVERIFY(fRun(QStringLiteral("INSERT INTO Clr.Tbl_TransferData (RecNo, Company, IsMaster, ServerName)"
                                    " VALUES (50, 2, 1, 'دیگری')")));
        QCOMPARE(fConnectAs(1, 2, Password), QString());
        QCOMPARE(fAsUser(QStringLiteral("SELECT Clr.SP_SaveTransferData(1, true, 'a', 'u', 'd', 2, 100000)")),
                 QString());
        // The stored row as read again with its version.
        QCOMPARE(fAsUser(QStringLiteral("SELECT Clr.SP_SaveTransferData(1, false, 'b', 'u', 'd', 1, 200000,"
                                        " Main.Fun_RecordVersion('clr.transferdata', 1, ARRAY['1']))")),
                 QString());
        QCOMPARE(fStored(), QStringLiteral("0:b:u:d:1:200000"));
        QSqlQuery q(QSqlDatabase::database(Connection::Main));
        QVERIFY(q.exec(QStringLiteral("SELECT count(*) FROM Clr.Tbl_TransferData")));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 1);
        QCOMPARE(fValue(QStringLiteral("SELECT ServerName FROM Clr.Tbl_TransferData WHERE Company = 2")),
                 QStringLiteral("دیگری"));
    }

    // The window: an empty form for a company without settings, the companies of the counterpart listed,
    // the first save making the row and a later opening showing it again.
    void window()
    {
        ScriptedResponder::clear();
        {
            TForm_Clr_TransferData form;
            QVERIFY(form.RadioButton_Master->isChecked());
            QVERIFY(form.ComboBox_ServerName->currentText().isEmpty());
            QVERIFY(form.AclOk->isEnabled());
            form.AclOk->trigger();
            QCOMPARE(ScriptedResponder::shownTexts(),
                     QStringList{QStringLiteral("عنوان شرکت را مشخص کنید.")});

            pFill(form, QStringLiteral(" ") + vHere.ServerName + QStringLiteral(" "));
            form.AclConnect->trigger();
            QCOMPARE(form.ComboBox_ServerName->currentText(), vHere.ServerName);
            QCOMPARE(ScriptedResponder::shownTexts().constLast(),
                     QStringLiteral("ارتباط با سرور مقابل با موفقیت انجام شد."));
            form.Label_CompanyNameClick();
            QCOMPARE(form.ComboBox_CompanyName->count(), 2);
            form.ComboBox_CompanyName->setCurrentIndex(form.ComboBox_CompanyName->findData(2));
            form.RadioButton_Slave->setChecked(true);
            form.MyEdit_RegistryKey->setText(QStringLiteral("99999"));
            form.AclOk->trigger();
            QCOMPARE(ScriptedResponder::shownTexts().constLast(), QStringLiteral("شماره شرکت را وارد کنید."));
            QCOMPARE(fStored(), QString());
            form.MyEdit_RegistryKey->setText(QStringLiteral("123456"));
            form.AclOk->trigger();
        }
        const QString stored = fStored();
        QCOMPARE(
            stored,
            QStringLiteral("0:%1:%2:%3:2:123456").arg(vHere.ServerName, vHere.UserName, vHere.DataBaseName));
        // The password typed is used, never kept.
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM information_schema.columns WHERE"
                                       " table_schema = 'clr' AND table_name = 'tbl_transferdata'"
                                       " AND column_name ILIKE '%pass%'")),
                 QStringLiteral("0"));

        TForm_Clr_TransferData again;
        QVERIFY(again.RadioButton_Slave->isChecked());
        QCOMPARE(again.ComboBox_CompanyName->currentText(), QStringLiteral("شرکت دو"));
        QCOMPARE(again.MyEdit_RegistryKey->text(), QStringLiteral("123456"));
    }

    // Settings naming a counterpart out of reach: the boxes show them, the error comes once and the
    // company box stays empty.
    void unreachableCounterpart()
    {
        QVERIFY(fRun(QStringLiteral("INSERT INTO Clr.Tbl_TransferData (RecNo, Company, IsMaster, ServerName,"
                                    " UserName, DataBaseName, RefCompany, RegistryKey)"
                                    " VALUES (1, 1, 1, ?, ?, 'nowhere', 2, 100000)"),
                     {vHere.ServerName, vHere.UserName}));
        ScriptedResponder::clear();
        TForm_Clr_TransferData form;
        QCOMPARE(form.ComboBox_DataBaseName->currentText(), QStringLiteral("nowhere"));
        QCOMPARE(ScriptedResponder::shownTexts(),
                 QStringList{QStringLiteral("امکان ارتباط با سرور مقابل وجود ندارد.")});
        QCOMPARE(form.ComboBox_CompanyName->count(), 0);
    }
};

QTEST_MAIN(tst_TransferData)
#include "tst_transferdata.moc"
