-- The head company of a company's group: the nearest company at or above it marked Master, else the top of
-- its tree. Members' standard-coding links point at its chart.
DROP FUNCTION IF EXISTS dbo.Fun_Arm_GetMasterCompany(integer);
CREATE FUNCTION dbo.Fun_Arm_GetMasterCompany(p_company integer)
RETURNS integer LANGUAGE sql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
    WITH RECURSIVE u(CompanyID, Parent, Master, Depth, Path) AS (
        SELECT c.CompanyID, c.Parent, c.Master, 0, ARRAY[c.CompanyID]
          FROM Tbl_Main_DefineCompany c WHERE c.CompanyID = p_company
        UNION ALL
        SELECT c.CompanyID, c.Parent, c.Master, u.Depth + 1, u.Path || c.CompanyID
          FROM Tbl_Main_DefineCompany c JOIN u ON c.CompanyID = u.Parent
         WHERE c.CompanyID <> ALL (u.Path))
    SELECT coalesce((SELECT u.CompanyID FROM u WHERE u.Master = 1 ORDER BY u.Depth LIMIT 1),
                    (SELECT u.CompanyID FROM u ORDER BY u.Depth DESC LIMIT 1), p_company)
$$;
GRANT EXECUTE ON FUNCTION dbo.Fun_Arm_GetMasterCompany(integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Arm_GetMasterCompany IS
    'The head company of a company''s group. Called by the log-in, the company tree and the standard-coding links.';
