#include "SettlementTestData.h"
#include "TestDatabase.h"
#include "TwoSessions.h"
#include "UserRoles.h"
#include "controls/MyEdit.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"
#include "documents/Unit_Sal_SaleDocumentStatus.h"
#include "forms/ScriptedResponder.h"
#include "settlement/Unit_Sal_InvoiceSettlement.h"

#include <QTest>

using namespace UserRoles;
using namespace SettlementTestData;
using InvoiceSettlementData::Bank;
using InvoiceSettlementData::Cash;

namespace {
const QString Held =
    QStringLiteral("فاکتور در زمان صدور تسویه شده و تا حذف سند خزانه داری آن قابل تغییر نیست.");

// The settlement's outcome as the user sees it: "done", or the refusal's text.
QString settle(int recNo, const QString &amount, InvoiceSettlementData::ExportType kind, int account = 0,
               const QString &serial = {})
{
    try {
        TransactionScope transaction;
        InvoiceSettlementData::fSettle(recNo, amount, kind, account, serial);
        transaction.commit();
    } catch (const SqlError &error) {
        return error.text;
    }
    return QStringLiteral("done");
}

// The statement run as the installation's role: "done", or the server's message.
QString direct(const QString &sql)
{
    const PgResult result = fExecText(QSqlDatabase::database(TestDatabase::Installation, false), sql);
    return result.ok() ? QStringLiteral("done") : result.error().section(u'\n', 0, 0);
}

// The treasury's side of a settled invoice: "kind num rial rate valuta account number person|box person".
QString treasury(int recNo)
{
    return fValue(
        QStringLiteral(
            "SELECT concat_ws(' ', h.IndexDocument, trim_scale(e.Num), trim_scale(e.Rial),"
            " trim_scale(e.RateValuta), e.DRNValuta, e.DRNAccountBank, nullif(e.NumberAccount, ''),"
            " e.DRNPersona) || '|' || concat_ws(' ', h.CodeCash, h.RNPersona)"
            " FROM Tbl_Exr_DetailDocument e JOIN Tbl_Exr_HeadDocument h ON h.Company = e.Company"
            " AND h.RecNo = e.RefRecNo WHERE e.Company = 1 AND e.AdvertIndex = 3998 AND e.AdvertRecNo = ?"),
        {recNo});
}

// The sales side: "state num rial rate|treasury document matches".
QString sales(int recNo)
{
    return fValue(QStringLiteral(
                      "SELECT concat_ws(' ', h.RecieptStatusIndex, trim_scale(s.Num), trim_scale(s.Rial),"
                      " trim_scale(s.Rate)) || '|' || (s.RefExchange = e.RefRecNo AND s.ExrDRecNo = e.DRecNo)"
                      " FROM Sal.Tbl_HeadDocument h LEFT JOIN Sal.Tbl_InvoiceSettlement s ON s.Company = "
                      "h.Company AND s.RefSalDoc = h.RecNo LEFT JOIN Tbl_Exr_DetailDocument e ON "
                      "e.Company = h.Company AND e.AdvertIndex = 3998 AND e.AdvertRecNo = h.RecNo"
                      " WHERE h.Company = 1 AND h.RecNo = ?"),
                  {recNo});
}

// The connected user's refusal for lacking every one of the process rights on form 20 of process 1: the
// server's text naming user, form and process (its wording is held by tst_SaleDocumentSave).
const QString ProcessRefusal = QStringLiteral("<the process's refusal>");
QString fProcessRefusal(const QString &rights)
{
    QString refusal;
    fUserMessage(QStringLiteral("SELECT Sal.Fun_ProcessRightRefusal(1, 20, %1)").arg(rights), {}, &refusal);
    return refusal.contains(QStringLiteral("«دسترسي کاربران»")) ? refusal : QStringLiteral("<none>");
}
} // namespace

// Settling a sale invoice as it is issued: the treasury's own document of cash or of a card reader's
// account, the invoice's settlement state and kept settlement with it, the amounts apart by the rate, the
// bounds and rights of both sides, once per invoice also for two sessions at once, and the invoice held
// until the treasury deletes its document.
class tst_InvoiceSettlement : public QObject
{
    Q_OBJECT

