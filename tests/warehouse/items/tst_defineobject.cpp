#include "FormMessages.h"
#include "TestDatabase.h"
#include "Unit_Clr_Module.h"
#include "Unit_Clr_Settings.h"
#include "UserRoles.h"
#include "XlsxCheck.h"
#include "controls/MyDBGrid.h"
#include "controls/MyDBGridColumns.h"
#include "controls/MyDBGridParts.h"
#include "controls/MyEdit.h"
#include "controls/TreeModel.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "data/Unit_XlsxWriter.h"
#include "forms/FieldBinder.h"
#include "forms/ScriptedResponder.h"
#include "forms/Unit_Main_ExportTo.h"
#include "forms/Unit_Main_TreeView.h"
#include "forms/Unit_MultiList.h"
#include "items/Unit_Clr_DefineCellar.h"
#include "items/Unit_Clr_DefineCellarKind.h"
#include "items/Unit_Clr_DefineObject.h"
#include "items/Unit_Clr_DefineScruple.h"
#include "items/Unit_Clr_GroupObject.h"
#include "items/Unit_Clr_ObjectBarCode.h"
#include "items/Unit_Clr_PermissionCellar.h"
#include "items/Unit_Clr_PhysicalPlace.h"
#include "items/Unit_Clr_SelectScruple.h"
#include "report/ReportTemplate.h"
#include "session/Unit_DM_Main.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QImage>
#include <QItemSelectionModel>
#include <QJsonObject>
#include <QListWidget>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QToolButton>
#include <QTreeView>
#include <future>
#include <thread>

using namespace UserRoles;

namespace {
QString items()
{
    return fValue(
        QStringLiteral("SELECT string_agg(CodeObject || ':' || NameObject, ' ' ORDER BY CodeObject) "
                       "FROM Tbl_Clr_DefineObject WHERE Company = 1"));
}
} // namespace

// The windows of the warehouse's master data: items with their proposed codes and the index behind them,
// items kept while in use, barcodes and their Excel exchange, units and warehouses.
class tst_DefineObject : public QObject
{
    Q_OBJECT

    std::unique_ptr<TDM_Main> dm;

