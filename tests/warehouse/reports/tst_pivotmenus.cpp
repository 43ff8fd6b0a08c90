#include "AdministratorSession.h"
#include "TestDatabase.h"
#include "Unit_Acc_Module.h"
#include "Unit_Clr_Module.h"
#include "controls/NavBar.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "forms/ScriptedResponder.h"
#include "forms/Unit_Main_Pivot.h"
#include "shell/Unit_Main.h"
#include "shell/Unit_Main_MenuFrame.h"

#include <QAction>
#include <QComboBox>
#include <QListWidget>
#include <QStandardPaths>
#include <QTest>

// The analytic pivot report that the warehouse, purchasing and accounting menus share, opened from each by a
// new installation's first administrator: each menu's window offers its own system's sources, and the stock
// card and stock review only in the warehouse, the account review only in the accounting.
class tst_PivotMenus : public QObject
{
    Q_OBJECT

    AdministratorSession session;

    // The item's window as its menu prepares it, before it is shown.
    static std::unique_ptr<TForm_Main_Pivot> fPrepared(const QString &frameClass, const QString &name)
    {
        for (const MenuGroup &group : ModuleMenus::fGroups(frameClass))
            for (const MenuItem &item : group.items)
                if (item.name == name) {
                    QWidget *form = Registry::fCreateForm(item.target, nullptr).form;
                    if (item.prepare) item.prepare(form);
                    return std::unique_ptr<TForm_Main_Pivot>(qobject_cast<TForm_Main_Pivot *>(form));
                }
        return {};
    }

private Q_SLOTS:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        pRegisterAccountingModule();
        pRegisterWarehouseModule();
        QVERIFY(session.fOpen());
    }

    void cleanupTestCase() { session.pClose(); }

    void menus_data()
    {
        QTest::addColumn<QString>("module");
        QTest::addColumn<QString>("frame");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QStringList>("sources");
        QTest::addColumn<int>("report");
        QTest::addColumn<QString>("field");
        QTest::addColumn<bool>("warehouseButtons");
        QTest::newRow("accounting") << "PopupMenu_Accountancy"
                                    << "TFrame_Acc_Main"
                                    << "NavBar_Item_ReportPivot" << QStringList{QStringLiteral("اسناد")} << 21
                                    << "کد معين" << false;
        QTest::newRow("warehouse") << "PopupMenu_Cellar"
                                   << "TFrame_Clr_Main"
                                   << "NavBar_ReportPivot"
                                   << QStringList{QStringLiteral("انبار"), QStringLiteral("کالا"),
                                                  QStringLiteral("درخواست کالا"), QStringLiteral("اسناد")}
                                   << 14 << "نام انبار" << true;
        QTest::newRow("purchasing") << "PopupMenu_Buy"
                                    << "TFrame_Buy_Main"
                                    << "NavBar_ReportPivot"
                                    << QStringList{QStringLiteral("انبار"), QStringLiteral("کالا"),
                                                   QStringLiteral("درخواست کالا"), QStringLiteral("اسناد")}
                                    << 14 << "نام انبار" << true;
        // The sales review is the sales module's, which this program does not hold: no review button.
        QTest::newRow("sales") << "PopupMenu_Sale"
                               << "TFrame_Sal_Main"
                               << "NavBar_SaleItemPivot" << QStringList{QStringLiteral("اسناد")} << 31
                               << "نام فرايند" << false;
    }
    void menus()
    {
        QFETCH(QString, module);
        QFETCH(QString, frame);
        QFETCH(QString, item);
        QFETCH(QStringList, sources);
        QFETCH(int, report);
        QFETCH(QString, field);
        QFETCH(bool, warehouseButtons);
        session.mainWindow->fModuleAction(module)->trigger();
        TNavBar *bar = session.mainWindow->fFrame(frame)->NavBar;
        auto *link = bar->findChild<TNavBarItem *>(item);
        QVERIFY(link && !link->isHidden());
        ScriptedResponder::clear();
        link->click();
        QCOMPARE(ScriptedResponder::shownSummaries(), QStringList{QStringLiteral("Form: گزارش تحليلي")});

        const std::unique_ptr<TForm_Main_Pivot> pivot = fPrepared(frame, item);
        QVERIFY(pivot);
        auto *kinds = pivot->findChild<QComboBox *>(QStringLiteral("ComboBox_TypeReport"));
        QVERIFY(kinds);
        QStringList offered;
        for (int i = 0; i < kinds->count(); ++i)
            offered << kinds->itemText(i);
        QCOMPARE(offered, sources);
        QCOMPARE(pivot->Model->report(), report);
        QVERIFY(!pivot->ListBox_Fields->findItems(field, Qt::MatchExactly).isEmpty());
        for (const char *action : {"AclCardex", "AclPerusal"})
            QCOMPARE(pivot->findChild<QAction *>(QLatin1String(action))->isVisible(), warehouseButtons);
        auto *review = pivot->findChild<QAction *>(QStringLiteral("AclAccountPerusal"));
        QCOMPARE(review->isVisible(), report == 21);
        // The administrator sums the vouchers without a complaint (the warehouse's sources ask the period's
        // fiscal year, which a new installation has not defined).
        if (report == 31) {
            // The administrator sums the sale rows too.
            pivot->pShowLayout({{QStringLiteral("NameProcess")}, {}, {QStringLiteral("Rows")}});
            ScriptedResponder::clear();
            pivot->pApply();
            QVERIFY2(ScriptedResponder::shownSummaries().isEmpty(),
                     qPrintable(ScriptedResponder::shownSummaries().join(u'\n')));
        }
        if (report != 21) return;
        // The accounting's review opens beside the pivot, a window of its own.
        review->trigger();
        QWidget *opened = pivot->findChild<QWidget *>(QStringLiteral("Form_Acc_AccountPerusal"));
        QVERIFY(opened && opened->isVisible() && opened->isWindow());
        pivot->pShowLayout({{pivot->Model->fields().first().name}, {}, {QStringLiteral("Rows")}});
        ScriptedResponder::clear();
        pivot->pApply();
        QVERIFY2(ScriptedResponder::shownSummaries().isEmpty(),
                 qPrintable(ScriptedResponder::shownSummaries().join(u'\n')));
    }

    // The stock card, from the warehouse's menu and from the purchasing's.
    void stockCard_data()
    {
        QTest::addColumn<QString>("module");
        QTest::addColumn<QString>("frame");
        QTest::newRow("warehouse") << "PopupMenu_Cellar"
                                   << "TFrame_Clr_Main";
        QTest::newRow("purchasing") << "PopupMenu_Buy"
                                    << "TFrame_Buy_Main";
    }
    void stockCard()
    {
        QFETCH(QString, module);
        QFETCH(QString, frame);
        session.mainWindow->fModuleAction(module)->trigger();
        auto *link = session.mainWindow->fFrame(frame)->NavBar->findChild<TNavBarItem *>(
            QStringLiteral("NavBar_Item_CartexPrice"));
        QVERIFY(link && !link->isHidden());
        ScriptedResponder::clear();
        link->click();
        QCOMPARE(ScriptedResponder::shownSummaries(), QStringList{QStringLiteral("Form: کاردکس کالا")});
    }
};

QTEST_MAIN(tst_PivotMenus)
#include "tst_pivotmenus.moc"
