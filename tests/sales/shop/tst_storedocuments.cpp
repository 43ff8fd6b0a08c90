#include "StoreTestData.h"
#include "TestDatabase.h"
#include "TwoSessions.h"
#include "UserRoles.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "shop/Unit_Store_DocumentsData.h"

#include <QTest>

using namespace UserRoles;
using namespace StoreTestData;

namespace {
QString value(const QString &sql, const QVariantList &values = {})
{
    return fValue(sql, values);
}

// The stored rows of document id: "row:item:qty:priqty:forqty:rate", in row order.
QString rows(int id)
{
    return value(
        QStringLiteral(
            "SELECT string_agg(concat_ws(':', Row, RecNo_Object, Qty::numeric(19,2),"
            " PriQty::numeric(19,3), coalesce(ForQty::numeric(19,3)::text, '-'), Rate::numeric(19,0)),"
            " ' ' ORDER BY Row) FROM Sal.Tbl_Store_DetailDocument WHERE Id_Tbl_Store_HeadDocument = ?"),
        {id});
}

// The stored documents, to see that a refused statement left them as they were.
// The document windows' delete, the document's version as read now.
const QString DeleteDocument = QStringLiteral("SELECT Sal.SP_Store_ManageTempExportation('{Delete}', a.i, 1, "
                                              "Main.Fun_RecordVersion('sal.shopdocument', 1,"
                                              " ARRAY[a.i::text])) FROM (SELECT ?::integer) a(i)");
const QString Stored = QStringLiteral(
    "SELECT concat_ws(' | ', (SELECT jsonb_agg(to_jsonb(h) ORDER BY h.Id) FROM Sal.Tbl_Store_HeadDocument h),"
    " (SELECT jsonb_agg(to_jsonb(d) ORDER BY d.Id) FROM Sal.Tbl_Store_DetailDocument d),"
    " (SELECT jsonb_agg(to_jsonb(b) ORDER BY b.Id) FROM Sal.Tbl_Store_DetailBelong b))");

// Conditions of 1403 for the fixture's factors: 22 takes 100 off the document total, spread equally; the
// mandatory 15 adds 5 % to each row.
const QString Condition15 = QStringLiteral(
    "INSERT INTO Sal.Tbl_HeadClause (Company, RecNo, RefBelong, StartDate, EndDate, IndexTypeBase) VALUES"
    " (1, 151, 15, '1403/01/01', '1403/12/29', 2);"
    "INSERT INTO Sal.Tbl_DetailClause (Company, DRecNo, RefRecNo) VALUES (1, 1511, 151);"
    "INSERT INTO Sal.Tbl_DetailStepwise (Company, RecNo, RefDRecNo, Low, High, EachBelong, Amount) VALUES"
    " (1, 15111, 1511, 1, 999999999999, 1, 5);");
const QString Conditions =
    Condition15 +
    QStringLiteral(
        "INSERT INTO Sal.Tbl_HeadClause (Company, RecNo, RefBelong, StartDate, EndDate, IndexTypeBase) VALUES"
        " (1, 221, 22, '1403/01/01', '1403/12/29', 2);"
        "INSERT INTO Sal.Tbl_DetailClause (Company, DRecNo, RefRecNo) VALUES (1, 2211, 221);"
        "INSERT INTO Sal.Tbl_DetailStepwise (Company, RecNo, RefDRecNo, Low, High, EachBelong, Amount) VALUES"
        " (1, 22111, 2211, 1, 999999999999, 1, 100);");
const QString ClearConditions = QStringLiteral(
    "DELETE FROM Sal.Tbl_DetailStepwise; DELETE FROM Sal.Tbl_DetailClause; DELETE FROM Sal.Tbl_HeadClause;");

// The stored factor rows of document id: "row:factor:parameter:amount", in row and factor order.
QString factorRows(int id)
{
    return value(
        QStringLiteral("SELECT string_agg(concat_ws(':', d.Row, b.RecNoBelong, b.Amount::numeric(19,0),"
                       " b.AmountBelong::numeric(19,0)), ' ' ORDER BY d.Row, b.RecNoBelong)"
                       " FROM Sal.Tbl_Store_DetailBelong b JOIN Sal.Tbl_Store_DetailDocument d"
                       " ON d.Id = b.Id_Detail WHERE b.Id_Head = ?"),
        {id});
}
} // namespace

// Shop documents: saved by one server function from the cashier's row buffer, numbered under the shared
// lock, held once settled or sent to sales, written by no user's role directly.
class tst_StoreDocuments : public QObject
{
    Q_OBJECT

