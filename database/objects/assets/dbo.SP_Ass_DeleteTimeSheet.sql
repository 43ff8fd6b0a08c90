-- Deletes the time sheet of a month (right 3648): one asset's, or every asset's when p_asset is NULL.
-- Refused when the month's depreciation is posted. The rows removed.
CREATE OR REPLACE FUNCTION dbo.SP_Ass_DeleteTimeSheet(p_asset integer, p_year integer, p_month integer)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company integer := dbo.SP_Ass_TimeSheetGuard(3648, p_year, p_month);
    v_count integer;
BEGIN
    DELETE FROM Tbl_Ass_TimeSheet s
     WHERE s.Company = v_company AND s.Year = p_year AND s.Month = p_month
       AND (p_asset IS NULL OR s.RefAsset = p_asset);
    GET DIAGNOSTICS v_count = ROW_COUNT;
    RETURN v_count;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Ass_DeleteTimeSheet(integer, integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Ass_DeleteTimeSheet(integer, integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Ass_DeleteTimeSheet IS
    'Deletes one asset''s or every asset''s time sheet of a month under right 3648, refused once the month is posted. Called by TForm_Ass_TimeSheet.';
