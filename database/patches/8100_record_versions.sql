-- Record versions: no save writes over what another user, an import or a server run saved after the window
-- read the record. A family is a record (its parent table's row) with the rows that belong to it (child
-- tables that name the parent's key); every INSERT, UPDATE and DELETE of any of its tables moves the
-- record's version, stamped with the session's user and the time, by a statement trigger over the
-- statement's rows (a batch of many rows moves each record once, in one insert). The window reads the
-- version with the record (Main.Fun_RecordVersion) and sends it back; the save calls
-- Main.SP_CheckRecordVersion inside its own transaction before it writes, which refuses a record whose
-- version moved or that is gone.
-- The versions are kept beside the records, not in them: a moved version is no change of the record's own
-- row (its history, its state rules and its replication see nothing), and every table is versioned alike.

CREATE TABLE Main.Tbl_RecordFamily (
    Family varchar(60) PRIMARY KEY,
    ParentTable text NOT NULL,
    CompanyColumn text NOT NULL,
    KeyColumns text[] NOT NULL,
    -- A document's refusal is the document's own message; any other record's names who changed it and when.
    IsDocument boolean NOT NULL DEFAULT false
);
COMMENT ON TABLE Main.Tbl_RecordFamily IS
    'The versioned records: a family''s parent table, its company and key columns. Read by Main.SP_CheckRecordVersion; rows written by the patches.';

-- A table may hold rows of two families' records (a decree's and a draft's exemption months share one
-- table, told apart by a column), so a table is one of each family it serves, with a trigger of its own for
-- each: a row moves the version of every family's record its key names (a draft's row moving the decree's
-- version too only ever refuses a save, never lets one through).
CREATE TABLE Main.Tbl_RecordFamilyTable (
    TableName text NOT NULL,
    Family varchar(60) NOT NULL REFERENCES Main.Tbl_RecordFamily ON DELETE CASCADE,
    CompanyColumn text NOT NULL,
    -- This table's columns that hold the parent's key, in the order of the family's key columns.
    KeyColumns text[] NOT NULL,
    PRIMARY KEY (TableName, Family)
);
COMMENT ON TABLE Main.Tbl_RecordFamilyTable IS
    'The tables whose rows move a family''s record version (the parent and its child rows), with the columns that name the record. Rows written by Main.SP_VersionRecords.';

CREATE TABLE Main.Tbl_RecordVersion (
    Family varchar(60) NOT NULL,
    Company integer NOT NULL,
    RecordKey text[] NOT NULL,
    Version bigint NOT NULL,
    UserID integer,
    ChangedAt timestamp(3),
    PRIMARY KEY (Family, Company, RecordKey)
);
COMMENT ON TABLE Main.Tbl_RecordVersion IS
    'Each record''s version with the user and time of its last change; version 0 (or no row) for one unchanged since versions were kept. Written by Main.Trg_RecordVersion and Main.SP_CheckRecordVersion only; no user role reads it.';
REVOKE ALL ON Main.Tbl_RecordFamily, Main.Tbl_RecordFamilyTable, Main.Tbl_RecordVersion FROM PUBLIC;

