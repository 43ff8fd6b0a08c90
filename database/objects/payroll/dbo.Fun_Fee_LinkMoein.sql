-- The Moein an item posts to (its link of the lowest order, Tbl_Fee_OperatorMoein) for the company,
-- employment type, insurance kind, the item's Latin code (P + code, or Pay for the net pay) and the link
-- kind (0-2 the cost centre's kind, 4 and 5 the debit and credit of payments outside the work record);
-- null without a link. Read as the caller; the definer callers pass their own company.
CREATE OR REPLACE FUNCTION dbo.Fun_Fee_LinkMoein(p_company integer, p_employee integer, p_insurance integer,
                                                 p_latin varchar, p_kind integer)
RETURNS integer LANGUAGE sql STABLE SET search_path = dbo, pg_temp AS $$
    SELECT o.RNMoein FROM Tbl_Fee_OperatorMoein o
     WHERE o.Company = p_company AND o.EmployeeCode = p_employee AND o.CodeInsurance = p_insurance
       AND o.LatinOperator = p_latin AND o.IndexTypeCostCenter = p_kind
     ORDER BY o.CodeOrder LIMIT 1
$$;

COMMENT ON FUNCTION dbo.Fun_Fee_LinkMoein IS
    'The Moein a salary item posts to for a link kind. For the payroll posting and its checks.';
