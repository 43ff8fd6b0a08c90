-- The operands of a bonus, years or leave formula for a person, keyed as the formulas name them ("@P5"):
-- the amounts of the person's decree p_fiat, and for the items the decree does not hold, the amounts of
-- the person's latest regular payslip of the year up to the month. Texts are left out (an operand the
-- list names but does not find refuses the calculation). Read with the caller's rights.
CREATE OR REPLACE FUNCTION dbo.Fun_Fee_ReserveOperands(p_company integer, p_person varchar, p_fiat integer,
                                                       p_year integer, p_month integer)
RETURNS jsonb LANGUAGE plpgsql STABLE AS $$
DECLARE
    v_decree jsonb := dbo.Fun_Fee_DecreeItems(p_company, p_person, p_fiat);
BEGIN
    RETURN (
    SELECT coalesce(jsonb_object_agg('@' || k, v), '{}'::jsonb)
      FROM (SELECT i.ItemName AS k, to_jsonb(i.Amount) AS v
              FROM Tbl_Fee_MonthFeeItems i
             WHERE (i.Company, i.PersonelCode, i.Year, i.Month, i.OrderCode) =
                   (SELECT f.Company, f.PersonelCode, f.Year, f.Month, f.OrderCode FROM Tbl_Fee_MonthFee f
                     WHERE f.Company = p_company AND f.PersonelCode = p_person AND f.OrderCode = 0
                       AND f.Year = p_year AND f.Month <= p_month
                     ORDER BY f.Month DESC LIMIT 1)
               AND i.Amount IS NOT NULL AND NOT v_decree ? i.ItemName
            UNION ALL
            SELECT e.key, e.value FROM jsonb_each(v_decree) e WHERE jsonb_typeof(e.value) = 'number') o
    );
END $$;
GRANT EXECUTE ON FUNCTION dbo.Fun_Fee_ReserveOperands(integer, varchar, integer, integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Fee_ReserveOperands IS
    'A person''s operands of the bonus, years and leave formulas. For payroll/reserves.';
