-- Whether a production activity works for a sale contract (its RefTreaty), or, given an item, has that goods
-- item among the products of its stations: such a contract keeps its lines and such an item its place in
-- them. Production comes later than sales: until its tables are made nothing is in production. As its
-- owner, so that every activity of the company counts, whatever the caller may read; for the session's
-- company only.
CREATE OR REPLACE FUNCTION Sal.Fun_TreatyInProduction(p_company integer, p_treaty integer,
                                                      p_object integer DEFAULT NULL)
RETURNS boolean LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_found boolean;
BEGIN
    PERFORM Main.Fun_RequireSessionCompany(p_company);
    IF to_regclass('dbo.tbl_por_productionactivity') IS NULL OR to_regclass('dbo.tbl_por_stationproducts') IS NULL THEN
        RETURN false;
    END IF;
    EXECUTE 'SELECT EXISTS (SELECT 1 FROM dbo.Tbl_Por_ProductionActivity a'
            ' WHERE a.Company = $1 AND a.RefTreaty = $2'
            ' AND ($3 IS NULL OR EXISTS (SELECT 1 FROM dbo.Tbl_Por_ProductionLineStation s'
            ' JOIN dbo.Tbl_Por_StationProducts p ON p.Company = s.Company AND p.RefDRecNo = s.RowID'
            ' WHERE s.Company = a.Company AND s.ParentKind = 2 AND s.RefDRecNo = a.RecNo AND p.RNProduct = $3)))'
       INTO v_found USING p_company, p_treaty, p_object;
    RETURN v_found;
END $$;
REVOKE ALL ON FUNCTION Sal.Fun_TreatyInProduction(integer, integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.Fun_TreatyInProduction(integer, integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION Sal.Fun_TreatyInProduction IS
    'Whether production activities work for a sale contract, or produce one of its goods items. Called by the contract line rules and the contract lines window.';
