#pragma once

// The data layer of the instrument list of the follow-up windows (TForm_Exr_Usance): each kind's select part
// (its columns, due dates by dbo.Fun_Exr_Date) over the FROM and WHERE, or the typed list's call, that the
// calling window gives. The window keeps each kind's caption, grid columns and print template.

#include "data/Unit_Sql.h"

// The kind's list: its select part over the calling window's statement (the whole select for the guarantee
// letter kinds 10 to 14), with the window's bound values; the same statement for a kind the list does not
// know.
SqlStatement fExrUsanceList(int kind, const SqlStatement &from);
