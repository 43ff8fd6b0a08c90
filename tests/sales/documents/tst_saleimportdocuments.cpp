#include "SaleDocumentTestData.h"
#include "TestDatabase.h"
#include "TwoSessions.h"
#include "UserRoles.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "data/Unit_TransferFile.h"
#include "data/Unit_XlsxWriter.h"
#include "documents/Unit_Sal_DocumentTransfer.h"
#include "documents/Unit_Sal_ImportDocuments.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
constexpr int Clerk = 3;    // may enter documents of process 1's invoice form 20
constexpr int Second = 5;   // another such clerk
constexpr int Viewer = 6;   // may only view them
constexpr int Stranger = 4; // a clerk of company 2
constexpr int Blind = 7;    // may view them, without the amounts right

// Company 1: items "1001" and "1002" (unit 101), service "01", warehouse "101", customers "100" (group 2,
// code "01") and "102" (no group), the invoice form 20 of process 1 numbered automatically, a declared price
// of 1500 for item "1002", the clerks' rights.
const QString Fixture = QStringLiteral(
    "INSERT INTO Tbl_Acc_DefineValuta (Company, RecNo, NameValuta, CodeValuta, CodeFormal) VALUES"
    " (1, 1, 'ریال', 1, '01'), (1, 2, 'دلار', 2, '02');"
    "INSERT INTO Tbl_Clr_DefineObject (RecNo, Company, CodeObject, NameObject, RNScruple, StylePrice) VALUES"
    " (1, 1, '1001', 'پیچ', 101, 1), (2, 1, '1002', 'مهره', 101, 1);"
    "INSERT INTO Sal.Tbl_DefineService (Company, RecNo, ServiceCode, ServiceName, RNScruple)"
    " VALUES (1, 5, '01', 'نصب', 101);"
    "INSERT INTO Tbl_Clr_DefineCellar (RecNo, Company, CodeCellar, NameCellar, CodeFormal, Active, IsAmani)"
    " VALUES (500, 1, '101', 'انبار الف', '001', 1, 0);"
    "INSERT INTO Sal.Tbl_DefineCustomer (Company, RecNo, CustomerCode, IsActive) VALUES (1, 100, '100', 1),"
    " (1, 102, '102', 1);"
    "INSERT INTO Sal.Tbl_GroupCustomerDetail (Company, RecNo, RefGroup, RefCustomer) VALUES (1, 1, 2, 100);"
    "INSERT INTO Sal.Tbl_DefineForm (Company, RecNo, FormCode, FormName, IndexKind, IndexSpecial, Cellar,"
    " ReceiptMethod) VALUES (1, 20, '20', 'فاکتور', 3001, 2, 1, 1);"
    "INSERT INTO Sal.Tbl_DefineProcess (Company, RecNo, ProcessCode, ProcessName, IsActive)"
    " VALUES (1, 1, 'P1', 'فروش', 1);"
    "INSERT INTO Sal.Tbl_ProcessForm (Company, RecNo, RefProcess, RefForm, Priority, Conf) VALUES"
    " (1, 1, 1, 20, 1, 1);"
    "INSERT INTO Sal.Tbl_DocumentNo (Company, RecNo, RefForm, StartFiscalYear, MinNo, MaxNo, Automatic, Date)"
    " VALUES (1, 1, 20, '1403/01/01', 1, 99999, 1, 0);"
    "INSERT INTO Sal.Tbl_ProcessAccess (Company, RecNo, RefProcess, RefForm, RefUser, IsView, IsInsert, "
    "IsEdit, IsDelete, ShowDoc, IsOK, IsNotOK) VALUES (1, 1, 1, 20, 3, 1, 1, 1, 1, 1, 1, 1),"
    " (1, 2, 1, 20, 5, 1, 1, 1, 1, 1, 1, 1), (1, 3, 1, 20, 6, 1, 0, 0, 0, 1, 0, 0),"
    " (1, 4, 1, 20, 7, 1, 0, 0, 0, 1, 0, 0);"
    "INSERT INTO Tbl_Clr_PermissionCellar (RecNo, Company, RNCellar, UserID, ViewDocument, InsertDocument,"
    " ConfValue, NotConfValue, Pricing, Del_Pricing, Show_Pricing, Active)"
    " SELECT row_number() OVER (), 1, 500, u, 1, 1, 0, 0, 0, 0, 0, 1 FROM unnest(ARRAY[3, 5, 6]) u;"
    "INSERT INTO Sal.Tbl_HeadSalePrice (Company, RecNo, FiscalYear, DocumentNo, StartDate, RefValuta,"
    " RefIssuant, IndexStatus) VALUES (1, 60, '1403/01/01', 1, '1403/01/10', 1, 3, 1);"
    "INSERT INTO Sal.Tbl_DetailSalePrice (Company, DRecNo, RefRecNo, Row, KindOfService, RefObject,"
    " RefScruple, LowQty, HighQty, Rate, IndexTypePrice) VALUES (1, 601, 60, 1, 1, 2, 101, 1, 100, 1500, 2);"
    "UPDATE Sal.Tbl_HeadSalePrice SET IndexStatus = 2 WHERE RecNo = 60;");

