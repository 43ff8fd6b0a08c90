-- Deletes an establishment: the asset with its state rows, threads and calculation rows go with its header.
CREATE OR REPLACE FUNCTION dbo.SP_Ass_DeleteEstablishment(p_asset integer)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company integer := (Clr.Fun_Actor(NULL)).Company;
    v_head integer;
    v_held text;
BEGIN
    PERFORM Clr.SP_RequireRight(3526);
    SELECT h.RecNo INTO v_head FROM Tbl_Ass_DetailAsset d
      JOIN Tbl_Ass_HeadAsset h ON h.Company = d.Company AND h.RecNo = d.RefRecNo
     WHERE d.Company = v_company AND d.DRecNo = p_asset AND h.IndexDocument = 3500 FOR UPDATE OF h;
    IF NOT FOUND THEN
        RAISE EXCEPTION '%', 'دارایی وجود ندارد.' USING ERRCODE = 'no_data_found';
    END IF;
    v_held := dbo.Fun_Ass_AssetHeld(v_company, p_asset);
    IF v_held IS NOT NULL THEN
        RAISE EXCEPTION '%', v_held USING ERRCODE = 'check_violation';
    END IF;
    DELETE FROM Tbl_Ass_HeadAsset h WHERE h.Company = v_company AND h.RecNo = v_head;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Ass_DeleteEstablishment(integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Ass_DeleteEstablishment(integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Ass_DeleteEstablishment IS
    'Deletes an establishment and its asset with everything under it, refused while depreciation or a later operation holds the asset. Called by pAssDeleteEstablishment.';
