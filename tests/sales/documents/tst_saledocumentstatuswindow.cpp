#include "AdministratorSession.h"
#include "SaleWindowSession.h"
#include "TestDatabase.h"
#include "UserRoles.h"
#include "controls/MyDBGrid.h"
#include "data/Session.h"
#include "documents/Unit_Sal_SaleDocumentStatusActions.h"
#include "documents/Unit_Sal_SaleDocuments.h"
#include "forms/ScriptedResponder.h"
#include "trade/Unit_Sal_TradeRows.h"

#include <QAction>
#include <QTest>
#include <QToolBar>

using namespace UserRoles;

// The status actions of the sale document window as a fresh installation's first administrator uses them:
// which are enabled at each status, a step on the document shown and on its row with the message after it,
// the server's refusal shown as it stands, and a step on several documents selected in the list.
class tst_SaleDocumentStatusWindow : public QObject
{
    Q_OBJECT

    AdministratorSession session;
    int vAdministrator = 0;

    // "1 2|2,1": the header's status and its rows'.
    static QString statuses(int recNo)
    {
        return fValue(
            QStringLiteral("SELECT concat(h.IndexStatus, '|', (SELECT string_agg(d.DIndexStatus::text, "
                           "',' ORDER BY d.Row) FROM Sal.Tbl_DetailDocument d WHERE d.Company = 1 AND "
                           "d.RefRecNo = h.RecNo)) FROM Sal.Tbl_HeadDocument h WHERE h.Company = 1 AND "
                           "h.RecNo = %1")
                .arg(recNo));
    }