    // Connects as user and fills the user's buffer with rows.
    void asUser(int user, const QString &buffer = {})
    {
        QCOMPARE(fConnectAs(user == Stranger ? 2 : 1, user, Password), QString());
        Session.CompanyCode = user == Stranger ? 2 : 1;
        Session.UserCode = user;
        QCOMPARE(fUserMessage(QStringLiteral("DELETE FROM Sal.Tbl_TempExportation")), QString());
        if (!buffer.isEmpty()) QCOMPARE(fUserMessage(buffer), QString());
    }

    // A registered document of two rows saved by the cashier: its Id.
    int savedDocument(int box = Box1, const QString &date = QStringLiteral("1403/02/01"))
    {
        asUser(box == Box1 ? Cashier : Other, fBufferRow(1, QStringLiteral("1"), QStringLiteral("101"),
                                                         QStringLiteral("24"), QStringLiteral("1000")) +
                                                  fBufferRow(2, QStringLiteral("5"), QStringLiteral("101"),
                                                             QStringLiteral("1"), QStringLiteral("500"), 2));
        StoreSavedDocument saved;
        [&] { QCOMPARE(fSaveOutcome(fHeader(box, Sale, date), {}, &saved), QStringLiteral("saved")); }();
        return saved.Id;
    }

private Q_SLOTS:
    void initTestCase() { pCreateDatabase(); }
    void cleanupTestCase() { pDropDatabase(); }
    void init()
    {
        pRestoreInstallation();
        QVERIFY(fRun(ClearDocuments + ClearConditions));
    }

    // Numbers count per company and year, day numbers per date; a second save updates the rows it stored
    // (their keys are in the buffer) and deletes the ones the buffer lost; quantities in both units; totals
    // from the rows and the factor rows by kind.
    void saveAndNumbers()
    {
        const int first = savedDocument();
        QCOMPARE(value(QStringLiteral("SELECT concat_ws(' ', DocumentNo, DayNo, IndexStatus, IssuantID, "
                                      "SumAmount::numeric(19,0))"
                                      " FROM Sal.Tbl_Store_HeadDocument WHERE Id = ?"),
                       {first}),
                 QStringLiteral("1 1 1 3 24500"));
        QCOMPARE(rows(first), QStringLiteral("1:1:24.00:24.000:2.000:1000 2:5:1.00:1.000:-:500"));
        // The lists' time of sale, two digits a part.
        QVERIFY(UserRoles::fRun(QStringLiteral("UPDATE Sal.Tbl_Store_HeadDocument SET ModifyDate ="
                                               " '2024-04-20 09:05:07.6' WHERE Id = %1")
                                    .arg(first)));
        QCOMPARE(
            value(QStringLiteral("SELECT SaleTime FROM Sal.View_Store_HeadDocuments WHERE Id = ?"), {first}),
            QStringLiteral("09:05:07"));
        const int second = savedDocument();
        const int third = savedDocument(Box1, QStringLiteral("1403/02/02"));
        QCOMPARE(value(QStringLiteral("SELECT string_agg(DocumentNo || '/' || DayNo, ' ' ORDER BY Id) FROM "
                                      "Sal.Tbl_Store_HeadDocument")),
                 QStringLiteral("1/1 2/2 3/1"));
        QVERIFY(second != third);

        // The third again: its first row in the second unit, its second row gone, a third row with a
        // deduction of 300 set by hand; a factor the cashier did not put on (the 5 % of factor 15, whose
        // condition holds) stays off: the shop's factors are the cashier's.
        const QString keys = value(
            QStringLiteral("SELECT string_agg(Id::text, ' ' ORDER BY Row) FROM Sal.Tbl_Store_DetailDocument"
                           " WHERE Id_Tbl_Store_HeadDocument = ?"),
            {third});
        QCOMPARE(
            fUserMessage(
                QStringLiteral("UPDATE Sal.Tbl_TempExportation SET RNScruple = 102, Qty = 2 WHERE Row = 1;"
                               "DELETE FROM Sal.Tbl_TempExportation WHERE Row = 2;") +
                fBufferRow(3, QStringLiteral("2"), QStringLiteral("101"), QStringLiteral("3"),
                           QStringLiteral("200")) +
                QStringLiteral(
                    "INSERT INTO Sal.Tbl_Store_TempDetailBelong (Company, UserId, Id_Temp,"
                    " RecNoBelong, Amount, AmountBelong, IsChange) SELECT 1, 3, AutoNumber, 22, 300,"
                    " 300, 1 FROM Sal.Tbl_TempExportation WHERE Row = 3")),
            QString());
        QVERIFY(fRun(Condition15));
        QVariantMap header = fHeader(Box1, Sale, QStringLiteral("1403/02/02"));
        header.insert(QStringLiteral("Id"), third);
        QCOMPARE(fSaveOutcome(header), QStringLiteral("saved"));
        QCOMPARE(rows(third), QStringLiteral("1:1:2.00:24.000:2.000:1000 3:2:3.00:3.000:-:200"));
        QVERIFY(value(QStringLiteral("SELECT min(Id)::text FROM Sal.Tbl_Store_DetailDocument WHERE "
                                     "Id_Tbl_Store_HeadDocument = ?"),
                      {third}) == keys.section(u' ', 0, 0));
        QCOMPARE(value(QStringLiteral("SELECT concat_ws(' ', DocumentNo, DayNo, SumAmount::numeric(19,0), "
                                      "SumDeduct::numeric(19,0),"
                                      " SumAdd::numeric(19,0), SumTot::numeric(19,0)) FROM "
                                      "Sal.Tbl_Store_HeadDocument WHERE Id = ?"),
                       {third}),
                 QStringLiteral("3 1 2600 300 0 2300"));
        // A new date takes the next day number of that date.
        header.insert(QStringLiteral("DocumentDate"), QStringLiteral("1403/02/01"));
        QCOMPARE(fSaveOutcome(header), QStringLiteral("saved"));
        QCOMPARE(value(QStringLiteral(
                           "SELECT DocumentNo || '/' || DayNo FROM Sal.Tbl_Store_HeadDocument WHERE Id = ?"),
                       {third}),
                 QStringLiteral("3/3"));
    }

