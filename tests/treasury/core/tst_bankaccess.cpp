#include "BankAccessFixture.h"
#include "TestDatabase.h"
#include "UserRoles.h"
#include "data/Unit_Sql.h"

#include <QSqlQuery>
#include <QTest>

using namespace UserRoles;
using BankAccessFixture::advice;
using BankAccessFixture::documents;
using namespace Qt::StringLiterals;

// A bank account hidden from a user hides everything derived from it: every relation a user's role may read
// that names the account (found in the catalogue, so that a table added later is held to it too), and the
// overview, turnover and balance functions. Two accounts of company 1 (B11, B12) and one of company 2 (B21)
// carry documents, lines, articles, cheque books, statements, reconciliations, kept balances and movements.
class tst_BankAccess : public QObject
{
    Q_OBJECT

    static constexpr int One = 2, ByRight = 3, Both = 4, Other = 5;
    const QString Password = QStringLiteral("Pass 1234!");

    // Columns that hold a bank account's record number, and the relations that carry one but belong to the
    // ledger, which keeps rights of its own over its vouchers and their drafts (the budget's vouchers' keys
    // are the budget's own detail accounts).
    static inline const QStringList BankColumns{
        QStringLiteral("rnaccountbank"),  QStringLiteral("rnaccountbank_formal"),
        QStringLiteral("drnaccountbank"), QStringLiteral("drnbankaccount"),
        QStringLiteral("refaccount"),     QStringLiteral("bankid")};
    static inline const QStringList Ledger{QStringLiteral("acc.view_alldocument"),
                                           QStringLiteral("dbo.tbl_acc_accountingdocumentissuetemp"),
                                           QStringLiteral("dbo.tbl_acc_closeaccount"),
                                           QStringLiteral("dbo.tbl_acc_defineformalassumption"),
                                           QStringLiteral("dbo.tbl_acc_detaildocumentaccounting"),
                                           QStringLiteral("dbo.tbl_acc_groupformal"),
                                           QStringLiteral("dbo.tbl_arm_accountingdocumentissuetemp"),
                                           QStringLiteral("dbo.tbl_arm_closeaccount"),
                                           QStringLiteral("dbo.tbl_arm_detaildocumentaccounting"),
                                           QStringLiteral("dbo.tbl_ass_tempaccounting"),
                                           QStringLiteral("dbo.tbl_bud_detaildocumentaccounting"),
                                           QStringLiteral("dbo.tbl_bud_tempexportation"),
                                           QStringLiteral("dbo.tbl_clr_tempaccounting")};

    // The relations that name an account through the record they belong to: a condition on account %1,
    // and whether each user reads only their own. The fixture's keys of account a start at a * 100.
    struct Child
    {
        QString relation;
        QString condition;
        bool own = false;
    };
    static QList<Child> children()
    {
        return {
            {QStringLiteral("dbo.tbl_acc_defineaccountbank"), QStringLiteral("RecNo = %1")},
            {QStringLiteral("dbo.tbl_exr_detaildocument"),
             QStringLiteral("(DRNAccountBank = %1 OR DRNBankAccount = %1 OR RefRecNo IN (SELECT RecNo FROM "
                            "dbo.Tbl_Exr_HeadDocument WHERE %1 IN (RNAccountBank, RNAccountBank_Formal)))")},
            {QStringLiteral("dbo.tbl_exr_detailaccounting"),
             QStringLiteral("(RNAccountBank = %1 OR RefRecNo IN (SELECT RecNo FROM dbo.Tbl_Exr_HeadDocument "
                            "WHERE %1 IN (RNAccountBank, RNAccountBank_Formal)))")},
            {QStringLiteral("exr.tbl_attachfiledocument"),
             QStringLiteral("RefDocument IN (SELECT RecNo FROM dbo.Tbl_Exr_HeadDocument WHERE %1 IN "
                            "(RNAccountBank, RNAccountBank_Formal))")},
            {QStringLiteral("dbo.tbl_exr_detailcheque"),
             QStringLiteral(
                 "RefRecNo IN (SELECT RecNo FROM dbo.Tbl_Exr_DefineCheque WHERE RNAccountBank = %1)")},
            {QStringLiteral("dbo.tbl_exr_detailinvoice"),
             QStringLiteral(
                 "RefRecNo IN (SELECT RecNo FROM dbo.Tbl_Exr_HeadInvoice WHERE RNAccountBank = %1)")},
            {QStringLiteral("dbo.tbl_exr_detailvariance"),
             QStringLiteral(
                 "RefRecNo IN (SELECT RecNo FROM dbo.Tbl_Exr_HeadVariance WHERE RNAccountBank = %1)")},
            {QStringLiteral("dbo.tbl_exr_detaildocuments"), QStringLiteral("AdvertRecNo = %1 * 100 + 1")},
            {QStringLiteral("dbo.tbl_exr_exchequerpurpose"), QStringLiteral("RefRecNo = %1 * 100 + 1")},
            {QStringLiteral("dbo.tbl_exr_selectforpayment"), QStringLiteral("RefRecNo = %1 * 100 + 62")},
            {QStringLiteral("dbo.tbl_exr_requestfromexchequersecondersdetails"),
             QStringLiteral("DRefId = %1 * 100 + 62")},
            {QStringLiteral("exr.tbl_varianceworkitem"), QStringLiteral("RNInvoice = %1 * 100 + 41"), true}};
    }

