-- Corrects the rounding of the moving-average values of one item in one warehouse of the fiscal year up to a
-- date: each automatically priced row whose engine valuations, unposted, add up to a fraction of a rial gets
-- a correction (kind 3) that brings it to the whole rial. Right 1271 (actual) or 1311 (standard) and the
-- user's pricing flag on the warehouse; the user and
-- company come from the session and the item's pricing lock is held. Items of other methods are left alone.
DROP FUNCTION IF EXISTS Clr.SP_RoundPrice(integer, integer, varchar, boolean, integer);
CREATE FUNCTION Clr.SP_RoundPrice(p_cellar integer, p_object integer, p_date varchar, p_actual boolean,
                                  p_company integer DEFAULT NULL)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_actor record := Clr.Fun_Actor(p_company);
    v_year record;
    v_rows integer[];
    v_tots numeric[];
    v_key integer;
    v_ranking integer;
BEGIN
    PERFORM Clr.SP_RequireRight(CASE WHEN p_actual THEN 1271 ELSE 1311 END);
    v_year := Clr.Fun_PricingYear(v_actor.Company, p_date);
    PERFORM Clr.SP_RequirePricingCellar(p_cellar, 'Pricing');
    PERFORM Clr.SP_LockPricing(v_actor.Company, p_object);
    IF coalesce((SELECT o.StylePrice FROM Tbl_Clr_DefineObject o
                  WHERE o.Company = v_actor.Company AND o.RecNo = p_object), 0) <> 1 THEN
        RETURN;
    END IF;
    SELECT array_agg(w.DRecNo ORDER BY w.Ord), array_agg(round(w.Engine, 0) - w.Engine ORDER BY w.Ord)
      INTO v_rows, v_tots
      FROM (SELECT x.DRecNo, x.Engine, row_number() OVER () AS Ord
              FROM Clr.Fun_PricingWalk(v_actor.Company, v_year.StartFiscalYear, p_cellar, p_object, p_date) x
             WHERE NOT x.ByHand AND x.Engines > 0 AND x.Engine <> round(x.Engine, 0)) w;
    IF v_rows IS NULL THEN
        RETURN;
    END IF;
    v_key := Main.Fun_TakeKeys(v_actor.Company, 'dbo', 'Tbl_Clr_CardexObject', cardinality(v_rows));
    v_ranking := Clr.Fun_NextRanking(v_actor.Company, p_object);
    INSERT INTO Tbl_Clr_CardexObject (Company, RecNo, Ranking, RefDRecNo, IndexDocument, IndexKind, RNCellar, RNObject,
                                      DayNo, Date, DocumentDate, PriValue, ForValue, Value, Tot, IsPrice)
    SELECT v_actor.Company, v_key + o.Ord - 1, v_ranking + o.Ord - 1, d.DRecNo, d.DIndexDocument, 3, p_cellar,
           p_object, coalesce(h.DayNo, 0), h.DocumentDate, h.DocumentDate, d.PriValue, d.ForValue,
           coalesce(d.Value, d.PriValue), o.Tot, 1
      FROM unnest(v_rows, v_tots) WITH ORDINALITY AS o(DRecNo, Tot, Ord)
      JOIN Tbl_Clr_DetailDocument d ON d.Company = v_actor.Company AND d.DRecNo = o.DRecNo
      JOIN Tbl_Clr_HeadDocument h ON h.Company = d.Company AND h.RecNo = d.RefRecNo;
    PERFORM Clr.SP_SetIndexState(v_actor.Company, v_actor.UserID, v_year.StartFiscalYear, v_rows, v_tots);
END $$;
REVOKE ALL ON FUNCTION Clr.SP_RoundPrice(integer, integer, varchar, boolean, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Clr.SP_RoundPrice(integer, integer, varchar, boolean, integer) TO tarvanel_user;

COMMENT ON FUNCTION Clr.SP_RoundPrice IS
    'Brings the moving-average values of an item in a warehouse to whole rials. Called by the pricing run (PricingRun).';
