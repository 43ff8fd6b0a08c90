-- The opening document (1001) of a warehouse and fiscal year that the year opening issued or recognises:
-- priced automatically, or the system's. Null when there is none.
CREATE OR REPLACE FUNCTION dbo.Fun_Clr_OpeningDocument(p_company integer, p_fiscal_year text, p_cellar integer)
RETURNS integer LANGUAGE sql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
    SELECT d.RecNo FROM Tbl_Clr_HeadDocument d
     WHERE d.Company = p_company AND d.RNCellar = p_cellar AND d.FiscalYear = p_fiscal_year AND d.IndexDocument = 1001
       AND (d.AutoPrice = 1 OR d.System = 1)
       AND (Main.Fun_IsInstallationRole() OR d.Company = Main.Fun_SessionCompany())
     ORDER BY d.RecNo LIMIT 1
$$;
REVOKE ALL ON FUNCTION dbo.Fun_Clr_OpeningDocument(integer, text, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Clr_OpeningDocument(integer, text, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Clr_OpeningDocument IS
    'The year opening document of a warehouse. Called by the year opening window and functions.';
