#include "AdministratorSession.h"
#include "TestDatabase.h"
#include "Unit_Acc_Module.h"
#include "Unit_Clr_Module.h"
#include "Unit_Clr_Settings.h"
#include "controls/MyEdit.h"
#include "controls/NavBar.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "definitions/Unit_Main_Definitions.h"
#include "documents/Unit_Clr_CellarDocumentsData.h"
#include "forms/ScriptedResponder.h"
#include "items/Unit_Clr_DefineCellar.h"
#include "items/Unit_Clr_DefineObject.h"
#include "items/Unit_Clr_ObjectBarCode.h"
#include "items/Unit_Clr_PermissionCellar.h"
#include "items/Unit_Clr_PhysicalPlace.h"
#include "session/Unit_Main_Administration.h"
#include "session/Unit_Main_Dictionary.h"
#include "session/Unit_Main_SystemManager.h"
#include "shell/Unit_Main.h"
#include "shell/Unit_Main_MenuFrame.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

// A new installation's first administrator reaches the warehouse's master-data windows from the warehouse
// menu: the module's rights come with the installation, and a company without warehouse settings works
// with the default code lengths.
class tst_WarehouseMenu : public QObject
{
    Q_OBJECT

    AdministratorSession session;

private Q_SLOTS:
    void initTestCase()
    {
        pRegisterAdministrationForms();
        pRegisterDictionaryForms();
        pRegisterDefinitionForms();
        pRegisterAccountingModule();
        pRegisterWarehouseModule();
        QVERIFY(session.fOpen());
    }

    void cleanupTestCase() { session.pClose(); }

