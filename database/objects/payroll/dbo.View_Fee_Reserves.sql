-- The bonus, years-of-service and leave rows in one layout, for the checks of their writers and the
-- payment-method report: Kind 'Tide', 'Years' or 'Vacation'; IndexKind the bonus's calculation type or
-- the reserve (0) and buy-back kinds; Days and Saved the row's days and the reserve it carries. Read with
-- the caller's rights.
CREATE OR REPLACE VIEW dbo.View_Fee_Reserves WITH (security_invoker = true) AS
SELECT 'Tide'::varchar AS Kind, Company, PersonelCode, Year, Month, CalculateType AS IndexKind, BuyTide AS Days,
       0::numeric AS Saved, Price, PriceTax, Pay, ContainTax, Exemption, CentTax, TaxTable, AdvertNo, FiatCode,
       EmployeeCode, CodeInsurance, PayDate, PayType
  FROM Tbl_Fee_BuyTide
UNION ALL
SELECT 'Years', Company, PersonelCode, Year, Month, IndexKind, BuyYears, SaveYears, Price, PriceTax, Pay, 0, 0,
       CentTax, TaxTable, AdvertNo, FiatCode, EmployeeCode, CodeInsurance, PayDate, PayType
  FROM Tbl_Fee_BuyYears
UNION ALL
SELECT 'Vacation', Company, PersonelCode, Year, Month, IndexKind, BuyVacation, SaveVacation, Price, PriceTax, Pay,
       0, 0, CentTax, TaxTable, AdvertNo, FiatCode, EmployeeCode, CodeInsurance, PayDate, PayType
  FROM Tbl_Fee_BuyVacation;
GRANT SELECT ON dbo.View_Fee_Reserves TO tarvanel_user;
