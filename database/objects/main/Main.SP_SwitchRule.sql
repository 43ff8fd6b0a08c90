-- Lets a trigger rule pass (p_off) or holds it again for the rest of the caller's transaction. Only the
-- installation role may run it: the functions that need it run with that role's rights. Each call adds the
-- rule's newest row and deletes nothing of its own transaction (dead versions would slow every later switch
-- and look-up of a long transaction); the rows of the backend's earlier transactions go with its first
-- switch in a new one. A rolled-back call (or subtransaction) leaves no row. The transaction's id in the
-- setting tarvanel_rules.switched tells Main.Fun_RuleSwitchedOff that a look-up may find a row; a setting
-- any role may change, it can only send a look-up to the table, never let a rule pass.
CREATE OR REPLACE FUNCTION Main.SP_SwitchRule(p_rule text, p_off boolean)
RETURNS void LANGUAGE plpgsql SET search_path = Main, pg_temp AS $$
DECLARE
    v_txid bigint := txid_current();
BEGIN
    IF NOT EXISTS (SELECT 1 FROM Main.Tbl_RuleSwitch s WHERE s.Pid = pg_backend_pid() AND s.Txid = v_txid) THEN
        DELETE FROM Main.Tbl_RuleSwitch s WHERE s.Pid = pg_backend_pid();
    END IF;
    INSERT INTO Main.Tbl_RuleSwitch (Pid, Txid, Rule, Off) VALUES (pg_backend_pid(), v_txid, p_rule, p_off);
    PERFORM set_config('tarvanel_rules.switched', v_txid::text, true);
END $$;
REVOKE ALL ON FUNCTION Main.SP_SwitchRule(text, boolean) FROM PUBLIC;

COMMENT ON FUNCTION Main.SP_SwitchRule IS
    'Lets a trigger rule pass or holds it again for the rest of the transaction. Called only by the installation role''s own functions (posting, renumbering, year end).';
