#include "../month/MonthFixture.h"
#include "TestDatabase.h"
#include "UserRoles.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "forms/ScriptedResponder.h"
#include "month/Unit_Fee_EmployeeDate.h"
#include "reserves/Unit_Fee_FeePayType.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
constexpr int Officer = 3;  // the payslip's calculation, a payment's edit
constexpr int Viewer = 4;   // the menu item only
constexpr int Stranger = 7; // the officer's rights in company 2

// Payslips of Mehr 1403 for 101 (type 1) and 102 (type 2); 101 has an active account at bank 1 branch "11"
// and another at bank 2; a payment outside the work record to 104.
const char *Seed =
    "DELETE FROM Tbl_Fee_DetailExtendedPay; DELETE FROM Tbl_Fee_HeaderExtendedPay;"
    "DELETE FROM Tbl_Fee_PersonelAccount; DELETE FROM Tbl_Fee_DefineAccount; DELETE FROM Tbl_Acc_DefineArm;"
    "DELETE FROM Tbl_Acc_DefineBank;"
    "INSERT INTO Tbl_Fee_DefineEmployeeType (Company, EmployeeCode, EmployeeName) VALUES (1, 2, 'رسمی');"
    "INSERT INTO Tbl_Acc_DefineBank (Company, RecNo, NameBank) VALUES (1, 1, 'ملی'), (1, 2, 'ملت');"
    "INSERT INTO Tbl_Acc_DefineArm (Company, RecNo, RefBank, CodeArm, NameArm) VALUES (1, 1, 1, '11', "
    "'مرکزی');"
    "INSERT INTO Tbl_Fee_DefineAccount (Company, RecNo, NameAccount) VALUES (1, 1, 'حقوق'), (1, 2, 'پس "
    "انداز');"
    "INSERT INTO Tbl_Fee_PersonelAccount (Company, PersonelCode, RowNo, RNAccount, CodeBank, CodeArm, "
    "AccountNumber, Active) VALUES (1, '101', 1, 2, 2, NULL, '222', 0), (1, '101', 2, 1, 1, '11', '111', 1);"
    "INSERT INTO Tbl_Fee_MonthFee (Company, PersonelCode, Year, Month, OrderCode, ISFee, EmployeeCode, "
    "CodeInsurance, FiatCode, Pay, PayType) VALUES (1, '101', 1403, 7, 0, 1, 1, 1, 1, 5000000, 0),"
    " (1, '102', 1403, 7, 0, 1, 2, 1, 1, 7000000, 0);"
    "INSERT INTO Tbl_Fee_HeaderExtendedPay (Company, OrderCode, EmployeeCode, CodeInsurance, PayDate, Year, "
    "BehoofCode) VALUES (1, 1, 1, 1, '1403/07/20', 1403, 109);"
    "INSERT INTO Tbl_Fee_DetailExtendedPay (Company, OrderCode, PersonelCode, Price, PriceTax, Pay) VALUES "
    "(1, 1, '104', 3000, 0, 3000);";

int fRowOf(QTableWidget *grid, const QString &code)
{
    for (int row = 0; row < grid->rowCount(); ++row)
        if (grid->item(row, 0)->text() == code) return row;
    return -1;
}
} // namespace

// The payment-method report: the run's persons move to the list of their method, each with the bank
// account a bank file would pay (the active one first), the lists per method read back, and a blank date
// or a user without the run's right changes nothing; another company's user reads none of the rows.
class tst_FeePayTypeWindow : public QObject
{
    Q_OBJECT

