-- The payslip issue window's lists of a month, employment type and insurance (every insurance when
-- p_insurance is null): the persons the run can take (dbo.Fun_Fee_PayslipDecrees) and the month's regular payslips of the
-- type and insurance, one row a person. OnList marks those with a payslip row. Read as the caller, with
-- the payslip right (698).
CREATE OR REPLACE FUNCTION dbo.Fun_Fee_PayslipList(p_company integer, p_year integer, p_month integer,
                                                   p_employee integer, p_insurance integer)
RETURNS TABLE (PersonelCode varchar, FirstName varchar, LastName varchar, NameCostCenter varchar,
               FiatCode integer, CodeInsurance integer, OnList boolean, ISFee smallint, Issued smallint,
               AdvertNo integer, SumAdd numeric, SumUnder numeric, Pay numeric, PayDate varchar)
LANGUAGE sql STABLE SET search_path = dbo, Main, pg_temp AS $$
    WITH chosen AS (
        SELECT * FROM dbo.Fun_Fee_PayslipDecrees(p_company, p_year, p_month, p_employee, p_insurance)),
    listed AS (
        SELECT f.* FROM Tbl_Fee_MonthFee f
         WHERE f.Company = p_company AND f.Year = p_year AND f.Month = p_month AND f.OrderCode = 0
           AND f.EmployeeCode = p_employee AND (p_insurance IS NULL OR f.CodeInsurance = p_insurance))
    SELECT coalesce(l.PersonelCode, c.PersonelCode)::varchar, a.NamePersona::varchar, a.FamilyPersona::varchar,
           cc.NameCostCenter::varchar, coalesce(l.FiatCode, c.FiatCode), coalesce(l.CodeInsurance, c.CodeInsurance),
           l.PersonelCode IS NOT NULL, l.ISFee, l.Issued, l.AdvertNo, l.SumAdd, l.SumUnder, l.Pay, l.PayDate
      FROM chosen c
      FULL JOIN listed l ON l.PersonelCode = c.PersonelCode
      LEFT JOIN Tbl_Fee_DefinePersonel p
        ON p.Company = p_company AND p.PersonelCode = coalesce(l.PersonelCode, c.PersonelCode)
      LEFT JOIN Tbl_Acc_DefinePersona a ON a.Company = p.Company AND a.RecNo = p.RNFormal
      LEFT JOIN Tbl_Fee_FiatMaster fm
        ON fm.Company = p_company AND fm.PersonelCode = l.PersonelCode AND fm.FiatCode = l.FiatCode
      LEFT JOIN Tbl_Acc_DefineCostCenter cc
        ON cc.Company = p_company AND cc.RecNo = coalesce(fm.RNCostCenter, c.RNCostCenter)
     WHERE Main.Fun_RequireAnyRight('{698}')
     ORDER BY 1
$$;
REVOKE ALL ON FUNCTION dbo.Fun_Fee_PayslipList(integer, integer, integer, integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Fee_PayslipList(integer, integer, integer, integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Fee_PayslipList IS
    'The persons and regular payslips of a month for the payslip issue window. For payroll/payslip.';
