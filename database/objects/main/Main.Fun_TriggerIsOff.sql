-- Whether a trigger has been switched off for the current transaction (dbo.SP_Main_TrigerONOFF).
CREATE OR REPLACE FUNCTION Main.Fun_TriggerIsOff(p_trigger text)
RETURNS boolean LANGUAGE sql STABLE AS $$
    SELECT Main.Fun_RuleSwitchedOff('trigger ' || lower(p_trigger))
$$;

COMMENT ON FUNCTION Main.Fun_TriggerIsOff IS
    'Whether a trigger was switched off for the current transaction by dbo.SP_Main_TrigerONOFF. Called by the triggers that can be switched off.';
