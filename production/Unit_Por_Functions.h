#pragma once

#include <QString>
#include <QVariant>

// Runs one call of a production server function in a transaction of its own on the main connection; its
// first value comes back through result. On a refusal the server's own message is shown and nothing is
// kept: false.
bool fPorRun(const QString &sql, const QVariantList &values, QVariant *result = nullptr);
// The server's message of a failed statement without its severity word.
QString fPorServerMessage(const QString &databaseText);
