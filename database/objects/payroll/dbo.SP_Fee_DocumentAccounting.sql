-- The voucher lines of a month's payslips (payroll document kind 1) for the build of dbo.SP_Fee_BuildPosting,
-- appended to its line table (pg_temp.Tmp_Fee_Lines), in the build's transaction: for each unposted payslip
-- of the company, year and month (of the group value, '0' for all) whose person has a detail account and
-- whose decree has a cost centre of the company, each item of the payslip that affects the voucher
-- (SelectAccount 1 in the item's settings for the payslip's employment type and insurance) and is not 0:
-- a benefit as a debit on the item's link of the decree's cost-centre kind, spread over the person's salary
-- time sheet (item 0 for the fixed items); a deduction as a credit on that link (income tax, P119, a tax
-- line); a loan instalment (L<n>, always a deduction of the net pay) as a credit on the loan kind's link; the
-- net pay as a credit on the link of "Pay". Links are read for the decree's employment type and insurance kind; a missing one leaves
-- the line without a Moein (an error the send refuses). Executed only by the build.
CREATE OR REPLACE FUNCTION dbo.SP_Fee_DocumentAccounting(p_user integer, p_year integer, p_month integer,
                                                         p_fiatvalue varchar, p_company integer)
RETURNS void LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_start varchar := p_year || '/' || lpad(p_month::text, 2, '0') || '/01';
    v_prj integer := (SELECT s.RNProject FROM Tbl_Fee_SettingFee s WHERE s.Company = p_company AND s.Year = p_year);
    v_name text := (ARRAY['فروردین','اردیبهشت','خرداد','تیر','مرداد','شهریور','مهر','آبان','آذر','دی','بهمن',
                          'اسفند'])[p_month];
BEGIN
    INSERT INTO pg_temp.Tmp_Fee_Lines (PersonelCode, Debit, Amount, RNMoein, CC, CCGroup, Prj, PrjGroup, Des, TaxLine)
    SELECT r.PersonelCode, l.Debit, e.Amount, e.RNMoein, e.CC, e.CCGroup, e.Prj, e.PrjGroup,
           l.Des || ' ' || v_name || ' ماه', l.Latin = 'P119'
      FROM dbo.Fun_Fee_PayrollRows(p_company, v_start, v_start) r
      JOIN Tbl_Fee_DefinePersonel p ON p.Company = p_company AND p.PersonelCode = r.PersonelCode
      JOIN Tbl_Acc_DefinePersona a ON a.Company = p_company AND a.RecNo = p.RNFormal
      JOIN Tbl_Fee_FiatMaster x ON x.Company = p_company AND x.PersonelCode = r.PersonelCode AND x.FiatCode = r.FiatCode
      JOIN Tbl_Acc_DefineCostCenter cc ON cc.Company = p_company AND cc.RecNo = x.RNCostCenter
      CROSS JOIN LATERAL (
          SELECT b.AgentTypeIndex = 0 AS Debit, i.Amount, 'P' || b.BehoofCode AS Latin, b.FarsiBehoof AS Des,
                 CASE WHEN st.FixCostProject = 1 THEN 0 ELSE b.BehoofCode END AS Item, b.AgentTypeIndex, b.BehoofCode AS Code
            FROM Tbl_Fee_MonthFeeItems i
            JOIN Tbl_Fee_BehoofMaster b ON b.Company = p_company AND 'P' || b.BehoofCode = i.ItemName
            CROSS JOIN LATERAL (SELECT d.SelectAccount, d.FixCostProject FROM Tbl_Fee_BehoofDetail d
                                 WHERE d.Company = p_company AND d.BehoofCode = b.BehoofCode
                                   AND d.EmployeeCode = r.EmployeeCode AND d.CodeInsurance = r.CodeInsurance
                                 ORDER BY d.FromDate DESC NULLS LAST LIMIT 1) st
           WHERE i.Company = p_company AND i.PersonelCode = r.PersonelCode AND i.Year = r.Year AND i.Month = r.Month
             AND i.OrderCode = 0 AND coalesce(i.Amount, 0) <> 0 AND b.AgentTypeIndex IN (0, 1)
             AND st.SelectAccount = 1
          UNION ALL
          SELECT false, i.Amount, k.LatinLoan, k.FarsiLoan, 0, 1, 100000 + k.CodeLoan
            FROM Tbl_Fee_MonthFeeItems i
            JOIN Tbl_Fee_DefineLoan k ON k.Company = p_company AND k.LatinLoan = i.ItemName
           WHERE i.Company = p_company AND i.PersonelCode = r.PersonelCode AND i.Year = r.Year AND i.Month = r.Month
             AND i.OrderCode = 0 AND coalesce(i.Amount, 0) <> 0
          UNION ALL
          SELECT false, r.Pay, 'Pay', 'خالص پرداختی', 0, 1, 1 WHERE r.Pay <> 0
          ORDER BY AgentTypeIndex, Code) l
      CROSS JOIN LATERAL dbo.Fun_Fee_ExpenseLines(p_company, r.PersonelCode, r.Year, r.Month,
                                                  CASE WHEN l.Debit THEN 1 ELSE 0 END, l.Item, l.Amount,
                                                  x.EmployeeCode, x.CodeInsurance, l.Latin, x.RNCostCenter,
                                                  cc.IndexTypeCostCenter, v_prj) e
     WHERE r.Kind = 1 AND r.Year = p_year AND r.Month = p_month AND r.AdvertNo = 0 AND r.FiatValue = p_fiatvalue
     ORDER BY r.PersonelCode, l.AgentTypeIndex, l.Code, e.Ord;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Fee_DocumentAccounting(integer, integer, integer, varchar, integer) FROM PUBLIC;

COMMENT ON FUNCTION dbo.SP_Fee_DocumentAccounting IS
    'The voucher lines of a month''s payslips into the payroll build''s line table. Called by dbo.SP_Fee_BuildPosting.';
