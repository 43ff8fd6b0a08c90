#include "PayrollPostingRows.h"
#include "TestDatabase.h"
#include "UserRoles.h"
#include "controls/MyEdit.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "forms/ScriptedResponder.h"
#include "tax/Unit_Fee_DefineArmTax.h"

#include <QAction>
#include <QComboBox>
#include <QTest>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
constexpr int Officer = 3; // keeps tax offices and posts payroll vouchers
const QList<int> OfficerRights{637, 638, 639, 640, 729, 730, 731, 732, 734, 735, 699, 717};
const QString Month1 = QStringLiteral("[{\"Kind\": 1, \"Year\": 1403, \"Month\": 1, \"PayDate\": \"\","
                                      " \"BehoofCode\": 0, \"FiatValue\": \"0\"}]");
} // namespace

// A tax office's account is a company detail account, in the window, on the server and in the payroll
// voucher: the account the office is saved with is the one its persons' withheld tax is posted to. Detail
// account 6 is both a person ("1006") and a company ("6001"); 8 is only a person.
class tst_TaxOfficePosting : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        Session.CompanyCode = 1;
        QVERIFY(
            fRun(QStringLiteral("INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (1, 'یک')"
                                " ON CONFLICT DO NOTHING")));
        pAddUser(Officer, QStringLiteral("حسابدار حقوق"), Password, OfficerRights);
        pPayrollPostingRows();
        pPayrollPostingPayslips();
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Acc_DefineMoein (Company, RecNo, RefTotal, CodeMoein, NameMoein, Formal, Active)"
            " VALUES (1, 13, 21, '2103', 'مالیات پرداختنی', '{3}', 1);"
            "INSERT INTO Tbl_Fee_BehoofMaster (Company, BehoofCode, FarsiBehoof, LatinBehoof, AgentTypeIndex)"
            " VALUES (1, 119, 'مالیات', 'P119', 1);"
            "INSERT INTO Tbl_Fee_BehoofDetail (Company, BehoofCode, EmployeeCode, CodeInsurance, "
            "SelectAccount)"
            " VALUES (1, 119, 1, 1, 1);"
            "INSERT INTO Tbl_Fee_OperatorMoein (Company, EmployeeCode, CodeInsurance, CodeOperator, "
            "LatinOperator,"
            " IndexTypeCostCenter, CodeOrder, CodeMoein, RNMoein) VALUES (1, 1, 1, 119, 'P119', 0, 1, "
            "'2103', 13);"
            "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona) VALUES"
            " (1, 6, '1006', 'همنام'), (1, 8, '1008', 'فقط شخص');"
            "INSERT INTO Tbl_Acc_DefineCompany (Company, RecNo, CodeCompany, NameCompany) VALUES"
            " (1, 6, '6001', 'اداره امور مالیاتی غرب');"
            "INSERT INTO Tbl_Main_Geography (Company, Child, Parent, Code, Name) VALUES (1, 11, 11, '021', "
            "'تهران');"
            "INSERT INTO Tbl_Fee_MonthFeeItems (Company, PersonelCode, Year, Month, OrderCode, ItemName, "
            "Amount)"
            " VALUES (1, '1', 1403, 1, 0, 'P119', 50001), (1, '2', 1403, 1, 0, 'P119', 40000);"
            "UPDATE Tbl_Fee_MonthFee m SET SumUnder = SumUnder + s.Under, Pay = Pay - s.Under FROM (SELECT"
            " PersonelCode, sum(Amount) AS Under FROM Tbl_Fee_MonthFeeItems WHERE ItemName = 'P119'"
            " GROUP BY PersonelCode) s WHERE s.PersonelCode = m.PersonelCode;"
            "UPDATE Main.Tbl_SystemManager SET Fee_Acc_Tax = 1 WHERE Company = 1;")));
        ScriptedResponder::start();
    }

    void cleanupTestCase()
    {
        ScriptedResponder::stop();
        pRestoreInstallation();
        pDropRoles();
        TestDatabase::pDrop();
    }

    void officeAccountIsPosted()
    {
        QCOMPARE(fConnectAs(1, Officer, Password), QString());
        Session.UserCode = Officer;
        pSetRightsLookup([](int, int, int) { return true; });
        int office = 0;
        {
            TForm_Fee_DefineArmTax form;
            // The picker offers the company accounts, not the persons.
            QVERIFY(form.ComboBox_Company->findData(6) > 0);
            QCOMPARE(form.ComboBox_Company->findData(8), -1);
            QVERIFY(form.ComboBox_Company->itemText(form.ComboBox_Company->findData(6)).contains(u"6001"));
            form.AclNew->trigger();
            form.MyEdit_NoArm->setText(QStringLiteral("70"));
            form.MyEdit_NameArm->setText(QStringLiteral("اداره هفت"));
            form.ComboBox_City->setCurrentIndex(form.ComboBox_City->findData(11));
            form.MyEdit_FileNO->setText(QStringLiteral("111111111111"));
            form.ComboBox_Company->setCurrentIndex(form.ComboBox_Company->findData(6));
            form.AclOk->trigger();
            QVERIFY2(!form.AclOk->isEnabled(), qPrintable(ScriptedResponder::shownTexts().join(u'\n')));
            office = form.vCodeArm;
            QCOMPARE(form.ADO_DefineArmTax->value(QStringLiteral("NameCompany")).toString(),
                     QStringLiteral("اداره امور مالیاتی غرب"));
            // Another office may not take the code; the office itself keeps it when changed.
            ScriptedResponder::clear();
            form.AclNew->trigger();
            form.MyEdit_NoArm->setText(QStringLiteral("70"));
            form.AclOk->trigger();
            QVERIFY(form.AclOk->isEnabled());
            QCOMPARE(ScriptedResponder::shownTexts(), QStringList{QStringLiteral("کد شعبه  تکراري مي باشد")});
            form.AclUndo->trigger();
            ScriptedResponder::clear();
            form.AclEdit->trigger();
            form.MyEdit_TeleArm->setText(QStringLiteral("7"));
            form.AclOk->trigger();
            QVERIFY2(!form.AclOk->isEnabled(), qPrintable(ScriptedResponder::shownTexts().join(u'\n')));
        }
        QVERIFY(office > 0);
        // A person's account is no office's, whoever writes it.
        const QString refused =
            fUserMessage(QStringLiteral("UPDATE Tbl_Fee_DefineArmTax SET Acc_RNCompany = 8 WHERE Company = 1"
                                        " AND CodeArm = ?"),
                         {office});
        QVERIFY2(refused.contains(QStringLiteral("تفصیلی انتخاب شده معتبر نمی باشد")), qPrintable(refused));
        pRestoreInstallation();
        QCOMPARE(fValue(QStringLiteral("SELECT Acc_RNCompany FROM Tbl_Fee_DefineArmTax WHERE CodeArm = ?"),
                        {office}),
                 QStringLiteral("6"));
        QVERIFY(
            fRun(QStringLiteral("INSERT INTO Main.Tbl_FormsObjectData (Company, RefForm, RefBehoof, RefRecNo,"
                                " RecGroup, Data) VALUES (1, 100045, 285, '1', 9501, ?),"
                                " (1, 100045, 285, '2', 9502, ?)"),
                 {QString::number(office), QString::number(office)}));
        // The voucher's tax line takes the office's company account, with the month's whole withheld tax.
        QCOMPARE(fConnectAs(1, Officer, Password), QString());
        QString totals;
        QCOMPARE(fUserMessage(QStringLiteral("SELECT SumDebtor || '/' || SumCreditor FROM"
                                             " dbo.SP_Fee_BuildPosting(1, '1403/01/01', ?::jsonb)"),
                              {Month1}, &totals),
                 QString());
        QCOMPARE(totals.section(u'/', 0, 0), totals.section(u'/', 1, 1));
        QString line;
        QCOMPARE(fUserMessage(QStringLiteral("SELECT string_agg(coalesce(CodeFormal, '-') || ' ' ||"
                                             " coalesce(RNCompany::text, '-') || ' ' || trim_scale(Creditor)"
                                             " || ' ' || coalesce(Error, ''), ', ' ORDER BY AutoNumber)"
                                             " FROM Tbl_Fee_TempAccounting WHERE CodeMoein = '2103'"),
                              {}, &line),
                 QString());
        pRestoreInstallation();
        const QString withheld =
            fValue(QStringLiteral("SELECT sum(Amount) FROM Tbl_Fee_MonthFeeItems WHERE ItemName = 'P119'"));
        QCOMPARE(line.section(u' ', 0, 2), QStringLiteral("6001 6 ") + withheld);
    }
};

QTEST_MAIN(tst_TaxOfficePosting)
#include "tst_taxofficeposting.moc"
