#include "AdministratorSession.h"
#include "FormMessages.h"
#include "ListAnswer.h"
#include "PdfText.h"
#include "StoreTestData.h"
#include "TestDatabase.h"
#include "Unit_Acc_Module.h"
#include "Unit_Clr_Module.h"
#include "Unit_Sal_Module.h"
#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/NavBar.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "documents/Unit_Clr_BarcodeBox.h"
#include "forms/ScriptedResponder.h"
#include "shell/Unit_Main.h"
#include "shell/Unit_Main_MenuFrame.h"
#include "shop/Unit_Store_Document.h"
#include "text/Unit_Numbers.h"
#include "trade/Unit_Sal_TradeRowRules.h"
#include "trade/Unit_Sal_TradeRows.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QScopeGuard>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace UserRoles;

// The shop document window as a new installation's first administrator: the shop menu opens it, a cashier
// scans items by keystrokes alone (ordinary and weighed-goods labels), the rows are priced from the shop's
// declarations, and the document is saved, copied and deleted through the server's functions.
class tst_StoreDocumentWindow : public QObject
{
    Q_OBJECT

    AdministratorSession session;

    // The scanner: fast keystrokes ending in Enter, into the focused box.
    void scan(TForm_Store_Document &w, const QString &code)
    {
        w.Rows->Edit_Barcode->setFocus();
        QTest::keyClicks(w.Rows->Edit_Barcode, code);
        QTest::keyClick(w.Rows->Edit_Barcode, Qt::Key_Return);
    }

    // Shown and active, as the menu leaves it: its keys reach it.
    void showWindow(TForm_Store_Document &w)
    {
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
    }

    // Shown, a new document of customer 100 with the scans of item 1, saved registered by F2.
    void registeredDocument(TForm_Store_Document &w, int scans = 1)
    {
        showWindow(w);
        QTest::keyClick(&w, Qt::Key_F1);
        QTest::keyClicks(w.MyEdit_CustomerCode, QStringLiteral("100"));
        for (int i = 0; i < scans; ++i)
            scan(w, QStringLiteral("6260001"));
        QTest::keyClick(&w, Qt::Key_F2);
    }

