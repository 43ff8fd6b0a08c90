#include "TestDatabase.h"
#include "UserRoles.h"
#include "data/Session.h"
#include "data/Unit_Connections.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"
#include "vouchers/Unit_Acc_Vouchers.h"

#include <QTest>

// The program's side of vouchers and the server's edit mark, renumbering lock, species and header view.
namespace {
const QString Year = QStringLiteral("1403/01/01");
const QString Other = QStringLiteral("OtherClient");

bool run(const QString &sql, const QVariantList &values = {})
{
    return UserRoles::fRun(sql, values);
}

QString value(const QString &sql, const QVariantList &values = {})
{
    return UserRoles::fValue(sql, values);
}

bool runOn(const QString &connection, const QString &sql)
{
    const PgResult r = fExecParams(QSqlDatabase::database(connection, false), sql, {});
    if (!r.ok()) qWarning("%s: %s", qPrintable(sql), qPrintable(r.error()));
    return r.ok();
}

QString valueOn(const QString &connection, const QString &sql)
{
    const PgResult r = fExecParams(QSqlDatabase::database(connection, false), sql, {});
    return r.ok() ? r.text(0, 0) : r.error();
}

// Stages the session user's lines (Moein 10, no tokens): debit and credit amounts as exact text.
bool stage(const QList<QPair<QString, QString>> &lines)
{
    if (!run(QStringLiteral("DELETE FROM Tbl_Acc_AccountingDocumentIssueTemp"))) return false;
    int row = 0;
    for (const auto &[debtor, creditor] : lines)
        if (!run(QStringLiteral(
                     "INSERT INTO Tbl_Acc_AccountingDocumentIssueTemp (UserID, Company, Row, RNMoein, "
                     "CodeMoein, Des, Debtor, Creditor) VALUES (1, 1, ?, 10, '1101', 'شرح', ?::numeric, "
                     "?::numeric)"),
                 {++row, debtor, creditor}))
            return false;
    return true;
}

VoucherToSave voucher(int state)
{
    VoucherToSave v;
    v.FiscalYear = Year;
    v.DocumentStateNo = state;
    v.DocumentDate = QStringLiteral("1403/02/01");
    v.IssuantID = 1;
    v.DocumentDes = QStringLiteral("سند");
    return v;
}

QString saveError(const VoucherToSave &v)
{
    try {
        fSaveDocument(v);
    } catch (const SqlError &e) {
        // The server's message without its "ERROR:" and context lines.
        return e.text.section(u'\n', 0, 0).section(QStringLiteral("ERROR:  "), -1);
    }
    return {};
}
} // namespace

