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
constexpr int Keeper = 3;
constexpr int NoRights = 2;
constexpr int Stranger = 7; // a user of the second company

// Items: a box of screws (main unit box, second unit piece, 12 pieces a box), an assembly, nuts, washers.
constexpr int Screw = 10, Assembly = 11, Nut = 12, Washer = 13, Frame = 14;
constexpr int Box = 101, Piece = 107;

// Runs sql on the main connection (the user's role once connected); empty when it went through, else the
// server's message. The first value of the first row comes back through value.
QString fUser(const QString &sql, const QVariantList &values = {}, QString *value = nullptr)
{
    QSqlQuery q(QSqlDatabase::database(Connection::Main));
    q.prepare(sql);
    for (const QVariant &v : values)
        q.addBindValue(v);
    if (!q.exec()) {
        QString text = q.lastError().databaseText().section(u'\n', 0, 0);
        text.remove(QRegularExpression(QStringLiteral("^[A-Z]+:\\s+")));
        return text;
    }
    if (value) *value = q.next() ? q.value(0).toString() : QString();
    return {};
}

QString fSaveFormula(const QString &formula, const QString &rows, QString *recNo = nullptr)
{
    // The window's save: a stored formula with its version as read now.
    return fUser(QStringLiteral("SELECT Clr.SP_SaveFormula(?::jsonb, ?::jsonb, NULL, Main.Fun_RecordVersion("
                                "'clr.formula', coalesce(Main.Fun_SessionCompany(), 1),"
                                " ARRAY[coalesce(?::jsonb ->> 'RecNo', '0')]))"),
                 {formula, rows, formula}, recNo);
}

// A formula of the item with components (item, unit, quantity), the first the main one; its RecNo.
int fFormula(int type, int object, const QString &value, const QList<std::tuple<int, int, QString>> &parts,
             int unit = Box, bool main = false)
{
    QStringList rows;
    for (const auto &[item, scruple, quantity] : parts)
        rows << QStringLiteral("{\"RNObject\": %1, \"RNScruple\": %2, \"Value\": \"%3\", \"IsBase\": %4}")
                    .arg(item)
                    .arg(scruple)
                    .arg(quantity)
                    .arg(rows.isEmpty() ? 1 : 0);
    QString recNo;
    const QString error = fSaveFormula(
        QStringLiteral("{\"RNObject\": %1, \"NameFormula\": \"ف\", \"RNScruple\": %2, \"Value\": \"%3\", "
                       "\"StartDate\": \"1403/01/01\", \"IndexType\": %4, \"IsBase\": %5}")
            .arg(object)
            .arg(unit)
            .arg(value)
            .arg(type)
            .arg(main ? 1 : 0),
        QStringLiteral("[%1]").arg(rows.join(u',')), &recNo);
    if (!error.isEmpty()) qWarning("%s", qPrintable(error));
    return recNo.toInt();
}

// A document saved as the installation; lines are (item, unit, quantity).
int fDocument(int kind, const QString &date, int cellar, const QList<std::tuple<int, int, QString>> &lines)
{
    QStringList rows;
    for (const auto &[object, unit, value] : lines)
        rows << QStringLiteral("{\"RNObject\": %1, \"RNScruple\": %2, \"Value\": \"%3\", \"RNPhysical\": %4}")
                    .arg(object)
                    .arg(unit)
                    .arg(value)
                    .arg(fValue(QStringLiteral("SELECT Clr.Fun_DefaultPlace(1, ?, NULL)"), {cellar}));
    const QString saved = fValue(
        QStringLiteral(
            "SELECT dbo.SP_Clr_SaveDocument(jsonb_build_object('Company', 1, 'IndexDocument', "
            "?::integer, 'FiscalYear', '1403/01/01', 'DocumentDate', ?::text, 'RNCellar', ?::integer), "
            "?::jsonb)"),
        {kind, date, cellar, QStringLiteral("[%1]").arg(rows.join(u','))});
    if (saved.toInt() == 0) qWarning("%s", qPrintable(saved));
    return saved.toInt();
}

// A setting of automatic documents, saved as the keeper: automatic kind, base kind, rows (1 base, 2
// formulas), formula mode, date (1 from the base, 2 by hand) with its offset.
int fSetting(int autoKind, int baseKind, int items, int formula = 1, int date = 1, int num = 0)
{
    QString recNo;
    const QString error = fUser(
        QStringLiteral("SELECT Clr.SP_SaveDefineAutoDoc(jsonb_build_object('RefAuto', ?::integer, 'RefBase', "
                       "?::integer, 'IndexItems', ?::integer, 'IndexFormula', ?::integer, 'IndexDate', "
                       "?::integer, 'Num', ?::text))"),
        {autoKind, baseKind, items, formula, date, QString::number(num)}, &recNo);
    if (!error.isEmpty()) qWarning("%s", qPrintable(error));
    return recNo.toInt();
}

QString fIssue(int setting, int base, const QString &header = QStringLiteral("{}"),
               const QString &formulas = QStringLiteral("[]"), QString *recNo = nullptr)
{
    return fUser(QStringLiteral("SELECT Clr.SP_SaveAutoDocument(?, ?, ?::jsonb, ?::jsonb)"),
                 {setting, base, header, formulas}, recNo);
}

// A document's rows as "item:unit:quantity" in row order.
QString fRows(int recNo)
{
    return fValue(
        QStringLiteral("SELECT string_agg(RNObject || ':' || RNScruple || ':' || trim_scale(Value), ' ' "
                       "ORDER BY Row) FROM Tbl_Clr_DetailDocument WHERE RefRecNo = ?"),
        {recNo});
}
} // namespace

