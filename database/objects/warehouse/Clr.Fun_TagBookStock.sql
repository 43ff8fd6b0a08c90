-- The book stock of each row of a tag at its period's date, from the documents' rows (not from the kept
-- stock, which is today's): per item and attribute text (empty and missing alike), the tag's warehouse,
-- rows dated up to the period's date of years up to the period's, in both units, rounded to 3 decimals.
-- Refused for a warehouse whose documents the user may not view.
CREATE OR REPLACE FUNCTION Clr.Fun_TagBookStock(p_company integer, p_header integer)
RETURNS TABLE (DRecNo integer, PriStock numeric, ForStock numeric)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
#variable_conflict use_column
BEGIN
    PERFORM Clr.SP_RequireCellarRight(h.RNCellar, 'ViewDocument') FROM Tbl_Clr_HeadSupplyTag h
     WHERE h.Company = p_company AND h.RecNo = p_header;
    RETURN QUERY
    SELECT r.DRecNo,
           round(coalesce(sum(Clr.Fun_KindDirection(d.DIndexDocument) * d.PriValue), 0), 3),
           round(coalesce(sum(Clr.Fun_KindDirection(d.DIndexDocument) * d.ForValue), 0), 3)
      FROM Tbl_Clr_HeadSupplyTag h
      JOIN Tbl_Clr_PeriodInventory p ON p.Company = h.Company AND p.RecNo = h.RefPeriod
      JOIN Tbl_Clr_DetailSupplyTag r ON r.Company = h.Company AND r.RefRecNo = h.RecNo
      LEFT JOIN Tbl_Clr_DetailDocument d
        ON d.Company = h.Company AND d.DRNCellar = h.RNCellar AND d.RNObject = r.RNObject
       AND coalesce(btrim(d.SerialObject), '') = coalesce(btrim(r.SerialObject), '')
       AND d.DDocumentDate <= p.DatePeriod AND d.DFiscalYear <= p.FiscalYear
     WHERE h.Company = p_company AND h.RecNo = p_header
       AND (Main.Fun_IsInstallationRole() OR h.Company = Main.Fun_SessionCompany())
     GROUP BY r.DRecNo;
END $$;
REVOKE ALL ON FUNCTION Clr.Fun_TagBookStock(integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Clr.Fun_TagBookStock(integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION Clr.Fun_TagBookStock IS
    'Book stock of a tag''s rows at the period''s date from the documents. Called by the count sheet and the surplus and shortage issue.';
