#pragma once

// The data layer of the renumbering window (TForm_Clr_SortingProgress). The server renumbers
// (Clr.SP_SortClrDocumentAndAdverts: right 11002, under the series' numbering lock, in one transaction).
// The kinds' list and the run throw SqlError.

#include "data/Unit_Sql.h"

// The warehouse picker's condition: the company's (its code bound after).
QString fClrCompanyCellarsCondition();
// The kinds that occur among the company's documents of the fiscal year, by their names.
IdNames fClrSortableKinds(const QString &fiscalYear);
// True when a document of the kind in the warehouse and fiscal year is posted (states 4 and 5); false also
// when the check could not be made.
bool fClrSortBlockedByPosting(const QString &fiscalYear, int kind, int rnCellar);
// Renumbers the kind's documents of the warehouse and fiscal year in date order.
void pClrSortDocuments(const QString &fiscalYear, int kind, int rnCellar);
