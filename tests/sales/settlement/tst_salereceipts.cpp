#include "TestDatabase.h"
#include "TwoSessions.h"
#include "UserRoles.h"
#include "data/Session.h"

#include <QRegularExpression>
#include <QTest>

using namespace UserRoles;

namespace {
using Docs = QList<QPair<int, int>>;
const QString Password = QStringLiteral("Pass 1234!");
constexpr int Clerk = 11;
constexpr int Clerk2 = 12;
constexpr int NoCreate = 13;
constexpr int NoAmounts = 14;
const QList<int> ReceiptRights{3196, 3197, 3198, 3199, 3341};
const QString Held = QStringLiteral("یکی از چکها در خزانه استفاده شده است.");
const QString Denied = QStringLiteral("شما مجوز دسترسی به این قسمت را ندارید");
const QString NotSettleable = QStringLiteral("سند انتخاب شده از اسناد قابل تسویه این مشتری نیست.");

// A scratch row of the session's receipt: kind, bank, serial, series, cash box, currency code, amount, rate.
QString fRow(int kind, const QString &bank, const QString &serial, const QString &series, const QString &cash,
             int currency, const QString &num, const QString &rate,
             const QString &account = QStringLiteral("NULL"))
{
    return QStringLiteral("(1, Main.Fun_SessionUser(), %1, %2, '%3', '%4', %5, '1403/02/10', %6, %7, %8, %9)")
        .arg(kind)
        .arg(bank, serial, series, cash)
        .arg(currency)
        .arg(num, rate, account);
}

// The session's scratch rows and documents (1 a sale document, 2 the opening debt), then the save of a
// receipt of customer 100 (recNo 0: a new one) in the session's own transaction. "saved" or the refusal.
QString fSaveText(const QStringList &rows, const Docs &documents, int recNo = 0, int customer = 100,
                  int group = 0)
{
    QString sql =
        QStringLiteral("DELETE FROM Sal.Tbl_TempRecieveInfo; DELETE FROM Sal.Tbl_TempDocumentRefined;");
    if (!rows.isEmpty())
        sql += QStringLiteral(
                   "INSERT INTO Sal.Tbl_TempRecieveInfo (Company, UserID, IndexKind, RefBank, Serial, "
                   "Series, RefCash, Date, CodeValuta, Num, Rate, RNAccountBank) VALUES %1;")
                   .arg(rows.join(u','));
    for (const auto &[kind, doc] : documents)
        sql += QStringLiteral("INSERT INTO Sal.Tbl_TempDocumentRefined (Company, UserID, TaypeIndex, RecNo) "
                              "VALUES (1, Main.Fun_SessionUser(), %1, %2);")
                   .arg(kind)
                   .arg(doc);
    return sql +
           QStringLiteral("SELECT Sal.SP_SaveRecieveInfo('{\"RecNo\": %1, \"FiscalYear\": \"1403/01/01\", "
                          "\"DocumentDate\": \"1403/02/10\", \"RefCustomer\": %2, \"RefGroup\": %3}'::jsonb"
                          " || jsonb_build_object('RecordVersion', Main.Fun_RecordVersion('sal.receipt', 1,"
                          " ARRAY['%1']::text[])))")
               .arg(recNo)
               .arg(customer)
               .arg(group);
}

QString fSave(const QStringList &rows, const Docs &documents, int recNo = 0, int customer = 100)
{
    const PgResult result =
        fExecText(QSqlDatabase::database(Connection::Main), fSaveText(rows, documents, recNo, customer));
    if (result.ok()) return QStringLiteral("saved");
    QString text = result.error().section(u'\n', 0, 0);
    text.remove(QRegularExpression(QStringLiteral("^[A-Z]+:\\s+")));
    return text;
}

// What is settled: "document:state:paid" of company 1's invoices, in key order.
QString fSettled()
{
    return fValue(QStringLiteral(
        "SELECT string_agg(h.RecNo || ':' || coalesce(h.RecieptStatusIndex, 0) || ':' || "
        "coalesce((SELECT round(sum(r.Num), 0) FROM Sal.Tbl_ReceiptAndRefined r WHERE r.Company = 1 AND "
        "r.RefSalDoc = h.RecNo AND r.TaypeIndex = 1), 0), ' ' ORDER BY h.RecNo) FROM Sal.Tbl_HeadDocument h "
        "WHERE h.Company = 1 AND h.RefForm = 20"));
}

// The customer's unallocated receipts and opening balances left, in rials.
QString fBalances(int customer = 100)
{
    return fValue(QStringLiteral("SELECT round(Claims, 0) || '/' || round(OpeningDebt, 0) || '/' || "
                                 "round(OpeningClaims, 0) FROM Sal.Fun_ReceiptBalances(1, ?)"),
                  {customer});
}
} // namespace

// Customers' receipts on the server: the save spreads a receipt's rows over the invoices it settles under
// their locks and never past what they owe, for every writer and two sessions at once; the rows' checks;
// the treasury's hold; rights, company, processes and amounts from the session.
class tst_SaleReceipts : public QObject
{
    Q_OBJECT

    void pClear()
    {
        pRestoreInstallation();
        QVERIFY(fRunAsSteps(QStringLiteral(
            "SELECT Main.SP_SwitchRule('Sal.ReceiptTreasury', true);"
            "DELETE FROM Sal.Tbl_ReceiptAndRefined; DELETE FROM Sal.Tbl_RecieveInfo; DELETE FROM "
            "Sal.Tbl_HeadRecieveInfo; DELETE FROM Sal.Tbl_TempRecieveInfo; DELETE FROM "
            "Sal.Tbl_TempDocumentRefined;"
            "UPDATE Sal.Tbl_HeadDocument SET RecieptStatusIndex = 1; DELETE FROM Tbl_Exr_DetailDocument;"
            "DELETE FROM Tbl_Exr_HeadDocument;")));
    }

