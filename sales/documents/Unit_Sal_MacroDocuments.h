#pragma once

// The sales side of the macro module's data reception (IMacroSales): received rows become sale documents
// through the workbook import's save (SaleImport::fImport, the sale save), are confirmed through the status
// step and delivered through the warehouse save (SaleDeliveryData::fDeliver), each in the caller's
// transaction.

void pRegisterSalMacroDocuments();
