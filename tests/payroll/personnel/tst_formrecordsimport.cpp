#include "../forms/FormsFixture.h"
#include "TestDatabase.h"
#include "UserRoles.h"
#include "XlsxCheck.h"
#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "forms/Unit_Main_ExportTo.h"
#include "personnel/Unit_Fee_PersonelImport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QTest>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
constexpr int Officer = 3; // the records import and new records
constexpr int Clerk = 4;   // new records, not the import
constexpr int Keeper = 5;  // the import, new records and the persons' own relatives and addresses

// The fixed workbook's rows written into the workbook at path from row 5: each row a personnel code and
// its cells by column letter.
bool fFillWorkbook(const QString &path, const QJsonArray &rows)
{
    return XlsxCheck::fRunPython(
        QStringLiteral(R"PY(
import json, sys, openpyxl
rows = json.loads(r"""%1""")
wb = openpyxl.load_workbook(sys.argv[1])
ws = wb.worksheets[0]
for r, row in enumerate(rows, 5):
    ws[f"A{r}"] = row[0]
    for ref, v in row[1].items():
        ws[f"{ref}{r}"] = v
wb.save(sys.argv[1])
)PY")
            .arg(QString::fromUtf8(QJsonDocument(rows).toJson(QJsonDocument::Compact))),
        path);
}

// A workbook written by openpyxl: a title in row 1, the rows from row 5, each a list of cells from column A
// (an empty text leaves the cell empty).
bool fWriteWorkbook(const QString &path, const QJsonArray &rows)
{
    return XlsxCheck::fRunPython(
        QStringLiteral(R"PY(
import json, sys, openpyxl
rows = json.loads(r"""%1""")
wb = openpyxl.Workbook()
ws = wb.active
ws.cell(row=1, column=1, value="ورود سوابق پرسنلی")
for r, row in enumerate(rows, 5):
    for c, v in enumerate(row, 1):
        if v != "":
            ws.cell(row=r, column=c, value=v)
wb.save(sys.argv[1])
)PY")
            .arg(QString::fromUtf8(QJsonDocument(rows).toJson(QJsonDocument::Compact))),
        path);
}
} // namespace

