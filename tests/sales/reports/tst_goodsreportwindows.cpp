#include "../documents/SaleWindowSession.h"
#include "AdministratorSession.h"
#include "TestDatabase.h"
#include "UserRoles.h"
#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/NavBar.h"
#include "controls/Unit_FiscalPeriod.h"
#include "data/DataSet.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "forms/ScriptedResponder.h"
#include "reports/Unit_Sal_CircuitWithSpecials.h"
#include "reports/Unit_Sal_ReportInformationObject.h"
#include "reports/Unit_Sal_SalePerusal.h"
#include "reports/Unit_Sal_ValueAdded.h"
#include "shell/Unit_Main_MenuFrame.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QTabWidget>
#include <QTest>

using namespace UserRoles;

// The value-added-tax report, the goods status window and the goods sales and attributes report as a new
// installation's first administrator reaches and uses them: from the sales menu, each fitting the screen.
class tst_GoodsReportWindows : public QObject
{
    Q_OBJECT

    AdministratorSession session;

    static QStringList fColumnCaptions(TMyDBGrid *grid)
    {
        QStringList captions;
        for (int i = 0; i < grid->Columns().Count(); ++i)
            captions << grid->Columns().Items(i)->Title().Caption();
        return captions;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(SaleWindowSession::fOpenAsAdministrator(session));
        QVERIFY(fRunAsSteps(
            QStringLiteral(
                "INSERT INTO Tbl_Acc_DefineValuta (Company, RecNo, CodeValuta, NameValuta) VALUES (1, 1, 1, "
                "'ریال') ON CONFLICT DO NOTHING;"
                "INSERT INTO Tbl_Clr_DefineObject (RecNo, Company, CodeObject, NameObject, RNScruple, "
                "Active) "
                "VALUES (1, 1, '1001', 'پیچ', 101, 1), (2, 1, '2001', 'مهره', 101, 1);"
                "INSERT INTO Tbl_Clr_DefineGroupObject (RecNo, Company, RNChild, CodeGroup, NameGroup) VALUES"
                " (10, 1, 0, '9', 'همه'), (11, 1, 10, '91', 'اتصالات');"
                "INSERT INTO Tbl_Clr_GroupObject (Company, RecNo, RNObject, RNGroup) VALUES (1, 1, 1, 11), "
                "(1, 2, "
                "2, 11);"
                "INSERT INTO Clr.Tbl_NewDefineSpecial (Company, RecNo, SpecialName, IndexKind, "
                "LengthSpecialCode)"
                " VALUES (1, 1, 'رنگ', 1, 10), (1, 2, 'قطر', 2, 10) ON CONFLICT DO NOTHING;"
                "INSERT INTO Clr.Tbl_NewObjectSpecial (Company, RNGroup, RNObject, RNSpecial, Value) VALUES"
                " (1, 11, 1, 1, 'سفید'), (1, 11, 1, 2, '8'), (1, 11, 2, 2, '10');"
                "INSERT INTO Tbl_Clr_DefineCellar (RecNo, Company, CodeCellar, NameCellar, CodeFormal, "
                "Active)"
                " VALUES (500, 1, '101', 'انبار الف', '001', 1);"
                "INSERT INTO Tbl_Clr_PermissionCellar (RecNo, Company, RNCellar, UserID, ViewDocument, "
                "InsertDocument, Show_Pricing, Active) VALUES (1, 1, 500, %1, 1, 1, 1, 1);"
                "INSERT INTO Tbl_Clr_HeadDocument (Company, RecNo, DocumentNo, FiscalYear, DocumentDate, "
                "DayNo,"
                " IndexDocument, RNCellar, IndexState) VALUES (1, 1, 1, '1403/01/01', '1403/01/05', 1, 1002, "
                "500, "
                "3);"
                "INSERT INTO Tbl_Clr_DetailDocument (Company, DRecNo, RefRecNo, Row, RNObject, PriValue, "
                "ForValue, DIndexDocument, DRNCellar, DIndexState, DDocumentDate, DFiscalYear) VALUES"
                " (1, 1, 1, 1, 1, 9, 0, 1002, 500, 3, '1403/01/05', '1403/01/01'),"
                " (1, 2, 1, 2, 2, 4, 0, 1002, 500, 3, '1403/01/05', '1403/01/01');"
                "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona) VALUES"
                " (1, 7, 'P7', 'خریدار یک');"
                "INSERT INTO Sal.Tbl_DefineCustomer (Company, RecNo, CustomerCode, IsActive, RefFormal, "
                "IndexKind, NationalCode, EconomicCode) VALUES (1, 100, '100', 1, 7, 1, '0012345678', "
                "'411');"
                "INSERT INTO Sal.Tbl_DefineGroupBelong (Company, RecNo, GroupCode, GroupName, "
                "IndexEffectType,"
                " IndexDistrictSale) VALUES (1, 1, '1', 'عوامل', 2, 4);"
                "INSERT INTO Sal.Tbl_DefineBelong (Company, RecNo, RefGroup, BelongCode, BelongName, "
                "CalOrdering, IndexBelongType, IndexSpecial) VALUES (1, 1, 1, '101', 'مالیات', 1, 1, 2);"
                "INSERT INTO Sal.Tbl_DefineForm (Company, RecNo, FormCode, FormName, IndexKind, "
                "IndexSpecial) "
                "VALUES (1, 20, '20', 'فاکتور', 3001, 2);"
                "INSERT INTO Sal.Tbl_DefineProcess (Company, RecNo, ProcessCode, ProcessName, IsActive, "
                "IndexTypeProcess) VALUES (1, 1, 'P1', 'فروش', 1, 1);"
                "INSERT INTO Sal.Tbl_HeadDocument (Company, RecNo, FiscalYear, DocumentNo, IndexDocument, "
                "DocumentDate, DayNo, RefForm, RefProcess, RefCustomer, RefCellar, IndexStatus) VALUES"
                " (1, 1, '1403/01/01', 1, 3001, '1403/02/01', 1, 20, 1, 100, 500, 2);"
                "INSERT INTO Sal.Tbl_DetailDocument (Company, DRecNo, RefRecNo, Row, KindOfService, RNObject,"
                " RNScruple, Qty, PriQty, Rate, RNCellar, IsGift, DIndexStatus) VALUES"
                " (1, 11, 1, 1, 1, 1, 101, 3, 3, 1000, 500, 0, 2);"
                "INSERT INTO Sal.Tbl_DetailBelong (Company, RecNo, RefRecNo, RefDRecNo, RefBelong, "
                "AmountBelong) VALUES (1, 1, 1, 11, 1, 270);")
                .arg(Session.UserCode)));
    }

