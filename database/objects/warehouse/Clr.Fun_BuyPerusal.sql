-- The purchase review: priced purchases (1002, 1003) and purchase returns (1081, 1082) of a period per group
-- of one level, from each row's real stock-card value and price row and its correction, in the warehouses
-- the user may see priced. Amount takes the correction and the discount back and leaves the costs out;
-- a cost corrected to another figure counts as the difference; the cost price and net amount follow. A row
-- without a real value counts not at all. Returns of a purchase-invoice base (1000) are valued at the
-- invoice total, others at their value, those of no base at 0. Company and warehouses from the session.
DROP FUNCTION IF EXISTS Clr.Fun_BuyPerusal(text, Clr.Typ_ReviewFilter, integer[], varchar, varchar, boolean, boolean,
                                           boolean, boolean, boolean, integer, integer);
CREATE FUNCTION Clr.Fun_BuyPerusal(p_level text, p_filter Clr.Typ_ReviewFilter, p_kinds integer[],
                                   p_start varchar, p_end varchar, p_selected boolean, p_unselected boolean,
                                   p_tax boolean, p_notax boolean, p_valuta boolean, p_lenkind integer DEFAULT 0,
                                   p_company integer DEFAULT NULL)
RETURNS TABLE (RecNo text, Code text, Name text, ScrupleName text, SecScrupleName text, PriQty numeric,
               ForQty numeric, Amount numeric, Discount numeric, CostOther numeric, CostCarry numeric,
               Total numeric, Tax numeric, Toll numeric, RePriQty numeric, ReForQty numeric, ReAmount numeric,
               NetPriQty numeric, NetForQty numeric, NetAmount numeric, TotalValuta numeric, ValutaName text, Seq bigint)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_ctx record := Clr.Fun_ReviewContext(p_start, p_end, true, NULL, p_company);
    v_level record := Clr.Fun_ReviewLevel(p_level);
    v_cellars integer[] := ARRAY(SELECT c.RecNo FROM Clr.Fun_UserCellars('Show_Pricing', v_ctx.Company) c);
BEGIN
    IF p_level NOT IN ('Kind', 'Cellar', 'Physical', 'GObject', 'Object', 'Formal', 'CostCenter', 'Project') THEN
        RAISE EXCEPTION 'سطح % شناخته نیست', p_level USING ERRCODE = 'invalid_parameter_value';
    END IF;
    RETURN QUERY EXECUTE format(
        'WITH m AS (%s),'
        ' g0 AS (SELECT %s AS K, CASE WHEN $12 THEN m.RefValuta END AS V,'
        '   sum(m.PriValue) FILTER (WHERE m.Buy) AS PQ, sum(m.ForValue) FILTER (WHERE m.Buy) AS FQ,'
        '   round(coalesce(sum(m.Tot2) FILTER (WHERE m.Buy), 0), 0) AS A, coalesce(sum(m.Tot3) FILTER (WHERE m.Buy), 0) AS AR,'
        '   coalesce(sum(m.Discount) FILTER (WHERE m.Buy AND m.Tot3 IS NULL), 0) AS D,'
        '   coalesce(sum(m.Other2) FILTER (WHERE m.Buy), 0) AS O, coalesce(sum(m.Carry2) FILTER (WHERE m.Buy), 0) AS C,'
        '   coalesce(sum(m.Tax2) FILTER (WHERE m.Buy), 0) AS T, coalesce(sum(m.Toll2) FILTER (WHERE m.Buy), 0) AS L,'
        '   coalesce(sum(m.Other3) FILTER (WHERE m.Buy), 0) AS OR_, coalesce(sum(m.Carry3) FILTER (WHERE m.Buy), 0) AS CR,'
        '   coalesce(sum(m.Tax3) FILTER (WHERE m.Buy), 0) AS TR, coalesce(sum(m.Toll3) FILTER (WHERE m.Buy), 0) AS LR,'
        '   coalesce(sum(m.PriValue) FILTER (WHERE NOT m.Buy), 0) AS RPQ, coalesce(sum(m.ForValue) FILTER (WHERE NOT m.Buy), 0) AS RFQ,'
        '   coalesce(sum(CASE WHEN m.IndexBase = 1000 THEN m.TotFactor WHEN m.IndexBase IS NOT NULL THEN m.Tot2 ELSE 0 END)'
        '     FILTER (WHERE NOT m.Buy), 0) AS RA,'
        '   CASE WHEN $12 THEN coalesce(sum(coalesce(m.Valuta2, 0) + coalesce(m.Valuta3, 0)), 0) ELSE 0 END AS TV'
        '  FROM m %s WHERE %s IS NOT NULL GROUP BY 1, 2),'
        ' g AS (SELECT g0.*, g0.A + g0.AR + g0.D - g0.O - g0.C AS A2,'
        '   CASE WHEN g0.OR_ <> 0 AND g0.OR_ <> g0.O THEN g0.OR_ - g0.O ELSE g0.O END AS O2,'
        '   CASE WHEN g0.CR <> 0 AND g0.CR <> g0.C THEN g0.CR - g0.C ELSE g0.C END AS C2 FROM g0),'
        ' q AS (SELECT * FROM (SELECT g.K::text, g.PQ, g.FQ, g.A2, g.D, g.O2, g.C2, g.T + g.TR, g.L + g.LR, g.RPQ, g.RFQ,'
        '   g.RA, g.TV, g.V, %s) z(K, PQ, FQ, A, D, O, C, T, L, RPQ, RFQ, RA, TV, V, Code, Name, TS, U1, U2))'
        ' SELECT q.K, q.Code, q.Name, q.U1, q.U2, coalesce(q.PQ, 0), coalesce(q.FQ, 0), q.A, q.D, q.O, q.C,'
        '   q.A - q.D + q.O + q.C, q.T, q.L, q.RPQ, q.RFQ, q.RA, coalesce(q.PQ, 0) - q.RPQ, coalesce(q.FQ, 0) - q.RFQ,'
        '   q.A - q.D + q.C + q.O + q.L + q.T - q.RA, q.TV,'
        '   (SELECT v.NameValuta::text FROM Tbl_Acc_DefineValuta v WHERE v.Company = $5 AND v.RecNo = q.V LIMIT 1),'
        '   row_number() OVER (ORDER BY q.Code, q.K, q.V)'
        '  FROM q ORDER BY q.Code, q.K, q.V',
        Clr.Fun_BuyMoves(p_filter), v_level.KeyText, v_level.Joins, v_level.KeyText,
        v_level.Naming)
      USING p_filter, p_start, p_end, v_ctx.YearStart, v_ctx.Company, v_cellars, p_kinds, coalesce(p_lenkind, 0),
            coalesce(p_selected, false), coalesce(p_unselected, false),
            ARRAY[coalesce(p_tax, false), coalesce(p_notax, false)], coalesce(p_valuta, false);
END $$;
REVOKE ALL ON FUNCTION Clr.Fun_BuyPerusal(text, Clr.Typ_ReviewFilter, integer[], varchar, varchar, boolean, boolean,
                                          boolean, boolean, boolean, integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Clr.Fun_BuyPerusal(text, Clr.Typ_ReviewFilter, integer[], varchar, varchar, boolean, boolean,
                                             boolean, boolean, boolean, integer, integer) TO tarvanel_user;
COMMENT ON FUNCTION Clr.Fun_BuyPerusal IS
    'The purchase review of one level for a period and drill-down path. Called by TForm_Clr_CellarPerusal configured for purchases (warehouse/reports).';
