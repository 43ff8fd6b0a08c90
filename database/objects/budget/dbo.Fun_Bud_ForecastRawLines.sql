-- The unissued forecast rows of the days p_days of one selection (period, responsibility centre, forecast
-- kind, budget kind, branch) as the voucher lines they book, one row per amount and account: Src names the
-- source (1 a sales day, 2 a purchase day, 3 an instalment, 5 a resource, 6 a use, 7 a share sale, 8 a
-- salary day, 9 an overhead day) and
-- SrcKey its key; Factor 0 a main amount, 1 an increasing factor (tax, levies, interest), 2 a decreasing one
-- (discount, bad debts). RNMoein is null where the posting accounts name no account.
--   Sales: the sale (goods or services account) credited, tax and levies credited; received, instalments, bad
--   debts and discount debited (a day without its collection split is all received); the instalments due
--   on the day received against the instalments account.
--   Purchases: inventory, tax and levies debited; cash and instalments credited (a day without its payment
--   split all cash); the instalments due on the day paid from cash.
--   Resources: the amount and the interest, each on its debit and credit account; an instalment due on the
--   day repays its principal and its interest from the resource's cash account (debited to the
--   instalment's repayment accounts, else to the resource's credit accounts).
--   Uses: the cash part and the instalment part, each credited to its account against its counterpart; an
--   instalment due on the day paid from the cash part's account against the instalment part's.
--   Share sales: the sale debited, the share's nominal amount credited to the share's Moein, the premium
--   credited (a discount debited) to the premium account.
--   Salaries and overheads: the day's cost debited to the line's account and credited to its counter account
--   (the station is the centre; a line's account stands for the item).
-- Sales and purchase accounts come from the posting accounts of the period (else of its parent period) that
-- cover the item itself, else its group. Instalment days follow dbo.Fun_Bud_InstalmentDay.
CREATE OR REPLACE FUNCTION dbo.Fun_Bud_ForecastRawLines(p_company integer, p_period integer, p_centre integer,
                                                        p_kind integer, p_budgetkind integer, p_arm integer,
                                                        p_days integer[])
RETURNS TABLE (Src smallint, SrcKey integer, RNCalendar integer, RNObject integer, NameObject varchar,
               Factor smallint, Caption varchar, RNMoein integer, StateFormal smallint, RNFormal integer,
               Debtor numeric, Creditor numeric)
LANGUAGE plpgsql STABLE SET search_path = dbo, Main, pg_temp AS $$
#variable_conflict use_column
BEGIN
    RETURN QUERY
WITH parent AS (
    SELECT coalesce((SELECT p.Parent FROM Tbl_Clr_StandardPeriod p WHERE p.Company = p_company AND p.RecNo = p_period),
                    0) AS Parent),
dues AS (
    SELECT DISTINCT dbo.Fun_Bud_InstalmentDay(p_company, p_period, d) AS Day FROM unnest(p_days) d),
sales AS (
    SELECT s.RecNo, s.KindOfService, s.RNObject, s.RNFormal, s.StateFormal, o.NameObject, a.*
      FROM Tbl_Bud_SalObject s
      LEFT JOIN Sal.View_ObjectsAndServicesNew o
             ON o.Company = s.Company AND o.RecNo = s.RNObject AND o.KindOfService = s.KindOfService
      LEFT JOIN LATERAL (
          SELECT b.Sal_DRNMoein1, b.Sal_DRNMoein2, b.Sal_DRNMoein3, b.Sal_DRNMoein4, b.Sal_CRNMoein1,
                 b.Sal_CRNMoein2, b.Sal_CRNMoein4, b.Sal_CRNMoein5
            FROM Tbl_Bud_BudgetMoeinAccount b
            JOIN Tbl_Bud_CellarKindMoein c ON c.Company = b.Company AND c.RefRecNo = b.RecNo
           WHERE b.Company = s.Company AND b.RNPeriod IN (p_period, (SELECT Parent FROM parent))
             AND c.KindOfService = s.KindOfService
             AND (c.RNObject = s.RNObject
                  OR c.RNGroup = (SELECT g.RNGroup FROM Tbl_Clr_GroupObject g
                                   WHERE g.Company = s.Company AND g.RNObject = s.RNObject))
           ORDER BY b.RNPeriod = p_period DESC, c.RNObject IS NOT NULL DESC, b.RecNo
           LIMIT 1) a ON true
     WHERE p_kind = 1 AND s.Company = p_company AND s.RefMaster = p_period AND s.RNCostCenter = p_centre
       AND s.BudgetKind = p_budgetkind AND coalesce(s.RNArm, 0) = coalesce(p_arm, 0)),
buys AS (
    SELECT s.RecNo, s.RNObject, s.RNFormal, s.StateFormal, o.NameObject, a.*
      FROM Tbl_Bud_BuyObject s
      LEFT JOIN Tbl_Clr_DefineObject o ON o.Company = s.Company AND o.RecNo = s.RNObject
      LEFT JOIN LATERAL (
          SELECT b.Buy_DRNMoein1, b.Buy_DRNMoein2, b.Buy_DRNMoein4, b.Buy_CRNMoein1, b.Buy_CRNMoein2
            FROM Tbl_Bud_BudgetMoeinAccount b
            JOIN Tbl_Bud_CellarKindMoein c ON c.Company = b.Company AND c.RefRecNo = b.RecNo
           WHERE b.Company = s.Company AND b.RNPeriod IN (p_period, (SELECT Parent FROM parent))
             AND c.KindOfService = 1
             AND (c.RNObject = s.RNObject
                  OR c.RNGroup = (SELECT g.RNGroup FROM Tbl_Clr_GroupObject g
                                   WHERE g.Company = s.Company AND g.RNObject = s.RNObject))
           ORDER BY b.RNPeriod = p_period DESC, c.RNObject IS NOT NULL DESC, b.RecNo
           LIMIT 1) a ON true
     WHERE p_kind = 2 AND s.Company = p_company AND s.RefMaster = p_period AND s.RNCostCenter = p_centre
       AND s.BudgetKind = p_budgetkind AND coalesce(s.RNArm, 0) = coalesce(p_arm, 0))
SELECT 1::smallint, x.DRecNo, x.RNCalendar, s.RNObject, s.NameObject::varchar, v.Factor::smallint, v.Caption::varchar,
       v.Moein, s.StateFormal, s.RNFormal, v.D, v.C
  FROM sales s
  JOIN Tbl_Bud_SalObjectDetail x ON x.Company = p_company AND x.RNSalObject = s.RecNo
  CROSS JOIN LATERAL (
      SELECT x.Qty * x.Rate AS Gross, coalesce(x.RialTax, 0) AS Tax, coalesce(x.RialToll, 0) AS Toll,
             coalesce(x.Discount, 0) AS Discount,
             CASE WHEN x.Recovery IS NULL AND x.Blocked IS NULL AND x.NORecovery IS NULL
                  THEN x.Qty * x.Rate + coalesce(x.RialTax, 0) + coalesce(x.RialToll, 0) - coalesce(x.Discount, 0)
                  ELSE coalesce(x.Recovery, 0) END AS Cash,
             coalesce(x.Blocked, 0) AS Blocked, coalesce(x.NORecovery, 0) AS Deferred) m
  CROSS JOIN LATERAL (VALUES
      (0, 'فروش', CASE s.KindOfService WHEN 1 THEN s.Sal_CRNMoein1 ELSE s.Sal_CRNMoein2 END, 0::numeric, m.Gross),
      (1, 'مالیات بر ارزش افزوده فروش', s.Sal_CRNMoein5, 0, m.Tax),
      (1, 'عوارض بر ارزش افزوده فروش', s.Sal_CRNMoein4, 0, m.Toll),
      (0, 'دریافتی فروش', s.Sal_DRNMoein1, m.Cash, 0),
      (0, 'اقساط فروش', s.Sal_DRNMoein4, m.Deferred, 0),
      (2, 'مطالبات لاوصول فروش', s.Sal_DRNMoein3, m.Blocked, 0),
      (2, 'تخفیف فروش', s.Sal_DRNMoein2, m.Discount, 0)) v(Factor, Caption, Moein, D, C)
 WHERE x.RNCalendar = ANY (p_days) AND x.AdvertNo IS NULL AND x.Qty IS NOT NULL AND x.Rate IS NOT NULL
   AND v.D + v.C <> 0
UNION ALL
SELECT 3::smallint, i.RecNo, i.RNCalendar, s.RNObject, s.NameObject::varchar, 0::smallint, v.Caption::varchar, v.Moein,
       s.StateFormal, s.RNFormal, v.D, v.C
  FROM sales s
  JOIN Tbl_Bud_RecoveryInstallMents i ON i.Company = p_company AND i.Kind = 1 AND i.RecNoSale = s.RecNo
  CROSS JOIN LATERAL (VALUES
      ('وصول اقساط فروش', s.Sal_DRNMoein1, coalesce(i.Value1, 0), 0::numeric),
      ('وصول اقساط فروش', coalesce(i.RNMoein1, s.Sal_DRNMoein4), 0, coalesce(i.Value1, 0))) v(Caption, Moein, D, C)
 WHERE i.RNPeriod = p_period AND i.RNCalendar IN (SELECT Day FROM dues) AND i.AdvertNo IS NULL AND v.D + v.C <> 0
UNION ALL
SELECT 2::smallint, x.DRecNo, x.RNCalendar, s.RNObject, s.NameObject::varchar, v.Factor::smallint, v.Caption::varchar,
       v.Moein, s.StateFormal, s.RNFormal, v.D, v.C
  FROM buys s
  JOIN Tbl_Bud_BuyObjectDetail x ON x.Company = p_company AND x.RNBuyObject = s.RecNo
  CROSS JOIN LATERAL (
      SELECT x.QtyBuy * x.RateBuy AS Gross, coalesce(x.RialTax, 0) AS Tax, coalesce(x.RialToll, 0) AS Toll,
             CASE WHEN x.Pay IS NULL AND x.NOPay IS NULL
                  THEN x.QtyBuy * x.RateBuy + coalesce(x.RialTax, 0) + coalesce(x.RialToll, 0)
                  ELSE coalesce(x.Pay, 0) END AS Cash,
             coalesce(x.NOPay, 0) AS Deferred) m
  CROSS JOIN LATERAL (VALUES
      (0, 'خرید', s.Buy_DRNMoein4, m.Gross, 0::numeric),
      (1, 'مالیات بر ارزش افزوده خرید', s.Buy_DRNMoein1, m.Tax, 0),
      (1, 'عوارض بر ارزش افزوده خرید', s.Buy_DRNMoein2, m.Toll, 0),
      (0, 'پرداخت نقد خرید', s.Buy_CRNMoein1, 0, m.Cash),
      (0, 'اقساط خرید', s.Buy_CRNMoein2, 0, m.Deferred)) v(Factor, Caption, Moein, D, C)
 WHERE x.RNCalendar = ANY (p_days) AND x.AdvertNo IS NULL AND x.QtyBuy IS NOT NULL AND x.RateBuy IS NOT NULL
   AND v.D + v.C <> 0
UNION ALL
SELECT 3::smallint, i.RecNo, i.RNCalendar, s.RNObject, s.NameObject::varchar, 0::smallint, v.Caption::varchar, v.Moein,
       s.StateFormal, s.RNFormal, v.D, v.C
  FROM buys s
  JOIN Tbl_Bud_RecoveryInstallMents i ON i.Company = p_company AND i.Kind = 4 AND i.RecNoBuy = s.RecNo
  CROSS JOIN LATERAL (VALUES
      ('پرداخت اقساط خرید', coalesce(i.RNMoein1, s.Buy_CRNMoein2), coalesce(i.Value1, 0), 0::numeric),
      ('پرداخت اقساط خرید', s.Buy_CRNMoein1, 0, coalesce(i.Value1, 0))) v(Caption, Moein, D, C)
 WHERE i.RNPeriod = p_period AND i.RNCalendar IN (SELECT Day FROM dues) AND i.AdvertNo IS NULL AND v.D + v.C <> 0
UNION ALL
SELECT 5::smallint, r.RecNo, r.RNCalendar, r.RNResource, d.Name::varchar, v.Factor::smallint, v.Caption::varchar,
       v.Moein, r.StateFormal, r.RNFormal, v.D, v.C
  FROM Tbl_Bud_EstimateRecieveResource r
  JOIN Tbl_Bud_DefineResource d ON d.Company = r.Company AND d.RecNo = r.RNResource
  CROSS JOIN LATERAL (VALUES
      (0, 'دریافت منابع', r.RNMoein, r.Tot, 0::numeric),
      (0, 'دریافت منابع', r.RNMoeinCreditor, 0, r.Tot),
      (1, 'بهره منابع', r.RNMoein1, r.ProfitPrice, 0),
      (1, 'بهره منابع', r.RNMoeinCreditor1, 0, r.ProfitPrice)) v(Factor, Caption, Moein, D, C)
 WHERE p_kind = 5 AND r.Company = p_company AND r.RNPeriod = p_period AND r.RNCostCenter = p_centre
   AND r.BudgetKind = p_budgetkind AND coalesce(r.RNArm, 0) = coalesce(p_arm, 0) AND r.RNCalendar = ANY (p_days)
   AND r.AdvertNo IS NULL AND v.D + v.C <> 0
UNION ALL
SELECT 3::smallint, i.RecNo, i.RNCalendar, r.RNResource, d.Name::varchar, v.Factor::smallint, v.Caption::varchar,
       v.Moein, r.StateFormal, r.RNFormal, v.D, v.C
  FROM Tbl_Bud_EstimateRecieveResource r
  JOIN Tbl_Bud_DefineResource d ON d.Company = r.Company AND d.RecNo = r.RNResource
  JOIN Tbl_Bud_RecoveryInstallMents i ON i.Company = r.Company AND i.Kind = 2 AND i.RecNoResource = r.RecNo
  CROSS JOIN LATERAL (VALUES
      (0, 'بازپرداخت اصل اقساط منابع', coalesce(i.RNMoein1, r.RNMoeinCreditor), coalesce(i.Value1, 0), 0::numeric),
      (0, 'بازپرداخت اصل اقساط منابع', r.RNMoein, 0, coalesce(i.Value1, 0)),
      (1, 'بازپرداخت بهره اقساط منابع', coalesce(i.RNMoein2, r.RNMoeinCreditor1), coalesce(i.Value2, 0), 0),
      (1, 'بازپرداخت بهره اقساط منابع', r.RNMoein, 0, coalesce(i.Value2, 0))) v(Factor, Caption, Moein, D, C)
 WHERE p_kind = 5 AND r.Company = p_company AND r.RNPeriod = p_period AND r.RNCostCenter = p_centre
   AND r.BudgetKind = p_budgetkind AND coalesce(r.RNArm, 0) = coalesce(p_arm, 0) AND i.RNPeriod = p_period
   AND i.RNCalendar IN (SELECT Day FROM dues) AND i.AdvertNo IS NULL AND v.D + v.C <> 0
UNION ALL
SELECT 3::smallint, i.RecNo, i.RNCalendar, r.RNCosts, d.Name::varchar, 0::smallint, v.Caption::varchar, v.Moein,
       r.StateFormal, r.RNFormal, v.D, v.C
  FROM Tbl_Bud_EstimateRecieveCosts r
  JOIN Tbl_Bud_DefineCosts d ON d.Company = r.Company AND d.RecNo = r.RNCosts
  JOIN Tbl_Bud_RecoveryInstallMents i ON i.Company = r.Company AND i.Kind = 3 AND i.RecNoCosts = r.RecNo
  CROSS JOIN LATERAL (VALUES
      ('پرداخت اقساط مصارف', r.RNMoein1, coalesce(i.Value1, 0), 0::numeric),
      ('پرداخت اقساط مصارف', r.RNMoein, 0, coalesce(i.Value1, 0))) v(Caption, Moein, D, C)
 WHERE p_kind = 6 AND r.Company = p_company AND r.RNPeriod = p_period AND r.RNCostCenter = p_centre
   AND r.BudgetKind = p_budgetkind AND coalesce(r.RNArm, 0) = coalesce(p_arm, 0) AND i.RNPeriod = p_period
   AND i.RNCalendar IN (SELECT Day FROM dues) AND i.AdvertNo IS NULL AND v.D + v.C <> 0
UNION ALL
SELECT 6::smallint, r.RecNo, r.RNCalendar, r.RNCosts, d.Name::varchar, 0::smallint, v.Caption::varchar, v.Moein,
       r.StateFormal, r.RNFormal, v.D, v.C
  FROM Tbl_Bud_EstimateRecieveCosts r
  JOIN Tbl_Bud_DefineCosts d ON d.Company = r.Company AND d.RecNo = r.RNCosts
  CROSS JOIN LATERAL (VALUES
      ('مصارف نقد', r.RNMoeinProfit, r.Tot - r.ProfitPrice, 0::numeric),
      ('مصارف نقد', r.RNMoein, 0, r.Tot - r.ProfitPrice),
      ('مصارف اقساط', r.RNMoeinProfit1, r.ProfitPrice, 0),
      ('مصارف اقساط', r.RNMoein1, 0, r.ProfitPrice)) v(Caption, Moein, D, C)
 WHERE p_kind = 6 AND r.Company = p_company AND r.RNPeriod = p_period AND r.RNCostCenter = p_centre
   AND r.BudgetKind = p_budgetkind AND coalesce(r.RNArm, 0) = coalesce(p_arm, 0) AND r.RNCalendar = ANY (p_days)
   AND r.AdvertNo IS NULL AND v.D + v.C <> 0
UNION ALL
SELECT 7::smallint, r.RecNo, r.RNCalendar, r.RNStock, d.Name::varchar, v.Factor::smallint, v.Caption::varchar,
       v.Moein, r.StateFormal, r.RNFormal, v.D, v.C
  FROM Tbl_Bud_EstimateSaleStock r
  JOIN Tbl_Bud_DefineShareStock d ON d.Company = r.Company AND d.RecNo = r.RNStock
  CROSS JOIN LATERAL (SELECT r.Value * r.FeeSale AS Sale, r.Value * d.Fee AS Nominal) m
  CROSS JOIN LATERAL (VALUES
      (0, 'فروش سهام', r.RNMoein, m.Sale, 0::numeric),
      (0, 'مبلغ اسمی سهام', d.RNMoein, 0, m.Nominal),
      (1, 'صرف سهام', r.RNMoein1, 0, greatest(m.Sale - m.Nominal, 0)),
      (2, 'کسر سهام', r.RNMoein1, greatest(m.Nominal - m.Sale, 0), 0)) v(Factor, Caption, Moein, D, C)
 WHERE p_kind = 7 AND r.Company = p_company AND r.RNPeriod = p_period AND r.RNCostCenter = p_centre
   AND r.BudgetKind = p_budgetkind AND coalesce(r.RNArm, 0) = coalesce(p_arm, 0) AND r.RNCalendar = ANY (p_days)
   AND r.AdvertNo IS NULL AND v.D + v.C <> 0
UNION ALL
SELECT c.Src::smallint, c.Id, c.RNCalendar, c.RNMoein, m.NameMoein::varchar, 0::smallint, c.Caption::varchar,
       v.Moein, NULL::smallint, NULL::integer, v.D, v.C
  FROM (SELECT 8 AS Src, 'هزینه حقوق و دستمزد' AS Caption, d.Id, d.RNCalendar, f.RNMoein, f.RNDebMoein AS Counter,
               coalesce(d.FeeSalary, 0) AS Amount
          FROM Tbl_Bud_EstimateSalaryFee f
          JOIN Tbl_Bud_EstimateSalaryFeeDetail d ON d.Company = f.Company AND d.RefRecNo = f.RecNo
         WHERE p_kind = 3 AND f.Company = p_company AND f.RNPeriod = p_period AND f.RNStation = p_centre
           AND f.BudgetKind = p_budgetkind AND coalesce(f.RNArm1, 0) = coalesce(p_arm, 0)
           AND d.RNCalendar = ANY (p_days) AND d.AdvertNo IS NULL AND d.CostFee IS NOT NULL
        UNION ALL
        SELECT 9, 'هزینه سربار', d.Id, d.RNCalendar, o.RNMoein, o.RNMoein1, coalesce(d.Cost, 0)
          FROM Tbl_Bud_EstimateCostOverhead o
          JOIN Tbl_Bud_EstimateCostOverheadDetail d ON d.Company = o.Company AND d.RefRecNo = o.RecNo
         WHERE p_kind = 4 AND o.Company = p_company AND o.RNPeriod = p_period AND o.RNStation = p_centre
           AND o.BudgetKind = p_budgetkind AND coalesce(o.RNArm1, 0) = coalesce(p_arm, 0)
           AND d.RNCalendar = ANY (p_days) AND d.AdvertNo IS NULL AND d.Cost IS NOT NULL) c
  LEFT JOIN Tbl_Bud_DefineMoein m ON m.Company = p_company AND m.RecNo = c.RNMoein
  CROSS JOIN LATERAL (VALUES (c.RNMoein, c.Amount, 0::numeric), (c.Counter, 0, c.Amount)) v(Moein, D, C)
 WHERE v.D + v.C <> 0;
END $$;
GRANT EXECUTE ON FUNCTION dbo.Fun_Bud_ForecastRawLines(integer, integer, integer, integer, integer, integer, integer[])
    TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Bud_ForecastRawLines IS
    'The unissued forecast rows of chosen days as the budget voucher amounts they book. Called by dbo.SP_Bud_ForecastDocumentLines and dbo.SP_Bud_IssueForecastDocument.';
