#pragma once

// The (key, title) rows the payroll windows' lists offer, read by their data units. Throws SqlError.

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

using FeeChoices = QList<QPair<QVariant, QString>>;

// The rows of a statement that gives the key first and the title second.
FeeChoices fFeeChoices(const QString &sql, const QVariantList &values);
