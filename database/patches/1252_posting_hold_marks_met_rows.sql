-- The posting hold marks the stock-card rows its build met (the rows the voucher posts), so that the send
-- reads them from the hold instead of lists of its own. The hold is kept unlogged: it names live sessions,
-- and a restart of the server ends them all.
ALTER TABLE Clr.Tbl_TempAccountingCardex ADD COLUMN IF NOT EXISTS Met boolean NOT NULL DEFAULT false;
ALTER TABLE Clr.Tbl_TempAccountingCardex SET UNLOGGED;
