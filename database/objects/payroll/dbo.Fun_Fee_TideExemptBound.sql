-- The upper bound of the lowest exempt bracket (no state and no private rate) of the tax table of a company,
-- employment type and year (its highest CodeTax): the part of a year's bonus that is free of tax. Null when
-- the table has no exempt bracket, which the bonus window tells the user ("جدول مالیاتی شما دارای مبلغ
-- معافیت مالیاتی نمی باشد ."). Read with the caller's rights.
CREATE OR REPLACE FUNCTION dbo.Fun_Fee_TideExemptBound(p_company integer, p_employee integer, p_year integer)
RETURNS numeric LANGUAGE sql STABLE AS $$
    SELECT min(d.PriceTax)
      FROM Tbl_Fee_DetailTax d
     WHERE d.Company = p_company AND d.StateCentTax = 0 AND d.PrivateCentTax = 0
       AND d.CodeTax = (SELECT max(h.CodeTax) FROM Tbl_Fee_HeaderTax h
                         WHERE h.Company = p_company AND h.EmployeeCode = p_employee AND h.Year = p_year)
$$;
GRANT EXECUTE ON FUNCTION dbo.Fun_Fee_TideExemptBound(integer, integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Fee_TideExemptBound IS
    'The tax-free bound of a year''s bonus under the tax table. For dbo.Fun_Fee_ReserveReckoned and the bonus window.';
