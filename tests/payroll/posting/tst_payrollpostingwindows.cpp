#include "AdministratorSession.h"
#include "PayrollPostingRows.h"
#include "Unit_Acc_Module.h"
#include "Unit_Fee_Module.h"
#include "UserRoles.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "forms/ScriptedResponder.h"
#include "posting/Unit_Fee_Posting.h"
#include "posting/Unit_Fee_SalaryFeePerusal.h"
#include "report/ReportEngine.h"
#include "vouchers/Unit_Acc_DebrisLine.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTest>

using namespace UserRoles;

// The payroll's voucher windows as a new installation's first administrator uses them: the month listed
// among the new documents, issued, listed among the posted with its number, then taken back from the list;
// the links window writes an item's ordered Moeins.
class tst_PayrollPostingWindows : public QObject
{
    Q_OBJECT

    AdministratorSession session;

private Q_SLOTS:
    void initTestCase()
    {
        pRegisterAccountingModule();
        pRegisterPayrollModule();
        QVERIFY(session.fOpen());
        pPayrollPostingRows();
        Session.FiscalYearStart = QStringLiteral("1403/01/01");
        Session.FiscalYearEnd = QStringLiteral("1403/12/30");
    }
    void init()
    {
        ScriptedResponder::clear();
        pPayrollPostingPayslips();
    }
    void cleanupTestCase() { session.pClose(); }

    void postedAndTakenBack()
    {
        TForm_Fee_Document list;
        QCOMPARE(list.ADO_Document->recordCount(), 1);
        QCOMPARE(list.ADO_Document->value(QStringLiteral("KindIndex")).toInt(), 1);
        QVERIFY(list.BitBtn_Ok->isEnabled());
        TForm_Fee_Accounting issue({QJsonObject{{QStringLiteral("Kind"), 1},
                                                {QStringLiteral("Year"), 1403},
                                                {QStringLiteral("Month"), 1},
                                                {QStringLiteral("PayDate"), QString()},
                                                {QStringLiteral("BehoofCode"), 0},
                                                {QStringLiteral("FiatValue"), QStringLiteral("0")}}},
                                   QStringLiteral("1403/01/31"));
        QVERIFY(issue.pBuild());
        QCOMPARE(issue.ADO_Lines->recordCount(), 7);
        issue.AclAccountingExecute();
        QVERIFY(issue.fSendDocument());
        const int advert = issue.SAdvertNO;
        QVERIFY(advert > 0);
        QCOMPARE(fValue(QStringLiteral("SELECT min(AdvertNo) || '/' || max(AdvertNo) FROM Tbl_Fee_MonthFee")),
                 QStringLiteral("%1/%1").arg(advert));
        list.pReadList();
        QVERIFY(list.ADO_Document->isEmpty());
        list.RadioGroup_Kind->button(0)->click();
        QVERIFY(list.ADO_Document->locate({QStringLiteral("AdvertNo")}, {advert}));
        QVERIFY(list.BitBtn_Delete->isEnabled() && !list.BitBtn_Ok->isEnabled());
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        list.AclDeleteExecute();
        QCOMPARE(fValue(QStringLiteral("SELECT sum(AdvertNo) FROM Tbl_Fee_MonthFee")), QStringLiteral("0"));
        QVERIFY(list.ADO_Document->isEmpty());
    }

