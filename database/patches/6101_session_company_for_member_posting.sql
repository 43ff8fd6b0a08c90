-- The group's transfer of a member company's voucher posts it into the main company's ledger from the
-- member's session. For that one step the system's own code (owned by the installation role, the only
-- writer of Main.Tbl_RuleSwitch) lets the session stand in the main company: the rule "Main.ActFor:<n>" of
-- the backend's transaction. No setting and no user role can set it; with no switch row the answer is the
-- user's own company as before.
CREATE OR REPLACE FUNCTION Main.Fun_SessionCompany()
RETURNS integer LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company integer;
    v_for integer;
BEGIN
    SELECT Company INTO v_company FROM dbo.Tbl_Main_DefineUser WHERE SQLUserName = session_user::text AND Active = 1;
    IF v_company IS NOT NULL AND EXISTS (SELECT 1 FROM Main.Tbl_RuleSwitch s WHERE s.Pid = pg_backend_pid()) THEN
        SELECT substr(s.Rule, 13)::integer INTO v_for FROM Main.Tbl_RuleSwitch s
         WHERE s.Pid = pg_backend_pid() AND s.Txid = txid_current_if_assigned() AND s.Rule LIKE 'Main.ActFor:%'
         LIMIT 1;
        RETURN coalesce(v_for, v_company);
    END IF;
    RETURN v_company;
END $$;
