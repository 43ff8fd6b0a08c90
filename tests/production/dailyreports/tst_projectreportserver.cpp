#include "TestDatabase.h"
#include "UserRoles.h"
#include "data/Session.h"
#include "data/Unit_Connections.h"
#include "data/Unit_Sql.h"

#include <QSqlDatabase>
#include <QTest>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
constexpr int Planner = 3;  // project reports, their confirmation and warehouse documents
constexpr int Foreman = 4;  // daily reports with their confirmation, no project report right
constexpr int Stranger = 5; // another company's planner
const QString Year = QStringLiteral("1403/01/01");

// The window's save, a stored report with its version as read now.
const QString Save = QStringLiteral("SELECT dbo.SP_Por_SaveDocument(?, ?, ?::jsonb, ?::jsonb, ?::jsonb,"
                                    " Main.Fun_RecordVersion('por.report', 1, ARRAY[?::text]))");
const QString Step = QStringLiteral("SELECT dbo.SP_Por_ReportStep(1, ?, ?)");
const QString Issue = QStringLiteral("SELECT dbo.SP_Por_SaveDoProjectInCellar(1, ?)");

void pAs(int user, int company = 1)
{
    QCOMPARE(fConnectAs(company, user, Password), QString());
    Session.UserCode = user;
}

// A project report's header: no shift and no consumption warehouses.
QString fHeader(const QString &number = QString(), int kind = 4004, int station = 4,
                const QString &date = QStringLiteral("1403/02/10"))
{
    return QStringLiteral(
               "{\"IndexDocument\": %1, \"ReportNo\": \"%2\", \"FiscalYear\": \"%3\", "
               "\"ReportDate\": \"%4\", \"RNProductionActivity\": 70, \"RNCostCenter\": %5, "
               "\"RNPeriod\": 9, \"RNShiftWork\": 1, \"ReportingBasis\": 1, \"IndexAdvert\": 1000}")
        .arg(kind)
        .arg(number, Year, date)
        .arg(station);
}

// A product row of item object confirmed as given, its activity row the project given (none for 0).
QString fProduct(int object, int project, const QString &confirmed = QStringLiteral("8"),
                 const QString &extra = QString(), int drecno = 0)
{
    const QString activity =
        project == 0
            ? QString()
            : QStringLiteral("{\"RNProject\": %1, \"TimeProject\": \"00:00\"%2}").arg(project).arg(extra);
    return QStringLiteral("{\"DRecNo\": %1, \"RNObject\": %2, \"RNScruple\": 101, \"Value\": 10, "
                          "\"ConfirmedValue\": %3, \"Activities\": [%4]}")
        .arg(drecno)
        .arg(object)
        .arg(confirmed, activity);
}

QString fSave(int recno, const QString &header, const QString &products, QString *key = nullptr,
              const QString &stops = QStringLiteral("[]"))
{
    return fUserMessage(Save, {1, recno, header, products, stops, recno}, key);
}

QString fNewReport(const QString &products = QStringLiteral("[%1]").arg(fProduct(40, 15)))
{
    QString key;
    const QString message = fSave(0, fHeader(), products, &key);
    return message.isEmpty() ? key : QStringLiteral("<%1>").arg(message);
}
} // namespace

