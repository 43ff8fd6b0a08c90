-- The number a new sale document of a form would take now in its series, as a proposal for the window
-- (0 when the form has no numbering row): one past the series' highest, at least the row's start. The save
-- takes the real number last, under the series' lock; every document counts, also those of processes the
-- user may not view: it reads as its owner, for the session's company only.
CREATE OR REPLACE FUNCTION Sal.Fun_ProposedDocumentNo(p_company integer, p_form integer, p_process integer,
                                                      p_sale_center integer, p_sale_method integer,
                                                      p_fiscal_year text)
RETURNS integer LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    r Sal.Tbl_DocumentNo := Sal.Fun_NumberingRow(p_company, p_form, p_fiscal_year);
    v_series text;
BEGIN
    PERFORM Main.Fun_RequireSessionCompany(p_company);
    IF r.RecNo IS NULL THEN
        RETURN 0;
    END IF;
    v_series := Sal.Fun_NumberSeries(p_company, p_form, p_process, nullif(p_sale_center, 0), nullif(p_sale_method, 0),
                                     p_fiscal_year);
    RETURN greatest(coalesce((SELECT max(h.DocumentNo) FROM Sal.Tbl_HeadDocument h
                               WHERE h.Company = p_company AND h.NumberSeries = v_series), 0) + 1,
                    coalesce(r.MinNo, 1));
END $$;
REVOKE ALL ON FUNCTION Sal.Fun_ProposedDocumentNo(integer, integer, integer, integer, integer, text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.Fun_ProposedDocumentNo(integer, integer, integer, integer, integer, text) TO tarvanel_user;

COMMENT ON FUNCTION Sal.Fun_ProposedDocumentNo IS
    'The number a new sale document would take now, as a proposal. Called by SaleDocumentsData::fProposedDocumentNo.';
