-- The company a replication call acts for: the session's own when its user holds the right, the row's
-- company when the installation role calls; otherwise the call is refused.
CREATE OR REPLACE FUNCTION Rep.Fun_CallerCompany(p_right integer, p_row_company integer)
RETURNS integer LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    IF Main.Fun_IsInstallationRole() THEN
        RETURN p_row_company;
    END IF;
    IF NOT Main.Fun_HasRight(p_right) THEN
        RAISE EXCEPTION '%', 'شما مجوز انجام این عملیات را ندارید' USING ERRCODE = 'insufficient_privilege';
    END IF;
    RETURN Main.Fun_SessionCompany();
END $$;
REVOKE ALL ON FUNCTION Rep.Fun_CallerCompany(integer, integer) FROM PUBLIC;
COMMENT ON FUNCTION Rep.Fun_CallerCompany IS
    'The company a replication function acts for, refusing a caller without the right. Called by the replication functions.';
