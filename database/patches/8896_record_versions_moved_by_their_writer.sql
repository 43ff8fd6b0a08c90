-- A server run that writes a record's rows and its parent in statements of its own (pricing: a batch's
-- document rows, then their headers) may move each record's version once itself (Main.SP_MoveRecordVersions)
-- rather than once a statement: the family's rule Main.RecordVersion.<family>, which only the installation
-- role's own functions switch (Main.SP_SwitchRule), lets the family's triggers pass while it writes. Every
-- other writer moves the versions as before.
CREATE OR REPLACE FUNCTION Main.Trg_RecordVersion()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_keys text;
    v_rows text;
    v_user integer;
BEGIN
    -- The family's rule switched off in this transaction, as Main.Fun_RuleSwitchedOff tells it (the setting
    -- only spares the look-up), read here so that a patch's writes need no later object.
    IF current_setting('tarvanel_rules.switched', true) IS NOT DISTINCT FROM txid_current_if_assigned()::text
       AND coalesce((SELECT s.Off FROM Main.Tbl_RuleSwitch s
                      WHERE s.Pid = pg_backend_pid() AND s.Txid = txid_current_if_assigned()
                        AND s.Rule = 'Main.RecordVersion.' || TG_ARGV[0]
                      ORDER BY s.Seq DESC LIMIT 1), false) THEN
        RETURN NULL;
    END IF;
    v_keys := (SELECT string_agg(format('%I::text', k), ', ') FROM unnest(TG_ARGV[2:]) k);
    -- The user whose own role runs the session (none for the installation's role), as Main.Fun_SessionUserID
    -- tells it, read here so that a patch's writes need no later object.
    v_user := (SELECT u.UserID FROM dbo.Tbl_Main_DefineUser u
                WHERE u.SQLUserName = session_user::text AND u.Active = 1 LIMIT 1);
    v_rows := CASE TG_OP
                  WHEN 'INSERT' THEN format('SELECT %I, ARRAY[%s] FROM tarvanel_version_new', TG_ARGV[1], v_keys)
                  WHEN 'DELETE' THEN format('SELECT %I, ARRAY[%s] FROM tarvanel_version_old', TG_ARGV[1], v_keys)
                  ELSE format('SELECT %1$I, ARRAY[%2$s] FROM tarvanel_version_new '
                              'UNION SELECT %1$I, ARRAY[%2$s] FROM tarvanel_version_old', TG_ARGV[1], v_keys)
              END;
    -- Each record once, in key order, so that two batches over the same records queue instead of deadlocking.
    EXECUTE format('INSERT INTO Main.Tbl_RecordVersion AS v (Family, Company, RecordKey, Version, UserID, ChangedAt) '
                   'SELECT $1, s.c, s.k, 1, $2, localtimestamp FROM (SELECT DISTINCT * FROM (%s) r(c, k)) s '
                   ' WHERE s.c IS NOT NULL ORDER BY 2, 3 '
                   'ON CONFLICT (Family, Company, RecordKey) DO UPDATE '
                   'SET Version = v.Version + 1, UserID = EXCLUDED.UserID, ChangedAt = EXCLUDED.ChangedAt', v_rows)
        USING TG_ARGV[0], v_user;
    RETURN NULL;
END $$;
REVOKE ALL ON FUNCTION Main.Trg_RecordVersion() FROM PUBLIC;
COMMENT ON FUNCTION Main.Trg_RecordVersion IS
    'Moves the record versions of the rows a statement inserted, changed or deleted, unless the system''s own run moves them itself. Trigger function of Trg_RecordVersion_Insert, _Update and _Delete.';
