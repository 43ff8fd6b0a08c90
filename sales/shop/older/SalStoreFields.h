#pragma once

// What the counter window's files share: an amount field's digits, a field left empty or zero, and the
// refusal of a payment without a sale process.

#include "controls/MyEdit.h"

#include <QString>

namespace SalStoreFields {
inline const QString NoProcess = QStringLiteral("فرآیندی انتخاب نشده است");

inline QString fDigits(const TMyEdit *edit)
{
    return edit->MainValue().trimmed();
}

inline bool fZero(const QString &value)
{
    return value.isEmpty() || value.toDouble() == 0;
}
} // namespace SalStoreFields
