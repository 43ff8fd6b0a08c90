-- The installation's SECURITY DEFINER functions run for users only: what PUBLIC may run of them (every
-- function a file does not close itself) is given to tarvanel_user instead, which every user's role joins,
-- so that no other role of the server (the installation's log-in role, another installation's users) runs
-- them. Trigger functions stay as they are: a trigger runs its function whoever fires it. The patch runner
-- calls it after every run that installed anything, since a function made anew is open to PUBLIC again.
CREATE OR REPLACE FUNCTION Main.SP_CloseDefinersToPublic()
RETURNS integer LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_function regprocedure;
    v_count integer := 0;
BEGIN
    FOR v_function IN
        SELECT p.oid::regprocedure FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace
         WHERE p.prosecdef AND p.proowner = (SELECT oid FROM pg_roles WHERE rolname = current_user)
           AND p.prorettype NOT IN ('trigger'::regtype, 'event_trigger'::regtype) AND n.nspname NOT IN ('pg_catalog', 'information_schema')
           AND has_function_privilege('public', p.oid, 'EXECUTE')
    LOOP
        EXECUTE format('REVOKE EXECUTE ON FUNCTION %s FROM PUBLIC', v_function);
        EXECUTE format('GRANT EXECUTE ON FUNCTION %s TO tarvanel_user', v_function);
        v_count := v_count + 1;
    END LOOP;
    RETURN v_count;
END $$;
REVOKE ALL ON FUNCTION Main.SP_CloseDefinersToPublic() FROM PUBLIC;

COMMENT ON FUNCTION Main.SP_CloseDefinersToPublic IS
    'Gives the definer functions PUBLIC may run to tarvanel_user instead. Called by the schema patch runner.';
