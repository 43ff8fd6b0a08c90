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
#include "reports/Unit_Sal_CustomerAccount.h"
#include "reports/Unit_Sal_CustomersStatement.h"
#include "shell/Unit_Main_MenuFrame.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

using namespace UserRoles;

// The trading parties' statement as a new installation's first administrator reaches and uses it: from the
// sales menu, fitting the screen, the summary of the period and a party's lines.
class tst_PartyStatementWindow : public QObject
{
    Q_OBJECT

    AdministratorSession session;

    static bool fColumnShown(TMyDBGrid *grid, const QString &field)
    {
        for (int i = 0; i < grid->Columns().Count(); ++i)
            if (grid->Columns().Items(i)->FieldName() == field) return grid->Columns().Items(i)->Visible();
        return false;
    }

    static void pPeriod(TForm_Sal_CustomersStatement &form, const QString &start, const QString &end)
    {
        form.Period->MyEdit_StartDate->setText(start);
        form.Period->pFollow(QStringLiteral("StartDate"));
        form.Period->MyEdit_EndDate->setText(end);
        form.Period->pFollow(QStringLiteral("EndDate"));
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(SaleWindowSession::fOpenAsAdministrator(session));
        QVERIFY(fRunAsSteps(QStringLiteral(
            "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona) VALUES"
            " (1, 7, 'P7', 'خریدار یک');"
            "INSERT INTO Sal.Tbl_DefineCustomer (Company, RecNo, CustomerCode, IsActive, RefFormal, IndexKind)"
            " VALUES (1, 100, '100', 1, 7, 1);"
            "INSERT INTO Sal.Tbl_DefineForm (Company, RecNo, FormCode, FormName, IndexKind, IndexSpecial)"
            " VALUES (1, 20, '20', 'فاکتور', 3001, 2), (1, 21, '21', 'برگشت', 3002, 3),"
            " (1, 22, '22', 'پیش فاکتور', 3003, 1);"
            "INSERT INTO Sal.Tbl_DefineProcess (Company, RecNo, ProcessCode, ProcessName, IsActive,"
            " IndexTypeProcess) VALUES (1, 1, 'P1', 'فروش', 1, 1);"
            "INSERT INTO Sal.Tbl_HeadDocument (Company, RecNo, FiscalYear, DocumentNo, IndexDocument,"
            " DocumentDate, DayNo, RefForm, RefProcess, RefCustomer, IndexStatus, SumTot) VALUES"
            " (1, 1, '1403/01/01', 1, 3001, '1403/02/01', 1, 20, 1, 100, 1, 3000),"
            " (1, 2, '1403/01/01', 1, 3002, '1403/03/01', 1, 21, 1, 100, 1, 1000);"
            "INSERT INTO Sal.Tbl_DetailDocument (Company, DRecNo, RefRecNo, Row, KindOfService, RNObject,"
            " RNScruple, Qty, PriQty, Rate, DIndexStatus) VALUES"
            " (1, 11, 1, 1, 2, 1, 101, 3, 3, 1000, 1), (1, 21, 2, 1, 2, 1, 101, 1, 1, 1000, 1);")));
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
        auto *link = bar->findChild<TNavBarItem *>(QStringLiteral("NavBar_Item_CustomerStatement"));
        QVERIFY(link && !link->isHidden());
        ScriptedResponder::clear();
        link->click();
        QCOMPARE(ScriptedResponder::shownSummaries(), QStringList{QStringLiteral("Form: صورت وضعیت")});
    }

