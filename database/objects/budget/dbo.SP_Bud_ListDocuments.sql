-- The forecast rows of one selection (period, responsibility centre, forecast kind 1 sales, 2 purchases,
-- 3 salaries, 4 overheads, 5 resources, 6 uses, 7 share sales; budget kind and branch) per day of the
-- period, not yet issued as a
-- budget voucher (p_issued 1) or issued (2): one row per day and forecast row with the figures the forecast
-- voucher window shows, the reference number of its voucher (AdvertNo) and the voucher's key (DocRecNo,
-- when the user sees it). A sales row's Recieve is its instalments due that day (dbo.Fun_Bud_InstalmentDay);
-- a resource's or use's instalment due that day is a row of its own, issued on its own mark, beside its
-- row's figures: a resource's principal and interest in TotResource and ProfitResource, a use's amount in
-- ProfitPrice; salary days are summed per day, account and voucher, overhead days are one row per forecast row.
-- Read with the reader's own rights.
DROP FUNCTION IF EXISTS dbo.SP_Bud_ListDocuments(integer, integer, integer, integer, integer, integer, integer);
CREATE OR REPLACE FUNCTION dbo.SP_Bud_ListDocuments(p_company integer, p_period integer, p_centre integer,
                                                    p_kind integer, p_issued integer, p_budgetkind integer,
                                                    p_arm integer)
RETURNS TABLE (RecNo integer, PersianDate varchar, MonthNameFA varchar, DayNameFA varchar, CodeObject varchar,
               NameObject varchar, Name varchar, Qty numeric, Rate numeric, RialTax numeric, RialToll numeric,
               Discount numeric, Recovery numeric, NORecovery numeric, Blocked numeric, Recieve numeric,
               Tot numeric, ProfitPrice numeric, TotResource numeric, ProfitResource numeric, Value numeric, FeeSale numeric, PriceSale numeric,
               FeeName numeric, PriceName numeric, AdvertNo integer, DocRecNo integer, NameMoein varchar,
               CostFee numeric, PortionValue numeric, TotalCostFee numeric, FeeSalary numeric, Cost numeric,
               FeeOverHead numeric)
LANGUAGE plpgsql STABLE SET search_path = dbo, Main, pg_temp AS $$
#variable_conflict use_column
BEGIN
    RETURN QUERY
