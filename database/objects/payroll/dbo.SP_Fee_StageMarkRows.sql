-- The payroll rows to mark, each with its document, into pg_temp.Tmp_Fee_Rows for dbo.SP_Fee_SetAdvertNo.
-- With p_session, the rows that session's build of p_user staged (Tbl_Fee_TempAccountingRows, their keys as
-- the build read them under its holds), not read again: the send marks from them. Without, the rows of
-- documents (pg_temp.Tmp_Fee_Documents: Kind, Year, Month, PayDate, BehoofCode, FiatValue) of the company's
-- fiscal year whose voucher reference is p_from, read from p_start to p_end: the take-back's. Executed only
-- by the write-back. With documents of other kinds than payslips the rows are indexed by the keys the other
-- tables' marks join them on: on a company whose rows came after the payroll tables' statistics the planner
-- reckons the company's rows as one and, without the index, walked all the staged rows a row (5,000 payslips:
-- 25 million comparisons, 3 s); with it each row finds its staged row by key whichever side the plan starts
-- from. The person's code leads the key: its build compares the codes under the collation by their sort keys
-- then (5,000 rows: 3.5 ms against 8.5). The payslips' mark joins by hashing and needs no index
-- (dbo.SP_Fee_SetAdvertNo).
DROP FUNCTION IF EXISTS dbo.SP_Fee_StageMarkRows(integer, varchar, varchar, integer);
CREATE OR REPLACE FUNCTION dbo.SP_Fee_StageMarkRows(p_company integer, p_start varchar, p_end varchar,
                                                    p_from integer, p_user integer DEFAULT NULL,
                                                    p_session varchar DEFAULT NULL)
RETURNS void LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    DROP TABLE IF EXISTS pg_temp.Tmp_Fee_Rows;
    IF p_session IS NOT NULL THEN
        CREATE TEMP TABLE Tmp_Fee_Rows ON COMMIT DROP AS
        SELECT s.Tbl, u.PersonelCode, u.RowYear, u.RowMonth, u.RowIndex, s.DocumentType AS Kind, s.Year, s.Month,
               s.PayDate, s.BehoofCode, s.FiatValue
          FROM Tbl_Fee_TempAccountingRows s
         CROSS JOIN LATERAL unnest(s.PersonelCodes, s.RowYears, s.RowMonths, s.RowIndexes)
                            u(PersonelCode, RowYear, RowMonth, RowIndex)
         WHERE s.Company = p_company AND s.UserID = p_user AND s.SessionKey = p_session;
    ELSE
        CREATE TEMP TABLE Tmp_Fee_Rows ON COMMIT DROP AS
        SELECT r.Tbl, r.PersonelCode, r.RowYear, r.RowMonth, r.RowIndex, d.Kind, d.Year, d.Month, d.PayDate,
               d.BehoofCode, d.FiatValue
          FROM dbo.Fun_Fee_PayrollRows(p_company, p_start, p_end) r
          JOIN pg_temp.Tmp_Fee_Documents d ON d.Kind = r.Kind AND d.Year = r.Year AND d.Month = r.Month
                                          AND d.PayDate = r.PayDate AND d.BehoofCode = r.BehoofCode
                                          AND d.FiatValue = r.FiatValue
         WHERE r.AdvertNo = p_from;
    END IF;
    IF EXISTS (SELECT 1 FROM pg_temp.Tmp_Fee_Documents d WHERE d.Kind <> 1) THEN
        CREATE INDEX ON pg_temp.Tmp_Fee_Rows (PersonelCode, Tbl, RowIndex, RowYear, RowMonth);
    END IF;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Fee_StageMarkRows(integer, varchar, varchar, integer, integer, varchar) FROM PUBLIC;

COMMENT ON FUNCTION dbo.SP_Fee_StageMarkRows IS
    'The payroll rows a write-back marks: those a build staged, or those of documents that carry a voucher reference. Called by dbo.SP_Fee_SetAdvertNo.';