// The personnel records import onto form 100500 (columns: A person, B date 50, C amount 51, D note 52,
// E coding 53 by its code, F option 54, G score 56; 57 computed, the picture and tree items take none),
// as users with and without its right.
class tst_FormRecordsImport : public QObject
{
    Q_OBJECT
    QTemporaryDir dir;

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        Session.CompanyCode = 1;
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (1, 'یک'), (2, 'دو')"
            " ON CONFLICT DO NOTHING")));
        pAddUser(Officer, QStringLiteral("کارگزین"), Password, {663, 692, 693, 769});
        pAddUser(Clerk, QStringLiteral("منشی"), Password, {663, 692, 693});
        pAddUser(Keeper, QStringLiteral("بایگان"), Password, {663, 692, 693, 769, 665});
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
        QVERIFY(fRun(FormsFixture::fSeed()));
        QVERIFY(fRun(QStringLiteral("INSERT INTO Main.Tbl_Codings (ID, Company, cType, cCode, cTitle) VALUES "
                                    "(5, 1, 100503, 3, 'پیمانی')")));
    }

    void columns()
    {
        QStringList titles;
        for (const FeePersonelImport::FormColumn &column : FeePersonelImport::fFormColumns(100500))
            titles << QString::number(column.behoof);
        QCOMPARE(titles.join(u','), QStringLiteral("50,51,52,53,54,56"));
    }

    // Each cell stored as written (a coding by its code, the computed item computed), each refused row
    // told by its sheet row and reason and storing nothing, the rows after it imported.
    void importsRows()
    {
        const QString path = dir.filePath(QStringLiteral("records.xlsx"));
        const QJsonArray rows{QJsonArray{"000001", "1402/01/01", "100", "O'Brien", "3", "", ""},
                              QJsonArray{"000001", "1402/01/01", "7", "", "", "", ""},
                              QJsonArray{"", "1402/01/05", "7", "", "", "", ""},
                              QJsonArray{"000002", "1402/02/01", "1);DELETE FROM x;--", "", "", "", ""},
                              QJsonArray{"000002", "1402/03/01", "40", "كيك ي", "9", "", ""},
                              QJsonArray{"000002", "1402/03/01", "40", "کیک ی", "1", "", ""}};
        QVERIFY(fWriteWorkbook(path, rows));

        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        QStringList refused;
        QString error;
        QVERIFY(!FeePersonelImport::fImportFormRecords(100500, path, refused, error));
        QVERIFY2(error.contains(QStringLiteral("right 769")), qPrintable(error));

        QCOMPARE(fConnectAs(1, Officer, Password), QString());
        QVERIFY2(FeePersonelImport::fImportFormRecords(100500, path, refused, error), qPrintable(error));
        QCOMPARE(refused,
                 (QStringList{QStringLiteral("در سطر 6 : تاریخ اجرا تکراری است"),
                              QStringLiteral("در سطر 7 : وارد کردن کد پرسنلی  ضروری میباشد"),
                              QStringLiteral("در سطر 8 : مقدار مبلغ عدد نیست."),
                              QStringLiteral("در سطر 9 : گزینه انتخاب شده برای نوع استخدام وجود ندارد.")}));
        pRestoreInstallation();
        QCOMPARE(fValue(QStringLiteral("SELECT string_agg(RefRecNo || ':' || RefBehoof || '=' || Data, ' | ' "
                                       "ORDER BY RefRecNo, RefBehoof)"
                                       " FROM Main.Tbl_FormsObjectData WHERE coalesce(Data, '') <> ''")),
                 QStringLiteral("000001:50=1402/01/01 | 000001:51=100 | 000001:52=O'Brien | 000001:53=5 | "
                                "000001:57=50 | 000002:50=1402/03/01 | 000002:51=40 | 000002:52=کیک ی | "
                                "000002:53=1 | 000002:57=20"));

        // A workbook of refused rows only is no success.
        const QString bad = dir.filePath(QStringLiteral("bad.xlsx"));
        QJsonArray badRows;
        badRows.append(QJsonArray{"000001", "1402/01/01", "5", "", "", "", ""});
        QVERIFY(fWriteWorkbook(bad, badRows));
        QCOMPARE(fConnectAs(1, Officer, Password), QString());
        QVERIFY(!FeePersonelImport::fImportFormRecords(100500, bad, refused, error));
        QCOMPARE(refused, QStringList{QStringLiteral("در سطر 5 : تاریخ اجرا تکراری است")});
    }

    // The fixed workbook: its blank template from the export window (A the personnel code, B to BA the
    // 52 fields under their merged group captions, the rows from the fifth), filled in and imported. Each
    // row is stored whole (a relative, an address and an employment record at once) or refused whole with
    // its sheet row, group and reason; a relative or an address needs the person's edit right.
    void recordsWorkbook()
    {
        QVERIFY(fRun(QStringLiteral(
            "UPDATE Main.Tbl_SystemManager SET FeeEmployeeForm = 100500, FeeCostCenter = NULL, FeeTaxForm = "
            "NULL"
            " WHERE Company = 1;"
            "UPDATE Main.Tbl_FormItems SET fMandatory = 0 WHERE Company = 1 AND RefForm = 100500;"
            "INSERT INTO Tbl_Main_Geography (Company, Child, Parent, Code, Name) VALUES (1, 10, 10, '10', "
            "'تهران')"
            " ON CONFLICT DO NOTHING;"
            "INSERT INTO Main.Tbl_CodingTypes (ID, ctTitle, ctSystem, ctType, ctStandalone) VALUES"
            " (100023, 'تحصیلات', 1, 1, 0);"
            "INSERT INTO Tbl_Fee_BehoofMaster (Company, BehoofCode, FarsiBehoof, LatinBehoof, AgentTypeIndex,"
            " BehoofTypeIndex, INTypeIndex) VALUES (1, 59, 'تاريخ اخذ مدرك تحصيلي', 'P59', 2, 3, 9);"
            "INSERT INTO Main.Tbl_FormItems (ID, Company, RefForm, RefBehoof, fOrder) VALUES"
            " (90, 1, 100023, 50, 1), (91, 1, 100023, 59, 2)")));
        const QString path = dir.filePath(QStringLiteral("fixed.xlsx"));
        {
            TForm_Main_ExportTo window;
            window.vShowExcel = false;
            DataSet rows;
            TMyDBGrid *grid = FeePersonelImport::fRecordsTemplateGrid(&window, &rows);
            window.AddFieldToLisBox(&rows, grid, QStringLiteral("فرمت ورودی از اکسل سوابق پرسنلی"),
                                    QStringLiteral("فرمت ورودی از اکسل سوابق پرسنلی"));
            window.MyEdit_PathFileName->setText(path);
            QCOMPARE(window.AclExportToExcelExecute(), path);
        }
        const QJsonObject sheet = XlsxCheck::fSheet(XlsxCheck::fReadBack(path), 0);
        const auto cell = [&](const char *reference) {
            return XlsxCheck::fCell(sheet, QLatin1String(reference)).value(QStringLiteral("v")).toString();
        };
        QCOMPARE(cell("A2"), QStringLiteral("فرمت ورودی از اکسل سوابق پرسنلی"));
        QCOMPARE(cell("A4"), QStringLiteral("کد پرسنلی"));
        QCOMPARE(cell("B4"), QStringLiteral("نسبت"));
        QCOMPARE(cell("Q4"), QStringLiteral("نوع حدمت"));
        QCOMPARE(cell("BA4"), QStringLiteral("تاریخ اخذ مدرک تحصیلی"));
        QCOMPARE(cell("BB4"), QString());
        QCOMPARE(cell("B3"), QStringLiteral("بستگان پرسنل"));
        QCOMPARE(cell("AX3"), QStringLiteral("سوابق تحصیلات پرسنل"));
        const QStringList merges = XlsxCheck::fMerges(sheet);
        for (const char *range : {"B3:E3", "F3:H3", "I3:O3", "P3:X3", "AQ3:AW3", "AX3:BA3"})
            QVERIFY2(merges.contains(QLatin1String(range)), range);

        const QJsonArray rows{
            QJsonArray{"000001", QJsonObject{{"B", "پدر"},
                                             {"C", "علی"},
                                             {"D", "احمدی"},
                                             {"E", "1340/01/01"},
                                             {"F", "1402/01/01"},
                                             {"G", "2"},
                                             {"AQ", "10"},
                                             {"AR", "خیابان آزادی"},
                                             {"AS", "1234567890"},
                                             {"AU", "09120000000"},
                                             {"AW", "a@b.ir"}}},
            QJsonArray{"000001", QJsonObject{{"B", "0"}, {"C", "حسن"}, {"D", "احمدی"}, {"F", "1402/02/01"}}},
            QJsonArray{"", QJsonObject{{"F", "1402/02/01"}}},
            QJsonArray{"000002", QJsonObject{{"F", "1402/01/01"}, {"G", "1"}, {"H", "91"}}},
            QJsonArray{"000002", QJsonObject{{"AB", "1402/01/01"}, {"AC", "5"}}},
            QJsonArray{"000002", QJsonObject{{"AQ", "999"}}},
            QJsonArray{"000002", QJsonObject{{"F", "1402/13/01"}}},
            QJsonArray{"000002", QJsonObject{{"AX", "1402/05/01"}, {"BA", "1401/12/20"}}},
            QJsonArray{"000003", QJsonObject{{"F", "1402/05/01"}}},
            QJsonArray{
                "000002",
                QJsonObject{{"B", "همسر"}, {"C", "زهرا"}, {"D", "کریمی"}, {"F", "1402/03/01"}, {"G", "1"}}}};
        QVERIFY(fFillWorkbook(path, rows));

        // Without the person's edit right only the records of forms go in.
        QCOMPARE(fConnectAs(1, Officer, Password), QString());
        QStringList refused;
        QString error;
        QVERIFY2(FeePersonelImport::fImportRecords(path, refused, error), qPrintable(error));
        QVERIFY2(refused.value(0).startsWith(QStringLiteral("در سطر 5 : permission denied: right 665")),
                 qPrintable(refused.join(u'\n')));
        pRestoreInstallation();
        QVERIFY(
            fRun(QStringLiteral("DELETE FROM Main.Tbl_FormsObjectData; DELETE FROM Tbl_Fee_PersonelFamily;"
                                " DELETE FROM Tbl_Fee_PersonelAddress")));
        // The persons' record versions, which a relative or an address the import adds moves, so that a
        // personnel window opened before refuses its save.
        const auto version = [](const char *person) {
            return fValue(QStringLiteral("SELECT Main.Fun_RecordVersion('fee.personnel', 1, ARRAY[?::text])"),
                          {QLatin1String(person)})
                .toLongLong();
        };
        const qlonglong first = version("000001"), second = version("000002");

        QCOMPARE(fConnectAs(1, Keeper, Password), QString());
        QVERIFY2(FeePersonelImport::fImportRecords(path, refused, error), qPrintable(error));
        QCOMPARE(
            refused,
            (QStringList{
                QStringLiteral("در سطر 6 : بستگان پرسنل: برای پرسنل مورد نظر پدر معرفی شده است."),
                QStringLiteral("در سطر 7 : وارد کردن کد پرسنلی  ضروری میباشد"),
                QStringLiteral(
                    "در سطر 8 : سوابق استخدام پرسنل: ستون H «مرکز هزینه» در فرم «سوابق» عاملی ندارد"),
                QStringLiteral("در سطر 9 : سوابق مالیاتی پرسنل: فرآیند این سوابق در تنظیمات سیستم (حقوق و"
                               " دستمزد) انتخاب نشده است"),
                QStringLiteral("در سطر 10 : سوابق محل سکونت پرسنل: شهر «999» نامعتبر می باشد"),
                QStringLiteral("در سطر 11 : سوابق استخدام پرسنل: تاریخ اجرا نامعتبر میباشد ."),
                QStringLiteral("در سطر 13 : پرسنل با کد 000003 وجود ندارد")}));
        // Nor is a relative written past the save.
        QVERIFY(
            !fUserMessage(QStringLiteral("INSERT INTO Tbl_Fee_PersonelFamily (Company, PersonelCode, RowNo,"
                                         " IndexFamilyType, FirstName, LastName) VALUES"
                                         " (1, '000002', 9, 2, 'x', 'y')"))
                 .isEmpty());
        pRestoreInstallation();
        QVERIFY(version("000001") > first);
        QVERIFY(version("000002") > second);
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT string_agg(PersonelCode || ':' || RowNo || ':' || IndexFamilyType"
                     " || ':' || FirstName || ' ' || LastName || ':' || coalesce(BirthDate, '-'),"
                     " ' | ' ORDER BY PersonelCode, RowNo) FROM Tbl_Fee_PersonelFamily")),
                 QStringLiteral("000001:1:0:علی احمدی:1340/01/01 | 000002:1:2:زهرا کریمی:-"));
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT string_agg(concat_ws(':', PersonelCode, CityCode, Address, PostalCode,"
                     " TelePhone, CellPhone, EMail), ' | ') FROM Tbl_Fee_PersonelAddress")),
                 QStringLiteral("000001:10:خیابان آزادی:1234567890:09120000000:a@b.ir"));
        QCOMPARE(
            fValue(QStringLiteral("SELECT string_agg(RefRecNo || ':' || RefForm || ':' || RefBehoof || '=' ||"
                                  " Data, ' | ' ORDER BY RefRecNo, RefForm, RecGroup, RefBehoof)"
                                  " FROM Main.Tbl_FormsObjectData WHERE coalesce(Data, '') <> ''")),
            QStringLiteral("000001:100500:50=1402/01/01 | 000001:100500:53=2"
                           " | 000002:100023:50=1402/05/01 | 000002:100023:59=1401/12/20"
                           " | 000002:100500:50=1402/03/01 | 000002:100500:53=1"));
    }

    // A workbook with nothing from the fifth row on is told as having no row.
    void recordsWorkbookEmpty()
    {
        const QString path = dir.filePath(QStringLiteral("empty.xlsx"));
        QVERIFY(fWriteWorkbook(path, QJsonArray{}));
        QStringList refused;
        QString error;
        QVERIFY(!FeePersonelImport::fImportRecords(path, refused, error));
        QCOMPARE(error, QStringLiteral("هیچ سطر معتبری وجود ندارد"));
    }
};

QTEST_MAIN(tst_FormRecordsImport)
#include "tst_formrecordsimport.moc"
