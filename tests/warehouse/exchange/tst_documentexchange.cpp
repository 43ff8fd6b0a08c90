#include "TestDatabase.h"
#include "TwoSessions.h"
#include "UserRoles.h"
#include "chart/Unit_Acc_ExchangeForms.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Connections.h"
#include "data/Unit_Sql.h"
#include "documents/Unit_Clr_CellarDocumentsData.h"
#include "exchange/Unit_Clr_DocumentExchange.h"
#include "exchange/Unit_Clr_DocumentExchangeForms.h"
#include "forms/ScriptedResponder.h"

#include <QFile>
#include <QListWidget>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
constexpr int Keeper = 2;
constexpr int NoTransfer = 3;
const QString Year = QStringLiteral("1403/01/01");

// The program's connections on another database of the test server, under the installation role.
// Company 1's receipts by what a receiver sees, never by keys: number aside, the date, warehouse code, each
// row's item code, unit title and quantities; and the stock by warehouse and item code.
QString fDocumentsAndStock()
{
    const PgResult result = fExecText(
        QSqlDatabase::database(TestDatabase::Installation, false),
        QStringLiteral(
            "SELECT concat_ws('|',"
            " (SELECT string_agg(concat_ws(':', h.DocumentDate, c.CodeCellar, (SELECT "
            "string_agg(concat_ws('/',"
            "    o.CodeObject, u.NameScruple, d.Value, d.PriValue, d.Des), ',' ORDER BY d.Row)"
            "    FROM Tbl_Clr_DetailDocument d JOIN Tbl_Clr_DefineObject o ON o.Company = 1 AND o.RecNo = "
            "d.RNObject"
            "    JOIN Tbl_Clr_DefineScruple u ON u.Company = 1 AND u.RecNo = d.RNScruple"
            "    WHERE d.Company = 1 AND d.RefRecNo = h.RecNo)), ';' ORDER BY h.DocumentDate, h.DayNo)"
            "    FROM Tbl_Clr_HeadDocument h JOIN Tbl_Clr_DefineCellar c ON c.Company = 1 AND c.RecNo = "
            "h.RNCellar"
            "    WHERE h.Company = 1 AND h.IndexDocument = 1002),"
            " (SELECT string_agg(concat_ws(':', x.CodeCellar, x.CodeObject, x.Qty), ',' ORDER BY "
            "x.CodeCellar,"
            "    x.CodeObject) FROM (SELECT c.CodeCellar, o.CodeObject, sum(s.Qty)::float8 AS Qty FROM "
            "Clr.Tbl_Stock s"
            "    JOIN Tbl_Clr_DefineCellar c ON c.Company = 1 AND c.RecNo = s.RNCellar"
            "    JOIN Tbl_Clr_DefineObject o ON o.Company = 1 AND o.RecNo = s.RNObject WHERE s.Company = 1"
            "    GROUP BY 1, 2) x))"));
    return result.ok() ? result.text(0, 0) : result.error();
}

QVariantMap fLine(int object, const QString &value, const QString &des = {})
{
    return {{QStringLiteral("RNObject"), object},
            {QStringLiteral("RNScruple"), 101},
            {QStringLiteral("Value"), value},
            {QStringLiteral("Des"), des},
            {QStringLiteral("DRecNo"), 0}};
}

int fCount(const QString &table)
{
    return fValue(QStringLiteral("SELECT count(*) FROM %1 WHERE Company = 1").arg(table)).toInt();
}
} // namespace

// Receipts go from a head-office database to a branch database of the same server as transfer files, and
// are received there by a keeper under the keeper's rights: whole documents, stock moved, once each.
class tst_DocumentExchange : public QObject
{
    Q_OBJECT

    QTemporaryDir vFiles;
    QString vMaster;

