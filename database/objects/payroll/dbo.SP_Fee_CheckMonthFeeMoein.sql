-- The items of a month's payslips (regular, issued into the voucher: SelectAccount 1, not 0 in some payslip),
-- the loan instalments they deduct and the net pay that lack a Moein link for some payslip's employment type, insurance kind and decree
-- cost-centre kind, as one text (one line an item: its Persian name and Latin code); empty when none lacks
-- one. p_user is the asking user. Read as the caller.
CREATE OR REPLACE FUNCTION dbo.SP_Fee_CheckMonthFeeMoein(p_company integer, p_year integer, p_month integer,
                                                         p_user integer)
RETURNS text LANGUAGE sql STABLE SET search_path = dbo, Main, pg_temp AS $$
    WITH f AS (
        SELECT f.PersonelCode, f.Year, f.Month, f.EmployeeCode AS SlipEmployee, f.CodeInsurance AS SlipInsurance,
               m.EmployeeCode, m.CodeInsurance, cc.IndexTypeCostCenter AS Kind
          FROM Tbl_Fee_MonthFee f
          JOIN Tbl_Fee_FiatMaster m ON m.Company = f.Company AND m.PersonelCode = f.PersonelCode AND m.FiatCode = f.FiatCode
          JOIN Tbl_Acc_DefineCostCenter cc ON cc.Company = f.Company AND cc.RecNo = m.RNCostCenter
         WHERE f.Company = p_company AND f.Year = p_year AND f.Month = p_month AND f.OrderCode = 0)
    SELECT coalesce(string_agg(DISTINCT x.Name || ' (' || x.Latin || ')', E'\n'), '')
      FROM (SELECT coalesce(b.FarsiBehoof, k.FarsiLoan) AS Name, i.ItemName AS Latin, f.EmployeeCode, f.CodeInsurance,
                   f.Kind
              FROM f
              JOIN Tbl_Fee_MonthFeeItems i ON i.Company = p_company AND i.PersonelCode = f.PersonelCode
                                          AND i.Year = f.Year AND i.Month = f.Month AND i.OrderCode = 0
                                          AND coalesce(i.Amount, 0) <> 0
              LEFT JOIN Tbl_Fee_BehoofMaster b ON b.Company = p_company AND 'P' || b.BehoofCode = i.ItemName
                                              AND b.AgentTypeIndex IN (0, 1)
              LEFT JOIN Tbl_Fee_DefineLoan k ON k.Company = p_company AND k.LatinLoan = i.ItemName
             WHERE k.CodeLoan IS NOT NULL
                OR (SELECT d.SelectAccount FROM Tbl_Fee_BehoofDetail d WHERE d.Company = p_company
                       AND d.BehoofCode = b.BehoofCode AND d.EmployeeCode = f.SlipEmployee
                       AND d.CodeInsurance = f.SlipInsurance ORDER BY d.FromDate DESC NULLS LAST LIMIT 1) = 1
            UNION ALL
            SELECT 'خالص پرداختی', 'Pay', f.EmployeeCode, f.CodeInsurance, f.Kind FROM f) x
     WHERE dbo.Fun_Fee_LinkMoein(p_company, x.EmployeeCode, x.CodeInsurance, x.Latin, x.Kind) IS NULL
$$;

COMMENT ON FUNCTION dbo.SP_Fee_CheckMonthFeeMoein IS
    'The items of a month''s payslips without a Moein link, as one text. For the payroll voucher list.';
