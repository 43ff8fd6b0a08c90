-- For a surplus row (1012) of a document valued at the last purchase (PriceMethod 2), the place in an engine's
-- walk of the latest receipt of the given kinds before it (an earlier date, or the same date and a smaller day
-- number), whose unit value the surplus takes; null for any other row, or when there is no such receipt (the
-- surplus is then valued as any other automatically priced receipt).
CREATE OR REPLACE FUNCTION Clr.Fun_PricingLastPurchase(p_company integer, p_walk Clr.Typ_PricingWalk[],
                                                       p_at integer, p_kinds integer[])
RETURNS integer LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    w Clr.Typ_PricingWalk := p_walk[p_at];
    v_i integer;
BEGIN
    IF w.Kind <> 1012 OR coalesce((SELECT h.PriceMethod FROM Tbl_Clr_DetailDocument d
                                     JOIN Tbl_Clr_HeadDocument h ON h.Company = d.Company AND h.RecNo = d.RefRecNo
                                    WHERE d.Company = p_company AND d.DRecNo = w.DRecNo), 0) <> 2 THEN
        RETURN NULL;
    END IF;
    FOR v_i IN REVERSE p_at - 1 .. 1 LOOP
        IF p_walk[v_i].Kind = ANY (p_kinds)
           AND (p_walk[v_i].DocumentDate COLLATE "C" < w.DocumentDate COLLATE "C" OR p_walk[v_i].DayNo < w.DayNo) THEN
            RETURN v_i;
        END IF;
    END LOOP;
    RETURN NULL;
END $$;
REVOKE ALL ON FUNCTION Clr.Fun_PricingLastPurchase(integer, Clr.Typ_PricingWalk[], integer, integer[]) FROM PUBLIC;

COMMENT ON FUNCTION Clr.Fun_PricingLastPurchase IS
    'The latest purchase before a surplus row valued at the last purchase, as a place in a pricing walk. Called by Clr.SP_ObjectPrice_Average and Clr.SP_ObjectPrice_FIFO.';