    QString fChosen() const { return vFiles.filePath(QStringLiteral("InBuyDocument.ts")); }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(vFiles.isValid());
        TestDatabase::pCreate();
        ScriptedResponder::start();
        Session.CompanyCode = 1;
        Session.FiscalYearStart = Year;
        Session.TransferRegistryKey = QStringLiteral("1");
        vMaster = TestDatabase::fName() + QStringLiteral("_m");
        QCOMPARE(TestDatabase::fAsSuperuser(
                     QStringLiteral("CREATE DATABASE %1 TEMPLATE %2 OWNER %3 STRATEGY FILE_COPY")
                         .arg(vMaster, QStringLiteral("tarvanel_template"), TestDatabase::InstallationRole)),
                 QString());
        // The same company on both sides; on the branch its master data came from the head office under
        // keys of its own (the head office's in RefMaster).
        const QString company = QStringLiteral(
            "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (1, 'یک');"
            "INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, StartFiscalYear, EndFiscalYear)"
            " VALUES (1, 1, '1403/01/01', '1403/12/29');"
            "INSERT INTO Tbl_Clr_DefineCellarKind (RecNo, Company, CodeKind, NameKind, IsAllCellar)"
            " VALUES (%1, 1, '1', 'مواد', 0);"
            "INSERT INTO Tbl_Clr_DefineObject (RecNo, Company, CodeObject, NameObject, RNScruple, Each, "
            "Equal,"
            " RefMaster) VALUES (%2, 1, '1001', 'پیچ', 101, 0, 0, %5), (%3, 1, '1002', 'مهره', 101, 0, 0, "
            "%6),"
            " (%7, 1, '1003', 'واشر', 101, 0, 0, %8);"
            "INSERT INTO Tbl_Clr_DefineCellar (RecNo, Company, CodeCellar, NameCellar, CodeFormal, RefMaster)"
            " VALUES (%4, 1, '101', 'انبار الف', '001', %9);"
            "INSERT INTO Tbl_Clr_CellarKind (RecNo, Company, RefCellar, RefKind) VALUES (1, 1, %4, %1);"
            "UPDATE Tbl_Clr_SetupDocuments SET KindCellar = '1', StateFormal = '0', CostCenter = 0, Project "
            "= 0"
            " WHERE Company = 1 AND IndexKind = 1002;");
        TestDatabase::pUseDatabase(vMaster);
        QVERIFY(fExecSQL(company.arg(QStringLiteral("1"), QStringLiteral("11"), QStringLiteral("12"),
                                     QStringLiteral("500"), QStringLiteral("NULL"), QStringLiteral("NULL"),
                                     QStringLiteral("13"), QStringLiteral("NULL"), QStringLiteral("NULL"))));
        // Two receipts, the second with two rows; a text with a quotation mark.
        const auto save = [](const QString &date, const QList<QVariantMap> &lines) {
            CellarDocumentsData::fSave({{QStringLiteral("Company"), 1},
                                        {QStringLiteral("RecNo"), 0},
                                        {QStringLiteral("IndexDocument"), 1002},
                                        {QStringLiteral("FiscalYear"), Year},
                                        {QStringLiteral("DocumentDate"), date},
                                        {QStringLiteral("RNCellar"), 500},
                                        {QStringLiteral("IndexState"), 1}},
                                       lines);
        };
        save(QStringLiteral("1403/02/01"),
             {fLine(11, QStringLiteral("5.25"), QStringLiteral("اول \"الف\""))});
        save(QStringLiteral("1403/02/03"), {fLine(11, QStringLiteral("2")), fLine(12, QStringLiteral("7"))});
        save(QStringLiteral("1403/02/04"), {fLine(13, QStringLiteral("1"))});
        QList<int> keys;
        for (QSqlQuery q = fOpenQuery(QStringLiteral(
                 "SELECT RecNo FROM Tbl_Clr_HeadDocument WHERE Company = 1 AND IndexDocument = 1002"
                 " AND DocumentDate < '1403/02/04' ORDER BY DocumentDate"));
             q.next();)
            keys << q.value(0).toInt();
        QCOMPARE(keys.size(), 2);
        QCOMPARE(fSendDocuments(1002, keys, fChosen(), false), QString());
        QCOMPARE(fSqlValue(QStringLiteral("SELECT count(*) FROM Tbl_Clr_HeadDocument WHERE RegistryKey = 1")),
                 QStringLiteral("2"));
        QCOMPARE(
            fSqlValue(QStringLiteral("SELECT count(*) FROM Tbl_Clr_DetailDocument WHERE DRegistryKey = 1")),
            QStringLiteral("3"));
        TestDatabase::pReconnectInstallation();

