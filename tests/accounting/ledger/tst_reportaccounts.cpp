#include "../vouchers/VoucherTestSupport.h"
#include "FormMessages.h"
#include "TestDatabase.h"
#include "UserRoles.h"
#include "controls/MyEdit.h"
#include "data/DataSet.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "forms/Unit_Main_ExportTo.h"
#include "forms/Unit_Main_Filter.h"
#include "ledger/Unit_Acc_ReportAccounts.h"
#include "session/Unit_DM_Main.h"

#include <QCheckBox>
#include <memory>

// The comprehensive report: every listed voucher line with its dimensions, the filter as typed values, the
// user's visibility, and the window's run, search and refusals.
namespace {
using namespace VoucherTest;

const QString From = QStringLiteral("1402/01/01");
const QString To = QStringLiteral("1403/12/30");

// A voucher of company 1 with lines "moein,debtor,creditor,extra columns = values;...", written past the
// entry form: only the report is under test.
bool voucher(int no, const QString &year, const QString &date, int state, int species,
             const QList<QPair<QString, QString>> &lines)
{
    if (!run(QStringLiteral("INSERT INTO Tbl_Acc_HeadDocumentAccounting (Company, RecNo, FiscalYear, "
                            "DocumentNo, AdvertNo, DocumentDate, DocumentStateNo, SystemDocument, "
                            "CodeDocumentSpecies, BuildID) VALUES (1, ?, ?, ?, ?, ?, 1, 0, ?, 2)"),
             {no, year, no, no, date, species}))
        return false;
    for (int i = 0; i < lines.size(); ++i) {
        const QStringList l = lines.at(i).first.split(u',');
        if (!run(QStringLiteral(
                     "INSERT INTO Tbl_Acc_DetailDocumentAccounting (Company, DRecNo, RefRecNo, Row, "
                     "RNMoein, Debtor, Creditor, Des) VALUES (1, ?, ?, ?, ?, ?, ?, ?)"),
                 {no * 100 + i, no, i + 1, l.at(0).toInt(), l.at(1), l.at(2), lines.at(i).second}))
            return false;
        if (l.size() > 3 &&
            !run(QStringLiteral("UPDATE Tbl_Acc_DetailDocumentAccounting SET %1 WHERE Company "
                                "= 1 AND DRecNo = ?")
                     .arg(l.mid(3).join(u',')),
                 {no * 100 + i}))
            return false;
    }
    return state == 1 || run(QStringLiteral("UPDATE Tbl_Acc_HeadDocumentAccounting SET DocumentStateNo = ? "
                                            "WHERE Company = 1 AND RecNo = ?"),
                             {state, no});
}

// Runs the report over the range with the extra named arguments.
QString report(const QString &arguments = {}, const QString &from = From)
{
    return value(QStringLiteral("SELECT Acc.Sp_ReportAccounts(1, ?, ? %1)").arg(arguments), {from, To});
}

// The rows of user 0 in order, as "voucher/row".
QString listed(int user = 0)
{
    return value(QStringLiteral("SELECT string_agg(NoDetection || '/' || Row, ' ' ORDER BY Seq) FROM "
                                "Tbl_Acc_TempReportAccounts WHERE Company = 1 AND UserID = ?"),
                 {user});
}

// One row's columns joined by "|".
QString columns(int voucherNo, int row, const QString &fields, int user = 0)
{
    return value(QStringLiteral("SELECT concat_ws('|', %1) FROM Tbl_Acc_TempReportAccounts WHERE Company = 1 "
                                "AND UserID = ? AND NoDetection = ? AND Row = ?")
                     .arg(fields),
                 {user, voucherNo, row});
}
} // namespace

