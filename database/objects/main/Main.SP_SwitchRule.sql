-- Lets a trigger rule pass (p_off) or holds it again for the rest of the caller's transaction. Only the
-- installation role may run it: the functions that need it run with that role's rights. A row of an earlier
-- transaction of the backend goes with the next call; a rolled-back call leaves no row.
CREATE OR REPLACE FUNCTION Main.SP_SwitchRule(p_rule text, p_off boolean)
RETURNS void LANGUAGE plpgsql SET search_path = Main, pg_temp AS $$
BEGIN
    DELETE FROM Main.Tbl_RuleSwitch s
     WHERE s.Pid = pg_backend_pid() AND (s.Txid <> txid_current() OR s.Rule = p_rule);
    IF p_off THEN
        INSERT INTO Main.Tbl_RuleSwitch (Pid, Txid, Rule) VALUES (pg_backend_pid(), txid_current(), p_rule);
    END IF;
END $$;
REVOKE ALL ON FUNCTION Main.SP_SwitchRule(text, boolean) FROM PUBLIC;

COMMENT ON FUNCTION Main.SP_SwitchRule IS
    'Lets a trigger rule pass or holds it again for the rest of the transaction. Called only by the installation role''s own functions (posting, renumbering, year end).';
