-- The goods of the session's sale row buffer whose warehouse cannot deliver them: per item and warehouse (the
-- row's, else p_cellar, the document's), what the rows ask in the main unit (Qty) against the kept stock
-- on hand (Clr.Tbl_Stock) less what other sale rows keep reserved (Sal.Tbl_ReservedStock, without the
-- reservation of p_recno's own rows, which the buffer holds), as RealExtant; Lack what is missing. Rows of
-- one item in one warehouse are weighed together. A row without a warehouse is weighed against every
-- warehouse the user may view. Only warehouses the session user may view documents of: a hidden
-- warehouse's stock is not told, so its rows are left out (and every row, for a user who views none).
-- Company from the session.
CREATE OR REPLACE FUNCTION Sal.Fun_ShortageRows(p_cellar integer DEFAULT 0, p_recno integer DEFAULT 0)
RETURNS TABLE (RNCellar integer, NameCellar varchar, RNObject integer, BarCode varchar, CodeObject varchar,
               ObjectName varchar, Qty numeric, Extant numeric, RsvExtant numeric, RealExtant numeric,
               Lack numeric)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
#variable_conflict use_column
DECLARE
    v_company integer := Main.Fun_SessionCompany();
    v_user integer := Main.Fun_SessionUser();
    v_cellars integer[] := ARRAY(SELECT c.RecNo FROM Clr.Fun_UserCellars('ViewDocument') c);
BEGIN
    IF v_company IS NULL THEN
        RETURN;
    END IF;
    RETURN QUERY
    WITH need AS (
        SELECT coalesce(nullif(t.RNCellar, 0), nullif(p_cellar, 0), 0) AS Cellar, t.RNObject AS Item,
               min(t.Row) AS FirstRow, sum(coalesce(t.PriQty, t.Qty, 0)) AS Qty,
               (array_agg(t.BarCode ORDER BY t.Row) FILTER (WHERE coalesce(t.BarCode, '') <> ''))[1] AS BarCode
          FROM Sal.Tbl_TempExportation t
         WHERE t.Company = v_company AND t.UserID = v_user AND t.SessionPid = pg_backend_pid()
           AND t.AdvertNo IS DISTINCT FROM '1' AND coalesce(t.DRefServiceName, 1) = 1 AND t.RNObject IS NOT NULL
         GROUP BY 1, 2),
    seen AS (
        SELECT n.*, CASE WHEN n.Cellar = 0 THEN v_cellars ELSE ARRAY[n.Cellar] END AS Cellars
          FROM need n
         WHERE (n.Cellar = 0 AND cardinality(v_cellars) > 0) OR n.Cellar = ANY (v_cellars)),
    fig AS (
        SELECT s.*,
               coalesce((SELECT sum(k.Qty) FROM Clr.Tbl_Stock k
                          WHERE k.Company = v_company AND k.RNObject = s.Item AND k.RNCellar = ANY (s.Cellars)), 0)
                   AS OnHand,
               coalesce((SELECT sum(r.Qty) FROM Sal.Tbl_ReservedStock r
                          WHERE r.Company = v_company AND r.RNObject = s.Item
                            AND (r.RNCellar = ANY (s.Cellars) OR (s.Cellar = 0 AND r.RNCellar = 0))), 0)
               - coalesce((SELECT sum(w.Qty) FROM Sal.Tbl_ReservedStockRow w
                            JOIN Sal.Tbl_DetailDocument d ON d.Company = w.Company AND d.DRecNo = w.DRecNo
                           WHERE w.Company = v_company AND d.RefRecNo = p_recno AND p_recno <> 0
                             AND w.RNObject = s.Item
                             AND (w.RNCellar = ANY (s.Cellars) OR (s.Cellar = 0 AND w.RNCellar = 0))), 0)
                   AS Reserved
          FROM seen s)
    SELECT nullif(f.Cellar, 0), c.NameCellar::varchar, f.Item, f.BarCode::varchar, o.CodeObject::varchar,
           o.NameObject::varchar, f.Qty, f.OnHand, f.Reserved, f.OnHand - f.Reserved,
           f.Qty - (f.OnHand - f.Reserved)
      FROM fig f
      LEFT JOIN Tbl_Clr_DefineCellar c ON c.Company = v_company AND c.RecNo = f.Cellar
      LEFT JOIN Tbl_Clr_DefineObject o ON o.Company = v_company AND o.RecNo = f.Item
     WHERE f.Qty > f.OnHand - f.Reserved
     ORDER BY f.FirstRow;
END $$;
REVOKE ALL ON FUNCTION Sal.Fun_ShortageRows(integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.Fun_ShortageRows(integer, integer) TO tarvanel_user;
COMMENT ON FUNCTION Sal.Fun_ShortageRows IS
    'The goods of the session''s sale rows their warehouse cannot deliver from its kept stock less the kept reservation, over the warehouses the session user may view. Called by TForm_Sal_Lack (sales/documents).';
