-- How a printed payslip shows one of its item rows: a salary item by its title, a loan instalment or a
-- complementary-insurance premium by its kind's name; Side 0 a benefit, 1 a deduction (loans and premiums
-- always), 2 neither, by the item's settings of the employment type and insurance in force on the pay
-- date; Sort the order of the items of a side. No row for a name that is none of these. Read as the caller.
CREATE OR REPLACE FUNCTION dbo.Fun_Fee_PrintItem(p_company integer, p_item varchar, p_employee integer,
                                                p_insurance integer, p_pay_date varchar)
RETURNS TABLE (Title text, Side integer, Sort integer)
LANGUAGE sql STABLE SET search_path = dbo, pg_temp AS $$
    SELECT coalesce(m.FarsiBehoof, l.FarsiLoan, c.FarsiComIns)::text,
           CASE WHEN l.CodeLoan IS NOT NULL OR c.CodeComIns IS NOT NULL THEN 1
                WHEN d.Subable = 1 THEN 1 WHEN d.Sumable = 1 THEN 0 ELSE 2 END,
           coalesce(m.BehoofCode, l.CodeLoan + 1000, c.CodeComIns + 2000)::integer
      FROM (SELECT 1) one
      LEFT JOIN Tbl_Fee_BehoofMaster m ON m.Company = p_company AND 'P' || m.BehoofCode = p_item
      LEFT JOIN LATERAL (SELECT b.Sumable, b.Subable FROM Tbl_Fee_BehoofDetail b
                          WHERE b.Company = p_company AND b.BehoofCode = m.BehoofCode
                            AND b.EmployeeCode = p_employee AND b.CodeInsurance = p_insurance
                            AND b.FromDate <= p_pay_date
                          ORDER BY b.FromDate DESC LIMIT 1) d ON true
      LEFT JOIN Tbl_Fee_DefineLoan l ON l.Company = p_company AND 'L' || l.CodeLoan = p_item
      LEFT JOIN Tbl_Fee_DefineComIns c ON c.Company = p_company AND 'C' || c.CodeComIns = p_item
     WHERE m.BehoofCode IS NOT NULL OR l.CodeLoan IS NOT NULL OR c.CodeComIns IS NOT NULL
$$;
REVOKE ALL ON FUNCTION dbo.Fun_Fee_PrintItem(integer, varchar, integer, integer, varchar) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Fee_PrintItem(integer, varchar, integer, integer, varchar) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Fee_PrintItem IS
    'The title, side and order of a payslip item row in the prints. Read by dbo.Fun_Fee_PrintPayslipRows and dbo.Fun_Fee_PrintSupplementRows.';
