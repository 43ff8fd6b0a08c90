-- The consumption forecast of the session's company: the confirmed quantities of the production order rows
-- chosen (p_rows, keys of Tbl_Por_DetailRequest; null for every confirmed row of fiscal year p_fiscal_year)
-- exploded through their product trees (the row's product, kind and making method), to the materials at the
-- bottom of each tree when p_exploded, else one level; each level's quantity per unit of the level above is
-- its consumption with its normal waste. A second-unit quantity counts in the main unit. One row per
-- material with its need, its stock of the fiscal year in every warehouse (receipts less issues) and the
-- shortage (need less stock, 0 when covered). The warehouse's rows name their fiscal year by
-- p_stock_year (its start), the orders by p_fiscal_year (its name); the same text when no other is given.
DROP FUNCTION IF EXISTS dbo.SP_Por_GetConSumption(integer, text, integer[], boolean);
CREATE OR REPLACE FUNCTION dbo.SP_Por_GetConSumption(p_company integer, p_fiscal_year text, p_rows integer[],
                                                     p_exploded boolean, p_stock_year text DEFAULT NULL)
RETURNS TABLE (RNObject integer, KindOfService integer, CodeObject varchar, NameObject varchar,
               NameScruple varchar, Need numeric, Stock numeric, Shortage numeric)
-- A plain SQL function over qualified names, without a search path of its own: the caller's statement
-- takes it in whole and plans it with the call's values, with no function boundary between them.
LANGUAGE sql STABLE AS $$
    WITH RECURSIVE o AS (
        SELECT d.RNObject, d.KindOfService, d.MethodsCode, sum(d.ConfirmedValue) AS Qty
          FROM dbo.Tbl_Por_DetailRequest d
          JOIN dbo.Tbl_Por_HeadRequest h ON h.Company = d.Company AND h.RecNo = d.RefRecNo
         WHERE d.Company = p_company AND d.Status = 3
           AND CASE WHEN p_rows IS NULL THEN h.FiscalYear = p_fiscal_year ELSE d.DRecNo = ANY (p_rows) END
         GROUP BY 1, 2, 3),
    x AS (
        SELECT c.id, c.RNObject, c.KindOfService, c.RNScruple,
               o.Qty * c.ConSumption * (1 + c.Overheadtime / 100.0) AS Qty, 1 AS depth
          FROM o
          JOIN dbo.Tbl_Por_NewProductTree r ON r.Company = p_company AND r.Parent = 0 AND r.RNObject = o.RNObject
                                       AND r.KindOfService = o.KindOfService AND r.MethodsCode = o.MethodsCode
          JOIN dbo.Tbl_Por_NewProductTree c ON c.Company = p_company AND c.Parent = r.id
        UNION ALL
        SELECT c.id, c.RNObject, c.KindOfService, c.RNScruple,
               x.Qty * c.ConSumption * (1 + c.Overheadtime / 100.0), x.depth + 1
          FROM x JOIN dbo.Tbl_Por_NewProductTree c ON c.Company = p_company AND c.Parent = x.id
         WHERE p_exploded AND x.depth < 64),
    -- The rows at the bottom, summed once with their names (a sum per unit first costs a second grouping).
    b AS (
        SELECT x.RNObject, x.KindOfService, x.RNScruple, x.Qty
          FROM x
         WHERE NOT p_exploded
            OR NOT EXISTS (SELECT 1 FROM dbo.Tbl_Por_NewProductTree c WHERE c.Company = p_company AND c.Parent = x.id)),
    m AS (
        SELECT b.RNObject, b.KindOfService, v.CodeObject, v.NameObject, v.NameScruple,
               sum(CASE WHEN v.RNSecScruple IS NOT NULL AND b.RNScruple = v.RNSecScruple
                             AND b.RNScruple IS DISTINCT FROM v.RNScruple AND coalesce(v.Equal, 0) <> 0
                        THEN b.Qty / v.Equal * coalesce(v.Each, 1) ELSE b.Qty END) AS Need
          FROM b
          LEFT JOIN Sal.View_ObjectsAndServicesNew v ON v.Company = p_company AND v.RecNo = b.RNObject
                                                    AND v.KindOfService = b.KindOfService
         GROUP BY 1, 2, 3, 4, 5),
    s AS (
        SELECT w.RNObject, sum(Clr.Fun_KindDirection(w.DIndexDocument) * w.PriValue) AS Qty
          FROM dbo.Tbl_Clr_DetailDocument w
         WHERE w.Company = p_company AND w.DFiscalYear = coalesce(p_stock_year, p_fiscal_year)
           -- One index scan over the goods' list, whatever number of materials the planner guessed.
           AND w.RNObject = ANY ((SELECT array_agg(m.RNObject) FROM m WHERE m.KindOfService = 1)::integer[])
         GROUP BY 1)
    SELECT m.RNObject, m.KindOfService, m.CodeObject, m.NameObject, m.NameScruple, round(m.Need, 6),
           round(coalesce(s.Qty, 0), 6), round(greatest(m.Need - coalesce(s.Qty, 0), 0), 6)
      FROM m
      LEFT JOIN s ON m.KindOfService = 1 AND s.RNObject = m.RNObject
     -- Another company's forecast is refused before anything is read.
     WHERE dbo.Fun_Por_Company(p_company) = p_company
     ORDER BY m.CodeObject, m.RNObject
$$;
REVOKE ALL ON FUNCTION dbo.SP_Por_GetConSumption(integer, text, integer[], boolean, text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Por_GetConSumption(integer, text, integer[], boolean, text) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Por_GetConSumption IS
    'The materials the confirmed production orders need, against stock. Called by the consumption forecast window (TForm_Por_SumConSumption).';
