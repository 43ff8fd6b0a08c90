-- Switches nested loops and merge joins off for the statement that follows and returns their settings
-- before, which Main.SP_RestoreJoins puts back after it. For a reading statement whose rows are reckoned a
-- row or two whatever the statistics (a company whose rows came in after the tables were analysed, rows
-- just written, filters on expressions): nested loops on that read a company's month once a row, and a merge
-- on part of a key paired every row with every other. Set for the transaction, so no SET clause here: one
-- would put them back as this function returns.
CREATE OR REPLACE FUNCTION Main.Fun_HashJoinsOnly()
RETURNS text[] LANGUAGE plpgsql AS $$
DECLARE
    v_saved text[] := ARRAY[current_setting('enable_nestloop'), current_setting('enable_mergejoin')];
BEGIN
    PERFORM set_config('enable_nestloop', 'off', true);
    PERFORM set_config('enable_mergejoin', 'off', true);
    RETURN v_saved;
END $$;

COMMENT ON FUNCTION Main.Fun_HashJoinsOnly IS
    'Switches nested loops and merge joins off for the next statement and returns their settings before. Called by the payroll readers around their reading statement.';
