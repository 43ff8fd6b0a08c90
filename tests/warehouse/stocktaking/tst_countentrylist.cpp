#include "FormMessages.h"
#include "TestDatabase.h"
#include "UserRoles.h"
#include "controls/MyDBGrid.h"
#include "controls/MyDBGridColumns.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_XlsxWriter.h"
#include "forms/ScriptedResponder.h"
#include "session/Unit_DM_Main.h"
#include "stocktaking/Unit_Clr_BarcodeList.h"
#include "stocktaking/Unit_Clr_BarcodeListData.h"
#include "stocktaking/Unit_Clr_CountObject.h"
#include "stocktaking/Unit_Clr_InCountObject.h"

#include <QAction>
#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
constexpr int Keeper = 3;
const QSize SmallScreen(1366, 768);

bool fFits(const QWidget &form)
{
    return form.width() <= SmallScreen.width() && form.height() <= SmallScreen.height();
}

// Types a value into a cell of the current line, as the grid's editor stores it.
void pType(TForm_Clr_InCountObject &form, const QString &field, const QString &value)
{
    DataSet &lines = *form.ADO_InCountObject;
    lines.edit();
    lines.setValue(field, value);
    lines.post();
}

QString fLines(const TForm_Clr_InCountObject &form)
{
    QStringList lines;
    const DataSet &rows = *form.ADO_InCountObject;
    for (int r = 0; r < rows.recordCount(); ++r)
        lines << QStringLiteral("%1:%2:%3:%4:%5")
                     .arg(rows.valueAt(r, QStringLiteral("Row")).toString(),
                          rows.valueAt(r, QStringLiteral("CodeObject")).toString(),
                          rows.valueAt(r, QStringLiteral("NameObject")).toString(),
                          rows.valueAt(r, QStringLiteral("PriValue")).toString(),
                          rows.valueAt(r, QStringLiteral("ForValue")).toString());
    return lines.join(u',');
}

// Answers the next modal list with what choose does to it, shown for real.
void pAnswerList(const std::function<void(TForm_MultiList &)> &choose)
{
    auto *answer = new QTimer;
    answer->setSingleShot(true);
    QObject::connect(answer, &QTimer::timeout, [answer, choose] {
        answer->deleteLater();
        auto *list = qobject_cast<TForm_MultiList *>(QApplication::activeModalWidget());
        if (!list) return;
        choose(*list);
        if (list->isVisible()) list->reject();
    });
    answer->start(0);
    ScriptedResponder::stop();
}

// Writes sheet as a workbook in folder and reads it into the entry list, as the user picks it; false when
// the workbook could not be written.
bool fImportSheet(TForm_Clr_InCountObject &form, const XlsxSheet &sheet, const QTemporaryDir &folder)
{
    XlsxWorkbook book;
    book.sheets << sheet;
    const QString path = folder.filePath(QStringLiteral("count.xlsx"));
    QString error;
    if (!fWriteXlsx(path, book, error)) {
        qWarning("%s", qPrintable(error));
        return false;
    }
    ScriptedResponder::queueAnswer(path);
    form.AclImportFromExcel->trigger();
    return true;
}

QString fScans()
{
    return fValue(QStringLiteral("SELECT string_agg(ID || ':' || Amount::float8 || ':' || Flag, ',' ORDER BY "
                                 "ID) FROM Tbl_Clr_PBarcode"));
}
} // namespace

// The count entry list used by the keeper for a tag of three items: lines typed, checked, moved and
// deleted, scanner records and a workbook's lines taken, and OK copying them onto the count; and the
// scanned barcode list's corrections. Each window fits the small screen.
class tst_CountEntryList : public QObject
{
    Q_OBJECT

    std::unique_ptr<TDM_Main> dm;
    int vPeriod = 0;
    int vTag = 0;

