-- Writes a stored account group of the chart as the group window holds it, in the caller's transaction:
-- p_version is the record version of 'acc.group' the window read (Main.Fun_RecordVersion), refused when the
-- group changed since. Runs as the caller, so that the table's rights (402 to 404) and rules hold as for
-- any writer.
CREATE OR REPLACE FUNCTION Acc.SP_UpdateGroup(p_company integer, p_recno integer, p_code text, p_name text,
                                              p_name_en text, p_type integer, p_version bigint)
RETURNS void LANGUAGE plpgsql SECURITY INVOKER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    PERFORM Main.SP_CheckRecordVersion('acc.group', p_company, ARRAY[p_recno::text], p_version);
    UPDATE Tbl_Acc_DefineGroup
       SET CodeGroup = p_code, NameGroup = p_name, NameGroupEN = p_name_en, TypeAccount = p_type
     WHERE Company = p_company AND RecNo = p_recno;
END $$;
REVOKE ALL ON FUNCTION Acc.SP_UpdateGroup(integer, integer, text, text, text, integer, bigint) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Acc.SP_UpdateGroup(integer, integer, text, text, text, integer, bigint) TO tarvanel_user;

COMMENT ON FUNCTION Acc.SP_UpdateGroup IS
    'Writes a stored account group as its window read and changed it, refused when it changed since. Called by the account group window.';
