-- Lets a trigger rule pass (p_off) or holds it again for the rest of the caller's transaction. Only the
-- installation role may run it: the functions that need it run with that role's rights, and the module's
-- switch (RuleSwitch.SP_Switch, superuser step database/superuser/ruleswitch) is granted to it alone. The
-- switch lives in the backend's memory, no table row: a rolled-back call, subtransaction or savepoint
-- takes its switch with it, a committed subtransaction hands it to its parent, and the transaction's end
-- clears every switch. A SQL function its callers' plans inline, so a switch costs one C call.
CREATE OR REPLACE FUNCTION Main.SP_SwitchRule(p_rule text, p_off boolean)
RETURNS void LANGUAGE sql VOLATILE AS $$
    SELECT RuleSwitch.SP_Switch(p_rule, p_off)
$$;
REVOKE ALL ON FUNCTION Main.SP_SwitchRule(text, boolean) FROM PUBLIC;

COMMENT ON FUNCTION Main.SP_SwitchRule IS
    'Lets a trigger rule pass or holds it again for the rest of the transaction. Called only by the installation role''s own functions (posting, renumbering, year end).';
