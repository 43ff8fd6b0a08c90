#include "TestDatabase.h"
#include "TwoSessions.h"
#include "UserRoles.h"
#include "dailyreports/Unit_Por_DailyReportData.h"
#include "data/Session.h"
#include "data/Unit_Connections.h"
#include "data/Unit_Sql.h"

#include <QSqlDatabase>
#include <QTest>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
constexpr int Foreman = 3;  // reports, confirmation, warehouse documents
constexpr int Clerk = 4;    // reports, no confirmation
constexpr int Stranger = 5; // another company's foreman
const QString Year = QStringLiteral("1403/01/01");

// The window's save, a stored report with its version as read now.
const QString Save = QStringLiteral("SELECT dbo.SP_Por_SaveDocument(?, ?, ?::jsonb, ?::jsonb, ?::jsonb,"
                                    " Main.Fun_RecordVersion('por.report', 1, ARRAY[?::text]))");
const QString Step = QStringLiteral("SELECT dbo.SP_Por_ReportStep(1, ?, ?)");

void pAs(int user, int company = 1)
{
    QCOMPARE(fConnectAs(company, user, Password), QString());
    Session.UserCode = user;
}

QString fHeader(const QString &number = QString(), const QString &date = QStringLiteral("1403/02/10"),
                int basis = 1, int base = 1000)
{
    return QStringLiteral("{\"ReportNo\": \"%1\", \"FiscalYear\": \"%2\", \"ReportDate\": \"%3\", "
                          "\"RNProductionActivity\": 70, \"RNCostCenter\": 4, \"RNPeriod\": 9, "
                          "\"RNShiftWork\": 1, \"ReportingBasis\": %4, \"RNCellarUse\": 500, "
                          "\"IndexAdvert\": %5}")
        .arg(number, Year, date)
        .arg(basis)
        .arg(base);
}

// One product row of item 40 (confirmed confirmedValue) consuming consumed of material 20, worked on
// activity 6 for time by the people given.
QString fProduct(const QString &time, const QString &consumed = QStringLiteral("3"),
                 const QString &confirmed = QStringLiteral("10"),
                 const QString &people = QStringLiteral("[]"), int drecno = 0)
{
    return QStringLiteral("{\"DRecNo\": %1, \"RNObject\": 40, \"RNScruple\": 101, \"MethodsCode\": 1, "
                          "\"Value\": 10, \"ConfirmedValue\": %2, \"Waster\": [{\"RNObject\": 20, "
                          "\"RNScruple\": 101, \"Value\": %3}], \"Activities\": [{\"RNProject\": 6, "
                          "\"TimeProject\": \"%4\", \"Personel\": %5}]}")
        .arg(drecno)
        .arg(confirmed, consumed, time, people);
}

QString fSave(int recno, const QString &header, const QString &products,
              const QString &stops = QStringLiteral("[]"), QString *key = nullptr)
{
    return fUserMessage(Save, {1, recno, header, products, stops, recno}, key);
}
// A new report of the products saved as the session's user, confirmed and its documents issued into the
// production warehouse 502: the first refusal, empty when issued, the issue's lines into messages.
QString fIssueNewReport(const QString &products, QString *messages)
{
    QString report;
    QString error = fSave(0, fHeader(), products, QStringLiteral("[]"), &report);
    if (error.isEmpty()) error = fUserMessage(Step, {report, QStringLiteral("Confirm")});
    if (error.isEmpty())
        error = fUserMessage(QStringLiteral("SELECT dbo.SP_Por_SetProductionCellar(1, ?, 502)"), {report});
    if (error.isEmpty())
        error = fUserMessage(QStringLiteral("SELECT dbo.SP_Por_SaveDocInCellar(1, ?)"), {report}, messages);
    return error;
}
// A warehouse document of one row of the item taken from a daily report's row (base 4002, or a production
// order row, 4001), as the session's user: its refusal, empty when saved.
QString fTakeRow(int kind, int cellar, const QString &date, int object, const QString &value,
                 const QString &row, int base = 4002)
{
    return fUserMessage(
        QStringLiteral(
            "SELECT dbo.SP_Clr_SaveDocument(jsonb_build_object('Company', 1, 'IndexDocument', ?::int, "
            "'FiscalYear', '1403/01/01', 'DocumentDate', ?::text, 'RNCellar', ?::int, 'IndexBase', "
            "?::int, 'RNCostCenter', 4, 'RNProject', 6), jsonb_build_array(jsonb_build_object('RNObject', "
            "?::int, 'RNScruple', 101, 'Value', ?::text, 'RecNoAdvert', ?::int, 'IndexAdvert', ?::int, "
            "'AdvertNo', 1, 'RNDCostCenter', 4, 'RNPhysical', Clr.Fun_DefaultPlace(1, ?::int, NULL))))"),
        {kind, date, cellar, base, object, value, row, base, cellar});
}
// A block run on the company's first report, its first product row and that row's first consumption row
// (v_report, v_product, v_waster), besides the declarations given, ending in the body given: a body that
// ends by raising what it saw rolls it all back.
QString fOnFirstReportRows(const QString &declarations, const QString &body)
{
    return QStringLiteral("DO $$\nDECLARE\n    v_report integer;\n    v_product integer;\n"
                          "    v_waster integer;\n") +
           declarations +
           QStringLiteral("BEGIN\n    SELECT r.RecNo, p.DRecNo, w.RowID INTO v_report, v_product, v_waster\n"
                          "      FROM Tbl_Por_DailyReport r\n"
                          "      JOIN Tbl_Por_ProductionObject p\n"
                          "        ON p.Company = r.Company AND p.RefRecNo = r.RecNo\n"
                          "      JOIN Tbl_Por_WasterObject w\n"
                          "        ON w.Company = p.Company AND w.RefDRecNo = p.DRecNo\n"
                          "     WHERE r.Company = 1 ORDER BY r.RecNo, p.DRecNo, w.RowID LIMIT 1;\n") +
           body + QStringLiteral("END $$");
}
} // namespace

