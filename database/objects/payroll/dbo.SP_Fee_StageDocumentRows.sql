-- The unposted rows of one payroll document (dbo.Fun_Fee_PayrollRows: kind, year, month, pay date, item and
-- group value, within the fiscal year p_start to p_end) whose person has a detail account and whose decree
-- has a cost centre of the company, with the decree's employment type, insurance kind, cost centre and its
-- kind (XEmployee, XInsurance, RNCostCenter, IndexTypeCostCenter), into pg_temp.Tmp_Fee_DocumentRows for the
-- build's line makers, counted so that they join them as the many rows they are. Executed only by them.
CREATE OR REPLACE FUNCTION dbo.SP_Fee_StageDocumentRows(p_company integer, p_kind integer, p_year integer,
                                                        p_month integer, p_paydate varchar, p_behoof integer,
                                                        p_fiatvalue varchar, p_start varchar, p_end varchar)
RETURNS void LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    DROP TABLE IF EXISTS pg_temp.Tmp_Fee_DocumentRows;
    CREATE TEMP TABLE Tmp_Fee_DocumentRows ON COMMIT DROP AS
    SELECT r.*
      FROM dbo.Fun_Fee_PayrollRows(p_company, p_start, p_end) r
     WHERE r.Kind = p_kind AND r.Year = p_year AND r.Month = p_month AND r.PayDate = p_paydate
       AND r.BehoofCode = p_behoof AND r.FiatValue = p_fiatvalue AND r.AdvertNo = 0;
    ANALYZE pg_temp.Tmp_Fee_DocumentRows;
    DROP TABLE IF EXISTS pg_temp.Tmp_Fee_Document;
    CREATE TEMP TABLE Tmp_Fee_Document ON COMMIT DROP AS
    SELECT r.*, x.EmployeeCode AS XEmployee, x.CodeInsurance AS XInsurance, x.RNCostCenter, cc.IndexTypeCostCenter
      FROM pg_temp.Tmp_Fee_DocumentRows r
      JOIN Tbl_Fee_DefinePersonel p ON p.Company = p_company AND p.PersonelCode = r.PersonelCode
      JOIN Tbl_Acc_DefinePersona a ON a.Company = p_company AND a.RecNo = p.RNFormal
      JOIN Tbl_Fee_FiatMaster x ON x.Company = p_company AND x.PersonelCode = r.PersonelCode AND x.FiatCode = r.FiatCode
      JOIN Tbl_Acc_DefineCostCenter cc ON cc.Company = p_company AND cc.RecNo = x.RNCostCenter;
    ANALYZE pg_temp.Tmp_Fee_Document;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Fee_StageDocumentRows(integer, integer, integer, integer, varchar, integer, varchar,
                                                    varchar, varchar) FROM PUBLIC;

COMMENT ON FUNCTION dbo.SP_Fee_StageDocumentRows IS
    'The rows of a payroll document the build posts, with their decrees. Called by dbo.SP_Fee_DocumentAccounting and dbo.SP_Fee_DocumentLines.';
