#include "../PayrollPrinting.h"
#include "../month/MonthFixture.h"
#include "FormMessages.h"
#include "TestDatabase.h"
#include "UserRoles.h"
#include "WindowPrint.h"
#include "controls/MyEdit.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_XlsxReader.h"
#include "data/Unit_XlsxWriter.h"
#include "forms/ScriptedResponder.h"
#include "loans/Unit_Fee_Depository.h"
#include "loans/Unit_Fee_RequestComIns.h"
#include "loans/Unit_Fee_RequestLoan.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
constexpr int Officer = 3;
const QList<int> OfficerRights{676, 677, 678,   679, 685, 686, 687, 688, 14121,
                               744, 745, 14120, 747, 748, 749, 750, 751, 752};

const QString Seed = QStringLiteral(
    "DELETE FROM Tbl_Fee_PaymentDepository; DELETE FROM Tbl_Fee_EnrolDepository; DELETE FROM "
    "Tbl_Fee_DetailDepository;"
    "DELETE FROM Tbl_Fee_DefineDepository; DELETE FROM Tbl_Fee_PaymentComIns; DELETE FROM "
    "Tbl_Fee_RequestComIns;"
    "INSERT INTO Tbl_Fee_DefineLoan (Company, CodeLoan, FarsiLoan, LatinLoan) VALUES (1, 3, 'مساعده', 'L3')"
    " ON CONFLICT (Company, CodeLoan) DO UPDATE SET CeilCredit = 0, CeilPersonel = 0, ON_OFF = 1;"
    "INSERT INTO Tbl_Fee_DefineComIns (Company, CodeComIns, FarsiComIns, LatinComIns) VALUES (1, 2, 'دی', "
    "'C2'),"
    " (1, 5, 'ایران', 'C5') ON CONFLICT (Company, CodeComIns) DO UPDATE SET ON_OFF = 1;"
    "INSERT INTO Tbl_Fee_DefineDepository (Company, RecNo, NameDepository) VALUES (1, 1, 'رفاه'), (1, 12, "
    "'مسکن');"
    "SELECT dbo.ManageDuplicatePK(1, 'dbo', 'Tbl_Fee_DefineDepository');");

// The messages shown, the windows opened aside.
QStringList messages()
{
    QStringList texts;
    for (const ShownDialog &d : ScriptedResponder::shown())
        if (d.kind != QLatin1String("Balloon") && d.kind != QLatin1String("Form")) texts << d.text;
    return texts;
}

// A sheet's cells as texts, row by row.
QStringList cells(const QString &path)
{
    XlsxWorkbook book;
    QString error;
    if (!fReadXlsx(path, book, error)) return {QStringLiteral("<%1>").arg(error)};
    QStringList rows;
    const XlsxSheet &sheet = book.sheets.value(0);
    for (int r = 0; r < sheet.rowCount(); ++r) {
        QStringList row;
        for (int c = 0; c < sheet.columnCount(); ++c) {
            const QVariant v = sheet.value(r, c);
            row << (v.typeId() == QMetaType::Double ? QString::number(v.toDouble(), 'f', 0) : v.toString());
        }
        rows << row.join(u'|');
    }
    return rows;
}
} // namespace

