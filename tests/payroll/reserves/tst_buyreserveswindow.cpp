#include "../month/MonthFixture.h"
#include "TestDatabase.h"
#include "UserRoles.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "forms/ScriptedResponder.h"
#include "month/Unit_Fee_EmployeeDate.h"
#include "reserves/Unit_Fee_BuyReserves.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

using namespace UserRoles;
using FeeReserve::Kind;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
constexpr int Officer = 3;

// The bonus item 107 and the leave item 134 valued by the decree's base pay P5 of 12,345,678; person 101
// with a full year of bonus days (the fixture's calendar has 367), person 102 with 5 days of leave in
// reserve worth 2,000,000.
const char *Seed =
    "INSERT INTO Tbl_Fee_BehoofMaster (Company, BehoofCode, FarsiBehoof, AgentTypeIndex, BehoofTypeIndex, "
    "INTypeIndex, ListType) VALUES (1, 107, 'عیدی', 0, 1, 6, 0), (1, 134, 'بازخرید مرخصی', 0, 1, 6, 0);"
    "INSERT INTO Tbl_Fee_BehoofDetail (Company, BehoofCode, EmployeeCode, CodeInsurance, FromDate, "
    "FormViewNO, "
    "ON_OFF, FormulList, FormulMerge) VALUES (1, 107, 1, 1, '1400/01/01', 107, 1, '@P5', '@P5'),"
    " (1, 134, 1, 1, '1400/01/01', 134, 1, '@P5', '@P5');"
    "INSERT INTO Tbl_Fee_FiatItems (Company, PersonelCode, FiatCode, ItemName, Amount)"
    " SELECT 1, PersonelCode, 1, 'P5', 12345678 FROM Tbl_Fee_DefinePersonel WHERE Company = 1;"
    "UPDATE Tbl_Fee_DefinePersonel SET TideTotal = 367 WHERE Company = 1 AND PersonelCode = '101';"
    "UPDATE Tbl_Fee_DefinePersonel SET DVacationSave = 5, HVacationSave = 0, MVacationSave = 0,"
    " TotVacation = 2000000 WHERE Company = 1 AND PersonelCode = '102';";

int fRowOf(QTableWidget *grid, const QString &code)
{
    for (int row = 0; row < grid->rowCount(); ++row)
        if (grid->item(row, 0)->text() == code) return row;
    return -1;
}
} // namespace

// The bonus and leave window as a user drives it: a bonus run at 10 % and a leave buy-back of 3 of 5 days,
// each stored with its figures and shown again; a run whose every person is refused says so.
class tst_BuyReservesWindow : public QObject
{
    Q_OBJECT