    // The summary of the period, the opening columns shown only when asked, no kind no rows, and a party's
    // lines in their own window.
    void summaryAndLines()
    {
        TForm_Sal_CustomersStatement form(session.mainWindow.get());
        QVERIFY(form.width() <= 1366 && form.height() <= 768);
        pPeriod(form, QStringLiteral("1403/01/01"), QStringLiteral("1403/12/29"));
        QVERIFY(fRunAsSteps(QStringLiteral("UPDATE Tbl_Acc_DefinePersona SET Tel = '021-5550' WHERE Company = 1"
                                           " AND RecNo = 7")));
        form.AclApplicatorFilterExecute();
        QCOMPARE(form.ADO_Circuit->recordCount(), 1);
        QCOMPARE(form.ADO_Circuit->value(QStringLiteral("SumRemain")).toInt(), 2000);
        // The party's telephone beside its row, and the count beside the moves.
        QCOMPARE(form.ADO_Circuit->value(QStringLiteral("Tel")).toString(), QStringLiteral("021-5550"));
        QCOMPARE(form.findChild<QLabel *>(QStringLiteral("Label_RecCount"))->text(), QStringLiteral(" از 1"));
        QCOMPARE(form.ADO_Circuit->value(QStringLiteral("RecNo")).toInt(), 7);
        QVERIFY(!fColumnShown(form.MyDBGrid_Summary, QStringLiteral("Debtor_First")));
        form.CheckBox_First->setChecked(true);
        QVERIFY(fColumnShown(form.MyDBGrid_Summary, QStringLiteral("Debtor_First")));

        ScriptedResponder::clear();
        form.AclCircuitExecute();
        QCOMPARE(ScriptedResponder::shownSummaries(),
                 QStringList{QStringLiteral("Form: صورت وضعیت - خریدار یک")});

        // Only the invoice kind: the return leaves the balance.
        form.CheckBox_Kinds[2]->setChecked(false);
        form.AclApplicatorFilterExecute();
        QCOMPARE(form.ADO_Circuit->value(QStringLiteral("SumRemain")).toInt(), 3000);
        for (QCheckBox *box : form.CheckBox_Kinds)
            box->setChecked(false);
        form.AclApplicatorFilterExecute();
        QCOMPARE(form.ADO_Circuit->recordCount(), 0);
        for (QCheckBox *box : form.CheckBox_Kinds)
            box->setChecked(true);

        // At the normal forms' level the list offers the pro-forma only, and unticking it leaves nothing.
        form.CheckBox1->setChecked(true);
        QCOMPARE(form.List_Forms->count(), 1);
        // "تایید" hides the list, its choice kept.
        auto *forms = form.findChild<QWidget *>(QStringLiteral("Panel_Forms"));
        QVERIFY(!forms->isHidden());
        form.findChild<QPushButton *>(QStringLiteral("Button_FormsDone"))->click();
        QVERIFY(forms->isHidden());
        form.AclApplicatorFilterExecute();
        QCOMPARE(form.ADO_Circuit->recordCount(), 0);
    }

