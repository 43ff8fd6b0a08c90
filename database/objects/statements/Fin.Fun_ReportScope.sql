-- The companies a holding report covers, with the group each row is shown under: the listed companies
-- (a main company's key stands for its subsidiaries), the members of the listed groups, or, with no list
-- ({-1}), every company of the holding; with p_with_parent the main companies of those subsidiaries as
-- well. Groups are named only when the report arranges by group (p_by_group). Which of them the reader
-- may see is the row security's, applied to their statements.
CREATE OR REPLACE FUNCTION Fin.Fun_ReportScope(p_companies integer[], p_groups integer[], p_by_group boolean,
                                               p_with_parent boolean)
RETURNS TABLE (CompanyKey integer, CompanyName varchar, GroupName varchar)
LANGUAGE plpgsql STABLE SET search_path = dbo, Main, pg_temp AS $$
#variable_conflict use_column
BEGIN
    RETURN QUERY
    WITH chosen AS (
        SELECT c.RecNo AS CompanyKey FROM Fin.View_Companies c
         WHERE (coalesce(p_groups, '{-1}') = '{-1}' AND coalesce(p_companies, '{-1}') = '{-1}')
            OR c.RecNo = ANY (p_companies)
            OR (c.RecNo < 10000000 AND EXISTS (SELECT 1 FROM Fin.Tbl_MainCompanies m
                                                WHERE m.RecNo = c.RecNo
                                                  AND 10000000 + m.RefParentCompany = ANY (p_companies)))
            OR EXISTS (SELECT 1 FROM Fin.Tbl_GroupMembers g
                        WHERE g.RefMainCompany = c.RecNo AND g.RefCompanyGroup = ANY (p_groups))
        UNION
        SELECT 10000000 + m.RefParentCompany FROM Fin.Tbl_MainCompanies m
         WHERE p_with_parent
           AND (m.RecNo = ANY (p_companies) OR coalesce(p_companies, '{-1}') = '{-1}'
                OR EXISTS (SELECT 1 FROM Fin.Tbl_GroupMembers g
                            WHERE g.RefMainCompany = m.RecNo AND g.RefCompanyGroup = ANY (p_groups)))
    )
    SELECT c.RecNo, c.CompanyName, coalesce(g.GroupName, '')::varchar
      FROM chosen x
      JOIN Fin.View_Companies c ON c.RecNo = x.CompanyKey
      LEFT JOIN LATERAL (SELECT cg.GroupName FROM Fin.Tbl_GroupMembers gm
                           JOIN Fin.Tbl_CompanyGroups cg ON cg.RecNo = gm.RefCompanyGroup
                          WHERE p_by_group AND gm.RefMainCompany = c.RecNo
                            AND (coalesce(p_groups, '{-1}') = '{-1}' OR gm.RefCompanyGroup = ANY (p_groups))) g ON true;
END
$$;
GRANT EXECUTE ON FUNCTION Fin.Fun_ReportScope(integer[], integer[], boolean, boolean) TO tarvanel_user;
COMMENT ON FUNCTION Fin.Fun_ReportScope IS
    'The companies of a holding report and their groups. Used by Fin.Fun_PivotStatements and Fin.Fun_RatioOperands.';
