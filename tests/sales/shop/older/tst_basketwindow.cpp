#include "FormMessages.h"
#include "StoreSalTestData.h"
#include "TestDatabase.h"
#include "UserRoles.h"
#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "data/DataSet.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "forms/ScriptedResponder.h"
#include "forms/Unit_MultiList.h"
#include "shop/older/Unit_Store_OlderForms.h"
#include "shop/older/defineBasket.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

using namespace UserRoles;
using namespace StoreSalTestData;

namespace {
// Items 1 and 2 lie in a place of warehouse 500.
const QString Places = QStringLiteral(
    "INSERT INTO Tbl_Clr_PhysicalPlace (RecNo, Company, RNChild, RNCellar, CodePhysical, NamePhysical)"
    " VALUES (901, 1, 0, 500, '10199', 'قفسه یک');"
    "INSERT INTO Tbl_Clr_PhysicalPlaceObject (RecNo, Company, RNObject, RNPhysical) VALUES (1, 1, 1, 1), (2, "
    "1, 2, 1);");

QString basketRows(int basket)
{
    return fValue(
        QStringLiteral("SELECT string_agg(concat_ws(':', Radif, RNObject, trim_scale(Qty), trim_scale(Rate)),"
                       " ' ' ORDER BY Radif) FROM Sal.Tbl_StoreSal_Basket_List WHERE Company = 1 AND"
                       " RefRecNo = ?"),
        {basket});
}

// Types a row into the window: warehouse code, barcode, quantity and price.
void enterRow(TfmdefineBasket &window, const QString &barcode, const QString &quantity, const QString &price)
{
    if (window.MyEdit_CellarCode->text() != QLatin1String("101"))
        window.MyEdit_CellarCode->setText(QStringLiteral("101"));
    window.MyEdit_Barcode->setText(barcode);
    window.qty->setText(quantity);
    window.sal_Price->setText(price);
}
} // namespace

