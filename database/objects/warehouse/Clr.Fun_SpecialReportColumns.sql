-- The attributes an item group's document rows carry (its specials of SpecType 2), in the group's order:
-- Place numbers those that are not counts (kind 7), which the attribute report shows one column each;
-- counts have no position. Of the session's company.
CREATE OR REPLACE FUNCTION Clr.Fun_SpecialReportColumns(p_group integer, p_company integer DEFAULT NULL)
RETURNS TABLE (RNSpecial integer, SpecialName varchar, IndexKind integer, Priority integer, Place bigint)
LANGUAGE sql STABLE SET search_path = dbo, Main, pg_temp AS $$
    SELECT n.RecNo, n.SpecialName::varchar, n.IndexKind, g.Priority,
           CASE WHEN n.IndexKind <> 7
                THEN row_number() OVER (PARTITION BY n.IndexKind = 7 ORDER BY g.Priority, n.RecNo) END
      FROM Clr.Tbl_DefineGroupObjectSpec g
      JOIN Clr.Tbl_NewDefineSpecial n ON n.Company = g.Company AND n.RecNo = g.RNSpecial
     WHERE g.Company = CASE WHEN Main.Fun_IsInstallationRole() THEN p_company ELSE Main.Fun_SessionCompany() END
       AND g.RNGroup = p_group AND g.SpecType = 2
     ORDER BY g.Priority, n.RecNo
$$;
GRANT EXECUTE ON FUNCTION Clr.Fun_SpecialReportColumns(integer, integer) TO tarvanel_user;
COMMENT ON FUNCTION Clr.Fun_SpecialReportColumns IS
    'The attributes of an item group''s document rows with their report columns. Called by Clr.Fun_SpecialReport and TFrmSpecial_ReportPivot.';
