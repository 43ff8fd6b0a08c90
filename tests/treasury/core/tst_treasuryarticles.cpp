#include "../../accounting/vouchers/VoucherTestSupport.h"
#include "../TreasuryEntries.h"
#include "ArticleFixture.h"
#include "TestDatabase.h"
#include "UserRoles.h"
#include "core/Unit_Exr_Functions.h"
#include "data/Session.h"
#include "data/Unit_Transactions.h"

#include <QScopeGuard>
#include <QTest>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
const QString Year = VoucherTest::Year;
constexpr int Cashier = 2;
constexpr int Clerk = 3; // may read, holds no treasury right
constexpr int Person = 601;
constexpr int Bank = 11;

QVariantMap header(int kind, const QVariantMap &more = {})
{
    QVariantMap h{{QStringLiteral("FiscalYear"), Year},
                  {QStringLiteral("IndexDocument"), kind},
                  {QStringLiteral("DocumentDate"), QStringLiteral("1403/02/01")},
                  {QStringLiteral("CodeCash"), QStringLiteral("C01")}};
    h.insert(more);
    return h;
}

QVariantMap line(qint64 rials, const QVariantMap &more = {})
{
    QVariantMap l{{QStringLiteral("Num"), rials},
                  {QStringLiteral("RateValuta"), 1},
                  {QStringLiteral("Des"), QStringLiteral("بابت")}};
    l.insert(more);
    return l;
}

// The document's articles in order, one "D|C account persona|company|bank amount" item each.
QString articles(int recNo)
{
    return fArticlesOf(recNo);
}

// Whether a refusal carries the message.
bool fRefused(const QString &error, const QString &message)
{
    if (error.contains(message)) return true;
    qWarning("%s", qPrintable(error));
    return false;
}

QString state(int recNo)
{
    return fValue(QStringLiteral("SELECT IndexState FROM Tbl_Exr_HeadDocument WHERE RecNo = ?"), {recNo});
}
} // namespace

// Accounting articles of treasury documents: the automatic ones the save builds from the lines, the
// operation accounts and the description templates, and what each account takes of them.
class tst_TreasuryArticles : public QObject
{
    Q_OBJECT

    // Saves in a transaction of its own; the server's refusal, or empty.
    QString save(const QVariantMap &h, const QList<QVariantMap> &lines, int *recNo = nullptr,
                 QString *articleMessage = nullptr)
    {
        try {
            TransactionScope transaction;
            const ExrDocumentNumbers numbers = fExrSaveDocument(h, lines);
            transaction.commit();
            if (recNo) *recNo = numbers.RecNo;
            if (articleMessage) *articleMessage = numbers.ArticleMessage;
        } catch (const SqlError &e) {
            return QString::fromUtf8(e.what());
        }
        return {};
    }

