#include "../older/StoreSalTestData.h"
#include "FormMessages.h"
#include "TestDatabase.h"
#include "UserRoles.h"
#include "controls/MyEdit.h"
#include "data/DataSet.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "forms/ScriptedResponder.h"
#include "forms/Unit_MultiList.h"
#include "session/Unit_DM_Main.h"
#include "shop/factors/Unit_Sal_StoreDetailBelong.h"
#include "shop/factors/Unit_Store_DecBelong.h"
#include "shop/factors/Unit_Store_FactorForms.h"
#include "shop/factors/Unit_Store_FactorsData.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <memory>

using namespace UserRoles;
using namespace StoreSalTestData;

namespace {
// 22 the shop fixture's optional deduction of the document total, 1000 spread equally in 1403; 40 the
// shop's amount discount; the cashier may change and delete a sale's factors.
const QString Factors = QStringLiteral(
    "INSERT INTO Sal.Tbl_DefineBelong (Company, RecNo, RefGroup, BelongCode, BelongName, CalOrdering,"
    " IndexBelongType, IndexCalType, IndexDocumentUse, IndexCost, IndexAmountType, IndexRelation, IndexValue,"
    " IndexSpecial, IsActive) VALUES (1, 40, 1, '108', 'تخفیف مبلغی فروشگاه', 3, 2, 1, 2, 2, 2, 1, 1, 4, 1);"
    "INSERT INTO Sal.Tbl_HeadClause (Company, RecNo, RefBelong, StartDate, EndDate, IndexTypeBase) VALUES"
    " (1, 221, 22, '1403/01/01', '1403/12/29', 2), (1, 401, 40, '1403/01/01', '1403/12/29', 2);"
    "INSERT INTO Sal.Tbl_DetailClause (Company, DRecNo, RefRecNo) VALUES (1, 2211, 221), (1, 4011, 401);"
    "INSERT INTO Sal.Tbl_DetailStepwise (Company, RecNo, RefDRecNo, Low, High, EachBelong, Amount) VALUES"
    " (1, 22111, 2211, 1, 999999999999, 1, 1000), (1, 40111, 4011, 1, 999999999999, 1, 1);"
    "INSERT INTO Tbl_Main_DefineAccessUser (Company, UserID, StateIndex) VALUES (1, 3, 3120), (1, 3, 3121);");

QString stored(int recNo)
{
    return fValue(QStringLiteral(
                      "SELECT coalesce(string_agg(concat_ws(':', Radif, RefBelong, trim_scale(AmountBelong)),"
                      " ' ' ORDER BY Radif, RefBelong), 'none') FROM Sal.Tbl_StoreSal_Avamel"
                      " WHERE Company = 1 AND RefRecNo = ?"),
                  {recNo});
}

// The amounts the window shows for the factor on screen, in row order.
QString shown(const TForm_Sal_StoreDetailBelong &window)
{
    QStringList amounts;
    for (int i = 0; i < window.ADO_Exportation->recordCount(); ++i)
        amounts << QString::number(
            window.ADO_Exportation->valueAt(i, QStringLiteral("AmountBelong")).toDouble());
    return amounts.join(u' ');
}
} // namespace

// The older shop sale's factor windows: opened through the registry, they fit a small screen, show what the
// server values, and store through the server, whose refusals they show.
class tst_StoreFactorWindows : public QObject
{
    Q_OBJECT

    int m_next = 7000;
    std::unique_ptr<TDM_Main> dm;

