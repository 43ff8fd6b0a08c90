-- The company of the session's user (the first row), asked by every read and write of a protected table
-- (its row policies) and by the voucher checks. For the group's transfer of a member company's voucher the
-- system's own code lets the session stand in the main company for one step: the rule "Main.ActFor:<n>"
-- switched off in the backend's transaction (Main.SP_SwitchRule, whose rows no setting and no user role
-- can write), its newest row deciding. PL/pgSQL keeps the plans for the session.
CREATE OR REPLACE FUNCTION Main.Fun_SessionCompany()
RETURNS integer LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company integer;
    v_for integer;
BEGIN
    SELECT Company INTO v_company FROM dbo.Tbl_Main_DefineUser WHERE SQLUserName = session_user::text AND Active = 1;
    -- (no switch row to look for in a transaction that switched nothing: Main.Fun_RuleSwitchedOff)
    IF v_company IS NOT NULL
       AND current_setting('tarvanel_rules.switched', true) IS NOT DISTINCT FROM txid_current_if_assigned()::text
       AND EXISTS (SELECT 1 FROM Main.Tbl_RuleSwitch s
                    WHERE s.Pid = pg_backend_pid() AND s.Txid = txid_current_if_assigned()) THEN
        SELECT substr(r.Rule, 13)::integer INTO v_for
          FROM (SELECT DISTINCT ON (s.Rule) s.Rule, s.Off FROM Main.Tbl_RuleSwitch s
                 WHERE s.Pid = pg_backend_pid() AND s.Txid = txid_current_if_assigned()
                   AND s.Rule LIKE 'Main.ActFor:%'
                 ORDER BY s.Rule, s.Seq DESC) r
         WHERE r.Off
         LIMIT 1;
        RETURN coalesce(v_for, v_company);
    END IF;
    RETURN v_company;
END $$;

COMMENT ON FUNCTION Main.Fun_SessionCompany IS
    'The company of the session''s user, or the main company the group''s transfer stands in for. Called by the row policies and the server functions.';