// Daily work reports through their functions and as users' own statements: the report and its rows saved
// together, numbered once in the year, its state rules held for every writer, and its warehouse documents
// issued through the warehouse's own save, all or none.
class tst_DailyReportServer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        Session.CompanyCode = 1;
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (1, 'یک'), (2, 'دو');"
            "INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, StartFiscalYear, EndFiscalYear)"
            " VALUES (1, 1, '1403/01/01', '1403/12/30'), (2, 2, '1403/01/01', '1403/12/30');"
            "INSERT INTO Tbl_Clr_StandardPeriod (Company, RecNo, FiscalYear, Name, StartDate, EndDate)"
            " VALUES (1, 9, '1403/01/01', 'سال', '1403/01/01', '1403/12/30');"
            "INSERT INTO Main.Tbl_SystemManager (Company, ClrLenKind) VALUES (1, 1)"
            " ON CONFLICT (Company) DO UPDATE SET ClrLenKind = 1;"
            "INSERT INTO Tbl_Clr_DefineObject (RecNo, Company, CodeObject, NameObject, RNScruple)"
            " VALUES (40, 1, '4040', 'میز', 101), (20, 1, '2020', 'تخته', 101), (41, 1, '4041', 'قفسه', 101);"
            "INSERT INTO Tbl_Clr_DefineCellarKind (RecNo, Company, CodeKind, NameKind, IsAllCellar)"
            " VALUES (2, 1, '2', 'مواد', 0), (4, 1, '4', 'محصول', 0);"
            "INSERT INTO Tbl_Acc_DefineCostCenter (Company, RecNo, CodeCostCenter, NameCostCenter, "
            "IndexTypeCostCenter) VALUES (1, 4, '401', 'برش', 0);"
            "INSERT INTO Tbl_Acc_DefineProject (Company, RecNo, CodeProject, NameProject) VALUES"
            " (1, 6, '601', 'مونتاژ'), (1, 7, '602', 'خرابی دستگاه');"
            "INSERT INTO Tbl_Por_ProductionActivity (RecNo, Company, CodeActivity, NameActivity, RNObject,"
            " KindOfService) VALUES (70, 1, '1', 'ساخت میز', 40, 1);"
            "INSERT INTO Tbl_Por_ProductionLineStation (RowID, Company, ParentKind, RefDRecNo, RNCostCenter)"
            " VALUES (80, 1, 2, 70, 4);"
            "INSERT INTO Tbl_Por_StationProducts (Company, RefDRecNo, ProductType, RNProduct, MethodsCode)"
            " VALUES (1, 80, 1, 40, 1), (1, 80, 2, 41, 1);"
            "INSERT INTO Tbl_Main_DefineShiftWork (Company, RecNo, ShiftName, StartTime, StartTimeMin, "
            "EndTime,"
            " EndTimeMin, RENGSHIFT) VALUES (1, 1, 'روز', 8, 0, 16, 30, 510), (1, 2, 'شب', 22, 0, 6, 0, 480);"
            "UPDATE Tbl_Clr_SetupDocuments SET KindCellar = '1,2,3,4,5,6,7,8' WHERE Company = 1"
            " AND IndexKind IN (1001, 1005, 1121, 1127, 1008);")));
        // The consumption warehouse 500 (materials) and the production warehouse 502 (products).
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Clr_DefineCellar (RecNo, Company, CodeCellar, NameCellar, CodeFormal, "
            "AllowNegative)"
            " VALUES (500, 1, '500', 'انبار مواد', '500', 0), (502, 1, '502', 'انبار محصول', '502', 0);"
            "INSERT INTO Tbl_Clr_CellarKind (RecNo, Company, RefCellar, RefKind) VALUES (500, 1, 500, 2),"
            " (502, 1, 502, 4);"
            "INSERT INTO Tbl_Clr_PermissionCellar (RecNo, Company, RNCellar, UserID, ViewDocument, "
            "InsertDocument, ConfValue, NotConfValue) VALUES (500, 1, 500, 3, 1, 1, 1, 1), "
            "(502, 1, 502, 3, 1, 1, 1, 1)")));
        // Twenty boards in the consumption warehouse.
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Clr_HeadDocument (Company, RecNo, DocumentNo, FiscalYear, DocumentDate, DayNo, "
            "IndexDocument, RNCellar, IndexState) VALUES (1, 900, 1, '1403/01/01', '1403/01/01', 1, 1001, "
            "500, 1);"
            "INSERT INTO Tbl_Clr_DetailDocument (Company, DRecNo, RefRecNo, Row, RNObject, RNScruple, Value, "
            "PriValue, ForValue, DIndexDocument, DRNCellar, RNPhysical, DIndexState, DDocumentDate, "
            "DFiscalYear)"
            " VALUES (1, 900, 900, 1, 20, 101, 20, 20, 0, 1001, 500, Clr.Fun_DefaultPlace(1, 500, 20), 1, "
            "'1403/01/01', '1403/01/01')")));
        pAddUser(
            Foreman, QStringLiteral("سرپرست تولید"), Password,
            {7230, 7236, 7237, 7238, 7239, 7240, 7242, 7243, 1241, 1242, 1079, 1080, 1164, 1165, 1169, 1170});
        pAddUser(Clerk, QStringLiteral("کارمند"), Password, {7230, 7236, 7237});
        pAddUser(Stranger, QStringLiteral("غریبه"), Password, {7230, 7236, 7237, 7238, 7239}, 2);
    }

    void cleanupTestCase()
    {
        pRestoreInstallation();
        pDropRoles();
        TestDatabase::pDrop();
    }

    // The right the data layer asks for each step of each kind is the server's, read as the user.
    void stepRightsOfEachKind_data()
    {
        struct Case
        {
            const char *name;
            ReportKind kind;
            ReportStepRight step;
            int right;
        };
        const Case cases[] = {
            {"daily new", ReportKind::Daily, ReportStepRight::New, 7236},
            {"daily edit", ReportKind::Daily, ReportStepRight::Edit, 7237},
            {"daily delete", ReportKind::Daily, ReportStepRight::Delete, 7238},
            {"daily confirm", ReportKind::Daily, ReportStepRight::Confirm, 7239},
            {"daily take back", ReportKind::Daily, ReportStepRight::Undo, 7239},
            {"daily quantities", ReportKind::Daily, ReportStepRight::Quantities, 7240},
            {"daily documents", ReportKind::Daily, ReportStepRight::Documents, 7242},
            {"project new", ReportKind::Project, ReportStepRight::New, 7246},
            {"project edit", ReportKind::Project, ReportStepRight::Edit, 7247},
            {"project delete", ReportKind::Project, ReportStepRight::Delete, 7248},
            {"project take back", ReportKind::Project, ReportStepRight::Undo, 7249},
            {"project quantities", ReportKind::Project, ReportStepRight::Quantities, 7250},
            {"project documents", ReportKind::Project, ReportStepRight::Documents, 7251},
        };
        QTest::addColumn<ReportKind>("kind");
        QTest::addColumn<ReportStepRight>("step");
        QTest::addColumn<int>("right");
        for (const Case &c : cases)
            QTest::newRow(c.name) << c.kind << c.step << c.right;
    }
    void stepRightsOfEachKind()
    {
        QFETCH(ReportKind, kind);
        QFETCH(ReportStepRight, step);
        QFETCH(int, right);
        pAs(Clerk);
        QCOMPARE(fPorReportRight(kind, step), right);
        pRestoreInstallation();
    }

    // What the save refuses before anything is written, each with its message.
    void saveRefuses_data()
    {
        QTest::addColumn<QString>("header");
        QTest::addColumn<QString>("products");
        QTest::addColumn<QString>("stops");
        QTest::addColumn<QString>("message");
        const QString time = QStringLiteral("ساعات کار کرد نامعتبر مي باشد.");
        QTest::newRow("no activity time")
            << fHeader() << QStringLiteral("[]") << QStringLiteral("[]") << time;
        QTest::newRow("no minutes") << fHeader()
                                    << QStringLiteral("[%1]").arg(fProduct(QStringLiteral("00:00")))
                                    << QStringLiteral("[]") << time;
        QTest::newRow("1441 minutes")
            << fHeader() << QStringLiteral("[%1]").arg(fProduct(QStringLiteral("23:00")))
            << QStringLiteral("[{\"RNProject\": 7, \"TimeProject\": \"01:01\"}]") << time;
        QTest::newRow("after the year")
            << fHeader(QString(), QStringLiteral("1404/01/01"))
            << QStringLiteral("[%1]").arg(fProduct("01:00")) << QStringLiteral("[]")
            << QStringLiteral("تاريخ وارد شده در محدوده سال مالي نمي باشد.");
        QTest::newRow("two people on manpower")
            << fHeader()
            << QStringLiteral("[%1]").arg(fProduct(
                   "01:00", "3", "10", QStringLiteral("[{\"RNPersonel\": 11}, {\"RNPersonel\": 12}]")))
            << QStringLiteral("[]")
            << QStringLiteral("برای مبنای منابع انسانی بیشتر از یک پرسنل نمی شود انتخاب کرد");
        QTest::newRow("a by-product consuming two items")
            << fHeader()
            << QStringLiteral("[%1, {\"RNObject\": 41, \"RNScruple\": 101, \"MethodsCode\": 1, \"Value\": 5, "
                              "\"Waster\": [{\"RNObject\": 20, \"RNScruple\": 101, \"Value\": 1}, "
                              "{\"RNObject\": 40, \"RNScruple\": 101, \"Value\": 1}]}]")
                   .arg(fProduct("01:00"))
            << QStringLiteral("[]")
            << QStringLiteral("کالاهای فرعی نمی توانند بیش از یک کالا مصرف داشته باشند!");
        QTest::newRow("a number in use")
            << fHeader(QStringLiteral("1")) << QStringLiteral("[%1]").arg(fProduct("01:00"))
            << QStringLiteral("[]") << QStringLiteral("شماره گزارش تکراری است");
    }
    void saveRefuses()
    {
        QFETCH(QString, header);
        QFETCH(QString, products);
        QFETCH(QString, stops);
        QFETCH(QString, message);
        pRestoreInstallation();
        if (fValue(QStringLiteral("SELECT count(*) FROM Tbl_Por_DailyReport")) == QStringLiteral("0"))
            QVERIFY(fRun(QStringLiteral("SELECT dbo.SP_Por_SaveDocument(1, 0, ?::jsonb, ?::jsonb, '[]')"),
                         {fHeader(), QStringLiteral("[%1]").arg(fProduct("01:00"))}));
        const QString before = fValue(QStringLiteral("SELECT count(*) FROM Tbl_Por_ProductionObject"));
        pAs(Clerk);
        QCOMPARE(fSave(0, header, products, stops), message);
        pRestoreInstallation();
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Por_ProductionObject")), before);
        QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Por_DailyReport")));
    }

    // The report's basis is the station's for the report's period, whatever the writer sends: station 4 works
    // on the machine basis in period 1 (two operators on one activity pass, basis 2 stored) and on the
    // manpower basis in period 2 (refused even when sent as machine); a period of another company is none,
    // and a new report without a period is refused.
    void basisOfTheStationsPeriod_data()
    {
        QTest::addColumn<int>("period");
        QTest::addColumn<int>("sent");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("stored");
        const QString manpower =
            QStringLiteral("برای مبنای منابع انسانی بیشتر از یک پرسنل نمی شود انتخاب کرد");
        QTest::newRow("machine, sent as manpower") << 1 << 1 << QString() << QStringLiteral("1/2");
        QTest::newRow("manpower, sent as machine") << 2 << 2 << manpower << QString();
        QTest::newRow("another company's period")
            << 3 << 2 << QStringLiteral("ابتدا دوره را اتنتخاب کنید") << QString();
        QTest::newRow("no period") << 0 << 1 << QStringLiteral("ابتدا دوره را اتنتخاب کنید") << QString();
    }

    void basisOfTheStationsPeriod()
    {
        QFETCH(int, period);
        QFETCH(int, sent);
        QFETCH(QString, message);
        QFETCH(QString, stored);
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral(
            "DELETE FROM Tbl_Por_DailyReport; DELETE FROM Tbl_Main_StationSpecifications;"
            "DELETE FROM Tbl_Clr_StandardPeriod WHERE RecNo IN (1, 2, 3);"
            "INSERT INTO Tbl_Clr_StandardPeriod (Company, RecNo, FiscalYear, Name, StartDate, EndDate) VALUES"
            " (1, 1, '1403/01/01', 'اردیبهشت', '1403/02/01', '1403/02/31'),"
            " (1, 2, '1403/01/01', 'خرداد', '1403/03/01', '1403/03/31'),"
            " (2, 3, '1403/01/01', 'اردیبهشت', '1403/02/01', '1403/02/31');"
            "INSERT INTO Tbl_Main_StationSpecifications (Company, RNPeriod, RNStation, ActivityBasisIndex)"
            " VALUES (1, 1, 4, 1), (1, 2, 4, 0);")));
        QString header = fHeader(QString(), QStringLiteral("1403/02/10"), sent);
        header.replace(QStringLiteral("\"RNShiftWork\""),
                       QStringLiteral("\"RNPeriod\": %1, \"RNShiftWork\"").arg(period));
        pAs(Clerk);
        QString key;
        QCOMPARE(
            fSave(0, header,
                  QStringLiteral("[%1]").arg(fProduct(
                      "01:00", "3", "10", QStringLiteral("[{\"RNPersonel\": 11}, {\"RNPersonel\": 12}]"))),
                  QStringLiteral("[]"), &key),
            message);
        pRestoreInstallation();
        QCOMPARE(
            fValue(QStringLiteral("SELECT coalesce(string_agg(RNPeriod || '/' || ReportingBasis, ' '), '')"
                                  " FROM Tbl_Por_DailyReport")),
            stored);
        QVERIFY(
            fRun(QStringLiteral("DELETE FROM Tbl_Por_DailyReport; DELETE FROM Tbl_Main_StationSpecifications;"
                                "DELETE FROM Tbl_Clr_StandardPeriod WHERE RecNo IN (1, 2, 3);")));
    }

    // Numbers run on in the year; 1440 minutes is a whole day and passes; a night shift lasts 480 minutes;
    // a second save keeps the product row's key and writes its rows anew, with their people.
    void saveNumbersAndRows()
    {
        pAs(Clerk);
        QString first;
        QString second;
        QCOMPARE(fSave(0, fHeader(), QStringLiteral("[%1]").arg(fProduct("23:00")),
                       QStringLiteral("[{\"RNProject\": 7, \"TimeProject\": \"01:00\"}]"), &first),
                 QString());
        QCOMPARE(
            fSave(0, fHeader(), QStringLiteral("[%1]").arg(fProduct("02:00")), QStringLiteral("[]"), &second),
            QString());
        QCOMPARE(fValue(QStringLiteral("SELECT string_agg(ReportNo || ':' || Status || ':' || IssuantID, ' ' "
                                       "ORDER BY RecNo) FROM Tbl_Por_DailyReport")),
                 QStringLiteral("1:1:4 2:1:4"));
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT dbo.Fun_Por_ShiftMinutes(1, 2) || ' ' || dbo.Fun_Por_ShiftMinutes(1, 1)")),
                 QStringLiteral("480 510"));
        const QString row = fValue(
            QStringLiteral("SELECT DRecNo FROM Tbl_Por_ProductionObject WHERE RefRecNo = ?"), {second});
        QCOMPARE(fSave(second.toInt(), fHeader(QStringLiteral("2")),
                       QStringLiteral("[%1]").arg(fProduct(
                           "02:00", "4", "10", QStringLiteral("[{\"RNPersonel\": 11, \"Supervisor\": 1}]"),
                           row.toInt())),
                       QStringLiteral("[]")),
                 QString());
        QCOMPARE(
            fValue(QStringLiteral(
                       "SELECT p.DRecNo || ' ' || trim_scale(w.Value) || ' ' || a.TimeProject || ' ' || "
                       "e.RNPersonel"
                       " || ' ' || e.RefRecNo FROM Tbl_Por_ProductionObject p JOIN Tbl_Por_WasterObject w ON"
                       " w.RefDRecNo = p.DRecNo JOIN Tbl_Por_ProjectObject a ON a.RefDRecNo = p.DRecNo JOIN"
                       " Tbl_Por_PersonelObject e ON e.RefProjectObject = a.RowID WHERE p.RefRecNo = ?"),
                   {second}),
            QStringLiteral("%1 4 02:00:00 11 %2").arg(row, second));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Por_WasterObject")), QStringLiteral("2"));
    }

    // Two clerks saving new reports at once: the second waits for the first's number and takes the next.
    void twoSavesTakeTwoNumbers()
    {
        pAs(Clerk);
        QSqlDatabase main = QSqlDatabase::database(Connection::Main);
        QVERIFY(main.transaction());
        QCOMPARE(fSave(0, fHeader(), QStringLiteral("[%1]").arg(fProduct("01:00"))), QString());
        const QString outcome = fSecondSessionAfterWait(
            1, Foreman, Password,
            QStringLiteral("SELECT dbo.SP_Por_SaveDocument(1, 0, '%1'::jsonb, '[%2]'::jsonb, '[]')")
                .arg(fHeader(), fProduct("01:00")),
            [&] { return main.commit(); });
        QCOMPARE(outcome, QStringLiteral("done"));
        QCOMPARE(
            fValue(QStringLiteral("SELECT string_agg(ReportNo, ' ' ORDER BY RecNo) FROM Tbl_Por_DailyReport "
                                  "WHERE ReportNo::integer > 2")),
            QStringLiteral("3 4"));
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Por_DailyReport WHERE ReportNo::integer > 2")));
    }

    // Confirmation needs its right; a confirmed report keeps what it holds whoever writes, users write no
    // report table directly, and no setting or switch of theirs lets a rule pass.
    void confirmedReportIsFrozen()
    {
        const QString report = fValue(QStringLiteral("SELECT min(RecNo) FROM Tbl_Por_DailyReport"));
        pAs(Clerk);
        QCOMPARE(fUserMessage(Step, {report, QStringLiteral("Confirm")}),
                 QStringLiteral("شما مجوز انجام این عملیات را ندارید"));
        QVERIFY(
            fUserMessage(QStringLiteral("UPDATE Tbl_Por_DailyReport SET Status = 2")).contains("permission"));
        QVERIFY(fUserMessage(QStringLiteral("DELETE FROM Tbl_Por_WasterObject")).contains("permission"));
        QVERIFY(
            !fUserMessage(QStringLiteral("SELECT Main.SP_SwitchRule('Por.ReportStatus', true)")).isEmpty());
        QVERIFY(
            !fUserMessage(QStringLiteral("SELECT RuleSwitch.SP_Switch('Por.ReportStatus', true)")).isEmpty());
        pAs(Foreman);
        QCOMPARE(fUserMessage(Step, {report, QStringLiteral("Confirm")}), QString());
        const QString frozen = QStringLiteral("گزارش کار تایید شده است و قابل تغییر نیست.");
        const QString row = fValue(
            QStringLiteral("SELECT DRecNo FROM Tbl_Por_ProductionObject WHERE RefRecNo = ?"), {report});
        QCOMPARE(fSave(report.toInt(), fHeader(QStringLiteral("1")),
                       QStringLiteral("[%1]").arg(fProduct("23:00", "3", "10", "[]", row.toInt())),
                       QStringLiteral("[{\"RNProject\": 7, \"TimeProject\": \"01:00\"}]")),
                 frozen);
        QCOMPARE(fUserMessage(Step, {report, QStringLiteral("Delete")}),
                 QStringLiteral("وضعیت گزارش کار در جای دیگر تغییر یافته است"));
        // The installation's own role is held alike, and a setting named like the switch does nothing.
        pRestoreInstallation();
        for (const QString &sql :
             {QStringLiteral("UPDATE Tbl_Por_DailyReport SET Description = 'x' WHERE RecNo = ?"),
              QStringLiteral("UPDATE Tbl_Por_ProductionObject SET ConfirmedValue = 99 WHERE RefRecNo = ?"),
              QStringLiteral("DELETE FROM Tbl_Por_WasterObject w USING Tbl_Por_ProductionObject p WHERE "
                             "w.RefDRecNo = p.DRecNo AND p.RefRecNo = ?"),
              QStringLiteral("DELETE FROM Tbl_Por_DailyReport WHERE RecNo = ?")})
            QCOMPARE(fUserMessage(sql, {report}), frozen);
        QVERIFY(!fUserMessage(QStringLiteral("SELECT set_config('Por.ReportStatus', 'off', false); UPDATE "
                                             "Tbl_Por_DailyReport SET Status = 1 WHERE RecNo = ?"),
                              {report})
                     .isEmpty());
        // Taken back, it is open again.
        pAs(Foreman);
        QCOMPARE(fUserMessage(Step, {report, QStringLiteral("Undo")}), QString());
        QCOMPARE(fUserMessage(Step, {report, QStringLiteral("Confirm")}), QString());
    }

    // Another company's user neither sees nor changes the reports.
    void anotherCompany()
    {
        pAs(Stranger, 2);
        QString seen;
        QCOMPARE(fUserMessage(QStringLiteral("SELECT count(*) FROM Tbl_Por_DailyReport"), {}, &seen),
                 QString());
        QCOMPARE(seen, QStringLiteral("0"));
        const QString report = fValue(QStringLiteral("SELECT min(RecNo) FROM Tbl_Por_DailyReport"));
        QVERIFY(!fUserMessage(Step, {report, QStringLiteral("Undo")}).isEmpty());
        QVERIFY(!fSave(0, fHeader(), QStringLiteral("[%1]").arg(fProduct("01:00"))).isEmpty());
    }

    // Warehouse rows found by a report's row keys hold the report only in its own company: another company's
    // rows on the same keys (its keys are its own) and number leave it open; the company's own rows hold it,
    // a receipt by its product row and an issue by its consumption row alike. Run in one block that rolls
    // back, giving what the check said each time.
    void documentsOfAnotherCompanyHoldNoReport()
    {
        pRestoreInstallation();
        const QString block = fOnFirstReportRows(QStringLiteral("    v_seen text;\n    v_step integer;\n"),
                                                 QStringLiteral(R"(    INSERT INTO Tbl_Clr_DefineObject (RecNo, Company, CodeObject, NameObject, RNScruple)
    VALUES (40, 2, '4040', 'میز', 101), (20, 2, '2020', 'تخته', 101);
    INSERT INTO Tbl_Clr_DefineCellar (RecNo, Company, CodeCellar, NameCellar, CodeFormal, AllowNegative)
    VALUES (502, 2, '502', 'انبار محصول', '502', 0);
    INSERT INTO Tbl_Clr_HeadDocument (Company, RecNo, DocumentNo, FiscalYear, DocumentDate, DayNo, IndexDocument,
                                      RNCellar, IndexState)
    VALUES (2, 950, 1, '1403/01/01', '1403/02/10', 1, 1005, 502, 1),
           (2, 951, 1, '1403/01/01', '1403/02/10', 1, 1001, 502, 1),
           (1, 952, 99, '1403/01/01', '1403/02/10', 1, 1005, 502, 1),
           (1, 953, 99, '1403/01/01', '1403/02/10', 1, 1121, 500, 1);
    -- First another company's rows by the report's keys and number, then the company's own issue by the
    -- consumption row, then (that one gone) its own receipt by the product row.
    FOR v_step IN 0..2 LOOP
        DELETE FROM Tbl_Clr_DetailDocument WHERE Company = 1 AND DRecNo IN (952, 953);
        INSERT INTO Tbl_Clr_DetailDocument (Company, DRecNo, RefRecNo, Row, RNObject, RNScruple, Value, PriValue,
                                            ForValue, DIndexDocument, DRNCellar, RNPhysical, DIndexState,
                                            DDocumentDate, DFiscalYear, IndexAdvert, RecNoAdvert, AdvertNo)
        SELECT x.c, x.d, x.d, 1, x.o, 101, 1, 1, 0, x.kind, x.cellar, Clr.Fun_DefaultPlace(x.c, x.cellar, x.o), 1,
               '1403/02/10', '1403/01/01', 4002, x.key,
               CASE WHEN x.c = 2 THEN (SELECT r.ReportNo::bigint FROM Tbl_Por_DailyReport r
                                        WHERE r.Company = 1 AND r.RecNo = v_report) ELSE 0 END
          FROM (VALUES (0, 2, 950, 40, 1005, 502, v_product), (0, 2, 951, 20, 1001, 502, v_waster),
                       (1, 1, 953, 20, 1121, 500, v_waster), (2, 1, 952, 40, 1005, 502, v_product))
               x(step, c, d, o, kind, cellar, key)
         WHERE x.step = v_step;
        SELECT concat_ws(' ', v_seen, dbo.Fun_Por_ReportHasDocuments(1, v_report)::text) INTO v_seen;
    END LOOP;
    RAISE EXCEPTION 'seen: %', v_seen;
)"));
        const QString seen =
            fExecText(QSqlDatabase::database(TestDatabase::Installation, false), block).error();
        QVERIFY2(seen.contains(QStringLiteral("seen: false true true")), qPrintable(seen));
    }

    // The check's look-ups by a report row's key have one index to take, the report rows' own: with it
    // gone, they read the table and touch no other index (any other they could take, as the based rows'
    // index led by the company, is one the planner may choose on stale statistics and read whole for each
    // key). Each side's row of the company's own, not carrying the report's number, is found all the same.
    void reportRowsHaveOneIndexByKey_data()
    {
        QTest::addColumn<QString>("row");
        QTest::newRow("receipt by its product row") << QStringLiteral("(1, 952, 40, 1005, 502, v_product)");
        QTest::newRow("issue by its consumption row") << QStringLiteral("(1, 953, 20, 1121, 500, v_waster)");
    }
    void reportRowsHaveOneIndexByKey()
    {
        QFETCH(QString, row);
        pRestoreInstallation();
        const QString block = fOnFirstReportRows(QStringLiteral("    v_scans bigint;\n    v_held boolean;\n"),
                                                 QStringLiteral(R"(    INSERT INTO Tbl_Clr_HeadDocument (Company, RecNo, DocumentNo, FiscalYear, DocumentDate, DayNo, IndexDocument,
                                      RNCellar, IndexState)
    VALUES (1, 952, 99, '1403/01/01', '1403/02/10', 1, 1005, 502, 1),
           (1, 953, 99, '1403/01/01', '1403/02/10', 1, 1121, 500, 1);
    INSERT INTO Tbl_Clr_DetailDocument (Company, DRecNo, RefRecNo, Row, RNObject, RNScruple, Value, PriValue,
                                        ForValue, DIndexDocument, DRNCellar, RNPhysical, DIndexState,
                                        DDocumentDate, DFiscalYear, IndexAdvert, RecNoAdvert, AdvertNo)
    SELECT x.c, x.d, x.d, 1, x.o, 101, 1, 1, 0, x.kind, x.cellar, Clr.Fun_DefaultPlace(x.c, x.cellar, x.o), 1,
           '1403/02/10', '1403/01/01', 4002, x.key, 0
      FROM (VALUES %1) x(c, d, o, kind, cellar, key);
    DROP INDEX Tbl_Clr_DetailDocument_ReportRow;
    SELECT sum(pg_stat_get_xact_numscans(i.indexrelid)) INTO v_scans FROM pg_index i
     WHERE i.indrelid = 'Tbl_Clr_DetailDocument'::regclass
       AND i.indexrelid <> 'Tbl_Clr_DetailDocument_Report'::regclass;
    v_held := dbo.Fun_Por_ReportHasDocuments(1, v_report);
    SELECT sum(pg_stat_get_xact_numscans(i.indexrelid)) - v_scans INTO v_scans FROM pg_index i
     WHERE i.indrelid = 'Tbl_Clr_DetailDocument'::regclass
       AND i.indexrelid <> 'Tbl_Clr_DetailDocument_Report'::regclass;
    RAISE EXCEPTION 'held % after % index scans', v_held::text, v_scans;
)").arg(row));
        const QString seen =
            fExecText(QSqlDatabase::database(TestDatabase::Installation, false), block).error();
        QVERIFY2(seen.contains(QStringLiteral("held true after 0 index scans")), qPrintable(seen));
    }

    // The documents go through the warehouse save: a product receipt of the confirmed quantity and a
    // consumption issue on its row, their rows costed to the report's station and project, the stock moved;
    // the report is then frozen, and a second run refused. A refused issue (more than the stock) leaves no
    // receipt either.
    void documentsThroughTheWarehouse()
    {
        const QString report = fValue(QStringLiteral("SELECT min(RecNo) FROM Tbl_Por_DailyReport"));
        const QString other = fValue(QStringLiteral("SELECT max(RecNo) FROM Tbl_Por_DailyReport"));
        const QString issue = QStringLiteral("SELECT dbo.SP_Por_SaveDocInCellar(1, ?)");
        pAs(Foreman);
        QCOMPARE(fUserMessage(issue, {report}), QStringLiteral("انبار تولید مشخص نشده امکان صدور نیست ."));
        QCOMPARE(fUserMessage(QStringLiteral("SELECT dbo.SP_Por_SetProductionCellar(1, ?, 502)"), {report}),
                 QString());
        QString messages;
        QCOMPARE(fUserMessage(issue, {report}, &messages), QString());
        QVERIFY2(messages.contains(QStringLiteral("سند رسید محصول انبار با شماره")) &&
                     messages.contains(QStringLiteral("سند حواله  انبار با شماره")),
                 qPrintable(messages));
        pRestoreInstallation();
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT string_agg(h.IndexDocument || ':' || h.RNCellar || ':' || d.RNObject || ':' || "
                     "trim_scale(d.PriValue) || ':' || d.IndexAdvert || ':' || d.RNDCostCenter || ':' || "
                     "d.RNDProject, ' ' ORDER BY h.IndexDocument) FROM Tbl_Clr_HeadDocument h JOIN "
                     "Tbl_Clr_DetailDocument d ON d.RefRecNo = h.RecNo WHERE h.RecNo <> 900")),
                 QStringLiteral("1005:502:40:10:4002:4:6 1121:500:20:3:1005:4:6"));
        QCOMPARE(fValue(QStringLiteral("SELECT string_agg(RNCellar || ':' || trim_scale(Qty), ' ' ORDER BY "
                                       "RNCellar) FROM Clr.Tbl_Stock WHERE Qty <> 0")),
                 QStringLiteral("500:17 502:10"));
        pAs(Foreman);
        const QString used = QStringLiteral("از سند فوق در عملیات های بعدی استفاده شده است.");
        QCOMPARE(fUserMessage(Step, {report, QStringLiteral("Undo")}), used);
        QVERIFY(fUserMessage(issue, {report})
                    .endsWith(QStringLiteral(" براي اين گزارش کار قبلا صادر گرديده است.")));
        QCOMPARE(fUserMessage(QStringLiteral("SELECT dbo.SP_Por_SetProductionCellar(1, ?, 500)"), {report}),
                 QStringLiteral("قبلا برای این اسناد رسید صادر شده است."));
        // The other report consumes 4 boards of the 17 left: more than that is refused, and nothing stays.
        pRestoreInstallation();
        QVERIFY(fRun(
            QStringLiteral("UPDATE Tbl_Por_WasterObject w SET Value = 30 FROM Tbl_Por_ProductionObject p "
                           "WHERE w.RefDRecNo = p.DRecNo AND p.RefRecNo = ?"),
            {other}));
        pAs(Foreman);
        QCOMPARE(fUserMessage(Step, {other, QStringLiteral("Confirm")}), QString());
        QCOMPARE(fUserMessage(QStringLiteral("SELECT dbo.SP_Por_SetProductionCellar(1, ?, 502)"), {other}),
                 QString());
        QVERIFY(!fUserMessage(issue, {other}).isEmpty());
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Clr_HeadDocument")), QStringLiteral("3"));
        QCOMPARE(fUserMessage(Step, {other, QStringLiteral("Undo")}), QString());
    }

    // A by-product's consumption leaves by a conversion issue and the by-product comes in by a conversion
    // receipt on it, beside the main product's receipt and issue.
    void byProductsByConversion()
    {
        pAs(Foreman);
        const QString byProduct = QStringLiteral(
            "{\"DRecNo\": 0, \"RNObject\": 41, \"RNScruple\": 101, \"MethodsCode\": 1, \"Value\": 5, "
            "\"ConfirmedValue\": 5, \"Waster\": [{\"RNObject\": 20, \"RNScruple\": 101, \"Value\": 2}]}");
        QString messages;
        QCOMPARE(fIssueNewReport(QStringLiteral("[%1, %2]").arg(fProduct("01:00", "1", "1"), byProduct),
                                 &messages),
                 QString());
        QVERIFY2(messages.contains(QStringLiteral("سند حواله تبدیل انبار با شماره")) &&
                     messages.contains(QStringLiteral("سند رسید تبدیل انبار با شماره")),
                 qPrintable(messages));
        pRestoreInstallation();
        QCOMPARE(
            fValue(QStringLiteral(
                "SELECT string_agg(h.IndexDocument || ':' || h.RNCellar || ':' || d.RNObject || ':' || "
                "trim_scale(d.PriValue) || ':' || d.IndexAdvert, ' ' ORDER BY h.IndexDocument) FROM "
                "Tbl_Clr_HeadDocument h JOIN Tbl_Clr_DetailDocument d ON d.RefRecNo = h.RecNo WHERE "
                "h.RecNo > (SELECT max(RecNo) FROM Tbl_Clr_HeadDocument WHERE IndexDocument = 1121 AND "
                "RecNo < (SELECT min(RefRecNo) FROM Tbl_Clr_DetailDocument WHERE RNObject = 41))")),
            QStringLiteral("1005:502:40:1:4002 1008:502:41:5:1127 1121:500:20:1:1005 1127:500:20:2:4002"));
    }
    // A production planner given only the production tree (and the two warehouses) issues a report's
    // documents: the report's right answers for the kinds' and the warehouse tables' rights, but only inside
    // the report's issue; his own receipt through the warehouse save is still refused its kind's right.
    void plannerIssuesTheReportsDocuments()
    {
        constexpr int Planner = 6;
        pRestoreInstallation();
        pAddUser(Planner, QStringLiteral("برنامه ریز"), Password, {});
        const int tree =
            fValue(QStringLiteral(
                       "WITH RECURSIVE up AS (SELECT RecNo, acParent FROM Main.Tbl_SystemActionForms "
                       "WHERE RecNo = 7242 UNION ALL SELECT f.RecNo, f.acParent FROM "
                       "Main.Tbl_SystemActionForms f JOIN up ON f.RecNo = up.acParent AND up.RecNo > 0) "
                       "SELECT min(RecNo) FROM up"))
                .toInt();
        QVERIFY(tree < 0);
        const QString last = fValue(QStringLiteral("SELECT max(RecNo) FROM Tbl_Clr_HeadDocument"));
        QVERIFY(fGiveModuleTree(Planner, tree));
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Clr_PermissionCellar (RecNo, Company, RNCellar, UserID, ViewDocument, "
            "InsertDocument, ConfValue, NotConfValue) VALUES (506, 1, 500, 6, 1, 1, 1, 1), "
            "(507, 1, 502, 6, 1, 1, 1, 1)")));
        pAs(Planner);
        QString messages;
        QCOMPARE(fIssueNewReport(QStringLiteral("[%1]").arg(fProduct("01:00", "1", "2")), &messages),
                 QString());
        QVERIFY2(messages.contains(QStringLiteral("سند رسید محصول انبار با شماره")) &&
                     messages.contains(QStringLiteral("سند حواله  انبار با شماره")),
                 qPrintable(messages));
        const QString own =
            fTakeRow(1005, 502, QStringLiteral("1403/02/10"), 40, QStringLiteral("1"), QStringLiteral("0"));
        QCOMPARE(own, QStringLiteral("کاربر اجازه اين عمل را ندارد"));
        pRestoreInstallation();
        QCOMPARE(
            fValue(
                QStringLiteral(
                    "SELECT string_agg(h.IndexDocument || ':' || trim_scale(d.PriValue), ' ' "
                    "ORDER BY h.IndexDocument) FROM Tbl_Clr_HeadDocument h JOIN Tbl_Clr_DetailDocument d ON "
                    "d.RefRecNo = h.RecNo WHERE h.RecNo > ?"),
                {last}),
            QStringLiteral("1005:2 1121:1"));
    }

    // Documents made by hand on a confirmed report's rows take only what is open of them: a product
    // receipt its product rows, an issue its consumption rows, each counted on its own side; the report's
    // own issue is then refused and the report frozen. A temporary report, another item, an earlier date
    // and more than is open are refused.
    void handDocumentsTakeWhatIsOpen()
    {
        pAs(Foreman);
        QString report;
        QCOMPARE(fSave(0, fHeader(), QStringLiteral("[%1]").arg(fProduct("01:00", "3", "10")),
                       QStringLiteral("[]"), &report),
                 QString());
        pRestoreInstallation();
        const QString product = fValue(
            QStringLiteral("SELECT DRecNo FROM Tbl_Por_ProductionObject WHERE RefRecNo = ?"), {report});
        const QString waste = fValue(QStringLiteral("SELECT w.RowID FROM Tbl_Por_WasterObject w JOIN "
                                                    "Tbl_Por_ProductionObject p ON p.DRecNo = w.RefDRecNo "
                                                    "WHERE p.RefRecNo = ?"),
                                     {report});
        pAs(Foreman);
        const QString notOpen =
            QStringLiteral("گزارش کار مبنا در وضعیت تایید نمی باشد یا مصرف آن صادر شده است.");
        QCOMPARE(fTakeRow(1005, 502, QStringLiteral("1403/02/10"), 40, QStringLiteral("1"), product),
                 notOpen);
        QCOMPARE(fUserMessage(Step, {report, QStringLiteral("Confirm")}), QString());
        QCOMPARE(fUserMessage(QStringLiteral("SELECT dbo.SP_Por_SetProductionCellar(1, ?, 502)"), {report}),
                 QString());
        QCOMPARE(fTakeRow(1005, 502, QStringLiteral("1403/02/10"), 40, QStringLiteral("11"), product),
                 QStringLiteral("مقدار کالای \"میز\" بیشتر از مانده سند مبنا (10) است."));
        QCOMPARE(fTakeRow(1005, 502, QStringLiteral("1403/02/10"), 41, QStringLiteral("1"), product),
                 QStringLiteral("کالای ردیف با کالای سند مبنا یکی نیست."));
        QCOMPARE(fTakeRow(1005, 502, QStringLiteral("1403/02/09"), 40, QStringLiteral("1"), product),
                 QStringLiteral("تاریخ سند مبنا بعد از تاریخ سند است."));
        QCOMPARE(fTakeRow(1005, 502, QStringLiteral("1403/02/10"), 40, QStringLiteral("6"), product),
                 QString());
        // The consumption row is keyed apart: the receipt took nothing of it.
        QCOMPARE(
            fValue(QStringLiteral("SELECT string_agg(trim_scale(Debris)::text, ' ' ORDER BY DRecNo) FROM "
                                  "dbo.Fun_Por_ReportBaseRows(1, ?, '1403/02/10') WHERE RefRecNo = ?"),
                   {1005, report}),
            QStringLiteral("4"));
        QCOMPARE(
            fValue(QStringLiteral("SELECT string_agg(trim_scale(Debris)::text, ' ' ORDER BY DRecNo) FROM "
                                  "dbo.Fun_Por_ReportBaseRows(1, ?, '1403/02/10') WHERE RefRecNo = ?"),
                   {1121, report}),
            QStringLiteral("3"));
        QCOMPARE(fTakeRow(1005, 502, QStringLiteral("1403/02/10"), 40, QStringLiteral("5"), product),
                 QStringLiteral("مقدار کالای \"میز\" بیشتر از مانده سند مبنا (4) است."));
        QCOMPARE(fTakeRow(1121, 500, QStringLiteral("1403/02/10"), 20, QStringLiteral("4"), waste),
                 QStringLiteral("مقدار کالای \"تخته\" بیشتر از مانده سند مبنا (3) است."));
        QCOMPARE(fTakeRow(1121, 500, QStringLiteral("1403/02/10"), 20, QStringLiteral("3"), waste),
                 QString());
        QCOMPARE(fTakeRow(1121, 500, QStringLiteral("1403/02/10"), 20, QStringLiteral("1"), waste),
                 QStringLiteral("مقدار کالای \"تخته\" بیشتر از مانده سند مبنا (0) است."));
        // The report keeps what documents stand on, and its own issue would make them twice.
        QCOMPARE(fUserMessage(Step, {report, QStringLiteral("Undo")}),
                 QStringLiteral("از سند فوق در عملیات های بعدی استفاده شده است."));
        const QString twice =
            fUserMessage(QStringLiteral("SELECT dbo.SP_Por_SaveDocInCellar(1, ?)"), {report});
        QVERIFY2(twice.startsWith(QStringLiteral("رسید  در انبار محصولبه شماره ")) &&
                     twice.endsWith(QStringLiteral(" براي اين گزارش کار قبلا صادر گرديده است.")),
                 qPrintable(twice));
        // Another company's user finds no such row.
        pAs(Stranger, 2);
        QCOMPARE(
            fUserMessage(QStringLiteral("SELECT count(*) FROM dbo.Fun_Por_ReportBaseRows(1, 1005, NULL)")),
            QStringLiteral("permission denied for company 1"));
        QString count;
        QCOMPARE(
            fUserMessage(QStringLiteral("SELECT count(*) FROM dbo.Fun_Por_ReportBaseRows(2, 1005, NULL)"), {},
                         &count),
            QString());
        QCOMPARE(count, QStringLiteral("0"));
        pRestoreInstallation();
    }

    // A report whose own issue consumed its materials offers its consumption rows no more.
    void issuedReportClosesItsConsumption()
    {
        pRestoreInstallation();
        const QString issued = fValue(QStringLiteral(
            "SELECT min(w.RowID) FROM Tbl_Por_WasterObject w JOIN Tbl_Por_ProductionObject p ON p.DRecNo = "
            "w.RefDRecNo WHERE p.RefRecNo = (SELECT min(RecNo) FROM Tbl_Por_DailyReport)"));
        pAs(Foreman);
        QCOMPARE(fTakeRow(1121, 500, QStringLiteral("1403/02/10"), 20, QStringLiteral("1"), issued),
                 QStringLiteral("گزارش کار مبنا در وضعیت تایید نمی باشد یا مصرف آن صادر شده است."));
        pRestoreInstallation();
    }

    // What a product consumed of an item a warehouse document issued on a production order of its station
    // product goes on that document's row, by an issue of its own dated on it, once the consumption issue's
    // settings take that kind as a base; the rest of the consumption goes on the product's receipt. Without
    // the setting the run is refused and nothing stays.
    void consumptionOnAnOrdersIssuedRows()
    {
        pRestoreInstallation();
        const QString station = fValue(QStringLiteral("SELECT RowID FROM Tbl_Por_StationProducts WHERE "
                                                      "Company = 1 AND RefDRecNo = 80 AND RNProduct = 40"));
        // Glue in the consumption warehouse, one issued from there on the order (which is no base: it left
        // already); boards in the store 501, three of them sent on the order.
        QVERIFY(fRun(
            QStringLiteral(
                "INSERT INTO Tbl_Clr_DefineObject (RecNo, Company, CodeObject, NameObject, RNScruple)"
                " VALUES (21, 1, '2021', 'چسب', 101);"
                "INSERT INTO Tbl_Clr_DefineCellar (RecNo, Company, CodeCellar, NameCellar, CodeFormal, "
                "AllowNegative) VALUES (501, 1, '501', 'انبار مرکزی', '501', 0);"
                "INSERT INTO Tbl_Clr_CellarKind (RecNo, Company, RefCellar, RefKind) VALUES (501, 1, 501, 2);"
                "INSERT INTO Tbl_Por_HeadRequest (RecNo, Company, RequestNo, RequestDate, Status, "
                "FiscalYear, "
                "RequestTitle, IndexAdvert) VALUES (60, 1, '1', '1403/02/01', 3, '1403/01/01', 'میزها', "
                "4003);"
                "INSERT INTO Tbl_Por_DetailRequest (DRecNo, Company, RefRecNo, CodeObject, RNObject, "
                "MethodsCode, RNScruple, RequestValue, ConfirmedValue, ConfirmedDate, Status, RecNoAdvert, "
                "AdvertNo) VALUES (61, 1, 60, '4040', 40, 1, 101, 10, 10, '1403/02/01', 3, %1, 1);"
                "INSERT INTO Tbl_Clr_HeadDocument (Company, RecNo, DocumentNo, FiscalYear, DocumentDate, "
                "DayNo, "
                "IndexDocument, RNCellar, IndexState, IndexBase, RNProject) VALUES"
                " (1, 9801, 5, '1403/01/01', '1403/01/01', 2, 1001, 500, 1, 1000, NULL),"
                " (1, 9802, 1, '1403/01/01', '1403/01/01', 3, 1001, 501, 1, 1000, NULL),"
                " (1, 9803, 7, '1403/01/01', '1403/02/05', 1, 1126, 501, 1, 4001, 7),"
                " (1, 9804, 90, '1403/01/01', '1403/02/05', 4, 1121, 500, 1, 4001, 7);"
                "INSERT INTO Tbl_Clr_DetailDocument (Company, DRecNo, RefRecNo, Row, RNObject, RNScruple, "
                "Value, "
                "PriValue, ForValue, DIndexDocument, DRNCellar, RNPhysical, DIndexState, DDocumentDate, "
                "DFiscalYear, IndexAdvert, RecNoAdvert, AdvertNo) VALUES"
                " (1, 9801, 9801, 1, 21, 101, 5, 5, 0, 1001, 500, Clr.Fun_DefaultPlace(1, 500, 21), 1, "
                "'1403/01/01', '1403/01/01', NULL, NULL, NULL),"
                " (1, 9802, 9802, 1, 20, 101, 20, 20, 0, 1001, 501, Clr.Fun_DefaultPlace(1, 501, 20), 1, "
                "'1403/01/01', '1403/01/01', NULL, NULL, NULL),"
                " (1, 9803, 9803, 1, 20, 101, 3, 3, 0, 1126, 501, Clr.Fun_DefaultPlace(1, 501, 20), 1, "
                "'1403/02/05', '1403/01/01', 4001, 61, 1),"
                " (1, 9804, 9804, 1, 21, 101, 1, 1, 0, 1121, 500, Clr.Fun_DefaultPlace(1, 500, 21), 1, "
                "'1403/02/05', '1403/01/01', 4001, 61, 1)")
                .arg(station)));
        const QString before = QStringLiteral("{%1}").arg(
            fValue(QStringLiteral("SELECT string_agg(RecNo::text, ',') FROM Tbl_Clr_HeadDocument")));
        pAs(Foreman);
        QString report;
        const QString product = QStringLiteral(
            "[{\"DRecNo\": 0, \"RNObject\": 40, \"RNScruple\": 101, \"MethodsCode\": 1, \"Value\": 2, "
            "\"ConfirmedValue\": 2, \"Waster\": [{\"RNObject\": 20, \"RNScruple\": 101, \"Value\": 2}, "
            "{\"RNObject\": 21, \"RNScruple\": 101, \"Value\": 1}], \"Activities\": [{\"RNProject\": 6, "
            "\"TimeProject\": \"01:00\", \"Personel\": []}]}]");
        QCOMPARE(fSave(0, fHeader(), product, QStringLiteral("[]"), &report), QString());
        QCOMPARE(fUserMessage(Step, {report, QStringLiteral("Confirm")}), QString());
        QCOMPARE(fUserMessage(QStringLiteral("SELECT dbo.SP_Por_SetProductionCellar(1, ?, 502)"), {report}),
                 QString());
        const QString issue = QStringLiteral("SELECT dbo.SP_Por_SaveDocInCellar(1, ?)");
        const QString stock = QStringLiteral(
            "SELECT string_agg(RNCellar || ':' || RNObject || ':' || trim_scale(Qty), ' ' ORDER BY RNCellar, "
            "RNObject) FROM (SELECT RNCellar, RNObject, sum(Qty) AS Qty FROM Clr.Tbl_Stock WHERE RNObject IN "
            "(20, 21) AND RNCellar IN (500, 501) GROUP BY RNCellar, RNObject) s");
        pRestoreInstallation();
        const int boards =
            fValue(QStringLiteral(
                       "SELECT sum(Qty)::int FROM Clr.Tbl_Stock WHERE RNCellar = 500 AND RNObject = 20"))
                .toInt();
        pAs(Foreman);
        const QString refused = fUserMessage(issue, {report});
        QVERIFY2(refused.startsWith(QStringLiteral("سند از نوع \"حواله انتقالی بین انبارها\" نمی تواند مبنای "
                                                   "مصرف گزارش کار باشد")),
                 qPrintable(refused));
        const QString documents = QStringLiteral(
            "SELECT string_agg(h.IndexDocument || ':' || h.DocumentDate || ':' || d.RNObject || ':' || "
            "trim_scale(d.PriValue) || ':' || d.IndexAdvert || ':' || coalesce(d.RNDProject, 0), ' ' ORDER "
            "BY "
            "h.IndexDocument, d.IndexAdvert) FROM Tbl_Clr_HeadDocument h JOIN Tbl_Clr_DetailDocument d ON "
            "d.RefRecNo = h.RecNo WHERE NOT h.RecNo = ANY (?::int[])");
        pRestoreInstallation();
        QCOMPARE(fValue(documents, {before}), QString());
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Clr_SetupDocuments SET IndexBase = '1000, 1126' WHERE "
                                    "Company = 1 AND IndexKind = 1121")));
        pAs(Foreman);
        QString messages;
        QCOMPARE(fUserMessage(issue, {report}, &messages), QString());
        QCOMPARE(messages.count(QStringLiteral("سند حواله  انبار با شماره")), 2);
        pRestoreInstallation();
        QCOMPARE(fValue(documents, {before}),
                 QStringLiteral("1005:1403/02/10:40:2:4002:6 1121:1403/02/10:21:1:1005:6 "
                                "1121:1403/02/05:20:2:1126:7"));
        // The boards went out of the consumption warehouse, the glue too; the report is frozen by its
        // receipt.
        QCOMPARE(fValue(stock), QStringLiteral("500:20:%1 500:21:3 501:20:17").arg(boards - 2));
        pAs(Foreman);
        QCOMPARE(fUserMessage(Step, {report, QStringLiteral("Undo")}),
                 QStringLiteral("از سند فوق در عملیات های بعدی استفاده شده است."));
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral(
            "UPDATE Tbl_Clr_SetupDocuments SET IndexBase = '1000' WHERE Company = 1 AND IndexKind = 1121;"
            "DELETE FROM Tbl_Por_HeadRequest WHERE Company = 1 AND RecNo = 60")));
    }

    // What a report standing on a production order row received and issued counts for the order, once: what
    // is left of its product and materials, the report's order list and the warehouse's check of a receipt
    // taken on the order itself (refused past what is left). Documents on the order itself count beside the
    // report's, the report's documents taken back count no more, and another company's rows on the same
    // keys never count; a report's issue that would bring in more than the order has left (a receipt on the
    // order itself taken since the report's save) is refused whole. Each case on an order of its own: 10 of
    // the table, a board a table.
    void reportOnAnOrderCountsForTheOrder_data()
    {
        QTest::addColumn<bool>("direct");
        QTest::addColumn<bool>("stranger");
        QTest::addColumn<bool>("takenBack");
        QTest::addColumn<QString>("received");
        QTest::addColumn<QString>("materials");
        QTest::addColumn<QString>("taken");  // the report's tables
        QTest::addColumn<QString>("before"); // tables received on the order between the report's save and issue
        QTest::addColumn<QString>("refusal"); // of the report's issue
        QTest::newRow("the report's receipt and issue") << false << false << false << QStringLiteral("4/6")
                                                        << QStringLiteral("20:3/7") << QStringLiteral("4") << QString()
                                                        << QString();
        QTest::newRow("with a receipt and an issue on the order")
            << true << false << false << QStringLiteral("6/4") << QStringLiteral("20:4/6") << QStringLiteral("4")
            << QString() << QString();
        QTest::newRow("another company's rows on the report's keys")
            << false << true << false << QStringLiteral("4/6") << QStringLiteral("20:3/7") << QStringLiteral("4")
            << QString() << QString();
        QTest::newRow("the report's documents taken back") << false << false << true << QStringLiteral("0/10")
                                                           << QStringLiteral("20:0/10") << QStringLiteral("4")
                                                           << QString() << QString();
        QTest::newRow("more than the order has left")
            << false << false << false << QStringLiteral("3/7") << QStringLiteral("20:0/10") << QStringLiteral("8")
            << QStringLiteral("3") << QStringLiteral("مقدار رسید بیش از مانده دستور ساخت است");
    }
    void reportOnAnOrderCountsForTheOrder()
    {
        QFETCH(bool, direct);
        QFETCH(bool, stranger);
        QFETCH(bool, takenBack);
        QFETCH(QString, received);
        QFETCH(QString, materials);
        QFETCH(QString, taken);
        QFETCH(QString, before);
        QFETCH(QString, refusal);
        static int order = 99970;
        ++order;
        pRestoreInstallation();
        QVERIFY(fRun(
            QStringLiteral(
                "INSERT INTO Tbl_Por_NewProductTree (Company, id, Parent, patch, RNObject, KindOfService, "
                "RNProduct, MethodsCode, RNScruple, ConSumption) SELECT 1, t.id, t.parent, t.patch, t.o, 1, 40, 1, "
                "101, t.c FROM (VALUES (9901, 0, '1', 40, 0), (9902, 9901, '1_2', 20, 1)) t(id, parent, patch, o, "
                "c) WHERE NOT EXISTS (SELECT 1 FROM Tbl_Por_NewProductTree WHERE id = 9901);"
                "INSERT INTO Tbl_Por_HeadRequest (RecNo, Company, RequestNo, RequestDate, Status, FiscalYear, "
                "RequestTitle, IndexAdvert) VALUES (%1, 1, '%1', '1403/02/01', 3, '1403/01/01', 'میزها', 1000);"
                "INSERT INTO Tbl_Por_DetailRequest (DRecNo, Company, RefRecNo, CodeObject, RNObject, "
                "MethodsCode, RNScruple, RequestValue, ConfirmedValue, ConfirmedDate, Status) VALUES (%1, 1, %1, "
                "'4040', 40, 1, 101, 10, 10, '1403/02/01', 3);"
                // Boards enough for every case.
                "INSERT INTO Tbl_Clr_HeadDocument (Company, RecNo, DocumentNo, FiscalYear, DocumentDate, DayNo, "
                "IndexDocument, RNCellar, IndexState) VALUES (1, %1, %1, '1403/01/01', '1403/01/01', 1, 1001, "
                "500, 1);"
                "INSERT INTO Tbl_Clr_DetailDocument (Company, DRecNo, RefRecNo, Row, RNObject, RNScruple, Value, "
                "PriValue, ForValue, DIndexDocument, DRNCellar, RNPhysical, DIndexState, DDocumentDate, "
                "DFiscalYear) VALUES (1, %1, %1, 1, 20, 101, 10, 10, 0, 1001, 500, "
                "Clr.Fun_DefaultPlace(1, 500, 20), 1, '1403/01/01', '1403/01/01')")
                .arg(order)));
        const QString row = QString::number(order);
        // The tables taken on the order, three boards consumed.
        pAs(Foreman);
        QString report;
        const QString product =
            QStringLiteral("[{\"DRecNo\": 0, \"RecNoAdvert\": %1, \"RNObject\": 40, \"RNScruple\": 101, "
                           "\"MethodsCode\": 1, \"Value\": %2, \"ConfirmedValue\": %2, \"Waster\": [{\"RNObject\": "
                           "20, \"RNScruple\": 101, \"Value\": 3}], \"Activities\": [{\"RNProject\": 6, "
                           "\"TimeProject\": \"01:00\", \"Personel\": []}]}]")
                .arg(row, taken);
        QCOMPARE(fSave(0, fHeader(QString(), QStringLiteral("1403/02/10"), 1, 4001), product, QStringLiteral("[]"),
                       &report),
                 QString());
        QCOMPARE(fUserMessage(Step, {report, QStringLiteral("Confirm")}), QString());
        QCOMPARE(fUserMessage(QStringLiteral("SELECT dbo.SP_Por_SetProductionCellar(1, ?, 502)"), {report}),
                 QString());
        if (!before.isEmpty())
            QCOMPARE(fTakeRow(1005, 502, QStringLiteral("1403/02/10"), 40, before, row, 4001), QString());
        QCOMPARE(fUserMessage(QStringLiteral("SELECT dbo.SP_Por_SaveDocInCellar(1, ?)"), {report}), refusal);
        if (direct) {
            QCOMPARE(fTakeRow(1005, 502, QStringLiteral("1403/02/10"), 40, QStringLiteral("2"), row, 4001),
                     QString());
            QCOMPARE(fTakeRow(1121, 500, QStringLiteral("1403/02/10"), 20, QStringLiteral("1"), row, 4001),
                     QString());
        }
        pRestoreInstallation();
        const QString documents = QStringLiteral(
            "SELECT DISTINCT d.RefRecNo, h.IndexState, h.IndexDocument FROM Tbl_Clr_DetailDocument d JOIN "
            "Tbl_Clr_HeadDocument h ON h.Company = d.Company AND h.RecNo = d.RefRecNo WHERE d.Company = 1 AND "
            "(d.RecNoAdvert, d.IndexAdvert) IN (SELECT p.DRecNo, 4002 FROM Tbl_Por_ProductionObject p WHERE "
            "p.RefRecNo = %1 UNION ALL SELECT r.DRecNo, r.DIndexDocument FROM Tbl_Clr_DetailDocument r JOIN "
            "Tbl_Por_ProductionObject p ON r.RecNoAdvert = p.DRecNo AND r.IndexAdvert = 4002 WHERE p.RefRecNo "
            "= %1)")
                                        .arg(report);
        if (stranger)
            QVERIFY(fRun(QStringLiteral(
                "INSERT INTO Tbl_Clr_DefineObject (RecNo, Company, CodeObject, NameObject, RNScruple)"
                " VALUES (40, 2, '4040', 'میز', 101), (20, 2, '2020', 'تخته', 101);"
                "INSERT INTO Tbl_Clr_DefineCellar (RecNo, Company, CodeCellar, NameCellar, CodeFormal, "
                "AllowNegative) VALUES (502, 2, '502', 'انبار محصول', '502', 1);"
                "INSERT INTO Tbl_Clr_HeadDocument (Company, RecNo, DocumentNo, FiscalYear, DocumentDate, DayNo, "
                "IndexDocument, RNCellar, IndexState) VALUES (2, 99949, 1, '1403/01/01', '1403/01/01', 1, 1001, "
                "502, 1), (2, 99950, 1, '1403/01/01', '1403/02/10', 1, 1005, 502, 1), (2, 99951, 1, '1403/01/01', "
                "'1403/02/10', 1, 1121, 502, 1);"
                "INSERT INTO Tbl_Clr_DetailDocument (Company, DRecNo, RefRecNo, Row, RNObject, RNScruple, Value, "
                "PriValue, ForValue, DIndexDocument, DRNCellar, RNPhysical, DIndexState, DDocumentDate, "
                "DFiscalYear, IndexAdvert, RecNoAdvert) SELECT 2, x.d, x.d, 1, x.o, 101, 5, 5, 0, x.k, 502, "
                "Clr.Fun_DefaultPlace(2, 502, x.o), 1, '1403/02/10', '1403/01/01', x.i, x.r FROM (VALUES "
                "(99949, 20, 1001, NULL, NULL), (99950, 40, 1005, 4002, (SELECT DRecNo FROM Tbl_Por_ProductionObject WHERE RefRecNo = %1)), "
                "(99951, 20, 1121, 1005, (SELECT min(d.DRecNo) FROM Tbl_Clr_DetailDocument d JOIN "
                "Tbl_Por_ProductionObject p ON d.RecNoAdvert = p.DRecNo AND d.IndexAdvert = 4002 WHERE "
                "p.RefRecNo = %1))) x(d, o, k, i, r)")
                             .arg(report)));
        if (takenBack)
            QVERIFY(fRun(QStringLiteral("DO $$ DECLARE v record; BEGIN FOR v IN SELECT * FROM (%1) x ORDER BY "
                                        "x.IndexDocument DESC LOOP PERFORM Clr.SP_DeleteDocument(v.RefRecNo, "
                                        "v.IndexState, 1); END LOOP; END $$")
                             .arg(documents)));
        QCOMPARE(fValue(QStringLiteral("SELECT trim_scale(Received) || '/' || trim_scale(Debris) FROM "
                                       "dbo.Fun_Por_OrderRemainders(1, '1403/01/01', '', 1121) WHERE DRecNo = ?"),
                        {row}),
                 received);
        QCOMPARE(fValue(QStringLiteral("SELECT string_agg(RNObject || ':' || trim_scale(Issued) || '/' || "
                                       "trim_scale(Debris), ' ') FROM dbo.Fun_Por_OrderMaterials(1, ?)"),
                        {row}),
                 materials);
        const QString left = received.section(u'/', 1);
        pAs(Foreman);
        Session.FiscalYearStart = Year;
        const SqlStatement list = fPorReportOrderRows(QStringLiteral("1403/02/10"), 70);
        QString offered;
        QCOMPARE(fUserMessage(QStringLiteral("SELECT r.Debris FROM (%1) r WHERE r.DRecNo = %2").arg(list.sql, row),
                              list.values, &offered),
                 QString());
        QCOMPARE(offered, left);
        QCOMPARE(fTakeRow(1005, 502, QStringLiteral("1403/02/10"), 40, QString::number(left.toInt() + 1), row, 4001),
                 QStringLiteral("مقدار کالای \"میز\" بیشتر از مانده سند مبنا (%1) است.").arg(left));
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Por_NewProductTree WHERE Company = 1 AND id IN (9901, 9902)")));
    }

    // Reports on one production order row not yet issued claim together no more than is left of it, at
    // their save: a second report past what the first leaves is refused, a report saved again counts its own
    // rows once, and of two sessions saving at once the second waits for the first and is refused.
    void reportsOnAnOrderClaimWhatIsLeft()
    {
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Por_HeadRequest (RecNo, Company, RequestNo, RequestDate, Status, FiscalYear, "
            "RequestTitle, IndexAdvert) SELECT o, 1, o::text, '1403/02/01', 3, '1403/01/01', 'میزها', 1000 "
            "FROM (VALUES (99960), (99961)) t(o);"
            "INSERT INTO Tbl_Por_DetailRequest (DRecNo, Company, RefRecNo, CodeObject, RNObject, MethodsCode, "
            "RNScruple, RequestValue, ConfirmedValue, ConfirmedDate, Status) SELECT o, 1, o, '4040', 40, 1, 101, "
            "10, 10, '1403/02/01', 3 FROM (VALUES (99960), (99961)) t(o)")));
        const auto products = [](int order, const QString &value, int drecno = 0) {
            return QStringLiteral("[{\"DRecNo\": %1, \"RecNoAdvert\": %2, \"RNObject\": 40, \"RNScruple\": 101, "
                                  "\"MethodsCode\": 1, \"Value\": %3, \"ConfirmedValue\": 0, \"Activities\": "
                                  "[{\"RNProject\": 6, \"TimeProject\": \"01:00\", \"Personel\": []}]}]")
                .arg(drecno)
                .arg(order)
                .arg(value);
        };
        const QString header = fHeader(QString(), QStringLiteral("1403/02/10"), 1, 4001);
        const QString refusal = QStringLiteral("مقدار رسید بیش از مانده دستور ساخت است");
        pAs(Foreman);
        QString first;
        QCOMPARE(fSave(0, header, products(99960, QStringLiteral("6")), QStringLiteral("[]"), &first), QString());
        QCOMPARE(fSave(0, header, products(99960, QStringLiteral("5"))), refusal);
        QString second;
        QCOMPARE(fSave(0, header, products(99960, QStringLiteral("4")), QStringLiteral("[]"), &second), QString());
        const QString row = fValue(QStringLiteral("SELECT DRecNo FROM Tbl_Por_ProductionObject WHERE RefRecNo = ?"),
                                   {first});
        QCOMPARE(fSave(first.toInt(), header, products(99960, QStringLiteral("6"), row.toInt())), QString());
        QCOMPARE(fSave(first.toInt(), header, products(99960, QStringLiteral("7"), row.toInt())), refusal);

        QSqlDatabase main = QSqlDatabase::database(Connection::Main);
        QVERIFY(main.transaction());
        QCOMPARE(fSave(0, header, products(99961, QStringLiteral("6"))), QString());
        const QString secondCall =
            QStringLiteral("SELECT dbo.SP_Por_SaveDocument(1, 0, '%1'::jsonb, '%2'::jsonb, '[]'::jsonb)")
                .arg(header, products(99961, QStringLiteral("5")));
        const QString outcome =
            fSecondSessionAfterWait(1, Foreman, Password, secondCall, [&] { return main.commit(); });
        QVERIFY2(outcome.contains(refusal), qPrintable(outcome));
        pRestoreInstallation();
        QCOMPARE(fValue(QStringLiteral("SELECT string_agg(trim_scale(Value)::text, ' ' ORDER BY RecNoAdvert, "
                                       "Value) FROM Tbl_Por_ProductionObject WHERE RecNoAdvert IN (99960, 99961)")),
                 QStringLiteral("4 6 6"));
    }

    // A product row's attributes and serials and a consumption row's attributes, typed in the user's
    // scratch under the rows' links, are stored with the rows, follow a consumption row to its new key on
    // the next save, stay as they are once the report is confirmed (for users' roles and the installation's
    // alike), and reach the report's receipt and issue rows. A serial the item's group makes compulsory is
    // asked for.
    void rowAttributesAndSerials()
    {
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Clr_DefineGroupObject (RecNo, Company, RNChild, CodeGroup, NameGroup)"
            " VALUES (30, 1, 0, '30', 'مبلمان'), (31, 1, 0, '31', 'چوب');"
            "INSERT INTO Tbl_Clr_GroupObject (Company, RNObject, RNGroup) VALUES (1, 40, 30), (1, 20, 31);"
            "INSERT INTO Clr.Tbl_NewDefineSpecial (RecNo, Company, SpecialName, LengthSpecialCode, IndexKind)"
            " VALUES (11, 1, 'رنگ', 10, 1), (12, 1, 'نوع چوب', 10, 1);"
            "INSERT INTO Clr.Tbl_DefineGroupObjectSpec (Company, RNGroup, SpecType, RNSpecial, Priority)"
            " VALUES (1, 30, 2, 11, 1), (1, 31, 2, 12, 1);"
            "INSERT INTO Tbl_Clr_DefineSerialBarcode (RowId, Company, RNGroup, CreateDate, Title, IsActive, "
            "Kind) VALUES (30, 1, 30, '1403/01/01', 'سریال', 1, 1), (31, 1, 31, '1403/01/01', 'سریال', 1, 2);"
            "INSERT INTO Tbl_Clr_HeadDocument (Company, RecNo, DocumentNo, FiscalYear, DocumentDate, DayNo, "
            "IndexDocument, RNCellar, IndexState) VALUES (1, 99901, 2, '1403/01/01', '1403/01/01', 2, 1001, "
            "500, 1);"
            "INSERT INTO Tbl_Clr_DetailDocument (Company, DRecNo, RefRecNo, Row, RNObject, RNScruple, Value, "
            "PriValue, ForValue, DIndexDocument, DRNCellar, RNPhysical, DIndexState, DDocumentDate, "
            "DFiscalYear) VALUES (1, 99901, 99901, 1, 20, 101, 5, 5, 0, 1001, 500, "
            "Clr.Fun_DefaultPlace(1, 500, 20), 1, '1403/01/01', '1403/01/01')")));
        pAs(Foreman);
        const auto scratch = [](int tag, int object, int group, int link, const QString &value) {
            QString set;
            const QString column =
                tag == 5 ? QStringLiteral("RefProdObject") : QStringLiteral("RefWasterObject");
            QCOMPARE(
                fUserMessage(QStringLiteral("INSERT INTO Clr.Tbl_DetailTempSpecial (Company, UserID, "
                                            "TagSystem, RNGroup, RNObject, %1, Selected) VALUES (1, 3, ?, "
                                            "?, ?, ?, 1) RETURNING AutoNumber")
                                 .arg(column),
                             {tag, group, object, link}, &set),
                QString());
            QCOMPARE(
                fUserMessage(QStringLiteral("INSERT INTO Clr.Tbl_DetailTempSpecialAndValue (Company, "
                                            "UserID, refRecNo, SpecialID, SpecialValue) VALUES (1, 3, ?, "
                                            "?, ?)"),
                             {set, tag == 5 ? 11 : 12, value}),
                QString());
        };
        const auto serial = [](int tag, int object, int structure, int link, int counter) {
            QCOMPARE(fUserMessage(
                         QStringLiteral("INSERT INTO Tbl_Clr_TempSerialObject (TagSystem, "
                                        "RNSerialBarcode, RNObject, RefDRecNo, SerialFix, SerialCounter, "
                                        "UserID, Company, Selected) VALUES (?, ?, ?, ?, 'T', ?, 3, 1, 1)"),
                         {tag, structure, object, link, counter}),
                     QString());
        };
        const auto rows = [](int drecno, int wasterRowId) {
            return QStringLiteral("[{\"DRecNo\": %1, \"Link\": 9001, \"RNObject\": 40, \"RNScruple\": 101, "
                                  "\"MethodsCode\": 1, \"Value\": 2, \"ConfirmedValue\": 2, \"Waster\": "
                                  "[{\"RowID\": %2, \"Link\": 9002, \"RNObject\": 20, \"RNScruple\": 101, "
                                  "\"Value\": 1}], \"Activities\": [{\"RNProject\": 6, \"TimeProject\": "
                                  "\"02:00\"}]}]")
                .arg(drecno)
                .arg(wasterRowId);
        };
        scratch(5, 40, 30, 9001, QStringLiteral("سفید"));
        scratch(6, 20, 31, 9002, QStringLiteral("گردو"));
        serial(4, 40, 30, 9001, 71);
        // Another window's row of the same user (another link) keeps its scratch through this save.
        scratch(5, 40, 30, 9100, QStringLiteral("قرمز"));
        // The board's group asks for a serial.
        QCOMPARE(fSave(0, fHeader(), rows(0, 0)),
                 QStringLiteral("مصارف دارای بارکد نمی تواند بدون شناسه بارکد ثبت شود"));
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Clr_DefineSerialBarcode WHERE RowId = 31")));
        pAs(Foreman);
        QString report;
        QCOMPARE(fSave(0, fHeader(), rows(0, 0), QStringLiteral("[]"), &report), QString());
        const QString stored = QStringLiteral(
            "SELECT string_agg(s.TagSystem || ':' || v.SpecialValue || ':' || (coalesce(s.RefProdObject, 0) "
            "+ "
            "coalesce(s.RefWasterObject, 0) = coalesce(p.DRecNo, w.RowID)), ' ' ORDER BY s.TagSystem) FROM "
            "Clr.Tbl_DetailDocumentSpecial s JOIN Clr.Tbl_DetailDocumentSpecialAndValue v ON v.refRecNo = "
            "s.RecNo LEFT JOIN Tbl_Por_ProductionObject p ON s.TagSystem = 5 AND p.DRecNo = s.RefProdObject "
            "LEFT JOIN Tbl_Por_WasterObject w ON s.TagSystem = 6 AND w.RowID = s.RefWasterObject WHERE "
            "s.TagSystem IN (5, 6)");
        QString sets;
        QCOMPARE(fUserMessage(stored, {}, &sets), QString());
        QCOMPARE(sets, QStringLiteral("5:سفید:true 6:گردو:true"));
        QString text;
        QCOMPARE(fUserMessage(
                     QStringLiteral("SELECT p.SerialObject || ' ' || w.SerialObject || ' ' || "
                                    "(SELECT count(*) FROM Tbl_Clr_SerialObject s WHERE s.TagSystem = 4 "
                                    "AND s.RefDRecNoClr = p.DRecNo) FROM Tbl_Por_ProductionObject p JOIN "
                                    "Tbl_Por_WasterObject w ON w.RefDRecNo = p.DRecNo WHERE p.RefRecNo = ?"),
                     {report}, &text),
                 QString());
        QCOMPARE(text, QStringLiteral("<<سفید>> <<گردو>> 1"));
        QString left;
        QCOMPARE(
            fUserMessage(QStringLiteral("SELECT (SELECT count(*) FROM Clr.Tbl_DetailTempSpecial) + (SELECT "
                                        "count(*) FROM Tbl_Clr_TempSerialObject)"),
                         {}, &left),
            QString());
        QCOMPARE(left, QStringLiteral("1"));
        QCOMPARE(fUserMessage(
                     QStringLiteral("SELECT string_agg(v.SpecialValue, ',') FROM Clr.Tbl_DetailTempSpecial t "
                                    "JOIN Clr.Tbl_DetailTempSpecialAndValue v ON v.refRecNo = t.AutoNumber "
                                    "WHERE t.RefProdObject = 9100"),
                     {}, &left),
                 QString());
        QCOMPARE(left, QStringLiteral("قرمز"));
        // Saved again with the rows as loaded: the consumption row's new key keeps its attributes.
        const QString product = fValue(
            QStringLiteral("SELECT DRecNo FROM Tbl_Por_ProductionObject WHERE RefRecNo = ?"), {report});
        const QString waster =
            fValue(QStringLiteral("SELECT RowID FROM Tbl_Por_WasterObject WHERE RefDRecNo = ?"), {product});
        QCOMPARE(fSave(report.toInt(),
                       fHeader(fValue(QStringLiteral("SELECT ReportNo FROM Tbl_Por_DailyReport "
                                                     "WHERE RecNo = ?"),
                                      {report})),
                       rows(product.toInt(), waster.toInt())),
                 QString());
        QVERIFY(fValue(QStringLiteral("SELECT RowID FROM Tbl_Por_WasterObject WHERE RefDRecNo = ?"),
                       {product}) != waster);
        QCOMPARE(fUserMessage(stored, {}, &sets), QString());
        QCOMPARE(sets, QStringLiteral("5:سفید:true 6:گردو:true"));

        // Confirmed, they stay as they are.
        QCOMPARE(fUserMessage(Step, {report, QStringLiteral("Confirm")}), QString());
        const QString set = fValue(
            QStringLiteral(
                "SELECT RecNo FROM Clr.Tbl_DetailDocumentSpecial WHERE TagSystem = 5 AND RefProdObject = ?"),
            {product});
        QVERIFY(fUserMessage(
                    QStringLiteral("UPDATE Clr.Tbl_DetailDocumentSpecialAndValue SET SpecialValue = 'x'"))
                    .contains("permission"));
        QVERIFY(fUserMessage(QStringLiteral("DELETE FROM Tbl_Clr_SerialObject")).contains("permission"));
        scratch(5, 40, 30, 9001, QStringLiteral("سیاه"));
        QCOMPARE(fSave(report.toInt(), fHeader(), rows(product.toInt(), 0)),
                 QStringLiteral("گزارش کار تایید شده است و قابل تغییر نیست."));
        pRestoreInstallation();
        const QString frozen = QStringLiteral("گزارش کار تایید شده است و قابل تغییر نیست.");
        for (const QString &sql :
             {QStringLiteral(
                  "UPDATE Clr.Tbl_DetailDocumentSpecialAndValue SET SpecialValue = 'x' WHERE refRecNo = ?"),
              QStringLiteral("DELETE FROM Clr.Tbl_DetailDocumentSpecial WHERE RecNo = ?"),
              QStringLiteral(
                  "UPDATE Tbl_Clr_SerialObject SET SerialCounter = 72 WHERE TagSystem = 4 AND "
                  "RefDRecNoClr = (SELECT RefProdObject FROM Clr.Tbl_DetailDocumentSpecial WHERE RecNo = ?)"),
              QStringLiteral(
                  "INSERT INTO Tbl_Clr_SerialObject (Company, TagSystem, RNSerialBarcode, RNObject, "
                  "RefDRecNoClr, SerialFix, SerialCounter) SELECT 1, 4, 30, 40, RefProdObject, 'T', 73 "
                  "FROM Clr.Tbl_DetailDocumentSpecial WHERE RecNo = ?")})
            QCOMPARE(fUserMessage(sql, {set}), frozen);

        // The receipt's row carries the product's attributes and serial, the issue's the board's attributes.
        pAs(Foreman);
        QCOMPARE(fUserMessage(QStringLiteral("SELECT dbo.SP_Por_SetProductionCellar(1, ?, 502)"), {report}),
                 QString());
        QCOMPARE(fUserMessage(QStringLiteral("SELECT dbo.SP_Por_SaveDocInCellar(1, ?)"), {report}),
                 QString());
        pRestoreInstallation();
        QCOMPARE(
            fValue(QStringLiteral(
                "SELECT string_agg(d.DIndexDocument || ':' || (SELECT "
                "string_agg(v.SpecialValue, ',') FROM Clr.Tbl_DetailDocumentSpecial s JOIN "
                "Clr.Tbl_DetailDocumentSpecialAndValue v ON v.refRecNo = s.RecNo WHERE s.TagSystem = 1 AND "
                "s.RefDRecNo = d.DRecNo) || ':' || (SELECT count(*) FROM Tbl_Clr_SerialObject s WHERE "
                "s.TagSystem = 1 AND s.RefDRecNoClr = d.DRecNo), ' ' ORDER BY d.DIndexDocument) FROM "
                "Tbl_Clr_DetailDocument d WHERE EXISTS (SELECT 1 FROM Clr.Tbl_DetailDocumentSpecial s WHERE "
                "s.TagSystem = 1 AND s.RefDRecNo = d.DRecNo)")),
            QStringLiteral("1005:سفید:1 1121:گردو:0"));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Clr.Tbl_DetailTempSpecial WHERE TagSystem = 1")),
                 QStringLiteral("0"));
    }

    // A report's product rows hold their report, and its consumption and activity rows their product row, as
    // foreign keys would, whoever writes: a row naming one that is not there (or another company's) is
    // refused, one bad row among many too, and so is renumbering, or emptying at once, what rows name.
    void reportRowsHoldTheirKeys_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("refusal");
        const QString ofReport = QStringLiteral("tbl_por_productionobject_refrecno_company_fkey");
        const QString ofProduct = QStringLiteral("tbl_por_wasterobject_refdrecno_company_fkey");
        const QString ofActivity = QStringLiteral("tbl_por_projectobject_refdrecno_company_fkey");
        const QString emptied =
            QStringLiteral("cannot truncate a table referenced in a foreign key constraint");
        const QString product = QStringLiteral(
            "INSERT INTO Tbl_Por_ProductionObject (Company, DRecNo, RefRecNo) VALUES (%1, 990001, %2)");
        QTest::newRow("product row of no report") << product.arg(1).arg(990001) << ofReport;
        QTest::newRow("product row of another company's report")
            << product.arg(2).arg(QStringLiteral(":report")) << ofReport;
        QTest::newRow("consumption row of no product row")
            << QStringLiteral("INSERT INTO Tbl_Por_WasterObject (Company, RowID, RefDRecNo, RNObject) VALUES "
                              "(1, 990001, 990001, 20)")
            << ofProduct;
        QTest::newRow("one bad activity row of many")
            << QStringLiteral(
                   "INSERT INTO Tbl_Por_ProjectObject (Company, RowID, RefDRecNo, RNProject) SELECT "
                   "1, 990000 + g, CASE WHEN g = 7 THEN 990001 ELSE :product END, 6 FROM "
                   "generate_series(1, 20) g")
            << ofActivity;
        QTest::newRow("product row moved to no report")
            << QStringLiteral("UPDATE Tbl_Por_ProductionObject SET RefRecNo = 990001 WHERE Company = 1 AND "
                              "DRecNo = :product")
            << ofReport;
        QTest::newRow("consumption row moved to no product row")
            << QStringLiteral("UPDATE Tbl_Por_WasterObject SET RefDRecNo = 990001 WHERE Company = 1 AND "
                              "RefDRecNo = :product")
            << ofProduct;
        QTest::newRow("activity row moved to another company")
            << QStringLiteral(
                   "UPDATE Tbl_Por_ProjectObject SET Company = 2 WHERE Company = 1 AND RefDRecNo = :product")
            << ofActivity;
        QTest::newRow("its report renumbered")
            << QStringLiteral(
                   "UPDATE Tbl_Por_DailyReport SET RecNo = 990001 WHERE Company = 1 AND RecNo = :report")
            << ofReport;
        QTest::newRow("its product row renumbered")
            << QStringLiteral("UPDATE Tbl_Por_ProductionObject SET DRecNo = 990001 WHERE Company = 1 AND "
                              "DRecNo = :product")
            << ofProduct;
        QTest::newRow("the reports emptied")
            << QStringLiteral("TRUNCATE Tbl_Por_DailyReport CASCADE") << emptied;
        QTest::newRow("the product rows emptied")
            << QStringLiteral("TRUNCATE Tbl_Por_ProductionObject CASCADE") << emptied;
    }

    void reportRowsHoldTheirKeys()
    {
        QFETCH(QString, sql);
        QFETCH(QString, refusal);
        static QString report;
        if (report.isEmpty()) {
            pAs(Foreman);
            QCOMPARE(fSave(0, fHeader(), QStringLiteral("[%1]").arg(fProduct("01:00")), QStringLiteral("[]"),
                           &report),
                     QString());
        }
        pRestoreInstallation();
        const QString held = QStringLiteral(
            "SELECT (SELECT count(*) FROM Tbl_Por_DailyReport) || '/' || (SELECT count(*) FROM "
            "Tbl_Por_ProductionObject) || '/' || (SELECT count(*) FROM Tbl_Por_WasterObject) || '/' || "
            "(SELECT "
            "count(*) FROM Tbl_Por_ProjectObject)");
        const QString before = fValue(held);
        const QString product = fValue(
            QStringLiteral("SELECT min(DRecNo) FROM Tbl_Por_ProductionObject WHERE RefRecNo = ?"), {report});
        // As one message, as psql sends it (a TRUNCATE is not prepared).
        const PgResult result = fExecText(QSqlDatabase::database(TestDatabase::Installation, false),
                                          QString(sql).replace(":report", report).replace(":product", product));
        const QString error = result.ok() ? QString() : result.error();
        QVERIFY2(error.contains(refusal), qPrintable(error));
        QCOMPARE(fValue(held), before);
    }

    // A row written while what it names is deleted, and the other way round: the second writer waits for the
    // first, then the row is refused, or the report or product row deleted takes the new row with it (through
    // its product row, for an activity row under a report deleted); no row is left naming what is gone. At
    // REPEATABLE READ and SERIALIZABLE the delete is refused, or the write fails on its lock.
    void reportRowRacesDeletion_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("outcome");
        const QString product = QStringLiteral(
            "INSERT INTO Tbl_Por_ProductionObject (Company, DRecNo, RefRecNo) VALUES (1, 990001, :report)");
        const QString consumption = QStringLiteral("INSERT INTO Tbl_Por_WasterObject (Company, RowID, "
                                                   "RefDRecNo, RNObject) VALUES (1, 990001, :product, 20)");
        const QString activity = QStringLiteral("INSERT INTO Tbl_Por_ProjectObject (Company, RowID, "
                                                "RefDRecNo, RNProject) VALUES (1, 990001, :product, 6)");
        const QString reportGone =
            QStringLiteral("DELETE FROM Tbl_Por_DailyReport WHERE Company = 1 AND RecNo = :report");
        const QString productGone =
            QStringLiteral("DELETE FROM Tbl_Por_ProductionObject WHERE Company = 1 AND DRecNo = :product");
        QTest::newRow("report deleted, then a product row of it")
            << reportGone << product << "tbl_por_productionobject_refrecno_company_fkey";
        QTest::newRow("product row deleted, then a consumption row of it")
            << productGone << consumption << "tbl_por_wasterobject_refdrecno_company_fkey";
        QTest::newRow("product row deleted, then an activity row of it")
            << productGone << activity << "tbl_por_projectobject_refdrecno_company_fkey";
        QTest::newRow("a product row, then its report deleted") << product << reportGone << "saved";
        QTest::newRow("a consumption row, then its product row deleted")
            << consumption << productGone << "saved";
        QTest::newRow("an activity row, then its report deleted") << activity << reportGone << "saved";
        pAddKeyRaces("a product row and its report", product, reportGone);
        pAddKeyRaces("a consumption row and its product row", consumption, productGone);
    }

    void reportRowRacesDeletion()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(QString, outcome);
        QString report;
        pAs(Foreman);
        QCOMPARE(
            fSave(0, fHeader(), QStringLiteral("[%1]").arg(fProduct("01:00")), QStringLiteral("[]"), &report),
            QString());
        pRestoreInstallation();
        const QString product = fValue(
            QStringLiteral("SELECT min(DRecNo) FROM Tbl_Por_ProductionObject WHERE RefRecNo = ?"), {report});
        const auto keyed = [&](QString sql) {
            return sql.replace(":report", report).replace(":product", product);
        };
        // A delete refused at its level leaves the row written, which the next case writes again.
        const auto cleanup = qScopeGuard([] {
            fRun(QStringLiteral("DELETE FROM Tbl_Por_WasterObject WHERE RowID = 990001; "
                                "DELETE FROM Tbl_Por_ProjectObject WHERE RowID = 990001; "
                                "DELETE FROM Tbl_Por_ProductionObject WHERE DRecNo = 990001"));
        });
        const ConnectionTarget installation = TestDatabase::fInstallationTarget();
        const QString result = fSecondOfTwoSessions(keyed(first), keyed(second), installation, installation);
        QVERIFY2(result.contains(outcome), qPrintable(result));
        // No row names a report or product row that is gone.
        QCOMPARE(
            fValue(QStringLiteral(
                "SELECT (SELECT count(*) FROM Tbl_Por_ProductionObject p WHERE NOT EXISTS (SELECT 1 FROM "
                "Tbl_Por_DailyReport r WHERE r.Company = p.Company AND r.RecNo = p.RefRecNo)) + (SELECT "
                "count(*) FROM (SELECT Company, RefDRecNo FROM Tbl_Por_WasterObject UNION ALL SELECT "
                "Company, RefDRecNo FROM Tbl_Por_ProjectObject) c WHERE NOT EXISTS (SELECT 1 FROM "
                "Tbl_Por_ProductionObject p WHERE p.Company = c.Company AND p.DRecNo = c.RefDRecNo))")),
            QStringLiteral("0"));
        // Under READ COMMITTED the row written went with what it named, or was refused.
        if (!first.contains(QLatin1String("ISOLATION")) && !second.contains(QLatin1String("ISOLATION")))
            QCOMPARE(fValue(QStringLiteral(
                         "SELECT (SELECT count(*) FROM Tbl_Por_ProductionObject WHERE DRecNo = 990001) + (SELECT "
                         "count(*) FROM Tbl_Por_WasterObject WHERE RowID = 990001) + (SELECT count(*) FROM "
                         "Tbl_Por_ProjectObject WHERE RowID = 990001)")),
                     QStringLiteral("0"));
    }

    // Each of the report's row tables holds a confirmed report's rows against an insert, a change and a
    // delete of the installation's own role, and lets the same statement pass once the report is taken back.
    void everyRowTableOfAConfirmedReportIsHeld_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("scope");
        QTest::addColumn<QString>("op");
        const QString own = QStringLiteral("RefRecNo = ?");
        const QString viaProduct =
            QStringLiteral("RefDRecNo IN (SELECT DRecNo FROM Tbl_Por_ProductionObject WHERE RefRecNo = ?)");
        const std::pair<const char *, QString> tables[] = {{"Tbl_Por_ProductionObject", own},
                                                           {"Tbl_Por_WasterObject", viaProduct},
                                                           {"Tbl_Por_ProjectObject", viaProduct},
                                                           {"Tbl_Por_PersonelObject", own},
                                                           {"Tbl_Por_StopTime", own}};
        for (const auto &[table, scope] : tables)
            for (const char *op : {"insert", "update", "delete"})
                QTest::addRow("%s %s", table, op)
                    << QString::fromLatin1(table) << scope << QString::fromLatin1(op);
    }

    void everyRowTableOfAConfirmedReportIsHeld()
    {
        QFETCH(QString, table);
        QFETCH(QString, scope);
        QFETCH(QString, op);
        static QString report;
        if (report.isEmpty()) {
            pAs(Foreman);
            QCOMPARE(fSave(0, fHeader(),
                           QStringLiteral("[%1]").arg(
                               fProduct("01:00", "1", "1", QStringLiteral("[{\"RNPersonel\": 11}]"))),
                           QStringLiteral("[{\"RNProject\": 7, \"TimeProject\": \"01:00\"}]"), &report),
                     QString());
            QCOMPARE(fUserMessage(Step, {report, QStringLiteral("Confirm")}), QString());
        }
        pRestoreInstallation();
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM %1 WHERE %2").arg(table, scope), {report}),
                 QStringLiteral("1"));
        const QString sql =
            op == QLatin1String("insert")
                ? QStringLiteral(
                      "INSERT INTO %1 SELECT (jsonb_populate_record(NULL::%1, to_jsonb(t) || "
                      "'{\"drecno\": 990001, \"rowid\": 990001, \"rnpersonel\": 990, \"row\": 99}')).* "
                      "FROM %1 t WHERE %2")
            : op == QLatin1String("update") ? QStringLiteral("UPDATE %1 SET Company = Company WHERE %2")
                                            : QStringLiteral("DELETE FROM %1 WHERE %2");
        QCOMPARE(fUserMessage(sql.arg(table, scope), {report}),
                 QStringLiteral("گزارش کار تایید شده است و قابل تغییر نیست."));
        pAs(Foreman);
        QCOMPARE(fUserMessage(Step, {report, QStringLiteral("Undo")}), QString());
        pRestoreInstallation();
        QSqlDatabase main = QSqlDatabase::database(Connection::Main);
        QVERIFY(main.transaction());
        const QString open = fUserMessage(sql.arg(table, scope), {report});
        QVERIFY(main.rollback());
        QCOMPARE(open, QString());
        pAs(Foreman);
        QCOMPARE(fUserMessage(Step, {report, QStringLiteral("Confirm")}), QString());
    }
};

QTEST_MAIN(tst_DailyReportServer)
#include "tst_dailyreportserver.moc"