// The windows over the payroll's loans, insurance enrolments and savings funds as a user drives them: a
// request's repayment and schedule and its save, the enrolments' workbook out and back, the fund report.
class tst_LoanWindows : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        Session.CompanyCode = 1;
        Session.TodaySolar = QStringLiteral("1403/06/10");
        Session.FiscalYearStart = QStringLiteral("1403/01/01");
        Session.FiscalYearEnd = QStringLiteral("1403/12/30");
        QVERIFY(fRun(
            QStringLiteral("INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (1, 'یک'),"
                           " (2, 'دو') ON CONFLICT DO NOTHING")));
        pAddUser(Officer, QStringLiteral("کارگزین"), Password, OfficerRights);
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
        ScriptedResponder::clear();
        QVERIFY(MonthFixture::fSeed());
        QVERIFY(fRun(Seed));
        QCOMPARE(fConnectAs(1, Officer, Password), QString());
        Session.UserCode = Officer;
        pSetRightsLookup([](int, int, int) { return true; });
    }

    // The repayment of the inputs as the dialog shows it; a rate keeps its decimals, one that is no number
    // is refused on save and nothing is written.
    void repayment_data()
    {
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("schedule");
        QTest::newRow("4 %") << "4"
                             << "10,216,667"
                             << "11x851000+855667";
        QTest::newRow("4.5 %") << "4.5"
                               << "10,243,750"
                               << "11x854000+849750";
        QTest::newRow("no interest") << ""
                                     << "10,000,000"
                                     << "11x833000+837000";
        QTest::newRow("a rate that is no number") << "4/5"
                                                  << ""
                                                  << "";
    }
    void repayment()
    {
        QFETCH(QString, rate);
        QFETCH(QString, shown);
        QFETCH(QString, schedule);
        TForm_Fee_RequestLoanList list;
        QVERIFY(list.ADO_PersonelList->locate({QStringLiteral("PersonelCode")}, {QStringLiteral("104")}));
        TForm_Fee_RequestLoan *form = list.Form_RequestLoan;
        form->pLoad(TFee_RequestHub::Mode::New);
        form->ComboBox_Loan->setCurrentIndex(form->ComboBox_Loan->findData(3));
        form->MyEdit_RequestPrice->setText(QStringLiteral("10000000"));
        form->MyEdit_MonthNumber->setText(QStringLiteral("12"));
        (rate.isEmpty() ? form->RadioButton_NoLot : form->RadioButton_Lot)->setChecked(true);
        form->MyEdit_LotRate->setText(rate);
        QCOMPARE(form->Label_PayPrice->text(), shown);
        const bool saved = form->AclOkExecute();
        const QString stored =
            fValue(QStringLiteral("SELECT (count(*) - 1) || 'x' || (array_agg(DebitPrice::bigint ORDER BY "
                                  "DebitYear, DebitMonth))[1] || '+' ||"
                                  " (array_agg(DebitPrice::bigint ORDER BY DebitYear, DebitMonth))[count(*)] "
                                  "FROM Tbl_Fee_Debit WHERE PersonelCode = '104' HAVING count(*) > 0"));
        QCOMPARE(stored, schedule);
        QCOMPARE(saved, !schedule.isEmpty());
        if (schedule.isEmpty()) {
            QCOMPARE(messages(), QStringList{QStringLiteral("نرخ بهره نامعتبر می باشد .")});
        } else {
            QCOMPARE(messages(), QStringList());
            QCOMPARE(list.fRequest(), 1);
            QCOMPARE(list.ADO_Request->value(QStringLiteral("FirstDate")).toString(),
                     QStringLiteral("شهریور 1403"));
        }
    }

    // A request the work record took an instalment of opens for a restricted edit: its terms stay, the
    // cheque's bank and the outstanding instalments change, and it is not deleted.
    void restrictedEdit()
    {
        TForm_Fee_RequestLoanList list;
        QVERIFY(list.ADO_PersonelList->locate({QStringLiteral("PersonelCode")}, {QStringLiteral("104")}));
        TForm_Fee_RequestLoan *form = list.Form_RequestLoan;
        form->pLoad(TFee_RequestHub::Mode::New);
        form->ComboBox_Loan->setCurrentIndex(form->ComboBox_Loan->findData(3));
        form->MyEdit_RequestPrice->setText(QStringLiteral("3000000"));
        form->MyEdit_MonthNumber->setText(QStringLiteral("3"));
        form->ComboBox_FirstMonth->setCurrentIndex(6);
        form->ComboBox_Guaranty->setCurrentIndex(1);
        QVERIFY2(form->AclOkExecute(), qPrintable(ScriptedResponder::shownSummaries().join(u'|')));
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral(
            "UPDATE Tbl_Fee_Debit SET Status = 1 WHERE PersonelCode = '104' AND DebitMonth = 7")));
        QCOMPARE(fConnectAs(1, Officer, Password), QString());
        ScriptedResponder::clear();
        list.AclEdit->trigger();
        QCOMPARE(messages(), QStringList{QStringLiteral("اقساط وام انتخابی پرداخت شده است.")});
        QVERIFY(form->MyEdit_RequestPrice->isReadOnly());
        QVERIFY(!form->ComboBox_Loan->isEnabled());
        QVERIFY(!form->MyEdit_NameBank->isReadOnly());
        form->MyEdit_NameBank->setText(QStringLiteral("ملت"));
        form->Form_Debit->MyDBGrid_DebitList->setCurrentCell(1, 0);
        form->Form_Debit->AclShiftDownExecute();
        QVERIFY2(form->AclOkExecute(), qPrintable(ScriptedResponder::shownSummaries().join(u'|')));
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT NameBank || ':' || string_agg(DebitMonth || '=' || DebitPrice::bigint || '@'"
                     " || Status, ',' ORDER BY DebitYear, DebitMonth) FROM Tbl_Fee_RequestLoan r JOIN"
                     " Tbl_Fee_Debit d USING (Company, PersonelCode, RequestNO) WHERE PersonelCode ="
                     " '104' GROUP BY NameBank")),
                 QStringLiteral("ملت:7=1000000@1,8=0@0,9=1000000@0,10=1000000@0"));
        ScriptedResponder::clear();
        list.AclDelete->trigger();
        QCOMPARE(messages(), (QStringList{QStringLiteral("اقساط وام انتخابی پرداخت شده است."),
                                          QStringLiteral("امکان حذف درخواست وام وجود ندارد .")}));
    }

    // A member's hand row: the opening row the program wrote is not changed; a row of a month is.
    void contributionRows()
    {
        TForm_Fee_EnrolDepository members;
        members.ComboBox_Depository->setCurrentIndex(members.ComboBox_Depository->findData(1));
        members.AclNew->trigger();
        members.ComboBox_Personel->setCurrentIndex(
            members.ComboBox_Personel->findData(QStringLiteral("104")));
        members.MyEdit_AmountStart->setText(QStringLiteral("700,000"));
        members.MyEdit_StartYear->setText(QStringLiteral("1403"));
        members.ComboBox_StartMonth->setCurrentIndex(7);
        members.AclOk->trigger();
        QCOMPARE(messages(), QStringList());
        QCOMPARE(members.ADO_Enrol->value(QStringLiteral("AmountSave")).toLongLong(), 700000);
        TForm_Fee_PaymentDepository *rows = members.Form_Payment;
        rows->pOpen(members.vRecNo, QStringLiteral("نام4 خانواده4"));
        QCOMPARE(rows->ADO_Payment->recordCount(), 1);
        rows->AclEdit->trigger();
        QCOMPARE(messages(), QStringList{QStringLiteral("پرداخت انتخابی سیستمی می باشد.")});
        ScriptedResponder::clear();
        rows->AclNew->trigger();
        rows->MyEdit_AmountEmployee->setText(QStringLiteral("50000"));
        rows->MyEdit_Year->setText(QStringLiteral("1403"));
        rows->ComboBox_Month->setCurrentIndex(8);
        rows->AclOk->trigger();
        QCOMPARE(messages(), QStringList());
        QCOMPARE(rows->ADO_Payment->recordCount(), 2);
        QCOMPARE(rows->ADO_Payment->value(QStringLiteral("NameMonth")).toString(), QStringLiteral("آذر"));
    }

    // The schedule window's adjustments keep the total; a schedule that no longer adds up is refused
    // with the difference.
    void scheduleAdjustments()
    {
        TForm_Fee_Debit debit;
        debit.pSetRows(TFee_ScheduleDialog::fLoanRows(3000000, 3, 1403, 11), true);
        debit.pSetTotals(3000000);
        debit.MyDBGrid_DebitList->setCurrentCell(1, 0);
        debit.AclShiftDownExecute();
        QList<FeeScheduleRow> rows = debit.fRows();
        QCOMPARE(rows.size(), 4);
        QCOMPARE(rows[1].amount, 0);
        QCOMPARE(rows[3].year * 100 + rows[3].month, 140402);
        QVERIFY(debit.fAddsUp());
        debit.MyDBGrid_DebitList->setCurrentCell(0, 0);
        debit.AclTurnPayExecute();
        QCOMPARE(debit.fRows()[0].status, 2);
        debit.AclDelDebitExecute();
        QVERIFY(!debit.AclOkExecute());
        QCOMPARE(messages().value(0),
                 QStringLiteral("جمع ستون اقساط 1,000,000 ریال کمتر از مبلغ بازپرداخت می باشد .\n\n"
                                "    جدول اقساط ماهانه را اصلاح نمائید."));
    }

    // A premium's schedule that does not add up names the share that is off and by how much, whole.
    void premiumScheduleOff_data()
    {
        QTest::addColumn<qint64>("master");
        QTest::addColumn<qint64>("employee");
        QTest::addColumn<QString>("message");
        QTest::newRow("the employee's share")
            << qint64(600000) << qint64(250000)
            << QStringLiteral("مبلغ ماهیانه کارمند\"50000\"کمتر از مبلغ کل می باشد");
        QTest::newRow("the employer's share")
            << qint64(675000) << qint64(300000)
            << QStringLiteral("مبلغ ماهیانه کارفرما\"75000\"بیشتر از مبلغ کل می باشد");
    }
    void premiumScheduleOff()
    {
        QFETCH(qint64, master);
        QFETCH(qint64, employee);
        QFETCH(QString, message);
        TForm_Fee_PaymentComIns premium;
        premium.pSetRows({{1403, 7, 300000, 150000, 0}, {1403, 8, master - 300000, employee - 150000, 0}},
                         true);
        premium.pSetTotals(600000, 300000);
        ScriptedResponder::clear();
        QVERIFY(!premium.AclOkExecute());
        QCOMPARE(messages().value(0), message);
    }

    // The enrolments sent to a workbook read back without change: into the same database nothing changes,
    // into one without them they come back as they were, and exported again the workbook is the same.
    void enrolmentWorkbookRoundTrip()
    {
        QTemporaryDir dir;
        const QString first = dir.filePath(QStringLiteral("first.xlsx")),
                      second = dir.filePath(QStringLiteral("second.xlsx"));
        TForm_Fee_RequestComInsList list;
        for (const auto &[person, kind, start, end, employee, master] :
             {std::tuple{"104", 2, "1403/01/01", "1403/12/29", "1000000", "2000000"},
              std::tuple{"104", 5, "1403/07/15", "1404/02/10", "11500", "0"},
              std::tuple{"105", 2, "1403/02/01", "1403/06/31", "500000", "500000"}}) {
            QVERIFY(list.ADO_PersonelList->locate({QStringLiteral("PersonelCode")},
                                                  {QString::fromLatin1(person)}));
            TForm_Fee_RequestComIns *form = list.Form_RequestComIns;
            form->pLoad(TFee_RequestHub::Mode::New);
            form->ComboBox_ComIns->setCurrentIndex(form->ComboBox_ComIns->findData(kind));
            form->MyEdit_StartDate->setText(QString::fromLatin1(start));
            form->MyEdit_EndDate->setText(QString::fromLatin1(end));
            form->MyEdit_EmployeePrice->setText(QString::fromLatin1(employee));
            form->MyEdit_MasterPrice->setText(QString::fromLatin1(master));
            QVERIFY(!form->AclOkExecute()); // the schedule is shown and left: nothing saved yet
            QVERIFY(form->fSave());
        }
        QCOMPARE(messages(), QStringList());
        const QString premiums = QStringLiteral("SELECT string_agg(PersonelCode || '/' || RequestNO || ':' "
                                                "|| Year || '-' || Month || '=' || EmployeePrice::bigint"
                                                " || '+' || MasterPrice::bigint, ',' ORDER BY PersonelCode, "
                                                "RequestNO, Year, Month) FROM Tbl_Fee_PaymentComIns"
                                                " WHERE PersonelCode IN ('104', '105')");
        const QString before = fValue(premiums);
        QVERIFY2(before.contains(QStringLiteral("104/2:1404-1=5500+0")), qPrintable(before));
        QString error;
        QVERIFY2(list.fWriteExport(first, error), qPrintable(error));
        const QStringList sheet = cells(first);
        QCOMPARE(sheet.value(2).section(u'|', 0, 8),
                 QStringLiteral(
                     "کد پرسنل*|نام|نام خانوادگی|کد بیمه تکمیلی*|عنوان بيمه تکميلي|تاريخ شروع*|تاريخ پايان*|"
                     "مبلغ کارفرما*|مبلغ کارمند*"));
        QCOMPARE(sheet.value(3).section(u'|', 0, 8),
                 QStringLiteral("104|نام4|خانواده4|2|دی|1403/01/01|1403/12/29|2000000|1000000"));

        QVERIFY(list.fImportFile(first));
        QCOMPARE(fValue(premiums), before);
        pRestoreInstallation();
        QVERIFY(
            fRun(QStringLiteral("DELETE FROM Tbl_Fee_PaymentComIns WHERE PersonelCode IN ('104', '105');"
                                "DELETE FROM Tbl_Fee_RequestComIns WHERE PersonelCode IN ('104', '105')")));
        QCOMPARE(fConnectAs(1, Officer, Password), QString());
        QVERIFY(list.fImportFile(first));
        QCOMPARE(fValue(premiums), before);
        QVERIFY2(list.fWriteExport(second, error), qPrintable(error));
        QCOMPARE(cells(second), sheet);
        QCOMPARE(messages(), (QStringList{QStringLiteral("اطلاعات با موفقیت وارد سیستم شد"),
                                          QStringLiteral("اطلاعات با موفقیت وارد سیستم شد")}));
    }

    // A workbook whose fourth row lacks the person, the start or the end reads nothing.
    void workbookWithoutRows()
    {
        QTemporaryDir dir;
        XlsxWorkbook book;
        XlsxSheet sheet;
        sheet.setValue(0, 0, QStringLiteral("عنوان"));
        sheet.setValue(3, 0, QStringLiteral("104"));
        sheet.setValue(3, 3, QStringLiteral("2"));
        sheet.setValue(3, 6, QStringLiteral("1403/12/29"));
        book.sheets << sheet;
        QString error;
        const QString path = dir.filePath(QStringLiteral("empty.xlsx"));
        QVERIFY(fWriteXlsx(path, book, error));
        TForm_Fee_RequestComInsList list;
        QVERIFY(!list.fImportFile(path));
        QCOMPARE(messages(), QStringList{QStringLiteral("هیچ سطر معتبری وجود ندارد\n")});
    }

    // A workbook row the server refuses stores nothing; the refused rows are listed in their own window.
    void workbookRowRefused()
    {
        QTemporaryDir dir;
        XlsxWorkbook book;
        XlsxSheet sheet;
        sheet.setValue(0, 0, QStringLiteral("عنوان"));
        const QStringList cells{QStringLiteral("104"),
                                QStringLiteral("نام4"),
                                QStringLiteral("خانواده4"),
                                QStringLiteral("99"),
                                QString(),
                                QStringLiteral("1403/01/01"),
                                QStringLiteral("1403/12/29"),
                                QStringLiteral("1000"),
                                QStringLiteral("1000")};
        for (int c = 0; c < cells.size(); ++c)
            sheet.setValue(3, c, cells[c]);
        book.sheets << sheet;
        QString error;
        const QString path = dir.filePath(QStringLiteral("refused.xlsx"));
        QVERIFY(fWriteXlsx(path, book, error));
        const QString count = QStringLiteral("SELECT count(*) FROM Tbl_Fee_RequestComIns");
        const QString before = fValue(count);
        TForm_Fee_RequestComInsList list;
        ScriptedResponder::clear();
        QVERIFY(!list.fImportFile(path));
        QCOMPARE(fValue(count), before);
        QCOMPARE(ScriptedResponder::shownSummaries(),
                 QStringList{QStringLiteral("Form: عملیات ورود اطلاعات با خطاهایی همراه بوده است")});
        QVERIFY(list.Label_Reading->isHidden());
    }

    // A fund made in its window is a row; the report lists a month's shares of the fund chosen, fund 12
    // apart from fund 1, with their totals.
    void fundWindowAndReport()
    {
        {
            TForm_Fee_DefineDepository funds;
            funds.AclNew->trigger();
            funds.MyEdit_NameDepository->setText(QStringLiteral("ر فاه"));
            funds.AclOk->trigger();
            QCOMPARE(messages(), QStringList{QStringLiteral("عنوان تکراری می باشد .")});
            ScriptedResponder::clear();
            funds.MyEdit_NameDepository->setText(QStringLiteral("قرض الحسنه"));
            funds.MyEdit_Pay->setText(QStringLiteral("5,000,000"));
            funds.AclOk->trigger();
            QCOMPARE(messages(), QStringList());
            QCOMPARE(funds.ADO_Depository->value(QStringLiteral("NameDepository")).toString(),
                     QStringLiteral("قرض الحسنه"));
        }
        pRestoreInstallation();
        QVERIFY(fRun(
            QStringLiteral("INSERT INTO Tbl_Fee_MonthFeeItems (Company, PersonelCode, Year, Month, "
                           "OrderCode, ItemName, Amount) VALUES"
                           " (1, '104', 1403, 7, 0, 'DE1', 100000), (1, '104', 1403, 7, 0, 'DM1', 200000),"
                           " (1, '105', 1403, 7, 0, 'DM1', 50000), (1, '105', 1403, 7, 0, 'DE12', 999),"
                           " (1, '104', 1403, 8, 0, 'DE1', 7)")));
        TForm_Fee_ReportDepository report;
        report.ComboBox_Month->setCurrentIndex(6);
        QCOMPARE(report.ADO_Report->recordCount(), 2);
        QCOMPARE(report.Label_Sums->text(), QStringLiteral("سهم کارمند : 100,000    سهم کارفرما : 250,000"));
        report.ComboBox_Depository->setCurrentIndex(report.ComboBox_Depository->findData(12));
        QCOMPARE(report.ADO_Report->recordCount(), 1);
        QCOMPARE(report.ADO_Report->value(QStringLiteral("Employee")).toInt(), 999);
    }
    // The request list prints the shown request with its instalments, the fund report the month's shares
    // titled with the fund and month, each through its template to a PDF read back.
    void prints_data()
    {
        QTest::addColumn<QString>("print");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("630 request") << QStringLiteral("630")
                                     << QStringList{QStringLiteral("درخواست وام"), QStringLiteral("مساعده"),
                                                    QStringLiteral("خانواده1"), QStringLiteral("1,000,000"),
                                                    QStringLiteral("مهر")};
        QTest::newRow("636 fund report")
            << QStringLiteral("636")
            << QStringList{QStringLiteral("گزارش صندوق رفاه در مهر"), QStringLiteral("خانواده4"),
                           QStringLiteral("250,000"), QStringLiteral("100,000")};
    }
    void prints()
    {
        QFETCH(QString, print);
        QFETCH(QStringList, shown);
        pRestoreInstallation();
        QVERIFY(fRun(
            QStringLiteral("INSERT INTO Tbl_Fee_MonthFeeItems (Company, PersonelCode, Year, Month, "
                           "OrderCode, ItemName, Amount) VALUES"
                           " (1, '104', 1403, 7, 0, 'DE1', 100000), (1, '104', 1403, 7, 0, 'DM1', 200000),"
                           " (1, '105', 1403, 7, 0, 'DM1', 50000)")));
        QCOMPARE(fConnectAs(1, Officer, Password), QString());
        const auto printing = fPayrollPrinting();
        QTemporaryDir folder;
        const QString pdf = folder.filePath(QStringLiteral("print.pdf"));
        ScriptedResponder::queueAnswer(pdf);
        std::unique_ptr<QWidget> window;
        if (print == u"630") {
            auto *list = new TForm_Fee_RequestLoanList;
            window.reset(list);
            QVERIFY(
                list->ADO_PersonelList->locate({QStringLiteral("PersonelCode")}, {QStringLiteral("101")}));
            QVERIFY(list->ADO_Request->locate({QStringLiteral("RequestNO")}, {1}));
        } else {
            auto *report = new TForm_Fee_ReportDepository;
            window.reset(report);
            report->ComboBox_Month->setCurrentIndex(6);
        }
        const QString text = fWindowPrintText(window.get(), pdf);
        QVERIFY2(!text.isEmpty() && !text.startsWith(u'!'),
                 qPrintable(text + ScriptedResponder::shownSummaries().join(u'\n')));
        const QString missing = fMissingTexts(text, shown);
        QVERIFY2(missing.isEmpty(), qPrintable(missing));
    }
};

QTEST_MAIN(tst_LoanWindows)
#include "tst_loanwindows.moc"