    // A person whose decree names no cost centre is listed below the lines with the reason; when no one is
    // left to post, the list's issue says who and why instead of opening an empty voucher.
    void leftOutPersonsShown()
    {
        QVERIFY(fRun(
            QStringLiteral("UPDATE Tbl_Fee_FiatMaster SET RNCostCenter = NULL WHERE PersonelCode = '2'")));
        const QJsonArray month{QJsonObject{{QStringLiteral("Kind"), 1},
                                           {QStringLiteral("Year"), 1403},
                                           {QStringLiteral("Month"), 1},
                                           {QStringLiteral("PayDate"), QString()},
                                           {QStringLiteral("BehoofCode"), 0},
                                           {QStringLiteral("FiatValue"), QStringLiteral("0")}}};
        {
            TForm_Fee_Accounting issue(month, QStringLiteral("1403/01/31"));
            QVERIFY(issue.pBuild());
            QVERIFY(!issue.ADO_Lines->isEmpty());
            QCOMPARE(issue.List_LeftOut->count(), 1);
            QVERIFY2(issue.List_LeftOut->item(0)->text().startsWith(
                         QStringLiteral("2 رضا دوم : حکم کارگزینی مرکز هزینه ندارد")),
                     qPrintable(issue.List_LeftOut->item(0)->text()));
            QVERIFY(!issue.List_LeftOut->isHidden());
        }
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Fee_FiatMaster SET RNCostCenter = NULL")));
        TForm_Fee_Document list;
        ScriptedResponder::clear();
        list.AclOkExecute();
        const QStringList shown = ScriptedResponder::shownTexts();
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Fee_FiatMaster SET RNCostCenter = 20")));
        QCOMPARE(shown.size(), 1);
        QVERIFY2(
            shown.first().startsWith(QStringLiteral("هیچ رکوردی برای صدور سند وجود ندارد.\n\n1 علی یکم : ")),
            qPrintable(shown.first()));
        QVERIFY(shown.first().contains(QStringLiteral("\n2 رضا دوم : حکم کارگزینی مرکز هزینه ندارد")));
    }

