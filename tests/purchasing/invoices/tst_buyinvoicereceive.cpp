#include "../PurchaseWindowSession.h"
#include "AdministratorSession.h"
#include "TestDatabase.h"
#include "TwoSessions.h"
#include "Unit_Acc_Module.h"
#include "Unit_Buy_Module.h"
#include "Unit_Clr_Module.h"
#include "Unit_Sal_Module.h"
#include "UserRoles.h"
#include "chart/Unit_Acc_ExchangeForms.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Connections.h"
#include "data/Unit_Sql.h"
#include "data/Unit_TransferFile.h"
#include "definitions/Unit_Main_Definitions.h"
#include "forms/ScriptedResponder.h"
#include "invoices/Unit_Buy_BuyDailyDocuments.h"
#include "invoices/Unit_Buy_BuyDailyDocumentsData.h"
#include "invoices/Unit_Buy_BuyDailyReceive.h"
#include "session/Unit_Main_Administration.h"
#include "session/Unit_Main_Dictionary.h"

#include <QAction>
#include <QFile>
#include <QListWidget>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Receive-Pass-42");
constexpr int Receiver = 3;
constexpr int NoTransfer = 4;
constexpr int NoCreate = 5;
const QString HeadOffice = QStringLiteral("headoffice_db");

// A file row in the table's layout from the named values; the others empty.
QVariantList fFileRow(const TransferTable &table, const QVariantMap &values)
{
    QVariantList row(table.fields.size());
    for (auto it = values.begin(); it != values.end(); ++it)
        row[table.fieldIndex(it.key())] = it.value();
    return row;
}

QVariantMap fHeader(int key, int number, const QString &date, int kind = 1169)
{
    return {{QStringLiteral("RecNo"), key},
            {QStringLiteral("DocumentNo"), number},
            {QStringLiteral("DocumentDate"), date},
            {QStringLiteral("IndexDocument"), kind},
            {QStringLiteral("IndexBase"), 1000},
            {QStringLiteral("RNCellar"), 900},
            {QStringLiteral("RegistryKey"), 1},
            {QStringLiteral("NoDetection"), QString(QStringLiteral("T-") + QString::number(number))}};
}

QVariantMap fRow(int key, int header, int row, int item, double value, int kind = 1)
{
    QVariantMap r{{QStringLiteral("DRecNo"), key},
                  {QStringLiteral("RefRecNo"), header},
                  {QStringLiteral("Row"), row},
                  {QStringLiteral("KindOfService"), kind},
                  {QStringLiteral("RNScruple"), 101},
                  {QStringLiteral("Value"), value},
                  {QStringLiteral("DRegistryKey"), 1},
                  {QStringLiteral("Des"), QString(QStringLiteral("ردیف \"") + QString::number(row) + u'"')}};
    r.insert(kind == 2 ? QStringLiteral("RNService") : QStringLiteral("RNObject"), item);
    return r;
}

QVariantMap fPrice(int key, int row, double rate, double amount)
{
    return {{QStringLiteral("RecNo"), key},        {QStringLiteral("RefRecNo"), row},
            {QStringLiteral("IndexKind"), 2},      {QStringLiteral("RateFactor"), rate},
            {QStringLiteral("TotFactor"), amount}, {QStringLiteral("SumTot"), amount}};
}

// The head office's four files in the folder: two invoices (goods and a service), a receipt of another
// kind; the second invoice's item and date as given, the first row's price line with the figures given.
QString fWriteFiles(const QTemporaryDir &folder, int secondItem = 12,
                    const QString &secondDate = QStringLiteral("1403/02/11"), const QVariantMap &figures = {})
{
    DocumentTransferTables files = fDocumentTransferTables();
    for (TransferTable *table : {&files.headers, &files.rows, &files.prices, &files.cardex}) {
        table->senderServer = QStringLiteral("head");
        table->senderDatabase = HeadOffice;
        table->senderCompany = 1;
    }
    files.headers.rows << fFileRow(files.headers, fHeader(5001, 41, QStringLiteral("1403/02/10")))
                       << fFileRow(files.headers, fHeader(5002, 42, secondDate))
                       << fFileRow(files.headers, fHeader(5003, 43, QStringLiteral("1403/02/11"), 1002));
    files.rows.rows << fFileRow(files.rows, fRow(7001, 5001, 1, 11, 4))
                    << fFileRow(files.rows, fRow(7002, 5001, 2, 61, 1, 2))
                    << fFileRow(files.rows, fRow(7003, 5002, 1, secondItem, 2.5))
                    << fFileRow(files.rows, fRow(7004, 5003, 1, 99, 1));
    QVariantMap first = fPrice(8001, 7001, 250, 1000);
    first.insert(figures);
    files.prices.rows << fFileRow(files.prices, first) << fFileRow(files.prices, fPrice(8002, 7002, 90, 90))
                      << fFileRow(files.prices, fPrice(8003, 7003, 100, 250));
    const DocumentTransferFiles paths =
        fDocumentFiles(1169, folder.filePath(QStringLiteral("InObjectService.ts")));
    for (const auto &[path, table] : {std::pair{paths.header, &files.headers},
                                      {paths.rows, &files.rows},
                                      {paths.prices, &files.prices},
                                      {paths.cardex, &files.cardex}})
        [&] { QCOMPARE(fWriteTransferFile(path, *table), QString()); }();
    return paths.header;
}

