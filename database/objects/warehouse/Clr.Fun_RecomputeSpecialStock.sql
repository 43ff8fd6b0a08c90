-- Stock per attribute text worked out from the documents' rows alone, as Clr.Tbl_SpecialStock keeps it: per
-- warehouse, item, place (0: none) and trimmed attribute text, the receipts' main-unit quantities less the
-- issues'.
CREATE OR REPLACE FUNCTION Clr.Fun_RecomputeSpecialStock(p_company integer)
RETURNS TABLE (RNCellar integer, RNObject integer, RNPhysical integer, SerialObject varchar, Qty numeric)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
    SELECT d.DRNCellar, d.RNObject, coalesce(d.RNPhysical, 0), btrim(d.SerialObject)::varchar,
           sum(Clr.Fun_KindDirection(d.DIndexDocument) * d.PriValue)
      FROM Tbl_Clr_DetailDocument d
     WHERE d.Company = p_company AND d.RNObject IS NOT NULL AND d.DRNCellar IS NOT NULL
       AND btrim(d.SerialObject) <> '' AND Clr.Fun_KindDirection(d.DIndexDocument) <> 0
     GROUP BY d.DRNCellar, d.RNObject, coalesce(d.RNPhysical, 0), btrim(d.SerialObject)
$$;
REVOKE ALL ON FUNCTION Clr.Fun_RecomputeSpecialStock(integer) FROM PUBLIC;

COMMENT ON FUNCTION Clr.Fun_RecomputeSpecialStock IS
    'Attribute stock of a company recomputed from the warehouse documents. Called by the tests that compare it with Clr.Tbl_SpecialStock.';
