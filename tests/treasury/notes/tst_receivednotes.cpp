#include "../../accounting/vouchers/VoucherTestSupport.h"
#include "../TreasuryEntries.h"
#include "../cheques/InstrumentInput.h"
#include "../core/ArticleFixture.h"
#include "../core/SaleReceiptPicker.h"
#include "FormMessages.h"
#include "TestDatabase.h"
#include "TwoSessions.h"
#include "UserRoles.h"
#include "cheques/Unit_Exr_Instrument.h"
#include "core/Unit_Exr_Accounting.h"
#include "core/Unit_Exr_Functions.h"
#include "core/Unit_Exr_Usance.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Transactions.h"
#include "forms/ScriptedResponder.h"
#include "notes/Unit_Exr_ReceiptDraft.h"
#include "session/Unit_DM_Main.h"

#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScopeGuard>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <tuple>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
const QString Year = VoucherTest::Year;
// The received notes' steps and posting.
const QList<int> TreasurerRights{106, 107, 108, 109, 377, 378, 379, 380, 381, 383, 384, 385, 386, 388,
                                 389, 390, 391, 393, 394, 395, 396, 398, 399, 100, 101, 323, 325};
enum User
{
    Treasurer = 2,  // cashier of box C01
    Treasurer2 = 3, // the same
    Clerk = 4,      // no treasury right
};
constexpr int Payer = 601;
constexpr int Third = 602;
constexpr int Bank = 11;
constexpr qint64 Serial = 7001;

QVariantMap head(int kind, const QString &date, const QVariantMap &more = {})
{
    QVariantMap h{{QStringLiteral("FiscalYear"), Year},
                  {QStringLiteral("IndexDocument"), kind},
                  {QStringLiteral("DocumentDate"), date}};
    h.insert(more);
    return h;
}

QString jsonRow(const QVariantMap &row)
{
    QJsonObject object;
    for (auto it = row.cbegin(); it != row.cend(); ++it)
        object.insert(it.key().toLower(), QJsonValue::fromVariant(it.value()));
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

QString position(qint64 serial = Serial)
{
    return fValue(QStringLiteral("SELECT Pos FROM Exr.Fun_ReceivedCheques(1, 0, ?, 237)"), {serial});
}

// The balances the posted vouchers leave, "Moein:balance" for each account not at zero.
QString ledger()
{
    return fValue(QStringLiteral(
        "SELECT coalesce(string_agg(m || ':' || b, ' ' ORDER BY m), '') FROM (SELECT d.RNMoein AS m,"
        " sum(d.Debtor - d.Creditor)::numeric(19,0) AS b FROM Tbl_Acc_DetailDocumentAccounting d"
        " WHERE d.Company = 1 GROUP BY d.RNMoein HAVING sum(d.Debtor - d.Creditor) <> 0) s"));
}
} // namespace

// Notes received from others along their steps, held by the treasury's one save with the received cheques'
// rules: the receipt, the hand-over, its outcome, a guarantee made ordinary and the return to the owner, each
// taking only what its list offers, with balanced articles.
class tst_ReceivedNotes : public QObject
{
    Q_OBJECT

    std::unique_ptr<TDM_Main> dm;

    void as(int user)
    {
        QCOMPARE(fConnectAs(1, user, Password), QString());
        Session.UserCode = user;
    }

    static QString save(const QVariantMap &header, const QList<QVariantMap> &lines, int *recNo = nullptr)
    {
        try {
            TransactionScope transaction;
            const ExrDocumentNumbers numbers = fExrSaveDocument(header, lines);
            transaction.commit();
            if (recNo) *recNo = numbers.RecNo;
        } catch (const SqlError &e) {
            return QString::fromUtf8(e.what())
                .section(u'\n', 0, 0)
                .section(QStringLiteral("ERROR:"), -1)
                .trimmed();
        }
        return {};
    }

    static QVariantMap line(qint64 serial, const QVariantMap &more = {})
    {
        QVariantMap l{{QStringLiteral("Serial"), serial}, {QStringLiteral("Series"), QStringLiteral("R")}};
        l.insert(more);
        return l;
    }

    // A step's document for one note; a receipt's line is a note of 400,000 rials due 1403/09/01.
    static QString run(const QVariantMap &step, qint64 serial = Serial, int *recNo = nullptr)
    {
        QVariantMap header = step;
        const int kind = header.value(QStringLiteral("IndexDocument")).toInt();
        const int operation = header.take(QStringLiteral("Operation")).toInt();
        // An outcome's line tells its story (LineDes of the step, when given).
        const QVariant des = header.take(QStringLiteral("LineDes"));
        const QVariantMap l =
            kind == 237   ? line(serial, {{QStringLiteral("Num"), 400000},
                                          {QStringLiteral("DRNBank"), 1},
                                          {QStringLiteral("NameArm"), QStringLiteral("مرکزی")},
                                          {QStringLiteral("Id_OperationConsts"),
                                           operation < 0 ? QVariant() : QVariant(operation ? operation : 19)},
                                          {QStringLiteral("RNMoein"), operation == 20 ? 18 : 14},
                                          {QStringLiteral("Date"), QStringLiteral("1403/09/01")}})
            : kind == 244 ? line(serial, {{QStringLiteral("Date"), QStringLiteral("1403/10/01")}})
            : kind >= 239 && kind <= 243
                ? line(serial, {{QStringLiteral("Des"), des.isValid() ? des : QStringLiteral("وصول")}})
                : line(serial);
        return save(header, {l}, recNo);
    }

