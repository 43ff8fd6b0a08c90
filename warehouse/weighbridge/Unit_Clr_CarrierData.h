#pragma once

// The data layer of the carrier and driver choice (Unit_Clr_Carrier): a registered carrier, an active
// company detail account, found by its name; its driver, one of that company's employees. The reads throw
// SqlError.

#include <QString>

namespace Carrier {
// The keys of the names typed; 0 when none is found.
int fCompanyKey(const QString &name);
int fEmployeeKey(int company, const QString &name);
// The drivers' pick list's condition: the employees of one company (its key bound after).
QString fEmployeesCondition();
} // namespace Carrier