    static QString methods()
    {
        pRestoreInstallation();
        const QString value = fValue(QStringLiteral("SELECT string_agg(PersonelCode || ':' || PayType, ' ' "
                                                    "ORDER BY PersonelCode) FROM (SELECT PersonelCode, "
                                                    "PayType FROM Tbl_Fee_MonthFee UNION ALL SELECT "
                                                    "PersonelCode, PayType FROM Tbl_Fee_DetailExtendedPay) "
                                                    "r"));
        fConnectAs(1, Officer, Password);
        return value;
    }

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        Session.CompanyCode = 1;
        Session.TodaySolar = QStringLiteral("1403/07/30");
        QVERIFY(UserRoles::fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (1, 'یک'), (2, 'دو')"
            " ON CONFLICT DO NOTHING")));
        pAddUser(Officer, QStringLiteral("حسابدار حقوق"), Password, {699, 701, 703});
        pAddUser(Viewer, QStringLiteral("بیننده"), Password, {701});
        pAddUser(Stranger, QStringLiteral("غریبه"), Password, {699, 701, 703}, 2);
        ScriptedResponder::start();
    }

    void cleanupTestCase()
    {
        ScriptedResponder::stop();
        pRestoreInstallation();
        pDropRoles();
        TestDatabase::pDrop();
    }

    void init()
    {
        pRestoreInstallation();
        QVERIFY(MonthFixture::fSeed());
        QVERIFY(UserRoles::fRun(QString::fromUtf8(Seed)));
        QCOMPARE(fConnectAs(1, Officer, Password), QString());
        Session.UserCode = Officer;
        pSetRightsLookup([](int, int, int) { return true; });
        pSetPayrollMonth(QStringLiteral("1403/07"), QStringLiteral("مهر"));
        pSetPayrollEmployeeType(1, QStringLiteral("قراردادی"));
        ScriptedResponder::clear();
    }

    void payslipsGetTheirMethod()
    {
        TForm_Fee_FeePayType form;
        form.setProperty("Tag", 0);
        form.show();
        QCOMPARE(form.windowTitle(),
                 QStringLiteral("گزارش نحوه پرداخت حقوق (مهر ماه / 1403) (استخدامی نوع قراردادی)"));
        QCOMPARE(form.MyDBGrid_PersonelList->rowCount(), 1);
        form.CheckBox_AllEmployee->setChecked(true);
        QCOMPARE(form.MyDBGrid_PersonelList->rowCount(), 2);
        form.MyEdit_Date->clear();
        form.SelectAll(1);
        QCOMPARE(ScriptedResponder::shownTexts(), QStringList{QStringLiteral("تاریخ پرداخت مشخص نشده !")});
        QCOMPARE(methods(), QStringLiteral("101:0 102:0 104:0"));
        form.MyEdit_Date->setText(QStringLiteral("1403/07/30"));
        form.MyDBGrid_PersonelList->setCurrentCell(fRowOf(form.MyDBGrid_PersonelList, QStringLiteral("101")),
                                                   0);
        form.SelectOne(1);
        form.MyDBGrid_PersonelList->setCurrentCell(0, 0);
        form.SelectOne(2);
        QCOMPARE(methods(), QStringLiteral("101:1 102:2 104:0"));
        const int row = fRowOf(form.MyDBGrid_FeePayType, QStringLiteral("101"));
        QCOMPARE(form.MyDBGrid_FeePayType->item(row, 3)->text(), QStringLiteral("پرداخت از طريق بانک"));
        QCOMPARE(form.MyDBGrid_FeePayType->item(row, 4)->text(), QStringLiteral("ملی"));
        QCOMPARE(form.MyDBGrid_FeePayType->item(row, 5)->text(), QStringLiteral("مرکزی"));
        QCOMPARE(form.MyDBGrid_FeePayType->item(row, 6)->text(), QStringLiteral("111"));
        QCOMPARE(form.MyDBGrid_FeePayType->item(row, 7)->text(), QStringLiteral("5,000,000"));
        // The bank list of bank 1, the cash box's, and all with the method's name as an eighth column.
        form.pOpenReport(1, 1, QStringLiteral("11"));
        QCOMPARE(form.ADO_PayTypeReport->recordCount(), 1);
        form.pOpenReport(1, 2);
        QCOMPARE(form.ADO_PayTypeReport->recordCount(), 0);
        form.pOpenReport(1, 2, {}, false); // the first account entered, not the active one
        QCOMPARE(form.ADO_PayTypeReport->recordCount(), 1);
        form.pOpenReport(2);
        QCOMPARE(form.ADO_PayTypeReport->valueAt(0, QStringLiteral("PersonelCode")).toString(),
                 QStringLiteral("102"));
        QCOMPARE(form.ADO_PayTypeReport->columnCount(), 7);
        form.pOpenReport(4);
        QCOMPARE(form.ADO_PayTypeReport->recordCount(), 2);
        QCOMPARE(form.ADO_PayTypeReport->columnCount(), 8);
        form.MyDBGrid_FeePayType->setCurrentCell(fRowOf(form.MyDBGrid_FeePayType, QStringLiteral("102")), 0);
        form.AclDeSelectOneExecute();
        QCOMPARE(methods(), QStringLiteral("101:1 102:0 104:0"));
    }

    // A payment outside the work record is one run of its own; a user without its edit right and another
    // company's user change nothing.
    void paymentRunAndWhoMay()
    {
        TForm_Fee_FeePayType form;
        form.setProperty("Tag", 1);
        form.setProperty("OrderCode", 1);
        form.setProperty("PayDate", QStringLiteral("1403/07/20"));
        form.show();
        QCOMPARE(form.MyDBGrid_PersonelList->rowCount(), 1);
        form.SelectAll(3);
        QCOMPARE(methods(), QStringLiteral("101:0 102:0 104:3"));
        QCOMPARE(fConnectAs(1, Viewer, Password), QString());
        form.AclDeSelectAllExecute();
        QVERIFY2(ScriptedResponder::shownTexts().value(0).contains(QStringLiteral("703")),
                 qPrintable(ScriptedResponder::shownTexts().join(u'|')));
        QCOMPARE(methods(), QStringLiteral("101:0 102:0 104:3"));
        QCOMPARE(fConnectAs(2, Stranger, Password), QString());
        QString rows;
        QCOMPARE(fUserMessage(QStringLiteral(
                                  "SELECT count(*) FROM dbo.Fun_Fee_PayTypeList(1, 1, 0, 0, 0, 0, 1, true)"),
                              {}, &rows),
                 QString());
        QCOMPARE(rows, QStringLiteral("0"));
        QVERIFY(fUserMessage(
                    QStringLiteral("SELECT dbo.SP_Fee_PayTypeSet('Extended', 1, 0, 0, 1, ARRAY['104'], 0)"))
                    .contains(QStringLiteral("session")));
        QCOMPARE(methods(), QStringLiteral("101:0 102:0 104:3"));
    }
};

QTEST_MAIN(tst_FeePayTypeWindow)
#include "tst_feepaytypewindow.moc"
