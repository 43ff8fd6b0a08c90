#include "TestDatabase.h"
#include "UserRoles.h"
#include "data/Session.h"
#include "documents/Unit_Clr_CellarDocumentsData.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <thread>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
constexpr int Keeper = 3;
constexpr int Second = 4;
constexpr int Cloth = 3;  // an item whose group keeps the stock of its colour
constexpr int Colour = 1; // the stock-kept special
constexpr int Length = 2; // a special of the same rows whose stock is not kept
constexpr int Cellar = 500;
constexpr int Piece = 1;  // an item whose group's serials are pieces
constexpr int Tablet = 5; // an item whose group numbers its batches automatically
constexpr int Batch = 3;  // the automatically numbered special
constexpr int Ribbon = 6; // an item whose rows take their quantity from a unit-of-measure special

QSqlQuery fQuery()
{
    return QSqlQuery(QSqlDatabase::database(Connection::Main));
}

// Kept attribute stock against the stock worked out from the rows: the keys that differ.
QString fSpecialStockDrift()
{
    return fValue(QStringLiteral(
        "SELECT coalesce(string_agg(format('%s/%s/%s', RNObject, SerialObject, RNCellar), ' '), '')"
        " FROM ((SELECT RNCellar, RNObject, RNPhysical, SerialObject, Qty FROM Clr.Tbl_SpecialStock"
        "        WHERE Company = 1 AND Qty <> 0"
        "        EXCEPT SELECT * FROM Clr.Fun_RecomputeSpecialStock(1) WHERE Qty <> 0)"
        "       UNION ALL"
        "       (SELECT * FROM Clr.Fun_RecomputeSpecialStock(1) WHERE Qty <> 0"
        "        EXCEPT SELECT RNCellar, RNObject, RNPhysical, SerialObject, Qty FROM Clr.Tbl_SpecialStock"
        "        WHERE Company = 1 AND Qty <> 0)) d"));
}

QString fSpecialStock(const QString &key)
{
    return fValue(QStringLiteral("SELECT coalesce(sum(Qty), 0)::numeric(19,0) FROM Clr.Tbl_SpecialStock "
                                 "WHERE Company = 1 AND RNObject = ? AND SerialObject = ?"),
                  {Cloth, key});
}

// A staging row of the current user (quantity, attribute text typed in the row); its AutoNumber.
int fStagingRow(int row, int item, const QString &quantity, const QString &attribute = {}, int dRecNo = 0)
{
    QSqlQuery q = fQuery();
    q.prepare(QStringLiteral(
        "INSERT INTO Tbl_Clr_TempExportation (Company, UserID, Row, RNObject, RNScruple, "
        "Value, SerialObject, DRecNo) VALUES (1, ?, ?, ?, 101, ?, ?, ?) RETURNING AutoNumber"));
    q.addBindValue(Session.UserCode);
    q.addBindValue(row);
    q.addBindValue(item);
    q.addBindValue(quantity);
    q.addBindValue(attribute.isEmpty() ? QVariant() : QVariant(attribute));
    q.addBindValue(dRecNo);
    if (!q.exec() || !q.next()) qWarning("%s", qPrintable(q.lastError().text()));
    return q.value(0).toInt();
}

// A typed set of values ("special=value ..."), ticked and not yet attached; its AutoNumber.
int fTypedSet(const QString &values)
{
    QSqlQuery q = fQuery();
    q.prepare(
        QStringLiteral("INSERT INTO Clr.Tbl_DetailTempSpecial (Company, UserID, TagSystem, RNGroup, "
                       "RNObject, RNCellar, Selected) VALUES (1, ?, 1, 12, ?, ?, 1) RETURNING AutoNumber"));
    q.addBindValue(Session.UserCode);
    q.addBindValue(Cloth);
    q.addBindValue(Cellar);
    if (!q.exec() || !q.next()) qWarning("%s", qPrintable(q.lastError().text()));
    const int set = q.value(0).toInt();
    for (const QString &pair : values.split(u' ', Qt::SkipEmptyParts)) {
        q.prepare(QStringLiteral("INSERT INTO Clr.Tbl_DetailTempSpecialAndValue (Company, UserID, refRecNo, "
                                 "SpecialID, SpecialValue) VALUES (1, ?, ?, ?, ?)"));
        q.addBindValue(Session.UserCode);
        q.addBindValue(set);
        q.addBindValue(pair.section(u'=', 0, 0).toInt());
        q.addBindValue(pair.section(u'=', 1));
        if (!q.exec()) qWarning("%s", qPrintable(q.lastError().text()));
    }
    return set;
}

