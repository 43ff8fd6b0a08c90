-- The code, title and Latin title of a key of a budget review level (Group, Total, Moein, Formal,
-- CostCenter, Project, Valuta, Arm, Period) of the company; no row for an unknown key.
CREATE OR REPLACE FUNCTION dbo.Fun_Bud_LevelName(p_company integer, p_level text, p_key integer)
RETURNS TABLE (Code varchar, Name varchar, NameEN varchar)
LANGUAGE plpgsql STABLE SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    RETURN QUERY
    SELECT x.CodeGroup::varchar, x.NameGroup::varchar, x.NameGroupEN::varchar FROM Tbl_Bud_DefineGroup x
     WHERE p_level = 'Group' AND x.Company = p_company AND x.RecNo = p_key
    UNION ALL
    SELECT x.CodeTotal::varchar, x.NameTotal::varchar, x.NameTotalEN::varchar FROM Tbl_Bud_DefineTotal x
     WHERE p_level = 'Total' AND x.Company = p_company AND x.RecNo = p_key
    UNION ALL
    SELECT x.CodeMoein::varchar, x.NameMoein::varchar, x.NameMoeinEN::varchar FROM Tbl_Bud_DefineMoein x
     WHERE p_level = 'Moein' AND x.Company = p_company AND x.RecNo = p_key
    UNION ALL
    SELECT x.CodeFormal::varchar, x.NameFormal::varchar, NULL::varchar FROM View_Bud_ListFormal x
     WHERE p_level = 'Formal' AND x.Company = p_company AND x.RecNo = p_key AND x.StateFormal NOT IN (4, 5, 8)
    UNION ALL
    SELECT x.CodeCostCenter::varchar, x.NameCostCenter::varchar, x.NameCostCenterEN::varchar FROM Tbl_Bud_DefineCostCenter x
     WHERE p_level = 'CostCenter' AND x.Company = p_company AND x.RecNo = p_key
    UNION ALL
    SELECT x.CodeProject::varchar, x.NameProject::varchar, x.NameLatin::varchar FROM Tbl_Bud_DefineProject x
     WHERE p_level = 'Project' AND x.Company = p_company AND x.RecNo = p_key
    UNION ALL
    SELECT x.CodeFormal::varchar, x.NameValuta::varchar, x.NameLatin::varchar FROM Tbl_Bud_DefineValuta x
     WHERE p_level = 'Valuta' AND x.Company = p_company AND x.RecNo = p_key
    UNION ALL
    SELECT x.CodeArm::varchar, x.NameArm::varchar, NULL::varchar FROM Tbl_Main_DefineArm x
     WHERE p_level = 'Arm' AND x.Company = p_company AND x.RecNo = p_key
    UNION ALL
    SELECT x.RecNo::varchar, x.Name::varchar, NULL::varchar FROM Tbl_Clr_StandardPeriod x
     WHERE p_level = 'Period' AND x.Company = p_company AND x.RecNo = p_key
    LIMIT 1;
END $$;
GRANT EXECUTE ON FUNCTION dbo.Fun_Bud_LevelName(integer, text, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Bud_LevelName IS
    'The code and titles of a key of a budget review level. Called by the budget reviews.';
