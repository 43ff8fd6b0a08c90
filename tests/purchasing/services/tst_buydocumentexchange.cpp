#include "TestDatabase.h"
#include "TwoSessions.h"
#include "UserRoles.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "data/Unit_TransferFile.h"
#include "data/Unit_XlsxWriter.h"
#include "services/Unit_Buy_BuyDocumentsData.h"
#include "services/Unit_Buy_DocumentExchange.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace UserRoles;
using Rows = QList<QVariantMap>;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
const QString Year = QStringLiteral("1403/01/01");
constexpr int Kind = 1014;
constexpr int Buyer = 3;  // new service purchases, amounts
constexpr int Viewer = 5; // may only look at documents
constexpr int Second = 6; // another buyer
constexpr int Pricer = 7; // a buyer who also prices

// A workbook row: number, date, service code, quantity, rate and any other cells.
QVariantMap fRow(int sheetRow, const QString &number, const QString &service, const QString &qty,
                 const QString &rate = {}, const QVariantMap &more = {})
{
    QVariantMap row{{QStringLiteral("Row"), sheetRow},
                    {QStringLiteral("DocumentNo"), number},
                    {QStringLiteral("DocumentDate"), QStringLiteral("1403/02/01")},
                    {QStringLiteral("FormalCode"), QStringLiteral("7")},
                    {QStringLiteral("ServiceCode"), service},
                    {QStringLiteral("Qty"), qty},
                    {QStringLiteral("Rate"), rate}};
    for (auto it = more.begin(); it != more.end(); ++it)
        row.insert(it.key(), it.value());
    return row;
}

int fDocuments()
{
    return fValue(QStringLiteral("SELECT count(*) FROM Tbl_Buy_HeadDocument")).toInt();
}

// Each document as number, party and its rows (service quantity actual amount).
QString fHeld()
{
    return fValue(QStringLiteral(
        "SELECT string_agg(concat_ws('|', h.DocumentNo, h.RNFormal, (SELECT string_agg(concat_ws(' ', "
        "d.RNService, trim_scale(d.Value), (SELECT trim_scale(sum(p.TotFactor)) FROM Tbl_Buy_DetailPrice p "
        "WHERE p.RefRecNo = d.DRecNo AND p.IndexKind = 2)), ', ' ORDER BY d.Row) FROM Tbl_Buy_DetailDocument "
        "d WHERE d.RefRecNo = h.RecNo)), '; ' ORDER BY h.RecNo) FROM Tbl_Buy_HeadDocument h"));
}

QString fRefusedRows(const BuyImport::Outcome &outcome)
{
    QStringList rows;
    for (const QVariantMap &r : outcome.refused)
        rows << r.value(QStringLiteral("row")).toString() + u':' + r.value(QStringLiteral("text")).toString();
    return rows.join(u';');
}

void pAs(int user)
{
    QCOMPARE(fConnectAs(1, user, Password), QString());
    Session.UserCode = user;
}
} // namespace

