-- The sale document tables analysed again once grown (Main.SP_AnalyzeGrownTables): on a fresh server
-- bench_salesave's first round had each factor row's check read the company's sale rows, 2,100 a row.
CREATE OR REPLACE FUNCTION Sal.SP_AnalyzeGrownTables()
RETURNS void LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    PERFORM Main.SP_AnalyzeGrownTables('{sal.tbl_headdocument,sal.tbl_detaildocument,sal.tbl_detailbelong}');
END $$;
REVOKE ALL ON FUNCTION Sal.SP_AnalyzeGrownTables() FROM PUBLIC;

COMMENT ON FUNCTION Sal.SP_AnalyzeGrownTables IS
    'Analyses the sale document tables once they have grown to four times their analysed size. Called by Sal.SP_SaveDocument.';
