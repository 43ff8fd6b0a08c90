-- Writes a stored Moein as the Moein window holds it, in the caller's transaction: p_version is the record
-- version of 'acc.moein' the window read (Main.Fun_RecordVersion), refused when the Moein changed since. A
-- change of its detail kinds first turns the fiscal year's temporary vouchers on it back into notes
-- (Acc.SP_MoeinVouchersToNotes). Runs as the caller, so that the table's rights and rules hold as for any
-- writer.
CREATE OR REPLACE FUNCTION Acc.SP_UpdateMoein(p_company integer, p_recno integer, p_ref_total integer, p_code text,
                                              p_name text, p_name_en text, p_essence integer, p_active integer,
                                              p_detection integer, p_budget integer, p_cog integer, p_type integer,
                                              p_rn_type integer, p_rn_group integer, p_formal text,
                                              p_fiscal_year text, p_version bigint)
RETURNS void LANGUAGE plpgsql SECURITY INVOKER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    PERFORM Main.SP_CheckRecordVersion('acc.moein', p_company, ARRAY[p_recno::text], p_version);
    IF (SELECT Formal FROM Tbl_Acc_DefineMoein WHERE Company = p_company AND RecNo = p_recno)
       IS DISTINCT FROM p_formal THEN
        PERFORM Acc.SP_MoeinVouchersToNotes(p_company, p_recno, p_fiscal_year);
    END IF;
    UPDATE Tbl_Acc_DefineMoein
       SET RefTotal = p_ref_total, CodeMoein = p_code, NameMoein = p_name, NameMoeinEN = p_name_en,
           EssenceAccount = p_essence, Active = p_active, IsDetection = p_detection, BudgetReporting = p_budget,
           COG = p_cog, MoeinType = p_type, RNMoeinType = p_rn_type, RNGroupMoein = p_rn_group, Formal = p_formal
     WHERE Company = p_company AND RecNo = p_recno;
END $$;
REVOKE ALL ON FUNCTION Acc.SP_UpdateMoein(integer, integer, integer, text, text, text, integer, integer, integer,
                                          integer, integer, integer, integer, integer, text, text, bigint) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Acc.SP_UpdateMoein(integer, integer, integer, text, text, text, integer, integer, integer,
                                             integer, integer, integer, integer, integer, text, text, bigint)
    TO tarvanel_user;

COMMENT ON FUNCTION Acc.SP_UpdateMoein IS
    'Writes a stored Moein as its window read and changed it, refused when it changed since. Called by the Moein window.';