    // The factor rows a cashier writes beside the buffer name a factor and its parameter: the save works
    // every amount again over the rows it stores, whatever amount a factor row holds. Rows:
    // "row:factor:parameter:amount" (22 takes its parameter in rials off the row, 15 adds its parameter in
    // percent of the row after the deductions).
    void factorsValuedByServer_data()
    {
        QTest::addColumn<QString>("scratch"); // (row, factor, parameter, amount, set by hand)
        QTest::addColumn<QString>("expected");
        QTest::newRow("forged amount") << QStringLiteral("(1, 22, 0, 5000, 0)") << QStringLiteral("1:22:0:0");
        QTest::newRow("forged amounts on both rows")
            << QStringLiteral("(1, 22, 50, 1, 0), (2, 22, 50, 1, 0), (2, 15, 5, 0, 0)")
            << QStringLiteral("1:22:50:50 2:15:5:23 2:22:50:50");
        QTest::newRow("forged percent amount")
            << QStringLiteral("(1, 15, 5, 900000, 0)") << QStringLiteral("1:15:5:1200");
        QTest::newRow("deduction past the row")
            << QStringLiteral("(2, 22, 9000, 9000, 1)") << QStringLiteral("2:22:9000:500");
    }
    void factorsValuedByServer()
    {
        QFETCH(QString, scratch);
        QFETCH(QString, expected);
        QVERIFY(fRun(Conditions));
        const int id = savedDocument();
        QCOMPARE(fUserMessage(
                     QStringLiteral("INSERT INTO Sal.Tbl_Store_TempDetailBelong (Company, UserId, Id_Temp,"
                                    " RecNoBelong, Amount, AmountBelong, IsChange) SELECT 1, 3, t.AutoNumber,"
                                    " f.b, f.p, f.a, f.c FROM Sal.Tbl_TempExportation t JOIN (VALUES %1)"
                                    " f(r, b, p, a, c) ON f.r = t.Row")
                         .arg(scratch)),
                 QString());
        QVariantMap header = fHeader();
        header.insert(QStringLiteral("Id"), id);
        QCOMPARE(fSaveOutcome(header), QStringLiteral("saved"));
        QCOMPARE(factorRows(id), expected);
    }

    // The value-added tax takes the percent of the declaration row that priced the row: a tax row the
    // cashier writes on a row priced by no declaration is not stored, whatever it says.
    void taxOnlyFromDeclaration()
    {
        const QString special =
            value(QStringLiteral("SELECT coalesce(IndexSpecial::text, '') FROM Sal.Tbl_DefineBelong WHERE "
                                 "Company = 1 AND RecNo = 15"));
        QVERIFY(fRun(QStringLiteral(
            "UPDATE Sal.Tbl_DefineBelong SET IndexSpecial = 2 WHERE Company = 1 AND RecNo = 15;"
            "INSERT INTO Sal.Tbl_Store_Setting (Company, RecNoBelongTax) VALUES (1, 15)"
            " ON CONFLICT (Company) DO UPDATE SET RecNoBelongTax = 15")));
        const int id = savedDocument();
        QCOMPARE(
            fUserMessage(QStringLiteral(
                "INSERT INTO Sal.Tbl_Store_TempDetailBelong (Company, UserId, Id_Temp, RecNoBelong, Amount,"
                " AmountBelong, IsChange) SELECT 1, 3, AutoNumber, 15, 9, 5000, 1 FROM "
                "Sal.Tbl_TempExportation"
                " WHERE Row = 1")),
            QString());
        QVariantMap header = fHeader();
        header.insert(QStringLiteral("Id"), id);
        QCOMPARE(fSaveOutcome(header), QStringLiteral("saved"));
        QCOMPARE(factorRows(id), QString());
        QVERIFY(
            fRun(QStringLiteral("UPDATE Sal.Tbl_Store_Setting SET RecNoBelongTax = NULL WHERE Company = 1")));
        QVERIFY(fRun(QStringLiteral("UPDATE Sal.Tbl_DefineBelong SET IndexSpecial = nullif(?, '')::integer"
                                    " WHERE Company = 1 AND RecNo = 15"),
                     {special}));
    }

