-- Writes the flags of a stored Moein (a used one's only edit) as the Moein window holds them, in the
-- caller's transaction: p_version is the record version of 'acc.moein' the window read when the flags' edit
-- began, refused when the Moein changed since. Runs as the caller, so that the table's rights and rules hold
-- as for any writer.
CREATE OR REPLACE FUNCTION Acc.SP_UpdateMoeinFlags(p_company integer, p_recno integer, p_active integer,
                                                   p_detection integer, p_budget integer, p_cog integer,
                                                   p_type integer, p_version bigint)
RETURNS void LANGUAGE plpgsql SECURITY INVOKER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    PERFORM Main.SP_CheckRecordVersion('acc.moein', p_company, ARRAY[p_recno::text], p_version);
    UPDATE Tbl_Acc_DefineMoein
       SET Active = p_active, IsDetection = p_detection, BudgetReporting = p_budget, COG = p_cog, MoeinType = p_type
     WHERE Company = p_company AND RecNo = p_recno;
END $$;
REVOKE ALL ON FUNCTION Acc.SP_UpdateMoeinFlags(integer, integer, integer, integer, integer, integer, integer, bigint)
    FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Acc.SP_UpdateMoeinFlags(integer, integer, integer, integer, integer, integer, integer,
                                                  bigint) TO tarvanel_user;

COMMENT ON FUNCTION Acc.SP_UpdateMoeinFlags IS
    'Writes a stored Moein''s flags as its window read and changed them, refused when it changed since. Called by the Moein window.';
