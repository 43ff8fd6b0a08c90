#include "../vouchers/VoucherTestSupport.h"
#include "TestDatabase.h"
#include "UserRoles.h"
#include "controls/MyDBGrid.h"
#include "controls/MyDBGridColumns.h"
#include "controls/MyEdit.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "ledger/Unit_Acc_Filter.h"
#include "ledger/Unit_Acc_ReportUnderCollation.h"

#include <QComboBox>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTest>
#include <QTreeWidget>

// The comparative reports: period columns per month or fiscal year, balance and turnover, the typed
// filter, and the filter window's choices.
namespace {
using namespace VoucherTest;

const QString Year1402 = QStringLiteral("1402/01/01");

struct Voucher
{
    int no;
    QString year;
    QString date;
    int state;
    int system; // SystemDocument
    int species;
    QString des;
    int issuer;
    int approver;
    QStringList lines; // "moein,debtor,creditor,RNPersona"
    int arm = 0;
};

bool voucher(const Voucher &v)
{
    if (!run(QStringLiteral(
                 "INSERT INTO Tbl_Acc_HeadDocumentAccounting (Company, RecNo, FiscalYear, DocumentNo, "
                 "AdvertNo, DocumentDate, DocumentStateNo, SystemDocument, CodeDocumentSpecies, "
                 "BuildID, DocumentDes, IssuantID, SeconderID, RNArm) VALUES (1, ?, ?, ?, ?, ?, 1, ?, ?, 2, "
                 "?, ?, ?, NULLIF(?, 0))"),
             {v.no, v.year, v.no, v.no, v.date, v.system, v.species, v.des, v.issuer, v.approver, v.arm}))
        return false;
    for (int i = 0; i < v.lines.size(); ++i) {
        const QStringList l = v.lines.at(i).split(u',');
        if (!run(QStringLiteral(
                     "INSERT INTO Tbl_Acc_DetailDocumentAccounting (Company, DRecNo, RefRecNo, Row, "
                     "RNMoein, Debtor, Creditor, RNPersona) VALUES (1, ?, ?, ?, ?, ?, ?, "
                     "NULLIF(?, '')::integer)"),
                 {v.no * 100 + i, v.no, i + 1, l.at(0).toInt(), l.at(1), l.at(2), l.value(3)}))
            return false;
    }
    return v.state == 1 || run(QStringLiteral("UPDATE Tbl_Acc_HeadDocumentAccounting SET DocumentStateNo = ? "
                                              "WHERE Company = 1 AND RecNo = ?"),
                               {v.state, v.no});
}

// Months 1 to 3 of 1403 by Kol, as balances.
TCollationRequest quarter()
{
    TCollationRequest r;
    r.levels = {1};
    r.startYear = r.endYear = Year;
    r.startDate = QStringLiteral("1403/01/01");
    r.endDate = QStringLiteral("1403/03/31");
    return r;
}

// The captions, then each row as "Code Name StartDocument Col1 .. ColN Total".
QString report(const TCollationRequest &request)
{
    QVariantList values;
    const QString sql = fCollationSql(request, values);
    if (!run(sql, values)) return QStringLiteral("refused");
    const QStringList captions = fCollationCaptions(request);
    DataSet rows;
    rows.setSql(QStringLiteral("SELECT * ") + fCollationRows(values) + QStringLiteral(" ORDER BY AutoNumber"),
                values);
    rows.open();
    QStringList out = {captions.join(u' ')};
    auto amount = [&rows](const QString &field) {
        return QString::number(rows.value(field).toString().toDouble());
    };
    for (rows.first(); !rows.eof(); rows.next()) {
        QStringList row = {rows.asString(QStringLiteral("Code")), rows.asString(QStringLiteral("Name")),
                           amount(QStringLiteral("StartDocument"))};
        for (int k = 1; k <= captions.size(); ++k)
            row << amount(QStringLiteral("Col%1").arg(k));
        row << amount(QStringLiteral("Total"));
        out << row.join(u' ');
    }
    return out.join(QStringLiteral(" | "));
}
} // namespace

Q_DECLARE_METATYPE(TCollationRequest)

