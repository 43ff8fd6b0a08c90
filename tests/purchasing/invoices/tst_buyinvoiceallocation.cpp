#include "TestDatabase.h"
#include "TwoSessions.h"
#include "UserRoles.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "invoices/Unit_Buy_BuyDailyDocumentsData.h"

#include <QSqlQuery>
#include <QTest>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
const QString Year = QStringLiteral("1403/01/01");
constexpr int Buyer = 3;    // every right of the invoice, pricing too
constexpr int Clerk = 4;    // the invoice's rights but pricing
constexpr int Stranger = 6; // every right of the invoice, in company 2
constexpr int Second = 7;   // a second buyer, who also sees service purchases' amounts (1063)
constexpr int Keeper = 8;   // views and prices receipts (1059, 1063), nothing of invoices

// The three rows of the invoice: item, quantity, invoice amount; every row taxed at 9 %.
struct Line
{
    int Item;
    qint64 Qty;
    qint64 Amount;
};
const QList<Line> Lines{{1, 2, 1000}, {3, 1, 500}, {5, 3, 1500}};
constexpr qint64 TaxPercent = 9;

const QString Spread = QStringLiteral("SELECT dbo.SP_Buy_SpreadInvoice(?, ?, ?, ?, ?, ?::jsonb)");

QVariant fNull()
{
    return QVariant(QMetaType(QMetaType::QString));
}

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

QString fLoaded(int drecno)
{
    return fValue(QStringLiteral("SELECT format('\"recno\": %s, \"stamp\": %s', coalesce(max(p.RecNo), 0), "
                                 "coalesce(to_jsonb(dbo.Fun_Buy_InvoicePriceStamp(1, ?))::text, '\"\"')) "
                                 "FROM Tbl_Clr_DetailPrice p WHERE p.RefRecNo = ? AND p.IndexKind = 2"),
                  {drecno, drecno});
}

QString fPrice(int drecno, int state, const QString &typed)
{
    return fUserMessage(QStringLiteral("SELECT SumTot FROM dbo.SP_Buy_SaveInvoicePrice(?, ?, ?::jsonb)"),
                        {drecno, state, typed});
}

// Every row's figures as stored, row by row: cost, the part its price row adds, rial tax, freight share,
// discount share, other costs, the stock-card row's value, and the staging row's cost.
QString fFigures(int recNo)
{
    return fValue(
        QStringLiteral(
            "SELECT string_agg(concat_ws('|', trim_scale(p.SumTot), trim_scale(p.Tot), "
            "trim_scale(p.RialTax), "
            "trim_scale(p.CostCarryGeneric), trim_scale(p.RialDiscountGeneric), trim_scale(p.Other), "
            "(SELECT trim_scale(c.Tot) FROM Tbl_Clr_CardexObject c WHERE c.RefPrice = p.RecNo)), ';' ORDER "
            "BY d.Row) "
            "FROM Tbl_Clr_DetailDocument d JOIN Tbl_Clr_DetailPrice p ON p.RefRecNo = d.DRecNo AND "
            "p.IndexKind = 2 "
            "WHERE d.RefRecNo = ?"),
        {recNo});
}

// The whole of every actual price row and its stock-card row, to see what a take-back restored.
QString fSnapshot(int recNo)
{
    return fValue(
        QStringLiteral("SELECT string_agg(to_jsonb(p)::text || coalesce((SELECT to_jsonb(c)::text FROM "
                       "Tbl_Clr_CardexObject c WHERE c.RefPrice = p.RecNo), ''), ';' ORDER BY d.Row) "
                       "FROM Tbl_Clr_DetailDocument d JOIN Tbl_Clr_DetailPrice p "
                       "ON p.RefRecNo = d.DRecNo AND p.IndexKind = 2 WHERE d.RefRecNo = ?"),
        {recNo});
}

// Shares of an amount by weights to the unit, the units left to the largest fractions (the earlier row on a
// tie): worked out here on its own, not by the server's function.
QList<qint64> fShares(qint64 amount, const QList<qint64> &weights)
{
    qint64 total = 0;
    for (qint64 w : weights)
        total += w;
    QList<qint64> shares;
    QList<std::pair<qint64, int>> left;
    qint64 given = 0;
    for (int i = 0; i < weights.size(); ++i) {
        shares << amount * weights[i] / total;
        given += shares.last();
        left << std::pair{-(amount * weights[i] % total), i};
    }
    std::stable_sort(left.begin(), left.end());
    for (int i = 0; i < amount - given; ++i)
        ++shares[left[i].second];
    return shares;
}

