#include "../documents/SaleWindowSession.h"
#include "AdministratorSession.h"
#include "ListAnswer.h"
#include "PdfText.h"
#include "TestDatabase.h"
#include "UserRoles.h"
#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/NavBar.h"
#include "data/Session.h"
#include "documents/Unit_Sal_SaleDocuments.h"
#include "forms/ScriptedResponder.h"
#include "settlement/Unit_Sal_CustomerDebtorCreditor.h"
#include "settlement/Unit_Sal_RecieveInfo.h"
#include "shell/Unit_Main.h"
#include "shell/Unit_Main_MenuFrame.h"

#include <QAction>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace UserRoles;

// The customer notes window and the instalments window as a fresh installation's first administrator uses
// them: the notes reached from the sales menu, a note entered with a line and an invoice, confirmed,
// returned and deleted; a schedule built, given interest, saved, and asked for when the window closes
// unsaved; the instalments reached from the sale document window.
class tst_SettlementWindows : public QObject
{
    Q_OBJECT

    AdministratorSession session;
    QTemporaryDir printFolder;

    // The print action sent to a PDF file, and the file's text.
    QString fPrinted(QAction *print, const QString &name)
    {
        const QString pdf = printFolder.filePath(name);
        ScriptedResponder::clear();
        ScriptedResponder::queueAnswer(pdf);
        print->trigger();
        return fPdfText(pdf);
    }
    static void pExpectPrinted(const QString &text, const QStringList &expected)
    {
        for (const QString &e : expected)
            QVERIFY2(text.contains(fFoldedText(e)), qPrintable(e + QStringLiteral(" not in: ") + text));
    }

