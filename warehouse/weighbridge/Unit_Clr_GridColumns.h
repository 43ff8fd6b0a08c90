#pragma once

// The columns of a grid, each a field and its caption, in order.

#include "controls/MyDBGrid.h"

#include <initializer_list>
#include <utility>

inline void pAddColumns(TMyDBGrid *grid, std::initializer_list<std::pair<const char *, QString>> columns)
{
    for (const auto &[field, title] : columns) {
        TColumn *column = grid->Columns().Add();
        column->SetFieldName(QLatin1String(field));
        column->Title().SetCaption(title);
    }
}
