#include "FormMessages.h"
#include "ListAnswer.h"
#include "PdfText.h"
#include "StoreSalTestData.h"
#include "TestDatabase.h"
#include "UserRoles.h"
#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "data/DataSet.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "forms/ScriptedResponder.h"
#include "session/Unit_DM_Main.h"
#include "shop/factors/Unit_Store_FactorsData.h"
#include "shop/older/SalStore.h"
#include "text/Unit_SolarCalendar.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace UserRoles;
using namespace StoreSalTestData;

namespace {
// Items 1 and 2 lie in a place of warehouse 500; the cashier's sale centre, method, delivery site and
// defaults (warehouse 101, customer 100); the optional discount factor.
const QString WindowFixture = QStringLiteral(
    "INSERT INTO Tbl_Clr_PhysicalPlace (RecNo, Company, RNChild, RNCellar, CodePhysical, NamePhysical)"
    " VALUES (901, 1, 0, 500, '10199', 'قفسه یک');"
    "INSERT INTO Tbl_Clr_PhysicalPlaceObject (RecNo, Company, RNObject, RNPhysical) VALUES (1, 1, 1, 901),"
    " (2, 1, 2, 901);"
    "INSERT INTO Tbl_Acc_DefineCostCenter (Company, RecNo, CodeCostCenter, NameCostCenter, IndexTypeTask)"
    " VALUES (1, 508, '08', 'مرکز فروشگاه', 1);"
    "INSERT INTO Sal.Tbl_DefineSaleCenter (Company, RecNo, RefFormal, SaleCenterCode, IsActive) VALUES"
    " (1, 1, 508, '01', 1);"
    "INSERT INTO Sal.Tbl_DefineSaleMethod (Company, RecNo, MethodCode, MethodName) VALUES (1, 7, '1', "
    "'نقدی'),"
    " (1, 8, '2', 'اعتباری');"
    "INSERT INTO Sal.Tbl_DefineDeliverySite (Company, RecNo, SiteCode, SiteName, IsActive) VALUES"
    " (1, 1, '01', 'فروشگاه', 1);"
    "INSERT INTO Sal.Tbl_DefineForm (Company, RecNo, FormCode, FormName, IndexKind, IsActive, Cellar) VALUES"
    " (1, 11, '11', 'فاکتور', 3002, 1, 1);"
    "INSERT INTO Sal.Tbl_DefaultUserInfo (Company, RecNo, RefUser, RefForm, RefSaleMethod, CellarCode,"
    " RefCustomer) VALUES (1, 800, 3, 11, 8, '101', 100), (1, 806, 6, 11, 0, '101', 100);"
    // An optional discount factor.
    "INSERT INTO Sal.Tbl_DefineBelong (Company, RecNo, RefGroup, BelongCode, BelongName, CalOrdering,"
    " IndexBelongType, IndexCalType, IndexDocumentUse, IndexCost, IndexAmountType, IndexRelation, IndexValue,"
    " IndexSpecial, IsActive) VALUES (1, 40, 1, '140', 'تخفیف اختیاری', 3, 2, 1, 2, 3, 2, 1, 1, 4, 1);"
    // The counter's own rights: the complete-and-pay button, the sales list, printing.
    "INSERT INTO Tbl_Main_DefineAccessUser (Company, UserID, StateIndex) SELECT 1, 3, r"
    " FROM unnest(ARRAY[3185, 3189, 31]) r;");

// The sale's state, return mark and rows ("stat:reject:item x qty ...").
QString sale(int recNo)
{
    return fValue(
        QStringLiteral("SELECT concat(coalesce(s.Stat, 0), ':', s.isReject, ':', (SELECT string_agg("
                       "concat(l.ItemKind, '/', l.RNObject, 'x', trim_scale(l.Qty)), ' ' ORDER BY l.Radif)"
                       " FROM Sal.Tbl_StoreSal_List l WHERE l.Company = s.Company AND l.RefRecNo ="
                       " s.RecNo)) FROM Sal.Tbl_StoreSal s WHERE s.Company = 1 AND s.RecNo = ?"),
        {recNo});
}

// Types a goods row: barcode, quantity, price.
bool goodsRow(TfmSalStore &window, const QString &barcode, const QString &quantity, const QString &price)
{
    window.ItemKind->setCurrentIndex(0);
    window.MyEdit_Barcode->setText(barcode);
    window.qty->setText(quantity);
    window.sal_Price->setText(price);
    return window.fPostGoodsRow();
}
} // namespace

// The older shop's counter window: opening checks per mode, rows through the server's writer, payment only
// when the stock covers the sale (a temporary payment otherwise), the whole paid sale returned once, the
// receipts printed over the shipped templates.
class tst_SalStoreWindow : public QObject
{
    Q_OBJECT

    QString vYearStart;
    // The sales the stand-ins of the factor windows were opened for.
    QList<int> vOpenedWindows;
    // The prints read the session's print tables through it.
    std::unique_ptr<TDM_Main> dm;

    // A window of the mode past its opening checks, shown.
    std::unique_ptr<TfmSalStore> fOpened(int mode)
    {
        auto window = std::make_unique<TfmSalStore>();
        window->pSetMode(mode);
        if (mode != 5 && !window->fFormShow()) return {};
        window->FormShow();
        window->show();
        return window;
    }