    QString fCounted() const
    {
        return fValue(
            QStringLiteral("SELECT string_agg(RNObject || '=' || coalesce(PriValue1::float8::text, '-') "
                           "|| '/' || coalesce(ForValue1::float8::text, '-'), ',' ORDER BY RNObject) "
                           "FROM Tbl_Clr_DetailSupplyTag WHERE RefRecNo = ?"),
            {vTag});
    }

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        dm = std::make_unique<TDM_Main>();
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (1, 'یک');"
            "INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, StartFiscalYear, EndFiscalYear)"
            " VALUES (1, 1, '1403/01/01', '1403/12/30');"
            "INSERT INTO Tbl_Clr_DefineObject (RecNo, Company, CodeObject, NameObject, RNScruple, "
            "RNSecScruple, "
            "Each, Equal, TechnicalSpecs) VALUES (1, 1, '1001', 'پیچ', 101, NULL, 0, 0, 'T-1'),"
            " (2, 1, '1002', 'مهره', 101, 107, 10, 1, 'T-2'), (3, 1, '1003', 'واشر', 101, NULL, 0, 0, NULL),"
            " (4, 1, '1004', 'پرچ', 101, NULL, 0, 0, NULL);"
            "INSERT INTO Tbl_Clr_ObjectBarCode (RecNo, Company, RNObject, RNScruple, BarCode, Priority)"
            " VALUES (1, 1, 1, 101, 'B-1', 1), (2, 1, 2, 107, 'B-2S', 1);"
            "INSERT INTO Tbl_Clr_DefineCellarKind (RecNo, Company, CodeKind, NameKind, IsAllCellar)"
            " VALUES (2, 1, '2', 'کالا', 0);"
            "INSERT INTO Tbl_Clr_DefineCellar (RecNo, Company, CodeCellar, NameCellar) VALUES (500, 1, "
            "'101', "
            "'انبار الف');"
            "INSERT INTO Tbl_Clr_CellarKind (RecNo, Company, RefCellar, RefKind) VALUES (1, 1, 500, 2);"
            "INSERT INTO Tbl_Clr_PermissionCellar (RecNo, Company, RNCellar, UserID, ViewDocument, "
            "InsertDocument, ConfValue, NotConfValue) VALUES (1, 1, 500, 3, 1, 1, 1, 1)")));
        pAddUser(Keeper, QStringLiteral("انباردار"), Password,
                 {1288, 1289, 1290, 1291, 1292, 1293, 1294, 1295, 1296, 1297, 1299, 1300, 30, 31});
        QCOMPARE(fConnectAs(1, Keeper, Password), QString());
        Session.CompanyCode = 1;
        Session.UserCode = Keeper;
        Session.FiscalYearStart = QStringLiteral("1403/01/01");
        Session.FiscalYearEnd = QStringLiteral("1403/12/30");
        Session.TodaySolar = QStringLiteral("1403/03/01");
        QVERIFY(dm->CADO_DefineAccessUser());
        // A one-count method, a period and the numbered tag of items 1 to 3, made by the keeper.
        QSqlQuery q(QSqlDatabase::database(Connection::Main));
        QVERIFY(q.exec(
            QStringLiteral("INSERT INTO Tbl_Clr_CellarMethod (RecNo, Company, Name) VALUES (5, 1, 'یک')")));
        QVERIFY(q.exec(QStringLiteral("SELECT Clr.SP_SaveSelectCellar(5, '{500}', NULL,"
                                      " Main.Fun_RecordVersion('clr.methodcellars', 1, ARRAY['5']))")));
        QVERIFY(q.exec(
            QStringLiteral("INSERT INTO Tbl_Clr_PeriodInventory (RecNo, Company, FiscalYear, NamePeriod, "
                           "DatePeriod, RNMethod) VALUES (5, 1, '1403/01/01', 'بهار', '1403/03/01', 5)")));
        vPeriod = 5;
        QVERIFY(
            q.exec(QStringLiteral("SELECT Clr.SP_SaveSupplyTag(5, (SELECT RecNo FROM Tbl_Clr_PhysicalPlace "
                                  "WHERE RNCellar = 500 AND RNChild = 0), '{1,2,3}')")) &&
            q.next());
        vTag = q.value(0).toInt();
        QVERIFY(q.exec(QStringLiteral("SELECT Clr.SP_IssueTagNumbers(%1, false, '1403/03/01')").arg(vTag)));
        // Item 3 is no longer active.
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Clr_DefineObject SET Active = 0 WHERE RecNo = 3")));
        ScriptedResponder::start();
    }

    void cleanupTestCase()
    {
        ScriptedResponder::stop();
        dm.reset();
        pRestoreInstallation();
        pDropRoles();
        TestDatabase::pDrop();
    }

    void init()
    {
        ScriptedResponder::start();
        ScriptedResponder::clear();
    }

    // Lines typed by code: only the count sheet's items not on another line are found, a line without an
    // item or a quantity is not left, lines are inserted and deleted with their numbers kept in order, and
    // the list never goes empty.
    void linesTyped()
    {
        TForm_Clr_CountObject sheet(vPeriod);
        sheet.show();
        QVERIFY(sheet.AclInCountList->isEnabled());
        sheet.AclInCountList->trigger();
        QCOMPARE(ScriptedResponder::shownSummaries(), QStringList{QStringLiteral("Form: ثبت شمارش")});
        ScriptedResponder::clear();

        TForm_Clr_InCountObject form(&sheet);
        form.show();
        QVERIFY(fFits(form));
        QCOMPARE(fLines(form), QStringLiteral("1::::"));
        pType(form, QStringLiteral("CodeObject"), QStringLiteral("1004")); // not on the count sheet
        QCOMPARE(form.ADO_InCountObject->asString(QStringLiteral("NameObject")), QString());
        form.AclInsert->trigger();
        QCOMPARE(fShownMessages(), QStringList{QStringLiteral("کد کالا را وارد کنید")});
        ScriptedResponder::clear();
        pType(form, QStringLiteral("CodeObject"), QStringLiteral("1001"));
        form.AclInsert->trigger();
        QCOMPARE(fShownMessages(), QStringList{QStringLiteral("مقدار کالا را وارد کنید")});
        ScriptedResponder::clear();
        pType(form, QStringLiteral("ForValue"), QStringLiteral("2")); // a second-unit quantity alone will do
        form.AclInsert->trigger();
        QCOMPARE(fShownMessages(), QStringList());
        pType(form, QStringLiteral("CodeObject"), QStringLiteral("1001")); // already on line 1
        QCOMPARE(form.ADO_InCountObject->asString(QStringLiteral("NameObject")), QString());
        pType(form, QStringLiteral("CodeObject"), QStringLiteral("1002"));
        pType(form, QStringLiteral("PriValue"), QStringLiteral("5"));
        QCOMPARE(fLines(form), QStringLiteral("1:1001:پیچ::2,2:1002:مهره:5:"));
        // A quantity that is not a number is not left either.
        pType(form, QStringLiteral("PriValue"), QStringLiteral("x"));
        form.AclRelocation->trigger();
        QCOMPARE(fShownMessages(), QStringList{QStringLiteral("مقدار کالا نامعتبر مي باشد.")});
        ScriptedResponder::clear();
        pType(form, QStringLiteral("PriValue"), QStringLiteral("5"));
        form.AclRelocation->trigger();
        QCOMPARE(fLines(form), QStringLiteral("1:1001:پیچ::2,2::::,3:1002:مهره:5:"));
        QCOMPARE(form.ADO_InCountObject->value(QStringLiteral("Row")).toInt(), 2);
        form.AclDel->trigger();
        QCOMPARE(fLines(form), QStringLiteral("1:1001:پیچ::2,2:1002:مهره:5:"));
        form.AclDel->trigger();
        form.AclDel->trigger();
        QCOMPARE(fLines(form), QStringLiteral("1::::"));
        QCOMPARE(fShownMessages(), QStringList());
    }

    // The item list offers the count sheet's active items not on another line; the one chosen fills the
    // line.
    void itemPicked()
    {
        TForm_Clr_CountObject sheet(vPeriod);
        TForm_Clr_InCountObject form(&sheet);
        form.show();
        pType(form, QStringLiteral("CodeObject"), QStringLiteral("1001"));
        pType(form, QStringLiteral("PriValue"), QStringLiteral("1"));
        form.AclInsert->trigger();
        const int column = form.ADO_InCountObject->fieldIndex(QStringLiteral("CodeObject"));
        form.MyDBGrid_InCountObject->setCurrentIndex(
            form.ADO_InCountObject->index(form.ADO_InCountObject->recNo() - 1, column));
        QString offered;
        pAnswerList([&](TForm_MultiList &list) {
            QVERIFY(fFits(list));
            DataSet &rows = *list.ADO_MultiList;
            QStringList codes;
            for (int r = 0; r < rows.recordCount(); ++r)
                codes << rows.valueAt(r, QStringLiteral("CodeObject")).toString();
            offered = codes.join(u',');
            QVERIFY(rows.locate({QStringLiteral("CodeObject")}, {QStringLiteral("1002")}));
            list.AclOk->trigger();
        });
        form.AclShowList->trigger();
        ScriptedResponder::start();
        QCOMPARE(offered, QStringLiteral("1002"));
        QCOMPARE(fLines(form), QStringLiteral("1:1001:پیچ:1:,2:1002:مهره::"));
        QCOMPARE(form.ADO_InCountObject->value(QStringLiteral("ForScruple")).toInt(), 107);
    }

    // Enter moves over the columns the line takes typing in and, after the last line, adds a line; it stays
    // on a cell still to fill.
    void enterMovesOn()
    {
        TForm_Clr_CountObject sheet(vPeriod);
        TForm_Clr_InCountObject form(&sheet);
        form.show();
        TMyDBGrid *grid = form.MyDBGrid_InCountObject;
        const auto at = [&](const QString &field) {
            grid->setCurrentIndex(form.ADO_InCountObject->index(form.ADO_InCountObject->recNo() - 1,
                                                                form.ADO_InCountObject->fieldIndex(field)));
        };
        at(QStringLiteral("CodeObject"));
        QTest::keyClick(grid, Qt::Key_Return);
        QCOMPARE(grid->SelectedField(), QStringLiteral("CodeObject"));
        pType(form, QStringLiteral("CodeObject"), QStringLiteral("1002"));
        at(QStringLiteral("CodeObject"));
        QTest::keyClick(grid, Qt::Key_Return);
        QCOMPARE(grid->SelectedField(), QStringLiteral("PriValue"));
        pType(form, QStringLiteral("PriValue"), QStringLiteral("1"));
        QTest::keyClick(grid, Qt::Key_Return);
        QCOMPARE(grid->SelectedField(), QStringLiteral("ForValue"));  // the item has a second unit
        pType(form, QStringLiteral("ForValue"), QStringLiteral("۲")); // Persian digits are taken as well
        QTest::keyClick(grid, Qt::Key_Return);
        QCOMPARE(fLines(form), QStringLiteral("1:1002:مهره:1:۲,2::::"));
        QCOMPARE(grid->SelectedField(), QStringLiteral("CodeObject"));
        // The count's save takes the quantities in Latin digits; a row holding nothing takes a line as it is.
        pType(form, QStringLiteral("CodeObject"), QStringLiteral("1001"));
        pType(form, QStringLiteral("PriValue"), QStringLiteral("۱,۵۰۰"));
        QCOMPARE(QJsonDocument(form.fEntries()).toJson(QJsonDocument::Compact),
                 QByteArray(
                     "[{\"CodeObject\":\"1002\",\"ForValue\":\"2\",\"PriValue\":\"1\",\"Replace\":true},"
                     "{\"CodeObject\":\"1001\",\"ForValue\":\"\",\"PriValue\":\"1500\",\"Replace\":true}]"));
        QCOMPARE(fShownMessages(), QStringList());
    }

    // Scanner records chosen in the barcode list become lines in their barcode's unit, a barcode of no item
    // is passed over; they are marked as taken only by OK, which asks for an item already counted whether
    // to add; leaving without saving takes nothing.
    void scansTakenOnOk()
    {
        QVERIFY(fRun(QStringLiteral(
            "DELETE FROM Tbl_Clr_PBarcode;"
            "INSERT INTO Tbl_Clr_PBarcode (ID, Company, BarCode, Amount, DateT, Flag) VALUES"
            " (1, 1, 'B-1', 3, '2024-05-21 10:00', 0), (2, 1, 'B-2S', 4, '2024-05-21 10:01', 0),"
            " (3, 1, 'B-X', 1, '2024-05-21 10:02', 0), (4, 1, 'B-1', 9, '2024-05-21 10:03', 1)")));
        TForm_Clr_CountObject sheet(vPeriod);
        QVERIFY(sheet.ADO_Count->locate({QStringLiteral("RNObject")}, {1}));
        sheet.ADO_Count->edit();
        sheet.ADO_Count->setValue(QStringLiteral("PriValue"), QStringLiteral("12"));
        sheet.ADO_Count->post();
        QCOMPARE(fCounted(), QStringLiteral("1=12/0,2=-/-,3=-/-"));
        const auto take = [&](TForm_Clr_InCountObject &form) {
            int listed = 0;
            QString date;
            pAnswerList([&](TForm_MultiList &list) {
                QVERIFY(fFits(list));
                listed = list.ADO_MultiList->recordCount();
                date = list.ADO_MultiList->asString(QStringLiteral("DateFarsi"));
                list.AclSelectAll->trigger();
                list.AclOk->trigger();
            });
            form.AclBarcode->trigger();
            ScriptedResponder::start();
            QCOMPARE(listed, 3);
            QCOMPARE(date, QStringLiteral("1403/03/01 10:00:00"));
        };
        {
            TForm_Clr_InCountObject form(&sheet);
            form.show();
            take(form);
            QCOMPARE(fLines(form), QStringLiteral("1:1001:پیچ:3:0,2:1002:مهره:0:4"));
            QCOMPARE(fScans(), QStringLiteral("1:3:0,2:4:0,3:1:0,4:9:1"));
            ScriptedResponder::queueAnswer(QStringLiteral("No"));
            form.close();
            QCOMPARE(ScriptedResponder::shownTexts().value(0), QStringLiteral("آيا اطلاعات ذخيره شود؟"));
        }
        QCOMPARE(fScans(), QStringLiteral("1:3:0,2:4:0,3:1:0,4:9:1"));
        QCOMPARE(fCounted(), QStringLiteral("1=12/0,2=-/-,3=-/-"));
        ScriptedResponder::clear();
        TForm_Clr_InCountObject form(&sheet);
        form.show();
        take(form);
        ScriptedResponder::clear();
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        form.AclOk->trigger();
        QCOMPARE(fShownMessages().value(0),
                 QStringLiteral("کالای پیچ با مقدار 12 قبلاً شمارش شده است\n؟آیا مقدار وارد شده به قبلی اضافه "
                                "شود\nدر صورت انتخاب خیر مقدار جدید جایگزین میگردد"));
        QVERIFY(!form.isVisible());
        QCOMPARE(fCounted(), QStringLiteral("1=15/0,2=0/4,3=-/-"));
        QCOMPARE(fScans(), QStringLiteral("1:3:1,2:4:1,3:1:0,4:9:1"));
    }

    // The count sheet takes the scanners' records at once as well, each amount in its barcode's unit.
    void sheetTakesScansInTheirUnit()
    {
        QVERIFY(fRun(
            QStringLiteral("DELETE FROM Tbl_Clr_PBarcode;"
                           "INSERT INTO Tbl_Clr_PBarcode (ID, Company, BarCode, Amount, DateT, Flag) VALUES"
                           " (5, 1, 'B-2S', 6, '2024-05-21 10:00', 0)")));
        TForm_Clr_CountObject sheet(vPeriod);
        const QString before = fCounted();
        sheet.AclBarcode->trigger();
        QCOMPARE(fShownMessages(), QStringList());
        QCOMPARE(fCounted().section(u',', 1, 1), QStringLiteral("2=0/10"));
        // Its quantities in each unit: 10 second units of an item of 10 main units to 1 second unit.
        QVERIFY(sheet.ADO_Count->locate({QStringLiteral("CodeObject")}, {QStringLiteral("1002")}));
        QCOMPARE(sheet.ADO_Count->value(QStringLiteral("PriValueConv")).toDouble(), 100.0);
        QCOMPARE(sheet.ADO_Count->value(QStringLiteral("ForValueConv")).toDouble(), 10.0);
        QCOMPARE(fScans(), QStringLiteral("5:6:1"));
        QVERIFY(before.section(u',', 1, 1) != fCounted().section(u',', 1, 1));
    }

    // A workbook's lines from its fourth row: the code, else the item of the barcode, else of the
    // technical code; an inactive item is passed over, and the first row naming no item ends the reading.
    void workbookLines()
    {
        XlsxSheet sheet;
        sheet.name = QStringLiteral("Sheet1");
        sheet.setValue(0, 1, QStringLiteral("کد"));
        sheet.setValue(3, 1, QStringLiteral("1001"));
        sheet.setValue(3, 3, 2.0);
        sheet.setValue(3, 7, QStringLiteral(" قرمز  بزرگ "));
        sheet.setValue(4, 5, QStringLiteral("B-2S"));
        sheet.setValue(4, 4, 3.0);
        sheet.setValue(5, 1, QStringLiteral("1003")); // inactive
        sheet.setValue(5, 3, 1.0);
        sheet.setValue(6, 6, QStringLiteral("T-1"));
        sheet.setValue(6, 3, 6.0);
        sheet.setValue(7, 5, QStringLiteral("none"));
        sheet.setValue(7, 6, QStringLiteral("none"));
        sheet.setValue(8, 1, QStringLiteral("1002"));
        QTemporaryDir folder;
        TForm_Clr_CountObject counts(vPeriod);
        TForm_Clr_InCountObject form(&counts);
        form.show();
        QVERIFY(fImportSheet(form, sheet, folder));
        QCOMPARE(ScriptedResponder::shownSummaries().size(), 1); // the file asked for, nothing else
        QCOMPARE(fLines(form), QStringLiteral("1:1001:پیچ:2:,2:1002:مهره::3,3:1001:پیچ:6:"));
        QVERIFY(form.ADO_InCountObject->locate({QStringLiteral("Row")}, {1}));
        QCOMPARE(form.ADO_InCountObject->asString(QStringLiteral("Special1")), QStringLiteral("قرمزبزرگ"));
        ScriptedResponder::clear();
        ScriptedResponder::queueAnswer(folder.filePath(QStringLiteral("none.xlsx")));
        form.AclImportFromExcel->trigger();
        QCOMPARE(fShownMessages().last(), QStringLiteral("خطا در خواندن فایل اکسل"));
        // The list goes to the export window under its title.
        ScriptedResponder::clear();
        form.AclExportTo->trigger();
        QCOMPARE(ScriptedResponder::shown().value(0).kind, QStringLiteral("Form"));
        ScriptedResponder::clear();
        form.AclBarcodeList->trigger();
        QCOMPARE(ScriptedResponder::shown().value(0).kind, QStringLiteral("Form"));
    }

    // The scanned barcode list corrects a record's barcode and amount and deletes one for good.
    void barcodeListEdits()
    {
        QVERIFY(fRun(QStringLiteral(
            "DELETE FROM Tbl_Clr_PBarcode;"
            "INSERT INTO Tbl_Clr_PBarcode (ID, Company, BarCode, Amount, DateT, Flag) VALUES"
            " (1, 1, 'B-1', 3, '2024-05-21 10:00', 0), (2, 1, 'B-X', 4, '2024-05-21 10:01', 0),"
            " (3, 1, 'B-1', 9, '2024-05-21 10:03', 1)")));
        TForm_BarcodeList list;
        list.FormInit(fClrScanSource(true), QStringLiteral("لیست کالاها"), QString(), true, 0, 0, true);
        list.show();
        QVERIFY(fFits(list));
        DataSet &rows = *list.ADO_MultiList;
        QCOMPARE(rows.recordCount(), 2);
        QVERIFY(rows.locate({QStringLiteral("ID")}, {2}));
        QCOMPARE(rows.asString(QStringLiteral("CodeObject")), QString()); // no item has the barcode
        list.AclEdit->trigger();
        rows.setValue(QStringLiteral("Barcode"), QStringLiteral("B-1"));
        rows.setValue(QStringLiteral("Amount"), 7);
        list.AclPost->trigger();
        QCOMPARE(fShownMessages(), QStringList());
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT BarCode || '/' || Amount::float8 FROM Tbl_Clr_PBarcode WHERE ID = 2")),
                 QStringLiteral("B-1/7"));
        QVERIFY(rows.locate({QStringLiteral("ID")}, {2}));
        QCOMPARE(rows.asString(QStringLiteral("CodeObject")), QStringLiteral("1001"));
        QVERIFY(list.AclEdit->isEnabled() && !list.AclPost->isEnabled());
        QVERIFY(list.MyDBGrid_ListMulti->Options().testFlag(dgMultiSelect));
        list.AclDelete->trigger();
        list.AclRefresh->trigger();
        QCOMPARE(rows.recordCount(), 1);
        QCOMPARE(fScans(), QStringLiteral("1:3:0,3:9:1"));
        // OK on an empty list takes nothing.
        QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Clr_PBarcode WHERE Flag = 0")));
        list.AclRefresh->trigger();
        list.AclOk->trigger();
        QVERIFY(list.fChosenRecNos().isEmpty());
    }

    // A workbook's special values (columns H to L, in the order of the item group's per-row specials) reach
    // the count: each line lands on the row of its attribute text, a colour the count had no row of on a row
    // of its own, each row keeping the values of its lines; a line whose values its item cannot take is
    // named by its workbook row and left out; a line measured by a unit-of-measure special keeps the
    // quantities it was read with.
    void workbookSpecialsOnTheirRows()
    {
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Clr_DefineGroupObject (RecNo, Company, RNChild, CodeGroup, NameGroup)"
            " VALUES (40, 1, 0, '40', 'پیچ ها'), (45, 1, 0, '45', 'مهره ها');"
            "INSERT INTO Tbl_Clr_GroupObject (Company, RNObject, RNGroup) VALUES (1, 1, 40), (1, 2, 45);"
            "INSERT INTO Clr.Tbl_NewDefineSpecial (RecNo, Company, SpecialName, IndexKind, LengthSpecialCode)"
            " VALUES (41, 1, 'رنگ', 4, 2), (42, 1, 'طول', 1, 3), (46, 1, 'متراژ', 7, 3);"
            "INSERT INTO Clr.Tbl_DefineGroupObjectSpec (Company, RNGroup, RNSpecial, SpecType, Priority, "
            "ControlStock, IsCompulsory) VALUES (1, 40, 41, 2, 1, 1, 1), (1, 40, 42, 2, 2, 0, 0),"
            " (1, 45, 46, 2, 1, 0, 0);"
            "UPDATE Tbl_Clr_DetailSupplyTag SET PriValue1 = CASE RNObject WHEN 1 THEN 5 ELSE 0 END,"
            " ForValue1 = CASE RNObject WHEN 1 THEN NULL ELSE 10 END WHERE RNObject IN (1, 2)")));
        XlsxSheet sheet;
        sheet.name = QStringLiteral("Sheet1");
        const auto line = [&](int row, const QString &code, double pri, double sec,
                              const QStringList &specials) {
            sheet.setValue(row, 1, code);
            if (pri > 0) sheet.setValue(row, 3, pri);
            if (sec > 0) sheet.setValue(row, 4, sec);
            for (int k = 0; k < specials.size(); ++k)
                if (!specials[k].isEmpty()) sheet.setValue(row, 7 + k, specials[k]);
        };
        line(3, QStringLiteral("1001"), 2, 0, {QStringLiteral("آبی"), QStringLiteral("10")});
        line(4, QStringLiteral("1001"), 3, 0, {QStringLiteral("قرمز")});
        line(5, QStringLiteral("1001"), 1, 0, {QStringLiteral("آبی"), QStringLiteral("12")});
        line(6, QStringLiteral("1001"), 1, 0, {QString(), QStringLiteral("5")}); // no colour
        line(7, QStringLiteral("1002"), 0, 4, {QStringLiteral("25")});
        QTemporaryDir folder;
        TForm_Clr_CountObject counts(vPeriod);
        TForm_Clr_InCountObject form(&counts);
        form.show();
        QVERIFY(fImportSheet(form, sheet, folder));
        // The file asked for, then the line refused.
        QCOMPARE(fShownMessages(), (QStringList{QString(), QStringLiteral("ردیف 7: رنگ ویژگی اجباری است.")}));
        QCOMPARE(fLines(form), QStringLiteral("1:1001:پیچ:2:,2:1001:پیچ:3:,3:1001:پیچ:1:,4:1002:مهره::4"));
        DataSet &lines = *form.ADO_InCountObject;
        QStringList texts;
        for (int r = 0; r < lines.recordCount(); ++r)
            texts << lines.valueAt(r, QStringLiteral("SerialObject")).toString() + u'/' +
                         lines.valueAt(r, QStringLiteral("SpecialScruple")).toString();
        QCOMPARE(texts.join(u' '), QStringLiteral("<<آبی>>/0 <<قرمز>>/0 <<آبی>>/0 /1"));
        // The measured line's quantities are not typed over.
        QVERIFY(lines.locate({QStringLiteral("Row")}, {4}));
        for (int c = 0; c < form.MyDBGrid_InCountObject->Columns().Count(); ++c) {
            TColumn *column = form.MyDBGrid_InCountObject->Columns().Items(c);
            if (column->FieldName() == QLatin1String("PriValue") ||
                column->FieldName() == QLatin1String("ForValue"))
                QVERIFY(column->ReadOnly());
        }

        // OK asks for each row already counted, by the count or a line before: the lines add to them.
        ScriptedResponder::clear();
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        form.AclOk->trigger();
        const QString asked =
            QStringLiteral("کالای %1 با مقدار %2 قبلاً شمارش شده است\n؟آیا مقدار وارد شده به "
                           "قبلی اضافه شود\nدر صورت انتخاب خیر مقدار جدید جایگزین میگردد");
        QCOMPARE(fShownMessages(), (QStringList{asked.arg(QStringLiteral("پیچ"), QStringLiteral("2")),
                                                asked.arg(QStringLiteral("مهره"), QStringLiteral("0"))}));
        QVERIFY(!form.isVisible());
        QCOMPARE(
            fValue(
                QStringLiteral(
                    "SELECT string_agg(d.RNObject || ':' || coalesce(d.SerialObject, '') || '=' || "
                    "coalesce(d.PriValue1::float8::text, '-') || '/' || coalesce(d.ForValue1::float8::text, "
                    "'-') || '|' || coalesce((SELECT string_agg(v.SpecialValue, ',' ORDER BY v.SpecialValue) "
                    "FROM Clr.Tbl_DetailDocumentSpecial s JOIN Clr.Tbl_DetailDocumentSpecialAndValue v ON "
                    "v.Company = s.Company AND v.refRecNo = s.RecNo WHERE s.TagSystem = 4 AND "
                    "s.RefDRecNoTag = d.DRecNo), '-'), ' ' ORDER BY d.DRecNo) FROM Tbl_Clr_DetailSupplyTag d "
                    "WHERE d.RefRecNo = ? AND d.RNObject IN (1, 2)"),
                {vTag}),
            QStringLiteral("1:=5/-|- 2:=0/14|25 1:<<آبی>>=3/0|10,12,آبی 1:<<قرمز>>=3/0|,قرمز"));
        // The count sheet shows the rows of the colours beside the item's own.
        counts.AclSearchExecute();
        QVERIFY(counts.ADO_Count->locate({QStringLiteral("SerialObject")}, {QStringLiteral("<<قرمز>>")}));
        QCOMPARE(counts.ADO_Count->asString(QStringLiteral("CodeObject")), QStringLiteral("1001"));
    }
};

QTEST_MAIN(tst_CountEntryList)
#include "tst_countentrylist.moc"
