-- The goods flow of an item for the sale window, at two levels: 1 one warehouse (p_cellar), 2 the whole
-- company as far as the session's user may see it. Movements of the fiscal year (from p_year_start) by kind
-- group in both units: opening (1001), receipts (1002-1045 but 1006 and 1045), goods of others held by us
-- (1006, 1045), issues (1081-1159 but 1085 and 1125), our goods held by others (1085, 1125), and their
-- remainder. The stock on hand and the reservation are the kept figures (Clr.Tbl_Stock,
-- Sal.Tbl_ReservedStock), so the deliverable quantity is what the sale save itself holds to. Only the
-- warehouses the user may view documents of count, at both levels: a hidden warehouse hides its balances
-- and movements. Company from the session.
CREATE OR REPLACE FUNCTION Sal.Fun_GoodsFlow(p_object integer, p_cellar integer, p_year_start varchar)
RETURNS TABLE (Level integer, StartPri numeric, StartFor numeric, ImportPri numeric, ImportFor numeric,
               ImpTrustPri numeric, ImpTrustFor numeric, ExportPri numeric, ExportFor numeric,
               ExpTrustPri numeric, ExpTrustFor numeric, DebrisPri numeric, DebrisFor numeric, OnHand numeric,
               Reserved numeric, Deliverable numeric)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company integer := Main.Fun_SessionCompany();
    v_cellars integer[] := ARRAY(SELECT c.RecNo FROM Clr.Fun_UserCellars('ViewDocument') c);
BEGIN
    IF v_company IS NULL OR coalesce(p_object, 0) = 0 THEN
        RETURN;
    END IF;
    RETURN QUERY
    WITH lv AS (SELECT 1 AS Level,
                       CASE WHEN p_cellar = ANY (v_cellars) THEN ARRAY[p_cellar] ELSE '{}'::integer[] END AS Cellars
                UNION ALL SELECT 2, v_cellars),
    m AS (
        SELECT l.Level,
               CASE WHEN d.DIndexDocument = 1001 THEN 'S'
                    WHEN d.DIndexDocument IN (1006, 1045) THEN 'T'
                    WHEN d.DIndexDocument BETWEEN 1002 AND 1045 THEN 'I'
                    WHEN d.DIndexDocument IN (1085, 1125) THEN 'X'
                    WHEN d.DIndexDocument BETWEEN 1081 AND 1159 THEN 'E' END AS Part,
               coalesce(d.PriValue, 0) AS Pri, coalesce(d.ForValue, 0) AS Sec
          FROM lv l
          JOIN Tbl_Clr_DetailDocument d ON d.Company = v_company AND d.RNObject = p_object
                                       AND d.DRNCellar = ANY (l.Cellars)
         WHERE coalesce(d.KindOfService, 1) = 1 AND d.DIndexState >= 1
           AND d.DDocumentDate >= coalesce(p_year_start, '') AND d.DIndexDocument BETWEEN 1001 AND 1159),
    f AS (
        SELECT l.Level,
               coalesce(sum(m.Pri) FILTER (WHERE m.Part = 'S'), 0) AS SP,
               coalesce(sum(m.Sec) FILTER (WHERE m.Part = 'S'), 0) AS SF,
               coalesce(sum(m.Pri) FILTER (WHERE m.Part = 'I'), 0) AS IP,
               coalesce(sum(m.Sec) FILTER (WHERE m.Part = 'I'), 0) AS IF_,
               coalesce(sum(m.Pri) FILTER (WHERE m.Part = 'T'), 0) AS TP,
               coalesce(sum(m.Sec) FILTER (WHERE m.Part = 'T'), 0) AS TF,
               coalesce(sum(m.Pri) FILTER (WHERE m.Part = 'E'), 0) AS EP,
               coalesce(sum(m.Sec) FILTER (WHERE m.Part = 'E'), 0) AS EF,
               coalesce(sum(m.Pri) FILTER (WHERE m.Part = 'X'), 0) AS XP,
               coalesce(sum(m.Sec) FILTER (WHERE m.Part = 'X'), 0) AS XF
          FROM lv l LEFT JOIN m ON m.Level = l.Level
         GROUP BY l.Level),
    k AS (
        SELECT l.Level,
               coalesce((SELECT sum(s.Qty) FROM Clr.Tbl_Stock s
                          WHERE s.Company = v_company AND s.RNObject = p_object AND s.RNCellar = ANY (l.Cellars)), 0)
                   AS OnHand,
               coalesce((SELECT sum(r.Qty) FROM Sal.Tbl_ReservedStock r
                          WHERE r.Company = v_company AND r.RNObject = p_object
                            AND (r.RNCellar = ANY (l.Cellars) OR (l.Level = 2 AND r.RNCellar = 0))), 0) AS Reserved
          FROM lv l)
    SELECT f.Level, f.SP, f.SF, f.IP, f.IF_, f.TP, f.TF, f.EP, f.EF, f.XP, f.XF,
           f.SP + f.IP + f.TP - f.EP - f.XP, f.SF + f.IF_ + f.TF - f.EF - f.XF,
           k.OnHand, k.Reserved, k.OnHand - k.Reserved
      FROM f JOIN k ON k.Level = f.Level
     ORDER BY f.Level;
END $$;
REVOKE ALL ON FUNCTION Sal.Fun_GoodsFlow(integer, integer, varchar) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.Fun_GoodsFlow(integer, integer, varchar) TO tarvanel_user;
COMMENT ON FUNCTION Sal.Fun_GoodsFlow IS
    'An item''s movements by kind group, kept stock, kept reservation and deliverable quantity in one warehouse and in the company, over the warehouses the session user may view. Called by TForm_Sal_InfoObject (sales/documents).';
