#include "ScalePty.h"
#include "TestDatabase.h"
#include "UserRoles.h"
#include "WeighbridgeTest.h"
#include "data/Session.h"
#include "data/Unit_RecordVersion.h"
#include "weighbridge/Unit_Clr_BasculePort.h"
#include "weighbridge/Unit_Clr_WeightData.h"

#include <QSignalSpy>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <thread>

using namespace UserRoles;
using namespace WeighbridgeTest;

namespace {
constexpr int Weigher = 3;
constexpr int Confirmer = 4;
constexpr int NoRights = 5;
constexpr int Party = 20;

// A ticket's header as its window sends it: a stored one with its version as read now.
QVariantMap fHeader(int basis = 1, int recNo = 0)
{
    QVariantMap header{{QStringLiteral("RecNo"), recNo},
                       {QStringLiteral("FiscalYear"), QStringLiteral("1403/01/01")},
                       {QStringLiteral("DocumentDate"), QStringLiteral("1403/02/01")},
                       {QStringLiteral("IndexBase"), basis},
                       {QStringLiteral("RefFormal"), Party}};
    if (recNo)
        header.insert(QStringLiteral("RecordVersion"),
                      fRecordVersion(QStringLiteral("clr.weight"), {QString::number(recNo)}));
    return header;
}

QVariantMap fLine(int object, const QString &gross, const QString &tare, const QString &loss = QString(),
                  int drecNo = 0)
{
    return {{QStringLiteral("DRecNo"), drecNo},   {QStringLiteral("RNObject"), object},
            {QStringLiteral("RNScruple"), 100},   {QStringLiteral("FirstWeight"), gross},
            {QStringLiteral("LastWeight"), tare}, {QStringLiteral("LessWeight"), loss}};
}

QVariantMap fCarry()
{
    return {{QStringLiteral("IndexCompany"), 0},
            {QStringLiteral("NameCompany"), QStringLiteral("باربری شمال")},
            {QStringLiteral("NameEmployee"), QStringLiteral("رضا")},
            {QStringLiteral("ManifestNo"), QStringLiteral("123")}};
}

QString fTicket(int recNo)
{
    return fValue(
        QStringLiteral(
            "SELECT concat_ws('/', h.DocumentNo, h.IndexStatus, h.RefSeconder, string_agg(concat_ws(' ', "
            "d.NetWeight::float8, d.FinalWeight::float8, d.PriWeight::float8, d.ForWeight::float8), "
            "', ' ORDER BY d.Row)) FROM Clr.Tbl_HeadWeight h LEFT JOIN Clr.Tbl_DetailWeight d ON "
            "d.Company = h.Company AND d.RefRecNo = h.RecNo WHERE h.RecNo = ? GROUP BY h.RecNo, "
            "h.DocumentNo, h.IndexStatus, h.RefSeconder"),
        {recNo});
}
} // namespace

