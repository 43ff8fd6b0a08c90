#include "FormMessages.h"
#include "TestDatabase.h"
#include "TwoSessions.h"
#include "UserRoles.h"
#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "forms/ScriptedResponder.h"
#include "master/Unit_Sal_CreditCustomer.h"
#include "session/Unit_DM_Main.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QTest>
#include <memory>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
constexpr int Clerk = 11;
constexpr int Clerk2 = 12;
constexpr int CreditManager = 13;
constexpr int NoRights = 14;
constexpr int Outsider = 15;
const QList<int> CreditRights{3030, 3031, 3032, 3033};
const QString Refused1 = QStringLiteral("ارزش اين فاکتور از سقف اعتبار هر فاکتور اين مشتري بيشتر است");
const QString Refused3 = QStringLiteral("با اين فاکتور بدهي مشتري از سقف اعتباراتش بيشتر مي شود ");
const QString Asked2 =
    QStringLiteral("ارزش اين فاکتور از سقف اعتبار هر فاکتور اين مشتري بيشتر است آيا ادامه ميدهيد");
const QString Asked4 =
    QStringLiteral("با اين فاکتور بدهي  اين مشتري از سقف اعتباراتش بيشتر ميشود آيا ادامه ميدهيد ");
const QString DateOrder = QStringLiteral("امکان ثبت رکورد تکراری در یک تاریخ یا تاریخ کوچکتر وجود ندارد.");
const QString Frozen =
    QStringLiteral("پس از تسویه مانده ابتدای دوره مشتری، بدهی و مطالبات ابتدای دوره قابل تغییر نیست.");

// Forms of company 1: 20 an invoice that stops past a ceiling, 21 one that only warns, 22 a return, 23 an
// invoice that controls no credit, 24 a normal form (a basis).
constexpr int Stops = 20;
constexpr int Warns = 21;
constexpr int Return = 22;
constexpr int Free = 23;
constexpr int Basis = 24;

// Credit entries of company 1: (RecNo, customer, currency, kind, date, amount, rate, debt, claims) rows.
bool fEntries(const QString &rows)
{
    return rows.isEmpty() ||
           fRun(QStringLiteral(
                    "INSERT INTO Sal.Tbl_CreditCustomer (Company, RecNo, RefCustomer, RefValuta, "
                    "IndexKind, Date, Amount, Rate, Debtor, Creditor) SELECT 1, r.* FROM (VALUES %1) r")
                    .arg(rows));
}

// Sale documents of company 1, process 1: (RecNo, form, customer, date, total, status, settlement) rows,
// as stored history (confirmed ones straight away).
bool fDocuments(const QString &rows)
{
    return rows.isEmpty() ||
           fRun(QStringLiteral(
                    "INSERT INTO Sal.Tbl_HeadDocument (Company, RecNo, RefProcess, RefForm, RefCustomer, "
                    "DocumentDate, SumTot, IndexStatus, RecieptStatusIndex) SELECT 1, r.RecNo, 1, "
                    "r.Form, r.Customer, r.Date, r.Total, r.Status, r.Settled FROM (VALUES %1) "
                    "r(RecNo, Form, Customer, Date, Total, Status, Settled)")
                    .arg(rows));
}

// One row of a document, in a currency at a rate (null: the base currency), built on a basis row or none;
// confirmed documents take it as their own history (the steps' switches).
bool fRow(int recNo, const QVariant &valuta = {}, const QVariant &rate = {}, const QVariant &basisRow = {})
{
    return fRunAsSteps(
        QStringLiteral("INSERT INTO Sal.Tbl_DetailDocument (Company, DRecNo, RefRecNo, Row, RNValuta, "
                       "CurEqualRate, RecNoAdvert, DIndexStatus) VALUES (1, ?, ?, 1, ?::integer, "
                       "?::numeric, ?::integer, 1)"),
        {recNo * 10, recNo, valuta, rate, basisRow});
}

// The kept open balances of company 1 ("customer/currency:amount/rials", non-zero ones), and the same
// recomputed from the documents.
QString fKept()
{
    return fValue(QStringLiteral(
        "SELECT coalesce(string_agg(RefCustomer || '/' || RefValuta || ':' || round(Amount, 2) || '/' || "
        "round(RialAmount, 0), ' ' ORDER BY RefCustomer, RefValuta), '') FROM Sal.Tbl_CustomerBalance "
        "WHERE Company = 1 AND (Amount <> 0 OR RialAmount <> 0)"));
}
QString fRecomputed()
{
    return fValue(QStringLiteral(
        "SELECT coalesce(string_agg(RefCustomer || '/' || RefValuta || ':' || round(Amount, 2) || '/' || "
        "round(RialAmount, 0), ' ' ORDER BY RefCustomer, RefValuta), '') FROM "
        "Sal.Fun_CustomerBalanceRecomputed(1)"));
}
} // namespace

// Customer credit: the entries' rules, the credit check of a sale invoice against the customer's kept open
// balance, the answers that let a confirmation go past a ceiling that asks, and the credit window.
class tst_SaleCredit : public QObject
{
    Q_OBJECT

