-- The value and quantity of priced stock per warehouse and item worked out from the priced stock card alone,
-- as Clr.Tbl_StockValue keeps them: over the rows in the item's costing (IsPrice 1), receipts' (1001-1080)
-- amounts less the others'; quantities leave corrections (kind 3) out, which repeat their row's quantities.
CREATE OR REPLACE FUNCTION Clr.Fun_RecomputeStockValue(p_company integer)
RETURNS TABLE (RNCellar integer, RNObject integer, Qty numeric, Tot numeric)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
    SELECT c.RNCellar, c.RNObject,
           sum(CASE WHEN c.IndexKind IS DISTINCT FROM 3 THEN c.PriValue ELSE 0 END
               * CASE WHEN c.IndexDocument BETWEEN 1001 AND 1080 THEN 1 ELSE -1 END),
           sum(c.Tot * CASE WHEN c.IndexDocument BETWEEN 1001 AND 1080 THEN 1 ELSE -1 END)
      FROM Tbl_Clr_CardexObject c
     WHERE c.Company = p_company AND c.IsPrice = 1 AND c.RNCellar IS NOT NULL AND c.RNObject IS NOT NULL
     GROUP BY c.RNCellar, c.RNObject
$$;
REVOKE ALL ON FUNCTION Clr.Fun_RecomputeStockValue(integer) FROM PUBLIC;

COMMENT ON FUNCTION Clr.Fun_RecomputeStockValue IS
    'Priced stock value per warehouse and item recomputed from the priced stock card. Called by the tests that compare it with Clr.Tbl_StockValue.';
