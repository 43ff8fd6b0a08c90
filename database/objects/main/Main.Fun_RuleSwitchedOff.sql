-- Whether the installation role's own code let the rule pass in this backend's current transaction
-- (Main.SP_SwitchRule): the rule's newest row there says so. A transaction that switched nothing (its id
-- not in the setting Main.SP_SwitchRule leaves) has no row to look up: the rule holds without a query, as
-- every row trigger asks this. The setting can only spare the look-up, never let a rule pass. PL/pgSQL
-- keeps its plan: a SQL function with a search path of its own is planned at every call.
CREATE OR REPLACE FUNCTION Main.Fun_RuleSwitchedOff(p_rule text)
RETURNS boolean LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = Main, pg_temp AS $$
BEGIN
    IF current_setting('tarvanel_rules.switched', true) IS DISTINCT FROM txid_current_if_assigned()::text THEN
        RETURN false;
    END IF;
    RETURN coalesce((SELECT s.Off FROM Main.Tbl_RuleSwitch s
                      WHERE s.Pid = pg_backend_pid() AND s.Txid = txid_current_if_assigned() AND s.Rule = p_rule
                      ORDER BY s.Seq DESC LIMIT 1), false);
END $$;
REVOKE ALL ON FUNCTION Main.Fun_RuleSwitchedOff(text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Main.Fun_RuleSwitchedOff(text) TO tarvanel_user;

COMMENT ON FUNCTION Main.Fun_RuleSwitchedOff IS
    'Whether the system''s own code let a trigger rule pass in this transaction. Called by the voucher integrity triggers.';
