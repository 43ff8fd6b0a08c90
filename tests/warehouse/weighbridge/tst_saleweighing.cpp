#include "ScalePty.h"
#include "TestDatabase.h"
#include "TwoSessions.h"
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

using namespace UserRoles;
using namespace WeighbridgeTest;

namespace {
constexpr int Weigher = 3;
constexpr int OtherWeigher = 4;

// A ticket's header as its window sends it: a stored one with its version as read now.
QVariantMap fHeader(int recNo = 0)
{
    QVariantMap header{{QStringLiteral("RecNo"), recNo},
                       {QStringLiteral("FiscalYear"), QStringLiteral("1403/01/01")},
                       {QStringLiteral("DocumentDate"), QStringLiteral("1403/02/01")},
                       {QStringLiteral("IndexBase"), 3},
                       {QStringLiteral("RefFormal"), 20}};
    if (recNo)
        header.insert(QStringLiteral("RecordVersion"),
                      fRecordVersion(QStringLiteral("clr.weight"), {QString::number(recNo)}));
    return header;
}

QVariantMap fLine(int base, const QString &gross, const QString &tare, int object = 1, int drecNo = 0)
{
    return {{QStringLiteral("DRecNo"), drecNo},     {QStringLiteral("RecNoAdvert"), base},
            {QStringLiteral("RNObject"), object},   {QStringLiteral("RNScruple"), 100},
            {QStringLiteral("FirstWeight"), gross}, {QStringLiteral("LastWeight"), tare}};
}

QVariantMap fCarry()
{
    return {{QStringLiteral("IndexCompany"), 0},
            {QStringLiteral("NameCompany"), QStringLiteral("باربری شمال")},
            {QStringLiteral("NameEmployee"), QStringLiteral("رضا")},
            {QStringLiteral("ManifestNo"), QStringLiteral("123")}};
}

// What is left of the sale rows to weigh out, as the ticket window's picker reads it.
QString fLeft()
{
    return fValue(QStringLiteral("SELECT string_agg(concat_ws(' ', DRecNo, DocumentNo, vCodeFormal, "
                                 "Debris::float8), ', ' ORDER BY DRecNo) FROM Sal.View_DebrisSalWeight "
                                 "WHERE DIndexStatus = 2"));
}

QString fSaveCall(int gross)
{
    return QStringLiteral("SELECT Clr.SP_SaveWeight('{\"FiscalYear\": \"1403/01/01\", \"DocumentDate\": "
                          "\"1403/02/01\", \"IndexBase\": 3, \"RefFormal\": 20}', '[{\"RecNoAdvert\": 810, "
                          "\"RNObject\": 1, \"FirstWeight\": \"%1\", \"LastWeight\": \"1000\"}]', "
                          "'{\"NameCompany\": \"x\", \"NameEmployee\": \"y\", \"ManifestNo\": \"1\"}')")
        .arg(gross);
}
} // namespace