    int openSale()
    {
        const int recNo = ++m_next;
        for (const int item : {1, 2, 1})
            [&] {
                QCOMPARE(fOutcome([&] {
                             StoreSalData::fPost(
                                 fGoods(recNo, item, QStringLiteral("1"), QStringLiteral("1000")));
                         }),
                         QStringLiteral("done"));
            }();
        return recNo;
    }

private Q_SLOTS:
    void initTestCase()
    {
        StoreSalTestData::pCreateDatabase();
        QVERIFY(fRun(Factors));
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

    // The sale window reaches both through the registry.
    void registered()
    {
        pRegisterStoreFactorForms();
        for (const char *name : {"TForm_Sal_StoreDetailBelong", "TForm_Store_DecBelong"}) {
            QVERIFY(Registry::fHasForm(QLatin1String(name)));
            QVERIFY(Registry::fHasHook(QLatin1String(name) + QStringLiteral(".ShowForm")));
        }
    }

    // A new factor chosen shows the server's values; a parameter typed for all rows and one typed on a row
    // are shown as the server values them, and stored so by OK; the list then holds the factor; a delete
    // takes it off. The window fits 1366x768.
    void amountFactors()
    {
        const int recNo = openSale();
        TForm_Sal_StoreDetailBelong window;
        window.pManagerForm(recNo);
        window.show();
        QVERIFY(window.frameGeometry().width() <= 1366 && window.frameGeometry().height() <= 736);
        QVERIFY(window.ADO_DefineBelong->isEmpty());
        QCOMPARE(window.Label_Amount->text(), QStringLiteral("پارامتر :"));
        window.AclNew->trigger();
        window.pChooseBelong(22);
        QCOMPARE(shown(window), QStringLiteral("333 333 334"));
        QCOMPARE(window.Label_Amount->text(), QStringLiteral("مبلغ :"));
        window.MyEdit_Amount->setText(QStringLiteral("600"));
        window.AclAmount->trigger();
        QCOMPARE(shown(window), QStringLiteral("200 200 200"));
        window.pSetRowParameter(2, QStringLiteral("50"));
        QCOMPARE(shown(window), QStringLiteral("200 50 200"));
        QCOMPARE(stored(recNo), QStringLiteral("none"));
        window.AclOk->trigger();
        QCOMPARE(fShownMessages(), QStringList());
        QCOMPARE(stored(recNo), QStringLiteral("1:22:200 2:22:50 3:22:200"));
        QVERIFY(window.vChangeBelong);

        TForm_Sal_StoreDetailBelong again;
        again.pManagerForm(recNo);
        again.show();
        QCOMPARE(again.ADO_DefineBelong->recordCount(), 1);
        QCOMPARE(again.MyEdit_BelongCode->text(), QStringLiteral("107"));
        QCOMPARE(shown(again), QStringLiteral("200 50 200"));
        ScriptedResponder::clear();
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        again.AclDelete->trigger();
        QCOMPARE(fShownMessages(), QStringList{QStringLiteral("آيا اطلاعات حذف شود؟")});
        QCOMPARE(stored(recNo), QStringLiteral("none"));
    }

    // The pick list offers the optional active amount factors with a condition on the sale's date that the
    // sale does not hold yet (not 15, mandatory, nor 40 once held); a list closed without a choice changes
    // nothing, a chosen factor is shown as the server values it.
    void pickList()
    {
        const int recNo = openSale();
        QCOMPARE(fOutcome([&] { StoreFactorsData::fDiscount(recNo, QStringLiteral("30"), {}); }),
                 QStringLiteral("done"));
        TForm_Sal_StoreDetailBelong window;
        window.pManagerForm(recNo);
        window.show();
        window.AclNew->trigger();
        QStringList offered;
        const auto answer = [&offered](bool choose) {
            return [&offered, choose] {
                auto *list = qobject_cast<TForm_MultiList *>(QApplication::activeModalWidget());
                if (!list) return;
                offered.clear();
                for (int row = 1; row <= list->ADO_MultiList->recordCount(); ++row) {
                    list->ADO_MultiList->setRecNo(row);
                    offered << list->ADO_MultiList->asString(QStringLiteral("BelongCode"));
                }
                list->ADO_MultiList->setRecNo(1);
                if (choose)
                    list->AclOk->trigger();
                else
                    list->reject();
            };
        };
        QTimer::singleShot(0, qApp, answer(false));
        window.AclSelectBelong->trigger();
        QCOMPARE(offered, QStringList{QStringLiteral("107")});
        QCOMPARE(window.fRefBelong(), 0);
        QTimer::singleShot(0, qApp, answer(true));
        window.AclSelectBelong->trigger();
        QCOMPARE(window.fRefBelong(), 22);
        QCOMPARE(window.MyEdit_BelongName->text(), QStringLiteral("تخفیف ویژه"));
        QCOMPARE(shown(window), QStringLiteral("333 333 334"));
    }

    // A deduction past the sale's total is refused with the server's message and nothing stored.
    void refusalShown()
    {
        const int recNo = openSale();
        TForm_Sal_StoreDetailBelong window;
        window.pManagerForm(recNo);
        window.show();
        window.AclNew->trigger();
        window.pChooseBelong(22);
        window.MyEdit_Amount->setText(QStringLiteral("5000"));
        window.AclAmount->trigger();
        ScriptedResponder::clear();
        window.AclOk->trigger();
        QCOMPARE(fShownMessages(), QStringList{QStringLiteral("مبلغ سند منفی می شود.")});
        QCOMPARE(stored(recNo), QStringLiteral("none"));
        QVERIFY(!window.vChangeBelong);
    }

    // The discount dialog: only the amount box when no percent factor is defined; typing in one box empties
    // the other; nothing typed does nothing and the dialog stays; an amount is stored; one past the total is
    // refused with the server's message.
    void discount_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("factors");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("amount") << QStringLiteral("300") << QStringLiteral("1:40:100 2:40:100 3:40:100")
                                << QStringList();
        QTest::newRow("past the total") << QStringLiteral("3001") << QStringLiteral("none")
                                        << QStringList{QStringLiteral("مبلغ سند منفی می شود.")};
    }
    void discount()
    {
        QFETCH(QString, amount);
        QFETCH(QString, factors);
        QFETCH(QStringList, messages);
        const int recNo = openSale();
        TForm_Store_DecBelong dialog;
        dialog.pConfigBelong(recNo);
        dialog.show();
        QVERIFY(dialog.frameGeometry().width() <= 1366 && dialog.frameGeometry().height() <= 736);
        QVERIFY(dialog.MyEdit_DecRateAmount->isVisible());
        QVERIFY(!dialog.MyEdit_DecCentAmount->isVisible());
        QCOMPARE(dialog.Label_DecRate->text(), QStringLiteral("تخفیف مبلغی فروشگاه"));
        dialog.ToolButton_Ok->click();
        QVERIFY(dialog.isVisible());
        QCOMPARE(stored(recNo), QStringLiteral("none"));
        QTest::keyClicks(dialog.MyEdit_DecCentAmount, QStringLiteral("5"));
        QTest::keyClicks(dialog.MyEdit_DecRateAmount, amount);
        QVERIFY(dialog.MyEdit_DecCentAmount->text().isEmpty());
        dialog.ToolButton_Ok->click();
        QCOMPARE(fShownMessages(), messages);
        QCOMPARE(stored(recNo), factors);
        QVERIFY(!dialog.isVisible());
    }
};

QTEST_MAIN(tst_StoreFactorWindows)
#include "tst_storefactorwindows.moc"
