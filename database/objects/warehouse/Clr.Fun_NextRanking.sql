-- The next position in an item's pricing sequence: the highest ranking of its rows in the costing, plus 1
-- (by the item's own index, patch 1202, whatever the card's statistics say).
CREATE OR REPLACE FUNCTION Clr.Fun_NextRanking(p_company integer, p_object integer)
RETURNS integer LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    -- PL/pgSQL keeps the plan for the session; a SQL function of this kind is planned on every call.
    RETURN (SELECT coalesce(max(x.Ranking), 0) + 1 FROM Tbl_Clr_CardexObject x
             WHERE x.RNObject = p_object AND x.Company + 0 = p_company AND x.IsPrice + 0 = 1);
END $$;
REVOKE ALL ON FUNCTION Clr.Fun_NextRanking(integer, integer) FROM PUBLIC;

COMMENT ON FUNCTION Clr.Fun_NextRanking IS
    'The next ranking of an item in the priced stock card. Called by the pricing engines.';
