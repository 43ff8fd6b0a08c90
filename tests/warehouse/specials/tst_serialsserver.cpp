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
constexpr int Piece = 1; // an item whose group's serials are pieces
constexpr int Batch = 2; // an item whose group's serials are batch barcodes
constexpr int Cloth = 3; // an item whose group keeps the stock of a compulsory attribute
constexpr int Glass = 4; // the same with a barcode attribute
constexpr int PieceStructure = 1;
constexpr int BatchStructure = 2;

// One document of a scenario, as "kind cellar item:serial:quantity ...": "1002 500 1:S1:1 1:S2:1"; the
// serial "-" none, and of an attribute item its attribute text.
struct Move
{
    int kind = 0;
    int cellar = 0;
    QList<std::tuple<int, QString, QString>> rows; // item, serial, quantity
};

Move fMove(const QString &text)
{
    const QStringList parts = text.split(u' ');
    Move move{parts.value(0).toInt(), parts.value(1).toInt(), {}};
    for (const QString &row : parts.mid(2)) {
        const QStringList r = row.split(u':');
        move.rows << std::make_tuple(r.value(0).toInt(), r.value(1), r.value(2));
    }
    return move;
}

// Kept serial stock against the stock worked out from the serials and their rows: the keys that differ.
QString fSerialStockDrift()
{
    return fValue(QStringLiteral(
        "SELECT coalesce(string_agg(format('%s/%s%s/%s', RNObject, SerialFix, SerialCounter, RNCellar), ' "
        "'), '')"
        " FROM ((SELECT RNObject, SerialFix, SerialCounter, RNCellar, Qty FROM Clr.Tbl_SerialStock"
        "        WHERE Company = 1 AND Qty <> 0"
        "        EXCEPT SELECT * FROM Clr.Fun_RecomputeSerialStock(1) WHERE Qty <> 0)"
        "       UNION ALL"
        "       (SELECT * FROM Clr.Fun_RecomputeSerialStock(1) WHERE Qty <> 0"
        "        EXCEPT SELECT RNObject, SerialFix, SerialCounter, RNCellar, Qty FROM Clr.Tbl_SerialStock"
        "        WHERE Company = 1 AND Qty <> 0)) d"));
}

// The current user's staging rows and their ticked scratch serials for a document, over the main connection.
void pStage(const Move &move)
{
    QSqlQuery q(QSqlDatabase::database(Connection::Main));
    QVERIFY(
        q.exec(QStringLiteral("DELETE FROM Tbl_Clr_TempSerialObject; DELETE FROM Tbl_Clr_TempExportation")));
    int row = 0;
    for (const auto &[item, serial, quantity] : move.rows) {
        const bool attribute = item == Cloth || item == Glass;
        QVERIFY(q.prepare(
            QStringLiteral("INSERT INTO Tbl_Clr_TempExportation (Company, UserID, Row, AdvertNo, RNObject, "
                           "RNScruple, Value, "
                           "SerialObject) VALUES (1, ?, ?, ?, ?, 101, ?, ?) RETURNING AutoNumber")));
        // Rows of one item told apart by their reference numbers.
        q.addBindValue(Session.UserCode);
        q.addBindValue(++row);
        q.addBindValue(row);
        q.addBindValue(item);
        q.addBindValue(quantity);
        q.addBindValue(attribute && serial != u'-' ? serial : QString());
        QVERIFY2(q.exec() && q.next(), qPrintable(q.lastError().text()));
        if (attribute || serial == u'-') continue;
        const int autoNumber = q.value(0).toInt();
        QVERIFY(q.prepare(
            QStringLiteral("INSERT INTO Tbl_Clr_TempSerialObject (TagSystem, RNSerialBarcode, RNObject, "
                           "RefDRecNo, SerialFix, "
                           "SerialCounter, UserID, Company, Selected) VALUES (1, ?, ?, ?, ?, ?, ?, 1, 1)")));
        q.addBindValue(item == Piece ? PieceStructure : BatchStructure);
        q.addBindValue(item);
        q.addBindValue(autoNumber);
        q.addBindValue(serial.left(1));
        q.addBindValue(serial.mid(1).toLongLong());
        q.addBindValue(Session.UserCode);
        QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
    }
}