// a / b to the whole rial, a half up, as the server rounds a positive amount.
qint64 fRound(qint64 a, qint64 b)
{
    return (2 * a + b) / (2 * b);
}
} // namespace

// Freight, discounts and purchase order costs spread over a purchase invoice's rows, held by the server for
// every writer: right 2150 and the session's own company, every rial placed, the discount off the cost and
// the tax base, a take-back restoring every column, the actual prices held while a spread lies over them,
// one basis for the invoices of one order, two buyers spreading one invoice at once.
class tst_BuyInvoiceAllocation : public QObject
{
    Q_OBJECT

    // A confirmed invoice of the three lines, each priced at its amount with 9 % tax. Returns its RecNo.
    int fPriced()
    {
        pAs(Buyer);
        QList<QVariantMap> lines;
        for (const Line &l : Lines)
            lines << QVariantMap{{QStringLiteral("RNObject"), l.Item},
                                 {QStringLiteral("RNScruple"), 101},
                                 {QStringLiteral("Value"), QString::number(l.Qty)},
                                 {QStringLiteral("DRecNo"), 0}};
        const int recNo = BuyDailyDocumentsData::fSave(fHeader(), lines).RecNo;
        BuyDailyDocumentsData::fConfirm(recNo, 1);
        for (int r = 0; r < Lines.size(); ++r) {
            const int row = fRowKey(recNo, r + 1);
            [&] {
                QCOMPARE(fPrice(row, fState(recNo),
                                QStringLiteral(R"({%1, "totfactor": %2, "tax": %3})")
                                    .arg(fLoaded(row))
                                    .arg(Lines[r].Amount)
                                    .arg(TaxPercent)),
                         QString());
            }();
        }
        return recNo;
    }