// What the server holds for item formulas, automatic documents, contractor documents and master products,
// whoever writes: the formulas' checks and circles, one automatic document per base with its links, the
// quantities worked out exactly, the contractor's receipts and issue in one transaction, rights and company.
class tst_FormulasServer : public QObject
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
            " VALUES (1, 1, '1403/01/01', '1403/12/30'), (3, 2, '1403/01/01', '1403/12/30');"
            "INSERT INTO Tbl_Clr_DefineObject (RecNo, Company, CodeObject, NameObject, RNScruple, "
            "RNSecScruple, Each, Equal)"
            " VALUES (10, 1, '2010', 'پیچ', 101, 107, 1, 12), (11, 1, '4011', 'مونتاژ', 101, NULL, 0, 0),"
            " (12, 1, '2012', 'مهره', 101, NULL, 0, 0), (13, 1, '2013', 'واشر', 101, NULL, 0, 0),"
            " (14, 1, '5014', 'بدنه', 101, NULL, 0, 0), (20, 2, '2020', 'دیگری', 101, NULL, 0, 0);"
            "INSERT INTO Tbl_Clr_DefineCellarKind (RecNo, Company, CodeKind, NameKind, IsAllCellar)"
            " VALUES (2, 1, '2', 'کالا', 0), (4, 1, '4', 'محصول', 0), (5, 1, '5', 'نیمه ساخته', 0);"
            "INSERT INTO Main.Tbl_SystemManager (Company, ClrLenKind) VALUES (1, 1)"
            " ON CONFLICT (Company) DO UPDATE SET ClrLenKind = 1;"
            "INSERT INTO Tbl_Acc_DefineOther (Company, RecNo, CodeOther, NameOther) VALUES (1, 7, '7001', "
            "'پیمانکار');"
            // The kinds take any of the fixture's warehouses and no counterpart, cost centre or activity.
            "UPDATE Tbl_Clr_SetupDocuments SET KindCellar = '2,4,5', StateFormal = NULL, CostCenter = 0, "
            "Project = 0 WHERE Company = 1 AND IndexKind IN (1002, 1004, 1005, 1121, 1122, 1169);"
            "UPDATE Tbl_Clr_SetupDocuments SET IndexBase = '1000,1002' WHERE Company = 1 AND IndexKind = "
            "1122;"
            "UPDATE Tbl_Clr_SetupDocuments SET IndexBase = '1000,1169' WHERE Company = 1 AND IndexKind IN "
            "(1004, 1005);"
            "UPDATE Tbl_Clr_SetupDocuments SET IndexBase = '1004,1005' WHERE Company = 1 AND IndexKind = "
            "1121;")));
        for (int cellar = 500; cellar <= 503; ++cellar) {
            const int kind = cellar == 502 ? 4 : cellar == 503 ? 5 : 2;
            QVERIFY(
                fRun(QStringLiteral("INSERT INTO Tbl_Clr_DefineCellar (RecNo, Company, CodeCellar, "
                                    "NameCellar, CodeFormal, AllowNegative) VALUES (?, 1, ?, ?, ?, 0);"),
                     {cellar, QString::number(cellar), QStringLiteral("انبار %1").arg(cellar),
                      QString::number(cellar)}) &&
                fRun(QStringLiteral("INSERT INTO Tbl_Clr_CellarKind (RecNo, Company, RefCellar, RefKind) "
                                    "VALUES (?, 1, ?, ?)"),
                     {cellar, cellar, kind}) &&
                fRun(QStringLiteral("INSERT INTO Tbl_Clr_PermissionCellar (RecNo, Company, RNCellar, UserID, "
                                    "ViewDocument, InsertDocument, ConfValue, NotConfValue)"
                                    " VALUES (?, 1, ?, 3, 1, 1, 1, 1)"),
                     {cellar, cellar}));
        }
        // Warehouse 501 is the contractor's: its CodeCellarage is the contractor's detail code.
        QVERIFY(
            fRun(QStringLiteral("UPDATE Tbl_Clr_DefineCellar SET CodeCellarage = '7001' WHERE RecNo = 501")));
        // The keeper: formulas, settings, issue, master products, and the kinds' rights (1002, 1122, 1004,
        // 1005, 1121 insert and delete).
        pAddUser(Keeper, QStringLiteral("انباردار"), Password,
                 {1049, 1051, 1052, 1319, 1320, 1321, 1322, 1323, 1324, 1359, 13591, 1060, 1062, 1085, 1087,
                  1105, 1242, 1080});
        pAddUser(NoRights, QStringLiteral("بی حق"), Password, {1049, 1320});
        pAddUser(Stranger, QStringLiteral("غریبه"), Password, {1049, 1051, 1052, 1321, 1324}, 2);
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
        // An automatic document's link goes only with the document: the clean-up empties the links.
        QVERIFY(fRunAsSteps(
            QStringLiteral("TRUNCATE Clr.Tbl_HeadAutoDocument CASCADE; DELETE FROM Tbl_Clr_DetailDocument; "
                           "DELETE FROM Tbl_Clr_HeadDocument; DELETE FROM Clr.Tbl_Stock;"
                           "DELETE FROM Tbl_Clr_HeadFormulaObject; DELETE FROM Tbl_Clr_DefineAutoDoc;"
                           "DELETE FROM Tbl_Clr_DefineMasterSemi")));
        QCOMPARE(fConnectAs(1, Keeper, Password), QString());
    }

    // The formula window's checks, held by the server in their order.
    void formulaChecks_data()
    {
        QTest::addColumn<QString>("formula");
        QTest::addColumn<QString>("rows");
        QTest::addColumn<QString>("refusal");
        const QString good = QStringLiteral("[{\"RNObject\": 12, \"RNScruple\": 101, \"Value\": \"2.5\"}]");
        const QString head = QStringLiteral("{\"RNObject\": 11, \"NameFormula\": \"%1\", \"RNScruple\": 101, "
                                            "\"Value\": \"%2\", \"StartDate\": "
                                            "\"%3\", \"EndDate\": \"%4\", \"IndexType\": 1, \"IsBase\": 0}");
        QTest::newRow("saved, quantity 2.5, end equal to start")
            << head.arg("ف", "2.5", "1403/01/02", "1403/01/02") << good << QString();
        QTest::newRow("empty title") << head.arg("  ", "1", "1403/01/02", "") << good
                                     << "لطفا عنوان فرمول را وارد کنيد.";
        QTest::newRow("quantity 0") << head.arg("ف", "0", "1403/01/02", "") << good
                                    << "لطفا مقدار را وارد کنيد.";
        QTest::newRow("quantity not a number")
            << head.arg("ف", "2x", "1403/01/02", "") << good << "لطفا مقدار را وارد کنيد.";
        QTest::newRow("bad start") << head.arg("ف", "1", "1403/13/02", "") << good
                                   << "لطفا تاریخ شروع را وارد کنيد.";
        QTest::newRow("end before start") << head.arg("ف", "1", "1400/01/02", "1400/01/01") << good
                                          << "تاریخ پایان باید بزرگتر از تاریخ شروع باشد.";
        QTest::newRow("no components") << head.arg("ف", "1", "1403/01/02", "") << "[]"
                                       << "موارد تشکیل دهنده مونتاژ را مشخص کنید.";
        QTest::newRow("component without item")
            << head.arg("ف", "1", "1403/01/02", "")
            << "[{\"RNObject\": 99, \"RNScruple\": 101, \"Value\": \"1\"}]"
            << "کد کالا را وارد کنید";
        QTest::newRow("unit not the item's") << head.arg("ف", "1", "1403/01/02", "")
                                             << "[{\"RNObject\": 12, \"RNScruple\": 107, \"Value\": \"1\"}]"
                                             << "واحد سنجش را وارد کنید";
        QTest::newRow("component quantity 0") << head.arg("ف", "1", "1403/01/02", "")
                                              << "[{\"RNObject\": 12, \"RNScruple\": 101, \"Value\": \"0\"}]"
                                              << "مقدار را وارد کنید";
        QTest::newRow("two main components")
            << head.arg("ف", "1", "1403/01/02", "")
            << "[{\"RNObject\": 12, \"RNScruple\": 101, \"Value\": \"1\", \"IsBase\": 1}, {\"RNObject\": 13, "
               "\"RNScruple\": 101, \"Value\": \"1\", \"IsBase\": 1}]"
            << "جزء اصلی فقط می تواند یک رکورد باشد.";
        QTest::newRow("the item itself") << head.arg("ف", "1", "1403/01/02", "")
                                         << "[{\"RNObject\": 11, \"RNScruple\": 101, \"Value\": \"1\"}]"
                                         << "کالای فرمول نمی تواند جزء خودش باشد.";
    }
    void formulaChecks()
    {
        QFETCH(QString, formula);
        QFETCH(QString, rows);
        QFETCH(QString, refusal);
        QString recNo;
        QCOMPARE(fSaveFormula(formula, rows, &recNo), refusal);
        if (refusal.isEmpty()) {
            QCOMPARE(fValue(QStringLiteral("SELECT Value || ' ' || EndDate || ' ' || Priority FROM "
                                           "Tbl_Clr_HeadFormulaObject WHERE RecNo = ?"),
                            {recNo}),
                     QStringLiteral("2.500000 1403/01/02 1"));
            QCOMPARE(
                fValue(QStringLiteral("SELECT Value FROM Tbl_Clr_DetailFormulaObject WHERE RefRecNo = ?"),
                       {recNo}),
                QStringLiteral("2.500000"));
        }
    }

    // One main formula per item and type: a second is refused, the first edited keeps it, an empty end
    // date is stored as the blank mask and numbers go on across items and types.
    void mainFormulaOnce()
    {
        const int first = fFormula(1, Assembly, QStringLiteral("1"), {{Nut, Box, "2"}}, Box, true);
        QVERIFY(first > 0);
        const QString second = QStringLiteral(
            "{\"RNObject\": 11, \"NameFormula\": \"دوم\", \"Value\": \"1\", \"StartDate\": \"1403/01/01\", "
            "\"IndexType\": 1, \"IsBase\": 1}");
        const QString rows = QStringLiteral("[{\"RNObject\": 13, \"RNScruple\": 101, \"Value\": \"1\"}]");
        QCOMPARE(fSaveFormula(second, rows), QStringLiteral("فرمول اصلی مشخص شده است."));
        QCOMPARE(fSaveFormula(QString(second).replace("\"IsBase\": 1", "\"IsBase\": 0"), rows), QString());
        QCOMPARE(fSaveFormula(QString(second).replace("\"IndexType\": 1", "\"IndexType\": 2"), rows),
                 QString());
        QCOMPARE(
            fSaveFormula(QStringLiteral("{\"RecNo\": %1, \"NameFormula\": \"اول\", \"RNScruple\": 101, "
                                        "\"Value\": \"3\", \"StartDate\": \"1403/01/01\", \"IsBase\": 1}")
                             .arg(first),
                         rows),
            QString());
        QCOMPARE(
            fValue(QStringLiteral("SELECT string_agg(IndexType || ':' || IsBase || ':' || Priority || ':' || "
                                  "EndDate, ',' ORDER BY Priority) FROM Tbl_Clr_HeadFormulaObject")),
            QStringLiteral("1:1:1:    /  /  ,1:0:2:    /  /  ,2:1:3:    /  /  "));
    }

    // A formula whose components lead back to its item through the company's formulas of its type is
    // refused, whatever the length of the circle; other types and shared components are no circle.
    void formulaCircles_data()
    {
        QTest::addColumn<QList<int>>("chain"); // formulas item -> component, the last one checked
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("refused");
        QTest::newRow("A uses B uses A") << QList<int>{Assembly, Nut, Nut, Assembly} << 1 << true;
        QTest::newRow("A uses B uses C uses A")
            << QList<int>{Assembly, Nut, Nut, Washer, Washer, Assembly} << 2 << true;
        QTest::newRow("A uses B, B uses C, A uses C")
            << QList<int>{Assembly, Nut, Nut, Washer, Assembly, Washer} << 1 << false;
        QTest::newRow("back through the other type only")
            << QList<int>{Assembly, Nut, -Nut, Assembly} << 1 << false;
    }
    void formulaCircles()
    {
        QFETCH(QList<int>, chain);
        QFETCH(int, type);
        QFETCH(bool, refused);
        QString last;
        for (int i = 0; i < chain.size(); i += 2) {
            const int object = std::abs(chain[i]);
            const int formulaType = chain[i] < 0 ? 3 - type : type;
            last = fSaveFormula(
                QStringLiteral("{\"RNObject\": %1, \"NameFormula\": \"ف\", \"Value\": \"1\", "
                               "\"StartDate\": \"1403/01/01\", \"IndexType\": %2, \"IsBase\": 0}")
                    .arg(object)
                    .arg(formulaType),
                QStringLiteral("[{\"RNObject\": %1, \"RNScruple\": 101, \"Value\": \"1\"}]")
                    .arg(chain[i + 1]));
            if (i + 2 < chain.size()) QCOMPARE(last, QString());
        }
        QCOMPARE(last.startsWith(QStringLiteral("فرمول دوری است: ")), refused);
        if (refused) QVERIFY2(last.contains(QStringLiteral("مونتاژ")), qPrintable(last));
    }

    // Two sessions closing a circle at once: the second waits for the first and is then refused.
    void circleFromTwoSessions()
    {
        QSqlDatabase main = QSqlDatabase::database(Connection::Main);
        QVERIFY(main.transaction());
        QVERIFY(fFormula(1, Assembly, QStringLiteral("1"), {{Nut, Box, "1"}}) > 0);
        const QString second = fSecondSessionAfterWait(
            1, Keeper, Password,
            QStringLiteral(
                "SELECT Clr.SP_SaveFormula('{\"RNObject\": 12, \"NameFormula\": \"ف\", \"Value\": 1, "
                "\"StartDate\": \"1403/01/01\", \"IndexType\": 1, \"IsBase\": 0}', '[{\"RNObject\": 11, "
                "\"RNScruple\": 101, \"Value\": 1}]')"),
            [&] { return main.commit(); });
        QVERIFY2(second.contains(QStringLiteral("فرمول دوری است")), qPrintable(second));
    }

    // The reviewer's check: a base document turned into its automatic document twice; the second run adds
    // nothing. The document repeats the base rows, each based on its row, and its links name the saved rows;
    // the base is kept as it is while the automatic document stands, and open again once it goes.
    void automaticDocumentOnce()
    {
        const int base =
            fDocument(1002, QStringLiteral("1403/01/31"), 500, {{Screw, Box, "10"}, {Nut, Box, "4"}});
        QVERIFY(base > 0);
        const int setting = fSetting(1122, 1002, 1, 1, 1, 1);
        QString recNo;
        QCOMPARE(fIssue(setting, base, QStringLiteral("{}"), QStringLiteral("[]"), &recNo), QString());
        const int automatic = recNo.toInt();
        QCOMPARE(fRows(automatic), QStringLiteral("10:101:10 12:101:4"));
        QCOMPARE(fValue(QStringLiteral("SELECT DocumentDate || ' ' || RNCellar || ' ' || IndexBase || ' ' || "
                                       "IssuantID FROM Tbl_Clr_HeadDocument WHERE RecNo = ?"),
                        {automatic}),
                 QStringLiteral("1403/02/01 500 1002 3"));
        QCOMPARE(fValue(QStringLiteral(
                            "SELECT count(*) FROM Tbl_Clr_DetailDocument a JOIN Tbl_Clr_DetailDocument b ON "
                            "b.DRecNo = "
                            "a.RecNoAdvert AND b.RefRecNo = ? WHERE a.RefRecNo = ? AND a.IndexAdvert = 1002"),
                        {base, automatic}),
                 QStringLiteral("2"));
        QCOMPARE(
            fValue(QStringLiteral(
                       "SELECT count(*) FROM Clr.Tbl_DetailAutoDocument l JOIN Clr.Tbl_HeadAutoDocument h ON "
                       "h.RecNo = l.RefRecNo JOIN Tbl_Clr_DetailDocument d ON d.DRecNo = l.RefAutoDRecNo AND "
                       "d.RefRecNo = h.RefAuto AND d.Row = l.Row WHERE h.RefBase = ? AND h.RefAuto = ?"),
                   {base, automatic}),
            QStringLiteral("2"));

        // A weighing ticket that happens to share the base document's key is not taken for a base.
        QCOMPARE(fValue(QStringLiteral("SELECT coalesce(Clr.Fun_WeightLocked(1, ?), '')"), {base}),
                 QString());
        QCOMPARE(fIssue(setting, base), QStringLiteral("برای سند شماره 1 قبلا سند اتوماتیک صادر شده است."));
        QCOMPARE(
            fValue(QStringLiteral("SELECT count(*) FROM Tbl_Clr_HeadDocument WHERE IndexDocument = 1122")),
            QStringLiteral("1"));
        QVERIFY(fValue(QStringLiteral("SELECT Clr.SP_DeleteDocument(?, 1, 1)"), {base})
                    .contains(QStringLiteral("از سند فوق در عملیات های بعدی استفاده شده است.")));
        QCOMPARE(fUser(QStringLiteral("DELETE FROM Clr.Tbl_HeadAutoDocument")),
                 QStringLiteral("permission denied for table tbl_headautodocument"));
        // Nor does the installation take the link away, or point it elsewhere, while the document stands.
        QVERIFY(fValue(QStringLiteral("DELETE FROM Clr.Tbl_HeadAutoDocument WHERE RefAuto = ? RETURNING 1"),
                       {automatic})
                    .contains(QStringLiteral("بر مبنای سند فوق در اسناد اتوماتیک سند صادر شده است.")));
        QVERIFY(fValue(QStringLiteral(
                           "UPDATE Clr.Tbl_HeadAutoDocument SET RefBase = 0 WHERE RefAuto = ? RETURNING 1"),
                       {automatic})
                    .contains(QStringLiteral("بر مبنای سند فوق در اسناد اتوماتیک سند صادر شده است.")));
        QCOMPARE(fUser(QStringLiteral("SELECT Clr.SP_DeleteDocument(?, 1)"), {automatic}), QString());
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Clr.Tbl_DetailAutoDocument")),
                 QStringLiteral("0"));
        QCOMPARE(fIssue(setting, base), QString());
    }

    // A base document whose rows came out through formulas (no row based on it) still keeps its rows and
    // its warehouse, and takes no new row, while its automatic document stands, for every writer.
    void baseKeptUnderFormulas()
    {
        QVERIFY(fFormula(1, Assembly, QStringLiteral("1"), {{Nut, Box, "2"}}) > 0);
        const int base = fDocument(1002, QStringLiteral("1403/02/01"), 500, {{Nut, Box, "4"}});
        const int setting = fSetting(1005, 1002, 2, 1);
        QCOMPARE(fIssue(setting, base), QString());
        pRestoreInstallation();
        QVERIFY(
            fValue(QStringLiteral("UPDATE Tbl_Clr_DetailDocument SET Value = 5 WHERE RefRecNo = ?"), {base})
                .contains(QStringLiteral("از سند فوق در صدور اسناد اتوماتیک استفاده شده است")));
        QVERIFY(fValue(QStringLiteral("DELETE FROM Tbl_Clr_DetailDocument WHERE RefRecNo = ?"), {base})
                    .contains(QStringLiteral("از سند فوق در صدور اسناد اتوماتیک استفاده شده است")));
        QVERIFY(
            fValue(
                QStringLiteral(
                    "INSERT INTO Tbl_Clr_DetailDocument (Company, DRecNo, RefRecNo, Row, RNObject, "
                    "RNScruple, Value, PriValue, DIndexDocument, DRNCellar) SELECT Company, DRecNo + 100000, "
                    "RefRecNo, Row + 1, RNObject, RNScruple, 1, 1, DIndexDocument, DRNCellar "
                    "FROM Tbl_Clr_DetailDocument WHERE RefRecNo = ? LIMIT 1"),
                {base})
                .contains(QStringLiteral("از سند فوق در صدور اسناد اتوماتیک استفاده شده است")));
        QVERIFY(fValue(QStringLiteral(
                           "UPDATE Tbl_Clr_HeadDocument SET DocumentDate = '1403/02/03' WHERE RecNo = ?"),
                       {base})
                    .contains(QStringLiteral("از سند فوق در صدور اسناد اتوماتیک استفاده شده است")));
        QCOMPARE(fValue(QStringLiteral(
                            "UPDATE Tbl_Clr_HeadDocument SET Des = 'شرح' WHERE RecNo = ? RETURNING Des"),
                        {base}),
                 QStringLiteral("شرح"));
    }

    // Two users issuing from one base at once: the second waits for the first's lock and is refused, so the
    // base has one automatic document.
    void twoSessionsIssueOneBase()
    {
        const int base = fDocument(1002, QStringLiteral("1403/02/01"), 500, {{Nut, Box, "4"}});
        const int setting = fSetting(1122, 1002, 1);
        QSqlDatabase main = QSqlDatabase::database(Connection::Main);
        QVERIFY(main.transaction());
        QCOMPARE(fIssue(setting, base), QString());
        const QString second = fSecondSessionAfterWait(
            1, Keeper, Password,
            QStringLiteral("SELECT Clr.SP_SaveAutoDocument(%1, %2, '{}')").arg(setting).arg(base),
            [&] { return main.commit(); });
        QVERIFY2(second.contains(QStringLiteral("قبلا سند اتوماتیک صادر شده است")), qPrintable(second));
        QCOMPARE(
            fValue(QStringLiteral("SELECT count(*) FROM Tbl_Clr_HeadDocument WHERE IndexDocument = 1122")),
            QStringLiteral("1"));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Clr.Tbl_HeadAutoDocument")),
                 QStringLiteral("1"));
    }

    // Quantities through formulas, each step exact and rounded to 3 places.
    void formulaQuantities_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("baseUnit");
        QTest::addColumn<QString>("baseQty");
        QTest::addColumn<int>("partUnit");
        QTest::addColumn<QString>("partQty");
        QTest::addColumn<QString>("formulaQty");
        QTest::addColumn<QString>("rows");
        // Composition: base rows of screws give assemblies.
        QTest::newRow("10 boxes, 24 pieces a formula of 1") << 1 << Box << "10" << Piece << "24"
                                                            << "1"
                                                            << "11:101:5";
        QTest::newRow("pieces to boxes") << 1 << Piece << "30" << Box << "2"
                                         << "1"
                                         << "11:101:1.25";
        QTest::newRow("same unit, thirds") << 1 << Box << "1" << Box << "3"
                                           << "1"
                                           << "11:101:0.333";
        // Decomposition: base rows of assemblies give their components.
        QTest::newRow("decomposition of 2") << 2 << Box << "2" << Piece << "6"
                                            << "4"
                                            << "10:107:3 12:101:1";
    }
    void formulaQuantities()
    {
        QFETCH(int, mode);
        QFETCH(int, baseUnit);
        QFETCH(QString, baseQty);
        QFETCH(int, partUnit);
        QFETCH(QString, partQty);
        QFETCH(QString, formulaQty);
        QFETCH(QString, rows);
        int base = 0;
        if (mode == 1) {
            QVERIFY(fFormula(1, Assembly, formulaQty, {{Screw, partUnit, partQty}}) > 0);
            base = fDocument(1002, QStringLiteral("1403/02/01"), 500,
                             {{Screw, baseUnit, baseQty}, {Nut, Box, "1"}});
        } else {
            QVERIFY(fFormula(2, Assembly, formulaQty, {{Screw, partUnit, partQty}, {Nut, Box, "2"}}) > 0);
            base = fDocument(1002, QStringLiteral("1403/02/01"), 500, {{Assembly, baseUnit, baseQty}});
        }
        const int setting = fSetting(1005, 1002, 2, mode);
        QString recNo;
        // The nut of the composition has no formula and is passed over.
        QCOMPARE(fIssue(setting, base, QStringLiteral("{}"), QStringLiteral("[]"), &recNo), QString());
        QCOMPARE(fRows(recNo.toInt()), rows);
        QCOMPARE(
            fValue(QStringLiteral("SELECT IndexBase FROM Tbl_Clr_HeadDocument WHERE RecNo = ?"), {recNo}),
            QStringLiteral("1000"));
    }

    // Refusals of the issue: a formula chosen that does not fit its row, a kind the automatic kind does not
    // take as its base, the date by hand outside the year.
    void issueRefusals()
    {
        const int other = fFormula(1, Assembly, QStringLiteral("1"), {{Washer, Box, "1"}});
        const int base = fDocument(1002, QStringLiteral("1403/02/01"), 500, {{Nut, Box, "1"}});
        const int baseRow =
            fValue(QStringLiteral("SELECT DRecNo FROM Tbl_Clr_DetailDocument WHERE RefRecNo = ?"), {base})
                .toInt();
        const int setting = fSetting(1005, 1002, 2, 1);
        QCOMPARE(fIssue(setting, base, QStringLiteral("{}"),
                        QStringLiteral("[{\"DRecNo\": %1, \"RefFormula\": %2}]").arg(baseRow).arg(other)),
                 QStringLiteral("فرمول انتخاب شده برای ردیف 1 با کالای آن ردیف همخوانی ندارد."));
        pRestoreInstallation();
        QVERIFY(
            fRun(QStringLiteral("UPDATE Tbl_Clr_SetupDocuments SET IndexBase = '1169' WHERE Company = 1 AND "
                                "IndexKind = 1005")));
        QCOMPARE(fConnectAs(1, Keeper, Password), QString());
        const QString withoutBase = fIssue(setting, base);
        pRestoreInstallation();
        QVERIFY(fRun(
            QStringLiteral("UPDATE Tbl_Clr_SetupDocuments SET IndexBase = '1000,1169' WHERE Company = 1 AND "
                           "IndexKind = 1005")));
        QCOMPARE(fConnectAs(1, Keeper, Password), QString());
        QVERIFY2(withoutBase.startsWith(QStringLiteral("سند از نوع \"")) &&
                     withoutBase.contains(QStringLiteral("\" نمی تواند بدون مبنا صادر شود.")),
                 qPrintable(withoutBase));
        const int byHand = fSetting(1122, 1002, 1, 1, 2);
        QCOMPARE(fIssue(byHand, base, QStringLiteral("{\"DocumentDate\": \"1404/01/05\"}")),
                 QStringLiteral("کد خطا:20  تاریخ ورودی باید در محدوده سال مالی باشد."));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Clr.Tbl_HeadAutoDocument")),
                 QStringLiteral("0"));
        QCOMPARE(fIssue(byHand, base, QStringLiteral("{\"DocumentDate\": \"1403/05/05\"}")), QString());
    }

    // Settings: the pair of kinds once per company, never one kind twice, the offset kept only with the base
    // date.
    void settings_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("same kinds") << "{\"RefAuto\": 1122, \"RefBase\": 1122}"
                                    << "فرم اتوماتیک و فرم مبنای اتوماتیک یکسان است.";
        QTest::newRow("no base") << "{\"RefAuto\": 1122}"
                                 << "فرم مبنا را انتخاب کنيد.";
        QTest::newRow("a kind out of range") << "{\"RefAuto\": 1163, \"RefBase\": 1002}"
                                             << "فرم اتوماتیک را انتخاب کنيد.";
        QTest::newRow("duplicate") << "{\"RefAuto\": 1122, \"RefBase\": 1002}"
                                   << "رکورد ورودی تکراری می باشد.";
        QTest::newRow("another base") << "{\"RefAuto\": 1122, \"RefBase\": 1005}" << QString();
    }
    void settings()
    {
        QFETCH(QString, setting);
        QFETCH(QString, refusal);
        QVERIFY(fSetting(1122, 1002, 1, 1, 1, -3) > 0);
        QCOMPARE(fUser(QStringLiteral("SELECT Clr.SP_SaveDefineAutoDoc(?::jsonb)"), {setting}), refusal);
        QCOMPARE(fValue(QStringLiteral("SELECT Num FROM Tbl_Clr_DefineAutoDoc WHERE RefBase = 1002")),
                 QStringLiteral("-3"));
        QCOMPARE(fValue(QStringLiteral("SELECT Clr.Fun_SolarAddDays('1403/12/30', 1) || ' ' || "
                                       "Clr.Fun_SolarAddDays('1400/01/31', 1) || ' ' || "
                                       "Clr.Fun_SolarAddDays('1400/05/10', 3) || ' ' || "
                                       "Clr.Fun_SolarAddDays('1404/01/01', -1)")),
                 QStringLiteral("1404/01/01 1400/02/01 1400/05/13 1403/12/30"));
    }

    // Attempts round the rules as users' roles: direct writes, no right, another company.
    void usersCannotGetRound_data()
    {
        QTest::addColumn<int>("user");
        QTest::addColumn<int>("company");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("write a formula directly")
            << Keeper << 1
            << "INSERT INTO Tbl_Clr_HeadFormulaObject (RecNo, Company, RNObject, NameFormula, Value, "
               "StartDate, "
               "Priority, IndexType) VALUES (900, 1, 11, 'ف', 1, '1403/01/01', 900, 1)"
            << "permission denied for table tbl_clr_headformulaobject";
        QTest::newRow("write a link directly")
            << Keeper << 1
            << "INSERT INTO Clr.Tbl_HeadAutoDocument (RecNo, Company, RefBase) VALUES (900, 1, 1)"
            << "permission denied for table tbl_headautodocument";
        QTest::newRow("write a setting directly") << Keeper << 1 << "UPDATE Tbl_Clr_DefineAutoDoc SET Num = 5"
                                                  << "permission denied for table tbl_clr_defineautodoc";
        QTest::newRow("save a formula without the right")
            << NoRights << 1
            << "SELECT Clr.SP_SaveFormula('{\"RNObject\": 11, \"NameFormula\": \"ف\", \"Value\": 1, "
               "\"StartDate\": "
               "\"1403/01/01\", \"IndexType\": 1}', '[{\"RNObject\": 12, \"RNScruple\": 101, \"Value\": 1}]')"
            << "کاربر اجازه اين عمل را ندارد";
        QTest::newRow("a setting without the right")
            << NoRights << 1 << "SELECT Clr.SP_SaveDefineAutoDoc('{\"RefAuto\": 1122, \"RefBase\": 1005}')"
            << "کاربر اجازه اين عمل را ندارد";
        QTest::newRow("issue without the right")
            << NoRights << 1 << "SELECT Clr.SP_SaveAutoDocument(1, 1, '{}')"
            << "کاربر اجازه اين عمل را ندارد";
        QTest::newRow("master product without the right")
            << NoRights << 1 << "SELECT dbo.SP_Clr_SaveDefineMasterSemi(11, '[]')"
            << "کاربر اجازه اين عمل را ندارد";
        QTest::newRow("the right claimed by a setting")
            << NoRights << 1
            << "SELECT set_config('tarvanel.user_id', '3', false), Clr.SP_SaveDefineAutoDoc('{\"RefAuto\": "
               "1122, "
               "\"RefBase\": 1005}')"
            << "کاربر اجازه اين عمل را ندارد";
        QTest::newRow("another company's item")
            << Stranger << 2
            << "SELECT Clr.SP_SaveFormula('{\"RNObject\": 11, \"NameFormula\": \"ف\", \"Value\": 1, "
               "\"StartDate\": "
               "\"1403/01/01\", \"IndexType\": 1}', '[{\"RNObject\": 12, \"RNScruple\": 101, \"Value\": 1}]')"
            << "لطفا کالا را وارد کنيد.";
        QTest::newRow("another company's base")
            << Stranger << 2 << "SELECT Clr.SP_SaveAutoDocument(%1, %2, '{}')"
            << "فرم اتوماتی تعریف نشده است";
        QTest::newRow("another company's formulas read")
            << Stranger << 2 << "SELECT count(*)::text FROM Tbl_Clr_HeadFormulaObject"
            << "=0";
    }
    void usersCannotGetRound()
    {
        QFETCH(int, user);
        QFETCH(int, company);
        QFETCH(QString, sql);
        QFETCH(QString, refusal);
        QVERIFY(fFormula(1, Assembly, QStringLiteral("1"), {{Nut, Box, "1"}}) > 0);
        const int base = fDocument(1002, QStringLiteral("1403/02/01"), 500, {{Nut, Box, "1"}});
        const int setting = fSetting(1122, 1002, 1);
        QCOMPARE(fConnectAs(company, user, Password), QString());
        QString value;
        const QString error =
            fUser(sql.contains(QLatin1String("%1")) ? sql.arg(setting).arg(base) : sql, {}, &value);
        if (refusal.startsWith(u'=')) {
            QCOMPARE(error, QString());
            QCOMPARE(value, refusal.mid(1));
        } else {
            QCOMPARE(error, refusal);
        }
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Clr_HeadFormulaObject")),
                 QStringLiteral("1"));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Clr.Tbl_HeadAutoDocument")),
                 QStringLiteral("0"));
    }

    // A contractor's invoice: products in two warehouses give two receipts and the materials one issue from
    // the contractor's warehouse, each row based on its invoice row or its product's receipt row; the second
    // call is refused, and a refusal in the issue leaves no receipt either.
    void contractorDocuments()
    {
        // Materials at the contractor.
        QVERIFY(fDocument(1002, QStringLiteral("1403/02/01"), 501, {{Nut, Box, "10"}, {Washer, Box, "10"}}) >
                0);
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Clr_HeadDocument (RecNo, Company, DocumentNo, FiscalYear, DocumentDate, DayNo, "
            "IndexDocument, IndexState, IssuantID) VALUES (900000, 1, 77, '1403/01/01', '1403/03/01', 1, "
            "1169, 2, 0);"
            "INSERT INTO Tbl_Clr_DetailDocument (Company, DRecNo, RefRecNo, Row, KindOfService, RNDFormal, "
            "Value, "
            "PriValue, ForValue, DIndexState, DDocumentDate, DFiscalYear, DIndexDocument) VALUES (1, 900001, "
            "900000, 1, "
            "2, 7, 3, 3, 0, 2, '1403/03/01', '1403/01/01', 1169)")));
        const QString products =
            QStringLiteral("[{\"Key\": \"a\", \"RefDRecNo\": 900001, \"RNCellar\": 502, \"RNObject\": 11, "
                           "\"RNScruple\": 101, \"Value\": \"3\"}, {\"Key\": \"b\", \"RefDRecNo\": 900001, "
                           "\"RNCellar\": 503, \"RNObject\": 14, \"RNScruple\": 101, \"Value\": \"2\"}, "
                           "{\"Key\": \"c\", \"RefDRecNo\": 900001, \"RNCellar\": 503, \"RNObject\": 13, "
                           "\"RNScruple\": 101, \"Value\": \"0\"}]");
        const QString tooMuch = QStringLiteral("[{\"Product\": \"a\", \"RNObject\": 12, \"RNScruple\": 101, "
                                               "\"Value\": \"6\"}, {\"Product\": \"b\", \"RNObject\": 12, "
                                               "\"RNScruple\": 101, \"Value\": \"5\"}]");
        const QString call = QStringLiteral("SELECT dbo.SP_Clr_SaveDocInCellar(900000, ?::jsonb, ?::jsonb)");
        // Without the receipt kind's right, and from another company, nothing is issued.
        QCOMPARE(fConnectAs(1, NoRights, Password), QString());
        QCOMPARE(fUser(call, {products, QStringLiteral("[]")}),
                 QStringLiteral("کاربر اجازه اين عمل را ندارد"));
        QCOMPARE(fConnectAs(2, Stranger, Password), QString());
        QCOMPARE(fUser(call, {products, QStringLiteral("[]")}), QStringLiteral("فاکتور یافت نشد."));
        QCOMPARE(fConnectAs(1, Keeper, Password), QString());
        QString messages;
        const QString refused = fUser(call, {products, tooMuch});
        QVERIFY2(refused.startsWith(QStringLiteral("موجودی کالای \"مهره\"")), qPrintable(refused));
        QCOMPARE(
            fValue(QStringLiteral("SELECT count(*) FROM Tbl_Clr_HeadDocument WHERE IndexDocument IN (1004, "
                                  "1005, 1121)")),
            QStringLiteral("0"));

        const QString consumptions = QStringLiteral("[{\"Product\": \"a\", \"RNObject\": 12, \"RNScruple\": "
                                                    "101, \"Value\": \"6\"}, {\"Product\": \"b\", "
                                                    "\"RNObject\": 13, \"RNScruple\": 101, \"Value\": "
                                                    "\"1.5\"}, {\"Product\": \"b\", \"RNObject\": 12, "
                                                    "\"RNScruple\": 101, \"Value\": \"0\"}]");
        QCOMPARE(fUser(call, {products, consumptions}, &messages), QString());
        QCOMPARE(messages.count(QStringLiteral("صادر شد.*")), 3);
        QVERIFY2(
            messages.contains(QStringLiteral("سند رسید محصول انبار با شماره \"1 در انبار 502\" صادر شد.*")),
            qPrintable(messages));
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT string_agg(h.IndexDocument || '@' || h.RNCellar || '<' || h.IndexBase || ':' || "
                     "r.RNObject || '=' || trim_scale(r.Value) || '^' || r.IndexAdvert, ' ' ORDER BY "
                     "h.IndexDocument, "
                     "h.RNCellar, r.Row) FROM Tbl_Clr_HeadDocument h JOIN Tbl_Clr_DetailDocument r ON "
                     "r.RefRecNo = "
                     "h.RecNo WHERE h.IndexDocument IN (1005, 1121)")),
                 QStringLiteral("1005@502<1169:11=3^1169 1005@503<1169:14=2^1169 1121@501<1005:12=6^1005 "
                                "1121@501<1005:13=1.5^1005"));
        // The issue's rows point at their products' receipt rows.
        QCOMPARE(
            fValue(QStringLiteral(
                "SELECT string_agg(p.RNObject::text, ',' ORDER BY i.Row) FROM Tbl_Clr_DetailDocument i JOIN "
                "Tbl_Clr_DetailDocument p ON p.DRecNo = i.RecNoAdvert WHERE i.DIndexDocument = 1121")),
            QStringLiteral("11,14"));
        QVERIFY(
            fUser(call, {products, consumptions}).startsWith(QStringLiteral("رسید  در انبار 502به شماره 1")));
    }

    // Master products: shares total exactly 100, an item is a component of one master product.
    void masterProducts_data()
    {
        QTest::addColumn<QString>("rows");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("60 and 40") << "[{\"RNObject\": 12, \"Ratio\": 60}, {\"RNObject\": 13, \"Ratio\": 40}]"
                                   << QString();
        QTest::newRow("none") << "[]" << QString();
        QTest::newRow("60 and 30") << "[{\"RNObject\": 12, \"Ratio\": 60}, {\"RNObject\": 13, \"Ratio\": 30}]"
                                   << ".جمع ضریب وزنی ها بایستی 100باشد";
        QTest::newRow("99.5 and 0.4")
            << "[{\"RNObject\": 12, \"Ratio\": 99.5}, {\"RNObject\": 13, \"Ratio\": 0.4}]"
            << ".جمع ضریب وزنی ها بایستی 100باشد";
        QTest::newRow("of another master") << "[{\"RNObject\": 10, \"Ratio\": 100}]"
                                           << "این کالا جزء محصول سرگروه دیگری است.";
        QTest::newRow("twice") << "[{\"RNObject\": 12, \"Ratio\": 50}, {\"RNObject\": 12, \"Ratio\": 50}]"
                               << "کالا تکراری است.";
        QTest::newRow("itself") << "[{\"RNObject\": 11, \"Ratio\": 100}]"
                                << "محصول سرگروه نمی تواند جزء خودش باشد.";
    }
    void masterProducts()
    {
        QFETCH(QString, rows);
        QFETCH(QString, refusal);
        // Each master product's components as read with their version now.
        QCOMPARE(
            fUser(QStringLiteral("SELECT dbo.SP_Clr_SaveDefineMasterSemi(14, '[{\"RNObject\": 10, \"Ratio\": "
                                 "100}]', NULL, Main.Fun_RecordVersion('clr.mastersemi', 1, ARRAY['14']))")),
            QString());
        QCOMPARE(fUser(QStringLiteral("SELECT dbo.SP_Clr_SaveDefineMasterSemi(11, ?::jsonb, NULL,"
                                      " Main.Fun_RecordVersion('clr.mastersemi', 1, ARRAY['11']))"),
                       {rows}),
                 refusal);
        if (refusal.isEmpty())
            QCOMPARE(
                fValue(QStringLiteral("SELECT count(*) FROM Tbl_Clr_DefineMasterSemi WHERE RNGroups = 11")),
                QString::number(rows.count(QStringLiteral("RNObject"))));
    }
};

QTEST_GUILESS_MAIN(tst_FormulasServer)
#include "tst_formulasserver.moc"
