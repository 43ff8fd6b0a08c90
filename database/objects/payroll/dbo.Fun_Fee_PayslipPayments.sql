-- The payments outside the work record that a person's payslip of a month takes over, as one object for
-- dbo.Fun_Fee_PayslipInputs (amounts as decimal texts):
--   extended   {P<code>: {price, pay}} the payments of the employment type and insurance dated in the month,
--              summed per item (an item whose gross is 0 left out);
--   written    {P255 | P132 | P136: {price, pay}} the year-end bonus paid with the payslip (CalculateType 0)
--              and the years-of-service and leave buy-backs (IndexKind 1) of the type and month;
--   bonus      the month's bonus (P255, of the type only), its tax (P38) and exempt part (P129);
--   years, vacation  the month's years-of-service and leave buy-backs or reserves of kind 1 or 2 (P130 as
--              P132, P134 as P136 or P137).
-- Read with the caller's rights.
CREATE OR REPLACE FUNCTION dbo.Fun_Fee_PayslipPayments(p_company integer, p_person varchar, p_year integer,
                                                       p_month integer, p_employee integer, p_insurance integer)
RETURNS jsonb LANGUAGE sql STABLE AS $$
    SELECT jsonb_build_object(
        'extended', (SELECT coalesce(jsonb_object_agg(x.Item, jsonb_build_object('price', x.Price::text,
                                                                                  'pay', x.Pay::text)),
                                     '{}'::jsonb)
                       FROM (SELECT 'P' || h.BehoofCode AS Item, sum(d.Price) AS Price, sum(d.Pay) AS Pay
                               FROM Tbl_Fee_DetailExtendedPay d
                               JOIN Tbl_Fee_HeaderExtendedPay h ON h.Company = d.Company AND h.OrderCode = d.OrderCode
                              WHERE d.Company = p_company AND d.PersonelCode = p_person AND h.Year = p_year
                                AND h.EmployeeCode = p_employee AND h.CodeInsurance = p_insurance
                                AND left(h.PayDate, 7) = p_year || '/' || lpad(p_month::text, 2, '0')
                              GROUP BY h.BehoofCode
                             HAVING sum(d.Price) <> 0) x),
        'written', (SELECT coalesce(jsonb_object_agg(w.Item, jsonb_build_object('price', w.Price::text,
                                                                                 'pay', w.Pay::text)),
                                    '{}'::jsonb)
                      FROM (SELECT 'P255' AS Item, sum(t.Price) AS Price, sum(t.Pay) AS Pay FROM Tbl_Fee_BuyTide t
                             WHERE t.Company = p_company AND t.PersonelCode = p_person AND t.Year = p_year
                               AND t.Month = p_month AND t.EmployeeCode = p_employee AND t.CalculateType = 0
                            UNION ALL
                            SELECT 'P132', sum(y.Price), sum(y.Pay) FROM Tbl_Fee_BuyYears y
                             WHERE y.Company = p_company AND y.PersonelCode = p_person AND y.Year = p_year
                               AND y.Month = p_month AND y.EmployeeCode = p_employee AND y.IndexKind = 1
                            UNION ALL
                            SELECT 'P136', sum(v.Price), sum(v.Pay) FROM Tbl_Fee_BuyVacation v
                             WHERE v.Company = p_company AND v.PersonelCode = p_person AND v.Year = p_year
                               AND v.Month = p_month AND v.EmployeeCode = p_employee AND v.IndexKind = 1) w
                     WHERE coalesce(w.Price, 0) <> 0),
        'bonus', (SELECT jsonb_build_object('price', CASE WHEN t.EmployeeCode = p_employee THEN t.Price::text END,
                                            'tax', t.PriceTax::text, 'exemption', t.Exemption::text)
                    FROM Tbl_Fee_BuyTide t
                   WHERE t.Company = p_company AND t.PersonelCode = p_person AND t.Year = p_year
                     AND t.Month = p_month),
        'years', (SELECT sum(y.Price)::text FROM Tbl_Fee_BuyYears y
                   WHERE y.Company = p_company AND y.PersonelCode = p_person AND y.Year = p_year
                     AND y.Month = p_month AND y.IndexKind IN (1, 2)),
        'vacation', (SELECT sum(v.Price)::text FROM Tbl_Fee_BuyVacation v
                      WHERE v.Company = p_company AND v.PersonelCode = p_person AND v.Year = p_year
                        AND v.Month = p_month AND v.IndexKind IN (1, 2)))
$$;
REVOKE ALL ON FUNCTION dbo.Fun_Fee_PayslipPayments(integer, varchar, integer, integer, integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Fee_PayslipPayments(integer, varchar, integer, integer, integer, integer)
    TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Fee_PayslipPayments IS
    'The payments outside the work record a person''s payslip of a month takes over. Read by dbo.Fun_Fee_PayslipInputs.';