    QString fNote()
    {
        return fValue(QStringLiteral("SELECT concat(n.StatusIndex, ' ', n.Date, ' ', n.RefCustomer, ' | ', "
                                     "(SELECT string_agg(concat(i.RefBelong, "
                                     "':', trim_scale(i.Amount)), ' ') FROM "
                                     "Sal.Tbl_CustomerDebtorCreditorInfo i WHERE i.RefId = n.Id), ' | ', "
                                     "(SELECT string_agg(d.RefSaleDocument::text, ' ') FROM "
                                     "Sal.Tbl_CustomerDebtorCreditorDocumentsInfo d WHERE "
                                     "d.RefId = n.Id)) FROM Sal.Tbl_CustomerDebtorCreditor n"));
    }

private Q_SLOTS:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(SaleWindowSession::fOpenAsAdministrator(session));
        const QString c = QString::number(Session.CompanyCode);
        QVERIFY(fRunAsSteps(
            QStringLiteral(
                "INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, FiscalYear, StartFiscalYear, "
                "EndFiscalYear)"
                " VALUES (901, %1, '1403', '1403/01/01', '1403/12/30') ON CONFLICT DO NOTHING;"
                "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona, FamilyPersona) "
                "VALUES"
                " (%1, 601, '601', 'علی', 'رضایی');"
                "INSERT INTO Sal.Tbl_DefineCustomer (Company, RecNo, CustomerCode, IsActive, RefFormal) "
                "VALUES"
                " (%1, 100, '100', 1, 601);"
                "INSERT INTO Sal.Tbl_DefineGroupBelong (Company, RecNo, GroupCode, GroupName, "
                "IndexEffectType, "
                "IndexDistrictSale) VALUES (%1, 1, '1', 'عوامل', 2, 4);"
                "INSERT INTO Tbl_Main_FiscalYearNumber (Company, RecNo, StartFiscalYear, Automatic, "
                "StartNumber, "
                "EndNumber) VALUES (%1, 901, '1403/01/01', 1, 1, 99999) ON CONFLICT DO NOTHING;"
                "INSERT INTO Tbl_Main_DocumentNumber (Company, RecNo, IndexDocument) VALUES (%1, 901, 400) "
                "ON CONFLICT "
                "DO NOTHING;"
                "INSERT INTO Tbl_Acc_DefineMoein (Company, RecNo, CodeMoein, NameMoein, Formal, Active) "
                "VALUES"
                " (%1, 9010, '9301', 'حساب دریافتنی', '{2}', 1), (%1, 9040, '9201', 'تخفیف', '', 1);"
                "INSERT INTO Sal.Tbl_DefineBelong (Company, RecNo, RefGroup, BelongCode, BelongName, "
                "CalOrdering,"
                " IndexBelongType, IsActive, RefMoein, DRefMoein) VALUES (%1, 22, 1, '101', 'تخفیف ویژه', 1, "
                "2, 1, "
                "9040, 9010);"
                "INSERT INTO Tbl_Acc_DefineValuta (Company, RecNo, NameValuta, CodeFormal, CodeValuta) VALUES"
                " (%1, 901, 'ریال', '901', 1) ON CONFLICT DO NOTHING;"
                "INSERT INTO Sal.Tbl_DefineProcess (Company, RecNo, ProcessCode, ProcessName, IsActive) "
                "VALUES"
                " (%1, 1, 'P1', 'فروش', 1);"
                "INSERT INTO Sal.Tbl_DefineForm (Company, RecNo, FormCode, FormName, IndexKind, "
                "IndexSpecial) VALUES"
                " (%1, 20, '20', 'فاکتور', 3002, 2);"
                "INSERT INTO Sal.Tbl_HeadDocument (Company, RecNo, FiscalYear, DocumentNo, DocumentDate, "
                "RefProcess, "
                "RefForm, RefCustomer, IndexStatus, SumTot) VALUES (%1, 90, '1403/01/01', 90, '1403/02/01', "
                "1, 20, 100, "
                "2, 5000), (%1, 91, '1403/01/01', 91, '1403/02/01', 1, 20, 100, 1, 100000);")
                .arg(c)));
    }

    void cleanupTestCase() { session.pClose(); }
    void init() { ScriptedResponder::start(); }
    void cleanup() { ScriptedResponder::stop(); }

    void menuItem()
    {
        session.mainWindow->fModuleAction(QStringLiteral("PopupMenu_Sale"))->trigger();
        TNavBar *bar = session.mainWindow->fFrame(QStringLiteral("TFrame_Sal_Main"))->NavBar;
        auto *link = bar->findChild<TNavBarItem *>(QStringLiteral("NavBar_tem_CDebtorCreditor"));
        QVERIFY(link && !link->isHidden());
        ScriptedResponder::clear();
        link->click();
        QCOMPARE(ScriptedResponder::shownSummaries(),
                 QStringList{QStringLiteral("Form: اعلامیه بدهکار/بستانکار مشتری")});
    }

    void note()
    {
        TForm_Sal_CustomerDebtorCreditor form(session.mainWindow.get());
        QVERIFY(form.width() <= 1366 && form.height() <= 768);
        QVERIFY(form.AclNew->isEnabled());
        form.AclNew->trigger();
        QVERIFY(form.AclOk->isEnabled());
        QCOMPARE(form.MyEdit_Date->text(),
                 fValue(QStringLiteral("SELECT dbo.Fun_Main_MiladiToShamsi(current_date)")));
        form.MyEdit_Date->setText(QStringLiteral("1403/03/01"));
        form.MyEdit_CustomerCode->setText(QStringLiteral("100"));
        form.pFindCustomer();
        QCOMPARE(form.MyEdit_CustomerName->text(), QStringLiteral("علی رضایی"));
        // The first line is there, in the base currency.
        QCOMPARE(form.ADO_Detail.recordCount(), 1);
        QCOMPARE(
            form.ADO_Detail.value(QStringLiteral("NameValuta")).toString(),
            fValue(QStringLiteral(
                       "SELECT NameValuta FROM Tbl_Acc_DefineValuta WHERE Company = ? AND CodeValuta = 1"),
                   {Session.CompanyCode}));
        form.pSetBelong(22);
        QCOMPARE(form.ADO_Detail.value(QStringLiteral("KindBelong")).toString(), QStringLiteral("کاهنده"));
        form.ADO_Detail.setValue(QStringLiteral("Amount"), QStringLiteral("1500"));
        form.ADO_Detail.post();
        form.pAddDocuments({90});
        QCOMPARE(form.ADO_Document.recordCount(), 1);
        QVERIFY(form.MyEdit_CustomerCode->isReadOnly());
        // Nothing is written before the save.
        QCOMPARE(fNote(), QString());
        form.AclOk->trigger();
        QVERIFY2(!form.AclOk->isEnabled(), qPrintable(ScriptedResponder::shownTexts().join(u';')));
        QCOMPARE(fNote(), QStringLiteral("1 1403/03/01 100 | 22:1500 | 90"));
        QCOMPARE(form.Label_Status->text(), QStringLiteral("موقت"));
        QVERIFY(form.AclConfirm->isEnabled() && !form.AclNotConfirm->isEnabled());

        form.AclConfirm->trigger();
        QVERIFY(fNote().startsWith(QStringLiteral("2 ")));
        QVERIFY(!form.AclEdit->isEnabled() && !form.AclDelete->isEnabled() &&
                form.AclNotConfirm->isEnabled());
        // Posted and taken back.
        QVERIFY(form.AclAccounting->isEnabled() && !form.AclDelAccounting->isEnabled());
        ScriptedResponder::clear();
        form.AclAccounting->trigger();
        QVERIFY2(fNote().startsWith(QStringLiteral("3 ")),
                 qPrintable(ScriptedResponder::shownTexts().join(u';')));
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT string_agg(concat(RNMoein, ':', trim_scale(Debtor), ':', "
                     "trim_scale(Creditor)), ' ' ORDER BY RNMoein) FROM Tbl_Acc_DetailDocumentAccounting "
                     "WHERE RNMoein IN (9010, 9040)")),
                 QStringLiteral("9010:0:1500 9040:1500:0"));
        QVERIFY(form.AclDelAccounting->isEnabled() && form.AclShowAccounting->isEnabled() &&
                !form.AclNotConfirm->isEnabled());
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        form.AclDelAccounting->trigger();
        QVERIFY2(fNote().startsWith(QStringLiteral("2 ")),
                 qPrintable(ScriptedResponder::shownTexts().join(u';')));
        form.AclNotConfirm->trigger();
        QVERIFY(fNote().startsWith(QStringLiteral("1 ")));
        QVERIFY(form.AclEdit->isEnabled());

        // An edit undone leaves the note as it was.
        form.AclEdit->trigger();
        form.AclRowDelete->trigger();
        form.AclUndo->trigger();
        QCOMPARE(fNote(), QStringLiteral("1 1403/03/01 100 | 22:1500 | 90"));
        QCOMPARE(form.ADO_Detail.recordCount(), 1);

        // The note printed with its line through its own template.
        pExpectPrinted(fPrinted(form.AclPrinting, QStringLiteral("note.pdf")),
                       {QStringLiteral("اعلامیه بدهکار/بستانکار مشتری"), QStringLiteral("علی رضایی"),
                        QStringLiteral("1403/03/01"), QStringLiteral("تخفیف ویژه"), QStringLiteral("کاهنده"),
                        QStringLiteral("1,500")});
        QCOMPARE(ScriptedResponder::shownSummaries(),
                 QStringList{QStringLiteral("PrintDialog: Rep_Sal_CustomerDebtorCreditor.fr3")});

        // The advanced search limits the list by the lines' factor; an empty search shows every note.
        QVERIFY(form.AclFilter->isEnabled());
        form.vCondition = {QStringLiteral("T2.RefBelong = ?"), {23}};
        form.CADO_Head();
        QCOMPARE(form.ADO_Head.recordCount(), 0);
        form.vCondition = {QStringLiteral("T2.RefBelong = ?"), {22}};
        form.CADO_Head();
        QCOMPARE(form.ADO_Head.recordCount(), 1);
        form.vCondition = {};
        form.CADO_Head();
        QCOMPARE(form.ADO_Head.recordCount(), 1);
        ScriptedResponder::clear();
        form.AclFilter->trigger();
        QCOMPARE(ScriptedResponder::shown().value(0).kind, QStringLiteral("Form"));

        // The list to a workbook.
        form.PageControl->setCurrentWidget(form.TabSheet_List);
        ScriptedResponder::clear();
        form.AclExportTo->trigger();
        QCOMPARE(ScriptedResponder::shown().value(0).kind, QStringLiteral("Form"));
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        form.AclDelete->trigger();
        QCOMPARE(fNote(), QString());
    }

    // A line's currency as the currencies' list chooses it, and «اضافه سند» offering the customer's
    // confirmed invoices alone; undone, nothing is written.
    void noteChoices()
    {
        QVERIFY(fRunAsSteps(QStringLiteral("INSERT INTO Tbl_Acc_DefineValuta (Company, RecNo, NameValuta, "
                                           "CodeFormal, CodeValuta) VALUES (%1, 902, 'دلار', '902', 2)")
                                .arg(Session.CompanyCode)));
        TForm_Sal_CustomerDebtorCreditor form(session.mainWindow.get());
        form.AclNew->trigger();
        form.MyEdit_CustomerCode->setText(QStringLiteral("100"));
        form.pFindCustomer();
        form.pSetValuta(902);
        QCOMPARE(form.ADO_Detail.value(QStringLiteral("RefValuta")).toInt(), 902);
        QCOMPARE(form.ADO_Detail.value(QStringLiteral("NameValuta")).toString(), QStringLiteral("دلار"));
        QString offered;
        pAnswerNextList([&](TForm_MultiList &list) {
            offered = fListColumn(list, QStringLiteral("DocumentNo")).join(u',');
            return true;
        });
        form.AclDocAdd->trigger();
        QCOMPARE(offered, QStringLiteral("90"));
        QCOMPARE(form.ADO_Document.recordCount(), 1);
        QCOMPARE(form.ADO_Document.value(QStringLiteral("RecNo")).toInt(), 90);
        form.AclUndo->trigger();
        QCOMPARE(fNote(), QString());
        QCOMPARE(ScriptedResponder::shownTexts(), QStringList());
    }

    void instalments()
    {
        TForm_Sal_RecieveInfo form(session.mainWindow.get());
        QVERIFY(form.width() <= 1366 && form.height() <= 768);
        form.pManageForm(91, QStringLiteral("1403/02/01"), QStringLiteral("100,000"));
        QVERIFY(form.ADO_RecieveInfo.isEmpty());
        form.MyEdit_NumPay->setText(QStringLiteral("2"));
        form.MyEdit_DayDiff->setText(QStringLiteral("60"));
        form.pBuild();
        QCOMPARE(form.ADO_RecieveInfo.recordCount(), 2);
        QCOMPARE(form.MyEdit_HeadPay->text(), QStringLiteral("45"));
        // A row added and deleted again.
        QVERIFY(form.AclNew->isEnabled() && form.AclDelete->isEnabled());
        form.AclNew->trigger();
        QCOMPARE(form.ADO_RecieveInfo.recordCount(), 3);
        form.AclDelete->trigger();
        QCOMPARE(form.ADO_RecieveInfo.recordCount(), 2);
        form.MyEdit_PercentPay->setText(QStringLiteral("0.01"));
        form.pInterest();
        // 0.01% a day of 50,000 over 30 and 60 days.
        QCOMPARE(form.ADO_RecieveInfo.valueAt(0, QStringLiteral("Interest")).toString().toDouble(), 150.0);
        QCOMPARE(form.ADO_RecieveInfo.valueAt(1, QStringLiteral("Interest")).toString().toDouble(), 300.0);
        // Closing the built schedule unsaved asks, and Yes saves it.
        ScriptedResponder::clear();
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        form.reject();
        QVERIFY(ScriptedResponder::shownTexts().contains(QStringLiteral("آیا اطلاعات ثبت شود")));
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT string_agg(concat(Date, ' ', trim_scale(Rial), ' ', trim_scale(Interest)), "
                     "'; ' ORDER BY Num) FROM Sal.Tbl_PayMent WHERE RefRecNo = 91")),
                 QStringLiteral("1403/02/31 50000 150; 1403/03/30 50000 300"));

        // Shown again, the stored schedule; deleted on request.
        TForm_Sal_RecieveInfo again(session.mainWindow.get());
        again.pManageForm(91, QStringLiteral("1403/02/01"), QStringLiteral("100,000"));
        QCOMPARE(again.ADO_RecieveInfo.recordCount(), 2);
        QCOMPARE(again.MyEdit_PercentPay->text().toDouble(), 0.01);
        // The schedule printed through its own template, with its totals.
        pExpectPrinted(fPrinted(again.AclPrinting, QStringLiteral("schedule.pdf")),
                       {QStringLiteral("راٌس گيري اقساط"), QStringLiteral("1403/02/31"),
                        QStringLiteral("1403/03/30"), QStringLiteral("50,000"), QStringLiteral("100,000"),
                        QStringLiteral("450")});
        QCOMPARE(ScriptedResponder::shownSummaries(),
                 QStringList{QStringLiteral("PrintDialog: Rep_Sal_ReciveInfo.fr3")});
        // The rows to a workbook: the administrator holds the export right.
        ScriptedResponder::clear();
        again.AclExportTo->trigger();
        QCOMPARE(ScriptedResponder::shown().value(0).kind, QStringLiteral("Form"));
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        again.pDeleteSchedule();
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Sal.Tbl_PayMent")), QStringLiteral("0"));

        // A schedule short of the total is refused with the server's message, nothing stored.
        again.MyEdit_NumPay->setText(QStringLiteral("1"));
        again.MyEdit_DayDiff->setText(QStringLiteral("10"));
        again.pBuild();
        again.ADO_RecieveInfo.setRecNo(1);
        again.ADO_RecieveInfo.setValue(QStringLiteral("Rial"), QStringLiteral("90000"));
        again.ADO_RecieveInfo.post();
        ScriptedResponder::clear();
        QVERIFY(!again.fSaveSchedule());
        QVERIFY(ScriptedResponder::shownTexts().join(u';').contains(
            QStringLiteral("جمع اقساط با مبلغ فروش برابر نیست.")));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Sal.Tbl_PayMent")), QStringLiteral("0"));
    }

    // «گرد کردن» spreads the document's total over the rows in whole rials, the remainder on the last,
    // whatever the rows held; leaving unsaved asks, and No writes nothing.
    void instalmentsEvenedOut()
    {
        TForm_Sal_RecieveInfo form(session.mainWindow.get());
        form.pManageForm(91, QStringLiteral("1403/02/01"), QStringLiteral("100,000"));
        form.MyEdit_NumPay->setText(QStringLiteral("3"));
        form.MyEdit_DayDiff->setText(QStringLiteral("90"));
        form.pBuild();
        QCOMPARE(form.ADO_RecieveInfo.recordCount(), 3);
        form.ADO_RecieveInfo.setRecNo(1);
        form.ADO_RecieveInfo.setValue(QStringLiteral("Rial"), QStringLiteral("1"));
        form.ADO_RecieveInfo.post();
        form.CheckBox_Round->click();
        QStringList rials;
        for (int r = 0; r < form.ADO_RecieveInfo.recordCount(); ++r)
            rials << QString::number(form.ADO_RecieveInfo.valueAt(r, QStringLiteral("Rial")).toString().toDouble(),
                                     'f', 0);
        QCOMPARE(rials.join(u' '), QStringLiteral("33333 33333 33334"));
        ScriptedResponder::clear();
        ScriptedResponder::queueAnswer(QStringLiteral("No"));
        form.reject();
        QVERIFY(ScriptedResponder::shownTexts().contains(QStringLiteral("آیا اطلاعات ثبت شود")));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Sal.Tbl_PayMent")), QStringLiteral("0"));
    }

    void fromTheSaleWindow()
    {
        TForm_Sal_SaleDocuments window(session.mainWindow.get());
        auto *action = window.findChild<QAction *>(QStringLiteral("AclRecieveInfo"));
        QVERIFY(action);
        QCOMPARE(action->text(), QStringLiteral("اطلاعات وصول"));
    }
};

QTEST_MAIN(tst_SettlementWindows)
#include "tst_settlementwindows.moc"
