#pragma once

// The conditions the sales windows hand to the shared pickers with the same text, one function each: the
// active rows of a list flagged Active, or IsActive.

#include <QString>

inline QString fSalActiveTerm()
{
    return QStringLiteral(" AND Active = 1");
}

inline QString fSalIsActiveTerm()
{
    return QStringLiteral(" AND IsActive = 1");
}
