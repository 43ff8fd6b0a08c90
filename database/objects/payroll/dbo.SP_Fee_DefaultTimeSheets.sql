-- Fills a payroll month's time sheets of a cost kind for the people whose payslip of the month has the
-- employment type and insurance given, each person on his own: a person whose sheet the save refuses keeps
-- the sheet he had and is named with the reason, and the others are saved. The month's working time is
-- worked out first (dbo.SP_Fee_MonthWorkTime). p_reports 0: the people staffed on exactly one activity of
-- the month get 100 % of every item of their sheet on it. p_reports 1: the people of the month's production
-- daily reports get, on each cost centre and activity of the reports, the time of the report rows (the
-- produced objects' activity times to the people who worked them, or to everyone on the report where a
-- person names no activity row, and each stop time to every person on the report), for
-- every item, given in time so that the save measures it against the item's time base. Needs right 727 and
-- the session's own company; a month whose voucher of the kind is issued or being built is refused at
-- once. One row per person tried, in personnel-code order: Message null when saved, else why not.
CREATE OR REPLACE FUNCTION dbo.SP_Fee_DefaultTimeSheets(p_company integer, p_year integer, p_month integer,
                                                        p_kind integer, p_employee integer, p_insurance integer,
                                                        p_reports integer DEFAULT 0)
RETURNS TABLE (PersonelCode varchar, Message text)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
#variable_conflict use_column
DECLARE
    v_person record;
    v_rows jsonb;
    v_message text;
    v_from varchar := lpad(p_year::text, 4, '0') || '/' || lpad(p_month::text, 2, '0') || '/01';
    v_to varchar := lpad(p_year::text, 4, '0') || '/' || lpad(p_month::text, 2, '0') || '/31';
