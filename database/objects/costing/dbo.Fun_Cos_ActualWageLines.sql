-- The actual wage cost of a station in a standard period, per kind of row, organisation unit and post and
-- wage account. Personnel (p_contractors false): the payslips of the payroll months within the period's dates
-- (compared as whole "yyyy/mm", so a period across a year end counts its months), each benefit item that
-- affects the voucher, and the bonus, service-years and leave reserves of those months, carried to accounts as
-- the payroll voucher does (dbo.Fun_Fee_ExpenseLines: the person's time sheet, else the decree's cost centre)
-- and kept where the line's cost centre is the station; the unit and post are the decree's (0 without). Each
-- line's detail account is the person's (RNFormal), except that with the setting Fee_Acc_Insurance the
-- insurance lines (P117) go to the company account of the payslip's insurance branch and with Fee_Acc_Tax
-- the tax lines (P119) to that of the person's tax office (item 285 of the latest personnel record), as
-- RNCompany (null where the branch has none). The contractors': the debits of the vouchers not issued by payroll (BuildID 3) on the station and its wage
-- accounts. Reads with the caller's rights, so only the session's company's rows count.
DROP FUNCTION IF EXISTS dbo.Fun_Cos_ActualWageLines(integer, integer, integer, boolean);
CREATE FUNCTION dbo.Fun_Cos_ActualWageLines(p_company integer, p_period integer, p_station integer,
                                            p_contractors boolean)
RETURNS TABLE (UnitCode integer, PostCode integer, RNMoein integer, RNFormal integer, RNCompany integer,
               Amount numeric)
