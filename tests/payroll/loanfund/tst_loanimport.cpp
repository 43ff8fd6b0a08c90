#include "TestDatabase.h"
#include "TwoSessions.h"
#include "UserRoles.h"
#include "XlsxCheck.h"
#include "data/Session.h"
#include "forms/ScriptedResponder.h"
#include "loanfund/Unit_Loan_Import.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QTest>

using namespace UserRoles;
using LoanImport::Kind;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
constexpr int Clerk = 3;    // the fund's members and chart
constexpr int NoChart = 4;  // members and their records, not the chart
constexpr int Reader = 5;   // opens the members' window only
constexpr int Stranger = 6; // the clerk's rights in the second company
constexpr int Clerk2 = 7;   // a second clerk of the first company
const QList<int> ClerkRights{1001, 1009, 14001, 14002, 14003, 14030, 14031, 14032};

// A workbook written by openpyxl: the rows from row 4, each a list of cells from column A (an empty text
// leaves the cell empty).
bool fWriteWorkbook(const QString &path, const QJsonArray &rows)
{
    return XlsxCheck::fRunPython(
        QStringLiteral(R"PY(
import json, sys, openpyxl
rows = json.loads(r"""%1""")
wb = openpyxl.Workbook()
ws = wb.active
ws.cell(row=1, column=1, value="فرمت ورودی از اکسل")
for r, row in enumerate(rows, 4):
    for c, v in enumerate(row, 1):
        if v != "":
            ws.cell(row=r, column=c, value=v)
wb.save(sys.argv[1])
)PY")
            .arg(QString::fromUtf8(QJsonDocument(rows).toJson(QJsonDocument::Compact))),
        path);
}

// An employment sheet's row with only the personnel code and the status (column O).
QJsonArray fStatusRow(const QString &code, const QString &status)
{
    return QJsonArray{code, "", "", "", "", "", "", "", "", "", "", "", "", "", status};
}

QJsonArray fChartRow(const QString &kind, const QString &code, const QString &title, const QString &above)
{
    return QJsonArray{kind, "", code, title, above};
}

QString statuses()
{
    pRestoreInstallation();
    return fValue(
        QStringLiteral("SELECT string_agg(PersonelCode || '=' || coalesce(Status_Index::text, '-'), ' '"
                       " ORDER BY PersonelCode) FROM Tbl_Loan_DefinePersonnel WHERE Company = 1"));
}

QString chart()
{
    pRestoreInstallation();
    // Each node by its title with the titles of its path, its kind and positions.
    return fValue(QStringLiteral(
        "SELECT string_agg(o.Name || '<' || coalesce(a.Name, '-') || ':' || coalesce(o.Flag, 0) || ':'"
        " || coalesce(o.SumPost::text, '-') || ':' || (o.Router = coalesce(a.Router, '') || '{' || o.Parent "
        "|| '}'),"
        " ' ' ORDER BY o.Name) FROM Tbl_Loan_Organization o LEFT JOIN Tbl_Loan_Organization a"
        " ON a.Company = o.Company AND a.Parent = o.Child WHERE o.Company = 1 AND o.Parent <> 1"));
}
} // namespace

// The loan fund's own workbook imports, as users with and without their rights: the employment sheet's
// status mode, which sets only the members' statuses, and the organisation chart, whose items are placed
// under the items their sheet names whatever the rows' order; a refused row is reported with its sheet row,
// never stored, and the rows after it go on.
class tst_LoanImport : public QObject
{
    Q_OBJECT
    QTemporaryDir dir;

