-- Replaces the sale factors of a commission period of the session's company by p_belongs, all or nothing,
-- under right 3168; only active addition (1) and deduction (2) factors are taken, as the window offers; a
-- period with a calculation refuses (the tables' trigger). Returns the number of factors.
CREATE OR REPLACE FUNCTION Sal.SP_BelongCommission(p_company integer, p_period integer, p_belongs integer[])
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = Sal, dbo, Main, pg_temp AS $$
DECLARE
    v_n integer;
BEGIN
    PERFORM Main.Fun_RequireSessionCompany(p_company);
    PERFORM Main.Fun_RequireRight(p_company, 3168);
    PERFORM 1 FROM Sal.Tbl_DefineCommission p WHERE p.Company = p_company AND p.RecNo = p_period;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'دوره انتخابی یافت نشد.' USING ERRCODE = 'no_data_found';
    END IF;
    IF EXISTS (SELECT 1 FROM unnest(coalesce(p_belongs, '{}')) b
                WHERE NOT EXISTS (SELECT 1 FROM Sal.Tbl_DefineBelong d WHERE d.Company = p_company AND d.RecNo = b
                                     AND d.IsActive = 1 AND d.IndexBelongType IN (1, 2))) THEN
        RAISE EXCEPTION 'عامل انتخابی فعال نیست یا افزاینده و کاهنده نیست.' USING ERRCODE = 'check_violation';
    END IF;
    DELETE FROM Sal.Tbl_BelongCommission c
     WHERE c.Company = p_company AND c.RefRecNo = p_period AND c.RefBelong <> ALL (coalesce(p_belongs, '{}'));
    INSERT INTO Sal.Tbl_BelongCommission (DRecNo, Company, RefRecNo, RefBelong)
    SELECT Main.SP_GeneratePK(p_company, 'Sal', 'Tbl_BelongCommission'), p_company, p_period, b
      FROM (SELECT DISTINCT b FROM unnest(coalesce(p_belongs, '{}')) b) x
     WHERE NOT EXISTS (SELECT 1 FROM Sal.Tbl_BelongCommission c
                        WHERE c.Company = p_company AND c.RefRecNo = p_period AND c.RefBelong = x.b);
    SELECT count(*) INTO v_n FROM Sal.Tbl_BelongCommission c WHERE c.Company = p_company AND c.RefRecNo = p_period;
    RETURN v_n;
END $$;
REVOKE ALL ON FUNCTION Sal.SP_BelongCommission(integer, integer, integer[]) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.SP_BelongCommission(integer, integer, integer[]) TO tarvanel_user;
COMMENT ON FUNCTION Sal.SP_BelongCommission IS
    'Replaces the sale factors of a commission period of the session''s company (right 3168); returns their number.';
