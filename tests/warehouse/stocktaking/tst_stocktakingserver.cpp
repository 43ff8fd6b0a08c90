#include "../StockDrift.h"
#include "TestDatabase.h"
#include "UserRoles.h"
#include "data/Session.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
const QString Year = QStringLiteral("1403/01/01");
const QString NextYear = QStringLiteral("1404/01/01");
constexpr int Keeper = 3;
constexpr int NoRights = 2;
constexpr int Stranger = 7; // a user of the second company
constexpr int Opener = 6;   // updates the year's opening documents

// Runs sql on the main connection (the user's role once connected); empty when it went through, else the
// server's message. The first value of the first row is returned through value.
QString fUser(const QString &sql, const QVariantList &values = {}, QString *value = nullptr)
{
    QSqlQuery q(QSqlDatabase::database(Connection::Main));
    q.prepare(sql);
    for (const QVariant &v : values)
        q.addBindValue(v);
    if (!q.exec()) {
        // The server's own message, without its severity, detail and context.
        QString text = q.lastError().databaseText().section(u'\n', 0, 0);
        text.remove(QRegularExpression(QStringLiteral("^[A-Z]+:\\s+")));
        return text;
    }
    if (value) *value = q.next() ? q.value(0).toString() : QString();
    return {};
}

int fUserInt(const QString &sql, const QVariantList &values = {})
{
    QString value;
    const QString error = fUser(sql, values, &value);
    if (!error.isEmpty()) qWarning("%s", qPrintable(error));
    return value.toInt();
}

// The root physical place of a warehouse, which the server made with it.
int fPlace(int cellar)
{
    return fValue(QStringLiteral("SELECT RecNo FROM Tbl_Clr_PhysicalPlace WHERE Company = 1 AND RNCellar = ? "
                                 "AND RNChild = 0"),
                  {cellar})
        .toInt();
}

// A confirmed document of the company, written as the installation; lines are (item, main-unit quantity).
int fDocument(int kind, const QString &date, int cellar, const QList<std::pair<int, QString>> &lines,
              const QString &year = Year)
{
    QStringList rows;
    for (const auto &[object, value] : lines)
        rows << QStringLiteral(
                    "{\"RNObject\": %1, \"RNScruple\": 101, \"Value\": \"%2\", \"RNPhysical\": %3}")
                    .arg(object)
                    .arg(value)
                    .arg(fPlace(cellar));
    const QString saved =
        fValue(QStringLiteral(
                   "SELECT dbo.SP_Clr_SaveDocument(jsonb_build_object('Company', 1, "
                   "'IndexDocument', ?::integer, 'FiscalYear', ?::text, 'DocumentDate', ?::text, "
                   "'RNCellar', ?::integer, 'RNFormal', 7, 'RNCostCenter', 8, 'RNProject', 9), ?::jsonb)"),
               {kind, year, date, cellar, QStringLiteral("[%1]").arg(rows.join(QStringLiteral(", ")))});
    const int recNo = saved.toInt();
    if (recNo == 0) qInfo("%s", qPrintable(saved));
    if (recNo > 0) fValue(QStringLiteral("SELECT State FROM Clr.SP_ConfirmDocument(?, 1, 1)"), {recNo});
    return recNo;
}

// Stock of an item in a warehouse worked out from the documents up to a date.
QString fStockAt(int cellar, int object, const QString &date)
{
    return fValue(
        QStringLiteral(
            "SELECT coalesce(sum(Clr.Fun_KindDirection(DIndexDocument) * PriValue), 0)::numeric(19,3)"
            " FROM Tbl_Clr_DetailDocument WHERE Company = 1 AND DRNCellar = ? AND RNObject = ?"
            " AND DDocumentDate <= ?"),
        {cellar, object, date});
}

// A method of counts assigned to the warehouse, a period dated date and a numbered tag of the items of its
// place, all made by the keeper; returns the tag's RecNo.
int fNumberedTag(int cellar, int counts, const QString &date, const QString &objects,
                 const QString &second = "1")
{
    const int method = fUserInt(
        QStringLiteral(
            "INSERT INTO Tbl_Clr_CellarMethod (RecNo, Company, Name, Count, TwoAllObject, TwoVarianceOne)"
            " VALUES (?, 1, ?, ?, ?, 1 - ?::smallint) RETURNING RecNo"),
        {cellar, QStringLiteral("روش %1").arg(cellar), counts, second, second});
    // The method's warehouses as read now, with their version.
    if (!fUser(QStringLiteral("SELECT Clr.SP_SaveSelectCellar(?, ARRAY[?]::integer[], NULL,"
                              " Main.Fun_RecordVersion('clr.methodcellars', 1, ARRAY[?::text]))"),
               {method, cellar, method})
             .isEmpty())
        return 0;
    const int period =
        fUserInt(QStringLiteral("INSERT INTO Tbl_Clr_PeriodInventory (RecNo, Company, FiscalYear, "
                                "NamePeriod, DatePeriod, RNMethod) VALUES (?, 1, ?, ?, ?, ?) "
                                "RETURNING RecNo"),
                 {cellar, Year, QStringLiteral("دوره %1").arg(cellar), date, method});
    const int tag = fUserInt(QStringLiteral("SELECT Clr.SP_SaveSupplyTag(?, ?, ?::integer[])"),
                             {period, fPlace(cellar), objects});
    fUserInt(QStringLiteral("SELECT Clr.SP_IssueTagNumbers(?, false, ?)"), {tag, date});
    return tag;
}

// Count n of a tag: (item, main, second) per numbered row, by item.
QString fSaveCount(int tag, int count, const QList<std::tuple<int, QString, QString>> &rows)
{
    QStringList json;
    for (const auto &[object, pri, sec] : rows) {
        const QString drecNo =
            fValue(QStringLiteral("SELECT DRecNo FROM Tbl_Clr_DetailSupplyTag "
                                  "WHERE RefRecNo = ? AND RNObject = ? ORDER BY DRecNo LIMIT 1"),
                   {tag, object});
        json << QStringLiteral("{\"DRecNo\": %1, \"PriValue\": \"%2\", \"ForValue\": \"%3\"}")
                    .arg(drecNo, pri, sec);
    }
    // The count sheet's save, with the tag's version as read now.
    return fUser(QStringLiteral("SELECT Clr.SP_SaveDetailSupplyTag(?, ?, ?::jsonb, false, NULL,"
                                " Main.Fun_RecordVersion('clr.supplytag', 1, ARRAY[?::text]))"),
                 {tag, count, QStringLiteral("[%1]").arg(json.join(QStringLiteral(", "))), tag});
}
} // namespace

