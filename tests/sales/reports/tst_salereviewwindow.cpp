#include "../documents/SaleWindowSession.h"
#include "AdministratorSession.h"
#include "PdfText.h"
#include "SaleReviewTestData.h"
#include "TestDatabase.h"
#include "UserRoles.h"
#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/NavBar.h"
#include "controls/Unit_FiscalPeriod.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "forms/ScriptedResponder.h"
#include "reports/Unit_Sal_SaleCircuit.h"
#include "reports/Unit_Sal_SalePerusal.h"
#include "shell/Unit_Main.h"
#include "shell/Unit_Main_MenuFrame.h"

#include <QAction>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

using namespace UserRoles;

namespace {
// The members of the review's current level by code, a space apart.
QString fCodes(const TForm_Sal_SalePerusal &form)
{
    QStringList codes;
    for (int row = 0; row < form.ADO_Report->recordCount(); ++row)
        codes << form.ADO_Report->valueAt(row, QStringLiteral("Code")).toString();
    return codes.join(u' ');
}

void pSelectRows(TForm_Sal_SalePerusal &form, const QList<int> &rows)
{
    QItemSelectionModel *selection = form.MyDBGrid_Perusal->selectionModel();
    selection->clearSelection();
    for (int row : rows)
        selection->select(form.ADO_Report->index(row, 0),
                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
}
} // namespace

// The sales review as a new installation's first administrator uses it: reached from the sales menu, it
// opens on the company for the period, drills from chosen customers into their goods and back to the row it
// came from, drills from warehouses into the chosen warehouses again, shows the profit-and-loss view, and
// opens the turnover of a row, whose running total ends at the row's net amount; the windows fit the screen.
class tst_SaleReviewWindow : public QObject
{
    Q_OBJECT

    AdministratorSession session;

    void pPeriod(TForm_Sal_SalePerusal &form)
    {
        form.Period->MyEdit_StartDate->setText(QStringLiteral("1403/01/01"));
        form.Period->pFollow(QStringLiteral("StartDate"));
        form.Period->MyEdit_EndDate->setText(QStringLiteral("1403/06/31"));
        form.Period->pFollow(QStringLiteral("EndDate"));
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(SaleWindowSession::fOpenAsAdministrator(session));
        QVERIFY(fRunAsSteps(SaleReviewTestData::Fixture));
        QVERIFY(fRun(
            QStringLiteral(
                "INSERT INTO Tbl_Clr_PermissionCellar (Company, RecNo, RNCellar, UserID, ViewDocument,"
                " InsertDocument, ConfValue, NotConfValue, Pricing, Del_Pricing, Show_Pricing, Active)"
                " VALUES (1, 1, 500, %1, 1, 0, 0, 0, 0, 0, 1, 1), (1, 2, 501, %1, 1, 0, 0, 0, 0, 0, 1, 1)")
                .arg(Session.UserCode)));
    }

    void init() { ScriptedResponder::start(); }
    void cleanup() { ScriptedResponder::stop(); }
    void cleanupTestCase() { session.pClose(); }

    void reachedFromTheSalesMenu()
    {
        session.mainWindow->fModuleAction(QStringLiteral("PopupMenu_Sale"))->trigger();
        TNavBar *bar = session.mainWindow->fFrame(QStringLiteral("TFrame_Sal_Main"))->NavBar;
        auto *link = bar->findChild<TNavBarItem *>(QStringLiteral("NavBar_Item_SalePerusal"));
        QVERIFY(link && !link->isHidden());
        ScriptedResponder::clear();
        link->click();
        QCOMPARE(ScriptedResponder::shownSummaries(), QStringList{QStringLiteral("Form: مرور فروش")});
    }

