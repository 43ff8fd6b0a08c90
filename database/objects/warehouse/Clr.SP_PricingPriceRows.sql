-- The price rows an engine's valuations of transfer receipts (1007) and surplus rows (1012) of documents priced
-- automatically carry, so that such a row's value shows among its prices as a purchase's does: one price row
-- per valuation, of its price kind (the run's on a first valuation, 3 on a change), dated as the document,
-- priority 2, adding the valuation's amount (Tot) to nothing priced by hand (SumTot 0). p_rows, p_tots and
-- p_kinds are the valuations as the card writer has them; returns, in their order, the key of the price row
-- each valuation's card row refers to (RefPrice), null for the rows of other kinds. The take-back removes
-- these price rows with their card rows (Clr.SP_RollbackItem).
CREATE OR REPLACE FUNCTION Clr.SP_PricingPriceRows(p_company integer, p_rows integer[], p_tots numeric[],
                                                   p_kinds integer[])
RETURNS integer[] LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_places integer[];
    v_key integer;
BEGIN
    v_places := ARRAY(SELECT o.Ord FROM unnest(p_rows) WITH ORDINALITY AS o(DRecNo, Ord)
                        JOIN Tbl_Clr_DetailDocument d ON d.Company = p_company AND d.DRecNo = o.DRecNo
                       WHERE d.DIndexDocument IN (1007, 1012)
                         AND EXISTS (SELECT 1 FROM Tbl_Clr_HeadDocument h
                                      WHERE h.Company = d.Company AND h.RecNo = d.RefRecNo AND h.AutoPrice = 1)
                       ORDER BY o.Ord);
    IF cardinality(v_places) = 0 THEN
        RETURN array_fill(NULL::integer, ARRAY[coalesce(cardinality(p_rows), 0)]);
    END IF;
    v_key := Main.Fun_TakeKeys(p_company, 'dbo', 'Tbl_Clr_DetailPrice', cardinality(v_places));
    -- A part posted or posted row takes its change as pricing's own step.
    PERFORM Main.SP_SwitchRule('Clr.PricingState', true);
    INSERT INTO Tbl_Clr_DetailPrice (RecNo, Company, RefRecNo, IndexKind, Date, Priority, Tot, SumTot)
    SELECT v_key + n.Ord - 1, p_company, p_rows[n.Place], p_kinds[n.Place], h.DocumentDate, 2, p_tots[n.Place], 0
      FROM unnest(v_places) WITH ORDINALITY AS n(Place, Ord)
      JOIN Tbl_Clr_DetailDocument d ON d.Company = p_company AND d.DRecNo = p_rows[n.Place]
      JOIN Tbl_Clr_HeadDocument h ON h.Company = d.Company AND h.RecNo = d.RefRecNo;
    PERFORM Main.SP_SwitchRule('Clr.PricingState', false);
    RETURN ARRAY(SELECT v_key + array_position(v_places, o.Ord::integer) - 1
                   FROM generate_subscripts(p_rows, 1) AS o(Ord) ORDER BY o.Ord);
END $$;
REVOKE ALL ON FUNCTION Clr.SP_PricingPriceRows(integer, integer[], numeric[], integer[]) FROM PUBLIC;

COMMENT ON FUNCTION Clr.SP_PricingPriceRows IS
    'Writes the price rows of an engine''s valuations of transfer receipts and surplus rows and returns their keys. Called by Clr.SP_PricingCardRows and Clr.SP_ObjectPrice_Specific.';