    // In one transaction: the scratch operation, then a change of the scratch rows, then (state 2 or 3) the
    // save of the entries; the server's refusal, or empty.
    QString saveEntries(int recNo, const char *operation, const QString &change, int saveState)
    {
        try {
            TransactionScope transaction;
            if (*operation) pExrManageTempDetailAccounting(QString::fromLatin1(operation), recNo);
            if (!change.isEmpty()) {
                const PgResult r = fExecText(QSqlDatabase::database(Connection::Main, false), change);
                if (!r.ok()) return r.error();
            }
            if (saveState) pExrSaveAccounting(recNo, saveState);
            transaction.commit();
        } catch (const SqlError &e) {
            return QString::fromUtf8(e.what());
        }
        return {};
    }

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        Session.CompanyCode = 1;
        Session.FiscalYearStart = Year;
        QVERIFY(VoucherTest::fSetUpYear());
        QVERIFY(VoucherTest::fSetUpKolChart());
        QVERIFY(fSetUpArticleChart());
        pAddUser(Cashier, QStringLiteral("صندوقدار"), Password,
                 {215, 216, 217, 220, 221, 222, 226, 227, 228, 323, 325});
        pAddUser(Clerk, QStringLiteral("کارمند"), Password);
        QVERIFY(
            fRun(QStringLiteral("UPDATE Tbl_Main_DefineUser SET RNPersona = 501 WHERE UserID = 2;"
                                "INSERT INTO Tbl_Acc_AccessAccountBank (Company, RecNo, RefAccount, UserID)"
                                " VALUES (1, 1, 11, 2)")));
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
        QVERIFY(fRun(QStringLiteral(
            "TRUNCATE Tbl_Exr_HeadDocument, Tbl_Exr_HeadDocuments, Exr.Tbl_KeptBalance, Tbl_Acc_StockCash, "
            "Tbl_Acc_HeadDocumentAccounting, Acc.Tbl_PostedDocuments CASCADE;"
            "INSERT INTO Tbl_Acc_StockCash (Company, RecNo, RefCash, RefValuta, Num, "
            "RateValuta, Stock, Active) VALUES (1, 1, 1, 801, 1000000, 1, 1000000, 1);"
            "DELETE FROM Tbl_Exr_DefineOperation WHERE Company = 1 AND RecNo > 6")));
    }

    // Each everyday kind gets its articles inside the save; complete, balanced ones make it temporary.
    void automaticArticles_data()
    {
        QTest::addColumn<QVariantMap>("head");
        QTest::addColumn<QVariantMap>("lineColumns");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("expectedState");
        const QVariantMap person{{QStringLiteral("DRNPersona"), Person}};
        QTest::newRow("cash receipt")
            << header(201) << person << QStringLiteral("D 10 501 40000, C 11 601 40000") << 3;
        QTest::newRow("cash payment")
            << header(202) << person << QStringLiteral("C 10 501 40000, D 11 601 40000") << 3;
        QVariantMap depositLine = person;
        depositLine.insert(QStringLiteral("DRNAccountBank"), Bank);
        depositLine.insert(QStringLiteral("WageNum"), 1000);
        // The person paid the amount and the fee; the bank got the amount, the fee is the bank's.
        QTest::newRow("deposit with a fee")
            << header(200, {{QStringLiteral("IndexKind"), 0}}) << depositLine
            << QStringLiteral("D 12 11 40000, C 11 601 41000, D 13 0 1000") << 3;
        QVariantMap cheque{{QStringLiteral("Id_OperationConsts"), 9},
                           {QStringLiteral("RNMoein"), 14},
                           {QStringLiteral("Serial"), 123456},
                           {QStringLiteral("Date"), QStringLiteral("1403/05/01")},
                           {QStringLiteral("DRNBank"), 1},
                           {QStringLiteral("DRNValuta"), 801}};
        const QVariantMap received{{QStringLiteral("RNPersona"), Person}, {QStringLiteral("RNCash"), 1}};
        QTest::newRow("received cheque")
            << header(207, received) << cheque << QStringLiteral("D 14 601 40000, C 11 601 40000") << 3;
        cheque.remove(QStringLiteral("RNMoein"));
        QTest::newRow("cheque without an account: its debit alone")
            << header(207, received) << cheque << QStringLiteral("D - 601 40000") << 1;
        QTest::newRow("a kind without rules: none") << header(216) << person << QString() << 1;
    }

    void automaticArticles()
    {
        QFETCH(QVariantMap, head);
        QFETCH(QVariantMap, lineColumns);
        QFETCH(QString, expected);
        QFETCH(int, expectedState);
        if (head.value(QStringLiteral("IndexDocument")).toInt() == 216)
            QVERIFY(fRun(QStringLiteral("INSERT INTO Exr.Tbl_DocumentKindRights VALUES (216, 215, 216, 217) "
                                        "ON CONFLICT DO NOTHING")));
        int recNo = 0;
        QCOMPARE(save(head, {line(40000, lineColumns)}, &recNo), QString());
        QCOMPARE(articles(recNo), expected);
        QCOMPARE(state(recNo), QString::number(expectedState));
    }

    // A cash account kept by box (its detail the boxes' kind) takes the document's box on the cash side of a
    // receipt and a payment, so the articles are complete; one kept by cashier keeps the cashier.
    void cashSideNamesTheBox_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("account");
        QTest::addColumn<QString>("cashSide");
        QTest::newRow("receipt, kept by box") << 201 << 19 << "1/-";
        QTest::newRow("payment, kept by box") << 202 << 19 << "1/-";
        QTest::newRow("receipt, kept by cashier") << 201 << 10 << "-/501";
    }
    void cashSideNamesTheBox()
    {
        QFETCH(int, kind);
        QFETCH(int, account);
        QFETCH(QString, cashSide);
        // The fixture's cash account 10 is kept by cashier; 19 by box takes over the cash operations.
        if (account == 19)
            QVERIFY(fRun(QStringLiteral(
                "INSERT INTO Tbl_Acc_DefineMoein (Company, RecNo, CodeMoein, NameMoein, RefTotal, Formal, "
                "IsDetection) VALUES (1, 19, '1109', 'صندوق ها', 1, '{11}', 0) ON CONFLICT DO NOTHING;"
                "UPDATE Tbl_Exr_DefineOperation SET IsDefault = 0 WHERE Company = 1 AND RecNo IN (1, 2);"
                "INSERT INTO Tbl_Exr_DefineOperation (Company, RecNo, Id_OperationConsts, NameOperation, RNMoein, "
                "IsDefault) VALUES (1, 7, 0, 'دریافت', 19, 1), (1, 8, 1, 'پرداخت', 19, 1)")));
        auto restore = qScopeGuard([] {
            fRun(QStringLiteral("DELETE FROM Tbl_Exr_DefineOperation WHERE Company = 1 AND RecNo > 6;"
                                "UPDATE Tbl_Exr_DefineOperation SET IsDefault = 1 WHERE Company = 1 AND RecNo IN (1, 2)"));
        });
        int recNo = 0;
        QCOMPARE(save(header(kind), {line(40000, {{QStringLiteral("DRNPersona"), Person}})}, &recNo), QString());
        QCOMPARE(fValue(QStringLiteral("SELECT coalesce(RNCash::text, '-') || '/' || coalesce(RNPersona::text, '-') "
                                       "FROM Tbl_Exr_DetailAccounting WHERE RefRecNo = ? AND RNMoein = ?"),
                        {recNo, account}),
                 cashSide);
        QCOMPARE(state(recNo), QStringLiteral("3"));
    }

    // Templates are rendered as text over the line's fields, never run; an item without a template says so.
    void descriptions()
    {
        int recNo = 0;
        QCOMPARE(save(header(201), {line(40000, {{QStringLiteral("DRNPersona"), Person}})}, &recNo),
                 QString());
        QCOMPARE(
            fValue(QStringLiteral("SELECT string_agg(Des, ' | ' ORDER BY Row) FROM Tbl_Exr_DetailAccounting "
                                  "WHERE RefRecNo = ?"),
                   {recNo}),
            QStringLiteral("دریافت از مشتری ');DROP TABLE x;-- | بابت 40000"));
        QCOMPARE(save(header(202), {line(40000, {{QStringLiteral("DRNPersona"), Person}})}, &recNo),
                 QString());
        QCOMPARE(
            fValue(QStringLiteral("SELECT string_agg(Des, ' | ' ORDER BY Row) FROM Tbl_Exr_DetailAccounting "
                                  "WHERE RefRecNo = ?"),
                   {recNo}),
            QStringLiteral("شرح بستانکار معرفی نشده است | شرح بدهکار معرفی نشده است"));
    }

    // An article keeps only what its account takes: the cash account takes persons, not currencies or a
    // follow-up, so those go; a cheque account that is followed up keeps the cheque's serial and date.
    void articlesTrimmedToTheirAccounts()
    {
        int recNo = 0;
        QCOMPARE(save(header(207, {{QStringLiteral("RNPersona"), Person}, {QStringLiteral("RNCash"), 1}}),
                      {line(40000, {{QStringLiteral("Id_OperationConsts"), 9},
                                    {QStringLiteral("DRNBank"), 1},
                                    {QStringLiteral("DRNValuta"), 801},
                                    {QStringLiteral("RNMoein"), 14},
                                    {QStringLiteral("Serial"), 123456},
                                    {QStringLiteral("Date"), QStringLiteral("1403/05/01")}})},
                      &recNo),
                 QString());
        QCOMPARE(
            fValue(QStringLiteral("SELECT string_agg(RNMoein || ':' || coalesce(Serial, '-') || ':' || "
                                  "coalesce(Date, '-') || ':' || coalesce(RNValuta::text, '-') || ':' || "
                                  "VDebtor::numeric(19,0), ', ' ORDER BY Row) "
                                  "FROM Tbl_Exr_DetailAccounting WHERE RefRecNo = ?"),
                   {recNo}),
            QStringLiteral("14:123456:1403/05/01:-:0, 11:-:-:-:0"));
    }

    // An account missing for an always-made article leaves that article out, says why, and keeps the
    // document confirmed though temporary was asked for (the temporary one is edited once its entries are
    // taken back).
    void incompleteArticles()
    {
        int recNo = 0;
        QCOMPARE(save(header(201), {line(40000, {{QStringLiteral("DRNPersona"), Person}})}, &recNo),
                 QString());
        QCOMPARE(state(recNo), QStringLiteral("3"));
        QCOMPARE(saveEntries(recNo, "{Defalut}", QString(), 0), QString());
        QVERIFY(fRun(
            QStringLiteral("UPDATE Tbl_Exr_DefineOperation SET Active = 0 WHERE Id_OperationConsts = 0")));
        QString message;
        QVariantMap again =
            header(201, {{QStringLiteral("RecNo"), recNo}, {QStringLiteral("IndexState"), 3}});
        const QString saved =
            save(again, {line(30000, {{QStringLiteral("DRNPersona"), Person}})}, nullptr, &message);
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Exr_DefineOperation SET Active = 1")));
        QCOMPARE(saved, QString());
        QCOMPARE(message, QStringLiteral("{کد1}خطای ثبت سند حسابداری: کد معین مربوط به عملیات مشخص نشده (در «کدهاي عملياتي»)"));
        QCOMPARE(articles(recNo), QStringLiteral("D - 501 30000, C 11 601 30000"));
        QCOMPARE(state(recNo), QStringLiteral("1"));
    }

    // The editor's entries: the articles copied to the user's scratch rows, changed there and saved back as a
    // note (as they are) or as temporary (complete and balanced); a system article cannot go; deleting the
    // entries leaves the automatic articles.
    void entriesSaved()
    {
        QCOMPARE(fConnectAs(1, Cashier, Password), QString());
        int recNo = 0;
        QCOMPARE(save(header(201), {line(40000, {{QStringLiteral("DRNPersona"), Person}})}, &recNo),
                 QString());
        QCOMPARE(saveEntries(recNo, "{DelTemp}{Fetch}", QString(), 0), QString());
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT string_agg(Row || ':' || CodeMoein || ':' || coalesce(NameFormal, '-') "
                     "|| ':' || MultipleMode, ', ' ORDER BY Row) FROM Tbl_Exr_TempDetailAccounting")),
                 QStringLiteral("1:1101:صندوقدار:false, 2:1201:مشتری:true"));
        const QString manual = QStringLiteral(
            "INSERT INTO Tbl_Exr_TempDetailAccounting (Company, UserID, Row, RNMoein, RNPersona, Debtor, "
            "Creditor, "
            "Des) VALUES (1, 2, 3, 13, NULL, 500, 0, 'کارمزد'), (1, 2, 4, 11, 601, 0, 500, 'کارمزد')");
        QCOMPARE(saveEntries(recNo, "", manual, 3), QString());
        QCOMPARE(articles(recNo), QStringLiteral("D 10 501 40000, C 11 601 40000, D 13 0 500, C 11 601 500"));
        QCOMPARE(state(recNo), QStringLiteral("3"));

        const QString unbalance =
            QStringLiteral("UPDATE Tbl_Exr_TempDetailAccounting SET Debtor = 501 WHERE Row = 3");
        QVERIFY(fRefused(saveEntries(recNo, "{DelTemp}{Fetch}", unbalance, 3),
                         QStringLiteral("سند برای موقت شدن تراز نمی باشد.")));
        QCOMPARE(saveEntries(recNo, "{DelTemp}{Fetch}", unbalance, 2), QString());
        QCOMPARE(state(recNo), QStringLiteral("2"));
        QVERIFY(
            fRefused(saveEntries(recNo, "{DelTemp}{Fetch}",
                                 QStringLiteral("DELETE FROM Tbl_Exr_TempDetailAccounting WHERE Row = 1"), 2),
                     QStringLiteral("سند انتخابی جزء اسناد سیستمی می باشد.")));

        QCOMPARE(saveEntries(recNo, "{Defalut}{DelTemp}{Fetch}", QString(), 0), QString());
        QCOMPARE(articles(recNo), QStringLiteral("D 10 501 40000, C 11 601 40000"));
        QCOMPARE(state(recNo), QStringLiteral("1"));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Exr_TempDetailAccounting")),
                 QStringLiteral("2"));
    }

    // What the server refuses whoever writes the scratch rows: a posted document, a user without the kind's
    // edit right, an account that is not the company's; and a user sees and changes only his own rows.
    void entriesRefused()
    {
        int recNo = 0;
        QCOMPARE(save(header(201), {line(40000, {{QStringLiteral("DRNPersona"), Person}})}, &recNo),
                 QString());
        QCOMPARE(fConnectAs(1, Cashier, Password), QString());
        QVERIFY(fRefused(
            saveEntries(recNo, "{DelTemp}{Fetch}",
                        QStringLiteral("UPDATE Tbl_Exr_TempDetailAccounting SET RNMoein = 999 WHERE Row = 2"),
                        3),
            QStringLiteral("کد حساب نامعتبر است")));
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        QCOMPARE(fSqlValue(QStringLiteral("SELECT count(*) FROM Tbl_Exr_TempDetailAccounting")),
                 QStringLiteral("0"));
        QVERIFY(
            !fExecText(QSqlDatabase::database(Connection::Main, false),
                       QStringLiteral("INSERT INTO Tbl_Exr_TempDetailAccounting (Company, UserID, RNMoein) "
                                      "VALUES (1, 2, 10)"))
                 .ok());
        QVERIFY(saveEntries(recNo, "{DelTemp}", QString(), 2)
                    .contains(QStringLiteral("کاربر اجازه اين عمل را ندارد")));
        QVERIFY(saveEntries(recNo, "{Defalut}", QString(), 0)
                    .contains(QStringLiteral("کاربر اجازه اين عمل را ندارد")));
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral("SELECT Main.SP_SwitchRule('Exr.Posting', true);"
                                    " UPDATE Tbl_Exr_HeadDocument SET IndexState = 4")));
        QCOMPARE(fConnectAs(1, Cashier, Password), QString());
        QVERIFY(fRefused(saveEntries(recNo, "{DelTemp}{Fetch}", QString(), 3),
                         QStringLiteral("وضعیت این سند تغییر کرده شما قادر به ثبت تغیرات نیستید.")));
        QVERIFY(fRefused(saveEntries(recNo, "{Defalut}", QString(), 0),
                         QStringLiteral("وضعیت این سند تغییر کرده شما قادر به ثبت تغیرات نیستید.")));
        pRestoreInstallation();
        QCOMPARE(articles(recNo), QStringLiteral("D 10 501 40000, C 11 601 40000"));
    }

    // A system article (tied to a line, operation below 500) keeps the amounts its line gave it, and its
    // account changes only to another active one of its operation in the same currency kind; no automatic
    // article changes its currency or rate; whoever writes the scratch rows and whatever switch the session
    // sets. A counter article (operation 500 and up) may change its amounts and account, and so may any
    // article of a kind whose articles the client builds.
    void systemArticlesKept_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("refusal");
        const QString refuse = QStringLiteral("UPDATE Tbl_Exr_TempDetailAccounting SET %1 WHERE Row = %2");
        const QString amounts = QStringLiteral("مبلغ آرتیکل های سیستمی قابل تغییر نیست");
        const QString currency = QStringLiteral("ارز و نرخ ارز آرتیکل های سیستمی قابل تغییر نیست");
        const QString account = QStringLiteral("معین انتخابی جزء معین های این عملیات نمی باشد");
        QTest::newRow("debit of the cash side")
            << refuse.arg(QStringLiteral("Debtor = 39000"), u"1") << amounts;
        QTest::newRow("moved to the other side")
            << refuse.arg(QStringLiteral("Debtor = 0, Creditor = 40000"), u"1") << amounts;
        QTest::newRow("currency amount added") << refuse.arg(QStringLiteral("VDebtor = 5"), u"1") << amounts;
        QTest::newRow("under a session switch")
            << (QStringLiteral("SELECT set_config('tarvanel.posting', 'on', false);") +
                refuse.arg(QStringLiteral("Debtor = 1"), u"1"))
            << amounts;
        QTest::newRow("currency of the cash side")
            << refuse.arg(QStringLiteral("RNValuta = 802"), u"1") << currency;
        QTest::newRow("rate of the counter article")
            << (QStringLiteral("SELECT set_config('tarvanel.posting', 'on', false);") +
                refuse.arg(QStringLiteral("CurEqualRate = 2"), u"2"))
            << currency;
        QTest::newRow("account of another operation")
            << refuse.arg(QStringLiteral("RNMoein = 13"), u"1") << account;
        QTest::newRow("the operation's currency account")
            << refuse.arg(QStringLiteral("RNMoein = 15"), u"1") << account;
        QTest::newRow("the operation's inactive account")
            << refuse.arg(QStringLiteral("RNMoein = 14"), u"1") << account;
        QTest::newRow("the operation's other account")
            << refuse.arg(QStringLiteral("RNMoein = 12"), u"1") << QString();
        QTest::newRow("counter article: amount and account")
            << refuse.arg(QStringLiteral("Creditor = 39000, RNMoein = 13"), u"2") << QString();
        QTest::newRow("description of the cash side")
            << refuse.arg(QStringLiteral("Des = 'نقد'"), u"1") << QString();
        QTest::newRow("a direct write of the articles")
            << QStringLiteral("UPDATE Tbl_Exr_DetailAccounting SET RNValuta = 802, RNMoein = 13")
            << QStringLiteral("permission denied");
    }

    void systemArticlesKept()
    {
        QFETCH(QString, change);
        QFETCH(QString, refusal);
        // Operation 0 has, besides its default account, another one, a currency one and an inactive one.
        QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Exr_DefineOperation (Company, RecNo, "
                                    "Id_OperationConsts, NameOperation, RNMoein, "
                                    "IsValuta, Active) VALUES (1, 7, 0, 'دریافت بانکی', 12, 0, 1), (1, 8, 0, "
                                    "'دریافت ارزی', 15, 1, 1),"
                                    " (1, 9, 0, 'دریافت قدیم', 14, 0, 0)")));
        QCOMPARE(fConnectAs(1, Cashier, Password), QString());
        int recNo = 0;
        QCOMPARE(save(header(201), {line(40000, {{QStringLiteral("DRNPersona"), Person}})}, &recNo),
                 QString());
        const QString before = articles(recNo);
        const QString error = saveEntries(recNo, "{DelTemp}{Fetch}", change, 2);
        if (refusal.isEmpty()) {
            QCOMPARE(error, QString());
        } else {
            QVERIFY(fRefused(error, refusal));
            QCOMPARE(articles(recNo), before);
        }
        // Nor may the save itself be handed articles tied to the lines of a kind the server builds (the
        // document confirmed again first, as its window needs).
        const int lineKey =
            fValue(QStringLiteral("SELECT DRecNo FROM Tbl_Exr_DetailDocument WHERE RefRecNo = ?"), {recNo})
                .toInt();
        const QList<QVariantMap> articles{{{QStringLiteral("RNMoein"), 10},
                                           {QStringLiteral("RefDRecNo"), lineKey},
                                           {QStringLiteral("Debtor"), 1},
                                           {QStringLiteral("Des"), QStringLiteral("نقد")}}};
        try {
            TransactionScope transaction;
            pTakeBackEntries(recNo);
            fExrSaveDocument(
                header(201, {{QStringLiteral("RecNo"), recNo}}),
                {line(40000, {{QStringLiteral("DRNPersona"), Person}, {QStringLiteral("DRecNo"), lineKey}})},
                articles);
            QFAIL("articles of the lines taken from the client");
        } catch (const SqlError &e) {
            QVERIFY(fRefused(QString::fromUtf8(e.what()),
                             QStringLiteral("آرتیکل های سیستمی این سند را سیستم می سازد")));
        }
    }

    // A stored document is saved again or deleted only while confirmed, by a user who holds every right of
    // its kind, its posting and take-back: a note or temporary one, whose articles are the article editor's,
    // waits for its entries to be taken back, a posted one for its voucher's take-back. A refusal changes
    // nothing.
    void onlyConfirmedSavedOrDeleted_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<bool>("deleted"); // else saved again with another date and amount
        QTest::addColumn<QString>("refusal");
        const QString entries =
            QStringLiteral("سند ياداشت یا موقت است؛ برای ویرایش یا حذف آن ابتدا آرتیکل های سند را حذف کنید.");
        const QString posted = QStringLiteral("وضعیت این سند تغییر کرده شما قادر به ثبت تغیرات نیستید.");
        for (bool deleted : {false, true})
            for (int stored : {1, 2, 3, 4})
                QTest::addRow("%s in state %d", deleted ? "deleted" : "saved", stored)
                    << stored << deleted
                    << (stored == 1   ? QString()
                        : stored == 4 ? posted
                                      : entries);
    }

    void onlyConfirmedSavedOrDeleted()
    {
        QFETCH(int, stored);
        QFETCH(bool, deleted);
        QFETCH(QString, refusal);
        QCOMPARE(fConnectAs(1, Cashier, Password), QString());
        int recNo = 0;
        QCOMPARE(save(header(201), {line(40000, {{QStringLiteral("DRNPersona"), Person}})}, &recNo),
                 QString());
        if (stored == 1) QCOMPARE(saveEntries(recNo, "{Defalut}", QString(), 0), QString());
        if (stored == 2) QCOMPARE(saveEntries(recNo, "{DelTemp}{Fetch}", QString(), 2), QString());
        if (stored == 4) {
            TransactionScope transaction;
            QVERIFY(fExrPostDocuments({recNo}, {}) > 0);
            transaction.commit();
        }
        QCOMPARE(state(recNo), QString::number(stored));
        const auto content = [recNo]() -> QString {
            return fValue(QStringLiteral("SELECT h.IndexState || ' ' || h.DocumentDate || ' ' ||"
                                         " (SELECT string_agg(d.Num::numeric(19,0)::text, ',')"
                                         "  FROM Tbl_Exr_DetailDocument d WHERE d.RefRecNo = h.RecNo)"
                                         " FROM Tbl_Exr_HeadDocument h WHERE h.RecNo = ?"),
                          {recNo}) +
                   QStringLiteral(" / ") + articles(recNo);
        };
        const QString before = content();
        QString error;
        if (deleted) {
            try {
                TransactionScope transaction;
                pExrDeleteDocument(recNo);
                transaction.commit();
            } catch (const SqlError &e) {
                error = e.text;
            }
        } else {
            error = save(header(201, {{QStringLiteral("RecNo"), recNo},
                                      {QStringLiteral("DocumentDate"), QStringLiteral("1403/02/05")}}),
                         {line(30000, {{QStringLiteral("DRNPersona"), Person}})});
        }
        if (!refusal.isEmpty()) {
            QVERIFY(fRefused(error, refusal));
            QCOMPARE(content(), before);
        } else if (deleted) {
            QCOMPARE(error, QString());
            QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Exr_HeadDocument")),
                     QStringLiteral("0"));
        } else {
            QCOMPARE(error, QString());
            QCOMPARE(content(), QStringLiteral("3 1403/02/05 30000 / D 10 501 30000, C 11 601 30000"));
        }
    }

    // The article editor's hand edits of a temporary document stay: the save, which would build its
    // articles anew, is refused while they stand, and the articles are still the edited ones. Taking the
    // entries back in the editor (which drops the hand-made articles) confirms it, and then it is saved
    // again and deleted.
    void handEditedArticlesKept()
    {
        QCOMPARE(fConnectAs(1, Cashier, Password), QString());
        int recNo = 0;
        QCOMPARE(save(header(201), {line(40000, {{QStringLiteral("DRNPersona"), Person}})}, &recNo),
                 QString());
        QCOMPARE(
            saveEntries(recNo, "{DelTemp}{Fetch}",
                        QStringLiteral("UPDATE Tbl_Exr_TempDetailAccounting SET Des = 'نقد' WHERE Row = 1;"
                                       "INSERT INTO Tbl_Exr_TempDetailAccounting (Company, UserID, Row, "
                                       "RNMoein, RNPersona, Debtor, Creditor, Des) VALUES"
                                       " (1, 2, 3, 13, NULL, 500, 0, 'کارمزد'),"
                                       " (1, 2, 4, 11, 601, 0, 500, 'کارمزد')"),
                        3),
            QString());
        const auto edited = [recNo]() -> QString {
            return articles(recNo) + QStringLiteral(" / ") +
                   fValue(QStringLiteral("SELECT string_agg(Des, ', ' ORDER BY Row) FROM "
                                         "Tbl_Exr_DetailAccounting WHERE RefRecNo = ?"),
                          {recNo});
        };
        const QString hand = edited();
        QVERIFY2(hand.startsWith(
                     QStringLiteral("D 10 501 40000, C 11 601 40000, D 13 0 500, C 11 601 500 / نقد,")),
                 qPrintable(hand));
        // The window's save of the same document, unchanged, as it sends it: confirmed.
        QVERIFY(
            fRefused(save(header(201, {{QStringLiteral("RecNo"), recNo}, {QStringLiteral("IndexState"), 1}}),
                          {line(40000, {{QStringLiteral("DRNPersona"), Person}})}),
                     QStringLiteral("ابتدا آرتیکل های سند را حذف کنید")));
        QCOMPARE(edited(), hand);
        QCOMPARE(state(recNo), QStringLiteral("3"));

        QCOMPARE(saveEntries(recNo, "{Defalut}{DelTemp}{Fetch}", QString(), 0), QString());
        QCOMPARE(state(recNo), QStringLiteral("1"));
        QCOMPARE(save(header(201, {{QStringLiteral("RecNo"), recNo}}),
                      {line(30000, {{QStringLiteral("DRNPersona"), Person}})}),
                 QString());
        QCOMPARE(articles(recNo), QStringLiteral("D 10 501 30000, C 11 601 30000"));
        QCOMPARE(state(recNo), QStringLiteral("3"));
        try {
            TransactionScope transaction;
            pExrManageTempDetailAccounting(QStringLiteral("{Defalut}"), recNo);
            pExrDeleteDocument(recNo);
            transaction.commit();
        } catch (const SqlError &e) {
            QFAIL(e.what());
        }
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Exr_HeadDocument")), QStringLiteral("0"));
    }

    // A bank withdrawal into a cash box reaches the box, unless its cash side is booked to the person who
    // stands for the cash (whose money comes in by a cash receipt of its own); booking it elsewhere in the
    // editor moves the box at once, and the kept balances stay those the documents give.
    void withdrawalToTheCashPerson_data()
    {
        QTest::addColumn<int>("asCash");
        QTest::addColumn<QString>("box");
        QTest::newRow("nobody stands for the cash") << 0 << QStringLiteral("1040000");
        QTest::newRow("booked to the cash person") << 1 << QStringLiteral("1000000");
    }

    void withdrawalToTheCashPerson()
    {
        QFETCH(int, asCash);
        QFETCH(QString, box);
        QVERIFY(fRun(
            QStringLiteral("INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona, "
                           "AsCash) VALUES (1, 701, '701', 'نقد', %1) ON CONFLICT (Company, RecNo) "
                           "DO UPDATE SET AsCash = EXCLUDED.AsCash")
                .arg(asCash)));
        // The box's kept balance; a box nothing moved keeps its opening million.
        const QString boxBalance =
            QStringLiteral("SELECT coalesce((SELECT Kept::numeric(19,0) FROM Exr.Fun_RecomputeBalances(1) "
                           "WHERE IsBank = 0 AND RefAccount = 1), 1000000)");
        const QString faults =
            QStringLiteral("SELECT count(*) FROM Exr.Fun_RecomputeBalances(1) WHERE Kept <> Computed");
        QCOMPARE(fConnectAs(1, Cashier, Password), QString());
        QCOMPARE(save(header(200, {{QStringLiteral("IndexKind"), 0}}),
                      {line(100000, {{QStringLiteral("DRNPersona"), Person},
                                     {QStringLiteral("DRNAccountBank"), Bank}})}),
                 QString());
        int recNo = 0;
        QCOMPARE(
            save(header(200, {{QStringLiteral("IndexKind"), 1}}),
                 {line(40000, {{QStringLiteral("DRNAccountBank"), Bank}, {QStringLiteral("DRNCash"), 1}})},
                 &recNo),
            QString());
        QCOMPARE(fValue(boxBalance), box);
        QCOMPARE(fValue(faults), QStringLiteral("0"));

        QCOMPARE(saveEntries(recNo, "{DelTemp}{Fetch}",
                             QStringLiteral("UPDATE Tbl_Exr_TempDetailAccounting SET RNPersona = 601 "
                                            "WHERE Id_OperationConsts = 0"),
                             2),
                 QString());
        QCOMPARE(fValue(boxBalance), QStringLiteral("1040000"));
        QCOMPARE(fValue(faults), QStringLiteral("0"));
    }

    // Once the treasury books to the cash person, its mark stays whoever writes it: a changed mark would
    // move the boxes of documents already saved.
    void cashPersonKeptOnceBooked()
    {
        QVERIFY(fRun(
            QStringLiteral("INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona, "
                           "AsCash) VALUES (1, 701, '701', 'نقد', 1) ON CONFLICT (Company, RecNo) "
                           "DO UPDATE SET AsCash = 1")));
        QCOMPARE(fConnectAs(1, Cashier, Password), QString());
        QCOMPARE(save(header(200, {{QStringLiteral("IndexKind"), 0}}),
                      {line(100000, {{QStringLiteral("DRNPersona"), Person},
                                     {QStringLiteral("DRNAccountBank"), Bank}})}),
                 QString());
        QCOMPARE(
            save(header(200, {{QStringLiteral("IndexKind"), 1}}),
                 {line(40000, {{QStringLiteral("DRNAccountBank"), Bank}, {QStringLiteral("DRNCash"), 1}})}),
            QString());
        QVERIFY(!fRun(
            QStringLiteral("UPDATE Tbl_Acc_DefinePersona SET AsCash = 0 WHERE Company = 1 AND RecNo = 701")));
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT AsCash FROM Tbl_Acc_DefinePersona WHERE Company = 1 AND RecNo = 701")),
                 QStringLiteral("1"));
    }

    // Workbook rows become the user's manual scratch rows; each refused row is reported with its reason and
    // the others are kept. Values stay values, whatever they hold.
    void importRows_data()
    {
        QTest::addColumn<QStringList>("cells");
        QTest::addColumn<QString>("report");
        QTest::addColumn<QString>("imported");
        const QString injected = QStringLiteral("x'); DELETE FROM Tbl_Exr_HeadDocument;--");
        QTest::newRow("a person's credit")
            << QStringList{"1201", "601", "", "", "", "250", "", "", "", "", injected, "01"} << QString()
            << QStringLiteral("1201 601 0 250 - 0 1 ") + injected;
        QTest::newRow("currency at a rate with decimals")
            << QStringList{"1105", "601", "", "", "5", "", "0002", "42000.5", "10", "", "ارز", ""}
            << QString() << QStringLiteral("1105 601 420005 0 802 10 - ارز");
        QTest::newRow("unknown account")
            << QStringList{"9999", "601"} << QStringLiteral("در سطر 4کد معین \"9999\" نامعتبر می باشد!\n")
            << QString();
        QTest::newRow("detail the account does not take")
            << QStringList{"1103", "601"} << QStringLiteral("در سطر 4معین با تفضیلی601\" ارتباط ندارد\n")
            << QString();
        QTest::newRow("unknown detail")
            << QStringList{"1201", "777"} << QStringLiteral("در سطر 4کد تفضیلی \"777\" نامعتبر می باشد!\n")
            << QString();
        QTest::newRow("amount that is no number")
            << QStringList{"1201", "601", "", "", "1e3"} << QStringLiteral("در سطر 4 مبلغ نامعتبر می باشد!\n")
            << QString();
        QTest::newRow("branch the user may not view")
            << QStringList{"1201", "601", "", "", "1", "", "", "", "", "", "x", "02"}
            << QStringLiteral("در سطر 4شعبه \"02\" وجود ندارد و یا در دسترس کاربر نیست!\n") << QString();
    }

    void importRows()
    {
        QFETCH(QStringList, cells);
        QFETCH(QString, report);
        QFETCH(QString, imported);
        QCOMPARE(fConnectAs(1, Cashier, Password), QString());
        TransactionScope transaction;
        pExecSQL(QStringLiteral("DELETE FROM Tbl_Exr_TempDetailAccounting"));
        QCOMPARE(fExrImportArticles({cells, {"1201", "601", "", "", "7", "", "", "", "", "", "بعدی", ""}}, 4),
                 report);
        const QString rows = fSqlValue(QStringLiteral(
            "SELECT string_agg(CodeMoein || ' ' || coalesce(RNPersona::text, '-') || ' ' || "
            "Debtor::numeric(19,0) "
            "|| ' ' || Creditor::numeric(19,0) || ' ' || coalesce(RNValuta::text, '-') || ' ' || "
            "coalesce(VDebtor, 0)::numeric(19,0) || ' ' || coalesce(RNArm::text, '-') || ' ' || Des, ' | ' "
            "ORDER BY "
            "Row) FROM Tbl_Exr_TempDetailAccounting WHERE UserID = 2 AND DRecNo = 0"));
        const QString next = QStringLiteral("1201 601 7 0 - 0 - بعدی");
        QCOMPARE(rows, imported.isEmpty() ? next : imported + QStringLiteral(" | ") + next);
    }

    // Documents whose automatic articles are complete post together; the voucher's date is valid and never
    // earlier than its latest document, the last day of the year included; taken back, they are temporary.
    void postedWithTheirArticles_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("the documents' date") << QString() << QString();
        QTest::newRow("last day of the year") << QStringLiteral("1403/12/30") << QString();
        QTest::newRow("before a document")
            << QStringLiteral("1403/02/02")
            << QStringLiteral("تاریخ سند نمی تواند کوچکتر از 1403/02/03 باشد.");
        QTest::newRow("no date") << QStringLiteral("1403/13/01")
                                 << QStringLiteral("تاریخ سند نامعتبر می باشد.");
    }

    void postedWithTheirArticles()
    {
        QFETCH(QString, date);
        QFETCH(QString, refusal);
        QCOMPARE(fConnectAs(1, Cashier, Password), QString());
        QList<int> documents;
        for (const QString &day : {QStringLiteral("1403/02/01"), QStringLiteral("1403/02/03")}) {
            int recNo = 0;
            QCOMPARE(save(header(201, {{QStringLiteral("DocumentDate"), day}}),
                          {line(40000, {{QStringLiteral("DRNPersona"), Person}})}, &recNo),
                     QString());
            documents << recNo;
        }
        int advertNo = 0;
        try {
            TransactionScope transaction;
            ExrPostOptions options;
            options.DocumentDate = date;
            advertNo = fExrPostDocuments(documents, options);
            transaction.commit();
            QVERIFY2(refusal.isEmpty(), "posted");
        } catch (const SqlError &e) {
            QVERIFY(fRefused(e.text, refusal.isEmpty() ? QStringLiteral("-") : refusal));
            QCOMPARE(
                fValue(QStringLiteral("SELECT string_agg(IndexState::text, ',') FROM Tbl_Exr_HeadDocument")),
                QStringLiteral("3,3"));
            return;
        }
        QCOMPARE(fValue(QStringLiteral(
                            "SELECT DocumentDate || ' ' || (SELECT count(*) FROM "
                            "Tbl_Acc_DetailDocumentAccounting d WHERE d.Company = h.Company AND "
                            "d.RefRecNo = h.RecNo) FROM Tbl_Acc_HeadDocumentAccounting h WHERE AdvertNo = ?"),
                        {advertNo}),
                 (date.isEmpty() ? QStringLiteral("1403/02/03") : date) + QStringLiteral(" 4"));
        QString message;
        {
            TransactionScope transaction;
            QCOMPARE(fExrTakeBackVoucher(advertNo, message), 7);
            transaction.commit();
        }
        QCOMPARE(fValue(QStringLiteral("SELECT string_agg(IndexState::text, ',') FROM Tbl_Exr_HeadDocument")),
                 QStringLiteral("3,3"));
    }

    // A description an older treasury kept as an SQL expression converts only when it is quoted texts and
    // article fields joined by "+"; anything else is refused (null), never run.
    void expressionsConverted_data()
    {
        QTest::addColumn<QString>("expression");
        QTest::addColumn<QString>("tokens");
        QTest::newRow("texts and fields")
            << QStringLiteral("N'دریافت از ' + NameFormal + N' بابت ' + Des")
            << QStringLiteral("[{\"text\": \"دریافت از\"}, {\"field\": \"NameFormal\"}, {\"text\": "
                              "\"بابت\"}, {\"field\": \"Des\"}]");
        QTest::newRow("cast, convert, brackets")
            << QStringLiteral("'چک ' + Cast(Serial as nvarchar(50)) + convert(varchar(20), t.Amount) + [Des]")
            << QStringLiteral("[{\"text\": \"چک\"}, {\"field\": \"Serial\"}, {\"field\": \"Amount\"}, "
                              "{\"field\": \"Des\"}]");
        QTest::newRow("doubled quote")
            << QStringLiteral("N'It''s'") << QStringLiteral("[{\"text\": \"It's\"}]");
        QTest::newRow("empty") << QString() << QStringLiteral("[]");
        QTest::newRow("a query") << QStringLiteral("(select top 1 Name from Tbl_Main_DefineUser)")
                                 << QString();
        QTest::newRow("another column") << QStringLiteral("Password") << QString();
        QTest::newRow("a second statement") << QStringLiteral("N'a'; drop table x") << QString();
        QTest::newRow("a dangling plus") << QStringLiteral("NameFormal + ") << QString();
    }

    void expressionsConverted()
    {
        QFETCH(QString, expression);
        QFETCH(QString, tokens);
        QCOMPARE(fValue(QStringLiteral("SELECT Exr.Fun_DesFromExpression(?)::text"), {expression}), tokens);
    }

    // The articles are the save's own: a user builds them only by saving a document he may save, and the
    // builder is no function of his.
    void onlyTheSaveBuildsArticles()
    {
        QCOMPARE(fConnectAs(1, Cashier, Password), QString());
        int recNo = 0;
        QCOMPARE(save(header(201), {line(40000, {{QStringLiteral("DRNPersona"), Person}})}, &recNo),
                 QString());
        QCOMPARE(articles(recNo), QStringLiteral("D 10 501 40000, C 11 601 40000"));
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        for (const QString &sql :
             {QStringLiteral("SELECT Exr.SP_AutoSendAccountingDocuments(1, %1, 0)"),
              QStringLiteral("UPDATE Tbl_Exr_HeadDocument SET IndexState = 3 WHERE RecNo = %1")}) {
            const PgResult r = fExecText(QSqlDatabase::database(Connection::Main, false), sql.arg(recNo));
            QVERIFY2(!r.ok(), qPrintable(sql));
        }
        QVERIFY(save(header(201, {{QStringLiteral("RecNo"), recNo}}), {line(1)})
                    .contains(QStringLiteral("کاربر اجازه اين عمل را ندارد")));
    }
};

QTEST_MAIN(tst_TreasuryArticles)
#include "tst_treasuryarticles.moc"
