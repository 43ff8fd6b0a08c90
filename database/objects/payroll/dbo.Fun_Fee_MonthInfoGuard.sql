-- The checks every change of a person's work record of a month passes, as the session's user: the
-- company is the session's, the right is held, the person exists (locked for the change, so two sessions
-- take turns), no payslip (and for a delete no reserve) closes the month and no later month has a
-- record. p_action 'save' or 'delete'; p_right the right of the change. Returns the person's name.
CREATE OR REPLACE FUNCTION dbo.Fun_Fee_MonthInfoGuard(p_company integer, p_person varchar, p_year integer,
                                                     p_month integer, p_action text, p_right integer)
RETURNS text LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_name text;
    v_later text;
BEGIN
    IF NOT Main.Fun_IsInstallationRole() AND p_company IS DISTINCT FROM Main.Fun_SessionCompany() THEN
        RAISE EXCEPTION 'شما به اطلاعات این شرکت دسترسی ندارید.' USING ERRCODE = 'insufficient_privilege';
    END IF;
    PERFORM Main.Fun_RequireRight(p_company, p_right);
    v_name := dbo.Fun_Fee_LockPersonel(p_company, p_person);
    IF p_month IS NULL OR p_month NOT BETWEEN 1 AND 12 OR p_year IS NULL THEN
        RAISE EXCEPTION 'ماه موثر را انتخاب کنید !' USING ERRCODE = 'invalid_parameter_value';
    END IF;
    IF dbo.Fun_Fee_MonthInfoClosed(p_company, p_person, p_year, p_month, p_action = 'delete') IS NOT NULL THEN
        RAISE EXCEPTION '%', 'اطلاعات ماهانه ' || v_name
                             || CASE WHEN p_action = 'delete' THEN ' قابل حذف نمیباشد .' ELSE ' قابل ویرایش نمیباشد .' END
            USING ERRCODE = 'check_violation';
    END IF;
    v_later := dbo.Fun_Fee_NextMonthInfo(p_company, p_person, p_year, p_month);
    IF v_later <> '' THEN
        RAISE EXCEPTION '%', CASE WHEN p_action = 'delete' THEN ' برای ماه(های) ' ELSE ' برای ماه ' END
                             || v_later || ' کارکرد ثبت شده است.'
            USING ERRCODE = 'check_violation';
    END IF;
    RETURN v_name;
END $$;
REVOKE ALL ON FUNCTION dbo.Fun_Fee_MonthInfoGuard(integer, varchar, integer, integer, text, integer) FROM PUBLIC;

COMMENT ON FUNCTION dbo.Fun_Fee_MonthInfoGuard IS
    'The rights, lock and state checks of a work record change. Called by dbo.SP_Fee_SaveMonthInfo and dbo.SP_Fee_DeleteMonthInfo.';