QString fPost(int autoNumber)
{
    QSqlQuery q = fQuery();
    q.prepare(QStringLiteral("SELECT Clr.SP_PostDocumentSpecial(?, ?)"));
    q.addBindValue(autoNumber);
    q.addBindValue(Cloth);
    if (!q.exec() || !q.next()) return QStringLiteral("<%1>").arg(q.lastError().text());
    return q.value(0).toString();
}

// The variants of cloth in the warehouse the staging row may take, as its window lists them.
QString fSearch(int autoNumber, int dRecNo, int kind, int base = 0)
{
    return QStringLiteral("SELECT Clr.SP_SearchSpecial(%1, %2, 3, 500, %3, %4, '1403/01/01')")
        .arg(autoNumber)
        .arg(dRecNo)
        .arg(kind)
        .arg(base);
}

QVariantMap fHeader(int kind, int recNo = 0)
{
    return {{QStringLiteral("RecNo"), recNo},
            {QStringLiteral("IndexDocument"), kind},
            {QStringLiteral("FiscalYear"), QStringLiteral("1403/01/01")},
            {QStringLiteral("DocumentDate"), QStringLiteral("1403/02/01")},
            {QStringLiteral("RNCellar"), Cellar},
            {QStringLiteral("RNFormal"), 7},
            {QStringLiteral("RNCostCenter"), 8},
            {QStringLiteral("RNProject"), 9},
            {QStringLiteral("IndexState"), 1}};
}

// Saves the user's staging rows as a document: empty when saved, else "line:message".
QString fSave(int kind, int *recNo = nullptr, int loaded = 0)
{
    try {
        const ClrSavedDocument saved = CellarDocumentsData::fSave(fHeader(kind, loaded));
        if (recNo) *recNo = saved.RecNo;
    } catch (const CellarDocumentRefused &e) {
        return QStringLiteral("%1:%2").arg(e.Line).arg(e.text);
    } catch (const SqlError &e) {
        return QStringLiteral("sql:") + e.text;
    }
    return {};
}

void pClearStaging()
{
    QVERIFY(fQuery().exec(QStringLiteral("DELETE FROM Tbl_Clr_TempExportation; DELETE FROM "
                                         "Clr.Tbl_DetailTempSpecial; DELETE FROM Tbl_Clr_TempSerialObject")));
}

// The user's scratch sets of the item, each "row:ticked:stock:values", values "special=value" by special.
QStringList fSets()
{
    QSqlQuery q = fQuery();
    q.prepare(QStringLiteral(
        "SELECT t.Row || ':' || t.Selected || ':' || coalesce(trim_scale(t.Value)::text, '') || ':' || "
        "coalesce((SELECT string_agg(v.SpecialID || '=' || v.SpecialValue, ' ' ORDER BY v.SpecialID) FROM "
        "Clr.Tbl_DetailTempSpecialAndValue v WHERE v.refRecNo = t.AutoNumber), '') FROM "
        "Clr.Tbl_DetailTempSpecial "
        "t WHERE t.RNObject = ? ORDER BY t.Row, t.AutoNumber"));
    q.addBindValue(Cloth);
    QStringList sets;
    if (!q.exec()) return {q.lastError().text()};
    while (q.next())
        sets << q.value(0).toString();
    return sets;
}
} // namespace

