#include "AdministratorSession.h"
#include "FormMessages.h"
#include "ListAnswer.h"
#include "SaleWindowSession.h"
#include "TestDatabase.h"
#include "UserRoles.h"
#include "XlsxCheck.h"
#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "documents/Unit_Sal_HeaderPickers.h"
#include "documents/Unit_Sal_SaleDocumentList.h"
#include "documents/Unit_Sal_SaleDocumentTotals.h"
#include "documents/Unit_Sal_SaleDocuments.h"
#include "forms/ScriptedResponder.h"
#include "forms/Unit_Main_ExportTo.h"
#include "session/Unit_Main_PrintManagement.h"
#include "trade/Unit_Sal_TradeRows.h"

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QScopeGuard>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

using namespace UserRoles;

// The list page of the sale document window and its header pickers, as the first administrator and as a
// sales clerk. Company 1: form 11 (invoice with a warehouse) in process 1 (active) and process 3
// (inactive); documents 100..103 of form 11 in process 1 with descriptions holding "%" and "'".
class tst_SaleDocumentList : public QObject
{
    Q_OBJECT

    AdministratorSession session;
    static constexpr int Clerk = 6;
    const QString Password = QStringLiteral("Pass 1234!");
    int vAdministrator = 0;

    // The documents the list function gives for a filter, as "RecNo,RecNo"; the server's message when
    // it refuses.
    QString listed(const QString &filter, const QString &column = QStringLiteral("RecNo"))
    {
        QString read;
        const QString error =
            fUserMessage(QStringLiteral("SELECT coalesce(string_agg(%1::text, ',' ORDER BY RecNo), '') FROM"
                                        " Sal.SP_ListDocuments(?, '', '', 1, 11, NULL, NULL, ?::jsonb, NULL)")
                             .arg(column),
                         {Session.FiscalYearStart, filter}, &read);
        return error.isEmpty() ? read : QStringLiteral("<") + error + u'>';
    }

    QString picks(SaleHeaderPicks::Kind kind, int process, int customer = 0)
    {
        QString read;
        const QString error = fUserMessage(
            QStringLiteral("SELECT coalesce(string_agg(RecNo::text, ',' ORDER BY RecNo), '') FROM (") +
                SaleHeaderPicks::fSql() + QStringLiteral(") p"),
            SaleHeaderPicks::fValues(kind, process, 11, customer), &read);
        return error.isEmpty() ? read : QStringLiteral("<") + error + u'>';
    }

