-- A quantity typed as text (thousands separators allowed) as an exact number; null when it is not one.
CREATE OR REPLACE FUNCTION Clr.Fun_Number(p_text text)
RETURNS numeric LANGUAGE sql IMMUTABLE SET search_path = dbo, Main, pg_temp AS $$
    SELECT CASE WHEN replace(btrim(p_text), ',', '') ~ '^[-+]?([0-9]+(\.[0-9]*)?|\.[0-9]+)$'
                THEN replace(btrim(p_text), ',', '')::numeric END
$$;
GRANT EXECUTE ON FUNCTION Clr.Fun_Number(text) TO tarvanel_user;

COMMENT ON FUNCTION Clr.Fun_Number IS
    'A typed quantity as a number, null when it is none. Called by the item formulas and the contractor documents.';
