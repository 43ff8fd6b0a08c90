-- Whether the pricing run goes to an item of a warehouse or passes it by. The latest valued row of the item
-- in the warehouse in the fiscal year (state 3 or more, on the card; for an item without standard rates
-- priced automatically or an opening; for a standard item priced automatically, or of kinds 1004, 1005 or
-- 1081-1160 with a card row of the run's kind or higher), before the item's closing row: pricing goes to
-- the item when that row is not after the run's date (an item valued beyond the date is taken back first),
-- a take-back when it is on or after the date (before it there is nothing to take back). An item with a
-- correction (kind 3) on the card from the year's start to the date is always gone to, and a take-back goes to
-- an item whose product receipts (1004, 1005) from the date hold prices of their own on the card, which it
-- takes out of the costing. A run narrowed to a station (Clr.SP_SetPricingStation) always goes. Right 1271
-- or 1311.
CREATE OR REPLACE FUNCTION Clr.Fun_PricingMustRun(p_cellar integer, p_object integer, p_date varchar,
                                                  p_actual boolean, p_take_back boolean,
                                                  p_company integer DEFAULT NULL)
-- No sequential scans, and the card's lookups by a row read by key alone (sublinks kept apart by OFFSET 0,
-- the company as "Company + 0", as in Clr.Fun_PricingWalk): the plans are kept for the session from the
-- run's first items, while the card is nearly empty, and a scan of the card made then (a hash of the
-- company's card rows for every item) took 40 ms an item in bench_pricing once the card was full.
RETURNS boolean LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp
    SET enable_seqscan = off AS $$
DECLARE
    v_actor record := Clr.Fun_Actor(p_company);
    v_year record;
    v_standard boolean;
    v_end text;
    v_last varchar;
BEGIN
    PERFORM Clr.SP_RequireRight(CASE WHEN p_actual THEN 1271 ELSE 1311 END);
    v_year := Clr.Fun_PricingYear(v_actor.Company, p_date);
    -- A run narrowed to one station goes to every item: it looks only at the station's receipts.
    IF Clr.Fun_PricingStation() > 0 THEN
        RETURN true;
    END IF;
    IF EXISTS (SELECT 1 FROM Tbl_Clr_CardexObject x
                WHERE x.Company = v_actor.Company AND x.RNObject = p_object AND x.RNCellar = p_cellar
                  AND x.IndexKind = 3
                  AND x.DocumentDate COLLATE "C" >= v_year.StartFiscalYear COLLATE "C"
                  AND x.DocumentDate COLLATE "C" <= p_date COLLATE "C") THEN
        RETURN true;
    END IF;
    IF p_take_back AND EXISTS (
           SELECT 1 FROM Tbl_Clr_CardexObject x
            WHERE x.Company = v_actor.Company AND x.RNObject = p_object AND x.RNCellar = p_cellar
              AND x.IndexDocument IN (1004, 1005) AND x.RefPrice IS NOT NULL AND x.IsPrice = 1
              AND coalesce(x.AdvertNo, 0) = 0
              AND x.DocumentDate COLLATE "C" >= p_date COLLATE "C"
              AND x.DocumentDate COLLATE "C" <= v_year.EndFiscalYear COLLATE "C") THEN
        RETURN true;
    END IF;
    SELECT coalesce(o.Standard, 0) = 1 INTO v_standard
      FROM Tbl_Clr_DefineObject o WHERE o.RecNo = p_object AND o.Company + 0 = v_actor.Company;
    SELECT min(h.DocumentDate || lpad(coalesce(h.DayNo, 0)::text, 4, '0')) INTO v_end
      FROM Tbl_Clr_DetailDocument d
      JOIN Tbl_Clr_HeadDocument h ON h.Company = d.Company AND h.RecNo = d.RefRecNo
     WHERE d.Company = v_actor.Company AND d.RNObject = p_object AND d.DRNCellar = p_cellar
       AND h.FiscalYear = v_year.StartFiscalYear AND d.DIndexDocument = 1160;
    -- (one statement for each kind of item: with the kind a parameter, every call was planned anew, its
    -- generic plan costed above the custom one; 0.24 ms an item in bench_pricing)
    IF NOT coalesce(v_standard, false) THEN
        SELECT max(h.DocumentDate) INTO v_last
          FROM Tbl_Clr_DetailDocument d
          JOIN Tbl_Clr_HeadDocument h ON h.Company = d.Company AND h.RecNo = d.RefRecNo
         WHERE d.Company = v_actor.Company AND d.RNObject = p_object AND d.DRNCellar = p_cellar
           AND h.FiscalYear = v_year.StartFiscalYear AND d.DIndexState >= 3
           AND (h.DocumentDate || lpad(coalesce(h.DayNo, 0)::text, 4, '0')) COLLATE "C"
               < coalesce(v_end, v_year.EndFiscalYear || '9999') COLLATE "C"
           AND EXISTS (SELECT 1 FROM Tbl_Clr_CardexObject x WHERE x.RefDRecNo = d.DRecNo AND x.Company + 0 = d.Company
                       OFFSET 0)
           AND (h.AutoPrice = 1 OR d.DIndexDocument = 1001);
    ELSE
        SELECT max(h.DocumentDate) INTO v_last
          FROM Tbl_Clr_DetailDocument d
          JOIN Tbl_Clr_HeadDocument h ON h.Company = d.Company AND h.RecNo = d.RefRecNo
         WHERE d.Company = v_actor.Company AND d.RNObject = p_object AND d.DRNCellar = p_cellar
           AND h.FiscalYear = v_year.StartFiscalYear AND d.DIndexState >= 3
           AND (h.DocumentDate || lpad(coalesce(h.DayNo, 0)::text, 4, '0')) COLLATE "C"
               < coalesce(v_end, v_year.EndFiscalYear || '9999') COLLATE "C"
           AND EXISTS (SELECT 1 FROM Tbl_Clr_CardexObject x WHERE x.RefDRecNo = d.DRecNo AND x.Company + 0 = d.Company
                       OFFSET 0)
           AND (h.AutoPrice = 1 OR EXISTS (SELECT 1 FROM Tbl_Clr_CardexObject x
                                            WHERE x.RefDRecNo = d.DRecNo AND x.Company + 0 = d.Company
                                              AND (x.IndexDocument BETWEEN 1081 AND 1160
                                                   OR x.IndexDocument IN (1004, 1005)) OFFSET 0))
           AND EXISTS (SELECT 1 FROM Tbl_Clr_CardexObject x
                        WHERE x.Company = d.Company AND x.RNObject = p_object AND x.RNCellar = p_cellar
                          AND x.IndexKind >= CASE WHEN p_actual THEN 2 ELSE 1 END);
    END IF;
    IF p_take_back THEN
        RETURN v_last IS NOT NULL AND v_last COLLATE "C" >= p_date COLLATE "C";
    END IF;
    RETURN v_last IS NULL OR v_last COLLATE "C" <= p_date COLLATE "C";
END $$;
REVOKE ALL ON FUNCTION Clr.Fun_PricingMustRun(integer, integer, varchar, boolean, boolean, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Clr.Fun_PricingMustRun(integer, integer, varchar, boolean, boolean, integer) TO tarvanel_user;

COMMENT ON FUNCTION Clr.Fun_PricingMustRun IS
    'Whether the pricing run prices or takes back an item of a warehouse, or passes it by. Called by PricingData::fRunItem.';
