-- Whether a coding or score item's stored key names a row of what the item links to: a coding of the
-- company's coding type, or a record of the company's form (kind 11 always names a record), or a row of a
-- catalogued table dbo.Fun_Fee_CatalogChoices lists for the company; a link to another catalogued table, or
-- one the company has no rows of, is taken as given.
CREATE OR REPLACE FUNCTION dbo.Fun_Fee_FormChoiceExists(p_company integer, p_linked integer, p_key bigint,
                                                        p_kind integer)
RETURNS boolean LANGUAGE sql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
    SELECT CASE
        WHEN p_kind = 11 OR EXISTS (SELECT 1 FROM Main.Tbl_CodingTypes t
                                     WHERE t.ID = p_linked AND t.ctSystem = p_company AND t.ctType = 1)
            THEN EXISTS (SELECT 1 FROM Main.Tbl_FormsObjectData o
                          WHERE o.Company = p_company AND o.RefForm = p_linked AND o.RecGroup = p_key)
        WHEN coalesce(p_linked, 0) > 100000
            THEN EXISTS (SELECT 1 FROM Main.Tbl_Codings c
                          WHERE c.Company = p_company AND c.cType = p_linked AND c.ID = p_key)
        WHEN EXISTS (SELECT 1 FROM dbo.Fun_Fee_CatalogChoices(p_company, p_linked))
            THEN EXISTS (SELECT 1 FROM dbo.Fun_Fee_CatalogChoices(p_company, p_linked) c WHERE c.Key = p_key::text)
        ELSE true
    END
$$;
REVOKE ALL ON FUNCTION dbo.Fun_Fee_FormChoiceExists(integer, integer, bigint, integer) FROM PUBLIC;

COMMENT ON FUNCTION dbo.Fun_Fee_FormChoiceExists IS
    'Whether a coding or score key names a coding or form record of the company. Called by dbo.SP_Fee_SaveFormRecord.';
