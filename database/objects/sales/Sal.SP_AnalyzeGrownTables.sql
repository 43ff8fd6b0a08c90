-- The sale document tables analysed again when a save finds one four times the size it was analysed at
-- and past ten pages. On a server whose tables were analysed while (nearly) empty, each session plans the
-- statements and the foreign keys' checks of every row for a table of a page or two and keeps those plans:
-- once the table has grown they read it whole for each row (bench_salesave's first round on a fresh server:
-- each factor row's check read the company's sale rows, 2,100 a row). An ANALYZE has every session plan
-- them again on the table's size; a table autovacuum keeps analysed never grows that far between its runs.
-- SKIP_LOCKED leaves a table to the save or autovacuum already analysing it (held to that save's commit), and
-- the warning that it was skipped goes to no clerk's window. Runs inside the save, as its owner, before the
-- rows are written.
CREATE OR REPLACE FUNCTION Sal.SP_AnalyzeGrownTables()
RETURNS void LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp SET client_min_messages = error AS $$
BEGIN
    IF EXISTS (SELECT 1 FROM pg_class c
                WHERE c.oid IN ('sal.tbl_headdocument'::regclass, 'sal.tbl_detaildocument'::regclass,
                                'sal.tbl_detailbelong'::regclass)
                  AND pg_relation_size(c.oid) > greatest(10, 4 * c.relpages::bigint)
                                                * current_setting('block_size')::bigint) THEN
        ANALYZE (SKIP_LOCKED) Sal.Tbl_HeadDocument, Sal.Tbl_DetailDocument, Sal.Tbl_DetailBelong;
    END IF;
END $$;
REVOKE ALL ON FUNCTION Sal.SP_AnalyzeGrownTables() FROM PUBLIC;

COMMENT ON FUNCTION Sal.SP_AnalyzeGrownTables IS
    'Analyses the sale document tables once they have grown to four times their analysed size. Called by Sal.SP_SaveDocument.';
