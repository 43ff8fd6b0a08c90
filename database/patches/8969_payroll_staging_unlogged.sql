-- The payroll posting run's staged lines are its session's scratch rows (built again when the voucher
-- window opens, taken back with the session): after a crash nothing needs them, and they are in no
-- publication, so they are written without the journal like the warehouse run's review lines.
ALTER TABLE Tbl_Fee_TempAccounting SET UNLOGGED;
