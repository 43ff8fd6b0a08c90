-- The numbering row that governs a sale form's documents of a fiscal year: the form's latest row starting
-- at or before that year (a row holds from its starting year until the form's next row starts). Null
-- fields when the form has none: its documents are numbered by hand, one series a year.
CREATE OR REPLACE FUNCTION Sal.Fun_NumberingRow(p_company integer, p_form integer, p_fiscal_year text)
RETURNS Sal.Tbl_DocumentNo LANGUAGE plpgsql STABLE SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_row Sal.Tbl_DocumentNo;
BEGIN
    -- PL/pgSQL, so that the plan is kept for the session: a sale save asks for the row several times.
    SELECT d.* INTO v_row FROM Sal.Tbl_DocumentNo d
     WHERE d.Company = p_company AND d.RefForm = p_form
       AND d.StartFiscalYear COLLATE "C" <= p_fiscal_year COLLATE "C"
     ORDER BY d.StartFiscalYear COLLATE "C" DESC
     LIMIT 1;
    RETURN v_row;
END $$;
REVOKE ALL ON FUNCTION Sal.Fun_NumberingRow(integer, integer, text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.Fun_NumberingRow(integer, integer, text) TO tarvanel_user;

COMMENT ON FUNCTION Sal.Fun_NumberingRow IS
    'The numbering row of a sale form that governs a fiscal year. Called by the numbering functions of sale documents (Sal.Fun_NumberSeries, Sal.Fun_NextDocumentNo, Sal.Fun_CharDocumentNo) and the sale document window.';