    void newItem(TForm_Clr_DefineObject &form, const QString &name)
    {
        form.ComboBox_Kind->setCurrentIndex(1);
        form.AclNew->trigger();
        // The group picker is offered first; closed, the item has no group.
        QCOMPARE(ScriptedResponder::shownSummaries().value(ScriptedResponder::shown().size() - 1),
                 QStringLiteral("Form: گروه بندي کالا"));
        ScriptedResponder::clear();
        form.MyEdit_NameObject->setText(name);
        FieldBinder::pSetLookupKey(form.ComboBox_Scruple, 101);
    }

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        Session.CompanyCode = 1;
        Session.UserCode = 1;
        Session.CompanyIsPrimary = true;
        QVERIFY(fRun(
            QStringLiteral("INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (1, 'یک')")));
    }

    void cleanupTestCase() { TestDatabase::pDrop(); }

    void init()
    {
        ScriptedResponder::start();
        QVERIFY(fRun(QStringLiteral(
            "TRUNCATE Tbl_Clr_ObjectBarCode, Tbl_Clr_PictureObject, Tbl_Clr_GroupObject, "
            "Tbl_Clr_PhysicalPlaceObject, "
            "Tbl_Clr_CellarKind, Tbl_Clr_PermissionCellar, Tbl_Clr_PhysicalPlace, Tbl_Clr_DefineCellar, "
            "Tbl_Clr_DefineObject, Tbl_Clr_DefineGroupObject, Tbl_Clr_DefineCellarKind, Main.Tbl_GeneratePK, "
            "Tbl_Main_DefineAccessUser CASCADE;"
            "INSERT INTO Tbl_Clr_DefineCellarKind (RecNo, Company, CodeKind, NameKind) VALUES (1, 1, '1', "
            "'مواد');"
            // The company keeps places; the window asks the log-in's copy of the switch.
            "INSERT INTO Main.Tbl_System (Company, UpdateReplication) VALUES (1, 1) ON CONFLICT (Company) DO "
            "UPDATE SET UpdateReplication = 1;")));
        QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Main_DefineAccessUser SELECT 1, 1, RecNo FROM "
                                    "Main.Tbl_SystemActionForms WHERE RecNo > 0")));
        dm = std::make_unique<TDM_Main>();
        QVERIFY(dm->CADO_DefineAccessUser());
        pReadWarehouseOptions();
    }

    void cleanup()
    {
        dm.reset();
        ScriptedResponder::stop();
    }

    // Without settings the lengths are 1, 3 and 7: the first item of kind 1 is proposed 000001.
    void proposedCodes()
    {
        QCOMPARE(ClrSession.ClrLenObject, 7);
        TForm_Clr_DefineObject form;
        newItem(form, QStringLiteral("پیچ"));
        QCOMPARE(form.MyEdit_CodeObject->text(), QStringLiteral("000001"));
        form.AclOk->trigger();
        QCOMPARE(fShownMessages(), QStringList());
        newItem(form, QStringLiteral("مهره"));
        QCOMPARE(form.MyEdit_CodeObject->text(), QStringLiteral("000002"));
        form.MyEdit_CodeObject->setText(QStringLiteral("12"));
        form.AclOk->trigger();
        QCOMPARE(fShownMessages().size(), 1);
        QVERIFY(form.fEditing());
        form.MyEdit_CodeObject->setText(QStringLiteral("000002"));
        form.AclOk->trigger();
        QCOMPARE(items(), QStringLiteral("1000001:پیچ 1000002:مهره"));
        // Every kind: the whole list.
        form.ComboBox_Kind->setCurrentIndex(0);
        QCOMPARE(form.ADO_List->recordCount(), 2);
    }

    // The stock limits and the tax report's goods type are saved with the item and shown again with it.
    void stockLimitsAndGoodsType()
    {
        TForm_Clr_DefineObject form;
        newItem(form, QStringLiteral("پیچ"));
        const QStringList limits{QStringLiteral("5"), QStringLiteral("500"), QStringLiteral("50"),
                                 QStringLiteral("100"), QStringLiteral("10")};
        for (int i = 0; i < 5; ++i)
            form.Form_ControlStock->MyEdit_Limits[i]->setText(limits[i]);
        form.ComboBox_GoodsType->setCurrentIndex(12);
        form.AclOk->trigger();
        QCOMPARE(fShownMessages(), QStringList());
        const QString stored = QStringLiteral("SELECT concat_ws(',', MinBacklog, MaxBacklog, AceOrdered, "
                                              "AmountOrdered, AceNick, TTMS_GoodsType) "
                                              "FROM Tbl_Clr_DefineObject");
        QCOMPARE(fValue(stored), QStringLiteral("5,500,50,100,10,12"));
        form.AclNew->trigger();
        QCOMPARE(form.Form_ControlStock->MyEdit_Limits[0]->text(), QStringLiteral("0"));
        form.AclUndo->trigger();
        QCOMPARE(form.Form_ControlStock->MyEdit_Limits[1]->text(), QStringLiteral("500"));
        QCOMPARE(form.ComboBox_GoodsType->currentIndex(), 12);
        form.AclEdit->trigger();
        form.Form_ControlStock->MyEdit_Limits[0]->setText(QStringLiteral("7"));
        form.ComboBox_GoodsType->setCurrentIndex(0);
        form.AclOk->trigger();
        QCOMPARE(fValue(stored), QStringLiteral("7,500,50,100,10,0"));
    }

    // Two users save one code (or one title) at once: the company's unique index lets one in, the other gets
    // the duplicate message with nothing saved and the entry still open.
    void concurrentSave_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("racing");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("saved");
        const QString item = QStringLiteral(
            "INSERT INTO Tbl_Clr_DefineObject (Company, RecNo, CodeObject, NameObject, RNScruple) VALUES ");
        const QString items = QStringLiteral(
            "SELECT string_agg(CodeObject || ':' || NameObject, ' ') FROM Tbl_Clr_DefineObject");
        QTest::newRow("item code") << "item"
                                   << "خودی" << item + "(1, 901, '1000001', 'رقیب', 101)"
                                   << "کد کالا تکراري مي باشد" << items;
        QTest::newRow("item title") << "item"
                                    << "رقیب" << item + "(1, 901, '1000009', 'ر قیب', 101)"
                                    << "نام کالا تکراري مي باشد" << items;
        QTest::newRow("place code")
            << "place"
            << "قفسه"
            << "INSERT INTO Tbl_Clr_PhysicalPlace (RecNo, Company, RNChild, RNCellar, CodePhysical, "
               "NamePhysical,"
               " Router) SELECT 901, 1, RecNo, 500, '10101', 'رقیب', Router || '{901}' FROM "
               "Tbl_Clr_PhysicalPlace"
               " WHERE Company = 1 AND RNCellar = 500 AND RNChild = 0"
            << "کد گروه تکراري مي باشد"
            << "SELECT string_agg(CodePhysical || ':' || NamePhysical, ' ') FROM Tbl_Clr_PhysicalPlace WHERE "
               "RNChild <> 0";
        QTest::newRow("warehouse detail code")
            << "warehouse"
            << "انبار مرکزی"
            << "INSERT INTO Tbl_Clr_DefineCellar (RecNo, Company, CodeCellar, NameCellar, CodeFormal) VALUES "
               "(901, 1, '109', 'رقیب', '0001')"
            << "کد تفضیلی تکراري مي باشد"
            << "SELECT string_agg(CodeCellar || ':' || NameCellar, ' ') FROM Tbl_Clr_DefineCellar";
    }
    void concurrentSave()
    {
        QFETCH(QString, window);
        QFETCH(QString, name);
        QFETCH(QString, racing);
        QFETCH(QString, message);
        QFETCH(QString, saved);
        const QString mainPid = fSqlValue(QStringLiteral("SELECT pg_backend_pid()"));
        const QSqlDatabase main = fDatabaseFor({});
        const QString host = main.hostName(), database = main.databaseName(), user = main.userName(),
                      options = main.connectOptions();
        const int port = main.port();
        std::unique_ptr<TFormBase> form;
        if (window == u"warehouse") {
            auto *warehouses = new TForm_Clr_DefineCellar;
            form.reset(warehouses);
            warehouses->ComboBox_Filter->setCurrentIndex(1);
            warehouses->AclNew->trigger();
            warehouses->MyEdit_CodeCellar->setText(QStringLiteral("101"));
            warehouses->MyEdit_NameCellar->setText(name);
            warehouses->MyEdit_CodeFormal->setText(QStringLiteral("0001"));
        } else if (window == u"place") {
            QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Clr_DefineCellar (RecNo, Company, CodeCellar, "
                                        "NameCellar, CodeFormal) VALUES "
                                        "(500, 1, '101', 'مرکزی', '001');"
                                        "INSERT INTO Tbl_Clr_CellarKind (RecNo, Company, RefCellar, RefKind) "
                                        "VALUES (1, 1, 500, 1)")));
            Session.ModuleFlags.UpdateReplication = true;
            auto *places = new TForm_Clr_PhysicalPlace;
            form.reset(places);
            QVERIFY(places->fSelectNode(
                fValue(QStringLiteral("SELECT RecNo FROM Tbl_Clr_PhysicalPlace WHERE RNCellar = 500"))
                    .toInt()));
            places->AclNew->trigger();
            places->MyEdit_Name->setText(name);
        } else {
            auto *items = new TForm_Clr_DefineObject;
            form.reset(items);
            newItem(*items, name);
            QCOMPARE(items->MyEdit_CodeObject->text(), QStringLiteral("000001"));
        }
        std::promise<void> inserted;
        std::promise<QString> finished;
        std::thread other([&] {
            QString error;
            {
                QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("Race"));
                db.setHostName(host);
                db.setPort(port);
                db.setDatabaseName(database);
                db.setUserName(user);
                db.setConnectOptions(options);
                QSqlQuery q(db);
                if (!db.open() || !db.transaction() || !q.exec(racing))
                    error = db.lastError().text() + q.lastError().text();
                inserted.set_value();
                // Commits once the window's save waits on the index.
                while (error.isEmpty()) {
                    if (!q.exec(
                            QStringLiteral(
                                "SELECT 1 FROM pg_stat_activity WHERE pid = %1 AND wait_event_type = 'Lock'")
                                .arg(mainPid))) {
                        error = q.lastError().text();
                        break;
                    }
                    if (q.next()) break;
                    QThread::msleep(5);
                }
                if (error.isEmpty() && !db.commit()) error = db.lastError().text();
                db.close();
            }
            QSqlDatabase::removeDatabase(QStringLiteral("Race"));
            finished.set_value(error);
        });
        inserted.get_future().wait();
        form->AclOk->trigger();
        other.join();
        Session.ModuleFlags.UpdateReplication = false;
        QCOMPARE(finished.get_future().get(), QString());
        QCOMPARE(fShownMessages(), QStringList{message});
        QCOMPARE(fValue(saved).count(u':'), 1);
        QVERIFY(form->fEditing());
    }

    // An item with a barcode is not deleted: the window says why, and the server would refuse it anyway.
    void barcodeKeepsItem()
    {
        TForm_Clr_DefineObject form;
        newItem(form, QStringLiteral("پیچ"));
        form.AclOk->trigger();
        {
            TForm_Clr_ObjectBarCode barcodes;
            barcodes.pManageForm(form.ADO_List->value(QStringLiteral("RecNo")).toInt());
            barcodes.AclNew->trigger();
            barcodes.MyEdit_BarCode->setText(QStringLiteral("6260001"));
            barcodes.AclOk->trigger();
            QCOMPARE(fShownMessages(), QStringList());
            QCOMPARE(fValue(QStringLiteral("SELECT BarCode || ':' || Priority FROM Tbl_Clr_ObjectBarCode")),
                     QStringLiteral("6260001:1"));
        }
        ScriptedResponder::clear();
        form.AclDelete->trigger();
        QCOMPARE(fShownMessages(), QStringList{QStringLiteral("برای کالای انتخابی بارکد تعریف شده است.")});
        QCOMPARE(items(), QStringLiteral("1000001:پیچ"));
        QVERIFY(!fRun(QStringLiteral("DELETE FROM Tbl_Clr_DefineObject WHERE Company = 1")));
    }

    // The selected barcodes are deleted in their order after one question, up to the first that a document
    // row names, which stops the rest.
    void barcodesDeletedSelected()
    {
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Clr_DefineObject (Company, RecNo, CodeObject, NameObject, RNScruple) VALUES"
            " (1, 1, '1000001', 'پیچ', 101);"
            "INSERT INTO Tbl_Clr_ObjectBarCode (RecNo, Company, RNObject, RNScruple, BarCode, Priority) "
            "VALUES"
            " (1, 1, 1, 101, '11', 1), (2, 1, 1, 101, '12', 2), (3, 1, 1, 101, '13', 3), (4, 1, 1, 101, "
            "'14', 4);"
            "CREATE TABLE Clr.Tbl_TestBarcodeRows (Company integer, RNBarcode integer);"
            "INSERT INTO Clr.Tbl_TestBarcodeRows VALUES (1, 3)")));
        {
            TForm_Clr_ObjectBarCode barcodes;
            barcodes.pManageForm(1);
            QVERIFY(barcodes.AclDeleteSelected->isEnabled());
            barcodes.MyDBGrid_List->selectAll();
            ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
            barcodes.AclDeleteSelected->trigger();
            QCOMPARE(fShownMessages().last(), QStringLiteral("این بارکد در اسناد استفاده شده است"));
            QCOMPARE(barcodes.ADO_List->recordCount(), 2);
        }
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT string_agg(BarCode, ',' ORDER BY BarCode) FROM Tbl_Clr_ObjectBarCode")),
                 QStringLiteral("13,14"));
        QVERIFY(fRun(QStringLiteral("DROP TABLE Clr.Tbl_TestBarcodeRows")));
    }

    // Barcodes go out in the export's layout and come back; every refused row is reported with its reason
    // and the accepted rows are stored.
    void barcodeExcel()
    {
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Clr_DefineObject (Company, RecNo, CodeObject, NameObject, RNScruple, "
            "RNSecScruple, Each, Equal)"
            " VALUES (1, 1, '1000001', 'پیچ', 101, 118, 12, 1), (1, 2, '1000002', 'مهره', 101, NULL, 0, 0);"
            "INSERT INTO Tbl_Clr_ObjectBarCode (RecNo, Company, RNObject, RNScruple, BarCode, Priority)"
            " VALUES (1, 1, 1, 101, '111', 1)")));
        TForm_Clr_ObjectBarCode barcodes;
        barcodes.pManageForm(1);
        QCOMPARE(barcodes.ADO_List->recordCount(), 1);
        QCOMPARE(barcodes.ComboBox_Scruple->count(), 2);
        QTemporaryDir dir;
        const QString out = dir.filePath(QStringLiteral("out.xlsx"));
        QString error;
        QVERIFY2(barcodes.fExportExcel(out, error), qPrintable(error));

        XlsxWorkbook book;
        XlsxSheet sheet;
        sheet.name = QStringLiteral("لیست بارکد");
        const QList<QStringList> rows{{"1000001", "2", "1", "222", ""},  // second unit: taken
                                      {"1000002", "2", "1", "333", ""},  // no second unit
                                      {"9999999", "1", "1", "444", ""},  // no such item
                                      {"1000002", "1", "1", "111", ""},  // barcode of another item
                                      {"1000001", "1", "1", "555", ""},  // priority taken
                                      {"", "", "2", "666", "2.5"},       // the window's item
                                      {"", "", "", "", ""},              // the end
                                      {"1000002", "1", "5", "777", ""}}; // after the end: not read
        for (int r = 0; r < rows.size(); ++r)
            for (int c = 0; c < 5; ++c)
                if (!rows[r][c].isEmpty()) sheet.setValue(3 + r, c, rows[r][c]);
        book.sheets << sheet;
        const QString in = dir.filePath(QStringLiteral("in.xlsx"));
        QVERIFY2(fWriteXlsx(in, book, error), qPrintable(error));
        int read = 0;
        const QStringList refused = barcodes.fImportExcel(in, read).split(QStringLiteral("\r\n"));
        QCOMPARE(read, 6);
        QCOMPARE(refused, (QStringList{QStringLiteral("واحد سنجش کالای'1000002' نامعتبر است!"),
                                       QStringLiteral("کد کالای '9999999' نامعتبر است!"),
                                       QStringLiteral("در کد کالای '1000002'بارکد تکراری است"),
                                       QStringLiteral("در کد کالای '1000001'اولویت تکراری است")}));
        QCOMPARE(
            fValue(QStringLiteral(
                "SELECT string_agg(RNObject || ':' || RNScruple || ':' || BarCode || ':' || "
                "trim_scale(coalesce(DefaultValue, 0)), ' ' ORDER BY BarCode) FROM Tbl_Clr_ObjectBarCode")),
            QStringLiteral("1:101:111:0 1:118:222:1 1:101:666:2.5"));
    }

    // Units: the defaults come with the company; opening the window writes nothing; a used unit keeps its
    // title.
    void units()
    {
        const QString before = fValue(QStringLiteral("SELECT count(*) FROM Tbl_Clr_DefineScruple"));
        TForm_Clr_DefineScruple form;
        QCOMPARE(form.ADO_List->recordCount(), 24);
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Clr_DefineScruple")), before);
        form.AclNew->trigger();
        form.MyEdit_NameScruple->setText(QStringLiteral("کیلو گرم"));
        form.AclOk->trigger();
        QCOMPARE(fShownMessages(), QStringList{QStringLiteral("عنوان تکراري مي باشد")});
        form.MyEdit_NameScruple->setText(QStringLiteral("بشکه"));
        form.AclOk->trigger();
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT RecNo > 123 FROM Tbl_Clr_DefineScruple WHERE NameScruple = 'بشکه'")),
                 QStringLiteral("true"));
    }

    // The kinds window's checks, first failure told: the code and the title asked for, a title taken, a
    // second fixed-asset kind; a new kind is saved with its root group.
    void cellarKinds_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("asset");
        QTest::addColumn<QString>("message"); // empty: saved
        QTest::newRow("no code") << "" << "ابزار" << false << "لطفا کد را وارد کنيد.";
        QTest::newRow("no title") << "2" << " " << false << "لطفا عنوان را وارد کنيد.";
        QTest::newRow("the code of another kind") << "1" << "ابزار" << false << "کد تکراري مي باشد";
        QTest::newRow("the title of another kind") << "2" << "مواد" << false << "عنوان تکراري مي باشد";
        QTest::newRow("a second fixed-asset kind") << "2" << "اموال" << true
                                                   << "نوع دارایی ثابت تکراري مي باشد";
        QTest::newRow("a new kind") << "2" << "ابزار" << false << "";
    }
    void cellarKinds()
    {
        QFETCH(QString, code);
        QFETCH(QString, name);
        QFETCH(bool, asset);
        QFETCH(QString, message);
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Clr_DefineCellarKind SET IsAsset = 1 WHERE RecNo = 1")));
        TForm_Clr_DefineCellarKind form;
        form.AclNew->trigger();
        form.MyEdit_CodeKind->setText(code);
        form.MyEdit_NameKind->setText(name);
        form.CheckBox_IsAsset->setChecked(asset);
        form.AclOk->trigger();
        QCOMPARE(fShownMessages(), message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(form.fEditing(), !message.isEmpty());
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Clr_DefineGroupObject WHERE Company = 1 AND "
                                       "RNChild = 0 AND CodeGroup = '2' AND NameGroup = 'ابزار'")),
                 message.isEmpty() ? QStringLiteral("1") : QStringLiteral("0"));
    }

    // A kind that begins item codes is not changed in its window; a company without kinds is offered the
    // seven defaults, the sixth its fixed-asset kind, which the session takes when the window closes.
    void cellarKindInUseAndDefaults()
    {
        QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Clr_DefineObject (Company, RecNo, CodeObject, NameObject, "
                                    "RNScruple) VALUES (1, 1, '1000001', 'پیچ', 101)")));
        {
            TForm_Clr_DefineCellarKind form;
            form.AclEdit->trigger();
            QCOMPARE(fShownMessages(), QStringList{QStringLiteral("کالایی با نوع انتخابی تعریف شده است.")});
            QVERIFY(!form.fEditing());
        }
        ScriptedResponder::clear();
        QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Clr_DefineObject; DELETE FROM Tbl_Clr_DefineCellarKind")));
        {
            TForm_Clr_DefineCellarKind form;
            ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
            form.AclDefaultValue->trigger();
            QCOMPARE(form.ADO_List->recordCount(), 7);
        }
        QCOMPARE(fValue(QStringLiteral("SELECT string_agg(CodeKind || ':' || IsAsset, ' ' ORDER BY CodeKind) "
                                       "FROM Tbl_Clr_DefineCellarKind WHERE Company = 1")),
                 QStringLiteral("1:0 2:0 3:0 4:0 5:0 6:1 7:0"));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Clr_DefineGroupObject WHERE Company = 1 AND "
                                       "RNChild = 0")),
                 QStringLiteral("7"));
        QCOMPARE(ClrSession.AssetKindCode, QStringLiteral("6"));
    }

    // A company without a kind is told where kinds are made, not only to choose one from an empty list.
    void warehouseWithoutKinds()
    {
        QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Clr_DefineCellarKind")));
        TForm_Clr_DefineCellar form;
        form.AclNew->trigger();
        QCOMPARE(fShownMessages(),
                 QStringList{QStringLiteral(
                     "نوع انباری تعریف نشده است؛ آن را در «انبار» > «انواع موجودي» تعریف کنید.")});
        QVERIFY(!form.fEditing());
        ScriptedResponder::clear();
        TForm_Clr_DefineObject items;
        items.AclNew->trigger();
        QCOMPARE(fShownMessages(),
                 QStringList{QStringLiteral("نوع کالایی تعریف نشده است؛ انواع کالا در «انبار و "
                                            "حسابداري انبار» > «انبار» > «انواع موجودي» تعریف "
                                            "می شوند.")});
        QVERIFY(!items.fEditing());
        // Opened from the production's menu, the text names that menu's own entry.
        ScriptedResponder::clear();
        items.setProperty("vKindsEntry", QStringLiteral("«محصولات و خدمات» > «انواع موجودی»"));
        items.AclNew->trigger();
        QCOMPARE(fShownMessages(),
                 QStringList{QStringLiteral("نوع کالایی تعریف نشده است؛ انواع کالا در «محصولات و خدمات» > "
                                            "«انواع موجودی» تعریف می شوند.")});
    }

    // A warehouse needs a kind; it becomes the root of its places and a detail account of kind 9.
    void warehouses()
    {
        TForm_Clr_DefineCellar form;
        form.AclNew->trigger();
        QCOMPARE(fShownMessages(), QStringList{QStringLiteral("نوع انبار را مشخص کنید.")});
        QVERIFY(!form.fEditing());
        ScriptedResponder::clear();
        const int length = std::exchange(Session.AccLenKind[9], 4);
        const auto restore = qScopeGuard([length] { Session.AccLenKind[9] = length; });
        form.ComboBox_Filter->setCurrentIndex(1);
        form.AclNew->trigger();
        QVERIFY(form.fEditing());
        // A whole code is proposed, the kind's digit first, and selected: what is typed replaces it.
        QCOMPARE(form.MyEdit_CodeCellar->text(), QStringLiteral("101"));
        QCOMPARE(form.MyEdit_CodeCellar->selectedText(), QStringLiteral("101"));
        // The first warehouse's detail account is the kind's first, never a code of zeros.
        QCOMPARE(form.MyEdit_CodeFormal->text(), QStringLiteral("0001"));
        form.MyEdit_NameCellar->setText(QStringLiteral("انبار مرکزی"));
        // A code typed too short or too long is refused as typed, never padded, cut or added to.
        QTest::keyClicks(form.MyEdit_CodeCellar, QStringLiteral("01"));
        QCOMPARE(form.MyEdit_CodeCellar->text(), QStringLiteral("01"));
        form.AclOk->trigger();
        QCOMPARE(fShownMessages(), QStringList{QStringLiteral("کد انبار باید 3 رقم باشد.")});
        QVERIFY(form.fEditing());
        ScriptedResponder::clear();
        form.MyEdit_CodeCellar->setText(QStringLiteral("101"));
        form.MyEdit_CodeCellar->end(false);
        QTest::keyClicks(form.MyEdit_CodeCellar, QStringLiteral("0"));
        QCOMPARE(form.MyEdit_CodeCellar->text(), QStringLiteral("1010"));
        form.AclOk->trigger();
        QCOMPARE(fShownMessages(), QStringList{QStringLiteral("کد انبار باید 3 رقم باشد.")});
        QCOMPARE(form.MyEdit_CodeCellar->text(), QStringLiteral("1010"));
        ScriptedResponder::clear();
        form.MyEdit_CodeCellar->setText(QStringLiteral("101"));
        // Another kind's code, while the company forbids repeated detail codes, is refused before the server.
        QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Acc_DefineOther (RecNo, Company, CodeOther, NameOther) "
                                    "VALUES (9900, 1, '0001', 'سایر')")));
        Session.PreventDuplicateFormalCode = true;
        form.AclOk->trigger();
        Session.PreventDuplicateFormalCode = false;
        QCOMPARE(fShownMessages(), QStringList{QStringLiteral("کد تفضیلی تکراري مي باشد")});
        QVERIFY(form.fEditing());
        QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Acc_DefineOther WHERE RecNo = 9900")));
        ScriptedResponder::clear();
        form.AclOk->trigger();
        QCOMPARE(fShownMessages(), QStringList());
        // A voucher line names it by that detail code, as it names every other detail account.
        QCOMPARE(
            fValue(QStringLiteral("SELECT string_agg(l.NameFormal, ' ') FROM View_Acc_ListFormal l WHERE "
                                  "l.Company = 1 AND l.CodeFormal = '0001' AND l.StateFormal = 9")),
            QStringLiteral("انبار مرکزی"));
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT c.CodeCellar || ':' || k.RefKind || ':' || p.CodePhysical || ':' || "
                     "l.StateFormal FROM Tbl_Clr_DefineCellar c JOIN Tbl_Clr_CellarKind k ON "
                     "k.Company = c.Company AND k.RefCellar = c.RecNo JOIN Tbl_Clr_PhysicalPlace p ON "
                     "p.Company = c.Company AND p.RNCellar = c.RecNo JOIN View_Acc_ListFormal l ON "
                     "l.Company = c.Company AND l.RecNo = c.RecNo AND l.StateFormal = 9")),
                 QStringLiteral("101:1:101:9"));
        // The kind's next warehouse is proposed the next free code.
        form.AclNew->trigger();
        QCOMPARE(form.MyEdit_CodeCellar->text(), QStringLiteral("102"));
        form.AclUndo->trigger();
        ScriptedResponder::clear();
        form.ComboBox_Filter->setCurrentIndex(0);
        QCOMPARE(form.ADO_List->recordCount(), 1);
    }

    // The keeper is picked among persons and companies and shown by title; the list goes to a workbook
    // titled "لیست انبارها", read back by openpyxl.
    void warehouseKeeperAndExport()
    {
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona) VALUES (1, 20, "
            "'2001', "
            "'رضا');"
            "INSERT INTO Tbl_Acc_DefineOther (RecNo, Company, CodeOther, NameOther) VALUES (21, 1, '2002', "
            "'سایر');"
            "INSERT INTO Tbl_Clr_DefineCellar (RecNo, Company, CodeCellar, NameCellar, CodeFormal) VALUES"
            " (500, 1, '101', 'مرکزی', '001'), (501, 1, '102', 'فرعی', '002');"
            "INSERT INTO Tbl_Clr_CellarKind (RecNo, Company, RefCellar, RefKind) VALUES (1, 1, 500, 1), (2, "
            "1, 501, 1)")));
        TForm_Clr_DefineCellar form;
        QVERIFY(form.AclPermission->isVisible());
        {
            TForm_MultiList list;
            form.pConfCellarageList(list);
            QCOMPARE(list.ADO_MultiList->recordCount(), 1);
            QCOMPARE(list.ADO_MultiList->asString(QStringLiteral("CodeFormal")), QStringLiteral("2001"));
            // Code first and narrow, title second and wide, as in the other person lists.
            TDBGridColumns &columns = list.MyDBGrid_ListMulti->Columns();
            QCOMPARE(columns.Items(0)->FieldName(), QStringLiteral("CodeFormal"));
            QCOMPARE(columns.Items(1)->FieldName(), QStringLiteral("NameFormal"));
            QVERIFY(columns.Items(0)->Width() < columns.Items(1)->Width());
        }
        form.AclEdit->trigger();
        QVERIFY(form.AclSelectCellarage->isEnabled());
        QVERIFY(!form.fTakeCellarage(QStringLiteral("2002")));
        QVERIFY(form.fTakeCellarage(QStringLiteral("2001")));
        QCOMPARE(form.MyEdit_NameCellarage->text(), QStringLiteral("رضا"));
        form.AclOk->trigger();
        QCOMPARE(fShownMessages(), QStringList());
        QCOMPARE(fValue(QStringLiteral("SELECT CodeCellarage FROM Tbl_Clr_DefineCellar WHERE RecNo = 500")),
                 QStringLiteral("2001"));
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("cellars.xlsx"));
        {
            TForm_Main_ExportTo window;
            window.vShowExcel = false;
            form.pConfExport(window);
            window.MyEdit_PathFileName->setText(path);
            QCOMPARE(window.AclExportToExcelExecute(), path);
        }
        const QJsonObject book = XlsxCheck::fReadBack(path);
        const QJsonObject sheet = XlsxCheck::fSheet(book, 0);
        QCOMPARE(sheet.value(QStringLiteral("name")).toString(), QStringLiteral("لیست انبارها"));
        QCOMPARE(XlsxCheck::fCell(sheet, QStringLiteral("B3")).value(QStringLiteral("v")).toString(),
                 QStringLiteral("عنوان"));
        QCOMPARE(XlsxCheck::fCell(sheet, QStringLiteral("B5")).value(QStringLiteral("v")).toString(),
                 QStringLiteral("فرعی"));
        // Without the rights right there is no rights button.
        QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Main_DefineAccessUser WHERE StateIndex = 1355 OR StateIndex IN "
                                    "(SELECT Twin FROM Main.Tbl_RightTwins WHERE RightNo = 1355)")));
        QVERIFY(dm->CADO_DefineAccessUser());
        TForm_Clr_DefineCellar without;
        QVERIFY(!without.AclPermission->isVisible());
    }

    // The rights dialog moves through the warehouse window's list and offers only the users without a row
    // for the shown warehouse.
    void warehouseRightsNavigator()
    {
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineUser (UserID, Company, UserName, PassWord, Active) VALUES"
            " (2, 1, 'انباردار', 'x', 1), (3, 1, 'حسابدار', 'x', 1) ON CONFLICT DO NOTHING;"
            "INSERT INTO Tbl_Clr_DefineCellar (RecNo, Company, CodeCellar, NameCellar, CodeFormal) VALUES"
            " (500, 1, '101', 'مرکزی', '001'), (501, 1, '102', 'فرعی', '002');"
            "INSERT INTO Tbl_Clr_PermissionCellar (RecNo, Company, RNCellar, UserID) VALUES (1, 1, 500, "
            "2)")));
        TForm_Clr_DefineCellar cellars;
        TForm_Clr_PermissionCellar rights;
        rights.pManageForm(cellars.ADO_List);
        QCOMPARE(rights.MyEdit_CodeCellar->text(), QStringLiteral("101"));
        QCOMPARE(rights.ADO_List->recordCount(), 1);
        const auto offered = [&rights] {
            TForm_MultiList list;
            rights.pConfUserList(list);
            QStringList names;
            list.ADO_MultiList->fetchAll();
            for (int row = 0; row < list.ADO_MultiList->recordCount(); ++row)
                names << list.ADO_MultiList->valueAt(row, QStringLiteral("UserName")).toString();
            return names;
        };
        QVERIFY(!offered().contains(QStringLiteral("انباردار")));
        QVERIFY(offered().contains(QStringLiteral("حسابدار")));
        rights.AclNew->trigger();
        rights.AclCellarNext->trigger();
        QVERIFY(!rights.fEditing());
        QCOMPARE(rights.MyEdit_CodeCellar->text(), QStringLiteral("102"));
        QCOMPARE(cellars.ADO_List->asString(QStringLiteral("CodeCellar")), QStringLiteral("102"));
        QCOMPARE(rights.ADO_List->recordCount(), 0);
        QVERIFY(offered().contains(QStringLiteral("انباردار")));
        rights.AclCellarFirst->trigger();
        QCOMPARE(rights.MyEdit_CodeCellar->text(), QStringLiteral("101"));
    }

    // «همه» ticks and unticks the seven rights of the row being entered and leaves «فعال» as it is; a row
    // shown unticks it.
    void allWarehouseRights()
    {
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Clr_DefineCellar (RecNo, Company, CodeCellar, NameCellar, CodeFormal) VALUES"
            " (500, 1, '101', 'مرکزی', '001')")));
        TForm_Clr_DefineCellar cellars;
        TForm_Clr_PermissionCellar rights;
        rights.pManageForm(cellars.ADO_List);
        rights.AclNew->trigger();
        QVERIFY(rights.CheckBox_Active->isChecked());
        rights.CheckBox_Active->setChecked(false);
        const auto ticked = [&rights] {
            int n = 0;
            for (QCheckBox *box : std::as_const(rights.CheckBox_Rights))
                n += box->isChecked() ? 1 : 0;
            return n;
        };
        QCOMPARE(rights.CheckBox_Rights.size(), 7);
        rights.CheckBox_All->click();
        QCOMPARE(ticked(), 7);
        QVERIFY(!rights.CheckBox_Active->isChecked());
        rights.CheckBox_All->click();
        QCOMPARE(ticked(), 0);
        rights.CheckBox_All->click();
        rights.AclUndo->trigger();
        QVERIFY(!rights.CheckBox_All->isChecked());
    }

    // Unticking a kind that the warehouse's documents use (a purchase receipt takes kind 2): the server
    // refuses the save, the window stays in its edit and the link stays.
    void warehouseKindInUse()
    {
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Clr_DefineCellarKind (RecNo, Company, CodeKind, NameKind) VALUES (2, 1, '2', "
            "'کالا');"
            "INSERT INTO Tbl_Clr_DefineCellar (RecNo, Company, CodeCellar, NameCellar, CodeFormal) VALUES "
            "(500, 1, '101', 'مرکزی', '0001');"
            "INSERT INTO Tbl_Clr_CellarKind (RecNo, Company, RefCellar, RefKind) VALUES (1, 1, 500, 1), "
            "(2, 1, 500, 2);"
            "INSERT INTO Tbl_Clr_HeadDocument (Company, RecNo, FiscalYear, IndexDocument, DocumentNo, "
            "DocumentDate, RNCellar) VALUES (1, 7000, '1403/01/01', 1002, 1, '1403/01/05', 500)")));
        {
            TForm_Clr_DefineCellar form;
            form.AclEdit->trigger();
            QVERIFY(form.fEditing());
            for (int i = 0; i < form.ListBox_Kinds->count(); ++i)
                if (form.ListBox_Kinds->item(i)->data(Qt::UserRole).toInt() == 2)
                    form.ListBox_Kinds->item(i)->setCheckState(Qt::Unchecked);
            form.AclOk->trigger();
            QVERIFY(
                fShownMessages().join(u' ').contains(QStringLiteral("در اسناد این انبار استفاده شده است.")));
            QVERIFY(form.fEditing());
        }
        QCOMPARE(fValue(QStringLiteral("SELECT string_agg(RefKind::text, ',' ORDER BY RefKind) FROM "
                                       "Tbl_Clr_CellarKind WHERE RefCellar = 500")),
                 QStringLiteral("1,2"));
        QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Clr_HeadDocument WHERE RecNo = 7000")));
    }

    // The two-unit panel over a warehouse row of 2 cartons of an item sold by the dozen with 5 % tolerance.
    void twoUnitPanel()
    {
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Clr_DefineObject (Company, RecNo, CodeObject, NameObject, RNScruple, "
            "RNSecScruple, Each, Equal, ActiveTolerance, Tolerance) VALUES "
            "(1, 1, '1000001', 'پیچ', 101, 118, 12, 1, 1, 5)")));
        DataSet rows;
        rows.setCachedUpdates(true);
        rows.setSql(QStringLiteral(
            "SELECT '1000001'::text AS CodeObject, 118 AS RNScruple, 'كارتن'::text AS NameScruple, "
            "101 AS PriScruple, 12::numeric AS Each, 1::numeric AS Equal, '2'::text AS Value, "
            "0::numeric AS PriValue, 0::numeric AS ForValue"));
        rows.open();
        TForm_Clr_SelectScruple panel;
        QVERIFY(panel.fManagerForm(&rows, true));
        panel.AclTwoExecute();
        QCOMPARE(rows.asString(QStringLiteral("PriValue")) + u'|' + rows.asString(QStringLiteral("ForValue")),
                 QStringLiteral("24|2"));
        QCOMPARE(panel.MyEdit_OneFix->text() + u'|' + panel.MyEdit_TwoFix->text(), QStringLiteral("24|2"));
        QVERIFY(!panel.MyEdit_One->isReadOnly());
        QVERIFY(panel.MyEdit_Two->isReadOnly());
        QVERIFY(!panel.AclTwo->isEnabled());
        QCOMPARE(panel.StaticText_One->text(), QStringLiteral("(25.2) .. (22.8)"));
        panel.MyEdit_One->setText(QStringLiteral("25.21"));
        panel.AclOkExecute();
        QCOMPARE(fShownMessages(), QStringList{QStringLiteral("مقدار ورودی نا معتبر است.")});
        QCOMPARE(rows.asString(QStringLiteral("PriValue")), QStringLiteral("24"));
        panel.MyEdit_One->setText(QStringLiteral("22.8"));
        panel.AclOkExecute();
        QCOMPARE(rows.asString(QStringLiteral("PriValue")), QStringLiteral("22.8"));
        // Back to the main unit: the same 2, now of the main unit.
        panel.AclOneExecute();
        QCOMPARE(rows.asString(QStringLiteral("PriValue")) + u'|' + rows.asString(QStringLiteral("ForValue")),
                 QStringLiteral("2|0.166667"));
    }

    // The group tree under a kind: children coded by the parent's code and two digits, items only of the
    // group's kind and in one group, a group with items takes no children and is not deleted.
    void groupTree()
    {
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Clr_DefineCellarKind (RecNo, Company, CodeKind, NameKind) VALUES (2, 1, '2', "
            "'قطعات');"
            "INSERT INTO Tbl_Clr_DefineObject (Company, RecNo, CodeObject, NameObject, RNScruple) VALUES"
            " (1, 1, '1000001', 'پیچ', 101), (1, 2, '2000001', 'چرخ', 101), (1, 3, '1000003', 'مهره', "
            "101)")));
        TForm_Clr_GroupObject form;
        const int root =
            fValue(QStringLiteral("SELECT RecNo FROM Tbl_Clr_DefineGroupObject WHERE CodeGroup = '1'"))
                .toInt();
        QVERIFY(form.fSelectNode(root));
        for (const QString &name : {QStringLiteral("پیچ ها"), QStringLiteral("مهره ها")}) {
            QVERIFY(form.fSelectNode(root));
            form.AclNew->trigger();
            form.MyEdit_Name->setText(name);
            form.AclOk->trigger();
        }
        QCOMPARE(fShownMessages(), QStringList());
        QCOMPARE(
            fValue(QStringLiteral(
                       "SELECT string_agg(CodeGroup || ':' || NameGroup || ':' || (Router = '{' || "
                       "? || '}{' || RecNo || '}'), ' ' ORDER BY CodeGroup) FROM Tbl_Clr_DefineGroupObject "
                       "WHERE RNChild = ?"),
                   {root, root}),
            QStringLiteral("101:پیچ ها:true 102:مهره ها:true"));
        const int group =
            fValue(QStringLiteral("SELECT RecNo FROM Tbl_Clr_DefineGroupObject WHERE CodeGroup = '101'"))
                .toInt();
        QVERIFY(form.fSelectNode(group));
        QCOMPARE(form.fAddMembers({1, 2, 1}), 1);
        QCOMPARE(form.ADO_Members->recordCount(), 1);
        // The pick list of another group offers the items of its kind that no group holds yet.
        QVERIFY(form.fSelectNode(
            fValue(QStringLiteral("SELECT RecNo FROM Tbl_Clr_DefineGroupObject WHERE CodeGroup = '102'"))
                .toInt()));
        {
            TForm_MultiList list;
            form.pConfMemberList(list);
            QCOMPARE(list.ADO_MultiList->recordCount(), 1);
            QCOMPARE(list.ADO_MultiList->asString(QStringLiteral("CodeObject")), QStringLiteral("1000003"));
        }
        QCOMPARE(form.fAddMembers({3}), 1);
        QVERIFY(form.fSelectNode(group));
        ScriptedResponder::clear();
        form.AclNew->trigger();
        QCOMPARE(fShownMessages(), QStringList{QStringLiteral("برای شاخه انتخابی کالا معرفی شده است.")});
        QVERIFY(!form.AclDelete->isEnabled());
        // The root lists the items of its whole branch, and takes no items while it has children.
        QVERIFY(form.fSelectNode(root));
        QCOMPARE(form.ADO_Members->recordCount(), 2);
        ScriptedResponder::clear();
        QCOMPARE(form.fAddMembers({1}), 0);
        QCOMPARE(fShownMessages(), QStringList{QStringLiteral("برای شاخه انتخابی زیر شاخه معرفی شده است.")});
    }

    // A new item's group: picked from the kind's tree (a group with sub-groups refused), it gives the code
    // proposal and the group path, and the save lists the item in it; a code taken meanwhile is refused
    // without a group and replaced by the group's next with one. The label's pick list offers the active
    // items under the group.
    void groupOfNewItem()
    {
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Clr_DefineGroupObject (RecNo, Company, RNChild, CodeGroup, NameGroup, Router)"
            " SELECT 900, 1, RecNo, '101', 'پیچ ها', Router || '{900}' FROM Tbl_Clr_DefineGroupObject"
            " WHERE Company = 1 AND CodeGroup = '1';"
            "INSERT INTO Tbl_Clr_DefineGroupObject (RecNo, Company, RNChild, CodeGroup, NameGroup, Router)"
            " SELECT 901, 1, RecNo, '10101', 'ریز', Router || '{901}' FROM Tbl_Clr_DefineGroupObject"
            " WHERE Company = 1 AND CodeGroup = '101';"
            "INSERT INTO Tbl_Clr_DefineGroupObject (RecNo, Company, RNChild, CodeGroup, NameGroup, Router)"
            " SELECT 902, 1, RecNo, '102', 'مهره ها', Router || '{902}' FROM Tbl_Clr_DefineGroupObject"
            " WHERE Company = 1 AND CodeGroup = '1';"
            "INSERT INTO Tbl_Clr_DefineObject (Company, RecNo, CodeObject, NameObject, RNScruple, Active) "
            "VALUES"
            " (1, 1, '1020001', 'مهره ۱', 101, 1), (1, 2, '1020002', 'مهره ۲', 101, 0),"
            " (1, 3, '1300009', 'پیچ', 101, 1)")));
        TForm_Clr_DefineObject form;
        newItem(form, QStringLiteral("مهره ۳"));
        QCOMPARE(form.MyEdit_CodeObject->text(), QStringLiteral("300010"));
        {
            TForm_Main_TreeView picker;
            form.pConfGroupPicker(picker);
            QCOMPARE(picker.Model->rowCount(), 1);
        }
        QVERIFY(!form.fTakeGroup(900));
        QCOMPARE(fShownMessages(),
                 QStringList{QStringLiteral("شاخه انتخابی دارای یک یا چند زیر شاخه می باشد!")});
        QVERIFY(form.fTakeGroup(902));
        QCOMPARE(form.MyEdit_CodeObject->text(), QStringLiteral("020003"));
        QCOMPARE(form.MyEdit_RouterObject->text(), QStringLiteral("مواد->مهره ها"));
        {
            TForm_MultiList list;
            form.pConfCodeList(list);
            QCOMPARE(list.ADO_MultiList->recordCount(), 1);
            QCOMPARE(list.ADO_MultiList->asString(QStringLiteral("CodeObject")), QStringLiteral("1020001"));
        }
        form.pTakeCode(QStringLiteral("1020001"));
        QCOMPARE(form.MyEdit_CodeObject->text(), QStringLiteral("020001"));
        // Taken: the group's next code instead.
        ScriptedResponder::clear();
        form.AclOk->trigger();
        QCOMPARE(fShownMessages(), QStringList());
        QCOMPARE(
            fValue(QStringLiteral("SELECT o.CodeObject || ':' || g.RNGroup FROM Tbl_Clr_DefineObject o JOIN "
                                  "Tbl_Clr_GroupObject g ON g.Company = o.Company AND g.RNObject = o.RecNo "
                                  "WHERE o.NameObject = 'مهره ۳'")),
            QStringLiteral("1020003:902"));
        // Without a group a taken code is refused, nothing saved.
        newItem(form, QStringLiteral("پیچ ۲"));
        form.MyEdit_CodeObject->setText(QStringLiteral("300009"));
        form.AclOk->trigger();
        QCOMPARE(fShownMessages().size(), 1);
        QVERIFY(form.fEditing());
        QCOMPARE(
            fValue(QStringLiteral("SELECT count(*) FROM Tbl_Clr_DefineObject WHERE NameObject = 'پیچ ۲'")),
            QStringLiteral("0"));
        form.AclUndo->trigger();
    }

    // A group with fixed specials asks for the new item's values once it is saved.
    void specialsOfNewItem()
    {
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Clr_DefineGroupObject (RecNo, Company, RNChild, CodeGroup, NameGroup, Router)"
            " SELECT 902, 1, RecNo, '102', 'مهره ها', Router || '{902}' FROM Tbl_Clr_DefineGroupObject"
            " WHERE Company = 1 AND CodeGroup = '1';"
            "INSERT INTO Clr.Tbl_NewDefineSpecial (RecNo, Company, SpecialName, IndexKind, LengthSpecialCode)"
            " VALUES (1, 1, 'رنگ', 4, 2) ON CONFLICT DO NOTHING;"
            "INSERT INTO Clr.Tbl_DefineGroupObjectSpec (Company, RNGroup, RNSpecial, SpecType, Priority)"
            " VALUES (1, 902, 1, 1, 1)")));
        TForm_Clr_DefineObject form;
        newItem(form, QStringLiteral("مهره"));
        QVERIFY(form.fTakeGroup(902));
        form.AclOk->trigger();
        QCOMPARE(ScriptedResponder::shownSummaries().filter(QStringLiteral("Form")),
                 QStringList{QStringLiteral("Form: ويـــــژگي کـــــالا")});
        QVERIFY(!form.fEditing());
        QVERIFY(fRun(QStringLiteral(
            "DELETE FROM Clr.Tbl_DefineGroupObjectSpec; DELETE FROM Clr.Tbl_NewDefineSpecial")));
    }

    // A second unit that a barcode counts in stays while the item is edited, as the server keeps it; the
    // specials actions show only in a company that defines specials.
    void secondUnitInUse()
    {
        QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Clr_DefineObject (Company, RecNo, CodeObject, "
                                    "NameObject, RNScruple, RNSecScruple, "
                                    "Each, Equal) VALUES (1, 1, '1000001', 'پیچ', 101, 107, 1, 100), (1, 2, "
                                    "'1000002', 'مهره', 101, 107, "
                                    "1, 50);"
                                    "INSERT INTO Tbl_Clr_ObjectBarCode (RecNo, Company, RNObject, RNScruple, "
                                    "BarCode, Priority) VALUES"
                                    " (1, 1, 1, 107, '626', 1)")));
        TForm_Clr_DefineObject form;
        QVERIFY(!form.AclSpecial->isVisible());
        QVERIFY(form.ADO_List->locate({QStringLiteral("RecNo")}, {1}));
        form.AclEdit->trigger();
        form.AclScruple->trigger();
        QVERIFY(!form.Form_ScrupleSecond->ComboBox_NameSecScruple->isEnabled());
        form.AclUndo->trigger();
        QVERIFY(form.ADO_List->locate({QStringLiteral("RecNo")}, {2}));
        form.AclEdit->trigger();
        form.AclScruple->trigger();
        QVERIFY(form.Form_ScrupleSecond->ComboBox_NameSecScruple->isEnabled());
        form.AclUndo->trigger();
    }

    // An item's title is a duplicate only with the same description: an item with specials is edited while
    // another item has its title without any.
    void titleWithDescription()
    {
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Clr_DefineObject (Company, RecNo, CodeObject, NameObject, DesObject, RNScruple) "
            "VALUES"
            " (1, 1, '1000001', 'پیچ', 'رنگ: آبی', 101), (1, 2, '1000002', 'پیچ', NULL, 101)")));
        TForm_Clr_DefineObject form;
        QVERIFY(form.ADO_List->locate({QStringLiteral("RecNo")}, {1}));
        QCOMPARE(form.MyEdit_DesObject->text(), QStringLiteral("رنگ: آبی"));
        form.AclEdit->trigger();
        QVERIFY(form.MyEdit_DesObject->isReadOnly());
        form.MyEdit_LatinNameObject->setText(QStringLiteral("Screw"));
        form.AclOk->trigger();
        QCOMPARE(fShownMessages(), QStringList());
        QCOMPARE(fValue(QStringLiteral("SELECT LatinNameObject FROM Tbl_Clr_DefineObject WHERE RecNo = 1")),
                 QStringLiteral("Screw"));
        // A new one without a description is the second item's duplicate, spaces ignored.
        newItem(form, QStringLiteral("پ یچ"));
        form.AclOk->trigger();
        QCOMPARE(fShownMessages(), QStringList{QStringLiteral("نام کالا تکراري مي باشد")});
        QVERIFY(form.fEditing());
    }

    // Places under a warehouse need the replication switch; a child is coded by its parent's code and two
    // digits; only items of a kind the warehouse holds are listed.
    void places()
    {
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Clr_DefineCellarKind (RecNo, Company, CodeKind, NameKind) VALUES (2, 1, '2', "
            "'قطعات');"
            "INSERT INTO Tbl_Clr_DefineObject (Company, RecNo, CodeObject, NameObject, RNScruple) VALUES"
            " (1, 1, '1000001', 'پیچ', 101), (1, 2, '2000001', 'چرخ', 101);"
            "INSERT INTO Tbl_Clr_DefineCellar (RecNo, Company, CodeCellar, NameCellar, CodeFormal) VALUES "
            "(500, 1, '101', 'مرکزی', '001');"
            "INSERT INTO Tbl_Clr_CellarKind (RecNo, Company, RefCellar, RefKind) VALUES (1, 1, 500, 1)")));
        const int root =
            fValue(QStringLiteral("SELECT RecNo FROM Tbl_Clr_PhysicalPlace WHERE RNCellar = 500")).toInt();
        Session.ModuleFlags.UpdateReplication = false;
        TForm_Clr_PhysicalPlace form;
        QVERIFY(form.fSelectNode(root));
        form.AclNew->trigger();
        QCOMPARE(fShownMessages(), QStringList{QStringLiteral("محل فیزیکی برای شما فعال نیست")});
        QVERIFY(!form.fEditing());
        Session.ModuleFlags.UpdateReplication = true;
        form.AclNew->trigger();
        form.MyEdit_Name->setText(QStringLiteral("قفسه الف"));
        form.AclOk->trigger();
        Session.ModuleFlags.UpdateReplication = false;
        QCOMPARE(
            fValue(QStringLiteral(
                       "SELECT CodePhysical || ':' || RNCellar FROM Tbl_Clr_PhysicalPlace WHERE RNChild = ?"),
                   {root}),
            QStringLiteral("10101:500"));
        QCOMPARE(form.fAddMembers({1, 2}), 1);
        QCOMPARE(
            fValue(QStringLiteral("SELECT string_agg(RNObject::text, ',') FROM Tbl_Clr_PhysicalPlaceObject")),
            QStringLiteral("1"));
    }

    // From the item: its group and its places, each window holding the item alone (the groups of its kind,
    // the places of warehouses that take it); the list then shows the place and the group path, and the title
    // can be made from that path.
    void groupAndPlacesOfOneItem()
    {
        QVERIFY(
            fRun(QStringLiteral("INSERT INTO Tbl_Clr_DefineCellarKind (RecNo, Company, CodeKind, NameKind) "
                                "VALUES (2, 1, '2', 'قطعات')")));
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Clr_DefineObject (Company, RecNo, CodeObject, NameObject, "
            "RNScruple) VALUES (1, 1, '1000001', 'پیچ', 101), (1, 2, '2000001', 'چرخ', 101)")));
        QVERIFY(
            fRun(QStringLiteral("INSERT INTO Tbl_Clr_DefineCellar (RecNo, Company, CodeCellar, NameCellar, "
                                "CodeFormal) VALUES (500, 1, '101', 'مرکزی', '001')")));
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Clr_CellarKind (RecNo, Company, RefCellar, RefKind) VALUES (1, 1, 500, 1)")));
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Clr_DefineGroupObject (RecNo, Company, RNChild, CodeGroup, NameGroup, Router)"
            " SELECT 900, 1, RecNo, '101', 'پیچ ها', Router || '{900}' FROM Tbl_Clr_DefineGroupObject"
            " WHERE Company = 1 AND CodeGroup = '1'")));
        {
            TForm_Clr_GroupObject groups;
            groups.pManageForm(2);
            QCOMPARE(groups.Model->fValue(groups.Model->index(0, 0), QStringLiteral("CodeGroup")).toString(),
                     QStringLiteral("2"));
            groups.pManageForm(1);
            QVERIFY(groups.fSelectNode(900));
            groups.AclAdd->trigger();
            QCOMPARE(groups.ADO_Members->recordCount(), 1);
        }
        {
            TForm_Clr_PhysicalPlace places;
            places.pManageForm(2);
            QCOMPARE(places.Model->rowCount(), 0);
            places.pManageForm(1);
            places.AclAdd->trigger();
            QCOMPARE(places.ADO_Members->asString(QStringLiteral("CodeObject")), QStringLiteral("1000001"));
        }
        QCOMPARE(fShownMessages(), QStringList());
        TForm_Clr_DefineObject form;
        QVERIFY(form.ADO_List->locate({QStringLiteral("RecNo")}, {1}));
        QCOMPARE(form.ADO_List->asString(QStringLiteral("NamePhysical")) + u'|' +
                     form.ADO_List->asString(QStringLiteral("RouterObject")),
                 QStringLiteral("مرکزی|مواد->پیچ ها"));
        form.AclEdit->trigger();
        form.AclCopyeName->trigger();
        QCOMPARE(form.MyEdit_NameObject->text(), QStringLiteral("مواد پیچ ها"));
    }

    // The picture: a JPEG is shown and stored with OK, another is refused until the shown one is removed, and
    // a removed picture is stored empty.
    void picture()
    {
        QVERIFY(
            fRun(QStringLiteral("INSERT INTO Tbl_Clr_DefineObject (Company, RecNo, CodeObject, NameObject, "
                                "RNScruple) VALUES (1, 1, '1000001', 'پیچ', 101)")));
        QTemporaryDir dir;
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::red);
        const QString jpeg = dir.filePath(QStringLiteral("a.jpg"));
        QVERIFY(image.save(jpeg, "JPG"));
        const QString text = dir.filePath(QStringLiteral("b.jpg"));
        QFile file(text);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("not a picture");
        file.close();
        const QString stored = QStringLiteral(
            "SELECT count(*) || ':' || coalesce(sum(length(Picture)), 0) FROM Tbl_Clr_PictureObject");
        {
            TForm_Clr_ObjectCompleteInfo window(1);
            QVERIFY(!window.AclOk->isEnabled());
            QVERIFY(!window.pAddPicture(text));
            QVERIFY(window.pAddPicture(jpeg));
            QVERIFY(!window.pAddPicture(jpeg));
            QCOMPARE(fShownMessages().last(), QStringLiteral("اول عکس رو حذف کن"));
            QVERIFY(window.AclOkExecute());
        }
        QCOMPARE(fValue(stored), QStringLiteral("1:%1").arg(QFileInfo(jpeg).size()));
        {
            TForm_Clr_ObjectCompleteInfo window(1);
            QVERIFY(!window.Image_Picture->pixmap().isNull());
            window.pDeletePicture();
            QVERIFY(window.AclOkExecute());
        }
        QCOMPARE(fValue(stored), QStringLiteral("1:0"));
    }

    // Deleting the selected items: those nothing holds go, each held one stays and is reported with its
    // reason.
    void deleteSelected()
    {
        QVERIFY(
            fRun(QStringLiteral("INSERT INTO Tbl_Clr_DefineObject (Company, RecNo, CodeObject, NameObject, "
                                "RNScruple) VALUES (1, 1, '1000001', 'پیچ', 101), (1, 2, '1000002', 'مهره', "
                                "101), (1, 3, '1000003', 'واشر', 101)")));
        QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Clr_ObjectBarCode (RecNo, Company, RNObject, RNScruple, "
                                    "BarCode, Priority) VALUES (1, 1, 2, 101, '6260002', 1)")));
        TForm_Clr_DefineObject form;
        form.AclSelectAll->trigger();
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        form.AclDeleteSelected->trigger();
        QCOMPARE(items(), QStringLiteral("1000002:مهره"));
        QCOMPARE(fShownMessages().last(),
                 QStringLiteral("کالاهای زیر حذف نشدند:\n1000002: برای کالای انتخابی بارکد تعریف شده است."));
        QCOMPARE(form.ADO_List->recordCount(), 1);
    }

    // A deletion the database refuses past the window's checks (a table of standard data naming the item)
    // says so first, then the server's own words; the item stays.
    void deleteRefusedByStandardData()
    {
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Clr_DefineObject (Company, RecNo, CodeObject, NameObject, RNScruple) VALUES (1, "
            "1, "
            "'1000001', 'پیچ', 101);"
            "CREATE TABLE public.Tst_StandardData (Company integer, RNObject integer, FOREIGN KEY (Company, "
            "RNObject) REFERENCES Tbl_Clr_DefineObject (Company, RecNo));"
            "INSERT INTO public.Tst_StandardData VALUES (1, 1)")));
        const auto drop = qScopeGuard([] { fRun(QStringLiteral("DROP TABLE public.Tst_StandardData")); });
        TForm_Clr_DefineObject form;
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        form.AclDelete->trigger();
        const QStringList shown = fShownMessages();
        // The question, then the two messages.
        QCOMPARE(shown.size(), 3);
        QCOMPARE(shown.at(1), QStringLiteral("برای کالای موردنظر اطلاعات استاندارد تعریف شده است"));
        QCOMPARE(shown.at(2), QStringLiteral("خطا در اجرای دستورات پایگاه داده به وجود آمده است."));
        QCOMPARE(items(), QStringLiteral("1000001:پیچ"));
        QCOMPARE(form.ADO_List->recordCount(), 1);
    }

    // In a company that is not the primary one the window neither makes nor deletes items, nor imports
    // them; it lists them by kind and edits them.
    void notThePrimaryCompany()
    {
        QVERIFY(
            fRun(QStringLiteral("INSERT INTO Tbl_Clr_DefineObject (Company, RecNo, CodeObject, NameObject, "
                                "RNScruple) VALUES (1, 1, '1000001', 'پیچ', 101)")));
        Session.CompanyIsPrimary = false;
        const auto restore = qScopeGuard([] { Session.CompanyIsPrimary = true; });
        TForm_Clr_DefineObject form;
        QVERIFY(!form.AclNew->isEnabled());
        QVERIFY(!form.AclDelete->isEnabled());
        QVERIFY(!form.AclDeleteSelected->isEnabled());
        QVERIFY(!form.AclImportFromExcel->isEnabled());
        QVERIFY(form.AclEdit->isEnabled());
        // Its items are still listed by kind.
        QVERIFY(form.ComboBox_Kind->isEnabled());
    }

    // The code column's search box takes two codes and two characters more; the other columns' boxes are
    // not held to it.
    void codeFilterLength()
    {
        QVERIFY(
            fRun(QStringLiteral("INSERT INTO Tbl_Clr_DefineObject (Company, RecNo, CodeObject, NameObject, "
                                "RNScruple) VALUES (1, 1, '1000001', 'پیچ', 101)")));
        TForm_Clr_DefineObject form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QHeaderView *header = form.MyDBGrid_List->horizontalHeader();
        const auto openFilter = [&](const char *field) {
            const int f = form.ADO_List->fieldIndex(QLatin1String(field));
            const int x = header->sectionViewportPosition(f) + header->sectionSize(f) / 2;
            QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                              QPoint(x, header->height() - TMyDBGrid::FilterBarHeight / 2));
            return form.MyDBGrid_List->findChild<TFilterMyEdit *>();
        };
        TFilterMyEdit *edit = openFilter("CodeObject");
        QVERIFY(edit && edit->isVisible());
        QCOMPARE(edit->Column->FieldName(), QStringLiteral("CodeObject"));
        QTest::keyClicks(edit, QString(20, u'1'));
        QCOMPARE(edit->text(), QString(2 * 7 + 2, u'1'));
        edit = openFilter("NameObject");
        QCOMPARE(edit->Column->FieldName(), QStringLiteral("NameObject"));
        QTest::keyClicks(edit, QString(20, u'x'));
        QCOMPARE(edit->text().size(), 20);
    }

    // The goods type goes to the selected items alone; the units window, opened while an item is entered,
    // leaves both unit boxes with the units made meanwhile and the choices they had.
    void goodsTypeOfSelectedAndUnitsWindow()
    {
        QVERIFY(
            fRun(QStringLiteral("INSERT INTO Tbl_Clr_DefineObject (Company, RecNo, CodeObject, NameObject, "
                                "RNScruple) VALUES (1, 1, '1000001', 'پیچ', 101), (1, 2, '1000002', 'مهره', "
                                "101), (1, 3, '1000003', 'واشر', 101)")));
        TForm_Clr_DefineObject form;
        QVERIFY(form.ToolButton_GoodsType->isEnabled());
        QVERIFY(!form.AclShowScruple->isEnabled());
        form.ADO_List->fetchAll();
        for (int row : {0, 2})
            form.MyDBGrid_List->selectionModel()->select(form.MyDBGrid_List->model()->index(row, 0),
                                                         QItemSelectionModel::Select |
                                                             QItemSelectionModel::Rows);
        form.ComboBox_GoodsType->setCurrentIndex(3);
        form.ToolButton_GoodsType->click();
        QCOMPARE(fShownMessages(), QStringList());
        QCOMPARE(fValue(QStringLiteral("SELECT string_agg(CodeObject || ':' || TTMS_GoodsType, ' ' ORDER BY "
                                       "CodeObject) FROM Tbl_Clr_DefineObject")),
                 QStringLiteral("1000001:3 1000002:0 1000003:3"));
        QCOMPARE(form.ADO_List->recordCount(), 3);

        form.AclEdit->trigger();
        QVERIFY(form.AclShowScruple->isEnabled());
        QVERIFY(!form.ToolButton_GoodsType->isEnabled());
        const int mainUnit = FieldBinder::fLookupKey(form.ComboBox_Scruple).toInt();
        QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Clr_DefineScruple (RecNo, Company, NameScruple) VALUES "
                                    "(900, 1, 'بسته ۱۲ تایی')")));
        ScriptedResponder::clear();
        form.AclShowScruple->trigger();
        QCOMPARE(ScriptedResponder::shownSummaries().size(), 1);
        QVERIFY(ScriptedResponder::shownSummaries().first().startsWith(QStringLiteral("Form: ")));
        QCOMPARE(FieldBinder::fLookupKey(form.ComboBox_Scruple).toInt(), mainUnit);
        for (QComboBox *box : {form.ComboBox_Scruple, form.Form_ScrupleSecond->ComboBox_NameSecScruple})
            QVERIFY(box->findData(900) >= 0);
        QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Clr_DefineScruple WHERE RecNo = 900")));
    }

    // The list shows the barcodes of the chosen priority; the choice is offered only when there are two.
    void barcodePriority()
    {
        QVERIFY(
            fRun(QStringLiteral("INSERT INTO Tbl_Clr_DefineObject (Company, RecNo, CodeObject, NameObject, "
                                "RNScruple) VALUES (1, 1, '1000001', 'پیچ', 101)")));
        QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Clr_ObjectBarCode (RecNo, Company, RNObject, RNScruple, "
                                    "BarCode, Priority) VALUES (1, 1, 1, 101, '6260001', 1)")));
        TForm_Clr_DefineObject form;
        QCOMPARE(form.fPriorities(), QList<int>{1});
        QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Clr_ObjectBarCode (RecNo, Company, RNObject, RNScruple, "
                                    "BarCode, Priority) VALUES (2, 1, 1, 101, '6260009', 2)")));
        QCOMPARE(form.fPriorities(), (QList<int>{1, 2}));
        QCOMPARE(form.ADO_List->asString(QStringLiteral("BarCode")), QStringLiteral("6260001"));
        form.pSetPriority(2);
        QCOMPARE(form.ADO_List->asString(QStringLiteral("BarCode")), QStringLiteral("6260009"));
    }

    // Both lists of the item window's print menu, by code and by barcode, preview their shipped templates.
    void printMenuTemplates_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("file");
        QTest::newRow("by code") << QStringLiteral("کد کالا") << QStringLiteral("Rep_Clr_DefineObject.fr3");
        QTest::newRow("by barcode") << QStringLiteral("بارکد")
                                    << QStringLiteral("Rep_Clr_DefineObjectBarCode.fr3");
    }
    void printMenuTemplates()
    {
        QFETCH(QString, caption);
        QFETCH(QString, file);
        QVERIFY(
            fRun(QStringLiteral("INSERT INTO Tbl_Clr_DefineObject (Company, RecNo, CodeObject, NameObject, "
                                "RNScruple) VALUES (1, 1, '1000001', 'پیچ', 101)")));
        TForm_Clr_DefineObject form;
        ScriptedResponder::queueAnswer(caption);
        form.AclPrintPreview->trigger();
        const QDir shipped(qEnvironmentVariable("TARVANEL_REPORTS"));
        QStringList previewed;
        for (const ShownDialog &shown : ScriptedResponder::shown()) {
            QVERIFY2(!shown.text.contains(QStringLiteral("فایل چاپ")), qPrintable(shown.text));
            if (shown.kind == QLatin1String("Preview")) previewed << QFileInfo(shown.text).fileName();
        }
        QCOMPARE(previewed, QStringList{file});
        QVERIFY(shipped.exists(file));
    }

    // Every report the module registers ships its template, and the template reads.
    void printTemplates()
    {
        pWarehouseConfigPrintTable();
        const QDir shipped(qEnvironmentVariable("TARVANEL_REPORTS"));
        QSqlQuery q =
            fOpenQuery(QStringLiteral("SELECT FormName FROM Tbl_Main_PrintManagement WHERE Company = 1 AND "
                                      "Code BETWEEN 1000 AND 1199"));
        int count = 0;
        while (q.next()) {
            ++count;
            ReportTemplate layout;
            QString error;
            const QString file = shipped.filePath(q.value(0).toString() + QStringLiteral(".fr3"));
            QVERIFY2(layout.loadFile(file, &error), qPrintable(file + u": " + error));
        }
        QVERIFY(count > 0);
    }
};

QTEST_MAIN(tst_DefineObject)
#include "tst_defineobject.moc"
