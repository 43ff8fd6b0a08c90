-- Whether a warehouse belongs to one of a document kind's inventory kinds (a comma-separated list of CodeKind,
-- as Tbl_Clr_SetupDocuments keeps KindCellar and, for a counterpart warehouse, StateFormal), codes compared
-- as numbers are ("1" and "01" are one code). An empty list takes no warehouse, as the window's list then
-- offers none.
-- PL/pgSQL so that the session keeps the plan: an SQL function with a search_path of its own is planned again
-- by each statement that calls it (0.1 ms a call).
CREATE OR REPLACE FUNCTION Clr.Fun_CellarInKinds(p_company integer, p_cellar integer, p_kinds text)
RETURNS boolean LANGUAGE plpgsql STABLE SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    RETURN EXISTS (SELECT 1 FROM Tbl_Clr_CellarKind ck
                     JOIN Tbl_Clr_DefineCellarKind k ON k.Company = ck.Company AND k.RecNo = ck.RefKind
                    WHERE ck.Company = p_company AND ck.RefCellar = p_cellar
                      AND Clr.Fun_CellarCodeListed(p_kinds, k.CodeKind));
END $$;
REVOKE ALL ON FUNCTION Clr.Fun_CellarInKinds(integer, integer, text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Clr.Fun_CellarInKinds(integer, integer, text) TO tarvanel_user;

COMMENT ON FUNCTION Clr.Fun_CellarInKinds IS
    'Whether a warehouse belongs to one of a list of inventory kinds. Called by dbo.SP_Clr_SaveDocument and the warehouse document window''s warehouse lists.';
