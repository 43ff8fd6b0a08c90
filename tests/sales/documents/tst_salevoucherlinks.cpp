#include "AdministratorSession.h"
#include "FormMessages.h"
#include "ListAnswer.h"
#include "SaleWindowSession.h"
#include "TestDatabase.h"
#include "UserRoles.h"
#include "controls/MyEdit.h"
#include "data/Session.h"
#include "documents/Unit_Sal_CopyDocument.h"
#include "documents/Unit_Sal_SaleDocuments.h"
#include "documents/Unit_Sal_SaleVoucherLinks.h"
#include "forms/ScriptedResponder.h"
#include "forms/Unit_MultiList.h"

#include <QAction>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolBar>

using namespace UserRoles;

// The voucher and tax links of the sale document window as the first administrator uses them: shown only
// for a posted document, a take-back the ledger refuses leaves the document posted, with the refusal shown;
// tax numbers fetched from the taxpayers' system.
class tst_SaleVoucherLinks : public QObject
{
    Q_OBJECT

    AdministratorSession session;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(SaleWindowSession::fOpenAsAdministrator(session));
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, FiscalYear, StartFiscalYear, "
            "EndFiscalYear) VALUES (92, 1, '1403', '1403/01/01', '1403/12/30');"
            "INSERT INTO Tbl_Clr_DefineObject (RecNo, Company, CodeObject, NameObject, RNScruple) VALUES"
            " (1, 1, '1001', 'پیچ', 101);"
            "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona, Active)"
            " VALUES (1, 30, '3001', 'مشتری', 1);"
            "INSERT INTO Tbl_Acc_DefineCostCenter (Company, RecNo, CodeCostCenter, NameCostCenter, Active,"
            " IndexTypeTask) VALUES (1, 8, '08', 'فروش', 1, 1);"
            "INSERT INTO Sal.Tbl_DefineSaleCenter (Company, RecNo, RefFormal, SaleCenterCode) VALUES (1, 1, "
            "8,"
            " '01');"
            "INSERT INTO Sal.Tbl_DefineSaleMethod (Company, RecNo, MethodCode, MethodName) VALUES (1, 1, "
            "'01', "
            "'حضوری');"
            "INSERT INTO Sal.Tbl_DefineDeliverySite (Company, RecNo, SiteCode, SiteName) VALUES (1, 1, '01', "
            "'مرکز');"
            "INSERT INTO Sal.Tbl_DefineForm (Company, RecNo, FormCode, FormName, IndexKind, IndexSpecial, "
            "CostCenter, Cellar, Amount, RqstObject) VALUES (1, 11, '011', 'فاکتور فروش', 3002, 2, 0, 0, 1, "
            "1);"
            "INSERT INTO Sal.Tbl_DefineProcess (Company, RecNo, ProcessCode, ProcessName, IsActive)"
            " VALUES (1, 1, '001', 'فروش نقدی', 1);"
            "INSERT INTO Sal.Tbl_ProcessForm (Company, RecNo, RefProcess, RefForm, Priority, Conf, Cancel, "
            "Finish) VALUES (1, 1, 1, 11, 1, 1, 1, 1);"
            "INSERT INTO Sal.Tbl_DefineCustomer (Company, RecNo, CustomerCode, IsActive, IndexClass, "
            "RefFormal) VALUES (1, 7, '000007', 1, 1, 30);"
            "INSERT INTO Sal.Tbl_GroupCustomer (Company, RecNo, GroupName, IndexKind, RNChild, GroupCode) "
            "VALUES"
            " (1, 1, 'همه', 1, 0, ''), (1, 2, 'عمده', 1, 1, '01');"
            "INSERT INTO Sal.Tbl_GroupCustomerDetail (Company, RecNo, RefGroup, RefCustomer) VALUES (1, 1, "
            "2, 7);")));
    }

    void init()
    {
        ScriptedResponder::clear();
        QVERIFY(fRunAsSteps(
            QStringLiteral(
                "DELETE FROM Sal.Tbl_HeadDocument;"
                "INSERT INTO Sal.Tbl_HeadDocument (Company, RecNo, FiscalYear, DocumentNo, FinalNo, "
                "IndexDocument, DocumentDate, RefForm, RefProcess, RefCustomer, RefSaleCenter, "
                "RefSaleMethod, RefDeliverySite, IndexRcptMethod, RefGroupCustomer, IndexStatus, IssuantID, "
                "AdvertNo) SELECT 1, r, '1403/01/01', r, 'R ' || r, 3002, '1403/02/01', 11, 1, 7, 1, 1, 1, "
                "1, "
                "2, 2, %1, a FROM (VALUES (100, 57), (102, NULL)) v(r, a);")
                .arg(Session.UserCode)));
    }

    void cleanup() { ScriptedResponder::stop(); }

    void postedOnly()
    {
        TForm_Sal_SaleDocuments window(session.mainWindow.get());
        window.pManageForm(11, 1);
        QVERIFY(window.pShowDocument(102, Session.FiscalYearStart));
        QVERIFY(!window.VoucherLinks->AclShowaccounting->isVisible());
        QVERIFY(!window.VoucherLinks->AclDelAccounting->isVisible());
        TForm_Sal_SaleDocuments posted(session.mainWindow.get());
        posted.pManageForm(11, 1);
        QVERIFY(posted.pShowDocument(100, Session.FiscalYearStart));
        QVERIFY(posted.VoucherLinks->AclShowaccounting->isVisible());
        QVERIFY(posted.VoucherLinks->AclDelAccounting->isEnabled());
        for (const QToolBar *bar : posted.findChildren<QToolBar *>())
            QVERIFY2(bar->sizeHint().width() <= 1366, qPrintable(QString::number(bar->sizeHint().width())));
        // The ledger has no voucher 57: refused, and the document stays posted.
        ScriptedResponder::start();
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        posted.VoucherLinks->AclDelAccounting->trigger();
        const QStringList shown = fShownMessages();
        QVERIFY2(shown.join(u'|').contains(QStringLiteral("سند حسابداری با عطف 57")),
                 qPrintable(shown.join(u'|')));
        QCOMPARE(fValue(QStringLiteral("SELECT AdvertNo FROM Sal.Tbl_HeadDocument WHERE RecNo = 100")),
                 QStringLiteral("57"));
    }

    // Tax numbers: without the taxpayers' system's table the window says so; with it, a document of the same
    // number and date that has none gets the accepted invoice's number, an existing one is kept, a void or
    // posted one and an odd invoice number are passed over.
    void taxNumbers()
    {
        QVERIFY(fRunAsSteps(QStringLiteral(
            "UPDATE Sal.Tbl_HeadDocument SET taxid = 'KEEP' WHERE RecNo = 102;"
            "INSERT INTO Sal.Tbl_HeadDocument (Company, RecNo, FiscalYear, DocumentNo, FinalNo, "
            "IndexDocument,"
            " DocumentDate, RefForm, RefProcess, RefCustomer, RefSaleCenter, RefSaleMethod, RefDeliverySite,"
            " IndexRcptMethod, RefGroupCustomer, IndexStatus, IssuantID) VALUES (1, 106, '1403/01/01', 106,"
            " 'R 106', 3002, '1403/02/01', 11, 1, 7, 1, 1, 1, 1, 2, 2, 1);"
            "INSERT INTO Sal.Tbl_HeadDocument (Company, RecNo, FiscalYear, DocumentNo, FinalNo, "
            "IndexDocument,"
            " DocumentDate, RefForm, RefProcess, RefCustomer, RefSaleCenter, RefSaleMethod, RefDeliverySite,"
            " IndexRcptMethod, RefGroupCustomer, IndexStatus, IssuantID) VALUES (1, 104, '1403/01/01', 104,"
            " 'R 104', 3002, '1403/02/01', 11, 1, 7, 1, 1, 1, 1, 2, 3, 1);")));
        TForm_Sal_SaleDocuments window(session.mainWindow.get());
        window.pManageForm(11, 1);
        QVERIFY(window.pShowDocument(100, Session.FiscalYearStart));
        ScriptedResponder::start();
        window.VoucherLinks->AclSetNoTax->trigger();
        QCOMPARE(fShownMessages(), QStringList{QStringLiteral("سامانه مودیان  وجود ندارد.")});
        QVERIFY(fRun(QStringLiteral(
            "CREATE TABLE dbo.Tbl_Tax_Invoice (CompanyId integer, InvoiceNum varchar(30), indatim timestamp,"
            " Status varchar(30), taxid varchar(50));"
            "INSERT INTO dbo.Tbl_Tax_Invoice VALUES (1, '100', '2024-04-20 10:00', 'SUCCESS', 'T100'),"
            " (1, ' 102', '2024-04-20', 'SUCCESS', 'T102'), (1, '104', '2024-04-20', 'SUCCESS', 'T104'),"
            " (1, '106', '2024-04-20', 'SUCCESS', 'T106'), (1, 'x1', '2024-04-20', 'SUCCESS', 'BAD'), (2, "
            "'100', '2024-04-20', 'SUCCESS', 'OTHER');")));
        ScriptedResponder::clear();
        window.VoucherLinks->AclSetNoTax->trigger();
        QCOMPARE(fShownMessages(), QStringList());
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT string_agg(RecNo || ':' || coalesce(taxid, '-'), ' ' ORDER BY RecNo)"
                     " FROM Sal.Tbl_HeadDocument")),
                 QStringLiteral("100:- 102:KEEP 104:- 106:T106"));
        QVERIFY(fRun(QStringLiteral("DROP TABLE dbo.Tbl_Tax_Invoice")));
    }

    // The copy of a listed document: a new temporary document of the same form and process on the date
    // typed, for the source's customer; the list's menu offers it.
    void copyDocument()
    {
        QVERIFY(fRunAsSteps(QStringLiteral(
            "INSERT INTO Sal.Tbl_DetailDocument (Company, DRecNo, RefRecNo, Row, KindOfService, RNObject, "
            "RNScruple,"
            " Qty, PriQty, Rate, DIndexStatus) VALUES (1, 1021, 102, 1, 1, 1, 101, 3, 3, 10, 2);")));
        TForm_Sal_SaleDocuments window(session.mainWindow.get());
        window.pManageForm(11, 1);
        QVERIFY(window.findChild<QAction *>(QStringLiteral("MenuItem1")));
        TForm_Sal_CopyDocument copy(&window);
        copy.pManagerForm(102, 7, 2);
        copy.MyEdit_DocumentDate->setText(QStringLiteral("1403/02/10"));
        ScriptedResponder::start();
        QVERIFY2(copy.AclOkExecute(), qPrintable(copy.Memo_Errors->toPlainText()));
        QCOMPARE(
            fValue(QStringLiteral(
                       "SELECT concat_ws(' ', RefForm, RefProcess, RefCustomer, DocumentDate, IndexStatus,"
                       " (SELECT count(*) FROM Sal.Tbl_DetailDocument d WHERE d.RefRecNo = h.RecNo))"
                       " FROM Sal.Tbl_HeadDocument h WHERE RecNo = ?"),
                   {copy.vNewRecNo}),
            QStringLiteral("11 1 7 1403/02/10 1 1"));
        QCOMPARE(
            ScriptedResponder::shownTexts().value(0),
            QStringLiteral(" فاکتور با شماره %1 صادر شد")
                .arg(fValue(QStringLiteral("SELECT DocumentNo FROM Sal.Tbl_HeadDocument WHERE RecNo = ?"),
                            {copy.vNewRecNo})));
    }

    // The copy for a customer picked in «لیست مشتریان», where a customer of two groups stands once a group;
    // the copy takes the group picked with him.
    void copyForAPickedCustomer()
    {
        QVERIFY(fRunAsSteps(QStringLiteral(
            "INSERT INTO Sal.Tbl_DetailDocument (Company, DRecNo, RefRecNo, Row, KindOfService, RNObject,"
            " RNScruple, Qty, PriQty, Rate, DIndexStatus) VALUES (1, 1021, 102, 1, 1, 1, 101, 3, 3, 10, 2)"
            " ON CONFLICT DO NOTHING;"
            "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona, Active)"
            " VALUES (1, 31, '3002', 'خریدار دوم', 1);"
            "INSERT INTO Sal.Tbl_DefineCustomer (Company, RecNo, CustomerCode, IsActive, IndexClass, "
            "RefFormal)"
            " VALUES (1, 9, '000009', 1, 1, 31);"
            "INSERT INTO Sal.Tbl_GroupCustomer (Company, RecNo, GroupName, IndexKind, RNChild, GroupCode)"
            " VALUES (1, 3, 'خرده', 1, 1, '02');"
            "INSERT INTO Sal.Tbl_GroupCustomerDetail (Company, RecNo, RefGroup, RefCustomer) VALUES"
            " (1, 2, 3, 9), (1, 3, 2, 9);")));
        const auto restore = qScopeGuard([] {
            QVERIFY(
                fRunAsSteps(QStringLiteral("DELETE FROM Sal.Tbl_HeadDocument WHERE RefCustomer = 9;"
                                           "DELETE FROM Sal.Tbl_GroupCustomerDetail WHERE RefCustomer = 9;"
                                           "DELETE FROM Sal.Tbl_GroupCustomer WHERE RecNo = 3;"
                                           "DELETE FROM Sal.Tbl_DefineCustomer WHERE RecNo = 9;"
                                           "DELETE FROM Tbl_Acc_DefinePersona WHERE RecNo = 31;")));
        });
        TForm_Sal_SaleDocuments window(session.mainWindow.get());
        window.pManageForm(11, 1);
        TForm_Sal_CopyDocument copy(&window);
        copy.pManagerForm(102, 7, 2);
        QCOMPARE(copy.MyEdit_CustomerCode->text(), QStringLiteral("000007"));
        QStringList offered;
        pAnswerNextList([&offered](TForm_MultiList &list) {
            const QStringList codes = fListColumn(list, QStringLiteral("CodeFormal"));
            const QStringList groups = fListColumn(list, QStringLiteral("GroupName"));
            for (int i = 0; i < codes.size(); ++i)
                offered << codes[i] + u' ' + groups[i];
            list.ADO_MultiList->setRecNo(int(offered.indexOf(QStringLiteral("000009 خرده"))) + 1);
            return true;
        });
        copy.AclSelectCustomer->trigger();
        offered.sort();
        QCOMPARE(offered, (QStringList{QStringLiteral("000007 عمده"), QStringLiteral("000009 خرده"),
                                       QStringLiteral("000009 عمده")}));
        QCOMPARE(copy.MyEdit_CustomerCode->text(), QStringLiteral("000009"));
        copy.MyEdit_DocumentDate->setText(QStringLiteral("1403/02/11"));
        ScriptedResponder::start();
        QVERIFY2(copy.AclOkExecute(), qPrintable(copy.Memo_Errors->toPlainText()));
        QCOMPARE(fValue(QStringLiteral("SELECT concat_ws(' ', RefCustomer, RefGroupCustomer) FROM"
                                       " Sal.Tbl_HeadDocument WHERE RecNo = ?"),
                        {copy.vNewRecNo}),
                 QStringLiteral("9 3"));
    }
};

QTEST_MAIN(tst_SaleVoucherLinks)
#include "tst_salevoucherlinks.moc"
