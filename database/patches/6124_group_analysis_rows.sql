-- The account analysis of the group review lists group-ledger lines in the same per-user rows as the
-- accounting ledger's analysis. The two ledgers number their lines apart, so a group line's DRecNo may be
-- an accounting line's too: its rows are marked, and the accounting ledger's relations never attach to them.
ALTER TABLE Tbl_Acc_TempDecomposition ADD COLUMN IF NOT EXISTS GroupLedger boolean NOT NULL DEFAULT false;