// The received invoices as the receiver sees them: number, follow-up number, head office's key, and each
// row's product, kind, quantity, invoice amount and head office's row key.
QString fReceived()
{
    return fValue(QStringLiteral(
        "SELECT string_agg(concat_ws('|', h.NoDetection, h.RefMaster, (SELECT string_agg(concat_ws(' ',"
        " coalesce(d.RNObject, d.RNService), d.KindOfService, trim_scale(d.Value), (SELECT "
        "trim_scale(p.TotFactor)"
        " FROM Tbl_Clr_DetailPrice p WHERE p.RefRecNo = d.DRecNo AND p.IndexKind = 2), d.DRefMaster), ','"
        " ORDER BY d.Row) FROM Tbl_Clr_DetailDocument d WHERE d.RefRecNo = h.RecNo)), ';' ORDER BY "
        "h.RefMaster)"
        " FROM Tbl_Clr_HeadDocument h WHERE h.Company = 1 AND h.IndexDocument = 1169 AND h.RefMaster IS NOT "
        "NULL"));
}

// The program's connections on another database of the test server, under the installation role.
int fInvoices()
{
    return fValue(QStringLiteral("SELECT count(*) FROM Tbl_Clr_HeadDocument WHERE IndexDocument = 1169"))
        .toInt();
}
} // namespace

// Purchase invoices received from the head office's transfer files: the invoices of the kind made through
// the invoice's save under the branch's keys, once; a file with an unknown item, a changed byte or another
// sender stores nothing; the server refuses a user without the rights; the window's action for a fresh
// first administrator.
class tst_BuyInvoiceReceive : public QObject
{
    Q_OBJECT