WITH rows AS (
    SELECT x.RNCalendar AS Day, o.CodeObject, o.NameObject, NULL::varchar AS Name, x.Qty, x.Rate, x.RialTax,
           x.RialToll, x.Discount, x.Recovery, x.NORecovery, x.Blocked,
           (SELECT sum(i.Value1) FROM Tbl_Bud_RecoveryInstallMents i
             WHERE i.Company = p_company AND i.Kind = 1 AND i.RecNoSale = s.RecNo AND i.RNPeriod = p_period
               AND i.RNCalendar = dbo.Fun_Bud_InstalmentDay(p_company, p_period, x.RNCalendar)) AS Recieve,
           NULL::numeric AS Tot, NULL::numeric AS ProfitPrice, NULL::numeric AS TotResource,
           NULL::numeric AS ProfitResource, NULL::numeric AS Value, NULL::numeric AS FeeSale,
           NULL::numeric AS FeeName, x.AdvertNo, NULL::varchar AS NameMoein, NULL::numeric AS CostFee,
           NULL::numeric AS PortionValue, NULL::numeric AS TotalCostFee, NULL::numeric AS FeeSalary,
           NULL::numeric AS Cost, NULL::numeric AS FeeOverHead
      FROM Tbl_Bud_SalObject s
      JOIN Tbl_Bud_SalObjectDetail x ON x.Company = s.Company AND x.RNSalObject = s.RecNo
      LEFT JOIN Sal.View_ObjectsAndServicesNew o
             ON o.Company = s.Company AND o.RecNo = s.RNObject AND o.KindOfService = s.KindOfService
     WHERE p_kind = 1 AND s.Company = p_company AND s.RefMaster = p_period AND s.RNCostCenter = p_centre
       AND s.BudgetKind = p_budgetkind AND coalesce(s.RNArm, 0) = coalesce(p_arm, 0)
       AND x.Qty IS NOT NULL AND x.Rate IS NOT NULL
    UNION ALL
    SELECT x.RNCalendar, o.CodeObject, o.NameObject, NULL, x.QtyBuy, x.RateBuy, x.RialTax, x.RialToll,
           x.DiscountBuy, x.Pay, x.NOPay, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, x.AdvertNo,
           NULL, NULL, NULL, NULL, NULL, NULL, NULL
      FROM Tbl_Bud_BuyObject s
      JOIN Tbl_Bud_BuyObjectDetail x ON x.Company = s.Company AND x.RNBuyObject = s.RecNo
      LEFT JOIN Tbl_Clr_DefineObject o ON o.Company = s.Company AND o.RecNo = s.RNObject
     WHERE p_kind = 2 AND s.Company = p_company AND s.RefMaster = p_period AND s.RNCostCenter = p_centre
       AND s.BudgetKind = p_budgetkind AND coalesce(s.RNArm, 0) = coalesce(p_arm, 0)
       AND x.QtyBuy IS NOT NULL AND x.RateBuy IS NOT NULL
    UNION ALL
    SELECT r.RNCalendar, NULL, NULL, d.Name, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, r.Tot,
           r.ProfitPrice, NULL, NULL, NULL, NULL, NULL, r.AdvertNo, NULL, NULL, NULL, NULL, NULL, NULL, NULL
      FROM Tbl_Bud_EstimateRecieveResource r
      JOIN Tbl_Bud_DefineResource d ON d.Company = r.Company AND d.RecNo = r.RNResource
     WHERE p_kind = 5 AND r.Company = p_company AND r.RNPeriod = p_period AND r.RNCostCenter = p_centre
       AND r.BudgetKind = p_budgetkind AND coalesce(r.RNArm, 0) = coalesce(p_arm, 0)
    UNION ALL
    SELECT i.RNCalendar, NULL, NULL, d.Name, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, r.Tot,
           r.ProfitPrice, i.Value1, i.Value2, NULL, NULL, NULL, i.AdvertNo, NULL, NULL, NULL, NULL, NULL, NULL,
           NULL
      FROM Tbl_Bud_EstimateRecieveResource r
      JOIN Tbl_Bud_DefineResource d ON d.Company = r.Company AND d.RecNo = r.RNResource
      JOIN Tbl_Bud_RecoveryInstallMents i ON i.Company = r.Company AND i.Kind = 2 AND i.RecNoResource = r.RecNo
     WHERE p_kind = 5 AND r.Company = p_company AND r.RNPeriod = p_period AND r.RNCostCenter = p_centre
       AND r.BudgetKind = p_budgetkind AND coalesce(r.RNArm, 0) = coalesce(p_arm, 0) AND i.RNPeriod = p_period
    UNION ALL
    SELECT r.RNCalendar, NULL, NULL, d.Name, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL,
           r.Tot - r.ProfitPrice, r.ProfitPrice, NULL, NULL, NULL, NULL, NULL, r.AdvertNo, NULL, NULL, NULL,
           NULL, NULL, NULL, NULL
      FROM Tbl_Bud_EstimateRecieveCosts r
      JOIN Tbl_Bud_DefineCosts d ON d.Company = r.Company AND d.RecNo = r.RNCosts
     WHERE p_kind = 6 AND r.Company = p_company AND r.RNPeriod = p_period AND r.RNCostCenter = p_centre
       AND r.BudgetKind = p_budgetkind AND coalesce(r.RNArm, 0) = coalesce(p_arm, 0)
    UNION ALL
    SELECT i.RNCalendar, NULL, NULL, d.Name, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, r.Tot,
           i.Value1, NULL, NULL, NULL, NULL, NULL, i.AdvertNo, NULL, NULL, NULL, NULL, NULL, NULL, NULL
      FROM Tbl_Bud_EstimateRecieveCosts r
      JOIN Tbl_Bud_DefineCosts d ON d.Company = r.Company AND d.RecNo = r.RNCosts
      JOIN Tbl_Bud_RecoveryInstallMents i ON i.Company = r.Company AND i.Kind = 3 AND i.RecNoCosts = r.RecNo
     WHERE p_kind = 6 AND r.Company = p_company AND r.RNPeriod = p_period AND r.RNCostCenter = p_centre
       AND r.BudgetKind = p_budgetkind AND coalesce(r.RNArm, 0) = coalesce(p_arm, 0) AND i.RNPeriod = p_period
    UNION ALL
    SELECT r.RNCalendar, NULL, NULL, d.Name, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL,
           NULL, NULL, r.Value, r.FeeSale, d.Fee, r.AdvertNo, NULL, NULL, NULL, NULL, NULL, NULL, NULL
      FROM Tbl_Bud_EstimateSaleStock r
      JOIN Tbl_Bud_DefineShareStock d ON d.Company = r.Company AND d.RecNo = r.RNStock
     WHERE p_kind = 7 AND r.Company = p_company AND r.RNPeriod = p_period AND r.RNCostCenter = p_centre
       AND r.BudgetKind = p_budgetkind AND coalesce(r.RNArm, 0) = coalesce(p_arm, 0)
    UNION ALL
    SELECT d.RNCalendar, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL,
           NULL, NULL, NULL, NULL, NULL, d.AdvertNo, max(m.NameMoein), sum(d.CostFee), sum(d.PortionValue),
           sum(d.TotalCostFee), sum(d.FeeSalary), NULL, NULL
      FROM Tbl_Bud_EstimateSalaryFee f
      JOIN Tbl_Bud_EstimateSalaryFeeDetail d ON d.Company = f.Company AND d.RefRecNo = f.RecNo
      LEFT JOIN Tbl_Bud_DefineMoein m ON m.Company = f.Company AND m.RecNo = f.RNMoein
     WHERE p_kind = 3 AND f.Company = p_company AND f.RNPeriod = p_period AND f.RNStation = p_centre
       AND f.BudgetKind = p_budgetkind AND coalesce(f.RNArm1, 0) = coalesce(p_arm, 0) AND d.CostFee IS NOT NULL
     GROUP BY d.RNCalendar, d.AdvertNo, f.RNMoein
    UNION ALL
    SELECT d.RNCalendar, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL,
           NULL, NULL, NULL, NULL, NULL, d.AdvertNo, m.NameMoein, NULL, NULL, NULL, NULL, d.Cost, d.FeeOverHead
      FROM Tbl_Bud_EstimateCostOverhead o
      JOIN Tbl_Bud_EstimateCostOverheadDetail d ON d.Company = o.Company AND d.RefRecNo = o.RecNo
      LEFT JOIN Tbl_Bud_DefineMoein m ON m.Company = o.Company AND m.RecNo = o.RNMoein
     WHERE p_kind = 4 AND o.Company = p_company AND o.RNPeriod = p_period AND o.RNStation = p_centre
       AND o.BudgetKind = p_budgetkind AND coalesce(o.RNArm1, 0) = coalesce(p_arm, 0) AND d.Cost IS NOT NULL)
