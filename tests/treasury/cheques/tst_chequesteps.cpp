#include "../../accounting/vouchers/VoucherTestSupport.h"
#include "../TreasuryEntries.h"
#include "../core/ArticleFixture.h"
#include "FormMessages.h"
#include "InstrumentInput.h"
#include "TestDatabase.h"
#include "UserRoles.h"
#include "cheques/Unit_Exr_Instrument.h"
#include "cheques/Unit_Exr_PitchReceiptCheque.h"
#include "cheques/Unit_Exr_StagnantCheque.h"
#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "core/Unit_Exr_ExchequerPurpose.h"
#include "core/Unit_Exr_Functions.h"
#include "core/Unit_Exr_Usance.h"
#include "data/Session.h"
#include "data/Unit_Transactions.h"
#include "data/Unit_XlsxWriter.h"
#include "forms/ScriptedResponder.h"
#include "operations/Unit_Exr_CashRequests.h"
#include "report/ReportEngine.h"
#include "session/Unit_DM_Main.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QGroupBox>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <atomic>
#include <thread>
#include <tuple>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
const QString Year = VoucherTest::Year;
// Receipts, every later step of received cheques, the no-action mark, posting.
const QList<int> TreasurerRights{258, 259, 260, 261, 264, 265, 266, 269, 270, 271, 274, 275,
                                 276, 279, 280, 281, 256, 278, 323, 325, 210, 211, 212};
enum User
{
    Treasurer = 2,  // cashier of box C01, every right of the steps
    Treasurer2 = 3, // the same rights, cashier of box C01 too
    Clerk = 4,      // no treasury right
};
constexpr int Drawer = 601; // the customer who paid the cheques
constexpr int Third = 602;  // a third party, lawyer or debt buyer
constexpr int Bank = 11;    // account B01
constexpr qint64 Serial = 1001;

QVariantMap head(int kind, const QString &date, const QVariantMap &more = {})
{
    QVariantMap h{{QStringLiteral("FiscalYear"), Year},
                  {QStringLiteral("IndexDocument"), kind},
                  {QStringLiteral("DocumentDate"), date}};
    h.insert(more);
    return h;
}

QVariantMap chequeLine(qint64 serial, const QVariantMap &more = {})
{
    QVariantMap l{{QStringLiteral("Serial"), serial},
                  {QStringLiteral("Series"), QStringLiteral("A")},
                  {QStringLiteral("Des"), QStringLiteral("بابت")}};
    l.insert(more);
    return l;
}

// A receipt line of 400,000 rials due 1403/09/01, of a commercial (9) or guarantee (11) cheque drawn on
// bank 1.
QVariantMap receiptLine(qint64 serial, int operation)
{
    return chequeLine(serial, {{QStringLiteral("Num"), 400000},
                               {QStringLiteral("RateValuta"), 1},
                               {QStringLiteral("DRNValuta"), 801},
                               {QStringLiteral("DRNBank"), 1},
                               {QStringLiteral("Id_OperationConsts"), operation},
                               {QStringLiteral("RNMoein"), operation == 11 ? 18 : 14},
                               {QStringLiteral("Date"), QStringLiteral("1403/09/01")}});
}

// A header or line as the save's JSON takes it: the columns by their lower-case names.
QString jsonRow(const QVariantMap &row)
{
    QJsonObject object;
    for (auto it = row.cbegin(); it != row.cend(); ++it)
        object.insert(it.key().toLower(), QJsonValue::fromVariant(it.value()));
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

// The document's articles in order, one "D|C account party amount" item each.
QString articles(int recNo)
{
    return fArticlesOf(recNo);
}

QString position(qint64 serial = Serial)
{
    return fValue(QStringLiteral("SELECT Pos FROM Exr.Fun_ReceivedCheques(1, 0, ?)"), {serial});
}

// The balances the vouchers posted so far leave, "Moein:balance" for each account not at zero.
QString ledger()
{
    return fValue(QStringLiteral(
        "SELECT coalesce(string_agg(m || ':' || b, ' ' ORDER BY m), '') FROM (SELECT d.RNMoein AS m,"
        " sum(d.Debtor - d.Creditor)::numeric(19,0) AS b FROM Tbl_Acc_DetailDocumentAccounting d"
        " WHERE d.Company = 1 GROUP BY d.RNMoein HAVING sum(d.Debtor - d.Creditor) <> 0) s"));
}

QString balanceFaults()
{
    return fValue(QStringLiteral("SELECT count(*) FROM Exr.Fun_RecomputeBalances(1) WHERE Kept <> Computed"));
}

// Whether the list of a step, as the user of the main connection sees it, offers the cheque.
QString offered(int kind, const QVariant &party, const QString &date, qint64 serial = Serial)
{
    QString list;
    if (kind == 208)
        list = QStringLiteral("Exr.Fun_HandOverCheques(1, ?::varchar) WHERE ?::integer IS NULL AND ");
    else if (kind == 214)
        list = QStringLiteral("Exr.Fun_GuaranteeCheques(1, ?::varchar) WHERE ?::integer IS NULL AND ");
    else if (kind == 215)
        list = QStringLiteral("Exr.Fun_ReturnCheques(1, ?, ?) WHERE ");
    else
        list = QStringLiteral("Exr.Fun_OutcomeCheques(1, %1, ?, ?) WHERE ").arg(kind);
    QVariantList values = kind == 208 || kind == 214 ? QVariantList{date, party} : QVariantList{party, date};
    values << serial;
    QSqlQuery q(QSqlDatabase::database(Connection::Main, false));
    q.prepare(QStringLiteral("SELECT count(*) FROM ") + list + QStringLiteral("Serial = ?"));
    for (const QVariant &v : values)
        q.addBindValue(v);
    if (!q.exec()) return q.lastError().text();
    return q.next() ? q.value(0).toString() : QString();
}

// An opening cheque of 500,000 rials received on 1402/11/01, due 1403/02/01, in box C01.
QVariantMap openingRow(qint64 serial, const QVariantMap &more = {})
{
    QVariantMap row{{QStringLiteral("fiscalyear"), Year},
                    {QStringLiteral("documentno"), serial - 2000},
                    {QStringLiteral("documentdate"), QStringLiteral("1402/11/01")},
                    {QStringLiteral("indexnow"), 1},
                    {QStringLiteral("rncash"), 1},
                    {QStringLiteral("rnpersona"), Drawer},
                    {QStringLiteral("rnmoein"), 14},
                    {QStringLiteral("id_operationconsts"), 9},
                    {QStringLiteral("drnbank"), 1},
                    {QStringLiteral("drnvaluta"), 801},
                    {QStringLiteral("serial"), serial},
                    {QStringLiteral("series"), QStringLiteral("A")},
                    {QStringLiteral("date"), QStringLiteral("1403/02/01")},
                    {QStringLiteral("num"), 500000},
                    {QStringLiteral("ratevaluta"), 1},
                    {QStringLiteral("des"), QStringLiteral("مانده اول دوره")}};
    row.insert(more);
    return row;
}

// The same row with a bank (account B01, handed over on 1402/12/01).
QVariantMap openingAtBank(qint64 serial)
{
    return openingRow(serial, {{QStringLiteral("indexnow"), 3},
                               {QStringLiteral("rnaccountbank"), Bank},
                               {QStringLiteral("transferdate"), QStringLiteral("1402/12/01")}});
}

// The due-date list of a step window: the kind's typed list with the header's values.
class StepCheques : public TExrUsanceSource
{
public:
    StepCheques(const ExrInstrumentKind &kind, const ExrCandidateContext &context)
        : kind(kind), context(context)
    {
    }
    SqlStatement fUsanceQuery(int) const override
    {
        const ExrCandidateCall call = kind.candidates(context);
        return {call.call, call.values};
    }
    bool fUsanceSaveEnabled() const override { return true; }
    bool fUsanceHasLine(const QVariant &, const QVariant &) const override { return false; }
    void pUsanceAddLine(const QVariantMap &cheque) override
    {
        taken << cheque.value(QStringLiteral("serial")).toString();
    }
    ExrInstrumentKind kind;
    ExrCandidateContext context;
    QStringList taken;
};
} // namespace

// Received cheques after their receipt: each step (hand-over, outcome, guarantee made ordinary, return to the
// drawer) takes only the cheques its list offers, the save holds the same rule under each cheque's lock, and
// its articles balance.
class tst_ChequeSteps : public QObject
{
    Q_OBJECT

    std::unique_ptr<TDM_Main> dm;

    void as(int user)
    {
        QCOMPARE(fConnectAs(1, user, Password), QString());
        Session.UserCode = user;
    }

    // Posts every document saved so far.
    void postAll()
    {
        QList<int> recNos;
        QSqlQuery q = fOpenQuery(QStringLiteral("SELECT RecNo FROM Tbl_Exr_HeadDocument WHERE IndexState = 3"
                                                " ORDER BY DocumentDate, RecNo"));
        while (q.next())
            recNos << q.value(0).toInt();
        try {
            TransactionScope transaction;
            fExrPostDocuments(recNos, ExrPostOptions());
            transaction.commit();
        } catch (const SqlError &e) {
            QFAIL(e.what());
        }
    }

    // Saves in a transaction of its own, paying the request lines given; the server's refusal, or empty.
    QString save(const QVariantMap &header, const QList<QVariantMap> &lines, int *recNo = nullptr,
                 const std::optional<QList<int>> &purposes = std::nullopt)
    {
        try {
            TransactionScope transaction;
            pTakeBackEntries(header);
            const ExrDocumentNumbers numbers = fExrSaveDocument(header, lines, std::nullopt, purposes);
            transaction.commit();
            if (recNo) *recNo = numbers.RecNo;
        } catch (const SqlError &e) {
            return QString::fromUtf8(e.what());
        }
        return {};
    }

