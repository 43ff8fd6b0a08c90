#pragma once

// The data layer of the document window's header and its list (Unit_Clr_CellarDocuments and its tools):
// the header list, the header's pickers and the operations on the listed documents. The writes of a
// document are Unit_Clr_CellarDocumentsData's. Every call throws SqlError unless it says otherwise.

#include "data/Unit_Sql.h"

#include <QList>

// The year-opening update of opening documents (kind 1001) of the fiscal year: the rows' counterpart, cost
// centre and project, those chosen, transferred or deleted (dbo.SP_Clr_UpdateingStartYearDocument: its
// right, the warehouses' and the kind's, no row posted).
void pClrUpdateOpeningDocuments(const QString &fiscalYear, const QList<int> &documents, bool formal,
                                bool costCenter, bool project, bool deleting);
