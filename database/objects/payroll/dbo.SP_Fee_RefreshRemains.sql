-- The recalculation of the personnel window: for each person given, the leave balance and the service-year
-- card rebuilt (dbo.SP_Fee_CalculateVacationForPersonel, dbo.SP_Fee_CalculatePersonelYears), each person on
-- its own, so one refused keeps the others' new balances. Returns the persons refused with the reason.
CREATE OR REPLACE FUNCTION dbo.SP_Fee_RefreshRemains(p_company integer, p_persons varchar[])
RETURNS TABLE (PersonelCode varchar, Message text) LANGUAGE plpgsql SECURITY DEFINER
SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_person varchar;
BEGIN
    IF NOT Main.Fun_IsInstallationRole() AND p_company IS DISTINCT FROM Main.Fun_SessionCompany() THEN
        RAISE EXCEPTION 'شما به اطلاعات این شرکت دسترسی ندارید.' USING ERRCODE = 'insufficient_privilege';
    END IF;
    FOREACH v_person IN ARRAY coalesce(p_persons, '{}') LOOP
        BEGIN
            PERFORM dbo.SP_Fee_CalculateVacationForPersonel(p_company, v_person, 0, 0, 'VacationCard');
            PERFORM dbo.SP_Fee_CalculatePersonelYears(p_company, v_person, 'Refresh');
        EXCEPTION WHEN OTHERS THEN
            PersonelCode := v_person;
            Message := SQLERRM;
            RETURN NEXT;
        END;
    END LOOP;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Fee_RefreshRemains(integer, varchar[]) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Fee_RefreshRemains(integer, varchar[]) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Fee_RefreshRemains IS
    'Rebuilds the leave and service-year balances of the persons given, each on its own; returns the ones refused. Called by the personnel window''s «بروزرساني اطلاعات».';
