#include "AdministratorSession.h"
#include "TestDatabase.h"
#include "Unit_Acc_Module.h"
#include "controls/NavBar.h"
#include "data/Session.h"
#include "forms/ScriptedResponder.h"
#include "shell/Unit_Main.h"
#include "shell/Unit_Main_MenuFrame.h"

#include <QAction>
#include <QStandardPaths>
#include <QTest>

// A new installation's first administrator reaches the voucher windows from the accounting menu, each in
// the voucher mode of its item: the vouchers of auxiliary systems, and their corrections of the financial
// statements' classification apart.
class tst_AccountingMenu : public QObject
{
    Q_OBJECT

    AdministratorSession session;

    TNavBar *bar()
    {
        session.mainWindow->fModuleAction(QStringLiteral("PopupMenu_Accountancy"))->trigger();
        return session.mainWindow->fFrame(QStringLiteral("TFrame_Acc_Main"))->NavBar;
    }

    void click(const char *item)
    {
        auto *link = bar()->findChild<TNavBarItem *>(QLatin1String(item));
        QVERIFY2(link && !link->isHidden(), item);
        link->click();
    }

private Q_SLOTS:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        pRegisterAccountingModule();
        QVERIFY(session.fOpen());
    }

    void cleanupTestCase() { session.pClose(); }

    // Whatever mode the session was in, each item opens its window in its own and puts the mode back.
    void auxiliarySystems_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("summary");
        const QString plain = QStringLiteral("Form: انتقال سند از سيستم هاي جانبي");
        const QString corrections = QStringLiteral("Form: صدور سند اصلاحات طبقه بندی صورتهای مالی");
        QTest::newRow("vouchers") << "NavBar_Item_AuxilarySystem"
                                  << "0" << plain;
        QTest::newRow("vouchers after the corrections' voucher form") << "NavBar_Item_AuxilarySystem"
                                                                      << "1" << plain;
        QTest::newRow("corrections") << "NavBar_Item_AuxilarySystemCorrections"
                                     << "0" << corrections;
    }
    void auxiliarySystems()
    {
        QFETCH(QString, item);
        QFETCH(QString, before);
        QFETCH(QString, summary);
        Session.VoucherFormMode = before;
        ScriptedResponder::clear();
        click(qPrintable(item));
        QCOMPARE(ScriptedResponder::shownSummaries(), QStringList{summary});
        QCOMPARE(Session.VoucherFormMode, before);
        Session.VoucherFormMode = QStringLiteral("0");
    }

    // The frame is wide enough for each caption whole, the corrections' long ones among them.
    void everyCaptionWhole()
    {
        bar();
        TFrame_Menu *frame = session.mainWindow->fFrame(QStringLiteral("TFrame_Acc_Main"));
        for (const TNavBarGroup *group : frame->NavBar->groups())
            for (const TNavBarItem *item : group->links())
                QVERIFY2(item->minimumSizeHint().width() < frame->width(), qPrintable(item->text()));
    }

    // The voucher form's corrections item opens it on species 200, with its own caption.
    void correctionsVoucherForm()
    {
        ScriptedResponder::clear();
        click("NavBar_Item_DocumentCorrections");
        QWidget *form = fFindForm(QStringLiteral("Form_Acc_Document"));
        QVERIFY(form && form->isVisible());
        QCOMPARE(form->windowTitle(), QStringLiteral("صدور سند اصلاحات طبقه بندی صورتهای مالی"));
        QCOMPARE(Session.VoucherFormMode, QStringLiteral("1"));
        form->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Session.VoucherFormMode = QStringLiteral("0");
    }
};

QTEST_MAIN(tst_AccountingMenu)
#include "tst_accountingmenu.moc"
