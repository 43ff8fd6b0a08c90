-- Every payroll row of a company's fiscal year that a voucher posts, with the payroll document it belongs
-- to: kind (1 payslips, 2 a payment outside the work record, 3 bonus, 4 years-of-service reserve, 5
-- years-of-service buy-back beyond the reserve (IndexKind 2), 6 leave reserve, 7 leave buy-back at the end
-- of employment (IndexKind 3), 8 years-of-service buy-back at the end of employment (3), 9 years-of-service
-- buy-back paid with the month (1), 10 leave buy-back paid with the month (1)), payroll year and month, pay
-- date ('' for payslips), item (the payment's, else 0) and group value: with the company's grouping item
-- (setting FeeMember) the value of that item in the row's decree (for a payment, the person's decree in force
-- on its pay date), else '0'. A row's table (Tbl: F payslip, E payment, T bonus, Y years, V leave) and key
-- (PersonelCode, RowYear, RowMonth, RowIndex: order code, calculation type or IndexKind) name it; its
-- voucher reference and amounts come with it. The fiscal year holds a row by its payroll month, a payment
-- by its pay date. Read as the caller, with the payroll voucher's or the bank files' right (732, 710); the
-- definer callers pass their own company.
CREATE OR REPLACE FUNCTION dbo.Fun_Fee_PayrollRows(p_company integer, p_start varchar, p_end varchar)
RETURNS TABLE (Kind smallint, Year smallint, Month smallint, PayDate varchar, BehoofCode integer,
               FiatValue varchar, Tbl char(1), PersonelCode varchar, RowYear smallint, RowMonth smallint,
               RowIndex integer, AdvertNo integer, Price numeric, PriceTax numeric, Pay numeric, Saved numeric,
               FiatCode integer, EmployeeCode integer, CodeInsurance integer)
