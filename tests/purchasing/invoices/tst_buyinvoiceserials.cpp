#include "TestDatabase.h"
#include "TwoSessions.h"
#include "UserRoles.h"
#include "data/Session.h"
#include "data/Unit_RecordVersion.h"
#include "data/Unit_Sql.h"
#include "invoices/Unit_Buy_BuyDailyDocumentsData.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
const QString Year = QStringLiteral("1403/01/01");
constexpr int Buyer = 3;
constexpr int Second = 4;
constexpr int Barcoded = 1;  // an item whose group keeps a barcode attribute (special 2) and a colour (1)
constexpr int Serialled = 3; // an item whose group has a structure of serials of pieces

QVariantMap fFields(int recNo, int state)
{
    return {{QStringLiteral("RecNo"), recNo},
            {QStringLiteral("FiscalYear"), Year},
            {QStringLiteral("DocumentDate"), QStringLiteral("1403/02/01")},
            {QStringLiteral("RNCellar"), 500},
            {QStringLiteral("RNFormal"), 7},
            {QStringLiteral("IndexBase"), 1000},
            {QStringLiteral("IndexState"), state}};
}

// A stored invoice's header carries the record version a window reads with it: the one stored now.
QVariantMap fHeader(int recNo = 0, int state = 1)
{
    QVariantMap header = fFields(recNo, state);
    if (recNo > 0)
        header.insert(QStringLiteral("RecordVersion"),
                      fRecordVersion(QStringLiteral("clr.document"), {QString::number(recNo)}));
    return header;
}

// A line whose scratch sets or serials are those attached to autoNumber.
QVariantMap fLine(int item, int quantity, int autoNumber, int drecno = 0)
{
    return {{QStringLiteral("RNObject"), item},
            {QStringLiteral("RNScruple"), 101},
            {QStringLiteral("Value"), QString::number(quantity)},
            {QStringLiteral("DRecNo"), drecno},
            {QStringLiteral("AdvertNo"), autoNumber},
            {QStringLiteral("AutoNumber"), autoNumber}};
}

QString fJson(const QVariantMap &map)
{
    return QString::fromUtf8(QJsonDocument(QJsonObject::fromVariantMap(map)).toJson(QJsonDocument::Compact));
}

// A user's scratch attachments of a line: a set per barcode (with a colour) for the barcoded item, a serial
// per counter for the other.
void pAttach(int user, int item, int autoNumber, const QStringList &values)
{
    for (int i = 0; i < values.size(); ++i) {
        if (item == Barcoded) {
            const QString set =
                fValue(QStringLiteral(
                           "INSERT INTO Clr.Tbl_DetailTempSpecial (Company, UserID, TagSystem, Row, RNGroup, "
                           "RNObject, RNCellar, RefDRecNo, Selected) VALUES (1, ?, 1, ?, 20, 1, 500, ?, 1) "
                           "RETURNING AutoNumber"),
                       {user, i + 1, autoNumber});
            QVERIFY2(fRun(QStringLiteral(
                              "INSERT INTO Clr.Tbl_DetailTempSpecialAndValue (Company, UserID, refRecNo, "
                              "SpecialID, SpecialValue) VALUES (1, ?, ?, 2, ?), (1, ?, ?, 1, 'قرمز')"),
                          {user, set.toInt(), values[i], user, set.toInt()}),
                     qPrintable(set));
        } else {
            QVERIFY(fRun(
                QStringLiteral("INSERT INTO Tbl_Clr_TempSerialObject (TagSystem, RNSerialBarcode, RNObject, "
                               "RefDRecNo, SerialFix, SerialCounter, UserID, Company, Selected) "
                               "VALUES (1, 1, 3, ?, 'S', ?, ?, 1, 1)"),
                {autoNumber, values[i].toLongLong(), user}));
        }
    }
}

void pAs(int user)
{
    QCOMPARE(fConnectAs(1, user, Password), QString());
    Session.UserCode = user;
    Session.CompanyCode = 1;
}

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

QString fInstallationMessage(const QString &sql)
{
    const PgResult result = fExecText(QSqlDatabase::database(TestDatabase::Installation, false), sql);
    return result.ok() ? QString() : result.error().section(u'\n', 0, 0);
}

