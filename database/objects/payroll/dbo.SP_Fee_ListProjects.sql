-- The staffing tree of a payroll month: cost-centre nodes (ttype 20, key "C_<cost centre>_<group>"), under
-- each the activities linked to it (16, "P_<cost centre>_<group>_<activity>_<group>", pParent the cost
-- centre) and under each activity the people staffed on it in the month (18, key cost centre, activity,
-- cost-centre group, activity group and personnel code joined by "_"). p_all true: every cost centre with
-- links; else, when p_only_person, only the activities p_person is staffed on in the month (and their cost
-- centres); else the cost centre of p_person's decree in force on the month's last day (the latest start,
-- then the highest decree number), none when no decree is in force. Groups are 0 when none. Parents come
-- before their children: cost centres, activities, people, each by caption.
CREATE OR REPLACE FUNCTION dbo.SP_Fee_ListProjects(p_company integer, p_person varchar, p_all boolean,
                                                   p_month integer, p_year integer, p_only_person boolean)
RETURNS TABLE (pUniqueRecNo text, pUniqueParent text, pRecNo integer, pParent integer, pName text, ttype integer,
               RNGroupCostFormal integer, RNGroupProjectFormal integer)
LANGUAGE plpgsql STABLE SET search_path = dbo, Main, pg_temp AS $$
#variable_conflict use_column
BEGIN
    RETURN QUERY
    WITH last_day AS (
        SELECT lpad(p_year::text, 4, '0') || '/' || lpad(p_month::text, 2, '0') || '/'
               || lpad(dbo.Fun_Fee_ReturnMonthDays(p_company, NULL, p_year, p_month)::text, 2, '0') AS Day),
    decree AS (
        SELECT f.RNCostCenter FROM Tbl_Fee_FiatMaster f CROSS JOIN last_day d
         WHERE f.Company = p_company AND f.PersonelCode = p_person AND d.Day BETWEEN f.ExecuteDate AND f.EXPDate
         ORDER BY f.ExecuteDate DESC, f.FiatCode DESC LIMIT 1),
    staff AS (
        SELECT pp.* FROM Tbl_Fee_ProjectPersons pp
         WHERE pp.Company = p_company AND pp.Year = p_year AND pp.Month = p_month),
    links AS (
        SELECT l.RNCostCenter, l.RNGroupCostFormal, l.RNProject, l.RNGroupProjectFormal, c.CodeCostCenter,
               c.NameCostCenter, j.CodeProject, j.NameProject
          FROM Tbl_Fee_CostCenterProject l
          JOIN Tbl_Acc_DefineCostCenter c ON c.Company = l.Company AND c.RecNo = l.RNCostCenter
          JOIN Tbl_Acc_DefineProject j ON j.Company = l.Company AND j.RecNo = l.RNProject
         WHERE l.Company = p_company
           AND (p_all
                OR (p_only_person AND EXISTS (SELECT 1 FROM staff s
                                               WHERE s.PersonelCode = p_person AND s.RNCostCenter = l.RNCostCenter
                                                 AND s.RNGroupCostFormal = l.RNGroupCostFormal
                                                 AND s.RNProject = l.RNProject
                                                 AND s.RNGroupProjectFormal = l.RNGroupProjectFormal))
                OR (NOT p_only_person AND l.RNCostCenter = (SELECT d.RNCostCenter FROM decree d))))
    SELECT * FROM (
        SELECT DISTINCT 'C_' || l.RNCostCenter || '_' || l.RNGroupCostFormal AS pUniqueRecNo,
               NULL::text AS pUniqueParent, l.RNCostCenter AS pRecNo, NULL::integer AS pParent,
               l.CodeCostCenter || ' - ' || l.NameCostCenter AS pName, 20 AS ttype,
               l.RNGroupCostFormal AS RNGroupCostFormal, 0 AS RNGroupProjectFormal
          FROM links l
        UNION ALL
        SELECT 'P_' || l.RNCostCenter || '_' || l.RNGroupCostFormal || '_' || l.RNProject || '_'
                   || l.RNGroupProjectFormal,
               'C_' || l.RNCostCenter || '_' || l.RNGroupCostFormal, l.RNProject, l.RNCostCenter,
               l.CodeProject || ' - ' || l.NameProject, 16, l.RNGroupCostFormal, l.RNGroupProjectFormal
          FROM links l
        UNION ALL
        SELECT s.RNCostCenter || '_' || s.RNProject || '_' || s.RNGroupCostFormal || '_' || s.RNGroupProjectFormal
                   || '_' || s.PersonelCode,
               'P_' || l.RNCostCenter || '_' || l.RNGroupCostFormal || '_' || l.RNProject || '_'
                   || l.RNGroupProjectFormal,
               NULL::integer, l.RNProject, s.PersonelCode || ' - ' || coalesce(n.PersonelName, ''), 18,
               l.RNGroupCostFormal, l.RNGroupProjectFormal
          FROM links l
          JOIN staff s ON s.RNCostCenter = l.RNCostCenter AND s.RNGroupCostFormal = l.RNGroupCostFormal
                      AND s.RNProject = l.RNProject AND s.RNGroupProjectFormal = l.RNGroupProjectFormal
          LEFT JOIN View_Fee_PersonelName n ON n.Company = p_company AND n.PersonelCode = s.PersonelCode) t
     ORDER BY CASE t.ttype WHEN 20 THEN 0 WHEN 16 THEN 1 ELSE 2 END, t.pName, t.pUniqueRecNo;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Fee_ListProjects(integer, varchar, boolean, integer, integer, boolean) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Fee_ListProjects(integer, varchar, boolean, integer, integer, boolean)
    TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Fee_ListProjects IS
    'The staffing tree of a payroll month: cost centres, their linked activities and the people on them. Read by the staffing window.';
