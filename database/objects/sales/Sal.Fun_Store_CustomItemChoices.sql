-- The values a custom item of a shop document may take, by its kind: 1 sale centres, 2 projects, 3
-- delivery sites, 4 customer groups, 5 suppliers; active ones of the company, in code order. Kind 0 (off)
-- has none. Read with the caller's rights (PL/pgSQL: the views it reads come later in the install order).
CREATE OR REPLACE FUNCTION Sal.Fun_Store_CustomItemChoices(p_company integer, p_kind integer)
RETURNS TABLE (RecNo integer, Code varchar, Name varchar)
LANGUAGE plpgsql STABLE SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    RETURN QUERY
    SELECT c.RecNo, c.SaleCenterCode::varchar, c.SaleCenterName::varchar
      FROM Sal.View_DefineSaleCenter c WHERE p_kind = 1 AND c.Company = p_company AND c.IsActive = 1
    UNION ALL
    SELECT p.RecNo, p.CodeProject::varchar, p.NameProject::varchar
      FROM dbo.Tbl_Acc_DefineProject p WHERE p_kind = 2 AND p.Company = p_company AND p.Active = 1
    UNION ALL
    SELECT d.RecNo, d.SiteCode::varchar, d.SiteName::varchar
      FROM Sal.Tbl_DefineDeliverySite d WHERE p_kind = 3 AND d.Company = p_company AND d.IsActive = 1
    UNION ALL
    SELECT g.RecNo, g.CodeFormal::varchar, g.GroupName::varchar
      FROM Sal.Tbl_GroupCustomer g WHERE p_kind = 4 AND g.Company = p_company
    UNION ALL
    SELECT s.RecNo, f.CodeFormal::varchar, f.NameFormal::varchar
      FROM Sal.Tbl_DefineSupplier s
      JOIN dbo.View_Acc_ListFormal f ON f.Company = s.Company AND f.RecNo = coalesce(s.RNPersona, s.RNCompany)
     WHERE p_kind = 5 AND s.Company = p_company
     ORDER BY 2;
END $$;
GRANT EXECUTE ON FUNCTION Sal.Fun_Store_CustomItemChoices(integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION Sal.Fun_Store_CustomItemChoices IS
    'The values of a custom item of a shop document by its kind (RecNo, Code, Name). Called by the shop settings window and Sal.Trg_Store_Setting_Rules.';
