-- The print rows of sale documents of a form in a process: one row per document row (p_merge false) or
-- per document and item, unit and price with the quantities summed (p_merge true: repeated items merged),
-- with the header's texts. Only documents the session user may read there (Sal.Fun_ProcessRight), of the
-- session company; without the amounts right (Sal.Fun_ShowsSaleAmounts) every price, amount and total is
-- null.
CREATE OR REPLACE FUNCTION Sal.SP_PrintDocuments(p_recnos integer[], p_process integer, p_form integer,
                                                 p_merge boolean DEFAULT false)
RETURNS TABLE (RecNo integer, DocumentNo integer, FinalNo text, DocumentDate text, SerialNo integer,
               CustomerCode text, CustomerName text, CellarCode text, CellarName text, SaleCenterName text,
               SaleMethodName text, FullDes text, Status text, "Row" integer, KindOfService integer,
               CodeObject text, NameObject text, NameScruple text, Qty numeric, Rate numeric, Amount numeric,
               Des text, SumAmount numeric, SumAdd numeric, SumDeduct numeric, SumTot numeric,
               PreAmountTot numeric, ShowAmounts integer)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_actor record := Clr.Fun_Actor(NULL);
    v_amounts boolean := Sal.Fun_ShowsSaleAmounts();
BEGIN
    IF NOT (Sal.Fun_ProcessRight(p_process, p_form, 'view') OR Sal.Fun_ProcessRight(p_process, p_form, 'insert')
            OR Sal.Fun_ProcessRight(p_process, p_form, 'edit')) THEN
        RETURN;
    END IF;
    RETURN QUERY
    WITH lines AS (
        SELECT d.RefRecNo, min(d.Row)::integer AS LineRow, d.KindOfService::integer AS Kind,
               coalesce(o.CodeObject, s.ServiceCode)::text AS Code, coalesce(o.NameObject, s.ServiceName)::text AS Name,
               sc.NameScruple::text AS Unit, sum(d.Qty) AS Qty, d.Rate, sum(round(d.Qty * coalesce(d.Rate, 0), 0)) AS Amount,
               string_agg(d.Des, ' ' ORDER BY d.Row) AS Des
          FROM Sal.Tbl_DetailDocument d
          LEFT JOIN Tbl_Clr_DefineObject o ON d.KindOfService = 1 AND o.Company = d.Company AND o.RecNo = d.RNObject
          LEFT JOIN Sal.Tbl_DefineService s ON d.KindOfService = 2 AND s.Company = d.Company AND s.RecNo = d.RNObject
          LEFT JOIN Tbl_Clr_DefineScruple sc ON sc.Company = d.Company AND sc.RecNo = d.RNScruple
         WHERE d.Company = v_actor.Company AND d.RefRecNo = ANY (p_recnos)
         GROUP BY d.RefRecNo, d.KindOfService, d.RNObject, o.CodeObject, s.ServiceCode, o.NameObject, s.ServiceName,
                  sc.NameScruple, d.RNScruple, d.Rate, CASE WHEN p_merge THEN 0 ELSE d.DRecNo END)
    SELECT h.RecNo, h.DocumentNo, h.FinalNo::text, h.DocumentDate::text, h.SerialNo,
           coalesce(cu.CustomerCode, cc.CodeCostCenter)::text, coalesce(cu.CustomerName, cc.NameCostCenter)::text,
           ce.CodeCellar::text, ce.NameCellar::text, sc.SaleCenterName::text, sm.MethodName::text, h.FullDes::text,
           Sal.Fun_StatusName(h.IndexStatus::integer)::text,
           (row_number() OVER (PARTITION BY h.RecNo ORDER BY l.LineRow))::integer, l.Kind, l.Code, l.Name, l.Unit,
           l.Qty, (CASE WHEN v_amounts THEN l.Rate END), (CASE WHEN v_amounts THEN l.Amount END), l.Des::text,
           (CASE WHEN v_amounts THEN h.SumAmount END)::numeric, (CASE WHEN v_amounts THEN h.SumAdd END)::numeric,
           (CASE WHEN v_amounts THEN h.SumDeduct END)::numeric, (CASE WHEN v_amounts THEN h.SumTot END)::numeric,
           (CASE WHEN v_amounts THEN h.PreAmountTot END)::numeric, (CASE WHEN v_amounts THEN 1 ELSE 0 END)
      FROM Sal.Tbl_HeadDocument h
      LEFT JOIN lines l ON l.RefRecNo = h.RecNo
      LEFT JOIN Sal.View_DefineCustomer cu ON cu.Company = h.Company AND cu.RecNo = h.RefCustomer
      LEFT JOIN Tbl_Acc_DefineCostCenter cc ON cc.Company = h.Company AND cc.RecNo = h.RefCostCenter
      LEFT JOIN Tbl_Clr_DefineCellar ce ON ce.Company = h.Company AND ce.RecNo = h.RefCellar
      LEFT JOIN Sal.View_DefineSaleCenter sc ON sc.Company = h.Company AND sc.RecNo = h.RefSaleCenter
      LEFT JOIN Sal.Tbl_DefineSaleMethod sm ON sm.Company = h.Company AND sm.RecNo = h.RefSaleMethod
     WHERE h.Company = v_actor.Company AND h.RecNo = ANY (p_recnos) AND h.RefProcess = p_process
       AND h.RefForm = p_form
     ORDER BY h.DocumentNo, h.RecNo, l.LineRow;
END $$;
REVOKE ALL ON FUNCTION Sal.SP_PrintDocuments(integer[], integer, integer, boolean) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.SP_PrintDocuments(integer[], integer, integer, boolean) TO tarvanel_user;

COMMENT ON FUNCTION Sal.SP_PrintDocuments IS
    'The print rows of chosen sale documents of a form in a process, amounts only for a user who may see them. Called by the sale document window''s prints and exports (sales/documents/Unit_Sal_SaleDocumentList).';