        QVERIFY(fRun(company.arg(QStringLiteral("7"), QStringLiteral("71"), QStringLiteral("72"),
                                 QStringLiteral("700"), QStringLiteral("11"), QStringLiteral("12"),
                                 QStringLiteral("73"), QStringLiteral("NULL"), QStringLiteral("500"))));
        pAddUser(Keeper, QStringLiteral("انباردار"), Password, {1059, 1060, 1061, 1062, 1388});
        pAddUser(NoTransfer, QStringLiteral("بی انتقال"), Password, {1059, 1060, 1061, 1062});
        QVERIFY(fRun(QStringLiteral(
                         "INSERT INTO Clr.Tbl_TransferData (RecNo, Company, IsMaster, ServerName,"
                         " UserName, DataBaseName, RefCompany, RegistryKey) VALUES (1, 1, 0, ?, ?, ?, 1, 1)"),
                     {TestDatabase::fServer(), TestDatabase::InstallationRole, vMaster}));
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Clr_PermissionCellar (RecNo, Company, RNCellar, UserID,"
            " ViewDocument, InsertDocument) VALUES (1, 1, 700, 2, 1, 1), (2, 1, 700, 3, 1, 1)")));
    }

    void cleanupTestCase()
    {
        ScriptedResponder::stop();
        pRestoreInstallation();
        pDropRoles();
        TestDatabase::pDrop();
        TestDatabase::fAsSuperuser(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(vMaster));
    }

    void cleanup()
    {
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Clr_DetailDocument; DELETE FROM Tbl_Clr_HeadDocument;"
                                    "DELETE FROM Clr.Tbl_Stock")));
    }

    // Received, the documents and stock are the head office's, under the branch's keys and numbers; a
    // second receipt adds nothing and names each document.
    void receiveTwice()
    {
        QCOMPARE(fConnectAs(1, Keeper, Password), QString());
        QStringList told;
        const ExchangeReceipt first = fReceiveDocuments(1002, fChosen(), DocumentReceiveMode::All,
                                                        [&told](const QString &text) { told << text; });
        QCOMPARE(first.error, QString());
        // Each document is told before it is registered.
        QCOMPARE(told.size(), 2);
        QCOMPARE(told.first(), QStringLiteral("در حال ثبت سند شماره \"1\" و تاریخ \"1403/02/01\" "));
        QVERIFY2(first.failure == 0, qPrintable(first.lines.value(0).reason));
        QCOMPARE(first.success, 2);
        QVERIFY(first.lines.first().text.endsWith(QStringLiteral("با موفقیت اضافه شد.")));
        pRestoreInstallation();
        const QString branch = fDocumentsAndStock();
        QCOMPARE(branch,
                 QStringLiteral("1403/02/01:101:1001/عدد/5.2500/5.2500/اول \"الف\";1403/02/03:101:1001/عدد/"
                                "2.0000/2.0000/,1002/عدد/7.0000/7.0000/|101:1001:7.25,101:1002:7"));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Clr_DetailDocument WHERE Company = 1"
                                       " AND DRefMaster IS NOT NULL AND DRegistryKey = 1")),
                 QStringLiteral("3"));

        QCOMPARE(fConnectAs(1, Keeper, Password), QString());
        const ExchangeReceipt again = fReceiveDocuments(1002, fChosen(), DocumentReceiveMode::All);
        QCOMPARE(again.success, 0);
        QCOMPARE(again.failure, 2);
        QVERIFY(again.lines.first().text.startsWith(QStringLiteral("امکان ویرایش سند شماره ")));
        pRestoreInstallation();
        QCOMPARE(fDocumentsAndStock(), branch);
    }

    // A row the branch cannot take (its item never came) keeps its whole document out; files broken or
    // from another sender are refused before anything is written; without the transfer right nothing goes.
    void refusals()
    {
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Clr_DefineObject SET RefMaster = NULL WHERE RecNo = 72")));
        QCOMPARE(fConnectAs(1, Keeper, Password), QString());
        const ExchangeReceipt receipt = fReceiveDocuments(1002, fChosen(), DocumentReceiveMode::All);
        QCOMPARE(receipt.success, 1);
        QCOMPARE(receipt.failure, 2);
        QVERIFY(receipt.lines.at(1).text.startsWith(QStringLiteral("امکان ذخیره ردیف \"2\"")));
        QCOMPARE(receipt.lines.at(1).reason, QStringLiteral("کالا دریافت نشده است."));
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Clr_DefineObject SET RefMaster = 12 WHERE RecNo = 72")));
        QCOMPARE(fCount(QStringLiteral("Tbl_Clr_HeadDocument")), 1);
        QCOMPARE(fCount(QStringLiteral("Tbl_Clr_DetailDocument")), 1);

        QCOMPARE(fConnectAs(1, NoTransfer, Password), QString());
        const ExchangeReceipt denied = fReceiveDocuments(1002, fChosen(), DocumentReceiveMode::All);
        QCOMPARE(denied.success, 0);
        QVERIFY2(denied.lines.last().reason.contains(QStringLiteral("اجازه")),
                 qPrintable(denied.lines.last().reason));
        QSqlQuery q(QSqlDatabase::database(Connection::Main));
        QVERIFY(!q.exec(QStringLiteral("SELECT Clr.SP_MarkDocumentsSent(1, ARRAY[1])")));

        // A copy of the files with one byte changed, and files another head office wrote.
        pRestoreInstallation();
        QTemporaryDir broken;
        const DocumentTransferFiles from = fDocumentFiles(1002, fChosen());
        const DocumentTransferFiles to = fDocumentFiles(1002, broken.filePath(QStringLiteral("x.ts")));
        for (const auto &[a, b] : {std::pair{from.header, to.header},
                                   {from.rows, to.rows},
                                   {from.prices, to.prices},
                                   {from.cardex, to.cardex}})
            QVERIFY(QFile::copy(a, b));
        QFile rows(to.rows);
        QVERIFY(rows.open(QIODevice::ReadWrite));
        QByteArray bytes = rows.readAll();
        bytes[bytes.size() - 3] = char(bytes.at(bytes.size() - 3) ^ 0x01);
        rows.seek(0);
        rows.write(bytes);
        rows.close();
        QCOMPARE(fConnectAs(1, Keeper, Password), QString());
        QVERIFY(!fReceiveDocuments(1002, to.header, DocumentReceiveMode::All).error.isEmpty());
        pRestoreInstallation();
        QVERIFY(
            fRun(QStringLiteral("UPDATE Clr.Tbl_TransferData SET DataBaseName = 'other' WHERE Company = 1")));
        QCOMPARE(fConnectAs(1, Keeper, Password), QString());
        const QString stranger = fReceiveDocuments(1002, fChosen(), DocumentReceiveMode::All).error;
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral("UPDATE Clr.Tbl_TransferData SET DataBaseName = ? WHERE Company = 1"),
                     {vMaster}));
        QVERIFY(!stranger.isEmpty());
        QCOMPARE(fCount(QStringLiteral("Tbl_Clr_HeadDocument")), 1);
    }

    // Only documents sent for the first time, when asked: a second send writes them unmarked.
    void firstSentOnly()
    {
        TestDatabase::pUseDatabase(vMaster);
        QList<int> keys;
        for (QSqlQuery q = fOpenQuery(QStringLiteral("SELECT RecNo FROM Tbl_Clr_HeadDocument WHERE Company = "
                                                     "1 AND RegistryKey = 1 ORDER BY RecNo"));
             q.next();)
            keys << q.value(0).toInt();
        QTemporaryDir again;
        const QString chosen = again.filePath(QStringLiteral("InBuyDocument.ts"));
        QCOMPARE(fSendDocuments(1002, keys, chosen, true), QString());
        TestDatabase::pReconnectInstallation();
        QCOMPARE(fConnectAs(1, Keeper, Password), QString());
        const ExchangeReceipt receipt = fReceiveDocuments(1002, chosen, DocumentReceiveMode::FirstSentOnly);
        QCOMPARE(receipt.success, 0);
        QCOMPARE(receipt.failure, 2);
        QVERIFY(receipt.lines.first().text.startsWith(QStringLiteral("امکان ایجاد سند شماره ")));
    }

    // The receive window takes the files the user picks and reports every document; its list shows them.
    void receiveWindow()
    {
        QCOMPARE(fConnectAs(1, Keeper, Password), QString());
        ScriptedResponder::clear();
        TForm_Clr_CellarDocumentsID form(1002);
        QCOMPARE(form.ADO_HeadDocument->recordCount(), 0);
        ScriptedResponder::queueAnswer(fChosen());
        form.AclImportDataExecute();
        QCOMPARE(form.PageControl_Result->tabText(1), QStringLiteral("تراکنش هاي موفق(2)"));
        QCOMPARE(form.ADO_HeadDocument->recordCount(), 2);
        QVERIFY(ScriptedResponder::shownTexts().constLast().startsWith(QStringLiteral("فایل از مسیر ")));
        ScriptedResponder::queueAnswer(fChosen());
        form.AclImportDataExecute();
        QCOMPARE(form.PageControl_Result->tabText(2), QStringLiteral("تراکنش هاي ناموفق(2)"));
        QCOMPARE(form.PageControl_Result->ListView_All->count(), 2);
    }

    // Two keepers receiving one document at once: the second waits for the first and is refused.
    void twoReceiversAtOnce()
    {
        const QString call = QStringLiteral(
            "SELECT Clr.SP_ReceiveDocument('{\"recno\": 0, \"indexdocument\": 1002, \"fiscalyear\": "
            "\"1403/01/01\","
            " \"documentdate\": \"1403/03/01\", \"rncellar\": 700, \"indexbase\": 1000, \"indexstate\": 1,"
            " \"refmaster\": 999}'::jsonb, '[{\"rnobject\": 71, \"rnscruple\": 101, \"value\": \"1\","
            " \"drecno\": 0, \"drefmaster\": 5}]'::jsonb)");
        pAddUser(4, QStringLiteral("دوم"), Password, {1059, 1060, 1061, 1062, 1388});
        QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Clr_PermissionCellar (RecNo, Company, RNCellar, UserID,"
                                    " ViewDocument, InsertDocument) VALUES (3, 1, 700, 4, 1, 1)")));
        const QString second = fSecondOfTwoSessions(call, call, Keeper, 4, Password);
        QVERIFY2(second.contains(QStringLiteral("tbl_clr_headdocument_refmaster")) ||
                     second.contains(QStringLiteral("قبلا دریافت")),
                 qPrintable(second));
        QCOMPARE(fCount(QStringLiteral("Tbl_Clr_HeadDocument")), 1);
    }
};

QTEST_MAIN(tst_DocumentExchange)
#include "tst_documentexchange.moc"
