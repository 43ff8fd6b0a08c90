#pragma once

// What the replication windows share: the pickers of servers and publications, and the calls of the
// replication functions that make and change slots, subscriptions and publications.

#include <QString>
#include <QVariantList>

class QComboBox;
class QWidget;

// The company's servers other than this one, "code - description", each with its code as data.
void pFillServers(QComboBox *box);
// The company's publications of this server, "code - title", each with its code as data.
void pFillPublishers(QComboBox *box);
// Runs a replication function on its own, outside any transaction of the window (the engine makes no slot
// in a transaction that wrote), on the main connection or the one named; false, the server's message
// shown, when it was refused. The first value of its result into value when one is asked.
bool fReplicationCall(const QString &sql, const QVariantList &values = {}, const QString &connection = {},
                      QVariant *value = nullptr);
// Opens connection name to another server of the register, on database, under the user's own role there
// with the password typed (never kept); false, the reason shown, when it could not.
bool fOpenOtherServer(const QString &name, const QVariant &serverCode, const QString &database,
                      const QString &password);
// "فعال" / "غیرفعال" / "ایجاد نشده" for a subscription's or slot's state.
QString fStateText(const QVariant &active);
// Whether this server reads the apply errors from its own log (the superuser's replication functions are
// installed there).
bool fApplyErrorsLogged();
// The company's sender rows (s) with columns first, then their subscription's state as State ("متوقف
// بدلیل خطا" while an apply error stops it), ReceivedLsn, LatestEndLsn, LastMessage and ApplyErrors; the
// company is its one parameter.
QString fSenderStateSql(const QString &columns);
