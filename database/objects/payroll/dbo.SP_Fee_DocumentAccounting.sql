-- The voucher lines of a month's payslips (payroll document kind 1) for the build of dbo.SP_Fee_BuildPosting,
-- appended to its line table (pg_temp.Tmp_Fee_Lines), in the build's transaction: for each unposted payslip
-- of the company, year and month (of the group value, '0' for all) whose person has a detail account and
-- whose decree has a cost centre of the company, each item of the payslip that affects the voucher
-- (SelectAccount 1 in the item's settings for the payslip's employment type and insurance) and is not 0:
-- a benefit as a debit on the item's link of the decree's cost-centre kind, spread over the person's salary
-- time sheet (item 0 for the fixed items); a deduction as a credit on that link (income tax, P119, a tax
-- line); a loan instalment (L<n>, always a deduction of the net pay) as a credit on the loan kind's link; the
-- net pay as a credit on the link of "Pay"; a savings fund's employer share as its balanced pair (below).
-- Links are read for the decree's employment type and insurance kind; a missing one leaves the line without
-- a Moein (an error the send refuses). Executed only by the build.
CREATE OR REPLACE FUNCTION dbo.SP_Fee_DocumentAccounting(p_user integer, p_year integer, p_month integer,
                                                         p_fiatvalue varchar, p_company integer)
RETURNS void LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_start varchar := p_year || '/' || lpad(p_month::text, 2, '0') || '/01';
    v_prj integer := (SELECT s.RNProject FROM Tbl_Fee_SettingFee s WHERE s.Company = p_company AND s.Year = p_year);
    v_name text := (ARRAY['فروردین','اردیبهشت','خرداد','تیر','مرداد','شهریور','مهر','آبان','آذر','دی','بهمن',
                          'اسفند'])[p_month];
