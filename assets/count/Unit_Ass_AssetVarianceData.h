#pragma once

// The data layer of the asset count (TForm_Ass_AssetVariance): a place's assets and the comparisons of a
// count with the books, all from dbo.Fun_Ass_AssetVariance (the counted plaques as text arrays, never SQL
// text; each asset in its current state, so an asset moved away is not listed at its former place; right
// 3692 asked by the server). The count is not stored. Every call throws SqlError.

#include "count/Unit_Ass_AssetVariance.h"

class DataSet;

// p_kind of dbo.Fun_Ass_AssetVariance.
enum class AssVariance
{
    Counted = 0,  // the counted plaques that are assets of the company
    Shortage = 1, // the place's assets not counted
    Surplus = 2   // counted assets the books hold at another place
};

// The place's assets (NoPlaque, NoSecPlaque, NameAsset): its shortage against an empty count.
void pOpenAssPlaceAssets(DataSet &list, int place);
// The count compared with the books at the place as `kind` asks.
void pOpenAssVariance(DataSet &list, int place, const AssCountedPlaques &counted, AssVariance kind);
