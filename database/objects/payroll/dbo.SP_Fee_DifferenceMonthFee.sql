-- Makes a person's supplementary payslip of issue month p_year/p_month (M), uncalculated, for decree
-- p_fiat of the employment type and insurance, in the caller's transaction. Right 706, the session's
-- company; the person is locked. Refused, naming the person: a regular payslip (OrderCode 0) of the issue
-- month or a later month of its year; no such decree; a regular payslip that already carries the decree; a
-- decree not executed before the issue month; a month of the range without a calculated regular payslip
-- (the months that have one are named); a supplement of the month already calculated. Otherwise the person's
-- uncalculated rows of the month are replaced by: the total (OrderCode M, month M) and, for every month m of
-- dbo.Fun_Fee_SupplementMonths, the difference (OrderCode M, month m) and the new payslip (OrderCode
-- M + 100, month m), all ISFee 0 with sums 0, FiscalYear p_fiscal_start, the type's tax code, held by the
-- caller's session (DraftSession). Returns the months m to recalculate (dbo.SP_Fee_CalcMotamam).
CREATE OR REPLACE FUNCTION dbo.SP_Fee_DifferenceMonthFee(p_company integer, p_fiscal_start varchar,
                                                        p_year integer, p_month integer, p_insurance integer,
                                                        p_employee integer, p_person varchar, p_fiat integer,
                                                        p_pay_date varchar)
RETURNS TABLE (Year integer, Month integer)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_name text;
    v_fiat record;
    v_month integer;
    v_paid text;
    v_codetax integer;
    v_session varchar := Main.Fun_SessionKey();
