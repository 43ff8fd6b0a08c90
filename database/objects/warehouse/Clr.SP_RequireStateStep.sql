-- Refuses a document's state change that is not one of its steps, whoever writes: p_forward and p_back list
-- the steps as pairs (from, to, from, to ...); a step back passes only while the document's own step
-- function has switched p_rule off for its transaction (Main.SP_SwitchRule), after checking its right.
CREATE OR REPLACE FUNCTION Clr.SP_RequireStateStep(p_old integer, p_new integer, p_forward integer[],
                                                   p_back integer[], p_rule text)
RETURNS void LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    IF p_old IS NOT DISTINCT FROM p_new
       OR EXISTS (SELECT 1 FROM generate_series(1, coalesce(array_length(p_forward, 1), 0), 2) i
                   WHERE p_forward[i] = p_old AND p_forward[i + 1] = p_new)
       OR (EXISTS (SELECT 1 FROM generate_series(1, coalesce(array_length(p_back, 1), 0), 2) i
                    WHERE p_back[i] = p_old AND p_back[i + 1] = p_new)
           AND Main.Fun_RuleSwitchedOff(p_rule)) THEN
        RETURN;
    END IF;
    RAISE EXCEPTION 'وضعیت سند اجازه این عمل را نمی دهد.' USING ERRCODE = 'check_violation',
        DETAIL = format('%s to %s', p_old, p_new);
END $$;
REVOKE ALL ON FUNCTION Clr.SP_RequireStateStep(integer, integer, integer[], integer[], text) FROM PUBLIC;

COMMENT ON FUNCTION Clr.SP_RequireStateStep IS
    'Refuses a state change that is not a step of the document, and a step back its own function did not switch on. Called by the state triggers of the warehouse-side documents.';
