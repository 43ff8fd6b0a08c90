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
// in a transaction that wrote); false, the server's message shown, when it was refused.
bool fReplicationCall(const QString &sql, const QVariantList &values = {});
// "فعال" / "غیرفعال" / "ایجاد نشده" for a subscription's or slot's state.
QString fStateText(const QVariant &active);
