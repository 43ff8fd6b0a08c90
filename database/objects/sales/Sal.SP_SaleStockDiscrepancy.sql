-- Sales against the warehouse, per warehouse and goods item of a period: the quantities sold (sale invoices)
-- and returned (return invoices) in the main unit, against those issued on sale delivery notes (1124) and
-- taken back on their returns (1044), whatever the notes were built on. Void documents and rows never count.
-- What the session's user may see only (Sal.Fun_SaleReviewContext, right 11004): its company, no document of
-- a process it may not view, nor a warehouse note built on one, rows of warehouses whose documents it may view.
DROP FUNCTION IF EXISTS Sal.SP_SaleStockDiscrepancy(varchar, varchar);
CREATE FUNCTION Sal.SP_SaleStockDiscrepancy(p_start varchar, p_end varchar)
RETURNS TABLE (RNCellar integer, CodeCellar varchar, NameCellar varchar, RNObject integer, CodeObject varchar,
               NameObject varchar, Sales_Amount numeric, Sales_Return_Amount numeric, Stock_Sales numeric,
               Stock_Return numeric)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_ctx record;
BEGIN
    v_ctx := Sal.Fun_SaleReviewContext(p_start, p_end, ARRAY[11004], false, '{}'::integer[]);
    RETURN QUERY
    WITH s AS (
        SELECT coalesce(d.RNCellar, h.RefCellar) AS Cellar, d.RNObject AS Obj,
               CASE WHEN f.IndexSpecial = 2 THEN coalesce(d.PriQty, d.Qty) ELSE 0 END AS Sold,
               CASE WHEN f.IndexSpecial = 3 THEN coalesce(d.PriQty, d.Qty) ELSE 0 END AS Back,
               0::numeric AS Issued, 0::numeric AS Returned
          FROM Sal.Tbl_HeadDocument h
          JOIN Sal.Tbl_DetailDocument d ON d.Company = h.Company AND d.RefRecNo = h.RecNo
          JOIN Sal.Tbl_DefineForm f ON f.Company = h.Company AND f.RecNo = h.RefForm AND f.IndexSpecial IN (2, 3)
         WHERE h.Company = v_ctx.Company AND h.DocumentDate COLLATE "C" BETWEEN p_start AND p_end
           AND coalesce(h.IndexStatus, 0) <> 3 AND coalesce(d.DIndexStatus, 0) <> 3
           AND coalesce(d.KindOfService, 1) = 1
           AND coalesce(h.RefProcess <> ALL (v_ctx.Hidden), true)
        UNION ALL
        SELECT w.DRNCellar, w.RNObject, 0, 0,
               CASE WHEN w.DIndexDocument = 1124 THEN w.PriValue ELSE 0 END,
               CASE WHEN w.DIndexDocument = 1044 THEN w.PriValue ELSE 0 END
          FROM Tbl_Clr_HeadDocument c
          JOIN Tbl_Clr_DetailDocument w ON w.Company = c.Company AND w.RefRecNo = c.RecNo
         WHERE c.Company = v_ctx.Company AND c.DocumentDate COLLATE "C" BETWEEN p_start AND p_end
           AND w.DIndexDocument IN (1124, 1044) AND coalesce(w.DIndexState, 1) >= 1
           AND NOT EXISTS (SELECT 1 FROM Sal.Tbl_DetailDocument b
                             JOIN Sal.Tbl_HeadDocument bh ON bh.Company = b.Company AND bh.RecNo = b.RefRecNo
                            WHERE w.IndexAdvert BETWEEN 3000 AND 3499 AND b.Company = w.Company
                              AND b.DRecNo = w.RecNoAdvert AND bh.RefProcess = ANY (v_ctx.Hidden)))
    SELECT s.Cellar, cl.CodeCellar::varchar, cl.NameCellar::varchar, s.Obj, o.CodeObject::varchar,
           o.NameObject::varchar, sum(s.Sold), sum(s.Back), sum(s.Issued), sum(s.Returned)
      FROM s
      LEFT JOIN Tbl_Clr_DefineCellar cl ON cl.Company = v_ctx.Company AND cl.RecNo = s.Cellar
      LEFT JOIN Tbl_Clr_DefineObject o ON o.Company = v_ctx.Company AND o.RecNo = s.Obj
     WHERE Main.Fun_IsInstallationRole() OR s.Cellar IS NULL OR s.Cellar = ANY (v_ctx.Cellars)
     GROUP BY s.Cellar, cl.CodeCellar, cl.NameCellar, s.Obj, o.CodeObject, o.NameObject
     ORDER BY cl.CodeCellar, o.CodeObject, s.Cellar, s.Obj;
END $$;
REVOKE ALL ON FUNCTION Sal.SP_SaleStockDiscrepancy(varchar, varchar) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.SP_SaleStockDiscrepancy(varchar, varchar) TO tarvanel_user;
COMMENT ON FUNCTION Sal.SP_SaleStockDiscrepancy(varchar, varchar) IS
    'Sold and returned against issued and returned quantities per warehouse and item. Called by TForm_Sal_Reports (sales/reports).';