// An optional row discount "108" of 5 % on every row of 1403, not definitive.
const QString Factors = QStringLiteral(
    "INSERT INTO Sal.Tbl_DefineGroupBelong (Company, RecNo, GroupCode, GroupName, IndexEffectType,"
    " IndexDistrictSale) VALUES (1, 1, '1', 'تخفیفات', 2, 4);"
    "INSERT INTO Sal.Tbl_DefineBelong (Company, RecNo, RefGroup, BelongCode, BelongName, CalOrdering,"
    " IndexBelongType, IndexCalType, IndexDocumentUse, IndexCost, IndexAmountType, IndexRelation, IndexValue,"
    " IndexSpecial, IsActive) VALUES (1, 31, 1, '108', 'تخفیف ردیف', 1, 2, 2, 2, 1, 2, 1, 2, 1, 1);"
    "INSERT INTO Sal.Tbl_HeadClause (Company, RecNo, RefBelong, StartDate, EndDate, IndexTypeBase) VALUES"
    " (1, 311, 31, '1403/01/01', '1403/12/30', 2);"
    "INSERT INTO Sal.Tbl_DetailClause (Company, DRecNo, RefRecNo, RefObject, KindOfService, RefScruple)"
    " VALUES (1, 3111, 311, NULL, NULL, NULL);"
    "INSERT INTO Sal.Tbl_DetailStepwise (Company, RecNo, RefDRecNo, Low, High, EachBelong, Amount, RefCellar,"
    " RefObject, KindOfService, RefScruple) VALUES (1, 31111, 3111, 1, 999999999999, 1, 5, NULL, NULL, NULL,"
    " NULL);");

const QString Clear = QStringLiteral(
    "UPDATE Sal.Tbl_DefineCustomer SET IsActive = 1; UPDATE Sal.Tbl_DocumentNo SET Automatic = 1;");

// A sheet row: number, date, customer, then what differs from a row of 2 of item "1001" at 1000 in
// warehouse "101", sale centre, method and site "01".
QStringList fRow(const QString &no, const QString &date, const QString &customer,
                 const QMap<int, QString> &changes = {})
{
    QStringList row(24);
    row[0] = no;
    row[1] = date;
    row[2] = customer;
    row[6] = QStringLiteral("101");
    row[9] = row[10] = row[11] = QStringLiteral("01");
    row[12] = QStringLiteral("1");
    row[14] = QStringLiteral("1001");
    row[16] = QStringLiteral("2");
    row[17] = QStringLiteral("1000");
    for (auto it = changes.cbegin(); it != changes.cend(); ++it)
        row[it.key()] = it.value();
    return row;
}

// Two documents: number 7 with two rows (the second without a price, so the declared one), number 8 with
// a service row.
const QList<QStringList> Good{
    fRow(QStringLiteral("7"), QStringLiteral("1403/02/01"), QStringLiteral("100"),
         {{20, QStringLiteral("  دو  بسته ")}}),
    fRow(QStringLiteral("7"), QStringLiteral("1403/02/01"), QStringLiteral("100"),
         {{14, QStringLiteral("1002")}, {16, QStringLiteral("3")}, {17, QStringLiteral("0")}}),
    fRow(QStringLiteral("8"), QStringLiteral("1403/02/01"), QStringLiteral("100"),
         {{12, QStringLiteral("2")}, {14, QStringLiteral("01")}, {17, QStringLiteral("۲,۵۰۰")}})};

