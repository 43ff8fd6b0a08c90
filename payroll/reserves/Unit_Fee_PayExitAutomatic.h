#pragma once

// The automatic amount of a payment outside the work record for one person: a fixed amount plus a share of
// chosen decree items, scaled by the days worked and kept between a minimum and a maximum, to a whole rial
// (halves to the even neighbour). Empty boxes count as 0.

#include "text/Money.h"

#include <QString>
#include <optional>

namespace FeePayExitAutomatic {

struct Parameters
{
    Money fixed;     // F
    Money base;      // B, the days or hours the decree items are for
    Money payable;   // N, the days or hours paid of them
    Money countDays; // W, the days the bonus days are counted against
    Money maxDays;   // M
    Money minimum;
    Money maximum;
    bool itemsChosen = false;
};

// Why the parameters do not compute (the message the user sees), or empty.
QString fCheck(const Parameters &p);

// (F + S x N / B) x min(TideTotal, M) / W, then the minimum and the maximum; S is the sum of the person's
// chosen decree items. nullopt when fCheck refuses.
std::optional<Money> fAmount(const Parameters &p, const Money &itemsSum, const Money &tideTotal);

} // namespace FeePayExitAutomatic
