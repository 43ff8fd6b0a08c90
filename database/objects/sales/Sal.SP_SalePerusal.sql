-- The sales review: the sale and return rows of a period that the session's user may see, summed per member
-- of one level under the drill-down path (level, key and kind, or 0 for any kind, of each chosen row).
-- View 1 is simple (the sale amount less its deductions, no factor columns), 2 analytical (additions and
-- deductions apart, net figures), 3 profit and loss (the cost and gross profit too, right 3100). Goods and
-- services keep apart at the goods, goods-group, warehouse and barcode levels and with p_separate. A
-- member whose figures are all nothing is left out; a figure of 0 comes back empty. Amounts are empty
-- without right 3341. Company, processes, warehouses and rights from the session (Sal.Fun_SaleReviewContext).
DROP FUNCTION IF EXISTS Sal.SP_SalePerusal(text, text[], integer[], integer[], integer, varchar, varchar, integer,
                                           boolean, integer, boolean, integer);
CREATE FUNCTION Sal.SP_SalePerusal(p_level text, p_path_levels text[], p_path_keys integer[],
                                   p_path_kinds integer[], p_view integer, p_start varchar, p_end varchar,
                                   p_index_sell integer DEFAULT 0, p_valuta boolean DEFAULT false,
                                   p_tax integer DEFAULT 0, p_separate boolean DEFAULT false,
                                   p_company integer DEFAULT NULL)
RETURNS TABLE (RecNo integer, Code text, Name text, ValutaName text, TotalValuta numeric, PriQtySale numeric,
               ForQtySale numeric, AmountPriSale numeric, AmountForSale numeric, PriQtyReSale numeric,
               ForQtyReSale numeric, AmountPriReSale numeric, AmountForReSale numeric, AddSale numeric,
               SubSale numeric, AddReSale numeric, SubReSale numeric, PriQtyNetSale numeric,
               ForQtyNetSale numeric, AmountPriNetSale numeric, AmountForNetSale numeric, Cost numeric,
               GrossProfit numeric, KindOfService integer, KindName text, Seq bigint)
-- No JIT: its statement over a year's rows has so many expressions that compiling them costs more than
-- it saves, on a server left at its defaults.
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp SET jit = off AS $$
DECLARE
    v_key record;
    v_ctx record;
    v_levels text[] := coalesce(p_path_levels, '{}');
    v_factor boolean;
    v_apart boolean;
