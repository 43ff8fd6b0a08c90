-- Whether a decree of the person stands on a work period that starts at p_start: one executed on or after
-- the start. The work-period rules of the insurance form ask it.
CREATE OR REPLACE FUNCTION dbo.Fun_Fee_PeriodHasFiat(p_company integer, p_person varchar, p_start varchar)
RETURNS boolean LANGUAGE sql STABLE SET search_path = dbo, Main, pg_temp AS $$
    SELECT EXISTS (SELECT 1 FROM Tbl_Fee_FiatMaster
                    WHERE Company = p_company AND PersonelCode = p_person AND ExecuteDate >= coalesce(p_start, ''))
$$;
REVOKE ALL ON FUNCTION dbo.Fun_Fee_PeriodHasFiat(integer, varchar, varchar) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Fee_PeriodHasFiat(integer, varchar, varchar) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Fee_PeriodHasFiat IS
    'Whether a decree of the person is executed within a work period from its start on. Called by the work-period save and delete and read by the forms frame.';