LANGUAGE sql STABLE SET search_path = dbo, Main, pg_temp AS $$
    WITH m AS (SELECT coalesce((SELECT s.FeeMember FROM Main.Tbl_SystemManager s WHERE s.Company = p_company
                                 ORDER BY s.FeeMember NULLS LAST LIMIT 1), 0) AS Member),
    -- The range's first and last payroll months as the payslips' month index holds them (a bound not
    -- written as a date bounds nothing), so that a range reads its months' payslips, not every month held.
    b AS (SELECT CASE WHEN p_start ~ '^[0-9]{4}/[0-9]{2}' THEN left(p_start, 4)::smallint ELSE -32768 END AS Y1,
                 CASE WHEN p_start ~ '^[0-9]{4}/[0-9]{2}' THEN substr(p_start, 6, 2)::smallint ELSE -32768 END AS M1,
                 CASE WHEN p_end ~ '^[0-9]{4}/[0-9]{2}' THEN left(p_end, 4)::smallint ELSE 32767 END AS Y2,
                 CASE WHEN p_end ~ '^[0-9]{4}/[0-9]{2}' THEN substr(p_end, 6, 2)::smallint ELSE 32767 END AS M2),
    r AS (
        SELECT 1::smallint AS Kind, f.Year, f.Month, ''::varchar AS PayDate, 0 AS BehoofCode, 'F'::char(1) AS Tbl,
               f.PersonelCode, f.Year AS RowYear, f.Month AS RowMonth, f.OrderCode::integer AS RowIndex,
               coalesce(f.AdvertNo, 0) AS AdvertNo, coalesce(f.SumAdd, 0) AS Price, coalesce(f.SumUnder, 0) AS PriceTax,
               coalesce(f.Pay, 0) AS Pay, 0::numeric AS Saved, f.FiatCode, f.EmployeeCode, f.CodeInsurance
          FROM Tbl_Fee_MonthFee f CROSS JOIN b
         WHERE f.Company = p_company AND f.OrderCode = 0 AND coalesce(f.ISFee, 0) = 1
           AND (f.Year, f.Month) >= (b.Y1, b.M1) AND (f.Year, f.Month) <= (b.Y2, b.M2)
           AND f.Year || '/' || lpad(f.Month::text, 2, '0') BETWEEN left(p_start, 7) AND left(p_end, 7)
        UNION ALL
        SELECT 2, h.Year::smallint, substr(h.PayDate, 6, 2)::smallint, h.PayDate, h.BehoofCode, 'E', d.PersonelCode,
               h.Year::smallint, substr(h.PayDate, 6, 2)::smallint, h.OrderCode, d.AdvertNo, d.Price, d.PriceTax, d.Pay,
               0, (SELECT x.FiatCode FROM Tbl_Fee_FiatMaster x WHERE x.Company = p_company
                      AND x.PersonelCode = d.PersonelCode AND x.ExecuteDate <= h.PayDate
                    ORDER BY x.ExecuteDate DESC, x.FiatCode DESC LIMIT 1),
               h.EmployeeCode, h.CodeInsurance
          FROM Tbl_Fee_HeaderExtendedPay h
          JOIN Tbl_Fee_DetailExtendedPay d ON d.Company = h.Company AND d.OrderCode = h.OrderCode
         WHERE h.Company = p_company AND h.PayDate BETWEEN p_start AND p_end
        UNION ALL
        SELECT 3, t.Year, t.Month, coalesce(t.PayDate, ''), 0, 'T', t.PersonelCode, t.Year, t.Month, t.CalculateType,
               coalesce(t.AdvertNo, 0), coalesce(t.Price, 0), coalesce(t.PriceTax, 0), coalesce(t.Pay, 0), 0,
               t.FiatCode, t.EmployeeCode, t.CodeInsurance
          FROM Tbl_Fee_BuyTide t
         WHERE t.Company = p_company AND coalesce(t.CalculateType, 0) <> 1
           AND t.Year || '/' || lpad(t.Month::text, 2, '0') BETWEEN left(p_start, 7) AND left(p_end, 7)
        UNION ALL
        SELECT CASE y.IndexKind WHEN 0 THEN 4 WHEN 1 THEN 9 WHEN 3 THEN 8 ELSE 5 END::smallint, y.Year, y.Month,
               coalesce(y.PayDate, ''), 0, 'Y', y.PersonelCode, y.Year, y.Month, y.IndexKind, coalesce(y.AdvertNo, 0),
               coalesce(y.Price, 0), coalesce(y.PriceTax, 0), coalesce(y.Pay, 0), coalesce(y.SaveYears, 0),
               y.FiatCode, y.EmployeeCode, y.CodeInsurance
          FROM Tbl_Fee_BuyYears y
         WHERE y.Company = p_company
           AND y.Year || '/' || lpad(y.Month::text, 2, '0') BETWEEN left(p_start, 7) AND left(p_end, 7)
        UNION ALL
        SELECT CASE v.IndexKind WHEN 0 THEN 6 WHEN 1 THEN 10 ELSE 7 END::smallint, v.Year, v.Month,
               coalesce(v.PayDate, ''), 0, 'V', v.PersonelCode, v.Year, v.Month, v.IndexKind, coalesce(v.AdvertNo, 0),
               coalesce(v.Price, 0), coalesce(v.PriceTax, 0), coalesce(v.Pay, 0), coalesce(v.SaveVacation, 0),
               v.FiatCode, v.EmployeeCode, v.CodeInsurance
          FROM Tbl_Fee_BuyVacation v
         WHERE v.Company = p_company AND v.IndexKind IN (0, 1, 3)
           AND v.Year || '/' || lpad(v.Month::text, 2, '0') BETWEEN left(p_start, 7) AND left(p_end, 7))
    SELECT r.Kind, r.Year, r.Month, r.PayDate, r.BehoofCode,
           CASE WHEN m.Member > 0
                THEN coalesce((SELECT fd.FiatValue FROM Tbl_Fee_FiatDetail fd WHERE fd.Company = p_company
                                  AND fd.PersonelCode = r.PersonelCode AND fd.FiatCode = r.FiatCode
                                  AND fd.BehoofCode = m.Member), '')
                ELSE '0' END::varchar,
           r.Tbl, r.PersonelCode, r.RowYear, r.RowMonth, r.RowIndex, r.AdvertNo, r.Price, r.PriceTax, r.Pay, r.Saved,
           r.FiatCode, r.EmployeeCode, r.CodeInsurance
      FROM r CROSS JOIN m
     WHERE Main.Fun_RequireAnyRight('{732, 710}')
$$;

COMMENT ON FUNCTION dbo.Fun_Fee_PayrollRows IS
    'The payroll rows of a fiscal year a voucher posts, each with its payroll document. For the payroll voucher list, build, write-back and take-back.';
