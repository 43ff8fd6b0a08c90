#include "FormMessages.h"
#include "StoreGiftTestData.h"
#include "TestDatabase.h"
#include "UserRoles.h"
#include "controls/MyEdit.h"
#include "data/DataSet.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "forms/ScriptedResponder.h"
#include "forms/Unit_MultiList.h"
#include "session/Unit_DM_Main.h"
#include "shop/factors/Unit_Sal_StoreDetailQtyBelong.h"
#include "shop/factors/Unit_Store_FactorForms.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace UserRoles;
using namespace StoreSalTestData;
using namespace StoreGiftTestData;

namespace {
QString stored(int recNo)
{
    return fValue(
        QStringLiteral("SELECT coalesce(string_agg(concat_ws(':', RefBaseRadif, RefBelong, trim_scale(Qty)),"
                       " ' ' ORDER BY GiftRadif), 'none') FROM Sal.Tbl_StoreSal_DetailQtyBelong"
                       " WHERE Company = 1 AND RefRecNo = ?"),
        {recNo});
}

// The gifts the window shows for the factor on screen: "warehouse:item:qty".
QString shown(const TForm_Sal_StoreDetailQtyBelong &window)
{
    QStringList gifts;
    for (int i = 0; i < window.ADO_Exportation->recordCount(); ++i)
        gifts << window.ADO_Exportation->valueAt(i, QStringLiteral("CellarCode")).toString() + u':' +
                     window.ADO_Exportation->valueAt(i, QStringLiteral("ObjectCode")).toString() + u':' +
                     QString::number(window.ADO_Exportation->valueAt(i, QStringLiteral("Qty")).toDouble());
    return gifts.join(u' ');
}
} // namespace

// The quantity factor window of an older shop sale: reached through the registry, it fits a small screen,
// stores the mandatory gifts when opened, adds an optional one through the server and takes it off again.
class tst_StoreGiftWindow : public QObject
{
    Q_OBJECT

    int m_next = 8000;
    std::unique_ptr<TDM_Main> dm;

    int openSale()
    {
        const int recNo = ++m_next;
        for (const auto &[item, qty] :
             {std::pair{1, QStringLiteral("10")}, std::pair{2, QStringLiteral("1")}})
            [&] {
                QCOMPARE(
                    fOutcome([&] { StoreSalData::fPost(fGoods(recNo, item, qty, QStringLiteral("500"))); }),
                    QStringLiteral("done"));
            }();
        return recNo;
    }

private Q_SLOTS:
    void initTestCase()
    {
        StoreSalTestData::pCreateDatabase();
        QVERIFY(fRun(Gifts));
        QVERIFY(fRun(ChangeFixture));
        ScriptedResponder::start();
        dm = std::make_unique<TDM_Main>();
        Session.TodaySolar = QStringLiteral("1403/02/01");
    }
    void cleanupTestCase()
    {
        dm.reset();
        ScriptedResponder::stop();
        pDropDatabase();
    }
    void init()
    {
        pRestoreInstallation();
        QVERIFY(fRun(Clear));
        ScriptedResponder::clear();
        QCOMPARE(fActAs(Cashier), QString());
        QVERIFY(dm->CADO_DefineAccessUser());
    }

    void registered()
    {
        pRegisterStoreFactorForms();
        QVERIFY(Registry::fHasForm(QStringLiteral("TForm_Sal_StoreDetailQtyBelong")));
        QVERIFY(Registry::fHasHook(QStringLiteral("TForm_Sal_StoreDetailQtyBelong.ShowForm")));
    }

    // Opening stores the mandatory gift and shows it; the pick list offers the optional factors with a
    // condition on the sale's date the sale does not hold (32, not 33 of no condition); OK stores the chosen
    // one and the window stays; a delete takes it off; the mandatory one is refused a delete.
    void gifts()
    {
        const int recNo = openSale();
        TForm_Sal_StoreDetailQtyBelong window;
        window.pManagerForm(recNo);
        QCOMPARE(stored(recNo), QStringLiteral("1:31:2"));
        window.show();
        QVERIFY(window.frameGeometry().width() <= 1366 && window.frameGeometry().height() <= 736);
        QCOMPARE(window.fRefBelong(), 31);
        QCOMPARE(shown(window), QStringLiteral("101:1002:2"));
        ScriptedResponder::clear();
        window.AclDelete->trigger();
        QCOMPARE(fShownMessages(), QStringList{QStringLiteral("عامل انتخابی اجباری می باشد.")});

        window.AclNew->trigger();
        QStringList offered;
        QTimer::singleShot(0, qApp, [&offered] {
            auto *list = qobject_cast<TForm_MultiList *>(QApplication::activeModalWidget());
            if (!list) return;
            for (int row = 1; row <= list->ADO_MultiList->recordCount(); ++row) {
                list->ADO_MultiList->setRecNo(row);
                offered << list->ADO_MultiList->asString(QStringLiteral("BelongCode"));
            }
            list->ADO_MultiList->setRecNo(1);
            list->AclOk->trigger();
        });
        window.AclSelectBelong->trigger();
        QCOMPARE(offered, QStringList{QStringLiteral("202")});
        QCOMPARE(window.fRefBelong(), 32);
        ScriptedResponder::clear();
        window.AclOk->trigger();
        QCOMPARE(fShownMessages(), QStringList());
        QVERIFY(window.isVisible());
        QVERIFY(window.vChangeBelong);
        QCOMPARE(stored(recNo), QStringLiteral("1:31:2 1:32:2"));
        QCOMPARE(window.fRefBelong(), 32);
        QCOMPARE(shown(window), QStringLiteral("102:1002:2"));

        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        window.AclDelete->trigger();
        QCOMPARE(stored(recNo), QStringLiteral("1:31:2"));
    }