// What the server holds for the specials of document rows whoever writes: the sets attached to a row are
// stored with it and give it its attribute text; the stock per attribute text is kept by delta, equals the
// stock worked out from the rows, and no two sessions issue the last units of one attribute.
class tst_RowSpecialsServer : public QObject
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
            " VALUES (1, 1, '1403/01/01', '1403/12/29');"
            "INSERT INTO Tbl_Clr_DefineGroupObject (RecNo, Company, RNChild, CodeGroup, NameGroup)"
            " VALUES (10, 1, 0, '01', 'موبایل'), (12, 1, 0, '03', 'پارچه'), (13, 1, 0, '04', 'دارو'),"
            " (14, 1, 0, '05', 'نوار');"
            "INSERT INTO Clr.Tbl_NewDefineSpecial (RecNo, Company, SpecialName, LengthSpecialCode, IndexKind)"
            " VALUES (4, 1, 'متراژ', 10, 7);"
            "INSERT INTO Clr.Tbl_DefineGroupObjectSpec (Company, RNGroup, SpecType, RNSpecial, Priority)"
            " VALUES (1, 14, 2, 4, 1);"
            "INSERT INTO Tbl_Clr_DefineObject (RecNo, Company, CodeObject, NameObject, RNScruple, Each, "
            "Equal)"
            " VALUES (1, 1, '1001', 'گوشی', 101, 0, 0), (3, 1, '1003', 'چلوار', 101, 0, 0),"
            " (5, 1, '1005', 'قرص', 101, 0, 0), (6, 1, '1006', 'نوار چسب', 101, 0, 0);"
            "INSERT INTO Tbl_Clr_GroupObject (Company, RNObject, RNGroup) VALUES (1, 1, 10), (1, 3, 12), "
            "(1, 5, 13), (1, 6, 14);"
            "INSERT INTO Clr.Tbl_NewDefineSpecial (RecNo, Company, SpecialName, LengthSpecialCode, IndexKind)"
            " VALUES (1, 1, 'رنگ پارچه', 10, 4), (2, 1, 'طول', 10, 1), (3, 1, 'شماره بچ', 10, 1);"
            "INSERT INTO Clr.Tbl_DefineGroupObjectSpec (Company, RNGroup, SpecType, RNSpecial, Priority, "
            "IsCompulsory, ControlStock, AutoInc) VALUES (1, 12, 2, 1, 1, 1, 1, 0), (1, 12, 2, 2, 2, 0, 0, "
            "0),"
            " (1, 13, 2, 3, 1, 0, 0, 1), (1, 13, 2, 2, 2, 0, 0, 0);"
            "INSERT INTO Tbl_Clr_DefineCellar (RecNo, Company, CodeCellar, NameCellar, CodeFormal)"
            " VALUES (500, 1, '101', 'انبار الف', '001');"
            "INSERT INTO Tbl_Clr_DefineCellarKind (RecNo, Company, CodeKind, NameKind) VALUES (1, 1, '1', "
            "'کالا');"
            "INSERT INTO Tbl_Clr_CellarKind (RecNo, Company, RefCellar, RefKind) VALUES (1, 1, 500, 1);"
            "INSERT INTO Tbl_Clr_DefineSerialBarcode (RowId, Company, RNGroup, CreateDate, Title, IsActive, "
            "Kind)"
            " VALUES (1, 1, 10, '1403/01/01', 'سریال', 1, 1);")));
        // Purchase receipts (1002) and general issues (1122).
        const QList<int> rights{1054, 1055, 1056, 1057, 1059, 1060, 1061, 1062, 1084, 1085, 1086, 1087};
        pAddUser(Keeper, QStringLiteral("انباردار"), Password, rights);
        pAddUser(Second, QStringLiteral("دوم"), Password, rights);
        // The keeper may also change item groups and their predefined values.
        QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Main_DefineAccessUser VALUES (1, 3, 1043)")));
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Clr_PermissionCellar (RecNo, Company, RNCellar, UserID, "
            "ViewDocument, InsertDocument) VALUES (1, 1, 500, 3, 1, 1), (2, 1, 500, 4, 1, 1)")));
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
        QVERIFY(fRun(QStringLiteral(
            "DELETE FROM Tbl_Clr_DetailDocument; DELETE FROM Tbl_Clr_HeadDocument; DELETE FROM Clr.Tbl_Stock;"
            "DELETE FROM Clr.Tbl_SpecialStock; DELETE FROM Clr.Tbl_SerialStock; DELETE FROM "
            "Tbl_Clr_TempExportation;"
            "DELETE FROM Clr.Tbl_DetailTempSpecial; DELETE FROM Tbl_Clr_TempSerialObject")));
        QCOMPARE(fConnectAs(1, Keeper, Password), QString());
        Session.UserCode = Keeper;
    }

    // A receipt's rows take their attribute text from the values attached to them and store their sets;
    // an issue picks a variant from the kept stock, takes it down, and cannot take more than there is.
    void receiveAndIssueByValues()
    {
        const int green = fStagingRow(1, Cloth, QStringLiteral("5"), QStringLiteral("typed by hand"));
        const int red = fStagingRow(2, Cloth, QStringLiteral("2"));
        fTypedSet(QStringLiteral("1=سبز 2=10"));
        QCOMPARE(fPost(green), QStringLiteral("<<سبز>>"));
        fTypedSet(QStringLiteral("1=قرمز"));
        QCOMPARE(fPost(red), QStringLiteral("<<قرمز>>"));
        int receipt = 0;
        QCOMPARE(fSave(1002, &receipt), QString());
        QCOMPARE(fValue(QStringLiteral("SELECT string_agg(SerialObject, ' ' ORDER BY Row) FROM "
                                       "Tbl_Clr_DetailDocument")),
                 QStringLiteral("<<سبز>> <<قرمز>>"));
        QCOMPARE(
            fValue(QStringLiteral(
                "SELECT string_agg(v.SpecialID || '=' || v.SpecialValue, ' ' ORDER BY d.Row, v.SpecialID) "
                "FROM Clr.Tbl_DetailDocumentSpecial s JOIN Tbl_Clr_DetailDocument d ON d.DRecNo = "
                "s.RefDRecNo "
                "JOIN Clr.Tbl_DetailDocumentSpecialAndValue v ON v.refRecNo = s.RecNo")),
            QStringLiteral("1=سبز 2=10 1=قرمز"));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Clr.Tbl_DetailTempSpecial")),
                 QStringLiteral("0"));
        QCOMPARE(fSpecialStock(QStringLiteral("<<سبز>>")), QStringLiteral("5"));

        // The issue lists the variants in stock with their values; the green one is picked.
        pClearStaging();
        const int issueRow = fStagingRow(1, Cloth, QStringLiteral("3"));
        QVERIFY(fQuery().exec(fSearch(issueRow, 0, 1122)));
        QCOMPARE(fSets(), (QStringList{"1:0:5:1=سبز", "2:0:2:1=قرمز"}));
        QVERIFY(
            fQuery().exec(QStringLiteral("UPDATE Clr.Tbl_DetailTempSpecial SET Selected = 1 WHERE Row = 1")));
        QCOMPARE(fPost(issueRow), QStringLiteral("<<سبز>>"));
        QCOMPARE(fSets(), (QStringList{"1:1:5:1=سبز"}));
        int issue = 0;
        QCOMPARE(fSave(1122, &issue), QString());
        QCOMPARE(fSpecialStock(QStringLiteral("<<سبز>>")), QStringLiteral("2"));

        // The stored issue opened again: its set comes back, and its stock counts what it took.
        CellarDocumentsData::fLoad(issue);
        const int loaded = fValue(QStringLiteral("SELECT AutoNumber FROM Tbl_Clr_TempExportation")).toInt();
        const int dRecNo = fValue(QStringLiteral("SELECT DRecNo FROM Tbl_Clr_TempExportation")).toInt();
        QVERIFY(fQuery().exec(
            QStringLiteral("SELECT Clr.SP_FetchSpecial(%1, %2, 3, 500)").arg(loaded).arg(dRecNo)));
        QVERIFY(fQuery().exec(fSearch(loaded, dRecNo, 1122)));
        QCOMPARE(fSets(), (QStringList{"1:1:5:1=سبز", "2:0:2:1=قرمز"}));
        pClearStaging();

        // More green than is left.
        fStagingRow(1, Cloth, QStringLiteral("3"), QStringLiteral("<<سبز>>"));
        QVERIFY(fSave(1122).startsWith(QStringLiteral("1:موجودی کالای\"چلوار\"")));
        QCOMPARE(fSpecialStockDrift(), QString());

        // Deleting the receipt would take the issued green below zero, though the item has red enough.
        pClearStaging();
        fStagingRow(1, Cloth, QStringLiteral("10"), QStringLiteral("<<قرمز>>"));
        int reds = 0;
        QCOMPARE(fSave(1002, &reds), QString());
        try {
            CellarDocumentsData::pDelete(receipt, 1);
            QFAIL("a receipt whose attribute was issued was deleted");
        } catch (const SqlError &e) {
            QVERIFY2(e.text.contains(QStringLiteral("با ویژگی های \"<<سبز>>\" برابر منفی 3")),
                     qPrintable(e.text));
        }
        CellarDocumentsData::pDelete(issue, 1);
        CellarDocumentsData::pDelete(receipt, 1);
        CellarDocumentsData::pDelete(reds, 1);
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Clr.Tbl_DetailDocumentSpecial")),
                 QStringLiteral("0"));
        QCOMPARE(fSpecialStockDrift(), QString());
    }

    // The variants offered are the fiscal year's in the warehouse, none to a receipt of its own, not those
    // another row of the document carries; a row from a base row is offered what is left of the base row's
    // variant, ticked.
    void variantsOfTheYearAndTheBase()
    {
        fStagingRow(1, Cloth, QStringLiteral("5"), QStringLiteral("<<سبز>>"));
        fStagingRow(2, Cloth, QStringLiteral("4"), QStringLiteral("<<قرمز>>"));
        fStagingRow(3, Cloth, QStringLiteral("1"), QStringLiteral("<<زرد>>"));
        QCOMPARE(fSave(1002), QString());
        const int greenRow =
            fValue(QStringLiteral("SELECT DRecNo FROM Tbl_Clr_DetailDocument WHERE SerialObject = '<<سبز>>'"))
                .toInt();
        // Red was received in the year before.
        QVERIFY(fRun(QStringLiteral(
            "UPDATE Tbl_Clr_DetailDocument SET DFiscalYear = '1402/01/01' WHERE SerialObject = '<<قرمز>>'")));
        pClearStaging();
        fStagingRow(1, Cloth, QStringLiteral("2"), QStringLiteral("<<زرد>>"));
        const int row = fStagingRow(2, Cloth, QStringLiteral("1"));
        QSqlQuery q = fQuery();
        QVERIFY(q.exec(fSearch(row, 0, 1122)));
        QCOMPARE(fSets(), QStringList{QStringLiteral("1:0:5:1=سبز")});
        QVERIFY(q.exec(fSearch(row, 0, 1005)));
        QCOMPARE(fSets(), QStringList());

        // An issue of two greens based on the receipt's row; a return based on it is offered three, ticked,
        // and the issue's own row opened again is offered five.
        pClearStaging();
        fStagingRow(1, Cloth, QStringLiteral("2"), QStringLiteral("<<سبز>>"));
        QCOMPARE(fSave(1122), QString());
        QVERIFY(fRun(
            QStringLiteral("UPDATE Tbl_Clr_DetailDocument SET RecNoAdvert = ? WHERE DIndexDocument = 1122"),
            {greenRow}));
        const int issued =
            fValue(QStringLiteral("SELECT DRecNo FROM Tbl_Clr_DetailDocument WHERE DIndexDocument = 1122"))
                .toInt();
        pClearStaging();
        const int back = fStagingRow(1, Cloth, QStringLiteral("1"));
        QVERIFY(q.exec(fSearch(back, 0, 1081, greenRow)));
        QCOMPARE(fSets(), QStringList{QStringLiteral("1:1:3:1=سبز")});
        QVERIFY(q.exec(fSearch(back, issued, 1081, greenRow)));
        QCOMPARE(fSets(), QStringList{QStringLiteral("1:1:5:1=سبز")});
    }

    // Two sessions issue the last units of one attribute at once, while the item has other attributes in
    // stock: the second waits for the first's lock and is refused.
    void twoSessionsIssueTheLastUnits()
    {
        fStagingRow(1, Cloth, QStringLiteral("2"), QStringLiteral("<<قرمز>>"));
        fStagingRow(2, Cloth, QStringLiteral("5"), QStringLiteral("<<سبز>>"));
        QCOMPARE(fSave(1002), QString());
        pClearStaging();
        fStagingRow(1, Cloth, QStringLiteral("2"), QStringLiteral("<<قرمز>>"));
        const QString save = QStringLiteral("SELECT dbo.SP_Clr_SaveDocument(?::jsonb, NULL)");
        const QString header =
            QString::fromUtf8(QJsonDocument(QJsonObject::fromVariantMap(fHeader(1122))).toJson());
        QSqlDatabase main = QSqlDatabase::database(Connection::Main);
        QVERIFY(main.transaction());
        QSqlQuery first(main);
        QVERIFY(first.prepare(save));
        first.addBindValue(header);
        QVERIFY2(first.exec(), qPrintable(first.lastError().text()));
        QString secondError;
        std::thread second([&] {
            {
                if (!fConnectAs(1, Second, Password, QStringLiteral("racer")).isEmpty()) return;
                QSqlQuery q(QSqlDatabase::database(QStringLiteral("racer")));
                q.exec(QStringLiteral(
                    "INSERT INTO Tbl_Clr_TempExportation (Company, UserID, Row, RNObject, "
                    "RNScruple, Value, SerialObject) VALUES (1, 4, 1, 3, 101, '2', '<<قرمز>>')"));
                q.prepare(save);
                q.addBindValue(header);
                secondError = q.exec() ? QStringLiteral("saved") : q.lastError().text();
            }
            QSqlDatabase::removeDatabase(QStringLiteral("racer"));
        });
        const bool waiting = fAwaitLockWait();
        QVERIFY(waiting);
        QVERIFY(main.commit());
        second.join();
        QVERIFY2(secondError.contains(QStringLiteral("برابر منفی 2")), qPrintable(secondError));
        QCOMPARE(fSpecialStock(QStringLiteral("<<قرمز>>")), QStringLiteral("0"));
        QCOMPARE(fSpecialStock(QStringLiteral("<<سبز>>")), QStringLiteral("5"));
        QCOMPARE(fSpecialStockDrift(), QString());
    }

    // The serials an issue row is offered: those in stock in its warehouse, with the row's own stored
    // ones ticked when it is opened again.
    void serialsOffered()
    {
        const int row = fStagingRow(1, Piece, QStringLiteral("2"));
        QVERIFY(fQuery().exec(
            QStringLiteral("INSERT INTO Tbl_Clr_TempSerialObject (TagSystem, RNSerialBarcode, RNObject, "
                           "RefDRecNo, SerialFix, "
                           "SerialCounter, UserID, Company, Selected) VALUES (1, 1, 1, %1, 'S', 1, 3, 1, 1), "
                           "(1, 1, 1, %1, 'S', 2, 3, 1, 1)")
                .arg(row)));
        QCOMPARE(fSave(1002), QString());
        pClearStaging();
        const int issueRow = fStagingRow(1, Piece, QStringLiteral("1"));
        const QString fetch = QStringLiteral("SELECT Clr.SP_FetchSerial(%1, %2, 1, 500, 1122, 0, 1)");
        const QString offered = QStringLiteral(
            "SELECT string_agg(SerialFix || SerialCounter || ':' || Selected, ' ' ORDER BY SerialCounter) "
            "FROM Tbl_Clr_TempSerialObject");
        QVERIFY(fQuery().exec(fetch.arg(issueRow).arg(0)));
        QSqlQuery q = fQuery();
        QVERIFY(q.exec(offered) && q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("S1:0 S2:0"));
        // On a base row with serials, those of them in stock, ticked; the keeper reads no total of all
        // warehouses.
        const QString receiptRow = fValue(
            QStringLiteral("SELECT max(DRecNo) FROM Tbl_Clr_DetailDocument WHERE DIndexDocument = 1002"));
        QVERIFY(fQuery().exec(QStringLiteral("SELECT Clr.SP_FetchSerial(%1, 0, 1, 500, 1122, %2, 1)")
                                  .arg(issueRow)
                                  .arg(receiptRow)));
        QVERIFY(q.exec(offered) && q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("S1:1 S2:1"));
        QVERIFY(fQuery().exec(QStringLiteral("DELETE FROM Tbl_Clr_TempSerialObject")));
        QVERIFY(fQuery().exec(fetch.arg(issueRow).arg(0)));
        QVERIFY(fQuery().exec(QStringLiteral("UPDATE Tbl_Clr_TempSerialObject SET Selected = 1 WHERE "
                                             "SerialCounter = 2; DELETE FROM Tbl_Clr_TempSerialObject WHERE "
                                             "Selected = 0")));
        int issue = 0;
        QCOMPARE(fSave(1122, &issue), QString());
        pClearStaging();
        CellarDocumentsData::fLoad(issue);
        const int loaded = fValue(QStringLiteral("SELECT AutoNumber FROM Tbl_Clr_TempExportation")).toInt();
        const int dRecNo = fValue(QStringLiteral("SELECT DRecNo FROM Tbl_Clr_TempExportation")).toInt();
        QVERIFY(fQuery().exec(fetch.arg(loaded).arg(dRecNo)));
        QVERIFY(q.exec(offered) && q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("S1:0 S2:1"));
    }

    // A user's role writes no stored set or attribute stock, sees no other user's scratch sets, and no
    // setting of its own lets an attribute out that is not in stock.
    void userCannotGetRound_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::newRow("raise the attribute stock") << "UPDATE Clr.Tbl_SpecialStock SET Qty = 100";
        QTest::newRow("add attribute stock")
            << "INSERT INTO Clr.Tbl_SpecialStock VALUES (1, 500, 3, 0, '<<آبی>>', 9)";
        QTest::newRow("delete stored sets") << "DELETE FROM Clr.Tbl_DetailDocumentSpecial";
        QTest::newRow("add a stored value")
            << "INSERT INTO Clr.Tbl_DetailDocumentSpecialAndValue VALUES (1, 1, 1, 'آبی')";
        QTest::newRow("another user's set") << "INSERT INTO Clr.Tbl_DetailTempSpecial (Company, UserID, "
                                               "TagSystem, RNObject) VALUES (1, 4, 1, 3)";
        QTest::newRow("the save's own check") << "SELECT Clr.SP_CheckSpecialStock(1, '[]')";
        QTest::newRow("trusted code's switch") << "SELECT Main.SP_SwitchRule('Clr.IsDisableTriggers', true)";
    }
    void userCannotGetRound()
    {
        QFETCH(QString, sql);
        fStagingRow(1, Cloth, QStringLiteral("1"), QStringLiteral("<<سبز>>"));
        QCOMPARE(fSave(1002), QString());
        pClearStaging();
        QSqlQuery q = fQuery();
        QVERIFY(!q.exec(sql));
        QVERIFY(q.exec(QStringLiteral("SELECT set_config('clr.isdisabletriggers', '1', false)")));
        fStagingRow(1, Cloth, QStringLiteral("2"), QStringLiteral("<<سبز>>"));
        QVERIFY(fSave(1122).contains(QStringLiteral("برابر منفی")));
        QCOMPARE(fSpecialStock(QStringLiteral("<<سبز>>")), QStringLiteral("1"));
        QCOMPARE(fSpecialStockDrift(), QString());
    }

    // A set stored without its automatically numbered value takes the next number of the item, counting
    // stored sets and every user's unsaved ones; a value read back is kept, another company's number is
    // never asked for, and two sessions storing at once take two numbers.
    void autoNumbersTaken()
    {
        const auto store = [](const QString &connection, const QString &value) {
            QSqlQuery q(QSqlDatabase::database(connection));
            if (!q.exec(QStringLiteral("INSERT INTO Clr.Tbl_DetailTempSpecial (Company, UserID, TagSystem, "
                                       "RNGroup, RNObject, RNCellar, Selected) SELECT 1, u, 1, 13, 5, 500, 1 "
                                       "FROM Main.Fun_SessionUser() u RETURNING AutoNumber")) ||
                !q.next())
                return q.lastError().text();
            const int set = q.value(0).toInt();
            q.prepare(QStringLiteral(
                "INSERT INTO Clr.Tbl_DetailTempSpecialAndValue (Company, UserID, refRecNo, SpecialID, "
                "SpecialValue) SELECT 1, Main.Fun_SessionUser(), ?, s, ? FROM unnest(ARRAY[2, 3]) s "
                "RETURNING SpecialValue"));
            q.addBindValue(set);
            q.addBindValue(value);
            QStringList values;
            if (!q.exec()) return q.lastError().text();
            while (q.next())
                values << q.value(0).toString();
            return values.join(u'/');
        };
        const QString main = Connection::Main;
        QCOMPARE(store(main, QStringLiteral("")), QStringLiteral("/1"));
        QCOMPARE(store(main, QStringLiteral("7")), QStringLiteral("7/7"));
        QCOMPARE(store(main, QStringLiteral(" ")), QStringLiteral(" /8"));

        // Attached to a receipt row and saved: the stored number still counts.
        const int row = fStagingRow(1, Tablet, QStringLiteral("4"));
        QSqlQuery q = fQuery();
        QVERIFY(q.exec(QStringLiteral("DELETE FROM Clr.Tbl_DetailTempSpecial WHERE AutoNumber > (SELECT "
                                      "min(AutoNumber) FROM Clr.Tbl_DetailTempSpecial)")));
        QVERIFY(q.exec(QStringLiteral("SELECT Clr.SP_PostDocumentSpecial(%1, %2)").arg(row).arg(Tablet)));
        QCOMPARE(fSave(1002), QString());
        pClearStaging();
        QVERIFY(q.exec(QStringLiteral("SELECT Clr.Fun_GetNextNumberForIntAutoIncSpecial(2, 5, 3, 13)")) &&
                q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("2"));

        QSqlDatabase first = QSqlDatabase::database(main);
        QVERIFY(first.transaction());
        QCOMPARE(store(main, QStringLiteral("")), QStringLiteral("/2"));
        QString second;
        std::thread racer([&] {
            if (fConnectAs(1, Second, Password, QStringLiteral("racer")).isEmpty())
                second = store(QStringLiteral("racer"), QStringLiteral(""));
            QSqlDatabase::removeDatabase(QStringLiteral("racer"));
        });
        const bool waiting = fAwaitLockWait();
        QVERIFY(waiting);
        QVERIFY(first.commit());
        racer.join();
        QCOMPARE(second, QStringLiteral("/3"));
    }

    // A typed value joins its special's predefined values when the user holds the group's edit right, and
    // goes again when the set lets it go unused; a variant read back adds nothing. Without the right the set
    // keeps the value and the list stays as it was, however the user's role writes.
    void typedValuesJoinTheList()
    {
        QVERIFY(fRun(QStringLiteral("DELETE FROM Clr.Tbl_DefaultValueSpecial; INSERT INTO "
                                    "Clr.Tbl_DefaultValueSpecial (Company, RNSpecial, RNGroup, SpecialValue) "
                                    "VALUES (1, 1, 12, 'سبز')")));
        const auto list = [] {
            return fValue(
                QStringLiteral("SELECT string_agg(SpecialValue, ' ' ORDER BY RNSpecial, SpecialValue) "
                               "FROM Clr.Tbl_DefaultValueSpecial WHERE Company = 1 AND RNGroup = 12"));
        };
        const int kept = fTypedSet(QStringLiteral("1=سبز 2=12"));
        const int dropped = fTypedSet(QStringLiteral("1=لاجوردی"));
        QSqlQuery q = fQuery();
        QVERIFY(q.exec(QStringLiteral(
            "WITH s AS (INSERT INTO Clr.Tbl_DetailTempSpecial "
            "(Company, UserID, TagSystem, RNGroup, RNObject, Selected) VALUES (1, 3, 1, 12, 3, 0) RETURNING "
            "AutoNumber) INSERT INTO Clr.Tbl_DetailTempSpecialAndValue SELECT 1, 3, AutoNumber, 1, 'زرد' "
            "FROM s")));
        QCOMPARE(list(), QStringLiteral("سبز لاجوردی 12"));

        QCOMPARE(fConnectAs(1, Second, Password), QString());
        Session.UserCode = Second;
        const int other = fTypedSet(QStringLiteral("1=نارنجی"));
        QCOMPARE(fValue(QStringLiteral("SELECT SpecialValue FROM Clr.Tbl_DetailTempSpecialAndValue WHERE "
                                       "refRecNo = ?"),
                        {other}),
                 QStringLiteral("نارنجی"));
        for (const QString &sql :
             {QStringLiteral("UPDATE Clr.Tbl_DetailTempSpecialAndValue SET SpecialValue = 'بنفش'"),
              QStringLiteral("SELECT set_config('clr.isdisabletriggers', '1', false)"),
              QStringLiteral("DELETE FROM Clr.Tbl_DetailTempSpecial")})
            QVERIFY2(q.exec(sql), qPrintable(q.lastError().text()));
        for (const QString &sql :
             {QStringLiteral("INSERT INTO Clr.Tbl_DefaultValueSpecial (Company, RNSpecial, RNGroup, "
                             "SpecialValue) VALUES (1, 1, 12, 'بنفش')"),
              QStringLiteral("DELETE FROM Clr.Tbl_DefaultValueSpecial"),
              QStringLiteral("SELECT Main.SP_SwitchRule('TableRights.clr.tbl_defaultvaluespecial', true)")})
            QVERIFY2(!q.exec(sql), qPrintable(sql));
        QCOMPARE(list(), QStringLiteral("سبز لاجوردی 12"));

        // The keeper lets one set go and changes the other, whose row is then saved: the value the list had
        // before and the values a stored row uses stay.
        QCOMPARE(fConnectAs(1, Keeper, Password), QString());
        Session.UserCode = Keeper;
        QVERIFY(q.exec(
            QStringLiteral("DELETE FROM Clr.Tbl_DetailTempSpecial WHERE AutoNumber = %1").arg(dropped)));
        QVERIFY(
            q.exec(QStringLiteral("UPDATE Clr.Tbl_DetailTempSpecialAndValue SET SpecialValue = 'آبی' WHERE "
                                  "refRecNo = %1 AND SpecialID = 1")
                       .arg(kept)));
        QCOMPARE(list(), QStringLiteral("آبی سبز 12"));
        QCOMPARE(fPost(fStagingRow(1, Cloth, QStringLiteral("1"))), QStringLiteral("<<آبی>>"));
        QCOMPARE(fSave(1002), QString());
        pClearStaging();
        QCOMPARE(list(), QStringLiteral("آبی سبز 12"));
    }

    // A row whose item takes its quantity from a unit-of-measure special carries one set: two ticked at
    // once are refused when attached, and again by the save when the user's role attached them itself.
    void oneUnitSetARow()
    {
        const int row = fStagingRow(1, Ribbon, QStringLiteral("3"));
        QSqlQuery q = fQuery();
        for (int i = 0; i < 2; ++i)
            QVERIFY(q.exec(
                QStringLiteral("INSERT INTO Clr.Tbl_DetailTempSpecial (Company, UserID, TagSystem, "
                               "RNGroup, RNObject, RNCellar, Selected) VALUES (1, %1, 1, 14, %2, %3, 1)")
                    .arg(Keeper)
                    .arg(Ribbon)
                    .arg(Cellar)));
        const QString refusal = QStringLiteral(
            "به دلیل استفاده از مشخصه واحد سنجشی نمیتوانید دو ردیف ویژگی به صورت همزمان انتخاب کرد");
        QVERIFY(!q.exec(QStringLiteral("SELECT Clr.SP_PostDocumentSpecial(%1, %2)").arg(row).arg(Ribbon)));
        QVERIFY2(q.lastError().text().contains(refusal), qPrintable(q.lastError().text()));
        // Both attached by the keeper's own statement: the save refuses the row.
        QVERIFY(q.exec(QStringLiteral("UPDATE Clr.Tbl_DetailTempSpecial SET RefDRecNo = %1").arg(row)));
        QCOMPARE(fSave(1002), QStringLiteral("1:") + refusal);
        // One set a row is kept.
        QVERIFY(q.exec(QStringLiteral("DELETE FROM Clr.Tbl_DetailTempSpecial WHERE AutoNumber = (SELECT "
                                      "max(AutoNumber) FROM Clr.Tbl_DetailTempSpecial)")));
        QCOMPARE(fSave(1002), QString());
    }

    // A role reads and changes its own scratch sets only.
    void scratchSetsAreTheUsersOwn()
    {
        QVERIFY(fRun(
            QStringLiteral("INSERT INTO Clr.Tbl_DetailTempSpecial (Company, UserID, TagSystem, RNObject) "
                           "VALUES (1, 4, 1, 3), (2, 3, 1, 3)")));
        QSqlQuery q = fQuery();
        QVERIFY(q.exec(QStringLiteral("SELECT count(*) FROM Clr.Tbl_DetailTempSpecial")) && q.next());
        QCOMPARE(q.value(0).toInt(), 0);
        QVERIFY(q.exec(QStringLiteral("UPDATE Clr.Tbl_DetailTempSpecial SET Selected = 1")));
        QCOMPARE(q.numRowsAffected(), 0);
    }
};

QTEST_MAIN(tst_RowSpecialsServer)
#include "tst_rowspecialsserver.moc"
