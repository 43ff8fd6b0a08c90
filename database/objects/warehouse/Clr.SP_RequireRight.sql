-- Refuses, with the standard no-permission text, a session user who lacks the right (0: a right no one
-- holds); the installation role holds every right.
CREATE OR REPLACE FUNCTION Clr.SP_RequireRight(p_right integer)
RETURNS void LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    IF NOT Main.Fun_IsInstallationRole() AND (coalesce(p_right, 0) = 0 OR NOT Main.Fun_HasRight(p_right)) THEN
        RAISE EXCEPTION 'کاربر اجازه اين عمل را ندارد' USING ERRCODE = 'insufficient_privilege',
            DETAIL = format('right %s', coalesce(p_right, 0));
    END IF;
END $$;
REVOKE ALL ON FUNCTION Clr.SP_RequireRight(integer) FROM PUBLIC;

COMMENT ON FUNCTION Clr.SP_RequireRight IS
    'Raises insufficient_privilege unless the session user holds the right. Called by the warehouse document functions.';
