-- Scheduled sending and applying: each subscription with a schedule is enabled while its schedule is open
-- and disabled while it is closed; one without a schedule is left as the manual window left it. Run each
-- minute by the receiving server's own machine (README), as the installation role, or by a user with
-- right 8034. Returns how many subscriptions it switched.
-- It also wakes each enabled two-way subscription whose worker is down: pglogical's manager starts a worker
-- again only when it is woken or its long sleep ends, and a worker that lost its sending server may exit
-- cleanly, waking nobody, so after a crash or a cut link the stream would stay down for minutes.
CREATE OR REPLACE FUNCTION Rep.SP_RunSchedules(p_at timestamp DEFAULT localtimestamp)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company integer := Rep.Fun_CallerCompany(8034, NULL);
    v_row record;
    v_switched integer := 0;
BEGIN
    FOR v_row IN
        SELECT n.name, coalesce(p.subenabled, Rep.Fun_PglogicalEnabled(n.name)) AS enabled,
               Rep.Fun_ScheduleOpen(s.ScheduleKind, s.ScheduleEvery, s.StartDate, s.StartTime, s.EndTime, p_at) AS open
          FROM Rep.Tbl_ServerSender s
          JOIN Rep.Tbl_DefineServer me ON me.Company = s.Company AND me.Self = 1
          CROSS JOIN LATERAL (SELECT Rep.Fun_SlotName(s.Company, s.PublisherCode, s.ServerCode, me.ServerCode) AS name) n
          LEFT JOIN pg_subscription p ON p.subname = n.name
         WHERE s.ScheduleKind <> 0 AND (v_company IS NULL OR s.Company = v_company)
    LOOP
        CONTINUE WHEN v_row.enabled IS NULL OR v_row.open = v_row.enabled;
        PERFORM Rep.SP_SwitchSubscription(v_row.name, v_row.open);
        v_switched := v_switched + 1;
    END LOOP;
    FOR v_row IN
        SELECT n.name
          FROM Rep.Tbl_ServerSender s
          JOIN Rep.Tbl_DefineServer me ON me.Company = s.Company AND me.Self = 1
          CROSS JOIN LATERAL (SELECT Rep.Fun_SlotName(s.Company, s.PublisherCode, s.ServerCode, me.ServerCode) AS name) n
          JOIN Rep.Fun_PglogicalSubscriptions() g ON g.SubName = n.name
         WHERE s.TwoWay = 1 AND g.Stopped AND Rep.Fun_PglogicalEnabled(n.name)
           AND (v_company IS NULL OR s.Company = v_company)
    LOOP
        PERFORM pglogical.alter_subscription_enable(v_row.name, true);
    END LOOP;
    RETURN v_switched;
END $$;
REVOKE ALL ON FUNCTION Rep.SP_RunSchedules(timestamp) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Rep.SP_RunSchedules(timestamp) TO tarvanel_user;
COMMENT ON FUNCTION Rep.SP_RunSchedules IS
    'Enables and disables the scheduled subscriptions by their schedules (right 8034). Run each minute by the receiving server''s machine.';