    void asUser(int user, int company = 1)
    {
        QCOMPARE(fConnectAs(company, user, Password), QString());
        Session.CompanyCode = company;
        Session.UserCode = user;
    }

private Q_SLOTS:
    void initTestCase()
    {
        ScriptedResponder::start();
        TestDatabase::pCreate();
        Session.FiscalYearStart = QStringLiteral("1403/01/01");
        QVERIFY(fRun(Fixture));
        pAddUsers();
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
        Session.CompanyCode = 1;
        QVERIFY(fRunAsSteps(Clear));
    }

    // Cash into the cashier's box, a card reader's account with the receipt number: one treasury line on the
    // invoice, paid by the customer's person, with the amount in currency the rials over the rate; settled
    // whole (3) or in part (2).
    void settles_data()
    {
        QTest::addColumn<int>("valuta");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("treasury");
        QTest::addColumn<QString>("sales");
        QTest::newRow("cash, whole") << 801 << "1" << int(Cash) << "1,000"
                                     << "201 1000 1000 1 801|C01 601"
                                     << "3 1000 1000 1|true";
        QTest::newRow("card, part") << 801 << "1" << int(Bank) << "400"
                                    << "200 400 400 1 801 701 5501 601|"
                                    << "2 400 400 1|true";
        QTest::newRow("cash, currency") << 802 << "20" << int(Cash) << "1000"
                                        << "201 50 1000 20 802|C01 601"
                                        << "3 50 1000 20|true";
    }
    void settles()
    {
        QFETCH(int, valuta);
        QFETCH(QString, rate);
        QFETCH(int, kind);
        QFETCH(QString, amount);
        QVERIFY(fRun(fDocumentSql(90, valuta, rate)));
        asUser(Clerk);
        QCOMPARE(settle(90, amount, InvoiceSettlementData::ExportType(kind), 701, QStringLiteral("5501")),
                 QStringLiteral("done"));
        QTEST(treasury(90), "treasury");
        QTEST(sales(90), "sales");
    }

