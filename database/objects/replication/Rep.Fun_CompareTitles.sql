-- The preset titles of the publication table lists whose tables two servers may be compared in: all of
-- them, so that any table a publication may hold can be compared.
CREATE OR REPLACE FUNCTION Rep.Fun_CompareTitles()
RETURNS integer[] LANGUAGE sql IMMUTABLE AS $$
    SELECT ARRAY[1000, 1001, 1002, 3000, 3001, 3002, 4000, 4001]
$$;
COMMENT ON FUNCTION Rep.Fun_CompareTitles IS
    'The preset titles whose tables the data comparison offers. Called by Rep.Fun_TableDigest and the comparison window.';
