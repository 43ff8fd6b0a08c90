-- The personnel work report: for the work reports dated in a range, one row per person and activity row
-- worked (a person the report names without an activity row counts on every activity row of the report, as
-- the payroll's time sheets take him): the person and the employment decree in force on the report's date
-- (its number, employment type and dates, from payroll), the station and its group, the product, the
-- activity with its time in minutes, its standard rate at the station, the count and the amount (rate times
-- count). p_detail -1 gives one row per person with his amount only. The rows are returned, not kept, so
-- no two sessions or windows share them. Read with the caller's rights: the session's company, the reports
-- the user sees (dbo.Fun_Por_SeesReport) and the people payroll lets him read. Needs right 7241.
CREATE OR REPLACE FUNCTION dbo.SP_Por_ReportFunctionCalculation(p_company integer, p_detail integer,
                                                               p_from varchar, p_to varchar)
RETURNS TABLE ("row" bigint, PersonelCode varchar, NamePersonel varchar, TreatyNo integer, Subject varchar,
               StartDate varchar, EndDate varchar, Name varchar, CodeCostCenter varchar,
               NameCostCenter varchar, CodeObject varchar, NameObject varchar, CodeProject varchar,
               NameProject varchar, TimeProject integer, RateProject numeric, Value numeric, Amount numeric,
               SerialObject varchar)
LANGUAGE plpgsql STABLE SET search_path = dbo, Main, pg_temp AS $$
#variable_conflict use_column
BEGIN
    PERFORM dbo.Fun_Por_Company(p_company);
    PERFORM dbo.Fun_Por_RequireRight(7241);
    RETURN QUERY
    WITH lines AS (
        SELECT n.PersonelCode, n.PersonelName, r.ReportDate, r.RNCostCenter, r.RNGroupCostCenter, po.RNObject,
               pj.RNProject, (extract(epoch FROM pj.TimeProject)::integer / 60) AS Minutes,
               coalesce((SELECT max(s.RateProject)
                           FROM Tbl_Por_ProductionLineStation ls
                           JOIN Tbl_Por_ProjectObjectStandard s ON s.Company = ls.Company AND s.RefRecNo = ls.RowID
                          WHERE ls.Company = r.Company AND ls.RefDRecNo = r.RNProductionActivity
                            AND ls.RNCostCenter = r.RNCostCenter AND s.RNProject = pj.RNProject), 0) AS Rate,
               coalesce(pj.Value, 0) AS Count, po.SerialObject, r.RecNo, po.Row AS ProductRow, pj.Row AS ActivityRow
          FROM Tbl_Por_DailyReport r
          JOIN Tbl_Por_ProductionObject po ON po.Company = r.Company AND po.RefRecNo = r.RecNo
          JOIN Tbl_Por_ProjectObject pj ON pj.Company = r.Company AND pj.RefDRecNo = po.DRecNo
          JOIN Tbl_Por_PersonelObject pe ON pe.Company = r.Company AND pe.RefRecNo = r.RecNo
                                         AND (pe.RefProjectObject = pj.RowID OR pe.RefProjectObject IS NULL)
          JOIN View_Fee_PersonelName n ON n.Company = r.Company AND n.RNFormal = pe.RNPersonel
         WHERE r.Company = p_company AND r.ReportDate BETWEEN p_from AND p_to
           AND dbo.Fun_Por_SeesReport(r.Company, r.IssuantID)),
    detailed AS (
        SELECT l.*, f.FiatCode, e.EmployeeName, f.ExecuteDate, f.EXPDate, g.Name AS GroupName,
               c.CodeCostCenter, c.NameCostCenter, o.CodeObject, o.NameObject, p.CodeProject, p.NameProject
          FROM lines l
          LEFT JOIN LATERAL (SELECT x.FiatCode, x.EmployeeCode, x.ExecuteDate, x.EXPDate FROM Tbl_Fee_FiatMaster x
                              WHERE x.Company = p_company AND x.PersonelCode = l.PersonelCode
                                AND x.ExecuteDate <= l.ReportDate
                              ORDER BY x.FiatCode DESC LIMIT 1) f ON true
          LEFT JOIN Tbl_Fee_DefineEmployeeType e ON e.Company = p_company AND e.EmployeeCode = f.EmployeeCode
          LEFT JOIN Tbl_Acc_DefineGroupFormal g ON g.Company = p_company AND g.RecNo = l.RNGroupCostCenter
          LEFT JOIN Tbl_Acc_DefineCostCenter c ON c.Company = p_company AND c.RecNo = l.RNCostCenter
          LEFT JOIN Tbl_Clr_DefineObject o ON o.Company = p_company AND o.RecNo = l.RNObject
          LEFT JOIN Tbl_Acc_DefineProject p ON p.Company = p_company AND p.RecNo = l.RNProject)
    SELECT row_number() OVER (ORDER BY d.PersonelCode, d.ReportDate, d.RecNo, d.ProductRow, d.ActivityRow),
           d.PersonelCode::varchar, d.PersonelName::varchar, d.FiatCode, d.EmployeeName::varchar,
           d.ExecuteDate::varchar, d.EXPDate::varchar, d.GroupName::varchar, d.CodeCostCenter::varchar,
           d.NameCostCenter::varchar, d.CodeObject::varchar, d.NameObject::varchar, d.CodeProject::varchar,
           d.NameProject::varchar, d.Minutes, d.Rate, d.Count, d.Rate * d.Count, d.SerialObject::varchar
      FROM detailed d
     WHERE p_detail <> -1
    UNION ALL
    SELECT row_number() OVER (ORDER BY d.PersonelCode), d.PersonelCode::varchar, max(d.PersonelName)::varchar,
           NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, sum(d.Minutes)::integer, NULL,
           sum(d.Count), sum(d.Rate * d.Count), NULL
      FROM detailed d
     WHERE p_detail = -1
     GROUP BY d.PersonelCode
     ORDER BY 1;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Por_ReportFunctionCalculation(integer, integer, varchar, varchar) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Por_ReportFunctionCalculation(integer, integer, varchar, varchar) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Por_ReportFunctionCalculation IS
    'Personnel work rows of the work reports of a range. Read by the personnel work report.';