    // The amounts right the clerk is given: the shop's 3341 or the sales processes' 3342.
    void actAsClerk(bool amounts, int right = 3341)
    {
        QVERIFY(
            fRun(QStringLiteral(
                     "DELETE FROM Tbl_Main_DefineAccessUser WHERE UserID = ? AND StateIndex IN (3341, 3342)"),
                 {Clerk}));
        if (amounts)
            QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Main_DefineAccessUser VALUES (1, ?, ?)"),
                         {Clerk, right}));
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        Session.UserCode = Clerk;
    }

    void actAsAdministrator()
    {
        QCOMPARE(fConnectAs(1, vAdministrator, AdministratorSession::Password), QString());
        Session.UserCode = vAdministrator;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(SaleWindowSession::fOpenAsAdministrator(session));
        vAdministrator = Session.UserCode;
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Sal.Tbl_DefineForm (Company, RecNo, FormCode, FormName, IndexKind, IndexSpecial, "
            "CostCenter,"
            " Cellar, Amount) VALUES (1, 11, '011', 'فاکتور فروش', 3002, 2, 0, 1, 1);"
            "INSERT INTO Sal.Tbl_DefineProcess (Company, RecNo, ProcessCode, ProcessName, IsActive)"
            " VALUES (1, 1, '001', 'فروش نقدی', 1), (1, 3, '003', 'فروش قدیم', 0);"
            "INSERT INTO Sal.Tbl_ProcessForm (Company, RecNo, RefProcess, RefForm, Priority, Conf, Cancel, "
            "Finish)"
            " VALUES (1, 1, 1, 11, 1, 1, 0, 0), (1, 2, 3, 11, 1, 1, 0, 0);"
            // Customers: 7 active in a group, 8 inactive in the group, 9 active in no group, another
            // company's 70 in its own group.
            "INSERT INTO Sal.Tbl_DefineCustomer (Company, RecNo, CustomerCode, IsActive, IndexClass) VALUES"
            " (1, 7, '000007', 1, 1), (1, 8, '000008', 0, 1), (1, 9, '000009', 1, 1), (2, 70, '000070', 1, "
            "1);"
            "INSERT INTO Sal.Tbl_GroupCustomer (Company, RecNo, IndexKind, RNChild, GroupCode, GroupName) "
            "VALUES"
            " (1, 20, 1, 0, '', 'مشتري'), (1, 21, 1, 20, '01', 'عمده'), (2, 22, 1, 0, '', 'مشتري'),"
            " (2, 23, 1, 22, '01', 'دیگر');"
            "INSERT INTO Sal.Tbl_GroupCustomerDetail (Company, RecNo, RefGroup, RefCustomer) VALUES"
            " (1, 1, 21, 7), (1, 2, 21, 8), (2, 3, 23, 70);"
            // Warehouses of the form's kind: 500 the clerk's, 501 the clerk may only view, 502 inactive,
            // 503 consignment, 504 of another kind, 505 another company's.
            "INSERT INTO Tbl_Clr_DefineCellarKind (RecNo, Company, CodeKind, NameKind, IsAllCellar, IsAsset)"
            " VALUES (5, 1, '1', 'کالا', 0, 0), (6, 1, '2', 'مواد', 0, 0), (5, 2, '1', 'کالا', 0, 0);"
            "INSERT INTO Tbl_Clr_DefineCellar (RecNo, Company, CodeCellar, NameCellar, Active, IsAmani) "
            "VALUES"
            " (500, 1, '500', 'فروش', 1, 0), (501, 1, '501', 'دیدنی', 1, 0), (502, 1, '502', 'بسته', 0, 0),"
            " (503, 1, '503', 'امانی', 1, 1), (504, 1, '504', 'مواد', 1, 0), (505, 2, '505', 'دیگر', 1, 0);"
            "INSERT INTO Tbl_Clr_CellarKind (RecNo, Company, RefCellar, RefKind) VALUES (1, 1, 500, 5),"
            " (2, 1, 501, 5), (3, 1, 502, 5), (4, 1, 503, 5), (5, 1, 504, 6), (6, 2, 505, 5);"
            "INSERT INTO Sal.Tbl_DetailForm (Company, DRecNo, RefRecNo, RefCellarKind) VALUES (1, 1, 11, 5);"
            "INSERT INTO Sal.Tbl_DefineSeller (Company, RecNo) VALUES (1, 30), (2, 31);"
            "INSERT INTO Sal.Tbl_DefineSaleMethod (Company, RecNo, MethodCode, MethodName, IsActive)"
            " VALUES (1, 1, '01', 'حضوری', 1), (1, 2, '02', 'قدیم', 0), (2, 3, '03', 'دیگر', 1);"
            // Projects 40 active, 41 inactive, 42 another company's; suppliers 60 (a person) and 61 (a
            // company) of company 1, 62 of company 2.
            "INSERT INTO Tbl_Acc_DefineProject (Company, RecNo, CodeProject, NameProject, Active) VALUES"
            " (1, 40, '040', 'پروژه', 1), (1, 41, '041', 'قدیم', 0), (2, 42, '042', 'دیگر', 1);"
            "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona) VALUES"
            " (1, 50, '050', 'تامین'), (2, 52, '052', 'دیگر');"
            "INSERT INTO Tbl_Acc_DefineCompany (Company, RecNo, CodeCompany, NameCompany) VALUES"
            " (1, 51, '051', 'پخش');"
            "INSERT INTO Sal.Tbl_DefineSupplier (Company, RecNo, RNPersona, RNCompany) VALUES"
            " (1, 60, 50, NULL), (1, 61, NULL, 51), (2, 62, 52, NULL);")));
        pAddUser(Clerk, QStringLiteral("فروشنده"), Password);
        QVERIFY(fRun(
            QStringLiteral("INSERT INTO Tbl_Clr_PermissionCellar (RecNo, Company, RNCellar, UserID,"
                           " ViewDocument, InsertDocument, Active) VALUES (61, 1, 500, ?, 1, 1, 1),"
                           " (62, 1, 501, ?, 1, 0, 1), (63, 1, 502, ?, 1, 1, 1), (64, 1, 503, ?, 1, 1, 1),"
                           " (65, 1, 504, ?, 1, 1, 1)"),
            {Clerk, Clerk, Clerk, Clerk, Clerk}));
        QVERIFY(fRun(QStringLiteral("INSERT INTO Sal.Tbl_ProcessAccess (Company, RecNo, RefProcess, RefForm,"
                                    " RefUser, IsView, IsInsert, IsEdit) VALUES (1, 1, 1, 11, ?, 1, 1, 1),"
                                    " (1, 2, 3, 11, ?, 1, 1, 1)"),
                     {Clerk, Clerk}));
        const QString year = Session.FiscalYearStart;
        QVERIFY(fRun(
            QStringLiteral(
                "INSERT INTO Sal.Tbl_HeadDocument (Company, RecNo, FiscalYear, DocumentNo, FinalNo,"
                " IndexDocument, DocumentDate, RefForm, RefProcess, RefCustomer, RefCellar, IndexStatus,"
                " SumAmount, SumTot, PreAmountTot, FullDes) VALUES"
                " (1, 100, ?, 1, '1', 3002, '1403/02/01', 11, 1, 7, 500, 1, 1500, 1650, 150,"
                " 'تخفیف 10% نقدی'),"
                " (1, 101, ?, 2, '2', 3002, '1403/03/01', 11, 1, 7, 500, 1, 3000, 3000, 0, 'آقای O''Neil'),"
                " (1, 102, ?, 3, '3', 3002, '1403/03/05', 11, 1, 7, 501, 1, 10, 10, 0, 'ساده 10 نقدی'),"
                " (1, 103, ?, 4, '4', 3002, '1403/04/01', 11, 1, 7, 500, 1, 20, 20, 0, NULL),"
                " (2, 900, ?, 1, '1', 3002, '1403/02/01', 11, 1, 70, 505, 1, 10, 10, 0, 'تخفیف 10% نقدی')"),
            {year, year, year, year, year}));
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Sal.Tbl_DetailDocument (Company, DRecNo, RefRecNo, Row, KindOfService, Qty,"
            " Rate, Des) VALUES (1, 1, 100, 1, 2, 2, 750, 'ردیف 50%'), (1, 2, 101, 1, 2, 3, 1000,"
            " 'ردیف عادی')")));
        // Rows built on others: 102's on document 1's row (100), 103's on warehouse document 7's row.
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Clr_HeadDocument (Company, RecNo, FiscalYear, IndexDocument, DocumentNo,"
            " DocumentDate, IndexState) VALUES (1, 800, '1403/01/01', 1124, 7, '1403/02/01', 1);"
            "INSERT INTO Tbl_Clr_DetailDocument (Company, DRecNo, RefRecNo, Row, RNObject, DIndexState,"
            " DIndexDocument, Value, PriValue) VALUES (1, 8001, 800, 1, NULL, 1, 1124, 5, 5);"
            "UPDATE Sal.Tbl_DetailDocument SET PriQty = Qty WHERE Company = 1 AND DRecNo IN (1, 2);"
            "INSERT INTO Sal.Tbl_DetailDocument (Company, DRecNo, RefRecNo, Row, KindOfService, Qty, PriQty,"
            " RecNoAdvert, IndexAdvert) VALUES (1, 3, 102, 1, 2, 1, 1, 1, 3002), (1, 4, 103, 1, 2, 1, 1, "
            "8001, "
            "1124)")));
    }

    void init() { ScriptedResponder::clear(); }

    void cleanupTestCase() { session.pClose(); }

    // Typed text is matched as typed, "%", "_" and "'" included, anywhere in the column; no text becomes
    // part of a statement.
    void typedText_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("documents");
        const auto text = [](const char *field, const QString &typed) {
            return QStringLiteral("[{\"Field\": \"%1\", \"Text\": \"%2\"}]").arg(QLatin1String(field), typed);
        };
        QTest::newRow("percent") << text("FullDes", QStringLiteral("%")) << QStringLiteral("100");
        QTest::newRow("percent after digits")
            << text("FullDes", QStringLiteral("10%")) << QStringLiteral("100");
        QTest::newRow("underscore") << text("FullDes", QStringLiteral("10_")) << QString();
        QTest::newRow("quote") << text("FullDes", QStringLiteral("O'N")) << QStringLiteral("101");
        QTest::newRow("quote, any case")
            << text("FullDes", QStringLiteral("o'neil")) << QStringLiteral("101");
        QTest::newRow("statement") << text("FullDes",
                                           QStringLiteral("x'); DELETE FROM Sal.Tbl_HeadDocument; --"))
                                   << QString();
        QTest::newRow("plain") << text("FullDes", QStringLiteral("نقدی")) << QStringLiteral("100,102");
        QTest::newRow("row text") << text("Des", QStringLiteral("50%")) << QStringLiteral("100");
        QTest::newRow("none") << QStringLiteral("[]") << QStringLiteral("100,101,102,103");
        QTest::newRow("number range")
            << QStringLiteral("[{\"Field\": \"DocumentNo\", \"Low\": \"2\", \"High\": \"3\"}]")
            << QStringLiteral("101,102");
        QTest::newRow("date from") << QStringLiteral(
                                          "[{\"Field\": \"DocumentDate\", \"Low\": \"1403/03/02\"}]")
                                   << QStringLiteral("102,103");
        QTest::newRow("chosen warehouse")
            << QStringLiteral("[{\"Field\": \"RefCellar\", \"Chosen\": [\"501\"]}]") << QStringLiteral("102");
        QTest::newRow("another company's customer")
            << QStringLiteral("[{\"Field\": \"RefCustomer\", \"Chosen\": [\"70\"]}]") << QString();
        QTest::newRow("basis sale document")
            << QStringLiteral("[{\"Field\": \"BasisNo\", \"Low\": \"1\", \"High\": \"1\"}]")
            << QStringLiteral("102");
        QTest::newRow("basis warehouse document")
            << QStringLiteral("[{\"Field\": \"BasisNo\", \"Low\": \"7\"}]") << QStringLiteral("103");
        QTest::newRow("any basis") << QStringLiteral("[{\"Field\": \"BasisNo\", \"High\": \"100\"}]")
                                   << QStringLiteral("102,103");
        QTest::newRow("two items") << QStringLiteral("[{\"Field\": \"RefCellar\", \"Chosen\": [\"500\"]},"
                                                     " {\"Field\": \"FullDes\", \"Text\": \"نقدی\"}]")
                                   << QStringLiteral("100");
    }
    void typedText()
    {
        QFETCH(QString, filter);
        QFETCH(QString, documents);
        const QString stored = fValue(QStringLiteral("SELECT count(*) FROM Sal.Tbl_HeadDocument"));
        QCOMPARE(listed(filter), documents);
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Sal.Tbl_HeadDocument")), stored);
    }

    // What the user types in the search dialog reaches the list as values: "%" and "'" in a text, a
    // number range.
    void dialogToList()
    {
        TForm_Main_Filter dialog;
        dialog.pClearItems();
        dialog.pAddItemStr(QStringLiteral("FullDes"), QStringLiteral("توضيحات"));
        dialog.pAddItemInt(QStringLiteral("DocumentNo"), QStringLiteral("شماره سند"));
        dialog.show();
        const QStringList fields{QStringLiteral("FullDes"), QStringLiteral("DocumentNo")};
        QCOMPARE(TSal_SaleDocumentList::fFilterJson(dialog, fields), QStringLiteral("[]"));
        const auto edit = [&dialog](const char *name) {
            return dialog.findChild<TMyEdit *>(QLatin1String(name));
        };
        QVERIFY(edit("MyEdit_Des0") && edit("MyEdit_Low1") && edit("MyEdit_High1"));
        edit("MyEdit_Des0")->setText(QStringLiteral("10%"));
        QCOMPARE(listed(TSal_SaleDocumentList::fFilterJson(dialog, fields)), QStringLiteral("100"));
        edit("MyEdit_Des0")->setText(QStringLiteral("O'Neil"));
        QCOMPARE(listed(TSal_SaleDocumentList::fFilterJson(dialog, fields)), QStringLiteral("101"));
        edit("MyEdit_Des0")->clear();
        edit("MyEdit_Low1")->setText(QStringLiteral("3"));
        QCOMPARE(listed(TSal_SaleDocumentList::fFilterJson(dialog, fields)), QStringLiteral("102,103"));
    }

    // The server takes only the fields it knows: a column or condition of the caller's is refused.
    void unknownFieldRefused_data()
    {
        QTest::addColumn<QString>("field");
        QTest::newRow("qualified column") << QStringLiteral("T20.DocumentNo");
        QTest::newRow("condition") << QStringLiteral("1=1) OR (true");
        QTest::newRow("another column") << QStringLiteral("IssuantID");
    }
    void unknownFieldRefused()
    {
        QFETCH(QString, field);
        const QString filter = QStringLiteral("[{\"Field\": \"%1\", \"Low\": \"1\"}]").arg(field);
        QVERIFY(listed(filter).contains(QStringLiteral("unknown sale document filter field")));
    }

    // The list reads a page at a time in number order, the next page after the last document read.
    void pages()
    {
        QString read;
        QCOMPARE(fUserMessage(QStringLiteral("SELECT string_agg(RecNo::text, ',' ORDER BY DocumentNo) FROM"
                                             " Sal.SP_ListDocuments(?, '', '', 1, 11, NULL, NULL, '[]', 2)"),
                              {Session.FiscalYearStart}, &read),
                 QString());
        QCOMPARE(read, QStringLiteral("100,101"));
        QCOMPARE(fUserMessage(
                     QStringLiteral("SELECT string_agg(RecNo::text, ',' ORDER BY DocumentNo) FROM"
                                    " Sal.SP_ListDocuments(?, '', '', 1, 11, NULL, NULL, '[]', 2, 2, 101)"),
                     {Session.FiscalYearStart}, &read),
                 QString());
        QCOMPARE(read, QStringLiteral("102,103"));
        // The window opens with the first page and reads on when asked.
        const auto window = std::make_unique<TForm_Sal_SaleDocuments>(session.mainWindow.get());
        window->pManageForm(11, 1);
        QCOMPARE(window->ADO_HeadDocument.recordCount(), 4);
        QCOMPARE(window->List->limit(), TSal_SaleDocumentList::FirstPage);
    }

    // Without the amounts right a user sees no amount in the list, its export or the prints, and may not
    // search by one; with it, the amounts are there.
    void amountsHidden_data()
    {
        QTest::addColumn<bool>("amounts");
        QTest::addColumn<int>("right");
        QTest::newRow("without the right") << false << 0;
        QTest::newRow("with the shop's right") << true << 3341;
        QTest::newRow("with the sales processes' right") << true << 3342;
    }
    void amountsHidden()
    {
        QFETCH(bool, amounts);
        QFETCH(int, right);
        actAsClerk(amounts, right);
        const auto administrator = qScopeGuard([this] { actAsAdministrator(); });
        const QString none = QStringLiteral(",,,");
        QCOMPARE(listed(QStringLiteral("[]"), QStringLiteral("coalesce(SumTot::text, '')")),
                 amounts ? QStringLiteral("1650.0000,3000.0000,10.0000,20.0000") : none);
        QCOMPARE(listed(QStringLiteral("[]"), QStringLiteral("coalesce(PreAmountTot::text, '')")),
                 amounts ? QStringLiteral("150.0000,0.0000,0.0000,0.0000") : none);
        const QString bySum = listed(QStringLiteral("[{\"Field\": \"SumTot\", \"Low\": \"1000\"}]"));
        QCOMPARE(bySum.startsWith(u'<'), !amounts);
        if (amounts) QCOMPARE(bySum, QStringLiteral("100,101"));

        QString read;
        QCOMPARE(
            fUserMessage(
                QStringLiteral("SELECT string_agg(concat_ws('/', trim_scale(Qty), Rate, Amount, SumTot), ','"
                               " ORDER BY RecNo) FROM Sal.SP_PrintDocuments('{100,101}', 1, 11)"),
                {}, &read),
            QString());
        QCOMPARE(read, amounts ? QStringLiteral("2/750.0000/1500/1650.0000,3/1000.0000/3000/3000.0000")
                               : QStringLiteral("2,3"));

        // The window's list, which the export writes, holds what the server gave.
        const auto window = std::make_unique<TForm_Sal_SaleDocuments>(session.mainWindow.get());
        window->pManageForm(11, 1);
        QCOMPARE(window->ADO_HeadDocument.recordCount(), 4);
        for (int r = 0; r < 4; ++r)
            QCOMPARE(window->ADO_HeadDocument.valueAt(r, QStringLiteral("SumTot")).isNull(), !amounts);
    }

    // A user given every right of one module's tree sees the amounts: the sales clerk (every right of
    // «فروش و حسابداری فروش», -6) as the cashier (every right of the shop, -18); the instalment schedule,
    // which writes amounts, takes either grant. A user of neither sees none and may not write them.
    void moduleGrantsSeeAmounts_data()
    {
        QTest::addColumn<int>("root");
        QTest::addColumn<bool>("amounts");
        QTest::newRow("sales and sale accounting") << -6 << true;
        QTest::newRow("shop") << -18 << true;
        QTest::newRow("general only") << -9 << false;
    }
    void moduleGrantsSeeAmounts()
    {
        QFETCH(int, root);
        QFETCH(bool, amounts);
        QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Main_DefineAccessUser WHERE UserID = ?"), {Clerk}));
        QVERIFY(
            fRun(QStringLiteral(
                     "INSERT INTO Tbl_Main_DefineAccessUser (Company, UserID, StateIndex)"
                     " WITH RECURSIVE t AS (SELECT RecNo FROM Main.Tbl_SystemActionForms WHERE RecNo = ?"
                     " UNION SELECT f.RecNo FROM Main.Tbl_SystemActionForms f JOIN t ON f.acParent = t.RecNo"
                     " WHERE f.RecNo <> 0) SELECT 1, ?, RecNo FROM t"),
                 {root, Clerk}));
        const auto restore = qScopeGuard([this] {
            QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Main_DefineAccessUser WHERE UserID = ?"), {Clerk}));
            actAsAdministrator();
        });
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        Session.UserCode = Clerk;
        QString read;
        QCOMPARE(fUserMessage(QStringLiteral("SELECT Sal.Fun_ShowsSaleAmounts()"), {}, &read), QString());
        QCOMPARE(read, amounts ? QStringLiteral("true") : QStringLiteral("false"));
        // The server's own check of the functions that write amounts.
        const QString error = fUserMessage(QStringLiteral("SELECT Sal.SP_RequireSaleAmounts(1)"));
        QCOMPARE(error.isEmpty(), amounts);
        // Another company's grant is not this one's.
        QVERIFY(!fUserMessage(QStringLiteral("SELECT Sal.SP_RequireSaleAmounts(2)")).isEmpty());
        // Every other right of the sale documents the shop's sale forms hold stands in either grant too.
        QCOMPARE(fUserMessage(
                     QStringLiteral("SELECT bool_and(Sal.Fun_HasSaleRight(SaleRight)) || '/' || "
                                    "bool_or(Sal.Fun_HasSaleRight(SaleRight)) FROM Sal.Fun_SaleRightTwins()"),
                     {}, &read),
                 QString());
        QCOMPARE(read, amounts ? QStringLiteral("true/true") : QStringLiteral("false/false"));
        QCOMPARE(fUserMessage(QStringLiteral("SELECT Sal.SP_RequireSaleRight(1, 3267)")).isEmpty(), amounts);
    }

    // The document page shows the clerk without the amounts right no price or amount in the rows, no
    // total under them and no customer balance; with the right all of them.
    void windowAmountsHidden_data() { amountsHidden_data(); }
    void windowAmountsHidden()
    {
        QFETCH(bool, amounts);
        QFETCH(int, right);
        QVERIFY(fRun(QStringLiteral("INSERT INTO Sal.Tbl_CustomerBalance (Company, RefCustomer, RefValuta,"
                                    " Amount, RialAmount) VALUES (1, 7, 0, 4200, 4200)")));
        const auto balance = qScopeGuard([] {
            QVERIFY(fRun(QStringLiteral("DELETE FROM Sal.Tbl_CustomerBalance WHERE RefCustomer = 7")));
        });
        actAsClerk(amounts, right);
        const auto administrator = qScopeGuard([this] { actAsAdministrator(); });
        const auto window = std::make_unique<TForm_Sal_SaleDocuments>(session.mainWindow.get());
        window->pManageForm(11, 1);
        window->AclFirst->trigger();
        QCOMPARE(window->vRecNo, 100);
        window->resize(1366, 768);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));

        // The stored row is there, its quantity shown, its price and amount only with the right.
        QCOMPARE(window->Rows->ADO_Exportation.recordCount(), 1);
        TDBGridColumns &columns = window->MyDBGrid_Exportation->Columns();
        QVERIFY(columns[tcQty]->Visible());
        for (int c : {tcRate, tcAmount})
            QCOMPARE(columns[c]->Visible(), amounts);

        // The totals and the balance: shown and filled with the right, hidden and empty without.
        const QList<std::pair<TMyEdit *, QString>> figures{
            {window->MyEdit_SumAmount, QStringLiteral("1,500")},
            {window->MyEdit_SumTot, QStringLiteral("1,650")},
            {window->Panel_Figures->MyEdit_CustomerAccount, QStringLiteral("4,200")}};
        for (const auto &[edit, shown] : figures) {
            QCOMPARE(edit->isVisibleTo(window.get()), amounts);
            QCOMPARE(edit->text(), amounts ? shown : QString());
        }
        QCOMPARE(window->Panel_Figures->Label_CustomerAccount->isVisibleTo(window.get()), amounts);
        // Without the right a line under the rows says why they carry no rate or amount.
        QCOMPARE(window->Panel_Figures->Label_HiddenAmounts->isVisibleTo(window.get()), !amounts);
        QCOMPARE(window->MyEdit_PreAmountTot->text().isEmpty(), !amounts);
        QVERIFY(!window->Panel_PreReceipt->isVisibleTo(window.get()) || amounts);

        // A document being entered shows no running total either.
        window->AclNew->trigger();
        QVERIFY(window->fEditing());
        DataSet &rows = window->Rows->ADO_Exportation;
        rows.edit();
        rows.setValue(QStringLiteral("Amount"), 250);
        rows.post();
        Q_EMIT window->Rows->totalsChanged();
        QCOMPARE(window->MyEdit_SumAmount->text(), amounts ? QStringLiteral("250") : QString());
        window->AclUndo->trigger();
    }

    // The Excel menu's goods-and-services and sale-list exports: the document's rows under the document's
    // title or the window's, on the sheet "فاکتور فروش", as openpyxl reads the workbook back; prices and
    // amounts only for a clerk with the amounts right.
    void rowsExports_data()
    {
        QTest::addColumn<bool>("goods");
        QTest::addColumn<bool>("amounts");
        QTest::newRow("goods and services") << true << true;
        QTest::newRow("goods and services, no amounts") << true << false;
        QTest::newRow("sale list") << false << true;
        QTest::newRow("sale list, no amounts") << false << false;
    }
    void rowsExports()
    {
        QFETCH(bool, goods);
        QFETCH(bool, amounts);
        actAsClerk(amounts);
        const auto administrator = qScopeGuard([this] { actAsAdministrator(); });
        const auto window = std::make_unique<TForm_Sal_SaleDocuments>(session.mainWindow.get());
        window->pManageForm(11, 1);
        window->AclFirst->trigger();
        QCOMPARE(window->vRecNo, 100);
        QCOMPARE(window->List->PopupMenu_Excel->actions().size(), 3);
        TSal_SaleDocumentList::RowsExport rows = window->List->fRowsExport(goods);
        QVERIFY(rows.data && rows.grid);
        QCOMPARE(rows.sheet, QStringLiteral("فاکتور فروش"));
        QCOMPARE(rows.title.startsWith(QStringLiteral("شماره : 1 / تاريخ : 1403/02/01")), goods);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("rows.xlsx"));
        ScriptedResponder::start();
        {
            TForm_Main_ExportTo exporter;
            exporter.vShowExcel = false;
            exporter.AddFieldToLisBox(rows.data.get(), rows.grid.get(), rows.title, rows.sheet);
            exporter.MyEdit_PathFileName->setText(path);
            QCOMPARE(exporter.AclExportToExcelExecute(), path);
        }
        ScriptedResponder::stop();
        const QJsonObject sheet = XlsxCheck::fSheet(XlsxCheck::fReadBack(path), 0);
        QCOMPARE(sheet.value(QStringLiteral("name")).toString(), QStringLiteral("فاکتور فروش"));
        QStringList cells;
        const QJsonObject all = sheet.value(QStringLiteral("cells")).toObject();
        for (auto c = all.begin(); c != all.end(); ++c)
            cells << c.value().toObject().value(QStringLiteral("v")).toVariant().toString();
        for (const char *shown : {"مقدار", "شرح", "ردیف 50%"})
            QVERIFY2(cells.contains(QString::fromUtf8(shown)), shown);
        QCOMPARE(cells.contains(QStringLiteral("عنوان مشتري")), !goods);
        QCOMPARE(cells.contains(QStringLiteral("في واحد")), amounts);
        QCOMPARE(cells.contains(QStringLiteral("750")), amounts);
    }

    // The header's box turns the goods list's stock column on and off; the form's layout keeps the choice.
    void showStockBox()
    {
        const auto window = std::make_unique<TForm_Sal_SaleDocuments>(session.mainWindow.get());
        window->pManageForm(11, 1);
        QCOMPARE(window->CheckBox_ShowStock->text(), QStringLiteral("نمایش موجودی در لیست کالا"));
        QVERIFY(window->CheckBox_ShowStock->isVisibleTo(window.get()));
        QVERIFY(!window->Rows->fSettings().listStock);
        window->CheckBox_ShowStock->setChecked(true);
        QVERIFY(window->Rows->fSettings().listStock);
        window->pManageForm(11, 1);
        QVERIFY(window->Rows->fSettings().listStock);
        window->CheckBox_ShowStock->setChecked(false);
        QVERIFY(!window->Rows->fSettings().listStock);
    }

    // The pickers offer the clerk only what the save takes: its own active, not consignment warehouses of
    // the form's kinds, the company's active customers in a group, active sale methods and projects, its
    // suppliers; nothing at all in an inactive process.
    void pickers_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("process");
        QTest::addColumn<QString>("offered");
        using K = SaleHeaderPicks::Kind;
        QTest::newRow("warehouses") << int(K::Cellar) << 1 << QStringLiteral("500");
        QTest::newRow("customers") << int(K::Customer) << 1 << QStringLiteral("7");
        QTest::newRow("customer's groups") << int(K::GroupCustomer) << 1 << QStringLiteral("21");
        QTest::newRow("sale methods") << int(K::SaleMethod) << 1 << QStringLiteral("1");
        QTest::newRow("sellers") << int(K::Seller) << 1 << QStringLiteral("30");
        QTest::newRow("projects") << int(K::Project) << 1 << QStringLiteral("40");
        QTest::newRow("suppliers") << int(K::Supplier) << 1 << QStringLiteral("60,61");
        QTest::newRow("projects, inactive process") << int(K::Project) << 3 << QString();
        QTest::newRow("warehouses, inactive process") << int(K::Cellar) << 3 << QString();
        QTest::newRow("customers, inactive process") << int(K::Customer) << 3 << QString();
        QTest::newRow("methods, inactive process") << int(K::SaleMethod) << 3 << QString();
    }
    void pickers()
    {
        QFETCH(int, kind);
        QFETCH(int, process);
        QFETCH(QString, offered);
        actAsClerk(false);
        const auto administrator = qScopeGuard([this] { actAsAdministrator(); });
        QCOMPARE(picks(SaleHeaderPicks::Kind(kind), process, 7), offered);
    }

    // Without the right to enter or change documents of the form in the process nothing is offered; an
    // unknown picker is refused.
    void pickersNeedProcessRight()
    {
        QVERIFY(fRun(
            QStringLiteral("UPDATE Sal.Tbl_ProcessAccess SET IsInsert = 0, IsEdit = 0 WHERE RecNo = 1")));
        actAsClerk(false);
        const auto administrator = qScopeGuard([this] {
            actAsAdministrator();
            QVERIFY(fRun(
                QStringLiteral("UPDATE Sal.Tbl_ProcessAccess SET IsInsert = 1, IsEdit = 1 WHERE RecNo = 1")));
        });
        QCOMPARE(picks(SaleHeaderPicks::Kind::Cellar, 1), QString());
        QCOMPARE(picks(SaleHeaderPicks::Kind::Customer, 1), QString());
        QVERIFY(
            fUserMessage(QStringLiteral("SELECT * FROM Sal.Fun_HeaderPicks('Tbl_Clr_DefineCellar', 1, 11)"))
                .contains(QStringLiteral("unknown picker")));
    }

    // A chooser with nothing active to offer says where its rows are defined; the company's one sale method
    // is made inactive for its case.
    void emptyPickersSayWhere_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("inactive");
        QTest::addColumn<QString>("reason");
        using K = SaleHeaderPicks::Kind;
        QTest::newRow("sale centres")
            << int(K::SaleCenter) << QString()
            << QStringLiteral(
                   "مرکز فروش فعالی تعریف نشده است؛ مراکز فروش را در «فروش» → «مراکز و نحوه فروش» → "
                   "«مراکز فروش» تعریف کنید.");
        QTest::newRow("sale methods")
            << int(K::SaleMethod) << QStringLiteral("Sal.Tbl_DefineSaleMethod")
            << QStringLiteral("نحوه فروش فعالی تعریف نشده است؛ آن را در «فروش» → «مراکز و نحوه فروش» → «نحوه "
                              "فروش» تعریف کنید.");
        QTest::newRow("delivery sites")
            << int(K::DeliverySite) << QString()
            << QStringLiteral("مکان تحویل فعالی تعریف نشده است؛ آن را در «فروش» → «مراکز و نحوه فروش» → "
                              "«مکانهاي تحويل» تعریف کنید.");
    }
    void emptyPickersSayWhere()
    {
        QFETCH(int, kind);
        QFETCH(QString, inactive);
        QFETCH(QString, reason);
        if (!inactive.isEmpty())
            QVERIFY(fRun(
                QStringLiteral("UPDATE %1 SET IsActive = 0 WHERE Company = 1 AND RecNo = 1").arg(inactive)));
        actAsClerk(false);
        const auto restore = qScopeGuard([this, inactive] {
            actAsAdministrator();
            if (!inactive.isEmpty())
                fRun(QStringLiteral("UPDATE %1 SET IsActive = 1 WHERE Company = 1 AND RecNo = 1")
                         .arg(inactive));
        });
        int rows = -1;
        QString shown;
        pAnswerNextList([&](TForm_MultiList &list) {
            rows = list.ADO_MultiList->recordCount();
            shown = list.fShownEmptyReason();
            return false;
        });
        QVERIFY(!SaleHeaderPicks::fPick(session.mainWindow.get(), SaleHeaderPicks::Kind(kind), 1, 11, 7,
                                        QStringLiteral("انتخاب"))
                     .has_value());
        QCOMPARE(rows, 0);
        QCOMPARE(shown, reason);
    }

    // A code typed into a header box finds only what its picker offers the clerk; a supplier found gives
    // its person or its company.
    void typedCodes_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("found");
        QTest::addColumn<QVariant>("persona");
        QTest::addColumn<QVariant>("company");
        using K = SaleHeaderPicks::Kind;
        QTest::newRow("a supplier that is a person")
            << int(K::Supplier) << QStringLiteral("050") << 60 << QVariant(50) << QVariant();
        QTest::newRow("a supplier that is a company")
            << int(K::Supplier) << QStringLiteral("051") << 61 << QVariant() << QVariant(51);
        QTest::newRow("another company's supplier")
            << int(K::Supplier) << QStringLiteral("052") << 0 << QVariant() << QVariant();
        QTest::newRow("the clerk's warehouse")
            << int(K::Cellar) << QStringLiteral(" 500 ") << 500 << QVariant() << QVariant();
        QTest::newRow("a warehouse the clerk only views")
            << int(K::Cellar) << QStringLiteral("501") << 0 << QVariant() << QVariant();
        QTest::newRow("an inactive customer")
            << int(K::Customer) << QStringLiteral("000008") << 0 << QVariant() << QVariant();
        QTest::newRow("nothing typed")
            << int(K::Customer) << QStringLiteral(" ") << 0 << QVariant() << QVariant();
    }
    void typedCodes()
    {
        QFETCH(int, kind);
        QFETCH(QString, code);
        QFETCH(int, found);
        QFETCH(QVariant, persona);
        QFETCH(QVariant, company);
        actAsClerk(false);
        const auto administrator = qScopeGuard([this] { actAsAdministrator(); });
        const auto pick = SaleHeaderPicks::fFind(SaleHeaderPicks::Kind(kind), 1, 11, code);
        QCOMPARE(pick ? pick->recNo : 0, found);
        if (!pick || SaleHeaderPicks::Kind(kind) != SaleHeaderPicks::Kind::Supplier) return;
        const SaleHeaderPicks::SupplierKeys keys = SaleHeaderPicks::fSupplierKeys(pick->recNo);
        QCOMPARE(keys.persona.isNull() ? QVariant() : QVariant(keys.persona.toInt()), persona);
        QCOMPARE(keys.company.isNull() ? QVariant() : QVariant(keys.company.toInt()), company);
    }

    // An empty warehouse picker says why: none of the clerk's active warehouses is of the form's kinds.
    void emptyWarehousePickerSaysWhy()
    {
        QVERIFY(fRunAsSteps(
            QStringLiteral("UPDATE Sal.Tbl_DetailForm SET RefCellarKind = 6 WHERE Company = 1 AND DRecNo = 1;"
                           "UPDATE Tbl_Clr_DefineCellar SET Active = 0 WHERE Company = 1 AND RecNo = 504")));
        actAsClerk(false);
        const auto restore = qScopeGuard([this] {
            actAsAdministrator();
            QVERIFY(fRunAsSteps(QStringLiteral(
                "UPDATE Sal.Tbl_DetailForm SET RefCellarKind = 5 WHERE Company = 1 AND DRecNo = 1;"
                "UPDATE Tbl_Clr_DefineCellar SET Active = 1 WHERE Company = 1 AND RecNo = 504")));
        });
        int rows = -1;
        QString shown;
        pAnswerNextList([&](TForm_MultiList &list) {
            rows = list.ADO_MultiList->recordCount();
            shown = list.fShownEmptyReason();
            return false;
        });
        QVERIFY(!SaleHeaderPicks::fPick(session.mainWindow.get(), SaleHeaderPicks::Kind::Cellar, 1, 11, 7,
                                        QStringLiteral("انتخاب"))
                     .has_value());
        QCOMPARE(rows, 0);
        QCOMPARE(shown,
                 QStringLiteral("انبار فعالی از نوع های این فرم نیست که شما در آن سند صادر کنید؛ نوع های "
                                "فرم در «فروش» → «معرفي فرم فروش» → «تنظیمات» و نوع هر انبار در تعریف "
                                "انبار تعیین می شود."));
    }

    // The window's own lists come from the pickers: a warehouse code the clerk may not use finds nothing.
    void windowListsArePicks()
    {
        actAsClerk(false);
        const auto administrator = qScopeGuard([this] { actAsAdministrator(); });
        const auto window = std::make_unique<TForm_Sal_SaleDocuments>(session.mainWindow.get());
        window->pManageForm(11, 1);
        QCOMPARE(window->ADO_Cellar.recordCount(), 1);
        QCOMPARE(window->ADO_Cellar.valueAt(0, QStringLiteral("CodeCellar")).toString(),
                 QStringLiteral("500"));
        window->ADO_Customer.open();
        QCOMPARE(window->ADO_Customer.recordCount(), 1);
    }

    // F9 prints only after the document being entered was saved: a refused save prints nothing.
    void printAfterSaveOnly()
    {
        QWidget window;
        DataSet list;
        int asked = 0;
        bool saves = false;
        TSal_SaleDocumentList::Context context;
        context.process = [] { return 1; };
        context.form = [] { return 11; };
        context.documents = [&asked] {
            ++asked;
            return QList<int>();
        };
        context.saveEntered = [&saves] { return saves; };
        TSal_SaleDocumentList pages(&window, &list, nullptr, nullptr, nullptr, context);
        pages.AclPrint_Amount->trigger();
        QCOMPARE(asked, 0);
        saves = true;
        pages.AclPrint_Amount->trigger();
        QCOMPARE(asked, 1);
        QCOMPARE(pages.AclPrint_Amount->shortcut(), QKeySequence(Qt::Key_F9));
    }

    // The window's prints are registered under their codes, each with its shipped template, and the
    // window fits the smallest screen.
    void printsAndSize()
    {
        pConfigAllPrintTables();
        const QDir shipped(qEnvironmentVariable("TARVANEL_REPORTS"));
        for (int code : {3024, 3025, 3026}) {
            const QString name =
                fValue(QStringLiteral(
                           "SELECT FormName FROM Tbl_Main_PrintManagement WHERE Company = 1 AND Code = ?"),
                       {code});
            QCOMPARE(name, TSal_SaleDocumentList::fTemplate(code - 3023));
            QVERIFY2(shipped.exists(name + QStringLiteral(".fr3")), qPrintable(name));
        }
        const auto window = std::make_unique<TForm_Sal_SaleDocuments>(session.mainWindow.get());
        window->pManageForm(11, 1);
        for (const char *name :
             {"AclFilter", "AclExportTo", "AclPrinting", "AclPrintPreview", "AclPrintSetup"})
            QVERIFY2(window->findChild<QAction *>(QLatin1String(name)), name);
        window->resize(1366, 768);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QVERIFY(window->minimumSizeHint().width() <= 1366);
        QVERIFY(window->minimumSizeHint().height() <= 768);
    }
};

QTEST_MAIN(tst_SaleDocumentList)
#include "tst_saledocumentlist.moc"