BEGIN
    PERFORM Main.Fun_RequireSessionCompany(p_company);
    PERFORM Main.Fun_RequireRight(p_company, 706);
    IF p_month IS NULL OR p_month NOT BETWEEN 1 AND 12 OR p_year IS NULL
       OR coalesce(p_fiscal_start, '') !~ '^[0-9]{4}/[0-9]{2}/[0-9]{2}$' THEN
        RAISE EXCEPTION 'ماه موثر را انتخاب کنید !' USING ERRCODE = 'invalid_parameter_value';
    END IF;
    v_name := dbo.Fun_Fee_LockPersonel(p_company, p_person);
    SELECT max(f.Month) INTO v_month FROM Tbl_Fee_MonthFee f
     WHERE f.Company = p_company AND f.PersonelCode = p_person AND f.OrderCode = 0 AND f.Year = p_year
       AND f.Month >= p_month;
    IF v_month IS NOT NULL THEN
        RAISE EXCEPTION '%', v_name || ' : برای ماه ' || v_month || '  فیش حقوقی صادر شده است!'
            USING ERRCODE = 'check_violation';
    END IF;
    SELECT * INTO v_fiat FROM Tbl_Fee_FiatMaster x
     WHERE x.Company = p_company AND x.PersonelCode = p_person AND x.FiatCode = p_fiat
       AND x.EmployeeCode = p_employee AND x.CodeInsurance = p_insurance;
    IF NOT FOUND THEN
        RAISE EXCEPTION '%', v_name || ' : برای ماه ' || p_month || ' حکم کارگزینی تعریف نشده است'
            USING ERRCODE = 'check_violation';
    END IF;
    SELECT min(f.Year * 100 + f.Month) INTO v_month FROM Tbl_Fee_MonthFee f
     WHERE f.Company = p_company AND f.PersonelCode = p_person AND f.FiatCode = p_fiat AND f.OrderCode = 0;
    IF v_month IS NOT NULL THEN
        RAISE EXCEPTION '%', 'با آخرین حکم ' || v_name || ' به شماره ' || p_fiat || ' برای ماه ' || v_month % 100
                             || '  فیش حقوقی صادر شده است!'
            USING ERRCODE = 'check_violation';
    END IF;
    CREATE TEMP TABLE Tmp_Fee_SupplementMonths ON COMMIT DROP AS
    SELECT * FROM dbo.Fun_Fee_SupplementMonths(p_fiscal_start, p_year, p_month, v_fiat.ExecuteDate);
    IF NOT EXISTS (SELECT 1 FROM Tmp_Fee_SupplementMonths) THEN
        RAISE EXCEPTION '%', v_name || ' : حکم ' || p_fiat || ' از ' || v_fiat.ExecuteDate
                             || ' اجرا می شود و ماهی پیش از این ماه را در بر ندارد.'
            USING ERRCODE = 'check_violation';
    END IF;
    -- A month of the range without a calculated regular payslip refuses it, naming the months that have one.
    IF EXISTS (SELECT 1 FROM Tmp_Fee_SupplementMonths s
                WHERE NOT EXISTS (SELECT 1 FROM Tbl_Fee_MonthFee f
                                   WHERE f.Company = p_company AND f.PersonelCode = p_person AND f.Year = s.Year
                                     AND f.Month = s.Month AND f.OrderCode = 0 AND f.ISFee = 1)) THEN
        SELECT string_agg(s.Year || '/' || lpad(s.Month::text, 2, '0'), ' ، ' ORDER BY s.Year, s.Month)
          INTO v_paid
          FROM Tmp_Fee_SupplementMonths s
         WHERE EXISTS (SELECT 1 FROM Tbl_Fee_MonthFee f
                        WHERE f.Company = p_company AND f.PersonelCode = p_person AND f.Year = s.Year
                          AND f.Month = s.Month AND f.OrderCode = 0 AND f.ISFee = 1);
        RAISE EXCEPTION '%', v_name || ' : در بازه تاریخی بین ' || v_fiat.ExecuteDate || ' و ' || p_year || '/'
                             || p_month || '/1'
                             || CASE WHEN v_paid IS NULL THEN ' فیش حقوقی صادر نشده است'
                                     ELSE ' فقط برای ماه (های) ' || v_paid || ' فیش حقوقی صادر شده است' END
            USING ERRCODE = 'check_violation';
    END IF;
    IF EXISTS (SELECT 1 FROM Tbl_Fee_MonthFee f
                WHERE f.Company = p_company AND f.PersonelCode = p_person AND f.OrderCode IN (p_month, p_month + 100)
                  AND f.FiscalYear = p_fiscal_start AND f.ISFee = 1) THEN
        RAISE EXCEPTION '%', 'برای پرسنل ' || v_name || ' فیش متمم این ماه محاسبه شده است.'
            USING ERRCODE = 'check_violation';
    END IF;
    DELETE FROM Tbl_Fee_MonthFeeItems i
     WHERE i.Company = p_company AND i.PersonelCode = p_person AND i.OrderCode IN (p_month, p_month + 100)
       AND EXISTS (SELECT 1 FROM Tbl_Fee_MonthFee f
                    WHERE f.Company = i.Company AND f.PersonelCode = i.PersonelCode AND f.Year = i.Year
                      AND f.Month = i.Month AND f.OrderCode = i.OrderCode AND f.FiscalYear = p_fiscal_start);
    DELETE FROM Tbl_Fee_MonthFee f
     WHERE f.Company = p_company AND f.PersonelCode = p_person AND f.OrderCode IN (p_month, p_month + 100)
       AND f.FiscalYear = p_fiscal_start;
    SELECT max(h.CodeTax) INTO v_codetax FROM Tbl_Fee_HeaderTax h
     WHERE h.Company = p_company AND h.Year = p_year AND h.EmployeeCode = p_employee;
    INSERT INTO Tbl_Fee_MonthFee (Company, PersonelCode, Year, Month, OrderCode, FiscalYear, CodeTax, PayDate,
                                  FiatCode, EmployeeCode, ISFee, CodeInsurance, CodeArmInsurance, SumAdd, SumUnder,
                                  Pay, DraftSession)
    SELECT p_company, p_person, r.Year, r.Month, r.OrderCode, p_fiscal_start, v_codetax, p_pay_date, p_fiat,
           p_employee, 0, p_insurance, v_fiat.CodeArmInsurance, 0, 0, 0, v_session
      FROM (SELECT p_year AS Year, p_month AS Month, p_month AS OrderCode
            UNION ALL SELECT s.Year, s.Month, p_month FROM Tmp_Fee_SupplementMonths s
            UNION ALL SELECT s.Year, s.Month, p_month + 100 FROM Tmp_Fee_SupplementMonths s) r;
    RETURN QUERY SELECT s.Year, s.Month FROM Tmp_Fee_SupplementMonths s ORDER BY s.Year, s.Month;
    DROP TABLE Tmp_Fee_SupplementMonths;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Fee_DifferenceMonthFee(integer, varchar, integer, integer, integer, integer, varchar,
                                                     integer, varchar) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Fee_DifferenceMonthFee(integer, varchar, integer, integer, integer, integer, varchar,
                                                        integer, varchar) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Fee_DifferenceMonthFee IS
    'Makes a person''s uncalculated supplementary payslip of a month. Called by the supplementary payslip window.';
