#include "TestDatabase.h"
#include "UserRoles.h"
#include "chart/Unit_Acc_DefineAsset.h"
#include "chart/Unit_Acc_DefineCompany.h"
#include "chart/Unit_Acc_DefineCostCenter.h"
#include "chart/Unit_Acc_DefineCredibility.h"
#include "chart/Unit_Acc_DefineOther.h"
#include "chart/Unit_Acc_DefineProject.h"
#include "chart/Unit_Acc_ExcelFormals.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Platform.h"
#include "data/Unit_Sql.h"
#include "data/Unit_XlsxReader.h"
#include "forms/ScriptedResponder.h"

#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

namespace {
// A user who adds projects.
constexpr int Clerk = 5;
const QString ClerkPassword = QStringLiteral("Pw-1!clerk");

QString value(const QString &sql)
{
    return fSqlValue(sql);
}

// Writes a workbook with openpyxl: captions in row 3, the rows from row 4 ("|" between cells).
bool writeWorkbook(const QString &path, const QStringList &captions, const QStringList &rows)
{
    QStringList pyRows;
    for (const QString &row : rows) {
        QStringList cells;
        for (const QString &cell : row.split(u'|'))
            cells << (cell.isEmpty() ? QStringLiteral("None") : QStringLiteral("'%1'").arg(cell));
        pyRows << QStringLiteral("[%1]").arg(cells.join(u','));
    }
    const QString script =
        QStringLiteral("import openpyxl,sys\nwb=openpyxl.Workbook();ws=wb.active\n"
                       "for i,c in enumerate(%1): ws.cell(3,i+1,c)\n"
                       "for r,row in enumerate([%2]):\n"
                       "  for i,c in enumerate(row):\n"
                       "    if c is not None: ws.cell(4+r,i+1,c)\n"
                       "wb.save(sys.argv[1])\n")
            .arg(QStringLiteral("['%1']").arg(captions.join(QStringLiteral("','"))), pyRows.join(u','));
    return QProcess::execute(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), script, path}) == 0;
}

QStringList captions(const FormalKind &kind)
{
    QStringList list;
    for (const auto &column : fExchangeColumns(kind))
        list << QString(column.second).remove(u'*');
    return list;
}
} // namespace

