#pragma once

// The data layer of the warehouse's posting windows (TForm_Clr_Document and the windows built on it): the
// documents to post, their stock-card rows, the search over their rows, and the checks before a voucher.
// The posting run itself is warehouse/posting/Unit_Clr_PostingData's. Every call throws SqlError unless
// it says otherwise.

#include "data/Unit_Sql.h"

#include <QString>

// True when an issue's quantities differ from the quantities its card values.
bool fClrQuantitiesDiffer(int document);
// The items whose quantities differ.
SqlStatement fClrQuantityDifferences(int document);
// A document's first voucher reference, 0 while none. Does not throw.
int fDocumentVoucher(int document);
// The date of a purchase document priced by hand that the company posts automatically once priced; false
// when the document is not one.
bool fClrAutoVoucherDate(int document, QString *date);
// The documents of a state to post (warehouse or purchase invoice kinds), with a search's condition at %1;
// the values: the state four times, the company, the year, the state.
QString fClrPostingDocumentsSql(bool cellar);
// A document's stock-card rows (the year, the company, the document).
QString fClrPostingRowsSql();
// The filter's document kinds: the warehouse's, or the purchase invoices'.
QString fClrDocumentKindsCondition(bool cellar);
// The search's condition on the documents, the filter's condition at %1 (the company and the year first).
QString fClrPostingSearchSql();