    static QVariantMap receipt(int operation = 19, int box = 1)
    {
        return head(237, QStringLiteral("1403/03/01"),
                    {{QStringLiteral("RNPersona"), Payer},
                     {QStringLiteral("RNCash"), box},
                     {QStringLiteral("CodeCash"), box == 1 ? QStringLiteral("C01") : QStringLiteral("C02")},
                     {QStringLiteral("Operation"), operation}});
    }
    static QVariantMap toBank()
    {
        return head(238, QStringLiteral("1403/03/06"),
                    {{QStringLiteral("IndexKind"), 1}, {QStringLiteral("RNAccountBank_Formal"), Bank}});
    }
    static QVariantMap toParty(int way, int party = Third)
    {
        return head(238, QStringLiteral("1403/03/06"),
                    {{QStringLiteral("IndexKind"), way}, {QStringLiteral("RNPersona"), party}});
    }
    // An outcome of kind 239 to 243 dated 1403/03/10: of bank account B01 for the bank's, of the third party
    // otherwise; a note that came back goes to box C01, a lawyer's collection to B01.
    static QVariantMap outcome(int kind, int party = Third)
    {
        QVariantMap more;
        if (kind == 239 || kind == 240)
            more.insert(QStringLiteral("RNAccountBank_Formal"), Bank);
        else
            more.insert(QStringLiteral("RNPersona"), party);
        if (kind == 240 || kind == 241 || kind == 243) more.insert(QStringLiteral("RNCash"), 1);
        if (kind == 242) more.insert(QStringLiteral("RNAccountBank"), Bank);
        return head(kind, QStringLiteral("1403/03/10"), more);
    }
    static QVariantMap giveBack(int owner = Payer)
    {
        return head(245, QStringLiteral("1403/03/11"), {{QStringLiteral("RNPersona"), owner}});
    }
    static QVariantMap madeOrdinary() { return head(244, QStringLiteral("1403/03/05")); }