class tst_FormalExcel : public QObject
{
    Q_OBJECT
    QTemporaryDir vDir;

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        ScriptedResponder::start();
        pSetRightsLookup([](int, int, int) { return true; });
        Session.CompanyCode = 1;
        for (int kind : {1, 2, 3, 4, 5, 6, 10})
            Session.AccLenKind[kind] = 3;
        Session.CompanyIsPrimary = true;
        QVERIFY(
            fExecSQL(QStringLiteral("INSERT INTO Tbl_Acc_DefineGroupFormal (Company, RecNo, Name, FormalType)"
                                    " VALUES (1, 900, 'پیمانکاران', 3)")));
        UserRoles::pAddUser(Clerk, QStringLiteral("کارمند"), ClerkPassword, {426});
    }

    void cleanupTestCase()
    {
        ScriptedResponder::stop();
        UserRoles::pRestoreInstallation();
        UserRoles::pDropRoles();
        TestDatabase::pDrop();
    }

    void init() { ScriptedResponder::clear(); }

    // Every valid row goes in, also those after a half-filled row; each refused row has its line.
    void importTakesEveryValidRow_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("cost centres")
            << 4 << QStringList{"1|برش|Cut|0||1||فعال", "|نیمه||1||||",         "|رنگ||1||3||",
                                "|برش||0||0||",         "12345|مونتاژ||0||0||", "|بسته بندی||7||0||"}
            << "001:برش:0:1:1,002:رنگ:1:3:0"
            << QStringList{"در سطر 5 کد نوع مسئولیت وارد نشده است",
                           "در سطر 7 عنوان تفضیلی \" برش \" قبلا در سیستم وارد شده",
                           "در سطر 8 فرمت استاندارد کد باید  3  رقمی باشد",
                           "در سطر 9 کد نوع فعالیت نامعتبر است"};
        QTest::newRow("projects") << 5 << QStringList{"|پل|Bridge|فعال", "7|||", "|سد||*", "5|پل||"}
                                  << "001:پل:0:0:1,002:سد:0:0:1"
                                  << QStringList{"در سطر 5 عنوان فعالیت وارد نشده است",
                                                 "در سطر 7 عنوان فعالیت \" پل \" قبلا در سیستم وارد شده"};
        // Imports store the Arabic forms of yeh and kaf; a repeated title of another account is only noted;
        // an over-long code is refused.
        QTest::newRow("other") << 1 << QStringList{"|دفتر|Office|فعال", "1234|انبار||", "|دفتر||*"}
                               << "001:دفتر:0:0:1,002:دفتر:0:0:1"
                               << QStringList{
                                      "در سطر 5 فرمت استاندارد کد سایر باید  3  رقمی باشد",
                                      "در سطر 6جهت اطلاع عنوان تفضیلی \" دفتر \" به صورت تکراری در سیستم "
                                      "وارد شدند"};
        QTest::newRow("assets") << 10 << QStringList{"|ماشین|Car|A1|فعال", "9999|میز|||", "|ماشین|||"}
                                << "001:ماشين:0:0:1"
                                << QStringList{"در سطر 5 فرمت استاندارد کد باید  3  رقمی باشد",
                                               "در سطر 6 عنوان دارایی \" ماشین \" قبلا در سیستم وارد شده"};
        QTest::newRow("credits") << 6 << QStringList{"|اعتبار یک||", "|اعتبار یک||فعال"}
                                 << "001:اعتبار يك:0:0:0"
                                 << QStringList{
                                        "در سطر 5 عنوان تفضیلی \" اعتبار یک \" قبلا در سیستم وارد شده"};
        // Companies: the national id is checked, the group must exist, and a valid group is set.
        auto company = [](const QString &caption, const QString &name, const QString &national,
                          const QString &group) {
            QStringList cells(20);
            cells[1] = caption;
            cells[2] = name;
            cells[15] = QStringLiteral("فعال");
            cells[18] = national;
            cells[19] = group;
            return cells.join(u'|');
        };
        QTest::newRow("companies") << 3
                                   << QStringList{company("آلفا", "الف", "10320012349", "900"),
                                                  company("بتا", "ب", "10320012340", ""),
                                                  company("گاما", "گ", "14100123454", "77"),
                                                  company("دلتا", "د", "10320012349", "")}
                                   << "001:الف:0:0:1"
                                   << QStringList{"در سطر 5 شناسه ملی وارد شده صحیح نمی باشد",
                                                  "در سطر 6 کد گروه تفصیلی نامعتبر است",
                                                  "در سطر 7 شناسه ملی تکراری است"};
    }

    void importTakesEveryValidRow()
    {
        QFETCH(int, kind);
        QFETCH(QStringList, rows);
        QFETCH(QString, stored);
        QFETCH(QStringList, lines);
        const FormalKind &k = fKind(kind);
        const QString path = vDir.filePath(QStringLiteral("k%1.xlsx").arg(kind));
        QVERIFY(writeWorkbook(path, captions(k), rows));
        std::unique_ptr<TForm_Acc_DetailKind> form;
        switch (kind) {
        case 1:
            form = std::make_unique<TForm_Acc_DefineOther>();
            break;
        case 3:
            form = std::make_unique<TForm_Acc_DefineCompany>();
            break;
        case 4:
            form = std::make_unique<TForm_Acc_DefineCostCenter>();
            break;
        case 6:
            form = std::make_unique<TForm_Acc_DefineCredibility>();
            break;
        case 10:
            form = std::make_unique<TForm_Acc_DefineAsset>();
            break;
        default:
            form = std::make_unique<TForm_Acc_DefineProject>();
            break;
        }
        Session.AccCheckNationalCode = kind == 3;
        QVERIFY(form->fImportFile(path));
        if (kind == 3)
            QCOMPARE(value(QStringLiteral(
                         "SELECT RNGroupFormal || ':' || (SELECT count(*) FROM Tbl_Acc_GroupFormal"
                         " WHERE RNCompany = C.RecNo) FROM Tbl_Acc_DefineCompany C")),
                     QStringLiteral("900:1"));
        const QString types = kind == 4 ? QStringLiteral("IndexTypeCostCenter || ':' || IndexTypeTask")
                                        : QStringLiteral("'0:0'");
        QCOMPARE(value(QStringLiteral("SELECT string_agg(%1 || ':' || %2 || ':' || %3 || ':' || Active, ','"
                                      " ORDER BY %1) FROM %4 WHERE StateFormal = %5")
                           .arg(k.codeField, k.nameField, types, k.tableName())
                           .arg(kind)),
                 stored);
        const QList<ShownDialog> shown = ScriptedResponder::shown();
        QVERIFY(!shown.isEmpty());
        QStringList reported;
        for (const QString &line : shown.last().detail.split(u'\n', Qt::SkipEmptyParts))
            reported << line.trimmed();
        QCOMPARE(reported, lines);
    }

    // Persons: a half-filled row is reported and the rows after it go in; column D is not taken as the
    // title; an unknown group refuses its row.
    void personsSkipNothing()
    {
        const QString path = vDir.filePath(QStringLiteral("persons.xlsx"));
        QStringList rows{"|بهرام|رضایی|بهرام رضایی|||||فعال|0012345679|||||||||", "|مریم||||||||||||||||||",
                         "|سارا|احمدی|سارا احمدی|||||||||||||||", "|رضا|کریمی||||||||||||||||77",
                         "|علی|نادری|||||||0012345679|||||||||"};
        Session.AccCheckNationalCode = true;
        QVERIFY(writeWorkbook(path, captions(fKind(2)), rows));
        XlsxWorkbook workbook;
        QString error;
        QVERIFY(fReadXlsx(path, workbook, error));
        const FormalImport result = fImportFormals(fKind(2), workbook.sheets.first());
        QCOMPARE(result.imported, 2);
        QCOMPARE(value(QStringLiteral(
                     "SELECT string_agg(CodePersona || ':' || NamePersona || ':' || coalesce(Caption, '-')"
                     " || ':' || Active, ',' ORDER BY CodePersona) FROM Tbl_Acc_DefinePersona")),
                 QStringLiteral("001:بهرام:-:1,002:سارا:-:0"));
        QCOMPARE(result.lines, (QStringList{QStringLiteral("در سطر 5 نام خانوادگی وارد نشده است\r\n"),
                                            QStringLiteral("در سطر 7 کد گروه تفصیلی نامعتبر است\r\n"),
                                            QStringLiteral("در سطر 8 کد ملی تکراری است\r\n")}));
    }

    // A row the server refuses (a Latin title past its column) is reported with the server's reason and
    // leaves nothing behind; the rows around it go in, the next one under the code it would have taken.
    void serverRefusalLeavesItsRowOut()
    {
        QVERIFY(fExecSQL(QStringLiteral("DELETE FROM Tbl_Acc_DefineProject")));
        const QString path = vDir.filePath(QStringLiteral("refused.xlsx"));
        QVERIFY(writeWorkbook(path, captions(fKind(5)),
                              {"|پل||فعال", "|سد|" + QString(60, u'D') + "|فعال", "|راه||فعال"}));
        XlsxWorkbook workbook;
        QString error;
        QVERIFY(fReadXlsx(path, workbook, error));
        const FormalImport result = fImportFormals(fKind(5), workbook.sheets.first());
        QVERIFY(result.read);
        QCOMPARE(result.imported, 2);
        QCOMPARE(value(QStringLiteral("SELECT string_agg(CodeProject || ':' || NameProject, ','"
                                      " ORDER BY CodeProject) FROM Tbl_Acc_DefineProject")),
                 QStringLiteral("001:پل,002:راه"));
        QCOMPARE(result.lines.size(), 1);
        QVERIFY2(result.lines.first().startsWith(QStringLiteral("در سطر 5 خطا در ثبت: ")),
                 qPrintable(result.lines.first()));
        QVERIFY(fExecSQL(QStringLiteral("DELETE FROM Tbl_Acc_DefineProject")));
    }

    // A row that fails unexpectedly (here the key its insert needs: the server's key range is used up after
    // the first row) asks whether the import goes on: «خیر» ends it there, «بله» goes on to the next row;
    // each failed row is reported, the row taken before stays.
    void unexpectedFailureAsks_data()
    {
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<QStringList>("reported");
        QTest::addColumn<int>("key"); // the range's one key: a key is never handed out twice
        QTest::newRow("stopped") << QStringList{QStringLiteral("No")} << QStringList{QStringLiteral("5")}
                                 << 90001;
        QTest::newRow("gone on") << QStringList{QStringLiteral("Yes"), QStringLiteral("Yes")}
                                 << QStringList{QStringLiteral("5"), QStringLiteral("6")} << 90011;
    }
    void unexpectedFailureAsks()
    {
        QFETCH(QStringList, answers);
        QFETCH(QStringList, reported);
        QFETCH(int, key);
        QVERIFY(fExecSQL(QStringLiteral("DELETE FROM Tbl_Acc_DefineProject;"
                                        "INSERT INTO Rep.Tbl_DefineServer (RecNo, Company, ServerCode, Active, Self,"
                                        " LowID, HighID) VALUES (1, 1, 12, 1, 1, %1, %1)")
                             .arg(key)));
        const auto back = qScopeGuard([] {
            UserRoles::pRestoreInstallation();
            fExecSQL(QStringLiteral("DELETE FROM Rep.Tbl_DefineServer; DELETE FROM Tbl_Acc_DefineProject"));
        });
        const QString path = vDir.filePath(QStringLiteral("unexpected.xlsx"));
        QVERIFY(writeWorkbook(path, captions(fKind(5)), {"|پل||فعال", "|راه||فعال", "|سد||فعال"}));
        QCOMPARE(UserRoles::fConnectAs(1, Clerk, ClerkPassword), QString());
        for (const QString &answer : answers)
            ScriptedResponder::queueAnswer(answer);
        TForm_Acc_DefineProject form;
        QVERIFY(form.fImportFile(path));
        const QString question =
            QStringLiteral("مشکل زیر در جریان اجرای عملیات بوجود آمده است. برای ادامه \"بله\" و برای خاتمه  "
                           "\"خیر\" را انتخاب کنید : \"\r\nسریال بزرگتر از سریال پایان است.\"");
        const QList<ShownDialog> shown = ScriptedResponder::shown();
        QCOMPARE(ScriptedResponder::shownTexts().count(question), answers.size());
        QStringList lines;
        for (const QString &row : reported)
            lines << QStringLiteral("در سطر %1 خطا: سریال بزرگتر از سریال پایان است.").arg(row);
        QStringList shownLines;
        for (const QString &line : shown.last().detail.split(u'\n', Qt::SkipEmptyParts))
            shownLines << line.trimmed();
        QCOMPARE(shownLines, lines);
        UserRoles::pRestoreInstallation();
        QCOMPARE(value(QStringLiteral("SELECT string_agg(RecNo || ':' || CodeProject || ':' || NameProject, ',')"
                                      " FROM Tbl_Acc_DefineProject")),
                 QStringLiteral("%1:001:پل").arg(key));
    }

    // The guide files are UTF-8 texts in the user's own temporary folder.
    void guideFilesAreUtf8()
    {
        const QStringList paths = fWriteCostCenterGuides();
        QCOMPARE(paths.size(), 2);
        for (const QString &path : paths)
            QVERIFY(path.startsWith(fTempFilesFolder()));
        QFile file(paths.first());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(file.readAll()),
                 QStringLiteral("کد نوع مسئولیت\tعنوان نوع مسئولیت\r\n0\tمراکز هزينه\r\n1\tمراکز درآمد\r\n"
                                "2\tمراکز سود\r\n3\tمراکز سرمايه گذاري\r\n"));
    }
};

QTEST_MAIN(tst_FormalExcel)
#include "tst_formalexcel.moc"
