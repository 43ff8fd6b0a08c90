#include "TestDatabase.h"
#include "UserRoles.h"
#include "VoucherTestSupport.h"

#include <QRandomGenerator>

// The ledger's balances kept by the database: after every kind of write (saves, re-saves, state changes,
// deletes, the year end) they equal a GROUP BY of the lines, folded or not; no user role writes them or
// folds or reads another company's; a write on one account never waits for another's on the same account.
namespace {
using namespace VoucherTest;
const QString NextYear = QStringLiteral("1404/01/01");
const QString Entry = QStringLiteral("Entry");
// Groups 1 balance sheet, 6 profit and loss; Moeins 10 cash, 12 retained earnings, 20 sales, 21 expenses,
// 13 debtors (by persona, some also by another detail account, cost centre and project).
const QString Chart = QStringLiteral(
    "DELETE FROM Main.Tbl_SystemManager WHERE Company = 1;"
    "INSERT INTO Main.Tbl_SystemManager (Company, AccLenGroup, AccLenTotal, AccLenMoein) VALUES (1, 1, 2, 4);"
    "INSERT INTO Tbl_Acc_DefineGroup (Company, RecNo, CodeGroup, NameGroup, TypeAccount) VALUES"
    " (1, 1, '1', 'دارایی', 0), (1, 2, '6', 'درآمد', 1);"
    "INSERT INTO Tbl_Acc_DefineTotal (Company, RecNo, RefGroup, CodeTotal, NameTotal) VALUES"
    " (1, 1, 1, '11', 'جاری'), (1, 2, 2, '61', 'عملیاتی');"
    "INSERT INTO Tbl_Acc_DefineMoein (Company, RecNo, RefTotal, CodeMoein, NameMoein, Formal) VALUES"
    " (1, 10, 1, '1101', 'صندوق', ''), (1, 12, 1, '1103', 'سود انباشته', ''), (1, 20, 2, '6101', 'فروش', ''),"
    " (1, 21, 2, '6102', 'هزینه', ''), (1, 13, 1, '1104', 'بدهکاران', '{1}{2}{4}{5}')");
const int Moeins[] = {10, 20, 21, 13};

// The kept balances of company 1 and the sums of its lines, each as sorted text.
const QString KeyText = QStringLiteral(
    "concat_ws(':', FiscalYear, Month, RNMoein, RNArm, CodeDocumentSpecies, DocumentStateNo) || '=' || "
    "concat_ws('/', Debtor::numeric(19,4), Creditor::numeric(19,4), VDebtor::numeric(19,4), "
    "VCreditor::numeric(19,4), Lines)");
// The Moeins' balances keep the vouchers' system mark too.
const QString MoeinKeyText = QStringLiteral("SystemDocument || '!' || ") + KeyText;
QString kept()
{
    return UserRoles::fValue(
        QStringLiteral(
            "SELECT coalesce(string_agg(%1, ' ' ORDER BY %1), '') FROM Acc.Fun_Acc_KeptBalances(1)")
            .arg(MoeinKeyText));
}
// The same for the balances per detail account, against the lines under each detail reference they hold;
// they keep the system mark too.
const QString DetailKeyText =
    QStringLiteral("concat_ws(':', DetailKind, RNDetail) || '@' || ") + MoeinKeyText;
QString keptDetails()
{
    return UserRoles::fValue(
        QStringLiteral(
            "SELECT coalesce(string_agg(%1, ' ' ORDER BY %1), '') FROM Acc.Fun_Acc_KeptDetailBalances(1)")
            .arg(DetailKeyText));
}
QString detailsFromLines()
{
    return UserRoles::fValue(
        QStringLiteral(
            "SELECT coalesce(string_agg(%1, ' ' ORDER BY %1), '') FROM (SELECT r.DetailKind, r.RNDetail, "
            "h.FiscalYear, substr(h.DocumentDate, 1, 7) AS Month, d.RNMoein, CASE WHEN d.DRNArm > 0 THEN "
            "d.DRNArm WHEN h.RNArm > 0 THEN h.RNArm ELSE 0 END AS RNArm, h.CodeDocumentSpecies, "
            "h.DocumentStateNo, sum(d.Debtor) AS Debtor, sum(d.Creditor) AS Creditor, sum(d.VDebtor) AS "
            "VDebtor, sum(d.VCreditor) AS VCreditor, count(*) AS Lines, coalesce(h.SystemDocument, 0) AS "
            "SystemDocument FROM Tbl_Acc_HeadDocumentAccounting h, Tbl_Acc_DetailDocumentAccounting d, "
            "LATERAL (VALUES (1, d.RNOther), (2, d.RNPersona), (3, "
            "d.RNCompany), (4, d.RNCostcenter), (5, d.RNProject), (6, d.RNCredibility), (7, "
            "d.RNAccountBank), (9, d.RNCellar), (10, d.RNAsset), (11, d.RNCash), (12, "
            "d.RNSaleGroupObject), (13, d.RNSaleGroupCustomer)) r(DetailKind, RNDetail) WHERE d.Company = "
            "1 AND h.Company = 1 AND h.RecNo = d.RefRecNo AND r.RNDetail <> 0 GROUP BY 1, 2, 3, 4, 5, 6, "
            "7, 8, 14) x")
            .arg(DetailKeyText));
}

QString fromLines()
{
    return UserRoles::fValue(
        QStringLiteral(
            "SELECT coalesce(string_agg(%1, ' ' ORDER BY %1), '') FROM (SELECT h.FiscalYear, "
            "substr(h.DocumentDate, 1, 7) AS Month, d.RNMoein, CASE WHEN d.DRNArm > 0 THEN d.DRNArm WHEN "
            "h.RNArm > 0 THEN h.RNArm ELSE 0 END AS RNArm, h.CodeDocumentSpecies, h.DocumentStateNo, "
            "sum(d.Debtor) AS Debtor, sum(d.Creditor) AS Creditor, sum(d.VDebtor) AS VDebtor, "
            "sum(d.VCreditor) AS VCreditor, count(*) AS Lines, coalesce(h.SystemDocument, 0) AS "
            "SystemDocument FROM Tbl_Acc_HeadDocumentAccounting h, Tbl_Acc_DetailDocumentAccounting d "
            "WHERE d.Company = 1 AND h.Company = 1 AND h.RecNo = d.RefRecNo GROUP BY 1, 2, 3, 4, 5, 6, 12) x")
            .arg(MoeinKeyText));
}

// Balanced lines as the save takes them: debits on random accounts and branches, one credit against them,
// a persona, a cost centre and a project on the debtors' lines, and on some another detail account before
// the persona, on some others a cost centre of 0 (none); the first line rewrites line keep when given.
QString randomLines(QRandomGenerator &rng, int keep = 0)
{
    QStringList lines;
    qint64 total = 0;
    const int debits = 1 + rng.bounded(3);
    for (int i = 0; i <= debits; ++i) {
        const qint64 amount = i < debits ? 1 + rng.bounded(100000) : total;
        total += i < debits ? amount : 0;
        const int arm = rng.bounded(3);
        const int moein = Moeins[rng.bounded(4)];
        lines << QStringLiteral(R"({"Row": %1, "RNMoein": %2, "Des": "ردیف", "%3": %4.%5%6%7%8})")
                     .arg(i + 1)
                     .arg(moein)
                     .arg(i < debits ? "Debtor" : "Creditor")
                     .arg(amount / 100)
                     .arg(amount % 100, 2, 10, QLatin1Char('0'))
                     .arg(arm ? QStringLiteral(R"(, "DRNArm": %1)").arg(arm + 4) : QString())
                     .arg(i == 0 && keep ? QStringLiteral(R"(, "DRecNo": %1)").arg(keep) : QString())
                     .arg(moein == 13
                              ? QStringLiteral(R"(, "RNPersona": %1, "RNCostcenter": %2, "RNProject": %3%4)")
                                    .arg(1 + rng.bounded(3))
                                    .arg(1 + rng.bounded(2))
                                    .arg(7 + rng.bounded(2))
                                    .arg(rng.bounded(3)
                                             ? QString()
                                             : QStringLiteral(R"(, "RNOther": %1)").arg(4 + rng.bounded(2)))
                              : QString::fromLatin1(rng.bounded(4) ? "" : R"(, "RNCostcenter": 0)"));
    }
    return u'[' + lines.join(u',') + u']';
}

// The save of voucher recNo (0: a new one) of the year by user 1; the voucher's RecNo, or 0.
int save(int recNo, int state, const QString &date, const QString &lines, const QString &year = Year)
{
    const QString saved =
        UserRoles::fValue(QStringLiteral("SELECT RecNo FROM dbo.SP_Acc_SaveDocument(1, 1, ?, ?, ?, "
                                         "0, ?, 1, 100, 0, 0, 'سند', ?::jsonb, 1)"),
                          {recNo, year, state, date, lines});
    if (saved.toInt() == 0) qWarning("%s", qPrintable(saved));
    return saved.toInt();
}

// A voucher of company 1 in the state, or 0 when none.
int anyVoucher(QRandomGenerator &rng, const QString &states)
{
    return UserRoles::fValue(
               QStringLiteral("SELECT RecNo FROM Tbl_Acc_HeadDocumentAccounting WHERE Company = 1 "
                              "AND DocumentStateNo = ANY (?::integer[]) ORDER BY RecNo OFFSET ? "
                              "LIMIT 1"),
               {states, rng.bounded(3)})
        .toInt();
}

QString date(QRandomGenerator &rng)
{
    return QStringLiteral("1403/%1/%2")
        .arg(1 + rng.bounded(12), 2, 10, QLatin1Char('0'))
        .arg(1 + rng.bounded(29), 2, 10, QLatin1Char('0'));
}

// Tag and Result of the year end's closing (End) or opening (Start) voucher.
QString yearEnd(const QString &type, const QString &year, const QString &date)
{
    return UserRoles::fValue(
        QStringLiteral(
            "SELECT Tag || ':' || Result FROM dbo.SP_Acc_StartAndEndDocument(1, 1, ?, ?, 0, ?, ?, 1, "
            "false)"),
        {year == Year ? QString() : Year, year, type, date});
}
// A random mix of every writer's work on company 1 from the seed, the kept balances compared with the
// lines after each step, with folds between; then the year's end closes the profit and loss accounts,
// closes 1403 and opens 1404.
void pMixedLedger(quint32 seed)
{
    QRandomGenerator rng(seed);
    for (int step = 0; step < 60; ++step) {
        const int kind = rng.bounded(7);
        QString what;
        if (kind <= 1) {
            what = QStringLiteral("new voucher");
            QVERIFY(save(0, 1 + rng.bounded(2), date(rng), randomLines(rng)) > 0);
        } else if (kind == 2) {
            const int recNo = anyVoucher(rng, QStringLiteral("{1,2}"));
            const int line = UserRoles::fValue(QStringLiteral("SELECT min(DRecNo) FROM "
                                                              "Tbl_Acc_DetailDocumentAccounting WHERE "
                                                              "Company = 1 AND RefRecNo = ?"),
                                               {recNo})
                                 .toInt();
            what = QStringLiteral("voucher %1 saved again").arg(recNo);
            if (recNo) QCOMPARE(save(recNo, 2, date(rng), randomLines(rng, line)), recNo);
        } else if (kind == 3) {
            // Finalising comes at the year's end: a final voucher would refuse the saves dated before it.
            const int recNo = anyVoucher(rng, QStringLiteral("{2}"));
            what = QStringLiteral("voucher %1 checked").arg(recNo);
            QVERIFY(UserRoles::fRun(QStringLiteral("UPDATE Tbl_Acc_HeadDocumentAccounting SET "
                                                   "DocumentStateNo = 3, SeconderID = 1 WHERE Company = 1 "
                                                   "AND RecNo = ?"),
                                    {recNo}));
        } else if (kind == 4) {
            const int recNo = anyVoucher(rng, QStringLiteral("{3}"));
            what = QStringLiteral("voucher %1 unchecked").arg(recNo);
            QVERIFY(UserRoles::fRun(QStringLiteral("UPDATE Tbl_Acc_HeadDocumentAccounting SET "
                                                   "DocumentStateNo = 2 WHERE Company = 1 AND RecNo = ?"),
                                    {recNo}));
        } else if (kind == 5 && rng.bounded(3) == 0) {
            const int recNo = anyVoucher(rng, QStringLiteral("{1,2}"));
            what = QStringLiteral("voucher %1 marked as a cost allocation's").arg(recNo);
            QVERIFY(UserRoles::fRun(QStringLiteral("UPDATE Tbl_Acc_HeadDocumentAccounting SET "
                                                   "SystemDocument = 4 WHERE Company = 1 AND RecNo = ?"),
                                    {recNo}));
        } else if (kind == 5) {
            const int recNo = anyVoucher(rng, QStringLiteral("{1,2}"));
            what = QStringLiteral("voucher %1 deleted").arg(recNo);
            if (recNo)
                QCOMPARE(
                    UserRoles::fValue(QStringLiteral("SELECT dbo.SP_Acc_DeleteDocument(1, 1, ?)"), {recNo}),
                    QStringLiteral("1"));
        } else {
            what = QStringLiteral("fold");
            QVERIFY(UserRoles::fRun(QStringLiteral("SELECT Acc.SP_Acc_FoldBalances(1)")));
        }
        QVERIFY2(kept() == fromLines(), qPrintable(QStringLiteral("step %1: %2").arg(step).arg(what)));
        QVERIFY2(keptDetails() == detailsFromLines(),
                 qPrintable(QStringLiteral("details, step %1: %2").arg(step).arg(what)));
    }
    // One statement renumbers one voucher and moves another to another month: the move counts, the numbers
    // alone move nothing (the save numbers a new voucher by such a statement).
    QVERIFY(UserRoles::fRun(QStringLiteral(
        "UPDATE Tbl_Acc_HeadDocumentAccounting h SET DocumentNo = CASE WHEN h.RecNo = m.Low THEN "
        "h.DocumentNo "
        "+ 100000 ELSE h.DocumentNo END, DocumentDate = CASE WHEN h.RecNo = m.Low THEN h.DocumentDate WHEN "
        "left(h.DocumentDate, 7) = '1403/01' THEN '1403/02/30' ELSE '1403/01/30' END FROM (SELECT min(RecNo) "
        "AS Low, max(RecNo) AS High FROM Tbl_Acc_HeadDocumentAccounting WHERE Company = 1 AND "
        "DocumentStateNo IN (1, 2)) m WHERE h.Company = 1 AND h.RecNo IN (m.Low, m.High) AND m.Low < "
        "m.High")));
    QCOMPARE(kept(), fromLines());
    QCOMPARE(keptDetails(), detailsFromLines());
    // The year closes as one branch: every voucher back to temporary, the lines' own branches gone, which
    // moves their balances once more.
    QVERIFY(UserRoles::fRun(QStringLiteral("UPDATE Tbl_Acc_HeadDocumentAccounting SET DocumentStateNo = 2 "
                                           "WHERE DocumentStateNo <> 2")));
    QVERIFY(UserRoles::fRun(QStringLiteral("UPDATE Tbl_Acc_DetailDocumentAccounting SET DRNArm = NULL")));
    QCOMPARE(kept(), fromLines());
    QCOMPARE(keptDetails(), detailsFromLines());
    QVERIFY(UserRoles::fValue(QStringLiteral("SELECT RecNo FROM dbo.SP_Acc_CloseAccount(1, 1, ?, ?, "
                                             "'1403/12/30', 1, '{20,21}', 0, 1, 1)"),
                              {Year, Year})
                .toInt() > 0);
    QCOMPARE(kept(), fromLines());
    QVERIFY(UserRoles::fRun(QStringLiteral("UPDATE Tbl_Acc_HeadDocumentAccounting SET DocumentStateNo = 4")));
    const QString closing = yearEnd(QStringLiteral("End"), Year, QStringLiteral("1403/12/30"));
    QVERIFY2(closing.startsWith(QLatin1String("1:")), qPrintable(closing));
    QCOMPARE(kept(), fromLines());
    QCOMPARE(keptDetails(), detailsFromLines());
    QVERIFY(UserRoles::fRun(QStringLiteral("UPDATE Tbl_Acc_HeadDocumentAccounting SET DocumentStateNo = 4")));
    const QString opening = yearEnd(QStringLiteral("Start"), NextYear, NextYear);
    QVERIFY2(opening.startsWith(QLatin1String("1:")), qPrintable(opening));
    QCOMPARE(kept(), fromLines());
    QVERIFY(UserRoles::fRun(QStringLiteral("SELECT Acc.SP_Acc_FoldBalances(1)")));
    QCOMPARE(UserRoles::fValue(QStringLiteral("SELECT count(*) FROM Acc.Tbl_MonthBalanceDelta")), "0");
    QCOMPARE(UserRoles::fValue(QStringLiteral("SELECT count(*) FROM Acc.Tbl_MonthDetailBalanceDelta")), "0");
    QCOMPARE(kept(), fromLines());
    QCOMPARE(keptDetails(), detailsFromLines());
    QVERIFY(!keptDetails().isEmpty());
}

} // namespace