    AdministratorSession session;
    QTemporaryDir vFiles;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(vFiles.isValid());
        QVERIFY(PurchaseWindowSession::fOpenAsAdministrator(session));
        // The branch's master data came from the head office under keys of its own (the head office's in
        // RefMaster); its head office is named in the transfer settings.
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, FiscalYear, StartFiscalYear, "
            "EndFiscalYear) VALUES (92, 1, '1403', '1403/01/01', '1403/12/30');"
            "INSERT INTO Tbl_Clr_DefineScruple (RecNo, Company, NameScruple) VALUES (101, 1, 'عدد')"
            " ON CONFLICT DO NOTHING;"
            "INSERT INTO Tbl_Clr_DefineObject (Company, RecNo, CodeObject, NameObject, RNScruple, Each, "
            "Equal, Active, StylePrice, RefMaster) VALUES (1, 3, 'S1', 'پیچ', 101, 0, 0, 1, 1, 11),"
            " (1, 4, 'S2', 'مهره', 101, 0, 0, 1, 1, 12), (1, 5, 'S3', 'واشر', 101, 0, 0, 1, 1, NULL);"
            "INSERT INTO Sal.Tbl_DefineService (Company, RecNo, ServiceCode, ServiceName, RNScruple, Active,"
            " RefMaster) VALUES (1, 60, 'SV1', 'نصب', 101, 1, 61);"
            "INSERT INTO Tbl_Clr_DefineCellar (RecNo, Company, CodeCellar, NameCellar, CodeFormal, RefMaster)"
            " VALUES (500, 1, '500', 'انبار مرکزی', '001', 900);"
            "INSERT INTO Tbl_Clr_DefineCellarKind (RecNo, Company, CodeKind, NameKind, IsAllCellar)"
            " VALUES (2, 1, '2', 'کالا', 0);"
            "INSERT INTO Tbl_Clr_CellarKind (RecNo, Company, RefCellar, RefKind) VALUES (1, 1, 500, 2);"
            "UPDATE Tbl_Clr_SetupDocuments SET KindCellar = '2', IndexBase = '1000', DefaultBase = '1000',"
            " StateFormal = '0' WHERE Company = 1 AND IndexKind = 1169")));
        QVERIFY(fRun(QStringLiteral("INSERT INTO Clr.Tbl_TransferData (RecNo, Company, IsMaster, ServerName,"
                                    " UserName, DataBaseName, RefCompany, RegistryKey)"
                                    " VALUES (1, 1, 0, 'head', 'tarvanel', ?, 1, 1)"),
                     {HeadOffice}));
        pAddUser(Receiver, QStringLiteral("دریافت"), Password, {1388, 2147, 2148, 2150});
        pAddUser(NoTransfer, QStringLiteral("بی انتقال"), Password, {2147, 2148, 2150});
        pAddUser(NoCreate, QStringLiteral("بی ایجاد"), Password, {1388});
        QVERIFY(
            fRun(QStringLiteral(
                     "INSERT INTO Tbl_Clr_PermissionCellar (RecNo, Company, RNCellar, UserID, ViewDocument, "
                     "InsertDocument,"
                     " ConfValue, NotConfValue, Show_Pricing, Active) SELECT u, 1, 500, u, 1, 1, 1, 1, 1, 1"
                     " FROM unnest(ARRAY[%1, 3, 4, 5]) u")
                     .arg(Session.UserCode)));
    }

    void init() { ScriptedResponder::clear(); }

    void cleanup()
    {
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral(
            "DELETE FROM Tbl_Clr_DetailPrice p USING Tbl_Clr_DetailDocument d WHERE d.DRecNo = p.RefRecNo"
            " AND d.DIndexDocument = 1169; DELETE FROM Tbl_Clr_DetailDocument WHERE DIndexDocument = 1169;"
            " DELETE FROM Tbl_Clr_HeadDocument WHERE IndexDocument = 1169")));
    }

    void cleanupTestCase()
    {
        session.pClose();
        TestDatabase::fAsSuperuser(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)")
                                       .arg(TestDatabase::fName() + QStringLiteral("_m")));
    }

    // A fresh first administrator on a branch finds «دريافت اطلاعات» on the invoice window; it opens the
    // receive window, which takes the files picked and lists each invoice.
    void receiveWindow()
    {
        TForm_Buy_BuyDailyDocuments window(session.mainWindow.get());
        QVERIFY(window.pManageForm(1169));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(window.width() <= 1366 && window.height() <= 768 - 32);
        auto *receive = window.findChild<QAction *>(QStringLiteral("AclImportData"));
        auto *attach = window.findChild<QAction *>(QStringLiteral("AclAttach"));
        auto *copy = window.findChild<QAction *>(QStringLiteral("AclCopy"));
        QVERIFY(receive && attach && copy);
        QCOMPARE(copy->shortcut(), QKeySequence(Qt::Key_F4));
        QVERIFY(!copy->isEnabled());
        QVERIFY(receive->isVisible());
        QVERIFY(receive->isEnabled());
        TForm_Buy_BuyDailyDocumentsID form(&window);
        form.pSetInfo(window.windowTitle(), 1169);
        QCOMPARE(form.windowTitle(), window.windowTitle());
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QVERIFY(form.width() <= 1366 && form.height() <= 768 - 32);
        const QString chosen = fWriteFiles(vFiles);
        ScriptedResponder::queueAnswer(chosen);
        form.AclImportDataExecute();
        QCOMPARE(form.PageControl_Result->tabText(1), QStringLiteral("تراکنش هاي موفق(2)"));
        QCOMPARE(form.ADO_HeadDocument->recordCount(), 2);
        QVERIFY(ScriptedResponder::shownTexts().constLast().startsWith(QStringLiteral("فایل از مسیر ")));
        form.close();

        // A received invoice shown: its attachments may be opened.
        QVERIFY(!attach->isEnabled());
        window.CADO_HeadDocument();
        window.vTag = 1;
        window.PageControl_Main->setCurrentWidget(window.TabSheet_Detail);
        window.AclSearchExecute();
        QVERIFY(attach->isEnabled());
    }

    // Received twice: the first time each invoice of the kind is made with its rows, products, quantities
    // and invoice amounts under the branch's keys, and marked with the head office's; the second time
    // nothing is added and each is named as received before.
    void receiveTwice()
    {
        const QString chosen = fWriteFiles(vFiles);
        QCOMPARE(fConnectAs(1, Receiver, Password), QString());
        Session.UserCode = Receiver;
        const ExchangeReceipt first = BuyInvoiceReceive::fReceive(chosen, DocumentReceiveMode::All);
        QVERIFY2(first.error.isEmpty(), qPrintable(first.error + first.lines.value(0).reason));
        QCOMPARE(first.success, 2);
        QCOMPARE(first.failure, 0);
        QCOMPARE(first.lines.first().text,
                 QStringLiteral("سند شماره \"41\" به تاریخ \"1403/02/10\" با موفقیت اضافه شد."));
        const QString stored =
            QStringLiteral("T-41|5001|3 1 4 1000 7001,60 2 1 90 7002;T-42|5002|4 1 2.5 250 7003");
        QCOMPARE(fReceived(), stored);

        const ExchangeReceipt second = BuyInvoiceReceive::fReceive(chosen, DocumentReceiveMode::All);
        QCOMPARE(second.error, QString());
        QCOMPARE(second.success, 0);
        QCOMPARE(second.failure, 2);
        QCOMPARE(second.lines.last().text,
                 QStringLiteral("امکان ویرایش سند شماره \"42\" به تاریخ \"1403/02/11\" وجود ندارد."));
        QCOMPARE(second.lines.last().reason, QStringLiteral("قبلا دریافت شده است."));
        QCOMPARE(fReceived(), stored);
        QCOMPARE(fInvoices(), 2);
    }

    // The first row's price line carries the rest of the supplier's invoice: its discount, freight and
    // carrier, tax, the invoice number and date and a currency reach the received row's price, the carrier
    // and the currency found by the head office's keys; a carrier the branch never received refuses the file.
    void receivedWithTheirWholePrice()
    {
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona, RefMaster)"
            " VALUES (1, 70, 'B1', 'باربری', 800);"
            "INSERT INTO Tbl_Acc_DefineValuta (Company, RecNo, NameValuta, RefMasterKey) VALUES (1, 9, "
            "'دلار', 70)")));
        QVariantMap figures{{QStringLiteral("RialDiscount"), 100},
                            {QStringLiteral("CostCarry"), 40},
                            {QStringLiteral("Tax"), 9},
                            {QStringLiteral("FactorNo"), QStringLiteral("F-9")},
                            {QStringLiteral("FactorDate"), QStringLiteral("1403/02/09")},
                            {QStringLiteral("RNConsignor"), 801},
                            {QStringLiteral("RefValuta"), 70},
                            {QStringLiteral("Valuta_Rate"), 50},
                            {QStringLiteral("SumTotValuta"), 20}};
        QTemporaryDir unknown;
        const QString refused = fWriteFiles(unknown, 12, QStringLiteral("1403/02/11"), figures);
        QCOMPARE(fConnectAs(1, Receiver, Password), QString());
        Session.UserCode = Receiver;
        ExchangeReceipt receipt = BuyInvoiceReceive::fReceive(refused, DocumentReceiveMode::All);
        QCOMPARE(receipt.success, 0);
        QCOMPARE(receipt.lines.value(0).reason, QStringLiteral("شرکت حمل ردیف دریافت نشده است."));
        pRestoreInstallation();
        QCOMPARE(fInvoices(), 0);

        figures.insert(QStringLiteral("RNConsignor"), 800);
        QTemporaryDir known;
        const QString chosen = fWriteFiles(known, 12, QStringLiteral("1403/02/11"), figures);
        QCOMPARE(fConnectAs(1, Receiver, Password), QString());
        Session.UserCode = Receiver;
        receipt = BuyInvoiceReceive::fReceive(chosen, DocumentReceiveMode::All);
        QVERIFY2(receipt.error.isEmpty(), qPrintable(receipt.error + receipt.lines.value(0).reason));
        QCOMPARE(receipt.success, 2);
        pRestoreInstallation();
        QCOMPARE(
            fValue(QStringLiteral(
                "SELECT concat_ws('/', trim_scale(p.TotFactor), trim_scale(p.RialDiscount), "
                "trim_scale(p.CostCarry), "
                "trim_scale(p.Tax), trim_scale(p.RialTax), trim_scale(p.SumTot), p.FactorNo, p.FactorDate, "
                "p.RNConsignor, p.RefValuta, trim_scale(p.Valuta_Rate), trim_scale(p.SumTotValuta)) FROM "
                "Tbl_Clr_DetailPrice p JOIN Tbl_Clr_DetailDocument d ON d.DRecNo = p.RefRecNo WHERE "
                "d.DRefMaster = "
                "7001 AND p.IndexKind = 2")),
            QStringLiteral("1000/100/40/9/81/940/F-9/1403/02/09/70/9/50/20"));
    }

    // A file refused whole, nothing written: an item the head office never sent here (the first invoice
    // would be sound), an invoice the save refuses after the first was saved, a byte changed on the way,
    // files of another sender.
    void refusedWhole()
    {
        QTemporaryDir folder;
        const QString unknown = fWriteFiles(folder, 13);
        QCOMPARE(fConnectAs(1, Receiver, Password), QString());
        const ExchangeReceipt item = BuyInvoiceReceive::fReceive(unknown, DocumentReceiveMode::All);
        QVERIFY(!item.error.isEmpty());
        QCOMPARE(item.success, 0);
        QCOMPARE(item.lines.size(), 2);
        QCOMPARE(
            item.lines.first().text,
            QStringLiteral("امکان ذخیره ردیف \"1\"سند شماره \"42\" به تاریخ \"1403/02/11\" وجود ندارد."));
        QCOMPARE(item.lines.first().reason, QStringLiteral("کالا دریافت نشده است."));
        QCOMPARE(fInvoices(), 0);

        const ExchangeReceipt saved = BuyInvoiceReceive::fReceive(
            fWriteFiles(folder, 12, QStringLiteral("1404/02/11")), DocumentReceiveMode::All);
        QVERIFY(!saved.error.isEmpty());
        QCOMPARE(saved.success, 0);
        QCOMPARE(saved.lines.size(), 1);
        QCOMPARE(saved.lines.first().text,
                 QStringLiteral("امکان ذخیره سند شماره \"42\" به تاریخ \"1404/02/11\" وجود ندارد."));
        QVERIFY(!saved.lines.first().reason.isEmpty());
        QCOMPARE(fInvoices(), 0);

        const QString chosen = fWriteFiles(folder);
        const DocumentTransferFiles paths = fDocumentFiles(1169, chosen);
        QFile rows(paths.rows);
        QVERIFY(rows.open(QIODevice::ReadWrite));
        QByteArray bytes = rows.readAll();
        bytes[bytes.size() - 3] = char(bytes.at(bytes.size() - 3) ^ 0x01);
        rows.seek(0);
        rows.write(bytes);
        rows.close();
        const ExchangeReceipt tampered = BuyInvoiceReceive::fReceive(chosen, DocumentReceiveMode::All);
        QVERIFY(!tampered.error.isEmpty());
        QVERIFY(tampered.lines.isEmpty());
        QCOMPARE(fInvoices(), 0);

        fWriteFiles(folder);
        pRestoreInstallation();
        QVERIFY(
            fRun(QStringLiteral("UPDATE Clr.Tbl_TransferData SET DataBaseName = 'other' WHERE Company = 1")));
        QCOMPARE(fConnectAs(1, Receiver, Password), QString());
        const QString stranger = BuyInvoiceReceive::fReceive(chosen, DocumentReceiveMode::All).error;
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral("UPDATE Clr.Tbl_TransferData SET DataBaseName = ? WHERE Company = 1"),
                     {HeadOffice}));
        QCOMPARE(stranger, QStringLiteral("فایل از سرور اصلی این شرکت نیست."));
        QCOMPARE(fInvoices(), 0);
    }

    // The server asks the transfer right and the right to make invoices of whoever calls, also straight.
    void userWithoutRight_data()
    {
        QTest::addColumn<int>("user");
        QTest::newRow("no transfer right") << NoTransfer;
        QTest::newRow("no right to make invoices") << NoCreate;
    }
    void userWithoutRight()
    {
        QFETCH(int, user);
        const QString chosen = fWriteFiles(vFiles);
        QCOMPARE(fConnectAs(1, user, Password), QString());
        const ExchangeReceipt receipt = BuyInvoiceReceive::fReceive(chosen, DocumentReceiveMode::All);
        QVERIFY2(receipt.error.contains(QStringLiteral("اجازه")), qPrintable(receipt.error));
        QSqlQuery q(QSqlDatabase::database(Connection::Main));
        QVERIFY(!q.exec(QStringLiteral(
            "SELECT * FROM dbo.SP_Buy_ReceiveInvoices('1403/01/01', '[{\"recno\": 1, \"indexdocument\": 1169,"
            " \"documentdate\": \"1403/02/10\", \"rncellar\": 900}]', '[{\"drecno\": 2, \"refrecno\": 1,"
            " \"rnobject\": 11, \"rnscruple\": 101, \"value\": 1}]', '[]', false)")));
        pRestoreInstallation();
        QCOMPARE(fInvoices(), 0);
    }

    // Only invoices sent for the first time, when asked: one sent before is named and not made.
    void firstSentOnly()
    {
        const QString chosen = fWriteFiles(vFiles);
        DocumentTransferTables files;
        QCOMPARE(fReadDocumentFiles(fDocumentFiles(1169, chosen), files), QString());
        files.headers.rows[1][files.headers.fieldIndex(QStringLiteral("RegistryKey"))] = QVariant();
        QCOMPARE(fWriteTransferFile(fDocumentFiles(1169, chosen).header, files.headers), QString());
        QCOMPARE(fConnectAs(1, Receiver, Password), QString());
        const ExchangeReceipt receipt =
            BuyInvoiceReceive::fReceive(chosen, DocumentReceiveMode::FirstSentOnly);
        QCOMPARE(receipt.error, QString());
        QCOMPARE(receipt.success, 1);
        QCOMPARE(receipt.lines.last().text,
                 QStringLiteral("امکان ایجاد سند شماره \"42\" به تاریخ \"1403/02/11\" وجود ندارد."));
        QCOMPARE(fInvoices(), 1);
    }

    // Two receivers of one file at once: the second waits for the first and then finds every invoice
    // received.
    void twoReceiversAtOnce()
    {
        const QString call = QStringLiteral(
            "SELECT count(*) FILTER (WHERE Ok) FROM dbo.SP_Buy_ReceiveInvoices('1403/01/01', '[{\"recno\": 1,"
            " \"documentno\": 1, \"indexdocument\": 1169, \"documentdate\": \"1403/02/10\", \"rncellar\": "
            "900,"
            " \"indexbase\": 1000}]', '[{\"drecno\": 2, \"refrecno\": 1, \"row\": 1, \"rnobject\": 11,"
            " \"rnscruple\": 101, \"value\": 1}]', '[]', false)");
        pAddUser(6, QStringLiteral("دریافت دوم"), Password, {1388, 2147, 2148, 2150});
        QVERIFY(
            fRun(QStringLiteral("INSERT INTO Tbl_Clr_PermissionCellar (RecNo, Company, RNCellar, UserID,"
                                " ViewDocument, InsertDocument, Active) VALUES (6, 1, 500, 6, 1, 1, 1)")));
        const QString second = fSecondOfTwoSessions(call, call, Receiver, 6, Password);
        QCOMPARE(second, QStringLiteral("saved"));
        QCOMPARE(fInvoices(), 1);
    }

    // An invoice the head office saved and sent with its amounts (the warehouse's send of kind 1169) is
    // received here with its rows, service and invoice amounts.
    void sentByTheHeadOffice()
    {
        const QString master = TestDatabase::fName() + QStringLiteral("_m");
        QCOMPARE(TestDatabase::fAsSuperuser(
                     QStringLiteral("CREATE DATABASE %1 TEMPLATE %2 OWNER %3 STRATEGY FILE_COPY")
                         .arg(master, QStringLiteral("tarvanel_template"), TestDatabase::InstallationRole)),
                 QString());
        TestDatabase::pUseDatabase(master);
        QVERIFY(fExecSQL(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (1, 'یک') ON CONFLICT DO "
            "NOTHING;"
            "INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, FiscalYear, StartFiscalYear, "
            "EndFiscalYear)"
            " VALUES (92, 1, '1403', '1403/01/01', '1403/12/30');"
            "INSERT INTO Tbl_Clr_DefineScruple (RecNo, Company, NameScruple) VALUES (101, 1, 'عدد')"
            " ON CONFLICT DO NOTHING;"
            "INSERT INTO Tbl_Clr_DefineObject (Company, RecNo, CodeObject, NameObject, RNScruple, Each, "
            "Equal,"
            " Active, StylePrice) VALUES (1, 11, 'S1', 'پیچ', 101, 0, 0, 1, 1);"
            "INSERT INTO Sal.Tbl_DefineService (Company, RecNo, ServiceCode, ServiceName, RNScruple, Active)"
            " VALUES (1, 61, 'SV1', 'نصب', 101, 1);"
            "INSERT INTO Tbl_Clr_DefineCellar (RecNo, Company, CodeCellar, NameCellar, CodeFormal)"
            " VALUES (900, 1, '500', 'انبار مرکزی', '001');"
            "INSERT INTO Tbl_Clr_DefineCellarKind (RecNo, Company, CodeKind, NameKind, IsAllCellar)"
            " VALUES (2, 1, '2', 'کالا', 0);"
            "INSERT INTO Tbl_Clr_CellarKind (RecNo, Company, RefCellar, RefKind) VALUES (1, 1, 900, 2);"
            "UPDATE Tbl_Clr_SetupDocuments SET KindCellar = '2', IndexBase = '1000', DefaultBase = '1000',"
            " StateFormal = '0' WHERE Company = 1 AND IndexKind = 1169")));
        const auto line = [](int product, int kind, const char *qty, const char *rate) {
            return QVariantMap{{QStringLiteral("DRecNo"), 0},
                               {QStringLiteral("RNObject"), product},
                               {QStringLiteral("KindOfService"), kind},
                               {QStringLiteral("RNScruple"), 101},
                               {QStringLiteral("Value"), QLatin1String(qty)},
                               {QStringLiteral("RateActual"), QLatin1String(rate)}};
        };
        const int sent =
            BuyDailyDocumentsData::fSave({{QStringLiteral("Company"), 1},
                                          {QStringLiteral("RecNo"), 0},
                                          {QStringLiteral("FiscalYear"), Session.FiscalYearStart},
                                          {QStringLiteral("DocumentDate"), QStringLiteral("1403/03/01")},
                                          {QStringLiteral("RNCellar"), 900},
                                          {QStringLiteral("IndexBase"), 1000},
                                          {QStringLiteral("IndexState"), 1},
                                          {QStringLiteral("NoDetection"), QStringLiteral("H-1")}},
                                         QList<QVariantMap>{line(11, 1, "4", "250"), line(61, 2, "1", "90")})
                .RecNo;
        QVERIFY(sent > 0);
        QTemporaryDir folder;
        const QString chosen = folder.filePath(QStringLiteral("InObjectService.ts"));
        QCOMPARE(fSendDocuments(1169, {sent}, chosen, true), QString());
        TestDatabase::pReconnectInstallation();

        QVERIFY(fRun(QStringLiteral("UPDATE Clr.Tbl_TransferData SET DataBaseName = ? WHERE Company = 1"),
                     {master}));
        QCOMPARE(fConnectAs(1, Receiver, Password), QString());
        const ExchangeReceipt receipt = BuyInvoiceReceive::fReceive(chosen, DocumentReceiveMode::All);
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral("UPDATE Clr.Tbl_TransferData SET DataBaseName = ? WHERE Company = 1"),
                     {HeadOffice}));
        QVERIFY2(receipt.error.isEmpty(), qPrintable(receipt.error + receipt.lines.value(0).reason));
        QCOMPARE(receipt.success, 1);
        QCOMPARE(
            fValue(QStringLiteral(
                       "SELECT string_agg(concat_ws(' ', h.NoDetection, h.RefMaster = ?, "
                       "coalesce(d.RNObject, d.RNService),"
                       " d.KindOfService, trim_scale(d.Value), (SELECT trim_scale(p.TotFactor) FROM "
                       "Tbl_Clr_DetailPrice p"
                       " WHERE p.RefRecNo = d.DRecNo AND p.IndexKind = 2), d.DRefMaster IS NOT NULL), ',' "
                       "ORDER BY d.Row)"
                       " FROM Tbl_Clr_HeadDocument h JOIN Tbl_Clr_DetailDocument d ON d.RefRecNo = h.RecNo"
                       " WHERE h.IndexDocument = 1169"),
                   {sent}),
            QStringLiteral("H-1 t 3 1 4 1000 t,H-1 t 60 2 1 90 t"));
    }
};

QTEST_MAIN(tst_BuyInvoiceReceive)
#include "tst_buyinvoicereceive.moc"
