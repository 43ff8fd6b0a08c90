-- Vouchers of auxiliary systems reach the group ledger through the accounting ledger's staging area: a
-- received voucher belongs to one ledger (0 accounting, 1 group), set when it is staged, and each ledger's
-- window lists, issues and takes back only its own. RefAccounting names the voucher issued in that ledger.
ALTER TABLE Tbl_Acc_Temp_HeadDocumentAccounting
    ADD COLUMN IF NOT EXISTS Ledger smallint NOT NULL DEFAULT 0 CHECK (Ledger IN (0, 1));
DROP INDEX IF EXISTS Ix_Acc_Temp_HeadDocument_State;
CREATE INDEX Ix_Acc_Temp_HeadDocument_State ON Tbl_Acc_Temp_HeadDocumentAccounting (Company, Ledger, AdvertNo);
