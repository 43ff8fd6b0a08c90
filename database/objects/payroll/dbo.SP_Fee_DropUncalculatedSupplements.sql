-- Removes the uncalculated supplementary payslips (ISFee 0, OrderCode M or M + 100) of issue month
-- p_year/p_month of the employment type and insurance that the caller's session made, and those of
-- sessions that have ended; another session's supplements in progress stay. The session's company; run
-- when the supplementary payslip window opens and closes. Returns how many payslip rows went.
CREATE OR REPLACE FUNCTION dbo.SP_Fee_DropUncalculatedSupplements(p_company integer, p_year integer, p_month integer,
                                                                 p_insurance integer, p_employee integer)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_session varchar := Main.Fun_SessionKey();
    v_count integer;
BEGIN
    PERFORM Main.Fun_RequireSessionCompany(p_company);
    CREATE TEMP TABLE Tmp_Fee_DropSupplements ON COMMIT DROP AS
    SELECT f.PersonelCode, f.Year, f.Month, f.OrderCode FROM Tbl_Fee_MonthFee f
     WHERE f.Company = p_company AND f.ISFee = 0 AND f.OrderCode IN (p_month, p_month + 100)
       AND f.CodeInsurance = p_insurance AND f.EmployeeCode = p_employee
       AND EXISTS (SELECT 1 FROM Tbl_Fee_MonthFee t
                    WHERE t.Company = f.Company AND t.PersonelCode = f.PersonelCode AND t.Year = p_year
                      AND t.Month = p_month AND t.OrderCode = p_month AND t.FiscalYear = f.FiscalYear)
       AND (f.DraftSession IS NULL OR f.DraftSession = v_session
            OR NOT Main.Fun_SessionIsLive(f.DraftSession));
    DELETE FROM Tbl_Fee_MonthFeeItems i USING Tmp_Fee_DropSupplements d
     WHERE i.Company = p_company AND i.PersonelCode = d.PersonelCode AND i.Year = d.Year AND i.Month = d.Month
       AND i.OrderCode = d.OrderCode;
    DELETE FROM Tbl_Fee_MonthFee f USING Tmp_Fee_DropSupplements d
     WHERE f.Company = p_company AND f.PersonelCode = d.PersonelCode AND f.Year = d.Year AND f.Month = d.Month
       AND f.OrderCode = d.OrderCode;
    GET DIAGNOSTICS v_count = ROW_COUNT;
    DROP TABLE Tmp_Fee_DropSupplements;
    RETURN v_count;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Fee_DropUncalculatedSupplements(integer, integer, integer, integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Fee_DropUncalculatedSupplements(integer, integer, integer, integer, integer)
    TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Fee_DropUncalculatedSupplements IS
    'Removes the caller''s (and ended sessions'') uncalculated supplementary payslips of a month. Called by the supplementary payslip window.';
