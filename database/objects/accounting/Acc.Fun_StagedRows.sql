-- The condition that picks a module's staged lines for a send (staging table p_table; $1 the company, $2
-- the user, alias t): the user's rows, and in a table that keeps each session's run apart (a SessionKey
-- column, Main.Fun_SessionKey, asked once a statement) the calling session's alone, so that a send posts
-- exactly what its own build staged. Only the table's name goes into the text; executed only by the
-- staging helpers, for a table a module's function named.
CREATE OR REPLACE FUNCTION Acc.Fun_StagedRows(p_table regclass)
RETURNS text LANGUAGE sql STABLE SET search_path = dbo, Main, pg_temp AS $$
    SELECT format('%s t WHERE t.Company = $1 AND t.UserID = $2', p_table)
           || CASE WHEN EXISTS (SELECT 1 FROM pg_attribute a WHERE a.attrelid = p_table AND a.attname = 'sessionkey'
                                   AND a.attnum > 0 AND NOT a.attisdropped)
                   THEN ' AND t.SessionKey = (SELECT Main.Fun_SessionKey())' ELSE '' END
$$;
REVOKE ALL ON FUNCTION Acc.Fun_StagedRows(regclass) FROM PUBLIC;

COMMENT ON FUNCTION Acc.Fun_StagedRows IS
    'The FROM and WHERE text of a staging table''s lines of the user (and session, where the table keeps sessions apart). Called by Acc.Fun_StagedLinesQuery, Acc.Fun_StagedVoucherLines, Acc.SP_RequireStagedLines and Acc.SP_SendAndSaveLines.';
