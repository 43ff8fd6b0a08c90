-- The rule switches are held in the backend's memory by the server's module (database/ruleswitch, its
-- functions made by the superuser step database/superuser/calc; Main.SP_SwitchRule and
-- Main.Fun_RuleSwitchedOff over them): the table that held them as rows, and its sequence, go. The session
-- settings tarvanel_rules.switched and tarvanel_rules.last, which sent look-ups to the table and chose its
-- rows to delete, are read by nothing now.
-- The functions that read the table and have no file of their own, or whose file comes only after the
-- later patches' writes, ask the module: the record versions' trigger (patch 8896's), and the session's
-- company that the row policies ask (patch 6101's looks its stand-in up in the table).
CREATE OR REPLACE FUNCTION Main.Fun_SessionCompany()
RETURNS integer LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company integer;
BEGIN
    SELECT Company INTO v_company FROM dbo.Tbl_Main_DefineUser WHERE SQLUserName = session_user::text AND Active = 1;
    RETURN CASE WHEN v_company IS NOT NULL
                THEN coalesce(substr(RuleSwitch.Fun_Passing('Main.ActFor:'), 13)::integer, v_company) END;
END $$;
CREATE OR REPLACE FUNCTION Main.Trg_RecordVersion()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_keys text;
    v_rows text;
    v_user integer;
BEGIN
    -- The family's rule switched off in this transaction, asked of the module as Main.Fun_RuleSwitchedOff
    -- asks it, so that a patch's writes need no later object.
    IF RuleSwitch.Fun_SwitchedOff('Main.RecordVersion.' || TG_ARGV[0]) THEN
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

DROP TABLE IF EXISTS Main.Tbl_RuleSwitch;
DROP SEQUENCE IF EXISTS Main.Seq_RuleSwitch;
