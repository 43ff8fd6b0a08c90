#pragma once

// The data layer shared by the item-group and place trees (TForm_Clr_Tree's windows).

#include "controls/TreeModel.h"

#include <QVariantList>

// A tree's source with the values its tail binds.
struct ClrTreeQuery
{
    TreeSource source;
    QVariantList values;
};
