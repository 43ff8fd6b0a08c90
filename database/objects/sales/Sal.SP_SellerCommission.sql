-- Replaces the agents of a commission period of the session's company by p_sellers, all or nothing, under
-- right 3166; a period with a calculation refuses (the tables' trigger). Returns the number of agents.
CREATE OR REPLACE FUNCTION Sal.SP_SellerCommission(p_company integer, p_period integer, p_sellers integer[])
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = Sal, dbo, Main, pg_temp AS $$
DECLARE
    v_n integer;
BEGIN
    PERFORM Main.Fun_RequireSessionCompany(p_company);
    PERFORM Main.Fun_RequireRight(p_company, 3166);
    PERFORM 1 FROM Sal.Tbl_DefineCommission p WHERE p.Company = p_company AND p.RecNo = p_period;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'دوره انتخابی یافت نشد.' USING ERRCODE = 'no_data_found';
    END IF;
    DELETE FROM Sal.Tbl_SellerCommission c
     WHERE c.Company = p_company AND c.RefRecNo = p_period AND c.RefSeller <> ALL (coalesce(p_sellers, '{}'));
    INSERT INTO Sal.Tbl_SellerCommission (Company, RefRecNo, RefSeller)
    SELECT DISTINCT p_company, p_period, s FROM unnest(coalesce(p_sellers, '{}')) s WHERE s IS NOT NULL
    ON CONFLICT DO NOTHING;
    SELECT count(*) INTO v_n FROM Sal.Tbl_SellerCommission c WHERE c.Company = p_company AND c.RefRecNo = p_period;
    RETURN v_n;
END $$;
REVOKE ALL ON FUNCTION Sal.SP_SellerCommission(integer, integer, integer[]) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.SP_SellerCommission(integer, integer, integer[]) TO tarvanel_user;
COMMENT ON FUNCTION Sal.SP_SellerCommission IS
    'Replaces the agents of a commission period of the session''s company (right 3166); returns their number.';