// Service purchase documents from a workbook and through transfer files: each document through the
// service purchase save, bad rows named, a file refused whole on an unknown reference, nothing twice.
class tst_BuyDocumentExchange : public QObject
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
            "INSERT INTO Sal.Tbl_DefineService (Company, RecNo, ServiceCode, ServiceName, RNScruple, Active)"
            " VALUES (1, 1, 'S1', 'نقاشی', 101, 1), (1, 2, 'S2', 'نظافت', 101, 1);"
            "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona)"
            " VALUES (1, 7, '7', 'پیمانکار');"
            "INSERT INTO Tbl_Acc_DefineCostCenter (Company, RecNo, CodeCostCenter, NameCostCenter, Active)"
            " VALUES (1, 40, '40', 'تولید', 1);")));
        pAddUser(Buyer, QStringLiteral("کارپرداز"), Password, {2101, 2102, 2103, 1063});
        pAddUser(Viewer, QStringLiteral("بیننده"), Password, {2101});
        pAddUser(Second, QStringLiteral("کارپرداز دوم"), Password, {2101, 2102, 2103, 1063});
        pAddUser(Pricer, QStringLiteral("قیمت گذار"), Password, {2101, 2102, 2103, 1063, 2106});
        QVERIFY(
            fRun(QStringLiteral("INSERT INTO Tbl_Acc_DefineValuta (Company, RecNo, NameValuta) VALUES (1, 9, "
                                "'دلار')")));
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
        // Documents taken back to temporary by the confirmation's own step, then gone.
        QVERIFY(fRun(
            QStringLiteral("SELECT Main.SP_SwitchRule(r, true) FROM unnest(ARRAY['Buy.Pricing', "
                           "'Buy.ServiceCancelConfirm']) r;"
                           "UPDATE Tbl_Buy_HeadDocument SET IndexState = 1; DELETE FROM Tbl_Buy_HeadDocument;"
                           "DELETE FROM Tbl_Main_DocumentNumber; DELETE FROM Tbl_Main_FiscalYearNumber;")));
    }

    // A workbook read from its file: the good documents are saved, each through the save (next numbers,
    // actual prices), the bad rows named with their sheet rows, and the document of a bad row not made
    // at all. Taken a second time, every document it made is refused by name and nothing is added.
    void workbookWithBadRows()
    {
        XlsxWorkbook book;
        XlsxSheet sheet;
        const QList<QStringList> cells{
            {"10", "1403/02/01", "7", "", "", "40", "", "", "", "S1", "", "2", "دو  کلمه", "500"},
            {"10", "1403/02/01", "7", "", "", "", "", "", "", "S2", "", "3"},
            {"11", "1403/02/01", "7", "", "", "", "", "", "", "S1", "", "1"},
            {"11", "1403/02/01", "7", "", "", "", "", "", "", "S9", "", "1"},
            {"12", "1403/02/01", "7", "", "", "99", "", "", "", "S2", "", "1"},
            {"13", "1403/02/01", "7", "", "", "", "", "", "", "S2", "", "4", "", "", "", "50"},
            {"", "1403/02/01", "7", "", "", "", "", "", "", "S2", "", "1"}};
        for (int r = 0; r < cells.size(); ++r)
            for (int c = 0; c < cells[r].size(); ++c)
                sheet.setCell(3 + r, c, cells[r][c], {});
        book.sheets << sheet;
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("buy.xlsx"));
        QString error;
        QVERIFY2(fWriteXlsx(path, book, error), qPrintable(error));
        Rows rows;
        QVERIFY2(BuyImport::fReadWorkbook(path, rows, error), qPrintable(error));
        QCOMPARE(rows.size(), 6); // up to the row without a number
        QCOMPARE(rows[0].value(QStringLiteral("Des")).toString(), QStringLiteral("دو  کلمه"));

        pAs(Buyer);
        const BuyImport::Outcome first = BuyImport::fImport(Kind, rows);
        QCOMPARE(first.saved.size(), 1);
        QCOMPARE(fRefusedRows(first), QStringLiteral("7:خدمت نامعتبر است;8:مرکز مسئولیت نامعتبر است;"
                                                     "9:تخفیف، سایر هزینه ها، عوارض و مبالغ ارزی از فایل "
                                                     "پذیرفته نمی شود"));
        pRestoreInstallation();
        QCOMPARE(fHeld(), QStringLiteral("1|7|1 2 1000, 2 3"));
        QCOMPARE(fValue(QStringLiteral("SELECT Des FROM Tbl_Buy_DetailDocument WHERE RNService = 1")),
                 QStringLiteral("دو  کلمه"));

        pAs(Buyer);
        const BuyImport::Outcome again = BuyImport::fImport(Kind, rows.mid(0, 2));
        QVERIFY(again.saved.isEmpty());
        QCOMPARE(fRefusedRows(again), QStringLiteral("4:این سند قبلا از اکسل وارد شده است"));
        pRestoreInstallation();
        QCOMPARE(fDocuments(), 1);
    }

    // The import asks the right to make service purchase documents on the server; the documents' origins
    // are written by no user's statement.
    void importNeedsItsRight()
    {
        pAs(Viewer);
        QVERIFY_THROWS_EXCEPTION(SqlError, BuyImport::fImport(Kind, {fRow(4, "1", "S1", "1")}));
        QVERIFY(!fUserMessage(
                     QStringLiteral("SELECT dbo.SP_Buy_SaveDocumentFromExcell(1014, '1403/01/01', "
                                    "'[{\"Row\": 4, \"DocumentNo\": \"1\", \"DocumentDate\": \"1403/02/01\", "
                                    "\"FormalCode\": \"7\", \"ServiceCode\": \"S1\", \"Qty\": \"1\"}]')"))
                     .isEmpty());
        pRestoreInstallation();
        QCOMPARE(fDocuments(), 0);

        pAs(Buyer);
        QCOMPARE(BuyImport::fImport(Kind, {fRow(4, "1", "S1", "1")}).saved.size(), 1);
        const QString recNo = fValue(QStringLiteral("SELECT max(RecNo) FROM Tbl_Buy_HeadDocument"));
        QVERIFY(
            !fUserMessage(QStringLiteral("INSERT INTO Tbl_Buy_DocumentOrigin (Company, Origin, SourceKey, "
                                         "RefRecNo) VALUES (1, 'transfer', 'x/y/1/5', %1)")
                              .arg(recNo))
                 .isEmpty());
        QVERIFY(!fUserMessage(QStringLiteral("DELETE FROM Tbl_Buy_DocumentOrigin")).isEmpty());
        QVERIFY(
            !fUserMessage(QStringLiteral("UPDATE Tbl_Buy_DocumentOrigin SET SourceKey = 'other'")).isEmpty());
        pRestoreInstallation();
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Buy_DocumentOrigin")), QStringLiteral("1"));
        // An origin is one document's, for the installation's role too, and names a document.
        QVERIFY(
            !fRun(QStringLiteral("INSERT INTO Tbl_Buy_DocumentOrigin (Company, Origin, SourceKey, RefRecNo) "
                                 "SELECT Company, Origin, SourceKey, RefRecNo FROM Tbl_Buy_DocumentOrigin")));
        QVERIFY(
            !fRun(QStringLiteral("INSERT INTO Tbl_Buy_DocumentOrigin (Company, Origin, SourceKey, RefRecNo) "
                                 "VALUES (1, 'xlsx', 'none', -1)")));
    }

    // Documents sent and received: each arrives once with its rows and prices; the same files received a
    // second time store nothing and name every document as received before.
    void sameFileReceivedTwice()
    {
        pAs(Buyer);
        const BuyImport::Outcome made = BuyImport::fImport(
            Kind, {fRow(4, "1", "S1", "2", "500"), fRow(5, "1", "S2", "3"), fRow(6, "2", "S2", "1", "70")});
        QCOMPARE(made.saved.size(), 2);
        QTemporaryDir dir;
        QString error;
        const QStringList written = BuyTransfer::fSendDocuments(Kind, made.saved, true, dir.path(), error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QCOMPARE(QFileInfo(written.value(0)).fileName(), QStringLiteral("ExBuyService.ts"));
        QCOMPARE(QFileInfo(written.value(1)).fileName(), QStringLiteral("ExBuyServiceDetail.ts"));
        // What was sent carries this server's transfer key, its rows too, and keeps it.
        const QString stamps = QStringLiteral(
            "SELECT string_agg(concat_ws(':', h.RegistryKey, (SELECT "
            "string_agg(coalesce(d.DRegistryKey::text, '-'),"
            " ',' ORDER BY d.Row) FROM Tbl_Buy_DetailDocument d WHERE d.Company = h.Company AND d.RefRecNo ="
            " h.RecNo)), ' ' ORDER BY h.RecNo) FROM Tbl_Buy_HeadDocument h");
        QCOMPARE(fValue(stamps), QStringLiteral("1:1,1 1:1"));
        QVERIFY(
            !fUserMessage(QStringLiteral("UPDATE Tbl_Buy_HeadDocument SET RegistryKey = NULL")).isEmpty());
        QVERIFY(
            !fUserMessage(QStringLiteral("UPDATE Tbl_Buy_DetailDocument SET DRegistryKey = 9")).isEmpty());
        QCOMPARE(fValue(stamps), QStringLiteral("1:1,1 1:1"));

        const BuyImport::Outcome first = BuyTransfer::fReceiveDocuments(Kind, dir.path(), error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QCOMPARE(first.saved.size(), 2);
        QVERIFY(first.refused.isEmpty());
        pRestoreInstallation();
        QCOMPARE(fHeld(), QStringLiteral("1|7|1 2 1000, 2 3; 2|7|2 1 70; 3|7|1 2 1000, 2 3; 4|7|2 1 70"));

        pAs(Buyer);
        const BuyImport::Outcome second = BuyTransfer::fReceiveDocuments(Kind, dir.path(), error);
        QVERIFY(error.isEmpty());
        QVERIFY(second.saved.isEmpty());
        QVERIFY(second.refused.isEmpty());
        QCOMPARE(second.skipped.size(), 2);
        pRestoreInstallation();
        QCOMPARE(fDocuments(), 4);
    }

    // A priced document's whole actual price travels: its discount, carriage, currency and the supplier's
    // invoice reach the receiver's row through the pricing's step, so a buyer without the pricing right
    // receives nothing of it and one with it gets the document priced as sent.
    void receivedWithTheirWholePrice()
    {
        pAs(Pricer);
        const BuyImport::Outcome made = BuyImport::fImport(Kind, {fRow(4, "1", "S1", "2", "500")});
        QCOMPARE(made.saved.size(), 1);
        // Priced as the pricer, on the session's connection.
        QVERIFY(fExecSQL(QStringLiteral(
            "SELECT dbo.SP_Buy_SavePrice(d.DRecNo, 3, jsonb_build_object('recno', p.RecNo, 'ratefactor', 500,"
            " 'totfactor', 1000, 'tax', 9, 'rialdiscount', 100, 'costcarry', 40, 'refvaluta', 9,"
            " 'sumtotvaluta', 20, 'valuta_rate', 50, 'factorno', 'F-7', 'factordate', '1403/02/03'))"
            " FROM Tbl_Buy_DetailDocument d JOIN Tbl_Buy_DetailPrice p ON p.Company = d.Company AND"
            " p.RefRecNo = d.DRecNo AND p.IndexKind = 2")));
        QTemporaryDir dir;
        QString error;
        BuyTransfer::fSendDocuments(Kind, made.saved, true, dir.path(), error);
        QVERIFY2(error.isEmpty(), qPrintable(error));

        pAs(Buyer);
        const BuyImport::Outcome refused = BuyTransfer::fReceiveDocuments(Kind, dir.path(), error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QVERIFY(refused.saved.isEmpty());
        QCOMPARE(fRefusedRows(refused), QStringLiteral("1:کاربر اجازه اين عمل را ندارد"));
        pAs(Pricer);
        const BuyImport::Outcome received = BuyTransfer::fReceiveDocuments(Kind, dir.path(), error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QCOMPARE(received.saved.size(), 1);
        pRestoreInstallation();
        QCOMPARE(
            fValue(QStringLiteral(
                "SELECT string_agg(format('%s %s/%s %s %s %s %s %s %s %s %s %s %s', h.IndexState, "
                "d.DIndexState, trim_scale(p.TotFactor), trim_scale(p.RialDiscount), "
                "trim_scale(p.CostCarry), "
                "trim_scale(p.Tax), trim_scale(p.RialTax), trim_scale(p.SumTot), p.RefValuta, "
                "trim_scale(p.SumTotValuta), trim_scale(p.Valuta_Rate), p.FactorNo, p.FactorDate), '; ' "
                "ORDER BY h.RecNo) FROM Tbl_Buy_HeadDocument h JOIN Tbl_Buy_DetailDocument d ON d.RefRecNo = "
                "h.RecNo JOIN Tbl_Buy_DetailPrice p ON p.RefRecNo = d.DRecNo AND p.IndexKind = 2")),
            QStringLiteral("3 3/1000 100 40 9 81 900 9 20 50 F-7 1403/02/03; "
                           "3 3/1000 100 40 9 81 900 9 20 50 F-7 1403/02/03"));
    }

    // One sender's document received by two buyers at once, and one workbook document taken by both: the
    // second waits for the first and then finds its document, so each is stored once.
    void twoSessionsStoreOnce_data()
    {
        QTest::addColumn<QString>("origin");
        QTest::newRow("transfer") << QStringLiteral("transfer");
        QTest::newRow("workbook") << QStringLiteral("xlsx");
    }

    void twoSessionsStoreOnce()
    {
        QFETCH(QString, origin);
        const QString sql =
            QStringLiteral(
                "SELECT dbo.SP_Buy_SaveDocumentFromExcell(1014, '1403/01/01', '[{\"Row\": 1, \"SourceKey\": "
                "\"branch/db/4/9\", \"DocumentNo\": \"5\", \"DocumentDate\": \"1403/02/01\", \"FormalCode\": "
                "\"7\", \"ServiceCode\": \"S1\", \"Qty\": \"1\"}]', '%1')")
                .arg(origin);
        QCOMPARE(fSecondOfTwoSessions(sql, sql, Buyer, Second, Password), QStringLiteral("saved"));
        QCOMPARE(fDocuments(), 1);
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Buy_DocumentOrigin")), QStringLiteral("1"));
    }

    // A file naming one item the receiver does not know is refused whole, its good documents too; a file
    // changed after it was written is refused unread.
    void unknownItemRefusesTheFile()
    {
        QTemporaryDir dir;
        TransferTable headers = BuyTransfer::fHeaderTable();
        TransferTable lines = BuyTransfer::fRowsTable();
        for (TransferTable *t : {&headers, &lines}) {
            t->senderServer = QStringLiteral("branch");
            t->senderDatabase = QStringLiteral("db");
            t->senderCompany = 4;
        }
        headers.rows << QVariantList{1, "5", "1403/02/01", "", ""}
                     << QVariantList{2, "6", "1403/02/02", "", ""};
        const auto line = [&lines](int recNo, const char *service) {
            QVariantList row{recNo, 1, "7", "", "", "", service, "1"};
            while (row.size() < lines.fields.size())
                row << QString();
            return row;
        };
        lines.rows << line(1, "S1") << line(2, "S7");
        const QDir folder(dir.path());
        QCOMPARE(fWriteTransferFile(folder.filePath(BuyTransfer::fHeaderFile(Kind)), headers), QString());
        QCOMPARE(fWriteTransferFile(folder.filePath(BuyTransfer::fRowsFile(Kind)), lines), QString());

        pAs(Buyer);
        QString error;
        const BuyImport::Outcome outcome = BuyTransfer::fReceiveDocuments(Kind, dir.path(), error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QVERIFY(outcome.saved.isEmpty());
        QCOMPARE(fRefusedRows(outcome), QStringLiteral("2:خدمت نامعتبر است"));
        pRestoreInstallation();
        QCOMPARE(fDocuments(), 0);

        // One byte changed in the rows' file.
        QFile file(folder.filePath(BuyTransfer::fRowsFile(Kind)));
        QVERIFY(file.open(QIODevice::ReadWrite));
        QByteArray bytes = file.readAll();
        bytes[bytes.size() - 3] = char(bytes[bytes.size() - 3] ^ 0x01);
        file.seek(0);
        file.write(bytes);
        file.close();
        pAs(Buyer);
        BuyTransfer::fReceiveDocuments(Kind, dir.path(), error);
        QVERIFY(!error.isEmpty());
        pRestoreInstallation();
        QCOMPARE(fDocuments(), 0);
    }
};

QTEST_GUILESS_MAIN(tst_BuyDocumentExchange)
#include "tst_buydocumentexchange.moc"
