-- A budget voucher's edit mark names its session by Main.Fun_SessionKey (BusySession): by its process
-- number alone, a mark left by a crashed session held the voucher for as long as a later backend of the
-- same user's role had that number. BusyPid stays the holder's process number. A mark written before
-- names no session and holds nothing.
ALTER TABLE Tbl_Bud_HeadDocumentAccounting ADD COLUMN BusySession varchar(40);
