#include "SaleDocumentTestData.h"
#include "TestDatabase.h"
#include "UserRoles.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "documents/Unit_Sal_SaleDocumentPrices.h"
#include "documents/Unit_Sal_SaleDocumentsData.h"

#include <QTest>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
constexpr int Clerk = 3;  // enters and changes invoices of process 1
constexpr int Viewer = 6; // may only view them

// Company 1: the invoice form 20 of process 1, item 1 in unit 101, warehouse 500, customer 100 in group 2,
// and a value-added tax of 10 % on every row (factor 15).
const QString Fixture = QStringLiteral(
    "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (1, 'یک') ON CONFLICT DO NOTHING;"
    "INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, FiscalYear, StartFiscalYear, EndFiscalYear)"
    " VALUES (1, 1, '1403', '1403/01/01', '1403/12/29');"
    "INSERT INTO Tbl_Acc_DefineValuta (Company, RecNo, NameValuta, CodeValuta, CodeFormal) VALUES"
    " (1, 1, 'ریال', 1, '01');"
    "INSERT INTO Tbl_Clr_DefineObject (RecNo, Company, CodeObject, NameObject, RNScruple, StylePrice) VALUES"
    " (1, 1, '1001', 'پیچ', 101, 1);"
    "INSERT INTO Tbl_Clr_DefineCellar (RecNo, Company, CodeCellar, NameCellar, CodeFormal, Active, IsAmani)"
    " VALUES (500, 1, '101', 'انبار الف', '001', 1, 0);"
    "INSERT INTO Sal.Tbl_DefineCustomer (Company, RecNo, CustomerCode, IsActive) VALUES (1, 100, '100', 1);"
    "INSERT INTO Sal.Tbl_GroupCustomerDetail (Company, RecNo, RefGroup, RefCustomer) VALUES (1, 1, 2, 100);"
    "INSERT INTO Sal.Tbl_DefineForm (Company, RecNo, FormCode, FormName, IndexKind, IndexSpecial, Cellar,"
    " ReceiptMethod) VALUES (1, 20, '20', 'فاکتور', 3001, 2, 1, 1);"
    "INSERT INTO Sal.Tbl_DefineProcess (Company, RecNo, ProcessCode, ProcessName, IsActive)"
    " VALUES (1, 1, 'P1', 'فروش', 1);"
    "INSERT INTO Sal.Tbl_ProcessForm (Company, RecNo, RefProcess, RefForm, Priority, Conf) VALUES"
    " (1, 1, 1, 20, 1, 1);"
    "INSERT INTO Sal.Tbl_DocumentNo (Company, RecNo, RefForm, StartFiscalYear, MinNo, MaxNo, Automatic, Date,"
    " Title1, Separator1, Title2, Separator2) VALUES (1, 1, 20, '1403/01/01', 1, 99999, 1, 0, 0, 0, 0, 0);"
    "INSERT INTO Sal.Tbl_ProcessAccess (Company, RecNo, RefProcess, RefForm, RefUser, IsView, IsInsert, "
    "IsEdit, IsDelete, ShowDoc, IsOK, IsNotOK) VALUES (1, 1, 1, 20, 3, 1, 1, 1, 1, 1, 1, 1),"
    " (1, 2, 1, 20, 6, 1, 0, 0, 0, 1, 0, 0);"
    "INSERT INTO Tbl_Clr_PermissionCellar (RecNo, Company, RNCellar, UserID, ViewDocument, InsertDocument,"
    " ConfValue, NotConfValue, Pricing, Del_Pricing, Show_Pricing, Active)"
    " SELECT row_number() OVER (), 1, 500, u, 1, 1, 0, 0, 0, 0, 0, 1 FROM unnest(ARRAY[3, 6]) u;"
    "INSERT INTO Sal.Tbl_DefineGroupBelong (Company, RecNo, GroupCode, GroupName, IndexEffectType,"
    " IndexDistrictSale) VALUES (1, 3, '3', 'مالیات', 2, 4);"
    "INSERT INTO Sal.Tbl_DefineBelong (Company, RecNo, RefGroup, BelongCode, BelongName, CalOrdering,"
    " IndexBelongType, IndexCalType, IndexDocumentUse, IndexCost, IndexAmountType, IndexRelation, IndexValue,"
    " IndexSpecial, IsActive) VALUES (1, 15, 3, '301', 'مالیات بر ارزش افزوده', 2, 1, 2, 1, 1, 1, 1, 2, 2, "
    "1);"
    "INSERT INTO Sal.Tbl_HeadClause (Company, RecNo, RefBelong, StartDate, EndDate, IndexTypeBase) VALUES"
    " (1, 152, 15, '1403/01/01', '1403/12/30', 2);"
    "INSERT INTO Sal.Tbl_DetailClause (Company, DRecNo, RefRecNo, RefObject, KindOfService, RefScruple) "
    "VALUES (1, 1521, 152, NULL, NULL, NULL);"
    "INSERT INTO Sal.Tbl_DetailStepwise (Company, RecNo, RefDRecNo, Low, High, EachBelong, Amount, RefCellar,"
    " RefObject, KindOfService, RefScruple) VALUES (1, 15211, 1521, 1, 999999999999, 1, 10, NULL, NULL, NULL,"
    " NULL);");

using SaleDocumentTestData::fHeader;

const QList<QVariantMap> Lines{
    SaleDocumentTestData::fLine(1, 1, QStringLiteral("4"), QStringLiteral("2500"))};

Money fMoney(const char *text)
{
    return Money::fromText(QString::fromLatin1(text)).value_or(Money());
}
} // namespace