    // Saves an opening cheque as the user of the main connection; the server's refusal, or empty.
    QString saveOpening(const QVariantMap &row, int *recNo = nullptr)
    {
        QSqlQuery q(QSqlDatabase::database(Connection::Main, false));
        q.prepare(QStringLiteral("SELECT RecNo FROM Exr.SP_SaveOpeningCheque(1, ?::jsonb)"));
        q.addBindValue(jsonRow(row));
        if (!q.exec()) return q.lastError().text();
        if (recNo && q.next()) *recNo = q.value(0).toInt();
        return {};
    }

    QString remove(int recNo)
    {
        try {
            TransactionScope transaction;
            pTakeBackEntries(recNo);
            pExrDeleteDocument(recNo);
            transaction.commit();
        } catch (const SqlError &e) {
            return QString::fromUtf8(e.what());
        }
        return {};
    }

    // One document of a path: its kind, date and header columns, and for a receipt its operation and box.
    QString run(const QVariantMap &step, qint64 serial = Serial, int *recNo = nullptr)
    {
        QVariantMap header = step;
        const int kind = header.value(QStringLiteral("IndexDocument")).toInt();
        if (header.take(QStringLiteral("Flag")).toBool()) {
            const PgResult r =
                fExecText(QSqlDatabase::database(Connection::Main, false),
                          QStringLiteral("SELECT Exr.SP_SetChequeNoAction(1, (SELECT AdvertRecNo FROM "
                                         "Exr.Fun_ReceivedCheques(1, 0, %1)), true)")
                              .arg(serial));
            return r.error();
        }
        const int operation = header.take(QStringLiteral("Operation")).toInt();
        // A guarantee made ordinary gives the cheque a due date of its own.
        const QVariantMap line =
            kind == 207   ? receiptLine(serial, operation ? operation : 9)
            : kind == 214 ? chequeLine(serial, {{QStringLiteral("Date"), QStringLiteral("1403/10/01")}})
                          : chequeLine(serial);
        return save(header, {line}, recNo);
    }

    static QVariantMap doc(int kind, const QString &date, const QVariantMap &more = {})
    {
        return head(kind, date, more);
    }
    static QVariantMap receipt(int operation = 9, int box = 1)
    {
        return head(207, QStringLiteral("1403/03/01"),
                    {{QStringLiteral("RNPersona"), Drawer},
                     {QStringLiteral("RNCash"), box},
                     {QStringLiteral("CodeCash"), box == 1 ? QStringLiteral("C01") : QStringLiteral("C02")},
                     {QStringLiteral("Operation"), operation}});
    }
    static QVariantMap toBank(const QString &date = QStringLiteral("1403/03/06"))
    {
        return head(208, date,
                    {{QStringLiteral("IndexKind"), 1}, {QStringLiteral("RNAccountBank_Formal"), Bank}});
    }
    static QVariantMap toParty(int way, int party = Third, const QString &date = QStringLiteral("1403/03/06"))
    {
        return head(208, date, {{QStringLiteral("IndexKind"), way}, {QStringLiteral("RNPersona"), party}});
    }
    // An outcome of kind 209 to 219 dated 1403/03/10: to bank account B01 for the bank's, to the third party
    // otherwise; a cheque that came back goes to box C01, a lawyer's collection to B01.
    static QVariantMap outcome(int kind, const QString &date = QStringLiteral("1403/03/10"),
                               int party = Third)
    {
        QVariantMap more;
        if (kind == 209 || kind == 210)
            more.insert(QStringLiteral("RNAccountBank_Formal"), Bank);
        else
            more.insert(QStringLiteral("RNPersona"), party);
        if (kind == 210 || kind == 211 || kind == 213 || kind == 219)
            more.insert(QStringLiteral("RNCash"), 1);
        if (kind == 212) more.insert(QStringLiteral("RNAccountBank"), Bank);
        return head(kind, date, more);
    }
    static QVariantMap giveBack(int receiver = Drawer, const QString &date = QStringLiteral("1403/03/11"))
    {
        return head(215, date, {{QStringLiteral("RNPersona"), receiver}});
    }
    static QVariantMap madeOrdinary(int kind = 0)
    {
        return head(214, QStringLiteral("1403/03/05"), {{QStringLiteral("IndexKind"), kind}});
    }

