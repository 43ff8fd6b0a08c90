#include "../PurchaseWindowSession.h"
#include "AdministratorSession.h"
#include "ModalAction.h"
#include "PdfText.h"
#include "TestDatabase.h"
#include "Unit_Acc_Module.h"
#include "Unit_Buy_Module.h"
#include "Unit_Clr_Module.h"
#include "Unit_Sal_Module.h"
#include "UserRoles.h"
#include "common/Unit_Buy_DocumentMoein.h"
#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/NavBar.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "definitions/Unit_Main_Definitions.h"
#include "forms/ScriptedResponder.h"
#include "forms/Unit_Main_Filter.h"
#include "report/ReportEngine.h"
#include "services/Unit_Buy_Accounting.h"
#include "services/Unit_Buy_BuyDocuments.h"
#include "services/Unit_Buy_DetailBuy.h"
#include "session/Unit_Main_Administration.h"
#include "session/Unit_Main_Dictionary.h"
#include "shell/Unit_Main.h"
#include "shell/Unit_Main_MenuFrame.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace UserRoles;

namespace {
bool fRunAsBuySteps(const QString &sql)
{
    return fRun(QStringLiteral("SELECT Main.SP_SwitchRule(r, true) FROM unnest(ARRAY['Buy.Pricing', "
                               "'Buy.Posting', 'Buy.ServiceCancelConfirm']) r;") +
                sql);
}

// A priced document n of the user with one row of service 1 and its actual price.
QString fPriced(int n, int kind, int issuer, const QString &amount)
{
    return QStringLiteral(
               "INSERT INTO Tbl_Buy_HeadDocument (RecNo, Company, FiscalYear, IndexDocument, DocumentNo, "
               "DocumentDate, RNFormal, IndexState, IssuantID) VALUES (%1, 1, '1403/01/01', %2, %1, "
               "'1403/02/10', "
               "7, 3, %3);"
               "INSERT INTO Tbl_Buy_DetailDocument (DRecNo, RefRecNo, Company, Row, RNService, Value, "
               "DIndexState, "
               "AccRNMoein, DIndexDocument) VALUES (%1 * 10 + 1, %1, 1, 1, 1, 2, 3, 30, 0);"
               "INSERT INTO Tbl_Buy_DetailPrice (RecNo, Company, RefRecNo, IndexKind, SumTot, FactorDate) "
               "VALUES "
               "(%1 * 100 + 1, 1, %1 * 10 + 1, 2, %4, '1403/02/10');")
        .arg(n)
        .arg(kind)
        .arg(issuer)
        .arg(amount);
}

QString fStates()
{
    return fValue(QStringLiteral("SELECT string_agg(RecNo || ':' || IndexState, ',' ORDER BY RecNo) FROM "
                                 "Tbl_Buy_HeadDocument"));
}

// Issues the voucher in the issue window the next modal step opens, dated as given.
void pIssueInNextWindow(const QString &date, bool *issued)
{
    QTimer::singleShot(0, qApp, [=] {
        auto *form = qobject_cast<TForm_Buy_Accounting *>(QApplication::activeModalWidget());
        QVERIFY(form);
        form->MyEdit_DocumentDate->setText(date);
        form->AclAccountingExecute();
        *issued = form->fSendDocument();
        form->accept();
    });
}
} // namespace

// The service purchase vouchers as a company's first administrator works them: the voucher list reached
// from the purchasing menu, the issue window on its documents, the list's take-back and filter, and the
// document window's own voucher actions.
class tst_BuyVoucherWindow : public QObject
{
    Q_OBJECT

