#pragma once

// The data layer of the printed list of subsidiary accounts (TForm_PrnMoein): its rows, a mark under each
// detail kind a Moein requires.

#include "data/Unit_Sql.h"

#include <QList>

// The Moeins of the keys in their order, with their nature's words and the marks Mark1 to Mark13.
SqlStatement fAccMoeinPrintRows(const QList<int> &keys);
