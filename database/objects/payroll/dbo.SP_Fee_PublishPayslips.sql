-- Publishes a month's payslips of an insurance and employment type to the web payslip service (p_publish)
-- or withdraws them; returns whether they are published afterwards. Right 13973, the session's company.
-- Publishing needs the month's regular payslips of the pair calculated: none on the list uncalculated, at
-- least one calculated. Each change is written to the history log with the user.
CREATE OR REPLACE FUNCTION dbo.SP_Fee_PublishPayslips(p_company integer, p_year integer, p_month integer,
                                                     p_insurance integer, p_employee integer, p_publish boolean)
RETURNS boolean LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_user integer;
    v_open varchar;
    v_changed integer;
BEGIN
    PERFORM Main.Fun_RequireSessionCompany(p_company);
    PERFORM Main.Fun_RequireRight(p_company, 13973);
    IF p_month IS NULL OR p_month NOT BETWEEN 1 AND 12 OR p_year IS NULL OR p_insurance IS NULL
       OR p_employee IS NULL OR p_publish IS NULL THEN
        RAISE EXCEPTION 'ماه موثر را انتخاب کنید !' USING ERRCODE = 'invalid_parameter_value';
    END IF;
    SELECT u.UserID INTO v_user FROM Tbl_Main_DefineUser u
     WHERE u.SQLUserName = session_user::text AND u.Company = p_company;
    -- Two publishers of the pair's month take turns.
    PERFORM pg_advisory_xact_lock(hashtext('Tbl_Fee_WebMonthFeeActive'),
                                  hashtext(p_company || '/' || p_year || '/' || p_month || '/' || p_insurance
                                           || '/' || p_employee));
    IF p_publish THEN
        SELECT min(f.PersonelCode) INTO v_open FROM Tbl_Fee_MonthFee f
         WHERE f.Company = p_company AND f.Year = p_year AND f.Month = p_month AND f.OrderCode = 0
           AND f.CodeInsurance = p_insurance AND f.EmployeeCode = p_employee AND coalesce(f.ISFee, 0) = 0;
        IF v_open IS NOT NULL THEN
            RAISE EXCEPTION '%', 'فیش حقوقی پرسنل ' || v_open || ' محاسبه نشده است و فیش های ماه '
                                 || p_year || '/' || lpad(p_month::text, 2, '0') || ' در وب نمایش داده نمیشود .'
                USING ERRCODE = 'check_violation';
        END IF;
        IF NOT EXISTS (SELECT 1 FROM Tbl_Fee_MonthFee f
                        WHERE f.Company = p_company AND f.Year = p_year AND f.Month = p_month AND f.OrderCode = 0
                          AND f.CodeInsurance = p_insurance AND f.EmployeeCode = p_employee AND f.ISFee = 1) THEN
            RAISE EXCEPTION '%', 'برای ماه ' || p_year || '/' || lpad(p_month::text, 2, '0')
                                 || ' فیش حقوقی محاسبه شده ای وجود ندارد .'
                USING ERRCODE = 'check_violation';
        END IF;
        INSERT INTO Tbl_Fee_WebMonthFeeActive (Company, YearFee, MonthFee, ActivationUserID, CodeInsurance,
                                               EmployeeCode)
        VALUES (p_company, p_year, p_month, coalesce(v_user, 0), p_insurance, p_employee)
        ON CONFLICT DO NOTHING;
    ELSE
        DELETE FROM Tbl_Fee_WebMonthFeeActive
         WHERE Company = p_company AND YearFee = p_year AND MonthFee = p_month AND CodeInsurance = p_insurance
           AND EmployeeCode = p_employee;
    END IF;
    GET DIAGNOSTICS v_changed = ROW_COUNT;
    IF v_changed > 0 THEN
        INSERT INTO Tbl_Main_HistoryLog (action_type, sql_user, table_name, row_value, TableCompanyId, TableId)
        VALUES (CASE WHEN p_publish THEN 1 ELSE 3 END, session_user::text, 'dbo.Tbl_Fee_WebMonthFeeActive',
                jsonb_build_object('Company', p_company, 'YearFee', p_year, 'MonthFee', p_month,
                                   'CodeInsurance', p_insurance, 'EmployeeCode', p_employee,
                                   'ActivationUserID', v_user),
                p_company, p_month);
    END IF;
    RETURN p_publish;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Fee_PublishPayslips(integer, integer, integer, integer, integer, boolean) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Fee_PublishPayslips(integer, integer, integer, integer, integer, boolean)
    TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Fee_PublishPayslips IS
    'Publishes a month''s payslips of an insurance and employment type to the web payslip service, or withdraws them. For the payslip issue window.';
