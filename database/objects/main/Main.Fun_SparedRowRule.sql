-- Whether the statement running now is a server function's own write of rows that, by its own reading of
-- them, leave nothing to the rule p_rule (a statement trigger's, as 'Sal.Reserve'), so that the trigger need
-- not pass over them: the writer names such rules in the setting tarvanel_rules.spared (",A,B,") and
-- switches 'Main.RowRulesSpared' off around that one statement (Main.SP_SwitchRule, the installation
-- role's own code only). Any role may change the setting: it can only send a look-up to the switches,
-- never spare a rule by itself. Asked in a trigger's WHEN, where this SQL function is inlined and a writer
-- that names no rule pays no look-up.
CREATE OR REPLACE FUNCTION Main.Fun_SparedRowRule(p_rule text)
RETURNS boolean LANGUAGE sql STABLE AS $$
    SELECT strpos(coalesce(current_setting('tarvanel_rules.spared', true), ''), ',' || p_rule || ',') > 0
           AND Main.Fun_RuleSwitchedOff('Main.RowRulesSpared')
$$;
REVOKE ALL ON FUNCTION Main.Fun_SparedRowRule(text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Main.Fun_SparedRowRule(text) TO tarvanel_user;

COMMENT ON FUNCTION Main.Fun_SparedRowRule IS
    'Whether the installation role''s own write of rows spares a statement trigger''s rule, as its WHEN asks. Switched by dbo.SP_Clr_SaveDocument for its new rows.';
