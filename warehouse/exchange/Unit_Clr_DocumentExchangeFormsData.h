#pragma once

// The data layer of the document exchange's windows (warehouse/exchange/Unit_Clr_DocumentExchangeForms).

#include "data/Unit_Sql.h"

#include <optional>

// The kind's documents of the session's fiscal year, as the lists show them; sent: only those this company
// sent (true) or only the others (false).
SqlStatement fClrExchangeDocumentRows(int kind, std::optional<bool> sent);
