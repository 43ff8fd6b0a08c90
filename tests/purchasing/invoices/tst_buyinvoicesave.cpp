#include "TestDatabase.h"
#include "TwoSessions.h"
#include "UserRoles.h"
#include "data/Session.h"
#include "data/Unit_RecordVersion.h"
#include "data/Unit_Sql.h"
#include "invoices/Unit_Buy_BuyDailyDocumentsData.h"

#include <QSqlQuery>
#include <QTest>

using namespace UserRoles;
using Lines = QList<QVariantMap>;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
const QString Year = QStringLiteral("1403/01/01");
constexpr int Buyer = 3;    // every right of the invoice, the confirmation
constexpr int Clerk = 4;    // the invoice's rights but pricing: sees no amount
constexpr int Viewer = 5;   // may only see invoices
constexpr int Stranger = 6; // every right of the invoice, in company 2
constexpr int Cellar = 500;
constexpr int Supplier = 7;

QVariantMap fFields(int recNo, int state, int cellar)
{
    return {{QStringLiteral("RecNo"), recNo},
            {QStringLiteral("FiscalYear"), Year},
            {QStringLiteral("DocumentDate"), QStringLiteral("1403/02/01")},
            {QStringLiteral("RNCellar"), cellar},
            {QStringLiteral("RNFormal"), Supplier},
            {QStringLiteral("IndexBase"), 1000},
            {QStringLiteral("IndexState"), state}};
}

// A stored invoice's header carries the record version a window reads with it: the one stored now.
QVariantMap fHeader(int recNo = 0, int state = 1, int cellar = Cellar)
{
    QVariantMap header = fFields(recNo, state, cellar);
    if (recNo > 0)
        header.insert(QStringLiteral("RecordVersion"),
                      fRecordVersion(QStringLiteral("clr.document"), {QString::number(recNo)}));
    return header;
}

// A row of an item (1 screws by the piece, 2 nails by the kilogram) with its quantity and invoice price.
QVariantMap fLine(int item, const QString &value, const QVariant &rate = {}, const QVariant &amount = {},
                  int drecno = 0)
{
    QVariantMap line{{QStringLiteral("RNObject"), item},
                     {QStringLiteral("RNScruple"), item == 2 ? 102 : 101},
                     {QStringLiteral("Value"), value},
                     {QStringLiteral("DRecNo"), drecno}};
    if (rate.isValid()) line.insert(QStringLiteral("RateActual"), rate);
    if (amount.isValid()) line.insert(QStringLiteral("TotRepair"), amount);
    return line;
}

// A row of screws at 100 taken from base row drecno of kind index (of document number 1).
QVariantMap fBasedLine(int drecno, int index, const QString &value)
{
    QVariantMap line = fLine(1, value, QStringLiteral("100"));
    line.insert(QStringLiteral("RecNoAdvert"), drecno);
    line.insert(QStringLiteral("IndexAdvert"), index);
    line.insert(QStringLiteral("AdvertNo"), 1);
    return line;
}

// The outcome of a call: empty when it went through, else its code (when it has one), row and message.
template <typename F> QString fRefusal(F &&call)
{
    try {
        call();
    } catch (const CellarDocumentRefused &e) {
        return QStringLiteral("%1/%2:%3").arg(e.Code).arg(e.Line).arg(e.text);
    } catch (const SqlError &e) {
        return e.text;
    }
    return {};
}

// Runs sql as the installation's role: empty when it went through, else the server's message.
QString fInstallationMessage(const QString &sql)
{
    const PgResult result = fExecText(QSqlDatabase::database(TestDatabase::Installation, false), sql);
    return result.ok() ? QString() : result.error().section(u'\n', 0, 0);
}

// An invoice's rows' stored prices, in row order: rate and amount of the actual price row ("-" for none).
QString fPrices(int recNo)
{
    return fValue(
        QStringLiteral(
            "SELECT string_agg(coalesce(trim_scale(p.RateFactor)::text || ' ' || trim_scale(p.TotFactor), "
            "'-'), ', ' ORDER BY d.Row) FROM Tbl_Clr_DetailDocument d LEFT JOIN Tbl_Clr_DetailPrice p "
            "ON p.RefRecNo = d.DRecNo AND p.IndexKind = 2 WHERE d.RefRecNo = ?"),
        {recNo});
}

// What an invoice holds: header date, warehouse, counterpart, state; per row item and quantity.
QString fHeld(int recNo)
{
    return fValue(
        QStringLiteral("SELECT concat_ws('|', h.DocumentDate, h.RNCellar, h.RNFormal, h.IndexState, "
                       "(SELECT string_agg(concat_ws(' ', d.RNObject, trim_scale(d.PriValue), "
                       "d.DIndexState), ', ' ORDER BY d.Row) FROM Tbl_Clr_DetailDocument d "
                       "WHERE d.RefRecNo = h.RecNo)) FROM Tbl_Clr_HeadDocument h WHERE h.RecNo = ?"),
        {recNo});
}

void pAs(int user)
{
    QCOMPARE(fConnectAs(1, user, Password), QString());
    Session.UserCode = user;
}
} // namespace

// The purchase invoice's save and state rules, held by the server for every writer: through the save, by a
// user's own statements and by the installation's statements.
class tst_BuyInvoiceSave : public QObject
{
    Q_OBJECT

