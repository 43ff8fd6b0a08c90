-- Renames a stored group of the detail accounts' tree as the tree window holds it, in the caller's
-- transaction: p_version is the record version of 'acc.groupformal' the tree read (Main.Fun_RecordVersion),
-- refused when the group changed since. Runs as the caller, so that the table's rights and rules hold as
-- for any writer.
CREATE OR REPLACE FUNCTION Acc.SP_UpdateGroupFormal(p_company integer, p_recno integer, p_name text,
                                                    p_version bigint)
RETURNS void LANGUAGE plpgsql SECURITY INVOKER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    PERFORM Main.SP_CheckRecordVersion('acc.groupformal', p_company, ARRAY[p_recno::text], p_version);
    UPDATE Tbl_Acc_DefineGroupFormal SET Name = p_name WHERE Company = p_company AND RecNo = p_recno;
END $$;
REVOKE ALL ON FUNCTION Acc.SP_UpdateGroupFormal(integer, integer, text, bigint) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Acc.SP_UpdateGroupFormal(integer, integer, text, bigint) TO tarvanel_user;

COMMENT ON FUNCTION Acc.SP_UpdateGroupFormal IS
    'Renames a stored group of the detail accounts as its window read it, refused when it changed since. Called by the detail accounts window.';
