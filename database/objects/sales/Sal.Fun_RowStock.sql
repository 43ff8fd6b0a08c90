-- The stock figures of an item under a trade document's rows, per warehouse the session's user may read
-- (Clr.Fun_ReadableCellars: a warehouse the user holds no right for is hidden with its stock and
-- reservations): the kept stock on hand (Clr.Tbl_Stock; of one attribute text, Clr.Tbl_SpecialStock, when
-- p_serial is given) and what open sale documents hold in reserve (the rows of reserving forms from their
-- process's reserving status on and below void, less what warehouse rows issued against each row, never
-- below nothing). Rows that name no warehouse reserve under RNCellar 0. One grouped query for all
-- warehouses; company from the session.
DROP FUNCTION IF EXISTS Sal.Fun_RowStock(integer, varchar);
CREATE FUNCTION Sal.Fun_RowStock(p_object integer, p_serial varchar DEFAULT NULL)
RETURNS TABLE (RNCellar integer, CodeCellar varchar, NameCellar varchar, OnHand numeric, Reserved numeric)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company integer := Main.Fun_SessionCompany();
    v_cellars integer[] := Clr.Fun_ReadableCellars();
    v_serial varchar := nullif(btrim(p_serial), '');
BEGIN
    IF v_company IS NULL OR coalesce(p_object, 0) = 0 THEN
        RETURN;
    END IF;
    RETURN QUERY
    WITH stock AS (
        SELECT s.RNCellar, sum(s.Qty) AS Qty
          FROM Clr.Tbl_Stock s
         WHERE v_serial IS NULL AND s.Company = v_company AND s.RNObject = p_object AND s.RNCellar = ANY (v_cellars)
         GROUP BY s.RNCellar
        UNION ALL
        SELECT s.RNCellar, sum(s.Qty)
          FROM Clr.Tbl_SpecialStock s
         WHERE v_serial IS NOT NULL AND s.Company = v_company AND s.RNObject = p_object
           AND s.SerialObject = v_serial AND s.RNCellar = ANY (v_cellars)
         GROUP BY s.RNCellar),
    rows AS (
        SELECT coalesce(d.RNCellar, 0) AS RNCellar,
               greatest(coalesce(d.PriQty, 0)
                        - coalesce((SELECT sum(w.PriValue) FROM Tbl_Clr_DetailDocument w
                                     WHERE w.Company = v_company AND w.RecNoAdvert = d.DRecNo
                                       AND w.IndexAdvert = h.IndexDocument), 0), 0) AS Open
          FROM Sal.Tbl_DetailDocument d
          JOIN Sal.Tbl_HeadDocument h ON h.Company = d.Company AND h.RecNo = d.RefRecNo
          JOIN Sal.Tbl_DefineProcess p ON p.Company = h.Company AND p.RecNo = h.RefProcess
                                      AND p.RefFormRsv = h.RefForm
         WHERE d.Company = v_company AND d.RNObject = p_object AND coalesce(d.KindOfService, 1) = 1
           AND h.Reserve = 1 AND d.DIndexStatus < 3 AND d.DIndexStatus >= coalesce(p.ReserveStatus, 0)
           AND (d.RNCellar IS NULL OR d.RNCellar = ANY (v_cellars))
           AND (v_serial IS NULL OR d.SerialObject = v_serial)),
    reserved AS (SELECT r.RNCellar, sum(r.Open) AS Qty FROM rows r GROUP BY r.RNCellar),
    cellars AS (SELECT x.RNCellar FROM stock x UNION SELECT y.RNCellar FROM reserved y)
    SELECT c.RNCellar, k.CodeCellar::varchar, k.NameCellar::varchar, coalesce(s.Qty, 0)::numeric,
           coalesce(r.Qty, 0)::numeric
      FROM cellars c
      LEFT JOIN stock s ON s.RNCellar = c.RNCellar
      LEFT JOIN reserved r ON r.RNCellar = c.RNCellar
      LEFT JOIN Tbl_Clr_DefineCellar k ON k.Company = v_company AND k.RecNo = c.RNCellar
     ORDER BY k.CodeCellar NULLS FIRST, c.RNCellar;
END $$;
REVOKE ALL ON FUNCTION Sal.Fun_RowStock(integer, varchar) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.Fun_RowStock(integer, varchar) TO tarvanel_user;
COMMENT ON FUNCTION Sal.Fun_RowStock IS
    'An item''s kept stock on hand and open sale reservations per warehouse the session user may read. Called by TSal_TradeFigures (sales/trade) under the sale document''s rows.';