class tst_ReportUnderCollation : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        Session.CompanyCode = 1;
        Session.UserCode = 1;
        Session.FiscalYearStart = Year;
        Session.FiscalYearEnd = QStringLiteral("1403/12/30");
        Session.FiscalYearName = QStringLiteral("1403");
        QVERIFY(fSetUpYear());
        QVERIFY(
            run(QStringLiteral("INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, FiscalYear, "
                               "StartFiscalYear, EndFiscalYear) VALUES (9000, 1, '1402', ?, '1402/12/29')"),
                {Year1402}));
        QVERIFY(fSetUpKolChart());
        // Kol 12 is a credit account.
        QVERIFY(run(QStringLiteral("UPDATE Tbl_Acc_DefineTotal SET EssenceAccount = 2 WHERE Company = 1 AND "
                                   "RecNo = 2")));
        QVERIFY(
            run(QStringLiteral("INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona, "
                               "FamilyPersona) VALUES (1, 21, '100', 'علی', 'رضایی')")));
        const QString y = Year;
        const QList<Voucher> vouchers = {
            {1, y, "1403/01/01", 2, 3, 103, "", 5, 0, {"10,1000,0", "11,0,1000,21"}},
            {2, y, "1403/01/10", 2, 0, 100, "فروش نقدی", 5, 0, {"10,200,0", "11,0,200,21"}},
            {3, y, "1403/02/05", 3, 0, 100, "O'Brien", 6, 7, {"10,50,0", "11,0,50"}},
            // A draft and a reclassification never count; the final voucher comes after every earlier date.
            {6, y, "1403/02/10", 2, 0, 200, "", 5, 0, {"10,777,0", "11,0,777"}},
            {4, y, "1403/03/20", 4, 0, 100, "", 5, 7, {"11,30,0,21", "10,0,30"}},
            {5, y, "1403/03/25", 1, 0, 100, "", 5, 0, {"10,999,0", "11,0,999"}},
            {7, y, "1403/04/01", 2, 0, 100, "", 5, 0, {"10,5,0", "11,0,5"}},
            {8, Year1402, "1402/12/01", 2, 0, 100, "", 5, 0, {"10,400,0", "11,0,400"}},
            {9, y, "1403/12/29", 2, 2, 102, "", 5, 0, {"11,1225,0", "10,0,1225"}}};
        for (const Voucher &v : vouchers)
            QVERIFY2(voucher(v), qPrintable(QString::number(v.no)));
    }
    void cleanupTestCase() { TestDatabase::pDrop(); }

    void report_data()
    {
        QTest::addColumn<TCollationRequest>("request");
        QTest::addColumn<QString>("expected");
        const QString months = QStringLiteral("فروردین1403 اردیبهشت1403 خرداد1403");

        TCollationRequest r = quarter();
        // The opening goes into the first month and the total; whole months whatever the days.
        QTest::newRow("balance, three months")
            << r << months + " | 11 دارایی جاری 1000 1200 50 -30 1220 | 12 بدهی جاری 1000 1200 50 -30 1220";
        r.startDate = QStringLiteral("1403/01/15");
        r.endDate = QStringLiteral("1403/03/10");
        QTest::newRow("days inside the months")
            << r << months + " | 11 دارایی جاری 1000 1200 50 -30 1220 | 12 بدهی جاری 1000 1200 50 -30 1220";
        r = quarter();
        r.startDate = QStringLiteral("1403/02/01");
        r.endDate = QStringLiteral("1403/02/31");
        QTest::newRow("one month")
            << r << "اردیبهشت1403 | 11 دارایی جاری 1000 1050 1050 | 12 بدهی جاری 1000 1050 1050";
        r = quarter();
        r.turnover = true;
        QTest::newRow("debit turnover")
            << r << months + " | 11 دارایی جاری 1000 1200 50 0 1250 | 12 بدهی جاری 0 0 0 30 30";
        r.debtor = false;
        QTest::newRow("credit turnover")
            << r << months + " | 11 دارایی جاری 0 0 0 30 30 | 12 بدهی جاری 1000 1200 50 0 1250";
        r = quarter();
        r.cumulative = true;
        QTest::newRow("cumulative")
            << r << months + " | 11 دارایی جاری 1000 1220 20 -30 1220 | 12 بدهی جاری 1000 1220 20 -30 1220";
        r = quarter();
        r.startYear = Year1402;
        r.startDate = QStringLiteral("1402/12/01");
        QTest::newRow("two years, the chosen months")
            << r << "اسفند1402 خرداد1403 | 11 دارایی جاری 0 400 -30 370 | 12 بدهی جاری 0 400 -30 370";
        r.allMonths = true;
        QTest::newRow("two years, every month")
            << r
            << "اسفند1402 فروردین1403 اردیبهشت1403 خرداد1403 | 11 دارایی جاری 0 400 200 50 -30 620 | "
               "12 بدهی جاری 0 400 200 50 -30 620";
        r = quarter();
        r.yearly = true;
        r.startYear = Year1402;
        QTest::newRow("yearly")
            << r << "1402 1403 | 11 دارایی جاری 0 400 1225 1625 | 12 بدهی جاری 0 400 1225 1625";
        r.closings = true;
        QTest::newRow("yearly with the closing voucher")
            << r << "1402 1403 | 11 دارایی جاری 0 400 0 400 | 12 بدهی جاری 0 400 0 400";
        r = quarter();
        r.levels = {1, 3};
        QTest::newRow("Kol then detail account")
            << r << months + " | 12 - 100 بدهی جاری - علی رضایی 1000 1200 0 -30 1170";

        // The filter.
        const QString third = months + " | 11 دارایی جاری 0 0 50 0 50 | 12 بدهی جاری 0 0 50 0 50";
        r = quarter();
        r.states = {3};
        QTest::newRow("checked vouchers") << r << third;
        r = quarter();
        r.numberFrom = 3;
        r.numberTo = 4;
        QTest::newRow("voucher numbers")
            << r << months + " | 11 دارایی جاری 0 0 50 -30 20 | 12 بدهی جاری 0 0 50 -30 20";
        r = quarter();
        r.advertFrom = 3;
        QTest::newRow("reference from only")
            << r << months + " | 11 دارایی جاری 0 0 50 -30 20 | 12 بدهی جاری 0 0 50 -30 20";
        r = quarter();
        r.des = QStringLiteral("O'Bri");
        r.desMode = 2;
        QTest::newRow("description with a quote") << r << third;
        r.des = QStringLiteral("x' OR '1'='1");
        r.desMode = 0;
        QTest::newRow("description that is SQL") << r << months;
        r = quarter();
        r.issuers = {6};
        QTest::newRow("issuer") << r << third;
        r = quarter();
        r.approvers = {7};
        QTest::newRow("approver") << r
                                  << months + " | 11 دارایی جاری 0 0 50 -30 20 | 12 بدهی جاری 0 0 50 -30 20";
        r = quarter();
        r.items[1] = {2};
        QTest::newRow("chosen Kol") << r << months + " | 12 بدهی جاری 1000 1200 50 -30 1220";

        // The amount pages, on each row's turnover and balance over the period: Kol 11 has 1250 of
        // debits and 30 of credits, Kol 12 the reverse.
        const QString eleven = months + " | 11 دارایی جاری 1000 1200 50 -30 1220";
        const QString twelve = months + " | 12 بدهی جاری 1000 1200 50 -30 1220";
        r = quarter();
        r.amounts[0][0] = 1000;
        QTest::newRow("debits at least") << r << eleven;
        r = quarter();
        r.amounts[1][2] = 30;
        QTest::newRow("credits exactly") << r << eleven;
        r = quarter();
        r.amounts[2][1] = 100;
        QTest::newRow("debit balance at most") << r << twelve;
        r = quarter();
        r.amounts[3][0] = 1;
        QTest::newRow("a credit balance") << r << twelve;
        r = quarter();
        r.amounts[0][0] = 1;
        r.amounts[0][1] = 10;
        QTest::newRow("bounds no row meets") << r << months;
        r = quarter();
        r.turnover = true;
        r.amounts[2][0] = 1220;
        r.amounts[2][2] = 1220;
        QTest::newRow("bounds of a turnover report")
            << r << months + " | 11 دارایی جاری 1000 1200 50 0 1250";
        r.levels = {1, 3};
        r.amounts[2][2] = 0;
        r.amounts[2][0] = 0;
        r.amounts[3][0] = 1170;
        QTest::newRow("bounds of two levels") << r << months + " | 12 - 100 بدهی جاری - علی رضایی 0 0 0 30 30";
    }

    void report()
    {
        QFETCH(TCollationRequest, request);
        QFETCH(QString, expected);
        QCOMPARE(::report(request), expected);
    }

    // Each row's total equals a plain GROUP BY over the lines that count.
    void totalsMatchGroupBy_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("turnover");
        QTest::addColumn<QString>("expression");
        QTest::addColumn<QString>("join");
        QTest::newRow("Moein balance")
            << 2 << false
            << "m.CodeMoein, sum(CASE WHEN t.EssenceAccount IN (0, 1) THEN d.Debtor - "
               "d.Creditor ELSE d.Creditor - d.Debtor END)"
            << "";
        QTest::newRow("Kol debit turnover") << 1 << true << "t.CodeTotal, sum(d.Debtor)"
                                            << "";
        QTest::newRow("detail account balance")
            << 3 << false << "f.CodeFormal, sum(d.Debtor - d.Creditor)"
            << " JOIN View_Acc_ListFormal f ON f.Company = d.Company AND f.RecNo = d.RNPersona";
    }

    void totalsMatchGroupBy()
    {
        QFETCH(int, level);
        QFETCH(bool, turnover);
        QFETCH(QString, expression);
        QFETCH(QString, join);
        TCollationRequest r = quarter();
        r.levels = {level};
        r.turnover = turnover;
        r.endDate = QStringLiteral("1403/12/30");
        QVariantList values;
        QVERIFY(run(fCollationSql(r, values), values));
        const QString ours =
            value(QStringLiteral("SELECT string_agg(Code || '=' || trim_scale(Total), ' ' ORDER BY "
                                 "Code) ") +
                      fCollationRows(values),
                  values);
        const QString plain = value(
            QStringLiteral("SELECT string_agg(c || '=' || trim_scale(a), ' ' ORDER BY c) FROM (SELECT ") +
                expression +
                QStringLiteral(
                    " FROM Tbl_Acc_DetailDocumentAccounting d JOIN Tbl_Acc_HeadDocumentAccounting h ON "
                    "h.Company = d.Company AND h.RecNo = d.RefRecNo JOIN Tbl_Acc_DefineMoein m ON m.Company "
                    "= "
                    "d.Company AND m.RecNo = d.RNMoein JOIN Tbl_Acc_DefineTotal t ON t.Company = m.Company "
                    "AND t.RecNo = m.RefTotal") +
                join +
                QStringLiteral(
                    " WHERE d.Company = 1 AND h.FiscalYear = ? AND h.DocumentStateNo > 1 AND "
                    "h.CodeDocumentSpecies <> 200 AND h.SystemDocument IN (0, 3) GROUP BY 1) x(c, a)"),
            {Year});
        QVERIFY(!plain.isEmpty());
        QCOMPARE(ours, plain);
    }

    // A filter value reaches the server as a value: the statement is the same whatever it holds.
    void quoteChangesNoSql()
    {
        TCollationRequest plain = quarter();
        plain.des = QStringLiteral("abc");
        TCollationRequest quoted = quarter();
        quoted.des = QStringLiteral("'); DROP TABLE Tbl_Acc_HeadDocumentAccounting; --");
        QVariantList plainValues, quotedValues;
        QCOMPARE(fCollationSql(quoted, quotedValues), fCollationSql(plain, plainValues));
        QVERIFY(quotedValues.contains(quoted.des));
        QVERIFY(run(fCollationSql(quoted, quotedValues), quotedValues));
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM Tbl_Acc_HeadDocumentAccounting")),
                 QStringLiteral("9"));
    }

    // A user's run sees the company of the session only, counts no line of a branch the user may not report
    // on, and replaces that user's rows alone.
    void runsAsTheUser()
    {
        QVERIFY(
            run(QStringLiteral("INSERT INTO Tbl_Main_DefineArm (Company, RecNo, Active) VALUES (1, 3, 1)")));
        QVERIFY(voucher({10, Year, "1403/03/22", 2, 0, 100, "", 5, 0, {"10,60,0", "11,0,60"}, 3}));
        QVERIFY(
            run(QStringLiteral("INSERT INTO Tbl_Acc_TempReportUnderCollation (Company, UserID, Code) VALUES "
                               "(1, 8, 'other')")));
        UserRoles::pAddUser(7, QStringLiteral("کاربر"), QStringLiteral("pw-7"));
        QCOMPARE(UserRoles::fConnectAs(1, 7, QStringLiteral("pw-7")), QString());
        const QString months = QStringLiteral("فروردین1403 اردیبهشت1403 خرداد1403");
        QCOMPARE(::report(quarter()),
                 months + " | 11 دارایی جاری 1000 1200 50 -30 1220 | 12 بدهی جاری 1000 1200 50 -30 1220");
        // The amount bounds drop the user's own rows only.
        TCollationRequest bounded = quarter();
        bounded.amounts[3][0] = 1;
        QCOMPARE(::report(bounded), months + " | 12 بدهی جاری 1000 1200 50 -30 1220");
        QCOMPARE(value(QStringLiteral("SELECT string_agg(DISTINCT UserID::text, ',') FROM "
                                      "Tbl_Acc_TempReportUnderCollation")),
                 QStringLiteral("7"));
        Session.CompanyCode = 2;
        QCOMPARE(::report(quarter()), QStringLiteral("refused"));
        Session.CompanyCode = 1;
        QVERIFY(
            UserRoles::fRun(QStringLiteral("INSERT INTO Tbl_Main_ArmUsers (Company, RecNo, RNArm, UserID, "
                                           "AccessReport) VALUES (1, 1, 3, 7, 1)")));
        QCOMPARE(::report(quarter()),
                 months + " | 11 دارایی جاری 1000 1200 50 30 1280 | 12 بدهی جاری 1000 1200 50 30 1280");
        QCOMPARE(
            UserRoles::fValue(QStringLiteral("SELECT count(*) FROM Tbl_Acc_TempReportUnderCollation WHERE "
                                             "UserID = 8")),
            QStringLiteral("1"));
        // The detail-account level, read from the kept balances, is the user's as the lines give it.
        TCollationRequest details = quarter();
        details.levels = {3};
        const QString usersDetails = ::report(details);
        QVERIFY(usersDetails.contains(QLatin1String("100 ")));
        TestDatabase::pReconnectInstallation();
        QCOMPARE(usersDetails, ::report(details));
        UserRoles::pDropRoles();
    }

    // Bounds the window cannot send are refused by the server: a negative amount, a list of another length.
    void amountBoundsRefused_data()
    {
        QTest::addColumn<QString>("bounds");
        QTest::newRow("negative") << "{-1,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL}";
        QTest::newRow("too few") << "{5}";
    }
    void amountBoundsRefused()
    {
        QFETCH(QString, bounds);
        QVariantList values;
        const QString sql = fCollationSql(quarter(), values);
        values.last() = bounds;
        const PgResult result = fExecParams(mainDb(), sql, values);
        QVERIFY(!result.ok());
        QVERIFY2(result.error().contains(QStringLiteral("مبلغ فیلتر نامعتبر است.")), qPrintable(result.error()));
    }

    // A failing run keeps nothing half-done and says why.
    void refusals_data()
    {
        QTest::addColumn<QList<int>>("levels");
        QTest::addColumn<QString>("endDate");
        QTest::newRow("repeated level") << QList<int>{1, 1} << "1403/03/31";
        QTest::newRow("unknown level") << QList<int>{7} << "1403/03/31";
        QTest::newRow("more than 240 months") << QList<int>{1} << "1423/03/31";
    }

    void refusals()
    {
        QFETCH(QList<int>, levels);
        QFETCH(QString, endDate);
        TCollationRequest r = quarter();
        r.levels = levels;
        r.endDate = endDate;
        QVariantList values;
        const PgResult result = fExecParams(mainDb(), fCollationSql(r, values), values);
        QVERIFY(!result.ok());
    }

    // The priority check of an analytic report.
    void levels_data()
    {
        QTest::addColumn<QList<int>>("indexes");
        QTest::addColumn<QString>("error");
        QTest::addColumn<bool>("duplicate");
        QTest::addColumn<QList<int>>("chosen");
        QTest::newRow("two then none")
            << QList<int>{1, 2, 6, 6, 6, 6} << QString() << false << QList<int>{1, 2};
        QTest::newRow("Kol twice") << QList<int>{1, 1, 6, 6, 6, 6} << "سطوح انتخاب شده" << true
                                   << QList<int>{1};
        QTest::newRow("level after none")
            << QList<int>{1, 6, 2, 6, 6, 6} << "سطوح به درستي انتخاب نشده است." << false << QList<int>{1};
    }

    void levels()
    {
        QFETCH(QList<int>, indexes);
        QFETCH(QString, error);
        QFETCH(bool, duplicate);
        QFETCH(QList<int>, chosen);
        QList<int> got;
        bool gotDuplicate = false;
        QCOMPARE(fCollationLevelError(indexes, &got, &gotDuplicate), error);
        QCOMPARE(gotDuplicate, duplicate);
        QCOMPARE(got, chosen);
    }

    // "None" at a priority leaves every later one at "none"; the levels before it make the report.
    void priorities()
    {
        TForm_Acc_ReportUnderCollation options;
        options.RadioButton_Analytic->setChecked(true);
        options.ComboBox_Order.at(2)->setCurrentIndex(6);
        for (int k = 3; k < 6; ++k)
            QCOMPARE(options.ComboBox_Order.at(k)->currentIndex(), 6);
        QCOMPARE(options.fRequest().levels, (QList<int>{0, 1}));
        QCOMPARE(options.fLevelCaptions(), (QStringList{QStringLiteral("گروه"), QStringLiteral("کل")}));
    }

    // The filter window: a code is chosen once, marked rows are added together, the choice reaches the
    // run, and the export grid carries the period captions.
    void filterWindow()
    {
        TForm_Acc_ReportUnderCollation options;
        options.MyEdit_StartDate->setText(QStringLiteral("1403/01/01"));
        options.MyEdit_EndDate->setText(QStringLiteral("1403/03/31"));
        TForm_Acc_Filter filter(&options, options.fLevelCaptions());
        const int kol = TForm_Acc_Filter::FirstLevel + 1;
        QVERIFY(filter.fList(kol));
        QVERIFY(!filter.fList(TForm_Acc_Filter::FirstLevel));
        filter.fList(kol)->setRecNo(2);
        filter.pAdd(kol);
        filter.pAdd(kol);
        QCOMPARE(filter.fChosen(kol)->recordCount(), 1);
        filter.fListGrid(kol)->selectAll();
        filter.pAdd(kol);
        QCOMPARE(filter.fChosen(kol)->recordCount(), 2);
        filter.fChosen(kol)->setRecNo(1);
        filter.pRemove(kol);
        QCOMPARE(filter.fRequest().items[1], QList<int>{2});
        QVERIFY(filter.fRun());
        QCOMPARE(filter.ADO_Temp1->recordCount(), 1);
        QCOMPARE(filter.ADO_Temp1->asString(QStringLiteral("Code")), QStringLiteral("12"));
        QCOMPARE(filter.fTitle(), QStringLiteral("گزارشات مقایسه ای کل"));
        QStringList captions;
        for (int i = 0; i < filter.MyDBGrid_Collation->Columns().Count(); ++i)
            captions << filter.MyDBGrid_Collation->Columns().Items(i)->Title().Caption();
        QCOMPARE(captions.join(u' '),
                 QStringLiteral("کد نام ") + fCollationCaptions(filter.fRequest()).join(u' '));
    }

    // The four amount pages follow the fixed ones, take their bounds and mark their node; clearing empties
    // them.
    void amountPages()
    {
        TForm_Acc_ReportUnderCollation options;
        TForm_Acc_Filter filter(&options, options.fLevelCaptions());
        QStringList nodes;
        for (int i = 0; i < 8; ++i)
            nodes << filter.TreeView_ItemsFilter->topLevelItem(i)->text(0);
        QCOMPARE(nodes.mid(4),
                 (QStringList{QStringLiteral("مبلغ بدهکار"), QStringLiteral("مبلغ بستانکار"),
                              QStringLiteral("مانده بدهکار"), QStringLiteral("مانده بستانکار")}));
        QTreeWidgetItem *debits = filter.TreeView_ItemsFilter->topLevelItem(4);
        QVERIFY(!debits->data(0, Qt::UserRole + 1).toBool());
        filter.TreeView_ItemsFilter->setCurrentItem(filter.TreeView_ItemsFilter->topLevelItem(7));
        QCOMPARE(filter.Stack_Pages->currentWidget(), filter.MyEdit_Amount[3][0]->parentWidget());
        filter.MyEdit_Amount[0][0]->setText(QStringLiteral("1000"));
        QVERIFY(debits->data(0, Qt::UserRole + 1).toBool());
        filter.MyEdit_Amount[3][2]->setText(QStringLiteral("25"));
        const TCollationRequest request = filter.fRequest();
        QCOMPARE(request.amounts[0][0], 1000);
        QCOMPARE(request.amounts[3][2], 25);
        QCOMPARE(request.amounts[1][1], 0);
        filter.AclClearExecute();
        QVERIFY(filter.MyEdit_Amount[0][0]->text().isEmpty());
        QVERIFY(!debits->data(0, Qt::UserRole + 1).toBool());
    }
};

QTEST_MAIN(tst_ReportUnderCollation)
#include "tst_reportundercollation.moc"
