-- The schedules' run (Rep.SP_RunSchedules) kept going: again every p_every seconds for p_seconds, each run
-- committed at once, so that a scheduled subscription switches within seconds of its schedule and a
-- two-way stream that a crash or a cut link stopped is woken within seconds of the fault's end, not at the
-- next minute. The receiving server's own machine calls it each minute, as the installation role
-- (replication README, "Schedules"): CALL Rep.SP_RunSchedulesFor(). A procedure (it commits), run as its
-- caller: a definer may not commit; the definer it calls checks the right. Bounded to an hour.
CREATE OR REPLACE PROCEDURE Rep.SP_RunSchedulesFor(p_seconds integer DEFAULT 58, p_every integer DEFAULT 2)
LANGUAGE plpgsql AS $$
DECLARE
    v_every interval := make_interval(secs => greatest(coalesce(p_every, 2), 1));
    v_end timestamptz := clock_timestamp() + make_interval(secs => least(greatest(coalesce(p_seconds, 0), 0), 3600));
BEGIN
    LOOP
        PERFORM Rep.SP_RunSchedules();
        COMMIT;
        EXIT WHEN clock_timestamp() + v_every > v_end;
        PERFORM pg_catalog.pg_sleep_for(v_every);
    END LOOP;
END $$;
REVOKE ALL ON PROCEDURE Rep.SP_RunSchedulesFor(integer, integer) FROM PUBLIC;
GRANT EXECUTE ON PROCEDURE Rep.SP_RunSchedulesFor(integer, integer) TO tarvanel_user;

COMMENT ON PROCEDURE Rep.SP_RunSchedulesFor IS
    'Runs the schedules again every few seconds for most of a minute, each run committed. Called each minute by the receiving server''s machine.';