    QString stored(int id)
    {
        return fValue(
            QStringLiteral("SELECT concat_ws(' | ', h.IndexStatus || ':' || h.SumTot::numeric(19,0),"
                           " (SELECT string_agg(concat_ws(':', d.RecNo_Object, d.Qty::numeric(19,3),"
                           " d.Rate::numeric(19,0)), ' ' ORDER BY d.Row) FROM Sal.Tbl_Store_DetailDocument d"
                           " WHERE d.Id_Tbl_Store_HeadDocument = h.Id)) FROM Sal.Tbl_Store_HeadDocument h"
                           " WHERE h.Id = ?"),
            {id});
    }

private Q_SLOTS:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        pRegisterAccountingModule();
        pRegisterWarehouseModule();
        pRegisterSalesModule();
        QVERIFY(session.fOpen());
        const QString company = QString::number(Session.CompanyCode);
        QVERIFY(fRun(
            QStringLiteral(
                "INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, FiscalYear, StartFiscalYear, "
                "EndFiscalYear)"
                " SELECT 9901, %1, '1403', '1403/01/01', '1403/12/29' WHERE NOT EXISTS (SELECT 1 FROM"
                " Tbl_Main_DefineFiscalYear WHERE Company = %1 AND StartFiscalYear = '1403/01/01');"
                "INSERT INTO Tbl_Clr_DefineScruple (RecNo, Company, NameScruple) VALUES (101, %1, 'عدد')"
                " ON CONFLICT DO NOTHING;"
                "INSERT INTO Tbl_Clr_DefineObject (RecNo, Company, CodeObject, NameObject, RNScruple, "
                "StylePrice, Active)"
                " VALUES (1, %1, '1001', 'پیچ', 101, 1, 1), (2, %1, '1002', 'مهره', 101, 1, 1),"
                " (3, %1, '1003', 'واشر', 101, 1, 1);"
                "INSERT INTO Tbl_Clr_ObjectBarCode (RecNo, Company, RNObject, RNScruple, BarCode, Priority)"
                " VALUES (1, %1, 1, 101, '6260001', 1), (2, %1, 2, 101, '00002', 1), (3, %1, 3, 101, "
                "'6260003', 1);"
                "INSERT INTO Sal.Tbl_DefineProcess (Company, RecNo, ProcessCode, ProcessName, IsActive, "
                "IndexTypeProcess)"
                " VALUES (%1, 1, 'P1', 'فروش', 1, 1);"
                "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona) VALUES (%1, "
                "601, '601', 'علی');"
                "INSERT INTO Sal.Tbl_DefineCustomer (Company, RecNo, CustomerCode, IsActive, RefFormal)"
                " VALUES (%1, 100, '100', 1, 601);"
                "INSERT INTO Sal.Tbl_StoreCashBox (Id, Company, Code, Name, IsActive) VALUES (1, %1, '01', "
                "'صندوق یک', 1);"
                "INSERT INTO Sal.Tbl_Store_DefaultInfo (Company, RecNo, IndexTypeProccess, Id_StoreCash, "
                "UserId)"
                " VALUES (%1, 1, 7, 1, %2);"
                "INSERT INTO Sal.Tbl_Store_DefaultInfo (Company, RecNo, IndexTypeProccess, RefProccess) "
                "VALUES (%1, 2, 1, 1);"
                "INSERT INTO Sal.Tbl_Store_Setting (Company, Barcode_Start_Len, Barcode_Standard_Len,"
                " Barcode_Integer_Weight_Len, Barcode_Decimal_Weight_Len, Barcode_Control_Len)"
                " VALUES (%1, 2, 5, 2, 3, 1);"
                "INSERT INTO Sal.Tbl_HeadSalePrice (Company, RecNo, FiscalYear, DocumentNo, StartDate, "
                "RefValuta,"
                " RefIssuant, IndexStatus, IsStore) VALUES (%1, 91, '1403/01/01', 1, '1403/01/01', 1, 1, 1, "
                "true);"
                "INSERT INTO Sal.Tbl_DetailSalePrice (Company, DRecNo, RefRecNo, Row, KindOfService, "
                "RefObject,"
                " RefScruple, LowQty, HighQty, Rate, IndexTypePrice) VALUES (%1, 9101, 91, 1, 1, 1, 101, 0, "
                "9, 1200, 1),"
                " (%1, 9102, 91, 2, 1, 2, 101, 0, 0, 800, 1);"
                "UPDATE Sal.Tbl_HeadSalePrice SET IndexStatus = 2 WHERE Company = %1 AND RecNo = 91;"
                "INSERT INTO Sal.Tbl_DefineGroupBelong (Company, RecNo, GroupCode, GroupName, "
                "IndexEffectType,"
                " IndexDistrictSale) VALUES (%1, 1, '1', 'تخفیفات', 2, 4);"
                "INSERT INTO Sal.Tbl_DefineBelong (Company, RecNo, RefGroup, BelongCode, BelongName, "
                "CalOrdering,"
                " IndexBelongType, IndexCalType, IndexDocumentUse, IndexCost, IndexAmountType, IndexRelation,"
                " IndexValue, IndexSpecial, IsActive) VALUES (%1, 22, 1, '107', 'تخفیف ویژه', 1, 2, 1, 2, 3, "
                "2, 1,"
                " 2, 1, 1), (%1, 16, 1, '108', 'مالیات ارزش افزوده', 2, 1, 2, 1, 1, 1, 1, 2, 2, 1);"
                "INSERT INTO Sal.Tbl_DefineDeliverySite (Company, RecNo, SiteCode, SiteName, IsActive)"
                " VALUES (%1, 1, '01', 'انبار مرکزی', 1), (%1, 2, '02', 'شعبه', 1);")
                .arg(company)
                .arg(Session.UserCode)));
        Session.FiscalYearNo =
            fValue(QStringLiteral("SELECT RecNo FROM Tbl_Main_DefineFiscalYear WHERE Company = ?"
                                  " AND StartFiscalYear = '1403/01/01'"),
                   {Session.CompanyCode})
                .toInt();
        Session.FiscalYearStart = QStringLiteral("1403/01/01");
        Session.FiscalYearEnd = QStringLiteral("1403/12/29");
        Session.TodaySolar = QStringLiteral("1403/02/01");
    }
    void cleanupTestCase() { session.pClose(); }
    void init() { ScriptedResponder::clear(); }

    void menuItem()
    {
        session.mainWindow->fModuleAction(QStringLiteral("PopupMenu_StoreSal"))->trigger();
        TNavBar *bar = session.mainWindow->fFrame(QStringLiteral("TFrame_Store_Main"))->NavBar;
        auto *link = bar->findChild<TNavBarItem *>(QStringLiteral("NavBar_StoreItem_ListDoc"));
        QVERIFY(link && !link->isHidden() && link->isEnabled());
        link->click();
        QCOMPARE(ScriptedResponder::shownSummaries(), QStringList{QStringLiteral("Form: اسناد فروشگاهی")});
    }

    // Ten items by scanner and keyboard only: a second scan of a barcode adds to its row, a weighed label
    // adds its weight, each row priced from the declaration; F2 saves the registered document.
    void scanAndSave()
    {
        TForm_Store_Document w;
        showWindow(w);
        QVERIFY(w.width() <= 1366 && w.height() <= 768);
        // A shop document keeps no attributes or serials of its rows, so it offers their windows not.
        for (const char *button : {"ToolButton_Specials", "AdvGlowButton_SerialObject"})
            QVERIFY(w.Rows->findChild<QToolButton *>(QLatin1String(button))->isHidden());
        QVERIFY2(w.ComboBox_Process->count() == 1 && w.ComboBox_CashBox->count() == 1,
                 qPrintable(fShownMessages().join(u'|')));
        QTest::keyClick(&w, Qt::Key_F1);
        QVERIFY(w.AclOk->isEnabled());
        QVERIFY(w.Rows->Edit_Barcode->hasFocus());
        w.MyEdit_CustomerCode->setFocus();
        QTest::keyClicks(w.MyEdit_CustomerCode, QStringLiteral("100"));
        QCOMPARE(w.vRefCustomer, 100);
        for (int i = 0; i < 8; ++i)
            scan(w, QStringLiteral("6260001"));
        scan(w, QStringLiteral("2100002012507"));
        scan(w, QStringLiteral("2100002007505"));
        // A code that names nothing adds nothing.
        scan(w, QStringLiteral("999999"));
        QCOMPARE(w.Rows->ADO_Exportation.recordCount(), 2);
        QCOMPARE(w.MyEdit_SumTot->text(), QStringLiteral("11,200"));
        QTest::keyClick(&w, Qt::Key_F2);
        QVERIFY2(!w.AclOk->isEnabled(), qPrintable(fShownMessages().join(u'|')));
        QVERIFY(w.vID > 0);
        QCOMPARE(stored(w.vID), QStringLiteral("1:11200 | 1:8.000:1200 2:2.000:800"));
        // The stored rows read back show their barcodes and units.
        w.pShowDocument(w.vID);
        QCOMPARE(w.Rows->ADO_Exportation.valueAt(0, QStringLiteral("BarCode")).toString(),
                 QStringLiteral("6260001"));
        QCOMPARE(w.Rows->ADO_Exportation.valueAt(0, QStringLiteral("NameScruple")).toString(),
                 QStringLiteral("عدد"));
        // The copy is a new pending document with the same rows; the original is deleted after its question.
        const int original = w.vID;
        w.AclCopyDocument->trigger();
        QVERIFY(w.vID != original);
        QCOMPARE(stored(w.vID), QStringLiteral("0:11200 | 1:8.000:1200 2:2.000:800"));
        const int copy = w.vID;
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        w.AclDelete->trigger();
        QCOMPARE(
            fValue(QStringLiteral("SELECT count(*) FROM Sal.Tbl_Store_HeadDocument WHERE Id = ?"), {copy}),
            QStringLiteral("0"));
    }

    // Before the first scan the window says what a new document lacks and where it is set: the customer
    // until one is typed, and a cash box when the cashier is linked to none.
    void lacksToldBeforeTheFirstScan()
    {
        {
            TForm_Store_Document w;
            showWindow(w);
            QTest::keyClick(&w, Qt::Key_F1);
            auto *lacks = w.findChild<QLabel *>(QStringLiteral("Label_Lacks"));
            QVERIFY(lacks && lacks->isVisible());
            QVERIFY2(lacks->text().startsWith(QStringLiteral("مشتری وارد نشده است")),
                     qPrintable(lacks->text()));
            w.MyEdit_CustomerCode->setFocus();
            QTest::keyClicks(w.MyEdit_CustomerCode, QStringLiteral("100"));
            QVERIFY(!lacks->isVisible());
            QTest::keyClick(&w, Qt::Key_F4);
        }
        QVERIFY(fRun(QStringLiteral(
                         "DELETE FROM Sal.Tbl_Store_DefaultInfo WHERE Company = ? AND IndexTypeProccess = 7"),
                     {Session.CompanyCode}));
        const auto relink = qScopeGuard([] {
            fRun(QStringLiteral("INSERT INTO Sal.Tbl_Store_DefaultInfo (Company, RecNo, IndexTypeProccess, "
                                "Id_StoreCash, UserId) VALUES (?, 1, 7, 1, ?)"),
                 {Session.CompanyCode, Session.UserCode});
        });
        {
            TForm_Store_Document w;
            showWindow(w);
            auto *lacks = w.findChild<QLabel *>(QStringLiteral("Label_Lacks"));
            QVERIFY(lacks->isVisible());
            QVERIFY2(
                lacks->text().contains(QStringLiteral("شما به هیچ صندوق فروشگاهی متصل نیستید: کاربر را در "
                                                      "«فروش فروشگاهی» → «صندوق فروشگاهی و POS» → «تعریف "
                                                      "صندوق فروشگاهی» به صندوق اضافه کنید.")),
                qPrintable(lacks->text()));
        }
        // The user's default warehouse that is none of the shop's: the save would refuse the basket for
        // want of a warehouse, so the window says so first, and where the shop's warehouses are added.
        QVERIFY(
            fRun(QStringLiteral("INSERT INTO Tbl_Clr_DefineCellar (Company, RecNo, CodeCellar, NameCellar, "
                                "Active) VALUES (?, 7001, '701', 'فروشگاه', 1)"),
                 {Session.CompanyCode}));
        QVERIFY(
            fRun(QStringLiteral("INSERT INTO Sal.Tbl_Store_DefaultUserInfo (Company, UserId, RecNo_Cellar) "
                                "VALUES (?, ?, 7001)"),
                 {Session.CompanyCode, Session.UserCode}));
        const auto unset = qScopeGuard([] {
            fRun(QStringLiteral("DELETE FROM Sal.Tbl_Store_DefaultUserInfo WHERE Company = ?"),
                 {Session.CompanyCode});
            fRun(QStringLiteral("DELETE FROM Tbl_Clr_DefineCellar WHERE Company = ? AND RecNo = 7001"),
                 {Session.CompanyCode});
        });
        TForm_Store_Document w;
        showWindow(w);
        QTest::keyClick(&w, Qt::Key_F1);
        auto *lacks = w.findChild<QLabel *>(QStringLiteral("Label_Lacks"));
        QVERIFY(lacks->isVisible());
        QVERIFY2(
            lacks->text().contains(QStringLiteral("انبار فروشگاهی نیست: انبار را در «فروش فروشگاهی» → "
                                                  "«تنظیمات فروشگاهی» → «تنظیمات سیستم» → «تنظیمات کاربر در "
                                                  "فرم فروشگاهی» با «افزودن انبار» اضافه کنید")),
            qPrintable(lacks->text()));
        QTest::keyClick(&w, Qt::Key_F4);
    }

    // A packed item's EAN-13 as long as the weighed layout (13 here) whose item part names no item is read
    // whole: the scan adds the item, a second scan one more of it.
    void packedBarcodeOfWeighedLength()
    {
        QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Clr_ObjectBarCode (RecNo, Company, RNObject, RNScruple,"
                                    " BarCode, Priority) VALUES (4, ?, 3, 101, '6260003000012', 2)"),
                     {Session.CompanyCode}));
        TForm_Store_Document w;
        showWindow(w);
        QTest::keyClick(&w, Qt::Key_F1);
        scan(w, QStringLiteral("6260003000012"));
        scan(w, QStringLiteral("6260003000012"));
        QCOMPARE(w.Rows->ADO_Exportation.recordCount(), 1);
        QCOMPARE(w.Rows->ADO_Exportation.value(QStringLiteral("RNObject")).toInt(), 3);
        QCOMPARE(w.Rows->ADO_Exportation.value(QStringLiteral("Qty")).toDouble(), 2.0);
        // Read whole at once: no word of a barcode not found first.
        QCOMPARE(fShownMessages(), QStringList());
        QTest::keyClick(&w, Qt::Key_F4);
        QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Clr_ObjectBarCode WHERE Company = ? AND RecNo = 4"),
                     {Session.CompanyCode}));
    }

    // The cashier settles a registered document by its key, F12, as by the toolbar's button.
    void settleByKey()
    {
        TForm_Store_Document w;
        registeredDocument(w);
        QVERIFY2(w.vID > 0, qPrintable(fShownMessages().join(u'|')));
        ScriptedResponder::clear();
        QTest::keyClick(&w, Qt::Key_F12);
        QCOMPARE(ScriptedResponder::shownSummaries(),
                 QStringList{QStringLiteral("Form: پرداخت و تسویه فاکتور")});
    }

    // «حساب مشتری» shows the customer's own statement in the turnover window, while the document
    // being entered keeps its rows.
    void customerStatement()
    {
        TForm_Store_Document w;
        registeredDocument(w);
        QVERIFY2(w.vID > 0, qPrintable(fShownMessages().join(u'|')));
        QTest::keyClick(&w, Qt::Key_F1);
        QTest::keyClicks(w.MyEdit_CustomerCode, QStringLiteral("100"));
        scan(w, QStringLiteral("6260001"));
        ScriptedResponder::clear();
        w.AclcustomerAccount->trigger();
        QCOMPARE(ScriptedResponder::shownSummaries(), QStringList{QStringLiteral("Form: صورت وضعیت - علی")});
        QCOMPARE(w.Rows->ADO_Exportation.recordCount(), 1);
        QTest::keyClick(&w, Qt::Key_F4);
    }

    // The discounts panel (F11, Enter): ten percent off every row, valued by the server, kept by the save.
    void discount()
    {
        TForm_Store_Document w;
        showWindow(w);
        QTest::keyClick(&w, Qt::Key_F1);
        QTest::keyClicks(w.MyEdit_CustomerCode, QStringLiteral("100"));
        for (int i = 0; i < 5; ++i)
            scan(w, QStringLiteral("6260001"));
        QCOMPARE(w.MyEdit_SumTot->text(), QStringLiteral("6,000"));
        QTest::keyClick(&w, Qt::Key_F11);
        QVERIFY(w.Panel_Belong->isVisible());
        QTest::keyClicks(w.MyEdit_BelongValue, QStringLiteral("10"));
        QTest::keyClick(w.MyEdit_BelongValue, Qt::Key_Return);
        QVERIFY2(!w.Panel_Belong->isVisible(), qPrintable(fShownMessages().join(u'|')));
        QCOMPARE(w.MyEdit_SumDeduct->text(), QStringLiteral("600"));
        QCOMPARE(w.MyEdit_SumTot->text(), QStringLiteral("5,400"));
        // A further scan: the percent follows the row's new amount.
        scan(w, QStringLiteral("6260001"));
        QCOMPARE(w.MyEdit_SumDeduct->text(), QStringLiteral("720"));
        // «لیست عوامل فاکتور» lists the rows' factors as the buffer holds them.
        QString factors;
        pAnswerNextList([&factors](TForm_MultiList &list) {
            factors = fListShown(list, {QStringLiteral("CodeObject"), QStringLiteral("BelongCode"),
                                        QStringLiteral("AmountBelong")});
            return false;
        });
        w.AclBelongList->trigger();
        QCOMPARE(factors, QStringLiteral("ليست  عوامل فاکتور:1001 107 720.0000"));
        QTest::keyClick(&w, Qt::Key_F2);
        QVERIFY2(!w.AclOk->isEnabled(), qPrintable(fShownMessages().join(u'|')));
        QCOMPARE(
            fValue(QStringLiteral("SELECT concat_ws(' ', SumAmount::numeric(19,0), SumDeduct::numeric(19,0),"
                                  " SumTot::numeric(19,0)) FROM Sal.Tbl_Store_HeadDocument WHERE Id = ?"),
                   {w.vID}),
            QStringLiteral("7200 720 6480"));
    }

    // A new document starts with the user's default customer, while that customer is active, and seller.
    void userDefaults_data()
    {
        QTest::addColumn<int>("active");
        QTest::addColumn<QString>("customer");
        QTest::newRow("active customer") << 1 << QStringLiteral("100");
        QTest::newRow("inactive customer") << 0 << QString();
    }
    void userDefaults()
    {
        QFETCH(int, active);
        QFETCH(QString, customer);
        QVERIFY(fRun(QStringLiteral("INSERT INTO Sal.Tbl_DefineSeller (Company, RecNo, SellerCode, RNPersona,"
                                    " IsActive) VALUES (%1, 50, '050', 601, 1) ON CONFLICT DO NOTHING;"
                                    "INSERT INTO Sal.Tbl_Store_DefaultUserInfo (Company, UserId, RecNo_Customer,"
                                    " RecNo_Seller) VALUES (%1, %2, 100, 50);"
                                    "UPDATE Sal.Tbl_DefineCustomer SET IsActive = %3 WHERE Company = %1 AND RecNo = 100")
                         .arg(Session.CompanyCode)
                         .arg(Session.UserCode)
                         .arg(active)));
        const auto restore = qScopeGuard([] {
            QVERIFY(fRun(QStringLiteral("DELETE FROM Sal.Tbl_Store_DefaultUserInfo WHERE Company = %1;"
                                        "UPDATE Sal.Tbl_DefineCustomer SET IsActive = 1 WHERE Company = %1 AND RecNo = 100")
                             .arg(Session.CompanyCode)));
        });
        TForm_Store_Document w;
        showWindow(w);
        QTest::keyClick(&w, Qt::Key_F1);
        QCOMPARE(w.MyEdit_CustomerCode->text(), customer);
        QCOMPARE(w.vRefCustomer, active ? 100 : 0);
        QCOMPARE(w.MyEdit_SellerCode->text(), QStringLiteral("050"));
        QCOMPARE(w.MyEdit_SellerName->text(), QStringLiteral("علی"));
        w.AclUndo->trigger();
    }

    // A row's typed warehouse is taken only when it is one of the shop's warehouses.
    void rowWarehouse_data()
    {
        QTest::addColumn<bool>("shop");
        QTest::newRow("a shop warehouse") << true;
        QTest::newRow("another warehouse") << false;
    }
    void rowWarehouse()
    {
        QFETCH(bool, shop);
        QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Clr_DefineCellar (Company, RecNo, CodeCellar, NameCellar, "
                                    "Active, IsAmani) VALUES (%1, 7002, '702', 'فروشگاه دو', 1, 0);"
                                    "INSERT INTO Tbl_Clr_PermissionCellar (RecNo, Company, RNCellar, UserID,"
                                    " ViewDocument, InsertDocument, Active) VALUES (7002, %1, 7002, %2, 1, 1, 1)")
                         .arg(Session.CompanyCode)
                         .arg(Session.UserCode)));
        if (shop)
            QVERIFY(fRun(QStringLiteral("INSERT INTO Sal.Tbl_Store_DefaultInfo (Company, RecNo, IndexTypeProccess,"
                                        " RefCellar) VALUES (?, 90, 2, 7002)"),
                         {Session.CompanyCode}));
        const auto restore = qScopeGuard([] {
            QVERIFY(fRun(QStringLiteral("DELETE FROM Sal.Tbl_Store_DefaultInfo WHERE Company = %1 AND RecNo = 90;"
                                        "DELETE FROM Tbl_Clr_PermissionCellar WHERE Company = %1 AND RecNo = 7002;"
                                        "DELETE FROM Tbl_Clr_DefineCellar WHERE Company = %1 AND RecNo = 7002")
                             .arg(Session.CompanyCode)));
        });
        TForm_Store_Document w;
        showWindow(w);
        QTest::keyClick(&w, Qt::Key_F1);
        QTest::keyClicks(w.MyEdit_CustomerCode, QStringLiteral("100"));
        scan(w, QStringLiteral("6260001"));
        DataSet &rows = w.Rows->ADO_Exportation;
        rows.edit();
        rows.setValue(QStringLiteral("CodeCellar"), QStringLiteral("702"));
        rows.post();
        QCOMPARE(w.Rows->fFillRow(QStringLiteral("Cellar")), shop);
        QCOMPARE(rows.value(QStringLiteral("RNCellar")).toInt(), shop ? 7002 : 0);
        QTest::keyClick(&w, Qt::Key_F4);
    }

    // The wireless scanner's command code saves the document entered as pending; scanned again while
    // browsing, it starts the next document.
    void scannerCommand()
    {
        QVERIFY(fRun(QStringLiteral("UPDATE Sal.Tbl_Store_Setting SET UseWireLessBarcodeReader = 1,"
                                    " InsertRecordBarcode = '9990001' WHERE Company = ?"),
                     {Session.CompanyCode}));
        TForm_Store_Document w;
        showWindow(w);
        QTest::keyClick(&w, Qt::Key_F1);
        QTest::keyClicks(w.MyEdit_CustomerCode, QStringLiteral("100"));
        scan(w, QStringLiteral("6260001"));
        scan(w, QStringLiteral("9990001"));
        QVERIFY2(!w.AclOk->isEnabled() && w.vID > 0, qPrintable(fShownMessages().join(u'|')));
        QCOMPARE(stored(w.vID), QStringLiteral("0:1200 | 1:1.000:1200"));
        scan(w, QStringLiteral("9990001"));
        QVERIFY(w.AclOk->isEnabled());
        QCOMPARE(w.vID, 0);
        QVERIFY(fRun(
            QStringLiteral("UPDATE Sal.Tbl_Store_Setting SET UseWireLessBarcodeReader = 0 WHERE Company = ?"),
            {Session.CompanyCode}));
    }

    // An item nobody priced: a registered document asks whether to go on; Yes saves it without the price,
    // No keeps the window entering it and says which row has none.
    void zeroPrice_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("saved");
        QTest::newRow("yes") << "Yes" << true;
        QTest::newRow("no") << "No" << false;
    }
    void zeroPrice()
    {
        QFETCH(QString, answer);
        QFETCH(bool, saved);
        TForm_Store_Document w;
        showWindow(w);
        QTest::keyClick(&w, Qt::Key_F1);
        QTest::keyClicks(w.MyEdit_CustomerCode, QStringLiteral("100"));
        scan(w, QStringLiteral("6260001"));
        scan(w, QStringLiteral("6260003"));
        ScriptedResponder::clear();
        for (int i = 0; i < 4; ++i)
            ScriptedResponder::queueAnswer(answer);
        QTest::keyClick(&w, Qt::Key_F2);
        const QStringList shown = ScriptedResponder::shownTexts();
        QVERIFY2(!w.AclOk->isEnabled() == saved, qPrintable(shown.join(u'|')));
        QVERIFY2(shown.join(u'|').contains(QStringLiteral("در ردیف 2")), qPrintable(shown.join(u'|')));
        if (saved)
            QCOMPARE(stored(w.vID), QStringLiteral("1:1200 | 1:1.000:1200 3:1.000:0"));
        else
            QCOMPARE(shown.last(), QStringLiteral("در ردیف 2 نرخ ریالی وارد نشده!"));
    }

    // The registered document prints (F9) through the shop's shipped template, with its rows and its total
    // in words; a pending one does not print.
    void printedInvoice()
    {
        TForm_Store_Document w;
        registeredDocument(w, 2);
        QVERIFY(w.AclPrinting->isEnabled());
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("invoice.pdf"));
        ScriptedResponder::queueAnswer(pdf);
        QTest::keyClick(&w, Qt::Key_F9);
        const QString text = fPdfText(pdf).simplified();
        for (const QString &shown : QStringList{QStringLiteral("پیچ"), QStringLiteral("2,400"),
                                                fNumToWords(QStringLiteral("2400"), QStringLiteral("Rial"))})
            QVERIFY2(text.contains(fFoldedText(shown.simplified())), qPrintable(shown + u'\n' + text));
    }

    // The custom header items: a visible one left empty stops the save with its caption; two of one kind
    // write one column, the later winning; a hidden one is neither asked nor written.
    void customItems()
    {
        QVERIFY(fRun(
            QStringLiteral("UPDATE Sal.Tbl_Store_Setting SET CustomItem1_Index = 3, CustomItem1_Caption ="
                           " 'محل تحویل', CustomItem2_Index = 3, CustomItem2_Caption = 'محل دوم',"
                           " CustomItem3_Index = 0 WHERE Company = ?"),
            {Session.CompanyCode}));
        TForm_Store_Document w;
        showWindow(w);
        QVERIFY(w.ComboBox_Custom[0]->isVisible() && w.ComboBox_Custom[1]->isVisible());
        QVERIFY(!w.ComboBox_Custom[2]->isVisible());
        QTest::keyClick(&w, Qt::Key_F1);
        QTest::keyClicks(w.MyEdit_CustomerCode, QStringLiteral("100"));
        scan(w, QStringLiteral("6260001"));
        ScriptedResponder::clear();
        QTest::keyClick(&w, Qt::Key_F2);
        QVERIFY(w.AclOk->isEnabled());
        QCOMPARE(fShownMessages(), QStringList{QStringLiteral("لطفا محل تحویل را وارد کنيد.")});
        w.ComboBox_Custom[0]->setCurrentIndex(w.ComboBox_Custom[0]->findData(1));
        w.ComboBox_Custom[1]->setCurrentIndex(w.ComboBox_Custom[1]->findData(2));
        QTest::keyClick(&w, Qt::Key_F2);
        QVERIFY2(!w.AclOk->isEnabled(), qPrintable(fShownMessages().join(u'|')));
        QCOMPARE(
            fValue(QStringLiteral("SELECT RecNo_DeliverySite FROM Sal.Tbl_Store_HeadDocument WHERE Id = ?"),
                   {w.vID}),
            QStringLiteral("2"));
        QVERIFY(fRun(
            QStringLiteral("UPDATE Sal.Tbl_Store_Setting SET CustomItem1_Index = 0, CustomItem2_Index = 0"
                           " WHERE Company = ?"),
            {Session.CompanyCode}));
    }

    // Automatic tax: every scan values the tax of the rows at their declared percent, after the discount.
    void automaticTax()
    {
        QVERIFY(fRun(
            QStringLiteral("UPDATE Sal.Tbl_Store_Setting SET AutoCalcTollAnTaxIndex = 2, RecNoBelongTax = 16"
                           " WHERE Company = ?"),
            {Session.CompanyCode}));
        TForm_Store_Document w;
        showWindow(w);
        QVERIFY(fTradeColumnShown(w.Rows->fSettings(), tcAAmountBelong));
        QTest::keyClick(&w, Qt::Key_F1);
        QTest::keyClicks(w.MyEdit_CustomerCode, QStringLiteral("100"));
        scan(w, QStringLiteral("6260001"));
        scan(w, QStringLiteral("00002"));
        // 9% of 1200; the second item is declared without tax.
        QCOMPARE(w.MyEdit_SumAdd->text(), QStringLiteral("108"));
        QCOMPARE(w.MyEdit_SumTot->text(), QStringLiteral("2,108"));
        QTest::keyClick(&w, Qt::Key_F2);
        QVERIFY2(!w.AclOk->isEnabled(), qPrintable(fShownMessages().join(u'|')));
        QCOMPARE(fValue(QStringLiteral(
                            "SELECT SumAdd::numeric(19,0) FROM Sal.Tbl_Store_HeadDocument WHERE Id = ?"),
                        {w.vID}),
                 QStringLiteral("108"));
        QVERIFY(fRun(QStringLiteral(
                         "UPDATE Sal.Tbl_Store_Setting SET AutoCalcTollAnTaxIndex = 0, RecNoBelongTax = NULL"
                         " WHERE Company = ?"),
                     {Session.CompanyCode}));
    }

    // The side menu opens the other modules' windows as the shell's menu does.
    void sideMenu()
    {
        TForm_Store_Document w;
        showWindow(w);
        auto *price = w.findChild<QAction *>(QStringLiteral("StoreSalePrice"));
        QVERIFY(price && price->isEnabled());
        price->trigger();
        QCOMPARE(ScriptedResponder::shownSummaries().size(), 1);
        QVERIFY2(ScriptedResponder::shownSummaries().first().startsWith(QLatin1String("Form: ")),
                 qPrintable(ScriptedResponder::shownSummaries().join(u'|')));
    }

    // «لیست اسناد تایید شده»: nothing while the chosen process has no sale form; then that form's document
    // window of the process, shown modally.
    void confirmedList()
    {
        TForm_Store_Document w;
        showWindow(w);
        auto *list = w.findChild<QAction *>(QStringLiteral("AclConfirmedList"));
        QVERIFY(list && list->isEnabled());
        QCOMPARE(list->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_R));
        list->trigger();
        QCOMPARE(ScriptedResponder::shownSummaries(), QStringList());
        QVERIFY(fRun(QStringLiteral("INSERT INTO Sal.Tbl_DefineForm (Company, RecNo, IndexKind, FormCode, "
                                    "FormName) VALUES (%1, 71, 3001, '71', 'فاکتور فروشگاه'), (%1, 72, 3002, "
                                    "'72', 'حواله فروشگاه');"
                                    "INSERT INTO Sal.Tbl_ProcessForm (Company, RecNo, RefProcess, RefForm, "
                                    "Priority) VALUES (%1, 71, 1, 72, 2), (%1, 72, 1, 71, 1)")
                         .arg(Session.CompanyCode)));
        list->trigger();
        QCOMPARE(ScriptedResponder::shownSummaries(),
                 QStringList{QStringLiteral("Form: فروش _ فاکتور فروشگاه")});
        QVERIFY(fRun(QStringLiteral("DELETE FROM Sal.Tbl_ProcessForm WHERE RecNo IN (71, 72);"
                                    "DELETE FROM Sal.Tbl_DefineForm WHERE RecNo IN (71, 72)")));
    }

    // What a shown document allows by its state: settled, it prints and settles but is neither edited nor
    // deleted; sent to sales, editing and deleting are refused with the window's message.
    void states_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("actions");
        QTest::newRow("pending") << "IndexStatus = 0"
                                 << "edit delete copy send";
        QTest::newRow("registered") << "IndexStatus = 1"
                                    << "edit delete copy print settle send";
        QTest::newRow("settled") << "settled"
                                 << "copy print settle";
        QTest::newRow("sent to sales") << "AdvertNo = 1"
                                       << "edit delete copy print settle take-back deliver";
    }
    void states()
    {
        QFETCH(QString, change);
        QFETCH(QString, actions);
        TForm_Store_Document w;
        registeredDocument(w);
        const int id = w.vID;
        QVERIFY(id > 0);
        // Settled through the settlement's own steps: its status is what its lines pay.
        QVERIFY(
            fRun(change == QLatin1String("settled")
                     ? StoreTestData::fSettledBy(0, Session.CompanyCode).arg(id)
                     : QStringLiteral(
                           "SELECT Main.SP_SwitchRule(r, true) FROM unnest(ARRAY['Sal.StoreSettle',"
                           " 'Sal.StoreAdvert']) r; UPDATE Sal.Tbl_Store_HeadDocument SET %1 WHERE Id = %2")
                           .arg(change)
                           .arg(id)));
        w.pShowDocument(id);
        QStringList enabled;
        for (const auto &[name, action] :
             std::initializer_list<std::pair<const char *, QAction *>>{{"edit", w.AclEdit},
                                                                       {"delete", w.AclDelete},
                                                                       {"copy", w.AclCopyDocument},
                                                                       {"print", w.AclPrinting},
                                                                       {"settle", w.AclRecieve},
                                                                       {"send", w.AclSendDocToSale},
                                                                       {"take-back", w.AclDeleteSaleDoc},
                                                                       {"deliver", w.AclSendDocCellar}})
            if (action->isEnabled()) enabled << QLatin1String(name);
        QCOMPARE(enabled.join(u' '), actions);
        QCOMPARE(w.AclShowDocCellar->isEnabled(), w.AclSendDocCellar->isEnabled());
        if (!w.AclSendDocCellar->isEnabled()) {
            // A document not sent to sales has no delivery to issue.
            ScriptedResponder::clear();
            w.AclSendDocCellarExecute();
            QCOMPARE(fShownMessages(),
                     QStringList{QStringLiteral("فاکتور انتخابی در وضعیت تایید قرار ندارد!")});
        }
        if (change.startsWith(QLatin1String("AdvertNo"))) {
            ScriptedResponder::clear();
            w.AclEdit->trigger();
            QVERIFY(!w.AclOk->isEnabled());
            QCOMPARE(fShownMessages(), QStringList{QStringLiteral("سند در وضعیت تایید قرار دارد!")});
        }
    }
};

QTEST_MAIN(tst_StoreDocumentWindow)
#include "tst_storedocumentwindow.moc"