    void drillAndBack()
    {
        TForm_Sal_SalePerusal form(session.mainWindow.get());
        pPeriod(form);
        form.show();
        QVERIFY(form.frameGeometry().width() <= 1366 && form.frameGeometry().height() <= 768);
        QCOMPARE(form.vStack, QStringList{QStringLiteral("Company")});
        QVERIFY(!form.AclBackDetail->isEnabled());
        QCOMPARE(form.ADO_Report->asString(QStringLiteral("AmountPriNetSale")).toDouble(), 3550.0);

        form.vViewActions.value(QStringLiteral("Customer"))->trigger();
        QCOMPARE(fCodes(form), QStringLiteral("100 101"));
        QVERIFY(!form.vDetailActions.value(QStringLiteral("Customer"))->isEnabled());
        // Both customers chosen, the current row the second: one list of goods for the two.
        form.ADO_Report->locate({QStringLiteral("Code")}, {QStringLiteral("101")});
        pSelectRows(form, {0, 1});
        form.vDetailActions.value(QStringLiteral("Object"))->trigger();
        QCOMPARE(fCodes(form), QStringLiteral("1001 1002 5001"));
        QVERIFY(form.AclBackDetail->isEnabled());
        QVERIFY(form.Label_Des->text().startsWith(QStringLiteral("مشتری:101 - ")));
        // Goods: item 1 and service 1 keep apart in the next drill.
        form.ADO_Report->locate({QStringLiteral("Code")}, {QStringLiteral("5001")});
        pSelectRows(form, {});
        QCOMPARE(form.fNextLevel(), QStringLiteral("Belong"));
        // The customers' drill is spent; the service's processes are one each.
        QVERIFY(!form.vDetailActions.value(QStringLiteral("Customer"))->isEnabled());
        form.vDetailActions.value(QStringLiteral("Process"))->trigger();
        QCOMPARE(fCodes(form), QStringLiteral("001 002"));
        QCOMPARE(form.ADO_Report->asString(QStringLiteral("AmountPriSale")).toDouble(), 500.0);

        form.pBack();
        QCOMPARE(fCodes(form), QStringLiteral("1001 1002 5001"));
        QCOMPARE(form.ADO_Report->asString(QStringLiteral("Code")), QStringLiteral("5001"));
        QVERIFY(form.vDetailActions.value(QStringLiteral("Process"))->isEnabled());
        form.pBack();
        // The customers again, unfiltered, on the row drilled from.
        QCOMPARE(form.vStack, QStringList{QStringLiteral("Customer")});
        QCOMPARE(fCodes(form), QStringLiteral("100 101"));
        QCOMPARE(form.ADO_Report->asString(QStringLiteral("Code")), QStringLiteral("101"));
        QVERIFY(!form.AclBackDetail->isEnabled());
        QCOMPARE(form.fNextLevel(), QStringLiteral("GObject"));
        // A change of the issue filter runs again at the level and keeps back off.
        form.RadioGroupIndexSale->setCurrentIndex(1);
        Q_EMIT form.RadioGroupIndexSale->activated(1);
        QCOMPARE(fCodes(form), QStringLiteral("100"));
        QVERIFY(!form.AclBackDetail->isEnabled());
        QCOMPARE(ScriptedResponder::shownTexts(), QStringList());
    }

    // The seasons of the fiscal year set the period and ask for the filter to be applied again.
    void seasons()
    {
        TForm_Sal_SalePerusal form(session.mainWindow.get());
        form.show();
        QVERIFY(form.Label_Warning->isHidden());
        form.rb_Seasonal->setChecked(true);
        QVERIFY(!form.Period->MyEdit_StartDate->isEnabled() && form.rg_Seasonal->isEnabled());
        QCOMPARE(form.Period->fStart() + u'-' + form.Period->fEnd(), QStringLiteral("1403/01/01-1403/03/31"));
        QVERIFY(!form.Label_Warning->isHidden());
        form.rg_Seasonal->setCurrentIndex(3);
        Q_EMIT form.rg_Seasonal->activated(3);
        QCOMPARE(form.Period->fStart() + u'-' + form.Period->fEnd(), QStringLiteral("1403/10/01-1403/12/30"));
        form.AclApplicatorFilter->trigger();
        QVERIFY(form.Label_Warning->isHidden());
    }

    void warehousesAgain()
    {
        TForm_Sal_SalePerusal form(session.mainWindow.get());
        pPeriod(form);
        form.show();
        form.vViewActions.value(QStringLiteral("Cellar"))->trigger();
        QCOMPARE(fCodes(form), QStringLiteral("101 102"));
        QCOMPARE(form.fNextLevel(), QStringLiteral("Cellar"));
        form.ADO_Report->locate({QStringLiteral("Code")}, {QStringLiteral("102")});
        Q_EMIT form.MyDBGrid_Perusal->doubleClicked(form.ADO_Report->index(1, 1));
        QCOMPARE(form.vStack, (QStringList{QStringLiteral("Cellar"), QStringLiteral("Cellar")}));
        QCOMPARE(fCodes(form), QStringLiteral("102"));
        form.pBack();
        QCOMPARE(fCodes(form), QStringLiteral("101 102"));
    }

