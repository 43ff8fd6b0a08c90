-- What a bonus (item 107), years (130) or leave (134) window computes by for a month, employment type and
-- insurance: the item's token list in force on the pay date (the bonus's FormulList, the others'
-- FormulMerge; empty when the item is off or has none), the days of the type's work calendar of the year
-- (dayYear), its working minutes of a day (minutesDay) and the insurance's minimum wage of the year
-- (minFee; null when none). Read with the caller's rights.
CREATE OR REPLACE FUNCTION dbo.Fun_Fee_ReserveSettings(p_company integer, p_item integer, p_employee integer,
                                                       p_insurance integer, p_year integer, p_paydate varchar)
RETURNS jsonb LANGUAGE plpgsql STABLE AS $$
BEGIN
    RETURN jsonb_build_object(
        'formula', (SELECT CASE WHEN p_item = 107 THEN d.FormulList ELSE d.FormulMerge END
                      FROM Tbl_Fee_BehoofDetail d
                     WHERE d.Company = p_company AND d.BehoofCode = p_item AND d.EmployeeCode = p_employee
                       AND d.CodeInsurance = p_insurance AND d.FromDate <= p_paydate AND d.ON_OFF = 1
                     ORDER BY d.FromDate DESC LIMIT 1),
        'dayYear', (SELECT c.Day1 + c.Day2 + c.Day3 + c.Day4 + c.Day5 + c.Day6 + c.Day7 + c.Day8 + c.Day9 + c.Day10
                           + c.Day11 + c.Day12
                      FROM Tbl_Fee_DefineWorkCalendar c
                     WHERE c.Company = p_company AND c.EmployeeCode = p_employee AND c.Year = p_year LIMIT 1),
        'minutesDay', (SELECT c.Hour * 60 + c.Minute FROM Tbl_Fee_DefineWorkCalendar c
                        WHERE c.Company = p_company AND c.EmployeeCode = p_employee AND c.Year = p_year LIMIT 1),
        'minFee', (SELECT t.MinFee FROM Tbl_Fee_InsuranceTable t
                    WHERE t.Company = p_company AND t.CodeInsurance = p_insurance AND t.Year = p_year));
END $$;
GRANT EXECUTE ON FUNCTION dbo.Fun_Fee_ReserveSettings(integer, integer, integer, integer, integer, varchar)
    TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Fee_ReserveSettings IS
    'The formula, calendar and minimum wage a bonus, years or leave window computes by. For payroll/reserves.';