QVariantMap fHeader(const Move &move, int recNo = 0)
{
    return {{QStringLiteral("RecNo"), recNo},
            {QStringLiteral("IndexDocument"), move.kind},
            {QStringLiteral("FiscalYear"), QStringLiteral("1403/01/01")},
            {QStringLiteral("DocumentDate"), QStringLiteral("1403/02/01")},
            {QStringLiteral("RNCellar"), move.cellar},
            {QStringLiteral("RNFormal"), 7},
            {QStringLiteral("RNCostCenter"), 8},
            {QStringLiteral("RNProject"), 9},
            {QStringLiteral("IndexState"), 1}};
}

// Saves a document from the staging rows: empty when saved, else "line:message".
QString fSave(const Move &move, int *recNo = nullptr)
{
    pStage(move);
    try {
        const ClrSavedDocument saved = CellarDocumentsData::fSave(fHeader(move));
        if (recNo) *recNo = saved.RecNo;
    } catch (const CellarDocumentRefused &e) {
        return QStringLiteral("%1:%2").arg(e.Line).arg(e.text);
    } catch (const SqlError &e) {
        return QStringLiteral("sql:") + e.text;
    }
    return {};
}

QString fSerialStock(int item, const QString &serial, int cellar)
{
    return fValue(QStringLiteral("SELECT coalesce(sum(Qty), 0)::numeric(19,0) FROM Clr.Tbl_SerialStock WHERE "
                                 "Company = 1 AND RNObject = ? AND SerialFix = ? AND SerialCounter = ? AND "
                                 "RNCellar = ?"),
                  {item, serial.left(1), serial.mid(1).toLongLong(), cellar});
}
} // namespace