// Project work reports (kind 4004) through the daily reports' own functions, as users' own statements: saved
// with their rows in one, numbered with the daily reports in the year, kept apart from them by kind and
// right, frozen once confirmed for every writer, and turned into receipts through the warehouse's save, each
// row costed to its own project.
class tst_ProjectReportServer : public QObject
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
            "INSERT INTO Tbl_Clr_DefineObject (RecNo, Company, CodeObject, NameObject, RNScruple) VALUES"
            " (40, 1, '4040', 'تیر', 101), (41, 1, '4041', 'ستون', 101), (20, 1, '2020', 'میلگرد', 101);"
            "INSERT INTO Tbl_Clr_DefineCellarKind (RecNo, Company, CodeKind, NameKind, IsAllCellar)"
            " VALUES (2, 1, '2', 'مواد', 0), (4, 1, '4', 'محصول', 0);"
            "INSERT INTO Tbl_Acc_DefineCostCenter (Company, RecNo, CodeCostCenter, NameCostCenter, "
            "IndexTypeCostCenter) VALUES (1, 4, '401', 'قالب بندی', 0), (1, 5, '402', 'بتن ریزی', 0);"
            "INSERT INTO Tbl_Acc_DefineProject (Company, RecNo, CodeProject, NameProject) VALUES"
            " (1, 12, '612', 'پل'), (1, 15, '615', 'سد');"
            "INSERT INTO Tbl_Por_ProductionActivity (RecNo, Company, CodeActivity, NameActivity, RNObject,"
            " KindOfService) VALUES (70, 1, '1', 'قطعات بتنی', 40, 1);"
            "INSERT INTO Tbl_Por_ProductionLineStation (RowID, Company, ParentKind, RefDRecNo, RNCostCenter)"
            " VALUES (80, 1, 2, 70, 4), (81, 1, 2, 70, 5);"
            "INSERT INTO Tbl_Por_StationProducts (Company, RefDRecNo, ProductType, RNProduct) VALUES"
            " (1, 80, 1, 40), (1, 80, 2, 41), (1, 81, 1, 41), (1, 80, 3, 20);"
            "INSERT INTO Tbl_Por_ProjectObjectStandard (Company, RefRecNo, Row, RNProject) VALUES"
            " (1, 80, 1, 15), (1, 80, 2, 12);"
            "INSERT INTO Tbl_Main_DefineShiftWork (Company, RecNo, ShiftName, StartTime, StartTimeMin, "
            "EndTime, EndTimeMin, RENGSHIFT) VALUES (1, 1, 'روز', 8, 0, 16, 0, 480);"
            "UPDATE Tbl_Clr_SetupDocuments SET KindCellar = '1,2,3,4,5,6,7,8' WHERE Company = 1"
            " AND IndexKind IN (1001, 1005, 1121);"
            "INSERT INTO Tbl_Clr_DefineCellar (RecNo, Company, CodeCellar, NameCellar, CodeFormal, "
            "AllowNegative) VALUES (502, 1, '502', 'انبار قطعات', '502', 0);"
            "INSERT INTO Tbl_Clr_CellarKind (RecNo, Company, RefCellar, RefKind) VALUES (502, 1, 502, 4);"
            "INSERT INTO Tbl_Clr_PermissionCellar (RecNo, Company, RNCellar, UserID, ViewDocument, "
            "InsertDocument, ConfValue, NotConfValue) VALUES (502, 1, 502, 3, 1, 1, 1, 1)")));
        pAddUser(
            Planner, QStringLiteral("برنامه ریز"), Password,
            {7245, 7246, 7247, 7248, 7249, 7250, 7251, 7243, 1241, 1242, 1079, 1080, 1164, 1165, 1169, 1170});
        pAddUser(Foreman, QStringLiteral("سرپرست"), Password,
                 {7230, 7236, 7237, 7238, 7239, 7240, 7242, 7243, 1241, 1242, 1079, 1080});
        pAddUser(Stranger, QStringLiteral("غریبه"), Password, {7245, 7246, 7247, 7248, 7249, 7251}, 2);
    }

    void cleanupTestCase()
    {
        pRestoreInstallation();
        pDropRoles();
        TestDatabase::pDrop();
    }

    // What the save refuses of a project report before anything is written, each with its message; a report
    // with no time at all is not among them.
    void saveRefuses_data()
    {
        QTest::addColumn<int>("user");
        QTest::addColumn<QString>("header");
        QTest::addColumn<QString>("products");
        QTest::addColumn<QString>("message");
        QTest::newRow("two people on manpower")
            << Planner << fHeader()
            << QStringLiteral("[%1]").arg(
                   fProduct(40, 15, "8",
                            QStringLiteral(", \"Personel\": [{\"RNPersonel\": 11}, {\"RNPersonel\": 12}]")))
            << QStringLiteral("برای مبنای منابع انسانی بیشتر از یک پرسنل نمی شود انتخاب کرد");
        QTest::newRow("consumption")
            << Planner << fHeader()
            << QStringLiteral("[{\"RNObject\": 40, \"Waster\": [{\"RNObject\": 20, \"Value\": 1}]}]")
            << QStringLiteral("گزارش تولید پروژه ای مصرف ندارد");
        QTest::newRow("a time that is none")
            << Planner << fHeader()
            << QStringLiteral("[{\"RNObject\": 40, \"Activities\": [{\"RNProject\": 15, \"TimeProject\": "
                              "\"9:75\"}]}]")
            << QStringLiteral("لطفا زمان وارده شده برای فعالیت و  توقفات را برسی نمایید");
        QTest::newRow("no station") << Planner << fHeader(QString(), 4004, 0)
                                    << QStringLiteral("[%1]").arg(fProduct(40, 15))
                                    << QStringLiteral("لطفا ایستگاه را وارد کنيد.");
        QTest::newRow("after the year")
            << Planner << fHeader(QString(), 4004, 4, QStringLiteral("1404/01/01"))
            << QStringLiteral("[%1]").arg(fProduct(40, 15))
            << QStringLiteral("تاريخ وارد شده در محدوده سال مالي نمي باشد.");
        QTest::newRow("a daily report's right only")
            << Foreman << fHeader() << QStringLiteral("[%1]").arg(fProduct(40, 15))
            << QStringLiteral("شما مجوز انجام این عملیات را ندارید");
        QTest::newRow("another kind")
            << Planner << fHeader(QString(), 4003) << QStringLiteral("[%1]").arg(fProduct(40, 15))
            << QStringLiteral("نوع گزارش کار نامعتبر مي باشد.");
    }
    void saveRefuses()
    {
        QFETCH(int, user);
        QFETCH(QString, header);
        QFETCH(QString, products);
        QFETCH(QString, message);
        pAs(user);
        QCOMPARE(fSave(0, header, products), message);
        pRestoreInstallation();
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Por_DailyReport")), QStringLiteral("0"));
    }

    // After a daily report numbered 17 the next project report gets 18: one sequence for both kinds. The
    // project report keeps no shift and no consumption warehouses whatever is sent, needs no time, one
    // person on the manpower basis passes, and each product keeps its project as its activity row.
    void savedWithTheDailyReportsNumbers()
    {
        pAs(Foreman);
        QCOMPARE(fSave(0,
                       QStringLiteral("{\"ReportNo\": \"17\", \"FiscalYear\": \"%1\", \"ReportDate\": "
                                      "\"1403/02/09\", \"RNProductionActivity\": 70, \"RNCostCenter\": 4, "
                                      "\"RNPeriod\": 9, \"RNShiftWork\": 1}")
                           .arg(Year),
                       QStringLiteral("[{\"RNObject\": 40, \"Activities\": [{\"RNProject\": 15, "
                                      "\"TimeProject\": \"08:00\"}]}]")),
                 QString());
        pAs(Planner);
        const QString report = fNewReport(
            QStringLiteral("[%1, %2]")
                .arg(fProduct(40, 15, "8", QStringLiteral(", \"Personel\": [{\"RNPersonel\": 11}]")),
                     fProduct(41, 12, "3")));
        pRestoreInstallation();
        QCOMPARE(
            fValue(QStringLiteral("SELECT ReportNo || ':' || IndexDocument || ':' || Status || ':' || "
                                  "coalesce(RNShiftWork, 0) || ':' || coalesce(RNCellarUse, 0) || ':' || "
                                  "IssuantID FROM Tbl_Por_DailyReport WHERE RecNo = ?"),
                   {report}),
            QStringLiteral("18:4004:1:0:0:3"));
        QCOMPARE(fValue(QStringLiteral("SELECT string_agg(p.RNObject || ':' || a.RNProject || ':' || "
                                       "a.TimeProject, ' ' ORDER BY p.Row) FROM Tbl_Por_ProductionObject p "
                                       "JOIN Tbl_Por_ProjectObject a ON a.RefDRecNo = p.DRecNo WHERE "
                                       "p.RefRecNo = ?"),
                        {report}),
                 QStringLiteral("40:15:00:00:00 41:12:00:00:00"));
    }

    // Each window's reports are its kind's: a save or step of the other kind, or with the other kind's
    // rights, finds nothing or is refused. A user holding the daily confirmation right cannot confirm or
    // take back a project report.
    void kindsKeptApart()
    {
        const QString project = fValue(QStringLiteral("SELECT RecNo FROM Tbl_Por_DailyReport WHERE "
                                                      "IndexDocument = 4004"));
        const QString daily = fValue(QStringLiteral("SELECT RecNo FROM Tbl_Por_DailyReport WHERE "
                                                    "IndexDocument = 4002"));
        const QString notFound = QStringLiteral("گزارش کار پیدا نشد");
        const QString denied = QStringLiteral("شما مجوز انجام این عملیات را ندارید");
        pAs(Planner);
        QCOMPARE(
            fSave(daily.toInt(), fHeader(QStringLiteral("17")), QStringLiteral("[%1]").arg(fProduct(40, 15))),
            notFound);
        QCOMPARE(fUserMessage(Step, {daily, QStringLiteral("Confirm")}), denied);
        QCOMPARE(fUserMessage(Issue, {daily}), notFound);
        pAs(Foreman);
        QCOMPARE(fUserMessage(Step, {project, QStringLiteral("Confirm")}), denied);
        QCOMPARE(fUserMessage(Step, {project, QStringLiteral("Delete")}), denied);
        QCOMPARE(fUserMessage(QStringLiteral("SELECT dbo.SP_Por_SaveDocInCellar(1, ?)"), {project}), denied);
        QVERIFY(fUserMessage(QStringLiteral("UPDATE Tbl_Por_DailyReport SET IndexDocument = 4002"))
                    .contains(QStringLiteral("permission")));
        pRestoreInstallation();
        QCOMPARE(fValue(QStringLiteral("SELECT string_agg(IndexDocument || ':' || Status, ' ' ORDER BY "
                                       "RecNo) FROM Tbl_Por_DailyReport")),
                 QStringLiteral("4002:1 4004:1"));
    }

    // A daily and a project report saved at once in two sessions: the second waits for the first's number
    // under the year's numbering lock and takes the next.
    void twoKindsAtOnceTakeTwoNumbers()
    {
        pAs(Planner);
        QSqlDatabase main = QSqlDatabase::database(Connection::Main);
        QVERIFY(main.transaction());
        QString first;
        QCOMPARE(fSave(0, fHeader(), QStringLiteral("[%1]").arg(fProduct(40, 15)), &first), QString());
        const QString outcome = fSecondSessionAfterWait(
            1, Foreman, Password,
            QStringLiteral("SELECT dbo.SP_Por_SaveDocument(1, 0, '{\"FiscalYear\": \"%1\", \"ReportDate\": "
                           "\"1403/02/10\", \"RNProductionActivity\": 70, \"RNCostCenter\": 4, "
                           "\"RNPeriod\": 9, \"RNShiftWork\": 1}'::jsonb, '[{\"RNObject\": 40, "
                           "\"Activities\": [{\"RNProject\": "
                           "15, \"TimeProject\": \"01:00\"}]}]'::jsonb, '[]')")
                .arg(Year),
            [&] { return main.commit(); });
        QCOMPARE(outcome, QStringLiteral("done"));
        QCOMPARE(fValue(QStringLiteral("SELECT string_agg(ReportNo || ':' || IndexDocument, ' ' ORDER BY "
                                       "RecNo) FROM Tbl_Por_DailyReport WHERE ReportNo::integer > 18")),
                 QStringLiteral("19:4004 20:4002"));
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Por_DailyReport WHERE ReportNo::integer > 18")));
    }

    // Confirmed, the project report keeps what it holds for every writer: its own save, the delete step,
    // users' own statements (no write right at all) and the installation's role; taken back it opens again.
    void confirmedReportIsFrozen()
    {
        const QString report = fValue(QStringLiteral("SELECT RecNo FROM Tbl_Por_DailyReport WHERE "
                                                     "IndexDocument = 4004"));
        const QString row = fValue(
            QStringLiteral("SELECT min(DRecNo) FROM Tbl_Por_ProductionObject WHERE RefRecNo = ?"), {report});
        pAs(Planner);
        QCOMPARE(fUserMessage(Step, {report, QStringLiteral("Confirm")}), QString());
        const QString frozen = QStringLiteral("گزارش کار تایید شده است و قابل تغییر نیست.");
        QCOMPARE(fSave(report.toInt(), fHeader(QStringLiteral("18")),
                       QStringLiteral("[%1]").arg(fProduct(40, 15, "9", QString(), row.toInt()))),
                 frozen);
        QCOMPARE(fUserMessage(Step, {report, QStringLiteral("Delete")}),
                 QStringLiteral("وضعیت گزارش کار در جای دیگر تغییر یافته است"));
        for (const QString &sql :
             {QStringLiteral("UPDATE Tbl_Por_ProductionObject SET ConfirmedValue = 99"),
              QStringLiteral("DELETE FROM Tbl_Por_ProjectObject"),
              QStringLiteral(
                  "INSERT INTO Tbl_Por_ProjectObject (Company, RowID, RefDRecNo, RNProject) VALUES "
                  "(1, 999, %1, 12)")
                  .arg(row)})
            QVERIFY2(fUserMessage(sql).contains(QStringLiteral("permission")), qPrintable(sql));
        pRestoreInstallation();
        for (const QString &sql :
             {QStringLiteral("UPDATE Tbl_Por_DailyReport SET Description = 'x' WHERE RecNo = ?"),
              QStringLiteral("UPDATE Tbl_Por_ProductionObject SET ConfirmedValue = 99 WHERE RefRecNo = ?"),
              QStringLiteral(
                  "UPDATE Tbl_Por_ProjectObject a SET RNProject = 12 FROM Tbl_Por_ProductionObject p "
                  "WHERE a.RefDRecNo = p.DRecNo AND p.RefRecNo = ?"),
              QStringLiteral("DELETE FROM Tbl_Por_DailyReport WHERE RecNo = ?")})
            QCOMPARE(fUserMessage(sql, {report}), frozen);
        pAs(Planner);
        QCOMPARE(fUserMessage(Step, {report, QStringLiteral("Undo")}), QString());
        QCOMPARE(fUserMessage(Step, {report, QStringLiteral("Confirm")}), QString());
    }

    // Another company's user neither sees nor reaches the reports.
    void anotherCompany()
    {
        const QString report = fValue(QStringLiteral("SELECT RecNo FROM Tbl_Por_DailyReport WHERE "
                                                     "IndexDocument = 4004"));
        pAs(Stranger, 2);
        QString seen;
        QCOMPARE(fUserMessage(QStringLiteral("SELECT count(*) FROM Tbl_Por_DailyReport"), {}, &seen),
                 QString());
        QCOMPARE(seen, QStringLiteral("0"));
        QCOMPARE(fUserMessage(Issue, {report}), QStringLiteral("permission denied for company 1"));
        QVERIFY(!fUserMessage(Step, {report, QStringLiteral("Undo")}).isEmpty());
        pRestoreInstallation();
    }

    // The confirmed report's receipt goes through the warehouse save: one product receipt (1005) of the
    // confirmed quantities into the production warehouse (a by-product, with nothing consumed to convert,
    // among the main products), each row on its product row and costed to the report's station and its own
    // product's project; the stock moves, and the report is frozen against its confirmation being taken
    // back. A second run is refused and changes nothing.
    void receiptThroughTheWarehouse()
    {
        const QString report = fValue(QStringLiteral("SELECT RecNo FROM Tbl_Por_DailyReport WHERE "
                                                     "IndexDocument = 4004"));
        pAs(Planner);
        QCOMPARE(fUserMessage(Issue, {report}), QStringLiteral("انبار تولید مشخص نشده امکان صدور نیست ."));
        QCOMPARE(fUserMessage(QStringLiteral("SELECT dbo.SP_Por_SetProductionCellar(1, ?, 502)"), {report}),
                 QString());
        QString messages;
        QCOMPARE(fUserMessage(Issue, {report}, &messages), QString());
        QVERIFY2(messages.startsWith(
                     QStringLiteral("سند رسید محصول انبار با شماره\"1 در انبار قطعات\" صادر شد.*")),
                 qPrintable(messages));
        pRestoreInstallation();
        QCOMPARE(
            fValue(QStringLiteral(
                "SELECT string_agg(concat_ws(':', h.IndexDocument, h.RNCellar, h.RNProject, d.RNObject, "
                "trim_scale(d.PriValue), d.RNDCostCenter, d.RNDProject, d.IndexAdvert, d.AdvertNo, "
                "d.RecNoAdvert = p.DRecNo), "
                "' ' ORDER BY d.Row) FROM Tbl_Clr_HeadDocument h JOIN Tbl_Clr_DetailDocument d ON "
                "d.RefRecNo = h.RecNo LEFT JOIN Tbl_Por_ProductionObject p ON p.DRecNo = d.RecNoAdvert")),
            QStringLiteral("1005:502:15:40:8:4:15:4002:18:t 1005:502:15:41:3:4:12:4002:18:t"));
        QCOMPARE(fValue(QStringLiteral("SELECT string_agg(RNObject || ':' || trim_scale(Qty), ' ' ORDER BY "
                                       "RNObject) FROM Clr.Tbl_Stock WHERE RNCellar = 502 AND Qty <> 0")),
                 QStringLiteral("40:8 41:3"));
        pAs(Planner);
        QCOMPARE(fUserMessage(Step, {report, QStringLiteral("Undo")}),
                 QStringLiteral("از سند فوق در عملیات های بعدی استفاده شده است."));
        QVERIFY(fUserMessage(Issue, {report})
                    .endsWith(QStringLiteral(" براي اين گزارش کار قبلا صادر گرديده است.")));
        pRestoreInstallation();
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Clr_HeadDocument")), QStringLiteral("1"));
    }

    // A run is all or none: the waste receipt refused by the warehouse's save (a products' warehouse its kind
    // does not take) takes the product receipt made before it back.
    void refusedRunLeavesNothing()
    {
        // The station's normal waste 20 is in the fixture: a process that reports use keeps its products.
        pRestoreInstallation();
        const QString wasteKinds = fValue(QStringLiteral(
            "SELECT KindCellar FROM Tbl_Clr_SetupDocuments WHERE Company = 1 AND IndexKind = 1010"));
        QVERIFY(fRun(QStringLiteral(
            "UPDATE Tbl_Clr_SetupDocuments SET KindCellar = '2' WHERE Company = 1 AND IndexKind = 1010")));
        pAs(Planner);
        const QString report =
            fNewReport(QStringLiteral("[%1, %2]").arg(fProduct(41, 15, "2"), fProduct(20, 12, "1")));
        QCOMPARE(fUserMessage(Step, {report, QStringLiteral("Confirm")}), QString());
        QCOMPARE(fUserMessage(QStringLiteral("SELECT dbo.SP_Por_SetProductionCellar(1, ?, 502)"), {report}),
                 QString());
        QVERIFY(!fUserMessage(Issue, {report}).isEmpty());
        pRestoreInstallation();
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Clr_HeadDocument")), QStringLiteral("1"));
        pAs(Planner);
        QCOMPARE(fUserMessage(Step, {report, QStringLiteral("Undo")}), QString());
        QCOMPARE(fUserMessage(Step, {report, QStringLiteral("Delete")}), QString());
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Clr_SetupDocuments SET KindCellar = ? WHERE Company = 1 AND "
                                    "IndexKind = 1010"),
                     {wasteKinds}));
    }

    // A project report's rows are no base of documents made by hand: none is offered, and a receipt naming
    // one is refused by the warehouse's save.
    void rowsAreNoBaseOfHandDocuments()
    {
        pAs(Planner);
        const QString report = fNewReport(QStringLiteral("[%1]").arg(fProduct(40, 15, "4")));
        QCOMPARE(fUserMessage(Step, {report, QStringLiteral("Confirm")}), QString());
        QCOMPARE(fUserMessage(QStringLiteral("SELECT dbo.SP_Por_SetProductionCellar(1, ?, 502)"), {report}),
                 QString());
        QString offered;
        QCOMPARE(fUserMessage(QStringLiteral("SELECT count(*) FROM dbo.Fun_Por_ReportBaseRows(1, 1005, NULL) "
                                             "WHERE RefRecNo = ?"),
                              {report}, &offered),
                 QString());
        QCOMPARE(offered, QStringLiteral("0"));
        pRestoreInstallation();
        const QString row = fValue(
            QStringLiteral("SELECT DRecNo FROM Tbl_Por_ProductionObject WHERE RefRecNo = ?"), {report});
        pAs(Planner);
        QCOMPARE(fUserMessage(
                     QStringLiteral(
                         "SELECT dbo.SP_Clr_SaveDocument(jsonb_build_object('Company', 1, 'IndexDocument', "
                         "1005, 'FiscalYear', '1403/01/01', 'DocumentDate', '1403/02/10', 'RNCellar', 502, "
                         "'IndexBase', 4002, 'RNCostCenter', 4, 'RNProject', 15), "
                         "jsonb_build_array(jsonb_build_object("
                         "'RNObject', 40, 'RNScruple', 101, 'Value', '1', 'RecNoAdvert', ?::int, "
                         "'IndexAdvert', 4002, 'AdvertNo', 1, 'RNPhysical', Clr.Fun_DefaultPlace(1, 502, "
                         "40))))"),
                     {row}),
                 QStringLiteral("گزارش کار مبنا در وضعیت تایید نمی باشد یا مصرف آن صادر شده است."));
        pRestoreInstallation();
    }
};

QTEST_MAIN(tst_ProjectReportServer)
#include "tst_projectreportserver.moc"
