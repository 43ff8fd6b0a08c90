-- The purchase review's sums: the priced rows of dbo.Fun_Buy_PerusalSource (the reader's rights worked out
-- once by dbo.Fun_Buy_PerusalReader) summed per company, kind (1 goods, 2 services), member of one level and,
-- with p_valuta, currency: purchases (kinds 1013, 1014, 1167-1170) and returns (1091, 1092) apart. A row's
-- quantity counts once, on its first price row, as in dbo.Fun_Buy_PerusalRows. At the group level a member
-- of several groups counts in each, rows of no group make one line without a key, and the path's group
-- choices name the parent groups whose subgroups are listed. The names are the caller's to read
-- (dbo.SP_Buy_BuyPerusal, as the user).
DROP FUNCTION IF EXISTS dbo.Fun_Buy_PerusalSums(text, text[], integer[], integer[], integer[], varchar, varchar,
                                                integer, integer, boolean, integer);
CREATE FUNCTION dbo.Fun_Buy_PerusalSums(p_level text, p_path_levels text[], p_path_keys integer[],
                                        p_path_kinds integer[], p_kinds integer[], p_start varchar,
                                        p_end varchar, p_selected integer DEFAULT 0, p_tax integer DEFAULT 0,
                                        p_valuta boolean DEFAULT false, p_company integer DEFAULT NULL)
RETURNS TABLE (Company integer, KindOfService integer, LevelKey integer, Valuta integer, PriQty numeric,
               ForQty numeric, Amount numeric, Discount numeric, CostOther numeric, CostCarry numeric,
               Tax numeric, Toll numeric, RePriQty numeric, ReForQty numeric, ReAmount numeric,
               TotalValuta numeric)
-- No JIT: its statement over a year's rows has so many expressions that compiling them costs more than
-- it saves, on a server left at its defaults. work_mem: at the default the grouping of a year's rows
-- (bench_buyreview, 200,000 rows) was planned as a sort that spilled to disk; with room for its hash
-- table it groups as the bare GROUP BY does.
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp SET jit = off
SET work_mem = '32MB' AS $$
DECLARE
    v_levels text[] := coalesce(p_path_levels, '{}');
    v_keys integer[] := coalesce(p_path_keys, '{}');
    v_kinds integer[] := coalesce(p_path_kinds, '{}');
    v_parents integer[];
    v_parent_kinds integer[];
    v_many integer[];
    v_many_clr integer[];
    -- The level's key, the group level's join and the source's arguments, in both parts of the statement.
    v_key text := CASE p_level WHEN 'Object' THEN 'x.RNService' WHEN 'DFormal' THEN 'x.RNDFormal'
                               WHEN 'Formal' THEN 'x.RNFormal' WHEN 'CostCenter' THEN 'x.RNDCostCenter'
                               WHEN 'Project' THEN 'x.RNDProject' ELSE 'g.RecNo' END;
    v_groups text := CASE WHEN p_level = 'GObject' THEN $g$
          LEFT JOIN dbo.View_ClrBuy_GroupServiceObject g
            ON g.Company = x.Company AND g.KindOfService = x.KindOfService AND g.RefService = x.RNService
           AND g.RecNo > 0
         WHERE $27 IS NULL
            OR EXISTS (SELECT 1 FROM unnest($27, $28) c(pk, pt)
                        WHERE c.pk = g.RNChild AND c.pt IN (0, g.KindOfService))$g$ ELSE '' END;
    v_source text := '$1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11, $12, $13, $14, $15, $16, $17, $18, $19, '
                     '$20, $21, $22, $23, $24, $25';
    r record;
