#include "TestDatabase.h"
#include "Unit_Acc_Module.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "forms/ScriptedResponder.h"
#include "session/Unit_DM_Main.h"
#include "session/Unit_Main_SystemManager.h"

#include <QAction>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

// The log-in's accounting settings reader: the company's code lengths and code rules reach the session.
class tst_AccountingOptions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        pRegisterAccountingModule();
    }
    void cleanupTestCase() { TestDatabase::pDrop(); }

    void readsTheCompanysRow()
    {
        QVERIFY(fExecSQL(QStringLiteral("DELETE FROM Main.Tbl_SystemManager WHERE Company IN (1, 2)")));
        QVERIFY(fExecSQL(QStringLiteral("INSERT INTO Main.Tbl_SystemManager (Company, AccLenGroup, "
                                        "AccLenTotal, AccLenMoein, AccLenPersona, "
                                        "AccLenSalGroupCustomer, PreventDuplicateFormalCode) VALUES (1, 1, "
                                        "3, 6, 5, 7, 1), (2, 2, 4, 8, 6, 6, 0)")));
        Session.CompanyCode = 1;
        Registry::fCallHook(QStringLiteral("TForm_Acc_Main.pDefaultValue"));
        QCOMPARE(Session.AccLenGroup, 1);
        QCOMPARE(Session.AccLenTotal, 3);
        QCOMPARE(Session.AccLenMoein, 6);
        QCOMPARE(Session.AccLenKind[2], 5);
        QCOMPARE(Session.AccLenKind[13], 7);
        // Not set: the settings window's proposal, so a fresh company's codes can be made.
        QCOMPARE(Session.AccLenKind[1], SessionValues::DefaultDetailCodeLength);
        QVERIFY(Session.PreventDuplicateFormalCode);

        // Another company's log-in replaces every value, also those it leaves unset.
        Session.CompanyCode = 2;
        pReadAccountingOptions();
        QCOMPARE(Session.AccLenGroup, 2);
        QCOMPARE(Session.AccLenMoein, 8);
        QCOMPARE(Session.AccLenKind[13], 6);
        QVERIFY(!Session.PreventDuplicateFormalCode);
    }

    // A length saved in the settings window holds for the next code typed, without a new log-in.
    void savedLengthsHoldAtOnce()
    {
        QVERIFY(fExecSQL(QStringLiteral("DELETE FROM Main.Tbl_SystemManager")));
        QVERIFY(fExecSQL(QStringLiteral("DELETE FROM Tbl_Main_DefineAccessUser")));
        QVERIFY(
            fExecSQL(QStringLiteral("INSERT INTO Tbl_Main_DefineAccessUser VALUES (1, 5, 27), (1, 5, 28)")));
        Session.CompanyCode = 1;
        Session.UserCode = 5;
        Session.ModuleFlags = ModuleSwitches{};
        Session.ModuleFlags.ShowAccounting = true;
        TDM_Main dm;
        QVERIFY(dm.CADO_DefineAccessUser());
        pReadAccountingOptions();
        QCOMPARE(Session.AccLenTotal, 0);

        ScriptedResponder::start();
        TForm_Main_SystemManager form;
        form.setAttribute(Qt::WA_DontShowOnScreen);
        form.show();
        form.PageControl1->setCurrentIndex(TForm_Main_SystemManager::TabAccounting);
        form.AclEdit->trigger();
        qobject_cast<QLineEdit *>(form.fControl(QStringLiteral("AccLenTotal")))->setText(QStringLiteral("3"));
        qobject_cast<QLineEdit *>(form.fControl(QStringLiteral("AccLenMoein")))->setText(QStringLiteral("6"));
        form.AclOk->trigger();
        ScriptedResponder::stop();
        QCOMPARE(Session.AccLenTotal, 3);
        QCOMPARE(Session.AccLenMoein, 6);
    }
};

QTEST_MAIN(tst_AccountingOptions)
#include "tst_accountingoptions.moc"