LANGUAGE sql STABLE SET search_path = dbo, Main, pg_temp AS $$
    WITH per AS (
        SELECT p.StartDate, p.EndDate FROM Tbl_Clr_StandardPeriod p WHERE p.Company = p_company AND p.RecNo = p_period),
    branches AS (
        SELECT coalesce(s.Fee_Acc_Insurance, 0) = 1 AS Insurance, coalesce(s.Fee_Acc_Tax, 0) = 1 AS Tax
          FROM Main.Tbl_SystemManager s WHERE s.Company = p_company),
    wage AS (
        SELECT DISTINCT b.RNMoein FROM Tbl_Cos_CostFactorsBehavior b
          JOIN Tbl_Acc_DefineTypeMoein t ON t.Company = b.Company AND t.RecNo = b.RNMoeinType
         WHERE b.Company = p_company AND b.RNPeriod = p_period AND b.RNStation = p_station AND t.Kind = 1),
    amounts AS (
        -- Payslip benefits (the fixed items of a time sheet on its shared row, item 0).
        SELECT f.PersonelCode, f.Year, f.Month, f.FiatCode, 1 AS Idx, i.Amount, 'P' || b.BehoofCode AS Latin,
               CASE WHEN st.FixCostProject = 1 THEN 0 ELSE b.BehoofCode END AS Item, f.CodeArmInsurance AS Arm
          FROM per, Tbl_Fee_MonthFee f
          JOIN Tbl_Fee_MonthFeeItems i ON i.Company = f.Company AND i.PersonelCode = f.PersonelCode
                                      AND i.Year = f.Year AND i.Month = f.Month AND i.OrderCode = 0
          JOIN Tbl_Fee_BehoofMaster b ON b.Company = f.Company AND 'P' || b.BehoofCode = i.ItemName
                                     AND b.AgentTypeIndex = 0
          CROSS JOIN LATERAL (SELECT d.SelectAccount, d.FixCostProject FROM Tbl_Fee_BehoofDetail d
                               WHERE d.Company = f.Company AND d.BehoofCode = b.BehoofCode
                                 AND d.EmployeeCode = f.EmployeeCode AND d.CodeInsurance = f.CodeInsurance
                               ORDER BY d.FromDate DESC NULLS LAST LIMIT 1) st
         WHERE f.Company = p_company AND f.OrderCode = 0 AND coalesce(f.ISFee, 0) = 1
           AND f.Year || '/' || lpad(f.Month::text, 2, '0') BETWEEN left(per.StartDate, 7) AND left(per.EndDate, 7)
           AND coalesce(i.Amount, 0) <> 0 AND st.SelectAccount = 1
        UNION ALL
        -- The year-end bonus, service-years and leave reserves of the months, on their own time sheets.
        SELECT r.PersonelCode, r.Year, r.Month, r.FiatCode,
               CASE r.Kind WHEN 3 THEN 2 WHEN 4 THEN 3 ELSE 4 END, r.Price,
               CASE r.Kind WHEN 3 THEN 'P255' WHEN 4 THEN 'P132' ELSE 'P136' END,
               CASE r.Kind WHEN 3 THEN 255 WHEN 4 THEN 132 ELSE 136 END, NULL::integer
          FROM per, dbo.Fun_Fee_PayrollRows(p_company, per.StartDate, per.EndDate) r
         WHERE r.Kind IN (3, 4, 6) AND r.Price <> 0),
    personnel AS (
        SELECT coalesce(x.UnitCode, 0) AS UnitCode, coalesce(x.PostCode, 0) AS PostCode, e.RNMoein,
               CASE WHEN NOT d.Branch THEN pe.RNFormal END AS RNFormal,
               CASE WHEN d.Branch AND a.Latin = 'P117'
                    THEN (SELECT ai.Acc_RNCompany FROM Tbl_Fee_DefineArmInsurance ai
                           WHERE ai.Company = p_company AND ai.CodeArm = a.Arm)
                    WHEN d.Branch
                    THEN (SELECT t.Acc_RNCompany FROM Main.Tbl_FormsObjectData o
                            JOIN Tbl_Fee_DefineArmTax t ON t.Company = o.Company AND t.CodeArm::text = btrim(o.Data)
                           WHERE o.Company = p_company AND o.RefBehoof = 285 AND o.RefRecNo = a.PersonelCode
                           ORDER BY o.RecGroup DESC LIMIT 1) END AS RNCompany,
               e.Amount
          FROM amounts a
          LEFT JOIN Tbl_Fee_DefinePersonel pe ON pe.Company = p_company AND pe.PersonelCode = a.PersonelCode
          CROSS JOIN LATERAL (SELECT coalesce(bool_or(a.Latin = 'P117' AND b.Insurance OR a.Latin = 'P119' AND b.Tax),
                                              false) AS Branch FROM branches b) d
          JOIN Tbl_Fee_FiatMaster x ON x.Company = p_company AND x.PersonelCode = a.PersonelCode
                                   AND x.FiatCode = a.FiatCode
          JOIN Tbl_Acc_DefineCostCenter cc ON cc.Company = p_company AND cc.RecNo = x.RNCostCenter
          CROSS JOIN LATERAL dbo.Fun_Fee_ExpenseLines(
              p_company, a.PersonelCode, a.Year, a.Month, a.Idx, a.Item, a.Amount, x.EmployeeCode, x.CodeInsurance,
              a.Latin, x.RNCostCenter, cc.IndexTypeCostCenter,
              (SELECT s.RNProject FROM Tbl_Fee_SettingFee s WHERE s.Company = p_company AND s.Year = a.Year)) e
         WHERE e.CC = p_station AND e.RNMoein IS NOT NULL),
    contractors AS (
        SELECT 0 AS UnitCode, 0 AS PostCode, d.RNMoein, NULL::integer, NULL::integer, coalesce(d.Debtor, 0) AS Amount
          FROM per, Acc.View_AllDocument d
         WHERE d.Company = p_company AND coalesce(d.BuildID, 0) <> 3 AND coalesce(d.DocumentStateNo, 0) <> 1
           AND d.DocumentDate BETWEEN per.StartDate AND per.EndDate AND d.RNCostcenter = p_station
           AND d.RNMoein IN (SELECT w.RNMoein FROM wage w))
    SELECT l.UnitCode, l.PostCode, l.RNMoein, l.RNFormal, l.RNCompany, sum(l.Amount)
      FROM (SELECT * FROM personnel WHERE NOT p_contractors UNION ALL SELECT * FROM contractors WHERE p_contractors) l
     GROUP BY l.UnitCode, l.PostCode, l.RNMoein, l.RNFormal, l.RNCompany
    HAVING sum(l.Amount) >= 1
     ORDER BY l.UnitCode, l.PostCode, l.RNMoein, l.RNFormal, l.RNCompany
$$;
GRANT EXECUTE ON FUNCTION dbo.Fun_Cos_ActualWageLines(integer, integer, integer, boolean) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Cos_ActualWageLines IS
    'The actual wage cost of a station and period per unit, post, account and detail account, from payslips or vouchers. Called by the salary cost window''s fetch.';
