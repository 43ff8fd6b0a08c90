#include "FormMessages.h"
#include "TestDatabase.h"
#include "Unit_DM_SalaryFee.h"
#include "Unit_Fee_Module.h"
#include "controls/MyEdit.h"
#include "data/DataSet.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "forms/ScriptedResponder.h"
#include "items/Unit_Fee_BehoofInsurance.h"
#include "items/Unit_Fee_DefineBehoof.h"
#include "items/Unit_Fee_DefineEmployeeType.h"
#include "reports/Unit_Fee_Main.h"
#include "session/Unit_DM_Main.h"

#include <QAction>
#include <QComboBox>
#include <QTest>

namespace {
QString column(const DataSet &list, const QString &field)
{
    QStringList values;
    for (int row = 0; row < list.recordCount(); ++row)
        values << list.valueAt(row, field).toString();
    return values.join(u',');
}
} // namespace

// The payroll data module: made and freed by the program's start hooks, it knows the catalogue's numbers
// of the payroll's header tables, and its lists are the company's, read by the windows that share them;
// a window follows its list only while it browses it.
class tst_DMSalaryFee : public QObject
{
    Q_OBJECT

    std::unique_ptr<TDM_Main> dm;

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        pRegisterPayrollModule();
        Session.CompanyCode = 1;
        Session.UserCode = 1;
        Session.TodaySolar = QStringLiteral("1403/05/10");
        QVERIFY(UserRoles::fRun(QStringLiteral(
            "DELETE FROM Tbl_Fee_BehoofMaster; DELETE FROM Tbl_Fee_DefineEmployeeType;"
            " DELETE FROM Tbl_Fee_DefineInsurance;"
            "INSERT INTO Tbl_Fee_DefineEmployeeType (Company, EmployeeCode, EmployeeName, IndexEmployee, Tax)"
            " VALUES (1, 2, 'رسمی', 1, 0), (1, 1, 'قراردادی', 0, 1), (2, 1, 'دیگر', 0, 1);"
            "INSERT INTO Tbl_Fee_DefineInsurance (Company, CodeInsurance, NameInsurance, IndexKind) VALUES"
            " (1, 1, 'تامین', 0), (1, 2, 'فولاد', 4), (1, 3, 'سایر', 9), (2, 1, 'دیگر', 1);"
            "INSERT INTO Tbl_Fee_BehoofMaster (Company, BehoofCode, FarsiBehoof, AgentTypeIndex,"
            " BehoofTypeIndex, INTypeIndex) VALUES (1, 5, 'پایه', 0, 0, 6), (1, 3, 'شماره شناسنامه', 2, 3, "
            "8),"
            " (1, 9, 'اضافه کار', 0, 1, 6), (2, 4, 'دیگر', 0, 1, 6);"
            "INSERT INTO Tbl_Fee_BehoofDetail (Company, BehoofCode, EmployeeCode, CodeInsurance) VALUES"
            " (1, 5, 1, 1), (1, 9, 1, 1)")));
        QVERIFY(fGrantOnly({650, 651, 652, 653, 654, 609, 610, 611, 612}));
    }
    void cleanupTestCase() { TestDatabase::pDrop(); }

    void init()
    {
        ScriptedResponder::start();
        dm = std::make_unique<TDM_Main>();
        QVERIFY(dm->CADO_DefineAccessUser());
    }
    void cleanup()
    {
        Registry::fCallHook(QStringLiteral("TDM_SalaryFee.Free"));
        dm.reset();
        ScriptedResponder::stop();
    }

    // The numbers are read when the module is made; a table the catalogue lacks is "0".
    void catalogueNumbers()
    {
        QVERIFY(UserRoles::fRun(QStringLiteral(
            "DELETE FROM Rpt.Tbl_CatalogTables WHERE TableNameEN LIKE 'dbo.Tbl_Fee_%' OR TableNameEN ="
            " 'dbo.Tbl_Acc_DefineCompany';"
            "INSERT INTO Rpt.Tbl_CatalogTables (RecNo, OwnerNameEN, TableNameEN) VALUES"
            " (90001, 'Fee', 'dbo.Tbl_Fee_DefineInsurance'), (90002, 'Fee', "
            "'dbo.Tbl_Fee_DefineEmployeeType'),"
            " (90003, 'Acc', 'dbo.Tbl_Acc_DefineCompany')")));
        Registry::fCallHook(QStringLiteral("TDM_SalaryFee.Create"));
        const TDM_SalaryFee &module = DM_SalaryFee();
        QCOMPARE(module.InsuranceTable, QStringLiteral("90001"));
        QCOMPARE(module.EmployeeTable, QStringLiteral("90002"));
        QCOMPARE(module.CompanyTable, QStringLiteral("90003"));
        QCOMPARE(module.InsuranceDetailYear, QStringLiteral("0"));
        QVERIFY(!module.ADO_DefineBehoof.isOpen());
    }

    // The company's rows only, in code order, with their captions; the item list by the kinds asked.
    void lists()
    {
        TDM_SalaryFee &module = DM_SalaryFee();
        QVERIFY(module.CADO_DefineEmployeeType());
        QCOMPARE(column(module.ADO_DefineEmployeeType, QStringLiteral("EmployeeCode")),
                 QStringLiteral("1,2"));
        QCOMPARE(column(module.ADO_DefineEmployeeType, QStringLiteral("Employee")),
                 QStringLiteral("ساير,تمام وقت"));
        QCOMPARE(column(module.ADO_DefineEmployeeType, QStringLiteral("KindTax")),
                 QStringLiteral("جدول مالیاتی,درصد"));
        QVERIFY(module.CADO_DefineInsurance());
        QCOMPARE(column(module.ADO_DefineInsurance, QStringLiteral("NameKind")),
                 QStringLiteral("بيمه تامين اجتماعي,بيمه فولاد,"));
        QVERIFY(module.CADO_DefineBehoof());
        QCOMPARE(column(module.ADO_DefineBehoof, QStringLiteral("BehoofCode")), QStringLiteral("3,5,9"));
        QCOMPARE(column(module.ADO_DefineBehoof, QStringLiteral("BehoofType")),
                 QStringLiteral("آیتم پرونده,آيتم حكم,محاسباتي"));
        QVERIFY(module.CADO_DefineBehoof(TDM_SalaryFee::BehoofKinds::FileItems));
        QCOMPARE(column(module.ADO_DefineBehoof, QStringLiteral("BehoofCode")), QStringLiteral("3"));
        QVERIFY(module.CADO_CodingTypesANDTables());
        // The company's score tables by title, another company's left out; no message.
        QVERIFY(UserRoles::fRun(QStringLiteral("INSERT INTO Main.Tbl_DefineTables (TblName, TblSystem) VALUES"
                                               " ('مدرک', 1), ('سنوات', 1), ('دیگری', 2)")));
        QVERIFY(module.CADO_Forms());
        QCOMPARE(column(module.ADO_Forms, QStringLiteral("TblName")), QStringLiteral("سنوات,مدرک"));
        QCOMPARE(fShownMessages(), QStringList());
    }

    // The item window reads the shared list of its mode, which stays so after it; the items-per-insurance
    // window reads every item again. A window follows its list while it browses: a refresh, editing and
    // closing set the flag to 0.
    void windowsShareTheLists()
    {
        TDM_SalaryFee &module = DM_SalaryFee();
        {
            TForm_Fee_DefineBehoof form(nullptr, 1);
            QCOMPARE(form.ADO_DefineBehoof, &module.ADO_DefineBehoof);
            QCOMPARE(module.ADO_DefineBehoof.property("Tag").toInt(), 1);
            QCOMPARE(form.MyEdit_FarsiBehoof->text(), QStringLiteral("شماره شناسنامه"));
            form.AclEdit->trigger();
            QCOMPARE(module.ADO_DefineBehoof.property("Tag").toInt(), 0);
            form.AclUndo->trigger();
            QCOMPARE(module.ADO_DefineBehoof.property("Tag").toInt(), 1);
            QVERIFY(module.CADO_DefineBehoof(TDM_SalaryFee::BehoofKinds::FileItems));
            QCOMPARE(module.ADO_DefineBehoof.property("Tag").toInt(), 0);
        }
        QCOMPARE(module.ADO_DefineBehoof.property("Tag").toInt(), 0);
        QCOMPARE(column(module.ADO_DefineBehoof, QStringLiteral("BehoofCode")), QStringLiteral("3"));
        {
            TForm_Fee_BehoofInsurance form;
            QCOMPARE(form.ADO_DefineBehoof, &module.ADO_DefineBehoof);
            QCOMPARE(column(module.ADO_DefineBehoof, QStringLiteral("BehoofCode")), QStringLiteral("3,5,9"));
            QCOMPARE(form.DBLookup_Employee->count(), 2);
            QCOMPARE(form.DBLookup_Insurance->itemText(1), QStringLiteral("فولاد"));
            // The properties window takes its item from the shared settings list's current row.
            QCOMPARE(form.ADO_BehoofDetail, &module.ADO_BehoofDetail);
            module.ADO_BehoofDetail.last();
            form.AclProperties->trigger();
            QCOMPARE(ScriptedResponder::shownSummaries().value(0).section(u' ', 0, 3),
                     QStringLiteral("Form: خصوصیات عامل اضافه"));
        }
        {
            TForm_Fee_DefineEmployeeType form;
            QCOMPARE(form.ADO_DefineEmployeeType, &module.ADO_DefineEmployeeType);
            QCOMPARE(module.ADO_DefineEmployeeType.property("Tag").toInt(), 1);
            module.ADO_DefineEmployeeType.last();
            QCOMPARE(form.MyEdit_EmployeeName->text(), QStringLiteral("رسمی"));
        }
        QCOMPARE(module.ADO_DefineEmployeeType.property("Tag").toInt(), 0);
    }

    // The log-in's payroll settings reader: the company's personnel-code length, 6 without a settings row.
    void personnelCodeLength()
    {
        Session.ModuleFlags.ShowSalaryFee = true;
        QVERIFY(UserRoles::fRun(QStringLiteral("DELETE FROM Main.Tbl_SystemManager WHERE Company = 1")));
        FeeSession.LenPersonel = 0;
        Registry::fCallHook(QStringLiteral("TForm_Fee_Main.pDefaultValue"));
        QCOMPARE(FeeSession.LenPersonel, 6);
        QVERIFY(UserRoles::fRun(
            QStringLiteral("INSERT INTO Main.Tbl_SystemManager (Company, FeeLenPersonel) VALUES (1, 8)")));
        Registry::fCallHook(QStringLiteral("TForm_Fee_Main.pDefaultValue"));
        QCOMPARE(FeeSession.LenPersonel, 8);
    }
};

QTEST_MAIN(tst_DMSalaryFee)
#include "tst_dmsalaryfee.moc"