// The basket window: a new basket's number from the server's counter, rows stored and changed through the
// server's writer, the list read at opening, pick lists that take only a chosen row.
class tst_BasketWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        StoreSalTestData::pCreateDatabase();
        QVERIFY(fRun(Places));
        ScriptedResponder::start();
        Session.TodaySolar = QStringLiteral("1403/02/01");
    }
    void cleanupTestCase()
    {
        ScriptedResponder::stop();
        pDropDatabase();
    }
    void init()
    {
        pRestoreInstallation();
        QVERIFY(fRun(Clear));
        ScriptedResponder::clear();
        QCOMPARE(fActAs(Cashier), QString());
    }

    // The menus open the window through its class method.
    void registered()
    {
        pRegisterStoreOlderForms();
        QVERIFY(Registry::fHasHook(QStringLiteral("TfmdefineBasket.ShowForm")));
        QVERIFY(Registry::fHasForm(QStringLiteral("TfmdefineBasket")));
    }

    // The window opens on the list, already read, with a new basket's number taken; it fits a small screen.
    void opening()
    {
        const int stored = BasketData::fNewBasket();
        BasketPost row;
        row.Basket = stored;
        row.Name = QStringLiteral("سبد قدیمی");
        row.RNCellar = 500;
        row.RNObject = 1;
        row.RNScruple = 101;
        row.RNBarCode = 11;
        row.Qty = QStringLiteral("1");
        row.Rate = QStringLiteral("700");
        QVariant version;
        BasketData::fPost(row, version);
        TfmdefineBasket window;
        window.show();
        QVERIFY(window.frameGeometry().width() <= 1366 && window.frameGeometry().height() <= 736);
        QCOMPARE(window.PageControl->currentWidget(), window.TabSheet6);
        QCOMPARE(window.fBasketNo(), stored + 1);
        QCOMPARE(window.qyAllBaskets->recordCount(), 1);
        QCOMPARE(window.qyAllBaskets->asString(QStringLiteral("BasketName")), QStringLiteral("سبد قدیمی"));
    }

    // Rows are stored as new rows until one is chosen for a change; a price or quantity of 0 is not stored;
    // the active mark is stored at once; deleting the basket starts a new one.
    void rows()
    {
        TfmdefineBasket window;
        window.show();
        const int basket = window.fBasketNo();
        window.PageControl->setCurrentWidget(window.TabSheet5);
        enterRow(window, QStringLiteral("111"), QStringLiteral("2"), QStringLiteral("1500"));
        QCOMPARE(window.Label_NameCellar->text(), QStringLiteral("انبار الف"));
        QCOMPARE(window.Label_NameObject->text(), QStringLiteral("پیچ"));
        QVERIFY(!window.fStoreRow());
        QCOMPARE(fShownMessages().value(0), QStringLiteral("نام را پر کنید"));
        window.Basket_Name->setText(QStringLiteral("سبد صبحانه"));
        QVERIFY(window.fStoreRow());
        QCOMPARE(window.fPendingOperation(), QStringLiteral("0"));
        enterRow(window, QStringLiteral("222"), QStringLiteral("3"), QStringLiteral("400"));
        QVERIFY(window.fStoreRow());
        QCOMPARE(basketRows(basket), QStringLiteral("1:1:2:1500 2:2:3:400"));
        // Another warehouse clears the barcode being entered.
        window.MyEdit_Barcode->setText(QStringLiteral("111"));
        window.MyEdit_CellarCode->setText(QStringLiteral("102"));
        QCOMPARE(window.MyEdit_Barcode->text(), QString());
        window.MyEdit_CellarCode->setText(QStringLiteral("101"));
        // The first row chosen is changed by the next store.
        window.qyBasket->first();
        window.pTakeSelectedRow();
        QCOMPARE(window.fPendingOperation(), QStringLiteral("1"));
        QCOMPARE(window.MyEdit_Barcode->text(), QStringLiteral("111"));
        window.qty->setText(QStringLiteral("5"));
        QVERIFY(window.fStoreRow());
        QCOMPARE(basketRows(basket), QStringLiteral("1:1:5:1500 2:2:3:400"));
        for (const auto &[quantity, price] : {std::pair{"0", "100"}, std::pair{"1", "0"}}) {
            window.pInsertRow();
            enterRow(window, QStringLiteral("222"), QLatin1String(quantity), QLatin1String(price));
            QVERIFY(!window.fStoreRow());
        }
        QCOMPARE(basketRows(basket), QStringLiteral("1:1:5:1500 2:2:3:400"));
        window.CheckBox_ActiveBasket->click();
        QCOMPARE(
            fValue(QStringLiteral("SELECT IsActive FROM Sal.Tbl_StoreSal_Basket WHERE RecNo = ?"), {basket}),
            QStringLiteral("0"));
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        window.DelBasket->trigger();
        QCOMPARE(basketRows(basket), QString());
        QCOMPARE(window.fBasketNo(), basket + 1);
        QVERIFY(window.CheckBox_ActiveBasket->isChecked());
    }

    // A pick list closed without a choice leaves the barcode; a chosen row sets it.
    void pickLists()
    {
        TfmdefineBasket window;
        window.show();
        window.PageControl->setCurrentWidget(window.TabSheet5);
        window.MyEdit_CellarCode->setText(QStringLiteral("101"));
        window.MyEdit_Barcode->setText(QStringLiteral("222"));
        QStringList offered;
        const auto answer = [&offered](bool choose) {
            return [&offered, choose] {
                auto *list = qobject_cast<TForm_MultiList *>(QApplication::activeModalWidget());
                if (!list) return;
                for (int row = 1; row <= list->ADO_MultiList->recordCount(); ++row) {
                    list->ADO_MultiList->setRecNo(row);
                    offered << list->ADO_MultiList->asString(QStringLiteral("BarCode"));
                }
                list->ADO_MultiList->setRecNo(1);
                if (choose)
                    list->AclOk->trigger();
                else
                    list->reject();
            };
        };
        QTimer::singleShot(0, qApp, answer(false));
        window.pPickBarcode();
        QCOMPARE(offered, (QStringList{QStringLiteral("111"), QStringLiteral("112"), QStringLiteral("222")}));
        QCOMPARE(window.MyEdit_Barcode->text(), QStringLiteral("222"));
        QTimer::singleShot(0, qApp, answer(true));
        window.pPickBarcode();
        QCOMPARE(window.MyEdit_Barcode->text(), QStringLiteral("111"));
    }
};

QTEST_MAIN(tst_BasketWindow)
#include "tst_basketwindow.moc"
