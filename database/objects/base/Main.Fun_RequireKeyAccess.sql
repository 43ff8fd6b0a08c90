-- Whether a user role may take keys of a table (p_write) or bring its counter up (not p_write): only for
-- the session's own company, and only for a table the role may write, or read. A role may write a table
-- whose catalogue row (Main.Tbl_TableRights) names an insert right the user holds, or one it may insert
-- into itself; a view's key series serves the tables the view reads. The installation's role may do all.
-- Raises insufficient_privilege otherwise, before any counter is touched.
CREATE OR REPLACE FUNCTION Main.Fun_RequireKeyAccess(p_company integer, p_schema text, p_table text,
                                                     p_write boolean)
RETURNS void LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_relation regclass := to_regclass(format('%I.%I', lower(btrim(p_schema, '[] ')), lower(btrim(p_table, '[] '))));
    v_allowed boolean;
    v_right integer;
BEGIN
    PERFORM Main.Fun_RequireSessionCompany(p_company);
    IF Main.Fun_IsInstallationRole() THEN
        RETURN;
    END IF;
    IF v_relation IS NULL THEN
        RAISE EXCEPTION 'relation %.% does not exist', p_schema, p_table USING ERRCODE = 'undefined_table';
    END IF;
    WITH RECURSIVE served(relation) AS (
        SELECT v_relation::oid
        UNION
        SELECT d.refobjid
          FROM served s
          JOIN pg_class v ON v.oid = s.relation AND v.relkind = 'v'
          JOIN pg_rewrite r ON r.ev_class = v.oid
          JOIN pg_depend d ON d.classid = 'pg_rewrite'::regclass AND d.objid = r.oid
                          AND d.refclassid = 'pg_class'::regclass AND d.refobjid <> v.oid
    )
    SELECT bool_or(CASE WHEN NOT p_write
                        THEN has_table_privilege(session_user, c.oid, 'SELECT')
                             OR has_any_column_privilege(session_user, c.oid, 'SELECT')
                        WHEN t.InsertRight IS NOT NULL THEN Main.Fun_HasRight(t.InsertRight)
                        ELSE c.relkind <> 'v' AND has_table_privilege(session_user, c.oid, 'INSERT') END)
      INTO v_allowed
      FROM served s
      JOIN pg_class c ON c.oid = s.relation
      JOIN pg_namespace n ON n.oid = c.relnamespace
      -- The catalogue's names are varchar in the database's collation: the system's names compared as such,
      -- so that the catalogue's key serves.
      LEFT JOIN Main.Tbl_TableRights t ON t.SchemaName = n.nspname::varchar COLLATE "default"
                                      AND t.TableName = c.relname::varchar COLLATE "default"
     WHERE c.relkind IN ('r', 'p', 'v');
    IF NOT coalesce(v_allowed, false) THEN
        -- A key is taken for an insert: the refusal names the table's insert right as its rule would.
        IF p_write THEN
            SELECT t.InsertRight INTO v_right
              FROM pg_class c
              JOIN pg_namespace n ON n.oid = c.relnamespace
              JOIN Main.Tbl_TableRights t ON t.SchemaName = n.nspname::varchar COLLATE "default"
                                         AND t.TableName = c.relname::varchar COLLATE "default"
             WHERE c.oid = v_relation;
        END IF;
        IF v_right IS NOT NULL THEN
            RAISE EXCEPTION 'permission denied: INSERT on %.% needs right %', p_schema, p_table, v_right
                USING ERRCODE = 'insufficient_privilege';
        END IF;
        RAISE EXCEPTION 'permission denied: the keys of %.% need the right to % it', p_schema, p_table,
                        CASE WHEN p_write THEN 'write' ELSE 'read' END USING ERRCODE = 'insufficient_privilege';
    END IF;
END $$;
REVOKE ALL ON FUNCTION Main.Fun_RequireKeyAccess(integer, text, text, boolean) FROM PUBLIC;

COMMENT ON FUNCTION Main.Fun_RequireKeyAccess IS
    'Refuses a user role the key counter of another company, or of a table it may not write (or read). Called by Main.SP_GeneratePK and dbo.ManageDuplicatePK.';
