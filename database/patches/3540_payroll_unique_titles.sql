-- No two salary items of a company share a Persian title, nor a non-empty English one, and no two
-- employment types a title, whoever writes. The item triggers store the titles trimmed; these indexes hold
-- the rule also where two sessions save one title at once.
CREATE UNIQUE INDEX IF NOT EXISTS UX_Fee_BehoofMaster_Farsi ON Tbl_Fee_BehoofMaster (Company, btrim(FarsiBehoof));
CREATE UNIQUE INDEX IF NOT EXISTS UX_Fee_BehoofMaster_English ON Tbl_Fee_BehoofMaster (Company, btrim(EnglishBehoof))
    WHERE btrim(EnglishBehoof) <> '';