    void profitAndLossAndTurnover()
    {
        TForm_Sal_SalePerusal form(session.mainWindow.get());
        pPeriod(form);
        form.show();
        form.vViewActions.value(QStringLiteral("Object"))->trigger();
        const int costColumn = 17;
        QVERIFY(!form.MyDBGrid_Perusal->Columns().Items(costColumn)->Visible());
        form.RadioButton_Three->click();
        QCOMPARE(form.fView(), 3);
        QVERIFY(form.MyDBGrid_Perusal->Columns().Items(costColumn)->Visible());
        QCOMPARE(form.ADO_Report->asString(QStringLiteral("Cost")).toDouble(), 1200.0);
        // The turnover opens from the review.
        form.AclCircuit->trigger();
        QCOMPARE(ScriptedResponder::shownSummaries(), QStringList{QStringLiteral("Form: گردش فروش")});
        ScriptedResponder::clear();

        SaleCircuitOptions options;
        options.path = {SaleReviewChoice{QStringLiteral("Object"), 1, 1}};
        options.start = QStringLiteral("1403/01/01");
        options.end = QStringLiteral("1403/06/31");
        options.showCost = true;
        TForm_Sal_SaleCircuit circuit(options, QStringLiteral("کالا:1001 - پیچ"), false,
                                      session.mainWindow.get());
        circuit.pFetch();
        circuit.show();
        QVERIFY(circuit.frameGeometry().width() <= 1366 && circuit.frameGeometry().height() <= 768);
        QCOMPARE(circuit.ADO_Circuit->recordCount(), 3);
        circuit.CheckBox_Static->setChecked(true);
        circuit.ADO_Circuit->locate({QStringLiteral("DRecNo")}, {31});
        QVERIFY2(circuit.Panel_Static->text().contains(QStringLiteral("خالص 1,950")),
                 qPrintable(circuit.Panel_Static->text()));
        circuit.RadioGroup_Groupby->setCurrentIndex(2);
        Q_EMIT circuit.RadioGroup_Groupby->activated(2);
        QCOMPARE(circuit.ADO_Circuit->recordCount(), 3);
        QCOMPARE(ScriptedResponder::shownTexts(), QStringList());
    }

    // Two chosen rows print alone, one chosen row prints every row; the analytical view's template carries
    // the factor columns' titles; the turnover prints its lines.
    void prints()
    {
        TForm_Sal_SalePerusal form(session.mainWindow.get());
        pPeriod(form);
        form.show();
        form.vViewActions.value(QStringLiteral("Object"))->trigger();
        QTemporaryDir dir;
        const auto print = [&dir](QAction *action, const QString &name) {
            const QString pdf = dir.filePath(name);
            ScriptedResponder::clear();
            ScriptedResponder::queueAnswer(pdf);
            action->trigger();
            return fPdfText(pdf).simplified();
        };
        pSelectRows(form, {0, 2});
        QString text = print(form.AclPrinting, QStringLiteral("two.pdf"));
        QCOMPARE(ScriptedResponder::shownSummaries(),
                 QStringList{QStringLiteral("PrintDialog: Rep_Sal_SalePerusal8.fr3")});
        for (const char *shown : {"مرور فروش", "پیچ", "نصب", "کاهنده فروش", "1,950"})
            QVERIFY2(text.contains(fFoldedText(QString::fromUtf8(shown)).simplified()), qPrintable(text));
        QVERIFY2(!text.contains(fFoldedText(QStringLiteral("مهره"))), qPrintable(text));
        pSelectRows(form, {1});
        text = print(form.AclPrinting, QStringLiteral("all.pdf"));
        QVERIFY2(text.contains(fFoldedText(QStringLiteral("مهره"))) &&
                     text.contains(fFoldedText(QStringLiteral("نصب"))),
                 qPrintable(text));

        // The chart takes the review's rows.
        ScriptedResponder::clear();
        form.AclExportToChar->trigger();
        QCOMPARE(ScriptedResponder::shownSummaries(), QStringList{QStringLiteral("Form: رسم نمودار")});

        SaleCircuitOptions options;
        options.path = {SaleReviewChoice{QStringLiteral("Customer"), 101, 0}};
        options.start = QStringLiteral("1403/01/01");
        options.end = QStringLiteral("1403/06/31");
        TForm_Sal_SaleCircuit circuit(options, QStringLiteral("مشتری:101 - رضا کریمی"), true,
                                      session.mainWindow.get());
        circuit.pFetch();
        text = print(circuit.AclPrinting, QStringLiteral("circuit.pdf"));
        QCOMPARE(ScriptedResponder::shownSummaries(),
                 QStringList{QStringLiteral("PrintDialog: Rep_Sal_SaleCircuit.fr3")});
        for (const char *shown : {"گردش فروش", "رضا کریمی", "مهره", "2,100"})
            QVERIFY2(text.contains(fFoldedText(QString::fromUtf8(shown)).simplified()), qPrintable(text));
    }
};

QTEST_MAIN(tst_SaleReviewWindow)
#include "tst_salereviewwindow.moc"
