-- The printed number of a sale document: its character part, a blank and its number; the number alone when
-- the form has no character part.
CREATE OR REPLACE FUNCTION Sal.Fun_FinalNo(p_prefix text, p_number integer)
RETURNS text LANGUAGE sql IMMUTABLE SET search_path = dbo, Main, pg_temp AS $$
    SELECT CASE WHEN coalesce(p_prefix, '') = '' THEN p_number::text ELSE p_prefix || ' ' || p_number END
$$;
REVOKE ALL ON FUNCTION Sal.Fun_FinalNo(text, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.Fun_FinalNo(text, integer) TO tarvanel_user;

COMMENT ON FUNCTION Sal.Fun_FinalNo IS
    'The printed number of a sale document from its character part and number. Called by the sale document save and Sal.SP_SortDocument.';
