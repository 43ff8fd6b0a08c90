-- The company a server-access rule call acts for, refusing a caller without right 4030 or of another
-- company; with p_reference, also unless this database's active current server is the company's reference
-- server, the one server where rules are edited.
CREATE OR REPLACE FUNCTION Rep.Fun_AccessRulesCompany(p_company integer, p_reference boolean)
RETURNS integer LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company integer := Rep.Fun_CallerCompany(4030, p_company);
BEGIN
    IF v_company IS DISTINCT FROM p_company THEN
        RAISE EXCEPTION '%', 'شما مجوز انجام این عملیات را ندارید' USING ERRCODE = 'insufficient_privilege';
    END IF;
    IF p_reference AND NOT EXISTS (SELECT 1 FROM Rep.Tbl_DefineServer s
                                    WHERE s.Company = v_company AND s.Self = 1 AND s.Active = 1
                                      AND s.ServerSource = 1) THEN
        RAISE EXCEPTION '%', 'دسترسی سرورها فقط در سرور مرجع تغییر می کند'
            USING ERRCODE = 'insufficient_privilege';
    END IF;
    RETURN v_company;
END $$;
REVOKE ALL ON FUNCTION Rep.Fun_AccessRulesCompany(integer, boolean) FROM PUBLIC;
COMMENT ON FUNCTION Rep.Fun_AccessRulesCompany IS
    'The company of a server-access rule call, checked. Called by Rep.SP_Rep_DefineAccessServer, Rep.SP_CheckAccessServer and Rep.SP_ReceiveAccessRules.';
