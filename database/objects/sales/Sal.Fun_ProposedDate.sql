-- The date a new sale document of the form is proposed: today, or, when its numbering row asks for the
-- latest document's date, the latest date of the form's documents in the fiscal year (of the same process
-- when the row says so), today when there is none. Today is the caller's (its session's solar date); the
-- server's own date when none is given. Every document of the form counts, also those of processes the
-- user may not view: it reads as its owner, for the session's company only.
CREATE OR REPLACE FUNCTION Sal.Fun_ProposedDate(p_company integer, p_form integer, p_process integer,
                                                p_fiscal_year text, p_today text DEFAULT NULL)
RETURNS text LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    r Sal.Tbl_DocumentNo := Sal.Fun_NumberingRow(p_company, p_form, p_fiscal_year);
    v_today text := coalesce(p_today, dbo.Fun_Main_MiladiToShamsi(current_date));
    v_last text;
BEGIN
    PERFORM Main.Fun_RequireSessionCompany(p_company);
    IF coalesce(r.LastDate, 0) = 0 THEN
        RETURN v_today;
    END IF;
    SELECT max(h.DocumentDate COLLATE "C") INTO v_last FROM Sal.Tbl_HeadDocument h
     WHERE h.Company = p_company AND h.FiscalYear = p_fiscal_year AND h.RefForm = p_form
       AND (r.DateProcess = 0 OR h.RefProcess IS NOT DISTINCT FROM p_process);
    RETURN coalesce(v_last, v_today);
END $$;
REVOKE ALL ON FUNCTION Sal.Fun_ProposedDate(integer, integer, integer, text, text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.Fun_ProposedDate(integer, integer, integer, text, text) TO tarvanel_user;

COMMENT ON FUNCTION Sal.Fun_ProposedDate IS
    'The proposed date of a new sale document of a form. Called by the sale document window.';
