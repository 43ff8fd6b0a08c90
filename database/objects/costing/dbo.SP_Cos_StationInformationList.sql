-- The stations of a standard period with what a window has entered for them, for the station list beside
-- that window (its page «لیست اطلاعات ثبت شده»); a user's role may name only its session's company and sees
-- only what its row filters let it. By list kind: 1 the work centres with capacity rows in the period and
-- fiscal year; 2 with products (form tag 1) or services (2) of their quantities; 5 with a rate sheet of the
-- kind (form tag: 1 wages, 2 overheads); 6 with cost behaviour rows; 7 with a salary forecast of the run
-- (p_actual); 8 with overhead forecasts the user may see (their branch); 18 and 19 with activity quantities;
-- 20 with an activity allocation of the kind (form tag). Form tag 0 takes every kind. A kind not known
-- here is refused rather than answered with an empty list.
DROP FUNCTION IF EXISTS dbo.SP_Cos_StationInformationList(integer, integer, integer, integer, text, boolean, boolean);
CREATE OR REPLACE FUNCTION dbo.SP_Cos_StationInformationList(
    p_company integer, p_list_kind integer, p_form_tag integer, p_period integer, p_fiscal_year text, p_actual boolean,
    p_second_flag boolean)
RETURNS TABLE (RecNo integer, "کد ایستگاه" varchar, "نام ایستگاه" varchar)
LANGUAGE plpgsql STABLE AS $$
BEGIN
    PERFORM Main.Fun_RequireSessionCompany(p_company);
    IF p_list_kind IS NULL OR p_list_kind NOT IN (1, 2, 5, 6, 7, 8, 18, 19, 20) THEN
        RAISE EXCEPTION 'station list kind % is not known', p_list_kind USING ERRCODE = 'invalid_parameter_value';
    END IF;
    RETURN QUERY
    SELECT c.RecNo, c.CodeCostCenter::varchar, c.NameCostCenter::varchar
      FROM dbo.Tbl_Acc_DefineCostCenter c
     WHERE c.Company = p_company
       AND CASE p_list_kind
           WHEN 1 THEN EXISTS (SELECT 1 FROM dbo.Tbl_Main_StationSpecifications s
                                WHERE s.Company = c.Company AND s.RNStation = c.RecNo AND s.RNPeriod = p_period
                                  AND s.FiscalYear = p_fiscal_year)
           WHEN 2 THEN EXISTS (SELECT 1 FROM dbo.Tbl_Cos_DefineObjectStation o
                                WHERE o.Company = c.Company AND o.RNStation = c.RecNo AND o.RNPeriod = p_period
                                  AND (coalesce(p_form_tag, 0) = 0 OR o.Stat = p_form_tag))
           WHEN 5 THEN EXISTS (SELECT 1 FROM dbo.Tbl_Cos_StandardRateOfOneProduct r
                                WHERE r.Company = c.Company AND r.RNStation = c.RecNo AND r.RNPeriod = p_period
                                  AND (coalesce(p_form_tag, 0) = 0 OR r.KindIndex = p_form_tag))
           WHEN 6 THEN EXISTS (SELECT 1 FROM dbo.Tbl_Cos_CostFactorsBehavior b
                                WHERE b.Company = c.Company AND b.RNStation = c.RecNo AND b.RNPeriod = p_period)
           WHEN 7 THEN EXISTS (SELECT 1 FROM dbo.Tbl_Cos_EstimateSalaryOrganization o
                                WHERE o.Company = c.Company AND o.RNStation = c.RecNo AND o.RNPeriod = p_period
                                  AND o.Actual = coalesce(p_actual, false))
           WHEN 8 THEN EXISTS (SELECT 1 FROM dbo.Tbl_Cos_EstimateCostOverhead o
                                WHERE o.Company = c.Company AND o.RNStation = c.RecNo AND o.RNPeriod = p_period
                                  AND dbo.Fun_Cos_ArmVisible(o.Company, o.RNArm1))
           WHEN 20 THEN EXISTS (SELECT 1 FROM dbo.Tbl_Cos_ProjectCostSharing s
                                 WHERE s.Company = c.Company AND s.RNStation = c.RecNo AND s.RNPeriod = p_period
                                   AND (coalesce(p_form_tag, 0) = 0 OR s.KindIndex = p_form_tag))
           ELSE EXISTS (SELECT 1 FROM dbo.Tbl_Cos_ProjectStation s
                         WHERE s.Company = c.Company AND s.RNStation = c.RecNo AND s.RNPeriod = p_period)
           END
     ORDER BY c.CodeCostCenter;
END $$;

GRANT EXECUTE ON FUNCTION dbo.SP_Cos_StationInformationList(integer, integer, integer, integer, text, boolean, boolean)
    TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Cos_StationInformationList IS
    'Stations of a standard period with their entries, in the caller''s company. Called by TForm_Main_DetailStation and the costing windows'' station lists (TForm_Cos_StationLines).';
