-- Every company-bound table a user role reads shows that user only the rows of the session's company;
-- a table meant to be read by every company is listed, with its reason, in Main.Tbl_SharedTables.
-- Main.SP_ProtectTable keeps its arguments: the read flag of the calls in earlier patches no longer
-- decides, the list does, so a module's one call limits the reads of its tables as it limits the writes.

CREATE TABLE Main.Tbl_SharedTables (
    SchemaName varchar(128) NOT NULL,
    TableName varchar(128) NOT NULL,
    Reason text NOT NULL CHECK (btrim(Reason) <> ''),
    PRIMARY KEY (SchemaName, TableName)
);
COMMENT ON TABLE Main.Tbl_SharedTables IS
    'Company-bound tables that users of every company read (names in lower case), each with its reason. Read by Main.SP_ProtectTable; listed in database/README.md.';

CREATE OR REPLACE FUNCTION Main.SP_ProtectTable(p_schema text, p_table text, p_insert integer, p_update integer,
                                                p_delete integer, p_company_column text DEFAULT 'Company',
                                                p_restrict_reads boolean DEFAULT false)
RETURNS void LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_schema text := lower(btrim(p_schema, '[] '));
    v_table text := lower(btrim(p_table, '[] '));
    v_relation regclass := to_regclass(format('%I.%I', v_schema, v_table));
    v_company text := lower(nullif(btrim(p_company_column), ''));
    v_company_type text;
    v_shared boolean;
    v_own text;
    v_action record;
BEGIN
    IF v_relation IS NULL THEN
        RAISE EXCEPTION 'relation %.% does not exist', p_schema, p_table USING ERRCODE = 'undefined_table';
    END IF;
    IF v_company IS NOT NULL THEN
        SELECT format_type(atttypid, atttypmod) INTO v_company_type
          FROM pg_attribute WHERE attrelid = v_relation AND attname = v_company AND attnum > 0 AND NOT attisdropped;
        IF v_company_type IS NULL THEN
            RAISE EXCEPTION 'relation %.% has no column %', p_schema, p_table, p_company_column
                USING ERRCODE = 'undefined_column';
        END IF;
    END IF;
    -- p_restrict_reads no longer decides: only a listed table is read by every company.
    v_shared := EXISTS (SELECT 1 FROM Main.Tbl_SharedTables s WHERE s.SchemaName = v_schema AND s.TableName = v_table);

    INSERT INTO Main.Tbl_TableRights AS t (SchemaName, TableName, InsertRight, UpdateRight, DeleteRight,
                                          CompanyColumn, RestrictReads)
    VALUES (v_schema, v_table, p_insert, p_update, p_delete, v_company, v_company IS NOT NULL AND NOT v_shared)
    ON CONFLICT (SchemaName, TableName) DO UPDATE
        SET InsertRight = EXCLUDED.InsertRight, UpdateRight = EXCLUDED.UpdateRight,
            DeleteRight = EXCLUDED.DeleteRight, CompanyColumn = EXCLUDED.CompanyColumn,
            RestrictReads = EXCLUDED.RestrictReads;

    FOR v_action IN SELECT * FROM (VALUES ('Insert', 'NEW'), ('Update', 'NEW'), ('Delete', 'OLD')) AS a(verb, image)
    LOOP
        EXECUTE format('CREATE OR REPLACE TRIGGER %I AFTER %s ON %s REFERENCING %s TABLE AS %I '
                       'FOR EACH STATEMENT EXECUTE FUNCTION Main.Trg_Main_TableRights()',
                       'trg_tablerights_' || lower(v_action.verb), upper(v_action.verb), v_relation,
                       v_action.image, 'tarvanel_' || lower(v_action.image) || '_rows');
        EXECUTE format('COMMENT ON TRIGGER %I ON %s IS %L', 'trg_tablerights_' || lower(v_action.verb), v_relation,
                       format('%s needs the right Main.Tbl_TableRights names (Main.Trg_Main_TableRights).',
                              v_action.verb));
    END LOOP;

    FOR v_action IN SELECT polname FROM pg_policy
                     WHERE polrelid = v_relation
                       AND polname IN ('company_read', 'company_insert', 'company_update', 'company_delete')
    LOOP
        EXECUTE format('DROP POLICY %I ON %s', v_action.polname, v_relation);
    END LOOP;
    IF v_company IS NULL THEN
        IF NOT EXISTS (SELECT 1 FROM pg_policy WHERE polrelid = v_relation) THEN
            EXECUTE format('ALTER TABLE %s DISABLE ROW LEVEL SECURITY', v_relation);
        END IF;
        RETURN;
    END IF;
    -- For users' roles only: the table's owner, the installation's role, is not limited by row security,
    -- and any other role finds no row. A sub-select, so that the company is worked out once per statement
    -- and an index on the column serves.
    v_own := format('%I = (SELECT Main.Fun_SessionCompany())::%s', v_company, v_company_type);
    EXECUTE format('CREATE POLICY Company_Read ON %s FOR SELECT TO tarvanel_user USING (%s)', v_relation,
                   CASE WHEN v_shared THEN 'true' ELSE v_own END);
    EXECUTE format('CREATE POLICY Company_Insert ON %s FOR INSERT TO tarvanel_user WITH CHECK (%s)', v_relation,
                   v_own);
    EXECUTE format('CREATE POLICY Company_Update ON %s FOR UPDATE TO tarvanel_user USING (%s) WITH CHECK (%s)',
                   v_relation, v_own, v_own);
    EXECUTE format('CREATE POLICY Company_Delete ON %s FOR DELETE TO tarvanel_user USING (%s)', v_relation,
                   v_own);
    EXECUTE format('ALTER TABLE %s ENABLE ROW LEVEL SECURITY', v_relation);
