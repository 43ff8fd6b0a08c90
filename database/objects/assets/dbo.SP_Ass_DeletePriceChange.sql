-- Deletes a price change: its asset's threads are active again as they were; the threads, state row and
-- row it made go with it.
CREATE OR REPLACE FUNCTION dbo.SP_Ass_DeletePriceChange(p_change integer)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company integer := (Clr.Fun_Actor(NULL)).Company;
    v_held text;
BEGIN
    PERFORM Clr.SP_RequireRight(3580);
    PERFORM 1 FROM Tbl_Ass_HeadModify m WHERE m.Company = v_company AND m.RecNo = p_change AND m.IndexDocument = 3543 FOR UPDATE;
    IF NOT FOUND THEN
        RAISE EXCEPTION '%', 'سند وجود ندارد.' USING ERRCODE = 'no_data_found';
    END IF;
    v_held := dbo.Fun_Ass_PriceChangeHeld(v_company, p_change);
    IF v_held IS NOT NULL THEN
        RAISE EXCEPTION '%', v_held USING ERRCODE = 'check_violation';
    END IF;
    PERFORM dbo.SP_Ass_UndoPriceChange(v_company, p_change);
    DELETE FROM Tbl_Ass_HeadModify m WHERE m.Company = v_company AND m.RecNo = p_change;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Ass_DeletePriceChange(integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Ass_DeletePriceChange(integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Ass_DeletePriceChange IS
    'Deletes an asset price change, restoring its asset''s threads exactly. Called by pAssDeletePriceChange.';