    void cleanupTestCase() { session.pClose(); }

    void init()
    {
        ScriptedResponder::start();
        ScriptedResponder::clear();
    }
    void cleanup() { ScriptedResponder::stop(); }

    // The first administrator opens both reports from the sales menu.
    void menuItems_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("summary");
        QTest::newRow("goods status") << "NavBar_Item_ReportInformationObject"
                                      << "Form: نمايش وضعيت کالا";
        QTest::newRow("value added") << "NavBar_Item_ValueAdded"
                                     << "Form: گزارش ارزش افزوده و ماده 169";
    }
    void menuItems()
    {
        QFETCH(QString, item);
        QFETCH(QString, summary);
        session.mainWindow->fModuleAction(QStringLiteral("PopupMenu_Sale"))->trigger();
        TNavBar *bar = session.mainWindow->fFrame(QStringLiteral("TFrame_Sal_Main"))->NavBar;
        auto *link = bar->findChild<TNavBarItem *>(item);
        QVERIFY2(link && !link->isHidden(), qPrintable(item));
        ScriptedResponder::clear();
        link->click();
        QCOMPARE(ScriptedResponder::shownSummaries(), QStringList{summary});
    }

    // The report of a review row, as the review hands it over: its description, rows and the footer's
    // sums; the review's button shows it in a window of its own.
    void valueAdded()
    {
        TForm_Sal_ValueAdded form(session.mainWindow.get());
        QVERIFY(form.width() <= 1366 && form.height() <= 768);
        ValueAddedRun run;
        run.Path = {{QStringLiteral("Customer"), 100, 0}};
        run.Start = QStringLiteral("1403/01/01");
        run.End = QStringLiteral("1403/12/29");
        run.Description = QStringLiteral("مشتری:100 - خریدار یک");
        form.pRun(run);
        QCOMPARE(form.ADO_Circuit->recordCount(), 1);
        QCOMPARE(form.ADO_Circuit->value(QStringLiteral("Tot")).toDouble(), 3270.0);
        QCOMPARE(form.ADO_Circuit->value(QStringLiteral("EconomicCode")).toString(), QStringLiteral("411"));
        QCOMPARE(form.Label_Des->text(), run.Description);
        QVERIFY2(form.Label_Sum->text().contains(QStringLiteral("= مبلغ 3,270")),
                 qPrintable(form.Label_Sum->text()));
        QCOMPARE(form.Period->fStart(), run.Start);
        // Another customer: no rows, and the footer's sums empty.
        run.Path = {{QStringLiteral("Customer"), 999, 0}};
        form.pRun(run);
        QCOMPARE(form.ADO_Circuit->recordCount(), 0);
        TForm_Sal_ValueAdded::pShowReport(session.mainWindow.get(), run);
        QCOMPARE(ScriptedResponder::shownSummaries(),
                 QStringList{QStringLiteral("Form: گزارش ارزش افزوده و ماده 169")});
    }

    // The sales review's button opens the report of the current row.
    void valueAddedFromTheReview()
    {
        TForm_Sal_SalePerusal review(session.mainWindow.get());
        review.Period->MyEdit_StartDate->setText(QStringLiteral("1403/01/01"));
        review.Period->pFollow(QStringLiteral("StartDate"));
        review.vViewActions.value(QStringLiteral("Customer"))->trigger();
        QCOMPARE(review.ADO_Report->asString(QStringLiteral("Code")), QStringLiteral("100"));
        ScriptedResponder::clear();
        review.findChild<QAction *>(QStringLiteral("AclValueAdded"))->trigger();
        QCOMPARE(ScriptedResponder::shownSummaries(),
                 QStringList{QStringLiteral("Form: گزارش ارزش افزوده و ماده 169")});
    }

    // The status list of the period, its side panel following the user's moves (not the opening), the
    // selection panel narrowing the list and "لغو فیلتر" undoing every tick.
    void goodsStatus()
    {
        TForm_Sal_ReportInformationObject form(session.mainWindow.get());
        QVERIFY(form.width() <= 1366 && form.height() <= 768);
        form.CADO_Report();
        QCOMPARE(form.ADO_Report->recordCount(), 2);
        QCOMPARE(form.ADO_Report->value(QStringLiteral("PriValue")).toDouble(), 9.0);
        QCOMPARE(form.MyEdit_Originalvalue->text(), QString());
        form.ADO_Report->next();
        QCOMPARE(form.MyEdit_Originalvalue->text(), QString());
        form.ADO_Report->first();
        QCOMPARE(form.MyEdit_Originalvalue->text(), QStringLiteral("3"));
        QCOMPARE(form.MyEdit_TotValue->text(), QStringLiteral("3"));

        form.AclFilterExecute();
        QVERIFY(form.Panel_Filter->isVisibleTo(&form));
        form.ComboBox_FilterKind->setCurrentIndex(2);
        QCOMPARE(form.ListBox_Filter->count(), 2);
        form.ListBox_Filter->item(1)->setCheckState(Qt::Checked);
        form.pApplyPanel(false);
        QVERIFY(!form.Panel_Filter->isVisibleTo(&form));
        QCOMPARE(form.ADO_Report->recordCount(), 1);
        QCOMPARE(form.ADO_Report->value(QStringLiteral("CodeObject")).toString(), QStringLiteral("2001"));
        // Opened again, the panel keeps its ticks; cancelling unticks all and lists every item again.
        form.AclFilterExecute();
        form.ComboBox_FilterKind->setCurrentIndex(2);
        QCOMPARE(form.ListBox_Filter->item(1)->checkState(), Qt::Checked);
        form.pApplyPanel(true);
        QCOMPARE(form.ADO_Report->recordCount(), 2);
        QCOMPARE(ScriptedResponder::shownTexts(), QStringList());
    }

    // The attributes tab asks for a group first, then lists the group's goods with a column per special.
    void goodsAttributes()
    {
        TForm_Sal_ReportInformationObject form(session.mainWindow.get());
        form.PageControl->setCurrentIndex(1);
        form.CADO_Special();
        form.AclFilterExecute();
        QCOMPARE(ScriptedResponder::shownTexts(),
                 QStringList({QStringLiteral("هیچ گروه کالایی انتخاب نشده !"),
                              QStringLiteral("ابتدا گروه کالا را مشخص کنید")}));
        form.pSetGroup(10, QStringLiteral("همه"));
        form.CADO_Special();
        QCOMPARE(form.ADO_Special->recordCount(), 2);
        QCOMPARE(form.MyEdit_Count->text(), QStringLiteral("2"));
        const QStringList captions = fColumnCaptions(form.MyDBGrid_SpecialObject);
        QVERIFY2(captions.contains(QStringLiteral("رنگ")) && captions.contains(QStringLiteral("قطر")) &&
                     captions.contains(QStringLiteral("کد کالا")) &&
                     !captions.contains(QStringLiteral("vals")),
                 qPrintable(captions.join(u',')));
        QCOMPARE(form.ADO_Special->value(QStringLiteral("S1")).toString(), QStringLiteral("سفید"));
    }

    // The goods sales with their specials: group 0 while the box is unticked, the grid's columns from the
    // result, the rows counted and the quantities summed in the footer.
    void circuitWithSpecials()
    {
        TForm_Sal_CircuitWithSpecials form(session.mainWindow.get());
        QVERIFY(form.width() <= 1366 && form.height() <= 768);
        const int group = form.DBLCombo_GroupObject->findData(11);
        QVERIFY(group >= 0);
        form.DBLCombo_GroupObject->setCurrentIndex(group);
        QCOMPARE(form.vRefGroup(), QStringLiteral("0"));
        form.CheckBox_GroupObject->setChecked(true);
        QCOMPARE(form.vRefGroup(), QStringLiteral("11"));
        form.Period->MyEdit_StartDate->setText(QStringLiteral("1403/01/01"));
        form.Period->pFollow(QStringLiteral("StartDate"));
        form.AclApplicatorFilterExecute();
        QCOMPARE(form.ADO_Special->recordCount(), 1);
        const QStringList captions = fColumnCaptions(form.MyDBGrid_SpecialObject);
        QCOMPARE(captions.mid(0, 4),
                 QStringList({QStringLiteral("کد کالا"), QStringLiteral("عنوان کالا"),
                              QStringLiteral("واحد سنجش"), QStringLiteral("مقدار فروش")}));
        QVERIFY(captions.endsWith(QStringLiteral("قطر")));
        QVERIFY2(form.Label_Footer->text().startsWith(QStringLiteral("تعداد: 1")) &&
                     form.Label_Footer->text().contains(QStringLiteral("مقدار فروش: 3")),
                 qPrintable(form.Label_Footer->text()));
        QCOMPARE(ScriptedResponder::shownTexts(), QStringList());
    }
};

QTEST_MAIN(tst_GoodsReportWindows)
#include "tst_goodsreportwindows.moc"
