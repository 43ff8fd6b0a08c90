-- The period columns of the comparative sales report, in order: one per fiscal year of the company from
-- p_start_year to p_end_year (their start dates) for a yearly comparison; for a monthly one every month
-- from the month of p_start to that of p_end, or with p_selected only those two months, once when they are
-- the same. Name is the column's unique key ("1403", "1403/02"), Caption what the user reads. Company from
-- the session (the installation's role names one); a range with no column, or over 240, is refused.
DROP FUNCTION IF EXISTS Sal.Fun_ReportCollationPeriods(boolean, boolean, varchar, varchar, varchar, varchar, integer);
CREATE FUNCTION Sal.Fun_ReportCollationPeriods(p_yearly boolean, p_selected boolean, p_start varchar,
                                                p_end varchar, p_start_year varchar, p_end_year varchar,
                                                p_company integer DEFAULT NULL)
RETURNS TABLE (Idx integer, Name text, Caption text)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company integer := CASE WHEN Main.Fun_IsInstallationRole() THEN p_company ELSE Main.Fun_SessionCompany() END;
    v_first integer;
    v_last integer;
    v_count integer;
BEGIN
    IF v_company IS NULL THEN
        RAISE EXCEPTION 'کاربر نامعتبر است' USING ERRCODE = 'insufficient_privilege';
    END IF;
    IF p_yearly THEN
        IF p_start_year IS NULL OR p_end_year IS NULL THEN
            RAISE EXCEPTION 'سال شروع و پایان گزارش را انتخاب کنید.' USING ERRCODE = 'invalid_parameter_value';
        END IF;
        IF p_end_year COLLATE "C" < p_start_year COLLATE "C" THEN
            RAISE EXCEPTION 'سال پایان پیش از سال شروع است.' USING ERRCODE = 'invalid_parameter_value';
        END IF;
        RETURN QUERY
        SELECT (row_number() OVER (ORDER BY y.StartFiscalYear))::integer, y.FiscalYear::text,
               ('سال ' || y.FiscalYear)::text
          FROM Tbl_Main_DefineFiscalYear y
         WHERE y.Company = v_company
           AND y.StartFiscalYear COLLATE "C" BETWEEN (p_start_year COLLATE "C") AND (p_end_year COLLATE "C")
         ORDER BY y.StartFiscalYear;
        GET DIAGNOSTICS v_count = ROW_COUNT;
    ELSE
        IF p_start IS NULL OR p_end IS NULL OR NOT dbo.Fun_Main_ValidSolarDate(p_start)
           OR NOT dbo.Fun_Main_ValidSolarDate(p_end) THEN
            RAISE EXCEPTION 'تاریخ نامعتبر است' USING ERRCODE = 'invalid_parameter_value';
        END IF;
        IF p_end COLLATE "C" < p_start COLLATE "C" THEN
            RAISE EXCEPTION 'تاریخ شروع از تاریخ پایان بزرگتر است' USING ERRCODE = 'invalid_parameter_value';
        END IF;
        v_first := substr(p_start, 1, 4)::integer * 12 + substr(p_start, 6, 2)::integer - 1;
        v_last := substr(p_end, 1, 4)::integer * 12 + substr(p_end, 6, 2)::integer - 1;
        IF v_last - v_first >= 240 THEN
            RAISE EXCEPTION 'گزارش بیش از ۲۴۰ ستون دارد.' USING ERRCODE = 'invalid_parameter_value';
        END IF;
        RETURN QUERY
        SELECT (row_number() OVER (ORDER BY m.k))::integer,
               (lpad((m.k / 12)::text, 4, '0') || '/' || lpad((m.k % 12 + 1)::text, 2, '0'))::text,
               (coalesce(s.Month, '') || (m.k / 12)::text)::text
          FROM (SELECT g AS k FROM generate_series(v_first, v_last) g
                 WHERE NOT coalesce(p_selected, false) OR g IN (v_first, v_last)) m
          LEFT JOIN Tbl_Main_StaticValue s ON s.Number = m.k % 12 + 1
         ORDER BY m.k;
        GET DIAGNOSTICS v_count = ROW_COUNT;
    END IF;
    IF v_count = 0 THEN
        RAISE EXCEPTION 'در محدوده انتخابی سال مالی وجود ندارد.' USING ERRCODE = 'invalid_parameter_value';
    END IF;
    IF v_count > 240 THEN
        RAISE EXCEPTION 'گزارش بیش از ۲۴۰ ستون دارد.' USING ERRCODE = 'invalid_parameter_value';
    END IF;
END $$;
REVOKE ALL ON FUNCTION Sal.Fun_ReportCollationPeriods(boolean, boolean, varchar, varchar, varchar, varchar, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.Fun_ReportCollationPeriods(boolean, boolean, varchar, varchar, varchar, varchar, integer) TO tarvanel_user;

COMMENT ON FUNCTION Sal.Fun_ReportCollationPeriods IS
    'The period columns (fiscal years or months, unique names) of the comparative sales report. Called by Sal.SP_ReportSaleCollation and the report''s filter window.';