END $$;
REVOKE ALL ON FUNCTION Main.SP_ProtectTable(text, text, integer, integer, integer, text, boolean) FROM PUBLIC;
COMMENT ON FUNCTION Main.SP_ProtectTable IS
    'Puts a table under the server-held rights: its catalogue row, the right triggers and its company row security, reads limited to the company unless Main.Tbl_SharedTables lists the table. Called by the patch of every module for each table a user role may read or write.';

-- Brings every company-bound table a user role may read under the rule: the catalogued ones again (their
-- reads were open where their patch said so), and those no patch protected. These are read-only for users'
-- roles (the definer functions that write them run as the owner), so their catalogue rows name no right;
-- one a user's role may write must name its rights in its own patch, and is refused here. A table whose
-- row security has policies of its own (a user's own rows) keeps them.
CREATE OR REPLACE FUNCTION Main.SP_ProtectCompanyTables()
RETURNS void LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_row record;
BEGIN
    FOR v_row IN SELECT * FROM Main.Tbl_TableRights ORDER BY SchemaName, TableName LOOP
        PERFORM Main.SP_ProtectTable(v_row.SchemaName, v_row.TableName, v_row.InsertRight, v_row.UpdateRight,
                                     v_row.DeleteRight, v_row.CompanyColumn);
    END LOOP;
    FOR v_row IN
        SELECT n.nspname, c.relname
          FROM pg_class c
          JOIN pg_namespace n ON n.oid = c.relnamespace
          JOIN pg_attribute a ON a.attrelid = c.oid AND a.attname = 'company' AND a.attnum > 0 AND NOT a.attisdropped
         WHERE c.relkind IN ('r', 'p')
           AND n.nspname NOT IN ('pg_catalog', 'information_schema') AND n.nspname NOT LIKE 'pg\_%'
           AND (has_table_privilege('tarvanel_user', c.oid, 'SELECT')
                OR has_any_column_privilege('tarvanel_user', c.oid, 'SELECT'))
           AND NOT EXISTS (SELECT 1 FROM Main.Tbl_TableRights r
                            WHERE r.SchemaName = n.nspname AND r.TableName = c.relname)
           AND NOT EXISTS (SELECT 1 FROM pg_policy p WHERE p.polrelid = c.oid)
         ORDER BY 1, 2
    LOOP
        IF has_table_privilege('tarvanel_user', format('%I.%I', v_row.nspname, v_row.relname),
                               'INSERT, UPDATE, DELETE, TRUNCATE')
           OR has_any_column_privilege('tarvanel_user', format('%I.%I', v_row.nspname, v_row.relname),
                                       'INSERT, UPDATE') THEN
            RAISE EXCEPTION '%.% is written by users'' roles but names no rights (Main.SP_ProtectTable)',
                            v_row.nspname, v_row.relname USING ERRCODE = 'insufficient_privilege';
        END IF;
        PERFORM Main.SP_ProtectTable(v_row.nspname, v_row.relname, NULL, NULL, NULL, 'Company');
    END LOOP;
END $$;
REVOKE ALL ON FUNCTION Main.SP_ProtectCompanyTables() FROM PUBLIC;
COMMENT ON FUNCTION Main.SP_ProtectCompanyTables IS
    'Limits the reads of every company-bound table a user role may read to the session company (Main.SP_ProtectTable). Called by the patches that bring the rule to the tables already made.';

-- The error log: a user role only adds lines (its one grant), and each line carries the session's own user
-- and company; no right, as every user's failures are logged.
SELECT Main.SP_ProtectTable('Main', 'Tbl_ErrorLog', NULL, NULL, NULL, 'Company');

SELECT Main.SP_ProtectCompanyTables();
