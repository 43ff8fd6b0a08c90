-- Switches one trigger off or on for the rest of the caller's transaction only; other sessions are not
-- touched. The trigger asks Main.Fun_TriggerIsOff with its own name.
CREATE OR REPLACE FUNCTION dbo.SP_Main_TrigerONOFF(p_trigger text, p_table text, p_state text)
RETURNS void LANGUAGE plpgsql AS $$
BEGIN
    PERFORM set_config('tarvanel.trigger_off.' || lower(regexp_replace(p_trigger, '^.*\.', '')),
                       CASE WHEN upper(btrim(p_state)) = 'OFF' THEN 'on' ELSE '' END, true);
END $$;

CREATE OR REPLACE FUNCTION Main.Fun_TriggerIsOff(p_trigger text)
RETURNS boolean LANGUAGE sql STABLE AS $$
    SELECT coalesce(current_setting('tarvanel.trigger_off.' || lower(p_trigger), true), '') = 'on'
$$;
