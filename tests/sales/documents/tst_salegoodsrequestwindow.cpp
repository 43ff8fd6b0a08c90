#include "AdministratorSession.h"
#include "FormMessages.h"
#include "SaleWindowSession.h"
#include "TestDatabase.h"
#include "Unit_Sal_Settings.h"
#include "UserRoles.h"
#include "controls/MyEdit.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "documents/Unit_Sal_SaleDocumentStatusActions.h"
#include "documents/Unit_Sal_SaleDocuments.h"
#include "documents/Unit_Sal_SaleGoodsRequest.h"
#include "forms/ScriptedResponder.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QTimer>
#include <QToolBar>

using namespace UserRoles;

namespace {
// What the settlement window of the sales settlements was given when the sale window opened it.
int SettledRecNo = 0;
int SettledType = 0;
QString SettledAmount;

// Stands in for that window, which another part of the module brings.
class TForm_TestSettlement : public QDialog
{
    Q_OBJECT

public:
    explicit TForm_TestSettlement(QWidget *parent = nullptr) : QDialog(parent)
    {
        setWindowTitle(QStringLiteral("نحوه تسویه فاکتور"));
        amount = new TMyEdit(this);
        amount->setObjectName(QStringLiteral("MyEdit_NetPrice"));
    }
    Q_INVOKABLE void pManageForm(int recNo, int type)
    {
        SettledRecNo = recNo;
        SettledType = type;
        SettledAmount = amount->text();
    }
    TMyEdit *amount;
};
} // namespace

// The goods request button of the sale document window as the first administrator uses it: disabled with
// its reason for a temporary document, enabled once it is confirmed, the request sent to the warehouse
// once; and a save with the company's instant settlement that shows the settlement window and confirms.
class tst_SaleGoodsRequestWindow : public QObject
{
    Q_OBJECT

    AdministratorSession session;