    // The review of the posted month: by Moein, the salary expense drilled into its activities and back; the
    // year's last month ends on Esfand 30 of the leap year 1403.
    void review()
    {
        TForm_Fee_Accounting issue({QJsonObject{{QStringLiteral("Kind"), 1},
                                                {QStringLiteral("Year"), 1403},
                                                {QStringLiteral("Month"), 1},
                                                {QStringLiteral("PayDate"), QString()},
                                                {QStringLiteral("BehoofCode"), 0},
                                                {QStringLiteral("FiatValue"), QStringLiteral("0")}}},
                                   QStringLiteral("1403/01/31"));
        QVERIFY(issue.pBuild());
        issue.AclAccountingExecute();
        QVERIFY(issue.SAdvertNO > 0);
        TForm_Fee_SalaryFeePerusal review;
        QCOMPARE(review.fEndDate(), QStringLiteral("1403/12/30"));
        review.AclPerusalExecute(QStringLiteral("Moein"));
        QCOMPARE(review.ADO_Perusal->recordCount(), 3);
        // By voucher number: the months give the numbers, the numbers the same review; a range after the
        // payroll's vouchers has no turnover (their lines are the balance before it), and the number edits
        // are open in that mode only.
        const QString numbers = fValue(QStringLiteral(
            "SELECT min(DocumentNo) || ':' || max(DocumentNo) FROM Tbl_Acc_HeadDocumentAccounting WHERE"
            " FiscalYear = '1403/01/01' AND DocumentStateNo >= 1"));
        QCOMPARE(review.Edit_StartNo->text() + u':' + review.Edit_EndNo->text(), numbers);
        QVERIFY(!review.Edit_StartNo->isEnabled());
        review.RadioButton_Number->setChecked(true);
        QVERIFY(review.Edit_StartNo->isEnabled() && !review.ComboBox_StartMonth->isEnabled());
        review.pRefresh();
        QCOMPARE(review.ADO_Perusal->recordCount(), 3);
        QCOMPARE(review.fStartDate(), QStringLiteral("1403/01/31"));
        review.Edit_StartNo->setText(QString::number(numbers.section(u':', 1).toInt() + 1));
        review.Edit_EndNo->setText(QString::number(numbers.section(u':', 1).toInt() + 5));
        review.pRefresh();
        double moved = 0;
        for (int row = 0; row < review.ADO_Perusal->recordCount(); ++row)
            moved += review.ADO_Perusal->valueAt(row, QStringLiteral("PerusalDebtor")).toDouble() +
                     review.ADO_Perusal->valueAt(row, QStringLiteral("PerusalCreditor")).toDouble();
        QCOMPARE(moved, 0.0);
        review.RadioButton_Date->setChecked(true);
        review.pRefresh();
        QCOMPARE(review.ADO_Perusal->recordCount(), 3);
        QVERIFY(review.ADO_Perusal->locate({QStringLiteral("Code")}, {QStringLiteral("8101")}));
        // A Moein offers the drills into the detail kinds it requires: 8101 cost centres and activities
        // ({4}{5}), not persons; one that requires nothing, none of the three.
        const auto offered = [&review] {
            QStringList levels;
            const auto *model = qobject_cast<QStandardItemModel *>(review.ComboBox_Detail->model());
            for (int i = 0; i < review.ComboBox_Detail->count(); ++i)
                if (model->item(i)->isEnabled()) levels << review.ComboBox_Detail->itemData(i).toString();
            return levels.join(u',');
        };
        QCOMPARE(offered(), QStringLiteral("Group,Total,CostCenter,Project"));
        QVERIFY(review.ADO_Perusal->locate({QStringLiteral("Code")}, {QStringLiteral("2101")}));
        QCOMPARE(offered(), QStringLiteral("Group,Total"));
        review.ComboBox_Detail->setCurrentIndex(3);
        review.AclDetailExecute();
        QCOMPARE(review.fLevel(), QStringLiteral("Moein"));
        QVERIFY(review.ADO_Perusal->locate({QStringLiteral("Code")}, {QStringLiteral("8101")}));
        review.ComboBox_Detail->setCurrentIndex(5);
        review.AclDetailExecute();
        QCOMPARE(review.fLevel(), QStringLiteral("Project"));
        QStringList spread;
        for (int row = 0; row < review.ADO_Perusal->recordCount(); ++row)
            spread << review.ADO_Perusal->valueAt(row, QStringLiteral("Code")).toString() + u':' +
                          QString::number(
                              review.ADO_Perusal->valueAt(row, QStringLiteral("PerusalDebtor")).toDouble(),
                              'f', 0);
        QCOMPARE(spread.join(u' '), QStringLiteral("A:300000 B:300000 C:400001 Z:1000001"));
        // The footer sums to the rial.
        QVERIFY2(review.Label_Sums->text().startsWith(QStringLiteral("جمع گردش بدهکار : 2,000,002 ")),
                 qPrintable(review.Label_Sums->text()));
        // Person-hours from the salary time sheet, and their total: 10:30 + 5:45 + 0:50 is 17:05.
        QVERIFY(
            fRun(QStringLiteral("UPDATE Tbl_Fee_DetailCostProject d SET Hour = v.h, Minute = v.m FROM "
                                "(VALUES (30, 10, 30), (31, 5,"
                                " 45), (32, 0, 50)) v(p, h, m) WHERE d.RefRecNo = 1 AND d.RNProject = v.p")));
        review.pRefresh();
        QStringList hours;
        for (int row = 0; row < review.ADO_Perusal->recordCount(); ++row)
            hours << review.ADO_Perusal->valueAt(row, QStringLiteral("Hour")).toString();
        QCOMPARE(hours.join(u' '), QStringLiteral("10:30 5:45 0:50 "));
        QVERIFY2(review.Label_Sums->text().endsWith(QStringLiteral("نفر ساعت : 17:05")),
                 qPrintable(review.Label_Sums->text()));
        ReportEngine report;
        QString error;
        QVERIFY2(report.loadTemplate(QStringLiteral("Rep_Fee_SalaryFeePerusal"), &error), qPrintable(error));
        report.setDataSet(ReportDataSetFirst, review.ADO_Perusal);
        QCOMPARE(report.prepare(), 1);
        const QString printed = report.pageTexts(0).join(u'|');
        for (const QString &shown :
             {QStringLiteral("معين:8101 - هزینه حقوق/"), QStringLiteral("17:05"),
              QStringLiteral("از تاریخ 1403/01/01 تا تاریخ 1403/12/30"), QStringLiteral("2,000,002")})
            QVERIFY2(printed.contains(shown), qPrintable(printed));
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Fee_DetailCostProject SET Hour = 0, Minute = 0")));
        review.AclBackDetailExecute();
        QCOMPARE(review.fLevel(), QStringLiteral("Moein"));
        QCOMPARE(review.ADO_Perusal->value(QStringLiteral("Code")).toString(), QStringLiteral("8101"));
        // The salary expense's turnover: its lines, the running balance down to the last line the whole
        // turnover, and its print with the account and the totals.
        const int written =
            fSqlValue(QStringLiteral("SELECT dbo.SP_Fee_SalaryFeeCircuit(?, 'Moein', '1403/01/01',"
                                     " '1403/12/30', p_moeins => ARRAY[10])"),
                      {Session.CompanyCode})
                .toInt();
        QVERIFY(written >= 4);
        TForm_Fee_SalaryFeeCircuit circuit(QStringLiteral("معين:8101 - هزینه حقوق"));
        QCOMPARE(circuit.ADO_Circuit->recordCount(), written);
        circuit.CheckBox_DebrisLine->setChecked(true);
        circuit.ADO_Circuit->last();
        auto *running = circuit.findChild<TForm_Acc_DebrisLine *>();
        QVERIFY(running);
        QCOMPARE(running->Edit_Debtor->text(), QStringLiteral("2,000,002"));
        circuit.CheckBox_DebrisLine->setChecked(false);
        ReportEngine turnover;
        QVERIFY2(turnover.loadTemplate(QStringLiteral("Rep_Fee_SalaryFeeCircuit"), &error),
                 qPrintable(error));
        turnover.setDataSet(ReportDataSetFirst, circuit.ADO_Circuit);
        QCOMPARE(turnover.prepare(), 1);
        const QString lines = turnover.pageTexts(0).join(u'|');
        for (const QString &shown : {QStringLiteral("معين:8101 - هزینه حقوق"), QStringLiteral("2,000,002"),
                                     QStringLiteral("400,001")})
            QVERIFY2(lines.contains(shown), qPrintable(lines));
        // A turnover the server refuses (here: a company not the session's) is told with the server's words,
        // and opens no turnover window over what an earlier turnover left.
        ScriptedResponder::clear();
        const int company = Session.CompanyCode;
        Session.CompanyCode = company + 1000;
        review.AclCircuitExecute();
        Session.CompanyCode = company;
        const QList<ShownDialog> said = ScriptedResponder::shown();
        QCOMPARE(said.size(), 1);
        QVERIFY2(said.first().kind != QStringLiteral("Form"), qPrintable(said.first().caption));
        QVERIFY2(said.first().detail.contains(QStringLiteral("is not the session")),
                 qPrintable(said.first().detail));
    }