// What the server holds for serial numbers whoever writes: a serial is issued only from where it is in
// stock, a piece is received only while in stock nowhere, also with two sessions at once; the stock per
// serial is kept by delta and equals the stock worked out from the serials after every change.
class tst_SerialsServer : public QObject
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
            " VALUES (10, 1, 0, '01', 'موبایل'), (11, 1, 0, '02', 'رنگ'), (12, 1, 0, '03', 'پارچه'),"
            " (13, 1, 0, '04', 'شیشه');"
            "INSERT INTO Tbl_Clr_DefineObject (RecNo, Company, CodeObject, NameObject, RNScruple, Each, "
            "Equal)"
            " VALUES (1, 1, '1001', 'گوشی', 101, 0, 0), (2, 1, '1002', 'رنگ سفید', 101, 0, 0),"
            " (3, 1, '1003', 'چلوار', 101, 0, 0), (4, 1, '1004', 'جام', 101, 0, 0);"
            "INSERT INTO Tbl_Clr_GroupObject (Company, RNObject, RNGroup) VALUES (1, 1, 10), (1, 2, 11),"
            " (1, 3, 12), (1, 4, 13);"
            "INSERT INTO Clr.Tbl_NewDefineSpecial (RecNo, Company, SpecialName, LengthSpecialCode)"
            " VALUES (1, 1, 'رنگ پارچه', 10), (2, 1, 'شماره شیشه', 10);"
            "INSERT INTO Clr.Tbl_DefineGroupObjectSpec (Company, RNGroup, SpecType, RNSpecial, IsCompulsory, "
            "ControlStock, IsBarCode) VALUES (1, 12, 2, 1, 1, 1, 0), (1, 13, 2, 2, 1, 1, 1);"
            "INSERT INTO Tbl_Clr_DefineCellar (RecNo, Company, CodeCellar, NameCellar, CodeFormal)"
            " VALUES (500, 1, '101', 'انبار الف', '001'), (501, 1, '102', 'انبار ب', '002');"
            "INSERT INTO Tbl_Clr_DefineCellarKind (RecNo, Company, CodeKind, NameKind) VALUES (1, 1, '1', "
            "'کالا');"
            "INSERT INTO Tbl_Clr_CellarKind (RecNo, Company, RefCellar, RefKind) VALUES (1, 1, 500, 1), (2, "
            "1, 501, 1);"
            "INSERT INTO Tbl_Clr_DefineSerialBarcode (RowId, Company, RNGroup, CreateDate, Title, IsActive, "
            "Kind)"
            " VALUES (1, 1, 10, '1403/01/01', 'سریال', 1, 1), (2, 1, 11, '1403/01/01', 'بارکد', 1, 2);")));
        // Opening documents (1001), purchase receipts (1002), general issues (1122) of both warehouses.
        const QList<int> rights{1054, 1055, 1056, 1057, 1059, 1060, 1061, 1062, 1084, 1085, 1086, 1087};
        pAddUser(Keeper, QStringLiteral("انباردار"), Password, rights);
        pAddUser(Second, QStringLiteral("دوم"), Password, rights);
        QVERIFY(fRun(
            QStringLiteral("INSERT INTO Tbl_Clr_PermissionCellar (RecNo, Company, RNCellar, UserID, "
                           "ViewDocument, InsertDocument) VALUES (1, 1, 500, 3, 1, 1), (2, 1, 501, 3, 1, 1),"
                           " (3, 1, 500, 4, 1, 1), (4, 1, 501, 4, 1, 1)")));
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
        QVERIFY(fRun(
            QStringLiteral("DELETE FROM Tbl_Clr_DetailDocument; DELETE FROM Tbl_Clr_HeadDocument;"
                           "DELETE FROM Clr.Tbl_Stock; DELETE FROM Clr.Tbl_SerialStock;"
                           "DELETE FROM Tbl_Clr_TempExportation; DELETE FROM Tbl_Clr_TempSerialObject")));
        asKeeper();
    }

    // Documents saved in order, each with its outcome ("" saved, else a piece of its refusal and its line):
    // the stock of serials, then the checks of each row's serials and attributes.
    void moves_data()
    {
        QTest::addColumn<QStringList>("documents");
        QTest::addColumn<QStringList>("outcomes");
        QTest::newRow("received, issued, issued again")
            << QStringList{"1002 500 1:S1:1 1:S2:1", "1122 500 1:S1:1", "1122 500 1:S1:1"}
            << QStringList{"", "", "1:موجود نیست"};
        QTest::newRow("issued before it is received")
            << QStringList{"1002 500 1:S8:1", "1122 500 1:S7:1", "1002 500 1:S7:1", "1122 500 1:S7:1"}
            << QStringList{"", "1:موجود نیست", "", ""};
        QTest::newRow("a piece received twice")
            << QStringList{"1002 500 1:S1:1", "1002 501 1:S2:1 1:S1:1"}
            << QStringList{"", "2:سریالهای انتخابی کالای \"گوشی\" در سیستم موجود است"};
        QTest::newRow("one serial twice in a receipt")
            << QStringList{"1002 500 1:S2:1 1:S1:1 1:S1:1"} << QStringList{"2:\"گوشی\" تکراری می باشد"};
        QTest::newRow("without a serial") << QStringList{"1002 500 1:S1:1 1:-:1", "1122 500 1:-:1"}
                                          << QStringList{"2:کالای \"گوشی\" نمی تواند بدون سریال ثبت شود",
                                                         "1:کالای \"گوشی\" نمی تواند بدون سریال ثبت شود"};
        QTest::newRow("without a barcode")
            << QStringList{"1002 500 2:-:3", "1001 500 2:-:3"}
            << QStringList{"1:کالای \"رنگ سفید\" نمی تواند بدون بارکد ثبت شود",
                           "1:کالای سریال \"رنگ سفید\"\n بدون سریال نمی تواند ثبت شود\""};
        QTest::newRow("without its attribute")
            << QStringList{"1002 500 3:-:2"} << QStringList{"1:کالای ویزگی پذیر \"چلوار\"\n بدون ویژگی"};
        QTest::newRow("an attribute beyond its stock")
            << QStringList{"1002 500 3:سبز:5 3:قرمز:1", "1122 500 3:قرمز:1 3:سبز:6", "1122 500 3:آبی:1",
                           "1122 500 3:سبز:5"}
            << QStringList{"",
                           "2:موجودی کالای\"چلوار\" در انبار \"انبار الف\"\n با ویژگی های \"سبز\"در تاریخ  "
                           "1403/02/01برابر منفی 1 عدد می شود!",
                           "1:با ویژگی های \"آبی\"", ""};
        QTest::newRow("a barcode attribute received twice")
            << QStringList{"1002 500 4:X1:1", "1002 500 4:X1:1", "1002 500 4:X2:1"}
            << QStringList{"", "1:کالای بارکد پذیر \"جام\"\n با ویژگی های \"X1در تاریخ  1403/02/01\"", ""};
        QTest::newRow("issued from the other warehouse")
            << QStringList{"1002 500 1:S1:1", "1002 501 1:S2:1", "1122 501 1:S1:1"}
            << QStringList{"", "", "1:انبار ب"};
        QTest::newRow("received again once issued")
            << QStringList{"1002 500 1:S1:1", "1122 500 1:S1:1", "1002 501 1:S1:1", "1122 501 1:S1:1"}
            << QStringList{"", "", "", ""};
        QTest::newRow("a batch by its quantity")
            << QStringList{"1002 500 2:B5:5", "1002 500 2:B6:4", "1122 500 2:B5:6", "1122 500 2:B5:5"}
            << QStringList{"", "", "1:موجود نیست", ""};
    }
    void moves()
    {
        QFETCH(QStringList, documents);
        QFETCH(QStringList, outcomes);
        for (int i = 0; i < documents.size(); ++i) {
            const QString outcome = fSave(fMove(documents[i]));
            const QString expected = outcomes[i];
            if (expected.isEmpty()) {
                QVERIFY2(outcome.isEmpty(), qPrintable(QStringLiteral("%1: %2").arg(documents[i], outcome)));
            } else {
                QVERIFY2(outcome.startsWith(expected.section(u':', 0, 0) + u':') &&
                             outcome.contains(expected.section(u':', 1)),
                         qPrintable(QStringLiteral("%1: %2").arg(documents[i], outcome)));
            }
            QCOMPARE(fSerialStockDrift(), QString());
        }
    }

    // The serial composed by the structure in force: the group's latest active one dated on or before the
    // document's date (the later key among equal dates).
    void compose_data()
    {
        QTest::addColumn<QString>("components"); // id:length ...
        QTest::addColumn<QString>("date");
        QTest::addColumn<int>("kindGet");
        QTest::addColumn<bool>("newer");
        QTest::addColumn<QString>("serial");
        QTest::newRow("date parts and a counter") << "2:4 3:2 4:2 12:6"
                                                  << "1403/02/05" << 1 << false << "14030205000042";
        QTest::newRow("the fixed part") << "2:4 3:2 4:2 12:6"
                                        << "1403/02/05" << 0 << false << "14030205";
        QTest::newRow("letters, item and group codes") << "10:4 8:4 13:2"
                                                       << "1403/02/05" << 1 << false << "00AB100101";
        QTest::newRow("document kind and a short counter") << "9:4 12:1"
                                                           << "1403/02/05" << 1 << false << "100242";
        QTest::newRow("dated after the document") << "2:4"
                                                  << "1402/12/29" << 1 << false << "";
        QTest::newRow("the later of one date") << "2:4"
                                               << "1403/02/05" << 1 << true << "03";
    }
    void compose()
    {
        QFETCH(QString, components);
        QFETCH(QString, date);
        QFETCH(int, kindGet);
        QFETCH(bool, newer);
        QFETCH(QString, serial);
        QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Clr_DefineSerialBarcodeDetail WHERE RefId IN (1, 3);"
                                    "DELETE FROM Tbl_Clr_DefineSerialBarcode WHERE RowId = 3")));
        int priority = 0;
        for (const QString &component : components.split(u' '))
            QVERIFY(fRun(
                QStringLiteral("INSERT INTO Tbl_Clr_DefineSerialBarcodeDetail (Company, RefId, PriorityNo, "
                               "IdComponents, lenComponents) VALUES (1, 1, ?, ?, ?)"),
                {++priority, component.section(u':', 0, 0).toInt(), component.section(u':', 1).toInt()}));
        if (newer)
            QVERIFY(fRun(QStringLiteral(
                "INSERT INTO Tbl_Clr_DefineSerialBarcode (RowId, Company, RNGroup, CreateDate, IsActive, "
                "Kind)"
                " VALUES (3, 1, 10, '1403/01/01', 1, 1);"
                "INSERT INTO Tbl_Clr_DefineSerialBarcodeDetail (Company, RefId, PriorityNo, IdComponents, "
                "lenComponents) VALUES (1, 3, 1, 1, 2)")));
        QSqlQuery q(QSqlDatabase::database(Connection::Main));
        QVERIFY(q.prepare(
            QStringLiteral("SELECT Clr.Fun_GetSerialBarCodeObject(2, ?, 1002, 0, 0, ?, 0, 'AB', 42, ?)")));
        q.addBindValue(date);
        q.addBindValue(Piece);
        q.addBindValue(kindGet);
        QVERIFY2(q.exec() && q.next(), qPrintable(q.lastError().text()));
        QCOMPARE(q.value(0).toString(), serial);
        QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Clr_DefineSerialBarcodeDetail WHERE RefId IN (1, 3);"
                                    "DELETE FROM Tbl_Clr_DefineSerialBarcode WHERE RowId = 3")));
    }

    // Changing a saved row's quantity or warehouse, and deleting documents, move the serial stock by the
    // difference; a receipt whose serial has been issued is not taken back.
    void editsAndDeletes()
    {
        int pieces = 0;
        int batches = 0;
        int issue = 0;
        QCOMPARE(fSave(fMove(QStringLiteral("1002 500 1:S1:1")), &pieces), QString());
        QCOMPARE(fSave(fMove(QStringLiteral("1002 500 2:B1:5")), &batches), QString());
        QCOMPARE(fSave(fMove(QStringLiteral("1122 500 2:B1:2")), &issue), QString());
        QCOMPARE(fSerialStock(Batch, QStringLiteral("B1"), 500), QStringLiteral("3"));

        // The batch receipt loaded into the staging rows, its quantity changed and saved again.
        CellarDocumentsData::fLoad(batches);
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Clr_TempExportation SET Value = '4'")));
        CellarDocumentsData::fSave(fHeader(fMove(QStringLiteral("1002 500")), batches));
        QCOMPARE(fSerialStock(Batch, QStringLiteral("B1"), 500), QStringLiteral("2"));
        QCOMPARE(fSerialStockDrift(), QString());

        // The piece moves to the other warehouse with its receipt's header.
        CellarDocumentsData::fLoad(pieces);
        CellarDocumentsData::fSave(fHeader(fMove(QStringLiteral("1002 501")), pieces));
        QCOMPARE(fSerialStock(Piece, QStringLiteral("S1"), 501), QStringLiteral("1"));
        QCOMPARE(fSerialStock(Piece, QStringLiteral("S1"), 500), QStringLiteral("0"));
        QCOMPARE(fSerialStockDrift(), QString());

        // Part of the batch has been issued: its receipt does not go before the issue.
        try {
            CellarDocumentsData::pDelete(batches, 1);
            QFAIL("a receipt whose batch was issued was deleted");
        } catch (const SqlError &) {
        }
        QCOMPARE(fSerialStock(Batch, QStringLiteral("B1"), 500), QStringLiteral("2"));
        CellarDocumentsData::pDelete(issue, 1);
        CellarDocumentsData::pDelete(batches, 1);
        CellarDocumentsData::pDelete(pieces, 1);
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Clr_SerialObject")), QStringLiteral("0"));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Clr.Tbl_SerialStock WHERE Qty <> 0")),
                 QStringLiteral("0"));
    }

    // Two sessions issue one serial at once: the second waits for the first's lock and is refused.
    void twoSessionsIssueOneSerial()
    {
        QCOMPARE(fSave(fMove(QStringLiteral("1002 500 1:S1:1 1:S2:1"))), QString());
        const Move issue = fMove(QStringLiteral("1122 500 1:S1:1"));
        const QString save = QStringLiteral("SELECT dbo.SP_Clr_SaveDocument(?::jsonb, NULL)");
        const QByteArray header = QJsonDocument(QJsonObject::fromVariantMap(fHeader(issue))).toJson();
        QSqlDatabase main = QSqlDatabase::database(Connection::Main);
        pStage(issue);
        QVERIFY(main.transaction());
        QSqlQuery first(main);
        QVERIFY(first.prepare(save));
        first.addBindValue(QString::fromUtf8(header));
        QVERIFY2(first.exec(), qPrintable(first.lastError().text()));
        QString secondError;
        std::thread second([&] {
            {
                if (!fConnectAs(1, Second, Password, QStringLiteral("racer")).isEmpty()) return;
                QSqlQuery q(QSqlDatabase::database(QStringLiteral("racer")));
                q.exec(QStringLiteral("INSERT INTO Tbl_Clr_TempExportation (Company, UserID, Row, RNObject, "
                                      "RNScruple, Value) VALUES (1, 4, 1, 1, 101, '1')"));
                q.exec(QStringLiteral(
                    "INSERT INTO Tbl_Clr_TempSerialObject (TagSystem, RNSerialBarcode, RNObject, RefDRecNo, "
                    "SerialFix, SerialCounter, UserID, Company, Selected) SELECT 1, 1, 1, AutoNumber, 'S', "
                    "1, 4, "
                    "1, 1 FROM Tbl_Clr_TempExportation"));
                q.prepare(save);
                q.addBindValue(QString::fromUtf8(header));
                secondError = q.exec() ? QStringLiteral("saved") : q.lastError().text();
            }
            QSqlDatabase::removeDatabase(QStringLiteral("racer"));
        });
        const bool waiting = fAwaitLockWait();
        QVERIFY(waiting);
        QVERIFY(main.commit());
        second.join();
        QVERIFY2(secondError.contains(QStringLiteral("موجود نیست")), qPrintable(secondError));
        QCOMPARE(fSerialStock(Piece, QStringLiteral("S1"), 500), QStringLiteral("0"));
        QCOMPARE(fSerialStock(Piece, QStringLiteral("S2"), 500), QStringLiteral("1"));
        QCOMPARE(fSerialStockDrift(), QString());
    }

    // A user's role writes no stored serial or serial stock, sees no other user's scratch serials, and no
    // setting of its own lets a serial out that is not in stock.
    void userCannotGetRound_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::newRow("insert a stored serial") << "INSERT INTO Tbl_Clr_SerialObject (Company, TagSystem, "
                                                   "RNSerialBarcode, RNObject, RefDRecNoClr, "
                                                   "SerialFix, SerialCounter) VALUES (1, 1, 1, 1, 1, 'S', 9)";
        QTest::newRow("delete stored serials") << "DELETE FROM Tbl_Clr_SerialObject";
        QTest::newRow("raise the serial stock") << "UPDATE Clr.Tbl_SerialStock SET Qty = 1";
        QTest::newRow("add serial stock") << "INSERT INTO Clr.Tbl_SerialStock VALUES (1, 1, 'S', 9, 500, 1)";
        QTest::newRow("scratch serial of another user") << "INSERT INTO Tbl_Clr_TempSerialObject (TagSystem, "
                                                           "RefDRecNo, UserID, Company) VALUES (1, 1, 4, 1)";
        QTest::newRow("trusted code's switch") << "SELECT Main.SP_SwitchRule('Clr.IsDisableTriggers', true)";
    }
    void userCannotGetRound()
    {
        QFETCH(QString, sql);
        QCOMPARE(fSave(fMove(QStringLiteral("1002 500 1:S1:1"))), QString());
        QSqlQuery q(QSqlDatabase::database(Connection::Main));
        QVERIFY(!q.exec(sql));
        // Settings a user may write are no authority: a serial not in stock is still refused.
        QVERIFY(q.exec(QStringLiteral("SELECT set_config('clr.isdisabletriggers', '1', false)")));
        QVERIFY(fSave(fMove(QStringLiteral("1122 500 1:S9:1"))).contains(QStringLiteral("موجود نیست")));
        QCOMPARE(fSerialStockDrift(), QString());
    }

    void scratchSerialsAreTheUsersOwn()
    {
        QVERIFY(fRun(
            QStringLiteral("INSERT INTO Tbl_Clr_TempSerialObject (TagSystem, RefDRecNo, UserID, Company) "
                           "VALUES (1, 1, 4, 1), (1, 1, 3, 2)")));
        QSqlQuery q(QSqlDatabase::database(Connection::Main));
        QVERIFY(q.exec(QStringLiteral("SELECT count(*) FROM Tbl_Clr_TempSerialObject")) && q.next());
        QCOMPARE(q.value(0).toInt(), 0);
        QVERIFY(q.exec(QStringLiteral("UPDATE Tbl_Clr_TempSerialObject SET Selected = 1")));
        QCOMPARE(q.numRowsAffected(), 0);
    }

private:
    static void asKeeper()
    {
        QCOMPARE(fConnectAs(1, Keeper, Password), QString());
        Session.UserCode = Keeper;
    }
};

QTEST_MAIN(tst_SerialsServer)
#include "tst_serialsserver.moc"
