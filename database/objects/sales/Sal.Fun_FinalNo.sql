-- The printed number of a sale document: its character part, a blank and its number; the number alone when
-- the form has no character part. PL/pgSQL keeps its plan for the session: as SQL with its search path it
-- could not be inlined and was planned at every call, under the save's numbering locks.
CREATE OR REPLACE FUNCTION Sal.Fun_FinalNo(p_prefix text, p_number integer)
RETURNS text LANGUAGE plpgsql IMMUTABLE SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    RETURN CASE WHEN coalesce(p_prefix, '') = '' THEN p_number::text ELSE p_prefix || ' ' || p_number END;
END $$;
REVOKE ALL ON FUNCTION Sal.Fun_FinalNo(text, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.Fun_FinalNo(text, integer) TO tarvanel_user;

COMMENT ON FUNCTION Sal.Fun_FinalNo IS
    'The printed number of a sale document from its character part and number. Called by the sale document save and Sal.SP_SortDocument.';
