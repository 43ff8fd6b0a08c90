-- Lets a trigger rule pass (p_off) or holds it again for the rest of the caller's transaction. Only the
-- installation role may run it: the functions that need it run with that role's rights. Each call adds the
-- rule's newest row and deletes nothing of its own transaction (dead versions would slow every later switch
-- and look-up of a long transaction); the rows of the backend's last switching transaction go with its
-- first switch in a new one, by their key: that transaction's id is kept for the session in the setting
-- tarvanel_rules.last. (Deleting every row of the backend read all its earlier transactions' dead rows
-- again, until the table was vacuumed: one session's voucher saves paid 16 us a save for it on average
-- over their first 500, 115 us over 3,000; by the key, 3-4 us throughout.)
-- A session's first switch, or one after a setting that names no transaction, takes every row of the
-- backend, also those an earlier backend of the same process id left. A rolled-back call (or
-- subtransaction) leaves no row, and its settings go with it. The transaction's id in the setting
-- tarvanel_rules.switched tells Main.Fun_RuleSwitchedOff that a look-up may find a row. Both settings any
-- role may change: they can only send a look-up to the table or choose which of the backend's earlier
-- transactions' rows go now, never let a rule pass.
CREATE OR REPLACE FUNCTION Main.SP_SwitchRule(p_rule text, p_off boolean)
RETURNS void LANGUAGE plpgsql SET search_path = Main, pg_temp AS $$
DECLARE
    v_txid bigint := txid_current();
    v_last text;
BEGIN
    IF NOT EXISTS (SELECT 1 FROM Main.Tbl_RuleSwitch s WHERE s.Pid = pg_backend_pid() AND s.Txid = v_txid) THEN
        v_last := current_setting('tarvanel_rules.last', true);
        IF v_last ~ '^[0-9]{1,18}$' THEN
            DELETE FROM Main.Tbl_RuleSwitch s WHERE s.Pid = pg_backend_pid() AND s.Txid = v_last::bigint;
        ELSE
            DELETE FROM Main.Tbl_RuleSwitch s WHERE s.Pid = pg_backend_pid();
        END IF;
        PERFORM set_config('tarvanel_rules.last', v_txid::text, false);
    END IF;
    INSERT INTO Main.Tbl_RuleSwitch (Pid, Txid, Rule, Off) VALUES (pg_backend_pid(), v_txid, p_rule, p_off);
    PERFORM set_config('tarvanel_rules.switched', v_txid::text, true);
END $$;
REVOKE ALL ON FUNCTION Main.SP_SwitchRule(text, boolean) FROM PUBLIC;

COMMENT ON FUNCTION Main.SP_SwitchRule IS
    'Lets a trigger rule pass or holds it again for the rest of the transaction. Called only by the installation role''s own functions (posting, renumbering, year end).';
