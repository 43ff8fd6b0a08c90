#include "../documents/SaleWindowSession.h"
#include "AdministratorSession.h"
#include "TestDatabase.h"
#include "UserRoles.h"
#include "controls/NavBar.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "forms/ScriptedResponder.h"
#include "reports/Unit_Sal_GroupCostumerMoein.h"
#include "shell/Unit_Main_MenuFrame.h"

#include <QAction>
#include <QPushButton>
#include <QTest>

using namespace UserRoles;

// The account report's ledgers as a new installation's first administrator reaches and keeps them: from the
// sales menu, fitting the screen, a ledger chosen and removed only after "edit".
class tst_PartyAccountWindow : public QObject
{
    Q_OBJECT

    AdministratorSession session;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(SaleWindowSession::fOpenAsAdministrator(session));
        QVERIFY(fRunAsSteps(QStringLiteral(
            "INSERT INTO Tbl_Acc_DefineMoein (Company, RecNo, CodeMoein, NameMoein) VALUES"
            " (1, 950, '9500', 'حساب مشتریان'), (1, 960, '9600', 'اسناد دریافتنی');")));
    }

    void cleanupTestCase() { session.pClose(); }

    void init()
    {
        ScriptedResponder::start();
        ScriptedResponder::clear();
    }
    void cleanup() { ScriptedResponder::stop(); }

    void menuItem()
    {
        session.mainWindow->fModuleAction(QStringLiteral("PopupMenu_Sale"))->trigger();
        TNavBar *bar = session.mainWindow->fFrame(QStringLiteral("TFrame_Sal_Main"))->NavBar;
        auto *link = bar->findChild<TNavBarItem *>(QStringLiteral("NavBar_Item_GroupCostumerMoein"));
        QVERIFY(link && !link->isHidden());
        ScriptedResponder::clear();
        link->click();
        QCOMPARE(ScriptedResponder::shownSummaries(),
                 QStringList{QStringLiteral("Form: معین گذاری گزارش حساب طرف تجاری")});
    }

    void chooseAndRemove()
    {
        TForm_Sal_GroupCostumerMoein form(session.mainWindow.get());
        form.show();
        QVERIFY(form.width() <= 1366 && form.height() <= 768);
        QVERIFY(!form.BitBtn_Add->isEnabled() && !form.BitBtn_Delete->isEnabled() && form.AclEdit->isEnabled());
        const int offered = form.ADO_ListMoein->recordCount();
        QVERIFY(offered >= 2);
        QCOMPARE(form.ADO_SelectedMoein->recordCount(), 0);

        form.AclEdit->trigger();
        QVERIFY(form.BitBtn_Add->isEnabled() && form.AclOk->isEnabled());
        QVERIFY(form.ADO_ListMoein->locate({QStringLiteral("RecNo")}, {950}));
        form.BitBtn_Add->click();
        // The chosen ledger leaves the offered list, so it cannot be chosen twice.
        QCOMPARE(form.ADO_SelectedMoein->recordCount(), 1);
        QCOMPARE(form.ADO_SelectedMoein->value(QStringLiteral("CodeMoein")).toString(), QStringLiteral("9500"));
        QCOMPARE(form.ADO_ListMoein->recordCount(), offered - 1);
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Sal.Tbl_DefineGroupMoein WHERE Company = 1")),
                 QStringLiteral("1"));

        form.BitBtn_Delete->click();
        QCOMPARE(form.ADO_SelectedMoein->recordCount(), 0);
        QCOMPARE(form.ADO_ListMoein->recordCount(), offered);

        ScriptedResponder::clear();
        form.AclOk->trigger();
        QVERIFY(!form.BitBtn_Add->isEnabled() && form.AclEdit->isEnabled());
    }
};

QTEST_MAIN(tst_PartyAccountWindow)
#include "tst_partyaccountwindow.moc"