    AdministratorSession session;

private Q_SLOTS:
    void initTestCase()
    {
        pRegisterAdministrationForms();
        pRegisterDictionaryForms();
        pRegisterDefinitionForms();
        pRegisterAccountingModule();
        pRegisterWarehouseModule();
        pRegisterSalesModule();
        pRegisterPurchasingModule();
        QVERIFY(session.fOpen());
        Session.FiscalYearStart = QStringLiteral("1403/01/01");
        Session.FiscalYearEnd = QStringLiteral("1403/12/29");
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, FiscalYear, StartFiscalYear, "
            "EndFiscalYear)"
            " VALUES (92, 1, '1403', '1403/01/01', '1403/12/29');"
            "INSERT INTO Tbl_Main_FiscalYearNumber (Company, RecNo, StartFiscalYear, Automatic, StartNumber, "
            "EndNumber) VALUES (1, 91, '1403/01/01', 1, 1, 99999);"
            "INSERT INTO Tbl_Main_DocumentNumber (Company, RecNo, IndexDocument) VALUES (1, 91, 400);"
            "INSERT INTO Tbl_Acc_DefineMoein (Company, RecNo, CodeMoein, NameMoein, Formal, Active) VALUES"
            " (1, 10, '6101', 'خرید خدمات', '', 1), (1, 30, '3101', 'بستانکاران', '', 1);"
            "INSERT INTO Sal.Tbl_DefineService (Company, RecNo, ServiceCode, ServiceName, RNScruple, Active)"
            " VALUES (1, 1, 'S1', 'نقاشی', 101, 1);"
            "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona)"
            " VALUES (1, 7, 'P7', 'پیمانکار');"
            "INSERT INTO Tbl_Clr_CellarKindMoein (RecNo, Company, KindOfService, RNService, RNMoein1) VALUES "
            "(1, 1, 2, 1, 10);")));
    }

    void init()
    {
        ScriptedResponder::clear();
        pRestoreInstallation();
        QVERIFY(fRunAsBuySteps(
            QStringLiteral("TRUNCATE Tbl_Acc_DetailDocumentAccounting, Tbl_Acc_HeadDocumentAccounting, "
                           "Acc.Tbl_PostedDocuments; UPDATE Tbl_Buy_HeadDocument SET IndexState = 1;"
                           "DELETE FROM Tbl_Buy_HeadDocument;") +
            fPriced(1, 1014, Session.UserCode, QStringLiteral("1000")) +
            fPriced(2, 1013, Session.UserCode, QStringLiteral("400")) +
            fPriced(3, 1092, Session.UserCode, QStringLiteral("50"))));
        QCOMPARE(fConnectAs(1, Session.UserCode, AdministratorSession::Password), QString());
    }

    void cleanupTestCase() { session.pClose(); }

    // The purchasing menu's voucher item opens the list for the first administrator, on the priced
    // purchases (the returns are posted from their own window), within a small screen.
    void listFromTheMenu()
    {
        session.mainWindow->fModuleAction(QStringLiteral("PopupMenu_Buy"))->trigger();
        TNavBar *bar = session.mainWindow->fFrame(QStringLiteral("TFrame_Buy_Main"))->NavBar;
        auto *link = bar->findChild<TNavBarItem *>(QStringLiteral("NavBar_Item_DocumentBuy"));
        QVERIFY(link);
        link->click();
        QCOMPARE(ScriptedResponder::shownSummaries(), QStringList{QStringLiteral("Form: صدور سند حسابداري")});
        TForm_Buy_Document list;
        QCOMPARE(list.ADO_HeadDocument->recordCount(), 2);
        QCOMPARE(list.ADO_DetailDocument->recordCount(), 1);
        QVERIFY(list.width() <= 1366 && list.height() <= 768 - 32);
    }

    // Issued from the list's issue window: the lines of the chosen document, the voucher and its reference
    // told; the posted page lists it with its price row and voucher; the take-back returns it to priced.
    void issuedAndTakenBack()
    {
        TForm_Buy_Document list;
        QCOMPARE(list.ADO_HeadDocument->recordCount(), 2);
        {
            TForm_Buy_Accounting form;
            form.pConfigue({1}, QStringLiteral("1403/02/10"));
            QVERIFY(form.pBuild());
            QCOMPARE(form.CADO_Accounting->recordCount(), 2);
            QVERIFY(form.CheckBox_Inv1->isHidden() && form.CheckBox_Cost->isHidden());
            QCOMPARE(form.CheckBox_Inv3->text(), QStringLiteral("تفکيک خدمات"));
            form.MyEdit_DocumentDate->setText(QStringLiteral("1403/02/09"));
            form.AclAccountingExecute();
            QVERIFY(ScriptedResponder::shownTexts().contains(
                QStringLiteral("تاریخ سند نمی تواند کوچکتر از 1403/02/10 باشد.")));
            form.MyEdit_DocumentDate->setText(QStringLiteral("1403/02/20"));
            form.AclAccountingExecute();
            QVERIFY2(form.fSendDocument(), qPrintable(ScriptedResponder::shownSummaries().join(u'\n')));
            QVERIFY(ScriptedResponder::shownTexts().contains(
                QStringLiteral("سند حسابداری با شماره عطف %1 صادر شد.").arg(form.SAdvertNO)));
            form.accept();
        }
        QCOMPARE(fStates(), QStringLiteral("1:5,2:3,3:3"));
        list.RadioButton_Document->setChecked(true);
        QCOMPARE(list.ADO_HeadDocument->recordCount(), 1);
        QVERIFY(list.ADO_HeadDocument->value(QStringLiteral("AdvertNo")).toInt() > 0);
        QCOMPARE(list.ADO_DetailDocument->recordCount(), 1);
        QCOMPARE(list.ADO_DetailDocument->value(QStringLiteral("VoucherDate")).toString(),
                 QStringLiteral("1403/02/20"));
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        list.AclDDeleteExecute();
        QCOMPARE(fStates(), QStringLiteral("1:3,2:3,3:3"));
        QCOMPARE(list.ADO_HeadDocument->recordCount(), 0);
    }

    // The advanced filter keeps the documents with a row meeting it.
    void filtered()
    {
        TForm_Buy_Document list;
        TForm_Main_Filter *filter = list.fFilter();
        QTimer::singleShot(0, filter, [filter] {
            filter->findChild<TMyEdit *>(QStringLiteral("MyEdit_Equal0"))->setText(QStringLiteral("2"));
            filter->AclOk->trigger();
        });
        list.AclFilterExecute();
        QVERIFY2(ScriptedResponder::shown().isEmpty(),
                 qPrintable(ScriptedResponder::shownSummaries().join(u'\n')));
        QCOMPARE(list.ADO_HeadDocument->recordCount(), 1);
        QCOMPARE(list.ADO_HeadDocument->value(QStringLiteral("RecNo")).toInt(), 2);
    }

    // The document window issues the shown document's voucher, shows it, and takes it back; the voucher
    // actions follow the state, and the orders in transit have no issue.
    void documentWindowActions()
    {
        TForm_Buy_BuyDocuments window(session.mainWindow.get());
        QVERIFY(window.pManageForm(1014));
        auto *issue = window.findChild<QAction *>(QStringLiteral("AclAccounting"));
        auto *takeBack = window.findChild<QAction *>(QStringLiteral("AclDelAccounting"));
        auto *show = window.findChild<QAction *>(QStringLiteral("AclShowaccounting"));
        QVERIFY(issue && takeBack && show);
        QVERIFY(window.ADO_HeadDocument.locate({QStringLiteral("RecNo")}, {1}));
        QVERIFY(issue->isVisible() && issue->isEnabled() && !takeBack->isEnabled() && !show->isEnabled());

        bool issued = false;
        pIssueInNextWindow(QStringLiteral("1403/02/20"), &issued);
        issue->trigger();
        QVERIFY2(issued, qPrintable(ScriptedResponder::shownSummaries().join(u'\n')));
        QCOMPARE(fStates(), QStringLiteral("1:5,2:3,3:3"));
        QCOMPARE(window.ADO_HeadDocument.value(QStringLiteral("IndexState")).toInt(), 5);
        QVERIFY(!issue->isEnabled() && takeBack->isEnabled() && show->isEnabled());

        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        takeBack->trigger();
        QCOMPARE(fStates(), QStringLiteral("1:3,2:3,3:3"));
        QVERIFY(issue->isEnabled());

        TForm_Buy_BuyDocuments transit(session.mainWindow.get());
        QVERIFY(transit.pManageForm(1016));
        QVERIFY(!transit.findChild<QAction *>(QStringLiteral("AclAccounting"))->isVisible());
    }

    // After pricing, a company that posts automatically gets the priced document's voucher at once, told
    // with its reference; otherwise the document stays priced.
    void automaticAfterPricing_data()
    {
        QTest::addColumn<int>("automatic");
        QTest::addColumn<QString>("states");
        QTest::newRow("company posts automatically") << 1 << "1:5,2:3,3:3";
        QTest::newRow("company does not") << 0 << "1:3,2:3,3:3";
    }

    void automaticAfterPricing()
    {
        QFETCH(int, automatic);
        QFETCH(QString, states);
        QVERIFY(fRun(
            QStringLiteral("INSERT INTO Main.Tbl_SystemManager (Company, Buy_AutomaticAccounting) VALUES "
                           "(1, ?) ON CONFLICT (Company) DO UPDATE SET Buy_AutomaticAccounting = "
                           "EXCLUDED.Buy_AutomaticAccounting"),
            {automatic}));
        TForm_Buy_BuyDocuments window(session.mainWindow.get());
        QVERIFY(window.pManageForm(1014));
        QVERIFY(window.ADO_HeadDocument.locate({QStringLiteral("RecNo")}, {1}));
        QCOMPARE(fBuyVoucherAfterPricing(&window), automatic == 1);
        QCOMPARE(fStates(), states);
        QCOMPARE(
            ScriptedResponder::shownTexts().join(u' ').contains(QStringLiteral("سند حسابداری با شماره عطف")),
            automatic == 1);
        QVERIFY(fRun(QStringLiteral(
            "UPDATE Main.Tbl_SystemManager SET Buy_AutomaticAccounting = 0 WHERE Company = 1")));
    }

    // The related goods of the shown document: opened from the document window, a row saved with its item
    // and unit, the quantity required, a row deleted after the question.
    void relatedGoods()
    {
        QVERIFY(
            fRun(QStringLiteral("INSERT INTO Tbl_Clr_DefineObject (RecNo, Company, CodeObject, NameObject, "
                                "RNScruple, Active) VALUES (501, 1, '9501', 'پیچ', 101, 1) ON CONFLICT DO "
                                "NOTHING")));
        TForm_Buy_BuyDocuments window(session.mainWindow.get());
        QVERIFY(window.pManageForm(1014));
        auto *related = window.findChild<QAction *>(QStringLiteral("AclDetailBuy"));
        QVERIFY(related && related->isVisible());

        TForm_Buy_DetailBuy form(1);
        QCOMPARE(form.ADO_DetailBuy->recordCount(), 0);
        QVERIFY(!form.AclOk->isEnabled() && !form.AclEdit->isEnabled());
        form.AclNewExecute();
        form.MyEdit_Value->clear();
        QVERIFY(!form.AclOkExecute());
        QVERIFY2(ScriptedResponder::shownTexts().join(u' ').contains(QStringLiteral("تعداد حمل شده")),
                 qPrintable(ScriptedResponder::shownSummaries().join(u'\n')));
        form.pChooseObject(501);
        form.MyEdit_Value->setText(QStringLiteral("12"));
        QVERIFY2(form.AclOkExecute(), qPrintable(ScriptedResponder::shownSummaries().join(u'\n')));
        QCOMPARE(form.ADO_DetailBuy->recordCount(), 1);
        QCOMPARE(form.ADO_DetailBuy->value(QStringLiteral("NameObject")).toString(), QStringLiteral("پیچ"));
        QVERIFY(!form.ADO_DetailBuy->value(QStringLiteral("NameScruple")).toString().isEmpty());
        // Its print's template shows the list's rows.
        ReportEngine report;
        QString error;
        QVERIFY2(report.loadTemplate(
                     QLatin1String(TForm_Buy_DetailBuy::PrintTemplate) + QStringLiteral(".fr3"), &error),
                 qPrintable(error));
        report.setDataSet(ReportDataSetFirst, form.ADO_DetailBuy);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("related.pdf"));
        QVERIFY2(report.exportPdf(pdf, &error), qPrintable(error));
        const QString printed = fPdfText(pdf);
        QVERIFY2(printed.contains(fFoldedText(QStringLiteral("پیچ"))) &&
                     printed.contains(QStringLiteral("12")),
                 qPrintable(printed));
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        form.AclDeleteExecute();
        QCOMPARE(form.ADO_DetailBuy->recordCount(), 0);
        QVERIFY(form.width() <= 1366 && form.height() <= 768 - 32);
    }
    // A clerk types a service purchase of a person supplier and prices it in the document window; the save
    // gives its row the creditor account of its service's group, «معين گذاري سند» shows it and replaces it
    // by hand, the list page's automatic assignment gives the group's again after its question, and the
    // document is posted from the window on that account. No statement of the test writes the document.
    void typedPricedAndPostedByAClerk()
    {
        constexpr int Clerk = 6;
        const QString password = QStringLiteral("Pass 1234!");
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Acc_DefineMoein (Company, RecNo, CodeMoein, NameMoein, Formal, Active) VALUES"
            " (1, 31, '3102', 'بستانکاران دیگر', '', 1) ON CONFLICT DO NOTHING;"
            "INSERT INTO Sal.Tbl_GroupService (Company, RecNo, RNChild, GroupCode, GroupName, KindService)"
            " VALUES (1, 20, 0, '', 'خدمات', 0), (1, 21, 20, '01', 'خدمات خرید', 1) ON CONFLICT DO NOTHING;"
            "INSERT INTO Sal.Tbl_GroupServiceDetail (Company, RecNo, RefService, RefGroup) VALUES (1, 1, 1, "
            "21)"
            " ON CONFLICT DO NOTHING;"
            "INSERT INTO Tbl_Clr_CellarKindMoein (RecNo, Company, KindOfService, RNGroupService, RNMoein7)"
            " VALUES (2, 1, 2, 21, 30) ON CONFLICT DO NOTHING;")));
        UserRoles::pAddUser(Clerk, QStringLiteral("کارپرداز"), password,
                            {2101, 2102, 2103, 2106, 1063, 1282});
        const int administrator = Session.UserCode;
        PurchaseWindowSession::pConnect(session, Clerk, password);
        const auto back = qScopeGuard(
            [&] { PurchaseWindowSession::pConnect(session, administrator, AdministratorSession::Password); });
        const auto stored = [] {
            return fValue(
                QStringLiteral("SELECT h.IndexState || ':' || string_agg(coalesce(m.CodeMoein, '-'), "
                               "' ' ORDER BY d.Row) FROM Tbl_Buy_HeadDocument h JOIN "
                               "Tbl_Buy_DetailDocument d ON d.Company = h.Company AND d.RefRecNo = "
                               "h.RecNo LEFT JOIN Tbl_Acc_DefineMoein m ON m.Company = d.Company AND "
                               "m.RecNo = d.AccRNMoein WHERE h.NoDetection = 'M-1' GROUP BY "
                               "h.IndexState"));
        };

        TForm_Buy_BuyDocuments window(session.mainWindow.get());
        QVERIFY(window.pManageForm(1013));
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        window.AclNew->trigger();
        window.MyEdit_NoDetection->setText(QStringLiteral("M-1"));
        window.MyEdit_DocumentDate->setText(QStringLiteral("1403/02/10"));
        window.MyEdit_CodeFormal->setText(QStringLiteral("P7"));
        Q_EMIT window.MyEdit_CodeFormal->textEdited(QStringLiteral("P7"));
        PurchaseWindowSession::pType(window.Rows, tcCodeObject, QStringLiteral("S1"));
        PurchaseWindowSession::pType(window.Rows, tcQty, QStringLiteral("2"));
        PurchaseWindowSession::pType(window.Rows, tcRate, QStringLiteral("500"));
        ScriptedResponder::clear();
        window.AclOk->trigger();
        QCOMPARE(PurchaseWindowSession::fTold(), QString());
        QCOMPARE(stored(), QStringLiteral("3:3101"));

        QAction *moein = window.findChild<QAction *>(QStringLiteral("AclDocumentMoein"));
        QVERIFY(moein && moein->isVisible() && moein->isEnabled());
        QVERIFY(!window.vCompanions.contains(moein));
        QVERIFY(fInModal<TForm_Buy_DocumentMoein>(
            [moein] { moein->trigger(); },
            [](TForm_Buy_DocumentMoein *form) {
                // A failed check leaves the window, not the test waiting on it.
                const auto close = qScopeGuard([form] { form->close(); });
                QCOMPARE(form->ADO_Exportation->recordCount(), 1);
                QCOMPARE(form->ADO_Exportation->value(QStringLiteral("NameObject")).toString(),
                         QStringLiteral("نقاشی"));
                QCOMPARE(form->ADO_Exportation->value(QStringLiteral("Tot")).toDouble(), 1000.0);
                QCOMPARE(form->ADO_Exportation->value(QStringLiteral("Rate")).toDouble(), 500.0);
                QCOMPARE(form->MyEdit_CodeMoein->text(), QStringLiteral("3101"));
                form->AclEdit->trigger();
                form->pTypedMoein(QStringLiteral("3102"));
                form->AclOk->trigger();
                QVERIFY(!form->AclOk->isEnabled());
            }));
        QCOMPARE(stored(), QStringLiteral("3:3102"));

        // The list page: the current document, after the question.
        window.vTag = 0;
        ScriptedResponder::clear();
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        moein->trigger();
        QCOMPARE(ScriptedResponder::shownTexts(),
                 (QStringList{QStringLiteral("آیا معین گذاری اتوماتیک اعمال شود؟"),
                              QStringLiteral("معین گذاری اتوماتیک انجام شد")}));
        QCOMPARE(stored(), QStringLiteral("3:3101"));

        QVERIFY(window.ADO_HeadDocument.locate({QStringLiteral("NoDetection")}, {QStringLiteral("M-1")}));
        window.vTag = 1;
        auto *issue = window.findChild<QAction *>(QStringLiteral("AclAccounting"));
        QVERIFY(issue && issue->isEnabled());
        bool issued = false;
        pIssueInNextWindow(QStringLiteral("1403/02/20"), &issued);
        issue->trigger();
        QVERIFY2(issued, qPrintable(ScriptedResponder::shownSummaries().join(u'\n')));
        QCOMPARE(stored(), QStringLiteral("5:3101"));
        QCOMPARE(fValue(QStringLiteral("SELECT string_agg(CodeMoein || ' ' || Creditor::numeric(19,0), ',') "
                                       "FROM Tbl_Acc_DetailDocumentAccounting WHERE Creditor <> 0")),
                 QStringLiteral("3101 1000"));
    }
};

QTEST_MAIN(tst_BuyVoucherWindow)
#include "tst_buyvoucherwindow.moc"
