-- The taxed pay of a company's months from..to of a year, one row a source: the regular payslips of
-- employment types the year's tax tables name (pay SumIncome, exemption P256, tax P119), the year-end
-- bonus paid at the end of activity (CalculateType 2: Price, Exemption, PriceTax), and the years-of-service
-- and leave buy-backs at the end of activity (IndexKind 3: Price, PriceTax) of persons without a work
-- record that month, and the leavers on the month's insurance list only (no pay; counted among the staff).
-- Source 1 to 5 in that order.
CREATE OR REPLACE FUNCTION dbo.Fun_Fee_TaxMonthRows(p_company integer, p_year integer, p_from integer, p_to integer)
RETURNS TABLE (PersonelCode varchar, Month integer, Source integer, EmployeeCode integer, FiatCode integer,
               Pay numeric, Exemption numeric, Tax numeric)
LANGUAGE sql STABLE AS $$
    SELECT f.PersonelCode, f.Month, 1, f.EmployeeCode, f.FiatCode, coalesce(f.SumIncome, 0), coalesce(x.P256, 0),
           coalesce(x.P119, 0)
      FROM Tbl_Fee_MonthFee f
      -- The months' exemptions and taxes read once by the month index and joined, not looked up for each
      -- payslip (a look-up by name on a company the statistics have not seen read the whole month).
      LEFT JOIN (SELECT i.PersonelCode, i.Month, max(i.Amount) FILTER (WHERE i.ItemName = 'P256') AS P256,
                        max(i.Amount) FILTER (WHERE i.ItemName = 'P119') AS P119
                   FROM Tbl_Fee_MonthFeeItems i
                  WHERE i.Company = p_company AND i.Year = p_year AND i.Month BETWEEN p_from AND p_to
                    AND i.OrderCode = 0 AND (i.ItemName IN ('P256', 'P119')) IS TRUE
                  GROUP BY i.PersonelCode, i.Month) x ON x.PersonelCode = f.PersonelCode AND x.Month = f.Month
     WHERE f.Company = p_company AND f.Year = p_year AND f.Month BETWEEN p_from AND p_to AND f.OrderCode = 0
       AND EXISTS (SELECT 1 FROM Tbl_Fee_HeaderTax h
                    WHERE h.Company = f.Company AND h.Year = f.Year AND h.EmployeeCode = f.EmployeeCode)
    UNION ALL
    SELECT b.PersonelCode, b.Month, 2, b.EmployeeCode, b.FiatCode, b.Price, b.Exemption, b.PriceTax
      FROM Tbl_Fee_BuyTide b
     WHERE b.Company = p_company AND b.Year = p_year AND b.Month BETWEEN p_from AND p_to AND b.CalculateType = 2
    UNION ALL
    SELECT y.PersonelCode, y.Month, y.Source, y.EmployeeCode, y.FiatCode, y.Price, 0, y.PriceTax
      FROM (SELECT Company, PersonelCode, Year, Month, IndexKind, EmployeeCode, FiatCode, Price, PriceTax, 3 AS Source
              FROM Tbl_Fee_BuyYears
            UNION ALL
            SELECT Company, PersonelCode, Year, Month, IndexKind, EmployeeCode, FiatCode, Price, PriceTax, 4
              FROM Tbl_Fee_BuyVacation) y
     WHERE y.Company = p_company AND y.Year = p_year AND y.Month BETWEEN p_from AND p_to AND y.IndexKind = 3
       AND NOT EXISTS (SELECT 1 FROM Tbl_Fee_MonthInfo m WHERE m.Company = y.Company AND m.PersonelCode = y.PersonelCode
                          AND m.Year = y.Year AND m.Month = y.Month)
    UNION ALL
    SELECT l.PersonelCode, l.Month, 5, l.EmployeeCode, l.FiatCode, 0, 0, 0
      FROM dbo.Fun_Fee_TaxLeavers(p_company, p_year, p_from, p_to) l
     WHERE EXISTS (SELECT 1 FROM Tbl_Fee_HeaderTax h
                    WHERE h.Company = p_company AND h.Year = p_year AND h.EmployeeCode = l.EmployeeCode)
$$;
GRANT EXECUTE ON FUNCTION dbo.Fun_Fee_TaxMonthRows(integer, integer, integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Fee_TaxMonthRows IS
    'The taxed pay, exemption and tax of a company''s months, a row a payslip, bonus or buy-back. Read by dbo.Fun_Fee_TaxSummaryFigures.';