class tst_Vouchers : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        Session.CompanyCode = 1;
        Session.UserCode = 1;
        QVERIFY(
            run(QStringLiteral("INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, FiscalYear, "
                               "StartFiscalYear, EndFiscalYear) VALUES (9001, 1, '1403', ?, '1403/12/30')"),
                {Year}));
        QVERIFY(run(QStringLiteral("INSERT INTO Tbl_Main_FiscalYearNumber (Company, RecNo, StartFiscalYear, "
                                   "Automatic, StartNumber, EndNumber) VALUES (1, 9001, ?, 1, 1, 9999)"),
                    {Year}));
        QVERIFY(run(QStringLiteral(
            "INSERT INTO Tbl_Main_DocumentNumber (Company, RecNo, IndexDocument) VALUES (1, 9001, 400)")));
        QVERIFY(run(QStringLiteral("INSERT INTO Tbl_Acc_DefineMoein (Company, RecNo, CodeMoein, NameMoein, "
                                   "Formal) VALUES (1, 10, '1101', 'صندوق', '')")));
        // Two users who edit vouchers.
        UserRoles::pAddUser(2, QStringLiteral("کاربر حاضر"), QStringLiteral("pw-live-2"), {456});
        UserRoles::pAddUser(3, QStringLiteral("کاربر رفته"), QStringLiteral("pw-gone-3"), {456});
        QCOMPARE(fOpenConnection(Other, fConnectionTarget(Connection::Tunnel)), QString());
    }

    void cleanupTestCase()
    {
        pRemoveConnection(Other);
        UserRoles::pDropRoles();
        TestDatabase::pDrop();
    }

    void init()
    {
        QVERIFY(
            run(QStringLiteral("TRUNCATE Tbl_Acc_DetailDocumentAccounting, Tbl_Acc_HeadDocumentAccounting, "
                               "Tbl_Acc_AccountingDocumentIssueTemp")));
    }

    // Amounts come back to the program digit for digit, and the header's total with them.
    void amountsReadAsMoney()
    {
        QVERIFY(stage({{QStringLiteral("123456789012345.6789"), QStringLiteral("0")},
                       {QStringLiteral("0.0001"), QStringLiteral("0")},
                       {QStringLiteral("0"), QStringLiteral("123456789012345.679")}}));
        const SavedVoucher saved = fSaveDocument(voucher(2));
        QCOMPARE(saved.DocumentNo, 1);
        QCOMPARE(saved.Tot.toString(), QStringLiteral("123456789012345.679"));
        const QList<VoucherLineAmounts> lines = fVoucherLines(saved.RecNo);
        QStringList amounts;
        for (const VoucherLineAmounts &l : lines)
            amounts << l.Debtor.toString() + u'/' + l.Creditor.toString();
        QCOMPARE(amounts.join(u' '), QStringLiteral("123456789012345.6789/0 0.0001/0 0/123456789012345.679"));
    }

    // A refused save leaves nothing, also when the caller's own transaction goes on.
    void refusedSaveLeavesNothing()
    {
        QVERIFY(stage(
            {{QStringLiteral("1000"), QStringLiteral("0")}, {QStringLiteral("0"), QStringLiteral("999")}}));
        {
            TransactionScope outer;
            QCOMPARE(saveError(voucher(2)), QStringLiteral("سند برای موقت شدن تراز نمی باشد"));
            QCOMPARE(fSqlValue(QStringLiteral("SELECT count(*) FROM Tbl_Acc_HeadDocumentAccounting")),
                     QStringLiteral("0"));
            outer.commit();
        }
        QVERIFY(saveError(voucher(1)).isEmpty());
    }

    // A running renumbering refuses every save at once, and renumbering does not start while a save runs.
    void renumberingLock()
    {
        QVERIFY(
            stage({{QStringLiteral("5"), QStringLiteral("0")}, {QStringLiteral("0"), QStringLiteral("5")}}));
        QVERIFY(runOn(Other, QStringLiteral("BEGIN")));
        QCOMPARE(valueOn(Other, QStringLiteral("SELECT dbo.Fun_Acc_TakeRenumberingLock(1)::text")),
                 QStringLiteral("true"));
        QCOMPARE(saveError(voucher(2)), QStringLiteral("کاربر دیگری در حال شماره گذاری می باشد"));
        QVERIFY(runOn(Other, QStringLiteral("ROLLBACK")));

        {
            TransactionScope saving;
            QVERIFY(saveError(voucher(2)).isEmpty());
            QCOMPARE(valueOn(Other, QStringLiteral("SELECT dbo.Fun_Acc_TakeRenumberingLock(1)::text")),
                     QStringLiteral("false"));
            saving.commit();
        }
        QCOMPARE(valueOn(Other, QStringLiteral("SELECT dbo.Fun_Acc_TakeRenumberingLock(1)::text")),
                 QStringLiteral("true"));
    }

    void editMark_data()
    {
        QTest::addColumn<int>("holder");
        QTest::addColumn<bool>("ended");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("free") << 0 << false << QString();
        QTest::newRow("a mark no session took") << -1 << false << QString();
        QTest::newRow("another user's live session")
            << 2 << false << QStringLiteral("این سند در حال ویرایش توسط کاربر کاربر حاضر می باشد");
        // (user 1 has no row of its own here: the holder is named by its number)
        QTest::newRow("the same user's other live session")
            << 1 << false << QStringLiteral("این سند در حال ویرایش توسط کاربر 1 می باشد");
        // The holder's own session ended; its user is still connected in another.
        QTest::newRow("another user's session that ended") << 2 << true << QString();
    }

    // The mark is the session's that took it, for as long as that session lives: another live session,
    // the same user's too, keeps it; whoever takes it holds it until released.
    void editMark()
    {
        QFETCH(int, holder);
        QFETCH(bool, ended);
        QFETCH(QString, refusal);
        const QString live = QStringLiteral("LiveHolder");
        const QString side = QStringLiteral("SideHolder");
        QCOMPARE(UserRoles::fConnectAs(1, 2, QStringLiteral("pw-live-2"), live), QString());
        QVERIFY(
            stage({{QStringLiteral("5"), QStringLiteral("0")}, {QStringLiteral("0"), QStringLiteral("5")}}));
        const int recNo = fSaveDocument(voucher(2)).RecNo;
        if (holder < 0) QVERIFY(run(QStringLiteral("UPDATE Tbl_Acc_HeadDocumentAccounting SET isBusy = 2")));
        if (holder > 0) {
            QCOMPARE(holder == 1 ? fOpenConnection(side, TestDatabase::fInstallationTarget())
                                 : UserRoles::fConnectAs(1, holder, QStringLiteral("pw-live-2"), side),
                     QString());
            const PgResult taken =
                fExecParams(QSqlDatabase::database(side, false),
                            QStringLiteral("SELECT dbo.SP_Acc_TakeVoucher(1, ?, ?)"), {recNo, holder});
            QVERIFY2(taken.ok() && taken.text(0, 0).isEmpty(), qPrintable(taken.error()));
            if (ended) {
                const QString pid =
                    fExecText(QSqlDatabase::database(side, false), QStringLiteral("SELECT pg_backend_pid()"))
                        .text(0, 0);
                pRemoveConnection(side);
                // The server lets go of a closed session's locks once its backend has gone.
                QTRY_VERIFY(
                    UserRoles::fValue(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE pid = ?"),
                                      {pid.toInt()}) == QLatin1String("0"));
            }
        }

        QCOMPARE(fTakeVoucher(recNo), refusal);
        QCOMPARE(value(QStringLiteral("SELECT isBusy FROM Tbl_Acc_HeadDocumentAccounting")).toInt(),
                 refusal.isEmpty() ? 1 : holder);
        pReleaseVouchers();
        QCOMPARE(value(QStringLiteral("SELECT isBusy FROM Tbl_Acc_HeadDocumentAccounting")).toInt(),
                 refusal.isEmpty() ? 0 : holder);
        pRemoveConnection(side);
        pRemoveConnection(live);
    }

    // A user's role takes the mark only for that user.
    void editMarkIsTheSessionUsers()
    {
        const QString user = QStringLiteral("UserTwo");
        QCOMPARE(UserRoles::fConnectAs(1, 2, QStringLiteral("pw-live-2"), user), QString());
        QVERIFY(
            stage({{QStringLiteral("5"), QStringLiteral("0")}, {QStringLiteral("0"), QStringLiteral("5")}}));
        const int recNo = fSaveDocument(voucher(2)).RecNo;
        const QSqlDatabase db = QSqlDatabase::database(user, false);
        QVERIFY(!fExecParams(db, QStringLiteral("SELECT dbo.SP_Acc_TakeVoucher(1, ?, 3)"), {recNo}).ok());
        const PgResult own =
            fExecParams(db, QStringLiteral("SELECT dbo.SP_Acc_TakeVoucher(1, ?, 2)"), {recNo});
        QVERIFY2(own.ok(), qPrintable(own.error()));
        QCOMPARE(value(QStringLiteral("SELECT isBusy FROM Tbl_Acc_HeadDocumentAccounting")),
                 QStringLiteral("2"));
        pRemoveConnection(user);
    }

    // Every company holds the system species, a company made later too; a name a company already uses
    // for its own species is left to it.
    void systemSpeciesOfEveryCompany()
    {
        const QString system = value(QStringLiteral(
            "SELECT string_agg(RecNo::text, ',' ORDER BY RecNo) FROM Tbl_Acc_SystemDocumentSpecies"));
        QCOMPARE(system,
                 QStringLiteral(
                     "100,101,102,103,104,105,106,108,109,111,112,113,114,115,116,117,118,119,120,200"));
        const QString species = QStringLiteral(
            "SELECT string_agg(RecNo::text, ',' ORDER BY RecNo) FROM Tbl_Acc_DefineDocumentSpecies "
            "WHERE Company = ? AND NoDelete = 1");
        QVERIFY(run(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (77, 'تازه')")));
        QCOMPARE(value(species, {77}), system);
    }

    void nextUserSpecies_data()
    {
        QTest::addColumn<QString>("taken");
        QTest::addColumn<int>("next");
        QTest::newRow("first") << QString() << 1;
        QTest::newRow("after the highest") << QStringLiteral("1,2,5") << 6;
        QTest::newRow("99 taken") << QStringLiteral("98,99") << 1000;
        QTest::newRow("beyond 99") << QStringLiteral("99,1000,1001") << 1002;
    }

    void nextUserSpecies()
    {
        QFETCH(QString, taken);
        QFETCH(int, next);
        QVERIFY(run(
            QStringLiteral("DELETE FROM Tbl_Acc_DefineDocumentSpecies WHERE Company = 1 AND NoDelete = 0")));
        for (const QString &n : taken.split(u',', Qt::SkipEmptyParts))
            QVERIFY(run(QStringLiteral("INSERT INTO Tbl_Acc_DefineDocumentSpecies (Company, RecNo, "
                                       "NameDocumentSpecies) VALUES (1, ?, 'نوع ' || ?)"),
                        {n.toInt(), n}));
        QCOMPARE(value(QStringLiteral("SELECT dbo.Fun_Acc_NextDocumentSpecies(1)")).toInt(), next);
    }

    // The voucher list's names, with every voucher listed even when its species, users or branch are gone.
    void headerView()
    {
        QVERIFY(
            stage({{QStringLiteral("5"), QStringLiteral("0")}, {QStringLiteral("0"), QStringLiteral("5")}}));
        const int recNo = fSaveDocument(voucher(2)).RecNo;
        QVERIFY(run(QStringLiteral("UPDATE Tbl_Acc_HeadDocumentAccounting SET CodeDocumentSpecies = 55, "
                                   "IssuantID = 999, ModifyDate = '2024-03-20 13:05:09'")));
        QCOMPARE(
            value(QStringLiteral("SELECT concat_ws('|', DocumentState, Build, NameDocumentSpecies, Issuant, "
                                 "ModifyTime) FROM dbo.VIEW_Acc_HeadDocumentAccounting WHERE RecNo = ?"),
                  {recNo}),
            QStringLiteral("موقت|سیستم جامع حسابداری|1403/01/01 13:05:09"));
    }
};

QTEST_MAIN(tst_Vouchers)
#include "tst_vouchers.moc"
