#pragma once

// The rows data set's fields that the rows component's files all name: a row's place and its key.

#include <QString>

namespace TradeRowFields {
inline const QString F_Row = QStringLiteral("Row");
inline const QString F_Auto = QStringLiteral("AutoNumber");
} // namespace TradeRowFields
