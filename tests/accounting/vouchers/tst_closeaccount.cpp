#include "FormMessages.h"
#include "TestDatabase.h"
#include "VoucherTestSupport.h"
#include "controls/MyEdit.h"
#include "data/Session.h"
#include "session/Unit_DM_Main.h"
#include "vouchers/Unit_Acc_CloseAccount.h"
#include "vouchers/Unit_Acc_StartAndEndDocument.h"

#include <QAction>
#include <QTreeWidget>
#include <memory>

// Year end: closing the profit-and-loss accounts, converting Moein accounts, the closing voucher of a year
// and the opening voucher of the next.
namespace {
using namespace VoucherTest;

const QString NextYear = QStringLiteral("1404/01/01");

// Groups 1 balance sheet, 6 profit and loss, 9 memorandum. Moeins: 10 cash, 11 persons {2}, 12 the
// intermediary account, 13 foreign cash {8}, 20 sales {4}, 21 expenses {2}{5}, 30 and 31 memorandum.
const QString Chart = QStringLiteral(
    "DELETE FROM Main.Tbl_SystemManager WHERE Company = 1;"
    "INSERT INTO Main.Tbl_SystemManager (Company, AccLenGroup, AccLenTotal, AccLenMoein) VALUES (1, 1, 2, 4);"
    "INSERT INTO Tbl_Acc_DefineGroup (Company, RecNo, CodeGroup, NameGroup, TypeAccount) VALUES"
    " (1, 1, '1', 'دارایی', 0), (1, 2, '6', 'درآمد', 1), (1, 3, '9', 'انتظامی', 2);"
    "INSERT INTO Tbl_Acc_DefineTotal (Company, RecNo, RefGroup, CodeTotal, NameTotal) VALUES"
    " (1, 1, 1, '11', 'جاری'), (1, 2, 2, '61', 'عملیاتی'), (1, 3, 3, '91', 'تعهدات');"
    "INSERT INTO Tbl_Acc_DefineMoein (Company, RecNo, RefTotal, CodeMoein, NameMoein, Formal) VALUES"
    " (1, 10, 1, '1101', 'صندوق', ''), (1, 11, 1, '1102', 'اشخاص', '{2}'), (1, 12, 1, '1103', 'سود انباشته', "
    "''),"
    " (1, 13, 1, '1104', 'صندوق ارزی', '{8}'), (1, 20, 2, '6101', 'فروش', '{4}'),"
    " (1, 21, 2, '6102', 'هزینه', '{2}{5}'), (1, 30, 3, '9101', 'تعهدات', ''), (1, 31, 3, '9102', 'طرف "
    "تعهدات', '')");

// A voucher of year 1403 in a state; lines are "(moein, debit, credit[, column = value ...])" rows of
// (RNMoein, Debtor, Creditor, RNPersona, RNCostcenter, RNProject, RNValuta, VDebtor, VCreditor).
bool voucher(int recNo, const QString &date, int state, const QStringList &lines, int species = 100,
             const QString &year = Year)
{
    QStringList values;
    for (int i = 0; i < lines.size(); ++i)
        values
            << QStringLiteral("(1, %1, %2, %3, %4)").arg(recNo * 100 + i).arg(recNo).arg(i + 1).arg(lines[i]);
    return run(QStringLiteral("INSERT INTO Tbl_Acc_HeadDocumentAccounting (Company, RecNo, FiscalYear, "
                              "DocumentNo, AdvertNo, DaysNo, DocumentDate, DocumentStateNo, SystemDocument, "
                              "CodeDocumentSpecies, BuildID) VALUES (1, ?, ?, ?, ?, 1, ?, 1, 0, ?, 2)"),
               {recNo, year, recNo, recNo, date, species}) &&
           run(QStringLiteral(
                   "INSERT INTO Tbl_Acc_DetailDocumentAccounting (Company, DRecNo, RefRecNo, Row, "
                   "RNMoein, Debtor, Creditor, RNPersona, RNCostcenter, RNProject, RNValuta, VDebtor, "
                   "VCreditor) VALUES ") +
               values.join(u',')) &&
           run(QStringLiteral(
                   "UPDATE Tbl_Acc_HeadDocumentAccounting SET DocumentStateNo = ? WHERE RecNo = ?"),
               {state, recNo});
}

// The ledger of 1403: sales in two cost centres (their Moein's total is not its combinations'), expenses
// of two persons on a project, a person's debt, foreign cash and a memorandum pair.
bool ledger(int state)
{
    auto l = [&](int moein, const QString &debit, const QString &credit, const QString &person = "NULL",
                 const QString &centre = "NULL", const QString &project = "NULL",
                 const QString &valuta = "NULL", const QString &vdebit = "0", const QString &vcredit = "0") {
        return QStringList{
            QString::number(moein), debit, credit, person, centre, project, valuta, vdebit, vcredit}
            .join(u',');
    };
    return voucher(1, "1403/02/01", state, {l(10, "1000", "0"), l(20, "0", "1000", "NULL", "3")}) &&
           voucher(2, "1403/03/01", state, {l(21, "300.5", "0", "7", "NULL", "5"), l(10, "0", "300.5")}) &&
           voucher(3, "1403/04/01", state, {l(21, "200", "0", "8", "NULL", "5"), l(11, "0", "200", "7")}) &&
           voucher(4, "1403/05/01", state,
                   {l(20, "50", "0", "NULL", "4"), l(20, "0", "50", "NULL", "3"), l(30, "70", "0"),
                    l(31, "0", "70")}) &&
           voucher(5, "1403/06/01", state,
                   {l(13, "1000", "0", "NULL", "NULL", "NULL", "1", "10"), l(10, "0", "1000")});
}

// Every non-zero balance of a year per Moein and every detail, cost centre, project and currency, of the
// groups of the given types, written "moein:person:centre:project:valuta=balance" and sorted.
QString balances(const QString &types, const QString &year = Year, const QString &extra = {})
{
    return value(
        QStringLiteral(
            "SELECT coalesce(string_agg(k, ' ' ORDER BY k), '') FROM (SELECT concat_ws(':', d.RNMoein, "
            "d.RNPersona, d.RNCostcenter, d.RNProject, d.RNValuta) || '=' || (sum(d.Debtor) - "
            "sum(d.Creditor))::numeric(19,2) AS k FROM Tbl_Acc_DetailDocumentAccounting d "
            "JOIN Tbl_Acc_HeadDocumentAccounting h ON h.Company = d.Company AND h.RecNo = d.RefRecNo "
            "JOIN Tbl_Acc_DefineMoein m ON m.Company = d.Company AND m.RecNo = d.RNMoein "
            "JOIN Tbl_Acc_DefineTotal t ON t.Company = 1 AND t.RecNo = m.RefTotal "
            "JOIN Tbl_Acc_DefineGroup g ON g.Company = 1 AND g.RecNo = t.RefGroup "
            "WHERE h.FiscalYear = ? AND g.TypeAccount = ANY (?::integer[]) AND h.DocumentStateNo <> 1 ") +
            extra +
            QStringLiteral(" GROUP BY d.RNMoein, d.RNPersona, d.RNCostcenter, d.RNProject, d.RNValuta "
                           "HAVING sum(d.Debtor) <> sum(d.Creditor)) x"),
        {year, types});
}

// Headers, lines, log rows and the key counters of the three tables.
QString written()
{
    return value(QStringLiteral(
        "SELECT (SELECT count(*) FROM Tbl_Acc_HeadDocumentAccounting) || '/' || (SELECT count(*) FROM "
        "Tbl_Acc_DetailDocumentAccounting) || '/' || (SELECT count(*) FROM Tbl_Acc_CloseAccount) || '/' || "
        "(SELECT coalesce(string_agg(TableName || MaxPK, ',' ORDER BY TableName), '') FROM "
        "Main.Tbl_GeneratePK "
        "WHERE TableName IN ('tbl_acc_headdocumentaccounting', 'tbl_acc_detaildocumentaccounting', "
        "'tbl_acc_closeaccount'))"));
}

struct Issued
{
    QString error;
    int advertNo = 0;
    int recNo = 0;
};

Issued closeAccounts(int type, const QString &moeins, const QString &from = Year,
                     const QString &to = QStringLiteral("1403/12/30"))
{
    const PgResult r =
        fExecParams(mainDb(),
                    QStringLiteral("SELECT advertNo, RecNo FROM dbo.SP_Acc_CloseAccount(1, 1, ?, ?, ?, 1, "
                                   "?::integer[], 0, 1, ?)"),
                    {Year, from, to, moeins, type});
    Issued i;
    if (!r.ok()) {
        i.error = r.error();
        return i;
    }
    i.advertNo = r.text(0, 0).toInt();
    i.recNo = r.text(0, 1).toInt();
    return i;
}

// Tag and Result of the year-end voucher.
QString yearEnd(const QString &type, const QString &year, const QString &date, bool replace = false)
{
    const PgResult r = fExecParams(
        mainDb(),
        QStringLiteral(
            "SELECT Tag || ':' || Result FROM dbo.SP_Acc_StartAndEndDocument(1, 1, ?, ?, 0, ?, ?, 1, ?)"),
        {year == Year ? QString() : Year, year, type, date, replace});
    return r.ok() ? r.text(0, 0) : r.error();
}
} // namespace

