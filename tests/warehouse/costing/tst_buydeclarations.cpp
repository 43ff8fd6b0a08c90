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
constexpr int Buyer = 3;    // every right of declarations
constexpr int Viewer = 4;   // opens the window only
constexpr int Stranger = 7; // a user of the second company
const QString TwoRows =
    QStringLiteral("[{\"RefObject\": 1, \"RefScruple\": 101, \"Rate\": \"۱۲٬۵۰۰\"},"
                   " {\"RefObject\": 2, \"RefScruple\": 101, \"Rate\": \"300\", \"IndexTypePrice\": 2}]");

// Saves a declaration as the connected user, a stored one with its version as read now: its key, or the
// server's message.
QString fSave(int recNo, const QString &start, const QString &rows = TwoRows, int number = 0)
{
    QString key;
    const QString error =
        fUserMessage(QStringLiteral("SELECT Clr.SP_SaveBuyDeclaration(?, ?, ?, ?, 'شرح', ?::jsonb, NULL,"
                                    " Main.Fun_RecordVersion('clr.buydeclaration', 1, ARRAY[?::text]))"),
                     {recNo, Year, number, start, rows, recNo}, &key);
    return error.isEmpty() ? key : error;
}

QString fStep(int recNo, const QString &action, const QString &start = QString())
{
    QString key;
    const QString error = fUserMessage(QStringLiteral("SELECT Clr.SP_SetBuyDeclarationStatus(?, ?, ?)"),
                                       {recNo, action, start.isEmpty() ? QVariant() : QVariant(start)}, &key);
    return error.isEmpty() ? key : error;
}

// Runs sql under the installation's role: empty when it went through, else the server's message.
QString fAsInstallation(const QString &sql)
{
    QSqlQuery q(QSqlDatabase::database(TestDatabase::Installation, false));
    if (q.exec(sql)) return {};
    QString text = q.lastError().databaseText().section(u'\n', 0, 0);
    return text.remove(QRegularExpression(QStringLiteral("^[A-Z]+:\\s+")));
}

QString fHead(int recNo)
{
    return fValue(
        QStringLiteral("SELECT DocumentNo || '/' || DayNo || '/' || IndexStatus || '/' || "
                       "coalesce(SeconderId::text, '-') || '/' || (SELECT string_agg(RefObject || ':' || "
                       "Rate || ':' || IndexTypePrice, ',' ORDER BY Row) FROM "
                       "Tbl_Clr_DetailObjectBuyDeclaration r WHERE r.RefRecNo = h.RecNo) "
                       "FROM Tbl_Clr_HeadObjectBuyDeclaration h WHERE RecNo = ?"),
        {recNo});
}
} // namespace