    void pAs(int user) { QCOMPARE(fConnectAs(1, user, Password), QString()); }

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        Session.CompanyCode = 1;
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (1, 'یک'), (2, 'دو');"
            "INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, FiscalYear, StartFiscalYear, "
            "EndFiscalYear)"
            " VALUES (1, 1, '1403', '1403/01/01', '1403/12/29'), (2, 2, '1403', '1403/01/01', '1403/12/29');"
            "INSERT INTO Tbl_Acc_DefineValuta (Company, RecNo, NameValuta, CodeValuta, CodeFormal) VALUES"
            " (1, 1, 'ریال', 1, '01'), (1, 2, 'دلار', 2, '02'), (2, 1, 'ریال', 1, '01');"
            "INSERT INTO Tbl_Acc_DefineBank (Company, RecNo, NameBank) VALUES (1, 1, 'ملی'), (2, 1, 'ملت');"
            "INSERT INTO Tbl_Acc_DefineCash (Company, RecNo, CodeCash, NameCash) VALUES (1, 1, '1', 'صندوق "
            "یک'),"
            " (1, 2, '2', 'صندوق دو');"
            "INSERT INTO Tbl_Acc_DefineCashier (Company, RecNo, RNPersona, RefCash, NoOrder, StartDate) "
            "VALUES"
            " (1, 1, 500, 1, 1, '1403/01/01');"
            // Bank accounts 1 in rials and 2, which the users may not see.
            "INSERT INTO Tbl_Acc_DefineAccountBank (Company, RecNo, CodeAccount, RNValuta) VALUES (1, 1, "
            "'1', 1), "
            "(1, 2, '2', 1);"
            "INSERT INTO Sal.Tbl_DefineCustomer (Company, RecNo, CustomerCode, IsActive) VALUES (1, 100, "
            "'100', 1),"
            " (1, 101, '101', 1), (2, 100, '100', 1);"
            "INSERT INTO Sal.Tbl_DefineForm (Company, RecNo, FormCode, FormName, IndexKind, IndexSpecial) "
            "VALUES"
            " (1, 20, '20', 'فاکتور', 3001, 2), (1, 22, '22', 'برگشت', 3003, 3), (2, 20, '20', 'فاکتور', "
            "3001, 2);"
            "INSERT INTO Sal.Tbl_DefineProcess (Company, RecNo, ProcessCode, ProcessName) VALUES"
            " (1, 1, 'P1', 'فروش'), (1, 2, 'P2', 'فروش پنهان'), (2, 1, 'P1', 'فروش');"
            "INSERT INTO Sal.Tbl_ProcessForm (Company, RefProcess, RefForm) VALUES (1, 1, 20), (1, 1, 22),"
            " (1, 2, 20), (2, 1, 20);"
            // Invoices of customer 100: 1 of 1000 and 2 of 500; 3 of customer 101; 4 in a hidden process;
            // 5 a temporary one; 6 a confirmed return of 300; 9 company 2's.
            "INSERT INTO Sal.Tbl_HeadDocument (Company, RecNo, RefProcess, RefForm, RefCustomer, DocumentNo, "
            "DocumentDate, FiscalYear, SumTot, IndexStatus, RecieptStatusIndex) VALUES"
            " (1, 1, 1, 20, 100, 1, '1403/02/01', '1403/01/01', 1000, 2, 1),"
            " (1, 2, 1, 20, 100, 2, '1403/02/02', '1403/01/01', 500, 2, 1),"
            " (1, 3, 1, 20, 101, 3, '1403/02/03', '1403/01/01', 700, 2, 1),"
            " (1, 4, 2, 20, 100, 4, '1403/02/04', '1403/01/01', 400, 2, 1),"
            " (1, 5, 1, 20, 100, 5, '1403/02/05', '1403/01/01', 400, 1, 1),"
            " (1, 6, 1, 22, 100, 6, '1403/02/06', '1403/01/01', 300, 2, 1),"
            " (2, 9, 1, 20, 100, 9, '1403/02/01', '1403/01/01', 900, 2, 1);"
            "INSERT INTO Sal.Tbl_CreditCustomer (Company, RecNo, RefCustomer, RefValuta, IndexKind, Date, "
            "Amount, "
            "Rate, Debtor, Creditor) VALUES (1, 1, 100, 1, 1, '1403/01/01', 0, 1, 250, 100);")));
        for (int user : {Clerk, Clerk2, NoCreate, NoAmounts}) {
            QList<int> rights = ReceiptRights;
            if (user == NoCreate) rights.removeAll(3197), rights.removeAll(3199);
            if (user == NoAmounts) rights.removeAll(3341);
            pAddUser(user, QStringLiteral("کاربر %1").arg(user), Password, rights);
            QVERIFY(fRun(
                QStringLiteral("UPDATE Tbl_Main_DefineUser SET RNPersona = 500 WHERE UserID = %1;"
                               "INSERT INTO Tbl_Acc_AccessAccountBank (Company, RecNo, RefAccount, UserID) "
                               "VALUES (1, %1, 1, %1);"
                               "INSERT INTO Sal.Tbl_ProcessAccess (Company, RecNo, RefProcess, RefForm, "
                               "RefUser, IsView) VALUES (1, %1, 1, 20, %1, 1), (1, %1 + 1000, 1, 22, %1, 1)")
                    .arg(user)));
        }
    }

    void cleanupTestCase()
    {
        pRestoreInstallation();
        pDropRoles();
        TestDatabase::pDrop();
    }

    void init() { pClear(); }

    // A receipt's rows spread over its invoices in date order, each up to what it owes; what is left over
    // stays the customer's receivable; each row's checks refuse in the window's words.
    void save_data()
    {
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<Docs>("documents");
        QTest::addColumn<QString>("outcome");
        QTest::addColumn<QString>("settled");
        QTest::addColumn<QString>("balances");
        const QString none = QStringLiteral("1:1:0 2:1:0 3:1:0 4:1:0 5:1:0");
        const QString untouched = QStringLiteral("0/250/100");
        QTest::newRow("a cheque pays part of an invoice")
            << QStringList{fRow(1, "1", "123", "A", "NULL", 1, "600", "1")} << Docs{{1, 1}} << "saved"
            << "1:2:600 2:1:0 3:1:0 4:1:0 5:1:0" << untouched;
        QTest::newRow("cash and a cheque settle two invoices by date")
            << QStringList{fRow(3, "NULL", "", "", "1", 1, "1200", "1"),
                           fRow(1, "1", "9", "B", "NULL", 1, "300", "1")}
            << Docs{{1, 2}, {1, 1}} << "saved"
            << "1:3:1000 2:3:500 3:1:0 4:1:0 5:1:0" << untouched;
        QTest::newRow("what is left over is the customer's")
            << QStringList{fRow(1, "1", "5", "C", "NULL", 1, "1700", "1")} << Docs{{1, 1}, {1, 2}} << "saved"
            << "1:3:1000 2:3:500 3:1:0 4:1:0 5:1:0"
            << "200/250/100";
        QTest::newRow("a currency row at its rate, the opening debt first")
            << QStringList{fRow(3, "NULL", "", "", "1", 2, "10", "30")} << Docs{{1, 1}, {2, 1}} << "saved"
            << "1:2:50 2:1:0 3:1:0 4:1:0 5:1:0"
            << "0/0/100";
        QTest::newRow("the opening receivable spent")
            << QStringList{fRow(6, "NULL", "", "", "NULL", 1, "100", "1")} << Docs{{1, 2}} << "saved"
            << "1:1:0 2:2:100 3:1:0 4:1:0 5:1:0"
            << "0/250/0";
        QTest::newRow("more of the opening receivable than there is")
            << QStringList{fRow(6, "NULL", "", "", "NULL", 1, "101", "1")} << Docs{{1, 2}}
            << "مطالبات ابتدای دوره مشتری برای این دریافت کافی نیست." << none << untouched;
        QTest::newRow("receivables the customer does not have")
            << QStringList{fRow(5, "NULL", "", "", "NULL", 1, "50", "1")} << Docs{{1, 1}}
            << "مطالبات مشتری برای این دریافت کافی نیست." << none << untouched;
        QTest::newRow("a returned document counts at its total")
            << QStringList{fRow(0, "NULL", "", "6", "NULL", 1, "1", "1")} << Docs{{1, 1}} << "saved"
            << "1:2:300 2:1:0 3:1:0 4:1:0 5:1:0" << untouched;
        QTest::newRow("a bank advice into an account of its currency")
            << QStringList{fRow(2, "NULL", "", "", "NULL", 1, "200", "1", "1")} << Docs{{1, 1}} << "saved"
            << "1:2:200 2:1:0 3:1:0 4:1:0 5:1:0" << untouched;
        QTest::newRow("a bank account hidden from the user")
            << QStringList{fRow(2, "NULL", "", "", "NULL", 1, "200", "1", "2")} << Docs{{1, 1}}
            << "تفضیلی بانک را وارد کنید." << none << untouched;
        QTest::newRow("a bank advice in another currency than its account's")
            << QStringList{fRow(2, "NULL", "", "", "NULL", 2, "2", "100", "1")} << Docs{{1, 1}}
            << "ارز ردیف با ارز حساب بانکی یکسان نیست." << none << untouched;
        QTest::newRow("one returned document counted twice")
            << QStringList{fRow(0, "NULL", "", "6", "NULL", 1, "1", "1"),
                           fRow(0, "NULL", "", "6", "NULL", 1, "1", "1")}
            << Docs{{1, 1}} << "سند برگشتی در دریافت دیگری استفاده شده است." << none << untouched;
        QTest::newRow("an invoice counted as a returned document")
            << QStringList{fRow(0, "NULL", "", "2", "NULL", 1, "1", "1")} << Docs{{1, 1}}
            << "سند برگشتی از اسناد تایید شده برگشت همین مشتری نیست." << none << untouched;
        QTest::newRow("a cheque serial that is no number")
            << QStringList{fRow(1, "1", "12a", "A", "NULL", 1, "10", "1")} << Docs{}
            << "شماره سریال  یا سری چک را وارد کنید." << none << untouched;
        QTest::newRow("a rate of zero") << QStringList{fRow(1, "1", "1", "A", "NULL", 2, "10", "0")}
                                        << Docs{{1, 1}} << "نرخ ارز را مشخص کنید." << none << untouched;
        QTest::newRow("no amount") << QStringList{fRow(3, "NULL", "", "", "1", 1, "0", "1")} << Docs{{1, 1}}
                                   << "تعداد را وارد کنید." << none << untouched;
        QTest::newRow("a cheque without bank") << QStringList{fRow(1, "NULL", "1", "A", "NULL", 1, "10", "1")}
                                               << Docs{} << "عنوان بانک را وارد کنید." << none << untouched;
        QTest::newRow("an unknown bank") << QStringList{fRow(4, "7", "1", "A", "NULL", 1, "10", "1")}
                                         << Docs{} << "عنوان بانک را وارد کنید." << none << untouched;
        QTest::newRow("a note without series")
            << QStringList{fRow(4, "1", "1", "", "NULL", 1, "10", "1")} << Docs{}
            << "شماره سریال  یا سری چک را وارد کنید." << none << untouched;
        QTest::newRow("a cash box of another cashier")
            << QStringList{fRow(3, "NULL", "", "", "2", 1, "10", "1")} << Docs{} << "صندوق را وارد کنید."
            << none << untouched;
        QTest::newRow("an unknown currency") << QStringList{fRow(3, "NULL", "", "", "1", 7, "10", "1")}
                                             << Docs{} << "نوع ارز را وارد کنید" << none << untouched;
        QTest::newRow("one cheque twice")
            << QStringList{fRow(1, "1", "77", "A", "NULL", 1, "10", "1"),
                           fRow(1, "1", "77", "A", "NULL", 1, "20", "1")}
            << Docs{} << "چکهای با شماره سریال ,77,77 تکراری است" << none << untouched;
        QTest::newRow("clearing receivables settles no invoice")
            << QStringList{fRow(8, "NULL", "", "", "NULL", 1, "10", "1")} << Docs{{1, 1}}
            << "در این نوع دریافت نباید هیچ فاکتوری انتخاب شود!" << none << untouched;
        QTest::newRow("another customer's invoice") << QStringList{fRow(3, "NULL", "", "", "1", 1, "10", "1")}
                                                    << Docs{{1, 3}} << NotSettleable << none << untouched;
        QTest::newRow("an invoice of a process hidden from the user")
            << QStringList{fRow(3, "NULL", "", "", "1", 1, "10", "1")} << Docs{{1, 4}} << NotSettleable
            << none << untouched;
        QTest::newRow("a temporary invoice") << QStringList{fRow(3, "NULL", "", "", "1", 1, "10", "1")}
                                             << Docs{{1, 5}} << NotSettleable << none << untouched;
        QTest::newRow("another company's invoice") << QStringList{fRow(3, "NULL", "", "", "1", 1, "10", "1")}
                                                   << Docs{{1, 9}} << NotSettleable << none << untouched;
        QTest::newRow("no rows") << QStringList{} << Docs{{1, 1}} << "ردیف های دریافت را وارد کنید." << none
                                 << untouched;
    }
    void save()
    {
        QFETCH(QStringList, rows);
        QFETCH(Docs, documents);
        QFETCH(QString, outcome);
        pAs(Clerk);
        QCOMPARE(fSave(rows, documents), outcome);
        pRestoreInstallation();
        QTEST(fSettled(), "settled");
        QTEST(fBalances(), "balances");
        // The customer's kept open balance follows the settlement states.
        QCOMPARE(
            fValue(QStringLiteral("SELECT count(*) FROM (SELECT RefCustomer, RefValuta, Amount FROM "
                                  "Sal.Tbl_CustomerBalance WHERE Company = 1 AND Amount <> 0 EXCEPT SELECT "
                                  "RefCustomer, RefValuta, Amount FROM Sal.Fun_CustomerBalanceRecomputed(1) "
                                  "WHERE Amount <> 0) d")),
            QStringLiteral("0"));
    }

    // Editing a receipt gives its invoices back what it took; deleting it opens them again; the numbers run
    // per company and fiscal year; a receipt whose receivable another one spent stays.
    void editAndDelete()
    {
        pAs(Clerk);
        QCOMPARE(fSave({fRow(1, "1", "1", "A", "NULL", 1, "1500", "1")}, {{1, 1}}), QStringLiteral("saved"));
        const int first = fValue(QStringLiteral("SELECT RecNo FROM Sal.Tbl_HeadRecieveInfo")).toInt();
        QCOMPARE(fBalances(), QStringLiteral("500/250/100"));
        // Fetch keeps the row's key; a smaller cheque now pays part.
        QCOMPARE(fUserMessage(QStringLiteral("SELECT Sal.SP_ListReceiptAndRefined(?, '{DelTemp}{Fetch}')"),
                              {first}),
                 QString());
        QCOMPARE(fUserMessage(QStringLiteral("UPDATE Sal.Tbl_TempRecieveInfo SET Num = 400")), QString());
        const PgResult edited = fExecText(
            QSqlDatabase::database(Connection::Main),
            QStringLiteral(
                "SELECT Sal.SP_SaveRecieveInfo('{\"RecNo\": %1, "
                "\"FiscalYear\": \"1403/01/01\", \"DocumentDate\": "
                "\"1403/02/11\", \"RefCustomer\": 100}'::jsonb || jsonb_build_object('RecordVersion', "
                "Main.Fun_RecordVersion('sal.receipt', 1, ARRAY['%1'])))")
                .arg(first));
        QVERIFY2(edited.ok(), qPrintable(edited.error()));
        QCOMPARE(fSettled(), QStringLiteral("1:2:400 2:1:0 3:1:0 4:1:0 5:1:0"));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Sal.Tbl_RecieveInfo")), QStringLiteral("1"));
        QCOMPARE(fSave({fRow(3, "NULL", "", "", "1", 1, "100", "1")}, {{1, 2}}), QStringLiteral("saved"));
        QCOMPARE(fValue(QStringLiteral("SELECT string_agg(DocumentNo::text, ',' ORDER BY DocumentNo) FROM "
                                       "Sal.Tbl_HeadRecieveInfo WHERE FiscalYear = '1403/01/01'")),
                 QStringLiteral("1,2"));
        QCOMPARE(
            fUserMessage(QStringLiteral("SELECT Sal.SP_ListReceiptAndRefined(?, '{Del}{DelTemp}')"), {first}),
            QString());
        QCOMPARE(fSettled(), QStringLiteral("1:1:0 2:2:100 3:1:0 4:1:0 5:1:0"));

        // Receivables of a receipt spent by a later one hold the first in place.
        pClear();
        pAs(Clerk);
        QCOMPARE(fSave({fRow(1, "1", "1", "A", "NULL", 1, "1500", "1")}, {{1, 1}}), QStringLiteral("saved"));
        const int spent = fValue(QStringLiteral("SELECT RecNo FROM Sal.Tbl_HeadRecieveInfo")).toInt();
        QCOMPARE(fSave({fRow(5, "NULL", "", "", "NULL", 1, "500", "1")}, {{1, 2}}), QStringLiteral("saved"));
        QCOMPARE(fUserMessage(QStringLiteral("SELECT Sal.SP_DeleteRecieveInfo(?)"), {spent}),
                 QStringLiteral("از مطالبات این دریافت در دریافت دیگری استفاده شده است."));
        QCOMPARE(fSettled(), QStringLiteral("1:3:1000 2:3:500 3:1:0 4:1:0 5:1:0"));
    }

    // A receipt fetched into the scratch rows and saved again settles what it settled, the opening debt too.
    void fetchedAndSavedAgain()
    {
        pAs(Clerk);
        QCOMPARE(fSave({fRow(3, "NULL", "", "", "1", 1, "300", "1")}, {{2, 1}, {1, 1}}),
                 QStringLiteral("saved"));
        const QString recNo = fValue(QStringLiteral("SELECT RecNo FROM Sal.Tbl_HeadRecieveInfo"));
        QCOMPARE(fBalances(), QStringLiteral("0/0/100"));
        QCOMPARE(fUserMessage(QStringLiteral("SELECT Sal.SP_ListReceiptAndRefined(?, '{DelTemp}{Fetch}')"),
                              {recNo}),
                 QString());
        QString fetched;
        QCOMPARE(fUserMessage(
                     QStringLiteral("SELECT string_agg(TaypeIndex || ':' || round(SumTot, 0), ' ' ORDER BY "
                                    "TaypeIndex DESC) FROM Sal.Tbl_TempDocumentRefined"),
                     {}, &fetched),
                 QString());
        QCOMPARE(fetched, QStringLiteral("2:250 1:50"));
        const PgResult saved = fExecText(
            QSqlDatabase::database(Connection::Main),
            QStringLiteral(
                "SELECT Sal.SP_SaveRecieveInfo('{\"RecNo\": %1, "
                "\"FiscalYear\": \"1403/01/01\", \"DocumentDate\": "
                "\"1403/02/10\", \"RefCustomer\": 100}'::jsonb || jsonb_build_object('RecordVersion', "
                "Main.Fun_RecordVersion('sal.receipt', 1, ARRAY['%1'])))")
                .arg(recNo));
        QVERIFY2(saved.ok(), qPrintable(saved.error()));
        QCOMPARE(fSettled(), QStringLiteral("1:2:50 2:1:0 3:1:0 4:1:0 5:1:0"));
        QCOMPARE(fBalances(), QStringLiteral("0/0/100"));
    }

    // A line of a customer note counts at its own amount, when it is a decreasing line of a confirmed note of
    // the receipt's customer; the list offers those the receipts do not take yet.
    void noteLines()
    {
        if (fValue(QStringLiteral("SELECT to_regclass('sal.tbl_customerdebtorcreditorinfo') IS NULL")) ==
            QLatin1String("true"))
            QSKIP("customer notes are not installed");
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Sal.Tbl_DefineGroupBelong (Company, RecNo, GroupCode, GroupName, IndexEffectType, "
            "IndexDistrictSale) VALUES (1, 901, '9', 'عوامل', 2, 4) ON CONFLICT DO NOTHING;"
            "INSERT INTO Sal.Tbl_DefineBelong (Company, RecNo, RefGroup, BelongCode, BelongName, "
            "CalOrdering, "
            "IndexBelongType, IsActive) VALUES (1, 922, 901, '901', 'تخفیف ویژه', 1, 2, 1), (1, 915, 901, "
            "'902', 'عوارض', 2, 1, 1) ON CONFLICT DO NOTHING")));
        QString lines;
        for (int customer : {100, 101}) {
            const QString id =
                fValue(QStringLiteral(
                           "SELECT Sal.SP_SaveCustomerNote(1, 0, '1403/01/01', '1403/02/05', %1, "
                           "'[{\"RefBelong\": 922, \"RefValuta\": 1, \"Amount\": 150}, {\"RefBelong\": 915, "
                           "\"RefValuta\": 1, \"Amount\": 40}]'::jsonb, '[]'::jsonb)")
                           .arg(customer));
            QVERIFY2(id.toInt() > 0, qPrintable(id));
            QVERIFY(fRun(QStringLiteral("SELECT Sal.SP_SetCustomerNoteStatus(1, ?, true)"), {id}));
            QCOMPARE(
                fValue(QStringLiteral("SELECT StatusIndex FROM Sal.Tbl_CustomerDebtorCreditor WHERE Id = ?"),
                       {id}),
                QStringLiteral("2"));
            lines += fValue(QStringLiteral("SELECT string_agg(Id::text, ',' ORDER BY RefBelong DESC) FROM "
                                           "Sal.Tbl_CustomerDebtorCreditorInfo WHERE RefId = ?"),
                            {id}) +
                     u',';
        }
        // Lines: 100's decreasing and increasing, 101's decreasing and increasing.
        const QStringList line = lines.split(u',');
        pAs(Clerk);
        QString offered;
        QCOMPARE(fUserMessage(QStringLiteral("SELECT string_agg(RecNo || ':' || round(Amount, 0), ' ') FROM "
                                             "Sal.Fun_ReceiptNoteLines(100)"),
                              {}, &offered),
                 QString());
        QCOMPARE(offered, line[0] + QStringLiteral(":150"));
        for (const auto &[which, outcome] : QList<QPair<int, QString>>{
                 {1, QStringLiteral("ردیف اعلامیه از اعلامیه های تایید شده کاهنده همین مشتری نیست.")},
                 {2, QStringLiteral("ردیف اعلامیه از اعلامیه های تایید شده کاهنده همین مشتری نیست.")},
                 {0, QStringLiteral("saved")}}) {
            const QString sql =
                fSaveText({fRow(7, "NULL", "", "", "NULL", 1, "1", "1")}, {{1, 1}})
                    .replace(QStringLiteral("INSERT INTO Sal.Tbl_TempDocumentRefined"),
                             QStringLiteral(
                                 "UPDATE Sal.Tbl_TempRecieveInfo SET DebtorCreditorId = %1; INSERT INTO "
                                 "Sal.Tbl_TempDocumentRefined")
                                 .arg(line[which]));
            const PgResult result = fExecText(QSqlDatabase::database(Connection::Main), sql);
            QCOMPARE(result.ok() ? QStringLiteral("saved") : result.error(), outcome);
        }
        pRestoreInstallation();
        QCOMPARE(fSettled(), QStringLiteral("1:2:150 2:1:0 3:1:0 4:1:0 5:1:0"));
        pAs(Clerk);
        QCOMPARE(
            fUserMessage(QStringLiteral("SELECT count(*) FROM Sal.Fun_ReceiptNoteLines(100)"), {}, &offered),
            QString());
        QCOMPARE(offered, QStringLiteral("0"));
    }

    // The customer summary: what receipts left unallocated, with a goods group those of the group's receipts
    // and the group's share of the others by the lines of the invoices they settled; a receipt names only a
    // goods group there is.
    void summaryByGroup()
    {
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Sal.Tbl_GroupObject (Company, RecNo, RNChild, GroupCode, GroupName) VALUES "
            "(1, 1, 0, '', 'گروه كالا'), (1, 5, 1, '05', 'ابزار') ON CONFLICT DO NOTHING")));
        pAs(Clerk);
        QCOMPARE(fExecText(QSqlDatabase::database(Connection::Main),
                           fSaveText({fRow(3, "NULL", "", "", "1", 1, "1500", "1")}, {{1, 1}}, 0, 100, 5))
                     .error(),
                 QString());
        QCOMPARE(fExecText(QSqlDatabase::database(Connection::Main),
                           fSaveText({fRow(3, "NULL", "", "", "1", 1, "70", "1")}, {}, 0, 100, 0))
                     .error(),
                 QString());
        QCOMPARE(fExecText(QSqlDatabase::database(Connection::Main),
                           fSaveText({fRow(3, "NULL", "", "", "1", 1, "70", "1")}, {}, 0, 100, 6))
                     .error(),
                 QStringLiteral("گروه کالا وجود ندارد."));
        // Invoice 2's lines: 300 of goods of group 5, 200 of goods in none. A receipt without a group of 600
        // settles it: of its 100 left, the group's share of what it settled, 60, counts for group 5.
        pRestoreInstallation();
        QVERIFY(fRunAsSteps(QStringLiteral(
            "INSERT INTO Tbl_Clr_DefineObject (Company, RecNo, CodeObject, NameObject, RNScruple) VALUES"
            " (1, 10, '10', 'پیچ', 101), (1, 11, '11', 'مهره', 101) ON CONFLICT DO NOTHING;"
            "INSERT INTO Sal.Tbl_GroupObjectDetail (Company, RecNo, RefObject, RefGroup) VALUES (1, 1, 10, "
            "5);"
            "UPDATE Sal.Tbl_HeadDocument SET IndexStatus = 1 WHERE RecNo = 2;"
            "INSERT INTO Sal.Tbl_DetailDocument (Company, DRecNo, RefRecNo, Row, KindOfService, RNObject,"
            " RNScruple, Qty, PriQty, Rate, DIndexStatus) VALUES (1, 21, 2, 1, 1, 10, 101, 3, 3, 100, 1),"
            " (1, 22, 2, 2, 1, 11, 101, 1, 1, 200, 1);"
            "UPDATE Sal.Tbl_HeadDocument SET IndexStatus = 2, SumTot = 500 WHERE RecNo = 2;")));
        pAs(Clerk);
        QCOMPARE(fExecText(QSqlDatabase::database(Connection::Main),
                           fSaveText({fRow(3, "NULL", "", "", "1", 1, "600", "1")}, {{1, 2}}, 0, 100, 0))
                     .error(),
                 QString());
        QString summary;
        for (const auto &[group, expected] : QList<QPair<int, QString>>{
                 {0, QStringLiteral("0/670/250/100")}, {5, QStringLiteral("0/560/250/100")}}) {
            QCOMPARE(
                fUserMessage(QStringLiteral("SELECT Debt || '/' || Claims || '/' || OpeningDebt || '/' || "
                                            "OpeningClaims FROM Sal.Fun_ReceiptSummary(100, ?)"),
                             {group}, &summary),
                QString());
            QCOMPARE(summary, expected);
        }
    }

    // Two clerks settle the same invoice's last amount at once: the second waits for the first and is
    // refused; the invoice is paid once.
    void twoClerksAtOnce()
    {
        const QString outcome = fSecondOfTwoSessions(
            fSaveText({fRow(3, "NULL", "", "", "1", 1, "1000", "1")}, {{1, 1}}),
            fSaveText({fRow(3, "NULL", "", "", "1", 1, "1000", "1")}, {{1, 1}}), Clerk, Clerk2, Password);
        QVERIFY2(outcome.contains(QStringLiteral("فاکتور شماره 1 تسویه شده است.")), qPrintable(outcome));
        QCOMPARE(fSettled(), QStringLiteral("1:3:1000 2:1:0 3:1:0 4:1:0 5:1:0"));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Sal.Tbl_HeadRecieveInfo")), QStringLiteral("1"));
    }

    // Two clerks saving new receipts of two customers at once take two numbers, one after the other.
    void twoNewReceiptsAtOnce()
    {
        const QString outcome = fSecondOfTwoSessions(
            fSaveText({fRow(3, "NULL", "", "", "1", 1, "10", "1")}, {}),
            fSaveText({fRow(3, "NULL", "", "", "1", 1, "20", "1")}, {}, 0, 101), Clerk, Clerk2, Password);
        QCOMPARE(outcome, QStringLiteral("saved"));
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT string_agg(RefCustomer || ':' || DocumentNo, ' ' ORDER BY DocumentNo) "
                     "FROM Sal.Tbl_HeadRecieveInfo")),
                 QStringLiteral("100:1 101:2"));
    }

    // No writer takes an invoice past its total, the installation role's direct statements too.
    void limitForEveryWriter()
    {
        QVERIFY(!fRun(QStringLiteral("INSERT INTO Sal.Tbl_ReceiptAndRefined (Company, RecNo, RefCustomer, "
                                     "RefSalDoc, TaypeIndex, Num) VALUES"
                                     " (1, 1, 100, 1, 1, 600), (1, 2, 100, 1, 1, 401)")));
        QVERIFY(!fRun(
            QStringLiteral("INSERT INTO Sal.Tbl_ReceiptAndRefined (Company, RecNo, RefCustomer, RefSalDoc, "
                           "TaypeIndex, Num) VALUES (1, 1, 101, 1, 1, 10)")));
        QVERIFY(fRun(
            QStringLiteral("INSERT INTO Sal.Tbl_ReceiptAndRefined (Company, RecNo, RefCustomer, RefSalDoc, "
                           "TaypeIndex, Num) VALUES (1, 1, 100, 1, 1, 600), (1, 2, 100, 1, 1, 400)")));
    }

    // A user's role writes none of the receipt tables nor a document's settlement state, reads only its own
    // scratch rows and no switch of its own making lets a rule pass.
    void directWrites_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::newRow("a settlement row") << QStringLiteral(
            "INSERT INTO Sal.Tbl_ReceiptAndRefined (Company, RecNo, RefCustomer, RefSalDoc, TaypeIndex, Num) "
            "VALUES (1, 5, 100, 1, 1, 10)");
        QTest::newRow("a receipt header") << QStringLiteral(
            "INSERT INTO Sal.Tbl_HeadRecieveInfo (Company, RecNo, RefCustomer) VALUES (1, 5, 100)");
        QTest::newRow("a receipt row's amount") << QStringLiteral("UPDATE Sal.Tbl_RecieveInfo SET Rate = 2");
        QTest::newRow("a receipt deleted") << QStringLiteral("DELETE FROM Sal.Tbl_HeadRecieveInfo");
        QTest::newRow("an invoice settled by hand")
            << QStringLiteral("UPDATE Sal.Tbl_HeadDocument SET RecieptStatusIndex = 3 WHERE RecNo = 2");
        QTest::newRow("the treasury link's switch")
            << QStringLiteral("SELECT Main.SP_SwitchRule('Sal.ReceiptTreasury', true)");
        QTest::newRow("the module's switch called by hand")
            << QStringLiteral("SELECT RuleSwitch.SP_Switch('Sal.ReceiptTreasury', true)");
        QTest::newRow("another session's scratch row") << QStringLiteral(
            "INSERT INTO Sal.Tbl_TempRecieveInfo (Company, UserID, SessionPid, IndexKind) VALUES "
            "(1, Main.Fun_SessionUser(), pg_backend_pid() + 1, 1)");
        QTest::newRow("another user's scratch document") << QStringLiteral(
            "INSERT INTO Sal.Tbl_TempDocumentRefined (Company, UserID, RecNo) VALUES (1, 12, 1)");
        QTest::newRow("a settled amount read") << QStringLiteral("SELECT Num FROM Sal.Tbl_ReceiptAndRefined");
    }
    void directWrites()
    {
        QFETCH(QString, sql);
        pAs(Clerk);
        QCOMPARE(fSave({fRow(1, "1", "1", "A", "NULL", 1, "100", "1")}, {{1, 1}}), QStringLiteral("saved"));
        pAs(NoAmounts);
        QVERIFY(!fUserMessage(sql).isEmpty());
        pRestoreInstallation();
        QCOMPARE(fSettled(), QStringLiteral("1:2:100 2:1:0 3:1:0 4:1:0 5:1:0"));
        QCOMPARE(fValue(QStringLiteral("SELECT string_agg(Rate::text, ',') FROM Sal.Tbl_RecieveInfo")),
                 QStringLiteral("1.00000000"));
    }

    // Rights and the company come from the session: without the right of the step, or on another
    // company's receipt, nothing is written.
    void rights()
    {
        pAs(NoCreate);
        QCOMPARE(fSave({fRow(3, "NULL", "", "", "1", 1, "100", "1")}, {{1, 1}}), Denied);
        pAs(Clerk);
        QCOMPARE(fSave({fRow(3, "NULL", "", "", "1", 1, "100", "1")}, {{1, 1}}), QStringLiteral("saved"));
        const QString recNo = fValue(QStringLiteral("SELECT RecNo FROM Sal.Tbl_HeadRecieveInfo"));
        pAs(NoCreate);
        QCOMPARE(fUserMessage(QStringLiteral("SELECT Sal.SP_DeleteRecieveInfo(?)"), {recNo}), Denied);
        // A company named by the caller is not taken: the session's is.
        pRestoreInstallation();
        QVERIFY(fRun(
            QStringLiteral("INSERT INTO Sal.Tbl_HeadRecieveInfo (Company, RecNo, RefCustomer, FiscalYear, "
                           "DocumentNo) VALUES (2, 900, 100, '1403/01/01', 1)")));
        pAs(Clerk);
        QCOMPARE(fUserMessage(QStringLiteral("SELECT Sal.SP_DeleteRecieveInfo(900, 2)")),
                 QStringLiteral("رکورد در حال ویرایش در بانک اطلاعاتی موجود نمی باشد."));
        QString seen;
        QCOMPARE(fUserMessage(QStringLiteral("SELECT string_agg(Company || ':' || DocumentNo, ' ') FROM "
                                             "Sal.Tbl_HeadRecieveInfo"),
                              {}, &seen),
                 QString());
        QCOMPARE(seen, QStringLiteral("1:1"));
        pRestoreInstallation();
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Sal.Tbl_HeadRecieveInfo")), QStringLiteral("2"));
    }

    // Clearing the scratch rows takes what the user's closed sessions left too, never another user's.
    void closedSessionsRows()
    {
        QVERIFY(fRun(
            QStringLiteral("INSERT INTO Sal.Tbl_TempRecieveInfo (Company, UserID, SessionPid, IndexKind) "
                           "VALUES (1, %1, 1, 1), (1, %2, 1, 1)")
                .arg(Clerk)
                .arg(Clerk2)));
        pAs(Clerk);
        QCOMPARE(fUserMessage(QStringLiteral("SELECT Sal.SP_ListReceiptAndRefined(0, '{DelTemp}')")),
                 QString());
        pRestoreInstallation();
        QCOMPARE(fValue(QStringLiteral("SELECT string_agg(UserID::text, ',') FROM Sal.Tbl_TempRecieveInfo")),
                 QString::number(Clerk2));
    }

    // A receipt the treasury holds changes for no writer: not through the save, not its delete, not by
    // direct statements of the installation role; only the treasury link writes the link.
    void heldByTheTreasury_data()
    {
        QTest::addColumn<QString>("hold");
        QTest::addColumn<QString>("release");
        QTest::newRow("a row exported")
            << QStringLiteral("UPDATE Sal.Tbl_RecieveInfo SET RefExchange = 77")
            << QStringLiteral("UPDATE Sal.Tbl_RecieveInfo SET RefExchange = NULL");
        QTest::newRow("the receipt complete")
            << QStringLiteral("UPDATE Sal.Tbl_HeadRecieveInfo SET IndexStatus = 2")
            << QStringLiteral("UPDATE Sal.Tbl_HeadRecieveInfo SET IndexStatus = 1");
    }
    void heldByTheTreasury()
    {
        QFETCH(QString, hold);
        QFETCH(QString, release);
        pAs(Clerk);
        QCOMPARE(fSave({fRow(1, "1", "1", "A", "NULL", 1, "100", "1")}, {{1, 1}}), QStringLiteral("saved"));
        pRestoreInstallation();
        const QString recNo = fValue(QStringLiteral("SELECT RecNo FROM Sal.Tbl_HeadRecieveInfo"));
        QVERIFY(!fRun(QStringLiteral("UPDATE Sal.Tbl_RecieveInfo SET RefExchange = 77")));
        QVERIFY(!fRun(QStringLiteral("UPDATE Sal.Tbl_HeadRecieveInfo SET IndexStatus = 2")));
        QVERIFY(
            fRun(QStringLiteral("BEGIN; SELECT Main.SP_SwitchRule('Sal.ReceiptTreasury', true); %1; COMMIT;")
                     .arg(hold)));
        for (const QString &sql :
             {QStringLiteral("UPDATE Sal.Tbl_RecieveInfo SET Num = 50"),
              QStringLiteral("DELETE FROM Sal.Tbl_ReceiptAndRefined"),
              QStringLiteral("UPDATE Sal.Tbl_HeadRecieveInfo SET DocumentDate = '1403/02/12'"),
              QStringLiteral("DELETE FROM Sal.Tbl_HeadRecieveInfo")})
            QVERIFY2(!fRun(sql), qPrintable(sql));
        pAs(Clerk);
        QCOMPARE(fUserMessage(QStringLiteral("SELECT Sal.SP_ListReceiptAndRefined(?, '{DelTemp}{Fetch}')"),
                              {recNo}),
                 QString());
        // A session setting of the user's own making lets nothing pass.
        QCOMPARE(fUserMessage(QStringLiteral("SELECT set_config('sal.receipttreasury', 'off', false)")),
                 QString());
        QCOMPARE(
            fExecText(QSqlDatabase::database(Connection::Main),
                      QStringLiteral("SELECT Sal.SP_SaveRecieveInfo('{\"RecNo\": %1, \"FiscalYear\": "
                                     "\"1403/01/01\", \"DocumentDate\": \"1403/02/10\", \"RefCustomer\": "
                                     "100}'::jsonb || jsonb_build_object('RecordVersion', "
                                     "Main.Fun_RecordVersion('sal.receipt', 1, ARRAY['%1'])))")
                          .arg(recNo))
                .error()
                .contains(Held),
            true);
        QCOMPARE(
            fUserMessage(QStringLiteral("SELECT Sal.SP_ListReceiptAndRefined(?, '{Del}{DelTemp}')"), {recNo}),
            Held);
        pRestoreInstallation();
        QCOMPARE(fSettled(), QStringLiteral("1:2:100 2:1:0 3:1:0 4:1:0 5:1:0"));
        // Once the treasury lets go the receipt may change again.
        QVERIFY(
            fRun(QStringLiteral("BEGIN; SELECT Main.SP_SwitchRule('Sal.ReceiptTreasury', true); %1; COMMIT;")
                     .arg(release)));
        pAs(Clerk);
        QCOMPARE(
            fUserMessage(QStringLiteral("SELECT Sal.SP_ListReceiptAndRefined(?, '{Del}{DelTemp}')"), {recNo}),
            QString());
    }

    // A cheque the treasury already holds, or another receipt, is not taken again.
    void chequeOnce()
    {
        pAs(Clerk);
        QCOMPARE(fSave({fRow(1, "1", "55", "S", "NULL", 1, "100", "1")}, {}), QStringLiteral("saved"));
        QCOMPARE(fSave({fRow(4, "1", "55", "S", "NULL", 1, "100", "1")}, {}),
                 QStringLiteral("چکهای با شماره سریال ,55 تکراری است"));
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Exr_HeadDocument (Company, RecNo, FiscalYear, IndexDocument, DocumentNo, "
            "AdvertNo, DayNo, "
            "DocumentDate, IndexState) VALUES (1, 1, '1403/01/01', 1, 1, 1, 1, '1403/02/03', 1);"
            "INSERT INTO Tbl_Exr_DetailDocument (Company, DRecNo, RefRecNo, Serial, Series) VALUES (1, 1, 1, "
            "56, 'S')")));
        pAs(Clerk);
        QCOMPARE(fSave({fRow(1, "1", "56", "S", "NULL", 1, "100", "1")}, {}),
                 QStringLiteral("چک تکراری  که در خزانه وجود دارد."));
    }

    // The pickers offer the session's customer's open invoices of processes the user sees, and what it has
    // chosen is not offered again; amounts only with right 3341.
    void pickers()
    {
        pAs(Clerk);
        QCOMPARE(fSave({fRow(3, "NULL", "", "", "1", 1, "1000", "1")}, {{1, 1}}), QStringLiteral("saved"));
        QCOMPARE(fUserMessage(
                     QStringLiteral("INSERT INTO Sal.Tbl_TempDocumentRefined (Company, UserID, TaypeIndex, "
                                    "RecNo) VALUES (1, Main.Fun_SessionUser(), 2, 1)")),
                 QString());
        QString offered;
        QCOMPARE(fUserMessage(
                     QStringLiteral("SELECT string_agg(RecNo || ':' || TaypeIndex || ':' || "
                                    "coalesce(round(SumTotDoc - SumTot, 0)::text, '-'), ' ' ORDER BY RecNo) "
                                    "FROM Sal.Fun_ReceiptDocuments(100)"),
                     {}, &offered),
                 QString());
        QCOMPARE(offered, QStringLiteral("2:1:500"));
        QCOMPARE(fUserMessage(QStringLiteral("SELECT string_agg(RecNo || ':' || SumTot, ' ') FROM "
                                             "Sal.Fun_ReceiptReturnedDocuments(100)"),
                              {}, &offered),
                 QString());
        QCOMPARE(offered, QStringLiteral("6:300.0000"));
        QCOMPARE(fUserMessage(QStringLiteral("SELECT Debt || '/' || Claims FROM Sal.Fun_ReceiptSummary(100)"),
                              {}, &offered),
                 QString());
        QCOMPARE(offered, QStringLiteral("500/0"));
        pAs(NoAmounts);
        QCOMPARE(fUserMessage(
                     QStringLiteral("SELECT string_agg(RecNo || ':' || coalesce(SumTotDoc::text, '-'), ' ' "
                                    "ORDER BY RecNo) FROM Sal.Fun_ReceiptDocuments(100)"),
                     {}, &offered),
                 QString());
        QCOMPARE(offered, QStringLiteral("1:- 2:-"));
        QCOMPARE(fUserMessage(QStringLiteral("SELECT count(*) FROM Sal.Fun_ReceiptDocuments(101, 2)"), {},
                              &offered),
                 QString());
        QCOMPARE(offered, QStringLiteral("1"));
    }
};

QTEST_GUILESS_MAIN(tst_SaleReceipts)
#include "tst_salereceipts.moc"