// The workbook of the rows below three heading rows, in the folder; its path.
QString fWorkbook(const QTemporaryDir &dir, const QList<QStringList> &rows, const QString &name)
{
    XlsxWorkbook book;
    XlsxSheet sheet;
    sheet.name = QStringLiteral("Sheet1");
    for (int column = 0; column < 24; ++column)
        sheet.setValue(2, column, SaleImport::fColumnCaptions().at(column));
    for (int r = 0; r < rows.size(); ++r)
        for (int column = 0; column < rows[r].size(); ++column)
            if (!rows[r][column].isEmpty()) sheet.setValue(3 + r, column, rows[r][column]);
    book.sheets << sheet;
    const QString path = dir.filePath(name);
    QString error;
    if (!fWriteXlsx(path, book, error)) qWarning() << error;
    return path;
}

// The rows as the import reads them from a workbook.
QList<QVariantMap> fRead(const QList<QStringList> &rows)
{
    QTemporaryDir dir;
    QList<QVariantMap> read;
    QString error;
    if (!SaleImport::fReadWorkbook(fWorkbook(dir, rows, QStringLiteral("book.xlsx")), read, error))
        qWarning() << error;
    return read;
}

// The refusals as "row:text", or the error in angle brackets.
QString fOutcome(const QList<QStringList> &rows, int process = 1, int form = 20)
{
    try {
        const SaleImport::Outcome outcome = SaleImport::fImport(process, form, fRead(rows));
        QStringList refused;
        for (const QVariantMap &r : outcome.refused)
            refused << r.value(QStringLiteral("row")).toString() + u':' +
                           r.value(QStringLiteral("text")).toString().trimmed();
        return refused.isEmpty() ? QStringLiteral("saved %1").arg(outcome.saved.size())
                                 : refused.join(QStringLiteral(" | "));
    } catch (const SqlError &error) {
        return u'<' +
               error.text.section(u'\n', 0, 0).remove(QRegularExpression(QStringLiteral("^[A-Z]+:\\s+"))) +
               u'>';
    }
}

QString fDocuments()
{
    return fValue(QStringLiteral("SELECT count(*) FROM Sal.Tbl_HeadDocument"));
}

// The import's call for a second session.
QString fImportSql(const QList<QStringList> &rows)
{
    QJsonArray array;
    for (const QVariantMap &row : fRead(rows))
        array.append(QJsonObject::fromVariantMap(row));
    return QStringLiteral("SELECT Sal.SP_SaveDocumentFromExcell(1, 20, '1403/01/01', %1::jsonb)")
        .arg(fQuoted(QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact))));
}

// The documents in key order.
QList<int> fRecNos()
{
    QList<int> recNos;
    for (const QString &recNo :
         fValue(
             QStringLiteral("SELECT string_agg(RecNo::text, ',' ORDER BY RecNo) FROM Sal.Tbl_HeadDocument"))
             .split(u',', Qt::SkipEmptyParts))
        recNos << recNo.toInt();
    return recNos;
}

// The received documents as "saved N, skipped M", the refusals as in fOutcome, or the files' refusal.
QString fReceived(const QString &folder, bool factors = false)
{
    try {
        QString error;
        const SaleImport::Outcome outcome = SaleTransfer::fReceiveDocuments(1, 20, folder, error, factors);
        if (!error.isEmpty()) return u'[' + error + u']';
        QStringList refused;
        for (const QVariantMap &r : outcome.refused)
            refused << r.value(QStringLiteral("row")).toString() + u':' +
                           r.value(QStringLiteral("text")).toString().trimmed();
        return refused.isEmpty() ? QStringLiteral("saved %1, skipped %2")
                                       .arg(outcome.saved.size())
                                       .arg(outcome.skipped.size())
                                 : refused.join(QStringLiteral(" | "));
    } catch (const SqlError &error) {
        return u'<' + error.text.section(u'\n', 0, 0) + u'>';
    }
}
} // namespace

