-- Rights held by the server for every table a user's role may write. The catalogue names the right that an
-- INSERT, UPDATE and DELETE of a table needs (null: no right is needed; an action no user may take is not
-- granted to tarvanel_user at all). One generic trigger checks it for the user of the session's own role,
-- and row-level security keeps each user's role to its company's rows: always for writes, for reads too
-- where the table says so. The installation's role passes both. A module's patch calls Main.SP_ProtectTable
-- for each table it creates, so these live in this patch rather than in object files, which are installed
-- only after every patch.
CREATE TABLE Main.Tbl_TableRights (
    SchemaName varchar(128) NOT NULL,
    TableName varchar(128) NOT NULL,
    InsertRight integer,
    UpdateRight integer,
    DeleteRight integer,
    CompanyColumn varchar(128),
    RestrictReads boolean NOT NULL DEFAULT false,
    PRIMARY KEY (SchemaName, TableName)
);
GRANT SELECT ON Main.Tbl_TableRights TO tarvanel_user;

-- The company of the user whose own role runs the session; null for any other role.
CREATE OR REPLACE FUNCTION Main.Fun_SessionCompany()
RETURNS integer LANGUAGE sql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
    SELECT Company FROM dbo.Tbl_Main_DefineUser WHERE SQLUserName = session_user::text AND Active = 1
$$;
COMMENT ON FUNCTION Main.Fun_SessionCompany IS
    'The company of the session own role. Called by the row-level security policies of Main.SP_ProtectTable.';

-- Once per statement, and only when the statement changed rows: a refused right undoes the statement.
CREATE OR REPLACE FUNCTION Main.Trg_Main_TableRights()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_right integer;
    v_changed boolean;
BEGIN
    -- Before the server objects are installed only the installer runs (the patches of a new database).
    IF to_regprocedure('main.fun_isinstallationrole()') IS NULL THEN
        RETURN NULL;
    END IF;
    IF Main.Fun_IsInstallationRole() THEN
        RETURN NULL;
    END IF;
    SELECT CASE TG_OP WHEN 'INSERT' THEN r.InsertRight WHEN 'UPDATE' THEN r.UpdateRight ELSE r.DeleteRight END
      INTO v_right
      FROM Main.Tbl_TableRights r
     WHERE r.SchemaName = TG_TABLE_SCHEMA AND r.TableName = TG_TABLE_NAME;
    IF v_right IS NULL THEN
        RETURN NULL;
    END IF;
    IF TG_OP = 'DELETE' THEN
        v_changed := EXISTS (SELECT 1 FROM Tarvanel_Old_Rows);
    ELSE
        v_changed := EXISTS (SELECT 1 FROM Tarvanel_New_Rows);
    END IF;
    IF v_changed AND NOT Main.Fun_HasRight(v_right) THEN
        RAISE EXCEPTION 'permission denied: % on %.% needs right %', TG_OP, TG_TABLE_SCHEMA, TG_TABLE_NAME, v_right
            USING ERRCODE = 'insufficient_privilege';
    END IF;
    RETURN NULL;
END $$;
COMMENT ON FUNCTION Main.Trg_Main_TableRights IS
    'Refuses a change of a protected table unless the session user holds the right Main.Tbl_TableRights names. Trigger function of Trg_TableRights_Insert, _Update and _Delete.';

-- Writes (or rewrites) the table's row of the catalogue, puts the right triggers on it and, when the
-- table has a company column, the row-level security of its company.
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

    INSERT INTO Main.Tbl_TableRights AS t (SchemaName, TableName, InsertRight, UpdateRight, DeleteRight,
                                          CompanyColumn, RestrictReads)
    VALUES (v_schema, v_table, p_insert, p_update, p_delete, v_company, coalesce(p_restrict_reads, false))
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
                   CASE WHEN p_restrict_reads THEN v_own ELSE 'true' END);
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
    'Puts a table under the server-held rights: its catalogue row, the right triggers and its company row security. Called by the patch of every module for each table a user role may write.';

