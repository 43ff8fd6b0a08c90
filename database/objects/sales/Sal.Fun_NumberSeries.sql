-- The numbering series of a sale document: the documents that share one sequence of numbers with it, as
-- the form's numbering row for the document's fiscal year says. The key names the form (or, for a row
-- shared with the forms of its template, the template and the row's starting year), then the fiscal year
-- (a row that starts again every year) or the row's period, then the sale centre, sale method and process
-- when the row numbers each apart. A form without a numbering row numbers each fiscal year apart. On a
-- replicated company each server numbers its own documents (its code ends the key): two servers would
-- otherwise give one series the same number, and the other's document could not come in.
CREATE OR REPLACE FUNCTION Sal.Fun_NumberSeries(p_company integer, p_form integer, p_process integer,
                                                p_sale_center integer, p_sale_method integer, p_fiscal_year text)
RETURNS text LANGUAGE plpgsql STABLE SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    r Sal.Tbl_DocumentNo;
    v_key text;
    v_server text;
BEGIN
    IF p_form IS NULL OR p_fiscal_year IS NULL THEN
        RETURN NULL;
    END IF;
    SELECT '|S' || s.ServerCode INTO v_server FROM Rep.Tbl_DefineServer s
     WHERE s.Company = p_company AND s.Self = 1 AND s.Active = 1 AND s.LowID > 0 AND s.HighID > 0;
    r := Sal.Fun_NumberingRow(p_company, p_form, p_fiscal_year);
    IF r.RecNo IS NULL THEN
        RETURN 'F' || p_form || '|Y' || p_fiscal_year || coalesce(v_server, '');
    END IF;
    IF r.KindSale = 1 THEN
        SELECT 'T' || coalesce(f.TemplateNo, 0) || '@' || r.StartFiscalYear INTO v_key
          FROM Sal.Tbl_DefineForm f WHERE f.Company = p_company AND f.RecNo = p_form;
    END IF;
    v_key := coalesce(v_key, 'F' || p_form)
             || CASE WHEN r.FiscalYear = 1 THEN '|Y' || p_fiscal_year ELSE '|P' || r.StartFiscalYear END;
    IF r.SaleCenter = 1 THEN
        v_key := v_key || '|C' || coalesce(p_sale_center, 0);
    END IF;
    IF r.SaleMethod = 1 THEN
        v_key := v_key || '|M' || coalesce(p_sale_method, 0);
    END IF;
    IF r.Process = 1 THEN
        v_key := v_key || '|R' || coalesce(p_process, 0);
    END IF;
    RETURN v_key || coalesce(v_server, '');
END $$;
REVOKE ALL ON FUNCTION Sal.Fun_NumberSeries(integer, integer, integer, integer, integer, text) FROM PUBLIC;

COMMENT ON FUNCTION Sal.Fun_NumberSeries IS
    'The key of the numbering series of a sale document. Called by Sal.Trg_Sal_HeadDocument_NumberSeries and Sal.Fun_NextDocumentNo.';
