-- Warehouse documents: the header list shows each document's total from the priced stock card, and the
-- staging rows the codes and names of their counterpart and row account as the chart holds them.
ALTER TABLE Tbl_Clr_CardexObject ADD COLUMN IF NOT EXISTS Tot numeric(19,4);
ALTER TABLE Tbl_Clr_TempExportation
    ALTER COLUMN CodeFormal TYPE varchar(100),
    ALTER COLUMN NameFormal TYPE varchar(500),
    ALTER COLUMN CodeMoein TYPE varchar(30);