// Weighing tickets on sale remittances: a confirmed goods row of a sale remittance kind is a ticket row's
// base, weighed out up to what is left of it, under its lock so that two weighers cannot weigh out the
// same remainder; other sale rows are refused.
class tst_SaleWeighing : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        QVERIFY(fRunAsSteps(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (1, 'یک');"
            "INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, StartFiscalYear, EndFiscalYear)"
            " VALUES (1, 1, '1403/01/01', '1403/12/29');"
            "INSERT INTO Main.Tbl_SystemManager (Company, ClrSaleCode) VALUES (1, '3001') ON CONFLICT (Company) "
            "DO UPDATE SET ClrSaleCode = '3001';"
            "INSERT INTO Tbl_Clr_DefineObject (RecNo, Company, CodeObject, NameObject, RNScruple, RNSecScruple,"
            " Each, Equal) VALUES (1, 1, '1001', 'گندم', 100, NULL, 0, 0), (2, 1, '1002', 'آرد', 101, 100, 1, 50);"
            "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona, Active)"
            " VALUES (1, 20, '20', 'احمد', 1);"
            "INSERT INTO Sal.Tbl_DefineCustomer (Company, RecNo, CustomerCode, IsActive, RefFormal)"
            " VALUES (1, 1, '1', 1, 20);"
            "INSERT INTO Sal.Tbl_DefineForm (Company, RecNo, FormCode, FormName, IndexKind) VALUES"
            " (1, 20, '20', 'فاکتور', 3001), (1, 22, '22', 'پیش فاکتور', 3003);"
            "INSERT INTO Sal.Tbl_DefineProcess (Company, RecNo, ProcessCode, ProcessName, IsActive)"
            " VALUES (1, 1, 'P1', 'فروش', 1);"
            "INSERT INTO Sal.Tbl_ProcessForm (Company, RecNo, RefProcess, RefForm, Priority, Conf) VALUES"
            " (1, 1, 1, 22, 1, 1), (1, 2, 1, 20, 2, 1);"
            "INSERT INTO Sal.Tbl_ProcessAccess (Company, RecNo, RefProcess, RefForm, RefUser, IsView) VALUES"
            " (1, 1, 1, 20, 3, 1), (1, 2, 1, 20, 4, 1);"
            "INSERT INTO Sal.Tbl_HeadDocument (Company, RecNo, FiscalYear, IndexDocument, DocumentNo, DocumentDate,"
            " IndexStatus, RefCustomer, RefProcess, RefForm) VALUES"
            " (1, 80, '1403/01/01', 3001, 5, '1403/01/20', 2, 1, 1, 20),"
            " (1, 81, '1403/01/01', 3003, 6, '1403/01/20', 2, 1, 1, 22);"
            "INSERT INTO Sal.Tbl_DetailDocument (Company, DRecNo, RefRecNo, Row, KindOfService, RNObject,"
            " RNScruple, Qty, PriQty, DIndexStatus) VALUES (1, 810, 80, 1, 1, 1, 100, 20000, 20000, 2),"
            " (1, 811, 80, 2, 1, 2, 101, 10, 10, 2), (1, 812, 80, 3, 1, 1, 100, 500, 500, 1),"
            " (1, 813, 81, 1, 1, 1, 100, 500, 500, 2)")));
        pAddUser(Weigher, QStringLiteral("توزین"), Password, {1330, 1331, 1332, 1333});
        pAddUser(OtherWeigher, QStringLiteral("توزین دوم"), Password, {1330, 1331, 1332, 1333});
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
        QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Clr_DetailDocument")));
        QVERIFY(fRun(QStringLiteral("TRUNCATE Clr.Tbl_HeadAutoDocument, Tbl_Clr_InfoCarry, Clr.Tbl_DetailWeight, "
                                    "Clr.Tbl_HeadWeight CASCADE")));
    }

    // The truck weighed empty, then loaded, on a simulated scale: the ticket's row names the sale row, and
    // what is left of it to weigh out falls by the net.
    void weighedFromTheScale()
    {
        TBasculeReader::SilenceMs = 400;
        ScalePty scale;
        QVERIFY(scale.fReady());
        BasculeDefinition d;
        d.RecNo = 1;
        d.BasculeName = QStringLiteral("خروجی");
        d.PortName = scale.fPort();
        TBasculeReader reader(d);
        const auto read = [&](const QByteArray &frame) { return fReadWeight(reader, scale, frame); };
        QCOMPARE(fLeft(), QStringLiteral("810 5 20 20000, 811 5 20 10, 813 6 20 500"));
        const QString tare = read("+008120kg\r\n");
        QCOMPARE(tare, QStringLiteral("8120"));
        pAs(Weigher);
        const int recNo = WeightData::fSave(fHeader(), {fLine(810, "", tare)}, fCarry());
        const int row =
            fValue(QStringLiteral("SELECT DRecNo FROM Clr.Tbl_DetailWeight WHERE RefRecNo = ?"), {recNo}).toInt();
        QCOMPARE(fValue(QStringLiteral("SELECT concat_ws(' ', IndexStatus, d.RecNoAdvert, d.IndexAdvert, "
                                       "d.AdvertNo) FROM Clr.Tbl_HeadWeight h JOIN Clr.Tbl_DetailWeight d ON "
                                       "d.RefRecNo = h.RecNo WHERE h.RecNo = ?"),
                        {recNo}),
                 QStringLiteral("2 810 3001 5"));
        const QString gross = read("+023450kg\r\n");
        WeightData::fSave(fHeader(recNo), {fLine(810, gross, tare, 1, row)}, fCarry());
        QCOMPARE(fLeft(), QStringLiteral("810 5 20 4670, 811 5 20 10, 813 6 20 500"));
        // Saved again unchanged, it is not asked again; what is left is not weighed twice.
        QCOMPARE(fRefusal([&] { WeightData::fSave(fHeader(recNo), {fLine(810, gross, tare, 1, row)}, fCarry()); }),
                 QString());
        QCOMPARE(fRefusal([&] { WeightData::fSave(fHeader(), {fLine(810, "5671", "1000")}, fCarry()); }),
                 QStringLiteral("1:مقدار توزین شده بیش از مانده حواله فروش می باشد."));
        QCOMPARE(fRefusal([&] { WeightData::fSave(fHeader(), {fLine(810, "5670", "1000")}, fCarry()); }),
                 QString());
        QCOMPARE(fLeft(), QStringLiteral("810 5 20 0, 811 5 20 10, 813 6 20 500"));
    }

    // A row in the item's second unit is weighed out in kilograms by the item's ratio (50 kg a bag); a
    // warehouse row that delivered part of it without a weighing counts too.
    void weighedInAnotherUnit()
    {
        QVERIFY(fRunAsSteps(QStringLiteral(
            "INSERT INTO Tbl_Clr_HeadDocument (Company, RecNo, FiscalYear, IndexDocument, DocumentNo, DocumentDate,"
            " IndexState) VALUES (1, 900, '1403/01/01', 1001, 1, '1403/01/25', 1) ON CONFLICT DO NOTHING;"
            "INSERT INTO Tbl_Clr_DetailDocument (Company, DRecNo, RefRecNo, Row, RNObject, RNScruple, Value,"
            " PriValue, ForValue, DIndexDocument, RecNoAdvert, IndexAdvert) VALUES"
            " (1, 901, 900, 1, 2, 101, 4, 4, 200, 1001, 811, 3001)")));
        QCOMPARE(fLeft(), QStringLiteral("810 5 20 20000, 811 5 20 6, 813 6 20 500"));
        pAs(Weigher);
        QCOMPARE(fRefusal([&] { WeightData::fSave(fHeader(), {fLine(811, "1301", "1000", 2)}, fCarry()); }),
                 QStringLiteral("1:مقدار توزین شده بیش از مانده حواله فروش می باشد."));
        QCOMPARE(fRefusal([&] { WeightData::fSave(fHeader(), {fLine(811, "1300", "1000", 2)}, fCarry()); }),
                 QString());
        QCOMPARE(fLeft(), QStringLiteral("810 5 20 20000, 811 5 20 0, 813 6 20 500"));
    }

    void notABase_data()
    {
        QTest::addColumn<QVariantMap>("line");
        QTest::newRow("unconfirmed row") << fLine(812, "", "1000");
        QTest::newRow("not a sale remittance kind") << fLine(813, "", "1000");
        QTest::newRow("another item's row") << fLine(810, "", "1000", 2);
        QTest::newRow("no row") << fLine(0, "", "1000");
    }

    // Only a confirmed goods row of a sale remittance kind, of the row's item, is a base.
    void notABase()
    {
        QFETCH(QVariantMap, line);
        pAs(Weigher);
        QCOMPARE(fRefusal([&] { WeightData::fSave(fHeader(), {line}, fCarry()); }),
                 QStringLiteral("1:شماره \"حواله فروش\" را وارد کنید."));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Clr.Tbl_HeadWeight")), QStringLiteral("0"));
    }

    // A sale row of a process the weigher may not view is none of the ticket's bases, nor in the picker.
    void hiddenProcess()
    {
        QVERIFY(fRun(QStringLiteral("UPDATE Sal.Tbl_ProcessAccess SET IsView = 0 WHERE RefUser = 3")));
        pAs(Weigher);
        QCOMPARE(fRefusal([&] { WeightData::fSave(fHeader(), {fLine(810, "", "1000")}, fCarry()); }),
                 QStringLiteral("1:شماره \"حواله فروش\" را وارد کنید."));
        QSqlQuery q(QSqlDatabase::database(Connection::Main));
        const bool listed = q.exec(QStringLiteral("SELECT count(*) FROM Sal.View_DebrisSalWeight")) && q.next();
        const QString seen = listed ? q.value(0).toString() : q.lastError().text();
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral("UPDATE Sal.Tbl_ProcessAccess SET IsView = 1")));
        QCOMPARE(seen, QStringLiteral("0"));
    }

    // Two weighers weighing out the last of a row at once: the second waits for the first's lock and is then
    // refused, so the remainder is weighed out once.
    void twoWeighersOneRemainder()
    {
        QCOMPARE(fSecondOfTwoSessions(fSaveCall(16000), fSaveCall(8000), Weigher, OtherWeigher, Password),
                 QStringLiteral("مقدار توزین شده بیش از مانده حواله فروش می باشد."));
        QCOMPARE(fLeft(), QStringLiteral("810 5 20 5000, 811 5 20 10, 813 6 20 500"));
    }
};

QTEST_MAIN(tst_SaleWeighing)
#include "tst_saleweighing.moc"
