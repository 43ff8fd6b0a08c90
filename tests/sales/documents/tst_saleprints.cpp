#include "AdministratorSession.h"
#include "FormMessages.h"
#include "PdfText.h"
#include "SaleWindowSession.h"
#include "TestDatabase.h"
#include "UserRoles.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "documents/Unit_Sal_SalePrints.h"
#include "forms/ScriptedResponder.h"
#include "text/Unit_Numbers.h"

#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

using namespace UserRoles;

// The sale invoice as printed: document 100 of form 11 in process 1 (customer «علی رضایی», total 1,650
// with 150 of value-added tax at 9 per cent in its own factor rows), document 101 (3,000, no tax factor);
// another company's document 900, which no print of company 1 shows.
class tst_SalePrints : public QObject
{
    Q_OBJECT

    AdministratorSession session;
    static constexpr int Clerk = 6;
    const QString Password = QStringLiteral("Pass 1234!");
    int vAdministrator = 0;

    void actAsAdministrator()
    {
        QCOMPARE(fConnectAs(1, vAdministrator, AdministratorSession::Password), QString());
        Session.UserCode = vAdministrator;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(SaleWindowSession::fOpenAsAdministrator(session));
        vAdministrator = Session.UserCode;
        QVERIFY(fRun(QStringLiteral(
            "UPDATE Tbl_Main_DefineCompany SET NameCompany = 'پخش البرز' WHERE CompanyID = 1;"
            "INSERT INTO Sal.Tbl_DefineForm (Company, RecNo, FormCode, FormName, IndexKind, IndexSpecial, "
            "CostCenter, Cellar, Amount) VALUES (1, 11, '011', 'فاکتور فروش', 3002, 2, 0, 0, 1);"
            "INSERT INTO Sal.Tbl_DefineProcess (Company, RecNo, ProcessCode, ProcessName, IsActive)"
            " VALUES (1, 1, '001', 'فروش نقدی', 1);"
            "INSERT INTO Sal.Tbl_ProcessForm (Company, RecNo, RefProcess, RefForm, Priority, Conf, Cancel, "
            "Finish) VALUES (1, 1, 1, 11, 1, 1, 0, 0);"
            "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona, FamilyPersona)"
            " VALUES (1, 11, '011', 'علی', 'رضایی');"
            "INSERT INTO Sal.Tbl_DefineCustomer (Company, RecNo, CustomerCode, IsActive, IndexClass, "
            "RefFormal) VALUES (1, 7, '000007', 1, 1, 11);"
            "INSERT INTO Sal.Tbl_DefineService (Company, RecNo, ServiceCode, ServiceName) VALUES"
            " (1, 1, '01', 'نصب')")));
        pAddUser(Clerk, QStringLiteral("فروشنده"), Password);
        const QString year = Session.FiscalYearStart;
        QVERIFY(fRun(QStringLiteral(
                         "INSERT INTO Sal.Tbl_HeadDocument (Company, RecNo, FiscalYear, DocumentNo, FinalNo,"
                         " IndexDocument, DocumentDate, RefForm, RefProcess, RefCustomer, IndexStatus,"
                         " SumAmount, SumAdd, SumTot) VALUES"
                         " (1, 100, ?, 1, '1', 3002, '1403/02/01', 11, 1, 7, 1, 1500, 150, 1650),"
                         " (1, 101, ?, 2, '2', 3002, '1403/03/01', 11, 1, 7, 1, 3000, 0, 3000),"
                         " (2, 900, ?, 1, '1', 3002, '1403/02/01', 11, 1, NULL, 1, 10, 0, 10)"),
                     {year, year, year}));
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Sal.Tbl_DetailDocument (Company, DRecNo, RefRecNo, Row, KindOfService, RNObject,"
            " Qty, PriQty, Rate) VALUES (1, 1, 100, 1, 2, 1, 2, 2, 750), (1, 2, 101, 1, 2, 1, 3, 3, 1000);"
            "INSERT INTO Sal.Tbl_DefineGroupBelong (Company, RecNo, GroupCode, GroupName) VALUES"
            " (1, 1, '1', 'عوامل');"
            "INSERT INTO Sal.Tbl_DefineBelong (Company, RecNo, RefGroup, BelongCode, BelongName, CalOrdering,"
            " IndexSpecial) VALUES (1, 1, 1, '101', 'ارزش افزوده', 1, 2), (1, 2, 1, '102', 'حمل', 2, 1);"
            "INSERT INTO Sal.Tbl_DetailBelong (Company, RecNo, RefRecNo, RefDRecNo, RefBelong, IndexType,"
            " Amount, AmountBelong) VALUES (1, 1, 100, 1, 1, 1, 9, 150), (1, 2, 101, 2, 2, 1, 5, 40)")));
    }

    void init() { ScriptedResponder::clear(); }

    void cleanupTestCase() { session.pClose(); }

    // The invoice printed to a file over the shipped template reads back with the customer, the seller,
    // the grouped total, the document's own tax and the total in words.
    void printedInvoice()
    {
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("invoice.pdf"));
        ScriptedResponder::queueAnswer(pdf);
        QWidget window;
        window.setWindowTitle(QStringLiteral("فاکتور فروش"));
        SalePrints::pPrint(&window, 1, QStringLiteral("Rep_Sal_SaleDocuments"), QStringLiteral("چاپ"), {100},
                           1, 11, false);
        const QString text = fPdfText(pdf).simplified();
        for (const QString &shown :
             QStringList{QStringLiteral("علی رضایی"), QStringLiteral("پخش البرز"), QStringLiteral("1,650"),
                         QStringLiteral("150"), fNumToWords(QStringLiteral("1650"), QStringLiteral("Rial"))})
            QVERIFY2(text.contains(fFoldedText(shown.simplified())), qPrintable(shown + u'\n' + text));
    }

    // Per document the tax is its own factor rows' (none when it has none, never a rate of the program),
    // and the words spell each document's own total; without the amounts right neither is given, without
    // the process right no row at all.
    void printRows_data()
    {
        QTest::addColumn<int>("user");
        QTest::addColumn<bool>("amounts");
        QTest::addColumn<bool>("process");
        QTest::addColumn<QString>("expected");
        const QString words = QStringLiteral("100:150.0000:9.0000:%1;101:0:-:%2")
                                  .arg(fNumToWords(QStringLiteral("1650"), QStringLiteral("Rial")),
                                       fNumToWords(QStringLiteral("3000"), QStringLiteral("Rial")));
        QTest::newRow("administrator") << 0 << true << true << words;
        QTest::newRow("clerk with the amounts right") << Clerk << true << true << words;
        QTest::newRow("clerk without the amounts right")
            << Clerk << false << true << QStringLiteral("100:-:-:-;101:-:-:-");
        QTest::newRow("clerk without the process") << Clerk << true << false << QString();
    }
    void printRows()
    {
        QFETCH(int, user);
        QFETCH(bool, amounts);
        QFETCH(bool, process);
        QFETCH(QString, expected);
        QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Main_DefineAccessUser WHERE UserID = ? AND StateIndex = "
                                    "3341"),
                     {Clerk}));
        QVERIFY(fRun(QStringLiteral("DELETE FROM Sal.Tbl_ProcessAccess WHERE RefUser = ?"), {Clerk}));
        if (amounts)
            QVERIFY(
                fRun(QStringLiteral("INSERT INTO Tbl_Main_DefineAccessUser VALUES (1, ?, 3341)"), {Clerk}));
        if (process)
            QVERIFY(fRun(QStringLiteral("INSERT INTO Sal.Tbl_ProcessAccess (Company, RecNo, RefProcess, "
                                        "RefForm, RefUser, IsView, IsInsert, IsEdit) VALUES (1, 1, 1, 11, ?, "
                                        "1, 0, 0)"),
                         {Clerk}));
        if (user) {
            QCOMPARE(fConnectAs(1, Clerk, Password), QString());
            Session.UserCode = Clerk;
        }
        const auto administrator = qScopeGuard([this] { actAsAdministrator(); });
        QString read;
        QCOMPARE(
            fUserMessage(QStringLiteral("SELECT coalesce(string_agg(concat_ws(':', RecNo, "
                                        "coalesce(VatAmount::text, '-'), coalesce(VatPercent::text, '-'), "
                                        "coalesce(SumTotalWords, '-')), ';' ORDER BY RecNo), '') FROM (") +
                             SalePrints::fSql() + QStringLiteral(") p"),
                         SalePrints::fValues({100, 101, 900}, 1, 11, false), &read),
            QString());
        QCOMPARE(read, expected);
    }

    // Each print row carries its own factors: additions, tax, and the factors marked for a column of their
    // own, named on every row so that the detail print heads its columns with them; no amount without the
    // amounts right, the names still.
    void rowFactors_data()
    {
        QTest::addColumn<bool>("amounts");
        QTest::addColumn<QString>("expected");
        QTest::newRow("with the amounts right")
            << true << QStringLiteral("100 1 150.0000 0 150.0000 - حمل;101 1 40.0000 0 0 40.0000 حمل");
        QTest::newRow("without it") << false << QStringLiteral("100 1 - - - - حمل;101 1 - - - - حمل");
    }
    void rowFactors()
    {
        QFETCH(bool, amounts);
        QFETCH(QString, expected);
        QVERIFY(
            fRun(QStringLiteral("UPDATE Sal.Tbl_DefineBelong SET SeparatePrintcolumn = 1 WHERE RecNo = 2;"
                                "DELETE FROM Tbl_Main_DefineAccessUser WHERE UserID = %1 AND StateIndex = "
                                "3341;"
                                "DELETE FROM Sal.Tbl_ProcessAccess WHERE RefUser = %1;"
                                "INSERT INTO Sal.Tbl_ProcessAccess (Company, RecNo, RefProcess, RefForm, "
                                "RefUser, IsView, IsInsert, IsEdit) VALUES (1, 1, 1, 11, %1, 1, 0, 0)")
                     .arg(Clerk)));
        const auto restore = qScopeGuard([this] {
            actAsAdministrator();
            QVERIFY(fRun(QStringLiteral("UPDATE Sal.Tbl_DefineBelong SET SeparatePrintcolumn = 0;"
                                        "DELETE FROM Sal.Tbl_ProcessAccess")));
        });
        if (amounts)
            QVERIFY(
                fRun(QStringLiteral("INSERT INTO Tbl_Main_DefineAccessUser VALUES (1, ?, 3341)"), {Clerk}));
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        Session.UserCode = Clerk;
        QString read;
        QCOMPARE(
            fUserMessage(QStringLiteral(
                             "SELECT string_agg(concat_ws(' ', RecNo, \"Row\", coalesce(RowAdd::text, '-'), "
                             "coalesce(RowDeduct::text, '-'), coalesce(SpecialBelong2::text, '-'), "
                             "coalesce(Belong1::text, '-'), BelongName1, BelongName2), ';' ORDER BY "
                             "RecNo) FROM (") +
                             SalePrints::fSql() + QStringLiteral(") p"),
                         SalePrints::fValues({100, 101}, 1, 11, false), &read),
            QString());
        QCOMPARE(read, expected);
        if (!amounts) return;
        actAsAdministrator();
        // The detail print heads the factor's column with its name and shows its amount.
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("detail.pdf"));
        ScriptedResponder::queueAnswer(pdf);
        QWidget window;
        SalePrints::pPrint(&window, 1, QStringLiteral("Rep_Sal_SaleDocumentsDetail"), QStringLiteral("چاپ"),
                           {101}, 1, 11, false);
        const QString text = fPdfText(pdf).simplified();
        for (const QString &shown : QStringList{QStringLiteral("حمل"), QStringLiteral("3,000")})
            QVERIFY2(text.contains(fFoldedText(shown)), qPrintable(shown + u'\n' + text));
    }

    // A document over its customer's per-invoice ceiling prints nothing and says why.
    void creditRefusesPrint()
    {
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Sal.Tbl_CreditCustomer (Company, RecNo, RefCustomer, RefValuta, IndexKind, Date,"
            " Amount, Rate, Debtor, Creditor) VALUES (1, 1, 7, 1, 0, '1403/01/01', 500, 1, 0, 0)")));
        QVERIFY(
            fRun(QStringLiteral("UPDATE Sal.Tbl_DefineForm SET Conf = 1 WHERE Company = 1 AND RecNo = 11")));
        QVERIFY(fRun(QStringLiteral("UPDATE Sal.Tbl_DefineCustomer SET IndexCredit = 2 WHERE Company = 1")));
        const auto restore = qScopeGuard([] {
            QVERIFY(fRun(QStringLiteral("DELETE FROM Sal.Tbl_CreditCustomer WHERE Company = 1")));
            QVERIFY(fRun(
                QStringLiteral("UPDATE Sal.Tbl_DefineForm SET Conf = 0 WHERE Company = 1 AND RecNo = 11")));
        });
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("refused.pdf"));
        ScriptedResponder::queueAnswer(pdf);
        QWidget window;
        SalePrints::pPrint(&window, 1, QStringLiteral("Rep_Sal_SaleDocuments"), QStringLiteral("چاپ"), {100},
                           1, 11, false);
        QCOMPARE(fShownMessages(),
                 QStringList{QStringLiteral("ارزش اين فاکتور از سقف اعتبار هر فاکتور اين مشتري بيشتر است")});
        QVERIFY(!QFile::exists(pdf));
    }

    // A form's template is a shipped template's name: a path is refused before anything is read.
    void templatePathRefused_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("absolute") << QStringLiteral("/tmp/Rep_Sal_SaleDocuments");
        QTest::newRow("relative") << QStringLiteral("../reports/Rep_Sal_SaleDocuments");
        QTest::newRow("with extension") << QStringLiteral("Rep_Sal_SaleDocuments.fr3");
    }
    void templatePathRefused()
    {
        QFETCH(QString, name);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("path.pdf"));
        ScriptedResponder::queueAnswer(pdf);
        QWidget window;
        SalePrints::pPrint(&window, 1, name, QStringLiteral("چاپ"), {100}, 1, 11, false);
        QCOMPARE(fShownMessages(), QStringList{QStringLiteral("قالب چاپ فرم معتبر نیست.")});
        QVERIFY(!QFile::exists(pdf));
    }

    // The hand-off reaches the voucher module's issue for the document: a temporary one it refuses, and
    // the window does not read the document again.
    void accountingReachesTheVoucherIssue()
    {
        QVERIFY(Registry::fHasHook(QString::fromLatin1(SalePrints::AccountingHook)));
        QWidget window;
        bool reloaded = false;
        QVERIFY(SalePrints::fAccounting(&window, 100, 1, 0, QStringLiteral("1403/02/01"),
                                        [&reloaded] { reloaded = true; }));
        QVERIFY2(ScriptedResponder::shownSummaries().join(u'|').contains(
                     QStringLiteral("اسناد انتخابی وضعیت صدور سند را ندارند")),
                 qPrintable(ScriptedResponder::shownSummaries().join(u'|')));
        QVERIFY(!reloaded);
    }
};

QTEST_MAIN(tst_SalePrints)
#include "tst_saleprints.moc"
