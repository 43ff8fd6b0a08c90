-- The functions over the rule switches held in the backend's memory, tarvanel_ruleswitch
-- (database/ruleswitch/README.md):
-- - RuleSwitch.SP_Switch: lets a rule pass or holds it again for the rest of the transaction, for the
--   installation's role alone (its functions' Main.SP_SwitchRule);
-- - RuleSwitch.Fun_SwitchedOff: whether a rule passes now; RuleSwitch.Fun_Passing: the first rule of a
--   prefix that passes now. Any user's role may ask (its triggers do, through Main.Fun_RuleSwitchedOff).
-- Never PUBLIC, and so never the log-in role. The users' group is made by the schema's installer (or the
-- roles' superuser step, where it runs first): a first run before it grants the owner alone, and the run
-- again once the schema is installed grants the group.
SET LOCAL client_min_messages = warning;
CREATE SCHEMA IF NOT EXISTS RuleSwitch;
REVOKE ALL ON SCHEMA RuleSwitch FROM PUBLIC;
CREATE OR REPLACE FUNCTION RuleSwitch.SP_Switch(p_rule text, p_off boolean) RETURNS void
    LANGUAGE C VOLATILE PARALLEL UNSAFE
    AS 'tarvanel_ruleswitch', 'tarvanel_ruleswitch_switch';
COMMENT ON FUNCTION RuleSwitch.SP_Switch(text, boolean) IS
    'Lets a rule pass or holds it again for the rest of the transaction';
-- Restricted to the leader: a parallel worker holds no switches.
CREATE OR REPLACE FUNCTION RuleSwitch.Fun_SwitchedOff(p_rule text) RETURNS boolean
    LANGUAGE C STABLE PARALLEL RESTRICTED
    AS 'tarvanel_ruleswitch', 'tarvanel_ruleswitch_switched_off';
COMMENT ON FUNCTION RuleSwitch.Fun_SwitchedOff(text) IS 'Whether a rule passes in this transaction';
CREATE OR REPLACE FUNCTION RuleSwitch.Fun_Passing(p_prefix text) RETURNS text
    LANGUAGE C STABLE PARALLEL RESTRICTED
    AS 'tarvanel_ruleswitch', 'tarvanel_ruleswitch_passing';
COMMENT ON FUNCTION RuleSwitch.Fun_Passing(text) IS
    'The first rule beginning with the prefix that passes in this transaction, or null';
REVOKE ALL ON ALL FUNCTIONS IN SCHEMA RuleSwitch FROM PUBLIC;
DO $$
DECLARE
    v_owner constant name := (SELECT pg_get_userbyid(datdba) FROM pg_database WHERE datname = current_database());
    v_function regprocedure;
    v_other name;
BEGIN
    -- Any other grant goes.
    FOR v_function IN SELECT p.oid FROM pg_proc p WHERE p.pronamespace = 'ruleswitch'::regnamespace LOOP
        FOR v_other IN SELECT r.rolname FROM pg_proc p CROSS JOIN LATERAL aclexplode(p.proacl) a
                         JOIN pg_roles r ON r.oid = a.grantee
                        WHERE p.oid = v_function AND r.oid <> p.proowner LOOP
            EXECUTE format('REVOKE ALL ON FUNCTION %s FROM %I', v_function, v_other);
        END LOOP;
    END LOOP;
    EXECUTE format('GRANT USAGE ON SCHEMA RuleSwitch TO %I', v_owner);
    EXECUTE format('GRANT EXECUTE ON ALL FUNCTIONS IN SCHEMA RuleSwitch TO %I', v_owner);
    IF EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'tarvanel_user' AND NOT rolcanlogin) THEN
        GRANT USAGE ON SCHEMA RuleSwitch TO tarvanel_user;
        GRANT EXECUTE ON FUNCTION RuleSwitch.Fun_SwitchedOff(text), RuleSwitch.Fun_Passing(text) TO tarvanel_user;
    END IF;
END $$;
