-- Whether the company has warehouse documents of a fiscal year (by its start date; null: any year) and of a
-- warehouse (null: any). Reads as its owner so that documents of kinds the user may not read count too,
-- and the documents' foreign key holds a warehouse that a save not yet committed names.
CREATE OR REPLACE FUNCTION Clr.Fun_DocumentsExist(p_company integer, p_fiscal_year text, p_cellar integer)
RETURNS boolean LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    PERFORM Main.Fun_RequireSessionCompany(p_company);
    RETURN EXISTS (SELECT 1 FROM Tbl_Clr_HeadDocument d
                    WHERE d.Company = p_company
                      AND (p_fiscal_year IS NULL OR d.FiscalYear = p_fiscal_year)
                      AND (p_cellar IS NULL OR d.RNCellar = p_cellar));
END $$;
REVOKE ALL ON FUNCTION Clr.Fun_DocumentsExist(integer, text, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Clr.Fun_DocumentsExist(integer, text, integer) TO tarvanel_user;

COMMENT ON FUNCTION Clr.Fun_DocumentsExist IS
    'Whether warehouse documents of a fiscal year or a warehouse exist, of every kind. Called by the fiscal-year window''s deletion check and the warehouse window''s change check.';
