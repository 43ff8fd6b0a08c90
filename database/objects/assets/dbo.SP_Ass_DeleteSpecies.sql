-- Deletes a leaf of the asset tree that no asset uses, with its accounts: right 3512.
CREATE OR REPLACE FUNCTION dbo.SP_Ass_DeleteSpecies(p_recno integer)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company integer := (Clr.Fun_Actor(NULL)).Company;
BEGIN
    PERFORM Clr.SP_RequireRight(3512);
    PERFORM pg_advisory_xact_lock(v_company, hashtext('dbo.tbl_ass_speciesasset'));
    IF EXISTS (SELECT 1 FROM Tbl_Ass_SpeciesAsset s WHERE s.Company = v_company AND s.Child = p_recno) THEN
        RAISE EXCEPTION '%', 'آیتم انتخابی دارای زیر شاخه می باشد.' USING ERRCODE = 'check_violation';
    END IF;
    IF EXISTS (SELECT 1 FROM Tbl_Ass_AssetModify m WHERE m.Company = v_company AND m.RNGroup = p_recno) THEN
        RAISE EXCEPTION '%', 'از این رکورد در معرفی دارایی ثابت استفاده شده است.' USING ERRCODE = 'check_violation';
    END IF;
    DELETE FROM Tbl_Ass_SpeciesAsset s WHERE s.Company = v_company AND s.RecNo = p_recno;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Ass_DeleteSpecies(integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Ass_DeleteSpecies(integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Ass_DeleteSpecies IS
    'Deletes an unused leaf of the asset kinds tree with its accounts, under right 3512. Called by the kinds window.';