    void links()
    {
        TForm_Fee_OperatorMoein form;
        QVERIFY(form.ADO_Items->locate({QStringLiteral("LatinOperator")}, {QStringLiteral("P101")}));
        QCOMPARE(form.List_Moein[0]->count(), 1);
        form.AclEditExecute();
        QVERIFY(form.BitBtn_Ok->isEnabled());
        form.ComboBox_AddMoein[1]->setCurrentIndex(form.ComboBox_AddMoein[1]->findData(10));
        form.findChild<QPushButton *>(QStringLiteral("BitBtn_AddRow1"))->click();
        form.ComboBox_Moein4->setCurrentIndex(form.ComboBox_Moein4->findData(10));
        QVERIFY(form.AclOkExecute());
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT string_agg(IndexTypeCostCenter || ':' || CodeOrder || ':' || CodeMoein,"
                     " ' ' ORDER BY IndexTypeCostCenter) FROM Tbl_Fee_OperatorMoein WHERE"
                     " LatinOperator = 'P101'")),
                 QStringLiteral("0:1:8101 1:1:8101 4:1:8101"));
        // The item's links are replaced as one unit of work: a refused link (the code of another item)
        // leaves the stored ones whole, with the server's words.
        QString refusal;
        try {
            pSaveFeeOperatorLinks(1, 1, 102, QStringLiteral("P101"), {QVariantList{10}, {}, {}}, QVariant(),
                                  QVariant());
        } catch (const SqlError &e) {
            refusal = e.text;
        }
        QVERIFY2(refusal.contains(QStringLiteral("P101")), qPrintable(refusal));
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT string_agg(IndexTypeCostCenter || ':' || CodeOrder || ':' || CodeMoein,"
                     " ' ' ORDER BY IndexTypeCostCenter) FROM Tbl_Fee_OperatorMoein WHERE"
                     " LatinOperator = 'P101'")),
                 QStringLiteral("0:1:8101 1:1:8101 4:1:8101"));
        // The links' print lists an item only with a link of each of the three kinds.
        form.pReadReport();
        QVERIFY(!form.ADO_Report->locate({QStringLiteral("LatinOperator")}, {QStringLiteral("P101")}));
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Fee_OperatorMoein (Company, EmployeeCode, CodeInsurance, CodeOperator,"
            " LatinOperator, IndexTypeCostCenter, CodeOrder, CodeMoein, RNMoein) VALUES (1, 1, 1, 101, "
            "'P101',"
            " 2, 1, '2101', 11), (1, 1, 1, 101, 'P101', 2, 2, '2102', 12)")));
        form.pReadReport();
        QCOMPARE(form.ADO_Report->recordCount(), 1);
        QCOMPARE(form.ADO_Report->value(QStringLiteral("Administrative")).toString(), QStringLiteral("2101"));
        ReportEngine report;
        QString error;
        QVERIFY2(report.loadTemplate(QStringLiteral("Rep_Fee_OperatorMoein"), &error), qPrintable(error));
        report.setDataSet(ReportDataSetFirst, form.ADO_Report);
        QCOMPARE(report.prepare(), 1);
        const QString printed = report.pageTexts(0).join(u'|');
        for (const QString &shown : {QStringLiteral("حقوق پایه"), QStringLiteral("8101"),
                                     QStringLiteral("2101"), QStringLiteral("بیمه پرداختنی")})
            QVERIFY2(printed.contains(shown), qPrintable(printed));
        QVERIFY2(!printed.contains(QStringLiteral("2102")), qPrintable(printed));
        QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Fee_OperatorMoein WHERE LatinOperator = 'P101'"
                                    " AND IndexTypeCostCenter > 0")));
        // An active savings fund's employer share is listed as its two sides, each linked on its own.
        QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Fee_DefineDepository (Company, RecNo, NameDepository) "
                                    "VALUES (1, 7, 'صندوق کارکنان')")));
        form.pReadItems();
        QVERIFY(form.ADO_Items->locate({QStringLiteral("LatinOperator")}, {QStringLiteral("D7")}));
        QCOMPARE(form.ADO_Items->value(QStringLiteral("FarsiOperator")).toString(),
                 QStringLiteral("صندوق کارکنان سهم کارفرما/مزایا"));
        QVERIFY(form.ADO_Items->locate({QStringLiteral("LatinOperator")}, {QStringLiteral("DM7")}));
        form.pFetch();
        form.AclEditExecute();
        form.ComboBox_AddMoein[0]->setCurrentIndex(form.ComboBox_AddMoein[0]->findData(11));
        form.findChild<QPushButton *>(QStringLiteral("BitBtn_AddRow0"))->click();
        QVERIFY(form.AclOkExecute());
        QCOMPARE(fValue(QStringLiteral("SELECT CodeOperator || ':' || CodeMoein FROM Tbl_Fee_OperatorMoein"
                                       " WHERE LatinOperator = 'DM7'")),
                 QStringLiteral("907:2101"));
        QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Fee_OperatorMoein WHERE LatinOperator = 'DM7';"
                                    "DELETE FROM Tbl_Fee_DefineDepository WHERE RecNo = 7")));
    }
};

QTEST_MAIN(tst_PayrollPostingWindows)
#include "tst_payrollpostingwindows.moc"
