#include "../documents/SaleWindowSession.h"
#include "AdministratorSession.h"
#include "PdfText.h"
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
#include "reports/Unit_Sal_Discrepancy.h"
#include "session/Unit_Main_PrintManagement.h"
#include "shell/Unit_Main_MenuFrame.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

using namespace UserRoles;

// The discrepancy reports and the adjusted profit and loss as a new installation's first administrator
// reaches and uses them: from the sales menu, fitting the screen. Process 1 goes from the pro-forma 22 to the
// invoice 20; invoice 1 sells 3 of item 1 at 1000 from warehouse 500, a delivery note issues 1 of it, and the
// item was bought at 900.
class tst_DiscrepancyWindows : public QObject
{
    Q_OBJECT

    AdministratorSession session;

    static void pPeriod(TFiscalPeriod *period)
    {
        period->MyEdit_StartDate->setText(QStringLiteral("1403/01/01"));
        period->pFollow(QStringLiteral("StartDate"));
        period->MyEdit_EndDate->setText(QStringLiteral("1403/12/29"));
        period->pFollow(QStringLiteral("EndDate"));
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(SaleWindowSession::fOpenAsAdministrator(session));
        QVERIFY(fRunAsSteps(
            QStringLiteral(
                "INSERT INTO Tbl_Clr_DefineObject (RecNo, Company, CodeObject, NameObject, RNScruple, Active)"
                " VALUES (1, 1, '1001', 'پیچ', 101, 1);"
                "INSERT INTO Tbl_Clr_DefineCellar (RecNo, Company, CodeCellar, NameCellar, CodeFormal, "
                "Active)"
                " VALUES (500, 1, '101', 'انبار الف', '001', 1);"
                "INSERT INTO Tbl_Clr_PermissionCellar (RecNo, Company, RNCellar, UserID, ViewDocument,"
                " InsertDocument, Show_Pricing, Active) VALUES (1, 1, 500, %1, 1, 1, 1, 1);"
                "INSERT INTO Sal.Tbl_DefineForm (Company, RecNo, FormCode, FormName, IndexKind, IndexSpecial)"
                " VALUES (1, 20, '20', 'فاکتور', 3001, 2), (1, 22, '22', 'پیش فاکتور', 3003, 1);"
                "INSERT INTO Sal.Tbl_DefineProcess (Company, RecNo, ProcessCode, ProcessName, IsActive,"
                " IndexTypeProcess, RefStartForm) VALUES (1, 1, 'P1', 'فروش', 1, 1, 22);"
                "INSERT INTO Sal.Tbl_ProcessForm (Company, RecNo, RefProcess, RefForm, Priority) VALUES"
                " (1, 1, 1, 20, 1);"
                "INSERT INTO Sal.Tbl_HeadDocument (Company, RecNo, FiscalYear, DocumentNo, IndexDocument,"
                " DocumentDate, DayNo, RefForm, RefProcess, RefCellar, IndexStatus) VALUES"
                " (1, 1, '1403/01/01', 1, 3001, '1403/02/01', 1, 20, 1, 500, 1);"
                "INSERT INTO Sal.Tbl_DetailDocument (Company, DRecNo, RefRecNo, Row, KindOfService, RNObject,"
                " RNScruple, Qty, PriQty, Rate, RNCellar, IsGift, DIndexStatus) VALUES"
                " (1, 11, 1, 1, 1, 1, 101, 3, 3, 1000, 500, 0, 1);"
                "INSERT INTO Tbl_Clr_HeadDocument (Company, RecNo, DocumentNo, FiscalYear, DocumentDate, "
                "DayNo,"
                " IndexDocument, RNCellar, IndexState) VALUES (1, 1, 1, '1403/01/01', '1403/01/05', 1, 1001, "
                "500, 3),"
                " (1, 2, 2, '1403/01/01', '1403/02/02', 1, 1124, 500, 1);"
                "INSERT INTO Tbl_Clr_DetailDocument (Company, DRecNo, RefRecNo, Row, RNObject, PriValue, "
                "ForValue,"
                " DIndexDocument, DRNCellar, DIndexState, DDocumentDate, DFiscalYear, RecNoAdvert, "
                "IndexAdvert)"
                " VALUES (1, 1, 1, 1, 1, 10, 0, 1001, 500, 3, '1403/01/05', '1403/01/01', NULL, NULL),"
                " (1, 2, 2, 1, 1, 1, 0, 1124, 500, 1, '1403/02/02', '1403/01/01', 11, 3001);"
                "INSERT INTO Tbl_Clr_DetailPrice (RecNo, Company, RefRecNo, IndexKind, Tot, SumTot, RialTax)"
                " VALUES (1, 1, 1, 1, 9000, 9000, 0);")
                .arg(Session.UserCode)));
    }

    void cleanupTestCase() { session.pClose(); }

    void init()
    {
        ScriptedResponder::start();
        ScriptedResponder::clear();
    }
    void cleanup() { ScriptedResponder::stop(); }

