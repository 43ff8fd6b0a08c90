#include "FormMessages.h"
#include "PayslipFixture.h"
#include "PdfText.h"
#include "TestDatabase.h"
#include "Unit_Fee_Module.h"
#include "controls/MyDBGrid.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "forms/ScriptedResponder.h"
#include "payslip/Unit_Fee_CalculateFee.h"
#include "payslip/Unit_Fee_PersonelMonthFee.h"
#include "session/Unit_DM_Main.h"
#include "session/Unit_Main_PrintSetup.h"

#include <QAction>
#include <QComboBox>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace PayslipFixture;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
constexpr int Officer = 3;   // lists, calculates, issues, removes
constexpr int Viewer = 4;    // opens the window only
constexpr int Stranger = 7;  // the officer's rights in company 2
constexpr int Publisher = 5; // the officer's rights and the web publication's

// Persons 104 and 105 join 101 in Mehr with a full month and a decree base of their own.
const char *MorePersons =
    "INSERT INTO Tbl_Fee_MonthInfo (Company, PersonelCode, Year, Month, EmployeeCode, FiatCode)"
    " VALUES (1, '104', 1403, 7, 1, 1), (1, '105', 1403, 7, 1, 1);"
    "INSERT INTO Tbl_Fee_MonthInfoItems (Company, PersonelCode, Year, Month, ItemName, Amount)"
    " VALUES (1, '104', 1403, 7, 'P100', 30), (1, '105', 1403, 7, 'P100', 30);"
    "INSERT INTO Tbl_Fee_FiatItems (Company, PersonelCode, FiatCode, ItemName, Amount)"
    " SELECT 1, p, f.FiatCode, 'P5', 24000000 FROM unnest(ARRAY['104', '105']) p"
    " JOIN Tbl_Fee_FiatMaster f ON f.Company = 1 AND f.PersonelCode = p AND f.FiatCode = 1;";

QString listed()
{
    return fValue(QStringLiteral("SELECT string_agg(PersonelCode || ':' || ISFee || Issued, ',' ORDER BY "
                                 "PersonelCode) FROM Tbl_Fee_MonthFee WHERE Company = 1 AND Year = 1403 AND "
                                 "Month = 7 AND OrderCode = 0"));
}
} // namespace

// The payslip issue window and its run, as the payroll officer's own role on the month's fixture: persons
// put on the month's list and taken off, the list calculated by the run on its own connection with a
// stop between persons, issued and printed; the server refuses the same steps to a role without their
// rights or of another company; and a run whose server session is killed mid-person leaves every
// payslip either as it was or as the run made it.
class tst_PayslipIssue : public QObject
{
    Q_OBJECT

    static std::unique_ptr<TForm_Fee_PersonelMonthFee> open()
    {
        auto form = std::make_unique<TForm_Fee_PersonelMonthFee>();
        form->ComboBox_MonthName->setCurrentIndex(6);
        form->DataDataChange();
        return form;
    }

    // Starts the run while the installation holds 104's payslip row: the run deletes that payslip's
    // items, then waits inside the person's transaction until the holder's transaction ends.
    static bool fRunHeldAt104(TForm_Fee_CalculateFee &run)
    {
        const QSqlDatabase holder = QSqlDatabase::database(TestDatabase::Installation, false);
        return fExecText(holder, QStringLiteral("BEGIN")).ok() &&
               fExecText(holder,
                         QStringLiteral("SELECT 1 FROM Tbl_Fee_MonthFee WHERE PersonelCode = '104' AND "
                                        "Month = 7 FOR UPDATE"))
                   .ok() &&
               run.start() && fAwaitLockWait();
    }

