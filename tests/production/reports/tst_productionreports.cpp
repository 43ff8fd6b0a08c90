#include "TemplatePdf.h"
#include "TestDatabase.h"
#include "UserRoles.h"
#include "controls/MyDBGrid.h"
#include "controls/MyDBGridColumns.h"
#include "data/Session.h"
#include "data/Unit_Connections.h"
#include "data/Unit_Sql.h"
#include "reports/Unit_Por_Reports.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>

#include <QTest>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
constexpr int Foreman = 3;  // issues his reports' documents, reads both reports
constexpr int Clerk = 4;    // enters reports, reads both reports
constexpr int Stranger = 5; // another company's foreman
constexpr int Blind = 6;    // enters reports, without the reports' rights
const QString Year = QStringLiteral("1403/01/01");
const QString Status = QStringLiteral(
    "SELECT coalesce(string_agg(ReportNo || ':' || coalesce(PorClrDocumentNo::text, '-') || ':' || "
    "coalesce(PorNameCellar, '-') || ':' || coalesce(UseClrDocumentNo::text, '-') || ':' || "
    "coalesce(UseNameCellar, '-'), ' ' ORDER BY ReportDate, Recno), '') "
    "FROM dbo.Fun_Por_ReportStatus(1, '1403/01/01', '1403/01/01', '1403/12/29', ?)");
// The same rows read straight from the report and document tables.
const QString StatusByTables = QStringLiteral(
    "SELECT coalesce(string_agg(r.ReportNo || ':' || coalesce(rc.No::text, '-') || ':' || "
    "coalesce(cp.NameCellar, "
    "'-') || ':' || coalesce(iss.No::text, '-') || ':' || coalesce(cu.NameCellar, '-'), ' ' ORDER BY "
    "r.ReportDate, "
    "r.RecNo), '') FROM Tbl_Por_DailyReport r JOIN Tbl_Por_ProductionActivity a ON a.Company = r.Company AND "
    "a.RecNo = r.RNProductionActivity AND a.KindOfService = 1 "
    "LEFT JOIN Tbl_Clr_DefineCellar cp ON cp.Company = r.Company AND cp.RecNo = r.RNCellarpro "
    "LEFT JOIN Tbl_Clr_DefineCellar cu ON cu.Company = r.Company AND cu.RecNo = r.RNCellarUse "
    "LEFT JOIN LATERAL (SELECT max(h.DocumentNo) AS No FROM Tbl_Clr_HeadDocument h JOIN "
    "Tbl_Clr_DetailDocument d "
    "ON d.Company = h.Company AND d.RefRecNo = h.RecNo WHERE h.Company = r.Company AND h.IndexDocument IN "
    "(1004, "
    "1005) AND d.IndexAdvert = 4002 AND d.AdvertNo = r.ReportNo::bigint) rc ON true "
    "LEFT JOIN LATERAL (SELECT max(h.DocumentNo) AS No FROM Tbl_Clr_HeadDocument h WHERE h.Company = "
    "r.Company "
    "AND h.IndexDocument = 1121 AND h.RecNo IN (SELECT d.RefRecNo FROM Tbl_Clr_DetailDocument d JOIN "
    "Tbl_Clr_DetailDocument p ON p.Company = d.Company AND p.DRecNo = d.RecNoAdvert AND p.IndexAdvert = 4002 "
    "AND "
    "p.AdvertNo = r.ReportNo::bigint WHERE d.Company = r.Company AND d.IndexAdvert IN (1004, 1005))) iss ON "
    "true "
    "WHERE r.Company = 1 AND r.IssuantID = ANY (?::int[])");
const QString Personel = QStringLiteral(
    "SELECT count(*) || ' ' || coalesce(sum(TimeProject), 0) || ' ' || coalesce(trim_scale(sum(Amount)), 0) "
    "FROM dbo.SP_Por_ReportFunctionCalculation(1, ?, '1403/01/01', '1403/12/29')");
