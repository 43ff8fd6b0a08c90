-- The end of the fiscal year p_fiscalyear of a year-end voucher dated p_date and, for an opening voucher,
-- the end of the previous year p_prevfiscalyear whose balances it carries. A date outside the year, or an
-- opening voucher without an earlier year, is refused (check_violation, which the callers answer with Tag
-- 0). Shared by the accounting and the group ledgers' year-end vouchers.
CREATE OR REPLACE FUNCTION dbo.Fun_Acc_YearEndPeriod(p_company integer, p_fiscalyear varchar,
                                                     p_prevfiscalyear varchar, p_date varchar, p_closing boolean)
RETURNS TABLE (EndDate varchar, PrevEndDate varchar)
LANGUAGE plpgsql STABLE SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_end varchar;
    v_prev_end varchar;
BEGIN
    SELECT y.EndFiscalYear INTO v_end FROM Tbl_Main_DefineFiscalYear y
     WHERE y.Company = p_company AND y.StartFiscalYear = p_fiscalyear;
    IF v_end IS NULL OR NOT coalesce(dbo.Fun_Main_ValidSolarDate(p_date), false)
       OR p_date < p_fiscalyear OR p_date > v_end THEN
        RAISE EXCEPTION 'تاريخ وارد شده در محدوده سال مالي نمي باشد' USING ERRCODE = 'check_violation';
    END IF;
    IF NOT p_closing THEN
        SELECT y.EndFiscalYear INTO v_prev_end FROM Tbl_Main_DefineFiscalYear y
         WHERE y.Company = p_company AND y.StartFiscalYear = p_prevfiscalyear AND p_prevfiscalyear < p_fiscalyear;
        IF v_prev_end IS NULL THEN
            RAISE EXCEPTION 'سال مالی قبل تعریف نشده است' USING ERRCODE = 'check_violation';
        END IF;
    END IF;
    RETURN QUERY SELECT v_end, v_prev_end;
END $$;
REVOKE ALL ON FUNCTION dbo.Fun_Acc_YearEndPeriod(integer, varchar, varchar, varchar, boolean) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Acc_YearEndPeriod(integer, varchar, varchar, varchar, boolean) TO tarvanel_user;
COMMENT ON FUNCTION dbo.Fun_Acc_YearEndPeriod IS
    'The year end and the previous year end of a year-end voucher, refusing a date outside the year or a missing previous year. Called by the accounting and group year-end voucher functions.';
