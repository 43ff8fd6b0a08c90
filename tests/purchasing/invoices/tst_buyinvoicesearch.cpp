#include "AdministratorSession.h"
#include "TestDatabase.h"
#include "Unit_Acc_Module.h"
#include "Unit_Buy_Module.h"
#include "Unit_Clr_Module.h"
#include "Unit_Sal_Module.h"
#include "UserRoles.h"
#include "controls/MyDBGrid.h"
#include "controls/MyDBGridColumns.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "definitions/Unit_Main_Definitions.h"
#include "forms/ScriptedResponder.h"
#include "forms/Unit_Main_Filter.h"
#include "invoices/Unit_Buy_BuyDailyDocuments.h"
#include "invoices/Unit_Buy_BuyDailyDocumentsData.h"
#include "invoices/Unit_Buy_BuyDailySearch.h"
#include "session/Unit_Main_Administration.h"
#include "session/Unit_Main_Dictionary.h"

#include <QAction>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTreeWidget>
#include <QTest>

using namespace UserRoles;

namespace {
constexpr int Clerk = 40;    // the invoices' warehouse, no amounts
constexpr int Pricer = 41;   // the warehouse and amounts
constexpr int Outsider = 42; // every right, no right on the invoices' warehouse
const QString Password = QStringLiteral("Pw-1!search");

QVariantMap fLine(int item, const char *value, const char *amount, int advert, const QString &des = {})
{
    return {{QStringLiteral("RNObject"), item},
            {QStringLiteral("AdvertNo"), advert},
            {QStringLiteral("RNScruple"), 101},
            {QStringLiteral("Value"), QString::fromLatin1(value)},
            {QStringLiteral("TotRepair"), QString::fromLatin1(amount)},
            {QStringLiteral("Des"), des},
            {QStringLiteral("DRecNo"), 0}};
}
} // namespace

// The invoice window's advanced search, handed to the list's server function as field names and typed
// values, and its export of the list or of the shown invoice's stored rows; both read as the user.
class tst_BuyInvoiceSearch : public QObject
{
    Q_OBJECT

    AdministratorSession session;
    int vAdministrator = 0;
    int vFirst = 0;
    int vSecond = 0;

    void pAs(int user)
    {
        QCOMPARE(fConnectAs(1, user, user == vAdministrator ? AdministratorSession::Password : Password),
                 QString());
        Session.UserCode = user;
    }

    // The invoices found, as "first", "second" in key order, or the refusal.
    QString fFound(const QString &filter)
    {
        QString found;
        const QString refusal = fUserMessage(
            QStringLiteral("SELECT coalesce(string_agg(CASE r WHEN ? THEN 'first' WHEN ? THEN 'second' ELSE "
                           "r::text END, ',' ORDER BY r), '') FROM dbo.Fun_Buy_InvoiceSearch(?::jsonb) r"),
            {vFirst, vSecond, filter}, &found);
        return refusal.isEmpty() ? found : refusal;
    }

    int fSave(const char *date, const QString &fullDes, const QList<QVariantMap> &lines)
    {
        try {
            return fSaveOrThrow(date, fullDes, lines);
        } catch (const SqlError &error) {
            qWarning() << error.what();
            return 0;
        }
    }
    int fSaveOrThrow(const char *date, const QString &fullDes, const QList<QVariantMap> &lines)
    {
        return BuyDailyDocumentsData::fSave({{QStringLiteral("RecNo"), 0},
                                             {QStringLiteral("FiscalYear"), Session.FiscalYearStart},
                                             {QStringLiteral("DocumentDate"), QString::fromLatin1(date)},
                                             {QStringLiteral("RNCellar"), 500},
                                             {QStringLiteral("RNFormal"), 7},
                                             {QStringLiteral("FullDes"), fullDes},
                                             {QStringLiteral("IndexBase"), 1000},
                                             {QStringLiteral("IndexState"), 1}},
                                            lines)
            .RecNo;
    }

