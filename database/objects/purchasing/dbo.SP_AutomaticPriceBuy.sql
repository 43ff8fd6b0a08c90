-- Passes the prices of a priced purchase invoice (state 3, not priced automatically, built on warehouse
-- receipts 1002 or 1003) to the receipt rows its rows were taken from, in the caller's transaction: each
-- receipt row gets one actual price, the cost its invoice rows state (their actual price rows' SumTot), through
-- the costing's own price save (Clr.SP_SavePrice: the receipt kind's pricing right and its checks, keys from
-- the key counter, the stock-card row, the states). A receipt row must come into this invoice whole (the
-- invoice's rows of it add up to its quantity) and not be priced yet; otherwise nothing is passed. Right 2150.
-- Returns how many receipt rows were priced.
CREATE OR REPLACE FUNCTION dbo.SP_AutomaticPriceBuy(p_recno integer)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_actor record := Clr.Fun_Actor(NULL);
    v_head Tbl_Clr_HeadDocument%ROWTYPE;
    v_base record;
    v_count integer := 0;
    v_price integer;
BEGIN
    PERFORM Clr.SP_RequireRight(2150);
    v_head := Clr.Fun_LockedHeader(v_actor.Company, v_actor.UserID, p_recno);
    IF v_head.IndexDocument <> 1169 OR v_head.IndexState <> 3 OR coalesce(v_head.AutoPrice, 0) <> 0
       OR coalesce(v_head.IndexBase, 0) NOT IN (1002, 1003) THEN
        RAISE EXCEPTION 'قیمت فاکتور جز از فاکتور قیمت گذاری شده بر مبنای رسید انبار به رسید منتقل نمی شود.'
            USING ERRCODE = 'check_violation';
    END IF;
    -- The receipt rows, locked in key order, with what this invoice's rows took of them and what they cost.
    FOR v_base IN
        SELECT b.DRecNo, b.DIndexState, b.PriValue AS BaseQty, h.DocumentDate, sum(d.PriValue) AS Qty,
               sum(coalesce(p.SumTot, 0)) AS Cost, o.NameObject
          FROM Tbl_Clr_DetailDocument d
          JOIN Tbl_Clr_DetailDocument b ON b.Company = d.Company AND b.DRecNo = d.RecNoAdvert
                                       AND b.DIndexDocument = d.IndexAdvert
          JOIN Tbl_Clr_HeadDocument h ON h.Company = b.Company AND h.RecNo = b.RefRecNo
          LEFT JOIN Tbl_Clr_DetailPrice p ON p.Company = d.Company AND p.RefRecNo = d.DRecNo AND p.IndexKind = 2
          LEFT JOIN Tbl_Clr_DefineObject o ON o.Company = b.Company AND o.RecNo = b.RNObject
         WHERE d.Company = v_actor.Company AND d.RefRecNo = p_recno AND d.IndexAdvert IN (1002, 1003)
           AND d.RecNoAdvert > 0
         GROUP BY b.DRecNo, b.DIndexState, b.PriValue, h.DocumentDate, o.NameObject
         ORDER BY b.DRecNo
    LOOP
        PERFORM 1 FROM Tbl_Clr_DetailDocument b WHERE b.Company = v_actor.Company AND b.DRecNo = v_base.DRecNo FOR UPDATE;
        IF v_base.DIndexState > 2 THEN
            RAISE EXCEPTION '%', 'ردیف رسید کالای "' || coalesce(v_base.NameObject, '') || '" قیمت گذاری شده است.'
                USING ERRCODE = 'check_violation';
        ELSIF v_base.Qty IS DISTINCT FROM v_base.BaseQty THEN
            RAISE EXCEPTION '%', 'همه مقدار ردیف رسید کالای "' || coalesce(v_base.NameObject, '')
                || '" در این فاکتور نیامده است.' USING ERRCODE = 'check_violation';
        END IF;
        -- Its actual price row, if any, read here under the row's lock: its version is the one it has now.
        SELECT x.RecNo INTO v_price FROM Tbl_Clr_DetailPrice x
         WHERE x.Company = v_actor.Company AND x.RefRecNo = v_base.DRecNo AND x.IndexKind = 2;
        PERFORM Clr.SP_SavePrice(v_base.DRecNo, 2, coalesce(v_price, 0),
                                 jsonb_build_object('date', v_base.DocumentDate, 'totfactor', v_base.Cost,
                                                    'ratefactor', CASE WHEN v_base.BaseQty <> 0
                                                                       THEN round(v_base.Cost / v_base.BaseQty, 3)
                                                                       ELSE 0 END),
                                 v_actor.Company,
                                 Main.Fun_RecordVersion('clr.price', v_actor.Company, ARRAY[v_price::text]));
        v_count := v_count + 1;
    END LOOP;
    RETURN v_count;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_AutomaticPriceBuy(integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_AutomaticPriceBuy(integer) TO tarvanel_user;
COMMENT ON FUNCTION dbo.SP_AutomaticPriceBuy IS
    'Prices the warehouse receipt rows a priced purchase invoice was built on through the costing''s price save; returns how many. Called by BuyDailyDocumentsData::fPriceReceipts.';
