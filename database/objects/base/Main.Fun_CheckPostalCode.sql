-- Whether an Iranian postal code is valid: ten digits, not one digit repeated, and no 0 or 2 among the first
-- five (the post office never gives them there). Addresses abroad (p_iranian 0) follow no Iranian rule.
-- Persian and Arabic digits count as their Latin forms.
CREATE OR REPLACE FUNCTION Main.Fun_CheckPostalCode(p_code text, p_iranian integer)
RETURNS boolean LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
    SELECT coalesce(p_iranian, 1) = 0
        OR (code ~ '^[13-9]{5}[0-9]{5}$' AND code !~ '^(.)\1*$')
      FROM translate(btrim(coalesce(p_code, '')), '۰۱۲۳۴۵۶۷۸۹٠١٢٣٤٥٦٧٨٩', '01234567890123456789') AS code
$$;

COMMENT ON FUNCTION Main.Fun_CheckPostalCode IS
    'Whether an Iranian postal code is valid. Called by the shared lookup checks.';
