-- The company of the session's user (the first row), asked by every read and write of a protected table
-- (its row policies) and by the voucher checks. For the group's transfer of a member company's voucher the
-- system's own code lets the session stand in the main company for one step: the rule "Main.ActFor:<n>"
-- switched off in the backend's transaction (Main.SP_SwitchRule, which no user role may call), its
-- newest switch deciding. PL/pgSQL keeps the plans for the session.
CREATE OR REPLACE FUNCTION Main.Fun_SessionCompany()
RETURNS integer LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company integer;
BEGIN
    SELECT Company INTO v_company FROM dbo.Tbl_Main_DefineUser WHERE SQLUserName = session_user::text AND Active = 1;
    IF v_company IS NULL THEN
        RETURN NULL;
    END IF;
    RETURN coalesce(substr(RuleSwitch.Fun_Passing('Main.ActFor:'), 13)::integer, v_company);
END $$;

COMMENT ON FUNCTION Main.Fun_SessionCompany IS
    'The company of the session''s user, or the main company the group''s transfer stands in for. Called by the row policies and the server functions.';
