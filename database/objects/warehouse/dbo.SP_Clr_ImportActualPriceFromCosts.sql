-- The actual finished-cost rates of a standard period of the session's company put to work, right 1398, in
-- one transaction (the caller's statement): p_kind the inventory kind (Tbl_Clr_DefineCellarKind.RecNo, 0 for
-- none), p_cellars the warehouses ticked, p_rates the rate rows marked (none: all of the kind).
--   1: the rates taken from the product receipts' real rates of the period (each item's weighted by the
--      quantity received at each method and station); an item received without a real rate, or whose rate
--      the stock card already uses, is a problem, and with any problem nothing is written;
--   2: the rates so taken set back to zero;
--   3: the receipts of the kind's items (1004, 1005, 1010) in the period and warehouses priced at their
--      actual rate, each through the pricing's own save; a refused row refuses the whole run;
--   4: the actual prices of those receipts taken back, each through the pricing's own removal (which
--      refuses one the stock card has used).
-- Returns {"AdvertNo": a number as text, 0 done and 10 or more failed, "Problems": [{TypeError, Code, Name}]}.
CREATE OR REPLACE FUNCTION dbo.SP_Clr_ImportActualPriceFromCosts(p_mode integer, p_period integer, p_kind integer,
                                                                 p_cellars integer[], p_rates integer[],
                                                                 p_company integer DEFAULT NULL)
RETURNS jsonb LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_actor record := Clr.Fun_Actor(p_company);
    v_period record;
    v_kind text;
    v_problems jsonb;
    v_row record;
