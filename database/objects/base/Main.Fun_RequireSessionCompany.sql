-- Refuses a user's role any company but the session's own, for the functions that read as their owner
-- and so pass the row security of the company; the installation's role may name any.
CREATE OR REPLACE FUNCTION Main.Fun_RequireSessionCompany(p_company integer)
RETURNS void LANGUAGE plpgsql STABLE SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    IF NOT Main.Fun_IsInstallationRole() AND p_company IS DISTINCT FROM Main.Fun_SessionCompany() THEN
        RAISE EXCEPTION 'permission denied: company % is not the session''s', p_company
            USING ERRCODE = 'insufficient_privilege';
    END IF;
END $$;

COMMENT ON FUNCTION Main.Fun_RequireSessionCompany IS
    'Raises insufficient_privilege when a user role names another company. Called by the key functions and the in-use checks that read every company as their owner.';