// Each person on each activity row he worked, the rate the station's standard activities give it.
const QString PersonelByTables = QStringLiteral(
    "SELECT count(*) || ' ' || coalesce(sum(extract(epoch FROM pj.TimeProject)::int / 60), 0) || ' ' || "
    "coalesce(trim_scale(sum(pj.Value * coalesce(s.RateProject, 0))), 0) FROM Tbl_Por_DailyReport r "
    "JOIN Tbl_Por_ProductionObject po ON po.Company = r.Company AND po.RefRecNo = r.RecNo "
    "JOIN Tbl_Por_ProjectObject pj ON pj.Company = r.Company AND pj.RefDRecNo = po.DRecNo "
    "JOIN Tbl_Por_PersonelObject pe ON pe.Company = r.Company AND pe.RefProjectObject = pj.RowID "
    "LEFT JOIN Tbl_Por_ProjectObjectStandard s ON s.Company = r.Company AND s.RefRecNo = 80 AND s.RNProject "
    "= "
    "pj.RNProject WHERE r.Company = 1 AND r.IssuantID = ANY (?::int[])");

// The first value of sql read on the main connection, as its user; the refusal in brackets.
QString fRead(const QString &sql, const QVariantList &values = {})
{
    QString value;
    const QString refusal = fUserMessage(sql, values, &value);
    return refusal.isEmpty() ? value : QStringLiteral("<%1>").arg(refusal);
}

void pAs(int user, int company = 1)
{
    QCOMPARE(fConnectAs(company, user, Password), QString());
    Session.UserCode = user;
}

QString fHeader(const QString &date)
{
    return QStringLiteral("{\"ReportNo\": \"\", \"FiscalYear\": \"%1\", \"ReportDate\": \"%2\", "
                          "\"RNProductionActivity\": 70, \"RNCostCenter\": 4, \"RNShiftWork\": 1, "
                          "\"RNPeriod\": 9, \"RNCellarUse\": 500, \"IndexAdvert\": 1000}")
        .arg(Year, date);
}

// A product row of 10 tables made of 3 boards: assembly (activity 6) 90 minutes, counted 4, by the first
// person; painting (7) 30 minutes, counted 2, by both.
QString fProducts(int first, int second)
{
    return QStringLiteral(
               "[{\"DRecNo\": 0, \"RNObject\": 40, \"RNScruple\": 101, \"MethodsCode\": 1, \"Value\": 10, "
               "\"ConfirmedValue\": 10, \"Waster\": [{\"RNObject\": 20, \"RNScruple\": 101, \"Value\": 3}], "
               "\"Activities\": [{\"RNProject\": 6, \"TimeProject\": \"01:30\", \"Value\": 4, \"Personel\": "
               "[{\"RNPersonel\": %1, \"Supervisor\": 1}]}, {\"RNProject\": 7, \"TimeProject\": \"00:30\", "
               "\"Value\": 2, \"Personel\": [{\"RNPersonel\": %1}, {\"RNPersonel\": %2}]}]}]")
        .arg(first)
        .arg(second);
}
} // namespace

