-- One warehouse document of a daily report through the warehouse's save: dated on the report, costed to its
-- station and the report's project, each row in the first place of the warehouse that holds its item.
-- p_rows: [{RNObject, RNScruple, Value, Des, SerialObject, MethodsCode, IndexAdvert, RecNoAdvert, AdvertNo,
--   and, where a row has its own, RNProject and DRNGroupProjectFormal}]; the rows' keys are the warehouse
--   staging rows' (Clr.SP_LoadLines), so a row's cost centre and project go as RNCostCenter and RNProject.
-- Gives the document's key and number, and the line that tells the user it was issued.
CREATE OR REPLACE FUNCTION dbo.SP_Por_IssueDocument(p_report Tbl_Por_DailyReport, p_kind integer, p_cellar integer,
                                                    p_base integer, p_project integer, p_group_project integer,
                                                    p_rows jsonb, OUT RecNo integer, OUT DocumentNo bigint,
                                                    OUT Message text)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
#variable_conflict use_column
BEGIN
    RecNo := dbo.SP_Clr_SaveDocument(
        jsonb_build_object('Company', p_report.Company, 'IndexDocument', p_kind, 'FiscalYear', p_report.FiscalYear,
                           'DocumentDate', p_report.ReportDate, 'RNCellar', p_cellar,
                           'RNCostCenter', p_report.RNCostCenter, 'RNGroupCostFormal', p_report.RNGroupCostCenter,
                           'RNProject', p_project, 'RNGroupProjectFormal', p_group_project, 'IndexBase', p_base),
        (SELECT jsonb_agg(jsonb_build_object(
                    'RNCostCenter', p_report.RNCostCenter, 'DRNGroupCostFormal', p_report.RNGroupCostCenter,
                    'RNProject', p_project, 'DRNGroupProjectFormal', p_group_project,
                    'RNPhysical', Clr.Fun_DefaultPlace(p_report.Company, p_cellar, (l.v ->> 'RNObject')::integer))
                    || l.v ORDER BY l.n)
           FROM jsonb_array_elements(p_rows) WITH ORDINALITY l(v, n)));
    SELECT h.DocumentNo INTO DocumentNo FROM Tbl_Clr_HeadDocument h
     WHERE h.Company = p_report.Company AND h.RecNo = SP_Por_IssueDocument.RecNo;
    Message := CASE p_kind WHEN 1005 THEN 'سند رسید محصول انبار با شماره'
                           WHEN 1004 THEN 'سند رسید نیمه ساخته انبار با شماره'
                           WHEN 1006 THEN 'سند رسید امانی انبار با شماره'
                           WHEN 1010 THEN 'سند رسید ضایعات انبار با شماره'
                           WHEN 1127 THEN 'سند حواله تبدیل انبار با شماره'
                           WHEN 1008 THEN 'سند رسید تبدیل انبار با شماره'
                           ELSE 'سند حواله  انبار با شماره' END
        || '"' || DocumentNo || ' در ' || (SELECT c.NameCellar FROM Tbl_Clr_DefineCellar c
                                           WHERE c.Company = p_report.Company AND c.RecNo = p_cellar)
        || '" صادر شد.*';
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Por_IssueDocument(Tbl_Por_DailyReport, integer, integer, integer, integer, integer, jsonb)
    FROM PUBLIC;

COMMENT ON FUNCTION dbo.SP_Por_IssueDocument IS
    'Issues one warehouse document of a daily report. Called by dbo.SP_Por_SaveDocInCellar.';
