#include "TestDatabase.h"
#include "Unit_Acc_Module.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"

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
        QCOMPARE(Session.AccLenKind[1], 0); // not set: no length
        QVERIFY(Session.PreventDuplicateFormalCode);

        // Another company's log-in replaces every value, also those it leaves unset.
        Session.CompanyCode = 2;
        pReadAccountingOptions();
        QCOMPARE(Session.AccLenGroup, 2);
        QCOMPARE(Session.AccLenMoein, 8);
        QCOMPARE(Session.AccLenKind[13], 6);
        QVERIFY(!Session.PreventDuplicateFormalCode);
    }
};

QTEST_MAIN(tst_AccountingOptions)
#include "tst_accountingoptions.moc"
