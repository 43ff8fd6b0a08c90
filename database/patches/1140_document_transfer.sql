-- Warehouse documents sent from a head office to a branch: the right of the send and receive windows, and
-- one receipt per head-office document, held by the database for every writer (two receivers at once:
-- the second waits on the first and is refused).
SELECT Main.SP_AddRights('[[1388, 1266, "ارسال و دریافت اسناد", 4]]'::jsonb);
CREATE UNIQUE INDEX IF NOT EXISTS Tbl_Clr_HeadDocument_RefMaster
    ON Tbl_Clr_HeadDocument (Company, RefMaster) WHERE RefMaster IS NOT NULL;
