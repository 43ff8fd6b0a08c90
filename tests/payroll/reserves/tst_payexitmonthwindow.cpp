#include "../month/MonthFixture.h"
#include "TestDatabase.h"
#include "UserRoles.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_XlsxWriter.h"
#include "forms/ScriptedResponder.h"
#include "reserves/Unit_Fee_PayExitAutomatic.h"
#include "reserves/Unit_Fee_PayExitMonth.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
constexpr int Officer = 3;

// The monthly rial item 109 of the month fixture is paid; person 101 has the tax type T50 (50 % exempt in
// the type's tax table of 1403).
const char *Seed =
    "DELETE FROM Tbl_Fee_DetailExtendedPay; DELETE FROM Tbl_Fee_HeaderExtendedPay; DELETE FROM "
    "Tbl_Fee_FiatDetail; DELETE FROM tbl_fee_taxAbility; DELETE FROM Tbl_Fee_HeaderTax;"
    "DELETE FROM Main.Tbl_SystemManager WHERE Company = 1;"
    "INSERT INTO Main.Tbl_SystemManager (Company, Lang, FeeTaxCode) VALUES (1, 1, 9);"
    "INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, FiscalYear, StartFiscalYear, EndFiscalYear)"
    " SELECT 91, 1, '1403', '1403/01/01', '1403/12/30' WHERE NOT EXISTS (SELECT 1 FROM "
    "Tbl_Main_DefineFiscalYear WHERE Company = 1 AND StartFiscalYear = '1403/01/01');"
    "INSERT INTO Tbl_Fee_BehoofMaster (Company, BehoofCode, FarsiBehoof, AgentTypeIndex, BehoofTypeIndex,"
    " INTypeIndex, ListType, LinkedCodingTable) VALUES (1, 200, 'نوع مالیات', 0, 0, 5, 0, 9);"
    "INSERT INTO Tbl_Fee_FiatDetail (Company, FiatCode, PersonelCode, BehoofCode, FiatValue)"
    " VALUES (1, 1, '101', 200, 'T50');"
    "INSERT INTO Tbl_Fee_HeaderTax (Company, CodeTax, Year, EmployeeCode) VALUES (1, 1, 1403, 1);"
    "INSERT INTO tbl_fee_taxAbility (Company, CodeTax, FromDate, TaxTypeCoding, Exemption)"
    " VALUES (1, 1, '1403/01/01', 'T50', 50);";

int fRowOf(QTableWidget *grid, const QString &code)
{
    for (int row = 0; row < grid->rowCount(); ++row)
        if (grid->item(row, 0)->text() == code) return row;
    return -1;
}

QString fWorkbook(const QTemporaryDir &dir, const QList<QVariantList> &rows)
{
    XlsxWorkbook book;
    book.sheets << XlsxSheet();
    book.sheets[0].name = QStringLiteral("Sheet1");
    book.sheets[0].setValue(0, 0, QStringLiteral("کد پرسنلی"));
    book.sheets[0].setValue(0, 1, QStringLiteral("مبلغ"));
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size(); ++c)
            book.sheets[0].setValue(r + 1, c, rows[r][c]);
    const QString path = dir.filePath(QStringLiteral("pay.xlsx"));
    QString error;
    if (!fWriteXlsx(path, book, error)) return {};
    return path;
}
} // namespace

// The payments window as the officer drives it: a payment read from a workbook (unknown persons, amounts
// that are not whole rials and persons paid already on the date are listed with their reason, a code
// written to get round the query stays a code), taxed at 10 % with the exemption, stored in one save and
// shown again; an edit keeps what the payment-method report set, and a removal takes the payment.
class tst_PayExitMonthWindow : public QObject
{
    Q_OBJECT

