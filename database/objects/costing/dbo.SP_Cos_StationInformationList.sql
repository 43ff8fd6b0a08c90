-- The stations of a standard period with what a window has entered for them, for the station list beside
-- that window; a user's role may name only its session's company. List kind 1: the work centres with capacity rows in the period
-- and fiscal year. The costing windows' own kinds come with the costing module; a kind not known here is
-- refused rather than answered with an empty list.
DROP FUNCTION IF EXISTS dbo.SP_Cos_StationInformationList(integer, integer, integer, integer, text, boolean, boolean);
CREATE OR REPLACE FUNCTION dbo.SP_Cos_StationInformationList(
    p_company integer, p_list_kind integer, p_form_tag integer, p_period integer, p_fiscal_year text, p_actual boolean,
    p_second_flag boolean)
RETURNS TABLE (RecNo integer, "کد ایستگاه" varchar, "نام ایستگاه" varchar)
LANGUAGE plpgsql STABLE AS $$
BEGIN
    PERFORM Main.Fun_RequireSessionCompany(p_company);
    IF p_list_kind IS DISTINCT FROM 1 THEN
        RAISE EXCEPTION 'station list kind % is not known', p_list_kind USING ERRCODE = 'invalid_parameter_value';
    END IF;
    RETURN QUERY
    SELECT c.RecNo, c.CodeCostCenter::varchar, c.NameCostCenter::varchar
      FROM dbo.Tbl_Acc_DefineCostCenter c
     WHERE c.Company = p_company
       AND EXISTS (SELECT 1 FROM dbo.Tbl_Main_StationSpecifications s
                    WHERE s.Company = c.Company AND s.RNStation = c.RecNo AND s.RNPeriod = p_period
                      AND s.FiscalYear = p_fiscal_year)
     ORDER BY c.CodeCostCenter;
END $$;

GRANT EXECUTE ON FUNCTION dbo.SP_Cos_StationInformationList(integer, integer, integer, integer, text, boolean, boolean)
    TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Cos_StationInformationList IS
    'Stations of a standard period with their entries, in the caller''s company. Called by TForm_Main_DetailStation.';
