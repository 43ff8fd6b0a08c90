#include "AdministratorSession.h"
#include "FormMessages.h"
#include "ListAnswer.h"
#include "ShopSetupTestData.h"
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
#include "forms/ScriptedResponder.h"
#include "shell/Unit_Main.h"
#include "shell/Unit_Main_MenuFrame.h"
#include "shop/CustomerFind.h"
#include "shop/Unit_Store_CashBox.h"
#include "shop/Unit_Store_POS.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QScopeGuard>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTest>

using namespace UserRoles;

// The shop's set-up windows as a new installation's first administrator: the shop menu opens them, and
// what they save goes through the server's functions under the administrator's own role.
class tst_ShopSetupWindows : public QObject
{
    Q_OBJECT

    AdministratorSession session;

    QString company() const { return QString::number(Session.CompanyCode); }

private Q_SLOTS:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        pRegisterAccountingModule();
        pRegisterWarehouseModule();
        pRegisterSalesModule();
        QVERIFY(session.fOpen());
        QVERIFY(Session.CompanyIsPrimary);
        QVERIFY(fRun(
            QStringLiteral(
                "INSERT INTO Tbl_Acc_DefineAccountBank (Company, RecNo, CodeAccount, NumberAccount, Active) "
                "VALUES"
                " (%1, 10, '01', '111-1', 1);"
                "INSERT INTO Sal.Tbl_DefineProcess (Company, RecNo, ProcessCode, ProcessName, IsActive) "
                "VALUES"
                " (%1, 1, 'P1', 'فروش', 1), (%1, 2, 'P2', 'فروشگاه', 1);"
                "INSERT INTO Tbl_Clr_DefineCellar (Company, RecNo, CodeCellar, NameCellar, Active) VALUES"
                " (%1, 500, '01', 'انبار یک', 1);")
                .arg(company())));
    }

    void cleanupTestCase()
    {
        ShopSetupTestData::pDropSuperuser();
        session.pClose();
    }

    void init() { ScriptedResponder::clear(); }

    void menuItems_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("summary");
        QTest::newRow("settings") << "NavBar_StoreItem_Setting"
                                  << "Form: تنظيمات سيستم فروش فروشگاهي";
        QTest::newRow("cash boxes") << "NavBar_StoreItem_Cash"
                                    << "Form: معرفی صندوق فروشگاهی";
        QTest::newRow("terminals") << "NavBar_StoreItem_POS"
                                   << "Form: تعریف دستگاه کارت خوان(POS)";
    }
    void menuItems()
    {
        QFETCH(QString, item);
        QFETCH(QString, summary);
        session.mainWindow->fModuleAction(QStringLiteral("PopupMenu_StoreSal"))->trigger();
        TNavBar *bar = session.mainWindow->fFrame(QStringLiteral("TFrame_Store_Main"))->NavBar;
        auto *link = bar->findChild<TNavBarItem *>(item);
        QVERIFY2(link && !link->isHidden() && link->isEnabled(), qPrintable(item));
        ScriptedResponder::clear();
        link->click();
        QCOMPARE(ScriptedResponder::shownSummaries(), QStringList{summary});
    }

    // A box is made, refused a second time under its code, given a user and taken away again, with its link.
    void cashBoxWindow()
    {
        TForm_Store_CashBox window;
        window.AclNew->trigger();
        QVERIFY(window.AclOk->isEnabled());
        QVERIFY(!window.AclAddUser->isEnabled());
        window.MyEdit_Code->setText(QStringLiteral("01"));
        window.MyEdit_Name->setText(QStringLiteral("صندوق یک"));
        window.MyEdit_DateOpen->setText(QStringLiteral("1405/01/01"));
        window.AclOk->trigger();
        QVERIFY2(!window.AclOk->isEnabled(), qPrintable(fShownMessages().join(u'\n')));
        QCOMPARE(fValue(QStringLiteral("SELECT concat_ws(',', Code, Name, DateOpen, IsActive) FROM"
                                       " Sal.Tbl_StoreCashBox WHERE Company = ?"),
                        {Session.CompanyCode}),
                 QStringLiteral("01,صندوق یک,1405/01/01,1"));

        window.AclNew->trigger();
        window.MyEdit_Code->setText(QStringLiteral("01"));
        window.MyEdit_Name->setText(QStringLiteral("صندوق دو"));
        ScriptedResponder::clear();
        window.AclOk->trigger();
        QVERIFY(window.AclOk->isEnabled());
        QCOMPARE(fShownMessages(), QStringList{QStringLiteral("کد صندوق تکراري مي باشد")});
        window.AclUndo->trigger();

        QVERIFY(window.AclAddUser->isEnabled());
        window.pAddUser(Session.UserCode);
        QCOMPARE(window.ADO_CashUsers->recordCount(), 1);
        QCOMPARE(fValue(QStringLiteral("SELECT string_agg(Code, ',') FROM Sal.Fun_Store_UserCashBoxes(?)"),
                        {Session.CompanyCode}),
                 QStringLiteral("01"));
        QString mine;
        QCOMPARE(
            fUserMessage(QStringLiteral("SELECT string_agg(Code, ',') FROM Sal.Fun_Store_UserCashBoxes(?)"),
                         {Session.CompanyCode}, &mine),
            QString());
        QCOMPARE(mine, QStringLiteral("01"));
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        window.AclRemoveUser->trigger();
        QCOMPARE(window.ADO_CashUsers->recordCount(), 0);
        window.pAddUser(Session.UserCode);
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        window.AclDelete->trigger();
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Sal.Tbl_StoreCashBox")), QStringLiteral("0"));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Sal.Tbl_Store_DefaultInfo")),
                 QStringLiteral("0"));

        // Outside the primary company boxes are only edited.
        Session.CompanyIsPrimary = false;
        TForm_Store_CashBox other;
        QVERIFY(!other.AclNew->isEnabled());
        QVERIFY(!other.AclDelete->isEnabled());
        QVERIFY(!other.AclAddUser->isEnabled());
        Session.CompanyIsPrimary = true;
    }

    // The shop's user list opens over its owner's middle, wide enough for its two columns (it opened at the
    // screen's left edge, squeezed), and gives the chosen user.
    void userPickerOverItsOwner()
    {
        TForm_Store_CashBox window;
        window.move(300, 100);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QRect placed;
        int columns = 0;
        QString user;
        pAnswerNextList([&](TForm_MultiList &list) {
            placed = list.frameGeometry();
            columns = list.MyDBGrid_ListMulti->horizontalHeader()->length();
            user = list.ADO_MultiList->asString(QStringLiteral("UserName"));
            return true;
        });
        // The list itself is shown (the responder stands in for messages only).
        ScriptedResponder::stop();
        const auto [userId, userName] = fPickShopUser(&window, QString());
        ScriptedResponder::start();
        QVERIFY(userId > 0);
        QCOMPARE(userName, user);
        QVERIFY2(qAbs(placed.center().x() - window.frameGeometry().center().x()) < 40,
                 qPrintable(QStringLiteral("%1 %2").arg(placed.x()).arg(window.x())));
        QVERIFY2(placed.width() >= columns,
                 qPrintable(QStringLiteral("%1 < %2").arg(placed.width()).arg(columns)));
    }

    // A terminal is saved with its account and shown with it; one a settlement line names is not edited.
    void terminalWindow()
    {
        TForm_Store_POS window;
        window.AclNew->trigger();
        ScriptedResponder::clear();
        window.AclOk->trigger();
        QCOMPARE(fShownMessages(), QStringList{QStringLiteral("لطفا نام حساب بانکی را وارد کنيد.")});
        window.pSetAccount(10, QStringLiteral("111-1"), QStringLiteral("111-1"));
        window.MyEdit_Serial->setText(QStringLiteral("SN-1"));
        window.MyEdit_Terminal->setText(QStringLiteral("T-7"));
        window.MyEdit_IP->setText(QStringLiteral("10.0.0.9"));
        window.AclOk->trigger();
        QVERIFY2(!window.AclOk->isEnabled(), qPrintable(fShownMessages().join(u'\n')));
        QCOMPARE(window.ADO_POS->recordCount(), 1);
        QCOMPARE(window.MyEdit_NumberAccount->text(), QStringLiteral("111-1"));
        QCOMPARE(
            fValue(QStringLiteral("SELECT concat_ws(',', RNAccountBank, POS_Serial, POS_Terminal, POS_IP)"
                                  " FROM Sal.Tbl_Store_POS")),
            QStringLiteral("10,SN-1,T-7,10.0.0.9"));

        const QString id = fValue(QStringLiteral("SELECT Id FROM Sal.Tbl_Store_POS"));
        QVERIFY(ShopSetupTestData::fSettlementLine(Session.CompanyCode, id.toInt()));
        ScriptedResponder::clear();
        window.AclEdit->trigger();
        QVERIFY(!window.AclOk->isEnabled());
        QCOMPARE(fShownMessages(), QStringList{QStringLiteral("اين رکورد قابل اصلاح نمي باشد.")});
        ScriptedResponder::clear();
        window.AclDelete->trigger();
        QCOMPARE(fShownMessages(), QStringList{QStringLiteral("اين رکورد قابل حذف نمي باشد.")});
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Sal.Tbl_Store_POS")), QStringLiteral("1"));
    }

    // The settings are saved from the general tab, processes marked from the second, and a user's defaults
    // made on the third, naming the shop process just marked.
    // A company without processes or warehouses: ticking one says where they are made.
    void emptyListsSayWhereRowsAreMade()
    {
        // A company number without any rows stands for the fresh company.
        const int company = std::exchange(Session.CompanyCode, Session.CompanyCode + 1000);
        const auto restore = qScopeGuard([company] { Session.CompanyCode = company; });
        TfmCustomerFind window;
        QVERIFY(window.ADO_Processes->isEmpty());
        window.pSetMark(1, true);
        window.pSetMark(2, true);
        QCOMPARE(fShownMessages(),
                 (QStringList{QStringLiteral("فرایند فروشی تعریف نشده است؛ فرایندها در «فروش فروشگاهی» → "
                                             "«تنظیمات فروشگاهی» → «فرایند های فروش» تعریف می شوند."),
                              QStringLiteral("انباری تعریف نشده است؛ انبارها در «انبار و حسابداري انبار» → "
                                             "«انبار» → «انبار» تعریف می شوند.")}));
        ScriptedResponder::clear();
        window.pSetMark(1, false);
        QCOMPARE(fShownMessages(), QStringList());
    }

    // The shop's warehouses are listed once added: the addition picks among the others, and says so when
    // every warehouse is the shop's already.
    void cellarsListedOnceAdded()
    {
        TfmCustomerFind window;
        const QString before = fValue(QStringLiteral("SELECT count(*) FROM Sal.Tbl_Store_DefaultInfo"
                                                     " WHERE IndexTypeProccess = 2"));
        QCOMPARE(QString::number(window.ADO_Cellars->recordCount()), before);
        const int all = fValue(QStringLiteral("SELECT count(*) FROM Tbl_Clr_DefineCellar WHERE Company = ?"),
                               {Session.CompanyCode})
                            .toInt();
        QVERIFY(all > window.ADO_Cellars->recordCount());
        int offered = 0;
        for (int n = window.ADO_Cellars->recordCount(); n < all; ++n) {
            pAnswerNextList([&](TForm_MultiList &list) {
                offered = list.ADO_MultiList->recordCount();
                return true;
            });
            ScriptedResponder::stop();
            window.pSetMark(2, true);
            ScriptedResponder::start();
            QCOMPARE(offered, all - n);
            QCOMPARE(window.ADO_Cellars->recordCount(), n + 1);
            QCOMPARE(window.ADO_Cellars->asString(QStringLiteral("Title")), QStringLiteral("انبار فروشگاهی"));
        }
        ScriptedResponder::clear();
        window.pSetMark(2, true);
        QCOMPARE(fShownMessages(), QStringList{QStringLiteral("همه انبارهای شرکت انبار فروشگاهی هستند.")});
        window.pSetMark(2, false);
        QCOMPARE(window.ADO_Cellars->recordCount(), all - 1);
        QVERIFY(fRun(QStringLiteral("DELETE FROM Sal.Tbl_Store_DefaultInfo WHERE IndexTypeProccess = 2")));
    }

    void settingsWindow()
    {
        TfmCustomerFind window;
        QVERIFY(!window.AclSaveSetting->isEnabled());
        window.AclEditSetting->trigger();
        QVERIFY(window.AclSaveSetting->isEnabled());
        window.SpinEdit_Barcode[1]->setValue(2);
        window.SpinEdit_Barcode[2]->setValue(5);
        window.CheckBox_AutoSendToExr->setChecked(true);
        window.RadioGroup_AutoSend->button(2)->setChecked(true);
        window.AclSaveSetting->trigger();
        QVERIFY(!window.AclSaveSetting->isEnabled());
        QCOMPARE(
            fValue(QStringLiteral(
                       "SELECT concat_ws(',', Barcode_Start_Len, Barcode_Standard_Len,"
                       " AutoSendInformationToExr, AutoSendDocumentToSaleIndex) FROM Sal.Tbl_Store_Setting"
                       " WHERE Company = ?"),
                   {Session.CompanyCode}),
            QStringLiteral("2,5,1,2"));

        window.ADO_Processes->setRecNo(2);
        QCOMPARE(window.ADO_Processes->asString(QStringLiteral("ProcessCode")), QStringLiteral("P2"));
        window.pSetMark(1, true);
        QCOMPARE(window.ADO_Processes->asString(QStringLiteral("Title")), QStringLiteral("فرایند فروشگاهی"));
        QCOMPARE(window.ComboBox_Process->count(), 2);

        window.pNewDefaults(Session.UserCode, Session.UserLoginName);
        QVERIFY(window.AclOk->isEnabled());
        window.ComboBox_Process->setCurrentIndex(1);
        window.ComboBox_Cellar->setCurrentIndex(1);
        window.RadioGroup_ReceiptMethod->button(1)->setChecked(true);
        window.AclOk->trigger();
        QVERIFY2(!window.AclOk->isEnabled(), qPrintable(fShownMessages().join(u'\n')));
        QCOMPARE(fValue(QStringLiteral("SELECT concat_ws(',', UserId, RecNo_Process, RecNo_Cellar,"
                                       " Index_IndexReceiptMethod) FROM Sal.Tbl_Store_DefaultUserInfo")),
                 QStringLiteral("%1,2,500,1").arg(Session.UserCode));
        QCOMPARE(window.ADO_DefaultUserInfo->asString(QStringLiteral("ProcessName")),
                 QStringLiteral("فروشگاه"));
    }

    // A custom item's defaults are the active rows of its kind, "code - name" in code order; the one chosen
    // is saved as the item's default. Off offers none.
    void customItemChoices_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("choices");
        QTest::newRow("off") << 0 << QStringList();
        QTest::newRow("sale centres") << 1 << QStringList{QStringLiteral("01 - فروش")};
        QTest::newRow("delivery sites")
            << 3 << QStringList{QStringLiteral("01 - مرکزی"), QStringLiteral("02 - شعبه")};
    }
    void customItemChoices()
    {
        QFETCH(int, kind);
        QFETCH(QStringList, choices);
        QVERIFY(fRun(
            QStringLiteral(
                "INSERT INTO Tbl_Acc_DefineCostCenter (Company, RecNo, CodeCostCenter, NameCostCenter,"
                " IndexTypeTask) VALUES (%1, 8, '801', 'فروش', 1), (%1, 9, '802', 'بسته', 1)"
                " ON CONFLICT DO NOTHING;"
                "INSERT INTO Sal.Tbl_DefineSaleCenter (Company, RecNo, RefFormal, SaleCenterCode, IsActive)"
                " VALUES (%1, 1, 8, '01', 1), (%1, 2, 9, '02', 0) ON CONFLICT DO NOTHING;"
                "INSERT INTO Sal.Tbl_DefineDeliverySite (Company, RecNo, SiteCode, SiteName, IsActive)"
                " VALUES (%1, 1, '02', 'شعبه', 1), (%1, 2, '01', 'مرکزی', 1), (%1, 3, '00', 'بسته', 0)"
                " ON CONFLICT DO NOTHING;")
                .arg(company())));
        TfmCustomerFind window;
        window.AclEditSetting->trigger();
        QComboBox *kindBox = window.ComboBox_CustomKind[0];
        QComboBox *choiceBox = window.ComboBox_CustomDefault[0];
        kindBox->setCurrentIndex(kind);
        Q_EMIT kindBox->activated(kind);
        QStringList offered;
        for (int i = 1; i < choiceBox->count(); ++i)
            offered << choiceBox->itemText(i);
        QCOMPARE(offered, choices);
        QCOMPARE(choiceBox->isEnabled(), kind > 0);
        choiceBox->setCurrentIndex(choiceBox->count() - 1);
        const QString chosen = choiceBox->currentData().toString();
        window.AclSaveSetting->trigger();
        QVERIFY2(!window.AclSaveSetting->isEnabled(), qPrintable(fShownMessages().join(u'\n')));
        QCOMPARE(fValue(QStringLiteral("SELECT concat_ws(',', CustomItem1_Index, CustomItem1_DefaultValue)"
                                       " FROM Sal.Tbl_Store_Setting WHERE Company = ?"),
                        {Session.CompanyCode}),
                 QStringLiteral("%1,%2").arg(kind).arg(chosen));
    }
};

QTEST_MAIN(tst_ShopSetupWindows)
#include "tst_shopsetupwindows.moc"
