-- The consumption forecast of the session's company: the confirmed goods rows of production orders chosen
-- (p_rows, keys of Tbl_Por_DetailRequest; null for every confirmed row of fiscal year p_fiscal_year),
-- exploded through their product trees (the row's product and making method). Each goods component needs its
-- consumption per unit of the level above times that level's quantity, without its normal waste, in the unit
-- of its tree node; services drop out. With p_exploded a component that has a tree of its own for its method
-- is exploded through that tree instead of being listed; else one level. One row per order number, material
-- and unit with the need, the stock of the fiscal year (receipts less issues) in that unit (the second unit's
-- quantities for a second-unit node) in warehouse p_cellar or every one (0), counted once per order, and the
-- shortage (need less stock, 0 when covered). The warehouse's rows name their fiscal year by p_stock_year
-- (its start), the orders by p_fiscal_year (its name); the same text when no other is given.
DROP FUNCTION IF EXISTS dbo.SP_Por_GetConSumption(integer, text, integer[], boolean, text);
CREATE OR REPLACE FUNCTION dbo.SP_Por_GetConSumption(p_company integer, p_fiscal_year text, p_rows integer[],
                                                     p_exploded boolean, p_stock_year text DEFAULT NULL,
                                                     p_cellar integer DEFAULT 0)
RETURNS TABLE (RequestRecNo varchar, RNObject integer, KindOfService integer, CodeObject varchar,
               NameObject varchar, TechnicalSpecs varchar, RNScruple integer, NameScruple varchar, Need numeric,
               Stock numeric, Shortage numeric)
-- A plain SQL function over qualified names, without a search path of its own: the caller's statement
-- takes it in whole and plans it with the call's values, with no function boundary between them.
-- Its plan holds whatever the planner guesses of the walk's rows (it cannot count a recursive query's): every
-- look-up by a line is a probe by key, none a join the planner could loop over a whole set per line.
LANGUAGE sql STABLE AS $$
    WITH RECURSIVE o AS (
        SELECT h.RequestNo, d.RNObject, d.MethodsCode, d.ConfirmedValue AS Qty
          FROM dbo.Tbl_Por_DetailRequest d
          JOIN dbo.Tbl_Por_HeadRequest h ON h.Company = d.Company AND h.RecNo = d.RefRecNo
         WHERE d.Company = p_company AND d.Status = 3 AND d.KindOfService = 1
           AND CASE WHEN p_rows IS NULL THEN h.FiscalYear = p_fiscal_year ELSE d.DRecNo = ANY (p_rows) END),
    -- Each goods component under the root it belongs to, with the root of its own tree (Sub) when it has a
    -- making method and the forecast is exploded: looked up once, as the component is met, and the walk
    -- goes down from it; a component with no Sub is listed. Only those with a method look for a tree.
    x AS (
        SELECT o.RequestNo, c.RNObject, c.RNScruple, o.Qty * c.ConSumption AS Qty, 1 AS depth,
               CASE WHEN p_exploded AND c.MethodsCode > 0 THEN
                   (SELECT sub.id FROM dbo.Tbl_Por_NewProductTree sub
                     WHERE sub.Company = p_company AND sub.Parent = 0 AND sub.RNObject = c.RNObject
                       AND sub.KindOfService = 1 AND sub.MethodsCode = c.MethodsCode AND sub.MethodsCode > 0) END AS Sub
          FROM o
          JOIN dbo.Tbl_Por_NewProductTree r ON r.Company = p_company AND r.Parent = 0 AND r.RNObject = o.RNObject
                                       AND r.KindOfService = 1 AND r.MethodsCode = o.MethodsCode
          JOIN dbo.Tbl_Por_NewProductTree c ON c.Company = p_company AND c.Parent = r.id AND c.KindOfService = 1
        UNION ALL
        SELECT x.RequestNo, c.RNObject, c.RNScruple, x.Qty * c.ConSumption, x.depth + 1,
               CASE WHEN c.MethodsCode > 0 THEN
                   (SELECT sub.id FROM dbo.Tbl_Por_NewProductTree sub
                     WHERE sub.Company = p_company AND sub.Parent = 0 AND sub.RNObject = c.RNObject
                       AND sub.KindOfService = 1 AND sub.MethodsCode = c.MethodsCode AND sub.MethodsCode > 0) END
          FROM x
          JOIN dbo.Tbl_Por_NewProductTree c ON c.Company = p_company AND c.Parent = x.Sub AND c.KindOfService = 1
         -- A tree never holds its own product (the tree's trigger); the depth is a guard all the same.
         WHERE x.depth < 64),
    -- The components not gone down through a tree of their own.
    m AS (
        SELECT x.RequestNo, x.RNObject, x.RNScruple, sum(x.Qty) AS Need
          FROM x
         WHERE x.Sub IS NULL
         GROUP BY 1, 2, 3),
    -- The company's units by key, read once: a unit table small enough never to be analysed left the
    -- planner a scan of every unit per line.
    un AS MATERIALIZED (
        SELECT jsonb_object_agg(u.RecNo, u.NameScruple) AS Names FROM dbo.Tbl_Clr_DefineScruple u
         WHERE u.Company = p_company),
    r AS (
        SELECT m.RequestNo, m.RNObject, g.CodeObject, g.NameObject, g.TechnicalSpecs,
               coalesce(m.RNScruple, g.RNScruple) AS RNScruple,
               -- A node without a unit is in the item's main unit.
               (SELECT un.Names ->> coalesce(m.RNScruple, g.RNScruple)::text FROM un) AS NameScruple,
               m.Need,
               round(coalesce(CASE WHEN m.RNScruple IS NOT NULL AND m.RNScruple = g.RNSecScruple
                                        AND m.RNScruple IS DISTINCT FROM g.RNScruple THEN s.Sec ELSE s.Pri END, 0),
                     3) AS Stock
          FROM m
          JOIN dbo.Tbl_Clr_DefineObject g ON g.Company = p_company AND g.RecNo = m.RNObject
          -- The stock of the fiscal year by the item's index, per line.
          LEFT JOIN LATERAL (
               SELECT sum(Clr.Fun_KindDirection(w.DIndexDocument) * w.PriValue) AS Pri,
                      sum(Clr.Fun_KindDirection(w.DIndexDocument) * coalesce(w.ForValue, 0)) AS Sec
                 FROM dbo.Tbl_Clr_DetailDocument w
                WHERE w.Company = p_company AND w.RNObject = m.RNObject
                  AND w.DFiscalYear = coalesce(p_stock_year, p_fiscal_year)
                  AND (coalesce(p_cellar, 0) = 0 OR w.DRNCellar = p_cellar)) s ON true)
    SELECT r.RequestNo::varchar, r.RNObject, 1, r.CodeObject::varchar, r.NameObject::varchar,
           r.TechnicalSpecs::varchar, r.RNScruple, r.NameScruple::varchar, round(r.Need, 6), r.Stock,
           round(greatest(r.Need - r.Stock, 0), 6)
      FROM r
     -- Another company's forecast is refused before anything is read.
     WHERE dbo.Fun_Por_Company(p_company) = p_company
     ORDER BY r.RequestNo, r.CodeObject, r.RNObject, r.RNScruple
$$;
REVOKE ALL ON FUNCTION dbo.SP_Por_GetConSumption(integer, text, integer[], boolean, text, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Por_GetConSumption(integer, text, integer[], boolean, text, integer)
    TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Por_GetConSumption IS
    'The materials confirmed production order rows need, per order, against stock. Called by the consumption forecast window (TForm_Por_SumConSumption).';