// The reports over the work reports, read as their users: what each user may see of the reports and their
// warehouse documents, and totals equal to the same sums taken straight from the tables.
class tst_ProductionReports : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        Session.CompanyCode = 1;
        Session.FiscalYearStart = Year;
        Session.FiscalYearEnd = QStringLiteral("1403/12/30");
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (1, 'یک'), (2, 'دو');"
            "INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, StartFiscalYear, EndFiscalYear)"
            " VALUES (1, 1, '1403/01/01', '1403/12/30'), (2, 2, '1403/01/01', '1403/12/30');"
            "INSERT INTO Main.Tbl_SystemManager (Company, ClrLenKind) VALUES (1, 1)"
            " ON CONFLICT (Company) DO UPDATE SET ClrLenKind = 1;"
            "INSERT INTO Tbl_Clr_DefineObject (RecNo, Company, CodeObject, NameObject, RNScruple)"
            " VALUES (40, 1, '4040', 'میز', 101), (20, 1, '2020', 'تخته', 101);"
            "INSERT INTO Tbl_Clr_DefineCellarKind (RecNo, Company, CodeKind, NameKind, IsAllCellar)"
            " VALUES (2, 1, '2', 'مواد', 0), (4, 1, '4', 'محصول', 0);"
            "INSERT INTO Tbl_Acc_DefineCostCenter (Company, RecNo, CodeCostCenter, NameCostCenter, "
            "IndexTypeCostCenter) VALUES (1, 4, '401', 'برش', 0);"
            "INSERT INTO Tbl_Acc_DefineProject (Company, RecNo, CodeProject, NameProject) VALUES"
            " (1, 6, '601', 'مونتاژ'), (1, 7, '602', 'رنگ');"
            "INSERT INTO Tbl_Por_ProductionActivity (RecNo, Company, CodeActivity, NameActivity, RNObject,"
            " KindOfService) VALUES (70, 1, '1', 'ساخت میز', 40, 1);"
            "INSERT INTO Tbl_Por_ProductionLineStation (RowID, Company, ParentKind, RefDRecNo, RNCostCenter)"
            " VALUES (80, 1, 2, 70, 4);"
            "INSERT INTO Tbl_Por_StationProducts (Company, RefDRecNo, ProductType, RNProduct, MethodsCode)"
            " VALUES (1, 80, 1, 40, 1);"
            "INSERT INTO Tbl_Por_ProjectObjectStandard (Company, RefRecNo, Row, RNProject, RateProject)"
            " VALUES (1, 80, 1, 6, 1500), (1, 80, 2, 7, 250);"
            "INSERT INTO Tbl_Main_DefineShiftWork (Company, RecNo, ShiftName, StartTime, StartTimeMin, "
            "EndTime, EndTimeMin, RENGSHIFT) VALUES (1, 1, 'روز', 8, 0, 16, 30, 510);"
            "UPDATE Tbl_Clr_SetupDocuments SET KindCellar = '1,2,3,4,5,6,7,8' WHERE Company = 1"
            " AND IndexKind IN (1001, 1005, 1121);"
            "INSERT INTO Tbl_Clr_DefineCellar (RecNo, Company, CodeCellar, NameCellar, CodeFormal, "
            "AllowNegative) VALUES (500, 1, '500', 'انبار مواد', '500', 0), (502, 1, '502', 'انبار محصول', "
            "'502', 0);"
            "INSERT INTO Tbl_Clr_CellarKind (RecNo, Company, RefCellar, RefKind) VALUES (500, 1, 500, 2),"
            " (502, 1, 502, 4);"
            "INSERT INTO Tbl_Clr_PermissionCellar (RecNo, Company, RNCellar, UserID, ViewDocument, "
            "InsertDocument, ConfValue, NotConfValue) VALUES (500, 1, 500, 3, 1, 1, 1, 1), "
            "(502, 1, 502, 3, 1, 1, 1, 1);"
            "INSERT INTO Tbl_Clr_HeadDocument (Company, RecNo, DocumentNo, FiscalYear, DocumentDate, DayNo, "
            "IndexDocument, RNCellar, IndexState) VALUES (1, 900, 1, '1403/01/01', '1403/01/01', 1, 1001, "
            "500, 1);"
            "INSERT INTO Tbl_Clr_DetailDocument (Company, DRecNo, RefRecNo, Row, RNObject, RNScruple, Value, "
            "PriValue, ForValue, DIndexDocument, DRNCellar, RNPhysical, DIndexState, DDocumentDate, "
            "DFiscalYear) VALUES (1, 900, 900, 1, 20, 101, 20, 20, 0, 1001, 500, "
            "Clr.Fun_DefaultPlace(1, 500, 20), 1, '1403/01/01', '1403/01/01');"
            // The people: detail accounts 11 and 12, persons 111 and 112 of payroll; 111's second decree
            // comes in force after the reports.
            "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona, FamilyPersona, "
            "Active)"
            " VALUES (1, 11, '11', 'علی', 'رضایی', 1), (1, 12, '12', 'مینا', 'کریمی', 1);"
            "INSERT INTO Tbl_Fee_DefinePersonel (Company, PersonelCode, RNFormal) VALUES (1, '111', 11),"
            " (1, '112', 12);"
            "INSERT INTO Tbl_Fee_DefineEmployeeType (Company, EmployeeCode, EmployeeName) VALUES"
            " (1, 1, 'قراردادی'), (1, 2, 'رسمی');"
            "INSERT INTO Tbl_Fee_FiatMaster (Company, FiatCode, PersonelCode, ExportDate, ExecuteDate, "
            "EXPDate,"
            " EmployeeCode) VALUES (1, 1, '111', '1403/01/01', '1403/01/01', '1403/12/29', 1),"
            " (1, 2, '111', '1403/06/01', '1403/06/01', '1403/12/29', 2)")));
        pAddUser(
            Foreman, QStringLiteral("سرپرست تولید"), Password,
            {7230, 7236, 7237, 7239, 7242, 7243, 7241, 7244, 1241, 1242, 1079, 1080, 1164, 1165, 1169, 1170});
        pAddUser(Clerk, QStringLiteral("کارمند"), Password, {7230, 7236, 7237, 7241, 7244});
        pAddUser(Stranger, QStringLiteral("غریبه"), Password, {7230, 7241, 7244}, 2);
        pAddUser(Blind, QStringLiteral("نابینا"), Password, {7230, 7236, 7237});
        // Station 4 works on the machine basis in the reports' period.
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Clr_StandardPeriod (Company, RecNo, FiscalYear, Name, StartDate, EndDate) VALUES"
            " (1, 9, '1403/01/01', 'اردیبهشت', '1403/02/01', '1403/02/31');"
            "INSERT INTO Tbl_Main_StationSpecifications (Company, RNPeriod, RNStation, ActivityBasisIndex)"
            " VALUES (1, 9, 4, 1)")));
        // The foreman's report, confirmed and issued; the clerk's, temporary.
        pAs(Foreman);
        QString report;
        QCOMPARE(
            fUserMessage(QStringLiteral("SELECT dbo.SP_Por_SaveDocument(1, 0, ?::jsonb, ?::jsonb, '[]')"),
                         {fHeader(QStringLiteral("1403/02/10")), fProducts(11, 12)}, &report),
            QString());
        QCOMPARE(fUserMessage(QStringLiteral("SELECT dbo.SP_Por_ReportStep(1, ?, 'Confirm')"), {report}),
                 QString());
        QCOMPARE(fUserMessage(QStringLiteral("SELECT dbo.SP_Por_SetProductionCellar(1, ?, 502)"), {report}),
                 QString());
        QCOMPARE(fUserMessage(QStringLiteral("SELECT dbo.SP_Por_SaveDocInCellar(1, ?)"), {report}),
                 QString());
        pAs(Clerk);
        QCOMPARE(
            fUserMessage(QStringLiteral("SELECT dbo.SP_Por_SaveDocument(1, 0, ?::jsonb, ?::jsonb, '[]')"),
                         {fHeader(QStringLiteral("1403/02/12")), fProducts(12, 11)}),
            QString());
        pRestoreInstallation();
    }

    void cleanupTestCase()
    {
        pRestoreInstallation();
        pDropRoles();
        TestDatabase::pDrop();
    }

    // Each user sees the reports he issued, and another's by the group rights; the documents are those
    // the tables hold for them. The fee kind lists none of these company-share reports.
    void statusReport_data()
    {
        QTest::addColumn<int>("user");
        QTest::addColumn<bool>("groupRight");
        QTest::addColumn<QString>("issuers");
        QTest::addColumn<QString>("expected");
        QTest::newRow("foreman, his own")
            << Foreman << false << QStringLiteral("{3}") << QStringLiteral("1:1:انبار محصول:1:انبار مواد");
        QTest::newRow("clerk, his own")
            << Clerk << false << QStringLiteral("{4}") << QStringLiteral("2:-:-:-:انبار مواد");
        QTest::newRow("foreman with the clerk's by group right")
            << Foreman << true << QStringLiteral("{3,4}")
            << QStringLiteral("1:1:انبار محصول:1:انبار مواد 2:-:-:-:انبار مواد");
    }
    void statusReport()
    {
        QFETCH(int, user);
        QFETCH(bool, groupRight);
        QFETCH(QString, issuers);
        QFETCH(QString, expected);
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Main_GroupUser WHERE Company = 1")));
        if (groupRight)
            QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Main_GroupUser (Company, UserID, UserView, System, "
                                        "AccessView) VALUES (1, 3, 4, 3000, 1)")));
        QCOMPARE(fValue(StatusByTables, {issuers}), expected);
        pAs(user);
        QCOMPARE(fRead(Status, {1}), expected);
        QCOMPARE(fRead(Status, {2}), QString());
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Main_GroupUser WHERE Company = 1")));
    }

    // The personnel rows and their totals, detailed and by person, as the tables give them; the decree in
    // force on the report's date names the contract.
    void personelReport_data()
    {
        QTest::addColumn<int>("user");
        QTest::addColumn<QString>("issuers");
        QTest::addColumn<QString>("byPerson"); // rows, minutes and amount with one row per person
        QTest::newRow("foreman") << Foreman << QStringLiteral("{3}") << QStringLiteral("2 150 7000");
        QTest::newRow("clerk") << Clerk << QStringLiteral("{4}") << QStringLiteral("2 150 7000");
    }
    void personelReport()
    {
        QFETCH(int, user);
        QFETCH(QString, issuers);
        QFETCH(QString, byPerson);
        pRestoreInstallation();
        const QString expected = fValue(PersonelByTables, {issuers});
        QCOMPARE(expected, QStringLiteral("3 150 7000"));
        pAs(user);
        QCOMPARE(fRead(Personel, {0}), expected);
        QCOMPARE(fRead(Personel, {-1}), byPerson);
        QCOMPARE(
            fRead(QStringLiteral(
                "SELECT string_agg(concat_ws(':', PersonelCode, NamePersonel, coalesce(TreatyNo::text, ''), "
                "coalesce(Subject, ''), NameProject, trim_scale(Amount)), ' ' "
                "ORDER BY Row) FROM dbo.SP_Por_ReportFunctionCalculation(1, 0, "
                "'1403/01/01', '1403/12/29')")),
            user == Foreman ? QStringLiteral("111:علی رضایی:1:قراردادی:مونتاژ:6000 111:علی رضایی:1:قراردادی:"
                                             "رنگ:500 112:مینا کریمی:::رنگ:500")
                            : QStringLiteral("111:علی رضایی:1:قراردادی:رنگ:500 112:مینا کریمی:::مونتاژ:6000 "
                                             "112:مینا کریمی:::رنگ:500"));
        pRestoreInstallation();
    }

    // The foreman's report shown to the clerk by the group rights keeps its warehouse documents to itself
    // while the clerk may not read the warehouses' documents.
    void statusHidesDocumentsTheReaderMayNotSee()
    {
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Main_GroupUser (Company, UserID, UserView, System, "
                                    "AccessView) VALUES (1, 4, 3, 3000, 1)")));
        pAs(Clerk);
        QCOMPARE(fRead(QStringLiteral("SELECT count(*) FROM View_Clr_AllDocument WHERE RecNo <> 900")),
                 QStringLiteral("0"));
        QCOMPARE(fRead(Status, {1}), QStringLiteral("1:-:انبار محصول:-:انبار مواد 2:-:-:-:انبار مواد"));
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Main_GroupUser WHERE Company = 1")));
    }

    // The status window runs at once when the kind changes, with that kind's titles and columns.
    void statusWindow()
    {
        pAs(Foreman);
        TForm_Por_ReportStatusDailyReport form;
        QVERIFY(form.CADO_Report3());
        QCOMPARE(form.ADO_Report.recordCount(), 1);
        QCOMPARE(form.MyDBGrid_Report->Columns().Items(4)->Title().Caption(), QStringLiteral("رسید محصول"));
        QVERIFY(!form.MyDBGrid_Report->Columns().Items(8)->Visible());
        form.ComboBox_StatusDailyReport->setCurrentIndex(1);
        QCOMPARE(form.ADO_Report.recordCount(), 0);
        QCOMPARE(form.MyDBGrid_Report->Columns().Items(4)->Title().Caption(), QStringLiteral("رسید امانی"));
        QVERIFY(form.MyDBGrid_Report->Columns().Items(8)->Visible());
        // The shipped template prints the rows shown.
        form.ComboBox_StatusDailyReport->setCurrentIndex(0);
        const QString printed =
            fTemplatePdfText(QStringLiteral("Rep_Por_ReportStatusDailyReport"), form.ADO_Report);
        QVERIFY2(
            printed.contains(fFoldedText(form.ADO_Report.value(QStringLiteral("NameActivity")).toString())) &&
                printed.contains(fFoldedText(QStringLiteral("گزارشات وضعیت گزارش کارها"))),
            qPrintable(printed));
        pRestoreInstallation();
    }

    // More rows than a page: every one is shown and summed; by person, only code, name and amount stay,
    // and only once the filter is applied.
    void personelWindowShowsEveryRow()
    {
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona, Active)"
            " SELECT 1, 1000 + i, (1000 + i)::text, 'کارگر ' || i, 1 FROM generate_series(1, 120) i;"
            "INSERT INTO Tbl_Fee_DefinePersonel (Company, PersonelCode, RNFormal)"
            " SELECT 1, (1000 + i)::text, 1000 + i FROM generate_series(1, 120) i;"
            "INSERT INTO Tbl_Por_PersonelObject (Company, RefRecNo, RefProjectObject, Row, RNPersonel)"
            " SELECT 1, r.RecNo, pj.RowID, 10 + i, 1000 + i FROM Tbl_Por_DailyReport r"
            " JOIN Tbl_Por_ProductionObject po ON po.Company = 1 AND po.RefRecNo = r.RecNo"
            " JOIN Tbl_Por_ProjectObject pj ON pj.Company = 1 AND pj.RefDRecNo = po.DRecNo AND pj.RNProject "
            "= 6"
            " CROSS JOIN generate_series(1, 120) i WHERE r.Company = 1 AND r.IssuantID = 4")));
        pAs(Clerk);
        TForm_Por_ReportFunctionCalculation form;
        QVERIFY(form.fApplyFilter());
        QCOMPARE(form.ADO_Report.recordCount(), 123);
        QCOMPARE(form.MyDBGrid_Report->model()->rowCount(), 123);
        QVERIFY2(form.Label_Totals->text().contains(QStringLiteral("مبلغ: 727,000")),
                 qPrintable(form.Label_Totals->text()));
        // Its print lists every person and sums the amounts as the window does.
        const QString printed =
            fTemplatePdfText(QStringLiteral("Rep_Por_ReportFunctionCalculation"), form.ADO_Report);
        QVERIFY2(printed.contains(fFoldedText(QStringLiteral("کارگر 120"))) &&
                     printed.contains(fFoldedText(QStringLiteral("727,000"))),
                 qPrintable(printed.right(400)));
        form.CheckBox_Personel->setChecked(true);
        QVERIFY(form.MyDBGrid_Report->Columns().Items(3)->Visible());
        QVERIFY(form.fApplyFilter());
        QCOMPARE(form.ADO_Report.recordCount(), 122);
        QVERIFY(!form.MyDBGrid_Report->Columns().Items(3)->Visible());
        QVERIFY(form.MyDBGrid_Report->Columns().Items(16)->Visible());
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Por_PersonelObject WHERE RNPersonel > 1000")));
    }

    // Without the report's right, or for another company, nothing is read.
    void refusals()
    {
        pAs(Blind);
        QVERIFY(!fUserMessage(Status, {1}).isEmpty());
        QVERIFY(!fUserMessage(Personel, {0}).isEmpty());
        pAs(Stranger, 2);
        QVERIFY(!fUserMessage(Status, {1}).isEmpty());
        QVERIFY(!fUserMessage(Personel, {0}).isEmpty());
        QCOMPARE(fRead(QStringLiteral("SELECT count(*) FROM dbo.Fun_Por_ReportStatus(2, '1403/01/01', "
                                      "'1403/01/01', '1403/12/29', 1)")),
                 QStringLiteral("0"));
        pRestoreInstallation();
    }
};

QTEST_MAIN(tst_ProductionReports)
#include "tst_productionreports.moc"
