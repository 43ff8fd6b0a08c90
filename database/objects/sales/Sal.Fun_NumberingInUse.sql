-- Whether sale documents of the form lie in the period of its numbering row that starts at p_start (their
-- fiscal year from the row's start up to the next row's). Every document counts, also those of processes
-- the user may not view, so the window locks what the rules of Sal.Trg_Sal_DocumentNo_Rules keep: it reads as
-- its owner, for the session's company only.
CREATE OR REPLACE FUNCTION Sal.Fun_NumberingInUse(p_company integer, p_form integer, p_start text)
RETURNS boolean LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_end text := Sal.Fun_NumberingPeriodEnd(p_company, p_form, p_start);
BEGIN
    PERFORM Main.Fun_RequireSessionCompany(p_company);
    RETURN EXISTS (SELECT 1 FROM Sal.Tbl_HeadDocument h
                    WHERE h.Company = p_company AND h.RefForm = p_form
                      AND h.FiscalYear COLLATE "C" >= p_start COLLATE "C"
                      AND h.FiscalYear COLLATE "C" < v_end COLLATE "C");
END $$;
REVOKE ALL ON FUNCTION Sal.Fun_NumberingInUse(integer, integer, text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.Fun_NumberingInUse(integer, integer, text) TO tarvanel_user;

COMMENT ON FUNCTION Sal.Fun_NumberingInUse IS
    'Whether sale documents lie in the period of a form''s numbering row. Called by Sal.Trg_Sal_DocumentNo_Rules and the numbering window (TForm_Sal_DocumentNoList.fErrorChange).';
