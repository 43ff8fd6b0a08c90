-- Switches one trigger off or on for the rest of the caller's transaction only; other sessions are not
-- touched. The trigger asks Main.Fun_TriggerIsOff with its own name.
CREATE OR REPLACE FUNCTION dbo.SP_Main_TrigerONOFF(p_trigger text, p_table text, p_state text)
RETURNS void LANGUAGE plpgsql AS $$
BEGIN
    PERFORM set_config('tarvanel.trigger_off.' || lower(regexp_replace(p_trigger, '^.*\.', '')),
                       CASE WHEN upper(btrim(p_state)) = 'OFF' THEN 'on' ELSE '' END, true);
END $$;

COMMENT ON FUNCTION dbo.SP_Main_TrigerONOFF IS
    'Switches a trigger off or on for the rest of the caller transaction only. Called by pTriggerOnOff.';
