-- The unposted rows of one payroll document (dbo.Fun_Fee_PayrollRows: kind, year, month, pay date, item and
-- group value, within the fiscal year p_start to p_end) whose person has a detail account and whose decree
-- has a cost centre of the company, with the decree's employment type, insurance kind, cost centre and its
-- kind (XEmployee, XInsurance, RNCostCenter, IndexTypeCostCenter) and the person's place in the order of
-- the persons' codes (PersonRank, so that the line makers order their many lines by an integer, not by the
-- code under the collation), into pg_temp.Tmp_Fee_Document for the build's line maker of the documents
-- other than payslips, in one statement, then counted so that it joins them as the many rows they are.
-- Executed only by it.
-- Joined by hashing: the rows come from a function whose filters the planner reckons as one row, and the
-- nested loops it then chooses look each row's person and decree up by the person's code, each step down
-- the key a comparison under the collation (on a month of 5,000 payslips, bench_payrollposting, that was
-- 30 ms of the build against 17).
CREATE OR REPLACE FUNCTION dbo.SP_Fee_StageDocumentRows(p_company integer, p_kind integer, p_year integer,
                                                        p_month integer, p_paydate varchar, p_behoof integer,
                                                        p_fiatvalue varchar, p_start varchar, p_end varchar)
RETURNS void LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp SET enable_nestloop = off AS $$
BEGIN
    DROP TABLE IF EXISTS pg_temp.Tmp_Fee_Document;
    CREATE TEMP TABLE Tmp_Fee_Document ON COMMIT DROP AS
    SELECT r.*, x.EmployeeCode AS XEmployee, x.CodeInsurance AS XInsurance, x.RNCostCenter, cc.IndexTypeCostCenter,
           dense_rank() OVER (ORDER BY r.PersonelCode)::integer AS PersonRank
      FROM dbo.Fun_Fee_PayrollRows(p_company, p_start, p_end) r
      JOIN Tbl_Fee_DefinePersonel p ON p.Company = p_company AND p.PersonelCode = r.PersonelCode
      JOIN Tbl_Acc_DefinePersona a ON a.Company = p_company AND a.RecNo = p.RNFormal
      JOIN Tbl_Fee_FiatMaster x ON x.Company = p_company AND x.PersonelCode = r.PersonelCode AND x.FiatCode = r.FiatCode
      JOIN Tbl_Acc_DefineCostCenter cc ON cc.Company = p_company AND cc.RecNo = x.RNCostCenter
     WHERE r.Kind = p_kind AND r.Year = p_year AND r.Month = p_month AND r.PayDate = p_paydate
       AND r.BehoofCode = p_behoof AND r.FiatValue = p_fiatvalue AND r.AdvertNo = 0;
    -- The columns the line makers join on: the count and these are what their plans need.
    ANALYZE pg_temp.Tmp_Fee_Document (PersonelCode, Year, Month, XEmployee, XInsurance, IndexTypeCostCenter, PersonRank);
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Fee_StageDocumentRows(integer, integer, integer, integer, varchar, integer, varchar,
                                                    varchar, varchar) FROM PUBLIC;

COMMENT ON FUNCTION dbo.SP_Fee_StageDocumentRows IS
    'The rows of a payroll document the build posts, with their decrees. Called by dbo.SP_Fee_DocumentLines.';
