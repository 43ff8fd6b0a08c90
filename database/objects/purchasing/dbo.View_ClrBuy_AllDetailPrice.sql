-- The price rows of the purchase rows of dbo.View_ClrBuy_AllDocument, with the same Source and kind.
-- Read as the caller: a price row reaches only a user with its amounts right (the tables' row security).
CREATE OR REPLACE VIEW dbo.View_ClrBuy_AllDetailPrice WITH (security_invoker = true) AS
SELECT 2 AS KindOfService, p.RecNo, p.Company, p.RefRecNo, p.RecNoAdvert, p.IndexKind::integer AS IndexKind,
       p.Date, p.Tot, p.RateFactor, p.TotFactor, p.RialDiscount, p.CentDiscount, p.RialCentDiscount, p.Other,
       p.CostCarryGeneric, p.CostCarry, p.Prepayment, p.Tax, p.RialTax, p.Toll, p.RialToll, p.SumTot,
       p.Des::text AS Des, p.Priority, p.RNConsignor, p.RialDiscountGeneric, p.FactorNo, p.FactorDate,
       p.TotValuta, p.RefValuta, p.Valuta_Rate, p.SumTotValuta, 1 AS Source
  FROM dbo.Tbl_Buy_DetailPrice p
UNION ALL
SELECT coalesce(nullif(d.KindOfService, 0), 1), p.RecNo, p.Company, p.RefRecNo, NULL::integer,
       p.IndexKind::integer, p.Date, p.Tot, p.RateFactor, p.TotFactor, p.RialDiscount, p.CentDiscount,
       p.RialCentDiscount, p.Other, p.CostCarryGeneric, p.CostCarry, p.Prepayment, p.Tax, p.RialTax, p.Toll,
       p.RialToll, p.SumTot, p.Des::text, p.Priority, p.RNConsignor, p.RialDiscountGeneric, p.FactorNo,
       p.FactorDate, p.TotValuta, p.RefValuta, p.Valuta_Rate, p.SumTotValuta, 2
  FROM Tbl_Clr_DetailPrice p
  JOIN Tbl_Clr_DetailDocument d ON d.Company = p.Company AND d.DRecNo = p.RefRecNo;
GRANT SELECT ON dbo.View_ClrBuy_AllDetailPrice TO tarvanel_user;

COMMENT ON VIEW dbo.View_ClrBuy_AllDetailPrice IS
    'Price rows of service purchase and goods purchase invoice rows. Read by dbo.Fun_Buy_PerusalRows.';
