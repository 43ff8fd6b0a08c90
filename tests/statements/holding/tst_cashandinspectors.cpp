#include "FormMessages.h"
#include "TemplatePdf.h"
#include "TestDatabase.h"
#include "UserRoles.h"
#include "controls/MyEdit.h"
#include "controls/Unit_FiscalPeriod.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "holding/Unit_Cash_CashReportCalculation.h"
#include "holding/Unit_Fin_Inspectors.h"

#include <QAction>
#include <QComboBox>
#include <QTabBar>
#include <QTest>

using namespace UserRoles;

// The cash management report over the cash-flow tree, its amounts exact and its totals signed through the
// levels, with the documents behind a category; and the auditors' reports: one per company, year and
// period, the clauses of each side, and a user who sees only the reports of the companies opened to them.
class tst_CashAndInspectors : public QObject
{
    Q_OBJECT

    const QString Password = QStringLiteral("Ramz-e-Holding-4");

    // The report's lines for the first half of the year (1403 unless named) from the tree node fromRecNo on:
    // "title=amount", the amount empty when there is none, and "|note" with notes.
    static QStringList reportLines(TForm_Cash_CashReportCalculation &report, int fromRecNo, bool notes,
                                   const QString &year = QStringLiteral("1403"))
    {
        report.MyEdit_StartDate->setText(year + QStringLiteral("/01/01"));
        report.MyEdit_EndDate->setText(year + QStringLiteral("/06/31"));
        report.pApplyFilter();
        QStringList lines;
        for (int row = 0; row < report.ADO_Result.recordCount(); ++row) {
            if (report.ADO_Result.valueAt(row, QStringLiteral("RecNo")).toInt() < fromRecNo) continue;
            const QVariant amount = report.ADO_Result.valueAt(row, QStringLiteral("ConSumption"));
            lines << report.ADO_Result.valueAt(row, QStringLiteral("Title")).toString().trimmed() + u'=' +
                         (amount.isNull() && notes ? QString() : amount.toString()) +
                         (notes ? u'|' + report.ADO_Result.valueAt(row, QStringLiteral("Note")).toString()
                                : QString());
        }
        return lines;
    }

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (1, 'مادر') ON CONFLICT DO "
            "NOTHING;"
            "INSERT INTO Tbl_Cash_ReportTemplate (RecNo, Company, Title, RefParent, ListOrder, HasManualData,"
            " SummaryType, isNegative, RefData) VALUES (1, 1, 'جریان نقد', NULL, 1, 0, 0, NULL, NULL),"
            " (2, 1, 'عملیاتی', 1, 1, 0, 1, 0, NULL), (3, 1, 'فروش کالا', 2, 1, 1, 0, 0, 1),"
            " (4, 1, 'فروش کالا (کسر)', 2, 2, 1, 0, 1, 1), (5, 1, 'بی علامت', 2, 3, 1, 0, NULL, 1)")));
        // Two settled invoices in the range and one after it; amounts beyond a double's exact range.
        QVERIFY(fRunAsSteps(QStringLiteral(
            "ALTER TABLE Sal.Tbl_InvoiceSettlement DISABLE TRIGGER USER;"
            "INSERT INTO Sal.Tbl_HeadDocument (Company, RecNo, DocumentNo, DocumentDate) VALUES"
            " (1, 901, 11, '1403/02/01'), (1, 902, 12, '1403/03/05'), (1, 903, 13, '1403/09/01');"
            "INSERT INTO Sal.Tbl_InvoiceSettlement (Company, RefSalDoc, ExportType, Rate, Num, Rial, "
            "RefExchange,"
            " ExrDRecNo, UserID) VALUES (1, 901, 2, 1, 1, 123456789012345.6789, 1, 1, 1),"
            " (1, 902, 2, 1, 1, 0.0109, 1, 2, 1), (1, 903, 2, 1, 1, 5, 1, 3, 1);"
            "ALTER TABLE Sal.Tbl_InvoiceSettlement ENABLE TRIGGER USER")));
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Fin.Tbl_ShareHolderCompanies (RecNo, CompanyName, isParentCompany) VALUES (7, "
            "'هلدینگ', 1);"
            "INSERT INTO Fin.Tbl_MainCompanies VALUES (1, 'الف', 1, 7), (2, 'ب', 1, 7);"
            "INSERT INTO Fin.Tbl_Report (RecNo, RefMainCompany, Name, FiscalYear, StartPeriodDate, "
            "EndPeriodDate) VALUES"
            " (10, 1, 'سالانه', 1403, '1403/01/01', '1403/12/30'), (20, 2, 'سالانه', 1403, '1403/01/01', "
            "'1403/12/30');"
            "INSERT INTO Fin.Tbl_InspectorTypes VALUES (1, 0, 'مقبول'), (2, 0, 'مشروط');"
            "INSERT INTO Fin.Tbl_HeadInspector VALUES (1, 2, 1403, '1404/02/01', NULL, 20, 2);"
            "INSERT INTO Tbl_Main_DefineUser (UserID, Company, UserName, Active) VALUES (1, 1, 'مدیر', 1)"
            " ON CONFLICT DO NOTHING; INSERT INTO Fin.Tbl_UserCompanyAccess VALUES (1, 1, 1)")));
        Session.CompanyCode = 1;
        Session.UserCode = 1;
        Session.FiscalYearName = QStringLiteral("1403");
        Session.FiscalYearStart = QStringLiteral("1403/01/01");
        Session.FiscalYearEnd = QStringLiteral("1403/12/30");
        pSetRightsLookup([](int, int, int) { return true; });
        ScriptedResponder::start();
    }
    void cleanupTestCase()
    {
        ScriptedResponder::stop();
        pRestoreInstallation();
        pDropRoles();
        TestDatabase::pDrop();
    }

    void cashReportExactAndSigned()
    {
        TForm_Cash_CashReportCalculation report;
        const QStringList lines = reportLines(report, 0, false);
        // The heading adds the first line, subtracts the second and leaves out the one without a sign.
        QCOMPARE(lines.join(u' '),
                 QStringLiteral("جریان نقد=0 عملیاتی=0.0000 فروش کالا=123456789012345.6898"
                                " فروش کالا (کسر)=123456789012345.6898 بی علامت=123456789012345.6898"));
        QVERIFY(report.ADO_Result.locate({QStringLiteral("RecNo")}, {3}));
        TForm_Cash_CashReportCircuit circuit(report.ADO_Result.value(QStringLiteral("RefData")).toInt(),
                                             QStringLiteral("1403/01/01"), QStringLiteral("1403/06/31"));
        QCOMPARE(circuit.ADO_Circuit.recordCount(), 2);
        QCOMPARE(circuit.ADO_Circuit.valueAt(0, QStringLiteral("DocumentNo")).toInt(), 11);
        // The report's print: each line with its exact amount.
        const QString text =
            fTemplatePdfText(QStringLiteral("Rep_Cos_ReportCalculationFee"), report.ADO_Result);
        for (const QString &expected : {QStringLiteral("123,456,789,012,345.6898"), QStringLiteral("عملیاتی"),
                                        QStringLiteral("گزارش مدیریت وجوه نقد")})
            QVERIFY2(text.contains(fFoldedText(expected)), qPrintable(expected + u' ' + text));
        // A turnover without rows is not printed; the user is told.
        TForm_Cash_CashReportCircuit empty(report.ADO_Result.value(QStringLiteral("RefData")).toInt(),
                                           QStringLiteral("1404/01/01"), QStringLiteral("1404/06/31"));
        ScriptedResponder::clear();
        empty.pPrintCircuit(2);
        QCOMPARE(fShownMessages().join(u'\n'), QStringLiteral("!!داده ای برای گزارش نیست"));
    }

    // Every category reads its own source: purchases paid through payment requests, payroll paid through
    // the bank files a line a month; a category the program keeps nothing for says so instead of 0, and a
    // total over it says it adds only the kept ones.
    void cashCategoriesFromTheirSources()
    {
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Cash_ReportTemplate (RecNo, Company, Title, RefParent, ListOrder, HasManualData,"
            " SummaryType, isNegative, RefData) VALUES (20, 1, 'پرداخت ها', NULL, 2, 0, 1, NULL, NULL),"
            " (21, 1, 'خرید کالا', 20, 1, 1, 0, 1, 5), (22, 1, 'خرید خدمات', 20, 2, 1, 0, 1, 6),"
            " (23, 1, 'حقوق', 20, 3, 1, 0, 1, 10), (24, 1, 'عیدی', 20, 4, 1, 0, 1, 11),"
            " (25, 1, 'سود سهام', 20, 5, 1, 0, 1, 14)")));
        // Two request lines paid by one treasury document in the range, one by a document after it; their
        // purposes a goods line and a service line.
        QVERIFY(fRunAsSteps(QStringLiteral(
            "INSERT INTO Tbl_Exr_HeadDocument (Company, RecNo, DocumentNo, DocumentDate, DayNo, "
            "IndexDocument)"
            " VALUES (1, 801, 31, '1403/04/10', 1, 202), (1, 802, 32, '1403/08/10', 1, 202);"
            "INSERT INTO Tbl_Exr_RequestFromExchequerHead (Company, Id, RequestNo) VALUES (1, 810, 1);"
            "INSERT INTO Tbl_Exr_RequestFromExchequerDetails (Company, Id, RefId, Row, RequestAmount,"
            " DIndexStatus, ExchequerAdvertRecNo, RequestKindIndex, Des) VALUES"
            " (1, 811, 810, 1, 700, 2, 801, 1, 'کالا'), (1, 812, 810, 2, 300, 2, 801, 1, 'خدمات'),"
            " (1, 813, 810, 3, 50, 2, 802, 1, 'بعدی');"
            "INSERT INTO Tbl_Exr_SelectForPayment (Company, RefId, RefRecNo, IndexDocument, KindOfService,"
            " AdvertRecNo, SumTot) VALUES (1, 810, 811, 1999, 1, 9001, 700.25), (1, 810, 812, 1999, 2, 9002, 300),"
            " (1, 810, 813, 1999, 1, 9003, 50);"
            "INSERT INTO Tbl_Fee_DefineAccount (Company, RecNo, NameAccount) VALUES (1, 1, 'حقوق')"
            " ON CONFLICT DO NOTHING;"
            "INSERT INTO Tbl_Fee_BankFiles (Company, RNAccount, AccountNumber, PersonelCode, Year, Month,"
            " Pay, PayDate, KindIndex) VALUES (1, 1, '11', 'p1', 1403, 2, 1000, '1403/02/31', 0),"
            " (1, 1, '12', 'p2', 1403, 2, 2000.5, '1403/02/31', 0), (1, 1, '11', 'p1', 1403, 2, 40, "
            "'1403/02/31', 1),"
            " (1, 1, '11', 'p1', 1403, 12, 9, '1403/12/29', 0), (1, 1, '11', 'p1', 1403, 1, 500, "
            "'1403/01/20', 2)")));
        TForm_Cash_CashReportCalculation report;
        const QStringList lines = reportLines(report, 20, true);
        QCOMPARE(lines,
                 (QStringList{QStringLiteral("پرداخت ها=-4540.7500|جمع اقلامی که در برنامه نگهداری می شوند"),
                              QStringLiteral("خرید کالا=700.2500|"), QStringLiteral("خرید خدمات=300.0000|"),
                              QStringLiteral("حقوق=3040.5000|"), QStringLiteral("عیدی=500.0000|"),
                              QStringLiteral("سود سهام=|این مبلغ در برنامه نگهداری نمی شود")}));
        // The turnover of the salaries: one line a month, no person's pay.
        TForm_Cash_CashReportCircuit salaries(10, QStringLiteral("1403/01/01"), QStringLiteral("1403/06/31"));
        QCOMPARE(salaries.ADO_Circuit.recordCount(), 1);
        QCOMPARE(salaries.ADO_Circuit.valueAt(0, QStringLiteral("Creditor")).toString(),
                 QStringLiteral("3040.5000"));
        QCOMPARE(salaries.ADO_Circuit.valueAt(0, QStringLiteral("Des")).toString(),
                 QStringLiteral("پرداخت 3 نفر"));
        TForm_Cash_CashReportCircuit goods(5, QStringLiteral("1403/01/01"), QStringLiteral("1403/06/31"));
        QCOMPARE(goods.ADO_Circuit.recordCount(), 1);
        QCOMPARE(goods.ADO_Circuit.valueAt(0, QStringLiteral("DocumentNo")).toInt(), 31);
        // A user with the report's right but not the bank files' sees no payroll amounts.
        pAddUser(40, QStringLiteral("نقدینگی"), Password, {5039});
        QCOMPARE(fValueAs(1, 40, Password,
                          QStringLiteral("SELECT concat(ConSumption, '|', Note) FROM "
                                         "dbo.SP_Cash_CashReportCalculation(1, '1403/01/01', '1403/06/31') "
                                         "WHERE RecNo = 23")),
                 QStringLiteral("|"));
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Cash_ReportTemplate WHERE RecNo >= 20")));
    }

    // A settled invoice of goods and services goes to the two sale categories by its rows' share, the
    // parts adding up to the settlement exactly; an invoice of services only adds nothing to the goods.
    void cashSalesOfServicesApart()
    {
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Cash_ReportTemplate (RecNo, Company, Title, RefParent, ListOrder, HasManualData,"
            " SummaryType, isNegative, RefData) VALUES (30, 1, 'فروش', NULL, 3, 0, 1, NULL, NULL),"
            " (31, 1, 'کالا', 30, 1, 1, 0, 0, 1), (32, 1, 'خدمات', 30, 2, 1, 0, 0, 2)")));
        QVERIFY(fRunAsSteps(QStringLiteral(
            "ALTER TABLE Sal.Tbl_InvoiceSettlement DISABLE TRIGGER USER;"
            "INSERT INTO Sal.Tbl_HeadDocument (Company, RecNo, DocumentNo, DocumentDate) VALUES"
            " (1, 904, 14, '1404/02/01'), (1, 905, 15, '1404/02/02');"
            "INSERT INTO Sal.Tbl_DetailDocument (Company, DRecNo, RefRecNo, Row, KindOfService, Qty, Rate)"
            " VALUES (1, 9041, 904, 1, 1, 2, 100), (1, 9042, 904, 2, 2, 1, 100), (1, 9051, 905, 1, 2, 1, 7);"
            "INSERT INTO Sal.Tbl_InvoiceSettlement (Company, RefSalDoc, ExportType, Rate, Num, Rial, "
            "RefExchange, ExrDRecNo, UserID) VALUES (1, 904, 2, 1, 1, 1000, 1, 4, 1),"
            " (1, 905, 2, 1, 1, 70, 1, 5, 1);"
            "ALTER TABLE Sal.Tbl_InvoiceSettlement ENABLE TRIGGER USER")));
        TForm_Cash_CashReportCalculation report;
        const QStringList lines = reportLines(report, 30, false, QStringLiteral("1404"));
        QCOMPARE(lines, (QStringList{QStringLiteral("فروش=1070.0000"), QStringLiteral("کالا=666.6667"),
                                     QStringLiteral("خدمات=403.3333")}));
        TForm_Cash_CashReportCircuit services(2, QStringLiteral("1404/01/01"), QStringLiteral("1404/06/31"));
        QCOMPARE(services.ADO_Circuit.recordCount(), 2);
        TForm_Cash_CashReportCircuit goods(1, QStringLiteral("1404/01/01"), QStringLiteral("1404/06/31"));
        QCOMPARE(goods.ADO_Circuit.recordCount(), 1);
        QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Cash_ReportTemplate WHERE RecNo >= 30")));
    }

    // The range chosen by months: the dates follow the month chosen.
    void cashReportMonths()
    {
        QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, FiscalYear,"
                                    " StartFiscalYear, EndFiscalYear) VALUES (9102, 1, '1403', '1403/01/01',"
                                    " '1403/12/30') ON CONFLICT DO NOTHING")));
        TForm_Cash_CashReportCalculation report;
        QCOMPARE(report.MyEdit_StartDate->text(), QStringLiteral("1403/01/01"));
        const int third = report.Period->ComboBox_EndMonth->findText(QStringLiteral("خرداد"));
        QVERIFY(third >= 0);
        report.Period->ComboBox_EndMonth->setCurrentIndex(third);
        report.Period->pFollow(QStringLiteral("EndMonth"));
        QCOMPARE(report.MyEdit_EndDate->text(), QStringLiteral("1403/03/31"));
    }

    void inspectorsReportsAndClauses()
    {
        TForm_Fin_Inspectors form;
        // The report of the company not opened to this user is not listed, nor the company offered.
        QCOMPARE(form.ADO_List->recordCount(), 0);
        QCOMPARE(form.ComboBox_Company->count(), 1);
        form.AclNew->trigger();
        form.ComboBox_Company->setCurrentIndex(0);
        form.MyEdit_FiscalYear->setText(QStringLiteral("1403"));
        form.pReadPeriods();
        form.ComboBox_Period->setCurrentIndex(0);
        form.MyEdit_HeldDate->setText(QStringLiteral("1404/13/01"));
        form.ComboBox_Type->setCurrentIndex(0);
        ScriptedResponder::clear();
        form.AclOk->trigger();
        QCOMPARE(fShownMessages().join(u'\n'), QStringLiteral("تاریخ برگزاری مجمع به درستی وارد نشده است"));
        form.MyEdit_HeldDate->setText(QStringLiteral("1404/03/01"));
        form.AclOk->trigger();
        QVERIFY(!form.fEditing());
        QCOMPARE(form.ADO_List->recordCount(), 1);
        const int head = form.ADO_List->value(QStringLiteral("RecNo")).toInt();
        {
            TForm_Fin_InspectorDetails details(head, QStringLiteral("1403"), QStringLiteral("الف"));
            for (int tab : {0, 1}) {
                details.TabBar_Kind->setCurrentIndex(tab);
                details.AclNew->trigger();
                details.MyEdit_Description->setText(QStringLiteral("موجودی ها شمارش نشد"));
                details.AclOk->trigger();
                QVERIFY(!details.fEditing());
            }
        }
        // The report prints with its clauses, the auditor's first.
        form.pReadPrintRows();
        const QString text = fTemplatePdfText(QStringLiteral("Rep_Fin_Inspectors"), form.ADO_PrintHead,
                                              &form.ADO_PrintClauses);
        for (const QString &expected :
             {QStringLiteral("الف"), QStringLiteral("1404/03/01"), QStringLiteral("مشروط"),
              QStringLiteral("حسابرس"), QStringLiteral("بازرس قانونی"),
              QStringLiteral("موجودی ها شمارش نشد")})
            QVERIFY2(text.contains(fFoldedText(expected)), qPrintable(expected + u' ' + text));
        QVERIFY(text.indexOf(fFoldedText(QStringLiteral("حسابرس"))) <
                text.indexOf(fFoldedText(QStringLiteral("بازرس قانونی"))));
        form.pCount();
        QCOMPARE(form.Label_Count->text(),
                 QStringLiteral("تعداد بندهای حسابرس : 1 (0بند با اهمیت )\rتعداد بندهای بازرس قانونی :"
                                " 1 ( 0بند با اهمیت )"));
        ScriptedResponder::clear();
        form.AclDelete->trigger();
        QCOMPARE(fShownMessages().join(u'\n'), QStringLiteral("اين رکورد قابل حذف نمي باشد."));
        // A user's role reads the clauses of the opened company only.
        pAddUser(60, QStringLiteral("حسابرس"), Password, {5035, 5070});
        QVERIFY(fRun(QStringLiteral("INSERT INTO Fin.Tbl_UserCompanyAccess VALUES (60, 1, 2)")));
        QCOMPARE(fConnectAs(1, 60, Password), QString());
        QString value;
        QCOMPARE(fUserMessage(
                     QStringLiteral("SELECT count(*) || '/' || (SELECT count(*) FROM Fin.Tbl_HeadInspector)"
                                    " FROM Fin.Tbl_DetailInspector"),
                     {}, &value),
                 QString());
        QCOMPARE(value, QStringLiteral("0/1"));
        QVERIFY(!fUserMessage(QStringLiteral("INSERT INTO Fin.Tbl_DetailInspector VALUES (99, ?, 0, 'x', 0)"),
                              {head})
                     .isEmpty());
        pRestoreInstallation();
    }
};

QTEST_MAIN(tst_CashAndInspectors)
#include "tst_cashandinspectors.moc"
