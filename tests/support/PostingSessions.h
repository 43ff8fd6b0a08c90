#pragma once

// One user's two sessions, as real connections under the user's own role, each posting a run of its own
// through a build-then-send posting: what each voucher holds is exactly what its own session built, a
// document the other live session holds is refused with the posting's message, and a session that ends
// holds nothing.

#include "TestDatabase.h"
#include "TwoSessions.h"
#include "UserRoles.h"

#include <QScopeGuard>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QTest>

#include <functional>

// A statement on a named connection (as whoever it runs as): its first value, or "error: " and the server's
// text.
inline QString fValueOn(const QString &connection, const QString &sql, const QVariantList &values = {})
{
    QSqlQuery q(QSqlDatabase::database(connection));
    q.prepare(sql);
    for (const QVariant &v : values)
        q.addBindValue(v);
    if (!q.exec()) return QStringLiteral("error: ") + q.lastError().databaseText();
    return q.next() ? q.value(0).toString() : QString();
}

// A build-then-send posting as its tests call it.
struct SessionPosting
{
    // the SQL of a build of the documents, its first value the run's totals "debit/credit"
    std::function<QString(const QList<int> &)> Build;
    // its first value the voucher's reference
    QString Send;
    // the staging table (Debtor, Creditor, CompleteDes)
    QString Staged;
    // $1 a reference; the documents that voucher holds, "1,2,3", read as the installation
    QString Documents;
    // the refusal of a document another session holds, %1 (where it names one) the document's key
    QString Held;
};

// The documents as "1,2,3".
inline QString fKeys(const QList<int> &documents)
{
    QStringList keys;
    for (int d : documents)
        keys << QString::number(d);
    return keys.join(u',');
}

// A build taking the documents' keys as an integer array: sql with %1 the array literal.
inline std::function<QString(const QList<int> &)> fArrayBuild(const QString &sql)
{
    return [sql](const QList<int> &documents) {
        return sql.arg(QStringLiteral("'{%1}'").arg(fKeys(documents)));
    };
}

// What a voucher holds: its documents as the posting tells them, and its totals "debit/credit".
inline QString fSessionVoucher(const SessionPosting &posting, const QString &advert)
{
    return UserRoles::fValue(posting.Documents, {advert.toInt()}) + u' ' +
           UserRoles::fValue(
               QStringLiteral("SELECT trim_scale(sum(l.Debtor)) || '/' || trim_scale(sum(l.Creditor)) "
                              "FROM Tbl_Acc_DetailDocumentAccounting l JOIN Tbl_Acc_HeadDocumentAccounting h "
                              "ON h.Company = l.Company AND h.RecNo = l.RefRecNo WHERE h.AdvertNo = ?"),
               {advert.toInt()});
}

// The refusal naming a document another session holds.
inline QString fHeldRefusal(const SessionPosting &posting, int document)
{
    return posting.Held.contains(QStringLiteral("%1")) ? posting.Held.arg(document) : posting.Held;
}

// Two sessions of one user building the same documents at once: the second waits for the first and is
// told the last of them is being posted, not a key's violation. Returns once the first session is gone.
inline void pSameDocumentsBuiltAtOnce(const SessionPosting &posting, int user, const QString &password,
                                      const QList<int> &documents)
{
    const QString sessions = QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE usename = ?");
    const QString role = UserRoles::fRoleName(1, user);
    const QString before = UserRoles::fValue(sessions, {role});
    const QString second = fSecondOfTwoSessions(posting.Build(documents), posting.Build({documents.last()}),
                                                user, user, password);
    // (the first session's server process ends soon after its connection closes)
    QTRY_COMPARE(UserRoles::fValue(sessions, {role}), before);
    QVERIFY2(second.contains(fHeldRefusal(posting, documents.last())), qPrintable(second));
}

// Every row a session's key names (its holds, lists and staged lines) renamed to a session of process pid
// that started long before: what a crashed session leaves when a later backend is given its number.
inline void pAgeSessionRun(const QString &key, int pid)
{
    QVERIFY2(key.contains(u'@'), qPrintable(key));
    const QString aged = key + u'|' + QString::number(pid);
    QCOMPARE(UserRoles::fValue(QStringLiteral("SELECT set_config('tarvanel_test.aged', ?, false)"), {aged}), aged);
    QVERIFY(UserRoles::fRun(QStringLiteral(
        "DO $$ DECLARE t regclass; k text[] := string_to_array(current_setting('tarvanel_test.aged'), '|'); "
        "BEGIN FOR t IN SELECT a.attrelid::regclass FROM pg_attribute a JOIN pg_class c ON c.oid = a.attrelid "
        "                WHERE a.attname = 'sessionkey' AND c.relkind = 'r' AND a.attnum > 0 AND NOT a.attisdropped LOOP "
        "  EXECUTE format('UPDATE %s SET SessionKey = $1 WHERE SessionKey = $2', t) "
        "    USING k[2] || '@20000101000000000000', k[1]; "
        "  IF EXISTS (SELECT 1 FROM pg_attribute p WHERE p.attrelid = t AND p.attname = 'pid' AND NOT p.attisdropped) THEN "
        "    EXECUTE format('UPDATE %s SET Pid = $1::integer WHERE SessionKey = $2', t) "
        "      USING k[2], k[2] || '@20000101000000000000'; "
        "  END IF; "
        "END LOOP; END $$")));
}

