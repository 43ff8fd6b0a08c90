-- The service purchases behind the order costs of chosen document rows: per row and cost row charged to its
-- document, the cost's amount times the row's part of the basis (1 quantity, 2 amount, 3 one part per row
-- and price) over every priced row of the documents charged with that cost. Unrounded: the stored shares
-- are rounded to the rial per document. Read as the calling user.
CREATE OR REPLACE FUNCTION dbo.Fun_Buy_OrderCostServices(p_rows integer[])
RETURNS TABLE (DRecNo integer, DocumentNo text, CodeObject text, NameObject text, AdvertRecNo integer,
               AdvertIndex integer, ServiceCode text, ServiceName text, Value numeric, CostCarry numeric,
               CostCarryValuta numeric)
LANGUAGE sql STABLE SECURITY INVOKER SET search_path = dbo, Main, pg_temp AS $$
    WITH weights AS (
        SELECT c.Company, c.AdvertRecNo, c.AdvertIndex, c.SumTot, c.SumTotValuta, d.DRecNo, d.RefRecNo,
               d.RNObject, d.Value,
               CASE c.IndexCost WHEN 1 THEN coalesce(d.Value, 0) WHEN 2 THEN coalesce(p.TotFactor, 0) ELSE 1 END AS W
          FROM Tbl_Buy_CostCarryOrderBuy c
          JOIN Tbl_Clr_DetailDocument d ON d.Company = c.Company AND d.RefRecNo = c.RefRecNo
          JOIN Tbl_Clr_DetailPrice p ON p.Company = d.Company AND p.RefRecNo = d.DRecNo AND p.IndexKind = 2
         WHERE c.Company = Main.Fun_SessionCompany()),
    parts AS (
        SELECT w.*, sum(w.W) OVER (PARTITION BY w.AdvertRecNo, w.AdvertIndex) AS Total FROM weights w)
    SELECT x.DRecNo, h.DocumentNo::text, g.CodeObject::text, g.NameObject::text, x.AdvertRecNo, x.AdvertIndex,
           s.ServiceCode::text, s.ServiceName::text, x.Value,
           CASE WHEN x.Total > 0 THEN x.SumTot * x.W / x.Total END,
           CASE WHEN x.Total > 0 THEN x.SumTotValuta * x.W / x.Total END
      FROM parts x
      JOIN Tbl_Clr_HeadDocument h ON h.Company = x.Company AND h.RecNo = x.RefRecNo
      LEFT JOIN Tbl_Clr_DefineObject g ON g.Company = x.Company AND g.RecNo = x.RNObject
      LEFT JOIN LATERAL (
          SELECT b.RNService FROM Tbl_Buy_DetailDocument b
           WHERE x.AdvertIndex IN (1013, 1014) AND b.Company = x.Company AND b.DRecNo = x.AdvertRecNo
          UNION ALL
          SELECT v.RNService FROM Tbl_Clr_DetailDocument v
           WHERE x.AdvertIndex NOT IN (1013, 1014) AND v.Company = x.Company AND v.DRecNo = x.AdvertRecNo
          LIMIT 1) r ON true
      LEFT JOIN Sal.Tbl_DefineService s ON s.Company = x.Company AND s.RecNo = r.RNService
     WHERE x.DRecNo = ANY (coalesce(p_rows, '{}'))
     ORDER BY x.DRecNo, x.AdvertIndex, x.AdvertRecNo;
$$;
REVOKE ALL ON FUNCTION dbo.Fun_Buy_OrderCostServices(integer[]) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Buy_OrderCostServices(integer[]) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Buy_OrderCostServices IS
    'The service purchases behind the order costs of chosen document rows, each row''s part of each cost, as the session user may see them.';