    void items_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("caption");
        QTest::newRow("units") << "NavBar_Item_Scruple"
                               << "معرفي واحد سنجش";
        QTest::newRow("inventory kinds") << "NavBar_Item_CellarKind"
                                         << "معرفي انواع موجودي";
        QTest::newRow("warehouses") << "NavBar_Item_DefineCellar"
                                    << "انبار";
        QTest::newRow("item groups") << "NavBar_Item_GroupObject"
                                     << "گروه بندي کالاها";
        QTest::newRow("physical places") << "NavBar_Item_PhysicalPlaceObject"
                                         << "محل فيزيکي کالا";
        QTest::newRow("items") << "NavBar_Item_DefineObject"
                               << "کالا";
    }
    void items()
    {
        QFETCH(QString, item);
        QFETCH(QString, caption);
        session.mainWindow->fModuleAction(QStringLiteral("PopupMenu_Cellar"))->trigger();
        TNavBar *bar = session.mainWindow->fFrame(QStringLiteral("TFrame_Clr_Main"))->NavBar;
        TNavBarItem *link = bar->findChild<TNavBarItem *>(item);
        QVERIFY(link && !link->isHidden());
        ScriptedResponder::clear();
        link->click();
        // The modal window was shown (and answered at once), with no complaint before it.
        QCOMPARE(ScriptedResponder::shownSummaries(), QStringList{QStringLiteral("Form: ") + caption});
    }

    // The windows of items, their barcodes, warehouses and the warehouses' rights fit a 1366x768 screen; the
    // administrator opens the rights of a warehouse from the warehouse window.
    void windowsFitAndRights()
    {
        QVERIFY(UserRoles::fRun(
            QStringLiteral(
                "INSERT INTO Tbl_Clr_DefineCellar (RecNo, Company, CodeCellar, NameCellar, CodeFormal) "
                "VALUES (600, ?, '109', 'انبار آزمون', '009')"),
            {Session.CompanyCode}));
        const auto drop = qScopeGuard(
            [] { UserRoles::fRun(QStringLiteral("DELETE FROM Tbl_Clr_DefineCellar WHERE RecNo = 600")); });
        // The screen less a task bar.
        const QSize screen(1366, 768 - 32);
        TForm_Clr_DefineObject items;
        TForm_Clr_ObjectBarCode barcodes;
        TForm_Clr_DefineCellar cellars;
        TForm_Clr_PermissionCellar rights;
        for (QWidget *form : std::initializer_list<QWidget *>{&items, &barcodes, &cellars, &rights}) {
            form->setAttribute(Qt::WA_DontShowOnScreen);
            form->show();
            QVERIFY2(form->frameGeometry().width() <= screen.width() &&
                         form->frameGeometry().height() <= screen.height() &&
                         form->minimumSizeHint().width() <= screen.width() &&
                         form->minimumSizeHint().height() <= screen.height(),
                     qPrintable(form->objectName()));
            form->hide();
        }
        QVERIFY(cellars.ADO_List->locate({QStringLiteral("RecNo")}, {600}));
        QVERIFY(cellars.AclPermission->isVisible() && cellars.AclPermission->isEnabled());
        ScriptedResponder::clear();
        cellars.AclPermission->trigger();
        QCOMPARE(ScriptedResponder::shownSummaries(), QStringList{QStringLiteral("Form: حقوق دسترسي انبار")});
    }

    // Places are off for a new company. The administrator turns them on in the system manager; after the
    // next log-in the place tree takes new places, and a document row then needs its place.
    void placesTurnedOn()
    {
        // The payroll's own settings, which its tab asks for, are not this test's.
        const bool payroll = Session.ModuleFlags.ShowSalaryFee;
        Session.ModuleFlags.ShowSalaryFee = false;
        const auto restore = qScopeGuard([payroll] {
            Session.ModuleFlags.UpdateReplication = false;
            Session.ModuleFlags.ShowSalaryFee = payroll;
        });
        const auto placesOn = [] {
            return UserRoles::fValue(
                QStringLiteral("SELECT UpdateReplication FROM Main.Tbl_System WHERE Company = ?"),
                {Session.CompanyCode});
        };
        QCOMPARE(placesOn(), QStringLiteral("0"));
        for (const char *statement :
             {"INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, StartFiscalYear, EndFiscalYear) VALUES "
              "(1, ?, '1403/01/01', '1403/12/29')",
              "INSERT INTO Tbl_Clr_DefineObject (RecNo, Company, CodeObject, NameObject, RNScruple) VALUES "
              "(1, ?, "
              "'1000001', 'پیچ', 101)",
              "INSERT INTO Tbl_Clr_DefineCellar (RecNo, Company, CodeCellar, NameCellar, CodeFormal) VALUES "
              "(500, ?, '101', 'مرکزی', '001')",
              "INSERT INTO Tbl_Clr_DefineCellarKind (RecNo, Company, CodeKind, NameKind) VALUES (90, ?, '2', "
              "'کالا')",
              "INSERT INTO Tbl_Clr_CellarKind (RecNo, Company, RefCellar, RefKind) VALUES (90, ?, 500, 90)"})
            QVERIFY(UserRoles::fRun(QString::fromUtf8(statement), {Session.CompanyCode}));
        // The administrator keeps this warehouse, as its rights window would give.
        QVERIFY(UserRoles::fRun(
            QStringLiteral("INSERT INTO Tbl_Clr_PermissionCellar (RecNo, Company, RNCellar, "
                           "UserID, ViewDocument, InsertDocument) VALUES (1, ?, 500, ?, 1, 1)"),
            {Session.CompanyCode, Session.UserCode}));
        const int root = UserRoles::fValue(QStringLiteral("SELECT RecNo FROM Tbl_Clr_PhysicalPlace WHERE "
                                                          "RNCellar = 500 AND RNChild = 0"))
                             .toInt();
        {
            TForm_Clr_PhysicalPlace places;
            QVERIFY(places.fSelectNode(root));
            ScriptedResponder::clear();
            places.AclNew->trigger();
            QCOMPARE(ScriptedResponder::shownTexts(),
                     QStringList{QStringLiteral("محل فیزیکی برای شما فعال نیست")});
        }
        {
            TForm_Main_SystemManager manager;
            manager.setAttribute(Qt::WA_DontShowOnScreen);
            manager.show();
            manager.PageControl1->setCurrentIndex(TForm_Main_SystemManager::TabCellar);
            QVERIFY(!manager.CheckBox_UpdateReplication->isChecked());
            manager.AclEdit->trigger();
            manager.CheckBox_UpdateReplication->setChecked(true);
            // The company uses the fixed assets this build ships, whose settings need their start date.
            qobject_cast<QLineEdit *>(manager.fControl(QStringLiteral("AssStabilizationDate")))
                ->setText(QStringLiteral("1403/01/01"));
            ScriptedResponder::clear();
            manager.AclOk->trigger();
            QCOMPARE(ScriptedResponder::shownTexts(),
                     QStringList{QStringLiteral("جهت اعمال تغییرات از سیستم خارج شوید.")});
        }
        QCOMPARE(placesOn(), QStringLiteral("1"));
        // The next log-in copies the switch (the log-in's own tests check the copy).
        Session.ModuleFlags.UpdateReplication = true;

        TForm_Clr_PhysicalPlace places;
        QVERIFY(places.fSelectNode(root));
        places.AclNew->trigger();
        places.MyEdit_Name->setText(QStringLiteral("قفسه الف"));
        places.AclOk->trigger();
        const int shelf =
            UserRoles::fValue(QStringLiteral("SELECT RecNo FROM Tbl_Clr_PhysicalPlace WHERE RNChild = ?"),
                              {root})
                .toInt();
        QVERIFY(shelf != 0);

        const QVariantMap header{{QStringLiteral("IndexDocument"), 1002},
                                 {QStringLiteral("FiscalYear"), QStringLiteral("1403/01/01")},
                                 {QStringLiteral("DocumentDate"), QStringLiteral("1403/02/01")},
                                 {QStringLiteral("RNCellar"), 500},
                                 {QStringLiteral("RNFormal"), 7},
                                 {QStringLiteral("IndexState"), 1}};
        QVariantMap line{{QStringLiteral("RNObject"), 1},
                         {QStringLiteral("RNScruple"), 101},
                         {QStringLiteral("Value"), QStringLiteral("2")}};
        QString refusal;
        try {
            CellarDocumentsData::fSave(header, QList<QVariantMap>{line});
        } catch (const CellarDocumentRefused &e) {
            refusal = QStringLiteral("%1/%2:%3").arg(e.Code).arg(e.Line).arg(e.text);
        }
        QCOMPARE(refusal, QStringLiteral("0/1:محل فیزیکی را وارد کنید"));
        line.insert(QStringLiteral("RNPhysical"), shelf);
        QVERIFY(CellarDocumentsData::fSave(header, QList<QVariantMap>{line}).RecNo != 0);
    }

    // The warehouse settings the log-in reads: the defaults for a company without a settings row, else the
    // row's values, the sale kinds as numbers, and the fixed-asset kind's code ("0" when none).
    void warehouseSettings_data()
    {
        QTest::addColumn<QString>("row"); // the settings row's values, none when empty
        QTest::addColumn<bool>("asset");
        QTest::addColumn<QString>("read");
        QTest::newRow("no settings row") << "" << false << "1/3/7/0/false/1/true/0";
        QTest::newRow("a row") << "2, 4, 9, '3001, 3002', 1, 2, 0" << true << "2/4/9/3001,3002/true/2/false/6";
        QTest::newRow("no sale kinds") << "1, 3, 7, '', 0, 1, 1" << false << "1/3/7//false/1/true/0";
    }
    void warehouseSettings()
    {
        QFETCH(QString, row);
        QFETCH(bool, asset);
        const auto restore = qScopeGuard([] { pReadWarehouseOptions(); });
        QVERIFY(UserRoles::fRun(QStringLiteral("DELETE FROM Main.Tbl_SystemManager WHERE Company = ?"),
                                {Session.CompanyCode}));
        if (!row.isEmpty())
            QVERIFY(UserRoles::fRun(QStringLiteral("INSERT INTO Main.Tbl_SystemManager (Company, ClrLenKind, "
                                                   "ClrLenCellar, ClrLenObject, ClrSaleCode, ClrIsWeight, "
                                                   "ClrIndexImWastage, ClrControlDocumentConfirmStatus) "
                                                   "VALUES (?, %1)")
                                        .arg(row),
                                    {Session.CompanyCode}));
        QVERIFY(UserRoles::fRun(QStringLiteral("DELETE FROM Tbl_Clr_DefineCellarKind WHERE Company = ? AND "
                                               "RecNo = 960"),
                                {Session.CompanyCode}));
        if (asset)
            QVERIFY(UserRoles::fRun(QStringLiteral("INSERT INTO Tbl_Clr_DefineCellarKind (RecNo, Company, "
                                                   "CodeKind, NameKind, IsAsset) VALUES (960, ?, '6', "
                                                   "'دارایی آزمون', 1)"),
                                    {Session.CompanyCode}));
        pReadWarehouseOptions();
        QStringList kinds;
        for (int kind : std::as_const(ClrSession.ClrSaleCode))
            kinds << QString::number(kind);
        const QStringList read{QString::number(ClrSession.ClrLenKind), QString::number(ClrSession.ClrLenCellar),
                               QString::number(ClrSession.ClrLenObject), kinds.join(u','),
                               ClrSession.ClrIsWeight ? QStringLiteral("true") : QStringLiteral("false"),
                               QString::number(ClrSession.ClrIndexImWastage),
                               ClrSession.ClrControlDocumentConfirmStatus ? QStringLiteral("true")
                                                                          : QStringLiteral("false"),
                               ClrSession.AssetKindCode};
        QTEST(read.join(u'/'), "read");
        QVERIFY(UserRoles::fRun(QStringLiteral("DELETE FROM Tbl_Clr_DefineCellarKind WHERE Company = ? AND "
                                               "RecNo = 960"),
                                {Session.CompanyCode}));
    }
};

QTEST_MAIN(tst_WarehouseMenu)
#include "tst_warehousemenu.moc"