// What the server holds for declarations of adjusted purchase prices whoever writes: numbers and day numbers
// under the numbering lock, each row checked, the steps of the status with their rights, a copy and a void,
// and nothing written past the functions or into another company.
class tst_BuyDeclarations : public QObject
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
            "INSERT INTO Tbl_Clr_DefineObject (RecNo, Company, CodeObject, NameObject, RNScruple)"
            " VALUES (1, 1, '1001', 'پیچ', 101), (2, 1, '1002', 'مهره', 101), (3, 2, '1001', 'دیگر', "
            "101);"
            "INSERT INTO Tbl_Clr_DefineCellar (RecNo, Company, CodeCellar, NameCellar, CodeFormal)"
            " VALUES (1, 1, '101', 'الف', '001');"
            // Item 1 also in boxes, with a barcode of the box; a group, a person and a company as sellers,
            // and a sale service.
            "INSERT INTO Tbl_Clr_DefineScruple (RecNo, Company, NameScruple) VALUES (101, 1, 'عدد'),"
            " (107, 1, 'جعبه') ON CONFLICT DO NOTHING;"
            "UPDATE Tbl_Clr_DefineObject SET RNSecScruple = 107, Each = 1, Equal = 12 WHERE Company = 1 AND "
            "RecNo = 1;"
            "INSERT INTO Tbl_Clr_ObjectBarCode (RecNo, Company, RNObject, RNScruple, BarCode, Priority)"
            " VALUES (1, 1, 1, 107, '6260001', 1), (2, 1, 2, 101, '6260002', 1);"
            "INSERT INTO Tbl_Acc_DefineGroupFormal (Company, RecNo, Name) VALUES (1, 5, 'عمده');"
            "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona) VALUES (1, 20, "
            "'P20',"
            " 'علی');"
            "INSERT INTO Tbl_Acc_DefineCompany (Company, RecNo, CodeCompany, NameCompany) VALUES (1, 30, "
            "'C30',"
            " 'پخش');"
            "INSERT INTO Sal.Tbl_DefineService (Company, RecNo, ServiceCode, ServiceName, RNScruple) VALUES"
            " (1, 40, 'S1', 'نصب', 101);")));
        pAddUser(Buyer, QStringLiteral("خریدار"), Password, {1047, 3116, 3117, 3181});
        pAddUser(Viewer, QStringLiteral("بیننده"), Password, {1047});
        pAddUser(Stranger, QStringLiteral("غریبه"), Password, {1047, 3116, 3117, 3181}, 2);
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
        // Confirmed and void declarations are kept from deletes: the tests' own clean-up empties the tables.
        QVERIFY(fRun(QStringLiteral("TRUNCATE Tbl_Clr_HeadObjectBuyDeclaration CASCADE")));
        QCOMPARE(fConnectAs(1, Buyer, Password), QString());
    }

    // Numbers run on in the year, day numbers per start date and kept when the date changes later; rows
    // keep their order, Persian digits read.
    void numbersAndRows()
    {
        const int first = fSave(0, "1403/02/01").toInt();
        const int second = fSave(0, "1403/02/01").toInt();
        const int third = fSave(0, "1403/03/01").toInt();
        QVERIFY(first > 0 && second > 0 && third > 0);
        QCOMPARE(fHead(first), QStringLiteral("1/1/1/-/1:12500.000:1,2:300.000:2"));
        QCOMPARE(fHead(second).left(6), QStringLiteral("2/2/1/"));
        QCOMPARE(fHead(third).left(6), QStringLiteral("3/1/1/"));
        QCOMPARE(fSave(second, "1403/04/01",
                       QStringLiteral("[{\"RefObject\": 2, \"RefScruple\": 101, \"Rate\": \"5\"}]")),
                 QString::number(second));
        QCOMPARE(fHead(second), QStringLiteral("2/2/1/-/2:5.000:1"));
    }

    // Once a purchase receipt of one of its items, in its unit, is dated after its start, a declaration is
    // no longer changed; a receipt on or before that day, of another unit or of another kind does not block.
    void laterReceiptBlocksChange_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("unit");
        QTest::addColumn<QString>("date");
        QTest::addColumn<bool>("blocks");
        QTest::newRow("purchase receipt after") << 1002 << 101 << "1403/02/02" << true;
        QTest::newRow("foreign purchase after") << 1003 << 101 << "1403/05/01" << true;
        QTest::newRow("on the start day") << 1002 << 101 << "1403/02/01" << false;
        QTest::newRow("before") << 1002 << 101 << "1403/01/15" << false;
        QTest::newRow("another unit") << 1002 << 102 << "1403/02/02" << false;
        QTest::newRow("not a purchase") << 1005 << 101 << "1403/02/02" << false;
    }

    void laterReceiptBlocksChange()
    {
        QFETCH(int, kind);
        QFETCH(int, unit);
        QFETCH(QString, date);
        QFETCH(bool, blocks);
        const int key = fSave(0, "1403/02/01").toInt();
        QVERIFY(key > 0);
        QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Clr_DetailDocument; DELETE FROM Tbl_Clr_HeadDocument")));
        QVERIFY(fRun(
            QStringLiteral("INSERT INTO Tbl_Clr_HeadDocument (Company, RecNo, DocumentNo, FiscalYear, "
                           "DocumentDate, DayNo, IndexDocument, RNCellar, AutoPrice, IndexState, System) "
                           "VALUES (1, 1, 1, '1403/01/01', ?, 1, ?, 1, 0, 1, 0)"),
            {date, kind}));
        QVERIFY(fRun(
            QStringLiteral("INSERT INTO Tbl_Clr_DetailDocument (Company, DRecNo, RefRecNo, Row, RNObject, "
                           "RNScruple, PriValue, Value, DIndexDocument, DRNCellar, DIndexState, "
                           "DDocumentDate) VALUES (1, 11, 1, 1, 2, ?, 5, 5, ?, 1, 1, ?)"),
            {unit, kind, date}));
        const QString later = QStringLiteral("بعد از تاریخ \"1403/02/01\" سند خرید صادر شده است!");
        QString locked;
        QCOMPARE(fUserMessage(QStringLiteral("SELECT Clr.Fun_BuyDeclarationLocked(?)"), {key}, &locked),
                 QString());
        QCOMPARE(locked, blocks ? later : QString());
        const QString outcome = fSave(key, "1403/02/01",
                                      QStringLiteral("[{\"RefObject\": 1, \"RefScruple\": 101, "
                                                     "\"Rate\": \"7\"}]"));
        QCOMPARE(outcome, blocks ? QStringLiteral("بعد از تاریخ \"1403/02/01\" سند خرید صادر شده است!")
                                 : QString::number(key));
        QCOMPARE(fHead(key).section(u'/', 4),
                 blocks ? QStringLiteral("1:12500.000:1,2:300.000:2") : QStringLiteral("1:7.000:1"));
        QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Clr_DetailDocument; DELETE FROM Tbl_Clr_HeadDocument")));
    }

    void rowsChecked_data()
    {
        QTest::addColumn<QString>("rows");
        QTest::addColumn<QString>("error");
        QTest::newRow("zero rate") << "[{\"RefObject\": 1, \"RefScruple\": 101, \"Rate\": \"1\"}, "
                                      "{\"RefObject\": 2, \"RefScruple\": 101, \"Rate\": \"0\"}]"
                                   << "ردیف 2: مبلغ باید بزرگتر از صفر باشد.";
        QTest::newRow("no number") << "[{\"RefObject\": 1, \"RefScruple\": 101, \"Rate\": \"x'); DELETE--\"}]"
                                   << "ردیف 1: مبلغ باید بزرگتر از صفر باشد.";
        QTest::newRow("another company's item")
            << "[{\"RefObject\": 3, \"RefScruple\": 101, \"Rate\": \"1\"}]"
            << "ردیف 1: کالا پیدا نشد.";
        QTest::newRow("no unit") << "[{\"RefObject\": 1, \"Rate\": \"1\"}]"
                                 << "ردیف 1: واحد سنجش را وارد نمایید.";
        QTest::newRow("price kind") << "[{\"RefObject\": 1, \"RefScruple\": 101, \"Rate\": \"1\", "
                                       "\"IndexTypePrice\": 7}]"
                                    << "ردیف 1: نوع قیمت نامعتبر است.";
        QTest::newRow("a unit not the item's") << "[{\"RefObject\": 2, \"RefScruple\": 107, \"Rate\": \"1\"}]"
                                               << "ردیف 1: واحد سنجش کالا نیست.";
        QTest::newRow("barcode of another unit")
            << "[{\"RefObject\": 1, \"RefScruple\": 101, \"RefBarCode\": 1, \"Rate\": \"1\"}]"
            << "ردیف 1: بارکد از آن کالا و واحد سنجش آن نیست.";
        QTest::newRow("barcode of another item")
            << "[{\"RefObject\": 1, \"RefScruple\": 101, \"RefBarCode\": 2, \"Rate\": \"1\"}]"
            << "ردیف 1: بارکد از آن کالا و واحد سنجش آن نیست.";
        QTest::newRow("unknown group")
            << "[{\"RefObject\": 1, \"RefScruple\": 101, \"RefGroup\": 6, \"Rate\": \"1\"}]"
            << "ردیف 1: گروه تفصیلی پیدا نشد.";
        QTest::newRow("a company as a person")
            << "[{\"RefObject\": 1, \"RefScruple\": 101, \"RefPersona\": 30, \"Rate\": \"1\"}]"
            << "ردیف 1: تفصیلی فروشنده پیدا نشد.";
        QTest::newRow("two sellers") << "[{\"RefObject\": 1, \"RefScruple\": 101, \"RefPersona\": 20, "
                                        "\"RefCompany\": 30, \"Rate\": \"1\"}]"
                                     << "ردیف 1: تفصیلی فروشنده پیدا نشد.";
        QTest::newRow("an item as a service")
            << "[{\"KindOfService\": 2, \"RefObject\": 1, \"RefScruple\": 101, \"Rate\": \"1\"}]"
            << "ردیف 1: کالا پیدا نشد.";
    }

    // Rows of services, of an item's second unit with its barcode, of a group and of a seller are kept as
    // given; the lookup of typed or read rows finds the item by its barcode alone, the unit's barcode, the
    // group by its number, the seller by its code, and the item's price in the latest declaration by a date.
    void rowsOfEveryKind()
    {
        const int key =
            fSave(0, "1403/02/01",
                  QStringLiteral("[{\"KindOfService\": 2, \"RefObject\": 40, \"RefScruple\": 101, "
                                 "\"Rate\": \"9\"}, {\"RefObject\": 1, \"RefScruple\": 107, "
                                 "\"RefBarCode\": 1, \"RefGroup\": 5, \"RefPersona\": 20, \"Rate\": "
                                 "\"70\"}, {\"RefObject\": 2, \"RefScruple\": 101, \"RefCompany\": "
                                 "30, \"Rate\": \"8\"}]"))
                .toInt();
        QVERIFY(key > 0);
        QCOMPARE(
            fValue(QStringLiteral("SELECT string_agg(concat_ws(':', KindOfService, RefObject, RefScruple, "
                                  "RefBarCode, RefGroup, RefPersona, RefCompany), ',' ORDER BY Row) FROM "
                                  "Tbl_Clr_DetailObjectBuyDeclaration WHERE RefRecNo = ?"),
                   {key}),
            QStringLiteral("2:40:101,1:1:107:1:5:20,1:2:101:30"));
        QString found;
        QCOMPARE(
            fUserMessage(
                QStringLiteral(
                    "SELECT string_agg(concat_ws(':', RowNo, KindOfService, RefObject, RefScruple, "
                    "RefBarCode, "
                    "RefGroup, RefPersona, RefCompany, Rate, LastRate, Reason), ',' ORDER BY RowNo) FROM "
                    "Clr.Fun_BuyDeclarationSheetRows(?::jsonb, ?)"),
                {QStringLiteral("[{\"Row\": 1, \"BarCode\": \"6260001\", \"Rate\": \"5\"}, {\"Row\": 2, "
                                "\"ObjectCode\": \"1002\", \"RefGroup\": \"5\", \"CodeFormal\": "
                                "\"C30\", \"Rate\": \"6\"}, {\"Row\": 3, \"KindOfService\": \"2\", "
                                "\"ObjectCode\": \"S1\", \"CodeFormal\": \"P20\", \"Rate\": \"7\"}, "
                                "{\"Row\": 4, \"ObjectCode\": \"1001\", \"RefGroup\": \"77\", \"Rate\": "
                                "\"1\"}, {\"Row\": 5, \"ObjectCode\": \"1001\", \"CodeFormal\": \"001\", "
                                "\"Rate\": \"1\"}, {\"Row\": 6, \"ObjectCode\": \"1001\", "
                                "\"RefScruple\": \"107\", \"Rate\": \"1\"}]"),
                 QStringLiteral("1403/03/01")},
                &found),
            QString());
        QCOMPARE(found,
                 QStringLiteral("1:1:1:107:1:5.000:70.000,2:1:2:101:2:5:30:6.000:8.000,"
                                "3:2:40:101:20:7.000:9.000,4:1:1:101:1.000:70.000:گروه تفصیلی پیدا نشد.,"
                                "5:1:1:101:1.000:70.000:تفصیلی فروشنده پیدا نشد.,6:1:1:107:1:1.000:70.000"));
        // Before the declaration's start there is no last price; another company's user finds its own item.
        QCOMPARE(fUserMessage(QStringLiteral("SELECT string_agg(coalesce(LastRate::text, '-'), ',') FROM "
                                             "Clr.Fun_BuyDeclarationSheetRows('[{\"Row\": 1, \"ObjectCode\": "
                                             "\"1001\", \"Rate\": \"1\"}]', '1403/01/15')"),
                              {}, &found),
                 QString());
        QCOMPARE(found, QStringLiteral("-"));
        QCOMPARE(fConnectAs(2, Stranger, Password), QString());
        QCOMPARE(fUserMessage(
                     QStringLiteral("SELECT string_agg(RefObject || ':' || coalesce(LastRate::text, '-'), "
                                    "',') FROM Clr.Fun_BuyDeclarationSheetRows('[{\"Row\": 1, "
                                    "\"ObjectCode\": \"1001\", \"Rate\": \"1\"}]', '1403/03/01')"),
                     {}, &found),
                 QString());
        QCOMPARE(found, QStringLiteral("3:-"));
    }

    void rowsChecked()
    {
        QFETCH(QString, rows);
        QFETCH(QString, error);
        QCOMPARE(fSave(0, "1403/02/01", rows), error);
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Clr_HeadObjectBuyDeclaration")),
                 QStringLiteral("0"));
    }

    // The reviewer's check: a confirmed declaration copied gives a temporary one with its rows and the next
    // number, the source unchanged; voided, it is neither edited nor deleted, and comes back to temporary.
    void copiedAndVoided()
    {
        const int source = fSave(0, "1403/02/01").toInt();
        QCOMPARE(fStep(source, "confirm"), QString::number(source));
        QCOMPARE(fSave(source, "1403/02/01"), QStringLiteral("فقط سند موقت قابل تغییر است."));
        const int copy = fStep(source, "copy", "1403/05/01").toInt();
        QVERIFY(copy > source);
        QCOMPARE(fHead(copy), QStringLiteral("2/1/1/-/1:12500.000:1,2:300.000:2"));
        QCOMPARE(fHead(source), QStringLiteral("1/1/2/3/1:12500.000:1,2:300.000:2"));
        QCOMPARE(fStep(source, "void"), QString::number(source));
        QCOMPARE(fStep(source, "confirm"), QStringLiteral("وضعیت سند اجازه این عمل را نمی دهد."));
        QCOMPARE(fStep(source, "delete"), QStringLiteral("فقط سند موقت قابل حذف است."));
        QCOMPARE(fHead(source).left(8), QStringLiteral("1/1/3/3/"));
        QCOMPARE(fStep(source, "resume"), QString::number(source));
        QCOMPARE(fHead(source).left(8), QStringLiteral("1/1/1/-/"));
        QCOMPARE(fStep(copy, "delete"), QString::number(copy));
        QCOMPARE(fValue(QStringLiteral(
                            "SELECT count(*) FROM Tbl_Clr_DetailObjectBuyDeclaration WHERE RefRecNo = ?"),
                        {copy}),
                 QStringLiteral("0"));
    }

    // A confirmed or void declaration is changed by no writer, through the save, a step it does not take or
    // the tables written directly by the installation, nor set back to temporary but by its own step; that
    // step still works, and the declaration is then saved again.
    void statesHeld_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<bool>("asUser");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("refusal");
        const QString changed = QStringLiteral("فقط سند موقت قابل تغییر است.");
        const QString notDeleted = QStringLiteral("فقط سند موقت قابل حذف است.");
        const QString noStep = QStringLiteral("وضعیت سند اجازه این عمل را نمی دهد.");
        for (const QString state : {QStringLiteral("confirm"), QStringLiteral("void")}) {
            const QByteArray s = state.toUtf8();
            QTest::addRow("%s: saved", s.data())
                << state << true
                << "SELECT Clr.SP_SaveBuyDeclaration(%1, '1403/01/01', 0, '1403/02/01', '', "
                   "'[{\"RefObject\": 1, \"RefScruple\": 101, \"Rate\": \"9\"}]')"
                << changed;
            QTest::addRow("%s: deleted by its step", s.data())
                << state << true << "SELECT Clr.SP_SetBuyDeclarationStatus(%1, 'delete')" << notDeleted;
            QTest::addRow("%s: a step it does not take", s.data())
                << state << true
                << QStringLiteral("SELECT Clr.SP_SetBuyDeclarationStatus(%1, '%2')")
                       .arg(QStringLiteral("%1"),
                            state == u"confirm" ? QStringLiteral("resume") : QStringLiteral("reconfirm"))
                << noStep;
            QTest::addRow("%s: the switch of the step back, by the user", s.data())
                << state << true << "SELECT Main.SP_SwitchRule('Clr.BuyDeclarationBack', true)"
                << "permission denied for function sp_switchrule";
            QTest::addRow("%s: set back to temporary by the user directly", s.data())
                << state << true
                << "UPDATE Tbl_Clr_HeadObjectBuyDeclaration SET IndexStatus = 1, SeconderId = NULL "
                   "WHERE RecNo = %1"
                << "permission denied for table tbl_clr_headobjectbuydeclaration";
            QTest::addRow("%s: header changed directly", s.data())
                << state << false
                << "UPDATE Tbl_Clr_HeadObjectBuyDeclaration SET StartDate = '1403/03/01' WHERE RecNo = %1"
                << changed;
            QTest::addRow("%s: header deleted directly", s.data())
                << state << false << "DELETE FROM Tbl_Clr_HeadObjectBuyDeclaration WHERE RecNo = %1"
                << notDeleted;
            QTest::addRow("%s: set back to temporary directly", s.data())
                << state << false
                << "UPDATE Tbl_Clr_HeadObjectBuyDeclaration SET IndexStatus = 1, SeconderId = NULL "
                   "WHERE RecNo = %1"
                << noStep;
            QTest::addRow("%s: a rate changed directly", s.data())
                << state << false
                << "UPDATE Tbl_Clr_DetailObjectBuyDeclaration SET Rate = 1 WHERE RefRecNo = %1" << changed;
            QTest::addRow("%s: a row deleted directly", s.data())
                << state << false << "DELETE FROM Tbl_Clr_DetailObjectBuyDeclaration WHERE RefRecNo = %1"
                << changed;
            QTest::addRow("%s: a row added directly", s.data())
                << state << false
                << "INSERT INTO Tbl_Clr_DetailObjectBuyDeclaration (DRecNo, RefRecNo, Company, Row, "
                   "RefObject, RefScruple, Rate) VALUES (990, %1, 1, 9, 1, 101, 5)"
                << changed;
        }
    }
    void statesHeld()
    {
        QFETCH(QString, state);
        QFETCH(bool, asUser);
        QFETCH(QString, sql);
        QFETCH(QString, refusal);
        const int recNo = fSave(0, "1403/02/01").toInt();
        QVERIFY(recNo > 0);
        QCOMPARE(fStep(recNo, state), QString::number(recNo));
        const QString before = fHead(recNo);
        const QString statement = sql.arg(recNo);
        QCOMPARE(asUser ? fUserMessage(statement) : fAsInstallation(statement), refusal);
        QCOMPARE(fHead(recNo), before);
        QCOMPARE(fStep(recNo, state == u"confirm" ? QStringLiteral("reconfirm") : QStringLiteral("resume")),
                 QString::number(recNo));
        QCOMPARE(fSave(recNo, "1403/02/05"), QString::number(recNo));
        QCOMPARE(fHead(recNo).section(u'/', 2, 3), QStringLiteral("1/-"));
    }

    // A second saver waits for the first's number and takes the next one.
    void numbersUnderTheLock()
    {
        QSqlDatabase main = QSqlDatabase::database(Connection::Main);
        QVERIFY(main.transaction());
        QVERIFY(fSave(0, "1403/02/01").toInt() > 0);
        const QString outcome = fSecondSessionAfterWait(
            1, Buyer, Password,
            QStringLiteral("SELECT Clr.SP_SaveBuyDeclaration(0, '1403/01/01', 0, '1403/02/01', '', "
                           "'[{\"RefObject\": 1, \"RefScruple\": 101, \"Rate\": \"1\"}]')"),
            [&] { return main.commit(); });
        QCOMPARE(outcome, QStringLiteral("done"));
        QCOMPARE(
            fValue(QStringLiteral("SELECT string_agg(DocumentNo || ':' || DayNo, ',' ORDER BY DocumentNo) "
                                  "FROM Tbl_Clr_HeadObjectBuyDeclaration")),
            QStringLiteral("1:1,2:2"));
    }

    // The ways round a user might try: the tables written directly, a step without its right, another
    // company.
    void userCannotGetRound_data()
    {
        QTest::addColumn<int>("user");
        QTest::addColumn<int>("company");
        QTest::addColumn<QString>("sql");
        QTest::newRow("insert a header")
            << Buyer << 1
            << "INSERT INTO Tbl_Clr_HeadObjectBuyDeclaration (RecNo, Company, "
               "RNFiscalYear, DocumentNo, DayNo, StartDate, IssuantId) VALUES (99, 1, 1, "
               "1, 1, '1403/02/01', 3)";
        QTest::newRow("confirm directly")
            << Buyer << 1 << "UPDATE Tbl_Clr_HeadObjectBuyDeclaration SET IndexStatus = 2";
        QTest::newRow("delete directly") << Buyer << 1 << "DELETE FROM Tbl_Clr_DetailObjectBuyDeclaration";
        for (const char *action : {"confirm", "void", "delete", "copy"})
            QTest::newRow(action) << Viewer << 1
                                  << QStringLiteral(
                                         "SELECT Clr.SP_SetBuyDeclarationStatus(RecNo, '%1', '1403/05/01') "
                                         "FROM Tbl_Clr_HeadObjectBuyDeclaration")
                                         .arg(QLatin1String(action));
        QTest::newRow("save without the right") << Viewer << 1
                                                << "SELECT Clr.SP_SaveBuyDeclaration(0, '1403/01/01', 0, "
                                                   "'1403/02/01', '', '[]')";
        QTest::newRow("another company's")
            << Stranger << 2
            << "SELECT Clr.SP_SetBuyDeclarationStatus(h.RecNo, 'void') FROM "
               "(SELECT min(RecNo) AS RecNo FROM Tbl_Clr_HeadObjectBuyDeclaration) h";
        QTest::newRow("company named by the user")
            << Stranger << 2
            << "SELECT Clr.SP_SetBuyDeclarationStatus(h.RecNo, 'void', NULL, 1) FROM "
               "(SELECT 1 AS RecNo) h";
    }

    void userCannotGetRound()
    {
        QFETCH(int, user);
        QFETCH(int, company);
        QFETCH(QString, sql);
        const int recNo = fSave(0, "1403/02/01").toInt();
        QVERIFY(recNo > 0);
        const QString before = fHead(recNo);
        QCOMPARE(fConnectAs(company, user, Password), QString());
        if (company == 2)
            sql.replace(QStringLiteral("(SELECT 1 AS RecNo)"),
                        QStringLiteral("(SELECT %1 AS RecNo)").arg(recNo));
        if (company == 2)
            sql.replace(QStringLiteral("(SELECT min(RecNo) AS RecNo FROM Tbl_Clr_HeadObjectBuyDeclaration)"),
                        QStringLiteral("(SELECT %1 AS RecNo)").arg(recNo));
        const QString error = fUserMessage(sql);
        QVERIFY2(!error.isEmpty(), qPrintable(sql));
        pRestoreInstallation();
        QCOMPARE(fHead(recNo), before);
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Clr_HeadObjectBuyDeclaration")),
                 QStringLiteral("1"));
    }
};

QTEST_GUILESS_MAIN(tst_BuyDeclarations)
#include "tst_buydeclarations.moc"