    // F3 changes the gift on screen by hand: its quantity, then another item in its second unit whose price
    // is asked; each change stored at once and the window back in browse mode.
    void giftChangedByHand()
    {
        const int recNo = openSale();
        TForm_Sal_StoreDetailQtyBelong window;
        window.pManagerForm(recNo);
        window.show();
        QVERIFY(!window.MyEdit_Qty->isEnabled());
        window.AclEdit->trigger();
        QVERIFY(window.fEditing());
        QCOMPARE(window.MyEdit_CellarCode->text(), QStringLiteral("101"));
        QCOMPARE(window.Combo_Scruple->currentText(), QStringLiteral("عدد"));
        window.MyEdit_Qty->setText(QStringLiteral("3"));
        ScriptedResponder::clear();
        window.AclOk->trigger();
        QCOMPARE(fShownMessages(), QStringList());
        QVERIFY(!window.fEditing());
        QCOMPARE(stored(recNo), QStringLiteral("1:31:3"));
        QCOMPARE(shown(window), QStringLiteral("101:1002:3"));

        window.AclEdit->trigger();
        window.MyEdit_ObjectCode->setText(QStringLiteral("1001"));
        Q_EMIT window.MyEdit_ObjectCode->editingFinished();
        QCOMPARE(window.MyEdit_ObjectName->text(), QStringLiteral("پیچ"));
        window.Combo_Scruple->setCurrentIndex(window.Combo_Scruple->findData(102));
        window.MyEdit_Qty->setText(QStringLiteral("1"));
        ScriptedResponder::clear();
        ScriptedResponder::queueAnswer(QStringLiteral("9000"));
        window.AclOk->trigger();
        QCOMPARE(ScriptedResponder::shownTexts(), QStringList{QStringLiteral("لطفا قیمت پیچ را وارد کنید:")});
        QCOMPARE(shown(window), QStringLiteral("101:1001:1"));
        QCOMPARE(fValue(QStringLiteral(
                            "SELECT concat_ws(':', trim_scale(RateGift), IsChange, RefScruple)"
                            " FROM Sal.Tbl_StoreSal_DetailQtyBelong WHERE Company = 1 AND RefRecNo = ?"),
                        {recNo}),
                 QStringLiteral("9000:1:102"));
        // Opened again, the mandatory gift keeps the change.
        TForm_Sal_StoreDetailQtyBelong again;
        again.pManagerForm(recNo);
        again.show();
        QCOMPARE(shown(again), QStringLiteral("101:1001:1"));
    }

    // A sale whose gift nothing prices: opening asks its price ("0" asks again) and stores the gift at it;
    // cancelled, the save's refusal is shown and nothing is stored.
    void giftPriceAsked()
    {
        const QString name = fValue(
            QStringLiteral("SELECT NameObject FROM Tbl_Clr_DefineObject WHERE Company = 1 AND RecNo = 2"));
        const QString prompt = QStringLiteral("لطفا قیمت ") + name + QStringLiteral(" را وارد کنید:");
        for (const bool cancel : {true, false}) {
            const int recNo = ++m_next;
            QCOMPARE(fOutcome([&] {
                         StoreSalData::fPost(fGoods(recNo, 1, QStringLiteral("10"), QStringLiteral("500")));
                     }),
                     QStringLiteral("done"));
            ScriptedResponder::clear();
            if (cancel) {
                ScriptedResponder::queueAnswer(QStringLiteral("Cancel"));
            } else {
                ScriptedResponder::queueAnswer(QStringLiteral("0"));
                ScriptedResponder::queueAnswer(QStringLiteral("650"));
            }
            TForm_Sal_StoreDetailQtyBelong window;
            window.pManagerForm(recNo);
            QCOMPARE(ScriptedResponder::shown().value(0).caption,
                     QStringLiteral("قیمت محصولات فاقد اعلامیه قیمت"));
            QCOMPARE(ScriptedResponder::shownTexts().first(), prompt);
            if (cancel) {
                QCOMPARE(stored(recNo), QStringLiteral("none"));
                QVERIFY(ScriptedResponder::shownTexts().last().contains(QStringLiteral("قیمت اشانتیون")));
            } else {
                QCOMPARE(ScriptedResponder::shownTexts(), (QStringList{prompt, prompt}));
                QCOMPARE(
                    fValue(QStringLiteral("SELECT trim_scale(RateGift) FROM Sal.Tbl_StoreSal_DetailQtyBelong"
                                          " WHERE Company = 1 AND RefRecNo = ?"),
                           {recNo}),
                    QStringLiteral("650"));
            }
        }
    }
};

QTEST_MAIN(tst_StoreGiftWindow)
#include "tst_storegiftwindow.moc"