    // A receipt of qty units of item 1 into warehouse 500 in the current fiscal year, as the installation
    // writes it.
    bool receipt(const QString &quantity)
    {
        QString sql = fReceiptSql(500, 1, quantity);
        sql.replace(QStringLiteral("1403/01/01"), vYearStart)
            .replace(QStringLiteral("1403/01/10"), vYearStart.left(5) + QStringLiteral("01/10"));
        return fRun(sql);
    }

private Q_SLOTS:
    void initTestCase()
    {
        StoreSalTestData::pCreateDatabase();
        QVERIFY(fRun(WindowFixture));
        dm = std::make_unique<TDM_Main>();
        // The window works on the server's date: the fiscal year that holds it.
        const QString today = fServerDate(10, QStringLiteral("FA"));
        QVERIFY(!today.isEmpty());
        vYearStart = today.left(5) + QStringLiteral("01/01");
        QVERIFY(
            fRun(QStringLiteral("INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, FiscalYear,"
                                " StartFiscalYear, EndFiscalYear) VALUES (9, 1, ?, ?, ?)"),
                 QVariantList{today.left(4), vYearStart, QString(today.left(5) + QStringLiteral("12/29"))}));
        pRegisterStoreOlderSaleForms();
        ScriptedResponder::start();
    }
    void cleanupTestCase()
    {
        ScriptedResponder::stop();
        dm.reset();
        pDropDatabase();
    }
    void init()
    {
        pRestoreInstallation();
        QVERIFY(fRun(Clear));
        ScriptedResponder::clear();
        QCOMPARE(fActAs(Cashier), QString());
        Session.FiscalYearStart = vYearStart;
        QVERIFY(dm->CADO_DefineAccessUser());
    }

    // The menus open the window through its class method with the mode.
    void registered()
    {
        QVERIFY(Registry::fHasHook(QStringLiteral("TfmSalStore.ShowForm")));
        QVERIFY(Registry::fHasForm(QStringLiteral("TfmSalStore")));
    }