    QString fSpread(int recNo, int mode, int basis, const QVariant &total, const QVariant &costs = fNull())
    {
        return fUserMessage(Spread, {recNo, fState(recNo), mode, basis, total, costs});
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
            " VALUES (1, 1, '1001', 'پیچ', 101, NULL, 0, 0, 1), (3, 1, '1003', 'میز', 101, NULL, 0, 0, 1),"
            " (5, 1, '1005', 'صندلی', 101, NULL, 0, 0, 1);"
            "INSERT INTO Tbl_Clr_DefineCellar (RecNo, Company, CodeCellar, NameCellar, CodeFormal)"
            " VALUES (500, 1, '101', 'انبار الف', '001');"
            "INSERT INTO Tbl_Clr_DefineCellarKind (RecNo, Company, CodeKind, NameKind, IsAllCellar)"
            " VALUES (2, 1, '2', 'کالا', 0);"
            "INSERT INTO Tbl_Clr_CellarKind (RecNo, Company, RefCellar, RefKind) VALUES (1, 1, 500, 2);"
            "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona)"
            " VALUES (1, 7, '7', 'فروشنده');"
            "UPDATE Tbl_Clr_SetupDocuments SET KindCellar = '2' WHERE IndexKind = 1169;"
            // Two service purchases whose costs an invoice may carry: freight of 1000 and of 201.
            "INSERT INTO Sal.Tbl_DefineService (Company, RecNo, ServiceCode, ServiceName)"
            " VALUES (1, 900, '900', 'حمل سفارش');"
            "INSERT INTO Tbl_Buy_HeadDocument (RecNo, Company, FiscalYear, IndexDocument, DocumentNo, "
            "DocumentDate,"
            " RNFormal, IndexState, IssuantID) VALUES (700, 1, '1403/01/01', 1013, 1, '1403/02/01', 7, 2, 3),"
            " (710, 1, '1403/01/01', 1013, 2, '1403/02/01', 7, 2, 3);"
            "INSERT INTO Tbl_Buy_DetailDocument (DRecNo, RefRecNo, Company, Row, RNService, Value)"
            " VALUES (701, 700, 1, 1, 900, 1), (711, 710, 1, 1, 900, 1);"
            "INSERT INTO Tbl_Buy_DetailPrice (RecNo, Company, RefRecNo, IndexKind, TotFactor, SumTot, Tot)"
            " VALUES (702, 1, 701, 2, 1000, 1000, 1000), (712, 1, 711, 2, 201, 201, 201)")));
        const QList<int> all{2146, 2147, 2148, 2149, 2150, 1268};
        pAddUser(Buyer, QStringLiteral("کارپرداز"), Password, all);
        pAddUser(Second, QStringLiteral("کارپرداز دوم"), Password, all + QList<int>{1063});
        pAddUser(Clerk, QStringLiteral("منشی خرید"), Password, {2146, 2147, 2148, 1268});
        pAddUser(Stranger, QStringLiteral("کارپرداز دیگر"), Password, all, 2);
        pAddUser(Keeper, QStringLiteral("انباردار"), Password, {1059, 1063, 1249, 1250, 1254, 1255});
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Clr_PermissionCellar (RecNo, Company, RNCellar, UserID, "
            "ViewDocument, InsertDocument, ConfValue, NotConfValue, Show_Pricing, Active)"
            " SELECT row_number() OVER (), 1, 500, u, 1, 1, 1, 1, 1, 1 FROM unnest(ARRAY[3, 4, 7, 8]) u;"
            "INSERT INTO Tbl_Main_GroupUser (Company, UserID, UserView, System, AccessView, AccessEdit, "
            "AccessDelete) VALUES (1, 4, 3, 2500, 1, 1, 1), (1, 7, 3, 2500, 1, 1, 1), (1, 8, 3, 2500, 1, 1, "
            "1)")));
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
                           "DELETE FROM Tbl_Buy_CostCarryOrderShare; DELETE FROM Tbl_Buy_CostCarryOrderBuy;"
                           "DELETE FROM Tbl_Clr_SubCardex; DELETE FROM Tbl_Clr_CardexObject; DELETE FROM "
                           "Tbl_Clr_DetailPrice;"
                           "DELETE FROM Tbl_Clr_DetailDocument; DELETE FROM Tbl_Clr_HeadDocument;"
                           "DELETE FROM Tbl_Clr_TempExportation; DELETE FROM Tbl_Main_DocumentNumber;"
                           "DELETE FROM Tbl_Main_FiscalYearNumber;"
                           "DELETE FROM Tbl_Buy_DocumentsOrderBuy; DELETE FROM Clr.Tbl_DetailOrderBuy;"
                           "DELETE FROM Clr.Tbl_HeadOrderBuy")));
    }

    // Freight of 1000 by quantity and a discount of 301 by invoice amount over three priced rows: each
    // row's cost is its amount less its discount share plus its freight share, its tax 9 % of the amount
    // less the discount, its stock-card row carries the cost, and the shares add up to the amounts to the
    // rial; all of it as worked out here independently. While either lies over the invoice its prices stay;
    // taken back (in either order) every column is as before.
    void acceptance()
    {
        const int recNo = fPriced();
        const QString before = fSnapshot(recNo);
        QCOMPARE(fSpread(recNo, 1, 1, 1000), QString());
        QCOMPARE(fSpread(recNo, 3, 2, 301), QString());

        QList<qint64> qty, amount;
        for (const Line &l : Lines) {
            qty << l.Qty;
            amount << l.Amount;
        }
        const QList<qint64> freight = fShares(1000, qty);
        const QList<qint64> discount = fShares(301, amount);
        QStringList expected;
        for (int r = 0; r < Lines.size(); ++r) {
            const qint64 cost = Lines[r].Amount - discount[r] + freight[r];
            const qint64 tax = fRound((Lines[r].Amount - discount[r]) * TaxPercent, 100);
            expected
                << QStringLiteral("%1|%1|%2|%3|%4|0|%1").arg(cost).arg(tax).arg(freight[r]).arg(discount[r]);
        }
        QCOMPARE(fFigures(recNo), expected.join(u';'));
        QCOMPARE(freight, (QList<qint64>{333, 167, 500}));
        QCOMPARE(
            fValue(QStringLiteral("SELECT concat_ws('|', (SELECT trim_scale(Tot) FROM Tbl_Clr_CostCarry), "
                                  "(SELECT trim_scale(Tot) FROM Tbl_Clr_CostDiscount))")),
            QStringLiteral("1000|301"));

        // The price edited while the spreads lie over it: refused through the save and for the installation.
        const int row = fRowKey(recNo, 1);
        QCOMPARE(fPrice(row, fState(recNo), QStringLiteral(R"({%1, "totfactor": 900})").arg(fLoaded(row))),
                 QStringLiteral("ابتدا تسهیم هزینه حمل را حذف کنید."));
        pRestoreInstallation();
        QCOMPARE(fInstallationMessage(
                     QStringLiteral("UPDATE Tbl_Clr_DetailPrice SET TotFactor = 900 WHERE RefRecNo = %1")
                         .arg(row)),
                 QStringLiteral("ابتدا تسهیم هزینه حمل را حذف کنید."));
        pAs(Buyer);
        QCOMPARE(fSpread(recNo, 1, 1, fNull()), QString());
        QCOMPARE(fPrice(row, fState(recNo), QStringLiteral(R"({%1, "totfactor": 900})").arg(fLoaded(row))),
                 QStringLiteral("ابتدا تسهیم تخفیف را حذف کنید."));
        QCOMPARE(fSpread(recNo, 3, 2, fNull()), QString());
        QCOMPARE(fSnapshot(recNo), before);
        QCOMPARE(fPrice(row, fState(recNo),
                        QStringLiteral(R"({%1, "totfactor": 900, "tax": 9})").arg(fLoaded(row))),
                 QString());
    }

    // A spread again replaces the shares; a discount above the invoice's cost, a spread without 2150, of
    // another company, for a stale state, or with the session's company set by hand is refused and writes
    // nothing; users write no spread record directly.
    void refusals()
    {
        const int recNo = fPriced();
        QCOMPARE(fSpread(recNo, 1, 3, 100), QString());
        QCOMPARE(fSpread(recNo, 1, 3, 90), QString());
        QCOMPARE(fFigures(recNo).split(u';').size(), 3);
        QCOMPARE(fValue(QStringLiteral(
                            "SELECT string_agg(trim_scale(p.CostCarryGeneric)::text, ',' ORDER BY d.Row) "
                            "FROM Tbl_Clr_DetailDocument d JOIN Tbl_Clr_DetailPrice p ON p.RefRecNo = "
                            "d.DRecNo AND p.IndexKind = 2 WHERE d.RefRecNo = ?"),
                        {recNo}),
                 QStringLiteral("30,30,30"));
        const QString spread = fSnapshot(recNo);
        QCOMPARE(fSpread(recNo, 3, 1, 5000),
                 QStringLiteral("مبلغ تسهیم نمی تواند بیشتر از جمع کل سند باشد."));
        QCOMPARE(fSpread(recNo, 3, 1, 0), QStringLiteral("لطفا مبلغ تسهيم را وارد کنيد."));
        QCOMPARE(fUserMessage(Spread, {recNo, fState(recNo) + 1, 1, 1, 50, fNull()}),
                 QStringLiteral("این سند در جای دیگر تغییر یافته است و قابل ثبت نمی باشد"));
        pAs(Clerk);
        QCOMPARE(fSpread(recNo, 1, 1, 50), QStringLiteral("کاربر اجازه اين عمل را ندارد"));
        QVERIFY(fUserMessage(QStringLiteral("SELECT Clr.SP_Apportion(?, 1, 1, 50)"), {recNo}) ==
                QStringLiteral("کاربر اجازه اين عمل را ندارد"));
        QVERIFY(fUserMessage(
                    QStringLiteral("INSERT INTO Tbl_Buy_CostCarryOrderBuy (Company, RefRecNo, IndexDocument,"
                                   " AdvertRecNo, AdvertIndex, IndexCost) VALUES (1, ?, 1169, 701, 1013, 1)"),
                    {recNo})
                    .contains(QStringLiteral("permission denied")));
        QVERIFY(fUserMessage(QStringLiteral("UPDATE Tbl_Clr_CostCarry SET Tot = 1"))
                    .contains(QStringLiteral("permission denied")));
        pAs(Stranger, 2);
        QCOMPARE(fSpread(recNo, 1, 1, 50),
                 QStringLiteral("رکورد در حال ویرایش در بانک اطلاعاتی موجود نمی باشد."));
        pAs(Buyer);
        QCOMPARE(fUserMessage(QStringLiteral("SELECT set_config('tarvanel.company', '2', false)")),
                 QString());
        QCOMPARE(fSpread(recNo, 3, 1, 5000),
                 QStringLiteral("مبلغ تسهیم نمی تواند بیشتر از جمع کل سند باشد."));
        QCOMPARE(fSnapshot(recNo), spread);
    }

    // Two buyers at one invoice at once: the second waits for the first. A second spread replaces the first
    // whole (its shares add up to its own amount, every stock-card row carries its row's cost); a price saved
    // while the first spreads is refused once the spread is there, and the price stays.
    void twoSessions_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("result");
        QTest::addColumn<QString>("stored");
        const QString freight = QStringLiteral("SELECT dbo.SP_Buy_SpreadInvoice(%1, %2, 1, %3, %4, NULL)");
        const QString orders =
            QStringLiteral("SELECT dbo.SP_Buy_SpreadInvoice(%1, %2, 2, 3, NULL, '[{\"advertrecno\": %3, "
                           "\"advertindex\": 1013}]')");
        QTest::newRow("freight twice")
            << freight.arg(QStringLiteral("R"), QStringLiteral("S")).arg(1).arg(1000)
            << freight.arg(QStringLiteral("R"), QStringLiteral("S")).arg(3).arg(601) << "saved"
            << "601|601|0|0";
        QTest::newRow("order costs twice")
            << orders.arg(QStringLiteral("R"), QStringLiteral("S")).arg(701)
            << orders.arg(QStringLiteral("R"), QStringLiteral("S")).arg(711) << "saved"
            << "711:201|201|0";
        QTest::newRow("price while spread")
            << freight.arg(QStringLiteral("R"), QStringLiteral("S")).arg(1).arg(1000)
            << QStringLiteral("SELECT SumTot FROM dbo.SP_Buy_SaveInvoicePrice(D, S, 'L'::jsonb)")
            // the price it loaded is no longer the one stored
            << "کاربر دیگری در حال قیمت گذاری سند می باشد"
            << "1000|1000|0|0";
    }
    void twoSessions()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(QString, result);
        QFETCH(QString, stored);
        const int recNo = fPriced();
        const int row = fRowKey(recNo, 1);
        const auto fill = [&](QString sql) {
            return sql
                .replace(QStringLiteral("'L'"),
                         QStringLiteral("'{%1, \"totfactor\": 900}'").arg(fLoaded(row)))
                .replace(QStringLiteral("(D, S,"), QStringLiteral("(%1, %2,").arg(row).arg(fState(recNo)))
                .replace(QStringLiteral("(R, S,"), QStringLiteral("(%1, %2,").arg(recNo).arg(fState(recNo)));
        };
        const QString a = fill(first), b = fill(second);
        pRestoreInstallation();
        const QString got = fSecondOfTwoSessions(a, b, Buyer, Second, Password);
        QVERIFY2(got.contains(result), qPrintable(got));
        // Freight record and shares, order costs charged and other costs, cards off their row's cost.
        QCOMPARE(
            fValue(QStringLiteral(
                "SELECT concat_ws('|', (SELECT trim_scale(Tot) FROM Tbl_Clr_CostCarry), (SELECT "
                "trim_scale(sum(p.CostCarryGeneric)) FROM Tbl_Clr_DetailPrice p), (SELECT "
                "string_agg(AdvertRecNo || ':' || trim_scale(SumTot), ',') FROM Tbl_Buy_CostCarryOrderBuy), "
                "(SELECT trim_scale(sum(p.Other)) FROM Tbl_Clr_DetailPrice p), (SELECT count(*) FROM "
                "Tbl_Clr_DetailPrice p JOIN Tbl_Clr_CardexObject c ON c.RefPrice = p.RecNo WHERE c.Tot <> "
                "p.SumTot))")),
            stored);
    }

    // Order costs: the amounts are the service purchases' own; spread by the basis to the rial into the rows'
    // other costs and cost; spread again, the stored spread is taken back first; a cost not offered to the
    // invoice, or offered twice, is refused; a cost charged to one invoice is not offered to another; while
    // spread the prices stay; taken back, every column is as before.
    void orderCosts_data()
    {
        QTest::addColumn<int>("basis");
        QTest::addColumn<QString>("others");
        QTest::newRow("quantity") << 1 << "400,200,601";
        QTest::newRow("amount") << 2 << "400,200,601";
        QTest::newRow("equal") << 3 << "401,400,400";
    }
    void orderCosts()
    {
        QFETCH(int, basis);
        QFETCH(QString, others);
        const int recNo = fPriced();
        const QString before = fSnapshot(recNo);
        const QString both = QStringLiteral(
            R"([{"advertrecno": 701, "advertindex": 1013}, {"advertrecno": 711, "advertindex": 1013}])");
        // The service purchases' amounts only with 1063; the spread takes them all the same.
        const QString offer =
            QStringLiteral("SELECT string_agg(AdvertRecNo || ':' || coalesce(trim_scale(SumTot)::text, "
                           "'-'), ',' ORDER BY AdvertRecNo) FROM dbo.Fun_Buy_OrderCostRows(?)");
        QString offered;
        pAs(Second);
        QCOMPARE(fUserMessage(offer, {recNo}, &offered), QString());
        QCOMPARE(offered, QStringLiteral("701:1000,711:201"));
        pAs(Buyer);
        QCOMPARE(fUserMessage(offer, {recNo}, &offered), QString());
        QCOMPARE(offered, QStringLiteral("701:-,711:-"));
        // A first spread of one cost, then both by the basis: the first is taken back first.
        QCOMPARE(
            fSpread(recNo, 2, 3, fNull(), QStringLiteral(R"([{"advertrecno": 711, "advertindex": 1013}])")),
            QString());
        QCOMPARE(fSpread(recNo, 2, basis, fNull(), both), QString());
        QCOMPARE(fValue(QStringLiteral(
                            "SELECT string_agg(trim_scale(p.Other)::text, ',' ORDER BY d.Row) FROM "
                            "Tbl_Clr_DetailDocument d JOIN Tbl_Clr_DetailPrice p ON p.RefRecNo = d.DRecNo "
                            "AND p.IndexKind = 2 WHERE d.RefRecNo = ?"),
                        {recNo}),
                 others);
        QCOMPARE(fValue(QStringLiteral(
                            "SELECT count(*) FROM Tbl_Clr_DetailPrice p JOIN Tbl_Clr_DetailDocument d ON "
                            "d.DRecNo = p.RefRecNo JOIN Tbl_Clr_CardexObject c ON c.RefPrice = p.RecNo "
                            "WHERE d.RefRecNo = ? AND (c.Tot <> p.SumTot OR p.SumTot <> p.TotFactor + "
                            "p.Other)"),
                        {recNo}),
                 QStringLiteral("0"));
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT string_agg(concat_ws(':', AdvertRecNo, trim_scale(SumTot), IndexCost), "
                     "',' ORDER BY AdvertRecNo) FROM Tbl_Buy_CostCarryOrderBuy")),
                 QStringLiteral("701:1000:%1,711:201:%1").arg(basis));
        const int row = fRowKey(recNo, 1);
        QCOMPARE(fPrice(row, fState(recNo), QStringLiteral(R"({%1, "totfactor": 900})").arg(fLoaded(row))),
                 QStringLiteral("ابتدا تسهیم هزینه کل سفارشات را حذف کنید."));
        pRestoreInstallation();
        QCOMPARE(fInstallationMessage(
                     QStringLiteral("UPDATE Tbl_Clr_DetailPrice SET TotFactor = 900 WHERE RefRecNo = %1")
                         .arg(row)),
                 QStringLiteral("ابتدا تسهیم هزینه کل سفارشات را حذف کنید."));
        pAs(Buyer);

        // Not another invoice's: the costs charged here are not offered to it, nor taken by it.
        const int other = fPriced();
        QCOMPARE(fUserMessage(QStringLiteral("SELECT count(*) FROM dbo.Fun_Buy_OrderCostRows(?)"), {other},
                              &offered),
                 QString());
        QCOMPARE(offered, QStringLiteral("0"));
        QCOMPARE(fSpread(other, 2, basis, fNull(), both),
                 QStringLiteral("هزینه انتخابی از هزینه های قابل انتخاب این سند نیست."));
        QCOMPARE(
            fSpread(
                recNo, 2, basis, fNull(),
                QStringLiteral(
                    R"([{"advertrecno": 701, "advertindex": 1013}, {"advertrecno": 701, "advertindex": 1013}])")),
            QStringLiteral("هزینه انتخابی بیش از یک بار انتخاب شده است."));

        QCOMPARE(fSpread(recNo, 2, basis, fNull(), fNull()), QString());
        QCOMPARE(fSnapshot(recNo), before);
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Buy_CostCarryOrderBuy")),
                 QStringLiteral("0"));
        QCOMPARE(fSpread(recNo, 2, basis, fNull(), fNull()),
                 QStringLiteral("رکورد در حال ویرایش در بانک اطلاعاتی موجود نمی باشد."));
    }

    // The costing's own spread of order costs over a warehouse receipt: under the receipt's pricing right,
    // into its actual prices and stock-card rows to the rial; while it lies over them the costing's price
    // save refuses a change; taken back, every column is as before.
    void receiptOrderCosts()
    {
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Clr_HeadDocument (Company, RecNo, DocumentNo, FiscalYear, DocumentDate, DayNo, "
            "IndexDocument, RNCellar, AutoPrice, IndexState, System) "
            "VALUES (1, 900, 900, '1403/01/01', '1403/02/01', 1, 1002, 500, 0, 2, 0);"
            "INSERT INTO Tbl_Clr_DetailDocument (Company, DRecNo, RefRecNo, Row, RNObject, PriValue, Value, "
            "DIndexDocument, DRNCellar, DIndexState) VALUES (1, 9001, 900, 1, 1, 1, 1, 1002, 500, 2), "
            "(1, 9002, 900, 2, 3, 2, 2, 1002, 500, 2)")));
        pAs(Keeper);
        for (const auto &[row, amount] : {std::pair{9001, 300}, std::pair{9002, 700}})
            QCOMPARE(fUserMessage(QStringLiteral("SELECT (Clr.SP_SavePrice(?, 2, 0, ?::jsonb)).RecNo"),
                                  {row, QStringLiteral(
                                            R"({"totfactor": "%1", "ratefactor": "1", "date": "1403/02/01"})")
                                            .arg(amount)}),
                     QString());
        const QString before = fSnapshot(900);
        const QString spread = QStringLiteral("SELECT dbo.SP_Buy_ApportionOrderCosts(900, ?, ?::jsonb)");
        const QString cost = QStringLiteral(R"([{"advertrecno": 701, "advertindex": 1013}])");
        // Not for a user who does not read receipts.
        pAs(Buyer);
        QCOMPARE(fUserMessage(spread, {2, cost}),
                 QStringLiteral("رکورد در حال ویرایش در بانک اطلاعاتی موجود نمی باشد."));
        pAs(Keeper);
        QCOMPARE(fUserMessage(spread, {2, cost}), QString());
        QCOMPARE(fFigures(900), QStringLiteral("600|600|0|300|600;1400|1400|0|700|1400"));
        const QString loaded =
            fValue(QStringLiteral("SELECT RecNo FROM Tbl_Clr_DetailPrice WHERE RefRecNo = 9001"));
        QCOMPARE(
            fUserMessage(QStringLiteral("SELECT (Clr.SP_SavePrice(9001, 2, ?, ?::jsonb, NULL,"
                                        " Main.Fun_RecordVersion('clr.price', 1, ARRAY[?::text]))).RecNo"),
                         {loaded,
                          QStringLiteral(R"({"totfactor": "200", "ratefactor": "1", "date": "1403/02/01"})"),
                          loaded}),
            QStringLiteral("ابتدا تسهیم هزینه کل سفارشات را حذف کنید."));
        QCOMPARE(fUserMessage(spread, {2, fNull()}), QString());
        QCOMPARE(fSnapshot(900), before);
    }

    // A receipt taken from an order's invoice is offered the costs bought for the orders behind its base
    // rows, and no others.
    void receiptFromAnOrderInvoice()
    {
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Clr.Tbl_HeadOrderBuy (Company, RecNo, IndexDocument, DocumentNo, DocumentDate, "
            "FiscalYear)"
            " VALUES (1, 610, 1166, 2, '1403/01/15', '1403/01/01');"
            "INSERT INTO Clr.Tbl_DetailOrderBuy (DRecNo, Company, RefRecNo, DIndexDocument, Row, RNObject, "
            "PriQty)"
            " VALUES (611, 1, 610, 1166, 1, 1, 1);"
            "INSERT INTO Tbl_Buy_DocumentsOrderBuy (Company, RefRecNo, IndexDocument, AdvertRecNo, "
            "AdvertIndex)"
            " VALUES (1, 700, 1013, 610, 1166);"
            "INSERT INTO Tbl_Clr_HeadDocument (Company, RecNo, DocumentNo, FiscalYear, DocumentDate, DayNo, "
            "IndexDocument, IndexBase, RNCellar, AutoPrice, IndexState, System) "
            "VALUES (1, 920, 920, '1403/01/01', '1403/02/01', 1, 1167, 1166, 500, 0, 2, 0),"
            " (1, 930, 930, '1403/01/01', '1403/02/01', 2, 1002, 1167, 500, 0, 2, 0);"
            "INSERT INTO Tbl_Clr_DetailDocument (Company, DRecNo, RefRecNo, Row, RNObject, PriValue, Value, "
            "DIndexDocument, DRNCellar, DIndexState, IndexAdvert, RecNoAdvert) VALUES "
            "(1, 9201, 920, 1, 1, 1, 1, 1167, 500, 2, 1166, 611), (1, 9301, 930, 1, 1, 1, 1, 1002, 500, 2, "
            "1167, 9201)")));
        pAs(Keeper);
        QString offered;
        QCOMPARE(fUserMessage(
                     QStringLiteral("SELECT string_agg(AdvertRecNo || ':' || trim_scale(SumTot), ',') FROM "
                                    "dbo.Fun_Buy_OrderCostRows(930)"),
                     {}, &offered),
                 QString());
        QCOMPARE(offered, QStringLiteral("701:1000"));
    }

    // Invoices of one purchase order: each takes its part of the order's costs by the basis over the
    // order's priced rows, all keep one basis, and a price of one stays while another carries the costs.
    void orderFamily()
    {
        const int first = fPriced();
        const int second = fPriced();
        // An order of six rows, three for each invoice, wholly received by them; the freight bought for it.
        QVERIFY(fRun(QStringLiteral("INSERT INTO Clr.Tbl_HeadOrderBuy (Company, RecNo, IndexDocument, "
                                    "DocumentNo, DocumentDate, FiscalYear)"
                                    " VALUES (1, 600, 1166, 1, '1403/01/15', '1403/01/01');"
                                    "INSERT INTO Clr.Tbl_DetailOrderBuy (DRecNo, Company, RefRecNo, "
                                    "DIndexDocument, Row, RNObject, PriQty)"
                                    " SELECT 600 + d.Row + CASE WHEN d.RefRecNo = %1 THEN 0 ELSE 3 END, 1, "
                                    "600, 1166, d.Row, d.RNObject,"
                                    " d.PriValue FROM Tbl_Clr_DetailDocument d WHERE d.RefRecNo IN (%1, %2);"
                                    "INSERT INTO Tbl_Buy_DocumentsOrderBuy (Company, RefRecNo, "
                                    "IndexDocument, AdvertRecNo, AdvertIndex)"
                                    " VALUES (1, 700, 1013, 600, 1166)")
                         .arg(first)
                         .arg(second)));
        QVERIFY(fRunReshaping(
            QStringLiteral("UPDATE Tbl_Clr_DetailDocument d SET IndexAdvert = 1166, RecNoAdvert = "
                           "600 + d.Row + CASE WHEN d.RefRecNo = %1 THEN 0 ELSE 3 END WHERE "
                           "d.RefRecNo IN (%1, %2); UPDATE Tbl_Clr_HeadDocument SET IndexBase = "
                           "1166 WHERE RecNo IN (%1, %2)")
                .arg(first)
                .arg(second)));
        const QString cost = QStringLiteral(R"([{"advertrecno": 701, "advertindex": 1013}])");
        pAs(Buyer);
        // Each invoice half of the quantities: 500 of the 1000, to the rial.
        QCOMPARE(fSpread(first, 2, 1, fNull(), cost), QString());
        QCOMPARE(
            fValue(QStringLiteral("SELECT trim_scale(sum(s.Share)) FROM Tbl_Buy_CostCarryOrderShare s WHERE "
                                  "s.RefRecNo = ?"),
                   {first}),
            QStringLiteral("500"));
        const int row = fRowKey(second, 1);
        QCOMPARE(fPrice(row, fState(second), QStringLiteral(R"({%1, "totfactor": 900})").arg(fLoaded(row))),
                 QStringLiteral("ابتدا تسهیم هزینه کل سفارشات را حذف کنید."));
        QCOMPARE(fSpread(second, 2, 2, fNull(), cost),
                 QStringLiteral("مبنای تسهیم فاکتور خرید های این  سفارش باید یکی باشد."));
        QCOMPARE(fSpread(second, 2, 1, fNull(), cost), QString());
        QCOMPARE(fValue(QStringLiteral("SELECT trim_scale(sum(s.Share)) FROM Tbl_Buy_CostCarryOrderShare s")),
                 QStringLiteral("1000"));
        // An order row not received yet: no spread until it is.
        QCOMPARE(fSpread(second, 2, 1, fNull(), fNull()), QString());
        QVERIFY(fRun(
            QStringLiteral("INSERT INTO Clr.Tbl_DetailOrderBuy (DRecNo, Company, RefRecNo, DIndexDocument, "
                           "Row, RNObject, PriQty) VALUES (607, 1, 600, 1166, 7, 1, 4)")));
        // (the message's leading blank goes with the server's prefix)
        QCOMPARE(fSpread(second, 2, 1, fNull(), cost),
                 QStringLiteral("تمام سفارش های فاکتور خرید و قیمت گذاری نشده است"));
    }
};

QTEST_GUILESS_MAIN(tst_BuyInvoiceAllocation)
#include "tst_buyinvoiceallocation.moc"