    // The rows of relation that name account (under condition) and none of the accounts left out, read on the
    // main connection (the user's role once connected).
    static QString count(const QString &relation, const QString &condition, int account,
                         const QString &own = {}, const QList<int> &leftOut = {})
    {
        QString sql =
            QStringLiteral("SELECT count(*) FROM %1 WHERE %2%3").arg(relation, condition.arg(account), own);
        for (int other : leftOut)
            sql += QStringLiteral(" AND NOT coalesce(%1, false)").arg(condition.arg(other));
        QString value;
        const QString error = fUserMessage(sql, {}, &value);
        return error.isEmpty() ? value : error;
    }

    // The scratch rows each user of the company keeps, each naming the account given for that user.
    static bool scratch(int company, const QList<std::pair<int, int>> &userAccounts)
    {
        for (const auto &[user, account] : userAccounts)
            if (!fRun(QStringLiteral(
                          "INSERT INTO Tbl_Exr_TempDetailAccounting (AutoNumber, Company, UserID, "
                          "RNAccountBank) VALUES (%2 * 100 + %3, %1, %2, %3);"
                          "INSERT INTO Tbl_Exr_PrintCheque (Company, UserID, RNAccountBank) VALUES (%1, "
                          "%2, %3);"
                          "INSERT INTO Exr.Tbl_VarianceWork (Company, UserID, RecNo, RNAccountBank) "
                          "VALUES (%1, %2, 0, %3);"
                          "INSERT INTO Exr.Tbl_VarianceWorkItem (Company, UserID, AdvertRow, RNInvoice, "
                          "RwInvoice, IndexDocument) VALUES (%1, %2, 0, %3 * 100 + 41, 1, 302)")
                          .arg(company)
                          .arg(user)
                          .arg(account)))
                return false;
        return true;
    }

