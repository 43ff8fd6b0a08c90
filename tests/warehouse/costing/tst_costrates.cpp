#include "TestDatabase.h"
#include "UserRoles.h"
#include "data/Session.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
const QString Year = QStringLiteral("1403/01/01");
constexpr int Costing = 3;  // the actual and real rates' windows, and pricing of product receipts
constexpr int Viewer = 4;   // the real rates only
constexpr int Stranger = 7; // a user of the second company
constexpr int Period = 900;

// Items: 1 a product (kind 5), 2 a product valued at standard, 3 a raw material (kind 1), 4 a product
// never received, 5 another company's product.
void pItems()
{
    QVERIFY(fRun(QStringLiteral(
        "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (1, 'یک'), (2, 'دو');"
        "INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, StartFiscalYear, EndFiscalYear)"
        " VALUES (2, 1, '1403/01/01', '1403/12/30'), (3, 2, '1403/01/01', '1403/12/30');"
        "INSERT INTO Tbl_Clr_DefineCellarKind (Company, RecNo, CodeKind, NameKind)"
        " VALUES (1, 1, '1', 'مواد اولیه'), (1, 5, '5', 'محصول');"
        "INSERT INTO Tbl_Clr_DefineCellar (RecNo, Company, CodeCellar, NameCellar, CodeFormal)"
        " VALUES (500, 1, '101', 'انبار محصول', '001'), (501, 1, '102', 'انبار دیگر', '002');"
        "INSERT INTO Tbl_Clr_CellarKind (RecNo, Company, RefCellar, RefKind) VALUES (1, 1, 500, 5);"
        "INSERT INTO Tbl_Acc_DefineCostCenter (Company, RecNo, CodeCostCenter, NameCostCenter, Active)"
        " VALUES (1, 71, '71', 'ایستگاه یک', 1), (1, 72, '72', 'ایستگاه دو', 1);"
        "INSERT INTO Tbl_Clr_DefineObject (RecNo, Company, CodeObject, NameObject, RNScruple, Each, Equal,"
        " Standard, StylePrice) VALUES (1, 1, '5001', 'میز', 101, 1, 12, 0, 1),"
        " (2, 1, '5002', 'صندلی', 101, 0, 0, 1, 1), (3, 1, '1001', 'چوب', 101, 0, 0, 0, 1),"
        " (4, 1, '5004', 'کمد', 101, 0, 0, 0, 1), (5, 2, '5001', 'دیگر', 101, 0, 0, 0, 1);")));
}

// A product receipt (kind 1005 unless said) of one row at a station and method, in the product warehouse.
void pReceipt(int recNo, int object, int qty, int station, int method, const QString &date = "1403/02/01",
              int kind = 1005)
{
    QVERIFY(
        fRun(QStringLiteral("INSERT INTO Tbl_Clr_HeadDocument (Company, RecNo, DocumentNo, FiscalYear, "
                            "DocumentDate, DayNo, IndexDocument, RNCellar, AutoPrice, IndexState, System) "
                            "VALUES (1, ?, ?, '1403/01/01', ?, ?, ?, 500, 0, 2, 0)"),
             {recNo, recNo, date, recNo, kind}));
    QVERIFY(
        fRun(QStringLiteral("INSERT INTO Tbl_Clr_DetailDocument (Company, DRecNo, RefRecNo, Row, RNObject, "
                            "PriValue, Value, DIndexDocument, DRNCellar, DIndexState, DDocumentDate, "
                            "RNDCostCenter, MethodsCode) VALUES (1, ?, ?, 1, ?, ?, ?, ?, 500, 2, ?, ?, ?)"),
             {recNo * 10 + 1, recNo, object, qty, qty, kind, date, station,
              method == 0 ? QVariant() : QVariant(method)}));
}

QString fRows(const QString &sql, const QVariantList &values = {})
{
    return fValue(QStringLiteral("SELECT string_agg(x::text, ' ') FROM (%1) s(x)").arg(sql), values);
}

QJsonObject fRow(int row, const QString &code, const QString &pri, const QString &forRate = "0")
{
    return {{"Row", row}, {"CodeObject", code}, {"PriActualRate", pri}, {"ForActualRate", forRate}};
}

