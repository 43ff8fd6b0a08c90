-- Deletes a plaque cost document with its lines (right 3654); its lines are free again.
CREATE OR REPLACE FUNCTION dbo.SP_Ass_DeleteCostPlaque(p_recno integer)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company integer := (Clr.Fun_Actor(NULL)).Company;
BEGIN
    PERFORM Clr.SP_RequireRight(3654);
    DELETE FROM Tbl_Ass_HeadCostPlaque h WHERE h.Company = v_company AND h.RecNo = p_recno;
    IF NOT FOUND THEN
        RAISE EXCEPTION '%', 'سند وجود ندارد.' USING ERRCODE = 'no_data_found';
    END IF;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Ass_DeleteCostPlaque(integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Ass_DeleteCostPlaque(integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Ass_DeleteCostPlaque IS
    'Deletes a plaque cost document with its lines under right 3654. Called by TForm_Ass_AssetCostPlaque.';
