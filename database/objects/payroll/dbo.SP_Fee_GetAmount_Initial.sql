-- The formula steps of item p_latin (its column name, "P5") on the new payslip of month p_year/p_month
-- that a supplement for decree p_fiat, employment type p_employee and insurance p_insurance calculated
-- (the latest such supplement of the month, OrderCode 101 to 112), read as the caller: one row per step in
-- order, the formula's token or a note (FORMUL), the operand's value (val) and the value so far (val1),
-- as the payslip calculation worked them out; the last step is the amount on the new payslip. No rows
-- when the item or the supplement has none.
CREATE OR REPLACE FUNCTION dbo.SP_Fee_GetAmount_Initial(p_latin varchar, p_person varchar, p_insurance integer,
                                                       p_company integer, p_fiat integer, p_employee integer,
                                                       p_year integer, p_month integer)
RETURNS TABLE (ID integer, FORMUL varchar, val numeric, val1 numeric, LatinBehoof varchar, PersonelCode varchar,
               CodeInsurance integer, Company integer, FiatCode integer, EmployeeCode integer, Year integer,
               Month integer)
LANGUAGE sql STABLE SET search_path = dbo, pg_temp AS $$
    SELECT s.Step, s.Formul, s.Val, s.Val1, s.ItemName, s.PersonelCode, f.CodeInsurance, s.Company, f.FiatCode,
           f.EmployeeCode, s.Year::integer, s.Month::integer
      FROM Tbl_Fee_SupplementSteps s
      JOIN Tbl_Fee_MonthFee f ON f.Company = s.Company AND f.PersonelCode = s.PersonelCode AND f.Year = s.Year
                             AND f.Month = s.Month AND f.OrderCode = s.OrderCode
     WHERE s.Company = p_company AND s.PersonelCode = p_person AND s.Year = p_year AND s.Month = p_month
       AND s.ItemName = p_latin
       AND s.OrderCode = (SELECT max(g.OrderCode) FROM Tbl_Fee_MonthFee g
                           WHERE g.Company = p_company AND g.PersonelCode = p_person AND g.Year = p_year
                             AND g.Month = p_month AND g.OrderCode BETWEEN 101 AND 112 AND g.ISFee = 1
                             AND g.FiatCode = p_fiat AND g.EmployeeCode = p_employee
                             AND g.CodeInsurance = p_insurance)
     ORDER BY s.Step
$$;
REVOKE ALL ON FUNCTION dbo.SP_Fee_GetAmount_Initial(varchar, varchar, integer, integer, integer, integer, integer,
                                                    integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Fee_GetAmount_Initial(varchar, varchar, integer, integer, integer, integer,
                                                       integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Fee_GetAmount_Initial IS
    'The formula steps of an item on a supplement''s new payslip. Read by the supplementary payslip report.';
