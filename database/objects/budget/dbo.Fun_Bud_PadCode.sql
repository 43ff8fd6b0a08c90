-- A code as the budget keeps it: trimmed, left-padded with zeros to the length (0 or none: as it is); a code
-- longer than the length is no code.
CREATE OR REPLACE FUNCTION dbo.Fun_Bud_PadCode(p_code text, p_length integer)
RETURNS varchar LANGUAGE sql IMMUTABLE SET search_path = dbo, pg_temp AS $$
    SELECT CASE WHEN nullif(btrim(p_code), '') IS NULL THEN NULL
                WHEN coalesce(p_length, 0) <= 0 THEN btrim(p_code)
                WHEN length(btrim(p_code)) > p_length THEN NULL
                ELSE lpad(btrim(p_code), p_length, '0') END
$$;
GRANT EXECUTE ON FUNCTION dbo.Fun_Bud_PadCode(text, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Bud_PadCode IS
    'A budget code padded to its length. Called by dbo.SP_Bud_ImportDocuments.';
