#include "FormMessages.h"
#include "TestDatabase.h"
#include "UserRoles.h"
#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "data/DataSet.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_XlsxWriter.h"
#include "forms/ScriptedResponder.h"
#include "session/Unit_DM_Main.h"
#include "stocktaking/Unit_Clr_CellarMethod.h"
#include "stocktaking/Unit_Clr_CloseCellar.h"
#include "stocktaking/Unit_Clr_CountObject.h"
#include "stocktaking/Unit_Clr_CountSerialObject.h"
#include "stocktaking/Unit_Clr_PeriodInventory.h"
#include "stocktaking/Unit_Clr_SupplyTag.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QListWidget>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
constexpr int Keeper = 3;
const QSize SmallScreen(1366, 768);
} // namespace

// A stock-taking walked through its windows by the keeper: a method and a period typed in, the tag of the
// warehouse prepared and numbered, a count entered by item code and its surplus and shortage documents
// issued; then the warehouse's year closed. Each window fits the small screen.
class tst_StockTakingWindows : public QObject
{
    Q_OBJECT

    std::unique_ptr<TDM_Main> dm;

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        dm = std::make_unique<TDM_Main>();
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (1, 'یک');"
            "INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, StartFiscalYear, EndFiscalYear)"
            " VALUES (1, 1, '1403/01/01', '1403/12/30');"
            "INSERT INTO Tbl_Clr_DefineObject (RecNo, Company, CodeObject, NameObject, RNScruple, Each, "
            "Equal)"
            " VALUES (1, 1, '1001', 'پیچ', 101, 0, 0), (2, 1, '1002', 'مهره', 101, 0, 0);"
            "INSERT INTO Tbl_Clr_DefineCellarKind (RecNo, Company, CodeKind, NameKind, IsAllCellar)"
            " VALUES (2, 1, '2', 'کالا', 0);"
            "INSERT INTO Tbl_Clr_DefineCellar (RecNo, Company, CodeCellar, NameCellar) VALUES (500, 1, "
            "'101', "
            "'انبار الف');"
            "INSERT INTO Tbl_Clr_CellarKind (RecNo, Company, RefCellar, RefKind) VALUES (1, 1, 500, 2);"
            "INSERT INTO Tbl_Clr_PermissionCellar (RecNo, Company, RNCellar, UserID, ViewDocument, "
            "InsertDocument, ConfValue, NotConfValue) VALUES (1, 1, 500, 3, 1, 1, 1, 1)")));
        const QString place =
            fValue(QStringLiteral("SELECT RecNo FROM Tbl_Clr_PhysicalPlace WHERE RNCellar = 500"));
        const QString saved = fValue(
            QStringLiteral(
                "SELECT dbo.SP_Clr_SaveDocument('{\"Company\": 1, \"IndexDocument\": 1002, "
                "\"FiscalYear\": \"1403/01/01\", \"DocumentDate\": \"1403/02/01\", \"RNCellar\": 500, "
                "\"RNFormal\": 7, \"RNCostCenter\": 8, \"RNProject\": 9}', jsonb_build_array("
                "jsonb_build_object('RNObject', 1, 'RNScruple', 101, 'Value', 10, 'RNPhysical', ?::integer), "
                "jsonb_build_object('RNObject', 2, 'RNScruple', 101, 'Value', 4, 'RNPhysical', "
                "?::integer)))"),
            {place, place});
        QVERIFY2(saved.toInt() > 0, qPrintable(saved));
        fValue(QStringLiteral("SELECT State FROM Clr.SP_ConfirmDocument(?, 1, 1)"), {saved});
        pAddUser(Keeper, QStringLiteral("انباردار"), Password,
                 {1288, 1289, 1290, 1291, 1292, 1293, 1294, 1295, 1296, 1297, 1299, 1300,
                  1301, 1302, 1214, 1215, 1217, 1219, 1220, 1222, 1305, 1306, 31});
        QCOMPARE(fConnectAs(1, Keeper, Password), QString());
        Session.CompanyCode = 1;
        Session.UserCode = Keeper;
        Session.FiscalYearStart = QStringLiteral("1403/01/01");
        Session.FiscalYearEnd = QStringLiteral("1403/12/30");
        Session.TodaySolar = QStringLiteral("1403/03/01");
        QVERIFY(dm->CADO_DefineAccessUser());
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

    void countedThroughTheWindows()
    {
        {
            TForm_Clr_CellarMethod form;
            form.show();
            QVERIFY(form.size().width() <= SmallScreen.width() &&
                    form.size().height() <= SmallScreen.height());
            form.AclNew->trigger();
            form.MyEdit_Name->setText(QStringLiteral("یک شمارشی"));
            form.AclOk->trigger();
            QCOMPARE(fShownMessages(), QStringList());
        }
        const int method = fValue(QStringLiteral("SELECT RecNo FROM Tbl_Clr_CellarMethod")).toInt();
        QVERIFY(method > 0);
        {
            QSqlQuery q(QSqlDatabase::database(Connection::Main));
            // The method's warehouses as read now, with their version.
            QVERIFY(q.exec(QStringLiteral("SELECT Clr.SP_SaveSelectCellar(%1, '{500}', NULL,"
                                          " Main.Fun_RecordVersion('clr.methodcellars', 1, ARRAY['%1']))")
                               .arg(method)));
        }
        {
            TForm_Clr_PeriodInventory form;
            form.show();
            form.AclNew->trigger();
            form.MyEdit_NamePeriod->setText(QStringLiteral("پایان بهار"));
            form.MyEdit_DatePeriod->setText(QStringLiteral("1403/03/01"));
            form.ComboBox_Method->setCurrentIndex(form.ComboBox_Method->findData(method));
            form.AclOk->trigger();
            QCOMPARE(fShownMessages(), QStringList());
        }
        const int period = fValue(QStringLiteral("SELECT RecNo FROM Tbl_Clr_PeriodInventory")).toInt();
        QVERIFY(period > 0);
        {
            TForm_Clr_SupplyTag form(period);
            form.show();
            QVERIFY(form.size().width() <= SmallScreen.width() &&
                    form.size().height() <= SmallScreen.height());
            QCOMPARE(form.CADO_Cellar->recordCount(), 1);
            // Without the manual choice no item is added by hand, one by one or all at once.
            form.AclEdit->trigger();
            QVERIFY(!form.AclSelectAll->isEnabled());
            QVERIFY(form.ListBox_Object->count() > 0);
            form.ListBox_Object->item(0)->setCheckState(Qt::Checked);
            QCOMPARE(form.ListBox_Object->item(0)->checkState(), Qt::Unchecked);
            form.AclUndo->trigger();
            form.CheckBox_Manual->click();
            QCOMPARE(fShownMessages(), QStringList{QStringLiteral(
                                           "با انتخاب دستی کالا هیچ کدام از شروط شمارش اعمال نمی شود.")});
            ScriptedResponder::clear();
            form.AclEdit->trigger();
            form.AclSelectAll->trigger();
            QVERIFY(form.AclOk->isEnabled());
            form.AclOk->trigger();
            QCOMPARE(fShownMessages().join(u'|'), QString());
            QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Clr_DetailSupplyTag")),
                     QStringLiteral("2"));
            QVERIFY(form.AclSupplyTag->isEnabled());
            form.AclSupplyTag->trigger();
            QCOMPARE(fShownMessages(), QStringList{QStringLiteral("عملیات صدور تگ انجام شد.")});
            // The numbered tag previews on the template of a one-count method, each item once.
            ScriptedResponder::clear();
            form.pPrint(2);
            const QList<ShownDialog> dialogs = ScriptedResponder::shown();
            QCOMPARE(dialogs.size(), 1);
            QVERIFY2(dialogs.first().text.endsWith(QStringLiteral("Rep_Clr_SupplyTag1.fr3")),
                     qPrintable(dialogs.first().text));
            QVERIFY(QDir(qEnvironmentVariable("TARVANEL_REPORTS")).exists(dialogs.first().text));
            QCOMPARE(form.ADO_Print->recordCount(), 2);
            ScriptedResponder::clear();
        }
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT string_agg(Tag::text, ',' ORDER BY RNObject) FROM Tbl_Clr_DetailSupplyTag")),
                 QStringLiteral("1,2"));
        {
            TForm_Clr_CountObject form(period);
            form.show();
            QVERIFY(form.size().width() <= SmallScreen.width() &&
                    form.size().height() <= SmallScreen.height());
            QCOMPARE(form.ADO_Count->recordCount(), 2);
            QCOMPARE(form.Label_CountTitle->text(), QStringLiteral("لیست کالاهای شمارش اول"));
            // No item takes attributes: no row is deleted from the sheet.
            QVERIFY(!form.AclDelete->isVisible());
            // A second count of a one-count method is refused, the first one kept.
            form.ComboBox_Count->setCurrentIndex(1);
            QCOMPARE(fShownMessages(), QStringList{QStringLiteral("\"انبار الف\" \"1 شمارشی\" می باشد.")});
            ScriptedResponder::clear();
            QCOMPARE(form.ComboBox_Count->currentIndex(), 0);
            QCOMPARE(form.ADO_Count->recordCount(), 2);
            form.MyEdit_CodeObject->setText(QStringLiteral("1001"));
            form.MyEdit_PriValue->setText(QStringLiteral("12"));
            form.AclInCountObject->trigger();
            QCOMPARE(fShownMessages(), QStringList());
            // Counted again: Yes adds the entered quantity, No replaces the count with it.
            const auto countAgain = [&](const QString &value, const QString &answer) -> QString {
                ScriptedResponder::clear();
                ScriptedResponder::queueAnswer(answer);
                form.MyEdit_CodeObject->setText(QStringLiteral("1001"));
                form.MyEdit_PriValue->setText(value);
                form.AclInCountObject->trigger();
                return ScriptedResponder::shownTexts().value(0) + u'=' +
                       fValue(QStringLiteral(
                           "SELECT PriValue1 FROM Tbl_Clr_DetailSupplyTag WHERE RNObject = 1"));
            };
            QCOMPARE(
                countAgain(QStringLiteral("2.5"), QStringLiteral("Yes")),
                QStringLiteral("کالای پیچ با مقدار 12.000 قبلاً شمارش شده است\n؟آیا مقدار وارد شده به قبلی "
                               "اضافه شود\nدر صورت انتخاب خیر مقدار جدید جایگزین میگردد=14.500"));
            QVERIFY(
                countAgain(QStringLiteral("12"), QStringLiteral("No")).endsWith(QStringLiteral("=12.000")));
            // A count typed into the row's cell is the row's count, saved once the row is left.
            for (const char *typed : {"11", "12"}) {
                QVERIFY(form.ADO_Count->locate({QStringLiteral("CodeObject")}, {QStringLiteral("1001")}));
                TMyDBGrid *grid = form.MyDBGrid_Count;
                const int column = form.ADO_Count->fieldIndex(QStringLiteral("PriValue"));
                grid->setCurrentIndex(form.ADO_Count->index(form.ADO_Count->recNo() - 1, column));
                // The first key opens the cell's editor, which takes the others.
                QTest::keyClicks(grid, QLatin1String(typed).left(1));
                QTest::keyClicks(grid->focusWidget(), QLatin1String(typed).mid(1));
                // Enter closes the editor once the posted events are handled.
                QTest::keyClick(grid->focusWidget(), Qt::Key_Return);
                QCoreApplication::sendPostedEvents();
                QCOMPARE(fValue(QStringLiteral(
                             "SELECT PriValue1::float8 FROM Tbl_Clr_DetailSupplyTag WHERE RNObject = 1")),
                         QLatin1String(typed));
                // Enter went on to the other item's count, still waiting for a value.
                QVERIFY(form.ADO_Count->asString(QStringLiteral("CodeObject")) != QLatin1String("1001"));
                const int cell = grid->currentIndex().column();
                QVERIFY(cell == form.ADO_Count->fieldIndex(QStringLiteral("PriValue")) ||
                        cell == form.ADO_Count->fieldIndex(QStringLiteral("ForValue")));
            }
            ScriptedResponder::clear();
            // The second item from a workbook, with a line of an unknown item that is reported by its row.
            XlsxSheet sheet;
            sheet.name = QStringLiteral("Sheet1");
            sheet.setValue(3, 1, QStringLiteral("1002"));
            sheet.setValue(3, 3, 3.0);
            sheet.setValue(4, 1, QStringLiteral("9999"));
            sheet.setValue(4, 3, 1.0);
            XlsxWorkbook book;
            book.sheets << sheet;
            QTemporaryDir folder;
            const QString path = folder.filePath(QStringLiteral("count.xlsx"));
            QString error;
            QVERIFY2(fWriteXlsx(path, book, error), qPrintable(error));
            ScriptedResponder::queueAnswer(path);
            form.AclImportFromExcel->trigger();
            QCOMPARE(fShownMessages().last(), QStringLiteral("ردیف 5: کالا یافت نشد."));
            ScriptedResponder::clear();
            QCOMPARE(fValue(QStringLiteral("SELECT string_agg(PriValue1::text, ',' ORDER BY RNObject) FROM "
                                           "Tbl_Clr_DetailSupplyTag")),
                     QStringLiteral("12.000,3.000"));
            // Workbook lines of an item already counted ask as typed ones do: Yes adds, No replaces.
            XlsxWorkbook more = book;
            more.sheets[0].setValue(3, 3, 1.0);
            const QString morePath = folder.filePath(QStringLiteral("more.xlsx"));
            QVERIFY2(fWriteXlsx(morePath, more, error), qPrintable(error));
            for (const auto &[file, answer, stored] :
                 {std::tuple{morePath, "Yes", "4.000"}, {morePath, "No", "1.000"}, {path, "No", "3.000"}}) {
                ScriptedResponder::clear();
                ScriptedResponder::queueAnswer(file);
                ScriptedResponder::queueAnswer(QLatin1String(answer));
                form.AclImportFromExcel->trigger();
                QCOMPARE(fValue(QStringLiteral(
                             "SELECT PriValue1 FROM Tbl_Clr_DetailSupplyTag WHERE RNObject = 2")),
                         QLatin1String(stored));
            }
            ScriptedResponder::clear();
            QVERIFY(!form.AclExcess->isEnabled() && !form.AclLack->isEnabled());
            // Each print previews its shipped template; the comparisons set the counts against the stock.
            const QDir shipped(qEnvironmentVariable("TARVANEL_REPORTS"));
            for (int print = 0; print < 8; ++print) {
                ScriptedResponder::clear();
                form.pPrint(2, print);
                const QList<ShownDialog> dialogs = ScriptedResponder::shown();
                QCOMPARE(dialogs.size(), 1);
                QCOMPARE(dialogs.first().kind, QStringLiteral("Preview"));
                QVERIFY2(shipped.exists(dialogs.first().text), qPrintable(dialogs.first().text));
            }
            ScriptedResponder::clear();
            form.ComboBox_Show->setCurrentIndex(1);
            form.pPrint(2, 1);
            QCOMPARE(form.ADO_Compare->recordCount(), 2);
            QCOMPARE(form.ADO_Compare->asString(QStringLiteral("Value")) + u'/' +
                         form.ADO_Compare->asString(QStringLiteral("Stock")),
                     QStringLiteral("12.000/10.000"));
            ScriptedResponder::clear();
            form.vRNCostCenter = 8; // as its picker leaves it
            // A document date outside the fiscal year issues nothing; the cost centre's absence is the
            // server's to tell.
            const QString date = form.MyEdit_DocumentDate->text();
            form.MyEdit_DocumentDate->setText(QStringLiteral("1404/01/05"));
            form.AclDocument->trigger();
            QCOMPARE(fShownMessages(),
                     QStringList{QStringLiteral("تاریخ ورودی باید در محدوده سال مالی باشد.")});
            form.MyEdit_DocumentDate->setText(date);
            // The surplus kind asking for a cost centre that is not chosen: the server's refusal shown.
            const QString asked = QStringLiteral("UPDATE Tbl_Clr_SetupDocuments SET CostCenter = %1 WHERE "
                                                 "IndexKind = 1012");
            QVERIFY(fRun(asked.arg(1)));
            form.vRNCostCenter = 0;
            ScriptedResponder::clear();
            form.AclDocument->trigger();
            QCOMPARE(fShownMessages(),
                     QStringList{QStringLiteral("خطایی رخ داده است: \rمرکز مسئولیت انتخاب نشده")});
            QVERIFY(form.AclDocument->isEnabled());
            QVERIFY(fRun(asked.arg(0)));
            form.vRNCostCenter = 8;
            ScriptedResponder::clear();
            form.AclDocument->trigger();
            const QStringList shown = fShownMessages();
            QCOMPARE(shown.size(), 1);
            QVERIFY(shown.first().contains(QStringLiteral(" و ")));
            QVERIFY(shown.first().endsWith(QStringLiteral(" صادر شد.")));
            QVERIFY(!form.AclDocument->isEnabled());
            QVERIFY(form.AclExcess->isEnabled() && form.AclLack->isEnabled());
            ScriptedResponder::clear();
        }
        QCOMPARE(
            fValue(QStringLiteral("SELECT string_agg(IndexDocument::text, ',' ORDER BY IndexDocument) FROM "
                                  "Tbl_Clr_HeadDocument WHERE System = 1")),
            QStringLiteral("1012,1133"));
        QCOMPARE(
            fValue(QStringLiteral("SELECT string_agg(DISTINCT coalesce(RNCostCenter, 0)::text, ',') FROM "
                                  "Tbl_Clr_HeadDocument WHERE System = 1")),
            QStringLiteral("8"));
        {
            TForm_Clr_CloseCellar form(1160);
            form.show();
            QCOMPARE(form.ADO_Object->recordCount(), 2);
            // The items of negative balance in place of the rest: none here.
            form.CheckBox_Minus->setChecked(true);
            QCOMPARE(form.ADO_Object->recordCount(), 0);
            form.CheckBox_Minus->setChecked(false);
            QCOMPARE(form.ADO_Object->recordCount(), 2);
            // No closing document to show before the close; after it, the one the close issued.
            const auto opened = std::make_shared<QVariantList>();
            Registry::pRegisterHook(QStringLiteral("TForm_Clr_CellarDocuments.pShowDocument"),
                                    [opened](const QVariantList &arguments) {
                                        *opened = arguments;
                                        return QVariant(true);
                                    });
            form.AclDocument->trigger();
            QCOMPARE(fShownMessages(),
                     QStringList{QStringLiteral("به دلیل قابل بستن امکان نمایش سند ندارد")});
            QVERIFY(opened->isEmpty());
            ScriptedResponder::clear();
            form.AclClose->trigger();
            QCOMPARE(fShownMessages(), QStringList{QStringLiteral("اسناد پایان دوره صادر شد.")});
            QCOMPARE(form.ADO_Object->recordCount(), 0);
            QCOMPARE(form.ADO_Cellar->asString(QStringLiteral("MyStatChar")), QStringLiteral("بسته شده"));
            ScriptedResponder::clear();
            form.AclDocument->trigger();
            QCOMPARE(fShownMessages(), QStringList());
            QCOMPARE(*opened,
                     (QVariantList{1160, fValue(QStringLiteral("SELECT RecNo FROM Tbl_Clr_HeadDocument WHERE "
                                                               "IndexDocument = 1160 AND RNCellar = ?"),
                                                {form.ADO_Cellar->value(QStringLiteral("RecNo"))})
                                             .toInt()}));
        }
    }

    // A serial-numbered item of another warehouse counted serial by serial: a duplicate refused, and the
    // surplus and shortage documents of the serial count issued.
    void serialsCountedThroughTheWindow()
    {
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Clr_DefineGroupObject (RecNo, Company, RNChild, CodeGroup, NameGroup)"
            " VALUES (20, 1, 0, '20', 'موبایل');"
            "INSERT INTO Tbl_Clr_DefineObject (RecNo, Company, CodeObject, NameObject, RNScruple, Each, "
            "Equal, "
            "Serial) VALUES (3, 1, '1003', 'گوشی', 101, 0, 0, 1);"
            "INSERT INTO Tbl_Clr_GroupObject (Company, RNObject, RNGroup) VALUES (1, 3, 20);"
            "INSERT INTO Tbl_Clr_DefineSerialBarcode (RowId, Company, RNGroup, CreateDate, Title, IsActive, "
            "Kind)"
            " VALUES (20, 1, 20, '1403/01/01', 'سریال', 1, 1);"
            "INSERT INTO Tbl_Clr_DefineCellar (RecNo, Company, CodeCellar, NameCellar) VALUES (501, 1, "
            "'102', "
            "'انبار ب');"
            "INSERT INTO Tbl_Clr_CellarKind (RecNo, Company, RefCellar, RefKind) VALUES (2, 1, 501, 2);"
            "INSERT INTO Tbl_Clr_PermissionCellar (RecNo, Company, RNCellar, UserID, ViewDocument, "
            "InsertDocument, ConfValue, NotConfValue) VALUES (2, 1, 501, 3, 1, 1, 1, 1);"
            "INSERT INTO Tbl_Clr_TempSerialObject (TagSystem, RNSerialBarcode, RNObject, RefDRecNo, "
            "SerialFix, "
            "SerialCounter, UserID, Company, Selected) VALUES (1, 20, 3, 7, 'S', 1, 0, 1, 1)")));
        const QString place =
            fValue(QStringLiteral("SELECT RecNo FROM Tbl_Clr_PhysicalPlace WHERE RNCellar = 501"));
        const QString saved =
            fValue(QStringLiteral(
                       "SELECT dbo.SP_Clr_SaveDocument('{\"Company\": 1, \"IndexDocument\": 1002, "
                       "\"FiscalYear\": \"1403/01/01\", \"DocumentDate\": \"1403/02/01\", \"RNCellar\": 501, "
                       "\"RNFormal\": 7, \"RNCostCenter\": 8, \"RNProject\": 9}', jsonb_build_array("
                       "jsonb_build_object('AutoNumber', 7, 'RNObject', 3, 'RNScruple', 101, 'Value', 1, "
                       "'RNPhysical', ?::integer)))"),
                   {place});
        QVERIFY2(saved.toInt() > 0, qPrintable(saved));
        fValue(QStringLiteral("SELECT State FROM Clr.SP_ConfirmDocument(?, 1, 1)"), {saved});
        QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Clr_TempSerialObject")));
        {
            QSqlQuery q(QSqlDatabase::database(Connection::Main));
            QVERIFY(q.exec(QStringLiteral("INSERT INTO Tbl_Clr_CellarMethod (RecNo, Company, Name) VALUES "
                                          "(77, 1, 'سریالی')")));
            QVERIFY(q.exec(QStringLiteral("SELECT Clr.SP_SaveSelectCellar(77, '{501}', NULL,"
                                          " Main.Fun_RecordVersion('clr.methodcellars', 1, ARRAY['77']))")));
            QVERIFY(q.exec(QStringLiteral("INSERT INTO Tbl_Clr_PeriodInventory (RecNo, Company, FiscalYear, "
                                          "NamePeriod, DatePeriod, RNMethod) VALUES (77, 1, '1403/01/01', "
                                          "'سریالی', '1403/03/01', 77)")));
            QVERIFY2(q.exec(QStringLiteral("SELECT Clr.SP_SaveSupplyTag(77, %1, '{3}')").arg(place)),
                     qPrintable(q.lastError().text()));
        }
        TForm_Clr_CountSerialObject form(77);
        form.show();
        QVERIFY(form.size().width() <= SmallScreen.width() && form.size().height() <= SmallScreen.height());
        QCOMPARE(form.ComboBox_Cellar->count(), 1);
        QCOMPARE(form.GroupBox_Object->title(), QStringLiteral("کالاهای سریالی (1)"));
        QCOMPARE(form.ADO_Stock->recordCount(), 1);
        form.MyEdit_Serial->setText(QStringLiteral("S2"));
        form.AcLAdd->trigger();
        QCOMPARE(fShownMessages(), QStringList());
        QCOMPARE(form.GroupBox_Counted->title(), QStringLiteral("سریال های شمارش شده (1)"));
        form.MyEdit_Serial->setText(QStringLiteral("S2"));
        form.AcLAdd->trigger();
        QCOMPARE(fShownMessages().join(u'|'), QStringLiteral("سریال کالا تکراری است"));
        // A serial counted behind the window, by another session: the window's next serial is refused,
        // naming who, and stores nothing; read again, the window shows the other's serial and its own goes
        // through.
        const QString tag = form.ADO_Head->asString(QStringLiteral("RecNo"));
        QCOMPARE(fConnectAs(1, Keeper, Password, QStringLiteral("other")), QString());
        QSqlQuery other(QSqlDatabase::database(QStringLiteral("other")));
        QVERIFY2(other.exec(QStringLiteral("SELECT Clr.SP_SaveCountSerial(%1, 3, 1, 'S7', NULL,"
                                           " Main.Fun_RecordVersion('clr.supplytag', 1, ARRAY['%1']))")
                                .arg(tag)),
                 qPrintable(other.lastError().text()));
        ScriptedResponder::clear();
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        form.MyEdit_Serial->setText(QStringLiteral("S9"));
        form.AcLAdd->trigger();
        const QStringList refused = fShownMessages();
        QVERIFY2(!refused.isEmpty() && refused.first().startsWith(QStringLiteral("اطلاعات پس از خواندن")),
                 qPrintable(refused.join(u'|')));
        QCOMPARE(form.GroupBox_Counted->title(), QStringLiteral("سریال های شمارش شده (2)"));
        form.MyEdit_Serial->setText(QStringLiteral("S9"));
        form.AcLAdd->trigger();
        QCOMPARE(form.GroupBox_Counted->title(), QStringLiteral("سریال های شمارش شده (3)"));
        QVERIFY2(other.exec(QStringLiteral("SELECT Clr.SP_DeleteCountSerial(%1, 1, s) FROM unnest(ARRAY['S7',"
                                           " 'S9']) s")
                                .arg(tag)),
                 qPrintable(other.lastError().text()));
        ScriptedResponder::clear();
        form.MyEdit_Serial->clear();
        form.AclDocument->trigger();
        const QStringList shown = fShownMessages();
        QCOMPARE(shown.size(), 1);
        QVERIFY2(shown.first().contains(QStringLiteral(" و ")), qPrintable(shown.first()));
        QVERIFY(!form.AclDocument->isEnabled());
        QVERIFY(form.MyEdit_Serial->isReadOnly());
        ScriptedResponder::clear();
        QCOMPARE(
            fValue(QStringLiteral("SELECT string_agg(SerialObject, ',') FROM Clr.View_InventorySerialObject "
                                  "WHERE RNCellar = 501")),
            QStringLiteral("S2"));
        // Each document deleted on its own; the count opens once neither is left.
        const QString documents = QStringLiteral(
            "SELECT string_agg(IndexDocument::text, ',' ORDER BY IndexDocument) FROM Tbl_Clr_HeadDocument "
            "WHERE RNCellar = 501");
        QCOMPARE(fValue(documents), QStringLiteral("1002,1012,1133"));
        // Each issued document opens in the window of its kind.
        // (hooks stay registered: the list outlives the test)
        const auto opened = std::make_shared<QVariantList>();
        Registry::pRegisterHook(QStringLiteral("TForm_Clr_CellarDocuments.pShowDocument"),
                                [opened](const QVariantList &arguments) {
                                    *opened << arguments.value(0);
                                    return QVariant(true);
                                });
        form.AclExcess->trigger();
        form.AclLack->trigger();
        QCOMPARE(*opened, (QVariantList{1012, 1133}));
        form.pDeleteDocument(1133);
        QCOMPARE(fShownMessages(), QStringList());
        QCOMPARE(fValue(documents), QStringLiteral("1002,1012"));
        QVERIFY(form.MyEdit_Serial->isReadOnly());
        form.pDeleteDocument(1012);
        QCOMPARE(fValue(documents), QStringLiteral("1002"));
        QVERIFY(form.AclDocument->isEnabled());
        QVERIFY(!form.MyEdit_Serial->isReadOnly());
    }
    // Several warehouses chosen at once close together, each on its own: one that cannot (closed already)
    // is told and keeps none of the others from closing.
    void severalWarehousesClosedAtOnce()
    {
        pRestoreInstallation();
        for (int cellar : {510, 511}) {
            QVERIFY(fRun(
                QStringLiteral("INSERT INTO Tbl_Clr_DefineCellar (RecNo, Company, CodeCellar, NameCellar) "
                               "VALUES (?, 1, ?, ?)"),
                {cellar, QString::number(cellar), QStringLiteral("انبار %1").arg(cellar)}));
            QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Clr_CellarKind (RecNo, Company, RefCellar, RefKind) "
                                        "VALUES (?, 1, ?, 2)"),
                         {cellar, cellar}));
            QVERIFY(
                fRun(QStringLiteral("INSERT INTO Tbl_Clr_PermissionCellar (RecNo, Company, RNCellar, UserID, "
                                    "ViewDocument, InsertDocument, ConfValue, NotConfValue) VALUES "
                                    "(?, 1, ?, 3, 1, 1, 1, 1)"),
                     {cellar, cellar}));
            const QString saved =
                fValue(QStringLiteral(
                           "SELECT dbo.SP_Clr_SaveDocument(jsonb_build_object('Company', 1, 'IndexDocument', "
                           "1002, 'FiscalYear', '1403/01/01', 'DocumentDate', '1403/02/01', 'RNCellar', "
                           "?::integer, 'RNFormal', 7, 'RNCostCenter', 8, 'RNProject', 9), "
                           "'[{\"RNObject\": 1, \"RNScruple\": 101, \"Value\": 3}]'::jsonb)"),
                       {cellar});
            QVERIFY2(saved.toInt() > 0, qPrintable(saved));
            fValue(QStringLiteral("SELECT State FROM Clr.SP_ConfirmDocument(?, 1, 1)"), {saved});
        }
        // A warehouse of another inventory kind is listed under its kind only.
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Clr_DefineCellarKind (RecNo, Company, CodeKind, NameKind, IsAllCellar) VALUES "
            "(3, 1, '3', 'مواد', 0);"
            "INSERT INTO Tbl_Clr_DefineCellar (RecNo, Company, CodeCellar, NameCellar) VALUES (512, 1, "
            "'512', "
            "'انبار مواد');"
            "INSERT INTO Tbl_Clr_CellarKind (RecNo, Company, RefCellar, RefKind) VALUES (512, 1, 512, 3);")));
        QCOMPARE(fConnectAs(1, Keeper, Password), QString());
        ScriptedResponder::clear();
        TForm_Clr_CloseCellar form(1160);
        const auto codes = [&form] {
            QStringList listed;
            for (int row = 0; row < form.ADO_Cellar->recordCount(); ++row)
                listed << form.ADO_Cellar->valueAt(row, QStringLiteral("CodeCellar")).toString();
            return listed;
        };
        QCOMPARE(form.ADO_Kind->value(QStringLiteral("CodeKind")).toString(), QStringLiteral("2"));
        QVERIFY2(codes().contains(QStringLiteral("510")) && !codes().contains(QStringLiteral("512")),
                 qPrintable(codes().join(u',')));
        form.ADO_Kind->next();
        QCOMPARE(codes(), QStringList{QStringLiteral("512")});
        form.ADO_Kind->first();
        form.MyDBGrid_Cellar->selectionModel()->clearSelection();
        for (int row = 0; row < form.ADO_Cellar->recordCount(); ++row)
            form.MyDBGrid_Cellar->selectionModel()->select(
                form.ADO_Cellar->index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        form.AclClose->trigger();
        const QStringList shown = fShownMessages();
        QCOMPARE(shown.size(), 2);
        QVERIFY2(shown.first().startsWith(QStringLiteral("انبار الف: ")), qPrintable(shown.first()));
        QCOMPARE(shown.last(), QStringLiteral("اسناد پایان دوره صادر شد."));
        ScriptedResponder::clear();
        QCOMPARE(
            fValue(QStringLiteral("SELECT string_agg(RNCellar::text, ',' ORDER BY RNCellar) FROM "
                                  "Tbl_Clr_HeadDocument WHERE IndexDocument = 1160 AND RNCellar >= 510")),
            QStringLiteral("510,511"));
    }
};

QTEST_MAIN(tst_StockTakingWindows)
#include "tst_stocktakingwindows.moc"