    static void choose(TForm_Fee_PayExitMonth &form)
    {
        form.DBLookupComboBox1->setCurrentIndex(form.DBLookupComboBox1->findData(1));
        form.DBLookup_Insurance->setCurrentIndex(form.DBLookup_Insurance->findData(1));
        form.DataDataChange();
    }
    static void startNew(TForm_Fee_PayExitMonth &form)
    {
        form.AclNewExecute();
        form.MyEdit_PayDate->setText(QStringLiteral("1403/07/20"));
        form.MyEdit_Behoof->setCurrentIndex(form.MyEdit_Behoof->findData(109));
    }
    static QString stored()
    {
        pRestoreInstallation();
        const QString value = fValue(
            QStringLiteral("SELECT string_agg(d.PersonelCode || ':' || d.Price::bigint || '/' || "
                           "trim_scale(d.PriceTax) || '/' "
                           "|| trim_scale(d.Pay) || '/' || d.PayType, ' ' ORDER BY d.PersonelCode) FROM "
                           "Tbl_Fee_DetailExtendedPay d"));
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
        Session.TodaySolar = QStringLiteral("1403/07/20");
        QVERIFY(UserRoles::fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (1, 'یک'), (2, 'دو')"
            " ON CONFLICT DO NOTHING")));
        pAddUser(Officer, QStringLiteral("حسابدار حقوق"), Password, {701, 702, 703, 704});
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
        QVERIFY(UserRoles::fRun(QStringLiteral(
            "DELETE FROM Tbl_Fee_DetailExtendedPay; DELETE FROM Tbl_Fee_HeaderExtendedPay; DELETE FROM "
            "Tbl_Fee_FiatDetail;")));
        QVERIFY(MonthFixture::fSeed());
        QVERIFY(UserRoles::fRun(QString::fromUtf8(Seed)));
        QCOMPARE(fConnectAs(1, Officer, Password), QString());
        Session.UserCode = Officer;
        pSetRightsLookup([](int, int, int) { return true; });
        ScriptedResponder::clear();
    }

    void workbookPaymentStoredAndShown()
    {
        // Person 102 was paid the item on the date by an earlier payment.
        {
            TForm_Fee_PayExitMonth form;
            form.show();
            choose(form);
            startNew(form);
            const int at = fRowOf(form.DBGrid_BfPersonel, QStringLiteral("102"));
            QVERIFY(at >= 0);
            form.DBGrid_BfPersonel->setCurrentCell(at, 0);
            form.AclSelectOneExecute();
            form.DBGrid_AFPersonel->item(0, 2)->setText(QStringLiteral("5000"));
            QVERIFY(form.AclOKExecute());
        }
        QTemporaryDir dir;
        const QString path = fWorkbook(dir, {{101.0, 12345.0},
                                             {QStringLiteral("1' OR '1'='1"), 1000.0},
                                             {QStringLiteral("999"), 1000.0},
                                             {QStringLiteral("104"), QStringLiteral("12.5")},
                                             {QStringLiteral("102"), 7000.0},
                                             {QStringLiteral("104"), 20000.0},
                                             {QString(), 1.0},
                                             {QStringLiteral("105"), 1.0}});
        QVERIFY(!path.isEmpty());
        TForm_Fee_PayExitMonth form;
        form.show();
        choose(form);
        QCOMPARE(form.DBGrid_ListHeader->rowCount(), 1);
        startNew(form);
        form.RadioButton_SeeTaxTrue->setChecked(true);
        form.MyEdit_CentTax->setText(QStringLiteral("10"));
        ScriptedResponder::clear();
        QCOMPARE(form.fImportWorkbook(path),
                 QStringList({QStringLiteral(" شماره پرسنلی 1' OR '1'='1 در لیست افراد وجود ندارد !"),
                              QStringLiteral(" شماره پرسنلی 999 در لیست افراد وجود ندارد !"),
                              QStringLiteral(" شماره پرسنلی 104 مبلغ نامعتبر دارد !"),
                              QStringLiteral(" شماره پرسنلی 102 در لیست پرداختها وجود دارد !")}));
        // The row after the empty code is not read.
        QCOMPARE(form.DBGrid_AFPersonel->rowCount(), 2);
        QCOMPARE(fRowOf(form.DBGrid_AFPersonel, QStringLiteral("105")), -1);
        const int row = fRowOf(form.DBGrid_AFPersonel, QStringLiteral("101"));
        QCOMPARE(form.DBGrid_AFPersonel->item(row, 2)->text(), QStringLiteral("12,345"));
        QCOMPARE(form.DBGrid_AFPersonel->item(row, 3)->text(), QStringLiteral("617"));
        QCOMPARE(form.DBGrid_AFPersonel->item(row, 4)->text(), QStringLiteral("11,728"));
        QVERIFY(form.AclOKExecute());
        QCOMPARE(stored(), QStringLiteral("101:12345/617/11728/0 102:5000/0/5000/0 104:20000/2000/18000/0"));
        QVERIFY(!form.fEditing());
        QCOMPARE(form.DBGrid_ListHeader->rowCount(), 2);
        QCOMPARE(form.DBGrid_AFPersonel->rowCount(), 2);
        QCOMPARE(form.DBGrid_ListHeader->item(form.DBGrid_ListHeader->currentRow(), 2)->text(),
                 QStringLiteral("مشمول مالیات"));
    }

    // The payment-method report's choice stays through an edit; a person with the month's payslip is not
    // added; the removal takes the payment.
    void editKeepsPayTypeAndDeleteRemoves()
    {
        TForm_Fee_PayExitMonth form;
        form.show();
        choose(form);
        startNew(form);
        form.DBGrid_BfPersonel->setCurrentCell(fRowOf(form.DBGrid_BfPersonel, QStringLiteral("101")), 0);
        form.AclSelectOneExecute();
        form.DBGrid_AFPersonel->item(0, 2)->setText(QStringLiteral("1000000"));
        QCOMPARE(form.DBGrid_AFPersonel->item(0, 2)->text(), QStringLiteral("1,000,000"));
        QVERIFY(form.AclOKExecute());
        QVERIFY(UserRoles::fRun(
            QStringLiteral("SELECT dbo.SP_Fee_PayTypeSet('Extended', 1, 0, 0, %1, ARRAY['101'], 2)")
                .arg(form.fOrderCode())));
        QVERIFY(UserRoles::fRun(QStringLiteral(
            "INSERT INTO Tbl_Fee_MonthFee (Company, PersonelCode, Year, Month, OrderCode, ISFee, "
            "EmployeeCode, CodeInsurance, FiatCode) VALUES (1, '104', 1403, 7, 0, 0, 1, 1, 1)")));
        form.AclEditExecute();
        QVERIFY(form.fEditing());
        form.DBGrid_AFPersonel->item(0, 2)->setText(QStringLiteral("2000000"));
        ScriptedResponder::clear();
        form.DBGrid_BfPersonel->setCurrentCell(fRowOf(form.DBGrid_BfPersonel, QStringLiteral("104")), 0);
        form.AclSelectOneExecute();
        QCOMPARE(ScriptedResponder::shownTexts().value(0),
                 QStringLiteral("برای این پرسنل محاسبه فیش انجام شده است."));
        QVERIFY(form.AclOKExecute());
        QCOMPARE(stored(), QStringLiteral("101:2000000/0/2000000/2"));
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        form.AclDeleteExecute();
        QCOMPARE(stored(), QString());
        QCOMPARE(form.DBGrid_ListHeader->rowCount(), 0);
        QCOMPARE(form.fOrderCode(), 0);
    }

    // The calculation parameters: a fixed amount for everyone, then 10 of 30 days of the decree items
    // 20,000,000 and 5,000,000 (8,333,333); the parameters are kept with the payment.
    void automaticAmounts()
    {
        pRestoreInstallation();
        QVERIFY(UserRoles::fRun(
            QStringLiteral("INSERT INTO Tbl_Fee_BehoofMaster (Company, BehoofCode, FarsiBehoof, "
                           "AgentTypeIndex, BehoofTypeIndex, "
                           "INTypeIndex, ListType) VALUES (1, 6, 'حق مسکن', 0, 0, 6, 0);"
                           "INSERT INTO Tbl_Fee_BehoofDetail (Company, BehoofCode, EmployeeCode, "
                           "CodeInsurance, FromDate, FormViewNO, "
                           "ON_OFF) VALUES (1, 6, 1, 1, '1400/01/01', 6, 1);"
                           "DELETE FROM Tbl_Fee_FiatItems; INSERT INTO Tbl_Fee_FiatItems (Company, "
                           "PersonelCode, FiatCode, ItemName, "
                           "Amount) VALUES (1, '101', 1, 'P5', 20000000), (1, '101', 1, 'P6', 5000000)")));
        QCOMPARE(fConnectAs(1, Officer, Password), QString());
        TForm_Fee_PayExitMonth form;
        form.show();
        choose(form);
        startNew(form);
        form.AclSelectAllExecute();
        QVERIFY(form.DBGrid_AFPersonel->rowCount() >= 2);
        TForm_Fee_PayExitAutomatic *automatic = form.fAutomatic();
        QVERIFY(automatic);
        automatic->MyEdit_FixPrice->setText(QStringLiteral("1,000,000"));
        Q_EMIT automatic->AclAutomatic();
        for (int row = 0; row < form.DBGrid_AFPersonel->rowCount(); ++row)
            QCOMPARE(form.DBGrid_AFPersonel->item(row, 2)->text(), QStringLiteral("1,000,000"));
        automatic->MyEdit_FixPrice->clear();
        automatic->MyEdit_DayFiat->setText(QStringLiteral("10"));
        automatic->MyEdit_CountCalc->setText(QStringLiteral("30"));
        int ticked = 0;
        for (int i = 0; i < automatic->CheckListBox_ListFiat->count(); ++i) {
            const int code = automatic->CheckListBox_ListFiat->item(i)->data(Qt::UserRole).toInt();
            if (code != 5 && code != 6) continue;
            automatic->CheckListBox_ListFiat->item(i)->setCheckState(Qt::Checked); // each tick computes
            ++ticked;
        }
        QCOMPARE(ticked, 2);
        QCOMPARE(
            form.DBGrid_AFPersonel->item(fRowOf(form.DBGrid_AFPersonel, QStringLiteral("101")), 2)->text(),
            QStringLiteral("8,333,333"));
        // The others have no decree amounts: nothing to pay, and the save says whom.
        for (int row = form.DBGrid_AFPersonel->rowCount() - 1; row >= 0; --row)
            if (form.DBGrid_AFPersonel->item(row, 0)->text() != u"101")
                form.DBGrid_AFPersonel->removeRow(row);
        QVERIFY(form.AclOKExecute());
        pRestoreInstallation();
        QCOMPARE(
            fValue(QStringLiteral("SELECT DayFiat || '/' || CountCalc || '/' || ListFiat || '/' || FixPrice "
                                  "FROM Tbl_Fee_HeaderExtendedPay")),
            QStringLiteral("10/30/{5}{6}/"));
        QCOMPARE(stored(), QStringLiteral("101:8333333/0/8333333/0"));
    }
};

QTEST_MAIN(tst_PayExitMonthWindow)
#include "tst_payexitmonthwindow.moc"