    // What is refused, as a user, and nothing written then.
    void refusals_data()
    {
        QTest::addColumn<int>("user");
        QTest::addColumn<QString>("prepare");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("account");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("message");
        const QString doc = fDocumentSql(90);
        QTest::newRow("zero") << Clerk << doc << int(Cash) << 0 << "0"
                              << "مبلغ تسویه باید بیشتر از صفر باشد.";
        QTest::newRow("above the total") << Clerk << doc << int(Cash) << 0 << "1001"
                                         << "مبلغ تسویه بیشتر از مبلغ قابل پرداخت فاکتور (1000) است.";
        QTest::newRow("above what the advance left")
            << Clerk << fDocumentSql(90, 801, "1", 300) << int(Cash) << 0 << "701"
            << "مبلغ تسویه بیشتر از مبلغ قابل پرداخت فاکتور (700) است.";
        QTest::newRow("zero rate") << Clerk << fDocumentSql(90, 802, "0") << int(Cash) << 0 << "100"
                                   << "نرخ ارز فاکتور صفر است؛ تسویه ممکن نیست.";
        QTest::newRow("void") << Clerk
                              << doc + "UPDATE Sal.Tbl_HeadDocument SET IndexStatus = 3 WHERE RecNo = 90;"
                              << int(Cash) << 0 << "100"
                              << "سند ابطال شده قابل تسویه نیست.";
        QTest::newRow("return") << Clerk << fDocumentSql(90, 801, "1", 0, 2) << int(Cash) << 0 << "100"
                                << "سند برگشت از فروش قابل تسویه نیست.";
        QTest::newRow("no process right") << Viewer << doc << int(Cash) << 0 << "100" << ProcessRefusal;
        QTest::newRow("no treasury right")
            << Clerk
            << doc + "DELETE FROM Tbl_Main_DefineAccessUser WHERE "
                     "Company = 1 AND UserID = 3 AND StateIndex = 215;"
            << int(Cash) << 0 << "100"
            << QStringLiteral("اجازه ثبت «دريافت وجه نقد» در خزانه داری را ندارید. ") +
                   fValue(QStringLiteral("SELECT Main.Fun_RightPlace(215)")) +
                   QStringLiteral(" از مدیر سیستم بخواهید آن را به شما بدهد.");
        QTest::newRow("no cashier") << Second << doc << int(Cash) << 0 << "100"
                                    << "صندوق خزانه داری وارد نشده است!";
        QTest::newRow("account hidden") << Second << doc << int(Bank) << 701 << "100"
                                        << "حساب بانکی کارت خوان انتخاب نشده یا در دسترس کاربر نیست.";
        QTest::newRow("account without card reader")
            << Clerk << doc << int(Bank) << 702 << "100"
            << "حساب بانکی کارت خوان انتخاب نشده یا در دسترس کاربر نیست.";
        QTest::newRow("another company's") << Stranger << doc << int(Cash) << 0 << "100"
                                           << "سند مورد نظر یافت نشد";
        QTest::newRow("twice") << Clerk << doc + "SELECT 1;" << int(Cash) << 0 << "100"
                               << "این فاکتور قبلا تسویه شده است.";
    }
    void refusals()
    {
        QFETCH(int, user);
        QFETCH(QString, prepare);
        QFETCH(int, kind);
        QFETCH(int, account);
        QFETCH(QString, amount);
        QFETCH(QString, message);
        QVERIFY(fRun(prepare));
        const bool twice = QTest::currentDataTag() == QLatin1String("twice");
        if (twice) {
            asUser(Clerk);
            QCOMPARE(settle(90, QStringLiteral("100"), Cash), QStringLiteral("done"));
        }
        asUser(user, user == Stranger ? 2 : 1);
        if (message == ProcessRefusal) message = fProcessRefusal(QStringLiteral("'insert', 'edit'"));
        const QString outcome = settle(90, amount, InvoiceSettlementData::ExportType(kind), account);
        if (message.isEmpty())
            QVERIFY2(outcome != QLatin1String("done"), qPrintable(outcome));
        else
            QCOMPARE(outcome, message);
        pRestoreInstallation();
        QCOMPARE(
            fValue(QStringLiteral("SELECT count(*) FROM Tbl_Exr_DetailDocument WHERE AdvertIndex = 3998")),
            twice ? QStringLiteral("1") : QStringLiteral("0"));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Sal.Tbl_InvoiceSettlement")),
                 twice ? QStringLiteral("1") : QStringLiteral("0"));
        if (QTest::currentDataTag() == QLatin1String("no treasury right"))
            QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Main_DefineAccessUser VALUES (1, 3, 215)")));
    }

    // Two clerks settle the same invoice at once: the second waits for the first and is refused; one
    // treasury line.
    void twoSessions()
    {
        QVERIFY(fRun(fDocumentSql(90)));
        QVERIFY(fRun(QStringLiteral(
            "UPDATE Tbl_Main_DefineUser SET RNPersona = 610 WHERE Company = 1 AND UserID = 5")));
        const QString sql = QStringLiteral("SELECT * FROM Sal.SP_SettleInvoice(90, 600, 2, NULL, '')");
        const QString second = fSecondOfTwoSessions(sql, sql, Clerk, Second, Password);
        QVERIFY(fRun(QStringLiteral(
            "UPDATE Tbl_Main_DefineUser SET RNPersona = NULL WHERE Company = 1 AND UserID = 5")));
        QVERIFY2(second.contains(QStringLiteral("این فاکتور قبلا تسویه شده است.")), qPrintable(second));
        QCOMPARE(
            fValue(QStringLiteral("SELECT count(*) FROM Tbl_Exr_DetailDocument WHERE AdvertIndex = 3998")),
            QStringLiteral("1"));
        QCOMPARE(sales(90), QStringLiteral("2 600 600 1|true"));
    }

    // An invoice is never collected twice between its settlement at issue and receipts: what one side
    // settled is not open to the other, and the settlement state counts both.
    void withReceipts_data()
    {
        QTest::addColumn<bool>("receiptFirst");
        QTest::addColumn<QString>("outcome");
        QTest::addColumn<QString>("state");
        QTest::newRow("receipt, then at issue")
            << true << "مبلغ تسویه بیشتر از مبلغ قابل پرداخت فاکتور (300) است."
            << "2";
        QTest::newRow("at issue, then receipt")
            << false << "مبلغ تسویه شده فاکتور شماره 90 از مبلغ آن بیشتر می شود."
            << "2";
    }
    void withReceipts()
    {
        QFETCH(bool, receiptFirst);
        QVERIFY(fRunAsSteps(
            fDocumentSql(90) +
            QStringLiteral("UPDATE Sal.Tbl_HeadDocument SET IndexStatus = 2 WHERE RecNo = 90;"
                           "UPDATE Sal.Tbl_DetailDocument SET DIndexStatus = 2 WHERE RefRecNo = 90;"
                           "DELETE FROM Sal.Tbl_ReceiptAndRefined; DELETE FROM Sal.Tbl_RecieveInfo;"
                           "DELETE FROM Sal.Tbl_HeadRecieveInfo;"
                           "INSERT INTO Sal.Tbl_HeadRecieveInfo (Company, RecNo, RefCustomer, FiscalYear,"
                           " DocumentNo, DocumentDate) VALUES (1, 700, 100, '1403/01/01', 1, '1403/02/02');"
                           "INSERT INTO Sal.Tbl_RecieveInfo (Company, RecNo, RefRecNo, Row, IndexKind,"
                           " RefCash, RefValuta, Num, Rate) VALUES (1, 7001, 700, 1, 3, 901, 1, 700, 1);")));
        const QString receipt =
            QStringLiteral("INSERT INTO Sal.Tbl_ReceiptAndRefined (Company, RecNo, RefRecNo, RefRecieve, "
                           "RefCustomer, RefSalDoc,"
                           " TaypeIndex, Num) VALUES (1, 7101, 700, 7001, 100, 90, 1, 700)");
        if (receiptFirst) QCOMPARE(direct(receipt), QStringLiteral("done"));
        asUser(Clerk);
        const QString atIssue = settle(90, QStringLiteral("400"), Cash);
        pRestoreInstallation();
        if (receiptFirst) {
            QTEST(atIssue, "outcome");
        } else {
            QCOMPARE(atIssue, QStringLiteral("done"));
            QTEST(direct(receipt), "outcome");
            QCOMPARE(fValue(QStringLiteral("SELECT trim_scale(Settled) FROM Sal.Fun_ReceiptDebts(1, 100)")),
                     QStringLiteral("400"));
        }
        // As the receipts' save sets it.
        QVERIFY(fRunAsSteps(QStringLiteral("SELECT Sal.SP_ReceiptDocumentStates(1, ARRAY[90])")));
        QTEST(fValue(QStringLiteral("SELECT RecieptStatusIndex FROM Sal.Tbl_HeadDocument WHERE RecNo = 90")),
              "state");
        QVERIFY(fRunAsSteps(
            QStringLiteral("DELETE FROM Sal.Tbl_ReceiptAndRefined; DELETE FROM Sal.Tbl_RecieveInfo;"
                           "DELETE FROM Sal.Tbl_HeadRecieveInfo;")));
    }

    // A settled invoice, still temporary, is held for every writer while its treasury document stands: its
    // amounts, party, rows and its settlement, by direct SQL of the installation's role and of a user, and
    // the treasury's line too; its status steps and free marks pass (it is confirmed after the settlement).
    // The treasury deleting its document takes the settlement back, and the invoice is free again.
    void heldUntilTakenBack()
    {
        QVERIFY(fRun(fDocumentSql(90)));
        QVERIFY(fRun(fDocumentSql(94)));
        asUser(Clerk);
        QCOMPARE(settle(90, QStringLiteral("1000"), Cash), QStringLiteral("done"));
        QVERIFY(!fUserMessage(QStringLiteral("DELETE FROM Sal.Tbl_InvoiceSettlement")).isEmpty());
        // A user can switch no rule off, whatever session setting it makes.
        QVERIFY(!fUserMessage(QStringLiteral("SELECT Main.SP_SwitchRule('Sal.InvoiceSettlement', true)"))
                     .isEmpty());
        QCOMPARE(fUserMessage(QStringLiteral("SELECT set_config('sal.invoicesettlement', 'off', false)")),
                 QString());
        QVERIFY(!fUserMessage(QStringLiteral("SELECT Sal.SP_InvoiceSettlementGone(1, 90, 1)")).isEmpty());
        QVERIFY(!fUserMessage(QStringLiteral("UPDATE Tbl_Exr_DetailDocument SET Num = 1")).isEmpty());
        pRestoreInstallation();
        for (const QString &sql :
             {QStringLiteral("UPDATE Sal.Tbl_HeadDocument SET SumTot = 500 WHERE RecNo = 90"),
              QStringLiteral("UPDATE Sal.Tbl_HeadDocument SET RefCustomer = NULL WHERE RecNo = 90"),
              QStringLiteral("DELETE FROM Sal.Tbl_HeadDocument WHERE RecNo = 90"),
              QStringLiteral("UPDATE Sal.Tbl_DetailDocument SET Qty = 1, Rate = 1 WHERE RefRecNo = 90"),
              QStringLiteral("DELETE FROM Sal.Tbl_DetailDocument WHERE RefRecNo = 90"),
              QStringLiteral(
                  "INSERT INTO Sal.Tbl_DetailDocument (Company, DRecNo, RefRecNo, Row, KindOfService,"
                  " RNObject, RNScruple, Qty, PriQty, Rate, DIndexStatus) VALUES (1, 905, 90, 2, 1, 1,"
                  " 101, 1, 1, 100, 1)"),
              // New rows are held once a statement: one led by a free document's row too.
              QStringLiteral(
                  "INSERT INTO Sal.Tbl_DetailDocument (Company, DRecNo, RefRecNo, Row, KindOfService,"
                  " RNObject, RNScruple, Qty, PriQty, Rate, DIndexStatus) VALUES (1, 942, 94, 2, 1, 1,"
                  " 101, 1, 1, 100, 1), (1, 905, 90, 2, 1, 1, 101, 1, 1, 100, 1)"),
              QStringLiteral(
                  "INSERT INTO Sal.Tbl_DetailBelong (Company, RecNo, RefRecNo, RefDRecNo, IndexType,"
                  " Amount) VALUES (1, 9001, 94, 941, 1, 10), (1, 9002, 90, 901, 1, 10)")})
            QCOMPARE(direct(sql), Held);
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Sal.Tbl_DetailDocument WHERE RefRecNo = 94")),
                 QStringLiteral("1"));
        QVERIFY(direct(QStringLiteral("DELETE FROM Sal.Tbl_InvoiceSettlement"))
                    .contains(QStringLiteral("تسویه فاکتور را تنها")));
        QVERIFY(direct(QStringLiteral(
                           "INSERT INTO Sal.Tbl_InvoiceSettlement (Company, RefSalDoc, ExportType, Rate,"
                           " Num, Rial, RefExchange, ExrDRecNo, UserID) VALUES (1, 90, 2, 1, 5, 5, 1, 1, 3)"))
                    .contains(QStringLiteral("تسویه فاکتور را تنها")));
        QVERIFY(direct(QStringLiteral("UPDATE Tbl_Exr_DetailDocument SET Rial = 1 WHERE AdvertIndex = 3998"))
                    .contains(QStringLiteral("جز با حذف سند خزانه")));
        QVERIFY(direct(QStringLiteral(
                           "INSERT INTO Tbl_Exr_DetailDocument (Company, DRecNo, RefRecNo, Row, Num, Rial,"
                           " AdvertIndex, AdvertRecNo) VALUES (1, 99001, 1, 9, 1, 1, 3998, 91)"))
                    .contains(QStringLiteral("تنها صدور سند خزانه از فروش")));
        QCOMPARE(direct(QStringLiteral("UPDATE Sal.Tbl_DetailDocument SET Des = 'x' WHERE RefRecNo = 90")),
                 QStringLiteral("done"));
        QCOMPARE(sales(90), QStringLiteral("3 1000 1000 1|true"));
        asUser(Clerk);
        QCOMPARE(SaleDocumentStatus::fSetStatus(90, SaleStatusStep::Confirm).IndexStatus, 2);

        // The treasury deletes its document: the settlement is taken back.
        const QString receipt =
            fValue(QStringLiteral("SELECT RefExchange FROM Sal.Tbl_InvoiceSettlement WHERE RefSalDoc = 90"));
        asUser(Clerk);
        QCOMPARE(fUserMessage(QStringLiteral("SELECT Exr.SP_DeleteDocument(1, %1)").arg(receipt)), QString());
        pRestoreInstallation();
        QCOMPARE(sales(90), QString());
        QCOMPARE(
            direct(QStringLiteral("SELECT Main.SP_SwitchRule('Sal.CancelConfirm', true);"
                                  "UPDATE Sal.Tbl_HeadDocument SET IndexStatus = 1 WHERE RecNo = 90;"
                                  "UPDATE Sal.Tbl_DetailDocument SET DIndexStatus = 1 WHERE RefRecNo = 90;"
                                  "UPDATE Sal.Tbl_HeadDocument SET SumTot = 500 WHERE RecNo = 90")),
            QStringLiteral("done"));
        asUser(Clerk);
        QCOMPARE(settle(90, QStringLiteral("500"), Bank, 701), QStringLiteral("done"));
    }

    // The factor rows of a settled invoice stay for every writer: deleted by direct SQL, in one statement
    // with a free document's too, they are refused and kept; the free document's alone go.
    void factorRowsHeld()
    {
        QVERIFY(fRun(fDocumentSql(90)));
        QVERIFY(fRun(fDocumentSql(94)));
        QCOMPARE(direct(QStringLiteral(
                     "INSERT INTO Sal.Tbl_DetailBelong (Company, RecNo, RefRecNo, RefDRecNo, IndexType, Amount)"
                     " VALUES (1, 9001, 94, 941, 1, 10), (1, 9002, 90, 901, 1, 10)")),
                 QStringLiteral("done"));
        asUser(Clerk);
        QCOMPARE(settle(90, QStringLiteral("1000"), Cash), QStringLiteral("done"));
        pRestoreInstallation();
        QCOMPARE(direct(QStringLiteral("DELETE FROM Sal.Tbl_DetailBelong WHERE RecNo IN (9001, 9002)")), Held);
        QCOMPARE(direct(QStringLiteral("DELETE FROM Sal.Tbl_DetailBelong WHERE RefRecNo = 90")), Held);
        QCOMPARE(direct(QStringLiteral("DELETE FROM Sal.Tbl_DetailBelong WHERE RecNo = 9001")),
                 QStringLiteral("done"));
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT string_agg(RecNo::text, ',') FROM Sal.Tbl_DetailBelong WHERE RecNo IN (9001, 9002)")),
                 QStringLiteral("9002"));
    }

    // Fetching tax numbers asks the right to change the form's documents; without the taxpayers' system's
    // table there is nothing to fetch.
    void taxNumbersRight()
    {
        asUser(Viewer);
        QCOMPARE(fUserMessage(QStringLiteral("SELECT Sal.SP_SetTaxNumbers(1, 20, '1403/01/01')")),
                 fProcessRefusal(QStringLiteral("'edit'")));
        asUser(Clerk);
        QString answer = QStringLiteral("?");
        QCOMPARE(fUserMessage(QStringLiteral(
                                  "SELECT coalesce(Sal.SP_SetTaxNumbers(1, 20, '1403/01/01')::text, 'none')"),
                              {}, &answer),
                 QString());
        QCOMPARE(answer, QStringLiteral("none"));
    }

    // The window lists the active card-reader accounts the user may use, titled by bank, branch, kind and
    // number, and settles the current one on a double-click's action.
    void windowAccounts()
    {
        QVERIFY(fRun(fDocumentSql(90)));
        asUser(Clerk);
        TForm_Sal_InvoiceSettlement window;
        window.pManageForm(90, 1);
        window.CADO_ExchequerPurpose();
        QCOMPARE(window.ADO_ExchequerPurpose->recordCount(), 1);
        QCOMPARE(window.ADO_ExchequerPurpose->value(QStringLiteral("NameFormal")).toString(),
                 QStringLiteral("ملی مرکزی حساب جاري1234"));
        window.MyEdit_NetPrice->setText(QStringLiteral("1,000"));
        QVERIFY(window.fSettleByAccount());
        QCOMPARE(sales(90), QStringLiteral("3 1000 1000 1|true"));
        asUser(Second);
        window.CADO_ExchequerPurpose();
        QCOMPARE(window.ADO_ExchequerPurpose->recordCount(), 0);
        QVERIFY(window.width() <= 1366 && window.height() <= 768);
    }
};

QTEST_MAIN(tst_InvoiceSettlement)
#include "tst_invoicesettlement.moc"
