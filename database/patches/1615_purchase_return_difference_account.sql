-- The fixed warehouse role 17: the difference between a return to the supplier at its purchase's value
-- and the stock's average, which the return's correction row posts to. Companies that have their fixed
-- roles get it without an account (the default action gives it to the others).
INSERT INTO Tbl_Clr_DefineFixMoein (RecNo, Company, NameFix)
SELECT DISTINCT 17, f.Company, 'تفاوت بهای برگشت از خرید'
  FROM Tbl_Clr_DefineFixMoein f
ON CONFLICT (Company, RecNo) DO NOTHING;