    // A registered document's rows are checked before anything is written, the first fault of the rows
    // reported; a row without a price is asked about only when nothing worse is wrong; a pending one is
    // stored as it is.
    void rowFaults_data()
    {
        QTest::addColumn<QString>("buffer");
        QTest::addColumn<int>("status");
        QTest::addColumn<QStringList>("accept");
        QTest::addColumn<QString>("outcome");
        const QString good = fBufferRow(1, QStringLiteral("1"), QStringLiteral("101"), QStringLiteral("1"),
                                        QStringLiteral("10"));
        const QString noRate = fBufferRow(2, QStringLiteral("2"), QStringLiteral("101"), QStringLiteral("1"),
                                          QStringLiteral("0"));
        QTest::newRow("no rows") << QString() << 1 << QStringList()
                                 << QStringLiteral("هیچ کالایی در سند وجود وارد نشده!|RNObject|");
        QTest::newRow("no item") << good + fBufferRow(2, QStringLiteral("NULL"), QStringLiteral("101"),
                                                      QStringLiteral("1"), QStringLiteral("10"))
                                 << 1 << QStringList()
                                 << QStringLiteral("در ردیف 2 کالا وارد نشده!|RNObject|");
        QTest::newRow("no unit") << good + fBufferRow(2, QStringLiteral("2"), QStringLiteral("NULL"),
                                                      QStringLiteral("1"), QStringLiteral("10"))
                                 << 1 << QStringList()
                                 << QStringLiteral("در ردیف 2 واحد سنجش وارد نشده!|RNScruple|");
        QTest::newRow("no quantity") << good + fBufferRow(2, QStringLiteral("2"), QStringLiteral("101"),
                                                          QStringLiteral("0"), QStringLiteral("10"))
                                     << 1 << QStringList()
                                     << QStringLiteral("در ردیف 2 مقدار وارد نشده!|Qty|");
        QTest::newRow("no price asked")
            << good + noRate << 1 << QStringList()
            << QStringLiteral("در ردیف 2 مبلغ وارد نشده؛ آیا ادامه میدهید؟|Rate|ZeroRate");
        QTest::newRow("no price accepted")
            << good + noRate << 1 << QStringList{QStringLiteral("ZeroRate")} << QStringLiteral("saved");
        // A fault the user cannot pass goes before the question, wherever it stands.
        QTest::newRow("no price and no quantity")
            << noRate + fBufferRow(3, QStringLiteral("2"), QStringLiteral("101"), QStringLiteral("0"),
                                   QStringLiteral("10"))
            << 1 << QStringList{QStringLiteral("ZeroRate")}
            << QStringLiteral("در ردیف 3 مقدار وارد نشده!|Qty|");
        QTest::newRow("pending") << noRate + fBufferRow(3, QStringLiteral("NULL"), QStringLiteral("NULL"),
                                                        QStringLiteral("0"), QStringLiteral("0"))
                                 << 0 << QStringList() << QStringLiteral("saved");
        QTest::newRow("pending without rows") << QString() << 0 << QStringList() << QStringLiteral("saved");
        // What no status lets through.
        QTest::newRow("unknown item")
            << fBufferRow(1, QStringLiteral("99"), QStringLiteral("101"), QStringLiteral("1"),
                          QStringLiteral("10"))
            << 0 << QStringList() << QStringLiteral("در ردیف 1 کالای ردیف نامعتبر است.|RNObject|");
        QTest::newRow("a unit not the item's")
            << fBufferRow(1, QStringLiteral("2"), QStringLiteral("102"), QStringLiteral("1"),
                          QStringLiteral("10"))
            << 0 << QStringList() << QStringLiteral("در ردیف 1 واحد سنجش ردیف نامعتبر است.|RNObject|");
        QTest::newRow("a service in a second unit")
            << fBufferRow(1, QStringLiteral("5"), QStringLiteral("102"), QStringLiteral("1"),
                          QStringLiteral("10"), 2)
            << 1 << QStringList() << QStringLiteral("در ردیف 1 واحد سنجش ردیف نامعتبر است.|RNObject|");
        QTest::newRow("negative") << fBufferRow(1, QStringLiteral("2"), QStringLiteral("101"),
                                                QStringLiteral("-1"), QStringLiteral("10"))
                                  << 0 << QStringList()
                                  << QStringLiteral("در ردیف 1 مقدار و مبلغ ردیف نمی تواند منفی باشد.|Qty|");
        QTest::newRow("another document's row")
            << fBufferRow(1, QStringLiteral("2"), QStringLiteral("101"), QStringLiteral("1"),
                          QStringLiteral("10"), 1, 999999)
            << 1 << QStringList() << QStringLiteral("در ردیف 1 ردیف سند نامعتبر است.|RNObject|");
    }
    void rowFaults()
    {
        QFETCH(QString, buffer);
        QFETCH(int, status);
        QFETCH(QStringList, accept);
        QFETCH(QString, outcome);
        asUser(Cashier, buffer);
        QVariantMap header = fHeader();
        header.insert(QStringLiteral("IndexStatus"), status);
        const QString before = value(Stored);
        QCOMPARE(fSaveOutcome(header, accept), outcome);
        if (outcome != QLatin1String("saved")) QCOMPARE(value(Stored), before);
    }

