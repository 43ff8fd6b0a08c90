-- The seven default kinds of a company that has no node yet; a second call, or a company with nodes,
-- adds nothing (the tree's lock keeps two first openings from both adding them).
CREATE OR REPLACE FUNCTION dbo.SP_Ass_DefaultSpecies()
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company integer := (Clr.Fun_Actor(NULL)).Company;
    v_key integer;
    v_kind record;
BEGIN
    PERFORM Clr.SP_RequireRight(3509);
    PERFORM pg_advisory_xact_lock(v_company, hashtext('dbo.tbl_ass_speciesasset'));
    IF EXISTS (SELECT 1 FROM Tbl_Ass_SpeciesAsset s WHERE s.Company = v_company) THEN
        RETURN;
    END IF;
    FOR v_kind IN SELECT * FROM (VALUES ('01', 'زمين'), ('02', 'ساختمان'), ('03', 'تاسيسات'),
                                        ('04', 'ماشين آلات و تجهيزات'), ('05', 'وسايل نقليه'),
                                        ('06', 'اثاثه و منصوبات'), ('07', 'ابزارآلات')) AS k (code, name)
    LOOP
        v_key := Main.Fun_TakeKeys(v_company, 'dbo', 'Tbl_Ass_SpeciesAsset');
        INSERT INTO Tbl_Ass_SpeciesAsset (Company, RecNo, Child, Code, Name, Router, Kind)
        VALUES (v_company, v_key, 0, v_kind.code, v_kind.name, '{' || v_key || '}', 1);
    END LOOP;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Ass_DefaultSpecies() FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Ass_DefaultSpecies() TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Ass_DefaultSpecies IS
    'Adds the seven default asset kinds to a company without any, once. Called by the kinds window when it opens.';
