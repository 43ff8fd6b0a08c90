-- Whether the installation role's own code let the rule pass in this transaction (Main.SP_SwitchRule):
-- the rule's newest switch, held in the backend's memory by the server's module (RuleSwitch, made by the
-- superuser step database/superuser/ruleswitch), says so. Every row trigger asks this, so it is a plain SQL
-- function the planner inlines into its caller's plan: the look-up is one C call, no query.
CREATE OR REPLACE FUNCTION Main.Fun_RuleSwitchedOff(p_rule text)
RETURNS boolean LANGUAGE sql STABLE PARALLEL RESTRICTED AS $$
    SELECT RuleSwitch.Fun_SwitchedOff(p_rule)
$$;
REVOKE ALL ON FUNCTION Main.Fun_RuleSwitchedOff(text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Main.Fun_RuleSwitchedOff(text) TO tarvanel_user;

COMMENT ON FUNCTION Main.Fun_RuleSwitchedOff IS
    'Whether the system''s own code let a trigger rule pass in this transaction. Called by the voucher integrity triggers.';
