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

// Session A builds a, B builds b; B building overlap (b's first, then a's last) is refused, leaving B's run;
// each session reviews and completes only its own lines; A sends and B sends, each voucher holding its own
// build; then A builds later, B's build of it is refused until A's session ends.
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
    const int pidA = fValueOn(sessionA, QStringLiteral("SELECT pg_backend_pid()")).toInt();
    pRemoveConnection(sessionA);
    // (its server process ends soon after the connection closes)
    QTRY_COMPARE(
        UserRoles::fValue(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE pid = ?"), {pidA}),
        QStringLiteral("0"));
    QCOMPARE(build(sessionB, {later}), builtLater);
    const QString advert = fValueOn(sessionB, posting.Send);
    QVERIFY2(advert.toInt() > 0, qPrintable(advert));
    QCOMPARE(fSessionVoucher(posting, advert), fKeys({later}) + u' ' + builtLater);
}
