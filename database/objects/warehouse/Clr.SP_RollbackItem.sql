-- The take-back of Clr.SP_ObjectPrice_Rollback for one warehouse, after its checks; p_path holds the
-- warehouses already taken back in this call, so that transfers in a circle end. Rows of other warehouses and
-- items that took their value from a row taken back are taken back there too.
CREATE OR REPLACE FUNCTION Clr.SP_RollbackItem(p_company integer, p_user integer, p_start varchar, p_cellar integer,
                                               p_object integer, p_date varchar, p_return_first boolean,
                                               p_path integer[])
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_first boolean := p_return_first OR p_date = p_start;
    v_deleted integer[];
    v_prices integer[];
    v_heads integer[];
    n record;
BEGIN
    -- Each warehouse taken back, those reached through transfers too, needs the user's take-back flag.
    PERFORM Clr.SP_RequirePricingCellar(p_cellar, 'Del_Pricing');
    -- The engines' valuations go, those of transfer receipts and surplus rows with their price rows.
    WITH gone AS (
        DELETE FROM Tbl_Clr_CardexObject x
         WHERE x.Company = p_company AND x.RNObject = p_object AND x.RNCellar = p_cellar
           AND (x.RefPrice IS NULL OR x.IndexDocument IN (1007, 1012))
           AND coalesce(x.AdvertNo, 0) = 0 AND x.DocumentDate COLLATE "C" >= p_date COLLATE "C"
           AND (x.IndexDocument <> 1001 OR p_return_first)
           AND EXISTS (SELECT 1 FROM Tbl_Clr_DetailDocument d
                         JOIN Tbl_Clr_HeadDocument h ON h.Company = d.Company AND h.RecNo = d.RefRecNo
                        WHERE d.Company = x.Company AND d.DRecNo = x.RefDRecNo AND h.FiscalYear = p_start
                          AND (x.RefPrice IS NULL OR h.AutoPrice = 1))
        RETURNING x.RefDRecNo, x.RefPrice)
    SELECT array_agg(DISTINCT gone.RefDRecNo), array_agg(gone.RefPrice) FILTER (WHERE gone.RefPrice IS NOT NULL)
      INTO v_deleted, v_prices FROM gone;
    IF v_prices IS NOT NULL THEN
        PERFORM Main.SP_SwitchRule('Clr.PricingState', true);
        DELETE FROM Tbl_Clr_DetailPrice p WHERE p.Company = p_company AND p.RecNo = ANY (v_prices);
        PERFORM Main.SP_SwitchRule('Clr.PricingState', false);
    END IF;
    UPDATE Tbl_Clr_CardexObject x SET IsPrice = 0
     WHERE x.Company = p_company AND x.RNObject = p_object AND x.RNCellar = p_cellar AND x.RefPrice IS NOT NULL
       AND x.IsPrice = 1 AND coalesce(x.AdvertNo, 0) = 0 AND x.DocumentDate COLLATE "C" >= p_date COLLATE "C"
       AND (x.IndexDocument <> 1001 OR p_return_first)
       AND EXISTS (SELECT 1 FROM Tbl_Clr_DetailDocument d
                     JOIN Tbl_Clr_HeadDocument h ON h.Company = d.Company AND h.RecNo = d.RefRecNo
                    WHERE d.Company = x.Company AND d.DRecNo = x.RefDRecNo AND h.FiscalYear = p_start);

    PERFORM Main.SP_SwitchRule('Clr.DetailStock', true);
    -- Rows whose pricing went are confirmed again: the take-back of pricing's own move.
    PERFORM Main.SP_SwitchRule('Clr.PricingState', true);
    WITH s AS (
        UPDATE Tbl_Clr_DetailDocument d
           SET DIndexState = CASE WHEN NOT EXISTS (SELECT 1 FROM Tbl_Clr_CardexObject x
                                                    WHERE x.Company = d.Company AND x.RefDRecNo = d.DRecNo) THEN 2
                                  ELSE 5 END
          FROM Tbl_Clr_HeadDocument h
         WHERE h.Company = d.Company AND h.RecNo = d.RefRecNo AND d.Company = p_company AND d.RNObject = p_object
           AND d.DRNCellar = p_cellar AND h.FiscalYear = p_start AND d.DIndexDocument <= 1160
           AND (d.DIndexDocument <> 1001 OR v_first)
           AND ((d.DIndexState > 2 AND NOT EXISTS (SELECT 1 FROM Tbl_Clr_CardexObject x
                                                    WHERE x.Company = d.Company AND x.RefDRecNo = d.DRecNo))
                OR (d.DIndexState = 4 AND NOT EXISTS (SELECT 1 FROM Tbl_Clr_CardexObject x
                                                       WHERE x.Company = d.Company AND x.RefDRecNo = d.DRecNo
                                                         AND coalesce(x.AdvertNo, 0) = 0 AND x.IsPrice = 1)))
        RETURNING d.RefRecNo)
    SELECT array_agg(DISTINCT s.RefRecNo) INTO v_heads FROM s;
    PERFORM Main.SP_SwitchRule('Clr.PricingState', false);
    PERFORM Main.SP_SwitchRule('Clr.DetailStock', false);
    PERFORM Clr.SP_SetHeadState(p_company, p_user, p_start, v_heads);

    -- What other warehouses took from the rows taken back goes back there too.
    FOR n IN SELECT x.RNCellar, min(x.DocumentDate COLLATE "C") AS Date
               FROM Tbl_Clr_CardexObject x
              WHERE x.Company = p_company AND x.RefDRecNoBase = ANY (v_deleted) AND x.RNObject = p_object
                AND x.RNCellar <> p_cellar AND NOT (x.RNCellar = ANY (p_path))
              GROUP BY x.RNCellar ORDER BY x.RNCellar LOOP
        PERFORM Clr.SP_RollbackItem(p_company, p_user, p_start, n.RNCellar, p_object, n.Date, p_return_first,
                                    p_path || p_cellar);
    END LOOP;
    -- And the receipts of other items made from them (a conversion's, a waste issue's), from their own date.
    -- Each call goes on only from rows it removed itself, so a chain of such items ends.
    FOR n IN SELECT x.RNCellar, x.RNObject, min(x.DocumentDate COLLATE "C") AS Date
               FROM Tbl_Clr_CardexObject x
              WHERE x.Company = p_company AND x.RefDRecNoBase = ANY (v_deleted) AND x.RNObject <> p_object
                AND coalesce(x.AdvertNo, 0) = 0
              GROUP BY x.RNCellar, x.RNObject ORDER BY x.RNObject, x.RNCellar LOOP
        PERFORM Clr.SP_LockPricing(p_company, n.RNObject);
        PERFORM Clr.SP_RollbackItem(p_company, p_user, p_start, n.RNCellar, n.RNObject, n.Date, p_return_first,
                                    '{}');
    END LOOP;
END $$;
REVOKE ALL ON FUNCTION Clr.SP_RollbackItem(integer, integer, varchar, integer, integer, varchar, boolean, integer[]) FROM PUBLIC;

COMMENT ON FUNCTION Clr.SP_RollbackItem IS
    'Takes the pricing of an item back in one warehouse and in those that took from it. Called by Clr.SP_ObjectPrice_Rollback.';