    // A double click opens a line's own document through its module: a sale invoice, a treasury receipt
    // (its kind read from the treasury's header), a warehouse purchase receipt (here without rows); a payment
    // opens nothing, nor does a service purchase whose record number is a warehouse receipt's.
    void lineOpensItsDocument_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("opened");
        QTest::newRow("sale invoice") << 2 << 3 << "sale:20,1,3,1403/01/01";
        QTest::newRow("cheque received") << 4 << 701 << "treasury:701,207";
        QTest::newRow("cash paid") << 6 << 702 << "";
        QTest::newRow("warehouse receipt") << 7 << 801 << "warehouse:1002,801";
        QTest::newRow("service purchase") << 7 << 601 << "";
    }
    void lineOpensItsDocument()
    {
        QFETCH(int, kind);
        QFETCH(int, number);
        QFETCH(QString, opened);
        // A second party, with documents of the treasury, the warehouse and purchasing too; made once.
        static const bool made = fRunAsSteps(
            QStringLiteral(
                "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona)"
                " VALUES (1, 8, 'P8', 'خریدار دو');"
                "INSERT INTO Sal.Tbl_DefineCustomer (Company, RecNo, CustomerCode, IsActive, RefFormal,"
                " IndexKind) VALUES (1, 101, '101', 1, 8, 1);"
                "INSERT INTO Sal.Tbl_HeadDocument (Company, RecNo, FiscalYear, DocumentNo, IndexDocument,"
                " DocumentDate, DayNo, RefForm, RefProcess, RefCustomer, IndexStatus, SumTot)"
                " VALUES (1, 3, '1403/01/01', 3, 3001, '1403/02/02', 1, 20, 1, 101, 1, 400);"
                "INSERT INTO Sal.Tbl_DetailDocument (Company, DRecNo, RefRecNo, Row, KindOfService, RNObject,"
                " RNScruple, Qty, PriQty, Rate, DIndexStatus) VALUES (1, 31, 3, 1, 2, 1, 101, 1, 1, 400, 1);"
                "INSERT INTO Tbl_Exr_HeadDocument (Company, RecNo, DocumentNo, DocumentDate, DayNo,"
                " IndexDocument, RNPersona, IssuantID)"
                " VALUES (1, 701, 701, '1403/05/20', 1, 207, 8, %1), (1, 702, 702, '1403/05/21', 1, 202, 8, "
                "%1);"
                "INSERT INTO Tbl_Exr_DetailDocument (Company, DRecNo, RefRecNo, Row, Num, RateValuta, Date,"
                " Serial) VALUES (1, 7011, 701, 1, 250, 1, '1403/07/01', 11), (1, 7021, 702, 1, 80, 1, NULL,"
                " NULL);"
                "INSERT INTO Tbl_Clr_DefineCellar (Company, RecNo, CodeCellar, NameCellar, Active)"
                " VALUES (1, 500, '500', 'انبار', 1);"
                "INSERT INTO Tbl_Clr_PermissionCellar (RecNo, Company, RNCellar, UserID, ViewDocument,"
                " InsertDocument, ConfValue, NotConfValue, Pricing, Del_Pricing, Show_Pricing, Active)"
                " VALUES (901, 1, 500, %1, 1, 0, 0, 0, 0, 0, 1, 1);"
                "INSERT INTO Tbl_Clr_HeadDocument (Company, RecNo, DocumentNo, FiscalYear, DocumentDate,"
                " DayNo, IndexDocument, IndexState, RNCellar, RNFormal)"
                " VALUES (1, 801, 801, '1403/01/01', '1403/05/15', 1, 1002, 3, 500, 8);"
                "INSERT INTO dbo.Tbl_Buy_HeadDocument (RecNo, Company, FiscalYear, IndexDocument, DocumentNo,"
                " DocumentDate, RNFormal, IssuantID, IndexState, SeconderID)"
                " VALUES (801, 1, '1403/01/01', 1013, 601, '1403/05/25', 8, %1, 2, %1);"
                "INSERT INTO dbo.Tbl_Buy_DetailDocument (DRecNo, RefRecNo, Company, Row, RNService, Value,"
                " DIndexDocument, DIndexState) VALUES (6011, 801, 1, 1, 1, 1, 1013, 2);"
                "INSERT INTO dbo.Tbl_Buy_DetailPrice (RecNo, Company, RefRecNo, IndexKind, RateFactor,"
                " TotFactor, SumTot, RialTax, RialToll) VALUES (6011, 1, 6011, 2, 600, 600, 600, 0, 0)")
                .arg(Session.UserCode));
        QVERIFY(made);
        static QString shown;
        shown.clear();
        const auto capture = [](const QString &hook, const QString &module, int skip) {
            Registry::pRegisterHook(hook, [module, skip](const QVariantList &a) {
                QStringList args;
                for (int i = skip; i < a.size(); ++i)
                    args << a.at(i).toString();
                shown = module + u':' + args.join(u',');
                return QVariant(true);
            });
        };
        capture(QStringLiteral("TForm_Sal_SaleDocuments.pShowDocument"), QStringLiteral("sale"), 0);
        capture(QStringLiteral("TForm_Exr_Main.pShowDocument"), QStringLiteral("treasury"), 1);
        capture(QStringLiteral("TForm_Clr_CellarDocuments.pShowDocument"), QStringLiteral("warehouse"), 0);

        TForm_Sal_CustomerAccount form(session.mainWindow.get());
        QVERIFY(form.fOpenStatement({8, QStringLiteral("1403/01/01"), QStringLiteral("1403/12/29"), 2, false,
                                     QStringLiteral("{1,2,3,4,5,6,7,8,9,10}"), QStringLiteral("{}")}));
        bool found = false;
        for (int row = 1; row <= form.ADO_Circuit->recordCount() && !found; ++row) {
            form.ADO_Circuit->setRecNo(row);
            found = form.ADO_Circuit->value(QStringLiteral("ItemTag")).toInt() == kind &&
                    form.ADO_Circuit->value(QStringLiteral("DocumentNo")).toInt() == number;
        }
        QVERIFY(found);
        form.pShowDocument();
        QCOMPARE(shown, opened);
    }

    // A party with more lines than a screen (240 more invoices of 10, eight a day from the fourth month on):
    // the turnover window reads a screen first, each line with the whole statement's balance, the totals
    // once the screen is shown, and every line when the user goes to the end; the overall and the detailed
    // print each preview their own shipped template.
    void turnoverScreens()
    {
        QVERIFY(fRunAsSteps(QStringLiteral(
            "INSERT INTO Sal.Tbl_HeadDocument (Company, RecNo, FiscalYear, DocumentNo, IndexDocument,"
            " DocumentDate, DayNo, RefForm, RefProcess, RefCustomer, IndexStatus, SumTot)"
            " SELECT 1, 100 + n, '1403/01/01', 100 + n, 3001, '1403/' || lpad((4 + n / 240)::text, 2, '0')"
            " || '/' || lpad((1 + n / 8)::text, 2, '0'), 1, 20, 1, 100, 1, 10 FROM generate_series(0, 239) n;"
            "INSERT INTO Sal.Tbl_DetailDocument (Company, DRecNo, RefRecNo, Row, KindOfService, RNObject,"
            " RNScruple, Qty, PriQty, Rate, DIndexStatus)"
            " SELECT 1, 1000 + n, 100 + n, 1, 2, 1, 101, 1, 1, 10, 1 FROM generate_series(0, 239) n")));
        const QVariantList values{7,     QStringLiteral("1403/01/01"), QStringLiteral("1403/12/29"), 2, false,
                                  QStringLiteral("{1,2,3,4,5,6,7,8,9,10}"), QStringLiteral("{}")};
        TForm_Sal_CustomerAccount form(session.mainWindow.get());
        form.vTagPrintFile = QStringLiteral("CustomersStatement");
        QVERIFY(form.fOpenStatement(values));
        const int screen = form.ADO_Circuit->recordCount();
        QVERIFY2(screen >= 100 && screen < 242, qPrintable(QString::number(screen)));
        QCOMPARE(form.MyEdit_Remain->text(), QString());
        QTRY_COMPARE(form.MyEdit_Remain->text(), QStringLiteral("4,400"));
        const QString whole = fValue(
            QStringLiteral("SELECT trim_scale(DebrisDebtor) FROM Sal.SP_CustomerStatement(7, '1403/01/01',"
                           " '1403/12/29', 2, false, '{1,2,3,4,5,6,7,8,9,10}', '{}', 1) WHERE Seq = ?"),
            {screen});
        QCOMPARE(QString::number(form.ADO_Circuit->valueAt(screen - 1, QStringLiteral("DebrisDebtor")).toDouble()),
                 whole);

        // Scrolled to the end of the screen, the window reads on and stays where it was.
        form.show();
        QScrollBar *bar = form.MyDBGrid_Circuit->verticalScrollBar();
        QTRY_VERIFY(bar->maximum() > 0);
        const int end = bar->maximum();
        bar->setValue(end);
        QCOMPARE(form.ADO_Circuit->recordCount(), 242);
        QCOMPARE(bar->value(), end);

        form.AclLast->trigger();
        QCOMPARE(form.ADO_Circuit->recordCount(), 242);
        QCOMPARE(form.ADO_Circuit->recNo(), 242);
        QCOMPARE(form.ADO_Circuit->value(QStringLiteral("DebrisDebtor")).toDouble(), 4400.0);

        ScriptedResponder::clear();
        form.pConfPrint(2);
        QVERIFY2(ScriptedResponder::shownSummaries().join(u' ').contains(QStringLiteral("Rep_Sal_CustomerStatement.fr3")),
                 qPrintable(ScriptedResponder::shownSummaries().join(u' ')));
        form.PopupMenu_Print_Details->setChecked(true);
        ScriptedResponder::clear();
        form.pConfPrint(2);
        QVERIFY2(ScriptedResponder::shownSummaries().join(u' ').contains(
                     QStringLiteral("Rep_Sal_CustomerStatementDetails.fr3")),
                 qPrintable(ScriptedResponder::shownSummaries().join(u' ')));
    }

    // The sale window's and the shop's «صورت وضعیت» of a customer: its trading party's statement (here the
    // party of the many invoices above), and nothing for a code that names no customer.
    void customerStatement_data()
    {
        QTest::addColumn<int>("customer");
        QTest::addColumn<bool>("lines");
        QTest::newRow("a customer") << 100 << true;
        QTest::newRow("no such customer") << 999 << false;
    }
    void customerStatement()
    {
        QFETCH(int, customer);
        int read = -1;
        QString title;
        // The window itself, modal, read and closed as soon as it is up.
        ScriptedResponder::stop();
        QTimer::singleShot(0, [&read, &title] {
            auto *form = qobject_cast<TForm_Sal_CustomerAccount *>(QApplication::activeModalWidget());
            if (!form) return;
            read = form->ADO_Circuit->recordCount();
            title = form->windowTitle();
            form->reject();
        });
        const bool shown = SaleCustomerTurnover::fShowStatement(session.mainWindow.get(), customer,
                                                                QStringLiteral("خریدار یک"),
                                                                QStringLiteral("1403/01/01"),
                                                                QStringLiteral("1403/12/29"), false);
        ScriptedResponder::start();
        QVERIFY(shown);
        QCOMPARE(title, QStringLiteral("صورت وضعیت - خریدار یک"));
        QFETCH(bool, lines);
        QVERIFY2(lines ? read >= 100 : read == 0, qPrintable(QString::number(read)));
    }
};

QTEST_MAIN(tst_PartyStatementWindow)
#include "tst_partystatementwindow.moc"
