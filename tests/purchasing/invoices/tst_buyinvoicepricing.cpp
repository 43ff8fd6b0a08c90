#include "TestDatabase.h"
#include "TwoSessions.h"
#include "UserRoles.h"
#include "data/Session.h"
#include "data/Unit_RecordVersion.h"
#include "data/Unit_Sql.h"
#include "invoices/Unit_Buy_BuyDailyDocumentsData.h"
#include "invoices/Unit_Buy_BuyDailyPriceData.h"

#include <QSqlQuery>
#include <QTest>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
const QString Year = QStringLiteral("1403/01/01");
constexpr int Buyer = 3;    // every right of the invoice, pricing too
constexpr int Clerk = 4;    // the invoice's rights but pricing
constexpr int Stranger = 6; // every right of the invoice, in company 2
constexpr int Second = 7;   // a second buyer

QVariantMap fHeader()
{
    return {{QStringLiteral("RecNo"), 0},
            {QStringLiteral("FiscalYear"), Year},
            {QStringLiteral("DocumentDate"), QStringLiteral("1403/02/01")},
            {QStringLiteral("RNCellar"), 500},
            {QStringLiteral("RNFormal"), 7},
            {QStringLiteral("IndexBase"), 1000},
            {QStringLiteral("IndexState"), 1}};
}

QVariantMap fLine(int item, const QString &value, const QVariant &amount = {})
{
    QVariantMap line{{QStringLiteral("RNObject"), item},
                     {QStringLiteral("RNScruple"), 101},
                     {QStringLiteral("Value"), value},
                     {QStringLiteral("DRecNo"), 0}};
    if (amount.isValid()) line.insert(QStringLiteral("TotRepair"), amount);
    return line;
}

void pAs(int user, int company = 1)
{
    QCOMPARE(fConnectAs(company, user, Password), QString());
    Session.UserCode = user;
    Session.CompanyCode = company;
}

QString fInstallationMessage(const QString &sql)
{
    const PgResult result = fExecText(QSqlDatabase::database(TestDatabase::Installation, false), sql);
    return result.ok() ? QString() : result.error().section(u'\n', 0, 0);
}

// The pricing save's call, as one text for a second session.
QString fPriceCall(int drecno, int state, const QString &typed)
{
    return QStringLiteral("SELECT SumTot FROM dbo.SP_Buy_SaveInvoicePrice(%1, %2, '%3'::jsonb)")
        .arg(drecno)
        .arg(state)
        .arg(typed);
}

// The pricing save as the user: empty when it went through, else the server's message.
QString fPrice(int drecno, int state, const QString &typed)
{
    return fUserMessage(QStringLiteral("SELECT SumTot FROM dbo.SP_Buy_SaveInvoicePrice(?, ?, ?::jsonb)"),
                        {drecno, state, typed});
}

int fRowKey(int recNo, int row)
{
    return fValue(QStringLiteral("SELECT DRecNo FROM Tbl_Clr_DetailDocument WHERE RefRecNo = ? AND Row = ?"),
                  {recNo, row})
        .toInt();
}

int fState(int recNo)
{
    return fValue(QStringLiteral("SELECT IndexState FROM Tbl_Clr_HeadDocument WHERE RecNo = ?"), {recNo})
        .toInt();
}

// What the window loaded of a row's actual price: the price row and its stamp, as JSON members.
QString fLoaded(int drecno)
{
    return fValue(QStringLiteral("SELECT format('\"recno\": %s, \"stamp\": %s', coalesce(max(p.RecNo), 0), "
                                 "coalesce(to_jsonb(dbo.Fun_Buy_InvoicePriceStamp(1, ?))::text, '\"\"')) "
                                 "FROM Tbl_Clr_DetailPrice p WHERE p.RefRecNo = ? AND p.IndexKind = 2"),
                  {drecno, drecno});
}

int fActual(int drecno)
{
    return fValue(QStringLiteral("SELECT coalesce(max(RecNo), 0) FROM Tbl_Clr_DetailPrice "
                                 "WHERE RefRecNo = ? AND IndexKind = 2"),
                  {drecno})
        .toInt();
}

