-- A complementary insurance's monthly premiums over its period: a row for the start date and for each
-- month after it whose date (the start moved by whole months) is not after the end date, each share spread
-- over them (dbo.Fun_Fee_InstalmentSpread), all due. No row for dates that are not solar dates.
CREATE OR REPLACE FUNCTION dbo.Fun_Fee_PremiumSchedule(p_employee numeric, p_master numeric, p_start varchar,
                                                      p_end varchar)
RETURNS TABLE (Year integer, Month integer, EmployeePrice numeric, MasterPrice numeric, Status integer)
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
    v_count integer := 0;
    v_employee numeric[];
    v_master numeric[];
    v_date varchar;
BEGIN
    IF coalesce(p_start, '') !~ '^[0-9]{4}/[0-9]{2}/[0-9]{2}$' OR coalesce(p_end, '') !~ '^[0-9]{4}/[0-9]{2}/[0-9]{2}$' THEN
        RETURN;
    END IF;
    WHILE dbo.Fun_Loan_AddMonths(p_start, v_count) <= p_end AND v_count < 1200 LOOP
        v_count := v_count + 1;
    END LOOP;
    v_employee := dbo.Fun_Fee_InstalmentSpread(coalesce(p_employee, 0), v_count, 'premium');
    v_master := dbo.Fun_Fee_InstalmentSpread(coalesce(p_master, 0), v_count, 'premium');
    FOR i IN 1 .. v_count LOOP
        v_date := dbo.Fun_Loan_AddMonths(p_start, i - 1);
        Year := substr(v_date, 1, 4)::integer;
        Month := substr(v_date, 6, 2)::integer;
        EmployeePrice := v_employee[i];
        MasterPrice := v_master[i];
        Status := 0;
        RETURN NEXT;
    END LOOP;
END $$;
GRANT EXECUTE ON FUNCTION dbo.Fun_Fee_PremiumSchedule(numeric, numeric, varchar, varchar) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Fee_PremiumSchedule IS
    'An insurance enrolment''s monthly premiums. Called by the premium window and the enrolment import.';
