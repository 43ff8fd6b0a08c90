-- Refuses a change of a month's time sheets of a cost kind (1 salary, 2 bonus, 3 years of service, 4 leave)
-- unless the caller works in the company of the session with the right given, the month and kind are ones,
-- and no voucher of the kind holds the month (dbo.Fun_Fee_TimeSheetRefusal's message).
CREATE OR REPLACE FUNCTION dbo.SP_Fee_TimeSheetRequire(p_company integer, p_right integer, p_year integer,
                                                       p_month integer, p_kind integer)
RETURNS void LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_refusal text;
BEGIN
    PERFORM Main.Fun_RequireSessionCompany(p_company);
    PERFORM Main.Fun_RequireRight(p_company, p_right);
    IF p_kind NOT BETWEEN 1 AND 4 OR p_month NOT BETWEEN 1 AND 12 THEN
        RAISE EXCEPTION 'ماه موثر را انتخاب کنید !' USING ERRCODE = 'invalid_parameter_value';
    END IF;
    v_refusal := dbo.Fun_Fee_TimeSheetRefusal(p_company, p_year, p_month, p_kind);
    IF v_refusal IS NOT NULL THEN
        RAISE EXCEPTION '%', v_refusal USING ERRCODE = 'check_violation';
    END IF;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Fee_TimeSheetRequire(integer, integer, integer, integer, integer) FROM PUBLIC;

COMMENT ON FUNCTION dbo.SP_Fee_TimeSheetRequire IS
    'Refuses a change of a month''s time sheets without the right or once a voucher holds the month. Called by the time-sheet save, delete and default sheets.';
