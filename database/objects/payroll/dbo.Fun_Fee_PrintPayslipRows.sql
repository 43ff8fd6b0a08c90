-- The rows of the payslip print: for each calculated regular payslip (ISFee 1) of the month, type and
-- insurance (every insurance when p_insurance is null) of the persons given, its head and the person's
-- names on every row, one row per valued item: the salary items by their titles, the loan instalments and
-- complementary-insurance premiums by their kinds' names. Side 0 a benefit, 1 a deduction, 2 neither
-- (a figure shown outside the totals). A negative leave buy-back (P136) is the first deduction, by its
-- size, so a print shows it as its preview does. Read as the caller.
CREATE OR REPLACE FUNCTION dbo.Fun_Fee_PrintPayslipRows(p_company integer, p_year integer, p_month integer,
                                                        p_employee integer, p_insurance integer,
                                                        p_persons varchar[])
RETURNS TABLE (PersonelCode varchar, PersonelName text, NationalCode varchar, EmployeeName varchar,
               NameInsurance varchar, NameCostCenter varchar, Year integer, Month integer, PayDate varchar,
               SumAdd numeric, SumUnder numeric, Pay numeric, Massage text, ItemName varchar, Title text,
               Side integer, Amount numeric)
LANGUAGE sql STABLE SET search_path = dbo, Main, pg_temp AS $$
    SELECT f.PersonelCode, btrim(coalesce(a.NamePersona, '') || ' ' || coalesce(a.FamilyPersona, '')),
           p.NationalCode, e.EmployeeName, ins.NameInsurance, cc.NameCostCenter, f.Year::integer,
           f.Month::integer, f.PayDate, f.SumAdd, f.SumUnder, f.Pay, f.Massage, i.ItemName, t.Title, m.Side,
           CASE WHEN m.Moved THEN -i.Amount ELSE i.Amount END
      FROM Tbl_Fee_MonthFee f
      JOIN Tbl_Fee_DefinePersonel p ON p.Company = f.Company AND p.PersonelCode = f.PersonelCode
      LEFT JOIN Tbl_Acc_DefinePersona a ON a.Company = p.Company AND a.RecNo = p.RNFormal
      LEFT JOIN Tbl_Fee_DefineEmployeeType e ON e.Company = f.Company AND e.EmployeeCode = f.EmployeeCode
      LEFT JOIN Tbl_Fee_DefineInsurance ins ON ins.Company = f.Company AND ins.CodeInsurance = f.CodeInsurance
      LEFT JOIN Tbl_Fee_FiatMaster fm
        ON fm.Company = f.Company AND fm.PersonelCode = f.PersonelCode AND fm.FiatCode = f.FiatCode
      LEFT JOIN Tbl_Acc_DefineCostCenter cc ON cc.Company = f.Company AND cc.RecNo = fm.RNCostCenter
      JOIN Tbl_Fee_MonthFeeItems i
        ON i.Company = f.Company AND i.PersonelCode = f.PersonelCode AND i.Year = f.Year AND i.Month = f.Month
       AND i.OrderCode = f.OrderCode AND i.Amount IS NOT NULL AND i.Amount <> 0
      JOIN LATERAL dbo.Fun_Fee_PrintItem(f.Company, i.ItemName, f.EmployeeCode, f.CodeInsurance, f.PayDate) t
        ON true
     CROSS JOIN LATERAL (SELECT i.ItemName = 'P136' AND i.Amount < 0 AS Moved) n
     CROSS JOIN LATERAL (SELECT n.Moved, CASE WHEN n.Moved THEN 1 ELSE t.Side END AS Side,
                                CASE WHEN n.Moved THEN -1 ELSE t.Sort END AS Sort) m
     WHERE f.Company = p_company AND f.Year = p_year AND f.Month = p_month AND f.OrderCode = 0 AND f.ISFee = 1
       AND f.EmployeeCode = p_employee AND (p_insurance IS NULL OR f.CodeInsurance = p_insurance)
       AND f.PersonelCode = ANY (p_persons)
       AND Main.Fun_RequireAnyRight('{698}')
     ORDER BY f.PersonelCode, m.Side, m.Sort
$$;
REVOKE ALL ON FUNCTION dbo.Fun_Fee_PrintPayslipRows(integer, integer, integer, integer, integer, varchar[]) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Fee_PrintPayslipRows(integer, integer, integer, integer, integer, varchar[])
    TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Fee_PrintPayslipRows IS
    'The rows of the payslip print of a month. For the payslip issue window.';
