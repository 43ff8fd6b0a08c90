-- The keys of a sale document's amount factor rows to their header, document row and factor are held by
-- Sal.Trg_DetailBelong_Keys, once a statement (a save's 100 factor rows were 300 probes), locking what they
-- name as the keys did; a deleted header or row still takes its factor rows with it.
ALTER TABLE Sal.Tbl_DetailBelong DROP CONSTRAINT IF EXISTS FK_Tbl_DetailBelong_Tbl_HeadDocument,
    DROP CONSTRAINT IF EXISTS FK_Tbl_DetailBelong_Tbl_DetailDocument,
    DROP CONSTRAINT IF EXISTS FK_Tbl_DetailBelong_Tbl_DefineBelong;