    static QString as(int user, const QString &sql, int company = 1)
    {
        const QString error = fConnectAs(company, user, Password);
        if (!error.isEmpty()) return QStringLiteral("<connect: %1>").arg(error);
        return fUserMessage(sql);
    }

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        Session.CompanyCode = 1;
        Session.FiscalYearName = QStringLiteral("1403");
        Session.FiscalYearStart = QStringLiteral("1403/01/01");
        Session.FiscalYearEnd = QStringLiteral("1403/12/30");
        Session.TodaySolar = QStringLiteral("1403/07/15");
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (1, 'یک'), (2, 'دو')"
            " ON CONFLICT DO NOTHING")));
        pAddUser(Officer, QStringLiteral("حسابدار حقوق"), Password, {698, 699, 700});
        pAddUser(Viewer, QStringLiteral("بیننده"), Password, {698});
        pAddUser(Publisher, QStringLiteral("ناشر"), Password, {698, 699, 700, 13973});
        pAddUser(Stranger, QStringLiteral("غریبه"), Password, {698, 699, 700}, 2);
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
        QVERIFY(fReset());
        QVERIFY(fRun(QString::fromUtf8(MorePersons)));
        QCOMPARE(fConnectAs(1, Officer, Password), QString());
        Session.UserCode = Officer;
        pSetRightsLookup([](int, int, int) { return true; });
        ScriptedResponder::clear();
    }

    // The month's walk: all three persons put on the list, one taken off and put back, the list calculated
    // by the run window, issued with the pay date and printed on A5 with the message of the box.
    void monthWalk()
    {
        const auto form = open();
        QCOMPARE(form->ADO_PersonelList->recordCount(), 3);
        QCOMPARE(form->ADO_PersonelMonthFee->recordCount(), 0);
        QCOMPARE(form->MyEdit_Date->text(), QStringLiteral("1403/07/30"));
        form->AclSelectAll->trigger();
        QCOMPARE(form->ADO_PersonelList->recordCount(), 0);
        QCOMPARE(listed(), QStringLiteral("101:00,104:00,105:00"));
        QVERIFY(
            form->ADO_PersonelMonthFee->locate({QStringLiteral("PersonelCode")}, {QStringLiteral("104")}));
        form->MyDBGrid_AFPersonel->clearSelection();
        form->AclDeSelectOne->trigger();
        QCOMPARE(listed(), QStringLiteral("101:00,105:00"));
        form->AclSelectOne->trigger();
        QCOMPARE(listed(), QStringLiteral("101:00,104:00,105:00"));
        QCOMPARE(fShownMessages(), QStringList());

        TForm_Fee_CalculateFee run(1403, 7, form->fRunPersons());
        const auto outcome = run.fRun();
        QCOMPARE(outcome.calculated, 3);
        QVERIFY2(outcome.failures.isEmpty(), qPrintable(outcome.failures.join(u'\n')));
        QCOMPARE(run.ProgressBar->value(), 3);
        QCOMPARE(run.Label2->text(), QStringLiteral("با موفقیت انجام شد."));
        QVERIFY(run.BitBtn1->isEnabled());
        form->DataDataChange();
        QCOMPARE(listed(), QStringLiteral("101:10,104:10,105:10"));
        QVERIFY(
            form->ADO_PersonelMonthFee->locate({QStringLiteral("PersonelCode")}, {QStringLiteral("104")}));
        QCOMPARE(form->ADO_PersonelMonthFee->value(QStringLiteral("Pay")).toString(),
                 fValue(QStringLiteral(
                     "SELECT Pay FROM Tbl_Fee_MonthFee WHERE PersonelCode = '104' AND Month = 7")));

        form->MyEdit_Date->setText(QStringLiteral("1403/07/28"));
        form->MyEdit_Message->setText(QStringLiteral("با سپاس از همکاری شما"));
        form->AclIssue->trigger();
        // What the user typed stays after the step's refresh.
        QCOMPARE(form->MyEdit_Date->text(), QStringLiteral("1403/07/28"));
        QCOMPARE(form->MyEdit_Message->text(), QStringLiteral("با سپاس از همکاری شما"));
        QCOMPARE(fShownMessages(), QStringList{QStringLiteral("تعداد 3 فیش حقوقی صادر شد.")});
        QCOMPARE(listed(), QStringLiteral("101:11,104:11,105:11"));
        QVERIFY(form->fRunPersons().isEmpty());
        // Issued payslips are not taken off.
        ScriptedResponder::clear();
        form->AclDeSelectAll->trigger();
        QVERIFY(fShownMessages().join(u'|').contains(u"صادر شده است"));
        QCOMPARE(listed(), QStringLiteral("101:11,104:11,105:11"));
        // The issued payslips get their payment method in the payment-method report.
        ScriptedResponder::clear();
        form->AclPayType->trigger();
        QCOMPARE(ScriptedResponder::shownSummaries(),
                 QStringList{QStringLiteral("Form: گزارش نحوه پرداخت حقوق")});

        pRegisterPayrollModule(); // the print hub's fill
        TDM_Main dm;
        pRegisterPrintHooks();
        pSetRightsLookup([](int, int, int) { return true; });
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("payslips.pdf"));
        ScriptedResponder::clear();
        ScriptedResponder::queueAnswer(pdf);
        form->MyDBGrid_AFPersonel->clearSelection();
        QVERIFY(
            form->ADO_PersonelMonthFee->locate({QStringLiteral("PersonelCode")}, {QStringLiteral("104")}));
        form->P_ConfigPrint(ListPrint::Print, QStringLiteral("A5"));
        const QString text = fPdfText(pdf).simplified();
        for (const QString &shown : {QStringLiteral("فیش حقوقی"), QStringLiteral("خانواده4"),
                                     QStringLiteral("حقوق پایه"), QStringLiteral("24,000,000"),
                                     QStringLiteral("1403/07/28"), QStringLiteral("با سپاس از همکاری شما")})
            QVERIFY2(text.contains(fFoldedText(shown)), qPrintable(shown + u'\n' + text));
        QVERIFY(!text.contains(fFoldedText(QStringLiteral("خانواده1"))));
        // The message prints in the font chosen in the window, the rest in the template's.
        const auto fonts = [](const QString &file) {
            QProcess reader;
            reader.start(QStringLiteral("pdffonts"), {file});
            return reader.waitForFinished(60000) ? QString::fromUtf8(reader.readAllStandardOutput())
                                                 : QString();
        };
        QVERIFY(!fonts(pdf).contains(u"Homa"));
        ScriptedResponder::clear();
        ScriptedResponder::queueAnswer(QFont(QStringLiteral("Homa"), 14).toString());
        form->AclFont->trigger();
        QCOMPARE(ScriptedResponder::shown().value(0).kind, QStringLiteral("FontDialog"));
        const QString chosen = dir.filePath(QStringLiteral("payslips-font.pdf"));
        ScriptedResponder::queueAnswer(chosen);
        form->P_ConfigPrint(ListPrint::Print, QStringLiteral("A5"));
        const QString used = fonts(chosen);
        QVERIFY2(used.contains(u"Homa") && used.contains(u"Nazli"), qPrintable(used));
        QVERIFY(fPdfText(chosen).contains(fFoldedText(QStringLiteral("با سپاس از همکاری شما"))));
    }

    // A pay date the server refuses is told with its words; nothing is issued and no count is shown.
    void refusedIssueIsTold()
    {
        const auto form = open();
        form->AclSelectAll->trigger();
        ScriptedResponder::clear();
        form->MyEdit_Date->setText(QStringLiteral("1403/13/45"));
        form->AclIssue->trigger();
        const QString shown = fShownMessages().join(u'|');
        QVERIFY2(shown.contains(u"تاریخ صدور فیش معتبر نیست"), qPrintable(shown));
        QVERIFY2(!shown.contains(u"صادر شد."), qPrintable(shown));
        QCOMPARE(listed(), QStringLiteral("101:00,104:00,105:00"));
    }

    // A stop asked while the run writes a person (held here by a lock on its payslip row) ends the run
    // after that person: those reached are new, the rest as they were.
    void runStops()
    {
        const auto form = open();
        form->AclSelectAll->trigger();
        const QSqlDatabase holder = QSqlDatabase::database(TestDatabase::Installation, false);
        TForm_Fee_CalculateFee run(1403, 7, form->fRunPersons());
        QSignalSpy ended(&run, &TForm_Fee_CalculateFee::finished);
        QVERIFY(fRunHeldAt104(run));
        run.BitBtn_Stop->click();
        QVERIFY(!run.BitBtn1->isEnabled());
        QVERIFY(fExecText(holder, QStringLiteral("ROLLBACK")).ok());
        QVERIFY(ended.wait(60000));
        QVERIFY(run.outcome().stopped);
        QCOMPARE(run.outcome().calculated, 2);
        QCOMPARE(run.Label2->text(), QStringLiteral("پس از 2 نفر از 3 نفر متوقف شد."));
        QCOMPARE(listed(), QStringLiteral("101:10,104:10,105:00"));
    }

    // The server's rules for every writer, tried as a user role with the window's own statements.
    void refusedWriters()
    {
        const QString add = QStringLiteral("SELECT dbo.SP_Fee_AddPayslipPersons(1, 1403, 7, 1, 1, NULL)");
        QCOMPARE(as(Stranger, add, 2).contains(u"company 1 is not the session's"), true);
        QCOMPARE(as(Officer, add), QString());
        // A person the month cannot take (no work record) is refused, not added.
        QVERIFY(as(Officer, QStringLiteral("SELECT dbo.SP_Fee_AddPayslipPersons(1, 1403, 7, 1, 1, '{102}')"))
                    .contains(u"کارکرد یا حکم معتبر ندارد"));
        const QString remove =
            QStringLiteral("SELECT dbo.SP_Fee_RemovePayslipPersons(1, 1403, 7, 1, '{101,104,105}')");
        QVERIFY(as(Viewer, remove).contains(u"700"));
        QVERIFY(
            as(Viewer, QStringLiteral("SELECT dbo.SP_Fee_IssuePayslips(1, 1403, 7, 1, NULL, '1403/07/30')"))
                .contains(u"699"));
        QVERIFY(as(Viewer, QStringLiteral("SELECT dbo.SP_Fee_SavePayslipMessage(1, 1403, 7, '{101}', 'x')"))
                    .contains(u"699"));
        for (const QString &sql :
             {QStringLiteral("INSERT INTO Tbl_Fee_MonthFee (Company, PersonelCode, Year, "
                             "Month, OrderCode, ISFee) VALUES (1, '102', 1403, 7, 0, 1)"),
              QStringLiteral("UPDATE Tbl_Fee_MonthFee SET ISFee = 1"),
              QStringLiteral("DELETE FROM Tbl_Fee_MonthFee")})
            QVERIFY2(as(Officer, sql).contains(u"permission denied"), qPrintable(sql));
        pRestoreInstallation();
        QCOMPARE(listed(), QStringLiteral("101:00,104:00,105:00"));
        // A later month's payslip keeps the person on this month's list.
        QVERIFY(fRun(
            QStringLiteral("INSERT INTO Tbl_Fee_MonthFee (Company, PersonelCode, Year, Month, "
                           "OrderCode, ISFee, Issued, AdvertNo) VALUES (1, '105', 1403, 8, 0, 0, 0, 0)")));
        QVERIFY(as(Officer, remove).contains(u"[ 105 ]"));
        QCOMPARE(
            as(Officer, QStringLiteral("SELECT dbo.SP_Fee_RemovePayslipPersons(1, 1403, 7, 1, '{105}')")),
            QStringLiteral("امکان حذف پرسنل از لیست وجود ندارد .\r    پرسنل مورد نظر در ماههای بعدی دارای "
                           "محاسبه حقوق میباشد ."));
        pRestoreInstallation();
        QCOMPARE(listed(), QStringLiteral("101:00,104:00,105:00"));
        QVERIFY(as(Officer, QStringLiteral("SELECT dbo.SP_Fee_RemovePayslipPersons(1, 1403, 7, 1, '{104}')"))
                    .isEmpty());
        pRestoreInstallation();
        QCOMPARE(listed(), QStringLiteral("101:00,105:00"));
    }

    // The month's files hold its payslips for every writer, as the officer's own role: once the month's
    // tax file is made a calculated payslip of a type whose tax the payroll works out is neither calculated
    // nor taken off, and nobody is added; a person's time sheet or insurance list of the month keeps the
    // person on the list, though the payslip may still be calculated again.
    void monthFiles_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("refusal");
        const char *office =
            "INSERT INTO Tbl_Main_Geography (Company, Child, Parent, Code, Name)"
            " VALUES (1, 11, 11, '021', 'تهران') ON CONFLICT DO NOTHING;"
            "INSERT INTO Tbl_Fee_DefineArmTax (Company, CodeArm, NoArm, NameArm, CityCode, FileNO)"
            " VALUES (1, 3, '30', 'مرکز', 11, '111111111111');";
        const QString taxFile = QString::fromUtf8(office) +
                                "INSERT INTO Tbl_Fee_ShortReportTaxFee (Company, Year, Month, CodeArm)"
                                " VALUES (1, 1403, 7, 3)";
        const QString calculate = QStringLiteral("SELECT dbo.SP_Fee_CalculatePayslip(1, '104', 1403, 7, 1)");
        const QString remove =
            QStringLiteral("SELECT dbo.SP_Fee_RemovePayslipPersons(1, 1403, 7, 1, '{104}')");
        const QString taxRefusal = QStringLiteral("!برای ماه مهر دیسکت مالیاتی ایجاد شده است.");
        const QString timeSheet =
            QStringLiteral("INSERT INTO Tbl_Fee_HeadCostProject (Company, PersonelCode, "
                           "Year, Month, IndexKind, BehoofCode) VALUES (1, '%1', 1403, 7, 1, 0)");
        const QString insuranceList =
            QStringLiteral("INSERT INTO Tbl_Fee_InsuranceReportHeads (Company, ReportNumber, Year, Month, "
                           "CodeInsurance, Kinds) VALUES (1, 1, 1403, 7, 1, '{1}');"
                           "INSERT INTO Tbl_Fee_InsuranceReports (ReportNumber, Company, Year, Month, "
                           "CodeInsurance, PersonelCode) VALUES (1, 1, 1403, 7, 1, '%1')");
        struct Case
        {
            const char *name;
            QString fixture, sql, refusal;
        };
        const Case cases[] = {
            {"tax file, calculation", taxFile, calculate, taxRefusal},
            {"tax file, removal", taxFile, remove, taxRefusal},
            {"tax file, adding", taxFile,
             QStringLiteral("SELECT dbo.SP_Fee_AddPayslipPersons(1, 1403, 7, 1, 1, NULL)"), taxRefusal},
            {"no tax file, calculation", QString::fromUtf8(office), calculate, ""},
            {"tax file of another month, calculation",
             QString(taxFile).replace(QStringLiteral("1403, 7, 3"), QStringLiteral("1403, 6, 3")), calculate,
             ""},
            {"time sheet, removal", timeSheet.arg(u"104"), remove,
             QStringLiteral("!برای ماه مهر تایم شیت ایجاد شده است.")},
            {"time sheet, calculation", timeSheet.arg(u"104"), calculate, ""},
            {"another person's time sheet, removal", timeSheet.arg(u"105"), remove, ""},
            {"insurance list, removal", insuranceList.arg(u"104"), remove,
             QStringLiteral("!برای ماه مهر پرسنل دیسکت بیمه ایجاد شده است!")},
            {"another person's insurance list, removal", insuranceList.arg(u"105"), remove, ""},
        };
        for (const Case &c : cases)
            QTest::newRow(c.name) << c.fixture << c.sql << c.refusal;
    }
    void monthFiles()
    {
        QFETCH(QString, fixture);
        QFETCH(QString, sql);
        QFETCH(QString, refusal);
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Fee_ShortReportTaxFee; DELETE FROM Tbl_Fee_DefineArmTax;"
                                    "DELETE FROM Tbl_Fee_HeadCostProject;"
                                    "DELETE FROM Tbl_Fee_DefineEmployeeType WHERE EmployeeCode = 3")));
        // The month is listed and 104 calculated before the file is made.
        QCOMPARE(as(Officer, QStringLiteral("SELECT dbo.SP_Fee_AddPayslipPersons(1, 1403, 7, 1, 1, NULL)")),
                 QString());
        QCOMPARE(as(Officer, QStringLiteral("SELECT dbo.SP_Fee_CalculatePayslip(1, '104', 1403, 7, 1)")),
                 QString());
        pRestoreInstallation();
        QVERIFY(fRun(fixture));
        const QString before = payslip(QStringLiteral("104"));
        const QString shown = fValueAs(1, Officer, Password, sql).section(u'\n', 0, 0);
        if (refusal.isEmpty())
            QVERIFY2(!shown.startsWith(u'!'), qPrintable(shown));
        else
            QCOMPARE(shown, refusal);
        pRestoreInstallation();
        // A refusal leaves the payslip and the list as they were.
        if (refusal.startsWith(u'!')) QCOMPARE(payslip(QStringLiteral("104")), before);
    }

    // The tax file holds only a type whose tax the payroll works out; the rule is the server's own, not a
    // reader of a user's.
    void taxFlag()
    {
        QVERIFY(fRun(QStringLiteral(
            "DELETE FROM Tbl_Fee_ShortReportTaxFee; DELETE FROM Tbl_Fee_DefineArmTax;"
            "INSERT INTO Tbl_Main_Geography (Company, Child, Parent, Code, Name) VALUES (1, 11, 11, '021', "
            "'تهران')"
            " ON CONFLICT DO NOTHING;"
            "INSERT INTO Tbl_Fee_DefineArmTax (Company, CodeArm, NoArm, NameArm, CityCode, FileNO)"
            " VALUES (1, 3, '30', 'مرکز', 11, '111111111111');"
            "INSERT INTO Tbl_Fee_ShortReportTaxFee (Company, Year, Month, CodeArm) VALUES (1, 1403, 7, 3);"
            "INSERT INTO Tbl_Fee_DefineEmployeeType (Company, EmployeeCode, EmployeeName, Tax)"
            " VALUES (1, 3, 'ساعتی', 0)")));
        const QString refusal =
            QStringLiteral("SELECT coalesce(dbo.Fun_Fee_TaxFileRefusal(1, 1403, 7, ?), '')");
        QCOMPARE(fValue(refusal, {1}), QStringLiteral("برای ماه مهر دیسکت مالیاتی ایجاد شده است."));
        QCOMPARE(fValue(refusal, {3}), QString());
        QVERIFY(
            fValueAs(1, Officer, Password, QStringLiteral("SELECT dbo.Fun_Fee_TaxFileRefusal(1, 1403, 7, 1)"))
                .contains(u"permission denied"));
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Fee_ShortReportTaxFee; DELETE FROM Tbl_Fee_DefineArmTax;"
                                    "DELETE FROM Tbl_Fee_DefineEmployeeType WHERE EmployeeCode = 3")));
    }

    // «بازگردانی» takes the whole list off, under the removals' refusals: a time sheet of a listed person
    // keeps everyone, in the month's words; without it the list is emptied.
    void clearCalculation()
    {
        const auto form = open();
        form->AclSelectAll->trigger();
        QCOMPARE(listed(), QStringLiteral("101:00,104:00,105:00"));
        QVERIFY(
            fRun(QStringLiteral("INSERT INTO Tbl_Fee_HeadCostProject (Company, PersonelCode, Year, Month, "
                                "IndexKind, BehoofCode) VALUES (1, '105', 1403, 7, 1, 0)")));
        form->AclClearCalculateFee->trigger();
        QCOMPARE(fShownMessages(), QStringList{QStringLiteral("برای ماه مهر تایم شیت ایجاد شده است.")});
        QCOMPARE(listed(), QStringLiteral("101:00,104:00,105:00"));
        QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Fee_HeadCostProject")));
        ScriptedResponder::clear();
        form->AclClearCalculateFee->trigger();
        QCOMPARE(fShownMessages(), QStringList());
        QCOMPARE(listed(), QString());
    }

    // The web publication of the month's payslips of the insurance and type, as the publisher: refused
    // while a payslip of the list is not calculated, published once all are, then withdrawn, each change
    // logged with the user; the switch's caption follows the flag. The right, the company, and the flag
    // table's writes are the server's: the officer without the right, a role of another company and a
    // direct write are refused.
    void webPublication()
    {
        const QString publish = QStringLiteral("SELECT dbo.SP_Fee_PublishPayslips(1, 1403, 7, 1, 1, true)");
        QVERIFY(as(Officer, publish).contains(u"13973"));
        QVERIFY(as(Stranger, publish, 2).contains(u"company 1 is not the session's"));
        QVERIFY(as(Officer,
                   QStringLiteral("INSERT INTO Tbl_Fee_WebMonthFeeActive (Company, YearFee, MonthFee,"
                                  " ActivationUserID, CodeInsurance, EmployeeCode) VALUES (1, 1403, 7, 3,"
                                  " 1, 1)"))
                    .contains(u"permission denied"));
        QCOMPARE(fConnectAs(1, Publisher, Password), QString());
        Session.UserCode = Publisher;
        const auto form = open();
        QVERIFY(form->BitBtn_ShowInWeb->isEnabled());
        QCOMPARE(form->BitBtn_ShowInWeb->text(), QStringLiteral("نمايش در وب"));
        form->BitBtn_ShowInWeb->click();
        QVERIFY2(fShownMessages().join(u'|').contains(u"فیش حقوقی محاسبه شده ای وجود ندارد"),
                 qPrintable(fShownMessages().join(u'|')));
        form->AclSelectAll->trigger();
        ScriptedResponder::clear();
        form->BitBtn_ShowInWeb->click();
        QVERIFY2(fShownMessages().join(u'|').contains(u"محاسبه نشده است"),
                 qPrintable(fShownMessages().join(u'|')));
        {
            TForm_Fee_CalculateFee run(1403, 7, form->fRunPersons());
            QCOMPARE(run.fRun().calculated, 3);
        }
        form->DataDataChange();
        ScriptedResponder::clear();
        form->BitBtn_ShowInWeb->click();
        QCOMPARE(fShownMessages(),
                 QStringList{QStringLiteral("فیش حقوقی ماه مهر سال 1403 جهت نمایش در وب فعال گردید")});
        QCOMPARE(form->BitBtn_ShowInWeb->text(), QStringLiteral("عدم نمايش در وب"));
        const auto flags = [] {
            return fValue(
                QStringLiteral("SELECT string_agg(YearFee || '/' || MonthFee || ':' || CodeInsurance || ':'"
                               " || EmployeeCode || ':' || ActivationUserID, ',') FROM"
                               " Tbl_Fee_WebMonthFeeActive WHERE Company = 1"));
        };
        QCOMPARE(flags(), QStringLiteral("1403/7:1:1:5"));
        ScriptedResponder::clear();
        form->BitBtn_ShowInWeb->click();
        QCOMPARE(fShownMessages(),
                 QStringList{QStringLiteral("فیش حقوقی ماه مهر سال 1403 در وب غیرفعال گردید")});
        QCOMPARE(form->BitBtn_ShowInWeb->text(), QStringLiteral("نمايش در وب"));
        QCOMPARE(flags(), QString());
        QCOMPARE(
            fValue(QStringLiteral("SELECT string_agg(action_type::text, ',' ORDER BY id_no) FROM"
                                  " Tbl_Main_HistoryLog WHERE table_name = 'dbo.Tbl_Fee_WebMonthFeeActive'")),
            QStringLiteral("1,3"));
        // With every insurance shown there is no one month of an insurance to switch.
        form->cbAllInsurances->setChecked(true);
        QVERIFY(!form->BitBtn_ShowInWeb->isEnabled());
    }

    // The run's server session killed while it writes a person's payslip: that transaction is undone
    // whole, so every payslip of the month is either the one before the run or the one it wrote.
    void killedRun()
    {
        const auto form = open();
        form->AclSelectAll->trigger();
        {
            TForm_Fee_CalculateFee first(1403, 7, form->fRunPersons());
            QCOMPARE(first.fRun().calculated, 3);
        }
        pRestoreInstallation();
        QStringList before;
        for (const QString &person : {QStringLiteral("101"), QStringLiteral("104"), QStringLiteral("105")})
            before << payslip(person);
        QVERIFY(
            fRun(QStringLiteral("UPDATE Tbl_Fee_MonthInfoItems SET Amount = 20 WHERE ItemName = 'P100'")));
        QCOMPARE(fConnectAs(1, Officer, Password), QString());
        // The run's session is ended while it waits inside 104's transaction.
        const QSqlDatabase holder = QSqlDatabase::database(TestDatabase::Installation, false);
        TForm_Fee_CalculateFee run(1403, 7, form->fRunPersons());
        QSignalSpy ended(&run, &TForm_Fee_CalculateFee::finished);
        QVERIFY(fRunHeldAt104(run));
        // The lock wait seen may have been a brief one elsewhere in the run: the run's session is ended
        // once it waits for a lock.
        QString ended104;
        for (int i = 0; i < 600 && ended104 != QLatin1String("1"); ++i) {
            ended104 = TestDatabase::fAsSuperuser(
                QStringLiteral("SELECT count(pg_terminate_backend(pid)) FROM pg_stat_activity WHERE "
                               "wait_event_type = 'Lock' AND datname = '%1'")
                    .arg(TestDatabase::fName()));
            if (ended104 != QLatin1String("1")) QTest::qWait(50);
        }
        QCOMPARE(ended104, QStringLiteral("1"));
        QVERIFY(ended.wait(60000));
        QVERIFY(fExecText(holder, QStringLiteral("ROLLBACK")).ok());
        QCOMPARE(run.outcome().calculated, 1);
        QVERIFY(run.outcome().failures.value(0).startsWith(u"پرسنل 104"));
        const QString newFirst = payslip(QStringLiteral("101"));
        QVERIFY(newFirst != before.at(0) && newFirst.contains(u"P100=20"));
        QCOMPARE(payslip(QStringLiteral("104")), before.at(1));
        QCOMPARE(payslip(QStringLiteral("105")), before.at(2));
        // A run after it makes the rest new, as the first would have.
        QCOMPARE(fConnectAs(1, Officer, Password), QString());
        TForm_Fee_CalculateFee again(1403, 7, form->fRunPersons());
        QCOMPARE(again.fRun().calculated, 3);
        pRestoreInstallation();
        QCOMPARE(payslip(QStringLiteral("101")), newFirst);
        QVERIFY(payslip(QStringLiteral("104")) != before.at(1));
    }
};

QTEST_MAIN(tst_PayslipIssue)
#include "tst_payslipissue.moc"