-- Moves the versions of the records a statement touched. Arguments: the family, this table's company column
-- and its columns of the record's key. SECURITY DEFINER: users' roles never write the versions themselves.
CREATE OR REPLACE FUNCTION Main.Trg_RecordVersion()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_keys text := (SELECT string_agg(format('%I::text', k), ', ') FROM unnest(TG_ARGV[2:]) k);
    v_rows text;
    -- The user whose own role runs the session (none for the installation's role), as Main.Fun_SessionUserID
    -- tells it, read here so that a patch's writes need no later object.
    v_user integer := (SELECT u.UserID FROM dbo.Tbl_Main_DefineUser u
                        WHERE u.SQLUserName = session_user::text AND u.Active = 1 LIMIT 1);
BEGIN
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
    'Moves the record versions of the rows a statement inserted, changed or deleted. Trigger function of Trg_RecordVersion_Insert, _Update and _Delete.';

-- Makes p_table one of p_family's tables: its rows move the version of the record whose key its columns
-- p_keys hold (the parent's own key columns for the parent, which also names the family). A patch calls
-- it for the parent first, then for each child table.
CREATE OR REPLACE FUNCTION Main.SP_VersionRecords(p_family text, p_table text, p_keys text[],
                                                  p_company_column text DEFAULT 'company',
                                                  p_document boolean DEFAULT NULL)
RETURNS void LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_relation regclass := to_regclass(p_table);
    v_name text;
    v_column text;
    v_trigger text;
    v_action record;
BEGIN
    IF v_relation IS NULL THEN
        RAISE EXCEPTION 'relation % does not exist', p_table USING ERRCODE = 'undefined_table';
    END IF;
    IF p_family !~ '^[a-z]+\.[a-z]+$' THEN
        RAISE EXCEPTION 'record family % is not named module.record', p_family;
    END IF;
    v_name := (SELECT format('%s.%s', n.nspname, c.relname) FROM pg_class c
                 JOIN pg_namespace n ON n.oid = c.relnamespace WHERE c.oid = v_relation);
    FOREACH v_column IN ARRAY array_append(p_keys, p_company_column) LOOP
        IF NOT EXISTS (SELECT 1 FROM pg_attribute WHERE attrelid = v_relation AND attname = lower(v_column)
                                                    AND attnum > 0 AND NOT attisdropped) THEN
            RAISE EXCEPTION 'relation % has no column %', p_table, v_column USING ERRCODE = 'undefined_column';
        END IF;
    END LOOP;
    IF p_document IS NOT NULL THEN
        INSERT INTO Main.Tbl_RecordFamily AS f (Family, ParentTable, CompanyColumn, KeyColumns, IsDocument)
        VALUES (p_family, v_name, lower(p_company_column), (SELECT array_agg(lower(k)) FROM unnest(p_keys) k),
                p_document)
        ON CONFLICT (Family) DO UPDATE SET ParentTable = EXCLUDED.ParentTable, CompanyColumn = EXCLUDED.CompanyColumn,
                                           KeyColumns = EXCLUDED.KeyColumns, IsDocument = EXCLUDED.IsDocument;
    ELSIF NOT EXISTS (SELECT 1 FROM Main.Tbl_RecordFamily WHERE Family = p_family) THEN
        RAISE EXCEPTION 'record family % has no parent table', p_family;
    ELSIF cardinality(p_keys) <> (SELECT cardinality(KeyColumns) FROM Main.Tbl_RecordFamily WHERE Family = p_family) THEN
        RAISE EXCEPTION 'table % names % by % columns', p_table, p_family, cardinality(p_keys);
    END IF;
    INSERT INTO Main.Tbl_RecordFamilyTable AS t (TableName, Family, CompanyColumn, KeyColumns)
    VALUES (v_name, p_family, lower(p_company_column), (SELECT array_agg(lower(k)) FROM unnest(p_keys) k))
    ON CONFLICT (TableName, Family) DO UPDATE SET CompanyColumn = EXCLUDED.CompanyColumn,
                                                  KeyColumns = EXCLUDED.KeyColumns;
    FOR v_action IN SELECT * FROM (VALUES ('insert', 'NEW TABLE AS tarvanel_version_new'),
                                          ('update', 'OLD TABLE AS tarvanel_version_old NEW TABLE AS tarvanel_version_new'),
                                          ('delete', 'OLD TABLE AS tarvanel_version_old')) AS a(verb, rows)
    LOOP
        v_trigger := format('trg_recordversion_%s_%s', replace(p_family, '.', '_'), v_action.verb);
        EXECUTE format('CREATE OR REPLACE TRIGGER %I AFTER %s ON %s REFERENCING %s '
                       'FOR EACH STATEMENT EXECUTE FUNCTION Main.Trg_RecordVersion(%s)',
                       v_trigger, upper(v_action.verb), v_relation, v_action.rows,
                       (SELECT string_agg(quote_literal(a), ', ')
                          FROM unnest(array_cat(ARRAY[p_family, lower(p_company_column)],
                                                (SELECT array_agg(lower(k)) FROM unnest(p_keys) k))) a));
        EXECUTE format('COMMENT ON TRIGGER %I ON %s IS %L', v_trigger, v_relation,
                       format('Moves the version of the %s record of each row (Main.Trg_RecordVersion).', p_family));
    END LOOP;
END $$;
REVOKE ALL ON FUNCTION Main.SP_VersionRecords(text, text, text[], text, boolean) FROM PUBLIC;
COMMENT ON FUNCTION Main.SP_VersionRecords IS
    'Makes a table one of a record family''s (its parent when p_document is given): its rows move the record''s version. Called by the patches.';