// Prices and factors of the sale document window: what a declared price does to a row (a typed price over
// the same open declaration row stays, a final one is set and locked, a contract's rows are not priced),
// and the factor action, which values a stored document's factors through its save and marks them
// computed until the document is saved again.
class tst_SaleDocumentPrices : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        SaleDocumentTestData::pCreateDatabase();
        QVERIFY(
            fRun(SaleDocumentTestData::CentreMethodSite + SaleDocumentTestData::CustomerGroups + Fixture));
        pAddUser(Clerk, QStringLiteral("فروشنده"), Password, {3183, 3341});
        pAddUser(Viewer, QStringLiteral("بیننده"), Password, {3183, 3341});
    }

    void cleanupTestCase() { SaleDocumentTestData::pDropDatabase(); }

    void init()
    {
        pRestoreInstallation();
        QVERIFY(fRunAsSteps(
            QStringLiteral("DELETE FROM Sal.Tbl_TempExportation; DELETE FROM Sal.Tbl_HeadDocument;")));
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
    }

    // The row's price ("rate refSalePrice editable", or "unchanged") for what the declarations give
    // (declaration row, type, rate; row 0 none) and the row's own price and declaration row.
    void rowPrice_data()
    {
        QTest::addColumn<int>("found");
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("contract");
        QTest::addColumn<QString>("rowRate");
        QTest::addColumn<int>("rowRef");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<QString>("outcome");
        QTest::newRow("typed over the same open row")
            << 17 << 2 << false << "1300" << 17 << true << "1300 17 1";
        QTest::newRow("another open row") << 18 << 2 << false << "1300" << 17 << true << "1200 18 1";
        QTest::newRow("the same row, now final") << 17 << 1 << false << "1300" << 17 << true << "1200 17 0";
        QTest::newRow("an empty price takes the open row")
            << 17 << 2 << false << "0" << 17 << true << "1200 17 1";
        QTest::newRow("no declaration keeps the price")
            << 0 << 0 << false << "1300" << 17 << true << "1300 17 1";
        QTest::newRow("no declaration, no price") << 0 << 0 << false << "0" << 17 << true << "0 0 1";
        QTest::newRow("a contract's row") << 17 << 1 << true << "1300" << 0 << false << "unchanged";
    }

    void rowPrice()
    {
        QFETCH(int, found);
        QFETCH(int, type);
        QFETCH(bool, contract);
        QFETCH(QString, rowRate);
        QFETCH(int, rowRef);
        QFETCH(bool, asked);
        QFETCH(QString, outcome);
        TradePriceRequest row;
        row.item = 1;
        row.unit = 101;
        row.rate = Money::fromText(rowRate).value_or(Money());
        row.refSalePrice = rowRef;
        SaleRowPriceContext context;
        context.contract = contract;
        bool lookedUp = false;
        const std::optional<TradePrice> price = fSaleRowPrice(
            [&] {
                lookedUp = true;
                SalePrice p;
                p.DRecNo = found;
                p.IndexTypePrice = type;
                p.Rate = fMoney("1200");
                return p;
            },
            row, context);
        QCOMPARE(lookedUp, asked);
        QCOMPARE(price ? QStringLiteral("%1 %2 %3")
                             .arg(price->rate.toString())
                             .arg(price->refSalePrice)
                             .arg(price->editRate ? 1 : 0)
                       : QStringLiteral("unchanged"),
                 outcome);
    }

    // The factor action values the stored document's factors and marks them computed; pressed again it
    // does nothing; the document saved again is "not complete" until the action runs again.
    void factorAction()
    {
        const SaleSavedDocument saved = SaleDocumentsData::fSave(fHeader(), Lines);
        const QString state = QStringLiteral("SELECT concat_ws(' ', IndexBelong, trim_scale(SumAmount), "
                                             "trim_scale(SumAdd), trim_scale(SumTot)) FROM "
                                             "Sal.Tbl_HeadDocument WHERE RecNo = %1");
        QCOMPARE(fValue(state.arg(saved.RecNo)), QStringLiteral("1 10000 1000 11000"));
        const QString action =
            QStringLiteral("SELECT Sal.SP_AutoBelongToDetailDocument(%1)").arg(saved.RecNo);
        QString value;
        QCOMPARE(fUserMessage(action, {}, &value), QString());
        QCOMPARE(value, QStringLiteral("3"));
        QCOMPARE(fValue(state.arg(saved.RecNo)), QStringLiteral("3 10000 1000 11000"));
        // A header sent as computed does not make it so, nor does a stored one stay computed.
        SaleDocumentsData::fLoad(saved.RecNo);
        SaleDocumentsData::fSave(fHeader({{QStringLiteral("RecNo"), saved.RecNo},
                                          {QStringLiteral("IndexStatus"), 1},
                                          {QStringLiteral("IndexBelong"), 3}}));
        QCOMPARE(fValue(state.arg(saved.RecNo)), QStringLiteral("2 10000 1000 11000"));
        const SaleSavedDocument other =
            SaleDocumentsData::fSave(fHeader({{QStringLiteral("IndexBelong"), 3}}), Lines);
        QCOMPARE(fValue(state.arg(other.RecNo)), QStringLiteral("1 10000 1000 11000"));
        // Nor may a user who may not change the document run it, nor write the mark by hand.
        QCOMPARE(fConnectAs(1, Viewer, Password), QString());
        QVERIFY(!fUserMessage(action).isEmpty());
        QVERIFY(!fUserMessage(QStringLiteral("UPDATE Sal.Tbl_HeadDocument SET IndexBelong = 3")).isEmpty());
        QCOMPARE(fValue(state.arg(saved.RecNo)), QStringLiteral("2 10000 1000 11000"));
    }
};

QTEST_GUILESS_MAIN(tst_SaleDocumentPrices)
#include "tst_saledocumentprices.moc"