    // The documents of a path, saved as the installation; an empty result when all went in.
    QString path(const QVariantList &documents, qint64 serial = Serial)
    {
        pRestoreInstallation();
        for (const QVariant &d : documents) {
            const QString error = run(d.toMap(), serial);
            if (!error.isEmpty()) return error;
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
        // Accounts of the steps, and the operations and counter accounts that name them.
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Acc_DefineMoein (Company, RecNo, CodeMoein, NameMoein, RefTotal, Formal, "
            "IsDetection) VALUES (1, 16, '1106', 'اسناد در جریان وصول', 1, '{7}', 0),"
            " (1, 17, '1107', 'اسناد برگشتی', 1, '{2}{3}', 0), (1, 18, '1108', 'اسناد تضمینی', 1, '{2}', 0),"
            " (1, 19, '1109', 'تعهدات تضمینی', 1, '{2}', 0), (1, 20, '1110', 'اسناد نزد وکیل', 1, '{2}{3}', "
            "0),"
            " (1, 21, '1111', 'اسناد واگذار شده', 1, '{2}{3}', 0);"
            "INSERT INTO Tbl_Exr_DefineOperation (Company, RecNo, Id_OperationConsts, NameOperation, RNMoein,"
            " IsDefault) VALUES (1, 7, 10, 'چک غیر تجاری', 14, 1), (1, 8, 11, 'چک تضمینی', 18, 1),"
            " (1, 9, 12, 'در جریان وصول', 16, 1), (1, 10, 13, 'وصول', 12, 1), (1, 11, 14, 'برگشتی', 17, 1),"
            " (1, 12, 15, 'نزد وکیل', 20, 1), (1, 13, 26, 'تعهد تضمینی', 19, 1), (1, 14, 38, 'خرید دین', 11, "
            "1);"
            "INSERT INTO Tbl_Exr_OperationMoein (Company, Id, OperationName, RNMoein) VALUES"
            " (1, 512, 'چک', 11), (1, 517, 'غیر', 21), (1, 518, 'خرید دین', 21)"
            " ON CONFLICT (Company, Id) DO UPDATE SET RNMoein = EXCLUDED.RNMoein;"
            "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona) VALUES"
            " (1, 602, '602', 'طرف سوم'), (1, 502, '502', 'صندوقدار دو');"
            "INSERT INTO Tbl_Acc_DefineCash (Company, RecNo, CodeCash, NameCash) VALUES (1, 2, 'C02', 'صندوق "
            "دو');"
            "INSERT INTO Tbl_Acc_DefineBank (Company, RecNo, NameBank) VALUES (1, 1, 'ملت') ON CONFLICT DO "
            "NOTHING;"
            "INSERT INTO Tbl_Acc_DefineCashier (Company, RecNo, RNPersona, RefCash, NoOrder, StartDate, "
            "EndDate)"
            " VALUES (1, 2, 502, 2, 1, '1403/01/01', '1403/12/30')")));
        // Box C01's cashier kept it before the first fiscal year too, when the opening cheques came in.
        QVERIFY(fRun(
            QStringLiteral("UPDATE Tbl_Acc_DefineCashier SET StartDate = '1400/01/01' WHERE RecNo = 1")));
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
            " SELECT 1, 1, k FROM unnest(ARRAY[207, 208, 209, 210, 211, 212, 213, 214, 215, 218, 219]) k")));
        // The windows' session.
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
    }

    void cleanup()
    {
        pRestoreInstallation();
        QCOMPARE(balanceFaults(), QStringLiteral("0"));
    }

    // A cheque received, handed to a bank, bounced and given back to its drawer: its position and the ledger
    // after each step's voucher; given back, every account it touched is at zero again.
    void aChequeThroughItsSteps()
    {
        as(Treasurer);
        const QList<std::tuple<QVariantMap, QString, QString, QString>> steps{
            {receipt(), QStringLiteral("207"), QStringLiteral("D 14 601 400000, C 11 601 400000"),
             QStringLiteral("11:-400000 14:400000")},
            {toBank(), QStringLiteral("208"), QStringLiteral("D 16 11 400000, C 14 601 400000"),
             QStringLiteral("11:-400000 16:400000")},
            {outcome(210), QStringLiteral("210"), QStringLiteral("D 17 601 400000, C 16 11 400000"),
             QStringLiteral("11:-400000 17:400000")},
            {giveBack(), QStringLiteral("215"), QStringLiteral("C 17 601 400000, D 11 601 400000"),
             QString()}};
        for (const auto &[step, expectedPosition, expectedArticles, expectedLedger] : steps) {
            int recNo = 0;
            QCOMPARE(run(step, Serial, &recNo), QString());
            QCOMPARE(position(), expectedPosition);
            QCOMPARE(articles(recNo), expectedArticles);
            try {
                TransactionScope transaction;
                fExrPostDocuments({recNo}, ExrPostOptions());
                transaction.commit();
            } catch (const SqlError &e) {
                QFAIL(e.what());
            }
            QCOMPARE(ledger(), expectedLedger);
        }
    }

    // What each step's list offers is what its save takes: a cheque the list leaves out is refused with the
    // reason, whoever sends it.
    void listsAndSavesAgree_data()
    {
        QTest::addColumn<QVariantList>("before");
        QTest::addColumn<QVariantMap>("step");
        QTest::addColumn<QString>("refusal");
        const QVariantMap flag{{QStringLiteral("Flag"), true}};
        QTest::newRow("received: handed over") << QVariantList{receipt()} << toBank() << QString();
        QTest::newRow("marked no-action: kept")
            << QVariantList{receipt(), flag} << toBank() << QStringLiteral("بدون اقدام است.");
        QTest::newRow("handed over: not again") << QVariantList{receipt(), toBank()} << toParty(2)
                                                << QStringLiteral("در وضعیتی نیست که این عملیات را بپذیرد.");
        QTest::newRow("guarantee: not handed over") << QVariantList{receipt(11)} << toBank()
                                                    << QStringLiteral("تضمینی است و به عادی تبدیل نشده است.");
        QTest::newRow("guarantee: made ordinary") << QVariantList{receipt(11)} << madeOrdinary() << QString();
        QTest::newRow("made ordinary: handed over")
            << QVariantList{receipt(11), madeOrdinary()} << toParty(3) << QString();
        QTest::newRow("ordinary: not made ordinary")
            << QVariantList{receipt()} << madeOrdinary() << QStringLiteral("تضمینی نیست.");
        QTest::newRow("guarantee in another cashier's box")
            << QVariantList{receipt(11, 2)} << madeOrdinary() << QStringLiteral("در صندوق های شما نیست.");
        QTest::newRow("at the bank: collected")
            << QVariantList{receipt(), toBank()} << outcome(209) << QString();
        QTest::newRow("at the bank: not as the lawyer's") << QVariantList{receipt(), toBank()} << outcome(212)
                                                          << QStringLiteral("به این روش واگذار نشده است.");
        QTest::newRow("with a lawyer: not another's")
            << QVariantList{receipt(), toParty(3, Drawer)} << outcome(213)
            << QStringLiteral("به این دریافت کننده واگذار نشده است.");
        QTest::newRow("outcome dated before the hand-over")
            << QVariantList{receipt(), toBank(QStringLiteral("1403/03/12"))} << outcome(209)
            << QStringLiteral("پس از تاریخ سند عملیات دیگری داشته است.");
        QTest::newRow("bounced: handed over again")
            << QVariantList{receipt(), toBank(), outcome(210)}
            << toParty(4, Third, QStringLiteral("1403/03/12")) << QString();
        QTest::newRow("bounced by a third party: given back")
            << QVariantList{receipt(), toParty(2), outcome(211)} << giveBack() << QString();
        QTest::newRow("given back only to its drawer") << QVariantList{receipt()} << giveBack(Third)
                                                       << QStringLiteral("متعلق به این دریافت کننده نیست.");
        QTest::newRow("collected: not given back")
            << QVariantList{receipt(), toBank(), outcome(209)} << giveBack()
            << QStringLiteral("در وضعیتی نیست که این عملیات را بپذیرد.");
        QTest::newRow("marked no-action: not given back")
            << QVariantList{receipt(), flag} << giveBack() << QStringLiteral("بدون اقدام است.");
    }

    void listsAndSavesAgree()
    {
        QFETCH(QVariantList, before);
        QFETCH(QVariantMap, step);
        QFETCH(QString, refusal);
        QCOMPARE(path(before), QString());
        const QString was = position();
        as(Treasurer);
        const int kind = step.value(QStringLiteral("IndexDocument")).toInt();
        const QVariant party = kind == 208 || kind == 214 ? QVariant()
                               : kind == 209 || kind == 210
                                   ? step.value(QStringLiteral("RNAccountBank_Formal"))
                                   : step.value(QStringLiteral("RNPersona"));
        QCOMPARE(offered(kind, party, step.value(QStringLiteral("DocumentDate")).toString()),
                 refusal.isEmpty() ? QStringLiteral("1") : QStringLiteral("0"));
        const QString error = run(step);
        QVERIFY2(refusal.isEmpty() ? error.isEmpty() : error.contains(refusal), qPrintable(error));
        QCOMPARE(position(), refusal.isEmpty() ? QString::number(kind) : was);
    }

    // Every step's articles balance: those the steps leave one-sided get their counter line. A collection
    // brings the cheque's amount into the bank account it reaches.
    void articlesOfEachStep_data()
    {
        QTest::addColumn<QVariantList>("before");
        QTest::addColumn<QVariantMap>("step");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("bank");
        const QVariantList atBank{receipt(), toBank()};
        QTest::newRow("to a third party") << QVariantList{receipt()} << toParty(2)
                                          << QStringLiteral("D 21 602 400000, C 14 601 400000") << QString();
        QTest::newRow("to a lawyer") << QVariantList{receipt()} << toParty(3)
                                     << QStringLiteral("D 20 602 400000, C 14 601 400000") << QString();
        QTest::newRow("to a debt buyer") << QVariantList{receipt()} << toParty(4)
                                         << QStringLiteral("D 21 602 400000, C 14 601 400000") << QString();
        QTest::newRow("collected by the bank")
            << atBank << outcome(209) << QStringLiteral("D 12 11 400000, C 16 11 400000")
            << QStringLiteral("400000");
        QTest::newRow("back from a third party")
            << QVariantList{receipt(), toParty(2)} << outcome(211)
            << QStringLiteral("D 17 601 400000, C 21 602 400000") << QString();
        QTest::newRow("collected by the lawyer")
            << QVariantList{receipt(), toParty(3)} << outcome(212)
            << QStringLiteral("D 12 11 400000, C 20 602 400000") << QStringLiteral("400000");
        QTest::newRow("back from the lawyer")
            << QVariantList{receipt(), toParty(3)} << outcome(213)
            << QStringLiteral("D 17 601 400000, C 20 602 400000") << QString();
        QTest::newRow("collected by the debt buyer")
            << QVariantList{receipt(), toParty(4)} << outcome(218)
            << QStringLiteral("D 11 602 400000, C 21 602 400000") << QString();
        QTest::newRow("back from the debt buyer")
            << QVariantList{receipt(), toParty(4)} << outcome(219)
            << QStringLiteral("D 17 601 400000, C 21 602 400000") << QString();
        QTest::newRow("guarantee made commercial")
            << QVariantList{receipt(11)} << madeOrdinary(0)
            << QStringLiteral("C 18 601 400000, D 19 601 400000, D 14 601 400000, C 11 601 400000")
            << QString();
        QTest::newRow("bounced cheque handed over again")
            << QVariantList{receipt(), toBank(), outcome(210)}
            << toParty(2, Third, QStringLiteral("1403/03/12"))
            << QStringLiteral("D 21 602 400000, C 17 601 400000") << QString();
        QTest::newRow("guarantee given back")
            << QVariantList{receipt(11)} << giveBack() << QStringLiteral("C 18 601 400000, D 19 601 400000")
            << QString();
        QTest::newRow("made ordinary, given back")
            << QVariantList{receipt(11), madeOrdinary(1)} << giveBack()
            << QStringLiteral("C 14 601 400000, D 11 601 400000") << QString();
    }

    void articlesOfEachStep()
    {
        QFETCH(QVariantList, before);
        QFETCH(QVariantMap, step);
        QFETCH(QString, expected);
        QFETCH(QString, bank);
        QCOMPARE(path(before), QString());
        int recNo = 0;
        QCOMPARE(run(step, Serial, &recNo), QString());
        QCOMPARE(articles(recNo), expected);
        QCOMPARE(
            fValue(QStringLiteral("SELECT IndexState FROM Tbl_Exr_HeadDocument WHERE RecNo = ?"), {recNo}),
            QStringLiteral("3"));
        QCOMPARE(
            fValue(QStringLiteral("SELECT Movement::numeric(19,0) FROM Exr.Tbl_KeptBalance WHERE IsBank = 1 "
                                  "AND RefAccount = ?"),
                   {Bank}),
            bank);
    }

    // Each later step recorded in the instrument window laid out for it, from the treasury's first user: the
    // header's choices give the document's kind, a typed serial fills its row from the step's list only, and
    // the saved document moves the cheque and, posted with the earlier ones, the ledger.
    void stepsFromTheWindow_data()
    {
        QTest::addColumn<QVariantList>("before");
        QTest::addColumn<int>("window"); // 0 outcomes, 1 guarantee made ordinary, 2 return
        QTest::addColumn<int>("way");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<int>("party");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("balances");
        const QVariantList atBank{receipt(), toBank()};
        QTest::newRow("collected by the bank")
            << atBank << 0 << 1 << 1 << Bank << 209 << QStringLiteral("D 12 11 400000, C 16 11 400000")
            << QStringLiteral("11:-400000 12:400000");
        QTest::newRow("bounced by the bank")
            << atBank << 0 << 1 << 2 << Bank << 210 << QStringLiteral("D 17 601 400000, C 16 11 400000")
            << QStringLiteral("11:-400000 17:400000");
        // A third party only gives cheques back.
        QTest::newRow("back from a third party")
            << QVariantList{receipt(), toParty(2)} << 0 << 2 << 1 << Third << 211
            << QStringLiteral("D 17 601 400000, C 21 602 400000") << QStringLiteral("11:-400000 17:400000");
        QTest::newRow("collected by the lawyer")
            << QVariantList{receipt(), toParty(3)} << 0 << 3 << 1 << Third << 212
            << QStringLiteral("D 12 11 400000, C 20 602 400000") << QStringLiteral("11:-400000 12:400000");
        QTest::newRow("back from the lawyer")
            << QVariantList{receipt(), toParty(3)} << 0 << 3 << 2 << Third << 213
            << QStringLiteral("D 17 601 400000, C 20 602 400000") << QStringLiteral("11:-400000 17:400000");
        QTest::newRow("collected by the debt buyer")
            << QVariantList{receipt(), toParty(4)} << 0 << 4 << 1 << Third << 218
            << QStringLiteral("D 11 602 400000, C 21 602 400000") << QString();
        QTest::newRow("back from the debt buyer")
            << QVariantList{receipt(), toParty(4)} << 0 << 4 << 2 << Third << 219
            << QStringLiteral("D 17 601 400000, C 21 602 400000") << QStringLiteral("11:-400000 17:400000");
        QTest::newRow("guarantee made commercial")
            << QVariantList{receipt(11)} << 1 << 0 << 0 << 0 << 214
            << QStringLiteral("C 18 601 400000, D 19 601 400000, D 14 601 400000, C 11 601 400000")
            << QStringLiteral("11:-400000 14:400000");
        QTest::newRow("given back to its drawer")
            << QVariantList{receipt()} << 2 << 0 << 0 << Drawer << 215
            << QStringLiteral("C 14 601 400000, D 11 601 400000") << QString();
    }

    void stepsFromTheWindow()
    {
        QFETCH(QVariantList, before);
        QFETCH(int, window);
        QFETCH(int, way);
        QFETCH(int, outcome);
        QFETCH(int, party);
        QFETCH(int, kind);
        QFETCH(QString, expected);
        QFETCH(QString, balances);
        QCOMPARE(path(before), QString());
        QCOMPARE(path({receipt()}, 1002), QString());
        as(Treasurer);
        ScriptedResponder::clear();
        TForm_Exr_Instrument form;
        QVERIFY(form.pManageForm(window == 0   ? fExrRecoveryChequeKind()
                                 : window == 1 ? fExrChangeReceiptChequeKind()
                                               : fExrVeerReceiptChequeKind()));
        form.show();
        // Making guarantees ordinary prints nothing.
        QCOMPARE(form.AclPrintPreview->isVisible(), window != 1);
        form.AclNew->trigger();
        QVERIFY2(form.AclOk->isEnabled(), qPrintable(fShownMessages().join(u'|')));
        form.MyEdit_DocumentDate->setText(QStringLiteral("1403/03/10"));
        if (window != 2) form.vWays->button(way)->click();
        if (window == 0) {
            QVERIFY(form.vOutcomes->button(outcome)->isEnabled() || outcome == 1);
            form.vOutcomes->button(outcome)->click();
        }
        QCOMPARE(form.fIndexDocument(), kind);
        if (party) form.pSetFormal(party);
        QCOMPARE(form.Panel_Cash->isVisibleTo(&form),
                 kind == 210 || kind == 211 || kind == 213 || kind == 219);
        if (form.Panel_Cash->isVisibleTo(&form)) {
            form.MyEdit_CodeCash->setText(QStringLiteral("C01"));
            form.pFindCash();
        }
        if (form.Panel_Account->isVisibleTo(&form)) form.pSetAccount(Bank);
        const auto type = [&](const QString &field, const QVariant &value) { pTypeCell(form, field, value); };
        // The other cheque is still in the box: no step but the return or a hand-over offers it.
        type(QStringLiteral("Serial"), 1002);
        QCOMPARE(form.ADO_Exportation.asString(QStringLiteral("Rial")).isEmpty(), kind != 215);
        type(QStringLiteral("Serial"), Serial);
        QCOMPARE(form.ADO_Exportation.value(QStringLiteral("Rial")).toDouble(), 400000.0);
        if (kind == 214) type(QStringLiteral("Date"), QStringLiteral("1403/10/01"));
        form.AclOk->trigger();
        QVERIFY2(!form.AclOk->isEnabled(), qPrintable(fShownMessages().join(u'|')));
        QCOMPARE(fValue(QStringLiteral("SELECT IndexDocument FROM Tbl_Exr_HeadDocument WHERE RecNo = ?"),
                        {form.vRecNo}),
                 QString::number(kind));
        QCOMPARE(position(), QString::number(kind));
        QCOMPARE(position(1002), QStringLiteral("207"));
        QCOMPARE(articles(form.vRecNo), expected);
        if (kind == 214)
            QCOMPARE(fValue(QStringLiteral("SELECT DueDate FROM Exr.Fun_ReceivedCheques(1, 0, ?)"), {Serial}),
                     QStringLiteral("1403/10/01"));
        // The window opens again on the document as saved.
        TForm_Exr_Instrument again;
        QVERIFY(again.pManageForm(form.vKind));
        QCOMPARE(again.vRecNo, form.vRecNo);
        QCOMPARE(again.fIndexDocument(), kind);
        QCOMPARE(again.ADO_Exportation.recordCount(), 1);
        QCOMPARE(again.Panel_Account->isVisibleTo(&again), kind == 212);
        if (kind == 212) QCOMPARE(again.MyEdit_CodeAccount->text(), QStringLiteral("B01"));
        pRestoreInstallation();
        QCOMPARE(
            remove(fValue(QStringLiteral("SELECT RefRecNo FROM Tbl_Exr_DetailDocument WHERE Serial = 1002"))
                       .toInt()),
            QString());
        postAll();
        QCOMPARE(ledger(), balances);
    }

    // Two treasurers record the bank's collection of one cheque at the same moment: the second save waits for
    // the first and is refused, and the cheque is collected once.
    void twoSessionsCollectOneCheque()
    {
        QCOMPARE(path({receipt(), toBank()}), QString());
        const QString handOver =
            fValue(QStringLiteral("SELECT AdvertRecNo FROM Exr.Fun_ReceivedCheques(1, 0, ?)"), {Serial});
        const QString collect =
            QStringLiteral("SELECT RecNo FROM Exr.SP_SaveDocument(1, '%1'::jsonb, '[%2]'::jsonb, "
                           "NULL)")
                .arg(jsonRow(outcome(209)),
                     jsonRow(chequeLine(Serial, {{QStringLiteral("AdvertRecNo"), handOver.toInt()}})));
        const ConnectionTarget base = TestDatabase::fInstallationTarget();
        ConnectionTarget first = base;
        first.UserName = fRoleName(1, Treasurer);
        first.Password = Password;
        QCOMPARE(fOpenConnection(QStringLiteral("TreasurerA"), first), QString());
        QSqlDatabase a = QSqlDatabase::database(QStringLiteral("TreasurerA"), false);
        QVERIFY(fExecText(a, QStringLiteral("BEGIN")).ok());
        {
            const PgResult savedA = fExecText(a, collect);
            QVERIFY2(savedA.ok(), qPrintable(savedA.error()));
        }
        std::atomic<bool> finished = false;
        QString errorB;
        std::thread treasurerB([&] {
            ConnectionTarget second = base;
            second.UserName = fRoleName(1, Treasurer2);
            second.Password = Password;
            errorB = fOpenConnection(QStringLiteral("TreasurerB"), second);
            if (errorB.isEmpty()) {
                const QSqlDatabase b = QSqlDatabase::database(QStringLiteral("TreasurerB"), false);
                fExecText(b, QStringLiteral("BEGIN"));
                const PgResult savedB = fExecText(b, collect);
                errorB = savedB.ok() ? QStringLiteral("saved") : savedB.error();
                fExecText(b, savedB.ok() ? QStringLiteral("COMMIT") : QStringLiteral("ROLLBACK"));
            }
            pRemoveConnection(QStringLiteral("TreasurerB"));
            finished = true;
        });
        QTest::qWait(500);
        QVERIFY(!finished);
        QVERIFY(fExecText(a, QStringLiteral("COMMIT")).ok());
        treasurerB.join();
        a = QSqlDatabase();
        pRemoveConnection(QStringLiteral("TreasurerA"));
        QVERIFY2(
            errorB.contains(QStringLiteral("چک با شماره سریال \" 1001 \" در عملیات بعدی استفاده شده است.")),
            qPrintable(errorB));
        QCOMPARE(
            fValue(QStringLiteral("SELECT count(*) FROM Tbl_Exr_HeadDocument WHERE IndexDocument = 209")),
            QStringLiteral("1"));
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT Movement::numeric(19,0) FROM Exr.Tbl_KeptBalance WHERE IsBank = 1")),
                 QStringLiteral("400000"));
    }

    // One treasurer marks a cheque for no action while another hands it to the bank: the hand-over waits for
    // the mark and is refused, so a marked cheque never leaves the box.
    void markAndHandOverAtOnce()
    {
        QCOMPARE(path({receipt()}), QString());
        const QString line =
            fValue(QStringLiteral("SELECT AdvertRecNo FROM Exr.Fun_ReceivedCheques(1, 0, ?)"), {Serial});
        const ConnectionTarget base = TestDatabase::fInstallationTarget();
        ConnectionTarget first = base;
        first.UserName = fRoleName(1, Treasurer);
        first.Password = Password;
        QCOMPARE(fOpenConnection(QStringLiteral("TreasurerA"), first), QString());
        QSqlDatabase a = QSqlDatabase::database(QStringLiteral("TreasurerA"), false);
        QVERIFY(fExecText(a, QStringLiteral("BEGIN")).ok());
        {
            const PgResult marked =
                fExecText(a, QStringLiteral("SELECT Exr.SP_SetChequeNoAction(1, %1, true)").arg(line));
            QVERIFY2(marked.ok(), qPrintable(marked.error()));
        }
        std::atomic<bool> finished = false;
        QString errorB;
        std::thread treasurerB([&] {
            ConnectionTarget second = base;
            second.UserName = fRoleName(1, Treasurer2);
            second.Password = Password;
            errorB = fOpenConnection(QStringLiteral("TreasurerB"), second);
            if (errorB.isEmpty()) {
                const QSqlDatabase b = QSqlDatabase::database(QStringLiteral("TreasurerB"), false);
                fExecText(b, QStringLiteral("BEGIN"));
                const PgResult saved = fExecText(
                    b, QStringLiteral(
                           "SELECT RecNo FROM Exr.SP_SaveDocument(1, '%1'::jsonb, '[%2]'::jsonb, NULL)")
                           .arg(jsonRow(toBank()), jsonRow(chequeLine(Serial))));
                errorB = saved.ok() ? QStringLiteral("saved") : saved.error();
                fExecText(b, saved.ok() ? QStringLiteral("COMMIT") : QStringLiteral("ROLLBACK"));
            }
            pRemoveConnection(QStringLiteral("TreasurerB"));
            finished = true;
        });
        // The hand-over waits for the mark's lock on the cheque.
        const bool waiting = fAwaitLockWait([&] { return finished.load(); });
        QVERIFY(waiting);
        QVERIFY(fExecText(a, QStringLiteral("COMMIT")).ok());
        treasurerB.join();
        a = QSqlDatabase();
        pRemoveConnection(QStringLiteral("TreasurerA"));
        QVERIFY2(errorB != QStringLiteral("saved"), qPrintable(errorB));
        QCOMPARE(position(), QStringLiteral("207"));
        QCOMPARE(fValue(QStringLiteral("SELECT Stagnant FROM Exr.Fun_ReceivedCheques(1, 0, ?)"), {Serial}),
                 QStringLiteral("1"));
    }

    // A cheque received without a series has the empty one: a step naming no series finds it, one naming the
    // series "0" names another cheque.
    void chequeWithoutSeries()
    {
        QVariantMap line = receiptLine(1003, 9);
        line.remove(QStringLiteral("Series"));
        QVariantMap header = receipt();
        header.remove(QStringLiteral("Operation"));
        QCOMPARE(save(header, {line}), QString());
        QCOMPARE(fValue(QStringLiteral("SELECT '[' || Series || ']' FROM Tbl_Exr_DetailDocument")),
                 QStringLiteral("[]"));
        as(Treasurer);
        QVERIFY(save(toBank(), {chequeLine(1003, {{QStringLiteral("Series"), QStringLiteral("0")}})})
                    .contains(QStringLiteral("چک با شماره سریال \" 1003 \" دریافت نشده است.")));
        line = chequeLine(1003);
        line.remove(QStringLiteral("Series"));
        QCOMPARE(save(toBank(), {line}), QString());
        QCOMPARE(position(1003), QStringLiteral("208"));
    }

    // Entering the rows of a step asks, in turn, for each part of the header its kind needs.
    void rowsAskForTheHeader_data()
    {
        QTest::addColumn<int>("window");
        QTest::addColumn<int>("way");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QStringList>("asked");
        const QString party = QStringLiteral("دریافت کننده را وارد کنید.");
        QTest::newRow("hand-over") << 208 << 2 << 0 << QStringList{party};
        QTest::newRow("collected by the lawyer")
            << 209 << 3 << 1 << QStringList{party, QStringLiteral("حساب بانکی را مشخص کنید.")};
        QTest::newRow("back from the lawyer")
            << 209 << 3 << 2 << QStringList{party, QStringLiteral("صندوق را مشخص کنید.")};
        QTest::newRow("given back to its drawer") << 215 << 0 << 0 << QStringList{party};
    }

    void rowsAskForTheHeader()
    {
        QFETCH(int, window);
        QFETCH(int, way);
        QFETCH(int, outcome);
        QFETCH(QStringList, asked);
        as(Treasurer);
        TForm_Exr_Instrument form;
        QVERIFY(form.pManageForm(window == 208   ? fExrTransferChequeKind()
                                 : window == 209 ? fExrRecoveryChequeKind()
                                                 : fExrVeerReceiptChequeKind()));
        form.show();
        form.AclNew->trigger();
        form.MyEdit_DocumentDate->setText(QStringLiteral("1403/03/10"));
        if (way) form.vWays->button(way)->click();
        if (outcome) form.vOutcomes->button(outcome)->click();
        const auto enterRows = [&form] {
            ScriptedResponder::clear();
            QFocusEvent focus(QEvent::FocusIn);
            QApplication::sendEvent(form.MyDBGrid_Exportation, &focus);
            return fShownMessages();
        };
        for (int i = 0; i < asked.size(); ++i) {
            QCOMPARE(enterRows(), QStringList{asked[i]});
            if (i == 0) {
                form.pSetFormal(window == 215 ? Drawer : Third);
            } else if (form.Panel_Cash->isVisibleTo(&form)) {
                form.MyEdit_CodeCash->setText(QStringLiteral("C01"));
                form.pFindCash();
            } else {
                form.pSetAccount(Bank);
            }
        }
        QCOMPARE(enterRows(), QStringList());
    }

    // A hand-over's and an outcome's line says what it is for: without a description of its own it takes
    // the cheque's latest one, and with none at all it is refused.
    void stepLinesDescribed_data()
    {
        QTest::addColumn<QString>("receiptDes");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("the cheque's")
            << QStringLiteral("بابت فاکتور") << QStringLiteral("بابت فاکتور") << QString();
        QTest::newRow("none") << QString() << QString() << QStringLiteral("شرح را وارد کنید.");
    }

    void stepLinesDescribed()
    {
        QFETCH(QString, receiptDes);
        QFETCH(QString, stored);
        QFETCH(QString, refusal);
        QVariantMap line = receiptLine(1004, 9);
        line.insert(QStringLiteral("Des"), receiptDes);
        QCOMPARE(save(receipt(), {line}), QString());
        as(Treasurer);
        int recNo = 0;
        const QString result =
            save(toBank(), {chequeLine(1004, {{QStringLiteral("Des"), QString()}})}, &recNo);
        QVERIFY2(refusal.isEmpty() ? result.isEmpty() : result.contains(refusal), qPrintable(result));
        if (refusal.isEmpty())
            QCOMPARE(
                fValue(QStringLiteral("SELECT Des FROM Tbl_Exr_DetailDocument WHERE RefRecNo = ?"), {recNo}),
                stored);
        QCOMPARE(position(1004), refusal.isEmpty() ? QStringLiteral("208") : QStringLiteral("207"));
    }

    // A document whose cheque a later step took keeps that cheque as the step found it: it cannot be deleted,
    // lose or change that line, or change its date or party; its other lines can still change. Deleting the
    // later step gives the cheque its earlier position back.
    void laterStepsHoldEarlierDocuments()
    {
        QCOMPARE(path({receipt()}), QString());
        QCOMPARE(path({receipt()}, 1002), QString());
        as(Treasurer);
        int handOver = 0, collection = 0;
        QCOMPARE(save(toBank(), {chequeLine(Serial), chequeLine(1002)}, &handOver), QString());
        QCOMPARE(save(outcome(209), {chequeLine(Serial)}, &collection), QString());
        const auto stored = [&](qint64 serial, const QString &des) {
            QVariantMap line = chequeLine(serial, {{QStringLiteral("Des"), des}});
            for (const QString &column :
                 {QStringLiteral("DRecNo"), QStringLiteral("Num"), QStringLiteral("RateValuta"),
                  QStringLiteral("Rial"), QStringLiteral("Date"), QStringLiteral("AdvertRecNo"),
                  QStringLiteral("DRNValuta")})
                line.insert(column, fValue(QStringLiteral("SELECT %1 FROM Tbl_Exr_DetailDocument WHERE "
                                                          "RefRecNo = ? AND Serial = ?")
                                               .arg(column),
                                           {handOver, serial}));
            return line;
        };
        QVariantMap header = toBank();
        header.insert(QStringLiteral("RecNo"), handOver);
        const QString used = QStringLiteral("چک با شماره سریال \" 1001 \" در عملیات بعدی استفاده شده است.");
        QVERIFY(save(header, {stored(1002, QStringLiteral("بابت"))}).contains(used));
        QVariantMap moved = toBank(QStringLiteral("1403/03/07"));
        moved.insert(QStringLiteral("RecNo"), handOver);
        QVERIFY(save(moved, {stored(Serial, QStringLiteral("بابت")), stored(1002, QStringLiteral("بابت"))})
                    .contains(QStringLiteral("یکی از چکها در عملیات بعدی استفاده شده است.")));
        QVERIFY(remove(handOver).contains(QStringLiteral("یکی از چکها در عملیات بعدی استفاده شده است.")));
        QCOMPARE(
            save(header, {stored(Serial, QStringLiteral("بابت")), stored(1002, QStringLiteral("شرح نو"))}),
            QString());
        QCOMPARE(position(), QStringLiteral("209"));
        QCOMPARE(remove(collection), QString());
        QCOMPARE(position(), QStringLiteral("208"));
        QCOMPARE(remove(handOver), QString());
        QCOMPARE(position() + position(1002), QStringLiteral("207207"));
    }

    // The no-action mark: only its own function under right 256 writes it, on the cheque's latest line; a
    // marked cheque leaves the hand-over list and comes back when the mark is cleared.
    void noActionMark()
    {
        QCOMPARE(path({receipt()}), QString());
        const int line =
            fValue(QStringLiteral("SELECT AdvertRecNo FROM Exr.Fun_ReceivedCheques(1, 0, ?)"), {Serial})
                .toInt();
        const auto mark = [&](bool on) {
            QSqlQuery q(QSqlDatabase::database(Connection::Main, false));
            q.prepare(QStringLiteral("SELECT Exr.SP_SetChequeNoAction(1, ?, ?)"));
            q.addBindValue(line);
            q.addBindValue(on);
            return q.exec() ? QString() : q.lastError().text();
        };
        as(Clerk);
        QVERIFY(mark(true).contains(QStringLiteral("کاربر اجازه اين عمل را ندارد")));
        as(Treasurer);
        QCOMPARE(mark(true), QString());
        QCOMPARE(fValue(QStringLiteral("SELECT Stagnant FROM Exr.Fun_NoActionCheques(1) WHERE Serial = ?"),
                        {Serial}),
                 QStringLiteral("1"));
        QCOMPARE(offered(208, QVariant(), QStringLiteral("1403/03/02")), QStringLiteral("0"));
        QCOMPARE(mark(false), QString());
        QCOMPARE(offered(208, QVariant(), QStringLiteral("1403/03/02")), QStringLiteral("1"));
        QCOMPARE(run(toBank()), QString());
        QVERIFY(mark(true).contains(QStringLiteral("در عملیات بعدی استفاده شده است.")));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Exr.Fun_NoActionCheques(1)")),
                 QStringLiteral("0"));
    }

    // The no-action window marks the row the edit began on, and only it; a cheque another session handed
    // over after the list was read is refused and keeps no mark.
    void noActionWindow()
    {
        QVariantMap kept = receipt();
        kept.insert(QStringLiteral("RNCashier"), 2);
        QCOMPARE(path({kept}), QString());
        QCOMPARE(path({receipt()}, 1002), QString());
        as(Treasurer);
        ScriptedResponder::clear();
        TForm_Exr_StagnantCheque form;
        form.show();
        QCOMPARE(form.ADO_DefineCheque->recordCount(), 2);
        QVERIFY(form.ADO_DefineCheque->locate({QStringLiteral("Serial")}, {Serial}));
        QCOMPARE(form.ADO_DefineCheque->asString(QStringLiteral("NameCashier")),
                 QStringLiteral("صندوقدار دو"));
        const auto markRow = [&](qint64 serial) {
            QVERIFY(form.ADO_DefineCheque->locate({QStringLiteral("Serial")}, {serial}));
            form.AclEdit->trigger();
            QVERIFY(form.AclOk->isEnabled());
            form.CheckBox_Stagnant->setChecked(true);
        };
        markRow(1002);
        // Meanwhile the cheque goes to the bank.
        QCOMPARE(run(toBank(), 1002), QString());
        form.AclOk->trigger();
        QVERIFY2(fShownMessages().join(u'|').contains(
                     QStringLiteral("چک با شماره سریال \" 1002 \" در عملیات بعدی استفاده شده است.")),
                 qPrintable(fShownMessages().join(u'|')));
        form.AclUndo->trigger();
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Exr_DetailDocument WHERE Stagnant = 1")),
                 QStringLiteral("0"));
        markRow(Serial);
        form.AclOk->trigger();
        QVERIFY2(!form.AclOk->isEnabled(), qPrintable(fShownMessages().join(u'|')));
        QCOMPARE(fValue(QStringLiteral("SELECT string_agg(Serial || ':' || Stagnant, ' ' ORDER BY DRecNo)"
                                       " FROM Tbl_Exr_DetailDocument")),
                 QStringLiteral("1001:1 1002:0 1002:0"));
        // The list is read again: the handed-over cheque has left it, the marked one shows its mark.
        QCOMPARE(form.ADO_DefineCheque->recordCount(), 1);
        QCOMPARE(form.ADO_DefineCheque->value(QStringLiteral("Stagnant")).toInt(), 1);
        QCOMPARE(offered(208, QVariant(), QStringLiteral("1403/03/02")), QStringLiteral("0"));
        // Clearing the mark offers the cheque again.
        form.AclEdit->trigger();
        form.CheckBox_Stagnant->setChecked(false);
        form.AclOk->trigger();
        QCOMPARE(offered(208, QVariant(), QStringLiteral("1403/03/02")), QStringLiteral("1"));
    }

    // Opening cheques: one in the box and one with a bank, each its own receipt with no articles (the bank's
    // with its hand-over); later steps take them as any other cheque, and a cheque a later step took can no
    // longer be deleted.
    void openingCheques()
    {
        as(Treasurer);
        int inBox = 0, atBank = 0;
        QCOMPARE(saveOpening(openingRow(2001), &inBox), QString());
        QCOMPARE(saveOpening(openingAtBank(2002), &atBank), QString());
        QCOMPARE(
            fValue(QStringLiteral("SELECT string_agg(IndexDocument || ':' || Established || Accounting, ' '"
                                  " ORDER BY RecNo) FROM Tbl_Exr_HeadDocument")),
            QStringLiteral("207:10 207:10 208:10"));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Exr_DetailAccounting")),
                 QStringLiteral("0"));
        QCOMPARE(position(2001) + position(2002), QStringLiteral("207208"));
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT string_agg(Serial || ' ' || NameNow || ' ' || coalesce(CodeAccount, '-')"
                     " || ' ' || coalesce(TransferDate, '-') || ' ' || Rial::numeric(19,0), ', '"
                     " ORDER BY Serial) FROM Exr.Fun_OpeningCheques(1)")),
                 QStringLiteral("2001 نزد صندوق - - 500000, 2002 واگذار به بانک B01 1402/12/01 500000"));
        // A cheque with a bank cannot be changed here; one in the box can.
        QVariantMap edited = openingAtBank(2002);
        edited.insert(QStringLiteral("recno"), atBank);
        edited.insert(
            QStringLiteral("drecno"),
            fValue(QStringLiteral("SELECT DRecNo FROM Tbl_Exr_DetailDocument WHERE RefRecNo = ?"), {atBank}));
        QVERIFY(saveOpening(edited).contains(QStringLiteral("شما قادر به اصلاح این نوع واگذاری نمی باشید")));
        edited = openingRow(2001, {{QStringLiteral("num"), 600000}, {QStringLiteral("recno"), inBox}});
        edited.insert(
            QStringLiteral("drecno"),
            fValue(QStringLiteral("SELECT DRecNo FROM Tbl_Exr_DetailDocument WHERE RefRecNo = ?"), {inBox}));
        QCOMPARE(saveOpening(edited), QString());
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT Rial::numeric(19,0) FROM Exr.Fun_OpeningCheques(1) WHERE Serial = 2001")),
                 QStringLiteral("600000"));
        // The bank collects the one, the other goes to the bank in the year.
        int collection = 0;
        QCOMPARE(save(outcome(209), {chequeLine(2002)}, &collection), QString());
        QCOMPARE(save(toBank(), {chequeLine(2001)}), QString());
        QCOMPARE(position(2001) + position(2002), QStringLiteral("208209"));
        const auto removeOpening = [](int recNo) {
            QSqlQuery q(QSqlDatabase::database(Connection::Main, false));
            q.prepare(QStringLiteral("SELECT Exr.SP_DeleteOpeningCheque(1, ?)"));
            q.addBindValue(recNo);
            return q.exec() ? QString() : q.lastError().text();
        };
        QVERIFY(removeOpening(atBank).contains(QStringLiteral("چک در عملیات بعدی استفاده شده است.")));
        QCOMPARE(remove(collection), QString());
        QCOMPARE(removeOpening(atBank), QString());
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Exr_DetailDocument WHERE Serial = 2002")),
                 QStringLiteral("0"));
    }

    void openingRefusals_data()
    {
        QTest::addColumn<int>("user");
        QTest::addColumn<QVariantMap>("row");
        QTest::addColumn<QString>("refusal");
        const auto with = [](const QVariantMap &more) { return openingRow(2001, more); };
        QTest::newRow("received inside a fiscal year")
            << int(Treasurer) << with({{QStringLiteral("documentdate"), QStringLiteral("1403/01/15")}})
            << QStringLiteral("تاریخ رسید نباید در بازه سالهای مالی باشد");
        QVariantMap handed = openingAtBank(2001);
        handed.insert(QStringLiteral("transferdate"), QStringLiteral("1403/01/10"));
        QTest::newRow("handed over inside a fiscal year")
            << int(Treasurer) << handed << QStringLiteral("تاریخ واگزاری نباید در بازه سالهای مالی باشد");
        QTest::newRow("received before")
            << int(Treasurer) << openingRow(Serial, {{QStringLiteral("documentno"), 1}})
            << QStringLiteral(" چکهای با شماره سریال ,1001 تکراری است ");
        handed = openingAtBank(2001);
        handed.insert(QStringLiteral("id_operationconsts"), 11);
        handed.insert(QStringLiteral("rnmoein"), 18);
        QTest::newRow("a guarantee cheque with a bank")
            << int(Treasurer) << handed << QStringLiteral("کد معین را وارد کنید.");
        QTest::newRow("due on the receipt date")
            << int(Treasurer) << with({{QStringLiteral("date"), QStringLiteral("1402/11/01")}})
            << QStringLiteral("تاریخ چک باید از تاریخ رسید بزرگتر باشد.");
        handed = openingAtBank(2001);
        handed.insert(QStringLiteral("drnvaluta"), 802);
        QTest::newRow("a bank account in another currency")
            << int(Treasurer) << handed << QStringLiteral("دریافت کننده نامعتبر است.");
        QTest::newRow("a box the user does not keep")
            << int(Treasurer) << with({{QStringLiteral("rncash"), 2}})
            << QStringLiteral("صـــــــنـــــدوق نامعتبر مي باشد.");
        QTest::newRow("without the right")
            << int(Clerk) << openingRow(2001) << QStringLiteral("کاربر اجازه اين عمل را ندارد");
    }

    void openingRefusals()
    {
        QFETCH(int, user);
        QFETCH(QVariantMap, row);
        QFETCH(QString, refusal);
        QCOMPARE(path({receipt()}), QString());
        as(user);
        const QString error = saveOpening(row);
        QVERIFY2(error.contains(refusal), qPrintable(error));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Exr_HeadDocument WHERE Established = 1")),
                 QStringLiteral("0"));
    }

    // The opening window saves a cheque with a bank as typed, totals the rows, and refuses to change it.
    void openingWindow()
    {
        as(Treasurer);
        QCOMPARE(saveOpening(openingRow(2001)), QString());
        ScriptedResponder::clear();
        TForm_Exr_PitchReceiptCheque form;
        form.show();
        QCOMPARE(form.ADO_Exportation->recordCount(), 1);
        form.AclNew->trigger();
        QVERIFY2(form.AclOk->isEnabled(), qPrintable(fShownMessages().join(u'|')));
        // A new row is in the box, in the company's currency.
        QCOMPARE(form.fIndexNow(), 1);
        QVERIFY(form.ComboBox_Valuta->currentIndex() >= 0);
        // Choosing the base currency sets the rate 1.
        form.MyEdit_RateValuta->setText(QStringLiteral("3"));
        form.ComboBox_Valuta->setCurrentIndex(-1);
        form.ComboBox_Valuta->setCurrentIndex(
            form.ComboBox_Valuta->findData(fValue(QStringLiteral("SELECT dbo.Fun_Acc_BaseValuta(1)")).toInt()));
        QCOMPARE(form.MyEdit_RateValuta->text(), QStringLiteral("1"));
        form.MyEdit_DocumentNo->setText(QStringLiteral("7"));
        form.MyEdit_DocumentDate->setText(QStringLiteral("1402/10/05"));
        form.ComboBox_Now->setCurrentIndex(form.ComboBox_Now->findData(3));
        form.MyEdit_CodeCash->setText(QStringLiteral("C01"));
        form.MyEdit_CodeFormal->setText(QStringLiteral("601"));
        form.MyEdit_CodeAccount->setText(QStringLiteral("B01"));
        form.MyEdit_TransferDate->setText(QStringLiteral("1402/12/20"));
        form.ComboBox_Operation->setCurrentIndex(form.ComboBox_Operation->findData(QStringLiteral("9:14")));
        form.ComboBox_Bank->setCurrentIndex(0);
        form.MyEdit_Serial->setText(QStringLiteral("2005"));
        form.MyEdit_Date->setText(QStringLiteral("1403/04/01"));
        form.MyEdit_Num->setText(QStringLiteral("250000"));
        form.AclOk->trigger();
        QVERIFY2(!form.AclOk->isEnabled(), qPrintable(fShownMessages().join(u'|')));
        QCOMPARE(position(2005), QStringLiteral("208"));
        QCOMPARE(fValue(QStringLiteral("SELECT Holder FROM Exr.Fun_ReceivedCheques(1, 0, 2005)")),
                 QString::number(Bank));
        QCOMPARE(form.ADO_Exportation->recordCount(), 2);
        QCOMPARE(form.ADO_Exportation->value(QStringLiteral("Serial")).toLongLong(), 2005);
        QTRY_VERIFY(form.Label_SumRial->text().endsWith(QStringLiteral("750,000")));
        form.AclEdit->trigger();
        QVERIFY(!form.AclOk->isEnabled());
        QVERIFY(fShownMessages().join(u'|').contains(
            QStringLiteral("شما قادر به اصلاح این نوع واگذاری نمی باشید")));
        // Its print ships with it.
        ReportEngine report;
        QString templateError;
        QVERIFY2(report.loadTemplate(QStringLiteral("Rep_Exr_PitchReceiptCheque"), &templateError),
                 qPrintable(templateError));
        // Deleting it takes its hand-over too.
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        form.AclDelete->trigger();
        QVERIFY2(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Exr_DetailDocument WHERE Serial = 2005")) ==
                     QStringLiteral("0"),
                 qPrintable(ScriptedResponder::shown().last().answer + fShownMessages().join(u'|')));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Exr_DetailDocument WHERE Serial = 2005")),
                 QStringLiteral("0"));
        QCOMPARE(form.ADO_Exportation->recordCount(), 1);
    }

    // Each step's cheque list reads the step's typed list: the outcome's shows the handed-over cheque with
    // the way and its holder, the hand-over's the one still in the box, which goes into a row of the window.
    void chequeListsOfTheSteps()
    {
        QCOMPARE(path({receipt(), toBank()}), QString());
        QCOMPARE(path({receipt()}, 1002), QString());
        as(Treasurer);
        const auto list = [](const ExrInstrumentKind &kind, int document, int party) {
            ExrCandidateContext context;
            context.date = QStringLiteral("1403/03/10");
            context.document = document;
            context.party = party;
            auto *source = new StepCheques(kind, context);
            auto *form = new TForm_Exr_Usance(source);
            form->pManagerForm(kind.chequeList);
            form->show();
            QStringList rows;
            for (int row = 0; row < form->ADO_Usance->recordCount(); ++row)
                rows << form->ADO_Usance->valueAt(row, QStringLiteral("Serial")).toString() + u' ' +
                            form->ADO_Usance
                                ->valueAt(row, kind.chequeList == 7 ? QStringLiteral("Kind")
                                                                    : QStringLiteral("Date1"))
                                .toString();
            delete form;
            delete source;
            return rows.join(u',');
        };
        ScriptedResponder::clear();
        QCOMPARE(list(fExrRecoveryChequeKind(), 209, Bank), QStringLiteral("1001 بانك"));
        QCOMPARE(list(fExrTransferChequeKind(), 208, 0), QStringLiteral("1002 1403/09/01"));
        QCOMPARE(list(fExrVeerReceiptChequeKind(), 215, Drawer), QStringLiteral("1002 1403/09/01"));
        QCOMPARE(list(fExrChangeReceiptChequeKind(), 214, 0), QString());
        QCOMPARE(fShownMessages(), QStringList());

        TForm_Exr_Instrument form;
        QVERIFY(form.pManageForm(fExrTransferChequeKind()));
        form.show();
        QVERIFY(form.AclListCheque->isVisible());
        QVERIFY(form.AclShowCheques->isVisible());
        // Its list names the hand-over's own party and way, not the receipt's payer and box.
        QStringList titles;
        const TDBGridColumns &listColumns = form.MyDBGrid_ListDocument->Columns();
        for (int i = 0; i < listColumns.Count(); ++i)
            if (listColumns.Items(i)->Visible()) titles << listColumns.Items(i)->Title().Caption();
        QVERIFY2(
            titles.contains(QStringLiteral("حساب بانکي")) && titles.contains(QStringLiteral("واگذاري")) &&
                !titles.contains(QStringLiteral("پرداخت کننده")) && !titles.contains(QStringLiteral("صندوق")),
            qPrintable(titles.join(u',')));
        form.AclNew->trigger();
        form.MyEdit_DocumentDate->setText(QStringLiteral("1403/03/10"));
        form.vWays->button(1)->click();
        form.pSetFormal(Bank);
        QVERIFY(form.fAddCheque(1002, QStringLiteral("A")));
        QVERIFY(!form.fAddCheque(1002, QStringLiteral("A")));
        QCOMPARE(form.ADO_Exportation.recordCount(), 1);
        QCOMPARE(form.ADO_Exportation.value(QStringLiteral("Rial")).toDouble(), 400000.0);
        form.AclOk->trigger();
        QVERIFY2(!form.AclOk->isEnabled(), qPrintable(fShownMessages().join(u'|')));
        QCOMPARE(position(1002), QStringLiteral("208"));
        // The search keeps the hand-overs one of whose cheques meets it.
        const int saved = form.vRecNo;
        const int listed = form.ADO_Head.recordCount();
        form.pSetListFilter({QStringLiteral("T3.Serial = ?"), {Serial}});
        QCOMPARE(form.ADO_Head.recordCount(), 0);
        form.pSetListFilter(
            {QStringLiteral("T3.Serial = ? AND T2.DocumentDate = ?"), {1002, QStringLiteral("1403/03/10")}});
        QCOMPARE(form.ADO_Head.recordCount(), 1);
        QCOMPARE(form.vRecNo, saved);
        form.pSetListFilter({});
        QCOMPARE(form.ADO_Head.recordCount(), listed);
        // The saved hand-over keeps its files.
        QVERIFY(form.AclAttach->isVisible());
        QVERIFY(form.AclAttach->isEnabled());
        ScriptedResponder::clear();
        form.AclAttach->trigger();
        QCOMPARE(ScriptedResponder::shown().size(), 1);
        QCOMPARE(ScriptedResponder::shown().first().kind, QStringLiteral("Form"));

        // The collection window's list offers «تایید», which hands the chosen cheque to the window.
        ExrCandidateContext context;
        context.date = QStringLiteral("1403/03/10");
        context.document = 209;
        context.party = Bank;
        StepCheques source(fExrRecoveryChequeKind(), context);
        TForm_Exr_Usance collection(&source);
        collection.pManagerForm(fExrRecoveryChequeKind().chequeList);
        collection.show();
        QVERIFY(collection.ToolBar_Ok->isVisible());
        QVERIFY(collection.AclOk->isEnabled());
        QVERIFY(collection.ADO_Usance->locate({QStringLiteral("Serial")}, {1001}));
        collection.AclOk->trigger();
        QCOMPARE(source.taken, QStringList{QStringLiteral("1001")});
    }

    // A cheque handed to a third party pays the approved request lines of that party: the base and its
    // request list stand for that way alone, the list gives the document its receiver, and the cheque's own
    // amount pays the line. Whoever writes it, a hand-over pays no line of another party, nor one when the
    // cheque goes to a bank.
    void handOverPaysARequest()
    {
        QCOMPARE(path({receipt()}), QString());
        QCOMPARE(path({receipt()}, 1002), QString());
        QVERIFY(fRun(QStringLiteral(
                         "INSERT INTO Tbl_Exr_RequestFromExchequerHead (Company, Id, RequestNo, RequestDate,"
                         " RNPersona, IndexStatus, IssuantID) VALUES (1, 90, 9, '1403/02/20', %1, 2, 2);"
                         "INSERT INTO Tbl_Exr_RequestFromExchequerDetails (Company, Id, RefId, Row, "
                         "RequestAmount, RNValuta, Des, RNPersona, DIndexStatus, ConfirmedAmount) VALUES"
                         " (1, 91, 90, 1, 400000, 801, 'خرید', %1, 2, 400000),"
                         " (1, 92, 90, 2, 400000, 801, 'خرید', %2, 2, 400000)")
                         .arg(Third)
                         .arg(Drawer)));
        as(Treasurer);
        ScriptedResponder::clear();
        ExrInstrumentKind kind = fExrTransferChequeKind();
        pExrAddChequeRequests(kind);
        TForm_Exr_Instrument form;
        QVERIFY(form.pManageForm(kind));
        form.show();
        QAction *requests = nullptr;
        for (QAction *action : form.vKindActions)
            if (action->text() == QStringLiteral("لیست درخواست پرداخت")) requests = action;
        QVERIFY(requests);
        form.AclNew->trigger();
        form.MyEdit_DocumentDate->setText(QStringLiteral("1403/03/10"));
        QVERIFY(form.RadioGroup_Base->isVisibleTo(&form));
        form.vBases->button(2)->click();
        form.vWays->button(1)->click();
        QVERIFY(!requests->isVisible());
        form.vWays->button(2)->click();
        QVERIFY(requests->isVisible());
        QTimer::singleShot(0, this, [] {
            auto *purposes = qobject_cast<TForm_Exr_ExchequerPurpose *>(QApplication::activeModalWidget());
            if (!purposes) return;
            pExecSQL(QStringLiteral("INSERT INTO Tbl_Exr_TempExchequerPurpose (Company, UserID, RefRecNo,"
                                    " AdvertRecNo) VALUES (1, ?, 0, 91)"),
                     {int(Treasurer)});
            purposes->pReadList();
            purposes->AclOk->trigger();
        });
        requests->trigger();
        QCOMPARE(form.vRNPersona, Third);
        QCOMPARE(form.MyEdit_NameFormal->text(), QStringLiteral("طرف سوم"));
        pTypeCell(form, QStringLiteral("Serial"), Serial);
        QCOMPARE(form.ADO_Exportation.value(QStringLiteral("Rial")).toDouble(), 400000.0);
        form.AclOk->trigger();
        QVERIFY2(!form.AclOk->isEnabled(), qPrintable(fShownMessages().join(u'|')));
        QCOMPARE(fValue(QStringLiteral("SELECT ExchequerAdvertRecNo || ':' || RequestKindIndex || ':' ||"
                                       " PaidAmount::numeric(19,0) FROM Tbl_Exr_RequestFromExchequerDetails"
                                       " WHERE Id = 91")),
                 QStringLiteral("%1:4:400000").arg(form.vRecNo));
        QCOMPARE(fValue(QStringLiteral("SELECT IndexBase FROM Tbl_Exr_HeadDocument WHERE RecNo = ?"),
                        {form.vRecNo}),
                 QStringLiteral("2"));
        // Browsing it, its request list shows the line it pays; shown again, it keeps its base.
        int shown = -1;
        QTimer::singleShot(0, this, [&shown] {
            auto *purposes = qobject_cast<TForm_Exr_ExchequerPurpose *>(QApplication::activeModalWidget());
            if (!purposes) return;
            shown = purposes->ADO_Purpose->recordCount();
            purposes->reject();
        });
        requests->trigger();
        QCOMPARE(shown, 1);
        TForm_Exr_Instrument again;
        QVERIFY(again.pManageForm(kind));
        again.show();
        QCOMPARE(again.vRecNo, form.vRecNo);
        QCOMPARE(again.vBases->checkedId(), 2);
        QCOMPARE(fExrListedPurposes(again.vRecNo), QList<int>{91});

        pRestoreInstallation();
        as(Treasurer);
        QVERIFY(save(toParty(2), {chequeLine(1002)}, nullptr, QList<int>{92})
                    .contains(QStringLiteral("دریافت کننده درخواست پرداخت با طرف مقابل سند یکسان نیست")));
        QVERIFY(save(toBank(), {chequeLine(1002)}, nullptr, QList<int>{92})
                    .contains(QStringLiteral("تنها واگذاری چک به غیر بابت درخواست پرداخت می پذیرد")));
        QVERIFY(save(toParty(2, Drawer), {chequeLine(1002)}, nullptr, QList<int>{92}).isEmpty());
        QCOMPARE(position(1002), QStringLiteral("208"));
    }

    // A bank's collection paid into the account cannot be taken back once the money has left it: the save
    // refuses a bank balance below zero for every writer.
    void collectionTakenBackFromAnEmptyBank()
    {
        QCOMPARE(path({receipt(), toBank()}), QString());
        as(Treasurer);
        int collection = 0;
        QCOMPARE(save(outcome(209), {chequeLine(Serial)}, &collection), QString());
        // What was in the account before the cheque came, and more, has been paid out.
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Acc_DefineAccountBank SET Num = -400000 WHERE RecNo = 11")));
        const QString refused = remove(collection);
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Acc_DefineAccountBank SET Num = 0 WHERE RecNo = 11")));
        QVERIFY2(refused.contains(QStringLiteral("موجودی حساب بانکی B01 کافی نیست")), qPrintable(refused));
        QCOMPARE(position(), QStringLiteral("209"));
        QCOMPARE(remove(collection), QString());
        QCOMPARE(position(), QStringLiteral("208"));
    }

    // An import sheet's cheques are saved one by one from row 4 to the first row without a receipt number;
    // a refused one tells why and asks whether to go on.
    void openingImport()
    {
        as(Treasurer);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("cheques.xlsx"));
        ScriptedResponder::clear();
        TForm_Exr_PitchReceiptCheque form;
        QVERIFY(form.fWriteImportTemplate(path));
        XlsxWorkbook workbook;
        QString error;
        workbook.sheets << XlsxSheet();
        XlsxSheet &sheet = workbook.sheets.first();
        const QList<QVariantList> rows{{21.0, "1402/10/01", "نزد صندوق", "C01", "0001", "601", "", "", "1104",
                                        "ملت", "مرکزی", 2101.0, "A", "1403/05/01", 300000.0, 1.0, "مانده"},
                                       {22.0, "1402/10/02", "3", "C01", "0001", "601", "B01", "1402/12/15",
                                        "1104", "ملت", "", 2102.0, "A", "1403/06/01", 200000.0, 1.0,
                                        "نزد بانک"},
                                       // Received inside the fiscal year: refused, and the import goes on.
                                       {23.0, "1403/01/15", "1", "C01", "0001", "601", "", "", "1104", "ملت",
                                        "", 2103.0, "A", "1403/06/01", 100000.0, 1.0, ""},
                                       {QVariant(), "1402/10/03", "1", "C01", "0001", "601", "", "", "1104",
                                        "ملت", "", 2104.0, "A", "1403/06/01", 100000.0, 1.0, ""},
                                       {25.0, "1402/10/04", "1", "C01", "0001", "601", "", "", "1104", "ملت",
                                        "", 2105.0, "A", "1403/06/01", 100000.0, 1.0, ""}};
        for (int r = 0; r < rows.size(); ++r)
            for (int c = 0; c < rows[r].size(); ++c)
                if (!rows[r][c].isNull()) sheet.setValue(3 + r, c, rows[r][c]);
        QVERIFY2(fWriteXlsx(path, workbook, error), qPrintable(error));
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        const int imported = form.fImportFile(path);
        QVERIFY2(imported == 2, qPrintable(ScriptedResponder::shownSummaries().join(u'|')));
        QVERIFY2(
            fShownMessages().join(u'|').contains(QStringLiteral("تاریخ رسید نباید در بازه سالهای مالی باشد")),
            qPrintable(fShownMessages().join(u'|')));
        QCOMPARE(fValue(QStringLiteral("SELECT string_agg(Serial || ':' || NameNow, ' ' ORDER BY Serial)"
                                       " FROM Exr.Fun_OpeningCheques(1)")),
                 QStringLiteral("2101:نزد صندوق 2102:واگذار به بانک"));
        QCOMPARE(form.ADO_Exportation->recordCount(), 2);
    }

    // A user's role cannot get round the steps: no direct write of the lines or the mark, no setting that
    // switches the rule off, no other company's cheques, no list without the step's right.
    void userRoleCannotGetRound_data()
    {
        QTest::addColumn<int>("user");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("line written directly")
            << int(Treasurer)
            << QStringLiteral("INSERT INTO Tbl_Exr_DetailDocument (Company, DRecNo, RefRecNo, Serial, Series,"
                              " AdvertRecNo) SELECT 1, 9999, RecNo, 1001, 'A', 1 FROM Tbl_Exr_HeadDocument")
            << QStringLiteral("permission denied");
        QTest::newRow("mark written directly")
            << int(Treasurer) << QStringLiteral("UPDATE Tbl_Exr_DetailDocument SET Stagnant = 1")
            << QStringLiteral("permission denied");
        QTest::newRow("a setting does not switch the rule off")
            << int(Treasurer)
            << QStringLiteral("SELECT set_config('tarvanel.cheque_steps', 'off', true),"
                              " set_config('tarvanel.trigger_off', '1', true);"
                              "SELECT RecNo FROM Exr.SP_SaveDocument(1, '%1'::jsonb, '[%2]'::jsonb, NULL)")
                   .arg(jsonRow(toBank()), jsonRow(chequeLine(Serial)))
            << QStringLiteral("در وضعیتی نیست که این عملیات را بپذیرد.");
        QTest::newRow("another company's cheques")
            << int(Treasurer) << QStringLiteral("SELECT * FROM Exr.Fun_HandOverCheques(2, '1403/03/02')")
            << QStringLiteral("کاربر نامعتبر است");
        QTest::newRow("another company's opening cheques")
            << int(Treasurer) << QStringLiteral("SELECT * FROM Exr.Fun_OpeningCheques(2)")
            << QStringLiteral("کاربر نامعتبر است");
        QTest::newRow("an opening cheque without the right")
            << int(Clerk)
            << QStringLiteral("SELECT * FROM Exr.SP_SaveOpeningCheque(1, '%1'::jsonb)")
                   .arg(jsonRow(openingRow(2001)))
            << QStringLiteral("کاربر اجازه اين عمل را ندارد");
        QTest::newRow("the mark of another company's cheque")
            << int(Treasurer) << QStringLiteral("SELECT Exr.SP_SetChequeNoAction(2, 1, true)")
            << QStringLiteral("کاربر نامعتبر است");
        QTest::newRow("a list without the step's right")
            << int(Clerk) << QStringLiteral("SELECT * FROM Exr.Fun_ReturnCheques(1, NULL, '1403/03/02')")
            << QStringLiteral("کاربر اجازه اين عمل را ندارد");
        QTest::newRow("the mark through a saved line")
            << int(Treasurer)
            << QStringLiteral("SELECT RecNo FROM Exr.SP_SaveDocument(1, '%1'::jsonb, '[%2]'::jsonb, NULL)")
                   .arg(jsonRow(receipt()),
                        jsonRow(receiptLine(1002, 9))
                            .replace(QStringLiteral("}"), QStringLiteral(",\"stagnant\":1}")))
            << QString();
    }

    void userRoleCannotGetRound()
    {
        QFETCH(int, user);
        QFETCH(QString, sql);
        QFETCH(QString, refusal);
        QCOMPARE(path({receipt(), toBank()}), QString());
        as(user);
        const QSqlDatabase db = QSqlDatabase::database(Connection::Main, false);
        QVERIFY(fExecText(db, QStringLiteral("BEGIN")).ok());
        const PgResult r = fExecText(db, sql);
        fExecText(db, r.ok() ? QStringLiteral("COMMIT") : QStringLiteral("ROLLBACK"));
        QVERIFY2(refusal.isEmpty() ? r.ok() : r.error().contains(refusal), qPrintable(r.error()));
        QCOMPARE(position(), QStringLiteral("208"));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Exr_DetailDocument WHERE Stagnant = 1")),
                 QStringLiteral("0"));
    }
};

QTEST_MAIN(tst_ChequeSteps)
#include "tst_chequesteps.moc"