    static QString enabled(const QList<QAction *> &actions)
    {
        QString flags;
        for (const QAction *a : actions)
            flags += a->isEnabled() ? u'1' : u'0';
        return flags;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(SaleWindowSession::fOpenAsAdministrator(session));
        vAdministrator = Session.UserCode;
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, FiscalYear, StartFiscalYear, "
            "EndFiscalYear)"
            " VALUES (92, 1, '1403', '1403/01/01', '1403/12/30');"
            "INSERT INTO Tbl_Clr_DefineObject (RecNo, Company, CodeObject, NameObject, RNScruple) VALUES"
            " (1, 1, '1001', 'پیچ', 101);"
            "INSERT INTO Sal.Tbl_DefineForm (Company, RecNo, FormCode, FormName, IndexKind, IndexSpecial, "
            "CostCenter,"
            " Cellar, Amount) VALUES (1, 11, '011', 'فاکتور فروش', 3002, 2, 0, 0, 1);"
            "INSERT INTO Sal.Tbl_DefineProcess (Company, RecNo, ProcessCode, ProcessName, IsActive)"
            " VALUES (1, 1, '001', 'فروش نقدی', 1);"
            "INSERT INTO Sal.Tbl_ProcessForm (Company, RecNo, RefProcess, RefForm, Priority, Conf, Cancel, "
            "Finish)"
            " VALUES (1, 1, 1, 11, 1, 1, 1, 1);"
            "INSERT INTO Sal.Tbl_DefineCustomer (Company, RecNo, CustomerCode, IsActive, IndexClass) VALUES"
            " (1, 7, '000007', 1, 1);")));
    }

    void init()
    {
        ScriptedResponder::clear();
        QVERIFY(
            fRunAsSteps(QStringLiteral("DELETE FROM Sal.Tbl_HeadDocument;"
                                       "INSERT INTO Sal.Tbl_HeadDocument (Company, RecNo, FiscalYear, "
                                       "DocumentNo, FinalNo, IndexDocument,"
                                       " DocumentDate, RefForm, RefProcess, RefCustomer, IndexStatus, "
                                       "IssuantID) SELECT 1, r, '1403/01/01', r,"
                                       " 'R ' || r, 3002, '1403/02/01', 11, 1, 7, s, %1 FROM (VALUES (100, "
                                       "1), (101, 1), (102, 2), (103, 3),"
                                       " (104, 4)) v(r, s);"
                                       "INSERT INTO Sal.Tbl_DetailDocument (Company, DRecNo, RefRecNo, Row, "
                                       "KindOfService, RNObject, RNScruple,"
                                       " Qty, PriQty, Rate, DIndexStatus) SELECT 1, h.RecNo * 10 + n, "
                                       "h.RecNo, n, 1, 1, 101, 1, 1, 10,"
                                       " h.IndexStatus FROM Sal.Tbl_HeadDocument h, generate_series(1, 2) n;")
                            .arg(vAdministrator)));
    }

    // Which header actions each status enables (confirm, return, void, resume, close, reopen: a temporary
    // document offers its closing too, which the server answers), and the row actions of a row at the same
    // status (those its status allows); the actions stand on the window's tool bars, which fit the screen.
    void enabledByStatus_data()
    {
        QTest::addColumn<int>("recNo");
        QTest::addColumn<QString>("header");
        QTest::addColumn<QString>("row");
        QTest::newRow("temporary") << 100 << QStringLiteral("101010") << QStringLiteral("101000");
        QTest::newRow("confirmed") << 102 << QStringLiteral("011010") << QStringLiteral("011010");
        QTest::newRow("void") << 103 << QStringLiteral("000100") << QStringLiteral("000100");
        QTest::newRow("closed") << 104 << QStringLiteral("000001") << QStringLiteral("000001");
    }

    void enabledByStatus()
    {
        QFETCH(int, recNo);
        QFETCH(QString, header);
        QFETCH(QString, row);
        TForm_Sal_SaleDocuments window(session.mainWindow.get());
        window.pManageForm(11, 1);
        QVERIFY(window.pShowDocument(recNo, Session.FiscalYearStart));
        QCOMPARE(enabled(window.Status->fHeaderActions()), header);
        QCOMPARE(enabled(window.Status->fRowActions()), row);
        for (const QToolBar *bar : window.findChildren<QToolBar *>())
            QVERIFY2(bar->sizeHint().width() <= 1366, qPrintable(QString::number(bar->sizeHint().width())));
    }

    // Confirming the document shown, then returning its first row: the statuses the server wrote, the
    // messages after each, and the actions of the new status.
    void confirmThenReturnARow()
    {
        TForm_Sal_SaleDocuments window(session.mainWindow.get());
        window.pManageForm(11, 1);
        QVERIFY(window.pShowDocument(100, Session.FiscalYearStart));
        ScriptedResponder::start();
        window.Status->AclHConf->trigger();
        QCOMPARE(statuses(100), QStringLiteral("2|2,2"));
        QCOMPARE(ScriptedResponder::shownTexts(), QStringList{QStringLiteral("اسناد انتخابي تاييد شدند.")});
        QCOMPARE(enabled(window.Status->fHeaderActions()), QStringLiteral("011010"));
        ScriptedResponder::clear();
        QVERIFY(window.Rows->ADO_Exportation.recordCount() == 2);
        window.Rows->ADO_Exportation.first();
        window.Status->AclDReConf->trigger();
        QCOMPARE(statuses(100), QStringLiteral("2|1,2"));
        QCOMPARE(ScriptedResponder::shownTexts(),
                 QStringList{QStringLiteral("رديف انتخابي برگشت از تاييد شد.")});
        ScriptedResponder::stop();
    }

    // A refusal of the server is shown as it stands and changes nothing: the row of a temporary document.
    void refusalShown()
    {
        TForm_Sal_SaleDocuments window(session.mainWindow.get());
        window.pManageForm(11, 1);
        QVERIFY(window.pShowDocument(100, Session.FiscalYearStart));
        ScriptedResponder::start();
        window.Status->AclDConf->trigger();
        QCOMPARE(ScriptedResponder::shownTexts(), QStringList{QStringLiteral("ابتدا کل سند را تاييد کنيد.")});
        QCOMPARE(statuses(100), QStringLiteral("1|1,1"));
        ScriptedResponder::stop();
    }

    // Several documents selected in the list are confirmed in one action, each in its own transaction; a
    // document in another status ends the run with the server's message, those before it stay confirmed.
    void severalSelected()
    {
        TForm_Sal_SaleDocuments window(session.mainWindow.get());
        window.pManageForm(11, 1);
        window.vTag = 1;
        window.CADO_HeadDocument();
        QVERIFY(window.ADO_HeadDocument.recordCount() >= 3);
        QItemSelectionModel *selection = window.MyDBGrid_ListDocument->selectionModel();
        QVERIFY(selection);
        for (int i = 0; i < window.ADO_HeadDocument.recordCount(); ++i) {
            const int recNo = window.ADO_HeadDocument.valueAt(i, QStringLiteral("RecNo")).toInt();
            if (recNo == 100 || recNo == 101 || recNo == 102)
                selection->select(window.MyDBGrid_ListDocument->model()->index(i, 0),
                                  QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
        QCOMPARE(selection->selectedRows().size(), 3);
        ScriptedResponder::start();
        window.Status->AclHConf->setEnabled(true);
        window.Status->AclHConf->trigger();
        QCOMPARE(statuses(100), QStringLiteral("2|2,2"));
        QCOMPARE(statuses(101), QStringLiteral("2|2,2"));
        QVERIFY2(ScriptedResponder::shownTexts().contains(QStringLiteral("سند بايستي در وضعيت تاييد باشد.")),
                 qPrintable(ScriptedResponder::shownSummaries().join(u'|')));
        QVERIFY(ScriptedResponder::shownTexts().contains(QStringLiteral("اسناد انتخابي تاييد شدند.")));
        ScriptedResponder::stop();
    }
};

QTEST_MAIN(tst_SaleDocumentStatusWindow)
#include "tst_saledocumentstatuswindow.moc"