    std::unique_ptr<TForm_Buy_BuyDailyDocuments> open()
    {
        auto window = std::make_unique<TForm_Buy_BuyDailyDocuments>(session.mainWindow.get());
        window->pManageForm(1169);
        window->show();
        [&] { QVERIFY(window->width() <= 1366 && window->height() <= 768 - 32); }();
        return window;
    }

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
        vAdministrator = Session.UserCode;
        Session.FiscalYearStart = QStringLiteral("1403/01/01");
        Session.FiscalYearEnd = QStringLiteral("1403/12/30");
        Session.TodaySolar = QStringLiteral("1403/05/01");
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, FiscalYear, StartFiscalYear, "
            "EndFiscalYear) VALUES (92, 1, '1403', '1403/01/01', '1403/12/30');"
            "INSERT INTO Tbl_Main_FiscalYearNumber (Company, RecNo, StartFiscalYear, Automatic, StartNumber, "
            "EndNumber) VALUES (1, 91, '1403/01/01', 1, 1, 99999);"
            "INSERT INTO Tbl_Main_DocumentNumber (Company, RecNo, IndexDocument) VALUES (1, 91, 400);"
            "INSERT INTO Tbl_Clr_DefineScruple (RecNo, Company, NameScruple) VALUES (101, 1, 'عدد'),"
            " (119, 1, 'متر') ON CONFLICT DO NOTHING;"
            "INSERT INTO Tbl_Clr_DefineObject (Company, RecNo, CodeObject, NameObject, RNScruple, "
            "RNSecScruple, "
            "Each, Equal, Active, StylePrice) VALUES (1, 3, 'S1', 'پیچ', 101, NULL, 0, 0, 1, 1), "
            "(1, 4, 'S2', 'مهره', 101, 119, 12, 1, 1, 1);"
            "INSERT INTO Tbl_Clr_DefineCellar (RecNo, Company, CodeCellar, NameCellar, CodeFormal)"
            " VALUES (500, 1, '500', 'انبار مرکزی', '001');"
            "INSERT INTO Tbl_Clr_DefineCellarKind (RecNo, Company, CodeKind, NameKind, IsAllCellar)"
            " VALUES (2, 1, '2', 'کالا', 0);"
            "INSERT INTO Tbl_Clr_CellarKind (RecNo, Company, RefCellar, RefKind) VALUES (1, 1, 500, 2);"
            "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona)"
            " VALUES (1, 7, 'P7', 'فروشنده');"
            "UPDATE Tbl_Clr_SetupDocuments SET KindCellar = '2', IndexBase = '1000', DefaultBase = '1000',"
            " StateFormal = '0' WHERE Company = 1 AND IndexKind = 1169")));
        QVERIFY(fRun(
            QStringLiteral("INSERT INTO Tbl_Clr_PermissionCellar (RecNo, Company, RNCellar, UserID, "
                           "ViewDocument, InsertDocument, ConfValue, NotConfValue, Show_Pricing, Active) "
                           "VALUES (1, 1, 500, ?, 1, 1, 1, 1, 1, 1), (2, 1, 500, ?, 1, 0, 0, 0, 1, 1), "
                           "(3, 1, 500, ?, 1, 0, 0, 0, 1, 1)"),
            {vAdministrator, Clerk, Pricer}));
        pAddUser(Clerk, QStringLiteral("کارمند"), Password, {30, 2147});
        pAddUser(Pricer, QStringLiteral("قیمت گذار"), Password, {30, 2147, 2150});
        pAddUser(Outsider, QStringLiteral("بیگانه"), Password, {30, 2147, 2150});
        for (int user : {Clerk, Pricer, Outsider})
            QVERIFY(
                fRun(QStringLiteral("INSERT INTO Tbl_Main_GroupUser (Company, UserID, UserView, System, "
                                    "AccessView, AccessEdit, AccessDelete) VALUES (1, ?, ?, 2500, 1, 0, 0)"),
                     {user, vAdministrator}));
        vFirst = fSave("1403/02/01", QStringLiteral("خرید فوری"),
                       {fLine(3, "2", "3000", 11, QStringLiteral("جعبه سالم")), fLine(4, "4", "4000", 12)});
        // Nuts bought in their second unit.
        QVariantMap second = fLine(4, "1", "1500", 21);
        second.insert(QStringLiteral("RNScruple"), 119);
        vSecond = fSave("1403/03/10", QStringLiteral("خرید عادی"), {second});
        QVERIFY(vFirst > 0 && vSecond > vFirst);
        // The window shows the header's project and not its cost centre.
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Clr_SetupDocuments SET CostCenter = 0, Project = 1"
                                    " WHERE Company = 1 AND IndexKind = 1169")));
        QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Clr_InfoCarry (DRecNo, Company, IndexType, RefRecNo, "
                                    "ManifestNo, NameCompany) VALUES (900, 1, 1, ?, 'BN-775', 'باربری شرق')"),
                     {vFirst}));
    }

    void init() { ScriptedResponder::clear(); }

    void cleanupTestCase() { session.pClose(); }

    // Each item narrows the list by its own field, the items together by all of them; values are compared
    // as typed values, so a quote or a pattern sign in a text is only a character.
    void searchFinds_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("found");
        QTest::newRow("none") << "[]"
                              << "first,second";
        QTest::newRow("number from") << "[{\"Field\":\"DocumentNo\",\"Low\":\"2\"}]"
                                     << "second";
        QTest::newRow("date range")
            << "[{\"Field\":\"DocumentDate\",\"Low\":\"1403/02/01\",\"High\":\"1403/02/30\"}]"
            << "first";
        QTest::newRow("state") << "[{\"Field\":\"IndexState\",\"Checked\":[2,3]}]"
                               << "";
        QTest::newRow("temporary") << "[{\"Field\":\"IndexState\",\"Checked\":[1]}]"
                                   << "first,second";
        QTest::newRow("item") << "[{\"Field\":\"Object\",\"Chosen\":[\"3\"]}]"
                              << "first";
        QTest::newRow("warehouse kind") << "[{\"Field\":\"CellarKind\",\"Chosen\":[\"2\"]}]"
                                        << "first,second";
        QTest::newRow("reference") << "[{\"Field\":\"AdvertNo\",\"Low\":\"20\",\"High\":\"29\"}]"
                                   << "second";
        QTest::newRow("header text") << "[{\"Field\":\"FullDes\",\"Text\":\"فوری\"}]"
                                     << "first";
        QTest::newRow("row text") << "[{\"Field\":\"Des\",\"Text\":\"سالم\"}]"
                                  << "first";
        QTest::newRow("manifest") << "[{\"Field\":\"ManifestNo\",\"Text\":\"bn-77\"}]"
                                  << "first";
        QTest::newRow("carrier by name") << "[{\"Field\":\"NameCompany\",\"Text\":\"شرق\"}]"
                                         << "first";
        QTest::newRow("pattern signs") << "[{\"Field\":\"FullDes\",\"Text\":\"%\"}]"
                                       << "";
        QTest::newRow("quote") << "[{\"Field\":\"FullDes\",\"Text\":\"' OR 1=1 --\"}]"
                               << "";
        QTest::newRow("all items")
            << "[{\"Field\":\"Object\",\"Chosen\":[\"4\"]},{\"Field\":\"FullDes\",\"Text\":\"عادی\"}]"
            << "second";
    }
    void searchFinds()
    {
        QFETCH(QString, filter);
        QFETCH(QString, found);
        QCOMPARE(fFound(filter), found);
    }

    // A field the function does not know, or a value of the wrong kind, is refused, never taken as less.
    void searchRefuses_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("message");
        QTest::newRow("sql as field") << "[{\"Field\":\"RecNo > 0 OR true\",\"Low\":\"1\"}]"
                                      << "شرط جستجوی ناشناخته: RecNo > 0 OR true";
        QTest::newRow("no field") << "[{\"Low\":\"1\"}]"
                                  << "شرط جستجوی ناشناخته: ";
        QTest::newRow("text as number") << "[{\"Field\":\"DocumentNo\",\"Low\":\"1 OR 1=1\"}]"
                                        << "مقدار شرط «DocumentNo» درست نیست";
        QTest::newRow("text as key") << "[{\"Field\":\"Object\",\"Chosen\":[\"3); --\"]}]"
                                     << "مقدار شرط «Object» درست نیست";
        QTest::newRow("not a list") << "{\"Field\":\"DocumentNo\"}"
                                    << "جستجو باید فهرستی از شرط ها باشد";
    }
    void searchRefuses()
    {
        QFETCH(QString, filter);
        QFETCH(QString, message);
        QCOMPARE(fFound(filter), message);
    }

    // Read as the user: a user who may not view the warehouse's documents finds none, whatever the
    // search, nor the invoice's totals; the rows' amounts and the totals only with the prices right.
    void readAsTheUser_data()
    {
        QTest::addColumn<int>("user");
        QTest::addColumn<QString>("found");
        QTest::addColumn<QString>("amounts");
        QTest::addColumn<QString>("total");
        QTest::newRow("clerk") << Clerk << "first"
                               << "-,-"
                               << "0";
        QTest::newRow("pricer") << Pricer << "first"
                                << "3000,4000"
                                << "7000";
        QTest::newRow("outsider") << Outsider << ""
                                  << ""
                                  << "0";
    }
    void readAsTheUser()
    {
        QFETCH(int, user);
        QFETCH(QString, found);
        QFETCH(QString, amounts);
        QFETCH(QString, total);
        pAs(user);
        const auto back = qScopeGuard([this] { pAs(vAdministrator); });
        QCOMPARE(fFound(QStringLiteral("[{\"Field\":\"Object\",\"Chosen\":[\"3\"]}]")), found);
        QString rows;
        QCOMPARE(
            fUserMessage(QStringLiteral("SELECT coalesce(string_agg(coalesce(round(TotFactor)::text, '-'),"
                                        " ',' ORDER BY \"Row\"), '') FROM dbo.Fun_Buy_InvoiceExportRows(?)"),
                         {vFirst}, &rows),
            QString());
        QCOMPARE(rows, amounts);
        QString sum;
        QCOMPARE(fUserMessage(QStringLiteral("SELECT round(SumTot)::text FROM dbo.Fun_Buy_Totals(?)"),
                              {vFirst}, &sum),
                 QString());
        QCOMPARE(sum, total);
    }

    // The exported rows name the unit each row is in.
    void exportedUnits()
    {
        const auto units = [](int recNo) {
            QString names;
            const QString refusal =
                fUserMessage(QStringLiteral("SELECT string_agg(NameScruple, ',' ORDER BY \"Row\") FROM "
                                            "dbo.Fun_Buy_InvoiceExportRows(?)"),
                             {recNo}, &names);
            return refusal.isEmpty() ? names : refusal;
        };
        QCOMPARE(units(vFirst), QStringLiteral("عدد,عدد"));
        QCOMPARE(units(vSecond),
                 fValue(QStringLiteral("SELECT NameScruple FROM Tbl_Clr_DefineScruple WHERE Company = 1 AND "
                                       "RecNo = 119")));
    }

    // The window: the two actions on its bar, the dialog built once with the items the kind's header shows
    // (the project and not the cost centre here), the list read with the search, and the invoice page's
    // export of the stored rows under the invoice's title.
    void window()
    {
        const auto window = open();
        QAction *search = window->findChild<QAction *>(QStringLiteral("AclFilter"));
        QAction *exportTo = window->findChild<QAction *>(QStringLiteral("AclExportTo"));
        QVERIFY(search && exportTo);
        QCOMPARE(search->text(), QStringLiteral("جستجوي پيشرفته"));
        QCOMPARE(exportTo->text(), QStringLiteral("خروجي به"));
        TForm_Main_Filter *filter = BuyInvoiceSearch::fFilter(window.get());
        QCOMPARE(BuyInvoiceSearch::fFilter(window.get()), filter);
        const QStringList fields = BuyInvoiceSearch::fFields(window.get());
        QVERIFY(fields.contains(QStringLiteral("Project")));
        QVERIFY(!fields.contains(QStringLiteral("CostCenter")));
        QCOMPARE(BuyInvoiceSearch::fFilterJson(window.get()), QStringLiteral("[]"));

        QCOMPARE(window->ADO_HeadDocument.recordCount(), 2);
        window->vFilterJson = QStringLiteral("[{\"Field\":\"Object\",\"Chosen\":[\"3\"]}]");
        window->CADO_HeadDocument();
        QCOMPARE(window->ADO_HeadDocument.recordCount(), 1);
        QCOMPARE(window->ADO_HeadDocument.value(QStringLiteral("RecNo")).toInt(), vFirst);

        window->vTag = 1;
        window->PageControl_Main->setCurrentWidget(window->TabSheet_Detail);
        window->AclSearchExecute();
        BuyInvoiceSearch::RowsExport rows = BuyInvoiceSearch::fRowsExport(window.get());
        QVERIFY(rows.data && rows.grid);
        QCOMPARE(rows.data->recordCount(), 2);
        QVERIFY2(rows.title.startsWith(QStringLiteral("شماره سند : 1 / تـاريـخ سند : 1403/02/01")),
                 qPrintable(rows.title));
        QStringList captions;
        for (int c = 0; c < rows.grid->Columns().Count(); ++c)
            captions << rows.grid->Columns()[c]->Title().Caption();
        for (const char *caption : {"رديف", "نوع خرید", "عطف", "مبلغ فاکتور", "جمع کل", "توضيحات"})
            QVERIFY2(captions.contains(QString::fromUtf8(caption)), caption);
        rows.data->first();
        QCOMPARE(rows.data->value(QStringLiteral("NameObject")).toString(), QStringLiteral("پیچ"));
        QCOMPARE(rows.data->value(QStringLiteral("NameKindOf")).toString(), QStringLiteral("کالا"));
    }

    // «طرف مقابل» is an item only for a kind whose header shows a counterpart; its list offers what a
    // counterpart may be (persons, companies, cost centres, projects, warehouses), not the other detail
    // accounts or the currencies.
    void counterpartItem_data()
    {
        QTest::addColumn<QString>("stateFormal"); // the kind's counterparts
        QTest::addColumn<QString>("offered");     // the item's codes, or "-" for no item
        QTest::newRow("no counterpart") << "0"
                                        << "-";
        QTest::newRow("persons") << "2"
                                 << "001,C1,P7";
    }
    void counterpartItem()
    {
        QFETCH(QString, stateFormal);
        QFETCH(QString, offered);
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Acc_DefineOther (Company, RecNo, CodeOther, NameOther) VALUES (1, 80, 'O1', 'سایر')"
            " ON CONFLICT DO NOTHING;"
            "INSERT INTO Tbl_Acc_DefineCompany (Company, RecNo, CodeCompany, NameCompany) VALUES (1, 81, 'C1',"
            " 'شرکت') ON CONFLICT DO NOTHING;"
            "INSERT INTO Tbl_Acc_DefineValuta (Company, RecNo, NameValuta, CodeValuta, CodeFormal) VALUES (1, 82,"
            " 'دلار', 82, 'V1') ON CONFLICT DO NOTHING;")));
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Clr_SetupDocuments SET StateFormal = ? WHERE Company = 1 AND"
                                    " IndexKind = 1169"),
                     {stateFormal}));
        const auto back = qScopeGuard([] {
            fRun(QStringLiteral("UPDATE Tbl_Clr_SetupDocuments SET StateFormal = '0' WHERE Company = 1 AND"
                                " IndexKind = 1169"));
        });
        const auto window = open();
        TForm_Main_Filter *filter = BuyInvoiceSearch::fFilter(window.get());
        QTreeWidgetItem *counterpart = nullptr;
        for (int i = 0; i < filter->TreeView_Items->topLevelItemCount(); ++i)
            if (filter->TreeView_Items->topLevelItem(i)->text(0) == QStringLiteral("طرف مقابل"))
                counterpart = filter->TreeView_Items->topLevelItem(i);
        QCOMPARE(BuyInvoiceSearch::fFields(window.get()).contains(QStringLiteral("Formal")), offered != "-");
        if (offered == "-") {
            QVERIFY(!counterpart);
            return;
        }
        QVERIFY(counterpart);
        const int item = filter->TreeView_Items->indexOfTopLevelItem(counterpart);
        filter->TreeView_Items->setCurrentItem(counterpart);
        DataSet *candidates =
            filter->findChild<TMyDBGrid *>(QStringLiteral("MyDBGridTop%1").arg(item))->DataSource();
        QStringList codes;
        for (candidates->first(); !candidates->eof(); candidates->next())
            codes << candidates->value(QStringLiteral("CodeFormal")).toString();
        codes.sort();
        QCOMPARE(codes.join(u','), offered);
    }
};

QTEST_MAIN(tst_BuyInvoiceSearch)
#include "tst_buyinvoicesearch.moc"
