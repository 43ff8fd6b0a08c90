#pragma once

// The data layer of the sale voucher list (TForm_Sal_Document): the year's confirmed sale (or return)
// invoices by posting state and currency, with their amounts through the rows' view (which shows them only
// with their right), the current one's rows, and the advanced filter's condition on a document's rows.
// Posting and taking back are the posting window's and the server's (accounts/Unit_Sal_PostingData.h).

#include "data/Unit_Sql.h"

#include <QString>

struct FilterClause;

// The confirmed documents of the year of the form kind (sale invoices or returns) posted or not, with
// currency rows or not, that the filter's condition (fSalVoucherListFilter, empty for none) keeps; in date
// and number order.
SqlStatement fSalVoucherListDocuments(bool sale, bool posted, bool currency, const SqlStatement &filter);
// The document's rows but gifts, each with its factors' additions and deductions, in row order.
SqlStatement fSalVoucherListRows(int document);
// The condition " AND T1.RecNo IN (...)" keeping a document when one of its rows, with its customer, centre,
// item and voucher, meets the filter's clause; empty for an empty clause.
SqlStatement fSalVoucherListFilter(const FilterClause &clause);
