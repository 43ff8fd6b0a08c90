-- The layer records (Tbl_Clr_SubCardex) of one FIFO write (Clr.SP_PricingLayerRows), keyed from p_low: each
-- of a stock-card row given by its key (p_refs above 0) or by its place among the write's valuations (minus
-- the place, keyed from p_key). One query for the write made at once and for those a batch gathered
-- (Clr.SP_PricingFlush); plain SQL, so that it is taken into the caller's statement.
CREATE OR REPLACE FUNCTION Clr.Fun_PricingLayerValues(p_company integer, p_key integer, p_low integer,
                                                      p_groups integer[], p_qtys numeric[], p_fors numeric[],
                                                      p_tots numeric[], p_ratios integer[], p_refs integer[])
RETURNS TABLE (Company integer, RecNo integer, RefCardex integer, RefGroup integer, PriQty numeric,
               ForQty numeric, Tot numeric, Ratio integer)
LANGUAGE sql STABLE AS $$
    SELECT p_company, p_low + r.Ord::integer - 1, CASE WHEN r.Ref > 0 THEN r.Ref ELSE p_key - r.Ref - 1 END,
           r.RefGroup, r.Qty, r.ForQty, r.Tot, r.Ratio
      FROM unnest(p_groups, p_qtys, p_fors, p_tots, p_ratios, p_refs) WITH ORDINALITY
           AS r(RefGroup, Qty, ForQty, Tot, Ratio, Ref, Ord)
$$;
REVOKE ALL ON FUNCTION Clr.Fun_PricingLayerValues(integer, integer, integer, integer[], numeric[], numeric[], numeric[], integer[], integer[]) FROM PUBLIC;

COMMENT ON FUNCTION Clr.Fun_PricingLayerValues IS
    'The layer records of a FIFO write. Called by Clr.SP_PricingLayerRows and Clr.SP_PricingFlush.';