// A row's actual price as stored: typed amount, cost, tax; its stock-card row's Tot; row and header state.
QString fPriced(int drecno)
{
    return fValue(
        QStringLiteral(
            "SELECT concat_ws('|', trim_scale(p.TotFactor), trim_scale(p.SumTot), trim_scale(p.RialTax), "
            "(SELECT trim_scale(c.Tot) FROM Tbl_Clr_CardexObject c WHERE c.RefPrice = p.RecNo), "
            "d.DIndexState, h.IndexState) FROM Tbl_Clr_DetailDocument d "
            "JOIN Tbl_Clr_HeadDocument h ON h.Company = d.Company AND h.RecNo = d.RefRecNo "
            "LEFT JOIN Tbl_Clr_DetailPrice p ON p.Company = d.Company AND p.RefRecNo = d.DRecNo AND "
            "p.IndexKind = 2 "
            "WHERE d.DRecNo = ?"),
        {drecno});
}
} // namespace

// The pricing of purchase invoice rows, held by the server for every writer: right 2150, one actual price per
// row, the price row and its stock-card row in one step, an edit that fails keeps the old price, no change of
// a typed price under a spread, two sessions pricing one row in turn.
class tst_BuyInvoicePricing : public QObject
{
    Q_OBJECT

    // A confirmed invoice of two rows (state 2): the first with an invoice amount (its actual price row is
    // there), the second without. Returns its RecNo.
    int fConfirmed()
    {
        pAs(Buyer);
        const int recNo =
            BuyDailyDocumentsData::fSave(
                fHeader(), QList<QVariantMap>{fLine(1, QStringLiteral("2"), QStringLiteral("1000")),
                                              fLine(3, QStringLiteral("1"))})
                .RecNo;
        BuyDailyDocumentsData::fConfirm(recNo, 1);
        return recNo;
    }

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        Session.CompanyCode = 1;
        Session.FiscalYearStart = Year;
        Session.FiscalYearEnd = QStringLiteral("1403/12/29");
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (1, 'یک'), (2, 'دو');"
            "INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, StartFiscalYear, EndFiscalYear)"
            " VALUES (1, 1, '1403/01/01', '1403/12/29');"
            "INSERT INTO Tbl_Clr_DefineObject (RecNo, Company, CodeObject, NameObject, RNScruple, "
            "RNSecScruple, Each, Equal, StylePrice)"
            " VALUES (1, 1, '1001', 'پیچ', 101, NULL, 0, 0, 1), (3, 1, '1003', 'میز', 101, NULL, 0, 0, 1);"
            "INSERT INTO Tbl_Clr_DefineCellar (RecNo, Company, CodeCellar, NameCellar, CodeFormal)"
            " VALUES (500, 1, '101', 'انبار الف', '001');"
            "INSERT INTO Tbl_Clr_DefineCellarKind (RecNo, Company, CodeKind, NameKind, IsAllCellar)"
            " VALUES (2, 1, '2', 'کالا', 0);"
            "INSERT INTO Tbl_Clr_CellarKind (RecNo, Company, RefCellar, RefKind) VALUES (1, 1, 500, 2);"
            "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona)"
            " VALUES (1, 7, '7', 'فروشنده');"
            "INSERT INTO Tbl_Acc_DefineProject (Company, RecNo, CodeProject, NameProject, Active)"
            " VALUES (1, 50, '50', 'طرح', 1);"
            // A contract with two deductions.
            "INSERT INTO Tbl_Buy_DefineTreaty (RecNo, Company, TreatyNo, RefProject, RNPersona, IsGeneral)"
            " VALUES (80, 1, 'T-80', 50, 7, 1);"
            "INSERT INTO Tbl_Buy_DetailTreaty (RecNo, Company, RefTreaty, Priority, IndexKind)"
            " VALUES (1, 1, 80, 1, 1);"
            "INSERT INTO Tbl_Buy_DeductionsTreaty (DRecNo, Company, RefRecNo, Row, DeductionsTitle, Rate)"
            " VALUES (30, 1, 1, 1, 'بیمه', 2), (31, 1, 1, 2, 'حسن انجام کار', 3);"
            "UPDATE Tbl_Clr_SetupDocuments SET KindCellar = '2' WHERE IndexKind = 1169")));
        const QList<int> all{2146, 2147, 2148, 2149, 2150, 1268};
        pAddUser(Buyer, QStringLiteral("کارپرداز"), Password, all);
        pAddUser(Second, QStringLiteral("کارپرداز دوم"), Password, all);
        pAddUser(Clerk, QStringLiteral("منشی خرید"), Password, {2146, 2147, 2148, 1268});
        pAddUser(Stranger, QStringLiteral("کارپرداز دیگر"), Password, all, 2);
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Clr_PermissionCellar (RecNo, Company, RNCellar, UserID, "
            "ViewDocument, InsertDocument, ConfValue, NotConfValue, Show_Pricing, Active)"
            " SELECT row_number() OVER (), 1, 500, u, 1, 1, 1, 1, 1, 1 FROM unnest(ARRAY[3, 4, 7]) u;"
            "INSERT INTO Tbl_Main_GroupUser (Company, UserID, UserView, System, AccessView, AccessEdit, "
            "AccessDelete) VALUES (1, 4, 3, 2500, 1, 1, 1), (1, 7, 3, 2500, 1, 1, 1)")));
    }

    void cleanupTestCase()
    {
        pRestoreInstallation();
        pDropRoles();
        TestDatabase::pDrop();
    }

    void init()
    {
        pRestoreInstallation();
        Session.UserCode = 0;
        Session.CompanyCode = 1;
        QVERIFY(fRunAsSteps(
            QStringLiteral("DELETE FROM Tbl_Clr_CostCarry; DELETE FROM Tbl_Clr_CostDiscount;"
                           "DELETE FROM Tbl_Buy_SelectDeductionsTreaty;"
                           "DELETE FROM Tbl_Clr_SubCardex; DELETE FROM Tbl_Clr_CardexObject; DELETE FROM "
                           "Tbl_Clr_DetailPrice;"
                           "DELETE FROM Tbl_Clr_DetailDocument; DELETE FROM Tbl_Clr_HeadDocument;"
                           "DELETE FROM Tbl_Clr_TempExportation; DELETE FROM Tbl_Main_DocumentNumber;"
                           "DELETE FROM Tbl_Main_FiscalYearNumber")));
    }

    // The cost is the server's: the amount less its discounts, plus freight and other costs; the tax on the
    // amount less its discounts; the stock-card row carries the cost; the row and the invoice are priced.
    void figures_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("priced");
        QTest::newRow("amount only") << R"("totfactor": 1200, "ratefactor": 600)"
                                     << "1200|1200|0|1200|3|2";
        QTest::newRow("discounts and tax")
            << R"("totfactor": 1000, "ratefactor": 500, "rialdiscount": 100, "centdiscount": 5, "tax": 10)"
            << "1000|850|85|850|3|2";
        QTest::newRow("freight and other costs")
            << R"("totfactor": 1000, "ratefactor": 500, "costcarry": 200, "other": 50)"
            << "1000|1250|0|1250|3|2";
    }
    void figures()
    {
        QFETCH(QString, typed);
        QFETCH(QString, priced);
        const int recNo = fConfirmed();
        const int row = fRowKey(recNo, 1);
        QCOMPARE(fPrice(row, fState(recNo),
                        QStringLiteral(R"({%1, "factorno": "F-1", %2})").arg(fLoaded(row)).arg(typed)),
                 QString());
        QCOMPARE(fPriced(row), priced);
    }

    // Without 2150, of another company, for a stale state or a stale price row: refused, nothing written.
    // Users write no price row directly; a second actual price of a row is refused even for the installation.
    void refusals()
    {
        const int recNo = fConfirmed();
        const int row = fRowKey(recNo, 1);
        const int loaded = fActual(row);
        const QString typed =
            QStringLiteral(R"({%1, "totfactor": 900, "ratefactor": 450})").arg(fLoaded(row));
        const QString before = fPriced(row);
        pAs(Clerk);
        QCOMPARE(fPrice(row, fState(recNo), typed), QStringLiteral("کاربر اجازه اين عمل را ندارد"));
        QCOMPARE(fUserMessage(
                     QStringLiteral("UPDATE Tbl_Clr_DetailPrice SET TotFactor = 1 WHERE RefRecNo = ?"), {row})
                     .contains(QStringLiteral("permission denied")),
                 true);
        pAs(Stranger, 2);
        QCOMPARE(fPrice(row, fState(recNo), typed),
                 QStringLiteral("رکورد در حال ویرایش در بانک اطلاعاتی موجود نمی باشد."));
        pAs(Buyer);
        QCOMPARE(fPrice(row, fState(recNo) + 1, typed),
                 QStringLiteral("این سند در جای دیگر تغییر یافته است و قابل ثبت نمی باشد"));
        QCOMPARE(fPrice(row, fState(recNo), QStringLiteral(R"({"recno": 0, "totfactor": 900})")),
                 QStringLiteral("کاربر دیگری در حال قیمت گذاری سند می باشد، لطفا بعدا امتحان کنید!"));
        // Setting the session's company by hand changes nothing.
        QCOMPARE(fUserMessage(QStringLiteral("SELECT set_config('tarvanel.company', '2', false)")),
                 QString());
        QCOMPARE(fPrice(row, fState(recNo), QStringLiteral(R"({%1, "totfactor": -5})").arg(fLoaded(row))),
                 QStringLiteral("لطفا نرخ واقعی را وارد کنيد."));
        QCOMPARE(fPriced(row), before);

        pRestoreInstallation();
        QVERIFY(
            fInstallationMessage(
                QStringLiteral("INSERT INTO Tbl_Clr_DetailPrice (RecNo, Company, RefRecNo, IndexKind, Tot) "
                               "VALUES (99001, 1, %1, 2, 5)")
                    .arg(row))
                .contains(QStringLiteral("tbl_clr_detailprice_oneactual")));
    }

    // An edit that the costing refuses leaves the old price and its stock-card row as they were.
    void editKeepsOldPrice()
    {
        const int recNo = fConfirmed();
        const int row = fRowKey(recNo, 1);
        pAs(Buyer);
        QCOMPARE(fPrice(row, fState(recNo), QStringLiteral(R"({%1, "totfactor": 800})").arg(fLoaded(row))),
                 QString());
        const QString priced = fPriced(row);
        QCOMPARE(priced, QStringLiteral("800|800|0|800|3|2"));
        QCOMPARE(fPrice(row, fState(recNo),
                        QStringLiteral(R"({%1, "totfactor": 700, "tax": 150})").arg(fLoaded(row))),
                 QStringLiteral("لطفا درصد مالیات بر ارزش افزوده را وارد کنيد."));
        QCOMPARE(fPriced(row), priced);
    }

    // The window shows no supplier's invoice date, carrier or currency: its save keeps them as the price
    // row holds them (an import or a reception wrote them), whatever else it changes.
    void saveKeepsUnshown()
    {
        const int recNo = fConfirmed();
        const int row = fRowKey(recNo, 1);
        pRestoreInstallation();
        QVERIFY(fRunAsSteps(
            QStringLiteral(
                "INSERT INTO Tbl_Acc_DefineValuta (Company, RecNo, NameValuta) VALUES (1, 9, 'دلار') "
                "ON CONFLICT DO NOTHING;"
                "UPDATE Tbl_Clr_DetailPrice SET FactorDate = '1403/01/28', RNConsignor = 7, RefValuta = 9, "
                "Valuta_Rate = 500, SumTotValuta = 2, OtherValuta = 0 WHERE RefRecNo = %1 AND IndexKind = 2")
                .arg(row)));
        const QString kept = QStringLiteral(
            "SELECT format('%s|%s|%s|%s|%s|%s|%s|%s', FactorNo, FactorDate, RNConsignor, RefValuta, "
            "trim_scale(Valuta_Rate), trim_scale(SumTotValuta), trim_scale(TotFactor), trim_scale(SumTot)) "
            "FROM Tbl_Clr_DetailPrice "
            "WHERE RefRecNo = ? AND IndexKind = 2");
        pAs(Buyer);
        const InvoicePriceLoaded loaded = BuyDailyPriceData::fLoad(row);
        // What the window sends: the number, the figures and the shares it shows.
        const QVariantMap typed{{QStringLiteral("factorno"), QStringLiteral("F-9")},
                                {QStringLiteral("ratefactor"), QStringLiteral("550")},
                                {QStringLiteral("totfactor"), QStringLiteral("1100")},
                                {QStringLiteral("costcarry"), QStringLiteral("0")},
                                {QStringLiteral("rialdiscountgeneric"), QStringLiteral("0")}};
        QCOMPARE(BuyDailyPriceData::fSavePrice(row, fState(recNo), loaded, typed).SumTot.toString(),
                 QStringLiteral("1100"));
        QCOMPARE(fValue(kept, {row}), QStringLiteral("F-9|1403/01/28|7|9|500|2|1100|1100"));
        // A key the caller does send is the caller's.
        QCOMPARE(fPrice(row, fState(recNo),
                        QStringLiteral(R"({%1, "totfactor": 1100, "ratefactor": 550, "refvaluta": 0})")
                            .arg(fLoaded(row))),
                 QString());
        QCOMPARE(fValue(kept, {row}), QStringLiteral("|1403/01/28|7||||1100|1100"));
    }

    // While a freight, discount or contract-deduction spread lies over the invoice, its typed actual prices
    // stay: through the pricing save, the costing's own save, and the installation's direct statements.
    void spreads_data()
    {
        QTest::addColumn<QString>("spread");
        QTest::addColumn<QString>("message");
        QTest::newRow("freight")
            << "INSERT INTO Tbl_Clr_CostCarry (RecNo, Company, RefRecNo, Tot, IndexCost) "
               "VALUES (1, 1, %1, 100, 2)"
            << "ابتدا تسهیم هزینه حمل را حذف کنید.";
        QTest::newRow("discount")
            << "INSERT INTO Tbl_Clr_CostDiscount (RecNo, Company, RefRecNo, Tot, IndexCost) "
               "VALUES (1, 1, %1, 100, 2)"
            << "ابتدا تسهیم تخفیف را حذف کنید.";
        QTest::newRow("deductions") << "INSERT INTO Tbl_Buy_SelectDeductionsTreaty (Company, RefRecNo, "
                                       "IndexDocument, AdvertRecNo, Rate, IndexCost, SumDeductions) "
                                       "VALUES (1, %1, 1169, 30, 2, 2, 20)"
                                    << "ابتدا کسورات قانونی را حذف کنید.";
    }
    void spreads()
    {
        QFETCH(QString, spread);
        QFETCH(QString, message);
        const int recNo = fConfirmed();
        const int row = fRowKey(recNo, 1);
        const int loaded = fActual(row);
        pRestoreInstallation();
        QVERIFY(fRun(spread.arg(recNo)));
        const QString before = fPriced(row);
        const QString stamp = fValue(QStringLiteral("SELECT dbo.Fun_Buy_InvoicePriceStamp(1, ?)"), {row});
        const QString typed = QStringLiteral(R"({%1, "totfactor": 900})").arg(fLoaded(row));
        pAs(Buyer);
        QCOMPARE(fPrice(row, fState(recNo), typed), message);
        QCOMPARE(fUserMessage(
                     QStringLiteral("SELECT (Clr.SP_SavePrice(?, 2, ?, '{\"totfactor\": 900}'::jsonb, NULL,"
                                    " Main.Fun_RecordVersion('clr.price', 1, ARRAY[?::text]))).RecNo"),
                     {row, loaded, loaded}),
                 message);
        // The invoice save giving the unpriced row its amount: refused, no actual price added.
        QString saved;
        try {
            QVariantMap header = fHeader();
            header.insert(QStringLiteral("RecNo"), recNo);
            header.insert(QStringLiteral("IndexState"), fState(recNo));
            header.insert(QStringLiteral("RecordVersion"),
                          fRecordVersion(QStringLiteral("clr.document"), {QString::number(recNo)}));
            QVariantMap firstLine = fLine(1, QStringLiteral("2"), QStringLiteral("1000"));
            firstLine.insert(QStringLiteral("DRecNo"), row);
            QVariantMap secondLine = fLine(3, QStringLiteral("1"), QStringLiteral("500"));
            secondLine.insert(QStringLiteral("DRecNo"), fRowKey(recNo, 2));
            BuyDailyDocumentsData::fSave(header, QList<QVariantMap>{firstLine, secondLine});
        } catch (const SqlError &e) {
            saved = e.text;
        }
        QVERIFY(!saved.isEmpty());
        QCOMPARE(fActual(fRowKey(recNo, 2)), 0);
        QCOMPARE(fUserMessage(QStringLiteral("SELECT dbo.SP_Buy_DeleteInvoicePrice(?, ?, ?, ?)"),
                              {row, fState(recNo), loaded, stamp}),
                 message);
        pRestoreInstallation();
        QCOMPARE(fInstallationMessage(
                     QStringLiteral("UPDATE Tbl_Clr_DetailPrice SET TotFactor = 900 WHERE RecNo = %1")
                         .arg(loaded)),
                 message);
        QCOMPARE(fInstallationMessage(
                     QStringLiteral("DELETE FROM Tbl_Clr_DetailPrice WHERE RecNo = %1").arg(loaded)),
                 message);
        // Held once a statement: a statement over a free invoice's prices as well, led by the free one,
        // and a new actual price for the unpriced row.
        const int free = fConfirmed();
        pRestoreInstallation();
        QCOMPARE(
            fInstallationMessage(QStringLiteral("UPDATE Tbl_Clr_DetailPrice SET TotFactor = TotFactor + 1 "
                                                "WHERE IndexKind = 2 AND RefRecNo IN (%1, %2)")
                                     .arg(fRowKey(free, 1))
                                     .arg(row)),
            message);
        QCOMPARE(fInstallationMessage(
                     QStringLiteral(
                         "INSERT INTO Tbl_Clr_DetailPrice (RecNo, Company, RefRecNo, IndexKind, TotFactor) "
                         "SELECT max(RecNo) + g, 1, (ARRAY[%1, %2])[g], 2, 500 FROM Tbl_Clr_DetailPrice, "
                         "generate_series(1, 2) g GROUP BY g")
                         .arg(fRowKey(free, 2))
                         .arg(fRowKey(recNo, 2))),
                 message);
        QCOMPARE(fActual(fRowKey(free, 2)), 0);
        // The spread's own columns stay the spread's to write.
        QCOMPARE(fInstallationMessage(
                     QStringLiteral("UPDATE Tbl_Clr_DetailPrice SET CostCarryGeneric = 10 WHERE RecNo = %1")
                         .arg(loaded)),
                 QString());
        QCOMPARE(fPriced(row), before);
    }

    // Contract deductions of the invoice's contract spread over its rows by cost to the rial, under 2150,
    // for the session's company only; while withheld the prices stay; taken back, they change again.
    void deductions()
    {
        const int recNo = fConfirmed();
        const int first = fRowKey(recNo, 1);
        const int second = fRowKey(recNo, 2);
        QCOMPARE(
            fPrice(second, fState(recNo), QStringLiteral(R"({%1, "totfactor": 2000})").arg(fLoaded(second))),
            QString());
        QVERIFY(fRunAsSteps(
            QStringLiteral("UPDATE Tbl_Clr_HeadDocument SET RefTreaty = 80 WHERE RecNo = %1").arg(recNo)));
        const int state = fState(recNo);
        const QString allocate =
            QStringLiteral("SELECT dbo.SP_Buy_AllocateInvoiceDeductions(?, ?, ?::jsonb)");
        const QString chosen = QStringLiteral(
            R"([{"advertrecno": 30, "sumdeductions": 60}, {"advertrecno": 31, "sumdeductions": 40}])");
        const auto shares = [&] {
            return fValue(
                QStringLiteral("SELECT string_agg(coalesce(trim_scale(p.StatutoryDeductions), 0)::text, "
                               "',' ORDER BY d.Row) FROM Tbl_Clr_DetailDocument d JOIN "
                               "Tbl_Clr_DetailPrice p ON p.RefRecNo = d.DRecNo AND p.IndexKind = 2 "
                               "WHERE d.RefRecNo = ?"),
                {recNo});
        };
        pAs(Clerk);
        QCOMPARE(fUserMessage(allocate, {recNo, state, chosen}),
                 QStringLiteral("کاربر اجازه اين عمل را ندارد"));
        pAs(Stranger, 2);
        QVERIFY(!fUserMessage(allocate, {recNo, state, chosen}).isEmpty());
        pAs(Buyer);
        QCOMPARE(fUserMessage(allocate, {recNo, state,
                                         QStringLiteral(R"([{"advertrecno": 30, "sumdeductions": 61}])")}),
                 QStringLiteral("مبلغ کسورات \"بیمه\" بیشتر از ضریب آن در قرارداد است."));
        QCOMPARE(shares(), QStringLiteral("0,0"));
        QCOMPARE(fUserMessage(allocate, {recNo, state, chosen}), QString());
        QCOMPARE(shares(), QStringLiteral("33,67"));
        QCOMPARE(fPriced(first).section(u'|', 0, 1), QStringLiteral("1000|1000"));
        QCOMPARE(fPrice(first, state, QStringLiteral(R"({%1, "totfactor": 900})").arg(fLoaded(first))),
                 QStringLiteral("ابتدا کسورات قانونی را حذف کنید."));
        QCOMPARE(
            fUserMessage(QStringLiteral("SELECT dbo.SP_Buy_RemoveInvoiceDeductions(?, ?)"), {recNo, state}),
            QString());
        QCOMPARE(shares(), QStringLiteral("0,0"));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Buy_SelectDeductionsTreaty")),
                 QStringLiteral("0"));
        QCOMPARE(fPrice(first, state, QStringLiteral(R"({%1, "totfactor": 900})").arg(fLoaded(first))),
                 QString());
    }

    // Two buyers pricing one row at once, a new price or an edit of the one both loaded: the second waits
    // for the first and is refused (someone priced the row, or the invoice's state moved); the first's
    // price stands and the row has one actual price.
    void twoSessions_data()
    {
        QTest::addColumn<int>("line");
        QTest::newRow("new price") << 2;
        QTest::newRow("edit") << 1;
    }
    void twoSessions()
    {
        QFETCH(int, line);
        const int recNo = fConfirmed();
        const int row = fRowKey(recNo, line);
        const QString loaded = fLoaded(row);
        pRestoreInstallation();
        const QString result = fSecondOfTwoSessions(
            fPriceCall(row, fState(recNo), QStringLiteral(R"({%1, "totfactor": 300})").arg(loaded)),
            fPriceCall(row, fState(recNo), QStringLiteral(R"({%1, "totfactor": 400})").arg(loaded)), Buyer,
            Second, Password);
        QVERIFY2(result.contains(QStringLiteral("کاربر دیگری در حال قیمت گذاری سند می باشد")) ||
                     result.contains(QStringLiteral("این سند در جای دیگر تغییر یافته است")),
                 qPrintable(result));
        QCOMPARE(fValue(QStringLiteral("SELECT string_agg(trim_scale(TotFactor)::text, ',') FROM "
                                       "Tbl_Clr_DetailPrice WHERE RefRecNo = ? AND IndexKind = 2"),
                        {row}),
                 QStringLiteral("300"));
    }
};

QTEST_GUILESS_MAIN(tst_BuyInvoicePricing)
#include "tst_buyinvoicepricing.moc"
