#include "TestDatabase.h"
#include "UserRoles.h"
#include "costing/Unit_Clr_PriceData.h"
#include "data/Session.h"
#include "data/Unit_RecordVersion.h"
#include "documents/Unit_Clr_CellarDocumentsData.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <thread>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
constexpr int Cellar = 500;
constexpr int Average = 1;
constexpr int Fifo = 2;
constexpr int NoMethod = 3;
constexpr int Pricer = 3;
constexpr int Viewer = 4;     // reads receipts, prices nothing
constexpr int Outsider = 5;   // of company 2
constexpr int Spreadless = 6; // prices receipts, holds one of each pair of the spread's own rights

// A receipt (kind 1002) of rows of quantities qtys, items items (Average when empty), in state.
void pReceipt(int recNo, const QList<int> &qtys, int state = 2, const QList<int> &items = {},
              const QString &date = QStringLiteral("1403/02/01"), int kind = 1002, int cellar = Cellar)
{
    QVERIFY(
        fRun(QStringLiteral("INSERT INTO Tbl_Clr_HeadDocument (Company, RecNo, DocumentNo, FiscalYear, "
                            "DocumentDate, DayNo, IndexDocument, RNCellar, AutoPrice, IndexState, System) "
                            "VALUES (1, ?, ?, '1403/01/01', ?, ?, ?, ?, 0, ?, 0)"),
             {recNo, recNo, date, recNo, kind, cellar, state}));
    for (qsizetype i = 0; i < qtys.size(); ++i)
        QVERIFY(fRun(
            QStringLiteral("INSERT INTO Tbl_Clr_DetailDocument (Company, DRecNo, RefRecNo, Row, RNObject, "
                           "PriValue, Value, DIndexDocument, DRNCellar, DIndexState) "
                           "VALUES (1, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {recNo * 10 + int(i) + 1, recNo, int(i + 1), items.value(i, Average), qtys.at(i), qtys.at(i),
             kind, cellar, state}));
}

QVariantMap fActual(const QString &amount, const QVariantMap &more = {})
{
    QVariantMap v{{QStringLiteral("TotFactor"), amount},
                  {QStringLiteral("RateFactor"), QStringLiteral("1")},
                  {QStringLiteral("Date"), QStringLiteral("1403/02/01")}};
    for (auto it = more.begin(); it != more.end(); ++it)
        v.insert(it.key(), it.value());
    return v;
}

// The refusal a call ends in, empty when it went through.
QString fRefusal(const std::function<void()> &call)
{
    try {
        call();
    } catch (const SqlError &e) {
        return e.text;
    }
    return QString();
}

QString fRows(const QString &sql, const QVariantList &values = {})
{
    return fValue(QStringLiteral("SELECT string_agg(x::text, ' ') FROM (%1) s(x)").arg(sql), values);
}

// The server's message of a failed statement, without its level, detail and context.
QString fMessage(const QSqlError &error)
{
    QString text = error.databaseText().section(u'\n', 0, 0);
    text.remove(QRegularExpression(QStringLiteral("^ERROR:\\s+")));
    return text;
}

void pAs(int user, int company = 1)
{
    Session.CompanyCode = company;
    QCOMPARE(fConnectAs(company, user, Password), QString());
}
} // namespace

