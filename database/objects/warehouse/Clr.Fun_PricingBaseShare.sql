-- The share of a conversion's or waste issue's value (p_amount, of row p_base) that one receipt made from it
-- (p_row) takes. The receipts made from an issue (kinds 1001-1080, made from it as from a 1127 or 1129 row)
-- take all of its value between them, whatever their items, in proportion to their quantities in their main
-- units, in the smallest unit the value is written in (whole rials for a whole amount): the shares add up to
-- the value exactly, the units left over going to the largest remainders, the earlier row first on a tie
-- (Clr.Fun_LargestRemainder). Every receipt's share is worked out from all of them, so that the items of the
-- receipts may be priced in any order. Null when p_row is not among them or they hold no quantity.
CREATE OR REPLACE FUNCTION Clr.Fun_PricingBaseShare(p_company integer, p_base integer, p_row integer,
                                                    p_amount numeric)
RETURNS numeric LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_rows integer[];
    v_weights numeric[];
BEGIN
    SELECT array_agg(d.DRecNo ORDER BY d.DRecNo), array_agg(greatest(coalesce(d.PriValue, 0), 0) ORDER BY d.DRecNo)
      INTO v_rows, v_weights
      FROM Tbl_Clr_DetailDocument d
     WHERE d.Company = p_company AND d.RecNoAdvert = p_base AND d.IndexAdvert IN (1127, 1129)
       AND d.DIndexDocument BETWEEN 1001 AND 1080;
    IF p_amount IS NULL OR NOT (p_row = ANY (v_rows)) THEN
        RETURN NULL;
    END IF;
    RETURN (Clr.Fun_LargestRemainder(trim_scale(p_amount), v_weights))[array_position(v_rows, p_row)];
END $$;
REVOKE ALL ON FUNCTION Clr.Fun_PricingBaseShare(integer, integer, integer, numeric) FROM PUBLIC;

COMMENT ON FUNCTION Clr.Fun_PricingBaseShare IS
    'A receipt''s share of the value of the conversion or waste issue it was made from. Called by Clr.SP_ObjectPrice_Average, Clr.SP_ObjectPrice_FIFO and Clr.SP_ObjectPrice_Specific.';
