-- Refuses a stock-taking document date that is not a solar date within the fiscal year starting p_year.
CREATE OR REPLACE FUNCTION Clr.SP_CheckCountDate(p_company integer, p_year text, p_date text)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_year record;
BEGIN
    IF NOT coalesce(dbo.Fun_Main_ValidSolarDate(p_date), false) THEN
        RAISE EXCEPTION 'تاریخ وارد شده نامعتبر است.' USING ERRCODE = 'check_violation';
    END IF;
    SELECT y.StartFiscalYear, y.EndFiscalYear INTO v_year FROM Tbl_Main_DefineFiscalYear y
     WHERE y.Company = p_company AND y.StartFiscalYear = p_year;
    IF p_date NOT BETWEEN v_year.StartFiscalYear AND v_year.EndFiscalYear THEN
        RAISE EXCEPTION 'تاریخ ورودی باید در محدوده سال مالی باشد.' USING ERRCODE = 'check_violation';
    END IF;
END $$;
REVOKE ALL ON FUNCTION Clr.SP_CheckCountDate(integer, text, text) FROM PUBLIC;

COMMENT ON FUNCTION Clr.SP_CheckCountDate IS
    'Checks the date of a stock-taking document. Called by the surplus and shortage issues.';
