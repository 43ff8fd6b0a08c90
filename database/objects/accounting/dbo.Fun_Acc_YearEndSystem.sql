-- The system number of a year-end voucher kind ("End": the closing voucher, 2; "Start": the opening
-- voucher, 3) for a user's call: an unknown kind, or another user than the session's, is refused. Shared
-- by the accounting and the group ledgers' year-end vouchers.
CREATE OR REPLACE FUNCTION dbo.Fun_Acc_YearEndSystem(p_company integer, p_userid integer, p_type varchar)
RETURNS integer
LANGUAGE plpgsql STABLE SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_system integer := CASE p_type WHEN 'End' THEN 2 WHEN 'Start' THEN 3 END;
BEGIN
    IF v_system IS NULL THEN
        RAISE EXCEPTION 'نوع سند نامعتبر است' USING ERRCODE = 'invalid_parameter_value';
    END IF;
    IF NOT Main.Fun_IsInstallationRole() AND p_userid IS DISTINCT FROM Main.Fun_SessionUserID(p_company) THEN
        RAISE EXCEPTION 'کاربر نامعتبر است' USING ERRCODE = 'insufficient_privilege';
    END IF;
    RETURN v_system;
END $$;
REVOKE ALL ON FUNCTION dbo.Fun_Acc_YearEndSystem(integer, integer, varchar) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Acc_YearEndSystem(integer, integer, varchar) TO tarvanel_user;
COMMENT ON FUNCTION dbo.Fun_Acc_YearEndSystem IS
    'The system number of a year-end voucher kind, refusing an unknown kind or another user. Called by the accounting and group year-end voucher functions.';