BEGIN
    IF p_level IS NULL OR p_level NOT IN ('Object', 'GObject', 'DFormal', 'Formal', 'CostCenter', 'Project') THEN
        RAISE EXCEPTION 'سطح گزارش نامعتبر است' USING ERRCODE = 'invalid_parameter_value';
    END IF;
    IF p_level = 'GObject' AND cardinality(v_levels) = cardinality(v_keys)
       AND cardinality(v_levels) = cardinality(v_kinds) THEN
        SELECT array_agg(k) FILTER (WHERE l = 'GObject'), array_agg(t) FILTER (WHERE l = 'GObject'),
               coalesce(array_agg(l) FILTER (WHERE l <> 'GObject'), '{}'),
               coalesce(array_agg(k) FILTER (WHERE l <> 'GObject'), '{}'),
               coalesce(array_agg(t) FILTER (WHERE l <> 'GObject'), '{}')
          INTO v_parents, v_parent_kinds, v_levels, v_keys, v_kinds
          FROM unnest(v_levels, v_keys, v_kinds) AS c(l, k, t);
    END IF;
    SELECT * INTO r FROM dbo.Fun_Buy_PerusalReader(v_levels, v_keys, v_kinds, p_start, p_end, p_selected, p_tax,
                                                   p_company);
    -- The rows with more than one price row, of either table: usually none.
    v_many := ARRAY(SELECT p.RefRecNo FROM dbo.Tbl_Buy_DetailPrice p WHERE p.Company = r.Company
                     GROUP BY p.RefRecNo HAVING count(*) > 1);
    v_many_clr := ARRAY(SELECT p.RefRecNo FROM Tbl_Clr_DetailPrice p WHERE p.Company = r.Company
                         GROUP BY p.RefRecNo HAVING count(*) > 1);
    -- One statement a level, so that each is planned for its own key: the group level joins the groups.
    -- The rows are summed first per purchase or return (C 1 or 2), so that each row adds its amounts once
    -- rather than testing its kind for every sum, and those few lines are then set side by side. Every price
    -- row counts its row's quantity first; the rows with more than one price row, few, then take back the
    -- quantity of each price row after their first (that part of the statement only when there are any).
    RETURN QUERY EXECUTE format($q$
    WITH k AS (
        SELECT x.KindOfService AS Kind, %1$s AS LevelKey, CASE WHEN $26 THEN x.RefValuta END AS Valuta, x.C,
               sum(x.PriValue) AS PriQty, sum(x.ForValue) AS ForQty, sum(x.TotFactor) AS Amount,
               sum(x.Discount) AS Discount, sum(x.Other) AS CostOther, sum(x.CostCarry) AS CostCarry,
               sum(x.RialTax) AS Tax, sum(x.RialToll) AS Toll,
               -- A return with no base document gives back its invoice amount, one on a base the change.
               sum(CASE WHEN x.IndexBase = 1000 THEN x.TotFactor ELSE x.Tot END) AS ReAmount,
               %4$s AS TotalValuta
          FROM (SELECT s.*, CASE WHEN s.IndexDocument IN (1013, 1014, 1167, 1168, 1169, 1170) THEN 1
                                 WHEN s.IndexDocument IN (1091, 1092) THEN 2 END AS C
                  FROM dbo.Fun_Buy_PerusalSource(%3$s) s) x %2$s
         GROUP BY 1, 2, 3, 4),
    m AS (
        SELECT k.Kind, k.LevelKey, k.Valuta,
               sum(k.PriQty) FILTER (WHERE k.C = 1) AS PriQty, sum(k.ForQty) FILTER (WHERE k.C = 1) AS ForQty,
               round(sum(k.Amount) FILTER (WHERE k.C = 1)) AS Amount,
               sum(k.Discount) FILTER (WHERE k.C = 1) AS Discount,
               sum(k.CostOther) FILTER (WHERE k.C = 1) AS CostOther,
               sum(k.CostCarry) FILTER (WHERE k.C = 1) AS CostCarry, sum(k.Tax) FILTER (WHERE k.C = 1) AS Tax,
               sum(k.Toll) FILTER (WHERE k.C = 1) AS Toll, sum(k.PriQty) FILTER (WHERE k.C = 2) AS RePriQty,
               sum(k.ForQty) FILTER (WHERE k.C = 2) AS ReForQty,
               sum(k.ReAmount) FILTER (WHERE k.C = 2) AS ReAmount, sum(k.TotalValuta) AS TotalValuta
          FROM k
         GROUP BY 1, 2, 3),
    c AS (%5$s)
    SELECT $1, m.Kind, m.LevelKey, m.Valuta,
           coalesce(m.PriQty, 0) - coalesce(c.PriQty, 0), coalesce(m.ForQty, 0) - coalesce(c.ForQty, 0),
           coalesce(m.Amount, 0), coalesce(m.Discount, 0), coalesce(m.CostOther, 0), coalesce(m.CostCarry, 0),
           coalesce(m.Tax, 0), coalesce(m.Toll, 0), coalesce(m.RePriQty, 0) - coalesce(c.RePriQty, 0),
           coalesce(m.ReForQty, 0) - coalesce(c.ReForQty, 0), coalesce(m.ReAmount, 0),
           CASE WHEN $26 THEN coalesce(m.TotalValuta, 0) ELSE 0 END
      FROM m
      LEFT JOIN c ON c.Kind = m.Kind AND c.LevelKey IS NOT DISTINCT FROM m.LevelKey
                 AND c.Valuta IS NOT DISTINCT FROM m.Valuta$q$,
        v_key, v_groups, v_source,
        -- The currency amounts only for the currency lines.
        CASE WHEN coalesce(p_valuta, false) THEN 'sum(x.TotValuta)' ELSE 'NULL::numeric' END,
        -- Without rows of several price rows the take-back reads nothing and is not planned.
        CASE WHEN cardinality(v_many) + cardinality(v_many_clr) > 0 THEN format($c$
        SELECT x.KindOfService AS Kind, %1$s AS LevelKey, CASE WHEN $26 THEN x.RefValuta END AS Valuta,
               sum(x.PriValue) FILTER (WHERE x.P) AS PriQty, sum(x.ForValue) FILTER (WHERE x.P) AS ForQty,
               sum(x.PriValue) FILTER (WHERE x.R) AS RePriQty, sum(x.ForValue) FILTER (WHERE x.R) AS ReForQty
          FROM (SELECT y.* FROM (
                    SELECT s.*, s.IndexDocument IN (1013, 1014, 1167, 1168, 1169, 1170) AS P,
                           s.IndexDocument IN (1091, 1092) AS R,
                           row_number() OVER (PARTITION BY s.Source, s.DRecNo ORDER BY s.PriceRecNo) AS n
                      FROM dbo.Fun_Buy_PerusalSource(%3$s) s
                     WHERE (s.Source = 1 AND s.DRecNo = ANY ($29)) OR (s.Source = 2 AND s.DRecNo = ANY ($30))) y
                 WHERE y.n > 1) x %2$s
         GROUP BY 1, 2, 3$c$, v_key, v_groups, v_source)
             ELSE 'SELECT NULL::integer AS Kind, NULL::integer AS LevelKey, NULL::integer AS Valuta, '
                  'NULL::numeric AS PriQty, NULL::numeric AS ForQty, NULL::numeric AS RePriQty, '
                  'NULL::numeric AS ReForQty WHERE false' END)
    USING r.Company, r.Everything, r.Issuers, r.ServicePrices, r.ReadKinds, r.ReadCellars, r.InvoicePrices,
          r.PricedCellars, p_kinds, p_start, p_end, p_selected, p_tax, r.Obj, r.ObjK, r.Grp, r.GrpK, r.DFo,
          r.DFoK, r.Fo, r.FoK, r.Cos, r.CosK, r.Pro, r.ProK, p_valuta, v_parents, v_parent_kinds, v_many, v_many_clr;
END $$;
REVOKE ALL ON FUNCTION dbo.Fun_Buy_PerusalSums(text, text[], integer[], integer[], integer[], varchar, varchar,
                                               integer, integer, boolean, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Buy_PerusalSums(text, text[], integer[], integer[], integer[], varchar, varchar,
                                                  integer, integer, boolean, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Buy_PerusalSums IS
    'The purchase review''s sums per member of one level, under the session reader''s rights. Called by dbo.SP_Buy_BuyPerusal.';
