-- The order-cost circulation: every priced document row of the orders named, whatever its date, per order,
-- document, row and item, with its prices and order-cost share (dbo.Fun_Buy_OrderCostAmounts). Read as the
-- calling user.
CREATE OR REPLACE FUNCTION dbo.Fun_Buy_OrderCostCircuit(p_orders integer[])
RETURNS TABLE (OdreRecNo integer, OrderDocumentNo text, RecNo integer, IndexDocument integer, DocumentNo text,
               DocumentDate text, DRecNo integer, RNObject integer, CodeObject text, NameObject text,
               TotFactor numeric, TotValuta numeric, Other numeric, OtherValuta numeric, SumTot numeric,
               SumTotValuta numeric)
LANGUAGE sql STABLE SECURITY INVOKER SET search_path = dbo, Main, pg_temp AS $$
    WITH sums AS (
        SELECT l.Company, l.OrderNo, l.Head, l.DRecNo, l.RNObject, sum(l.TotFactor) AS TotFactor,
               sum(l.TotValuta) AS TotValuta, sum(l.Other) AS Other, sum(l.OtherValuta) AS OtherValuta
          FROM dbo.Fun_Buy_OrderCostAmounts(NULL, NULL, coalesce(p_orders, '{}')) l
         GROUP BY l.Company, l.OrderNo, l.Head, l.DRecNo, l.RNObject)
    SELECT o.RecNo, o.DocumentNo::text, h.RecNo, h.IndexDocument::integer, h.DocumentNo::text,
           h.DocumentDate::text, s.DRecNo, s.RNObject, g.CodeObject::text, g.NameObject::text, s.TotFactor,
           s.TotValuta, s.Other, s.OtherValuta, s.TotFactor + s.Other, s.TotValuta + s.OtherValuta
      FROM sums s
      JOIN Clr.Tbl_HeadOrderBuy o ON o.Company = s.Company AND o.RecNo = s.OrderNo
      JOIN Tbl_Clr_HeadDocument h ON h.Company = s.Company AND h.RecNo = s.Head
      LEFT JOIN Tbl_Clr_DefineObject g ON g.Company = s.Company AND g.RecNo = s.RNObject
     ORDER BY o.DocumentNo, h.DocumentDate, h.DocumentNo, h.RecNo, s.DRecNo;
$$;
REVOKE ALL ON FUNCTION dbo.Fun_Buy_OrderCostCircuit(integer[]) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Buy_OrderCostCircuit(integer[]) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Buy_OrderCostCircuit IS
    'The order-cost circulation: the priced document rows of the orders named with their order-cost shares, as the session user may see them. Called by TForm_Buy_CircuitCostCarryOrderBuy.';