    // The header: a box of the cashier's own, a process and a customer of the company, a date in the year;
    // the rights of new and edit; the status the cashier may give.
    void headerRefusals_data()
    {
        QTest::addColumn<int>("user");
        QTest::addColumn<QVariantMap>("changes");
        QTest::addColumn<QString>("outcome");
        QTest::newRow("another cashier's box")
            << Cashier << QVariantMap{{QStringLiteral("Id_StoreCashBox"), Box2}}
            << QStringLiteral("صندوق فروشگاهی سند از صندوق های شما نیست.|Id_StoreCashBox|");
        QTest::newRow("another company's box")
            << Cashier << QVariantMap{{QStringLiteral("Id_StoreCashBox"), 3}}
            << QStringLiteral("صندوق فروشگاهی سند از صندوق های شما نیست.|Id_StoreCashBox|");
        QTest::newRow("no box") << Cashier << QVariantMap{{QStringLiteral("Id_StoreCashBox"), QVariant()}}
                                << QStringLiteral(
                                       "صندوق فروشگاهی سند از صندوق های شما نیست.|Id_StoreCashBox|");
        QTest::newRow("settled at birth") << Cashier << QVariantMap{{QStringLiteral("IndexStatus"), 2}}
                                          << QStringLiteral("وضعیت سند نامعتبر است.|IndexStatus|");
        QTest::newRow("outside the year")
            << Cashier << QVariantMap{{QStringLiteral("DocumentDate"), QStringLiteral("1404/01/05")}}
            << QStringLiteral("تاريخ ورودي بايد در محدوده سال مالي باشد.|DocumentDate|");
        QTest::newRow("no process") << Cashier << QVariantMap{{QStringLiteral("RecNo_Process"), 9}}
                                    << QStringLiteral("فرآیند سند مشخص نشده است.|RecNo_Process|");
        QTest::newRow("no customer") << Cashier << QVariantMap{{QStringLiteral("RecNo_Customer"), QVariant()}}
                                     << QStringLiteral("لطفا مشتري را وارد کنيد.|RecNo_Customer|");
        QTest::newRow("no right") << NoRight << QVariantMap()
                                  << QStringLiteral("شما مجوز دسترسی به این قسمت را ندارید||");
    }
    void headerRefusals()
    {
        QFETCH(int, user);
        QFETCH(QVariantMap, changes);
        QFETCH(QString, outcome);
        asUser(user, fBufferRow(1, QStringLiteral("1"), QStringLiteral("101"), QStringLiteral("1"),
                                QStringLiteral("10")));
        QVariantMap header = fHeader();
        for (auto it = changes.cbegin(); it != changes.cend(); ++it)
            header.insert(it.key(), it.value());
        QCOMPARE(fSaveOutcome(header), outcome);
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM Sal.Tbl_Store_HeadDocument")),
                 QStringLiteral("0"));
    }

    // A document at another cashier's box is not this cashier's to change or delete; without the edit or
    // delete right neither.
    void storedRefusals()
    {
        const int id = savedDocument(Box2);
        asUser(Cashier, fBufferRow(1, QStringLiteral("1"), QStringLiteral("101"), QStringLiteral("1"),
                                   QStringLiteral("10")));
        QVariantMap header = fHeader();
        header.insert(QStringLiteral("Id"), id);
        QCOMPARE(fSaveOutcome(header),
                 QStringLiteral("صندوق فروشگاهی سند از صندوق های شما نیست.|Id_StoreCashBox|"));
        QCOMPARE(fUserMessage(DeleteDocument, {id}),
                 QStringLiteral("صندوق فروشگاهی سند از صندوق های شما نیست."));
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral(
            "DELETE FROM Tbl_Main_DefineAccessUser WHERE UserID = 5 AND StateIndex IN (3094, 3095)")));
        asUser(Other, fBufferRow(1, QStringLiteral("1"), QStringLiteral("101"), QStringLiteral("1"),
                                 QStringLiteral("10")));
        header.insert(QStringLiteral("Id_StoreCashBox"), Box2);
        QCOMPARE(fSaveOutcome(header), QStringLiteral("شما مجوز دسترسی به این قسمت را ندارید||"));
        QCOMPARE(fUserMessage(DeleteDocument, {id}), QStringLiteral("شما مجوز دسترسی به این قسمت را ندارید"));
        pRestoreInstallation();
        QVERIFY(
            fRun(QStringLiteral("INSERT INTO Tbl_Main_DefineAccessUser VALUES (1, 5, 3094), (1, 5, 3095)")));
        // With the rights: fetched into the buffer, then deleted.
        asUser(Other);
        QCOMPARE(
            fUserMessage(
                QStringLiteral("SELECT Sal.SP_Store_ManageTempExportation('{DelTemp}{Fetch}', ?, 1)"), {id}),
            QString());
        QString fetched;
        QCOMPARE(
            fUserMessage(
                QStringLiteral("SELECT string_agg(Row || ':' || RNObject || ':' || DRecNo, ' ' ORDER BY Row)"
                               " FROM Sal.Tbl_TempExportation"),
                {}, &fetched),
            QString());
        QCOMPARE(fetched.count(u':'), 4);
        QCOMPARE(fUserMessage(QString(DeleteDocument)
                                  .replace(QStringLiteral("{Delete}"), QStringLiteral("{Delete}{DelTemp}")),
                              {id}),
                 QString());
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM Sal.Tbl_Store_DetailDocument")),
                 QStringLiteral("0"));
    }

    // A document changed after the cashier's window read it: the cashier's delete is refused, the document
    // stays with the change; read again, the delete goes through.
    void deleteRefusesChanged()
    {
        const int id = savedDocument();
        asUser(Cashier);
        QString read;
        QCOMPARE(fUserMessage(
                     QStringLiteral("SELECT Main.Fun_RecordVersion('sal.shopdocument', 1, ARRAY[?::text])"),
                     {id}, &read),
                 QString());
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral("UPDATE Sal.Tbl_Store_HeadDocument SET FullDes = 'دیگر' WHERE Id = ?"),
                     {id}));
        asUser(Cashier);
        const QString refusal = fUserMessage(
            QStringLiteral("SELECT Sal.SP_Store_ManageTempExportation('{Delete}', ?, 1, ?::bigint)"),
            {id, read});
        QVERIFY2(
            refusal.startsWith(QStringLiteral("این سند در جای دیگر تغییر یافته است و قابل حذف نمی باشد")),
            qPrintable(refusal));
        QCOMPARE(
            value(QStringLiteral("SELECT FullDes FROM Sal.Tbl_Store_HeadDocument WHERE Id = %1").arg(id)),
            QStringLiteral("دیگر"));
        asUser(Cashier);
        QCOMPARE(fUserMessage(DeleteDocument, {id}), QString());
        QCOMPARE(
            value(QStringLiteral("SELECT count(*) FROM Sal.Tbl_Store_HeadDocument WHERE Id = %1").arg(id)),
            QStringLiteral("0"));
    }

    // Settled (status 2 or more) or sent to sales (AdvertNo): neither edited nor deleted by any writer, the
    // installation role's direct statements too; its rows and factor rows neither.
    void held_data()
    {
        QTest::addColumn<QString>("hold");
        QTest::newRow("settled") << fSettledBy();
        QTest::newRow("settled for more") << fSettledBy(500);
        QTest::newRow("sent to sales")
            << QStringLiteral("SELECT Main.SP_SwitchRule('Sal.StoreAdvert', true);"
                              "UPDATE Sal.Tbl_Store_HeadDocument SET AdvertNo = 77 WHERE Id = %1");
    }
    void held()
    {
        QFETCH(QString, hold);
        const int id = savedDocument();
        pRestoreInstallation();
        QVERIFY(fRun(hold.arg(id)));
        const QString before = value(Stored);
        asUser(Cashier, fBufferRow(1, QStringLiteral("1"), QStringLiteral("101"), QStringLiteral("1"),
                                   QStringLiteral("10")));
        QVariantMap header = fHeader();
        header.insert(QStringLiteral("Id"), id);
        QVERIFY(fSaveOutcome(header).contains(QStringLiteral("قابل تغییر نیست")));
        QVERIFY(fUserMessage(DeleteDocument, {id}).contains(QStringLiteral("قابل حذف نیست")));
        pRestoreInstallation();
        const QString id1 = QString::number(id);
        for (const QString &sql :
             {QStringLiteral("UPDATE Sal.Tbl_Store_HeadDocument SET FullDes = 'x' WHERE Id = %1"),
              QStringLiteral(
                  "UPDATE Sal.Tbl_Store_HeadDocument SET IndexStatus = 1, AdvertNo = NULL WHERE Id = %1"),
              QStringLiteral("DELETE FROM Sal.Tbl_Store_HeadDocument WHERE Id = %1"),
              QStringLiteral(
                  "UPDATE Sal.Tbl_Store_DetailDocument SET Qty = 1 WHERE Id_Tbl_Store_HeadDocument = %1"),
              QStringLiteral("DELETE FROM Sal.Tbl_Store_DetailDocument WHERE Id_Tbl_Store_HeadDocument = %1"),
              QStringLiteral("INSERT INTO Sal.Tbl_Store_DetailDocument (Id_Tbl_Store_HeadDocument, Company, "
                             "Row, RecNo_Object)"
                             " VALUES (%1, 1, 9, 2)"),
              QStringLiteral("INSERT INTO Sal.Tbl_Store_DetailBelong (Company, Id_Head, Id_Detail, "
                             "RecNoBelong, AmountBelong)"
                             " SELECT 1, %1, min(Id), 22, 5 FROM Sal.Tbl_Store_DetailDocument WHERE "
                             "Id_Tbl_Store_HeadDocument = %1")})
            QVERIFY2(!fRun(sql.arg(id1)), qPrintable(sql));
        QCOMPARE(value(Stored), before);
    }

    // Only the settlement settles and only the sending to sales sets AdvertNo: direct statements of the
    // installation role without the step's switch are refused, a fresh header too.
    void stepsOnly_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::newRow("settle") << QStringLiteral(
            "UPDATE Sal.Tbl_Store_HeadDocument SET IndexStatus = 2 WHERE Id = %1");
        QTest::newRow("method") << QStringLiteral(
            "UPDATE Sal.Tbl_Store_HeadDocument SET Id_RecieptMethod = 1 WHERE Id = %1");
        QTest::newRow("settling user")
            << QStringLiteral("UPDATE Sal.Tbl_Store_HeadDocument SET SeconderID = 3 WHERE Id = %1");
        QTest::newRow("sent") << QStringLiteral(
            "UPDATE Sal.Tbl_Store_HeadDocument SET AdvertNo = 5 WHERE Id = %1");
        QTest::newRow("born settled") << QStringLiteral(
            "INSERT INTO Sal.Tbl_Store_HeadDocument (Company, RecNo_FiscalYear,"
            " DocumentNo, DayNo, DocumentDate, IndexStatus) VALUES (1, 1, 90, 90, '1403/02/01', 3)");
        QTest::newRow("born sent") << QStringLiteral(
            "INSERT INTO Sal.Tbl_Store_HeadDocument (Company, RecNo_FiscalYear,"
            " DocumentNo, DayNo, DocumentDate, AdvertNo) VALUES (1, 1, 90, 90, '1403/02/01', 8)");
        // The other switch does not open this one.
        QTest::newRow("sent under the settlement's switch") << QStringLiteral(
            "SELECT Main.SP_SwitchRule('Sal.StoreSettle', true); UPDATE Sal.Tbl_Store_HeadDocument"
            " SET AdvertNo = 5 WHERE Id = %1");
    }
    void stepsOnly()
    {
        QFETCH(QString, sql);
        const int id = savedDocument();
        pRestoreInstallation();
        QVERIFY(!fRun(sql.arg(id)));
    }

    // A user's role writes none of the documents' tables, nor another user's buffer, nor switches a rule off:
    // every write goes through the functions, and those take the company and user from the session.
    void userDirectWrites_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::newRow("header insert")
            << QStringLiteral("INSERT INTO Sal.Tbl_Store_HeadDocument (Company, RecNo_FiscalYear,"
                              " DocumentNo, DayNo, DocumentDate) VALUES (1, 1, 50, 50, '1403/02/01')");
        QTest::newRow("header update") << QStringLiteral("UPDATE Sal.Tbl_Store_HeadDocument SET SumTot = 1");
        QTest::newRow("header delete") << QStringLiteral("DELETE FROM Sal.Tbl_Store_HeadDocument");
        QTest::newRow("rows update") << QStringLiteral("UPDATE Sal.Tbl_Store_DetailDocument SET Rate = 1");
        QTest::newRow("rows delete") << QStringLiteral("DELETE FROM Sal.Tbl_Store_DetailDocument");
        QTest::newRow("factor insert")
            << QStringLiteral("INSERT INTO Sal.Tbl_Store_DetailBelong (Company, Id_Head, Id_Detail,"
                              " RecNoBelong) VALUES (1, 1, 1, 22)");
        QTest::newRow("settlement insert") << QStringLiteral(
            "INSERT INTO Tbl_RecieveAndClearing (Company, DocumentDate,"
            " Id_StoreHead) SELECT 1, '1403/02/01', min(Id) FROM Sal.Tbl_Store_HeadDocument");
        QTest::newRow("settlement line insert")
            << QStringLiteral("INSERT INTO Tbl_RecieveAndClearingDetails (Id_Head, Company,"
                              " PayMethod_Index) VALUES (1, 1, 0)");
        QTest::newRow("rule switch") << QStringLiteral("SELECT Main.SP_SwitchRule('Sal.StoreSettle', true)");
        QTest::newRow("another user's factor rows")
            << QStringLiteral("INSERT INTO Sal.Tbl_Store_TempDetailBelong (Company, UserId,"
                              " Id_Temp, RecNoBelong) VALUES (1, 5, 1, 22)");
        QTest::newRow("another company's buffer")
            << QStringLiteral("INSERT INTO Sal.Tbl_TempExportation (Company, UserID, Row)"
                              " VALUES (2, 3, 1)");
    }
    void userDirectWrites()
    {
        QFETCH(QString, sql);
        savedDocument();
        pRestoreInstallation();
        const QString before = value(Stored);
        asUser(Cashier);
        QVERIFY(!fUserMessage(sql).isEmpty());
        QCOMPARE(value(Stored), before);
    }

    // Another company's documents are not read, saved or deleted: the session's company decides.
    void otherCompany()
    {
        const int id = savedDocument();
        asUser(Stranger);
        QString seen;
        QCOMPARE(fUserMessage(QStringLiteral("SELECT count(*) FROM Sal.Tbl_Store_HeadDocument"), {}, &seen),
                 QString());
        QCOMPARE(seen, QStringLiteral("0"));
        QVERIFY(!fUserMessage(DeleteDocument, {id}).isEmpty());
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM Sal.Tbl_Store_HeadDocument")),
                 QStringLiteral("1"));
    }

    // Goods and services in one list, each with its kind and its main unit's name.
    void itemsAndServices()
    {
        asUser(Cashier);
        QString listed;
        QCOMPARE(fUserMessage(
                     QStringLiteral(
                         "SELECT string_agg(concat_ws(':', KindOfService, RecNo, ServiceName, NameScruple,"
                         " Each::numeric(19,0)), ' ' ORDER BY KindOfService, RecNo)"
                         " FROM Sal.View_ObjectsAndServicesNew"),
                     {}, &listed),
                 QString());
        QCOMPARE(listed, QStringLiteral("1:1:کالا:عدد:12 1:2:کالا:عدد:0 2:5:خدمات:عدد:1"));
    }

    // Two cashiers saving at once: the second waits for the first's numbering lock and takes the next
    // number and day number.
    void twoTillsNumbering()
    {
        const QString save =
            fBufferRow(1, QStringLiteral("1"), QStringLiteral("101"), QStringLiteral("1"),
                       QStringLiteral("10")) +
            QStringLiteral(
                "SELECT Sal.SP_Store_SaveDocument('{\"RecNo_FiscalYear\": 1, \"DocumentDate\":"
                " \"1403/02/01\", \"RecNo_Process\": 1, \"Id_StoreCashBox\": %1, \"RecNo_Customer\": 100,"
                " \"IndexStatus\": 1}'::jsonb);");
        QCOMPARE(fSecondOfTwoSessions(save.arg(Box1), save.arg(Box2), Cashier, Other, Password),
                 QStringLiteral("saved"));
        QCOMPARE(value(QStringLiteral("SELECT string_agg(Id_StoreCashBox || ':' || DocumentNo || '/' || "
                                      "DayNo, ' ' ORDER BY DocumentNo)"
                                      " FROM Sal.Tbl_Store_HeadDocument")),
                 QStringLiteral("1:1/1 2:2/2"));
    }
};

QTEST_GUILESS_MAIN(tst_StoreDocuments)
#include "tst_storedocuments.moc"