    QStringList import(int user, Kind kind, const QJsonArray &rows, bool *ok = nullptr, int company = 1,
                       QString *error = nullptr)
    {
        const QString path = dir.filePath(QStringLiteral("book.xlsx"));
        [&] { QVERIFY(fWriteWorkbook(path, rows)); }();
        [&] { QCOMPARE(fConnectAs(company, user, Password), QString()); }();
        Session.CompanyCode = company;
        QStringList refused;
        QString message;
        const bool done = LoanImport::fImport(kind, path, refused, message);
        Session.CompanyCode = 1;
        pRestoreInstallation();
        if (error) *error = message;
        if (ok)
            *ok = done;
        else
            [&] { QVERIFY2(done, qPrintable(message)); }();
        return refused;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        TestDatabase::pCreate();
        Session.CompanyCode = 1;
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (1, 'یک'), (2, 'دو')"
            " ON CONFLICT DO NOTHING;"
            "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona, FamilyPersona)"
            " SELECT c, r, '100' || r, 'نام' || r, 'خانواده' || r FROM generate_series(1, 2) c,"
            " generate_series(1, 3) r;")));
        pAddUser(Clerk, QStringLiteral("کارمند صندوق"), Password, ClerkRights);
        pAddUser(NoChart, QStringLiteral("بی چارت"), Password, {1001, 1009, 14001, 14002});
        pAddUser(Reader, QStringLiteral("خواننده"), Password, {1009});
        pAddUser(Stranger, QStringLiteral("غریبه"), Password, ClerkRights, 2);
        pAddUser(Clerk2, QStringLiteral("کارمند دوم"), Password, ClerkRights);
    }

    void cleanupTestCase()
    {
        pRestoreInstallation();
        pDropRoles();
        TestDatabase::pDrop();
    }

    void init()
    {
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral(
            "DELETE FROM Tbl_Loan_PersonnelEmploymentHistory; DELETE FROM Tbl_Loan_DefinePersonnel;"
            // Leaves first: the chart keeps a node with nodes under it.
            "DO $$ BEGIN WHILE EXISTS (SELECT 1 FROM Tbl_Loan_Organization WHERE Parent <> 1) LOOP"
            " DELETE FROM Tbl_Loan_Organization o WHERE o.Parent <> 1 AND NOT EXISTS (SELECT 1 FROM"
            " Tbl_Loan_Organization c WHERE c.Company = o.Company AND c.Child = o.Parent); END LOOP; END $$;"
            "INSERT INTO Tbl_Main_Geography (Company, Child, Parent, Name) SELECT c, g.*"
            " FROM (VALUES (1, 98, 'ايران'), (2, 10, 'تهران')) g, generate_series(1, 2) c ON CONFLICT DO "
            "NOTHING;"
            "INSERT INTO Tbl_Loan_DefinePersonnel (Company, PersonelCode, RecNoPersona, Status_Index, "
            "BirthPlaceCode, EmissionPlaceCode, RefCountery, IndexDutyState, Certificate)"
            " VALUES (1, '00012', 1, NULL, 10, 10, 98, 0, '12'), (1, '00013', 2, 5, 10, 10, 98, 0, '13'),"
            " (2, '00012', 1, NULL, 10, 10, 98, 0, '12');")));
    }

    // Only column O is read: a status by its title or its code, on the member whose code is the sheet's as
    // a number; an unknown code, a status out of the list or an empty one reported; no record is made.
    void statusMode()
    {
        const QJsonArray rows{fStatusRow("12", QStringLiteral("شاغل")),
                              fStatusRow("99", "1"),
                              fStatusRow("13", "42"),
                              fStatusRow("13", "x"),
                              fStatusRow("13", ""),
                              fStatusRow("00013", QStringLiteral("مستعفي"))};
        const QStringList refused = import(Clerk, Kind::Status, rows);
        QCOMPARE(refused, (QStringList{QStringLiteral("در سطر 5 کد پرسنلی\"99 \"نامعتبر می باشد "),
                                       QStringLiteral("در سطر 6 وضعیت\"42 \"نامعتبر می باشد "),
                                       QStringLiteral("در سطر 7 وضعیت\"x \"نامعتبر می باشد "),
                                       QStringLiteral("در سطر 8 وضعیت\" \"نامعتبر می باشد ")}));
        QCOMPARE(statuses(), QStringLiteral("00012=1 00013=14"));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Loan_PersonnelEmploymentHistory")),
                 QStringLiteral("0"));
    }

    // Without the right to change members' records nothing is set; another company's clerk finds none of
    // this company's members; the row function is no way round the right.
    void statusModeRights()
    {
        const QJsonArray rows{fStatusRow("12", "3"), fStatusRow("13", "3")};
        bool ok = true;
        import(Reader, Kind::Status, rows, &ok);
        QVERIFY(!ok);
        QCOMPARE(statuses(), QStringLiteral("00012=- 00013=5"));
        const QStringList refused = import(Stranger, Kind::Status, {fStatusRow("13", "3")}, nullptr, 2);
        QCOMPARE(refused.size(), 1);
        QVERIFY(refused.value(0).startsWith(QStringLiteral("در سطر 4 کد پرسنلی")));
        QCOMPARE(statuses(), QStringLiteral("00012=- 00013=5"));
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        const QString direct = fUserMessage(
            QStringLiteral("SELECT dbo.Fun_Loan_ImportStatusRow(1, '{\"A\": \"12\", \"O\": \"3\"}'::jsonb)"));
        const QString kind =
            fUserMessage(QStringLiteral("SELECT * FROM dbo.SP_Loan_ImportRows(1, 'anything', '[]'::jsonb)"));
        pRestoreInstallation();
        QVERIFY(!direct.isEmpty());
        QVERIFY(!kind.isEmpty());
        QCOMPARE(statuses(), QStringLiteral("00012=- 00013=5"));
    }

    // Items come under the item their column E names, even one further down the sheet; a duplicate code, an
    // item above that the sheet lacks, an item under a post, a kind other than 0 and 1 and an empty title
    // are reported; the sheet ends at the first row whose code is empty.
    void chartImport()
    {
        const QJsonArray rows{fChartRow("1", "11", QStringLiteral("کارشناس"), "10"),
                              fChartRow("0", "10", QStringLiteral("مالی"), "0"),
                              fChartRow("0", "10", QStringLiteral("تکراری"), "0"),
                              fChartRow("1", "12", QStringLiteral("زیر پست"), "11"),
                              fChartRow("0", "13", QStringLiteral("یتیم"), "99"),
                              fChartRow("2", "14", QStringLiteral("نوع بد"), "0"),
                              fChartRow("0", "15", "", "0"),
                              fChartRow("0", "16", QStringLiteral("حسابداری"), "10"),
                              fChartRow("0", "", QStringLiteral("پایان"), "0"),
                              fChartRow("0", "20", QStringLiteral("بعد از پایان"), "0")};
        const QStringList refused = import(Clerk, Kind::Chart, rows);
        QCOMPARE(refused.size(), 5);
        QCOMPARE(refused.value(0), QStringLiteral("در سطر 6 کد آیتم\"10 \"تکراری می باشد "));
        QCOMPARE(refused.value(1), QStringLiteral("در سطر 9 کد نوع آیتم\"2 \"نامعتبر می باشد "));
        QCOMPARE(refused.value(2), QStringLiteral("در سطر 10 عنوان آیتم وارد نشده"));
        // The table refuses a post under a post; what hangs under no item is told last.
        QVERIFY2(refused.value(3).startsWith(QStringLiteral("در سطر 7 ")), qPrintable(refused.value(3)));
        QCOMPARE(refused.value(4), QStringLiteral("در سطر 8 کد آیتم سرگروه\"99 \"نامعتبر می باشد "));
        QCOMPARE(chart(), QStringLiteral("حسابداری<مالی:0:-:true کارشناس<مالی:1:1:true مالی<یک:0:-:true"));
    }

    // Without the chart's right, or from another company, nothing reaches this company's chart; a sheet
    // whose first row has no code holds no row.
    void chartImportRights()
    {
        const QJsonArray rows{fChartRow("0", "10", QStringLiteral("مالی"), "0")};
        bool ok = true;
        import(NoChart, Kind::Chart, rows, &ok);
        QVERIFY(!ok);
        import(Stranger, Kind::Chart, rows, nullptr, 2);
        QCOMPARE(chart(), QString());
        QString error;
        import(Clerk, Kind::Chart, {fChartRow("0", "", QStringLiteral("مالی"), "0")}, &ok, 1, &error);
        QVERIFY(!ok);
        QCOMPARE(error, QStringLiteral("هیچ سطر معتبری وجود ندارد"));
        pRestoreInstallation();
        QCOMPARE(fValue(QStringLiteral(
                            "SELECT count(*) FROM Tbl_Loan_Organization WHERE Company = 2 AND Name = ?"),
                        {QStringLiteral("مالی")}),
                 QStringLiteral("1"));
    }

    // Yes to the first question writes the blank workbook (its captions on row 3) and the guide and opens
    // them; for the employment records that is all, for the members the import goes on with the file chosen.
    void blankWorkbookFirst()
    {
        ScriptedResponder::start();
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        QVERIFY(!LoanImport::fRun(nullptr, Kind::Employment, {QStringLiteral("راهنما")}));
        QStringList opened;
        for (const ShownDialog &shown : ScriptedResponder::shown())
            if (shown.kind == u"OpenFile") opened << shown.text;
        QCOMPARE(opened.size(), 2);
        QVERIFY(opened.value(0).endsWith(QStringLiteral("PersonelEmployment.xlsx")));
        QVERIFY(opened.value(1).endsWith(QStringLiteral("PersonelEmployment.txt")));
        // No file was asked for.
        QCOMPARE(ScriptedResponder::shown().size(), 3);
        const QJsonObject sheet = XlsxCheck::fSheet(XlsxCheck::fReadBack(opened.value(0)), 0);
        QCOMPARE(XlsxCheck::fCell(sheet, QStringLiteral("O3")).value(QStringLiteral("v")).toString(),
                 QStringLiteral("وضعیت پرسنل"));

        ScriptedResponder::clear();
        const QString path = dir.filePath(QStringLiteral("members.xlsx"));
        QVERIFY(fWriteWorkbook(path, {QJsonArray{"14", "1003", "", "", "", "", "", "", "0012345670",
                                                 "1360/01/01", "", "1", ""}}));
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        ScriptedResponder::queueAnswer(path);
        QVERIFY(LoanImport::fRun(nullptr, Kind::Members, {QStringLiteral("راهنما")}));
        ScriptedResponder::stop();
        // The row, refused for its birth place, is told, not stored.
        QCOMPARE(
            fValue(QStringLiteral("SELECT count(*) FROM Tbl_Loan_DefinePersonnel WHERE PersonelCode = '14'")),
            QStringLiteral("0"));
    }

    // The relatives' guide: the columns, when the detail account is needed, and the relations' and
    // education levels' codes.
    void relativesGuide()
    {
        ScriptedResponder::start();
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        ScriptedResponder::queueAnswer(QString());
        LoanImport::fRun(nullptr, Kind::Relatives, LoanImport::fGuideLines(Kind::Relatives, {}));
        QString guide;
        for (const ShownDialog &shown : ScriptedResponder::shown())
            if (shown.kind == u"OpenFile" && shown.text.endsWith(QStringLiteral("PersonelFamily.txt")))
                guide = shown.text;
        ScriptedResponder::stop();
        QFile file(guide);
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(guide));
        const QStringList lines =
            QString::fromUtf8(file.readAll()).remove(QChar(0xFEFF)).split(QStringLiteral("\r\n"));
        QCOMPARE(lines.value(0), QStringLiteral("\t\t\"راهنمای خواندن اطلاعات از فایل اکسل\""));
        QCOMPARE(lines.value(4), QStringLiteral("تعداد ستون های ورودی : 14"));
        QCOMPARE(lines.value(7), QString(38, u'-'));
        QVERIFY(lines.value(8).startsWith(QStringLiteral("ورود کد تفصیلی در صورتی اجباریست")));
        QVERIFY(lines.value(10).startsWith(QStringLiteral("کد نسبت به صورت:پدر=0")));
        QVERIFY(lines.value(11).contains(QStringLiteral("فوق دکتری=6")));
        QCOMPARE(lines.value(12), QString(38, u'-'));
    }

    // Two clerks importing charts at once: the second waits for the first and both charts' items keep keys
    // of their own.
    void chartImportsAtOnce()
    {
        const QString call = QStringLiteral(
            "SELECT * FROM dbo.SP_Loan_SaveOrganizationFromExcell(1, '[{\"Row\": 4, \"A\": \"0\", \"C\": "
            "\"10\","
            " \"D\": \"%1\", \"E\": \"0\"}, {\"Row\": 5, \"A\": \"1\", \"C\": \"11\", \"D\": \"%1 پست\","
            " \"E\": \"10\"}]'::jsonb)");
        QCOMPARE(fSecondOfTwoSessions(call.arg(QStringLiteral("الف")), call.arg(QStringLiteral("ب")), Clerk,
                                      Clerk2, Password),
                 QStringLiteral("saved"));
        QCOMPARE(chart(),
                 QStringLiteral("الف<یک:0:-:true الف پست<الف:1:1:true ب<یک:0:-:true ب پست<ب:1:1:true"));
    }
};

QTEST_MAIN(tst_LoanImport)
#include "tst_loanimport.moc"
