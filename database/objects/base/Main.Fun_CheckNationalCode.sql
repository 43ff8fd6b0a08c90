-- Whether a national code is valid: kind 1 a person's ten-digit code, kind 2 a company's eleven-digit
-- national id (whose serial, digits 4 to 9, is never all zeros), each with its published check digit.
-- Codes of foreigners (p_iranian 0) follow no Iranian rule. Persian and Arabic digits count as their Latin
-- forms.
CREATE OR REPLACE FUNCTION Main.Fun_CheckNationalCode(p_kind integer, p_code text, p_iranian integer)
RETURNS boolean LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE AS $$
DECLARE
    code constant text := translate(btrim(coalesce(p_code, '')), '۰۱۲۳۴۵۶۷۸۹٠١٢٣٤٥٦٧٨٩',
                                    '01234567890123456789');
    weights constant integer[] := ARRAY[29, 27, 23, 19, 17];
    total integer := 0;
    rest integer;
    shift integer;
BEGIN
    IF p_kind NOT IN (1, 2) THEN
        RETURN false;
    END IF;
    IF coalesce(p_iranian, 1) = 0 THEN
        RETURN true;
    END IF;
    -- A code of one digit repeated passes the arithmetic but is never issued.
    IF code ~ '^(.)\1*$' THEN
        RETURN false;
    END IF;
    IF p_kind = 1 THEN
        IF code !~ '^[0-9]{10}$' THEN
            RETURN false;
        END IF;
        FOR i IN 1..9 LOOP
            total := total + substr(code, i, 1)::integer * (11 - i);
        END LOOP;
        rest := total % 11;
        RETURN substr(code, 10, 1)::integer = CASE WHEN rest < 2 THEN rest ELSE 11 - rest END;
    END IF;
    IF code !~ '^[0-9]{11}$' OR substr(code, 4, 6) = '000000' THEN
        RETURN false;
    END IF;
    shift := substr(code, 10, 1)::integer + 2;
    FOR i IN 1..10 LOOP
        total := total + (substr(code, i, 1)::integer + shift) * weights[(i - 1) % 5 + 1];
    END LOOP;
    rest := total % 11;
    RETURN substr(code, 11, 1)::integer = CASE WHEN rest = 10 THEN 0 ELSE rest END;
END $$;

COMMENT ON FUNCTION Main.Fun_CheckNationalCode IS
    'Whether a person national code or a company national id is valid. Called by the shared lookup checks.';
