-- Moves the versions of records of a family keyed by one column, each once, as Main.Trg_RecordVersion
-- moves those a statement touched (in key order, stamped with the session's user and the time): for a
-- system run that lets the family's triggers pass while it writes a record's rows and parent in statements
-- of its own (Main.SP_SwitchRule('Main.RecordVersion.<family>')), so that each record moves once.
CREATE OR REPLACE FUNCTION Main.SP_MoveRecordVersions(p_family text, p_company integer, p_keys text[])
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    INSERT INTO Main.Tbl_RecordVersion AS v (Family, Company, RecordKey, Version, UserID, ChangedAt)
    SELECT p_family, p_company, ARRAY[s.k], 1,
           (SELECT u.UserID FROM dbo.Tbl_Main_DefineUser u WHERE u.SQLUserName = session_user::text AND u.Active = 1
             LIMIT 1), localtimestamp
      FROM (SELECT DISTINCT k FROM unnest(p_keys) k WHERE k IS NOT NULL) s
     ORDER BY ARRAY[s.k]
        ON CONFLICT (Family, Company, RecordKey) DO UPDATE
       SET Version = v.Version + 1, UserID = EXCLUDED.UserID, ChangedAt = EXCLUDED.ChangedAt;
END $$;
REVOKE ALL ON FUNCTION Main.SP_MoveRecordVersions(text, integer, text[]) FROM PUBLIC;

COMMENT ON FUNCTION Main.SP_MoveRecordVersions IS
    'Moves the versions of a family''s records once each, for a run that lets the family''s triggers pass. Called by Clr.SP_SetIndexState and Sal.SP_SaveDocument.';
