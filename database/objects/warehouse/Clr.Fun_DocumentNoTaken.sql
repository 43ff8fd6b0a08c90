-- Whether another document of the kind, fiscal year and warehouse holds the number.
CREATE OR REPLACE FUNCTION Clr.Fun_DocumentNoTaken(p_company integer, p_fiscal_year text, p_kind integer,
                                                   p_cellar integer, p_number integer, p_recno integer)
RETURNS boolean LANGUAGE sql STABLE SET search_path = dbo, Main, pg_temp AS $$
    SELECT EXISTS (SELECT 1 FROM Tbl_Clr_HeadDocument d
                    WHERE d.Company = p_company AND d.FiscalYear = p_fiscal_year AND d.IndexDocument = p_kind
                      AND coalesce(d.RNCellar, 0) = coalesce(p_cellar, 0) AND d.DocumentNo = p_number
                      AND d.RecNo <> p_recno)
$$;
REVOKE ALL ON FUNCTION Clr.Fun_DocumentNoTaken(integer, text, integer, integer, integer, integer) FROM PUBLIC;

COMMENT ON FUNCTION Clr.Fun_DocumentNoTaken IS
    'Whether a warehouse document number is taken. Called by dbo.SP_Clr_SaveDocument.';
