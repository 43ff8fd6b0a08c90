-- The default rule groups of a company that has none: the industries of the statutory depreciation
-- table; each group's rules are then added in the rules window.
CREATE OR REPLACE FUNCTION dbo.SP_Ass_DefaultEdict()
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company integer := (Clr.Fun_Actor(NULL)).Company;
    v_len integer := (dbo.Fun_Ass_Settings(v_company)).LenGEdict;
    v_group record;
BEGIN
    PERFORM Clr.SP_RequireRight(3502);
    PERFORM pg_advisory_xact_lock(v_company, hashtext('dbo.tbl_ass_defineedict'));
    IF EXISTS (SELECT 1 FROM Tbl_Ass_DefineEdict e WHERE e.Company = v_company) THEN
        RETURN;
    END IF;
    FOR v_group IN SELECT * FROM (VALUES (1, 'ساختمان ها و تاسیسات'), (2, 'ماشین آلات و تجهیزات صنعتی'),
                                         (3, 'وسایل نقلیه'), (4, 'اثاثه و منصوبات'), (5, 'ابزارآلات'),
                                         (6, 'تجهیزات رایانه ای و ارتباطی')) AS g (code, name)
    LOOP
        INSERT INTO Tbl_Ass_DefineEdict (Company, RecNo, CodeEdict, NameEdict)
        VALUES (v_company, Main.Fun_TakeKeys(v_company, 'dbo', 'Tbl_Ass_DefineEdict'),
                lpad(v_group.code::text, v_len, '0'), v_group.name);
    END LOOP;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Ass_DefaultEdict() FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Ass_DefaultEdict() TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Ass_DefaultEdict IS
    'Adds the default rule groups to a company without any, under right 3502. Called by the rule groups window.';