BEGIN
    PERFORM dbo.SP_Fee_TimeSheetRequire(p_company, 727, p_year, p_month, p_kind);
    PERFORM dbo.SP_Fee_MonthWorkTime(p_company, p_year, p_month, p_employee);
    DROP TABLE IF EXISTS pg_temp.Tmp_Fee_DefaultShares;
    CREATE TEMP TABLE Tmp_Fee_DefaultShares ON COMMIT DROP AS
    SELECT pp.PersonelCode, pp.RNCostCenter, pp.RNGroupCostFormal, pp.RNProject, pp.RNGroupProjectFormal,
           NULL::integer AS Minutes
      FROM Tbl_Fee_ProjectPersons pp
     WHERE p_reports = 0 AND pp.Company = p_company AND pp.Year = p_year AND pp.Month = p_month
       AND (SELECT count(*) FROM Tbl_Fee_ProjectPersons o
             WHERE o.Company = pp.Company AND o.Year = pp.Year AND o.Month = pp.Month
               AND o.PersonelCode = pp.PersonelCode) = 1;
    INSERT INTO pg_temp.Tmp_Fee_DefaultShares
    SELECT n.PersonelCode, t.RNCostCenter, t.RNGroupCostFormal, t.RNProject, t.RNGroupProjectFormal,
           sum(t.Minutes)::integer
      FROM (SELECT pe.RNPersonel, coalesce(d.RNCostCenter, 0) AS RNCostCenter,
                   coalesce(d.RNGroupCostCenter, 0) AS RNGroupCostFormal, pj.RNProject,
                   coalesce(pj.RNGroupProjectFormal, 0) AS RNGroupProjectFormal,
                   extract(epoch FROM pj.TimeProject)::integer / 60 AS Minutes
              FROM Tbl_Por_DailyReport d
              JOIN Tbl_Por_ProductionObject po ON po.Company = d.Company AND po.RefRecNo = d.RecNo
              JOIN Tbl_Por_ProjectObject pj ON pj.Company = d.Company AND pj.RefDRecNo = po.DRecNo
              JOIN Tbl_Por_PersonelObject pe ON pe.Company = d.Company AND pe.RefRecNo = d.RecNo
                                             AND (pe.RefProjectObject = pj.RowID OR pe.RefProjectObject IS NULL)
             WHERE d.Company = p_company AND d.ReportDate BETWEEN v_from AND v_to
            UNION ALL
            SELECT pe.RNPersonel, coalesce(d.RNCostCenter, 0), coalesce(d.RNGroupCostCenter, 0), s.RNProject,
                   coalesce(s.RNGroupProjectFormal, 0), extract(epoch FROM s.TimeProject)::integer / 60
              FROM Tbl_Por_DailyReport d
              JOIN Tbl_Por_StopTime s ON s.Company = d.Company AND s.RefRecNo = d.RecNo
              JOIN (SELECT DISTINCT Company, RefRecNo, RNPersonel FROM Tbl_Por_PersonelObject) pe
                ON pe.Company = d.Company AND pe.RefRecNo = d.RecNo
             WHERE d.Company = p_company AND d.ReportDate BETWEEN v_from AND v_to) t
      JOIN View_Fee_PersonelName n ON n.Company = p_company AND n.RNFormal = t.RNPersonel
     WHERE p_reports <> 0
     GROUP BY n.PersonelCode, t.RNCostCenter, t.RNGroupCostFormal, t.RNProject, t.RNGroupProjectFormal;
    FOR v_person IN
        SELECT DISTINCT s.PersonelCode FROM pg_temp.Tmp_Fee_DefaultShares s
         WHERE EXISTS (SELECT 1 FROM Tbl_Fee_MonthFee f
                        WHERE f.Company = p_company AND f.PersonelCode = s.PersonelCode AND f.Year = p_year
                          AND f.Month = p_month AND f.OrderCode = 0 AND f.EmployeeCode = p_employee
                          AND f.CodeInsurance = p_insurance)
         ORDER BY s.PersonelCode
    LOOP
        v_message := NULL;
        BEGIN
            SELECT coalesce(jsonb_agg(jsonb_build_object(
                       'BehoofCode', i.BehoofCode, 'RNCostCenter', s.RNCostCenter,
                       'RNGroupCostFormal', s.RNGroupCostFormal, 'RNProject', s.RNProject,
                       'RNGroupProjectFormal', s.RNGroupProjectFormal,
                       'Input', CASE WHEN s.Minutes IS NULL THEN 'C' ELSE 'T' END, 'Cent', 100,
                       'Hour', coalesce(s.Minutes, 0) / 60, 'Minute', coalesce(s.Minutes, 0) % 60)), '[]')
              INTO v_rows
              FROM pg_temp.Tmp_Fee_DefaultShares s
             CROSS JOIN dbo.Fun_Fee_TimeSheetItems(p_company, v_person.PersonelCode, p_year, p_month, p_kind) i
             WHERE s.PersonelCode = v_person.PersonelCode;
            IF v_rows = '[]'::jsonb THEN
                RAISE EXCEPTION 'برای ماه عاملی جهت تسهیم وجود ندارد.' USING ERRCODE = 'no_data_found';
            END IF;
            -- A run replaces the sheet as it is stored now (none read of a person without one).
            PERFORM dbo.SP_Fee_SaveCostProject(
                p_company, v_person.PersonelCode, p_year, p_month, p_kind, v_rows,
                CASE WHEN EXISTS (SELECT 1 FROM Tbl_Fee_HeadCostProject h
                                   WHERE h.Company = p_company AND h.PersonelCode = v_person.PersonelCode
                                     AND h.Year = p_year AND h.Month = p_month AND h.IndexKind = p_kind)
                     THEN Main.Fun_RecordVersion('fee.costproject', p_company,
                                                 ARRAY[v_person.PersonelCode::text, p_year::text, p_month::text,
                                                       p_kind::text]) END);
        EXCEPTION WHEN OTHERS THEN
            v_message := SQLERRM;
        END;
        PersonelCode := v_person.PersonelCode;
        Message := v_message;
        RETURN NEXT;
    END LOOP;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Fee_DefaultTimeSheets(integer, integer, integer, integer, integer, integer, integer)
    FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Fee_DefaultTimeSheets(integer, integer, integer, integer, integer, integer, integer)
    TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Fee_DefaultTimeSheets IS
    'Fills a month''s time sheets from the one activity that staffs each person or from the production daily reports, each person on his own. Called by the time-sheet window.';
