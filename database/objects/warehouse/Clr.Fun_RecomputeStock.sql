-- On-hand stock worked out from the documents' rows alone, as Clr.Tbl_Stock keeps it: per warehouse, item
-- and place (0: none), the receipts' main-unit quantities less the issues'. Rows without an item (services)
-- and kinds of neither direction do not count.
CREATE OR REPLACE FUNCTION Clr.Fun_RecomputeStock(p_company integer)
RETURNS TABLE (RNCellar integer, RNObject integer, RNPhysical integer, Qty numeric)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
    SELECT d.DRNCellar, d.RNObject, coalesce(d.RNPhysical, 0), sum(Clr.Fun_KindDirection(d.DIndexDocument) * d.PriValue)
      FROM Tbl_Clr_DetailDocument d
     WHERE d.Company = p_company AND d.RNObject IS NOT NULL AND d.DRNCellar IS NOT NULL
       AND Clr.Fun_KindDirection(d.DIndexDocument) <> 0
     GROUP BY d.DRNCellar, d.RNObject, coalesce(d.RNPhysical, 0)
$$;
REVOKE ALL ON FUNCTION Clr.Fun_RecomputeStock(integer) FROM PUBLIC;

COMMENT ON FUNCTION Clr.Fun_RecomputeStock IS
    'On-hand stock of a company recomputed from the warehouse documents. Called by Clr.SP_RecomputeStock and by the tests that compare it with Clr.Tbl_Stock.';
