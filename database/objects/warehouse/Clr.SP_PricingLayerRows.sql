-- Writes the layer records of a FIFO valuation (Clr.SP_ObjectPrice_FIFO) in one statement: p_groups the
-- layers, p_qtys and p_fors the quantities in both units, p_tots the amounts, p_ratios +1 or -1, p_refs each
-- record's stock-card row (its key, or minus its place among the rows the engine's write keyed from p_key).
-- Inside a batch (Clr.Fun_PricingDeferred) the write waits for the batch's own, which takes the keys of all
-- its items' records at once.
CREATE OR REPLACE FUNCTION Clr.SP_PricingLayerRows(p_company integer, p_key integer, p_groups integer[],
                                                   p_qtys numeric[], p_fors numeric[], p_tots numeric[],
                                                   p_ratios integer[], p_refs integer[])
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    IF coalesce(cardinality(p_groups), 0) = 0 THEN
        RETURN;
    END IF;
    IF Clr.Fun_PricingDeferred() THEN
        PERFORM Main.SP_RequireOwnTempTable('Tmp_Clr_PricingLayers');
        INSERT INTO Tmp_Clr_PricingLayers (Company, Key, Groups, Qtys, Fors, Tots, Ratios, Refs)
        VALUES (p_company, p_key, p_groups, p_qtys, p_fors, p_tots, p_ratios, p_refs);
        RETURN;
    END IF;
    INSERT INTO Tbl_Clr_SubCardex (Company, RecNo, RefCardex, RefGroup, PriQty, ForQty, Tot, Ratio)
    SELECT * FROM Clr.Fun_PricingLayerValues(p_company, p_key,
                                             Main.Fun_TakeKeys(p_company, 'dbo', 'Tbl_Clr_SubCardex',
                                                               cardinality(p_groups)),
                                             p_groups, p_qtys, p_fors, p_tots, p_ratios, p_refs);
END $$;
REVOKE ALL ON FUNCTION Clr.SP_PricingLayerRows(integer, integer, integer[], numeric[], numeric[], numeric[], integer[], integer[]) FROM PUBLIC;

COMMENT ON FUNCTION Clr.SP_PricingLayerRows IS
    'Writes the layer records of a FIFO valuation, or leaves them to its batch. Called by Clr.SP_ObjectPrice_FIFO.';
