-- The root of the company's places, made when missing and named after the company; its key.
CREATE OR REPLACE FUNCTION dbo.SP_Ass_PlaceRoot()
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company integer := (Clr.Fun_Actor(NULL)).Company;
    -- A company without a name still gets a root the tree can show.
    v_name text := coalesce(nullif(btrim((SELECT c.NameCompany FROM Tbl_Main_DefineCompany c WHERE c.CompanyID = v_company)), ''),
                            'محلهاي استقرار');
    v_root integer;
BEGIN
    PERFORM Clr.SP_RequireRight(3513);
    PERFORM pg_advisory_xact_lock(v_company, hashtext('dbo.tbl_ass_placeasset'));
    SELECT p.RecNo INTO v_root FROM Tbl_Ass_PlaceAsset p WHERE p.Company = v_company AND p.Child = 0;
    IF v_root IS NULL THEN
        v_root := Main.Fun_TakeKeys(v_company, 'dbo', 'Tbl_Ass_PlaceAsset');
        INSERT INTO Tbl_Ass_PlaceAsset (Company, RecNo, Child, Code, Name, Router)
        VALUES (v_company, v_root, 0, lpad('1', (dbo.Fun_Ass_Settings(v_company)).LenPlace, '0'), left(v_name, 100), '');
    ELSE
        UPDATE Tbl_Ass_PlaceAsset p SET Name = left(v_name, 100)
         WHERE p.Company = v_company AND p.RecNo = v_root AND p.Name IS DISTINCT FROM left(v_name, 100);
    END IF;
    RETURN v_root;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Ass_PlaceRoot() FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Ass_PlaceRoot() TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Ass_PlaceRoot IS
    'The company''s root place, made once and named after the company. Called by the places window when it is shown.';