    void menuItems_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("summary");
        QTest::newRow("discrepancies") << "NavBar_Item_Reports"
                                       << "Form: گزارشات مغایرت فروش";
        QTest::newRow("adjusted") << "NavBar_Item_AlternativeValue"
                                  << "Form: گزارش (سود/زیان) تعدیل شده";
    }
    void menuItems()
    {
        QFETCH(QString, item);
        QFETCH(QString, summary);
        session.mainWindow->fModuleAction(QStringLiteral("PopupMenu_Sale"))->trigger();
        TNavBar *bar = session.mainWindow->fFrame(QStringLiteral("TFrame_Sal_Main"))->NavBar;
        auto *link = bar->findChild<TNavBarItem *>(item);
        QVERIFY2(link && !link->isHidden(), qPrintable(item));
        link->click();
        QCOMPARE(ScriptedResponder::shownSummaries(), QStringList{summary});
    }

    // The forms of the process in order, the drill buttons only per form and along forms of more than one
    // priority; the pro-forma has no rows, the next form the invoice with 2 of its 3 still to deliver.
    void discrepancies()
    {
        TForm_Sal_Reports form(session.mainWindow.get());
        QVERIFY(form.width() <= 1366 && form.height() <= 768);
        pPeriod(form.Period);
        QCOMPARE(form.List_Forms->count(), 2);
        QCOMPARE(form.List_Forms->item(0)->text(), QStringLiteral("0 - پیش فاکتور"));
        QVERIFY(!form.Button_Next->isEnabled() && !form.Button_Back->isEnabled());
        form.CheckBox_PerForm->setChecked(true);
        QVERIFY(form.Button_Next->isEnabled() && !form.Button_Back->isEnabled());
        form.AclApplicatorFilterExecute();
        QCOMPARE(form.ADO_Report3->recordCount(), 0);
        form.Button_Next->click();
        QCOMPARE(form.List_Forms->currentRow(), 1);
        QVERIFY(!form.Button_Next->isEnabled() && form.Button_Back->isEnabled());
        QCOMPARE(form.ADO_Report3->recordCount(), 1);
        QCOMPARE(form.ADO_Report3->value(QStringLiteral("Remind")).toDouble(), 2.0);
        QVERIFY(form.MyDBGrid_Report3->Columns().Items(8)->Visible() == false);
        form.CheckBox_Specials->setChecked(true);
        QVERIFY(form.MyDBGrid_Report3->Columns().Items(8)->Visible());
        form.RadioButton_NoBase->setChecked(true);
        form.AclApplicatorFilterExecute();
        QCOMPARE(form.ADO_Report1->recordCount(), 1);
        QCOMPARE(form.ADO_Report1->value(QStringLiteral("Sales_Amount")).toDouble(), 3.0);
        QCOMPARE(form.ADO_Report1->value(QStringLiteral("Stock_Sales")).toDouble(), 1.0);
    }

    // 3 sold for 3000, worth 2700 at the last purchase price: 300 adjusted profit, with or without the
    // process chosen; the process box ticked with no choice counts as every process.
    void adjusted()
    {
        TForm_Sal_CostAndBenefitOFAlternativeValue form(session.mainWindow.get());
        QVERIFY(form.width() <= 1366 && form.height() <= 768);
        pPeriod(form.Period);
        QVERIFY(!form.Combo_Process->isEnabled());
        form.AclApplicatorFilterExecute();
        QCOMPARE(form.ADO_Report->recordCount(), 1);
        QCOMPARE(form.ADO_Report->value(QStringLiteral("CostAndBenefit")).toDouble(), 300.0);
        QVERIFY2(form.Label_Footer->text().contains(QStringLiteral("مبلغ فروش: 3,000")) &&
                     form.Label_Footer->text().contains(QStringLiteral("تعدیل شده: 300")),
                 qPrintable(form.Label_Footer->text()));
        // The search takes the Persian yeh as the Arabic one and filters the rows read.
        form.Edit_Search->setText(QStringLiteral("پیچ"));
        Q_EMIT form.Edit_Search->textEdited(form.Edit_Search->text());
        QCOMPARE(form.Edit_Search->text(), QStringLiteral("پ\u064Aچ"));
        QCOMPARE(form.ADO_Report->recordCount(), 1);
        form.Edit_Search->setText(QStringLiteral("x"));
        Q_EMIT form.Edit_Search->textEdited(form.Edit_Search->text());
        QCOMPARE(form.ADO_Report->recordCount(), 0);
        form.Edit_Search->clear();
        Q_EMIT form.Edit_Search->textEdited(QString());
        QCOMPARE(form.ADO_Report->recordCount(), 1);
        form.CheckBox_Kind->setChecked(true);
        QVERIFY(form.Combo_Process->isEnabled());
        form.Combo_Process->setCurrentIndex(-1);
        form.AclApplicatorFilterExecute();
        QCOMPARE(form.ADO_Report->recordCount(), 1);
        form.Combo_Process->setCurrentIndex(0);
        form.CheckBox_HaveAmount->setChecked(true);
        form.AclApplicatorFilterExecute();
        QCOMPARE(form.ADO_Report->value(QStringLiteral("AlternativeAmount")).toDouble(), 2700.0);

        // The print lays out the report's own columns and their sums, under its own registered template.
        pConfigAllPrintTables();
        QCOMPARE(fValue(QStringLiteral("SELECT FormName FROM Tbl_Main_PrintManagement WHERE Company = 1"
                                       " AND Code = 3047")),
                 QStringLiteral("Rep_Sal_CostAndBenefitOFAlternativeValue"));
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("adjusted.pdf"));
        ScriptedResponder::clear();
        ScriptedResponder::queueAnswer(pdf);
        form.AclPrinting->trigger();
        QCOMPARE(ScriptedResponder::shownSummaries(),
                 QStringList{QStringLiteral("PrintDialog: Rep_Sal_CostAndBenefitOFAlternativeValue.fr3")});
        const QString text = fPdfText(pdf).simplified();
        for (const char *shown : {"ارزش جایگزین", "قیمت جایگزین", "2,700", "3,000", "300"})
            QVERIFY2(text.contains(fFoldedText(QString::fromUtf8(shown)).simplified()), qPrintable(text));
    }
};

QTEST_MAIN(tst_DiscrepancyWindows)
#include "tst_discrepancywindows.moc"