    // The company and accounts of each user: those the user may read, and those hidden.
    struct Reader
    {
        int user;
        int company;
        QList<int> readable;
        QList<int> hidden;
    };
    static QList<Reader> readers()
    {
        return {{One, 1, {11}, {12, 21}},
                {ByRight, 1, {11, 12}, {21}},
                {Both, 1, {11, 12}, {21}},
                {Other, 2, {21}, {11, 12}}};
    }

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (1, 'a'), (2, 'b') ON "
            "CONFLICT "
            "DO NOTHING;"
            "INSERT INTO Tbl_Main_DefineFiscalYear (Company, RecNo, StartFiscalYear, EndFiscalYear) VALUES"
            " (1, 1, '1403/01/01', '1403/12/30'), (2, 2, '1403/01/01', '1403/12/30');"
            "INSERT INTO Tbl_Acc_DefineValuta (Company, RecNo, CodeFormal, NameValuta, CodeValuta) VALUES"
            " (1, 801, '0001', 'ريال', '1'), (2, 802, '0001', 'ريال', '1');"
            "INSERT INTO Tbl_Acc_DefineCash (Company, RecNo, CodeCash, NameCash) VALUES (1, 1, 'C01', "
            "'صندوق');"
            "INSERT INTO Tbl_Acc_StockCash (Company, RecNo, RefCash, RefValuta, Num, RateValuta, Stock, "
            "Active)"
            " VALUES (1, 1, 1, 801, 1000000, 1, 1000000, 1);"
            "INSERT INTO Tbl_Acc_DefineAccountBank (Company, RecNo, CodeAccount, NumberAccount, RNValuta, "
            "Num, "
            "RateValuta, DateOpen) VALUES (1, 11, 'B11', '11-1', 801, 1000000, 1, '1403/01/01'),"
            " (1, 12, 'B12', '12-1', 801, 2000000, 1, '1403/01/01'),"
            " (2, 21, 'B21', '21-1', 802, 3000000, 1, '1403/01/01');")));
        // The overview's right, the opening guarantee letters' and the bank collection's.
        const QList<int> rights{320, 111, 270};
        pAddUser(One, QStringLiteral("یک حساب"), Password, rights);
        pAddUser(ByRight, QStringLiteral("دسترسی دهنده"), Password, rights + QList<int>{7151});
        pAddUser(Both, QStringLiteral("دو حساب"), Password, rights);
        pAddUser(Other, QStringLiteral("شرکت دیگر"), Password, rights + QList<int>{7151}, 2);
        QVERIFY(
            fRun(QStringLiteral("INSERT INTO Tbl_Acc_AccessAccountBank (Company, RecNo, RefAccount, UserID) "
                                "VALUES (1, 1, 11, %1), (1, 2, 11, %2), (1, 3, 12, %2), (2, 4, 21, %3)")
                     .arg(One)
                     .arg(Both)
                     .arg(Other)));
        for (const auto &[company, account] : {std::pair{1, 11}, {1, 12}, {2, 21}}) {
            QVERIFY(advice(company, 0, account, 100000 * account, QStringLiteral("1403/02/01")));
            QVERIFY(documents(company, account));
        }
        // A transfer from B11 to B12: hidden from whoever may not read B12, though it moves B11.
        QVERIFY(advice(1, 1, 11, 30000, QStringLiteral("1403/03/01"), 12));
        QVERIFY(scratch(1, {{One, 12}, {ByRight, 11}, {Both, 12}}));
        QVERIFY(scratch(2, {{Other, 21}}));
        // Whole months summed, and the movements of a later month still to be folded in.
        QVERIFY(
            fRun(QStringLiteral("SELECT Exr.SP_FoldTreasuryMonths(1); SELECT Exr.SP_FoldTreasuryMonths(2)")));
        for (const auto &[company, account] : {std::pair{1, 11}, {1, 12}, {2, 21}})
            QVERIFY(advice(company, 0, account, 1000, QStringLiteral("1403/07/01")));
    }

    // A failed comparison leaves the main connection under the user's role.
    void init() { pRestoreInstallation(); }

    void cleanupTestCase()
    {
        pRestoreInstallation();
        pDropRoles();
        TestDatabase::pDrop();
    }

    // Every relation a user's role may read with a bank-account column (or naming one through its record),
    // with the condition that finds the rows of account %1, and whether each user reads only their own.
    void relations_data()
    {
        QTest::addColumn<QString>("relation");
        QTest::addColumn<QString>("condition");
        QTest::addColumn<bool>("own");
        QSqlQuery q = fOpenQuery(
            QStringLiteral(
                "SELECT n.nspname || '.' || c.relname, array_to_string(array_agg(a.attname::text ORDER BY "
                "a.attnum), ','), bool_or(a.attname = 'isbank'), bool_or(a.attname = 'objkind'),"
                " EXISTS (SELECT 1 FROM pg_policy p WHERE p.polrelid = c.oid AND p.polname = 'own_rows')"
                " FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace"
                " JOIN pg_attribute a ON a.attrelid = c.oid AND a.attnum > 0 AND NOT a.attisdropped"
                " WHERE c.relkind IN ('r', 'v', 'm', 'p') AND n.nspname NOT IN ('pg_catalog', "
                "'information_schema')"
                " AND has_table_privilege('tarvanel_user', c.oid, 'SELECT')"
                // A session's own scratch rows are read only by the session that wrote them.
                " AND NOT EXISTS (SELECT 1 FROM pg_policy p WHERE p.polrelid = c.oid"
                " AND pg_get_expr(p.polqual, p.polrelid) LIKE '%pg_backend_pid()%')"
                // A text column holds a number typed by hand (a customer's own account), not a key.
                " AND ((a.attname = ANY (?::text[]) AND a.atttypid = 'integer'::regtype)"
                " OR a.attname IN ('isbank', 'objkind', 'objid'))"
                " GROUP BY 1, c.oid HAVING bool_or(a.attname = ANY (?::text[]) AND a.atttypid = "
                "'integer'::regtype)"
                " ORDER BY 1"),
            {QStringLiteral("{%1}").arg(BankColumns.join(u',')),
             QStringLiteral("{%1}").arg(BankColumns.join(u','))});
        QStringList walked;
        while (q.next()) {
            const QString relation = q.value(0).toString();
            if (Ledger.contains(relation)) continue;
            QStringList terms;
            for (const QString &column : q.value(1).toString().split(u',')) {
                if (column == QLatin1String("isbank") || column == QLatin1String("objkind")) continue;
                if (column == QLatin1String("objid"))
                    terms << QStringLiteral("(objkind = 7 AND objid = %1)");
                else if (column == QLatin1String("refaccount") && q.value(2).toBool())
                    terms << QStringLiteral("(isbank = 1 AND refaccount = %1)");
                else
                    terms << QStringLiteral("%1 = %2").arg(column, QStringLiteral("%1"));
            }
            QTest::newRow(qPrintable(relation))
                << relation << QStringLiteral("(%1)").arg(terms.join(QStringLiteral(" OR ")))
                << q.value(4).toBool();
            walked << relation;
        }
        QVERIFY(walked.contains(QStringLiteral("exr.tbl_treasurymove")));
        for (const Child &c : children())
            QTest::newRow(qPrintable(c.relation)) << c.relation << c.condition << c.own;
    }

    // Each user reads the rows of the accounts the user may read, as many as there are, and none of any
    // other account; the fixture holds rows of every account in every relation, so a new relation with a
    // bank-account column fails here until its rows are hidden as well.
    void relations()
    {
        QFETCH(QString, relation);
        QFETCH(QString, condition);
        QFETCH(bool, own);
        for (int account : {11, 12, 21})
            QVERIFY2(count(relation, condition, account).toInt() > 0,
                     qPrintable(QStringLiteral("no row names B%1: give the fixture some").arg(account)));
        for (const Reader &reader : readers()) {
            const QString mine = own ? QStringLiteral(" AND UserID = %1").arg(reader.user) : QString();
            QMap<int, QString> expected;
            for (int account : reader.readable)
                expected.insert(account, count(relation, condition, account, mine, reader.hidden));
            QCOMPARE(fConnectAs(reader.company, reader.user, Password), QString());
            for (int account : reader.readable)
                QCOMPARE(count(relation, condition, account, mine), expected.value(account));
            for (int account : reader.hidden)
                QCOMPARE(count(relation, condition, account), QStringLiteral("0"));
            pRestoreInstallation();
        }
    }

    // What the treasury's functions give of account %1 (%2 its code, %3 the company): a row count or a
    // figure. Those of a hidden account give nothing, or are refused.
    void functions_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::newRow("overview, the account's row") << QStringLiteral(
            "SELECT count(*) FROM Exr.SP_Perusal(%3, 'Operation', '{02}', NULL, NULL, '1403/03/01',"
            " '1403/12/30', true) WHERE Code = '%2'");
        QTest::newRow("overview, the account's currencies") << QStringLiteral(
            "SELECT count(*) FROM Exr.SP_Perusal(%3, 'Valuta', '{02}', '{%2}', NULL, '1403/03/01',"
            " '1403/12/30', true)");
        QTest::newRow("overview, the account's cheques issued")
            << QStringLiteral("SELECT count(*) FROM Exr.SP_Perusal(%3, 'Operation', '{09}', NULL, NULL, "
                              "'1403/01/01', '1403/12/30', true) WHERE Code = '%2'");
        QTest::newRow("turnover") << QStringLiteral(
            "SELECT count(*) FROM Exr.SP_Circuit(%3, 'Operation', '{02}', '{%2}', NULL, "
            "'1403/03/01', '1403/12/30')");
        QTest::newRow("balance") << QStringLiteral("SELECT Exr.SP_Stock(%3, '1403/12/30', %1)");
        QTest::newRow("lowest balance")
            << QStringLiteral("SELECT Exr.Fun_StockBank(%3, '1403/12/30', %1, 0, 1, 0)");
        QTest::newRow("lowest balance, shared")
            << QStringLiteral("SELECT Exr.Fun_StockLowest(%3, 1::smallint, %1, 800 + %3, '1403/01/01', 0)");
        QTest::newRow("kept against computed") << QStringLiteral(
            "SELECT count(*) FROM Exr.Fun_RecomputeBalances(%3) WHERE IsBank = 1 AND RefAccount = %1");
        QTest::newRow("bank book") << QStringLiteral(
            "SELECT count(*) FROM dbo.Fun_Exr_BankBookItems(%3, %1, '1403/12/30')");
        QTest::newRow("opening guarantee letters") << QStringLiteral(
            "SELECT count(*) FROM Exr.Fun_OpeningWarranties(%3, 220) WHERE RNAccountBank = %1");
        QTest::newRow("cheques at the bank, to collect")
            << QStringLiteral("SELECT count(*) FROM Exr.Fun_ChequeCandidates(%3, 209, NULL, '1403/12/30', 0) "
                              "WHERE Serial = %1 * 100 + 2");
        QTest::newRow("bank book view")
            << QStringLiteral("SELECT count(*) FROM View_Exr_BankVariance WHERE RNAccountBank = %1");
    }

    void functions()
    {
        QFETCH(QString, sql);
        for (const Reader &reader : readers()) {
            QCOMPARE(fConnectAs(reader.company, reader.user, Password), QString());
            const auto outcome = [&](int account) {
                QString value;
                const QString error =
                    fUserMessage(QString(sql)
                                     .replace(QStringLiteral("%1"), QString::number(account))
                                     .replace(QStringLiteral("%2"), QStringLiteral("B%1").arg(account))
                                     .replace(QStringLiteral("%3"), account == 21 ? u"2"_s : u"1"_s),
                                 {}, &value);
                return error.isEmpty() ? value : QStringLiteral("refused: ") + error;
            };
            for (int account : reader.readable) {
                const QString value = outcome(account);
                QVERIFY2(
                    !value.startsWith(QStringLiteral("refused")) && value != QLatin1String("0") &&
                        !value.isEmpty(),
                    qPrintable(QStringLiteral("user %1, B%2: %3").arg(reader.user).arg(account).arg(value)));
            }
            for (int account : reader.hidden) {
                const QString value = outcome(account);
                QVERIFY2(
                    value.startsWith(QStringLiteral("refused")) || value == QLatin1String("0") ||
                        value.isEmpty(),
                    qPrintable(QStringLiteral("user %1, B%2: %3").arg(reader.user).arg(account).arg(value)));
            }
            pRestoreInstallation();
        }
    }

    // A hidden account's documents still count in the figures of what the user may read: the transfer from
    // B11 to B12 is hidden from the user of B11, yet B11's balance, the cash box and the overview's group
    // of B11 are what the installation reads; the overview's bank group leaves B12 out.
    void figuresStayWhole_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("same");
        QTest::newRow("balance of B11") << QStringLiteral("SELECT Exr.SP_Stock(1, '1403/12/30', 11)") << true;
        QTest::newRow("lowest of B11")
            << QStringLiteral("SELECT Exr.Fun_StockBank(1, '1403/01/01', 11, 0, 1, 0)") << true;
        QTest::newRow("cash box") << QStringLiteral(
                                         "SELECT Stock FROM Exr.Fun_StockCash(1, '1403/12/30', 1, false)")
                                  << true;
        QTest::newRow("kept against computed")
            << QStringLiteral("SELECT count(*) FROM Exr.Fun_RecomputeBalances(1) WHERE Kept <> Computed")
            << true;
        QTest::newRow("overview of B11")
            << QStringLiteral(
                   "SELECT string_agg(concat_ws(' ', Code, Debtor, Creditor), '; ') FROM "
                   "Exr.SP_Perusal(1, 'Operation', '{02}', '{B11}', NULL, '1403/01/01', '1403/12/30', true)")
            << true;
        QTest::newRow("overview of the bank group")
            << QStringLiteral(
                   "SELECT string_agg(concat_ws(' ', Code, StartDebtor, Debtor, Creditor), '; ') FROM "
                   "Exr.SP_Perusal(1, 'Main', '{02}', NULL, NULL, '1403/01/01', '1403/12/30', true)")
            << false;
    }

    void figuresStayWhole()
    {
        QFETCH(QString, sql);
        QFETCH(bool, same);
        const QString installation = fValue(sql);
        QVERIFY(!installation.isEmpty() && !installation.startsWith(u'<'));
        QCOMPARE(fConnectAs(1, One, Password), QString());
        QString value;
        QCOMPARE(fUserMessage(sql, {}, &value), QString());
        pRestoreInstallation();
        if (same)
            QCOMPARE(value, installation);
        else
            QVERIFY2(value != installation, qPrintable(value));
    }

    // The session's settings give no authority: a user who sets the company or another user's id by hand
    // still reads nothing of the hidden account.
    void settingsGiveNothing()
    {
        QCOMPARE(fConnectAs(1, One, Password), QString());
        QCOMPARE(fUserMessage(QStringLiteral("SELECT set_config('tarvanel.company', '2', false), "
                                             "set_config('tarvanel.user', '%1', false)")
                                  .arg(ByRight)),
                 QString());
        QCOMPARE(count(QStringLiteral("Exr.Tbl_KeptBalance"),
                       QStringLiteral("IsBank = 1 AND RefAccount = %1"), 12),
                 QStringLiteral("0"));
        QCOMPARE(count(QStringLiteral("Tbl_Exr_DetailDocument"), QStringLiteral("DRNAccountBank = %1"), 12),
                 QStringLiteral("0"));
        pRestoreInstallation();
    }
};

QTEST_MAIN(tst_BankAccess)
#include "tst_bankaccess.moc"