SELECT c.Id, c.PersianDate::varchar, c.MonthNameFA::varchar, c.DayNameFA::varchar, w.CodeObject::varchar,
       w.NameObject::varchar, w.Name::varchar, w.Qty, w.Rate, w.RialTax, w.RialToll, w.Discount, w.Recovery,
       w.NORecovery, w.Blocked, w.Recieve, w.Tot, w.ProfitPrice, w.TotResource, w.ProfitResource, w.Value,
       w.FeeSale, w.Value * w.FeeSale, w.FeeName, w.Value * w.FeeName, w.AdvertNo, h.RecNo, w.NameMoein::varchar, w.CostFee, w.PortionValue,
       w.TotalCostFee, w.FeeSalary, w.Cost, w.FeeOverHead
  FROM rows w
  JOIN Tbl_Cos_Calendar c ON c.Company = p_company AND c.RNPeriod = p_period AND c.Id = w.Day
  LEFT JOIN Tbl_Clr_StandardPeriod p ON p.Company = p_company AND p.RecNo = p_period
  LEFT JOIN Tbl_Bud_HeadDocumentAccounting h
         ON h.Company = p_company AND h.FiscalYear = p.FiscalYear AND h.AdvertNo = w.AdvertNo
 WHERE CASE WHEN p_issued = 2 THEN w.AdvertNo IS NOT NULL ELSE w.AdvertNo IS NULL END
 ORDER BY c.PersianDate, c.Id, w.CodeObject, w.Name, w.NameMoein;
END $$;
GRANT EXECUTE ON FUNCTION dbo.SP_Bud_ListDocuments(integer, integer, integer, integer, integer, integer, integer)
    TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Bud_ListDocuments IS
    'The forecast rows of a selection per day, issued as budget vouchers or not. Called by the forecast voucher window.';
