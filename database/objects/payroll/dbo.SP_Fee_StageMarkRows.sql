-- The payroll rows of documents (pg_temp.Tmp_Fee_Documents: Kind, Year, Month, PayDate, BehoofCode,
-- FiatValue) of the company's fiscal year whose voucher reference is p_from, each with its document, into
-- pg_temp.Tmp_Fee_Rows for dbo.SP_Fee_SetAdvertNo: the send checks its documents against them and marks
-- them after the ledger's save, from one read of the year's rows. Executed only by the send and the
-- write-back. With documents of other kinds than payslips the rows are indexed by the keys the other
-- tables' marks join them on: on a company whose rows came after the payroll tables' statistics the
-- planner reckons the company's rows as one and, without the index, walked all the staged rows a row
-- (5,000 payslips: 25 million comparisons, 3 s); with it each row finds its staged row by key whichever
-- side the plan starts from. The person's code leads the key: its build compares the codes under the
-- collation by their sort keys then (5,000 rows: 3.5 ms against 8.5). The payslips' mark joins by hashing
-- and needs no index (dbo.SP_Fee_SetAdvertNo).
CREATE OR REPLACE FUNCTION dbo.SP_Fee_StageMarkRows(p_company integer, p_start varchar, p_end varchar,
                                                    p_from integer)
RETURNS void LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    DROP TABLE IF EXISTS pg_temp.Tmp_Fee_Rows;
    CREATE TEMP TABLE Tmp_Fee_Rows ON COMMIT DROP AS
    SELECT r.Tbl, r.PersonelCode, r.RowYear, r.RowMonth, r.RowIndex, d.Kind, d.Year, d.Month, d.PayDate, d.BehoofCode,
           d.FiatValue
      FROM dbo.Fun_Fee_PayrollRows(p_company, p_start, p_end) r
      JOIN pg_temp.Tmp_Fee_Documents d ON d.Kind = r.Kind AND d.Year = r.Year AND d.Month = r.Month
                                      AND d.PayDate = r.PayDate AND d.BehoofCode = r.BehoofCode
                                      AND d.FiatValue = r.FiatValue
     WHERE r.AdvertNo = p_from;
    IF EXISTS (SELECT 1 FROM pg_temp.Tmp_Fee_Documents d WHERE d.Kind <> 1) THEN
        CREATE INDEX ON pg_temp.Tmp_Fee_Rows (PersonelCode, Tbl, RowIndex, RowYear, RowMonth);
    END IF;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Fee_StageMarkRows(integer, varchar, varchar, integer) FROM PUBLIC;

COMMENT ON FUNCTION dbo.SP_Fee_StageMarkRows IS
    'The payroll rows of documents that carry a voucher reference, for the write-back. Called by dbo.SP_Fee_SendPosting and dbo.SP_Fee_SetAdvertNo.';