-- The checks of the company, fiscal year and settings rows become rows of the catalogue.
DROP TRIGGER IF EXISTS Trg_Main_SystemManagerRight ON Main.Tbl_SystemManager;
DROP FUNCTION IF EXISTS Main.Trg_Main_SystemManagerRight();
DROP TRIGGER IF EXISTS Trg_Main_DefineFiscalYear_Check ON Tbl_Main_DefineFiscalYear;
DROP FUNCTION IF EXISTS Main.Trg_Main_DefineFiscalYear_Check();
DROP TRIGGER IF EXISTS Trg_Main_DefineCompany_Check ON Tbl_Main_DefineCompany;
DROP FUNCTION IF EXISTS Main.Trg_Main_DefineCompany_Check();
DROP FUNCTION IF EXISTS Main.Fun_CheckCompanyWrite(integer, integer);
DELETE FROM Main.Tbl_SchemaObject
 WHERE FileName IN ('main/Trg_Main_SystemManagerRight.sql', 'main/Trg_Main_DefineFiscalYear_Check.sql',
                    'main/Trg_Main_DefineCompany_Check.sql', 'main/Fun_CheckCompanyWrite.sql');

-- Right numbers as the windows check them. Attachments, scratch rows and the operation log need no right
-- (the owning window decides who may attach; every user writes its own scratch rows and log lines);
-- print registration of every user's printing inserts and refreshes report names, the templates need 14;
-- any user's first look at the geography copies the fixed tree.
SELECT Main.SP_ProtectTable(s, t, i, u, d, c, r)
  FROM (VALUES ('Acc', 'Tbl_AttachFileDocument', NULL::integer, NULL::integer, NULL::integer, 'Company', true),
               ('Exr', 'Tbl_AttachFileDocument', NULL, NULL, NULL, 'Company', true),
               ('Sal', 'Tbl_AttachFileDocument', NULL, NULL, NULL, 'Company', true),
               ('Sal', 'Tbl_AttachFileTreaty', NULL, NULL, NULL, 'Company', true),
               ('dbo', 'Tbl_Buy_AttachFileTreaty', NULL, NULL, NULL, 'Company', true),
               ('Clr', 'Tbl_AttachFileDocument', NULL, NULL, NULL, 'Company', true),
               ('Rpt', 'Tbl_CatalogTables', 11102, 11102, 11102, NULL, false),
               ('Rpt', 'Tbl_CatalogColumns', 11102, 11102, 11102, NULL, false),
               ('Rpt', 'Tbl_CatalogColumnItems', 11102, 11102, 11102, NULL, false),
               ('dbo', 'Tbl_Main_ReportingService', 602, 603, 604, 'Company', false),
               ('dbo', 'Tbl_Main_PrintManagement', NULL, NULL, 14, 'Company', false),
               ('dbo', 'Tbl_Main_DetailPrintManagement', 14, 14, 14, 'Company', false),
               ('dbo', 'Tbl_Main_UserBackUp', 18, 18, 18, 'Company', false),
               ('dbo', 'Tbl_Main_BackUpAndRestore', 18, 18, 18, 'Company', false),
               ('dbo', 'Tbl_Main_Geography', NULL, 603, 604, 'Company', false),
               ('dbo', 'Tbl_Main_TempFilter', NULL, NULL, NULL, 'Company', true),
               ('dbo', 'Tbl_Clr_TempListRecNo', NULL, NULL, NULL, 'Company', true),
               ('dbo', 'Tbl_Clr_TempExportation', NULL, NULL, NULL, 'Company', true),
               ('Main', 'Tbl_SystemManager', 28, 28, 28, 'Company', false),
               ('Sal', 'Tbl_DefineForm', 28, 28, 28, 'Company', false),
               ('dbo', 'Tbl_Main_DefineCompany', 4, 4, 4, 'CompanyID', false),
               ('dbo', 'Tbl_Main_DefineFiscalYear', 476, 476, 475, 'Company', false),
               ('dbo', 'Tbl_Main_ControlUsers', NULL, NULL, NULL, 'Company', true),
               ('dbo', 'Tbl_Main_HistoryLog', NULL, NULL, NULL, 'TableCompanyId', true)) AS v(s, t, i, u, d, c, r);

-- The built-in administrator of each company holds every right the catalogue asks for.
INSERT INTO Tbl_Main_DefineAccessUser (Company, UserID, StateIndex)
SELECT DISTINCT u.Company, u.UserID, r.StateIndex
  FROM Tbl_Main_DefineUser u
 CROSS JOIN (SELECT InsertRight FROM Main.Tbl_TableRights UNION SELECT UpdateRight FROM Main.Tbl_TableRights
             UNION SELECT DeleteRight FROM Main.Tbl_TableRights) AS r(StateIndex)
 WHERE u.UserName = 'ادمين تاروانل' AND r.StateIndex IS NOT NULL
ON CONFLICT DO NOTHING;
