-- The company and every company below it in the tree, as an array (never SQL text). A tree a user made
-- circular stops where a company comes round again.
DROP FUNCTION IF EXISTS dbo.Fun_Arm_GetCompanyChilds(integer);
CREATE FUNCTION dbo.Fun_Arm_GetCompanyChilds(p_company integer)
RETURNS integer[] LANGUAGE sql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
    WITH RECURSIVE t(CompanyID, Path) AS (
        SELECT p_company, ARRAY[p_company]
        UNION ALL
        SELECT c.CompanyID, t.Path || c.CompanyID
          FROM Tbl_Main_DefineCompany c JOIN t ON c.Parent = t.CompanyID
         WHERE c.CompanyID <> ALL (t.Path))
    SELECT array_agg(DISTINCT CompanyID) FROM t
$$;
GRANT EXECUTE ON FUNCTION dbo.Fun_Arm_GetCompanyChilds(integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Arm_GetCompanyChilds IS
    'The company and all companies below it. Called by the company tree, the users'' rights window and the group administration functions.';
