-- Raises unless the session's user holds the right in its own company and p_company lies in that company's
-- tree (the company itself or one below it). The installation's role passes. Group administration acts on
-- member companies whose rows the user's role cannot reach itself.
CREATE OR REPLACE FUNCTION dbo.Fun_Arm_RequireGroupAdmin(p_company integer, p_right integer)
RETURNS void LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_session integer;
BEGIN
    IF Main.Fun_IsInstallationRole() THEN
        RETURN;
    END IF;
    v_session := Main.Fun_SessionCompany();
    PERFORM Acc.Fun_RequireLedgerRight(v_session, p_right);
    IF p_company IS NULL OR NOT p_company = ANY (dbo.Fun_Arm_GetCompanyChilds(v_session)) THEN
        RAISE EXCEPTION 'شرکت انتخاب شده در گروه شما نیست' USING ERRCODE = 'insufficient_privilege';
    END IF;
END $$;
REVOKE ALL ON FUNCTION dbo.Fun_Arm_RequireGroupAdmin(integer, integer) FROM PUBLIC;

COMMENT ON FUNCTION dbo.Fun_Arm_RequireGroupAdmin IS
    'Raises unless the session user holds the right and the company is in its tree. Called by the group administration functions.';
