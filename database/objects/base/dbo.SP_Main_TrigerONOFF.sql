-- Switches one trigger off or on for the rest of the caller's transaction only; other sessions are not
-- touched. The trigger asks Main.Fun_TriggerIsOff with its own name. The switch is the installation role's
-- rule switch (Main.SP_SwitchRule), never a setting: a user's role cannot run it.
CREATE OR REPLACE FUNCTION dbo.SP_Main_TrigerONOFF(p_trigger text, p_table text, p_state text)
RETURNS void LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    PERFORM Main.SP_SwitchRule('trigger ' || lower(regexp_replace(p_trigger, '^.*\.', '')),
                               upper(btrim(p_state)) = 'OFF');
END $$;

COMMENT ON FUNCTION dbo.SP_Main_TrigerONOFF IS
    'Switches a trigger off or on for the rest of the caller transaction only, for the installation role''s own code. Called by pTriggerOnOff.';
