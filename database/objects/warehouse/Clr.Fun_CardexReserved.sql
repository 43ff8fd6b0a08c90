-- What sale documents hold in reserve of an item: per process, form, document, customer and warehouse, the
-- main-unit quantity of the rows that reserve (the document reserves, its form is its process's reserving
-- form, the row's status from the process's reserving status on and below void), less what warehouse rows
-- have issued against each row, never below nothing. Documents dated in the period, rows in the warehouses
-- the user may view (one when p_cellar is given; rows that name no warehouse only when none is given), of one
-- serial when given. Needs right 1238; company from the session. The reserved stock is stock: every
-- reservation counts, also those of sale processes whose documents the user may not view
-- (Clr.Fun_HiddenSaleProcesses), but such a document's own detail (process, form, number, date, customer) is
-- not shown: its quantities come in one row per warehouse without it.
DROP FUNCTION IF EXISTS Clr.Fun_CardexReserved(integer, integer, varchar, varchar, varchar, integer);
CREATE FUNCTION Clr.Fun_CardexReserved(p_object integer, p_cellar integer, p_start varchar, p_end varchar,
                                       p_serial varchar DEFAULT NULL, p_company integer DEFAULT NULL)
RETURNS TABLE (ProcessName varchar, FormName varchar, DocumentNo integer, DocumentDate varchar,
               CustomerName varchar, NameCellar varchar, CodeObject varchar, ObjectName varchar,
               RsvExtant numeric)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_ctx record := Clr.Fun_ReviewContext(p_start, p_end, true, 1238, p_company);
    v_serial varchar := nullif(btrim(p_serial), '');
    v_hidden integer[] := Clr.Fun_HiddenSaleProcesses();
BEGIN
    RETURN QUERY
    WITH s AS (
        SELECT d.DRecNo, d.RNCellar, coalesce(d.PriQty, 0) AS PriQty, h.IndexDocument, h.DocumentNo,
               h.DocumentDate, h.RefCustomer, h.RefForm, p.ProcessName, h.RefProcess = ANY (v_hidden) AS Hidden
          FROM Sal.Tbl_DetailDocument d
          JOIN Sal.Tbl_HeadDocument h ON h.Company = d.Company AND h.RecNo = d.RefRecNo
          JOIN Sal.Tbl_DefineProcess p ON p.Company = h.Company AND p.RecNo = h.RefProcess
                                      AND p.RefFormRsv = h.RefForm
         WHERE d.Company = v_ctx.Company AND d.RNObject = p_object AND coalesce(d.KindOfService, 1) = 1
           AND h.Reserve = 1 AND d.DIndexStatus < 3 AND d.DIndexStatus >= p.ReserveStatus
           AND h.DocumentDate BETWEEN p_start AND p_end
           AND CASE WHEN coalesce(p_cellar, 0) = 0 THEN d.RNCellar IS NULL OR d.RNCellar = ANY (v_ctx.Cellars)
                    ELSE d.RNCellar = p_cellar AND p_cellar = ANY (v_ctx.Cellars) END
           AND (v_serial IS NULL OR d.SerialObject = v_serial)),
    t AS (
        SELECT s.*, greatest(s.PriQty - coalesce((SELECT sum(w.PriValue) FROM Tbl_Clr_DetailDocument w
                                                   WHERE w.Company = v_ctx.Company AND w.RecNoAdvert = s.DRecNo
                                                     AND w.IndexAdvert = s.IndexDocument), 0), 0) AS Open
          FROM s)
    SELECT d.ProcessName::varchar, d.FormName::varchar, d.DocumentNo, d.DocumentDate::varchar,
           d.CustomerName::varchar, x.NameCellar::varchar, o.CodeObject::varchar, o.NameObject::varchar,
           sum(t.Open)
      FROM t
      LEFT JOIN Sal.Tbl_DefineForm f ON f.Company = v_ctx.Company AND f.RecNo = t.RefForm
      LEFT JOIN Sal.Tbl_DefineCustomer c ON c.Company = v_ctx.Company AND c.RecNo = t.RefCustomer
      LEFT JOIN View_Acc_ListFormal l ON l.Company = v_ctx.Company AND l.RecNo = c.RefFormal
      LEFT JOIN Tbl_Clr_DefineCellar x ON x.Company = v_ctx.Company AND x.RecNo = t.RNCellar
      LEFT JOIN Tbl_Clr_DefineObject o ON o.Company = v_ctx.Company AND o.RecNo = p_object
      CROSS JOIN LATERAL (SELECT CASE WHEN NOT t.Hidden THEN t.ProcessName END AS ProcessName,
                                 CASE WHEN NOT t.Hidden THEN f.FormName END AS FormName,
                                 CASE WHEN NOT t.Hidden THEN t.DocumentNo END AS DocumentNo,
                                 CASE WHEN NOT t.Hidden THEN t.DocumentDate END AS DocumentDate,
                                 CASE WHEN NOT t.Hidden THEN l.NameFormal END AS CustomerName) d
     GROUP BY d.ProcessName, d.FormName, d.DocumentNo, d.DocumentDate, d.CustomerName, x.NameCellar, o.CodeObject,
              o.NameObject
     ORDER BY d.DocumentDate NULLS LAST, d.DocumentNo, x.NameCellar;
END $$;
REVOKE ALL ON FUNCTION Clr.Fun_CardexReserved(integer, integer, varchar, varchar, varchar, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Clr.Fun_CardexReserved(integer, integer, varchar, varchar, varchar, integer) TO tarvanel_user;
COMMENT ON FUNCTION Clr.Fun_CardexReserved IS
    'The reserved stock of an item in sale documents, less what was issued against them, for the stock card. Called by TForm_Clr_CardexPrice (warehouse/reports).';
