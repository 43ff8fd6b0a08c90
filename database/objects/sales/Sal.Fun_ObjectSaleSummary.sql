-- The goods status side panel of item p_object for the period: the stock-card value of its sale issues
-- (kind 1124) less that of its sale returns received (1044) of confirmed rows, over the warehouses whose
-- prices the user may see (empty without right 3341); its sold and returned quantities (main unit) on
-- the sale invoices and returns of the period, void documents, the processes hidden from the user and the
-- warehouses it may not view left out; and their difference. Right 3088; the company, processes,
-- warehouses and amounts right from the session (Sal.Fun_SaleReviewContext).
CREATE OR REPLACE FUNCTION Sal.Fun_ObjectSaleSummary(p_object integer, p_start varchar, p_end varchar)
RETURNS TABLE (Tot numeric, Originalvalue numeric, ReturnValue numeric, TotValue numeric)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_ctx record := Sal.Fun_SaleReviewContext(p_start, p_end, ARRAY[3088], false, '{}'::integer[]);
    v_company constant integer := v_ctx.Company;
    v_hidden constant integer[] := v_ctx.Hidden;
    v_viewed constant integer[] := v_ctx.Cellars;
    v_priced constant integer[] := v_ctx.PricedCellars;
    v_sold numeric;
    v_returned numeric;
BEGIN
    IF v_ctx.Amounts THEN
        -- Empty without a row; a period with returns only comes out below nothing.
        SELECT CASE WHEN count(*) > 0 THEN coalesce(sum(c.Tot) FILTER (WHERE c.IndexDocument = 1124), 0)
                                           - coalesce(sum(c.Tot) FILTER (WHERE c.IndexDocument = 1044), 0) END
          INTO Tot
          FROM Tbl_Clr_CardexObject c
          JOIN Tbl_Clr_DetailDocument d ON d.Company = c.Company AND d.DRecNo = c.RefDRecNo
         WHERE c.Company = v_company AND c.RNObject = p_object AND c.IndexDocument IN (1124, 1044)
           AND c.DocumentDate BETWEEN p_start AND p_end AND d.DIndexState >= 3
           AND c.RNCellar = ANY (v_priced);
    END IF;
    SELECT sum(d.PriQty) FILTER (WHERE p.IndexTypeProcess = 1), sum(d.PriQty) FILTER (WHERE p.IndexTypeProcess = 2)
      INTO v_sold, v_returned
      FROM Sal.Tbl_HeadDocument h
      JOIN Sal.Tbl_DetailDocument d ON d.Company = h.Company AND d.RefRecNo = h.RecNo
      JOIN Sal.Tbl_DefineForm f ON f.Company = h.Company AND f.RecNo = h.RefForm
      JOIN Sal.Tbl_DefineProcess p ON p.Company = h.Company AND p.RecNo = h.RefProcess
     WHERE h.Company = v_company AND d.RNObject = p_object AND d.KindOfService = 1
       AND h.DocumentDate COLLATE "C" BETWEEN p_start AND p_end AND f.IndexSpecial IN (2, 3)
       AND coalesce(h.IndexStatus, 0) <> 3 AND h.RefProcess <> ALL (v_hidden)
       AND (coalesce(d.RNCellar, h.RefCellar) IS NULL OR coalesce(d.RNCellar, h.RefCellar) = ANY (v_viewed));
    Originalvalue := v_sold;
    ReturnValue := v_returned;
    TotValue := CASE WHEN v_sold IS NOT NULL OR v_returned IS NOT NULL
                     THEN coalesce(v_sold, 0) - coalesce(v_returned, 0) END;
    RETURN NEXT;
END $$;
REVOKE ALL ON FUNCTION Sal.Fun_ObjectSaleSummary(integer, varchar, varchar) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.Fun_ObjectSaleSummary(integer, varchar, varchar) TO tarvanel_user;
COMMENT ON FUNCTION Sal.Fun_ObjectSaleSummary(integer, varchar, varchar) IS
    'An item''s sale cost and sold, returned and net quantities of a period. Called by TForm_Sal_ReportInformationObject (sales/reports).';
