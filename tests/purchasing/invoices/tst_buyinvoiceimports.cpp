#include "../PurchaseWindowSession.h"
#include "AdministratorSession.h"
#include "FormMessages.h"
#include "TestDatabase.h"
#include "TwoSessions.h"
#include "Unit_Acc_Module.h"
#include "Unit_Buy_Module.h"
#include "Unit_Clr_ExcelImport.h"
#include "Unit_Clr_Module.h"
#include "Unit_Sal_Module.h"
#include "UserRoles.h"
#include "controls/MyEdit.h"
#include "data/Session.h"
#include "data/Unit_Platform.h"
#include "data/Unit_Transactions.h"
#include "data/Unit_XlsxReader.h"
#include "data/Unit_XlsxWriter.h"
#include "definitions/Unit_Main_Definitions.h"
#include "forms/ScriptedResponder.h"
#include "invoices/Unit_Buy_BuyDailyDocuments.h"
#include "invoices/Unit_Buy_BuyDailyDocumentsData.h"
#include "invoices/Unit_Buy_BuyDailyImports.h"
#include "invoices/Unit_Buy_BuyDailyPrice.h"
#include "session/Unit_Main_Administration.h"
#include "session/Unit_Main_Dictionary.h"

#include <QAction>
#include <QTemporaryDir>
#include <QTest>

using namespace UserRoles;

namespace {
constexpr int Carrier = 3;
constexpr int Reader = 4;
const QString Password = QStringLiteral("Carry-Pass-42");

QVariantMap fLine(int item, const char *value)
{
    return {{QStringLiteral("RNObject"), item},
            {QStringLiteral("RNScruple"), 101},
            {QStringLiteral("Value"), QString::fromLatin1(value)},
            {QStringLiteral("DRecNo"), 0}};
}

// A workbook of the given columns with the rows from its fourth row, read back as the import reads it.
QList<QVariantMap> fWorkbook(const ClrExcelImport::Columns &columns, const QList<QStringList> &rows)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("book.xlsx"));
    XlsxWorkbook book;
    XlsxSheet sheet;
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size(); ++c)
            if (!rows[r][c].isEmpty()) sheet.setValue(3 + r, c, rows[r][c]);
    book.sheets << sheet;
    QString error;
    [&] { QVERIFY2(fWriteXlsx(path, book, error), qPrintable(error)); }();
    QList<QVariantMap> read;
    [&] { QVERIFY2(ClrExcelImport::fReadRows(path, columns, read, error), qPrintable(error)); }();
    return read;
}

// An invoice row of the workbook: number, date, item code, quantity, rate, kind (columns A, B, L, N, P, AE).
QStringList fInvoiceRow(const QString &no, const QString &item, const QString &qty, const QString &rate,
                        const QString &kind = QString())
{
    QStringList row(31);
    row[0] = no;
    row[1] = QStringLiteral("1403/02/05");
    row[11] = item;
    row[13] = qty;
    row[15] = rate;
    row[30] = kind;
    return row;
}

// A carriage row: invoice number and date, warehouse code, item, carrier, waybill, quantity.
QStringList fCarryRow(const QString &no, const QString &item, const QString &qty)
{
    QStringList row(24);
    row[0] = no;
    row[1] = QStringLiteral("1403/02/05");
    row[2] = QStringLiteral("500");
    row[3] = item;
    row[4] = QStringLiteral("0");
    row[5] = QStringLiteral("باربری");
    row[6] = QStringLiteral("رضا");
    row[11] = QStringLiteral("77");
    row[13] = qty;
    return row;
}

QString fRefusals(const QList<QVariantMap> &refused)
{
    QStringList lines;
    for (const QVariantMap &r : refused)
        lines << r.value(QStringLiteral("RNDocument")).toString() + QLatin1Char(':') +
                     r.value(QStringLiteral("DesError")).toString();
    return lines.join(u'|');
}

// One carriage row of an invoice through the server as the session's user: empty when saved.
QString fCarrySql(int invoice, int drecNo, const char *qty)
{
    // A stored row as read now, with its version.
    return QStringLiteral("SELECT Clr.SP_SaveInfoCarry('{\"DRecNo\": %1, \"RefRecNo\": %2, \"ManifestNo\": "
                          "\"9\", \"NameCompany\": \"باربری\", \"NameEmployee\": \"رضا\", \"RNObject\": 3, "
                          "\"RNScruple\": 101, \"PriValue\": \"%3\"}'::jsonb, NULL,"
                          " Main.Fun_RecordVersion('clr.infocarry', 1, ARRAY['%1']))")
        .arg(drecNo)
        .arg(invoice)
        .arg(QString::fromLatin1(qty));
}
} // namespace

// Purchase invoices and their shipments from workbooks, and the shipments of an invoice: bad rows named and
// left out while their invoices are made of the others, nothing of the invoice being entered lost, carriage
// all or nothing and held within the invoiced quantity for every writer, and the window's actions for a
// fresh first administrator.
class tst_BuyInvoiceImports : public QObject
{
    Q_OBJECT

