-- Copies a sale form's numbering row to another fiscal year (the session's current one): a new row with the
-- same settings. Refused for a row of that year itself and when the form has a row for that year already.
-- Needs the copy right 3086 and, as every new row, the right to add one (3082); the session's company.
-- Result: the new row's key.
CREATE OR REPLACE FUNCTION Sal.SP_CopyDocumentNo(p_company integer, p_recno integer, p_fiscal_year text)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company integer := (Clr.Fun_Actor(p_company)).Company;
    r Sal.Tbl_DocumentNo;
BEGIN
    PERFORM Clr.SP_RequireRight(3086);
    SELECT d.* INTO r FROM Sal.Tbl_DocumentNo d WHERE d.Company = v_company AND d.RecNo = p_recno;
    IF r.RecNo IS NULL THEN
        RAISE EXCEPTION 'شماره گذاری انتخاب نشده است.' USING ERRCODE = 'no_data_found';
    END IF;
    IF r.StartFiscalYear = p_fiscal_year THEN
        RAISE EXCEPTION 'شماره گذاری انتخابی برای سال مالی جاری می باشد.' USING ERRCODE = 'check_violation';
    END IF;
    IF EXISTS (SELECT 1 FROM Sal.Tbl_DocumentNo d
                WHERE d.Company = v_company AND d.RefForm = r.RefForm AND d.StartFiscalYear = p_fiscal_year) THEN
        RAISE EXCEPTION 'برای سال مالی جاری شماره گذاری مشخص شده است.' USING ERRCODE = 'unique_violation';
    END IF;
    r.RecNo := Main.SP_GeneratePK(v_company, 'Sal', 'Tbl_DocumentNo');
    r.StartFiscalYear := p_fiscal_year;
    INSERT INTO Sal.Tbl_DocumentNo SELECT (r).*;
    RETURN r.RecNo;
END $$;
REVOKE ALL ON FUNCTION Sal.SP_CopyDocumentNo(integer, integer, text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.SP_CopyDocumentNo(integer, integer, text) TO tarvanel_user;

COMMENT ON FUNCTION Sal.SP_CopyDocumentNo IS
    'Copies a sale form''s numbering row to the current fiscal year. Called by TForm_Sal_DocumentNoList (copy).';
