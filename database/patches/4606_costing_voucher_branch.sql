-- A posting code whose vouchers go only on a branch the posting user may post on (a row of the user for
-- it in Tbl_Main_ArmUsers with AccessEdit), whoever calls the ledger's posting: the allocation vouchers
-- (115), which otherwise stood on a branch their user could not take them back from.
ALTER TABLE Acc.Tbl_PostingModules ADD COLUMN IF NOT EXISTS UserArmOnly boolean NOT NULL DEFAULT false;
UPDATE Acc.Tbl_PostingModules SET UserArmOnly = true WHERE CodeDocument = 115;