    // Posts the documents given.
    static void post(const QList<int> &recNos)
    {
        TransactionScope transaction;
        fExrPostDocuments(recNos, ExrPostOptions());
        transaction.commit();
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
        // Accounts of the notes' steps, the operations that name them and the counter accounts.
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Acc_DefineMoein (Company, RecNo, CodeMoein, NameMoein, RefTotal, Formal, "
            "IsDetection) VALUES (1, 16, '1106', 'اسناد در جریان وصول', 1, '{7}', 0),"
            " (1, 17, '1107', 'اسناد برگشتی', 1, '{2}{3}', 0), (1, 18, '1108', 'اسناد تضمینی', 1, '{2}', 0),"
            " (1, 19, '1109', 'تعهدات تضمینی', 1, '{2}', 0), (1, 20, '1110', 'اسناد نزد وکیل', 1, '{2}{3}', "
            "0),"
            " (1, 21, '1111', 'اسناد واگذار شده', 1, '{2}{3}', 0);"
            "INSERT INTO Tbl_Exr_DefineOperation (Company, RecNo, Id_OperationConsts, NameOperation, RNMoein,"
            " IsDefault) VALUES (1, 7, 19, 'سفته عادی', 14, 1), (1, 8, 20, 'سفته تضمینی', 18, 1),"
            " (1, 9, 21, 'در جریان وصول', 16, 1), (1, 10, 22, 'وصول', 12, 1), (1, 11, 23, 'برگشتی', 17, 1),"
            " (1, 12, 24, 'نزد وکیل', 20, 1), (1, 13, 28, 'تعهد تضمینی', 19, 1);"
            "INSERT INTO Tbl_Exr_OperationMoein (Company, Id, OperationName, RNMoein) VALUES"
            " (1, 517, 'غیر', 21) ON CONFLICT (Company, Id) DO UPDATE SET RNMoein = EXCLUDED.RNMoein;"
            "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona) VALUES"
            " (1, 602, '602', 'طرف سوم'), (1, 502, '502', 'صندوقدار دو');"
            "INSERT INTO Tbl_Acc_DefineCash (Company, RecNo, CodeCash, NameCash) VALUES (1, 2, 'C02', 'دو');"
            "INSERT INTO Tbl_Acc_DefineCashier (Company, RecNo, RNPersona, RefCash, NoOrder, StartDate, "
            "EndDate)"
            " VALUES (1, 2, 502, 2, 1, '1403/01/01', '1403/12/30');"
            // Box C01's cashier kept it before the first fiscal year too, when the opening notes came in.
            "UPDATE Tbl_Acc_DefineCashier SET StartDate = '1400/01/01' WHERE RecNo = 1")));
        pAddUser(Treasurer, QStringLiteral("خزانه دار"), Password, TreasurerRights);
        pAddUser(Treasurer2, QStringLiteral("خزانه دار دو"), Password, TreasurerRights);
        pAddUser(Clerk, QStringLiteral("کارمند"), Password);
        QVERIFY(fRun(QStringLiteral(
            "UPDATE Tbl_Main_DefineUser SET RNPersona = 501 WHERE UserID IN (2, 3);"
            "INSERT INTO Tbl_Acc_AccessAccountBank (Company, RecNo, RefAccount, UserID) VALUES (1, 1, 11, 2),"
            " (1, 2, 11, 3);"
            "INSERT INTO Tbl_Main_FiscalYearNumber (Company, RecNo, StartFiscalYear, Automatic, StartNumber,"
            " EndNumber) VALUES (1, 1, '1403/01/01', 1, 1, 999999);"
            "INSERT INTO Tbl_Main_DocumentNumber (Company, RecNo, IndexDocument)"
            " SELECT 1, 1, k FROM generate_series(237, 245) k")));
        Session.FiscalYearEnd = QStringLiteral("1403/12/30");
        Session.FiscalYearNo = 9001;
        Session.TodaySolar = QStringLiteral("1403/03/10");
        Session.CashierPersonaNo = 501;
        dm = std::make_unique<TDM_Main>();
        QVERIFY(dm->CADO_DefineAccessUser());
        ScriptedResponder::start();
    }

    void cleanupTestCase()
    {
        dm.reset();
        pRestoreInstallation();
        pDropRoles();
        TestDatabase::pDrop();
    }

    void init()
    {
        pRestoreInstallation();
        QVERIFY(
            fRun(QStringLiteral("TRUNCATE Tbl_Exr_HeadDocument, Tbl_Exr_HeadDocuments, Exr.Tbl_KeptBalance, "
                                "Tbl_Acc_HeadDocumentAccounting, Acc.Tbl_PostedDocuments CASCADE")));
        as(Treasurer);
    }

    // A note received, handed to a bank and collected; another received and given back to its owner: the
    // position, the articles and the ledger after each step's voucher.
    void notesThroughTheirSteps_data()
    {
        QTest::addColumn<QVariantList>("steps");
        QTest::addColumn<QStringList>("positions");
        QTest::addColumn<QStringList>("articles");
        QTest::addColumn<QStringList>("ledgers");
        // Articles: "D|C account party amount"; the payer's counter side of an ordinary note is the receipts'
        // counter account (511, account 11).
        QTest::newRow("collected by the bank")
            << QVariantList{receipt(), toBank(), outcome(239)} << QStringList{"237", "238", "239"}
            << QStringList{"D 14 601 400000, C 11 601 400000", "D 16 11 400000, C 14 601 400000",
                           "D 12 11 400000, C 16 11 400000"}
            << QStringList{"11:-400000 14:400000", "11:-400000 16:400000", "11:-400000 12:400000"};
        QTest::newRow("given back to its owner")
            << QVariantList{receipt(), giveBack()} << QStringList{"237", "245"}
            << QStringList{"D 14 601 400000, C 11 601 400000", "C 14 601 400000, D 11 601 400000"}
            << QStringList{"11:-400000 14:400000", ""};
        // Handed to another party, who gave it back: the third party is cleared on 517 (account 21).
        QTest::newRow("back from another party, given back")
            << QVariantList{receipt(), toParty(2), outcome(241), giveBack()}
            << QStringList{"237", "238", "241", "245"}
            << QStringList{"D 14 601 400000, C 11 601 400000", "D 21 602 400000, C 14 601 400000",
                           "D 17 601 400000, C 21 602 400000", "C 17 601 400000, D 11 601 400000"}
            << QStringList{"11:-400000 14:400000", "11:-400000 21:400000", "11:-400000 17:400000", ""};
        // A guarantee note: its counter side on 28 (account 19); made ordinary it moves to the ordinary notes
        // against the payer on the receipts' counter account.
        QTest::newRow("guarantee made ordinary, collected by a lawyer")
            << QVariantList{receipt(20), madeOrdinary(), toParty(3), outcome(242)}
            << QStringList{"237", "244", "238", "242"}
            << QStringList{"D 18 601 400000, C 19 601 400000",
                           "C 18 601 400000, D 19 601 400000, D 14 601 400000, C 11 601 400000",
                           "D 20 602 400000, C 14 601 400000", "D 12 11 400000, C 20 602 400000"}
            << QStringList{"18:400000 19:-400000", "11:-400000 14:400000", "11:-400000 20:400000",
                           "11:-400000 12:400000"};
    }

    void notesThroughTheirSteps()
    {
        QFETCH(QVariantList, steps);
        QFETCH(QStringList, positions);
        QFETCH(QStringList, articles);
        QFETCH(QStringList, ledgers);
        for (int i = 0; i < steps.size(); ++i) {
            int recNo = 0;
            QCOMPARE(run(steps.at(i).toMap(), Serial, &recNo), QString());
            QCOMPARE(position(), positions.at(i));
            QCOMPARE(fArticlesOf(recNo), articles.at(i));
            try {
                post({recNo});
            } catch (const SqlError &e) {
                QFAIL(e.what());
            }
            QCOMPARE(ledger(), ledgers.at(i));
        }
        // A collection by the bank or by a lawyer brings the note's amount into the company's account; the
        // kept balances agree with the documents.
        const int kind = steps.last().toMap().value(QStringLiteral("IndexDocument")).toInt();
        QCOMPARE(fValue(QStringLiteral("SELECT coalesce(sum(Computed), 0)::bigint || ' ' || count(*) FILTER"
                                       " (WHERE Kept <> Computed) FROM Exr.Fun_RecomputeBalances(1)"
                                       " WHERE IsBank = 1 AND RefAccount = ?"),
                        {Bank}),
                 kind == 239 || kind == 242 ? QStringLiteral("400000 0") : QStringLiteral("0 0"));
    }

    // A note the company held before its first fiscal year goes on along the same steps; once handed over,
    // its opening row stays as it is.
    void anOpeningNoteGoesOn()
    {
        const QString opening =
            QStringLiteral(
                R"({"fiscalyear": "%1", "documentno": 1, "documentdate": "1402/11/01", "indexnow": 1, "rncash": 1,)"
                R"( "rnpersona": 601, "drnbank": 1, "namearm": "مرکزی", "id_operationconsts": 19, "rnmoein": 14,)"
                R"( "serial": 7001, "series": "R", "date": "1403/09/01", "num": "400000"})")
                .arg(Year);
        const QSqlDatabase db = QSqlDatabase::database(Connection::Main, false);
        const PgResult saved = fExecParams(
            db, QStringLiteral("SELECT RecNo FROM Exr.SP_SaveOpening(1, 237, ?::jsonb)"), {opening});
        QVERIFY2(saved.ok(), qPrintable(saved.error()));
        QCOMPARE(position(), QStringLiteral("237"));
        int recNo = 0;
        QCOMPARE(run(toBank(), Serial, &recNo), QString());
        QCOMPARE(fArticlesOf(recNo), QStringLiteral("D 16 11 400000, C 14 601 400000"));
        QCOMPARE(run(outcome(239)), QString());
        QCOMPARE(position(), QStringLiteral("239"));
        const PgResult removed =
            fExecParams(db, QStringLiteral("SELECT Exr.SP_DeleteOpening(1, 237, ?)"), {saved.text(0, 0)});
        QVERIFY(removed.error().contains(QStringLiteral("سفته در عملیات بعدی استفاده شده است.")));
    }

    // A step takes only a note its list offers; the save refuses any other with the reason.
    void listsAndSavesAgree_data()
    {
        QTest::addColumn<QVariantList>("before");
        QTest::addColumn<QVariantMap>("step");
        QTest::addColumn<QString>("refusal");
        // The refusals of the note itself, which the step's list leaves out too, and of the header.
        QTest::addColumn<bool>("listed");
        QTest::newRow("received twice")
            << QVariantList{receipt()} << receipt() << QStringLiteral("سفته تکراری وجود دارد.") << false;
        QTest::newRow("received without an operation")
            << QVariantList{} << receipt(-1) << QStringLiteral("نوع عملیات را وارد کنید!") << false;
        QTest::newRow("guarantee: not handed over")
            << QVariantList{receipt(20)} << toBank() << QStringLiteral("تضمینی است و به عادی تبدیل نشده است.")
            << true;
        QTest::newRow("ordinary: not made ordinary")
            << QVariantList{receipt()} << madeOrdinary() << QStringLiteral("تضمینی نیست.") << true;
        QTest::newRow("in another cashier's box: not handed over")
            << QVariantList{receipt(19, 2)} << toBank() << QStringLiteral("در صندوق های شما نیست.") << true;
        QTest::newRow("at the bank: not as the lawyer's")
            << QVariantList{receipt(), toBank()} << outcome(242)
            << QStringLiteral("به این روش واگذار نشده است.") << true;
        QTest::newRow("with a lawyer: not another's")
            << QVariantList{receipt(), toParty(3, Payer)} << outcome(243)
            << QStringLiteral("به این دریافت کننده واگذار نشده است.") << true;
        QTest::newRow("not to a debt buyer")
            << QVariantList{receipt()} << toParty(4) << QStringLiteral("نوع واگذاری نامعتبر است") << false;
        QTest::newRow("given back only to its owner")
            << QVariantList{receipt()} << giveBack(Third) << QStringLiteral("متعلق به این دریافت کننده نیست.")
            << true;
        QVariantMap untold = outcome(239);
        untold.insert(QStringLiteral("LineDes"), QStringLiteral(" "));
        QTest::newRow("an outcome without its story")
            << QVariantList{receipt(), toBank()} << untold << QStringLiteral("شرح را وارد کنید.") << false;
        QTest::newRow("collected: not given back")
            << QVariantList{receipt(), toBank(), outcome(239)} << giveBack()
            << QStringLiteral("در وضعیتی نیست که این عملیات را بپذیرد.") << true;
    }

    void listsAndSavesAgree()
    {
        QFETCH(QVariantList, before);
        QFETCH(QVariantMap, step);
        QFETCH(QString, refusal);
        QFETCH(bool, listed);
        pRestoreInstallation();
        for (const QVariant &d : before)
            QCOMPARE(run(d.toMap()), QString());
        as(Treasurer);
        const QString was = position();
        const QString error = run(step);
        QVERIFY2(error.contains(refusal), qPrintable(error));
        QCOMPARE(position(), was);
        // The step's list leaves it out as well.
        if (!listed) return;
        const int document = step.value(QStringLiteral("IndexDocument")).toInt();
        const QVariant party =
            step.value(QStringLiteral("RNPersona"), step.value(QStringLiteral("RNAccountBank_Formal")));
        // As the user sees it.
        QSqlQuery q(QSqlDatabase::database(Connection::Main, false));
        q.prepare(QStringLiteral(
            "SELECT count(*) FROM Exr.Fun_ChequeCandidates(1, ?, ?::integer, ?, 0) WHERE Serial = ?"));
        for (const QVariant &v : {QVariant(document), document == 238 || document == 244 ? QVariant() : party,
                                  step.value(QStringLiteral("DocumentDate")), QVariant(Serial)})
            q.addBindValue(v);
        QVERIFY2(q.exec() && q.next(), qPrintable(q.lastError().text()));
        QCOMPARE(q.value(0).toInt(), 0);
    }

    // A document a later step took stays as it is; deleting the later step frees it again.
    void laterStepsKeepTheEarlier()
    {
        int receiptNo = 0;
        int handOver = 0;
        QCOMPARE(run(receipt(), Serial, &receiptNo), QString());
        QCOMPARE(run(toBank(), Serial, &handOver), QString());
        try {
            TransactionScope transaction;
            pTakeBackEntries(receiptNo);
            pExrDeleteDocument(receiptNo);
            transaction.commit();
            QFAIL("a received note taken by a hand-over was deleted");
        } catch (const SqlError &e) {
            QVERIFY2(QString::fromUtf8(e.what()).contains(QStringLiteral("در عملیات بعدی استفاده شده است")),
                     e.what());
        }
        try {
            TransactionScope transaction;
            pTakeBackEntries(handOver);
            pExrDeleteDocument(handOver);
            pTakeBackEntries(receiptNo);
            pExrDeleteDocument(receiptNo);
            transaction.commit();
        } catch (const SqlError &e) {
            QFAIL(e.what());
        }
        QCOMPARE(position(), QString());
    }

    // A note received need not name a bank; one it names is the company's.
    void aNoteNamesItsBankOrNone()
    {
        const auto note = [](qint64 serial, const QVariant &bank) {
            QVariantMap l = line(serial, {{QStringLiteral("Num"), 400000},
                                          {QStringLiteral("Id_OperationConsts"), 19},
                                          {QStringLiteral("RNMoein"), 14},
                                          {QStringLiteral("Date"), QStringLiteral("1403/09/01")}});
            if (bank.isValid()) l.insert(QStringLiteral("DRNBank"), bank);
            return l;
        };
        QCOMPARE(save(receipt(), {note(7005, QVariant())}), QString());
        QVERIFY(save(receipt(), {note(7006, 99)}).contains(QStringLiteral("عنوان بانک را وارد کنید.")));
    }

    // A document a later step of one of its notes continues opens neither for an edit nor for a delete in
    // its window, and the server keeps it too.
    void aContinuedDocumentStays_data()
    {
        QTest::addColumn<QVariantList>("steps");
        QTest::addColumn<int>("kept");
        QTest::addColumn<QString>("refusal");
        const QString notes = QStringLiteral("یکی از سفته ها در عملیات بعدی استفاده شده است.");
        QTest::newRow("received, then handed over")
            << QVariantList{receipt(), toBank()} << 237
            << QStringLiteral("یکی از چکها در عملیات بعدی استفاده شده است.");
        QTest::newRow("handed over, then collected")
            << QVariantList{receipt(), toBank(), outcome(239)} << 238 << notes;
        QTest::newRow("made ordinary, then handed over")
            << QVariantList{receipt(20), madeOrdinary(), toParty(3)} << 244 << notes;
    }

    void aContinuedDocumentStays()
    {
        QFETCH(QVariantList, steps);
        QFETCH(int, kept);
        QFETCH(QString, refusal);
        int keptNo = 0;
        for (const QVariant &step : steps) {
            int recNo = 0;
            QCOMPARE(run(step.toMap(), Serial, &recNo), QString());
            if (step.toMap().value(QStringLiteral("IndexDocument")).toInt() == kept) keptNo = recNo;
        }
        // Its articles taken back, the document is confirmed again: a window offers to change it.
        try {
            TransactionScope transaction;
            pTakeBackEntries(keptNo);
            transaction.commit();
        } catch (const SqlError &e) {
            QFAIL(e.what());
        }
        const ExrInstrumentKind kind = kept == 237   ? fExrReceiptDraftKind()
                                       : kept == 238 ? fExrTransferDraftKind()
                                                     : fExrChangeReceiptDraftKind();
        ScriptedResponder::clear();
        TForm_Exr_Instrument form;
        QVERIFY(form.pManageForm(kind));
        form.show();
        QCOMPARE(form.vRecNo, keptNo);
        QVERIFY(form.AclEdit->isEnabled());
        form.AclEdit->trigger();
        QVERIFY(!form.AclOk->isEnabled());
        QCOMPARE(fShownMessages().join(u'|'), refusal);
        ScriptedResponder::clear();
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        form.AclDelete->trigger();
        QVERIFY2(fShownMessages().join(u'|').contains(refusal), qPrintable(fShownMessages().join(u'|')));
        const QString count = QStringLiteral("SELECT count(*) FROM Tbl_Exr_HeadDocument WHERE IndexDocument = ?");
        QCOMPARE(fValue(count, {kept}), QStringLiteral("1"));
        try {
            TransactionScope transaction;
            pExrDeleteDocument(form.vRecNo);
            transaction.commit();
            QFAIL("a document a later step continues was deleted");
        } catch (const SqlError &e) {
            QVERIFY2(QString::fromUtf8(e.what()).contains(refusal), e.what());
        }
    }

    // A user's role without the rights, or writing the lines itself, gets nowhere.
    void theServerHoldsTheRules()
    {
        QCOMPARE(run(receipt()), QString());
        as(Clerk);
        QVERIFY(run(toBank()).contains(QStringLiteral("کاربر اجازه اين عمل را ندارد")));
        const QSqlDatabase db = QSqlDatabase::database(Connection::Main, false);
        QVERIFY(fExecText(db, QStringLiteral("SELECT count(*) FROM Exr.Fun_ChequeCandidates(1, 238, NULL,"
                                             " '1403/03/06', 0)"))
                    .error()
                    .contains(QStringLiteral("کاربر اجازه اين عمل را ندارد")));
        QVERIFY(!fExecText(db, QStringLiteral("UPDATE Tbl_Exr_DetailDocument SET Num = 1")).ok());
        QCOMPARE(position(), QStringLiteral("237"));
    }

    // Two treasurers record the collection of one note at the same moment: the second waits for the first and
    // is refused; the note is collected once.
    void twoSessionsCollectOneNote()
    {
        QCOMPARE(run(receipt()), QString());
        QCOMPARE(run(toBank()), QString());
        pRestoreInstallation();
        const QString collect =
            QStringLiteral("SELECT RecNo FROM Exr.SP_SaveDocument(1, '%1'::jsonb, '[%2]'::jsonb, NULL)")
                .arg(jsonRow(outcome(239)),
                     jsonRow(line(Serial, {{QStringLiteral("Des"), QStringLiteral("وصول")}})));
        const QString error = fSecondOfTwoSessions(collect, collect, Treasurer, Treasurer2, Password);
        QVERIFY2(error.contains(QStringLiteral("در وضعیتی نیست")) ||
                     error.contains(QStringLiteral("استفاده شده")),
                 qPrintable(error));
        QCOMPARE(
            fValue(QStringLiteral("SELECT count(*) FROM Tbl_Exr_HeadDocument WHERE IndexDocument = 239")),
            QStringLiteral("1"));
    }

    // Each step's list of notes shows what the step's typed list offers, without taking any into rows.
    void noteListsOfTheSteps()
    {
        QCOMPARE(run(receipt()), QString());
        QCOMPARE(run(toBank()), QString());
        QCOMPARE(run(receipt(), 7002), QString());
        struct Source : TExrUsanceSource
        {
            ExrInstrumentKind kind;
            ExrCandidateContext context;
            SqlStatement fUsanceQuery(int) const override
            {
                const ExrCandidateCall call = kind.candidates(context);
                return {call.call, call.values};
            }
            bool fUsanceHasLine(const QVariant &, const QVariant &) const override { return false; }
            void pUsanceAddLine(const QVariantMap &) override {}
        };
        const auto list = [](const ExrInstrumentKind &kind, int document, int party,
                             const char *column) -> QString {
            Source source;
            source.kind = kind;
            source.context.date = QStringLiteral("1403/03/10");
            source.context.document = document;
            source.context.party = party;
            TForm_Exr_Usance form(&source);
            form.pManagerForm(kind.chequeList);
            form.show();
            QStringList rows;
            for (int row = 0; row < form.ADO_Usance->recordCount(); ++row)
                rows << form.ADO_Usance->valueAt(row, QStringLiteral("Serial")).toString() + u' ' +
                            form.ADO_Usance->valueAt(row, QLatin1String(column)).toString();
            return form.windowTitle() + u':' + rows.join(u',');
        };
        ScriptedResponder::clear();
        QCOMPARE(list(fExrRecoveryDraftKind(), 239, Bank, "Kind"),
                 QStringLiteral("وصول و برگشت سفته:7001 بانك"));
        QCOMPARE(list(fExrTransferDraftKind(), 238, 0, "Date1"),
                 QStringLiteral("سررسید سفته ها دریافتی:7002 1403/09/01"));
        QCOMPARE(list(fExrVeerReceiptDraftKind(), 245, Payer, "NameFormal"),
                 QStringLiteral("استرداد به صاحب سفته:7002 مشتری"));
        QCOMPARE(fShownMessages(), QStringList());
    }

    // A note received in the receipt window and handed to the bank in the hand-over window, as a user would.
    void fromTheWindows()
    {
        ScriptedResponder::clear();
        {
            TForm_Exr_Instrument form;
            QVERIFY(form.pManageForm(fExrReceiptDraftKind()));
            form.show();
            // Notes are not read from a workbook, as cheques are.
            QVERIFY(!form.AclImport->isVisible());
            form.AclNew->trigger();
            QVERIFY2(form.AclOk->isEnabled(), qPrintable(fShownMessages().join(u'|')));
            form.MyEdit_DocumentDate->setText(QStringLiteral("1403/03/01"));
            form.MyEdit_CodeCash->setText(QStringLiteral("C01"));
            form.pFindCash();
            form.pSetFormal(Payer);
            pTypeCell(form, QStringLiteral("NameOperation"), QStringLiteral("دریافت سفته ع"));
            QCOMPARE(form.ADO_Exportation.value(QStringLiteral("Id_OperationConsts")).toInt(), 19);
            pTypeCell(form, QStringLiteral("NameBank"), QStringLiteral("مل"));
            pTypeCell(form, QStringLiteral("Serial"), Serial);
            pTypeCell(form, QStringLiteral("Date"), QStringLiteral("1403/09/01"));
            pTypeCell(form, QStringLiteral("Num"), 400000);
            form.AclOk->trigger();
            QVERIFY2(!form.AclOk->isEnabled(), qPrintable(fShownMessages().join(u'|')));
            QCOMPARE(fArticlesOf(form.vRecNo), QStringLiteral("D 14 601 400000, C 11 601 400000"));
        }
        QCOMPARE(position(), QStringLiteral("237"));
        TForm_Exr_Instrument form;
        QVERIFY(form.pManageForm(fExrTransferDraftKind()));
        form.show();
        form.AclNew->trigger();
        form.MyEdit_DocumentDate->setText(QStringLiteral("1403/03/06"));
        form.vWays->button(1)->click();
        form.pSetFormal(Bank);
        pTypeCell(form, QStringLiteral("Serial"), Serial);
        QCOMPARE(form.ADO_Exportation.value(QStringLiteral("Num")).toDouble(), 400000.0);
        form.AclOk->trigger();
        QVERIFY2(!form.AclOk->isEnabled(), qPrintable(fShownMessages().join(u'|')));
        QCOMPARE(position(), QStringLiteral("238"));
    }

    // The payer's notes received in sales as the receipt's bases, once the sales module is there: the chosen
    // one fills a row with its bank, branch, numbers and due date, the operation chosen by hand; the save holds
    // the row to it, and no other receipt takes it again.
    void notesOfSalesReceipts()
    {
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral(
            "SELECT Main.SP_SwitchRule('Sal.ReceiptTreasury', true);"
            "INSERT INTO Sal.Tbl_DefineCustomer (Company, RecNo, CustomerCode, IsActive, RefFormal)"
            " VALUES (1, 100, '100', 1, 601) ON CONFLICT DO NOTHING;"
            "DELETE FROM Sal.Tbl_RecieveInfo; DELETE FROM Sal.Tbl_HeadRecieveInfo;"
            "INSERT INTO Sal.Tbl_HeadRecieveInfo (Company, RecNo, RefCustomer, FiscalYear, DocumentNo,"
            " DocumentDate, IssuantID) VALUES (1, 500, 100, '1403/01/01', 7, '1403/02/20', 2);"
            "INSERT INTO Sal.Tbl_RecieveInfo (Company, RecNo, RefRecNo, Row, IndexKind, Date, Serial, Series,"
            " RefBank, ArmName, RefValuta, Num, Rate, Des) VALUES"
            " (1, 5003, 500, 1, 4, '1403/09/01', '7100', 'R', 1, 'مرکزی', 1, 300000, 1, 'سفته مشتری'),"
            " (1, 5004, 500, 2, 1, '1403/09/01', '7101', 'R', 1, 'مرکزی', 1, 500000, 1, 'چک مشتری')")));
        as(Treasurer);
        Registry::pRegisterHook(QStringLiteral("Sal.CustomerReceipts"), [](const QVariantList &) { return true; });
        Session.ModuleFlags.ShowSale = true;
        const auto restore = qScopeGuard([] { Session.ModuleFlags.ShowSale = false; });
        // A writer of its own takes neither another note on the receipt's ground nor a cheque row of it.
        const auto based = [](qint64 serial, int recieve) {
            return line(serial, {{QStringLiteral("Num"), 300000},
                                 {QStringLiteral("DRNBank"), 1},
                                 {QStringLiteral("Id_OperationConsts"), 19},
                                 {QStringLiteral("RNMoein"), 14},
                                 {QStringLiteral("Date"), QStringLiteral("1403/09/01")},
                                 {QStringLiteral("AdvertIndex"), 3999},
                                 {QStringLiteral("AdvertRecNo"), recieve}});
        };
        QVERIFY(save(receipt(), {based(7102, 5003)})
                    .contains(QStringLiteral("سفته ردیف همان سفته وصولی مبنا نیست")));
        QVERIFY(save(receipt(), {based(7101, 5004)}).contains(QStringLiteral("وصولی مبنا معتبر نیست")));
        ScriptedResponder::clear();
        TForm_Exr_Instrument form;
        QVERIFY(form.pManageForm(fExrReceiptDraftKind()));
        form.show();
        QAction *list = SaleReceiptPicker::fOffered(form);
        QVERIFY(list);
        form.AclNew->trigger();
        form.MyEdit_DocumentDate->setText(QStringLiteral("1403/03/01"));
        form.MyEdit_CodeCash->setText(QStringLiteral("C01"));
        form.pFindCash();
        form.pSetFormal(Payer);
        pTypeCell(form, QStringLiteral("NameOperation"), QStringLiteral("دریافت سفته ع"));
        // The cheque of the receipt is not offered.
        QCOMPARE(SaleReceiptPicker::fPick(list, QStringLiteral("Serial")), QStringList{QStringLiteral("7100")});
        QCOMPARE(form.ADO_Exportation.recordCount(), 1);
        // The row keeps the receipt's note: its operation and description stay open.
        QCOMPARE(form.fEditableColumns(), (QSet<int>{1, 8}));
        form.AclOk->trigger();
        QVERIFY2(!form.AclOk->isEnabled(), qPrintable(fShownMessages().join(u'|')));
        QCOMPARE(fValue(QStringLiteral(
                            "SELECT concat_ws('/', AdvertIndex, AdvertRecNo, AdvertNo, Id_OperationConsts, DRNBank,"
                            " NameArm, Serial, Series, Date, trim_scale(Num), Des)"
                            " FROM Tbl_Exr_DetailDocument WHERE RefRecNo = ?"),
                        {form.vRecNo}),
                 QStringLiteral("3999/5003/7/19/1/مرکزی/7100/R/1403/09/01/300000/سفته مشتری"));
        // Another receipt takes it no more, whoever writes.
        const QString again = save(receipt(), {based(7102, 5003)});
        QVERIFY2(again.contains(QStringLiteral("این وصولی مبنای سند دیگری است")), qPrintable(again));
    }

    // The windows of the steps open on their kinds.
    void theWindowsOpen()
    {
        for (const ExrInstrumentKind &kind :
             {fExrReceiptDraftKind(), fExrTransferDraftKind(), fExrRecoveryDraftKind(),
              fExrChangeReceiptDraftKind(), fExrVeerReceiptDraftKind()}) {
            TForm_Exr_Instrument form;
            QVERIFY2(form.pManageForm(kind), qPrintable(kind.caption));
            QCOMPARE(form.windowTitle(), kind.caption);
        }
    }
};

QTEST_MAIN(tst_ReceivedNotes)
#include "tst_receivednotes.moc"
