-- The sale rows that hold an item in reserve, each once with what it still holds (the kept
-- Sal.Tbl_ReservedStockRow, so a row fully delivered from the warehouse is gone): of one warehouse when
-- p_cellar is given, else of every warehouse the session's user may view documents of and of the rows that
-- name none. A document of a process the user may not view shows no detail (process, form, number, date,
-- customer) but its quantity; rate and gross amount only with right 3341. Company from the session.
CREATE OR REPLACE FUNCTION Sal.Fun_SaleReservedRows(p_object integer, p_cellar integer)
RETURNS TABLE (RecNo integer, DRecNo integer, RefForm integer, FormName varchar, RefProcess integer,
               ProcessName varchar, DocumentNo integer, DocumentDate varchar, DayNo integer,
               CustomerName varchar, Qty numeric, Rate numeric, Gross numeric)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company integer := Main.Fun_SessionCompany();
    v_cellars integer[] := ARRAY(SELECT c.RecNo FROM Clr.Fun_UserCellars('ViewDocument') c);
    v_hidden integer[] := Clr.Fun_HiddenSaleProcesses();
    v_amounts boolean := Sal.Fun_ShowsSaleAmounts();
BEGIN
    IF v_company IS NULL OR coalesce(p_object, 0) = 0 THEN
        RETURN;
    END IF;
    RETURN QUERY
    SELECT CASE WHEN x.Shown THEN h.RecNo END, CASE WHEN x.Shown THEN d.DRecNo END,
           CASE WHEN x.Shown THEN h.RefForm END, CASE WHEN x.Shown THEN f.FormName END::varchar,
           CASE WHEN x.Shown THEN h.RefProcess END, CASE WHEN x.Shown THEN p.ProcessName END::varchar,
           CASE WHEN x.Shown THEN h.DocumentNo END, CASE WHEN x.Shown THEN h.DocumentDate END::varchar,
           CASE WHEN x.Shown THEN h.DayNo::integer END, CASE WHEN x.Shown THEN l.NameFormal END::varchar,
           r.Qty::numeric,
           CASE WHEN v_amounts AND x.Shown THEN d.Rate END::numeric,
           CASE WHEN v_amounts AND x.Shown THEN round(r.Qty * coalesce(d.Rate, 0), 4) END::numeric
      FROM Sal.Tbl_ReservedStockRow r
      JOIN Sal.Tbl_DetailDocument d ON d.Company = r.Company AND d.DRecNo = r.DRecNo
      JOIN Sal.Tbl_HeadDocument h ON h.Company = d.Company AND h.RecNo = d.RefRecNo
      LEFT JOIN Sal.Tbl_DefineProcess p ON p.Company = h.Company AND p.RecNo = h.RefProcess
      LEFT JOIN Sal.Tbl_DefineForm f ON f.Company = h.Company AND f.RecNo = h.RefForm
      LEFT JOIN Sal.Tbl_DefineCustomer c ON c.Company = h.Company AND c.RecNo = h.RefCustomer
      LEFT JOIN View_Acc_ListFormal l ON l.Company = c.Company AND l.RecNo = c.RefFormal
      CROSS JOIN LATERAL (SELECT NOT (h.RefProcess = ANY (v_hidden)) AS Shown) x
     WHERE r.Company = v_company AND r.RNObject = p_object AND r.Qty > 0
       AND CASE WHEN coalesce(p_cellar, 0) = 0 THEN r.RNCellar = 0 OR r.RNCellar = ANY (v_cellars)
                ELSE r.RNCellar = p_cellar AND p_cellar = ANY (v_cellars) END
     ORDER BY h.DocumentDate, h.DayNo, d.DRecNo;
END $$;
REVOKE ALL ON FUNCTION Sal.Fun_SaleReservedRows(integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.Fun_SaleReservedRows(integer, integer) TO tarvanel_user;
COMMENT ON FUNCTION Sal.Fun_SaleReservedRows IS
    'The sale rows holding an item in reserve with their kept open quantity, over the warehouses the session user may view; amounts only with right 3341. Called by TForm_Sal_SaleInfoCircuit (sales/documents).';