    int fSaved(const QList<QVariantMap> &lines, const QVariantMap &header = fHeader())
    {
        return BuyDailyDocumentsData::fSave(header, lines).RecNo;
    }

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        Session.CompanyCode = 1;
        Session.FiscalYearStart = Year;
        Session.FiscalYearEnd = QStringLiteral("1403/12/29");
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (1, 'یک');"
            "INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, StartFiscalYear, EndFiscalYear)"
            " VALUES (1, 1, '1403/01/01', '1403/12/29');"
            "INSERT INTO Tbl_Clr_DefineObject (RecNo, Company, CodeObject, NameObject, RNScruple, "
            "RNSecScruple, Each, Equal, StylePrice)"
            " VALUES (1, 1, '1001', 'پیچ', 101, NULL, 0, 0, 1), (2, 1, '1002', 'میخ', 102, NULL, 0, 0, 1),"
            " (3, 1, '1003', 'میز', 101, NULL, 0, 0, 1);"
            "INSERT INTO Tbl_Clr_DefineCellar (RecNo, Company, CodeCellar, NameCellar, CodeFormal)"
            " VALUES (500, 1, '101', 'انبار الف', '001'), (501, 1, '102', 'انبار ب', '002');"
            "INSERT INTO Tbl_Clr_DefineCellarKind (RecNo, Company, CodeKind, NameKind, IsAllCellar)"
            " VALUES (2, 1, '2', 'کالا', 0);"
            "INSERT INTO Tbl_Clr_CellarKind (RecNo, Company, RefCellar, RefKind) VALUES (1, 1, 500, 2), "
            "(2, 1, 501, 2);"
            "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona)"
            " VALUES (1, 7, '7', 'فروشنده'), (1, 8, '8', 'فروشنده دیگر');"
            // Accounts an invoice may name or not: active ones of the company, a closed one, another
            // company's, an account of a kind the invoice keeps no counterpart of.
            "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona, Active)"
            " VALUES (1, 61, '61', 'بسته', 0), (2, 60, '60', 'دیگری', 1);"
            "INSERT INTO Tbl_Acc_DefineOther (Company, RecNo, CodeOther, NameOther) VALUES (1, 9, '9', "
            "'سایر');"
            "INSERT INTO Tbl_Acc_DefineCostCenter (Company, RecNo, CodeCostCenter, NameCostCenter, Active)"
            " VALUES (1, 40, '40', 'تولید', 1), (1, 41, '41', 'بسته', 0), (2, 42, '42', 'دیگری', 1);"
            "INSERT INTO Tbl_Acc_DefineProject (Company, RecNo, CodeProject, NameProject, Active)"
            " VALUES (1, 50, '50', 'طرح', 1), (1, 51, '51', 'بسته', 0), (2, 52, '52', 'دیگری', 1);"
            "UPDATE Tbl_Clr_SetupDocuments SET KindCellar = '2' WHERE IndexKind IN (1002, 1169)")));
        pAddUser(Buyer, QStringLiteral("کارپرداز"), Password,
                 {2146, 2147, 2148, 2149, 2150, 1268, 1059, 1060, 1061, 1063});
        pAddUser(Clerk, QStringLiteral("منشی خرید"), Password, {2146, 2147, 2148, 1268});
        pAddUser(Viewer, QStringLiteral("بیننده"), Password, {2146});
        QVERIFY(fRun(
            QStringLiteral("INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany, IsPrimary) VALUES (2, 'دو', 0)")));
        pAddUser(Stranger, QStringLiteral("کارپرداز دیگر"), Password, {2146, 2147, 2148, 2149, 2150, 1268},
                 2);
        QVERIFY(fRun(
            QStringLiteral("INSERT INTO Tbl_Clr_PermissionCellar (RecNo, Company, RNCellar, UserID, "
                           "ViewDocument, InsertDocument, ConfValue, NotConfValue, Show_Pricing, Active)"
                           " SELECT row_number() OVER (), 1, c, u, 1, 1, 1, 1, 1, 1"
                           " FROM unnest(ARRAY[500, 501]) c, unnest(ARRAY[3, 4, 5]) u;"
                           // The clerk edits the buyer's invoices.
                           "INSERT INTO Tbl_Main_GroupUser (Company, UserID, UserView, System, AccessView, "
                           "AccessEdit, AccessDelete) VALUES (1, 4, 3, 2500, 1, 1, 1)")));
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
        QVERIFY(fRunAsSteps(QStringLiteral(
            "DELETE FROM Tbl_Ass_HeadAsset; DELETE FROM Clr.Tbl_HeadAutoDocument; DELETE FROM "
            "Tbl_Por_NewProductTree;"
            "DELETE FROM Tbl_Clr_SubCardex; DELETE FROM Tbl_Clr_CardexObject; DELETE FROM "
            "Tbl_Clr_DetailPrice;"
            "DELETE FROM Tbl_Clr_DetailDocument WHERE RecNoAdvert > 0 AND DIndexDocument <> 1169;"
            "DELETE FROM Tbl_Clr_DetailDocument WHERE RecNoAdvert > 0;"
            "DELETE FROM Tbl_Clr_SubCardex; DELETE FROM Tbl_Clr_CardexObject; DELETE FROM "
            "Tbl_Clr_DetailPrice;"
            "DELETE FROM Tbl_Clr_DetailDocument; DELETE FROM Tbl_Clr_HeadDocument; DELETE FROM Clr.Tbl_Stock;"
            "DELETE FROM Tbl_Clr_TempExportation; DELETE FROM Tbl_Main_DocumentNumber;"
            "DELETE FROM Tbl_Main_FiscalYearNumber")));
    }

    // The invoice rate and amount become the row's actual price exactly: an amount that is the rate times
    // the quantity as typed (fractions of a kilogram too), a rate that is the amount over it, or one given
    // alone; an amount that is neither is refused with its row, and nothing is stored.
    void prices_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QVariant>("rate");
        QTest::addColumn<QVariant>("amount");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("0.4 kg at 1000") << "0.4" << QVariant(1000) << QVariant("400") << "1000 400"
                                        << "";
        QTest::newRow("0.4 kg, rate only") << "0.4" << QVariant("1000") << QVariant() << "1000 400"
                                           << "";
        QTest::newRow("amount only") << "3" << QVariant() << QVariant("1000") << "333.333 1000"
                                     << "";
        QTest::newRow("amount over quantity")
            << "3" << QVariant("333.333") << QVariant("1000") << "333.333 1000"
            << "";
        QTest::newRow("separators") << "1,250.5" << QVariant("2,000") << QVariant("2,501,000")
                                    << "2000 2501000"
                                    << "";
        QTest::newRow("no price") << "5" << QVariant() << QVariant() << "-"
                                  << "";
        QTest::newRow("amount not rate times quantity") << "0.4" << QVariant("1000") << QVariant("3") << ""
                                                        << "0/1:مبلغ ردیف با نرخ و مقدار آن برابر نیست.";
        QTest::newRow("negative") << "2" << QVariant("-5") << QVariant("-10") << ""
                                  << "0/1:نرخ و مبلغ ردیف نمی تواند منفی باشد.";
        QTest::newRow("not a number") << "2" << QVariant("3x") << QVariant() << ""
                                      << "0/1:نرخ یا مبلغ ردیف عدد نیست.";
    }
    void prices()
    {
        QFETCH(QString, value);
        QFETCH(QVariant, rate);
        QFETCH(QVariant, amount);
        QFETCH(QString, stored);
        QFETCH(QString, refusal);
        pAs(Buyer);
        int recNo = 0;
        QCOMPARE(fRefusal([&] { recNo = fSaved({fLine(2, value, rate, amount)}); }), refusal);
        pRestoreInstallation();
        if (refusal.isEmpty())
            QCOMPARE(fPrices(recNo), stored);
        else
            QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Clr_HeadDocument")),
                     QStringLiteral("0"));
    }

    // The lines' keys in any letter case, as the window's or lowered, one spelling a key or two across the
    // lines, a key first on a later line: every row gets its own rate and supplier's figures.
    void linesSpelling_data()
    {
        QTest::addColumn<QString>("lines");
        const QString nails = QStringLiteral(
            R"({"RNObject": 2, "RNScruple": 102, "Value": "3", "%1": "10", "%2": {"%3": "F-2"}})");
        const QString screws = QStringLiteral(R"({"RNObject": 1, "RNScruple": 101, "Value": "2", "%1": "100"})");
        // The screws' rate key, and the nails' rate, price and figure keys.
        const auto lines = [&](const QString &rate, const QStringList &keys) {
            return QStringLiteral("[%1, %2]").arg(screws.arg(rate), nails.arg(keys[0], keys[1], keys[2]));
        };
        const QStringList window{"RateActual", "Price", "FactorNo"};
        const QStringList lowered{"rateactual", "price", "factorno"};
        QTest::newRow("the window's") << lines("RateActual", window);
        QTest::newRow("lowered") << lines("rateactual", lowered);
        QTest::newRow("capitals, figures' keys lowered") << lines("RATEACTUAL", {"RATEACTUAL", "PRICE", "factorno"});
        QTest::newRow("one key two ways across the lines") << lines("RateActual", lowered);
        QTest::newRow("a key first on the later line") << lines("rateactual", {"rateactual", "Price", "FactorNo"});
    }
    void linesSpelling()
    {
        QFETCH(QString, lines);
        const QString recNo = fValue(
            QStringLiteral("SELECT RecNo FROM dbo.SP_Buy_SaveInvoice(?::jsonb, ?::jsonb)"),
            {QStringLiteral(R"({"Company": 1, "RecNo": 0, "FiscalYear": "1403/01/01", "DocumentDate": "1403/02/01", )"
                            R"("RNCellar": 500, "RNFormal": 7, "IndexBase": 1000})"),
             lines});
        QVERIFY2(recNo.toInt() > 0, qPrintable(recNo));
        QCOMPARE(fValue(QStringLiteral(
                            "SELECT string_agg(concat_ws(' ', trim_scale(p.RateFactor), trim_scale(p.TotFactor), "
                            "coalesce(p.FactorNo, '-')), ', ' ORDER BY d.Row) FROM Tbl_Clr_DetailDocument d "
                            "JOIN Tbl_Clr_DetailPrice p ON p.RefRecNo = d.DRecNo AND p.IndexKind = 2 "
                            "WHERE d.RefRecNo = ?"),
                        {recNo}),
                 QStringLiteral("100 200 -, 10 30 F-2"));
    }

    // Without the pricing right no rate, amount or total reaches the user: not by the loaded rows, the
    // totals, the header, nor the user's own statements on the price rows; the user's save keeps the stored
    // prices whatever the rows carry. With the right the same statements see them.
    void amountsHidden()
    {
        pAs(Buyer);
        const int recNo = fSaved({fLine(1, QStringLiteral("2"), QStringLiteral("500")),
                                  fLine(2, QStringLiteral("1.5"), {}, QStringLiteral("3000"))});
        const QString priceRows =
            QStringLiteral("SELECT count(*) FROM Tbl_Clr_DetailPrice p JOIN Tbl_Clr_DetailDocument d "
                           "ON d.DRecNo = p.RefRecNo WHERE d.RefRecNo = %1")
                .arg(recNo);
        QString seen;
        QCOMPARE(fUserMessage(priceRows, {}, &seen), QString());
        QCOMPARE(seen, QStringLiteral("2"));
        BuyDailyDocumentsData::fLoad(recNo);
        QCOMPARE(fUserMessage(QStringLiteral(
                                  "SELECT string_agg(concat_ws(' ', trim_scale(RateActual), "
                                  "trim_scale(TotRepair)), ', ' ORDER BY Row) FROM Tbl_Clr_TempExportation"),
                              {}, &seen),
                 QString());
        QCOMPARE(seen, QStringLiteral("500 1000, 2000 3000"));
        QCOMPARE(BuyDailyDocumentsData::fTotals(recNo).SumPrice.toString(), QStringLiteral("4000"));
        const QString listed =
            QStringLiteral("SELECT count(*) FROM Clr.SP_SQLHeadDocument(1169, '1403/01/01') "
                           "WHERE coalesce(Tot, '') NOT IN ('', '0')");
        QCOMPARE(fUserMessage(listed, {}, &seen), QString());
        QCOMPARE(seen, QStringLiteral("1"));

        pAs(Clerk);
        QVERIFY(!BuyDailyDocumentsData::fShowsPrices());
        QCOMPARE(fUserMessage(priceRows, {}, &seen), QString());
        QCOMPARE(seen, QStringLiteral("0"));
        QCOMPARE(fUserMessage(listed, {}, &seen), QString());
        QCOMPARE(seen, QStringLiteral("0"));
        QCOMPARE(fUserMessage(QStringLiteral("SELECT count(*) FROM Tbl_Clr_HeadDocument WHERE RecNo = ? AND "
                                             "SumPrice IS NOT NULL"),
                              {recNo}, &seen),
                 QString());
        QCOMPARE(seen, QStringLiteral("0"));
        // A setting the user sets is no right.
        QCOMPARE(fUserMessage(QStringLiteral("SELECT set_config('tarvanel.rights', '2150', false)")),
                 QString());
        QCOMPARE(fUserMessage(priceRows, {}, &seen), QString());
        QCOMPARE(seen, QStringLiteral("0"));
        const QVariantMap header = BuyDailyDocumentsData::fLoad(recNo);
        QVERIFY(!header.isEmpty());
        QCOMPARE(
            fUserMessage(QStringLiteral("SELECT count(*) FROM Tbl_Clr_TempExportation WHERE RateActual IS "
                                        "NOT NULL OR TotRepair IS NOT NULL OR TotActual IS NOT NULL"),
                         {}, &seen),
            QString());
        QCOMPARE(seen, QStringLiteral("0"));
        const BuyInvoiceTotals totals = BuyDailyDocumentsData::fTotals(recNo);
        QVERIFY(!totals.Shown);
        QVERIFY(totals.SumPrice.isZero() && totals.SumTot.isZero());
        // The clerk's save (the rows as loaded, one rate typed in) keeps the stored prices.
        QCOMPARE(
            fUserMessage(QStringLiteral("UPDATE Tbl_Clr_TempExportation SET RateActual = 1, TotRepair = 1")),
            QString());
        QCOMPARE(fRefusal([&] { BuyDailyDocumentsData::fSave(fHeader(recNo)); }), QString());
        pRestoreInstallation();
        QCOMPARE(fPrices(recNo), QStringLiteral("500 1000, 2000 3000"));
    }

    // Rights on the server: a new invoice needs 2147, a change 2148, a price in it nothing more but is kept
    // only with 2150; a viewer may do neither, and no user writes the tables by statements.
    void rights()
    {
        pAs(Viewer);
        QCOMPARE(fRefusal([&] { fSaved({fLine(1, QStringLiteral("1"))}); }),
                 QStringLiteral("0/0:کاربر اجازه اين عمل را ندارد"));
        pAs(Buyer);
        const int recNo = fSaved({fLine(1, QStringLiteral("1"), QStringLiteral("10"))});
        pAs(Viewer);
        QCOMPARE(fRefusal([&] { fSaved({fLine(1, QStringLiteral("2"))}, fHeader(recNo)); }),
                 QStringLiteral("0/0:کاربر اجازه اين عمل را ندارد"));
        for (const QString &sql :
             {QStringLiteral("UPDATE Tbl_Clr_HeadDocument SET RNFormal = 8 WHERE RecNo = %1"),
              QStringLiteral("DELETE FROM Tbl_Clr_DetailDocument WHERE RefRecNo = %1"),
              QStringLiteral("UPDATE Tbl_Clr_DetailPrice SET TotFactor = 1 WHERE RecNo > %1 - %1"),
              QStringLiteral("INSERT INTO Tbl_Clr_DetailPrice (RecNo, Company, RefRecNo, IndexKind) "
                             "VALUES (9999, 1, %1, 2)")}) {
            pAs(Buyer);
            QVERIFY2(fUserMessage(sql.arg(recNo)).startsWith(QStringLiteral("permission denied")),
                     qPrintable(sql));
        }
        pRestoreInstallation();
        QCOMPARE(fPrices(recNo), QStringLiteral("10 10"));
        // Deleting (2149): not the clerk's; the buyer's, with the rows' price rows; a frozen one by nobody.
        pAs(Clerk);
        QCOMPARE(fUserMessage(QStringLiteral("SELECT Clr.SP_DeleteDocument(?, 1, 1)"), {recNo}),
                 QStringLiteral("کاربر اجازه اين عمل را ندارد"));
        pAs(Buyer);
        const int frozen = fSaved({fLine(1, QStringLiteral("1"), QStringLiteral("10"))});
        pRestoreInstallation();
        QVERIFY(fRunAsSteps(
            QStringLiteral("INSERT INTO Clr.Tbl_HeadAutoDocument (RecNo, Company, RefBase, RefAuto) "
                           "VALUES (1, 1, %1, 0)")
                .arg(frozen)));
        pAs(Buyer);
        QCOMPARE(fUserMessage(QStringLiteral("SELECT Clr.SP_DeleteDocument(?, 1, 1)"), {frozen}),
                 QStringLiteral("بر مبنای سند فوق در اسناد اتوماتیک سند صادر شده است."));
        QCOMPARE(fUserMessage(QStringLiteral("SELECT Clr.SP_DeleteDocument(?, 1, 1)"), {recNo}), QString());
        pRestoreInstallation();
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Clr_HeadDocument WHERE RecNo IN (?, ?)"),
                        {recNo, frozen}),
                 QStringLiteral("1"));
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT count(*) FROM Tbl_Clr_DetailPrice p WHERE NOT EXISTS (SELECT 1 FROM "
                     "Tbl_Clr_DetailDocument d WHERE d.DRecNo = p.RefRecNo)")),
                 QStringLiteral("0"));
    }

    // What makes a stored invoice frozen, and each change it then forbids: through the save, as a user by
    // statements, and as the installation by statements (the state trigger); what pricing and posting still
    // do goes on.
    void frozen_data()
    {
        QTest::addColumn<QString>("cause");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QString>("used"); // the loaded rows' UseRecNo
        QTest::newRow("made from an automatic sale invoice")
            << "SELECT Main.SP_SwitchRule('Buy.SaleInvoice', true); UPDATE Tbl_Clr_HeadDocument SET RefSale "
               "= 77 "
               "WHERE RecNo = %1"
            << "سند انتخابی بر مبنای فاکتور فروش اتوماتیک صادر شده است،امکان تغییر/حذف وجود ندارد."
            << "0,0";
        QTest::newRow("factors changed the row's cost")
            << "UPDATE Tbl_Clr_DetailPrice SET RialTax = 90, SumTot = SumTot + 90, Tot = Tot + 90 "
               "WHERE RefRecNo IN (SELECT DRecNo FROM Tbl_Clr_DetailDocument WHERE RefRecNo = %1 AND Row = 1)"
            << "عوامل موثر بر ریال فاکتور تغییر کرده ابتدا آنها را حذف کنید."
            << "0,0";
        QTest::newRow("an automatic document made from it")
            << "INSERT INTO Clr.Tbl_HeadAutoDocument (RecNo, Company, RefBase, RefAuto) VALUES (1, 1, %1, 0)"
            << "بر مبنای سند فوق در اسناد اتوماتیک سند صادر شده است."
            << "0,0";
        QTest::newRow("a later document took a row")
            << "INSERT INTO Tbl_Clr_HeadDocument (Company, RecNo, DocumentNo, FiscalYear, DocumentDate, "
               "IndexDocument, RNCellar, IndexState) VALUES (1, 900, 1, '1403/01/01', '1403/03/01', 1002, "
               "500, 1);"
               "INSERT INTO Tbl_Clr_DetailDocument (Company, DRecNo, RefRecNo, Row, RNObject, RNScruple, "
               "Value, "
               "PriValue, DIndexDocument, DRNCellar, DDocumentDate, DFiscalYear, RecNoAdvert, IndexAdvert, "
               "DIndexState) SELECT 1, 9000, 900, 1, 1, 101, 1, 1, 1002, 500, '1403/03/01', '1403/01/01', "
               "DRecNo, 1169, 1 FROM Tbl_Clr_DetailDocument WHERE RefRecNo = %1 AND Row = 1"
            << "از سند فوق در عملیات های بعدی استفاده شده است."
            << "1,0";
        QTest::newRow("a fixed asset made from a row")
            << "INSERT INTO Tbl_Ass_HeadAsset (Company, RecNo, RNInventory) SELECT 1, 1, DRecNo "
               "FROM Tbl_Clr_DetailDocument WHERE RefRecNo = %1 AND Row = 1"
            << "از سند فوق در عملیات های بعدی استفاده شده است."
            << "1,0";
    }
    void frozen()
    {
        QFETCH(QString, cause);
        QFETCH(QString, refusal);
        QFETCH(QString, used);
        pAs(Buyer);
        const int recNo = fSaved({fLine(1, QStringLiteral("2"), QStringLiteral("500")),
                                  fLine(3, QStringLiteral("1"), QStringLiteral("700"))});
        pRestoreInstallation();
        QVERIFY(fRunAsSteps(cause.arg(recNo)));
        const QString held = fHeld(recNo);
        const QString prices = fPrices(recNo);

        pAs(Buyer);
        QCOMPARE(BuyDailyDocumentsData::fChangeRefusal(recNo), refusal);
        QVERIFY(!BuyDailyDocumentsData::fLoad(recNo).isEmpty());
        QString seen;
        QCOMPARE(fUserMessage(QStringLiteral("SELECT string_agg(UseRecNo::text, ',' ORDER BY Row) FROM "
                                             "Tbl_Clr_TempExportation"),
                              {}, &seen),
                 QString());
        QCOMPARE(seen, used);
        // Through the save: a new date, a row's quantity, a row more, a row less, the rates.
        const QVariantMap dated = [&] {
            QVariantMap h = fHeader(recNo);
            h.insert(QStringLiteral("DocumentDate"), QStringLiteral("1403/02/05"));
            return h;
        }();
        const QString rows = fValue(QStringLiteral("SELECT string_agg(DRecNo::text, ',' ORDER BY Row) FROM "
                                                   "Tbl_Clr_DetailDocument WHERE RefRecNo = ?"),
                                    {recNo});
        const int first = rows.section(u',', 0, 0).toInt();
        const int second = rows.section(u',', 1, 1).toInt();
        const QList<QList<QVariantMap>> saves{
            {fLine(1, QStringLiteral("2"), QStringLiteral("500"), {}, first),
             fLine(3, QStringLiteral("1"), QStringLiteral("700"), {}, second)},
            {fLine(1, QStringLiteral("3"), QStringLiteral("500"), {}, first),
             fLine(3, QStringLiteral("1"), QStringLiteral("700"), {}, second)},
            {fLine(1, QStringLiteral("2"), QStringLiteral("500"), {}, first),
             fLine(3, QStringLiteral("1"), QStringLiteral("700"), {}, second), fLine(2, QStringLiteral("1"))},
            {fLine(1, QStringLiteral("2"), QStringLiteral("500"), {}, first)},
            {fLine(1, QStringLiteral("2"), QStringLiteral("600"), {}, first),
             fLine(3, QStringLiteral("1"), QStringLiteral("700"), {}, second)}};
        for (int i = 0; i < saves.size(); ++i)
            QCOMPARE(
                fRefusal([&] { BuyDailyDocumentsData::fSave(i == 0 ? dated : fHeader(recNo), saves[i]); }),
                QStringLiteral("0/0:") + refusal.trimmed());
        // As the user, by statements.
        QVERIFY(fUserMessage(QStringLiteral("DELETE FROM Tbl_Clr_HeadDocument WHERE RecNo = ?"), {recNo})
                    .startsWith(QStringLiteral("permission denied")));
        // Nor by switching the rules off: no user may.
        QVERIFY(fUserMessage(QStringLiteral("SELECT Main.SP_SwitchRule('Buy.CancelConfirm', true)"))
                    .startsWith(QStringLiteral("permission denied")));
        // As the installation, by statements (also with every rule switch set by hand in the session).
        pRestoreInstallation();
        const QStringList statements{
            QStringLiteral("UPDATE Tbl_Clr_HeadDocument SET DocumentDate = '1403/02/05' WHERE RecNo = %1"),
            QStringLiteral("UPDATE Tbl_Clr_HeadDocument SET RNFormal = 8 WHERE RecNo = %1"),
            QStringLiteral("UPDATE Tbl_Clr_HeadDocument SET RNCellar = 501 WHERE RecNo = %1"),
            QStringLiteral(
                "UPDATE Tbl_Clr_DetailDocument SET Value = 3, PriValue = 3 WHERE RefRecNo = %1 AND Row = 1"),
            QStringLiteral("UPDATE Tbl_Clr_DetailDocument SET RNObject = 2 WHERE RefRecNo = %1 AND Row = 2"),
            QStringLiteral("DELETE FROM Tbl_Clr_DetailDocument WHERE RefRecNo = %1 AND Row = 2"),
            QStringLiteral("INSERT INTO Tbl_Clr_DetailDocument (Company, DRecNo, RefRecNo, Row, RNObject, "
                           "DIndexDocument, DIndexState) VALUES (1, 8888, %1, 3, 2, 1169, 1)"),
            QStringLiteral("DELETE FROM Tbl_Clr_HeadDocument WHERE RecNo = %1")};
        for (const QString &sql : statements) {
            QCOMPARE(fInstallationMessage(sql.arg(recNo)), refusal);
            QCOMPARE(
                fInstallationMessage(QStringLiteral("SET tarvanel.rule_switches = 'all'; ") + sql.arg(recNo)),
                refusal);
        }
        QCOMPARE(fHeld(recNo), held);
        QCOMPARE(fPrices(recNo), prices);
        // Posting and pricing still move it on: a state forward, the rows' accounts (which only the account
        // assignment writes, its rule switched off as that step does).
        QCOMPARE(fInstallationMessage(QStringLiteral("SELECT Main.SP_SwitchRule('Buy.InvoiceMoein', true); "
                                                     "UPDATE Tbl_Clr_DetailDocument SET AccRNMoein = 5 WHERE "
                                                     "RefRecNo = %1")
                                          .arg(recNo)),
                 QString());
    }

    // The accounts an invoice names, on its header and its rows: active detail accounts of its company (the
    // header's counterpart of the kinds the invoice keeps); any other is refused as not entered, the row's
    // with its row, through the save and by the installation's statements. Only a changed key is checked.
    void accounts_data()
    {
        QTest::addColumn<bool>("row");
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("refusal");
        const QString formal = QStringLiteral("2/%1:فروشنده وارد نشده است!");
        const QString cost = QStringLiteral("3/%1:مرکز مسئولیت وارد نشده است!");
        const QString project = QStringLiteral("4/%1:فعالیت وارد نشده است!");
        QTest::newRow("header cost centre") << false << "RNCostCenter" << 40 << QString();
        QTest::newRow("header project") << false << "RNProject" << 50 << QString();
        QTest::newRow("row cost centre") << true << "RNCostCenter" << 40 << QString();
        QTest::newRow("row counterpart") << true << "RNFormal" << 8 << QString();
        QTest::newRow("header counterpart of another kind") << false << "RNFormal" << 9 << formal.arg(0);
        QTest::newRow("header counterpart closed") << false << "RNFormal" << 61 << formal.arg(0);
        QTest::newRow("header counterpart of another company") << false << "RNFormal" << 60 << formal.arg(0);
        QTest::newRow("header cost centre closed") << false << "RNCostCenter" << 41 << cost.arg(0);
        QTest::newRow("header cost centre of another company")
            << false << "RNCostCenter" << 42 << cost.arg(0);
        QTest::newRow("header cost centre a project") << false << "RNCostCenter" << 50 << cost.arg(0);
        QTest::newRow("header project closed") << false << "RNProject" << 51 << project.arg(0);
        QTest::newRow("header project of another company") << false << "RNProject" << 52 << project.arg(0);
        QTest::newRow("row counterpart of another company") << true << "RNFormal" << 60 << formal.arg(1);
        QTest::newRow("row cost centre closed") << true << "RNCostCenter" << 41 << cost.arg(1);
        QTest::newRow("row cost centre of another company") << true << "RNCostCenter" << 42 << cost.arg(1);
        QTest::newRow("row project of another company") << true << "RNProject" << 52 << project.arg(1);
    }

    void accounts()
    {
        QFETCH(bool, row);
        QFETCH(QString, field);
        QFETCH(int, key);
        QFETCH(QString, refusal);
        pAs(Buyer);
        QVariantMap header = fHeader();
        QVariantMap line = fLine(1, QStringLiteral("1"), QStringLiteral("10"));
        (row ? line : header).insert(field, key);
        QCOMPARE(fRefusal([&] { fSaved({line}, header); }), refusal);
        if (!refusal.isEmpty()) {
            pRestoreInstallation();
            QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Clr_HeadDocument")),
                     QStringLiteral("0"));
            // Nor by a statement of the installation's, on an invoice saved without the account.
            pAs(Buyer);
            const int recNo = fSaved({fLine(1, QStringLiteral("1"), QStringLiteral("10"))});
            pRestoreInstallation();
            const QString column = row ? QStringLiteral("RND") + field.mid(2) : field;
            const QString message =
                fInstallationMessage(QStringLiteral("UPDATE %1 SET %2 = %3 WHERE %4 = %5")
                                         .arg(row ? QStringLiteral("Tbl_Clr_DetailDocument")
                                                  : QStringLiteral("Tbl_Clr_HeadDocument"),
                                              column)
                                         .arg(key)
                                         .arg(row ? QStringLiteral("RefRecNo") : QStringLiteral("RecNo"))
                                         .arg(recNo));
            QVERIFY2(message.contains(refusal.section(u':', 1)), qPrintable(message));
            return;
        }
        // Saved with it, and saved again as it stands after the account was closed.
        pRestoreInstallation();
        const QString column = row ? QStringLiteral("d.RND") + field.mid(2) : QStringLiteral("h.") + field;
        QCOMPARE(fValue(QStringLiteral("SELECT %1 FROM Tbl_Clr_HeadDocument h JOIN Tbl_Clr_DetailDocument d "
                                       "ON d.RefRecNo = h.RecNo")
                            .arg(column)),
                 QString::number(key));
        const int recNo = fValue(QStringLiteral("SELECT RecNo FROM Tbl_Clr_HeadDocument")).toInt();
        const QString closing =
            QStringLiteral("UPDATE %1 SET Active = 0 WHERE RecNo = %2")
                .arg(field == QLatin1String("RNFormal")    ? QStringLiteral("Tbl_Acc_DefinePersona")
                     : field == QLatin1String("RNProject") ? QStringLiteral("Tbl_Acc_DefineProject")
                                                           : QStringLiteral("Tbl_Acc_DefineCostCenter"))
                .arg(key);
        QVERIFY(fRun(closing));
        pAs(Buyer);
        const QString drecno = fValue(QStringLiteral("SELECT DRecNo FROM Tbl_Clr_DetailDocument"));
        QVariantMap again = fLine(1, QStringLiteral("2"), QStringLiteral("10"), {}, drecno.toInt());
        (row ? again : header).insert(field, key);
        header.insert(QStringLiteral("RecNo"), recNo);
        header.insert(QStringLiteral("RecordVersion"),
                      fRecordVersion(QStringLiteral("clr.document"), {QString::number(recNo)}));
        const QString result = fRefusal([&] { fSaved({again}, header); });
        pRestoreInstallation();
        QVERIFY(fRun(QString(closing).replace(QStringLiteral("Active = 0"), QStringLiteral("Active = 1"))));
        QCOMPARE(result, QString());
    }

    // Another company's invoice is no invoice to a user: not saved over, confirmed, priced onto receipts,
    // asked about, nor its prices read.
    void otherCompany()
    {
        pAs(Buyer);
        const int recNo = fSaved({fLine(1, QStringLiteral("2"), QStringLiteral("500"))});
        pRestoreInstallation();
        const QString prices = fPrices(recNo);
        QCOMPARE(fConnectAs(2, Stranger, Password), QString());
        Session.CompanyCode = 2;
        QCOMPARE(fRefusal([&] { fSaved({fLine(1, QStringLiteral("3"))}, fHeader(recNo)); }),
                 QStringLiteral("7/0:رکورد در حال ویرایش در بانک اطلاعاتی موجود نمی باشد."));
        QCOMPARE(fRefusal([&] { BuyDailyDocumentsData::fConfirm(recNo, 1); }),
                 QStringLiteral("0/0:رکورد در حال ویرایش در بانک اطلاعاتی موجود نمی باشد."));
        QVERIFY(!fRefusal([&] { BuyDailyDocumentsData::fPriceReceipts(recNo); }).isEmpty());
        QCOMPARE(BuyDailyDocumentsData::fChangeRefusal(recNo), QString());
        QString seen;
        QCOMPARE(fUserMessage(QStringLiteral("SELECT count(*) FROM Tbl_Clr_DetailPrice"), {}, &seen),
                 QString());
        QCOMPARE(seen, QStringLiteral("0"));
        Session.CompanyCode = 1;
        pRestoreInstallation();
        QCOMPARE(fPrices(recNo), prices);
        QCOMPARE(fHeld(recNo), QStringLiteral("1403/02/01|500|7|1|1 2 1"));
    }

    // The states the invoice may be saved at: up to priced (3) its header's details change, but a priced
    // invoice whose pricing basis was never set is not saved again; confirmed and priced rows keep what they
    // hold and a priced row its price; from part posted (4) nothing is saved.
    void states_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("basis");
        QTest::addColumn<QString>("described");
        QTest::addColumn<QString>("repriced");
        const QString basisUnset =
            QStringLiteral("0/0:1 ردیف از اقلام این سند قیمت گذاری شده است، در صورت تمایل "
                           "برای تغییر شرط قیمت گذاری برگشت از قیمت گذاری صورت پذیرد");
        QTest::newRow("temporary") << 1 << ""
                                   << ""
                                   << "";
        QTest::newRow("confirmed") << 2 << ""
                                   << ""
                                   << "";
        QTest::newRow("priced, basis never set") << 3 << "" << basisUnset << basisUnset;
        QTest::newRow("priced, basis set") << 3 << "0"
                                           << ""
                                           << "0/1:رکورد انتخابی در وضعیت  قیمت گذاری می باشد.";
        QTest::newRow("part posted") << 4 << "0"
                                     << "0/0:سند در وضعیت \"سند تکمیل نشده\" می باشد و قابل ویرایش نیست."
                                     << "0/0:سند در وضعیت \"سند تکمیل نشده\" می باشد و قابل ویرایش نیست.";
        QTest::newRow("posted") << 5 << ""
                                << "0/0:سند در وضعیت \"سند حسابداری\" می باشد و قابل ویرایش نیست."
                                << "0/0:سند در وضعیت \"سند حسابداری\" می باشد و قابل ویرایش نیست.";
    }

    void states()
    {
        QFETCH(int, state);
        QFETCH(QString, basis);
        QFETCH(QString, described);
        QFETCH(QString, repriced);
        pAs(Buyer);
        const int recNo = fSaved({fLine(1, QStringLiteral("2"), QStringLiteral("500"))});
        pRestoreInstallation();
        QVERIFY(fRunAsSteps(
            QStringLiteral("UPDATE Tbl_Clr_DetailDocument SET DIndexState = %2 WHERE RefRecNo = %1;"
                           "UPDATE Tbl_Clr_HeadDocument SET IndexState = %2, PriceMethod = %3 "
                           "WHERE RecNo = %1")
                .arg(recNo)
                .arg(state)
                .arg(basis.isEmpty() ? QStringLiteral("NULL") : basis)));
        const int drecno =
            fValue(QStringLiteral("SELECT DRecNo FROM Tbl_Clr_DetailDocument WHERE RefRecNo = ?"), {recNo})
                .toInt();
        pAs(Buyer);
        QVariantMap header = fHeader(recNo, state);
        header.insert(QStringLiteral("NoDetection"), QStringLiteral("پ-12"));
        QCOMPARE(fRefusal([&] {
                     BuyDailyDocumentsData::fSave(
                         header, Lines{fLine(1, QStringLiteral("2"), QStringLiteral("500"), {}, drecno)});
                 }),
                 described);
        QCOMPARE(fRefusal([&] {
                     BuyDailyDocumentsData::fSave(
                         fHeader(recNo, state),
                         Lines{fLine(1, QStringLiteral("2"), QStringLiteral("600"), {}, drecno)});
                 }),
                 repriced);
        if (state >= 2) {
            // A confirmed row's quantity stays, through the save and by the installation's statements.
            QVERIFY(!fRefusal([&] {
                         BuyDailyDocumentsData::fSave(fHeader(recNo, state),
                                                      Lines{fLine(1, QStringLiteral("3"), {}, {}, drecno)});
                     }).isEmpty());
            pRestoreInstallation();
            QVERIFY(
                !fInstallationMessage(QStringLiteral("UPDATE Tbl_Clr_DetailDocument SET PriValue = 3 WHERE "
                                                     "RefRecNo = %1")
                                          .arg(recNo))
                     .isEmpty());
        }
    }

    // No invoice row delivers a sale document: a row naming a sale row as its base is refused by the save,
    // so a save leaves every sale document's delivery status as it was.
    void noSaleBase()
    {
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Sal.Tbl_HeadDocument (Company, RecNo, FiscalYear, IndexDocument, DocumentNo, "
            "DocumentDate, IndexStatus) VALUES (1, 9910, '1403/01/01', 3001, 1, '1403/01/20', 1);"
            "INSERT INTO Sal.Tbl_DetailDocument (Company, DRecNo, RefRecNo, Row, KindOfService, RNObject, "
            "RNScruple, Qty, PriQty, DIndexStatus) VALUES (1, 9911, 9910, 1, 1, 1, 101, 5, 5, 2);"
            "UPDATE Sal.Tbl_HeadDocument SET IndexStatus = 2 WHERE RecNo = 9910")));
        const QString status = QStringLiteral(
            "SELECT coalesce(IndexDeliveryStatus, 0) FROM Sal.Tbl_HeadDocument WHERE RecNo = 9910");
        const QString before = fValue(status);
        QVariantMap line = fLine(1, QStringLiteral("2"), QStringLiteral("500"));
        line.insert(QStringLiteral("RecNoAdvert"), 9911);
        line.insert(QStringLiteral("IndexAdvert"), 3001);
        QVariantMap header = fHeader();
        header.insert(QStringLiteral("IndexBase"), 3001);
        pAs(Buyer);
        QCOMPARE(fRefusal([&] { BuyDailyDocumentsData::fSave(header, Lines{line}); }),
                 QStringLiteral("0/1:سند مبنای این ردیف در این سیستم ثبت نمی شود."));
        pRestoreInstallation();
        QCOMPARE(fValue(status), before);
    }

    // Rows taken from a sale form: offered and held only of a process in which the invoice's form follows
    // the sale form directly and that the user may view, with what is left of the confirmed sale row over
    // every invoice and delivery; more than that, a row of a process where the invoice follows another form,
    // or of a hidden process is refused by the save, whoever calls it.
    void saleRows()
    {
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Main.Tbl_SystemManager (Company, SalDelivery) VALUES (1, 1) ON CONFLICT (Company) "
            "DO UPDATE SET SalDelivery = 1;"
            "INSERT INTO Sal.Tbl_DefineCustomer (Company, RecNo, CustomerCode, IsActive, RefFormal, "
            "IndexKind)"
            " VALUES (1, 100, '100', 1, 7, 1);"
            "INSERT INTO Sal.Tbl_DefineForm (Company, RecNo, FormCode, FormName, IndexKind) VALUES"
            " (1, 20, '20', 'پیش فاکتور', 3001), (1, 21, '21', 'فاکتور خرید', 1169), (1, 22, '22', 'فاکتور', "
            "3002);"
            "INSERT INTO Sal.Tbl_DefineProcess (Company, RecNo, ProcessCode, ProcessName, IsActive)"
            " VALUES (1, 1, 'P1', 'خرید برای فروش', 1), (1, 2, 'P2', 'فروش', 1);"
            // Process 1: the sale form, then the purchase invoice; process 2: the invoice after another form.
            "INSERT INTO Sal.Tbl_ProcessForm (Company, RecNo, RefProcess, RefForm, Priority, Conf) VALUES"
            " (1, 1, 1, 20, 1, 1), (1, 2, 1, 21, 2, 1), (1, 3, 2, 20, 1, 1), (1, 4, 2, 22, 2, 1),"
            " (1, 5, 2, 21, 3, 1);"
            // The buyer views both processes, the clerk none.
            "INSERT INTO Sal.Tbl_ProcessAccess (Company, RecNo, RefProcess, RefForm, RefUser, IsView, "
            "IsInsert,"
            " IsEdit, IsDelete, ShowDoc, IsOK, IsNotOK) VALUES (1, 1, 1, 20, 3, 1, 0, 0, 0, 1, 0, 0),"
            " (1, 2, 2, 20, 3, 1, 0, 0, 0, 1, 0, 0);"
            "INSERT INTO Sal.Tbl_HeadDocument (Company, RecNo, FiscalYear, IndexDocument, DocumentNo, "
            "DocumentDate, RefForm, RefProcess, RefCustomer, RefCostCenter, IndexStatus) VALUES"
            " (1, 9920, '1403/01/01', 3001, 1, '1403/01/20', 20, 1, 100, 40, 1),"
            " (1, 9930, '1403/01/01', 3001, 2, '1403/01/20', 20, 2, 100, 40, 1);"
            "INSERT INTO Sal.Tbl_DetailDocument (Company, DRecNo, RefRecNo, Row, KindOfService, RNObject, "
            "RNScruple, Qty, PriQty, DRefProject, DIndexStatus) VALUES (1, 9921, 9920, 1, 1, 1, 101, 5, 5, "
            "50, 2),"
            " (1, 9931, 9930, 1, 1, 1, 101, 5, 5, NULL, 2);"
            "UPDATE Sal.Tbl_HeadDocument SET IndexStatus = 2 WHERE RecNo IN (9920, 9930)")));
        const auto offeredAs = [](int user) {
            return fValueAs(
                1, user, Password,
                QStringLiteral("SELECT coalesce(string_agg(concat_ws(' ', DRecNo, trim_scale(Debris), "
                               "DCodeFormal, DCodeCostCenter, DCodeProject), ', ' ORDER BY DRecNo), "
                               "'') FROM Sal.Fun_DebrisSaleDocumentsInCellar(3001, 1169, 0, "
                               "'1403/02/01', 500, 0)"));
        };
        const auto sold = [](int drecno, const QString &value) { return fBasedLine(drecno, 3001, value); };
        QVariantMap header = fHeader();
        header.insert(QStringLiteral("IndexBase"), 3001);
        const QString overLeft = QStringLiteral("0/1:مقدار کالای \"پیچ\" بیشتر از مانده سند مبنا (%1) است.");
        const QString noSource = QStringLiteral("0/1:سند مبنای این ردیف در این سیستم ثبت نمی شود.");

        QCOMPARE(offeredAs(Buyer), QStringLiteral("9921 5 7 40 50"));
        // A user who may view neither process sees none of their rows, and takes none.
        QCOMPARE(offeredAs(Clerk), QString());
        pAs(Clerk);
        QCOMPARE(
            fRefusal([&] { BuyDailyDocumentsData::fSave(header, Lines{sold(9921, QStringLiteral("1"))}); }),
            noSource);
        pAs(Buyer);
        QCOMPARE(
            fRefusal([&] { BuyDailyDocumentsData::fSave(header, Lines{sold(9931, QStringLiteral("1"))}); }),
            noSource);
        QCOMPARE(
            fRefusal([&] { BuyDailyDocumentsData::fSave(header, Lines{sold(9921, QStringLiteral("6"))}); }),
            overLeft.arg(5));
        // The sale row's attribute set goes with the row taken from it.
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Clr.Tbl_DetailDocumentSpecial (RecNo, Company, TagSystem, RefDRecNoSale, RNObject) "
            "VALUES (990, 1, 2, 9921, 1);"
            "INSERT INTO Clr.Tbl_DetailDocumentSpecialAndValue (Company, refRecNo, SpecialID, SpecialValue) "
            "VALUES (1, 990, 1, 'قرمز')")));
        pAs(Buyer);
        BuyDailyDocumentsData::pSendSaleSpecials(9921, 77, Cellar);
        QVariantMap withSet = sold(9921, QStringLiteral("3"));
        withSet.insert(QStringLiteral("AutoNumber"), 77);
        const int first = fSaved(Lines{withSet}, header);
        QVERIFY(first > 0);
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT string_agg(concat(d.RecNoAdvert, ':', v.SpecialID, '=', v.SpecialValue), ' ') "
                     "FROM Clr.Tbl_DetailDocumentSpecial x JOIN Tbl_Clr_DetailDocument d ON d.Company = x.Company "
                     "AND d.DRecNo = x.RefDRecNo JOIN Clr.Tbl_DetailDocumentSpecialAndValue v ON v.Company = "
                     "x.Company AND v.refRecNo = x.RecNo WHERE x.TagSystem = 1 AND d.RefRecNo = ?"),
                        {first}),
                 QStringLiteral("9921:1=قرمز"));
        QCOMPARE(offeredAs(Buyer), QStringLiteral("9921 2 7 40 50"));
        pAs(Buyer);
        QCOMPARE(
            fRefusal([&] { BuyDailyDocumentsData::fSave(header, Lines{sold(9921, QStringLiteral("2.5"))}); }),
            overLeft.arg(2));
        // A later sale row built on the sale row shares what is left.
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Sal.Tbl_HeadDocument (Company, RecNo, FiscalYear, IndexDocument, DocumentNo, "
            "DocumentDate, RefForm, RefProcess, RefCustomer, IndexStatus) VALUES"
            " (1, 9940, '1403/01/01', 3002, 1, '1403/01/21', 22, 2, 100, 1);"
            "INSERT INTO Sal.Tbl_DetailDocument (Company, DRecNo, RefRecNo, Row, KindOfService, RNObject, "
            "RNScruple, Qty, PriQty, RecNoAdvert, IndexAdvert, DIndexStatus) VALUES"
            " (1, 9941, 9940, 1, 1, 1, 101, 1, 1, 9921, 3001, 1)")));
        QCOMPARE(offeredAs(Buyer), QStringLiteral("9921 1 7 40 50"));
        pAs(Buyer);
        QCOMPARE(
            fRefusal([&] { BuyDailyDocumentsData::fSave(header, Lines{sold(9921, QStringLiteral("2"))}); }),
            overLeft.arg(1));
        // The stored invoice takes its own rows again, up to what the others left.
        QVariantMap own = sold(9921, QStringLiteral("4"));
        own.insert(
            QStringLiteral("DRecNo"),
            fValue(QStringLiteral("SELECT DRecNo FROM Tbl_Clr_DetailDocument WHERE RefRecNo = ?"), {first})
                .toInt());
        QVariantMap stored = fHeader(first);
        stored.insert(QStringLiteral("IndexBase"), 3001);
        QCOMPARE(fRefusal([&] { BuyDailyDocumentsData::fSave(stored, Lines{own}); }), QString());
        QCOMPARE(offeredAs(Buyer), QString());
        pRestoreInstallation();
        QCOMPARE(fHeld(first), QStringLiteral("1403/02/01|500|7|1|1 4 1"));
        // Nor does a user's own statement write a row taking of a sale.
        pAs(Buyer);
        QVERIFY(!fUserMessage(
                     QStringLiteral("INSERT INTO Tbl_Clr_DetailDocument (Company, DRecNo, RefRecNo, Row, "
                                    "RNObject, RNScruple, Value, PriValue, DIndexDocument, RecNoAdvert, "
                                    "IndexAdvert) VALUES (1, 99990, ?, 2, 1, 101, 9, 9, 1169, 9921, 3001)"),
                     {first})
                     .isEmpty());
        pRestoreInstallation();
        QVERIFY(fRunAsSteps(
            QStringLiteral("DELETE FROM Clr.Tbl_DetailDocumentSpecialAndValue; DELETE FROM "
                           "Clr.Tbl_DetailDocumentSpecial;"
                           "DELETE FROM Tbl_Clr_DetailPrice; DELETE FROM Tbl_Clr_DetailDocument; DELETE FROM "
                           "Tbl_Clr_HeadDocument;"
                           "DELETE FROM Sal.Tbl_DetailDocument WHERE RefRecNo IN (9920, 9930, 9940);"
                           "DELETE FROM Sal.Tbl_HeadDocument WHERE RecNo IN (9920, 9930, 9940);"
                           "DELETE FROM Sal.Tbl_ProcessAccess; DELETE FROM Sal.Tbl_ProcessForm; DELETE FROM "
                           "Sal.Tbl_DefineProcess;"
                           "DELETE FROM Sal.Tbl_DefineForm; DELETE FROM Sal.Tbl_DefineCustomer")));
    }

    // An invoice whose state changed since it was loaded (another user confirmed it) is not saved over.
    void stateChangedElsewhere()
    {
        pAs(Buyer);
        const int recNo = fSaved({fLine(1, QStringLiteral("2"), QStringLiteral("500"))});
        pAs(Clerk);
        QCOMPARE(BuyDailyDocumentsData::fConfirm(recNo, 1), 3);
        pAs(Buyer);
        QCOMPARE(fRefusal([&] { fSaved({fLine(1, QStringLiteral("2"))}, fHeader(recNo, 1)); }),
                 QStringLiteral("6/0:وضعیت این سند در جای دیگر تغییر یافته است و قابل ثبت نمی باشد"));
    }

    // The save asks its new prices' posted state and spreads itself and lets those checks and their record
    // versions' trigger pass, for its own price rows only: later in the same transaction a direct change of
    // its price moves the price's version past what a window read, and a price added directly to a posted
    // row is refused with the state check's own message.
    void newPricesRulesHeldAfter()
    {
        pRestoreInstallation();
        const QString save = QStringLiteral(
            "BEGIN; SELECT dbo.SP_Buy_SaveInvoice('{\"Company\":1,\"RecNo\":0,\"FiscalYear\":\"1403/01/01\","
            "\"DocumentDate\":\"1403/02/01\",\"RNCellar\":500,\"RNFormal\":7,\"IndexBase\":1000,"
            "\"IndexState\":1}', '[{\"RNObject\":1,\"RNScruple\":101,\"Value\":\"2\",\"RateActual\":\"500\"}]');");
        const QString newest = QStringLiteral(
            "(SELECT p.RecNo FROM Tbl_Clr_DetailPrice p JOIN Tbl_Clr_DetailDocument d ON d.DRecNo = p.RefRecNo "
            "WHERE d.RefRecNo = (SELECT max(RecNo) FROM Tbl_Clr_HeadDocument))");
        QCOMPARE(fInstallationMessage(save + QStringLiteral("UPDATE Tbl_Clr_DetailPrice SET RateFactor = 250, "
                                                            "TotFactor = 500, Tot = 500, SumTot = 500 "
                                                            "WHERE RecNo = ") +
                                      newest + QStringLiteral("; COMMIT")),
                 QString());
        const QString price = fValue(newest);
        QCOMPARE(fValue(QStringLiteral("SELECT Main.Fun_RecordVersion('clr.price', 1, ARRAY[?::text])"), {price}),
                 QStringLiteral("1"));
        // Under a freight spread the save's new price is refused by the save's own ask of the spreads.
        const int recNo = fValue(QStringLiteral("SELECT max(RecNo) FROM Tbl_Clr_HeadDocument")).toInt();
        const int drecno = fValue(QStringLiteral("SELECT RefRecNo FROM Tbl_Clr_DetailPrice WHERE RecNo = ?"), {price})
                               .toInt();
        QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Clr_CostCarry (RecNo, Company, RefRecNo, Tot, IndexCost) "
                                    "VALUES (9004, 1, ?, 0, 1)"),
                     {recNo}));
        const QString spread = fInstallationMessage(
            QStringLiteral("SELECT dbo.SP_Buy_SaveInvoice(jsonb_build_object('Company', 1, 'RecNo', %1, 'FiscalYear', "
                           "'1403/01/01', 'DocumentDate', '1403/02/01', 'RNCellar', 500, 'RNFormal', 7, 'IndexBase', "
                           "1000, 'IndexState', 1, 'RecordVersion', Main.Fun_RecordVersion('clr.document', 1, "
                           "ARRAY['%1'])), jsonb_build_array(jsonb_build_object('DRecNo', %2, 'RNObject', 1, "
                           "'RNScruple', 101, 'Value', '2', 'RateActual', '250'), jsonb_build_object('RNObject', 2, "
                           "'RNScruple', 102, 'Value', '1', 'RateActual', '100')))")
                .arg(recNo)
                .arg(drecno));
        QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Clr_CostCarry")));
        QCOMPARE(spread, QStringLiteral("ابتدا تسهیم هزینه حمل را حذف کنید."));
        QVERIFY(fRunAsSteps(QStringLiteral("UPDATE Tbl_Clr_DetailDocument SET DIndexState = 5 WHERE DRecNo = "
                                           "(SELECT RefRecNo FROM Tbl_Clr_DetailPrice WHERE RecNo = %1)")
                                .arg(price)));
        const QString added = fInstallationMessage(
            save + QStringLiteral("INSERT INTO Tbl_Clr_DetailPrice (RecNo, Company, RefRecNo, IndexKind, RateFactor, "
                                  "TotFactor, Tot) SELECT 9003, 1, RefRecNo, 1, 5, 10, 10 FROM Tbl_Clr_DetailPrice "
                                  "WHERE RecNo = %1")
                       .arg(price));
        QVERIFY(fExecText(QSqlDatabase::database(TestDatabase::Installation, false), QStringLiteral("ROLLBACK"))
                    .ok());
        QCOMPARE(added, QStringLiteral("ردیف 1 در وضعیت \"سند حسابداری\" می باشد و قیمت آن جز با قیمت گذاری "
                                       "تغییر نمی کند."));
    }

    // A save of a confirmed invoice of which no row has an invoice amount takes it back to temporary, and
    // touches nothing else of the warehouse: a stock count of the warehouse dated after it stays.
    void noAmountBackToTemporary()
    {
        pAs(Buyer);
        const int recNo = fSaved({fLine(1, QStringLiteral("2"))});
        QCOMPARE(BuyDailyDocumentsData::fConfirm(recNo, 1), 2);
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Clr_HeadDocument (Company, RecNo, DocumentNo, "
                                    "FiscalYear, DocumentDate, IndexDocument, "
                                    "RNCellar, IndexState, System) VALUES (1, 901, 1, '1403/01/01', "
                                    "'1403/03/01', 1133, 500, 1, 1)")));
        const int drecno =
            fValue(QStringLiteral("SELECT DRecNo FROM Tbl_Clr_DetailDocument WHERE RefRecNo = ?"), {recNo})
                .toInt();
        pAs(Buyer);
        QCOMPARE(BuyDailyDocumentsData::fSave(fHeader(recNo, 2),
                                              Lines{fLine(1, QStringLiteral("2"), {}, {}, drecno)})
                     .IndexState,
                 1);
        pRestoreInstallation();
        QCOMPARE(fHeld(recNo), QStringLiteral("1403/02/01|500|7|1|1 2 1"));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Clr_HeadDocument WHERE RecNo = 901")),
                 QStringLiteral("1"));
    }

    // The confirmation (right 1268), one transaction: priced rows make a priced invoice, a row without a
    // price a confirmed one; an invoice without rows is never confirmed nor priced, by any writer.
    void confirmation_data()
    {
        QTest::addColumn<QString>("second");
        QTest::addColumn<int>("state");
        QTest::newRow("every row priced") << "700" << 3;
        QTest::newRow("a row without price") << "" << 2;
    }
    void confirmation()
    {
        QFETCH(QString, second);
        QFETCH(int, state);
        pAs(Buyer);
        const int recNo =
            fSaved({fLine(1, QStringLiteral("2"), QStringLiteral("500")),
                    fLine(3, QStringLiteral("1"), second.isEmpty() ? QVariant() : QVariant(second))});
        pAs(Viewer);
        QCOMPARE(fRefusal([&] { BuyDailyDocumentsData::fConfirm(recNo, 1); }),
                 QStringLiteral("0/0:کاربر اجازه اين عمل را ندارد"));
        pAs(Clerk);
        QCOMPARE(BuyDailyDocumentsData::fConfirm(recNo, 1), state);
        QCOMPARE(fRefusal([&] { BuyDailyDocumentsData::fConfirm(recNo, 1); }),
                 QStringLiteral("0/0:سند در وضعیت تایید می باشد"));

        // An invoice whose rows are gone.
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Clr_HeadDocument (Company, RecNo, DocumentNo, FiscalYear, DocumentDate, "
            "IndexDocument, "
            "RNCellar, IndexState) VALUES (1, 902, 50, '1403/01/01', '1403/02/01', 1169, 500, 1)")));
        pAs(Clerk);
        QCOMPARE(fRefusal([&] { BuyDailyDocumentsData::fConfirm(902, 1); }),
                 QStringLiteral("0/0:سند بدون ردیف تایید نمی شود."));
        QCOMPARE(fUserMessage(QStringLiteral("SELECT Clr.SP_ConfirmDocument(902, 1, 1)")),
                 QStringLiteral("سند بدون ردیف تایید نمی شود."));
        pRestoreInstallation();
        QCOMPARE(fInstallationMessage(
                     QStringLiteral("UPDATE Tbl_Clr_HeadDocument SET IndexState = 3 WHERE RecNo = 902")),
                 QStringLiteral("سند بدون ردیف تایید نمی شود."));
        QCOMPARE(fValue(QStringLiteral("SELECT IndexState FROM Tbl_Clr_HeadDocument WHERE RecNo = 902")),
                 QStringLiteral("1"));
    }

    // Numbers: one sequence across the warehouses (automatic), once per fiscal year, kind and warehouse
    // (code 8) and inside the year's range (code 9) when typed; two clerks saving at once get two numbers.
    void numbers()
    {
        pAs(Buyer);
        QCOMPARE(BuyDailyDocumentsData::fSave(fHeader(), Lines{fLine(1, QStringLiteral("1"))}).DocumentNo, 1);
        QCOMPARE(
            BuyDailyDocumentsData::fSave(fHeader(0, 1, 501), Lines{fLine(1, QStringLiteral("1"))}).DocumentNo,
            2);
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_FiscalYearNumber (Company, RecNo, StartFiscalYear, Automatic, StartNumber, "
            "EndNumber) VALUES (1, 1, '1403/01/01', 0, 1, 199);"
            "INSERT INTO Tbl_Main_DocumentNumber (Company, RecNo, IndexDocument) VALUES (1, 1, 1169)")));
        pAs(Buyer);
        QVariantMap header = fHeader();
        header.insert(QStringLiteral("DocumentNo"), 2);
        QCOMPARE(BuyDailyDocumentsData::fSave(header, Lines{fLine(1, QStringLiteral("1"))}).DocumentNo, 2);
        QCOMPARE(
            fRefusal([&] { BuyDailyDocumentsData::fSave(header, Lines{fLine(1, QStringLiteral("1"))}); }),
            QStringLiteral("8/0:شماره سند تکراری است"));
        header.insert(QStringLiteral("DocumentNo"), 200);
        QCOMPARE(
            fRefusal([&] { BuyDailyDocumentsData::fSave(header, Lines{fLine(1, QStringLiteral("1"))}); }),
            QStringLiteral("9/0:شماره سند در محدوده تعریف شده نمی باشد."));
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Main_FiscalYearNumber SET Automatic = 1")));

        const QString save = QStringLiteral(
            "SELECT DocumentNo FROM dbo.SP_Buy_SaveInvoice('{\"RecNo\": 0, \"FiscalYear\": \"1403/01/01\", "
            "\"DocumentDate\": \"1403/02/01\", \"RNCellar\": %1, \"RNFormal\": 7, \"IndexBase\": 1000}', "
            "'[{\"RNObject\": 1, \"RNScruple\": 101, \"Value\": \"1\"}]')");
        QCOMPARE(fSecondOfTwoSessions(save.arg(500), save.arg(501), Buyer, Clerk, Password),
                 QStringLiteral("saved"));
        QCOMPARE(fValue(QStringLiteral("SELECT string_agg(DocumentNo::text, ',' ORDER BY DocumentNo) FROM "
                                       "Tbl_Clr_HeadDocument WHERE IndexDocument = 1169")),
                 QStringLiteral("1,2,2,3,4"));
    }

    // The grid's check of one row leaving it: the warehouse's row checks for the invoice's kind.
    void rowCheck()
    {
        pAs(Buyer);
        QCOMPARE(BuyDailyDocumentsData::fCheckRow(fHeader(),
                                                  fLine(2, QStringLiteral("0.4"), QStringLiteral("1000"))),
                 QString());
        QVariantMap noItem = fLine(2, QStringLiteral("1"));
        noItem.remove(QStringLiteral("RNObject"));
        QCOMPARE(BuyDailyDocumentsData::fCheckRow(fHeader(), noItem), QStringLiteral("کد کالا را وارد کنید"));
    }

    // Repeated rows: an item twice without a reference may be numbered apart (111), but not an item made
    // by a formula (113).
    void repeatedRows()
    {
        pAs(Buyer);
        const QList<QVariantMap> twice{fLine(3, QStringLiteral("1")), fLine(3, QStringLiteral("2"))};
        QCOMPARE(fRefusal([&] { fSaved(twice); }), QStringLiteral("111/2:کد کالای\"1003\" تکراری می باشد."));
        pRestoreInstallation();
        QVERIFY(
            fRun(QStringLiteral("INSERT INTO Tbl_Por_NewProductTree (Company, id, RNObject, KindOfService, "
                                "Parent) VALUES (1, 1, 3, 1, 0)")));
        pAs(Buyer);
        QCOMPARE(fRefusal([&] { fSaved(twice); }),
                 QStringLiteral("113/2:امکان تکرار کالاهایی که فرمول ساخت دارند در اسناد وجود ندارد! "
                                "کد کالای\"1003\" تکراری می باشد."));
    }

    // Rows taken from a receipt: the open quantity is held at the save, and a row of another supplier's
    // receipt, while the invoice keeps its supplier on the header only, is refused with its row.
    void baseRows()
    {
        pRestoreInstallation();
        QVERIFY(fRun(
            QStringLiteral("INSERT INTO Tbl_Clr_HeadDocument (Company, RecNo, DocumentNo, FiscalYear, "
                           "DocumentDate, IndexDocument, "
                           "RNCellar, RNFormal, IndexState) VALUES (1, 910, 1, '1403/01/01', '1403/01/20', "
                           "1002, 500, 7, 2), "
                           "(1, 911, 2, '1403/01/01', '1403/01/20', 1002, 500, 8, 2);"
                           "INSERT INTO Tbl_Clr_DetailDocument (Company, DRecNo, RefRecNo, Row, RNObject, "
                           "RNScruple, Value, PriValue, "
                           "DIndexDocument, DRNCellar, DDocumentDate, DFiscalYear, DIndexState) VALUES "
                           "(1, 9100, 910, 1, 1, 101, 10, 10, 1002, 500, '1403/01/20', '1403/01/01', 2), "
                           "(1, 9110, 911, 1, 1, 101, 10, 10, 1002, 500, '1403/01/20', '1403/01/01', 2)")));
        const auto based = [](int drecno, const QString &value) { return fBasedLine(drecno, 1002, value); };
        QVariantMap header = fHeader();
        header.insert(QStringLiteral("IndexBase"), 1002);
        pAs(Buyer);
        QCOMPARE(
            fRefusal([&] { BuyDailyDocumentsData::fSave(header, Lines{based(9100, QStringLiteral("6"))}); }),
            QString());
        QCOMPARE(
            fRefusal([&] { BuyDailyDocumentsData::fSave(header, Lines{based(9100, QStringLiteral("5"))}); }),
            QStringLiteral("0/1:مقدار کالای \"پیچ\" بیشتر از مانده سند مبنا (4) است."));
        QCOMPARE(fRefusal([&] {
                     BuyDailyDocumentsData::fSave(
                         header, Lines{fLine(3, QStringLiteral("1")), based(9110, QStringLiteral("1"))});
                 }),
                 QStringLiteral("0/2:طرف مقابل سند مبنای ردیف با طرف مقابل فاکتور یکی نیست."));
    }

    // Rows taken from a purchase order: what is open of a confirmed order line, counted over the invoices.
    void orderRows()
    {
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Clr.Tbl_HeadOrderBuy (Company, FiscalYear, RecNo, IndexDocument, DocumentNo, "
            "DocumentDate, "
            "ConfDate, IndexStatus) VALUES (1, '1403/01/01', 1, 1166, 1, '1403/01/10', '1403/01/25', 2);"
            "INSERT INTO Clr.Tbl_DetailOrderBuy (DRecNo, Company, RefRecNo, DIndexDocument, Row, RNObject, "
            "RNScruple, "
            "Qty, PriQty, ForQty, DIndexStatus) VALUES (801, 1, 1, 1166, 1, 1, 101, 8, 8, 0, 2)")));
        const auto ordered = [](const QString &value) {
            QVariantMap line = fLine(1, value, QStringLiteral("250"));
            line.insert(QStringLiteral("RecNoAdvert"), 801);
            line.insert(QStringLiteral("IndexAdvert"), 1166);
            line.insert(QStringLiteral("AdvertNo"), 1);
            return line;
        };
        QVariantMap header = fHeader();
        header.insert(QStringLiteral("IndexBase"), 1166);
        pAs(Buyer);
        const int recNo = BuyDailyDocumentsData::fSave(header, Lines{ordered(QStringLiteral("5"))}).RecNo;
        QCOMPARE(fRefusal([&] { BuyDailyDocumentsData::fSave(header, Lines{ordered(QStringLiteral("4"))}); }),
                 QStringLiteral("0/1:مقدار کالای \"پیچ\" بیشتر از مانده سند مبنا (3) است."));
        QCOMPARE(fRefusal([&] { BuyDailyDocumentsData::fSave(header, Lines{ordered(QStringLiteral("3"))}); }),
                 QString());
        pRestoreInstallation();
        QCOMPARE(fPrices(recNo), QStringLiteral("250 1250"));
    }

    // The goods a service purchase consumes by its service's product tree (5 services of 2 screws each):
    // offered with what is left and held by the save over the invoices, for one of its goods only and not
    // from a later purchase.
    void serviceRows()
    {
        pRestoreInstallation();
        QVERIFY(fRunAsSteps(QStringLiteral(
            "INSERT INTO Sal.Tbl_DefineService (Company, RecNo, ServiceCode, ServiceName, RNScruple, Active)"
            " VALUES (1, 5, 'S5', 'مونتاژ', 101, 1) ON CONFLICT DO NOTHING;"
            "INSERT INTO Tbl_Por_NewProductTree (Company, id, Parent, RNObject, KindOfService, RNScruple,"
            " ConSumption) VALUES (1, 1, 0, 5, 2, 101, 1), (1, 2, 1, 1, 1, 101, 2);"
            "SELECT Main.SP_SwitchRule(r, true) FROM unnest(ARRAY['Buy.ServiceStates', "
            "'Buy.SystemDocument']) r;"
            "DELETE FROM Tbl_Buy_HeadDocument WHERE RecNo IN (920, 921);"
            "INSERT INTO Tbl_Buy_HeadDocument (Company, RecNo, FiscalYear, IndexDocument, DocumentNo,"
            " DocumentDate, IndexBase, RNFormal, IndexState, IssuantID) VALUES"
            " (1, 920, '1403/01/01', 1013, 1, '1403/01/20', 1000, 7, 2, 3),"
            " (1, 921, '1403/01/01', 1013, 2, '1403/03/01', 1000, 7, 2, 3);"
            "INSERT INTO Tbl_Buy_DetailDocument (Company, DRecNo, RefRecNo, Row, RNService, RNScruple, Value,"
            " PriValue, DIndexState, DIndexDocument) VALUES (1, 9200, 920, 1, 5, 101, 5, 5, 2, 1013),"
            " (1, 9210, 921, 1, 5, 101, 5, 5, 2, 1013);"
            // The buyer sees service purchases.
            "INSERT INTO Tbl_Main_DefineAccessUser (Company, UserID, StateIndex) SELECT 1, 3, 2101"
            " WHERE NOT EXISTS (SELECT 1 FROM Tbl_Main_DefineAccessUser WHERE Company = 1 AND UserID = 3"
            " AND StateIndex = 2101)")));
        const auto based = [](int drecno, int item, const QString &value) {
            QVariantMap line = fLine(item, value, QStringLiteral("100"));
            line.insert(QStringLiteral("RecNoAdvert"), drecno);
            line.insert(QStringLiteral("IndexAdvert"), 1013);
            line.insert(QStringLiteral("AdvertNo"), 1);
            return line;
        };
        const QString offered = QStringLiteral(
            "SELECT coalesce(string_agg(concat_ws(' ', DRecNo, RNObject, trim_scale(Debris)), ', '), 'none')"
            " FROM dbo.Fun_Buy_ServiceBaseRows('1403/02/01')");
        QVariantMap header = fHeader();
        header.insert(QStringLiteral("IndexBase"), 1014);
        pAs(Buyer);
        QCOMPARE(fSqlValue(offered), QStringLiteral("9200 1 10"));
        QCOMPARE(fRefusal([&] {
                     BuyDailyDocumentsData::fSave(header, Lines{based(9200, 1, QStringLiteral("6"))});
                 }),
                 QString());
        QCOMPARE(fSqlValue(offered), QStringLiteral("9200 1 4"));
        QCOMPARE(fRefusal([&] {
                     BuyDailyDocumentsData::fSave(header, Lines{based(9200, 1, QStringLiteral("5"))});
                 }),
                 QStringLiteral("0/1:مقدار کالای \"پیچ\" بیشتر از مانده سند مبنا (4) است."));
        QCOMPARE(fRefusal([&] {
                     BuyDailyDocumentsData::fSave(header, Lines{based(9200, 2, QStringLiteral("1"))});
                 }),
                 QStringLiteral("0/1:کالای ردیف از کالاهای مصرفی ردیف خرید خدمات مبنا نیست."));
        QVERIFY(fRefusal([&] {
                    BuyDailyDocumentsData::fSave(header, Lines{based(9210, 1, QStringLiteral("1"))});
                }).contains(QStringLiteral("تاریخ سند از تاریخ اسناد مبنا کوچکتر است.")));
        // Not even the installation's own statements take more than is left.
        pRestoreInstallation();
        QVERIFY(fInstallationMessage(
                    QStringLiteral("SELECT dbo.SP_Buy_SaveInvoice('{\"RecNo\": 0, \"Company\": 1, "
                                   "\"FiscalYear\": \"1403/01/01\", \"DocumentDate\": \"1403/02/01\", "
                                   "\"RNCellar\": 500, \"RNFormal\": 7, \"IndexBase\": 1013}', "
                                   "'[{\"RNObject\": 1, \"RNScruple\": 101, \"Value\": \"5\", "
                                   "\"RecNoAdvert\": 9200, \"IndexAdvert\": 1013, \"AdvertNo\": 1}]')"))
                    .contains(QStringLiteral("بیشتر از مانده سند مبنا")));
        // The service purchase row an invoice took from keeps its quantity and making method and stays with
        // its document, for every writer; its party may still change.
        const QString taken = QStringLiteral("از سند فوق در عملیات های بعدی استفاده شده است.");
        const std::pair<QString, QString> writes[] = {
            {QStringLiteral("UPDATE Tbl_Buy_DetailDocument SET Value = 1, PriValue = 1 WHERE DRecNo = 9200"),
             taken},
            {QStringLiteral("UPDATE Tbl_Buy_DetailDocument SET MethodsCode = 2 WHERE DRecNo = 9200"), taken},
            {QStringLiteral("DELETE FROM Tbl_Buy_DetailDocument WHERE DRecNo = 9200"), taken},
            {QStringLiteral("UPDATE Tbl_Buy_DetailDocument SET RNDFormal = 7 WHERE DRecNo = 9200"),
             QString()}};
        for (const auto &[sql, refusal] : writes) {
            const QString told = fInstallationMessage(sql);
            QVERIFY2(refusal.isEmpty() ? told.isEmpty() : told.contains(refusal),
                     qPrintable(sql + u' ' + told));
        }
        pAs(Buyer);
        QCOMPARE(fSqlValue(QStringLiteral("SELECT dbo.Fun_Buy_ServiceChangeRefusal(920)")), taken);
    }

    // Two clerks taking what is open of one receipt row at once: the second waits for the first's lock on
    // the row and is refused, never both served.
    void baseRowsTwoClerks()
    {
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Clr_HeadDocument (Company, RecNo, DocumentNo, FiscalYear, DocumentDate, "
            "IndexDocument, "
            "RNCellar, RNFormal, IndexState) VALUES (1, 910, 1, '1403/01/01', '1403/01/20', 1002, 500, 7, 2);"
            "INSERT INTO Tbl_Clr_DetailDocument (Company, DRecNo, RefRecNo, Row, RNObject, RNScruple, Value, "
            "PriValue, "
            "DIndexDocument, DRNCellar, DDocumentDate, DFiscalYear, DIndexState) VALUES "
            "(1, 9100, 910, 1, 1, 101, 10, 10, 1002, 500, '1403/01/20', '1403/01/01', 2)")));
        const QString save = QStringLiteral(
            "SELECT DocumentNo FROM dbo.SP_Buy_SaveInvoice('{\"RecNo\": 0, \"FiscalYear\": \"1403/01/01\", "
            "\"DocumentDate\": \"1403/02/01\", \"RNCellar\": 500, \"RNFormal\": 7, \"IndexBase\": 1002}', "
            "'[{\"RNObject\": 1, \"RNScruple\": 101, \"Value\": \"6\", \"RecNoAdvert\": 9100, "
            "\"IndexAdvert\": 1002, \"AdvertNo\": 1, \"RateActual\": \"100\"}]')");
        const QString second = fSecondOfTwoSessions(save, save, Buyer, Clerk, Password);
        QVERIFY2(second.contains(QStringLiteral("بیشتر از مانده سند مبنا (4) است.")), qPrintable(second));
        QCOMPARE(
            fValue(QStringLiteral("SELECT count(*) FROM Tbl_Clr_HeadDocument WHERE IndexDocument = 1169")),
            QStringLiteral("1"));
    }

    // A priced invoice on a receipt passes its prices to the receipt's rows through the costing's price
    // save, all at once: a receipt row that came only in part, or that is priced already, stops it; a user
    // without the pricing right may not.
    void priceReceipts()
    {
        pRestoreInstallation();
        QVERIFY(fRun(
            QStringLiteral("INSERT INTO Tbl_Clr_HeadDocument (Company, RecNo, DocumentNo, FiscalYear, "
                           "DocumentDate, IndexDocument, "
                           "RNCellar, RNFormal, IndexState, AutoPrice, IssuantID) VALUES "
                           "(1, 910, 1, '1403/01/01', '1403/01/20', 1002, 500, 7, 2, 0, 3);"
                           "INSERT INTO Tbl_Clr_DetailDocument (Company, DRecNo, RefRecNo, Row, RNObject, "
                           "RNScruple, Value, PriValue, "
                           "DIndexDocument, DRNCellar, DDocumentDate, DFiscalYear, DIndexState) VALUES "
                           "(1, 9100, 910, 1, 1, 101, 10, 10, 1002, 500, '1403/01/20', '1403/01/01', 2), "
                           "(1, 9101, 910, 2, 2, 102, 4, 4, 1002, 500, '1403/01/20', '1403/01/01', 2)")));
        const auto based = [](int item, int drecno, const QString &value, const QString &rate) {
            QVariantMap line = fLine(item, value, rate);
            line.insert(QStringLiteral("RecNoAdvert"), drecno);
            line.insert(QStringLiteral("IndexAdvert"), 1002);
            line.insert(QStringLiteral("AdvertNo"), 1);
            return line;
        };
        QVariantMap header = fHeader();
        header.insert(QStringLiteral("IndexBase"), 1002);
        pAs(Buyer);
        const int part = BuyDailyDocumentsData::fSave(
                             header, Lines{based(2, 9101, QStringLiteral("1.5"), QStringLiteral("300"))})
                             .RecNo;
        QCOMPARE(BuyDailyDocumentsData::fConfirm(part, 1), 3);
        QCOMPARE(fRefusal([&] { BuyDailyDocumentsData::fPriceReceipts(part); }),
                 QStringLiteral("0/0:همه مقدار ردیف رسید کالای \"میخ\" در این فاکتور نیامده است."));
        const int whole = BuyDailyDocumentsData::fSave(
                              header, Lines{based(1, 9100, QStringLiteral("10"), QStringLiteral("120"))})
                              .RecNo;
        QCOMPARE(BuyDailyDocumentsData::fConfirm(whole, 1), 3);
        pAs(Clerk);
        QCOMPARE(fRefusal([&] { BuyDailyDocumentsData::fPriceReceipts(whole); }),
                 QStringLiteral("0/0:کاربر اجازه اين عمل را ندارد"));
        pAs(Buyer);
        QCOMPARE(BuyDailyDocumentsData::fPriceReceipts(whole), 1);
        pRestoreInstallation();
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT concat_ws(' ', trim_scale(p.RateFactor), trim_scale(p.TotFactor), "
                     "trim_scale(p.SumTot), d.DIndexState) FROM Tbl_Clr_DetailPrice p JOIN "
                     "Tbl_Clr_DetailDocument d ON d.DRecNo = p.RefRecNo WHERE p.RefRecNo = 9100")),
                 QStringLiteral("120 1200 1200 3"));
        pAs(Buyer);
        QVERIFY(!fRefusal([&] { BuyDailyDocumentsData::fPriceReceipts(whole); }).isEmpty());
    }

    // A primary company without any warehouse: an invoice naming none gets the services warehouse, of the
    // kind's first inventory kind the company has and open to the buyer, once; without such a kind, or in
    // another company, nothing is made and the warehouse is asked for, as it is once the company has one.
    void servicesWarehouse()
    {
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, StartFiscalYear, EndFiscalYear)"
            " VALUES (2, 2, '1403/01/01', '1403/12/29');"
            "INSERT INTO Tbl_Clr_DefineObject (RecNo, Company, CodeObject, NameObject, RNScruple, Each, "
            "Equal, "
            "StylePrice) VALUES (21, 2, '1001', 'پیچ', 101, 0, 0, 1);"
            "INSERT INTO Tbl_Clr_DefineCellarKind (RecNo, Company, CodeKind, NameKind, IsAllCellar)"
            " VALUES (21, 2, '5', 'خدمات', 0), (22, 2, '3', 'مواد', 0);"
            "UPDATE Tbl_Clr_SetupDocuments SET KindCellar = '4' WHERE Company = 2 AND IndexKind = 1169")));
        const auto save = [] {
            QVariantMap line = fLine(1, QStringLiteral("2"), QStringLiteral("500"));
            line.insert(QStringLiteral("RNObject"), 21);
            QVariantMap header = fHeader(0, 1, 0);
            header.insert(QStringLiteral("RNFormal"), 60);
            return fRefusal([&] { BuyDailyDocumentsData::fSave(header, Lines{line}); });
        };
        const auto cellars = [] {
            return fValue(QStringLiteral(
                "SELECT string_agg(concat_ws(' ', c.CodeCellar, c.NameCellar, c.Active, "
                "(SELECT string_agg(k.RefKind::text, ',') FROM Tbl_Clr_CellarKind k WHERE k.RefCellar = "
                "c.RecNo),"
                " (SELECT string_agg(p.UserID::text, ',') FROM Tbl_Clr_PermissionCellar p "
                "WHERE p.RNCellar = c.RecNo AND p.InsertDocument = 1 AND p.ViewDocument = 1), "
                "(SELECT count(*) FROM Tbl_Clr_HeadDocument h WHERE h.RNCellar = c.RecNo)), '; ') "
                "FROM Tbl_Clr_DefineCellar c WHERE c.Company = 2"));
        };
        QCOMPARE(fConnectAs(2, Stranger, Password), QString());
        Session.CompanyCode = 2;
        Session.UserCode = Stranger;
        QVERIFY(save().contains(QStringLiteral("وارد نشده است!")));
        pRestoreInstallation();
        QCOMPARE(cellars(), QString());
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Clr_SetupDocuments SET KindCellar = '1,3,5' WHERE Company = "
                                    "2 AND IndexKind = 1169")));
        // Warehouses are made in the primary company only.
        QCOMPARE(fConnectAs(2, Stranger, Password), QString());
        QVERIFY(save().contains(QStringLiteral("وارد نشده است!")));
        pRestoreInstallation();
        QCOMPARE(cellars(), QString());
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Main_DefineCompany SET IsPrimary = 1 WHERE CompanyID = 2")));
        QCOMPARE(fConnectAs(2, Stranger, Password), QString());
        QCOMPARE(save(), QString());
        QVERIFY(save().contains(QStringLiteral("وارد نشده است!")));
        // The save's leave to write warehouses is its own: the buyer's statements still may not.
        QVERIFY(!fUserMessage(QStringLiteral("INSERT INTO Tbl_Clr_DefineCellar (RecNo, Company, CodeCellar, "
                                             "NameCellar, Active) VALUES (9999, 2, '002', 'دیگر', 1)"),
                              {})
                     .isEmpty());
        pRestoreInstallation();
        QCOMPARE(cellars(), QStringLiteral("001 انبار خدمات 1 22 6 1"));
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Main_DefineCompany SET IsPrimary = 0 WHERE CompanyID = 2")));
        Session.CompanyCode = 1;
    }

    // The foreign-order kinds' documents get the same services warehouse through the warehouse save, the
    // installation's statements too.
    void servicesWarehouseOtherKinds_data()
    {
        QTest::addColumn<int>("company");
        QTest::addColumn<int>("kind");
        QTest::newRow("1167") << 3 << 1167;
        QTest::newRow("1168") << 4 << 1168;
    }
    void servicesWarehouseOtherKinds()
    {
        QFETCH(int, company);
        QFETCH(int, kind);
        QVERIFY(fRunAsSteps(
            QStringLiteral(
                "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (%1, 'شرکت');"
                "INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, StartFiscalYear, EndFiscalYear)"
                " VALUES (%1, %1, '1403/01/01', '1403/12/29');"
                "INSERT INTO Tbl_Clr_DefineObject (RecNo, Company, CodeObject, NameObject, RNScruple,"
                " Each, Equal, StylePrice) VALUES (1, %1, '1001', 'پیچ', 101, 0, 0, 1);"
                "INSERT INTO Tbl_Clr_DefineCellarKind (RecNo, Company, CodeKind, NameKind, IsAllCellar)"
                " VALUES (1, %1, '2', 'کالا', 0);"
                "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona)"
                " VALUES (%1, 7, '7', 'فروشنده');"
                "UPDATE Tbl_Clr_SetupDocuments SET KindCellar = '2' WHERE Company = %1 AND IndexKind = %2;"
                "UPDATE Tbl_Main_DefineCompany SET IsPrimary = 1 WHERE CompanyID = %1")
                .arg(company)
                .arg(kind)));
        const QString save =
            QStringLiteral(
                "SELECT dbo.SP_Clr_SaveDocument('{\"Company\": %1, \"IndexDocument\": %2, \"RecNo\": 0,"
                " \"FiscalYear\": \"1403/01/01\", \"DocumentDate\": \"1403/02/01\", \"RNCellar\": 0,"
                " \"RNFormal\": 7, \"IndexBase\": 1000}', '[{\"RNObject\": 1, \"RNScruple\": 101, \"Value\": "
                "\"1\"}]')")
                .arg(company)
                .arg(kind);
        QCOMPARE(fInstallationMessage(save), QString());
        // Made once: with a warehouse the next document names one.
        QVERIFY(fInstallationMessage(save).contains(QStringLiteral("وارد نشده است!")));
        QCOMPARE(fValue(QStringLiteral("SELECT string_agg(concat_ws(' ', c.NameCellar, (SELECT count(*) FROM"
                                       " Tbl_Clr_HeadDocument h WHERE h.Company = c.Company AND h.RNCellar ="
                                       " c.RecNo)), '; ') FROM Tbl_Clr_DefineCellar c WHERE c.Company = ?"),
                        {company}),
                 QStringLiteral("انبار خدمات 1"));
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Main_DefineCompany SET IsPrimary = 0 WHERE CompanyID = %1")
                         .arg(company)));
    }
};

QTEST_GUILESS_MAIN(tst_BuyInvoiceSave)
#include "tst_buyinvoicesave.moc"