    static void choose(TForm_Fee_BuyReserves &form)
    {
        form.ComboBox_MonthName->setCurrentIndex(form.ComboBox_MonthNo->findText(QStringLiteral("1403/07")));
        form.DBLookupComboBox1->setCurrentIndex(form.DBLookupComboBox1->findData(1));
        form.DBLookup_Insurance->setCurrentIndex(form.DBLookup_Insurance->findData(1));
    }
    // The bonus window of the month with 101 on its list.
    static void listBonusOf101(TForm_Fee_BuyReserves &form)
    {
        form.setProperty("Tag", 4);
        form.show();
        choose(form);
        form.MyDBGrid_RPersonel->setCurrentCell(fRowOf(form.MyDBGrid_RPersonel, QStringLiteral("101")), 0);
        form.AclSelectOneExecute();
    }
    static QString stored(const QString &sql)
    {
        pRestoreInstallation();
        const QString value = fValue(sql);
        fConnectAs(1, Officer, Password);
        return value;
    }

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        Session.CompanyCode = 1;
        Session.FiscalYearName = QStringLiteral("1403");
        Session.FiscalYearStart = QStringLiteral("1403/01/01");
        Session.FiscalYearEnd = QStringLiteral("1403/12/30");
        QVERIFY(UserRoles::fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (1, 'یک'), (2, 'دو')"
            " ON CONFLICT DO NOTHING")));
        pAddUser(Officer, QStringLiteral("حسابدار حقوق"), Password, {709, 736, 739, 740});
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
        QVERIFY(
            UserRoles::fRun(QStringLiteral("UPDATE Tbl_Fee_BehoofDetail SET FormulList = NULL, FormulMerge = "
                                           "NULL; DELETE FROM Tbl_Fee_FiatItems;")));
        QVERIFY(MonthFixture::fSeed());
        QVERIFY(UserRoles::fRun(QString::fromUtf8(Seed)));
        QCOMPARE(fConnectAs(1, Officer, Password), QString());
        Session.UserCode = Officer;
        pSetRightsLookup([](int, int, int) { return true; });
        ScriptedResponder::clear();
    }

    // A run with no one chosen says so and stores nothing, rather than reporting a calculation done.
    void nobodyChosen()
    {
        TForm_Fee_BuyReserves form(Kind::Tide);
        form.setProperty("Tag", 4);
        form.show();
        choose(form);
        const QString before = fValue(QStringLiteral("SELECT count(*) FROM Tbl_Fee_BuyTide"));
        QCOMPARE(form.AclCalculateExecute(), QStringList{QStringLiteral("پرسنل مورد نظر را انتخاب کنید.")});
        QCOMPARE(ScriptedResponder::shownTexts(),
                 QStringList{QStringLiteral("پرسنل مورد نظر را انتخاب کنید.")});
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Fee_BuyTide")), before);
    }

    void bonusRun()
    {
        TForm_Fee_BuyReserves form(Kind::Tide);
        form.setProperty("Tag", 4);
        form.show();
        choose(form);
        const int at = fRowOf(form.MyDBGrid_RPersonel, QStringLiteral("101"));
        QVERIFY(at >= 0);
        QCOMPARE(form.MyDBGrid_RPersonel->item(at, 2)->text(), QStringLiteral("367.00"));
        form.MyDBGrid_RPersonel->setCurrentCell(at, 0);
        form.AclSelectOneExecute();
        form.CheckBox_Cent->setChecked(true);
        form.MyEdit_CentTax->setText(QStringLiteral("10"));
        QCOMPARE(form.AclCalculateExecute(), QStringList());
        QCOMPARE(ScriptedResponder::shownTexts().value(0),
                 QStringLiteral("عملیات محاسبه با موفقیت انجام شد"));
        const int row = fRowOf(form.MyDBGrid_LPersonel, QStringLiteral("101"));
        QVERIFY(row >= 0);
        QCOMPARE(form.MyDBGrid_LPersonel->item(row, 4)->text(), QStringLiteral("12,345,678"));
        QCOMPARE(form.MyDBGrid_LPersonel->item(row, 5)->text(), QStringLiteral("1,234,568"));
        QCOMPARE(form.MyDBGrid_LPersonel->item(row, 6)->text(), QStringLiteral("11,111,110"));
        QCOMPARE(stored(QStringLiteral("SELECT PayDate || '/' || CentTax::int || '/' || TaxTable FROM "
                                       "Tbl_Fee_BuyTide")),
                 QStringLiteral("1403/07/30/10/0"));
        // The bonus slip of the month, then the list summed up to the month.
        QCOMPARE(form.fOpenPrint(), QStringLiteral("Rep_Fee_BuyTide"));
        QCOMPARE(form.ADO_Print->recordCount(), 1);
        QCOMPARE(form.ADO_Print->valueAt(0, QStringLiteral("NameMonth")).toString(), QStringLiteral("مهر"));
        QCOMPARE(qRound64(form.ADO_Print->valueAt(0, QStringLiteral("Pay")).toDouble()), 11111110);
        form.ComboBox_Report->setCurrentIndex(1);
        form.CheckBox_Sum->setChecked(true);
        QCOMPARE(form.fOpenPrint(), QStringLiteral("Rep_Fee_BuyTideList"));
        QCOMPARE(form.ADO_Print->valueAt(0, QStringLiteral("NameMonth")).toString(), QStringLiteral("تجمعی"));
        // The bonus days still to pay fall by the days paid.
        QCOMPARE(stored(QStringLiteral("SELECT TideTotal FROM Tbl_Fee_DefinePersonel WHERE Company = 1 AND "
                                       "PersonelCode = '101'")),
                 QStringLiteral("0"));
    }

    // Under "طبق جدول" the bonus is not taxed here: the server keeps its taxable total and its exempt part,
    // which without an exempt bracket in the tax table is none, and the window says so before the run.
    void bonusByTheTaxTable()
    {
        TForm_Fee_BuyReserves form(Kind::Tide);
        listBonusOf101(form);
        form.CheckBox_TaxTable->setChecked(true);
        QCOMPARE(form.AclCalculateExecute(), QStringList());
        QCOMPARE(ScriptedResponder::shownTexts().value(0),
                 QStringLiteral("جدول مالیاتی شما دارای مبلغ معافیت مالیاتی نمی باشد ."));
        QCOMPARE(
            stored(QStringLiteral("SELECT Price::int || '/' || PriceTax::int || '/' || Pay::int || '/' || "
                                  "ContainTax::int || '/' || Exemption::int || '/' || TaxTable FROM "
                                  "Tbl_Fee_BuyTide")),
            QStringLiteral("12345678/0/12345678/12345678/0/-1"));
    }

    // The exemption of the person's tax type (20 %) takes its share off the percentage tax: 10 % of 12,345
    // is 1,234 (half to even), 987 after the exemption.
    void exemptionReducesTheTax()
    {
        pRestoreInstallation();
        QVERIFY(UserRoles::fRun(QStringLiteral(
            "UPDATE Tbl_Fee_FiatItems SET Amount = 12345 WHERE PersonelCode = '101';"
            "DELETE FROM Main.Tbl_SystemManager WHERE Company = 1;"
            "INSERT INTO Main.Tbl_SystemManager (Company, Lang, FeeTaxCode) VALUES (1, 1, 9);"
            "INSERT INTO Tbl_Fee_BehoofMaster (Company, BehoofCode, FarsiBehoof, AgentTypeIndex, "
            "BehoofTypeIndex,"
            " INTypeIndex, ListType, LinkedCodingTable) VALUES (1, 200, 'نوع مالیات', 0, 0, 5, 0, 9);"
            "INSERT INTO Tbl_Fee_FiatDetail (Company, FiatCode, PersonelCode, BehoofCode, FiatValue)"
            " VALUES (1, 1, '101', 200, 'T1');"
            "DELETE FROM Tbl_Fee_HeaderTax WHERE Company = 1;"
            "INSERT INTO Tbl_Fee_HeaderTax (Company, CodeTax, Year, EmployeeCode) VALUES (1, 1, 1403, 1);"
            "INSERT INTO tbl_fee_taxAbility (Company, CodeTax, FromDate, TaxTypeCoding, Exemption)"
            " VALUES (1, 1, '1403/01/01', 'T1', 20);")));
        QCOMPARE(fConnectAs(1, Officer, Password), QString());
        TForm_Fee_BuyReserves form(Kind::Tide);
        listBonusOf101(form);
        form.CheckBox_Cent->setChecked(true);
        form.MyEdit_CentTax->setText(QStringLiteral("10"));
        QCOMPARE(form.AclCalculateExecute(), QStringList());
        QCOMPARE(stored(QStringLiteral("SELECT Price::int || '/' || PriceTax::int || '/' || Pay::int FROM "
                                       "Tbl_Fee_BuyTide")),
                 QStringLiteral("12345/987/11358"));
    }

    void leaveBuyBack()
    {
        TForm_Fee_BuyReserves form(Kind::Vacation);
        form.setProperty("Tag", 1);
        form.show();
        choose(form);
        QVERIFY(!form.fReserveMode());
        // At the end of employment; a person still at work needs the month's work record even so.
        QVERIFY(UserRoles::fRun(QStringLiteral("INSERT INTO Tbl_Fee_MonthInfo (Company, PersonelCode, Year, "
                                               "Month, EmployeeCode, FiatCode) VALUES "
                                               "(1, '102', 1403, 7, 1, 1) ON CONFLICT DO NOTHING")));
        form.ComboBox_IndexKind->setCurrentIndex(2);
        const int at = fRowOf(form.MyDBGrid_RPersonel, QStringLiteral("102"));
        QVERIFY(at >= 0);
        QCOMPARE(form.MyDBGrid_RPersonel->item(at, 2)->text(), QStringLiteral("5.00"));
        form.MyDBGrid_RPersonel->setCurrentCell(at, 0);
        form.AclSelectOneExecute();
        const int row = fRowOf(form.MyDBGrid_LPersonel, QStringLiteral("102"));
        form.MyDBGrid_LPersonel->item(row, 2)->setText(QStringLiteral("3"));
        form.CheckBox_Cent->setChecked(true);
        form.MyEdit_CentTax->setText(QStringLiteral("10"));
        QCOMPARE(form.AclCalculateExecute(), QStringList());
        QCOMPARE(stored(QStringLiteral(
                     "SELECT IndexKind || '/' || BuyVacation::int || '/' || Price::bigint || '/' "
                     "|| PriceTax::bigint || '/' || Pay::bigint FROM Tbl_Fee_BuyVacation")),
                 QStringLiteral("3/3/1200000/120000/1080000"));
    }

    // A leave buy-back between months without the month's work record: adding the person is refused with
    // the reason and the person stays offered; a work record gone once the person is listed is refused by
    // the server's run, which names the person and does not claim success.
    void refusedRunSaysSo()
    {
        QVERIFY(UserRoles::fRun(QStringLiteral("DELETE FROM Tbl_Fee_MonthInfo WHERE PersonelCode = '102'")));
        TForm_Fee_BuyReserves form(Kind::Vacation);
        form.setProperty("Tag", 1);
        form.show();
        choose(form);
        form.ComboBox_IndexKind->setCurrentIndex(0);
        int at = fRowOf(form.MyDBGrid_RPersonel, QStringLiteral("102"));
        form.MyDBGrid_RPersonel->setCurrentCell(at, 0);
        form.AclSelectOneExecute();
        QCOMPARE(ScriptedResponder::shownTexts(),
                 QStringList{
                     QStringLiteral("کارکرد ماهیانه ثبت نشده است و فقط بااتمام فعالیت قابل محاسبه می باشد")});
        QCOMPARE(fRowOf(form.MyDBGrid_LPersonel, QStringLiteral("102")), -1);
        const QString worked =
            QStringLiteral("INSERT INTO Tbl_Fee_MonthInfo (Company, PersonelCode, Year, Month, "
                           "EmployeeCode, FiatCode) VALUES (1, '102', 1403, 7, 1, 1) ON CONFLICT DO NOTHING");
        QVERIFY(UserRoles::fRun(worked));
        at = fRowOf(form.MyDBGrid_RPersonel, QStringLiteral("102"));
        form.MyDBGrid_RPersonel->setCurrentCell(at, 0);
        form.AclSelectOneExecute();
        QVERIFY(fRowOf(form.MyDBGrid_LPersonel, QStringLiteral("102")) >= 0);
        QVERIFY(UserRoles::fRun(QStringLiteral("DELETE FROM Tbl_Fee_MonthInfo WHERE PersonelCode = '102'")));
        const QStringList lines = form.AclCalculateExecute();
        QCOMPARE(lines,
                 QStringList{QStringLiteral("برای پرسنل \"نام2 خانواده2\" کارکرد ماهیانه ثبت نشده است و فقط "
                                            "بااتمام فعالیت قابل محاسبه می باشد")});
        // Still listed, to be calculated under another kind.
        QVERIFY(fRowOf(form.MyDBGrid_LPersonel, QStringLiteral("102")) >= 0);
        QCOMPARE(fRowOf(form.MyDBGrid_RPersonel, QStringLiteral("102")), -1);
        QVERIFY(
            !ScriptedResponder::shownTexts().contains(QStringLiteral("عملیات محاسبه با موفقیت انجام شد")));
        QCOMPARE(stored(QStringLiteral("SELECT count(*) FROM Tbl_Fee_BuyVacation")), QStringLiteral("0"));
    }

    // Adding all to a leave buy-back is refused whole, naming them, while any has a calculated payslip of
    // the month; without it the persons without a work record stay offered, unnamed, and the others go.
    void addAllToLeaveBuyBack()
    {
        QVERIFY(UserRoles::fRun(QStringLiteral(
            "INSERT INTO Tbl_Fee_MonthInfo (Company, PersonelCode, Year, Month, EmployeeCode, "
            "FiatCode) VALUES (1, '101', 1403, 7, 1, 1), (1, '102', 1403, 7, 1, 1) ON CONFLICT DO NOTHING;"
            "INSERT INTO Tbl_Fee_MonthFee (Company, PersonelCode, Year, Month, OrderCode, ISFee, "
            "EmployeeCode, CodeInsurance, FiatCode) VALUES (1, '101', 1403, 7, 0, 1, 1, 1, 1)")));
        TForm_Fee_BuyReserves form(Kind::Vacation);
        form.setProperty("Tag", 1);
        form.show();
        choose(form);
        form.ComboBox_IndexKind->setCurrentIndex(0);
        const int offered = form.MyDBGrid_RPersonel->rowCount();
        QVERIFY(fRowOf(form.MyDBGrid_RPersonel, QStringLiteral("101")) >= 0 &&
                fRowOf(form.MyDBGrid_RPersonel, QStringLiteral("102")) >= 0);
        form.AclSelectAllExecute();
        QCOMPARE(
            ScriptedResponder::shownTexts(),
            QStringList{QStringLiteral(" برای پرسنل به شماره 101 در ماه انتخاب شده فیش حقوقی صادر شده است")});
        QCOMPARE(form.MyDBGrid_LPersonel->rowCount(), 0);
        QVERIFY(UserRoles::fRun(QStringLiteral("DELETE FROM Tbl_Fee_MonthFee")));
        ScriptedResponder::clear();
        form.AclSelectAllExecute();
        QCOMPARE(ScriptedResponder::shownTexts(), QStringList());
        QCOMPARE(form.MyDBGrid_LPersonel->rowCount(), 2);
        QVERIFY(fRowOf(form.MyDBGrid_LPersonel, QStringLiteral("101")) >= 0 &&
                fRowOf(form.MyDBGrid_LPersonel, QStringLiteral("102")) >= 0);
        QCOMPARE(form.MyDBGrid_RPersonel->rowCount(), offered - 2);
        QCOMPARE(fRowOf(form.MyDBGrid_RPersonel, QStringLiteral("102")), -1);
        QVERIFY(UserRoles::fRun(QStringLiteral("DELETE FROM Tbl_Fee_MonthInfo")));
    }
};

QTEST_MAIN(tst_BuyReservesWindow)
#include "tst_buyreserveswindow.moc"
