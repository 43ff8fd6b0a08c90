#include "../forms/FormsFixture.h"
#include "TestDatabase.h"
#include "UserRoles.h"
#include "XlsxCheck.h"
#include "data/Session.h"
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
};

QTEST_MAIN(tst_FormRecordsImport)
#include "tst_formrecordsimport.moc"
