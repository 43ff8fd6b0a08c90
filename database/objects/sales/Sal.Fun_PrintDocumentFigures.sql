-- What a printed sale invoice adds to its rows, per chosen document of a form in a process: the seller
-- (the session company) and the document's own value-added tax and duties (its factor rows of factors
-- marked 2 or 3 special), with the percentage those rows carry. The tax is never a rate of its own: an
-- invoice without such factor rows prints none. Same reading rule as Sal.SP_PrintDocuments: only documents
-- the session user may read there, amounts null without the amounts right.
CREATE OR REPLACE FUNCTION Sal.Fun_PrintDocumentFigures(p_recnos integer[], p_process integer, p_form integer)
RETURNS TABLE (RecNo integer, SellerName text, SellerAddress text, SellerTel text, SellerEconomicCode text,
               VatAmount numeric, VatPercent numeric)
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
    SELECT h.RecNo, c.NameCompany::text, c.AddressCompany::text, c.TelCompany::text, c.EconomicCode::text,
           (CASE WHEN v_amounts THEN coalesce(t.Amount, 0) END)::numeric,
           (CASE WHEN v_amounts THEN t.Percent END)::numeric
      FROM Sal.Tbl_HeadDocument h
      LEFT JOIN Tbl_Main_DefineCompany c ON c.CompanyID = h.Company
      LEFT JOIN LATERAL (
          SELECT sum(b.AmountBelong) AS Amount,
                 -- One percentage when every tax row of the document carries the same one.
                 CASE WHEN min(b.Amount) = max(b.Amount) THEN min(b.Amount) END AS Percent
            FROM Sal.Tbl_DetailBelong b
            JOIN Sal.Tbl_DefineBelong f ON f.Company = b.Company AND f.RecNo = b.RefBelong
           WHERE b.Company = h.Company AND b.RefRecNo = h.RecNo AND f.IndexSpecial IN (2, 3)) t ON true
     WHERE h.Company = v_actor.Company AND h.RecNo = ANY (p_recnos) AND h.RefProcess = p_process
       AND h.RefForm = p_form;
END $$;
REVOKE ALL ON FUNCTION Sal.Fun_PrintDocumentFigures(integer[], integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.Fun_PrintDocumentFigures(integer[], integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION Sal.Fun_PrintDocumentFigures IS
    'The seller and the value-added tax of chosen sale documents, as their prints show them. Called by the sale document window''s prints (sales/documents/Unit_Sal_SalePrints).';
