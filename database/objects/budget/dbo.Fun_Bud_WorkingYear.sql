-- The fiscal year the server counts as the company's current one: its newest (the year new vouchers go
-- to), by start date, as the vouchers' FiscalYear holds it. The client's chosen year is no authority here.
CREATE OR REPLACE FUNCTION dbo.Fun_Bud_WorkingYear(p_company integer)
RETURNS varchar LANGUAGE sql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
    SELECT y.StartFiscalYear FROM Tbl_Main_DefineFiscalYear y WHERE y.Company = p_company
     ORDER BY y.StartFiscalYear DESC LIMIT 1
$$;
REVOKE ALL ON FUNCTION dbo.Fun_Bud_WorkingYear(integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Bud_WorkingYear(integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Bud_WorkingYear IS
    'The company''s newest fiscal year (its start date). Called by the budget Moein rules.';
