-- The top company of a company's tree (its own id when it has no parent). The group ledger numbers and
-- renumbers per tree, so the locks and the number checks are keyed by it.
CREATE OR REPLACE FUNCTION dbo.Fun_Arm_TreeRoot(p_company integer)
RETURNS integer LANGUAGE sql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
    WITH RECURSIVE u(CompanyID, Parent, Path) AS (
        SELECT c.CompanyID, c.Parent, ARRAY[c.CompanyID] FROM Tbl_Main_DefineCompany c WHERE c.CompanyID = p_company
        UNION ALL
        SELECT c.CompanyID, c.Parent, u.Path || c.CompanyID
          FROM Tbl_Main_DefineCompany c JOIN u ON c.CompanyID = u.Parent
         WHERE c.CompanyID <> ALL (u.Path))
    SELECT coalesce((SELECT u.CompanyID FROM u ORDER BY array_length(u.Path, 1) DESC LIMIT 1), p_company)
$$;
GRANT EXECUTE ON FUNCTION dbo.Fun_Arm_TreeRoot(integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Arm_TreeRoot IS
    'The top company of a company''s tree. Called by the group ledger''s numbering and renumbering.';