BEGIN
    PERFORM Clr.SP_RequireRight(1398);
    IF p_mode NOT BETWEEN 1 AND 4 THEN
        RAISE EXCEPTION 'عملیات نامعتبر است.' USING ERRCODE = 'invalid_parameter_value';
    END IF;
    SELECT p.RecNo, p.StartDate, p.EndDate INTO v_period FROM Tbl_Clr_StandardPeriod p
     WHERE p.Company = v_actor.Company AND p.RecNo = p_period FOR SHARE;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'دوره را انتخاب کنید.' USING ERRCODE = 'no_data_found';
    END IF;
    IF coalesce(p_kind, 0) <> 0 THEN
        SELECT k.CodeKind INTO v_kind FROM Tbl_Clr_DefineCellarKind k
         WHERE k.Company = v_actor.Company AND k.RecNo = p_kind;
        IF v_kind IS NULL THEN
            RAISE EXCEPTION 'نوع موجودی پیدا نشد.' USING ERRCODE = 'no_data_found';
        END IF;
    ELSIF p_mode <> 2 THEN
        RAISE EXCEPTION 'لطفا نوع موجودی را وارد کنيد.' USING ERRCODE = 'check_violation';
    END IF;
    IF p_mode IN (3, 4) AND coalesce(cardinality(p_cellars), 0) = 0 THEN
        RAISE EXCEPTION 'لطفا انبار را وارد کنيد.' USING ERRCODE = 'check_violation';
    END IF;
    PERFORM pg_advisory_xact_lock(v_actor.Company, hashtext('tbl_clr_actualrate'));

    -- The rate rows the run is about, locked.
    CREATE TEMP TABLE IF NOT EXISTS Tmp_Clr_ActualRun (Id integer, RNObject integer, CodeObject text,
        NameObject text, Each numeric, Equal numeric, PriActualRate numeric, FromCosts boolean) ON COMMIT DROP;
    PERFORM Main.SP_RequireOwnTempTable('Tmp_Clr_ActualRun');
    DELETE FROM Tmp_Clr_ActualRun;
    INSERT INTO Tmp_Clr_ActualRun
    SELECT r.Id, r.RNObject, o.CodeObject, o.NameObject, o.Each, o.Equal, r.PriActualRate, r.FromCosts
      FROM Tbl_Clr_ActualRate r
      JOIN Tbl_Clr_DefineObject o ON o.Company = r.Company AND o.RecNo = r.RNObject
     WHERE r.Company = v_actor.Company AND r.RNPeriod = p_period
       AND (v_kind IS NULL OR Clr.Fun_ItemKindCode(o.Company, o.CodeObject) = v_kind)
       AND (coalesce(cardinality(p_rates), 0) = 0 OR r.Id = ANY (p_rates))
       FOR UPDATE OF r;

    IF p_mode = 1 THEN
        CREATE TEMP TABLE IF NOT EXISTS Tmp_Clr_ActualFromReal (Id integer, Rate numeric, Received numeric)
            ON COMMIT DROP;
        PERFORM Main.SP_RequireOwnTempTable('Tmp_Clr_ActualFromReal');
        DELETE FROM Tmp_Clr_ActualFromReal;
        INSERT INTO Tmp_Clr_ActualFromReal
        SELECT t.Id,
               sum(q.Qty * rr.PriRealRate) FILTER (WHERE rr.PriRealRate > 0)
                   / nullif(sum(q.Qty) FILTER (WHERE rr.PriRealRate > 0), 0),
               sum(q.Qty)
          FROM Tmp_Clr_ActualRun t
          JOIN LATERAL (SELECT coalesce(d.MethodsCode, 0) AS MethodsCode, coalesce(d.RNDCostCenter, 0) AS RNStation,
                               sum(coalesce(d.Value, d.PriValue)) AS Qty
                          FROM Tbl_Clr_DetailDocument d
                         WHERE d.Company = v_actor.Company AND d.RNObject = t.RNObject
                           AND d.DIndexDocument IN (1004, 1005)
                           AND d.DDocumentDate COLLATE "C" >= v_period.StartDate AND d.DDocumentDate COLLATE "C" <= v_period.EndDate
                         GROUP BY 1, 2) q ON true
          LEFT JOIN Tbl_Clr_RealRate rr ON rr.Company = v_actor.Company AND rr.RNPeriod = p_period
                                       AND rr.RNObject = t.RNObject AND rr.MethodsCode = q.MethodsCode
                                       AND rr.RNStation = q.RNStation
         GROUP BY t.Id;
        SELECT jsonb_agg(jsonb_build_object('TypeError', x.TypeError, 'Code', x.CodeObject, 'Name', x.NameObject)
                         ORDER BY x.CodeObject)
          INTO v_problems
          FROM (SELECT 'نرخ واقعی رسید محصول وارد نشده است' AS TypeError, t.CodeObject, t.NameObject
                  FROM Tmp_Clr_ActualRun t JOIN Tmp_Clr_ActualFromReal a ON a.Id = t.Id
                 WHERE a.Rate IS NULL
                UNION ALL
                SELECT 'نرخ در کاردکس کالا استفاده شده است', t.CodeObject, t.NameObject
                  FROM Tmp_Clr_ActualRun t JOIN Tmp_Clr_ActualFromReal a ON a.Id = t.Id
                 WHERE a.Rate IS NOT NULL AND round(a.Rate, 3) <> t.PriActualRate
                   AND Clr.Fun_StandardRateLocked(v_actor.Company, p_period, t.RNObject, 2)) x;
        IF v_problems IS NOT NULL THEN
            RETURN jsonb_build_object('AdvertNo', '10', 'Problems', v_problems);
        END IF;
        UPDATE Tbl_Clr_ActualRate r
           SET PriActualRate = round(a.Rate, 3),
               ForActualRate = CASE WHEN t.Each > 0 AND t.Equal > 0 THEN round(a.Rate * t.Each / t.Equal, 3) ELSE 0 END,
               FromCosts = true
          FROM Tmp_Clr_ActualFromReal a JOIN Tmp_Clr_ActualRun t ON t.Id = a.Id
         WHERE r.Company = v_actor.Company AND r.Id = a.Id;
    ELSIF p_mode = 2 THEN
        IF EXISTS (SELECT 1 FROM Tmp_Clr_ActualRun t
                    WHERE t.FromCosts AND Clr.Fun_StandardRateLocked(v_actor.Company, p_period, t.RNObject, 2)) THEN
            RAISE EXCEPTION 'نرخ در کاردکس کالا استفاده شده است و قابل تغییر نیست.' USING ERRCODE = 'check_violation';
        END IF;
        UPDATE Tbl_Clr_ActualRate r SET PriActualRate = 0, ForActualRate = 0, FromCosts = false
          FROM Tmp_Clr_ActualRun t
         WHERE r.Company = v_actor.Company AND r.Id = t.Id AND t.FromCosts;
    ELSIF p_mode = 3 THEN
        FOR v_row IN
            SELECT d.DRecNo, coalesce(d.Value, d.PriValue) AS Qty, t.PriActualRate
              FROM Tmp_Clr_ActualRun t
              JOIN Tbl_Clr_DetailDocument d ON d.Company = v_actor.Company AND d.RNObject = t.RNObject
             WHERE t.PriActualRate > 0 AND d.DIndexDocument IN (1004, 1005, 1010) AND d.DRNCellar = ANY (p_cellars)
               AND d.DDocumentDate COLLATE "C" >= v_period.StartDate AND d.DDocumentDate COLLATE "C" <= v_period.EndDate
               AND NOT EXISTS (SELECT 1 FROM Tbl_Clr_DetailPrice x
                                WHERE x.Company = d.Company AND x.RefRecNo = d.DRecNo AND x.IndexKind = 2)
             ORDER BY d.DRecNo
        LOOP
            PERFORM Clr.SP_SavePrice(v_row.DRecNo, 2, 0, jsonb_build_object(
                'ratefactor', v_row.PriActualRate, 'totfactor', round(v_row.Qty * v_row.PriActualRate, 0)));
        END LOOP;
    ELSE
        FOR v_row IN
            SELECT x.RecNo
              FROM Tmp_Clr_ActualRun t
              JOIN Tbl_Clr_DetailDocument d ON d.Company = v_actor.Company AND d.RNObject = t.RNObject
              JOIN Tbl_Clr_DetailPrice x ON x.Company = d.Company AND x.RefRecNo = d.DRecNo AND x.IndexKind = 2
             WHERE d.DIndexDocument IN (1004, 1005, 1010) AND d.DRNCellar = ANY (p_cellars)
               AND d.DDocumentDate COLLATE "C" >= v_period.StartDate AND d.DDocumentDate COLLATE "C" <= v_period.EndDate
             ORDER BY x.RecNo
        LOOP
            PERFORM Clr.SP_DeletePrice(v_row.RecNo);
        END LOOP;
    END IF;
    RETURN jsonb_build_object('AdvertNo', '0', 'Problems', '[]'::jsonb);
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Clr_ImportActualPriceFromCosts(integer, integer, integer, integer[], integer[], integer)
    FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Clr_ImportActualPriceFromCosts(integer, integer, integer, integer[], integer[], integer)
    TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Clr_ImportActualPriceFromCosts IS
    'Takes actual rates from the product receipts'' real rates, clears them, or prices and unprices the receipts with them. Called by TForm_Clr_ActualRate.';
