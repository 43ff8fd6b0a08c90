-- A table may hold rows of two families' records (a decree's and a draft's exemption months share one
-- table, told apart by a column), so a table is one of each family it serves, with a trigger of its own for
-- each: a row moves the version of every family's record its key names (a draft's row moving the decree's
-- version too only ever refuses a save, never lets one through).
ALTER TABLE Main.Tbl_RecordFamilyTable DROP CONSTRAINT Tbl_RecordFamilyTable_pkey;
ALTER TABLE Main.Tbl_RecordFamilyTable ADD PRIMARY KEY (TableName, Family);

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

-- The tables versioned so far get their triggers under the family's name.
DO $$
DECLARE
    t record;
BEGIN
    FOR t IN SELECT ft.TableName, ft.Family, ft.CompanyColumn, ft.KeyColumns, f.ParentTable = ft.TableName AS parent,
                    f.IsDocument
               FROM Main.Tbl_RecordFamilyTable ft JOIN Main.Tbl_RecordFamily f USING (Family)
              ORDER BY NOT (f.ParentTable = ft.TableName), ft.TableName
    LOOP
        EXECUTE format('DROP TRIGGER IF EXISTS trg_recordversion_insert ON %s', t.TableName);
        EXECUTE format('DROP TRIGGER IF EXISTS trg_recordversion_update ON %s', t.TableName);
        EXECUTE format('DROP TRIGGER IF EXISTS trg_recordversion_delete ON %s', t.TableName);
        PERFORM Main.SP_VersionRecords(t.Family, t.TableName, t.KeyColumns, t.CompanyColumn,
                                       CASE WHEN t.parent THEN t.IsDocument END);
    END LOOP;
END $$;

-- Employment decrees and their drafts: the header with its information values, item amounts and
-- housing-loan exemption months, a draft and the decree issued from it sharing a number.
SELECT Main.SP_VersionRecords('fee.decree', 'dbo.Tbl_Fee_FiatMaster', ARRAY['PersonelCode', 'FiatCode'], 'Company', false);
SELECT Main.SP_VersionRecords('fee.decree', t, ARRAY['PersonelCode', 'FiatCode'])
  FROM unnest(ARRAY['dbo.Tbl_Fee_FiatDetail', 'dbo.Tbl_Fee_FiatItems', 'dbo.Tbl_Fee_FiatDetail_Exemtion']) t;
SELECT Main.SP_VersionRecords('fee.draft', 'dbo.Tbl_Fee_TempFiatMaster', ARRAY['PersonelCode', 'FiatCode'], 'Company',
                              false);
SELECT Main.SP_VersionRecords('fee.draft', t, ARRAY['PersonelCode', 'FiatCode'])
  FROM unnest(ARRAY['dbo.Tbl_Fee_TempFiatDetail', 'dbo.Tbl_Fee_TempFiatItems', 'dbo.Tbl_Fee_FiatDetail_Exemtion']) t;
