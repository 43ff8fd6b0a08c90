-- A number of a JSON object by its key in lower case (as the window sends them and to_jsonb names a row's columns): 0 when absent, null or empty text; a text that is no number raises.
CREATE OR REPLACE FUNCTION Clr.Fun_JsonNumber(p jsonb, p_key text)
RETURNS numeric LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
    SELECT coalesce(nullif(btrim(replace(p ->> lower(p_key), ',', '')), '')::numeric, 0)
$$;
COMMENT ON FUNCTION Clr.Fun_JsonNumber IS
    'A number of a JSON object, 0 when absent or empty. Called by the hand-pricing functions.';