class tst_CloseAccount : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        QVERIFY(fSetUpYear());
        QVERIFY(
            run(QStringLiteral("INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, FiscalYear, "
                               "StartFiscalYear, EndFiscalYear) VALUES (9002, 1, '1404', ?, '1404/12/29')"),
                {NextYear}));
        QVERIFY(run(QStringLiteral("INSERT INTO Tbl_Main_FiscalYearNumber (Company, RecNo, StartFiscalYear, "
                                   "Automatic, StartNumber, EndNumber) VALUES (1, 9002, ?, 1, 1, 9999)"),
                    {NextYear}));
        QVERIFY(
            run(QStringLiteral("INSERT INTO Tbl_Main_DocumentNumber (Company, RecNo, IndexDocument) VALUES "
                               "(1, 9002, 400)")));
        QVERIFY(fExecText(mainDb(), Chart).ok());
    }
    void cleanupTestCase()
    {
        UserRoles::pRestoreInstallation();
        UserRoles::pDropRoles();
        TestDatabase::pDrop();
    }

    void init()
    {
        // Checked and final vouchers cannot be deleted: the fixture empties the tables past the triggers.
        QVERIFY(
            run(QStringLiteral("TRUNCATE Tbl_Acc_DetailDocumentAccounting, Tbl_Acc_HeadDocumentAccounting, "
                               "Tbl_Acc_CloseAccount")));
        QVERIFY(run(QStringLiteral("UPDATE Tbl_Main_DocumentNumber SET IndexDocument = 400")));
        QVERIFY(run(QStringLiteral("DROP TRIGGER IF EXISTS Trg_Test_Fail ON Tbl_Acc_CloseAccount")));
        // The setting row: the intermediary account 12.
        QVERIFY(run(QStringLiteral("INSERT INTO Tbl_Acc_CloseAccount (RecNo, Company, FiscalYear, IndexType, "
                                   "RNMoein, Des) VALUES (1, 1, ?, 1, 12, 'بستن')"),
                    {Year}));
    }

    // Closing leaves every profit-and-loss combination at zero, the net on the intermediary account;
    // conversion moves the chosen account's whole year onto it. Keys and numbers go on without a clash.
    void closingAndConversion_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("moeins");
        QTest::addColumn<QString>("types");
        QTest::addColumn<QString>("left");
        QTest::addColumn<QString>("intermediary");
        QTest::newRow("closing") << 1 << "{20,21}"
                                 << "{1}"
                                 << ""
                                 << "-499.50";
        // Only the chosen accounts: the person's debt goes, the cash stays.
        QTest::newRow("conversion") << 2 << "{11}"
                                    << "{0}"
                                    << "10=-300.50 12=-200.00 13:1=1000.00"
                                    << "-200.00";
    }
    void closingAndConversion()
    {
        QFETCH(int, type);
        QFETCH(QString, moeins);
        QFETCH(QString, types);
        QFETCH(QString, left);
        QFETCH(QString, intermediary);
        QVERIFY(ledger(2));
        QVERIFY(run(QStringLiteral("UPDATE Tbl_Acc_CloseAccount SET IndexType = ?"), {type}));
        const Issued i = closeAccounts(type, moeins);
        QVERIFY2(i.error.isEmpty(), qPrintable(i.error));
        QCOMPARE(i.advertNo, 6);
        QCOMPARE(balances(types), left);
        QCOMPARE(value(QStringLiteral("SELECT (sum(Debtor) - sum(Creditor))::numeric(19,2) FROM "
                                      "Tbl_Acc_DetailDocumentAccounting WHERE RNMoein = 12")),
                 intermediary);
        QCOMPARE(
            value(QStringLiteral("SELECT CodeDocumentSpecies || ':' || DocumentStateNo || ':' || "
                                 "SystemDocument || ':' || DocumentDate FROM Tbl_Acc_HeadDocumentAccounting "
                                 "WHERE RecNo = ?"),
                  {i.recNo}),
            QStringLiteral("%1:2:1:1403/12/30").arg(type == 1 ? 101 : 100));
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM Tbl_Acc_CloseAccount WHERE RefAccounting = ?"),
                       {i.recNo}),
                 "1");
        // An ordinary save after the run takes the next numbers and keys.
        const PgResult saved = fExecParams(
            mainDb(),
            QStringLiteral("SELECT AdvertNo FROM dbo.SP_Acc_SaveDocument(1, 1, 0, ?, 2, 0, '1403/12/30', 1, "
                           "100, 0, 0, 'x', ?::jsonb)"),
            {Year, QStringLiteral(R"([{"Row":1,"RNMoein":10,"Debtor":5,"Des":"x"},)"
                                  R"({"Row":2,"RNMoein":12,"Creditor":5,"Des":"x"}])")});
        QVERIFY2(saved.ok(), qPrintable(saved.error()));
        QCOMPARE(saved.text(0, 0), "7");
        // A second closing finds nothing left to move.
        if (type == 1) QCOMPARE(closeAccounts(type, moeins).advertNo, 0);
    }

    // Each refusal, and a failure after the voucher was written, leave every table and key counter as
    // they were.
    void refusalsWriteNothing_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("message");
        QTest::newRow("note on a closed account")
            << "UPDATE Tbl_Acc_HeadDocumentAccounting SET DocumentStateNo = 1 WHERE RecNo = 2"
            << "در محدوده انتخاب شده اسنادی با وضعیت یادداشت وجود دارد!";
        QTest::newRow("closing voucher issued") << "UPDATE Tbl_Acc_HeadDocumentAccounting SET SystemDocument "
                                                   "= 2, CodeDocumentSpecies = 102 WHERE "
                                                   "RecNo = 5"
                                                << "سند اختتامیه در سال جاری صادر شده امکان صدور سند نیست";
        QTest::newRow("later final voucher")
            << "UPDATE Tbl_Acc_HeadDocumentAccounting SET DocumentDate = '1403/12/20', DocumentStateNo = 4 "
               "WHERE RecNo = 5"
            << "در اين تاريخ اسناد قطعي شده است و امکان اضافه کردن نيست";
        QTest::newRow("no numbering range") << "UPDATE Tbl_Main_DocumentNumber SET IndexDocument = 401"
                                            << "نوع شماره گذاری سند مشخص نشده است.";
        QTest::newRow("intermediary against its tokens") << "UPDATE Tbl_Acc_CloseAccount SET RNMoein = 11"
                                                         << "حساب واسطه: کد تفضیلی وارد نشده یا نامعتبر است";
        QTest::newRow("failure after the voucher")
            << "CREATE OR REPLACE FUNCTION dbo.Tst_Fail() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN RAISE "
               "EXCEPTION 'injected'; END $$; CREATE TRIGGER Trg_Test_Fail BEFORE INSERT ON "
               "Tbl_Acc_CloseAccount "
               "FOR EACH ROW WHEN (NEW.RefAccounting IS NOT NULL) EXECUTE FUNCTION dbo.Tst_Fail()"
            << "injected";
    }
    void refusalsWriteNothing()
    {
        QFETCH(QString, setup);
        QFETCH(QString, message);
        QVERIFY(ledger(2));
        QVERIFY2(fExecText(mainDb(), setup).ok(), qPrintable(setup));
        const QString before = written();
        const Issued i = closeAccounts(1, "{20,21}", Year, QStringLiteral("1403/12/01"));
        QVERIFY2(i.error.contains(message), qPrintable(i.error));
        QCOMPARE(written(), before);
    }

    // The closing voucher empties the balance-sheet and memorandum accounts of the year; the opening
    // voucher of the next year carries exactly the balances of the year, its closing voucher aside.
    void closingAndOpeningVouchers()
    {
        QVERIFY(ledger(2));
        QVERIFY(closeAccounts(1, "{20,21}").error.isEmpty());
        const QString yearBalances = balances("{0,2}");
        QVERIFY(!yearBalances.isEmpty());
        QCOMPARE(yearEnd("End", Year, "1403/12/30").left(2), "0:");
        QVERIFY(run(QStringLiteral("UPDATE Tbl_Acc_HeadDocumentAccounting SET DocumentStateNo = 4")));

        const QString closing = yearEnd("End", Year, "1403/12/30");
        QVERIFY2(closing.startsWith("1:"), qPrintable(closing));
        QCOMPARE(balances("{0,1,2}"), QString());
        QVERIFY(run(QStringLiteral("UPDATE Tbl_Acc_HeadDocumentAccounting SET DocumentStateNo = 4")));
        QCOMPARE(
            yearEnd("End", Year, "1403/12/30"),
            QStringLiteral("0:در سال مالي جاري به علت صدور سند اختتاميه\n        امکان صدور سند نمي باشد."));

        const QString opening = yearEnd("Start", NextYear, NextYear);
        QVERIFY2(opening.startsWith("1:"), qPrintable(opening));
        QCOMPARE(balances("{0,1,2}", NextYear), yearBalances);
        QCOMPARE(value(QStringLiteral("SELECT CodeDocumentSpecies || ':' || SystemDocument FROM "
                                      "Tbl_Acc_HeadDocumentAccounting WHERE FiscalYear = ?"),
                       {NextYear}),
                 "103:3");

        // Reissued only when asked, in place of the old one, and never once it is checked.
        QCOMPARE(yearEnd("Start", NextYear, NextYear), "0:سند افتتاحيه وجود دارد");
        QVERIFY(yearEnd("Start", NextYear, NextYear, true).startsWith("1:"));
        QCOMPARE(balances("{0,1,2}", NextYear), yearBalances);
        QVERIFY(run(QStringLiteral("UPDATE Tbl_Acc_HeadDocumentAccounting SET DocumentStateNo = 3 WHERE "
                                   "FiscalYear = ?"),
                    {NextYear}));
        QCOMPARE(yearEnd("Start", NextYear, NextYear, true),
                 "0:سند افتتاحیه بررسی یا قطعی شده است و قابل جایگزینی نیست");
        QCOMPARE(balances("{0,1,2}", NextYear), yearBalances);
    }

    // The closing voucher is refused with the year's first fault.
    void closingVoucherRefusals_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("result");
        QTest::newRow("a voucher not final")
            << "UPDATE Tbl_Acc_HeadDocumentAccounting SET DocumentStateNo = 3 WHERE RecNo = 2"
            << "0:در سال مالي جاري همه اسناد قطعي نشده است .";
        // Sales per cost centre are not zero though the Moein's total would be after moving 1000.
        QTest::newRow("profit and loss open") << ""
                                              << "0:معین های سود وزیانی بسته نشده است.";
        QTest::newRow("a line without its detail account")
            << "UPDATE Tbl_Acc_DetailDocumentAccounting SET RNPersona = NULL WHERE RNMoein = 11"
            << "0:سند اختتامیه بدلیل خطا صادر نشد!";
    }
    void closingVoucherRefusals()
    {
        QFETCH(QString, setup);
        QFETCH(QString, result);
        QVERIFY(ledger(2));
        if (QByteArray(QTest::currentDataTag()) != "profit and loss open")
            QVERIFY(closeAccounts(1, "{20,21}").error.isEmpty());
        if (!setup.isEmpty()) QVERIFY(run(setup));
        QVERIFY(run(QStringLiteral("UPDATE Tbl_Acc_HeadDocumentAccounting SET DocumentStateNo = 4 WHERE "
                                   "DocumentStateNo = 2")));
        const QString before = written();
        QCOMPARE(yearEnd("End", Year, "1403/12/30"), result);
        QCOMPARE(written(), before);
    }

    // The window lists the profit-and-loss accounts with a balance, refuses an issue without the
    // intermediary account and closes the chosen accounts into it.
    void closingWindow()
    {
        QVERIFY(ledger(2));
        Session.CompanyCode = 1;
        Session.UserCode = 1;
        Session.FiscalYearStart = Year;
        Session.FiscalYearEnd = QStringLiteral("1403/12/30");
        ScriptedResponder::start();
        QVERIFY(fGrantOnly({486, 487, 488, 489}));
        auto dm = std::make_unique<TDM_Main>();
        QVERIFY(dm->CADO_DefineAccessUser());
        TForm_Acc_CloseAccount form;
        form.show();
        form.pManagerForm(1, 1, 1, 1);
        QCOMPARE(form.TreeView_ListMoein->topLevelItemCount(), 2);
        QCOMPARE(form.TreeView_ListMoein->topLevelItem(0)->text(0), "6101");

        form.AclNew->trigger();
        form.AclAddAll->trigger();
        QCOMPARE(form.TreeView_SelectMoein->topLevelItemCount(), 2);
        // Applying the filter again keeps the accounts chosen.
        form.BitBtn_ApplicatorFilter->click();
        QCOMPARE(form.TreeView_SelectMoein->topLevelItemCount(), 2);
        QCOMPARE(form.TreeView_ListMoein->topLevelItemCount(), 0);
        form.AclOk->trigger();
        QCOMPARE(fShownMessages().size(), 1);
        QCOMPARE(balances("{1}").isEmpty(), false);

        ScriptedResponder::clear();
        QVERIFY(
            run(QStringLiteral("UPDATE Tbl_Acc_CloseAccount SET RNMoein = 12 WHERE RefAccounting IS NULL AND "
                               "RecNo <> 1")));
        form.AclOk->trigger();
        QCOMPARE(fShownMessages(), QStringList{QStringLiteral("سند سود و زیان با عطف شماره 6 صادر شد.")});
        QCOMPARE(balances("{1}"), QString());
        // The issued voucher is listed with the intermediary account it closed into.
        TForm_Acc_CloseAccount again;
        again.show();
        QVERIFY(again.ADO_ListDocuments->locate({QStringLiteral("AdvertNo")}, {6}));
        QCOMPARE(again.ADO_ListDocuments->value(QStringLiteral("CodeMoein")).toString(), QStringLiteral("1103"));
        QCOMPARE(form.TreeView_ListMoein->topLevelItemCount(), 0);
        ScriptedResponder::stop();
    }

    // The window as a user's own role: with the new right its draft row is made, filled in and dropped
    // again; with the edit right only the window refuses a new row and so does the server, to the same
    // statement typed by hand; one who may only look opens it without dropping anyone's draft.
    void closingWindowAsUser_data()
    {
        QTest::addColumn<QList<int>>("rights");
        QTest::addColumn<QString>("drafts"); // after show, after new, after undo
        QTest::newRow("new right") << QList<int>{486, 487} << "0 1 0";
        QTest::newRow("edit right only") << QList<int>{486, 488} << "0 0 0";
        QTest::newRow("looking only") << QList<int>{486} << "1 1 1";
    }
    void closingWindowAsUser()
    {
        QFETCH(QList<int>, rights);
        QFETCH(QString, drafts);
        static int userId = 20;
        ++userId;
        const QString password = QStringLiteral("Pass 1234!");
        UserRoles::pAddUser(userId, QStringLiteral("کاربر %1").arg(userId), password, rights);
        Session.CompanyCode = 1;
        Session.UserCode = userId;
        Session.FiscalYearStart = Year;
        Session.FiscalYearEnd = QStringLiteral("1403/12/30");
        ScriptedResponder::start();
        auto dm = std::make_unique<TDM_Main>();
        QVERIFY(dm->CADO_DefineAccessUser());
        QCOMPARE(UserRoles::fConnectAs(1, userId, password), QString());
        const auto count = [] {
            return value(
                QStringLiteral("SELECT count(*) FROM Tbl_Acc_CloseAccount WHERE RefAccounting IS NULL"));
        };
        QStringList seen;
        {
            TForm_Acc_CloseAccount form;
            form.show();
            seen << count();
            form.AclNew->trigger();
            seen << count();
            if (form.fEditing()) {
                form.MyEdit_Des->setText(QStringLiteral("بستن سال"));
                Q_EMIT form.MyEdit_Des->editingFinished();
                QCOMPARE(
                    value(QStringLiteral("SELECT Des FROM Tbl_Acc_CloseAccount WHERE RefAccounting IS NULL")),
                    QStringLiteral("بستن سال"));
            }
            form.AclUndo->trigger();
            seen << count();
        }
        const QString refused = UserRoles::fUserMessage(
            QStringLiteral(
                "INSERT INTO Tbl_Acc_CloseAccount (RecNo, Company, IndexType, FiscalYear) VALUES (77, "
                "1, 1, ?)"),
            {Year});
        UserRoles::pRestoreInstallation();
        ScriptedResponder::stop();
        QCOMPARE(seen.join(u' '), drafts);
        QCOMPARE(refused.isEmpty(), rights.contains(487));
        if (!rights.contains(487)) QVERIFY2(refused.contains(QStringLiteral("مجوز")), qPrintable(refused));
    }

    // The dialog asks before it replaces the opening voucher; No leaves it, Yes issues a new one.
    void openingVoucherDialog()
    {
        QVERIFY(ledger(2));
        QVERIFY(closeAccounts(1, "{20,21}").error.isEmpty());
        QVERIFY(run(QStringLiteral("UPDATE Tbl_Acc_HeadDocumentAccounting SET DocumentStateNo = 4")));
        QVERIFY(yearEnd("End", Year, "1403/12/30").startsWith("1:"));
        QVERIFY(yearEnd("Start", NextYear, NextYear).startsWith("1:"));
        const QString opening =
            QStringLiteral("SELECT RecNo FROM Tbl_Acc_HeadDocumentAccounting WHERE FiscalYear = ?");
        const QString first = value(opening, {NextYear});

        Session.CompanyCode = 1;
        Session.UserCode = 1;
        Session.FiscalYearStart = NextYear;
        Session.FiscalYearEnd = QStringLiteral("1404/12/29");
        ScriptedResponder::start();
        QVERIFY(fGrantOnly({492}));
        auto dm = std::make_unique<TDM_Main>();
        QVERIFY(dm->CADO_DefineAccessUser());
        TForm_Acc_StartAndEndDocument form;
        form.setProperty("Tag", 1);
        form.show();
        QCOMPARE(form.MyEdit_Date->text(), NextYear);

        ScriptedResponder::queueAnswer(QStringLiteral("No"));
        form.AclDocument->trigger();
        QCOMPARE(fShownMessages(),
                 QStringList{QStringLiteral("سند افتتاحيه وجود دارد آيا آن را حذف مي کنيد؟")});
        QCOMPARE(value(opening, {NextYear}), first);

        ScriptedResponder::clear();
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        form.AclDocument->trigger();
        const QStringList shown = fShownMessages();
        QCOMPARE(shown.size(), 2);
        QVERIFY2(shown.last().startsWith(QStringLiteral("سند افتتاحيه با عطف شماره ")),
                 qPrintable(shown.last()));
        QVERIFY(value(opening, {NextYear}) != first);
        QCOMPARE(
            value(QStringLiteral("SELECT count(*) FROM Tbl_Acc_HeadDocumentAccounting WHERE FiscalYear = ?"),
                  {NextYear}),
            "1");
        ScriptedResponder::stop();
    }

    // The link check names each Moein whose lines break its detail levels, once per fault.
    void moeinRelations()
    {
        QVERIFY(ledger(2));
        QVERIFY(run(
            QStringLiteral("UPDATE Tbl_Acc_DetailDocumentAccounting SET RNPersona = NULL, RNCostcenter = 9 "
                           "WHERE RNMoein = 11")));
        QCOMPARE(
            value(QStringLiteral("SELECT string_agg(CodeMoein || ':' || Des, ' | ' ORDER BY Des) FROM "
                                 "Acc.SP_CheckMoeinAndRelations(1, 1, ?, 0)"),
                  {Year}),
            QStringLiteral("1102:کد تفضیلی وارد نشده است | 1102:مرکز مسئولیت دارد اما معین آن را ندارد"));
    }
};

QTEST_MAIN(tst_CloseAccount)
#include "tst_closeaccount.moc"
