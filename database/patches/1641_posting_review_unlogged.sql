-- The posting run's review lines are one user's scratch rows, built again by the next run: after a crash
-- nothing needs them, so they are written without the journal like the run's other staging tables.
ALTER TABLE Tbl_Clr_TempAccounting SET UNLOGGED;