class tst_ReportAccounts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        Session.CompanyCode = 1;
        Session.UserCode = 1;
        Session.FiscalYearStart = Year;
        Session.FiscalYearEnd = To;
        QVERIFY(fSetUpYear());
        const PgResult chart = fExecText(
            mainDb(),
            QStringLiteral(
                "DELETE FROM Main.Tbl_SystemManager WHERE Company = 1;"
                "INSERT INTO Main.Tbl_SystemManager (Company, AccLenGroup, AccLenTotal, AccLenMoein) "
                "VALUES (1, 1, 2, 4);"
                "INSERT INTO Tbl_Acc_DefineGroup (Company, RecNo, CodeGroup, NameGroup, TypeAccount) "
                "VALUES (1, 1, '1', 'دارایی', 0), (1, 2, '2', 'درآمد', 1);"
                "INSERT INTO Tbl_Acc_DefineTotal (Company, RecNo, RefGroup, CodeTotal, NameTotal) "
                "VALUES (1, 11, 1, '11', 'نقد'), (1, 21, 2, '21', 'فروش');"
                "INSERT INTO Tbl_Acc_DefineMoein (Company, RecNo, RefTotal, CodeMoein, NameMoein, Formal) "
                "VALUES (1, 111, 11, '1101', 'صندوق', '{2}'), (1, 112, 11, '1102', 'بانک', ''), "
                "(1, 211, 21, '2101', 'فروش کالا', '');"
                "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona) "
                "VALUES (1, 501, '501', 'علی'), (1, 502, '502', 'رضا');"
                "INSERT INTO Tbl_Acc_DefineCostCenter (Company, RecNo, CodeCostCenter, NameCostCenter) "
                "VALUES (1, 601, '601', 'اداری');"
                "INSERT INTO Tbl_Acc_DefineProject (Company, RecNo, CodeProject, NameProject) "
                "VALUES (1, 701, '701', 'ساخت');"
                "INSERT INTO Tbl_Acc_DefineValuta (Company, RecNo, CodeFormal, NameValuta) "
                "VALUES (1, 801, '801', 'دلار');"
                "INSERT INTO Tbl_Acc_DefineGroupFormal (Company, RecNo, Name, Router) "
                "VALUES (1, 71, 'مشتریان', '{71}');"
                "INSERT INTO Tbl_Main_DefineArm (Company, RecNo, CodeArm, NameArm, Active) "
                "VALUES (1, 1, '1', 'مرکزی', 1)"));
        QVERIFY2(chart.ok(), qPrintable(chart.error()));
        // The year before, then the opening voucher of 1403.
        QVERIFY(voucher(1, "1402/01/01", "1402/12/20", 4, 1,
                        {{"111,40,0,RNPersona = 501", "فروش نقدی"}, {"211,0,40", "فروش نقدی"}}));
        QVERIFY(voucher(2, Year, Year, 2, 103, {{"111,10,0,RNPersona = 501", "افتتاحیه"}, {"112,0,10", ""}}));
        // Every dimension on one line, none on the other.
        QVERIFY(voucher(3, Year, "1403/02/05", 3, 1,
                        {{"111,50.125,0,RNPersona = 502,RNCostcenter = 601,RNProject = 701,RNValuta = "
                          "801,RNGroupFormal = 71,DRNArm = 1",
                          "O'Neil کارمزد"},
                         {"112,0,50.125", "بانک"}}));
        // Never listed: a note, a classification correction.
        QVERIFY(voucher(4, Year, "1403/03/01", 1, 1, {{"111,999,0", ""}, {"112,0,999", ""}}));
        QVERIFY(voucher(5, Year, "1403/03/02", 2, 200, {{"111,777,0", ""}, {"112,0,777", ""}}));
        QVERIFY(voucher(6, Year, "1403/04/01", 2, 1, {{"112,7,0", ""}, {"111,0,7", "پرداخت"}}));
    }
    void cleanupTestCase() { TestDatabase::pDrop(); }

    // Which lines a run lists, in date order, for each kind of filter value; a quote in a value is a value.
    void listedLines_data()
    {
        QTest::addColumn<QString>("arguments");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("expected");
        QTest::newRow("two fiscal years") << "" << From << "1/1 1/2 2/1 2/2 3/1 3/2 6/1 6/2";
        QTest::newRow("one year") << "" << Year << "2/1 2/2 3/1 3/2 6/1 6/2";
        QTest::newRow("checked vouchers") << ", p_states => '{3}'" << From << "3/1 3/2";
        QTest::newRow("opening species") << ", p_species => '{103}'" << From << "2/1 2/2";
        QTest::newRow("chosen vouchers") << ", p_advert_nos => '{1,6}'" << From << "1/1 1/2 6/1 6/2";
        QTest::newRow("voucher dates")
            << ", p_document_from => '1403/02/01', p_document_to => '1403/03/30'" << From << "3/1 3/2";
        QTest::newRow("description with a quote") << ", p_des => 'o''neil'" << From << "3/1";
        QTest::newRow("debit range") << ", p_debtor_from => 10, p_debtor_to => 40" << From << "1/1 2/1";
        QTest::newRow("credit equal") << ", p_creditor_from => 7, p_creditor_to => 7" << From << "6/2";
        QTest::newRow("group") << ", p_groups => ARRAY['2']" << From << "1/2";
        QTest::newRow("Kol and Moein")
            << ", p_totals => ARRAY['11'], p_moeins => ARRAY['1102']" << From << "2/2 3/2 6/1";
        QTest::newRow("detail account") << ", p_formals => ARRAY['502']" << From << "3/1";
        QTest::newRow("cost centre and activity")
            << ", p_cost_centres => ARRAY['601'], p_projects => ARRAY['701']" << From << "3/1";
        QTest::newRow("code with a quote") << ", p_formals => ARRAY['502'') OR (''1'' = ''1']" << From << "";
    }
    void listedLines()
    {
        QFETCH(QString, arguments);
        QFETCH(QString, from);
        QFETCH(QString, expected);
        QCOMPARE(report(arguments, from), QString::number(expected.isEmpty() ? 0 : expected.count(u' ') + 1));
        QCOMPARE(listed(), expected);
    }

    // A line's columns: opening amounts apart, the line's own balance, names of its dimensions or of their
    // absence.
    void lineColumns_data()
    {
        QTest::addColumn<int>("voucherNo");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("fields");
        QTest::addColumn<QString>("expected");
        const QString amounts =
            QStringLiteral("VDebtor::float8, VCreditor::float8, Debtor::float8, "
                           "Creditor::float8, DebrisDebtor::float8, DebrisCreditor::float8");
        QTest::newRow("opening debit") << 2 << 1 << amounts << "10|0|0|0|10|0";
        QTest::newRow("opening credit") << 2 << 2 << amounts << "0|10|0|0|0|10";
        QTest::newRow("turnover credit") << 3 << 2 << amounts << "0|0|0|50.125|0|50.125";
        QTest::newRow("every dimension")
            << 3 << 1
            << "DateDetection, FiscalYear, NameGroup, NameTotal, CodeMoein, NameMoein, CodeFormal, "
               "NameFormal, "
               "NameGroupFormal, CodeCostCenter, NameCostCenter, CodeProject, NameProject, CodeValuta, "
               "NameValuta, NameArm"
            << "1403/02/05|1403/01/"
               "01|دارایی|نقد|1101|صندوق|502|رضا|مشتریان|601|اداری|701|ساخت|801|دلار|مرکزی";
        QTest::newRow("no dimension")
            << 3 << 2
            << "coalesce(CodeFormal, '-'), NameFormal, NameGroupFormal, coalesce(CodeCostCenter, '-'), "
               "NameCostCenter, NameGroupCostCenter, coalesce(CodeProject, '-'), NameProject, "
               "NameGroupProject, "
               "coalesce(CodeValuta, '-'), NameValuta, NameArm"
            << "-|(فاقد تفصیلی)|(فاقد گروه تفصیلی)|-|(فاقد مرکز مسئولیت)|(فاقد گروه مرکز مسئولیت)|-|(فاقد "
               "فعالیت)|(فاقد گروه فعالیت)|-|(فاقد ارز)|(فاقد شعبه)";
    }
    void lineColumns()
    {
        QFETCH(int, voucherNo);
        QFETCH(int, row);
        QFETCH(QString, fields);
        QFETCH(QString, expected);
        report();
        QCOMPARE(columns(voucherNo, row, fields), expected);
    }

    // The report's sums per Moein equal a GROUP BY written apart over the voucher lines.
    void totalsAgreeWithGroupBy()
    {
        report();
        const QString mine = value(QStringLiteral(
            "SELECT string_agg(CodeMoein || ':' || d || ':' || c, ' ' ORDER BY CodeMoein) FROM (SELECT "
            "CodeMoein, sum(VDebtor + Debtor)::float8 AS d, sum(VCreditor + Creditor)::float8 AS c, "
            "sum(DebrisDebtor - DebrisCreditor) AS b FROM Tbl_Acc_TempReportAccounts WHERE UserID = 0 GROUP "
            "BY CodeMoein) s"));
        const QString plain =
            value(QStringLiteral(
                      "SELECT string_agg(CodeMoein || ':' || d || ':' || c, ' ' ORDER BY CodeMoein) FROM "
                      "(SELECT m.CodeMoein, sum(d.Debtor)::float8 AS d, sum(d.Creditor)::float8 AS c FROM "
                      "Tbl_Acc_DetailDocumentAccounting d JOIN Tbl_Acc_HeadDocumentAccounting h ON "
                      "h.Company = d.Company AND h.RecNo = d.RefRecNo JOIN Tbl_Acc_DefineMoein m ON "
                      "m.Company = d.Company AND m.RecNo = d.RNMoein JOIN Tbl_Acc_DefineTotal t ON "
                      "t.Company = m.Company AND t.RecNo = m.RefTotal WHERE h.Company = 1 AND "
                      "h.DocumentStateNo IN (2, 3, 4) AND h.CodeDocumentSpecies <> 200 AND "
                      "h.DocumentDate BETWEEN ? AND ? GROUP BY m.CodeMoein) s"),
                  {From, To});
        QCOMPARE(mine, QStringLiteral("1101:100.125:7 1102:7:60.125 2101:0:40"));
        QCOMPARE(mine, plain);
    }

    // A user sees the lines of the branches the user may report on, without the dimensions hidden from the
    // user, which cannot be filtered on either; the rows are the user's own; another company is refused.
    void userVisibility()
    {
        report();
        UserRoles::pAddUser(7, QStringLiteral("کاربر"), QStringLiteral("pw-7"));
        QVERIFY(UserRoles::fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_ArmUsers (Company, RecNo, UserID, RNArm, AccessReport) VALUES (1, 1, 7, 1, "
            "0);"
            "INSERT INTO Tbl_Main_AccessDocumentAccounting (UserID, Company, System, AccessView) VALUES "
            "(7, 1, 111, 1)")));
        QCOMPARE(UserRoles::fConnectAs(1, 7, QStringLiteral("pw-7")), QString());
        QCOMPARE(report(), QStringLiteral("7"));
        QCOMPARE(listed(7), QStringLiteral("1/1 1/2 2/1 2/2 3/2 6/1 6/2"));
        QCOMPARE(columns(2, 1, QStringLiteral("coalesce(CodeFormal, '-'), NameFormal, NameGroupFormal"), 7),
                 QStringLiteral("||"));
        QCOMPARE(report(QStringLiteral(", p_formals => ARRAY['501']")), QStringLiteral("0"));
        QVERIFY(!fExecParams(mainDb(),
                             QStringLiteral("SELECT Acc.Sp_ReportAccounts(2, '1403/01/01', "
                                            "'1403/12/30')"),
                             {})
                     .ok());
        QCOMPARE(UserRoles::fValue(
                     QStringLiteral("SELECT count(*) FROM Tbl_Acc_TempReportAccounts WHERE UserID = 0")),
                 QStringLiteral("8"));
        TestDatabase::pReconnectInstallation();
    }

    // The window runs the report on its worker with the filter dialog's choices, searches the rows in either
    // letter form, and refuses print, print design and Excel to a user without their rights.
    void window()
    {
        ScriptedResponder::start();
        TForm_Acc_ReportAccounts form;
        form.DatePicker_FromDate->setText(From);
        QVERIFY(form.pRunReport());
        QCOMPARE(form.ADO_ReportAccounts->recordCount(), 8);

        TForm_Main_Filter *filter = form.fFilter();
        QVERIFY(filter);
        filter->findChild<TMyEdit *>(QStringLiteral("MyEdit_Des4"))->setText(QStringLiteral("'"));
        filter->findChild<QCheckBox *>(QStringLiteral("CheckBox_12"))->setChecked(true);
        QVERIFY(form.pRunReport());
        QCOMPARE(form.ADO_ReportAccounts->recordCount(), 1);
        QCOMPARE(form.ADO_ReportAccounts->value(QStringLiteral("NoDetection")).toInt(), 3);
        filter->findChild<TMyEdit *>(QStringLiteral("MyEdit_Des4"))->clear();
        filter->findChild<QCheckBox *>(QStringLiteral("CheckBox_12"))->setChecked(false);
        QVERIFY(form.pRunReport());

        // A line opens its voucher of its own fiscal year through the voucher form's hook.
        QVariantList opened;
        Registry::pRegisterHook(QStringLiteral("TForm_Acc_Document.ShowVoucher"),
                                [&opened](const QVariantList &arguments) {
                                    opened = arguments;
                                    return QVariant();
                                });
        QVERIFY(
            form.ADO_ReportAccounts->locate({QStringLiteral("NoDetection"), QStringLiteral("Row")}, {1, 2}));
        form.DBGridEh_AccountDblClick();
        QCOMPARE(opened, (QVariantList{QStringLiteral("1402/01/01"), 1, 2}));

        // Typed with the Persian yeh, held with either form.
        form.Edit_Search->setText(QStringLiteral("دارایی"));
        QCOMPARE(form.Edit_Search->text(), QStringLiteral("دارايي"));
        form.pApplySearch();
        QCOMPARE(form.ADO_ReportAccounts->recordCount(), 7);
        form.Edit_Search->setText(QStringLiteral("o'n"));
        form.pApplySearch();
        QCOMPARE(form.ADO_ReportAccounts->recordCount(), 1);

        QVERIFY(fGrantOnly({515}));
        auto dm = std::make_unique<TDM_Main>();
        QVERIFY(dm->CADO_DefineAccessUser());
        ScriptedResponder::clear();
        form.AclPrint->trigger();
        form.AclPrintDesign->trigger();
        form.AclExportToPay->trigger();
        QCOMPARE(fShownMessages(), (QStringList{QStringLiteral("کاربر اجازه خروجی پرینت اطلاعات را ندارد."),
                                                QStringLiteral("کاربر اجازه خروجی پرینت اطلاعات را ندارد."),
                                                QStringLiteral("کاربر اجازه خروجي اکسل اطلاعات را ندارد.")}));

        // With the right, a failure to read the rows for Excel is told, not dropped.
        QVERIFY(fGrantOnly({515, 30}));
        QVERIFY(dm->CADO_DefineAccessUser());
        ScriptedResponder::clear();
        QVERIFY(
            run(QStringLiteral("ALTER TABLE Tbl_Acc_TempReportAccounts RENAME TO Tbl_Acc_TempReportGone")));
        form.AclExportToPay->trigger();
        QVERIFY(
            run(QStringLiteral("ALTER TABLE Tbl_Acc_TempReportGone RENAME TO Tbl_Acc_TempReportAccounts")));
        QCOMPARE(fShownMessages().size(), 1);
        QVERIFY(form.findChildren<TForm_Main_ExportTo *>().isEmpty());
        ScriptedResponder::stop();
    }
};

QTEST_MAIN(tst_ReportAccounts)
#include "tst_reportaccounts.moc"