// Prices set by hand: saving and removing a price with its stock-card row, ranking, layer and states in one
// transaction; two users saving one row's price at once; the spread of freight and discounts summing to the
// amount; the one rule of an actual price's totals; the bulk quantity confirmation and its reversal; and what
// a user's role cannot do around them.
class tst_HandPricing : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        Session.FiscalYearStart = QStringLiteral("1403/01/01");
        Session.FiscalYearEnd = QStringLiteral("1403/12/29");
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (1, 'یک'), (2, 'دو');"
            "INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, StartFiscalYear, EndFiscalYear)"
            " VALUES (1, 1, '1403/01/01', '1403/12/29');"
            "INSERT INTO Tbl_Clr_DefineObject (RecNo, Company, CodeObject, NameObject, RNScruple, StylePrice)"
            " VALUES (1, 1, '1001', 'پیچ', 101, 1), (2, 1, '1002', 'مهره', 101, 2), (3, 1, '1003', 'واشر', "
            "101, 0);"
            "INSERT INTO Tbl_Clr_DefineCellar (RecNo, Company, CodeCellar, NameCellar, CodeFormal)"
            " VALUES (500, 1, '101', 'انبار الف', '001'), (501, 1, '102', 'انبار ب', '002')")));
        // Receipts 1002: view 1059, pricing 1063; confirmation 1268 and its reversal 1269, which takes the
        // system's count documents (1012, 1133) with their delete rights 1217 and 1222.
        pAddUser(Pricer, QStringLiteral("قیمت گذار"), Password,
                 {1059, 1063, 1268, 1269, 1214, 1219, 1084, 1217, 1222, 1249, 1250, 1254, 1255});
        // Receipts and pro formas (1167: view 2135, pricing 2134).
        pAddUser(Spreadless, QStringLiteral("بی تسهیم"), Password, {1059, 1063, 2135, 2134, 1249, 1255});
        pAddUser(Viewer, QStringLiteral("بیننده"), Password, {1059});
        pAddUser(Outsider, QStringLiteral("دیگری"), Password, {1059, 1063, 1268}, 2);
        QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Clr_PermissionCellar (RecNo, Company, RNCellar, UserID, "
                                    "ConfValue, NotConfValue, Show_Pricing) VALUES (1, 1, 500, 3, 1, 1, 1), "
                                    "(2, 1, 501, 3, 0, 0, 0)")));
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
        Session.CompanyCode = 1;
        QVERIFY(
            fRunAsSteps(QStringLiteral("DELETE FROM Tbl_Clr_CostCarry; DELETE FROM Tbl_Clr_CostDiscount;"
                                       "DELETE FROM Tbl_Clr_SubCardex; DELETE FROM Tbl_Clr_CardexObject;"
                                       "DELETE FROM Tbl_Clr_DetailPrice; DELETE FROM Tbl_Clr_DetailDocument;"
                                       "DELETE FROM Tbl_Clr_HeadDocument; DELETE FROM Clr.Tbl_Stock;")));
    }

    // A document-wide amount spread over the rows' actual prices adds up to it exactly, the largest
    // remainders taking the rials left; rows with a freight or discount of their own take none.
    void spread_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("basis");
        QTest::addColumn<QList<int>>("qtys");
        QTest::addColumn<QStringList>("amounts");
        QTest::addColumn<QString>("own"); // the row with its own freight or discount (0: none)
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("shares");
        const int freight = int(SpreadMode::Freight);
        const int discount = int(SpreadMode::Discount);
        const QStringList thousands{QStringLiteral("1000"), QStringLiteral("1000"), QStringLiteral("1000")};
        QTest::newRow("equal, a rial left") << freight << 3 << QList<int>{1, 1, 1} << thousands << "0"
                                            << "1000"
                                            << "334 333 333";
        QTest::newRow("by quantity, equal rows") << freight << 1 << QList<int>{1, 1, 1} << thousands << "0"
                                                 << "1000"
                                                 << "334 333 333";
        QTest::newRow("by quantity, weighted")
            << freight << 1 << QList<int>{5, 15} << thousands.mid(0, 2) << "0"
            << "1000"
            << "250 750";
        QTest::newRow("equally, weighted rows")
            << freight << 3 << QList<int>{5, 15} << thousands.mid(0, 2) << "0"
            << "1000"
            << "500 500";
        QTest::newRow("remainders to the largest parts")
            << freight << 1 << QList<int>{1, 2, 4} << thousands << "0"
            << "100"
            << "14 29 57";
        QTest::newRow("a row of quantity 0") << freight << 1 << QList<int>{0, 2, 1} << thousands << "0"
                                             << "100"
                                             << "0 67 33";
        QTest::newRow("by amount") << discount << 2 << QList<int>{1, 1, 1}
                                   << QStringList{QStringLiteral("1000"), QStringLiteral("2000"),
                                                  QStringLiteral("0.5")}
                                   << "0"
                                   << "301"
                                   << "100 201 0";
        QTest::newRow("own freight left out") << freight << 1 << QList<int>{1, 1, 1} << thousands << "2"
                                              << "1000"
                                              << "500 500";
    }

    void spread()
    {
        QFETCH(int, mode);
        QFETCH(int, basis);
        QFETCH(QList<int>, qtys);
        QFETCH(QStringList, amounts);
        QFETCH(QString, own);
        QFETCH(QString, total);
        QFETCH(QString, shares);
        pReceipt(1, qtys);
        pAs(Pricer);
        for (qsizetype i = 0; i < qtys.size(); ++i) {
            QVariantMap more;
            if (own.toInt() == i + 1)
                more.insert(mode == int(SpreadMode::Freight) ? QStringLiteral("CostCarry")
                                                             : QStringLiteral("RialDiscount"),
                            QStringLiteral("200"));
            PriceData::fSave(10 + int(i) + 1, PriceKind::Actual, 0, fActual(amounts.at(i), more));
        }
        const QString before = fValue(QStringLiteral("SELECT sum(SumTot) FROM Tbl_Clr_DetailPrice"));
        const QStringList got = PriceData::fSpread(1, SpreadMode(mode), SpreadBasis(basis), total);
        QCOMPARE(got.join(u' '), shares);
        const QString column = mode == int(SpreadMode::Freight) ? QStringLiteral("CostCarryGeneric")
                                                                : QStringLiteral("RialDiscountGeneric");
        QCOMPARE(fValue(QStringLiteral("SELECT trim_scale(sum(%1)) FROM Tbl_Clr_DetailPrice").arg(column)),
                 total);
        // Each row's value moved by its share; its card row and the part it adds follow.
        QCOMPARE(
            fValue(QStringLiteral("SELECT trim_scale(sum(SumTot) - (?::numeric)) FROM Tbl_Clr_DetailPrice"),
                   {before}),
            mode == int(SpreadMode::Freight) ? total : QStringLiteral("-") + total);
        QCOMPARE(
            fValue(QStringLiteral("SELECT count(*) FROM Tbl_Clr_DetailPrice p JOIN Tbl_Clr_CardexObject c "
                                  "ON c.Company = p.Company AND c.RefPrice = p.RecNo WHERE c.Tot <> p.Tot OR "
                                  "p.Tot <> p.SumTot")),
            QStringLiteral("0"));
        // Spread again as it is, then taken back: the values as before.
        PriceData::fSpread(1, SpreadMode(mode), SpreadBasis(basis), total);
        QCOMPARE(fValue(QStringLiteral("SELECT trim_scale(sum(%1)) FROM Tbl_Clr_DetailPrice").arg(column)),
                 total);
        PriceData::fSpread(1, SpreadMode(mode), SpreadBasis(basis), QString());
        QCOMPARE(fValue(QStringLiteral("SELECT sum(SumTot) = ?::numeric FROM Tbl_Clr_DetailPrice"), {before}),
                 QStringLiteral("true"));
    }

    // A discount and its tax: the spread works out the tax on the net of the share by the same rule as the
    // window's totals; taking the discount back takes that tax along.
    void discountTax()
    {
        pReceipt(1, {2, 2});
        pAs(Pricer);
        const QVariantMap taxed{{QStringLiteral("Tax"), QStringLiteral("9")}};
        const SavedPrice first =
            PriceData::fSave(11, PriceKind::Actual, 0, fActual(QStringLiteral("1000"), taxed));
        QCOMPARE(first.RialTax, QStringLiteral("90"));
        PriceData::fSave(12, PriceKind::Actual, 0, fActual(QStringLiteral("3000"), taxed));
        QCOMPARE(PriceData::fSpread(1, SpreadMode::Discount, SpreadBasis::Amount, QStringLiteral("400"))
                     .join(u' '),
                 QStringLiteral("100 300"));
        QCOMPARE(fRows(QStringLiteral("SELECT trim_scale(SumTot) || '/' || trim_scale(RialTax) FROM "
                                      "Tbl_Clr_DetailPrice ORDER BY RefRecNo")),
                 QStringLiteral("900/81 2700/243"));
        // The window's totals of the stored row give what the spread stored.
        QVariantMap stored = fActual(QStringLiteral("1000"), taxed);
        stored.insert(QStringLiteral("RialDiscountGeneric"), QStringLiteral("100"));
        const QVariantMap totals = PriceData::fTotals(stored);
        QCOMPARE(totals.value(QStringLiteral("SumTot")).toString(), QStringLiteral("900"));
        QCOMPARE(totals.value(QStringLiteral("RialTax")).toString(), QStringLiteral("81"));
        QCOMPARE(totals.value(QStringLiteral("SumTotal")).toString(), QStringLiteral("981"));
        // The actual price is not changed under the spread.
        QCOMPARE(fRefusal([&] {
                     PriceData::fSave(
                         11, PriceKind::Actual, first.RecNo, fActual(QStringLiteral("1200")),
                         fRecordVersion(QStringLiteral("clr.price"), {QString::number(first.RecNo)}));
                 }),
                 QStringLiteral("ابتدا تسهیم تخفیف را حذف کنید."));
        PriceData::fSpread(1, SpreadMode::Discount, SpreadBasis::Amount, QString());
        QCOMPARE(fRows(QStringLiteral("SELECT trim_scale(SumTot) || '/' || trim_scale(RialTax) || '/' || "
                                      "trim_scale(Tot) FROM Tbl_Clr_DetailPrice ORDER BY RefRecNo")),
                 QStringLiteral("1000/90/1000 3000/270/3000"));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Clr_CostDiscount")), QStringLiteral("0"));
    }

    // The rule of an actual price's totals: the percent discount in rials, tax and duty on the net of every
    // discount (a typed tax kept at 0 %), SumTot without tax and duty, the grand total with them less
    // deductions.
    void totals_data()
    {
        QTest::addColumn<QVariantMap>("typed");
        QTest::addColumn<QString>("expected"); // RialCentDiscount SumTot RialTax RialToll SumTotal
        QTest::newRow("percent discount")
            << QVariantMap{{"TotFactor", "1000.4"}, {"CentDiscount", "10"}} << "100 900 0 0 900";
        QTest::newRow("typed tax kept at 0 %")
            << QVariantMap{{"TotFactor", "1000"}, {"RialTax", "55"}} << "0 1000 55 0 1055";
        QTest::newRow("tax and duty on the net")
            << QVariantMap{{"TotFactor", "1000"}, {"RialDiscount", "100"}, {"Tax", "9"},
                           {"Toll", "1"},         {"CostCarry", "50"},     {"StatutoryDeductions", "20"}}
            << "0 950 81 9 1020";
    }

    void totals()
    {
        QFETCH(QVariantMap, typed);
        QFETCH(QString, expected);
        pAs(Pricer);
        const QVariantMap t = PriceData::fTotals(typed);
        QStringList got;
        for (const char *key : {"RialCentDiscount", "SumTot", "RialTax", "RialToll", "SumTotal"})
            got << QString::number(t.value(QLatin1String(key)).toDouble(), 'g', 12);
        QCOMPARE(got.join(u' '), expected);
    }

    // The first price of a confirmed row makes its stock-card row (not yet priced) in its place among the
    // item's card rows and prices row and header; removing it puts everything back. A FIFO item's
    // correction has its layer record marked as a correction.
    void saveAndRemove()
    {
        pReceipt(1, {4}, 2, {Average}, QStringLiteral("1403/01/10"));
        pReceipt(2, {3}, 2, {Average}, QStringLiteral("1403/03/10"));
        pReceipt(3, {2}, 2, {Average}, QStringLiteral("1403/02/01"));
        pAs(Pricer);
        PriceData::fSave(
            11, PriceKind::Actual, 0,
            fActual(QStringLiteral("400"), {{QStringLiteral("Date"), QStringLiteral("1403/01/10")}}));
        PriceData::fSave(
            21, PriceKind::Actual, 0,
            fActual(QStringLiteral("300"), {{QStringLiteral("Date"), QStringLiteral("1403/03/10")}}));
        const SavedPrice saved = PriceData::fSave(31, PriceKind::Actual, 0, fActual(QStringLiteral("200")));
        QCOMPARE(saved.RowState, 3);
        const QString ranks =
            QStringLiteral("SELECT RefDRecNo || ':' || Ranking || ':' || IsPrice || ':' || "
                           "trim_scale(PriValue) FROM Tbl_Clr_CardexObject ORDER BY Ranking");
        QCOMPARE(fRows(ranks), QStringLiteral("11:1:0:4 31:2:0:2 21:3:0:3"));
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT IndexState || '/' || PricerID FROM Tbl_Clr_HeadDocument WHERE RecNo = 3")),
                 QStringLiteral("3/3"));
        // Edited: the same card row and place, the new value, waiting for the run again.
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Clr_CardexObject SET IsPrice = 1 WHERE RefDRecNo = 31")));
        PriceData::fSave(31, PriceKind::Actual, saved.RecNo, fActual(QStringLiteral("260")),
                         fRecordVersion(QStringLiteral("clr.price"), {QString::number(saved.RecNo)}));
        QCOMPARE(fRows(QStringLiteral("SELECT trim_scale(Tot) || ':' || IsPrice || ':' || Ranking FROM "
                                      "Tbl_Clr_CardexObject WHERE RefDRecNo = 31")),
                 QStringLiteral("260:0:2"));
        QCOMPARE(PriceData::fDelete(saved.RecNo), 2);
        QCOMPARE(fRows(ranks), QStringLiteral("11:1:0:4 21:2:0:3"));
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT IndexState || '/' || PricerID FROM Tbl_Clr_HeadDocument WHERE RecNo = 3")),
                 QStringLiteral("2/0"));

        // FIFO: the actual price opens the layer; a correction once it is priced, marked as one.
        pRestoreInstallation();
        pReceipt(4, {5}, 2, {Fifo});
        pAs(Pricer);
        const SavedPrice fifo = PriceData::fSave(41, PriceKind::Actual, 0, fActual(QStringLiteral("500")));
        QCOMPARE(fRefusal([&] {
                     PriceData::fSave(
                         41, PriceKind::Repair, 0,
                         fActual(QStringLiteral("600"), {{QStringLiteral("Des"), QStringLiteral("x")}}));
                 }),
                 QStringLiteral("امکان تغییر مبلغ واقعی وجود دارد"));
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Clr_CardexObject SET IsPrice = 1 WHERE RefPrice = ?"),
                     {fifo.RecNo}));
        const SavedPrice repair =
            PriceData::fSave(41, PriceKind::Repair, 0,
                             fActual(QStringLiteral("600"), {{QStringLiteral("Des"), QStringLiteral("x")}}));
        QCOMPARE(repair.Tot, QStringLiteral("100"));
        // The correction comes after the price it corrects.
        QCOMPARE(fRows(QStringLiteral(
                     "SELECT IndexKind || ':' || Ranking FROM Tbl_Clr_CardexObject WHERE RefDRecNo "
                     "= 41 ORDER BY Ranking")),
                 QStringLiteral("2:1 3:2"));
        QCOMPARE(fRows(QStringLiteral(
                     "SELECT trim_scale(s.PriQty) || ':' || trim_scale(s.Tot) || ':' || s.IsRepair "
                     "|| ':' || s.Ratio FROM Tbl_Clr_SubCardex s JOIN Tbl_Clr_CardexObject c ON "
                     "c.Company = s.Company AND c.RecNo = s.RefCardex ORDER BY c.IndexKind")),
                 QStringLiteral("5:500:0:1 0:100:1:1"));
        // A posted price stays as it is.
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Clr_CardexObject SET AdvertNo = 7 WHERE RefPrice = ?"),
                     {repair.RecNo}));
        QCOMPARE(fRefusal([&] { PriceData::fDelete(repair.RecNo); }),
                 QStringLiteral("امکان حذف به دلیل صدور سند حسابداری وجود ندارد."));
    }

    // No price is dated before the item's last pricing by the run in the warehouse (the day after it when it
    // lies after the document); a later one passes.
    void lastPricingDate()
    {
        pReceipt(1, {4});
        QVERIFY(fRun(
            QStringLiteral("INSERT INTO Tbl_Clr_CardexObject (Company, RecNo, RefDRecNo, RNObject, RNCellar, "
                           "Date, DocumentDate, PriValue, Tot, IsPrice) VALUES (1, 1, 999, 1, 500, "
                           "'1403/03/01', '1403/03/01', 1, 10, 1)")));
        pAs(Pricer);
        QVariantMap survey{{QStringLiteral("Date"), QStringLiteral("1403/03/01")},
                           {QStringLiteral("Rate"), QStringLiteral("100")},
                           {QStringLiteral("SumTot"), QStringLiteral("400")}};
        QCOMPARE(
            fRefusal([&] { PriceData::fSave(11, PriceKind::Survey, 0, survey); }),
            QStringLiteral("تاریخ  باید بزرگتر یا مساوی تاریخ آخرین قیمت گذاری \"1403/03/02 انبار : انبار "
                           "الف\" باشد."));
        survey.insert(QStringLiteral("Date"), QStringLiteral("1403/03/02"));
        QCOMPARE(PriceData::fSave(11, PriceKind::Survey, 0, survey).SumTot, QStringLiteral("400"));
    }

    // An estimate does not stand in the way of the actual price, which adds the rest of the row's value.
    void estimateThenActual()
    {
        pReceipt(1, {4});
        pAs(Pricer);
        const SavedPrice survey = PriceData::fSave(11, PriceKind::Survey, 0,
                                                   {{QStringLiteral("Date"), QStringLiteral("1403/02/01")},
                                                    {QStringLiteral("Rate"), QStringLiteral("100")},
                                                    {QStringLiteral("SumTot"), QStringLiteral("400")}});
        QCOMPARE(survey.Tot, QStringLiteral("400"));
        const SavedPrice actual = PriceData::fSave(11, PriceKind::Actual, 0, fActual(QStringLiteral("520")));
        QCOMPARE(actual.Tot, QStringLiteral("120"));
        QCOMPARE(fValue(QStringLiteral("SELECT trim_scale(sum(Tot)) FROM Tbl_Clr_DetailPrice")),
                 QStringLiteral("520"));
        // The card counts the row's quantity once.
        QCOMPARE(fValue(QStringLiteral("SELECT trim_scale(sum(PriValue)) FROM Tbl_Clr_CardexObject")),
                 QStringLiteral("4"));
    }

    // While a posting run holds a row's stock-card row, its price is neither entered nor removed, and the
    // pricing run leaves the item alone, naming it; once the holding session is gone, all go on.
    void postingHoldsTheRow()
    {
        pReceipt(1, {4});
        pAs(Pricer);
        PriceData::fSave(11, PriceKind::Actual, 0, fActual(QStringLiteral("400")));
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Clr.Tbl_TempAccountingCardex (Company, RecNo, Tot, RefDRecNo, UserID, SessionKey)"
            " SELECT c.Company, c.RecNo, c.Tot, c.RefDRecNo, 9, Main.Fun_SessionKey()"
            " FROM Tbl_Clr_CardexObject c WHERE c.Company = 1 AND c.RefDRecNo = 11")));
        pAs(Pricer);
        const QString price =
            fValue(QStringLiteral("SELECT RecNo FROM Tbl_Clr_DetailPrice WHERE RefRecNo = 11"));
        const QString held = QStringLiteral("در فرم صدور سند حسابداری انتخاب شده است");
        const QString edit = PriceData::fEditRefusal(11, PriceKind::Actual, price.toInt());
        QVERIFY2(
            edit.endsWith(QStringLiteral("امکان ويرايش به دلیل باز بودن فرم صدور سند حسابداری وجود ندارد.")),
            qPrintable(edit));
        const QString removal = fRefusal([&] { PriceData::fDelete(price.toInt()); });
        QVERIFY2(
            removal.endsWith(QStringLiteral("امکان حذف به دلیل باز بودن فرم صدور سند حسابداری وجود ندارد.")),
            qPrintable(removal));
        pRestoreInstallation();
        const QString run =
            fValue(QStringLiteral("SELECT BreakPricing::text || AllMessages FROM Clr.SP_PriceItem(?, ?, "
                                  "'1403/12/29', true, 1)"),
                   {Cellar, Average});
        QVERIFY2(run.startsWith(QStringLiteral("true")) && run.endsWith(held), qPrintable(run));
        // the holding session gone, while a live backend (this one) has its process number
        QVERIFY(fRun(QStringLiteral("UPDATE Clr.Tbl_TempAccountingCardex SET SessionKey = "
                                    "split_part(SessionKey, '@', 1) || '@20000101000000000000'")));
        pAs(Pricer);
        QCOMPARE(fRefusal([&] { PriceData::fDelete(price.toInt()); }), QString());
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral("DELETE FROM Clr.Tbl_TempAccountingCardex")));
    }

    // Two users save a new actual price of one row at once: the second waits for the first's row lock and
    // is then told another user priced it; one price row stands.
    void twoUsersAtOnce()
    {
        pReceipt(1, {4});
        pAs(Pricer);
        QSqlDatabase main = QSqlDatabase::database(Connection::Main);
        QVERIFY(main.transaction());
        PriceData::fSave(11, PriceKind::Actual, 0, fActual(QStringLiteral("400")));
        QString second;
        std::thread racer([&] {
            {
                if (!fConnectAs(1, Pricer, Password, QStringLiteral("racer")).isEmpty()) return;
                QSqlQuery q(QSqlDatabase::database(QStringLiteral("racer")));
                second = q.exec(QStringLiteral("SELECT RecNo FROM Clr.SP_SavePrice(11, 2, 0, "
                                               "'{\"totfactor\": \"500\", \"ratefactor\": \"1\"}')"))
                             ? QStringLiteral("saved")
                             : fMessage(q.lastError());
            }
            QSqlDatabase::removeDatabase(QStringLiteral("racer"));
        });
        const bool waiting = fAwaitLockWait();
        QVERIFY(waiting);
        QVERIFY(main.commit());
        racer.join();
        QCOMPARE(second, QStringLiteral("کاربر دیگری در حال قیمت گذاری سند می باشد، لطفا بعدا امتحان کنید!"));
        QCOMPARE(fRows(QStringLiteral("SELECT trim_scale(Tot) FROM Tbl_Clr_DetailPrice")),
                 QStringLiteral("400"));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Clr_CardexObject")), QStringLiteral("1"));
    }

    // What a user's role cannot do around prices: the server refuses it whatever the window allows.
    void refusals_data()
    {
        QTest::addColumn<int>("user");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("price without the kind's pricing right")
            << Viewer << "SELECT Clr.SP_SavePrice(11, 2, 0, '{\"totfactor\": \"5\"}')"
            << "کاربر اجازه اين عمل را ندارد";
        QTest::newRow("another company's row")
            << Outsider << "SELECT Clr.SP_SavePrice(11, 2, 0, '{\"totfactor\": \"5\"}', 1)"
            << "رکورد در حال ویرایش در بانک اطلاعاتی موجود نمی باشد.";
        QTest::newRow("an item without a pricing method")
            << Pricer << "SELECT Clr.SP_SavePrice(12, 2, 0, '{\"totfactor\": \"5\"}')"
            << "روش قیمت گذاری مشخص نشده است! روش کالا را در «کالا» > «روشهاي قيمت گذاري» انتخاب کنید.";
        QTest::newRow("another company's currency")
            << Pricer << "SELECT Clr.SP_SavePrice(11, 2, 0, '{\"totfactor\": \"5\", \"refvaluta\": 99}')"
            << "ارز نامعتبر مي باشد.";
        QTest::newRow("a price row written directly") << Pricer
                                                      << "INSERT INTO Tbl_Clr_DetailPrice (RecNo, Company, "
                                                         "RefRecNo, IndexKind, Tot) VALUES (9, 1, 11, 2, 5)"
                                                      << "permission denied for table tbl_clr_detailprice";
        QTest::newRow("a spread written directly")
            << Pricer << "INSERT INTO Tbl_Clr_CostCarry VALUES (9, 1, 1, 5, 1)"
            << "permission denied for table tbl_clr_costcarry";
        QTest::newRow("the card's state changed directly")
            << Pricer << "UPDATE Tbl_Clr_CardexObject SET IsPrice = 1"
            << "permission denied for table tbl_clr_cardexobject";
        QTest::newRow("the internal card writer")
            << Pricer << "SELECT Clr.SP_ObjectPriceManualSave(1, 3, 1, 2, true)"
            << "permission denied for function sp_objectpricemanualsave";
        QTest::newRow("a spread without the pricing right")
            << Viewer << "SELECT Clr.SP_Apportion(1, 1, 1, 100)"
            << "کاربر اجازه اين عمل را ندارد";
        QTest::newRow("order costs spread without both the spread's rights")
            << Spreadless << "SELECT dbo.SP_Buy_ApportionOrderCosts(1, 1, '[]')"
            << "کاربر اجازه اين عمل را ندارد";
        QTest::newRow("confirmation without its right")
            << Viewer
            << "SELECT Clr.SP_ConfirmValue('1403/12/29', '1403/01/01', '[{\"RNCellar\": 500, "
               "\"IndexDocument\": 1002}]')"
            << "کاربر اجازه اين عمل را ندارد";
        QTest::newRow("confirmation of a warehouse without the flag")
            << Pricer
            << "SELECT Clr.SP_ConfirmValue('1403/12/29', '1403/01/01', '[{\"RNCellar\": 501, "
               "\"IndexDocument\": 1002}]')"
            << "کاربر اجازه تایید انبار \"102 انبار ب\" را ندارد.";
        QTest::newRow("reversal of a warehouse without the flag")
            << Pricer
            << "SELECT Clr.SP_CancelConfirmValue('1403/01/01', '1403/01/01', '[{\"RNCellar\": 501, "
               "\"IndexDocument\": 1002}]')"
            << "کاربر اجازه برگشت از تایید انبار \"102 انبار ب\" را ندارد.";
        QTest::newRow("the rights check bypassed by a setting")
            << Viewer << "SELECT set_config('tarvanel.user_id', '3', false), Clr.SP_SavePrice(11, 2, 0, '{}')"
            << "کاربر اجازه اين عمل را ندارد";
    }

    void refusals()
    {
        QFETCH(int, user);
        QFETCH(QString, sql);
        QFETCH(QString, refusal);
        pReceipt(1, {4, 4}, 2, {Average, NoMethod});
        pAs(user, user == Outsider ? 2 : 1);
        QSqlQuery q(QSqlDatabase::database(Connection::Main));
        QVERIFY(!q.exec(sql));
        QCOMPARE(fMessage(q.lastError()), refusal);
        pRestoreInstallation();
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Clr_DetailPrice")), QStringLiteral("0"));
        QCOMPARE(fValue(QStringLiteral("SELECT string_agg(IndexState::text, ',') FROM Tbl_Clr_HeadDocument")),
                 QStringLiteral("2"));
    }

    // The spread's own rights, both of a pair: to spread over a receipt or a pro forma, and to take a
    // receipt's spread back; a pro forma's is taken back under its pricing right alone.
    void spreadRights_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("total"); // empty: take back
        QTest::addColumn<QString>("refusal");
        const QString denied = QStringLiteral("کاربر اجازه اين عمل را ندارد");
        QTest::newRow("receipt spread") << 1002 << "100" << denied;
        QTest::newRow("receipt take-back") << 1002 << "" << denied;
        QTest::newRow("pro forma spread") << 1167 << "100" << denied;
        QTest::newRow("pro forma take-back") << 1167 << ""
                                             << "رکورد در حال ویرایش در بانک اطلاعاتی موجود نمی باشد.";
    }

    void spreadRights()
    {
        QFETCH(int, kind);
        QFETCH(QString, total);
        QFETCH(QString, refusal);
        pReceipt(1, {4}, 2, {}, QStringLiteral("1403/02/01"), kind);
        pAs(Spreadless);
        QSqlQuery q(QSqlDatabase::database(Connection::Main));
        q.prepare(QStringLiteral("SELECT Clr.SP_Apportion(1, 1, 1, ?::numeric)"));
        q.addBindValue(total.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(total));
        QVERIFY(!q.exec());
        QCOMPARE(fMessage(q.lastError()), refusal);
    }

    // What the item cost before the row: the newest priced receipt before the document (the same date with a
    // lower day number counts, a higher one or an unpriced row does not), its rates counting its quantity
    // once whatever its price rows, and the last issue's rate from its card rows.
    void referenceFigures()
    {
        pReceipt(1, {10}, 3, {Average}, QStringLiteral("1403/01/10"));
        pReceipt(2, {4}, 3, {Average}, QStringLiteral("1403/01/20"));
        pReceipt(3, {8}, 2, {Average}, QStringLiteral("1403/01/05"));
        pReceipt(4, {5}, 3, {Average}, QStringLiteral("1403/01/08"), 1122);
        pReceipt(9, {1}, 2, {Average}, QStringLiteral("1403/01/20"));
        QVERIFY(fRunReshaping(QStringLiteral(
            "UPDATE Tbl_Clr_HeadDocument SET DayNo = CASE RecNo WHEN 2 THEN 9 WHEN 9 THEN 5 ELSE DayNo END;"
            "INSERT INTO Tbl_Clr_DetailPrice (RecNo, Company, RefRecNo, IndexKind, TotFactor, Tot) VALUES "
            "(1, 1, 11, 2, 1000, 1200), (2, 1, 11, 3, NULL, 100), (3, 1, 21, 2, 800, 800), (4, 1, 31, 2, "
            "999, 999);"
            "INSERT INTO Tbl_Clr_CardexObject (Company, RecNo, RefDRecNo, RNObject, RNCellar, PriValue, Tot, "
            "IsPrice) "
            "VALUES (1, 1, 41, 1, 500, 5, 550, 1)")));
        pAs(Pricer);
        QCOMPARE(PriceData::fReference(91).join(u' '), QStringLiteral("100 0  130 110 0 "));
        // The sale price announcement of the row's item and unit: the newest confirmed one starting by the
        // document's date.
        pRestoreInstallation();
        // Declared and confirmed in date order (a later declaration stops an earlier one's confirmation).
        for (const auto &[head, start, rates] :
             {std::tuple{1, "1403/01/01", "(1, 5000, 1, 2)"}, std::tuple{2, "1403/01/20", "(2, 6500, 1, 2)"},
              std::tuple{4, "1403/01/20", "(3, 7000, 1, 1)"}, std::tuple{3, "1403/01/21", "(4, 9000, 1, 2)"}})
            QVERIFY(fRunAsSteps(
                QStringLiteral(
                    "INSERT INTO Sal.Tbl_HeadSalePrice (Company, RecNo, FiscalYear, DocumentNo, StartDate, "
                    "RefValuta, RefIssuant) VALUES (1, %1, '1403/01/01', %1, '%2', 1, 1);"
                    "INSERT INTO Sal.Tbl_DetailSalePrice (Company, DRecNo, RefRecNo, Row, RefObject, "
                    "RefScruple, "
                    "LowQty, HighQty, Rate) SELECT 1, x.DRecNo, %1, x.DRecNo, o.RecNo, o.RNScruple, x.Low, "
                    "x.Low + 99, x.Rate FROM Tbl_Clr_DefineObject o, (VALUES %3) x(DRecNo, Rate, Low, State) "
                    "WHERE o.Company = 1 AND o.RecNo = %4;"
                    "UPDATE Sal.Tbl_HeadSalePrice SET IndexStatus = 2 WHERE RecNo = %1 AND EXISTS (SELECT 1 "
                    "FROM "
                    "(VALUES %3) x(DRecNo, Rate, Low, State) WHERE x.State = 2);"
                    "UPDATE Sal.Tbl_DetailSalePrice d SET DIndexStatus = x.State FROM (VALUES %3) "
                    "x(DRecNo, Rate, Low, State) WHERE d.DRecNo = x.DRecNo AND x.State = 2")
                    .arg(head)
                    .arg(QLatin1String(start), QLatin1String(rates))
                    .arg(Average)));
        pAs(Pricer);
        QCOMPARE(PriceData::fReference(91).join(u' '), QStringLiteral("100 0  130 110 0 6500"));
    }

    // Bulk confirmation: temporary rows of the ticked warehouses and kinds up to the date become confirmed,
    // or priced when their price rows total anything (negative too); the headers follow. Its reversal takes
    // them back from a date and removes the system's count documents, unless that drives an item below zero.
    void confirmValue()
    {
        pReceipt(1, {4, 4}, 1, {Average, Average}, QStringLiteral("1403/02/01"));
        pReceipt(2, {4}, 1, {Average}, QStringLiteral("1403/02/05"));
        pReceipt(3, {4}, 1, {Average}, QStringLiteral("1403/05/01"));
        pReceipt(4, {4}, 1, {Average}, QStringLiteral("1403/02/01"), 1002, 501);
        QVERIFY(
            fRun(QStringLiteral("INSERT INTO Tbl_Clr_DetailPrice (RecNo, Company, RefRecNo, IndexKind, Tot) "
                                "VALUES (1, 1, 12, 2, -5), (2, 1, 21, 2, 300)")));
        pAs(Pricer);
        const QList<QPair<int, int>> pairs{{Cellar, 1002}};
        QCOMPARE(PriceData::fConfirmValue(QStringLiteral("1403/03/01"), pairs, false), 3);
        QCOMPARE(fRows(QStringLiteral(
                     "SELECT DRecNo || ':' || DIndexState FROM Tbl_Clr_DetailDocument ORDER BY DRecNo")),
                 QStringLiteral("11:2 12:3 21:3 31:1 41:1"));
        QCOMPARE(
            fRows(QStringLiteral("SELECT RecNo || ':' || IndexState || ':' || coalesce(SeconderID, 0) FROM "
                                 "Tbl_Clr_HeadDocument ORDER BY RecNo")),
            QStringLiteral("1:2:3 2:3:3 3:1:0 4:1:0"));
        // Taken back from a date: hand-priced rows without card rows go back; a closing document refuses.
        QCOMPARE(PriceData::fConfirmValue(QStringLiteral("1403/02/03"), pairs, true), 1);
        QCOMPARE(fRows(QStringLiteral(
                     "SELECT RecNo || ':' || IndexState FROM Tbl_Clr_HeadDocument ORDER BY RecNo")),
                 QStringLiteral("1:2 2:1 3:1 4:1"));
        // A row a sale document of the year was made from stays confirmed.
        QCOMPARE(PriceData::fConfirmValue(QStringLiteral("1403/03/01"), pairs, false), 1);
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Sal.Tbl_HeadDocument (Company, RecNo, FiscalYear) VALUES (1, 900, '1403/01/01');"
            "INSERT INTO Sal.Tbl_DetailDocument (Company, DRecNo, RefRecNo, RecNoAdvert, IndexAdvert) "
            "VALUES (1, 901, 900, 21, 1002)")));
        pAs(Pricer);
        QCOMPARE(PriceData::fConfirmValue(QStringLiteral("1403/02/03"), pairs, true), 0);
        QCOMPARE(fRows(QStringLiteral(
                     "SELECT RecNo || ':' || IndexState FROM Tbl_Clr_HeadDocument ORDER BY RecNo")),
                 QStringLiteral("1:2 2:3 3:1 4:1"));
        pRestoreInstallation();
        QVERIFY(fRunAsSteps(QStringLiteral("DELETE FROM Sal.Tbl_DetailDocument WHERE DRecNo = 901; "
                                           "DELETE FROM Sal.Tbl_HeadDocument WHERE RecNo = 900")));
        pAs(Pricer);

        // A system surplus whose removal leaves the item below zero: refused, nothing removed.
        pRestoreInstallation();
        pReceipt(5, {6}, 2, {Average}, QStringLiteral("1403/06/01"), 1012);
        QVERIFY(fRunReshaping(QStringLiteral("UPDATE Tbl_Clr_HeadDocument SET System = 1 WHERE RecNo = 5")));
        pReceipt(6, {20}, 2, {Average}, QStringLiteral("1403/06/02"), 1133);
        pAs(Pricer);
        const QList<QPair<int, int>> counts{{Cellar, 1012}, {Cellar, 1133}};
        QCOMPARE(fRefusal([&] { PriceData::fConfirmValue(QStringLiteral("1403/06/01"), counts, true); }),
                 QStringLiteral(
                     "با حذف اسناد انبارگردانی بعد از تاریخ '1403/06/01' کالای پیچ دارای مانده منفی می شود : "
                     "مانده واحد اصلی -4 مانده واحد فرعی :0"));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Clr_HeadDocument WHERE RecNo = 5")),
                 QStringLiteral("1"));
        pRestoreInstallation();
        QVERIFY(fRunAsSteps(QStringLiteral("DELETE FROM Tbl_Clr_DetailDocument WHERE RefRecNo = 6; "
                                           "DELETE FROM Tbl_Clr_HeadDocument WHERE RecNo = 6")));
        pAs(Pricer);
        PriceData::fConfirmValue(QStringLiteral("1403/06/01"), counts, true);
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Clr_HeadDocument WHERE RecNo = 5")),
                 QStringLiteral("0"));

        // A closing document of the year refuses any reversal of its warehouse.
        pRestoreInstallation();
        pReceipt(7, {1}, 2, {Average}, QStringLiteral("1403/12/29"), 1160);
        pAs(Pricer);
        QCOMPARE(fRefusal([&] { PriceData::fConfirmValue(QStringLiteral("1403/01/01"), pairs, true); }),
                 QStringLiteral("برای انبار \"101 انبار الف\" سند پایان دوره صادر شده است."));
    }
};

QTEST_MAIN(tst_HandPricing)
#include "tst_handpricing.moc"
