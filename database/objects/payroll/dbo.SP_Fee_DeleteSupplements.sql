-- Removes the supplementary payslips of issue month p_year/p_month (OrderCode M and M + 100 of the fiscal
-- year p_fiscal_start) of the employment type and insurance, of one person or of all (p_person null), in
-- the caller's transaction. Right 707, the session's company. A person whose issue month has a regular
-- payslip is refused; another session's supplements still uncalculated stay; a posted one is refused
-- (dbo.Trg_Fee_MonthFee_State). Returns how many persons' supplements went.
CREATE OR REPLACE FUNCTION dbo.SP_Fee_DeleteSupplements(p_company integer, p_fiscal_start varchar, p_year integer,
                                                       p_month integer, p_insurance integer, p_employee integer,
                                                       p_person varchar)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_session varchar := Main.Fun_SessionKey();
    v_count integer;
    v_closed text;
BEGIN
    PERFORM Main.Fun_RequireSessionCompany(p_company);
    PERFORM Main.Fun_RequireRight(p_company, 707);
    CREATE TEMP TABLE Tmp_Fee_DeleteSupplements ON COMMIT DROP AS
    SELECT f.PersonelCode, f.Year, f.Month, f.OrderCode FROM Tbl_Fee_MonthFee f
     WHERE f.Company = p_company AND f.OrderCode IN (p_month, p_month + 100) AND f.FiscalYear = p_fiscal_start
       AND f.CodeInsurance = p_insurance AND f.EmployeeCode = p_employee
       AND (p_person IS NULL OR f.PersonelCode = p_person)
       AND (f.ISFee = 1 OR f.DraftSession IS NULL OR f.DraftSession = v_session
            OR NOT Main.Fun_SessionIsLive(f.DraftSession));
    SELECT string_agg(DISTINCT d.PersonelCode, '، ') INTO v_closed FROM Tmp_Fee_DeleteSupplements d
     WHERE EXISTS (SELECT 1 FROM Tbl_Fee_MonthFee r
                    WHERE r.Company = p_company AND r.PersonelCode = d.PersonelCode AND r.Year = p_year
                      AND r.Month = p_month AND r.OrderCode = 0);
    IF v_closed IS NOT NULL THEN
        RAISE EXCEPTION '%', 'برای ماه ' || dbo.Fun_Fee_MonthName(p_month) || ' فیش حقوق صادر شده است. (' || v_closed || ')'
            USING ERRCODE = 'check_violation';
    END IF;
    DELETE FROM Tbl_Fee_MonthFeeItems i USING Tmp_Fee_DeleteSupplements d
     WHERE i.Company = p_company AND i.PersonelCode = d.PersonelCode AND i.Year = d.Year AND i.Month = d.Month
       AND i.OrderCode = d.OrderCode;
    -- The steps are the calculation's (right 706); removing a supplement (707) takes them with it.
    PERFORM Main.SP_SwitchRule('TableRights.dbo.tbl_fee_supplementsteps', true);
    DELETE FROM Tbl_Fee_SupplementSteps s USING Tmp_Fee_DeleteSupplements d
     WHERE s.Company = p_company AND s.PersonelCode = d.PersonelCode AND s.Year = d.Year AND s.Month = d.Month
       AND s.OrderCode = d.OrderCode;
    PERFORM Main.SP_SwitchRule('TableRights.dbo.tbl_fee_supplementsteps', false);
    DELETE FROM Tbl_Fee_MonthFee f USING Tmp_Fee_DeleteSupplements d
     WHERE f.Company = p_company AND f.PersonelCode = d.PersonelCode AND f.Year = d.Year AND f.Month = d.Month
       AND f.OrderCode = d.OrderCode;
    SELECT count(DISTINCT PersonelCode) INTO v_count FROM Tmp_Fee_DeleteSupplements;
    DROP TABLE Tmp_Fee_DeleteSupplements;
    RETURN v_count;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Fee_DeleteSupplements(integer, varchar, integer, integer, integer, integer, varchar)
    FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Fee_DeleteSupplements(integer, varchar, integer, integer, integer, integer, varchar)
    TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Fee_DeleteSupplements IS
    'Removes supplementary payslips of a month (right 707). Called by the supplementary payslip window.';
