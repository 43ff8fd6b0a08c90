-- The user a treasury function acts for: the session's own user of the company, who must hold the right
-- (when one is named). The installation role acts as user 0 and holds every right.
CREATE OR REPLACE FUNCTION Exr.Fun_ActingUser(p_company integer, p_right integer DEFAULT NULL)
RETURNS integer LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_user integer;
BEGIN
    IF Main.Fun_IsInstallationRole() THEN
        RETURN 0;
    END IF;
    v_user := Main.Fun_SessionUserID(p_company);
    IF v_user IS NULL THEN
        RAISE EXCEPTION 'کاربر نامعتبر است' USING ERRCODE = 'insufficient_privilege';
    END IF;
    IF p_right IS NOT NULL AND NOT EXISTS (SELECT 1 FROM Tbl_Main_DefineAccessUser a
                                            WHERE a.Company = p_company AND a.UserID = v_user
                                              AND a.StateIndex = p_right) THEN
        RAISE EXCEPTION 'کاربر اجازه اين عمل را ندارد' USING ERRCODE = 'insufficient_privilege',
            DETAIL = format('right %s', p_right);
    END IF;
    RETURN v_user;
END $$;
REVOKE ALL ON FUNCTION Exr.Fun_ActingUser(integer, integer) FROM PUBLIC;

COMMENT ON FUNCTION Exr.Fun_ActingUser IS
    'The session user of a company holding a right, else raises. Called by the treasury save, delete and post functions.';
