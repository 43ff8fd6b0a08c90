-- Record versions of rows two levels down: a table whose rows name a child row of the record (a station's
-- products naming the station row, which names the process) moves the record's version through that row.
-- A child row deleted with its own rows has moved the version itself, so the rows its delete cascades to,
-- which find it gone, need not.
ALTER TABLE Main.Tbl_RecordFamilyTable ADD COLUMN Via text;
COMMENT ON COLUMN Main.Tbl_RecordFamilyTable.Via IS
    'The child table through whose row this table''s rows name the record (KeyColumns then name that row); null for the parent and its direct children.';

-- Moves the record versions of the rows a statement touched through the child rows they name. Arguments: the
-- family, this table's company column, the child table, the child's key columns and this table's columns
-- naming them (array texts), the child's columns of the record's key (an array text).
CREATE OR REPLACE FUNCTION Main.Trg_RecordVersionThrough()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_refs text[] := TG_ARGV[4]::text[];
    v_rows text := format('SELECT r.%1$I, ARRAY[%2$s] FROM %%s r JOIN %3$s v ON v.%1$I = r.%1$I AND %4$s',
                          TG_ARGV[1], (SELECT string_agg(format('v.%I::text', k), ', ') FROM unnest(TG_ARGV[5]::text[]) k),
                          TG_ARGV[2]::regclass,
                          (SELECT string_agg(format('v.%I = r.%I', k, v_refs[n]), ' AND ')
                             FROM unnest(TG_ARGV[3]::text[]) WITH ORDINALITY x(k, n)));
BEGIN
    -- Each record once, in key order, as Main.Trg_RecordVersion moves them (the statement's rows are seen
    -- only here, in the trigger's own function).
    EXECUTE format('INSERT INTO Main.Tbl_RecordVersion AS v (Family, Company, RecordKey, Version, UserID, ChangedAt) '
                   'SELECT $1, s.c, s.k, 1, $2, localtimestamp FROM (SELECT DISTINCT * FROM (%s) r(c, k)) s '
                   ' WHERE s.c IS NOT NULL ORDER BY 2, 3 '
                   'ON CONFLICT (Family, Company, RecordKey) DO UPDATE '
                   'SET Version = v.Version + 1, UserID = EXCLUDED.UserID, ChangedAt = EXCLUDED.ChangedAt',
                   CASE TG_OP
                       WHEN 'INSERT' THEN format(v_rows, 'tarvanel_version_new')
                       WHEN 'DELETE' THEN format(v_rows, 'tarvanel_version_old')
                       ELSE format(v_rows, 'tarvanel_version_new') || ' UNION ' || format(v_rows, 'tarvanel_version_old')
                   END)
        USING TG_ARGV[0], (SELECT u.UserID FROM dbo.Tbl_Main_DefineUser u
                            WHERE u.SQLUserName = session_user::text AND u.Active = 1 LIMIT 1);
    RETURN NULL;
END $$;
REVOKE ALL ON FUNCTION Main.Trg_RecordVersionThrough() FROM PUBLIC;
COMMENT ON FUNCTION Main.Trg_RecordVersionThrough IS
    'Moves the record versions of the rows a statement inserted, changed or deleted, through the child rows they name. Trigger function of the families'' tables two levels down.';

-- Makes p_table one of p_family's tables two levels down: its columns p_refs name a row of p_via (by p_via's
-- columns p_via_keys), a table of the family already, whose own columns name the record.
CREATE OR REPLACE FUNCTION Main.SP_VersionRecordsThrough(p_family text, p_table text, p_refs text[], p_via text,
                                                         p_via_keys text[], p_company_column text DEFAULT 'company')
RETURNS void LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_relation regclass := to_regclass(p_table);
    v_name text;
    v_via Main.Tbl_RecordFamilyTable%ROWTYPE;
    v_column text;
    v_arguments text;
BEGIN
    IF v_relation IS NULL THEN
        RAISE EXCEPTION 'relation % does not exist', p_table USING ERRCODE = 'undefined_table';
    END IF;
    SELECT t.* INTO v_via FROM Main.Tbl_RecordFamilyTable t
     WHERE t.Family = p_family AND t.TableName::regclass = to_regclass(p_via) AND t.Via IS NULL;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'table % is no child of the record family %', p_via, p_family;
    END IF;
    IF cardinality(p_refs) IS DISTINCT FROM cardinality(p_via_keys) THEN
        RAISE EXCEPTION 'table % names % by % columns', p_table, p_via, cardinality(p_refs);
    END IF;
    FOREACH v_column IN ARRAY array_append(p_refs, p_company_column) LOOP
        IF NOT EXISTS (SELECT 1 FROM pg_attribute WHERE attrelid = v_relation AND attname = lower(v_column)
                                                    AND attnum > 0 AND NOT attisdropped) THEN
            RAISE EXCEPTION 'relation % has no column %', p_table, v_column USING ERRCODE = 'undefined_column';
        END IF;
    END LOOP;
    IF lower(p_company_column) <> v_via.CompanyColumn THEN
        RAISE EXCEPTION 'table % names its company otherwise than %', p_table, p_via;
    END IF;
    v_name := (SELECT format('%s.%s', n.nspname, c.relname) FROM pg_class c
                 JOIN pg_namespace n ON n.oid = c.relnamespace WHERE c.oid = v_relation);
    v_arguments := format('%L, %L, %L, %L, %L, %L', p_family, lower(p_company_column), v_via.TableName,
                          (SELECT array_agg(lower(k)) FROM unnest(p_via_keys) k)::text,
                          (SELECT array_agg(lower(k)) FROM unnest(p_refs) k)::text, v_via.KeyColumns::text);
    INSERT INTO Main.Tbl_RecordFamilyTable AS t (TableName, Family, CompanyColumn, KeyColumns, Via)
    VALUES (v_name, p_family, lower(p_company_column), (SELECT array_agg(lower(k)) FROM unnest(p_refs) k),
            v_via.TableName)
    ON CONFLICT (TableName, Family) DO UPDATE SET CompanyColumn = EXCLUDED.CompanyColumn,
                                                  KeyColumns = EXCLUDED.KeyColumns, Via = EXCLUDED.Via;
    -- The insert, update and delete triggers, named as the other tables' of the family.
    EXECUTE (SELECT string_agg(format('CREATE OR REPLACE TRIGGER %1$I AFTER %2$s ON %3$s REFERENCING %4$s '
                                      'FOR EACH STATEMENT EXECUTE FUNCTION Main.Trg_RecordVersionThrough(%5$s); '
                                      'COMMENT ON TRIGGER %1$I ON %3$s IS %6$L',
                                      format('trg_recordversion_%s_%s', replace(p_family, '.', '_'), lower(a.verb)),
                                      a.verb, v_relation, a.rows, v_arguments,
                                      format('Moves the version of the %s record of each row through its %s row '
                                             '(Main.Trg_RecordVersionThrough).', p_family, v_via.TableName)), '; ')
               FROM (VALUES ('INSERT', 'NEW TABLE AS tarvanel_version_new'),
                            ('UPDATE', 'OLD TABLE AS tarvanel_version_old NEW TABLE AS tarvanel_version_new'),
                            ('DELETE', 'OLD TABLE AS tarvanel_version_old')) AS a(verb, rows));
END $$;
REVOKE ALL ON FUNCTION Main.SP_VersionRecordsThrough(text, text, text[], text, text[], text) FROM PUBLIC;
COMMENT ON FUNCTION Main.SP_VersionRecordsThrough IS
    'Makes a table one of a record family''s two levels down, its rows naming a child row of the record: they move the record''s version. Called by the patches.';