    static QString status(int recNo)
    {
        return fValue(QStringLiteral("SELECT IndexStatus FROM Sal.Tbl_HeadDocument WHERE Company = 1 AND "
                                     "RecNo = ?"),
                      {recNo});
    }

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
        SalSession.UseInstantSettlement = false;
        QVERIFY(fRunAsSteps(
            QStringLiteral(
                "DELETE FROM Tbl_Clr_DetailDocument; DELETE FROM Tbl_Clr_HeadDocument;"
                "DELETE FROM Sal.Tbl_HeadDocument;"
                "INSERT INTO Sal.Tbl_HeadDocument (Company, RecNo, FiscalYear, DocumentNo, FinalNo, "
                "IndexDocument, DocumentDate, RefForm, RefProcess, RefCustomer, RefSaleCenter, "
                "RefSaleMethod, RefDeliverySite, IndexRcptMethod, RefGroupCustomer, IndexStatus, IssuantID) "
                "SELECT 1, r, '1403/01/01', r, 'R ' || r, 3002, '1403/02/01', 11, 1, 7, 1, 1, 1, 1, 2, s, "
                "%1 FROM (VALUES (100, 1), (102, 2)) v(r, s);"
                "INSERT INTO Sal.Tbl_DetailDocument (Company, DRecNo, RefRecNo, Row, KindOfService, "
                "RNObject, RNScruple, Qty, PriQty, Rate, DIndexStatus) SELECT 1, h.RecNo * 10 + 1, "
                "h.RecNo, 1, 1, 1, 101, 3, 3, 10, h.IndexStatus FROM Sal.Tbl_HeadDocument h;")
                .arg(Session.UserCode)));
    }

    void cleanup() { ScriptedResponder::stop(); }

    // A temporary document: disabled with the reason; once confirmed it may ask; the request goes once,
    // from the document's goods rows, and the button then tells which request was sent and how far it got.
    void requestOnce()
    {
        TForm_Sal_SaleDocuments window(session.mainWindow.get());
        window.pManageForm(11, 1);
        QVERIFY(window.pShowDocument(100, Session.FiscalYearStart));
        QAction *request = window.GoodsRequest->tblRqstObject;
        QVERIFY(request->isVisible() && !request->isEnabled());
        for (const QToolBar *bar : window.findChildren<QToolBar *>())
            QVERIFY2(bar->sizeHint().width() <= 1366, qPrintable(QString::number(bar->sizeHint().width())));
        QCOMPARE(request->toolTip(), QStringLiteral("جهت ثبت درخواست کالا بايستي سند در وضعيت تاييد باشد."));
        ScriptedResponder::start();
        window.Status->AclHConf->trigger();
        QCOMPARE(status(100), QStringLiteral("2"));
        QVERIFY(request->isEnabled());
        ScriptedResponder::clear();
        request->trigger();
        QCOMPARE(ScriptedResponder::shownTexts(),
                 QStringList{QStringLiteral("درخواست کالا با شماره 1 به انبار ارسال شد.")});
        QCOMPARE(
            fValue(QStringLiteral(
                "SELECT concat(h.DocumentNo, ' ', h.IndexBase, ' ', h.RNCellar, ' ', h.RNCostCenter, ' ', "
                "s.ReqstedObject, ' ', (SELECT string_agg(concat(d.RNObject, 'x', trim_scale(d.ValueTotal)), "
                "',') FROM Tbl_Clr_DetailDocument d WHERE d.Company = h.Company AND d.RefRecNo = h.RecNo)) "
                "FROM Tbl_Clr_HeadDocument h JOIN Sal.Tbl_HeadDocument s ON s.Company = h.Company AND "
                "s.RecNo = h.RefIndexBase WHERE h.Company = 1 AND h.IndexDocument = 1163")),
            QStringLiteral("1 3 30 8 1 1x3"));
        QVERIFY(!request->isEnabled());
        QCOMPARE(request->toolTip(),
                 QStringLiteral("درخواست کالا با شماره 1 به انبار ارسال شده است، وضعيت درخواست: اقدام نشده"));
        // Another window on the document finds the request too.
        TForm_Sal_SaleDocuments other(session.mainWindow.get());
        other.pManageForm(11, 1);
        QVERIFY(other.pShowDocument(100, Session.FiscalYearStart));
        QVERIFY(!other.GoodsRequest->tblRqstObject->isEnabled());
        QVERIFY(other.GoodsRequest->tblRqstObject->toolTip().startsWith(
            QStringLiteral("درخواست کالا با شماره 1")));
    }

    // Requests numbered by hand: the next number proposed, the one typed taken; no number, no request.
    void numberedByHand()
    {
        QVERIFY(fRun(QStringLiteral(
            "DELETE FROM Tbl_Main_FiscalYearNumber; DELETE FROM Tbl_Main_DocumentNumber;"
            "INSERT INTO Tbl_Main_FiscalYearNumber (Company, RecNo, StartFiscalYear, Automatic) VALUES"
            " (1, 1, '1403/01/01', 0);"
            "INSERT INTO Tbl_Main_DocumentNumber (Company, RecNo, IndexDocument) VALUES (1, 1, 1163)")));
        TForm_Sal_SaleDocuments window(session.mainWindow.get());
        window.pManageForm(11, 1);
        QVERIFY(window.pShowDocument(102, Session.FiscalYearStart));
        ScriptedResponder::start();
        const auto answer = [](const QString &typed, QString *proposed) {
            QTimer::singleShot(0, [typed, proposed] {
                auto *question = qobject_cast<TForm_Sal_RqstNumber *>(QApplication::activeModalWidget());
                if (!question) return;
                *proposed = question->MyEdit_DocumentNo->text();
                if (typed.isEmpty()) {
                    question->reject();
                    return;
                }
                question->MyEdit_DocumentNo->setText(typed);
                question->accept();
            });
        };
        QString proposed;
        answer(QString(), &proposed);
        window.GoodsRequest->tblRqstObject->trigger();
        QCOMPARE(proposed, QStringLiteral("1"));
        const QString requests =
            QStringLiteral("SELECT string_agg(DocumentNo::text, ',') FROM "
                           "Tbl_Clr_HeadDocument WHERE Company = 1 AND IndexDocument = 1163");
        QCOMPARE(fValue(requests), QString());
        answer(QStringLiteral("7"), &proposed);
        window.GoodsRequest->tblRqstObject->trigger();
        QCOMPARE(fValue(requests), QStringLiteral("7"));
        QCOMPARE(ScriptedResponder::shownTexts(),
                 QStringList{QStringLiteral("درخواست کالا با شماره 7 به انبار ارسال شد.")});
        QVERIFY(fRun(
            QStringLiteral("DELETE FROM Tbl_Main_FiscalYearNumber; DELETE FROM Tbl_Main_DocumentNumber")));
    }

    // Instant settlement: the saved document goes to the settlement window with its key, type 1 and its
    // payable amount, and is then confirmed as a whole; the goods request may then be asked.
    void instantSettlement()
    {
        Registry::pRegisterFormClass<TForm_TestSettlement>("TForm_Sal_InvoiceSettlement");
        SalSession.UseInstantSettlement = true;
        SettledRecNo = SettledType = 0;
        TForm_Sal_SaleDocuments window(session.mainWindow.get());
        window.pManageForm(11, 1);
        QVERIFY(window.pShowDocument(100, Session.FiscalYearStart));
        ScriptedResponder::start();
        QVERIFY(window.AclEdit->isEnabled());
        window.AclEdit->trigger();
        QVERIFY(window.fEditing());
        window.AclOk->trigger();
        QVERIFY2(!window.fEditing(), qPrintable(ScriptedResponder::shownTexts().join(u'|')));
        QCOMPARE(SettledRecNo, 100);
        QCOMPARE(SettledType, 1);
        QCOMPARE(SettledAmount, window.MyEdit_NetPrice->text());
        QVERIFY(ScriptedResponder::shownTexts().contains(QStringLiteral("سندانتخابي تایید و تسویه شد.")));
        QCOMPARE(status(100), QStringLiteral("2"));
        QVERIFY(window.GoodsRequest->tblRqstObject->isEnabled());
    }
};

QTEST_MAIN(tst_SaleGoodsRequestWindow)
#include "tst_salegoodsrequestwindow.moc"
