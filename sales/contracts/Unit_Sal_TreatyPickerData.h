#pragma once

// The reads and the fill of the contract a sale document names (Unit_Sal_TreatyPicker.h): the contracts
// offered to a document, one of them by number, and its open items into the sale row buffer.

#include "data/Unit_Sql.h"

#include <QString>
#include <optional>

namespace SaleTreaty {
struct Pick
{
    int recNo = 0;
    QString number;
    QString name;
};

// The condition on Sal.View_DefineTreaty of the contracts offered to a document of the customer and the
// project (0 none), and its values, for the pick list.
SqlStatement fOfferedTerm(int customer, int project);
// The contract offered with that number, none when there is none. Throws SqlError.
std::optional<Pick> fFind(const QString &number, int customer, int project);
// What is still open of the contract's items into the session's sale row buffer after its last row, for a
// document of the form and process (`recNo` the stored document being changed, 0 a new one): the number of
// rows added. A refusal throws as the save's do (SaleDocumentRefused, SqlError).
int fFillRows(int process, int form, int treaty, int recNo);
} // namespace SaleTreaty