    AdministratorSession session;

    int fSaved()
    {
        const int recNo =
            BuyDailyDocumentsData::fSave({{QStringLiteral("RecNo"), 0},
                                          {QStringLiteral("FiscalYear"), Session.FiscalYearStart},
                                          {QStringLiteral("DocumentDate"), QStringLiteral("1403/02/01")},
                                          {QStringLiteral("RNCellar"), 500},
                                          {QStringLiteral("IndexBase"), 1000},
                                          {QStringLiteral("IndexState"), 1}},
                                         QList<QVariantMap>{fLine(3, "5")})
                .RecNo;
        [&] { QVERIFY(recNo > 0); }();
        return recNo;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(PurchaseWindowSession::fOpenAsAdministrator(session));
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, FiscalYear, StartFiscalYear, "
            "EndFiscalYear) VALUES (92, 1, '1403', '1403/01/01', '1403/12/30');"
            "INSERT INTO Tbl_Main_FiscalYearNumber (Company, RecNo, StartFiscalYear, Automatic, StartNumber, "
            "EndNumber) VALUES (1, 91, '1403/01/01', 1, 1, 99999);"
            "INSERT INTO Tbl_Main_DocumentNumber (Company, RecNo, IndexDocument) VALUES (1, 91, 400);"
            "INSERT INTO Tbl_Clr_DefineScruple (RecNo, Company, NameScruple) VALUES (101, 1, 'عدد')"
            " ON CONFLICT DO NOTHING;"
            "INSERT INTO Tbl_Clr_DefineObject (Company, RecNo, CodeObject, NameObject, RNScruple, Each, "
            "Equal, Active, StylePrice) VALUES (1, 3, 'S1', 'پیچ', 101, 0, 0, 1, 1),"
            " (1, 4, 'S2', 'مهره', 101, 0, 0, 1, 1);"
            "INSERT INTO Tbl_Acc_DefineValuta (Company, RecNo, NameValuta) VALUES (1, 7, 'دلار');"
            "INSERT INTO Sal.Tbl_DefineService (Company, RecNo, ServiceCode, ServiceName, RNScruple, Active)"
            " VALUES (1, 60, 'SV1', 'نصب', 101, 1);"
            "INSERT INTO Tbl_Clr_DefineCellar (RecNo, Company, CodeCellar, NameCellar, CodeFormal)"
            " VALUES (500, 1, '500', 'انبار مرکزی', '001');"
            "INSERT INTO Tbl_Clr_DefineCellarKind (RecNo, Company, CodeKind, NameKind, IsAllCellar)"
            " VALUES (2, 1, '2', 'کالا', 0);"
            "INSERT INTO Tbl_Clr_CellarKind (RecNo, Company, RefCellar, RefKind) VALUES (1, 1, 500, 2);"
            "UPDATE Tbl_Clr_SetupDocuments SET KindCellar = '2', IndexBase = '1000', DefaultBase = '1000',"
            " StateFormal = '0' WHERE Company = 1 AND IndexKind = 1169")));
        QVERIFY(fRun(
            QStringLiteral("INSERT INTO Tbl_Clr_PermissionCellar (RecNo, Company, RNCellar, UserID, "
                           "ViewDocument, InsertDocument, ConfValue, NotConfValue, Show_Pricing, Active) "
                           "VALUES (1, 1, 500, %1, 1, 1, 1, 1, 1, 1)")
                .arg(Session.UserCode)));
        pAddUser(Carrier, QStringLiteral("حمل"), Password, {1251, 1252, 1253});
        // Another company's invoice with a row of the same item.
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (2, 'دو') ON CONFLICT DO "
            "NOTHING;"
            "INSERT INTO Tbl_Clr_DefineCellar (RecNo, Company, CodeCellar, NameCellar) VALUES (501, 2, "
            "'500', 'دو');"
            "INSERT INTO Tbl_Clr_HeadDocument (Company, RecNo, DocumentNo, FiscalYear, DocumentDate, DayNo, "
            "IndexDocument, RNCellar, IndexState) VALUES (2, 77001, 1, '1403/01/01', '1403/02/01', 1, 1169, "
            "501, 1)")));
        pAddUser(Reader, QStringLiteral("خواننده"), Password, {});
    }

    void init() { ScriptedResponder::clear(); }

    void cleanupTestCase() { session.pClose(); }

    // A workbook of two invoices, one with an unknown item and a service code given as goods: the good
    // invoice is made with its rows and rate, the other not, each bad row named; the rows of an invoice
    // being entered stay in the buffer. Then the made invoice's shipments from a second workbook: a
    // quantity above the invoiced refuses the whole workbook, a sound one is saved.
    void workbookOfRowsAndCarriage()
    {
        QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Clr_TempExportation (Company, UserID, Row, RNObject, "
                                    "Value) VALUES (1, %1, 1, 4, '3')")
                         .arg(Session.UserCode)));
        const QList<QVariantMap> rows = fWorkbook(
            ClrExcelImport::fDocumentColumns(),
            {fInvoiceRow(QStringLiteral("1"), QStringLiteral("S1"), QStringLiteral("4"),
                         QStringLiteral("250")),
             fInvoiceRow(QStringLiteral("1"), QStringLiteral("S2"), QStringLiteral("2"), QString()),
             fInvoiceRow(QStringLiteral("1"), QStringLiteral("SV1"), QStringLiteral("1"),
                         QStringLiteral("90"), QStringLiteral("2")),
             fInvoiceRow(QStringLiteral("2"), QStringLiteral("NOPE"), QStringLiteral("1"), QString()),
             fInvoiceRow(QStringLiteral("2"), QStringLiteral("S1"), QStringLiteral("x"), QString()),
             fInvoiceRow(QStringLiteral("2"), QStringLiteral("S2"), QStringLiteral("1"), QString(),
                         QStringLiteral("2"))});
        QCOMPARE(rows.size(), 6);
        QList<QVariantMap> refused;
        {
            TransactionScope transaction;
            refused = BuyInvoiceImports::fImportRows(500, rows);
            transaction.commit();
        }
        QCOMPARE(fRefusals(refused),
                 QStringLiteral("7:کالا نامعتبر است|8:مقدار نامعتبر است|9:کالا نامعتبر است"));
        QCOMPARE(
            fValue(QStringLiteral(
                "SELECT string_agg(coalesce(d.RNObject, d.RNService) || '/' || d.KindOfService || '=' || "
                "d.Value::float8, ',' ORDER BY d.Row)"
                " FROM Tbl_Clr_HeadDocument h JOIN Tbl_Clr_DetailDocument d ON"
                " d.RefRecNo = h.RecNo WHERE h.IndexDocument = 1169 AND h.DocumentDate ="
                " '1403/02/05'")),
            QStringLiteral("3/1=4,4/1=2,60/2=1"));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Clr_HeadDocument WHERE IndexDocument = 1169 "
                                       "AND DocumentDate = '1403/02/05'")),
                 QStringLiteral("1"));
        QCOMPARE(
            fValue(QStringLiteral("SELECT p.TotFactor::float8 FROM Tbl_Clr_DetailPrice p JOIN "
                                  "Tbl_Clr_DetailDocument d ON d.DRecNo = p.RefRecNo WHERE d.RNObject = 3 "
                                  "AND d.DDocumentDate = '1403/02/05' AND p.IndexKind = 2")),
            QStringLiteral("1000"));
        QCOMPARE(fValue(QStringLiteral("SELECT string_agg(RNObject || '=' || Value, ',') FROM "
                                       "Tbl_Clr_TempExportation WHERE UserID = ?"),
                        {Session.UserCode}),
                 QStringLiteral("4=3"));

        const QString number = fValue(QStringLiteral("SELECT DocumentNo FROM Tbl_Clr_HeadDocument WHERE "
                                                     "IndexDocument = 1169 AND DocumentDate = '1403/02/05'"));
        {
            TransactionScope transaction;
            refused = BuyInvoiceImports::fImportCarry(
                fWorkbook(ClrExcelImport::fCarryColumns(),
                          {fCarryRow(number, QStringLiteral("S1"), QStringLiteral("3")),
                           fCarryRow(number, QStringLiteral("S2"), QStringLiteral("5"))}));
            transaction.commit();
        }
        QCOMPARE(fRefusals(refused), QStringLiteral("5:مقدار نامعتبر است"));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Clr_InfoCarry")), QStringLiteral("0"));
        {
            TransactionScope transaction;
            refused = BuyInvoiceImports::fImportCarry(
                fWorkbook(ClrExcelImport::fCarryColumns(),
                          {fCarryRow(number, QStringLiteral("S1"), QStringLiteral("3")),
                           fCarryRow(number, QStringLiteral("S2"), QStringLiteral("2"))}));
            transaction.commit();
        }
        QCOMPARE(fRefusals(refused), QString());
        QCOMPARE(fValue(QStringLiteral("SELECT string_agg(RNObject || '=' || PriValue::float8, ',' ORDER BY "
                                       "RNObject) FROM Tbl_Clr_InfoCarry")),
                 QStringLiteral("3=3,4=2"));
        QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Clr_InfoCarry; DELETE FROM Tbl_Clr_TempExportation")));
    }

    // One bad row among good ones of an invoice keeps only itself out: the invoice is made of the others
    // (their prices and the header's accounts from its first sound row), the bad row reported alone.
    void workbookBadRowAmongGood_data()
    {
        QTest::addColumn<int>("bad");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("first row") << 0 << QStringLiteral("4:کالا نامعتبر است");
        QTest::newRow("middle row") << 1 << QStringLiteral("5:مقدار نامعتبر است");
        QTest::newRow("last row") << 2 << QStringLiteral("6:نرخ فاکتور نامعتبر است");
    }
    void workbookBadRowAmongGood()
    {
        QFETCH(int, bad);
        QFETCH(QString, refusal);
        const QString date = QStringLiteral("1403/03/0%1").arg(bad + 1);
        QList<QStringList> cells = {
            fInvoiceRow(QStringLiteral("11"), QStringLiteral("S1"), QStringLiteral("2"), QStringLiteral("300")),
            fInvoiceRow(QStringLiteral("11"), QStringLiteral("S2"), QStringLiteral("3"), QStringLiteral("100")),
            fInvoiceRow(QStringLiteral("11"), QStringLiteral("SV1"), QStringLiteral("1"), QStringLiteral("90"),
                        QStringLiteral("2"))};
        if (bad == 0) cells[0][11] = QStringLiteral("NOPE");
        if (bad == 1) cells[1][13] = QStringLiteral("x");
        if (bad == 2) cells[2][15] = QStringLiteral("نود");
        for (QStringList &row : cells)
            row[1] = date;
        const QList<QVariantMap> rows = fWorkbook(ClrExcelImport::fDocumentColumns(), cells);
        QCOMPARE(rows.size(), 3);
        QList<QVariantMap> refused;
        {
            TransactionScope transaction;
            refused = BuyInvoiceImports::fImportRows(500, rows);
            transaction.commit();
        }
        QCOMPARE(fRefusals(refused), refusal);
        const QStringList made = {QStringLiteral("3/1=2@600"), QStringLiteral("4/1=3@300"),
                                  QStringLiteral("60/2=1@90")};
        QStringList expected = made;
        expected.removeAt(bad);
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT count(DISTINCT h.RecNo) || ':' || string_agg(coalesce(d.RNObject, d.RNService) || "
                     "'/' || d.KindOfService || '=' || d.Value::float8 || '@' || coalesce((SELECT "
                     "trim_scale(p.TotFactor)::text FROM Tbl_Clr_DetailPrice p WHERE p.RefRecNo = d.DRecNo AND "
                     "p.IndexKind = 2), '-'), ',' ORDER BY d.Row) FROM Tbl_Clr_HeadDocument h JOIN "
                     "Tbl_Clr_DetailDocument d ON d.RefRecNo = h.RecNo WHERE h.IndexDocument = 1169 AND "
                     "h.DocumentDate = ?"),
                        {date}),
                 QStringLiteral("1:") + expected.join(u','));
    }

    // A row's other figures go into its price row: freight on the cost, the discount off it and off the
    // tax's base, the supplier's invoice number and date. A figure the costing refuses leaves its row
    // unpriced in its invoice, with the reason; an unknown currency refuses its row.
    void workbookFigures()
    {
        const auto row = [](const QString &no, const QList<std::pair<int, QString>> &cells) {
            QStringList r = fInvoiceRow(no, QStringLiteral("S1"), QStringLiteral("2"), QStringLiteral("500"));
            r[1] = QStringLiteral("1403/02/07");
            for (const auto &[column, value] : cells)
                r[column] = value;
            return r;
        };
        const QList<QVariantMap> rows =
            fWorkbook(ClrExcelImport::fDocumentColumns(),
                      {row(QStringLiteral("3"), {{17, QStringLiteral("100")},
                                                 {18, QStringLiteral("30")},
                                                 {21, QStringLiteral("10")},
                                                 {28, QStringLiteral("F-1")},
                                                 {29, QStringLiteral("1403/02/04")}}),
                       row(QStringLiteral("4"), {{19, QStringLiteral("150")}}),
                       row(QStringLiteral("5"), {{26, QStringLiteral("ناشناخته")}})});
        QList<QVariantMap> refused;
        {
            TransactionScope transaction;
            refused = BuyInvoiceImports::fImportRows(500, rows);
            transaction.commit();
        }
        QCOMPARE(fRefusals(refused),
                 QStringLiteral("5: در ردیف 5 خطاهای زیر وجود دارد: درصد تخفیف نامعتبر است. جمع کل نمی "
                                "تواند منفی باشد.|6:ارز نامعتبر است"));
        // Both invoices made, the second's row without a price.
        QCOMPARE(
            fValue(QStringLiteral("SELECT string_agg(d.Value::float8 || '/' || (SELECT count(*) FROM "
                                  "Tbl_Clr_DetailPrice p WHERE p.RefRecNo = d.DRecNo), ',' ORDER BY h.RecNo) "
                                  "FROM Tbl_Clr_HeadDocument h JOIN Tbl_Clr_DetailDocument d ON d.RefRecNo = "
                                  "h.RecNo WHERE h.DocumentDate = '1403/02/07'")),
            QStringLiteral("2/1,2/0"));
        QCOMPARE(
            fValue(QStringLiteral(
                "SELECT string_agg(format('%s|%s|%s|%s|%s|%s|%s', trim_scale(p.TotFactor), "
                "trim_scale(p.SumTot), trim_scale(p.CostCarry), trim_scale(p.RialDiscount), "
                "trim_scale(p.RialTax), p.FactorNo, p.FactorDate), ',') FROM Tbl_Clr_DetailPrice p JOIN "
                "Tbl_Clr_DetailDocument d ON d.DRecNo = p.RefRecNo WHERE d.DDocumentDate = '1403/02/07'")),
            QStringLiteral("1000|1070|100|30|97|F-1|1403/02/04"));
    }

    // A workbook invoice with freight and a currency: the sound row priced with them and put in the place
    // its code names; rows whose price does not hold (an item without a pricing method, a rate under one
    // rial, a discount above the amount) saved unpriced in the same invoice, each reported with its row; a
    // place the warehouse lacks refuses its row and so its invoice.
    void workbookRowsPricedOneByOne()
    {
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Clr_DefineObject (Company, RecNo, CodeObject, NameObject, RNScruple, Each, "
            "Equal, "
            "Active, StylePrice) VALUES (1, 5, 'S3', 'واشر', 101, 0, 0, 1, 0), (1, 6, 'S4', 'بست', 101, 0, "
            "0, 1, 1);"
            "INSERT INTO Tbl_Clr_PhysicalPlace (RecNo, Company, RNChild, RNCellar, CodePhysical, "
            "NamePhysical)"
            " VALUES (900, 1, 0, 500, 'P1', 'قفسه یک')")));
        const auto row = [](const QString &no, const QString &item, const QString &qty, const QString &rate,
                            const QList<std::pair<int, QString>> &cells = {}) {
            QStringList r = fInvoiceRow(no, item, qty, rate);
            r[1] = QStringLiteral("1403/02/09");
            for (const auto &[column, value] : cells)
                r[column] = value;
            return r;
        };
        const QList<QVariantMap> rows = fWorkbook(
            ClrExcelImport::fDocumentColumns(),
            {row(QStringLiteral("6"), QStringLiteral("S1"), QStringLiteral("2"), QStringLiteral("500"),
                 {{17, QStringLiteral("100")},
                  {24, QStringLiteral("40")},
                  {25, QStringLiteral("25")},
                  {26, QStringLiteral("دلار")},
                  {27, QStringLiteral("P1")}}),
             row(QStringLiteral("6"), QStringLiteral("S3"), QStringLiteral("1"), QStringLiteral("300")),
             row(QStringLiteral("6"), QStringLiteral("S2"), QStringLiteral("4"), QStringLiteral("0.5")),
             row(QStringLiteral("6"), QStringLiteral("S4"), QStringLiteral("1"), QStringLiteral("100"),
                 {{18, QStringLiteral("150")}}),
             row(QStringLiteral("7"), QStringLiteral("S1"), QStringLiteral("1"), QStringLiteral("100"),
                 {{27, QStringLiteral("NOPE")}})});
        QList<QVariantMap> refused;
        {
            TransactionScope transaction;
            refused = BuyInvoiceImports::fImportRows(500, rows);
            transaction.commit();
        }
        QCOMPARE(
            fRefusals(refused),
            QStringLiteral("5: در ردیف 5 خطاهای زیر وجود دارد: روش قیمت گذاری کالا مشخص نشده (در «انبار و "
                           "حسابداري انبار» → "
                           "«کالا» → «روشهاي قيمت گذاري» تعیین می شود)|"
                           "6: در ردیف 6 خطاهای زیر وجود دارد: نرخ ورودی باید برابر یا بیشتر از یک ریال باشد|"
                           "7: در ردیف 7 خطاهای زیر وجود دارد: جمع کل نمی تواند منفی باشد.|"
                           "8:محل فیزیکی نامعتبر است"));
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT count(DISTINCT h.RecNo) || ':' || string_agg(coalesce(d.RNObject, 0) "
                     "|| '=' || coalesce((SELECT format('%s/%s/%s/%s/%s', trim_scale(p.TotFactor), "
                     "trim_scale(p.SumTot), p.RefValuta, trim_scale(p.Valuta_Rate), "
                     "trim_scale(p.SumTotValuta)) FROM Tbl_Clr_DetailPrice p WHERE p.RefRecNo = "
                     "d.DRecNo AND p.IndexKind = 2), '-'), ',' ORDER BY d.Row) FROM "
                     "Tbl_Clr_HeadDocument h JOIN Tbl_Clr_DetailDocument d ON d.RefRecNo = "
                     "h.RecNo WHERE h.DocumentDate = '1403/02/09'")),
                 QStringLiteral("1:3=1000/1100/7/25/40,5=-,4=-,6=-"));
        QCOMPARE(
            fValue(QStringLiteral("SELECT d.RNPhysical FROM Tbl_Clr_DetailDocument d WHERE d.DDocumentDate "
                                  "= '1403/02/09' AND d.Row = 1")),
            QStringLiteral("900"));
    }

    // Actual prices of a confirmed invoice's rows from a workbook: the matched row priced through the
    // invoice's price save, an unmatched row and a row priced already named; without the pricing right
    // nothing at all.
    void pricesFromWorkbook()
    {
        const int recNo = fSaved();
        QCOMPARE(BuyDailyDocumentsData::fConfirm(recNo, 1), 2);
        QStringList priced(31), unknown(31);
        priced[0] = unknown[0] = QStringLiteral("1");
        priced[1] = unknown[1] = QStringLiteral("1403/02/06");
        priced[11] = QStringLiteral("S1");
        unknown[11] = QStringLiteral("S2");
        priced[13] = unknown[13] = QStringLiteral("5");
        priced[16] = unknown[16] = QStringLiteral("1500");
        // Its currency by name, the amount in it from the rate, and the exchange rate.
        priced[23] = QStringLiteral("6");
        priced[25] = QStringLiteral("50");
        priced[26] = QStringLiteral("دلار");
        const QList<QVariantMap> rows = fWorkbook(ClrExcelImport::fDocumentColumns(), {priced, unknown});
        QCOMPARE(fConnectAs(1, Reader, Password), QString());
        const QString refusedWhole =
            fUserMessage(QStringLiteral("SELECT * FROM dbo.SP_Buy_SavePriceFromExcell(?, 2, ?::jsonb)"),
                         {recNo, QStringLiteral("[{\"Row\": 4, \"CodeObject\": \"S1\", \"Qty\": \"5\", "
                                                "\"Amount\": \"1500\"}]")});
        QCOMPARE(fConnectAs(1, Session.UserCode, AdministratorSession::Password), QString());
        QVERIFY(!refusedWhole.isEmpty());
        QList<QVariantMap> refused;
        {
            TransactionScope transaction;
            refused = BuyInvoiceImports::fImportPrices(recNo, 2, rows);
            transaction.commit();
        }
        QCOMPARE(fRefusals(refused),
                 QStringLiteral("5: در ردیف 5 خطاهای زیر وجود دارد: ردیفی با این کالا و مقدار در سند نیست."));
        QCOMPARE(fValue(QStringLiteral("SELECT p.TotFactor::float8 || '/' || p.RateFactor::float8 FROM "
                                       "Tbl_Clr_DetailPrice p JOIN Tbl_Clr_DetailDocument d ON d.DRecNo = "
                                       "p.RefRecNo WHERE d.RefRecNo = ? AND p.IndexKind = 2"),
                        {recNo}),
                 QStringLiteral("1500/300"));
        QCOMPARE(fValue(QStringLiteral(
                            "SELECT concat_ws('/', p.RefValuta, trim_scale(p.SumTotValuta), "
                            "trim_scale(p.Valuta_Rate)) FROM Tbl_Clr_DetailPrice p JOIN "
                            "Tbl_Clr_DetailDocument d ON d.DRecNo = p.RefRecNo WHERE d.RefRecNo = ? AND "
                            "p.IndexKind = 2"),
                        {recNo}),
                 QStringLiteral("7/30/50"));
        const int state =
            fValue(QStringLiteral("SELECT IndexState FROM Tbl_Clr_HeadDocument WHERE RecNo = ?"), {recNo})
                .toInt();
        {
            TransactionScope transaction;
            refused = BuyInvoiceImports::fImportPrices(recNo, state, rows.mid(0, 1));
            transaction.commit();
        }
        QCOMPARE(fRefusals(refused),
                 QStringLiteral("4: در ردیف 4 خطاهای زیر وجود دارد: ردیف سند قیمت واقعی دارد."));
    }

    // The pricing window offers the workbook on a row without its actual price, and after the import shows
    // the row priced, the action then off.
    void pricingWindowImport()
    {
        const int recNo = fSaved();
        QCOMPARE(BuyDailyDocumentsData::fConfirm(recNo, 1), 2);
        TForm_Buy_BuyDailyDocuments window(session.mainWindow.get());
        window.pManageForm(1169);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.vTag = 1;
        window.ADO_HeadDocument.locate({QStringLiteral("RecNo")}, {recNo});
        window.AclSearchExecute();
        TForm_Buy_BuyDailyPrice form(&window);
        form.show();
        QVERIFY(form.width() <= 1366 && form.height() <= 768 - 32);
        QVERIFY(form.AclImportFromExcel->isEnabled());
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("prices.xlsx"));
        XlsxWorkbook book;
        XlsxSheet sheet;
        sheet.setValue(3, 0, QStringLiteral("1"));
        sheet.setValue(3, 1, QStringLiteral("1403/02/06"));
        sheet.setValue(3, 11, QStringLiteral("S1"));
        sheet.setValue(3, 13, QStringLiteral("5"));
        sheet.setValue(3, 15, QStringLiteral("40"));
        book.sheets << sheet;
        QString error;
        QVERIFY(fWriteXlsx(path, book, error));
        ScriptedResponder::queueAnswer(QStringLiteral("No"));
        ScriptedResponder::queueAnswer(path);
        form.AclImportFromExcel->trigger();
        QCOMPARE(
            fValue(QStringLiteral("SELECT p.TotFactor::float8 FROM Tbl_Clr_DetailPrice p JOIN "
                                  "Tbl_Clr_DetailDocument d ON d.DRecNo = p.RefRecNo WHERE d.RefRecNo = ? "
                                  "AND p.IndexKind = 2"),
                   {recNo}),
            QStringLiteral("200"));
        QCOMPARE(form.MyEdit_TotFactor->text().remove(u','), QStringLiteral("200"));
        QVERIFY(!form.AclImportFromExcel->isEnabled());
    }

    // The shipments of an invoice as a user role: each verb its right, direct writes refused.
    void carriageRights_data()
    {
        QTest::addColumn<int>("user");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("passes");
        QTest::newRow("new without 1251") << int(Reader) << QStringLiteral("new") << false;
        QTest::newRow("new with 1251") << int(Carrier) << QStringLiteral("new") << true;
        QTest::newRow("edit without 1252") << int(Reader) << QStringLiteral("edit") << false;
        QTest::newRow("edit with 1252") << int(Carrier) << QStringLiteral("edit") << true;
        QTest::newRow("delete without 1253") << int(Reader) << QStringLiteral("delete") << false;
        QTest::newRow("delete with 1253") << int(Carrier) << QStringLiteral("delete") << true;
        QTest::newRow("direct insert") << int(Carrier) << QStringLiteral("insert") << false;
        QTest::newRow("direct update") << int(Carrier) << QStringLiteral("update") << false;
        QTest::newRow("another company's invoice") << int(Carrier) << QStringLiteral("other") << false;
        QTest::newRow("import of carriage with 1251")
            << int(Carrier) << QStringLiteral("carryimport") << true;
        QTest::newRow("import of carriage without 1251")
            << int(Reader) << QStringLiteral("carryimport") << false;
        QTest::newRow("import of invoices without 2147")
            << int(Carrier) << QStringLiteral("rowimport") << false;
    }
    void carriageRights()
    {
        QFETCH(int, user);
        QFETCH(QString, sql);
        QFETCH(bool, passes);
        const int invoice = fSaved();
        QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Clr_InfoCarry")));
        QCOMPARE(fUserMessage(fCarrySql(invoice, 0, "1")), QString());
        const int drecNo = fValue(QStringLiteral("SELECT max(DRecNo) FROM Tbl_Clr_InfoCarry")).toInt();
        // A row with its carriage already is passed over by the import: none for that case.
        if (sql == QLatin1String("carryimport"))
            QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Clr_InfoCarry")));
        QCOMPARE(fConnectAs(1, user, Password), QString());
        const QHash<QString, QString> statements{
            {QStringLiteral("new"), fCarrySql(invoice, 0, "1")},
            {QStringLiteral("edit"), fCarrySql(invoice, drecNo, "2")},
            {QStringLiteral("delete"), QStringLiteral("SELECT Clr.SP_DeleteInfoCarry(%1)").arg(drecNo)},
            {QStringLiteral("insert"),
             QStringLiteral("INSERT INTO Tbl_Clr_InfoCarry (Company, DRecNo, IndexType, RefRecNo, PriValue) "
                            "VALUES (1, 99999, 1, %1, 1)")
                 .arg(invoice)},
            {QStringLiteral("update"),
             QStringLiteral("UPDATE Tbl_Clr_InfoCarry SET PriValue = 50 WHERE DRecNo = %1").arg(drecNo)},
            {QStringLiteral("other"), fCarrySql(77001, 0, "1")},
            {QStringLiteral("carryimport"),
             QStringLiteral(
                 "SELECT * FROM dbo.SP_Clr_SaveCarryFromExcell(1169, '[{\"Row\": 4, \"DocumentNo\": "
                 "\"%1\", \"DocumentDate\": \"1403/02/01\", \"CodeCellar\": \"500\", "
                 "\"CodeObject\": \"S1\", \"NameCompany\": \"x\", \"NameEmployee\": \"y\", \"ManifestNo\": "
                 "\"1\", "
                 "\"PriValue\": \"1\"}]'::jsonb)")
                 .arg(fValue(QStringLiteral("SELECT DocumentNo FROM Tbl_Clr_HeadDocument WHERE RecNo = ?"),
                             {invoice}))},
            {QStringLiteral("rowimport"),
             QStringLiteral(
                 "SELECT * FROM dbo.SP_Buy_SaveInvoiceFromExcell('1403/01/01', 500, '[{\"Row\": 4, "
                 "\"NoDetection\": \"1\", \"DateDetection\": \"1403/02/05\", \"CodeObject\": "
                 "\"S1\", \"Qty\": \"1\"}]'::jsonb)")}};
        QString refusedRow;
        const QString message = fUserMessage(statements.value(sql), {}, &refusedRow);
        QCOMPARE(fConnectAs(1, Session.UserCode, AdministratorSession::Password), QString());
        // The imports name a refused row in their result instead of failing.
        QCOMPARE(message.isEmpty() && !(sql.endsWith(QLatin1String("import")) && !refusedRow.isEmpty()),
                 passes);
        QVERIFY(fValue(QStringLiteral("SELECT coalesce(max(PriValue), 0)::float8 FROM Tbl_Clr_InfoCarry"))
                    .toDouble() <= 5);
    }

    // Two shipments saved at once that fit alone but not together: the later waits for the earlier and is
    // refused.
    void carriedWithinInvoicedUnderTheLock()
    {
        const int invoice = fSaved();
        QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Clr_InfoCarry")));
        const QString second = fSecondOfTwoSessions(fCarrySql(invoice, 0, "3"), fCarrySql(invoice, 0, "3"),
                                                    Carrier, Carrier, Password);
        QVERIFY2(second.contains(QStringLiteral("تعداد حمل شده نامعتبر مي باشد.")), qPrintable(second));
        QCOMPARE(fValue(QStringLiteral("SELECT sum(PriValue)::float8 FROM Tbl_Clr_InfoCarry")),
                 QStringLiteral("3"));
        QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Clr_InfoCarry")));
    }

    // A fresh first administrator reaches the three actions on the invoice window; the shipments only for a
    // stored invoice shown. The guides go into the user's folder and are opened.
    void windowActions()
    {
        const int recNo = fSaved();
        TForm_Buy_BuyDailyDocuments window(session.mainWindow.get());
        window.pManageForm(1169);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(window.width() <= 1366 && window.height() <= 768 - 32);
        auto *carry = window.findChild<QAction *>(QStringLiteral("AclInfoCarry"));
        QVERIFY(carry && window.findChild<QAction *>(QStringLiteral("AclImportFromExcel")) &&
                window.findChild<QAction *>(QStringLiteral("AclImportCarryFromExcel")));
        window.vTag = 1;
        window.ADO_HeadDocument.locate({QStringLiteral("RecNo")}, {recNo});
        window.AclSearchExecute();
        window.PageControl_Main->setCurrentWidget(window.TabSheet_Detail);
        QVERIFY(carry->isEnabled());
        carry->trigger();
        QVERIFY2(ScriptedResponder::shownSummaries().join(u'|').contains(QStringLiteral("مشخصات حمل")),
                 qPrintable(ScriptedResponder::shownSummaries().join(u'|')));

        // The rows' workbook through the action: its guide first, then a workbook with a bad row.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("rows.xlsx"));
        {
            XlsxWorkbook book;
            XlsxSheet sheet;
            const QList<QStringList> rows{
                fInvoiceRow(QStringLiteral("7"), QStringLiteral("S1"), QStringLiteral("1"),
                            QStringLiteral("10")),
                fInvoiceRow(QStringLiteral("8"), QStringLiteral("ZZ"), QStringLiteral("1"), QString())};
            for (int r = 0; r < rows.size(); ++r)
                for (int c = 0; c < rows[r].size(); ++c)
                    if (!rows[r][c].isEmpty()) sheet.setValue(3 + r, c, rows[r][c]);
            book.sheets << sheet;
            QString error;
            QVERIFY(fWriteXlsx(path, book, error));
        }
        ScriptedResponder::clear();
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        ScriptedResponder::queueAnswer(path);
        window.findChild<QAction *>(QStringLiteral("AclImportFromExcel"))->trigger();
        QString guide;
        QString outcome;
        for (const ShownDialog &d : ScriptedResponder::shown()) {
            if (d.kind == QLatin1String("OpenFile")) guide = d.text;
            if (d.kind == QLatin1String("MyDialog")) outcome = d.text + d.detail;
        }
        QVERIFY2(guide.startsWith(fTempFilesFolder()) && QFileInfo::exists(guide), qPrintable(guide));
        XlsxWorkbook book;
        QString error;
        QVERIFY(fReadXlsx(guide, book, error));
        QCOMPARE(book.sheets.first().value(2, 11).toString(), QStringLiteral("کد کالا"));
        QVERIFY2(outcome.contains(QStringLiteral("شماره ردیف: 5")) &&
                     outcome.contains(QStringLiteral("کالا نامعتبر است")),
                 qPrintable(outcome));
        // The good invoice is made beside the one of the first workbook; the bad one is not.
        QCOMPARE(
            fValue(QStringLiteral("SELECT count(*) FROM Tbl_Clr_HeadDocument WHERE IndexDocument = 1169 AND "
                                  "DocumentDate = '1403/02/05' AND RNCellar = 500")),
            QStringLiteral("2"));
    }
};

QTEST_MAIN(tst_BuyInvoiceImports)
#include "tst_buyinvoiceimports.moc"