// What the invoices' rows carry: each row's barcodes or serials in row order.
QString fCarried()
{
    return fValue(QStringLiteral(
        "SELECT string_agg(x, ', ' ORDER BY k) FROM (SELECT d.DRecNo AS k, concat_ws(' ', "
        "(SELECT string_agg(v.SpecialValue, ' ' ORDER BY v.SpecialValue) FROM Clr.Tbl_DetailDocumentSpecial "
        "s "
        "JOIN Clr.Tbl_DetailDocumentSpecialAndValue v ON v.Company = s.Company AND v.refRecNo = s.RecNo "
        "WHERE s.RefDRecNo = d.DRecNo AND v.SpecialID = 2), "
        "(SELECT string_agg(o.SerialFix || o.SerialCounter, ' ' ORDER BY o.SerialCounter) FROM "
        "Tbl_Clr_SerialObject o WHERE o.RefDRecNoClr = d.DRecNo)) AS x FROM Tbl_Clr_DetailDocument d) r"));
}
} // namespace

// The attribute sets and serials of purchase invoice rows, held by the server for every writer: a row
// carries as many barcodes, and as many serials of pieces, as its quantity; a barcode or a piece's serial is
// on one invoice row of the company only, also when two users save it at once; once the invoice is confirmed
// its rows' sets and serials no longer change, by the save or by any statement.
class tst_BuyInvoiceSerials : public QObject
{
    Q_OBJECT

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
            " VALUES (1, 1, '1001', 'گوشی', 101, NULL, 0, 0, 1), (3, 1, '1003', 'موتور', 101, NULL, 0, 0, 1);"
            "INSERT INTO Tbl_Clr_DefineGroupObject (RecNo, Company, CodeGroup, NameGroup, RNChild)"
            " VALUES (20, 1, '20', 'گوشی ها', 0), (21, 1, '21', 'موتورها', 0);"
            "INSERT INTO Tbl_Clr_GroupObject (Company, RecNo, RNObject, RNGroup) VALUES (1, 1, 1, 20), (1, "
            "2, 3, 21);"
            "INSERT INTO Clr.Tbl_NewDefineSpecial (RecNo, Company, SpecialName, IndexKind, LengthSpecialCode)"
            " VALUES (1, 1, 'رنگ', 4, 10), (2, 1, 'سریال', 4, 10);"
            "INSERT INTO Clr.Tbl_DefineGroupObjectSpec (Company, RNGroup, SpecType, RNSpecial, IsCompulsory, "
            "ControlStock, IsBarCode) VALUES (1, 20, 2, 1, 0, 0, 0), (1, 20, 2, 2, 1, 1, 1);"
            "INSERT INTO Tbl_Clr_DefineSerialBarcode (RowId, Company, RNGroup, CreateDate, Title, IsActive, "
            "Kind)"
            " VALUES (1, 1, 21, '1403/01/01', 'سریال', 1, 1);"
            "INSERT INTO Tbl_Clr_DefineCellar (RecNo, Company, CodeCellar, NameCellar, CodeFormal)"
            " VALUES (500, 1, '101', 'انبار الف', '001');"
            "INSERT INTO Tbl_Clr_DefineCellarKind (RecNo, Company, CodeKind, NameKind, IsAllCellar)"
            " VALUES (2, 1, '2', 'کالا', 0);"
            "INSERT INTO Tbl_Clr_CellarKind (RecNo, Company, RefCellar, RefKind) VALUES (1, 1, 500, 2);"
            "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona)"
            " VALUES (1, 7, '7', 'فروشنده');"
            "UPDATE Tbl_Clr_SetupDocuments SET KindCellar = '2' WHERE IndexKind = 1169")));
        const QList<int> all{2146, 2147, 2148, 2149, 2150, 1268};
        pAddUser(Buyer, QStringLiteral("کارپرداز"), Password, all);
        pAddUser(Second, QStringLiteral("کارپرداز دوم"), Password, all);
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Clr_PermissionCellar (RecNo, Company, RNCellar, UserID, "
            "ViewDocument, InsertDocument, ConfValue, NotConfValue, Show_Pricing, Active)"
            " SELECT row_number() OVER (), 1, 500, u, 1, 1, 1, 1, 1, 1 FROM unnest(ARRAY[3, 4]) u")));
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
        QVERIFY(fRunAsSteps(
            QStringLiteral("DELETE FROM Tbl_Clr_DetailPrice; DELETE FROM Tbl_Clr_DetailDocument; DELETE FROM "
                           "Tbl_Clr_HeadDocument;"
                           "DELETE FROM Clr.Tbl_DetailTempSpecial; DELETE FROM Tbl_Clr_TempSerialObject;"
                           "DELETE FROM Tbl_Clr_TempExportation; DELETE FROM Tbl_Main_DocumentNumber;"
                           "DELETE FROM Tbl_Main_FiscalYearNumber")));
    }

    // Saved in order, each invoice of one row: item, quantity, its barcodes or serials; the refusal of the
    // last ("" saved) and what the rows carry then.
    void quantities_data()
    {
        QTest::addColumn<QList<int>>("items");
        QTest::addColumn<QList<int>>("quantities");
        QTest::addColumn<QStringList>("attached");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QString>("carried");
        QTest::newRow("a barcode a unit")
            << QList<int>{Barcoded} << QList<int>{2} << QStringList{"B1 B2"} << ""
            << "B1 B2";
        QTest::newRow("fewer barcodes") << QList<int>{Barcoded} << QList<int>{3} << QStringList{"B1 B2"}
                                        << "0/1:تعداد بارکدهای ردیف 1 (2) با مقدار آن برابر نیست."
                                        << "";
        QTest::newRow("one barcode twice") << QList<int>{Barcoded} << QList<int>{2} << QStringList{"B1 B1"}
                                           << "0/1:تعداد بارکدهای ردیف 1 (1) با مقدار آن برابر نیست."
                                           << "";
        QTest::newRow("a serial a piece")
            << QList<int>{Serialled} << QList<int>{2} << QStringList{"1 2"} << ""
            << "S1 S2";
        QTest::newRow("more serials") << QList<int>{Serialled} << QList<int>{1} << QStringList{"1 2"}
                                      << "0/1:تعداد سریال های ردیف 1 (2) با مقدار آن برابر نیست."
                                      << "";
        QTest::newRow("a barcode bought twice") << QList<int>{Barcoded, Barcoded} << QList<int>{1, 1}
                                                << QStringList{"B9", "B9"} << "0/1:شماره بارکد تکراری است"
                                                << "B9";
        QTest::newRow("a serial bought twice") << QList<int>{Serialled, Serialled} << QList<int>{1, 1}
                                               << QStringList{"9", "9"} << "0/1:شماره بارکد تکراری است"
                                               << "S9";
    }
    void quantities()
    {
        QFETCH(QList<int>, items);
        QFETCH(QList<int>, quantities);
        QFETCH(QStringList, attached);
        QFETCH(QString, refusal);
        QFETCH(QString, carried);
        QString outcome;
        for (int i = 0; i < items.size(); ++i) {
            pRestoreInstallation();
            pAttach(Buyer, items[i], 9000 + i, attached[i].split(u' '));
            pAs(Buyer);
            outcome = fRefusal([&] {
                BuyDailyDocumentsData::fSave(fHeader(),
                                             QList<QVariantMap>{fLine(items[i], quantities[i], 9000 + i)});
            });
        }
        QCOMPARE(outcome, refusal);
        pRestoreInstallation();
        QCOMPARE(fCarried(), carried);
    }

    // Once the invoice is confirmed its rows' sets and serials stay: the save refuses new ones, and no
    // statement changes them, the installation role's neither (with every switch set by hand in the session).
    // A user's role writes none of them at any state; the count holds for the installation role too.
    void held()
    {
        pAttach(Buyer, Barcoded, 9001, {QStringLiteral("B1")});
        pAttach(Buyer, Serialled, 9002, {QStringLiteral("1")});
        pAs(Buyer);
        const int recNo =
            BuyDailyDocumentsData::fSave(
                fHeader(), QList<QVariantMap>{fLine(Barcoded, 1, 9001), fLine(Serialled, 1, 9002)})
                .RecNo;
        QVERIFY(recNo > 0);
        QVERIFY(!fUserMessage(QStringLiteral("DELETE FROM Clr.Tbl_DetailDocumentSpecialAndValue")).isEmpty());
        QVERIFY(!fUserMessage(QStringLiteral("UPDATE Tbl_Clr_SerialObject SET SerialCounter = 5")).isEmpty());
        pRestoreInstallation();
        // A temporary invoice's row with one serial more than its quantity, by statement.
        QVERIFY(fInstallationMessage(QStringLiteral("INSERT INTO Tbl_Clr_SerialObject (Company, TagSystem, "
                                                    "RNSerialBarcode, RNObject, RefDRecNoClr, SerialFix, "
                                                    "SerialCounter) SELECT 1, 1, 1, 3, DRecNo, 'S', 7 FROM "
                                                    "Tbl_Clr_DetailDocument WHERE RNObject = 3"))
                    .contains(QStringLiteral("با مقدار آن برابر نیست")));
        // Nor its quantity alone, its serials or barcodes as they were; a rewrite of the same quantity
        // passes.
        for (const int item : {Serialled, Barcoded}) {
            QVERIFY(fInstallationMessage(
                        QStringLiteral("UPDATE Tbl_Clr_DetailDocument SET PriValue = PriValue + 1, "
                                       "Value = Value + 1 WHERE RNObject = %1")
                            .arg(item))
                        .contains(QStringLiteral("با مقدار آن برابر نیست")));
            QCOMPARE(fInstallationMessage(
                         QStringLiteral(
                             "UPDATE Tbl_Clr_DetailDocument SET PriValue = PriValue WHERE RNObject = %1")
                             .arg(item)),
                     QString());
        }
        pAs(Buyer);
        QCOMPARE(BuyDailyDocumentsData::fConfirm(recNo, 1), 2);
        pRestoreInstallation();
        const QString rows = fValue(QStringLiteral("SELECT string_agg(DRecNo::text, ' ' ORDER BY Row) FROM "
                                                   "Tbl_Clr_DetailDocument WHERE RefRecNo = ?"),
                                    {recNo});
        pAttach(Buyer, Barcoded, 9011, {QStringLiteral("B2")});
        pAs(Buyer);
        QCOMPARE(fRefusal([&] {
                     BuyDailyDocumentsData::fSave(
                         fHeader(recNo, 2),
                         QList<QVariantMap>{fLine(Barcoded, 1, 9011, rows.section(u' ', 0, 0).toInt()),
                                            fLine(Serialled, 1, 9012, rows.section(u' ', 1, 1).toInt())});
                 }),
                 QStringLiteral("0/1:رکورد انتخابی در وضعیت تایید می باشد."));
        pRestoreInstallation();
        const QStringList statements{
            QStringLiteral("DELETE FROM Clr.Tbl_DetailDocumentSpecialAndValue WHERE SpecialID = 2"),
            QStringLiteral(
                "UPDATE Clr.Tbl_DetailDocumentSpecialAndValue SET SpecialValue = 'B3' WHERE SpecialID = 2"),
            QStringLiteral("DELETE FROM Clr.Tbl_DetailDocumentSpecial"),
            QStringLiteral("UPDATE Tbl_Clr_SerialObject SET SerialCounter = 5"),
            QStringLiteral("DELETE FROM Tbl_Clr_SerialObject")};
        for (const QString &sql : statements) {
            QVERIFY2(fInstallationMessage(sql).contains(QStringLiteral("تغییر نمی کند")), qPrintable(sql));
            QVERIFY2(fInstallationMessage(QStringLiteral("SET tarvanel.rule_switches = 'all'; ") + sql)
                         .contains(QStringLiteral("تغییر نمی کند")),
                     qPrintable(sql));
        }
        QCOMPARE(fCarried(), QStringLiteral("B1, S1"));
    }

    // A writer that says its new rows' serials are counted (buy.serial_count = 'checked', as the invoice's
    // save does around its rows' insert) spares them only the check a row at the commit: what the rows carry
    // at their insert (a barcode set may be written before its row, even in an earlier transaction) is
    // counted by the insert's statement, and a serial attached after by the serials' own check. Each case by
    // the installation role: barcodes of a row to come, then in one transaction the row of that quantity and
    // serials after it; refused or not.
    void countSpared_data()
    {
        QTest::addColumn<bool>("checked");
        QTest::addColumn<int>("barcodes");
        QTest::addColumn<int>("quantity");
        QTest::addColumn<int>("serials");
        QTest::addColumn<bool>("refused");
        QTest::newRow("checked, fewer barcodes before") << true << 2 << 3 << 0 << true;
        QTest::newRow("checked, as many barcodes before") << true << 2 << 2 << 0 << false;
        QTest::newRow("checked, a serial too many after") << true << 0 << 1 << 2 << true;
        QTest::newRow("checked, as many serials after") << true << 0 << 2 << 2 << false;
        QTest::newRow("not said, fewer barcodes before") << false << 2 << 3 << 0 << true;
        QTest::newRow("not said, as many barcodes before") << false << 2 << 2 << 0 << false;
    }
    void countSpared()
    {
        QFETCH(bool, checked);
        QFETCH(int, barcodes);
        QFETCH(int, quantity);
        QFETCH(int, serials);
        QFETCH(bool, refused);
        // No set left of an earlier case (its row gone) for the save's new row to find.
        QVERIFY(fRun(QStringLiteral("DELETE FROM Clr.Tbl_DetailDocumentSpecial WHERE RecNo = 90001")));
        pAttach(Buyer, Serialled, 9001, {QStringLiteral("1")});
        pAs(Buyer);
        const int recNo =
            BuyDailyDocumentsData::fSave(fHeader(), QList<QVariantMap>{fLine(Serialled, 1, 9001)}).RecNo;
        QVERIFY(recNo > 0);
        pRestoreInstallation();
        const int stored =
            fValue(QStringLiteral("SELECT DRecNo FROM Tbl_Clr_DetailDocument WHERE RefRecNo = ?"), {recNo})
                .toInt();
        const int drecno = stored + 100000;
        // The row's attribute set with its barcodes, written before the row (in a transaction of its own,
        // so that only the row's insert counts them).
        QString sql;
        if (barcodes > 0)
            sql += QStringLiteral(
                       "INSERT INTO Clr.Tbl_DetailDocumentSpecial (Company, RecNo, TagSystem, RefDRecNo, "
                       "RNGroup, RNObject) VALUES (1, 90001, 1, %1, 20, 1);")
                       .arg(drecno);
        for (int i = 1; i <= barcodes; ++i)
            sql += QStringLiteral(
                       "INSERT INTO Clr.Tbl_DetailDocumentSpecialAndValue (Company, refRecNo, SpecialID, "
                       "SpecialValue) VALUES (1, 90001, 2, 'C%1');")
                       .arg(i);
        QCOMPARE(fInstallationMessage(sql), QString());
        sql = checked ? QStringLiteral("SELECT set_config('buy.serial_count', 'checked', true);") : QString();
        // The stored row's twin, of the barcoded item when barcodes come before it.
        sql += QStringLiteral("INSERT INTO Tbl_Clr_DetailDocument SELECT (jsonb_populate_record(d, "
                              "jsonb_build_object('drecno', %1, 'row', 2, 'rnobject', %2, 'value', %3, "
                              "'privalue', %3))).* FROM Tbl_Clr_DetailDocument d WHERE d.DRecNo = %4;")
                   .arg(drecno)
                   .arg(barcodes > 0 ? Barcoded : Serialled)
                   .arg(quantity)
                   .arg(stored);
        for (int i = 1; i <= serials; ++i)
            sql += QStringLiteral(
                       "INSERT INTO Tbl_Clr_SerialObject (Company, TagSystem, RNSerialBarcode, RNObject, "
                       "RefDRecNoClr, SerialFix, SerialCounter) VALUES (1, 1, 1, 3, %1, 'S', %2);")
                       .arg(drecno)
                       .arg(50 + i);
        const QString message = fInstallationMessage(sql);
        QCOMPARE(message.contains(QStringLiteral("ردیف 2 (")) &&
                     message.contains(QStringLiteral("با مقدار آن برابر نیست")),
                 refused);
        if (!refused) QCOMPARE(message, QString());
        QCOMPARE(
            fValue(QStringLiteral("SELECT count(*) FROM Tbl_Clr_DetailDocument WHERE DRecNo = ?"), {drecno})
                .toInt(),
            refused ? 0 : 1);
        // A user's role writes no invoice row, said or not.
        pAs(Buyer);
        QVERIFY(!fUserMessage(
                     QStringLiteral("INSERT INTO Tbl_Clr_DetailDocument SELECT (jsonb_populate_record(d, "
                                    "jsonb_build_object('drecno', d.DRecNo + 2000, 'row', 3))).* FROM "
                                    "Tbl_Clr_DetailDocument d WHERE d.DRecNo = ?"),
                     {stored})
                     .isEmpty());
    }

    // Two users saving one barcode at once: the second waits for the first and is then refused.
    void twoSessions()
    {
        pAttach(Buyer, Barcoded, 9101, {QStringLiteral("B5")});
        pAttach(Second, Barcoded, 9201, {QStringLiteral("B5")});
        const auto call = [](int autoNumber) {
            return QStringLiteral("SELECT RecNo FROM dbo.SP_Buy_SaveInvoice('%1'::jsonb, '[%2]'::jsonb)")
                .arg(fJson(fHeader()), fJson(fLine(Barcoded, 1, autoNumber)));
        };
        QCOMPARE(fSecondOfTwoSessions(call(9101), call(9201), Buyer, Second, Password).section(u'\n', 0, 0),
                 QStringLiteral("شماره بارکد تکراری است"));
        QCOMPARE(fCarried(), QStringLiteral("B5"));
    }
};

QTEST_MAIN(tst_BuyInvoiceSerials)
#include "tst_buyinvoiceserials.moc"
