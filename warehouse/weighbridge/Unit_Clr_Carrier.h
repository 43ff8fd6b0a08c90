#pragma once

// The carrier and driver of a shipment as the carriage windows take them: a registered carrier is an
// active company detail account found by its name, its driver one of that company's employees; both are
// picked from their lists or typed.

#include <QString>

class QWidget;

namespace Carrier {
// The keys of the names typed; 0 when none is found.
int fCompanyKey(const QString &name);
int fEmployeeKey(int company, const QString &name);
// The name picked from the list, or an empty text when nothing was picked.
QString fPickCompany(QWidget *parent, int top = 0, int left = 0);
QString fPickEmployee(QWidget *parent, int company, const QString &title, int top = 0, int left = 0);
} // namespace Carrier