QString fImport(int family, int period, const QJsonArray &rows, QStringList *refused)
{
    QSqlQuery q(QSqlDatabase::database(Connection::Main));
    q.prepare(QStringLiteral("SELECT RNDocument, DesError FROM Clr.SP_ImportCostRate(?, ?, ?, ?::jsonb)"));
    q.addBindValue(family);
    q.addBindValue(period);
    q.addBindValue(Year);
    q.addBindValue(QString::fromUtf8(QJsonDocument(rows).toJson(QJsonDocument::Compact)));
    if (!q.exec()) return q.lastError().databaseText().section(u'\n', 0, 0);
    while (q.next())
        *refused << QStringLiteral("%1: %2").arg(q.value(0).toString(), q.value(1).toString());
    return {};
}

// Runs one mode of the actual rates' work as the connected user: its outcome text, or the server's message.
QString fCostMode(int mode, int kind, const QString &cellars = "{}", const QString &rates = "{}")
{
    QString outcome;
    const QString error = fUserMessage(
        QStringLiteral(
            "SELECT dbo.SP_Clr_ImportActualPriceFromCosts(?, ?, ?, ?::integer[], ?::integer[])::text"),
        {mode, Period, kind, cellars, rates}, &outcome);
    if (!error.isEmpty()) return error;
    const QJsonObject json = QJsonDocument::fromJson(outcome.toUtf8()).object();
    QStringList problems;
    for (const QJsonValue &p : json.value("Problems").toArray())
        problems << p["Code"].toString() + u':' + p["TypeError"].toString();
    return json.value("AdvertNo").toString() + (problems.isEmpty() ? QString() : u' ' + problems.join(u','));
}
} // namespace

