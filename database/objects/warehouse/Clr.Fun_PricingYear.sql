-- The fiscal year of a company that holds a date; refused when none does.
CREATE OR REPLACE FUNCTION Clr.Fun_PricingYear(p_company integer, p_date varchar,
                                               OUT StartFiscalYear varchar, OUT EndFiscalYear varchar)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    SELECT f.StartFiscalYear, f.EndFiscalYear INTO StartFiscalYear, EndFiscalYear
      FROM Tbl_Main_DefineFiscalYear f
     WHERE f.Company = p_company AND p_date COLLATE "C" >= f.StartFiscalYear COLLATE "C"
       AND p_date COLLATE "C" <= f.EndFiscalYear COLLATE "C"
     ORDER BY f.StartFiscalYear COLLATE "C" DESC LIMIT 1;
    IF StartFiscalYear IS NULL THEN
        RAISE EXCEPTION 'تاریخ اجرا در هیچ سال مالی نیست.' USING ERRCODE = 'check_violation';
    END IF;
END $$;
REVOKE ALL ON FUNCTION Clr.Fun_PricingYear(integer, varchar) FROM PUBLIC;

COMMENT ON FUNCTION Clr.Fun_PricingYear IS
    'The fiscal year that holds a pricing date. Called by the pricing, take-back and rounding functions.';