BEGIN
    SELECT * INTO v_key FROM Sal.Fun_SaleReviewKeys() k WHERE k.Level = p_level;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'سطح % شناخته نیست', coalesce(p_level, '') USING ERRCODE = 'invalid_parameter_value';
    END IF;
    IF coalesce(p_view, 0) NOT IN (1, 2, 3) OR coalesce(p_tax, 0) NOT IN (0, 1, 2)
       OR coalesce(p_index_sell, 0) NOT IN (0, 1)
       OR cardinality(v_levels) <> cardinality(coalesce(p_path_keys, '{}'))
       OR cardinality(v_levels) <> cardinality(coalesce(p_path_kinds, '{}')) THEN
        RAISE EXCEPTION 'گزینه های گزارش نامعتبر است' USING ERRCODE = 'invalid_parameter_value';
    END IF;
    v_ctx := Sal.Fun_SaleReviewContext(p_start, p_end, ARRAY[3148, 3208], p_view = 3, ARRAY[3100], p_company);
    v_factor := p_level = 'Belong' OR 'Belong' = ANY (v_levels);
    v_apart := coalesce(p_separate, false) OR v_key.KindApart;
    RETURN QUERY EXECUTE format(
        'WITH mv AS (%s),'
        ' g0 AS (SELECT %s AS K, %s AS T, %s AS V,'
        '  %s AS PQ, sum(m.ForQty) FILTER (WHERE NOT m.Back) AS FQ,'
        '  %s AS ASale, %s AS AForSale,'
        '  %s AS RPQ, sum(m.ForQty) FILTER (WHERE m.Back) AS RFQ,'
        '  %s AS AReSale, %s AS AForReSale,'
        '  sum(m.AddAmount) FILTER (WHERE NOT m.Back) AS A1, sum(m.DeductAmount) FILTER (WHERE NOT m.Back) AS S1,'
        '  sum(m.AddAmount) FILTER (WHERE m.Back) AS A2, sum(m.DeductAmount) FILTER (WHERE m.Back) AS S2,'
        '  sum(CASE WHEN m.Back THEN -coalesce(m.Cost, 0) ELSE coalesce(m.Cost, 0) END) AS C,'
        '  bool_and(m.Gross IS NULL) AND bool_and(m.AddAmount IS NULL) AS NoAmounts,'
        '  sum(m.CurAmount) AS TV'
        '  FROM mv m WHERE %s GROUP BY 1, 2, 3),'
        ' g AS (SELECT g0.K, g0.T, g0.V, g0.PQ, g0.FQ, g0.ASale, g0.AForSale, g0.RPQ, g0.RFQ, g0.AReSale,'
        '  g0.AForReSale, CASE WHEN $17 > 1 THEN g0.A1 END AS A1, CASE WHEN $17 > 1 THEN g0.S1 END AS S1,'
        '  CASE WHEN $17 > 1 THEN g0.A2 END AS A2, CASE WHEN $17 > 1 THEN g0.S2 END AS S2,'
        '  CASE WHEN $17 = 3 AND NOT g0.NoAmounts THEN g0.C END AS C, g0.TV, g0.NoAmounts FROM g0),'
        ' n AS (SELECT g.*, CASE WHEN $17 > 1 THEN coalesce(g.PQ, 0) - coalesce(g.RPQ, 0) END AS NPQ,'
        '  CASE WHEN $17 > 1 THEN coalesce(g.FQ, 0) - coalesce(g.RFQ, 0) END AS NFQ,'
        '  CASE WHEN $17 > 1 AND NOT g.NoAmounts THEN coalesce(g.ASale, 0) - coalesce(g.AReSale, 0)'
        '   - (coalesce(g.S1, 0) - coalesce(g.S2, 0)) END AS NA,'
        '  CASE WHEN $17 > 1 AND NOT g.NoAmounts THEN coalesce(g.AForSale, 0) - coalesce(g.AForReSale, 0)'
        '   - (coalesce(g.S1, 0) - coalesce(g.S2, 0)) END AS NFA'
        '  FROM g),'
        ' r AS (SELECT n.*, CASE WHEN $17 > 1 AND NOT n.NoAmounts THEN coalesce(n.NA, 0) - coalesce(n.C, 0) END AS GP FROM n)'
        ' SELECT r.K, coalesce(nm.Code, %s), coalesce(nm.Name, ''(خالی)''),'
        '  (SELECT v.NameValuta::text FROM Tbl_Acc_DefineValuta v WHERE v.Company = $1 AND v.RecNo = r.V LIMIT 1),'
        '  CASE WHEN $16 THEN r.TV END, nullif(r.PQ, 0), nullif(r.FQ, 0), nullif(r.ASale, 0), nullif(r.AForSale, 0),'
        '  nullif(r.RPQ, 0), nullif(r.RFQ, 0), nullif(r.AReSale, 0), nullif(r.AForReSale, 0), nullif(r.A1, 0),'
        '  nullif(r.S1, 0), nullif(r.A2, 0), nullif(r.S2, 0), nullif(r.NPQ, 0), nullif(r.NFQ, 0), nullif(r.NA, 0),'
        '  nullif(r.NFA, 0), nullif(r.C, 0), nullif(r.GP, 0), r.T,'
        '  CASE r.T WHEN 1 THEN ''کالا'' WHEN 2 THEN ''خدمات'' ELSE ''کالا و خدمات'' END,'
        '  row_number() OVER (ORDER BY coalesce(nm.Code, %s), r.K, r.T, r.V)'
        '  FROM r LEFT JOIN LATERAL (%s LIMIT 1) nm(Code, Name) ON true'
        ' WHERE coalesce(nullif(r.PQ, 0), nullif(r.ASale, 0), nullif(r.RPQ, 0), nullif(r.AReSale, 0), nullif(r.A1, 0),'
        '  nullif(r.S1, 0), nullif(r.A2, 0), nullif(r.S2, 0), nullif(r.NPQ, 0), nullif(r.NA, 0), nullif(r.C, 0),'
        '  nullif(r.GP, 0)) IS NOT NULL'
        ' ORDER BY coalesce(nm.Code, %s), r.K, r.T, r.V',
        Sal.Fun_SaleReviewMoves(ARRAY(SELECT DISTINCT x FROM unnest(v_levels) x), v_factor, p_view = 3,
                                  Sal.Fun_SalePeriodHoldsMost(v_ctx.Company, p_start, p_end)),
        CASE WHEN v_key.IsInner THEN v_key.KeyText ELSE format('coalesce(%s, 0)', v_key.KeyText) END,
        CASE WHEN v_apart THEN 'm.Kind' ELSE '0' END,
        CASE WHEN coalesce(p_valuta, false) AND p_level <> 'Belong' THEN 'm.RNValuta' ELSE 'NULL::integer' END,
        CASE WHEN v_factor
             THEN 'sum(CASE WHEN m.IsGift = 1 AND m.BelongType = 1 THEN m.PriQty ELSE 1 END) FILTER (WHERE NOT m.Back)'
             ELSE 'sum(m.PriQty) FILTER (WHERE NOT m.Back)' END,
        format(CASE WHEN v_factor THEN 'CASE WHEN $17 = 1 THEN -sum(m.DeductAmount) FILTER (WHERE NOT m.Back %1$s) END'
                    ELSE 'sum(m.Gross) FILTER (WHERE NOT m.Back %1$s) - CASE WHEN $17 = 1 THEN'
                         ' coalesce(sum(m.DeductAmount) FILTER (WHERE NOT m.Back %1$s), 0) ELSE 0 END' END, ''),
        format(CASE WHEN v_factor THEN 'CASE WHEN $17 = 1 THEN -sum(m.DeductAmount) FILTER (WHERE NOT m.Back %1$s) END'
                    ELSE 'sum(m.Gross) FILTER (WHERE NOT m.Back %1$s) - CASE WHEN $17 = 1 THEN'
                         ' coalesce(sum(m.DeductAmount) FILTER (WHERE NOT m.Back %1$s), 0) ELSE 0 END' END,
               'AND m.ForQty <> 0'),
        CASE WHEN v_factor
             THEN 'sum(CASE WHEN m.IsGift = 1 AND m.BelongType = 1 THEN m.PriQty ELSE 1 END) FILTER (WHERE m.Back)'
             ELSE 'sum(m.PriQty) FILTER (WHERE m.Back)' END,
        format(CASE WHEN v_factor THEN 'CASE WHEN $17 = 1 THEN -sum(m.DeductAmount) FILTER (WHERE m.Back %1$s) END'
                    ELSE 'sum(m.Gross) FILTER (WHERE m.Back %1$s) - CASE WHEN $17 = 1 THEN'
                         ' coalesce(sum(m.DeductAmount) FILTER (WHERE m.Back %1$s), 0) ELSE 0 END' END, ''),
        format(CASE WHEN v_factor THEN 'CASE WHEN $17 = 1 THEN -sum(m.DeductAmount) FILTER (WHERE m.Back %1$s) END'
                    ELSE 'sum(m.Gross) FILTER (WHERE m.Back %1$s) - CASE WHEN $17 = 1 THEN'
                         ' coalesce(sum(m.DeductAmount) FILTER (WHERE m.Back %1$s), 0) ELSE 0 END' END,
               'AND m.ForQty <> 0'),
        CASE WHEN v_key.IsInner THEN format('%s IS NOT NULL', v_key.KeyText) ELSE 'true' END,
        CASE WHEN v_key.IsInner THEN 'r.K::text' ELSE 'CASE WHEN r.K = 0 THEN '''' ELSE r.K::text END' END,
        CASE WHEN v_key.IsInner THEN 'r.K::text' ELSE 'CASE WHEN r.K = 0 THEN '''' ELSE r.K::text END' END,
        Sal.Fun_SaleReviewNaming(p_level),
        CASE WHEN v_key.IsInner THEN 'r.K::text' ELSE 'CASE WHEN r.K = 0 THEN '''' ELSE r.K::text END' END)
      USING v_ctx.Company, p_start, p_end, v_ctx.Hidden,
            CASE WHEN NOT v_ctx.AllCellars THEN v_ctx.Cellars END, v_ctx.PricedCellars, v_levels,
            coalesce(p_path_keys, '{}'), coalesce(p_path_kinds, '{}'), coalesce(p_index_sell, 0),
            coalesce(p_tax, 0), v_ctx.Amounts, p_view = 3,
            p_level = 'Document' OR 'Document' = ANY (v_levels),
            p_level = 'Belong' AND NOT 'Belong' = ANY (v_levels), v_ctx.Amounts AND coalesce(p_valuta, false),
            p_view;
END $$;
REVOKE ALL ON FUNCTION Sal.SP_SalePerusal(text, text[], integer[], integer[], integer, varchar, varchar, integer,
                                          boolean, integer, boolean, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.SP_SalePerusal(text, text[], integer[], integer[], integer, varchar, varchar, integer,
                                             boolean, integer, boolean, integer) TO tarvanel_user;

COMMENT ON FUNCTION Sal.SP_SalePerusal IS
    'The sales review of one level for a period and drill-down path. Called by TForm_Sal_SalePerusal (sales/reports).';
