-- Writes a stored Moein group as the Moein groups window holds it, in the caller's transaction: p_version
-- is the record version of 'acc.groupmoein' the tree read (Main.Fun_RecordVersion), refused when the group
-- changed since. Runs as the caller, so that the table's rights and rules hold as for any writer.
CREATE OR REPLACE FUNCTION Acc.SP_UpdateGroupMoein(p_company integer, p_recno integer, p_name text, p_code text,
                                                   p_code_parent text, p_version bigint)
RETURNS void LANGUAGE plpgsql SECURITY INVOKER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    PERFORM Main.SP_CheckRecordVersion('acc.groupmoein', p_company, ARRAY[p_recno::text], p_version);
    UPDATE Tbl_Acc_DefineGroupMoein SET Name = p_name, CodeGroup = p_code, CodeParent = p_code_parent
     WHERE Company = p_company AND RecNo = p_recno;
END $$;
REVOKE ALL ON FUNCTION Acc.SP_UpdateGroupMoein(integer, integer, text, text, text, bigint) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Acc.SP_UpdateGroupMoein(integer, integer, text, text, text, bigint) TO tarvanel_user;

COMMENT ON FUNCTION Acc.SP_UpdateGroupMoein IS
    'Writes a stored Moein group as its window read and changed it, refused when it changed since. Called by the Moein groups window.';