// Weighing tickets on the server, whoever writes: the net rule, the state a save gives, the rows' checks,
// numbers under the numbering lock, the state changes each with its right, and the locks of confirmed
// tickets and of those automatic documents were issued on; and a ticket weighed from a simulated scale.
class tst_WeightServer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (1, 'یک'), (2, 'دو');"
            "INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, StartFiscalYear, EndFiscalYear)"
            " VALUES (1, 1, '1403/01/01', '1403/12/29'), (2, 2, '1403/01/01', '1403/12/29');"
            "INSERT INTO Tbl_Clr_DefineObject (RecNo, Company, CodeObject, NameObject, RNScruple, "
            "RNSecScruple, "
            "Each, Equal) VALUES (1, 1, '1001', 'گندم', 100, NULL, 0, 0), (2, 1, '1002', 'آرد', 100, 101, 1, "
            "20),"
            " (3, 1, '1003', 'جو', 101, NULL, 0, 0), (4, 2, '1004', 'ذرت', 100, NULL, 0, 0);"
            "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona) VALUES (1, 20, "
            "'20', "
            "'احمد'), (2, 20, '20', 'احمد');"
            "INSERT INTO Tbl_Clr_ObjectBarCode (RecNo, Company, RNObject, RNScruple, BarCode, Priority) "
            "VALUES "
            "(1, 1, 2, 100, '6260001', 1), (2, 2, 4, 100, '6260002', 1)")));
        pAddUser(Weigher, QStringLiteral("توزین"), Password, {1330, 1331, 1332, 1333});
        pAddUser(Confirmer, QStringLiteral("تایید"), Password, {1330, 15011, 15012, 15013, 15014});
        pAddUser(NoRights, QStringLiteral("بی حق"), Password, {1330});
        pAddUser(Weigher, QStringLiteral("دیگری"), Password, {1330, 1331, 1332, 1333, 15011}, 2);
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
        // A confirmed ticket with its rows and carriage is kept even from the installation's role's deletes:
        // the tests' own clean-up empties the ticket tables.
        for (const char *table :
             {"Tbl_Clr_DetailDocument", "Tbl_Main_FiscalYearNumber", "Tbl_Main_DocumentNumber"})
            QVERIFY(fRun(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table))));
        QVERIFY(fRun(QStringLiteral("TRUNCATE Clr.Tbl_HeadAutoDocument, Tbl_Clr_InfoCarry, "
                                    "Clr.Tbl_DetailWeight, Clr.Tbl_HeadWeight CASCADE")));
    }

    // Net = gross - tare, weighed = net - loss, and the weighed quantity in the item's two units.
    void netRule_data()
    {
        QTest::addColumn<int>("object");
        QTest::addColumn<QString>("gross");
        QTest::addColumn<QString>("tare");
        QTest::addColumn<QString>("loss");
        QTest::addColumn<QString>("stored");
        QTest::newRow("loss deducted") << 1 << "12,340"
                                       << "4,120"
                                       << "20"
                                       << "8220 8200 8200 0";
        QTest::newRow("main unit with a second") << 2 << "1,000"
                                                 << "400"
                                                 << ""
                                                 << "600 600 600 12000";
        QTest::newRow("weighed in another unit, no second") << 3 << "500.5"
                                                            << "100.25"
                                                            << "0.1255"
                                                            << "400.25 400.125 0 400.125";
    }

    void netRule()
    {
        QFETCH(int, object);
        QFETCH(QString, gross);
        QFETCH(QString, tare);
        QFETCH(QString, loss);
        QFETCH(QString, stored);
        pAs(Weigher);
        const int recNo = WeightData::fSave(fHeader(), {fLine(object, gross, tare, loss)}, fCarry());
        QCOMPARE(fTicket(recNo), QStringLiteral("1/3/0/") + stored);
        const WeightNet net = WeightData::fNet(gross, tare, loss, 100, object);
        QCOMPARE(QStringList({net.NetWeight.toString(), net.FinalWeight.toString(), net.PriWeight.toString(),
                              net.ForWeight.toString()})
                     .join(u' '),
                 stored);
    }

    // The state follows the rows: both weights on every row give 3, else 1 incoming and 2 outgoing.
    void stateOfASave()
    {
        pAs(Weigher);
        const int incoming = WeightData::fSave(fHeader(1), {fLine(1, "12340", "")}, fCarry());
        QCOMPARE(fTicket(incoming), QStringLiteral("1/1/0/12340 12340 12340 0"));
        const QString row =
            fValue(QStringLiteral("SELECT DRecNo FROM Clr.Tbl_DetailWeight WHERE RefRecNo = ?"), {incoming});
        QCOMPARE(fRefusal([&] {
                     WeightData::fSave(fHeader(1, incoming), {fLine(1, "12340", "4120", "", row.toInt())},
                                       fCarry());
                 }),
                 QString());
        QCOMPARE(fTicket(incoming), QStringLiteral("1/3/0/8220 8220 8220 0"));
        QCOMPARE(
            fValue(QStringLiteral("SELECT DRecNo FROM Clr.Tbl_DetailWeight WHERE RefRecNo = ?"), {incoming}),
            row);
        const int outgoing =
            WeightData::fSave(fHeader(4), {fLine(1, "9000", "3000"), fLine(2, "", "2000")}, fCarry());
        QCOMPARE(
            fValue(QStringLiteral("SELECT IndexStatus FROM Clr.Tbl_HeadWeight WHERE RecNo = ?"), {outgoing}),
            QStringLiteral("2"));
        QCOMPARE(
            fValue(QStringLiteral("SELECT concat_ws('/', IndexType, IndexCompany, RNCompany, NameCompany, "
                                  "ManifestNo) FROM Tbl_Clr_InfoCarry WHERE RefWeight = ?"),
                   {outgoing}),
            QStringLiteral("2/0/0/باربری شمال/123"));
    }

    void refusals_data()
    {
        QTest::addColumn<QVariantMap>("header");
        QTest::addColumn<QList<QVariantMap>>("lines");
        QTest::addColumn<QVariantMap>("carry");
        QTest::addColumn<QString>("refusal");
        const QList<QVariantMap> one{fLine(1, "100", "50")};
        QVariantMap h = fHeader();
        h.insert(QStringLiteral("DocumentDate"), QStringLiteral("1404/01/05"));
        QTest::newRow("outside the year")
            << h << one << fCarry() << QStringLiteral("0:تاریخ ورودی باید در محدوده سال مالی باشد.");
        h = fHeader();
        h.insert(QStringLiteral("RefFormal"), 99);
        QTest::newRow("no party") << h << one << fCarry() << QStringLiteral("0:لطفا طرف مقابل را وارد کنيد.");
        QVariantMap c = fCarry();
        c.remove(QStringLiteral("ManifestNo"));
        QTest::newRow("no waybill") << fHeader() << one << c
                                    << QStringLiteral("0:لطفا شماره بارنامه را وارد کنيد.");
        c = fCarry();
        c.insert(QStringLiteral("IndexCompany"), 1);
        c.insert(QStringLiteral("RNCompany"), 20);
        QTest::newRow("registered carrier not a company")
            << fHeader() << one << c << QStringLiteral("0:لطفا شرکت حمل را وارد کنيد.");
        QTest::newRow("another company's item")
            << fHeader() << QList<QVariantMap>{fLine(1, "100", "50"), fLine(4, "100", "50")} << fCarry()
            << QStringLiteral("2:کد کالا را وارد کنید");
        QTest::newRow("incoming without gross") << fHeader(2) << QList<QVariantMap>{fLine(1, "", "50")}
                                                << fCarry() << QStringLiteral("1:وزن با بار را مشخص کنید.");
        QTest::newRow("outgoing without tare")
            << fHeader(3) << one << fCarry() << QStringLiteral("1:شماره \"حواله فروش\" را وارد کنید.");
        QTest::newRow("other issue without tare")
            << fHeader(4) << QList<QVariantMap>{fLine(1, "100", "")} << fCarry()
            << QStringLiteral("1:وزن بدون بار را مشخص کنید.");
        QTest::newRow("negative net") << fHeader() << QList<QVariantMap>{fLine(1, "100", "150")} << fCarry()
                                      << QStringLiteral("1:وزن خالص نمی تواند منفی باشد.");
        QTest::newRow("loss past the net") << fHeader() << QList<QVariantMap>{fLine(1, "100", "50", "60")}
                                           << fCarry() << QStringLiteral("1:وزن خالص نمی تواند منفی باشد.");
        QTest::newRow("repeated item")
            << fHeader() << QList<QVariantMap>{fLine(1, "100", "50"), fLine(1, "90", "40")} << fCarry()
            << QStringLiteral("2:در سند ورودی کالای تکراری وجود دارد.");
        QVariantMap barcoded = fLine(1, "100", "50");
        barcoded.insert(QStringLiteral("RNBarCode"), 1);
        QTest::newRow("another item's barcode") << fHeader() << QList<QVariantMap>{barcoded} << fCarry()
                                                << QStringLiteral("1:بارکد ردیف از کالای آن نمی باشد.");
        barcoded = fLine(2, "100", "50");
        barcoded.insert(QStringLiteral("RNBarCode"), 2);
        QTest::newRow("another company's barcode")
            << fHeader() << QList<QVariantMap>{fLine(1, "100", "50"), barcoded} << fCarry()
            << QStringLiteral("2:بارکد ردیف از کالای آن نمی باشد.");
        QTest::newRow("a goods request row that is none")
            << fHeader(5) << one << fCarry() << QStringLiteral("1:شماره \"درخواست کالا\" را وارد کنید.");
    }

    void refusals()
    {
        QFETCH(QVariantMap, header);
        QFETCH(QList<QVariantMap>, lines);
        QFETCH(QVariantMap, carry);
        QFETCH(QString, refusal);
        pAs(Weigher);
        QCOMPARE(fRefusal([&] { WeightData::fSave(header, lines, carry); }), refusal);
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Clr.Tbl_HeadWeight")), QStringLiteral("0"));
    }

    // A row's barcode is its item's, its text the barcode's whatever the caller sends; users' roles do not
    // write it themselves.
    void barcodeKept()
    {
        pAs(Weigher);
        QVariantMap line = fLine(2, "100", "50");
        line.insert(QStringLiteral("RNBarCode"), 1);
        line.insert(QStringLiteral("BarCode"), QStringLiteral("999"));
        const int recNo = WeightData::fSave(fHeader(), {line}, fCarry());
        QCOMPARE(fValue(QStringLiteral("SELECT concat_ws(' ', RNBarCode, BarCode) FROM Clr.Tbl_DetailWeight "
                                       "WHERE RefRecNo = ?"),
                        {recNo}),
                 QStringLiteral("1 6260001"));
        QVERIFY(!fAsUser(QStringLiteral("UPDATE Clr.Tbl_DetailWeight SET BarCode = '999', RNBarCode = NULL"))
                     .isEmpty());
        line.remove(QStringLiteral("RNBarCode"));
        line.insert(QStringLiteral("DRecNo"),
                    fValue(QStringLiteral("SELECT DRecNo FROM Clr.Tbl_DetailWeight")).toInt());
        WeightData::fSave(fHeader(1, recNo), {line}, fCarry());
        QCOMPARE(
            fValue(QStringLiteral("SELECT concat_ws(' ', RNBarCode, BarCode) FROM Clr.Tbl_DetailWeight")),
            QString());
    }

    // Numbers run on from the range's first and stop at its end; a typed number must be free and inside.
    void numbers()
    {
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_FiscalYearNumber (Company, RecNo, StartFiscalYear, Automatic, StartNumber, "
            "EndNumber) VALUES (1, 1, '1403/01/01', 1, 100, 101);"
            "INSERT INTO Tbl_Main_DocumentNumber (Company, RecNo, IndexDocument) VALUES (1, 1, 1164)")));
        pAs(Weigher);
        const QList<QVariantMap> one{fLine(1, "100", "50")};
        const int first = WeightData::fSave(fHeader(), one, fCarry());
        WeightData::fSave(fHeader(), one, fCarry());
        QCOMPARE(fRefusal([&] { WeightData::fSave(fHeader(), one, fCarry()); }),
                 QStringLiteral("0:شماره سند در محدوده تعریف شده نمی باشد."));
        QCOMPARE(fValue(QStringLiteral("SELECT string_agg(DocumentNo::text, ' ' ORDER BY DocumentNo) FROM "
                                       "Clr.Tbl_HeadWeight")),
                 QStringLiteral("100 101"));
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Main_FiscalYearNumber SET Automatic = 0, EndNumber = 200")));
        pAs(Weigher);
        QVariantMap typed = fHeader();
        typed.insert(QStringLiteral("DocumentNo"), 101);
        QCOMPARE(fRefusal([&] { WeightData::fSave(typed, one, fCarry()); }),
                 QStringLiteral("0:شماره سند تکراري مي باشد"));
        typed = fHeader(1, first);
        typed.insert(QStringLiteral("DocumentNo"), 100);
        QCOMPARE(fRefusal([&] { WeightData::fSave(typed, one, fCarry()); }), QString());
        typed = fHeader(1, first);
        typed.insert(QStringLiteral("DocumentNo"), 300);
        QCOMPARE(fRefusal([&] { WeightData::fSave(typed, one, fCarry()); }),
                 QStringLiteral("0:شماره سند در محدوده تعریف شده نمی باشد."));
    }

    // Two weighers at once: the second's number waits for the first's transaction, so both numbers are
    // taken once each.
    void twoWeighers()
    {
        pAs(Weigher);
        QSqlDatabase main = QSqlDatabase::database(Connection::Main);
        QVERIFY(main.transaction());
        WeightData::fSave(fHeader(), {fLine(1, "100", "50")}, fCarry());
        QString second;
        std::thread racer([&] {
            {
                if (!fConnectAs(1, Weigher, Password, QStringLiteral("racer")).isEmpty()) return;
                QSqlQuery q(QSqlDatabase::database(QStringLiteral("racer")));
                second = q.exec(QStringLiteral(
                             "SELECT Clr.SP_SaveWeight('{\"FiscalYear\": \"1403/01/01\", \"DocumentDate\": "
                             "\"1403/02/01\", \"IndexBase\": 1, \"RefFormal\": 20}', '[{\"RNObject\": 1, "
                             "\"FirstWeight\": \"90\", \"LastWeight\": \"40\"}]', '{\"NameCompany\": \"x\", "
                             "\"NameEmployee\": \"y\", \"ManifestNo\": \"1\"}')"))
                             ? QStringLiteral("saved")
                             : q.lastError().text();
            }
            QSqlDatabase::removeDatabase(QStringLiteral("racer"));
        });
        const bool waiting = fAwaitLockWait();
        QVERIFY(waiting);
        QVERIFY(main.commit());
        racer.join();
        QCOMPARE(second, QStringLiteral("saved"));
        QCOMPARE(fValue(QStringLiteral("SELECT string_agg(DocumentNo::text, ' ' ORDER BY DocumentNo) FROM "
                                       "Clr.Tbl_HeadWeight")),
                 QStringLiteral("1 2"));
    }

    // Each change moves only tickets in its starting state, with its own right, and keeps who made it;
    // a confirmation a warehouse document relies on is not taken back.
    void stateChanges()
    {
        pAs(Weigher);
        const QList<QVariantMap> both{fLine(1, "100", "50")};
        const int a = WeightData::fSave(fHeader(), both, fCarry());
        const int b = WeightData::fSave(fHeader(), both, fCarry());
        const int unloading = WeightData::fSave(fHeader(), {fLine(1, "100", "")}, fCarry());
        QCOMPARE(fRefusal([&] { WeightData::fSetState(a, WeightData::Confirm); }),
                 QStringLiteral("0:کاربر اجازه اين عمل را ندارد"));
        pAs(Confirmer);
        int changed = 0;
        for (int recNo : {a, b, unloading})
            changed += WeightData::fSetState(recNo, WeightData::Confirm) ? 1 : 0;
        QCOMPARE(changed, 2);
        QCOMPARE(
            fValue(QStringLiteral("SELECT string_agg(concat_ws('/', IndexStatus, RefSeconder), ' ' ORDER BY "
                                  "RecNo) FROM Clr.Tbl_HeadWeight")),
            QStringLiteral("4/4 4/4 1/0"));
        QVERIFY(WeightData::fSetState(a, WeightData::Close));
        QVERIFY(!WeightData::fSetState(a, WeightData::UndoConfirm));
        QVERIFY(WeightData::fSetState(a, WeightData::UndoClose));
        QVERIFY(WeightData::fSetState(a, WeightData::UndoConfirm));
        // A warehouse document took a row of b.
        QVERIFY(fRun(
            QStringLiteral("INSERT INTO Tbl_Clr_HeadDocument (Company, RecNo, FiscalYear, IndexDocument, "
                           "DocumentNo, DocumentDate) VALUES (1, 900, '1403/01/01', 1001, 1, '1403/03/01') "
                           "ON CONFLICT DO NOTHING")));
        QVERIFY(
            fRun(QStringLiteral(
                     "INSERT INTO Tbl_Clr_DetailDocument (Company, DRecNo, RefRecNo, RNObject, RNScruple, "
                     "Value, PriValue, DIndexDocument, RefWeight) SELECT 1, 950, 900, 1, 100, 50, 50, "
                     "1001, DRecNo FROM Clr.Tbl_DetailWeight WHERE RefRecNo = ?"),
                 {b}));
        QCOMPARE(fRefusal([&] { WeightData::fSetState(b, WeightData::UndoConfirm); }),
                 QStringLiteral("0:سند توزین انتخابی در انبار استفاده شده است."));
        QCOMPARE(fValue(QStringLiteral("SELECT IndexStatus FROM Clr.Tbl_HeadWeight WHERE RecNo = ?"), {b}),
                 QStringLiteral("4"));
    }

    // A confirmed ticket, and one an automatic document was issued on, are neither saved again nor
    // deleted, by the functions or by the installation's own role; users' roles write nothing directly,
    // and another company sees none of them.
    void lockedTickets()
    {
        pAs(Weigher);
        const QList<QVariantMap> both{fLine(1, "100", "50")};
        const int confirmed = WeightData::fSave(fHeader(), both, fCarry());
        const int based = WeightData::fSave(fHeader(), both, fCarry());
        const int free = WeightData::fSave(fHeader(), both, fCarry());
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral("UPDATE Clr.Tbl_HeadWeight SET IndexStatus = 4 WHERE RecNo = ?;"),
                     {confirmed}));
        QVERIFY(fRun(
            QStringLiteral("INSERT INTO Clr.Tbl_HeadAutoDocument (RecNo, Company, RefBase) VALUES (1, 1, ?)"),
            {based}));
        QVERIFY(!fRun(QStringLiteral("UPDATE Clr.Tbl_DetailWeight SET FirstWeight = 1 WHERE RefRecNo = ?"),
                      {based}));
        QVERIFY(!fRun(QStringLiteral("DELETE FROM Clr.Tbl_HeadWeight WHERE RecNo = ?"), {confirmed}));
        pAs(Weigher);
        const QString automatic = QStringLiteral("0:بر مبنای سند فوق در اسناد اتوماتیک سند صادر شده است.");
        QCOMPARE(fRefusal([&] { WeightData::fSave(fHeader(1, based), both, fCarry()); }), automatic);
        QCOMPARE(fRefusal([&] { WeightData::pDelete(based); }), automatic);
        QCOMPARE(fRefusal([&] { WeightData::pDelete(confirmed); }),
                 QStringLiteral("0:سند توزین تایید شده قابل ویرایش و حذف نمی باشد."));
        QCOMPARE(WeightData::fLocked(free), QString());
        QVERIFY(fAsUser(QStringLiteral("UPDATE Clr.Tbl_HeadWeight SET IndexStatus = 3"))
                    .contains(QStringLiteral("permission denied")));
        QVERIFY(fAsUser(QStringLiteral("DELETE FROM Clr.Tbl_DetailWeight"))
                    .contains(QStringLiteral("permission denied")));
        pAs(NoRights);
        QCOMPARE(fRefusal([&] { WeightData::pDelete(free); }),
                 QStringLiteral("0:کاربر اجازه اين عمل را ندارد"));
        pAs(Weigher, 2);
        // Nor does it learn the state of another company's tickets.
        {
            QSqlQuery locked(QSqlDatabase::database(Connection::Main));
            QVERIFY(locked.exec(QStringLiteral("SELECT Clr.Fun_WeightLocked(1, %1)").arg(confirmed)) &&
                    locked.next());
            QVERIFY(locked.value(0).isNull());
        }
        QCOMPARE(fRefusal([&] { WeightData::pDelete(free); }),
                 QStringLiteral("0:رکورد در حال ویرایش در بانک اطلاعاتی موجود نمی باشد."));
        QCOMPARE(fRefusal([&] { WeightData::fSetState(free, WeightData::Confirm); }), QString());
        QSqlQuery q(QSqlDatabase::database(Connection::Main));
        QVERIFY(q.exec(QStringLiteral("SELECT count(*) FROM Clr.Tbl_HeadWeight")) && q.next());
        QCOMPARE(q.value(0).toInt(), 0);
        pAs(Weigher);
        QCOMPARE(fRefusal([&] { WeightData::pDelete(free); }), QString());
        QCOMPARE(
            fValue(QStringLiteral("SELECT count(*) FROM Clr.Tbl_DetailWeight WHERE RefRecNo = ?"), {free}),
            QStringLiteral("0"));
    }

    // A confirmed or closed ticket is changed by no writer: its save, its delete, the tables written directly
    // by the installation (header, rows, carriage, its state set back or jumped), a user who switches the
    // step back on by hand; it goes back only by its own steps with their rights, and is then saved again.
    void statesHeld_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<int>("user");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("refusal");
        const QString locked = QStringLiteral("سند توزین تایید شده قابل ویرایش و حذف نمی باشد.");
        const QString noStep = QStringLiteral("وضعیت سند اجازه این عمل را نمی دهد.");
        for (const int state : {4, 6}) {
            QTest::addRow("%d: saved", state) << state << Weigher << "save" << locked;
            QTest::addRow("%d: deleted", state) << state << Weigher << "delete" << locked;
            QTest::addRow("%d: the switch of the steps back, by the user", state)
                << state << Confirmer << "SELECT Main.SP_SwitchRule('Clr.WeightStateBack', true)"
                << "permission denied";
            QTest::addRow("%d: back to weighing by the user directly", state)
                << state << Confirmer << "UPDATE Clr.Tbl_HeadWeight SET IndexStatus = 3 WHERE RecNo = %1"
                << "permission denied";
            QTest::addRow("%d: header changed directly", state)
                << state << 0 << "UPDATE Clr.Tbl_HeadWeight SET FullDes = 'x' WHERE RecNo = %1" << locked;
            QTest::addRow("%d: header deleted directly", state)
                << state << 0 << "DELETE FROM Clr.Tbl_HeadWeight WHERE RecNo = %1" << locked;
            QTest::addRow("%d: back to weighing directly", state)
                << state << 0 << "UPDATE Clr.Tbl_HeadWeight SET IndexStatus = 3 WHERE RecNo = %1" << noStep;
            QTest::addRow("%d: completed directly", state)
                << state << 0 << "UPDATE Clr.Tbl_HeadWeight SET IndexStatus = 5 WHERE RecNo = %1" << noStep;
            QTest::addRow("%d: a weight changed directly", state)
                << state << 0 << "UPDATE Clr.Tbl_DetailWeight SET FirstWeight = 1 WHERE RefRecNo = %1"
                << locked;
            QTest::addRow("%d: a row added directly", state)
                << state << 0
                << "INSERT INTO Clr.Tbl_DetailWeight (DRecNo, RefRecNo, Company, Row, RNObject) "
                   "VALUES (9900, %1, 1, 9, 1)"
                << locked;
            QTest::addRow("%d: its carriage changed directly", state)
                << state << 0
                << "UPDATE Tbl_Clr_InfoCarry SET Plaque = 'x' WHERE IndexType = 2 AND RefWeight = %1"
                << locked;
            QTest::addRow("%d: its carriage deleted directly", state)
                << state << 0 << "DELETE FROM Tbl_Clr_InfoCarry WHERE IndexType = 2 AND RefWeight = %1"
                << locked;
        }
        QTest::addRow("6: back to confirmed directly")
            << 6 << 0 << "UPDATE Clr.Tbl_HeadWeight SET IndexStatus = 4 WHERE RecNo = %1" << noStep;
        QTest::addRow("3: closed without its confirmation")
            << 3 << 0 << "UPDATE Clr.Tbl_HeadWeight SET IndexStatus = 6 WHERE RecNo = %1" << noStep;
        QTest::addRow("3: confirmed with a change")
            << 3 << 0 << "UPDATE Clr.Tbl_HeadWeight SET IndexStatus = 4, FullDes = 'x' WHERE RecNo = %1"
            << locked;
    }
    void statesHeld()
    {
        QFETCH(int, state);
        QFETCH(int, user);
        QFETCH(QString, sql);
        QFETCH(QString, refusal);
        pAs(Weigher);
        const QList<QVariantMap> both{fLine(1, "100", "50")};
        const int recNo = WeightData::fSave(fHeader(), both, fCarry());
        pAs(Confirmer);
        if (state >= 4) QVERIFY(WeightData::fSetState(recNo, WeightData::Confirm));
        if (state == 6) QVERIFY(WeightData::fSetState(recNo, WeightData::Close));
        const QString shown = QStringLiteral("SELECT concat_ws('/', ?::text, (SELECT concat_ws(' ', FullDes, "
                                             "IndexStatus) FROM Clr.Tbl_HeadWeight "
                                             "WHERE RecNo = ?), (SELECT Plaque FROM Tbl_Clr_InfoCarry WHERE "
                                             "IndexType = 2 AND RefWeight = ?))");
        const QString before = fTicket(recNo) + fValue(shown, {recNo, recNo, recNo});
        QString error;
        if (sql == u"save" || sql == u"delete") {
            pAs(user);
            error = fRefusal([&] {
                if (sql == u"save")
                    WeightData::fSave(fHeader(1, recNo), both, fCarry());
                else
                    WeightData::pDelete(recNo);
            });
        } else if (user != 0) {
            pAs(user);
            error = fAsUser(sql.contains(QLatin1String("%1")) ? sql.arg(recNo) : sql);
        } else {
            QSqlQuery q(QSqlDatabase::database(TestDatabase::Installation, false));
            if (!q.exec(sql.arg(recNo))) error = q.lastError().databaseText();
        }
        QVERIFY2(error.contains(refusal), qPrintable(error));
        QCOMPARE(fTicket(recNo) + fValue(shown, {recNo, recNo, recNo}), before);
        // The way back: its own steps, then a save.
        pAs(Confirmer);
        if (state == 6) QVERIFY(WeightData::fSetState(recNo, WeightData::UndoClose));
        if (state >= 4) QVERIFY(WeightData::fSetState(recNo, WeightData::UndoConfirm));
        pAs(Weigher);
        QCOMPARE(fRefusal([&] { WeightData::fSave(fHeader(1, recNo), both, fCarry()); }), QString());
    }

    // A confirmed goods request row is weighed out against what is left of it: saved tickets count, rows
    // a warehouse document delivered without a weighing leave the list; a request row of another item is
    // not a ticket row's base.
    void weighedOutOfARequest()
    {
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Clr_HeadDocument (Company, RecNo, FiscalYear, IndexDocument, DocumentNo, "
            "DocumentDate, "
            "RqstDate, RNCellar, IndexState) VALUES (1, 700, '1403/01/01', 1163, 5, '1403/01/20', "
            "'1403/01/15', 20, 2), "
            "(1, 701, '1403/01/01', 1001, 6, '1403/01/25', '', NULL, 1) ON CONFLICT DO NOTHING")));
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Clr_DetailDocument (Company, DRecNo, RefRecNo, Row, RNObject, RNScruple, "
            "ValueTotal, Value, "
            "PriValue, DIndexDocument) VALUES (1, 710, 700, 1, 1, 100, 5000, 5000, 5000, 1163), "
            "(1, 711, 700, 2, 2, 101, 100, 100, 100, 1163)")));
        const auto left = [] {
            return fValue(QStringLiteral(
                "SELECT string_agg(concat_ws(' ', DRecNo, DocumentNo, DCodeFormal, Debris::float8), "
                "', ' ORDER BY DRecNo) FROM Clr.View_DebrisWeight"));
        };
        QCOMPARE(left(), QStringLiteral("710 5 20 5000, 711 5 20 100"));
        pAs(Weigher);
        QVariantMap line = fLine(1, "10000", "8000");
        line.insert(QStringLiteral("RecNoAdvert"), 710);
        const int recNo = WeightData::fSave(fHeader(5), {line}, fCarry());
        QCOMPARE(fValue(QStringLiteral(
                            "SELECT concat_ws('/', IndexStatus, string_agg(concat_ws(' ', d.RecNoAdvert, "
                            "d.IndexAdvert, d.AdvertNo), ',')) FROM Clr.Tbl_HeadWeight h JOIN "
                            "Clr.Tbl_DetailWeight d ON d.RefRecNo = h.RecNo WHERE h.RecNo = ? GROUP BY "
                            "h.IndexStatus"),
                        {recNo}),
                 QStringLiteral("3/710 1163 5"));
        QCOMPARE(left(), QStringLiteral("710 5 20 3000, 711 5 20 100"));
        // The second row names its item's request row only.
        QVariantMap other = fLine(1, "", "300");
        other.insert(QStringLiteral("RecNoAdvert"), 711);
        QCOMPARE(fRefusal([&] { WeightData::fSave(fHeader(5), {other}, fCarry()); }),
                 QStringLiteral("1:شماره \"درخواست کالا\" را وارد کنید."));
        // The request row of item 2 is in its second unit, which the delivering row's second figure gives.
        QVERIFY(fRun(
            QStringLiteral("INSERT INTO Tbl_Clr_DetailDocument (Company, DRecNo, RefRecNo, Row, RNObject, "
                           "RNScruple, Value, PriValue, ForValue, DIndexDocument, RecNoAdvert, IndexAdvert) "
                           "VALUES (1, 720, 701, 1, 2, 101, 100, 5, 100, 1001, 711, 1163)")));
        QCOMPARE(left(), QStringLiteral("710 5 20 3000, 711 5 20 0"));
        pRestoreInstallation();
        QVERIFY(fRunAsSteps(
            QStringLiteral("DELETE FROM Tbl_Clr_DetailDocument; DELETE FROM Tbl_Clr_HeadDocument")));
    }

    // The reviewer's weighing: the truck loaded, then empty, on a simulated scale; the ticket's net is the
    // difference. Pulling the cable while the second weight is read loses nothing saved.
    void weighedFromTheScale()
    {
        TBasculeReader::SilenceMs = 400;
        ScalePty scale;
        QVERIFY(scale.fReady());
        BasculeDefinition d;
        d.RecNo = 1;
        d.BasculeName = QStringLiteral("ورودی");
        d.PortName = scale.fPort();
        TBasculeReader reader(d);
        const auto read = [&](const QByteArray &frame) { return fReadWeight(reader, scale, frame); };
        const QString gross = read("+023450kg\r\n");
        const QString tare = read("+008120kg\r\n");
        QCOMPARE(gross, QStringLiteral("23450"));
        pAs(Weigher);
        const int recNo = WeightData::fSave(fHeader(2), {fLine(1, gross, "")}, fCarry());
        const int row =
            fValue(QStringLiteral("SELECT DRecNo FROM Clr.Tbl_DetailWeight WHERE RefRecNo = ?"), {recNo})
                .toInt();
        WeightData::fSave(fHeader(2, recNo), {fLine(1, gross, tare, "", row)}, fCarry());
        QCOMPARE(fTicket(recNo), QStringLiteral("1/3/0/15330 15330 15330 0"));

        QSignalSpy failed(&reader, &TBasculeReader::failed);
        QVERIFY(reader.fStart());
        scale.fSend("+00");
        scale.pUnplug();
        QVERIFY(failed.wait(3000));
        QCOMPARE(failed.first().at(1).toString(),
                 QStringLiteral("ارتباط با پورت %1 قطع شد.").arg(scale.fPort()));
        QCOMPARE(fTicket(recNo), QStringLiteral("1/3/0/15330 15330 15330 0"));
    }
};

QTEST_MAIN(tst_WeightServer)
#include "tst_weightserver.moc"