// Session A builds a, B builds b; B building overlap (b's first, then a's last) is refused, leaving B's run;
// each session reviews and completes only its own lines; A sends and B sends, each voucher holding its own
// build; then A builds later, B's build of it is refused; A's run made a dead session's under B's process
// number is not B's and no longer blocks B's build of later, which A's build is refused until B's session
// ends.
inline void pTwoSessionsPostTheirOwn(const SessionPosting &posting, int company, int user,
                                     const QString &password, const QList<int> &a, const QList<int> &b,
                                     int later)
{
    const QString sessionA = QStringLiteral("SessionA"), sessionB = QStringLiteral("SessionB");
    const auto close = qScopeGuard([&] {
        pRemoveConnection(sessionA);
        pRemoveConnection(sessionB);
    });
    auto build = [&](const QString &session, const QList<int> &documents) {
        return fValueOn(session, posting.Build(documents));
    };
    QCOMPARE(UserRoles::fConnectAs(company, user, password, sessionA), QString());
    QCOMPARE(UserRoles::fConnectAs(company, user, password, sessionB), QString());
    const QString builtA = build(sessionA, a);
    const QString builtB = build(sessionB, b);
    QVERIFY2(!builtA.startsWith(QStringLiteral("error")), qPrintable(builtA));
    QVERIFY2(!builtB.startsWith(QStringLiteral("error")), qPrintable(builtB));
    QVERIFY(builtA != builtB);
    const QString staged =
        QStringLiteral("SELECT trim_scale(sum(Debtor)) || '/' || trim_scale(sum(Creditor)) FROM %1")
            .arg(posting.Staged);
    QCOMPARE(fValueOn(sessionA, staged), builtA);
    QCOMPARE(fValueOn(sessionB, staged), builtB);
    QCOMPARE(
        fValueOn(sessionB, QStringLiteral("UPDATE %1 SET CompleteDes = 'ب' RETURNING 1").arg(posting.Staged)),
        QStringLiteral("1"));
    QCOMPARE(UserRoles::fValue(
                 QStringLiteral("SELECT count(*) FROM %1 WHERE CompleteDes = 'ب'").arg(posting.Staged)),
             fValueOn(sessionB, QStringLiteral("SELECT count(*) FROM %1").arg(posting.Staged)));

    const QString refused = build(sessionB, {b.first(), a.last()});
    QVERIFY2(refused.contains(fHeldRefusal(posting, a.last())), qPrintable(refused));
    QCOMPARE(fValueOn(sessionB, staged), builtB);

    const QString advertA = fValueOn(sessionA, posting.Send);
    QVERIFY2(advertA.toInt() > 0, qPrintable(advertA));
    QCOMPARE(fSessionVoucher(posting, advertA), fKeys(a) + u' ' + builtA);
    const QString advertB = fValueOn(sessionB, posting.Send);
    QVERIFY2(advertB.toInt() > 0, qPrintable(advertB));
    QCOMPARE(fSessionVoucher(posting, advertB), fKeys(b) + u' ' + builtB);

    const QString builtLater = build(sessionA, {later});
    QVERIFY2(!builtLater.startsWith(QStringLiteral("error")), qPrintable(builtLater));
    QVERIFY(build(sessionB, {later}).contains(fHeldRefusal(posting, later)));

    // A's run as a crashed session's whose process number B's backend was given (a live pid, an older
    // start): it neither blocks B's build nor passes for B's own run
    const QString stagedB = fValueOn(sessionB, staged);
    QVERIFY(stagedB != builtLater);
    pAgeSessionRun(fValueOn(sessionA, QStringLiteral("SELECT Main.Fun_SessionKey()")),
                   fValueOn(sessionB, QStringLiteral("SELECT pg_backend_pid()")).toInt());
    QCOMPARE(fValueOn(sessionB, staged), stagedB);
    QVERIFY(fValueOn(sessionB, posting.Send).startsWith(QStringLiteral("error")));
    QCOMPARE(build(sessionB, {later}), builtLater);
    QVERIFY(build(sessionA, {later}).contains(fHeldRefusal(posting, later)));

    const int pidB = fValueOn(sessionB, QStringLiteral("SELECT pg_backend_pid()")).toInt();
    pRemoveConnection(sessionB);
    // (its server process ends soon after the connection closes)
    QTRY_COMPARE(
        UserRoles::fValue(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE pid = ?"), {pidB}),
        QStringLiteral("0"));
    QCOMPARE(build(sessionA, {later}), builtLater);
    const QString advert = fValueOn(sessionA, posting.Send);
    QVERIFY2(advert.toInt() > 0, qPrintable(advert));
    QCOMPARE(fSessionVoucher(posting, advert), fKeys({later}) + u' ' + builtLater);
}
