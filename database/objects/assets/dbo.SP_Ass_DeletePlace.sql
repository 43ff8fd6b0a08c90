-- Deletes a leaf place without cost centres that no asset stands in: right 3516; never the root.
CREATE OR REPLACE FUNCTION dbo.SP_Ass_DeletePlace(p_recno integer)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company integer := (Clr.Fun_Actor(NULL)).Company;
    v_frozen text;
BEGIN
    PERFORM Clr.SP_RequireRight(3516);
    PERFORM pg_advisory_xact_lock(v_company, hashtext('dbo.tbl_ass_placeasset'));
    v_frozen := dbo.Fun_Ass_PlaceFrozen(v_company, p_recno);
    IF v_frozen IS NOT NULL THEN
        RAISE EXCEPTION '%', v_frozen USING ERRCODE = 'check_violation';
    END IF;
    DELETE FROM Tbl_Ass_PlaceAsset p WHERE p.Company = v_company AND p.RecNo = p_recno;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Ass_DeletePlace(integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Ass_DeletePlace(integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Ass_DeletePlace IS
    'Deletes an unused leaf place under right 3516. Called by the places window.';