class tst_KeptBalances : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        QVERIFY(fSetUpYear());
        QVERIFY(UserRoles::fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, FiscalYear, StartFiscalYear, "
            "EndFiscalYear) "
            "VALUES (9002, 1, '1404', '1404/01/01', '1404/12/29');"
            "INSERT INTO Tbl_Main_FiscalYearNumber (Company, RecNo, StartFiscalYear, Automatic, StartNumber, "
            "EndNumber) VALUES (1, 9002, '1404/01/01', 1, 1, 9999);"
            "INSERT INTO Tbl_Main_DocumentNumber (Company, RecNo, IndexDocument) VALUES (1, 9002, 400)")));
        QVERIFY(UserRoles::fRun(Chart));
        UserRoles::pAddUser(2, QStringLiteral("صدور سند"), QStringLiteral("pw-entry-2"),
                            {454, 455, 456, 457});
        QCOMPARE(UserRoles::fConnectAs(1, 2, QStringLiteral("pw-entry-2"), Entry), QString());
    }

    void cleanupTestCase()
    {
        pRemoveConnection(Entry);
        UserRoles::pDropRoles();
        TestDatabase::pDrop();
    }

    void init()
    {
        QVERIFY(UserRoles::fRun(
            QStringLiteral("TRUNCATE Tbl_Acc_DetailDocumentAccounting, Tbl_Acc_HeadDocumentAccounting, "
                           "Tbl_Acc_AccountingDocumentIssueTemp, Tbl_Acc_CloseAccount")));
        QCOMPARE(kept(), QString());
        // The profit and loss accounts close into Moein 12.
        QVERIFY(
            UserRoles::fRun(QStringLiteral("INSERT INTO Tbl_Acc_CloseAccount (RecNo, Company, FiscalYear, "
                                           "IndexType, RNMoein, Des) VALUES (1, 1, ?, 1, 12, 'بستن')"),
                            {Year}));
    }

    // A random mix of every writer's work, compared after each step, with folds between; then the year's
    // end closes the profit and loss accounts, closes 1403 and opens 1404.
    void keptAfterEveryWrite_data()
    {
        QTest::addColumn<quint32>("seed");
        for (const quint32 seed : {1u, 2u, 3u})
            QTest::addRow("seed %u", seed) << seed;
    }
    void keptAfterEveryWrite()
    {
        QFETCH(quint32, seed);
        pMixedLedger(seed);
        if (QTest::currentTestFailed()) return;
        QVERIFY(UserRoles::fRun(QStringLiteral("SELECT Acc.SP_Acc_RecomputeBalances(1)")));
        QCOMPARE(kept(), fromLines());
        QCOMPARE(keptDetails(), detailsFromLines());
    }

    // The review and the turnover's opening read from the kept balances give what the lines give (the
    // lines are read instead when the review names its issuers), at the chart's levels and those of detail
    // accounts, cost centres, projects and branches, for whole months, cut months and periods across the
    // year's end.
    void reviewReadsKeptBalances()
    {
        pMixedLedger(4);
        if (QTest::currentTestFailed()) return;
        // The year's end took the lines' branches: the next year's vouchers bring some.
        QRandomGenerator rng(5);
        for (int i = 0; i < 6; ++i)
            QVERIFY(save(0, 2, QStringLiteral("1404/0%1/1%2").arg(1 + i % 2).arg(i), randomLines(rng),
                         NextYear) > 0);
        const QString issuers =
            UserRoles::fValue(QStringLiteral("SELECT array_agg(DISTINCT IssuantID)::text FROM "
                                             "Tbl_Acc_HeadDocumentAccounting"));
        const QString review = QStringLiteral(
            "SELECT string_agg(concat_ws('/', RecNo, StartDebtor, StartCreditor, PerusalDebtor, "
            "PerusalCreditor, "
            "DebrisDebtor, DebrisCreditor, StartVDebtor, PerusalVCreditor), ' ' ORDER BY RecNo) FROM "
            "dbo.SP_Acc_AccountPerusal(1, ?, true, ?, ?, p_openings => ?, p_closings => ?, p_close_account "
            "=> ?, "
            "p_issuers => ?::integer[])");
        // The first row of an account's turnover, the cash account's (level Moein), a cost centre's or a
        // detail account's (another detail account named before a persona on some lines): its balance
        // before the period.
        const auto opening = [](const QVariantList &values, const QString &level) {
            const auto only = [&level](const char *which, const char *key) {
                return level == QLatin1String(which) ? QVariant(QLatin1String(key)) : QVariant();
            };
            UserRoles::fValue(
                QStringLiteral("SELECT dbo.SP_Acc_AccountCircuit(1, ?, true, ?, ?, p_moeins => ?::integer[], "
                               "p_cost_centres => ?::integer[], p_formals => ?::integer[], p_openings => ?, "
                               "p_closings => ?, p_close_account => ?, p_issuers => ?::integer[])"),
                QVariantList{level, values[1], values[2], only("Moein", "{10}"), only("CostCenter", "{1}"),
                             only("Formal", "{4}")} +
                    values.mid(3));
            return UserRoles::fValue(
                QStringLiteral("SELECT Des || Debtor || '/' || Creditor FROM "
                               "Tbl_Acc_TempAccountCircuit WHERE Company = 1 AND Seq = 1"));
        };
        const QList<std::pair<const char *, const char *>> periods = {
            {"1403/01/01", "1403/12/30"}, {"1403/02/15", "1403/09/20"}, {"1403/04/01", "1403/06/31"},
            {"1403/05/03", "1403/05/17"}, {"1403/03/01", "1403/03/15"}, {"1403/07/10", "1404/01/01"},
            {"1404/01/01", "1404/02/31"}, {"1403/05/01", "1403/08/30"}};
        int compared = 0;
        for (const auto &[start, end] : periods)
            for (const char *level : {"Group", "Total", "Moein", "Formal", "CostCenter", "Project", "Arm"})
                for (int flags = 0; flags < 8; flags += 3) {
                    QVariantList values{QLatin1String(level), QLatin1String(start), QLatin1String(end),
                                        bool(flags & 1),      bool(flags & 2),      bool(flags & 4)};
                    const QString kept = UserRoles::fValue(review, values + QVariantList{QVariant()});
                    const QString lines = UserRoles::fValue(review, values + QVariantList{issuers});
                    QVERIFY2(kept == lines, qPrintable(QStringLiteral("%1 %2..%3 flags %4: %5 | %6")
                                                           .arg(level, start, end)
                                                           .arg(flags)
                                                           .arg(kept, lines)));
                    compared += !kept.isEmpty();
                    if (qstrcmp(level, "Moein") == 0 || qstrcmp(level, "CostCenter") == 0 ||
                        qstrcmp(level, "Formal") == 0)
                        QCOMPARE(opening(values + QVariantList{QVariant()}, QLatin1String(level)),
                                 opening(values + QVariantList{issuers}, QLatin1String(level)));
                }
        QVERIFY(compared > 30);
    }

    // A user's review reads the kept balances under the company's row security and the user's branches:
    // with every branch it equals the installation role's, with one it equals the user's own review read
    // from the lines, and another company's balances never count; for whole months and cut ones, at the
    // chart's levels and the detail levels.
    void usersReviewAsTheInstallation()
    {
        pMixedLedger(7);
        if (QTest::currentTestFailed()) return;
        // The year's end took the lines' branches: the next year's vouchers bring some.
        QRandomGenerator rng(8);
        for (int i = 0; i < 8; ++i)
            QVERIFY(save(0, 2, QStringLiteral("1404/0%1/1%2").arg(1 + i % 3).arg(i), randomLines(rng),
                         NextYear) > 0);
        QVERIFY(UserRoles::fRun(QStringLiteral(
            "INSERT INTO Acc.Tbl_MonthBalance VALUES (2, '1404/01/01', '1404/01', 10, 5, 1, 2, 9, 0, 0, 0, "
            "1);"
            "INSERT INTO Acc.Tbl_MonthDetailBalance VALUES (2, 4, 1, '1404/01/01', '1404/01', 13, 5, 1, 2, "
            "9, "
            "0, 0, 0, 1);"
            "DELETE FROM Tbl_Main_ArmUsers WHERE Company = 1 AND UserID = 2;"
            "INSERT INTO Tbl_Main_ArmUsers (Company, RecNo, UserID, RNArm, AccessReport) VALUES "
            "(1, 91, 2, 5, 1), (1, 92, 2, 6, 1)")));
        const QString issuers =
            UserRoles::fValue(QStringLiteral("SELECT array_agg(DISTINCT IssuantID)::text FROM "
                                             "Tbl_Acc_HeadDocumentAccounting"));
        const QString review = QStringLiteral(
            "SELECT string_agg(concat_ws('/', RecNo, Code, StartDebtor, StartCreditor, PerusalDebtor, "
            "PerusalCreditor, DebrisDebtor, DebrisCreditor, UnionDebtor, StartVDebtor, PerusalVCreditor), ' "
            "' "
            "ORDER BY RecNo) FROM dbo.SP_Acc_AccountPerusal(1, ?, true, ?, ?, p_openings => true, "
            "p_issuers => ?::integer[])");
        const QSqlDatabase db = QSqlDatabase::database(Entry, false);
        const auto asUser = [&](const QVariantList &values) {
            const PgResult result = fExecParams(db, review, values);
            return result.ok() ? result.text(0, 0) : QStringLiteral("<%1>").arg(result.error());
        };
        const QList<std::pair<const char *, const char *>> periods = {{"1404/01/01", "1404/02/31"},
                                                                      {"1404/02/01", "1404/03/31"},
                                                                      {"1403/07/10", "1404/01/01"},
                                                                      {"1404/01/01", "1404/02/15"},
                                                                      {"1403/01/01", "1404/03/31"}};
        const char *const levels[] = {"Group", "Total", "Moein", "Arm", "Formal", "CostCenter", "Project"};
        for (const bool everyBranch : {true, false}) {
            if (!everyBranch)
                QVERIFY(UserRoles::fRun(QStringLiteral(
                    "DELETE FROM Tbl_Main_ArmUsers WHERE Company = 1 AND UserID = 2 AND RNArm = 6")));
            int differing = 0;
            int shown = 0;
            for (const auto &[start, end] : periods)
                for (const char *level : levels) {
                    const QVariantList values{QLatin1String(level), QLatin1String(start), QLatin1String(end)};
                    const QString user = asUser(values + QVariantList{QVariant()});
                    const QString installation = UserRoles::fValue(review, values + QVariantList{QVariant()});
                    const QString expected =
                        everyBranch ? installation : asUser(values + QVariantList{issuers});
                    QVERIFY2(user == expected, qPrintable(QStringLiteral("%1 %2..%3 every branch %4: %5 | %6")
                                                              .arg(QLatin1String(level), QLatin1String(start),
                                                                   QLatin1String(end))
                                                              .arg(everyBranch)
                                                              .arg(user, expected)));
                    differing += user != installation;
                    shown += !user.isEmpty();
                    // Nor does the installation role's review count the other company's balances.
                    if (everyBranch)
                        QCOMPARE(installation, UserRoles::fValue(review, values + QVariantList{issuers}));
                }
            // One branch fewer shows less somewhere.
            QCOMPARE(differing > 0, !everyBranch);
            QVERIFY(shown > 25);
        }
        QVERIFY(UserRoles::fRun(
            QStringLiteral("DELETE FROM Acc.Tbl_MonthBalance WHERE Company = 2;"
                           "DELETE FROM Acc.Tbl_MonthDetailBalance WHERE Company = 2;"
                           "DELETE FROM Tbl_Main_ArmUsers WHERE Company = 1 AND UserID = 2")));
    }

    // The comparative report read from the kept balances gives what the lines give (read instead when the
    // report names its issuers) at the chart's levels and the detail-account, cost-centre and activity
    // levels alone or under a Kol or Moein, with lines that name another detail account before their
    // persona, by month and by year.
    void comparisonReadsKeptBalances()
    {
        pMixedLedger(6);
        if (QTest::currentTestFailed()) return;
        QVERIFY(UserRoles::fRun(QStringLiteral(
            "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona) VALUES "
            "(1, 1, 'p1', 'یک'), (1, 2, 'p2', 'دو'), (1, 3, 'p3', 'سه');"
            "INSERT INTO Tbl_Acc_DefineOther (Company, RecNo, CodeOther, NameOther, StateFormal, Active) "
            "VALUES (1, 4, 'o4', 'چهار', 1, 1), (1, 5, 'o5', 'پنج', 1, 1);"
            "INSERT INTO Tbl_Acc_DefineCostCenter (Company, RecNo, CodeCostCenter, NameCostCenter) VALUES "
            "(1, 1, 'c1', 'یک'), (1, 2, 'c2', 'دو');"
            "INSERT INTO Tbl_Acc_DefineProject (Company, RecNo, CodeProject, NameProject) VALUES "
            "(1, 7, 'a7', 'هفت'), (1, 8, 'a8', 'هشت')")));
        const QString issuers =
            UserRoles::fValue(QStringLiteral("SELECT array_agg(DISTINCT IssuantID)::text FROM "
                                             "Tbl_Acc_HeadDocumentAccounting"));
        const auto report = [](const QVariantList &values) {
            UserRoles::fValue(
                QStringLiteral("SELECT dbo.SP_Acc_ReportUnderCollation(1, ?, ?::integer[], ?, ?, ?, ?, "
                               "p_openings => ?, p_closings => ?, p_close_account => ?, "
                               "p_issuers => ?::integer[])"),
                values);
            return UserRoles::fValue(QStringLiteral(
                "SELECT string_agg(concat_ws('/', Code, StartDocument, Total, Col1, Col2, Col3, Col12), ' ' "
                "ORDER BY Code) FROM Tbl_Acc_TempReportUnderCollation WHERE Company = 1"));
        };
        int compared = 0;
        for (const char *levels : {"{3}", "{1,3}", "{3,2}", "{2}", "{1,4}", "{5}"})
            for (const bool yearly : {false, true})
                for (int flags = 0; flags < 8; flags += 3) {
                    const QVariantList values{yearly,
                                              QLatin1String(levels),
                                              Year,
                                              NextYear,
                                              Year,
                                              QStringLiteral("1403/12/30"),
                                              bool(flags & 1),
                                              bool(flags & 2),
                                              bool(flags & 4)};
                    const QString kept = report(values + QVariantList{QVariant()});
                    const QString lines = report(values + QVariantList{issuers});
                    QVERIFY2(kept == lines, qPrintable(QStringLiteral("%1 %2 flags %3: %4 | %5")
                                                           .arg(QLatin1String(levels))
                                                           .arg(yearly)
                                                           .arg(flags)
                                                           .arg(kept, lines)));
                    compared += kept.contains(QLatin1String("o4")) || kept.contains(QLatin1String("o5"));
                }
        QVERIFY(compared > 6);
    }

    // A user's save keeps the balances too; whatever the user tries on them directly is refused, and the
    // user sees only the own company's.
    void usersNeitherWriteNorCross_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::newRow("insert a balance") << "INSERT INTO Acc.Tbl_MonthBalance VALUES (1, '1403/01/01', "
                                             "'1403/01', 10, 0, 100, 2, 5, 0, 0, 0, 1)";
        QTest::newRow("insert a difference") << "INSERT INTO Acc.Tbl_MonthBalanceDelta VALUES (1, "
                                                "'1403/01/01', '1403/01', 10, 0, 100, 2, 5, 0, 0, "
                                                "0, 1)";
        QTest::newRow("change a balance") << "UPDATE Acc.Tbl_MonthBalance SET Debtor = Debtor + 1";
        QTest::newRow("drop the differences") << "DELETE FROM Acc.Tbl_MonthBalanceDelta";
        QTest::newRow("insert a detail balance")
            << "INSERT INTO Acc.Tbl_MonthDetailBalance VALUES (1, 2, 1, '1403/01/01', '1403/01', 13, 0, 100, "
               "2, 5, 0, 0, 0, 1)";
        QTest::newRow("insert a detail difference")
            << "INSERT INTO Acc.Tbl_MonthDetailBalanceDelta VALUES (1, 2, 1, '1403/01/01', '1403/01', 13, 0, "
               "100, 2, 5, 0, 0, 0, 1)";
        QTest::newRow("change a detail balance")
            << "UPDATE Acc.Tbl_MonthDetailBalance SET Debtor = Debtor + 1";
        QTest::newRow("drop the detail differences") << "DELETE FROM Acc.Tbl_MonthDetailBalanceDelta";
        QTest::newRow("append differences")
            << "SELECT Acc.SP_Acc_AppendBalanceDeltas(ARRAY[ROW(1, 1, '1403/01/01', '1403/01', 13, 0, 100, "
               "2, "
               "5, 0, 0, 0, NULL, 1, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, "
               "NULL)::Acc.Typ_BalanceLine])";
        QTest::newRow("recompute") << "SELECT Acc.SP_Acc_RecomputeBalances(1)";
        // The voucher save brings a new voucher's lines in before its header and lets the header pass.
        QTest::newRow("adopt lines")
            << "SELECT dbo.SP_Acc_AdoptVoucherLines(ARRAY(SELECT h FROM Tbl_Acc_HeadDocumentAccounting h), "
               "false)";
        QTest::newRow("let a header pass") << "SELECT Main.SP_SwitchRule('voucher lines adopted 1 1', true)";
        QTest::newRow("take a header's pass") << "SELECT dbo.Fun_Acc_TakeAdoptedLines(1, 1)";
        QTest::newRow("let new lines pass") << "SELECT Main.SP_SwitchRule('voucher save new lines', true)";
        QTest::newRow("fold another company's") << "SELECT Acc.SP_Acc_FoldBalances(2)";
    }
    void usersNeitherWriteNorCross()
    {
        QFETCH(QString, statement);
        const QSqlDatabase db = QSqlDatabase::database(Entry, false);
        const PgResult saved = fExecParams(
            db,
            QStringLiteral("SELECT RecNo FROM dbo.SP_Acc_SaveDocument(1, 2, 0, ?, 2, 0, "
                           "'1403/05/05', 2, 100, 0, 0, 'سند', ?::jsonb, 1)"),
            {Year,
             QStringLiteral(
                 R"([{"Row": 1, "RNMoein": 13, "Des": "ب", "Debtor": 7, "RNPersona": 1, "RNCostcenter": 1, "RNProject": 7},
                                                      {"Row": 2, "RNMoein": 20, "Des": "ب", "Creditor": 7}])")});
        QVERIFY2(saved.ok(), qPrintable(saved.error()));
        QVERIFY(UserRoles::fRun(QStringLiteral("INSERT INTO Acc.Tbl_MonthBalance VALUES (2, '1403/01/01', "
                                               "'1403/01', 10, 0, 100, 2, 9, 0, 0, 0, 1)")));
        const QString before = kept();
        QCOMPARE(before, fromLines());
        QVERIFY(!before.isEmpty());
        const QString beforeDetails = keptDetails();
        QCOMPARE(beforeDetails, detailsFromLines());
        QVERIFY(!beforeDetails.isEmpty());
        QVERIFY(!fExecText(db, statement).ok());
        QCOMPARE(kept(), before);
        QCOMPARE(keptDetails(), beforeDetails);
        QCOMPARE(fExecText(db, QStringLiteral("SELECT count(*) FROM Acc.Tbl_MonthBalance WHERE Company = 2"))
                     .text(0, 0),
                 "0");
        QVERIFY(fExecText(db, QStringLiteral("SELECT Acc.SP_Acc_FoldBalances(1)")).ok());
        QCOMPARE(kept(), before);
        QVERIFY(UserRoles::fRun(QStringLiteral("DELETE FROM Acc.Tbl_MonthBalance WHERE Company = 2")));
    }

    // Two writers of one account and month: the second neither waits for the first's open transaction nor
    // is held up by a fold; both differences count once each is committed.
    void noHotAccount()
    {
        const int first = save(0, 2, QStringLiteral("1403/02/02"),
                               QStringLiteral(R"([{"Row": 1, "RNMoein": 10, "Des": "ب", "Debtor": 5},
                                                 {"Row": 2, "RNMoein": 20, "Des": "ب", "Creditor": 5}])"));
        const int second = save(0, 2, QStringLiteral("1403/02/03"),
                                QStringLiteral(R"([{"Row": 1, "RNMoein": 10, "Des": "ب", "Debtor": 6},
                                                  {"Row": 2, "RNMoein": 20, "Des": "ب", "Creditor": 6}])"));
        QVERIFY(first > 0 && second > 0);
        const ConnectionTarget target = TestDatabase::fInstallationTarget();
        QCOMPARE(fOpenConnection(QStringLiteral("First"), target), QString());
        QCOMPARE(fOpenConnection(QStringLiteral("Second"), target), QString());
        {
            const QSqlDatabase a = QSqlDatabase::database(QStringLiteral("First"), false);
            const QSqlDatabase b = QSqlDatabase::database(QStringLiteral("Second"), false);
            const QString twice = QStringLiteral(
                "UPDATE Tbl_Acc_DetailDocumentAccounting SET Debtor = Debtor * 2, Creditor = Creditor * 2 "
                "WHERE Company = 1 AND RefRecNo = %1");
            QVERIFY(fExecText(a, QStringLiteral("BEGIN; ") + twice.arg(first)).ok());
            QVERIFY(fExecText(b, QStringLiteral("SET lock_timeout = '3s'; BEGIN; ") + twice.arg(second) +
                                     QStringLiteral("; SELECT Acc.SP_Acc_FoldBalances(1); COMMIT"))
                        .ok());
            QVERIFY(fExecText(a, QStringLiteral("COMMIT")).ok());
        }
        pRemoveConnection(QStringLiteral("First"));
        pRemoveConnection(QStringLiteral("Second"));
        QCOMPARE(kept(), fromLines());
        QVERIFY(
            kept().contains(QLatin1String("1403/01/01:1403/02:10:0:100:2=22.0000/0.0000/0.0000/0.0000/2")));
    }
};

QTEST_MAIN(tst_KeptBalances)
#include "tst_keptbalances.moc"