// Sale documents from a workbook: read as data, made through the sale save, all or none, each workbook
// document once.
class tst_SaleImportDocuments : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        SaleDocumentTestData::pCreateDatabase();
        QVERIFY(fRun(SaleDocumentTestData::TwoCompanies + SaleDocumentTestData::CentreMethodSite +
                     SaleDocumentTestData::CustomerGroups + Fixture + Factors));
        pAddUser(Clerk, QStringLiteral("فروشنده"), Password, {3341});
        pAddUser(Second, QStringLiteral("فروشنده دوم"), Password, {3341});
        pAddUser(Viewer, QStringLiteral("بیننده"), Password, {3341});
        pAddUser(Stranger, QStringLiteral("فروشنده دیگر"), Password, {3341}, 2);
        pAddUser(Blind, QStringLiteral("بدون مبالغ"), Password);
    }

    void cleanupTestCase() { SaleDocumentTestData::pDropDatabase(); }

    void init()
    {
        pRestoreInstallation();
        QVERIFY(fRun(SaleDocumentTestData::ClearDocuments + Clear));
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
    }

    // Rows 1 to 3 are headings, the data ends at the first row without a number or a date, codes lose
    // their blanks and the description keeps its own.
    void readsTheSheet()
    {
        QList<QStringList> rows = Good;
        rows[0][14] = QStringLiteral(" 10\t01 ");
        rows.insert(2, fRow(QStringLiteral("9"), QString(), QStringLiteral("100")));
        const QList<QVariantMap> read = fRead(rows);
        QCOMPARE(read.size(), 2);
        QCOMPARE(read[0].value(QStringLiteral("Row")).toInt(), 4);
        QCOMPARE(read[0].value(QStringLiteral("CodeObject")).toString(), QStringLiteral("1001"));
        QCOMPARE(read[0].value(QStringLiteral("Des")).toString(), QStringLiteral("دو  بسته"));
        QVERIFY(!read[0].contains(QString()));
        QCOMPARE(fRead({fRow(QString(), QStringLiteral("1403/02/01"), QStringLiteral("100"))}).size(), 0);
        // The template offered holds its captions only.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("template.xlsx"));
        QString error;
        QVERIFY2(SaleImport::fWriteTemplate(path, error), qPrintable(error));
        QList<QVariantMap> read2;
        QVERIFY2(SaleImport::fReadWorkbook(path, read2, error), qPrintable(error));
        QCOMPARE(read2.size(), 0);
    }

    // One document per number and date, through the save: numbered in the form's series, the declared
    // price where the row has none, Persian digits read; the same workbook again makes nothing.
    void importsOnce()
    {
        QCOMPARE(fOutcome(Good), QStringLiteral("saved 2"));
        QCOMPARE(
            fValue(QStringLiteral(
                "SELECT string_agg(concat_ws(' ', h.DocumentNo, h.RefCustomer, h.RefGroupCustomer, "
                "h.IssuantID,"
                " h.IndexStatus, (SELECT string_agg(concat_ws(':', d.RNObject, trim_scale(d.Qty),"
                " trim_scale(d.Rate), coalesce(d.RefSalePrice::text, ''), coalesce(d.Des, '')), ',' ORDER BY "
                "d.Row) FROM Sal.Tbl_DetailDocument d"
                " WHERE d.RefRecNo = h.RecNo)), ' | ' ORDER BY h.DocumentNo) FROM Sal.Tbl_HeadDocument h")),
            QStringLiteral("1 100 2 3 1 1:2:1000::دو  بسته,2:3:1500:601: | 2 100 2 3 1 5:2:2500::"));
        QCOMPARE(fOutcome(Good), QStringLiteral("5:این سند قبلا از اکسل وارد شده است | "
                                                "6:این سند قبلا از اکسل وارد شده است"));
        QCOMPARE(fDocuments(), QStringLiteral("2"));
        // A document deleted may be taken again.
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral("DELETE FROM Sal.Tbl_HeadDocument WHERE DocumentNo = 2")));
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        QCOMPARE(fOutcome({Good[2]}), QStringLiteral("saved 1"));
    }

    void refusesWhole_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("unknown customer") << 2 << "999"
                                          << "6:در سند شماره 8 مشتری وارد نشده";
        QTest::newRow("customer in no group") << 2 << "102"
                                              << "6:گروه مشتری نامعتبر است";
        QTest::newRow("unknown sale method") << 10 << "77"
                                             << "6:نحوه فروش نامعتبر است";
        QTest::newRow("unknown item") << 14 << "1001'); DELETE FROM Sal.Tbl_HeadDocument; --"
                                      << "6:کالا/خدمات نامعتبر است";
        QTest::newRow("no quantity") << 16 << "0"
                                     << "6:مقدار وارد نشده";
        QTest::newRow("negative price") << 17 << "-5"
                                        << "6:نرخ وارد نشده";
        QTest::newRow("not a number") << 16 << "2;1"
                                      << "6:مقدار عددی نامعتبر است";
        QTest::newRow("bad kind") << 12 << "3"
                                  << "6:توع خدمات  نامعتبر است  کالا/خدمات نامعتبر است";
        QTest::newRow("bad date") << 1 << "1403/13/40"
                                  << "6:تاریخ وارد شده نامعتبر است.";
        QTest::newRow("outside the year") << 1 << "1404/02/01"
                                          << "6:تاریخ ورودی باید در محدوده سال مالی باشد.";
        QTest::newRow("unknown currency") << 18 << "یورو"
                                          << "6:ارز نامعتبر است";
    }

    // A bad row refuses the workbook with its sheet row and nothing is written, the good documents before
    // it neither; every refusal is named.
    void refusesWhole()
    {
        QFETCH(int, column);
        QFETCH(QString, value);
        QFETCH(QString, refusal);
        QList<QStringList> rows = Good;
        rows[2][column] = value;
        QCOMPARE(fOutcome(rows), refusal);
        QCOMPARE(fDocuments(), QStringLiteral("0"));
        // Refused again the same way: the first try left nothing behind.
        QCOMPARE(fOutcome(rows), refusal);
        QCOMPARE(fDocuments(), QStringLiteral("0"));
    }

    // What the typed save refuses, the import refuses too, with the row the save named.
    void savesRules()
    {
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral("UPDATE Sal.Tbl_DefineCustomer SET IsActive = 0 WHERE RecNo = 100; "
                                    "UPDATE Sal.Tbl_DocumentNo SET Automatic = 0")));
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        const QString inactive = fOutcome(Good);
        QVERIFY2(inactive.startsWith(QStringLiteral("5:")) && inactive.contains(QStringLiteral(" | 6:")),
                 qPrintable(inactive));
        QCOMPARE(fDocuments(), QStringLiteral("0"));
        // Numbered by hand: the workbook's number is the document's, one out of range is refused.
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral("UPDATE Sal.Tbl_DefineCustomer SET IsActive = 1")));
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        QList<QStringList> rows{Good[2]};
        rows[0][0] = QStringLiteral("100000");
        QCOMPARE(fOutcome(rows).section(u':', 0, 0), QStringLiteral("4"));
        QCOMPARE(fOutcome({Good[2]}), QStringLiteral("saved 1"));
        QCOMPARE(fValue(QStringLiteral("SELECT string_agg(DocumentNo::text, ',') FROM Sal.Tbl_HeadDocument")),
                 QStringLiteral("8"));
    }

    // Rights are the session user's: one who may not enter the form's documents, or of another company,
    // makes none; nobody writes the origins by hand.
    void rights()
    {
        QCOMPARE(fConnectAs(1, Viewer, Password), QString());
        // The process's refusal, naming the user, form and process (its wording held by
        // tst_SaleDocumentSave).
        QString refusal;
        fUserMessage(QStringLiteral("SELECT Sal.Fun_ProcessRightRefusal(1, 20, 'insert')"), {}, &refusal);
        QVERIFY(refusal.contains(QStringLiteral("«دسترسي کاربران»")));
        QCOMPARE(fOutcome(Good), u'<' + refusal + u'>');
        QCOMPARE(fConnectAs(2, Stranger, Password), QString());
        QCOMPARE(fOutcome(Good), QStringLiteral("<شما مجوز دسترسی به این قسمت را ندارید>"));
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        QCOMPARE(fOutcome(Good), QStringLiteral("saved 2"));
        QCOMPARE(fUserMessage(QStringLiteral("INSERT INTO Sal.Tbl_DocumentOrigin (Company, Origin, "
                                             "SourceKey, RefRecNo) SELECT Company, "
                                             "'xlsx', 'x', RecNo FROM Sal.Tbl_HeadDocument LIMIT 1"))
                     .isEmpty(),
                 false);
        QCOMPARE(fUserMessage(QStringLiteral("DELETE FROM Sal.Tbl_DocumentOrigin")).isEmpty(), false);
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Sal.Tbl_DocumentOrigin")), QStringLiteral("2"));
        QCOMPARE(fOutcome(Good).count(QStringLiteral("قبلا از اکسل")), 2);
    }

    // The same workbook taken by two clerks at once: the second waits and then finds the first's documents.
    void twoSessionsOnce()
    {
        pRestoreInstallation();
        const QString sql = fImportSql({Good[2]});
        QCOMPARE(fSecondOfTwoSessions(sql, sql, Clerk, Second, Password), QStringLiteral("saved"));
        QCOMPARE(fDocuments(), QStringLiteral("1"));
    }

    // Documents sent as transfer files come back as new documents by their codes, with their prices
    // exactly; the same files again make none; another company's clerk sends nothing of this one.
    void transferOnce()
    {
        QCOMPARE(fOutcome(Good), QStringLiteral("saved 2"));
        QTemporaryDir dir;
        QString error;
        QCOMPARE(SaleTransfer::fSendDocuments(fRecNos(), dir.path(), error).size(), 2);
        QCOMPARE(error, QString());
        QCOMPARE(fReceived(dir.path()), QStringLiteral("saved 2, skipped 0"));
        const QString rows =
            QStringLiteral("SELECT string_agg(concat_ws(':', d.RNObject, trim_scale(d.Qty), "
                           "trim_scale(d.Rate), d.RNCellar), ','"
                           " ORDER BY d.Row) FROM Sal.Tbl_DetailDocument d WHERE d.RefRecNo = %1");
        const QList<int> all = fRecNos();
        QCOMPARE(all.size(), 4);
        QCOMPARE(fValue(rows.arg(all[2])), fValue(rows.arg(all[0])));
        QCOMPARE(fValue(rows.arg(all[3])), QStringLiteral("5:2:2500"));
        QCOMPARE(fReceived(dir.path()), QStringLiteral("saved 0, skipped 2"));
        QCOMPARE(fDocuments(), QStringLiteral("4"));

        // One who may not see amounts sends no price: the receiver takes its declared ones.
        QCOMPARE(fConnectAs(1, Blind, Password), QString());
        QString rates;
        QCOMPARE(
            fUserMessage(QStringLiteral("SELECT string_agg(DISTINCT r ->> 'Rate', ',') FROM"
                                        " jsonb_array_elements(Sal.Fun_TransferDocuments(?::integer[])) r"),
                         {QStringLiteral("{%1,%2}").arg(all[0]).arg(all[1])}, &rates),
            QString());
        QCOMPARE(rates, QStringLiteral("0"));

        // An origin is one document's, for the installation's role too.
        pRestoreInstallation();
        QVERIFY(fUserMessage(
                    QStringLiteral("INSERT INTO Sal.Tbl_DocumentOrigin (Company, Origin, SourceKey, RefRecNo)"
                                   " SELECT Company, Origin, SourceKey, RefRecNo FROM Sal.Tbl_DocumentOrigin"
                                   " LIMIT 1"))
                    .contains(QStringLiteral("duplicate key")));

        QCOMPARE(fConnectAs(2, Stranger, Password), QString());
        QTemporaryDir other;
        SaleTransfer::fSendDocuments(all, other.path(), error);
        TransferTable headers = SaleTransfer::fHeaderTable();
        QCOMPARE(fReadTransferFile(QDir(other.path()).filePath(SaleTransfer::HeaderFile), headers),
                 QString());
        QCOMPARE(headers.rows.size(), 0);
    }

    // A file changed on the way is refused by its checksum, a file naming a customer this server lacks is
    // refused whole; nothing is written either way.
    void transferRefused()
    {
        QCOMPARE(fOutcome(Good), QStringLiteral("saved 2"));
        QTemporaryDir dir;
        QString error;
        SaleTransfer::fSendDocuments(fRecNos(), dir.path(), error);
        pRestoreInstallation();
        QVERIFY(fRun(SaleDocumentTestData::ClearDocuments));
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        // The second document names customer "999", which this server lacks: the first stays out too.
        const QString headerPath = QDir(dir.path()).filePath(SaleTransfer::HeaderFile);
        TransferTable headers = SaleTransfer::fHeaderTable();
        QCOMPARE(fReadTransferFile(headerPath, headers), QString());
        QFile::copy(headerPath, headerPath + QStringLiteral(".kept"));
        headers.rows[1][headers.fieldIndex(QStringLiteral("CustomerCode"))] = QStringLiteral("999");
        QCOMPARE(fWriteTransferFile(headerPath, headers), QString());
        QCOMPARE(fReceived(dir.path()), QStringLiteral("3:در سند شماره 2 مشتری وارد نشده"));
        QCOMPARE(fDocuments(), QStringLiteral("0"));
        QFile::remove(headerPath);
        QFile::rename(headerPath + QStringLiteral(".kept"), headerPath);

        // The price 2500 made 2900 in the rows file.
        QFile file(QDir(dir.path()).filePath(SaleTransfer::RowsFile));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QByteArray bytes = file.readAll();
        file.close();
        QVERIFY(bytes.contains("2500"));
        bytes.replace("2500", "2900");
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        file.close();
        QVERIFY(fReceived(dir.path()).startsWith(u'['));
        QCOMPARE(fDocuments(), QStringLiteral("0"));
        bytes.replace("2900", "2500");
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        file.close();
        QCOMPARE(fReceived(dir.path()), QStringLiteral("saved 2, skipped 0"));
    }

    // Amount factors travel when asked: an optional factor comes back chosen and valued by the receiver's
    // tiers, a parameter set by hand keeps its value; without the factor file none comes; a factor code
    // the receiver lacks refuses the whole file.
    void transferFactors()
    {
        QCOMPARE(fOutcome(Good), QStringLiteral("saved 2"));
        const QList<int> sent = fRecNos();
        // The first document's second row (3 of "1002" at 1500) carries the discount at 8 % set by hand.
        pRestoreInstallation();
        QVERIFY(fRun(
            QStringLiteral(
                "INSERT INTO Sal.Tbl_DetailBelong (Company, RecNo, RefRecNo, RefDRecNo, RefBelong, IndexType,"
                " SumAmount, Amount, AmountBelong, CurAmountBelong, IsChange, IsLock)"
                " SELECT 1, 9001, d.RefRecNo, d.DRecNo, 31, 2, 4500, 8, 360, 0, 1, 0 FROM "
                "Sal.Tbl_DetailDocument d"
                " WHERE d.RefRecNo = %1 AND d.Row = 2")
                .arg(sent[0])));
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        QTemporaryDir dir;
        QString error;
        QCOMPARE(SaleTransfer::fSendDocuments(sent, dir.path(), error, true).size(), 3);
        QCOMPARE(error, QString());
        TransferTable belongs = SaleTransfer::fFactorsTable();
        QCOMPARE(fReadTransferFile(QDir(dir.path()).filePath(SaleTransfer::FactorsFile), belongs), QString());
        QCOMPARE(belongs.rows.size(), 1);

        const QString factors = QStringLiteral(
            "SELECT coalesce(string_agg(concat_ws(' ', d.Row, trim_scale(b.Amount), b.IsChange,"
            " trim_scale(b.AmountBelong)), ', ' ORDER BY d.Row), '-') FROM Sal.Tbl_DetailBelong b"
            " JOIN Sal.Tbl_DetailDocument d ON d.Company = b.Company AND d.DRecNo = b.RefDRecNo"
            " WHERE b.RefRecNo = %1 AND b.RefBelong = 31");
        // Received without the factors first: nothing of them; then a second receiver takes them.
        QCOMPARE(fReceived(dir.path()), QStringLiteral("saved 2, skipped 0"));
        QList<int> all = fRecNos();
        QCOMPARE(fValue(factors.arg(all[2])), QStringLiteral("-"));
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral("DELETE FROM Sal.Tbl_DocumentOrigin")));
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        QCOMPARE(fReceived(dir.path(), true), QStringLiteral("saved 2, skipped 0"));
        all = fRecNos();
        QCOMPARE(all.size(), 6);
        QCOMPARE(fValue(factors.arg(all[4])), QStringLiteral("1 5 0 100, 2 8 1 360"));
        QCOMPARE(fValue(factors.arg(all[5])), QStringLiteral("-"));

        // A factor this server does not know.
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral("DELETE FROM Sal.Tbl_DocumentOrigin")));
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        belongs.rows[0][belongs.fieldIndex(QStringLiteral("BelongCode"))] = QStringLiteral("999");
        QCOMPARE(fWriteTransferFile(QDir(dir.path()).filePath(SaleTransfer::FactorsFile), belongs),
                 QString());
        QCOMPARE(fReceived(dir.path(), true),
                 QStringLiteral("2:ذخیره ردیف \"2\"سند شماره        \"1\" به دلیل عدم وجود\" عامل فروش\" "
                                "امکان پذیر نیست."));
        QCOMPARE(fDocuments(), QStringLiteral("6"));
    }
};

QTEST_MAIN(tst_SaleImportDocuments)
#include "tst_saleimportdocuments.moc"
