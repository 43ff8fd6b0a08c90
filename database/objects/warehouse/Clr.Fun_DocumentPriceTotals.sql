-- The price totals of a stored document in one price view (1 estimated, 2 actual, 3 corrected): the
-- invoice amounts and currency amounts of its actual price rows, the currency amounts of all its price rows,
-- and over the view's price rows the discounts (with statutory deductions), the added tax and toll, and the
-- amounts. Nothing for a user who may not see the document's prices, nor in the corrected view for one
-- without the corrective pricing right (1358). The session's company.
CREATE OR REPLACE FUNCTION Clr.Fun_DocumentPriceTotals(p_recno integer, p_kind integer)
RETURNS TABLE (TotFactor numeric, TotValutaActual numeric, TotValutaAll numeric, SumDiscount numeric,
               SumAdd numeric, SumTot numeric)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
#variable_conflict use_column
BEGIN
    IF NOT Clr.Fun_ShowsPrices(p_recno)
       OR (p_kind = 3 AND NOT Main.Fun_IsInstallationRole() AND NOT Main.Fun_HasRight(1358)) THEN
        RETURN;
    END IF;
    RETURN QUERY
    SELECT coalesce(sum(p.TotFactor) FILTER (WHERE p.IndexKind = 2), 0),
           coalesce(sum(p.TotValuta) FILTER (WHERE p.IndexKind = 2), 0),
           coalesce(sum(p.TotValuta), 0),
           coalesce(sum(coalesce(p.RialDiscountGeneric, 0) + coalesce(p.RialDiscount, 0)
                        + coalesce(p.RialCentDiscount, 0) + coalesce(p.StatutoryDeductions, 0))
                    FILTER (WHERE p.IndexKind = p_kind), 0),
           coalesce(sum(coalesce(p.RialTax, 0) + coalesce(p.RialToll, 0)) FILTER (WHERE p.IndexKind = p_kind), 0),
           coalesce(sum(coalesce(p.Tot, 0) - coalesce(p.StatutoryDeductions, 0)) FILTER (WHERE p.IndexKind = p_kind), 0)
      FROM Tbl_Clr_DetailDocument d
      JOIN Tbl_Clr_DetailPrice p ON p.Company = d.Company AND p.RefRecNo = d.DRecNo
     WHERE d.Company = (Clr.Fun_Actor(NULL)).Company AND d.RefRecNo = p_recno;
END $$;
REVOKE ALL ON FUNCTION Clr.Fun_DocumentPriceTotals(integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Clr.Fun_DocumentPriceTotals(integer, integer) TO tarvanel_user;
COMMENT ON FUNCTION Clr.Fun_DocumentPriceTotals IS
    'A warehouse document''s price totals in one view, for a user who may see its prices. Called by the document window (TForm_Clr_CellarDocuments::pSumPrice).';