    std::unique_ptr<TDM_Main> dm;

    void pClear()
    {
        pRestoreInstallation();
        QVERIFY(fRunAsSteps(QStringLiteral(
            "DELETE FROM Sal.Tbl_ReceiptAndRefined; DELETE FROM Sal.Tbl_RecieveInfo; DELETE FROM "
            "Sal.Tbl_HeadRecieveInfo; DELETE FROM Sal.Tbl_HeadDocument; DELETE FROM Sal.Tbl_CreditCustomer;"
            "DELETE FROM Sal.Tbl_CreditAnswer; UPDATE Sal.Tbl_DefineCustomer SET IndexCredit = 1;")));
        QCOMPARE(fKept(), QString());
    }

    // The kept balances equal the documents' after the step just taken.
    void pCheckKept() { QCOMPARE(fKept(), fRecomputed()); }

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (1, 'یک'), (2, 'دو');"
            "INSERT INTO Tbl_Acc_DefineValuta (Company, RecNo, NameValuta, CodeValuta, CodeFormal) VALUES"
            " (1, 1, 'ریال', 1, '01'), (1, 2, 'دلار', 2, '02'), (2, 1, 'ریال', 1, '01');"
            "INSERT INTO Sal.Tbl_DefineCustomer (Company, RecNo, CustomerCode) VALUES (1, 100, '100'),"
            " (1, 101, '101'), (1, 102, '102'), (2, 200, '200');"
            "INSERT INTO Sal.Tbl_DefineForm (Company, RecNo, FormCode, FormName, IndexKind, IndexSpecial, "
            "Interim,"
            " Conf, Warning) VALUES (1, 20, '20', 'فاکتور', 3001, 2, 0, 1, 0), (1, 21, '21', 'فاکتور هشدار',"
            " 3002, 2, 1, 0, 1), (1, 22, '22', 'برگشت', 3003, 3, 0, 1, 0), (1, 23, '23', 'فاکتور آزاد', "
            "3004, 2,"
            " 0, 0, 0), (1, 24, '24', 'پیش فاکتور', 3005, 1, 0, 0, 0);"
            "INSERT INTO Sal.Tbl_DefineProcess (Company, RecNo, ProcessCode, ProcessName) VALUES"
            " (1, 1, 'P1', 'فروش'), (1, 2, 'P2', 'فروش با تسویه');"
            "INSERT INTO Sal.Tbl_ProcessForm (Company, RefProcess, RefForm, ShowInRecieveAndRefind) VALUES"
            " (1, 2, 24, 1);"
            // What the sale document's confirmation will do, as a function of the installation: its own
            // checks, then the status; the credit rule holds on the status change itself.
            "CREATE FUNCTION public.Test_ConfirmSale(p_recno integer) RETURNS void LANGUAGE plpgsql"
            " SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$ BEGIN"
            " UPDATE Sal.Tbl_HeadDocument SET IndexStatus = 2"
            "  WHERE Company = (Clr.Fun_Actor(1)).Company AND RecNo = p_recno; END $$;"
            "GRANT EXECUTE ON FUNCTION public.Test_ConfirmSale(integer) TO tarvanel_user;")));
        pAddUser(Clerk, QStringLiteral("فروشنده"), Password);
        pAddUser(Clerk2, QStringLiteral("فروشنده دوم"), Password);
        pAddUser(CreditManager, QStringLiteral("مدیر اعتبار"), Password, CreditRights);
        pAddUser(NoRights, QStringLiteral("بی دسترسی"), Password, {3030});
        pAddUser(Outsider, QStringLiteral("شرکت دیگر"), Password, CreditRights, 2);
        Session.CompanyCode = 1;
        ScriptedResponder::start();
        dm = std::make_unique<TDM_Main>();
    }

    void cleanupTestCase()
    {
        dm.reset();
        ScriptedResponder::stop();
        pRestoreInstallation();
        pDropRoles();
        TestDatabase::pDrop();
    }

    // The check of document 1 (customer 100, 1402/02/10) against the customer's entries, its earlier
    // documents and its kind of control. Entries are made after the earlier documents, as history.
    void outcome_data()
    {
        QTest::addColumn<int>("mode"); // the customer's IndexCredit
        QTest::addColumn<QString>("documents");
        QTest::addColumn<QString>("entries");
        QTest::addColumn<int>("form");
        QTest::addColumn<int>("total");
        QTest::addColumn<QVariant>("valuta");
        QTest::addColumn<QVariant>("rate");
        QTest::addColumn<int>("expected");
        const QVariant none;
        const QString invoiceCeiling = QStringLiteral("(1, 100, 1, 0, '1402/01/01', 1000, 1, 0, 0)");
        const QString standing = QStringLiteral("(2, 100, 1, 1, '1402/01/01', 5000, 1, %1, %2)");
        const QString earlier = QStringLiteral("(2, 20, 100, '1402/01/20', 4000, 2, %1)");
        QTest::newRow("no entry, no ceiling") << 1 << ""
                                              << "" << Stops << 9000 << none << none << 0;
        QTest::newRow("past the invoice ceiling, stopped")
            << 1 << "" << invoiceCeiling << Stops << 1500 << none << none << 1;
        QTest::newRow("past the invoice ceiling, warned")
            << 1 << "" << invoiceCeiling << Warns << 1500 << none << none << 2;
        QTest::newRow("at the invoice ceiling")
            << 1 << "" << invoiceCeiling << Stops << 1000 << none << none << 0;
        QTest::newRow("an entry from a later date does not hold yet")
            << 1 << ""
            << "(1, 100, 1, 0, '1402/03/01', 1000, 1, 0, 0)" << Stops << 1500 << none << none << 0;
        QTest::newRow("the latest entry on the date holds")
            << 1 << ""
            << "(1, 100, 1, 0, '1401/01/01', 5000, 1, 0, 0), (3, 100, 1, 0, '1402/02/01', 1000, 1, 0, 0)"
            << Stops << 1500 << none << none << 1;
        QTest::newRow("a form without credit control")
            << 1 << "" << invoiceCeiling << Free << 1500 << none << none << 0;
        QTest::newRow("the debt with earlier invoices, stopped")
            << 1 << earlier.arg(0) << standing.arg(0).arg(0) << Stops << 1500 << none << none << 3;
        QTest::newRow("the debt with earlier invoices, warned")
            << 1 << earlier.arg(0) << standing.arg(0).arg(0) << Warns << 1500 << none << none << 4;
        QTest::newRow("the debt up to the ceiling")
            << 1 << earlier.arg(0) << standing.arg(0).arg(0) << Stops << 1000 << none << none << 0;
        QTest::newRow("a return lowers the debt")
            << 1 << earlier.arg(0) + QStringLiteral(", (3, 22, 100, '1402/01/25', 1000, 2, 0)")
            << standing.arg(0).arg(0) << Stops << 1500 << none << none << 0;
        QTest::newRow("a temporary invoice is no debt")
            << 1 << QStringLiteral("(2, 20, 100, '1402/01/20', 4000, 1, 0)") << standing.arg(0).arg(0)
            << Stops << 1500 << none << none << 0;
        QTest::newRow("a settled invoice is no debt")
            << 1 << earlier.arg(3) << standing.arg(0).arg(0) << Stops << 1500 << none << none << 0;
        QTest::newRow("another customer's invoice is not its debt")
            << 1 << QStringLiteral("(2, 20, 101, '1402/01/20', 4000, 2, 0)") << standing.arg(0).arg(0)
            << Stops << 1500 << none << none << 0;
        QTest::newRow("the opening debt counts")
            << 1 << "" << standing.arg(4000).arg(0) << Stops << 1500 << none << none << 3;
        QTest::newRow("the opening claims lower it")
            << 1 << "" << standing.arg(4000).arg(1000) << Stops << 1500 << none << none << 0;
        QTest::newRow("currencies apart: a dollar ceiling leaves rials free")
            << 1 << ""
            << "(1, 100, 2, 0, '1402/01/01', 10, 100000, 0, 0)" << Stops << 1500 << none << none << 0;
        QTest::newRow("currencies apart: a dollar invoice against the dollar ceiling")
            << 1 << ""
            << "(1, 100, 2, 0, '1402/01/01', 10, 100, 0, 0)" << Stops << 1500 << QVariant(2) << QVariant(100)
            << 1;
        QTest::newRow("currencies apart: dollar debt in dollars")
            << 1 << ""
            << "(1, 100, 2, 1, '1402/01/01', 20, 100, 8, 0)" << Stops << 1500 << QVariant(2) << QVariant(100)
            << 3;
        QTest::newRow("one sum: ceilings of all currencies in rials")
            << 2 << ""
            << "(1, 100, 1, 0, '1402/01/01', 1000, 1, 0, 0), (2, 100, 2, 0, '1402/01/01', 10, 100, 0, 0)"
            << Stops << 1900 << none << none << 0;
        QTest::newRow("one sum: past them")
            << 2 << ""
            << "(1, 100, 1, 0, '1402/01/01', 1000, 1, 0, 0), (2, 100, 2, 0, '1402/01/01', 10, 100, 0, 0)"
            << Stops << 2100 << none << none << 1;
        QTest::newRow("one sum: a dollar invoice's rials against the debt")
            << 2 << QStringLiteral("(2, 20, 100, '1402/01/20', 4000, 2, 0)")
            << "(1, 100, 1, 1, '1402/01/01', 5000, 1, 0, 0), (2, 100, 2, 0, '1402/01/01', 1000, 100, 0, 0)"
            << Warns << 1500 << QVariant(2) << QVariant(100) << 4;
    }
    void outcome()
    {
        QFETCH(int, mode);
        QFETCH(QString, documents);
        QFETCH(QString, entries);
        QFETCH(int, form);
        QFETCH(int, total);
        QFETCH(QVariant, valuta);
        QFETCH(QVariant, rate);
        QFETCH(int, expected);
        pClear();
        QVERIFY(fRun(QStringLiteral("UPDATE Sal.Tbl_DefineCustomer SET IndexCredit = ? WHERE Company = 1"),
                     {mode}));
        QVERIFY(fDocuments(documents));
        pCheckKept();
        QVERIFY(fEntries(entries));
        QVERIFY(fDocuments(QStringLiteral("(1, %1, 100, '1402/02/10', %2, 1, 0)").arg(form).arg(total)));
        if (!valuta.isNull()) QVERIFY(fRow(1, valuta, rate));
        QCOMPARE(fValue(QStringLiteral("SELECT Sal.Fun_CheckCreditCustomerOnDocumentSaving(1, 1)")).toInt(),
                 expected);
        // A clerk asks the same and gets the same; the confirmation follows it for every writer.
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        QString value;
        QCOMPARE(fUserMessage(QStringLiteral("SELECT Sal.Fun_CheckCreditCustomerOnDocumentSaving(1, 1)"), {},
                              &value),
                 QString());
        QCOMPARE(value.toInt(), expected);
        const QString confirmed = fUserMessage(QStringLiteral("SELECT public.Test_ConfirmSale(1)"));
        QCOMPARE(confirmed, expected == 0   ? QString()
                            : expected == 1 ? Refused1
                            : expected == 2 ? Asked2
                            : expected == 3 ? Refused3
                                            : Asked4);
        pRestoreInstallation();
        QCOMPARE(fRun(QStringLiteral("UPDATE Sal.Tbl_HeadDocument SET IndexStatus = 2 WHERE RecNo = 1")),
                 expected == 0);
        pCheckKept();
    }

    // A document built on documents that are all settled in the receipt-and-settlement form is not weighed
    // again; one with a basis not settled there is.
    void settledBasis_data()
    {
        QTest::addColumn<int>("process");
        QTest::addColumn<int>("settled");
        QTest::addColumn<int>("expected");
        QTest::newRow("settled and confirmed in settlement") << 2 << 3 << 0;
        QTest::newRow("not settled") << 2 << 0 << 1;
        QTest::newRow("settled, its step not in settlement") << 1 << 3 << 1;
    }
    void settledBasis()
    {
        QFETCH(int, process);
        QFETCH(int, settled);
        QFETCH(int, expected);
        pClear();
        QVERIFY(fEntries(QStringLiteral("(1, 100, 1, 0, '1402/01/01', 1000, 1, 0, 0)")));
        QVERIFY(
            fRun(QStringLiteral("INSERT INTO Sal.Tbl_HeadDocument (Company, RecNo, RefProcess, RefForm, "
                                "RefCustomer, DocumentDate, SumTot, IndexStatus, RecieptStatusIndex) VALUES "
                                "(1, 5, ?, 24, 100, '1402/01/05', 1500, 2, ?)"),
                 {process, settled}));
        QVERIFY(fRow(5));
        QVERIFY(fDocuments(QStringLiteral("(1, 20, 100, '1402/02/10', 1500, 1, 0)")));
        QVERIFY(fRow(1, {}, {}, 50));
        QCOMPARE(fValue(QStringLiteral("SELECT Sal.Fun_CheckCreditCustomerOnDocumentSaving(1, 1)")).toInt(),
                 expected);
    }

    // A warning ceiling lets a confirmation through only with the confirming user's own answer, recorded by
    // the server for that outcome and that total; a stopping ceiling takes no answer; nor does a user's
    // own write to the answers.
    void answers()
    {
        pClear();
        QVERIFY(fEntries(QStringLiteral("(1, 100, 1, 0, '1402/01/01', 1000, 1, 0, 0)")));
        QVERIFY(
            fDocuments(QStringLiteral("(1, 21, 100, '1402/02/10', 1500, 1, 0), (2, 20, 100, '1402/02/10', "
                                      "1500, 1, 0)")));
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        QCOMPARE(fUserMessage(QStringLiteral("SELECT public.Test_ConfirmSale(1)")), Asked2);
        QVERIFY(!fUserMessage(QStringLiteral("INSERT INTO Sal.Tbl_CreditAnswer (Company, RefRecNo, UserID, "
                                             "Outcome, SumTot) VALUES (1, 1, ?, 2, 1500)"),
                              {Clerk})
                     .isEmpty());
        QVERIFY(!fUserMessage(QStringLiteral("SELECT Sal.SP_AnswerCreditCustomer(1, 1, 4)")).isEmpty());
        QVERIFY(!fUserMessage(QStringLiteral("SELECT Sal.SP_AnswerCreditCustomer(1, 2, 1)")).isEmpty());
        QVERIFY(!fUserMessage(QStringLiteral("SELECT Sal.SP_AnswerCreditCustomer(1, 2, 2)")).isEmpty());
        QCOMPARE(fUserMessage(QStringLiteral("SELECT Sal.SP_AnswerCreditCustomer(1, 1, 2)")), QString());
        QCOMPARE(fValue(QStringLiteral("SELECT UserID || ':' || Outcome || ':' || round(SumTot) || ':' || "
                                       "(AnswerTime IS NOT NULL) FROM Sal.Tbl_CreditAnswer")),
                 QStringLiteral("%1:2:1500:true").arg(Clerk));
        // Another clerk's confirmation does not take this clerk's answer.
        QCOMPARE(fConnectAs(1, Clerk2, Password), QString());
        QCOMPARE(fUserMessage(QStringLiteral("SELECT public.Test_ConfirmSale(1)")), Asked2);
        // A total changed after the answer asks again.
        QVERIFY(fRun(QStringLiteral("UPDATE Sal.Tbl_HeadDocument SET SumTot = 1600 WHERE RecNo = 1")));
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        QCOMPARE(fUserMessage(QStringLiteral("SELECT public.Test_ConfirmSale(1)")), Asked2);
        QCOMPARE(fUserMessage(QStringLiteral("SELECT Sal.SP_AnswerCreditCustomer(1, 1, 2)")), QString());
        QCOMPARE(fUserMessage(QStringLiteral("SELECT public.Test_ConfirmSale(1)")), QString());
        QCOMPARE(fUserMessage(QStringLiteral("SELECT public.Test_ConfirmSale(2)")), Refused1);
        // Another company's documents are not there to answer or weigh.
        QCOMPARE(fConnectAs(2, Outsider, Password), QString());
        QVERIFY(!fUserMessage(QStringLiteral("SELECT Sal.SP_AnswerCreditCustomer(1, 2, 1)")).isEmpty());
        QCOMPARE(fUserMessage(QStringLiteral("SELECT Sal.Fun_CheckCreditCustomerOnDocumentSaving(1, 2)")),
                 QStringLiteral("سند انتخابی وجود ندارد."));
        pRestoreInstallation();
        QCOMPARE(
            fValue(QStringLiteral("SELECT string_agg(RecNo || ':' || IndexStatus, ' ' ORDER BY RecNo) FROM "
                                  "Sal.Tbl_HeadDocument")),
            QStringLiteral("1:2 2:1"));
        // The installation's own direct confirmation is held too.
        QVERIFY(!fRun(QStringLiteral("UPDATE Sal.Tbl_HeadDocument SET IndexStatus = 2 WHERE RecNo = 2")));
        pCheckKept();
        QCOMPARE(fKept(), QStringLiteral("100/1:1600.00/1600"));
    }

    // Two clerks confirming invoices of one customer at once that together pass its standing ceiling: the
    // second waits for the first and is then weighed with the first's amount. Of another customer it does
    // not wait.
    void twoClerksAtOnce_data()
    {
        QTest::addColumn<int>("form");
        QTest::addColumn<QString>("second");
        QTest::newRow("stopped") << Stops << Refused3;
        QTest::newRow("asked") << Warns << Asked4;
    }
    void twoClerksAtOnce()
    {
        QFETCH(int, form);
        QFETCH(QString, second);
        pClear();
        QVERIFY(fEntries(QStringLiteral("(1, 100, 1, 1, '1402/01/01', 5000, 1, 0, 0), "
                                        "(2, 101, 1, 1, '1402/01/01', 5000, 1, 0, 0)")));
        QVERIFY(
            fDocuments(QStringLiteral("(1, %1, 100, '1402/02/10', 3000, 1, 0), (2, %1, 100, '1402/02/10', "
                                      "3000, 1, 0), (3, %1, 101, '1402/02/10', 3000, 1, 0), (4, %1, 100, "
                                      "'1402/02/10', 2000, 1, 0)")
                           .arg(form)));
        const QString confirm = QStringLiteral("SELECT public.Test_ConfirmSale(%1)");
        QVERIFY(fSecondOfTwoSessions(confirm.arg(1), confirm.arg(2), Clerk, Clerk2, Password)
                    .contains(second.trimmed()));
        pCheckKept();
        QCOMPARE(fSecondOfTwoSessions(confirm.arg(4), confirm.arg(3), Clerk, Clerk2, Password),
                 QStringLiteral("not waiting"));
        pCheckKept();
        QCOMPARE(fKept(), QStringLiteral("100/1:5000.00/5000 101/1:3000.00/3000"));
    }

    // The kept balance follows every change of the documents: confirmation, a changed total of a confirmed
    // invoice, settlement, its take-back, a cancelled confirmation, a void, a currency, a changed customer,
    // deletion; each time equal to the documents' own figures.
    void keptBalance()
    {
        pClear();
        QVERIFY(
            fDocuments(QStringLiteral("(1, 20, 100, '1402/02/10', 3000, 1, 0), (2, 22, 100, '1402/02/11', "
                                      "500, 1, 0), (3, 20, 101, '1402/02/12', 700, 1, 0)")));
        QVERIFY(fRow(3, 2, 100));
        pCheckKept();
        const QStringList steps{
            QStringLiteral("UPDATE Sal.Tbl_HeadDocument SET IndexStatus = 2 WHERE RecNo IN (1, 2, 3)"),
            QStringLiteral("UPDATE Sal.Tbl_HeadDocument SET SumTot = 3500 WHERE RecNo = 1"),
            QStringLiteral("UPDATE Sal.Tbl_HeadDocument SET RecieptStatusIndex = 3 WHERE RecNo = 1"),
            QStringLiteral("UPDATE Sal.Tbl_HeadDocument SET RecieptStatusIndex = 0 WHERE RecNo = 1"),
            QStringLiteral(
                "SELECT Main.SP_SwitchRule('Sal.CancelConfirm', true); UPDATE Sal.Tbl_HeadDocument SET "
                "IndexStatus = 1 WHERE RecNo = 2"),
            QStringLiteral("UPDATE Sal.Tbl_HeadDocument SET IndexStatus = 3 WHERE RecNo = 3"),
            QStringLiteral("UPDATE Sal.Tbl_HeadDocument SET RefCustomer = 102 WHERE RecNo = 2"),
            QStringLiteral("UPDATE Sal.Tbl_HeadDocument SET IndexStatus = 2 WHERE RecNo = 2"),
            QStringLiteral("SELECT Main.SP_SwitchRule('Sal.DeleteConfirmed', true); DELETE FROM "
                           "Sal.Tbl_HeadDocument WHERE RecNo = 1"),
        };
        const QStringList kept{
            QStringLiteral("100/1:2500.00/2500 101/2:7.00/700"),
            QStringLiteral("100/1:3000.00/3000 101/2:7.00/700"),
            QStringLiteral("100/1:-500.00/-500 101/2:7.00/700"),
            QStringLiteral("100/1:3000.00/3000 101/2:7.00/700"),
            QStringLiteral("100/1:3500.00/3500 101/2:7.00/700"),
            QStringLiteral("100/1:3500.00/3500"),
            QStringLiteral("100/1:3500.00/3500"),
            QStringLiteral("100/1:3500.00/3500 102/1:-500.00/-500"),
            QStringLiteral("102/1:-500.00/-500"),
        };
        for (int i = 0; i < steps.size(); ++i) {
            QVERIFY2(fRunAsSteps(steps[i]), qPrintable(steps[i]));
            QCOMPARE(fKept(), kept[i]);
            pCheckKept();
        }
    }

    // Within one customer, currency and kind the dates strictly increase, for a user with every right by
    // direct SQL; other currencies and kinds do not interfere; only the latest entry is saved again on its
    // date. The rights and the company hold on the server.
    void entryRules()
    {
        pClear();
        QCOMPARE(fConnectAs(1, CreditManager, Password), QString());
        const QString add =
            QStringLiteral("INSERT INTO Sal.Tbl_CreditCustomer (Company, RecNo, RefCustomer, "
                           "RefValuta, IndexKind, Date, Amount) VALUES (1, ?, 100, ?, ?, ?, 1000)");
        QCOMPARE(fUserMessage(add, {1, 1, 0, QStringLiteral("1402/02/01")}), QString());
        QCOMPARE(fUserMessage(add, {2, 1, 0, QStringLiteral("1402/02/01")}), DateOrder);
        QCOMPARE(fUserMessage(add, {2, 1, 0, QStringLiteral("1402/01/31")}), DateOrder);
        QCOMPARE(fUserMessage(add, {2, 1, 1, QStringLiteral("1402/01/01")}), QString());
        QCOMPARE(fUserMessage(add, {3, 2, 0, QStringLiteral("1402/01/01")}), QString());
        QCOMPARE(fUserMessage(add, {4, 1, 0, QStringLiteral("1402/03/01")}), QString());
        QCOMPARE(fUserMessage(add, {5, 1, 0, QStringLiteral("1402/13/01")}),
                 QStringLiteral("تاریخ را وارد کنید."));
        QCOMPARE(fUserMessage(QStringLiteral("UPDATE Sal.Tbl_CreditCustomer SET Amount = 5 WHERE RecNo = 4")),
                 QString());
        QCOMPARE(fUserMessage(QStringLiteral("UPDATE Sal.Tbl_CreditCustomer SET Amount = 5 WHERE RecNo = 1")),
                 DateOrder);
        QCOMPARE(fUserMessage(
                     QStringLiteral("UPDATE Sal.Tbl_CreditCustomer SET Date = '1402/04/01' WHERE RecNo = 1")),
                 QString());
        // Another company's customer is not there; another company's entries are not seen.
        QVERIFY(!fUserMessage(
                     QStringLiteral("INSERT INTO Sal.Tbl_CreditCustomer (Company, RecNo, RefCustomer, "
                                    "RefValuta, IndexKind, Date) VALUES (1, 9, 200, 1, 0, '1402/01/01')"))
                     .isEmpty());
        QCOMPARE(fConnectAs(2, Outsider, Password), QString());
        QString seen;
        QCOMPARE(fUserMessage(QStringLiteral("SELECT count(*) FROM Sal.Tbl_CreditCustomer"), {}, &seen),
                 QString());
        QCOMPARE(seen, QStringLiteral("0"));
        QCOMPARE(fUserMessage(QStringLiteral("DELETE FROM Sal.Tbl_CreditCustomer")), QString());
        // Without the rights nothing is written.
        QCOMPARE(fConnectAs(1, NoRights, Password), QString());
        QVERIFY(!fUserMessage(add, {6, 1, 0, QStringLiteral("1402/09/01")}).isEmpty());
        QVERIFY(!fUserMessage(QStringLiteral("UPDATE Sal.Tbl_CreditCustomer SET Amount = 1 WHERE RecNo = 4"))
                     .isEmpty());
        QVERIFY(
            !fUserMessage(QStringLiteral("DELETE FROM Sal.Tbl_CreditCustomer WHERE RecNo = 4")).isEmpty());
        // Nor do the kept balances take a user's write.
        QVERIFY(!fUserMessage(QStringLiteral("INSERT INTO Sal.Tbl_CustomerBalance (Company, RefCustomer, "
                                             "RefValuta, Amount) VALUES (1, 100, 1, -99999)"))
                     .isEmpty());
        pRestoreInstallation();
        QCOMPARE(fValue(QStringLiteral("SELECT string_agg(RecNo || ':' || Date || ':' || round(Amount), ' ' "
                                       "ORDER BY RecNo) FROM Sal.Tbl_CreditCustomer")),
                 QStringLiteral("1:1402/04/01:1000 2:1402/01/01:1000 3:1402/01/01:1000 4:1402/03/01:5"));
        // The installation's direct statements are held alike.
        QVERIFY(!fEntries(QStringLiteral("(7, 100, 1, 0, '1402/04/01', 1, 1, 0, 0)")));
    }

    // Once the customer's opening balance is settled (a settlement of kind 2, or a receipt using its claims),
    // its opening debt and claims stay for every writer; other customers' stay free.
    void frozenOpening_data()
    {
        QTest::addColumn<QString>("settlement");
        QTest::newRow("opening settlement")
            << "INSERT INTO Sal.Tbl_ReceiptAndRefined (Company, RefCustomer, TaypeIndex) VALUES (1, 100, 2)";
        QTest::newRow("receipt using the claims")
            << "INSERT INTO Sal.Tbl_HeadRecieveInfo (Company, RecNo, RefCustomer) VALUES (1, 7, 100);"
               "INSERT INTO Sal.Tbl_RecieveInfo (Company, RefRecNo, IndexKind) VALUES (1, 7, 5)";
    }
    void frozenOpening()
    {
        QFETCH(QString, settlement);
        pClear();
        QVERIFY(fEntries(QStringLiteral("(1, 100, 1, 0, '1402/01/01', 1000, 1, 400, 100), "
                                        "(2, 101, 1, 0, '1402/01/01', 1000, 1, 400, 100)")));
        QVERIFY(
            fRun(QStringLiteral("INSERT INTO Sal.Tbl_ReceiptAndRefined (Company, RefCustomer, TaypeIndex) "
                                "VALUES (1, 100, 1); INSERT INTO Sal.Tbl_HeadRecieveInfo (Company, RecNo, "
                                "RefCustomer) VALUES (1, 8, 100); INSERT INTO Sal.Tbl_RecieveInfo (Company, "
                                "RefRecNo, IndexKind) VALUES (1, 8, 4)")));
        QCOMPARE(fValue(QStringLiteral("SELECT Sal.Fun_CreditOpeningSettled(1, 100)")),
                 QStringLiteral("false"));
        QVERIFY(fRun(QStringLiteral("UPDATE Sal.Tbl_CreditCustomer SET Debtor = 450 WHERE RecNo = 1")));
        QVERIFY(fRun(settlement));
        QCOMPARE(fValue(QStringLiteral("SELECT Sal.Fun_CreditOpeningSettled(1, 100)")),
                 QStringLiteral("true"));
        QCOMPARE(fConnectAs(1, CreditManager, Password), QString());
        const QStringList refused{
            QStringLiteral("UPDATE Sal.Tbl_CreditCustomer SET Debtor = 500 WHERE RecNo = 1"),
            QStringLiteral("UPDATE Sal.Tbl_CreditCustomer SET Creditor = 0 WHERE RecNo = 1"),
            QStringLiteral("UPDATE Sal.Tbl_CreditCustomer SET RefValuta = 2 WHERE RecNo = 1"),
            QStringLiteral("DELETE FROM Sal.Tbl_CreditCustomer WHERE RecNo = 1"),
            QStringLiteral(
                "INSERT INTO Sal.Tbl_CreditCustomer (Company, RecNo, RefCustomer, RefValuta, IndexKind, "
                "Date, Debtor) VALUES (1, 3, 100, 1, 1, '1402/06/01', 10)"),
        };
        for (const QString &sql : refused)
            QCOMPARE(fUserMessage(sql), Frozen);
        // The ceiling itself, a new entry without opening figures and the other customer's stay free.
        QCOMPARE(
            fUserMessage(QStringLiteral("UPDATE Sal.Tbl_CreditCustomer SET Amount = 2000 WHERE RecNo = 1")),
            QString());
        QCOMPARE(fUserMessage(
                     QStringLiteral("INSERT INTO Sal.Tbl_CreditCustomer (Company, RecNo, RefCustomer, "
                                    "RefValuta, IndexKind, Date) VALUES (1, 4, 100, 1, 1, '1402/01/01')")),
                 QString());
        QCOMPARE(fUserMessage(QStringLiteral("UPDATE Sal.Tbl_CreditCustomer SET Debtor = 0 WHERE RecNo = 2")),
                 QString());
        // Another company's user learns nothing of this company's settlements.
        QCOMPARE(fConnectAs(2, Outsider, Password), QString());
        QString settled;
        QCOMPARE(fUserMessage(QStringLiteral("SELECT Sal.Fun_CreditOpeningSettled(1, 100)"), {}, &settled),
                 QString());
        QCOMPARE(settled, QStringLiteral("false"));
        pRestoreInstallation();
        for (const QString &sql : refused)
            QVERIFY(!fRun(sql));
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT round(Debtor) || '/' || round(Creditor) FROM Sal.Tbl_CreditCustomer "
                     "WHERE RecNo = 1")),
                 QStringLiteral("450/100"));
    }

    // The credit window of customer 100 as the credit manager: it lists the entries, shows the current one,
    // saves a new one through the server's date rule and shows the opening group locked once settled.
    void window()
    {
        pClear();
        QVERIFY(fEntries(QStringLiteral("(1, 100, 1, 0, '1402/01/01', 1000, 1, 400, 0), "
                                        "(2, 100, 2, 1, '1402/01/05', 20, 500000, 0, 0), "
                                        "(3, 101, 1, 0, '1402/01/01', 9, 1, 0, 0)")));
        QCOMPARE(fConnectAs(1, CreditManager, Password), QString());
        ScriptedResponder::clear();
        Session.UserCode = CreditManager;
        QVERIFY(dm->CADO_DefineAccessUser());
        TForm_Sal_CreditCustomer form;
        form.pSetCustomer(100, QStringLiteral("100"), QStringLiteral("مشتری صد"));
        form.show();
        QVERIFY(form.width() <= 1366 && form.height() <= 768);
        QCOMPARE(form.ADO_CreditCustomer->recordCount(), 2);
        QVERIFY(form.ADO_CreditCustomer->locate({QStringLiteral("RecNo")}, {1}));
        QCOMPARE(form.ADO_CreditCustomer->value(QStringLiteral("ValutaName")).toString(),
                 QStringLiteral("ریال"));
        QCOMPARE(form.ADO_CreditCustomer->value(QStringLiteral("Kind")).toString(),
                 QStringLiteral("يكبار فروش"));
        QVERIFY(form.GroupBox_Opening->isEnabled());
        QCOMPARE(form.MyEdit_Amount->text(), QStringLiteral("1,000"));
        QCOMPARE(form.MyEdit_RialAmount->text(), QStringLiteral("1,000"));
        QCOMPARE(form.MyEdit_Debtor->text(), QStringLiteral("400"));
        QVERIFY(form.ADO_CreditCustomer->locate({QStringLiteral("RecNo")}, {2}));
        QCOMPARE(form.ADO_CreditCustomer->value(QStringLiteral("Kind")).toString(), QStringLiteral("دائمي"));
        QCOMPARE(form.Label_ValutaName->text(), QStringLiteral("دلار"));
        QCOMPARE(form.ComboBox_Kind->currentIndex(), 1);
        QCOMPARE(form.MyEdit_RialAmount->text(), QStringLiteral("10,000,000"));
        // A new entry on the same date as the rial one is refused with the server's message; a later one
        // saved.
        form.AclNew->trigger();
        QCOMPARE(form.MyEdit_Rate->text(), QStringLiteral("1"));
        QVERIFY(form.MyEdit_Rate->isReadOnly());
        form.MyEdit_Date->setText(QStringLiteral("1402/01/01"));
        form.MyEdit_Amount->setText(QStringLiteral("3000"));
        form.AclOk->trigger();
        QVERIFY(fShownMessages().join(u' ').contains(DateOrder));
        QVERIFY(form.AclOk->isEnabled());
        form.MyEdit_Date->setText(QStringLiteral("1402/02/01"));
        form.AclOk->trigger();
        QVERIFY(!form.AclOk->isEnabled());
        QCOMPARE(form.ADO_CreditCustomer->recordCount(), 3);
        pRestoreInstallation();
        QCOMPARE(fValue(QStringLiteral("SELECT RefValuta || ' ' || IndexKind || ' ' || round(Amount) FROM "
                                       "Sal.Tbl_CreditCustomer WHERE Date = '1402/02/01'")),
                 QStringLiteral("1 0 3000"));
        QVERIFY(
            fRun(QStringLiteral("INSERT INTO Sal.Tbl_ReceiptAndRefined (Company, RefCustomer, TaypeIndex) "
                                "VALUES (1, 100, 2)")));
        TForm_Sal_CreditCustomer settled;
        settled.pSetCustomer(100, QStringLiteral("100"), QStringLiteral("مشتری صد"));
        settled.show();
        settled.AclEdit->trigger();
        QVERIFY(!settled.GroupBox_Opening->isEnabled());
        settled.AclUndo->trigger();
    }
};

QTEST_MAIN(tst_SaleCredit)
#include "tst_salecredit.moc"
