-- A person's latest decree (the highest number) with the names of its employment type, insurance and cost
-- centre; no row when the person has none. Read as the caller, so within the session's company.
CREATE OR REPLACE FUNCTION dbo.Fun_Fee_LatestFiat(p_company integer, p_person varchar)
RETURNS TABLE (FiatCode integer, EmployeeCode integer, CodeInsurance integer, EmployeeName varchar,
               NameInsurance varchar, NameCostCenter varchar)
LANGUAGE sql STABLE SET search_path = dbo, pg_temp AS $$
    SELECT x.FiatCode, x.EmployeeCode, x.CodeInsurance, e.EmployeeName::varchar, i.NameInsurance::varchar,
           cc.NameCostCenter::varchar
      FROM (SELECT f.FiatCode, f.EmployeeCode, f.CodeInsurance, f.RNCostCenter FROM Tbl_Fee_FiatMaster f
             WHERE f.Company = p_company AND f.PersonelCode = p_person
             ORDER BY f.FiatCode DESC LIMIT 1) x
      LEFT JOIN Tbl_Fee_DefineEmployeeType e ON e.Company = p_company AND e.EmployeeCode = x.EmployeeCode
      LEFT JOIN Tbl_Fee_DefineInsurance i ON i.Company = p_company AND i.CodeInsurance = x.CodeInsurance
      LEFT JOIN Tbl_Acc_DefineCostCenter cc ON cc.Company = p_company AND cc.RecNo = x.RNCostCenter
$$;
REVOKE ALL ON FUNCTION dbo.Fun_Fee_LatestFiat(integer, varchar) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Fee_LatestFiat(integer, varchar) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Fee_LatestFiat IS
    'A person''s latest decree with its type, insurance and cost centre names. Read by View_Fee_PersonelName.';
