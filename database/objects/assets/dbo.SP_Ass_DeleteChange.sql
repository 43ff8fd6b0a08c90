-- Deletes a plaque change, rate and method change or internal transfer in one transaction: its rows, the
-- state rows it made (their plaques released) and its header; a rate change's threads get their former
-- life back. Needs the kind's delete right (3568, 3576, 3572); refused while its voucher is issued, a later
-- operation uses one of its assets, or depreciation was calculated from its effective date on.
CREATE OR REPLACE FUNCTION dbo.SP_Ass_DeleteChange(p_recno integer)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company integer := (Clr.Fun_Actor(NULL)).Company;
    v_head Tbl_Ass_HeadModify;
    v_held text;
BEGIN
    SELECT * INTO v_head FROM Tbl_Ass_HeadModify m
     WHERE m.Company = v_company AND m.RecNo = p_recno AND m.IndexDocument IN (3540, 3541, 3542) FOR UPDATE;
    IF NOT FOUND THEN
        RAISE EXCEPTION '%', 'سند وجود ندارد.' USING ERRCODE = 'no_data_found';
    END IF;
    PERFORM Clr.SP_RequireRight(CASE v_head.IndexDocument WHEN 3540 THEN 3568 WHEN 3541 THEN 3576 ELSE 3572 END);
    v_held := dbo.Fun_Ass_ChangeHeld(v_company, p_recno);
    IF v_held IS NOT NULL THEN
        RAISE EXCEPTION '%', v_held USING ERRCODE = 'check_violation';
    END IF;
    PERFORM dbo.SP_Ass_UndoChange(v_company, p_recno);
    DELETE FROM Tbl_Ass_HeadModify m WHERE m.Company = v_company AND m.RecNo = p_recno;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Ass_DeleteChange(integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Ass_DeleteChange(integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Ass_DeleteChange IS
    'Deletes an asset change document with its rows and state rows, giving the threads back. Called by the asset change windows.';