BEGIN
    -- One pass over the month: every amount of every payslip a request, spread all at once.
    PERFORM dbo.SP_Fee_StageDocumentRows(p_company, 1, p_year, p_month, '', 0, p_fiatvalue, v_start, v_start);
    WITH st AS (
        SELECT DISTINCT ON (d.BehoofCode, d.EmployeeCode, d.CodeInsurance)
               d.BehoofCode, d.EmployeeCode, d.CodeInsurance, d.SelectAccount, d.FixCostProject,
               regexp_replace(coalesce(d.FormulList, ''), '^\s+', '') LIKE '@D%' AS ShowsFund
          FROM Tbl_Fee_BehoofDetail d
         WHERE d.Company = p_company
         ORDER BY d.BehoofCode, d.EmployeeCode, d.CodeInsurance, d.FromDate DESC NULLS LAST),
    -- A payslip without an employment type or insurance takes no item settings but its loans.
    r AS (
        SELECT r.PersonelCode, r.PersonRank, r.Year, r.Month, r.Pay, coalesce(r.EmployeeCode, -2147483648) AS EmployeeKey,
               coalesce(r.CodeInsurance, -2147483648) AS InsuranceKey, r.XEmployee, r.XInsurance, r.RNCostCenter,
               r.IndexTypeCostCenter
          FROM pg_temp.Tmp_Fee_Document r),
    -- What each employment type and insurance posts of a payslip's items (Idx the time sheet kind, -1 none):
    -- the benefits and deductions that affect the voucher, but an item showing a savings fund's share, which
    -- the payslip keeps out of its totals; every loan kind's instalment; and each fund's employer share as
    -- its pair, the benefit D<n> a debit and the deduction DM<n> a credit of the same amount, on the decree's
    -- cost centre. The employee's share (DE<n>) is left out: the payslip does not withhold it from the net
    -- pay the bank file transfers, so it has no counter-line; a deduction that withholds it enters the
    -- totals and is posted as that item.
    e AS (SELECT DISTINCT r.EmployeeKey AS EmployeeCode, r.InsuranceKey AS CodeInsurance FROM r),
    pi AS (
        SELECT 'P' || b.BehoofCode AS ItemName, st.EmployeeCode, st.CodeInsurance, b.AgentTypeIndex = 0 AS Debit,
               b.FarsiBehoof AS Des, CASE WHEN st.FixCostProject = 1 THEN 0 ELSE b.BehoofCode END AS Item,
               CASE WHEN b.AgentTypeIndex = 0 THEN 1 ELSE 0 END AS Idx, b.AgentTypeIndex, b.BehoofCode AS Code,
               NULL::integer AS Fund
          FROM Tbl_Fee_BehoofMaster b
          JOIN st ON st.BehoofCode = b.BehoofCode
         WHERE b.Company = p_company AND b.AgentTypeIndex IN (0, 1) AND st.SelectAccount = 1 AND NOT st.ShowsFund
        UNION ALL
        SELECT k.LatinLoan, e.EmployeeCode, e.CodeInsurance, false, k.FarsiLoan, 0, 0, 1, 100000 + k.CodeLoan, NULL
          FROM Tbl_Fee_DefineLoan k CROSS JOIN e
         WHERE k.Company = p_company
        UNION ALL
        SELECT s.Side || f.RecNo, e.EmployeeCode, e.CodeInsurance, s.Side = 'D', f.NameDepository || ' سهم کارفرما',
               0, -1, CASE WHEN s.Side = 'D' THEN 0 ELSE 1 END, 900 + f.RecNo, f.RecNo
          FROM Tbl_Fee_DefineDepository f
         CROSS JOIN (VALUES ('D'), ('DM')) s(Side) CROSS JOIN e
         WHERE f.Company = p_company),
    l AS (
        SELECT r.*, pi.Debit, i.Amount, pi.ItemName AS Latin, pi.Des, pi.Item, pi.Idx, pi.AgentTypeIndex, pi.Code
          FROM r
          JOIN Tbl_Fee_MonthFeeItems i ON i.Company = p_company AND i.PersonelCode = r.PersonelCode
                                      AND i.Year = r.Year AND i.Month = r.Month AND i.OrderCode = 0
          JOIN pi ON pi.ItemName = i.ItemName AND pi.EmployeeCode = r.EmployeeKey AND pi.CodeInsurance = r.InsuranceKey
         WHERE coalesce(i.Amount, 0) <> 0
           -- A fund's pair only when both its sides have the decree's link, so the voucher stays balanced.
           AND (pi.Fund IS NULL OR (SELECT count(DISTINCT o.LatinOperator) FROM Tbl_Fee_OperatorMoein o
                                     WHERE o.Company = p_company AND o.EmployeeCode = r.XEmployee
                                       AND o.CodeInsurance = r.XInsurance
                                       AND o.LatinOperator IN ('D' || pi.Fund, 'DM' || pi.Fund)
                                       AND o.IndexTypeCostCenter = r.IndexTypeCostCenter) = 2)
        UNION ALL
        SELECT r.*, false, r.Pay, 'Pay', 'خالص پرداختی', 0, 0, 1, 1 FROM r WHERE r.Pay <> 0),
    q AS MATERIALIZED (
        SELECT l.*, row_number() OVER (ORDER BY l.PersonRank, l.AgentTypeIndex, l.Code)::integer AS Req FROM l)
    INSERT INTO pg_temp.Tmp_Fee_Lines (PersonelCode, Debit, Amount, RNMoein, CC, CCGroup, Prj, PrjGroup, Des, TaxLine)
    SELECT q.PersonelCode, q.Debit, e.Amount, e.RNMoein, e.CC, e.CCGroup, e.Prj, e.PrjGroup,
           q.Des || ' ' || v_name || ' ماه', q.Latin = 'P119'
      FROM dbo.Fun_Fee_ExpenseSpread(p_company, (
               SELECT array_agg(ROW(q.Req, q.PersonelCode, q.Year, q.Month, q.Idx, q.Item, q.Amount, q.XEmployee,
                                    q.XInsurance, q.Latin, q.RNCostCenter,
                                    q.IndexTypeCostCenter, v_prj, NULL)::dbo.Typ_Fee_ExpenseRequest)
                 FROM q)) e
      JOIN q ON q.Req = e.Req
     ORDER BY q.Req, e.Ord;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Fee_DocumentAccounting(integer, integer, integer, varchar, integer) FROM PUBLIC;

COMMENT ON FUNCTION dbo.SP_Fee_DocumentAccounting IS
    'The voucher lines of a month''s payslips into the payroll build''s line table. Called by dbo.SP_Fee_BuildPosting.';