// What the server holds for stock-taking whoever writes: a count's book stock at the period's date, its
// surplus and shortage documents through the warehouse save (once per tag), the three counts apart, the
// tags' numbering, the rights and company of every step, and the year's closing and opening documents.
class tst_StockTakingServer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        Session.CompanyCode = 1;
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (1, 'یک'), (2, 'دو');"
            "INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, StartFiscalYear, EndFiscalYear)"
            " VALUES (1, 1, '1403/01/01', '1403/12/30'), (2, 1, '1404/01/01', '1404/12/29'),"
            " (3, 2, '1403/01/01', '1403/12/30');"
            "INSERT INTO Tbl_Clr_DefineObject (RecNo, Company, CodeObject, NameObject, RNScruple, "
            "RNSecScruple, Each, Equal)"
            " VALUES (1, 1, '1001', 'پیچ', 101, NULL, 0, 0), (2, 1, '1002', 'مهره', 101, 107, 10, 1),"
            " (3, 1, '1003', 'واشر', 101, NULL, 0, 0);"
            "INSERT INTO Tbl_Clr_DefineCellarKind (RecNo, Company, CodeKind, NameKind, IsAllCellar)"
            " VALUES (2, 1, '2', 'کالا', 0);")));
        for (int cellar = 500; cellar <= 516; ++cellar)
            QVERIFY(
                fRun(QStringLiteral("INSERT INTO Tbl_Clr_DefineCellar (RecNo, Company, CodeCellar, "
                                    "NameCellar, CodeFormal)"
                                    " VALUES (?, 1, ?, ?, ?);"),
                     {cellar, QString::number(cellar), QStringLiteral("انبار %1").arg(cellar),
                      QString::number(cellar)}) &&
                fRun(QStringLiteral("INSERT INTO Tbl_Clr_CellarKind (RecNo, Company, RefCellar, RefKind) "
                                    "VALUES (?, 1, ?, 2)"),
                     {cellar, cellar}) &&
                fRun(QStringLiteral("INSERT INTO Tbl_Clr_PermissionCellar (RecNo, Company, RNCellar, UserID, "
                                    "ViewDocument, InsertDocument, ConfValue, NotConfValue)"
                                    " VALUES (?, 1, ?, 3, 1, 1, 1, 1)"),
                     {cellar, cellar}));
        // The keeper: the stock-taking rights and those of the documents it issues (1012, 1133, 1160, 1001).
        pAddUser(Keeper, QStringLiteral("انباردار"), Password,
                 {1289, 1290, 1291, 1292, 1293, 1294, 1295, 1296, 1297, 1300, 1301, 1302, 1303,
                  1304, 1369, 1214, 1215, 1217, 1219, 1220, 1222, 1305, 1306, 1054, 1055});
        pAddUser(NoRights, QStringLiteral("بی حق"), Password, {1289, 1294});
        pAddUser(Opener, QStringLiteral("افتتاح"), Password, {1054, 1056, 1059});
        QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Clr_PermissionCellar (RecNo, Company, RNCellar, UserID, "
                                    "ViewDocument, InsertDocument) VALUES (600, 1, 503, ?, 1, 1)"),
                     {Opener}));
        pAddUser(Stranger, QStringLiteral("غریبه"), Password, {1293, 1289, 1290}, 2);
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
        QCOMPARE(fConnectAs(1, Keeper, Password), QString());
    }

    // The reviewer's check: a warehouse counted with a surplus and a shortage; its stock at the count's date
    // after the documents equals the counts, a receipt dated after the count left aside.
    void countSettlesSurplusAndShortage()
    {
        QVERIFY(fDocument(1002, QStringLiteral("1403/02/01"), 500, {{1, "10"}, {2, "20"}, {3, "5"}}) > 0);
        QVERIFY(fDocument(1122, QStringLiteral("1403/02/05"), 500, {{1, "2"}}) > 0);
        QVERIFY(fDocument(1002, QStringLiteral("1403/04/01"), 500, {{1, "100"}}) > 0);
        const int tag = fNumberedTag(500, 1, QStringLiteral("1403/03/01"), QStringLiteral("{1,2,3}"));
        QVERIFY(tag > 0);
        QCOMPARE(fValue(QStringLiteral("SELECT string_agg(Tag::text, ',' ORDER BY RNObject) FROM "
                                       "Tbl_Clr_DetailSupplyTag WHERE RefRecNo = ?"),
                        {tag}),
                 QStringLiteral("1,2,3"));
        QCOMPARE(fValue(QStringLiteral("SELECT string_agg(PriStock::text, ',' ORDER BY DRecNo) FROM "
                                       "Clr.Fun_TagBookStock(1, ?)"),
                        {tag}),
                 QStringLiteral("8.000,20.000,5.000"));

        QCOMPARE(fSaveCount(tag, 1, {{1, "11", "0"}, {2, "20", "0"}, {3, "4", "0"}}), QString());
        // The count's date is closed to other documents of the warehouse now.
        QVERIFY(fDocument(1002, QStringLiteral("1403/02/10"), 500, {{1, "1"}}) == 0);

        QString issued;
        QCOMPARE(fUser(QStringLiteral(
                           "SELECT RNExcess || ',' || RNLack FROM Clr.Sp_SaveConflictCellar(?, 0, 0, ?)"),
                       {tag, QStringLiteral("1403/03/01")}, &issued),
                 QString());
        const QStringList keys = issued.split(',');
        QCOMPARE(fValue(QStringLiteral(
                            "SELECT string_agg(h.IndexDocument || ':' || h.IndexState || ':' || h.System "
                            "|| ':' || d.RNObject || ':' || d.PriValue::numeric(19,3), ' ' ORDER BY "
                            "h.IndexDocument) FROM Tbl_Clr_HeadDocument h JOIN Tbl_Clr_DetailDocument d "
                            "ON d.Company = h.Company AND d.RefRecNo = h.RecNo WHERE h.RecNo IN (?, ?)"),
                        {keys.value(0).toInt(), keys.value(1).toInt()}),
                 QStringLiteral("1012:2:1:1:3.000 1133:2:1:3:1.000"));
        QCOMPARE(fValue(QStringLiteral(
                            "SELECT Status || ',' || RNExcess || ',' || RNLack FROM Tbl_Clr_HeadSupplyTag "
                            "WHERE RecNo = ?"),
                        {tag}),
                 QStringLiteral("1,") + issued);
        QCOMPARE(fStockAt(500, 1, QStringLiteral("1403/03/01")), QStringLiteral("11.000"));
        QCOMPARE(fStockAt(500, 2, QStringLiteral("1403/03/01")), QStringLiteral("20.000"));
        QCOMPARE(fStockAt(500, 3, QStringLiteral("1403/03/01")), QStringLiteral("4.000"));
        QCOMPARE(fStockDrift(), QString());

        // Never twice for one count, and its counts stay as settled.
        QCOMPARE(fUser(QStringLiteral("SELECT * FROM Clr.Sp_SaveConflictCellar(?, 0, 0, ?)"),
                       {tag, QStringLiteral("1403/03/01")}),
                 QStringLiteral("اسناد انبارگردانی این تگ قبلا صادر شده است."));
        QCOMPARE(fSaveCount(tag, 1, {{1, "12", "0"}}),
                 QStringLiteral("به دلیل صدور سند امکان ویرایش وجود ندارد."));

        // Setting its surplus document back to temporary takes both of the count's documents away, and the
        // tag is open again and settles as before.
        QVERIFY(
            fRun(QStringLiteral("SELECT Clr.SP_CancelConfirmDocument(?, 2, 1)"), {keys.value(0).toInt()}));
        QCOMPARE(fValue(QStringLiteral(
                            "SELECT Status || ',' || RNExcess || ',' || RNLack FROM Tbl_Clr_HeadSupplyTag "
                            "WHERE RecNo = ?"),
                        {tag}),
                 QStringLiteral("0,0,0"));
        QCOMPARE(fStockAt(500, 1, QStringLiteral("1403/03/01")), QStringLiteral("8.000"));
        QCOMPARE(fUser(QStringLiteral("SELECT * FROM Clr.Sp_SaveConflictCellar(?, 0, 0, ?)"),
                       {tag, QStringLiteral("1403/03/01")}),
                 QString());
        QCOMPARE(fStockAt(500, 1, QStringLiteral("1403/03/01")), QStringLiteral("11.000"));
        QCOMPARE(fStockAt(500, 3, QStringLiteral("1403/03/01")), QStringLiteral("4.000"));
        QCOMPARE(fStockDrift(), QString());
    }

    // A tag whose counts all equal the book stock: no document, and the tag is "no discrepancy".
    void countWithoutDifference()
    {
        QVERIFY(fDocument(1002, QStringLiteral("1403/02/01"), 503, {{1, "7"}}) > 0);
        const int tag = fNumberedTag(503, 1, QStringLiteral("1403/03/01"), QStringLiteral("{1}"));
        QCOMPARE(fSaveCount(tag, 1, {{1, "7", "0"}}), QString());
        QString issued;
        QCOMPARE(fUser(QStringLiteral(
                           "SELECT RNExcess || ',' || RNLack FROM Clr.Sp_SaveConflictCellar(?, 0, 0, ?)"),
                       {tag, QStringLiteral("1403/03/01")}, &issued),
                 QString());
        QCOMPARE(issued, QStringLiteral("0,0"));
        QCOMPARE(fValue(QStringLiteral("SELECT Status FROM Tbl_Clr_HeadSupplyTag WHERE RecNo = ?"), {tag}),
                 QStringLiteral("2"));
    }

    // The surplus kind that asks for a cost centre or an activity refuses a count settled without one,
    // whoever calls; the tag stays open and nothing is issued.
    void countStationsRequired_data()
    {
        QTest::addColumn<QString>("flag");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("cost centre") << QStringLiteral("CostCenter")
                                     << QStringLiteral("مرکز مسئولیت انتخاب نشده");
        QTest::newRow("activity") << QStringLiteral("Project") << QStringLiteral("فعالیت انتخاب نشده");
    }
    void countStationsRequired()
    {
        QFETCH(QString, flag);
        QFETCH(QString, refusal);
        const int cellar = flag == QLatin1String("Project") ? 516 : 515;
        QVERIFY(fDocument(1002, QStringLiteral("1403/02/01"), cellar, {{3, "7"}}) > 0);
        const int tag = fNumberedTag(cellar, 1, QStringLiteral("1403/03/01"), QStringLiteral("{3}"));
        QVERIFY(tag > 0);
        QCOMPARE(fSaveCount(tag, 1, {{3, "6", "0"}}), QString());
        QVERIFY(fRun(
            QStringLiteral("UPDATE Tbl_Clr_SetupDocuments SET %1 = 1 WHERE Company = 1 AND IndexKind = 1012")
                .arg(flag)));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Clr_SetupDocuments WHERE Company = 1 AND "
                                       "IndexKind = 1012 AND %1 = 1")
                            .arg(flag)),
                 QStringLiteral("1"));
        const QString settled = fUser(QStringLiteral("SELECT * FROM Clr.Sp_SaveConflictCellar(?, 0, 0, ?)"),
                                      {tag, QStringLiteral("1403/03/01")});
        QVERIFY(fRun(
            QStringLiteral("UPDATE Tbl_Clr_SetupDocuments SET %1 = 0 WHERE Company = 1 AND IndexKind = 1012")
                .arg(flag)));
        QCOMPARE(settled, refusal);
        QCOMPARE(fValue(QStringLiteral("SELECT Status || ',' || RNExcess || ',' || RNLack FROM "
                                       "Tbl_Clr_HeadSupplyTag WHERE RecNo = ?"),
                        {tag}),
                 QStringLiteral("0,0,0"));
        QCOMPARE(fStockAt(cellar, 3, QStringLiteral("1403/03/01")), QStringLiteral("7.000"));
    }

    // Three counts in their own columns; each waits for the one before and closes once the next has begun.
    void threeCountsKeptApart()
    {
        QVERIFY(fDocument(1002, QStringLiteral("1403/02/01"), 502, {{1, "5"}, {3, "6"}}) > 0);
        const int tag = fNumberedTag(502, 3, QStringLiteral("1403/03/01"), QStringLiteral("{1,3}"));
        QCOMPARE(fSaveCount(tag, 2, {{1, "5", "0"}}), QStringLiteral("شمارش اول انجام نشده است."));
        QCOMPARE(fSaveCount(tag, 1, {{1, "4", "0"}, {3, "6", "0"}}), QString());
        QCOMPARE(fSaveCount(tag, 2, {{1, "5", "0"}, {3, "6", "0"}}), QString());
        QCOMPARE(fSaveCount(tag, 1, {{1, "9", "0"}, {3, "6", "0"}}),
                 QStringLiteral("شمارش دوم انجام شده است."));
        QCOMPARE(fSaveCount(tag, 3, {{1, "3", "0"}, {3, "6", "0"}}), QString());
        QCOMPARE(fValue(QStringLiteral("SELECT concat_ws('/', PriValue1, PriValue2, PriValue3) FROM "
                                       "Tbl_Clr_DetailSupplyTag WHERE RefRecNo = ? AND RNObject = 1"),
                        {tag}),
                 QStringLiteral("4.000/5.000/3.000"));
        // The third count is the final one: a shortage of 2 for the first item only.
        QString issued;
        QCOMPARE(fUser(QStringLiteral(
                           "SELECT RNExcess || ',' || RNLack FROM Clr.Sp_SaveConflictCellar(?, 0, 0, ?)"),
                       {tag, QStringLiteral("1403/03/01")}, &issued),
                 QString());
        QVERIFY(issued.startsWith(QStringLiteral("0,")));
        QCOMPARE(fStockAt(502, 1, QStringLiteral("1403/03/01")), QStringLiteral("3.000"));
        QCOMPARE(fStockAt(502, 3, QStringLiteral("1403/03/01")), QStringLiteral("6.000"));
    }

    // Counts entered in bulk, from the scanners' records and from a workbook's lines: the lines taken are
    // added to the count, every refused line comes back with its reason, and a scanner record is taken once.
    void bulkEntryReportsRefusedLines()
    {
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Clr_ObjectBarCode (RecNo, Company, RNObject, RNScruple, BarCode, Priority)"
            " VALUES (900, 1, 2, 101, 'B-2', 1);"
            "INSERT INTO Tbl_Clr_PBarcode (ID, Company, BarCode, Amount) VALUES (1, 1, 'B-2', 3), (2, 1, "
            "'B-2', 4)")));
        const int tag = fNumberedTag(504, 1, QStringLiteral("1403/03/01"), QStringLiteral("{1,2}"));
        const QString entries =
            QStringLiteral("SELECT coalesce(string_agg(Line || ':' || Message, ' ' ORDER BY Line), '') FROM "
                           "Clr.SP_SaveCountEntries(?, 1, ?::jsonb)");
        QString refused;
        QCOMPARE(fUser(entries,
                       {tag, QStringLiteral("[{\"BarCode\": \"B-2\", \"PriValue\": \"3\", \"ID\": 1},"
                                            " {\"BarCode\": \"B-2\", \"PriValue\": \"4\", \"ID\": 2},"
                                            " {\"CodeObject\": \"1001\", \"PriValue\": \"1,200\"},"
                                            " {\"CodeObject\": \"9999\", \"PriValue\": \"1\"},"
                                            " {\"CodeObject\": \"1003\", \"PriValue\": \"1\"},"
                                            " {\"CodeObject\": \"1001\", \"PriValue\": \"x\"}]")},
                       &refused),
                 QString());
        QCOMPARE(
            refused,
            QStringLiteral("4:کالا یافت نشد. 5:کالا در لیست این شمارش نمی باشد. 6:مقدار کالا نامعتبر است."));
        QCOMPARE(fValue(QStringLiteral("SELECT string_agg(PriValue1::text, ',' ORDER BY RNObject) FROM "
                                       "Tbl_Clr_DetailSupplyTag WHERE RefRecNo = ?"),
                        {tag}),
                 QStringLiteral("1200.000,7.000"));
        // Taken scanner records are not taken again; typed lines add to what was counted.
        QCOMPARE(fUser(entries,
                       {tag, QStringLiteral("[{\"BarCode\": \"B-2\", \"PriValue\": \"3\", \"ID\": 1},"
                                            " {\"CodeObject\": \"1002\", \"PriValue\": \"1\"}]")},
                       &refused),
                 QString());
        QCOMPARE(refused, QStringLiteral("1:رکورد بارکدخوان قبلا دریافت شده است."));
        QCOMPARE(fValue(QStringLiteral("SELECT PriValue1 FROM Tbl_Clr_DetailSupplyTag WHERE RefRecNo = ? AND "
                                       "RNObject = 2"),
                        {tag}),
                 QStringLiteral("8.000"));
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT string_agg(ID || ':' || Flag, ',' ORDER BY ID) FROM Tbl_Clr_PBarcode")),
                 QStringLiteral("1:1,2:1"));
        // The rows the entries would change that already hold a count are named, so that the user can
        // choose; a row chosen for replacing takes the entries' quantity alone.
        QString counted;
        QCOMPARE(fUser(QStringLiteral("SELECT string_agg(NameObject || '=' || PriValue, ',') FROM "
                                      "Clr.Fun_CountEntriesCounted(?, 1, ?::jsonb)"),
                       {tag, QStringLiteral("[{\"CodeObject\": \"1002\", \"PriValue\": \"2\"},"
                                            " {\"CodeObject\": \"9999\", \"PriValue\": \"2\"}]")},
                       &counted),
                 QString());
        QVERIFY2(counted.endsWith(QStringLiteral("=8.000")) && !counted.contains(u','), qPrintable(counted));
        const QString row = fValue(
            QStringLiteral("SELECT DRecNo FROM Tbl_Clr_DetailSupplyTag WHERE RefRecNo = ? AND RNObject = 2"),
            {tag});
        // A row replaced is held to the tag's version the sheet read: a stale one is refused.
        const QString replace =
            QStringLiteral("SELECT count(*) FROM Clr.SP_SaveCountEntries(?, 1, ?::jsonb, ?::integer[], NULL,"
                           " Main.Fun_RecordVersion('clr.supplytag', 1, ARRAY[?::text]) - ?)");
        const QVariantList replaceRow{tag,
                                      QStringLiteral("[{\"CodeObject\": \"1002\", \"PriValue\": \"2\"}]"),
                                      QStringLiteral("{%1}").arg(row), tag};
        QVERIFY(
            fUser(replace, replaceRow + QVariantList{1}).startsWith(QStringLiteral("اطلاعات پس از خواندن")));
        QCOMPARE(
            fValue(QStringLiteral("SELECT PriValue1 FROM Tbl_Clr_DetailSupplyTag WHERE DRecNo = ?"), {row}),
            QStringLiteral("8.000"));
        QCOMPARE(fUser(replace, replaceRow + QVariantList{0}), QString());
        QCOMPARE(
            fValue(QStringLiteral("SELECT PriValue1 FROM Tbl_Clr_DetailSupplyTag WHERE DRecNo = ?"), {row}),
            QStringLiteral("2.000"));
    }

    // Lines of one tag row are taken in their order: each adds to what the row holds so far or, marked
    // Replace, replaces it; a scanner record named on two lines is taken by the first only.
    void entryLinesInOrder()
    {
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Clr_ObjectBarCode (RecNo, Company, RNObject, RNScruple, BarCode, Priority)"
            " VALUES (901, 1, 1, 101, 'B-41', 2);"
            "INSERT INTO Tbl_Clr_PBarcode (ID, Company, BarCode, Amount) VALUES (41, 1, 'B-41', 2)")));
        const int tag = fNumberedTag(509, 1, QStringLiteral("1403/03/01"), QStringLiteral("{1,2}"));
        QCOMPARE(fSaveCount(tag, 1, {{1, "5", "0"}}), QString());
        QString refused;
        QCOMPARE(
            fUser(QStringLiteral("SELECT coalesce(string_agg(Line || ':' || Message, ' ' ORDER BY Line), "
                                 "'') FROM Clr.SP_SaveCountEntries(?, 1, ?::jsonb)"),
                  {tag,
                   QStringLiteral("[{\"CodeObject\": \"1001\", \"PriValue\": \"2\"},"
                                  " {\"CodeObject\": \"1001\", \"PriValue\": \"3\", \"Replace\": true},"
                                  " {\"BarCode\": \"B-41\", \"PriValue\": \"2\", \"ID\": 41},"
                                  " {\"CodeObject\": \"1001\", \"PriValue\": \"2\", \"ID\": 41},"
                                  " {\"CodeObject\": \"1002\", \"ForValue\": \"4\", \"Replace\": false}]")},
                  &refused),
            QString());
        QCOMPARE(refused, QStringLiteral("4:رکورد بارکدخوان قبلا دریافت شده است."));
        QCOMPARE(fValue(QStringLiteral("SELECT string_agg(PriValue1::float8 || '/' || ForValue1::float8, ',' "
                                       "ORDER BY RNObject) FROM Tbl_Clr_DetailSupplyTag WHERE RefRecNo = ?"),
                        {tag}),
                 QStringLiteral("5/0,0/4"));
        QCOMPARE(fValue(QStringLiteral("SELECT Flag FROM Tbl_Clr_PBarcode WHERE ID = 41")),
                 QStringLiteral("1"));
    }

    // Two users taking one scanner record into the counts of two tags at once: the second waits for the
    // first and finds the record taken, so that it is counted once.
    void scanTakenOnceUnderTwoSessions()
    {
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Clr_ObjectBarCode (RecNo, Company, RNObject, RNScruple, BarCode, Priority)"
            " VALUES (902, 1, 1, 101, 'B-51', 3);"
            "INSERT INTO Tbl_Clr_PBarcode (ID, Company, BarCode, Amount) VALUES (51, 1, 'B-51', 3)")));
        const int first = fNumberedTag(510, 1, QStringLiteral("1403/03/01"), QStringLiteral("{1}"));
        const int second = fNumberedTag(511, 1, QStringLiteral("1403/03/01"), QStringLiteral("{1}"));
        const QString take = QStringLiteral("SELECT count(*) FROM Clr.SP_SaveCountEntries(%1, 1, "
                                            "'[{\"BarCode\": \"B-51\", \"PriValue\": \"3\", \"ID\": 51}]')");
        QSqlDatabase main = QSqlDatabase::database(Connection::Main);
        QVERIFY(main.transaction());
        QCOMPARE(fUser(take.arg(first)), QString());
        QCOMPARE(
            fSecondSessionAfterWait(1, Keeper, Password, take.arg(second), [&] { return main.commit(); }),
            QStringLiteral("done"));
        QCOMPARE(
            fValue(QStringLiteral("SELECT string_agg(RefRecNo || '=' || coalesce(PriValue1::float8::text, "
                                  "'-'), ',' ORDER BY RefRecNo) FROM Tbl_Clr_DetailSupplyTag WHERE "
                                  "RefRecNo IN (?, ?)"),
                   {first, second}),
            QStringLiteral("%1=3,%2=-").arg(first).arg(second));
    }

    // Two users adding entry lines to one count row at once: the second waits for the first and adds to
    // what it saved, so that neither entry is lost.
    void entriesAddedUnderTwoSessions()
    {
        const int tag = fNumberedTag(512, 1, QStringLiteral("1403/03/01"), QStringLiteral("{1}"));
        QCOMPARE(fSaveCount(tag, 1, {{1, "5", "0"}}), QString());
        const QString add = QStringLiteral("SELECT count(*) FROM Clr.SP_SaveCountEntries(%1, 1, "
                                           "'[{\"CodeObject\": \"1001\", \"PriValue\": \"%2\"}]')");
        QSqlDatabase main = QSqlDatabase::database(Connection::Main);
        QVERIFY(main.transaction());
        QCOMPARE(fUser(add.arg(tag).arg(2)), QString());
        QCOMPARE(
            fSecondSessionAfterWait(1, Keeper, Password, add.arg(tag).arg(3), [&] { return main.commit(); }),
            QStringLiteral("done"));
        QCOMPARE(
            fValue(QStringLiteral("SELECT PriValue1::float8 FROM Tbl_Clr_DetailSupplyTag WHERE RefRecNo = ?"),
                   {tag}),
            QStringLiteral("10"));
    }

    // The scanners' records: the count's right corrects and deletes those of the session's company not
    // yet taken; no user writes one in, marks one as taken, or changes or deletes one taken into a count.
    void scansHeld_data()
    {
        QTest::addColumn<int>("company");
        QTest::addColumn<int>("user");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("refusal"); // empty: goes through
        QTest::addColumn<QString>("after");   // the company's records then, ID:BarCode:Amount:Flag
        const QString before = QStringLiteral("61:S-1:2:0,62:S-2:5:1,63:S-3:1:0");
        QTest::newRow("amount and barcode corrected")
            << 1 << Keeper << "UPDATE Tbl_Clr_PBarcode SET Amount = 4, BarCode = 'S-9' WHERE ID = 61"
            << ""
            << "61:S-9:4:0,62:S-2:5:1,63:S-3:1:0";
        QTest::newRow("deleted") << 1 << Keeper << "DELETE FROM Tbl_Clr_PBarcode WHERE ID = 63"
                                 << ""
                                 << "61:S-1:2:0,62:S-2:5:1";
        QTest::newRow("written in")
            << 1 << Keeper
            << "INSERT INTO Tbl_Clr_PBarcode (ID, Company, BarCode, Amount) VALUES (64, 1, 'x', 1)"
            << "permission denied for table tbl_clr_pbarcode" << before;
        QTest::newRow("marked as taken")
            << 1 << Keeper << "UPDATE Tbl_Clr_PBarcode SET Flag = 1 WHERE ID = 61"
            << "permission denied for table tbl_clr_pbarcode" << before;
        QTest::newRow("taken one changed")
            << 1 << Keeper << "UPDATE Tbl_Clr_PBarcode SET Amount = 9 WHERE ID = 62"
            << "رکورد بارکدخوان قبلا دریافت شده است." << before;
        QTest::newRow("taken one deleted") << 1 << Keeper << "DELETE FROM Tbl_Clr_PBarcode WHERE ID = 62"
                                           << "رکورد بارکدخوان قبلا دریافت شده است." << before;
        QTest::newRow("amount below zero")
            << 1 << Keeper << "UPDATE Tbl_Clr_PBarcode SET Amount = -1 WHERE ID = 61"
            << "مقدار کالا نامعتبر است." << before;
        QTest::newRow("without the right")
            << 1 << NoRights << "UPDATE Tbl_Clr_PBarcode SET Amount = 4 WHERE ID = 61"
            << "needs right 1293" << before;
        QTest::newRow("another company's changed")
            << 2 << Stranger << "UPDATE Tbl_Clr_PBarcode SET Amount = 4"
            << "" << before;
        QTest::newRow("another company's deleted") << 2 << Stranger << "DELETE FROM Tbl_Clr_PBarcode"
                                                   << "" << before;
        QTest::newRow("another company's read")
            << 2 << Stranger
            << "SELECT CASE WHEN count(*) > 0 THEN count(*) / 0 END FROM Tbl_Clr_PBarcode WHERE Company = 1"
            << "" << before;
    }
    void scansHeld()
    {
        QFETCH(int, company);
        QFETCH(int, user);
        QFETCH(QString, sql);
        QFETCH(QString, refusal);
        QFETCH(QString, after);
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral(
            "DELETE FROM Tbl_Clr_PBarcode WHERE ID BETWEEN 61 AND 65;"
            "INSERT INTO Tbl_Clr_PBarcode (ID, Company, BarCode, Amount, Flag) VALUES (61, 1, 'S-1', 2, 0),"
            " (62, 1, 'S-2', 5, 1), (63, 1, 'S-3', 1, 0), (65, 2, 'S-5', 1, 0)")));
        QCOMPARE(fConnectAs(company, user, Password), QString());
        const QString error = fUser(sql);
        if (refusal.isEmpty())
            QCOMPARE(error, QString());
        else
            QVERIFY2(error.contains(refusal), qPrintable(error));
        pRestoreInstallation();
        QCOMPARE(
            fValue(QStringLiteral("SELECT string_agg(concat_ws(':', ID, BarCode, Amount::float8, Flag), ',' "
                                  "ORDER BY ID) FROM Tbl_Clr_PBarcode WHERE Company = 1 AND ID BETWEEN 61 "
                                  "AND 64")),
            after);
    }

    // The items a tag may list: every item while the warehouse lists none in its places, else those it
    // lists; by the method's first-count conditions, those meeting them (AND or OR), all with none ticked.
    void tagCandidates_data()
    {
        QTest::addColumn<QString>("conditions"); // the method's columns, as SQL assignments
        QTest::addColumn<bool>("placed");        // item 2 listed in the warehouse's place
        QTest::addColumn<QString>("candidates");
        QTest::newRow("none ticked") << "" << false << "1,2,3";
        QTest::newRow("quantity") << "MinValueChecked = 1, MinValue = 5" << false << "1";
        QTest::newRow("movements") << "MinCircuitChecked = 1, MinCircuit = 2" << false << "1";
        QTest::newRow("both") << "MinValueChecked = 1, MinValue = 3, MinCircuitChecked = 1, MinCircuit = 2"
                              << false << "1";
        QTest::newRow("either") << "MinValueChecked = 1, MinValue = 3, MinCircuitChecked = 1, MinCircuit = 2,"
                                   " ListKala_ShomareshAval_AndOr = 2"
                                << false << "1,2";
        QTest::newRow("placed items only") << "" << true << "2";
    }
    void tagCandidates()
    {
        QFETCH(QString, conditions);
        QFETCH(bool, placed);
        QFETCH(QString, candidates);
        static int key = 700;
        ++key;
        if (key == 701) {
            QVERIFY(fDocument(1002, QStringLiteral("1403/02/01"), 507, {{1, "10"}}) > 0);
            QVERIFY(fDocument(1002, QStringLiteral("1403/02/02"), 507, {{2, "3"}}) > 0);
            QVERIFY(fDocument(1122, QStringLiteral("1403/02/05"), 507, {{1, "2"}}) > 0);
        }
        QCOMPARE(
            fUser(QStringLiteral("INSERT INTO Tbl_Clr_CellarMethod (RecNo, Company, Name) VALUES (?, 1, ?)"),
                  {key, QStringLiteral("روش %1").arg(key)}),
            QString());
        if (!conditions.isEmpty())
            QCOMPARE(
                fUser(QStringLiteral("UPDATE Tbl_Clr_CellarMethod SET %1 WHERE RecNo = ?").arg(conditions),
                      {key}),
                QString());
        QCOMPARE(fUser(QStringLiteral(
                           "INSERT INTO Tbl_Clr_PeriodInventory (RecNo, Company, FiscalYear, NamePeriod,"
                           " DatePeriod, RNMethod) VALUES (?, 1, ?, ?, '1403/03/01', ?)"),
                       {key, Year, QStringLiteral("دوره %1").arg(key), key}),
                 QString());
        if (placed)
            QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Clr_PhysicalPlaceObject (RecNo, Company, RNObject, "
                                        "RNPhysical) VALUES (9001, 1, 2, ?)"),
                         {fPlace(507)}));
        QString shown;
        QCOMPARE(fUser(QStringLiteral("SELECT string_agg(RNObject::text, ',' ORDER BY RNObject) FROM "
                                      "Clr.Fun_TagCandidates(?, 507, ?)"),
                       {key, !conditions.isEmpty()}, &shown),
                 QString());
        if (placed)
            QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Clr_PhysicalPlaceObject WHERE RecNo = 9001")));
        QCOMPARE(shown, candidates);
    }

    // Two users settling one tag at once: the second waits for the first's lock and is then refused, so the
    // count's differences are issued once.
    void settledOnceUnderTwoSessions()
    {
        QVERIFY(fDocument(1002, QStringLiteral("1403/02/01"), 505, {{1, "5"}}) > 0);
        const int tag = fNumberedTag(505, 1, QStringLiteral("1403/03/01"), QStringLiteral("{1}"));
        QCOMPARE(fSaveCount(tag, 1, {{1, "6", "0"}}), QString());
        QSqlDatabase main = QSqlDatabase::database(Connection::Main);
        QVERIFY(main.transaction());
        QCOMPARE(
            fUser(QStringLiteral("SELECT * FROM Clr.Sp_SaveConflictCellar(?, 0, 0, '1403/03/01')"), {tag}),
            QString());
        const QString second = fSecondSessionAfterWait(
            1, Keeper, Password,
            QStringLiteral("SELECT * FROM Clr.Sp_SaveConflictCellar(%1, 0, 0, '1403/03/01')").arg(tag),
            [&] { return main.commit(); });
        QVERIFY2(second.contains(QStringLiteral("اسناد انبارگردانی این تگ قبلا صادر شده است.")),
                 qPrintable(second));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Clr_HeadDocument WHERE RNCellar = 505 AND "
                                       "IndexDocument = 1012")),
                 QStringLiteral("1"));
        QCOMPARE(fStockAt(505, 1, QStringLiteral("1403/03/01")), QStringLiteral("6.000"));
    }

    // A serial count: a serial counted that the warehouse did not hold at the count's date goes into the
    // surplus document, one held and not counted into the shortage document, each with its serial, once.
    void serialCountSettlesSerials()
    {
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Clr_DefineGroupObject (RecNo, Company, RNChild, CodeGroup, NameGroup)"
            " VALUES (20, 1, 0, '20', 'موبایل');"
            "INSERT INTO Tbl_Clr_DefineObject (RecNo, Company, CodeObject, NameObject, RNScruple, Each, "
            "Equal, "
            "Serial) VALUES (4, 1, '1004', 'گوشی', 101, 0, 0, 1);"
            "INSERT INTO Tbl_Clr_GroupObject (Company, RNObject, RNGroup) VALUES (1, 4, 20);"
            "INSERT INTO Tbl_Clr_DefineSerialBarcode (RowId, Company, RNGroup, CreateDate, Title, IsActive, "
            "Kind)"
            " VALUES (20, 1, 20, '1403/01/01', 'سریال', 1, 1)")));
        // Received S1 to S3, S3 issued before the count and S2 after it (today's stock leaves out both).
        const auto serialDocument = [](int kind, const QString &date, const QList<int> &serials) {
            for (int serial : serials)
                fRun(QStringLiteral("INSERT INTO Tbl_Clr_TempSerialObject (TagSystem, RNSerialBarcode, "
                                    "RNObject, RefDRecNo, SerialFix, SerialCounter, UserID, Company, "
                                    "Selected) VALUES (1, 20, 4, 7, 'S', %1, 0, 1, 1)")
                         .arg(serial));
            const QString saved = fValue(
                QStringLiteral("SELECT dbo.SP_Clr_SaveDocument(jsonb_build_object('Company', 1, "
                               "'IndexDocument', ?::integer, 'FiscalYear', '1403/01/01', 'DocumentDate', "
                               "?::text, 'RNCellar', 506, 'RNFormal', 7, 'RNCostCenter', 8, 'RNProject', 9), "
                               "jsonb_build_array(jsonb_build_object('AutoNumber', 7, 'RNObject', 4, "
                               "'RNScruple', 101, 'Value', ?::integer, 'RNPhysical', ?::integer)))"),
                {kind, date, serials.size(), fPlace(506)});
            fRun(QStringLiteral("DELETE FROM Tbl_Clr_TempSerialObject"));
            if (saved.toInt() > 0)
                fValue(QStringLiteral("SELECT State FROM Clr.SP_ConfirmDocument(?, 1, 1)"), {saved.toInt()});
            return saved.toInt();
        };
        QVERIFY(serialDocument(1002, QStringLiteral("1403/02/01"), {1, 2, 3}) > 0);
        QVERIFY(serialDocument(1122, QStringLiteral("1403/02/05"), {3}) > 0);
        const int tag = fNumberedTag(506, 1, QStringLiteral("1403/03/01"), QStringLiteral("{4}"));
        QVERIFY(tag > 0);

        // Each save as the window sends it, with the tag's version read just before.
        const QString save = QStringLiteral("SELECT Clr.SP_SaveCountSerial(?, 4, 1, ?, NULL,"
                                            " Main.Fun_RecordVersion('clr.supplytag', 1, ARRAY[?::text]))");
        QCOMPARE(fUser(save, {tag, QStringLiteral("S1"), tag}), QString());
        QCOMPARE(fUser(save, {tag, QStringLiteral("S8"), tag}), QString());
        QCOMPARE(fUser(save, {tag, QStringLiteral("S1"), tag}), QStringLiteral("سریال کالا تکراری است"));
        QCOMPARE(fUser(QStringLiteral("SELECT Clr.SP_SaveCountSerial(?, 4, 1, 'S9', 'S8',"
                                      " Main.Fun_RecordVersion('clr.supplytag', 1, ARRAY[?::text]))"),
                       {tag, tag}),
                 QString());
        QCOMPARE(fUser(save, {tag, QStringLiteral("S3"), tag}), QString());
        QCOMPARE(fUser(QStringLiteral("SELECT Clr.SP_DeleteCountSerial(?, 1, 'S3')"), {tag}), QString());
        QCOMPARE(
            fUser(QStringLiteral("INSERT INTO Tbl_Clr_CountSerialObject VALUES (1, ?, 4, 1, 'S7')"), {tag}),
            QStringLiteral("permission denied for table tbl_clr_countserialobject"));

        // Without the right, for another warehouse, or another company's tag: refused.
        const QString settle = QStringLiteral(
            "SELECT RNExcess || ',' || RNLack FROM Clr.Sp_SaveConflictCellarSerial(?, 1, 3, ?, "
            "'1403/01/01')");
        QCOMPARE(fUser(settle, {tag, 505}), QStringLiteral("انبار با انبار تگ یکسان نیست."));
        QCOMPARE(fConnectAs(1, NoRights, Password), QString());
        QCOMPARE(fUser(settle, {tag, 506}), QStringLiteral("کاربر اجازه اين عمل را ندارد"));
        QCOMPARE(fUser(save, {tag, QStringLiteral("S5"), tag}),
                 QStringLiteral("کاربر اجازه اين عمل را ندارد"));
        QCOMPARE(fConnectAs(2, Stranger, Password), QString());
        QCOMPARE(fUser(settle, {tag, 506}), QStringLiteral("تگ انبارگردانی یافت نشد."));
        QCOMPARE(fConnectAs(1, Keeper, Password), QString());

        QString issued;
        QCOMPARE(fUser(settle, {tag, 506}, &issued), QString());
        const QStringList keys = issued.split(',');
        QCOMPARE(
            fValue(QStringLiteral(
                       "SELECT string_agg(h.IndexDocument || ':' || h.IndexState || ':' || "
                       "d.PriValue::numeric(19,0) || ':' || s.SerialFix || s.SerialCounter, ' ' ORDER BY "
                       "h.IndexDocument) FROM Tbl_Clr_HeadDocument h JOIN Tbl_Clr_DetailDocument d ON "
                       "d.Company = h.Company AND d.RefRecNo = h.RecNo JOIN Tbl_Clr_SerialObject s ON "
                       "s.RefDRecNoClr = d.DRecNo WHERE h.RecNo IN (?, ?)"),
                   {keys.value(0).toInt(), keys.value(1).toInt()}),
            QStringLiteral("1012:2:1:S90 1133:2:1:S2"));
        QCOMPARE(fValue(QStringLiteral("SELECT Status1 || ',' || RNExcess1 || ',' || RNLack1 FROM "
                                       "Tbl_Clr_HeadSupplyTag WHERE RecNo = ?"),
                        {tag}),
                 QStringLiteral("1,") + issued);
        QCOMPARE(
            fValue(QStringLiteral("SELECT string_agg(SerialObject, ',' ORDER BY SerialObject) FROM "
                                  "Clr.View_InventorySerialObject WHERE Company = 1 AND RNCellar = 506")),
            QStringLiteral("S1,S9"));
        QCOMPARE(fStockAt(506, 4, QStringLiteral("1403/03/01")), QStringLiteral("2.000"));
        QCOMPARE(fStockDrift(), QString());

        // Once: settling again and changing the counted serials are refused, until its documents go.
        QCOMPARE(fUser(settle, {tag, 506}), QStringLiteral("اسناد انبارگردانی این تگ قبلا صادر شده است."));
        QCOMPARE(fUser(save, {tag, QStringLiteral("S5"), tag}),
                 QStringLiteral("به دلیل صدور سند امکان ویرایش وجود ندارد."));
        // Nor by the installation's direct writes.
        QVERIFY(
            !fRun(QStringLiteral("INSERT INTO Tbl_Clr_CountSerialObject VALUES (1, ?, 4, 1, 'S6')"), {tag}));
        QVERIFY(!fRun(QStringLiteral("DELETE FROM Tbl_Clr_CountSerialObject WHERE RefRecNo = ?"), {tag}));
        QVERIFY(!fRun(QStringLiteral("UPDATE Tbl_Clr_HeadSupplyTag SET Status1 = 0 WHERE RecNo = ?"), {tag}));
        // Its delete takes the one document asked for, under the kind's delete right, and leaves the other.
        const QString drop = QStringLiteral("SELECT Clr.SP_DeleteCountSerialDocument(?, ?)");
        QCOMPARE(fConnectAs(1, NoRights, Password), QString());
        QCOMPARE(fUser(drop, {tag, 1012}), QStringLiteral("کاربر اجازه اين عمل را ندارد"));
        QCOMPARE(fConnectAs(1, Keeper, Password), QString());
        QCOMPARE(fUser(drop, {tag, 1013}), QStringLiteral("نوع سند نامعتبر است"));
        QCOMPARE(fUser(drop, {tag, 1012}), QString());
        QCOMPARE(fUser(drop, {tag, 1012}), QStringLiteral("سندی یافت نشد!"));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Clr_HeadDocument WHERE RecNo IN (?, ?)"),
                        {keys.value(0).toInt(), keys.value(1).toInt()}),
                 QStringLiteral("1"));
        QCOMPARE(fValue(QStringLiteral("SELECT Status1 || ',' || RNExcess1 || ',' || RNLack1 FROM "
                                       "Tbl_Clr_HeadSupplyTag WHERE RecNo = ?"),
                        {tag}),
                 QStringLiteral("1,0,") + keys.value(1));
        QCOMPARE(fStockDrift(), QString());
        // Whoever deletes the other, the tag opens again.
        const QVariantList both{keys.value(0).toInt(), keys.value(1).toInt()};
        QVERIFY(
            fRunAsSteps(QStringLiteral("DELETE FROM Tbl_Clr_DetailDocument WHERE RefRecNo IN (?, ?)"), both));
        QVERIFY(fRunAsSteps(QStringLiteral("DELETE FROM Tbl_Clr_HeadDocument WHERE RecNo IN (?, ?)"), both));
        QCOMPARE(fValue(QStringLiteral("SELECT Status1 || ',' || RNExcess1 || ',' || RNLack1 FROM "
                                       "Tbl_Clr_HeadSupplyTag WHERE RecNo = ?"),
                        {tag}),
                 QStringLiteral("0,0,0"));
    }

    // A tag settled by a surplus document keeps its counts and documents for every writer: its steps refuse
    // (the count saved or erased, settled again, its numbers deleted), a user switching the step back on by
    // hand is refused, and so are the installation's direct writes; it opens only as its documents go (the
    // settling test above).
    void settledTagHeld_data()
    {
        QTest::addColumn<bool>("asUser");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("refusal");
        const QString settled = QStringLiteral("به دلیل صدور سند امکان ویرایش وجود ندارد.");
        const QString noStep = QStringLiteral("وضعیت سند اجازه این عمل را نمی دهد.");
        QTest::newRow("count saved")
            << true
            << "SELECT Clr.SP_SaveDetailSupplyTag(%TAG, 1, '[{\"DRecNo\": %ROW, \"PriValue\": \"9\", "
               "\"ForValue\": \"0\"}]', false, NULL, Main.Fun_RecordVersion('clr.supplytag', 1, "
               "ARRAY['%TAG']))"
            << settled;
        QTest::newRow("count erased") << true << "SELECT Clr.SP_EraseCount(%TAG, 1)" << settled;
        QTest::newRow("entry lines saved")
            << true
            << "SELECT * FROM Clr.SP_SaveCountEntries(%TAG, 1, '[{\"CodeObject\": \"1001\", \"PriValue\": "
               "\"9\", \"Replace\": true}]')"
            << settled;
        QTest::newRow("settled again")
            << true << "SELECT * FROM Clr.Sp_SaveConflictCellar(%TAG, 0, 0, '1403/03/01')"
            << "اسناد انبارگردانی این تگ قبلا صادر شده است.";
        QTest::newRow("numbers deleted") << true << "SELECT Clr.SP_DeleteTagNumbers(%TAG)"
                                         << "شمارش انجام شده است.";
        QTest::newRow("the switch of the step back, by the user")
            << true << "SELECT Main.SP_SwitchRule('Clr.CountSettledBack', true)"
            << "permission denied";
        QTest::newRow("count changed by the user directly")
            << true << "UPDATE Tbl_Clr_DetailSupplyTag SET PriValue1 = 9 WHERE RefRecNo = %TAG"
            << "permission denied";
        QTest::newRow("reopened by the user directly")
            << true << "UPDATE Tbl_Clr_HeadSupplyTag SET Status = 0, RNExcess = 0 WHERE RecNo = %TAG"
            << "permission denied";
        QTest::newRow("count changed directly")
            << false << "UPDATE Tbl_Clr_DetailSupplyTag SET PriValue1 = 9 WHERE RefRecNo = %TAG" << settled;
        QTest::newRow("counted row deleted directly")
            << false << "DELETE FROM Tbl_Clr_DetailSupplyTag WHERE RefRecNo = %TAG" << settled;
        QTest::newRow("row added directly")
            << false
            << "INSERT INTO Tbl_Clr_DetailSupplyTag (Company, RefRecNo, DRecNo, RNObject, Tag) "
               "VALUES (1, %TAG, 99900, 3, 9)"
            << settled;
        QTest::newRow("reopened directly")
            << false << "UPDATE Tbl_Clr_HeadSupplyTag SET Status = 0 WHERE RecNo = %TAG" << noStep;
        QTest::newRow("reopened with its documents let go directly")
            << false
            << "UPDATE Tbl_Clr_HeadSupplyTag SET Status = 0, RNExcess = 0, RNLack = 0 WHERE RecNo = %TAG"
            << noStep;
        QTest::newRow("made without discrepancy directly")
            << false << "UPDATE Tbl_Clr_HeadSupplyTag SET Status = 2 WHERE RecNo = %TAG" << noStep;
        QTest::newRow("its document let go directly")
            << false << "UPDATE Tbl_Clr_HeadSupplyTag SET RNExcess = 0 WHERE RecNo = %TAG" << settled;
        QTest::newRow("its numbering date changed directly")
            << false << "UPDATE Tbl_Clr_HeadSupplyTag SET Date = '1403/03/02' WHERE RecNo = %TAG" << settled;
        QTest::newRow("deleted directly")
            << false << "DELETE FROM Tbl_Clr_HeadSupplyTag WHERE RecNo = %TAG" << settled;
    }
    void settledTagHeld()
    {
        QFETCH(bool, asUser);
        QFETCH(QString, sql);
        QFETCH(QString, refusal);
        static int tag = 0;
        if (tag == 0) {
            QVERIFY(fDocument(1002, QStringLiteral("1403/02/01"), 508, {{1, "10"}}) > 0);
            tag = fNumberedTag(508, 1, QStringLiteral("1403/03/01"), QStringLiteral("{1}"));
            QVERIFY(tag > 0);
            QCOMPARE(fSaveCount(tag, 1, {{1, "12", "0"}}), QString());
            QCOMPARE(fUser(QStringLiteral("SELECT * FROM Clr.Sp_SaveConflictCellar(?, 0, 0, '1403/03/01')"),
                           {tag}),
                     QString());
        }
        const QString shown = QStringLiteral("SELECT concat_ws('/', t.Status, t.RNExcess > 0, t.RNLack, "
                                             "t.Date, (SELECT string_agg(concat_ws(' ', "
                                             "d.RNObject, d.Tag, d.PriValue1::float8), ',') FROM "
                                             "Tbl_Clr_DetailSupplyTag d WHERE d.RefRecNo = t.RecNo)) "
                                             "FROM Tbl_Clr_HeadSupplyTag t WHERE t.RecNo = ?");
        const QString before = fValue(shown, {tag});
        QCOMPARE(before, QStringLiteral("1/t/0/1403/03/01/1 1 12"));
        sql.replace(QStringLiteral("%TAG"), QString::number(tag));
        sql.replace(
            QStringLiteral("%ROW"),
            fValue(QStringLiteral("SELECT DRecNo FROM Tbl_Clr_DetailSupplyTag WHERE RefRecNo = ?"), {tag}));
        QString error;
        if (asUser) {
            error = fUser(sql);
        } else {
            QSqlQuery q(QSqlDatabase::database(TestDatabase::Installation, false));
            if (!q.exec(sql)) error = q.lastError().databaseText();
        }
        QVERIFY2(error.contains(refusal) && !error.isEmpty(), qPrintable(error));
        QCOMPARE(fValue(shown, {tag}), before);
    }

    // Each step holds its right and company on the server, and the tags and counts take no direct write.
    void rightsAndCompanyHeld_data()
    {
        QTest::addColumn<int>("company");
        QTest::addColumn<int>("user");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("tag without the right")
            << 1 << NoRights << "SELECT Clr.SP_SaveSupplyTag(501, 601, '{1}')"
            << "کاربر اجازه اين عمل را ندارد";
        QTest::newRow("method without the right")
            << 1 << NoRights << "INSERT INTO Tbl_Clr_CellarMethod (RecNo, Company, Name) VALUES (90, 1, 'x')"
            << "";
        QTest::newRow("tag written directly") << 1 << Keeper
                                              << "INSERT INTO Tbl_Clr_HeadSupplyTag (RecNo, Company, "
                                                 "RefPeriod, RNCellar, RNMethod, RNPhysical) "
                                                 "VALUES (90, 1, 500, 500, 500, 600)"
                                              << "permission denied for table tbl_clr_headsupplytag";
        QTest::newRow("count written directly")
            << 1 << Keeper << "UPDATE Tbl_Clr_DetailSupplyTag SET PriValue1 = 99"
            << "permission denied for table tbl_clr_detailsupplytag";
        QTest::newRow("settled tag reopened directly")
            << 1 << Keeper << "UPDATE Tbl_Clr_HeadSupplyTag SET Status = 0"
            << "permission denied for table tbl_clr_headsupplytag";
        QTest::newRow("method of a count edited")
            << 1 << Keeper << "UPDATE Tbl_Clr_CellarMethod SET Count = 2 WHERE RecNo = 500"
            << "برای روش انبارگردانی انبار تخصیص داده شده است.";
        QTest::newRow("period of a count deleted")
            << 1 << Keeper << "DELETE FROM Tbl_Clr_PeriodInventory WHERE RecNo = 500"
            << "به دلیل تخصیص کالا امکان تغییر وجود ندارد.";
        QTest::newRow("period outside the year") << 1 << Keeper
                                                 << "INSERT INTO Tbl_Clr_PeriodInventory (RecNo, Company, "
                                                    "FiscalYear, NamePeriod, DatePeriod, RNMethod) "
                                                    "VALUES (91, 1, '1403/01/01', 'x', '1404/01/01', 500)"
                                                 << "تاریخ باید در بازه سال مالی باشد.";
        QTest::newRow("another company's tag")
            << 2 << Stranger << "SELECT * FROM Clr.Sp_SaveConflictCellar(%TAG, 0, 0, '1403/03/01')"
            << "تگ انبارگردانی یافت نشد.";
        QTest::newRow("another company's method")
            << 2 << Stranger << "SELECT Clr.SP_SaveSelectCellar(500, '{500}')"
            << "روش انبارگردانی یافت نشد.";
        QTest::newRow("another company's count probed")
            << 2 << Stranger
            << "SELECT Clr.Sp_ControlDocumentsAfterDefineCountCellar(1, 500, 1002, '1403/02/10')"
            << "permission denied: company 1 is not the session's";
        QTest::newRow("company named by a setting")
            << 2 << Stranger
            << "SELECT set_config('tarvanel.company', '1', false), * FROM Clr.Fun_TagBookStock(1, %TAG)"
            << "";
    }
    void rightsAndCompanyHeld()
    {
        QFETCH(int, company);
        QFETCH(int, user);
        QFETCH(QString, sql);
        QFETCH(QString, refusal);
        sql.replace(QStringLiteral("%TAG"),
                    fValue(QStringLiteral("SELECT RecNo FROM Tbl_Clr_HeadSupplyTag WHERE RNCellar = 500")));
        QCOMPARE(fConnectAs(company, user, Password), QString());
        QString value;
        const QString error = fUser(sql, {}, &value);
        if (refusal.isEmpty()) {
            // Refused by the table's right, or nothing of the other company was seen.
            QVERIFY(!error.isEmpty() || value.isEmpty());
        } else {
            QCOMPARE(error, refusal);
        }
    }

    // The reviewer's check: closing empties the warehouse and next year's opening brings back, item by item,
    // exactly what it took out; neither is deleted while the other depends on it.
    void yearClosingAndOpening()
    {
        QVERIFY(fDocument(1002, QStringLiteral("1403/05/01"), 501, {{1, "12.5"}, {2, "30"}, {3, "4"}}) > 0);
        QVERIFY(fDocument(1122, QStringLiteral("1403/06/01"), 501, {{3, "4"}, {2, "10"}}) > 0);
        QCOMPARE(fValue(QStringLiteral("SELECT Clr.Fun_Clr_GetStatuseCloseDocument(1, '501', ?, 0)"), {Year}),
                 QStringLiteral("1"));
        QString closing;
        QCOMPARE(fUser(QStringLiteral("SELECT dbo.SP_Clr_CloseYear(?, 501)"), {Year}, &closing), QString());
        QCOMPARE(fValue(QStringLiteral("SELECT IndexState || ':' || System || ':' || DocumentDate FROM "
                                       "Tbl_Clr_HeadDocument WHERE RecNo = ?"),
                        {closing.toInt()}),
                 QStringLiteral("2:1:1403/12/30"));
        QCOMPARE(fStockAt(501, 1, QStringLiteral("1403/12/30")), QStringLiteral("0.000"));
        QCOMPARE(fStockAt(501, 2, QStringLiteral("1403/12/30")), QStringLiteral("0.000"));
        QCOMPARE(fValue(QStringLiteral("SELECT Clr.Fun_Clr_GetStatuseCloseDocument(1, '501', ?, 0)"), {Year}),
                 QStringLiteral("3"));
        QCOMPARE(fUser(QStringLiteral("SELECT dbo.SP_Clr_CloseYear(?, 501)"), {Year}),
                 QStringLiteral("به دلیل بسته شده امکان صدور سند پایان دوره وجود ندارد"));
        // The closed year takes no further document of the warehouse.
        QVERIFY(fDocument(1002, QStringLiteral("1403/11/01"), 501, {{1, "1"}}) == 0);

        QString opening;
        QCOMPARE(fUser(QStringLiteral("SELECT dbo.SP_Clr_OpenYear(?, 501)"), {NextYear}, &opening),
                 QString());
        const QString rows = QStringLiteral("SELECT string_agg(RNObject || ':' || coalesce(RNPhysical, 0) || "
                                            "':' || PriValue::numeric(19,3) || ':' "
                                            "|| ForValue::numeric(19,3), ' ' ORDER BY RNObject) FROM "
                                            "Tbl_Clr_DetailDocument WHERE RefRecNo = ?");
        QCOMPARE(fValue(rows, {opening.toInt()}), fValue(rows, {closing.toInt()}));
        QCOMPARE(fValue(rows, {opening.toInt()}),
                 QStringLiteral("1:%1:12.500:0.000 2:%1:20.000:2.000").arg(fPlace(501)));
        QCOMPARE(fValue(QStringLiteral(
                            "SELECT count(*) FROM Tbl_Clr_DetailDocument o JOIN Tbl_Clr_DetailDocument c "
                            "ON c.DRecNo = o.RecNoAdvert AND o.IndexAdvert = 1160 WHERE o.RefRecNo = ? "
                            "AND c.RefRecNo = ?"),
                        {opening.toInt(), closing.toInt()}),
                 QStringLiteral("2"));
        QCOMPARE(fStockDrift(), QString());
        QCOMPARE(fUser(QStringLiteral("SELECT dbo.SP_Clr_OpenYear(?, 501)"), {NextYear}),
                 QStringLiteral("سند ابتدای دوره صادر شده است."));

        QCOMPARE(fUser(QStringLiteral("SELECT dbo.SP_Clr_DeleteYearDocument(1160, ?, 501)"), {Year}),
                 QStringLiteral("از سند فوق در عملیات های بعدی استفاده شده است."));
        // A confirmed document of the new year depends on the opening.
        const int issue = fDocument(1122, QStringLiteral("1404/02/01"), 501, {{1, "1"}}, NextYear);
        QVERIFY(issue > 0);
        QCOMPARE(fUser(QStringLiteral("SELECT dbo.SP_Clr_DeleteYearDocument(1001, ?, 501)"), {NextYear}),
                 QStringLiteral("به دلیل تایید اسناد انبار \"انبار 501\" امکان حذف سند وجود ندارد."));
        QVERIFY(
            fRunAsSteps(QStringLiteral("DELETE FROM Tbl_Clr_DetailDocument WHERE RefRecNo = %1; DELETE FROM "
                                       "Tbl_Clr_HeadDocument WHERE RecNo = %1")
                            .arg(issue)));
        QCOMPARE(fUser(QStringLiteral("SELECT dbo.SP_Clr_DeleteYearDocument(1001, ?, 501)"), {NextYear}),
                 QString());
        QCOMPARE(fUser(QStringLiteral("SELECT dbo.SP_Clr_DeleteYearDocument(1160, ?, 501)"), {Year}),
                 QString());
        QCOMPARE(fStockAt(501, 1, QStringLiteral("1403/12/30")), QStringLiteral("12.500"));
        QCOMPARE(fStockDrift(), QString());

        QCOMPARE(fConnectAs(1, NoRights, Password), QString());
        QCOMPARE(fUser(QStringLiteral("SELECT dbo.SP_Clr_CloseYear(?, 501)"), {Year}),
                 QStringLiteral("کاربر اجازه اين عمل را ندارد"));
    }

    // The year-opening update: the rows of the year's opening document take the counterpart, cost centre
    // and project the stock came in with, or lose those chosen; held for every writer by kind 1001's edit
    // right, the warehouse's right, the kind and year of the document, and the rows' confirmed state.
    void startYearUpdate()
    {
        const QString saved = fValue(
            QStringLiteral(
                "SELECT dbo.SP_Clr_SaveDocument(jsonb_build_object('Company', 1, 'IndexDocument', 1002, "
                "'FiscalYear', ?::text, 'DocumentDate', '1403/05/01', 'RNCellar', 503, 'RNFormal', 7), "
                "jsonb_build_array(jsonb_build_object('RNObject', 1, 'RNScruple', 101, 'Value', '5', "
                "'RNPhysical', ?::integer, 'RNFormal', 21, 'RNCostCenter', 22, 'RNProject', 23)))"),
            {Year, fPlace(503)});
        QVERIFY2(saved.toInt() > 0, qPrintable(saved));
        fValue(QStringLiteral("SELECT State FROM Clr.SP_ConfirmDocument(?, 1, 1)"), {saved.toInt()});
        QCOMPARE(fUser(QStringLiteral("SELECT dbo.SP_Clr_CloseYear(?, 503)"), {Year}), QString());
        QString opening;
        QCOMPARE(fUser(QStringLiteral("SELECT dbo.SP_Clr_OpenYear(?, 503)"), {NextYear}, &opening),
                 QString());
        const QString dims = QStringLiteral(
            "SELECT string_agg(concat_ws('/', coalesce(RNDFormal, 0), coalesce(RNDCostCenter, 0), "
            "coalesce(RNDProject, 0)), ' ') FROM Tbl_Clr_DetailDocument WHERE RefRecNo = ?");
        QCOMPARE(fValue(dims, {opening.toInt()}), QStringLiteral("0/0/0"));
        const QString update = QStringLiteral(
            "SELECT dbo.SP_Clr_UpdateingStartYearDocument(?, ARRAY[?]::integer[], ?, ?, ?, ?)");

        // Not without kind 1001's edit right.
        QCOMPARE(fUser(update, {NextYear, opening.toInt(), true, true, true, 0}),
                 QStringLiteral("کاربر اجازه اين عمل را ندارد"));
        QCOMPARE(fConnectAs(1, Opener, Password), QString());
        QString changed;
        QCOMPARE(fUser(update, {NextYear, opening.toInt(), true, true, true, 0}, &changed), QString());
        QCOMPARE(changed, QStringLiteral("1"));
        QCOMPARE(fValue(dims, {opening.toInt()}), QStringLiteral("21/22/23"));
        QCOMPARE(fUser(update, {NextYear, opening.toInt(), true, false, false, 1}), QString());
        QCOMPARE(fValue(dims, {opening.toInt()}), QStringLiteral("0/22/23"));
        QCOMPARE(fUser(update, {NextYear, opening.toInt(), true, false, true, 0}), QString());
        QCOMPARE(fValue(dims, {opening.toInt()}), QStringLiteral("21/22/23"));

        // Only opening documents of the year, nothing but those columns, and only through the function.
        QCOMPARE(fUser(update, {Year, saved.toInt(), true, true, true, 1}),
                 QStringLiteral("سند انتخابی سند ابتدای دوره این سال مالی نمی باشد."));
        QCOMPARE(fUser(update, {NextYear, opening.toInt(), false, false, false, 1}),
                 QStringLiteral("نوع اطلاعات را مشخص کنید"));
        QVERIFY(
            !fUser(QStringLiteral("UPDATE Tbl_Clr_DetailDocument SET RNDProject = NULL WHERE RefRecNo = ?"),
                   {opening.toInt()})
                 .isEmpty());
        QVERIFY(!fUser(QStringLiteral("SELECT Main.SP_SwitchRule('Clr.OpeningDimensions', true)")).isEmpty());
        QVERIFY(
            !fRunAsSteps(QStringLiteral("SELECT Main.SP_SwitchRule('Clr.OpeningDimensions', true); UPDATE "
                                        "Tbl_Clr_DetailDocument SET Value = 99, RNDProject = NULL WHERE "
                                        "RefRecNo = %1")
                             .arg(opening.toInt())));
        QCOMPARE(fValue(dims, {opening.toInt()}), QStringLiteral("21/22/23"));
        // Nor without the right to issue documents in the warehouse.
        QVERIFY(
            fRun(QStringLiteral("UPDATE Tbl_Clr_PermissionCellar SET InsertDocument = 0 WHERE UserID = ?"),
                 {Opener}));
        QCOMPARE(fUser(update, {NextYear, opening.toInt(), true, true, true, 1}),
                 QStringLiteral("برای انبار انتخابی دسترسی ندارید."));
        QCOMPARE(fValue(dims, {opening.toInt()}), QStringLiteral("21/22/23"));
    }

    // Entry lines with special values (a workbook's columns H to L, in the order of the group's per-row
    // specials): each lands on the count row of its attribute text, the first variant of an item on its bare
    // row and another on a row of its own, each row keeping the distinct values of its lines; values the
    // group cannot take are refused with their reason. The variants are settled apart, as their stock is
    // kept, and a later count takes no variant the first one had not.
    void entrySpecialsOnTheirRows()
    {
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Clr_DefineObject (RecNo, Company, CodeObject, NameObject, RNScruple, Each, "
            "Equal)"
            " VALUES (5, 1, '1005', 'پارچه', 101, 0, 0);"
            "INSERT INTO Tbl_Clr_DefineGroupObject (RecNo, Company, RNChild, CodeGroup, NameGroup)"
            " VALUES (30, 1, 0, '30', 'پارچه');"
            "INSERT INTO Tbl_Clr_GroupObject (Company, RNObject, RNGroup) VALUES (1, 5, 30);"
            "INSERT INTO Clr.Tbl_NewDefineSpecial (RecNo, Company, SpecialName, IndexKind, "
            "LengthSpecialCode, "
            "MinValue, MaxValue) VALUES (31, 1, 'رنگ', 4, 2, NULL, NULL), (32, 1, 'طول', 1, 3, 1, 100);"
            "INSERT INTO Clr.Tbl_DefineGroupObjectSpec (Company, RNGroup, RNSpecial, SpecType, Priority, "
            "ControlStock, IsCompulsory) VALUES (1, 30, 31, 2, 1, 1, 1), (1, 30, 32, 2, 2, 0, 0)")));
        // The warehouse holds 5 blue and 4 red.
        const QString receipt = fValue(
            QStringLiteral(
                "SELECT dbo.SP_Clr_SaveDocument(jsonb_build_object('Company', 1, 'IndexDocument', 1002, "
                "'FiscalYear', '1403/01/01', 'DocumentDate', '1403/02/01', 'RNCellar', 513, 'RNFormal', 7, "
                "'RNCostCenter', 8, 'RNProject', 9), jsonb_build_array("
                "jsonb_build_object('RNObject', 5, 'RNScruple', 101, 'Value', '5', 'RNPhysical', ?::integer, "
                "'SerialObject', '<<آبی>>'), "
                "jsonb_build_object('RNObject', 5, 'RNScruple', 101, 'Value', '4', 'RNPhysical', ?::integer, "
                "'SerialObject', '<<قرمز>>')))"),
            {fPlace(513), fPlace(513)});
        QVERIFY2(receipt.toInt() > 0, qPrintable(receipt));
        fValue(QStringLiteral("SELECT State FROM Clr.SP_ConfirmDocument(?, 1, 1)"), {receipt.toInt()});
        QCOMPARE(fUser(QStringLiteral("SELECT 1")), QString());
        const int tag = fNumberedTag(513, 1, QStringLiteral("1403/03/01"), QStringLiteral("{5}"));
        const QString tagRow =
            fValue(QStringLiteral("SELECT DRecNo FROM Tbl_Clr_DetailSupplyTag WHERE RefRecNo = ?"), {tag});
        const auto rows = [&] {
            return fValue(
                QStringLiteral(
                    "SELECT string_agg(coalesce(d.SerialObject, '') || '=' || "
                    "coalesce(d.PriValue1::float8::text, "
                    "'-') || '|' || coalesce((SELECT string_agg(v.SpecialValue, ',' ORDER BY v.SpecialValue) "
                    "FROM "
                    "Clr.Tbl_DetailDocumentSpecial s JOIN Clr.Tbl_DetailDocumentSpecialAndValue v ON "
                    "v.Company = "
                    "s.Company AND v.refRecNo = s.RecNo WHERE s.TagSystem = 4 AND s.RefDRecNoTag = "
                    "d.DRecNo), "
                    "'-') || '|' || d.Tag, ' ' ORDER BY d.DRecNo) FROM Tbl_Clr_DetailSupplyTag d WHERE "
                    "d.RefRecNo = ?"),
                {tag});
        };
        const QString entries =
            QStringLiteral("SELECT coalesce(string_agg(Line || ':' || Message, ' ' ORDER BY Line), '') FROM "
                           "Clr.SP_SaveCountEntries(?, 1, ?::jsonb)");
        QString refused;
        QCOMPARE(fUser(entries,
                       {tag, QStringLiteral(
                                 "[{\"CodeObject\": \"1005\", \"PriValue\": \"2\", \"Special1\": \"آبی\", "
                                 "\"Special2\": \"10\"},"
                                 " {\"CodeObject\": \"1005\", \"PriValue\": \"3\", \"special1\": \" آبی \", "
                                 "\"Special2\": \"12\"},"
                                 " {\"CodeObject\": \"1005\", \"PriValue\": \"3\", \"Special1\": \"قرمز\"},"
                                 " {\"CodeObject\": \"1005\", \"PriValue\": \"1\", \"Special2\": \"5\"},"
                                 " {\"CodeObject\": \"1005\", \"PriValue\": \"1\", \"Special1\": \"سبز\", "
                                 "\"Special2\": \"500\"},"
                                 " {\"CodeObject\": \"1005\", \"PriValue\": \"1\", \"Special1\": \"سبز\", "
                                 "\"Special3\": \"x\"}]")},
                       &refused),
                 QString());
        QCOMPARE(refused, QStringLiteral("4:رنگ ویژگی اجباری است. 5:مقدار طول در بازه معرفی شده نمی باشد. "
                                         "6:ویژگی های ردیف بیش از ویژگی های کالا است."));
        QCOMPARE(rows(), QStringLiteral("<<آبی>>=5|10,12,آبی|1 <<قرمز>>=3|,قرمز|1"));
        QCOMPARE(fValue(QStringLiteral("SELECT min(DRecNo) FROM Tbl_Clr_DetailSupplyTag WHERE RefRecNo = ?"),
                        {tag}),
                 tagRow);
        // The same variant again adds to its row; its values are kept once.
        QCOMPARE(fUser(entries,
                       {tag, QStringLiteral("[{\"CodeObject\": \"1005\", \"PriValue\": \"1\", \"Special1\": "
                                            "\"آبی\", \"Special2\": \"10\"}]")},
                       &refused),
                 QString());
        QCOMPARE(refused, QString());
        QCOMPARE(rows(), QStringLiteral("<<آبی>>=6|10,12,آبی|1 <<قرمز>>=3|,قرمز|1"));
        // One blue more and one red less than the warehouse holds.
        QString issued;
        QCOMPARE(fUser(QStringLiteral(
                           "SELECT RNExcess || ',' || RNLack FROM Clr.Sp_SaveConflictCellar(?, 0, 0, ?)"),
                       {tag, QStringLiteral("1403/03/01")}, &issued),
                 QString());
        QCOMPARE(fValue(QStringLiteral("SELECT string_agg(DIndexDocument || ':' || SerialObject || ':' || "
                                       "PriValue::float8, ' ' ORDER BY DIndexDocument) FROM "
                                       "Tbl_Clr_DetailDocument WHERE RefRecNo = ANY (?::integer[])"),
                        {QStringLiteral("{%1}").arg(issued)}),
                 QStringLiteral("1012:<<آبی>>:1 1133:<<قرمز>>:1"));

        // A second count lists only the first count's rows.
        const int twice = fNumberedTag(514, 2, QStringLiteral("1403/03/01"), QStringLiteral("{5}"));
        QCOMPARE(
            fUser(entries,
                  {twice, QStringLiteral("[{\"CodeObject\": \"1005\", \"PriValue\": \"5\", \"Special1\": "
                                         "\"آبی\"}]")},
                  &refused),
            QString());
        // A further variant added by mistake is deleted with its set; the item's last row of its tag is not.
        QCOMPARE(
            fUser(entries,
                  {twice, QStringLiteral("[{\"CodeObject\": \"1005\", \"PriValue\": \"1\", \"Special1\": "
                                         "\"قرمز\"}]")},
                  &refused),
            QString());
        const auto variant = [&](const char *text) {
            return fValue(QStringLiteral("SELECT DRecNo FROM Tbl_Clr_DetailSupplyTag WHERE RefRecNo = ? AND "
                                         "SerialObject = ?"),
                          {twice, QString::fromUtf8(text)});
        };
        const QString red = variant("<<قرمز>>");
        QVERIFY(red.toInt() > 0);
        const QString deleteRow = QStringLiteral("SELECT Clr.SP_DeleteCountRow(?, 1, ?::integer)");
        QCOMPARE(fUser(deleteRow, {twice, red}), QString());
        QCOMPARE(
            fValue(QStringLiteral("SELECT count(*) FROM Clr.Tbl_DetailDocumentSpecial WHERE TagSystem = 4 "
                                  "AND RefDRecNoTag = ?"),
                   {red}),
            QStringLiteral("0"));
        QCOMPARE(fUser(deleteRow, {twice, variant("<<آبی>>")}),
                 QStringLiteral("کالای تگ صادر شده را نمی توان حذف کرد"));
        QCOMPARE(
            fUser(QStringLiteral("SELECT coalesce(string_agg(Line || ':' || Message, ' ' ORDER BY Line), "
                                 "'') FROM Clr.SP_SaveCountEntries(?, 2, ?::jsonb)"),
                  {twice, QStringLiteral("[{\"CodeObject\": \"1005\", \"PriValue\": \"4\", \"Special1\": "
                                         "\"قرمز\"}, {\"CodeObject\": \"1005\", \"PriValue\": \"4\", "
                                         "\"Special1\": \"آبی\"}]")},
                  &refused),
            QString());
        QCOMPARE(refused, QStringLiteral("1:کالا با این ویژگی در لیست این شمارش نمی باشد."));
        QCOMPARE(
            fValue(QStringLiteral("SELECT string_agg(SerialObject || '=' || PriValue1::float8 || '/' || "
                                  "PriValue2::float8, ' ') FROM Tbl_Clr_DetailSupplyTag WHERE RefRecNo = ?"),
                   {twice}),
            QStringLiteral("<<آبی>>=5/4"));

        // What the entry list reads back after a workbook: the text each line's values give, for the items
        // of the session's company only.
        QString texts;
        const QString read = QStringLiteral(
            "SELECT string_agg(Line || ':' || SerialObject || ':' || SpecialScruple || ':' || "
            "coalesce(Refusal, ''), ' ' ORDER BY Line) FROM Clr.Fun_CountEntrySpecials(?::jsonb)");
        const QString lines = QStringLiteral("[{\"RNObject\": 5, \"Special1\": \"زرد\", \"Special2\": \"7\"},"
                                             " {\"RNObject\": 5}, {\"RNObject\": 5, \"Special2\": \"7\"}]");
        QCOMPARE(fUser(read, {lines}, &texts), QString());
        QCOMPARE(texts, QStringLiteral("1:<<زرد>>:0: 2::0: 3::0:رنگ ویژگی اجباری است."));
        // The text is the one a set of those values typed in the row specials window gives.
        QString typed;
        QCOMPARE(
            fUser(
                QStringLiteral(
                    "WITH t AS (INSERT INTO Clr.Tbl_DetailTempSpecial (Company, UserID, TagSystem, RNGroup, "
                    "RNObject, RefDRecNoTag, Selected) VALUES (1, ?, 4, 30, 5, 0, 1) RETURNING AutoNumber), "
                    "v AS (INSERT INTO Clr.Tbl_DetailTempSpecialAndValue (Company, UserID, refRecNo, "
                    "SpecialID, SpecialValue) SELECT 1, ?, t.AutoNumber, x.s, x.v FROM t, (VALUES (31, "
                    "'زرد'), "
                    "(32, '7')) x(s, v) RETURNING refRecNo) SELECT DISTINCT refRecNo FROM v"),
                {Keeper, Keeper}, &typed),
            QString());
        QCOMPARE(fValue(QStringLiteral("SELECT dbo.getSpecialObjectWithControlStock(?, 1)"), {typed.toInt()}),
                 texts.section(u':', 1, 1));
        QVERIFY(fRun(QStringLiteral("DELETE FROM Clr.Tbl_DetailTempSpecial WHERE AutoNumber = ?"),
                     {typed.toInt()}));
        QCOMPARE(fConnectAs(2, Stranger, Password), QString());
        QCOMPARE(fUser(read, {lines}, &texts), QString());
        QCOMPARE(texts, QStringLiteral("1::0:کالا یافت نشد. 2::0:کالا یافت نشد. 3::0:کالا یافت نشد."));
    }
};

QTEST_GUILESS_MAIN(tst_StockTakingServer)
#include "tst_stocktakingserver.moc"
