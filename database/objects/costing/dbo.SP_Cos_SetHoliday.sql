-- Marks a day of a period's calendar as a holiday or a working day, under the period's edit right; a day of
-- another company is not found.
CREATE OR REPLACE FUNCTION dbo.SP_Cos_SetHoliday(p_day integer, p_holiday boolean)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company integer := CASE WHEN Main.Fun_IsInstallationRole() THEN NULL ELSE Main.Fun_SessionCompany() END;
    v_found integer;
BEGIN
    IF NOT Main.Fun_IsInstallationRole() THEN
        IF v_company IS NULL THEN
            RAISE EXCEPTION 'permission denied: no user of this session' USING ERRCODE = 'insufficient_privilege';
        END IF;
        PERFORM Main.Fun_RequireRight(v_company, 1317);
    END IF;
    UPDATE dbo.Tbl_Cos_Calendar c SET Holiday = CASE WHEN p_holiday THEN 1 ELSE 0 END
     WHERE c.Id = p_day AND (v_company IS NULL OR c.Company = v_company)
    RETURNING c.Id INTO v_found;
    IF v_found IS NULL THEN
        RAISE EXCEPTION 'calendar day % is not found', p_day USING ERRCODE = 'no_data_found';
    END IF;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Cos_SetHoliday(integer, boolean) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Cos_SetHoliday(integer, boolean) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Cos_SetHoliday IS
    'Marks a calendar day as holiday or working day (right 1317). Called by TForm_Cos_Calender.';