    // Each opening check stops the window with its message; the modes open on their pages.
    void openingChecks_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("undo");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("message");
        QTest::newRow("no sale type")
            << QStringLiteral("UPDATE Sal.Tbl_salType_User SET userid = 99 WHERE Company = 1 AND userid = 3")
            << QStringLiteral("UPDATE Sal.Tbl_salType_User SET userid = 3 WHERE Company = 1 AND userid = 99")
            << 1 << QStringLiteral("شما به نوع فروش دسترسی ندارید");
        QTest::newRow("no sale centre")
            << QStringLiteral("UPDATE Sal.Tbl_DefineSaleCenter SET IsActive = 0")
            << QStringLiteral("UPDATE Sal.Tbl_DefineSaleCenter SET IsActive = 1") << 3
            << QStringLiteral("مرکز فروش تعیین نشده است.\nادامه عملیات مقدور نمی باشد.");
        QTest::newRow("no sale process")
            << QStringLiteral("UPDATE Sal.Tbl_Store_ProcessUser SET UserId = 99 WHERE UserId = 3 AND"
                              " IndexTypeProcess = 1")
            << QStringLiteral("UPDATE Sal.Tbl_Store_ProcessUser SET UserId = 3 WHERE UserId = 99") << 1
            << QStringLiteral(
                   "فرآیند فروش برای شما در این شعبه تعیین نشده است.\nادامه عملیات مقدور نمی باشد.");
        QTest::newRow("no defaults")
            << QStringLiteral("DELETE FROM Sal.Tbl_DefaultUserInfo WHERE RefUser = 3")
            << QStringLiteral(
                   "INSERT INTO Sal.Tbl_DefaultUserInfo (Company, RecNo, RefUser, RefForm, RefSaleMethod,"
                   " CellarCode, RefCustomer) VALUES (1, 800, 3, 11, 8, '101', 100)")
            << 2
            << QStringLiteral(
                   "نحوه فروش پیش فرض تعیین نشده است\nلطفا در \"فرآیند فروش-> تعیین اطلاعات پیش"
                   " فرض کاربر\" نحوه فروش را برای فرآیند جاری تعیین نمایید.\nادامه عملیات مقدور نمی"
                   " باشد.");
        QTest::newRow("no delivery site")
            << QStringLiteral("UPDATE Sal.Tbl_DefineDeliverySite SET IsActive = 0")
            << QStringLiteral("UPDATE Sal.Tbl_DefineDeliverySite SET IsActive = 1") << 3
            << QStringLiteral(
                   "مکان تحویل پیش فرض تعیین نشده است\nلطفا در \"فرآیند فروش-> تعیین اطلاعات پیش"
                   " فرض کاربر\" مکان تحویل را برای فرآیند جاری تعیین نمایید.\nادامه عملیات مقدور نمی"
                   " باشد.");
        QTest::newRow("no return process")
            << QStringLiteral("UPDATE Sal.Tbl_Store_ProcessUser SET UserId = 99 WHERE UserId = 3 AND"
                              " IndexTypeProcess = 2")
            << QStringLiteral("UPDATE Sal.Tbl_Store_ProcessUser SET UserId = 3 WHERE UserId = 99") << 4
            << QStringLiteral("فرآیند برگشت از فروش برای شما در این شعبه تعیین نشده است.\nادامه عملیات مقدور"
                              " نمی باشد.");
        QTest::newRow("opens") << QString() << QString() << 3 << QString();
    }
    void openingChecks()
    {
        QFETCH(QString, change);
        QFETCH(QString, undo);
        QFETCH(int, mode);
        QFETCH(QString, message);
        pRestoreInstallation();
        if (!change.isEmpty()) QVERIFY(fRun(change));
        const auto restore = qScopeGuard([undo] {
            pRestoreInstallation();
            if (!undo.isEmpty()) QVERIFY(fRun(undo));
        });
        QCOMPARE(fActAs(Cashier), QString());
        TfmSalStore window;
        window.pSetMode(mode);
        QCOMPARE(window.fFormShow(), message.isEmpty());
        QCOMPARE(fShownMessages(), message.isEmpty() ? QStringList() : QStringList{message});
        if (!message.isEmpty()) return;
        window.FormShow();
        window.show();
        QVERIFY(window.frameGeometry().width() <= 1366 && window.frameGeometry().height() <= 768);
        // The user's defaults: warehouse, customer, sale type, the method the default names.
        QCOMPARE(window.Label_NameCellar->text(), QStringLiteral("انبار الف"));
        QCOMPARE(window.fCustomer(), 100);
        QCOMPARE(window.fSaleType(), 1);
        QCOMPARE(window.SaleMethod->currentText(), QStringLiteral("اعتباری"));
        QCOMPARE(window.PageControl->currentWidget(), window.TabSheet1);
        QVERIFY(window.fRecNo() > 0);
    }

    // What each mode offers once open, with one unpaid sale of today listed.
    void modes_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("paidFilter");
        QTest::addColumn<bool>("unpaidFilter");
        QTest::addColumn<bool>("newSale");
        QTest::addColumn<bool>("entry");
        QTest::addColumn<bool>("onList");
        QTest::addColumn<bool>("pay");
        QTest::addColumn<bool>("returnProcess");
        QTest::newRow("sale and receipt") << 1 << false << true << true << true << false << false << false;
        QTest::newRow("confirm and receipt") << 2 << true << true << false << false << true << true << false;
        QTest::newRow("sale and confirm") << 3 << true << true << true << true << false << false << false;
        QTest::newRow("return") << 4 << true << false << false << false << true << false << true;
    }
    void modes()
    {
        QFETCH(int, mode);
        QFETCH(bool, paidFilter);
        QFETCH(bool, unpaidFilter);
        QFETCH(bool, newSale);
        QFETCH(bool, entry);
        QFETCH(bool, onList);
        QFETCH(bool, pay);
        QFETCH(bool, returnProcess);
        StoreSalPost row = fGoods(StoreSalData::fNewRecNo(), 2, QStringLiteral("1"), QStringLiteral("10"));
        row.FiscalYear = vYearStart;
        row.MyDate = fServerDate(10, QStringLiteral("FA"));
        QVERIFY(StoreSalData::fPost(row) > 0);
        auto window = fOpened(mode);
        QVERIFY(window);
        QCOMPARE(window->Paied->isEnabled(), paidFilter);
        QCOMPARE(window->NoPaied->isEnabled(), unpaidFilter);
        QCOMPARE(window->addfactor->isEnabled(), newSale);
        QCOMPARE(window->Panel_Entry->isEnabled(), entry);
        QCOMPARE(window->PageControl->currentWidget(), onList ? window->TabSheet2 : window->TabSheet1);
        QCOMPARE(window->AclPaied->isEnabled(), pay);
        QCOMPARE(!window->Box_ProcessReject->isHidden(), returnProcess);
        QCOMPARE(!window->Box_ProcessSal->isHidden(), !returnProcess);
        QCOMPARE(window->aclReject->isEnabled(), false);
    }

    // A basket sold, paid and returned whole through the window, then returned again: refused, by the
    // window from the sale's state as read now and by the server for any writer. The stock moves out and
    // back and stays equal to its recompute.
    void soldPaidReturned()
    {
        QVERIFY(receipt(QStringLiteral("10")));
        BasketPost basketRow;
        basketRow.Basket = BasketData::fNewBasket();
        basketRow.Name = QStringLiteral("سبد");
        basketRow.RNCellar = 500;
        basketRow.RNObject = 1;
        basketRow.RNScruple = 101;
        basketRow.RNBarCode = 11;
        basketRow.Qty = QStringLiteral("2");
        basketRow.Rate = QStringLiteral("700");
        QVariant version;
        BasketData::fPost(basketRow, version);
        QCOMPARE(fStock(), QStringLiteral("500:1:10"));

        auto window = fOpened(3);
        QVERIFY(window);
        const int recNo = window->fRecNo();
        window->qty->setText(QStringLiteral("3"));
        QVERIFY(window->fPostBasket(basketRow.Basket));
        ScriptedResponder::clear();
        // A service row: quantity 1, wholly the customer's.
        window->ItemKind->setCurrentIndex(1);
        window->ServiceCode->setText(QStringLiteral("01"));
        window->ServicePrice->setText(QStringLiteral("300"));
        QVERIFY(window->fPostServiceRow());
        QCOMPARE(sale(recNo), QStringLiteral("1:0:0/1x6 1/5x1"));
        QCOMPARE(window->Label_SumAll->text(), QStringLiteral("4,500"));

        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("a5.pdf"));
        ScriptedResponder::clear();
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        ScriptedResponder::queueAnswer(pdf);
        QVERIFY(window->XiButton_Complete->isVisible());
        window->XiButton_Complete->click();
        QCOMPARE(sale(recNo), QStringLiteral("3:0:0/1x6 1/5x1"));
        QCOMPARE(fStock(), QStringLiteral("500:1:4"));
        // The A5 receipt went straight to the printer over its template, and a new sale began.
        QVERIFY(QFile::exists(pdf));
        QVERIFY2(fPdfText(pdf).contains(QStringLiteral("4,200")), qPrintable(fPdfText(pdf)));
        QVERIFY(window->fRecNo() != recNo);
        QCOMPARE(window->Recipt_No->text(), QString());
        // The receipt's template is registered under its own print code on first use.
        QCOMPARE(
            fValue(QStringLiteral("SELECT Code FROM Tbl_Main_PrintManagement WHERE Company = 1 AND FormName ="
                                  " 'Rep_Store_A5'")),
            QStringLiteral("3394"));
        window.reset();

        auto returns = fOpened(4);
        QVERIFY(returns);
        QCOMPARE(returns->PageControl->currentWidget(), returns->TabSheet2);
        QVERIFY(returns->QyAllList->locate({QStringLiteral("RecNo")}, {recNo}));
        QVERIFY(returns->aclReject->isEnabled());
        auto stale = fOpened(4);
        QVERIFY(stale);
        QVERIFY(stale->QyAllList->locate({QStringLiteral("RecNo")}, {recNo}));
        ScriptedResponder::clear();
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        returns->aclReject->trigger();
        QCOMPARE(sale(recNo), QStringLiteral("3:1:0/1x6 1/5x1"));
        QCOMPARE(fStock(), QStringLiteral("500:1:10"));
        QVERIFY(returns->QyAllList->locate({QStringLiteral("RecNo")}, {recNo}));
        QVERIFY(!returns->aclReject->isEnabled());

        // A second return: the window whose list still shows the sale unreturned refuses from the state
        // now, and the server refuses the post itself.
        const QString again = QStringLiteral("این فاکتور از قبل برگشت خورده است و قابل برگشت مجدد نمی باشد");
        ScriptedResponder::clear();
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        stale->pReturnListed();
        QCOMPARE(fShownMessages(), QStringList{again});
        QCOMPARE(fOutcome([&] {
                     StoreSalData::fPost(fStep(recNo, StoreSalOperation::Return,
                                               vYearStart.left(5) + QStringLiteral("02/01")));
                 }),
                 again);
        QCOMPARE(fStock(), QStringLiteral("500:1:10"));
    }

    // Stock short of the sale: only a temporary payment is offered on the entry page, and its receipt asks
    // first; from the list the payment is refused with the check's message and nothing is posted. The
    // unpaid box total counts open sales only.
    void shortage()
    {
        QVERIFY(receipt(QStringLiteral("1")));
        auto window = fOpened(3);
        QVERIFY(window);
        const int recNo = window->fRecNo();
        QVERIFY(goodsRow(*window, QStringLiteral("111"), QStringLiteral("4"), QStringLiteral("500")));
        QCOMPARE(fShownMessages(), QStringList{QStringLiteral("مقدار قابل فروش کمتر از میزان فروش شماست")});
        // No temporary payment either when refused.
        ScriptedResponder::clear();
        ScriptedResponder::queueAnswer(QStringLiteral("No"));
        window->pComplete();
        QCOMPARE(sale(recNo), QStringLiteral("1:0:0/1x4"));
        QVERIFY(fShownMessages().value(0).endsWith(QStringLiteral("\nآیا مایلید پرداخت موقت شود ؟")));

        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("temporary.pdf"));
        ScriptedResponder::clear();
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        ScriptedResponder::queueAnswer(pdf);
        window->pComplete();
        QCOMPARE(sale(recNo), QStringLiteral("2:0:0/1x4"));
        QCOMPARE(fShownMessages().value(1), QStringLiteral("این قبض پرداخت موقت شده است  !!"));
        QVERIFY(QFile::exists(pdf));
        QCOMPARE(fStock(), QStringLiteral("500:1:1"));

        // Another open sale of 100 stays in the unpaid total; the temporarily paid one does not.
        const int open = window->fRecNo();
        QVERIFY(goodsRow(*window, QStringLiteral("111"), QStringLiteral("1"), QStringLiteral("100")));
        window.reset();
        auto list = fOpened(2);
        QVERIFY(list);
        QCOMPARE(list->QyAllList->recordCount(), 2);
        QCOMPARE(list->StaticText_SumAllList->text(), QStringLiteral("100"));
        QVERIFY(list->QyAllList->locate({QStringLiteral("RecNo")}, {recNo}));
        QVERIFY(list->AclPaied->isEnabled());
        ScriptedResponder::clear();
        list->AclPaied->trigger();
        QCOMPARE(fShownMessages().size(), 1);
        QCOMPARE(sale(recNo), QStringLiteral("2:0:0/1x4"));
        // The open sale is covered: it is paid from the list.
        QVERIFY(list->QyAllList->locate({QStringLiteral("RecNo")}, {open}));
        ScriptedResponder::clear();
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        list->AclPaied->trigger();
        QCOMPARE(sale(open), QStringLiteral("3:0:0/1x1"));
        QCOMPARE(fStock(), QStringLiteral("none"));
    }

    // A cashier who may enter sales but not take payments: the server refuses the payment, the sale stays
    // open on the entry page and nothing is printed.
    void paymentRefused()
    {
        QVERIFY(receipt(QStringLiteral("5")));
        QCOMPARE(fActAs(NoRight), QString());
        auto window = fOpened(3);
        QVERIFY(window);
        QVERIFY(!window->XiButton_Complete->isVisible());
        const int recNo = window->fRecNo();
        QVERIFY(goodsRow(*window, QStringLiteral("111"), QStringLiteral("1"), QStringLiteral("100")));
        ScriptedResponder::clear();
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        window->pComplete();
        QCOMPARE(fShownMessages().value(1), QStringLiteral("شما مجوز دسترسی به این قسمت را ندارید"));
        QCOMPARE(fShownMessages().size(), 2);
        QCOMPARE(sale(recNo), QStringLiteral("1:0:0/1x1"));
        QCOMPARE(window->fRecNo(), recNo);
    }

    // Rows: a change replaces the chosen row, a delete removes it; the customer and the sale type stay while
    // the sale has rows; an inactive basket is not taken; the receipt of an open sale is not printed.
    void entry()
    {
        auto window = fOpened(1);
        QVERIFY(window);
        const int recNo = window->fRecNo();
        QVERIFY(goodsRow(*window, QStringLiteral("111"), QStringLiteral("2"), QStringLiteral("900")));
        QVERIFY(goodsRow(*window, QStringLiteral("222"), QStringLiteral("1"), QStringLiteral("400")));
        QCOMPARE(window->Recipt_No->text(), QStringLiteral("1"));
        window->List->first();
        window->pTakeSelectedRow();
        QCOMPARE(window->fPendingOperation(), QStringLiteral("1"));
        QCOMPARE(window->MyEdit_Barcode->text(), QStringLiteral("111"));
        window->qty->setText(QStringLiteral("5"));
        QVERIFY(window->fPostGoodsRow());
        QCOMPARE(sale(recNo), QStringLiteral("1:0:0/1x5 0/2x1"));
        window->List->last();
        ScriptedResponder::clear();
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        window->pDeleteRow();
        QCOMPARE(sale(recNo), QStringLiteral("1:0:0/1x5"));

        ScriptedResponder::clear();
        window->pPickCustomer();
        window->pPickSaleType();
        const QString locked = QStringLiteral("این فاکتور دارای کالا یا خدمات می باشد و قابل تغییر نمی باشد");
        QCOMPARE(fShownMessages(), (QStringList{locked, locked}));

        BasketPost basketRow;
        basketRow.Basket = BasketData::fNewBasket();
        basketRow.Name = QStringLiteral("کهنه");
        basketRow.RNCellar = 500;
        basketRow.RNObject = 2;
        basketRow.RNScruple = 101;
        basketRow.RNBarCode = 21;
        basketRow.Qty = QStringLiteral("1");
        basketRow.Rate = QStringLiteral("10");
        QVariant version;
        BasketData::fPost(basketRow, version);
        BasketData::pSetActive(basketRow.Basket, false, version);
        ScriptedResponder::clear();
        QVERIFY(!window->fPostBasket(basketRow.Basket));
        QCOMPARE(sale(recNo), QStringLiteral("1:0:0/1x5"));

        ScriptedResponder::clear();
        window->daryaftvajh->trigger();
        QCOMPARE(fShownMessages(),
                 QStringList{QStringLiteral("فقط فاکتورهای پرداخت شده قابلیت پرینت دارند.")});

        // Deleting the sale starts a new one.
        ScriptedResponder::clear();
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        window->deletefactor->trigger();
        QCOMPARE(sale(recNo), QString());
        QVERIFY(window->fRecNo() != recNo);
    }

    // Another cashier's change of the sale on screen, between the window's read and its change of a row, is
    // not written over: the row's change is refused, naming the other, and stores nothing; read again, the
    // window shows the other's change and the user's next change goes through over it.
    void changedByAnotherCashier_data() { pChangedElsewhereRows(); }
    void changedByAnotherCashier()
    {
        QFETCH(bool, reload);
        QVERIFY(receipt(QStringLiteral("5")));
        auto window = fOpened(3);
        QVERIFY(window);
        const int recNo = window->fRecNo();
        QVERIFY(goodsRow(*window, QStringLiteral("111"), QStringLiteral("2"), QStringLiteral("1000")));
        const auto row = [recNo] {
            return fValue(
                QStringLiteral("SELECT concat(trim_scale(Qty), 'x', trim_scale(Rate)) FROM"
                               " Sal.Tbl_StoreSal_List WHERE Company = 1 AND RefRecNo = ? AND Radif = 1"),
                {recNo});
        };
        // The other cashier's price, through the sale's writer with the version read now.
        pRestoreInstallation();
        QCOMPARE(fActAs(Other), QString());
        QCOMPARE(
            fUserMessage(
                QStringLiteral(
                    "SELECT Sal.SP_Tbl_StoreSal_List_Post(l.RefRecNo, 1, 500, l.RNObject, l.RNScruple, 2, "
                    "1200,"
                    " l.RNBarCode, 0, 100, '', ?, ?, '1', 1, 1, 100, 0, 0, '', '', 0, -1, 0, '', '', '',"
                    " '', 0, 0, 0, 0, Main.Fun_RecordVersion('sal.storesal', 1, ARRAY[l.RefRecNo::text]))"
                    " FROM Sal.Tbl_StoreSal_List l WHERE l.Company = 1 AND l.RefRecNo = ? AND l.Radif = 1"),
                {vYearStart, Session.TodaySolar, recNo}),
            QString());
        QCOMPARE(fActAs(Cashier), QString());
        QCOMPARE(row(), QStringLiteral("2x1200"));

        window->List->first();
        window->pTakeSelectedRow();
        window->qty->setText(QStringLiteral("4"));
        ScriptedResponder::clear();
        ScriptedResponder::queueAnswer(reload ? QStringLiteral("Yes") : QStringLiteral("No"));
        QVERIFY(!window->fPostGoodsRow());
        const QStringList shown = fShownMessages();
        QVERIFY2(!shown.isEmpty() && shown.first().startsWith(QStringLiteral(
                                         "این سند در جای دیگر تغییر یافته است و قابل ثبت نمی باشد")),
                 qPrintable(shown.join(u'|')));
        QCOMPARE(row(), QStringLiteral("2x1200"));
        if (!reload) return;
        QCOMPARE(window->List->value(QStringLiteral("Rate")).toDouble(), 1200.0);
        window->List->first();
        window->pTakeSelectedRow();
        window->qty->setText(QStringLiteral("4"));
        QVERIFY(window->fPostGoodsRow());
        QCOMPARE(row(), QStringLiteral("4x1200"));
    }

    // An optional discount comes off only through the server while the sale is open: the window asks and
    // its rows are worked out again; neither a direct delete nor another company's cashier, nor a call on a
    // paid sale, takes it off.
    void discountRemoved()
    {
        QVERIFY(receipt(QStringLiteral("5")));
        auto window = fOpened(3);
        QVERIFY(window);
        const int recNo = window->fRecNo();
        QVERIFY(goodsRow(*window, QStringLiteral("111"), QStringLiteral("2"), QStringLiteral("1000")));
        const auto discounted = [recNo] {
            return fRun(QStringLiteral("INSERT INTO Sal.Tbl_StoreSal_Avamel (Company, RefRecNo, Radif,"
                                       " RefBelong, IndexType, AmountBelong) VALUES (1, ?, 1, 40, 2, 200)"),
                        {recNo}) &&
                   fRun(QStringLiteral("SELECT Sal.SP_StoreSal_RowAmounts(1, ?)"), {recNo});
        };
        QVERIFY(discounted());
        const auto customerFee = [recNo] {
            return fValue(
                QStringLiteral("SELECT trim_scale(sum(CustomerFee)) FROM Sal.Tbl_StoreSal_List WHERE"
                               " Company = 1 AND RefRecNo = ?"),
                {recNo});
        };
        QCOMPARE(customerFee(), QStringLiteral("1800"));
        const auto factors = [recNo] {
            return fValue(QStringLiteral("SELECT count(*) FROM Sal.Tbl_StoreSal_Avamel WHERE RefRecNo = ?"),
                          {recNo});
        };
        // As the cashier's own role: no direct delete, no removal by another company's cashier.
        QVERIFY(
            !fUserMessage(QStringLiteral("DELETE FROM Sal.Tbl_StoreSal_Avamel WHERE RefRecNo = ?"), {recNo})
                 .isEmpty());
        QCOMPARE(factors(), QStringLiteral("1"));
        QCOMPARE(fActAs(Stranger), QString());
        QCOMPARE(fUserMessage(QStringLiteral("SELECT Sal.SP_StoreSal_RemoveDiscount(?, 1, 40)"), {recNo}),
                 QStringLiteral("فروش انتخابی موجود نمی باشد."));
        QCOMPARE(fActAs(Cashier), QString());
        QCOMPARE(factors(), QStringLiteral("1"));
        QCOMPARE(customerFee(), QStringLiteral("1800"));

        // The discount given behind the window: it reads the sale again before it takes it off.
        window->pOpenSale(recNo);
        ScriptedResponder::clear();
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        window->XiButton_Belong->click();
        QCOMPARE(fShownMessages(), QStringList{QStringLiteral("مایلید تخفیف اختصاص یافته را حذف کنید؟")});
        QCOMPARE(customerFee(), QStringLiteral("2000"));
        QCOMPARE(window->Label_SumCustomer->text(), QStringLiteral("2,000"));

        // Paid, the sale keeps its discount.
        QVERIFY(discounted());
        StoreSaleVersion::pRead(recNo);
        QVERIFY(StoreSalData::fPost(fStep(recNo, StoreSalOperation::Payment, Session.TodaySolar)) > 0);
        QVERIFY(!fUserMessage(QStringLiteral("SELECT Sal.SP_StoreSal_RemoveDiscount(?, 1, 40)"), {recNo})
                     .isEmpty());
        QCOMPARE(customerFee(), QStringLiteral("1800"));
    }

    // The counter's pickers: «لیست سبد کالا» offers the active baskets of the sale's warehouse alone and the
    // chosen one's rows go into the sale, times the quantity; «لیست مراکز فروش» offers the company's centres
    // in code order and the chosen one becomes the sale's.
    void pickers()
    {
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Acc_DefineCostCenter (Company, RecNo, CodeCostCenter, NameCostCenter, IndexTypeTask)"
            " VALUES (1, 509, '09', 'شعبه', 1), (2, 510, '03', 'دیگر', 1) ON CONFLICT DO NOTHING;"
            "INSERT INTO Sal.Tbl_DefineSaleCenter (Company, RecNo, RefFormal, SaleCenterCode, IsActive) VALUES"
            " (1, 2, 509, '02', 1), (2, 3, 510, '03', 1) ON CONFLICT DO NOTHING;")));
        const auto basket = [](int cellar, bool active) {
            BasketPost row;
            row.Basket = BasketData::fNewBasket();
            row.Name = QStringLiteral("سبد %1").arg(row.Basket);
            row.RNCellar = cellar;
            row.RNObject = 1;
            row.RNScruple = 101;
            row.RNBarCode = 11;
            row.Qty = QStringLiteral("2");
            row.Rate = QStringLiteral("700");
            QVariant version;
            BasketData::fPost(row, version);
            if (!active) BasketData::pSetActive(row.Basket, false, version);
            return QString::number(row.Basket);
        };
        QString offeredBasket;
        try {
            // Another warehouse's basket, one no cashier may make.
            pRestoreInstallation();
            basket(501, true);
            QCOMPARE(fActAs(Cashier), QString());
            Session.FiscalYearStart = vYearStart;
            offeredBasket = basket(500, true);
            basket(500, false);
        } catch (const SqlError &e) {
            QFAIL(qPrintable(e.text));
        }
        auto window = fOpened(3);
        QVERIFY(window);
        const int recNo = window->fRecNo();
        QStringList offered;
        const auto choose = [&offered](const QString &field, const QString &value) {
            pAnswerNextList([&offered, field, value](TForm_MultiList &list) {
                offered = fListColumn(list, field);
                const int at = int(offered.indexOf(value));
                if (at < 0) return false;
                list.ADO_MultiList->setRecNo(at + 1);
                return true;
            });
        };
        ScriptedResponder::clear();
        window->qty->setText(QStringLiteral("3"));
        choose(QStringLiteral("RecNo"), offeredBasket);
        window->BitBtn3->click();
        QCOMPARE(offered, QStringList{offeredBasket});
        QCOMPARE(sale(recNo), QStringLiteral("1:0:0/1x6"));

        choose(QStringLiteral("SaleCenterCode"), QStringLiteral("02"));
        window->BitBtn_SaleCenter->click();
        QCOMPARE(offered, (QStringList{QStringLiteral("01"), QStringLiteral("02")}));
        QCOMPARE(window->SaleCenter->currentData().toInt(), 2);
        QCOMPARE(window->SaleCenter->currentText(), QStringLiteral("شعبه"));
    }

    // The sale type's parameters: the header is stored first, a required answer is asked again while empty,
    // an optional one may stay empty, and the answers are kept as typed; a type without parameters says so.
    void parameters()
    {
        auto window = fOpened(3);
        QVERIFY(window);
        const int recNo = window->fRecNo();
        window->SalType->setText(QStringLiteral("2"));
        QCOMPARE(window->Label_NameSalType->text(), QStringLiteral("سازمانی"));
        ScriptedResponder::clear();
        for (const char *answer : {"", "12'); DELETE FROM Sal.Tbl_StoreSal; --", ""})
            ScriptedResponder::queueAnswer(QString::fromUtf8(answer));
        window->BitBtn1->click();
        QCOMPARE(fShownMessages(),
                 (QStringList{QStringLiteral("شماره پرسنلی: "), QStringLiteral("شماره پرسنلی: "),
                              QStringLiteral("توضیح: ")}));
        QCOMPARE(
            fValue(QStringLiteral("SELECT string_agg(concat(Radif, '=', ParamValue), '|' ORDER BY Radif) FROM"
                                  " Sal.Tbl_StoreSal_paramValues WHERE Company = 1 AND RecNo = ?"),
                   {recNo}),
            QStringLiteral("1=12'); DELETE FROM Sal.Tbl_StoreSal; --|2="));
        QCOMPARE(window->Recipt_No->text(), QStringLiteral("1"));
        // Another type takes the answers away.
        window->SalType->setText(QStringLiteral("1"));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Sal.Tbl_StoreSal_paramValues WHERE RecNo = ?"),
                        {recNo}),
                 QStringLiteral("0"));
        ScriptedResponder::clear();
        window->BitBtn1->click();
        QCOMPARE(fShownMessages(), QStringList{QStringLiteral("پارامنری برای این نوع فروش تعریف نشده است")});
    }

    // A listed sale opened on the entry page: its customer, warehouse and rows, read-only once paid; the
    // paid filter takes the payment buttons off; typed dates limit the list from the end date on.
    void listedSale()
    {
        QVERIFY(receipt(QStringLiteral("5")));
        auto window = fOpened(3);
        QVERIFY(window);
        const int recNo = window->fRecNo();
        window->customby->setText(QStringLiteral("علی"));
        QVERIFY(goodsRow(*window, QStringLiteral("111"), QStringLiteral("1"), QStringLiteral("100")));
        QVERIFY(StoreSalData::fPost(fStep(recNo, StoreSalOperation::Payment, Session.TodaySolar)) > 0);
        window->pNewSale();
        window->Paied->setChecked(true);
        QVERIFY(!window->XiButton_Complete->isEnabled());
        QVERIFY(window->QyAllList->locate({QStringLiteral("RecNo")}, {recNo}));
        window->pOpenListed();
        QCOMPARE(window->fRecNo(), recNo);
        QCOMPARE(window->PageControl->currentWidget(), window->TabSheet1);
        QCOMPARE(window->Recipt_No->text(), QStringLiteral("1"));
        QCOMPARE(window->List->recordCount(), 1);
        QCOMPARE(window->MyEdit_CustomerCode->text(), QStringLiteral("100"));
        QVERIFY(window->MyEdit_CustomerCode->isReadOnly());
        QCOMPARE(window->customby->text(), QStringLiteral("علی"));
        QVERIFY(!window->Panel_Entry->isEnabled() && !window->deletefactor->isEnabled());

        window->PageControl->setCurrentWidget(window->TabSheet2);
        window->RadioButton_DateFrom->setChecked(true);
        window->MyEdit_StartDate->setText(QStringLiteral("1300/01/01"));
        window->MyEdit_EndDate->setText(QStringLiteral("1300/01/02"));
        QCOMPARE(window->QyAllList->recordCount(), 0);
        window->MyEdit_EndDate->setText(Session.TodaySolar);
        QCOMPARE(window->QyAllList->recordCount(), 1);
    }

    // The discount and factor windows are another module's: the window opens them by class name for its
    // sale (here a stand-in that notes the sale), and reads its rows again when they close.
    void factorWindows()
    {
        QList<int> &opened = vOpenedWindows;
        for (const char *name : {"TForm_Store_DecBelong.ShowForm", "TForm_Sal_StoreDetailBelong.ShowForm"})
            Registry::pRegisterHook(QLatin1String(name), [this](const QVariantList &arguments) {
                vOpenedWindows << arguments.value(0).toInt();
                return QVariant(true);
            });
        QVERIFY(receipt(QStringLiteral("5")));
        auto window = fOpened(3);
        QVERIFY(window);
        const int recNo = window->fRecNo();
        // Nothing to discount yet: no window.
        window->AclDecBelong->trigger();
        QVERIFY(opened.isEmpty());
        QVERIFY(goodsRow(*window, QStringLiteral("111"), QStringLiteral("1"), QStringLiteral("100")));
        window->AclDecBelong->trigger();
        window->AclAmountFactors->trigger();
        QCOMPARE(opened, (QList<int>{recNo, recNo}));
        QCOMPARE(window->List->recordCount(), 1);
    }

    // The report mode: no opening checks, the paid sales of today, the entry page out of reach, the list
    // printed over its template.
    void reportMode()
    {
        QVERIFY(receipt(QStringLiteral("3")));
        auto window = fOpened(3);
        QVERIFY(window);
        QVERIFY(goodsRow(*window, QStringLiteral("111"), QStringLiteral("1"), QStringLiteral("250")));
        const int recNo = window->fRecNo();
        QVERIFY(StoreSalData::fPost([&] {
                    StoreSalPost p = fStep(recNo, StoreSalOperation::Payment, Session.TodaySolar);
                    p.RefSaleCenter = 1;
                    return p;
                }()) > 0);
        window.reset();
        auto report = fOpened(5);
        QVERIFY(report);
        QCOMPARE(report->windowTitle(), QStringLiteral("گزارش فروش"));
        QVERIFY(!report->PageControl->isTabVisible(report->PageControl->indexOf(report->TabSheet1)));
        QVERIFY(report->Paied->isChecked());
        QCOMPARE(report->QyAllList->recordCount(), 1);
        QVERIFY(report->AclPrintPreview->isVisible());
        QVERIFY(!report->AclPaied->isEnabled() && !report->aclReject->isEnabled());
        ScriptedResponder::clear();
        report->AclPrintPreview->trigger();
        QVERIFY2(ScriptedResponder::shownSummaries().join(u'|').contains(QStringLiteral("Rep_Sal_StoreSale")),
                 qPrintable(ScriptedResponder::shownSummaries().join(u'|')));
        QCOMPARE(report->StaticText_SumAllList->text(), QStringLiteral("250"));
    }
};

QTEST_MAIN(tst_SalStoreWindow)
#include "tst_salstorewindow.moc"
