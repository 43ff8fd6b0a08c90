-- Tables a save writes, analysed again when the save finds one four times the size it was analysed at and
-- past ten pages, or holding four times the rows and past a thousand: a table emptied and vacuumed keeps its
-- pages, and rows written again fill them without the size moving (a company's documents cleared and written
-- anew: the daily report's documents check read an index of every based row for each key while the statistics
-- still showed the 200 rows left after the clearing: 19 ms a check over 40 reports, 3.8 with the rows
-- counted). On a server whose tables were analysed while (nearly) empty, each session plans the statements
-- and the checks of every row for a table of a page or two and keeps those plans: once the table has grown
-- they read it whole for each row, or take an index that looks empty and read all of it for each key. An
-- ANALYZE has every session plan them again on the table's size; a table autovacuum keeps analysed never
-- grows that far between its runs. SKIP_LOCKED leaves a table to the save or autovacuum already analysing it
-- (held to that save's commit), and the warning that it was skipped goes to no clerk's window. Runs inside
-- the caller's save, as the tables' owner, before the rows are written. The live rows are the statistics'
-- count, which a session sends at most once a second.
CREATE OR REPLACE FUNCTION Main.SP_AnalyzeGrownTables(p_tables regclass[])
RETURNS void LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp SET client_min_messages = error AS $$
BEGIN
    IF EXISTS (SELECT 1 FROM pg_class c
                WHERE c.oid = ANY (p_tables)
                  AND (pg_relation_size(c.oid) > greatest(10, 4 * c.relpages::bigint)
                                                 * current_setting('block_size')::bigint
                       OR pg_stat_get_live_tuples(c.oid) > greatest(1000, 4 * c.reltuples::bigint))) THEN
        -- regclass prints each name quoted and qualified as it must be.
        EXECUTE 'ANALYZE (SKIP_LOCKED) ' || (SELECT string_agg(t::text, ', ') FROM unnest(p_tables) t);
    END IF;
END $$;
REVOKE ALL ON FUNCTION Main.SP_AnalyzeGrownTables(regclass[]) FROM PUBLIC;

COMMENT ON FUNCTION Main.SP_AnalyzeGrownTables IS
    'Analyses the given tables once one has grown to four times its analysed size. Called by Sal.SP_AnalyzeGrownTables, dbo.SP_Clr_SaveDocument and dbo.SP_Por_SaveDocument.';
