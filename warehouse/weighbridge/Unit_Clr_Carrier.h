#pragma once

// The carrier and driver of a shipment as the carriage windows take them: a registered carrier is an
// active company detail account found by its name, its driver one of that company's employees; both are
// picked from their lists or typed (the reads in the twin, Unit_Clr_CarrierData).

#include "weighbridge/Unit_Clr_CarrierData.h"

#include <QString>

class QWidget;

namespace Carrier {
// The name picked from the list, or an empty text when nothing was picked.
QString fPickCompany(QWidget *parent, int top = 0, int left = 0);
QString fPickEmployee(QWidget *parent, int company, const QString &title, int top = 0, int left = 0);
} // namespace Carrier