// What the server holds for the actual finished-cost rates and the real rates of product receipts whoever
// writes: the rows a period gets, the lock by the stock card, the imports' row-by-row checks, the transfer
// of real rates into actual rates with its problems, pricing the receipts and taking that back, and the
// rights and company of each call.
class tst_CostRates : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        Session.CompanyCode = 1;
        pItems();
        pAddUser(Costing, QStringLiteral("بهای تمام شده"), Password, {1398, 1399, 1104, 1108, 1241, 1245});
        pAddUser(Viewer, QStringLiteral("بیننده"), Password, {1399});
        pAddUser(Stranger, QStringLiteral("غریبه"), Password, {1398, 1399}, 2);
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
        QVERIFY(fRunAsSteps(
            QStringLiteral("DELETE FROM Tbl_Clr_SubCardex; DELETE FROM Tbl_Clr_CardexObject; DELETE "
                           "FROM Tbl_Clr_DetailPrice;"
                           "DELETE FROM Tbl_Clr_DetailDocument; DELETE FROM Tbl_Clr_HeadDocument;"
                           "DELETE FROM Tbl_Clr_ActualRate; DELETE FROM Tbl_Clr_RealRate; DELETE "
                           "FROM Tbl_Clr_StandardPeriod;"
                           "INSERT INTO Tbl_Clr_StandardPeriod (RecNo, Company, FiscalYear, Name, "
                           "StartDate, EndDate, IsActive)"
                           " VALUES (900, 1, '1403/01/01', 'بهار', '1403/01/01', '1403/03/31', 0),"
                           " (901, 1, '1403/01/01', 'تابستان', '1403/04/01', '1403/06/31', 0)")));
        QCOMPARE(fConnectAs(1, Costing, Password), QString());
    }

    // A period's actual rates are for products not valued at standard and received in the year; a standard
    // item's zero row goes while one with a rate is kept; a raw material or a product never received gets
    // none.
    void actualRowsOfAPeriod()
    {
        pReceipt(1, 1, 10, 71, 0);
        pReceipt(2, 2, 10, 71, 0);
        pReceipt(3, 3, 10, 71, 0, "1403/02/01", 1010);
        pReceipt(4, 1, 5, 71, 0, "1403/05/01", 1004);
        QVERIFY(
            fRun(QStringLiteral("INSERT INTO Tbl_Clr_ActualRate (Company, RNPeriod, RNObject, PriActualRate) "
                                "VALUES (1, 900, 2, 500), (1, 901, 2, 0)")));
        QCOMPARE(fUserMessage(QStringLiteral("SELECT Clr.SP_ConfActualRate(900)")), QString());
        QCOMPARE(fUserMessage(QStringLiteral("SELECT Clr.SP_ConfActualRate(901)")), QString());
        QCOMPARE(
            fRows(QStringLiteral("SELECT RNPeriod || ':' || RNObject FROM Tbl_Clr_ActualRate ORDER BY 1")),
            QStringLiteral("900:1 900:2 901:1"));
        QCOMPARE(fUserMessage(QStringLiteral("SELECT Clr.SP_ConfActualRate(900)")), QString());
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Clr_ActualRate")), QStringLiteral("3"));
    }

    // A product received at two stations, and with and without a method, gets a row for each; a zero row
    // left without a receipt at its station goes at the next opening, a row with a rate stays.
    void realRowsOfAPeriod()
    {
        pReceipt(1, 1, 10, 71, 0);
        pReceipt(2, 1, 10, 72, 0);
        pReceipt(3, 1, 10, 72, 3);
        pReceipt(4, 4, 10, 72, 0, "1403/05/01");
        QCOMPARE(fUserMessage(QStringLiteral("SELECT Clr.SP_ConfRealRate(900)")), QString());
        QCOMPARE(fRows(QStringLiteral("SELECT RNObject || '/' || MethodsCode || '/' || RNStation FROM "
                                      "Tbl_Clr_RealRate WHERE RNPeriod = 900 ORDER BY 1")),
                 QStringLiteral("1/0/71 1/0/72 1/3/72"));
        const QString kept =
            fValue(QStringLiteral("SELECT RecNo FROM Tbl_Clr_RealRate WHERE RNStation = 71"));
        QCOMPARE(fUserMessage(QStringLiteral("SELECT Clr.SP_SaveCostRate(2, ?, '1,440', '120')"), {kept}),
                 QString());
        QVERIFY(fRunAsSteps(QStringLiteral("DELETE FROM Tbl_Clr_DetailDocument WHERE DRecNo IN (11, 21, 31); "
                                           "DELETE FROM Tbl_Clr_HeadDocument WHERE RecNo IN (1, 2, 3)")));
        QCOMPARE(fUserMessage(QStringLiteral("SELECT Clr.SP_ConfRealRate(900)")), QString());
        QCOMPARE(fRows(QStringLiteral("SELECT RNObject || '/' || MethodsCode || '/' || RNStation || '/' || "
                                      "PriRealRate FROM Tbl_Clr_RealRate WHERE RNPeriod = 900 ORDER BY 1")),
                 QStringLiteral("1/0/71/1440.000"));
    }

    // The reviewer's workbooks: bad cells, an unknown code, a repeated code, a locked rate and Persian
    // digits; each row stands alone, the good ones are written, every refused one is told, cell text stays
    // data. A real-rate row sets every row of the product in the period.
    void importsCheckEachRow_data()
    {
        QTest::addColumn<int>("family");
        QTest::newRow("actual") << 1;
        QTest::newRow("real") << 2;
    }

    void importsCheckEachRow()
    {
        QFETCH(int, family);
        pReceipt(1, 1, 10, 71, 0);
        pReceipt(2, 1, 10, 72, 3);
        pReceipt(3, 4, 10, 72, 0, "1403/02/01", 1004);
        const QString conf =
            family == 1 ? "SELECT Clr.SP_ConfActualRate(900)" : "SELECT Clr.SP_ConfRealRate(900)";
        QCOMPARE(fUserMessage(conf), QString());
        const QString table = family == 1 ? "Tbl_Clr_ActualRate" : "Tbl_Clr_RealRate";
        const QString rates =
            family == 1 ? "PriActualRate || '/' || ForActualRate" : "PriRealRate || '/' || ForRealRate";
        // The stock card uses item 4's rates in the period.
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Clr_CardexObject (RecNo, Company, RNObject, RNCellar, "
            "DocumentDate, IndexKind, IndexDocument) VALUES (1, 1, 4, 500, '1403/02/01', 2, 1004)")));
        QJsonArray rows{fRow(4, "5001", "۱۲۰۰", "1,00.5"),
                        fRow(5, "5004", "abc"),
                        fRow(6, "x'); DROP TABLE Tbl_Clr_ActualRate;--", "1"),
                        fRow(7, "5004", "10"),
                        fRow(8, "5001", "1"),
                        fRow(9, "1001", "1"),
                        fRow(10, "", "1"),
                        fRow(11, "5004", "-3")};
        QStringList refused;
        QCOMPARE(fImport(family, Period, rows, &refused), QString());
        QCOMPARE(refused,
                 QStringList(
                     {QStringLiteral("5: نرخ عدد نیست."),
                      QStringLiteral("6: کد کالا \"x'); DROP TABLE Tbl_Clr_ActualRate;--\" تعریف نشده است."),
                      QStringLiteral("7: نرخ در کاردکس کالا استفاده شده است و قابل تغییر نیست."),
                      QStringLiteral("8: کد کالا در سطرهای قبل آمده است."),
                      QStringLiteral("9: کالا در دوره نرخ ندارد."),
                      QStringLiteral("10: در سطر 10 کد کالا وارد نشده است"),
                      QStringLiteral("11: نرخ نمی تواند منفی باشد.")}));
        QCOMPARE(fRows(QStringLiteral("SELECT %1 FROM %2 WHERE RNObject = 1 ORDER BY 1").arg(rates, table)),
                 family == 1 ? QStringLiteral("1200.000/100.500")
                             : QStringLiteral("1200.000/100.500 1200.000/100.500"));
        QCOMPARE(fRows(QStringLiteral("SELECT %1 FROM %2 WHERE RNObject = 4").arg(rates, table)),
                 QStringLiteral("0.000/0.000"));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Clr_RateImport")), QStringLiteral("0"));
        // A locked rate is not typed over either, and a zero row is taken out of the period, a rated one not.
        const QString locked = fValue(
            QStringLiteral("SELECT %1 FROM %2 WHERE RNObject = 4").arg(family == 1 ? "Id" : "RecNo", table));
        QCOMPARE(fUserMessage(QStringLiteral("SELECT Clr.SP_SaveCostRate(?, ?, '5', '0')"), {family, locked}),
                 QStringLiteral("نرخ در کاردکس کالا استفاده شده است و قابل تغییر نیست."));
        QCOMPARE(fUserMessage(QStringLiteral("SELECT Clr.SP_RemoveCostRateItem(?, 900, 1)"), {family}),
                 QString());
        QCOMPARE(fUserMessage(QStringLiteral("SELECT Clr.SP_RemoveCostRateItem(?, 900, 4)"), {family}),
                 QString());
        QCOMPARE(fRows(QStringLiteral("SELECT DISTINCT RNObject FROM %1 ORDER BY 1").arg(table)),
                 QStringLiteral("1"));
    }

    // Actual rates from the receipts' real rates, weighted by the quantity received at each station: an
    // item received without a real rate is a problem and nothing is written; then the transfer goes, is
    // cleared, prices the receipts in the ticked warehouse and takes those prices back.
    void actualRatesAtWork()
    {
        pReceipt(1, 1, 10, 71, 0);
        pReceipt(2, 1, 30, 72, 0);
        QCOMPARE(fUserMessage(QStringLiteral("SELECT Clr.SP_ConfActualRate(900)")), QString());
        QCOMPARE(fUserMessage(QStringLiteral("SELECT Clr.SP_ConfRealRate(900)")), QString());
        QCOMPARE(fCostMode(1, 0), QStringLiteral("لطفا نوع موجودی را وارد کنيد."));
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Clr_RealRate SET PriRealRate = 1000 WHERE RNStation = 71")));
        QCOMPARE(fCostMode(1, 5), QStringLiteral("0"));
        QCOMPARE(fRows(QStringLiteral("SELECT PriActualRate || '/' || ForActualRate || '/' || FromCosts FROM "
                                      "Tbl_Clr_ActualRate")),
                 QStringLiteral("1000.000/83.333/true"));
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Clr_RealRate SET PriRealRate = 2000 WHERE RNStation = 72")));
        QCOMPARE(fCostMode(1, 5), QStringLiteral("0"));
        QCOMPARE(fValue(QStringLiteral("SELECT PriActualRate FROM Tbl_Clr_ActualRate")),
                 QStringLiteral("1750.000"));
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Clr_RealRate SET PriRealRate = 0")));
        QCOMPARE(fCostMode(1, 5), QStringLiteral("10 5001:نرخ واقعی رسید محصول وارد نشده است"));
        QCOMPARE(fValue(QStringLiteral("SELECT PriActualRate FROM Tbl_Clr_ActualRate")),
                 QStringLiteral("1750.000"));

        QCOMPARE(fCostMode(3, 5), QStringLiteral("لطفا انبار را وارد کنيد."));
        QCOMPARE(fCostMode(3, 5, "{501}"), QStringLiteral("0"));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Clr_DetailPrice")), QStringLiteral("0"));
        QCOMPARE(fCostMode(3, 5, "{500}"), QStringLiteral("0"));
        QCOMPARE(fRows(QStringLiteral("SELECT RefRecNo || '/' || trim_scale(RateFactor::numeric) || '/' || "
                                      "trim_scale(TotFactor::numeric) "
                                      "FROM Tbl_Clr_DetailPrice WHERE IndexKind = 2 ORDER BY 1")),
                 QStringLiteral("11/1750/17500 21/1750/52500"));
        QCOMPARE(fCostMode(4, 5, "{500}"), QStringLiteral("0"));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Clr_DetailPrice")), QStringLiteral("0"));
        QCOMPARE(fCostMode(2, 0), QStringLiteral("0"));
        QCOMPARE(fRows(QStringLiteral("SELECT PriActualRate || '/' || FromCosts FROM Tbl_Clr_ActualRate")),
                 QStringLiteral("0.000/false"));
    }

    // Two users importing real rates at once neither mix nor lose rows: each stages under their own user,
    // and the second import waits for the first.
    void importsOfTwoUsersStayApart()
    {
        pAddUser(9, QStringLiteral("دوم"), Password, {1399});
        pReceipt(1, 1, 10, 71, 0);
        pReceipt(2, 4, 10, 71, 0);
        QCOMPARE(fUserMessage(QStringLiteral("SELECT Clr.SP_ConfRealRate(900)")), QString());
        QSqlDatabase main = QSqlDatabase::database(Connection::Main);
        QVERIFY(main.transaction());
        QStringList refused;
        QCOMPARE(fImport(2, Period, QJsonArray{fRow(5, "5001", "7")}, &refused), QString());
        const QString outcome = fSecondSessionAfterWait(
            1, 9, Password,
            QStringLiteral("SELECT * FROM Clr.SP_ImportCostRate(2, 900, '1403/01/01', "
                           "'[{\"Row\": 5, \"CodeObject\": \"5004\", \"PriActualRate\": \"9\"}]')"),
            [&] { return main.commit(); });
        QCOMPARE(outcome, QStringLiteral("done"));
        QVERIFY(refused.isEmpty());
        QCOMPARE(
            fRows(QStringLiteral("SELECT RNObject || '/' || PriRealRate FROM Tbl_Clr_RealRate ORDER BY 1")),
            QStringLiteral("1/7.000 4/9.000"));
    }

    // A period holding an actual or real rate is kept; once they are zero, deleting it takes its rate rows
    // with it in the same statement.
    void periodWithRates()
    {
        pAddUser(8, QStringLiteral("برنامه ریز"), Password, {1315, 1318, 1398, 1399});
        pReceipt(1, 1, 10, 71, 0);
        QCOMPARE(fUserMessage(QStringLiteral("SELECT Clr.SP_ConfActualRate(900)")), QString());
        QCOMPARE(fUserMessage(QStringLiteral("SELECT Clr.SP_ConfRealRate(900)")), QString());
        QCOMPARE(fConnectAs(1, 8, Password), QString());
        for (const char *table :
             {"Tbl_Clr_ActualRate SET PriActualRate", "Tbl_Clr_RealRate SET ForRealRate"}) {
            QVERIFY(fRun(QStringLiteral("UPDATE %1 = 5").arg(QLatin1String(table))));
            QCOMPARE(fUserMessage(QStringLiteral("SELECT Clr.SP_DeleteStandardPeriod(900)")),
                     QStringLiteral("از دوره انتخابی استفاده شده است."));
            QVERIFY(fRun(QStringLiteral("UPDATE %1 = 0").arg(QLatin1String(table))));
        }
        QCOMPARE(fUserMessage(QStringLiteral("SELECT Clr.SP_DeleteStandardPeriod(900)")), QString());
        QCOMPARE(
            fValue(QStringLiteral("SELECT (SELECT count(*) FROM Tbl_Clr_ActualRate) + (SELECT count(*) FROM "
                                  "Tbl_Clr_RealRate) + (SELECT count(*) FROM Tbl_Clr_StandardPeriod WHERE "
                                  "RecNo = 900)")),
            QStringLiteral("0"));
    }

    // The ways round the rules a user might try: writing the tables, a setting of the session, another
    // user's rights, another company.
    void userCannotGetRound_data()
    {
        QTest::addColumn<int>("user");
        QTest::addColumn<int>("company");
        QTest::addColumn<QString>("sql");
        QTest::newRow("write an actual rate")
            << Costing << 1 << "UPDATE Tbl_Clr_ActualRate SET PriActualRate = 9";
        QTest::newRow("add a real rate")
            << Costing << 1
            << "INSERT INTO Tbl_Clr_RealRate (RecNo, Company, RNPeriod, RNObject) VALUES (77, 1, 900, 3)";
        QTest::newRow("delete a real rate") << Costing << 1 << "DELETE FROM Tbl_Clr_RealRate";
        QTest::newRow("actual rate without the right")
            << Viewer << 1
            << "SELECT Clr.SP_SaveCostRate(1, (SELECT min(Id) FROM Tbl_Clr_ActualRate), '9', '0')";
        QTest::newRow("transfer without the right")
            << Viewer << 1 << "SELECT dbo.SP_Clr_ImportActualPriceFromCosts(2, 900, 0, '{}', '{}')";
        QTest::newRow("import without the right")
            << Viewer << 1 << "SELECT * FROM Clr.SP_ImportCostRate(1, 900, '1403/01/01', '[]')";
        QTest::newRow("a right set in the session")
            << Viewer << 1
            << "SELECT set_config('tarvanel.rights', '1398', false), "
               "Clr.SP_SaveCostRate(1, (SELECT min(Id) FROM Tbl_Clr_ActualRate), '9', '0')";
        QTest::newRow("another company's rate")
            << Stranger << 2
            << "SELECT Clr.SP_SaveCostRate(1, (SELECT min(Id) FROM Tbl_Clr_ActualRate), '9', '0')";
        QTest::newRow("company named by the user") << Stranger << 2 << "SELECT Clr.SP_ConfActualRate(900, 1)";
    }

    void userCannotGetRound()
    {
        QFETCH(int, user);
        QFETCH(int, company);
        QFETCH(QString, sql);
        pReceipt(1, 1, 10, 71, 0);
        QVERIFY(fRun(
            QStringLiteral("INSERT INTO Tbl_Clr_ActualRate (Company, RNPeriod, RNObject, PriActualRate) "
                           "VALUES (1, 900, 1, 5); INSERT INTO Tbl_Clr_RealRate (RecNo, Company, RNPeriod,"
                           " RNObject, PriRealRate) VALUES (70, 1, 900, 1, 5)")));
        QCOMPARE(fConnectAs(company, user, Password), QString());
        const QString error = fUserMessage(sql);
        pRestoreInstallation();
        QCOMPARE(
            fRows(QStringLiteral("SELECT RNObject || '/' || PriActualRate FROM Tbl_Clr_ActualRate "
                                 "UNION ALL SELECT RNObject || '/' || PriRealRate FROM Tbl_Clr_RealRate")),
            QStringLiteral("1/5.000 1/5.000"));
        // An empty answer from another company means it saw no row: nothing to change.
        if (company == 1) QVERIFY2(!error.isEmpty(), qPrintable(sql));
    }
};

QTEST_GUILESS_MAIN(tst_CostRates)
#include "tst_costrates.moc"
